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
constexpr int kEm = 1000;
constexpr int kTwipsPerHalfPoint = 10;

// Width in 1/1000 em of the character starting at `index`; `length` gets its
// number of bytes.
int CharacterWidth(std::string_view utf8, std::size_t index, std::size_t* length) {
    const auto byte = static_cast<unsigned char>(utf8[index]);
    if (byte < 0x80) {
        *length = 1;
        return byte >= 32 && byte <= 126 ? kTimesWidths[byte - 32] : 0;
    }
    std::size_t n = 1;
    while (index + n < utf8.size() && (static_cast<unsigned char>(utf8[index + n]) & 0xC0) == 0x80) ++n;
    *length = n;
    return kEm;
}

}  // namespace

int PrintedTextWidthTwips(std::string_view utf8, int halfPoints) {
    long long units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        units += CharacterWidth(utf8, i, &length);
        i += length;
    }
    // Rounded up: a fraction of a twip more is still too wide.
    return static_cast<int>((units * halfPoints * kTwipsPerHalfPoint + kEm - 1) / kEm);
}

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

}  // namespace brenmoor
