#include "session/Startup.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/engine/GuidelineTable.h"
#include "core/engine/ProvisionalTables.h"
#include "core/text/FixedWidthText.h"
#include "core/model/Maker.h"
#include "session/RecoveryCopy.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "core/storage/SettingsFiles.h"
#include "core/storage/UserFolders.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

constexpr const char* kSurtaxFileName = "brmsrtx.txt";
constexpr const char* kStartSupportDisplay = "$50.00";
// Older installations left a calculator of their own beside the program.
constexpr const char* kStrayCalculator = "calc";

const std::string kMissingDataFile =
    std::string("It appears that an important program file has been deleted or is missing.  If you are online, "
                "please do an online update before continuing to use this program.  If this error persists, "
                "reinstall the Brenmoor.  Your client files are safe when you reinstall.  For help, call ") +
    kMakerName + " technical support at " + kSupportTelephone + ".";

constexpr const char* kNetworkQuestion = "ARE YOU ON A NETWORK?";
constexpr const char* kNetworkTitle = "Configuration";
constexpr const char* kReestablishing =
    "There is a problem finding critical data files. This could be due to other software running simultaneously.  "
    "Attempting to re-establish program file path...";
constexpr const char* kAskProgramPath =
    "Enter the path to the Brenmoor below.\n"
    "\n"
    "Example:\n"
    "If the wbrm04.EXE and other files are found at\n"
    "F:\\PUBLIC\\WINAPPS\\wbrm04\n"
    " then enter F:\\PUBLIC\\WINAPPS\\wbrm04 below.\n"
    "\n";
constexpr const char* kNoProgramPath =
    "Unable to find critical files.\n"
    "Please exit the program and reinstall the Brenmoor.  Click the 'ABOUT' button on the main screen to contact "
    "us if this problem continues.";
constexpr const char* kCannotSavePath = "Unable to save a critical file!";
constexpr const char* kBadProgramPath = "There is a problem with the network path you entered. Please try again.";

constexpr const char* kExitTitle = "BRENMOOR 2004";
constexpr const char* kExitQuestion =
    "You are about to exit the program\n"
    "\n"
    "Any new information that has not been saved will be lost!\n"
    "\n"
    "Are you sure you want to exit?";

// With nobody to ask, a question takes its default button.
bool Ask(Session& session, const std::string& text, const std::string& title, bool yesIsDefault, MessageIcon icon) {
    if (session.dialogs == nullptr) return yesIsDefault;
    return session.dialogs->AskYesNo(text, title, yesIsDefault, icon);
}

// The text with every line feed that has no carriage return before it made a
// CR LF, ending in a line end; nothing when there was no such line feed.
std::optional<std::string> WithCrLfLineEnds(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text.push_back('\r');
        text.push_back(bytes[i]);
    }
    if (text.size() == bytes.size()) return std::nullopt;
    if (text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    return text;
}

void MoveProgramDirectory(Session& session, const std::filesystem::path& directory) {
    RemoveTemporaryFile(session.programDirectory);
    session.programDirectory = directory;
    UpdateProvisionalTablesNotice(session);
}

// Every guideline table is there; one message names each whose numbers are
// not laid out as the lookup expects, so that the user knows which file to
// replace.
void TellMisshapenTables(Session& session) {
    const std::vector<std::string> unusable = UnusableGuidelineTables(session.programDirectory);
    std::string names;
    for (const std::string& name : unusable) names += (names.empty() ? "" : ", ") + name;
    const auto count = unusable.size();
    if (count == 0) return;
    const bool one = count == 1;
    std::string text = one ? "The guideline table " : "The guideline tables ";
    text += names;
    text += one ? " does" : " do";
    text += " not have the expected shape: 64 rows of 15 numbers, each row's first number larger than the one "
            "before.  Support calculated from ";
    text += one ? "it" : "them";
    text += " may be wrong.  Please do an online update, or copy the official guideline tables into the program "
            "folder " + session.programDirectory.string() + ".";
    Tell(session, text);
}

}  // namespace

std::filesystem::path DefaultConfigurationFolder() {
    const std::filesystem::path config = UserBaseFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? config : config / "brenmoor";
}

StartupPlaces DefaultStartupPlaces() {
    std::error_code error;
    return {std::filesystem::current_path(error), DefaultConfigurationFolder()};
}

const std::vector<std::string>& DataFileNames() {
    // The first guideline table is named "brmnoc1." on Windows, where the dot
    // names the same file.
    static const std::vector<std::string> names = {
        "brmhelp.txt",   "brmsrtx.txt", "2005orderform.rtf", "guidelines.rtf", "brmtxfont.txt",
        "brmnoc1",       "brmnoc2",     "brmnoc3",           "brmnoc4",        "brmnoc5",
    };
    return names;
}

bool CheckDataFiles(Session& session) {
    for (const std::string& name : DataFileNames()) {
        const std::filesystem::path file = session.programDirectory / name;
        const auto bytes = ReadFileBytes(file);
        if (!bytes) {
            Tell(session, kMissingDataFile);
            return false;
        }
        // A file copied with bare line feeds is repaired once; if that fails
        // it is still readable and is tried again at the next start.
        if (const auto repaired = WithCrLfLineEnds(*bytes)) WriteFileSafely(file, *repaired);
    }
    TellMisshapenTables(session);
    auto districts = ReadTextLines(session.programDirectory / kSurtaxFileName);
    session.surtaxTable = districts ? std::move(*districts) : std::vector<std::string>{};
    // The lists sort alphabetically without regard to case.
    std::stable_sort(session.surtaxTable.begin(), session.surtaxTable.end(),
                     [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
    return true;
}

void UpdateProvisionalTablesNotice(Session& session) {
    const std::vector<std::string> provisional = ProvisionalGuidelineTables(session.programDirectory);
    session.display.provisionalTablesNotice = provisional.empty() ? "" : kProvisionalTablesNotice;
    session.display.provisionalTablesTooltip = ProvisionalTablesTooltip(provisional);
}

void RecoverProgramDirectory(Session& session, const std::filesystem::path& configurationFolder) {
    const std::filesystem::path networkFile = configurationFolder / kNetworkPathFileName;
    if (const auto lines = ReadTextLines(networkFile); lines && !lines->empty() && !TrimBlanks(lines->front()).empty()) {
        MoveProgramDirectory(session, lines->front());
        return;
    }
    if (!Ask(session, kNetworkQuestion, kNetworkTitle, true, MessageIcon::Question)) {
        Tell(session, kReestablishing);
    }
    while (true) {
        std::optional<std::string> answer;
        if (session.dialogs != nullptr) {
            answer = session.dialogs->AskText(kAskProgramPath, {}, session.programDirectory.string());
        }
        const std::string path = answer ? TrimBlanks(*answer) : std::string{};
        if (path.empty()) {
            Tell(session, kNoProgramPath);
            return;
        }
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            Tell(session, kBadProgramPath);
            continue;
        }
        std::filesystem::create_directories(configurationFolder, error);
        if (!WriteTextLinesSafely(networkFile, {path})) {
            Tell(session, kCannotSavePath);
            return;
        }
        MoveProgramDirectory(session, path);
        return;
    }
}

void RemoveTemporaryFiles(const std::filesystem::path& programDirectory) {
    RemoveTemporaryFile(programDirectory);
    std::error_code error;
    std::filesystem::directory_iterator entries(programDirectory, error);
    if (error) return;
    std::vector<std::filesystem::path> documents;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 5 || name.front() != '~') continue;
        const std::string extension = AsciiLowerCase(name.substr(name.size() - 4));
        std::error_code typeError;
        if (extension == ".tmp" && !entry.is_directory(typeError)) documents.push_back(entry.path());
    }
    for (const auto& document : documents) std::filesystem::remove(document, error);
}

bool ConfirmExit(Session& session, bool formsWindowVisible) {
    if (formsWindowVisible) return true;
    if (!Ask(session, kExitQuestion, kExitTitle, false, MessageIcon::Critical)) return false;
    RemoveTemporaryFiles(session.programDirectory);
    RemoveRecoveryCopiesAtExit(session);
    return true;
}

void StartProgram(Session& session, const StartupPlaces& places) {
    session.programDirectory = places.currentDirectory;
    const std::filesystem::path configurationFolder = places.configurationFolder;
    session.recoverProgramDirectory = [configurationFolder](Session& s) {
        RecoverProgramDirectory(s, configurationFolder);
    };

    session.display.selectedSection = 0;
    session.display.clientFilesFolder = places.currentDirectory;

    // A fresh case: the noncustodial parent is the petitioner, the affidavit
    // dates are empty.
    session.supportCase = SupportCase{};
    ReadRememberedAtStart(session.programDirectory, RememberedFields(session.supportCase));
    session.supportCase.monthlySupport = kStartSupportDisplay;

    if (const auto folder = ReadSettings(session.programDirectory)) session.display.clientFilesFolder = *folder;

    CheckDataFiles(session);
    UpdateProvisionalTablesNotice(session);

    std::error_code error;
    const std::filesystem::path calculator = session.programDirectory / kStrayCalculator;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(calculator, error))) {
        std::filesystem::remove(calculator, error);
    }
}

}  // namespace brenmoor
