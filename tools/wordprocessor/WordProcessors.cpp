#include "WordProcessors.h"

#include <algorithm>
#include <system_error>

#include "core/text/TextFile.h"

namespace brenmoor {

namespace fs = std::filesystem;

namespace {

const std::string kInstallAdvice =
    "Install a word processor such as LibreOffice Writer; \"Select a different word processor\" in the Brenmoor's "
    "viewing and printing window then lets you choose it.";
const std::string kPreviewAdvice =
    "The Brenmoor's own preview still shows every document: print it from there, or keep it with \"Save as "
    "PDF...\".";

// The mark before the path of a program browsed for.
constexpr const char* kBrowsedMark = "chosen:";

bool IsExecutableFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) return false;
    constexpr fs::perms anyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (status.permissions() & anyExecute) != fs::perms::none;
}

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The arguments of a command after its program, each after a blank.
std::string ArgumentsText(const WordProcessor& wordProcessor) {
    std::string text;
    for (std::size_t i = 1; i < wordProcessor.command.size(); ++i) text += " " + wordProcessor.command[i];
    return text;
}

// The program part of `line` when it is the word processor's command.
std::optional<std::string> ProgramIn(std::string_view line, const WordProcessor& wordProcessor) {
    const std::string& program = wordProcessor.command.front();
    for (const std::string& suffix : {ArgumentsText(wordProcessor), std::string()}) {
        if (line.size() <= suffix.size() || !line.ends_with(suffix)) continue;
        const std::string candidate(line.substr(0, line.size() - suffix.size()));
        if (candidate == program) return candidate;
        if (candidate.find('/') != std::string::npos && fs::path(candidate).filename() == program) return candidate;
    }
    return std::nullopt;
}

// The executable of a word processor that is installed and can open a
// window; `program` is its name or path.
std::optional<fs::path> FindUsable(const WordProcessor& wordProcessor, const std::string& program,
                                   std::string_view pathVariable) {
    const std::optional<fs::path> executable = FindProgram(program, pathVariable);
    if (executable && wordProcessor.needsDesktopPlugin && !LibreOfficeCanOpenWindows(*executable)) {
        return std::nullopt;
    }
    return executable;
}

std::optional<fs::path> FindUsable(const WordProcessor& wordProcessor, std::string_view pathVariable) {
    return FindUsable(wordProcessor, wordProcessor.command.front(), pathVariable);
}

// The folder of LibreOffice's soffice.bin, which its plugins live beside.
std::optional<fs::path> LibreOfficeProgramFolder(const fs::path& executable) {
    // The programs on the PATH are links to, or small scripts beside links
    // to, program/soffice.
    for (const fs::path& program :
         {executable, executable.parent_path() / "soffice", executable.parent_path() / "libreoffice"}) {
        std::error_code error;
        const fs::path real = fs::canonical(program, error);
        if (!error && fs::exists(real.parent_path() / "soffice.bin", error)) return real.parent_path();
    }
    return std::nullopt;
}

std::vector<std::string> Argv(const FoundWordProcessor& found, const std::string& last) {
    std::vector<std::string> argv{found.executable.string()};
    argv.insert(argv.end(), found.wordProcessor->command.begin() + 1, found.wordProcessor->command.end());
    argv.push_back(last);
    return argv;
}

}  // namespace

const std::vector<WordProcessor>& UsualWordProcessors() {
    static const std::vector<WordProcessor> list = {
        {"LibreOffice Writer", {"lowriter"}, true},
        {"LibreOffice Writer", {"libreoffice", "--writer"}, true},
        {"LibreOffice Writer", {"soffice", "--writer"}, true},
        {"AbiWord", {"abiword"}},
        {"Calligra Words", {"calligrawords"}},
    };
    return list;
}

const WordProcessor& DesktopOpener() {
    static const WordProcessor opener{"The desktop's default program for RTF files", {"xdg-open"}};
    return opener;
}

const WordProcessor& ProgramBrowsedFor() {
    // The command's program stands for the path recorded; no arguments.
    static const WordProcessor browsed{"The program you chose", {"(chosen program)"}};
    return browsed;
}

bool LibreOfficeCanOpenWindows(const fs::path& executable) {
    const std::optional<fs::path> folder = LibreOfficeProgramFolder(executable);
    if (!folder) return true;
    std::error_code error;
    for (fs::directory_iterator entry(*folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // "svp" is the headless plugin, the only one of the no-GUI build.
        if (name.starts_with("libvclplug_") && name.ends_with("lo.so") && name != "libvclplug_svplo.so") return true;
    }
    return false;
}

std::optional<fs::path> FindProgram(const std::string& program, std::string_view pathVariable) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) {
        std::error_code error;
        const fs::path file = fs::absolute(program, error);
        if (!error && IsExecutableFile(file)) return file;
        return std::nullopt;
    }
    while (true) {
        const std::size_t colon = pathVariable.find(':');
        const fs::path folder(pathVariable.substr(0, colon));
        // An empty or relative entry would mean whatever the current
        // directory holds.
        if (folder.is_absolute() && IsExecutableFile(folder / program)) return folder / program;
        if (colon == std::string_view::npos) return std::nullopt;
        pathVariable.remove_prefix(colon + 1);
    }
}

std::optional<FoundWordProcessor> ChosenWordProcessor(std::string_view line, std::string_view pathVariable) {
    const std::string trimmed = Trimmed(line);
    std::vector<const WordProcessor*> known;
    for (const WordProcessor& wordProcessor : UsualWordProcessors()) known.push_back(&wordProcessor);
    known.push_back(&DesktopOpener());
    for (const WordProcessor* wordProcessor : known) {
        const std::optional<std::string> program = ProgramIn(trimmed, *wordProcessor);
        if (!program) continue;
        if (const auto executable = FindUsable(*wordProcessor, *program, pathVariable)) {
            return FoundWordProcessor{wordProcessor, *executable};
        }
        return std::nullopt;
    }
    // A program browsed for is recorded by its full path after a mark, so
    // that only a program the user picked is started, never any path that
    // happens to stand in the file.
    if (trimmed.starts_with(kBrowsedMark)) {
        const fs::path program = Trimmed(std::string_view(trimmed).substr(std::string_view(kBrowsedMark).size()));
        if (program.is_absolute() && IsExecutableFile(program)) return FoundWordProcessor{&ProgramBrowsedFor(), program};
    }
    return std::nullopt;
}

std::vector<FoundWordProcessor> SelectorChoices(std::string_view pathVariable) {
    std::vector<FoundWordProcessor> choices;
    for (const WordProcessor& wordProcessor : UsualWordProcessors()) {
        const bool listed = std::any_of(choices.begin(), choices.end(), [&](const FoundWordProcessor& found) {
            return found.wordProcessor->name == wordProcessor.name;
        });
        if (listed) continue;
        if (const auto executable = FindUsable(wordProcessor, pathVariable)) {
            choices.push_back({&wordProcessor, *executable});
        }
    }
    if (const auto opener = FindProgram(DesktopOpener().command.front(), pathVariable)) {
        choices.push_back({&DesktopOpener(), *opener});
    }
    return choices;
}

std::size_t PreselectedChoice(const std::vector<FoundWordProcessor>& choices,
                              const std::optional<FoundWordProcessor>& chosen) {
    if (!chosen) return 0;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].wordProcessor->name == chosen->wordProcessor->name) return i;
    }
    return 0;
}

std::string ChoiceLine(const WordProcessor& wordProcessor) {
    return wordProcessor.command.front() + ArgumentsText(wordProcessor);
}

bool WriteChoice(const fs::path& checkFile, const WordProcessor& wordProcessor) {
    return WriteTextLinesSafely(checkFile, {ChoiceLine(wordProcessor)});
}

bool WriteBrowsedChoice(const fs::path& checkFile, const fs::path& program) {
    std::error_code error;
    const fs::path file = fs::absolute(program, error);
    if (error || !IsExecutableFile(file)) return false;
    return WriteTextLinesSafely(checkFile, {std::string(kBrowsedMark) + " " + file.string()});
}

std::string ReadChoiceLine(const fs::path& checkFile) {
    const auto lines = ReadTextLines(checkFile);
    if (!lines || lines->empty()) return {};
    return Trimmed(lines->front());
}

int OpenInWordProcessor(const std::vector<std::string>& arguments, std::string_view pathVariable,
                        const fs::path& checkFile, LaunchPorts& ports) {
    if (arguments.size() != 1 || arguments[0].empty()) {
        ports.Tell("The word processor launcher opens one file, given as its only argument.");
        return 2;
    }
    std::error_code error;
    // Absolute, so that a file name can never be taken for an option.
    const fs::path file = fs::absolute(arguments[0], error);
    if (error || !fs::is_regular_file(file, error)) {
        ports.Tell("Unable to find the file '" + arguments[0] + "' to open in your word processor.");
        return 1;
    }

    std::vector<FoundWordProcessor> candidates;
    const std::optional<FoundWordProcessor> chosen = ChosenWordProcessor(ReadChoiceLine(checkFile), pathVariable);
    if (chosen) candidates.push_back(*chosen);
    for (const WordProcessor& wordProcessor : UsualWordProcessors()) {
        if (chosen && chosen->wordProcessor == &wordProcessor) continue;
        if (const auto executable = FindUsable(wordProcessor, pathVariable)) {
            candidates.push_back({&wordProcessor, *executable});
        }
    }
    if (!(chosen && chosen->wordProcessor == &DesktopOpener())) {
        if (const auto opener = FindProgram(DesktopOpener().command.front(), pathVariable)) {
            candidates.push_back({&DesktopOpener(), *opener});
        }
    }

    const FoundWordProcessor* notStarted = nullptr;
    for (const FoundWordProcessor& candidate : candidates) {
        const std::vector<std::string> argv = Argv(candidate, file.string());
        if (candidate.wordProcessor == &DesktopOpener()) {
            // The opener tells by its exit status whether a program took the file.
            if (ports.Run(argv) == 0) return 0;
            ports.Tell("The desktop found no program to open '" + file.string() + "'.\n\n" + kInstallAdvice);
            return 1;
        }
        const StartOutcome outcome = ports.StartAndWatch(argv);
        if (outcome == StartOutcome::Running || outcome == StartOutcome::Finished) return 0;
        if (outcome == StartOutcome::Failed) {
            ports.Tell(candidate.wordProcessor->name + " ended with an error instead of opening '" + file.string() +
                       "'.\n\n" + kPreviewAdvice);
            return 1;
        }
        // One that cannot be started leaves the next one to try.
        if (notStarted == nullptr) notStarted = &candidate;
    }
    if (notStarted != nullptr) {
        ports.Tell(notStarted->wordProcessor->name + " could not be started to open '" + file.string() + "'.\n\n" +
                   kPreviewAdvice);
        return 1;
    }
    ports.Tell("No word processor was found to open '" + file.string() + "'.\n\n" + kInstallAdvice);
    return 1;
}

bool IsWebAddress(std::string_view address) {
    const std::string lower = AsciiLowerCase(address);
    std::size_t schemeLength = 0;
    for (const std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (lower.starts_with(scheme)) schemeLength = scheme.size();
    }
    if (schemeLength == 0 || address.size() == schemeLength) return false;
    // Blanks and control characters belong in no address.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

int OpenWebAddress(const std::vector<std::string>& arguments, std::string_view pathVariable, LaunchPorts& ports) {
    if (arguments.size() != 1 || !IsWebAddress(arguments[0])) {
        const std::string given = arguments.size() == 1 ? " '" + arguments[0] + "'" : std::string();
        ports.Tell("Only web addresses (http: or https:) and e-mail addresses (mailto:) can be opened here; " +
                   (given.empty() ? std::string("none was given.") : "not" + given + "."));
        return 2;
    }
    const auto opener = FindProgram(DesktopOpener().command.front(), pathVariable);
    if (!opener) {
        ports.Tell("Unable to load your internet browser: the desktop's opener (xdg-open) was not found.");
        return 1;
    }
    if (ports.Run({opener->string(), arguments[0]}) != 0) {
        ports.Tell("Unable to load your internet browser for '" + arguments[0] + "'.");
        return 1;
    }
    return 0;
}

}  // namespace brenmoor
