/*
 * Builds the affidavit window: a section list on the left, a stack of entry pages on the right and
 * a row of command buttons below, with one event filter that sees the keys of every widget.
 * Choosing a row resets each page's entry boxes, turns the row into an AffidavitSection and raises
 * the matching page after telling it the section; the exit row and rows without a page show the
 * blank page instead. Pages signal back to ask for the section list or the menu. Return, Escape,
 * Files and the close box call one of the WaysOut callbacks, and they wait while a command of the
 * window is still asking.
 */
#include "ui/affidavit/AffidavitScreen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/model/AffidavitData.h"
#include "session/DocumentCommands.h"
#include "session/HelpCommands.h"
#include "session/MainScreenInputs.h"
#include "session/Session.h"
#include "ui/affidavit/AffidavitFields.h"
#include "ui/affidavit/AssetPage.h"
#include "ui/affidavit/DatesPage.h"
#include "ui/affidavit/ExpensePage.h"
#include "ui/affidavit/IncomeDeductionsPage.h"
#include "ui/affidavit/InstallmentPage.h"
#include "ui/affidavit/IntroductionPage.h"
#include "ui/affidavit/MoneyBox.h"
#include "ui/affidavit/RequestsPage.h"
#include "ui/affidavit/ResidentialPage.h"
#include "ui/affidavit/RetainerFeePage.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/CommandInProgress.h"
#include "ui/widgets/FieldBinder.h"
#include "ui/widgets/KeyboardContract.h"
#include "ui/widgets/SectionListKeys.h"

namespace brenmoor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The page a widget of the stack is on; nothing for the window's own parts.
AffidavitScreenPage* PageHolding(QObject* object) {
    // Walks up the parent chain, so a widget nested in a page's layouts, such as the line edit
    // inside a combo box, still finds its page; the section list and the buttons reach the window,
    // which is no page, and get nullptr.
    for (; object != nullptr; object = object->parent()) {
        if (auto* page = qobject_cast<AffidavitScreenPage*>(object)) return page;
    }
    return nullptr;
}

}  // namespace

// The window hints give a title, a system menu, a minimize button and a close box but no maximize
// button; with the setFixedSize at the end, the window cannot be resized.
AffidavitScreen::AffidavitScreen(Session& session, WaysOut waysOut, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      waysOut_(std::move(waysOut)),
      fields_(new AffidavitFields(session, this)) {
    setWindowTitle(Q(AffidavitScreenCaption()));
    setObjectName(QStringLiteral("AffidavitScreen"));

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    sectionList_ = new QListWidget;
    sectionList_->setObjectName(QStringLiteral("SectionList"));
    sectionList_->setAccessibleName(QStringLiteral("Sections"));
    for (const std::string& entry : AffidavitSectionEntries()) sectionList_->addItem(Q(entry));
    // The section keys wrapper is kept because ChooseSection asks it whether the current row moved
    // by arrow key or by Enter or click.
    sectionKeys_ = new SectionListKeys(sectionList_);
    // Always wide enough for whole names: the window has room for the
    // widest page beside it.
    sectionList_->setFixedWidth(sectionList_->sizeHintForColumn(0) + 28);
    // The minimum height gives room for 24 rows at the height of the first.
    sectionList_->setMinimumHeight(sectionList_->sizeHintForRow(0) * 24);
    top->addWidget(sectionList_);

    pages_ = new QStackedWidget;
    emptyPage_ = new QWidget;
    // The blank page goes in first and is shown whenever no page applies: at start, for the exit
    // row, for rows without a page and after Return To Menu.
    pages_->addWidget(emptyPage_);
    introductionPage_ = new IntroductionPage(session_, *fields_);
    datesPage_ = new DatesPage(session_, *fields_);
    assetPage_ = new AssetPage(session_, *fields_);
    retainerFeePage_ = new RetainerFeePage(session_, *fields_);
    incomeDeductionsPage_ = new IncomeDeductionsPage(session_, *fields_);
    residentialPage_ = new ResidentialPage(session_, *fields_);
    expensePage_ = new ExpensePage(session_, *fields_);
    installmentPage_ = new InstallmentPage(session_, *fields_);
    requestsPage_ = new RequestsPage(session_, *fields_);
    for (AffidavitScreenPage* page :
         std::initializer_list<AffidavitScreenPage*>{introductionPage_, datesPage_, assetPage_, retainerFeePage_,
                                                     incomeDeductionsPage_, residentialPage_, expensePage_,
                                                     installmentPage_, requestsPage_}) {
        // Each page joins the stack, and its two signals are wired: sectionListAsked moves the
        // focus to the list, and menuAsked blanks the page through ReturnToMenu.
        pages_->addWidget(page);
        connect(page, &AffidavitScreenPage::sectionListAsked, this,
                [this] { sectionList_->setFocus(Qt::OtherFocusReason); });
        connect(page, &AffidavitScreenPage::menuAsked, this, &AffidavitScreen::ReturnToMenu);
    }
    top->addWidget(pages_, 1);
    outer->addLayout(top, 1);
    BuildButtons();

    // The signal comes for arrow moves as well as clicks; ChooseSection tells them apart for the
    // exit row.
    connect(sectionList_, &QListWidget::currentRowChanged, this, [this](int row) { ChooseSection(row); });
    // A click on "Exit Affidavit" reached by the arrows leaves as well.
    connect(sectionList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Qt changes the current row on the mouse press and sends itemClicked afterwards, so a
        // click on the exit row when it is not current has already left through ChooseSection and
        // hidden the window; the visibility check keeps that click from leaving twice. This
        // handler acts on its own only when the exit row was already current.
        if (isVisible() && AffidavitSectionAt(sectionList_->row(item)).page == AffidavitPage::exitAffidavit) {
            ReturnToMain();
        }
    });
    // A double click shows the help of that row; ShowSectionHelpFor ignores rows out of range.
    connect(sectionList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ShowSectionHelpFor(sectionList_->row(item)); });

    // A screen reader speaks each box by its caption; the list pages' boxes
    // stand under column captions, so they are named here.
    for (QGridLayout* grid : pages_->findChildren<QGridLayout*>()) NameGridRows(grid);
    // Each pair holds a control's object name and the name a screen reader speaks for it.
    const std::pair<const char*, const char*> names[] = {
        {"AssetDescription", "Asset description"},
        {"AssetOwnership", "Asset ownership"},
        {"AssetMarketValue", "Asset market value"},
        {"AssetEncumbrance", "Asset encumbrance"},
        {"AssetList", "Assets"},
        {"ExpenseDescription", "Expense description"},
        {"ExpenseAmount", "Expense monthly amount"},
        {"ExpenseList", "Expenses"},
        {"InstallmentDescription", "Installment description"},
        {"InstallmentPayment", "Installment monthly payment"},
        {"InstallmentBalance", "Installment balance due"},
        {"InstallmentList", "Installments and other debts"},
    };
    for (const auto& [name, spoken] : names) {
        // findChild searches the whole stack, so the controls can sit at any depth in a page; a
        // name that matches no control is skipped.
        if (auto* control = pages_->findChild<QWidget*>(QString::fromLatin1(name))) {
            NameFor(control, {}, QString::fromLatin1(spoken));
        }
    }

    // The window sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // The loop above reaches only widgets that exist now, so any widget a page creates later is
    // not filtered; the section list's viewport, where the list's mouse events arrive, also gets
    // the filter here.
    sectionList_->viewport()->installEventFilter(this);
    // The window starts on the blank page with every page's entry boxes reset and every bound box
    // showing the case's current values.
    pages_->setCurrentWidget(emptyPage_);
    ResetPages();
    fields_->Refresh();
    adjustSize();
    // The size is fixed only after all pages are in the stack, because the stack's size hint is
    // taken from its largest page.
    setFixedSize(sizeHint());
}

// The object name given here is the name that BuildButtons' shortcut table looks up.
QPushButton* AffidavitScreen::Button(const QString& caption, const char* name, std::function<void()> action) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // A command that asks keeps the window until it is answered.
        const CommandInProgress running(this);
        action();
    });
    return button;
}

// Must run after the outer layout has been set on the window, because the row is appended through
// layout() cast to a QVBoxLayout.
void AffidavitScreen::BuildButtons() {
    auto* row = new QHBoxLayout;
    // The Tips button is kept: ChooseSection shows it only on the expense page, and ToggleTips
    // reads its caption as the current state.
    tips_ = Button(QStringLiteral("Tips"), "Tips", [this] { ToggleTips(); });
    QPushButton* back = Button(QStringLiteral("RETURN"), "Return", [this] { ReturnToMain(); });
    QFont bold = back->font();
    bold.setBold(true);
    back->setFont(bold);
    for (QPushButton* button : {
             tips_,
             Button(QStringLiteral("Find"), "Find", [this] { ShowContentList(); }),
             Button(QStringLiteral("Files"), "Files",
                    [this] {
                        const auto leave = [this] {
                            hide();
                            if (waysOut_.clientFiles) waysOut_.clientFiles();
                        };
                        // The leave step runs now only when WaitForCommand has not taken it to run
                        // once the asking command is answered.
                        if (!WaitForCommand(this, leave)) leave();
                    }),
             Button(QStringLiteral("View-Print"), "ViewPrint", [this] { BuildAffidavitDocument(session_, true); }),
             Button(QStringLiteral("Calculator"), "Calculator",
                    [this] {
                        // The calculator starts only when the session has a program starter;
                        // otherwise the button does nothing.
                        if (session_.programStarter != nullptr) StartDesktopCalculator(session_, *session_.programStarter);
                    }),
             Button(QStringLiteral("Help!"), "Help", [this] { ShowAffidavitScreenHelp(session_); }),
             back,
         }) {
        row->addWidget(button);
    }
    // The commands by keyboard too (the manual lists the keys).
    const std::pair<const char*, const char*> shortcuts[] = {{"Tips", "Alt+T"},       {"Find", "Alt+D"},
                                                             {"Files", "Alt+F"},      {"ViewPrint", "Alt+V"},
                                                             {"Calculator", "Alt+C"}, {"Help", "Alt+H"},
                                                             {"Return", "Alt+R"}};
    // Shortcuts are attached by object name after the buttons exist; a name with no button is
    // skipped.
    for (const auto& [name, keys] : shortcuts) {
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name))) {
            button->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        }
    }
    // The button row becomes the last row of the outer layout, below the section list and the
    // pages.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// ---------------------------------------------------------------- sections

void AffidavitScreen::Open(int section) {
    // The boxes are refreshed from the case first, so the page that ChooseSection shows holds the
    // current values.
    fields_->Refresh();
    {
        // Signals are blocked so that setCurrentRow does not reach ChooseSection through
        // currentRowChanged. ChooseSection is then called once explicitly, which also covers a row
        // that is already current, where the signal would not fire at all.
        const QSignalBlocker quiet(sectionList_);
        sectionList_->setCurrentRow(section);
    }
    ChooseSection(section);
    show();
    raise();
    activateWindow();
    sectionList_->setFocus(Qt::OtherFocusReason);
}

void AffidavitScreen::ReturnToMain() {
    // Left while a command of the window asks: once it is answered.
    if (WaitForCommand(this, [this] { ReturnToMain(); })) return;
    hide();
    if (waysOut_.backToMain) waysOut_.backToMain();
}

void AffidavitScreen::closeEvent(QCloseEvent* event) {
    // While a command is asking, CloseWaitsForCommand deals with the close itself. Otherwise the
    // accepted close hides the window, so there is no explicit hide() here as there is in
    // ReturnToMain.
    if (CloseWaitsForCommand(this, event)) return;
    event->accept();
    if (waysOut_.backToMain) waysOut_.backToMain();
}

void AffidavitScreen::ShowSectionHelpFor(int section) {
    // Rows out of range do nothing, including -1 when the list has no current row. F1 asks only
    // for rows above 0, so row 0 gets help only by a double click.
    if (section < 0 || section >= static_cast<int>(AffidavitSectionEntries().size())) return;
    const CommandInProgress running(this);
    ShowSectionHelp(session_, kAffidavitHelpFile, section);
}

void AffidavitScreen::ShowContentList() {
    // Nothing happens when no content list callback was given.
    if (waysOut_.contentList) waysOut_.contentList();
}

// Every choice of a section starts the list pages' entry boxes afresh.
void AffidavitScreen::ResetPages() {
    for (int index = 0; index < pages_->count(); ++index) {
        // qobject_cast passes over the blank page, which is a plain QWidget and not an
        // AffidavitScreenPage.
        if (auto* page = qobject_cast<AffidavitScreenPage*>(pages_->widget(index))) page->Reset();
    }
}

void AffidavitScreen::ChooseSection(int index) {
    // Resetting first keeps an entry half typed on one page from surviving a move to another
    // section.
    ResetPages();
    section_ = AffidavitSectionAt(index);
    // Tips is offered only on the expense page; on every other page it is hidden.
    tips_->setVisible(section_.page == AffidavitPage::expense);
    AffidavitScreenPage* page = nullptr;
    switch (section_.page) {
        case AffidavitPage::exitAffidavit:
            // Passed by the arrows; Enter or a click leaves.
            if (sectionKeys_->movingByKey()) {
                pages_->setCurrentWidget(emptyPage_);
                return;
            }
            ReturnToMain();
            return;
        case AffidavitPage::nothing: break;
        case AffidavitPage::introduction: page = introductionPage_; break;
        case AffidavitPage::dates: page = datesPage_; break;
        case AffidavitPage::asset: page = assetPage_; break;
        case AffidavitPage::retainerFees: page = retainerFeePage_; break;
        case AffidavitPage::incomeDeductions: page = incomeDeductionsPage_; break;
        case AffidavitPage::residentialArrangements: page = residentialPage_; break;
        case AffidavitPage::expense: page = expensePage_; break;
        case AffidavitPage::installments: page = installmentPage_; break;
        case AffidavitPage::affiantRequests: page = requestsPage_; break;
    }
    // Sections whose page is nothing show the blank page.
    if (page == nullptr) {
        pages_->setCurrentWidget(emptyPage_);
        return;
    }
    // The page is told its section before it is raised, so it is already filled when it appears.
    page->ShowSection(section_);
    pages_->setCurrentWidget(page);
}

void AffidavitScreen::ReturnToMenu() {
    // The section list keeps its current row; only the page goes blank.
    pages_->setCurrentWidget(emptyPage_);
    sectionList_->setFocus(Qt::OtherFocusReason);
}

void AffidavitScreen::ToggleTips() {
    // The caption names what the next press does. From "Tips", a press lifts the suppression of
    // suggestions and changes the caption to "No Tips"; the next press suppresses them again and
    // restores "Tips".
    const bool showing = tips_->text() == QStringLiteral("Tips");
    tips_->setText(showing ? QStringLiteral("No Tips") : QStringLiteral("Tips"));
    SetAllSuggestionsSuppressed(session_.supportCase.affidavit, !showing);
    // Re-running the current section redraws its page with the new suggestion setting, and it also
    // resets the entry boxes.
    ChooseSection(sectionList_->currentRow());
}

// -------------------------------------------------------------------- keys

// The page whose widget it is takes its own keys first (an owner's letter,
// Enter in an amount box); the window keeps the keys of the whole window.
bool AffidavitScreen::eventFilter(QObject* watched, QEvent* event) {
    // A page gets the first say over events of its own widgets; widgets outside the stack skip
    // this step.
    if (AffidavitScreenPage* page = PageHolding(watched); page != nullptr && page->TakeEvent(watched, event)) {
        return true;
    }
    // The shared keyboard contract comes next, before the window's own keys.
    if (KeyboardContractTakes(watched, event)) return true;
    // Every other event type goes on to the widget untouched.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        // Escape leaves from any widget of the window.
        case Qt::Key_Escape: ReturnToMain(); return true;
        case Qt::Key_F1:
            // F1 is always taken here, even when there is no help to show.
            if (sectionList_->currentRow() > 0) ShowSectionHelpFor(sectionList_->currentRow());
            return true;
        case Qt::Key_Up:
            // Up leaves the window only when the section list has no current row; otherwise the
            // key goes on to the widget.
            if (sectionList_->currentRow() < 0) {
                ReturnToMain();
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on a focused button presses that button before any other meaning of Enter
            // applies.
            if (PressFocusedButton(watched, *key)) return true;
            // On the section list Enter runs "Exit Affidavit", and takes a page's focus into its first box.
            if (watched == sectionList_) {
                if (section_.page == AffidavitPage::exitAffidavit) {
                    ReturnToMain();
                } else if (QWidget* box = FirstBoxOf(pages_->currentWidget()); box != nullptr) {
                    box->setFocus(Qt::OtherFocusReason);
                }
                return true;
            }
            // Enter in a text box goes back to its start; anywhere else it
            // returns to the section list.
            if (auto* edit = qobject_cast<QLineEdit*>(watched); edit != nullptr &&
                                                                 qobject_cast<MoneyBox*>(edit) == nullptr &&
                                                                 qobject_cast<QComboBox*>(edit->parent()) == nullptr) {
                edit->setCursorPosition(0);
            } else {
                sectionList_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        // Other keys on the section list are swallowed only when they type a character; on any
        // other widget they go on unchanged.
        default:
            // The section list takes no typed characters.
            return watched == sectionList_ && TypesCharacter(*key);
    }
}

}  // namespace brenmoor
