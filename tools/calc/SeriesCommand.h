#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/engine/SupportSeries.h"

namespace brenmoor {

class GuidelineTables;
struct SupportCase;

// brenmoor-calc CASE.brm --series nc-wage|c-wage|visitation
//               [--from X --to Y --points N] [--csv FILE|--json] [--chart OUT.svg]
//
// The monthly support as one input of the case varies, every other input
// kept: a table on the output, CSV to a file, or JSON; --chart draws it as
// an SVG file (the noncustodial wage when --series is not given).
struct SeriesOptions {
    std::optional<SeriesInput> input;
    std::optional<double> from;
    std::optional<double> to;
    std::optional<int> points;
    std::optional<std::filesystem::path> csv;
    std::optional<std::filesystem::path> chart;

    bool Wanted() const { return input.has_value() || chart.has_value(); }
};

extern const char* const kSeriesUsage;

enum class SeriesOptionTaken { no, yes, refused };

// Takes arguments[i] (and its value, moving i on) when it is a series
// option; `refused` after one line on `err`.
SeriesOptionTaken TakeSeriesOption(const std::vector<std::string>& arguments, std::size_t& i, SeriesOptions& options,
                                   std::ostream& err);

// Why the options given do not go together; empty when they do.
std::string SeriesOptionsRefusal(const SeriesOptions& options, bool json, bool document, bool dumpCase);

// Calculates the series of the case and writes what the options ask for.
// 0 done, 3 a table could not be read or a file not written.
int RunSeries(const SupportCase& supportCase, GuidelineTables& tables, const SeriesOptions& options, bool json,
              std::ostream& out, std::ostream& err);

}  // namespace brenmoor
