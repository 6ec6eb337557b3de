#include "ui/widgets/KeyboardContract.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

#include "ui/widgets/FieldBinder.h"

namespace brenmoor {
namespace {

constexpr const char* kTakesOnlyItems = "takesOnlyItems";

// The list whose drop-down took the last key or mouse button, if it was one:
// a value it reports chosen then was picked from the open drop-down, rather
// than stepped by keys or taken from the text when the list was left.
QPointer<QComboBox> lastInputIn;

QComboBox* DropDownHolding(QObject* watched);

class InputWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                if (watched->isWidgetType()) lastInputIn = DropDownHolding(watched);
                break;
            default: break;
        }
        return false;
    }
};

void WatchInput() {
    static InputWatch* watch = [] {
        auto* filter = new InputWatch;
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    (void)watch;
}

// The list a widget is: the list itself or its text line.
QComboBox* ListOf(QObject* watched) {
    if (auto* list = qobject_cast<QComboBox*>(watched)) return list;
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) return qobject_cast<QComboBox*>(edit->parent());
    return nullptr;
}

// The list whose drop-down is open and holds the widget (or is it).
QComboBox* OpenListHolding(QObject* watched) {
    for (QObject* object = watched; object != nullptr; object = object->parent()) {
        auto* list = qobject_cast<QComboBox*>(object);
        if (list != nullptr && list->view() != nullptr && list->view()->isVisible()) return list;
    }
    return nullptr;
}

// The list whose drop-down the widget is part of, open or just closed: Qt
// closes a drop-down on Esc before its widgets see the key.
QComboBox* DropDownHolding(QObject* watched) {
    bool inPopup = false;
    for (QObject* object = watched; object != nullptr; object = object->parent()) {
        if (auto* list = qobject_cast<QComboBox*>(object)) return inPopup ? list : nullptr;
        if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->windowType() == Qt::Popup) {
            inPopup = true;
        }
    }
    return nullptr;
}

bool TakesTyping(const QComboBox& list) {
    return list.isEditable() && list.lineEdit() != nullptr && !list.lineEdit()->isReadOnly();
}

bool TakesOnlyItems(const QComboBox& list) { return TakesTyping(list) && list.property(kTakesOnlyItems).toBool(); }

bool BeginsAnItem(const QComboBox& list, const QString& text) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i).startsWith(text, Qt::CaseInsensitive)) return true;
    }
    return false;
}

// An editable list shows the text of its field, which need not be the
// item it last stepped to: keys go on from the item shown (from before the
// first when none is).
void FollowText(QComboBox& list) {
    if (!list.isEditable()) return;
    const int shown = list.findText(list.currentText(), Qt::MatchFixedString);
    if (shown == list.currentIndex()) return;
    const QSignalBlocker quiet(&list);
    const QString text = list.currentText();
    list.setCurrentIndex(shown);
    list.setEditText(text);
}

bool IsStepKey(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
    }
}

// The item becomes the list's value, reported as chosen.
void Pick(QComboBox& list, int index) {
    list.setCurrentIndex(index);
    // An editable list keeps a text of its own: the item's, now.
    if (list.isEditable()) list.setEditText(list.itemText(index));
    emit list.activated(index);
    emit list.textActivated(list.itemText(index));
}

// A typed character in a list that takes only its items: the text with the
// character in place of the selection, when that begins an item.
bool TypedIntoItemList(QComboBox& list, const QKeyEvent& key) {
    QLineEdit* edit = list.lineEdit();
    QString text = edit->text();
    int start = edit->hasSelectedText() ? static_cast<int>(edit->selectionStart()) : edit->cursorPosition();
    int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    // A part left blank to write on is typed over whole.
    if (text.trimmed().isEmpty()) {
        start = 0;
        length = static_cast<int>(text.size());
    }
    text.replace(start, length, key.text());
    if (BeginsAnItem(list, text)) {
        edit->setText(text);
        edit->setCursorPosition(start + static_cast<int>(key.text().size()));
    }
    return true;
}

// Leaving a list that takes only its items: its text becomes the item it
// begins (the same item typed whole, whatever its case).
void CompleteToItem(QComboBox& list) {
    const QString text = list.lineEdit()->text();
    if (text.trimmed().isEmpty()) return;
    int index = list.findText(text, Qt::MatchFixedString);
    if (index < 0) index = list.findText(text.trimmed(), Qt::MatchStartsWith);
    if (index < 0) {
        // Part of an item was deleted from its middle: nothing is taken.
        list.setEditText(QString());
        return;
    }
    if (list.currentIndex() != index) list.setCurrentIndex(index);
    if (list.currentText() != list.itemText(index)) list.setEditText(list.itemText(index));
}

bool KeyTaken(QObject* watched, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        QComboBox* open = OpenListHolding(watched);
        if (open == nullptr) open = DropDownHolding(watched);
        if (open == nullptr) return false;
        if (open->view()->isVisible()) open->hidePopup();
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Enter in a drop-down picks its item, whoever else sees the key
        // first; a window's own Enter is for its boxes.
        if (QComboBox* open = OpenListHolding(watched); open != nullptr && open != watched) {
            const int row = open->view()->currentIndex().row();
            open->hidePopup();
            if (row >= 0) Pick(*open, row);
            return true;
        }
        return DropDownHolding(watched) != nullptr;
    }
    QComboBox* list = ListOf(watched);
    if (list == nullptr || !list->isEnabled() || OpenListHolding(watched) != nullptr) return false;
    // Stepping, picking and the drop-down about to open go on from the item
    // shown (typing into the text leaves it as it is).
    const bool opens = key.key() == Qt::Key_F4 || ((key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) &&
                                                   (key.modifiers() & Qt::AltModifier));
    if (IsStepKey(key) || opens || (!TakesTyping(*list) && TypesCharacter(key))) FollowText(*list);
    if (IsStepKey(key)) {
        // The list's own stepping, which reports the value as chosen.
        static_cast<QObject*>(list)->event(const_cast<QKeyEvent*>(&key));
        return true;
    }
    if (!TypesCharacter(key) || key.text().size() != 1) return false;
    if (TakesOnlyItems(*list)) return TypedIntoItemList(*list, key);
    if (TakesTyping(*list)) return false;
    const QChar typed = key.text().at(0);
    if (!typed.isLetterOrNumber()) return false;
    const int index = ItemForTypedKey(*list, list->currentIndex(), typed);
    if (index >= 0) Pick(*list, index);
    return true;
}

}  // namespace

int ItemForTypedKey(const QComboBox& list, int current, QChar typed) {
    const QString start(typed);
    const auto startsWith = [&](int index) { return list.itemText(index).startsWith(start, Qt::CaseInsensitive); };
    const int count = list.count();
    if (current >= 0 && current < count && startsWith(current)) {
        for (int step = 1; step < count; ++step) {
            const int index = (current + step) % count;
            if (startsWith(index)) return index;
        }
        return current;
    }
    for (int index = 0; index < count; ++index) {
        if (startsWith(index)) return index;
    }
    return -1;
}

bool ChosenFromOpenList(const QComboBox* list) {
    WatchInput();
    return list != nullptr && list == lastInputIn;
}

void FollowKeyboardContract(QWidget* widget) {
    WatchInput();
    // One filter for all such widgets, for the program's run.
    class Filter : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override { return KeyboardContractTakes(watched, event); }
    };
    static Filter* filter = new Filter;
    widget->installEventFilter(filter);
}

void TakeOnlyItems(QComboBox* list) {
    WatchInput();
    list->setProperty(kTakesOnlyItems, true);
}

bool KeyboardContractTakes(QObject* watched, QEvent* event) {
    WatchInput();
    switch (event->type()) {
        case QEvent::KeyPress: return KeyTaken(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
            // The drop-down opens on the item shown.
            if (QComboBox* list = ListOf(watched); list != nullptr && OpenListHolding(watched) == nullptr) {
                FollowText(*list);
            }
            return false;
        case QEvent::FocusOut:
            if (auto* list = qobject_cast<QComboBox*>(watched);
                list != nullptr && TakesOnlyItems(*list) &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                CompleteToItem(*list);
            }
            return false;
        default: return false;
    }
}

}  // namespace brenmoor
