#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

// Width and height in pixels from a PNG file's header; nothing when the
// bytes are not a PNG file.
struct PngSize {
    int width = 0;
    int height = 0;
};
std::optional<PngSize> ReadPngSize(std::string_view png);

// A PNG picture as an RTF picture group ({\pict\pngblip ...} with its bytes
// in hexadecimal), shown `widthTwips` × `heightTwips`. Nothing when the bytes
// are not a PNG file.
std::optional<std::string> RtfPngPicture(std::string_view png, int widthTwips, int heightTwips);

// A document with a page added at its end: a bold centred heading, the
// picture group centred, then a line of text under it. The heading and the
// line are plain text (escaped here). The document must end with its closing
// brace; it is returned unchanged when it does not.
std::string WithPicturePage(std::string document, const std::string& heading, const std::string& pictureGroup,
                            const std::string& caption);

}  // namespace brenmoor
