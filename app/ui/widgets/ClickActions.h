#pragma once

#include <QObject>
#include <functional>
#include <map>

class QWidget;

namespace brenmoor {

// What a left click or a double click on a widget without a signal for it
// (a label, an input) does. The click is taken: the widget itself never
// sees it.
class ClickActions : public QObject {
public:
    explicit ClickActions(QObject* owner = nullptr) : QObject(owner) {}

    void OnClick(QWidget* widget, std::function<void()> action);
    // A choice list is double-clicked on its text line as well.
    void OnDoubleClick(QWidget* widget, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<QObject*, std::function<void()>> clicks_;
    std::map<QObject*, std::function<void()>> doubleClicks_;
};

}  // namespace brenmoor
