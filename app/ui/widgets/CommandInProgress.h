#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QCloseEvent;

namespace brenmoor {

// A window's command that asks the user waits in a modal box, whose event
// loop keeps running: meanwhile the window can still be told to go (an
// assistive tool presses its buttons by action, past the modal box; another
// window of the program becomes active). A window that went then would take
// the box, and the command's own state, with it.
//
// So a command holds a CommandInProgress for as long as it runs, and every
// way out of the window (or change that takes away what the command works
// on) asks WaitForCommand first: while a command of the window runs, it is
// kept and done once the last command of the window has ended, in the order
// asked, for as long as the window is there.
class CommandInProgress {
public:
    explicit CommandInProgress(QWidget* window);
    ~CommandInProgress();
    CommandInProgress(const CommandInProgress&) = delete;
    CommandInProgress& operator=(const CommandInProgress&) = delete;

    // The window was told to go (or change) while the command ran: what is
    // left of the command should not bring it back.
    bool windowLeaving() const;

private:
    QPointer<QWidget> window_;
};

// True when a command of `window` is running; `leave` then runs when the
// last one ends, in place of now.
bool WaitForCommand(QWidget* window, std::function<void()> leave);

// For a window's closeEvent: while a command runs the close is refused and
// done again once the command has ended.
bool CloseWaitsForCommand(QWidget* window, QCloseEvent* event);

// Whether a command of `window` is running.
bool CommandRunning(const QWidget* window);

}  // namespace brenmoor
