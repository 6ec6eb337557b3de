#pragma once

#include "core/model/AffidavitCategories.h"
#include "ui/affidavit/AffidavitListPage.h"

class QComboBox;

namespace brenmoor {

// An asset list (real estate, vehicles, ...): description, ownership,
// market value and encumbrance of each asset. An owner's letter in the
// ownership box picks that owner and moves on to the market value.
class AssetPage : public AffidavitListPage {
    Q_OBJECT

public:
    AssetPage(Session& session, AffidavitFields& fields);

    void ShowSection(const AffidavitSection& section) override;
    bool TakeEvent(QObject* watched, QEvent* event) override;

protected:
    void ShowNamedLine(const std::string& line) override;
    void ShowClickedLine(const std::string& line) override;
    std::optional<std::string> EntryLine() override;
    void ClearAmounts() override;
    void Store(const std::vector<std::string>& lines) override;

private:
    void ShowOwner(const std::string& owner);

    AssetCategory category_ = AssetCategory::RealEstate;
    QLabel* heading_ = nullptr;
    QComboBox* ownership_ = nullptr;
    MoneyBox* marketValue_ = nullptr;
    MoneyBox* encumbrance_ = nullptr;
};

}  // namespace brenmoor
