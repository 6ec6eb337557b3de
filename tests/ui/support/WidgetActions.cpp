/*
 * Drives widgets through QTest as a user would: a click on an item's centre, a
 * focus-select-delete-type edit, a Tab to leave a field, and a wait for a window to become active.
 */
#include "support/WidgetActions.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace brenmoor::uitest {

void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // Backspace over the whole selection empties the field, even when the new text is empty.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void TypeAmount(QLineEdit* edit, const QString& text) {
    TypeInto(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    // Lets the handlers queued by leaving the field run before the test reads what it caused.
    QCoreApplication::processEvents();
}

bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

}  // namespace brenmoor::uitest
