/*
 * These are UI tests for the internet window, which opens when the main screen's InternetNotice
 * label is clicked. The tests use MainWindowFixture: init opens the main window with a wage income
 * and recalculates, and cleanup closes it and fails on anything unexpected it reports. Each test
 * clicks the window's buttons and then checks what was recorded in program_->dialogs (questions
 * and messages shown) and program_->starter (programs started and their arguments). The case, the
 * support label and the main window's visibility are checked for side effects.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/model/CaseFields.h"
#include "core/text/TextFile.h"
#include "core/update/UpdateSettings.h"
#include "session/InternetCommands.h"
#include "session/Session.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/main/InternetWindow.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// The internet window, opened from the main screen's internet notice.
class InternetWindowTest : public MainWindowFixture {
    Q_OBJECT

private:

    void ClickNotice() {
        QTest::mouseClick(FindChild<QLabel>(main_.get(), QStringLiteral("InternetNotice")), Qt::LeftButton);
    }
    // Returns nullptr either when no window was created or when it never became active, so a
    // single null check in each test covers both failures.
    InternetWindow* OpenInternet() {
        ClickNotice();
        InternetWindow* internet = main_->internetWindow();
        if (internet != nullptr && !QTest::qWaitForWindowActive(internet)) return nullptr;
        return internet;
    }
    // This installation's update server, whatever the copy was built with.
    bool NameAnUpdateServer() {
        // Writes a settings file naming a local server into the session's program directory, so
        // the update question comes up however the copy was built. Returns whether the write
        // succeeded.
        return WriteFileSafely(program_->session.programDirectory / kUpdateSettingsFile,
                               "server=http://127.0.0.1:9/\r\n");
    }

private slots:
    void init() {
        // Sets the wage before the window exists; RecalculateAll then Refresh, in that order, so
        // the shown amounts match the case before any test reads them.
        QVERIFY(OpenMainWindow([](Session& s) { s.supportCase.noncustodial.wageIncome = "40000.00"; }));
        main_->inputs().RecalculateAll();
        main_->Refresh();
    }
    void cleanup() {
        // An empty string means nothing unexpected happened; otherwise that text becomes the
        // failure message.
        const QString unexpected = CloseMainWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void opensWithItsCaptionAndHidesTheInputPanels() {
        // Row 2 is the income page; opening the internet window clears the page name but keeps the
        // row selected.
        ClickRow(main_->sectionList(), 2);
        QCOMPARE(main_->currentPageName(), QStringLiteral("income"));
        InternetWindow* internet = OpenInternet();
        QVERIFY(internet != nullptr);
        QCOMPARE(internet->windowTitle(), QStringLiteral("  BRENMOOR 2004"));
        QCOMPARE(main_->currentPageName(), QString());
        QCOMPARE(main_->sectionList()->currentRow(), 2);

        // Turning back to the main screen closes it; the panels stay hidden
        // until a section is chosen again.
        main_->activateWindow();
        // QTRY_ is used because the window hides only after the activation change has been
        // processed.
        QTRY_VERIFY(!internet->isVisible());
        QCOMPARE(main_->currentPageName(), QString());
        ClickRow(main_->sectionList(), 3);
        QVERIFY(main_->currentPageName() != QString());
    }

    void sectionBeyondTheTenthGoesBackToTheFirst() {
        // The list row and the session's selectedSection are both set to 12, so the reset to 0 can
        // be seen in each of them.
        main_->sectionList()->setCurrentRow(12);
        program_->session.display.selectedSection = 12;
        QVERIFY(OpenInternet() != nullptr);
        QCOMPARE(program_->session.display.selectedSection, 0);
        QCOMPARE(main_->sectionList()->currentRow(), 0);
    }

    void noToTheUpdateQuestionLeavesCaseAndProgramAlone() {
        // Snapshot of the case fields and the shown support amount, compared after the No answer.
        const auto before = CaseFieldValues(program_->session.supportCase);
        const QString support = FindChild<QLabel>(main_.get(), QStringLiteral("SupportAmount"))->text();
        QVERIFY(NameAnUpdateServer());
        InternetWindow* internet = OpenInternet();
        QVERIFY(internet != nullptr);
        // The answer is queued before the click that asks the question.
        program_->dialogs.AnswerNo();
        QTest::mouseClick(internet->updateButton(), Qt::LeftButton);

        QCOMPARE(program_->dialogs.shown.size(), std::size_t{1});
        const auto& question = program_->dialogs.shown.front();
        QCOMPARE(question.title, std::string("Free Online Update"));
        QCOMPARE(question.text, std::string(kUpdateQuestion));
        // The question's default button is No.
        QVERIFY(!question.yesIsDefault);
        QVERIFY(program_->starter.started.empty());
        QVERIFY(CaseFieldValues(program_->session.supportCase) == before);
        QCOMPARE(FindChild<QLabel>(main_.get(), QStringLiteral("SupportAmount"))->text(), support);
        QVERIFY(main_->isVisible());
    }

    void yesStartsTheUpdaterWithoutArgumentsAndNothingElse() {
        QVERIFY(NameAnUpdateServer());
        InternetWindow* internet = OpenInternet();
        QVERIFY(internet != nullptr);
        // Missing: nothing is said and the program goes on.
        program_->dialogs.AnswerYes();
        QTest::mouseClick(internet->updateButton(), Qt::LeftButton);
        // The updater alone is started, with an empty argument list, and the only dialog is the
        // question itself.
        QVERIFY(program_->starter.started == std::vector<std::string>{"Brenmoor-Internet-Update"});
        QVERIFY(program_->starter.lastArguments.empty());
        QCOMPARE(program_->dialogs.shown.size(), std::size_t{1});
        QVERIFY(main_->isVisible());
    }

    void aCopyWithoutAnUpdateServerSaysSoAndStartsNothing() {
        // Skipped when the build's defaults name a server, since then the no-server message cannot
        // appear; this test writes no settings file.
        if (DefaultUpdateSettings().HasServer()) QSKIP("this copy was built with an update server");
        InternetWindow* internet = OpenInternet();
        QVERIFY(internet != nullptr);
        QTest::mouseClick(internet->updateButton(), Qt::LeftButton);
        QCOMPARE(program_->dialogs.shown.size(), std::size_t{1});
        QCOMPARE(program_->dialogs.shown.front().text, std::string(kUpdateNoServer));
        QVERIFY(program_->dialogs.shown.front().text.starts_with(
            "This copy was built without an update server; updates are installed by hand, see "));
        QVERIFY(program_->starter.started.empty());
        QVERIFY(main_->isVisible());
    }

    void browserButtonsStartTheLauncherOrSayItIsMissing() {
        InternetWindow* internet = OpenInternet();
        QVERIFY(internet != nullptr);
        // With only urlproxy startable, each browser button passes its address as the sole
        // argument and shows nothing.
        program_->starter.startable = {"urlproxy"};
        QTest::mouseClick(internet->formsButton(), Qt::LeftButton);
        QVERIFY(program_->starter.lastArguments == std::vector<std::string>{MakerFormsPageAddress()});
        QTest::mouseClick(internet->websiteButton(), Qt::LeftButton);
        QVERIFY(program_->starter.lastArguments == std::vector<std::string>{MakerWebsiteAddress()});
        QVERIFY(program_->dialogs.shown.empty());

        // With nothing startable, the website button shows one titled failure message and the
        // internet window stays open.
        program_->starter.startable.clear();
        QTest::mouseClick(internet->websiteButton(), Qt::LeftButton);
        QCOMPARE(program_->dialogs.shown.size(), std::size_t{1});
        QCOMPARE(program_->dialogs.shown.front().title, std::string(kBrowserFailureTitle));
        QVERIFY(program_->dialogs.shown.front().text.starts_with("Unable to load your internet browser.\n"));
        QVERIFY(internet->isVisible());
    }

    void orderFormGoesToTheWordProcessorLauncher() {
        InternetWindow* internet = OpenInternet();
        QVERIFY(internet != nullptr);
        QTest::mouseClick(internet->orderFormButton(), Qt::LeftButton);
        // The launch is recorded with the order form file as its first argument, yet exactly one
        // message still reports BRM-WP.EXE as not found.
        QVERIFY(program_->starter.started == std::vector<std::string>{"brm-wp"});
        QVERIFY(program_->starter.lastArguments.at(0).ends_with("2005orderform.rtf"));
        QCOMPARE(program_->dialogs.Messages().size(), qsizetype{1});
        QVERIFY(program_->dialogs.Messages().front().startsWith(QStringLiteral("Unable to find the file BRM-WP.EXE.")));
    }

    void clickWhileTheIncomePeriodListIsOpenDoesNothing() {
        ClickRow(main_->sectionList(), 2);
        // Typing an amount opens the period selector; while it is open, a click on the notice must
        // open nothing, keep the income page and hand focus back to the selector.
        TypeAmount(FindChild<QLineEdit>(main_.get(), QStringLiteral("Text4")), QStringLiteral("1500"));
        QListWidget* selector = main_->periodSelector();
        QVERIFY(selector->isVisible());
        ClickNotice();
        QVERIFY(main_->internetWindow() == nullptr);
        QCOMPARE(main_->currentPageName(), QStringLiteral("income"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(selector));
        QVERIFY(program_->dialogs.shown.empty());
    }
};

// QTEST_MAIN creates the application and runs the private slots; the .moc include supplies the
// meta-object code for this class, which is defined in the .cpp.
QTEST_MAIN(InternetWindowTest)
#include "InternetWindowTest.moc"
