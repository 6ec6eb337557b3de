/*
 * Edits a support case's document information, one section per row of the list on the left.
 * Choosing a row discards the current page and builds that row's page in the holder on the right.
 * Each text box registers a Store that writes its text into the session's DocumentInformation when
 * the box loses focus, when the page is discarded, or before a page button acts. The window
 * filters every key and focus event of the list, the Return button and the page's controls: Escape
 * closes, Enter or Tab moves into the chosen entry's box, date boxes filter each typed character
 * and refuse incomplete dates, and the role combos store the roles when left. The lawyer page can
 * open a LawyerListWindow, which this window deletes when it closes or when the list is opened
 * again. Closing calls the back-to-main callback once, unless End already marked the window as
 * left.
 */
#include "ui/info/FormsInformationScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "core/model/DocumentInformation.h"
#include "session/DocumentCommands.h"
#include "session/Session.h"
#include "ui/info/LawyerListWindow.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/CommandInProgress.h"
#include "ui/widgets/SectionListKeys.h"
#include "ui/widgets/FieldBinder.h"
#include "ui/widgets/FixedPitchFont.h"
#include "ui/widgets/KeyboardContract.h"

namespace brenmoor {
namespace {

// QString::fromStdString reads the bytes as UTF-8; every model string passes through here on its
// way into a widget.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// AddChild and RoleLostFocus read these texts back as they stand, so the item texts are the values
// themselves.
const QStringList kRoleItems{QStringLiteral("Petitioner"), QStringLiteral("Respondent")};
// AddChild counts an answer as true only when its text is exactly "Yes".
const QStringList kAnswerItems{QStringLiteral("No"), QStringLiteral("Yes")};

// Used by AddHeading and by the two parent headings of the second worksheet.
constexpr const char* kBlue = "color: #0000c0;";
// NewBox gives this background to boxes built with options.mailing, which on the parents page
// marks the four mailing-address rows.
constexpr const char* kMailingBackground = "background-color: #ffe4c4;";

constexpr int kStateLength = 2;
constexpr int kZipLength = 5;
constexpr int kChildNameLength = 23;

// The label has no parent until it is placed in a layout of the page, which then owns it.
QLabel* Caption(const QString& text, bool bold = false) {
    auto* label = new QLabel(text);
    if (bold) label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

// The first added item becomes current, so a combo shows "Petitioner" or "No" until its builder
// sets it otherwise.
QComboBox* Choices(const char* name, const QStringList& items) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

}  // namespace

// The flags ask for a title bar, system menu, minimize and close buttons, and no maximize button;
// the size is fixed below in any case.
FormsInformationScreen::FormsInformationScreen(Session& session, std::function<void()> backToMain, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session), backToMain_(std::move(backToMain)) {
    // The section names in kInformationSections are indexed by the same entry number that
    // current_, InformationPageOf and BoxOfEntry use.
    setWindowTitle(QString::fromLatin1(kFormsInformationCaption));
    setObjectName(QStringLiteral("FormsInformationScreen"));
    // Left, the window ends; the next use makes a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);

    // Left: the section list. Right: the page holder, and under it the Return button at the right
    // end.
    auto* outer = new QHBoxLayout(this);
    sections_ = new QListWidget;
    sections_->setObjectName(QStringLiteral("SectionList"));
    sections_->setAccessibleName(QStringLiteral("Sections"));
    // Row numbers follow the order of kInformationSections, so a row is an entry number.
    for (const char* entry : kInformationSections) sections_->addItem(QString::fromLatin1(entry));
    // Built with the list as its argument and never stored here.
    new SectionListKeys(sections_);
    // The widest entry plus 28 pixels, so no entry's text is cut off.
    sections_->setFixedWidth(sections_->sizeHintForColumn(0) + 28);
    // Every entry in view.
    sections_->setMinimumHeight(sections_->sizeHintForRow(0) * kInformationSectionCount + 2 * sections_->frameWidth() + 4);
    outer->addWidget(sections_);

    auto* right = new QVBoxLayout;
    auto* pageHolder = new QWidget;
    // The current page is the only widget in this layout; deleting page_ in DiscardPage takes it
    // out again.
    pageArea_ = new QVBoxLayout(pageHolder);
    pageArea_->setContentsMargins(0, 0, 0, 0);
    right->addWidget(pageHolder, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    return_ = new QPushButton(QStringLiteral("Return"));
    return_->setObjectName(QStringLiteral("Return"));
    QFont bold = return_->font();
    bold.setBold(true);
    return_->setFont(bold);
    // Return only closes; closeEvent does the storing, the cleanup and the callback.
    connect(return_, &QPushButton::clicked, this, &FormsInformationScreen::Return);
    bottom->addWidget(return_);
    right->addLayout(bottom);
    outer->addLayout(right, 1);

    // The window takes the size of its largest page.
    QSize largest;
    // Every page is built once to measure it. Entries for which InformationPageChanges says the
    // page is unchanged against current_ are skipped, as ChooseEntry skips them, since their page
    // is already counted.
    for (int entry = 0; entry < kInformationSectionCount; ++entry) {
        if (!InformationPageChanges(current_, entry)) continue;
        DiscardPage();
        current_ = entry;
        BuildPage();
        // An entry of kind none builds no page, so page_ stays null and adds nothing to the size.
        if (page_ != nullptr) largest = largest.expandedTo(page_->sizeHint());
    }
    // The last page measured is dropped. current_ goes back to -1, so the first ChooseEntry
    // compares against no page and builds one.
    DiscardPage();
    current_ = -1;
    // With the holder at least as large as the largest page, switching pages never resizes the
    // window, and the window's size is then fixed.
    pageHolder->setMinimumSize(largest);
    setFixedSize(sizeHint());

    // The list and Return get the filter here; page controls get it in BuildPage. Without it
    // Escape, Enter and Tab would not be handled on them.
    sections_->installEventFilter(this);
    return_->installEventFilter(this);
    // Connected last, so the rows added above and the measuring loop trigger no ChooseEntry.
    connect(sections_, &QListWidget::currentRowChanged, this, &FormsInformationScreen::ChooseEntry);
}

// The list is made with this window as parent but opened as its own window; it is deleted here
// explicitly. A QPointer that is already null gives a null data(), and deleting null does nothing.
FormsInformationScreen::~FormsInformationScreen() { delete lawyerList_.data(); }

// The entry is clamped into range: with n sections, -3 selects row 0 and any entry of n or more
// selects row n - 1. Selecting a different row emits currentRowChanged and so builds the page;
// selecting the row already current builds nothing.
void FormsInformationScreen::Open(int entry) {
    show();
    raise();
    activateWindow();
    sections_->setCurrentRow(std::clamp(entry, 0, kInformationSectionCount - 1));
    sections_->setFocus(Qt::OtherFocusReason);
}

void FormsInformationScreen::Return() { close(); }

// left_ is set first, so the closeEvent that follows skips backToMain_.
void FormsInformationScreen::End() {
    left_ = true;
    close();
}

// The close is put off while this window, or the lawyer list, is in a command; otherwise the
// focused box is stored, the list is deleted and the main screen is called back.
void FormsInformationScreen::closeEvent(QCloseEvent* event) {
    // A question of the window, or of its list of lawyers, is answered first.
    if (CloseWaitsForCommand(this, event)) return;
    // When the list is busy, this close is ignored and repeated once that command returns.
    // singleShot(0) runs the repeat from the event loop rather than inside the list's callback,
    // and the QPointer skips it if this window is gone by then.
    if (lawyerList_ && WaitForCommand(lawyerList_, [self = QPointer<FormsInformationScreen>(this)] {
            // Once the other window's command has returned: closing this one deletes that one.
            if (self) QTimer::singleShot(0, self, [self] { self->close(); });
        })) {
        event->ignore();
        return;
    }
    // Nothing typed is lost, however the window is left.
    StoreFocused();
    // Runs on every accepted close; with WA_DeleteOnClose this window is about to go as well.
    delete lawyerList_.data();
    // left_ is set before the callback, so a second close, including one made from inside the
    // callback, cannot call it again.
    if (!left_) {
        left_ = true;
        backToMain_();
    }
    event->accept();
}

// ---------------------------------------------------------------- the pages

void FormsInformationScreen::ChooseEntry(int entry) {
    // The page a command asks about stays until it is answered.
    if (WaitForCommand(this, [this, entry] { ChooseEntry(entry); })) return;
    // Entries that share the shown page only move current_. The page, its boxes and any text being
    // typed stay as they are.
    if (!InformationPageChanges(current_, entry)) {
        current_ = entry;
        return;
    }
    // current_ is set between the two calls because DiscardPage works on the old page and
    // BuildPage reads the new kind from current_.
    DiscardPage();
    current_ = entry;
    BuildPage();
}

// Entries that share a page each lead to their own box: the one whose
// caption is the entry's name, else the page's first.
QWidget* FormsInformationScreen::BoxOfEntry(int entry) const {
    // A null result lets eventFilter pass Enter or Tab on to the list unchanged.
    if (page_ == nullptr || entry < 0 || entry >= kInformationSectionCount) return nullptr;
    // The section name and each caption both go through SpokenCaption and are compared ignoring
    // case, so only their spoken forms need to match.
    const QString name = SpokenCaption(QString::fromLatin1(kInformationSections[entry]));
    // First choice: a label that has a buddy and whose caption matches; the buddy is the box
    // returned.
    for (const QLabel* caption : page_->findChildren<QLabel*>()) {
        if (caption->buddy() != nullptr && SpokenCaption(caption->text()).compare(name, Qt::CaseInsensitive) == 0) {
            return caption->buddy();
        }
    }
    // Second choice: a box whose accessible name ends in ": " and the name. For the section name
    // "City", a box named "…: City" matches.
    for (QWidget* box : page_->findChildren<QWidget*>()) {
        const QString spoken = box->accessibleName();
        if (spoken.endsWith(QStringLiteral(": ") + name, Qt::CaseInsensitive)) return box;
    }
    return FirstBoxOf(page_);
}

// Only the focused box is stored. The others ran their store when they lost focus, which is the
// only way their text could have changed.
void FormsInformationScreen::StoreFocused() {
    QWidget* focused = focusWidget();
    for (const Store& store : stores_) {
        if (store.box == focused) store.store();
    }
}

// Stores the focused box while it still exists, then forgets every pointer into the page. The
// clearing comes before the focus moves to the list, so the box's FocusOut finds no store, no date
// box and no role combo: leaving a page never prompts about a date or rewrites the roles.
void FormsInformationScreen::DiscardPage() {
    StoreFocused();
    stores_.clear();
    dateBoxes_.clear();
    childAnswers_.clear();
    represented_ = noncustodialRole_ = custodialRole_ = nullptr;
    childName_ = childBirthDate_ = nullptr;
    children_ = nullptr;
    if (page_ != nullptr && page_->isAncestorOf(focusWidget())) sections_->setFocus(Qt::OtherFocusReason);
    // Deleting the page also deletes its layout and every control on it; pageLayout_ is cleared
    // because it would dangle.
    delete page_;
    page_ = nullptr;
    pageLayout_ = nullptr;
}

void FormsInformationScreen::BuildPage() {
    const InformationPage kind = InformationPageOf(current_);
    // An entry with no page leaves page_ null, which DiscardPage, BoxOfEntry and the measuring
    // loop all accept.
    if (kind == InformationPage::none) return;
    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("Page"));
    pageLayout_ = new QVBoxLayout(page_);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    switch (kind) {
        case InformationPage::commonIntroduction:
        case InformationPage::worksheet1Introduction:
        case InformationPage::worksheet2Introduction:
        // The four introduction kinds share one builder, which reads the kind back from current_.
        case InformationPage::coverIntroduction: BuildIntroduction(); break;
        case InformationPage::roles: BuildRoles(); break;
        case InformationPage::parents: BuildParents(); break;
        case InformationPage::employers: BuildEmployers(); break;
        case InformationPage::lawyer: BuildLawyer(); break;
        case InformationPage::firm: BuildFirm(); break;
        case InformationPage::countyAndNotes: BuildCountyAndNotes(); break;
        case InformationPage::worksheet1: BuildWorksheet1(); break;
        case InformationPage::worksheet2: BuildWorksheet2(); break;
        case InformationPage::qualifiedDependents: BuildQualifiedDependents(); break;
        case InformationPage::copyTo: BuildCopyTo(); break;
        case InformationPage::none: break;
    }
    // The stretch keeps the page's content at the top of the fixed-size holder.
    pageLayout_->addStretch();
    // Each box is spoken by its caption, or by its parent and caption.
    for (QGridLayout* grid : page_->findChildren<QGridLayout*>()) {
        NameGridRows(grid, {kNoncustodialParent, kCustodialParent});
    }
    pageArea_->addWidget(page_);
    // Made apart from the window, the page is shown by hand.
    page_->show();

    // The window sees every key first; the page's controls come before
    // "Return" in the tab order, in the order they were made.
    QWidget* last = sections_;
    // Every descendant gets the filter, not only focusable ones. Controls that are their own
    // windows, such as pop-ups, are left out of the tab chain.
    for (QWidget* child : page_->findChildren<QWidget*>()) {
        child->installEventFilter(this);
        if ((child->focusPolicy() & Qt::TabFocus) != 0 && !child->isWindow()) {
            setTabOrder(last, child);
            last = child;
        }
    }
    // The chain runs from the list through the page to Return.
    setTabOrder(last, return_);
}

// Columns 1 and 2 hold the noncustodial and custodial boxes and are at least 200 pixels wide. A
// page's grids appear in the order the builders create them, among the headings and notes.
QGridLayout* FormsInformationScreen::NewGrid() {
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnMinimumWidth(2, 200);
    pageLayout_->addLayout(grid);
    return grid;
}

// The stylesheet set here replaces the bold one Caption set, so it states bold again alongside the
// blue.
QLabel* FormsInformationScreen::AddHeading(const QString& text) {
    QLabel* heading = Caption(text, true);
    heading->setStyleSheet(QString::fromLatin1(kBlue) + QStringLiteral(" font-weight: bold;"));
    pageLayout_->addWidget(heading);
    return heading;
}

QLabel* FormsInformationScreen::AddNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    pageLayout_->addWidget(note);
    return note;
}

// field returns a reference into the session and is called both now and at each store, so the box
// always reads and writes the live member. A date box takes kDateBoxLength as its length and
// ignores options.maxLength; it joins dateBoxes_, so eventFilter filters its keys and checks it
// when it is left.
QLineEdit* FormsInformationScreen::NewBox(const char* name, std::function<std::string&()> field,
                                          InformationBoxOptions options) {
    auto* box = new QLineEdit(Q(field()));
    box->setObjectName(QString::fromLatin1(name));
    if (options.date) {
        box->setMaxLength(static_cast<int>(kDateBoxLength));
        dateBoxes_.push_back(box);
    } else if (options.maxLength > 0) {
        box->setMaxLength(options.maxLength);
    }
    if (options.mailing) box->setStyleSheet(QString::fromLatin1(kMailingBackground));
    stores_.push_back({box, [box, field = std::move(field), date = options.date] {
                           // An incomplete date is refused: the field keeps its last whole date.
                           const std::string text = box->text().toStdString();
                           // A box that is not a date always stores its text, an empty one
                           // included.
                           if (!date || IsCompleteDateBoxText(text)) field() = text;
                       }});
    return box;
}

// Appends one row below the grid's current rows: a caption in column 0, the noncustodial box in
// column 1 and the custodial box in column 2.
void FormsInformationScreen::AddParentRow(QGridLayout* grid, const QString& caption, ParentText field,
                                          const char* name, InformationBoxOptions options) {
    const int row = grid->rowCount();
    grid->addWidget(Caption(caption, options.bold), row, 0);
    DocumentInformation& information = session_.supportCase.documentInformation;
    // The two employers' rows share their captions.
    QString spoken = caption;
    // For the name "employer2Street" with the caption "Street", the caption has no "EMPLOYER" and
    // the stem starts with "employer", so stem[8] is '2' and the spoken name becomes "Employer #2
    // Street". "EMPLOYER #1 NAME" already contains "EMPLOYER" and stays as it is. A bare
    // "employer" falls back to '1'.
    if (const std::string_view stem(name); !caption.contains(QStringLiteral("EMPLOYER")) && stem.starts_with("employer")) {
        spoken = QStringLiteral("Employer #%1 %2").arg(QLatin1Char(stem.size() > 8 ? stem[8] : '1')).arg(caption);
    }
    // Object names carry the parent, as in "noncustodial.partyCity", so the two boxes of a row
    // have different names.
    const std::string noncustodial = std::string("noncustodial.") + name;
    const std::string custodial = std::string("custodial.") + name;
    // Both boxes use the same pointer to member, applied to a different parent's
    // ParentDocumentInformation.
    grid->addWidget(NewBox(noncustodial.c_str(), [&information, field]() -> std::string& {
                        return information.noncustodial.*field;
                    }, options), row, 1);
    grid->addWidget(NewBox(custodial.c_str(), [&information, field]() -> std::string& {
                        return information.custodial.*field;
                    }, options), row, 2);
    // The two boxes just placed are fetched back from the grid to be named for their parents.
    NameFor(grid->itemAtPosition(row, 1)->widget(), kNoncustodialParent, spoken);
    NameFor(grid->itemAtPosition(row, 2)->widget(), kCustodialParent, spoken);
}

// One box in column 1. It is returned for builders that need it; the builders shown here do not
// use it.
QLineEdit* FormsInformationScreen::AddCaseRow(QGridLayout* grid, const QString& caption, CaseText field,
                                              const char* name, InformationBoxOptions options) {
    const int row = grid->rowCount();
    grid->addWidget(Caption(caption, options.bold), row, 0);
    DocumentInformation& information = session_.supportCase.documentInformation;
    QLineEdit* box = NewBox(name, [&information, field]() -> std::string& { return information.*field; }, options);
    grid->addWidget(box, row, 1);
    return box;
}

// Check boxes have no Store: a click writes 1 or 0 into the member at once. clicked fires only on
// the user's action, so setChecked here writes nothing back. Any nonzero value shows as checked.
void FormsInformationScreen::AddFlagRow(QGridLayout* grid, const QString& caption, ParentFlag field,
                                        const char* name) {
    const int row = grid->rowCount();
    grid->addWidget(Caption(caption), row, 0);
    DocumentInformation& information = session_.supportCase.documentInformation;
    int column = 1;
    for (ParentDocumentInformation* parent : {&information.noncustodial, &information.custodial}) {
        auto* check = new QCheckBox;
        check->setObjectName(QString::fromLatin1(parent == &information.noncustodial ? "noncustodial." : "custodial.") +
                             QString::fromLatin1(name));
        check->setChecked(parent->*field != 0);
        // The member pointer is applied to the captured parent, so each box writes only its own
        // parent's flag.
        connect(check, &QCheckBox::clicked, this, [parent, field](bool checked) { parent->*field = checked ? 1 : 0; });
        grid->addWidget(check, row, column++, Qt::AlignHCenter);
    }
}

// While the action runs, the window counts as in a command through CommandInProgress, and the
// focused box is stored first so the action works with text not yet written back.
QPushButton* FormsInformationScreen::AddPageButton(const QString& caption, const char* name,
                                                   std::function<void()> action) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        const CommandInProgress running(this);
        StoreFocused();
        action();
    });
    return button;
}

void FormsInformationScreen::BuildIntroduction() {
    // The introduction text is chosen by the page kind, which covers all four introduction kinds.
    auto* text = new QLabel(Q(InformationIntroduction(InformationPageOf(current_))));
    text->setObjectName(QStringLiteral("Introduction"));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    pageLayout_->addSpacing(40);
    pageLayout_->addWidget(text);
}

void FormsInformationScreen::BuildRoles() {
    QGridLayout* grid = NewGrid();
    represented_ = Choices("representedParty", kRoleItems);
    noncustodialRole_ = Choices("noncustodialRole", kRoleItems);
    custodialRole_ = Choices("custodialRole", kRoleItems);
    const std::pair<const char*, QComboBox*> rows[] = {{"You represent the ", represented_},
                                                        {"Noncustodial Parent is the ", noncustodialRole_},
                                                        {"Custodial Parent is the ", custodialRole_}};
    for (const auto& [caption, combo] : rows) {
        const int row = grid->rowCount();
        grid->addWidget(Caption(QString::fromLatin1(caption)), row, 0);
        grid->addWidget(combo, row, 1);
        // Picking a role leaves the drop-down, which stores it.
        connect(combo, &QComboBox::activated, this, [this, combo = combo] {
            if (ChosenFromOpenList(combo)) sections_->setFocus(Qt::OtherFocusReason);
        });
    }
    // The combos start on their first items and are then set from what the case holds.
    ShowRolesOfCase();
}

// On a combo that cannot be edited, setCurrentText selects the item with that text; a text not in
// the list leaves the combo as it was.
void FormsInformationScreen::ShowRolesOfCase() {
    const RolesShown shown = ShowRoles(session_.supportCase.documentInformation);
    represented_->setCurrentText(Q(shown.represented));
    noncustodialRole_->setCurrentText(Q(shown.noncustodial));
    custodialRole_->setCurrentText(Q(shown.custodial));
}

// All three combos are read together, and choice says which one was left so that StoreRoles can
// decide. The roles are then shown again from the case, so the combos show whatever StoreRoles
// kept.
void FormsInformationScreen::RoleLostFocus(RoleChoice choice) {
    const RolesShown shown{represented_->currentText().toStdString(), noncustodialRole_->currentText().toStdString(),
                           custodialRole_->currentText().toStdString()};
    StoreRoles(session_.supportCase.documentInformation, shown, choice);
    ShowRolesOfCase();
}

void FormsInformationScreen::BuildParents() {
    AddHeading(QStringLiteral("NONCUSTODIAL PARENT        CUSTODIAL PARENT"))->setAlignment(Qt::AlignRight);
    QGridLayout* grid = NewGrid();
    // The names are the main screen's; what is typed here is not kept.
    grid->addWidget(Caption(QStringLiteral("Name")), 0, 0);
    // The Name boxes sit in row 0, placed by hand, so the AddParentRow rows below start under
    // them.
    int column = 1;
    for (const ParentInputs* parent : {&session_.supportCase.noncustodial, &session_.supportCase.custodial}) {
        auto* name = new QLineEdit(Q(parent->name));
        name->setObjectName(column == 1 ? QStringLiteral("noncustodial.name") : QStringLiteral("custodial.name"));
        grid->addWidget(name, 0, column++);
    }
    using P = ParentDocumentInformation;
    AddParentRow(grid, QStringLiteral("Street"), &P::partyStreet, "partyStreet");
    AddParentRow(grid, QStringLiteral("City"), &P::partyCity, "partyCity");
    // The state box takes 2 characters and the zip box 5.
    AddParentRow(grid, QStringLiteral("State"), &P::partyState, "partyState", {.maxLength = kStateLength});
    AddParentRow(grid, QStringLiteral("Zip Code"), &P::partyZip, "partyZip", {.maxLength = kZipLength});
    AddParentRow(grid, QStringLiteral("(Mailing) Street"), &P::mailingStreet, "mailingStreet", {.mailing = true});
    AddParentRow(grid, QStringLiteral("(Mailing) City"), &P::mailingCity, "mailingCity", {.mailing = true});
    AddParentRow(grid, QStringLiteral("(Mailing) State"), &P::mailingState, "mailingState",
                 {.maxLength = kStateLength, .mailing = true});
    AddParentRow(grid, QStringLiteral("(Mailing) Zip Code"), &P::mailingZip, "mailingZip",
                 {.maxLength = kZipLength, .mailing = true});
    AddParentRow(grid, QStringLiteral("Home Phone"), &P::homePhone, "homePhone");
    AddParentRow(grid, QStringLiteral("Work Phone"), &P::workPhone, "workPhone");
    AddParentRow(grid, QStringLiteral("Social Security Number"), &P::socialSecurityNumber, "socialSecurityNumber");
    AddParentRow(grid, QStringLiteral("County of Residence"), &P::countyOfResidence, "countyOfResidence");
    // The two date rows are date boxes, so their keys are filtered and incomplete text is refused.
    AddParentRow(grid, QStringLiteral("Birth Date (mm/dd/yy)"), &P::birthDate, "birthDate", {.date = true});
    AddParentRow(grid, QStringLiteral("Marriage Date (mm/dd/yy)"), &P::marriageDate, "marriageDate", {.date = true});
    AddParentRow(grid, QStringLiteral("Driver's License Number"), &P::driversLicenseNumber, "driversLicenseNumber");
}

void FormsInformationScreen::BuildEmployers() {
    AddHeading(QStringLiteral("NONCUSTODIAL PARENT           CUSTODIAL PARENT"))->setAlignment(Qt::AlignRight);
    QGridLayout* grid = NewGrid();
    using P = ParentDocumentInformation;
    // The bold rows head each employer's block; the plain rows under them are spoken as "Employer
    // #1 …" or "Employer #2 …" by AddParentRow.
    AddParentRow(grid, QStringLiteral("EMPLOYER #1 NAME"), &P::employer1Name, "employer1Name", {.bold = true});
    AddParentRow(grid, QStringLiteral("Street"), &P::employer1Street, "employer1Street");
    AddParentRow(grid, QStringLiteral("City"), &P::employer1City, "employer1City");
    AddParentRow(grid, QStringLiteral("State"), &P::employer1State, "employer1State", {.maxLength = kStateLength});
    AddParentRow(grid, QStringLiteral("Zip Code"), &P::employer1Zip, "employer1Zip", {.maxLength = kZipLength});
    AddParentRow(grid, QStringLiteral("Phone"), &P::employer1Phone, "employer1Phone");
    AddParentRow(grid, QStringLiteral("Gross Yearly Income"), &P::employer1Income, "employer1Income");
    AddParentRow(grid, QStringLiteral("EMPLOYER #2 NAME"), &P::employer2Name, "employer2Name", {.bold = true});
    AddParentRow(grid, QStringLiteral("Street"), &P::employer2Street, "employer2Street");
    AddParentRow(grid, QStringLiteral("City"), &P::employer2City, "employer2City");
    AddParentRow(grid, QStringLiteral("State"), &P::employer2State, "employer2State", {.maxLength = kStateLength});
    AddParentRow(grid, QStringLiteral("Zip Code"), &P::employer2Zip, "employer2Zip", {.maxLength = kZipLength});
    AddParentRow(grid, QStringLiteral("Phone"), &P::employer2Phone, "employer2Phone");
    AddParentRow(grid, QStringLiteral("Gross Yearly Income"), &P::employer2Income, "employer2Income");
}

void FormsInformationScreen::BuildLawyer() {
    QGridLayout* grid = NewGrid();
    AddCaseRow(grid, QStringLiteral("Lawyer Name"), &DocumentInformation::lawyerName, "lawyerName");
    AddCaseRow(grid, QStringLiteral("Lawyer PIN"), &DocumentInformation::lawyerPin, "lawyerPin");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddPageButton(QStringLiteral("Remember This Information"), "RememberThisInformation",
                                     [this] { WriteRemembered(session_); }));
    buttons->addWidget(AddPageButton(QStringLiteral("List of Lawyers"), "ListOfLawyers", [this] { OpenLawyerList(); }));
    buttons->addStretch();
    pageLayout_->addLayout(buttons);
}

void FormsInformationScreen::BuildFirm() {
    QGridLayout* grid = NewGrid();
    using D = DocumentInformation;
    AddCaseRow(grid, QStringLiteral("Firm Name"), &D::firmName, "firmName", {.bold = true});
    AddCaseRow(grid, QStringLiteral("Street"), &D::firmStreet, "firmStreet");
    AddCaseRow(grid, QStringLiteral("City"), &D::firmCity, "firmCity");
    AddCaseRow(grid, QStringLiteral("State"), &D::firmState, "firmState");
    AddCaseRow(grid, QStringLiteral("Zip Code"), &D::firmZip, "firmZip");
    AddCaseRow(grid, QStringLiteral("Phone"), &D::firmPhone, "firmPhone");
    AddCaseRow(grid, QStringLiteral("Fax"), &D::firmFax, "firmFax");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        AddPageButton(QStringLiteral("Remember This"), "RememberThis", [this] { WriteRemembered(session_); }));
    buttons->addStretch();
    pageLayout_->addLayout(buttons);
}

// The notes are plain text kept in caseNotes; unlike the other boxes, they have no length limit
// and are not checked as dates.
void FormsInformationScreen::BuildCountyAndNotes() {
    QGridLayout* grid = NewGrid();
    using D = DocumentInformation;
    AddCaseRow(grid, QStringLiteral("County Where Filing"), &D::county, "county");
    AddCaseRow(grid, QStringLiteral("Exhibit #"), &D::exhibitNumber, "exhibitNumber");
    AddCaseRow(grid, QStringLiteral("Docket #"), &D::docketNumber, "docketNumber");
    pageLayout_->addWidget(Caption(QStringLiteral("Case Notes")));
    std::string& caseNotes = session_.supportCase.documentInformation.caseNotes;
    auto* notes = new QPlainTextEdit(Q(caseNotes));
    notes->setAccessibleName(QStringLiteral("Case Notes"));
    notes->setObjectName(QStringLiteral("caseNotes"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus instead of inserting a tab character, so keyboard navigation through the
    // page still works.
    notes->setTabChangesFocus(true);
    notes->setMinimumHeight(200);
    // The notes box is written back through stores_ like a line box: on focus out, on discard and
    // before a page button acts.
    stores_.push_back({notes, [notes, &caseNotes] { caseNotes = notes->toPlainText().toStdString(); }});
    pageLayout_->addWidget(notes);
    AddNote(QStringLiteral("Case Notes are new this year.  Case Notes do not appear on any forms or documents.  This "
                           "is an area for you to enter 'in-house' or progress notes about the case as needed."));
}

void FormsInformationScreen::BuildWorksheet1() {
    AddHeading(QStringLiteral("NONCUSTODIAL PARENT        CUSTODIAL PARENT"))->setAlignment(Qt::AlignRight);
    QGridLayout* grid = NewGrid();
    // Deviations and requested support here are the same members as on the second worksheet page,
    // so an edit made on one page shows on the other.
    AddParentRow(grid, QStringLiteral("Imputed Income"), &ParentDocumentInformation::imputedIncome, "imputedIncome");
    AddParentRow(grid, QStringLiteral("Estimated Income"), &ParentDocumentInformation::estimatedIncome,
                 "estimatedIncome");
    AddCaseRow(grid, QStringLiteral("Deviations"), &DocumentInformation::deviations, "deviations");
    AddCaseRow(grid, QStringLiteral("Requested Child Support"), &DocumentInformation::requestedSupport,
               "requestedSupport");
}

void FormsInformationScreen::BuildWorksheet2() {
    QGridLayout* grid = NewGrid();
    using D = DocumentInformation;
    AddCaseRow(grid, QStringLiteral("Deviations"), &D::deviations, "deviations");
    AddCaseRow(grid, QStringLiteral("Requested Child Support"), &D::requestedSupport, "requestedSupport");
    AddCaseRow(grid, QStringLiteral("Date On Worksheet"), &D::worksheetDate, "worksheetDate");
    AddCaseRow(grid, QStringLiteral("Dependents"), &D::worksheetDependents, "worksheetDependents");
    pageLayout_->addSpacing(12);
    pageLayout_->addWidget(Caption(QStringLiteral("INCOME SOURCES"), true));
    pageLayout_->addWidget(Caption(QStringLiteral("(Method Used To Determine Income)")));
    QGridLayout* sources = NewGrid();
    // Each parent's heading stands over that parent's column of boxes.
    int column = 1;
    // The headings take row 0, columns 1 and 2, over the columns where AddFlagRow puts each
    // parent's check box.
    for (const QString& parent : {QStringLiteral("Noncustodial"), QStringLiteral("Custodial")}) {
        auto* heading = new QLabel(parent);
        heading->setStyleSheet(QString::fromLatin1(kBlue) + QStringLiteral(" font-weight: bold;"));
        sources->addWidget(heading, 0, column++, Qt::AlignHCenter);
    }
    using P = ParentDocumentInformation;
    AddFlagRow(sources, QStringLiteral("Parent Financial Statement"), &P::incomeByFinancialStatement,
               "incomeByFinancialStatement");
    AddFlagRow(sources, QStringLiteral("Other Sources"), &P::incomeByOtherSources, "incomeByOtherSources");
    AddFlagRow(sources, QStringLiteral("CSRU Median Income"), &P::incomeByMedianIncome, "incomeByMedianIncome");
}

void FormsInformationScreen::BuildQualifiedDependents() {
    auto* title = Caption(QStringLiteral("QUALIFIED ADDITONAL DEPENDENT CHILDREN INFORMATION"), true);
    pageLayout_->addWidget(title);
    pageLayout_->addWidget(Caption(QStringLiteral("This information appears only on Form 2.")));
    QGridLayout* grid = NewGrid();
    // The name and birth date boxes have no Store: they hold a draft child that only AddChild
    // takes into the case.
    childName_ = new QLineEdit;
    childName_->setObjectName(QStringLiteral("childName"));
    childName_->setMaxLength(kChildNameLength);
    childBirthDate_ = new QLineEdit;
    childBirthDate_->setObjectName(QStringLiteral("childBirthDate"));
    childBirthDate_->setMaxLength(static_cast<int>(kDateBoxLength));
    // As a date box, the birth date has its keys filtered and incomplete text refused, with the
    // exceptions RefusesDate makes for Add Child and Clear.
    dateBoxes_.push_back(childBirthDate_);
    grid->addWidget(Caption(QStringLiteral("Name")), 0, 0);
    grid->addWidget(childName_, 0, 1);
    grid->addWidget(Caption(QStringLiteral("Date of Birth (mm/dd/yy)")), 1, 0);
    grid->addWidget(childBirthDate_, 1, 1);
    const std::pair<const char*, const char*> questions[] = {
        {"Court or Administrative Order?", "courtOrder"},
        {"In Court Statement and Consent?", "inCourtStatement"},
        {"Paternity Affidavit?", "paternityAffidavit"},
        {"Was this child born during the marriage?", "bornDuringMarriage"},
    };
    for (const auto& [question, name] : questions) {
        const int row = grid->rowCount();
        grid->addWidget(Caption(QString::fromLatin1(question)), row, 0);
        QComboBox* answer = Choices(name, kAnswerItems);
        grid->addWidget(answer, row, 1);
        // The answers are kept in the order of the questions, which is the order AddChild reads
        // them by index 0 to 3.
        childAnswers_.push_back(answer);
    }
    // On a newly built page the last question, whether the child was born during the marriage,
    // starts at "Yes".
    childAnswers_.back()->setCurrentText(QStringLiteral("Yes"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddPageButton(QStringLiteral("Add Child"), "AddChild", [this] { AddChild(); }));
    buttons->addWidget(AddPageButton(QStringLiteral("Remove"), "RemoveChild", [this] { RemoveChild(); }));
    buttons->addWidget(AddPageButton(QStringLiteral("Clear"), "ClearChild", [this] { ClearChildEntry(); }));
    buttons->addStretch();
    pageLayout_->addLayout(buttons);

    children_ = new QListWidget;
    children_->setAccessibleName(QStringLiteral("Qualified additional dependent children"));
    children_->setObjectName(QStringLiteral("QualifiedDependents"));
    // The entries are shown in a fixed-pitch font, so the heading label can line up over their
    // columns.
    children_->setFont(FixedPitchFont());
    // Headings over the list's columns, in the list's own font and indent.
    auto* heading = new QLabel(Q(QualifiedDependentHeading()));
    heading->setObjectName(QStringLiteral("QualifiedDependentsHeading"));
    heading->setFont(children_->font());
    // The indent is the list's frame width plus 2 pixels, so the heading starts where the list's
    // text does.
    heading->setIndent(children_->frameWidth() + 2);
    pageLayout_->addWidget(heading);
    auto* legend = new QLabel(QString::fromLatin1(kQualifiedDependentLegend));
    legend->setObjectName(QStringLiteral("QualifiedDependentsLegend"));
    legend->setWordWrap(true);
    children_->setMinimumHeight(160);
    pageLayout_->addWidget(children_);
    pageLayout_->addWidget(legend);
    ShowChildren();
}

// Rebuilds the list from the case's lines. No row is left current, so RemoveChild finds nothing
// chosen until the user picks one.
void FormsInformationScreen::ShowChildren() {
    children_->clear();
    for (const std::string& line : session_.supportCase.documentInformation.qualifiedDependentChildren) {
        children_->addItem(Q(line));
    }
    children_->setCurrentRow(-1);
}

// The four answers become booleans from their texts. Without a dialogs object nothing is added.
// When AddQualifiedDependent refuses, the draft stays for correction; on success the list is
// rebuilt and the draft emptied.
void FormsInformationScreen::AddChild() {
    const auto yes = [this](std::size_t i) { return childAnswers_[i]->currentText() == QStringLiteral("Yes"); };
    const QualifiedDependentChild entry{childName_->text().toStdString(), childBirthDate_->text().toStdString(),
                                        yes(0), yes(1), yes(2), yes(3)};
    if (session_.dialogs == nullptr ||
        !AddQualifiedDependent(session_.supportCase.documentInformation, entry, *session_.dialogs)) {
        return;
    }
    ShowChildren();
    ClearChildEntry();
}

void FormsInformationScreen::RemoveChild() {
    std::optional<std::size_t> selected;
    // A row counts as chosen only when it is both current and selected; otherwise nullopt is
    // passed, and RemoveQualifiedDependent handles that case with its dialogs.
    if (children_->currentRow() >= 0 && children_->currentItem()->isSelected()) {
        selected = static_cast<std::size_t>(children_->currentRow());
    }
    if (session_.dialogs == nullptr ||
        !RemoveQualifiedDependent(session_.supportCase.documentInformation, selected, *session_.dialogs)) {
        return;
    }
    ShowChildren();
}

void FormsInformationScreen::ClearChildEntry() {
    childName_->clear();
    childBirthDate_->clear();
    // Clearing sets all four answers to "No", the last one included.
    for (QComboBox* answer : childAnswers_) answer->setCurrentText(QStringLiteral("No"));
}

void FormsInformationScreen::BuildCopyTo() {
    AddNote(QStringLiteral("If you 'carbon copy' or 'cc' other parties, you can enter two of these people or "
                           "offices here."));
    QGridLayout* grid = NewGrid();
    AddCaseRow(grid, QStringLiteral("Copy to #1"), &DocumentInformation::copyTo1, "copyTo1");
    AddCaseRow(grid, QStringLiteral("Copy to #2"), &DocumentInformation::copyTo2, "copyTo2");
}

// Each open makes a fresh list and deletes the previous one, except while the previous one runs a
// command.
void FormsInformationScreen::OpenLawyerList() {
    // The list asking a question stays as it is.
    if (lawyerList_ && CommandRunning(lawyerList_)) return;
    delete lawyerList_.data();
    lawyerList_ = new LawyerListWindow(session_, [this] {
        // Back to this window with the chosen lawyer shown.
        activateWindow();
        raise();
        // The lawyer boxes read the session only when they are built, so the page is rebuilt to
        // show a lawyer chosen in the list; any other page is left alone.
        if (InformationPageOf(current_) == InformationPage::lawyer) {
            DiscardPage();
            BuildPage();
        }
    }, this);
    lawyerList_->Open();
}

// ----------------------------------------------------------- keys and focus

bool FormsInformationScreen::RefusesDate(QObject* left) const {
    // Only line boxes are checked; other controls are never refused.
    auto* box = qobject_cast<QLineEdit*>(left);
    // The child's birth date too, unless it is left for Add Child or Clear,
    // which check or empty the entry themselves (Add Child with its own messages).
    if (box != nullptr && box == childBirthDate_) {
        const QWidget* to = QApplication::focusWidget();
        const QString goingTo = to != nullptr ? to->objectName() : QString();
        if (goingTo == QStringLiteral("AddChild") || goingTo == QStringLiteral("ClearChild")) return false;
    }
    // While a refusal is shown, refusingDate_ stops the box's next focus loss from starting a
    // second one. The box must be a date box of this page holding incomplete text.
    return box != nullptr && !refusingDate_ &&
           std::find(dateBoxes_.begin(), dateBoxes_.end(), box) != dateBoxes_.end() &&
           !IsCompleteDateBoxText(box->text().toStdString());
}

void FormsInformationScreen::RefuseIncompleteDate(QObject* left) {
    auto* box = qobject_cast<QLineEdit*>(left);
    // The CommandInProgress guard makes a close or a change of section wait while the message is
    // up.
    if (box == nullptr) return;
    const CommandInProgress running(this);
    refusingDate_ = true;
    // The QPointer is checked after Tell, so a box deleted while the message was shown is not
    // touched.
    const QPointer<QLineEdit> refused(box);
    Tell(session_, kIncompleteDateMessage);
    // The focus goes back only while the window is visible; the text is selected so the next key
    // replaces it.
    if (refused && isVisible()) {
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
    }
    refusingDate_ = false;
}

bool FormsInformationScreen::eventFilter(QObject* watched, QEvent* event) {
    // KeyboardContractTakes sees each event first; what it takes goes no further.
    if (KeyboardContractTakes(watched, event)) return true;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Escape anywhere in the window closes it, through closeEvent.
            if (key->key() == Qt::Key_Escape) {
                Return();
                return true;
            }
            if (PressFocusedButton(watched, *key)) return true;
            // Enter or Tab on the section list: into the box of the chosen entry (Tab selects its text).
            if (watched == sections_ && (IsEnterKey(*key) || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier))) {
                // Enter moves focus with OtherFocusReason and Tab with TabFocusReason, so only Tab
                // selects the box's text. With no box to go to, the key goes on to the list.
                if (QWidget* box = BoxOfEntry(sections_->currentRow())) {
                    box->setFocus(IsEnterKey(*key) ? Qt::OtherFocusReason : Qt::TabFocusReason);
                    return true;
                }
                return false;
            }
            // Only one typed character into one of this page's date boxes is filtered; any other
            // key is passed on.
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (box == nullptr || std::find(dateBoxes_.begin(), dateBoxes_.end(), box) == dateBoxes_.end() ||
                !TypesCharacter(*key) || key->text().size() != 1) {
                return false;
            }
            const QChar typed = key->text().at(0);
            const bool selection = box->hasSelectedText();
            // insertAt is where the key would land: the selection's start, or else the cursor.
            const int insertAt = selection ? box->selectionStart() : box->cursorPosition();
            // The filter gets the text, the selection's start and length (both 0 without one) and
            // the character, with anything outside ASCII passed as '?'.
            const DateKeyResult result = DateKeyFilterOverSelection(
                box->text().toStdString(), static_cast<std::size_t>(selection ? box->selectionStart() : 0),
                static_cast<std::size_t>(selection ? box->selectedText().size() : 0),
                typed.unicode() < 128 ? static_cast<char>(typed.unicode()) : '?');
            // The box is reset when the filter changed the text, or when it accepted a key over a
            // selection. If the filter dropped the selected characters and accepted the key, the
            // cursor is placed at the selection's start, clamped to the new length, and QLineEdit
            // inserts the key there once the filter returns false.
            if (const QString text = Q(result.text); text != box->text() || (selection && result.keyAccepted)) {
                // The selection has gone: the key goes where it began.
                box->setText(text);
                box->setCursorPosition(std::min(insertAt, static_cast<int>(text.size())));
            }
            if (result.caretToEnd) box->end(false);
            // An accepted key goes on to QLineEdit; a refused key is eaten here.
            return !result.keyAccepted;
        }
        case QEvent::FocusOut: {
            // The store runs before any refusal, so a complete date is already in the case. An
            // incomplete one is not stored, and the field keeps its last whole date.
            for (const Store& store : stores_) {
                if (store.box == watched) store.store();
            }
            // Only focus changes made by the user are checked, so moves made in code, such as
            // DiscardPage's, never prompt.
            if (IsUserFocusChange(static_cast<QFocusEvent*>(event)->reason()) && RefusesDate(watched)) {
                // The box finishes leaving first, so that the focus and the
                // selection it is given back stay.
                static_cast<QObject*>(watched)->event(event);
                RefuseIncompleteDate(watched);
                return true;
            }
            // Leaving a role combo stores the three roles. This is skipped for a box whose date
            // was refused, since that path has already returned.
            if (watched == represented_) RoleLostFocus(RoleChoice::represented);
            else if (watched == noncustodialRole_) RoleLostFocus(RoleChoice::noncustodial);
            else if (watched == custodialRole_) RoleLostFocus(RoleChoice::custodial);
            return false;
        }
        // Other events pass on untouched.
        default: return false;
    }
}

}  // namespace brenmoor
