#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace brenmoor {

// The nine Division I asset lists, in the order of the affidavit's section
// list, of the client file and of the document.
enum class AssetCategory {
    RealEstate,
    Vehicles,
    LifeInsurance,
    Securities,
    CashAndBankAccounts,
    HouseholdContents,
    OtherAssets,
    Pensions,
    LessOtherDebts,
};
inline constexpr std::size_t kAssetCategoryCount = 9;

// The twelve Division II personal expense lists, in the same sense.
enum class ExpenseCategory {
    HouseAndResidence,
    PersonalAndIncidental,
    Transportation,
    Medical,
    Education,
    Insurance,
    ChildCare,
    ChildAndSpouseSupport,
    RecreationAndHobbies,
    DonationsAndGifts,
    MonetaryBankingLegal,
    Miscellaneous,
};
inline constexpr std::size_t kExpenseCategoryCount = 12;

struct AssetCategoryText {
    AssetCategory category;
    std::string_view key;           // the name used by the case fields ("realEstate")
    std::string_view sectionEntry;  // "  - Real Estate"
    std::string_view pageHeading;   // "REAL ESTATE"
    std::string_view documentLabel; // "Real Estate"
};

struct ExpenseCategoryText {
    ExpenseCategory category;
    std::string_view key;           // "houseAndResidence"
    std::string_view sectionEntry;  // "    - House & Residence"
    std::string_view pageHeading;   // "Household Expenses"
    // The items offered on the page until the user adds one of his own.
    std::vector<std::string_view> suggestedItems;
};

// In category order.
const std::array<AssetCategoryText, kAssetCategoryCount>& AssetCategories();
const std::array<ExpenseCategoryText, kExpenseCategoryCount>& ExpenseCategories();

const AssetCategoryText& TextOf(AssetCategory category);
const ExpenseCategoryText& TextOf(ExpenseCategory category);

constexpr std::size_t IndexOf(AssetCategory category) { return static_cast<std::size_t>(category); }
constexpr std::size_t IndexOf(ExpenseCategory category) { return static_cast<std::size_t>(category); }

}  // namespace brenmoor
