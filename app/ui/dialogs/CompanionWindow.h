#pragma once

#include <QWidget>
#include <functional>

namespace brenmoor {

struct Session;
class MainScreenInputs;

// A window that opens beside the main screen and changes its case: the
// overrides, the additional credits, the wage calculator. Escape and the
// close box leave it, and so does switching to another window of the
// program (a message box of its own does not); F1 asks for its help.
class CompanionWindow : public QWidget {
public:
    // Hides the window, taking what is being typed, and tells the main screen.
    virtual void Leave() = 0;

protected:
    // changed: the case changed (the main screen shows it again);
    // left: the window was left for the main screen.
    CompanionWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                    std::function<void()> left, QWidget* owner, Qt::WindowFlags flags);

    // F1; nothing where the window has no help.
    virtual void Help() {}

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Session& session_;
    MainScreenInputs& inputs_;
    std::function<void()> changed_;
    std::function<void()> left_;
};

}  // namespace brenmoor
