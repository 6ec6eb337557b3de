#include "session/DocumentPipeline.h"

#include <system_error>

#include "core/storage/RecoveryCopies.h"
#include "session/ProgramStarter.h"
#include "session/RecoveryCopy.h"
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

void ShowDocument(Session& session, DocumentKind kind, const std::string& text) {
    ShowDocument(session, kind, text, CurrentTimeOfDay);
}

void ShowDocument(Session& session, DocumentKind kind, const std::string& text,
                  const std::function<TimeOfDay()>& now) {
    const DocumentFileNaming naming = DocumentFileNamingOf(kind);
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

    // Listed as this program's, so that it goes at the next start should
    // the program not reach its normal exit.
    if (session.recovery.enabled) NoteTemporaryDocument(RecoveryFolder(session), session.recovery.self, name);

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

std::string DocumentTitle(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (std::string title = TemporaryDocumentTitle(name); !title.empty()) return title;
    if (name == kQuestionnaireFile) return "Client Questionnaire";
    return file.stem().string();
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
