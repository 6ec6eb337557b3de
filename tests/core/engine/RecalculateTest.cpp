#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/CaseFields.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "core/engine/GuidelineFixture.h"
#include "session/Recalculate.h"

namespace {

using namespace brenmoor;

constexpr double kExact = 1e-9;

class RecordedMessages : public UserDialogs {
public:
    std::vector<std::string> messages;
    void ShowMessage(const std::string& text, const std::string&, MessageIcon) override { messages.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&, bool, MessageIcon) override { return false; }
    bool AskOkCancel(const std::string&, const std::string&, MessageIcon) override { return false; }
    std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// A session on the shipped tables with the named inputs set.
Session MakeSession(const std::vector<std::pair<std::string, std::string>>& inputs,
                    const std::filesystem::path& programDirectory = BRENMOOR_DATA_DIR) {
    Session session;
    session.programDirectory = programDirectory;
    for (const auto& [name, value] : inputs) {
        const CaseField* field = FindCaseField(name);
        EXPECT_NE(field, nullptr) << name;
        if (field != nullptr) {
            EXPECT_TRUE(field->set(session.supportCase, value)) << name;
        }
    }
    return session;
}

// A parent whose taxes are overridden to zero, so that the net monthly
// income is exactly the yearly wage / 12.
std::vector<std::pair<std::string, std::string>> NetMonthly(const std::string& parent, double monthly) {
    return {{parent + ".wageIncome", std::to_string(monthly * 12)},
            {parent + ".federalTaxOverride", "0.00"},
            {parent + ".stateTaxOverride", "0.00"},
            {parent + ".ficaOverride", "0.00"}};
}

std::vector<std::pair<std::string, std::string>> Join(std::vector<std::pair<std::string, std::string>> a,
                                                      const std::vector<std::pair<std::string, std::string>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::pair<std::string, std::string>> kWorkedCase = {
    {"noncustodial.wageIncome", "40000.00"},     {"noncustodial.medicalInsurance", "1200.00"},
    {"custodial.wageIncome", "20000.00"},        {"custodial.dependentChildren", "2"},
    {"custodial.childCareExpenses", "3000.00"},  {"custodial.childrenInChildCare", "1"},
};

TEST(Recalculate, WorkedCase) {
    Session session = MakeSession(kWorkedCase);
    ASSERT_TRUE(Recalculate(session));
    const ParentResult& nc = session.result.noncustodial;
    const ParentResult& c = session.result.custodial;
    struct Expect {
        const char* what;
        double actual;
        double expected;
    };
    const Expect values[] = {
        {"nc exemptionAmount", nc.exemptionAmount, 3100},
        {"nc federalTaxableIncome", nc.federalTaxableIncome, 32050},
        {"nc federalTax", nc.federalTax, 4750},
        {"nc stateTaxableIncome", nc.stateTaxableIncome, 33670},
        {"nc stateTableTax", nc.stateTableTax, 1812.13},
        {"nc stateTax", nc.stateTax, 1772.13},
        {"nc ficaTotal", nc.ficaTotal, 3060},
        {"nc totalDeductions", nc.totalDeductions, 1200},
        {"nc netAnnualIncome", nc.netAnnualIncome, 29217.87},
        {"nc netMonthlyIncome", nc.netMonthlyIncome, 2434.8225},
        {"c exemptionAmount", c.exemptionAmount, 9300},
        {"c federalTaxableIncome", c.federalTaxableIncome, 3550},
        {"c federalTaxBeforeChildTaxCredit", c.federalTaxBeforeChildTaxCredit, 355},
        {"c federalTax", c.federalTax, 0},
        {"c stateTaxableIncome", c.stateTaxableIncome, 16120},
        {"c stateTableTax", c.stateTableTax, 655.6704},
        {"c statePersonalCredits", c.statePersonalCredits, 160},
        {"c stateTax", c.stateTax, 495.6704},
        {"c ficaTotal", c.ficaTotal, 1530},
        {"c federalChildCareCreditComputed", c.federalChildCareCreditComputed, 600},
        {"c stateChildCareCreditComputed", c.stateChildCareCreditComputed, 330},
        {"c federalChildCareCredit", c.federalChildCareCredit, 0},
        {"c stateChildCareCredit", c.stateChildCareCredit, 330},
        {"c stateChildCareRefund", c.stateChildCareRefund, 0},
        {"c netChildCare", c.netChildCare, 2670},
        {"c netAnnualIncome", c.netAnnualIncome, 15304.3296},
        {"c netMonthlyIncome", c.netMonthlyIncome, 1275.3608},
        // The shipped table has 21.8 % for 1,276 and 2,435.
        {"guidelinePercentage", session.result.guidelinePercentage, 0.218},
        {"guidelineSupport", session.result.guidelineSupport, 0.218 * 2434.8225},
        {"monthlySupport", session.result.monthlySupport, 0.218 * 2434.8225},
    };
    for (const Expect& v : values) EXPECT_NEAR(v.actual, v.expected, kExact) << v.what;

    const SupportCase& sc = session.supportCase;
    EXPECT_EQ(sc.noncustodial.credits.federalCreditAmount, "0.00");
    EXPECT_EQ(sc.noncustodial.credits.federalCreditDescription, "");
    EXPECT_EQ(sc.custodial.credits.federalCreditAmount, "2000.00");
    EXPECT_EQ(sc.custodial.credits.federalCreditDescription, "Child Tax Credit");
    EXPECT_EQ(sc.monthlySupport, "$530.79");
    EXPECT_EQ(nc.filingStatusCode, "Si");
    EXPECT_EQ(c.filingStatusCode, "He");
    EXPECT_EQ(session.result.minimumSupportApplied, 0);
    EXPECT_FALSE(session.display.beyondGuidelinesVisible);
}

TEST(Recalculate, AnEmptyCaseGivesTheMinimumSupport) {
    Session session = MakeSession({});
    session.display.periodSelectorOpen = true;
    ASSERT_TRUE(Recalculate(session));
    for (const ParentResult* p : {&session.result.noncustodial, &session.result.custodial}) {
        EXPECT_EQ(p->federalTax, 0);
        EXPECT_EQ(p->stateTax, 0);
        EXPECT_EQ(p->ficaTotal, 0);
        EXPECT_EQ(p->netMonthlyIncome, 0);
    }
    EXPECT_EQ(session.result.guidelineSupport, 50);
    EXPECT_EQ(session.result.minimumSupportApplied, 1);
    EXPECT_EQ(session.supportCase.monthlySupport, "$50.00");
    EXPECT_FALSE(session.display.periodSelectorOpen);
    EXPECT_EQ(session.supportCase.custodial.credits.federalCreditAmount, "1000.00");
}

// One input changed against a base case: what moves and what does not.
TEST(Recalculate, IncomeLinesDeductionsAndOverrides) {
    const std::vector<std::pair<std::string, std::string>> base = {{"noncustodial.wageIncome", "40000"}};
    Session reference = MakeSession(base);
    ASSERT_TRUE(Recalculate(reference));
    const ParentResult& before = reference.result.noncustodial;

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> inputs;
        std::function<void(const ParentResult&)> check;
    };
    const Case cases[] = {
        {"a negative other income line counts nowhere",
         {{"noncustodial.otherIncome1.amount", "-500"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.federalGrossIncome, before.federalGrossIncome);
             EXPECT_EQ(r.stateGrossIncome, before.stateGrossIncome);
             EXPECT_EQ(r.totalGrossIncome, before.totalGrossIncome);
             EXPECT_EQ(r.ficaIncome, before.ficaIncome);
         }},
        {"a state-only line raises state and total income only",
         {{"noncustodial.otherIncome2.amount", "500"},
          {"noncustodial.otherIncome2.countsForFederal", "0"},
          {"noncustodial.otherIncome2.countsForFica", "0"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.federalGrossIncome, before.federalGrossIncome);
             EXPECT_EQ(r.stateGrossIncome, before.stateGrossIncome + 500);
             EXPECT_EQ(r.totalGrossIncome, before.totalGrossIncome + 500);
             EXPECT_EQ(r.ficaIncome, before.ficaIncome);
         }},
        {"a line flagged for FICA adds to FICA wages",
         {{"noncustodial.otherIncome1.amount", "2000"}},
         [&](const ParentResult& r) { EXPECT_NEAR(r.wageFica, before.wageFica + 153, kExact); }},
        {"spousal support kept taxable is still deducted from net income",
         {{"noncustodial.priorSpousalSupport", "6000"}, {"keepSpousalSupportTaxable", "1"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.federalTaxableIncome, before.federalTaxableIncome);
             EXPECT_EQ(r.stateTaxableIncome, before.stateTaxableIncome);
             EXPECT_EQ(r.spousalSupportDeduction, 0);
             EXPECT_NEAR(r.netAnnualIncome, before.netAnnualIncome - 6000, kExact);
         }},
        {"spousal support lowers both taxable incomes by default",
         {{"noncustodial.priorSpousalSupport", "6000"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.federalTaxableIncome, before.federalTaxableIncome - 6000);
             EXPECT_EQ(r.adjustedGrossIncome, before.adjustedGrossIncome - 6000);
             EXPECT_EQ(r.spousalSupportDeduction, 6000);
         }},
        {"a federal tax override of 0.00 reaches the state taxable income",
         {{"noncustodial.federalTaxOverride", "0.00"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.federalTax, 0);
             EXPECT_EQ(r.stateTaxableIncome, 40000 - 1580);
         }},
        {"deductions above income give a net income of 0",
         {{"noncustodial.priorChildSupport", "90000"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.netAnnualIncome, 0);
             EXPECT_EQ(r.netMonthlyIncome, 0);
         }},
        {"over 65 and blind add one standard deduction",
         {{"noncustodial.over65", "Yes"}, {"noncustodial.blind", "Yes"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.additionalStandardDeduction, 1200);
             EXPECT_EQ(r.federalTaxableIncome, before.federalTaxableIncome - 1200);
             EXPECT_EQ(r.statePersonalCredits, 80);
         }},
        {"no standard deduction when overridden with 0.00",
         {{"noncustodial.federalStandardDeductionOverride", "0.00"},
          {"noncustodial.stateStandardDeductionOverride", "0.00"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.federalTaxableIncome, before.federalTaxableIncome + 4850);
             EXPECT_EQ(r.stateStandardDeduction, 0);
         }},
        {"the FICA override replaces the total",
         {{"noncustodial.ficaOverride", "123.45"}},
         [&](const ParentResult& r) { EXPECT_EQ(r.ficaTotal, 123.45); }},
        {"the earned income credit override enters nothing",
         {{"noncustodial.earnedIncomeCreditOverride", "999.00"}},
         [&](const ParentResult& r) {
             EXPECT_EQ(r.federalEarnedIncomeCredit, 0);
             EXPECT_EQ(r.netAnnualIncome, before.netAnnualIncome);
         }},
        {"unreimbursed medical is taken as entered",
         {{"noncustodial.unreimbursedMedical", "900"}},
         [&](const ParentResult& r) { EXPECT_NEAR(r.totalDeductions, 900, kExact); }},
        {"a school district surtax is added to the state tax",
         {{"noncustodial.schoolDistrict", "Some SD  8%"}},
         [&](const ParentResult& r) {
             EXPECT_NEAR(r.schoolSurtaxRate, 0.08, kExact);
             EXPECT_NEAR(r.schoolSurtax, before.stateTax * 0.08, kExact);
             EXPECT_NEAR(r.stateTax, before.stateTax * 1.08, kExact);
         }},
        {"an additional state credit may take the state tax below zero",
         {{"noncustodial.stateCreditAmount", "2000"}},
         [&](const ParentResult& r) {
             EXPECT_NEAR(r.stateTax, before.stateTax - 2000, kExact);
             EXPECT_NEAR(r.netAnnualIncome, before.netAnnualIncome + 2000, kExact);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session = MakeSession(Join(base, c.inputs));
        ASSERT_TRUE(Recalculate(session));
        c.check(session.result.noncustodial);
    }
}

TEST(Recalculate, StateTaxEdgeCases) {
    // Single, state gross 30,000 and federal tax 2,500: 1,245.13 before surtax.
    auto inputs = std::vector<std::pair<std::string, std::string>>{{"noncustodial.wageIncome", "30000"},
                                                                   {"noncustodial.federalTaxOverride", "2500"}};
    Session session = MakeSession(inputs);
    ASSERT_TRUE(Recalculate(session));
    EXPECT_NEAR(session.result.noncustodial.stateTableTax, 1285.13, kExact);
    EXPECT_NEAR(session.result.noncustodial.stateTax, 1245.13, kExact);

    session.supportCase.noncustodial.credits.schoolDistrict = "Some SD  8%";
    ASSERT_TRUE(Recalculate(session));
    EXPECT_NEAR(session.result.noncustodial.schoolSurtax, 99.6104, kExact);
    EXPECT_NEAR(session.result.noncustodial.stateTax, 1344.7404, kExact);

    // A state tax of 0 with a district: no surtax, the rate is still shown.
    session.supportCase.noncustodial.credits.stateCreditAmount = "1245.13";
    ASSERT_TRUE(Recalculate(session));
    EXPECT_NEAR(session.result.noncustodial.stateTax, 0, kExact);
    EXPECT_EQ(session.result.noncustodial.schoolSurtax, 0);

    // Low-income exemption: test income at the limit is exempt, a cent above is taxed.
    struct Case {
        const char* status;
        const char* wage;
        int exempt;
    };
    const Case cases[] = {{"Single", "9000", 1},
                          {"Single", "9000.01", 0},
                          {"Head of House", "13500", 1},
                          {"Head of House", "13500.01", 0},
                          {"Married-Separated", "13500", 1}};
    for (const Case& c : cases) {
        Session s = MakeSession({{"noncustodial.filingStatus", c.status}, {"noncustodial.wageIncome", c.wage}});
        ASSERT_TRUE(Recalculate(s));
        EXPECT_EQ(s.result.noncustodial.stateLowIncomeExempt, c.exempt) << c.status << ' ' << c.wage;
        if (c.exempt == 1) {
            EXPECT_EQ(s.result.noncustodial.stateTableTax, 0);
        } else {
            EXPECT_GT(s.result.noncustodial.stateTableTax, 0);
        }
    }
}

TEST(Recalculate, FederalCreditLine) {
    // With updating on, a typed credit is replaced by the child tax credit.
    Session session = MakeSession({{"custodial.wageIncome", "30000"},
                                   {"custodial.federalCreditAmount", "123.00"},
                                   {"custodial.federalCreditDescription", "Mine"}});
    ASSERT_TRUE(Recalculate(session));
    EXPECT_EQ(session.supportCase.custodial.credits.federalCreditAmount, "1000.00");
    EXPECT_EQ(session.supportCase.custodial.credits.federalCreditDescription, "Child Tax Credit");

    // With updating off, the typed amount is subtracted whatever its description.
    Session kept = MakeSession({{"custodial.wageIncome", "30000"},
                                {"custodial.federalCreditAmount", "123.00"},
                                {"custodial.federalCreditDescription", "Mine"},
                                {"preventCreditUpdate", "1"}});
    ASSERT_TRUE(Recalculate(kept));
    EXPECT_EQ(kept.supportCase.custodial.credits.federalCreditAmount, "123.00");
    EXPECT_NEAR(kept.result.custodial.federalTax, kept.result.custodial.federalTaxBeforeChildTaxCredit - 123, kExact);

    // An empty line leaves the tax before the credit as the last run left it.
    kept.supportCase.custodial.credits.federalCreditAmount.clear();
    kept.supportCase.custodial.wageIncome = "50000";
    const double earlier = kept.result.custodial.federalTaxBeforeChildTaxCredit;
    ASSERT_TRUE(Recalculate(kept));
    EXPECT_EQ(kept.result.custodial.federalTaxBeforeChildTaxCredit, earlier);
    EXPECT_GT(kept.result.custodial.federalTax, earlier);

    // A credit of 0 leaves the description as it was.
    Session none = MakeSession({{"custodial.dependentChildren", "1"},
                                {"custodial.dependentsAge17AndOlder", "2"},
                                {"custodial.federalCreditDescription", "Old text"}});
    ASSERT_TRUE(Recalculate(none));
    EXPECT_EQ(none.supportCase.custodial.credits.federalCreditAmount, "0.00");
    EXPECT_EQ(none.supportCase.custodial.credits.federalCreditDescription, "Old text");
}

TEST(Recalculate, ChildCareCreditsAgainstEachTax) {
    struct Case {
        const char* what;
        const char* federalTax;
        const char* stateTax;
        double federalCredit;
        double stateCredit;
        double refund;
        double net;
    };
    // Wages 15,000, 3,000 of expenses for one child: 27 % of 2,400 = 648, Iowa 65 % = 421.20.
    const Case cases[] = {
        {"no state tax: the Iowa credit is refunded", "200", "0.00", 200, 0, 421.2, 2378.8},
        {"a small state tax", "200", "100", 200, 100, 321.2, 2378.8},
        {"refund below the tax: none", "200", "300", 200, 300, 0, 2500},
        {"taxes above the credits", "5000", "5000", 648, 421.2, 0, 3000 - 648 - 421.2},
        {"a negative state tax", "0.00", "-50", 0, 50, 471.2, 3000 - 50 - 471.2},
    };
    for (const Case& c : cases) {
        Session session = MakeSession({{"custodial.wageIncome", "15000"},
                                       {"custodial.childCareExpenses", "3000"},
                                       {"custodial.childrenInChildCare", "1"},
                                       {"custodial.federalTaxOverride", c.federalTax},
                                       {"custodial.stateTaxOverride", c.stateTax}});
        ASSERT_TRUE(Recalculate(session));
        const ParentResult& r = session.result.custodial;
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(r.federalChildCareCreditComputed, 648, kExact);
        EXPECT_NEAR(r.stateChildCareCreditComputed, 421.2, kExact);
        EXPECT_NEAR(r.childCareCreditsComputedTotal, 1069.2, kExact);
        EXPECT_NEAR(r.federalChildCareCredit, c.federalCredit, kExact);
        EXPECT_NEAR(r.stateChildCareCredit, c.stateCredit, kExact);
        EXPECT_NEAR(r.stateChildCareRefund, c.refund, kExact);
        EXPECT_NEAR(r.netChildCare, c.net, kExact);
    }
}

TEST(Recalculate, ChildCareWithoutEarningsOrExpensesAndOverrides) {
    // Expenses without wages: no credits, the whole expense is deducted; the
    // other parent is not affected.
    Session session = MakeSession({{"custodial.interestIncome", "20000"},
                                   {"custodial.childCareExpenses", "3000"},
                                   {"noncustodial.wageIncome", "15000"},
                                   {"noncustodial.childCareExpenses", "3000"},
                                   {"noncustodial.childrenInChildCare", "1"}});
    ASSERT_TRUE(Recalculate(session));
    EXPECT_EQ(session.result.custodial.childCareCreditsComputedTotal, 0);
    EXPECT_EQ(session.result.custodial.netChildCare, 3000);
    EXPECT_NEAR(session.result.noncustodial.federalChildCareCreditComputed, 648, kExact);

    // No limit without a count of children.
    Session unlimited = MakeSession({{"custodial.wageIncome", "40000"},
                                     {"custodial.childCareExpenses", "10000"},
                                     {"custodial.childrenInChildCare", "0"}});
    ASSERT_TRUE(Recalculate(unlimited));
    EXPECT_NEAR(unlimited.result.custodial.federalChildCareCreditComputed, 2000, kExact);

    // Overrides win, even without expenses.
    Session overridden = MakeSession({{"custodial.wageIncome", "15000"},
                                      {"custodial.childCareStateRefundOverride", "10.00"},
                                      {"custodial.netChildCareOverride", "0.00"}});
    ASSERT_TRUE(Recalculate(overridden));
    EXPECT_EQ(overridden.result.custodial.stateChildCareRefund, 10);
    EXPECT_EQ(overridden.result.custodial.netChildCare, 0);

    Session removed = MakeSession({{"custodial.wageIncome", "15000"},
                                   {"custodial.childCareExpenses", "3000"},
                                   {"custodial.netChildCareOverride", "0.00"}});
    ASSERT_TRUE(Recalculate(removed));
    EXPECT_EQ(removed.result.custodial.netChildCare, 0);
    EXPECT_EQ(removed.result.custodial.totalDeductions, 0);
}

TEST(Recalculate, QualifiedAdditionalDependents) {
    const std::pair<const char*, double> cases[] = {{"0", 0},    {"1", 1620}, {"2", 2556}, {"3", 3348},
                                                    {"4", 3960}, {"5", 4596}, {"9", 4596}};
    for (const auto& [count, deduction] : cases) {
        Session session = MakeSession({{"noncustodial.qualifiedAdditionalDependents", count}});
        ASSERT_TRUE(Recalculate(session));
        EXPECT_EQ(session.result.noncustodial.additionalDependentsDeduction, deduction) << count;
    }
}

TEST(Recalculate, GuidelineSupportMinimumCapAndVisitation) {
    GuidelineFixture fixture;
    for (const char* table : {"brmnoc1", "brmnoc2", "brmnoc3", "brmnoc5"}) {
        // 10 % for the lowest noncustodial band (up to 600), 20 % above it.
        fixture.Write(table, [](int, int column) { return column == 0 ? 10.0 : 20.0; });
    }
    struct Case {
        const char* what;
        double noncustodialMonthly;
        const char* children;
        const char* band;
        double support;
        double shown;
        int minimum;
        int beyond;
    };
    const Case cases[] = {
        {"below 501: minimum for two children", 500.99, "2", "0 to 127", 75, 75, 1, 0},
        {"501 uses the table", 501, "2", "0 to 127", 50.1, 50.1, 0, 0},
        {"minimum for three", 100, "3", "0 to 127", 100, 100, 1, 0},
        {"seven children: brmnoc5 and the minimum 125", 400, "7", "0 to 127", 125, 125, 1, 0},
        {"above 10,000 the income is capped", 12000, "1", "0 to 127", 2000, 2000, 0, 1},
        {"128 to 147 takes 15 %", 1500, "1", "128 to 147", 300, 255, 0, 0},
        {"148 to 166 takes 20 %", 1500, "1", "148 to 166", 300, 240, 0, 0},
        {"167 and more takes 25 %", 1500, "1", "167 and more", 300, 225, 0, 0},
        {"167 and more on 51 support: raised to 50", 510, "1", "167 and more", 51, 50, 0, 0},
        {"148 to 166 on 55 support: 44 raised to 50", 550, "1", "148 to 166", 55, 50, 0, 0},
        {"no reduction on the minimum", 300, "1", "167 and more", 50, 50, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session = MakeSession(Join(NetMonthly("noncustodial", c.noncustodialMonthly),
                                           {{"supportChildren", c.children}, {"visitationBand", c.band}}),
                                      fixture.directory());
        ASSERT_TRUE(Recalculate(session)) << session.lastRecalculateFailure;
        EXPECT_NEAR(session.result.guidelineSupport, c.support, kExact);
        EXPECT_NEAR(session.result.monthlySupport, c.shown, kExact);
        EXPECT_EQ(session.result.minimumSupportApplied, c.minimum);
        EXPECT_EQ(session.result.beyondGuidelines, c.beyond);
        EXPECT_EQ(session.supportCase.monthlySupport, FormatPicture(c.shown, "$##,##0.00"));
        if (c.minimum == 1) {
            EXPECT_EQ(session.result.guidelinePercentage, 0);
        }
    }
}

TEST(Recalculate, BeyondGuidelinesNotice) {
    GuidelineFixture fixture;
    fixture.Write("brmnoc1", [](int, int) { return 20.0; });
    Session session = MakeSession(NetMonthly("noncustodial", 12000), fixture.directory());
    ASSERT_TRUE(Recalculate(session));
    EXPECT_TRUE(session.display.beyondGuidelinesVisible);
    EXPECT_EQ(session.display.beyondGuidelinesText, "Beyond Guidelines: Actual % is $2,400.00");
    EXPECT_EQ(session.supportCase.monthlySupport, "$2,000.00");

    session.supportCase.noncustodial.wageIncome = "60000";
    ASSERT_TRUE(Recalculate(session));
    EXPECT_FALSE(session.display.beyondGuidelinesVisible);
}

TEST(Recalculate, AMissingTableStopsTheRunAndAsksForTheProgramFolder) {
    GuidelineFixture fixture;
    fixture.Write("brmnoc1", [](int, int) { return 20.0; });
    Session session = MakeSession(Join(NetMonthly("noncustodial", 3000), {{"visitationBand", "148 to 166"}}),
                                  fixture.directory());
    ASSERT_TRUE(Recalculate(session));
    const CalculationResult before = session.result;

    int recoveries = 0;
    session.recoverProgramDirectory = [&](Session&) { ++recoveries; };
    session.supportCase.supportChildren = "2";  // no brmnoc2 here
    session.supportCase.noncustodial.wageIncome = "48000";
    EXPECT_FALSE(Recalculate(session));
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(session.supportCase.monthlySupport, "");
    EXPECT_NE(session.lastRecalculateFailure.find("brmnoc2"), std::string::npos);
    EXPECT_EQ(session.result.noncustodial.netMonthlyIncome, 4000);  // steps before the lookup ran
    EXPECT_EQ(session.result.guidelinePercentage, 0);
    EXPECT_EQ(session.result.guidelineSupport, before.guidelineSupport);  // the rest kept
    EXPECT_EQ(session.result.visitationAdjustedSupport, before.visitationAdjustedSupport);
    EXPECT_EQ(session.result.monthlySupport, before.monthlySupport);

    // A short table fails the same way once the lookup runs past its end.
    fixture.Write("brmnoc2", [](int, int) { return 0.0; }, 30);
    EXPECT_FALSE(Recalculate(session));
    EXPECT_EQ(recoveries, 2);
}

TEST(Recalculate, FailingStepsReportAndTheRunGoesOn) {
    RecordedMessages messages;
    Session session = MakeSession({{"noncustodial.selfEmploymentIncome", "1e999"},
                                   {"custodial.wageIncome", "20000"},
                                   {"custodial.childCareExpenses", "1e999"}});
    session.dialogs = &messages;
    EXPECT_TRUE(Recalculate(session));
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.front(),
              "There was an error while calculating self employment tax (nc) - attempting to resolve...");
    EXPECT_EQ(messages.messages.back(),
              "There was an error while calculating child care (c) - attempting to resolve...");
    EXPECT_FALSE(session.supportCase.monthlySupport.empty());
}

}  // namespace
