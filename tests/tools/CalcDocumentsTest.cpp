/*
 * Runs the calculator command in-process against a per-test copy of the shipped tables, and checks
 * that each document written with --document and -o matches, byte for byte, the file the
 * interactive session writes for its preview after the same fields are entered. The fixture gives
 * each test a folder named by process id and test name, copies the data files into a program
 * subfolder, and removes the whole folder afterwards. LeftInFolder then shows what a run left
 * behind. Other tests read the output back through the RTF helpers, LibreOffice, or pdfinfo and
 * pdftotext. They also check refusals, exit statuses and one-line errors, and that a failed run
 * leaves no file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CalcCommand.h"
#include "CalcRun.h"
#include "WordProcessors.h"
#include "core/documents/AffidavitDocument.h"
#include "core/model/CaseFields.h"
#include "session/Session.h"
#include "core/documents/AnalysisReport.h"
#include "core/documents/CoverPage.h"
#include "session/DocumentPipeline.h"
#include "core/documents/MissingInformationReport.h"
#include "core/model/ExpenseLine.h"
#include "core/documents/WorksheetForm1.h"
#include "core/documents/WorksheetForm2.h"
#include "core/engine/EveryOtherYear.h"
#include "core/engine/ProvisionalTables.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "core/text/TextFile.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"
#include "support/RtfTestSupport.h"
#include "session/DocumentCommands.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using testing::FakeDocumentViewer;
using testing::FakeUserDialogs;
using testing::FindParagraph;
using testing::ReadGeneratedRtf;

// A case that fills every document: both incomes and child care, a
// qualified additional dependent, the court and firm details, the
// affidavit's dates, and names beyond ASCII, which the files carry in
// Windows-1252.
const std::vector<std::string> kCase = {
    "noncustodial.name=Zoë Smith",
    "noncustodial.wageIncome=52000",
    "noncustodial.medicalInsurance=1200",
    "noncustodial.dependentChildren=2",
    "noncustodial.filingStatus=Head of House",
    "noncustodial.qualifiedAdditionalDependents=1",
    "custodial.name=Beth Jones",
    "custodial.wageIncome=26000",
    "custodial.dependentChildren=0",
    "custodial.filingStatus=Single",
    "custodial.childCareExpenses=3000",
    "custodial.childrenInChildCare=1",
    "supportChildren=2",
    "visitationBand=128 to 147",
    "documentInformation.county=Polk",
    "documentInformation.docketNumber=DM 1234",
    "documentInformation.lawyerName=Carol Law",
    "documentInformation.firmName=Law & Söhne",
    "documentInformation.firmCity=Des Moines",
    "documentInformation.worksheetDate=March 14, 2005",
    "documentInformation.copyTo1=Dan Brown {Jr.}",
    "affidavit.statusDate.month=March",
    "affidavit.statusDate.day=1",
    "affidavit.retainerFeeCustodial=1500",
};

using testing::CalcRun;

// Takes the arguments by value, so kCase is never changed. It returns a copy with `more` appended
// after them, e.g. kCase followed by "--document", "cover", "-o", path.
std::vector<std::string> Plus(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

class CalcDocuments : public ::testing::Test {
protected:
    // The process id keeps parallel test processes apart, and the test name keeps consecutive
    // tests in one process apart.
    const fs::path folder =
        fs::temp_directory_path() / ("brenmoor-calc-documents-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The program's own directory: the shipped tables, and the program's
    // temporary document files once it has shown one.
    const fs::path programDirectory = folder / "program";

    CalcDocuments() {
        // Clears anything left by an earlier run with the same process id and test name before the
        // tables are copied in.
        fs::remove_all(folder);
        fs::create_directories(programDirectory);
        for (const fs::directory_entry& entry : fs::directory_iterator(BRENMOOR_DATA_DIR)) {
            // Only regular files are copied. Subdirectories of the data directory are skipped.
            if (entry.is_regular_file()) fs::copy_file(entry.path(), programDirectory / entry.path().filename());
        }
    }
    // Removing the folder also removes the preview files the session wrote into the program
    // directory, along with every test output.
    ~CalcDocuments() override { fs::remove_all(folder); }

    // Every in-process run points at the fixture's copy of the tables, so temporary files the
    // calculator writes stay inside the folder.
    CalcRun Calc(const std::vector<std::string>& arguments) { return testing::RunCalc(arguments, programDirectory); }

    // The case of `fields` entered in the program, which recalculates after
    // each entry.
    void Enter(Session& session, const std::vector<std::string>& fields) {
        // Must be set before Recalculate below, so the tables are read from the fixture's copy.
        session.programDirectory = programDirectory;
        for (const std::string& assignment : fields) {
            // Splits at the first '=' only, so a value may itself hold '='.
            // "documentInformation.petitionerParent=" sets an empty value.
            const std::size_t equals = assignment.find('=');
            const CaseField* field = FindCaseField(assignment.substr(0, equals));
            // ASSERT inside a void helper returns only from Enter, not from the calling test, so
            // the caller carries on with a partly entered case.
            ASSERT_NE(field, nullptr) << assignment;
            ASSERT_TRUE(field->set(session.supportCase, assignment.substr(equals + 1))) << assignment;
        }
        // The split recalculation runs only if the ordinary one succeeded, because && stops at the
        // first false.
        ASSERT_TRUE(Recalculate(session) && RecalculateSplit(session));
    }

    // The file the program writes for its preview when `command` runs on the
    // case.
    std::string ShownByProgram(const std::vector<std::string>& fields, DocumentKind kind,
                               const std::function<void(Session&)>& command) {
        // A fresh session for each call, with fake dialogs and a fake viewer, so the preview is
        // recorded instead of shown.
        Session session;
        FakeUserDialogs dialogs;
        FakeDocumentViewer viewer;
        session.dialogs = &dialogs;
        session.documentViewer = &viewer;
        Enter(session, fields);
        command(session);
        // The session writes its preview under the plain temporary name for the kind inside the
        // program directory. The viewer must have been asked to load exactly that file, with no
        // dialog message raised.
        const fs::path file = programDirectory / PlainTemporaryName(kind);
        EXPECT_EQ(viewer.loaded, file);
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
        // A missing preview gives "(not written)", so a failed comparison shows a readable value
        // instead of an empty string.
        return ReadFileBytes(file).value_or("(not written)");
    }

    // The folder's entries other than the program directory: what the tool
    // left behind.
    std::vector<std::string> LeftInFolder() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path() != programDirectory) names.push_back(entry.path().filename().string());
        }
        // Sorted, so the comparison with an expected list does not depend on the order the
        // directory is read in.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Each kind is made twice, once by the calculator and once by the session's build command for that
// kind, and the bytes must match. One paragraph and the provisional-tables heading are then
// checked.
TEST_F(CalcDocuments, EachDocumentIsTheFileTheProgramShows) {
    struct Case {
        const char* name;
        DocumentKind kind;
        std::function<void(Session&)> command;
        const char* shows;  // a paragraph of the document read back
        bool marked;        // the shipped tables are provisional, and the heading says so
    };
    const Case cases[] = {
        {"form1", DocumentKind::worksheetForm1, BuildWorksheetForm1, "NET MONTHLY INCOME OF PETITIONER, ZOË SMITH",
         true},
        {"form2", DocumentKind::worksheetForm2, BuildWorksheetForm2, "Zoë Smith", true},
        {"cover", DocumentKind::coverPage, BuildCoverPage, "Dan Brown {Jr.}", false},
        {"analysis", DocumentKind::analysis, BuildAnalysis, "Zoë Smith", true},
        {"affidavit", DocumentKind::financialAffidavit, [](Session& s) { BuildAffidavitDocument(s, true); },
         "Zoë Smith", false},
    };
    for (const Case& c : cases) {
        // Tags every failure inside the loop with the document's name, since all five kinds share
        // one test.
        SCOPED_TRACE(c.name);
        const fs::path output = folder / (std::string(c.name) + ".rtf");
        // A successful run exits 0 and prints nothing at all. The document goes only to the -o
        // file.
        const CalcRun run = Calc(Plus(kCase, {"--document", c.name, "-o", output.string()}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");

        const std::optional<std::string> written = ReadFileBytes(output);
        ASSERT_TRUE(written.has_value());
        // ShownByProgram enters the same kCase into a fresh session, so any difference comes from
        // generation, not from input.
        EXPECT_EQ(*written, ShownByProgram(kCase, c.kind, c.command));
        const RtfDocument document = ReadGeneratedRtf(*written);
        EXPECT_NE(FindParagraph(document, c.shows), nullptr) << c.shows;
        // The heading's presence must match `marked`. With the shipped tables, form1, form2 and
        // analysis carry it, while cover and affidavit do not.
        EXPECT_EQ(FindParagraph(document, kProvisionalTablesHeading) != nullptr, c.marked);
    }
}

// The documents as the word processor reads them: each one handed to the
// installed LibreOffice, without a window, and converted back to text, which
// holds the names (beyond ASCII, with braces and "&") and headings as typed.
// Where LibreOffice is not installed there is nothing to hand them to.
TEST_F(CalcDocuments, TheWordProcessorReadsEachDocumentBack) {
    // PATH may be unset. An empty search path is passed instead of null.
    const char* path = std::getenv("PATH");
    const std::optional<fs::path> soffice = FindProgram("soffice", path != nullptr ? path : "");
    if (!soffice) GTEST_SKIP() << "LibreOffice is not installed";
    struct Case {
        const char* name;
        std::vector<std::string> shows;
    };
    const Case cases[] = {
        {"form1", {"NET MONTHLY INCOME OF PETITIONER, ZOË SMITH", kProvisionalTablesHeading}},
        {"form2", {"Zoë Smith", kProvisionalTablesHeading}},
        {"cover", {"Dan Brown {Jr.}", "Law & Söhne"}},
        {"analysis", {"Zoë Smith"}},
        {"affidavit", {"Zoë Smith"}},
    };
    // A profile of its own, so that a LibreOffice the user has open is not asked.
    std::string command = "cd '" + folder.string() + "' && timeout 300 '" + soffice->string() +
                          "' -env:UserInstallation=file://" + (folder / "profile").string() +
                          " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir text";
    // All five RTF files are written first, so one LibreOffice invocation converts them all into
    // the text subfolder.
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".rtf";
        ASSERT_EQ(Calc(Plus(kCase, {"--document", c.name, "-o", (folder / file).string()})).status, 0) << c.name;
        // Relative names work because the command starts with a cd into the folder.
        command += " " + file;
    }
    // LibreOffice's output goes to soffice.log, so a failure prints the log with the assertion.
    command += " >soffice.log 2>&1";
    // A nonzero status covers both a failed conversion and the timeout expiring after 300 seconds.
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileBytes(folder / "soffice.log").value_or("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = ReadFileBytes(folder / "text" / (std::string(c.name) + ".txt")).value_or("");
        // An empty text means no conversion was read for this document. ASSERT here ends the whole
        // test, not just this case.
        ASSERT_FALSE(text.empty());
        for (const std::string& shown : c.shows) EXPECT_NE(text.find(shown), std::string::npos) << shown;
    }
}

// The empty petitionerParent given to the calculator must produce the same cover page as the
// program does with "C". So an unset petitioner is treated as the custodial parent.
TEST_F(CalcDocuments, AnUnsetPetitionerIsTheCustodialParentAsTheFormsListMakesIt) {
    // The cover page names the Petitioner's side first.
    const fs::path output = folder / "cover.rtf";
    const CalcRun run = Calc(Plus(kCase, {"documentInformation.petitionerParent=", "--document", "cover", "-o",
                                          output.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(output), ShownByProgram(Plus(kCase, {"documentInformation.petitionerParent=C"}),
                                                    DocumentKind::coverPage, BuildCoverPage));
}

TEST_F(CalcDocuments, EveryOtherYearWritesTheTwoYearFormOne) {
    // This year the noncustodial parent claims both children; next year the
    // custodial parent does.
    const fs::path output = folder / "two years.rtf";
    // The value's four parts are the noncustodial parent's count and filing status, then the
    // custodial parent's count and filing status, matching the choices set below.
    const CalcRun run = Calc(Plus(
        kCase, {"--every-other-year", "0,Single,2,Head of House", "--document", "form1", "-o", output.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::optional<std::string> written = ReadFileBytes(output);
    ASSERT_TRUE(written.has_value());
    // The program's route is AcceptEveryOtherYear with the same choices, and it must write the
    // same form as the option.
    EXPECT_EQ(*written, ShownByProgram(kCase, DocumentKind::worksheetForm1, [](Session& session) {
                  EveryOtherYearChoices choices;
                  choices.noncustodial = {"0", "Single"};
                  choices.custodial = {"2", "Head of House"};
                  AcceptEveryOtherYear(session, choices);
              }));

    const RtfDocument form = ReadGeneratedRtf(*written);
    EXPECT_NE(FindParagraph(form, "GUIDELINE AMOUNT OF SUPPORT  - YEAR ONE"), nullptr);
    EXPECT_NE(FindParagraph(form, "GUIDELINE AMOUNT OF SUPPORT  - YEAR TWO"), nullptr);
    EXPECT_NE(FindParagraph(form, "SUMMARY AND OFFSET OF CLAIMING CHILDREN AS TAX DEPENDENTS EVERY OTHER YEAR"),
              nullptr);
    // The summary names the parent who owes the difference, here the noncustodial parent.
    EXPECT_NE(FindParagraph(form, "Zoë Smith owes $"), nullptr);
    EXPECT_NE(FindParagraph(form, "Therefore, the average monthly child support amount owed is $"), nullptr);
    // The first count is the noncustodial parent's; the note starts the
    // heading's second line, as it does not fit beside it.
    EXPECT_NE(FindParagraph(form, "ZOË SMITH\n(claiming 2 children"), nullptr);
    // The second heading is for the year the noncustodial parent claims none of the children.
    EXPECT_NE(FindParagraph(form, "ZOË SMITH\n(claiming 0 children"), nullptr);
}

TEST_F(CalcDocuments, MissingInformationReportIsPrinted) {
    // Without -o, the missing-information report is printed on standard output.
    const CalcRun run = Calc(Plus(kCase, {"--document", "missing"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    Session session;
    Enter(session, kCase);
    // The printed report must equal the report built from a session with the same case entered.
    EXPECT_EQ(run.out, MissingInformationReportText(session.supportCase, session.result));
    // The affidavit is the ordinary one: the additional dependent's deduction
    // is taken, not excluded.
    EXPECT_GT(session.result.noncustodial.additionalDependentsDeduction, 0);
    EXPECT_EQ(run.out.find("Qualified Additional Dependent deduction excluded"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("The law firm's street address is missing\n"), std::string::npos);
    EXPECT_EQ(run.out.find("The law firm name is missing"), std::string::npos);
    // The retainer fee is an asset; no expense has been entered.
    EXPECT_EQ(run.out.find("You have not entered any assets"), std::string::npos) << run.out;
    // With no expense entered, the report carries a bulleted line saying so.
    EXPECT_NE(run.out.find("* You have not entered any expenses\n"), std::string::npos) << run.out;

    // The affidavit's items are added up from the case: no preview is needed.
    const CalcRun withExpense =
        Calc(Plus(kCase, {"affidavit.expenseLists.houseAndResidence.1=" + BuildExpenseLine("Rent", "650"),
                          "--document", "missing"}));
    ASSERT_EQ(withExpense.status, 0) << withExpense.err;
    EXPECT_EQ(withExpense.out.find("You have not entered any"), std::string::npos) << withExpense.out;
}

// Each refusal exits 2 for bad arguments, or 3 for generator and output failures. It writes one
// line on standard error naming the culprit, prints nothing on standard output, and leaves no file
// in the folder.
TEST_F(CalcDocuments, RefusesWhatItCannotDoWithoutLeavingAFile) {
    const std::string out = (folder / "out.rtf").string();
    fs::create_directories(folder / "empty");
    const fs::path pipe = folder / "pipe";
    // A FIFO as the -o target: it must survive as a FIFO, not be replaced by a renamed file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string named;  // in the one line on standard error
    };
    // Among the cases: the missing report takes no -o, --every-other-year needs --document form1
    // and is refused for form2, and filing statuses must be spelt exactly ("single" and "Head of
    // Household" are refused). An empty program directory makes the form1 generator fail with
    // status 3.
    const Case cases[] = {
        {{"--document", "letter", "-o", out}, 2, "'letter'"},
        {{"--document"}, 2, "--document"},
        {{"--document", "form1"}, 2, "-o"},
        {{"--document", "form1", "-o"}, 2, "-o"},
        {{"-o", out}, 2, "--document"},
        {{"--document", "missing", "-o", out}, 2, "-o"},
        {{"--document", "form1", "-o", out, "--json"}, 2, "--json"},
        {{"--every-other-year", "0,Single,2,Head of House"}, 2, "--document form1"},
        {{"--document", "form2", "-o", out, "--every-other-year", "0,Single,2,Head of House"}, 2, "form2"},
        {{"--document", "form1", "-o", out, "--every-other-year", "0,Single,2"}, 2, "'0,Single,2'"},
        {{"--document", "form1", "-o", out, "--every-other-year", "0,Single,two,Head of House"}, 2, "'two'"},
        {{"--document", "form1", "-o", out, "--every-other-year", "0,Single,16,Head of House"}, 2, "'16'"},
        {{"--document", "form1", "-o", out, "--every-other-year", "-1,Single,2,Head of House"}, 2, "'-1'"},
        {{"--document", "form1", "-o", out, "--every-other-year", "0,single,2,Head of House"}, 2, "'single'"},
        {{"--document", "form1", "-o", out, "--every-other-year", "0,Single,2,Head of Household"}, 2,
         "'Head of Household'"},
        // The generators' own refusals and failures.
        {{"--document", "form2", "-o", out, "splitCustodyMode=2"}, 3, "This form cannot be used for Split Custody."},
        {{"--document", "form1", "-o", out, "--program-dir", (folder / "empty").string()}, 3,
         "An error occured generating Worksheet Form #1.  Error code: 53, 0"},
        // Outputs that cannot be written.
        {{"--document", "cover", "-o", (folder / "gone" / "out.rtf").string()}, 3, "no such folder"},
        {{"--document", "cover", "-o", (folder / "empty").string()}, 3, "not a regular file"},
        // Renaming the document over these would replace them, not write them.
        {{"--document", "cover", "-o", pipe.string()}, 3, pipe.string() + ": not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CalcRun run = Calc(Plus(kCase, c.arguments));
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        // The only newline is the last character. If err were empty, size()-1 wraps to npos and
        // find also gives npos, so this passes, but the check above then fails.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
        // Only the two entries made before the loop may remain, with "empty" still empty and
        // "pipe" still a FIFO. So no partial or temporary output survives a refused run.
        EXPECT_EQ(LeftInFolder(), (std::vector<std::string>{"empty", "pipe"}));
        EXPECT_TRUE(fs::is_empty(folder / "empty"));
        EXPECT_TRUE(fs::is_fifo(pipe));
    }
}

TEST_F(CalcDocuments, AFileThatMayNotBeWrittenIsLeftAsItWas) {
    // A read-only file stops everyone but the superuser; for the superuser,
    // a read-only kernel attribute.
    const auto writable = [](const fs::path& file) {
        // Opening for writing is the test. The descriptor is closed at once and nothing is
        // written.
        const int fd = ::open(file.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    };
    fs::path locked = folder / "locked.rtf";
    ASSERT_TRUE(WriteFileSafely(locked, "previous"));
    fs::permissions(locked, fs::perms::owner_read);
    // For a user who can still write the read-only file, the target moves to the first kernel
    // attribute that exists. The loop stops as soon as the target is no longer writable.
    for (const char* attribute : {"/sys/devices/system/cpu/online", "/sys/kernel/uevent_seqnum"}) {
        if (!writable(locked)) break;
        if (fs::exists(attribute)) locked = attribute;
    }
    // If every candidate is still writable, the test skips rather than pass without a refusal.
    if (writable(locked)) GTEST_SKIP() << "no way here to make a file that cannot be written";
    const std::optional<std::string> before = ReadFileBytes(locked);

    const CalcRun run = Calc(Plus(kCase, {"--document", "cover", "-o", locked.string()}));
    EXPECT_EQ(run.status, 3);
    // Status 3 and this exact line. The target's bytes, or their absence, must be the same as
    // before the run.
    EXPECT_EQ(run.err, "brenmoor-calc: " + locked.string() + ": cannot be written (the file may not be written)\n");
    EXPECT_EQ(ReadFileBytes(locked), before);
    // Even when the target is a kernel attribute, the folder still holds the read-only locked.rtf
    // and nothing else.
    EXPECT_EQ(LeftInFolder(), std::vector<std::string>{"locked.rtf"});
}

TEST_F(CalcDocuments, ALinkIsWrittenThrough) {
    const fs::path plain = folder / "plain.rtf";
    const fs::path target = folder / "target.rtf";
    const fs::path link = folder / "link.rtf";
    ASSERT_TRUE(WriteFileSafely(target, "previous"));
    fs::create_symlink(target, link);

    // A plain output of the same case gives the bytes expected behind the link.
    ASSERT_EQ(Calc(Plus(kCase, {"--document", "cover", "-o", plain.string()})).status, 0);
    const CalcRun run = Calc(Plus(kCase, {"--document", "cover", "-o", link.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The link must stay a link, and the target it names receives the document.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(plain));
}

TEST_F(CalcDocuments, TheProgramWritesADocumentWithTablesBesideItself) {
    const fs::path inProcess = folder / "in-process.rtf";
    const fs::path byProgram = folder / "by program.rtf";
    const std::vector<std::string> arguments = {"noncustodial.wageIncome=40000", "custodial.wageIncome=20000",
                                                "--document", "form1",
                                                "--every-other-year", "1,Single,1,Head of House"};
    ASSERT_EQ(Calc(Plus(arguments, {"-o", inProcess.string()})).status, 0);

    // The built executable is started with no program directory given, so it must find the tables
    // beside itself. Its output must equal the in-process run's.
    std::string command = BRENMOOR_CALC_EXE;
    // Each argument is single-quoted, so values with spaces, such as "by program.rtf" or "Head of
    // House", reach the program whole.
    for (const std::string& argument : Plus(arguments, {"-o", byProgram.string()})) command += " '" + argument + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::optional<std::string> written = ReadFileBytes(byProgram);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written, ReadFileBytes(inProcess));
}

// What a program prints, run without a shell's help beyond quoting.
std::string Output(const std::string& command) {
    // Reads the command's standard output through popen in 4096-byte blocks until fread returns 0.
    // It returns empty text if popen fails, and ignores the exit status.
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// -o OUT.pdf: the PDF Save as PDF writes, made without a display: PDF/A-1b
// with the document's title, the docket and the lawyer, its text searchable.
TEST_F(CalcDocuments, APdfIsTheArchivePdfOfSaveAsPdf) {
    const fs::path writer = fs::path(BRENMOOR_CALC_EXE).parent_path() / "brenmoor-pdf";
    // The PDF is written by the separate brenmoor-pdf program beside the calculator. Builds
    // without it skip this test.
    if (!fs::exists(writer)) GTEST_SKIP() << "this build has no brenmoor-pdf (no Qt)";
    if (std::system("command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null") != 0) {
        GTEST_SKIP() << "pdfinfo and pdftotext are not installed";
    }
    // An upper-case .PDF extension and a space in the name: the option must still be recognised
    // and the path passed whole.
    const fs::path pdf = folder / "form 2.PDF";
    // env -u removes the display variables, so the PDF must be made with no display available.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(BRENMOOR_CALC_EXE);
    for (const std::string& argument : Plus(kCase, {"--document", "form2", "-o", pdf.string()})) {
        command += " '" + argument + "'";
    }
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    // pdfinfo pads after the colon, so each line is matched as a regular expression with " +" for
    // the padding.
    for (const char* line : {"Title: +Worksheet Form 2\n", "Subject: +DM 1234\n", "Author: +Carol Law\n",
                             "PDF version: +1.4\n"}) {
        EXPECT_TRUE(std::regex_search(info, std::regex(line))) << line << " not in\n" << info;
    }
    const std::string xmp = Output("pdfinfo -meta '" + pdf.string() + "'");
    // The XMP metadata must claim PDF/A part 1, conformance B.
    EXPECT_NE(xmp.find("<pdfaid:part>1</pdfaid:part>"), std::string::npos) << xmp;
    EXPECT_NE(xmp.find("<pdfaid:conformance>B</pdfaid:conformance>"), std::string::npos) << xmp;
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("CHILD SUPPORT GUIDELINES WORKSHEET"), std::string::npos) << text;
    EXPECT_NE(text.find("Name: Zo\xC3\xAB Smith"), std::string::npos) << text;
    // The PDF is the only thing left in the folder, so no intermediate file survives.
    EXPECT_EQ(LeftInFolder(), std::vector<std::string>{"form 2.PDF"});
}

}  // namespace
}  // namespace brenmoor
