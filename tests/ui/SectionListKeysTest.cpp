/*
 * Drives the real main window, affidavit, information window and calculator menu by key clicks
 * alone. It then checks which window is active, which section row is current, which widget holds
 * the focus and whether its text is selected. Each test gets a fresh ProgramUnderTest with a few
 * case fields filled in, and a MainWindow built on its session whose section list already has the
 * focus. Table-driven rows describe key sequences as Keys steps, and Type sends them to whatever
 * widget holds the focus at each moment. Cleanup fails the test on any dialog the program recorded
 * as unexpected, then destroys the window before the program it was built from.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "session/MainScreenSections.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/SectionListKeys.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

namespace {

// A step of keys: a key, or a key typed n times.
struct Keys {
    Qt::Key key;
    // How many clicks of key to send; {Qt::Key_Down, 11} sends Down eleven times, and the row that
    // expects it checks for row 11, so each Down moves one row.
    int times = 1;
};

// Returns the first visible top-level widget with this object name, or nullptr. Hidden windows are
// skipped, so a window that was made and then closed does not count. Used with QTRY_VERIFY for
// windows that are opened but need not become active.
QWidget* ShownWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) return window;
    }
    return nullptr;
}

}  // namespace

// The section lists and the Enter key, by keys alone on the real windows:
// arrows and Home/End only move, Enter runs an entry that opens or leaves a
// window, Enter or Tab takes the focus into the chosen section's own first
// box (Tab with its text selected), Enter presses a focused button.
class SectionListKeysTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init for every test, so no case data or dialog record carries over from one test
    // to the next.
    std::unique_ptr<ProgramUnderTest<>> program_;
    // Declared after program_ and reset before it in cleanup, so the window goes before the
    // session and chooser it was given.
    std::unique_ptr<MainWindow> main_;

    // Each click goes to the widget focused at that moment, falling back to at only when nothing
    // has focus. Keys after an Enter or Tab therefore reach the box or window that took the focus,
    // not the section list the sequence started on.
    void Type(QWidget* at, const std::vector<Keys>& keys) {
        for (const Keys& k : keys) {
            for (int i = 0; i < k.times; ++i) {
                QWidget* focused = QApplication::focusWidget();
                QTest::keyClick(focused != nullptr ? focused : at, k.key);
            }
        }
    }

private slots:
    // Runs once before the first test, so what it installs is in place for every window the tests
    // open.
    void initTestCase() { InstallEnterPressesButtons(); }

    // The filled fields give the boxes text: a Tab row can only expect selected text when its box
    // is not empty, as checked in mainScreenSectionList and informationEntriesOfOnePage.
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        program_->session.supportCase.noncustodial.wageIncome = "52000.00";
        program_->session.supportCase.noncustodial.otherIncome[0].description = "Bonus";
        program_->session.supportCase.documentInformation.county = "Polk";
        program_->session.supportCase.documentInformation.docketNumber = "CD 1234";
        main_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        // Type aims its keys at the focused widget, so the main window has to be active before any
        // test starts typing.
        QVERIFY(ShowActive(main_.get()));
        main_->sectionList()->setFocus();
        // Focus changes arrive through the event loop, so this polls instead of checking once.
        QTRY_VERIFY(main_->sectionList()->hasFocus());
    }
    void cleanup() {
        // Checked before the teardown, and the message names the dialogs that came up.
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        main_.reset();
        program_.reset();
    }

    // From the main screen's first section: keys, then which window is in
    // front, which section is chosen, which box has the focus and whether
    // its text is selected.
    void mainScreenSectionList_data() {
        QTest::addColumn<std::vector<Keys>>("keys");
        QTest::addColumn<QString>("window");  // the shown window in front, by object name
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("focus");  // the focused widget's object name
        QTest::addColumn<bool>("selected");
        using K = std::vector<Keys>;
        // The expected section is compared with currentRow, so each section constant is also its
        // row in the list; Down n times from the start lands on row n.
        QTest::newRow("Down onto the overrides opens nothing")
            << K{{Qt::Key_Down, kOverridesSection}} << "MainWindow" << int(kOverridesSection) << "SectionList" << false;
        QTest::newRow("Enter there opens it")
            << K{{Qt::Key_Down, kOverridesSection}, {Qt::Key_Return}} << "OverridesWindow" << int(kOverridesSection)
            << "NoncustodialFederalTax" << false;
        QTest::newRow("Down past the overrides and common information")
            << K{{Qt::Key_Down, 11}} << "MainWindow" << 11 << "SectionList" << false;
        // End lands on kAffidavitSection, so the affidavit is the last row; arrows and Home/End
        // alone never leave the main window.
        QTest::newRow("End stays on the main screen") << K{{Qt::Key_End}} << "MainWindow" << int(kAffidavitSection)
                                                      << "SectionList" << false;
        // Key_Enter (keypad) is tested here and Key_Return elsewhere, so both keys run an entry.
        QTest::newRow("End, Enter opens the affidavit")
            << K{{Qt::Key_End}, {Qt::Key_Enter}} << "AffidavitScreen" << int(kAffidavitSection) << "SectionList" << false;
        QTest::newRow("Enter on common information opens its window")
            << K{{Qt::Key_Down, kCommonInformationSection}, {Qt::Key_Return}} << "FormsInformationScreen"
            << int(kCommonInformationSection) << "SectionList" << false;
        QTest::newRow("Home comes back") << K{{Qt::Key_End}, {Qt::Key_Home}} << "MainWindow" << int(kWelcomeSection)
                                         << "SectionList" << false;
        // Text3 holds the wage set in init, which is why its text can be selected.
        QTest::newRow("Income, Tab: the wage, selected")
            << K{{Qt::Key_Down, kIncomeSection}, {Qt::Key_Tab}} << "MainWindow" << int(kIncomeSection) << "Text3" << true;
        QTest::newRow("Other income, Tab: its description, not the wage")
            << K{{Qt::Key_Down, kOtherIncomeSection}, {Qt::Key_Tab}} << "MainWindow" << int(kOtherIncomeSection)
            << "Text27" << true;
        // The same entry as the row above: Enter leaves the box's text unselected where Tab
        // selects it.
        QTest::newRow("Other income, Enter: its description, nothing selected")
            << K{{Qt::Key_Down, kOtherIncomeSection}, {Qt::Key_Return}} << "MainWindow" << int(kOtherIncomeSection)
            << "Text27" << false;
        QTest::newRow("Parent names, Enter: the noncustodial name")
            << K{{Qt::Key_Down, kNamesSection}, {Qt::Key_Return}} << "MainWindow" << int(kNamesSection) << "Text1" << false;
    }
    // The active window and the main list's current row are both checked, since the list keeps its
    // row while another window is in front.
    void mainScreenSectionList() {
        QFETCH(std::vector<Keys>, keys);
        QFETCH(QString, window);
        QFETCH(int, section);
        QFETCH(QString, focus);
        QFETCH(bool, selected);
        Type(main_->sectionList(), keys);
        // Windows open through queued events, so this polls; on failure the message is the active
        // window's actual object name, or "none".
        QTRY_VERIFY2(QApplication::activeWindow() != nullptr &&
                         QApplication::activeWindow()->objectName() == window,
                     qPrintable(QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->objectName()
                                                                        : QStringLiteral("none")));
        QCOMPARE(main_->sectionList()->currentRow(), section);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QCOMPARE(focused->objectName(), focus);
        // Selection is only checked for a line edit; rows that leave the focus on the section list
        // skip it.
        if (auto* box = qobject_cast<QLineEdit*>(focused)) {
            // A row that expects selected text fails here with a plainer cause if the box turned
            // out empty.
            QVERIFY(!box->text().isEmpty() || !selected);
            QCOMPARE(box->hasSelectedText(), selected);
        }
    }

    // The affidavit's "Exit Affidavit" is passed by the arrows and run by Enter.
    void affidavitExitEntry() {
        main_->ShowAffidavitScreen();
        AffidavitScreen* affidavit = main_->affidavitScreen();
        QVERIFY(QTest::qWaitForWindowActive(affidavit));
        // Two Ups from the starting row must end on row 0 without closing anything: moving onto an
        // entry never runs it.
        QTest::keyClick(affidavit->sectionList(), Qt::Key_Up);
        QTest::keyClick(affidavit->sectionList(), Qt::Key_Up);
        QCOMPARE(affidavit->sectionList()->currentRow(), 0);
        QVERIFY(affidavit->isVisible());
        // Passing row 0 again by Down then Up still leaves the affidavit shown; only the Return
        // below on row 0 hides it.
        QTest::keyClick(affidavit->sectionList(), Qt::Key_Down);
        QTest::keyClick(affidavit->sectionList(), Qt::Key_Up);
        QVERIFY(affidavit->isVisible());
        QTest::keyClick(affidavit->sectionList(), Qt::Key_Return);
        QVERIFY(!affidavit->isVisible());
        // Polls, since the main window comes back through the event loop.
        QTRY_VERIFY(main_->isVisible());
    }

    // Enter on a page of the affidavit takes the focus into its first box.
    void affidavitEnterIntoThePage() {
        // Opens the affidavit on its page at index 3 rather than on its first entry.
        main_->ShowAffidavitScreen(3);  // the dates
        AffidavitScreen* affidavit = main_->affidavitScreen();
        QVERIFY(QTest::qWaitForWindowActive(affidavit));
        QTest::keyClick(affidavit->sectionList(), Qt::Key_Return);
        QWidget* focused = QApplication::focusWidget();
        // Only checks that the focus left the list and stayed inside the affidavit, not which box
        // took it.
        QVERIFY(focused != nullptr && focused != affidavit->sectionList());
        QVERIFY(affidavit->isAncestorOf(focused));
    }

    // Entries that share a page lead to their own box.
    void informationEntriesOfOnePage_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selected");
        // The entry index opens the information window on that entry; entries 7 and 9 must each
        // lead to their own named box even though they share a page.
        QTest::newRow("County, Tab") << 7 << Qt::Key_Tab << "county" << true;
        QTest::newRow("Docket #, Tab") << 9 << Qt::Key_Tab << "docketNumber" << true;
        QTest::newRow("Docket #, Enter") << 9 << Qt::Key_Return << "docketNumber" << false;
    }
    void informationEntriesOfOnePage() {
        QFETCH(int, entry);
        QFETCH(Qt::Key, key);
        QFETCH(QString, focus);
        QFETCH(bool, selected);
        main_->ShowInformationWindow(entry);
        FormsInformationScreen* information = main_->informationWindow();
        QVERIFY(QTest::qWaitForWindowActive(information));
        auto* sections = FindChild<QListWidget>(information, QStringLiteral("SectionList"));
        // The list takes the focus after the window activates, so this polls before the key is
        // sent.
        QTRY_VERIFY(sections->hasFocus());
        QTest::keyClick(sections, key);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->objectName(), focus);
        QCOMPARE(box->hasSelectedText(), selected);
    }

    // Enter on "Calculator" opens its menu beside the button, with the focus;
    // arrows and Enter there open the finance calculator.
    void calculatorMenuByKeyboard() {
        auto* calculator = FindChild<QPushButton>(main_.get(), QStringLiteral("Calculator"));
        // TabFocusReason gives the button keyboard focus as if reached by Tab, which is the case
        // Enter must handle.
        calculator->setFocus(Qt::TabFocusReason);
        QTest::keyClick(calculator, Qt::Key_Return);
        auto* menu = FindChild<QListWidget>(main_.get(), QStringLiteral("CalculatorMenu"));
        QVERIFY(menu->isVisible());
        QVERIFY(menu->hasFocus());
        // The button's top-left corner in main window coordinates, matching the menu's geometry,
        // which is in its parent's coordinates when the menu is a direct child of the main window.
        const QPoint button = calculator->mapTo(main_.get(), QPoint(0, 0));
        // right() is x + width - 1, so adding 1 gives the first pixel past the menu: a menu at x
        // 100 and 80 wide has right() 179, and the button must start at x 180, touching its left
        // edge.
        QCOMPARE(menu->geometry().right() + 1, button.x());
        QCOMPARE(menu->y(), button.y());
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        // Two Downs must end on row 1, the entry that Return then turns into the finance
        // calculator window.
        QCOMPARE(menu->currentRow(), 1);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(ShownWindow(QStringLiteral("FinanceCalculatorWindow")) != nullptr);
    }

    // The main commands have keys of their own (listed in the manual).
    void commandKeys() {
        // Alt+B is sent while the section list has the focus, so these keys work from the list and
        // not only from a button.
        QTest::keyClick(main_->sectionList(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(ShownWindow(QStringLiteral("AboutWindow")) != nullptr);
        // The About window took the activation; the main window must be active again before Alt+P
        // can reach it.
        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        QTest::keyClick(main_->sectionList(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(ShownWindow(QStringLiteral("FormsWindow")) != nullptr);
    }

    // Enter on a focused command button presses it: on the main screen,
    // beside it, and in a window of its own.
    void enterPressesTheFocusedButton() {
        QPushButton* about = nullptr;
        // The button is found by its caption, not its object name; if several match, the last one
        // wins.
        for (QPushButton* button : main_->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("About")) about = button;
        }
        QVERIFY(about != nullptr);
        about->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about, Qt::Key_Return);
        QTRY_VERIFY(ShownWindow(QStringLiteral("AboutWindow")) != nullptr);

        // The finance window's own Calculator button is tested in a window of its own, apart from
        // the main screen's.
        FinanceCalculatorWindow* finance = main_->OpenFinanceCalculator();
        QVERIFY(QTest::qWaitForWindowActive(finance));
        auto* calculator = FindChild<QPushButton>(finance, QStringLiteral("Calculator"));
        calculator->setFocus(Qt::TabFocusReason);
        QTest::keyClick(calculator, Qt::Key_Enter);
        // Proof that Enter pressed the button: the press reached program_'s starter, whose list of
        // starts is no longer empty.
        QVERIFY(!program_->starter.started.empty());
    }
};


// QTEST_MAIN makes the QApplication and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SectionListKeysTest)
#include "SectionListKeysTest.moc"
