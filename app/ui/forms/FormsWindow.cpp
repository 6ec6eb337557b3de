/*
 * Builds the forms window: a list of forms, where clicking an entry or pressing Enter on it builds
 * that document, plus option boxes that write into the session and buttons that run session
 * commands. Commands run under CommandInProgress, so leaving or closing waits until they finish.
 * The every-other-year window is made on first use and deleted with this one. CLOSE WINDOW and
 * Escape only hide the window, while the close box deletes it and resets the forms defaults.
 */
#include "ui/forms/FormsWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "session/Session.h"
#include "session/FormsList.h"
#include "core/documents/MissingInformationReport.h"
#include "ui/dialogs/EveryOtherYearWindow.h"
#include "session/DocumentCommands.h"
#include "ui/widgets/CommandInProgress.h"

namespace brenmoor {

FormsWindow::FormsWindow(Session& session, std::function<void()> backToMain, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session), backToMain_(std::move(backToMain)) {
    setWindowTitle(QString::fromLatin1(kFormsWindowCaption));
    setObjectName(QStringLiteral("FormsWindow"));
    // The close box ends this window; the next use makes a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);

    // Made in reading order, which is also the tab order.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select A Form To View Below:")));

    list_ = new QListWidget;
    list_->setAccessibleName(QStringLiteral("Select A Form To View"));
    list_->setObjectName(QStringLiteral("FormsList"));
    for (const std::string& entry : FormsWindowEntries()) list_->addItem(QString::fromStdString(entry));
    // Sized so every entry shows without scrolling: one row height per entry, plus both frame
    // edges and 4 pixels.
    list_->setFixedHeight(list_->sizeHintForRow(0) * list_->count() + 2 * list_->frameWidth() + 4);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { BuildDocument(list_->row(item)); });
    layout->addWidget(list_);

    AddButton(QStringLiteral("Missing Any Information?"), "MissingInformation",
              [this] { ShowMissingInformation(session_); });

    weekly_ = new QCheckBox(QStringLiteral("Form 1 - Show weekly child support amount"));
    weekly_->setObjectName(QStringLiteral("ShowWeeklyAmount"));
    // toggled also fires on Open's setChecked, which only stores the value just read.
    connect(weekly_, &QCheckBox::toggled, this,
            [this](bool checked) { session_.supportCase.showWeeklyAmount = checked ? 1 : 0; });
    layout->addWidget(weekly_);

    chartPage_ = new QCheckBox(QStringLiteral("Analysis - Add the support chart page"));
    chartPage_->setObjectName(QStringLiteral("AnalysisChartPage"));
    connect(chartPage_, &QCheckBox::toggled, this, [this](bool checked) { session_.analysisChartPage = checked; });
    layout->addWidget(chartPage_);

    AddButton(QStringLiteral("HELP!  Click here for printing help and instructions"), "PrintingHelp",
              [this] { ShowPrintingHelp(session_); });
    AddButton(QStringLiteral("Select a different word processor"), "SelectWordProcessor",
              [this] { StartWordProcessorSelector(session_); });
    // Added with asks set to false, so closing is not wrapped in CommandInProgress; CloseWindow
    // does its own waiting.
    QPushButton* close = AddButton(QStringLiteral("CLOSE WINDOW"), "CloseWindow", [this] { CloseWindow(); }, false);
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    AddButton(QStringLiteral("FORM #1 - CLAIMING EVERY OTHER YEAR"), "EveryOtherYear", [this] { ShowEveryOtherYear(); });
    // Made and wired but hidden, like the Analysis button below.
    AddButton(QStringLiteral("FORM #1 - SHARED CUSTODY"), "SharedCustody", [this] {
        BuildSharedCustodyForm1(session_);
    })->hide();
    AddButton(QStringLiteral("ANALYSIS"), "Analysis", [this] {
        BuildFormsListDocument(session_, kAnalysisPosition);
    })->hide();
    layout->addStretch();
    setFixedSize(sizeHint());
}

// QPointer's data() is null if the child window is already gone, and deleting null does nothing.
FormsWindow::~FormsWindow() { delete everyOtherYear_.data(); }

QPushButton* FormsWindow::AddButton(const QString& caption, const char* name, std::function<void()> action,
                                    bool asks) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    if (asks) {
        // The action is moved into the wrapper, which runs it under CommandInProgress.
        connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
            // The window stays until the command's questions are answered.
            const CommandInProgress running(this);
            action();
        });
    } else {
        connect(button, &QPushButton::clicked, this, std::move(action));
    }
    layout()->addWidget(button);
    return button;
}

EveryOtherYearWindow* FormsWindow::everyOtherYearWindow() {
    // Made on first request. Its callback reopens this window, which refreshes the option boxes.
    if (!everyOtherYear_) everyOtherYear_ = new EveryOtherYearWindow(session_, [this] { Open(); });
    return everyOtherYear_;
}

void FormsWindow::ShowEveryOtherYear() { everyOtherYearWindow()->Open(); }

void FormsWindow::Open() {
    // A client file opened meanwhile may have changed the option.
    weekly_->setChecked(session_.supportCase.showWeeklyAmount != 0);
    chartPage_->setChecked(session_.analysisChartPage);
    show();
    raise();
    activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
}

void FormsWindow::BuildDocument(int row) {
    const CommandInProgress running(this);
    BuildFormsListDocument(session_, row);
}

void FormsWindow::CloseWindow() {
    // While a command is running, the close is retried once it ends.
    if (WaitForCommand(this, [this] { CloseWindow(); })) return;
    // Clears the current document before going back; Escape does not.
    session_.currentDocument = DocumentKind::none;
    backToMain_();
    hide();
}

bool FormsWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        emit activated();
        // Both the activated signal and the session are told each time the window becomes active.
        FormsWindowActivated(session_);
    }
    return QWidget::event(event);
}

void FormsWindow::closeEvent(QCloseEvent* event) {
    // If a command of this window is still running, the close waits for it.
    if (CloseWaitsForCommand(this, event)) return;
    // The every-other-year window goes with this one: not while it asks.
    if (everyOtherYear_ && WaitForCommand(everyOtherYear_, [self = QPointer<FormsWindow>(this)] {
            // Once the other window's command has returned: closing this one deletes that one.
            if (self) QTimer::singleShot(0, self, [self] { self->close(); });
        })) {
        event->ignore();
        return;
    }
    // Deleted before the reset, since the child holds this session.
    delete everyOtherYear_.data();
    CloseWindow();
    // The next forms window starts afresh. Done now rather than when it is
    // made, so that a case opened or changed meanwhile keeps its own values.
    ResetFormsWindowDefaults(session_);
    // Accepting lets WA_DeleteOnClose delete the window.
    event->accept();
}

void FormsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape hides and returns to the main screen, keeping the current document.
        const auto leave = [this] {
            backToMain_();
            hide();
        };
        if (!WaitForCommand(this, leave)) leave();
        return;
    }
    if (list_->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // currentRow is passed as it is, even when nothing is selected.
        BuildDocument(list_->currentRow());
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace brenmoor
