#include "core/model/AffidavitData.h"

#include <algorithm>
#include <utility>

#include "core/model/ExpenseLine.h"
#include "core/text/FixedWidthText.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// The stored lines up to the first empty one; the stored list is cut there.
std::vector<std::string> LoadStored(AffidavitList& list) {
    const auto firstEmpty = std::find(list.lines.begin(), list.lines.end(), std::string());
    list.lines.erase(firstEmpty, list.lines.end());
    return list.lines;
}

void Store(AffidavitList& list, const std::vector<std::string>& shownLines) {
    list.lines = shownLines;
    list.countSet = true;
}

}  // namespace

AffidavitData AffidavitData::AfterReset() {
    AffidavitData affidavit;
    for (AffidavitList& list : affidavit.assetLists) list.countSet = true;
    for (AffidavitList& list : affidavit.expenseLists) list.countSet = true;
    affidavit.installments.countSet = true;
    affidavit.statusDate = {"January", "1st", "2004"};
    affidavit.swornDate = {"January", "1st", "2004"};
    return affidavit;
}

std::vector<std::string> AffidavitDays() {
    std::vector<std::string> days;
    for (int day = 1; day <= 31; ++day) {
        const char* suffix = "th";
        if (day % 10 == 1 && day != 11) suffix = "st";
        if (day % 10 == 2 && day != 12) suffix = "nd";
        if (day % 10 == 3 && day != 13) suffix = "rd";
        days.push_back(std::to_string(day) + suffix);
    }
    return days;
}

std::vector<std::string> AffidavitYears(int currentYear) {
    std::vector<std::string> years;
    for (int year = 2001; year <= std::max(currentYear + 1, 2004); ++year) years.push_back(std::to_string(year));
    return years;
}

AffidavitDate BlankStatusDate() { return {std::string(10, ' '), std::string(4, ' '), std::string(5, ' ')}; }

AffidavitDate BlankSwornDate() { return {std::string(9, ' '), std::string(4, ' '), std::string(5, ' ')}; }

void ExchangeParents(AffidavitData& affidavit) {
    std::swap(affidavit.retainerFeeNoncustodial, affidavit.retainerFeeCustodial);
    std::swap(affidavit.incomeDeductions.noncustodial, affidavit.incomeDeductions.custodial);
}

void SuppressSuggestionsAfterOpening(AffidavitData& affidavit) {
    for (const ExpenseCategoryText& category : ExpenseCategories()) {
        if (category.category != ExpenseCategory::Miscellaneous) {
            affidavit.suggestionsSuppressed[IndexOf(category.category)] = true;
        }
    }
}

void SetAllSuggestionsSuppressed(AffidavitData& affidavit, bool suppressed) {
    affidavit.suggestionsSuppressed.fill(suppressed);
}

std::vector<std::string> LoadAssetList(AffidavitData& affidavit, AssetCategory category) {
    std::vector<std::string> shown;
    for (std::string& line : LoadStored(affidavit.List(category))) InsertSorted(shown, std::move(line));
    return shown;
}

// Each suggested item is offered only when no line of the page has its
// description already; while the suggestions are off, stored suggestions
// still at 0 (stored untouched along with an entry) are left out too.
std::vector<std::string> LoadExpenseList(AffidavitData& affidavit, ExpenseCategory category) {
    const bool suggesting = !affidavit.suggestionsSuppressed[IndexOf(category)];
    const std::vector<std::string> suggestions = SuggestedExpenseLines(category);
    const auto sameItem = [](const std::string& a, const std::string& b) {
        return AsciiLowerCase(ExpenseLineDescription(a)) == AsciiLowerCase(ExpenseLineDescription(b));
    };
    const auto isSuggestion = [&](const std::string& line) {
        return std::any_of(suggestions.begin(), suggestions.end(),
                           [&](const std::string& suggestion) { return sameItem(line, suggestion); });
    };
    std::vector<std::string> shown;
    for (std::string& line : LoadStored(affidavit.List(category))) {
        // "No Tips" hides the suggestions that were stored untouched.
        if (!suggesting && isSuggestion(line) && ExpenseLineAmountValue(line) == 0) continue;
        InsertSorted(shown, std::move(line));
    }
    if (suggesting) {
        // A suggestion already on the page (entered or stored) is not offered twice.
        for (const std::string& suggestion : suggestions) {
            if (std::none_of(shown.begin(), shown.end(), [&](const std::string& line) { return sameItem(line, suggestion); })) {
                InsertSorted(shown, suggestion);
            }
        }
    }
    return shown;
}

std::vector<std::string> LoadInstallments(AffidavitData& affidavit) { return LoadStored(affidavit.installments); }

void StoreAssetList(AffidavitData& affidavit, AssetCategory category, const std::vector<std::string>& shownLines) {
    Store(affidavit.List(category), shownLines);
}

void StoreExpenseList(AffidavitData& affidavit, ExpenseCategory category,
                      const std::vector<std::string>& shownLines) {
    Store(affidavit.List(category), shownLines);
}

void StoreInstallments(AffidavitData& affidavit, const std::vector<std::string>& shownLines) {
    Store(affidavit.installments, shownLines);
}

std::size_t InsertSorted(std::vector<std::string>& lines, std::string line) {
    const auto place = std::upper_bound(lines.begin(), lines.end(), line,
                                        [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
    const auto index = place - lines.begin();
    lines.insert(place, std::move(line));
    return static_cast<std::size_t>(index);
}

}  // namespace brenmoor
