// Any bytes: the reader must either read them or refuse them, never crash,
// hang or read out of bounds. What it reads must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/documents/RtfDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = brenmoor::ReadRtf(rtf, &error);
    if (!document) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::size_t textBytes = 0;
    for (const brenmoor::RtfParagraph& paragraph : document->paragraphs) {
        for (const brenmoor::RtfRun& run : paragraph.runs) {
            if (run.fontSizeHalfPoints <= 0) std::abort();
            textBytes += run.text.size();
        }
        for (std::size_t k = 1; k < paragraph.tabStops.size(); ++k) {
            if (paragraph.tabStops[k - 1].twips >= paragraph.tabStops[k].twips) std::abort();
        }
    }
    // Every input byte gives at most one character, of at most four bytes.
    if (textBytes > 4 * size) std::abort();
    if (document->pageCount() < 1 || document->PlainText().size() < textBytes) std::abort();
    return 0;
}
