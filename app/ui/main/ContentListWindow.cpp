#include "ui/main/ContentListWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/ContentList.h"
#include "ui/widgets/QtWindowLeaving.h"

namespace brenmoor {

ContentListWindow::ContentListWindow(Actions actions, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      actions_(std::move(actions)) {
    setWindowTitle(QStringLiteral("Alphabetical Content List"));
    setObjectName(QStringLiteral("ContentListWindow"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget;
    list_->setAccessibleName(QStringLiteral("Topics"));
    list_->setObjectName(QStringLiteral("TopicList"));
    for (const ContentTopic& topic : ContentTopics()) list_->addItem(QString::fromLatin1(topic.name));
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 32);
    list_->setMinimumHeight(list_->sizeHintForRow(0) * 20);
    list_->setCurrentRow(0);
    list_->installEventFilter(this);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Run(actions_.goTo); });
    auto* buttons = new QHBoxLayout;
    auto* goTo = new QPushButton(QStringLiteral("Go To Location"));
    goTo->setObjectName(QStringLiteral("Go To Location"));
    connect(goTo, &QPushButton::clicked, this, [this] { Run(actions_.goTo); });
    auto* help = new QPushButton(QStringLiteral("Help!"));
    help->setObjectName(QStringLiteral("Help!"));
    connect(help, &QPushButton::clicked, this, [this] { Run(actions_.help); });
    buttons->addWidget(goTo);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    // Leaving the window by the focus: to a widget of another window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (isVisible() && now != nullptr && now->window() != this && !now->window()->isModal()) hide();
    });
}

void ContentListWindow::OpenAt(const QPoint& position) {
    move(position);
    show();
    raise();
    activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
}

void ContentListWindow::Run(const std::function<void(std::size_t)>& action) {
    const int row = list_->currentRow();
    if (row < 0 || list_->selectedItems().isEmpty()) return;
    // The topic's place takes over from the list.
    hide();
    action(static_cast<std::size_t>(row));
}

bool ContentListWindow::event(QEvent* event) {
    // An activation that arrives once the window has gone changes nothing.
    if (event->type() == QEvent::WindowActivate && isVisible() && actions_.activated) actions_.activated();
    if (event->type() == QEvent::WindowDeactivate) LeaveWhenAnotherWindowIsActive(this, [this] { hide(); }, true);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return QWidget::event(event);
}

bool ContentListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Run(actions_.goTo);
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).unicode() > 0x7f) return false;
    list_->setCurrentRow(static_cast<int>(TopicForKey(text.at(0).toLatin1())));
    return true;
}

}  // namespace brenmoor
