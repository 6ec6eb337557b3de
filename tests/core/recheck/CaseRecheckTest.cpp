/*
 * Tests the recheck of a client-files folder. RecheckFolder reads each client file, calculates its
 * support with the tables before and the tables now, and gives one RecheckRow per file with a
 * status, the names read, both results and the change. RecheckSummary, RecheckCells, RecheckCsv
 * and RecheckTextTable turn rows into text, and CompareSupport decides the change and its ten
 * percent mark. RecheckFolders builds the table folders and a client folder with files of every
 * kind once for the suite. The tests only read them, and one checks that a run leaves every file's
 * bytes and times as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/engine/GuidelineFixture.h"
#include "core/engine/GuidelineTables.h"
#include "core/model/SupportCase.h"
#include "core/recheck/CaseRecheck.h"
#include "core/recheck/RecheckReport.h"
#include "core/text/TextFile.h"
#include "session/ClientFileCommands.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(BRENMOOR_FIXTURES_DIR) / "clientfiles";

// Both wages are fixed, so the children count alone decides which table the expected ratio comes
// from; the dependent and support children get the same count.
SupportCase Case(const std::string& noncustodial, const std::string& custodial, const std::string& docket,
                 const std::string& children) {
    SupportCase c;
    c.noncustodial.name = noncustodial;
    c.custodial.name = custodial;
    c.documentInformation.docketNumber = docket;
    c.noncustodial.wageIncome = "60000.00";
    c.custodial.wageIncome = "30000.00";
    c.custodial.dependentChildren = children;
    c.supportChildren = children;
    return c;
}

// The case is taken by value so the password goes onto a copy; the empty default writes a file
// with no password.
void Save(const fs::path& file, SupportCase c, const std::string& password = {}) {
    c.filePassword = password;
    EXPECT_TRUE(WriteClientFile(file, c, {})) << file;
}

// Everything a file shows of itself on disk: its bytes and its times.
struct FileState {
    std::string bytes;
    struct timespec modified {};
    struct timespec changed {};
    // Nanoseconds are compared as well as seconds, so a file touched within the same second still
    // counts as changed.
    bool operator==(const FileState& other) const {
        return bytes == other.bytes && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::map<std::string, FileState> FolderState(const fs::path& folder) {
    std::map<std::string, FileState> state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        FileState file;
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        // The change time moves on any change of the entry, content or not, so a rewrite that
        // restores the bytes still shows.
        file.modified = info.st_mtim;
        file.changed = info.st_ctim;
        // Directories keep empty bytes; a file that cannot be read is recorded as "<unreadable>".
        if (entry.is_regular_file()) file.bytes = ReadFileBytes(entry.path()).value_or("<unreadable>");
        // Keyed by full path, so a file added or removed by the run also makes the maps differ.
        state[entry.path().string()] = file;
    }
    return state;
}

// A client-files folder as a practice might have it: a plain case, a
// protected one, a damaged one, one of the 1999 layout, one of the DOS
// edition, a split custody case, a case the old tables cannot calculate,
// files that are no client files, and a case in a subfolder.
// The tables before give 20 % everywhere; now one child gives 25 %, two
// children 21 %, three children the same 20 %.
// Made once for the tests of this suite, which only read it (a protected
// file takes a deliberately slow password hash to make).
struct RecheckFolders {
    GuidelineFixture before;
    GuidelineFixture now;
    GuidelineFixture clients;

    RecheckFolders() {
        // Tables for one to five children; the tables before lack the four-children one, so the
        // four-children case cannot be calculated with them.
        for (int children = 1; children <= 5; ++children) {
            const std::string name = "brmnoc" + std::to_string(children);
            if (children != 4) before.Write(name, [](int, int) { return 20.0; });
            const double percent = children == 1 ? 25.0 : children == 2 ? 21.0 : 20.0;
            // Each table ignores both of its arguments and gives the same percent everywhere.
            now.Write(name, [percent](int, int) { return percent; });
        }
        const fs::path& folder = clients.directory();
        Save(folder / "adams.brm", Case("Al Adams", "Ann Adams", "DM 1001", "1"));
        // An upper-case name and extension check that letter case matters neither for finding
        // client files nor for their order.
        Save(folder / "Baker.BRM", Case("Bob Baker", "Bea Baker", "DM 1002", "2"));
        Save(folder / "cole.brm", Case("Cy Cole", "Cat Cole", "DM 1003", "3"));
        Save(folder / "dunn.brm", Case("Dan Dunn", "Dee Dunn", "DM 1004", "4"));
        Save(folder / "secret.brm", Case("Sam Secret", "Sue Secret", "DM 1005", "1"), "open sesame");
        // One child with each parent, in split custody mode 2.
        SupportCase split = Case("Ed Evans", "Eve Evans", "DM 1006", "2");
        split.splitCustodyMode = 2;
        split.splitChildrenWithCustodial = "1";
        split.splitChildrenWithNoncustodial = "1";
        Save(folder / "evans.brm", split);
        // Damaged: the file breaks off in the middle of the case.
        Save(folder / "frank.brm", Case("Fay Frank", "Fred Frank", "DM 1007", "1"));
        const auto lines = ReadTextLines(folder / "frank.brm").value();
        std::string cut;
        // Keeps only the first 300 lines, each ended with CRLF, and writes them back over the
        // file.
        for (std::size_t i = 0; i < 300; ++i) cut += lines[i] + "\r\n";
        EXPECT_TRUE(WriteFileSafely(folder / "frank.brm", cut));
        // The older-layout fixture is copied under a ".dat" name, so it must be told apart by its
        // contents, not by its extension.
        fs::copy_file(kFixtures / "edition1999.brm", folder / "old1999.dat");
        std::string dos;
        // A file whose every line is "0", which the recheck reports as the DOS edition.
        for (int i = 0; i < 235; ++i) dos += "0\r\n";
        EXPECT_TRUE(WriteFileSafely(folder / "dos.dat", dos));
        // A ".dat" file that is not a case, reported as such, whereas the RTF letter gets no row
        // at all.
        EXPECT_TRUE(WriteFileSafely(folder / "notes.dat", "Call the clerk on Monday.\r\n"));
        EXPECT_TRUE(WriteFileSafely(folder / "letter.rtf", "{\\rtf1 not a case}"));
        fs::create_directories(folder / "closed");
        Save(folder / "closed" / "gray.brm", Case("Gus Gray", "Gwen Gray", "DM 1008", "1"));
    }
};

class RecheckFolderTest : public ::testing::Test {
protected:
    // The folders are built once for the whole suite and freed after its last test.
    static void SetUpTestSuite() { folders_ = new RecheckFolders; }
    static void TearDownTestSuite() {
        delete folders_;
        folders_ = nullptr;
    }
    static RecheckFolders* folders_;
    // Each test object binds these references to the shared folders, which exist only between
    // suite setup and teardown.
    GuidelineFixture& before = folders_->before;
    GuidelineFixture& now = folders_->now;
    GuidelineFixture& clients = folders_->clients;

    // Builds fresh table readers on every run, so no state is carried between runs.
    std::vector<RecheckRow> Run(bool subfolders = false, const std::vector<std::string>& passwords = {}) {
        GuidelineTableFiles tablesBefore(before.directory());
        GuidelineTableFiles tablesNow(now.directory());
        return RecheckFolder(clients.directory(), subfolders, tablesBefore, tablesNow, passwords);
    }

    // After recording a failure it returns a static empty row, so the caller can go on checking
    // without a null test.
    static const RecheckRow& Row(const std::vector<RecheckRow>& rows, const std::string& name) {
        for (const RecheckRow& row : rows) {
            if (row.fileName == name) return row;
        }
        ADD_FAILURE() << "no row for " << name;
        static const RecheckRow none;
        return none;
    }
};

RecheckFolders* RecheckFolderTest::folders_ = nullptr;

TEST_F(RecheckFolderTest, ReportsEveryClientFileOfTheFolderInNameOrder) {
    const std::vector<RecheckRow> rows = Run();
    std::vector<std::string> names;
    for (const RecheckRow& row : rows) names.push_back(row.fileName);
    // Letter case does not matter for the name or the order; the RTF letter
    // and the subfolder's case are not part of it.
    EXPECT_EQ(names, (std::vector<std::string>{"adams.brm", "Baker.BRM", "cole.brm", "dos.dat", "dunn.brm",
                                               "evans.brm", "frank.brm", "notes.dat", "old1999.dat",
                                               "secret.brm"}));
    const auto withSubfolders = Run(true);
    // With subfolders exactly one more row comes, named by its path relative to the folder.
    ASSERT_EQ(withSubfolders.size(), rows.size() + 1);
    EXPECT_EQ(Row(withSubfolders, "closed/gray.brm").custodialName, "Gwen Gray");
}

// With the tables above, one child changes by 25/20 = 1.25, two children by 21/20 = 1.05 and three
// by 20/20 = 1.0; only the first reaches the ten percent mark.
TEST_F(RecheckFolderTest, CalculatedRowsGiveTheCaseAndBothAmounts) {
    const std::vector<RecheckRow> rows = Run();
    struct Expected {
        const char* file;
        const char* noncustodial;
        const char* docket;
        const char* children;
        double ratio;  // now / before
        bool substantial;
    };
    for (const Expected& e : {Expected{"adams.brm", "Al Adams", "DM 1001", "1", 1.25, true},
                              Expected{"Baker.BRM", "Bob Baker", "DM 1002", "2", 1.05, false},
                              Expected{"cole.brm", "Cy Cole", "DM 1003", "3", 1.0, false}}) {
        SCOPED_TRACE(e.file);
        const RecheckRow& row = Row(rows, e.file);
        EXPECT_EQ(row.status, RecheckStatus::Calculated);
        EXPECT_EQ(row.noncustodialName, e.noncustodial);
        EXPECT_EQ(row.docketNumber, e.docket);
        EXPECT_EQ(row.supportChildren, e.children);
        ASSERT_TRUE(row.before && row.now && row.change);
        // Well above the minimum support, so the tables decide it.
        EXPECT_GT(row.before->monthlySupport, 300);
        EXPECT_NEAR(row.now->monthlySupport / row.before->monthlySupport, e.ratio, 1e-4);
        // differenceCents is in cents, so it is divided by 100 and compared with the dollar
        // difference to within a cent.
        EXPECT_NEAR(static_cast<double>(row.change->differenceCents) / 100.0, row.now->monthlySupport - row.before->monthlySupport, 0.01);
        EXPECT_EQ(row.Substantial(), e.substantial);
        EXPECT_EQ(row.note, "");
    }
    const RecheckRow& unchanged = Row(rows, "cole.brm");
    EXPECT_EQ(unchanged.change->differenceCents, 0);
    EXPECT_EQ(unchanged.change->percentHundredths, 0);
}

TEST_F(RecheckFolderTest, SplitCustodyReportsTheSplitAmounts) {
    const RecheckRow row = Row(Run(), "evans.brm");
    ASSERT_EQ(row.status, RecheckStatus::Calculated);
    EXPECT_TRUE(row.splitCustody);
    ASSERT_TRUE(row.before && row.now);
    EXPECT_TRUE(row.before->split);
    // One child with each parent: both split calculations use brmnoc1, so
    // each parent's support and the difference grow by a quarter.
    EXPECT_GT(row.before->splitNoncustodial, row.before->splitCustodial);
    EXPECT_EQ(row.before->owedBy, "NC");
    // The support is the noncustodial split amount minus the custodial one; being positive, it is
    // owed by "NC".
    EXPECT_NEAR(row.before->monthlySupport, row.before->splitNoncustodial - row.before->splitCustodial, 0.005);
    EXPECT_NEAR(row.now->splitNoncustodial / row.before->splitNoncustodial, 1.25, 1e-4);
    EXPECT_NEAR(row.now->splitCustodial / row.before->splitCustodial, 1.25, 1e-4);
    EXPECT_TRUE(row.Substantial());
    const std::vector<RecheckCell> cells = RecheckCells(row);
    // rfind with position 0 returning 0 means the text starts with "NC $".
    EXPECT_EQ(cells[static_cast<int>(RecheckColumn::SplitBefore)].text.rfind("NC $", 0), 0u);
    EXPECT_NE(cells[static_cast<int>(RecheckColumn::SplitNow)].text.find(", owed by NC"), std::string::npos);
}

TEST_F(RecheckFolderTest, FilesThatCannotBeCalculatedSayWhy) {
    const std::vector<RecheckRow> rows = Run();
    struct Expected {
        const char* file;
        RecheckStatus status;
        const char* note;
        const char* custodialName;  // what could be read of the case
    };
    for (const Expected& e : {
             Expected{"dunn.brm", RecheckStatus::NotCalculated,
                      "Not calculated with the tables before: The guideline table brmnoc4 could not be read.",
                      "Dee Dunn"},
             Expected{"frank.brm", RecheckStatus::Damaged,
                      "Damaged or incomplete: the file ends before all of the case has been read.", ""},
             Expected{"dos.dat", RecheckStatus::OlderLayout,
                      "A file of the Brenmoor DOS program, which is no longer supported.", ""},
             Expected{"notes.dat", RecheckStatus::NotAClientFile, "Not a Brenmoor client file.", ""},
             Expected{"secret.brm", RecheckStatus::Protected, "Password protected: not opened without its password.",
                      ""},
         }) {
        SCOPED_TRACE(e.file);
        const RecheckRow& row = Row(rows, e.file);
        EXPECT_EQ(row.status, e.status);
        EXPECT_EQ(row.note, e.note);
        EXPECT_EQ(row.custodialName, e.custodialName);
        // None of these rows has either result or a change.
        EXPECT_FALSE(row.before || row.now || row.change);
    }
}

TEST_F(RecheckFolderTest, AFile1999LayoutIsCalculatedAndSaysSo) {
    const RecheckRow row = Row(Run(), "old1999.dat");
    EXPECT_EQ(row.status, RecheckStatus::Calculated);
    // The older layout is still calculated, with a note that the members it lacks take the
    // defaults.
    EXPECT_EQ(row.note, "A 1999 Brenmoor file: values that layout does not hold are the program's defaults.");
    EXPECT_EQ(row.noncustodialName, "Old Nine");
    EXPECT_EQ(row.supportChildren, "3");
    ASSERT_TRUE(row.before && row.change);
    EXPECT_GT(row.before->monthlySupport, 0);
    EXPECT_EQ(row.change->differenceCents, 0);  // the three-children table stayed as it was
}

TEST_F(RecheckFolderTest, AProtectedFileIsReadOnlyWithItsPassword) {
    const RecheckRow locked = Row(Run(), "secret.brm");
    EXPECT_EQ(locked.status, RecheckStatus::Protected);
    // Without a password nothing of the case is read, not even the names or the docket number.
    EXPECT_TRUE(locked.noncustodialName.empty() && locked.docketNumber.empty() && locked.supportChildren.empty());

    const RecheckRow wrong = Row(Run(false, {"guess"}), "secret.brm");
    EXPECT_EQ(wrong.status, RecheckStatus::WrongPassword);
    EXPECT_EQ(wrong.note, "Password protected: the password given does not open it.");
    EXPECT_TRUE(wrong.noncustodialName.empty() && wrong.docketNumber.empty());

    // The passwords are tried in turn; the right one opens the file.
    const RecheckRow opened = Row(Run(false, {"guess", "open sesame"}), "secret.brm");
    EXPECT_EQ(opened.status, RecheckStatus::Calculated);
    EXPECT_EQ(opened.noncustodialName, "Sam Secret");
    EXPECT_TRUE(opened.Substantial());
}

TEST_F(RecheckFolderTest, NoFileIsChanged) {
    // Snapshot of every entry before a run that uses subfolders and both passwords, compared with
    // one taken after it.
    const auto untouched = FolderState(clients.directory());
    Run(true, {"guess", "open sesame"});
    EXPECT_EQ(FolderState(clients.directory()), untouched);
}

TEST_F(RecheckFolderTest, StopsWhenTheProgressSaysSo) {
    GuidelineTableFiles tablesBefore(before.directory());
    GuidelineTableFiles tablesNow(now.directory());
    std::vector<std::size_t> seen;
    // The callback gets each row with the number done and the total; returning false stops the run
    // after that row.
    const auto rows = RecheckFolder(clients.directory(), false, tablesBefore, tablesNow, {},
                                    [&seen](const RecheckRow&, std::size_t done, std::size_t total) {
                                        EXPECT_EQ(total, 10u);
                                        seen.push_back(done);
                                        return done < 3;
                                    });
    // Stopping at done 3 leaves the first three files in name order: one at 1.25, one at 1.05 and
    // one unchanged, matching the summary.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(RecheckSummary(rows, 10), "Stopped after 3 of 10 files: 1 changed by 10 % or more, 1 changed by less, "
                                        "1 unchanged.");
}

TEST_F(RecheckFolderTest, TheSummaryCountsEachKindOfRow) {
    const auto rows = Run();
    // Adams and the split case make the two at ten percent or more, Baker the one below, and Cole
    // and the older layout the two unchanged; the five others fall one to each remaining status.
    EXPECT_EQ(RecheckSummary(rows, rows.size()),
              "10 files: 2 changed by 10 % or more, 1 changed by less, 2 unchanged, 1 password protected, "
              "1 not calculated, 1 damaged, 1 of the DOS edition, 1 not a client file.");
}

// The mark is decided on the amounts as shown, in cents, so that a change
// of exactly ten percent is marked and one a cent short is not.
TEST(CompareSupportTest, MarksTenPercentOrMoreEitherWay) {
    struct Case {
        double before;
        double now;
        long long differenceCents;
        long long percentHundredths;
        bool substantial;
    };
    for (const Case& c : {
             Case{1000.00, 1099.90, 9990, 999, false},     // 9.99 %
             Case{1000.00, 1100.00, 10000, 1000, true},    // 10.00 %
             Case{1000.00, 1100.10, 10010, 1001, true},    // 10.01 %
             Case{1000.00, 900.10, -9990, -999, false},    // -9.99 %
             Case{1000.00, 900.00, -10000, -1000, true},   // -10.00 %
             Case{1000.00, 899.90, -10010, -1001, true},   // -10.01 %
             Case{412.37, 453.60, 4123, 999, false},       // 9.998 %, shown as 9.99 %: below the mark
             Case{412.37, 453.607, 4124, 1000, true},      // shown as $453.61: 10.0007 %
             Case{1412.955, 1412.96, 0, 0, false},         // the same cents as shown
             Case{-200.00, 100.00, 30000, 15000, true},    // split custody: the other parent owes now
             Case{0.0, 0.0, 0, 0, false},
         }) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.now));
        const auto change = CompareSupport(c.before, c.now);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->differenceCents, c.differenceCents);
        EXPECT_EQ(change->percentHundredths, c.percentHundredths);
        EXPECT_EQ(change->substantial, c.substantial);
    }
    // Support where there was none is marked, with no percentage.
    const auto fromNothing = CompareSupport(0.0, 50.0);
    ASSERT_TRUE(fromNothing);
    EXPECT_TRUE(fromNothing->substantial);
    EXPECT_FALSE(fromNothing->percentHundredths);
    // An amount as large as 1e300 gives no comparison at all.
    EXPECT_FALSE(CompareSupport(1e300, 1.0));
}

TEST(RecheckReportTest, CellsAndCsvShowTheRow) {
    RecheckRow row;
    row.fileName = "smith, john.brm";
    row.noncustodialName = "John \"Jack\" Smith";
    row.custodialName = "Mary Smith";
    row.docketNumber = "CDCD 1234";
    row.supportChildren = "2";
    row.status = RecheckStatus::Calculated;
    row.before.emplace().monthlySupport = 1000.0;
    row.now.emplace().monthlySupport = 1100.0;
    row.change = CompareSupport(1000.0, 1100.0);
    const auto cells = RecheckCells(row);
    ASSERT_EQ(cells.size(), RecheckColumnTitles().size());
    EXPECT_EQ(cells[static_cast<int>(RecheckColumn::SupportBefore)].text, "$1,000.00");
    EXPECT_EQ(cells[static_cast<int>(RecheckColumn::Difference)].text, "+$100.00");
    EXPECT_EQ(cells[static_cast<int>(RecheckColumn::DifferencePercent)].text, "+10.00 %");
    EXPECT_EQ(cells[static_cast<int>(RecheckColumn::DifferencePercent)].number, 10.0);
    EXPECT_EQ(cells[static_cast<int>(RecheckColumn::Substantial)].text, "Yes");

    const std::string csv = RecheckCsv({row});
    // A field with a comma or a quote is put in quotes with inner quotes doubled, lines end in
    // CRLF, and the empty split columns stay as empty fields.
    EXPECT_EQ(csv,
              "File,Noncustodial parent,Custodial parent,Docket number,Support children,Support before,Support now,"
              "Difference,Difference %,10 % or more,Split before,Split now,Note\r\n"
              "\"smith, john.brm\",\"John \"\"Jack\"\" Smith\",Mary Smith,CDCD 1234,2,\"$1,000.00\",\"$1,100.00\","
              "+$100.00,+10.00 %,Yes,,,\r\n");

    const std::string table = RecheckTextTable({row});
    // The file column is as wide as its widest text, then two blanks.
    EXPECT_EQ(table.rfind("File" + std::string(11 + 2, ' ') + "Noncustodial parent", 0), 0u) << table;
    // Columns with no text in any row are left out of the text table, though the CSV keeps them.
    EXPECT_EQ(table.find("Split before"), std::string::npos) << "empty columns are left out";
}

}  // namespace
}  // namespace brenmoor
