#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace brenmoor {

struct Session;

// "CLAIMING THE KIDS EVERY OTHER YEAR": next year's claims of both parents
// for the five-page Form 1. Shown over the forms window; leaving it any way
// but ACCEPT goes back to the forms window.
class EveryOtherYearWindow : public QWidget {
    Q_OBJECT

public:
    // `backToForms` shows the forms window again.
    EveryOtherYearWindow(Session& session, std::function<void()> backToForms, QWidget* owner = nullptr);

    // Refreshes the texts from the case and presets the answers.
    void Open();
    void Accept();
    void Cancel();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ParentRows {
        QLabel* currentYear = nullptr;
        QLabel* countQuestion = nullptr;
        QComboBox* count = nullptr;
        QLabel* statusQuestion = nullptr;
        QComboBox* status = nullptr;
    };
    ParentRows AddParent(const QString& prefix);
    QComboBox* AddCombo(const QString& name, const std::vector<std::string>& items);

    Session& session_;
    std::function<void()> backToForms_;
    ParentRows noncustodial_;
    ParentRows custodial_;
    QPushButton* accept_ = nullptr;
};

}  // namespace brenmoor
