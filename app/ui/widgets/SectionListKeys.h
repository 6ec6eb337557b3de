#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QListWidget;
class QWidget;

namespace brenmoor {

// A window's section list, whose entries show a page or run a command (open
// a window, leave this one). A keyboard user has to be able to pass the
// command entries: the arrows, Page Up/Down and Home/End only move through
// the list (movingByKey() is true while they do), and Enter, a click or a
// double click runs the entry. Empty separator entries are spoken as such.
class SectionListKeys : public QObject {
public:
    explicit SectionListKeys(QListWidget* list);

    // True while the current entry changes under a moving key.
    bool movingByKey() const { return moving_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    bool moving_ = false;
};

// A key that only moves through a list.
bool IsMovingKey(const QKeyEvent& key);
// Enter or Return.
bool IsEnterKey(const QKeyEvent& key);

// Enter on a focused push button presses it, as Space does (in a window
// that is not a dialog Qt leaves Enter to the window); Enter or Space on a
// pressable label runs its action. Returns true when it pressed one.
bool PressFocusedButton(QObject* watched, const QKeyEvent& key);

// Enter on a focused push button presses it in every window of the
// program (once, after the QApplication).
void InstallEnterPressesButtons();

// A label that acts on a click (a notice, a heading) takes the focus by
// Tab as well, is spoken by `name`, and Enter or Space runs `action`.
void MakePressable(QWidget* label, const QString& name, std::function<void()> action);

// The first box of `area` that takes the focus by Tab, for the focus to go
// to when its section is chosen; nothing when it has none.
QWidget* FirstBoxOf(QWidget* area);

}  // namespace brenmoor
