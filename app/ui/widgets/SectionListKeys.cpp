/*
 * Keyboard helpers for the main window. SectionListKeys takes its list's moving keys and sends
 * them back to the list with moving_ raised for that delivery. MakePressable gives a label an
 * action that Enter or Space runs. EnterOnButtons, installed once for the whole application, lets
 * Enter click a focused plain push button. PressFocusedButton serves both of these, and FirstBoxOf
 * finds an area's first Tab stop.
 */
#include "ui/widgets/SectionListKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace brenmoor {

// The filter is a child of the list and goes with it. Blank rows get an accessible text so that a
// screen reader has something to name.
SectionListKeys::SectionListKeys(QListWidget* list) : QObject(list), list_(list) {
    list->installEventFilter(this);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (item->text().trimmed().isEmpty()) item->setData(Qt::AccessibleTextRole, QStringLiteral("blank line"));
    }
}

bool SectionListKeys::eventFilter(QObject* watched, QEvent* event) {
    // The re-sent key comes back through this same filter; moving_ lets it pass to the list
    // instead of being taken again.
    if (watched != list_ || event->type() != QEvent::KeyPress || moving_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsMovingKey(*key)) return false;
    // The list moves now, with the flag up; its own handling ends here.
    moving_ = true;
    // sendEvent delivers the key at once, so moving_ is up only while the list handles it.
    // Returning true then stops the first delivery, so the key moves the list once.
    QCoreApplication::sendEvent(list_, event);
    moving_ = false;
    return true;
}

// Home and End count as well as the step keys.
bool IsMovingKey(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

bool IsEnterKey(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

namespace {

// The action of a pressable label, kept as its child.
class Pressable : public QObject {
public:
    Pressable(QWidget* label, std::function<void()> action) : QObject(label), action_(std::move(action)) {
        // Of finds the action by this object name among the label's direct children only.
        setObjectName(QString::fromLatin1(kName));
        label->installEventFilter(this);
    }
    static Pressable* Of(QObject* widget) {
        return widget == nullptr ? nullptr
                                 : widget->findChild<Pressable*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
    }
    void Press() const { action_(); }
    static constexpr const char* kName = "brenmoorPressable";

protected:
    // Watched is the label here, so only the Pressable branch of PressFocusedButton can press it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && PressFocusedButton(watched, *static_cast<QKeyEvent*>(event));
    }

private:
    std::function<void()> action_;
};

// Sees every key first: Enter on a push button that is not a dialog's.
class EnterOnButtons : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // A dialog's buttons take Enter themselves.
        if (button == nullptr || button->autoDefault() || button->isDefault()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter with any modifier held is left to other handlers.
        return key->modifiers() == Qt::NoModifier && PressFocusedButton(watched, *key);
    }
};

}  // namespace

void InstallEnterPressesButtons() {
    static EnterOnButtons* installed = nullptr;
    // Installs at most once. Before the application object exists it does nothing, and a later
    // call can still install it.
    if (installed != nullptr || QCoreApplication::instance() == nullptr) return;
    installed = new EnterOnButtons;
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

void MakePressable(QWidget* label, const QString& name, std::function<void()> action) {
    // The label gets Tab focus only, so it is reached by Tab and not by a click.
    label->setFocusPolicy(Qt::TabFocus);
    label->setAccessibleName(name);
    // The action object's parent is the label, which owns it.
    new Pressable(label, std::move(action));
}

bool PressFocusedButton(QObject* watched, const QKeyEvent& key) {
    // A pressable label takes Enter or Space with no modifier held; a plain push button takes only
    // Enter, with any modifiers.
    if (const Pressable* pressable = Pressable::Of(watched);
        pressable != nullptr && (IsEnterKey(key) || key.key() == Qt::Key_Space) && key.modifiers() == Qt::NoModifier) {
        pressable->Press();
        return true;
    }
    auto* button = qobject_cast<QPushButton*>(watched);
    // The button must also have the focus and be enabled. click() then emits its clicked signal.
    if (button == nullptr || !IsEnterKey(key) || !button->hasFocus() || !button->isEnabled()) return false;
    button->click();
    return true;
}

QWidget* FirstBoxOf(QWidget* area) {
    if (area == nullptr) return nullptr;
    // The chain runs through the whole window in Tab order.
    int left = 100000;
    for (QWidget* w = area->nextInFocusChain(); w != area && left-- > 0; w = w->nextInFocusChain()) {
        // Widgets outside the area and pressable labels are passed over.
        if (!area->isAncestorOf(w) || Pressable::Of(w) != nullptr) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(area->window())) return w;
    }
    return nullptr;
}

}  // namespace brenmoor
