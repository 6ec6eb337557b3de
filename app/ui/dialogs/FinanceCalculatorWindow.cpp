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
#include <QVBoxLayout>

#include "session/FinanceCommands.h"
#include "session/Session.h"
#include "ui/widgets/QtWindowLeaving.h"

namespace brenmoor {
namespace {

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

const char* const kButtonNames[] = {"MonthlyPayment", "MonthsToRepay", "InterestOwed", "InterestRate",
                                    "FutureValue",    "AssetDepreciation", "Calculator", "Exit"};

}  // namespace

FinanceCalculatorWindow::FinanceCalculatorWindow(Session& session, FileChooser& chooser, MainScreen mainScreen,
                                                 QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session), chooser_(chooser), mainScreen_(std::move(mainScreen)) {
    setWindowTitle(QStringLiteral("Finance Calculator  -  Brenmoor 2004"));
    setObjectName(QStringLiteral("FinanceCalculatorWindow"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QHBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* column = new QVBoxLayout;
    for (int b = kMonthlyPayment; b <= kExit; ++b) {
        auto* button = new QPushButton(QString::fromLatin1(kFinanceCalculatorButtons[b]));
        button->setObjectName(QString::fromLatin1(kButtonNames[b]));
        connect(button, &QPushButton::clicked, this, [this, b] { Run(b); });
        column->addWidget(button);
        buttons_[static_cast<std::size_t>(b)] = button;
    }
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
    scheduleList_ = new QListWidget;
    scheduleList_->setObjectName(QStringLiteral("Schedule"));
    scheduleList_->setFont(fixed);
    scheduleList_->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(78, QLatin1Char('0'))), 320);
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
    schedulePanel_->hide();
}

void FinanceCalculatorWindow::Open() {
    show();
    raise();
    activateWindow();
    exit_->setFocus(Qt::OtherFocusReason);
}

bool FinanceCalculatorWindow::scheduleShown() const { return schedulePanel_->isVisibleTo(this); }

void FinanceCalculatorWindow::Run(int button) {
    if (button == kExit) return ExitClicked();
    if (button == kCalculator) {
        mainScreen_.startCalculator();
        return;
    }
    if (session_.dialogs == nullptr) return;
    UserDialogs& dialogs = *session_.dialogs;
    switch (button) {
        case kMonthlyPayment:
            scheduleList_->clear();
            if (auto lines = FindMonthlyPayment(dialogs)) ShowSchedule(std::move(*lines));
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

void FinanceCalculatorWindow::ShowSchedule(std::vector<ScheduleLine> lines) {
    schedule_ = std::move(lines);
    QStringList texts;
    for (const ScheduleLine& line : schedule_) texts << QString::fromStdString(ScheduleListLine(line));
    scheduleList_->addItems(texts);
    SetScheduleVisible(true);
}

void FinanceCalculatorWindow::SetScheduleVisible(bool visible) {
    buttons_[kMonthlyPayment]->setVisible(!visible);
    schedulePanel_->setVisible(visible);
    exit_->setText(QString::fromLatin1(visible ? "Return" : kFinanceCalculatorButtons[kExit]));
}

void FinanceCalculatorWindow::ExitClicked() {
    if (scheduleShown()) {
        SetScheduleVisible(false);
        exit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    exiting_ = true;
    close();
}

void FinanceCalculatorWindow::CopySchedule() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(ScheduleTable(schedule_, '\t', "\n")));
}

void FinanceCalculatorWindow::SaveSchedule() {
    if (session_.dialogs == nullptr) return;
    SaveScheduleAsCsv(*session_.dialogs, chooser_, session_.display.clientFilesFolder, schedule_);
}

void FinanceCalculatorWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (exiting_) mainScreen_.exitTo();
    else mainScreen_.show();
}

bool FinanceCalculatorWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        exit_->setFocus(Qt::ActiveWindowFocusReason);
    } else if (event->type() == QEvent::WindowDeactivate) {
        LeaveWhenAnotherWindowIsActive(this, [this] {
            if (isVisible()) close();
        });
    }
    return QWidget::event(event);
}

void FinanceCalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        mainScreen_.show();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace brenmoor
