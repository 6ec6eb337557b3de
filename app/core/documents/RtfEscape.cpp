#include "core/documents/RtfEscape.h"

#include <cstdio>

#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// Decodes one UTF-8 character at `i`; invalid bytes count as one character
// of their own.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += length;
    return cp;
}

}  // namespace

std::string RtfEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(cp));
        } else if (cp == '\r') {
            // part of a line break; the '\n' writes it
        } else if (cp == '\n') {
            out += "\\line ";
        } else if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else {
            const std::string single = Utf8ToCp1252(utf8.substr(start, i - start));
            char buffer[24];
            if (single != "?") {
                std::snprintf(buffer, sizeof buffer, "\\'%02x", static_cast<unsigned char>(single[0]));
            } else {
                // RTF wants the code unit as a signed 16-bit number, "?" as the fallback.
                const long unit = cp > 0xFFFF ? '?' : (cp > 0x7FFF ? static_cast<long>(cp) - 0x10000 : static_cast<long>(cp));
                std::snprintf(buffer, sizeof buffer, "\\u%ld?", unit);
            }
            out += buffer;
        }
    }
    return out;
}

}  // namespace brenmoor
