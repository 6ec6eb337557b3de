#include <gtest/gtest.h>

#include <string>

#include "MarkdownRtf.h"
#include "core/documents/RtfDocument.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

RtfDocument Read(const std::string& rtf) {
    std::string error;
    const auto document = ReadRtf(rtf, &error);
    EXPECT_TRUE(document) << error;
    return document.value_or(RtfDocument{});
}

TEST(ManualConverter, MakesHeadingsParagraphsListsAndMarks) {
    const RtfDocument document = Read(MarkdownToRtf(
        "# Title\n\nFirst line\njoined to it with **bold**, *italic*, `code {x}` and [a link](https://x.y).\n\n"
        "- one item\n  continued\n- two\n\n1. numbered\n\n## Part\n\n```\nbrenmoor-calc --json \\ case\n```\n"
        "Ends with Zo\xc3\xab \\*literal\\*.\n\n![The window](shots/window.png)\n"));
    std::vector<std::string> texts;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        if (!paragraph.Text().empty()) texts.push_back(paragraph.Text());
    }
    const std::vector<std::string> expected = {
        "Title",
        "First line joined to it with bold, italic, code {x} and a link.",
        "\xe2\x80\xa2\tone item continued",
        "\xe2\x80\xa2\ttwo",
        "1.\tnumbered",
        "Part",
        "brenmoor-calc --json \\ case",
        "Ends with Zo\xc3\xab *literal*.",
        "(Picture: The window)",
    };
    EXPECT_EQ(texts, expected);
    // The heading and the marked words carry their marks.
    ASSERT_GE(document.paragraphs.size(), 3u);
    EXPECT_TRUE(document.paragraphs[0].runs.at(0).bold);
    EXPECT_EQ(document.paragraphs[0].alignment, RtfAlignment::center);
    bool bold = false;
    bool italic = false;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        for (const RtfRun& run : paragraph.runs) {
            bold = bold || (run.bold && run.text == "bold");
            italic = italic || (run.italic && run.text == "italic");
        }
    }
    EXPECT_TRUE(bold);
    EXPECT_TRUE(italic);
}

// The manual shipped beside the program reads back whole, every chapter on
// a page of its own, without Markdown marks left in the text.
TEST(ShippedManual, ReadsBackWithOurReader) {
    const auto rtf = ReadFileBytes(BRENMOOR_MANUAL_RTF);
    ASSERT_TRUE(rtf) << BRENMOOR_MANUAL_RTF;
    const RtfDocument document = Read(*rtf);
    const std::string text = document.PlainText();
    for (const char* chapter : {"Starting the program", "Entering a case", "Split custody", "Client files",
                                "Documents", "Printing", "The Affidavit of Financial Status",
                                "The finance calculator", "Updates", "The command-line calculator"}) {
        EXPECT_NE(text.find(chapter), std::string::npos) << chapter;
    }
    EXPECT_GT(document.pageCount(), 8);
    for (const RtfParagraph& paragraph : document.paragraphs) {
        const std::string line = paragraph.Text();
        EXPECT_FALSE(line.starts_with("#") || line.find("**") != std::string::npos ||
                     line.find("](") != std::string::npos)
            << line;
    }
}

}  // namespace
}  // namespace brenmoor
