/*
 * Measures the space and each character in the list's own font: a fixed sample of narrow and wide
 * letters, then every row's text. The first character whose advance differs from the space is
 * warned about and fails the check.
 */
#include "support/ColumnAlignment.h"

#include <QDebug>
#include <QFontMetrics>
#include <QListWidget>

namespace brenmoor::uitest {

bool ColumnsLineUp(const QListWidget* list) {
    const QFontMetrics metrics(list->font());
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    QString shown = QStringLiteral("iW.m");  // narrow and wide letters, whatever the entries hold
    for (int row = 0; row < list->count(); ++row) shown += list->item(row)->text();
    for (const QChar c : shown) {
        if (metrics.horizontalAdvance(c) != space) {
            qWarning() << "in" << list->font().family() << c << "advances" << metrics.horizontalAdvance(c)
                       << "and the space" << space;
            return false;
        }
    }
    // Even when every character matches, a space that measures zero still fails, so a font that
    // measures nothing cannot pass.
    return space > 0;
}

}  // namespace brenmoor::uitest
