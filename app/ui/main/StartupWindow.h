#pragma once

#include <QWidget>
#include <functional>

namespace brenmoor {

// The window that exists from the start of the program until the main
// screen is shown: no caption, and it stays invisible. Escape pressed in it
// ends the program at once, through `endProgram`.
class StartupWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartupWindow(std::function<void()> endProgram, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> endProgram_;
};

}  // namespace brenmoor
