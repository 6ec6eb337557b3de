#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// The rules of the three small programs that wbrm04 starts beside itself:
// brm-wp opens a document in the user's word processor, brmwpselect lets the
// user choose that word processor (recorded in brmwpcheck.txt) and urlproxy
// opens a web or e-mail address. Their mains only supply the ports below.

// One way of starting a word processor: the program, then the arguments
// that go before the file.
struct WordProcessor {
    std::string name;  // as the selector lists it
    std::vector<std::string> command;
    // LibreOffice opens a window only through one of its desktop plugins,
    // which its no-GUI build lacks.
    bool needsDesktopPlugin = false;
};

// The word processors looked for, in order of preference.
const std::vector<WordProcessor>& UsualWordProcessors();

// The desktop's opener: opens a file in the default program for its type,
// or an address in the browser or mail program.
const WordProcessor& DesktopOpener();

// A program the user browsed for in the selector: recorded by its full path
// and started with the file as its only argument.
const WordProcessor& ProgramBrowsedFor();

// Whether the LibreOffice that `executable` starts (soffice, libreoffice or
// lowriter) can open a window: its program folder, found through the links
// and the programs beside it, holds a desktop plugin (libvclplug_*lo.so
// other than the headless one). A program folder that cannot be found is
// taken to be able to.
bool LibreOfficeCanOpenWindows(const std::filesystem::path& executable);

// The executable a program stands for: a path (holding "/") when it is an
// executable file, else the first executable file of that name in the
// folders of `pathVariable` (a PATH value; empty entries are skipped).
std::optional<std::filesystem::path> FindProgram(const std::string& program, std::string_view pathVariable);

// A word processor found on this computer: found by name, and able to open
// a window.
struct FoundWordProcessor {
    const WordProcessor* wordProcessor;
    std::filesystem::path executable;
};

// The word processor (or the desktop's opener) that a brmwpcheck.txt line
// names, when it is found: the line holds its command, the program given by
// name or by path, the arguments after it optional; or "chosen: " and the
// full path of an executable file browsed for, which is ProgramBrowsedFor. Nothing for
// anything else, such as the Windows paths that the previous edition
// recorded.
std::optional<FoundWordProcessor> ChosenWordProcessor(std::string_view line, std::string_view pathVariable);

// What the selector offers: the first found way of starting each usual word
// processor, then the desktop's opener when there is one.
std::vector<FoundWordProcessor> SelectorChoices(std::string_view pathVariable);

// The choice the selector starts on: the one already chosen when it is
// offered, else the first.
std::size_t PreselectedChoice(const std::vector<FoundWordProcessor>& choices,
                              const std::optional<FoundWordProcessor>& chosen);

// The line recorded for a choice, as KnownWordProcessor reads it back.
std::string ChoiceLine(const WordProcessor& wordProcessor);

// Records the choice as the only line of the check file (Windows-1252, CR
// LF), written safely. False when it could not be written.
bool WriteChoice(const std::filesystem::path& checkFile, const WordProcessor& wordProcessor);

// Records a program browsed for: "chosen: " and its full path, when it is
// an executable file. False when it is not one or the file could not be written.
bool WriteBrowsedChoice(const std::filesystem::path& checkFile, const std::filesystem::path& program);

// The first line of the check file, blanks at its ends removed; empty when
// the file cannot be read.
std::string ReadChoiceLine(const std::filesystem::path& checkFile);

// How a started word processor fared in its first moments.
enum class StartOutcome {
    NotStarted,  // it could not be started at all
    Running,     // still running: it is left to run
    Finished,    // it ended well, for example after handing the file to a running copy
    Failed,      // it ended with an error or crashed
};

// What the programs do to the outside world.
class LaunchPorts {
public:
    virtual ~LaunchPorts() = default;
    // Starts the program (argv[0], an executable's path) and watches it for a
    // moment; one still running then is left to run on its own.
    virtual StartOutcome StartAndWatch(const std::vector<std::string>& argv) = 0;
    // Runs the program to its end: its exit status, or -1 when it could not
    // be started or crashed.
    virtual int Run(const std::vector<std::string>& argv) = 0;
    // Tells the user why nothing was opened.
    virtual void Tell(const std::string& message) = 0;
};

// brm-wp FILE: opens the file in the word processor named by the check
// file, else the first usual word processor found, else with the desktop's
// opener. One that cannot be started leaves the next to try; one that ends
// with an error is told to the user, with the preview and Save as PDF as the
// way out. Gives the exit status: 0 when it was handed over.
int OpenInWordProcessor(const std::vector<std::string>& arguments, std::string_view pathVariable,
                        const std::filesystem::path& checkFile, LaunchPorts& ports);

// http:, https: and mailto: addresses only, so that nothing but a web or
// e-mail address (no file, no option) can be opened through urlproxy.
bool IsWebAddress(std::string_view address);

// urlproxy ADDRESS: hands a web address to the desktop's opener. Gives the
// exit status: 0 when the opener managed.
int OpenWebAddress(const std::vector<std::string>& arguments, std::string_view pathVariable, LaunchPorts& ports);

}  // namespace brenmoor
