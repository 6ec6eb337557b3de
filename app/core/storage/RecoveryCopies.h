#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/FileStamp.h"

namespace brenmoor {

// A recovery copy is a client file of the open case that the program keeps
// while the case has changes that are not saved, so that a crash, a power cut
// or a killed process loses nothing typed. Copies live in the program
// folder's "recovery" folder; each names the machine and the process that
// writes it, so that two copies of the program sharing a program folder
// never take each other's copy.

inline constexpr const char* kRecoveryFolderName = "recovery";
// Copies the user declined, kept until that program's next normal exit.
inline constexpr const char* kRecoveryAsideFolderName = "aside";
// Copies that could not be read whole; never removed by the program.
inline constexpr const char* kRecoveryDamagedFolderName = "damaged";
// A copy is at most this old when the program ends unexpectedly.
inline constexpr int kRecoveryIntervalSeconds = 30;

// The machine and process that write a copy. `started` tells a process from
// a later one that got the same id (after a restart of the machine, say); 0
// where the system does not say when a process started.
struct CopyWriter {
    std::string machine;
    long long pid = 0;
    unsigned long long started = 0;

    bool operator==(const CopyWriter&) const = default;
};

// This process on this machine.
CopyWriter ThisProcess();
// The process `pid` of this machine as it is now; nothing when there is none.
std::optional<CopyWriter> ProcessOnThisMachine(long long pid);

// A machine name as it goes into a file name: letters, digits, '.', '_' and
// '-' kept, anything else '_'.
std::string MachineNameForFiles(std::string_view machine);

// "<machine>-<pid>-<started>.brm", and back. Names of other files give nothing.
std::string RecoveryCopyName(const CopyWriter& writer);
std::optional<CopyWriter> WriterOfCopy(std::string_view fileName);
// The writer of "<machine>-<pid>-<started>" (a name without its extension).
std::optional<CopyWriter> WriterOfStem(std::string_view stem);

// The file beside a copy that says which client file the case came from.
std::filesystem::path CopySourceFile(const std::filesystem::path& copy);
// Writes it (safely); with nothing, removes it. False when it could not be written.
bool WriteCopySource(const std::filesystem::path& copy, const std::optional<FileStamp>& source);
std::optional<FileStamp> ReadCopySource(const std::filesystem::path& copy);

// Whether a copy's writer is still at work. Same machine: the process must
// still be there and be the same one. Another machine cannot be asked, so
// its copies always count as in use: they are offered when the program
// starts again on that machine.
enum class CopyWriterState { ThisProcess, Running, Ended, OtherMachine };
using ProcessLookup = std::function<std::optional<CopyWriter>(long long pid)>;
CopyWriterState StateOfWriter(const CopyWriter& writer, const CopyWriter& self,
                              const ProcessLookup& lookup = ProcessOnThisMachine);

struct RecoveryCopyFile {
    std::filesystem::path file;
    CopyWriter writer;
    // When it was last written (seconds since the epoch).
    std::time_t written = 0;
};

// The copies of `recoveryFolder` whose writer has ended: those are the
// program's to offer. The newest first.
std::vector<RecoveryCopyFile> CopiesToOffer(const std::filesystem::path& recoveryFolder, const CopyWriter& self,
                                            const ProcessLookup& lookup = ProcessOnThisMachine);

// What a copy holds, read without its password.
struct RecoveryCopyContent {
    // Read to its last line; anything less is a damaged copy.
    bool complete = false;
    bool passwordProtected = false;
    std::string noncustodialName;
    std::string custodialName;
    std::string docketNumber;
};
RecoveryCopyContent InspectRecoveryCopy(const std::string& bytes);

// The question asked at start: "The case of <names>, docket <n>, last changed
// at 14:32, was not saved. Restore it?" A protected case shows nothing of
// itself; a copy of another day names the day. `now` is for that comparison.
std::string RecoveryQuestion(const RecoveryCopyContent& content, std::time_t written, std::time_t now);

// Moves a copy (and the note of its client file) into the aside folder,
// under a name that says who declined it. The new path; nothing when it
// could not be moved.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& copy, const CopyWriter& decliner);
// Moves a damaged copy into the damaged folder, under a name that cannot
// meet an older one. The new path; nothing when it could not be moved.
std::optional<std::filesystem::path> KeepDamagedCopy(const std::filesystem::path& copy, std::time_t now);
// The temporary documents a program wrote into its program folder are
// listed in a note of that program's own ("<machine>-<pid>-<started>.documents"
// in the recovery folder), so that those of a program that ended without a
// normal exit can be removed at the next start without touching those of a
// program still running from the same folder.
std::filesystem::path TemporaryDocumentsNote(const std::filesystem::path& recoveryFolder, const CopyWriter& writer);
// Adds a document's file name (a plain name, no folder) to the writer's
// note, readable by its owner only. False when it could not be written.
bool NoteTemporaryDocument(const std::filesystem::path& recoveryFolder, const CopyWriter& writer,
                           const std::string& fileName);
// Removes the documents listed in the notes of programs on this machine that
// have ended, from `programFolder`, and the notes; only names of temporary
// documents ("~...tmp") are removed. Errors are ignored.
void RemoveTemporaryDocumentsOfEndedPrograms(const std::filesystem::path& programFolder,
                                             const std::filesystem::path& recoveryFolder, const CopyWriter& self,
                                             const ProcessLookup& lookup = ProcessOnThisMachine);

// Removes a copy and the note of its client file; errors are ignored.
void RemoveRecoveryCopy(const std::filesystem::path& copy);
// Removes the copies `decliner` put aside; errors are ignored.
void RemoveCopiesKeptAsideBy(const std::filesystem::path& recoveryFolder, const CopyWriter& decliner);

}  // namespace brenmoor
