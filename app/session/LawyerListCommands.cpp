#include "session/LawyerListCommands.h"

#include <algorithm>

#include "core/model/AffidavitData.h"
#include "core/storage/LawyerList.h"
#include "core/text/FixedWidthText.h"
#include "core/text/TextFile.h"
#include "core/text/WhyCannotWrite.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

constexpr const char* kAskName =
    "You will be first asked to enter the lawyer's name and then PIN or identification number. The information "
    "will be stored for you to select from at another time. If you make a mistake, delete the name and re-enter "
    "the information again.\n"
    "\n"
    "Enter the name of the lawyer as you would like it to appear up to a maximum of 40 characters.";
constexpr const char* kAskPin = "Enter the PIN or identification number for this lawyer (20 characters max).";
constexpr const char* kNameShortened = "Name has been shortened to 40 characters!";
constexpr const char* kPinShortened = "PIN has been shortened to 20 characters!";
constexpr const char* kSelectToDelete = "Select someone to remove by clicking the name once";

// The error code shown when brmlawy.txt cannot be written: the old
// program's "Path/File access error".
constexpr int kFileAccessError = 75;

// What failed, which file and why, the code once at the end.
std::string AddFailedMessage(const std::filesystem::path& programDirectory) {
    const std::filesystem::path file = programDirectory / kLawyerListFileName;
    const std::string why = WhyFileCannotBeWritten(file);
    return "The lawyer could not be added: the list of lawyers " + file.string() + " could not be written." +
           (why.empty() ? std::string() : "\n\n" + why) + "\n\n(Error " + std::to_string(kFileAccessError) + ")";
}

}  // namespace

std::optional<std::size_t> AddLawyer(std::vector<std::string>& list, const std::filesystem::path& programDirectory,
                                     UserDialogs& dialogs) {
    std::string name = TrimBlanks(dialogs.AskText(kAskName, {}).value_or(std::string()));
    if (CharCount(name) > kLawyerNameWidth) {
        name = CharSlice(name, 0, kLawyerNameWidth);
        dialogs.ShowMessage(kNameShortened);
    }
    if (name.empty()) return std::nullopt;
    const std::string paddedName = PadRight(name, kLawyerNameWidth);

    std::string pin = TrimBlanks(dialogs.AskText(kAskPin, {}).value_or(std::string()));
    if (CharCount(pin) > kLawyerPinWidth) {
        pin = CharSlice(pin, 0, kLawyerPinWidth);
        dialogs.ShowMessage(kPinShortened);
    }

    const std::string confirmation = "You have entered: \n\nLawyer: " + paddedName + "\nPIN:          " + pin +
                                     "\n\nIs this correct?";
    if (!dialogs.AskYesNo(confirmation, {}, true)) return std::nullopt;

    // Other lawyers of the firm may have changed the file since this list
    // was read: start from the file as it is now, so that theirs stay.
    list = OpenLawyerList(programDirectory);
    const std::size_t place = InsertSorted(list, paddedName + AlignRight(pin, kLawyerPinWidth));
    if (!WriteLawyerFile(programDirectory, list)) {
        dialogs.ShowMessage(AddFailedMessage(programDirectory), {}, MessageIcon::Exclamation);
        return std::nullopt;
    }
    return place;
}

void DeleteLawyer(std::vector<std::string>& list, std::optional<std::size_t> selected,
                  const std::filesystem::path& programDirectory, UserDialogs& dialogs) {
    if (!selected || *selected >= list.size()) {
        dialogs.ShowMessage(kSelectToDelete);
        return;
    }
    const std::string chosen = list[*selected];
    const std::string question = "This will remove " + LawyerLineName(chosen) + " from the list.\n\nProceed?";
    const bool remove = dialogs.AskOkCancel(question, {});
    // The file as it is now, so that what other lawyers added or removed
    // meanwhile stays; the chosen entry is found by its line.
    list = OpenLawyerList(programDirectory);
    if (remove) {
        if (const auto entry = std::find(list.begin(), list.end(), chosen); entry != list.end()) list.erase(entry);
    }
    WriteLawyerFile(programDirectory, list);
}

void ShowLawyerListHelp(UserDialogs& dialogs) {
    dialogs.ShowMessage(
        "This feature allows you to enter in the names and PIN's of different lawyers who might be using the "
        "program.  This is helpful in large firms where many different people are using this program.\n"
        "\n"
        "To select a lawyer, DOUBLE-CLICK on the name and the lawyer's name and PIN will automatically be inserted "
        "into the program. This lawyer will then appear on any forms produced by the program.\n"
        "\n"
        "Note: This program can 'remember' the name of the last lawyer to use it so that when the program is "
        "restarted, the lawyer's name may need to be changed.\n"
        "\n"
        "To delete a name, simply highlight the name and click DELETE\n"
        "To add a name, simply click ADD and enter the lawyers name and afterwards enter the PIN.");
}

}  // namespace brenmoor
