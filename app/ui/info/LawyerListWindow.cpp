/*
 * Shows the lines read by OpenLawyerList from the program directory as rows of a dialog, in the
 * same order, so row i of list_ is always lines_[i] after ShowList. Open reads and fills the list.
 * A double-click or Enter goes through Choose, which hands the line to ChooseLawyer with the
 * case's document information, closes the window and then runs the `chosen` callback. Add and
 * Delete run their session commands under a CommandInProgress guard and then refill the list from
 * lines_. Every way out goes through close(), and WA_DeleteOnClose makes each close end the
 * object.
 */
#include "ui/info/LawyerListWindow.h"

#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/storage/LawyerList.h"
#include "session/LawyerListCommands.h"
#include "session/Session.h"
#include "ui/widgets/ClickActions.h"
#include "ui/widgets/FixedPitchFont.h"
#include "ui/widgets/QtWindowLeaving.h"
#include "ui/widgets/CommandInProgress.h"

namespace brenmoor {

LawyerListWindow::LawyerListWindow(Session& session, std::function<void()> chosen, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      session_(session), chosen_(std::move(chosen)) {
    setWindowTitle(QStringLiteral("List of Lawyers"));
    setObjectName(QStringLiteral("LawyerListWindow"));
    // Because of this, RETURN, a choice and deactivation all destroy the window, so whoever keeps
    // a pointer to it must expect it to go away.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* clicks = new ClickActions(this);
    // Help is only possible when the session has dialogs; with none, clicking a caption or "Help!"
    // does nothing.
    const auto help = [this] {
        if (session_.dialogs != nullptr) ShowLawyerListHelp(*session_.dialogs);
    };
    const auto label = [&](const char* text, const char* name) {
        auto* shown = new QLabel(QString::fromLatin1(text));
        shown->setObjectName(QString::fromLatin1(name));
        clicks->OnClick(shown, help);
        return shown;
    };

    auto* layout = new QVBoxLayout(this);
    QLabel* heading = label("    List of Lawyers   ", "Heading");
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 1.4 times the default size, e.g. 10 points become 14.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    layout->addWidget(label("Lawyer Name", "ColumnCaption"));

    list_ = new QListWidget;
    list_->setAccessibleName(QStringLiteral("Lawyers"));
    list_->setObjectName(QStringLiteral("LawyerList"));
    const QFont fixed = FixedPitchFont();
    list_->setFont(fixed);
    // The width of 62 'M's in the fixed-pitch font, plus a 24-pixel margin, so a line of up to 62
    // characters fits without scrolling.
    list_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(62, QLatin1Char('M'))) + 24);
    // Tall enough for twelve rows of text.
    list_->setMinimumHeight(QFontMetrics(fixed).height() * 12);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Choose(list_->row(item)); });
    // Filtering the list's keys lets Enter be taken before the list widget acts on it; see
    // eventFilter.
    list_->installEventFilter(this);
    layout->addWidget(list_);
    layout->addWidget(label(" To select a lawyer, double-click on the lawyer name ", "Hint"));

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* caption, std::function<void()> action) {
        auto* made = new QPushButton(QString::fromLatin1(caption));
        made->setObjectName(QString::fromLatin1(caption));
        connect(made, &QPushButton::clicked, this, std::move(action));
        buttons->addWidget(made);
        return made;
    };
    button("Add", [this] { Add(); });
    button("Delete", [this] { Delete(); });
    button("Help!", help);
    buttons->addStretch();
    // RETURN only closes: the `chosen` callback is not run and the case is not changed.
    QPushButton* back = button("RETURN", [this] { close(); });
    QFont bold = back->font();
    bold.setBold(true);
    back->setFont(bold);
    layout->addLayout(buttons);
    // The window cannot be resized; its size is whatever the layout asks for.
    setFixedSize(sizeHint());
}

void LawyerListWindow::Open() {
    // lines_ is replaced on every Open, so the file's current contents are shown, not those of an
    // earlier opening.
    lines_ = OpenLawyerList(session_.programDirectory);
    ShowList(0);
    show();
    raise();
    activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
}

void LawyerListWindow::ShowList(int selected) {
    list_->clear();
    for (const std::string& line : lines_) list_->addItem(QString::fromStdString(line));
    // Clamps the wanted row into the list, e.g. 5 with three rows selects row 2. With no lines, no
    // row is made current.
    if (!lines_.empty()) list_->setCurrentRow(std::clamp(selected, 0, list_->count() - 1));
}

void LawyerListWindow::Choose(int row) {
    // currentRow() is -1 when nothing is current, e.g. Enter on an empty list, so that case and
    // double-clicks out of range change nothing.
    if (row < 0 || row >= static_cast<int>(lines_.size())) return;
    ChooseLawyer(lines_[static_cast<std::size_t>(row)], session_.supportCase.documentInformation);
    // The callback is copied before close(), so it runs from a local copy and not from the closing
    // window. It runs after the close, so the window the user came from is shown once this one is
    // gone.
    const std::function<void()> chosen = chosen_;
    close();
    if (chosen) chosen();
}

void LawyerListWindow::Add() {
    if (session_.dialogs == nullptr) return;
    // The guard lives until Add returns. closeEvent consults it through CloseWaitsForCommand while
    // AddLawyer is still asking.
    const CommandInProgress running(this);
    const auto place = AddLawyer(lines_, session_.programDirectory, *session_.dialogs);
    // When AddLawyer reports where the new line went, that row is selected; otherwise the current
    // row is kept.
    ShowList(place ? static_cast<int>(*place) : list_->currentRow());
}

void LawyerListWindow::Delete() {
    if (session_.dialogs == nullptr) return;
    const CommandInProgress running(this);
    std::optional<std::size_t> selected;
    // The current row counts only when its item is also selected; otherwise DeleteLawyer gets an
    // empty optional.
    if (list_->currentRow() >= 0 && list_->currentItem()->isSelected()) {
        selected = static_cast<std::size_t>(list_->currentRow());
    }
    DeleteLawyer(lines_, selected, session_.programDirectory, *session_.dialogs);
    // After a delete, the selection goes back to the first row.
    ShowList(0);
}

void LawyerListWindow::closeEvent(QCloseEvent* event) {
    // Closed while Add or Delete asks: once it is answered.
    if (CloseWaitsForCommand(this, event)) return;
    QWidget::closeEvent(event);
}

bool LawyerListWindow::event(QEvent* event) {
    // On deactivation, LeaveWhenAnotherWindowIsActive receives close() as what to run when
    // leaving.
    if (event->type() == QEvent::WindowDeactivate) LeaveWhenAnotherWindowIsActive(this, [this] { close(); });
    return QWidget::event(event);
}

bool LawyerListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter chooses, for the keyboard.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose(list_->currentRow());
            // Returning true keeps the key from the list widget once it has been used to choose.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brenmoor
