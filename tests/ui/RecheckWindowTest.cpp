/*
 * Drives the re-check window from the main window's client-files page against a temporary folder
 * of thirty generated cases and one password-protected file, with scaled copies of the current
 * guideline tables kept as the earlier tables so that re-checking finds known differences. Each
 * test gets a fresh ProgramUnderTest and MainWindow already on the client-files page. Scripted
 * dialog answers must be queued before the window opens, because questions arrive while it runs,
 * and cleanup fails a test that left an answer unused or met an unexpected dialog. Tests pump
 * events until Running() turns false and then inspect progress, summary, rows, sorting and saving.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/engine/GuidelineTable.h"
#include "core/recheck/RecheckReport.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"
#include "session/ClientFileCommands.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/main/ClientFilesWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/recheck/RecheckWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
namespace fs = std::filesystem;

namespace {

constexpr int kCases = 30;
// Thirty-one is both the progress bar's maximum and the table's row count after a full run.
constexpr int kFiles = kCases + 1;  // and one protected file

// The client files, made once: thirty cases of one to three children and
// one protected case, whose password is "pw1".
struct Clients {
    // The process id in the name keeps concurrent test runs from sharing a folder.
    fs::path folder = fs::temp_directory_path() / ("brenmoor-recheck-ui-" + std::to_string(::getpid()));
    Clients() {
        // Clearing first drops files left by an earlier run with the same id, which would change
        // every count.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int i = 0; i < kCases; ++i) {
            SupportCase c;
            // Children cycle 1, 2, 3 (i=0 gives 1, i=1 gives 2, i=2 gives 3), so there are ten
            // cases of each. This produces the 10/10/10 split in the expected summary.
            const std::string children = std::to_string(1 + i % 3);
            c.noncustodial.name = "Parent " + std::to_string(i);
            c.custodial.name = "Other " + std::to_string(i);
            // Income rises by 1500 per case, so case07 gets 30000 + 7 × 1500 = 40500.00, the value
            // the double-click test checks.
            c.noncustodial.wageIncome = FormatPicture(30000.0 + 1500.0 * i, "###0.00");
            c.custodial.wageIncome = "15000.00";
            c.custodial.dependentChildren = children;
            c.supportChildren = children;
            char name[32];
            // Zero padding makes the names sort in creation order, so case04.brm is the fifth file
            // read.
            std::snprintf(name, sizeof name, "case%02d.brm", i);
            WriteClientFile(folder / name, c, {});
        }
        SupportCase locked;
        locked.noncustodial.name = "Cy Locked";
        locked.noncustodial.wageIncome = "50000.00";
        locked.filePassword = "pw1";
        WriteClientFile(folder / "locked.brm", locked, {});
    }
    ~Clients() { fs::remove_all(folder); }
};

// The tables an update replaced, kept in the program folder: one child's
// percentages were a tenth lower (now about 11 % more support), two
// children's a twentieth lower (about 5 % more), three children's the same.
void KeepPreviousTables(const fs::path& program) {
    // The window shows this dated subfolder in its TablesBefore field when it finds it.
    const fs::path kept = program / "previous-tables" / "2005-02-01";
    fs::create_directories(kept);
    for (int children = 1; children <= 5; ++children) {
        const std::string name = GuidelineTableFileName(children);
        // Only one and two children are scaled. Three to five children keep the current numbers,
        // so three-child cases come out unchanged.
        const double factor = children == 1 ? 0.9 : children == 2 ? 0.95 : 1.0;
        const std::vector<double> numbers = ReadGuidelineNumbers(program / name).value();
        std::string text;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // The first of each group of fifteen values is copied as is and the rest are scaled. A
            // comma separates values and CRLF ends each group of fifteen.
            text += FormatPlainNumber(i % 15 == 0 ? numbers[i] : numbers[i] * factor) + (i % 15 == 14 ? "\r\n" : ",");
        }
        WriteFileSafely(kept / name, text);
    }
}

}  // namespace

// The re-check window as a practitioner uses it: opened from the client-files
// page, it re-checks the folder a file at a time while the main screen goes
// on working.
class RecheckWindowTest : public QObject {
    Q_OBJECT

private:
    // The clients live for the whole test case, while the program and window are rebuilt for each
    // test.
    std::unique_ptr<Clients> clients_;
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<MainWindow> window_;

    // Buttons are found by object name, and a missing one fails the test with that name as the
    // message.
    void Click(QWidget* parent, const char* name) {
        auto* button = FindChild<QPushButton>(parent, QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // "Re-check all cases…" on the client-files page; the window it opens,
    // set to read one file between the program's events.
    RecheckWindow* OpenRecheck() {
        Click(window_.get(), "RecheckCases");
        RecheckWindow* recheck = window_->clientFilesPage()->recheckWindow();
        // A zero step makes the window read one file per event pass, so progress can be watched
        // between files.
        if (recheck != nullptr) recheck->SetStepMilliseconds(0);
        return recheck;
    }
    static bool WaitUntilDone(RecheckWindow* recheck) {
        QElapsedTimer clock;
        clock.start();
        while (recheck->Running() && clock.elapsed() < 120000) QCoreApplication::processEvents();
        return !recheck->Running();
    }
    static QString Cell(QTableWidget* table, int row, RecheckColumn column) {
        return table->item(row, static_cast<int>(column))->text();
    }
    // Rows are looked up by file name because sorting moves them. Returns -1 when no row matches.
    static int RowOf(QTableWidget* table, const QString& file) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (Cell(table, row, RecheckColumn::File) == file) return row;
        }
        return -1;
    }
    int Shown(ScriptedDialogs::Kind kind) const {
        int count = 0;
        for (const auto& shown : program_->dialogs.shown) count += shown.kind == kind ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase() { clients_ = std::make_unique<Clients>(); }
    void cleanupTestCase() { clients_.reset(); }
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        program_->session.display.clientFilesFolder = clients_->folder;
        // Done per test because one test deletes the kept tables.
        KeepPreviousTables(program_->folder.path());
        window_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        QVERIFY(ShowActive(window_.get()));
        // RecheckCases lives on the client-files page, so that page must be showing before
        // OpenRecheck.
        Click(window_.get(), "CLIENT FILES Open and Save Files");
    }
    void cleanup() {
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        QVERIFY(program_->dialogs.AllAnswersUsed());
        window_.reset();
        program_.reset();
    }

    void showsProgressWhileTheMainScreenGoesOn() {
        // Queued before opening: the question about locked.brm comes during the run.
        program_->dialogs.AnswerNo();  // the protected file's password: not now
        RecheckWindow* recheck = OpenRecheck();
        QVERIFY(recheck != nullptr && recheck->isVisible() && recheck->Running());
        QCOMPARE(FindChild<QLineEdit>(recheck, "TablesBefore")->text(),
                 QString::fromStdString((program_->folder.path() / "previous-tables" / "2005-02-01").string()));
        QProgressBar* progress = recheck->progressBar();
        QCOMPARE(progress->maximum(), kFiles);
        QList<int> seen;
        bool helped = false;
        while (recheck->Running()) {
            QCoreApplication::processEvents();
            // Only changes are recorded. Seeing 31 values from 1 to 31 shows each file moved the
            // bar by exactly one.
            if (seen.isEmpty() || seen.back() != progress->value()) seen << progress->value();
            // Half-way, the main screen answers a click as usual.
            if (!helped && progress->value() == kFiles / 2) {
                QVERIFY(QApplication::activeModalWidget() == nullptr);
                Click(window_.get(), "Command13");
                QCOMPARE(program_->dialogs.shown.back().title, std::string("File Help"));
                helped = true;
            }
        }
        QVERIFY(helped);
        // Every file moved the bar on by one.
        QCOMPARE(seen.size(), kFiles);
        QCOMPARE(seen.front(), 1);
        QCOMPARE(seen.back(), kFiles);

        QTableWidget* table = recheck->table();
        QCOMPARE(table->rowCount(), kFiles);
        // Only one Yes/No question, although the run went on after it.
        QCOMPARE(Shown(ScriptedDialogs::Kind::YesNo), 1);
        // One child changes by about 11 %, two children by about 5 %, three not at all, and the
        // protected file is counted apart.
        QCOMPARE(FindChild<QLabel>(recheck, "Summary")->text(),
                 QStringLiteral("31 files: 10 changed by 10 % or more, 10 changed by less, 10 unchanged, "
                                "1 password protected."));
        // The rows of 10 % or more are marked; the others are not.
        for (int row = 0; row < table->rowCount(); ++row) {
            const bool marked = Cell(table, row, RecheckColumn::Substantial) == QStringLiteral("Yes");
            // Bold on the first column and the note marks substantial rows.
            QCOMPARE(table->item(row, 0)->font().bold(), marked);
            QCOMPARE(table->item(row, static_cast<int>(RecheckColumn::Note))->font().bold(), marked);
        }
        QCOMPARE(Cell(table, RowOf(table, QStringLiteral("case00.brm")), RecheckColumn::Substantial),
                 QStringLiteral("Yes"));
        // case01 has two children (about 5 %), so its Substantial cell is empty.
        QCOMPARE(Cell(table, RowOf(table, QStringLiteral("case01.brm")), RecheckColumn::Substantial), QString());

        // A click on "Difference %" sorts by the percentage, a second the other way.
        const int column = static_cast<int>(RecheckColumn::DifferencePercent);
        QHeaderView* header = table->horizontalHeader();
        // Clicks the middle of the Difference % header section.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        const auto percentages = [table, column] {
            QList<double> numbers;
            for (int row = 0; row < table->rowCount(); ++row) {
                QString text = table->item(row, column)->text();
                // Blank cells, such as the protected file's, are skipped, which leaves 30 numbers.
                if (!text.isEmpty()) numbers << text.remove(QStringLiteral(" %")).toDouble();
            }
            return numbers;
        };
        QList<double> numbers = percentages();
        QCOMPARE(numbers.size(), kCases);
        // Ascending order puts the unchanged three-child cases first and the one-child cases last.
        QVERIFY(numbers.front() == 0.0 && numbers.back() > 10.0);
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        numbers = percentages();
        // A second click on the same header reverses the order.
        QVERIFY(std::is_sorted(numbers.rbegin(), numbers.rend()));
    }

    void cancelKeepsWhatWasDone() {
        RecheckWindow* recheck = OpenRecheck();
        QVERIFY(recheck != nullptr);
        QProgressBar* progress = recheck->progressBar();
        while (recheck->Running() && progress->value() < 5) QCoreApplication::processEvents();
        QCOMPARE(progress->value(), 5);
        // Cancel stops the run at once, without waiting for further event passes.
        Click(recheck, "Cancel");
        QVERIFY(!recheck->Running());
        QCOMPARE(recheck->table()->rowCount(), 5);
        // Files are read in name order, so the fifth row is case04.brm.
        QCOMPARE(Cell(recheck->table(), 4, RecheckColumn::File), QStringLiteral("case04.brm"));
        QVERIFY(FindChild<QLabel>(recheck, "Summary")->text().startsWith(QStringLiteral("Stopped after 5 of 31 files")));
        // Nothing more happens, and nobody is asked about passwords.
        QTest::qWait(50);
        QCOMPARE(recheck->table()->rowCount(), 5);
        QCOMPARE(Shown(ScriptedDialogs::Kind::YesNo), 0);
        // Saving stays possible for the rows done before cancelling.
        QVERIFY(FindChild<QPushButton>(recheck, "SaveCsv")->isEnabled());
    }

    void asksOnceForThePasswords() {
        // Yes to the password question, then the password typed in.
        program_->dialogs.AnswerYes();
        program_->dialogs.AnswerText("pw1");
        RecheckWindow* recheck = OpenRecheck();
        QVERIFY(recheck != nullptr);
        QVERIFY(WaitUntilDone(recheck));
        QCOMPARE(Shown(ScriptedDialogs::Kind::YesNo), 1);
        QCOMPARE(Shown(ScriptedDialogs::Kind::Text), 1);
        const auto& asked = program_->dialogs.shown.back();
        // The password prompt hides what is typed.
        QVERIFY(asked.masked);
        QVERIFY(QString::fromStdString(asked.text).startsWith(QStringLiteral("The client file locked.brm is password protected.")));
        QTableWidget* table = recheck->table();
        const int row = RowOf(table, QStringLiteral("locked.brm"));
        QCOMPARE(Cell(table, row, RecheckColumn::NoncustodialParent), QStringLiteral("Cy Locked"));
        QVERIFY(!Cell(table, row, RecheckColumn::SupportNow).isEmpty());
        // Once opened, the file no longer counts as protected.
        QVERIFY(!FindChild<QLabel>(recheck, "Summary")->text().contains(QStringLiteral("protected")));
    }

    void savesTheTableAsCsvInItsOrder() {
        program_->dialogs.AnswerNo();
        RecheckWindow* recheck = OpenRecheck();
        QVERIFY(recheck != nullptr);
        QVERIFY(WaitUntilDone(recheck));
        // Sorted descending so the CSV can be shown to follow the table's displayed order.
        recheck->table()->sortItems(static_cast<int>(RecheckColumn::File), Qt::DescendingOrder);
        const fs::path saved = clients_->folder.parent_path() / ("recheck-" + std::to_string(::getpid()) + ".csv");
        // Given without .csv; the window adds the extension itself.
        program_->chooser.Choose(saved.parent_path() / saved.stem());  // the extension is added
        Click(recheck, "SaveCsv");
        const auto lines = ReadTextLines(saved);
        fs::remove(saved);
        QVERIFY(lines.has_value());
        // One header line plus one line per file.
        QCOMPARE(static_cast<int>(lines->size()), kFiles + 1);
        QVERIFY(lines->front().starts_with("File,Noncustodial parent,Custodial parent,Docket number,"));
        // Descending by name puts locked.brm first and case00.brm last.
        QVERIFY((*lines)[1].starts_with("locked.brm,"));
        // The case00 row has both names, an empty docket number, one child, and an amount
        // beginning with a dollar sign.
        QVERIFY(lines->back().starts_with("case00.brm,Parent 0,Other 0,,1,$"));
        QCOMPARE(program_->chooser.asked.back().title, std::string("Save as CSV"));
    }

    void doubleClickOpensTheCase() {
        program_->dialogs.AnswerNo();
        RecheckWindow* recheck = OpenRecheck();
        QVERIFY(recheck != nullptr);
        QVERIFY(WaitUntilDone(recheck));
        QTableWidget* table = recheck->table();
        const int row = RowOf(table, QStringLiteral("case07.brm"));
        const QRect cell = table->visualItemRect(table->item(row, 1));
        // A double click begins with the click that selects the row.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(program_->session.supportCase.noncustodial.name, std::string("Parent 7"));
        QCOMPARE(program_->session.supportCase.noncustodial.wageIncome, std::string("40500.00"));
        // Opening a case leaves the client-files page.
        QVERIFY(window_->currentPageName() != QStringLiteral("files"));
        // The window stays for the next case.
        QVERIFY(recheck->isVisible());
    }

    void withoutKeptTablesTheUserNamesThem() {
        // With no earlier tables, the window opens without starting a run and says so in its
        // summary.
        fs::remove_all(program_->folder.path() / "previous-tables");
        RecheckWindow* recheck = OpenRecheck();
        QVERIFY(recheck != nullptr);
        QVERIFY(!recheck->Running());
        QVERIFY(FindChild<QLabel>(recheck, "Summary")->text().startsWith(QStringLiteral("No earlier guideline tables")));
        // A folder without tables is refused with a message.
        program_->dialogs.Clear();
        // The clients folder holds .brm files but no guideline tables.
        TypeInto(FindChild<QLineEdit>(recheck, "TablesBefore"), QString::fromStdString(clients_->folder.string()));
        Click(recheck, "Start");
        QVERIFY(!recheck->Running());
        QVERIFY(program_->dialogs.Messages().back().contains(QStringLiteral("holds no guideline tables")));
        // The program folder's own tables: every case comes out the same.
        program_->dialogs.AnswerNo();
        // The program folder's own tables match the current ones, so every readable case is
        // unchanged.
        TypeInto(FindChild<QLineEdit>(recheck, "TablesBefore"),
                 QString::fromStdString(program_->folder.path().string()));
        Click(recheck, "Start");
        QVERIFY(WaitUntilDone(recheck));
        // Categories with no files are left out of the summary.
        QCOMPARE(FindChild<QLabel>(recheck, "Summary")->text(),
                 QStringLiteral("31 files: 30 unchanged, 1 password protected."));
    }
};

QTEST_MAIN(RecheckWindowTest)
#include "RecheckWindowTest.moc"
