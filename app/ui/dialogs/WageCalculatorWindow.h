#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace brenmoor {

struct Session;
class MainScreenInputs;

// "Determining Wage Income": hours and hourly wages to a yearly wage, one
// column per parent.
class WageCalculatorWindow : public QWidget {
    Q_OBJECT

public:
    WageCalculatorWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                         std::function<void()> left, QWidget* owner = nullptr);

    void Open();
    void Leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Column {
        // Regular hours, wage per hour, overtime hours, overtime wage.
        std::array<QLineEdit*, 4> inputs{};
        QLabel* timeAndAHalf = nullptr;
        QLabel* yearly = nullptr;
    };
    void Update(Column& column, bool wageChanged);

    Session& session_;
    MainScreenInputs& inputs_;
    std::function<void()> changed_;
    std::function<void()> left_;
    std::array<Column, 2> columns_;
    QLabel* heading_ = nullptr;
};

}  // namespace brenmoor
