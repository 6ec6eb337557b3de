#include "core/engine/GuidelineTables.h"

#include <algorithm>
#include <cmath>

#include "core/engine/GuidelineTable.h"

namespace brenmoor {

int GuidelineTableNumber(double supportChildren) {
    const int n = supportChildren <= 0 ? 1 : static_cast<int>(std::min(5.0, std::floor(supportChildren)));
    return n < 1 ? 1 : n;
}

std::optional<std::vector<double>> GuidelineTableFiles::Numbers(double supportChildren) {
    return ReadGuidelineNumbers(programDirectory_ / GuidelineTableFileName(supportChildren));
}

std::optional<std::vector<double>> GuidelineTablesInMemory::Numbers(double supportChildren) {
    const auto found = tables_.find(GuidelineTableNumber(supportChildren));
    if (found == tables_.end()) return std::nullopt;
    return found->second;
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

}  // namespace brenmoor
