/*
 * Drives the main window under a scripted program to check that each topic of the alphabetical
 * content list, and each help key, lands where it should. init builds a fresh ProgramUnderTest and
 * MainWindow for every test. It also swaps the information, affidavit and finance calculator
 * openers for lambdas that only append a line to opened_, so those destinations are checked by
 * text instead of real windows. Dialogs answer from a script queued before the action, and cleanup
 * fails the test if any dialog came unasked or any queued answer went unused. Choose is the common
 * path: open the list, highlight one exact topic, press a button by name, and expect the list
 * hidden.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/model/CaseFields.h"
#include "session/ContentList.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/forms/FormsWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/ContentListWindow.h"
#include "ui/chart/SupportChartWindow.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// The alphabetical content list ("Find") and the help keys of the main
// screen and the overrides window.
class ContentListTest : public QObject {
    Q_OBJECT

private:
    // Owns the session, the scripted dialogs and the case chooser that window_ is built on, so it
    // must outlive window_ (see cleanup).
    std::unique_ptr<ProgramUnderTest<>> program_;
    // Recreated in init for each test; it holds references into program_.
    std::unique_ptr<MainWindow> window_;
    // What the windows built elsewhere were asked to do.
    QStringList opened_;

    // Shorthand for the program's scripted dialogs, where tests queue answers and read back what
    // was shown.
    ScriptedDialogs& dialogs() { return program_->dialogs; }
    QListWidget* Topics() { return window_->contentList()->topicList(); }
    // Text of the highlighted topic, or an empty string when the list has no current item.
    QString Highlighted() { return Topics()->currentItem() ? Topics()->currentItem()->text() : QString(); }
    // Title of the most recent dialog shown; empty when no dialog has been shown yet, so a
    // comparison fails instead of reading past the end.
    QString LastTitle() const {
        return program_->dialogs.shown.empty() ? QString()
                                               : QString::fromStdString(program_->dialogs.shown.back().title);
    }

    // Opens the content list, highlights `topic` and clicks the button whose object name is
    // `button`. A topic must match exactly one item, so a typo or a duplicate fails here rather
    // than clicking the wrong row. The list must be hidden afterwards for every button. Failures
    // inside return only from Choose, so callers check QTest::currentTestFailed before going on.
    void Choose(const QString& topic, const char* button = "Go To Location") {
        window_->OpenContentList();
        QVERIFY(window_->contentList()->isVisible());
        const auto items = Topics()->findItems(topic, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        Topics()->setCurrentItem(items[0]);
        QTest::mouseClick(FindChild<QPushButton>(window_->contentList(), QString::fromLatin1(button)),
                          Qt::LeftButton);
        QVERIFY(!window_->contentList()->isVisible());
    }

private slots:
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        window_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        opened_.clear();
        auto& other = window_->otherWindows();
        // Recorders: each opener writes its destination as text, e.g. entry 3 becomes "information
        // 3", the same form the data table uses for its places.
        other.information = [this](int entry) { opened_ << QStringLiteral("information %1").arg(entry); };
        other.affidavit = [this](int entry) { opened_ << QStringLiteral("affidavit %1").arg(entry); };
        other.financeCalculator = [this] { opened_ << QStringLiteral("finance calculator"); };
        // The window must be shown and active so key and mouse events reach it.
        QVERIFY(ShowActive(window_.get()));
    }
    void cleanup() {
        // A dialog the script did not expect fails the test, with the text of such dialogs as the
        // message.
        QVERIFY2(dialogs().unexpected.isEmpty(), qPrintable(dialogs().UnexpectedText()));
        // Every queued answer must have been consumed; a leftover one means an expected question
        // was never asked.
        QVERIFY(dialogs().AllAnswersUsed());
        // The window goes first: it was built on program_'s session and chooser and must not
        // outlive them.
        window_.reset();
        program_.reset();
    }

    // One row per topic: its text and a place. The place's first word picks the check; for "main"
    // the next words are the section row, the page name and, optionally, the object name of the
    // focused widget.
    void everyTopicLeadsToItsPlace_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("place");
        const struct {
            const char* topic;
            const char* place;
        } rows[] = {
        {"Additional Tax Credits", "credits"},
        {"Address - Custodial", "information 3"},
        {"Address - Law Firm", "information 6"},
        {"Address - Noncustodial", "information 3"},
        {"Affiant Requests - Affidavit", "affidavit 32"},
        {"Affidavit Of Financial Status", "affidavit 2"},
        {"Alimony - Income", "main 2 income"},
        {"Alimony - Prior Order - Deduction", "main 6 deductions"},
        {"Analysis", "analysis"},
        {"Blind Tax Credit", "main 5 tax"},
        {"Calculation Overrides", "overrides"},
        {"Cash And Bank Accounts - Affidavit", "affidavit 9"},
        {"Chart - Support Against Income", "chart"},
        {"Child And Spouse Support - Expenses, Affidavit", "affidavit 26"},
        {"Child Care", "main 6 deductions"},
        {"Child Care - Expense, Affidavit", "affidavit 25"},
        {"Child Names & Information", "information 26"},
        {"Child Support - Deduction", "main 6 deductions"},
        {"Child Tax Credit", "credits"},
        {"Clear", "start over"},
        {"Compare With Another Case", "compare"},
        {"County Where Filing", "information 7"},
        {"Cover Page - Affidavit", "affidavit 3"},
        {"Cover Page - Child Support", "forms"},
        {"Cover Sheet", "forms"},
        {"Date", "information 23"},
        {"Date - Affidavit", "affidavit 3"},
        {"Date Of Marriage", "information 3"},
        {"Dates Of Birth", "information 3"},
        {"Dependents - Tax", "main 5 tax"},
        {"Dependents - Worksheet Form #2", "information 24"},
        {"Deviations From Guidelines", "information 16"},
        {"Division I - Net Worth - Affidavit", "affidavit 4"},
        {"Division II - Income & Expenses - Affidavit", "affidavit 15"},
        {"Docket / Equity Number", "information 9"},
        {"Donations And Gifts - Expenses, Affidavit", "affidavit 28"},
        {"Driver's License Number", "information 3"},
        {"Earned Income Credit", "main 5 tax"},
        {"Education - Expenses, Affidavit", "affidavit 23"},
        {"Employer Address", "information 4"},
        {"Employer Information", "information 4"},
        {"Employer Phone Number", "information 4"},
        {"Estimated Income Of Custodial", "information 15"},
        {"Estimated Income Of Noncustodial", "information 15"},
        {"Exhibit Notice", "information 8"},
        {"Extraordinary Visitation", "main 7 children"},
        {"House & Residence - Expenses, Affidavit", "affidavit 19"},
        {"Household Contents - Assets, Affidavit", "affidavit 10"},
        {"Income", "main 2 income"},
        {"Income Imputed To Custodial", "information 14"},
        {"Income Imputed To Noncustodial", "information 14"},
        {"Income Information - Affidavit", "affidavit 16"},
        {"Income Sources", "information 25"},
        {"Installments And Other Debts - Affidavit", "affidavit 31"},
        {"Insurance - Expenses, Affidavit", "affidavit 24"},
        {"Interest - Finance", "finance calculator"},
        {"Interest - Income", "main 2 income"},
        {"IPERS", "main 6 deductions"},
        {"Lawyer's Name & Pin #", "information 5"},
        {"Less Other Debts - Assets, Affidavit", "affidavit 13"},
        {"Life Insurance - Expenses, Affidavit", "affidavit 24"},
        {"Mailing Address - Custodial", "information 3"},
        {"Mailing Address - Noncustodial", "information 3"},
        {"Mandatory Pension", "main 6 deductions Text12"},
        {"Medical - Expenses, Affidavit", "affidavit 22"},
        {"Medical Insurance", "main 6 deductions Text13"},
        {"Medical Support Paid", "main 6 deductions Text14"},
        {"Miscellaneous - Expenses, Affidavit", "affidavit 30"},
        {"Monetary, Banking, Legal - Expenses, Affidavit", "affidavit 29"},
        {"Noncustodial Visitation Days", "main 7 children"},
        {"Number Of Children For Support", "main 7 children"},
        {"Other Assets - Assets, Affidavit", "affidavit 11"},
        {"Other Deductions", "main 6 deductions"},
        {"Other Income", "main 3 income"},
        {"Over Age 65 Tax Credit", "main 5 tax"},
        {"Parent Financial Statement", "information 25"},
        {"Parent Names", "main 1 names Text1"},
        {"Pension's, Keogh's, Ira's - Assets, Affidavit", "affidavit 12"},
        {"Personal & Incidental - Expenses, Affidavit", "affidavit 20"},
        {"Personal Expenses - Expenses, Affidavit", "affidavit 20"},
        {"Petitioner / Respondent", "information 2"},
        {"PIN # of Lawyer", "information 5"},
        {"Printing", "forms"},
        {"Qualified Additional Dependents", "main 4 dependents"},
        {"Qualified Dependents Information", "information 26"},
        {"Real Estate - Assets, Affidavit", "affidavit 5"},
        {"Recommended Support Amount", "information 17"},
        {"Recreation And Hobbies - Expenses, Affidavit", "affidavit 27"},
        {"Residential Arrangements - Affidavit", "affidavit 17"},
        {"Retainer Fee - Attorney, Affidavit", "affidavit 14"},
        {"Reversing Information", "reverse"},
        {"School District Surtax", "credits"},
        {"Securities - Assets, Affidavit", "affidavit 8"},
        {"Self-Employment", "main 2 income Text5"},
        {"Social Security Numbers", "information 3"},
        {"Source of Income", "information 25"},
        {"Split Custody", "split"},
        {"Spousal Support - Deduction", "main 6 deductions Text16"},
        {"State Where Married", "information 3"},
        {"Tax Credits", "credits"},
        {"Tax Filing Status", "main 5 tax"},
        {"Tax Information", "main 5 tax"},
        {"Tax Overrides", "overrides"},
        {"Telephone Number - Custodial", "information 3"},
        {"Telephone Number - Noncustodial", "information 3"},
        {"Transportation - Expenses, Affidavit", "affidavit 21"},
        {"Union Dues", "main 6 deductions"},
        {"Vehicles - Assets, Affidavit", "affidavit 6"},
        {"Wages", "main 2 income Text3"},
        {"Who You Represent", "information 2"},
        {"Worksheet Information", "information -1"},
        };
        // The topic text names each row, so a failure names the topic.
        for (const auto& row : rows) QTest::newRow(row.topic) << QString::fromLatin1(row.topic) << QString::fromLatin1(row.place);
        // The table must hold exactly as many rows as ContentTopics() has topics, so a topic added
        // to the list without a row here fails.
        QCOMPARE(static_cast<std::size_t>(std::size(rows)), ContentTopics().size());
    }
    void everyTopicLeadsToItsPlace() {
        QFETCH(QString, topic);
        QFETCH(QString, place);
        const QStringList words = place.split(QLatin1Char(' '));
        const QString kind = words[0];
        // Start Over and Reverse ask a yes/no question first; answering No keeps the case, and
        // cleanup fails if this answer goes unused.
        if (place == QStringLiteral("start over") || place == QStringLiteral("reverse")) dialogs().AnswerNo();
        // Split asks for text; it gets an empty answer.
        if (place == QStringLiteral("split")) dialogs().AnswerText("");
        Choose(topic);
        // Choose's checks return only from Choose, so stop here if it failed.
        if (QTest::currentTestFailed()) return;

        if (kind == QStringLiteral("main")) {
            QVERIFY(window_->isVisible());
            // e.g. "main 6 deductions Text13": row 6, page "deductions", focus on the widget named
            // Text13.
            QCOMPARE(window_->sectionList()->currentRow(), words[1].toInt());
            QCOMPARE(window_->currentPageName(), words[2]);
            if (words.size() > 3) QCOMPARE(window_->focusWidget()->objectName(), words[3]);
        } else if (kind == QStringLiteral("information") || kind == QStringLiteral("affidavit") ||
                   kind == QStringLiteral("finance")) {
            // The recorder wrote exactly the place and nothing else, and the main screen was
            // hidden while the other window took over.
            QCOMPARE(opened_, QStringList{place});
            QVERIFY(!window_->isVisible());
        } else if (kind == QStringLiteral("credits")) {
            QVERIFY(window_->creditsWindow()->isVisible());
            // Only these two credit topics keep the main screen shown beside the credits window;
            // the other credit topics hide it.
            const bool keeps = topic == QStringLiteral("Child Tax Credit") || topic == QStringLiteral("Additional Tax Credits");
            QCOMPARE(window_->isVisible(), keeps);
        } else if (kind == QStringLiteral("overrides")) {
            QVERIFY(window_->isVisible());
            // Calculation Overrides and Tax Overrides both select section row 8 and show the
            // overrides window with the main screen still shown.
            QCOMPARE(window_->sectionList()->currentRow(), 8);
            QVERIFY(window_->overridesWindow()->isVisible());
        } else if (kind == QStringLiteral("forms") || kind == QStringLiteral("analysis")) {
            QVERIFY(window_->formsWindow()->isVisible());
            QVERIFY(!window_->isVisible());
            // Analysis opens the forms window on the analysis document; the other forms topics
            // open it with no document chosen.
            QCOMPARE(program_->session.currentDocument,
                     kind == QStringLiteral("analysis") ? DocumentKind::analysis : DocumentKind::none);
        } else if (kind == QStringLiteral("compare")) {
            // The main screen asks for the other case (here: cancelled).
            QVERIFY(window_->isVisible());
            // Exactly one request reached the chooser, with the compare command's title.
            QCOMPARE(program_->chooser.asked.size(), std::size_t{1});
            QCOMPARE(program_->chooser.asked.back().title, std::string("Compare with another case"));
        } else if (kind == QStringLiteral("chart")) {
            QVERIFY(window_->isVisible());
            QVERIFY(window_->chartWindow() != nullptr && window_->chartWindow()->isVisible());
        } else {
            // Start Over, Reverse and Split ask on the main screen.
            QVERIFY(window_->isVisible());
            // Exactly one dialog: the question answered before Choose, and nothing after it.
            QCOMPARE(dialogs().shown.size(), std::size_t{1});
        }
        // Destinations other than the recorded windows must leave opened_ empty, so a topic that
        // also opened a recorded window fails.
        if (kind != QStringLiteral("information") && kind != QStringLiteral("affidavit") && kind != QStringLiteral("finance")) {
            QVERIFY(opened_.isEmpty());
        }
    }

    // Typing a character moves the highlight, and the table gives the expected topic for each key,
    // including keys with no topic of their own. The list opens at the main window's position.
    void lettersMoveTheHighlight() {
        window_->OpenContentList();
        QCOMPARE(window_->contentList()->pos(), window_->pos());
        const struct {
            Qt::Key key;
            const char* text;
            const char* topic;
        } keys[] = {
            {Qt::Key_Z, "z", "Wages"},  // nothing with Z, Y or X
            {Qt::Key_M, "m", "Mailing Address - Custodial"},
            {Qt::Key_5, "5", "Additional Tax Credits"},
            {Qt::Key_K, "K", "Income"},
        };
        for (const auto& k : keys) {
            // Each key reaches the list twice, as a click and as a bare press carrying the given
            // text; the highlight is checked after both.
            QTest::keyClick(Topics(), k.key, Qt::NoModifier);
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
            QApplication::sendEvent(Topics(), &press);
            QCOMPARE(Highlighted(), QString::fromLatin1(k.topic));
        }
        // Enter goes there.
        QTest::keyClick(Topics(), Qt::Key_Z);
        QTest::keyClick(Topics(), Qt::Key_Return);
        QVERIFY(!window_->contentList()->isVisible());
        QCOMPARE(window_->focusWidget()->objectName(), QStringLiteral("Text3"));
        // Escape hides the list.
        window_->OpenContentList();
        QTest::keyClick(Topics(), Qt::Key_Escape);
        QVERIFY(!window_->contentList()->isVisible());
    }

    void clearThenNoLeavesTheCaseAsItWas() {
        // Data that a Clear command would wipe.
        program_->session.supportCase.noncustodial.name = "Pat Doe";
        program_->session.supportCase.noncustodial.wageIncome = "30000.00";
        // Snapshot of every case field, compared after the declined Clear.
        const auto before = CaseFieldValues(program_->session.supportCase);
        dialogs().AnswerNo();
        Choose(QStringLiteral("Clear"));
        QVERIFY(window_->isVisible());
        QCOMPARE(dialogs().shown.size(), std::size_t{1});
        // The one dialog is a yes/no question; its No answer must leave every field as the
        // snapshot had it.
        QCOMPARE(dialogs().shown[0].kind, ScriptedDialogs::Kind::YesNo);
        QVERIFY(CaseFieldValues(program_->session.supportCase) == before);
        QCOMPARE(program_->session.supportCase.noncustodial.name, std::string("Pat Doe"));
    }

    void interestFinanceKeepsTheMainScreenHidden() {
        bool hiddenWhileOpen = false;
        // Replaces the recorder: it captures whether the main screen was already hidden at the
        // moment the calculator opens, not only afterwards.
        window_->otherWindows().financeCalculator = [&] { hiddenWhileOpen = !window_->isVisible(); };
        Choose(QStringLiteral("Interest - Finance"));
        QVERIFY(hiddenWhileOpen);
        // Nothing else brings it back: the calculator's own return does.
        QVERIFY(!window_->isVisible());
    }

    // Without the recorders, the real information window and affidavit screen open, and closing or
    // leaving them must show the main screen again.
    void topicsOpenTheProgramsOwnWindows() {
        // The windows as the program has them, without recorders.
        MainWindow plain(program_->session, program_->chooser);
        QVERIFY(ShowActive(&plain));
        const auto go = [&plain](const char* topic) {
            plain.OpenContentList();
            const auto items = plain.contentList()->topicList()->findItems(QString::fromLatin1(topic), Qt::MatchExactly);
            plain.contentList()->topicList()->setCurrentItem(items.value(0));
            QTest::mouseClick(FindChild<QPushButton>(plain.contentList(), QStringLiteral("Go To Location")),
                              Qt::LeftButton);
        };
        go("State Where Married");
        // The place of this topic is "information 3": the information window opens and hides the
        // main screen, and closing it brings the main screen back.
        QVERIFY(plain.informationWindow() != nullptr && plain.informationWindow()->isVisible());
        QVERIFY(!plain.isVisible());
        plain.informationWindow()->close();
        QVERIFY(plain.isVisible());
        go("Vehicles - Assets, Affidavit");
        QVERIFY(plain.affidavitScreen()->isVisible());
        // The affidavit screen opens on the Vehicles section; its list item text carries
        // surrounding blanks, hence trimmed().
        QCOMPARE(plain.affidavitScreen()->sectionList()->currentItem()->text().trimmed(), QStringLiteral("- Vehicles"));
        QVERIFY(!plain.isVisible());
        plain.affidavitScreen()->ReturnToMain();
        QVERIFY(plain.isVisible());
        // Neither window raised a message on the way there or back.
        QVERIFY(dialogs().Messages().isEmpty());
    }

    // Help! shows the help of the topic's place, not of its words: Wages lives on the income page,
    // so the title is Help - Income.
    void helpShowsTheHelpOfThePlace() {
        Choose(QStringLiteral("Wages"), "Help!");
        QCOMPARE(LastTitle(), QStringLiteral("Help - Income"));
        Choose(QStringLiteral("Vehicles - Assets, Affidavit"), "Help!");
        QCOMPARE(LastTitle(), QStringLiteral("Help - Vehicles"));
    }

    // Help! on a topic that leads to a whole-case command shows help and
    // leaves the case as it was.
    void helpOnACommandTopicRunsNoCommand() {
        // Data the commands would change if any of them ran: the names, the number of support
        // children and the split mode.
        SupportCase& c = program_->session.supportCase;
        c.noncustodial.name = "Ned";
        c.custodial.name = "Carol";
        c.supportChildren = "2";
        for (const char* topic : {"Split Custody", "Reversing Information", "Clear"}) {
            // Each round starts with an empty dialog record, so the single-dialog check counts
            // this topic only.
            dialogs().Clear();
            dialogs().AnswerNo();  // no manual
            Choose(QString::fromLatin1(topic), "Help!");
            QCOMPARE(dialogs().shown.size(), std::size_t{1});
            QCOMPARE(LastTitle(), QStringLiteral("Help - Brenmoor"));
            QVERIFY(window_->isVisible());
            // The section list stays on row 0, so the screen did not move either.
            QCOMPARE(window_->sectionList()->currentRow(), 0);
            QCOMPARE(c.splitCustodyMode, 0);
            QCOMPARE(c.supportChildren, std::string("2"));
            QCOMPARE(c.noncustodial.name, std::string("Ned"));
            QCOMPARE(c.custodial.name, std::string("Carol"));
            // The Split button keeps its caption, so split custody was not switched on.
            QCOMPARE(FindChild<QPushButton>(window_.get(), QStringLiteral("Split"))->text(), QStringLiteral("Split"));
        }
    }

    // The help file is replaced by one holding only a Parent Names section. Row 1 finds its help,
    // row 2 has none and gets a message, and row 0 shows nothing at all.
    void f1OnTheMainScreen() {
        // A section the help file lacks.
        {
            // The inner scope closes the stream so the file is written before F1 reads it; trunc
            // replaces any file already there.
            std::ofstream help(program_->session.programDirectory / "brmhelp.txt", std::ios::trunc);
            help << "1\r\nParent Names\r\n\r\nNames.\r\n@\r\n";
        }
        ClickRow(window_->sectionList(), 2);
        QTest::keyClick(window_->sectionList(), Qt::Key_F1);
        QCOMPARE(dialogs().Messages(), QStringList{QStringLiteral("No help is available for this subject")});
        ClickRow(window_->sectionList(), 1);
        QTest::keyClick(window_->sectionList(), Qt::Key_F1);
        QCOMPARE(LastTitle(), QStringLiteral("Help - Parent Names"));
        // The welcome section has none.
        dialogs().Clear();
        ClickRow(window_->sectionList(), 0);
        QTest::keyClick(window_->sectionList(), Qt::Key_F1);
        QVERIFY(dialogs().shown.empty());
    }

    void f1WithTheOverridesAndInTheirWindow() {
        ClickRow(window_->sectionList(), 8);
        // Row 8 opens the overrides window; hiding it lets the test check that F1 shows it again.
        QVERIFY(window_->overridesWindow()->isVisible());
        window_->overridesWindow()->hide();
        QTest::keyClick(window_->sectionList(), Qt::Key_F1);
        QCOMPARE(LastTitle(), QStringLiteral("Help - Calculation Overrides"));
        QVERIFY(window_->overridesWindow()->isVisible());
        // F1 in the window itself: the same help, and the window stays.
        QTest::keyClick(window_->overridesWindow(), Qt::Key_F1);
        // A second help dialog, with the same title.
        QCOMPARE(dialogs().shown.size(), std::size_t{2});
        QCOMPARE(LastTitle(), QStringLiteral("Help - Calculation Overrides"));
        QVERIFY(window_->overridesWindow()->isVisible());
        QTest::mouseClick(FindChild<QPushButton>(window_->overridesWindow(), QStringLiteral("Help")), Qt::LeftButton);
        // The window's own Help button gives a third.
        QCOMPARE(dialogs().shown.size(), std::size_t{3});
    }

    void f1OnOtherDeductionsOffersIpersAndChildCare() {
        ClickRow(window_->sectionList(), 6);
        // Two answers for the two questions F1 asks here: Yes to the first, No to the second.
        dialogs().AnswerYes();
        dialogs().AnswerNo();
        QTest::keyClick(window_->sectionList(), Qt::Key_F1);
        QCOMPARE(dialogs().shown.size(), std::size_t{2});
        // The second dialog holds the IPERS text.
        QVERIFY(dialogs().shown[1].text.starts_with("IPERS - MANDATORY PENSION Information"));
    }

    void helpButtonNoReturnsToTheSectionList() {
        dialogs().AnswerNo();
        // The main screen's HELP button shows the general help; answering its question No returns
        // focus to the section list.
        QTest::mouseClick(FindChild<QPushButton>(window_.get(), QStringLiteral("HELP")), Qt::LeftButton);
        QCOMPARE(LastTitle(), QStringLiteral("Help - Brenmoor"));
        QCOMPARE(window_->focusWidget(), window_->sectionList());
    }
};

// Creates the QApplication and runs every private slot, with init and cleanup around each test.
QTEST_MAIN(ContentListTest)
#include "ContentListTest.moc"
