/*
 * Reads a script of tab-separated steps from the file named by an environment variable and plays
 * them into the running application one at a time. StartFromEnvironment drops blank and '#' lines,
 * builds a ScriptedInput owned by the application and starts it. Start, and each step once it has
 * acted, schedules Next on a short timer; Next hands the step at next_ to Run, and Run asks
 * Perform to act. Perform returns false when the window or widget a step needs is not there yet,
 * and Run then retries on a timer up to the attempt limit, after which Fail prints the reason and
 * ends the process with status 3. The helpers in the anonymous namespace find widgets and dialogs
 * and send synthetic mouse and key events straight to their targets.
 */
#include "ui/script/ScriptedInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/text/TextFile.h"
#include "session/DocumentCommands.h"
#include "session/Session.h"

namespace brenmoor {
namespace {

// Between two steps, so that what a step started has happened.
constexpr int kPauseMilliseconds = 60;
// How often a step that waits for a window looks again, and for how long.
constexpr int kRetryMilliseconds = 50;
// 20000 / 50 gives 400 retries, so a waiting step gives up after about 20 seconds; the total stays
// near 20 seconds if kRetryMilliseconds changes.
constexpr int kAttempts = 20000 / kRetryMilliseconds;

// A widget counts only when it exists, is visible and is enabled, so a disabled match is passed
// over and the search goes on to another widget of the same name.
bool Shown(const QWidget* widget) { return widget != nullptr && widget->isVisible() && widget->isEnabled(); }

// A shown widget of that name: "Window/name" within the window of that
// name; a bare name in the active window first, then in any shown window.
QWidget* FindWidget(const QString& name) {
    // Only the first slash splits the name: "Main/a/b" looks for a child named "a/b" in the window
    // named "Main".
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    const QString window = slash < 0 ? QString() : name.left(slash);
    const QString child = slash < 0 ? name : name.mid(slash + 1);
    QList<QWidget*> windows;
    // The active window is searched first, so a bare name found in several windows resolves to the
    // one taking input; the contains check keeps it from being searched twice.
    if (QWidget* active = QApplication::activeWindow()) windows << active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!windows.contains(top)) windows << top;
    }
    for (QWidget* top : windows) {
        // Hidden top-level windows are skipped, and with a window prefix so is every top-level of
        // another name.
        if (!top->isVisible() || (!window.isEmpty() && top->objectName() != window)) continue;
        // A top-level window matches by its own name without the enabled check its children get;
        // this is how "close" finds MainWindow.
        if (top->objectName() == child) return top;
        // findChildren searches recursively, and the first shown child in its list wins, so a
        // hidden or disabled child of the same name does not block a later one.
        for (QWidget* widget : top->findChildren<QWidget*>(child)) {
            if (Shown(widget)) return widget;
        }
    }
    return nullptr;
}

template <typename Dialog>
Dialog* ShownDialog() {
    // Returns the first visible top-level widget that qobject_cast accepts as that dialog type (a
    // subclass counts), or null when none is showing.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Dialog*>(top); dialog != nullptr && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// The window must be the active one for focus to move as it does for the user.
bool ReadyForInput(QWidget* widget) {
    // When the window is not yet active it is asked to activate and false is returned, so Run
    // tries the step again after the retry pause, by which time activation may have arrived
    // through the event loop.
    QWidget* window = widget->window();
    if (QApplication::activeWindow() == window) return true;
    // A modal dialog above it keeps it inactive; then the step goes on without.
    if (QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != window) return true;
    window->activateWindow();
    return false;
}

void Mouse(QWidget* widget, QPoint at) {
    // Focus comes first, as a real click gives it to a widget that takes click focus; the press
    // and release then go synchronously to the widget at the same point, the global position
    // derived from the local one.
    if (widget->focusPolicy() & Qt::ClickFocus) widget->setFocus(Qt::MouseFocusReason);
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void Key(QWidget* target, int key, const QString& text = {}) {
    // With no target, such as when nothing has focus, nothing is sent. Press and release go
    // straight to the target with no modifiers and carry the same text.
    if (target == nullptr) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Maps the script's key names to Qt keys; any other name gives nullopt, which the key step turns
// into an immediate failure.
std::optional<int> NamedKey(const QString& name) {
    if (name == QStringLiteral("Tab")) return Qt::Key_Tab;
    if (name == QStringLiteral("Backtab")) return Qt::Key_Backtab;
    if (name == QStringLiteral("Return")) return Qt::Key_Return;
    if (name == QStringLiteral("Escape")) return Qt::Key_Escape;
    if (name == QStringLiteral("Down")) return Qt::Key_Down;
    if (name == QStringLiteral("Up")) return Qt::Key_Up;
    if (name == QStringLiteral("Home")) return Qt::Key_Home;
    if (name == QStringLiteral("End")) return Qt::Key_End;
    if (name == QStringLiteral("Space")) return Qt::Key_Space;
    return std::nullopt;
}

void TypeText(QWidget* target, const QString& text) {
    // A newline becomes Return with carriage-return text. Other characters use their upper-case
    // code as the key code, which for ASCII letters is Qt's key code: 'a' sends Qt::Key_A (0x41)
    // with text "a". Characters from 0x7f up are sent as Key_unknown but still carry their text.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            Key(target, Qt::Key_Return, QStringLiteral("\r"));
            continue;
        }
        const ushort code = c.toUpper().unicode();
        Key(target, code < 0x7f ? static_cast<int>(code) : static_cast<int>(Qt::Key_unknown), QString(c));
    }
}

// Script names of the three document kinds; any other name makes the document step fail.
std::optional<DocumentKind> NamedDocument(const QString& name) {
    if (name == QStringLiteral("form1")) return DocumentKind::worksheetForm1;
    if (name == QStringLiteral("form2")) return DocumentKind::worksheetForm2;
    if (name == QStringLiteral("affidavit")) return DocumentKind::financialAffidavit;
    return std::nullopt;
}

// Button texts mark their mnemonic letter with '&'; removing every '&' lets a script write "Yes"
// for "&Yes".
QString WithoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

}  // namespace

ScriptedInput::ScriptedInput(Session& session, QStringList steps, QObject* parent)
    : QObject(parent), session_(session), steps_(std::move(steps)) {}

void ScriptedInput::StartFromEnvironment(Session& session) {
    // An unset or empty variable means no script and normal running.
    const QString file = qEnvironmentVariable("BRENMOOR_SCRIPTED_INPUT");
    if (file.isEmpty()) return;
    QFile script(file);
    // An unreadable script ends the process at once with status 3, the same status as a failed
    // step; std::_Exit skips destructors and atexit handlers.
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "wbrm04: cannot read the script %s\n", qPrintable(file));
        std::_Exit(3);
    }
    QStringList steps;
    QTextStream lines(&script);
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        // A line starting with '#' is dropped, but a '#' after leading blanks is not a comment.
        // Step numbers in failure messages count only the kept lines.
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#'))) steps << line;
    }
    // Parented to qApp, so it lives until the application object is destroyed; no other pointer to
    // it is kept.
    auto* input = new ScriptedInput(session, steps, qApp);
    input->Start();
}

// The first step waits one pause after Start, which gives the event loop time to show the first
// windows.
void ScriptedInput::Start() { QTimer::singleShot(kPauseMilliseconds, this, [this] { Next(); }); }

void ScriptedInput::Next() {
    // After the last step nothing more is scheduled and the script simply stops.
    if (next_ >= steps_.size()) return;
    // next_ is advanced before Run, so the Next that a finished step schedules runs the following
    // step, while a retry calls Run directly with the same index and never moves the script on.
    Run(next_++, 0);
}

void ScriptedInput::Run(int step, int attempt) {
    // Each step runs from a timer of its own, and the next step is set going
    // before this one acts: an action that opens a modal window only returns
    // once that window has been answered, by a later step.
    const QStringList parts = steps_[step].split(QLatin1Char('\t'));
    // Perform returns true when the step has acted or has failed fatally, and false only when it
    // must wait; on true nothing more is done here because Perform has already scheduled the next
    // step.
    if (!Perform(parts)) {
        // attempt counts from 0, so a step is tried kAttempts + 1 times in all (401 with the
        // values above).
        if (attempt >= kAttempts) {
            // Name the windows that were shown instead, for whoever reads the failure.
            QStringList shown;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible()) continue;
                const auto* box = qobject_cast<QMessageBox*>(top);
                // Each visible top-level is listed by its class name followed by the text of a
                // message box, or else the window title.
                shown << top->metaObject()->className() + QStringLiteral(" ") +
                             (box != nullptr ? box->text() : top->windowTitle());
            }
            // Steps are reported counted from 1.
            Fail(QStringLiteral("step %1 could not be done: %2 (shown: %3)")
                     .arg(step + 1)
                     .arg(steps_[step], shown.join(QStringLiteral("; "))));
            return;
        }
        // step and attempt are captured by value and next_ is untouched, so the script stays on
        // this step.
        QTimer::singleShot(kRetryMilliseconds, this, [this, step, attempt] { Run(step, attempt + 1); });
    }
}

// Each branch that acts calls then() before the action that may block: a click that opens a modal
// dialog runs that dialog's event loop inside this call, and the timer already set going is what
// lets a later step answer it.
bool ScriptedInput::Perform(const QStringList& parts) {
    const QString command = parts.value(0);
    const QString first = parts.value(1);
    // second joins every part after the first argument with tabs again, so the TEXT of answer or
    // type and the PATH of document may themselves contain tabs.
    const QString second = parts.mid(2).join(QLatin1Char('\t'));
    auto then = [this] { QTimer::singleShot(kPauseMilliseconds, this, [this] { Next(); }); };

    if (command == QStringLiteral("say")) {
        // say prints every part after the command, tabs kept, and flushes so that a process
        // reading standard output sees the line at once.
        std::printf("%s\n", qPrintable(parts.mid(1).join(QLatin1Char('\t'))));
        std::fflush(stdout);
        then();
        return true;
    }
    if (command == QStringLiteral("document")) {
        const auto kind = NamedDocument(first);
        if (!kind) {
            Fail(QStringLiteral("no such document: ") + first);
            // Fail ends the process, so this return is never reached in practice; true keeps to
            // the rule that only a step that must wait returns false.
            return true;
        }
        // A document for which DocumentText gives no text, or a write that fails, ends the script.
        const auto text = DocumentText(session_, *kind);
        if (!text || !WriteFileSafely(QFile::encodeName(second).toStdString(), *text)) {
            Fail(QStringLiteral("the document could not be written: ") + second);
            return true;
        }
        then();
        return true;
    }
    if (command == QStringLiteral("answer")) {
        auto* box = ShownDialog<QMessageBox>();
        // The step waits until a shown message box contains TEXT; an empty TEXT matches any box.
        if (box == nullptr || !box->text().contains(second)) return false;
        for (QAbstractButton* button : box->buttons()) {
            // Buttons are compared by their text with '&' removed, exactly and case-sensitively.
            if (WithoutMnemonic(button->text()) == first) {
                then();
                button->click();
                return true;
            }
        }
        Fail(QStringLiteral("the message has no button ") + first + QStringLiteral(": ") + box->text());
        return true;
    }
    if (command == QStringLiteral("input")) {
        auto* dialog = ShownDialog<QInputDialog>();
        if (dialog == nullptr) return false;
        // The answer is set straight into the dialog rather than typed, and accept() closes it as
        // OK would.
        dialog->setTextValue(first);
        then();
        dialog->accept();
        return true;
    }
    if (command == QStringLiteral("file")) {
        auto* dialog = ShownDialog<QFileDialog>();
        if (dialog == nullptr) return false;
        // As the user does: the name typed into the dialog's name box, then
        // its own Save or Open button.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // Save is preferred, and a dialog without a Save button falls back to Open; while the name
        // box or both buttons are missing the step keeps waiting.
        QPushButton* accept = buttons != nullptr ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (accept == nullptr && buttons != nullptr) accept = buttons->button(QDialogButtonBox::Open);
        if (name == nullptr || accept == nullptr) return false;
        name->setText(first);
        then();
        accept->click();
        return true;
    }
    if (command == QStringLiteral("close")) {
        // Waits until a shown widget or window named MainWindow exists. close() goes through its
        // close event, so whatever it asks must be answered by a later step.
        QWidget* main = FindWidget(QStringLiteral("MainWindow"));
        if (main == nullptr) return false;
        then();
        main->close();
        return true;
    }
    if (command == QStringLiteral("focus")) {
        const QWidget* focus = QApplication::focusWidget();
        // Only the focus widget's object name is compared, so a widget of that name in any window
        // satisfies the step.
        if (focus == nullptr || focus->objectName() != first) return false;
        then();
        return true;
    }
    if (command == QStringLiteral("key")) {
        const auto key = NamedKey(first);
        if (!key) {
            Fail(QStringLiteral("no such key: ") + first);
            return true;
        }
        QWidget* target = QApplication::focusWidget();
        // Without a focus widget the key goes to the active window; with neither, the step waits.
        if (target == nullptr) target = QApplication::activeWindow();
        if (target == nullptr) return false;
        then();
        // Only Space carries text, a single blank; every other named key is sent without text.
        Key(target, *key, *key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        return true;
    }
    if (command == QStringLiteral("keys")) {
        QWidget* target = QApplication::focusWidget();
        // A focus widget is needed only to start; afterwards, a character met while nothing has
        // focus is dropped.
        if (target == nullptr) return false;
        then();
        // Each key to the focus as it is then: a key may move it on.
        for (const QChar c : parts.mid(1).join(QLatin1Char('\t'))) {
            if (QWidget* focus = QApplication::focusWidget()) TypeText(focus, QString(c));
        }
        return true;
    }
    if (command == QStringLiteral("tabto")) {
        // For tab from 0 to 100 the focus is checked and then Tab pressed, so Tab is pressed up to
        // 101 times before the step fails.
        for (int tab = 0; tab <= 100; ++tab) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr) return false;
            if (focus->objectName() == first) {
                then();
                return true;
            }
            Key(focus, Qt::Key_Tab);
            // Delivers any events the Tab posted before the focus is read again.
            QApplication::processEvents();
        }
        // This failure is immediate and not retried; only a missing focus widget makes the step
        // wait.
        Fail(QStringLiteral("Tab never reached ") + first);
        return true;
    }

    // The remaining commands name a widget in their first argument and wait until it is shown and
    // its window takes input. An unknown command also waits here for its widget and fails as
    // unknown only once one is found.
    QWidget* widget = FindWidget(first);
    if (widget == nullptr || !ReadyForInput(widget)) return false;
    if (command == QStringLiteral("click")) {
        then();
        // The click lands at the centre of the widget's own rectangle.
        Mouse(widget, widget->rect().center());
        return true;
    }
    if (command == QStringLiteral("row")) {
        auto* list = qobject_cast<QListWidget*>(widget);
        bool number = false;
        // N must be a whole number from 0 to count - 1: in a list of 3 rows, row 3 fails at once
        // rather than waiting.
        const int row = second.toInt(&number);
        if (list == nullptr || !number || row < 0 || row >= list->count()) {
            Fail(QStringLiteral("no such row: ") + first + QLatin1Char(' ') + second);
            return true;
        }
        // Scrolled into view first so that visualItemRect gives a point inside the viewport; the
        // click goes to the viewport, which is where the list view takes mouse events.
        list->scrollToItem(list->item(row));
        then();
        Mouse(list->viewport(), list->visualItemRect(list->item(row)).center());
        return true;
    }
    if (command == QStringLiteral("type")) {
        QWidget* box = widget;
        // For an editable combo box the text goes into its line edit.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit() != nullptr) {
            box = combo->lineEdit();
        }
        // The box is clicked, then all of it selected and Backspace sent, so the typed text
        // replaces the old contents. The click comes before the type check, so a widget that is
        // not a box is still clicked before the step fails.
        Mouse(box, box->rect().center());
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->selectAll();
        else {
            Fail(QStringLiteral("not a box to type into: ") + first);
            return true;
        }
        Key(box, Qt::Key_Backspace);
        TypeText(box, second);
        // Here the next step is scheduled only after the typing, so its pause counts from the end
        // of the typing.
        then();
        return true;
    }
    Fail(QStringLiteral("no such step: ") + command);
    return true;
}

void ScriptedInput::Fail(const QString& why) {
    // Reports on standard error and ends with status 3 through std::_Exit, so nothing is saved and
    // no destructor runs.
    std::fprintf(stderr, "wbrm04: scripted input: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(3);
}

}  // namespace brenmoor
