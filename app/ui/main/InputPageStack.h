#pragma once

#include <QSize>
#include <QStackedWidget>
#include <functional>
#include <vector>

namespace brenmoor {

class MainScreenPage;

// The main screen's stack of input pages, each made from the window's table
// of pages (the sections a page shows and how it is made). With a size kept
// for the stack, a page is made the first time one of its sections is shown,
// and a page that needs more room than that size makes the stack ask for it;
// without one, every page is made as it is added.
class InputPageStack : public QStackedWidget {
    Q_OBJECT

public:
    using Make = std::function<MainScreenPage*()>;

    // reserved: the size kept for the stack; empty for none.
    explicit InputPageStack(QSize reserved);

    // atStart: made at once even while a size is kept (the page that shows first).
    void Add(std::vector<int> sections, Make make, bool atStart = false);
    // The page that shows the section, made now if it was not; null when no
    // input page shows it.
    MainScreenPage* PageFor(int section);
    void BuildAll();
    // True while pages wait for their first showing in the size kept for them.
    bool keepsSize() const { return !reserved_.isEmpty(); }

signals:
    // A page was made and added to the stack.
    void pageBuilt(MainScreenPage* page);
    // A page made later needs more room than was kept: the stack now keeps `size`.
    void grew(QSize size);

private:
    struct Entry {
        std::vector<int> sections;
        Make make;
        MainScreenPage* page = nullptr;
    };

    MainScreenPage* Build(Entry& entry);

    std::vector<Entry> entries_;
    QSize reserved_;
};

}  // namespace brenmoor
