#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/AffidavitData.h"
#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/model/InstallmentLine.h"

namespace {

using namespace brenmoor;
using Lines = std::vector<std::string>;

TEST(AffidavitCategories, TextsAndOrderOfTheLists) {
    ASSERT_EQ(AssetCategories().size(), 9u);
    EXPECT_EQ(AssetCategories()[0].sectionEntry, "  - Real Estate");
    EXPECT_EQ(TextOf(AssetCategory::Pensions).sectionEntry, "  - Pension's, Keogh's, IRA's");
    EXPECT_EQ(TextOf(AssetCategory::Pensions).pageHeading, "PENSION'S, KEOGH'S, IRA'S");
    EXPECT_EQ(TextOf(AssetCategory::Pensions).documentLabel, "Pensions");
    EXPECT_EQ(AssetCategories()[8].pageHeading, "LESS OTHER DEBTS");

    ASSERT_EQ(ExpenseCategories().size(), 12u);
    EXPECT_EQ(ExpenseCategories()[0].sectionEntry, "    - House & Residence");
    EXPECT_EQ(ExpenseCategories()[0].pageHeading, "Household Expenses");
    EXPECT_EQ(TextOf(ExpenseCategory::MonetaryBankingLegal).sectionEntry, "    - Monetary, Banking, Legal");
    EXPECT_EQ(TextOf(ExpenseCategory::MonetaryBankingLegal).pageHeading, "Monetary, Legal and Banking Expenses");
    EXPECT_EQ(ExpenseCategories()[11].pageHeading, "Miscellaneous (Any Other Expenses)");
    for (std::size_t i = 0; i < AssetCategories().size(); ++i) EXPECT_EQ(IndexOf(AssetCategories()[i].category), i);
    for (std::size_t i = 0; i < ExpenseCategories().size(); ++i) {
        EXPECT_EQ(IndexOf(ExpenseCategories()[i].category), i);
    }
}

TEST(AffidavitSuggestions, EachCategoryOffersItsItemsAtZero) {
    const std::size_t counts[] = {10, 8, 6, 6, 6, 2, 2, 2, 6, 2, 5, 0};
    for (const ExpenseCategoryText& category : ExpenseCategories()) {
        const Lines lines = SuggestedExpenseLines(category.category);
        EXPECT_EQ(lines.size(), counts[IndexOf(category.category)]) << category.pageHeading;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.size(), kExpenseLineWidth) << line;
            EXPECT_EQ(ExpenseLineAmount(line), "0.00") << line;
        }
    }
    const Lines house = SuggestedExpenseLines(ExpenseCategory::HouseAndResidence);
    EXPECT_EQ(house.front(), "House Payment or Rent" + std::string(14, ' ') + "0.00");
    // The commas belong to the item.
    EXPECT_EQ(ExpenseLineDescription(house[7]), "Electricity, Oil, Gas");
    EXPECT_EQ(ExpenseLineDescription(house[9]), "Telephone");
    EXPECT_EQ(ExpenseLineDescription(SuggestedExpenseLines(ExpenseCategory::MonetaryBankingLegal)[4]),
              "Tax Preparation / Accounting");
    EXPECT_EQ(ExpenseLineDescription(SuggestedExpenseLines(ExpenseCategory::PersonalAndIncidental)[1]),
              "Clothing (include children)");
}

TEST(AffidavitLists, AssetAndExpenseLinesSortIgnoringCase) {
    Lines lines;
    for (const char* line : {"delta", "Bravo", "alpha", "Charlie", "ALPHA"}) InsertSorted(lines, line);
    // Equal lines keep the order in which they came.
    EXPECT_EQ(lines, (Lines{"alpha", "ALPHA", "Bravo", "Charlie", "delta"}));
    // The place is right even when the list has to grow to take the line.
    lines.shrink_to_fit();
    const std::size_t first = InsertSorted(lines, "aardvark");
    EXPECT_EQ(first, 0u);
    lines.shrink_to_fit();
    EXPECT_EQ(InsertSorted(lines, "bravo"), 4u);
    const std::size_t last = InsertSorted(lines, "zulu");
    EXPECT_EQ(last, lines.size() - 1);
}

TEST(AffidavitLists, LoadingSortsAssetsAndStopsAtTheFirstEmptyLine) {
    AffidavitData affidavit;
    const std::string car = *BuildAssetLine("car", "Joint", "100.00", "");
    const std::string boat = *BuildAssetLine("Boat", "Joint", "50.00", "");
    const std::string truck = *BuildAssetLine("Truck", "Joint", "75.00", "");
    affidavit.List(AssetCategory::Vehicles).lines = {car, boat, "", truck};

    EXPECT_EQ(LoadAssetList(affidavit, AssetCategory::Vehicles), (Lines{boat, car}));
    // The stored list is cut where loading stopped.
    EXPECT_EQ(affidavit.List(AssetCategory::Vehicles).lines, (Lines{car, boat}));
    EXPECT_EQ(affidavit.List(AssetCategory::Vehicles).Count(), 2u);
}

TEST(AffidavitLists, InstallmentsKeepTheirOrder) {
    AffidavitData affidavit;
    const Lines stored = {BuildInstallmentLine("Visa", "10.00", "100.00"), BuildInstallmentLine("Auto loan", "", ""),
                          "", BuildInstallmentLine("Lost", "", "")};
    affidavit.installments.lines = stored;
    EXPECT_EQ(LoadInstallments(affidavit), (Lines{stored[0], stored[1]}));
    EXPECT_EQ(affidavit.installments.Count(), 2u);
}

TEST(AffidavitLists, StoringReplacesTheListAndSetsItsCount) {
    AffidavitData affidavit;
    EXPECT_FALSE(affidavit.List(AssetCategory::RealEstate).countSet);
    const Lines shown = {*BuildAssetLine("House", "Joint", "1.00", "")};
    StoreAssetList(affidavit, AssetCategory::RealEstate, shown);
    EXPECT_EQ(affidavit.List(AssetCategory::RealEstate).lines, shown);
    EXPECT_TRUE(affidavit.List(AssetCategory::RealEstate).countSet);

    // Deleting the last line stores an empty list with count 0.
    StoreAssetList(affidavit, AssetCategory::RealEstate, {});
    EXPECT_EQ(affidavit.List(AssetCategory::RealEstate).Count(), 0u);
    EXPECT_TRUE(affidavit.List(AssetCategory::RealEstate).countSet);

    StoreExpenseList(affidavit, ExpenseCategory::Medical, {BuildExpenseLine("Dentist", "20")});
    EXPECT_EQ(affidavit.List(ExpenseCategory::Medical).Count(), 1u);
    StoreInstallments(affidavit, {BuildInstallmentLine("Visa", "1", "2")});
    EXPECT_EQ(affidavit.installments.Count(), 1u);
    EXPECT_TRUE(affidavit.installments.countSet);
}

TEST(AffidavitLists, AnExpensePageShowsEachItemOnce) {
    AffidavitData affidavit;
    const std::string ownCar = BuildExpenseLine("Car Payments", "310");
    const std::string bus = BuildExpenseLine("bus pass", "45");
    affidavit.List(ExpenseCategory::Transportation).lines = {ownCar, bus};

    // A suggestion whose item was entered is not offered beside it.
    const Lines shown = LoadExpenseList(affidavit, ExpenseCategory::Transportation);
    const Lines expected = {bus,
                            BuildExpenseLine("Car Insurance", "0"),
                            BuildExpenseLine("Car Maintenance/Repairs", "0"),
                            ownCar,
                            BuildExpenseLine("Car Registration", "0"),
                            BuildExpenseLine("Gas and Oil for Cars", "0"),
                            BuildExpenseLine("Parking Fees", "0")};
    EXPECT_EQ(shown, expected);

    // Whatever the page shows when the user next changes it is what is
    // stored, the untouched suggestions with it; showing it again repeats
    // nothing.
    StoreExpenseList(affidavit, ExpenseCategory::Transportation, shown);
    EXPECT_EQ(affidavit.List(ExpenseCategory::Transportation).Count(), 7u);
    EXPECT_EQ(LoadExpenseList(affidavit, ExpenseCategory::Transportation), expected);

    // Suppressed ("No Tips"), the stored suggestions still at 0 are hidden
    // too: only the user's own lines.
    affidavit.suggestionsSuppressed[IndexOf(ExpenseCategory::Transportation)] = true;
    EXPECT_EQ(LoadExpenseList(affidavit, ExpenseCategory::Transportation), (Lines{bus, ownCar}));
}

TEST(AffidavitLists, SuggestionFlagsOnOpeningAndByTheTipsButton) {
    AffidavitData affidavit;
    SuppressSuggestionsAfterOpening(affidavit);
    for (const ExpenseCategoryText& category : ExpenseCategories()) {
        EXPECT_EQ(affidavit.suggestionsSuppressed[IndexOf(category.category)],
                  category.category != ExpenseCategory::Miscellaneous)
            << category.pageHeading;
    }
    SetAllSuggestionsSuppressed(affidavit, true);
    for (bool flag : affidavit.suggestionsSuppressed) EXPECT_TRUE(flag);
    SetAllSuggestionsSuppressed(affidavit, false);
    for (bool flag : affidavit.suggestionsSuppressed) EXPECT_FALSE(flag);
}

TEST(AffidavitData, StartValuesAtProgramStartAndAfterStartOver) {
    const AffidavitData atStart;
    const AffidavitData afterReset = AffidavitData::AfterReset();
    for (const AffidavitData* affidavit : {&atStart, &afterReset}) {
        EXPECT_EQ(affidavit->assetEntry.ownershipName, "Joint");
        EXPECT_EQ(affidavit->spousesSameDwelling, "No");
        EXPECT_EQ(affidavit->childrenResidence, "Family Dwelling");
        EXPECT_EQ(affidavit->retainerFeeNoncustodial, "");
        EXPECT_EQ(affidavit->incomeDeductions.custodial.otherDeduction2Amount, "");
        for (bool flag : affidavit->suggestionsSuppressed) EXPECT_FALSE(flag);
        for (const AffidavitList& list : affidavit->assetLists) EXPECT_EQ(list.Count(), 0u);
        for (const AffidavitList& list : affidavit->expenseLists) EXPECT_EQ(list.Count(), 0u);
        EXPECT_EQ(affidavit->installments.Count(), 0u);
    }
    // Counts are unset until a list is touched; after Start Over they are 0.
    EXPECT_FALSE(atStart.installments.countSet);
    EXPECT_FALSE(atStart.assetLists[0].countSet);
    EXPECT_TRUE(afterReset.installments.countSet);
    for (const AffidavitList& list : afterReset.assetLists) EXPECT_TRUE(list.countSet);
    for (const AffidavitList& list : afterReset.expenseLists) EXPECT_TRUE(list.countSet);

    EXPECT_EQ(atStart.statusDate, (AffidavitDate{}));
    EXPECT_EQ(atStart.swornDate, (AffidavitDate{}));
    EXPECT_EQ(afterReset.statusDate, (AffidavitDate{"January", "1st", "2004"}));
    EXPECT_EQ(afterReset.swornDate, (AffidavitDate{"January", "1st", "2004"}));
}

TEST(AffidavitData, DayChoicesAndBlankDates) {
    const std::vector<std::string> days = AffidavitDays();
    ASSERT_EQ(days.size(), 31u);
    const std::pair<int, const char*> samples[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                   {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                   {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
    for (const auto& [day, text] : samples) EXPECT_EQ(days[static_cast<std::size_t>(day - 1)], text);

    EXPECT_EQ(BlankStatusDate(), (AffidavitDate{std::string(10, ' '), std::string(4, ' '), std::string(5, ' ')}));
    EXPECT_EQ(BlankSwornDate(), (AffidavitDate{std::string(9, ' '), std::string(4, ' '), std::string(5, ' ')}));
}

TEST(AffidavitData, YearChoicesReachTheYearAfterThisOne) {
    const std::vector<std::string> years = AffidavitYears(2026);
    EXPECT_EQ(years.front(), "2001");
    EXPECT_EQ(years.back(), "2027");
    EXPECT_EQ(years.size(), 27u);
    // A clock set in the past still offers the edition's own years.
    EXPECT_EQ(AffidavitYears(1990), (std::vector<std::string>{"2001", "2002", "2003", "2004"}));
}

TEST(AffidavitData, ReverseExchangesOnlyTheParentsValues) {
    AffidavitData affidavit = AffidavitData::AfterReset();
    affidavit.retainerFeeNoncustodial = "1500";
    affidavit.retainerFeeCustodial = "2500";
    affidavit.incomeDeductions.noncustodial.otherDeduction1Description = "Union";
    affidavit.incomeDeductions.custodial.disabilityUnemploymentInsurance = "12.00";
    affidavit.requestedChildSupport = "400.00";
    affidavit.spousesSameDwelling = "Yes";
    StoreInstallments(affidavit, {BuildInstallmentLine("Visa", "1", "2")});
    const AffidavitData before = affidavit;

    ExchangeParents(affidavit);
    EXPECT_EQ(affidavit.retainerFeeNoncustodial, "2500");
    EXPECT_EQ(affidavit.retainerFeeCustodial, "1500");
    EXPECT_EQ(affidavit.incomeDeductions.custodial.otherDeduction1Description, "Union");
    EXPECT_EQ(affidavit.incomeDeductions.noncustodial.disabilityUnemploymentInsurance, "12.00");
    EXPECT_EQ(affidavit.requestedChildSupport, "400.00");
    EXPECT_EQ(affidavit.spousesSameDwelling, "Yes");
    EXPECT_EQ(affidavit.installments, before.installments);

    ExchangeParents(affidavit);
    EXPECT_EQ(affidavit, before);
}

}  // namespace
