/*
 * Creates the main screen's input widgets and binds each to a field of the session's support case:
 * user edits, choices and clicks write into the case, and Refresh writes the case back into every
 * widget. Each binding is kept in a vector with its kind and accessor, and one event filter on
 * every bound widget sends key presses, focus changes and mouse presses to the rules of
 * MainScreenInputs, such as amount key checks, the period selector and split custody protection.
 * What the window must do in turn, such as recalculate, move the focus or ask a period, goes
 * through the effects callbacks given at construction.
 */
#include "ui/widgets/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "core/engine/SplitCustody.h"
#include "session/Session.h"
#include "ui/widgets/KeyboardContract.h"

namespace brenmoor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Focus that moves because a window was activated or a popup opened or closed is not the user's
// move, so it counts as neither entering nor leaving a field.
bool IsUserFocusChange(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A key types a character when its text is printable and neither Control nor Alt is held: Shift+A
// with text "A" counts, Ctrl+C does not.
bool TypesCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

FieldBinder::FieldBinder(Session& session, MainScreenInputs& inputs, WindowEffects effects)
    : session_(session), inputs_(inputs), effects_(std::move(effects)) {}

FieldBinder::Binding& FieldBinder::Add(Binding binding) {
    // A combo box's line edit gets the filter too, since it receives keys and clicks; Choice makes
    // its boxes editable, so that line edit exists.
    binding.widget->installEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(binding.widget)) box->lineEdit()->installEventFilter(this);
    // The widget starts enabled only when its options mark it usable.
    binding.widget->setEnabled(binding.options.usable);
    bindings_.push_back(std::move(binding));
    // The returned reference points into the vector and no longer holds after the next Add.
    return bindings_.back();
}

QLineEdit* FieldBinder::Amount(AmountInput input, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // Wide enough for "9999999.99" in the edit's own font, plus 14 pixels.
    edit->setMaxLength(static_cast<int>(kAmountMaxLength));
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9999999.99")) + 14);
    // textEdited fires only for the user's edits, not for setText, so Refresh writing into the
    // edit does not write back into the case.
    connect(edit, &QLineEdit::textEdited, this,
            [this, input](const QString& text) { AmountTextOf(session_.supportCase, input) = text.toStdString(); });
    Binding binding;
    binding.kind = Kind::amount;
    binding.widget = edit;
    binding.amount = input;
    Add(std::move(binding));
    return edit;
}

QLineEdit* FieldBinder::Text(const char* name, TextField field, int maxLength, BindingOptions options) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { field(session_.supportCase) = text.toStdString(); });
    Binding binding;
    binding.kind = Kind::text;
    binding.widget = edit;
    binding.text = std::move(field);
    binding.options = options;
    Add(std::move(binding));
    return edit;
}

QComboBox* FieldBinder::Choice(const char* name, const QStringList& items, TextField field, BindingOptions options) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    // Editable but read-only, so that a value from a file outside the list
    // is still shown as it is; the list is the only way to change it.
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // activated fires only for the user's choice, not for the index Refresh sets.
    connect(box, &QComboBox::activated, this, [this, box, field](int) {
        field(session_.supportCase) = box->currentText().toStdString();
        // Stepped by keys, the list keeps the focus and commits when left.
        if (ChosenFromOpenList(box)) effects_.chosen();
        else effects_.refresh();
    });
    Binding binding;
    binding.kind = Kind::choice;
    binding.widget = box;
    binding.text = std::move(field);
    binding.options = options;
    Add(std::move(binding));
    return box;
}

QCheckBox* FieldBinder::Flag(const char* name, FlagField field, bool usable) {
    auto* box = new QCheckBox;
    box->setObjectName(QString::fromLatin1(name));
    // clicked fires only for the user's clicks, not for setChecked; the field stores 1 or 0.
    connect(box, &QCheckBox::clicked, this, [this, field](bool checked) {
        field(session_.supportCase) = checked ? 1 : 0;
        inputs_.OtherIncomeFlagClicked();
        effects_.refresh();
    });
    Binding binding;
    binding.kind = Kind::flag;
    binding.widget = box;
    binding.flag = std::move(field);
    // The flags were never held back while a period is asked.
    binding.options.waitsForPeriod = false;
    binding.options.usable = usable;
    Add(std::move(binding));
    return box;
}

void FieldBinder::Refresh() {
    SupportCase& supportCase = session_.supportCase;
    for (const Binding& binding : bindings_) {
        switch (binding.kind) {
            case Kind::amount:
            case Kind::text: {
                auto* edit = static_cast<QLineEdit*>(binding.widget);
                // Amounts take their text through AmountTextOf, other text fields through their
                // accessor.
                const QString value = Q(binding.kind == Kind::amount ? AmountTextOf(supportCase, binding.amount)
                                                                     : binding.text(supportCase));
                // The text is set only when it differs, so an edit whose value is unchanged keeps
                // its cursor and selection.
                if (edit->text() != value) edit->setText(value);
                break;
            }
            case Kind::choice: {
                auto* box = static_cast<QComboBox*>(binding.widget);
                const QString value = Q(binding.text(supportCase));
                // Signals are blocked while the box is set, so Refresh never feeds back through
                // the box's signals.
                if (box->currentText() == value) break;
                QSignalBlocker block(box);
                const int index = box->findText(value);
                // A value in the list selects its row; a value outside it is still shown as the
                // edit text while the index stays where it was.
                if (index >= 0) box->setCurrentIndex(index);
                box->setEditText(value);
                break;
            }
            case Kind::flag: {
                auto* box = static_cast<QCheckBox*>(binding.widget);
                QSignalBlocker block(box);
                // Any nonzero value checks the box.
                box->setChecked(binding.flag(supportCase) != 0);
                break;
            }
        }
    }
}

void FieldBinder::SetWaitingForPeriod(bool waiting) {
    for (const Binding& binding : bindings_) {
        // A widget is enabled only when usable and not held back: waiting disables those marked
        // waitsForPeriod, which flags never are.
        binding.widget->setEnabled(binding.options.usable && !(waiting && binding.options.waitsForPeriod));
    }
}

bool FieldBinder::HoldForPeriod() {
    // While the period selector is open, focus goes back to it and true tells the caller to hold
    // its action.
    if (!inputs_.periodSelectorOpen()) return false;
    effects_.focusPeriodSelector();
    return true;
}

QLineEdit* FieldBinder::EditFor(AmountInput input) const {
    for (const Binding& binding : bindings_) {
        // The first amount edit bound to that input, or null.
        if (binding.kind == Kind::amount && binding.amount == input) return static_cast<QLineEdit*>(binding.widget);
    }
    return nullptr;
}

const FieldBinder::Binding* FieldBinder::BindingOf(QObject* watched) const {
    for (const Binding& binding : bindings_) {
        if (watched == binding.widget) return &binding;
        // A choice's line edit maps to the same binding, so events from either meet the same
        // rules.
        if (binding.kind == Kind::choice && watched == static_cast<QComboBox*>(binding.widget)->lineEdit()) {
            return &binding;
        }
    }
    return nullptr;
}

bool FieldBinder::eventFilter(QObject* watched, QEvent* event) {
    const Binding* binding = BindingOf(watched);
    if (binding == nullptr) return false;
    switch (event->type()) {
        case QEvent::KeyPress: return KeyPressed(*binding, *static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The list reports the focus, not its text line.
            if (watched == binding->widget && IsUserFocusChange(static_cast<QFocusEvent*>(event)->reason())) {
                FocusChanged(*binding, event->type() == QEvent::FocusIn);
            }
            return false;
        case QEvent::MouseButtonPress:
            // The press gave the focus first, which told the user; the list stays shut.
            return binding->options.protectedInSplitCustody && SplitCustodyOn(session_.supportCase);
        default: return false;
    }
}

bool FieldBinder::KeyPressed(const Binding& binding, const QKeyEvent& key) {
    const bool typed = TypesCharacter(key);
    switch (binding.kind) {
        case Kind::amount: {
            // Only typed characters and Backspace are checked; arrows, Delete and the rest reach
            // the edit unchanged.
            if (!typed && key.key() != Qt::Key_Backspace) return false;
            // A character outside Latin-1 becomes 0 through toLatin1 and is left to
            // AcceptAmountKey to judge.
            const char ch = key.key() == Qt::Key_Backspace ? kBackspace : key.text().at(0).toLatin1();
            const auto* edit = static_cast<QLineEdit*>(binding.widget);
            // The check is made on the text before the key is applied, and true swallows the key,
            // so a key AcceptAmountKey rejects never reaches the edit.
            return !AcceptAmountKey(edit->text().toStdString(), ch, LimitsIntegerDigits(binding.amount));
        }
        // Choice lists take no typed characters; the arrows choose.
        case Kind::choice: return typed;
        case Kind::text:
        case Kind::flag: return false;
    }
    return false;
}

void FieldBinder::FocusChanged(const Binding& binding, bool in) {
    switch (binding.kind) {
        case Kind::amount:
            if (in) AmountFocusIn(binding);
            else AmountFocusOut(binding);
            break;
        case Kind::choice:
            if (in) {
                // Entering a protected choice in split custody when the change is refused lets the
                // window show the refusal.
                if (binding.options.protectedInSplitCustody && inputs_.RefuseSplitCustodyChange()) effects_.refused();
            } else if (!inputs_.periodSelectorOpen()) {
                // While a period is asked the choices wait; a recalculation would close the selector.
                inputs_.ChoiceCommitted();
                effects_.refresh();
            }
            break;
        case Kind::text:
        case Kind::flag: break;
    }
}

void FieldBinder::AmountFocusIn(const Binding& binding) {
    const auto answer = inputs_.AmountFocused(binding.amount);
    switch (answer.focus) {
        case MainScreenInputs::Focus::BackToPeriodSelector:
            // The focus moves from a zero timer, once the focus change under way has been fully
            // delivered.
            QTimer::singleShot(0, this, [this] { effects_.focusPeriodSelector(); });
            break;
        case MainScreenInputs::Focus::MoveToPending:
            if (QLineEdit* edit = EditFor(answer.moveTo)) {
                // The timer takes the edit as its context, so the call is dropped if the edit is
                // deleted first.
                QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
            }
            break;
        case MainScreenInputs::Focus::Take: break;
    }
}

void FieldBinder::AmountFocusOut(const Binding& binding) {
    auto* edit = static_cast<QLineEdit*>(binding.widget);
    // PeriodSelectorOpened refreshes and then asks for the period with the edit that was left; any
    // other answer but BackToPeriodSelector only refreshes.
    switch (inputs_.AmountCommitted(binding.amount)) {
        case MainScreenInputs::Commit::BackToPeriodSelector:
            QTimer::singleShot(0, this, [this] { effects_.focusPeriodSelector(); });
            break;
        case MainScreenInputs::Commit::PeriodSelectorOpened:
            effects_.refresh();
            effects_.askPeriod(edit);
            break;
        default: effects_.refresh(); break;
    }
}

}  // namespace brenmoor
