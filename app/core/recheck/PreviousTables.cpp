/*
 * Finds the newest kept set of earlier guideline tables. Each entry under "previous-tables" whose
 * name has the shape YYYY-MM-DD, and which holds the table file for each of 1 to 5 children, is a
 * candidate; the greatest name wins. If that folder is missing or cannot be read, the result is
 * nothing.
 */
#include "core/recheck/PreviousTables.h"

#include <cctype>
#include <string>
#include <system_error>

#include "core/engine/GuidelineTable.h"

namespace brenmoor {
namespace {

// Only the shape is checked (digits with dashes at 4 and 7). Such names sort as dates by plain
// string order.
bool IsDateName(const std::string& name) {
    if (name.size() != 10 || name[4] != '-' || name[7] != '-') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

bool HoldsAllTables(const std::filesystem::path& folder) {
    std::error_code error;
    for (int children = 1; children <= 5; ++children) {
        // A missing file, or a check that fails with an error, rules the folder out.
        if (!std::filesystem::is_regular_file(folder / GuidelineTableFileName(children), error)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> PreviousTablesFolder(const std::filesystem::path& programDirectory) {
    std::optional<std::filesystem::path> newest;
    std::string newestName;
    std::error_code error;
    std::filesystem::directory_iterator it(programDirectory / "previous-tables", error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Since newestName starts empty, the first candidate always wins. After that, names that
        // are equal or older are skipped.
        if (!IsDateName(name) || name <= newestName || !HoldsAllTables(it->path())) continue;
        newestName = name;
        newest = it->path();
    }
    return newest;
}

}  // namespace brenmoor
