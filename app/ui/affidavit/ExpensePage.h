#pragma once

#include "core/model/AffidavitCategories.h"
#include "ui/affidavit/AffidavitListPage.h"

namespace brenmoor {

// An expense list (house and residence, transportation, ...): description
// and monthly amount of each item. Enter in the amount box adds the item;
// adding one ends the list's suggestions.
class ExpensePage : public AffidavitListPage {
    Q_OBJECT

public:
    ExpensePage(Session& session, AffidavitFields& fields);

    void ShowSection(const AffidavitSection& section) override;
    bool TakeEvent(QObject* watched, QEvent* event) override;

protected:
    void ShowNamedLine(const std::string& line) override;
    void ShowClickedLine(const std::string& line) override;
    std::optional<std::string> EntryLine() override;
    void ClearAmounts() override;
    void Store(const std::vector<std::string>& lines) override;
    void Added() override;

private:
    ExpenseCategory category_ = ExpenseCategory::HouseAndResidence;
    QLabel* heading_ = nullptr;
    MoneyBox* amount_ = nullptr;
};

}  // namespace brenmoor
