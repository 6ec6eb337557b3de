/*
 * Formats numbers after a picture such as "###0.00" and turns amounts into whole cents.
 * ParsePicture splits a picture into prefix, digit pattern and suffix, and RoundedDigits turns a
 * value into rounded decimal digit strings. FormatPicture pads, trims, groups and joins those
 * strings, and WholeCents uses the same rounding with two places.
 */
#include "core/text/NumberPicture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/text/LeadingNumber.h"

namespace brenmoor {
namespace {

bool IsNumberChar(char c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

struct Picture {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    bool thousands = false;
    int decimals = 0;
    int minDecimals = 0;
    bool percent = false;
};

Picture ParsePicture(std::string_view text) {
    Picture p;
    std::size_t i = 0;
    while (i < text.size() && !IsNumberChar(text[i])) p.prefix.push_back(text[i++]);
    bool afterPoint = false;
    while (i < text.size() && IsNumberChar(text[i])) {
        const char c = text[i++];
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint) p.thousands = true;
        } else if (afterPoint) {
            ++p.decimals;
            // The last '0' after the point sets the required decimals: "0.0#" has two places, one
            // of them required.
            if (c == '0') p.minDecimals = p.decimals;
        } else if (c == '0') {
            ++p.minIntegerDigits;
        }
    }
    p.suffix = std::string(text.substr(i));
    p.percent = p.prefix.find('%') != std::string::npos || p.suffix.find('%') != std::string::npos;
    return p;
}

// Decimal digits of |value| rounded half away from zero to `decimals` places,
// after taking the value to 15 significant digits. Returns the integer and
// fraction digits separately.
void RoundedDigits(double value, int decimals, std::string& integerPart, std::string& fraction) {
    char buffer[64];
    // Fifteen significant digits drop binary noise first: 2.675, held as 2.67499999..., prints as
    // 2.67500000000000 and rounds to 2.68.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // buffer: d.dddddddddddddde[+-]XX
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    const int exponent = std::atoi(p + 1);
    // digits[k] has weight 10^(exponent - k). Position of the decimal point:
    // the number of digits before it.
    int pointAt = exponent + 1;
    // Values below 0.1 get leading zeros: 0.005 has exponent -3, so two zeros go in front, and
    // with two places the third digit, 5, rounds it to 0.01.
    if (pointAt < 0) {
        digits.insert(0, static_cast<std::size_t>(-pointAt), '0');
        pointAt = 0;
    }
    const int keep = pointAt + decimals;
    if (static_cast<int>(digits.size()) < keep) digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
    bool roundUp = static_cast<int>(digits.size()) > keep && digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int k = keep - 1;
        for (; k >= 0; --k) {
            if (digits[static_cast<std::size_t>(k)] == '9') {
                digits[static_cast<std::size_t>(k)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(k)];
                break;
            }
        }
        // A carry past the first digit adds a new one: 9.996 to two places becomes 10.00.
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            ++pointAt;
        }
    }
    integerPart = digits.substr(0, static_cast<std::size_t>(pointAt));
    fraction = digits.substr(static_cast<std::size_t>(pointAt));
    const auto firstNonZero = integerPart.find_first_not_of('0');
    // A zero integer part ends up empty; FormatPicture adds the required zeros back.
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::string FormatPicture(double value, std::string_view pictureText) {
    const Picture picture = ParsePicture(pictureText);
    if (picture.percent) value *= 100.0;
    if (!std::isfinite(value)) {
        return std::string(value < 0 ? "-" : "") + picture.prefix + (std::isnan(value) ? "NaN" : "Infinity") +
               picture.suffix;
    }

    std::string integerPart;
    std::string fraction;
    RoundedDigits(value, picture.decimals, integerPart, fraction);
    // This is taken before padding, so a value that rounds to zero, such as -0.001 under "0.00",
    // shows no minus sign.
    const bool isZero = integerPart.empty() && fraction.find_first_not_of('0') == std::string::npos;

    if (static_cast<int>(integerPart.size()) < picture.minIntegerDigits) {
        integerPart.insert(0, static_cast<std::size_t>(picture.minIntegerDigits) - integerPart.size(), '0');
    }
    while (static_cast<int>(fraction.size()) > picture.minDecimals && fraction.back() == '0') fraction.pop_back();
    if (picture.thousands) integerPart = GroupThousands(integerPart);

    std::string out;
    if (value < 0 && !isZero) out.push_back('-');
    out += picture.prefix;
    out += integerPart;
    // When only optional decimals were asked for and none are left, the point is dropped: 3 under
    // "0.##" gives "3".
    if (picture.decimals > 0 && !(fraction.empty() && picture.minDecimals == 0)) {
        out.push_back('.');
        out += fraction;
    }
    out += picture.suffix;
    return out;
}

std::optional<long long> WholeCents(double value) {
    // The bound keeps the result to at most 15 digits, far inside long long.
    if (!std::isfinite(value) || std::fabs(value) > 1e12) return std::nullopt;
    std::string integerPart;
    std::string fraction;
    RoundedDigits(value, 2, integerPart, fraction);
    long long cents = 0;
    // The integer and fraction digits make the cents: 12.345 rounds to 12.35, giving 1235.
    for (const char digit : integerPart + fraction) cents = cents * 10 + (digit - '0');
    return value < 0 ? -cents : cents;
}

std::string CommitAmountText(std::string_view text) {
    if (text.empty()) return std::string();
    // Only the leading number is read, so "1,234.5" commits as "1.00"; an empty text stays empty.
    return FormatPicture(LeadingNumber(text), "###0.00");
}

std::string FormatPlainNumber(double value) {
    if (!std::isfinite(value)) return FormatPicture(value, "0");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.find('e') == std::string::npos) return text == "-0" ? "0" : text;
    // Very large or small values: write them out in full rather than with
    // an exponent, trimming trailing zeros of the fraction.
    std::snprintf(buffer, sizeof buffer, "%.15f", value);
    text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace brenmoor
