#include "core/storage/RecoveryCopies.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <sstream>
#include <system_error>

#include "core/model/SupportCase.h"
#include "core/storage/ClientFile.h"
#include "core/storage/EncryptedClientFile.h"
#include "core/storage/FilePassword.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCopyExtension = ".brm";
constexpr std::string_view kSourceExtension = ".source";
constexpr std::string_view kDocumentsExtension = ".documents";
// Between the decliner and the copy's own name in the aside folder.
constexpr std::string_view kDeclinedBySeparator = "--";

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// When the process started, in clock ticks after the machine started (the
// 22nd field of /proc/<pid>/stat, counted after the command name, which may
// itself hold blanks and parentheses); 0 where that cannot be read.
unsigned long long StartTimeOf(long long pid) {
    const auto bytes = ReadFileBytes(fs::path("/proc") / std::to_string(pid) / "stat");
    if (!bytes) return 0;
    const std::size_t close = bytes->rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(bytes->substr(close + 1));
    std::string field;
    // Fields 3 to 21 come before the start time.
    for (int i = 3; i <= 22; ++i) {
        if (!(fields >> field)) return 0;
    }
    return ParseNumber<unsigned long long>(field).value_or(0);
}

// The process state of /proc/<pid>/stat (after the command name): 'Z' for a
// zombie, 'X' for one that is going.
bool ProcessHasEnded(long long pid) {
    const auto bytes = ReadFileBytes(fs::path("/proc") / std::to_string(pid) / "stat");
    if (!bytes) return false;
    const std::size_t close = bytes->rfind(')');
    if (close == std::string::npos || close + 2 >= bytes->size()) return false;
    const char state = (*bytes)[close + 2];
    return state == 'Z' || state == 'X';
}

std::string ThisMachine() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "unknown";
    return MachineNameForFiles(name);
}

std::time_t WrittenAt(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return 0;
    return status.st_mtime;
}

std::string Stem(const CopyWriter& writer) {
    const std::string name = RecoveryCopyName(writer);
    return name.substr(0, name.size() - kCopyExtension.size());
}

bool MoveCopy(const fs::path& copy, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    fs::rename(copy, target, error);
    if (error) return false;
    const fs::path source = CopySourceFile(copy);
    if (fs::exists(source, error)) fs::rename(source, CopySourceFile(target), error);
    return true;
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

CopyWriter ThisProcess() {
    CopyWriter self;
    self.machine = ThisMachine();
    self.pid = static_cast<long long>(getpid());
    self.started = StartTimeOf(self.pid);
    return self;
}

std::optional<CopyWriter> ProcessOnThisMachine(long long pid) {
    if (pid <= 0 || pid > INT_MAX) return std::nullopt;
    // A process of another user answers "not permitted": it is there all the same.
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return std::nullopt;
    // A process that has ended but whose parent has not yet been told
    // (a zombie) still answers, yet writes nothing any more.
    if (ProcessHasEnded(pid)) return std::nullopt;
    CopyWriter process;
    process.machine = ThisMachine();
    process.pid = pid;
    process.started = StartTimeOf(pid);
    return process;
}

std::string MachineNameForFiles(std::string_view machine) {
    std::string name;
    for (const char c : machine) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        name.push_back(kept ? c : '_');
    }
    // Never a name that means a folder.
    if (name.empty() || name == "." || name == "..") return "unknown";
    return name;
}

std::string RecoveryCopyName(const CopyWriter& writer) {
    return MachineNameForFiles(writer.machine) + "-" + std::to_string(writer.pid) + "-" +
           std::to_string(writer.started) + std::string(kCopyExtension);
}

std::optional<CopyWriter> WriterOfCopy(std::string_view fileName) {
    if (!fileName.ends_with(kCopyExtension)) return std::nullopt;
    fileName.remove_suffix(kCopyExtension.size());
    return WriterOfStem(fileName);
}

std::optional<CopyWriter> WriterOfStem(std::string_view fileName) {
    const std::size_t lastDash = fileName.rfind('-');
    if (lastDash == std::string_view::npos || lastDash == 0) return std::nullopt;
    const std::size_t pidDash = fileName.rfind('-', lastDash - 1);
    if (pidDash == std::string_view::npos || pidDash == 0) return std::nullopt;
    const auto started = ParseNumber<unsigned long long>(fileName.substr(lastDash + 1));
    const auto pid = ParseNumber<long long>(fileName.substr(pidDash + 1, lastDash - pidDash - 1));
    if (!started || !pid || *pid <= 0) return std::nullopt;
    CopyWriter writer;
    writer.machine = std::string(fileName.substr(0, pidDash));
    if (MachineNameForFiles(writer.machine) != writer.machine) return std::nullopt;
    writer.pid = *pid;
    writer.started = *started;
    return writer;
}

fs::path CopySourceFile(const fs::path& copy) {
    fs::path source = copy;
    source.replace_extension(kSourceExtension);
    return source;
}

bool WriteCopySource(const fs::path& copy, const std::optional<FileStamp>& source) {
    const fs::path note = CopySourceFile(copy);
    const std::string path = source ? source->file.string() : std::string();
    // A path that cannot be held on one line is not noted: the user then
    // chooses where to save, as for a new case.
    if (!source || path.empty() || path.find_first_of("\r\n") != std::string::npos) {
        std::error_code error;
        fs::remove(note, error);
        return !error;
    }
    const std::string text = path + "\n" + std::to_string(source->size) + "\n" +
                             std::to_string(source->modified.time_since_epoch().count()) + "\n" + source->digest +
                             "\n";
    return WriteFileSafely(note, text, nullptr, 0600);
}

std::optional<FileStamp> ReadCopySource(const fs::path& copy) {
    const auto bytes = ReadFileBytes(CopySourceFile(copy));
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream text(*bytes);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    if (lines.size() < 4 || lines[0].empty()) return std::nullopt;
    const auto size = ParseNumber<std::uintmax_t>(lines[1]);
    const auto ticks = ParseNumber<long long>(lines[2]);
    if (!size || !ticks) return std::nullopt;
    FileStamp stamp;
    stamp.file = lines[0];
    stamp.size = *size;
    stamp.modified = fs::file_time_type(fs::file_time_type::duration(*ticks));
    stamp.digest = lines[3];
    return stamp;
}

CopyWriterState StateOfWriter(const CopyWriter& writer, const CopyWriter& self, const ProcessLookup& lookup) {
    if (writer.machine != self.machine) return CopyWriterState::OtherMachine;
    if (writer == self) return CopyWriterState::ThisProcess;
    const auto process = lookup(writer.pid);
    if (!process) return CopyWriterState::Ended;
    // The same id, but a process that started at another moment: the writer
    // has ended and its id has been given again. Where start times are not
    // known, a process with the id counts as the writer.
    if (writer.started != 0 && process->started != 0 && writer.started != process->started) {
        return CopyWriterState::Ended;
    }
    return CopyWriterState::Running;
}

std::vector<RecoveryCopyFile> CopiesToOffer(const fs::path& recoveryFolder, const CopyWriter& self,
                                            const ProcessLookup& lookup) {
    std::vector<RecoveryCopyFile> copies;
    std::error_code error;
    fs::directory_iterator entries(recoveryFolder, error);
    if (error) return copies;
    for (const auto& entry : entries) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        const auto writer = WriterOfCopy(entry.path().filename().string());
        if (!writer || StateOfWriter(*writer, self, lookup) != CopyWriterState::Ended) continue;
        copies.push_back({entry.path(), *writer, WrittenAt(entry.path())});
    }
    std::sort(copies.begin(), copies.end(), [](const RecoveryCopyFile& a, const RecoveryCopyFile& b) {
        return a.written != b.written ? a.written > b.written : a.file < b.file;
    });
    return copies;
}

RecoveryCopyContent InspectRecoveryCopy(const std::string& bytes) {
    RecoveryCopyContent content;
    // A protected case's copy is encrypted: whole or not is all it says.
    if (IsEncryptedClientFile(bytes)) {
        content.complete = EncryptedClientFileIsWhole(bytes);
        content.passwordProtected = true;
        return content;
    }
    // The program writes copies whole, each line ending in CR LF: a copy
    // that stops short of its last line end is not whole, even where the
    // reader could make something of it.
    const bool ended = bytes.ends_with("\r\nend stream\r\n");
    SupportCase supportCase;
    const ClientFileReader reader = ReadClientFileBytes(bytes, supportCase);
    content.complete = ended && !reader.Failure() && reader.Layout() == ClientFileLayout::Current;
    content.passwordProtected = reader.PasswordLine() && !PasswordLineIsEmpty(*reader.PasswordLine());
    if (!content.passwordProtected) {
        content.noncustodialName = supportCase.noncustodial.name;
        content.custodialName = supportCase.custodial.name;
        content.docketNumber = supportCase.documentInformation.docketNumber;
    }
    return content;
}

std::string RecoveryQuestion(const RecoveryCopyContent& content, std::time_t written, std::time_t now) {
    std::string what;
    if (content.passwordProtected) {
        what = "A password-protected case";
    } else {
        std::string names = content.noncustodialName;
        if (!content.custodialName.empty()) names += (names.empty() ? "" : " and ") + content.custodialName;
        what = names.empty() ? "A case without names" : "The case of " + names;
        if (!content.docketNumber.empty()) what += ", docket " + content.docketNumber;
    }
    std::tm when{};
    std::tm today{};
    localtime_r(&written, &when);
    localtime_r(&now, &today);
    const std::string time = TwoDigits(when.tm_hour) + ":" + TwoDigits(when.tm_min);
    std::string changed = "last changed at " + time;
    if (when.tm_year != today.tm_year || when.tm_yday != today.tm_yday) {
        changed = "last changed on " + TwoDigits(when.tm_mon + 1) + "/" + TwoDigits(when.tm_mday) + "/" +
                  std::to_string(when.tm_year + 1900) + " at " + time;
    }
    return "The program did not end normally the last time it ran.\n\n" + what + ", " + changed +
           ", was not saved. Restore it?";
}

std::optional<fs::path> KeepCopyAside(const fs::path& copy, const CopyWriter& decliner) {
    const fs::path target = copy.parent_path() / kRecoveryAsideFolderName /
                            (Stem(decliner) + std::string(kDeclinedBySeparator) + copy.filename().string());
    if (!MoveCopy(copy, target)) return std::nullopt;
    return target;
}

std::optional<fs::path> KeepDamagedCopy(const fs::path& copy, std::time_t now) {
    std::tm when{};
    localtime_r(&now, &when);
    const std::string stamp = std::to_string(when.tm_year + 1900) + TwoDigits(when.tm_mon + 1) +
                              TwoDigits(when.tm_mday) + "-" + TwoDigits(when.tm_hour) + TwoDigits(when.tm_min) +
                              TwoDigits(when.tm_sec);
    const fs::path folder = copy.parent_path() / kRecoveryDamagedFolderName;
    const std::string stem = copy.stem().string() + "-" + stamp;
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path target =
            folder / (stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + std::string(kCopyExtension));
        if (fs::exists(target, error)) continue;
        if (!MoveCopy(copy, target)) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

fs::path TemporaryDocumentsNote(const fs::path& recoveryFolder, const CopyWriter& writer) {
    return recoveryFolder / (Stem(writer) + std::string(kDocumentsExtension));
}

bool NoteTemporaryDocument(const fs::path& recoveryFolder, const CopyWriter& writer, const std::string& fileName) {
    const fs::path note = TemporaryDocumentsNote(recoveryFolder, writer);
    std::string text = ReadFileBytes(note).value_or(std::string());
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line == fileName) return true;
    }
    text += fileName + "\n";
    std::error_code error;
    fs::create_directories(recoveryFolder, error);
    return WriteFileSafely(note, text, nullptr, 0600);
}

void RemoveTemporaryDocumentsOfEndedPrograms(const fs::path& programFolder, const fs::path& recoveryFolder,
                                             const CopyWriter& self, const ProcessLookup& lookup) {
    std::error_code error;
    fs::directory_iterator entries(recoveryFolder, error);
    if (error) return;
    std::vector<fs::path> notes;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(kDocumentsExtension)) continue;
        const auto writer = WriterOfStem(std::string_view(name).substr(0, name.size() - kDocumentsExtension.size()));
        if (writer && StateOfWriter(*writer, self, lookup) == CopyWriterState::Ended) notes.push_back(entry.path());
    }
    for (const fs::path& note : notes) {
        std::istringstream lines(ReadFileBytes(note).value_or(std::string()));
        for (std::string name; std::getline(lines, name);) {
            // Only a temporary document's plain name: never a path that
            // reaches outside the program folder.
            const bool document = name.size() > 4 && name.front() == '~' && AsciiLowerCase(name).ends_with(".tmp") &&
                                  name.find('/') == std::string::npos && name != "." && name != "..";
            if (document) fs::remove(programFolder / name, error);
        }
        fs::remove(note, error);
    }
}

void RemoveRecoveryCopy(const fs::path& copy) {
    std::error_code error;
    fs::remove(copy, error);
    fs::remove(CopySourceFile(copy), error);
}

void RemoveCopiesKeptAsideBy(const fs::path& recoveryFolder, const CopyWriter& decliner) {
    const std::string prefix = Stem(decliner) + std::string(kDeclinedBySeparator);
    std::error_code error;
    fs::directory_iterator entries(recoveryFolder / kRecoveryAsideFolderName, error);
    if (error) return;
    std::vector<fs::path> declined;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(kCopyExtension)) declined.push_back(entry.path());
    }
    for (const auto& copy : declined) RemoveRecoveryCopy(copy);
}

}  // namespace brenmoor
