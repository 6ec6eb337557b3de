#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialogs/CompanionWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace brenmoor {

struct Session;
class MainScreenInputs;

// "ADDITIONAL TAX CREDITS & SURCHARGES": each parent's federal and state
// credit lines, dependents aged seventeen and older and school district.
class AdditionalCreditsWindow : public CompanionWindow {
    Q_OBJECT

public:
    AdditionalCreditsWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                            std::function<void()> left, QWidget* owner = nullptr);

    void Open();
    // Shows the case's values; the engine rewrites the federal credit lines.
    void Refresh();
    void Leave() override;
    // "HELP!" (also F1 and the labels).
    void Help() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Text {
        QLineEdit* edit = nullptr;
        std::function<std::string&()> field;
        bool amount = false;
    };
    struct District {
        QComboBox* box = nullptr;
        std::function<std::string&()> field;
        QLineEdit* nextFocus = nullptr;
    };
    void CreditQuestion();
    void AskToEditSurtaxList();

    std::vector<Text> texts_;
    std::vector<District> districts_;
    std::vector<std::pair<QComboBox*, std::function<std::string&()>>> dependents_;
    QCheckBox* preventUpdate_ = nullptr;
    std::vector<QObject*> headings_;
    std::vector<QObject*> helpLabels_;
    QObject* ncSurtaxLabel_ = nullptr;
    QObject* cSurtaxLabel_ = nullptr;
};

}  // namespace brenmoor
