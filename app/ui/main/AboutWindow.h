#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace brenmoor {

struct Session;

// "About the Brenmoor 2004": who makes the program, where it works and what
// the updates of this edition changed.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    AboutWindow(Session& session, std::function<void()> left, QWidget* owner = nullptr);

    // Shows the window with the folders as they are now; then makes sure the
    // program directory still holds the program's files.
    void Open();
    void Leave();
    QString Text() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& session_;
    std::function<void()> left_;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace brenmoor
