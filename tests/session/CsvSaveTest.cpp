#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/recheck/CaseRecheck.h"
#include "core/text/TextFile.h"
#include "session/FinanceCommands.h"
#include "session/RecheckCommands.h"
#include "support/FakeFileChooser.h"
#include "support/FakeUserDialogs.h"

// Saving a table as CSV under a name typed without ".csv": the file saved is
// the name with ".csv", so the question before replacing a file is about
// that file, and nothing is written under the name as typed.

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using testing::FakeFileChooser;
using testing::FakeUserDialogs;

struct Table {
    const char* what;
    // Saves through the command; true when saved.
    std::function<bool(FakeUserDialogs&, FakeFileChooser&, const fs::path&)> save;
    // How the saved file begins.
    std::string begins;
};

std::vector<Table> Tables() {
    return {
        {"payment schedule",
         [](FakeUserDialogs& dialogs, FakeFileChooser& chooser, const fs::path& folder) {
             const std::vector<ScheduleLine> lines = {{1, 1, 888.4878867834169, 788.49, 100}};
             return SaveScheduleAsCsv(dialogs, chooser, folder, lines);
         },
         "Period,Year,Payment,Principal,Interest\r\n1,1,888.49,788.49,100.00\r\n"},
        {"re-check",
         [](FakeUserDialogs& dialogs, FakeFileChooser& chooser, const fs::path& folder) {
             RecheckRow row;
             row.fileName = "adams.brm";
             row.status = RecheckStatus::Protected;
             return SaveRecheckAsCsv(dialogs, chooser, folder, {row});
         },
         "File,Noncustodial parent,Custodial parent,Docket number,Support children,Support before,Support now,"
         "Difference,Difference %,10 % or more,Split before,Split now,Note\r\nadams.brm,"},
    };
}

class CsvSave : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("brenmoor-csv-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static bool Begins(const fs::path& file, const std::string& text) {
        const auto bytes = ReadFileBytes(file);
        return bytes && bytes->rfind(text, 0) == 0;
    }

    fs::path folder;
};

TEST_F(CsvSave, ANameWithoutCsvAsksAboutTheCsvFileThatExists) {
    for (const Table& table : Tables()) {
        SCOPED_TRACE(table.what);
        const fs::path typed = folder / "smith";
        const fs::path saved = folder / "smith.csv";
        ASSERT_TRUE(WriteFileSafely(saved, "the older table"));
        FakeUserDialogs dialogs;
        FakeFileChooser chooser;

        // No: the existing file stays, and nothing is written beside it.
        chooser.Choose(typed);
        dialogs.AnswerNo();
        EXPECT_FALSE(table.save(dialogs, chooser, folder));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, FakeUserDialogs::Kind::YesNo);
        EXPECT_EQ(dialogs.shown()[0].text, saved.string() + " already exists.\n\nDo you want to replace it?");
        EXPECT_EQ(ReadFileBytes(saved), "the older table");
        EXPECT_FALSE(fs::exists(typed));

        // Yes: the table replaces it, still under the name with ".csv".
        chooser.Choose(typed);
        dialogs.AnswerYes();
        EXPECT_TRUE(table.save(dialogs, chooser, folder));
        EXPECT_EQ(dialogs.shown().size(), 2u);
        EXPECT_TRUE(Begins(saved, table.begins)) << ReadFileBytes(saved).value_or("");
        EXPECT_FALSE(fs::exists(typed));

        // A name whose ".csv" file is not there is saved without a question,
        // even when a file of the name as typed exists.
        const fs::path other = folder / "jones";
        ASSERT_TRUE(WriteFileSafely(other, "not a table"));
        chooser.Choose(other);
        EXPECT_TRUE(table.save(dialogs, chooser, folder));
        EXPECT_EQ(dialogs.shown().size(), 2u) << "no question";
        EXPECT_TRUE(Begins(folder / "jones.csv", table.begins));
        EXPECT_EQ(ReadFileBytes(other), "not a table");
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

}  // namespace
}  // namespace brenmoor
