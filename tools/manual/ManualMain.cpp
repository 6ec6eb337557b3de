// brenmoor-manual: makes the RTF manual shipped beside the program from
// docs/manual.md. Usage: brenmoor-manual manual.md manual.rtf
#include <iostream>
#include <string_view>

#include "MarkdownRtf.h"
#include "core/ProgramVersion.h"
#include "core/text/TextFile.h"

namespace {

constexpr const char* kUsage =
    "usage: brenmoor-manual MANUAL.md MANUAL.rtf\n"
    "       brenmoor-manual --help | --version\n"
    "Makes the RTF manual shown by the program's HELP button from its Markdown text.\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc == 2 && first == "--version") {
        std::cout << brenmoor::VersionLine("brenmoor-manual") << "\n";
        return 0;
    }
    if (argc != 3 || first.starts_with('-')) {
        std::cerr << kUsage;
        return 2;
    }
    const auto markdown = brenmoor::ReadFileBytes(argv[1]);
    if (!markdown) {
        std::cerr << "brenmoor-manual: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string rtf = brenmoor::MarkdownToRtf(*markdown);
    if (!brenmoor::WriteFileSafely(argv[2], rtf)) {
        std::cerr << "brenmoor-manual: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
