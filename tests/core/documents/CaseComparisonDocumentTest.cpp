/*
 * Checks that the RTF comparison of two support cases reads back as the expected lines, in order.
 * Example builds the comparison, CaseComparisonRtf renders it with the two captions, and ReadRtf
 * parses it again. Only the non-empty paragraph texts are compared, so the whole layout is checked
 * as one list.
 */
#include "core/documents/CaseComparisonDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/documents/RtfDocument.h"

namespace brenmoor {
namespace {

// A comparison as CompareCases gives it: one difference that reaches the
// support, an interaction, and an input without effect whose text needs
// escaping.
CaseComparison Example() {
    CaseComparison c;
    c.ours.monthlySupport = 600;
    c.ours.owedBy = "NC";
    c.theirs.monthlySupport = 875;
    c.theirs.owedBy = "NC";
    // The whole difference is 875 - 600 = 275, which the document prints signed as "+$275.00".
    c.wholeDifference = 275;
    InputDifference wage;
    wage.label = "Wage Income";
    wage.parent = "Noncustodial";
    wage.ours = "36000.00";
    wage.theirs = "42000.00";
    wage.fields = {"noncustodial.wageIncome"};
    wage.supportIfTaken = 700;
    // The numbers agree: the effect is 700 (support with only the wage taken from theirs) minus
    // our 600, which gives 100. The interaction is 275 - 100 = 175, the part no single difference
    // accounts for.
    wage.effect = 100;
    c.differences = {wage};
    c.interaction = 175;
    InputDifference notes;
    notes.label = "Information For Forms and Documents: Case notes";
    // An empty value reads back as "(empty)".
    notes.ours = "";
    // The braces and backslash must come back as literal text, so they have to be escaped when
    // written.
    notes.theirs = "Offer {final} \\ 3 May";
    notes.reachesSupport = false;
    c.withoutEffect = {notes};
    return c;
}

TEST(CaseComparisonDocument, ReadsBackWithTheSupportsEachDifferenceAndItsEffect) {
    std::string error;
    // The second caption also holds braces, so the header lines test escaping too.
    const auto document = ReadRtf(CaseComparisonRtf(Example(), "Alan / Beth", "Smith {Jr.}, theirs.brm"), &error);
    ASSERT_TRUE(document) << error;
    std::vector<std::string> lines;
    for (const RtfParagraph& paragraph : document->paragraphs) {
        // Empty paragraphs that only add spacing are left out, so changes in spacing don't affect
        // the comparison.
        if (!paragraph.Text().empty()) lines.push_back(paragraph.Text());
    }
    // No incomes are set in Example, so both cases show $0.00 incomes and a 0.00 % guideline
    // percentage.
    const std::vector<std::string> expected = {
        "COMPARISON OF TWO CASES",
        "Ours: Alan / Beth",
        "Theirs: Smith {Jr.}, theirs.brm",
        "Our case: $600.00",
        "net monthly incomes $0.00 (noncustodial) and $0.00 (custodial), guideline percentage 0.00 %",
        "Their case: $875.00",
        "net monthly incomes $0.00 (noncustodial) and $0.00 (custodial), guideline percentage 0.00 %",
        "Difference: +$275.00",
        "Wage Income (Noncustodial)\t+$100.00",
        "Ours: 36000.00\nTheirs: 42000.00\nSupport if only this is taken from theirs: $700.00",
        "All of them together (how the inputs work on each other)\t+$175.00",
        "Inputs that differ with no effect on support",
        "Information For Forms and Documents: Case notes",
        "Ours: (empty)\nTheirs: Offer {final} \\ 3 May",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace brenmoor
