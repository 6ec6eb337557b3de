/*
 * Tests the cover page. CoverPageText turns a SupportCase's parties and DocumentInformation into
 * RTF, and ReadGeneratedRtf parses it back so the tests can compare paragraph texts, alignment,
 * tab stops and font size. The tests start from FilledCase, then change the petitioning and
 * represented roles, clear optional fields, use long names, and put RTF control characters into
 * the case text. The last test runs BuildCoverPage through a Session with a fake dialog and a fake
 * viewer, and checks the temporary file it writes and the preview caption.
 */
#include "core/documents/CoverPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "session/Session.h"
#include "core/text/TextFile.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"
#include "support/RtfTestSupport.h"
#include "session/DocumentCommands.h"

namespace brenmoor {
namespace {

using testing::FindParagraph;
using testing::ParagraphTexts;
using testing::ReadGeneratedRtf;
using Lines = std::vector<std::string>;

// Every cover field is set. petitionerParent "NC" puts the noncustodial parent, John Doe, first as
// petitioner, and the other tests change only one or two fields from here.
SupportCase FilledCase() {
    SupportCase supportCase;
    supportCase.noncustodial.name = "John Doe";
    supportCase.custodial.name = "Jane Doe";
    DocumentInformation& info = supportCase.documentInformation;
    info.petitionerParent = "NC";
    info.representedParty = "Petitioner";
    // The county is given in lower case, and the heading prints it upper case as "POLK COUNTY".
    info.county = "polk";
    info.docketNumber = "CVCV12345";
    info.lawyerName = "Ann Lawyer";
    info.lawyerPin = "AT0001";
    info.firmName = "Lawyer & Partners";
    info.firmStreet = "1 Main St";
    info.firmCity = "Des Moines";
    info.firmState = "IA";
    info.firmZip = "50309";
    info.firmPhone = "515-555-0100";
    info.firmFax = "515-555-0101";
    info.copyTo1 = "CSRU";
    info.copyTo2 = "Clerk of Court";
    return supportCase;
}

// The lines from `first` on, up to and including `last`.
Lines Between(const Lines& lines, const std::string& first, const std::string& last) {
    const auto begin = std::find(lines.begin(), lines.end(), first);
    // The search for `last` starts at `begin`, so `last` must be found at or after `first`.
    const auto end = std::find(begin, lines.end(), last);
    if (begin == lines.end() || end == lines.end()) {
        // A missing line records a non-fatal failure and returns an empty list, so the caller's
        // comparison fails as well.
        ADD_FAILURE() << "no lines from \"" << first << "\" to \"" << last << "\"";
        return {};
    }
    // Adding 1 to `end` includes the `last` line itself.
    return Lines(begin, end + 1);
}

TEST(CoverPage, ReadsBackLineForLine) {
    const std::string text = CoverPageText(FilledCase());
    // This checks the exact prolog bytes, with CRLF line ends and the font table, because parsing
    // the text back would not check them.
    EXPECT_TRUE(text.starts_with("{\\rtf1\\ansi \\deflang1033\\deff0\r\n{\\fonttbl\r\n"
                                 "{\\f0\\fswiss \\fcharset0 \\fprq2 Times New Roman;}\r\n}\r\n\\margl1440"));
    // The text ends with the last paragraph mark and the closing brace, with no CRLF after it.
    // BuildCoverPage adds that CRLF when it writes the file (see below).
    EXPECT_TRUE(text.ends_with("\\par\r\n}"));

    const RtfDocument document = ReadGeneratedRtf(text);
    const Lines expected = {
        // The blank of the prolog's " \\fs20 " is the first character of the page.
        " IN THE IOWA DISTRICT COURT FOR POLK COUNTY",
        "",
        "In Re:  the Marriage of John Doe and Jane Doe",
        "",
        "",  // the noncustodial parent petitions: one more blank line
        "Upon the Petition of",
        "",
        "JOHN DOE,",
        "",
        "\tPetitioner,\t\t\tCVCV12345",
        "",
        "and Concerning,",
        "",
        "JANE DOE,",
        "",
        "\tRespondent.",
        "",
        "",
        "PETITIONER'S CHILD SUPPORT WORKSHEET",
        "",
        "",
        "\tCOMES NOW the Petitioner and does submit to the court the attached Child Support Worksheet as required "
        "by the Child Support Guidelines.",
        "",
        "",
        "",
        "\t___________________________",
        "\tAnn Lawyer AT0001",
        "\tLawyer & Partners",
        "\t1 Main St",
        "\tDes Moines, IA   50309",
        "\t515-555-0100",
        "\tFax: 515-555-0101",
        "\tATTORNEY FOR PETITIONER",
        "Copy to:",
        "CSRU",
        "Clerk of Court",
    };
    EXPECT_EQ(ParagraphTexts(document), expected);

    EXPECT_EQ(document.paragraphs.front().alignment, RtfAlignment::center);
    EXPECT_EQ(FindParagraph(document, "In Re:")->alignment, RtfAlignment::left);
    EXPECT_EQ(FindParagraph(document, "WORKSHEET")->alignment, RtfAlignment::center);
    // RTF measures in twips, 1440 to the inch, so 720 is a half-inch indent.
    EXPECT_EQ(FindParagraph(document, "COMES NOW")->tabStops.at(0).twips, 720);
    EXPECT_EQ(FindParagraph(document, "Petitioner,")->tabStops.at(0).twips, 2000);
    for (const char* signature : {"____", "AT0001", "Partners", "Main St", "50309", "0100", "Fax:", "ATTORNEY", "Copy to:"}) {
        const RtfParagraph* paragraph = FindParagraph(document, signature);
        ASSERT_NE(paragraph, nullptr) << signature;
        ASSERT_EQ(paragraph->tabStops.size(), 1u) << signature;
        // The column leaves room for a 40-character name with its PIN.
        EXPECT_EQ(paragraph->tabStops[0].twips, 4320) << signature;
        // 20 half-points is a 10-point font.
        EXPECT_EQ(paragraph->runs.at(0).fontSizeHalfPoints, 20) << signature;
    }
    EXPECT_EQ(document.pageCount(), 1);
}

// The signature block's lines stay inside the column: the longest name the
// list of lawyers takes prints whole with its PIN, a name or firm line too
// wide for the column is cut (the PIN kept), never wrapped to the margin.
TEST(CoverPage, SignatureLinesFitTheirColumn) {
    struct Case {
        std::string name;
        std::string pin;
        std::string firm;
        std::string nameLine;
        std::string firmLine;
    };
    // The name is forty W's, wide letters that fill the column sooner than ordinary text of the
    // same length.
    const std::string wide(40, 'W');
    // The first case keeps its 41-character name and PIN whole, while the forty W's shrink to 14
    // next to a 21-character PIN. No plain character limit gives both results. The firm line loses
    // " Attorneys" at a word boundary. An empty PIN leaves the trailing space after the name.
    const Case cases[] = {
        {"Alexandra Catherine Montgomery-Fitzgerald", "AT0012345", "Lawyer & Partners",
         "\tAlexandra Catherine Montgomery-Fitzgerald AT0012345", "\tLawyer & Partners"},
        {"Ann Lawyer", "", "Lawyer & Partners", "\tAnn Lawyer ", "\tLawyer & Partners"},
        {wide, "AT0012345678901234567", "Montgomery-Fitzgerald, Worthington & Associates, P.L.C., Attorneys",
         "\t" + std::string(14, 'W') + " AT0012345678901234567", "\tMontgomery-Fitzgerald, Worthington & Associates, P.L.C.,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SupportCase supportCase = FilledCase();
        supportCase.documentInformation.lawyerName = c.name;
        supportCase.documentInformation.lawyerPin = c.pin;
        supportCase.documentInformation.firmName = c.firm;
        const RtfDocument document = ReadGeneratedRtf(CoverPageText(supportCase));
        const Lines lines = ParagraphTexts(document);
        // The name line and the firm line are the two lines right after the signature rule.
        const auto pen = std::find(lines.begin(), lines.end(), "\t___________________________");
        ASSERT_NE(pen, lines.end());
        // This makes sure both lines exist before they are read through the iterator.
        ASSERT_GE(lines.end() - pen, 3);
        EXPECT_EQ(*(pen + 1), c.nameLine);
        EXPECT_EQ(*(pen + 2), c.firmLine);
    }
}

TEST(CoverPage, FollowsTheRolesAndLeavesOutWhatIsEmpty) {
    struct Case {
        std::string name;
        std::function<void(SupportCase&)> change;
        Lines present;  // consecutive lines that must appear, in order
        Lines absent;   // texts no line may contain
    };
    // Each case changes FilledCase through `change`. It then needs the `present` lines as one
    // consecutive run, and none of the `absent` texts in any line.
    const std::vector<Case> cases = {
        {"custodial petitioner, respondent represented",
         [](SupportCase& c) {
             c.documentInformation.petitionerParent = "C";
             c.documentInformation.representedParty = "Respondent";
         },
         {"In Re:  the Marriage of Jane Doe and John Doe", "", "Upon the Petition of", "", "JANE DOE,", "",
          "\tPetitioner,\t\t\tCVCV12345", "", "and Concerning,", "", "JOHN DOE,", "", "\tRespondent.", "", "",
          "RESPONDENT'S CHILD SUPPORT WORKSHEET"},
         {"PETITIONER'S", "ATTORNEY FOR PETITIONER", "COMES NOW the Petitioner"}},
        {"noncustodial petitioner, respondent represented",
         [](SupportCase& c) { c.documentInformation.representedParty = "Respondent"; },
         {"\tCOMES NOW the Respondent and does submit to the court the attached Child Support Worksheet as "
          "required by the Child Support Guidelines.",
          "", "", "", "\t___________________________"},
         {"PETITIONER"}},
        {"no docket number", [](SupportCase& c) { c.documentInformation.docketNumber.clear(); },
         {"JOHN DOE,", "", "\tPetitioner,", "and Concerning,"}, {"CVCV"}},
        {"no fax", [](SupportCase& c) { c.documentInformation.firmFax.clear(); },
         {"\t515-555-0100", "\tATTORNEY FOR PETITIONER"}, {"Fax"}},
        {"no PIN", [](SupportCase& c) { c.documentInformation.lawyerPin.clear(); }, {"\tAnn Lawyer "}, {}},
        {"only the second copy", [](SupportCase& c) { c.documentInformation.copyTo1.clear(); },
         {"\tATTORNEY FOR PETITIONER", "Copy to:", "", "Clerk of Court"}, {"CSRU"}},
        {"no copies",
         [](SupportCase& c) {
             c.documentInformation.copyTo1.clear();
             c.documentInformation.copyTo2.clear();
         },
         {"\tATTORNEY FOR PETITIONER"}, {"Copy to"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SupportCase supportCase = FilledCase();
        c.change(supportCase);
        const Lines lines = ParagraphTexts(ReadGeneratedRtf(CoverPageText(supportCase)));
        // std::search finds `present` only as consecutive lines, in that order.
        EXPECT_TRUE(std::search(lines.begin(), lines.end(), c.present.begin(), c.present.end()) != lines.end())
            << ::testing::PrintToString(lines);
        for (const std::string& text : c.absent) {
            EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; }))
                << text;
        }
    }
}

TEST(CoverPage, CaseTextCannotBreakTheDocument) {
    SupportCase supportCase = FilledCase();
    // Braces, backslash control words and non-ASCII UTF-8 bytes in the case text must all read
    // back as literal text.
    supportCase.noncustodial.name = "Smith {Jr.} \\par O'Bri\xc3\xabn";
    supportCase.custodial.name = "}";
    supportCase.documentInformation.county = "Dubuque\\b";
    supportCase.documentInformation.firmName = "M\xc3\xbcller \xe2\x80\x94 \xce\xa9";
    const Lines lines = ParagraphTexts(ReadGeneratedRtf(CoverPageText(supportCase)));
    // The extra blank line comes from the noncustodial parent petitioning. The upper-cased
    // petitioner line keeps the braces and backslash as they are.
    const Lines expected = {"In Re:  the Marriage of Smith {Jr.} \\par O'Bri\xc3\xabn and }", "", "",
                            "Upon the Petition of", "", "SMITH {JR.} \\PAR O'BRI\xc3\x8bN,"};
    EXPECT_EQ(Between(lines, expected.front(), expected.back()), expected);
    // "\b" in the county stays literal text and is upper-cased with the rest of the heading.
    EXPECT_EQ(lines.front(), " IN THE IOWA DISTRICT COURT FOR DUBUQUE\\B COUNTY");
    // The custodial name "}" alone appears as the respondent line "},".
    EXPECT_NE(std::find(lines.begin(), lines.end(), "},"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tM\xc3\xbcller \xe2\x80\x94 \xce\xa9"), lines.end());
}

TEST(CoverPage, BuildShowsItThroughThePipeline) {
    // A random suffix gives each run its own temporary directory.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("brenmoor-cover-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(directory);
    Session session;
    testing::FakeUserDialogs dialogs;
    testing::FakeDocumentViewer viewer;
    // BuildCoverPage writes its temporary file under programDirectory.
    session.programDirectory = directory;
    session.dialogs = &dialogs;
    session.documentViewer = &viewer;
    session.supportCase = FilledCase();

    BuildCoverPage(session);
    EXPECT_EQ(session.currentDocument, DocumentKind::coverPage);
    EXPECT_EQ(viewer.caption, "PREVIEW - ~Cover_Page.tmp");
    const auto bytes = ReadFileBytes(directory / "~Cover_Page.tmp");
    // The file holds exactly the generated text plus a final CRLF.
    EXPECT_EQ(bytes, CoverPageText(session.supportCase) + "\r\n");
    // No dialog is shown on a successful build.
    EXPECT_TRUE(dialogs.shown().empty());
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace brenmoor
