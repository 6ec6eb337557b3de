#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

// When the online update replaces any of the guideline tables, the five
// tables as they were before it are kept in the program directory under
// "previous-tables/YYYY-MM-DD/" (the date of the update), so that cases can
// be compared with the tables they were calculated with. Only the last set
// is kept.

inline constexpr const char* kPreviousTablesFolder = "previous-tables";

// True for "brmnoc1" ... "brmnoc5".
bool IsGuidelineTableFileName(std::string_view name);

// The folder of the last kept set (previous-tables/<newest date>/), or
// nothing when no set has been kept. Folders whose names are not dates are
// not sets.
std::optional<std::filesystem::path> PreviousTablesFolder(const std::filesystem::path& programDirectory);

// Keeps the program directory's brmnoc1 ... brmnoc5 (those present) as the
// set of `date` ("YYYY-MM-DD") and removes every other dated set. The set is
// copied into a folder of its own first and only then put in place, so
// either the whole new set is kept or, on failure, the sets kept before stay
// as they were; `why` then holds the system's reason.
bool KeepPreviousTables(const std::filesystem::path& programDirectory, const std::string& date,
                        std::string* why = nullptr);

// Today's local date as "YYYY-MM-DD".
std::string TodayIsoDate();

}  // namespace brenmoor
