#pragma once

#include <QString>
#include <memory>

#include "session/Session.h"
#include "ui/main/StartupWindow.h"
#include "ui/ports/QtFileChooser.h"
#include "ui/ports/QtProgramStarter.h"
#include "ui/ports/QtUserDialogs.h"

namespace brenmoor {

class MainWindow;
class PageAreaMemory;
class QtDocumentViewer;

// wbrm04 as it runs: the start-up (the start-up window, the data files, the
// first-start word-processor question), the session with the Qt side of its
// ports, the main window and the preview. The program and the developer's
// picture tool start it the same way.
class MainProgram {
public:
    // askFirstStartQuestion: false where nobody is there to answer it.
    explicit MainProgram(bool askFirstStartQuestion);
    ~MainProgram();
    MainProgram(const MainProgram&) = delete;
    MainProgram& operator=(const MainProgram&) = delete;

    // Shows the main window at the top left of the screen and ends the
    // start-up window.
    void Show();
    // Opens the client file `file` once the main screen is up, as OPEN A FILE
    // of the client-files page does.
    void OpenClientFileWhenShown(const QString& file);

    Session& session() { return session_; }
    MainWindow& window() { return *window_; }
    QtDocumentViewer& viewer() { return *viewer_; }

private:
    StartupWindow startupWindow_;
    Session session_;
    QtUserDialogs dialogs_;
    QtProgramStarter starter_;
    QtFileChooser chooser_;
    // Before the main window, which uses it.
    std::unique_ptr<PageAreaMemory> pageArea_;
    std::unique_ptr<MainWindow> window_;
    // After the main window, so that its previews go first.
    std::unique_ptr<QtDocumentViewer> viewer_;
};

}  // namespace brenmoor
