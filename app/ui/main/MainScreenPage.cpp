#include "ui/main/MainScreenPage.h"

#include <QEvent>
#include <QLabel>

#include "session/MainScreenInputs.h"
#include "ui/widgets/SectionListKeys.h"
#include "ui/widgets/AccessibleNames.h"

namespace brenmoor {

MainScreenPage::MainScreenPage(QString name, Session& session, FieldBinder& fields)
    : session_(session), fields_(fields), name_(std::move(name)) {}

QStringList MainScreenPage::Counts(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i) list << QString::number(i);
    return list;
}

QLabel* MainScreenPage::RowLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Long labels take two lines, so that the window fits a small screen.
    if (text.size() > 36 && !text.startsWith(QLatin1Char('<'))) {
        label->setWordWrap(true);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) / 2 + 8);
    }
    OnClick(label, [this] { emit helpAsked(kNoSection); });
    return label;
}

QLabel* MainScreenPage::Heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
    OnClick(label, [this] { ShowWhoIsWho(session_); });
    // Who is who, by keyboard too.
    MakePressable(label, QStringLiteral("Who is who: ") + SpokenCaption(text), [this] { ShowWhoIsWho(session_); });
    return label;
}

void MainScreenPage::TrackPointer(QWidget* area, bool calmsButtons, int section) {
    area->setMouseTracking(true);
    area->installEventFilter(this);
    pointerAreas_.push_back({area, calmsButtons, section});
}

bool MainScreenPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove) return false;
    // Only a moving pointer chooses the section under it: a page shown under
    // a pointer at rest (the user is on the keys) gets an Enter too, and the
    // section list must not move under the user's keys.
    const bool moved = event->type() == QEvent::MouseMove;
    for (const PointerArea& area : pointerAreas_) {
        if (watched == area.area) emit pointerOver(area.calmsButtons, moved ? area.section : kNoSection);
    }
    return false;
}

}  // namespace brenmoor
