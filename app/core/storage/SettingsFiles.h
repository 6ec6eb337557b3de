#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brenmoor {

struct SupportCase;

// The program's own small files in the program directory.
inline constexpr const char* kSettingsFileName = "brm2004f.ini";  // the default client-file folder
inline constexpr const char* kMemoryFileName = "brmmem.txt";      // the remembered lawyer and firm
inline constexpr const char* kTemporaryFileName = "brmtemp.txt";  // removed at exit, never written

// brmmem.txt holds this many values; a new one is created one line longer.
inline constexpr std::size_t kRememberedLineCount = 14;
inline constexpr std::size_t kNewMemoryFileLineCount = 15;
inline constexpr const char* kNewMemoryFileLine = "  ";

// The folder named on the first line of brm2004f.ini, when the file can be
// read and that folder still exists; otherwise nothing, and the client-files
// page stays where it was.
std::optional<std::filesystem::path> ReadSettings(const std::filesystem::path& programDirectory);

// Replaces brm2004f.ini with the one line naming the folder. False when it
// could not be written (callers ignore it; the old file is kept).
bool WriteSettings(const std::filesystem::path& programDirectory, const std::filesystem::path& folder);

// The remembered fields of the case in the order of brmmem.txt's lines.
using RememberedFieldList = std::array<std::string*, kRememberedLineCount>;

// Each line of brmmem.txt replaces its field, in file order, up to the end of
// the file; the other fields keep their values. True when all 14 lines were
// there; false when the file is short or cannot be read.
bool ReadRemembered(const std::filesystem::path& programDirectory, const RememberedFieldList& fields);

// ReadRemembered at start-up, which also makes sure the file is there for
// next time: a missing file is created with 15 lines of two blanks, and a
// short one is completed with such lines after the values it holds. A file
// that is there but cannot be read is left alone.
void ReadRememberedAtStart(const std::filesystem::path& programDirectory, const RememberedFieldList& fields);

// Replaces brmmem.txt with the 14 remembered values. False when it could not
// be written; the old file is then kept.
bool WriteRememberedFile(const std::filesystem::path& programDirectory, const RememberedFieldList& fields);

// The remembered fields of a case, in brmmem.txt's line order: county,
// lawyer, the firm's name, street, city, state, zip and phone, the four
// reserved values, the lawyer's PIN and the firm's fax.
RememberedFieldList RememberedFields(SupportCase& supportCase);



// Deletes brmtemp.txt when it is there; errors are ignored.
void RemoveTemporaryFile(const std::filesystem::path& programDirectory);

}  // namespace brenmoor
