/*
 * Builds a companion window with one panel per parent, noncustodial first, whose line edits and
 * combo boxes write straight into that parent's credits in the session's support case through
 * accessor lambdas stored beside each widget. Refresh copies the case back into the widgets, and
 * the constructor, Open and Leave all end on it. Leave finishes the typed amount and the school
 * districts, hides the window and calls the left callback. The event filter sends label clicks to
 * help, screens keys typed into amount fields and commits an amount when its field loses focus.
 * School district edits also notify the main-screen inputs and the changed callback, while credit
 * texts and dependent counts only update the case.
 */
#include "ui/dialogs/AdditionalCreditsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/MainScreenInputs.h"
#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "ui/widgets/AccessibleNames.h"
#include "session/UserDialogs.h"
#include "ui/widgets/KeyboardContract.h"

namespace brenmoor {
namespace {

// Converts a std::string to QString; fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Text shown by the "?" button beside the prevent-updating check box.
constexpr const char* kQuestionMark =
    "The Child Tax Credit is automatically calculated by the program.\n\n"
    "Checking the box prevents the program from overwriting what is entered. This will also turn off the part of "
    "the 'what if' analysis about the effect of claiming the children as tax dependents.\n\n"
    "If there are tax dependent children over age 17 or you entered other tax credits besides the Child Tax Credit, "
    "you will need to check this box to prevent the program from erasing the amount of tax credit you have "
    "entered.\n\n"
    "Click the Help! button to see more information about the Child Tax Credit.";

// Question asked by Help; a yes answer goes on to show kIrsVersion.
constexpr const char* kHelp =
    "In this area you can enter the description and totals of any additional Federal or State tax credits.  A tax "
    "credit is subtracted from the tax owed. An adjustment to income reduces the taxable income and should not be "
    "entered here.\n\n"
    "In these fields you need to put in the total child tax credit(s) such as up to $1,000 child tax credits that "
    "may be available.\n\n"
    "The $1,000 Child Tax Credit is now programmed automatically.  The Child Tax Credit will be applied to any "
    "dependents under age 17.   This is why you are asked if any dependents are aged 17 years or older.\n\n"
    "Maximum length of descriptions is 25 characters.\n\n"
    "You can now enter the school tax surcharge liability for each parent.\n\n"
    "Would you like the Federal IRS English version of the Child Tax Credit?";

constexpr const char* kIrsVersion =
    "CHILD TAX CREDIT\n"
    "(HR 2014, The Taxpayer Relief Act of 1997)\n"
    "(HR 2015, the Balanced Budget Act of 1997)\n"
    "\n"
    "The Act provides taxpayers with a child tax credit for each qualifying child under 17 years of age.  A "
    "qualifying child is a child, descendant, stepchild or eligible foster child whom the taxpayer can claim as a "
    "dependent.  The credit is reduced by $50 for each $1,000, or part of $1,000, by which the taxpayer's modified "
    "adjusted gross income exceeds $110,000 for married taxpayers filing jointly, $75,000 for single taxpayers and "
    "heads of household, and $55,000 for married taxpayers filing separately.";

using CreditMember = std::string AdditionalCredits::*;

}  // namespace

// Qt::Window makes this a top-level window even with an owner. Both parents' panels are built in
// one loop, noncustodial first, so texts_, dependents_ and districts_ each hold the noncustodial
// entries before the custodial ones; texts_ ends with eight entries, four per parent.
AdditionalCreditsWindow::AdditionalCreditsWindow(Session& session, MainScreenInputs& inputs,
                                                 std::function<void()> changed, std::function<void()> left,
                                                 QWidget* owner)
    : CompanionWindow(session, inputs, std::move(changed), std::move(left), owner, Qt::Window) {
    setWindowTitle(QStringLiteral("ADDITIONAL TAX CREDITS & SURCHARGES"));
    setObjectName(QStringLiteral("AdditionalCreditsWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* panels = new QHBoxLayout;

    // District names are read from the session's surtax table once, and both parents' lists get
    // the same entries.
    QStringList districts;
    for (const std::string& district : session_.surtaxTable) districts << Q(district);

    for (ParentSide parent : {ParentSide::Noncustodial, ParentSide::Custodial}) {
        const bool nc = parent == ParentSide::Noncustodial;
        const QString prefix = nc ? QStringLiteral("Noncustodial") : QStringLiteral("Custodial");
        auto* panel = new QGroupBox;
        auto* grid = new QGridLayout(panel);
        auto* heading = new QLabel(nc ? QStringLiteral("Noncustodial Parent") : QStringLiteral("Custodial Parent"));
        heading->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
        // A click on either heading shows who is who; headings_ is how eventFilter recognizes
        // them.
        heading->installEventFilter(this);
        headings_.push_back(heading);
        grid->addWidget(heading, 0, 0, 1, 3);
        // The column caption counts as a help label, so a click on it opens Help.
        auto* columns = new QLabel(QStringLiteral("Description                                            Amount"));
        columns->installEventFilter(this);
        helpLabels_.push_back(columns);
        grid->addWidget(columns, 1, 1, 1, 2);

        // Pointers to members of AdditionalCredits let one loop build both credit rows, each with
        // a description edit and an amount edit.
        const struct {
            const char* label;
            const char* name;
            CreditMember description;
            CreditMember amount;
        } lines[] = {{"Federal Credits", "Federal", &AdditionalCredits::federalCreditDescription,
                      &AdditionalCredits::federalCreditAmount},
                     {"State Credits", "State", &AdditionalCredits::stateCreditDescription,
                      &AdditionalCredits::stateCreditAmount}};
        // Rows 0 and 1 hold the heading and the column caption, so Federal goes on row 2, State on
        // 3, dependents on 4, the surtax label on 5 and the district list on 6.
        int row = 2;
        // Keeps the first description edit made for this parent, the Federal one; focus moves
        // there after a district is chosen from the open list.
        QLineEdit* federalDescription = nullptr;
        for (const auto& line : lines) {
            auto* label = new QLabel(QString::fromLatin1(line.label));
            label->installEventFilter(this);
            helpLabels_.push_back(label);
            grid->addWidget(label, row, 0);
            for (bool amount : {false, true}) {
                auto* edit = new QLineEdit;
                edit->setObjectName(prefix + QString::fromLatin1(line.name) +
                                    (amount ? QStringLiteral("CreditAmount") : QStringLiteral("CreditDescription")));
                // The key filter in eventFilter also screens each keystroke typed into an amount
                // field.
                edit->setMaxLength(amount ? static_cast<int>(kAmountMaxLength)
                                          : static_cast<int>(kCreditDescriptionMaxLength));
                if (amount) {
                    edit->setAlignment(Qt::AlignRight);
                    // Wide enough for an amount such as 9999999999.99, plus 12 pixels of padding.
                    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9999999999.99")) + 12);
                } else {
                    // A description field is at least eighteen M characters wide.
                    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 18);
                }
                edit->installEventFilter(this);
                // The lambda looks the parent up in the session's support case on every call, so
                // it always reaches the case the session holds at that moment; member picks the
                // amount string or the description string.
                auto field = [this, parent, member = amount ? line.amount : line.description]() -> std::string& {
                    return ParentOf(session_.supportCase, parent).credits.*member;
                };
                // textEdited fires only for user typing, not for the setText in Refresh, so
                // refreshing never writes back into the case.
                connect(edit, &QLineEdit::textEdited, this, [field](const QString& text) { field() = text.toStdString(); });
                grid->addWidget(edit, row, amount ? 2 : 1);
                NameFor(edit, nc ? kNoncustodialParent : kCustodialParent,
                        QString::fromLatin1(line.label) + (amount ? QStringLiteral(" amount") : QStringLiteral(" description")));
                // Refresh, Leave and eventFilter all walk texts_; amount tells them which entries
                // get amount handling.
                texts_.push_back({edit, field, amount});
                // The inner loop makes the description before the amount, so the first description
                // seen is the Federal one.
                if (!amount && federalDescription == nullptr) federalDescription = edit;
            }
            ++row;
        }

        auto* dependentsLabel = new QLabel(QStringLiteral("Number of Dependents Age Seventeen and Older"));
        dependentsLabel->setWordWrap(true);
        dependentsLabel->installEventFilter(this);
        helpLabels_.push_back(dependentsLabel);
        grid->addWidget(dependentsLabel, row, 0, 1, 2);
        auto* dependents = new QComboBox;
        dependents->setObjectName(prefix + QStringLiteral("Dependents17"));
        // Counts 0 to 15 are offered; the case stores the chosen text, for example "3".
        for (int i = 0; i <= 15; ++i) dependents->addItem(QString::number(i));
        dependents->installEventFilter(this);
        FollowKeyboardContract(dependents);
        auto dependentsField = [this, parent]() -> std::string& {
            return ParentOf(session_.supportCase, parent).credits.dependentsAge17AndOlder;
        };
        // A count takes effect at the next recalculation.
        connect(dependents, &QComboBox::activated, this,
                [dependents, dependentsField](int) { dependentsField() = dependents->currentText().toStdString(); });
        // Refresh selects the entry whose text matches what the case stores.
        dependents_.push_back({dependents, dependentsField});
        NameFor(dependents, nc ? kNoncustodialParent : kCustodialParent, dependentsLabel->text());
        grid->addWidget(dependents, row, 2);
        ++row;

        auto* surtaxLabel = new QLabel(QStringLiteral("School District Surtax"));
        surtaxLabel->installEventFilter(this);
        (nc ? ncSurtaxLabel_ : cSurtaxLabel_) = surtaxLabel;
        grid->addWidget(surtaxLabel, row, 0);
        auto* district = new QComboBox;
        district->setObjectName(prefix + QStringLiteral("SchoolDistrict"));
        district->setEditable(true);
        // Typed names are not added to the list; they still reach the case through the line edit's
        // textEdited connection below.
        district->setInsertPolicy(QComboBox::NoInsert);
        district->addItems(districts);
        district->setMinimumContentsLength(28);
        district->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto districtField = [this, parent]() -> std::string& {
            return ParentOf(session_.supportCase, parent).credits.schoolDistrict;
        };
        // The lambdas capture this entry's position rather than a reference to it, because
        // districts_ may reallocate when the second parent's entry is pushed.
        const std::size_t index = districts_.size();
        // activated fires on a user choice: the chosen text goes to the case, then the main-screen
        // inputs and the changed callback are told.
        connect(district, &QComboBox::activated, this, [this, index](int) {
            const District& d = districts_[index];
            d.field() = d.box->currentText().toStdString();
            // While a file is read the custodial list's choices wait for its recalculation.
            inputs_.SchoolDistrictChanged();
            changed_();
            // Only when ChosenFromOpenList holds for the list does focus move on, to this parent's
            // Federal description.
            if (ChosenFromOpenList(d.box)) d.nextFocus->setFocus(Qt::OtherFocusReason);
        });
        FollowKeyboardContract(district);
        // Each keystroke in the editable part is stored and reported as a choice is, but focus
        // stays where it is.
        connect(district->lineEdit(), &QLineEdit::textEdited, this, [this, index](const QString& text) {
            const District& d = districts_[index];
            d.field() = text.toStdString();
            inputs_.SchoolDistrictChanged();
            changed_();
        });
        districts_.push_back({district, districtField, federalDescription});
        NameFor(district, nc ? kNoncustodialParent : kCustodialParent, surtaxLabel->text());
        // The list spans all three columns on the row below its label.
        grid->addWidget(district, row + 1, 0, 1, 3);
        panels->addWidget(panel);
    }
    layout->addLayout(panels);

    auto* bottom = new QHBoxLayout;
    // Right-to-left direction puts the box after its caption, which ends in an arrow pointing at
    // it.
    preventUpdate_ = new QCheckBox(QStringLiteral("Check this box to prevent automatic updating --->"));
    preventUpdate_->setObjectName(QStringLiteral("PreventCreditUpdate"));
    preventUpdate_->setLayoutDirection(Qt::RightToLeft);
    // The case stores 1 or 0; setChecked in Refresh does not emit clicked, so only a user click
    // writes it.
    connect(preventUpdate_, &QCheckBox::clicked, this,
            [this](bool checked) { session_.supportCase.preventCreditUpdate = checked ? 1 : 0; });
    bottom->addWidget(preventUpdate_);
    auto* question = new QPushButton(QStringLiteral("?"));
    question->setObjectName(QStringLiteral("QuestionMark"));
    question->setAccessibleName(QStringLiteral("Why prevent automatic updating?"));
    preventUpdate_->setAccessibleName(QStringLiteral("Prevent automatic updating of the credits"));
    connect(question, &QPushButton::clicked, this, [this] { Tell(session_, kQuestionMark); });
    bottom->addWidget(question);
    bottom->addStretch();
    auto* help = new QPushButton(QStringLiteral("HELP!"));
    help->setObjectName(QStringLiteral("Help"));
    connect(help, &QPushButton::clicked, this, [this] { Help(); });
    bottom->addWidget(help);
    auto* back = new QPushButton(QStringLiteral("RETURN"));
    back->setObjectName(QStringLiteral("Return"));
    // RETURN leaves the window the same way as Escape and the close box.
    connect(back, &QPushButton::clicked, this, [this] { Leave(); });
    bottom->addWidget(back);
    layout->addLayout(bottom);
    auto* note = new QLabel(QStringLiteral("For information on the Child Tax Credit, click HELP!"));
    layout->addWidget(note);
    // Fills the widgets from the case before the window is first shown.
    Refresh();
}

// Refreshes first so the window shows the case as it is now, including lines the engine has
// rewritten since the window was last left.
void AdditionalCreditsWindow::Open() {
    Refresh();
    show();
    raise();
    activateWindow();
}

// Edits are set only when they differ from the case, so an unchanged field keeps its cursor and
// selection.
void AdditionalCreditsWindow::Refresh() {
    for (const Text& text : texts_) {
        const QString value = Q(text.field());
        if (text.edit->text() != value) text.edit->setText(value);
    }
    // Signals are blocked while the index is set; a stored text that is not in the list makes
    // findText return -1, which max turns into index 0, showing "0".
    for (const auto& [box, field] : dependents_) {
        QSignalBlocker block(box);
        box->setCurrentIndex(std::max(0, box->findText(Q(field()))));
    }
    for (const District& district : districts_) {
        const QString value = Q(district.field());
        // A list already showing the stored text is left alone, so a district being typed is not
        // disturbed.
        if (district.box->currentText() == value) continue;
        QSignalBlocker block(district.box);
        // A text that is not an entry leaves no entry current, so the arrows start at the top.
        district.box->setCurrentIndex(district.box->findText(value));
        district.box->setEditText(value);
    }
    // Any nonzero stored value shows as checked.
    preventUpdate_->setChecked(session_.supportCase.preventCreditUpdate != 0);
}

// Returns at once when the window is already hidden, so close, Escape and deactivation together
// leave only once. A focused amount field has had no focus-out yet, so it is committed here; each
// district then goes through FinishSchoolDistrict before Refresh shows the results, the window
// hides and left_ tells the main screen.
void AdditionalCreditsWindow::Leave() {
    if (!isVisible()) return;
    for (const Text& text : texts_) {
        if (text.amount && text.edit->hasFocus()) inputs_.CreditAmountCommitted(text.field());
    }
    for (const District& district : districts_) district.field() = FinishSchoolDistrict(district.field());
    Refresh();
    hide();
    left_();
}

// Without a dialogs object nothing is shown; a yes to the kHelp question also shows kIrsVersion.
void AdditionalCreditsWindow::Help() {
    if (session_.dialogs == nullptr) return;
    if (session_.dialogs->AskYesNo(kHelp, {}, false, MessageIcon::Question)) Tell(session_, kIrsVersion);
}

// Without a program starter the user is only told that the editor cannot start.
void AdditionalCreditsWindow::AskToEditSurtaxList() {
    if (session_.programStarter == nullptr) return Tell(session_, "Unable to start the text editor.");
    EditSurtaxList(session_, *session_.programStarter);
}

// Sees events for every label, edit and combo box that installed this filter; returning true
// consumes the event. Single mouse releases act on the headings, the custodial surtax label and
// the help labels. Double clicks act on the noncustodial surtax label, the dependents lists and
// the description edits.
bool AdditionalCreditsWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto isOne = [watched](const std::vector<QObject*>& list) {
        return std::find(list.begin(), list.end(), watched) != list.end();
    };
    if (event->type() == QEvent::MouseButtonRelease) {
        if (isOne(headings_)) {
            ShowWhoIsWho(session_);
            return true;
        }
        if (watched == cSurtaxLabel_) {
            AskToEditSurtaxList();
            return true;
        }
        if (isOne(helpLabels_)) {
            Help();
            return true;
        }
    }
    // These act on a double click, so a single click into an edit or a list still works normally.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ncSurtaxLabel_) {
            AskToEditSurtaxList();
            return true;
        }
        for (const auto& dependents : dependents_) {
            if (watched == dependents.first) {
                Help();
                return true;
            }
        }
        for (const Text& text : texts_) {
            if (!text.amount && watched == text.edit) {
                Help();
                return true;
            }
        }
    }
    // What follows applies only to the credit edits; any other watched object passes through
    // untouched.
    for (const Text& text : texts_) {
        if (watched != text.edit) continue;
        if (event->type() == QEvent::KeyPress && text.amount) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            // Backspace, non-printing keys and Ctrl combinations pass through, so deleting, moving
            // the cursor and shortcuts keep working.
            if (key->key() == Qt::Key_Backspace) return false;
            if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier)) return false;
            // The current text and the typed character go to AcceptAmountKey; when it refuses the
            // key, returning true drops it before the edit sees it.
            return !AcceptAmountKey(text.edit->text().toStdString(), typed.at(0).toLatin1(), true);
        }
        if (event->type() == QEvent::FocusOut && text.amount) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to window deactivation or to a popup is not a commit; any other loss
            // commits the amount through the main-screen inputs and then shows the stored value.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                inputs_.CreditAmountCommitted(text.field());
                text.edit->setText(Q(text.field()));
            }
        }
        return false;
    }
    return false;
}

}  // namespace brenmoor
