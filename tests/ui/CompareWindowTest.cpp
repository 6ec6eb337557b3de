/*
 * Drives the comparison window the way it is reached from the main screen's client-files page.
 * init writes the other side's case as a password-protected client file, recalculates our case and
 * opens the files page. OpenComparison queues the file choice and its password before clicking
 * CompareCases, so every test compares the same two cases: they differ in the noncustodial wage
 * and insurance and in the docket number. The tests read the comparison table, take rows by mouse
 * or keyboard, undo them, save and print, then check the session and the main screen's support
 * label.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "core/engine/CaseComparisonReport.h"
#include "session/ClientFileCommands.h"
#include "core/text/TextFile.h"
#include "session/ContentList.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/compare/CompareWindow.h"
#include "ui/main/ClientFilesWindow.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
namespace fs = std::filesystem;

// The comparison as a practitioner uses it: our case on the main screen,
// the other side's client file (protected) chosen from the client-files page.
class CompareWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<MainWindow> window_;
    // Path of the other side's protected file, kept inside the program's folder.
    fs::path theirs_;

    void Click(QWidget* parent, const char* name) {
        auto* button = FindChild<QPushButton>(parent, QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // "Compare with another case…" with their file and its password.
    CompareWindow* OpenComparison() {
        program_->chooser.Choose(theirs_);
        program_->dialogs.AnswerText("pw1");
        Click(window_.get(), "CompareCases");
        return window_->clientFilesPage()->compareWindow();
    }
    // Matches the label in column 0 and the parent in column 1; an empty parent matches rows with
    // no parent text, such as the interaction row. Returns -1 when no row matches.
    static int RowOf(QTableWidget* table, const QString& label, const QString& parent = {}) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == label && table->item(row, 1)->text() == parent) return row;
        }
        return -1;
    }
    // The monthly support as the main screen shows it.
    QString SupportOnScreen() const { return FindChild<QLabel>(window_.get(), "SupportAmount")->text(); }

private slots:
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        SupportCase& ours = program_->session.supportCase;
        ours.noncustodial.wageIncome = "52000.00";
        ours.noncustodial.medicalInsurance = "2400.00";
        ours.custodial.wageIncome = "18000.00";
        ours.custodial.dependentChildren = "2";
        ours.supportChildren = "2";
        // A copy of our case, so the custodial fields are equal and never appear as differences;
        // only the three fields below and the password change.
        SupportCase theirs = ours;
        theirs.noncustodial.wageIncome = "58000.00";
        theirs.noncustodial.medicalInsurance = "1200.00";
        theirs.documentInformation.docketNumber = "CDCD 78";
        theirs.filePassword = "pw1";
        theirs_ = program_->folder.path() / "theirs.brm";
        // Written with the password pw1, which is what makes their file protected.
        QVERIFY(WriteClientFile(theirs_, theirs, {}));
        // Recalculated before the window is built, so the main screen shows our support from the
        // start.
        QVERIFY(Recalculate(program_->session));
        window_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        QVERIFY(ShowActive(window_.get()));
        Click(window_.get(), "CLIENT FILES Open and Save Files");
    }
    void cleanup() {
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        QVERIFY(program_->dialogs.AllAnswersUsed());
        window_.reset();
        program_.reset();
    }

    void showsBothSupportsAndTheDifferencesLargestFirst() {
        CompareWindow* compare = OpenComparison();
        QVERIFY(compare != nullptr && compare->isVisible());
        // Their file's password was asked in a masked box.
        QVERIFY(program_->dialogs.shown.back().masked);
        const QString supports = compare->supportsLabel()->text();
        QVERIFY2(supports.startsWith(QStringLiteral("Our case: ") + SupportOnScreen()), qPrintable(supports));
        QVERIFY(supports.contains(QStringLiteral("\nTheir case: $")));
        QTableWidget* table = compare->table();
        // The columns follow the saved header: Input, Parent, Ours, Theirs, Support if taken,
        // Effect. Row 0 is wage, 52000.00 against 58000.00, and the docket row in row 3 reports no
        // effect on support.
        QCOMPARE(table->rowCount(), 4);  // wage, insurance, together, docket
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Wage Income"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("52000.00"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("58000.00"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Medical Insurance"));
        QCOMPARE(table->item(2, 0)->text(), QString::fromLatin1(kInteractionLabel));
        QCOMPARE(table->item(3, 5)->text(), QString::fromLatin1(kNoEffectOnSupport));
    }

    void aDoubleClickTakesTheirValueAndUndoPutsItBack() {
        CompareWindow* compare = OpenComparison();
        QVERIFY(compare != nullptr);
        QTableWidget* table = compare->table();
        const QString before = SupportOnScreen();
        // Column 4 promises the support that results if their wage is taken.
        const QString ifTaken = table->item(0, 4)->text();
        const QRect cell = table->visualItemRect(table->item(0, 0));
        // A single click first selects the cell; the double click then takes their value into our
        // case.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(program_->session.supportCase.noncustodial.wageIncome, std::string("58000.00"));
        // Recalculated at once: the main screen shows what the row promised.
        QCOMPARE(SupportOnScreen(), ifTaken);
        // Once taken, the wage no longer differs, so its row leaves the table.
        QCOMPARE(RowOf(table, QStringLiteral("Wage Income"), QStringLiteral("Noncustodial")), -1);
        QVERIFY(compare->supportsLabel()->text().startsWith(QStringLiteral("Our case: ") + ifTaken));

        // A row that is no input of the case is not taken.
        const int together = RowOf(table, QString::fromLatin1(kInteractionLabel));
        QVERIFY(together >= 0);
        // The interaction row is not an input of the case, so taking it leaves the wage as it was.
        compare->TakeRow(together);
        QCOMPARE(program_->session.supportCase.noncustodial.wageIncome, std::string("58000.00"));

        // Undo restores 52000.00 and the earlier support, puts the wage row back at row 0, and
        // leaves the button disabled with nothing more to undo.
        Click(compare, "Undo");
        QCOMPARE(program_->session.supportCase.noncustodial.wageIncome, std::string("52000.00"));
        QCOMPARE(SupportOnScreen(), before);
        QCOMPARE(RowOf(table, QStringLiteral("Wage Income"), QStringLiteral("Noncustodial")), 0);
        QVERIFY(!FindChild<QPushButton>(compare, "Undo")->isEnabled());
    }

    void theKeyboardTakesARowAndCtrlZUndoesIt() {
        CompareWindow* compare = OpenComparison();
        QVERIFY(compare != nullptr);
        QTableWidget* table = compare->table();
        table->setFocus();
        // Down moves the current row from 0 to 1, the insurance row.
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentRow(), 1);
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(program_->session.supportCase.noncustodial.medicalInsurance, std::string("1200.00"));
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(program_->session.supportCase.noncustodial.medicalInsurance, std::string("2400.00"));
        // Ctrl+Z with the focus on a button undoes as well; Escape closes.
        QTest::keyClick(table, Qt::Key_Return);
        auto* take = FindChild<QPushButton>(compare, "TakeValue");
        take->setFocus();
        QTest::keyClick(take, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(program_->session.supportCase.noncustodial.medicalInsurance, std::string("2400.00"));
        // Escape on the table hides the window.
        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(!compare->isVisible());
    }

    void savesCsvForItsOwnerAndPrintsThroughTheDocumentPipeline() {
        CompareWindow* compare = OpenComparison();
        QVERIFY(compare != nullptr);
        const fs::path saved = program_->folder.path() / "comparison";
        // Chosen without an extension; the CSV is written to the same path with .csv added.
        program_->chooser.Choose(saved);  // the extension is added
        Click(compare, "SaveCsv");
        const auto bytes = ReadFileBytes(saved.string() + ".csv");
        QVERIFY(bytes.has_value());
        QVERIFY(bytes->starts_with("Input,Parent,Ours,Theirs,Support if taken,Effect\r\nMonthly support,,$"));
        struct stat info {};
        QCOMPARE(::stat((saved.string() + ".csv").c_str(), &info), 0);
        // Permissions 0600, owner read and write only, because their file is protected.
        QCOMPARE(info.st_mode & 0777, 0600u);  // their file is protected

        // Without a preview in this test the document goes to the word processor.
        Click(compare, "Print");
        // The document is written to ~comparison.tmp in the program's folder and brm-wp is started
        // last.
        QCOMPARE(program_->starter.started.back(), std::string("brm-wp"));
        const auto document = ReadFileBytes(program_->folder.path() / "~comparison.tmp");
        QVERIFY(document.has_value());
        QVERIFY(document->find("COMPARISON OF TWO CASES") != std::string::npos);
        QVERIFY(document->find("Wage Income") != std::string::npos);
    }

    void theContentListLeadsToTheComparison() {
        program_->chooser.Choose(theirs_);
        program_->dialogs.AnswerText("pw1");
        // Finds the topic by name; GoToLocation must then open the comparison, using the file and
        // password queued above.
        const auto& topics = ContentTopics();
        std::size_t index = 0;
        while (index < topics.size() && std::string(topics[index].name) != "Compare With Another Case") ++index;
        QVERIFY(index < topics.size());
        window_->GoToLocation(index);
        QVERIFY(window_->isVisible());
        QVERIFY(window_->clientFilesPage()->compareWindow() != nullptr);
        QVERIFY(window_->clientFilesPage()->compareWindow()->isVisible());
    }
};

QTEST_MAIN(CompareWindowTest)
#include "CompareWindowTest.moc"
