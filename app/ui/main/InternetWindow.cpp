#include "ui/main/InternetWindow.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/model/Maker.h"
#include "session/DocumentPipeline.h"
#include "session/InternetCommands.h"
#include "ui/widgets/QtWindowLeaving.h"

namespace brenmoor {

InternetWindow::InternetWindow(Session& session, std::function<void()> endProgram, std::function<void()> left,
                               QWidget* owner)
    : QWidget(owner, Qt::Window), session_(session), endProgram_(std::move(endProgram)), left_(std::move(left)) {
    setWindowTitle(QString::fromLatin1(kInternetWindowCaption));
    setObjectName(QStringLiteral("InternetWindow"));
    auto* layout = new QVBoxLayout(this);
    update_ = AddButton(QStringLiteral("Click here to check for important FREE program updates"),
                        QStringLiteral("#b22222"), [this] {
                            if (StartOnlineUpdate(session_)) endProgram_();
                        });
    forms_ = AddButton(QStringLiteral("Click here to get FREE Legal Forms (online)"), QStringLiteral("#2e8b57"),
                       [this] { OpenLegalFormsPage(session_); });
    website_ = AddButton(QStringLiteral("Click here to visit our website at ") + QString::fromLatin1(kMakerWebAddress),
                         QStringLiteral("#1e4f9c"), [this] { OpenMakerWebsite(session_); });
    orderForm_ = AddButton(QStringLiteral("ORDER FORM for the 2005 Brenmoor"), QStringLiteral("#8b6914"),
                           [this] { OpenOrderForm(session_); });
    for (QPushButton* button : {update_, forms_, website_, orderForm_}) layout->addWidget(button->parentWidget());
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

QPushButton* InternetWindow::AddButton(const QString& caption, const QString& colour, std::function<void()> action) {
    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QFrame { background: %1; }").arg(colour));
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(10, 10, 10, 10);
    auto* button = new QPushButton(caption, panel);
    button->setMinimumHeight(44);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { background: palette(button); }"));
    connect(button, &QPushButton::clicked, this, std::move(action));
    inside->addWidget(button);
    return button;
}

void InternetWindow::Open() {
    show();
    raise();
    activateWindow();
    update_->setFocus(Qt::OtherFocusReason);
}

void InternetWindow::Leave() {
    if (!isVisible()) return;
    hide();
    left_();
}

bool InternetWindow::event(QEvent* event) {
    // Nothing of the window survives between openings: it goes as soon as
    // the user turns to any other window, ours or another program's.
    if (event->type() == QEvent::WindowDeactivate) LeaveWhenAnotherWindowIsActive(this, [this] { Leave(); }, true);
    return QWidget::event(event);
}

}  // namespace brenmoor
