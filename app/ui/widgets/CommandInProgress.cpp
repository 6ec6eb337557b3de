/*
 * Keeps, for each window, a hidden child object that counts the window's running commands and
 * queues actions put off until the last one ends. CommandInProgress raises the count when made and
 * lowers it when destroyed, and the destructor that reaches zero runs the queue in order.
 * WaitForCommand queues an action only while the count is above zero, and CloseWaitsForCommand
 * uses it to refuse a close and repeat it later.
 */
#include "ui/widgets/CommandInProgress.h"

#include <QCloseEvent>
#include <vector>

namespace brenmoor {
namespace {

// Kept as a child of the window, so that it goes with it.
class Commands : public QObject {
public:
    explicit Commands(QWidget* window) : QObject(window) { setObjectName(QString::fromLatin1(kName)); }

    // Found by object name among direct children only; with make, one is created on first use, the
    // const_cast being needed because the window becomes its QObject parent.
    static Commands* Of(const QWidget* window, bool make) {
        if (window == nullptr) return nullptr;
        auto* found = window->findChild<Commands*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
        if (found == nullptr && make) found = new Commands(const_cast<QWidget*>(window));
        return found;
    }

    int running = 0;
    std::vector<std::function<void()>> waiting;

private:
    static constexpr const char* kName = "brenmoorCommandsInProgress";
};

}  // namespace

CommandInProgress::CommandInProgress(QWidget* window) : window_(window) {
    // A null window counts nothing, and its destructor then finds no counter.
    if (Commands* commands = Commands::Of(window, true)) ++commands->running;
}

CommandInProgress::~CommandInProgress() {
    Commands* commands = Commands::Of(window_.data(), false);
    // Only the destructor that brings the count to zero runs the queue: with two commands, the
    // first to end leaves 1 and does nothing.
    if (commands == nullptr || --commands->running > 0) return;
    // The queue is moved out and cleared before any action runs, so an action that queues again
    // works on a fresh list.
    const std::vector<std::function<void()>> waiting = std::move(commands->waiting);
    commands->waiting.clear();
    // In the order they were asked, as long as the window is there.
    for (const std::function<void()>& action : waiting) {
        // An action may destroy the window; the actions after it are then dropped.
        if (window_.isNull()) return;
        action();
    }
}

bool CommandInProgress::windowLeaving() const {
    const Commands* commands = Commands::Of(window_.data(), false);
    // True when the window is gone, or when something waits for its commands to end.
    return window_.isNull() || (commands != nullptr && !commands->waiting.empty());
}

bool WaitForCommand(QWidget* window, std::function<void()> leave) {
    Commands* commands = Commands::Of(window, false);
    // With no running command, false tells the caller to act now itself.
    if (commands == nullptr || commands->running == 0) return false;
    commands->waiting.push_back(std::move(leave));
    return true;
}

bool CloseWaitsForCommand(QWidget* window, QCloseEvent* event) {
    // The close is repeated through a guarded pointer, so it is skipped if the window has gone by
    // then.
    const QPointer<QWidget> guarded(window);
    if (!WaitForCommand(window, [guarded] {
            if (guarded) guarded->close();
        })) {
        return false;
    }
    // Ignoring the event keeps the window open for now.
    event->ignore();
    return true;
}

bool CommandRunning(const QWidget* window) {
    const Commands* commands = Commands::Of(window, false);
    return commands != nullptr && commands->running > 0;
}

}  // namespace brenmoor
