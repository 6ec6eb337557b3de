#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/documents/AffidavitDocument.h"
#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/text/FixedWidthText.h"
#include "core/model/InstallmentLine.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"
#include "core/model/SupportCase.h"
#include "core/documents/DocumentKind.h"
#include "core/model/CalculationResult.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"
#include "support/RtfTestSupport.h"
#include "session/DocumentCommands.h"

namespace {

using namespace brenmoor;
using namespace brenmoor::testing;
using Texts = std::vector<std::string>;

class AffidavitDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        supportCase.noncustodial.name = "John Doe";
        supportCase.custodial.name = "Jane Roe";
        DocumentInformation& info = supportCase.documentInformation;
        info.county = "Polk";
        info.docketNumber = "CDCD 1234";
        info.representedParty = "Petitioner";
        info.petitionerParent = "NC";
        supportCase.affidavit.statusDate = {"March", "3rd", "2004"};
        supportCase.affidavit.swornDate = {"April", "21st", "2004"};
    }

    AffidavitBuild Build(bool showAdditionalDependents = true) {
        return BuildFinancialAffidavit(supportCase, result, showAdditionalDependents);
    }

    // Builds and reads the document back; a failed build or a text that is
    // not well-formed RTF fails the test.
    RtfDocument Read(bool showAdditionalDependents = true) {
        build = Build(showAdditionalDependents);
        EXPECT_TRUE(build.succeeded) << "error " << build.errorCode << ", stage " << build.stage;
        return ReadGeneratedRtf(build.text);
    }

    // The paragraph containing `needle`, split at its tabs.
    static std::vector<std::string> Fields(const RtfDocument& document, const std::string& needle) {
        const RtfParagraph* paragraph = FindParagraph(document, needle);
        if (paragraph == nullptr) {
            ADD_FAILURE() << "no paragraph contains \"" << needle << "\"";
            return {};
        }
        return TabFields(*paragraph);
    }

    // The paragraphs from the first one containing `from` up to (not
    // including) the first later one containing `to`.
    static Texts Between(const RtfDocument& document, const std::string& from, const std::string& to) {
        const Texts texts = ParagraphTexts(document);
        auto start = std::find_if(texts.begin(), texts.end(),
                                  [&](const std::string& t) { return t.find(from) != std::string::npos; });
        auto end = std::find_if(start, texts.end(), [&](const std::string& t) { return t.find(to) != std::string::npos; });
        if (start == texts.end() || end == texts.end()) {
            ADD_FAILURE() << "no paragraphs between \"" << from << "\" and \"" << to << "\"";
            return {};
        }
        return Texts(start, end);
    }

    // The paragraphs of a range that show something (not only blanks and tabs).
    static Texts Printed(const Texts& texts) {
        Texts out;
        for (const std::string& t : texts) {
            if (t.find_first_not_of(" \t") != std::string::npos) out.push_back(t);
        }
        return out;
    }

    static Texts SplitAtTabs(const std::string& text) {
        Texts fields(1);
        for (char c : text) {
            if (c == '\t') fields.emplace_back();
            else fields.back().push_back(c);
        }
        return fields;
    }

    SupportCase supportCase;
    CalculationResult result;
    AffidavitBuild build;
};

TEST_F(AffidavitDocumentTest, AnEmptyAffidavitSaysNoneEverywhereAndTotalsZero) {
    const RtfDocument document = Read();
    EXPECT_TRUE(build.text.starts_with("{\\rtf1\\ansi \\deflang1033\\deff0\r\n{\\fonttbl\r\n"
                                       "{\\f0\\fswiss \\fcharset0 \\fprq2 Times New Roman;}\r\n}\r\n"
                                       "\\margl1440\\margr1440\\margt1440\\margb900"));
    EXPECT_NE(build.text.find("\\endnhere\\endnhere \\fs20\\pard \r\n"), std::string::npos);
    EXPECT_TRUE(build.text.ends_with("\\par\r\n}"));

    // Every asset list and the retainer fees, in the document's order.
    const Texts expected = {"Real Estate \t- None",           "Vehicles \t- None",
                            "Life Insurance \t- None",        "Securities \t- None",
                            "Cash and Bank Accounts \t- None", "Household Contents \t- None",
                            "Pensions \t- None",              "Lawyer Retainer Fee \t- None",
                            "Other Assets \t- None"};
    Texts headers;
    for (const std::string& text : ParagraphTexts(document)) {
        if (text.find("- None") != std::string::npos) headers.push_back(text);
    }
    EXPECT_EQ(headers, expected);

    EXPECT_TRUE(AmountAtRightTab(document, "TOTAL ASSETS:", "$0.00", 4000));
    EXPECT_TRUE(AmountAtRightTab(document, "TOTAL OTHER DEBTS:", "$0.00", 4000));
    EXPECT_TRUE(AmountAtRightTab(document, "NET WORTH:", "$0.00", 4000));
    EXPECT_EQ(Printed(Between(document, "Personal Monthly Expenses", "TOTAL MONTHLY EXPENSES")),
              (Texts{"D.\tPersonal Monthly Expenses", "             None"}));
    EXPECT_TRUE(AmountAtRightTab(document, "TOTAL MONTHLY EXPENSES:", "$0.00", 6000));
    EXPECT_EQ(Printed(Between(document, "Monthly Payment", "TOTAL BALANCE DUE")),
              (Texts{"\t\tMonthly Payment\tBalance Due", "None"}));
    EXPECT_TRUE(AmountAtRightTab(document, "PAYMENTS AND OTHER DEBTS:", "$0.00", 6000));
    EXPECT_EQ(FindParagraph(document, "AFFIANT REQUESTS"), nullptr);
    EXPECT_EQ(build.totals.totalAssets, 0);
    EXPECT_EQ(build.totals.totalExpenses, 0);
}

TEST_F(AffidavitDocumentTest, CaptionSwornStatementAndJuratNameTheRightPeople) {
    struct Case {
        const char* represented;
        const char* petitionerParent;
        const char* petitioner;
        const char* respondent;
        const char* affiant;
    };
    const Case cases[] = {
        {"Petitioner", "NC", "JOHN DOE", "JANE ROE", "John Doe"},
        {"Respondent", "NC", "JOHN DOE", "JANE ROE", "Jane Roe"},
        {"Petitioner", "C", "JANE ROE", "JOHN DOE", "Jane Roe"},
        {"Respondent", "C", "JANE ROE", "JOHN DOE", "John Doe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.represented) + " / " + c.petitionerParent);
        supportCase.documentInformation.representedParty = c.represented;
        supportCase.documentInformation.petitionerParent = c.petitionerParent;
        const RtfDocument document = Read();
        const Texts texts = ParagraphTexts(document);
        ASSERT_GE(texts.size(), 14u);
        EXPECT_EQ(texts[0], "IN THE IOWA DISTRICT COURT FOR POLK COUNTY ");
        EXPECT_EQ(texts[2], std::string("IN RE THE MARRIAGE OF ") + c.petitioner + " AND " + c.respondent);
        EXPECT_EQ(texts[4], std::string(c.petitioner) + ",");
        EXPECT_EQ(texts[6], "\tPetitioner,\tCDCD 1234");
        EXPECT_EQ(texts[8], "and Concerning,");
        EXPECT_EQ(texts[10], std::string(" ") + c.respondent + ",");
        EXPECT_EQ(texts[11], "\tAFFIDAVIT OF FINANCIAL STATUS");
        EXPECT_EQ(texts[12], "\tRespondent.");
        EXPECT_EQ(texts[1], "");
        EXPECT_EQ(FindParagraph(document, "IN RE THE MARRIAGE")->alignment, RtfAlignment::center);
        EXPECT_EQ(Fields(document, "being first duly sworn")[1],
                  std::string("I, ") + c.affiant + ", the " + c.represented +
                      " in the above-entitled matter, being first duly sworn, state that the following is a true and "
                      "complete statement of my assets and liabilities, under Division I (and my present income and "
                      "expenses under Division II, if applicable) as of the 3rd day of March, 2004.");
        EXPECT_NE(FindParagraph(document, std::string("Subscribed and sworn to before me by the said ") + c.affiant +
                                              " on this 21st day of April, 2004."),
                  nullptr);
        const auto at = std::find(texts.begin(), texts.end(), "\t" + std::string(32, '_'));
        ASSERT_NE(at, texts.end());
        ASSERT_NE(at + 1, texts.end());
        EXPECT_EQ(*(at + 1), std::string("\t") + c.affiant);
    }
}

TEST_F(AffidavitDocumentTest, BlankDocketAndBlankDatesLeaveLinesToWriteOn) {
    supportCase.documentInformation.docketNumber.clear();
    supportCase.affidavit.statusDate = BlankStatusDate();
    // A sworn date never entered prints the same lines as one left blank.
    supportCase.affidavit.swornDate = AffidavitDate{};
    const RtfDocument document = Read();
    EXPECT_NE(FindParagraph(document, "as of the ____ day of __________, ____."), nullptr);
    EXPECT_NE(FindParagraph(document, " on this ____ day of __________, ____."), nullptr);
    const Texts texts = ParagraphTexts(document);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "\tPetitioner,"), texts.end());
}

TEST_F(AffidavitDocumentTest, AssetLinesPrintTheirColumnsAndAddUpToNetWorth) {
    supportCase.affidavit.List(AssetCategory::RealEstate).lines = {
        *BuildAssetLine("House on Elm", "Joint", "150000.00", "90000.50"),
        *BuildAssetLine("Lot", "Husband", "Unknown", "2500.00"),
        *BuildAssetLine("Cabin", "Wife", "1200.00", ""),
    };
    supportCase.affidavit.List(AssetCategory::Pensions).lines = {*BuildAssetLine("IPERS", "With Child", "333.33", "")};
    supportCase.affidavit.List(AssetCategory::LessOtherDebts).lines = {
        *BuildAssetLine("Credit card", "Joint", "", "2000.00"),
    };
    const RtfDocument document = Read();

    struct Row {
        const char* description;
        Texts fields;
    };
    const Row rows[] = {
        {"House on Elm", {"House on Elm", "J", "150,000.00", "90,000.50", "59,999.50"}},
        // "Unknown" keeps its stored column; it counts as 0.
        {"Lot", {"Lot", "H", "    Unknown", "2,500.00", "-2,500.00"}},
        // An empty encumbrance prints as the blanks it is stored as.
        {"Cabin", {"Cabin", "W", "1,200.00", std::string(12, ' '), "1,200.00"}},
        {"IPERS", {"IPERS", "C", "333.33", std::string(12, ' '), "333.33"}},
        {"Credit card", {"Credit card", "J", std::string(11, ' '), "2,000.00", "-2,000.00"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        EXPECT_EQ(Fields(document, row.description), row.fields);
        const RtfParagraph* paragraph = FindParagraph(document, row.description);
        ASSERT_NE(paragraph, nullptr);
        // Ownership at a left stop, the three amounts at right stops.
        ASSERT_EQ(paragraph->tabStops.size(), 4u);
        const int stops[] = {4000, 5800, 7500, 9200};
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(paragraph->tabStops[k].twips, stops[k]);
            EXPECT_EQ(paragraph->tabStops[k].right, k > 0);
        }
    }
    EXPECT_EQ(Printed(Between(document, "Real Estate", "Vehicles")).size(), 5u);  // header, three lines, rule
    EXPECT_NE(FindParagraph(document, "Vehicles \t- None"), nullptr);

    // 59,999.50 - 2,500.00 + 1,200.00 + 333.33
    EXPECT_TRUE(AmountAtRightTab(document, "TOTAL ASSETS:", "$59,032.83", 4000));
    EXPECT_TRUE(AmountAtRightTab(document, "TOTAL OTHER DEBTS:", "$2,000.00", 4000));
    EXPECT_TRUE(AmountAtRightTab(document, "NET WORTH:", "$57,032.83", 4000));
    EXPECT_DOUBLE_EQ(build.totals.totalAssets, 59032.83);
    EXPECT_DOUBLE_EQ(build.totals.totalOtherDebts, 2000);
}

// A description wider than its place is cut before the next column, so
// that the amounts keep their columns inside the page; one that fits is
// printed as stored.
TEST_F(AffidavitDocumentTest, WideDescriptionsAreCutBeforeTheirColumn) {
    const std::string wide(32, 'W');
    supportCase.affidavit.List(AssetCategory::LessOtherDebts).lines = {*BuildAssetLine(wide, "Joint", "", "2000.00")};
    supportCase.affidavit.installments.lines = {BuildInstallmentLine(wide, "1250.00", "12000.00"),
                                                BuildInstallmentLine("Visa", "50.00", "1200.00")};
    supportCase.affidavit.expenseLists[0].lines = {BuildExpenseLine(wide, "1234.00")};
    const RtfDocument document = Read();
    const auto fields = [&](const std::string& needle) {
        const RtfParagraph* paragraph = FindParagraph(document, needle);
        return paragraph == nullptr ? Texts{} : TabFields(*paragraph);
    };
    EXPECT_EQ(fields("WWW"), (Texts{std::string(20, 'W'), "J", std::string(11, ' '), "2,000.00", "-2,000.00"}));
    const Texts expenses = Printed(Between(document, "Personal Monthly Expenses", "TOTAL MONTHLY EXPENSES"));
    ASSERT_GE(expenses.size(), 2u);
    EXPECT_EQ(expenses[1], "\t" + std::string(24, 'W') + "\t$1,234.00");
    const Texts installments = Printed(Between(document, "Monthly Payment", "TOTAL BALANCE DUE"));
    ASSERT_GE(installments.size(), 3u);
    EXPECT_EQ(installments[1], "\t" + std::string(14, 'W') + "\t$1,250.00\t$12,000.00");
    EXPECT_EQ(installments[2], "\tVisa" + std::string(26, ' ') + "\t50.00\t1,200.00");
}

TEST_F(AffidavitDocumentTest, RetainerFeesAreAssetsOfHusbandAndWife) {
    struct Case {
        const char* noncustodial;
        const char* custodial;
        Texts lines;
        const char* totalAssets;
    };
    const Case cases[] = {
        {"1500", "", {"\tH\t1,500.00\t0.00\t1,500.00"}, "$1,500.00"},
        {"", "250.5", {"\tW\t250.50\t0.00\t250.50"}, "$250.50"},
        {"1500", "2000.00", {"\tH\t1,500.00\t0.00\t1,500.00", "\tW\t2,000.00\t0.00\t2,000.00"}, "$3,500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.noncustodial) + " / " + c.custodial);
        supportCase.affidavit.retainerFeeNoncustodial = c.noncustodial;
        supportCase.affidavit.retainerFeeCustodial = c.custodial;
        const RtfDocument document = Read();
        Texts block = Printed(Between(document, "Lawyer Retainer Fee", "Other Assets"));
        ASSERT_GE(block.size(), 2u);
        EXPECT_EQ(block.front(), "Lawyer Retainer Fee ");
        EXPECT_EQ(block.back(), std::string(83, '_'));
        EXPECT_EQ(Texts(block.begin() + 1, block.end() - 1), c.lines);
        EXPECT_TRUE(AmountAtRightTab(document, "TOTAL ASSETS:", c.totalAssets));
    }
}

TEST_F(AffidavitDocumentTest, IncomeBlocksListSourcesGrossNetAndTheDeductions) {
    ParentInputs& nc = supportCase.noncustodial;
    nc.mandatoryPension = "600";
    nc.unionDues = "120";
    nc.medicalInsurance = "1800";
    nc.unreimbursedMedical = "240";
    nc.priorChildSupport = "1200";
    nc.priorSpousalSupport = "600";
    nc.priorMedicalSupport = "360";
    ParentResult& r = result.noncustodial;
    r.exemptionCount = 3;
    r.totalGrossIncome = 48000;
    r.federalEarnedIncomeCredit = 600;
    r.federalTax = 2400;
    r.stateTax = 1200;
    r.ficaTotal = 3060;
    r.netChildCare = 480;
    r.netMonthlyIncome = 3000;
    IncomeDeductions& own = supportCase.affidavit.incomeDeductions.noncustodial;
    own.disabilityUnemploymentInsurance = "25";
    own.otherDeduction1Description = "Credit union loan";
    own.otherDeduction1Amount = "12.5";
    own.otherDeduction2Description = "Rounds to nothing";
    own.otherDeduction2Amount = "0.004";
    supportCase.documentInformation.noncustodial.employer1Name = "Acme Tools";
    supportCase.documentInformation.noncustodial.employer2Name = "Night Shift Inc.";
    supportCase.documentInformation.custodial.employer1Name = "County Hospital";
    result.custodial.totalGrossIncome = 30000;
    result.custodial.netMonthlyIncome = 1900;
    result.custodial.exemptionCount = 1;

    const RtfDocument document = Read();
    // The custodial parent comes first.
    EXPECT_EQ(Printed(Between(document, "A.\tIncome sources for", "Deductions:")),
              (Texts{"A.\tIncome sources for Jane Roe", "\tSource:\tCounty Hospital", "\tGross:\t$2,500.00\tper month",
                     "\tNet:\t$1,900.00\tper month"}));
    EXPECT_EQ(Printed(Between(document, "B.\tIncome Sources for", "Deductions:")),
              (Texts{"B.\tIncome Sources for John Doe", "\tSource:\tAcme Tools", "\t\tNight Shift Inc.",
                     "\tGross:\t$4,050.00\tper month (includes Earned Income Credit)",
                     // 3,000.00 - 25.00 - 12.50 - 0.004
                     "\tNet:\t$2,962.50\tper month"}));
    EXPECT_TRUE(AmountAtRightTab(document, "Gross:\t$4,050.00", "$4,050.00", 2300));

    const Texts deductions = Printed(Between(document, "B.\tIncome Sources", "C.\tResidential Arrangements"));
    const auto first = std::find(deductions.begin(), deductions.end(), "\tDeductions:");
    ASSERT_NE(first, deductions.end());
    EXPECT_EQ(Texts(first + 1, deductions.end()), (Texts{
                                                      "\t200.00\tFederal Tax with self plus 2 dependent exemptions",
                                                      "\t100.00\tState Tax",
                                                      "\t255.00\tFICA (Social Security)",
                                                      "\t50.00\tMandatory Pension Deduction",
                                                      "\t10.00\tUnion Dues",
                                                      "\t150.00\tDependent Health Insurance",
                                                      "\t20.00\tActual Medical Support Paid",
                                                      "\t150.00\tPrior obligation of child/spouse support paid",
                                                      "\t30.00\tPrior obligation of medical support",
                                                      "\t40.00\tChild care expenses less tax credits",
                                                      "\t25.00\tDisability and Unemployment Insurance",
                                                      "\t12.50\tCredit union loan",
                                                  }));
    // The custodial block prints all eleven fixed rows even when they are 0.
    const Texts custodial = Printed(Between(document, "A.\tIncome sources", "B.\tIncome Sources"));
    EXPECT_EQ(std::count_if(custodial.begin(), custodial.end(),
                            [](const std::string& t) { return t.starts_with("\t0.00\t"); }),
              11);
}

TEST_F(AffidavitDocumentTest, DependentExemptionsAreCountedWithoutTheParentHimself) {
    const std::pair<double, const char*> cases[] = {
        {1, "plus 0 dependent exemptions"},
        {2, "plus 1 dependent exemption"},
        {4, "plus 3 dependent exemptions"},
    };
    for (const auto& [count, label] : cases) {
        result.custodial.exemptionCount = count;
        const RtfDocument document = Read();
        const RtfParagraph* line = FindParagraph(document, "Federal Tax with self");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(TabFields(*line).back(), std::string("Federal Tax with self ") + label);
    }
}

TEST_F(AffidavitDocumentTest, ThePreviewButtonLeavesOutTheAdditionalDependentsAndRaisesTheNet) {
    result.custodial.netMonthlyIncome = 2000;
    result.custodial.additionalDependentsDeduction = 2556;  // 213.00 a month
    const RtfDocument viewPrint = Read(true);
    const Texts withLine = ParagraphTexts(viewPrint);
    const RtfDocument fromPreview = Read(false);
    const Texts withoutLine = ParagraphTexts(fromPreview);

    EXPECT_NE(std::find(withLine.begin(), withLine.end(), "\t213.00\tQualified Additional Dependents"), withLine.end());
    EXPECT_NE(std::find(withLine.begin(), withLine.end(), "\tNet:\t$2,000.00\tper month"), withLine.end());
    EXPECT_EQ(FindParagraph(fromPreview, "Qualified Additional Dependents"), nullptr);

    // Everything else is the same document.
    Texts expected = withLine;
    std::erase(expected, "\t213.00\tQualified Additional Dependents");
    std::replace(expected.begin(), expected.end(), std::string("\tNet:\t$2,000.00\tper month"),
                 std::string("\tNet:\t$2,213.00\tper month"));
    EXPECT_EQ(withoutLine, expected);
}

TEST_F(AffidavitDocumentTest, ExpensesPrintInCategoryOrderAndOnlyAboveZero) {
    struct Case {
        const char* name;
        std::vector<std::pair<ExpenseCategory, std::string>> lines;
        Texts printed;
        const char* total;
        double totalValue;
    };
    const std::string twentyNine = "Twenty-nine characters long..";
    ASSERT_EQ(twentyNine.size(), 29u);
    const Case cases[] = {
        {"category order, zeros skipped, the first line with a dollar sign",
         {{ExpenseCategory::HouseAndResidence, BuildExpenseLine("House Payment or Rent", "850")},
          {ExpenseCategory::HouseAndResidence, BuildExpenseLine("Household Insurance", "0")},
          {ExpenseCategory::HouseAndResidence, BuildExpenseLine("Telephone", "45.1")},
          {ExpenseCategory::PersonalAndIncidental, BuildExpenseLine("Zoo passes", "10")},
          {ExpenseCategory::Transportation, BuildExpenseLine("Car Payments", "325.5")},
          {ExpenseCategory::Miscellaneous, BuildExpenseLine(twentyNine, "1234.5")}},
         {"House Payment or Rent\t$850.00", "Telephone\t45.10", "Zoo passes\t10.00", "Car Payments\t325.50",
          twentyNine + "\t1,234.50"},
         "$2,465.10",
         2465.1},
        {"the dollar sign belongs to the first stored line, printed or not",
         {{ExpenseCategory::HouseAndResidence, BuildExpenseLine("Association Fees", "0")},
          {ExpenseCategory::HouseAndResidence, BuildExpenseLine("Lawn Care", "30")}},
         {"Lawn Care\t30.00"},
         "$30.00",
         30},
        {"suggestions left at 0.00 only",
         {{ExpenseCategory::Medical, BuildExpenseLine("Dental and Orthodontia", "0")}},
         {"None"},
         "$0.00",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (AffidavitList& list : supportCase.affidavit.expenseLists) list.lines.clear();
        for (const auto& [category, line] : c.lines) supportCase.affidavit.List(category).lines.push_back(line);
        const RtfDocument document = Read();
        Texts printed;
        for (const std::string& text : Printed(Between(document, "Personal Monthly Expenses", "TOTAL MONTHLY"))) {
            if (text.starts_with("D.")) continue;
            // Each line is the description column, untrimmed, then the amount.
            const Texts fields = SplitAtTabs(text);
            if (fields.size() == 3) {
                EXPECT_EQ(fields[1].size(), 30u) << text;
                printed.push_back(TrimBlanks(fields[1]) + "\t" + fields[2]);
            } else {
                printed.push_back(TrimBlanks(text));
            }
        }
        EXPECT_EQ(printed, c.printed);
        EXPECT_TRUE(AmountAtRightTab(document, "TOTAL MONTHLY EXPENSES:", c.total, 6000));
        EXPECT_DOUBLE_EQ(build.totals.totalExpenses, c.totalValue);
    }
}

TEST_F(AffidavitDocumentTest, InstallmentsPrintEveryLineAndNoneWhenNothingIsDue) {
    struct Case {
        const char* name;
        Texts lines;
        Texts printed;
        const char* total;
    };
    const Case cases[] = {
        {"balances due",
         {BuildInstallmentLine("Car loan", "325.50", "8000.00"), BuildInstallmentLine("Visa", "40.00", "1234.56")},
         {"Car loan\t$325.50\t$8,000.00", "Visa\t40.00\t1,234.56"},
         "$9,234.56"},
        {"nothing due",
         {BuildInstallmentLine("Gym", "25.00", "0.00"), BuildInstallmentLine("Phone", "0.00", "")},
         {"Gym\t$25.00\t$0.00", "Phone\t0.00\t0.00", "None"},
         "$0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        supportCase.affidavit.installments.lines = c.lines;
        const RtfDocument document = Read();
        Texts printed;
        for (const std::string& text : Printed(Between(document, "Monthly Payment", "TOTAL BALANCE DUE"))) {
            if (text.find("Monthly Payment") != std::string::npos) continue;
            printed.push_back(text == "None" ? text : TrimBlanks(text.substr(1, 30)) + text.substr(31));
        }
        EXPECT_EQ(printed, c.printed);
        const RtfParagraph* first = FindParagraph(document, TrimBlanks(c.lines[0].substr(0, 30)));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(AmountAtRightTab(*first, TabFields(*first)[2], 4000));
        EXPECT_TRUE(AmountAtRightTab(*first, TabFields(*first)[3], 6000));
        EXPECT_TRUE(AmountAtRightTab(document, "PAYMENTS AND OTHER DEBTS:", c.total, 6000));
    }
}

TEST_F(AffidavitDocumentTest, AffiantRequestsListOnlyWhatIsAsked) {
    struct Case {
        const char* childSupport;
        const char* spousalSupport;
        const char* attorneyFees;
        Texts printed;
    };
    const Case cases[] = {
        {"", "", "", {}},
        {"0.00", "", "0", {}},
        {"400", "", "1500", {"AFFIANT REQUESTS:", "\t\t$400.00\tper month child support",
                              "\t\t$1,500.00\tper month attorney fees"}},
        {"", "250.5", "", {"AFFIANT REQUESTS:", "\t\t$250.50\tper month alimony"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.childSupport) + "/" + c.spousalSupport + "/" + c.attorneyFees);
        supportCase.affidavit.requestedChildSupport = c.childSupport;
        supportCase.affidavit.requestedSpousalSupport = c.spousalSupport;
        supportCase.affidavit.requestedAttorneyFees = c.attorneyFees;
        const RtfDocument document = Read();
        Texts printed = Printed(Between(document, "PAYMENTS AND OTHER DEBTS:", std::string(32, '_')));
        printed.erase(printed.begin());
        EXPECT_EQ(printed, c.printed);
    }
}

TEST_F(AffidavitDocumentTest, CaseTextCannotBreakTheDocument) {
    const std::string awkward = "Zo\xC3\xAB {Jr.} \\ Smith";
    supportCase.noncustodial.name = awkward;
    supportCase.documentInformation.county = "Dubuque {x}";
    supportCase.documentInformation.noncustodial.employer1Name = "Acme \\ {Sons}";
    supportCase.affidavit.physicalCareOfChildren = "Mother } \\par";
    supportCase.affidavit.List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Ford {F-150} \\ Zo\xC3\xAB", "Joint",
                                                                                 "100.00", "")};
    supportCase.affidavit.List(ExpenseCategory::Insurance).lines = {BuildExpenseLine("Zo\xC3\xAB's {tutor} \\", "20")};
    supportCase.affidavit.installments.lines = {BuildInstallmentLine("Loan {1} \\", "10.00", "99.00")};
    supportCase.affidavit.incomeDeductions.noncustodial.otherDeduction1Description = "Dues {local} \\ 42";
    supportCase.affidavit.incomeDeductions.noncustodial.otherDeduction1Amount = "5";
    supportCase.affidavit.swornDate = {"May", "{1st}", "2004"};

    const RtfDocument document = Read();
    EXPECT_NE(FindParagraph(document, "IN THE IOWA DISTRICT COURT FOR DUBUQUE {X} COUNTY"), nullptr);
    EXPECT_NE(FindParagraph(document, "IN RE THE MARRIAGE OF ZO\xC3\x8B {JR.} \\ SMITH AND JANE ROE"), nullptr);
    EXPECT_NE(FindParagraph(document, "I, " + awkward + ", the Petitioner"), nullptr);
    EXPECT_NE(FindParagraph(document, "B.\tIncome Sources for " + awkward), nullptr);
    EXPECT_NE(FindParagraph(document, "by the said " + awkward + " on this {1st} day of May, 2004."), nullptr);
    EXPECT_EQ(Fields(document, "Source:\tAcme"), (Texts{"", "Source:", "Acme \\ {Sons}"}));
    EXPECT_EQ(Fields(document, "Mother"), (Texts{"", "  Mother } \\par"}));
    EXPECT_EQ(Fields(document, "Ford"), (Texts{"Ford {F-150} \\ Zo\xC3\xAB", "J", "100.00", std::string(12, ' '), "100.00"}));
    const std::vector<std::string> expense = Fields(document, "tutor");
    ASSERT_EQ(expense.size(), 3u);
    EXPECT_EQ(TrimBlanks(expense[1]), "Zo\xC3\xAB's {tutor} \\");
    EXPECT_EQ(expense[2], "20.00");
    EXPECT_EQ(TabFields(*FindParagraph(document, "Loan {1}")).back(), "$99.00");
    EXPECT_NE(FindParagraph(document, "5.00\tDues {local} \\ 42"), nullptr);
    // The awkward texts are all inside their paragraphs: the document still
    // ends with the notary block and the publisher's line.
    const Texts texts = ParagraphTexts(document);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], std::string(83, '_'));
}

TEST_F(AffidavitDocumentTest, AnAmountTooLargeToReadStopsTheBuildAtItsStage) {
    struct Case {
        const char* where;
        bool showAdditionalDependents;
        void (*spoil)(SupportCase&);
        int stage;
    };
    const Case cases[] = {
        {"real estate", true,
         [](SupportCase& c) { c.affidavit.List(AssetCategory::RealEstate).lines = {PadRight("Farm", 35) + "      1e999"}; },
         5},
        {"household contents", true,
         [](SupportCase& c) {
             c.affidavit.List(AssetCategory::HouseholdContents).lines = {PadRight("Sofa", 35) + "      1e999"};
         },
         224},
        {"retainer fee", true, [](SupportCase& c) { c.affidavit.retainerFeeCustodial = "1e999"; }, 226},
        {"other debts", true,
         [](SupportCase& c) {
             c.affidavit.List(AssetCategory::LessOtherDebts).lines = {PadRight("IOU", 35) + "      1e999"};
         },
         228},
        {"block A from View-Print", true,
         [](SupportCase& c) { c.affidavit.incomeDeductions.custodial.disabilityUnemploymentInsurance = "1e999"; }, 229},
        {"block A from the preview", false,
         [](SupportCase& c) { c.affidavit.incomeDeductions.custodial.disabilityUnemploymentInsurance = "1e999"; },
         44224},
        {"second expense category", true,
         [](SupportCase& c) {
             c.affidavit.List(ExpenseCategory::PersonalAndIncidental).lines = {PadRight("Food", 30) + "    1e999"};
         },
         230},
        {"last expense category", true,
         [](SupportCase& c) {
             c.affidavit.List(ExpenseCategory::Miscellaneous).lines = {PadRight("Misc", 30) + "    1e999"};
         },
         294},
        // A bad installment line stops the document too, rather than leaving
        // the debt out of a sworn statement.
        {"installment line", true,
         [](SupportCase& c) { c.affidavit.installments.lines = {BuildInstallmentLine("Loan", "10.00", "1e999")}; },
         295},
        {"requests", true, [](SupportCase& c) { c.affidavit.requestedAttorneyFees = "1e999"; }, 297},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        supportCase = SupportCase();
        c.spoil(supportCase);
        const AffidavitBuild failed = Build(c.showAdditionalDependents);
        EXPECT_FALSE(failed.succeeded);
        EXPECT_EQ(failed.errorCode, 6);
        EXPECT_EQ(failed.stage, c.stage);
        EXPECT_TRUE(failed.text.empty());
    }
}

// Both entry points, from the inputs to the file in the preview.
class AffidavitEntryPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brenmoor-affidavit-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (int n = 1; n <= 5; ++n) {
            const std::string table = "brmnoc" + std::to_string(n);
            std::filesystem::copy_file(std::filesystem::path(BRENMOOR_DATA_DIR) / table, folder / table);
        }
        session.programDirectory = folder;
        session.dialogs = &dialogs;
        session.documentViewer = &viewer;
        SupportCase& c = session.supportCase;
        c.noncustodial.name = "John Doe";
        c.noncustodial.wageIncome = "60000.00";
        c.custodial.name = "Jane Roe";
        c.custodial.wageIncome = "24000.00";
        c.custodial.qualifiedAdditionalDependents = "2";
        c.affidavit.List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Truck", "Joint", "9000.00", "4000.00")};
        c.affidavit.retainerFeeCustodial = "750";
        c.affidavit.List(ExpenseCategory::HouseAndResidence).lines = {BuildExpenseLine("Rent", "650")};
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Shown() const {
        std::ifstream in(folder / "~Financial_Affidavit.tmp", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;
    Session session;
    FakeUserDialogs dialogs;
    FakeDocumentViewer viewer;
};

TEST_F(AffidavitEntryPointTest, ViewPrintAndThePreviewButtonRecalculateAndShowTheAffidavit) {
    ASSERT_EQ(session.result.custodial.netMonthlyIncome, 0);

    BuildAffidavitDocument(session, true);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(session.currentDocument, DocumentKind::financialAffidavit);
    EXPECT_TRUE(viewer.shown);
    EXPECT_EQ(viewer.loaded, folder / "~Financial_Affidavit.tmp");
    EXPECT_EQ(viewer.caption, "PREVIEW - ~Financial_Affidavit.tmp");
    // The document was written from a fresh calculation of the inputs.
    const ParentResult& custodial = session.result.custodial;
    ASSERT_GT(custodial.netMonthlyIncome, 0);
    ASSERT_EQ(custodial.additionalDependentsDeduction, 2556);
    const RtfDocument viewPrint = ReadGeneratedRtf(Shown());
    EXPECT_NE(FindParagraph(viewPrint, "\t213.00\tQualified Additional Dependents"), nullptr);
    EXPECT_NE(FindParagraph(viewPrint, "Gross:\t$2,000.00\tper month"), nullptr);
    const std::string net = FormatPicture(custodial.netMonthlyIncome, "$##,##0.00");
    EXPECT_NE(FindParagraph(viewPrint, "\tNet:\t" + net + "\tper month"), nullptr);
    EXPECT_DOUBLE_EQ(session.affidavitTotalAssets.value_or(-1), 5750);
    EXPECT_DOUBLE_EQ(session.affidavitTotalExpenses, 650);

    BuildAffidavitDocument(session, false);
    EXPECT_TRUE(dialogs.Messages().empty());
    // The same file, written again.
    EXPECT_EQ(std::count(viewer.calls.begin(), viewer.calls.end(),
                         "Load " + (folder / "~Financial_Affidavit.tmp").string()),
              2);
    const RtfDocument fromPreview = ReadGeneratedRtf(Shown());
    EXPECT_EQ(FindParagraph(fromPreview, "Qualified Additional Dependents"), nullptr);
    const std::string raised = FormatPicture(custodial.netMonthlyIncome + 213, "$##,##0.00");
    EXPECT_NE(FindParagraph(fromPreview, "\tNet:\t" + raised + "\tper month"), nullptr);
}

TEST_F(AffidavitEntryPointTest, AFailedBuildIsToldAndNothingIsShown) {
    BuildAffidavitDocument(session, true);
    ASSERT_TRUE(viewer.shown);
    viewer.calls.clear();
    std::filesystem::remove(folder / "~Financial_Affidavit.tmp");

    session.supportCase.affidavit.List(ExpenseCategory::PersonalAndIncidental).lines = {PadRight("Food", 30) +
                                                                                         "    1e999"};
    session.supportCase.affidavit.retainerFeeCustodial.clear();
    BuildAffidavitDocument(session, true);
    EXPECT_EQ(dialogs.Messages(),
              (Texts{"An error occured generating the Financial Affidavit.  Error code: 6, 230"}));
    EXPECT_TRUE(viewer.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "~Financial_Affidavit.tmp"));
    // The totals of the last complete affidavit stay.
    EXPECT_DOUBLE_EQ(session.affidavitTotalAssets.value_or(-1), 5750);
    EXPECT_DOUBLE_EQ(session.affidavitTotalExpenses, 650);
}

}  // namespace
