/*
 * Measures, slices and pads UTF-8 text by characters rather than bytes, and orders it ignoring
 * ASCII case. A character is counted at its lead byte, so every count and offset here rests on
 * StartsCharacter.
 */
#include "core/text/FixedWidthText.h"

#include <algorithm>

namespace brenmoor {
namespace {

// Continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The byte offset of character `index`, or the text's size when it has fewer.
std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i])) continue;
        if (chars == index) return i;
        ++chars;
    }
    return text.size();
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::size_t CharCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

std::string CharSlice(std::string_view text, std::size_t first, std::size_t count) {
    const std::size_t begin = ByteOffset(text, first);
    if (count == std::string_view::npos) return std::string(text.substr(begin));
    // The end is counted within the rest of the text: CharSlice("año", 1, 1) starts at byte 1 and
    // ends two bytes later, giving "ñ".
    const std::size_t end = ByteOffset(text.substr(begin), count);
    return std::string(text.substr(begin, end));
}

std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text);
    const std::size_t chars = CharCount(text);
    // Width counts characters: "ñ" padded to 3 gets two blanks and is four bytes long.
    if (chars < width) out.append(width - chars, ' ');
    return out;
}

std::string AlignRight(std::string_view text, std::size_t width) {
    const std::size_t chars = CharCount(text);
    std::string out;
    if (chars < width) out.assign(width - chars, ' ');
    out += text;
    return out;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Bytes are compared unsigned, so non-ASCII letters sort after all ASCII ones, and "Abc"
        // and "abc" are equivalent.
        return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
    });
}

}  // namespace brenmoor
