#include "core/engine/GuidelineTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/engine/TaxYear2004.h"
#include "core/text/LeadingNumber.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

static_assert(std::size(kGuidelineNoncustodialBandLimits) + 1 == static_cast<std::size_t>(kGuidelineColumns),
              "one column for each band limit and one above the last");

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

int GuidelineTableNumber(double supportChildren) {
    const int n = supportChildren <= 0 ? 1 : static_cast<int>(std::min(5.0, std::floor(supportChildren)));
    return n < 1 ? 1 : n;
}

std::string GuidelineTableFileName(double supportChildren) {
    return "brmnoc" + std::to_string(GuidelineTableNumber(supportChildren));
}

std::optional<std::vector<double>> ReadGuidelineNumbers(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    std::vector<double> numbers;
    numbers.reserve(kGuidelineRows * (kGuidelineColumns + 1));
    const std::string_view text = *bytes;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lineStart = lineEnd + 1;
        if (IsBlankLine(line)) continue;
        // Numbers are separated by commas and by line ends.
        while (true) {
            const std::size_t comma = line.find(',');
            numbers.push_back(LeadingNumber(line.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            line.remove_prefix(comma + 1);
        }
    }
    return numbers;
}

bool HasGuidelineTableShape(const std::vector<double>& numbers) {
    constexpr std::size_t kRowWidth = kGuidelineColumns + 1;
    if (numbers.size() != kGuidelineRows * kRowWidth) return false;
    for (std::size_t row = 1; row < kGuidelineRows; ++row) {
        if (!(numbers[row * kRowWidth] > numbers[(row - 1) * kRowWidth])) return false;
    }
    return true;
}

std::vector<std::string> UnusableGuidelineTables(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (int children = 1; children <= 5; ++children) {
        std::string name = GuidelineTableFileName(children);
        const auto numbers = ReadGuidelineNumbers(folder / name);
        if (!numbers || !HasGuidelineTableShape(*numbers)) names.push_back(std::move(name));
    }
    return names;
}

int GuidelineColumn(double nc) {
    int column = 0;
    for (double limit : kGuidelineNoncustodialBandLimits) {
        if (nc <= limit) return column;
        ++column;
    }
    return kGuidelineColumns - 1;
}

std::optional<double> LookUpGuidelinePercentage(const std::vector<double>& numbers, double noncustodialNetMonthly,
                                                double custodialNetMonthly) {
    const double c = std::ceil(custodialNetMonthly);
    const int column = GuidelineColumn(std::ceil(noncustodialNetMonthly));
    constexpr std::size_t kRowWidth = kGuidelineColumns + 1;
    double key = 0;
    double candidate = 0;
    for (std::size_t row = 0; row < kGuidelineRows; ++row) {
        const std::size_t first = row * kRowWidth;
        if (first + kRowWidth > numbers.size()) return std::nullopt;  // the table ran out of data
        key = numbers[first];
        candidate = numbers[first + 1 + static_cast<std::size_t>(column)];
        if (c <= key && candidate > 0) return candidate / 100;
    }
    // Past the last row: a custodial income above its key takes that row.
    return c > key ? candidate / 100 : 0.0;
}

std::optional<double> GuidelineLookup(const std::filesystem::path& programDirectory, double supportChildren,
                                      double noncustodialNetMonthly, double custodialNetMonthly) {
    const auto numbers = ReadGuidelineNumbers(programDirectory / GuidelineTableFileName(supportChildren));
    if (!numbers) return std::nullopt;
    return LookUpGuidelinePercentage(*numbers, noncustodialNetMonthly, custodialNetMonthly);
}

}  // namespace brenmoor
