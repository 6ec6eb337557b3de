#include "core/model/AffidavitCategories.h"

namespace brenmoor {

const std::array<AssetCategoryText, kAssetCategoryCount>& AssetCategories() {
    static const std::array<AssetCategoryText, kAssetCategoryCount> categories = {{
        {AssetCategory::RealEstate, "realEstate", "  - Real Estate", "REAL ESTATE", "Real Estate"},
        {AssetCategory::Vehicles, "vehicles", "  - Vehicles", "VEHICLES", "Vehicles"},
        {AssetCategory::LifeInsurance, "lifeInsurance", "  - Life Insurance", "LIFE INSURANCE", "Life Insurance"},
        {AssetCategory::Securities, "securities", "  - Securities", "SECURITIES", "Securities"},
        {AssetCategory::CashAndBankAccounts, "cashAndBankAccounts", "  - Cash and Bank Accounts",
         "CASH AND BANK ACCOUNTS", "Cash and Bank Accounts"},
        {AssetCategory::HouseholdContents, "householdContents", "  - Household Contents", "HOUSEHOLD CONTENTS",
         "Household Contents"},
        {AssetCategory::OtherAssets, "otherAssets", "  - Other Assets", "OTHER ASSETS", "Other Assets"},
        {AssetCategory::Pensions, "pensions", "  - Pension's, Keogh's, IRA's", "PENSION'S, KEOGH'S, IRA'S",
         "Pensions"},
        {AssetCategory::LessOtherDebts, "lessOtherDebts", "  - Less Other Debts", "LESS OTHER DEBTS",
         "Less Other Debts"},
    }};
    return categories;
}

const std::array<ExpenseCategoryText, kExpenseCategoryCount>& ExpenseCategories() {
    static const std::array<ExpenseCategoryText, kExpenseCategoryCount> categories = {{
        {ExpenseCategory::HouseAndResidence,
         "houseAndResidence",
         "    - House & Residence",
         "Household Expenses",
         {"House Payment or Rent", "Household Insurance", "Real Estate Taxes", "Repairs and Maintenance",
          "Lawn Care", "Snow Removal", "Association Fees", "Electricity, Oil, Gas", "Water, Garbage, Sewer",
          "Telephone"}},
        {ExpenseCategory::PersonalAndIncidental,
         "personalAndIncidental",
         "    - Personal & Incidental",
         "Personal and Incidental Related Expenses",
         {"Meals and Food", "Clothing (include children)", "Laundry and Dry Cleaning",
          "Cosmetics/Personal Grooming", "Incidentals", "Vacation", "Club and Membership Dues",
          "Pet Care and Maintenance"}},
        {ExpenseCategory::Transportation,
         "transportation",
         "    - Transportation",
         "Transportation Expenses",
         {"Car Payments", "Gas and Oil for Cars", "Car Insurance", "Car Registration", "Car Maintenance/Repairs",
          "Parking Fees"}},
        {ExpenseCategory::Medical,
         "medical",
         "    - Medical",
         "Medical Expenses",
         {"Medical and Chiropractic", "Dental and Orthodontia", "Optical and Optometrist", "Health Insurance",
          "Drugs, Prescription, Medicine", "Unreimbursed medical"}},
        {ExpenseCategory::Education,
         "education",
         "    - Education",
         "Educational Expenses",
         {"School Activities/Supplies", "Classes, Lessons, Tutors", "YMCA, Campfire, Preschool",
          "Allowances, Books, Games", "School lunches", "Special Events/Circumstances"}},
        {ExpenseCategory::Insurance,
         "insurance",
         "    - Insurance",
         "Insurance Expenses",
         {"Life Insurance", "Disability Insurance"}},
        {ExpenseCategory::ChildCare, "childCare", "    - Child Care", "Child Care", {"Day Care", "Babysitting"}},
        {ExpenseCategory::ChildAndSpouseSupport,
         "childAndSpouseSupport",
         "    - Child and Spouse Support",
         "Child and Spouse Support",
         {"Child Support", "Spouse Support"}},
        {ExpenseCategory::RecreationAndHobbies,
         "recreationAndHobbies",
         "    - Recreation and Hobbies",
         "Recreation and Hobbies",
         {"Recreation and Entertainment", "Cable-Satellite TV", "Newspapers", "Magazines", "Books and Novels",
          "Hobbies (Sports and Crafts)"}},
        {ExpenseCategory::DonationsAndGifts,
         "donationsAndGifts",
         "    - Donations and Gifts",
         "Donations and Gifts",
         {"Donations", "Gifts"}},
        {ExpenseCategory::MonetaryBankingLegal,
         "monetaryBankingLegal",
         "    - Monetary, Banking, Legal",
         "Monetary, Legal and Banking Expenses",
         {"Attorney and Broker Fees", "Bank and Investment Fees", "Savings Plans", "IRA's",
          "Tax Preparation / Accounting"}},
        {ExpenseCategory::Miscellaneous,
         "miscellaneous",
         "    - Miscellaneous",
         "Miscellaneous (Any Other Expenses)",
         {}},
    }};
    return categories;
}

const AssetCategoryText& TextOf(AssetCategory category) { return AssetCategories()[IndexOf(category)]; }

const ExpenseCategoryText& TextOf(ExpenseCategory category) { return ExpenseCategories()[IndexOf(category)]; }

}  // namespace brenmoor
