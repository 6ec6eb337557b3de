/*
 * Tests that Worksheet Form #1 comes out with the right parts, pages, amounts and wording. The
 * fixture writes flat guideline tables (one percentage for every cell) and sets two parents whose
 * taxes are overridden to zero, so each net monthly income is the wage divided by 12. Build runs
 * DocumentText for the form and parses the RTF back, and helpers locate paragraphs and pages in
 * the result. The cases cover the usual form, the visitation adjustment, split custody, the
 * every-other-year two-year form, escaping of case text, column fitting, error messages, and the
 * command that writes and shows the preview file. Other tests check that building leaves the case
 * and its results as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/CaseFields.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"
#include "session/DocumentPipeline.h"
#include "core/documents/WorksheetForm1.h"
#include "core/engine/EveryOtherYear.h"
#include "core/engine/GuidelineFixture.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "core/text/TextFile.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"
#include "support/ResultDifferences.h"
#include "support/RtfTestSupport.h"
#include "session/DocumentCommands.h"

namespace {

using namespace brenmoor;
using brenmoor::testing::AmountAtRightTab;
using brenmoor::testing::FakeDocumentViewer;
using brenmoor::testing::FakeUserDialogs;
using brenmoor::testing::FindParagraph;
using brenmoor::testing::ParagraphTexts;
using brenmoor::testing::ReadGeneratedRtf;
using brenmoor::testing::ResultDifferences;
using brenmoor::testing::TabFields;

// The message expected once whenever a parent's income block cannot be written.
constexpr const char* kBlockProblem = "There was a problem creating Child Support Worksheet Form #1";
// The form must begin with exactly this text, compared byte for byte against the raw output.
constexpr const char* kProlog =
    "{\\rtf1\\ansi \\deflang1033\\deff0\r\n"
    "{\\fonttbl\r\n"
    "{\\f0\\froman \\fcharset0 \\fprq2 Times New Roman;}\r\n"
    "{\\f1\\froman \\fcharset0 \\fprq2 Times New Roman;}\r\n"
    "{\\f2\\froman \\fcharset0 \\fprq2 Times New Roman;}\r\n"
    "{\\f20\\froman \\fcharset0 \\fprq2 Times New Roman;}\r\n"
    "}\r\n"
    "\\margl1440\\margr1440\\margt1440\\margb900\\hyphhotz936\\ftnbj\\ftnrstpg\\aftnnar\\viewkind1\\subfontbysize "
    "\\sectd \\sbknone\\headery1440\\footery1440\\endnhere\\endnhere\r\n"
    "\\fs20 \r\n";

// For example 2000 gives "$2,000.00", the form's money format.
std::string Money(double value) { return FormatPicture(value, "$##,##0.00"); }

// A parent whose taxes are overridden to zero: the net monthly income is
// exactly the yearly wage / 12.
void SetNetMonthly(ParentInputs& parent, double monthly) {
    // A monthly 2000 becomes a yearly wage of 24000. With the three tax overrides at zero, the net
    // comes back to 2000.
    parent.wageIncome = CommitAmountText(FormatPlainNumber(monthly * 12));
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

// The page (from 0) of the n-th paragraph containing `needle`; -1 when there
// is none.
int PageOf(const RtfDocument& document, std::string_view needle, int occurrence = 0) {
    int page = 0;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        if (paragraph.pageBreakBefore) ++page;
        // The post-decrement counts down matches: with occurrence 1 the first match is skipped and
        // the page of the second is returned.
        if (paragraph.Text().find(needle) != std::string::npos && occurrence-- == 0) return page;
    }
    // Returned when fewer than occurrence + 1 paragraphs match.
    return -1;
}

std::vector<const RtfParagraph*> FindAll(const RtfDocument& document, std::string_view needle) {
    std::vector<const RtfParagraph*> found;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        if (paragraph.Text().find(needle) != std::string::npos) found.push_back(&paragraph);
    }
    return found;
}

// The last tab field of the paragraph containing `label`.
std::string ValueOf(const RtfDocument& document, std::string_view label) {
    const RtfParagraph* paragraph = FindParagraph(document, label);
    // A readable marker instead of a crash, so a failed EXPECT_EQ shows which label was missing.
    if (paragraph == nullptr) return "(no line \"" + std::string(label) + "\")";
    // Assumes the paragraph has at least one tab field.
    return TabFields(*paragraph).back();
}

class WorksheetForm1Test : public ::testing::Test {
protected:
    // The constructor body runs after all members exist, so the table directory and dialogs are
    // ready to hand to the session.
    WorksheetForm1Test() {
        // 20 % for one child, 25 % for two, ... 40 % for five or more.
        for (int n = 1; n <= 5; ++n) WriteTable(n, 15.0 + 5.0 * n);
        // The form then reads these flat tables instead of the shipped ones.
        session_.programDirectory = tables_.directory();
        session_.dialogs = &dialogs_;
        c().noncustodial.name = "Alan Smith";
        c().custodial.name = "Beth Jones";
        // The noncustodial parent nets 2000.00 a month and the custodial parent 1250.00. Most
        // expected amounts below follow from these two figures.
        SetNetMonthly(c().noncustodial, 2000);
        SetNetMonthly(c().custodial, 1250);
        c().documentInformation.county = "Polk";
        c().documentInformation.lawyerName = "Carol Law";
    }

    SupportCase& c() { return session_.supportCase; }

    void WriteTable(int children, double percent) {
        // The lambda ignores both table coordinates, so every cell of the child count's table
        // holds `percent`.
        tables_.Write("brmnoc" + std::to_string(children), [percent](int, int) { return percent; });
    }

    // Builds the form and reads it back; a form that is not well-formed fails
    // the test.
    RtfDocument Build() {
        const std::optional<std::string> text = DocumentText(session_, DocumentKind::worksheetForm1);
        // On failure, the messages the form showed are printed with the test result.
        EXPECT_TRUE(text.has_value()) << ::testing::PrintToString(dialogs_.Messages());
        // Keeps the raw RTF for checks on its exact bytes.
        text_ = text.value_or("");
        // A failed build gives an empty document, so later lookups fail without a crash.
        return text ? ReadGeneratedRtf(*text) : RtfDocument{};
    }

    // The case with real taxes, on the shipped tables.
    void UseShippedTablesAndTaxes() {
        // The data directory from the build, holding the shipped tables.
        session_.programDirectory = BRENMOOR_DATA_DIR;
        // Default Overrides drop the zero-tax overrides, so real taxes are worked out.
        for (ParentInputs* parent : {&c().noncustodial, &c().custodial}) parent->overrides = Overrides{};
    }
    // Both parents earn; the noncustodial parent claims both children as
    // head of household, the custodial parent nobody.
    void UseTwoEarnersWhereTheNoncustodialParentClaims() {
        UseShippedTablesAndTaxes();
        c().noncustodial.wageIncome = "52000.00";
        c().noncustodial.dependentChildren = "2";
        c().noncustodial.filingStatus = "Head of House";
        c().custodial.wageIncome = "26000.00";
        c().custodial.dependentChildren = "0";
        c().custodial.filingStatus = "Single";
    }

    GuidelineFixture tables_;
    FakeUserDialogs dialogs_;
    Session session_;
    std::string text_;
};

TEST_F(WorksheetForm1Test, ThePartsComeInOrderOnThreePages) {
    struct Case {
        const char* petitionerParent;
        const char* petitioner;  // in capitals
        const char* respondent;
        const char* petitionerMonthly;
        const char* respondentMonthly;
        const char* firstTitleLine;
    };
    // The title line gains a trailing space when the custodial parent is Petitioner.
    const Case cases[] = {
        {"NC", "ALAN SMITH", "BETH JONES", "$2,000.00", "$1,250.00", "FORM 1"},
        {"C", "BETH JONES", "ALAN SMITH", "$1,250.00", "$2,000.00", "FORM 1 "},
        // An empty choice makes the custodial parent the Petitioner.
        {"", "BETH JONES", "ALAN SMITH", "$1,250.00", "$2,000.00", "FORM 1 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.petitionerParent);
        dialogs_.Clear();
        c().documentInformation.petitionerParent = k.petitionerParent;
        const RtfDocument form = Build();

        EXPECT_EQ(text_.substr(0, std::string_view(kProlog).size()), kProlog);
        EXPECT_TRUE(text_.ends_with("} "));
        // The three pages: part I, then part II (on the continuation page), then parts III to V.
        EXPECT_EQ(form.pageCount(), 3);
        ASSERT_FALSE(form.paragraphs.empty());
        EXPECT_EQ(form.paragraphs[0].Text(), k.firstTitleLine);
        EXPECT_EQ(form.paragraphs[0].alignment, RtfAlignment::center);

        // The claiming note does not fit beside a heading with these names:
        // it starts the heading's next line.
        const std::string partOne = std::string("I.\tNET MONTHLY INCOME OF PETITIONER, ") + k.petitioner + "\n(";
        const std::string partTwo = std::string("II.\tNET MONTHLY INCOME OF RESPONDENT, ") + k.respondent + "\n(";
        EXPECT_EQ(PageOf(form, partOne), 0);
        EXPECT_EQ(PageOf(form, "Child Support Guidelines Worksheet (cont'd)"), 1);
        EXPECT_EQ(PageOf(form, partTwo), 1);
        EXPECT_EQ(PageOf(form, "III.\tCALCULATION OF THE GUIDELINE AMOUNT OF SUPPORT"), 2);
        EXPECT_EQ(PageOf(form, "IV.  EXTRAORDINARY VISITATION ADJUSTMENT"), 2);
        EXPECT_EQ(PageOf(form, "V.\tSPECIAL FINDINGS"), 2);
        // The amount must sit at the right tab stop at 8800 twips.
        EXPECT_TRUE(AmountAtRightTab(form, "Average Monthly Income: (Petitioner)", k.petitionerMonthly, 8800));
        EXPECT_TRUE(AmountAtRightTab(form, "Average Monthly Income: (Respondent)", k.respondentMonthly, 8800));

        // Part III names the parents, not the parties.
        EXPECT_TRUE(AmountAtRightTab(form, "Custodial parent's net monthly income", "$1,250.00", 7450));
        EXPECT_TRUE(AmountAtRightTab(form, "Noncustodial parent's net monthly income", "$2,000.00", 8700));
        EXPECT_EQ(ValueOf(form, "B.\tNumber of children for whom support is sought:"), "1");
        // The percentage is written with a leading space, here the 20 % for one child.
        EXPECT_EQ(ValueOf(form, "Guideline percentage"), " 20%");
        // 20 % of the noncustodial net of 2000.00 is 400.00.
        EXPECT_TRUE(AmountAtRightTab(form, "C.\tGuideline monthly amount of support", "$400.00", 8700));

        // The represented Petitioner swears.
        EXPECT_NE(FindParagraph(form, std::string("\tI, ") + k.petitioner + ", do hereby swear"), nullptr);
        EXPECT_NE(FindParagraph(form, "STATE OF IOWA, COUNTY OF POLK:   ss:"), nullptr);
        EXPECT_NE(FindParagraph(form, "\t(Attorney for Petitioner)"), nullptr);
        // No dialog may be shown in a good build.
        EXPECT_TRUE(dialogs_.shown().empty());
    }
    // The last case left the choice empty, and building stored the custodial parent ("C") in its
    // place.
    EXPECT_EQ(c().documentInformation.petitionerParent, "C");
}

TEST_F(WorksheetForm1Test, GuidelineAmountAndVisitationAdjustment) {
    struct Case {
        const char* what;
        double percent;  // of the noncustodial net monthly income
        double noncustodialMonthly;
        const char* supportChildren;
        const char* band;
        int weekly;
        const char* guideline;
        const char* guidelineWeekly;  // empty: no weekly line
        const char* percentage;       // empty: part IV says None
        const char* reduction;
        const char* adjusted;
        bool minimumNote;
        const char* adjustedWeekly;
    };
    // Worked cases. 148 to 166 nights takes 20 %: 400 − 80 = 320. With 4 % of 2000, 80 − 16 = 64
    // is raised to the 75.00 minimum for two children, with a note. Weekly: 20 % of 2600 is 520 a
    // month and 520 × 12 / 52 = 120. With 15 % off, 520 − 78 = 442 and 442 × 12 / 52 = 102. For
    // three children, 167 and more takes 25 %: 400 − 100 = 300.
    const Case cases[] = {
        {"no extraordinary visitation", 20, 2000, "2", "0 to 127", 0, "$400.00", "", "", "", "", false, ""},
        {"148 to 166 on 400.00", 20, 2000, "2", "148 to 166", 0, "$400.00", "", "20%", "$80.00", "$320.00", false, ""},
        {"148 to 166 on 80.00: raised to the minimum for two", 4, 2000, "2", "148 to 166", 0, "$80.00", "", "20%",
         "$16.00", "$75.00", true, ""},
        {"weekly amount", 20, 2600, "1", "0 to 127", 1, "$520.00", "$120.00", "", "", "", false, ""},
        {"weekly amount, adjusted too", 20, 2600, "1", "128 to 147", 1, "$520.00", "$120.00", "15%", "$78.00",
         "$442.00", false, "$102.00"},
        {"167 and more", 20, 2000, "3", "167 and more", 0, "$400.00", "", "25%", "$100.00", "$300.00", false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Rewrites the table for this case's child count with this case's percentage, for example
        // "2" with 4.
        WriteTable(static_cast<int>(LeadingNumber(k.supportChildren)), k.percent);
        SetNetMonthly(c().noncustodial, k.noncustodialMonthly);
        c().supportChildren = k.supportChildren;
        c().visitationBand = k.band;
        c().showWeeklyAmount = k.weekly;
        const RtfDocument form = Build();

        EXPECT_TRUE(AmountAtRightTab(form, "C.\tGuideline monthly amount of support", k.guideline, 8700));
        const RtfParagraph* weekly = FindParagraph(form, "Guideline weekly amount of support");
        // An empty expected string means the line must be absent.
        if (*k.guidelineWeekly) {
            ASSERT_NE(weekly, nullptr);
            EXPECT_TRUE(AmountAtRightTab(*weekly, k.guidelineWeekly, 5700));
        } else {
            EXPECT_EQ(weekly, nullptr);
        }

        const RtfParagraph* heading = FindParagraph(form, "(only if court-ordered visitation exceeds 127 overnights");
        ASSERT_NE(heading, nullptr);
        if (!*k.percentage) {
            // Without an adjustment, part IV's heading ends in "None" and its lines are left out.
            EXPECT_TRUE(heading->Text().ends_with("per year) - None"));
            EXPECT_EQ(FindParagraph(form, "Guideline amount of child support"), nullptr);
            continue;
        }
        // The heading line repeats the last amount of part III.
        EXPECT_TRUE(heading->Text().ends_with(std::string("per year)") + (*k.guidelineWeekly ? k.guidelineWeekly : k.guideline)));
        EXPECT_TRUE(AmountAtRightTab(form, "A.\t Guideline amount of child support", k.guideline, 7450));
        EXPECT_TRUE(FindParagraph(form, "non-custodial parent: ")->Text().ends_with(k.band));
        EXPECT_TRUE(AmountAtRightTab(form, "Extraordinary Visitation Adjustment Percentage:", k.percentage, 7450));
        EXPECT_TRUE(AmountAtRightTab(form, "D.\tExtraordinary Visitation Adjustment:", k.reduction, 7450));
        EXPECT_TRUE(AmountAtRightTab(form, "E.\tGuideline Monthly Amount - Adjusted", k.adjusted, 7450));
        // The minimum note appears only when the adjusted amount was raised to the minimum.
        EXPECT_EQ(FindParagraph(form, "* Minimum child support under guidelines") != nullptr, k.minimumNote);
        const RtfParagraph* adjustedWeekly = FindParagraph(form, "Guideline Weekly Amount - Adjusted");
        if (*k.adjustedWeekly) {
            ASSERT_NE(adjustedWeekly, nullptr);
            EXPECT_TRUE(AmountAtRightTab(*adjustedWeekly, k.adjustedWeekly, 8700));
        } else {
            EXPECT_EQ(adjustedWeekly, nullptr);
        }
    }
}

TEST_F(WorksheetForm1Test, EachParentBlockFollowsItsOwnParent) {
    struct Case {
        const char* noncustodialDependents;
        const char* custodialDependents;
        const char* noncustodialClaim;
        const char* custodialClaim;
    };
    const Case cases[] = {
        {"0", "1", "(claiming 0 children as tax dependents)", "(claiming 1 child as tax dependents)"},
        {"1", "3", "(claiming 1 child as tax dependents)", "(claiming 3 children as tax dependents)"},
    };
    // Other income that federal tax leaves alone, for the noncustodial parent only.
    c().noncustodial.otherIncome[0].amount = "1200.00";
    c().noncustodial.otherIncome[0].countsForFederal = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.noncustodialDependents) + "/" + k.custodialDependents);
        c().noncustodial.dependentChildren = k.noncustodialDependents;
        c().custodial.dependentChildren = k.custodialDependents;
        const RtfDocument form = Build();

        const RtfParagraph* partOne = FindParagraph(form, "I.\tNET MONTHLY INCOME OF PETITIONER, ALAN SMITH");
        const RtfParagraph* partTwo = FindParagraph(form, "II.\tNET MONTHLY INCOME OF RESPONDENT, BETH JONES");
        ASSERT_TRUE(partOne && partTwo);
        EXPECT_TRUE(partOne->Text().ends_with(k.noncustodialClaim));
        EXPECT_TRUE(partTwo->Text().ends_with(k.custodialClaim));
        // Each parent's own dependents count appears in its own "self plus" line.
        EXPECT_NE(FindParagraph(form, std::string("self plus ") + k.noncustodialDependents + " dependents"), nullptr);
        EXPECT_NE(FindParagraph(form, std::string("self plus ") + k.custodialDependents + " dependents"), nullptr);

        // Only income outside federal tax is remarked on.
        const auto untaxed = FindAll(form, "untaxed)");
        ASSERT_EQ(untaxed.size(), 1u);
        EXPECT_EQ(TabFields(*untaxed[0])[1], "Gross Annual Taxable Income    ($1,200.00 untaxed)");
        // The wage part, 24000.00, sits at 6880 twips on the same line as the remark.
        EXPECT_TRUE(AmountAtRightTab(*untaxed[0], "$24,000.00", 6880));
        EXPECT_TRUE(AmountAtRightTab(form, "\tTOTAL:", "$25,200.00", 8800));

        // The child tax credit lines appear for a parent with a credit, with
        // the credit "#,##0.00" in angle brackets.
        const auto credit = FindAll(form, "Federal Tax Credit for Dependent Children");
        std::vector<std::string> expected;
        // The expected credit lines, in the form's order (noncustodial, then custodial), come from
        // the credit amounts held in the case. A parent with no credit gets no line.
        for (const ParentInputs* parent : {&c().noncustodial, &c().custodial}) {
            const double amount = LeadingNumber(parent->credits.federalCreditAmount);
            if (amount > 0) expected.push_back("<" + FormatPicture(amount, "#,##0.00") + ">");
        }
        ASSERT_EQ(credit.size(), expected.size());
        for (std::size_t i = 0; i < credit.size(); ++i) EXPECT_EQ(TabFields(*credit[i]).back(), expected[i]);
    }
    // The two blocks' few differences follow the parent.
    const RtfDocument form = Build();
    EXPECT_NE(FindParagraph(form, "less 1/2 self-employment (FICA) tax: "), nullptr);
    EXPECT_NE(FindParagraph(form, "less 1/2 self-employment (FICA) tax \t"), nullptr);
    EXPECT_NE(FindParagraph(form, "Applicable rate (7.65% or 15.3% as adjusted)"), nullptr);
    EXPECT_NE(FindParagraph(form, "Applicable rate (7.65% wages or 15.3% self-employment as adjusted)"), nullptr);
}

TEST_F(WorksheetForm1Test, SplitCustodyReplacesPartThree) {
    struct Case {
        const char* what;
        int mode;
        const char* petitionerParent;
        double custodialMonthly;
        const char* withNoncustodial;
        const char* withCustodial;
        const char* counts;
        const char* petitionerPercentage;
        const char* respondentPercentage;
        const char* petitionerSupport;
        const char* respondentSupport;
        const char* owes;  // empty: no such line
    };
    // The noncustodial parent pays 25 % of 2,000.00 for the two children in
    // the custodial parent's care, the custodial parent 20 % of 1,250.00 for
    // the one in the noncustodial parent's.
    const Case cases[] = {
        {"noncustodial Petitioner", 2, "NC", 1250, "1", "2", "Petitioner has 2 children, Respondent has 1 child",
         "X25%", "X20%", "$500.00", "$250.00", "\tAlan Smith owes $250.00 in monthly child support"},
        {"custodial Petitioner", 2, "C", 1250, "1", "2", "Petitioner has 1 child, Respondent has 2 children", "X20%",
         "X25%", "$250.00", "$500.00", "\tAlan Smith owes $250.00 in monthly child support"},
        {"an older file's mode 1", 1, "NC", 1250, "1", "2", "Petitioner has 2 children, Respondent has 1 child",
         "X25%", "X20%", "$500.00", "$250.00", "\tAlan Smith owes $250.00 in monthly child support"},
        {"equal supports: nobody owes", 2, "NC", 2000, "1", "1", "Petitioner has 1 child, Respondent has 1 child",
         "X20%", "X20%", "$400.00", "$400.00", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c().splitCustodyMode = k.mode;
        c().documentInformation.petitionerParent = k.petitionerParent;
        c().splitChildrenWithNoncustodial = k.withNoncustodial;
        c().splitChildrenWithCustodial = k.withCustodial;
        SetNetMonthly(c().custodial, k.custodialMonthly);
        const RtfDocument form = Build();

        // Who is Petitioner decides which parent's income appears on the Petitioner's line.
        const bool nc = std::string_view(k.petitionerParent) == "NC";
        const std::string custodial = Money(k.custodialMonthly);
        EXPECT_TRUE(AmountAtRightTab(form, "A.\tPetitioner's net monthly income:", nc ? "$2,000.00" : custodial, 5500));
        EXPECT_TRUE(AmountAtRightTab(form, "\tRespondent's net monthly income:", nc ? custodial : "$2,000.00", 7200));
        EXPECT_NE(FindParagraph(form, "B.\tNumber of children for whom support is sought:  (split custody)"), nullptr);
        EXPECT_NE(FindParagraph(form, std::string("\t") + k.counts), nullptr);
        EXPECT_TRUE(AmountAtRightTab(form, "Petitioner's Guideline percentage", k.petitionerPercentage, 5500));
        EXPECT_TRUE(AmountAtRightTab(form, "Respondent's Guideline percentage", k.respondentPercentage, 7200));
        EXPECT_TRUE(AmountAtRightTab(form, "C.\tPetitioner's Guideline amount of support", k.petitionerSupport, 5500));
        EXPECT_TRUE(AmountAtRightTab(form, "\tRespondent's Guideline amount of support", k.respondentSupport, 7200));
        const RtfParagraph* owes = FindParagraph(form, " owes ");
        if (*k.owes) {
            ASSERT_NE(owes, nullptr);
            EXPECT_EQ(owes->Text(), k.owes);
        } else {
            EXPECT_EQ(owes, nullptr);
        }
        // Split custody's part III replaces the usual part III's lines altogether.
        EXPECT_EQ(FindParagraph(form, "Custodial parent's net monthly income"), nullptr);
    }
}

TEST_F(WorksheetForm1Test, EveryOtherYearWritesBothYearsAndTheAverage) {
    UseTwoEarnersWhereTheNoncustodialParentClaims();
    c().supportChildren = "2";

    // Each year's support, worked out on copies of the case.
    const auto supportWith = [&](const char* ncCount, const char* ncStatus, const char* cCount, const char* cStatus) {
        Session copy;
        copy.programDirectory = session_.programDirectory;
        copy.supportCase = session_.supportCase;
        copy.supportCase.noncustodial.dependentChildren = ncCount;
        copy.supportCase.noncustodial.filingStatus = ncStatus;
        copy.supportCase.custodial.dependentChildren = cCount;
        copy.supportCase.custodial.filingStatus = cStatus;
        EXPECT_TRUE(Recalculate(copy));
        return copy.result.guidelineSupport;
    };
    const double yearOne = supportWith("2", "Head of House", "0", "Single");
    // Year two swaps the claims and filing statuses between the parents.
    const double yearTwo = supportWith("0", "Single", "2", "Head of House");
    // The years must differ at the cent, or the checks below could not tell them apart.
    ASSERT_NE(Money(yearOne), Money(yearTwo));

    ASSERT_TRUE(Recalculate(session_));
    // The scenario is recorded after a Recalculate, from presets derived from the case.
    RecordEveryOtherYearScenario(session_, EveryOtherYearPresets(c()));
    const RtfDocument form = Build();

    // Page breaks after each parent block, after each year's part IV and
    // before the summary: the seven pages the question announces.
    EXPECT_EQ(form.pageCount(), 7);
    EXPECT_EQ(PageOf(form, "I.\tNET MONTHLY INCOME OF PETITIONER", 0), 0);
    EXPECT_EQ(PageOf(form, "II.\tNET MONTHLY INCOME OF RESPONDENT", 0), 1);
    EXPECT_EQ(PageOf(form, "CALCULATION OF THE GUIDELINE AMOUNT OF SUPPORT  - YEAR ONE"), 2);
    EXPECT_EQ(PageOf(form, "EXTRAORDINARY VISITATION ADJUSTMENT  - YEAR ONE"), 2);
    EXPECT_EQ(PageOf(form, "I.\tNET MONTHLY INCOME OF PETITIONER", 1), 3);
    EXPECT_EQ(PageOf(form, "II.\tNET MONTHLY INCOME OF RESPONDENT", 1), 4);
    EXPECT_EQ(PageOf(form, "CALCULATION OF THE GUIDELINE AMOUNT OF SUPPORT  - YEAR TWO"), 5);
    EXPECT_EQ(PageOf(form, "EXTRAORDINARY VISITATION ADJUSTMENT  - YEAR TWO"), 5);
    EXPECT_EQ(PageOf(form, "SUMMARY AND OFFSET OF CLAIMING CHILDREN AS TAX DEPENDENTS EVERY OTHER YEAR"), 6);
    EXPECT_EQ(PageOf(form, "V.\tSPECIAL FINDINGS"), 6);

    EXPECT_EQ(PageOf(form, "this page represents the 1st year for Alan Smith"), 0);
    EXPECT_EQ(PageOf(form, "this page represents the 1st year for Beth Jones"), 1);
    EXPECT_EQ(PageOf(form, "this page represents the 2nd year for Alan Smith"), 3);
    EXPECT_EQ(PageOf(form, "this page represents the 2nd year for Beth Jones"), 4);
    // The second year has the claims swapped.
    const auto partOne = FindAll(form, "I.\tNET MONTHLY INCOME OF PETITIONER");
    ASSERT_EQ(partOne.size(), 2u);
    EXPECT_TRUE(partOne[0]->Text().ends_with("(claiming 2 children as tax dependents)"));
    EXPECT_TRUE(partOne[1]->Text().ends_with("(claiming 0 children as tax dependents)"));

    const auto guideline = FindAll(form, "C.\tGuideline monthly amount of support");
    ASSERT_EQ(guideline.size(), 2u);
    EXPECT_TRUE(AmountAtRightTab(*guideline[0], Money(yearOne), 8700));
    EXPECT_TRUE(AmountAtRightTab(*guideline[1], Money(yearTwo), 8700));

    const std::vector<std::string> texts = ParagraphTexts(form);
    // The summary sentence must match a whole paragraph exactly, trailing space included.
    const std::string owes = "Alan Smith owes " + Money(yearOne) + " monthly for the first year and " +
                             Money(yearTwo) + " monthly for the next year. ";
    const std::string average =
        "Therefore, the average monthly child support amount owed is " + Money((yearOne + yearTwo) / 2) + " ";
    EXPECT_NE(std::find(texts.begin(), texts.end(), owes), texts.end()) << owes;
    EXPECT_NE(std::find(texts.begin(), texts.end(), average), texts.end()) << average;
    EXPECT_EQ(session_.everyOtherYear.stage, 3);

    // The next Form 1 is an ordinary one again.
    const RtfDocument next = Build();
    EXPECT_EQ(next.pageCount(), 3);
    EXPECT_EQ(FindParagraph(next, "YEAR ONE"), nullptr);
    EXPECT_EQ(FindParagraph(next, "SUMMARY AND OFFSET"), nullptr);
}

TEST_F(WorksheetForm1Test, EveryOtherYearInSplitCustodyNamesWhoOwesEachYear) {
    UseShippedTablesAndTaxes();
    // The table directory goes back in after the taxes are reset, so taxes are real but the tables
    // stay flat.
    session_.programDirectory = tables_.directory();  // flat tables, real taxes
    c().noncustodial.wageIncome = "40000.00";
    c().noncustodial.dependentChildren = "2";
    c().noncustodial.filingStatus = "Head of House";
    c().custodial.wageIncome = "38000.00";
    c().custodial.dependentChildren = "0";
    c().custodial.filingStatus = "Single";
    c().splitCustodyMode = 2;
    c().splitChildrenWithNoncustodial = "1";
    c().splitChildrenWithCustodial = "1";
    ASSERT_TRUE(Recalculate(session_));
    // Split custody needs its own recalculation after the usual one.
    ASSERT_TRUE(RecalculateSplit(session_));

    RecordEveryOtherYearScenario(session_, EveryOtherYearPresets(c()));
    const RtfDocument form = Build();
    const EveryOtherYearScenario& s = session_.everyOtherYear;
    // The claims swing the offset from one parent to the other.
    ASSERT_EQ(s.yearOneOwedBy, "NC");
    ASSERT_EQ(s.yearTwoOwedBy, "C");

    // The years' amounts are the offsets that each year's part III owes.
    const auto owesLines = FindAll(form, " in monthly child support");
    ASSERT_EQ(owesLines.size(), 2u);
    EXPECT_EQ(owesLines[0]->Text(), "\tAlan Smith owes " + Money(s.yearOneSupport) + " in monthly child support");
    EXPECT_EQ(owesLines[1]->Text(), "\tBeth Jones owes " + Money(s.yearTwoSupport) + " in monthly child support");

    const std::vector<std::string> texts = ParagraphTexts(form);
    const std::string owes = "Alan Smith owes " + Money(s.yearOneSupport) + " monthly for the first year and " +
                             "Beth Jones owes " + Money(s.yearTwoSupport) + " monthly for the next year. ";
    EXPECT_NE(std::find(texts.begin(), texts.end(), owes), texts.end()) << owes;
    // Half the difference between the years. A positive offset means the year-one payer owes on
    // average, for example (300 − 100) / 2 = 100 by Alan Smith.
    const double offset = (s.yearOneSupport - s.yearTwoSupport) / 2;
    const std::string average = "Therefore, the average monthly child support amount owed is " +
                                Money(std::fabs(offset)) + " by " + (offset > 0 ? "Alan Smith" : "Beth Jones") + " ";
    EXPECT_NE(std::find(texts.begin(), texts.end(), average), texts.end()) << average;
}

TEST_F(WorksheetForm1Test, CaseTextCannotBreakTheDocument) {
    // The UTF-8 "ë" together with braces, backslashes and "\par" in case text must print literally
    // and never act as RTF.
    c().noncustodial.name = "Zo\xC3\xAB {Jr.} \\ O'Brien";
    DocumentInformation& info = c().documentInformation;
    info.county = "Black {Hawk} \\";
    info.lawyerName = "Ann \\ {Law}";
    info.lawyerPin = "12{3}";
    info.firmName = "Smith & {Co} \\par";
    info.deviations = "first\nsecond {x}";
    info.exhibitNumber = "7{a}";
    info.docketNumber = "CV\\1";
    info.requestedSupport = "}400{";
    info.noncustodial.employer1Name = "Acme {Inc}";
    info.noncustodial.employer1Income = "52,000 \\yr";
    info.custodial.imputedIncome = "{none}";
    const RtfDocument form = Build();

    // Nothing but plain ASCII reaches the file: "ë" is written as an escape.
    for (const char ch : text_) ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
    // Headings print names in capitals, so the escaped letter appears as its capital form.
    EXPECT_NE(text_.find("ZO\\'cb"), std::string::npos);

    // Each expected line must match a whole paragraph. The braces, backslashes, "\par" and the
    // newline in the deviations all come back as text.
    const std::vector<std::string> expected = {
        "CHILD SUPPORT GUIDELINES WORKSHEET       Petitioner's Exhibit 7{a}",
        "Docket No: CV\\1",
        "I.\tNET MONTHLY INCOME OF PETITIONER, ZO\xC3\x8B {JR.} \\ O'BRIEN\n(claiming 0 children as tax dependents)",
        "\tAcme {Inc}\t52,000 \\yr",
        "A.\tIncome imputed to Respondent:  {none}",
        "\tfirst\nsecond {x}",
        "D.\tRequested amount of child support \t}400{ per month",
        " STATE OF IOWA, COUNTY OF BLACK {HAWK} \\:   ss:",
        "\tI, ZO\xC3\x8B {JR.} \\ O'BRIEN, do hereby swear or affirm that the foregoing statement is true, complete "
        "and correct as I verily believe from all information available to me at this time.",
        "\tAnn \\ {Law}, PIN# 12{3}",
        "\tSmith & {Co} \\par",
    };
    const std::vector<std::string> texts = ParagraphTexts(form);
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    }
}

// The claiming note stays on the heading's line only where it fits there;
// else it starts the next line, under the heading's text (its hanging
// indent), not under the numeral.
TEST_F(WorksheetForm1Test, ClaimingNoteBesideTheHeadingOnlyWhenItFits) {
    // A short name leaves room, so the note follows two tabs. The long name pushes the note onto a
    // new line.
    const std::pair<const char*, const char*> cases[] = {
        {"Al", "I.\tNET MONTHLY INCOME OF PETITIONER, AL\t\t(claiming"},
        {"Linda M. Hallorann", "I.\tNET MONTHLY INCOME OF PETITIONER, LINDA M. HALLORANN\n(claiming"},
    };
    for (const auto& [name, heading] : cases) {
        SCOPED_TRACE(name);
        c().documentInformation.petitionerParent = "NC";
        c().noncustodial.name = name;
        const RtfDocument form = Build();
        const auto found = std::find_if(form.paragraphs.begin(), form.paragraphs.end(), [&](const RtfParagraph& p) {
            return p.Text().starts_with(heading);
        });
        ASSERT_NE(found, form.paragraphs.end());
        // A 360-twip hanging indent: the numeral hangs left and the following lines line up with
        // the heading text.
        EXPECT_EQ(found->leftIndentTwips, 360);
        EXPECT_EQ(found->firstLineIndentTwips, -360);
    }
}

// The attorney's name with its PIN stays on one line in its column: the
// longest name the list takes prints whole, a wider one is cut, PIN kept.
TEST_F(WorksheetForm1Test, AttorneyLineFitsItsColumn) {
    struct Case {
        std::string name;
        std::string pin;
        std::string printed;
    };
    // Forty 'W's are too wide: with a long PIN, 13 fit; with no PIN, 27 fit and the ", PIN# " part
    // is left out.
    const Case cases[] = {
        {"Alexandra Catherine Montgomery-Fitzgerald", "AT0012345",
         "\tAlexandra Catherine Montgomery-Fitzgerald, PIN# AT0012345"},
        {std::string(40, 'W'), "AT0012345678901234567", "\t" + std::string(13, 'W') + ", PIN# AT0012345678901234567"},
        {std::string(40, 'W'), "", "\t" + std::string(27, 'W')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.printed);
        c().documentInformation.lawyerName = k.name;
        c().documentInformation.lawyerPin = k.pin;
        const std::vector<std::string> texts = ParagraphTexts(Build());
        const auto line = std::find(texts.begin(), texts.end(), "\t(Attorney for Petitioner)");
        // Rules out the first paragraph, so that line - 1 below is valid.
        ASSERT_NE(line, texts.begin());
        ASSERT_NE(line, texts.end());
        EXPECT_EQ(*(line - 1), k.printed);
    }
}

TEST_F(WorksheetForm1Test, BuildingLeavesTheCaseAsItWas) {
    struct Case {
        const char* what;
        const char* petitionerParent;
        int splitMode;
        bool everyOtherYear;
    };
    const Case cases[] = {
        {"usual, noncustodial Petitioner", "NC", 0, false},
        {"usual, custodial Petitioner", "C", 0, false},
        {"split custody", "NC", 2, false},
        {"every other year", "NC", 0, true},
        {"every other year in split custody", "C", 2, true},
    };
    UseTwoEarnersWhereTheNoncustodialParentClaims();
    c().splitChildrenWithNoncustodial = "1";
    c().splitChildrenWithCustodial = "2";
    c().visitationBand = "0 to 127";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c().documentInformation.petitionerParent = k.petitionerParent;
        c().splitCustodyMode = k.splitMode;
        ASSERT_TRUE(Recalculate(session_));
        ASSERT_TRUE(RecalculateSplit(session_));
        // A snapshot of inputs, results, the shown support and the split text, taken before the
        // every-other-year scenario is recorded.
        const auto inputsBefore = CaseFieldValues(c());
        const CalculationResult resultBefore = session_.result;
        const std::string shownBefore = c().monthlySupport;
        const std::string splitBefore = session_.split.splitDifferenceText;
        if (k.everyOtherYear) RecordEveryOtherYearScenario(session_, EveryOtherYearPresets(c()));

        Build();

        EXPECT_EQ(CaseFieldValues(c()), inputsBefore);
        EXPECT_EQ(ResultDifferences(session_.result, resultBefore), std::vector<std::string>{});
        EXPECT_EQ(c().monthlySupport, shownBefore);
        EXPECT_EQ(session_.split.splitDifferenceText, splitBefore);
        // Building does record which document is current.
        EXPECT_EQ(session_.currentDocument, DocumentKind::worksheetForm1);
    }
}

TEST_F(WorksheetForm1Test, ABadAmountInAParentBlockIsToldAndTheFormGoesOn) {
    // An amount no number can hold, in the noncustodial parent's union dues.
    c().noncustodial.unionDues = "1e999";
    struct Case {
        const char* petitionerParent;
        std::size_t pensionLines;  // "2. Mandatory Pension" lines that made it
        bool partTwo;
    };
    const Case cases[] = {
        // The noncustodial Petitioner's generator gives up the rest of both blocks.
        {"NC", 0, false},
        // The other goes on with the next line.
        {"C", 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.petitionerParent);
        dialogs_.Clear();
        c().documentInformation.petitionerParent = k.petitionerParent;
        const RtfDocument form = Build();
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kBlockProblem});
        EXPECT_EQ(FindAll(form, "2. Mandatory Pension").size(), k.pensionLines);
        EXPECT_EQ(FindParagraph(form, "II.\tNET MONTHLY INCOME OF RESPONDENT") != nullptr, k.partTwo);
        EXPECT_NE(FindParagraph(form, "III.\tCALCULATION OF THE GUIDELINE AMOUNT OF SUPPORT"), nullptr);
        EXPECT_NE(FindParagraph(form, "V.\tSPECIAL FINDINGS"), nullptr);
    }
}

TEST_F(WorksheetForm1Test, FailuresAreToldWithTheStageReached) {
    // A deduction no number can hold makes the net income endless: the
    // block tells of it, part III stops the form.
    c().noncustodial.priorChildSupport = "-1e999";
    // The form is not produced, and both the block's message and the error with its codes are
    // shown, in that order.
    EXPECT_FALSE(DocumentText(session_, DocumentKind::worksheetForm1).has_value());
    EXPECT_EQ(dialogs_.Messages(),
              (std::vector<std::string>{kBlockProblem,
                                        "An error occured generating Worksheet Form #1.  Error code: 6, 19111"}));
}

TEST_F(WorksheetForm1Test, AYearThatCannotBeCalculatedStopsTheFormAndPutsTheClaimsBack) {
    // Real taxes and no guideline tables at all: a noncustodial net income
    // below 501.00 needs no table (the minimum applies), one above does.
    UseShippedTablesAndTaxes();
    GuidelineFixture empty;
    session_.programDirectory = empty.directory();
    int recoveries = 0;
    // Counts how often the session asks to recover its program directory.
    session_.recoverProgramDirectory = [&](Session&) { ++recoveries; };
    c().noncustodial.wageIncome = "30000.00";
    c().noncustodial.dependentChildren = "0";
    c().noncustodial.filingStatus = "Single";
    c().custodial.dependentChildren = "2";
    c().custodial.filingStatus = "Head of House";

    // A prior support obligation that puts year one below 501.00 a month and
    // year two, with the children's exemptions and credit, above it.
    const auto netMonthly = [&](const char* count, const char* status) {
        Session copy;
        copy.programDirectory = session_.programDirectory;
        copy.supportCase = session_.supportCase;
        copy.supportCase.noncustodial.dependentChildren = count;
        copy.supportCase.noncustodial.filingStatus = status;
        Recalculate(copy);
        return copy.result.noncustodial.netMonthlyIncome;
    };
    const double one = netMonthly("0", "Single");
    const double two = netMonthly("2", "Head of House");
    ASSERT_GT(two - one, 20);
    // Worked: a prior support of (one + two) / 2 − 501 a month leaves year one at 501 − (two −
    // one) / 2 and year two at 501 + (two − one) / 2. The gap of more than 20 puts each year at
    // least 10 away from 501.
    c().noncustodial.priorChildSupport = CommitAmountText(FormatPlainNumber(12 * ((one + two) / 2 - 501)));
    ASSERT_TRUE(Recalculate(session_));
    const auto inputsBefore = CaseFieldValues(c());
    const CalculationResult resultBefore = session_.result;

    RecordEveryOtherYearScenario(session_, EveryOtherYearPresets(c()));
    EXPECT_FALSE(DocumentText(session_, DocumentKind::worksheetForm1).has_value());

    // The form stops with a single error. The directory is recovered once, the scenario is reset
    // to stage 0, and the case and results are restored.
    EXPECT_EQ(dialogs_.Messages(),
              std::vector<std::string>{"An error occured generating Worksheet Form #1.  Error code: 53, 813"});
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(session_.everyOtherYear.stage, 0);
    EXPECT_EQ(CaseFieldValues(c()), inputsBefore);
    EXPECT_EQ(ResultDifferences(session_.result, resultBefore), std::vector<std::string>{});
}

TEST_F(WorksheetForm1Test, TheCommandsShowTheForm) {
    FakeDocumentViewer viewer;
    session_.documentViewer = &viewer;
    BuildWorksheetForm1(session_);

    // The preview is written as "~form1.tmp" in the program directory, here the fixture's tables
    // directory.
    const std::filesystem::path file = tables_.directory() / "~form1.tmp";
    EXPECT_EQ(viewer.loaded, file);
    EXPECT_EQ(viewer.caption, "PREVIEW - ~form1.tmp");
    const auto bytes = ReadFileBytes(file);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<std::string> text = DocumentText(session_, DocumentKind::worksheetForm1);
    ASSERT_TRUE(text.has_value());
    // The file holds the form's text followed by a CRLF.
    EXPECT_EQ(*bytes, *text + "\r\n");

    // ACCEPT of the every-other-year window records the claims and shows the
    // two-year form.
    c().noncustodial.dependentChildren = "1";
    // ACCEPT records the scenario, rebuilds the same preview file and ends at stage 3. The
    // custodial parent's next-year claim takes the noncustodial parent's count, "1".
    AcceptEveryOtherYear(session_, EveryOtherYearPresets(c()));
    EXPECT_EQ(session_.everyOtherYear.stage, 3);
    EXPECT_EQ(session_.everyOtherYear.custodial.nextDependentChildren, "1");
    const auto twoYears = ReadFileBytes(file);
    ASSERT_TRUE(twoYears.has_value());
    EXPECT_NE(twoYears->find("- YEAR TWO"), std::string::npos);
    EXPECT_TRUE(dialogs_.shown().empty());
}

}  // namespace
