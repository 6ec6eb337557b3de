#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "session/MainScreenInputs.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace brenmoor {

struct Session;

// True for a key that types a character (no Control or Alt held).
bool TypesCharacter(const QKeyEvent& key);
// False when a message box or a popup takes the focus: that is not the user
// leaving an input.
bool IsUserFocusChange(Qt::FocusReason reason);

// How a bound input behaves beyond storing its field.
struct BindingOptions {
    // Disabled while an amount waits for its period.
    bool waitsForPeriod = true;
    // False for an input this edition shows but never takes.
    bool usable = true;
    // Refused while split custody is on (the user is told).
    bool protectedInSplitCustody = false;
};

// Connects the main screen's inputs to the fields of the session's case.
// Each input stores into its field as it is edited or chosen, is committed
// through the session's input rules when it loses the focus, and shows its
// field again at Refresh. What an input does beyond that is in its binding:
// the amount it is, or its options.
class FieldBinder : public QObject {
    Q_OBJECT

public:
    using TextField = std::function<std::string&(SupportCase&)>;
    using FlagField = std::function<int&(SupportCase&)>;

    // What the window does when an input asks for it.
    struct WindowEffects {
        // The case changed: show all of it again.
        std::function<void()> refresh;
        // An amount changed: ask for its period beside it.
        std::function<void(QLineEdit* amount)> askPeriod;
        // A period is still being asked: the selector takes the focus back.
        std::function<void()> focusPeriodSelector;
        // A value was chosen from a list: leave the list, which commits it.
        std::function<void()> chosen;
        // A protected list was refused: leave it, showing no page.
        std::function<void()> refused;
    };

    FieldBinder(Session& session, MainScreenInputs& inputs, WindowEffects effects);

    // The widgets, made and bound; `name` is the widget's object name.
    QLineEdit* Amount(AmountInput input, const char* name);
    QLineEdit* Text(const char* name, TextField field, int maxLength, BindingOptions options = {});
    QComboBox* Choice(const char* name, const QStringList& items, TextField field, BindingOptions options = {});
    // An other-income flag: a click stores it and recalculates at once.
    QCheckBox* Flag(const char* name, FlagField field, bool usable);

    // Every bound widget shows its field as the case holds it now.
    void Refresh();
    // While an amount waits for its period, the inputs that wait are disabled.
    void SetWaitingForPeriod(bool waiting);
    // While an amount waits for its period, anything else only gives the
    // focus back to the selector: true then.
    bool HoldForPeriod();
    QLineEdit* EditFor(AmountInput input) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { amount, text, choice, flag };
    struct Binding {
        Kind kind = Kind::text;
        QWidget* widget = nullptr;
        AmountInput amount;
        TextField text;
        FlagField flag;
        BindingOptions options;
    };

    Binding& Add(Binding binding);
    const Binding* BindingOf(QObject* watched) const;
    bool KeyPressed(const Binding& binding, const QKeyEvent& key);
    void FocusChanged(const Binding& binding, bool in);
    void AmountFocusIn(const Binding& binding);
    void AmountFocusOut(const Binding& binding);

    Session& session_;
    MainScreenInputs& inputs_;
    WindowEffects effects_;
    std::vector<Binding> bindings_;
};

}  // namespace brenmoor
