#pragma once

#include <filesystem>
#include <optional>

namespace brenmoor {

// The guideline tables an update replaced are kept in the program folder
// under "previous-tables/<YYYY-MM-DD>/". The newest such folder that holds
// all of brmnoc1 ... brmnoc5, or nothing.
std::optional<std::filesystem::path> PreviousTablesFolder(const std::filesystem::path& programDirectory);

}  // namespace brenmoor
