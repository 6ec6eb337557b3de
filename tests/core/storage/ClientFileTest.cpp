/*
 * Tests writing and reading client files. The writer must reproduce hand-checked fixture files
 * byte for byte, and the reader must fill a SupportCase back from the current, 2002 and 1999
 * layouts, tell DOS and unknown files apart, and stop on damaged input without hanging while
 * keeping what it had read. Protection is tested too: a protected file is the whole plain file
 * encrypted, and password lines are salted hashes whose work parameters are bounded. SmallCase and
 * SmallResult match small.brm, and EveryLineCase and EveryLineResult match every_line.brm. The
 * helpers split and join CR LF lines and compare cases field by field through CaseFieldValues.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/model/CaseFields.h"
#include "core/model/SupportCase.h"
#include "core/storage/ClientFile.h"
#include "core/storage/ClientFileSaving.h"
#include "core/storage/EncryptedClientFile.h"
#include "core/storage/FilePassword.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// Folder of the expected client files, under the directory named by BRENMOOR_FIXTURES_DIR.
const fs::path kFixtures = fs::path(BRENMOOR_FIXTURES_DIR) / "clientfiles";

// A missing fixture fails the current test but still returns an empty string, so the comparison
// that follows runs and reports too.
std::string Fixture(const std::string& name) {
    auto bytes = ReadFileBytes(kFixtures / name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// Scratch folder per test, named by process id and test name so concurrent runs and different
// tests never share one; it is cleared on creation in case an earlier run left it, and removed on
// destruction.
struct TempFolder {
    // The member initializer runs before the constructor body, so the path is set by the time the
    // body clears and creates it.
    fs::path path = fs::temp_directory_path() /
                    ("brenmoor-clientfile-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

// Splits on CR LF only, so a bare LF stays inside a line; a final piece without CR LF gets "<no CR
// LF>" appended so a missing last line end shows in the failure. Empty input gives no lines.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string bytes;
    // Each line is converted from UTF-8 to CP1252 and ended with CR LF, the byte form the reader
    // is fed.
    for (const auto& line : lines) bytes += Utf8ToCp1252(line) + "\r\n";
    return bytes;
}

// Points at the first line that differs, so a layout fault names its line.
void ExpectSameLines(const std::string& actual, const std::string& expected) {
    const auto a = SplitCrLf(actual);
    const auto e = SplitCrLf(expected);
    // Only the shared prefix is compared line by line, and the first difference ends the check so
    // one shifted line does not flood the output.
    for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i) {
        if (a[i] != e[i]) {
            ADD_FAILURE() << "line " << i + 1 << ": '" << a[i] << "', expected '" << e[i] << "'";
            return;
        }
    }
    // When all shared lines match, a different line count, or a difference the splitting hides
    // such as a missing last line end, is still reported by these two checks.
    EXPECT_EQ(a.size(), e.size()) << "line count";
    EXPECT_EQ(actual, expected);
}

// The case of small.brm, the hand-checked layout.
SupportCase SmallCase() {
    SupportCase c;
    // A non-ASCII name, so writing and reading pass it through the file's code page conversion.
    c.noncustodial.name = "Pat Do\xC3\xA9";
    c.custodial.name = "Lee Roe";
    c.noncustodial.wageIncome = "40000.00";
    c.custodial.wageIncome = "20000.00";
    c.noncustodial.medicalInsurance = "1200.00";
    c.custodial.childCareExpenses = "3000.00";
    c.custodial.childrenInChildCare = "1";
    c.noncustodial.otherIncome[0].description = "Rent";
    c.noncustodial.otherIncome[0].amount = "600.00";
    c.custodial.otherIncome[1].countsForFederal = 0;
    c.noncustodial.overrides.federalTaxOverride = "0.00";
    c.custodial.dependentChildren = "2";
    c.supportChildren = "2";
    c.visitationBand = "148 to 166";
    c.showWeeklyAmount = 1;
    c.noncustodial.credits.federalCreditDescription = "Child Tax Credit";
    c.noncustodial.credits.federalCreditAmount = "1000.00";
    c.noncustodial.credits.dependentsAge17AndOlder = "1";
    c.noncustodial.credits.schoolDistrict = "Ames 4%";

    DocumentInformation& info = c.documentInformation;
    info.petitionerParent = "C";
    info.noncustodial.employer1Name = "Acme Co";
    info.noncustodial.employer1Income = "40000";
    info.noncustodial.partyStreet = "1 Main St";
    info.noncustodial.countyOfResidence = "Polk";
    info.noncustodial.birthDate = "01/02/70";
    info.noncustodial.incomeByFinancialStatement = 1;
    info.docketNumber = "CV-1234";
    info.county = "Polk";
    info.lawyerName = "A. Lawyer";
    info.lawyerPin = "12345";
    // The notes hold CR LF and backslashes, which must still fit on one file line and come back
    // unchanged on reading (checked in ReadsTheHandCheckedFileIntoTheSameCase).
    info.caseNotes = "First call: 5/1\r\nSee C:\\cases\\new";
    info.qualifiedDependentChildren = {"Sam Doe                 03/04/99 N N N Y"};

    AffidavitData& a = c.affidavit;
    a.retainerFeeNoncustodial = "1500.00";
    // Each list is its lines and whether its count is set; Vehicles is set with no lines, so the
    // file holds a zero count for it.
    a.List(AssetCategory::RealEstate) = {{"House                           J    150000.00    90000.00"}, true};
    a.List(AssetCategory::Vehicles) = {{}, true};
    a.List(ExpenseCategory::HouseAndResidence) = {
        {"House Payment or Rent            800.00", "Telephone                         45.00"}, true};
    a.installments = {{"Visa                                 50.00     1200.00"}, true};
    return c;
}

CalculationResult SmallResult() {
    CalculationResult r;
    r.noncustodial.exemptionCount = 1;
    r.custodial.exemptionCount = 3;
    r.noncustodial.filingStatusCode = "Si";
    r.custodial.filingStatusCode = "He";
    r.noncustodial.federalTax = -12.5;
    r.noncustodial.netMonthlyIncome = 2681.25;
    r.custodial.netMonthlyIncome = 1275.3608;
    r.guidelinePercentage = 0.266;
    r.guidelineSupport = 713.2125;
    r.custodial.stateLowIncomeExempt = 1;
    return r;
}

// Compares every input through the shared field list, so a failure shows the differing pair of
// values; the sizes must match first or the index loop would be meaningless.
void ExpectSameInputs(const SupportCase& actual, const SupportCase& expected) {
    const auto a = CaseFieldValues(actual);
    const auto e = CaseFieldValues(expected);
    ASSERT_EQ(a.size(), e.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], e[i]);
    }
}

// Pads on the right to the width; a longer text is kept whole, never cut.
std::string LeftIn(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// Pads on the left to the width; a longer text is kept whole.
std::string RightIn(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// Asset line: description padded to 30, owner between two-space gaps, then market and encumbrance
// right-aligned in 11 each; "Pickup", "H", "4000.00", "" gives Pickup, 24 spaces, "  H  ", 4
// spaces, "4000.00", then one space and 11 spaces.
std::string AssetText(const std::string& description, const std::string& owner, const std::string& market,
                      const std::string& encumbrance) {
    return LeftIn(description, 30) + "  " + owner + "  " + RightIn(market, 11) + " " + RightIn(encumbrance, 11);
}

// Expense line: description padded to 30, amount right-aligned in 9.
std::string ExpenseText(const std::string& description, const std::string& amount) {
    return LeftIn(description, 30) + RightIn(amount, 9);
}

// Installment line: description padded to 30, then payment and balance each right-aligned in 10
// after a two-space gap.
std::string InstallmentText(const std::string& description, const std::string& payment, const std::string& balance) {
    return LeftIn(description, 30) + "  " + RightIn(payment, 10) + "  " + RightIn(balance, 10);
}

// The case of every_line.brm. Each text input holds its own name, so a value
// written or read on another input's line names both; flags and numbers
// differ from their neighbours of the same kind.
SupportCase EveryLineCase() {
    SupportCase c;
    // Setting each text input to its own name means a value read back from a neighbour's line
    // shows that neighbour's name instead of its own.
    for (const CaseField& field : CaseFields()) {
        if (field.name == "filePassword") continue;  // stored as a hash: see the password test
        field.set(c, field.name);                    // flags, numbers and list counts refuse a name
    }
    // Inputs the reader takes in a form of their own.
    c.documentInformation.petitionerParent = "C";
    c.noncustodial.credits.dependentsAge17AndOlder = "2";
    c.custodial.credits.dependentsAge17AndOlder = "1";
    c.visitationBand = "128 to 147";

    // Each other-income item gets its own pattern of the four flags, so swapping items or flags
    // within an item changes what is written.
    const auto flags = [](OtherIncomeItem& item, int federal, int state, int fica, int eic) {
        item.countsForFederal = federal;
        item.countsForState = state;
        item.countsForFica = fica;
        item.countsForEic = eic;
    };
    flags(c.noncustodial.otherIncome[0], 1, 0, 1, 0);
    flags(c.noncustodial.otherIncome[1], 0, 1, 1, 0);
    flags(c.custodial.otherIncome[0], 1, 1, 0, 1);
    flags(c.custodial.otherIncome[1], 0, 0, 0, 1);
    ParentDocumentInformation& nc = c.documentInformation.noncustodial;
    ParentDocumentInformation& cu = c.documentInformation.custodial;
    nc.incomeByFinancialStatement = 1;
    nc.incomeByOtherSources = 0;
    nc.incomeByMedianIncome = 1;
    cu.incomeByFinancialStatement = 0;
    cu.incomeByOtherSources = 1;
    cu.incomeByMedianIncome = 0;
    c.splitCustodyMode = 2;
    c.preventCreditUpdate = 1;
    c.showWeeklyAmount = 0;
    c.keepSpousalSupportTaxable = 1;
    c.noncustodial.includeSpouseExemption = 1;
    c.custodial.includeSpouseExemption = 0;

    AffidavitData& a = c.affidavit;
    // Every list is first emptied and marked set, so each category is written with a count even
    // when it stays empty; the lists filled below have 1 to 3 lines each, so a misplaced count
    // shows.
    for (auto& list : a.assetLists) list = {{}, true};
    for (auto& list : a.expenseLists) list = {{}, true};
    a.List(AssetCategory::RealEstate).lines = {AssetText("Home", "J", "150000.00", "90000.00"),
                                               AssetText("Lake lot", "H", "20000.00", "")};
    a.List(AssetCategory::Vehicles).lines = {AssetText("Pickup", "H", "4000.00", "1500.00")};
    a.List(AssetCategory::Securities).lines = {AssetText("Acme stock", "W", "2500.00", ""),
                                               AssetText("Bonds", "J", "1000.00", ""),
                                               AssetText("Mutual fund", "H", "7300.00", "")};
    a.List(AssetCategory::HouseholdContents).lines = {AssetText("Furniture", "J", "3000.00", "")};
    a.List(AssetCategory::Pensions).lines = {AssetText("IRA", "W", "12000.00", "")};
    a.List(AssetCategory::LessOtherDebts).lines = {AssetText("Car loan", "H", "", "2000.00")};
    a.List(ExpenseCategory::HouseAndResidence).lines = {
        ExpenseText("Rent", "650.00"), ExpenseText("Electricity", "80.00"), ExpenseText("Telephone", "45.00")};
    a.List(ExpenseCategory::Transportation).lines = {ExpenseText("Gasoline", "120.00"),
                                                     ExpenseText("Car repairs", "40.00")};
    a.List(ExpenseCategory::Medical).lines = {ExpenseText("Prescriptions", "25.00")};
    a.List(ExpenseCategory::ChildCare).lines = {ExpenseText("Day care", "300.00")};
    a.List(ExpenseCategory::MonetaryBankingLegal).lines = {ExpenseText("Bank charges", "6.00")};
    a.List(ExpenseCategory::Miscellaneous).lines = {ExpenseText("Haircuts", "15.00"), ExpenseText("Pet food", "20.00")};
    a.installments = {{InstallmentText("Visa", "50.00", "1200.00"), InstallmentText("Furniture store", "75.00", "900.00")},
                      true};
    c.documentInformation.qualifiedDependentChildren = {"Sam Roe                 03/04/99 N N N Y",
                                                        "Kim Roe                 11/12/01 Y N Y N"};
    return c;
}

// Every result line of every_line.brm holds a number of its own.
CalculationResult EveryLineResult() {
    CalculationResult r;
    ParentResult& nc = r.noncustodial;
    ParentResult& cu = r.custodial;
    // Each field holds a different value for each parent and from its neighbours, so swapped
    // parents or lines change the written file.
    nc.exemptionCount = 3;                        cu.exemptionCount = 2;
    nc.exemptionAmount = 9300;                    cu.exemptionAmount = 6200;
    nc.additionalStandardDeduction = 1200;        cu.additionalStandardDeduction = 950;
    nc.federalStandardDeduction = 7150;           cu.federalStandardDeduction = 4850;
    nc.federalGrossIncome = 52000.5;              cu.federalGrossIncome = 31000.25;
    nc.stateGrossIncome = 51000.75;               cu.stateGrossIncome = 30500.125;
    nc.federalEarnedIncomeCredit = 12;            cu.federalEarnedIncomeCredit = 13;
    nc.spousalSupportDeduction = 1800;            cu.spousalSupportDeduction = 1900;
    nc.federalTaxableIncome = 35550.5;            cu.federalTaxableIncome = 19950.25;
    nc.filingStatusCode = "He";                   cu.filingStatusCode = "Ma";
    nc.federalTax = 4400.125;                     cu.federalTax = -12.5;
    nc.stateEarnedIncomeCredit = 14;              cu.stateEarnedIncomeCredit = 15;
    nc.selfEmploymentTaxHalf = 706.4775;          cu.selfEmploymentTaxHalf = 0.5;
    nc.stateTableTax = 1285.13;                   cu.stateTableTax = 655.6704;
    nc.stateTaxableIncome = 25920;                cu.stateTaxableIncome = 16120;
    nc.stateTax = 1245.13;                        cu.stateTax = -300;
    nc.childCareCreditsComputedTotal = 480;       cu.childCareCreditsComputedTotal = 720;
    nc.additionalDependentsDeduction = 16;        cu.additionalDependentsDeduction = 17;
    nc.federalChildCareCredit = 481;              cu.federalChildCareCredit = 721;
    nc.stateChildCareCredit = 482;                cu.stateChildCareCredit = 722;
    nc.stateChildCareRefund = 483;                cu.stateChildCareRefund = 723;
    nc.netChildCare = 484;                        cu.netChildCare = 724;
    nc.childCareExpenseAmount = 3000;             cu.childCareExpenseAmount = 3600;
    nc.netAnnualIncome = 40000.25;                cu.netAnnualIncome = 25000.75;
    nc.totalDeductions = 12000.5;                 cu.totalDeductions = 6000.25;
    nc.netMonthlyIncome = 3333.3542;              cu.netMonthlyIncome = 2083.3958;
    nc.ficaTotal = 3978;                          cu.ficaTotal = 2371.5;
    nc.totalGrossIncome = 52001;                  cu.totalGrossIncome = 31001;
    nc.ficaIncome = 52002;                        cu.ficaIncome = 31002;
    nc.wageFica = 3060;                           cu.wageFica = 1530;
    nc.stateSelfEmploymentDeduction = 18;         cu.stateSelfEmploymentDeduction = 19;
    nc.stateStandardDeduction = 3880;             cu.stateStandardDeduction = 1580;
    nc.statePersonalCredits = 160;                cu.statePersonalCredits = 120;
    nc.federalTaxBeforeChildTaxCredit = 5400.125; cu.federalTaxBeforeChildTaxCredit = 1987.5;
    nc.stateExemptionTestIncome = 50293.5;        cu.stateExemptionTestIncome = 30499;
    nc.stateLowIncomeExempt = 0;                  cu.stateLowIncomeExempt = 1;
    nc.schoolSurtax = 49.8052;                    cu.schoolSurtax = 21;
    nc.schoolSurtaxRate = 0.04;                   cu.schoolSurtaxRate = 0.1;
    nc.adjustedGrossIncome = 50200;               cu.adjustedGrossIncome = 29100;
    r.guidelinePercentage = 0.266;
    r.guidelineSupport = 713.2125;
    r.visitationAdjustedSupport = 612.75;
    return r;
}

// Passed to the writer as the total assets of the last affidavit; ClientFileLines puts it on line
// index 367.
constexpr double kEveryLineTotalAssets = 5750.5;

TEST(ClientFileWriter, WritesTheHandCheckedLayoutByteForByte) {
    TempFolder folder;
    const fs::path file = folder.path / "small.brm";
    // Written into a scratch folder, then compared with the fixture line by line and as whole
    // bytes.
    ASSERT_TRUE(WriteClientFile(file, SmallCase(), SmallResult()));
    ExpectSameLines(ReadFileBytes(file).value_or(""), Fixture("small.brm"));
}

TEST(ClientFileWriter, WritesEveryValueOnItsOwnLine) {
    TempFolder folder;
    const fs::path file = folder.path / "every_line.brm";
    ASSERT_TRUE(WriteClientFile(file, EveryLineCase(), EveryLineResult(), kEveryLineTotalAssets));
    ExpectSameLines(ReadFileBytes(file).value_or(""), Fixture("every_line.brm"));
}

// A protected file is the unprotected file's bytes, encrypted: nothing of
// the case or the password shows, each save seals afresh, and only the
// password gives the bytes back.
TEST(ClientFileWriter, AProtectedFileIsTheSameBytesEncrypted) {
    TempFolder folder;
    SupportCase withPassword = SmallCase();
    withPassword.filePassword = "tiger7";
    // a.brm is the unprotected reference; b.brm and c.brm are the same case saved twice with a
    // password, to show two saves differ.
    ASSERT_TRUE(WriteClientFile(folder.path / "a.brm", SmallCase(), SmallResult()));
    ASSERT_TRUE(WriteClientFile(folder.path / "b.brm", withPassword, SmallResult()));
    ASSERT_TRUE(WriteClientFile(folder.path / "c.brm", withPassword, SmallResult()));
    const std::string plain = *ReadFileBytes(folder.path / "a.brm");
    const std::string sealed = *ReadFileBytes(folder.path / "b.brm");
    // The sealed file begins with a plain header line, while everything after it must be
    // unreadable.
    EXPECT_TRUE(sealed.starts_with("BRENMOOR PROTECTED CLIENT FILE\r\n"));
    EXPECT_NE(sealed, *ReadFileBytes(folder.path / "c.brm")) << "a fresh salt and stream each time";
    EXPECT_EQ(sealed.find("tiger7"), std::string::npos);
    // Any plain line of at least four characters holding something besides digits, point, space
    // and minus must not appear in the sealed bytes; shorter or number-only lines are skipped as
    // they could turn up by chance.
    for (const auto& line : SplitCrLf(plain)) {
        if (line.size() >= 4 && line.find_first_not_of("0123456789. -") != std::string::npos) {
            EXPECT_EQ(sealed.find(line), std::string::npos) << line;
        }
    }
    // The right password gives back exactly the bytes of the unprotected file.
    const DecryptedClientFile opened = DecryptClientFileBytes(sealed, "tiger7");
    ASSERT_EQ(opened.outcome, DecryptOutcome::Decrypted);
    EXPECT_EQ(opened.plain, plain);
    EXPECT_EQ(DecryptClientFileBytes(sealed, "tiger8").outcome, DecryptOutcome::WrongPassword);
    // An empty password is treated like a wrong one, not as no password.
    EXPECT_EQ(DecryptClientFileBytes(sealed, "").outcome, DecryptOutcome::WrongPassword);
}

// Sizes around the pieces the content is sealed in, and light keys: every
// length comes back whole, and dropping or adding bytes is damage.
TEST(ClientFileWriter, EncryptionHoldsAtEveryPieceBoundary) {
    // Derived once outside the loop and reused for every size; the later decryption takes only the
    // password, so it reads what it needs from the sealed bytes.
    const auto key = FileKey::Derive("pw", {1, 8});
    ASSERT_TRUE(key);
    // Sizes of zero and one byte, just below, at and above 65536, and three times 65536.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{3 * 65536}}) {
        SCOPED_TRACE(size);
        std::string plain(size, 'x');
        // Byte i is i * 7 truncated to a char, so the content varies and a piece put back in the
        // wrong place would not compare equal.
        for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(i * 7);
        const std::string sealed = EncryptClientFileBytes(plain, *key);
        const DecryptedClientFile opened = DecryptClientFileBytes(sealed, "pw");
        ASSERT_EQ(opened.outcome, DecryptOutcome::Decrypted);
        EXPECT_EQ(opened.plain, plain);
        // Dropping the last byte or adding one must both fail the wholeness check, whatever the
        // length.
        EXPECT_FALSE(EncryptedClientFileIsWhole(sealed.substr(0, sealed.size() - 1)));
        EXPECT_FALSE(EncryptedClientFileIsWhole(sealed + "x"));
    }
}

TEST(ClientFileWriter, KeepsOneLinePerValueWhateverTheTexts) {
    SupportCase c = SmallCase();
    c.noncustodial.name = "two\nlines";
    c.documentInformation.county = "carriage\rreturn";
    // ClientFileLines gives the file's lines before conversion and line ends; with the line count
    // equal to small.brm's, the line breaks inside a value became spaces instead of extra lines.
    // Index 1 holds the noncustodial name and index 52 the county.
    const auto lines = ClientFileLines(c, SmallResult(), "");
    const auto fixture = SplitCrLf(Fixture("small.brm"));
    ASSERT_EQ(lines.size(), fixture.size());
    EXPECT_EQ(lines[1], "two lines");
    EXPECT_EQ(lines[52], "carriage return");
}

TEST(ClientFileWriter, KeepsTheLastAffidavitsTotalAssets) {
    const SupportCase c = SmallCase();
    // Index 367 holds the total assets: empty when none is given, while 0.0 is written as a
    // number, so zero and absent stay distinct.
    EXPECT_EQ(ClientFileLines(c, SmallResult(), "")[367], "");  // none built in this run
    EXPECT_EQ(ClientFileLines(c, SmallResult(), "", 5750.5)[367], PrintFormNumber(5750.5));
    EXPECT_EQ(ClientFileLines(c, SmallResult(), "", 0.0)[367], PrintFormNumber(0));
}

TEST(ClientFileReader, ReadsTheHandCheckedFileIntoTheSameCase) {
    SupportCase read;
    // Reads the bytes into the case; the reader then reports any failure, the layout it found and
    // the password line.
    const ClientFileReader reader = ReadClientFileBytes(Fixture("small.brm"), read);
    EXPECT_FALSE(reader.Failure());
    EXPECT_EQ(reader.Layout(), ClientFileLayout::Current);
    EXPECT_EQ(reader.PasswordLine(), std::string());

    SupportCase expected = SmallCase();
    // Every list count read from a file counts as set, empty lines included.
    for (auto& list : expected.affidavit.assetLists) list.countSet = true;
    for (auto& list : expected.affidavit.expenseLists) list.countSet = true;
    ExpectSameInputs(read, expected);
    EXPECT_EQ(read.documentInformation.caseNotes, "First call: 5/1\r\nSee C:\\cases\\new");
}

TEST(ClientFileReader, ReadsEveryLineIntoItsOwnInput) {
    SupportCase read;
    const ClientFileReader reader = ReadClientFileBytes(Fixture("every_line.brm"), read);
    EXPECT_FALSE(reader.Failure());
    EXPECT_EQ(reader.PasswordLine(), std::string());
    ExpectSameInputs(read, EveryLineCase());
}

TEST(ClientFileReader, ListsAreReplacedEvenWhenTheFileHoldsNone) {
    SupportCase c;
    c.affidavit.List(AssetCategory::Vehicles) = {{"Old car"}, true};
    c.affidavit.List(AssetCategory::Pensions) = {{"IRA"}, true};
    c.documentInformation.qualifiedDependentChildren = {"Someone"};
    // edition2002.brm holds one vehicle line and no pension or dependent-child lines, and each
    // list is replaced rather than added to: Pensions ends empty yet marked set.
    ReadClientFileBytes(Fixture("edition2002.brm"), c);
    EXPECT_EQ(c.affidavit.List(AssetCategory::Vehicles).lines,
              std::vector<std::string>{"Pickup                          H      4000.00            "});
    EXPECT_TRUE(c.affidavit.List(AssetCategory::Pensions).lines.empty());
    EXPECT_TRUE(c.affidavit.List(AssetCategory::Pensions).countSet);
    EXPECT_TRUE(c.documentInformation.qualifiedDependentChildren.empty());

    // small.brm sets Vehicles with no lines, so reading it empties the list read before.
    ReadClientFileBytes(Fixture("small.brm"), c);
    EXPECT_TRUE(c.affidavit.List(AssetCategory::Vehicles).lines.empty());
    EXPECT_EQ(c.documentInformation.qualifiedDependentChildren.size(), 1u);
}

// Values reading "begin stream" or "end stream" must be read as plain values: the lists still come
// back as written.
TEST(ClientFileReader, AValueReadingBeginStreamDoesNotMoveTheLists) {
    SupportCase c = SmallCase();
    c.noncustodial.name = "begin stream";
    c.documentInformation.copyTo1 = "end stream";
    std::string bytes;
    // Builds the file bytes in the form Join uses, with an empty third argument to ClientFileLines
    // as in the other tests.
    for (const auto& line : ClientFileLines(c, SmallResult(), "")) bytes += Utf8ToCp1252(line) + "\r\n";
    SupportCase read;
    EXPECT_FALSE(ReadClientFileBytes(bytes, read).Failure());
    EXPECT_EQ(read.noncustodial.name, "begin stream");
    EXPECT_EQ(read.affidavit.List(AssetCategory::RealEstate).lines, c.affidavit.List(AssetCategory::RealEstate).lines);
    EXPECT_EQ(read.affidavit.installments.lines, c.affidavit.installments.lines);
    EXPECT_EQ(read.documentInformation.qualifiedDependentChildren, c.documentInformation.qualifiedDependentChildren);
}

TEST(ClientFileReader, ReadsA2002FileWithItsOlderValues) {
    SupportCase c;
    c.visitationBand = "167 and more";
    c.documentInformation.noncustodial.birthDate = "05/05/55";
    c.documentInformation.custodial.employer2Income = "old";
    c.documentInformation.caseNotes = "old notes";
    // The 2002 file reads as the Current layout and still brings its password line as stored.
    const ClientFileReader reader = ReadClientFileBytes(Fixture("edition2002.brm"), c);
    EXPECT_FALSE(reader.Failure());
    EXPECT_EQ(reader.Layout(), ClientFileLayout::Current);
    EXPECT_EQ(reader.PasswordLine(), "secret");

    EXPECT_EQ(c.noncustodial.name, "Old Two");
    EXPECT_EQ(c.noncustodial.wageIncome, "30000.00");
    // Older values are mapped to the current ones; the right-hand comments give the raw values the
    // file holds.
    EXPECT_EQ(c.noncustodial.filingStatus, "Married-Separated");  // "Joint"
    EXPECT_EQ(c.custodial.filingStatus, "Married-Separated");     // "Separated"
    EXPECT_EQ(c.documentInformation.petitionerParent, "C");       // custodial line reads "Petitioner"
    EXPECT_EQ(c.documentInformation.representedParty, "Respondent");
    EXPECT_EQ(c.noncustodial.credits.dependentsAge17AndOlder, "2");
    EXPECT_EQ(c.custodial.credits.dependentsAge17AndOlder, "0");
    // The 2002 file gives "0 to 127" here, replacing the band set before reading.
    EXPECT_EQ(c.visitationBand, "0 to 127");
    // Fields this file lacks are cleared, unlike in the 1999 layout below, where they keep their
    // values.
    EXPECT_EQ(c.documentInformation.noncustodial.birthDate, "");
    EXPECT_EQ(c.documentInformation.custodial.employer2Income, "");
    EXPECT_EQ(c.documentInformation.caseNotes, "");
    EXPECT_EQ(c.custodial.over65, "");  // what an older file leaves empty reads as empty
}

TEST(ClientFileReader, ReadsThe1999Layout) {
    SupportCase c;
    c.documentInformation.representedParty = "Respondent";
    c.visitationBand = "148 to 166";
    c.showWeeklyAmount = 1;
    c.keepSpousalSupportTaxable = 1;
    c.noncustodial.credits.schoolDistrict = "Ames 4%";
    c.noncustodial.credits.dependentsAge17AndOlder = "2";
    c.documentInformation.caseNotes = "kept";
    c.documentInformation.noncustodial.birthDate = "01/01/60";
    c.documentInformation.noncustodial.incomeByMedianIncome = 0;
    c.documentInformation.custodial.incomeByMedianIncome = 1;

    const ClientFileReader reader = ReadClientFileBytes(Fixture("edition1999.brm"), c);
    EXPECT_FALSE(reader.Failure());
    // The 1999 layout is reported apart from Current, as its lines differ.
    EXPECT_EQ(reader.Layout(), ClientFileLayout::Edition1999);
    EXPECT_EQ(reader.PasswordLine(), std::string());

    EXPECT_EQ(c.noncustodial.name, "Old Nine");
    EXPECT_EQ(c.noncustodial.wageIncome, "25000.00");
    EXPECT_EQ(c.noncustodial.filingStatus, "Married-Separated");
    EXPECT_EQ(c.custodial.filingStatus, "Joint");
    EXPECT_EQ(c.supportChildren, "3");
    EXPECT_EQ(c.documentInformation.petitionerParent, "NC");
    EXPECT_EQ(c.documentInformation.representedParty, "Petitioner");
    EXPECT_EQ(c.affidavit.retainerFeeNoncustodial, "750.00");
    EXPECT_EQ(c.affidavit.List(AssetCategory::RealEstate).lines,
              std::vector<std::string>{"Farm                            J     80000.00    20000.00"});
    EXPECT_EQ(c.affidavit.List(ExpenseCategory::HouseAndResidence).lines,
              std::vector<std::string>{"Groceries" + std::string(21, ' ') + "   300.00"});
    EXPECT_EQ(c.documentInformation.lawyerPin, "999");
    EXPECT_EQ(c.noncustodial.credits.federalCreditDescription, "Credit 99");
    EXPECT_EQ(c.documentInformation.noncustodial.partyStreet, "9 Elm St");
    EXPECT_EQ(c.documentInformation.firmFax, "555-0199");

    // What the 1999 layout does not hold keeps its value, and its median
    // income lines are not used.
    EXPECT_EQ(c.visitationBand, "148 to 166");
    EXPECT_EQ(c.showWeeklyAmount, 1);
    EXPECT_EQ(c.keepSpousalSupportTaxable, 1);
    EXPECT_EQ(c.noncustodial.credits.schoolDistrict, "Ames 4%");
    EXPECT_EQ(c.noncustodial.credits.dependentsAge17AndOlder, "2");
    EXPECT_EQ(c.documentInformation.caseNotes, "kept");
    EXPECT_EQ(c.documentInformation.noncustodial.birthDate, "01/01/60");
    EXPECT_EQ(c.documentInformation.noncustodial.incomeByMedianIncome, 0);
    EXPECT_EQ(c.documentInformation.custodial.incomeByMedianIncome, 1);
}

TEST(ClientFileReader, RolesOfOlderFilesAndVisitationLines) {
    struct Case {
        std::string line94, line95, before, petitioner;
    };
    const Case cases[] = {
        {"NC", "NC", "C", "NC"},           {"C", "C", "NC", "C"},
        {"Petitioner", "Respondent", "C", "NC"}, {"Respondent", "Petitioner", "NC", "C"},
        {"Respondent", "Respondent", "C", "C"},  {"petitioner", "", "C", "C"},  // exact in this layout
    };
    std::vector<std::string> lines = *ReadTextLines(kFixtures / "small.brm");
    for (const Case& k : cases) {
        lines[93] = k.line94;
        lines[94] = k.line95;
        SupportCase c;
        c.documentInformation.petitionerParent = k.before;
        ReadClientFileBytes(Join(lines), c);
        EXPECT_EQ(c.documentInformation.petitionerParent, k.petitioner) << k.line94 << "/" << k.line95;
    }

    lines = *ReadTextLines(kFixtures / "small.brm");
    for (const auto& [line, band] : std::vector<std::pair<std::string, std::string>>{
             {"", "0 to 127"}, {"12", "0 to 127"}, {"128 to 147", "128 to 147"}, {"odd", "odd"}}) {
        lines[284] = line;
        SupportCase c;
        c.visitationBand = "167 and more";
        ReadClientFileBytes(Join(lines), c);
        EXPECT_EQ(c.visitationBand, band) << "'" << line << "'";
    }
}

// Files that are damaged or are no client files at all.
TEST(ClientFileReader, DamagedFilesKeepWhatWasReadAndNeverRunAway) {
    const std::string small = Fixture("small.brm");
    // Gives small.brm cut after its first count lines, each with its CR LF.
    const auto firstLines = [&small](std::size_t count) {
        std::size_t end = 0;
        for (std::size_t i = 0; i < count; ++i) end = small.find("\r\n", end) + 2;
        return small.substr(0, end);
    };

    {  // ends in the main block: names read, later values kept
        SupportCase c;
        c.documentInformation.caseNotes = "before";
        // Cut after 300 lines: the main block's early values are read and the failure is past the
        // end of file, reported at the list step because reading went on to the lists.
        const auto reader = ReadClientFileBytes(firstLines(300), c);
        ASSERT_TRUE(reader.Failure());
        EXPECT_EQ(reader.Failure()->errorNumber, kErrorInputPastEndOfFile);
        EXPECT_EQ(reader.Failure()->step, ReadStep::ListSection);  // continued with the lists, found none
        EXPECT_EQ(c.noncustodial.name, "Pat Do\xC3\xA9");
        EXPECT_EQ(c.visitationBand, "148 to 166");
        EXPECT_EQ(c.documentInformation.caseNotes, "before");
        // Nothing is returned for the password line, since reading never reached it.
        EXPECT_FALSE(reader.PasswordLine());
    }
    {  // an older file lacking trailing values still brings its lists
        std::string bytes = firstLines(290) + small.substr(small.find("begin stream"));
        SupportCase c;
        ClientFileReader reader(bytes);
        EXPECT_FALSE(reader.ReadMainBlock(c));
        EXPECT_EQ(reader.Failure()->step, ReadStep::MainBlock);
        EXPECT_TRUE(reader.ReadListSection(c));
        EXPECT_EQ(c.affidavit.installments.lines.size(), 1u);
        EXPECT_EQ(c.documentInformation.qualifiedDependentChildren.size(), 1u);
    }
    {  // counts that promise more than the file holds
        // The counts say 1 line for the first list and 99999999 for the second, then 7 zeros, with
        // only "A" and "B" after them: the first list takes "A", the second takes "B" before the
        // data runs out.
        std::string bytes = small.substr(0, small.find("begin stream")) + "begin stream\r\n 1 \r\n 99999999 \r\n";
        for (int i = 0; i < 7; ++i) bytes += " 0 \r\n";
        bytes += "A\r\nB\r\n";
        SupportCase c;
        c.affidavit.List(AssetCategory::Securities) = {{"kept"}, true};
        c.affidavit.installments = {{"kept"}, true};
        const auto reader = ReadClientFileBytes(bytes, c);
        ASSERT_TRUE(reader.Failure());
        EXPECT_EQ(reader.Failure()->step, ReadStep::ListSection);
        EXPECT_EQ(c.affidavit.List(AssetCategory::RealEstate).lines, std::vector<std::string>{"A"});
        EXPECT_EQ(c.affidavit.List(AssetCategory::Vehicles).lines, std::vector<std::string>{"B"});
        // Lists the file never reached keep their lines.
        EXPECT_EQ(c.affidavit.List(AssetCategory::Securities).lines, std::vector<std::string>{"kept"});
        EXPECT_EQ(c.affidavit.installments.lines, std::vector<std::string>{"kept"});
    }
    {  // a count far beyond anything, at the end: no hang, no huge list
        // Twenty-one zero counts bring the reader to the installments count; a count of 1E+300
        // must neither reserve nor loop that far, and reading must stop after the one line there
        // within two seconds.
        std::string bytes = small.substr(0, small.find("begin stream")) + "begin stream\r\n";
        for (int i = 0; i < 9; ++i) bytes += " 0 \r\n";
        for (int i = 0; i < 12; ++i) bytes += " 0 \r\n";
        bytes += " 1E+300 \r\nonly one\r\n";
        SupportCase c;
        const auto start = std::chrono::steady_clock::now();
        const auto reader = ReadClientFileBytes(bytes, c);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        ASSERT_TRUE(reader.Failure());
        EXPECT_EQ(c.affidavit.installments.lines, std::vector<std::string>{"only one"});
    }
    {  // an overlong line is a value like any other
        // A 3,000,000-character name takes the place of "Lee Roe" on its line; it is read whole
        // and the later values stay on their lines.
        std::string bytes = small;
        const std::string longName(3'000'000, 'x');
        bytes.replace(bytes.find("Lee Roe"), 7, longName);
        SupportCase c;
        const auto reader = ReadClientFileBytes(bytes, c);
        EXPECT_FALSE(reader.Failure());
        EXPECT_EQ(c.custodial.name, longName);
        EXPECT_EQ(c.custodial.wageIncome, "20000.00");
        EXPECT_EQ(c.visitationBand, "148 to 166");
    }
    {  // bare line feeds read the same as CR LF
        std::string bytes = small;
        // Erasing each CR leaves `at` on the following LF, so the next search starts there and
        // every CR LF becomes a bare LF.
        for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) bytes.erase(at, 1);
        SupportCase lf;
        SupportCase crlf;
        EXPECT_FALSE(ReadClientFileBytes(bytes, lf).Failure());
        ReadClientFileBytes(small, crlf);
        ExpectSameInputs(lf, crlf);
    }
}

// Layouts are told apart by the first line or by the line count. WBRM with 00, 03 or 04 is Current
// and 99 is 1999, while 05 and lowercase are unknown. Exactly 235 lines without a header is DOS,
// even without a final line end, while 236 lines is unknown. Only empty input fails at
// construction.
TEST(ClientFileReader, TellsLayoutsApart) {
    std::string dos;
    for (int i = 0; i < 235; ++i) dos += "DOS " + std::to_string(i) + "\r\n";
    std::string dos236 = dos + "one more\r\n";
    static constexpr char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0\x89PNG\r\n\x1a\n\xff\xfe";
    const std::string binary(kBinary, sizeof kBinary - 1);
    struct Case {
        std::string name, bytes;
        ClientFileLayout layout;
        bool failure;
    };
    const Case cases[] = {
        {"current", "WBRM04\r\n", ClientFileLayout::Current, false},
        {"2000", "WBRM00\r\n", ClientFileLayout::Current, false},
        {"2003", "WBRM03\r\n", ClientFileLayout::Current, false},
        {"1999", "WBRM99\r\n", ClientFileLayout::Edition1999, false},
        {"dos", dos, ClientFileLayout::DosEdition, false},
        {"dos without last line end", dos.substr(0, dos.size() - 2), ClientFileLayout::DosEdition, false},
        {"236 lines", dos236, ClientFileLayout::Unknown, false},
        {"future", "WBRM05\r\n", ClientFileLayout::Unknown, false},
        {"lower case", "wbrm04\r\n", ClientFileLayout::Unknown, false},
        {"binary", binary, ClientFileLayout::Unknown, false},
        {"empty", "", ClientFileLayout::Unknown, true},
    };
    for (const Case& k : cases) {
        const ClientFileReader reader(k.bytes);
        EXPECT_EQ(reader.Layout(), k.layout) << k.name;
        EXPECT_EQ(reader.Failure().has_value(), k.failure) << k.name;
    }

    // Binary, DOS and letter-like input leave the case as it was.
    SupportCase c;
    c.noncustodial.name = "unchanged";
    ReadClientFileBytes(binary, c);
    ReadClientFileBytes(dos, c);
    ReadClientFileBytes("Dear Sir,\r\nplease find\r\n", c);
    EXPECT_EQ(c.noncustodial.name, "unchanged");
}

TEST(ClientFileText, NumbersInPrintForm) {
    // Print form: a space before non-negative numbers and a minus before negative ones, no leading
    // zero, a trailing space, an exponent for 1e16. 0.1 + 0.2 prints as .3, and NaN prints as
    // empty.
    const std::pair<double, const char*> cases[] = {
        {0, " 0 "},     {1, " 1 "},         {0.5, " .5 "},         {-3, "-3 "},
        {-0.25, "-.25 "}, {1234.5, " 1234.5 "}, {1e16, " 1E+16 "}, {0.1 + 0.2, " .3 "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(PrintFormNumber(value), text) << value;
    EXPECT_EQ(PrintFormNumber(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(ClientFileText, LineBreaksTravelOnOneLine) {
    const std::string texts[] = {
        "plain", "a\nb", "a\r\nb\r\n", "C:\\new\\table", "ends with \\", "\\n is not a break", "\\\\n", "\n\n\r",
    };
    // Escaping must leave no CR or LF, and unescaping must give back the exact text, including
    // texts that already hold a backslash followed by n.
    for (const std::string& text : texts) {
        const std::string line = EscapeLineBreaks(text);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_EQ(UnescapeLineBreaks(line), text) << line;
    }
    // Text written before the escape existed mostly reads unchanged.
    EXPECT_EQ(UnescapeLineBreaks("C:\\temp\\x"), "C:\\temp\\x");
    EXPECT_EQ(UnescapeLineBreaks("trailing \\"), "trailing \\");
}

TEST(ClientFilePassword, OlderLinesAndDoctoredHashes) {
    // Empty, one space, a tab, or a line starting with byte 0x01 count as no password; two spaces
    // or any visible character count as one.
    for (const char* none : {"", " ", "\t", "\x01secret"}) EXPECT_TRUE(PasswordLineIsEmpty(none)) << none;
    for (const char* some : {"  ", " a", "a", "!"}) EXPECT_FALSE(PasswordLineIsEmpty(some)) << some;

    // Clear text of older editions: exactly equal, nothing else.
    EXPECT_TRUE(PasswordMatches("Secret", "Secret"));
    EXPECT_FALSE(PasswordMatches("Secret", "secret"));
    EXPECT_FALSE(PasswordMatches("Secret", "Secret "));

    // HashFilePassword returns an optional; two hashes of the same password differ because each is
    // salted.
    const std::string line = HashFilePassword("pw").value();
    EXPECT_NE(HashFilePassword("pw").value(), line) << "salted";
    EXPECT_TRUE(PasswordMatches(line, "pw"));
    // Giving the stored line itself as the password must fail; only the password matches.
    EXPECT_FALSE(PasswordMatches(line, line)) << "the line itself is no key";

    // A file that asks for absurd work, or holds a broken hash, opens for nobody.
    std::string greedy = line;
    // Raise the m= field to 4194304 in one copy and the t= field to 4000 in another; both must be
    // refused without doing that work, as the one-second limit below shows.
    greedy.replace(greedy.find("m="), greedy.find(",t=") - greedy.find("m="), "m=4194304");
    std::string slow = line;
    slow.replace(slow.find(",t="), slow.find(",p=") - slow.find(",t="), ",t=4000");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(PasswordMatches(greedy, "pw"));
    EXPECT_FALSE(PasswordMatches(slow, "pw"));
    // The hash marker followed by garbage, or the marker alone with an empty password, matches
    // nothing.
    EXPECT_FALSE(PasswordMatches(std::string(kPasswordHashMarker) + "garbage", "pw"));
    EXPECT_FALSE(PasswordMatches(std::string(kPasswordHashMarker), ""));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace brenmoor
