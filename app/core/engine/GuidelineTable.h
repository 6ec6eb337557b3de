#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brenmoor {

// The guideline tables brmnoc1 ... brmnoc5 in the program directory: rows of
// fifteen numbers (the custodial income band's upper limit, then fourteen
// percentages, one per noncustodial income band), separated by commas or
// line ends. File N serves N support children, brmnoc5 five or more.

inline constexpr int kGuidelineRows = 64;
inline constexpr int kGuidelineColumns = 14;

// 1 ... 5: which table serves a number of support children (0 or below
// counts as 1, five or more take the fifth).
int GuidelineTableNumber(double supportChildren);

// "brmnoc1" ... "brmnoc5" for a number of support children (0 or below
// counts as 1).
std::string GuidelineTableFileName(double supportChildren);

// Every number of a table file in file order, or nothing when the file
// cannot be opened.
std::optional<std::vector<double>> ReadGuidelineNumbers(const std::filesystem::path& file);

// True when a table's numbers have the expected shape: 64 rows of fifteen
// numbers, each row's key above the one before.
bool HasGuidelineTableShape(const std::vector<double>& numbers);

// The names of brmnoc1 ... brmnoc5 in a folder that are missing, cannot be
// read or do not have the shape above; empty when all five can be used.
std::vector<std::string> UnusableGuidelineTables(const std::filesystem::path& folder);

// Index 0..13 of the noncustodial band for a whole-dollar monthly income.
int GuidelineColumn(double noncustodialWholeDollars);

// The guideline percentage as a fraction (0 when the table gives none) for
// two monthly net incomes, or nothing when the table runs out of data before
// the lookup ends.
std::optional<double> LookUpGuidelinePercentage(const std::vector<double>& numbers, double noncustodialNetMonthly,
                                                double custodialNetMonthly);

// The same from the table file of a program directory, or
// nothing when the table is missing or runs out of data before the lookup
// ends. Opens, reads and closes the table on every call.
std::optional<double> GuidelineLookup(const std::filesystem::path& programDirectory, double supportChildren,
                                      double noncustodialNetMonthly, double custodialNetMonthly);

}  // namespace brenmoor
