#include "core/documents/DocumentFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>

#include "core/text/TextFile.h"

namespace brenmoor {

DocumentFileNaming DocumentFileNamingOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::worksheetForm1:
        return {"~form1.tmp", "~form1 at ", ".tmp", false,
                "An error occured generating Worksheet Form #1.  Error code: ", "Worksheet Form 1"};
    case DocumentKind::worksheetForm2:
        return {"~form2.tmp", "~form2 at ", ".tmp", false,
                "An error occured generating Worksheet Form #2.  Error code: ", "Worksheet Form 2"};
    case DocumentKind::coverPage:
        return {"~Cover_Page.tmp", "~Cover_Page_at_", ".tmp", true,
                "An error occured generating the Cover Page.  Error code: ", "Cover Page"};
    case DocumentKind::financialAffidavit:
        return {"~Financial_Affidavit.tmp", "~Financial_Affidavit_at_", ".tmp", true,
                "An error occured generating the Financial Affidavit.  Error code: ", "Financial Affidavit"};
    case DocumentKind::analysis:
        return {"~analysis.tmp", "~analysis at ", ".tmp", false,
                "An error occured generating the analysis. Error code: ", "Analysis"};
    case DocumentKind::caseComparison:
        return {"~comparison.tmp", "~comparison at ", ".tmp", false,
                "An error occured generating the comparison of two cases. Error code: ", "Comparison of Two Cases"};
    case DocumentKind::none:
        break;
    }
    return {"", "", "", false, "", ""};
}

std::string TemporaryDocumentTitle(const std::string& fileName) {
    for (DocumentKind kind : {DocumentKind::worksheetForm1, DocumentKind::worksheetForm2, DocumentKind::coverPage,
                              DocumentKind::financialAffidavit, DocumentKind::analysis,
                              DocumentKind::caseComparison}) {
        const DocumentFileNaming naming = DocumentFileNamingOf(kind);
        const std::string_view name(fileName);
        const bool stamped = name.starts_with(naming.stampedPrefix) && name.ends_with(naming.stampedSuffix) &&
                             name.size() > std::string_view(naming.stampedPrefix).size() +
                                               std::string_view(naming.stampedSuffix).size();
        if (name == naming.plain || stamped) return naming.title;
    }
    return {};
}

namespace {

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
    // A document holds the case's figures: only its owner may read it.
    if (WriteFileSafely(file, bytes, nullptr, 0600)) return 0;
    const int error = errno;
    if (::access(file.parent_path().c_str(), W_OK) != 0) return WriteErrorCode(errno, file, false);
    return WriteErrorCode(error, file, exists);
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

std::string PlainTemporaryName(DocumentKind kind) { return DocumentFileNamingOf(kind).plain; }

std::string TimeStampedTemporaryName(DocumentKind kind, const TimeOfDay& time) {
    const DocumentFileNaming naming = DocumentFileNamingOf(kind);
    if (*naming.plain == '\0') return {};
    return naming.stampedPrefix + FormatTemporaryTime(time) + naming.stampedSuffix;
}

std::string DocumentFailureMessage(DocumentKind kind) { return DocumentFileNamingOf(kind).failureMessage; }

std::string DocumentFailureText(DocumentKind kind, int errorCode, int stage) {
    return DocumentFailureMessage(kind) + std::to_string(errorCode) + ", " + std::to_string(stage);
}

int WriteDocumentText(const std::filesystem::path& file, const std::string& text) {
    return WriteDocumentFile(file, Utf8ToCp1252(text) + "\r\n");
}

}  // namespace brenmoor
