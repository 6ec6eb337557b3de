/*
 * Main screen of the program: a section list on the left, a stack of input pages in the middle
 * with the monthly support amount and notices under it, and a column of command buttons on the
 * right. The Session holds the case and the display state; every change goes through session
 * commands, and Refresh then copies session state into the widgets and ends with SyncSection,
 * which puts the list and page on session_.display.selectedSection. The window installs itself as
 * an event filter on every child, so eventFilter sees keys before any input does. Other windows
 * are reached through the windows_ holder and the otherWindows_ callbacks. BuildWindow must run
 * before Refresh, and built_ is set last so that pages built later add their own filters in
 * PageBuilt.
 */
#include "ui/chart/SupportChartWindow.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/engine/SplitCustody.h"
#include "core/model/Maker.h"
#include "core/text/TextFile.h"
#include "session/AffidavitSections.h"
#include "session/CaseCommands.h"
#include "session/DocumentCommands.h"
#include "session/DocumentPipeline.h"
#include "session/ContentList.h"
#include "session/FormsList.h"
#include "session/HelpCommands.h"
#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "session/SplitCustodyCommands.h"
#include "session/Startup.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/dialogs/WageCalculatorWindow.h"
#include "ui/forms/FormsWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/AboutWindow.h"
#include "ui/main/ChildrenPage.h"
#include "ui/main/ClientFilesWindow.h"
#include "ui/main/CommandColumn.h"
#include "ui/main/ContentListWindow.h"
#include "ui/main/DeductionsPage.h"
#include "ui/main/DependentsPage.h"
#include "ui/main/IncomePage.h"
#include "ui/main/ParentNamesPage.h"
#include "ui/main/InternetWindow.h"
#include "ui/main/InputPageStack.h"
#include "ui/main/PageAreaMemory.h"
#include "ui/main/TaxPage.h"
#include "ui/main/WelcomePage.h"
#include "ui/widgets/KeyboardContract.h"
#include "ui/widgets/SectionListKeys.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/WindowPlacement.h"

namespace brenmoor {
namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

const std::string kCaption = "BRENMOOR 2004 - MAIN SCREEN - " + UpperCase(kMakerName);

constexpr const char* kSupportDisplayHelp =
    "The Monthly Child Support Amount is displayed here.  Each time you change information that could affect the "
    "level of support, the program automatically recalculates and quickly displays the new Monthly Support Amount.  "
    "In this way you can see how changes affect the amount of Child Support";

constexpr const char* kInternetNotice =
    "CLICK HERE for...\n - FREE program updates\n - FREE Legal Forms\n- Visit our website\n - Order Form for 2005 "
    "program";

// Index of the last main-screen section. HelpKey clamps the selected section into 0..kLastSection;
// with N entries in kMainScreenSections it is N-1.
constexpr int kLastSection = static_cast<int>(std::size(kMainScreenSections)) - 1;

// A starter that starts nothing, for a session that has none.
class NoProgramStarter : public ProgramStarter {
public:
    // Returning false reports that no program was started or brought forward.
    bool Start(const std::string&, const std::vector<std::string>&) override { return false; }
    bool BringToFront(const std::string&) override { return false; }
};

// Never yields a null reference: with no starter in the session, the one function-local
// NoProgramStarter serves every caller.
ProgramStarter& StarterOf(Session& session) {
    static NoProgramStarter none;
    return session.programStarter != nullptr ? *session.programStarter : none;
}

}  // namespace

// The effect lambdas given to fields_ and windows_ use periodSelector_, sectionList_, pages_ and
// emptyPage_, which BuildWindow creates later in this constructor, so none of them may run before
// BuildWindow.
MainWindow::MainWindow(Session& session, FileChooser& fileChooser, PageAreaMemory* pageArea, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      fileChooser_(fileChooser),
      inputs_(session),
      fields_(session, inputs_,
              FieldBinder::WindowEffects{
                  .refresh = [this] { Refresh(); },
                  .askPeriod = [this](QLineEdit* amount) { periodSelector_->OpenBeside(amount); },
                  .focusPeriodSelector = [this] { periodSelector_->TakeFocus(); },
                  .chosen =
                      [this] {
                          // After a period is chosen the amount can change whether Split and
                          // Reverse are available, so both are updated before focus goes back to
                          // the list.
                          ShowSplitAndReverse();
                          sectionList_->setFocus(Qt::OtherFocusReason);
                      },
                  .refused =
                      [this] {
                          // When the period is refused, the empty page hides every input panel
                          // until a section is chosen again.
                          pages_->setCurrentWidget(emptyPage_);
                          sectionList_->setFocus(Qt::OtherFocusReason);
                      },
              }),
      pageArea_(pageArea),
      windows_(session, inputs_, fileChooser,
               {.refresh = [this] { Refresh(); },
                .becameActive = [this] { BecameActive(); },
                .show =
                    [this] {
                        // BecameActive runs after show so the list is enabled, the notices are
                        // updated and focus lands on the list.
                        show();
                        BecameActive();
                    },
                .welcomeSection =
                    [this] {
                        // Selects quietly and shows the page directly, so a section that opens a
                        // window does not open it here.
                        SelectSectionQuietly(kWelcomeSection);
                        ShowSection(kWelcomeSection);
                    },
                .clientFilesPage = [this] { ShowClientFilesPage(); },
                .contentList = [this] { OpenContentList(); },
                .goTo = [this](std::size_t topic) { GoToLocation(topic); },
                .goToWithHelp = [this](std::size_t topic) { GoToLocationWithHelp(topic); },
                .startCalculator = [this] { StartDesktopCalculator(session_, StarterOf(session_)); }}) {
    // The caption is built once from the maker name in upper case.
    setWindowTitle(QString::fromStdString(kCaption));
    setObjectName(QStringLiteral("MainWindow"));
    // kOwnEntry means the window's default entry: the common information entry for the information
    // window, the affidavit's opening section for the affidavit screen (mapped in
    // ShowAffidavitScreen).
    otherWindows_ = OtherWindows{
        .information = [this](int entry) { ShowInformationWindow(entry == kOwnEntry ? kCommonInformationEntry : entry); },
        .affidavit = [this](int entry) { ShowAffidavitScreen(entry); },
        .hideAffidavit =
            [this] {
                // The affidavit may not exist yet; only an existing one is hidden.
                if (windows_.affidavit) windows_.affidavit->hide();
            },
        .financeCalculator = [this] { OpenFinanceCalculator(); },
        .internet = [this] { OpenInternetWindow(); },
    };
    // Builds every widget; Refresh then fills them from the session, which already holds the case.
    BuildWindow();
    Refresh();
    // The window sees every key before its inputs do.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // Mouse presses on the list land on its viewport, which is the object eventFilter checks for
    // MouseButtonPress.
    sectionList_->viewport()->installEventFilter(this);
    periodSelector_->viewport()->installEventFilter(this);
    // Pointing at the window's empty area has effects of its own.
    setMouseTracking(true);
    // The size follows the layout once, then is fixed so the user cannot resize; PagesGrew fixes
    // it again when a later page needs more room.
    adjustSize();
    setFixedSize(sizeHint());
    // The first start with this set-up: every page was built, and their size is kept for the next.
    if (pageArea_ != nullptr && !pages_->keepsSize()) pageArea_->Remember(pages_->sizeHint());
    // From here on PageBuilt installs the event filters on pages built later, as the loop above
    // did for pages built with the window.
    built_ = true;
    sectionList_->setFocus();
}

// The other windows belong to the main screen's run: they go with it.
MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------- building

void MainWindow::BuildWindow() {
    // Three columns: sections and the internet notice, the pages with the support line, and the
    // command buttons.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);

    auto* left = new QVBoxLayout;
    sectionList_ = new QListWidget;
    sectionList_->setObjectName(QStringLiteral("SectionList"));
    // Row index equals section number; every section constant used in this file is a row of this
    // list.
    for (const char* entry : kMainScreenSections) sectionList_->addItem(QString::fromLatin1(entry));
    sectionList_->setAccessibleName(QStringLiteral("Sections"));
    // Tracks whether the current row changed by keys; ChooseSection asks it before running a
    // section's window.
    sectionKeys_ = new SectionListKeys(sectionList_);
    // Width fits the widest entry plus 24 pixels; height is at least fourteen rows.
    sectionList_->setFixedWidth(sectionList_->sizeHintForColumn(0) + 24);
    sectionList_->setMinimumHeight(sectionList_->sizeHintForRow(0) * 14);
    left->addWidget(sectionList_);
    internetNotice_ = new QLabel(QString::fromLatin1(kInternetNotice));
    internetNotice_->setObjectName(QStringLiteral("InternetNotice"));
    internetNotice_->setStyleSheet(QStringLiteral("color: #00008b;"));
    internetNotice_->setCursor(Qt::PointingHandCursor);
    // The mouse click and the pressable form for the keyboard both lead to OpenInternetWindow.
    clicks_.OnClick(internetNotice_, [this] { otherWindows_.internet(); });
    MakePressable(internetNotice_,
                  QStringLiteral("Free program updates, free legal forms, our website, order form for 2005"),
                  [this] { otherWindows_.internet(); });
    left->addWidget(internetNotice_);
    left->addStretch();
    outer->addLayout(left);

    auto* middle = new QVBoxLayout;
    // Creates pages_, which the client files page and the empty page below are added to.
    BuildPages();
    // Called when the client files page is done: the remembered inputs are dropped and the display
    // refreshed; when a case was opened its selected section is chosen fully so its page or window
    // shows.
    clientFiles_ = new ClientFilesWindow(session_, fileChooser_, [this](bool opened) {
        inputs_.Forget();
        Refresh();
        // An opened case is shown from its parent names.
        if (opened) {
            SelectSectionQuietly(session_.display.selectedSection);
            ChooseSection(session_.display.selectedSection);
        }
    });
    // The client files page and the empty page sit in the stack but belong to no section; PageFor
    // returns the empty page for sections without a page.
    pages_->addWidget(clientFiles_);
    emptyPage_ = new QWidget;
    pages_->addWidget(emptyPage_);
    // Sections that open a window; ChooseSection runs the matching entry after showing the
    // section's page, unless the row moved by key.
    sectionWindows_[kOverridesSection] = [this] {
        // The monthly support amount it changes stays in sight.
        PlaceBeside(overridesWindow(), this, supportDisplay_);
        overridesWindow()->Open();
    };
    // The main screen hides while the information window shows.
    sectionWindows_[kCommonInformationSection] = [this] {
        hide();
        otherWindows_.information(kOwnEntry);
    };
    sectionWindows_[kAffidavitSection] = [this] {
        hide();
        otherWindows_.affidavit(kAffidavitOpeningSection);
    };
    middle->addWidget(pages_, 1);

    auto* support = new QHBoxLayout;
    supportCaption_ = new QLabel(QStringLiteral("Monthly Support Amount"));
    supportCaption_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    supportDisplay_ = new QLabel;
    supportDisplay_->setObjectName(QStringLiteral("SupportAmount"));
    supportDisplay_->setFrameShape(QFrame::Box);
    // Wide enough for the amount "$99,999,999.99" plus 16 pixels of frame and margin.
    supportDisplay_->setMinimumWidth(
        supportDisplay_->fontMetrics().horizontalAdvance(QStringLiteral("$99,999,999.99")) + 16);
    supportDisplay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A click on the caption or the amount gives the same explanation.
    clicks_.OnClick(supportCaption_, [this] { Tell(session_, kSupportDisplayHelp); });
    clicks_.OnClick(supportDisplay_, [this] { Tell(session_, kSupportDisplayHelp); });
    support->addWidget(supportCaption_);
    support->addWidget(supportDisplay_);
    beyondGuidelines_ = new QLabel;
    beyondGuidelines_->setObjectName(QStringLiteral("BeyondGuidelines"));
    beyondGuidelines_->setStyleSheet(QStringLiteral("color: #8b0000; font-weight: bold;"));
    support->addWidget(beyondGuidelines_);
    support->addStretch();
    middle->addLayout(support);
    splitNotice_ = new QLabel;
    splitNotice_->setObjectName(QStringLiteral("SplitNotice"));
    splitNotice_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    middle->addWidget(splitNotice_);
    provisionalTables_ = new QLabel;
    provisionalTables_->setObjectName(QStringLiteral("ProvisionalTables"));
    provisionalTables_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    middle->addWidget(provisionalTables_);
    outer->addLayout(middle, 1);

    BuildButtons();
    outer->addWidget(commands_);

    // Created after the pages and buttons; Refresh closes it when the inputs no longer ask for a
    // period.
    periodSelector_ = new PeriodSelector(inputs_, fields_, [this] { Refresh(); }, this);

    // syncingSection_ makes this handler ignore rows set by SelectSectionQuietly.
    // sectionChangedByMouse_ records whether a mouse button was down, so the itemClicked of the
    // same click does not choose the row a second time.
    connect(sectionList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncingSection_) return;
        sectionChangedByMouse_ = QApplication::mouseButtons() != Qt::NoButton;
        ChooseSection(row);
    });
    connect(sectionList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on the entry already chosen chooses it again (it may open a window).
        if (sectionChangedByMouse_) {
            sectionChangedByMouse_ = false;
            return;
        }
        // Reached when the click did not change the row, since then currentRowChanged did not
        // fire.
        ChooseSection(sectionList_->row(item));
    });
}

// The one place that says which page shows which sections. With a size
// remembered for this set-up, the welcome page shows at the start and the
// others wait for their first showing.
void MainWindow::BuildPages() {
    // The stack starts from the remembered page-area size, or from an empty QSize when there is no
    // memory or nothing remembered.
    pages_ = new InputPageStack(pageArea_ != nullptr ? pageArea_->Remembered().value_or(QSize()) : QSize());
    // Every page built, at once or later, gets its signals connected in PageBuilt; a larger later
    // page makes the window grow in PagesGrew.
    connect(pages_, &InputPageStack::pageBuilt, this, &MainWindow::PageBuilt);
    connect(pages_, &InputPageStack::grew, this, &MainWindow::PagesGrew);
    pages_->Add({kWelcomeSection}, [this] { return new WelcomePage(session_, fields_); }, true);
    pages_->Add({kNamesSection}, [this] { return new ParentNamesPage(session_, fields_); });
    // One page serves two sections; FirstBoxOfSection picks each one's own first box.
    pages_->Add({kIncomeSection, kOtherIncomeSection}, [this] {
        auto* income = new IncomePage(session_, fields_);
        connect(income, &IncomePage::wageCalculatorAsked, this, &MainWindow::OpenWageCalculator);
        return income;
    });
    pages_->Add({kDependentsSection}, [this] { return new DependentsPage(session_, fields_); });
    pages_->Add({kTaxSection}, [this] {
        auto* tax = new TaxPage(session_, fields_);
        // The credits window opens beside the main screen with the client files page hidden.
        connect(tax, &TaxPage::creditsAsked, this, [this] {
            clientFiles_->hide();
            PlaceBeside(creditsWindow(), this);
            creditsWindow()->Open();
        });
        return tax;
    });
    pages_->Add({kDeductionsSection}, [this] {
        auto* deductions = new DeductionsPage(session_, fields_);
        connect(deductions, &DeductionsPage::pensionAsked, this, &MainWindow::CalculatePension);
        return deductions;
    });
    pages_->Add({kChildrenSection}, [this] { return new ChildrenPage(session_, fields_); });
}

void MainWindow::PageBuilt(MainScreenPage* page) {
    // Every page forwards help requests and pointer movement to the window.
    connect(page, &MainScreenPage::helpAsked, this, &MainWindow::HelpFor);
    connect(page, &MainScreenPage::pointerOver, this, &MainWindow::PointedAtBackground);
    // The pages made with the window stand in the Tab order where they were made.
    if (clientFiles_ == nullptr) return;
    // Tab goes through the page where the pages stand, before the client files and the buttons.
    // (Widgets that take no focus keep their place in the chain.)
    std::vector<QWidget*> block;
    // Collects the page's focusable widgets in chain order; the loop stops at the first widget
    // outside the page.
    for (QWidget* w = page->nextInFocusChain(); page->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus) block.push_back(w);
    }
    // Walks back from the client files page to the nearest focusable widget. With the chain X, a
    // label, clientFiles_, before becomes X, and the block is chained X, w1, w2 and so on.
    QWidget* before = clientFiles_->previousInFocusChain();
    while (before->focusPolicy() == Qt::NoFocus) before = before->previousInFocusChain();
    for (QWidget* w : block) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
    // During construction the filters are installed by the constructor itself after BuildWindow.
    if (!built_) return;
    // As the window's own set-up does for the pages built with it.
    page->installEventFilter(this);
    for (QWidget* child : page->findChildren<QWidget*>()) child->installEventFilter(this);
    // A page built while an amount waits for its period shows its fields in the same waiting
    // state.
    if (inputs_.periodSelectorOpen()) fields_.SetWaitingForPeriod(true);
    fields_.Refresh();
}

// A page built later needed more room than was kept: the window grows, and
// the memory learns the new size.
void MainWindow::PagesGrew(QSize size) {
    // Activating anew drops the sizes the inner layouts hold.
    layout()->invalidate();
    // The fixed size is recomputed from the new hint; without invalidating, the old layout sizes
    // would be reused.
    layout()->activate();
    setFixedSize(sizeHint());
    if (pageArea_ != nullptr) pageArea_->Remember(size);
}

// An amount's edit exists only once its page is built; if the lookup fails, every page is built
// and the lookup tried once more, which may still return null.
QLineEdit* MainWindow::AmountEdit(AmountInput input) {
    if (QLineEdit* edit = fields_.EditFor(input)) return edit;
    pages_->BuildAll();
    return fields_.EditFor(input);
}

void MainWindow::BuildButtons() {
    using Column = CommandColumn;
    // The column asks fields_ whether an amount is held for its period, and runs forms and
    // calculator menu rows through this window.
    commands_ = new CommandColumn(this, {.heldForPeriod = [this] { return fields_.HoldForPeriod(); },
                                         .formsEntry = [this](int row) { RunFormsMenuEntry(row); },
                                         .calculatorEntry = [this](int row) { RunCalculatorMenuEntry(row); }});
    commands_->Add(QStringLiteral("About"), 0, [this] { ShowAbout(); });
    commands_->Add(QStringLiteral("Affidavit"), 0, [this] {
        // Leaves a section above nine before the main screen hides.
        ResetSectionBeyondNine();
        hide();
        otherWindows_.affidavit(kAffidavitOpeningSection);
    });
    commands_->Add(QStringLiteral("Analysis"), Column::kClosesCalculatorMenu, [this] {
        ResetSectionBeyondNine();
        // The analysis changes the session, so the display is refreshed afterwards.
        BuildAnalysisFromMainScreen(session_);
        Refresh();
    });
    commands_->Add(QStringLiteral("Chart"),
                   Column::kBesidePrevious | Column::kClosesFormsMenu | Column::kClosesCalculatorMenu, [this] {
        ResetSectionBeyondNine();
        OpenSupportChart();
    });
    // Pointing opens the calculator menu; a click opens it as well, for the keyboard.
    commands_->Add(QStringLiteral("Calculator"), Column::kOpensCalculatorMenu,
                   [this] { commands_->ToggleCalculatorMenu(); });
    // Kept to change its caption after the shortcuts are matched by text.
    QPushButton* clientFiles =
        commands_->Add(QStringLiteral("CLIENT FILES Open and Save Files"),
                       Column::kBoldAtStart | Column::kClosesFormsMenu | Column::kClosesCalculatorMenu,
                       [this] { ShowClientFilesPage(); });
    commands_->Add(QStringLiteral("Client Info"), Column::kClosesFormsMenu | Column::kClosesCalculatorMenu, [this] {
        ResetSectionBeyondNine();
        otherWindows_.information(kOwnEntry);
    });
    commands_->Add(QStringLiteral("Find"), Column::kClosesFormsMenu, [this] { OpenContentList(); });
    commands_->Add(QStringLiteral("FORMS-PRINT"), Column::kAlwaysBold | Column::kOpensFormsMenu, [this] {
        ResetSectionBeyondNine();
        ShowFormsWindow();
    });
    commands_->Add(QStringLiteral("Guidelines"), Column::kClosesFormsMenu, [this] {
        ResetSectionBeyondNine();
        OpenGuidelines(session_);
    });
    commands_->Add(QStringLiteral("HELP"), Column::kClosesFormsMenu, [this] { GeneralHelp(); });
    reverseButton_ = commands_->Add(QStringLiteral("Reverse"), 0, [this] { ReverseClicked(); });
    splitButton_ = commands_->Add(QStringLiteral("Split"), Column::kClosesFormsMenu, [this] { SplitClicked(); });
    commands_->Add(QStringLiteral("Start Over"), Column::kClosesFormsMenu, [this] { StartOverClicked(); });
    commands_->Add(QStringLiteral("EXIT"), Column::kAlwaysBold | Column::kClosesFormsMenu, [this] { close(); });
    commands_->Finish();
    // Every command by keyboard too (the manual lists the keys).
    const std::pair<const char*, const char*> shortcuts[] = {
        {"About", "Alt+B"},   {"Affidavit", "Alt+A"},  {"Analysis", "Alt+N"},   {"Calculator", "Alt+C"},
        {"CLIENT FILES Open and Save Files", "Alt+L"},  {"Client Info", "Alt+I"}, {"Find", "Alt+D"},
        {"FORMS-PRINT", "Alt+P"}, {"Guidelines", "Alt+G"}, {"HELP", "Alt+H"},    {"Reverse", "Alt+R"},
        {"Split", "Alt+S"},   {"Start Over", "Alt+O"}, {"EXIT", "Alt+X"}};
    // Buttons are matched by caption, so this must run before the client files caption below
    // becomes two lines, or that button would get no shortcut.
    for (QPushButton* button : commands_->findChildren<QPushButton*>()) {
        for (const auto& [caption, keys] : shortcuts) {
            if (button->text() == QLatin1String(caption)) button->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        }
    }
    // "CLIENT FILES" takes two lines.
    clientFiles->setText(QStringLiteral("CLIENT FILES\nOpen and Save Files"));
    // Screen readers keep the one-line caption.
    clientFiles->setAccessibleName(QStringLiteral("CLIENT FILES Open and Save Files"));
}

// ------------------------------------------------------------ child windows

OverridesWindow* MainWindow::overridesWindow() { return windows_.Overrides(); }

AdditionalCreditsWindow* MainWindow::creditsWindow() { return windows_.Credits(); }

WageCalculatorWindow* MainWindow::wageCalculator() { return windows_.WageCalculator(); }

FormsWindow* MainWindow::formsWindow() { return windows_.Forms(); }

SupportChartWindow* MainWindow::chartWindow() const { return windows_.chart; }

FormsInformationScreen* MainWindow::informationWindow() const { return windows_.information; }

AffidavitScreen* MainWindow::affidavitScreen() { return windows_.Affidavit(); }

InternetWindow* MainWindow::internetWindow() const { return windows_.internet; }

ContentListWindow* MainWindow::contentList() { return windows_.ContentList(); }

// The client files page hides first. Chart() is called before windows_.chart is returned, so the
// caller gets the chart that was opened.
SupportChartWindow* MainWindow::OpenSupportChart() {
    clientFiles_->hide();
    PlaceBeside(windows_.Chart(), this);
    windows_.Chart()->Open();
    return windows_.chart;
}

void MainWindow::ShowAbout() {
    clientFiles_->hide();
    PlaceBeside(windows_.About(), this);
    windows_.About()->Open();
}

// The information window opens before the main screen hides.
void MainWindow::ShowInformationWindow(int entry) {
    clientFiles_->hide();
    windows_.Information()->Open(entry);
    hide();
}

void MainWindow::ShowFormsWindow() {
    clientFiles_->hide();
    formsWindow()->Open();
    hide();
}

// Returns the finance calculator opened by Finance().
FinanceCalculatorWindow* MainWindow::OpenFinanceCalculator() {
    clientFiles_->hide();
    windows_.Finance()->Open();
    return windows_.finance;
}

void MainWindow::ShowAffidavitScreen(int entry) {
    clientFiles_->hide();
    affidavitScreen()->Open(entry == kOwnEntry ? kAffidavitOpeningSection : entry);
    hide();
}

// While an amount waits for its period, the internet window does not open.
void MainWindow::OpenInternetWindow() {
    if (fields_.HoldForPeriod()) return;
    ResetSectionBeyondNine();
    // The input panels stay hidden until a section is chosen again.
    pages_->setCurrentWidget(emptyPage_);
    // Placed 40 pixels right and down from the main screen's top-left corner.
    windows_.Internet()->move(frameGeometry().topLeft() + QPoint(40, 40));
    windows_.internet->Open();
}

void MainWindow::OpenWageCalculator() {
    clientFiles_->hide();
    PlaceBeside(wageCalculator(), this);
    wageCalculator()->Open();
}

// Returns to the first visible of: the forms window, the affidavit screen, and only then the main
// screen itself.
void MainWindow::ReturnFromPreview() {
    if (windows_.forms && windows_.forms->isVisible()) {
        windows_.forms->Open();
        return;
    }
    // The affidavit's View-Print: back to the page it was printed from.
    if (windows_.affidavit && windows_.affidavit->isVisible()) {
        windows_.affidavit->raise();
        windows_.affidavit->activateWindow();
        return;
    }
    show();
    raise();
    activateWindow();
    BecameActive();
}

// Coming back to the main screen closes the forms and information windows, re-enables the list,
// recalculates a split case and refreshes everything before focus returns to the list.
void MainWindow::BecameActive() {
    if (windows_.forms) windows_.forms->hide();
    if (windows_.information) windows_.information->End();
    sectionList_->setEnabled(true);
    activateWindow();
    raise();
    RecalculateSplitOnReturn(session_);
    // Tables copied into the program folder meanwhile count at once.
    UpdateProvisionalTablesNotice(session_);
    Refresh();
    sectionList_->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- sections

QString MainWindow::currentPageName() const {
    QWidget* page = pages_->currentWidget();
    if (page == clientFiles_) return QStringLiteral("files");
    if (const auto* inputPage = qobject_cast<const MainScreenPage*>(page)) return inputPage->name();
    return {};
}

// Sections without an input page show the empty page.
QWidget* MainWindow::PageFor(int section) {
    QWidget* page = pages_->PageFor(section);
    return page != nullptr ? page : emptyPage_;
}

void MainWindow::ShowSection(int section) { pages_->setCurrentWidget(PageFor(section)); }

// setCurrentRow fires currentRowChanged; the flag makes the handler return, so no section is
// chosen. The session still records the row.
void MainWindow::SelectSectionQuietly(int row) {
    syncingSection_ = true;
    sectionList_->setCurrentRow(row);
    syncingSection_ = false;
    session_.display.selectedSection = row;
}

// Any section above nine, say row 11, is replaced by the welcome section before a command leaves
// for another window.
void MainWindow::ResetSectionBeyondNine() {
    if (session_.display.selectedSection > 9) {
        SelectSectionQuietly(kWelcomeSection);
        ShowSection(kWelcomeSection);
    }
}

// While the period selector asks, the list goes back to the row the session holds and focus
// returns to the selector, so the section never changes.
void MainWindow::ChooseSection(int row) {
    if (inputs_.periodSelectorOpen()) {
        SelectSectionQuietly(session_.display.selectedSection);
        periodSelector_->TakeFocus();
        return;
    }
    session_.display.selectedSection = row;
    ShowSection(row);
    // Moving through the list by keys passes the entries that open a window; Enter opens it.
    if (sectionKeys_->movingByKey()) return;
    if (const auto window = sectionWindows_.find(row); window != sectionWindows_.end()) window->second();
}

// Enter on the section list: an entry that opens a window opens it, a page
// takes the focus into the section's first box.
void MainWindow::RunChosenSection() {
    // A row below zero means nothing is current.
    const int row = sectionList_->currentRow();
    if (row < 0) return;
    // Window entries go through ChooseSection so the period-selector check applies there too.
    if (const auto window = sectionWindows_.find(row); window != sectionWindows_.end()) {
        ChooseSection(row);
        return;
    }
    if (QWidget* box = FirstBoxOfSection(row)) box->setFocus(Qt::OtherFocusReason);
}

// Returns null unless the current page is the one of that section, so Tab and Enter never jump
// into a page not shown.
QWidget* MainWindow::FirstBoxOfSection(int section) {
    QWidget* page = pages_->currentWidget();
    if (page == nullptr || page == emptyPage_ || page != PageFor(section)) return nullptr;
    // Income and other income share a page; each has its own first box.
    if (section == kOtherIncomeSection) {
        if (auto* part = page->findChild<QWidget*>(QStringLiteral("OtherIncomePart"))) return FirstBoxOf(part);
    }
    return FirstBoxOf(page);
}

// The section chosen by the session (after a reset, an opened file, Reverse).
void MainWindow::SyncSection() {
    // Returns early when the list already shows the session's row, so Refresh does not reset the
    // page the user is on.
    const int row = session_.display.selectedSection;
    if (sectionList_->currentRow() == row) return;
    SelectSectionQuietly(row);
    ShowSection(row);
}

// The client files page has no row in the list; the selected section stays as it was.
void MainWindow::ShowClientFilesPage() {
    pages_->setCurrentWidget(clientFiles_);
    clientFiles_->ShowPage();
}

// ----------------------------------------------------------------- refresh

void MainWindow::Refresh() {
    // Order matters: fields first, then the labels from session_.display, the buttons, the period
    // selector, the section, and only the child windows already created.
    fields_.Refresh();
    supportDisplay_->setText(Q(session_.supportCase.monthlySupport));
    beyondGuidelines_->setText(Q(session_.display.beyondGuidelinesText));
    beyondGuidelines_->setVisible(session_.display.beyondGuidelinesVisible);
    splitNotice_->setText(Q(session_.display.splitNotice));
    // Each notice shows only while the session gives it text.
    splitNotice_->setVisible(!session_.display.splitNotice.empty());
    provisionalTables_->setText(Q(session_.display.provisionalTablesNotice));
    provisionalTables_->setToolTip(Q(session_.display.provisionalTablesTooltip));
    provisionalTables_->setVisible(!session_.display.provisionalTablesNotice.empty());
    ShowSplitAndReverse();
    // Closes a selector still shown after the inputs stopped asking for a period.
    if (!inputs_.periodSelectorOpen() && periodSelector_->isVisible()) periodSelector_->Close();
    SyncSection();
    if (windows_.overrides) windows_.overrides->Refresh();
    if (windows_.credits) windows_.credits->Refresh();
}

void MainWindow::ShowSplitAndReverse() {
    splitButton_->setText(Q(session_.display.splitButtonCaption));
    // Split and Reverse share one rule: available when split custody is on or a visitation band is
    // chosen.
    const bool available = SplitCustodyOn(session_.supportCase) || inputs_.VisitationBandChosen();
    splitButton_->setEnabled(available);
    reverseButton_->setEnabled(available);
}

// ------------------------------------------------------- keys and pointing

void MainWindow::HelpKey() {
    // The client files page has its own help, whatever section is selected.
    if (pages_->currentWidget() == clientFiles_) {
        ShowClientFilesHelp(session_);
        return;
    }
    // Clamps a stray section number: -1 gives 0, and anything past the end gives kLastSection.
    const int section = std::clamp(session_.display.selectedSection, 0, kLastSection);
    // While a pension marker is set, the help is about the pension rather than the overrides.
    const bool pensionAsking = inputs_.pensionMarker().has_value();
    // The overrides window stays in sight around its help.
    const bool overrides = section == kOverridesSection && !pensionAsking;
    // The overrides window is opened both before and after the help is shown.
    if (overrides) overridesWindow()->Open();
    ShowMainScreenHelp(session_, section, pensionAsking);
    if (overrides) overridesWindow()->Open();
}

void MainWindow::HelpFor(int section) {
    // With kNoSection the current section's help is given.
    if (section != kNoSection) SelectSectionQuietly(section);
    HelpKey();
}

void MainWindow::GeneralHelp() {
    // When no general help is shown, focus goes back to the section list.
    if (!ShowGeneralHelp(session_)) sectionList_->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ content list

void MainWindow::OpenContentList() {
    ResetSectionBeyondNine();
    clientFiles_->hide();
    contentList()->OpenAt(pos());
}

void MainWindow::GoToLocation(std::size_t index) { GoToLocation(index, true); }

// An index past the topic list does nothing. Unless the topic keeps the main screen, it hides; the
// affidavit, forms and credits windows hide, and the empty page shows before the topic's place is
// opened.
void MainWindow::GoToLocation(std::size_t index, bool runCommand) {
    const auto& topics = ContentTopics();
    if (index >= topics.size()) return;
    const ContentTopic& topic = topics[index];
    if (!KeepsMainScreen(topic)) hide();
    otherWindows_.hideAffidavit();
    if (windows_.forms) windows_.forms->hide();
    if (windows_.credits) windows_.credits->hide();
    pages_->setCurrentWidget(emptyPage_);
    // Shows the main screen and chooses the section fully, so a section with a window opens it.
    const auto onMainScreen = [this](int section) {
        show();
        SelectSectionQuietly(section);
        ChooseSection(section);
    };
    switch (topic.place) {
        case TopicPlace::mainScreen:
            onMainScreen(topic.entry);
            if (topic.focusName) {
                // The names page's edit named Text1 takes the focus.
                if (auto* name = PageFor(kNamesSection)->findChild<QLineEdit*>(QStringLiteral("Text1"))) {
                    name->setFocus(Qt::OtherFocusReason);
                }
            } else if (topic.focusAmount) {
                // The amount of the noncustodial parent of the topic's kind; AmountEdit builds the
                // pages if needed.
                if (QLineEdit* amount = AmountEdit({ParentSide::Noncustodial, *topic.focusAmount})) {
                    amount->setFocus(Qt::OtherFocusReason);
                }
            }
            break;
        case TopicPlace::overrides: onMainScreen(kOverridesSection); break;
        case TopicPlace::informationWindow: otherWindows_.information(topic.entry); break;
        case TopicPlace::affidavitWindow: otherWindows_.affidavit(topic.entry); break;
        case TopicPlace::creditsWindow: creditsWindow()->Open(); break;
        case TopicPlace::formsWindow: ShowFormsWindow(); break;
        case TopicPlace::analysis:
            ShowFormsWindow();
            BuildAnalysis(session_);
            break;
        case TopicPlace::startOver:
            onMainScreen(kWelcomeSection);
            // With runCommand false the topic only leads to the welcome section and the case stays
            // as it was.
            if (runCommand) StartOverClicked();
            break;
        case TopicPlace::reverse:
            onMainScreen(kWelcomeSection);
            if (runCommand) ReverseClicked();
            break;
        case TopicPlace::split:
            onMainScreen(kWelcomeSection);
            if (runCommand) SplitClicked();
            break;
        case TopicPlace::financeCalculator: otherWindows_.financeCalculator(); break;
        case TopicPlace::compareCases:
            show();
            clientFiles_->Compare();
            break;
        case TopicPlace::supportChart: OpenSupportChart(); break;
    }
}

// Topics that would run a case command are visited without running it, then the help of the place
// reached is shown.
void MainWindow::GoToLocationWithHelp(std::size_t index) {
    if (index >= ContentTopics().size()) return;
    const ContentTopic& topic = ContentTopics()[index];
    // Asking for help never changes the case.
    GoToLocation(index, !RunsCaseCommand(topic));
    // F1 where the topic led: the affidavit screen's help of its entry, the
    // credits window's HELP!, the main screen's help of its section.
    switch (topic.place) {
        case TopicPlace::affidavitWindow: ShowSectionHelp(session_, kAffidavitHelpFile, topic.entry); break;
        case TopicPlace::creditsWindow: creditsWindow()->Help(); break;
        case TopicPlace::mainScreen:
        case TopicPlace::overrides: HelpKey(); break;
        // The welcome section has no help of its own: the general help,
        // whose manual explains these commands.
        case TopicPlace::startOver:
        case TopicPlace::reverse:
        case TopicPlace::split: ShowGeneralHelp(session_); break;
        // The information window, the forms window and the finance calculator have no F1 help.
        case TopicPlace::informationWindow:
        case TopicPlace::formsWindow:
        case TopicPlace::analysis:
        case TopicPlace::financeCalculator:
        case TopicPlace::compareCases: break;
        case TopicPlace::supportChart: break;
    }
}

// Tells the button column the pointer left it; calmsButtons is passed on unchanged.
void MainWindow::PointedAtBackground(bool calmsButtons, int section) {
    commands_->PointedElsewhere(calmsButtons);
    // So that F1 gives the help of the part under the pointer.
    if (section != kNoSection && session_.display.selectedSection != section) SelectSectionQuietly(section);
}

void MainWindow::RunFormsMenuEntry(int row) {
    // The menu hides even when the entry then does nothing.
    commands_->formsMenu()->hide();
    if (fields_.HoldForPeriod()) return;
    const auto& entries = MainScreenFormsEntries();
    // Rows out of range and empty entries are ignored; with entries[3] empty, row 3 only closes
    // the menu.
    if (row < 0 || row >= static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(row)].empty()) return;
    ResetSectionBeyondNine();
    // Some entries lead to the forms window; the others change the documents and are followed by a
    // refresh.
    if (RunMainScreenFormsEntry(session_, row) == MainScreenFormsAction::showFormsWindow) return ShowFormsWindow();
    // The documents recalculate first.
    Refresh();
}

void MainWindow::RunCalculatorMenuEntry(int row) {
    commands_->calculatorMenu()->hide();
    if (fields_.HoldForPeriod()) return;
    // Row 0 starts the desktop calculator; any other row opens the finance calculator.
    if (row == 0) {
        StartDesktopCalculator(session_, StarterOf(session_));
    } else {
        otherWindows_.financeCalculator();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The keyboard contract decides first; a key it takes goes no further.
    if (KeyboardContractTakes(watched, event)) return true;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Escape is always consumed here: it answers the period selector, else closes the open
            // menus, else closes the window through closeEvent.
            if (key->key() == Qt::Key_Escape) {
                // An open list closes first; only Esc with nothing open leaves the main screen.
                if (inputs_.periodSelectorOpen()) {
                    // As a press on the section list: the amount is taken as typed, yearly.
                    periodSelector_->Choose(QString::fromLatin1(kPeriods[0]), true);
                } else if (commands_->formsMenu()->isVisible() || commands_->calculatorMenu()->isVisible()) {
                    // Both menus hide, whichever was open.
                    commands_->formsMenu()->hide();
                    commands_->calculatorMenu()->hide();
                } else {
                    close();
                }
                return true;
            }
            // F1 anywhere gives the help of the current section.
            if (key->key() == Qt::Key_F1) {
                HelpKey();
                return true;
            }
            // The period selector takes the other keys while it asks.
            if (watched == periodSelector_) return false;
            // The folder list of the client-files page takes Enter to open a folder.
            if (enter && watched == clientFiles_->folderList()) return false;
            // A pressed focused button consumes the key before the section-list keys are looked
            // at.
            if (PressFocusedButton(watched, *key)) return true;
            // While the selector asks, Enter and Tab on the list are not taken by this block.
            if (watched == sectionList_ && !inputs_.periodSelectorOpen()) {
                if (enter) {
                    RunChosenSection();
                    return true;
                }
                // Tab goes on into the chosen section's first box (not the page's), its text selected.
                if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
                    // Tab goes on normally when the section has no first box on the current page.
                    if (QWidget* box = FirstBoxOfSection(sectionList_->currentRow())) {
                        box->setFocus(Qt::TabFocusReason);
                        return true;
                    }
                }
            }
            // Enter is consumed from here: a menu runs its current row, elsewhere focus goes back
            // to the section list.
            if (enter) {
                if (watched == commands_->formsMenu()) RunFormsMenuEntry(commands_->formsMenu()->currentRow());
                else if (watched == commands_->calculatorMenu()) {
                    RunCalculatorMenuEntry(commands_->calculatorMenu()->currentRow());
                } else if (!inputs_.periodSelectorOpen()) {
                    sectionList_->setFocus(Qt::OtherFocusReason);
                }
                return true;
            }
            // The section list takes no typed characters; the inputs filter their own.
            return watched == sectionList_ && TypesCharacter(*key);
        }
        case QEvent::MouseButtonPress:
            // Any press on the list's rows while a period is pending answers with the first period
            // instead of changing the section.
            if (watched == sectionList_->viewport() && inputs_.periodSelectorOpen()) {
                // Pressing on the section list takes the amount as yearly.
                periodSelector_->Choose(QString::fromLatin1(kPeriods[0]));
                return true;
            }
            return false;
        default: return false;
    }
}

// --------------------------------------------------------- whole-case buttons

void MainWindow::StartOverClicked() {
    // When StartOver declines, nothing changes. Otherwise the remembered inputs are dropped before
    // Refresh and the welcome section shows.
    if (!StartOver(session_)) return;
    inputs_.Forget();
    Refresh();
    SelectSectionQuietly(kWelcomeSection);
    ShowSection(kWelcomeSection);
}

void MainWindow::ReverseClicked() {
    // Refreshes only when the parents were reversed.
    if (!ReverseParents(session_)) return;
    Refresh();
}

// The welcome page is shown again when selected, since SyncSection returns early when the row did
// not change.
void MainWindow::SplitClicked() {
    ToggleSplitCustody(session_);
    Refresh();
    if (session_.display.selectedSection == kWelcomeSection) ShowSection(kWelcomeSection);
    sectionList_->setFocus(Qt::OtherFocusReason);
}

// HoldForPeriod is asked twice: moving focus to the list commits the edited amount, which can
// start asking for a period. Then the pension edit takes focus, the pension is calculated and the
// display refreshed.
void MainWindow::CalculatePension(ParentSide parent) {
    if (fields_.HoldForPeriod()) return;
    // Leaving the input being edited commits it first.
    sectionList_->setFocus(Qt::OtherFocusReason);
    if (fields_.HoldForPeriod()) return;
    if (QLineEdit* pension = AmountEdit({parent, AmountKind::MandatoryPension})) {
        pension->setFocus(Qt::OtherFocusReason);
    }
    inputs_.CalculatePension(parent);
    Refresh();
}

// childAt gives null over the window's own area and the column itself over the gaps between its
// buttons; only then are the buttons calmed.
void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Only the window's own empty area, the gaps of the button column included.
    QWidget* under = childAt(event->position().toPoint());
    if (under == nullptr || under == commands_) PointedAtBackground(true, kNoSection);
    QWidget::mouseMoveEvent(event);
}

// ConfirmExit is told whether the forms window is visible; a refusal ignores the event and the
// window stays open. On accept the other windows hide with the main screen.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ConfirmExit(session_, windows_.forms && windows_.forms->isVisible())) {
        event->ignore();
        return;
    }
    windows_.HideWithMainScreen();
    event->accept();
}

}  // namespace brenmoor
