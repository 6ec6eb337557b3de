#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// The guideline tables that ship with this edition are provisional stand-ins
// for the official schedule. They are recognised by their SHA-256, so that
// any other tables (the official ones from the online update, or copied into
// the program folder by hand) make the warnings go away.

// The red line of the main screen while the program folder holds a
// provisional table.
inline constexpr const char* kProvisionalTablesNotice = "Provisional guideline tables - not for filing";
// The line in the heading of Worksheet Form 1, Form 2 and the analysis.
inline constexpr const char* kProvisionalTablesHeading = "PROVISIONAL GUIDELINE TABLES - NOT FOR FILING";

// True when these bytes are one of the provisional tables shipped with the
// program.
bool IsProvisionalGuidelineTable(std::string_view bytes);

// True while any of brmnoc1 ... brmnoc5 in the program directory is a
// provisional table. A missing or unreadable table is not one.
bool HasProvisionalGuidelineTables(const std::filesystem::path& programDirectory);

// The names of the tables of the program directory that are provisional, in
// order ("brmnoc1" ... "brmnoc5"); empty when none is.
std::vector<std::string> ProvisionalGuidelineTables(const std::filesystem::path& programDirectory);

// The tooltip of the main screen's red line: which tables are provisional,
// as "Still provisional: brmnoc2 (2 children), brmnoc5 (5 or more
// children). The other tables are official." Empty for no names.
std::string ProvisionalTablesTooltip(const std::vector<std::string>& names);

}  // namespace brenmoor
