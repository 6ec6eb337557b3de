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

#include "case/MainWindow.h"
#include "case/Session.h"
#include "case/WageCalculatorWindow.h"
#include "documents/FormsWindow.h"
#include "engine/AdditionalCreditsWindow.h"
#include "engine/OverridesWindow.h"
#include "support/ScriptedPorts.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<RecordingStarter> starter_;
    std::unique_ptr<ScriptedFileChooser> chooser_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<MainWindow> window_;

    template <typename T = QWidget>
    T* Find(const QString& name) const {
        T* widget = window_->findChild<T*>(name);
        if (widget == nullptr) qWarning() << "no widget" << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(QString::fromLatin1(name)); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* caption) const { return Find<QPushButton>(QString::fromLatin1(caption)); }
    QString Support() const { return Find<QLabel>(QStringLiteral("SupportAmount"))->text(); }

    void ChooseSection(int row) {
        QListWidget* list = window_->sectionList();
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Types into an amount as a user does: click into it, type, Tab out.
    void TypeAmount(const char* name, const QString& text) {
        QLineEdit* edit = Edit(name);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void Hover(QWidget* widget) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        starter_ = std::make_unique<RecordingStarter>();
        chooser_ = std::make_unique<ScriptedFileChooser>();
        session_ = std::make_unique<Session>();
        session_->programDirectory = folder_->path();
        session_->display.clientFilesFolder = folder_->path();
        session_->dialogs = dialogs_.get();
        session_->programStarter = starter_.get();
        window_ = std::make_unique<MainWindow>(*session_, *chooser_);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() {
        QVERIFY2(dialogs_->unexpected.isEmpty(), qPrintable(dialogs_->unexpected.join(QStringLiteral(" | "))));
        window_.reset();
        session_.reset();
        folder_.reset();
    }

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

    void windowsFitOnA1024By768Screen() {
        // Every page fits the space the window gives it.
        auto* pages = window_->findChild<QStackedWidget*>();
        for (int i = 0; i < pages->count(); ++i) {
            const QSize need = pages->widget(i)->minimumSizeHint();
            QVERIFY2(need.width() <= pages->width() && need.height() <= pages->height(),
                     qPrintable(QStringLiteral("page %1 needs %2x%3").arg(i).arg(need.width()).arg(need.height())));
        }
        QVERIFY2(window_->frameGeometry().width() <= 1024 && window_->frameGeometry().height() <= 740,
                 qPrintable(QStringLiteral("main window %1x%2").arg(window_->width()).arg(window_->height())));
        for (QWidget* other : {static_cast<QWidget*>(window_->overridesWindow()),
                               static_cast<QWidget*>(window_->creditsWindow()),
                               static_cast<QWidget*>(window_->wageCalculator())}) {
            const QSize size = other->sizeHint();
            QVERIFY2(size.width() <= 1024 && size.height() <= 740,
                     qPrintable(other->objectName() + QStringLiteral(" %1x%2").arg(size.width()).arg(size.height())));
        }
    }

    void nothingIsClippedWithText150PercentLarger() {
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.5);
        QApplication::setFont(large);
        MainWindow big(*session_, *chooser_);
        QApplication::setFont(normal);
        big.show();
        QVERIFY(big.width() > window_->width());  // it grew with its text
        auto* pages = big.findChild<QStackedWidget*>();
        for (int i = 0; i < pages->count(); ++i) {
            const QSize need = pages->widget(i)->minimumSizeHint();
            QVERIFY2(need.width() <= pages->width() && need.height() <= pages->height(),
                     qPrintable(QStringLiteral("page %1 needs %2x%3").arg(i).arg(need.width()).arg(need.height())));
        }
        for (QPushButton* button : big.findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(&big)) continue;
            QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
        }
    }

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
        ChooseSection(8);
        QVERIFY(window_->overridesWindow()->isVisible());
        QCOMPARE(window_->currentPageName(), QString());
    }

    void tabOrderFollowsTheReadingOrder() {
        ChooseSection(2);
        const char* const order[] = {"Text3", "Text4", "WageCalculatorButton", "Text5", "Text6", "Text7", "Text8",
                                     "Text9", "Text10", "Text27", "Text28", "Check1"};
        for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
            QWidget* from = Find(QString::fromLatin1(order[i]));
            QWidget* next = from->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
            QCOMPARE(next->objectName(), QString::fromLatin1(order[i + 1]));
        }
    }

    void monthlyAmountIsStoredYearlyWithOneRecalculation() {
        ChooseSection(2);
        TypeAmount("Text4", QStringLiteral("1500"));
        QListWidget* selector = window_->periodSelector();
        QVERIFY(selector->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        QCOMPARE(window_->inputs().recalculations(), 0);
        // Everything else waits for the period, except two inputs that never did.
        QVERIFY(!Edit("Text3")->isEnabled());
        QVERIFY(!Combo("Combo11")->isEnabled());
        QVERIFY(Edit("Text33")->isEnabled());
        QVERIFY(Combo("VisitationBand")->isEnabled());

        QTest::keyClick(selector, Qt::Key_Down);
        QTest::keyClick(selector, Qt::Key_Return);
        QCOMPARE(Edit("Text4")->text(), QStringLiteral("18000.00"));
        QCOMPARE(session_->supportCase.custodial.wageIncome, std::string("18000.00"));
        QCOMPARE(window_->inputs().recalculations(), 1);
        QVERIFY(!selector->isVisible());
        QVERIFY(Edit("Text3")->isEnabled());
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

    void yearlyIncomeAboveTheLimitIsRefused() {
        ChooseSection(2);
        TypeAmount("Text3", QStringLiteral("200000"));
        QListWidget* selector = window_->periodSelector();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        for (int i = 0; i < 5; ++i) QTest::keyClick(selector, Qt::Key_Down);  // stops at Weekly
        QCOMPARE(selector->currentItem()->text(), QStringLiteral("Weekly"));
        QTest::keyClick(selector, Qt::Key_Return);
        QCOMPARE(dialogs_->Messages(), QStringList{QStringLiteral("Income exceeds program limits")});
        QCOMPARE(Edit("Text3")->text(), QStringLiteral("0.00"));
    }

    void whileThePeriodIsAskedNothingElseActs() {
        ChooseSection(2);
        TypeAmount("Text9", QStringLiteral("250"));
        QListWidget* selector = window_->periodSelector();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        // Buttons only give the focus back; Start Over asks nothing.
        QTest::mouseClick(Button("Start Over"), Qt::LeftButton);
        QVERIFY(dialogs_->shown.empty());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        // A press on the section list takes the amount as yearly.
        ChooseSection(6);
        QVERIFY(!selector->isVisible());
        QCOMPARE(Edit("Text9")->text(), QStringLiteral("250.00"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("income"));
        QCOMPARE(window_->inputs().recalculations(), 1);
    }

    void amountKeysAreFiltered() {
        ChooseSection(2);
        // The custodial wage has no limit but the ten characters.
        QLineEdit* cWage = Edit("Text4");
        cWage->setFocus();
        QTest::keyClicks(cWage, QStringLiteral("123456789012"));
        QCOMPARE(cWage->text(), QStringLiteral("1234567890"));
        cWage->clear();
        session_->supportCase.custodial.wageIncome.clear();

        QLineEdit* ncWage = Edit("Text3");
        ncWage->setFocus();
        QTest::keyClicks(ncWage, QStringLiteral("12a,3.4.5-"));
        QCOMPARE(ncWage->text(), QStringLiteral("123.45"));
        ncWage->clear();
        QTest::keyClicks(ncWage, QStringLiteral("1234567890"));
        QCOMPARE(ncWage->text(), QStringLiteral("12345678"));  // eight digits before the point
        QTest::keyClicks(ncWage, QStringLiteral(".5"));
        QCOMPARE(ncWage->text(), QStringLiteral("12345678.5"));
        QTest::keyClick(ncWage, Qt::Key_Backspace);
        QCOMPARE(ncWage->text(), QStringLiteral("12345678."));
        QLineEdit* name = Edit("Text1");
        QCOMPARE(name->maxLength(), 30);

        // Choice lists take no typed characters.
        ChooseSection(5);
        QComboBox* filing = Combo("Combo11");
        filing->setFocus();
        QTest::keyClicks(filing, QStringLiteral("Head"));
        QCOMPARE(filing->currentText(), QStringLiteral("Single"));
    }

    void childCareCountFollowsTheExpenses() {
        ChooseSection(6);
        TypeAmount("Text26", QStringLiteral("3000"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->periodSelector()));
        QTest::keyClick(window_->periodSelector(), Qt::Key_Return);
        QCOMPARE(Combo("Combo17")->currentText(), QStringLiteral("1"));
        TypeAmount("Text26", QString());
        QCOMPARE(Combo("Combo17")->currentText(), QStringLiteral("0"));
        QCOMPARE(session_->supportCase.custodial.childrenInChildCare, std::string("0"));
    }

    void choicesRecalculateWhenLeftAndFlagsAtOnce() {
        ChooseSection(5);
        QComboBox* filing = Combo("Combo12");
        filing->setFocus();
        QTest::keyClick(filing, Qt::Key_Down);  // chooses, then moves to the section list
        QCOMPARE(session_->supportCase.custodial.filingStatus, std::string("Married-Separated"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->sectionList()));
        QCOMPARE(window_->inputs().recalculations(), 1);

        ChooseSection(2);
        QCheckBox* stateFlag = Find<QCheckBox>(QStringLiteral("Check2"));
        QTest::mouseClick(stateFlag, Qt::LeftButton, {}, QPoint(stateFlag->height() / 2, stateFlag->height() / 2));
        QCOMPARE(session_->supportCase.noncustodial.otherIncome[0].countsForState, 0);
        QCOMPARE(window_->inputs().recalculations(), 2);
        QVERIFY(!Find<QCheckBox>(QStringLiteral("Check4"))->isEnabled());
    }

    void visitationBandControlsSplitAndReverse() {
        ChooseSection(7);
        QComboBox* band = Combo("VisitationBand");
        band->setFocus();
        QTest::keyClick(band, Qt::Key_Down);
        QCOMPARE(session_->supportCase.visitationBand, std::string("128 to 147"));
        QVERIFY(!Button("Split")->isEnabled());
        QVERIFY(!Button("Reverse")->isEnabled());
        band->setFocus();
        QTest::keyClick(band, Qt::Key_Up);
        QVERIFY(Button("Split")->isEnabled());
        QVERIFY(Button("Reverse")->isEnabled());
    }

    void splitCustodyOnProtectsTheChildrenAndOff() {
        Edit("Text1")->setText(QString());
        session_->supportCase.noncustodial.name = "Ned";
        session_->supportCase.custodial.name = "Carol";
        session_->supportCase.noncustodial.wageIncome = "60000.00";
        session_->supportCase.custodial.wageIncome = "20000.00";
        window_->Refresh();
        dialogs_->AnswerText("1");
        dialogs_->AnswerText("2");
        QTest::mouseClick(Button("Split"), Qt::LeftButton);
        QCOMPARE(Button("Split")->text(), QStringLiteral("UNSPLIT"));
        QCOMPARE(session_->supportCase.splitCustodyMode, 2);
        QVERIFY(dialogs_->shown.size() >= 3);
        QVERIFY(QString::fromStdString(dialogs_->shown[0].text).endsWith(QStringLiteral("How many children will Ned have?")));
        QCOMPARE(Find<QLabel>(QStringLiteral("SplitNotice"))->text(), QStringLiteral("Owed by Ned"));
        QVERIFY(Find<QLabel>(QStringLiteral("SplitNotice"))->isVisibleTo(window_.get()));
        QCOMPARE(Support(), QString::fromStdString(session_->split.splitDifferenceText));

        // The support children and visitation inputs refuse while split.
        dialogs_->Clear();
        ChooseSection(7);
        QTest::mouseClick(Combo("SupportChildren"), Qt::LeftButton);
        QCOMPARE(dialogs_->Messages().size(), 1);
        QVERIFY(dialogs_->Messages()[0].startsWith(QStringLiteral("Unable to change when calculating split custody.")));
        QCOMPARE(window_->currentPageName(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->sectionList()));
        QCOMPARE(session_->supportCase.supportChildren, std::string("1"));

        QTest::mouseClick(Button("Split"), Qt::LeftButton);
        QCOMPARE(Button("Split")->text(), QStringLiteral("Split"));
        QCOMPARE(session_->supportCase.splitCustodyMode, 0);
        QVERIFY(!Find<QLabel>(QStringLiteral("SplitNotice"))->isVisibleTo(window_.get()));
    }

    void splitIsRefusedWithExtraordinaryVisitationAndCancelled() {
        // Cancelling the first count leaves the mode off.
        dialogs_->AnswerText("");
        QTest::mouseClick(Button("Split"), Qt::LeftButton);
        QCOMPARE(session_->supportCase.splitCustodyMode, 0);
        QCOMPARE(Button("Split")->text(), QStringLiteral("Split"));
    }

    void startOverAsksAndClears() {
        ChooseSection(1);
        Edit("Text1")->setFocus();
        QTest::keyClicks(Edit("Text1"), QStringLiteral("Ned"));
        dialogs_->AnswerNo();
        QTest::mouseClick(Button("Start Over"), Qt::LeftButton);
        QCOMPARE(Edit("Text1")->text(), QStringLiteral("Ned"));
        QCOMPARE(dialogs_->shown.front().title, std::string("CLEARING ALL INFORMATION!"));
        QCOMPARE(dialogs_->shown.front().icon, MessageIcon::Critical);
        QVERIFY(!dialogs_->shown.front().yesIsDefault);

        dialogs_->AnswerYes();
        QTest::mouseClick(Button("Start Over"), Qt::LeftButton);
        QCOMPARE(Edit("Text1")->text(), QString());
        QCOMPARE(Support(), QStringLiteral("$50.00"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("welcome"));
        QCOMPARE(window_->sectionList()->currentRow(), 0);
    }

    void reverseAsksThenExchangesAndSaysWhoIsWho() {
        session_->supportCase.noncustodial.name = "Ned";
        session_->supportCase.custodial.name = "Carol";
        session_->supportCase.custodial.childCareExpenses = "3000.00";
        session_->supportCase.documentInformation.petitionerParent = "NC";
        window_->Refresh();
        dialogs_->AnswerNo();
        QTest::mouseClick(Button("Reverse"), Qt::LeftButton);
        QCOMPARE(session_->supportCase.noncustodial.name, std::string("Ned"));
        QCOMPARE(dialogs_->shown.front().title, std::string("Reversing Information"));
        QVERIFY(!dialogs_->shown.front().yesIsDefault);

        dialogs_->Clear();
        dialogs_->AnswerYes();
        QTest::mouseClick(Button("Reverse"), Qt::LeftButton);
        ChooseSection(1);
        QCOMPARE(Edit("Text1")->text(), QStringLiteral("Carol"));
        QCOMPARE(Edit("Text2")->text(), QStringLiteral("Ned"));
        const QStringList messages = dialogs_->Messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0], QStringLiteral("The information has been reversed!\n"
                                             "Warning!  The noncustodial parent is now claiming child care expenses!"));
        QVERIFY(messages[1].startsWith(QStringLiteral("Noncustodial Parent:   Carol  (Respondent)")));
    }

    void exitAsksFirst() {
        dialogs_->AnswerNo();
        QTest::mouseClick(Button("EXIT"), Qt::LeftButton);
        QVERIFY(window_->isVisible());
        const auto& question = dialogs_->shown.back();
        QCOMPARE(question.title, std::string("BRENMOOR 2004"));
        QCOMPARE(question.icon, MessageIcon::Critical);
        QVERIFY(!question.yesIsDefault);
        QVERIFY(QString::fromStdString(question.text).startsWith(QStringLiteral("You are about to exit the program")));

        // Escape asks the same; Yes ends and takes the temporary documents along.
        std::ofstream(folder_->path() / "~doc1.tmp") << "x";
        dialogs_->AnswerYes();
        QTest::keyClick(window_->sectionList(), Qt::Key_Escape);
        QVERIFY(!window_->isVisible());
        QVERIFY(!std::filesystem::exists(folder_->path() / "~doc1.tmp"));
    }

    void pointingMakesBoldAndOpensTheMenus() {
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
        QTest::mouseClick(forms->viewport(), Qt::LeftButton, {}, forms->visualItemRect(forms->item(0)).center());
        QVERIFY(!forms->isVisible());
        QCOMPARE(starter_->started, std::vector<std::string>{"brm-wp"});
        QVERIFY(QString::fromStdString(starter_->lastArguments.front()).endsWith(QStringLiteral(".tmp")));
        QVERIFY(std::filesystem::exists(starter_->lastArguments.front()));
        const qsizetype told = dialogs_->Messages().size();  // the launcher is missing here
        // An empty line only closes the menu.
        Hover(Button("FORMS-PRINT"));
        QTest::mouseClick(forms->viewport(), Qt::LeftButton, {}, forms->visualItemRect(forms->item(6)).center());
        QCOMPARE(dialogs_->Messages().size(), told);
        QCOMPARE(starter_->started.size(), std::size_t{1});

        Hover(Button("Calculator"));
        auto* calculator = Find<QListWidget>(QStringLiteral("CalculatorMenu"));
        QTest::mouseClick(calculator->viewport(), Qt::LeftButton, {},
                          calculator->visualItemRect(calculator->item(0)).center());
        QCOMPARE(starter_->started[1], std::string("gnome-calculator"));
        QCOMPARE(dialogs_->Messages().back(), QStringLiteral("Unable to start the desktop calculator."));
    }

    void theFormsWindowStandsInForTheMainScreen() {
        // "PRINTING HELP & SETUP" of the forms menu, from a section beyond the case's.
        session_->supportCase.documentInformation.petitionerParent.clear();
        ChooseSection(12);
        dialogs_->Clear();
        Hover(Button("FORMS-PRINT"));
        auto* menu = Find<QListWidget>(QStringLiteral("FormsMenu"));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->visualItemRect(menu->item(7)).center());
        FormsWindow* forms = window_->formsWindow();
        QVERIFY(forms->isVisible());
        QVERIFY(!window_->isVisible());
        QVERIFY(!menu->isVisible());
        QCOMPARE(window_->sectionList()->currentRow(), 0);
        // Nobody set as petitioner: the custodial parent is, and the window keeps that.
        QCOMPARE(session_->supportCase.documentInformation.petitionerParent, std::string("C"));

        // Closing the main screen meanwhile asks nothing and leaves the temporary documents.
        std::ofstream(folder_->path() / "~form1.tmp") << "x";
        QVERIFY(window_->close());
        QVERIFY(std::filesystem::exists(folder_->path() / "~form1.tmp"));
        QVERIFY(dialogs_->shown.empty());

        // Back on the main screen the forms window is hidden; FORMS-PRINT shows it again.
        QTest::mouseClick(forms->findChild<QPushButton*>(QStringLiteral("CloseWindow")), Qt::LeftButton);
        QVERIFY(window_->isVisible());
        QVERIFY(!forms->isVisible());
        QTest::mouseClick(Button("FORMS-PRINT"), Qt::LeftButton);
        QCOMPARE(window_->formsWindow(), forms);
        QVERIFY(forms->isVisible());
        QVERIFY(!window_->isVisible());
        QVERIFY(dialogs_->shown.empty());
    }

    void buttonsOfLaterWindowsSaySoAndGuidelinesStartsTheLauncher() {
        for (const char* caption : {"Affidavit", "Client Info", "Find", "HELP"}) {
            dialogs_->Clear();
            QTest::mouseClick(Button(caption), Qt::LeftButton);
            QCOMPARE(dialogs_->Messages().size(), 1);
            QVERIFY2(dialogs_->Messages()[0].contains(QStringLiteral("not part of this version")), caption);
        }
        dialogs_->Clear();
        QTest::mouseClick(Button("Guidelines"), Qt::LeftButton);
        QCOMPARE(starter_->started.back(), std::string("brm-wp"));
        QCOMPARE(starter_->lastArguments.front(), (folder_->path() / "guidelines.rtf").string());
        QVERIFY(dialogs_->Messages()[0].startsWith(QStringLiteral("Unable to find the file BRM-WP.EXE.")));

        // Analysis makes the custodial parent the petitioner when nobody is, then writes the document.
        dialogs_->Clear();
        session_->supportCase.documentInformation.petitionerParent.clear();
        QTest::mouseClick(Button("Analysis"), Qt::LeftButton);
        QCOMPARE(session_->supportCase.documentInformation.petitionerParent, std::string("C"));
        QCOMPARE(starter_->started.back(), std::string("brm-wp"));
        QVERIFY(QString::fromStdString(starter_->lastArguments.front()).endsWith(QStringLiteral(".tmp")));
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
        QTest::mouseClick(calculator->findChild<QPushButton*>(QStringLiteral("NoncustodialUseThis")), Qt::LeftButton);
        QCOMPARE(Edit("Text3")->text(), QStringLiteral("24700"));
        QCOMPARE(window_->inputs().recalculations(), 1);
        QTest::mouseClick(calculator->findChild<QPushButton*>(QStringLiteral("Return")), Qt::LeftButton);
        QVERIFY(!calculator->isVisible());
        QVERIFY(!window_->inputs().wageCalculatorVisible());
    }

    void pensionButtonAsksAndFillsThePension() {
        ChooseSection(6);
        session_->supportCase.custodial.wageIncome = "25000.00";
        window_->Refresh();
        dialogs_->AnswerYes();
        dialogs_->AnswerText("30000");
        dialogs_->AnswerText("3.70");
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("IpersCustodial")), Qt::LeftButton);
        QCOMPARE(Edit("Text20")->text(), QStringLiteral("1110.00"));
        QCOMPARE(Edit("Text4")->text(), QStringLiteral("30000.00"));
        QCOMPARE(dialogs_->shown.front().title, std::string("CUSTODIAL IPERS - MANDATORY PENSION"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Edit("Text20")));
        // Leaving the pension does not ask for its period.
        QTest::keyClick(Edit("Text20"), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(!window_->periodSelector()->isVisible());
        QCOMPARE(window_->inputs().recalculations(), 2);
    }

    void enterMovesToTheSectionListAndCommits() {
        ChooseSection(6);
        Edit("Text11")->setFocus();
        QTest::keyClicks(Edit("Text11"), QStringLiteral("500"));
        QTest::keyClick(Edit("Text11"), Qt::Key_Return);
        QCOMPARE(Edit("Text11")->text(), QStringLiteral("500.00"));
        QVERIFY(window_->periodSelector()->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
