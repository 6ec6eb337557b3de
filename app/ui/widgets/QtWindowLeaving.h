#pragma once

#include <QWidget>
#include <functional>

namespace brenmoor {

// Several windows of the program close or hide when the user turns to another
// of its windows. Called from such a window when it is deactivated: where
// the activation went is known only once it settles, so `leave` runs (or not)
// on the next turn of the event loop.
//
// Turning to the window's own dialogs, to a modal message box or to a popup
// list does not count as leaving it. Turning to another application counts
// only when `leaveForOtherApplications` is set.
void LeaveWhenAnotherWindowIsActive(QWidget* window, std::function<void()> leave,
                                    bool leaveForOtherApplications = false);

// The rule itself, as it stands now.
bool AnotherWindowIsActive(const QWidget* window, bool leaveForOtherApplications);

}  // namespace brenmoor
