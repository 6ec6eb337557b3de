#include "JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace brenmoor {

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    std::array<char, 64> buffer{};
    // 64 characters hold any double's shortest form, so the error code is not checked.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace brenmoor
