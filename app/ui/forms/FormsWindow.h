#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace brenmoor {

struct Session;
class EveryOtherYearWindow;

// "BRENMOOR 2004 - VIEWING AND PRINTING": the documents to view and print,
// the missing information report, the weekly amount option, printing help
// and the word processor selector. It stands in for the main screen while it
// is shown; every way out goes back to the main screen. Closing it with the
// close box destroys it and puts its options back to their defaults.
class FormsWindow : public QWidget {
    Q_OBJECT

public:
    // `backToMain` shows the main screen again.
    FormsWindow(Session& session, std::function<void()> backToMain, QWidget* owner = nullptr);
    ~FormsWindow() override;

    void Open();
    // "CLOSE WINDOW": no document is current any more; back to the main screen.
    void CloseWindow();

    QListWidget* formsList() const { return list_; }
    EveryOtherYearWindow* everyOtherYearWindow();

signals:
    // The window became the active one.
    void activated();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // `asks`: the command may ask the user, and the window waits for it before it goes.
    QPushButton* AddButton(const QString& caption, const char* name, std::function<void()> action,
                           bool asks = true);
    void BuildDocument(int row);
    void ShowEveryOtherYear();

    Session& session_;
    std::function<void()> backToMain_;
    QListWidget* list_ = nullptr;
    QCheckBox* weekly_ = nullptr;
    QCheckBox* chartPage_ = nullptr;
    QPointer<EveryOtherYearWindow> everyOtherYear_;
};

}  // namespace brenmoor
