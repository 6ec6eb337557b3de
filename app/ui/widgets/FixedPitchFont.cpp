/*
 * Picks a font for lists that line up by character count by measuring it, not by trusting its
 * fixed-pitch flag. The system's fixed font is tried first, then the generic "monospace" family at
 * the system size, then each installed family flagged fixed-pitch. When none measures even, the
 * uneven system font is still returned.
 */
#include "ui/widgets/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace brenmoor {

bool HasEqualAdvances(const QFont& font) {
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QLatin1Char('M'));
    // Every printable ASCII character from space to tilde must match the advance of 'M'; a zero
    // advance for all of them still fails at the end.
    for (char c = ' '; c <= '~'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) != advance) return false;
    }
    return advance > 0;
}

QFont FixedPitchFont() {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (HasEqualAdvances(system)) return system;
    // Each fallback keeps the system font's point size, and the TypeWriter hint lets font matching
    // choose a fixed font when the family is missing.
    const auto sized = [&](const QString& family) {
        QFont font(family);
        font.setPointSizeF(system.pointSizeF());
        font.setStyleHint(QFont::TypeWriter);
        return font;
    };
    const QFont typewriter = sized(QStringLiteral("monospace"));
    if (HasEqualAdvances(typewriter)) return typewriter;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        const QFont candidate = sized(family);
        if (HasEqualAdvances(candidate)) return candidate;
    }
    return system;
}

}  // namespace brenmoor
