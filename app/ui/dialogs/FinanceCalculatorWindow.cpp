/*
 * Builds a finance calculator window: a column of eight buttons, each of the first six running one
 * calculation through the session's dialogs, and a payment schedule panel that shows only after a
 * monthly payment has been worked out. While the schedule shows, the exit button reads Return and
 * hides the schedule rather than closing. The window deletes itself on close, then calls
 * mainScreen_.exitTo when exit was clicked or shows the main screen otherwise. Escape hides the
 * window and shows the main screen, at once unless WaitForCommand takes the leave action.
 */
#include "ui/dialogs/FinanceCalculatorWindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "session/FinanceCommands.h"
#include "session/Session.h"
#include "ui/widgets/CommandInProgress.h"
#include "ui/widgets/QtWindowLeaving.h"
#include "ui/widgets/WindowPlacement.h"

namespace brenmoor {
namespace {

// The values 0 to 7 index kButtonNames, kFinanceCalculatorButtons and buttons_, and Run switches
// on them, so all of these must keep the same order.
enum Button {
    kMonthlyPayment,
    kMonthsToRepay,
    kInterestOwed,
    kInterestRate,
    kFutureValue,
    kAssetDepreciation,
    kCalculator,
    kExit,
};

// The schedule list never shrinks below a few rows to fit a small screen.
constexpr int kFewestScheduleRows = 5;

// Object names in Button order, one for each of the eight buttons.
const char* const kButtonNames[] = {"MonthlyPayment", "MonthsToRepay", "InterestOwed", "InterestRate",
                                    "FutureValue",    "AssetDepreciation", "Calculator", "Exit"};

}  // namespace

FinanceCalculatorWindow::FinanceCalculatorWindow(Session& session, FileChooser& chooser, MainScreen mainScreen,
                                                 QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session), chooser_(chooser), mainScreen_(std::move(mainScreen)) {
    setWindowTitle(QStringLiteral("Finance Calculator  -  Brenmoor 2004"));
    setObjectName(QStringLiteral("FinanceCalculatorWindow"));
    // Closing destroys the window, so each use needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QHBoxLayout(this);
    // A fixed size constraint makes the window follow its layout's size hint, so it shrinks again
    // when the schedule is hidden.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* column = new QVBoxLayout;
    for (int b = kMonthlyPayment; b <= kExit; ++b) {
        auto* button = new QPushButton(QString::fromLatin1(kFinanceCalculatorButtons[b]));
        button->setObjectName(QString::fromLatin1(kButtonNames[b]));
        connect(button, &QPushButton::clicked, this, [this, b] { Run(b); });
        column->addWidget(button);
        buttons_[static_cast<std::size_t>(b)] = button;
    }
    // exit_ is kept on its own because its caption changes and it takes focus after every command.
    exit_ = buttons_[kExit];
    column->addStretch();
    outer->addLayout(column);

    schedulePanel_ = new QWidget;
    auto* panel = new QVBoxLayout(schedulePanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    scheduleHeader_ = new QLabel(QString::fromLatin1(kScheduleHeader));
    scheduleHeader_->setObjectName(QStringLiteral("ScheduleHeader"));
    scheduleHeader_->setFont(fixed);
    // The list below sets the panel's width: on a narrow screen the list
    // gives up width and scrolls, and the heading is cut with it rather than
    // holding the window wider than the screen.
    scheduleHeader_->setSizePolicy(QSizePolicy::Ignored, scheduleHeader_->sizePolicy().verticalPolicy());
    scheduleList_ = new QListWidget;
    scheduleList_->setAccessibleName(QStringLiteral("Payment schedule"));
    scheduleList_->setObjectName(QStringLiteral("Schedule"));
    scheduleList_->setFont(fixed);
    // Room for a whole line and the scroll bar.
    scheduleList_->setMinimumSize(
        QFontMetrics(fixed).horizontalAdvance(QString(int(std::strlen(kScheduleHeader)) + 4, QLatin1Char('0'))), 320);
    // The list's minimum width is the header length plus four characters in the fixed font, and
    // its minimum height is 320 pixels.
    panel->addWidget(scheduleHeader_);
    panel->addWidget(scheduleList_);
    auto* schedule = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("Copy Schedule"));
    copy->setObjectName(QStringLiteral("CopySchedule"));
    connect(copy, &QPushButton::clicked, this, &FinanceCalculatorWindow::CopySchedule);
    auto* save = new QPushButton(QStringLiteral("Save Schedule as CSV..."));
    save->setObjectName(QStringLiteral("SaveSchedule"));
    connect(save, &QPushButton::clicked, this, &FinanceCalculatorWindow::SaveSchedule);
    schedule->addWidget(copy);
    schedule->addWidget(save);
    schedule->addStretch();
    panel->addLayout(schedule);
    outer->addWidget(schedulePanel_);
    // The panel starts hidden; ShowSchedule reveals it.
    schedulePanel_->hide();
}

void FinanceCalculatorWindow::Open() {
    show();
    raise();
    activateWindow();
    exit_->setFocus(Qt::OtherFocusReason);
}

// isVisibleTo checks the panel against this window only, so it reports the panel's own shown state
// even while the whole window is hidden.
bool FinanceCalculatorWindow::scheduleShown() const { return schedulePanel_->isVisibleTo(this); }

// Exit runs without the command guard; every other button runs under CommandInProgress. Without a
// dialogs object the six calculations do nothing, and afterwards focus returns to the exit button.
void FinanceCalculatorWindow::Run(int button) {
    if (button == kExit) return ExitClicked();
    // The window stays until its questions are answered.
    const CommandInProgress running(this);
    // The calculator button returns before the exit button is given focus.
    if (button == kCalculator) {
        mainScreen_.startCalculator();
        return;
    }
    if (session_.dialogs == nullptr) return;
    UserDialogs& dialogs = *session_.dialogs;
    switch (button) {
        case kMonthlyPayment:
            // The old rows are cleared before asking, so a calculation that brings back no lines
            // leaves the list empty; lines are shown only when some come back and the window is
            // not being left meanwhile.
            scheduleList_->clear();
            if (auto lines = FindMonthlyPayment(dialogs); lines && !running.windowLeaving()) {
                ShowSchedule(std::move(*lines));
            }
            break;
        case kMonthsToRepay: FindMonthsToRepay(dialogs); break;
        case kInterestOwed: FindInterestOwed(dialogs); break;
        case kInterestRate: FindInterestRate(dialogs); break;
        case kFutureValue: FindFutureValue(dialogs); break;
        case kAssetDepreciation: FindAssetDepreciation(dialogs); break;
        default: break;
    }
    exit_->setFocus(Qt::OtherFocusReason);
}

// schedule_ keeps the lines for copying and saving, and the list shows each one as formatted by
// ScheduleListLine.
void FinanceCalculatorWindow::ShowSchedule(std::vector<ScheduleLine> lines) {
    schedule_ = std::move(lines);
    QStringList texts;
    for (const ScheduleLine& line : schedule_) texts << QString::fromStdString(ScheduleListLine(line));
    scheduleList_->addItems(texts);
    SetScheduleVisible(true);
}

void FinanceCalculatorWindow::SetScheduleVisible(bool visible) {
    // The payment button stays, so that another loan can be worked out
    // beside the schedule.
    schedulePanel_->setVisible(visible);
    // Reads Return while the schedule shows and the kExit caption otherwise.
    exit_->setText(QString::fromLatin1(visible ? "Return" : kFinanceCalculatorButtons[kExit]));
    if (visible) FitScheduleOnScreen();
}

// frame is the decoration around the client area and room is the available screen size less that
// frame. For example, a window 900 pixels tall with room 760 gives tallBy 140, so the list's
// minimum height drops by 140 but not below five line spacings.
void FinanceCalculatorWindow::FitScheduleOnScreen() {
    layout()->activate();
    adjustSize();
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QSize frame = frameGeometry().size() - size();
    const QSize room = screen->availableGeometry().size() - frame;
    const int tallBy = height() - room.height();
    const int wideBy = width() - room.width();
    if (tallBy > 0 || wideBy > 0) {
        // The list gives up what does not fit; it scrolls.
        const QFontMetrics metrics(scheduleList_->font());
        if (tallBy > 0) {
            scheduleList_->setMinimumHeight(std::max(kFewestScheduleRows * metrics.lineSpacing(),
                                                     scheduleList_->minimumHeight() - tallBy));
        }
        if (wideBy > 0) {
            // The list never gets narrower than twenty zeros in its own font.
            scheduleList_->setMinimumWidth(std::max(metrics.horizontalAdvance(QString(20, QLatin1Char('0'))),
                                                    scheduleList_->minimumWidth() - wideBy));
        }
        // The new minimum reaches the layout only through a posted event;
        // the window takes its smaller size now.
        schedulePanel_->layout()->invalidate();
        schedulePanel_->layout()->activate();
        layout()->invalidate();
        layout()->activate();
        adjustSize();
    }
    // However the size turned out, KeepOnScreen then handles where the window sits.
    KeepOnScreen(this);
}

// With the schedule shown, the first click only hides it; otherwise exiting_ marks the close as an
// exit, so closeEvent calls exitTo.
void FinanceCalculatorWindow::ExitClicked() {
    if (scheduleShown()) {
        SetScheduleVisible(false);
        exit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    exiting_ = true;
    close();
}

// The clipboard gets the table as tab-separated cells, one newline-ended row per line.
void FinanceCalculatorWindow::CopySchedule() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(ScheduleTable(schedule_, '\t', "\n")));
}

void FinanceCalculatorWindow::SaveSchedule() {
    if (session_.dialogs == nullptr) return;
    SaveScheduleAsCsv(*session_.dialogs, chooser_, session_.display.clientFilesFolder, schedule_);
}

// When CloseWaitsForCommand returns true the close is left to it; otherwise the close is accepted
// and WA_DeleteOnClose deletes the window.
void FinanceCalculatorWindow::closeEvent(QCloseEvent* event) {
    if (CloseWaitsForCommand(this, event)) return;
    event->accept();
    if (exiting_) mainScreen_.exitTo();
    else mainScreen_.show();
}

bool FinanceCalculatorWindow::event(QEvent* event) {
    // Every activation puts focus back on the exit button.
    if (event->type() == QEvent::WindowActivate) {
        exit_->setFocus(Qt::ActiveWindowFocusReason);
    } else if (event->type() == QEvent::WindowDeactivate) {
        // The visibility check keeps a window that is already hidden from closing again.
        LeaveWhenAnotherWindowIsActive(this, [this] {
            if (isVisible()) close();
        });
    }
    return QWidget::event(event);
}

// Escape leaves without setting exiting_, so the main screen is shown rather than exitTo being
// called.
void FinanceCalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        const auto leave = [this] {
            hide();
            mainScreen_.show();
        };
        if (!WaitForCommand(this, leave)) leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace brenmoor
