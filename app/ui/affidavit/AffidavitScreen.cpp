#include "ui/affidavit/AffidavitScreen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/model/AffidavitEntryRules.h"
#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/model/InstallmentLine.h"
#include "core/text/FixedWidthText.h"
#include "session/DocumentCommands.h"
#include "session/HelpCommands.h"
#include "session/MainScreenInputs.h"
#include "session/Session.h"
#include "ui/affidavit/MoneyBox.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toStdString(); }

constexpr const char* kAssetLegend = "J = Joint   H = Husband   W = Wife   C = With Child   T = With 3rd Party";
constexpr const char* kNoAssetDescription = "Please enter an asset description in the above boxes.";
constexpr const char* kAssetAmountTooLong =
    "The market value and the encumbrance can have at most 11 characters each, \"###0.00\" included.  Please "
    "shorten the amount.";
constexpr const char* kNoExpenseDescription = "Please enter a description to add";
constexpr const char* kNoExpenseSelected = "Please select an item to delete by clicking on that item";
constexpr const char* kNoInstallmentDescription =
    "Please enter an installment description and amounts in the above boxes.";
constexpr const char* kCurrentSupport = "Current Child Support Calculation is ";

std::vector<std::string> LinesOf(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list->count(); ++row) lines.push_back(S(list->item(row)->text()));
    return lines;
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines) list->addItem(Q(line));
}

std::optional<std::size_t> SelectedRow(const QListWidget* list) {
    const int row = list->currentRow();
    if (row < 0 || list->currentItem() == nullptr || !list->currentItem()->isSelected()) return std::nullopt;
    return static_cast<std::size_t>(row);
}

QListWidget* FixedPitchList(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return list;
}

QLabel* FixedPitchCaption(const std::string& text) {
    auto* label = new QLabel(Q(text));
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setIndent(4);
    return label;
}

QLabel* Heading(const QString& text, const char* name = nullptr) {
    auto* label = new QLabel(text);
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return label;
}

QLineEdit* TextBox(const char* name, int maxLength = 32767) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

std::vector<std::string> Texts(const auto& choices) {
    std::vector<std::string> texts;
    for (const auto& choice : choices) texts.emplace_back(choice);
    return texts;
}

}  // namespace

AffidavitScreen::AffidavitScreen(Session& session, WaysOut waysOut, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      waysOut_(std::move(waysOut)) {
    setWindowTitle(Q(AffidavitScreenCaption()));
    setObjectName(QStringLiteral("AffidavitScreen"));

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    sectionList_ = new QListWidget;
    sectionList_->setObjectName(QStringLiteral("SectionList"));
    for (const std::string& entry : AffidavitSectionEntries()) sectionList_->addItem(Q(entry));
    fullListWidth_ = sectionList_->sizeHintForColumn(0) + 28;
    narrowListWidth_ = sectionList_->fontMetrics().horizontalAdvance(QStringLiteral("  - Cash and Bank")) + 28;
    sectionList_->setFixedWidth(fullListWidth_);
    sectionList_->setMinimumHeight(sectionList_->sizeHintForRow(0) * 24);
    top->addWidget(sectionList_);

    pages_ = new QStackedWidget;
    emptyPage_ = new QWidget;
    for (QWidget* page : {emptyPage_, BuildIntroductionPage(), BuildDatesPage(), BuildAssetPage(),
                          BuildRetainerFeePage(), BuildIncomeDeductionsPage(), BuildResidentialPage(),
                          BuildExpensePage(), BuildInstallmentPage(), BuildRequestsPage()}) {
        pages_->addWidget(page);
    }
    top->addWidget(pages_, 1);
    outer->addLayout(top, 1);
    BuildButtons();

    connect(sectionList_, &QListWidget::currentRowChanged, this, [this](int row) { ChooseSection(row); });
    connect(sectionList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ShowSectionHelpFor(sectionList_->row(item)); });

    // The window sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    sectionList_->viewport()->installEventFilter(this);
    pages_->setCurrentWidget(emptyPage_);
    ResetListPages();
    RefreshFields();
    adjustSize();
    setFixedSize(sizeHint());
}

AffidavitData& AffidavitScreen::Affidavit() { return session_.supportCase.affidavit; }

// ---------------------------------------------------------------- binding

void AffidavitScreen::Bind(QLineEdit* edit, std::function<std::string&(AffidavitData&)> field) {
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { field(Affidavit()) = S(text); });
    bindings_.push_back({edit, nullptr, std::move(field)});
}

void AffidavitScreen::Bind(QComboBox* combo, std::function<std::string&(AffidavitData&)> field) {
    connect(combo, &QComboBox::currentTextChanged, this,
            [this, field](const QString& text) { field(Affidavit()) = S(text); });
    bindings_.push_back({nullptr, combo, std::move(field)});
}

void AffidavitScreen::RefreshFields() {
    for (const Binding& binding : bindings_) {
        const QString text = Q(binding.field(Affidavit()));
        if (binding.edit != nullptr) {
            const QSignalBlocker quiet(binding.edit);
            binding.edit->setText(text);
        } else if (binding.combo->isEditable()) {
            const QSignalBlocker quiet(binding.combo);
            binding.combo->setEditText(text);
        } else {
            const int index = binding.combo->findText(text);
            const QSignalBlocker quiet(binding.combo);
            binding.combo->setCurrentIndex(index);
        }
    }
}

// --------------------------------------------------------------- building

QWidget* AffidavitScreen::BuildIntroductionPage() {
    introductionPage_ = new QWidget;
    auto* layout = new QVBoxLayout(introductionPage_);
    introduction_ = new QLabel;
    introduction_->setObjectName(QStringLiteral("Introduction"));
    introduction_->setWordWrap(true);
    introduction_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(introduction_, 1);
    return introductionPage_;
}

QComboBox* AffidavitScreen::Choices(const char* name, const std::vector<std::string>& choices, bool typing) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(typing);
    for (const std::string& choice : choices) combo->addItem(Q(choice));
    return combo;
}

QComboBox* AffidavitScreen::DateChoices(const char* name, const std::vector<std::string>& choices,
                                        std::function<std::string&(AffidavitData&)> field) {
    QComboBox* combo = Choices(name, choices, true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    Bind(combo, std::move(field));
    // Picking an entry returns to the section list.
    connect(combo, &QComboBox::activated, this, [this] { sectionList_->setFocus(Qt::OtherFocusReason); });
    return combo;
}

QWidget* AffidavitScreen::BuildDatesPage() {
    datesPage_ = new QWidget;
    auto* layout = new QVBoxLayout(datesPage_);
    struct DateBlock {
        const char* caption;
        const char* names[4];
        AffidavitDate AffidavitData::*date;
        AffidavitDate (*blank)();
    };
    const DateBlock blocks[] = {
        {"Date Of Financial Status Information", {"StatusMonth", "StatusDay", "StatusYear", "LeaveStatusBlank"},
         &AffidavitData::statusDate, &BlankStatusDate},
        {"Date Sworn To Notary Public", {"SwornMonth", "SwornDay", "SwornYear", "LeaveSwornBlank"},
         &AffidavitData::swornDate, &BlankSwornDate},
    };
    for (const DateBlock& block : blocks) {
        layout->addWidget(Heading(QString::fromLatin1(block.caption)));
        auto* row = new QHBoxLayout;
        const auto date = block.date;
        row->addWidget(DateChoices(block.names[0], Texts(kAffidavitMonths),
                                   [date](AffidavitData& a) -> std::string& { return (a.*date).month; }));
        row->addWidget(DateChoices(block.names[1], AffidavitDays(),
                                   [date](AffidavitData& a) -> std::string& { return (a.*date).day; }));
        row->addWidget(DateChoices(block.names[2], Texts(kAffidavitYears),
                                   [date](AffidavitData& a) -> std::string& { return (a.*date).year; }));
        row->addStretch();
        layout->addLayout(row);
        auto* blank = new QPushButton(QStringLiteral("Leave the above blank"));
        blank->setObjectName(QString::fromLatin1(block.names[3]));
        connect(blank, &QPushButton::clicked, this, [this, date, makeBlank = block.blank] {
            Affidavit().*date = makeBlank();
            RefreshFields();
        });
        layout->addWidget(blank, 0, Qt::AlignLeft);
        layout->addSpacing(16);
    }
    layout->addStretch();
    return datesPage_;
}

QWidget* AffidavitScreen::BuildAssetPage() {
    assetPage_ = new QWidget;
    auto* layout = new QVBoxLayout(assetPage_);
    assetHeading_ = Heading({}, "AssetHeading");
    layout->addWidget(assetHeading_);

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Ownership")), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Market Value")), 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("Encumbrance")), 0, 3);
    assetDescription_ = TextBox("AssetDescription", static_cast<int>(kAssetDescriptionWidth));
    std::vector<std::string> owners;
    for (const OwnershipCode& code : kOwnershipCodes) owners.emplace_back(code.name);
    assetOwnership_ = Choices("AssetOwnership", owners, false);
    const MoneyBox::Options amount{.maxLength = static_cast<int>(kAssetAmountWidth), .acceptsUnknown = true};
    assetMarketValue_ = new MoneyBox("AssetMarketValue", amount);
    assetEncumbrance_ = new MoneyBox("AssetEncumbrance", amount);
    entry->addWidget(assetDescription_, 1, 0);
    entry->addWidget(assetOwnership_, 1, 1);
    entry->addWidget(assetMarketValue_, 1, 2);
    entry->addWidget(assetEncumbrance_, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("(Press 'U' for Unknown)")), 2, 2, 1, 2, Qt::AlignHCenter);
    layout->addLayout(entry);
    Bind(assetDescription_, [](AffidavitData& a) -> std::string& { return a.assetEntry.description; });
    Bind(assetOwnership_, [](AffidavitData& a) -> std::string& { return a.assetEntry.ownershipName; });
    Bind(assetMarketValue_, [](AffidavitData& a) -> std::string& { return a.assetEntry.marketValue; });
    Bind(assetEncumbrance_, [](AffidavitData& a) -> std::string& { return a.assetEntry.encumbrance; });
    connect(assetDescription_, &QLineEdit::textChanged, this, &AffidavitScreen::AssetDescriptionChanged);
    connect(assetOwnership_, &QComboBox::activated, this,
            [this] { assetMarketValue_->setFocus(Qt::OtherFocusReason); });

    auto* buttons = new QHBoxLayout;
    assetClear_ = new QPushButton(QStringLiteral("Clear"));
    assetClear_->setObjectName(QStringLiteral("AssetClear"));
    assetAdd_ = new QPushButton(QStringLiteral("Add"));
    assetAdd_->setObjectName(QStringLiteral("AssetAdd"));
    QFont bold = assetAdd_->font();
    bold.setBold(true);
    assetAdd_->setFont(bold);
    assetDelete_ = new QPushButton(QStringLiteral("Delete"));
    assetDelete_->setObjectName(QStringLiteral("AssetDelete"));
    connect(assetClear_, &QPushButton::clicked, this, &AffidavitScreen::ClearAsset);
    connect(assetAdd_, &QPushButton::clicked, this, &AffidavitScreen::AddAsset);
    connect(assetDelete_, &QPushButton::clicked, this, &AffidavitScreen::DeleteAsset);
    for (QPushButton* button : {assetClear_, assetAdd_, assetDelete_}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);

    layout->addWidget(FixedPitchCaption(PadRight("Description", kAssetDescriptionWidth) + " Own" +
                                        AlignRight("Market", 12) + AlignRight("Encumbrance", 12)));
    assetList_ = FixedPitchList("AssetList");
    assetList_->setMinimumWidth(assetList_->fontMetrics().horizontalAdvance(QString(kAssetLineWidth + 4, QLatin1Char('0'))));
    connect(assetList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { AssetLineClicked(assetList_->row(item)); });
    layout->addWidget(assetList_, 1);
    layout->addWidget(new QLabel(QString::fromLatin1(kAssetLegend)));
    auto* back = new QPushButton(QStringLiteral("Return To Menu"));
    back->setObjectName(QStringLiteral("AssetReturnToMenu"));
    connect(back, &QPushButton::clicked, this, &AffidavitScreen::ReturnToMenu);
    layout->addWidget(back, 0, Qt::AlignLeft);
    return assetPage_;
}

QWidget* AffidavitScreen::BuildRetainerFeePage() {
    retainerFeePage_ = new QWidget;
    auto* layout = new QGridLayout(retainerFeePage_);
    const MoneyBox::Options fee{.maxLength = 10, .reformats = false};
    auto* noncustodial = new MoneyBox("RetainerFeeNoncustodial", fee);
    auto* custodial = new MoneyBox("RetainerFeeCustodial", fee);
    layout->addWidget(new QLabel(QStringLiteral("Noncustodial's Attorney Retainer Fee")), 0, 0);
    layout->addWidget(noncustodial, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Custodial's Attorney Retainer Fee")), 1, 0);
    layout->addWidget(custodial, 1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    Bind(noncustodial, [](AffidavitData& a) -> std::string& { return a.retainerFeeNoncustodial; });
    Bind(custodial, [](AffidavitData& a) -> std::string& { return a.retainerFeeCustodial; });
    return retainerFeePage_;
}

QWidget* AffidavitScreen::BuildIncomeDeductionsPage() {
    incomeDeductionsPage_ = new QWidget;
    auto* layout = new QGridLayout(incomeDeductionsPage_);
    struct Parent {
        const char* heading;
        const char* prefix;
        IncomeDeductions ParentIncomeDeductions::*deductions;
    };
    const Parent parents[] = {
        {"Monthly Income Deductions For Noncustodial Parent", "Noncustodial", &ParentIncomeDeductions::noncustodial},
        {"Monthly Income Deductions For Custodial Parent", "Custodial", &ParentIncomeDeductions::custodial},
    };
    int row = 0;
    for (const Parent& parent : parents) {
        const auto side = parent.deductions;
        const auto field = [side](std::string IncomeDeductions::*text) {
            return [side, text](AffidavitData& a) -> std::string& { return (a.incomeDeductions.*side).*text; };
        };
        const auto name = [&parent](const std::string& what) { return std::string(parent.prefix) + what; };
        layout->addWidget(Heading(QString::fromLatin1(parent.heading)), row++, 0, 1, 3);
        auto* insurance = new MoneyBox(name("DisabilityUnemployment").c_str(), {});
        layout->addWidget(new QLabel(QStringLiteral("Disability and Unemployment Insurance")), row, 0);
        layout->addWidget(insurance, row++, 2);
        Bind(insurance, field(&IncomeDeductions::disabilityUnemploymentInsurance));
        layout->addWidget(new QLabel(QStringLiteral("Description")), row++, 1);
        const std::pair<std::string IncomeDeductions::*, std::string IncomeDeductions::*> others[] = {
            {&IncomeDeductions::otherDeduction1Description, &IncomeDeductions::otherDeduction1Amount},
            {&IncomeDeductions::otherDeduction2Description, &IncomeDeductions::otherDeduction2Amount},
        };
        for (int other = 0; other < 2; ++other) {
            const std::string number = std::to_string(other + 1);
            auto* description = TextBox(name("OtherDeduction" + number + "Description").c_str());
            auto* amount = new MoneyBox(name("OtherDeduction" + number + "Amount").c_str(), {});
            layout->addWidget(new QLabel(Q("Other Deduction #" + number)), row, 0);
            layout->addWidget(description, row, 1);
            layout->addWidget(amount, row++, 2);
            Bind(description, field(others[other].first));
            Bind(amount, field(others[other].second));
        }
        layout->setRowMinimumHeight(row++, 16);
    }
    layout->setRowStretch(row, 1);
    return incomeDeductionsPage_;
}

QWidget* AffidavitScreen::BuildResidentialPage() {
    residentialPage_ = new QWidget;
    auto* layout = new QGridLayout(residentialPage_);
    auto* sameDwelling = Choices("SpousesSameDwelling", Texts(kSameDwellingChoices), false);
    auto* physicalCare = TextBox("PhysicalCareOfChildren");
    auto* residence = Choices("ChildrenResidence", Texts(kChildrenResidenceChoices), false);
    const char* const questions[] = {
        "1  Are both spouses living in the same dwelling?",
        "2  If there are children, which spouse or other          person has physical care of the children?",
        "3  Do the children reside in the family dwelling         or elsewhere?",
    };
    QWidget* answers[] = {sameDwelling, physicalCare, residence};
    for (int row = 0; row < 3; ++row) {
        auto* question = new QLabel(QString::fromLatin1(questions[row]));
        question->setWordWrap(true);
        question->setFixedWidth(question->fontMetrics().horizontalAdvance(
            QStringLiteral("2  If there are children, which spouse or other")) + 8);
        layout->addWidget(question, row, 0);
        layout->addWidget(answers[row], row, 1, Qt::AlignTop);
    }
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(2, 1);
    Bind(sameDwelling, [](AffidavitData& a) -> std::string& { return a.spousesSameDwelling; });
    Bind(physicalCare, [](AffidavitData& a) -> std::string& { return a.physicalCareOfChildren; });
    Bind(residence, [](AffidavitData& a) -> std::string& { return a.childrenResidence; });
    for (QComboBox* combo : {sameDwelling, residence}) {
        connect(combo, &QComboBox::activated, this, [this] { sectionList_->setFocus(Qt::OtherFocusReason); });
    }
    return residentialPage_;
}

QWidget* AffidavitScreen::BuildExpensePage() {
    expensePage_ = new QWidget;
    auto* layout = new QVBoxLayout(expensePage_);
    expenseHeading_ = Heading({}, "ExpenseHeading");
    layout->addWidget(expenseHeading_);
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Monthly  Amount")), 0, 1);
    expenseDescription_ = TextBox("ExpenseDescription", static_cast<int>(kExpenseDescriptionWidth) - 1);
    expenseAmount_ = new MoneyBox("ExpenseAmount", {.maxLength = 10, .selectsAllOnFocus = true});
    entry->addWidget(expenseDescription_, 1, 0);
    entry->addWidget(expenseAmount_, 1, 1);
    entry->setColumnStretch(2, 1);
    layout->addLayout(entry);
    Bind(expenseDescription_, [](AffidavitData& a) -> std::string& { return a.expenseEntry.description; });
    Bind(expenseAmount_, [](AffidavitData& a) -> std::string& { return a.expenseEntry.amount; });
    connect(expenseDescription_, &QLineEdit::textChanged, this, &AffidavitScreen::ExpenseDescriptionChanged);

    auto* buttons = new QHBoxLayout;
    expenseClear_ = new QPushButton(QStringLiteral("Clear Entry"));
    expenseClear_->setObjectName(QStringLiteral("ExpenseClear"));
    expenseAdd_ = new QPushButton(QStringLiteral("Add Item"));
    expenseAdd_->setObjectName(QStringLiteral("ExpenseAdd"));
    expenseDelete_ = new QPushButton(QStringLiteral("Delete Item"));
    expenseDelete_->setObjectName(QStringLiteral("ExpenseDelete"));
    connect(expenseClear_, &QPushButton::clicked, this, &AffidavitScreen::ClearExpense);
    connect(expenseAdd_, &QPushButton::clicked, this, &AffidavitScreen::AddExpense);
    connect(expenseDelete_, &QPushButton::clicked, this, &AffidavitScreen::DeleteExpense);
    for (QPushButton* button : {expenseClear_, expenseAdd_, expenseDelete_}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    expenseList_ = FixedPitchList("ExpenseList");
    connect(expenseList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ExpenseLineClicked(expenseList_->row(item)); });
    layout->addWidget(expenseList_, 1);
    return expensePage_;
}

QWidget* AffidavitScreen::BuildInstallmentPage() {
    installmentPage_ = new QWidget;
    auto* layout = new QVBoxLayout(installmentPage_);
    layout->addWidget(Heading(QStringLiteral("Installments and Other Debts")));
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Monthly Payment")), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Balance Due")), 0, 2);
    installmentDescription_ = TextBox("InstallmentDescription", static_cast<int>(kInstallmentDescriptionWidth));
    const MoneyBox::Options amount{.maxLength = static_cast<int>(kInstallmentAmountWidth)};
    installmentPayment_ = new MoneyBox("InstallmentPayment", amount);
    installmentBalance_ = new MoneyBox("InstallmentBalance", amount);
    entry->addWidget(installmentDescription_, 1, 0);
    entry->addWidget(installmentPayment_, 1, 1);
    entry->addWidget(installmentBalance_, 1, 2);
    layout->addLayout(entry);
    Bind(installmentDescription_, [](AffidavitData& a) -> std::string& { return a.installmentEntry.description; });
    Bind(installmentPayment_, [](AffidavitData& a) -> std::string& { return a.installmentEntry.monthlyPayment; });
    Bind(installmentBalance_, [](AffidavitData& a) -> std::string& { return a.installmentEntry.balanceDue; });
    connect(installmentDescription_, &QLineEdit::textChanged, this, &AffidavitScreen::InstallmentDescriptionChanged);

    auto* buttons = new QHBoxLayout;
    installmentClear_ = new QPushButton(QStringLiteral("Clear"));
    installmentClear_->setObjectName(QStringLiteral("InstallmentClear"));
    installmentAdd_ = new QPushButton(QStringLiteral("Add"));
    installmentAdd_->setObjectName(QStringLiteral("InstallmentAdd"));
    installmentDelete_ = new QPushButton(QStringLiteral("Delete"));
    installmentDelete_->setObjectName(QStringLiteral("InstallmentDelete"));
    connect(installmentClear_, &QPushButton::clicked, this, [this] {
        installmentDescription_->clear();
        installmentPayment_->clear();
        installmentBalance_->clear();
    });
    connect(installmentAdd_, &QPushButton::clicked, this, &AffidavitScreen::AddInstallment);
    connect(installmentDelete_, &QPushButton::clicked, this, &AffidavitScreen::DeleteInstallment);
    for (QPushButton* button : {installmentClear_, installmentAdd_, installmentDelete_}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(FixedPitchCaption(PadRight("Description", kInstallmentDescriptionWidth) +
                                        AlignRight("Payment", 12) + AlignRight("Balance Due", 12)));
    installmentList_ = FixedPitchList("InstallmentList");
    connect(installmentList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { InstallmentLineClicked(installmentList_->row(item)); });
    layout->addWidget(installmentList_, 1);
    auto* back = new QPushButton(QStringLiteral("Return To Menu"));
    back->setObjectName(QStringLiteral("InstallmentReturnToMenu"));
    connect(back, &QPushButton::clicked, this, &AffidavitScreen::ReturnToMenu);
    layout->addWidget(back, 0, Qt::AlignLeft);
    return installmentPage_;
}

QWidget* AffidavitScreen::BuildRequestsPage() {
    requestsPage_ = new QWidget;
    auto* layout = new QGridLayout(requestsPage_);
    layout->addWidget(Heading(QStringLiteral("Affiant Requests...")), 0, 0, 1, 2);
    currentSupport_ = new QLabel;
    currentSupport_->setObjectName(QStringLiteral("CurrentSupport"));
    layout->addWidget(currentSupport_, 1, 0, 1, 2);
    struct Request {
        const char* caption;
        const char* name;
        std::string AffidavitData::*field;
    };
    const Request requests[] = {
        {"Monthly Child Support", "RequestedChildSupport", &AffidavitData::requestedChildSupport},
        {"Monthly Spousal Support", "RequestedSpousalSupport", &AffidavitData::requestedSpousalSupport},
        {"Attorney Fees", "RequestedAttorneyFees", &AffidavitData::requestedAttorneyFees},
    };
    int row = 2;
    for (const Request& request : requests) {
        auto* box = new MoneyBox(request.name, {});
        layout->addWidget(new QLabel(QString::fromLatin1(request.caption)), row, 0);
        layout->addWidget(box, row++, 1);
        Bind(box, [field = request.field](AffidavitData& a) -> std::string& { return a.*field; });
    }
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(2, 1);
    return requestsPage_;
}

QPushButton* AffidavitScreen::Button(const QString& caption, const char* name, std::function<void()> action) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, std::move(action));
    return button;
}

void AffidavitScreen::BuildButtons() {
    auto* row = new QHBoxLayout;
    tips_ = Button(QStringLiteral("Tips"), "Tips", [this] { ToggleTips(); });
    adjust_ = Button(QStringLiteral("Adjust"), "Adjust",
                     [this] { SetSectionListNarrow(sectionList_->width() != narrowListWidth_); });
    QPushButton* back = Button(QStringLiteral("RETURN"), "Return", [this] { ReturnToMain(); });
    QFont bold = back->font();
    bold.setBold(true);
    back->setFont(bold);
    for (QPushButton* button : {
             tips_,
             adjust_,
             Button(QStringLiteral("Find"), "Find", [this] { ShowContentList(); }),
             Button(QStringLiteral("Files"), "Files",
                    [this] {
                        hide();
                        if (waysOut_.clientFiles) waysOut_.clientFiles();
                    }),
             Button(QStringLiteral("View-Print"), "ViewPrint", [this] { BuildAffidavitDocument(session_, true); }),
             Button(QStringLiteral("Calculator"), "Calculator",
                    [this] {
                        if (session_.programStarter != nullptr) StartDesktopCalculator(session_, *session_.programStarter);
                    }),
             Button(QStringLiteral("Help!"), "Help", [this] { ShowAffidavitScreenHelp(session_); }),
             back,
         }) {
        row->addWidget(button);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// ---------------------------------------------------------------- sections

void AffidavitScreen::Open(int section) {
    RefreshFields();
    {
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
    hide();
    if (waysOut_.backToMain) waysOut_.backToMain();
}

void AffidavitScreen::closeEvent(QCloseEvent* event) {
    event->accept();
    if (waysOut_.backToMain) waysOut_.backToMain();
}

void AffidavitScreen::ShowSectionHelpFor(int section) {
    if (section < 0 || section >= static_cast<int>(AffidavitSectionEntries().size())) return;
    ShowSectionHelp(session_, kAffidavitHelpFile, section);
}

void AffidavitScreen::ShowContentList() {
    if (waysOut_.contentList) waysOut_.contentList();
}

void AffidavitScreen::ResetListPages() {
    adjust_->hide();
    for (QLineEdit* box : {assetDescription_, static_cast<QLineEdit*>(assetMarketValue_),
                           static_cast<QLineEdit*>(assetEncumbrance_), expenseDescription_,
                           static_cast<QLineEdit*>(expenseAmount_), installmentDescription_,
                           static_cast<QLineEdit*>(installmentPayment_), static_cast<QLineEdit*>(installmentBalance_)}) {
        box->clear();
    }
    assetOwnership_->setCurrentIndex(0);
    for (QPushButton* button : {expenseDelete_, expenseClear_, assetClear_, assetDelete_, installmentClear_,
                                installmentDelete_}) {
        button->hide();
    }
    expenseAdd_->setText(QStringLiteral("Add Item"));
    assetAdd_->setText(QStringLiteral("Add"));
    installmentAdd_->setText(QStringLiteral("Add"));
}

void AffidavitScreen::ChooseSection(int index) {
    ResetListPages();
    section_ = AffidavitSectionAt(index);
    tips_->setVisible(section_.page == AffidavitPage::expense);
    bool narrow = false;
    QWidget* page = emptyPage_;
    switch (section_.page) {
        case AffidavitPage::exitAffidavit: ReturnToMain(); return;
        case AffidavitPage::nothing: break;
        case AffidavitPage::introduction:
            introduction_->setText(Q(AffidavitIntroduction(section_.introduction)));
            page = introductionPage_;
            break;
        case AffidavitPage::dates: page = datesPage_; break;
        case AffidavitPage::asset:
            assetHeading_->setText(Q(TextOf(section_.asset).pageHeading));
            ShowLines(assetList_, LoadAssetList(Affidavit(), section_.asset));
            page = assetPage_;
            narrow = true;
            break;
        case AffidavitPage::retainerFees: page = retainerFeePage_; break;
        case AffidavitPage::incomeDeductions: page = incomeDeductionsPage_; break;
        case AffidavitPage::residentialArrangements: page = residentialPage_; break;
        case AffidavitPage::expense:
            expenseHeading_->setText(Q(TextOf(section_.expense).pageHeading));
            ShowLines(expenseList_, LoadExpenseList(Affidavit(), section_.expense));
            page = expensePage_;
            break;
        case AffidavitPage::installments:
            ShowLines(installmentList_, LoadInstallments(Affidavit()));
            page = installmentPage_;
            narrow = true;
            break;
        case AffidavitPage::affiantRequests:
            currentSupport_->setText(QString::fromLatin1(kCurrentSupport) + Q(session_.supportCase.monthlySupport));
            page = requestsPage_;
            break;
    }
    pages_->setCurrentWidget(page);
    adjust_->setVisible(narrow);
    SetSectionListNarrow(narrow);
}

void AffidavitScreen::SetSectionListNarrow(bool narrow) {
    sectionList_->setFixedWidth(narrow ? narrowListWidth_ : fullListWidth_);
}

void AffidavitScreen::ReturnToMenu() {
    pages_->setCurrentWidget(emptyPage_);
    SetSectionListNarrow(false);
    sectionList_->setFocus(Qt::OtherFocusReason);
}

void AffidavitScreen::ToggleTips() {
    const bool showing = tips_->text() == QStringLiteral("Tips");
    tips_->setText(showing ? QStringLiteral("No Tips") : QStringLiteral("Tips"));
    SetAllSuggestionsSuppressed(Affidavit(), !showing);
    ChooseSection(sectionList_->currentRow());
}

// ------------------------------------------------------------- asset page

void AffidavitScreen::AssetDescriptionChanged(const QString& text) {
    if (TrimBlanks(S(text)).empty()) {
        assetAdd_->setText(QStringLiteral("Add"));
        assetDelete_->hide();
        assetClear_->hide();
        return;
    }
    assetClear_->show();
    const std::vector<std::string> lines = LinesOf(assetList_);
    const auto match = FindLineByDescription(lines, S(text));
    assetAdd_->setText(match ? QStringLiteral("Replace") : QStringLiteral("Add"));
    assetDelete_->setVisible(match.has_value());
    if (!match) return;
    assetList_->setCurrentRow(static_cast<int>(*match));
    const AssetEntry amounts = AssetAmountsOfLine(lines[*match]);
    assetMarketValue_->setText(Q(amounts.marketValue));
    assetEncumbrance_->setText(Q(amounts.encumbrance));
}

void AffidavitScreen::AssetLineClicked(int row) {
    if (row < 0) return;
    const AssetEntry entry = AssetEntryOfLine(S(assetList_->item(row)->text()));
    assetDescription_->setText(Q(entry.description));
    assetOwnership_->setCurrentIndex(assetOwnership_->findText(Q(entry.ownershipName)));
    assetMarketValue_->setText(Q(entry.marketValue));
    assetEncumbrance_->setText(Q(entry.encumbrance));
    assetList_->setCurrentRow(row);
}

void AffidavitScreen::AddAsset() {
    if (TrimBlanks(S(assetDescription_->text())).empty()) {
        Tell(session_, kNoAssetDescription);
        return;
    }
    assetMarketValue_->Commit();
    assetEncumbrance_->Commit();
    const auto line = BuildAssetLine(S(assetDescription_->text()), S(assetOwnership_->currentText()),
                                     S(assetMarketValue_->text()), S(assetEncumbrance_->text()));
    if (!line) {
        Tell(session_, kAssetAmountTooLong);
        return;
    }
    const bool replacing = assetAdd_->text() == QStringLiteral("Replace");
    std::vector<std::string> lines = LinesOf(assetList_);
    AddOrReplaceLine(lines, replacing ? SelectedRow(assetList_) : std::nullopt, *line, true);
    ShowLines(assetList_, lines);
    ClearAsset();
    StoreAssetList(Affidavit(), section_.asset, lines);
    assetList_->setFocus(Qt::OtherFocusReason);
}

void AffidavitScreen::DeleteAsset() {
    const auto selected = SelectedRow(assetList_);
    if (!selected) return;
    delete assetList_->takeItem(static_cast<int>(*selected));
    ClearAsset();
    StoreAssetList(Affidavit(), section_.asset, LinesOf(assetList_));
}

void AffidavitScreen::ClearAsset() {
    assetDescription_->clear();
    assetMarketValue_->clear();
    assetEncumbrance_->clear();
    assetOwnership_->setCurrentIndex(0);
    assetDelete_->hide();
    assetAdd_->setText(QStringLiteral("Add"));
}

// ----------------------------------------------------------- expense page

void AffidavitScreen::ExpenseDescriptionChanged(const QString& text) {
    if (TrimBlanks(S(text)).empty()) {
        expenseAdd_->setText(QStringLiteral("Add Item"));
        expenseDelete_->hide();
        expenseClear_->hide();
        return;
    }
    expenseClear_->show();
    const std::vector<std::string> lines = LinesOf(expenseList_);
    const auto match = FindLineByDescription(lines, S(text));
    expenseAdd_->setText(match ? QStringLiteral("Replace Item") : QStringLiteral("Add Item"));
    expenseDelete_->setVisible(match.has_value());
    if (!match) return;
    expenseList_->setCurrentRow(static_cast<int>(*match));
    expenseAmount_->setText(Q(ExpenseAmountOfLine(lines[*match]).amount));
}

void AffidavitScreen::ExpenseLineClicked(int row) {
    if (row < 0) return;
    const ExpenseEntry entry = ExpenseEntryOfLine(S(expenseList_->item(row)->text()));
    expenseDescription_->setText(Q(entry.description));
    expenseAmount_->setText(Q(entry.amount));
    expenseList_->setCurrentRow(row);
}

void AffidavitScreen::AddExpense() {
    if (TrimBlanks(S(expenseDescription_->text())).empty()) {
        Tell(session_, kNoExpenseDescription);
        return;
    }
    const bool replacing = expenseAdd_->text() == QStringLiteral("Replace Item");
    std::vector<std::string> lines = LinesOf(expenseList_);
    AddOrReplaceLine(lines, replacing ? SelectedRow(expenseList_) : std::nullopt,
                     BuildExpenseLine(S(expenseDescription_->text()), S(expenseAmount_->text())), true);
    ShowLines(expenseList_, lines);
    expenseDescription_->clear();
    expenseAmount_->clear();
    Affidavit().suggestionsSuppressed[IndexOf(section_.expense)] = true;
    StoreExpenseList(Affidavit(), section_.expense, lines);
}

void AffidavitScreen::DeleteExpense() {
    const auto selected = SelectedRow(expenseList_);
    if (!selected) {
        Tell(session_, kNoExpenseSelected);
        return;
    }
    delete expenseList_->takeItem(static_cast<int>(*selected));
    expenseDescription_->clear();
    expenseAmount_->clear();
    expenseAdd_->setText(QStringLiteral("Add Item"));
    StoreExpenseList(Affidavit(), section_.expense, LinesOf(expenseList_));
}

void AffidavitScreen::ClearExpense() {
    expenseDescription_->clear();
    expenseAmount_->clear();
    expenseDelete_->hide();
    expenseClear_->hide();
    expenseList_->setCurrentRow(-1);
    expenseAdd_->setText(QStringLiteral("Add Item"));
}

// ------------------------------------------------------- installment page

void AffidavitScreen::InstallmentDescriptionChanged(const QString& text) {
    if (TrimBlanks(S(text)).empty()) {
        installmentAdd_->setText(QStringLiteral("Add"));
        installmentDelete_->hide();
        installmentClear_->hide();
        return;
    }
    installmentClear_->show();
    const std::vector<std::string> lines = LinesOf(installmentList_);
    const auto match = FindLineByDescription(lines, S(text));
    installmentAdd_->setText(match ? QStringLiteral("Replace") : QStringLiteral("Add"));
    installmentDelete_->setVisible(match.has_value());
    if (!match) return;
    installmentList_->setCurrentRow(static_cast<int>(*match));
    const InstallmentEntry amounts = InstallmentEntryOfLine(lines[*match]);
    installmentPayment_->setText(Q(amounts.monthlyPayment));
    installmentBalance_->setText(Q(amounts.balanceDue));
}

void AffidavitScreen::InstallmentLineClicked(int row) {
    if (row < 0) return;
    const InstallmentEntry entry = InstallmentEntryOfLine(S(installmentList_->item(row)->text()));
    installmentDescription_->setText(Q(entry.description));
    installmentPayment_->setText(Q(entry.monthlyPayment));
    installmentBalance_->setText(Q(entry.balanceDue));
    installmentList_->setCurrentRow(row);
}

void AffidavitScreen::AddInstallment() {
    if (TrimBlanks(S(installmentDescription_->text())).empty()) {
        Tell(session_, kNoInstallmentDescription);
        return;
    }
    installmentPayment_->Commit();
    installmentBalance_->Commit();
    const bool replacing = installmentAdd_->text() == QStringLiteral("Replace");
    std::vector<std::string> lines = LinesOf(installmentList_);
    AddOrReplaceLine(lines, replacing ? SelectedRow(installmentList_) : std::nullopt,
                     BuildInstallmentLine(S(installmentDescription_->text()), S(installmentPayment_->text()),
                                          S(installmentBalance_->text())),
                     false);
    ShowLines(installmentList_, lines);
    installmentDescription_->clear();
    installmentPayment_->clear();
    installmentBalance_->clear();
    installmentAdd_->setText(QStringLiteral("Add"));
    StoreInstallments(Affidavit(), lines);
    installmentList_->setFocus(Qt::OtherFocusReason);
}

void AffidavitScreen::DeleteInstallment() {
    const auto selected = SelectedRow(installmentList_);
    if (!selected) return;
    delete installmentList_->takeItem(static_cast<int>(*selected));
    installmentDescription_->clear();
    installmentPayment_->clear();
    installmentBalance_->clear();
    installmentAdd_->setText(QStringLiteral("Add"));
    StoreInstallments(Affidavit(), LinesOf(installmentList_));
}

// -------------------------------------------------------------------- keys

bool AffidavitScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Working on an asset or the installments makes room for the page.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && (assetPage_->isAncestorOf(widget) || installmentPage_->isAncestorOf(widget)) &&
            (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr)) {
            SetSectionListNarrow(true);
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == expenseDescription_) {
        const QString trimmed = Q(TrimBlanks(S(expenseDescription_->text())));
        if (trimmed != expenseDescription_->text()) expenseDescription_->setText(trimmed);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Escape: ReturnToMain(); return true;
        case Qt::Key_F1:
            if (sectionList_->currentRow() > 0) ShowSectionHelpFor(sectionList_->currentRow());
            return true;
        case Qt::Key_Up:
            if (sectionList_->currentRow() < 0) {
                ReturnToMain();
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (watched == assetMarketValue_ || watched == installmentPayment_ || watched == installmentBalance_) {
                static_cast<MoneyBox*>(watched)->Commit();
                (watched == assetMarketValue_ ? assetList_ : installmentList_)->setFocus(Qt::OtherFocusReason);
            } else if (watched == expenseAmount_) {
                AddExpense();
            } else if (auto* edit = qobject_cast<QLineEdit*>(watched);
                       edit != nullptr && qobject_cast<MoneyBox*>(edit) == nullptr &&
                       qobject_cast<QComboBox*>(edit->parent()) == nullptr) {
                edit->setCursorPosition(0);
            } else {
                sectionList_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        default:
            // The section list takes no typed characters.
            return watched == sectionList_ && TypesCharacter(*key);
    }
}

}  // namespace brenmoor
