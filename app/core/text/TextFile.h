#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace brenmoor {

// Every file the program reads or writes is Windows-1252 text with CR LF
// line ends; inside the program text is UTF-8. This is the one place where
// the two meet.

std::string Cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become "?".
std::string Utf8ToCp1252(std::string_view text);

// Upper-cases the letters Windows-1252 has in both cases (so "Zoë" becomes
// "ZOË"); everything else, invalid bytes included, is kept as it is.
std::string UpperCase(std::string_view utf8);

// Lower-cases A to Z only: for comparing names and keywords without regard
// to case.
std::string AsciiLowerCase(std::string_view text);

// The lines of a text file, converted to UTF-8. Lines may end in CR LF or a
// bare LF; the line end is not part of the line. A last line without a line
// end is kept. Nothing when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file);

// The whole file as bytes, unconverted; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

// Writes bytes so that a crash or a full disk never leaves half a file: to a
// temporary file in the same folder, flushed to disk, then renamed over the
// target. On failure the old file is untouched and the temporary removed;
// `why`, when given, then holds the system's reason. The new file gets
// `permissions` (less the process's umask).
bool WriteFileSafely(const std::filesystem::path& file, std::string_view bytes, std::error_code* why = nullptr,
                     unsigned permissions = 0644);

// Each line followed by CR LF, converted to Windows-1252.
std::string TextLinesBytes(const std::vector<std::string>& lines);

// The same bytes, written safely.
bool WriteTextLinesSafely(const std::filesystem::path& file, const std::vector<std::string>& lines,
                          std::error_code* why = nullptr, unsigned permissions = 0644);

}  // namespace brenmoor
