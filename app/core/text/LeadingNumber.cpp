/*
 * Reads decimal numbers from typed text with one parser, ParseLeadingNumber, which reports how
 * many characters it used. LeadingNumber takes whatever number starts the text, WholeNumberText
 * demands that the number use all of the text, and StartsWithNumber only asks whether any
 * characters were used. All three drop blanks, tabs and line feeds first.
 */
#include "core/text/LeadingNumber.h"

#include <charconv>
#include <limits>
#include <string>

namespace brenmoor {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of `s` and how many characters it takes (0 when
// there is none).
double ParseLeadingNumber(std::string_view s, std::size_t& used) {
    used = 0;
    std::size_t i = 0;
    bool negative = false;
    // The sign is read here and applied at the end; from_chars only sees what follows it.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    }
    // A sign or point without digits, as in "-.", uses nothing and gives 0.
    if (digits == 0) return 0.0;
    std::size_t end = i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        // An exponent without digits is not read: "12e" uses two characters and is 12.
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            end = j;
        }
    }
    used = end;
    double value = 0.0;
    const auto result = std::from_chars(s.data() + mantissaStart, s.data() + end, value);
    // from_chars leaves the value unchanged when the result is out of range, so it is set here:
    // "1e999" gives infinity and "1e-999" gives 0.
    if (result.ec == std::errc::result_out_of_range) {
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

std::string WithoutSkipped(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSkipped(c)) compact.push_back(c);
    }
    return compact;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t used = 0;
    if (text.find_first_of(" \t\n") == std::string_view::npos) return ParseLeadingNumber(text, used);
    return ParseLeadingNumber(WithoutSkipped(text), used);
}

std::optional<double> WholeNumberText(std::string_view text) {
    const std::string compact = WithoutSkipped(text);
    std::size_t used = 0;
    const double value = ParseLeadingNumber(compact, used);
    if (used == 0 || used != compact.size()) return std::nullopt;
    return value;
}

bool StartsWithNumber(std::string_view text) {
    std::size_t used = 0;
    ParseLeadingNumber(WithoutSkipped(text), used);
    return used > 0;
}

}  // namespace brenmoor
