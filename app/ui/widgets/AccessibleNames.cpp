/*
 * Gives a screen reader its names for the program's controls: an accessible-interface factory that
 * Qt consults per object, a caption cleaner, and helpers that set names or label buddies. The
 * factory replaces the interface of combo boxes with one that speaks the box's own name or its
 * label and reports the current text as the value, and reports plain top-level widgets as windows.
 * NameFor and NameGridRows work on controls laid out in grids and leave any accessible name
 * already set alone.
 */
#include "ui/widgets/AccessibleNames.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <utility>
#include <vector>

namespace brenmoor {
namespace {

// Looks among the widget's siblings for a label whose buddy is this widget and returns its cleaned
// text. Only direct children of the parent are checked, and with no such label the name is empty.
QString LabelOf(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (parent == nullptr) return {};
    for (const QObject* child : parent->children()) {
        if (const auto* label = qobject_cast<const QLabel*>(child); label != nullptr && label->buddy() == widget) {
            return SpokenCaption(label->text());
        }
    }
    return {};
}

// A combo box spoken by its name, with its current entry as its value.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override {
        const QComboBox* box = static_cast<const QComboBox*>(widget());
        switch (t) {
            case QAccessible::Name:
                // An explicit accessible name wins; otherwise the text of the label whose buddy
                // the box is.
                if (!box->accessibleName().isEmpty()) return box->accessibleName();
                return LabelOf(box);
            case QAccessible::Value: return box->currentText();
            default: return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded exactly while the popup's list view is visible.
        state.expanded = static_cast<const QComboBox*>(widget())->view()->isVisible();
        return state;
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::showMenuAction() ||
            action == QAccessibleActionInterface::pressAction()) {
            // Both actions open the popup list.
            static_cast<QComboBox*>(widget())->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Returning null for any other object leaves Qt to supply its own interface.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("QComboBox")) return new NamedComboBox(static_cast<QComboBox*>(object));
    // The program's own windows are plain widgets, which Qt reports as a
    // "client" area (a filler): a screen reader should meet a window.
    if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow()) {
        // A plain top-level widget is given the Window role, so a screen reader announces it as a
        // window.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleNames() {
    // The static flag makes later calls do nothing, so the factory is installed once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

QString SpokenCaption(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('&'));
    // Removes runs of blanks, '<', '>', '-', ':', '*' and '=' at either end only; inner ones stay,
    // so "Net-Income:" becomes "Net-Income". simplified() then folds inner runs of blanks into
    // one.
    static const QRegularExpression lining(QStringLiteral("^[\\s<>\\-:*=]+|[\\s<>\\-:*=]+$"));
    text.remove(lining);
    return text.simplified();
}

void NameFor(QWidget* control, const QString& owner, const QString& what) {
    // A null control, or one that already has a name, is left alone, so the first name given wins.
    if (control == nullptr || !control->accessibleName().isEmpty()) return;
    // "Custodial parent" with "Gross Income:" gives "Custodial parent: Gross Income"; with no
    // owner the name is the cleaned caption alone.
    control->setAccessibleName(owner.isEmpty() ? SpokenCaption(what) : owner + QStringLiteral(": ") + SpokenCaption(what));
}

void NameGridRows(QGridLayout* grid, const QStringList& owners) {
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Only rows whose column 0 holds a label with non-empty cleaned text take part.
        QLayoutItem* first = grid->itemAtPosition(row, 0);
        auto* caption = first != nullptr ? qobject_cast<QLabel*>(first->widget()) : nullptr;
        if (caption == nullptr || SpokenCaption(caption->text()).isEmpty()) continue;
        std::vector<std::pair<int, QWidget*>> controls;
        for (int column = 1; column < grid->columnCount(); ++column) {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            QWidget* control = item != nullptr ? item->widget() : nullptr;
            // Labels and controls that cannot take focus are skipped.
            if (control == nullptr || control->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(control)) continue;
            // A widget spanning several columns is met once per column; consecutive repeats are
            // dropped, keeping the first column it was met in.
            if (controls.empty() || controls.back().second != control) controls.emplace_back(column, control);
        }
        // With one control, or with no owners, the first control becomes the caption's buddy
        // unless the caption has a buddy already or the control has a name; a row with no control
        // does nothing.
        if (controls.size() == 1 || owners.isEmpty()) {
            QWidget* control = controls.empty() ? nullptr : controls.front().second;
            if (control != nullptr && caption->buddy() == nullptr && control->accessibleName().isEmpty()) {
                caption->setBuddy(control);
            }
            continue;
        }
        for (const auto& [column, control] : controls) {
            // Column c takes owners[c - 1], and controls in columns past the owners list stay
            // unnamed; with owners {Noncustodial, Custodial} and controls in columns 1 and 2, each
            // gets "<owner>: <caption>".
            if (column - 1 < owners.size()) NameFor(control, owners[column - 1], caption->text());
        }
    }
}

}  // namespace brenmoor
