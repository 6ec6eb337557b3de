#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QListWidget;
class QPushButton;

namespace brenmoor {

// The main screen's column of command buttons, and the two menus pointing
// opens beside it (the forms menu and the calculator menu, which open inside
// the window, to the left of their button). The button pointed at is bold,
// as are the ones always bold and, until the pointer first rests on anything
// else, the client-files button. What a button or a menu entry does is the
// window's.
class CommandColumn : public QWidget {
    Q_OBJECT

public:
    // What pointing at a command button does besides making it bold.
    enum Pointing : unsigned {
        kAlwaysBold = 1,
        kBoldAtStart = 2,  // until the pointer first rests on anything else
        kOpensFormsMenu = 4,
        kClosesFormsMenu = 8,
        kOpensCalculatorMenu = 16,
        kClosesCalculatorMenu = 32,
        kBesidePrevious = 64,  // shares the row of the button added before it
    };
    struct Actions {
        // True while an amount waits for its period: a click only gives the
        // focus back then.
        std::function<bool()> heldForPeriod;
        // An entry of a menu was clicked or entered.
        std::function<void(int row)> formsEntry;
        std::function<void(int row)> calculatorEntry;
    };

    CommandColumn(QWidget* window, Actions actions);

    // Buttons go down the column in the order they are added; the button's
    // object name is its caption.
    QPushButton* Add(const QString& caption, unsigned pointing, std::function<void()> action);
    // After the last button: the column's width, the menus and the buttons' weights.
    void Finish();

    QListWidget* formsMenu() const { return formsMenu_; }
    QListWidget* calculatorMenu() const { return calculatorMenu_; }
    void ToggleCalculatorMenu();
    // The pointer rests elsewhere in the window. calmsButtons: the buttons go
    // back to their usual weight and both menus shut; else only the forms menu.
    void PointedElsewhere(bool calmsButtons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CommandButton {
        QPushButton* button = nullptr;
        unsigned pointing = 0;
    };

    QListWidget* Menu(const char* name, const QStringList& entries, int rows, std::function<void(int row)> run);
    void PointedAt(const CommandButton& command);
    void ResetWeights(QPushButton* hovered);

    QWidget* window_;
    Actions actions_;
    std::vector<CommandButton> buttons_;
    QListWidget* formsMenu_ = nullptr;
    QListWidget* calculatorMenu_ = nullptr;
    bool boldAtStart_ = true;
};

}  // namespace brenmoor
