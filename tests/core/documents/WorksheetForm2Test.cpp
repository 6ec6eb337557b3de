/*
 * Tests for the Worksheet Form 2 generator. The fixture writes guideline tables that return one
 * percentage per number of children and points a session at them. Build recalculates the case and
 * produces the form's RTF text, checking along the way that neither the case inputs nor the last
 * result changed and that no notice reached the dialogs. It then parses the text into paragraphs.
 * Tests compare whole paragraphs, tab fields, tab stops or the lines between two headings against
 * amounts worked out from untaxed yearly wages. The last tests go through DocumentText and
 * BuildWorksheetForm2 to check refusal, failure recovery and the written file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/CaseFields.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"
#include "core/documents/WorksheetForm2.h"
#include "core/engine/GuidelineFixture.h"
#include "core/engine/GuidelineTables.h"
#include "session/Recalculate.h"
#include "core/text/TextFile.h"
#include "core/model/DocumentInformation.h"
#include "support/FakeUserDialogs.h"
#include "support/ResultDifferences.h"
#include "support/RtfTestSupport.h"
#include "session/DocumentCommands.h"


namespace {

using namespace brenmoor;
using brenmoor::testing::AmountAtRightTab;
using brenmoor::testing::FakeUserDialogs;
using brenmoor::testing::FindParagraph;
using brenmoor::testing::ParagraphTexts;
using brenmoor::testing::ReadGeneratedRtf;
using brenmoor::testing::ResultDifferences;
using brenmoor::testing::TabFields;

// A paragraph's tab stops written out: "4400r 4800 9100r".
std::string Stops(const RtfParagraph& paragraph) {
    std::string text;
    for (const RtfTabStop& stop : paragraph.tabStops) {
        // A space goes only before the second and later stops, so there is no leading or trailing
        // space, and a paragraph without stops gives "".
        if (!text.empty()) text += ' ';
        text += std::to_string(stop.twips) + (stop.right ? "r" : "");
    }
    return text;
}

// The two columns: the noncustodial amount right-aligned at 4400, the
// custodial label at 4800 and its amount right-aligned at 9100.
constexpr const char* kTwoColumnStops = "4400r 4800 9100r";

// A parent whose taxes are overridden to zero, so that the net monthly
// income is the yearly wage less deductions, over 12.
void SetUntaxedWage(ParentInputs& parent, double yearly) {
    parent.wageIncome = CommitAmountText(FormatPlainNumber(yearly));
    // All three tax overrides are set, because a computed tax left in place would lower the net
    // income that every expected amount in these tests assumes.
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

// Each test gets a fresh table directory, fake dialogs and session; tables_ is declared before
// session_ because the constructor reads its directory.
class WorksheetForm2Test : public ::testing::Test {
protected:
    WorksheetForm2Test() {
        // One guideline percentage per number of children, whatever the incomes.
        WriteTables({15, 25, 30, 35, 40});
        // Table files are then read from the fixture's directory, and every message the program
        // shows lands in dialogs_ for the tests to inspect.
        session_.programDirectory = tables_.directory();
        session_.dialogs = &dialogs_;
    }

    // Writes one file per number of children, named brmnoc plus the count. With {15, 25, 30, 35,
    // 40}, brmnoc1 gives 15 and brmnoc3 gives 30. Tests call it again to change the percentages,
    // or to write back a file they removed.
    void WriteTables(const std::vector<double>& percentByChildren) {
        for (std::size_t n = 0; n < percentByChildren.size(); ++n) {
            const double percent = percentByChildren[n];
            // The lambda ignores both arguments, so every cell of a table holds the same
            // percentage whatever the incomes.
            tables_.Write("brmnoc" + std::to_string(n + 1), [percent](int, int) { return percent; });
        }
    }

    // Builds the form from the recalculated case, its notices shown as the
    // program shows them; the case and its last result must come out as
    // they went in.
    RtfDocument Build() {
        // Recalculating first makes session_.result match the inputs, since the form reads both
        // the case and the result.
        EXPECT_TRUE(Recalculate(session_));
        const auto inputsBefore = CaseFieldValues(session_.supportCase);
        const CalculationResult resultBefore = session_.result;
        GuidelineTableFiles tables(session_.programDirectory);
        // Notices go through Tell, so any notice the generator raises would land in dialogs_ and
        // fail the check below.
        const DocumentBuild build = WorksheetForm2Text(session_.supportCase, session_.result, true, tables,
                                                       [this](const std::string& text) { Tell(session_, text); });
        EXPECT_TRUE(build.succeeded) << "error " << build.errorCode << ", " << build.stage;
        EXPECT_EQ(CaseFieldValues(session_.supportCase), inputsBefore);
        EXPECT_EQ(ResultDifferences(session_.result, resultBefore), std::vector<std::string>{});
        EXPECT_TRUE(dialogs_.Messages().empty());
        // On failure an empty document is returned, so paragraph lookups find nothing and the
        // test's own assertions report the failure.
        return build.succeeded ? ReadGeneratedRtf(build.text) : RtfDocument{};
    }

    // Unlike FindParagraph, which the tests call with fragments, this needs the entire paragraph
    // text to match, tabs and spacing included.
    static bool HasParagraph(const RtfDocument& document, const std::string& text) {
        for (const std::string& paragraph : ParagraphTexts(document)) {
            if (paragraph == text) return true;
        }
        return false;
    }

    // The paragraphs from the first one containing `from` up to (without)
    // the first later one containing `to`, empty ones left out.
    static std::vector<std::string> Between(const RtfDocument& document, const std::string& from,
                                            const std::string& to) {
        std::vector<std::string> lines;
        bool inside = false;
        for (const std::string& paragraph : ParagraphTexts(document)) {
            if (!inside) {
                // The paragraph holding `from` is itself skipped. If `from` never appears the
                // result is empty, and if `to` never appears the lines run to the end.
                inside = paragraph.find(from) != std::string::npos;
                continue;
            }
            // The `to` check comes before the empty check, so the paragraph holding `to` is never
            // included.
            if (paragraph.find(to) != std::string::npos) break;
            if (!paragraph.empty()) lines.push_back(paragraph);
        }
        return lines;
    }

    GuidelineFixture tables_;
    FakeUserDialogs dialogs_;
    Session session_;
};

TEST_F(WorksheetForm2Test, PutsBothParentsSideBySideInMonthlyAmounts) {
    SupportCase& c = session_.supportCase;
    SetUntaxedWage(c.noncustodial, 36000);
    c.noncustodial.unionDues = "1200.00";
    c.noncustodial.medicalInsurance = "600.00";
    c.noncustodial.priorChildSupport = "1200.00";
    c.noncustodial.priorSpousalSupport = "600.00";
    c.noncustodial.qualifiedAdditionalDependents = "1";  // 1,620 a year
    SetUntaxedWage(c.custodial, 24000);
    c.custodial.childCareExpenses = "3000.00";
    c.custodial.childrenInChildCare = "1";
    c.custodial.overrides.netChildCareOverride = "1200.00";
    c.custodial.unreimbursedMedical = "300.00";
    c.custodial.priorMedicalSupport = "240.00";
    c.supportChildren = "3";

    // Monthly: NC 30,780 / 12 = 2,565.00; C 22,260 / 12 = 1,855.00. The custodial child care
    // counts at its 1,200.00 override, not the 3,000.00 expense.
    const RtfDocument form = Build();
    // Net: NC (36,000 - 1,200 - 600 - 1,800 - 1,620) / 12, C (24,000 - 1,200 - 300 - 240) / 12.
    struct Row {
        const char* label;
        const char* noncustodial;
        const char* custodial;
    };
    // Each label is a fragment that picks the first paragraph containing it. Fields 1 and 3 are
    // the amounts at the two right stops, e.g. union dues 1,200 / 12 = 100.00 and unreimbursed
    // medical 300 / 12 = 25.00.
    const Row rows[] = {
        {"Noncustodial Parent Income:", "$36,000.00", "$24,000.00"},
        {"Total Gross Monthly Income:", "$3,000.00", "$2,000.00"},
        {"Federal Income Tax:", "0.00", "0.00"},
        {"Union Dues:", "100.00", "0.00"},
        {"Health Insurance Premium", "50.00", "0.00"},
        {" month:", "0.00", "25.00"},
        {"Obligation (if paid):", "150.00", "0.00"},
        {"Support (if paid):", "0.00", "20.00"},
        {"Total Net Monthly Income:", "$2,565.00", "$1,855.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const RtfParagraph* line = FindParagraph(form, row.label);
        ASSERT_NE(line, nullptr);
        const std::vector<std::string> fields = TabFields(*line);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[1], row.noncustodial);
        EXPECT_EQ(fields[3], row.custodial);
        EXPECT_EQ(Stops(*line), kTwoColumnStops);
    }
    // The unequal pair: additional dependents on the left, child care on the right.
    EXPECT_TRUE(AmountAtRightTab(form, " Dependents Deduction:", "135.00", 4400));
    EXPECT_TRUE(AmountAtRightTab(form, "appropriate inc. tax credit):", "100.00", 9100));
    // The custodial dependents line has no noncustodial amount before its label, only the label
    // and 0.00.
    EXPECT_TRUE(HasParagraph(form, "\tDependents Deduction:\t0.00"));

    EXPECT_TRUE(AmountAtRightTab(form, "I.\tNoncustodial Parent's Total Net Monthly Income:", "$2,565.00", 6200));
    EXPECT_TRUE(AmountAtRightTab(form, "Custodial Parent's Total Net Monthly Income:", "$1,855.00", 6200));
    EXPECT_TRUE(HasParagraph(form, " II.\tNumber of Children for Whom Support is Sought: 3"));
    // 30 % of 2,565.00.
    EXPECT_TRUE(AmountAtRightTab(form, "III.\tGuidelines Percentage", "$769.50", 6200));
    EXPECT_TRUE(HasParagraph(form, "IV. \t 30% \tx \t$2,565.00 \t= \t$769.50"));
    EXPECT_TRUE(HasParagraph(form, "V.\tExtraordinary Visitation Adjustment - None"));
    // The form runs onto a second page, which begins with a centred "(continued)" paragraph.
    EXPECT_EQ(form.pageCount(), 2);
    EXPECT_EQ(FindParagraph(form, "(continued)")->alignment, RtfAlignment::center);
}

TEST_F(WorksheetForm2Test, SectionEightShowsAtMostTwoSmallerNumbersOfChildren) {
    // With 2,000.00 a month, each smaller count's line is its table percentage times 2,000, e.g.
    // 35 % gives 700.00 and 30 % gives 600.00.
    SetUntaxedWage(session_.supportCase.noncustodial, 24000);  // 2,000.00 a month
    SetUntaxedWage(session_.supportCase.custodial, 12000);
    struct Case {
        const char* supportChildren;
        std::vector<std::string> lines;
    };
    // One child gives "None", two children list only the count 1, and three or five children list
    // the next two lower counts with a column heading after them.
    const Case cases[] = {
        {"1", {"\tNone"}},
        {"2",
         {"\tNumber of children:  1", "\tVIII-a. Guideline Percentage/Specified Dollar Amount:  15%",
          "\tVIII-b. \t15%\t                X\t$2,000.00\t=  \t$300.00"}},
        {"3",
         {"\tNumber of children:  2", "\tVIII-a. Guideline Percentage/Specified Dollar Amount:  25%",
          "\tVIII-b. \t25%\t                X\t$2,000.00\t=  \t$500.00", "\tNumber of children:  1",
          "\tVIII-c. Guideline Percentage/Specified Dollar Amount:  15%",
          "\tVIII-d. \t15%\tX\t$2,000.00\t=  \t$300.00", "\tPercentage\t\t\t\tNoncustodial Parent's\tGuideline Amount",
          "\t\t\t\t\t\t\tNet Monthly Income\tof Child Support"}},
        {"5",
         {"\tNumber of children:  4", "\tVIII-a. Guideline Percentage/Specified Dollar Amount:  35%",
          "\tVIII-b. \t35%\t                X\t$2,000.00\t=  \t$700.00", "\tNumber of children:  3",
          "\tVIII-c. Guideline Percentage/Specified Dollar Amount:  30%",
          "\tVIII-d. \t30%\tX\t$2,000.00\t=  \t$600.00", "\tPercentage\t\t\t\tNoncustodial Parent's\tGuideline Amount",
          "\t\t\t\t\t\t\tNet Monthly Income\tof Child Support"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.supportChildren);
        session_.supportCase.supportChildren = k.supportChildren;
        const RtfDocument form = Build();
        EXPECT_EQ(Between(form, "to Support Changes", "IX."), k.lines);
        // The support children count must come out of the build unchanged, even though section
        // VIII shows results for smaller counts.
        EXPECT_EQ(session_.supportCase.supportChildren, k.supportChildren);
    }
}

TEST_F(WorksheetForm2Test, VisitationAdjustmentForTheCaseAndForFewerChildren) {
    SupportCase& c = session_.supportCase;
    SetUntaxedWage(c.noncustodial, 24000);  // 2,000.00: 500.00 for 2 children, 300.00 for 1
    SetUntaxedWage(c.custodial, 12000);
    c.supportChildren = "2";
    c.visitationBand = "148 to 166";
    // The weekly amount is turned on so that section V also carries the adjusted weekly line.
    c.showWeeklyAmount = 1;

    const RtfDocument form = Build();
    const std::vector<std::string> sectionFive = Between(form, "V.\tExtraordinary Visitation Adjustment", "VI.");
    // The 148 to 166 band gives 20 %: 500.00 less 100.00 is 400.00, and 400.00 * 12 / 52 = 92.31 a
    // week.
    const std::vector<std::string> expectedFive = {
        "\tA.\tGuideline amount of child support\t$500.00",
        "\tB.\tNumber of court-ordered visitation overnights",
        "\twith the non-custodial parent:\t148 to 166",
        "\tC.\tExtraordinary Visitation Adjustment Percentage:\t20%",
        "\tD.\tExtraordinary Visitation Adjustment\t$100.00",
        "\tE.\tGuideline Amount Adjusted for Extraordinary Visitation\t$400.00",
        "\tGuideline Weekly Amount - Adjusted\t$92.31",
    };
    EXPECT_EQ(sectionFive, expectedFive);
    EXPECT_TRUE(AmountAtRightTab(form, "E.\tGuideline Amount Adjusted", "$400.00", 6000));

    // One child fewer: 300.00 less 20 % is 240.00, 55.38 a week.
    EXPECT_TRUE(HasParagraph(form, "\tVIII-b. \t15%\t                X\t$2,000.00\t=  \t$300.00  /  $240.00 Adjusted "
                                   "($55.38 Weekly)"));
    // The one-child adjustment repeats the A to E layout. B takes two lines, so E is the sixth
    // entry.
    const std::vector<std::string> reduced = Between(form, "VIII-b(1).", "IX.");
    ASSERT_GE(reduced.size(), 6u);
    EXPECT_EQ(reduced[0], "\tA.\tGuideline amount of child support\t$300.00");
    EXPECT_EQ(reduced[5], "\tE.\tGuideline Amount Adjusted for Extraordinary Visitation\t$240.00");
    // The weekly amount of section IV: 500.00 * 12 / 52.
    EXPECT_NE(FindParagraph(form, "$500.00 per month or $115.38 per week"), nullptr);
}

TEST_F(WorksheetForm2Test, VisitationAndMinimumSupport) {
    SupportCase& c = session_.supportCase;
    SetUntaxedWage(c.custodial, 12000);
    struct Case {
        const char* name;
        double noncustodialYearly;
        const char* band;
        std::vector<double> percentByChildren;
        const char* sectionFive;  // its heading line
        const char* adjusted;     // line E, or none
    };
    // Table percentages differ per case, so WriteTables runs on every iteration, and the case
    // object keeps its fields from one iteration to the next.
    const Case cases[] = {
        // 2 % of 2,000.00 is 40.00; less 25 % is 30.00, raised to the minimum of 50.
        {"raised to the minimum", 24000, "167 and more", {2, 2, 2, 2, 2},
         "V.\tExtraordinary Visitation Adjustment",
         "\tE.\tGuideline Amount Adjusted for Extraordinary Visitation\t$50.00 (Minimum)"},
        // Below 501 a month the minimum applies and visitation does not reduce it.
        {"minimum support", 4800, "167 and more", {15, 25, 30, 35, 40},
         "V.\tExtraordinary Visitation Adjustment - None", nullptr},
        {"ordinary visitation", 24000, "0 to 127", {15, 25, 30, 35, 40},
         "V.\tExtraordinary Visitation Adjustment - None", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteTables(k.percentByChildren);
        SetUntaxedWage(c.noncustodial, k.noncustodialYearly);
        c.visitationBand = k.band;
        const RtfDocument form = Build();
        EXPECT_TRUE(HasParagraph(form, k.sectionFive));
        if (k.adjusted != nullptr) {
            EXPECT_TRUE(HasParagraph(form, k.adjusted));
        } else {
            // With no adjustment, no paragraph holds a line E at all.
            EXPECT_EQ(FindParagraph(form, "\tE.\t"), nullptr);
        }
    }
}

TEST_F(WorksheetForm2Test, WeeklyAmountAndMinimumMarkInSectionFour) {
    SupportCase& c = session_.supportCase;
    WriteTables({10, 10, 10, 10, 10});
    // 4,333.30 at 10 % is 433.33; 433.33 * 12 / 52 = 99.999, rounded to 100.00 a week.
    SetUntaxedWage(c.noncustodial, 51999.60);  // 4,333.30 a month: 433.33 support
    SetUntaxedWage(c.custodial, 12000);
    c.showWeeklyAmount = 1;
    EXPECT_NE(FindParagraph(Build(), "= \t$433.33 per month or $100.00 per week"), nullptr);

    SetUntaxedWage(c.noncustodial, 4800);  // 400.00 a month: the minimum
    c.showWeeklyAmount = 0;
    // When the minimum applies, the percentage column shows 0 % instead of the table's 10 % and
    // the amount is marked (minimum).
    EXPECT_TRUE(HasParagraph(Build(), "IV. \t 0% \tx \t$400.00 \t= \t$50.00 (minimum)"));
}

TEST_F(WorksheetForm2Test, SplitCustodyMakesNoForm) {
    // With splitCustodyMode set to 2, DocumentText gives no text, shows one message and leaves no
    // current document.
    session_.supportCase.splitCustodyMode = 2;
    EXPECT_FALSE(DocumentText(session_, DocumentKind::worksheetForm2).has_value());
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"This form cannot be used for Split Custody."});
    EXPECT_EQ(session_.currentDocument, DocumentKind::none);
}

TEST_F(WorksheetForm2Test, CaseTextIsEscapedAndCapitalised) {
    SupportCase& c = session_.supportCase;
    DocumentInformation& info = c.documentInformation;
    // Braces and backslashes must come back as literal text after parsing, so the generator has to
    // escape them in the RTF.
    c.noncustodial.name = "Smith {Jr.} \\ Zoë";
    c.custodial.name = "Ann } Lee";
    info.county = "polk {x}";
    info.docketNumber = "CD\\123";
    info.worksheetDependents = "{2}";
    info.worksheetDate = "May 1, 2004";
    // The "\par" typed in here must stay text and not become a paragraph break.
    info.deviations = "none \\par {yet}";
    info.requestedSupport = "$1 {per} day";
    info.exhibitNumber = "7";
    info.representedParty = "Petitioner";
    // With the Petitioner represented and NC as petitioner, the noncustodial parent swears the
    // affidavit, shown in capitals.
    info.petitionerParent = "NC";
    info.noncustodial.incomeByFinancialStatement = 1;
    info.custodial.incomeByMedianIncome = 1;

    const RtfDocument form = Build();
    // The county and the affiant's name are upper-cased, Zoë included. The two check-mark lines
    // put (X) in each parent's column according to that parent's income flags.
    const std::vector<std::string> expected = {
        "\tCHILD SUPPORT GUIDELINES WORKSHEET\t Petitioner's Exhibit 7",
        "May 1, 2004",
        "Docket No: CD\\123\tDependents:  {2}",
        "Name: Smith {Jr.} \\ Zoë\tName: Ann } Lee \t",
        "(X)  Parent's Financial Statement/Verified Income \t( )  Parent's Financial Statement/Verified Income",
        "( )  CSRU Median Income\t(X)  CSRU Median Income",
        "VI.\tDeviations: none \\par {yet}",
        "VII.\tRecommended Amount of Support: $1 {per} day",
        "STATE OF IOWA, COUNTY OF POLK {X}:  ss:",
        "\tI, SMITH {JR.} \\ ZOË, do hereby swear or affirm that the foregoing statement is true, complete and "
        "correct as I verily believe from all information available to me at this time.",
        "\t(Petitioner)",
        "\t(Attorney for Petitioner)",
    };
    for (const std::string& line : expected) EXPECT_TRUE(HasParagraph(form, line)) << line;
    // The first run of the noncustodial name line is underlined.
    EXPECT_TRUE(FindParagraph(form, "Name: Smith")->runs.front().underline);
}

TEST_F(WorksheetForm2Test, TheRepresentedPartysParentSigns) {
    SupportCase& c = session_.supportCase;
    c.noncustodial.name = "Nora";
    c.custodial.name = "Carl";
    DocumentInformation& info = c.documentInformation;
    struct Case {
        const char* represented;
        const char* petitioner;
        const char* affiant;
    };
    // The affiant is the parent on the represented party's side: the petitioner parent when the
    // Petitioner is represented, the other parent otherwise.
    const Case cases[] = {
        {"Petitioner", "NC", "NORA"},
        {"Petitioner", "C", "CARL"},
        {"Respondent", "NC", "CARL"},
        {"Respondent", "C", "NORA"},
    };
    info.exhibitNumber = "B";
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.represented) + " " + k.petitioner);
        info.representedParty = k.represented;
        info.petitionerParent = k.petitioner;
        const RtfDocument form = Build();
        EXPECT_NE(FindParagraph(form, std::string("\tI, ") + k.affiant + ", do hereby swear"), nullptr);
        EXPECT_TRUE(HasParagraph(form, std::string("\t(") + k.represented + ")"));
        EXPECT_TRUE(HasParagraph(form, std::string("\t(Attorney for ") + k.represented + ")"));
        EXPECT_NE(FindParagraph(form, std::string("The undersigned attorney for the ") + k.represented +
                                          " hereby certifies"),
                  nullptr);
        EXPECT_NE(FindParagraph(form, std::string(k.represented) + "'s Exhibit B"), nullptr);
    }
}

TEST_F(WorksheetForm2Test, QualifiedDependentChildren) {
    std::vector<std::string>& children = session_.supportCase.documentInformation.qualifiedDependentChildren;
    // With no entries, a single placeholder line stands in for the list.
    EXPECT_TRUE(HasParagraph(Build(), "\t(No information about Qualified Dependent children given)"));

    // The four flags come out as Y or N in the order given.
    children.push_back(BuildQualifiedDependentLine({"Anna {Zoë} Lee", "05/06/99", true, false, true, false}));
    // A name holding "/" and a line too short for a date keep their columns.
    children.push_back(BuildQualifiedDependentLine({"Ben A/B", "12/31/01", false, true, false, true}));
    children.push_back("Carl");
    const std::vector<std::string> lines = Between(Build(), "IX.", "STATE OF IOWA");
    ASSERT_GE(lines.size(), 3u);
    // Only the last three lines are compared, because the heading lines of section IX come before
    // the entries.
    const std::vector<std::string> entries(lines.end() - 3, lines.end());
    const std::vector<std::string> expected = {
        "\tAnna {Zoë} Lee\t05/06/99\t Y N Y N",
        "\tBen A/B\t12/31/01\t N Y N Y",
        "\tCarl\t        \t N N N N",
    };
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(HasParagraph(Build(), "\t|\t|\t|\tChild Born During Marriage"));
}

TEST_F(WorksheetForm2Test, FailureHalfWayPutsTheCountBack) {
    SupportCase& c = session_.supportCase;
    SetUntaxedWage(c.noncustodial, 24000);
    SetUntaxedWage(c.custodial, 12000);
    // With three children, section VIII reads the tables for two and one child. Removing either
    // file therefore makes the build fail part way, after the main amounts are done.
    c.supportChildren = "3";
    struct Case {
        const char* missingTable;
        const char* message;
    };
    const Case cases[] = {
        {"brmnoc2", "An error occured generating Worksheet Form #2.  Error code: 53, 813"},
        {"brmnoc1", "An error occured generating Worksheet Form #2.  Error code: 53, 815"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.missingTable);
        WriteTables({15, 25, 30, 35, 40});
        ASSERT_TRUE(Recalculate(session_));
        const auto inputsBefore = CaseFieldValues(c);
        const CalculationResult resultBefore = session_.result;
        // The file is removed only after the snapshot, so the snapshot comes from a full set of
        // tables.
        std::filesystem::remove(tables_.directory() / k.missingTable);
        int recoveries = 0;
        session_.recoverProgramDirectory = [&recoveries](Session&) { ++recoveries; };
        dialogs_.Clear();

        EXPECT_FALSE(DocumentText(session_, DocumentKind::worksheetForm2).has_value());
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{k.message});
        // The failure calls the directory recovery hook exactly once and leaves the case fields
        // and result equal to the snapshot.
        EXPECT_EQ(recoveries, 1);
        EXPECT_EQ(CaseFieldValues(c), inputsBefore);
        EXPECT_EQ(ResultDifferences(session_.result, resultBefore), std::vector<std::string>{});
        // The monthly support stays at 30 % of 2,000.00.
        EXPECT_EQ(c.monthlySupport, "$600.00");
    }
}

TEST_F(WorksheetForm2Test, ShowsTheBuiltForm) {
    SetUntaxedWage(session_.supportCase.noncustodial, 24000);
    ASSERT_TRUE(Recalculate(session_));
    const std::optional<std::string> text = DocumentText(session_, DocumentKind::worksheetForm2);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(session_.currentDocument, DocumentKind::worksheetForm2);
    // The text must start with this exact RTF header, fonts and left margin included.
    EXPECT_EQ(text->rfind("{\\rtf1\\ansi \\deflang1033\\deff0{\\fonttbl{\\f0\\fswiss \\fcharset0 \\fprq2 Times New "
                          "Roman;}}\\margl1440",
                          0),
              0u);
    EXPECT_EQ(text->back(), '}');
    for (const RtfParagraph& paragraph : ReadGeneratedRtf(*text).paragraphs) {
        for (const RtfRun& run : paragraph.runs) {
            if (!run.text.empty()) {
                // No run with text may be larger than 18 half-points, which is 9 points.
                EXPECT_LE(run.fontSizeHalfPoints, 18) << paragraph.Text();
            }
        }
    }

    BuildWorksheetForm2(session_);
    const auto written = ReadFileBytes(session_.programDirectory / "~form2.tmp");
    ASSERT_TRUE(written.has_value());
    // BuildWorksheetForm2 writes the same text to ~form2.tmp in the program directory, followed by
    // CR LF.
    EXPECT_EQ(*written, *text + "\r\n");
}

}  // namespace
