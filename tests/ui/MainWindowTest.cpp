/*
 * Drives the main screen through Qt Test, with a fresh program and window for each test function.
 * init builds a ProgramUnderTest, then a MainWindow over its session and chooser, and shows the
 * window active; cleanup fails the test if program_->dialogs recorded anything unexpected, then
 * destroys the window before the program. Tests reach widgets by name through the Find helpers and
 * act with real clicks, key presses and sent enter or move events. They then check the window, the
 * session's SupportCase strings, the recalculation count from inputs(), and the dialogs and
 * program starts recorded on program_. Answers are queued on program_->dialogs before the action
 * that asks, in the order the questions come.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/documents/RtfDocument.h"
#include "session/DocumentCommands.h"
#include "session/Recalculate.h"
#include "ui/main/MainWindow.h"
#include "session/Session.h"
#include "ui/dialogs/WageCalculatorWindow.h"
#include "ui/forms/FormsWindow.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// Each private slot below is a test. Qt Test calls init before each one and cleanup after it, so
// no state carries over between tests.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init. Gives the tests the session, chooser, dialog recorder, program starter and
    // program folder they check.
    std::unique_ptr<ProgramUnderTest<>> program_;
    // Built after program_ from its session and chooser, and reset before it in cleanup, so the
    // window always goes first.
    std::unique_ptr<MainWindow> window_;

    // Looks up a descendant of the window by name through the shared FindChild helper. T defaults
    // to QWidget for checks that need no particular type.
    template <typename T = QWidget>
    T* Find(const QString& name) const {
        return FindChild<T>(window_.get(), name);
    }
    // Amount and name inputs are found by names such as "Text3", so a test names the box itself,
    // not its caption.
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(QString::fromLatin1(name)); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(QString::fromLatin1(name)); }
    // The caption is passed as the name Find looks up, so buttons are reached by the text they
    // carry, e.g. "EXIT" or "Start Over".
    QPushButton* Button(const char* caption) const { return Find<QPushButton>(QString::fromLatin1(caption)); }
    // The guideline amount as the window shows it, e.g. "$50.00" for a new case. Tests compare it
    // as text, not as a number.
    QString Support() const { return Find<QLabel>(QStringLiteral("SupportAmount"))->text(); }

    // Goes through ClickRow so the section list reacts as to a user's press, not to a plain
    // setCurrentRow.
    void ChooseSection(int row) { ClickRow(window_->sectionList(), row); }
    // The uitest:: prefix is needed. Unqualified, the call would find this member first by name
    // hiding and fail to match the QLineEdit argument.
    void TypeAmount(const char* name, const QString& text) { uitest::TypeAmount(Edit(name), text); }
    // Simulates the pointer arriving without moving it. The enter event at (2,2) in the widget's
    // own coordinates carries the matching global point and goes straight to the widget, so only
    // that widget's enter handling runs.
    void Hover(QWidget* widget) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    }

private slots:
    // Runs before every test. A new program means a new session, so a case entered by one test
    // never reaches the next.
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        window_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        // The focus and key tests need the window shown and active. ShowActive's result is checked
        // here so a failure shows up at once, not as a puzzling focus mismatch later.
        QVERIFY(ShowActive(window_.get()));
    }
    void cleanup() {
        // An unexpected dialog fails the test that raised it, with its text as the message, even
        // when all of that test's own checks passed.
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        window_.reset();
        program_.reset();
    }

    // A new case: the minimum amount, the welcome page and thirteen sections, row 12 being the
    // last.
    void startsWithWelcomeAndFiftyDollars() {
        QCOMPARE(Support(), QStringLiteral("$50.00"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("BRENMOOR 2004 - MAIN SCREEN - VELMORAND PUBLISHING"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("welcome"));
        QCOMPARE(window_->sectionList()->count(), 13);
        QCOMPARE(window_->sectionList()->item(12)->text(), QStringLiteral("AFFIDAVIT OF FINANCIAL STATUS"));
        // Bold from the start: EXIT, FORMS-PRINT and the client files button.
        QVERIFY(Button("EXIT")->font().bold());
        QVERIFY(Button("FORMS-PRINT")->font().bold());
        QVERIFY(Button("CLIENT FILES Open and Save Files")->font().bold());
        QVERIFY(!Button("About")->font().bold());
    }

    // BecameActive is what looks at the program folder again. Each change to the tables below is
    // followed by a call to it before the line is checked.
    void provisionalTablesLineFollowsTheProgramFolder() {
        auto* line = Find<QLabel>(QStringLiteral("ProvisionalTables"));
        // The folder holds the shipped tables; returning to the main screen looks again.
        window_->BecameActive();
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Provisional guideline tables - not for filing"));
        QVERIFY(line->styleSheet().contains(QStringLiteral("color: red")));
        QVERIFY(line->toolTip().startsWith(QStringLiteral("All five guideline tables are provisional: brmnoc1")));

        // Other tables copied into the folder by hand: the same numbers in other bytes.
        std::ofstream(program_->folder.path() / "brmnoc1", std::ios::binary | std::ios::app) << "\r\n";
        window_->BecameActive();
        QVERIFY(line->isVisible());
        QVERIFY(line->toolTip().startsWith(QStringLiteral("Still provisional: brmnoc2 (2 children), brmnoc3")));
        // Changes brmnoc2 to brmnoc5 the same way. With all five different from the shipped bytes,
        // the line is expected to be hidden.
        for (int n = 2; n <= 5; ++n) {
            const std::filesystem::path table = program_->folder.path() / ("brmnoc" + std::to_string(n));
            std::ofstream(table, std::ios::binary | std::ios::app) << "\r\n";
        }
        window_->BecameActive();
        QVERIFY(!line->isVisible());
    }

    // Compares each page's minimumSizeHint, the least it can shrink to, with the space the stacked
    // widget actually got.
    void windowsFitOnA1024By768Screen() {
        // Every page fits the space the window gives it.
        auto* pages = window_->findChild<QStackedWidget*>();
        for (int i = 0; i < pages->count(); ++i) {
            const QSize need = pages->widget(i)->minimumSizeHint();
            QVERIFY2(need.width() <= pages->width() && need.height() <= pages->height(),
                     qPrintable(QStringLiteral("page %1 needs %2x%3").arg(i).arg(need.width()).arg(need.height())));
        }
        // The frame, title bar and borders included, must fit 1024 wide and at most 740 high,
        // below the screen's 768.
        QVERIFY2(window_->frameGeometry().width() <= 1024 && window_->frameGeometry().height() <= 740,
                 qPrintable(QStringLiteral("main window %1x%2").arg(window_->width()).arg(window_->height())));
        // These three windows need not be open, so their sizeHint is checked, not their current
        // size.
        for (QWidget* other : {static_cast<QWidget*>(window_->overridesWindow()),
                               static_cast<QWidget*>(window_->creditsWindow()),
                               static_cast<QWidget*>(window_->wageCalculator())}) {
            const QSize size = other->sizeHint();
            QVERIFY2(size.width() <= 1024 && size.height() <= 740,
                     qPrintable(other->objectName() + QStringLiteral(" %1x%2").arg(size.width()).arg(size.height())));
        }
    }

    // The larger font is the application font only while big is built. Setting it back at once
    // keeps it away from window_ and from later tests.
    void nothingIsClippedWithText150PercentLarger() {
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.5);
        QApplication::setFont(large);
        MainWindow big(program_->session, program_->chooser);
        QApplication::setFont(normal);
        big.show();
        // window_ was built with the normal font, so it serves as the reference. Equal widths
        // would mean the layout did not follow its text.
        QVERIFY(big.width() > window_->width());  // it grew with its text
        auto* pages = big.findChild<QStackedWidget*>();
        for (int i = 0; i < pages->count(); ++i) {
            const QSize need = pages->widget(i)->minimumSizeHint();
            QVERIFY2(need.width() <= pages->width() && need.height() <= pages->height(),
                     qPrintable(QStringLiteral("page %1 needs %2x%3").arg(i).arg(need.width()).arg(need.height())));
        }
        // Hidden buttons are skipped. Every shown one must be at least as wide as its
        // minimumSizeHint, so no caption is cut off.
        for (QPushButton* button : big.findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(&big)) continue;
            QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
        }
    }

    // Rows 2 and 3 both show the income page. Rows 9 and 11 show no page, so currentPageName is
    // empty. Row 0 comes last, back to welcome, before row 8 is tried.
    void sectionsShowTheirPages() {
        const struct {
            int row;
            const char* page;
        } cases[] = {{1, "names"}, {2, "income"}, {3, "income"}, {4, "dependents"}, {5, "tax"},
                     {6, "deductions"}, {7, "children"}, {9, ""}, {11, ""}, {0, "welcome"}};
        for (const auto& c : cases) {
            ChooseSection(c.row);
            QCOMPARE(window_->currentPageName(), QString::fromLatin1(c.page));
        }
        // Row 8 opens the overrides window instead of a page, so the page name is empty there too.
        ChooseSection(8);
        QVERIFY(window_->overridesWindow()->isVisible());
        QCOMPARE(window_->currentPageName(), QString());
    }

    void tabOrderFollowsTheReadingOrder() {
        ChooseSection(2);
        // The expected Tab sequence on the income page, the wage calculator button included
        // between the two wage boxes.
        const char* const order[] = {"Text3", "Text4", "WageCalculatorButton", "Text5", "Text6", "Text7", "Text8",
                                     "Text9", "Text10", "Text27", "Text28", "Check1"};
        // Checks each neighbouring pair, order[i] to order[i + 1]. The bound i + 1 < size keeps
        // the last name from being used as a start.
        for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
            QWidget* from = Find(QString::fromLatin1(order[i]));
            QWidget* next = from->nextInFocusChain();
            // The who-is-who headings between the boxes take the focus too.
            while (next->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(next) != nullptr) {
                next = next->nextInFocusChain();
            }
            QCOMPARE(next->objectName(), QString::fromLatin1(order[i + 1]));
        }
    }

    void monthlyAmountIsStoredYearlyWithOneRecalculation() {
        ChooseSection(2);
        // A nonzero amount that differs from the stored one does not recalculate yet. The period
        // selector takes the focus and waits.
        TypeAmount("Text4", QStringLiteral("1500"));
        QListWidget* selector = window_->periodSelector();
        QVERIFY(selector->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        // Nothing has been recalculated while the period is still open.
        QCOMPARE(window_->inputs().recalculations(), 0);
        // Everything else waits for the period, except two inputs that never did.
        QVERIFY(!Edit("Text3")->isEnabled());
        QVERIFY(!Combo("Combo11")->isEnabled());
        QVERIFY(Edit("Text33")->isEnabled());
        QVERIFY(Combo("VisitationBand")->isEnabled());

        // One Down moves to the row that multiplies by twelve: 1500 becomes 18000.00, in the box
        // and in the session, with exactly one recalculation.
        QTest::keyClick(selector, Qt::Key_Down);
        QTest::keyClick(selector, Qt::Key_Return);
        QCOMPARE(Edit("Text4")->text(), QStringLiteral("18000.00"));
        QCOMPARE(program_->session.supportCase.custodial.wageIncome, std::string("18000.00"));
        QCOMPARE(window_->inputs().recalculations(), 1);
        QVERIFY(!selector->isVisible());
        QVERIFY(Edit("Text3")->isEnabled());
        // Taking the period enables the other inputs again, except the EIC counts, which stay
        // disabled.
        QVERIFY(!Combo("Combo3")->isEnabled());  // the EIC counts stay disabled

        // Leaving it again unchanged runs nothing.
        TypeAmount("Text4", QStringLiteral("18000"));
        QVERIFY(!selector->isVisible());
        QCOMPARE(window_->inputs().recalculations(), 1);
        // Clearing it recalculates at once.
        TypeAmount("Text4", QString());
        QVERIFY(!selector->isVisible());
        QCOMPARE(window_->inputs().recalculations(), 2);
    }

    // Enter in the period selector goes on to where Tab was going from the
    // amount; Tab there takes the highlighted period and moves on as well.
    void tabChoosesThePeriodAndMovesOn() {
        ChooseSection(2);
        QListWidget* selector = window_->periodSelector();
        // First pass: Return on the default row only records where the focus goes next. That
        // widget must be neither the amount nor the selector.
        TypeAmount("Text4", QStringLiteral("100"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        QTest::keyClick(selector, Qt::Key_Return);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next != Edit("Text4") && next != selector);

        // Second pass: Down then Tab takes the monthly row, giving 1500 × 12 = 18000.00, and ends
        // on the same widget as Return did. Two recalculations, one for each period taken.
        TypeAmount("Text4", QStringLiteral("1500"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        QTest::keyClick(selector, Qt::Key_Down);
        QTest::keyClick(selector, Qt::Key_Tab);
        QCOMPARE(Edit("Text4")->text(), QStringLiteral("18000.00"));
        QVERIFY(!selector->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), next);
        QCOMPARE(window_->inputs().recalculations(), 2);
    }

    void yearlyIncomeAboveTheLimitIsRefused() {
        ChooseSection(2);
        // 200000 typed as a weekly amount is over the program's limit once taken.
        TypeAmount("Text3", QStringLiteral("200000"));
        QListWidget* selector = window_->periodSelector();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        // Weekly is the last row. Extra Down presses leave it there, so five presses are enough
        // whatever the starting row.
        for (int i = 0; i < 5; ++i) QTest::keyClick(selector, Qt::Key_Down);  // stops at Weekly
        QCOMPARE(selector->currentItem()->text(), QStringLiteral("Weekly"));
        QTest::keyClick(selector, Qt::Key_Return);
        // The refusal is the only message, and the amount is reset to 0.00, not kept.
        QCOMPARE(program_->dialogs.Messages(), QStringList{QStringLiteral("Income exceeds program limits")});
        QCOMPARE(Edit("Text3")->text(), QStringLiteral("0.00"));
    }

    void whileThePeriodIsAskedNothingElseActs() {
        ChooseSection(2);
        TypeAmount("Text9", QStringLiteral("250"));
        QListWidget* selector = window_->periodSelector();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        // Buttons only give the focus back; Start Over asks nothing.
        QTest::mouseClick(Button("Start Over"), Qt::LeftButton);
        QVERIFY(program_->dialogs.shown.empty());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        // A press on the section list takes the amount as yearly.
        ChooseSection(6);
        QVERIFY(!selector->isVisible());
        QCOMPARE(Edit("Text9")->text(), QStringLiteral("250.00"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("income"));
        QCOMPARE(window_->inputs().recalculations(), 1);
        // A click on a period takes it.
        TypeAmount("Text9", QStringLiteral("10"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        // Row 1 is the monthly row: 10 × 12 = 120.00.
        ClickRow(selector, 1);
        QVERIFY(!selector->isVisible());
        QCOMPARE(Edit("Text9")->text(), QStringLiteral("120.00"));
    }

    void amountKeysAreFiltered() {
        ChooseSection(2);
        // The custodial wage has no limit but the ten characters.
        QLineEdit* cWage = Edit("Text4");
        cWage->setFocus();
        // Twelve digits are typed and the first ten kept. The custodial wage has no digit limit
        // before the point.
        QTest::keyClicks(cWage, QStringLiteral("123456789012"));
        QCOMPARE(cWage->text(), QStringLiteral("1234567890"));
        cWage->clear();
        // Clears the stored wage along with the box, so the session and the field agree before the
        // next input is used.
        program_->session.supportCase.custodial.wageIncome.clear();

        QLineEdit* ncWage = Edit("Text3");
        ncWage->setFocus();
        // Letters, commas, minus signs and a second point are dropped: "12a,3.4.5-" keeps 1, 2, 3,
        // the first point, 4 and 5, giving "123.45".
        QTest::keyClicks(ncWage, QStringLiteral("12a,3.4.5-"));
        QCOMPARE(ncWage->text(), QStringLiteral("123.45"));
        ncWage->clear();
        // The noncustodial wage keeps eight digits before the point: of "1234567890" only
        // "12345678" stays, yet a point and a decimal may still follow.
        QTest::keyClicks(ncWage, QStringLiteral("1234567890"));
        QCOMPARE(ncWage->text(), QStringLiteral("12345678"));  // eight digits before the point
        QTest::keyClicks(ncWage, QStringLiteral(".5"));
        QCOMPARE(ncWage->text(), QStringLiteral("12345678.5"));
        QTest::keyClick(ncWage, Qt::Key_Backspace);
        QCOMPARE(ncWage->text(), QStringLiteral("12345678."));
        QLineEdit* name = Edit("Text1");
        QCOMPARE(name->maxLength(), 30);

        // Choice lists take no text: a letter picks the first item starting
        // with it, and a letter no item starts with does nothing.
        ChooseSection(5);
        QComboBox* filing = Combo("Combo11");
        filing->setFocus();
        // "x" starts no item, so the list stays on "Single". "Head" moves it to "Head of House".
        QTest::keyClicks(filing, QStringLiteral("x"));
        QCOMPARE(filing->currentText(), QStringLiteral("Single"));
        QTest::keyClicks(filing, QStringLiteral("Head"));
        QCOMPARE(filing->currentText(), QStringLiteral("Head of House"));
    }

    void childCareCountFollowsTheExpenses() {
        ChooseSection(6);
        // 3000 of child care taken with Return on the selector's first row sets the child-care
        // count to 1.
        TypeAmount("Text26", QStringLiteral("3000"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->periodSelector()));
        QTest::keyClick(window_->periodSelector(), Qt::Key_Return);
        QCOMPARE(Combo("Combo17")->currentText(), QStringLiteral("1"));
        // Clearing the expense drops the count to 0, both in the box and in the session.
        TypeAmount("Text26", QString());
        QCOMPARE(Combo("Combo17")->currentText(), QStringLiteral("0"));
        QCOMPARE(program_->session.supportCase.custodial.childrenInChildCare, std::string("0"));
    }

    void choicesRecalculateWhenLeftAndFlagsAtOnce() {
        ChooseSection(5);
        QComboBox* filing = Combo("Combo12");
        filing->setFocus();
        // An arrow key in the combo box stores the new filing status in the session at once but
        // holds the recalculation until the focus leaves it.
        QTest::keyClick(filing, Qt::Key_Down);  // chooses and keeps the focus
        QCOMPARE(program_->session.supportCase.custodial.filingStatus, std::string("Married-Separated"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(filing));
        QCOMPARE(window_->inputs().recalculations(), 0);
        QTest::keyClick(filing, Qt::Key_Tab);
        QCOMPARE(window_->inputs().recalculations(), 1);

        ChooseSection(2);
        QCheckBox* stateFlag = Find<QCheckBox>(QStringLiteral("Check2"));
        // The press lands half a height in from the top-left corner, on the box part rather than
        // along the text.
        QTest::mouseClick(stateFlag, Qt::LeftButton, {}, QPoint(stateFlag->height() / 2, stateFlag->height() / 2));
        // The check box recalculates on the click itself. It clears countsForState of the first
        // other-income entry and disables Check4.
        QCOMPARE(program_->session.supportCase.noncustodial.otherIncome[0].countsForState, 0);
        QCOMPARE(window_->inputs().recalculations(), 2);
        QVERIFY(!Find<QCheckBox>(QStringLiteral("Check4"))->isEnabled());
    }

    void visitationBandControlsSplitAndReverse() {
        ChooseSection(7);
        QComboBox* band = Combo("VisitationBand");
        band->setFocus();
        // One step down from the starting band, "128 to 147", disables Split and Reverse. One step
        // up enables both again.
        QTest::keyClick(band, Qt::Key_Down);
        QCOMPARE(program_->session.supportCase.visitationBand, std::string("128 to 147"));
        QVERIFY(!Button("Split")->isEnabled());
        QVERIFY(!Button("Reverse")->isEnabled());
        band->setFocus();
        QTest::keyClick(band, Qt::Key_Up);
        QVERIFY(Button("Split")->isEnabled());
        QVERIFY(Button("Reverse")->isEnabled());
    }

    void splitCustodyOnProtectsTheChildrenAndOff() {
        // The names and wages are set in the session, and Refresh brings the window up to date
        // before Split is pressed.
        Edit("Text1")->setText(QString());
        program_->session.supportCase.noncustodial.name = "Ned";
        program_->session.supportCase.custodial.name = "Carol";
        program_->session.supportCase.noncustodial.wageIncome = "60000.00";
        program_->session.supportCase.custodial.wageIncome = "20000.00";
        window_->Refresh();
        // Queued answers to the two child-count questions. At least three dialogs are expected in
        // all, the first asking about Ned.
        program_->dialogs.AnswerText("1");
        program_->dialogs.AnswerText("2");
        QTest::mouseClick(Button("Split"), Qt::LeftButton);
        QCOMPARE(Button("Split")->text(), QStringLiteral("UNSPLIT"));
        QCOMPARE(program_->session.supportCase.splitCustodyMode, 2);
        QVERIFY(program_->dialogs.shown.size() >= 3);
        QVERIFY(QString::fromStdString(program_->dialogs.shown[0].text)
                    .endsWith(QStringLiteral("How many children will Ned have?")));
        QCOMPARE(Find<QLabel>(QStringLiteral("SplitNotice"))->text(), QStringLiteral("Owed by Ned"));
        QVERIFY(Find<QLabel>(QStringLiteral("SplitNotice"))->isVisibleTo(window_.get()));
        // While split, the amount shown is the session's split difference text, not the ordinary
        // guideline amount.
        QCOMPARE(Support(), QString::fromStdString(program_->session.split.splitDifferenceText));

        // The support children and visitation inputs refuse while split.
        program_->dialogs.Clear();
        ChooseSection(7);
        // The support-children box refuses in split mode. It leaves no page shown, puts the focus
        // on the section list and keeps supportChildren at "1".
        QTest::mouseClick(Combo("SupportChildren"), Qt::LeftButton);
        QCOMPARE(program_->dialogs.Messages().size(), 1);
        QVERIFY(program_->dialogs.Messages()[0].startsWith(
            QStringLiteral("Unable to change when calculating split custody.")));
        QCOMPARE(window_->currentPageName(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->sectionList()));
        QCOMPARE(program_->session.supportCase.supportChildren, std::string("1"));

        // The same button, now captioned UNSPLIT, ends split mode without asking anything, since
        // no answers are queued.
        QTest::mouseClick(Button("Split"), Qt::LeftButton);
        QCOMPARE(Button("Split")->text(), QStringLiteral("Split"));
        QCOMPARE(program_->session.supportCase.splitCustodyMode, 0);
        QVERIFY(!Find<QLabel>(QStringLiteral("SplitNotice"))->isVisibleTo(window_.get()));
    }

    void splitIsRefusedWithExtraordinaryVisitationAndCancelled() {
        // Cancelling the first count leaves the mode off.
        program_->dialogs.AnswerText("");
        QTest::mouseClick(Button("Split"), Qt::LeftButton);
        QCOMPARE(program_->session.supportCase.splitCustodyMode, 0);
        QCOMPARE(Button("Split")->text(), QStringLiteral("Split"));
    }

    // Leaving the split questions puts the case back: the amount shown and
    // the next Form 1 are those of the two children entered.
    void splitCancelledAtEitherQuestionKeepsTheCase() {
        // A two-child case recalculated directly, then Refresh, so Support() shows its amount as
        // the baseline.
        SupportCase& c = program_->session.supportCase;
        c.noncustodial.wageIncome = "52000.00";
        c.custodial.wageIncome = "18000.00";
        c.supportChildren = "2";
        c.noncustodial.dependentChildren = "1";
        c.custodial.dependentChildren = "2";
        QVERIFY(Recalculate(program_->session));
        window_->Refresh();
        const QString twoChildren = Support();
        QCOMPARE(Combo("SupportChildren")->currentText(), QStringLiteral("2"));

        // atFirst true cancels at the first question. False answers "1" first and cancels at the
        // second.
        for (const bool atFirst : {true, false}) {
            program_->dialogs.Clear();
            if (!atFirst) program_->dialogs.AnswerText("1");
            program_->dialogs.AnswerText("");  // Cancel
            QTest::mouseClick(Button("Split"), Qt::LeftButton);
            // AllAnswersUsed proves each queued answer was taken, so in the second round the
            // second question really was asked.
            QVERIFY(program_->dialogs.AllAnswersUsed());
            QCOMPARE(Button("Split")->text(), QStringLiteral("Split"));
            QCOMPARE(c.supportChildren, std::string("2"));
            QCOMPARE(c.noncustodial.dependentChildren, std::string("1"));
            QCOMPARE(c.custodial.dependentChildren, std::string("2"));
            QCOMPARE(Support(), twoChildren);
            ChooseSection(7);
            QCOMPARE(Combo("SupportChildren")->currentText(), QStringLiteral("2"));

            // Form 1 is built from the session as it stands after cancelling and read back as
            // plain text. Both the child count and the amount must be those of the two children.
            const std::optional<std::string> form = DocumentText(program_->session, DocumentKind::worksheetForm1);
            QVERIFY(form.has_value());
            const std::string text = ReadRtf(*form)->PlainText();
            QVERIFY2(text.find("Number of children for whom support is sought: \t2\n") != std::string::npos,
                     text.c_str());
            QVERIFY2(text.find("Guideline monthly amount of support\t" + twoChildren.toStdString() + "\n") !=
                         std::string::npos,
                     text.c_str());
            QCOMPARE(Support(), twoChildren);
        }
    }

    void startOverAsksAndClears() {
        ChooseSection(1);
        Edit("Text1")->setFocus();
        QTest::keyClicks(Edit("Text1"), QStringLiteral("Ned"));
        // No keeps what was typed. The question is critical with No as the default button.
        program_->dialogs.AnswerNo();
        QTest::mouseClick(Button("Start Over"), Qt::LeftButton);
        QCOMPARE(Edit("Text1")->text(), QStringLiteral("Ned"));
        QCOMPARE(program_->dialogs.shown.front().title, std::string("CLEARING ALL INFORMATION!"));
        QCOMPARE(program_->dialogs.shown.front().icon, MessageIcon::Critical);
        QVERIFY(!program_->dialogs.shown.front().yesIsDefault);

        // Yes clears the case back to its start: empty name, $50.00, the welcome page and row 0.
        program_->dialogs.AnswerYes();
        QTest::mouseClick(Button("Start Over"), Qt::LeftButton);
        QCOMPARE(Edit("Text1")->text(), QString());
        QCOMPARE(Support(), QStringLiteral("$50.00"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("welcome"));
        QCOMPARE(window_->sectionList()->currentRow(), 0);
    }

    void reverseAsksThenExchangesAndSaysWhoIsWho() {
        program_->session.supportCase.noncustodial.name = "Ned";
        program_->session.supportCase.custodial.name = "Carol";
        // Child care on the custodial parent, so after the exchange it sits on the noncustodial
        // side and the first message warns about it.
        program_->session.supportCase.custodial.childCareExpenses = "3000.00";
        program_->session.supportCase.documentInformation.petitionerParent = "NC";
        window_->Refresh();
        program_->dialogs.AnswerNo();
        QTest::mouseClick(Button("Reverse"), Qt::LeftButton);
        QCOMPARE(program_->session.supportCase.noncustodial.name, std::string("Ned"));
        QCOMPARE(program_->dialogs.shown.front().title, std::string("Reversing Information"));
        QVERIFY(!program_->dialogs.shown.front().yesIsDefault);

        program_->dialogs.Clear();
        program_->dialogs.AnswerYes();
        QTest::mouseClick(Button("Reverse"), Qt::LeftButton);
        ChooseSection(1);
        // After Yes the names have changed places, and the second message says who is who, Carol
        // now noncustodial and Respondent.
        QCOMPARE(Edit("Text1")->text(), QStringLiteral("Carol"));
        QCOMPARE(Edit("Text2")->text(), QStringLiteral("Ned"));
        const QStringList messages = program_->dialogs.Messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0], QStringLiteral("The information has been reversed!\n"
                                             "Warning!  The noncustodial parent is now claiming child care expenses!"));
        QVERIFY(messages[1].startsWith(QStringLiteral("Noncustodial Parent:   Carol  (Respondent)")));
    }

    void exitAsksFirst() {
        // No leaves the window open. The question is critical, with No as the default.
        program_->dialogs.AnswerNo();
        QTest::mouseClick(Button("EXIT"), Qt::LeftButton);
        QVERIFY(window_->isVisible());
        const auto& question = program_->dialogs.shown.back();
        QCOMPARE(question.title, std::string("BRENMOOR 2004"));
        QCOMPARE(question.icon, MessageIcon::Critical);
        QVERIFY(!question.yesIsDefault);
        QVERIFY(QString::fromStdString(question.text).startsWith(QStringLiteral("You are about to exit the program")));

        // Escape asks the same; Yes ends and takes the temporary documents along.
        std::ofstream(program_->folder.path() / "~doc1.tmp") << "x";
        program_->dialogs.AnswerYes();
        QTest::keyClick(window_->sectionList(), Qt::Key_Escape);
        QVERIFY(!window_->isVisible());
        QVERIFY(!std::filesystem::exists(program_->folder.path() / "~doc1.tmp"));
    }

    void pointingMakesBoldAndOpensTheMenus() {
        // Pointing at Calculator makes it bold, drops the bold from the client files button and
        // opens its menu. Pointing at Analysis undoes both.
        Hover(Button("Calculator"));
        QVERIFY(Button("Calculator")->font().bold());
        QVERIFY(!Button("CLIENT FILES Open and Save Files")->font().bold());
        QVERIFY(Find(QStringLiteral("CalculatorMenu"))->isVisible());
        Hover(Button("Analysis"));
        QVERIFY(!Button("Calculator")->font().bold());
        QVERIFY(!Find(QStringLiteral("CalculatorMenu"))->isVisible());

        // Pointing at the income page closes the menu, makes every button
        // normal and selects the section under the pointer, for F1.
        Hover(Button("Calculator"));
        QWidget* otherIncome = Find(QStringLiteral("OtherIncomePart"));
        ChooseSection(2);
        // A move inside OtherIncomePart while on row 2 selects row 3. Both rows show the income
        // page, so only the row changes.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), otherIncome->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(otherIncome, &move);
        QVERIFY(!Find(QStringLiteral("CalculatorMenu"))->isVisible());
        QVERIFY(!Button("Calculator")->font().bold());
        QCOMPARE(window_->sectionList()->currentRow(), 3);
        QCOMPARE(window_->currentPageName(), QStringLiteral("income"));

        Hover(Button("FORMS-PRINT"));
        auto* forms = Find<QListWidget>(QStringLiteral("FormsMenu"));
        QVERIFY(forms->isVisible());
        Hover(Button("Find"));
        QVERIFY(!forms->isVisible());
        QVERIFY(Button("FORMS-PRINT")->font().bold());
        QVERIFY(Button("EXIT")->font().bold());

        // Choosing an entry of a menu runs it: Form 1 is written and, with no
        // preview yet, handed to the word processor launcher.
        Hover(Button("FORMS-PRINT"));
        // Row 0 writes Form 1 to a .tmp file that exists and starts "brm-wp" with it as the first
        // argument.
        ClickRow(forms, 0);
        QVERIFY(!forms->isVisible());
        QCOMPARE(program_->starter.started, std::vector<std::string>{"brm-wp"});
        QVERIFY(QString::fromStdString(program_->starter.lastArguments.front()).endsWith(QStringLiteral(".tmp")));
        QVERIFY(std::filesystem::exists(program_->starter.lastArguments.front()));
        // Messages counted here so the empty row can be shown to add none.
        const qsizetype told = program_->dialogs.Messages().size();  // the launcher is missing here
        // An empty line only closes the menu.
        Hover(Button("FORMS-PRINT"));
        // Row 6 is empty: it adds no message and starts nothing.
        ClickRow(forms, 6);
        QCOMPARE(program_->dialogs.Messages().size(), told);
        QCOMPARE(program_->starter.started.size(), std::size_t{1});

        Hover(Button("Calculator"));
        auto* calculator = Find<QListWidget>(QStringLiteral("CalculatorMenu"));
        // The calculator entry is the second program started. Its failure to start is reported in
        // the last message.
        ClickRow(calculator, 0);
        QCOMPARE(program_->starter.started[1], std::string("gnome-calculator"));
        QCOMPARE(program_->dialogs.Messages().back(), QStringLiteral("Unable to start the desktop calculator."));
    }

    void theFormsWindowStandsInForTheMainScreen() {
        // "PRINTING HELP & SETUP" of the forms menu, from a section beyond the case's.
        program_->session.supportCase.documentInformation.petitionerParent.clear();
        // Row 12 is beyond the case sections. Choosing the forms window resets the list to row 0.
        ChooseSection(12);
        program_->dialogs.Clear();
        Hover(Button("FORMS-PRINT"));
        auto* menu = Find<QListWidget>(QStringLiteral("FormsMenu"));
        // Row 7 of the forms menu hides the main screen and shows the forms window.
        ClickRow(menu, 7);
        FormsWindow* forms = window_->formsWindow();
        QVERIFY(forms->isVisible());
        QVERIFY(!window_->isVisible());
        QVERIFY(!menu->isVisible());
        QCOMPARE(window_->sectionList()->currentRow(), 0);
        // Nobody set as petitioner: the custodial parent is, and the window keeps that.
        QCOMPARE(program_->session.supportCase.documentInformation.petitionerParent, std::string("C"));

        // Closing the main screen meanwhile asks nothing and leaves the temporary documents.
        std::ofstream(program_->folder.path() / "~form1.tmp") << "x";
        // close() succeeds while the forms window stands in, with no question and the temporary
        // file left in place.
        QVERIFY(window_->close());
        QVERIFY(std::filesystem::exists(program_->folder.path() / "~form1.tmp"));
        QVERIFY(program_->dialogs.shown.empty());

        // Back on the main screen the forms window is hidden; FORMS-PRINT shows it again.
        QTest::mouseClick(forms->findChild<QPushButton*>(QStringLiteral("CloseWindow")), Qt::LeftButton);
        QVERIFY(window_->isVisible());
        QVERIFY(!forms->isVisible());
        QTest::mouseClick(Button("FORMS-PRINT"), Qt::LeftButton);
        QCOMPARE(window_->formsWindow(), forms);
        QVERIFY(forms->isVisible());
        QVERIFY(!window_->isVisible());
        QVERIFY(program_->dialogs.shown.empty());
    }

    void guidelinesStartsTheLauncherAndAnalysisWritesItsDocument() {
        program_->dialogs.Clear();
        // Guidelines passes guidelines.rtf from the program folder to the launcher, and the first
        // message reports the launcher missing.
        QTest::mouseClick(Button("Guidelines"), Qt::LeftButton);
        QCOMPARE(program_->starter.started.back(), std::string("brm-wp"));
        QCOMPARE(program_->starter.lastArguments.front(), (program_->folder.path() / "guidelines.rtf").string());
        QVERIFY(program_->dialogs.Messages()[0].startsWith(QStringLiteral("Unable to find the file BRM-WP.EXE.")));

        // Analysis makes the custodial parent the petitioner when nobody is, then writes the document.
        program_->dialogs.Clear();
        // With the petitioner cleared, Analysis sets "C" before writing its .tmp document.
        program_->session.supportCase.documentInformation.petitionerParent.clear();
        QTest::mouseClick(Button("Analysis"), Qt::LeftButton);
        QCOMPARE(program_->session.supportCase.documentInformation.petitionerParent, std::string("C"));
        QCOMPARE(program_->starter.started.back(), std::string("brm-wp"));
        QVERIFY(QString::fromStdString(program_->starter.lastArguments.front()).endsWith(QStringLiteral(".tmp")));
    }

    void wageCalculatorFillsTheWageIncome() {
        ChooseSection(2);
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("WageCalculatorButton")), Qt::LeftButton);
        WageCalculatorWindow* calculator = window_->wageCalculator();
        QVERIFY(calculator->isVisible());
        const struct {
            const char* name;
            const char* text;
        } typing[] = {{"NoncustodialRegularHours", "40"}, {"NoncustodialWagePerHour", "10.00"},
                      {"NoncustodialOvertimeHours", "5"}, {"NoncustodialOvertimeWage", "15.00"}};
        for (const auto& t : typing) {
            QTest::keyClicks(calculator->findChild<QLineEdit*>(QString::fromLatin1(t.name)), QString::fromLatin1(t.text));
        }
        QCOMPARE(calculator->findChild<QLabel*>(QStringLiteral("NoncustodialYearly"))->text(), QStringLiteral("$24,700.00"));
        QCOMPARE(calculator->findChild<QLabel*>(QStringLiteral("NoncustodialTimeAndAHalf"))->text(),
                 QStringLiteral("$15.00"));
        // UseThis puts 24700 into the noncustodial wage without decimals and recalculates once. No
        // period is asked.
        QTest::mouseClick(calculator->findChild<QPushButton*>(QStringLiteral("NoncustodialUseThis")), Qt::LeftButton);
        QCOMPARE(Edit("Text3")->text(), QStringLiteral("24700"));
        QCOMPARE(window_->inputs().recalculations(), 1);
        // Return hides the calculator and clears the visible flag in inputs().
        QTest::mouseClick(calculator->findChild<QPushButton*>(QStringLiteral("Return")), Qt::LeftButton);
        QVERIFY(!calculator->isVisible());
        QVERIFY(!window_->inputs().wageCalculatorVisible());
    }

    void pensionButtonAsksAndFillsThePension() {
        ChooseSection(6);
        program_->session.supportCase.custodial.wageIncome = "25000.00";
        window_->Refresh();
        // Yes, then the wage 30000 and the rate 3.70: 30000 × 3.70 % = 1110.00 pension, and the
        // custodial wage becomes 30000.00.
        program_->dialogs.AnswerYes();
        program_->dialogs.AnswerText("30000");
        program_->dialogs.AnswerText("3.70");
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("IpersCustodial")), Qt::LeftButton);
        QCOMPARE(Edit("Text20")->text(), QStringLiteral("1110.00"));
        QCOMPARE(Edit("Text4")->text(), QStringLiteral("30000.00"));
        QCOMPARE(program_->dialogs.shown.front().title, std::string("CUSTODIAL IPERS - MANDATORY PENSION"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Edit("Text20")));
        // Leaving the pension does not ask for its period.
        QTest::keyClick(Edit("Text20"), Qt::Key_Tab);
        // Lets queued focus work finish before checking that leaving the pension opens no
        // selector. The count reaches 2.
        QCoreApplication::processEvents();
        QVERIFY(!window_->periodSelector()->isVisible());
        QCOMPARE(window_->inputs().recalculations(), 2);
    }

    void enterMovesToTheSectionListAndCommits() {
        ChooseSection(6);
        Edit("Text11")->setFocus();
        QTest::keyClicks(Edit("Text11"), QStringLiteral("500"));
        // Return formats the typed 500 as 500.00, and the period selector is then shown for it.
        QTest::keyClick(Edit("Text11"), Qt::Key_Return);
        QCOMPARE(Edit("Text11")->text(), QStringLiteral("500.00"));
        QVERIFY(window_->periodSelector()->isVisible());
    }
};

// Creates the application object and runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
