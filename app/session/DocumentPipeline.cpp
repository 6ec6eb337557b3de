#include "session/DocumentPipeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "session/DocumentViewer.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// Stages reported with a failure: the last one reached.
constexpr int kStageName = 550;
constexpr int kStageWrite = 555;
constexpr int kStagePreview = 556;
constexpr int kStageForm1Load = 5566;
constexpr int kStageForm1Show = 5567;
constexpr int kStageLauncher = 557;

// A locked plain file moves the document to a time-stamped name; names made
// within one second are the same, so trying more often than this gains
// nothing.
constexpr int kMaxTimeStampedTries = 3;

struct Naming {
    const char* plain;
    const char* stampedPrefix;
    const char* stampedSuffix;
    bool switchesOnPathError;  // also on a path or file access error, not only access denied
    const char* failureMessage;
};

Naming NamingOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::worksheetForm1:
        return {"~form1.tmp", "~form1 at ", ".tmp", false,
                "An error occured generating Worksheet Form #1.  Error code: "};
    case DocumentKind::worksheetForm2:
        return {"~form2.tmp", "~form2 at ", ".tmp", false,
                "An error occured generating Worksheet Form #2.  Error code: "};
    case DocumentKind::coverPage:
        return {"~Cover_Page.tmp", "~Cover_Page_at_", ".tmp", true,
                "An error occured generating the Cover Page.  Error code: "};
    case DocumentKind::financialAffidavit:
        return {"~Financial_Affidavit.tmp", "~Financial_Affidavit_at_", ".tmp", true,
                "An error occured generating the Financial Affidavit.  Error code: "};
    case DocumentKind::analysis:
        return {"~analysis.tmp", "~analysis at ", ".tmp", false,
                "An error occured generating the analysis. Error code: "};
    case DocumentKind::none:
        break;
    }
    return {"", "", "", false, ""};
}

// The error code of a failed write, in the numbers the messages show.
int WriteErrorCode(int error, const std::filesystem::path& file, bool fileExists) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
        // A file that is there but may not be written is held by someone
        // else; a file that cannot even be made is a folder we may not use.
        return fileExists ? kAccessDeniedError : kPathFileAccessError;
    case EISDIR:
        return kPathFileAccessError;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: {
        std::error_code ignored;
        return std::filesystem::is_directory(file.parent_path(), ignored) ? kPathFileAccessError : kPathNotFoundError;
    }
    default:
        return kDeviceError;
    }
}

// Writes the document file; 0 or the error code. An existing file that may
// not be written is left alone (and reported), never replaced behind its
// owner's back.
int WriteDocumentFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ignored;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    if (exists) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return WriteErrorCode(errno, file, std::filesystem::exists(file, ignored));
        ::close(fd);
    }
    errno = 0;
    if (WriteFileSafely(file, bytes)) return 0;
    const int error = errno;
    if (::access(file.parent_path().c_str(), W_OK) != 0) return WriteErrorCode(errno, file, false);
    return WriteErrorCode(error, file, exists);
}

std::filesystem::path InProgramDirectory(const Session& session, const std::string& fileName) {
    // The path type puts exactly one separator between folder and name,
    // whether or not the folder already ends with one.
    return session.programDirectory / fileName;
}

void TellFailure(Session& session, DocumentKind kind, int errorCode, int stage) {
    Tell(session, DocumentFailureText(kind, errorCode, stage));
}

// The preview of a written document. False: the preview could not take it
// and the launcher should; a Form 1 that fails after the preview was
// emptied is told to the user here instead (`told`).
bool Preview(Session& session, DocumentKind kind, const std::filesystem::path& file, const std::string& name,
             bool& told) {
    told = false;
    DocumentViewer* viewer = session.documentViewer;
    if (viewer == nullptr || !viewer->Clear()) return false;
    const std::string caption = kPreviewCaptionPrefix + name;
    if (kind != DocumentKind::worksheetForm1) {
        return viewer->Load(file) && viewer->SetCaption(caption) && viewer->Show();
    }
    if (!viewer->Load(file)) {
        TellFailure(session, kind, kPreviewError, kStageForm1Load);
        told = true;
        return false;
    }
    if (!viewer->SetCaption(caption) || !viewer->Show()) {
        TellFailure(session, kind, kPreviewError, kStageForm1Show);
        told = true;
        return false;
    }
    return true;
}

}  // namespace

TimeOfDay CurrentTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::string FormatTemporaryTime(const TimeOfDay& time) {
    const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d%s", hour, time.minute, time.second,
                  time.hour < 12 ? "AM" : "PM");
    return buffer;
}

std::string PlainTemporaryName(DocumentKind kind) { return NamingOf(kind).plain; }

std::string TimeStampedTemporaryName(DocumentKind kind, const TimeOfDay& time) {
    const Naming naming = NamingOf(kind);
    if (*naming.plain == '\0') return {};
    return naming.stampedPrefix + FormatTemporaryTime(time) + naming.stampedSuffix;
}

std::string DocumentFailureMessage(DocumentKind kind) { return NamingOf(kind).failureMessage; }

std::string DocumentFailureText(DocumentKind kind, int errorCode, int stage) {
    return DocumentFailureMessage(kind) + std::to_string(errorCode) + ", " + std::to_string(stage);
}

int WriteDocumentText(const std::filesystem::path& file, const std::string& text) {
    return WriteDocumentFile(file, Utf8ToCp1252(text) + "\r\n");
}

void ShowDocument(Session& session, DocumentKind kind, const std::string& text) {
    ShowDocument(session, kind, text, CurrentTimeOfDay);
}

void ShowDocument(Session& session, DocumentKind kind, const std::string& text,
                  const std::function<TimeOfDay()>& now) {
    const Naming naming = NamingOf(kind);
    if (*naming.plain == '\0') return;
    int stage = kStageName;
    std::string name = naming.plain;

    for (int timeStampedTries = 0;;) {
        stage = kStageWrite;
        const int error = WriteDocumentText(InProgramDirectory(session, name), text);
        if (error == 0) break;
        const bool switches =
            error == kAccessDeniedError || (naming.switchesOnPathError && error == kPathFileAccessError);
        if (!switches || timeStampedTries == kMaxTimeStampedTries) {
            // Nothing was written, so there is nothing to hand to the word
            // processor: an older copy there would pass for this document.
            TellFailure(session, kind, error, stage);
            return;
        }
        ++timeStampedTries;
        name = TimeStampedTemporaryName(kind, now());
    }

    stage = kStagePreview;
    const std::filesystem::path file = InProgramDirectory(session, name);
    bool told = false;
    if (Preview(session, kind, file, name, told) || told) return;

    stage = kStageLauncher;
    if (!OpenWithLauncher(session, name)) TellFailure(session, kind, kFileNotFoundError, stage);
}

bool OpenWithLauncher(Session& session, const std::string& fileName) {
    if (session.programStarter == nullptr) return false;
    // One argument, the whole path: names with blanks (every time-stamped
    // one) reach the launcher intact.
    return session.programStarter->Start(kLauncherProgram, {InProgramDirectory(session, fileName).string()});
}

void ShowQuestionnaire(Session& session) {
    if (DocumentViewer* viewer = session.documentViewer) {
        // A preview that fails is skipped; the word processor gets it anyway.
        (void)(viewer->Clear() && viewer->Load(InProgramDirectory(session, kQuestionnaireFile)) &&
               viewer->SetCaption(std::string(kPreviewCaptionPrefix) + "QUESTIONAIRE") && viewer->Show());
    }
    OpenWithLauncher(session, kQuestionnaireFile);
}

void OpenGuidelines(Session& session) {
    if (!OpenWithLauncher(session, kGuidelinesFile)) Tell(session, kLauncherMissingMessage);
}

void OpenOrderForm(Session& session) {
    if (!OpenWithLauncher(session, kOrderFormFile)) Tell(session, kLauncherMissingMessage);
}

}  // namespace brenmoor
