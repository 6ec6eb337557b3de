#pragma once

#include <QDebug>
#include <QObject>
#include <QString>

class QLineEdit;
class QListWidget;
class QWidget;

namespace brenmoor::uitest {

// The child of `parent` with that object name; a warning names a missing one,
// so that the null pointer a test then trips over is explained.
template <typename T = QWidget>
T* FindChild(const QObject* parent, const QString& name) {
    T* widget = parent->findChild<T*>(name);
    if (widget == nullptr) qWarning() << "no widget" << name;
    return widget;
}

// A mouse click on the middle of a row of a list.
void ClickRow(QListWidget* list, int row);

// Replaces a field's text as a user does: click into it, select all, delete,
// type. The field keeps the focus.
void TypeInto(QLineEdit* edit, const QString& text);

// Types into an amount and Tabs out of it, so that it is taken.
void TypeAmount(QLineEdit* edit, const QString& text);

// Shows a window and waits until it is the active one; false if it never is.
[[nodiscard]] bool ShowActive(QWidget* window);

}  // namespace brenmoor::uitest
