#include "core/documents/RtfPicture.h"

#include "core/documents/RtfEscape.h"

namespace brenmoor {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Hexadecimal digits per line of the picture's data: the file stays readable
// line by line.
constexpr std::size_t kHexBytesPerLine = 64;

unsigned BigEndian32(std::string_view bytes, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<PngSize> ReadPngSize(std::string_view png) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (png.size() < 24 || png.substr(0, 8) != kPngSignature || png.substr(12, 4) != "IHDR") return std::nullopt;
    const unsigned width = BigEndian32(png, 16);
    const unsigned height = BigEndian32(png, 20);
    if (width == 0 || height == 0 || width > 100000 || height > 100000) return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<std::string> RtfPngPicture(std::string_view png, int widthTwips, int heightTwips) {
    const std::optional<PngSize> size = ReadPngSize(png);
    if (!size) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string group = "{\\pict\\pngblip\\picw" + std::to_string(size->width) + "\\pich" + std::to_string(size->height) +
                        "\\picwgoal" + std::to_string(widthTwips) + "\\pichgoal" + std::to_string(heightTwips) + "\r\n";
    group.reserve(group.size() + png.size() * 2 + png.size() / kHexBytesPerLine * 2 + 4);
    for (std::size_t i = 0; i < png.size(); ++i) {
        const auto byte = static_cast<unsigned char>(png[i]);
        group += kHex[byte >> 4];
        group += kHex[byte & 0x0F];
        if ((i + 1) % kHexBytesPerLine == 0) group += "\r\n";
    }
    group += "}";
    return group;
}

std::string WithPicturePage(std::string document, const std::string& heading, const std::string& pictureGroup,
                            const std::string& caption) {
    const std::size_t end = document.find_last_of('}');
    if (end == std::string::npos) return document;
    const std::string page = "\\page\\pard\\plain\\qc\\f0\\fs24\\b " + RtfEscape(heading) + "\\b0\\par\\par\r\n" +
                             "\\pard\\plain\\qc\\f0\\fs20 " + pictureGroup + "\\par\\par\r\n" +
                             "\\pard\\plain\\ql\\f0\\fs20 " + RtfEscape(caption) + "\\par\r\n";
    document.insert(end, page);
    return document;
}

}  // namespace brenmoor
