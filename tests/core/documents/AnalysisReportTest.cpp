/*
 * Tests the analysis document by building it from a recalculated case and checking its parsed RTF
 * paragraphs against expected text. The fixture's session reads the guideline tables from the data
 * directory, or from five single-percentage tables written by UseFlatTables. Build recalculates
 * the case and its split pass, builds the analysis, and asserts that the case, the result and the
 * dialogs are untouched. Helpers then pick paragraphs out by exact text or by the stretch between
 * two markers. Expected figures for the claiming scenarios come from WithClaims, which
 * recalculates a copy of the session with other dependent claims.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text/FixedWidthText.h"
#include "core/model/CaseFields.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"
#include "core/documents/AnalysisReport.h"
#include "core/engine/GuidelineFixture.h"
#include "core/engine/GuidelineTables.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "core/text/TextFile.h"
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

// An amount as the two columns print it.
std::string Cell(double value) { return AlignRight(FormatPicture(value, "###0.00"), 12); }

// Enters a yearly wage and sets the federal, state and FICA overrides to zero, so no tax is taken.
// Unless other deductions are entered, the net monthly income is then the wage divided by twelve:
// 2950 * 12 gives 2,950 a month, which the warning cases compare against cutoffs.
void SetUntaxedWage(ParentInputs& parent, double yearly) {
    parent.wageIncome = CommitAmountText(FormatPlainNumber(yearly));
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

// The session is declared after the fake dialogs, so the pointer the constructor stores refers to
// a member that is already built.
class AnalysisReportTest : public ::testing::Test {
protected:
    AnalysisReportTest() {
        // The tests start from the real guideline tables; UseFlatTables later points the directory
        // elsewhere.
        session_.programDirectory = BRENMOOR_DATA_DIR;
        // Notices reach the fake dialogs, so Build can assert that none were raised.
        session_.dialogs = &dialogs_;
    }

    // Guideline tables with one percentage whatever the incomes.
    void UseFlatTables(double percent, int rows = 64) {
        // Writes tables brmnoc1 to brmnoc5, each returning `percent` for every cell, with `rows`
        // rows.
        for (int n = 1; n <= 5; ++n) {
            tables_.Write("brmnoc" + std::to_string(n), [percent](int, int) { return percent; }, rows);
        }
        // Points the session at the written tables only after all five exist, so the next
        // recalculation reads them.
        session_.programDirectory = tables_.directory();
    }

    // Builds the analysis from the recalculated case and its split pass, its
    // notices shown as the program shows them; the case, its last result and
    // the main screen's amount must come out as they went in.
    RtfDocument Build() {
        // The analysis reads the last result and the split pass, so both must be current before it
        // is built.
        EXPECT_TRUE(Recalculate(session_));
        EXPECT_TRUE(RecalculateSplit(session_));
        // Snapshots of the inputs and the result, so the checks below can prove that the scenario
        // runs inside AnalysisText leave nothing changed.
        const auto inputsBefore = CaseFieldValues(session_.supportCase);
        const CalculationResult resultBefore = session_.result;
        // The tables come from the session's program directory, so a test that called
        // UseFlatTables builds with its single percentage.
        GuidelineTableFiles tables(session_.programDirectory);
        // Notices go through Tell, as the program shows them, so any notice ends up in dialogs_
        // and fails the check below.
        const DocumentBuild build =
            AnalysisText(session_.supportCase, session_.result, session_.split, true, tables,
                         [this](const std::string& text) { Tell(session_, text); });
        // The error code and stage make a failed build readable in the test output.
        EXPECT_TRUE(build.succeeded) << "error " << build.errorCode << ", " << build.stage;
        EXPECT_EQ(CaseFieldValues(session_.supportCase), inputsBefore);
        EXPECT_EQ(ResultDifferences(session_.result, resultBefore), std::vector<std::string>{});
        EXPECT_TRUE(dialogs_.Messages().empty());
        // A failed build yields an empty document, so later lookups fail their assertions instead
        // of reading parse output of bad text.
        return build.succeeded ? ReadGeneratedRtf(build.text) : RtfDocument{};
    }

    static bool HasParagraph(const RtfDocument& document, const std::string& text) {
        for (const std::string& paragraph : ParagraphTexts(document)) {
            // The match is exact: leading spaces, tabs and case all count.
            if (paragraph == text) return true;
        }
        return false;
    }

    // The non-empty paragraphs after the first one containing `from`, up to
    // the first later one containing `to` (or the end).
    static std::vector<std::string> Between(const RtfDocument& document, const std::string& from,
                                            const std::string& to = "\x01") {
        // Example: with `from` "Filing Status:", the first element is the note paragraph that
        // follows that row. The default `to` is a control character no paragraph is expected to
        // contain, so the scan then runs to the end.
        std::vector<std::string> lines;
        bool inside = false;
        for (const std::string& paragraph : ParagraphTexts(document)) {
            if (!inside) {
                // The paragraph containing `from` is itself left out; collection starts with the
                // one after it.
                inside = paragraph.find(from) != std::string::npos;
                continue;
            }
            // The paragraph containing `to` is left out, and so is everything after it.
            if (paragraph.find(to) != std::string::npos) break;
            // Blank spacer paragraphs are skipped so that expectations list only text.
            if (!paragraph.empty()) lines.push_back(paragraph);
        }
        return lines;
    }

    // The result of the case with other tax claims, from a copy of the session.
    CalculationResult WithClaims(int noncustodial, int custodial) const {
        // Works on a copy so that the fixture's case and result stay as entered for the
        // comparisons in Build.
        Session copy = session_;
        // The copy does not share the fixture's fake dialogs.
        copy.dialogs = nullptr;
        // Claims are entered as text, like every other case field.
        copy.supportCase.noncustodial.dependentChildren = std::to_string(noncustodial);
        copy.supportCase.custodial.dependentChildren = std::to_string(custodial);
        EXPECT_TRUE(Recalculate(copy));
        return copy.result;
    }

    // Writes single-percentage table files into its own directory for UseFlatTables.
    GuidelineFixture tables_;
    FakeUserDialogs dialogs_;
    Session session_;
};

TEST_F(AnalysisReportTest, LaysOutBothParentsCalculationInTwoColumns) {
    SupportCase& c = session_.supportCase;
    // The padded name is expected trimmed in the heading paragraph below.
    c.noncustodial.name = "  Nora Noncustodial ";
    c.noncustodial.wageIncome = "40000.00";
    c.noncustodial.medicalInsurance = "1200.00";
    c.custodial.name = "Carl Custodial";
    c.custodial.filingStatus = "Head of House";
    c.custodial.wageIncome = "20000.00";
    c.custodial.dependentChildren = "2";
    c.custodial.childCareExpenses = "3000.00";
    c.custodial.childrenInChildCare = "1";

    const RtfDocument analysis = Build();
    EXPECT_TRUE(HasParagraph(analysis, "\tNoncustodial\tCustodial"));
    EXPECT_TRUE(HasParagraph(analysis, "\tNora Noncustodial\tCarl Custodial"));
    struct Row {
        const char* label;
        std::string noncustodial;
        std::string custodial;
    };
    // Worked check of the noncustodial column: 40000 - 4750 - 1772.13 - 3060 - 1200 gives a net
    // annual income of 29217.87, and 29217.87 / 12 = 2434.82. The custodial exemptions are 3
    // (herself and two dependents), and 3 * 3100 = 9300.
    const Row rows[] = {
        {"TOTAL INCOME", Cell(40000), Cell(20000)},
        {"Federal Income\t", Cell(40000), Cell(20000)},
        {"Personal Exemptions\t", "1", "3"},
        {"Personal Exemptions Value", Cell(3100), Cell(9300)},
        {"Filing Status:", "Single", "Head of House"},
        {"Additional Tax Credits", "0.00", "2000.00"},
        {"Net Federal Taxable Income", Cell(32050), Cell(3550)},
        {"Federal Tax Liability", Cell(4750), Cell(0)},
        {"Net Iowa Taxable Income", Cell(33670), Cell(16120)},
        {"Beginning Iowa Tax Liability", Cell(1812.13), Cell(655.67)},
        {"Ending Iowa Tax Liability", Cell(1772.13), Cell(495.67)},
        {"Total FICA Liability", Cell(3060), Cell(1530)},
        {"Medical Insurance", Cell(1200), Cell(0)},
        {"Child Care Expenses", Cell(0), Cell(3000)},
        {"Children In Child Care:", "0", "1"},
        {"- less state tax credits", Cell(0), Cell(330)},
        {"Net Child Care Expenses", Cell(0), Cell(2670)},
        {"Total Other Annual Liabilities", Cell(1200), Cell(2670)},
        {"Net Annual Income", Cell(29217.87), Cell(15304.33)},
        {"Net Monthly Income", Cell(2434.82), Cell(1275.36)},
    };
    // The noncustodial amount must sit at the right tab at 5000 and the custodial one at the right
    // tab at 7500 on the same labelled paragraph.
    for (const Row& row : rows) {
        EXPECT_TRUE(AmountAtRightTab(analysis, row.label, row.noncustodial, 5000)) << row.label;
        EXPECT_TRUE(AmountAtRightTab(analysis, row.label, row.custodial, 7500)) << row.label;
    }
    // Cell pads to twelve characters: eight digits and point plus four leading spaces.
    EXPECT_EQ(Cell(40000), "    40000.00");
    // The percentage is stored as a fraction and printed times 100 with a percent sign.
    EXPECT_TRUE(AmountAtRightTab(analysis, "Guideline Percentage",
                                 Cell(100 * session_.result.guidelinePercentage) + "%", 5000));
    EXPECT_TRUE(AmountAtRightTab(analysis, "Monthly Child Support Amount", Cell(session_.result.guidelineSupport), 5000));
    EXPECT_TRUE(FindParagraph(analysis, "Monthly Child Support Amount")->runs.back().bold);
    // The sections in their order, each under its rule.
    std::vector<std::string> headings;
    // Each 74-underscore rule opens an empty heading slot, and the next paragraph fills it; this
    // yields the section titles in order.
    for (const std::string& paragraph : ParagraphTexts(analysis)) {
        if (paragraph == std::string(74, '_')) headings.emplace_back();
        else if (!headings.empty() && headings.back().empty()) headings.back() = paragraph;
    }
    const std::vector<std::string> expectedHeadings = {
        "FEDERAL TAX ANALYSIS", "IOWA TAX ANALYSIS", "FICA LIABILITY", "OTHER DEDUCTIONS", "SUMMARY",
        "EFFECTS OF CLAIMING THE CHILDREN AS TAX DEPENDENTS", "EFFECTS OF CLAIMING THE KIDS EVERY OTHER YEAR",
        "WARNINGS AND PRECAUTIONS"};
    EXPECT_EQ(headings, expectedHeadings);
}

TEST_F(AnalysisReportTest, OverrideNotesFollowTheirRows) {
    SupportCase& c = session_.supportCase;
    c.noncustodial.wageIncome = "30000.00";
    c.noncustodial.selfEmploymentIncome = "5000.00";
    // Each override should put a note right after the row it changes; the note texts differ in
    // leading spaces and capitalisation, and the expectations keep them exact.
    c.noncustodial.overrides.federalStandardDeductionOverride = "5000.00";
    c.noncustodial.overrides.stateTaxOverride = "100.00";
    c.custodial.wageIncome = "20000.00";
    c.custodial.overrides.federalTaxOverride = "0.00";
    c.custodial.overrides.ficaOverride = "0.00";
    c.custodial.overrides.netChildCareOverride = "0.00";

    const RtfDocument analysis = Build();
    // Returns the first non-empty paragraph after the row, or an empty string if there is none.
    const auto after = [&](const std::string& row) {
        const std::vector<std::string> lines = Between(analysis, row);
        return lines.empty() ? std::string() : lines.front();
    };
    EXPECT_EQ(after("Filing Status:"), "** Noncustodial Federal Standard Deduction Override");
    EXPECT_EQ(after("Federal Tax Liability"), " ** Custodial Federal Tax Override");
    EXPECT_EQ(after("Ending Iowa Tax Liability"), " ** Noncustodial state tax override");
    // The FICA section holds two notes, self-employment first and then the override, so it is read
    // up to the next heading instead of taking one line.
    const std::vector<std::string> fica = Between(analysis, "Total FICA Liability", "OTHER DEDUCTIONS");
    ASSERT_GE(fica.size(), 2u);
    EXPECT_EQ(fica[0], " * Self-employment income is reduced (multiplied by .9235) before the 15.3% is determined. ");
    EXPECT_EQ(fica[1], " ** Custodial FICA override");
    EXPECT_EQ(after("Net Child Care Expenses"), "** Custodial net child care expense override");
    // Only the custodial federal tax was overridden, so no noncustodial federal note may appear.
    EXPECT_EQ(FindParagraph(analysis, "Noncustodial Federal Tax Override"), nullptr);
}

TEST_F(AnalysisReportTest, ClaimingScenarios) {
    SupportCase& c = session_.supportCase;
    c.noncustodial.wageIncome = "50000.00";
    c.custodial.wageIncome = "25000.00";
    c.custodial.filingStatus = "Head of House";
    // Two support children are set here, while the claims vary per case below.
    c.supportChildren = "2";
    struct Case {
        int noncustodialClaims;
        int custodialClaims;
        std::vector<int> everyOtherYear;  // the noncustodial claims of each scenario's first year
    };
    // The every-other-year scenarios pair a first year with its swap and stop before an even
    // split. For a total of 3 this gives 0/3 with 3/0 and 1/2 with 2/1, and a total of 0 gives
    // none.
    const Case cases[] = {
        {1, 2, {0, 1}},              // 3 in all: 0/3 and 1/2
        {2, 2, {0, 1}},              // 4: 0/4, 1/3, and 2/2 is no alternative
        {6, 6, {0, 1, 2, 3, 4, 5}},  // 12: up to 5/7
        {0, 1, {0}},
        {0, 0, {}},
    };
    for (const Case& k : cases) {
        const int total = k.noncustodialClaims + k.custodialClaims;
        SCOPED_TRACE(total);
        // The loop does not reset the case, so each case sets both claims and leaves the wages as
        // set above.
        c.noncustodial.dependentChildren = std::to_string(k.noncustodialClaims);
        c.custodial.dependentChildren = std::to_string(k.custodialClaims);
        const RtfDocument analysis = Build();

        std::vector<std::string> expectedMoves;
        // Every split of the total claims from 0 up to the total is expected, four lines each, so
        // a total of 3 gives 16 lines. The expected amounts come from recalculating each split
        // separately.
        for (int i = 0; i <= total; ++i) {
            const CalculationResult r = WithClaims(i, total - i);
            const double support = r.guidelineSupport;
            const double nc = r.noncustodial.netMonthlyIncome;
            const double cu = r.custodial.netMonthlyIncome;
            expectedMoves.push_back("Noncustodial claims " + std::to_string(i) + " and custodial claims " +
                                    std::to_string(total - i));
            expectedMoves.push_back("Net Monthly Income\t" + Cell(nc) + "\t" + Cell(cu));
            expectedMoves.push_back("Monthly Child Support Amount\t" + Cell(support));
            // Actual income moves the support from the noncustodial side to the custodial side.
            expectedMoves.push_back("Actual Monthly Income\t" + Cell(nc - support) + "\t" + Cell(cu + support));
        }
        EXPECT_EQ(Between(analysis, "EFFECTS OF CLAIMING THE CHILDREN", std::string(74, '_')), expectedMoves);

        std::vector<std::string> expectedYears;
        // Each scenario recalculates both years: the first-year claims and then the same claims
        // swapped between the parents.
        for (std::size_t s = 0; s < k.everyOtherYear.size(); ++s) {
            const int first = k.everyOtherYear[s];
            const double one = WithClaims(first, total - first).guidelineSupport;
            const double two = WithClaims(total - first, first).guidelineSupport;
            const auto claims = [](int nc, int cu) {
                return "      Noncustodial claims " + std::to_string(nc) + " and custodial claims " + std::to_string(cu) +
                       "   Child support amount: ";
            };
            expectedYears.push_back("Scenario #" + std::to_string(s + 1) + " ");
            expectedYears.push_back("   1st year");
            expectedYears.push_back(claims(first, total - first) + FormatPicture(one, "##,##0.00"));
            expectedYears.push_back("   2nd year");
            expectedYears.push_back(claims(total - first, first) + FormatPicture(two, "##,##0.00"));
            // The average is the mean of the two years' support, printed with a dollar sign, while
            // each year's figure has none.
            expectedYears.push_back("   Average Child Support Amount: " + FormatPicture((one + two) / 2, "$##,##0.00"));
        }
        EXPECT_EQ(Between(analysis, "EVERY OTHER YEAR", std::string(74, '_')), expectedYears);
    }
}

TEST_F(AnalysisReportTest, TaxDependentEffectsAreLeftOutWhenTheyWouldMislead) {
    SupportCase& c = session_.supportCase;
    c.noncustodial.wageIncome = "50000.00";
    c.custodial.wageIncome = "25000.00";
    c.custodial.dependentChildren = "1";
    struct Case {
        const char* name;
        std::function<void(SupportCase&)> change;
        const char* notice;
    };
    // Each change alone should replace the whole claiming section with its one notice.
    const Case cases[] = {
        {"visitation", [](SupportCase& s) { s.visitationBand = "128 to 147"; },
         "  This analysis is not provided with extraordinary visitation."},
        {"credits kept", [](SupportCase& s) { s.preventCreditUpdate = 1; },
         "  This analysis is not provided when the tax credits cannot be updated."},
        {"federal override", [](SupportCase& s) { s.noncustodial.overrides.federalTaxOverride = "0.00"; },
         "  This analysis is not provided when tax overrides are used."},
        {"state override", [](SupportCase& s) { s.custodial.overrides.stateTaxOverride = "10.00"; },
         "  This analysis is not provided when tax overrides are used."},
        {"FICA override", [](SupportCase& s) { s.custodial.overrides.ficaOverride = "10.00"; },
         "  This analysis is not provided when tax overrides are used."},
        {"split custody",
         [](SupportCase& s) {
             s.splitCustodyMode = 2;
             s.splitChildrenWithCustodial = "1";
             s.splitChildrenWithNoncustodial = "1";
         },
         "  This analysis is not provided for split custody."},
    };
    // Each case restarts from the entered case, so the changes do not pile up from one case to the
    // next.
    const SupportCase entered = c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c = entered;
        k.change(c);
        const RtfDocument analysis = Build();
        EXPECT_EQ(Between(analysis, "EFFECTS OF CLAIMING THE CHILDREN", std::string(74, '_')),
                  std::vector<std::string>{k.notice});
        // Claiming every other year is shown all the same: 0/1.
        EXPECT_NE(FindParagraph(analysis, "      Noncustodial claims 0 and custodial claims 1   Child support amount: "),
                  nullptr);
    }
}

TEST_F(AnalysisReportTest, Warnings) {
    // A single 20% table keeps the support predictable; only the distance to the cutoffs varies
    // between cases.
    UseFlatTables(20);
    SupportCase& c = session_.supportCase;
    // Incomes clear of every cutoff, one dependent claimed with its credit.
    const auto base = [&] {
        // Resets the whole case so no change carries over into the next warning case.
        c = SupportCase();
        // Net monthly incomes of 3,100 and 1,150 lie clear of the 3,000 and 1,200 cutoffs, so the
        // base case gives no warning.
        SetUntaxedWage(c.noncustodial, 3100 * 12);
        SetUntaxedWage(c.custodial, 1150 * 12);
        c.custodial.dependentChildren = "1";
    };
    const std::string ncUp = " * A 3% or less increase in Noncustodial income could change child support";
    const std::string ncDown = " * A 3% or less decrease in Noncustodial income could change child support";
    const std::string cUp = " * A 1% or less increase in Custodial income could change child support";
    const std::string cDown = " * A 1% or less decrease in Custodial income could change child support";
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> warnings;
    };
    // Both near cutoffs adds two extra lines after the two single warnings.
    const Case cases[] = {
        {"none", [] {}, {"No unusual information was found."}},
        // 2,950 + 3 % = 3,038.50 reaches 3,000; 3,050 - 3 % = 2,958.50 falls below it.
        {"noncustodial 2950", [&] { SetUntaxedWage(c.noncustodial, 2950 * 12); }, {ncUp}},
        {"noncustodial 3050", [&] { SetUntaxedWage(c.noncustodial, 3050 * 12); }, {ncDown}},
        // 1,195 + 1 % = 1,206.95 reaches 1,200; 1,205 - 1 % = 1,192.95 falls below it.
        {"custodial 1195", [&] { SetUntaxedWage(c.custodial, 1195 * 12); }, {cUp}},
        {"custodial 1205", [&] { SetUntaxedWage(c.custodial, 1205 * 12); }, {cDown}},
        {"both near",
         [&] {
             SetUntaxedWage(c.noncustodial, 2950 * 12);
             SetUntaxedWage(c.custodial, 1205 * 12);
         },
         {ncUp, cDown, " * Both net monthly incomes are near percentage cutoffs points in the tables.",
          " * Child support could change significantly if either of these income levels change"}},
        {"no dependents", [&] { c.custodial.dependentChildren = "0"; },
         {"Neither parent has claimed a child as a tax dependent"}},
        {"noncustodial child care",
         [&] {
             // The added 1000 offsets the deducted child care expense, so the net monthly income
             // stays at 3,100.
             SetUntaxedWage(c.noncustodial, 3100 * 12 + 1000);  // the expense is deducted
             c.noncustodial.childCareExpenses = "1000.00";
             c.noncustodial.childrenInChildCare = "0";
         },
         {"The Noncustodial parent has claimed Child Care Expenses...",
          "  ...this is extremely unusual and not within the Guidelines.",
          "- Noncustodial claimed Child Care Expense for no children"}},
        {"custodial child care for nobody, without earnings",
         [&] {
             c.custodial.childCareExpenses = "1000.00";
             c.custodial.childrenInChildCare = "0";
             // 13800 / 12 = 1150, so the net income is unchanged but none of it is earned, which
             // brings on the earned-income note.
             c.custodial.wageIncome.clear();
             c.custodial.interestIncome = "13800.00";
         },
         {"- Custodial parent shows Child Care Expense but for no children.",
          "- Note that only earned income is used to calculate child care tax credits"}},
        {"dependents without credit",
         [&] {
             // Keeping the credits as entered lets a zero amount and an empty amount both stand,
             // and each parent then gets a missing-credit warning.
             c.preventCreditUpdate = 1;
             c.noncustodial.dependentChildren = "1";
             c.noncustodial.credits.federalCreditAmount = "0.00";
             c.custodial.credits.federalCreditAmount.clear();
         },
         {"- Noncustodial tax dependent but no additional child tax credit",
          "- Custodial tax dependent but no additional child tax credit"}},
    };
    // Reads from the warnings heading to the end of the document.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        base();
        k.change();
        EXPECT_EQ(Between(Build(), "WARNINGS AND PRECAUTIONS"), k.warnings);
    }
}

TEST_F(AnalysisReportTest, MinimumSupportAndVisitation) {
    // With one percentage everywhere, the amounts in the expected lines follow directly from the
    // incomes.
    UseFlatTables(20);
    SupportCase& c = session_.supportCase;
    SetUntaxedWage(c.custodial, 1150 * 12);
    c.custodial.dependentChildren = "1";
    struct Case {
        const char* name;
        double noncustodialMonthly;
        const char* band;
        std::vector<std::string> lines;  // after the support amount, up to the next rule
    };
    // In the second case, 20% of the 10,000 cap is 2,000, and the 148 to 166 band's 20% adjustment
    // gives 2000 * 0.8 = 1,600. In the first case the adjusted support cannot go below the $50.00
    // minimum.
    const Case cases[] = {
        {"minimum, visitation cannot go below it", 400, "128 to 147",
         {"** Minimum Child Support under Guidelines", "** Otherwise, 0% of $400.00 would be $0.00",
          "Extraordinary visition", "Extraordinary visitation days:\t128 to 147",
          "Extraordinary visitation percentage:\t15%", "Child support after adjustment:\t$50.00",
          "* Minimum support under guidelines"}},
        // Beyond the guidelines the support is taken from 10,000 a month.
        {"beyond guidelines", 12000, "148 to 166",
         {"** Minimum Child Support under Guidelines", "** Otherwise, 20% of $12,000.00 would be $2,400.00",
          "Extraordinary visition", "Extraordinary visitation days:\t148 to 166",
          "Extraordinary visitation percentage:\t20%", "Child support after adjustment:\t$1,600.00"}},
        {"ordinary", 2000, "0 to 127", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The case is not reset between iterations; each one sets the noncustodial wage and the
        // band again.
        SetUntaxedWage(c.noncustodial, k.noncustodialMonthly * 12);
        c.visitationBand = k.band;
        // The ordinary band adds nothing between the support amount and the next rule.
        const RtfDocument analysis = Build();
        EXPECT_EQ(Between(analysis, "Monthly Child Support Amount", std::string(74, '_')), k.lines);
    }
}

TEST_F(AnalysisReportTest, SplitCustodyPart) {
    SupportCase& c = session_.supportCase;
    // The braces check that the owing line prints the name as entered.
    c.noncustodial.name = "Nora {N}";
    c.noncustodial.wageIncome = "50000.00";
    c.custodial.name = "Carl";
    c.custodial.wageIncome = "20000.00";
    c.splitCustodyMode = 2;
    c.splitChildrenWithCustodial = "2";
    c.splitChildrenWithNoncustodial = "1";
    struct Case {
        const char* petitioner;
        const char* petitionerChildren;
        const char* respondentChildren;
    };
    const Case cases[] = {
        {"NC", "Petitioner has 2 children", "Respondent has 1 child"},
        {"C", "Petitioner has 1 child", "Respondent has 2 children"},
    };
    // The petitioner setting decides which parent's figures are printed first as petitioner and
    // which second as respondent.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.petitioner);
        c.documentInformation.petitionerParent = k.petitioner;
        const RtfDocument analysis = Build();
        const SplitResult& split = session_.split;
        // The noncustodial parent owes in both cases, so the owing line always names the
        // noncustodial parent.
        ASSERT_EQ(split.splitOwedBy, "NC");
        const bool ncPetitions = std::string(k.petitioner) == "NC";
        const ParentResult& p = ncPetitions ? session_.result.noncustodial : session_.result.custodial;
        const ParentResult& r = ncPetitions ? session_.result.custodial : session_.result.noncustodial;
        // Split percentages and support are chosen by side, the same way as the net incomes above.
        const double pPercent = ncPetitions ? split.splitPercentageNoncustodial : split.splitPercentageCustodial;
        const double rPercent = ncPetitions ? split.splitPercentageCustodial : split.splitPercentageNoncustodial;
        const double pSupport = ncPetitions ? split.splitSupportNoncustodial : split.splitSupportCustodial;
        const double rSupport = ncPetitions ? split.splitSupportCustodial : split.splitSupportNoncustodial;
        // Percentages are printed as a plain number after an X, while incomes and support use the
        // dollar picture.
        const std::vector<std::string> expected = {
            "This is a split custody situation",
            "Petitioner's net monthly income:\t" + FormatPicture(p.netMonthlyIncome, "$##,##0.00"),
            "Respondent's net monthly income:\t" + FormatPicture(r.netMonthlyIncome, "$##,##0.00"),
            k.petitionerChildren,
            k.respondentChildren,
            "Petitioner's Guideline percentage\tX" + FormatPlainNumber(100 * pPercent) + "%",
            "Respondent's Guideline percentage\tX" + FormatPlainNumber(100 * rPercent) + "%",
            "Petitioner's Guideline amount of support\t" + FormatPicture(pSupport, "$##,##0.00"),
            "Respondent's Guideline amount of support\t" + FormatPicture(rSupport, "$##,##0.00"),
            "Nora {N} owes " + split.splitDifferenceText + " in monthly child support",
        };
        // In split custody, this part follows the net annual income row and runs up to the next
        // rule.
        EXPECT_EQ(Between(analysis, "Net Annual Income", std::string(74, '_')), expected);
        // The main screen still shows what split custody owes.
        EXPECT_EQ(c.monthlySupport, split.splitDifferenceText);
    }
}

TEST_F(AnalysisReportTest, ScenariosPutTheEnteredClaimsAndCreditLinesBack) {
    SupportCase& c = session_.supportCase;
    c.noncustodial.wageIncome = "50000.00";
    c.custodial.wageIncome = "25000.00";
    c.custodial.dependentChildren = "2";
    // The custodial parent has a credit description, while the noncustodial one stays empty.
    c.custodial.credits.federalCreditDescription = "Child Tax Credit";
    // The scenarios give the noncustodial parent a credit; his description
    // line was empty and must stay so, also through the forms window's command.
    Build();
    // Runs the same build through the command the forms window uses, after the direct Build above.
    ASSERT_TRUE(DocumentText(session_, DocumentKind::analysis).has_value());
    // The scenarios gave the noncustodial parent claims and a credit; afterwards the description
    // must be empty again and the amount back to 0.00.
    EXPECT_EQ(c.noncustodial.credits.federalCreditDescription, "");
    EXPECT_EQ(c.noncustodial.credits.federalCreditAmount, "0.00");
    EXPECT_EQ(c.noncustodial.dependentChildren, "0");
    EXPECT_EQ(c.custodial.dependentChildren, "2");
    // The main screen keeps the guideline support in the dollar picture.
    EXPECT_EQ(c.monthlySupport, FormatPicture(session_.result.guidelineSupport, "$##,##0.00"));
    // The command records the analysis as the current document.
    EXPECT_EQ(session_.currentDocument, DocumentKind::analysis);
}

TEST_F(AnalysisReportTest, FailureHalfWayPutsTheEnteredClaimsBack) {
    SupportCase& c = session_.supportCase;
    c.noncustodial.wageIncome = "40000.00";
    c.noncustodial.dependentChildren = "2";
    c.custodial.wageIncome = "30000.00";
    c.custodial.dependentChildren = "0";
    // Giving the custodial parent the claims raises her net income past the
    // last row of a short table.
    const double entered = WithClaims(2, 0).custodial.netMonthlyIncome;
    const double moved = WithClaims(0, 2).custodial.netMonthlyIncome;
    // The table is cut just past the entered income, at 100 per row. For example, a net monthly
    // income of 2,345.60 gives 24 rows, covering up to 2,400.
    const int rows = static_cast<int>(std::ceil(entered / 100));
    // Guarantees that the moved claims reach past the last row, so a scenario run fails partway
    // through.
    ASSERT_GT(std::ceil(moved), rows * 100);
    UseFlatTables(20, rows);
    // The entered claims still fit the short table, so the plain recalculation succeeds.
    ASSERT_TRUE(Recalculate(session_));
    const auto inputsBefore = CaseFieldValues(c);
    const CalculationResult resultBefore = session_.result;
    const std::string supportBefore = c.monthlySupport;
    int recoveries = 0;
    // Counts calls to the recovery hook, which the failed build is expected to make once.
    session_.recoverProgramDirectory = [&recoveries](Session&) { ++recoveries; };

    // The command returns nothing when the build fails.
    EXPECT_FALSE(DocumentText(session_, DocumentKind::analysis).has_value());
    // The message carries the error code and stage as the build reports them.
    EXPECT_EQ(dialogs_.Messages(),
              std::vector<std::string>{"An error occured generating the analysis. Error code: 53, 1000"});
    EXPECT_EQ(recoveries, 1);
    // After the failure, the claims, the result and the main screen's amount must all be back as
    // entered.
    EXPECT_EQ(CaseFieldValues(c), inputsBefore);
    EXPECT_EQ(ResultDifferences(session_.result, resultBefore), std::vector<std::string>{});
    EXPECT_EQ(c.monthlySupport, supportBefore);
}

TEST_F(AnalysisReportTest, LongAmountsAreNotCut) {
    UseFlatTables(20);
    // Gives a noncustodial amount wider than Cell's twelve characters.
    SetUntaxedWage(session_.supportCase.noncustodial, 1234567890.12);
    SetUntaxedWage(session_.supportCase.custodial, 12000);
    const RtfDocument analysis = Build();
    // The thirteen-character amount is printed whole at the tab, not cut to twelve.
    EXPECT_TRUE(AmountAtRightTab(analysis, "TOTAL INCOME", "1234567890.12", 5000));
    EXPECT_TRUE(AmountAtRightTab(analysis, "TOTAL INCOME", "    12000.00", 7500));
}

TEST_F(AnalysisReportTest, ShowsTheBuiltAnalysis) {
    UseFlatTables(20);
    // The non-ASCII letter, backslash and braces exercise RTF escaping of the name.
    session_.supportCase.noncustodial.name = "Zoë \\ {Z}";
    session_.supportCase.noncustodial.wageIncome = "30000.00";
    ASSERT_TRUE(Recalculate(session_));
    const std::optional<std::string> text = DocumentText(session_, DocumentKind::analysis);
    ASSERT_TRUE(text.has_value());
    // The generated text must carry this colour table.
    EXPECT_NE(text->find("{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}"), std::string::npos);
    // The letter is written as a hex escape, and the backslash and braces are escaped with a
    // backslash.
    EXPECT_NE(text->find("Zo\\'eb \\\\ \\{Z\\}"), std::string::npos);
    // Parsing the text back restores the name. The custodial name is empty, so the paragraph ends
    // in a bare tab.
    EXPECT_TRUE(HasParagraph(ReadGeneratedRtf(*text), "\tZoë \\ {Z}\t"));

    // BuildAnalysis writes the same text into ~analysis.tmp in the program directory.
    BuildAnalysis(session_);
    const auto written = ReadFileBytes(session_.programDirectory / "~analysis.tmp");
    ASSERT_TRUE(written.has_value());
    // The file holds the text followed by a CRLF line ending.
    EXPECT_EQ(*written, *text + "\r\n");
}

}  // namespace
