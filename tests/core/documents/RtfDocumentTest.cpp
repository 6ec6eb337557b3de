#include "core/documents/RtfDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/documents/RtfEscape.h"
#include "support/RtfTestSupport.h"

namespace brenmoor {
namespace {

using testing::ParagraphTexts;

std::string Wrap(const std::string& body) { return "{\\rtf1\\ansi " + body + "}"; }

RtfDocument Read(const std::string& rtf) {
    std::string error;
    auto document = ReadRtf(rtf, &error);
    EXPECT_TRUE(document.has_value()) << error << " in " << rtf;
    return document.value_or(RtfDocument{});
}

TEST(RtfReader, RejectsTextsThatAreNotWellFormed) {
    const std::vector<std::string> broken = {
        "",
        "hello",
        " {\\rtf1 x}",           // must start with the group
        "{\\rt x}",
        "{\\rtf1 x",             // never closed
        "{\\rtf1 {\\b x}",
        "{\\rtf1 x}}",           // one brace too many
        "{\\rtf1 x} y",          // text after the end
        "{\\rtf1 x}{\\rtf1 y}",
        "{\\rtf1 x\\",           // cut inside a control word
        "{\\rtf1 x\\'4",
        "{\\rtf1 \\bin99999 }",  // the binary data swallows the brace
    };
    for (const std::string& rtf : broken) {
        std::string error;
        EXPECT_FALSE(ReadRtf(rtf, &error).has_value()) << rtf;
        EXPECT_FALSE(error.empty()) << rtf;
    }
}

TEST(RtfReader, AcceptsWhitespaceAfterTheLastBraceAndLineEndsInside) {
    const RtfDocument document = Read("{\\rtf1\r\nOne\r\n\\par\r\nTwo\\par\r\n}\r\n \t\r\n");
    EXPECT_EQ(ParagraphTexts(document), (std::vector<std::string>{"One", "Two"}));
}

TEST(RtfReader, ParagraphsKeepBlankLinesTabStopsAndAlignment) {
    // The shape of a worksheet line: a label, then an amount at a right stop.
    const RtfDocument document = Read(Wrap(
        "\\pard\\tqr\\tx7450\\tx360\\plain\\fs20\\f0 1.\\tab Gross income\\tab $1,234.50\\par\\par"
        "\\qc Centred\\par"
        "\\pard Left again\\qr\\par"
        "\\qj last line without par"));
    ASSERT_EQ(document.paragraphs.size(), 5u);
    const RtfParagraph& line = document.paragraphs[0];
    EXPECT_EQ(line.Text(), "1.\tGross income\t$1,234.50");
    ASSERT_EQ(line.tabStops.size(), 2u);  // in order of position
    EXPECT_EQ(line.tabStops[0].twips, 360);
    EXPECT_FALSE(line.tabStops[0].right);
    EXPECT_EQ(line.tabStops[1].twips, 7450);
    EXPECT_TRUE(line.tabStops[1].right);
    EXPECT_TRUE(testing::AmountAtRightTab(line, "$1,234.50", 7450));
    EXPECT_FALSE(testing::AmountAtRightTab(line, "Gross income"));

    EXPECT_EQ(document.paragraphs[1].Text(), "");
    EXPECT_EQ(document.paragraphs[1].tabStops.size(), 2u);  // carried until \pard
    EXPECT_EQ(document.paragraphs[2].alignment, RtfAlignment::center);
    // The alignment in force at \par is the paragraph's.
    EXPECT_EQ(document.paragraphs[3].alignment, RtfAlignment::right);
    EXPECT_TRUE(document.paragraphs[3].tabStops.empty());
    EXPECT_EQ(document.paragraphs[4].Text(), "last line without par");
    EXPECT_EQ(document.paragraphs[4].alignment, RtfAlignment::justify);
}

TEST(RtfReader, AnEmptyParagraphIsAsTallAsTheSizeInForceAtItsEnd) {
    // The worksheets' small gaps between blocks: "\fs10\par" is 5 points high.
    const RtfDocument document = Read(Wrap("\\pard\\plain\\fs20 Line\\par\\fs10\\par\\fs6  \\par\\fs20\\par last"));
    ASSERT_EQ(document.paragraphs.size(), 5u);
    EXPECT_EQ(document.paragraphs[0].fontSizeHalfPoints, 20);
    EXPECT_TRUE(document.paragraphs[1].runs.empty());
    EXPECT_EQ(document.paragraphs[1].fontSizeHalfPoints, 10);
    EXPECT_EQ(document.paragraphs[2].fontSizeHalfPoints, 6);
    EXPECT_EQ(document.paragraphs[3].fontSizeHalfPoints, 20);
    EXPECT_EQ(document.paragraphs[4].fontSizeHalfPoints, 20);
}

// A heading that wraps under its own text: \li is where its lines after the
// first continue, \fi (negative) where the first starts against it; \pard
// ends both, and a line break stays inside the paragraph.
TEST(RtfReader, HangingIndentsLastUntilTheParagraphIsReset) {
    const RtfDocument document = Read(Wrap("\\pard\\tx360\\li360\\fi-360 I.\\tab Heading\\line (note)\\par "
                                           "second\\par\\pard plain\\par\\pard\\li99999\\fi-99999 wide\\par"));
    ASSERT_EQ(document.paragraphs.size(), 4u);
    EXPECT_EQ(document.paragraphs[0].Text(), "I.\tHeading\n(note)");
    EXPECT_EQ(document.paragraphs[0].leftIndentTwips, 360);
    EXPECT_EQ(document.paragraphs[0].firstLineIndentTwips, -360);
    EXPECT_EQ(document.paragraphs[1].leftIndentTwips, 360);
    EXPECT_EQ(document.paragraphs[2].leftIndentTwips, 0);
    EXPECT_EQ(document.paragraphs[2].firstLineIndentTwips, 0);
    // Nothing wider than a page is taken.
    EXPECT_EQ(document.paragraphs[3].leftIndentTwips, 31680);
    EXPECT_EQ(document.paragraphs[3].firstLineIndentTwips, -31680);
}

TEST(RtfReader, CharacterFormattingIsScopedByGroups) {
    const RtfDocument document =
        Read(Wrap("\\fs20 a{\\b b{\\i c}d}e\\b f\\b0 g\\ul h\\ulnone i\\ul j\\ul0 k\\i\\b\\fs28 l\\plain m\\par"));
    ASSERT_EQ(document.paragraphs.size(), 1u);
    struct Expected {
        std::string text;
        bool bold, italic, underline;
        int size;
    };
    const std::vector<Expected> expected = {
        {"a", false, false, false, 20}, {"b", true, false, false, 20},  {"c", true, true, false, 20},
        {"d", true, false, false, 20},  {"e", false, false, false, 20}, {"f", true, false, false, 20},
        {"g", false, false, false, 20}, {"h", false, false, true, 20},  {"i", false, false, false, 20},
        {"j", false, false, true, 20},  {"k", false, false, false, 20}, {"l", true, true, false, 28},
        {"m", false, false, false, 24},
    };
    const auto& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t k = 0; k < runs.size(); ++k) {
        SCOPED_TRACE(expected[k].text);
        EXPECT_EQ(runs[k].text, expected[k].text);
        EXPECT_EQ(runs[k].bold, expected[k].bold);
        EXPECT_EQ(runs[k].italic, expected[k].italic);
        EXPECT_EQ(runs[k].underline, expected[k].underline);
        EXPECT_EQ(runs[k].fontSizeHalfPoints, expected[k].size);
    }
}

TEST(RtfReader, DecodesEscapesAndCharacters) {
    struct Case {
        std::string body;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a\\\\b\\{c\\}", "a\\b{c}"},
        {"Zo\\'ebs \\'80 \\'93q\\'94", "Zo\xc3\xab" "s \xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d"},
        {"Zo\xeb", "Zo\xc3\xab"},                             // a raw Windows-1252 byte
        {"\\u8364?5", "\xe2\x82\xac" "5"},                    // fallback skipped
        {"\\u8364\\'80x", "\xe2\x82\xac" "x"},                // fallback written as \'hh
        {"\\uc2\\u8364??x\\uc0\\u233 y", "\xe2\x82\xac" "x\xc3\xa9y"},
        {"\\u-3913?", "\xef\x82\xb7"},                        // negative: a 16-bit unit
        {"\\u-10179?\\u-8704?", "\xf0\x9f\x98\x80"},          // a surrogate pair
        {"{\\u8364}?", "\xe2\x82\xac?"},                      // the group ends the fallback
        {"a\\tab b\\line c", "a\tb\nc"},
        {"a\\~b\\-c\\_d", "a\xc2\xa0" "bc-d"},
        {"x\\unknownword42 y\\zz z", "xyz"},
        {"a\\bin3 }{x", "a"},                                // binary data is not RTF
    };
    for (const Case& c : cases) {
        const RtfDocument document = Read(Wrap(c.body));
        ASSERT_EQ(document.paragraphs.size(), 1u) << c.body;
        EXPECT_EQ(document.paragraphs[0].Text(), c.text) << c.body;
    }
}

TEST(RtfReader, SkipsTablesAndDestinations) {
    const RtfDocument document = Read(
        "{\\rtf1\\ansi \\deflang1033\\deff0\r\n{\\fonttbl\r\n{\\f0\\froman \\fcharset0 \\fprq2 Times New Roman;}\r\n}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}"
        "{\\*\\generator Some Writer {nested \\'e9 group}}{\\info{\\title T}}{\\footer F\\par}"
        "\\margl1440\\margr1440\\sectd \\fs20 Body\\par}");
    EXPECT_EQ(ParagraphTexts(document), std::vector<std::string>{"Body"});
}

TEST(RtfReader, PageBreaksStartNewPages) {
    const RtfDocument document = Read(Wrap("One\\par\\page Two\\par Three\\page Four\\par"));
    EXPECT_EQ(ParagraphTexts(document), (std::vector<std::string>{"One", "Two", "Three", "Four"}));
    EXPECT_EQ(document.pageCount(), 3);
    EXPECT_TRUE(document.paragraphs[1].pageBreakBefore);
    EXPECT_FALSE(document.paragraphs[2].pageBreakBefore);
    EXPECT_TRUE(document.paragraphs[3].pageBreakBefore);
    EXPECT_EQ(document.PlainText(), "One\nTwo\nThree\nFour\n");
}

TEST(RtfReader, ReadsBackWhatRtfEscapeWrites) {
    const std::vector<std::string> texts = {
        "O'Brien {Jr.} \\ Smith",
        "Zo\xc3\xab M\xc3\xbcller \xe2\x82\xac" "5",
        "\xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x94 dash",
        "\xce\xa9mega \xe4\xb8\xad",  // not in Windows-1252
        "\\par \\b not a control word",
        "}{",
    };
    for (const std::string& text : texts) {
        const RtfDocument document = Read(Wrap("\\b " + RtfEscape(text) + "\\par"));
        ASSERT_EQ(document.paragraphs.size(), 1u) << text;
        EXPECT_EQ(document.paragraphs[0].Text(), text);
        ASSERT_EQ(document.paragraphs[0].runs.size(), 1u) << text;
        EXPECT_TRUE(document.paragraphs[0].runs[0].bold);
    }
    EXPECT_EQ(Read(Wrap(RtfEscape("one\r\ntwo"))).paragraphs.at(0).Text(), "one\ntwo");
}

TEST(RtfReader, BoundsNestingAndStaysFastOnHostileInput) {
    // Deep but reasonable nesting reads; absurd nesting is refused, not a crash.
    EXPECT_TRUE(ReadRtf("{\\rtf1" + std::string(200, '{') + "x" + std::string(200, '}') + "}").has_value());
    std::string error;
    const std::string deep = "{\\rtf1" + std::string(100000, '{') + std::string(100001, '}');
    EXPECT_FALSE(ReadRtf(deep, &error).has_value());
    EXPECT_EQ(error, "groups nested too deeply");

    // Many tab stops copied into many groups, many runs, long control words
    // and parameters: all must stay linear.
    std::string hostile = "{\\rtf1\\fs30 ";
    for (int k = 0; k < 5000; ++k) hostile += "\\tx" + std::to_string(k);
    for (int k = 0; k < 100000; ++k) hostile += "{\\b x}y";
    hostile += "\\" + std::string(100000, 'a') + "99999999999999999999 \\fs-99999999999999 z}";
    const auto start = std::chrono::steady_clock::now();
    const auto document = ReadRtf(hostile);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->paragraphs.at(0).runs.size(), 200001u);
    EXPECT_EQ(document->paragraphs.at(0).runs.back().fontSizeHalfPoints, 24);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 5);
}

}  // namespace
}  // namespace brenmoor
