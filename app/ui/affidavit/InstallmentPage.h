#pragma once

#include "ui/affidavit/AffidavitListPage.h"

namespace brenmoor {

// "Installments and Other Debts": description, monthly payment and balance
// due of each debt, kept in the order entered.
class InstallmentPage : public AffidavitListPage {
    Q_OBJECT

public:
    InstallmentPage(Session& session, AffidavitFields& fields);

    void ShowSection(const AffidavitSection& section) override;

protected:
    void ShowNamedLine(const std::string& line) override;
    void ShowClickedLine(const std::string& line) override;
    std::optional<std::string> EntryLine() override;
    void ClearAmounts() override;
    void Store(const std::vector<std::string>& lines) override;

private:
    MoneyBox* payment_ = nullptr;
    MoneyBox* balance_ = nullptr;
};

}  // namespace brenmoor
