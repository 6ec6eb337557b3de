#pragma once

#include <string>
#include <string_view>

namespace brenmoor {

// The user manual's Markdown made into the RTF that our preview reads.
// The subset the manual uses: headings ("#" to "###"), paragraphs (lines
// joined until an empty line), "-" and "1." list items (indented lines
// continue them), fenced code blocks, and inside text **bold**, *italic*,
// `code` and [links](address), of which the text is kept; a picture
// ![text](file) becomes "(Picture: text)". Everything else
// is text; all of it goes through RtfEscape.
std::string MarkdownToRtf(std::string_view markdown);

}  // namespace brenmoor
