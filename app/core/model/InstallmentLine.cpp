#include "core/model/InstallmentLine.h"

#include <utility>
#include <vector>

#include "core/text/FixedWidthText.h"

namespace brenmoor {
namespace {

constexpr std::size_t kPaymentStart = 32;
constexpr std::size_t kBalanceStart = 44;

bool Overlong(std::string_view line) { return CharCount(line) > kInstallmentLineWidth; }

// An amount too long for its column shifts what follows it, so the two
// amounts of such a line are found as the words after the description: with
// only one of them present, a word that starts in the first amount column is
// the monthly payment (a shorter payment would be right-aligned away from it).
std::pair<std::string, std::string> OverlongAmounts(std::string_view line) {
    const std::string rest = CharSlice(line, kPaymentStart);
    std::vector<std::string> words;
    std::size_t start = rest.find_first_not_of(' ');
    const std::size_t firstWordAt = start;
    while (start != std::string::npos) {
        const std::size_t end = rest.find(' ', start);
        words.push_back(rest.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? end : rest.find_first_not_of(' ', end);
    }
    if (words.empty()) return {};
    if (words.size() == 1) {
        if (firstWordAt == 0) return {words[0], {}};
        return {{}, words[0]};
    }
    return {words[0], words[1]};
}

}  // namespace

std::string BuildInstallmentLine(std::string_view description, std::string_view monthlyPayment,
                                 std::string_view balanceDue) {
    const std::string name = CharSlice(TrimBlanks(description), 0, kInstallmentDescriptionWidth);
    return PadRight(name, kInstallmentDescriptionWidth) + "  " +
           AlignRight(TrimBlanks(monthlyPayment), kInstallmentAmountWidth) + "  " +
           AlignRight(TrimBlanks(balanceDue), kInstallmentAmountWidth);
}

std::string InstallmentLineDescription(std::string_view line) {
    return TrimBlanks(CharSlice(line, 0, kInstallmentDescriptionWidth));
}

std::string InstallmentLineMonthlyPayment(std::string_view line) {
    if (Overlong(line)) return OverlongAmounts(line).first;
    return TrimBlanks(CharSlice(line, kPaymentStart, kInstallmentAmountWidth));
}

std::string InstallmentLineBalanceDue(std::string_view line) {
    if (Overlong(line)) return OverlongAmounts(line).second;
    return TrimBlanks(CharSlice(line, kBalanceStart, kInstallmentAmountWidth));
}

}  // namespace brenmoor
