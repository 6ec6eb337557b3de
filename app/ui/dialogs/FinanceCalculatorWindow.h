#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/finance/PaymentSchedule.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace brenmoor {

struct Session;
class FileChooser;

// "Finance Calculator  -  Brenmoor 2004": a column of calculations, each
// asked of the session, and the payment schedule of the monthly payment
// calculation, which can be copied or saved as CSV.
class FinanceCalculatorWindow : public QWidget {
    Q_OBJECT

public:
    struct MainScreen {
        // "Calculator": the desktop calculator, as the main screen starts it.
        std::function<void()> startCalculator;
        // "Exit": the main screen at its first section, with the section list focused.
        std::function<void()> exitTo;
        // Escape, the close box, turning to another window: the main screen as it is.
        std::function<void()> show;
    };

    FinanceCalculatorWindow(Session& session, FileChooser& chooser, MainScreen mainScreen,
                            QWidget* owner = nullptr);

    void Open();
    bool scheduleShown() const;
    // Shows the schedule of a monthly payment calculation in place of its button.
    void ShowSchedule(std::vector<ScheduleLine> lines);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Run(int button);
    void SetScheduleVisible(bool visible);
    // The window with its schedule inside the screen's available area.
    void FitScheduleOnScreen();
    void ExitClicked();
    void CopySchedule();
    void SaveSchedule();

    Session& session_;
    FileChooser& chooser_;
    MainScreen mainScreen_;
    std::array<QPushButton*, 8> buttons_{};
    QPushButton* exit_ = nullptr;
    QWidget* schedulePanel_ = nullptr;
    QLabel* scheduleHeader_ = nullptr;
    QListWidget* scheduleList_ = nullptr;
    std::vector<ScheduleLine> schedule_;
    bool exiting_ = false;
};

}  // namespace brenmoor
