/*
 * Walks each window of the program through Qt's accessibility interfaces, as a screen reader
 * would, and gathers every problem it finds instead of stopping at the first. Problems() checks
 * one window: its role and title, then a recursive walk over the shown children that checks the
 * names of focusable, enabled controls, counts those names to find duplicates, and looks for list
 * entries that would be spoken empty. Each test slot starts from a fresh ProgramUnderTest and
 * MainWindow built in init(). It brings windows into the states it wants and passes each one to
 * Check(), which adds that window's problems to problems_. Report() must come last in each slot,
 * because it prints and judges everything gathered since init() cleared the list.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <fstream>
#include <functional>
#include <memory>

#include "session/AffidavitSections.h"
#include "session/FormsInformation.h"
#include "session/MainScreenSections.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/EveryOtherYearWindow.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/dialogs/WageCalculatorWindow.h"
#include "ui/forms/FormsWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/ContentListWindow.h"
#include "ui/main/InternetWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/ports/QtDocumentViewer.h"
#include "ui/forms/PrinterSelectionDialog.h"
#include "ui/recheck/RecheckWindow.h"
#include "ui/widgets/AccessibleNames.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

namespace {

// A node counts as shown only when it is neither invisible nor offscreen; a child that fails this
// is skipped together with its whole subtree.
bool Shown(QAccessibleInterface* node) { return !node->state().invisible && !node->state().offscreen; }

// What a screen reader finds wrong in one window as it shows now: a control
// that takes the focus without a name, one named by its value, two with the
// same name; and a window without its role or title.
QStringList Problems(QWidget* window) {
    // Problems are collected rather than failed one at a time, so one walk reports everything
    // wrong with the window.
    QStringList problems;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    // Without an interface nothing else can be checked, so this single problem is returned at
    // once.
    if (root == nullptr) return {QStringLiteral("no accessible window")};
    // The top level must be a Window or a Dialog; any other role is reported by its enum number.
    if (root->role() != QAccessible::Window && root->role() != QAccessible::Dialog) {
        problems << QStringLiteral("window role %1").arg(root->role());
    }
    const QString title = root->text(QAccessible::Name);
    // A title that is empty, or that is only the program's bare name, does not tell the listener
    // which window is open.
    if (title.isEmpty() || title == QStringLiteral("Brenmoor 2004")) {
        problems << QStringLiteral("window title \"%1\" names no window").arg(title);
    }
    // Holds a count for each accepted name. Only names that pass all three checks below are
    // counted, so a nameless control is not also reported as a duplicate.
    QMap<QString, int> seen;
    // The walk is a std::function so that the lambda can call itself; it captures problems and
    // seen by reference.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child == nullptr || !Shown(child)) continue;
            // Windows of their own (popups, menus) are walked as such.
            if (child->object() != nullptr && child->object()->isWidgetType() &&
                static_cast<QWidget*>(child->object())->isWindow()) {
                continue;
            }
            const QAccessible::Role role = child->role();
            // Only controls that take the focus and are enabled are checked for a name, because
            // those are the ones the user reaches with Tab.
            if (child->state().focusable && !child->state().disabled) {
                const QString name = child->text(QAccessible::Name).trimmed();
                // The value a control shows (a list's accessible value is its name).
                QString value;
                // Only a combo box's current text and a line edit's text count as a value. Every
                // other control has an empty value, so the "named by its value" check never fires
                // for it.
                if (auto* combo = qobject_cast<QComboBox*>(child->object())) value = combo->currentText().trimmed();
                if (auto* edit = qobject_cast<QLineEdit*>(child->object())) value = edit->text().trimmed();
                // The object name identifies the control in the message; it is empty when the
                // interface has no object.
                const QString what = child->object() != nullptr ? child->object()->objectName() : QString();
                // The pattern is static, so it is compiled once. A name passes when it holds at
                // least one ASCII letter or digit.
                static const QRegularExpression word(QStringLiteral("[A-Za-z0-9]"));
                // The checks run in order and only the first match is reported. For example, a
                // line edit named "0.00" that shows "0.00" passes the letter-or-digit test, then
                // matches its value and is reported as named by its value.
                if (name.isEmpty()) {
                    problems << QStringLiteral("%1 (role %2) has no name").arg(what).arg(role);
                } else if (!name.contains(word)) {
                    problems << QStringLiteral("%1 is named only \"%2\"").arg(what, name);
                } else if (!value.isEmpty() && name == value) {
                    problems << QStringLiteral("%1 is named by its value \"%2\"").arg(what, value);
                } else {
                    ++seen[name];
                }
            }
            // No entry of a list is spoken empty (the section lists' separators).
            // Read from the items, which a list speaks by their accessible text
            // or else their text: in-process, without an assistive tool
            // listening, Qt keeps no list entries' interfaces up to date.
            if (auto* list = qobject_cast<QListWidget*>(child->object())) {
                for (int row = 0; row < list->count(); ++row) {
                    const QListWidgetItem* item = list->item(row);
                    // Qt::AccessibleTextRole is used when it is non-empty; otherwise the item's
                    // own text is what gets spoken. Text made only of blanks counts as empty.
                    const QString spoken = item->data(Qt::AccessibleTextRole).toString().isEmpty()
                                               ? item->text()
                                               : item->data(Qt::AccessibleTextRole).toString();
                    if (spoken.trimmed().isEmpty()) {
                        problems << QStringLiteral("entry %1 of %2 is spoken empty").arg(row).arg(list->objectName());
                        // Only the first empty entry of each list is reported.
                        break;
                    }
                }
            }
            // The items of a list, a combo box or a text are its own.
            if (role == QAccessible::List || role == QAccessible::ComboBox || role == QAccessible::Table ||
                role == QAccessible::Tree || role == QAccessible::EditableText || role == QAccessible::SpinBox) {
                continue;
            }
            walk(child);
        }
    };
    walk(root);
    // This runs only after the whole tree has been walked. A name seen twice or more gives one
    // problem with its count, for example two buttons named "OK" give "2 controls are named "OK"".
    for (auto name = seen.cbegin(); name != seen.cend(); ++name) {
        if (name.value() > 1) problems << QStringLiteral("%1 controls are named \"%2\"").arg(name.value()).arg(name.key());
    }
    return problems;
}

// A shown window of the program by its object name.
QWidget* TopWindow(const QString& name) {
    // Returns the first visible top-level widget with that object name, or nullptr when there is
    // none; Check() then fails on the nullptr.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) return window;
    }
    return nullptr;
}

}  // namespace

// Every window of the program, page by page, as a screen reader walks it.
class AccessibilityWalkTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<MainWindow> main_;
    QStringList problems_;

    // A failed QVERIFY2 records the failure and returns from Check() only, so the calling slot
    // goes on with its next window.
    void Check(QWidget* window, const QString& where) {
        QVERIFY2(window != nullptr, qPrintable(where));
        // A window that hides when it is not the active one is walked as shown.
        if (!window->isVisible()) window->show();
        QVERIFY2(window->isVisible(), qPrintable(where));
        // Each problem is prefixed with the caller's label, so the report shows which window and
        // which state it came from.
        for (const QString& problem : Problems(window)) problems_ << where + QStringLiteral(": ") + problem;
    }

    // Every problem on a line of its own (a failure message is cut short).
    void Report() {
        // noquote() prints each problem as plain text, without quotes or escapes.
        for (const QString& problem : problems_) qWarning().noquote() << problem;
        // The failure message gives only the count; the problems themselves are the warnings
        // printed above it.
        QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("%1 problems").arg(problems_.size())));
    }

private slots:
    // Runs once before the first test, unlike init(), which runs before each one.
    void initTestCase() { InstallAccessibleNames(); }

    // Each test starts with an empty problem list and a new program and main window, so nothing
    // carries over from an earlier test.
    void init() {
        problems_.clear();
        program_ = std::make_unique<ProgramUnderTest<>>();
        // Gives the case one entry in its qualified dependent children, so the walk sees that list
        // filled rather than empty.
        program_->session.supportCase.documentInformation.qualifiedDependentChildren = {
            "ANNA                    05/12/97 N N N Y"};
        main_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        // Nothing is walked unless the main window could be shown and made active.
        QVERIFY(ShowActive(main_.get()));
    }
    // The main window is destroyed before the program, because it was built on the program's
    // session and chooser.
    void cleanup() {
        main_.reset();
        program_.reset();
    }

    void mainScreenEverySection() {
        for (int section : {kWelcomeSection, kNamesSection, kIncomeSection, kDependentsSection, kTaxSection,
                            kDeductionsSection, kChildrenSection}) {
            // Each listed section is made current and then walked. The client files page is
            // reached through its own call further down.
            main_->sectionList()->setCurrentRow(section);
            Check(main_.get(), QStringLiteral("main screen, section %1").arg(section));
        }
        main_->ShowClientFilesPage();
        Check(main_.get(), QStringLiteral("main screen, client files"));
        Report();
    }

    void windowsBesideTheMainScreen() {
        // Each window is checked and then left or closed before the next one is opened.
        main_->sectionList()->setCurrentRow(kOverridesSection);
        Check(main_->overridesWindow(), QStringLiteral("overrides"));
        main_->overridesWindow()->Leave();
        main_->creditsWindow()->Open();
        Check(main_->creditsWindow(), QStringLiteral("additional credits"));
        main_->creditsWindow()->Leave();
        main_->OpenWageCalculator();
        Check(main_->wageCalculator(), QStringLiteral("wage calculator"));
        main_->wageCalculator()->Leave();
        // The finance calculator is walked twice: once on its own, and once after a one-line
        // schedule is shown, because the schedule brings in more controls.
        Check(main_->OpenFinanceCalculator(), QStringLiteral("finance calculator"));
        main_->OpenFinanceCalculator()->ShowSchedule({ScheduleLine{1, 1, 100.0, 90.0, 10.0}});
        Check(main_->OpenFinanceCalculator(), QStringLiteral("finance calculator with its schedule"));
        main_->OpenFinanceCalculator()->close();
        main_->OpenContentList();
        Check(main_->contentList(), QStringLiteral("content list"));
        main_->contentList()->hide();
        main_->OpenInternetWindow();
        Check(main_->internetWindow(), QStringLiteral("internet window"));
        main_->internetWindow()->Leave();
        main_->ShowAbout();
        // The about window is found among the top-level widgets by its object name.
        Check(TopWindow(QStringLiteral("AboutWindow")), QStringLiteral("about"));
        main_->ShowFormsWindow();
        Check(main_->formsWindow(), QStringLiteral("forms window"));
        // The every-other-year window belongs to the forms window, so it is opened through that
        // window.
        main_->formsWindow()->everyOtherYearWindow()->Open();
        Check(main_->formsWindow()->everyOtherYearWindow(), QStringLiteral("claiming every other year"));
        Report();
    }

    void informationWindowEveryEntry() {
        main_->ShowInformationWindow();
        FormsInformationScreen* information = main_->informationWindow();
        // Every information entry from 0 up to kInformationSectionCount - 1 is made current and
        // walked.
        for (int entry = 0; entry < kInformationSectionCount; ++entry) {
            information->findChild<QListWidget*>(QStringLiteral("SectionList"))->setCurrentRow(entry);
            Check(information, QStringLiteral("information window, entry %1").arg(entry));
        }
        // The ListOfLawyers button is clicked with entry 5 current. The lawyer list window it
        // opens is found by its object name.
        information->findChild<QListWidget*>(QStringLiteral("SectionList"))->setCurrentRow(5);
        FindChild<QPushButton>(information, QStringLiteral("ListOfLawyers"))->click();
        Check(TopWindow(QStringLiteral("LawyerListWindow")), QStringLiteral("list of lawyers"));
        Report();
    }

    void previewWindow() {
        // The viewer is given an empty callback and the main window.
        QtDocumentViewer viewer(program_->session, program_->chooser, main_.get(), [] {});
        const auto file = program_->folder.path() / "~walk.tmp";
        // Writes a small RTF document with a single paragraph. The ofstream is a temporary, so the
        // file is flushed and closed at the end of this statement, before Load() reads it.
        std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 Form 1\\par}";
        // && stops at the first step that fails, so the QVERIFY failure does not say which of the
        // four steps failed.
        QVERIFY(viewer.Clear() && viewer.Load(file) && viewer.SetCaption("Preview - ~walk.tmp") && viewer.Show());
        Check(viewer.previewWindow(), QStringLiteral("preview"));
        Report();
    }

    void recheckAndPrinterWindows() {
        // These two windows live on the stack with no-op callbacks and are destroyed when the slot
        // returns.
        RecheckWindow recheck(program_->session, program_->chooser, [](const std::filesystem::path&) {});
        recheck.show();
        Check(&recheck, QStringLiteral("re-check of all cases"));
        PrinterSelectionDialog printers(program_->folder.path(), [](const QString&) {});
        printers.show();
        Check(&printers, QStringLiteral("printer selection"));
        Report();
    }

    void affidavitEverySection() {
        main_->ShowAffidavitScreen();
        AffidavitScreen* affidavit = main_->affidavitScreen();
        const int count = static_cast<int>(AffidavitSectionEntries().size());
        // Row 0 is skipped because choosing it leaves the affidavit screen; the walk covers rows 1
        // to count - 1.
        for (int section = 1; section < count; ++section) {
            affidavit->sectionList()->setCurrentRow(section);
            Check(affidavit, QStringLiteral("affidavit, section %1").arg(section));
        }
        Report();
    }
};

// QTEST_MAIN supplies the QApplication and main(). The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(AccessibilityWalkTest)
#include "AccessibilityWalkTest.moc"
