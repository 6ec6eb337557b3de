#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace brenmoor {

struct Session;

// "List of Lawyers": the lawyers of brmlawy.txt, sorted. A double-click
// makes the entry the case's lawyer; Add and Delete rewrite the file at
// once. The window closes with RETURN, after a choice, and as soon as
// another window of the program becomes active.
class LawyerListWindow : public QWidget {
    Q_OBJECT

public:
    // `chosen` runs after a lawyer was chosen and the window closed: it shows
    // the window the user came from.
    LawyerListWindow(Session& session, std::function<void()> chosen, QWidget* owner = nullptr);

    // Reads the list from the file and shows the window.
    void Open();
    void Choose(int row);

    QListWidget* list() const { return list_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowList(int selected);
    void Add();
    void Delete();

    Session& session_;
    std::function<void()> chosen_;
    std::vector<std::string> lines_;
    QListWidget* list_ = nullptr;
};

}  // namespace brenmoor
