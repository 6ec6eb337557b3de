#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/main/MainWindow.h"

namespace brenmoor::uitest {

// The set-up the window tests share: a fresh program under test with the
// test's case entered, and its main window shown and active, the screen the
// user starts every window from. A test class derives from it, opens the
// main window in init() and closes it in cleanup().
class MainWindowFixture : public QObject {
protected:
    // Enters the case and shows the main window; false when the window never
    // becomes the active one.
    [[nodiscard]] bool OpenMainWindow(const std::function<void(Session&)>& enterCase = {}) {
        program_ = std::make_unique<ProgramUnderTest<>>();
        if (enterCase) enterCase(program_->session);
        main_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        return ShowActive(main_.get());
    }
    // The message boxes the test did not script (empty when there were
    // none); the window closes and the program goes.
    QString CloseMainWindow() {
        const QString unexpected = program_->dialogs.UnexpectedText();
        main_.reset();
        program_.reset();
        return unexpected;
    }

    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<MainWindow> main_;
};

}  // namespace brenmoor::uitest
