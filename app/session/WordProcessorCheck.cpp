#include "session/WordProcessorCheck.h"

#include <system_error>

#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "session/DocumentPipeline.h"
#include "core/text/TextFile.h"

namespace brenmoor {

namespace fs = std::filesystem;

bool IsNewInstallation(const fs::path& programDirectory) {
    std::error_code error;
    return !fs::exists(programDirectory / kWordProcessorCheckFile, error);
}

fs::path PreviousWordProcessorCheckFile(const fs::path& configurationFolder) {
    if (configurationFolder.empty()) return {};
    return configurationFolder / kPreviousEditionFolder / kWordProcessorCheckFile;
}

std::string PreviousWordProcessorName(std::string_view line) {
    const std::string lower = AsciiLowerCase(line);
    if (lower.find("wpwin") != std::string::npos) return "WordPerfect";
    if (lower.find("winword") != std::string::npos) return "Microsoft Word";
    if (lower.find("atlantis") != std::string::npos) return "Atlantis";
    return {};
}

namespace {

// The first line of the file as its bytes, so that it is copied unchanged.
std::string FirstLineBytes(const fs::path& file) {
    if (file.empty()) return {};
    const std::string bytes = ReadFileBytes(file).value_or(std::string());
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

}  // namespace

bool RunFirstStartWordProcessorCheck(Session& session, const StartupPlaces& places) {
    if (!IsNewInstallation(places.currentDirectory)) return false;
    // The selector is started from the program directory, which is the
    // current directory at start.
    session.programDirectory = places.currentDirectory;

    const std::string line = FirstLineBytes(PreviousWordProcessorCheckFile(places.configurationFolder));
    const std::string name = PreviousWordProcessorName(line);
    if (!name.empty()) {
        WriteFileSafely(places.currentDirectory / kWordProcessorCheckFile, line + "\r\n");
        Tell(session, "You have previously selected to use " + name +
                          " with the Brenmoor.\n\nTo use a different word processor, click on FORMS-PRINT when the "
                          "program begins.");
        return true;
    }
    // The user is asked to choose either way, also when the selector cannot
    // be started.
    if (session.programStarter) session.programStarter->Start(kSelectorProgram, {});
    if (session.dialogs) {
        session.dialogs->ShowMessage(
            "If you have already selected a word processor, click OK to continue.\n\nThis program requires a word "
            "processor to view and print documents.  You can easily add or change your word processor within the "
            "Brenmoor.",
            "New Installation");
    }
    // Asked once: when nothing was chosen (no word processor that opens a
    // window was found, or the selector was left), an empty choice is kept,
    // which the launcher reads as "the first word processor found, else the
    // desktop's opener". Choosing later in the selector replaces it.
    const fs::path checkFile = places.currentDirectory / kWordProcessorCheckFile;
    std::error_code error;
    if (!fs::exists(checkFile, error)) WriteFileSafely(checkFile, "\r\n");
    return true;
}

}  // namespace brenmoor
