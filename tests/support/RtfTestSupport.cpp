#include "support/RtfTestSupport.h"

namespace brenmoor::testing {

RtfDocument ReadGeneratedRtf(std::string_view rtf) {
    std::string error;
    auto document = ReadRtf(rtf, &error);
    if (!document) {
        ADD_FAILURE() << "not well-formed RTF: " << error;
        return {};
    }
    return *document;
}

std::vector<std::string> ParagraphTexts(const RtfDocument& document) {
    std::vector<std::string> texts;
    texts.reserve(document.paragraphs.size());
    for (const RtfParagraph& paragraph : document.paragraphs) texts.push_back(paragraph.Text());
    return texts;
}

const RtfParagraph* FindParagraph(const RtfDocument& document, std::string_view needle) {
    for (const RtfParagraph& paragraph : document.paragraphs) {
        if (paragraph.Text().find(needle) != std::string::npos) return &paragraph;
    }
    return nullptr;
}

std::vector<std::string> TabFields(const RtfParagraph& paragraph) {
    std::vector<std::string> fields(1);
    for (char c : paragraph.Text()) {
        if (c == '\t') fields.emplace_back();
        else fields.back().push_back(c);
    }
    return fields;
}

::testing::AssertionResult AmountAtRightTab(const RtfParagraph& paragraph, std::string_view amount, int twips) {
    const std::vector<std::string> fields = TabFields(paragraph);
    for (std::size_t k = 1; k < fields.size(); ++k) {
        if (fields[k] != amount) continue;
        if (k > paragraph.tabStops.size()) {
            return ::testing::AssertionFailure() << "\"" << amount << "\" follows tab " << k << " but the line has only "
                                                 << paragraph.tabStops.size() << " tab stops: \"" << paragraph.Text() << "\"";
        }
        const RtfTabStop& stop = paragraph.tabStops[k - 1];
        if (!stop.right) {
            return ::testing::AssertionFailure() << "\"" << amount << "\" sits at the left tab stop " << stop.twips;
        }
        if (twips >= 0 && stop.twips != twips) {
            return ::testing::AssertionFailure() << "\"" << amount << "\" sits at the right tab stop " << stop.twips
                                                 << ", not " << twips;
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no tab field \"" << amount << "\" in \"" << paragraph.Text() << "\"";
}

::testing::AssertionResult AmountAtRightTab(const RtfDocument& document, std::string_view label,
                                            std::string_view amount, int twips) {
    const RtfParagraph* paragraph = FindParagraph(document, label);
    if (!paragraph) return ::testing::AssertionFailure() << "no paragraph contains \"" << label << "\"";
    return AmountAtRightTab(*paragraph, amount, twips);
}

}  // namespace brenmoor::testing
