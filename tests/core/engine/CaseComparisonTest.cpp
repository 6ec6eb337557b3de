/*
 * Tests CompareCases, which calculates two cases and splits the difference in their monthly
 * support into one effect per differing input plus an interaction remainder. It also tests the
 * report functions that turn a CaseComparison into rows, CSV, a text table and summary lines. The
 * fixture writes flat guideline table files for one to five children, which each Compare reads
 * through GuidelineTableFiles, so every expected support is just a percentage times a net income.
 * Further tests cover inputs that differ without any effect, every-other-year claims, the child
 * tax credit line, an unreadable table, and effects that must sum to the shown difference to the
 * cent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/engine/CaseComparison.h"
#include "core/engine/CaseComparisonReport.h"
#include "core/engine/GuidelineFixture.h"
#include "core/engine/GuidelineTables.h"
#include "core/model/CaseFields.h"
#include "core/text/NumberPicture.h"

namespace brenmoor {
namespace {

// A parent whose taxes are overridden to zero: the net monthly income is
// the yearly wage / 12, less what is deducted.
void NetMonthly(ParentInputs& parent, double monthly) {
    // std::to_string of a double prints six decimals, so 3,000 a month becomes "36000.000000", as
    // the CSV row shows.
    parent.wageIncome = std::to_string(monthly * 12);
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

// Both parents earning; the noncustodial parent 3,000 a month net, the
// custodial parent 4,000.
SupportCase Plain() {
    // With one support child by default, our support is 20 % of 3,000 = 600.
    SupportCase c;
    NetMonthly(c.noncustodial, 3000);
    NetMonthly(c.custodial, 4000);
    return c;
}

// Flat tables: 20 % for one child, 25 % for two, ... 40 % for five or more,
// whatever the incomes, so each expected support is a product.
class CaseComparisonTest : public ::testing::Test {
protected:
    CaseComparisonTest() {
        for (int n = 1; n <= 5; ++n) {
            const double percentage = 15.0 + 5.0 * n;
            // The lambda ignores row and column, so every cell of the file holds the same
            // percentage.
            fixture.Write("brmnoc" + std::to_string(n), [percentage](int, int) { return percentage; });
        }
    }

    CaseComparison Compare(const ComparedCase& ours, const ComparedCase& theirs) {
        // The table reader is built on each call from the fixture directory, so a file removed
        // before the call is the state that gets read.
        GuidelineTableFiles tables(fixture.directory());
        return CompareCases(ours, theirs, tables);
    }

    GuidelineFixture fixture;
};

// One expected comparison row. The parent is empty for inputs of the whole case, and the effect is
// the support with only this input taken from theirs, less ours.
struct ExpectedRow {
    std::string label;
    std::string parent;
    double effect;
};

struct ComparisonCase {
    const char* name;
    std::function<void(SupportCase&)> theirs;
    // A union dues row of -20 follows from 1,200 a year, which is 100 a month: 20 % of 2,900 = 580
    // against 600.
    double ourSupport;    // signed: negative when the custodial parent owes
    double theirSupport;
    std::vector<ExpectedRow> rows;  // in the order shown
    // The remainder: the whole difference less the sum of the row effects.
    double interaction;
};

TEST_F(CaseComparisonTest, ExplainsTheWholeDifferenceInputByInput) {
    const std::vector<ComparisonCase> cases = {
        {"one difference: its effect is the whole difference",
         [](SupportCase& c) { NetMonthly(c.noncustodial, 3500); },
         600, 700, {{"Wage Income", "Noncustodial", 100}}, 0},
        {"two independent differences: the effects add up",
         [](SupportCase& c) {
             NetMonthly(c.noncustodial, 3500);
             c.noncustodial.unionDues = "1200.00";
         },
         600, 680, {{"Wage Income", "Noncustodial", 100}, {"Union Dues", "Noncustodial", -20}}, 0},
        {"two that interact: more income and a second child, the remainder shown",
         [](SupportCase& c) {
             NetMonthly(c.noncustodial, 3500);
             // The remainder is 875 - 600 - 150 - 100 = 25.
             c.supportChildren = "2";
         },
         // 25 % of 3,500; the child alone is 25 % of 3,000, the wage alone 20 % of 3,500.
         600, 875, {{"Number of Support Children", "", 150}, {"Wage Income", "Noncustodial", 100}}, 25},
        {"split custody against not: the custodial parent owes the difference",
         [](SupportCase& c) {
             c.splitCustodyMode = 2;
             c.splitChildrenWithNoncustodial = "1";
             // The noncustodial parent owes 20 % of 3,000 = 600 and the custodial parent owes 20 %
             // of 4,000 = 800, so the signed support is -200 and the effect is -800.
             c.splitChildrenWithCustodial = "1";
         },
         // 20 % of 3,000 against 20 % of 4,000.
         600, -200, {{"Split Custody", "", -800}}, 0},
        {"an override on one side only",
         [](SupportCase& c) { c.noncustodial.overrides.netChildCareOverride = "2400.00"; },
         600, 560, {{"Child Care Overrides - Child Care - Net Expenses", "Noncustodial", -40}}, 0},
        {"identical cases: no rows", [](SupportCase&) {}, 600, 600, {}, 0},
    };
    for (const ComparisonCase& test : cases) {
        SCOPED_TRACE(test.name);
        // std::nullopt means no every-other-year choices.
        ComparedCase ours{Plain(), std::nullopt};
        ComparedCase theirs{Plain(), std::nullopt};
        test.theirs(theirs.supportCase);
        // Snapshots of both cases, used to prove that CompareCases leaves its inputs unchanged.
        const auto before = CaseFieldValues(ours.supportCase);
        const auto theirsBefore = CaseFieldValues(theirs.supportCase);

        const CaseComparison comparison = Compare(ours, theirs);

        ASSERT_TRUE(comparison.complete) << comparison.failure;
        EXPECT_NEAR(comparison.ours.SignedAmount(), test.ourSupport, 1e-9);
        EXPECT_NEAR(comparison.theirs.SignedAmount(), test.theirSupport, 1e-9);
        EXPECT_NEAR(comparison.wholeDifference, test.theirSupport - test.ourSupport, 1e-9);
        ASSERT_EQ(comparison.differences.size(), test.rows.size());
        // Starting from the remainder, the row effects must add up to the whole difference.
        double sum = comparison.interaction;
        for (std::size_t i = 0; i < test.rows.size(); ++i) {
            const InputDifference& row = comparison.differences[i];
            EXPECT_EQ(row.label, test.rows[i].label);
            EXPECT_EQ(row.parent, test.rows[i].parent);
            EXPECT_NEAR(row.effect, test.rows[i].effect, 1e-9) << row.label;
            // Each row's support if taken is our support plus its effect.
            EXPECT_NEAR(row.supportIfTaken, test.ourSupport + test.rows[i].effect, 1e-9) << row.label;
            sum += row.effect;
        }
        EXPECT_NEAR(comparison.interaction, test.interaction, 1e-9);
        EXPECT_NEAR(sum, comparison.wholeDifference, 1e-9);
        EXPECT_TRUE(comparison.withoutEffect.empty());
        // One calculation for each side and one for each difference; split
        // custody runs two more for each case in the split mode.
        EXPECT_LE(comparison.calculations, static_cast<int>(test.rows.size()) * 3 + 6);
        // Both cases are as they were given.
        EXPECT_EQ(CaseFieldValues(ours.supportCase), before);
        EXPECT_EQ(CaseFieldValues(theirs.supportCase), theirsBefore);
        EXPECT_EQ(ComparisonRows(comparison).empty(), test.rows.empty());
    }
}

TEST_F(CaseComparisonTest, ShowsBothValuesAsTheScreensShowThem) {
    ComparedCase ours{Plain(), std::nullopt};
    ComparedCase theirs{Plain(), std::nullopt};
    // Our amount is empty, so the rows show "" against "1200.00", and "Yes" against "No" for the
    // FICA flag.
    theirs.supportCase.noncustodial.otherIncome[0].amount = "1200.00";
    theirs.supportCase.noncustodial.otherIncome[0].countsForFica = 0;
    theirs.supportCase.splitCustodyMode = 2;
    theirs.supportCase.splitChildrenWithNoncustodial = "2";
    theirs.supportCase.splitChildrenWithCustodial = "1";
    // Leftover counts of a split custody that is off are no input.
    ours.supportCase.splitChildrenWithNoncustodial = "3";

    const CaseComparison comparison = Compare(ours, theirs);
    ASSERT_TRUE(comparison.complete);
    std::vector<std::vector<std::string>> shown;
    for (const InputDifference& d : comparison.differences) shown.push_back({d.label, d.parent, d.ours, d.theirs});
    // Sorted so that the check does not depend on the order in which the rows are listed.
    std::sort(shown.begin(), shown.end());
    const std::vector<std::vector<std::string>> expected = {
        {"Other Income 1 - Amount", "Noncustodial", "", "1200.00"},
        {"Other Income 1 - FICA", "Noncustodial", "Yes", "No"},
        {"Split Custody", "", "Off", "On: 2 with the noncustodial parent, 1 with the custodial parent"},
    };
    EXPECT_EQ(shown, expected);
    // Their split supports: 20 % of 3,100 for one child, 25 % of 4,000 for two.
    EXPECT_NE(SupportDetailText(comparison.theirs)
                  .find("; split supports $620.00 (noncustodial, 20.00 %) and $1,000.00 (custodial, 25.00 %)"),
              std::string::npos)
        << SupportDetailText(comparison.theirs);

    // Taking split custody over takes the mode with both counts.
    SupportCase taken = ours.supportCase;
    // Only the split custody row is taken over, and it must bring the mode and both counts
    // together.
    for (const InputDifference& d : comparison.differences) {
        if (d.label == "Split Custody") TakeDifference(taken, theirs.supportCase, d);
    }
    EXPECT_EQ(taken.splitCustodyMode, 2);
    EXPECT_EQ(taken.splitChildrenWithNoncustodial, "2");
    EXPECT_EQ(taken.splitChildrenWithCustodial, "1");
}

TEST_F(CaseComparisonTest, ListsInputsThatReachNoFigureApart) {
    ComparedCase ours{Plain(), std::nullopt};
    ComparedCase theirs{Plain(), std::nullopt};
    // Differences that change no figure: a name, notes, an employer, an asset list, a file
    // password and an earned income credit override.
    ours.supportCase.noncustodial.name = "Alan Smith";
    theirs.supportCase.noncustodial.name = "Alan Smyth";
    theirs.supportCase.documentInformation.caseNotes = "Offer of 3 May";
    theirs.supportCase.documentInformation.custodial.employer1Name = "Acme";
    theirs.supportCase.affidavit.assetLists[0].lines = {"Checking account"};
    theirs.supportCase.affidavit.assetLists[0].countSet = true;
    theirs.supportCase.filePassword = "secret";
    theirs.supportCase.noncustodial.overrides.earnedIncomeCreditOverride = "500.00";
    // Neither is a difference: an empty list whose count was never set, and
    // whether the affidavit screen offers suggestions.
    theirs.supportCase.affidavit.expenseLists[0].countSet = true;
    theirs.supportCase.affidavit.suggestionsSuppressed[0] = true;

    const CaseComparison comparison = Compare(ours, theirs);
    ASSERT_TRUE(comparison.complete);
    // None of these moves the support, so all of them appear under withoutEffect instead.
    EXPECT_TRUE(comparison.differences.empty());
    std::vector<std::string> labels;
    for (const InputDifference& d : comparison.withoutEffect) labels.push_back(d.label + " | " + d.parent);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Non Custodial Parent Name | Noncustodial"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Earned Income Credit Override | Noncustodial"), labels.end());
    // An input of the whole case has an empty parent, so its label ends in " | ".
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Information For Forms and Documents: Case notes | "),
              labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(),
                        "Information For Forms and Documents: Employer 1 name | Custodial"),
              labels.end());
    // The password of a file is never shown.
    for (const InputDifference& d : comparison.withoutEffect) {
        // The password value must not appear among the shown values.
        EXPECT_NE(d.theirs, "secret") << d.label;
    }
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    ASSERT_EQ(rows.size(), comparison.withoutEffect.size());
    // The last cell of each of these rows holds the no-effect text in place of an amount.
    for (const ComparisonRow& row : rows) EXPECT_EQ(row.cells.back(), kNoEffectOnSupport);
    EXPECT_EQ(rows.size(), 6u);  // the name, the override, the notes, the employer, the asset list's count and line
}

TEST_F(CaseComparisonTest, EveryOtherYearIsTheAverageOfTheTwoYears) {
    // Real taxes, so that the claims move the incomes.
    SupportCase c;
    c.noncustodial.wageIncome = "60000.00";
    c.custodial.wageIncome = "30000.00";
    c.custodial.dependentChildren = "2";
    c.custodial.filingStatus = "Head of House";
    ComparedCase ours{c, std::nullopt};
    // The first pair is the noncustodial parent's choice for next year (2 children, Head of
    // House), the second the custodial parent's (0, Single), as the row text below reads.
    ComparedCase theirs{c, EveryOtherYearChoices{{"2", "Head of House"}, {"0", "Single"}}};

    const CaseComparison comparison = Compare(ours, theirs);
    ASSERT_TRUE(comparison.complete) << comparison.failure;
    ASSERT_EQ(comparison.differences.size(), 1u);
    const InputDifference& row = comparison.differences.front();
    EXPECT_EQ(row.label, "Claiming the children every other year");
    EXPECT_EQ(row.ours, "No");
    EXPECT_EQ(row.theirs,
              "Next year: the noncustodial parent claims 2 filing as Head of House, the custodial parent 0 filing as "
              "Single");
    EXPECT_TRUE(comparison.theirs.everyOtherYear);
    // The first year is the case as entered; the second, with the
    // noncustodial parent claiming the children, leaves that parent more.
    EXPECT_NEAR(comparison.theirs.yearOneSigned, comparison.ours.SignedAmount(), 1e-9);
    EXPECT_GT(comparison.theirs.yearTwoSigned, comparison.theirs.yearOneSigned);
    // Their support is the plain average of the two years' signed amounts.
    EXPECT_NEAR(comparison.theirs.monthlySupport,
                (comparison.theirs.yearOneSigned + comparison.theirs.yearTwoSigned) / 2, 1e-9);
    // The only differing input takes the whole difference, leaving no remainder.
    EXPECT_NEAR(row.effect, comparison.wholeDifference, 1e-9);
    EXPECT_NEAR(comparison.interaction, 0, 1e-9);
}

TEST_F(CaseComparisonTest, TheChildTaxCreditLineIsAnInputOnlyWhereItIsTyped) {
    SupportCase c = Plain();
    c.noncustodial.credits.federalCreditAmount = "0.00";
    ComparedCase ours{c, std::nullopt};
    ComparedCase theirs{c, std::nullopt};
    // The program writes the line itself while updating is not prevented.
    theirs.supportCase.noncustodial.credits.federalCreditAmount = "1000.00";
    EXPECT_TRUE(Compare(ours, theirs).differences.empty());

    // Once updating is prevented, both the flag and the typed amount count as inputs.
    theirs.supportCase.preventCreditUpdate = 1;
    const CaseComparison typed = Compare(ours, theirs);
    std::vector<std::string> labels;
    for (const InputDifference& d : typed.differences) labels.push_back(d.label);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"Federal Credits - Amount",
                                                "Prevent automatic updating of the Child Tax Credit"}));
}

TEST_F(CaseComparisonTest, ATableThatCannotBeReadStopsTheComparison) {
    ComparedCase ours{Plain(), std::nullopt};
    ComparedCase theirs{Plain(), std::nullopt};
    theirs.supportCase.supportChildren = "2";
    // Their case needs the two-child table; removing its file makes the read fail.
    std::filesystem::remove(fixture.directory() / "brmnoc2");
    const CaseComparison comparison = Compare(ours, theirs);
    EXPECT_FALSE(comparison.complete);
    EXPECT_NE(comparison.failure.find("brmnoc2"), std::string::npos);
    // An incomplete comparison gives a single summary line.
    EXPECT_EQ(ComparisonSummaryLines(comparison).size(), 1u);
}

TEST_F(CaseComparisonTest, CsvAndTextShowTheSupportsTheRowsAndTheRemainder) {
    ComparedCase ours{Plain(), std::nullopt};
    ComparedCase theirs{Plain(), std::nullopt};
    NetMonthly(theirs.supportCase.noncustodial, 3500);
    theirs.supportCase.supportChildren = "2";
    // A comma in the value forces CSV quoting.
    theirs.supportCase.documentInformation.docketNumber = "CA 1234, Polk";
    const CaseComparison comparison = Compare(ours, theirs);
    ASSERT_TRUE(comparison.complete);

    // Rows end in CRLF. Effects are signed with "+" and money values carry "$". The support row
    // comes first and the remainder row after the input rows.
    EXPECT_EQ(ComparisonCsv(comparison),
              "Input,Parent,Ours,Theirs,Support if taken,Effect\r\n"
              "Monthly support,,$600.00,$875.00,,+$275.00\r\n"
              "Number of Support Children,,1,2,$750.00,+$150.00\r\n"
              "Wage Income,Noncustodial,36000.000000,42000.000000,$700.00,+$100.00\r\n"
              "All of them together (how the inputs work on each other),,,,,+$25.00\r\n"
              "Information For Forms and Documents: Docket number,,,\"CA 1234, Polk\",,"
              "\"differs, no effect on support\"\r\n");
    const std::string text = ComparisonTextTable(comparison);
    // The summary block runs up to the first blank line.
    EXPECT_EQ(text.substr(0, text.find("\n\n")),
              "Our case: $600.00\n"
              "    net monthly incomes $3,000.00 (noncustodial) and $4,000.00 (custodial), guideline percentage "
              "20.00 %\n"
              "Their case: $875.00\n"
              "    net monthly incomes $3,500.00 (noncustodial) and $4,000.00 (custodial), guideline percentage "
              "25.00 %\n"
              "Difference: +$275.00");
    // The label column is padded with spaces.
    EXPECT_NE(text.find("Wage Income                 "), std::string::npos);

    // A case compared with itself yields the no-difference message.
    const CaseComparison same = Compare(ours, ours);
    EXPECT_NE(ComparisonTextTable(same).find("The two cases do not differ."), std::string::npos);
    // A negative signed amount reads as owed by the custodial parent.
    EXPECT_EQ(SignedSupportText(-150), "$150.00 owed by the custodial parent");
}

// Cents as a table cell shows them: "+$1,234.56" is 123456.
long long CellCents(std::string cell) {
    // Keeps only the digits: "+$1,234.56" gives "123456".
    std::string digits;
    for (const char c : cell) {
        if ((c >= '0' && c <= '9')) digits += c;
    }
    // An empty cell, with no digits, counts as 0 cents.
    const long long cents = digits.empty() ? 0 : std::stoll(digits);
    // Any minus sign anywhere in the cell makes the value negative.
    return cell.find('-') != std::string::npos ? -cents : cents;
}

TEST_F(CaseComparisonTest, TheEffectsShownAddUpToTheDifferenceShownToTheCent) {
    // Real taxes: amounts with fractions of a cent.
    SupportCase c;
    c.noncustodial.wageIncome = "52000.00";
    c.custodial.wageIncome = "18000.00";
    c.custodial.dependentChildren = "2";
    c.noncustodial.medicalInsurance = "2400.00";
    ComparedCase ours{c, std::nullopt};
    ComparedCase theirs{c, std::nullopt};
    // Odd cents in all three amounts produce effects with fractions of a cent, so each row's cents
    // are rounded before they are added.
    theirs.supportCase.noncustodial.wageIncome = "58517.37";
    theirs.supportCase.custodial.wageIncome = "15633.11";
    theirs.supportCase.noncustodial.medicalInsurance = "1187.45";
    theirs.supportCase.supportChildren = "2";
    const CaseComparison comparison = Compare(ours, theirs);
    ASSERT_TRUE(comparison.complete);
    long long sum = 0;
    for (const ComparisonRow& row : ComparisonRows(comparison)) {
        // Only rows carrying an effect are summed; the no-effect rows hold text in their last
        // cell.
        if (row.effect) sum += CellCents(row.cells.back());
    }
    // The last summary line is the difference.
    const std::string difference = ComparisonSummaryLines(comparison).back();
    EXPECT_EQ(sum, CellCents(difference)) << difference;
    // The shown difference must equal the difference of both supports taken in whole cents.
    EXPECT_EQ(CellCents(difference), *WholeCents(comparison.theirs.SignedAmount()) -
                                         *WholeCents(comparison.ours.SignedAmount()));
}

}  // namespace
}  // namespace brenmoor
