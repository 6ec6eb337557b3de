#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/main/AboutWindow.h"
#include "session/CaseCommands.h"
#include "session/MainScreenSections.h"
#include "core/model/Maker.h"
#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "ui/dialogs/WageCalculatorWindow.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "core/documents/AnalysisReport.h"
#include "session/DocumentPipeline.h"
#include "session/FormsList.h"
#include "ui/forms/FormsWindow.h"
#include "core/engine/SplitCustody.h"
#include "ui/main/ClientFilesWindow.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

const std::string kCaption = "BRENMOOR 2004 - MAIN SCREEN - " + UpperCase(kMakerName);

enum Section {
    kWelcomeSection = 0,
    kNamesSection = 1,
    kIncomeSection = 2,
    kOtherIncomeSection = 3,
    kDependentsSection = 4,
    kTaxSection = 5,
    kDeductionsSection = 6,
    kChildrenSection = 7,
    kOverridesSection = 8,
    kCommonInformationSection = 10,
    kAffidavitSection = 12,
};

constexpr const char* kWelcome =
    "Welcome to Brenmoor 2004\n\n"
    "NOVEMBER 1ST 2004 EDITION\n\n"
    "This section contains all the information necessary for the calculation of child support.  Other sections "
    "contain information to create documents such as the Child Support Worksheets, Cover Page, Original Notice and "
    "the Affidavit of Financial Status.\n\n"
    "The next sections are: \n\n"
    "WORKSHEET INFORMATION\nCOMMON INFORMATION\nAFFIDAVIT OF FINANCIAL STATUS\n\n"
    "Each section works together to gather information necessary to calculate child support and to produce "
    "documents.  Simply click on any item on the left to enter information.";

constexpr const char* kSupportDisplayHelp =
    "The Monthly Child Support Amount is displayed here.  Each time you change information that could affect the "
    "level of support, the program automatically recalculates and quickly displays the new Monthly Support Amount.  "
    "In this way you can see how changes affect the amount of Child Support";

constexpr const char* kInternetNotice =
    "CLICK HERE for...\n - FREE program updates\n - FREE Legal Forms\n- Visit our website\n - Order Form for 2005 "
    "program";

const char* const kCalculatorMenu[] = {"Desktop Calculator", "Finance Calculator"};

QStringList Counts(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i) list << QString::number(i);
    return list;
}

bool IsCommitReason(Qt::FocusReason reason) {
    // A message box or a popup taking the focus is not the user leaving the input.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A starter that starts nothing, for a session that has none.
class NoProgramStarter : public ProgramStarter {
public:
    bool Start(const std::string&, const std::vector<std::string>&) override { return false; }
    bool BringToFront(const std::string&) override { return false; }
};

ProgramStarter& StarterOf(Session& session) {
    static NoProgramStarter none;
    return session.programStarter != nullptr ? *session.programStarter : none;
}

}  // namespace

MainWindow::MainWindow(Session& session, FileChooser& fileChooser, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      fileChooser_(fileChooser),
      inputs_(session) {
    setWindowTitle(QString::fromStdString(kCaption));
    setObjectName(QStringLiteral("MainWindow"));
    BuildWindow();
    Refresh();
    // The window sees every key before its inputs do.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    sectionList_->viewport()->installEventFilter(this);
    periodSelector_->viewport()->installEventFilter(this);
    for (const ChoiceWidget& choice : choices_) choice.box->lineEdit()->installEventFilter(this);
    // Pointing at the window's empty area or at some pages has effects of its own.
    for (QWidget* tracked : {static_cast<QWidget*>(this), incomePart_, otherIncomePart_, taxPage_, deductionsPage_,
                             welcomePage_}) {
        tracked->setMouseTracking(true);
    }
    incomePart_->setObjectName(QStringLiteral("IncomePart"));
    otherIncomePart_->setObjectName(QStringLiteral("OtherIncomePart"));
    adjustSize();
    setFixedSize(sizeHint());
    sectionList_->setFocus();
}

MainWindow::~MainWindow() {
    // The other windows belong to the main screen's run.
    delete overrides_.data();
    delete credits_.data();
    delete wageCalculator_.data();
    delete about_.data();
    delete forms_.data();
}

// ---------------------------------------------------------------- building

void MainWindow::BuildWindow() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);

    auto* left = new QVBoxLayout;
    sectionList_ = new QListWidget;
    sectionList_->setObjectName(QStringLiteral("SectionList"));
    for (const char* entry : kMainScreenSections) sectionList_->addItem(QString::fromLatin1(entry));
    sectionList_->setFixedWidth(sectionList_->sizeHintForColumn(0) + 24);
    sectionList_->setMinimumHeight(sectionList_->sizeHintForRow(0) * 14);
    left->addWidget(sectionList_);
    internetNotice_ = new QLabel(QString::fromLatin1(kInternetNotice));
    internetNotice_->setObjectName(QStringLiteral("InternetNotice"));
    internetNotice_->setStyleSheet(QStringLiteral("color: #00008b;"));
    internetNotice_->setCursor(Qt::PointingHandCursor);
    OnClick(internetNotice_, [this] { NotYetAvailable(QStringLiteral("The internet window")); });
    left->addWidget(internetNotice_);
    left->addStretch();
    outer->addLayout(left);

    auto* middle = new QVBoxLayout;
    pages_ = new QStackedWidget;
    welcomePage_ = BuildWelcomePage();
    namesPage_ = BuildNamesPage();
    incomePage_ = BuildIncomePage();
    dependentsPage_ = BuildDependentsPage();
    taxPage_ = BuildTaxPage();
    deductionsPage_ = BuildDeductionsPage();
    childrenPage_ = BuildChildrenPage();
    clientFiles_ = new ClientFilesWindow(session_, fileChooser_, [this](bool opened) {
        inputs_.Forget();
        Refresh();
        // An opened case is shown from its parent names.
        if (opened) {
            SelectSectionQuietly(session_.display.selectedSection);
            ChooseSection(session_.display.selectedSection);
        }
    });
    emptyPage_ = new QWidget;
    for (QWidget* page : {welcomePage_, namesPage_, incomePage_, dependentsPage_, taxPage_, deductionsPage_,
                          childrenPage_, static_cast<QWidget*>(clientFiles_), emptyPage_}) {
        pages_->addWidget(page);
    }
    middle->addWidget(pages_, 1);

    auto* support = new QHBoxLayout;
    supportCaption_ = new QLabel(QStringLiteral("Monthly Support Amount"));
    supportCaption_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    supportDisplay_ = new QLabel;
    supportDisplay_->setObjectName(QStringLiteral("SupportAmount"));
    supportDisplay_->setFrameShape(QFrame::Box);
    supportDisplay_->setMinimumWidth(supportDisplay_->fontMetrics().horizontalAdvance(QStringLiteral("$99,999,999.99")) + 16);
    supportDisplay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OnClick(supportCaption_, [this] { Tell(session_, kSupportDisplayHelp); });
    OnClick(supportDisplay_, [this] { Tell(session_, kSupportDisplayHelp); });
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
    outer->addLayout(middle, 1);

    buttonColumn_ = new QWidget;
    BuildButtons(buttonColumn_);
    outer->addWidget(buttonColumn_);

    BuildMenus();

    periodSelector_ = new QListWidget(this);
    periodSelector_->setObjectName(QStringLiteral("PeriodSelector"));
    for (const char* period : kPeriods) periodSelector_->addItem(QString::fromLatin1(period));
    periodSelector_->setFixedSize(periodSelector_->sizeHintForColumn(0) + 16, periodSelector_->sizeHintForRow(0) * 4 + 6);
    periodSelector_->hide();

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
        ChooseSection(sectionList_->row(item));
    });
}

QLabel* MainWindow::RowLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Long labels take two lines, so that the window fits a small screen.
    if (text.size() > 36 && !text.startsWith(QLatin1Char('<'))) {
        label->setWordWrap(true);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) / 2 + 8);
    }
    OnClick(label, [this] { HelpKey(); });
    return label;
}

QLabel* MainWindow::Heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
    OnClick(label, [this] { ShowWhoIsWho(session_); });
    return label;
}

void MainWindow::OnClick(QWidget* widget, std::function<void()> action) { clickActions_[widget] = std::move(action); }

QLineEdit* MainWindow::AddAmount(AmountInput input, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(static_cast<int>(kAmountMaxLength));
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9999999.99")) + 14);
    connect(edit, &QLineEdit::textEdited, this,
            [this, input](const QString& text) { AmountTextOf(session_.supportCase, input) = text.toStdString(); });
    amounts_.push_back({input, edit});
    return edit;
}

QLineEdit* MainWindow::AddText(const char* name, std::function<std::string&()> field, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    connect(edit, &QLineEdit::textEdited, this, [field](const QString& text) { field() = text.toStdString(); });
    texts_.push_back({edit, std::move(field)});
    return edit;
}

QComboBox* MainWindow::AddChoice(const char* name, const QStringList& items, std::function<std::string&()> field) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    // Editable but read-only, so that a value from a file outside the list
    // is still shown as it is; the list is the only way to change it.
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    const int index = static_cast<int>(choices_.size());
    connect(box, &QComboBox::activated, this, [this, index](int) {
        const ChoiceWidget& choice = choices_[static_cast<std::size_t>(index)];
        choice.field() = choice.box->currentText().toStdString();
        if (choice.visitationBand) {
            const bool available = inputs_.VisitationBandChosen();
            buttonByCaption_[QStringLiteral("Reverse")]->setEnabled(available);
            buttonByCaption_[QStringLiteral("Split")]->setEnabled(available);
        }
        // Choosing moves on to the section list, which commits the choice.
        sectionList_->setFocus(Qt::OtherFocusReason);
    });
    choices_.push_back({box, std::move(field), false, false});
    return box;
}

QCheckBox* MainWindow::AddFlag(const char* name, std::function<int&()> field, bool enabled) {
    auto* box = new QCheckBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEnabled(enabled);
    connect(box, &QCheckBox::clicked, this, [this, field](bool checked) {
        field() = checked ? 1 : 0;
        inputs_.OtherIncomeFlagClicked();
        Refresh();
    });
    flags_.push_back({box, std::move(field)});
    return box;
}

QWidget* MainWindow::BuildWelcomePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(QString::fromLatin1(kWelcome));
    text->setObjectName(QStringLiteral("WelcomeText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(text);
    layout->addStretch();
    return page;
}

QWidget* MainWindow::BuildNamesPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Heading(QStringLiteral("Non Custodial Parent Name           Custodial Parent Name")), 0, 0, 1, 2);
    grid->addWidget(AddText("Text1", [this]() -> std::string& { return session_.supportCase.noncustodial.name; },
                            static_cast<int>(kNameMaxLength)),
                    1, 0);
    grid->addWidget(AddText("Text2", [this]() -> std::string& { return session_.supportCase.custodial.name; },
                            static_cast<int>(kNameMaxLength)),
                    1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* MainWindow::BuildIncomePage() {
    using K = AmountKind;
    constexpr ParentSide NC = ParentSide::Noncustodial;
    constexpr ParentSide C = ParentSide::Custodial;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    incomePart_ = new QWidget;
    auto* grid = new QGridLayout(incomePart_);
    grid->addWidget(Heading(QStringLiteral("Non Custodial                Custodial")), 0, 1, 1, 2);
    auto* wageLabel = new QLabel(QStringLiteral("Wage Income"));
    OnClick(wageLabel, [this] {
        HelpKey();
        OpenWageCalculator();
    });
    grid->addWidget(wageLabel, 1, 0);
    grid->addWidget(AddAmount({NC, K::WageIncome}, "Text3"), 1, 1);
    grid->addWidget(AddAmount({C, K::WageIncome}, "Text4"), 1, 2);
    auto* wageButton = new QPushButton(QStringLiteral("Hourly and Overtime Wage Calculator"));
    wageButton->setObjectName(QStringLiteral("WageCalculatorButton"));
    connect(wageButton, &QPushButton::clicked, this, [this] {
        if (inputs_.periodSelectorOpen()) return FocusPeriodSelector();
        OpenWageCalculator();
    });
    grid->addWidget(wageButton, 2, 1, 1, 2);
    const struct {
        const char* label;
        K kind;
        const char* nc;
        const char* c;
    } rows[] = {{"Self Employment", K::SelfEmploymentIncome, "Text5", "Text6"},
                {"Alimony", K::AlimonyIncome, "Text7", "Text8"},
                {"Interest", K::InterestIncome, "Text9", "Text10"}};
    int row = 3;
    for (const auto& r : rows) {
        grid->addWidget(RowLabel(QString::fromLatin1(r.label)), row, 0);
        grid->addWidget(AddAmount({NC, r.kind}, r.nc), row, 1);
        grid->addWidget(AddAmount({C, r.kind}, r.c), row, 2);
        ++row;
    }
    doubleClickActions_[EditFor({NC, K::InterestIncome})] = [this] { HelpKey(); };
    doubleClickActions_[EditFor({C, K::InterestIncome})] = [this] { HelpKey(); };
    grid->setColumnStretch(3, 1);
    layout->addWidget(incomePart_);

    otherIncomePart_ = new QWidget;
    auto* other = new QGridLayout(otherIncomePart_);
    auto* title = RowLabel(QStringLiteral("OTHER INCOME"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    other->addWidget(title, 0, 0);
    other->addWidget(RowLabel(QStringLiteral("Federal Tax")), 0, 3);
    other->addWidget(RowLabel(QStringLiteral("State Tax")), 0, 4);
    auto* ficaHeading = new QLabel(QStringLiteral("FICA   *EIC"));
    OnClick(ficaHeading, [this] {
        SelectSectionQuietly(kOtherIncomeSection);
        HelpKey();
    });
    other->addWidget(ficaHeading, 0, 5, 1, 2);
    int checkNumber = 1;
    int gridRow = 1;
    const char* const descriptions[] = {"Text27", "Text29", "Text33", "Text35"};
    const char* const amounts[] = {"Text28", "Text30", "Text34", "Text36"};
    int lineNumber = 0;
    for (ParentSide parent : {NC, C}) {
        other->addWidget(
            Heading(parent == NC ? QStringLiteral("NON-CUSTODIAL PARENT") : QStringLiteral("CUSTODIAL PARENT")),
            gridRow, 0, 1, 3);
        ++gridRow;
        other->addWidget(new QLabel(QStringLiteral("Describe Income                   Amount")), gridRow, 0, 1, 3);
        ++gridRow;
        for (std::size_t line = 0; line < 2; ++line, ++lineNumber) {
            other->addWidget(AddText(descriptions[lineNumber],
                                     [this, parent, line]() -> std::string& {
                                         return ParentOf(session_.supportCase, parent).otherIncome[line].description;
                                     },
                                     0),
                             gridRow, 0, 1, 2);
            texts_.back().edit->setMaximumWidth(texts_.back().edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
            other->addWidget(AddAmount({parent, line == 0 ? K::OtherIncome1 : K::OtherIncome2}, amounts[lineNumber]),
                             gridRow, 2);
            for (int flag = 0; flag < 4; ++flag) {
                const std::string name = "Check" + std::to_string(checkNumber++);
                auto field = [this, parent, line, flag]() -> int& {
                    OtherIncomeItem& i = ParentOf(session_.supportCase, parent).otherIncome[line];
                    switch (flag) {
                        case 0: return i.countsForFederal;
                        case 1: return i.countsForState;
                        case 2: return i.countsForFica;
                        default: return i.countsForEic;
                    }
                };
                // The earned income credit is not computed in this edition.
                other->addWidget(AddFlag(name.c_str(), field, flag != 3), gridRow, 3 + flag);
            }
            ++gridRow;
        }
    }
    other->setColumnStretch(7, 1);
    layout->addWidget(otherIncomePart_);
    layout->addStretch();
    return page;
}

QWidget* MainWindow::BuildDependentsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Heading(QStringLiteral("Non Custodial        Custodial")), 0, 1, 1, 2);
    grid->addWidget(RowLabel(QStringLiteral("Qualified Additional Dependents")), 1, 0);
    grid->addWidget(AddChoice("Combo1", Counts(0, 15),
                              [this]() -> std::string& {
                                  return session_.supportCase.noncustodial.qualifiedAdditionalDependents;
                              }),
                    1, 1);
    grid->addWidget(AddChoice("Combo2", Counts(0, 15),
                              [this]() -> std::string& {
                                  return session_.supportCase.custodial.qualifiedAdditionalDependents;
                              }),
                    1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* MainWindow::BuildTaxPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Heading(QStringLiteral(
                        "Non Custodial                                                                    Custodial")),
                    0, 0, 1, 3);
    const QStringList yesNo = {QStringLiteral("No"), QStringLiteral("Yes")};
    QStringList statuses;
    for (const char* status : kFilingStatuses) statuses << QString::fromLatin1(status);
    const struct {
        const char* label;
        const char* nc;
        const char* c;
        QStringList items;
        std::string ParentInputs::*field;
    } rows[] = {
        {"<-------- Number of Dependent Children -------->", "Combo4", "Combo5", Counts(0, 15),
         &ParentInputs::dependentChildren},
        {"<---------  Number of Children for EIC  ----------->", "Combo3", "Combo6", Counts(0, 15),
         &ParentInputs::eicChildren},
        {"<------------------  Over age 65?  --------------------->", "Combo7", "Combo8", yesNo,
         &ParentInputs::over65},
        {"<-------------------------  Blind?  -------------------------->", "Combo9", "Combo10", yesNo,
         &ParentInputs::blind},
        {"<---- Tax Filing Status ---->", "Combo11", "Combo12", statuses, &ParentInputs::filingStatus},
    };
    int row = 1;
    for (const auto& r : rows) {
        auto* nc = AddChoice(r.nc, r.items, [this, f = r.field]() -> std::string& {
            return session_.supportCase.noncustodial.*f;
        });
        grid->addWidget(nc, row, 0);
        grid->addWidget(RowLabel(QString::fromLatin1(r.label)), row, 1, Qt::AlignHCenter);
        auto* c = AddChoice(r.c, r.items, [this, f = r.field]() -> std::string& {
            return session_.supportCase.custodial.*f;
        });
        grid->addWidget(c, row, 2);
        if (r.field == &ParentInputs::eicChildren) {
            nc->setEnabled(false);
            c->setEnabled(false);
        }
        ++row;
    }
    auto* credits = new QPushButton(QStringLiteral("Additional Tax Credits - School Tax - Age of Dependents"));
    credits->setObjectName(QStringLiteral("AdditionalCreditsButton"));
    connect(credits, &QPushButton::clicked, this, [this] {
        if (inputs_.periodSelectorOpen()) return FocusPeriodSelector();
        clientFiles_->hide();
        creditsWindow()->Open();
    });
    grid->addWidget(credits, row, 0, 1, 3);
    grid->setRowStretch(row + 1, 1);
    return page;
}

QWidget* MainWindow::BuildDeductionsPage() {
    using K = AmountKind;
    constexpr ParentSide NC = ParentSide::Noncustodial;
    constexpr ParentSide C = ParentSide::Custodial;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Heading(QStringLiteral("Non Custodial                  Custodial")), 0, 1, 1, 3);
    const struct {
        const char* label;
        K kind;
        const char* nc;
        const char* c;
    } rows[] = {
        {"Union Dues", K::UnionDues, "Text11", "Text19"},
        {"Mandatory Pension", K::MandatoryPension, "Text12", "Text20"},
        {"Medical Insurance", K::MedicalInsurance, "Text13", "Text21"},
        {"Unreimbursed Medical Paid ($300 maximum per year)", K::UnreimbursedMedical, "Text14", "Text22"},
        {"Child Support, Prior Order", K::PriorChildSupport, "Text15", "Text23"},
        {"Spousal Support, Prior Order", K::PriorSpousalSupport, "Text16", "Text24"},
        {"Medical Support, Prior Order", K::PriorMedicalSupport, "Text17", "Text25"},
        {"Child Care Expenses", K::ChildCareExpenses, "Text18", "Text26"},
    };
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(RowLabel(QString::fromLatin1(r.label)), row, 0);
        if (r.kind == K::MandatoryPension) {
            for (ParentSide parent : {NC, C}) {
                auto* cell = new QHBoxLayout;
                cell->addWidget(AddAmount({parent, r.kind}, parent == NC ? r.nc : r.c));
                auto* ipers = new QPushButton(QStringLiteral("IPERS"));
                ipers->setObjectName(parent == NC ? QStringLiteral("IpersNoncustodial")
                                                  : QStringLiteral("IpersCustodial"));
                connect(ipers, &QPushButton::clicked, this, [this, parent] { CalculatePension(parent); });
                cell->addWidget(ipers);
                grid->addLayout(cell, row, parent == NC ? 1 : 2);
            }
        } else {
            grid->addWidget(AddAmount({NC, r.kind}, r.nc), row, 1);
            grid->addWidget(AddAmount({C, r.kind}, r.c), row, 2);
        }
        ++row;
    }
    grid->addWidget(RowLabel(QStringLiteral("Number of Children in Childcare")), row, 0);
    auto* nc = AddChoice("Combo15", Counts(0, 15),
                         [this]() -> std::string& { return session_.supportCase.noncustodial.childrenInChildCare; });
    auto* c = AddChoice("Combo17", Counts(0, 15),
                        [this]() -> std::string& { return session_.supportCase.custodial.childrenInChildCare; });
    doubleClickActions_[nc] = [this] { HelpKey(); };
    doubleClickActions_[c] = [this] { HelpKey(); };
    grid->addWidget(nc, row, 1);
    grid->addWidget(c, row, 2);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* MainWindow::BuildChildrenPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(RowLabel(QStringLiteral("Number of Support Children")), 0, 0);
    auto* children = AddChoice("SupportChildren", Counts(1, 15),
                               [this]() -> std::string& { return session_.supportCase.supportChildren; });
    choices_.back().protectedInSplitCustody = true;
    grid->addWidget(children, 0, 1);
    grid->addWidget(RowLabel(QStringLiteral("Non-custodial court ordered visitation days per year will be:")), 1, 0);
    QStringList bands;
    for (const char* band : kVisitationBands) bands << QString::fromLatin1(band);
    auto* band = AddChoice("VisitationBand", bands,
                           [this]() -> std::string& { return session_.supportCase.visitationBand; });
    choices_.back().protectedInSplitCustody = true;
    choices_.back().visitationBand = true;
    grid->addWidget(band, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QPushButton* MainWindow::AddButton(const QString& caption, std::function<void()> action, bool evenWithPeriodSelector) {
    auto* button = new QPushButton(caption);
    button->setObjectName(caption);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action), evenWithPeriodSelector] {
        // While an amount waits for its period, the buttons only return the focus.
        if (inputs_.periodSelectorOpen() && !evenWithPeriodSelector) return FocusPeriodSelector();
        action();
    });
    buttons_.push_back(button);
    buttonByCaption_[caption] = button;
    return button;
}

void MainWindow::BuildButtons(QWidget* column) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    AddButton(QStringLiteral("About"), [this] { ShowAbout(); });
    AddButton(QStringLiteral("Affidavit"), [this] {
        ResetSectionBeyondNine();
        NotYetAvailable(QStringLiteral("The Affidavit of Financial Status window"));
    });
    AddButton(QStringLiteral("Analysis"), [this] {
        ResetSectionBeyondNine();
        if (session_.supportCase.documentInformation.petitionerParent.empty()) {
            session_.supportCase.documentInformation.petitionerParent = "C";
        }
        BuildAnalysis(session_);
        Refresh();
    });
    // Pointing opens the calculator menu; a click opens it as well, for the keyboard.
    AddButton(QStringLiteral("Calculator"), [this] {
        calculatorMenu_->setVisible(!calculatorMenu_->isVisible());
        if (calculatorMenu_->isVisible()) calculatorMenu_->setFocus();
    });
    AddButton(QStringLiteral("CLIENT FILES Open and Save Files"), [this] { ShowClientFilesPage(); });
    AddButton(QStringLiteral("Client Info"), [this] {
        ResetSectionBeyondNine();
        NotYetAvailable(QStringLiteral("The Information For Forms and Documents window"));
    });
    AddButton(QStringLiteral("Find"), [this] {
        ResetSectionBeyondNine();
        NotYetAvailable(QStringLiteral("The alphabetical content list"));
    });
    AddButton(QStringLiteral("FORMS-PRINT"), [this] {
        ResetSectionBeyondNine();
        ShowFormsWindow();
    });
    AddButton(QStringLiteral("Guidelines"), [this] {
        ResetSectionBeyondNine();
        OpenGuidelines(session_);
    });
    AddButton(QStringLiteral("HELP"), [this] { NotYetAvailable(QStringLiteral("Help")); });
    AddButton(QStringLiteral("Reverse"), [this] { ReverseClicked(); });
    AddButton(QStringLiteral("Split"), [this] { SplitClicked(); });
    AddButton(QStringLiteral("Start Over"), [this] { StartOverClicked(); });
    AddButton(QStringLiteral("EXIT"), [this] { close(); });
    for (QPushButton* button : buttons_) {
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("CLIENT FILES Open and")) + 16);
        layout->addWidget(button);
    }
    // "CLIENT FILES" takes two lines.
    buttonByCaption_[QStringLiteral("CLIENT FILES Open and Save Files")]->setText(
        QStringLiteral("CLIENT FILES\nOpen and Save Files"));
    layout->addStretch();
    ResetButtonWeights(nullptr);
}

void MainWindow::BuildMenus() {
    formsMenu_ = new QListWidget(this);
    formsMenu_->setObjectName(QStringLiteral("FormsMenu"));
    for (const std::string& entry : MainScreenFormsEntries()) formsMenu_->addItem(Q(entry));
    formsMenu_->setFixedSize(formsMenu_->sizeHintForColumn(0) + 24, formsMenu_->sizeHintForRow(0) * 10 + 6);
    formsMenu_->hide();
    connect(formsMenu_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RunFormsMenuEntry(formsMenu_->row(item)); });

    calculatorMenu_ = new QListWidget(this);
    calculatorMenu_->setObjectName(QStringLiteral("CalculatorMenu"));
    for (const char* entry : kCalculatorMenu) calculatorMenu_->addItem(QString::fromLatin1(entry));
    calculatorMenu_->setFixedSize(calculatorMenu_->sizeHintForColumn(0) + 24, calculatorMenu_->sizeHintForRow(0) * 2 + 6);
    calculatorMenu_->hide();
    connect(calculatorMenu_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RunCalculatorMenuEntry(calculatorMenu_->row(item)); });
}

// ------------------------------------------------------------ child windows

OverridesWindow* MainWindow::overridesWindow() {
    if (!overrides_) {
        overrides_ = new OverridesWindow(session_, inputs_, [this] { Refresh(); }, [this] { BecameActive(); });
    }
    return overrides_;
}

AdditionalCreditsWindow* MainWindow::creditsWindow() {
    if (!credits_) {
        credits_ = new AdditionalCreditsWindow(session_, inputs_, [this] { Refresh(); }, [this] { BecameActive(); });
    }
    return credits_;
}

WageCalculatorWindow* MainWindow::wageCalculator() {
    if (!wageCalculator_) {
        wageCalculator_ = new WageCalculatorWindow(session_, inputs_, [this] { Refresh(); }, [this] { BecameActive(); });
    }
    return wageCalculator_;
}

void MainWindow::ShowAbout() {
    clientFiles_->hide();
    if (!about_) about_ = new AboutWindow(session_, [this] { BecameActive(); });
    about_->move(frameGeometry().topRight() + QPoint(8, 0));
    about_->Open();
}

FormsWindow* MainWindow::formsWindow() {
    if (!forms_) {
        forms_ = new FormsWindow(session_, [this] {
            show();
            BecameActive();
        });
    }
    return forms_;
}

void MainWindow::ShowFormsWindow() {
    clientFiles_->hide();
    formsWindow()->Open();
    hide();
}

void MainWindow::OpenWageCalculator() {
    clientFiles_->hide();
    wageCalculator()->Open();
}

void MainWindow::BecameActive() {
    if (forms_) forms_->hide();
    sectionList_->setEnabled(true);
    activateWindow();
    raise();
    if (SplitCustodyOn(session_.supportCase)) {
        RecalculateSplit(session_);
        session_.display.splitNotice =
            SplitOwedByNotice(session_.supportCase, session_.split, "Noncustodial Parent", "Custodial Parent");
    }
    Refresh();
    sectionList_->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- sections

QString MainWindow::currentPageName() const {
    QWidget* page = pages_->currentWidget();
    if (page == welcomePage_) return QStringLiteral("welcome");
    if (page == namesPage_) return QStringLiteral("names");
    if (page == incomePage_) return QStringLiteral("income");
    if (page == dependentsPage_) return QStringLiteral("dependents");
    if (page == taxPage_) return QStringLiteral("tax");
    if (page == deductionsPage_) return QStringLiteral("deductions");
    if (page == childrenPage_) return QStringLiteral("children");
    if (page == clientFiles_) return QStringLiteral("files");
    return {};
}

void MainWindow::ShowPage(QWidget* page) { pages_->setCurrentWidget(page); }

void MainWindow::SelectSectionQuietly(int row) {
    syncingSection_ = true;
    sectionList_->setCurrentRow(row);
    syncingSection_ = false;
    session_.display.selectedSection = row;
}

void MainWindow::ResetSectionBeyondNine() {
    if (session_.display.selectedSection > 9) {
        SelectSectionQuietly(kWelcomeSection);
        ShowPage(welcomePage_);
    }
}

void MainWindow::ChooseSection(int row) {
    if (inputs_.periodSelectorOpen()) {
        SelectSectionQuietly(session_.display.selectedSection);
        FocusPeriodSelector();
        return;
    }
    session_.display.selectedSection = row;
    switch (row) {
        case kWelcomeSection: ShowPage(welcomePage_); break;
        case kNamesSection: ShowPage(namesPage_); break;
        case kIncomeSection:
        case kOtherIncomeSection: ShowPage(incomePage_); break;
        case kDependentsSection: ShowPage(dependentsPage_); break;
        case kTaxSection: ShowPage(taxPage_); break;
        case kDeductionsSection: ShowPage(deductionsPage_); break;
        case kChildrenSection: ShowPage(childrenPage_); break;
        case kOverridesSection:
            ShowPage(emptyPage_);
            overridesWindow()->Open();
            break;
        case kCommonInformationSection:
            ShowPage(emptyPage_);
            NotYetAvailable(QStringLiteral("The Information For Forms and Documents window"));
            break;
        case kAffidavitSection:
            ShowPage(emptyPage_);
            NotYetAvailable(QStringLiteral("The Affidavit of Financial Status window"));
            break;
        default: ShowPage(emptyPage_); break;
    }
}

// The section chosen by the core (after a reset, an opened file, Reverse).
void MainWindow::SyncSection() {
    const int row = session_.display.selectedSection;
    if (sectionList_->currentRow() == row && pages_->currentWidget() != clientFiles_) return;
    if (pages_->currentWidget() == clientFiles_ && sectionList_->currentRow() == row) return;
    SelectSectionQuietly(row);
    switch (row) {
        case kWelcomeSection: ShowPage(welcomePage_); break;
        case kNamesSection: ShowPage(namesPage_); break;
        case kIncomeSection:
        case kOtherIncomeSection: ShowPage(incomePage_); break;
        case kDependentsSection: ShowPage(dependentsPage_); break;
        case kTaxSection: ShowPage(taxPage_); break;
        case kDeductionsSection: ShowPage(deductionsPage_); break;
        case kChildrenSection: ShowPage(childrenPage_); break;
        default: ShowPage(emptyPage_); break;
    }
}

void MainWindow::ShowClientFilesPage() {
    ShowPage(clientFiles_);
    clientFiles_->ShowPage();
}

// ----------------------------------------------------------------- refresh

void MainWindow::Refresh() {
    SupportCase& c = session_.supportCase;
    for (const AmountWidget& amount : amounts_) {
        const QString text = Q(AmountTextOf(c, amount.input));
        if (amount.edit->text() != text) amount.edit->setText(text);
    }
    for (const TextWidget& text : texts_) {
        const QString value = Q(text.field());
        if (text.edit->text() != value) text.edit->setText(value);
    }
    for (const ChoiceWidget& choice : choices_) {
        const QString value = Q(choice.field());
        if (choice.box->currentText() == value) continue;
        QSignalBlocker block(choice.box);
        const int index = choice.box->findText(value);
        if (index >= 0) choice.box->setCurrentIndex(index);
        choice.box->setEditText(value);
    }
    for (const FlagWidget& flag : flags_) {
        QSignalBlocker block(flag.box);
        flag.box->setChecked(flag.field() != 0);
    }
    supportDisplay_->setText(Q(c.monthlySupport));
    beyondGuidelines_->setText(Q(session_.display.beyondGuidelinesText));
    beyondGuidelines_->setVisible(session_.display.beyondGuidelinesVisible);
    splitNotice_->setText(Q(session_.display.splitNotice));
    splitNotice_->setVisible(!session_.display.splitNotice.empty());
    QPushButton* split = buttonByCaption_[QStringLiteral("Split")];
    split->setText(Q(session_.display.splitButtonCaption));
    const bool available = SplitCustodyOn(c) || inputs_.VisitationBandChosen();
    split->setEnabled(available);
    buttonByCaption_[QStringLiteral("Reverse")]->setEnabled(available);
    if (!inputs_.periodSelectorOpen() && periodSelector_->isVisible()) ClosePeriodSelector();
    SyncSection();
    if (overrides_) overrides_->Refresh();
    if (credits_) credits_->Refresh();
}

// ------------------------------------------------------------- the inputs

QLineEdit* MainWindow::EditFor(AmountInput input) const {
    for (const AmountWidget& amount : amounts_) {
        if (amount.input == input) return amount.edit;
    }
    return nullptr;
}

void MainWindow::AmountFocusIn(const AmountWidget& amount) {
    const auto answer = inputs_.AmountFocused(amount.input);
    switch (answer.focus) {
        case MainScreenInputs::Focus::BackToPeriodSelector:
            QTimer::singleShot(0, this, [this] { FocusPeriodSelector(); });
            break;
        case MainScreenInputs::Focus::MoveToPending:
            if (QLineEdit* edit = EditFor(answer.moveTo)) {
                QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
            }
            break;
        case MainScreenInputs::Focus::Take: break;
    }
}

void MainWindow::AmountFocusOut(const AmountWidget& amount) {
    switch (inputs_.AmountCommitted(amount.input)) {
        case MainScreenInputs::Commit::BackToPeriodSelector:
            QTimer::singleShot(0, this, [this] { FocusPeriodSelector(); });
            break;
        case MainScreenInputs::Commit::PeriodSelectorOpened:
            Refresh();
            OpenPeriodSelector(amount.edit);
            break;
        default: Refresh(); break;
    }
}

bool MainWindow::RefuseInSplitCustody(const ChoiceWidget& choice) {
    if (!choice.protectedInSplitCustody || !inputs_.RefuseSplitCustodyChange()) return false;
    ShowPage(emptyPage_);
    sectionList_->setFocus(Qt::OtherFocusReason);
    return true;
}

void MainWindow::ChoiceFocusIn(const ChoiceWidget& choice) { RefuseInSplitCustody(choice); }

void MainWindow::SetInputsEnabled(bool enabled) {
    QLineEdit* stillOpen = findChild<QLineEdit*>(QStringLiteral("Text33"));
    for (const AmountWidget& amount : amounts_) amount.edit->setEnabled(enabled);
    for (const TextWidget& text : texts_) text.edit->setEnabled(enabled || text.edit == stillOpen);
    for (const ChoiceWidget& choice : choices_) {
        const QString name = choice.box->objectName();
        const bool eic = name == QStringLiteral("Combo3") || name == QStringLiteral("Combo6");
        choice.box->setEnabled(!eic && (enabled || choice.visitationBand));
    }
}

void MainWindow::OpenPeriodSelector(QLineEdit* beside) {
    periodSelectorBeside_ = beside;
    const QPoint place = beside->mapTo(this, QPoint(beside->width() + 4, 0));
    int x = place.x();
    int y = place.y();
    if (x + periodSelector_->width() > width()) x = beside->mapTo(this, QPoint(0, 0)).x() - periodSelector_->width() - 4;
    if (y + periodSelector_->height() > height()) y = height() - periodSelector_->height();
    periodSelector_->move(x, y);
    periodSelector_->setCurrentRow(0);
    periodSelector_->show();
    periodSelector_->raise();
    SetInputsEnabled(false);
    // Taken at once, so that the focus never rests on an input meanwhile.
    FocusPeriodSelector();
    QTimer::singleShot(0, this, [this] { FocusPeriodSelector(); });
}

void MainWindow::ClosePeriodSelector() {
    periodSelector_->hide();
    SetInputsEnabled(true);
}

void MainWindow::FocusPeriodSelector() {
    if (inputs_.periodSelectorOpen() && periodSelector_->isVisible()) periodSelector_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ChoosePeriod(const QString& period) {
    QPointer<QLineEdit> converted = periodSelectorBeside_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    inputs_.ChoosePeriod(period.toStdString());
    QApplication::restoreOverrideCursor();
    ClosePeriodSelector();
    Refresh();
    // Back to the amount just converted.
    if (converted) converted->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------- keys and pointing

void MainWindow::HelpKey() {
    if (pages_->currentWidget() == clientFiles_) {
        ShowClientFilesHelp(session_);
        return;
    }
    NotYetAvailable(QStringLiteral("Help for \"") + QString::fromLatin1(kMainScreenSections[std::max(0, std::min(12, session_.display.selectedSection))]) +
                    QStringLiteral("\""));
}

void MainWindow::NotYetAvailable(const QString& what) {
    Tell(session_, (what + QStringLiteral(" is not part of this version of Brenmoor 2004 yet.")).toStdString());
}

void MainWindow::ResetButtonWeights(QPushButton* hovered) {
    for (QPushButton* button : buttons_) {
        const QString caption = button->objectName();
        const bool bold = button == hovered || caption == QStringLiteral("EXIT") ||
                          caption == QStringLiteral("FORMS-PRINT") ||
                          (clientFilesBold_ && caption == QStringLiteral("CLIENT FILES Open and Save Files"));
        QFont font = button->font();
        if (font.bold() != bold) {
            font.setBold(bold);
            button->setFont(font);
        }
    }
}

void MainWindow::Hovered(QWidget* widget) {
    auto* button = qobject_cast<QPushButton*>(widget);
    if (button != nullptr && std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end()) {
        const QString caption = button->objectName();
        if (caption != QStringLiteral("CLIENT FILES Open and Save Files")) clientFilesBold_ = false;
        ResetButtonWeights(button);
        static const QStringList closesForms = {
            QStringLiteral("Client Info"), QStringLiteral("CLIENT FILES Open and Save Files"), QStringLiteral("Find"),
            QStringLiteral("Guidelines"),  QStringLiteral("HELP"),  QStringLiteral("Split"),
            QStringLiteral("Start Over"),  QStringLiteral("EXIT")};
        static const QStringList closesCalculator = {QStringLiteral("Analysis"), QStringLiteral("Client Info"),
                                                     QStringLiteral("CLIENT FILES Open and Save Files")};
        if (caption == QStringLiteral("FORMS-PRINT")) {
            formsMenu_->move(button->mapTo(this, QPoint(-formsMenu_->width(), 0)));
            formsMenu_->show();
            formsMenu_->raise();
        } else if (closesForms.contains(caption)) {
            formsMenu_->hide();
        }
        if (caption == QStringLiteral("Calculator")) {
            calculatorMenu_->move(button->mapTo(this, QPoint(-calculatorMenu_->width(), 0)));
            calculatorMenu_->show();
            calculatorMenu_->raise();
        } else if (closesCalculator.contains(caption)) {
            calculatorMenu_->hide();
        }
        return;
    }
    if (widget == this || widget == incomePart_ || widget == otherIncomePart_ || widget == taxPage_ ||
        widget == deductionsPage_) {
        clientFilesBold_ = false;
        ResetButtonWeights(nullptr);
        formsMenu_->hide();
        calculatorMenu_->hide();
        // So that F1 gives the help of the part under the pointer.
        if (widget == incomePart_ && session_.display.selectedSection != kIncomeSection) {
            SelectSectionQuietly(kIncomeSection);
        }
        if (widget == otherIncomePart_ && session_.display.selectedSection != kOtherIncomeSection) {
            SelectSectionQuietly(kOtherIncomeSection);
        }
    } else if (widget == welcomePage_) {
        formsMenu_->hide();
    }
}

void MainWindow::RunFormsMenuEntry(int row) {
    formsMenu_->hide();
    if (inputs_.periodSelectorOpen()) return FocusPeriodSelector();
    const auto& entries = MainScreenFormsEntries();
    if (row < 0 || row >= static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(row)].empty()) return;
    ResetSectionBeyondNine();
    if (RunMainScreenFormsEntry(session_, row) == MainScreenFormsAction::showFormsWindow) return ShowFormsWindow();
    // The documents recalculate first.
    Refresh();
}

void MainWindow::RunCalculatorMenuEntry(int row) {
    calculatorMenu_->hide();
    if (inputs_.periodSelectorOpen()) return FocusPeriodSelector();
    if (row == 0) {
        StartDesktopCalculator(session_, StarterOf(session_));
    } else {
        NotYetAvailable(QStringLiteral("The finance calculator"));
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (watched == periodSelector_) {
                if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                    inputs_.MovePeriodHighlight(key->key() == Qt::Key_Up ? -1 : +1);
                    const QString highlight = Q(inputs_.highlightedPeriod());
                    periodSelector_->setCurrentItem(periodSelector_->findItems(highlight, Qt::MatchExactly).value(0));
                    return true;
                }
                if (enter) {
                    ChoosePeriod(Q(inputs_.highlightedPeriod()));
                    return true;
                }
                if (key->key() != Qt::Key_Escape && key->key() != Qt::Key_F1) return true;
            }
            if (key->key() == Qt::Key_Escape) {
                close();
                return true;
            }
            if (key->key() == Qt::Key_F1) {
                HelpKey();
                return true;
            }
            // The folder list of the client-files page takes Enter to open a folder.
            if (enter && watched == clientFiles_->folderList()) return false;
            if (enter) {
                if (watched == formsMenu_) RunFormsMenuEntry(formsMenu_->currentRow());
                else if (watched == calculatorMenu_) RunCalculatorMenuEntry(calculatorMenu_->currentRow());
                else if (!inputs_.periodSelectorOpen()) sectionList_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            const QString text = key->text();
            const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (watched == sectionList_) return typed;
            for (const AmountWidget& amount : amounts_) {
                if (watched != amount.edit) continue;
                if (!typed && key->key() != Qt::Key_Backspace) return false;
                const char ch = key->key() == Qt::Key_Backspace ? kBackspace : text.at(0).toLatin1();
                return !AcceptAmountKey(amount.edit->text().toStdString(), ch, LimitsIntegerDigits(amount.input));
            }
            for (const ChoiceWidget& choice : choices_) {
                if (watched == choice.box || watched == choice.box->lineEdit()) return typed;
            }
            return false;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            auto* focus = static_cast<QFocusEvent*>(event);
            if (!IsCommitReason(focus->reason())) return false;
            const bool in = event->type() == QEvent::FocusIn;
            if (watched == periodSelector_) {
                if (!in && inputs_.periodSelectorOpen()) QTimer::singleShot(0, this, [this] { FocusPeriodSelector(); });
                return false;
            }
            for (const AmountWidget& amount : amounts_) {
                if (watched != amount.edit) continue;
                if (in) AmountFocusIn(amount);
                else AmountFocusOut(amount);
                return false;
            }
            for (const ChoiceWidget& choice : choices_) {
                if (watched != choice.box) continue;
                if (in) {
                    ChoiceFocusIn(choice);
                } else if (!inputs_.periodSelectorOpen()) {
                    // While a period is asked the choices wait; a recalculation would close the selector.
                    inputs_.ChoiceCommitted();
                    Refresh();
                }
                return false;
            }
            return false;
        }
        case QEvent::MouseButtonPress: {
            if (watched == sectionList_->viewport() && inputs_.periodSelectorOpen()) {
                // Pressing on the section list takes the amount as yearly.
                ChoosePeriod(QString::fromLatin1(kPeriods[0]));
                return true;
            }
            if (watched == periodSelector_->viewport()) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (QListWidgetItem* item = periodSelector_->itemAt(mouse->position().toPoint())) {
                    ChoosePeriod(item->text());
                }
                return true;
            }
            // The press gave the focus first, which told the user; the list stays shut.
            for (const ChoiceWidget& choice : choices_) {
                if ((watched == choice.box || watched == choice.box->lineEdit()) && choice.protectedInSplitCustody &&
                    SplitCustodyOn(session_.supportCase)) {
                    return true;
                }
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto action = clickActions_.find(watched);
            if (action != clickActions_.end() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                action->second();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            QObject* target = watched;
            for (const ChoiceWidget& choice : choices_) {
                if (watched == choice.box->lineEdit()) target = choice.box;
            }
            const auto action = doubleClickActions_.find(target);
            if (action != doubleClickActions_.end()) {
                action->second();
                return true;
            }
            return false;
        }
        case QEvent::Enter:
            if (auto* widget = qobject_cast<QWidget*>(watched)) Hovered(widget);
            return false;
        case QEvent::MouseMove:
            if (watched == incomePart_ || watched == otherIncomePart_ || watched == taxPage_ ||
                watched == deductionsPage_ || watched == welcomePage_) {
                Hovered(static_cast<QWidget*>(watched));
            }
            return false;
        default: return false;
    }
}

// --------------------------------------------------------- whole-case buttons

void MainWindow::StartOverClicked() {
    if (!StartOver(session_)) return;
    inputs_.Forget();
    Refresh();
    SelectSectionQuietly(kWelcomeSection);
    ShowPage(welcomePage_);
}

void MainWindow::ReverseClicked() {
    if (!ReverseParents(session_)) return;
    Refresh();
}

void MainWindow::SplitClicked() {
    ToggleSplitCustody(session_);
    Refresh();
    if (session_.display.selectedSection == kWelcomeSection) ShowPage(welcomePage_);
    sectionList_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::CalculatePension(ParentSide parent) {
    if (inputs_.periodSelectorOpen()) return FocusPeriodSelector();
    // Leaving the input being edited commits it first.
    sectionList_->setFocus(Qt::OtherFocusReason);
    if (inputs_.periodSelectorOpen()) return FocusPeriodSelector();
    if (QLineEdit* pension = EditFor({parent, AmountKind::MandatoryPension})) pension->setFocus(Qt::OtherFocusReason);
    inputs_.CalculatePension(parent);
    Refresh();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Only the window's own empty area, the gaps of the button column included.
    QWidget* under = childAt(event->position().toPoint());
    if (under == nullptr || under == buttonColumn_) Hovered(this);
    QWidget::mouseMoveEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ConfirmExit(session_, forms_ && forms_->isVisible())) {
        event->ignore();
        return;
    }
    for (QWidget* window : {static_cast<QWidget*>(overrides_.data()), static_cast<QWidget*>(credits_.data()),
                            static_cast<QWidget*>(wageCalculator_.data()), static_cast<QWidget*>(about_.data())}) {
        if (window != nullptr) window->hide();
    }
    event->accept();
}

}  // namespace brenmoor
