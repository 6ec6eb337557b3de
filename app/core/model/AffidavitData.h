#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/model/AffidavitCategories.h"

namespace brenmoor {

// One list of the affidavit as stored with the case: its lines in order
// (AssetLine, ExpenseLine or InstallmentLine texts). The count of the list
// is the number of lines.
struct AffidavitList {
    std::vector<std::string> lines;
    // Clear in a freshly started program until the list is stored, reset or
    // read from a client file: the client file writes the count of such a
    // list as an empty line rather than 0.
    bool countSet = false;

    std::size_t Count() const { return lines.size(); }
    bool operator==(const AffidavitList&) const = default;
};

// A date of the sworn statement: "January" .. "December", "1st" .. "31st",
// a year of AffidavitYears, or anything typed, blanks included.
struct AffidavitDate {
    std::string month;
    std::string day;
    std::string year;
    bool operator==(const AffidavitDate&) const = default;
};

// Monthly amounts the affidavit subtracts from a parent's net monthly
// income; they play no part in the support calculation.
struct IncomeDeductions {
    std::string disabilityUnemploymentInsurance;
    std::string otherDeduction1Description;
    std::string otherDeduction1Amount;
    std::string otherDeduction2Description;
    std::string otherDeduction2Amount;
    bool operator==(const IncomeDeductions&) const = default;
};

struct ParentIncomeDeductions {
    IncomeDeductions noncustodial;
    IncomeDeductions custodial;
    bool operator==(const ParentIncomeDeductions&) const = default;
};

// What the user left typed in the entry boxes of the three list pages; kept
// with the case, never printed.
struct AssetEntry {
    std::string description;
    std::string ownershipName = "Joint";
    std::string marketValue;
    std::string encumbrance;
    bool operator==(const AssetEntry&) const = default;
};

struct ExpenseEntry {
    std::string description;
    std::string amount;
    bool operator==(const ExpenseEntry&) const = default;
};

struct InstallmentEntry {
    std::string description;
    std::string monthlyPayment;
    std::string balanceDue;
    bool operator==(const InstallmentEntry&) const = default;
};

// The Affidavit of Financial Status of the case. A default-constructed value
// is the state at program start; AfterReset() the state after Start Over.
struct AffidavitData {
    std::array<AffidavitList, kAssetCategoryCount> assetLists;
    std::array<AffidavitList, kExpenseCategoryCount> expenseLists;
    AffidavitList installments;
    // Set when the user added or replaced an item of the category, or hid the
    // suggestions: the page then shows only the stored lines.
    std::array<bool, kExpenseCategoryCount> suggestionsSuppressed{};

    AffidavitDate statusDate;
    AffidavitDate swornDate;
    std::string retainerFeeNoncustodial;
    std::string retainerFeeCustodial;
    std::string spousesSameDwelling = "No";          // "No" or "Yes"
    std::string physicalCareOfChildren;
    std::string childrenResidence = "Family Dwelling";  // or "Elsewhere"
    ParentIncomeDeductions incomeDeductions;
    std::string requestedChildSupport;
    std::string requestedSpousalSupport;
    std::string requestedAttorneyFees;

    AssetEntry assetEntry;
    ExpenseEntry expenseEntry;
    InstallmentEntry installmentEntry;

    // Start Over: every list empty with count 0, both dates "January",
    // "1st", "2004", everything else as at program start.
    static AffidavitData AfterReset();

    AffidavitList& List(AssetCategory category) { return assetLists[IndexOf(category)]; }
    const AffidavitList& List(AssetCategory category) const { return assetLists[IndexOf(category)]; }
    AffidavitList& List(ExpenseCategory category) { return expenseLists[IndexOf(category)]; }
    const AffidavitList& List(ExpenseCategory category) const { return expenseLists[IndexOf(category)]; }

    bool operator==(const AffidavitData&) const = default;
};

inline constexpr const char* kSameDwellingChoices[] = {"No", "Yes"};
inline constexpr const char* kChildrenResidenceChoices[] = {"Family Dwelling", "Elsewhere"};
inline constexpr const char* kAffidavitMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

// The year choices of a date: 2001 up to the year after the current one, so
// that a statement can be dated in the year it is sworn.
std::vector<std::string> AffidavitYears(int currentYear);

// "1st", "2nd", "3rd", "4th" .. "31st", the day choices of a date.
std::vector<std::string> AffidavitDays();

// What "Leave the above blank" stores: room for a handwritten date.
AffidavitDate BlankStatusDate();  // 10, 4 and 5 blanks
AffidavitDate BlankSwornDate();   // 9, 4 and 5 blanks

// Reverse: the retainer fees and the income deductions change parents; the
// lists, dates, residential answers and requests stay.
void ExchangeParents(AffidavitData& affidavit);

// Opening a client file shows the saved expense lists without offering the
// suggestions again (Miscellaneous has none to offer).
void SuppressSuggestionsAfterOpening(AffidavitData& affidavit);

// "Tips" (false: suggestions shown) and "No Tips" (true: hidden).
void SetAllSuggestionsSuppressed(AffidavitData& affidavit, bool suppressed);

// The lines an asset, expense or installment page shows, from the stored
// list. Loading stops at the first empty line and cuts the stored list
// there. Asset and expense lines come sorted (see InsertSorted); an expense
// page also shows the category's suggested items while its flag is clear,
// in the same sorted list, so a stored line and a suggestion with the same
// description both appear. Installments keep their stored order.
std::vector<std::string> LoadAssetList(AffidavitData& affidavit, AssetCategory category);
std::vector<std::string> LoadExpenseList(AffidavitData& affidavit, ExpenseCategory category);
std::vector<std::string> LoadInstallments(AffidavitData& affidavit);

// After every add, replace and delete on a page: the page's lines, in their
// shown order, become the stored list (an empty page stores count 0).
void StoreAssetList(AffidavitData& affidavit, AssetCategory category, const std::vector<std::string>& shownLines);
void StoreExpenseList(AffidavitData& affidavit, ExpenseCategory category, const std::vector<std::string>& shownLines);
void StoreInstallments(AffidavitData& affidavit, const std::vector<std::string>& shownLines);

// Puts a line into a sorted asset or expense list at its place (after any
// line that sorts equal) and returns that place.
std::size_t InsertSorted(std::vector<std::string>& lines, std::string line);

}  // namespace brenmoor
