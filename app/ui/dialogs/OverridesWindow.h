#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace brenmoor {

struct Session;
class MainScreenInputs;

// "Program Overrides": amounts that replace what the engine computes, one
// column per parent, and the switch that keeps spousal support taxable.
class OverridesWindow : public QWidget {
    Q_OBJECT

public:
    // changed: the case changed (the main screen shows it again);
    // left: the window was left for the main screen.
    OverridesWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                    std::function<void()> left, QWidget* owner = nullptr);

    void Open();
    void Refresh();
    void Leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Field {
        QLineEdit* edit = nullptr;
        std::function<std::string&()> text;
    };
    void Commit(const Field& field);
    void Help();

    Session& session_;
    MainScreenInputs& inputs_;
    std::function<void()> changed_;
    std::function<void()> left_;
    // In the order Enter moves through them.
    std::vector<Field> fields_;
    QLabel* supportAmount_ = nullptr;
    QCheckBox* keepTaxable_ = nullptr;
    std::vector<QCheckBox*> spouseExemption_;
};

}  // namespace brenmoor
