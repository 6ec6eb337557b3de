#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialogs/CompanionWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace brenmoor {

struct Session;
class MainScreenInputs;

// "Program Overrides": amounts that replace what the engine computes, one
// column per parent, and the switch that keeps spousal support taxable.
class OverridesWindow : public CompanionWindow {
    Q_OBJECT

public:
    OverridesWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                    std::function<void()> left, QWidget* owner = nullptr);

    void Open();
    void Refresh();
    void Leave() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QLineEdit* edit = nullptr;
        std::function<std::string&()> text;
    };
    void Commit(const Field& field);
    void Help() override;

    // In the order Enter moves through them.
    std::vector<Field> fields_;
    QLabel* supportAmount_ = nullptr;
    QCheckBox* keepTaxable_ = nullptr;
    std::vector<QCheckBox*> spouseExemption_;
};

}  // namespace brenmoor
