#include "core/documents/PrintedTextWidth.h"

#include <array>
#include <cstddef>

namespace brenmoor {
namespace {

// Advance widths of the printable ASCII characters (32 to 126) in 1/1000 em,
// the published metrics of the Times roman face that Times New Roman and
// Liberation Serif share.
constexpr std::array<int, 95> kTimesWidths = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278,  // space to /
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500,                                  // 0 to 9
    278, 278, 564, 564, 564, 444, 921,                                                 // : to @
    722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889,                   // A to M
    722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611,                   // N to Z
    333, 278, 333, 469, 500, 333,                                                      // [ to `
    444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778,                   // a to m
    500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444,                   // n to z
    480, 200, 480, 541,                                                                // { to ~
};
// The same for the bold face (Times Bold, Liberation Serif Bold).
constexpr std::array<int, 95> kTimesBoldWidths = {
    250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278,  // space to /
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500,                                   // 0 to 9
    333, 333, 570, 570, 570, 500, 930,                                                  // : to @
    722, 667, 722, 722, 667, 611, 778, 778, 389, 500, 778, 667, 944,                    // A to M
    722, 778, 611, 778, 722, 556, 667, 722, 722, 1000, 722, 722, 667,                   // N to Z
    333, 278, 333, 581, 500, 333,                                                       // [ to `
    500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556, 278, 833,                    // a to m
    556, 500, 556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444,                    // n to z
    394, 220, 394, 520,                                                                 // { to ~
};
constexpr int kEm = 1000;
constexpr int kTwipsPerHalfPoint = 10;

// Width in 1/1000 em of the character starting at `index`; `length` gets its
// number of bytes.
int CharacterWidth(std::string_view utf8, std::size_t index, std::size_t* length, bool bold = false) {
    const auto byte = static_cast<unsigned char>(utf8[index]);
    if (byte < 0x80) {
        *length = 1;
        if (byte < 32 || byte > 126) return 0;
        return bold ? kTimesBoldWidths[byte - 32] : kTimesWidths[byte - 32];
    }
    std::size_t n = 1;
    while (index + n < utf8.size() && (static_cast<unsigned char>(utf8[index + n]) & 0xC0) == 0x80) ++n;
    *length = n;
    return kEm;
}

int TextWidthTwips(std::string_view utf8, int halfPoints, bool bold) {
    long long units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        units += CharacterWidth(utf8, i, &length, bold);
        i += length;
    }
    // Rounded up: a fraction of a twip more is still too wide.
    return static_cast<int>((units * halfPoints * kTwipsPerHalfPoint + kEm - 1) / kEm);
}

}  // namespace

int PrintedTextWidthTwips(std::string_view utf8, int halfPoints) { return TextWidthTwips(utf8, halfPoints, false); }

int BoldTextWidthTwips(std::string_view utf8, int halfPoints) { return TextWidthTwips(utf8, halfPoints, true); }

std::string FittingStart(std::string_view utf8, int halfPoints, int twips) {
    long long units = 0;
    const long long limit = static_cast<long long>(twips) * kEm;
    std::size_t end = 0;
    while (end < utf8.size()) {
        std::size_t length = 1;
        const int width = CharacterWidth(utf8, end, &length);
        if ((units + width) * halfPoints * kTwipsPerHalfPoint > limit) break;
        units += width;
        end += length;
    }
    if (end == utf8.size()) return std::string(utf8);
    while (end > 0 && utf8[end - 1] == ' ') --end;
    return std::string(utf8.substr(0, end));
}

std::vector<std::string> ColumnLines(std::string_view utf8, int halfPoints, int twips) {
    std::vector<std::string> lines;
    std::string_view rest = utf8;
    const auto trimStart = [&rest] {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    };
    trimStart();
    while (!rest.empty()) {
        const std::string fitting = FittingStart(rest, halfPoints, twips);
        std::size_t take = fitting.size();
        if (take >= rest.size()) {
            lines.push_back(fitting);
            break;
        }
        // Back to the last blank inside the fitting start, when there is one:
        // the word after it goes to the next line whole.
        if (rest[take] != ' ') {
            const std::size_t blank = fitting.rfind(' ');
            if (blank != std::string::npos && blank > 0) take = blank;
        }
        // Never less than one character, or a very narrow column never ends.
        if (take == 0) {
            take = 1;
            while (take < rest.size() && (static_cast<unsigned char>(rest[take]) & 0xC0) == 0x80) ++take;
        }
        std::string line(rest.substr(0, take));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
        rest.remove_prefix(take);
        trimStart();
    }
    return lines;
}

std::string TextOrWriteIn(std::string_view text, std::size_t underscores) {
    if (text.find_first_not_of(' ') != std::string_view::npos) return std::string(text);
    return std::string(underscores, '_');
}

std::string HangingIndent(int twips) {
    return "\\li" + std::to_string(twips) + "\\fi-" + std::to_string(twips);
}

}  // namespace brenmoor
