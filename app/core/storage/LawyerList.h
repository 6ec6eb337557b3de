#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

struct DocumentInformation;

// The firm's lawyers, kept in brmlawy.txt in the program directory: one
// LawyerLine per line, CR LF line ends, the list followed by one empty line.
inline constexpr const char* kLawyerListFileName = "brmlawy.txt";

// A LawyerLine is 60 characters: the name left-aligned and padded to 40,
// then the PIN right-aligned in 20 (20 blanks when there is none).
inline constexpr std::size_t kLawyerNameWidth = 40;
inline constexpr std::size_t kLawyerPinWidth = 20;

// The name and PIN are trimmed and cut to 40 and 20 characters.
std::string BuildLawyerLine(std::string_view name, std::string_view pin);
std::string LawyerLineName(std::string_view line);  // the first 40 characters, trimmed
std::string LawyerLinePin(std::string_view line);   // the last 20 characters, trimmed

// The non-empty lines of brmlawy.txt in file order; empty when the file is
// missing or cannot be read.
std::vector<std::string> ReadLawyerFile(const std::filesystem::path& programDirectory);

// Rewrites brmlawy.txt: every line in list order, then one empty line.
// False when the file could not be written (the old one is then kept).
bool WriteLawyerFile(const std::filesystem::path& programDirectory, const std::vector<std::string>& lines);

// What the list window shows when it opens: the file's lines sorted
// alphabetically, ignoring case.
std::vector<std::string> OpenLawyerList(const std::filesystem::path& programDirectory);

// Double-click on an entry: it becomes the case's lawyer.
void ChooseLawyer(std::string_view line, DocumentInformation& information);

}  // namespace brenmoor
