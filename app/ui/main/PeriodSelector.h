#pragma once

#include <QListWidget>
#include <QPointer>
#include <functional>

class QLineEdit;

namespace brenmoor {

class FieldBinder;
class MainScreenInputs;

// The main screen's period list: after an amount changed it opens beside the
// amount (inside the window) and asks what period the amount is for. Up and
// Down move the highlight, Enter or a click takes the period, Tab takes it
// and moves on from the converted amount, and the list keeps the focus while
// it asks; once it is answered the focus goes on where it was going. Escape
// and F1 are the window's, which sees the keys first; any other key does
// nothing here.
class PeriodSelector : public QListWidget {
    Q_OBJECT

public:
    // refresh: the case changed; the window shows it again.
    PeriodSelector(MainScreenInputs& inputs, FieldBinder& fields, std::function<void()> refresh, QWidget* window);

    void OpenBeside(QLineEdit* amount);
    void Close();
    // The amount is taken as `period`, and the focus goes where it was going
    // when the amount was left (Tab: the next box; Enter: the section list),
    // or back to the amount, its text selected.
    void Choose(const QString& period, bool backToAmount = false);
    // While a period is asked the list takes the focus.
    void TakeFocus();

protected:
    // The keys, Tab included, come here before the list's own handling.
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void KeyPressed(const QKeyEvent& key);

    MainScreenInputs& inputs_;
    FieldBinder& fields_;
    std::function<void()> refresh_;
    QPointer<QLineEdit> beside_;
    // Where the focus was going when the amount was left.
    QPointer<QWidget> goingTo_;
};

}  // namespace brenmoor
