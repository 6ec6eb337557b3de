#pragma once

#include <array>
#include <functional>

#include "ui/dialogs/CompanionWindow.h"

class QLabel;
class QLineEdit;

namespace brenmoor {

struct Session;
class MainScreenInputs;

// "Determining Wage Income": hours and hourly wages to a yearly wage, one
// column per parent.
class WageCalculatorWindow : public CompanionWindow {
    Q_OBJECT

public:
    WageCalculatorWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                         std::function<void()> left, QWidget* owner = nullptr);

    void Open();
    void Leave() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        // Regular hours, wage per hour, overtime hours, overtime wage.
        std::array<QLineEdit*, 4> inputs{};
        QLabel* timeAndAHalf = nullptr;
        QLabel* yearly = nullptr;
    };
    void Update(Column& column, bool wageChanged);

    std::array<Column, 2> columns_;
    QLabel* heading_ = nullptr;
};

}  // namespace brenmoor
