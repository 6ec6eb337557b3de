#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brenmoor {

// Helpers for the fixed-width list lines of the affidavit and the forms
// information. Widths and positions count characters, not bytes: the lines
// are written to Windows-1252 files, one byte per character, while the
// program holds them as UTF-8.

// The text without the blanks at its start and end (tabs are kept).
std::string TrimBlanks(std::string_view text);

// The number of characters of a UTF-8 text.
std::size_t CharCount(std::string_view text);

// Up to `count` characters starting at character `first` (from 0); what lies
// beyond the end of the text is simply missing.
std::string CharSlice(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos);

// The text padded with blanks on the right to `width` characters; a longer
// text is returned whole.
std::string PadRight(std::string_view text, std::size_t width);

// The text padded with blanks on the left to `width` characters; a longer
// text is returned whole.
std::string AlignRight(std::string_view text, std::size_t width);

// The order of the sorted list boxes: by the whole text, ignoring the case
// of the letters A to Z.
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace brenmoor
