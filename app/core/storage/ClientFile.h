#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SupportCase.h"
#include "core/model/CalculationResult.h"

namespace brenmoor {

// A client file holds one whole case as positional text: one value per line,
// the meaning of a line is its number. This edition writes the "WBRM04"
// layout and reads it, the identical layouts of the 2000 to 2003 editions
// and the 1999 layout.

inline constexpr const char* kClientFileHeader = "WBRM04";
inline constexpr std::size_t kPasswordLineNumber = 783;
inline constexpr std::size_t kCaseNotesLineNumber = 382;
// Files of the former DOS edition have no header and exactly this many lines.
inline constexpr std::size_t kDosEditionLineCount = 235;
// A client file is a few dozen kilobytes; anything far larger is not one
// and is not read into memory.
inline constexpr std::size_t kLargestClientFile = 16 * 1024 * 1024;

enum class ClientFileLayout {
    Current,      // "WBRM00" to "WBRM04"
    Edition1999,  // "WBRM99"
    DosEdition,   // refused
    Unknown,      // not a client file: nothing is read
};

// Error numbers of the reader's diagnostics.
inline constexpr int kErrorInputPastEndOfFile = 62;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorFileAccess = 75;
inline constexpr int kErrorFileTooLarge = 7;
// An encrypted file that is not as it was written (changed or cut short).
inline constexpr int kErrorFileDamaged = 321;
// The key of an encrypted file could not be derived for want of memory.
inline constexpr int kErrorOutOfMemory = 31001;

// The steps of reading, as the diagnostics number them.
enum class ReadStep {
    CountLines = 1,
    Header = 2,
    MainBlock = 3,
    Password = 4,
    ListSection = 5,
};

struct ClientFileFailure {
    int errorNumber = 0;
    ReadStep step = ReadStep::MainBlock;
};

// Reads a client file held in memory, in the order an opening needs: the
// layout, then the values up to the password line, then (after the caller
// has checked the password) the list section. Each value replaces the
// case's field as soon as it is read, so a file that ends early leaves the
// case with everything read up to there. Nothing here asks or shows
// anything; nothing throws.
class ClientFileReader {
public:
    explicit ClientFileReader(std::string bytes);

    std::size_t LineCount() const { return lines_.size(); }
    ClientFileLayout Layout() const { return layout_; }
    // The first line, as text; empty for an empty file.
    std::string Header() const;

    // Current layout: lines 2 to 783. 1999 layout: the whole file, its lists
    // and its password line included. False when the file ended first.
    bool ReadMainBlock(SupportCase& supportCase);

    // The stored password line, once reading has reached it.
    const std::optional<std::string>& PasswordLine() const { return passwordLine_; }

    // Current layout: reads the lists after "begin stream" (the line after
    // the password line; after an incomplete main block, the first such line
    // of the file). Each list whose items are reached is replaced by
    // the items read. False when the file ended first.
    bool ReadListSection(SupportCase& supportCase);

    // Why the last read stopped early.
    const std::optional<ClientFileFailure>& Failure() const { return failure_; }

private:
    // Held apart so that the lines still point into it after a move.
    std::unique_ptr<const std::string> bytes_;
    std::vector<std::string_view> lines_;
    ClientFileLayout layout_ = ClientFileLayout::Unknown;
    std::optional<std::string> passwordLine_;
    bool mainBlockComplete_ = false;
    std::optional<ClientFileFailure> failure_;
};

// The whole file in one go, without a password check: what a reader sees
// when nobody can be asked. Returns the reader for its failure and layout.
ClientFileReader ReadClientFileBytes(std::string bytes, SupportCase& supportCase);

// The lines of a case in the current layout, as UTF-8 texts without line
// ends. `passwordLine` goes to line 783 as given (see FilePassword.h);
// `result` fills the reference lines 294 to 381.
// `affidavitTotalAssets` (the last affidavit built in this run) goes to
// line 368, which stays empty when there is none.
std::vector<std::string> ClientFileLines(const SupportCase& supportCase, const CalculationResult& result,
                                         const std::string& passwordLine,
                                         std::optional<double> affidavitTotalAssets = std::nullopt);

// The numeric print form of the file: a blank or a minus sign, the digits
// with a point only when needed and no 0 before the point, then a blank
// (0.5 gives " .5 ", -3 gives "-3 ").
std::string PrintFormNumber(double value);

// Carries a text with line breaks on one line: a backslash is doubled, a
// line feed becomes \n and a carriage return \r. Reading back turns those
// three escapes into their characters and keeps any other backslash as it
// is, so texts written without the escape read back unchanged unless they
// hold one of the three pairs.
std::string EscapeLineBreaks(std::string_view text);
std::string UnescapeLineBreaks(std::string_view text);

}  // namespace brenmoor
