#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/documents/PdfArchiveInformation.h"
#include "core/documents/PrintedTextWidth.h"
#include "core/model/SupportCase.h"

// The pieces every document uses to keep a field in its place: a field
// broken into lines of its column, a blank field as a line to write on, and
// the information an archived PDF carries.

namespace brenmoor {
namespace {

TEST(ColumnLines, BreaksBetweenWordsWithinTheColumn) {
    struct Case {
        const char* name;
        std::string text;
        int twips;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"empty", "", 2000, {}},
        {"blanks only", "   ", 2000, {}},
        {"fits", "Emma R. Hallorann", 2000, {"Emma R. Hallorann"}},
        {"two lines at a blank",
         "Emma R. Hallorann 04/12/1998; Jacob T. Hallorann 09/30/2001",
         3000,
         {"Emma R. Hallorann 04/12/1998;", "Jacob T. Hallorann 09/30/2001"}},
        // A word wider than the column is cut where it must, never lost.
        {"one long word", "WWWWWWWWWWWW", 1000, {"WWWWW", "WWWWW", "WW"}},
        {"leading and doubled blanks", "  Suite  1450", 2000, {"Suite  1450"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = ColumnLines(c.text, 20, c.twips);
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) EXPECT_LE(PrintedTextWidthTwips(line, 20), c.twips) << line;
    }
}

TEST(ColumnLines, BoldIsWiderThanPlain) {
    EXPECT_GT(BoldTextWidthTwips("NET MONTHLY INCOME OF PETITIONER", 20),
              PrintedTextWidthTwips("NET MONTHLY INCOME OF PETITIONER", 20));
}

TEST(TextOrWriteIn, ABlankFieldIsALineToWriteOn) {
    EXPECT_EQ(TextOrWriteIn("Polk"), "Polk");
    EXPECT_EQ(TextOrWriteIn("", 5), "_____");
    EXPECT_EQ(TextOrWriteIn("   ", 3), "___");
}

// A PDF laid out as Qt writes one for PDF/A-1b, cut down to what the update
// reads: the catalog with its metadata, the information dictionary, the
// cross-reference table and the trailer.
std::string SmallPdf() {
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    pdf += "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n/Metadata 4 0 R\n>>\nendobj\n";
    pdf += "2 0 obj\n<<\n/Type /Pages\n/Kids []\n/Count 0\n>>\nendobj\n";
    pdf += "3 0 obj\n<<\n/Title (Worksheet Form 1)\n/Creator (Brenmoor 2004)\n>>\nendobj\n";
    pdf += "4 0 obj\n<<\n/Type /Metadata\n/Subtype /XML\n/Length 3\n>>\nstream\nold\nendstream\nendobj\n";
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (int i = 0; i < 4; ++i) pdf += "0000000010 00000 n \n";
    pdf += "trailer\n<<\n/Size 5\n/Info 3 0 R\n/Root 1 0 R\n/ID [<00AA> <00AA>]\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

TEST(ArchiveInformation, AddedAsAnUpdateThatSaysTheSameTwice) {
    const std::string pdf = SmallPdf();
    const PdfDocumentInformation information{"Worksheet Form 1", "CDCD045678", "Margaret E. Vanderhoeven (Stratton)",
                                             "Brenmoor 2004"};
    const std::optional<std::string> updated =
        WithArchiveInformation(pdf, information, {"D:20041115143005Z", "2004-11-15T14:30:05Z"});
    ASSERT_TRUE(updated.has_value());
    // Every byte written before stays; the update follows.
    ASSERT_EQ(updated->substr(0, pdf.size()), pdf);
    const std::string update = updated->substr(pdf.size());
    // The same objects, replaced: the information dictionary and the metadata.
    EXPECT_NE(update.find("3 0 obj\n<<\n/Title (Worksheet Form 1)\n/Author (Margaret E. Vanderhoeven \\(Stratton\\))\n"
                          "/Subject (CDCD045678)\n"),
              std::string::npos)
        << update;
    EXPECT_NE(update.find("/CreationDate (D:20041115143005Z)"), std::string::npos);
    EXPECT_NE(update.find("4 0 obj\n<<\n/Type /Metadata\n/Subtype /XML\n"), std::string::npos);
    EXPECT_NE(update.find("<dc:creator><rdf:Seq><rdf:li>Margaret E. Vanderhoeven (Stratton)</rdf:li>"), std::string::npos);
    EXPECT_NE(update.find("<rdf:li xml:lang=\"x-default\">CDCD045678</rdf:li>"), std::string::npos);
    EXPECT_NE(update.find("<xmp:CreateDate>2004-11-15T14:30:05Z</xmp:CreateDate>"), std::string::npos);
    EXPECT_NE(update.find("<pdfaid:part>1</pdfaid:part>"), std::string::npos);
    // Its table points at the two objects, the trailer back at the old one.
    const std::size_t metadataAt = updated->find("4 0 obj", pdf.size());
    const std::size_t infoAt = updated->find("3 0 obj", pdf.size());
    char entries[64];
    std::snprintf(entries, sizeof entries, "3 1\n%010zu 00000 n \n4 1\n%010zu 00000 n \n", infoAt, metadataAt);
    EXPECT_NE(update.find(entries), std::string::npos) << update;
    EXPECT_NE(update.find("/Size 5\n/Root 1 0 R\n/Info 3 0 R\n/ID [<00AA> <00AA>]\n/Prev " +
                          std::to_string(pdf.find("xref\n0 5"))),
              std::string::npos);
    EXPECT_TRUE(updated->ends_with("%%EOF\n"));
}

TEST(ArchiveInformation, NothingWithoutTheTrailerItNeeds) {
    const PdfDocumentInformation information{"Cover Page", "", "", "Brenmoor 2004"};
    EXPECT_FALSE(WithArchiveInformation("not a pdf", information, PdfMomentNow()).has_value());
    std::string noMetadata = SmallPdf();
    noMetadata.replace(noMetadata.find("/Metadata 4 0 R"), 15, "/Lang (en-US)  ");
    EXPECT_FALSE(WithArchiveInformation(noMetadata, information, PdfMomentNow()).has_value());
}

TEST(ArchiveInformation, TheDocumentsTitleTheCasesDocketAndLawyer) {
    SupportCase supportCase;
    supportCase.documentInformation.docketNumber = " CDCD045678 ";
    supportCase.documentInformation.lawyerName = "Margaret Elizabeth Vanderhoeven-Stratton";
    const PdfDocumentInformation form2 = PdfInformationOf(supportCase, DocumentKind::worksheetForm2);
    EXPECT_EQ(form2.title, "Worksheet Form 2");
    EXPECT_EQ(form2.subject, "CDCD045678");
    EXPECT_EQ(form2.author, "Margaret Elizabeth Vanderhoeven-Stratton");
    // A shipped file the preview shows is no document of the case.
    const PdfDocumentInformation questionnaire =
        PdfInformationOfFile(supportCase, "questionaire.rtf", "Client Questionnaire");
    EXPECT_EQ(questionnaire.title, "Client Questionnaire");
    EXPECT_EQ(questionnaire.subject, "");
    EXPECT_EQ(questionnaire.author, "");
    EXPECT_EQ(PdfInformationOfFile(supportCase, "~Cover_Page_at_3-07-09PM.tmp", "Cover Page").subject, "CDCD045678");
}

}  // namespace
}  // namespace brenmoor
