/*
 * Drives the finance calculator window through the main window, the way a user would, and checks
 * its layout, schedule, copy, save and close behaviour. Each test gets a fresh program, main
 * window and calculator from init, with every message box answered by a scripted dialogs object.
 * Test slots queue their answers before clicking a button, and the boxes take them in order.
 * Cleanup then fails the test if any box went unscripted or any queued answer was left unused.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "core/text/TextFile.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

namespace {

// The scripted boxes, with every introduction answered OK.
class FinanceDialogs : public ScriptedDialogs {
public:
    // The box is recorded in shown like any other, so Messages and the unexpected list still see
    // the whole conversation.
    bool AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon) override {
        shown.push_back({Kind::OkCancel, text, title, icon, false, {}});
        return true;
    }
};

}  // namespace

// The finance calculator as the main screen's calculator menu opens it.
class FinanceCalculatorWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<MainWindow> window_;
    FinanceDialogs dialogs_;
    QPointer<FinanceCalculatorWindow> finance_;

    // Looks the button up by object name under the calculator, so every test reaches the same
    // controls a user clicks.
    QPushButton* Button(const char* name) { return FindChild<QPushButton>(finance_, QString::fromLatin1(name)); }

    void ShowExampleSchedule() {
        // The text answers are used in the order the prompts ask for them; in the schedule they
        // yield a first row paying 888.49, of which 100.00 interest is one percent of 10000 and
        // 788.49 is the rest.
        for (const char* answer : {"10000", "12", "12"}) dialogs_.AnswerText(answer);
        dialogs_.AnswerYes();  // end of the month
        dialogs_.AnswerYes();  // the breakdown
        QTest::mouseClick(Button("MonthlyPayment"), Qt::LeftButton);
    }

private slots:
    // Runs before each test slot, so no test sees another's session, window or queued answers.
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        dialogs_.Clear();
        // The scripted dialogs are hooked into the session before the window exists, so any box
        // the window or calculator raises goes to the script.
        program_->session.dialogs = &dialogs_;
        window_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        QVERIFY(ShowActive(window_.get()));
        finance_ = window_->OpenFinanceCalculator();
        QVERIFY(QTest::qWaitForWindowActive(finance_));
    }
    void cleanup() {
        // Every test ends with these two checks, so a stray box or a leftover answer fails the
        // test that caused it.
        QVERIFY2(dialogs_.unexpected.isEmpty(), qPrintable(dialogs_.UnexpectedText()));
        QVERIFY(dialogs_.AllAnswersUsed());
        // The window goes before the program, whose session and chooser it was built with.
        window_.reset();
        program_.reset();
    }

    void opensWithItsButtonsAndFocusOnExit() {
        QCOMPARE(finance_->windowTitle(), QStringLiteral("Finance Calculator  -  Brenmoor 2004"));
        const char* const names[] = {"MonthlyPayment", "MonthsToRepay", "InterestOwed", "InterestRate",
                                     "FutureValue", "AssetDepreciation", "Calculator", "Exit"};
        int previousY = -1;
        for (const char* name : names) {
            QPushButton* button = Button(name);
            QVERIFY(button->isVisible());
            QVERIFY2(button->y() > previousY, name);  // top to bottom
            previousY = button->y();
        }
        QCOMPARE(Button("MonthlyPayment")->text(), QStringLiteral("Find the monthly payment for a debt"));
        QVERIFY(!FindChild<QListWidget>(finance_, QStringLiteral("Schedule"))->isVisible());
        QVERIFY(!FindChild<QLabel>(finance_, QStringLiteral("ScheduleHeader"))->isVisible());
        QVERIFY(!Button("CopySchedule")->isVisible());
        // QTRY polls, since focus may only settle on Exit after pending events run.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button("Exit")));
    }

    void scheduleIsShownCopiedSavedAndReturnRestores() {
        ShowExampleSchedule();
        auto* list = FindChild<QListWidget>(finance_, QStringLiteral("Schedule"));
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 12);
        // Each heading ends where its column ends, in the same fixed-pitch font.
        const QString first = list->item(0)->text();
        auto* header = FindChild<QLabel>(finance_, QStringLiteral("ScheduleHeader"));
        QCOMPARE(header->font(), list->font());
        for (const QString& column : {QStringLiteral("Payment"), QStringLiteral("Principal"), QStringLiteral("Interest")}) {
            // For a right-aligned column the heading's last character sits over the number's last
            // digit; a heading starting at 20 with "Payment" gives end 27, so character 26 of the
            // first row must be a digit and character 27 a space or the end.
            const qsizetype end = header->text().indexOf(column) + column.size();
            QVERIFY2(end <= first.size() && first.at(end - 1).isDigit() &&
                         (end == first.size() || first.at(end) == QLatin1Char(' ')),
                     qPrintable(column + QStringLiteral(" over ") + first));
        }
        // 888.49 is the monthly payment for the example loan.
        QVERIFY(first.contains(QStringLiteral("888.49")));
        // The payment button stays for the next loan; the window stays on the screen.
        QVERIFY(Button("MonthlyPayment")->isVisible());
        // The window grows to show the schedule, and must still fit inside the screen's available
        // area; the failure message prints its position and size.
        const QRect available = finance_->screen()->availableGeometry();
        QVERIFY2(available.contains(finance_->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(finance_->x()).arg(finance_->y())
                                .arg(finance_->frameGeometry().width()).arg(finance_->frameGeometry().height())));
        // While the schedule shows, Exit reads Return and takes focus.
        QCOMPARE(Button("Exit")->text(), QStringLiteral("Return"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button("Exit")));

        QTest::mouseClick(Button("CopySchedule"), Qt::LeftButton);
        // The copied text is tab-separated, one schedule line per row after a heading row.
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.value(0), QStringLiteral("Period\tYear\tPayment\tPrincipal\tInterest"));
        QCOMPARE(copied.value(1), QStringLiteral("1\t1\t888.49\t788.49\t100.00"));

        const auto file = program_->folder.path() / "schedule.csv";
        // The chooser is primed with the file name, so Save writes there without asking.
        program_->chooser.Choose(file);
        QTest::mouseClick(Button("SaveSchedule"), Qt::LeftButton);
        const auto saved = ReadFileBytes(file);
        QVERIFY(saved.has_value());
        // The saved file is comma-separated with CRLF line ends and the same heading and first row
        // as the copy.
        QVERIFY(saved->starts_with("Period,Year,Payment,Principal,Interest\r\n1,1,888.49,788.49,100.00\r\n"));

        // Return puts the window back as it was; it stays open.
        QTest::mouseClick(Button("Exit"), Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QVERIFY(!Button("CopySchedule")->isVisible());
        QVERIFY(Button("MonthlyPayment")->isVisible());
        QCOMPARE(Button("Exit")->text(), QStringLiteral("Exit"));
        QVERIFY(finance_->isVisible());
    }

    // Letters typed for a number are asked again; the calculation goes on.
    void lettersForANumberAreAskedAgain() {
        // Four text answers serve three prompts, because the rejected letters use one and the
        // prompt is asked again.
        for (const char* answer : {"ten thousand", "10000", "12", "12"}) dialogs_.AnswerText(answer);
        dialogs_.AnswerYes();  // end of the month
        dialogs_.AnswerYes();  // the breakdown
        QTest::mouseClick(Button("MonthlyPayment"), Qt::LeftButton);
        QCOMPARE(dialogs_.Messages(),
                 QStringList{QStringLiteral("Please type a number, or click Cancel to end the calculation.")});
        QCOMPARE(FindChild<QListWidget>(finance_, QStringLiteral("Schedule"))->count(), 12);
    }

    void escapeHidesAndShowsTheMainScreen() {
        // Escape only hides the calculator: the QPointer stays set because the window is not
        // destroyed.
        QTest::keyClick(Button("Exit"), Qt::Key_Escape);
        QVERIFY(!finance_.isNull());
        QVERIFY(!finance_->isVisible());
        QVERIFY(window_->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void exitGoesToTheFirstSection() {
        // The main screen is moved off its first section first, so the reset to row 0 below is
        // visible.
        window_->sectionList()->setCurrentRow(5);
        window_->OpenFinanceCalculator();
        QVERIFY(QTest::qWaitForWindowActive(finance_));
        QTest::mouseClick(Button("Exit"), Qt::LeftButton);
        // Exit with no schedule showing destroys the window, which clears the QPointer.
        QTRY_VERIFY(finance_.isNull());  // closed for good
        QCOMPARE(window_->sectionList()->currentRow(), 0);
        QCOMPARE(program_->session.display.selectedSection, 0);
        QCOMPARE(window_->currentPageName(), QStringLiteral("welcome"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->sectionList()));
    }

    void turningToTheMainScreenClosesIt() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Activating the main window is enough to close the calculator for good.
        QTRY_VERIFY(finance_.isNull());
    }

    void calculatorStartsTheDesktopCalculator() {
        QTest::mouseClick(Button("Calculator"), Qt::LeftButton);
        // The start is recorded, yet reported as failed, so the error message appears.
        QVERIFY(!program_->starter.started.empty());
        QCOMPARE(dialogs_.Messages(), QStringList{QStringLiteral("Unable to start the desktop calculator.")});
    }

    void aCalculationAnswersInAMessage() {
        // The reverse of the schedule example: a 888.49 payment on 10000 comes out at 12 months.
        for (const char* answer : {"10000", "12", "888.49"}) dialogs_.AnswerText(answer);
        dialogs_.AnswerYes();
        QTest::mouseClick(Button("MonthsToRepay"), Qt::LeftButton);
        QCOMPARE(dialogs_.Messages(),
                 QStringList{QStringLiteral("It will take 12 months to pay off this debt or loan.")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button("Exit")));
    }
};

// QTEST_MAIN builds the application and runs each test slot between init and cleanup; the moc
// include is needed because the Q_OBJECT class lives in this file.
QTEST_MAIN(FinanceCalculatorWindowTest)
#include "FinanceCalculatorWindowTest.moc"
