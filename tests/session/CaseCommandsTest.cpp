#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "session/CaseCommands.h"
#include "core/model/CaseFields.h"
#include "session/MainScreenInputs.h"
#include "session/Session.h"
#include "core/storage/SettingsFiles.h"
#include "core/text/TextFile.h"
#include "support/FakeUserDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace brenmoor;
using brenmoor::testing::FakeUserDialogs;
using Values = std::vector<std::pair<std::string, std::string>>;

const std::string kMemoryFile =
    "Polk\r\nAnn Lawyer\r\nLawyer & Lawyer\r\n1 Main St\r\nDes Moines\r\nIA\r\n50309\r\n515-555-0100\r\n"
    "r1\r\nr2\r\nr3\r\nr4\r\nAT0001234\r\n515-555-0101\r\n";

// Every input of the case set to a value of its own (its name where a text
// can hold it), with a case that Reverse accepts.
void FillEveryInput(SupportCase& c) {
    for (const CaseField& field : CaseFields()) {
        const std::string& name = field.name;
        const std::string suffix = ".count";
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            const std::string list = name.substr(0, name.size() - suffix.size());
            ASSERT_TRUE(FindCaseField(list + ".1")->set(c, list + " line 1")) << name;
            ASSERT_TRUE(FindCaseField(list + ".2")->set(c, list + " line 2")) << name;
        } else if (!field.set(c, name)) {
            ASSERT_TRUE(field.set(c, "1")) << name;
        }
    }
    c.splitCustodyMode = 0;
    c.visitationBand = "0 to 127";
    c.supportChildren = "2";
    c.documentInformation.petitionerParent = "NC";
    c.documentInformation.representedParty = "Respondent";
    c.noncustodial.wageIncome = "42000.00";
    c.custodial.wageIncome = "18000.00";
    c.custodial.childCareExpenses = "";
}

// A program directory with the guideline tables and a remembered block.
class CaseCommandsTest : public ::testing::Test {
protected:
    CaseCommandsTest() {
        static int counter = 0;
        program_ = fs::temp_directory_path() /
                   ("brenmoor-commands-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(program_);
        fs::create_directories(program_);
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "brmnoc" + std::to_string(n);
            fs::copy_file(fs::path(BRENMOOR_DATA_DIR) / name, program_ / name);
        }
        std::ofstream(program_ / kMemoryFileName, std::ios::binary) << kMemoryFile;
        session_.programDirectory = program_;
        session_.dialogs = &dialogs_;
        session_.showWhoIsWho = [this](Session& s) {
            whoIsWhoShown_.push_back(s.display.selectedSection);
            messagesBeforeWhoIsWho_ = dialogs_.Messages().size();
        };
        FillEveryInput(session_.supportCase);
    }
    ~CaseCommandsTest() override { fs::remove_all(program_); }

    Values Inputs() const { return CaseFieldValues(session_.supportCase); }

    fs::path program_;
    FakeUserDialogs dialogs_;
    Session session_;
    std::vector<int> whoIsWhoShown_;
    std::size_t messagesBeforeWhoIsWho_ = 0;
};

TEST_F(CaseCommandsTest, StartOverAnsweredNoChangesNothing) {
    session_.display.selectedSection = 6;
    session_.display.splitNotice = "Owed by Bob";
    const Values before = Inputs();
    dialogs_.AnswerNo();

    EXPECT_FALSE(StartOver(session_));

    ASSERT_EQ(dialogs_.shown().size(), 1u);
    const auto& question = dialogs_.shown()[0];
    EXPECT_EQ(question.kind, FakeUserDialogs::Kind::YesNo);
    EXPECT_EQ(question.title, "CLEARING ALL INFORMATION!");
    EXPECT_EQ(question.text, "All information will be erased!\n\nDo you want to continue ?");
    EXPECT_EQ(question.icon, MessageIcon::Critical);
    EXPECT_FALSE(question.yesIsDefault);
    EXPECT_EQ(Inputs(), before);
    EXPECT_EQ(session_.display.selectedSection, 6);
    EXPECT_EQ(session_.display.splitNotice, "Owed by Bob");
}

TEST_F(CaseCommandsTest, StartOverWhileThePeriodSelectorIsOpenAsksNothing) {
    session_.display.periodSelectorOpen = true;
    const Values before = Inputs();
    EXPECT_FALSE(StartOver(session_));
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_EQ(Inputs(), before);
}

TEST_F(CaseCommandsTest, StartOverClearsTheClientAndKeepsTheRememberedLawyerAndFirm) {
    SupportCase& c = session_.supportCase;
    const SupportCase fresh;
    const AdditionalCredits ncCreditsBefore = c.noncustodial.credits;
    const int keepSpousal = c.keepSpousalSupportTaxable;
    const int prevent = c.preventCreditUpdate;
    const int weekly = c.showWeeklyAmount;
    const int spouseExemption = c.custodial.includeSpouseExemption;
    const auto reservedCase = c.reservedCase;
    c.splitCustodyMode = 2;
    session_.split.splitOwedBy = "NC";
    session_.split.splitDifference = 150;
    session_.display.splitButtonCaption = "UnSplit";
    session_.display.splitNotice = "Owed by Bob";
    session_.display.selectedSection = 6;
    dialogs_.AnswerYes();

    ASSERT_TRUE(StartOver(session_));

    // Every client detail is gone: the parents are as in a fresh case ...
    for (const auto* parent : {&c.noncustodial, &c.custodial}) {
        const ParentInputs& start = parent == &c.noncustodial ? fresh.noncustodial : fresh.custodial;
        EXPECT_EQ(parent->name, "");
        EXPECT_EQ(parent->wageIncome, "");
        EXPECT_EQ(parent->otherIncome[1].description, "");
        EXPECT_EQ(parent->otherIncome[1].countsForFica, 1);
        EXPECT_EQ(parent->otherIncome[1].countsForEic, 0);
        EXPECT_EQ(parent->dependentChildren, start.dependentChildren);
        EXPECT_EQ(parent->filingStatus, start.filingStatus);
        EXPECT_EQ(parent->childrenInChildCare, "0");
        EXPECT_EQ(parent->credits.federalCreditDescription, "");
        EXPECT_EQ(parent->credits.stateCreditAmount, "");
        EXPECT_EQ(parent->overrides.federalTaxOverride, "");
        EXPECT_EQ(parent->overrides.netChildCareOverride, "");
    }
    EXPECT_EQ(c.custodial.dependentChildren, "1");
    EXPECT_EQ(c.custodial.filingStatus, "Head of House");
    EXPECT_EQ(c.supportChildren, "1");
    EXPECT_EQ(c.visitationBand, "0 to 127");
    EXPECT_EQ(c.affidavit, AffidavitData::AfterReset());
    EXPECT_EQ(c.affidavit.swornDate.month, "January");
    EXPECT_EQ(c.filePassword, "");
    EXPECT_EQ(c.splitCustodyMode, 0);

    // ... while the user's own settings stay ...
    EXPECT_EQ(c.noncustodial.credits.schoolDistrict, ncCreditsBefore.schoolDistrict);
    EXPECT_EQ(c.noncustodial.credits.dependentsAge17AndOlder, ncCreditsBefore.dependentsAge17AndOlder);
    EXPECT_EQ(c.custodial.includeSpouseExemption, spouseExemption);
    EXPECT_EQ(c.keepSpousalSupportTaxable, keepSpousal);
    EXPECT_EQ(c.preventCreditUpdate, prevent);
    EXPECT_EQ(c.showWeeklyAmount, weekly);
    EXPECT_EQ(c.reservedCase, reservedCase);

    // ... and the lawyer and firm are those of the memory file, which is not touched.
    DocumentInformation expected = DocumentInformation::AfterReset();
    expected.county = "Polk";
    expected.lawyerName = "Ann Lawyer";
    expected.firmName = "Lawyer & Lawyer";
    expected.firmStreet = "1 Main St";
    expected.firmCity = "Des Moines";
    expected.firmState = "IA";
    expected.firmZip = "50309";
    expected.firmPhone = "515-555-0100";
    expected.lawyerPin = "AT0001234";
    expected.firmFax = "515-555-0101";
    EXPECT_EQ(c.documentInformation, expected);
    EXPECT_EQ(c.documentInformation.petitionerParent, "C");
    EXPECT_EQ(c.documentInformation.representedParty, "Petitioner");
    EXPECT_EQ(c.reservedRemembered, (std::array<std::string, 4>{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(ReadFileBytes(program_ / kMemoryFileName), kMemoryFile);

    // The main screen starts again.
    EXPECT_EQ(c.monthlySupport, "$50.00");
    EXPECT_EQ(session_.display.selectedSection, 0);
    EXPECT_EQ(session_.display.splitNotice, "");
    EXPECT_EQ(session_.display.splitButtonCaption, "Split");
    EXPECT_EQ(session_.split.splitOwedBy, "");
    EXPECT_EQ(session_.split.splitDifference, 0);
    EXPECT_TRUE(ReverseAndSplitAvailable(c));
    EXPECT_EQ(dialogs_.shown().size(), 1u);
}

TEST_F(CaseCommandsTest, AResetReadsWhatTheMemoryFileHoldsAndRecalculatesOnce) {
    struct Row {
        const char* what;
        std::string file;  // no file when "<none>"
        std::string lawyerName;
        std::string firmFax;
    };
    std::string fifteenBlankLines;
    for (int i = 0; i < 15; ++i) fifteenBlankLines += "  \r\n";
    const Row cases[] = {
        {"missing", "<none>", "", ""},
        {"short", "Polk\r\nAnn Lawyer\r\n", "Ann Lawyer", ""},
        {"as created at a first start", fifteenBlankLines, "  ", "  "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove(program_ / kMemoryFileName);
        const std::string& file = k.file;
        if (file != "<none>") std::ofstream(program_ / kMemoryFileName, std::ios::binary) << file;
        FillEveryInput(session_.supportCase);
        session_.result.noncustodial.totalGrossIncome = -1;
        dialogs_.Clear();

        ResetCase(session_);

        EXPECT_EQ(session_.supportCase.documentInformation.lawyerName, k.lawyerName);
        EXPECT_EQ(session_.supportCase.documentInformation.firmFax, k.firmFax);
        EXPECT_TRUE(dialogs_.shown().empty());
        if (file != "<none>") EXPECT_EQ(ReadFileBytes(program_ / kMemoryFileName), file);
        else EXPECT_FALSE(fs::exists(program_ / kMemoryFileName));
        // The recalculation saw the reset case.
        EXPECT_EQ(session_.result.noncustodial.totalGrossIncome, 0);
        EXPECT_EQ(session_.supportCase.monthlySupport, "$50.00");
    }
}

TEST_F(CaseCommandsTest, ReverseTwiceGivesBackTheCaseAsItWas) {
    const Values before = Inputs();
    dialogs_.AnswerYes();
    dialogs_.AnswerYes();

    ASSERT_TRUE(ReverseParents(session_));
    ASSERT_TRUE(ReverseParents(session_));

    EXPECT_EQ(Inputs(), before);
    EXPECT_EQ(session_.supportCase.documentInformation.petitionerParent, "NC");
}

TEST_F(CaseCommandsTest, ReverseExchangesEachParentsValuesAndNothingShared) {
    SupportCase& c = session_.supportCase;
    const SupportCase before = c;
    dialogs_.AnswerYes();

    ASSERT_TRUE(ReverseParents(session_));

    const auto exchanged = [](const auto& now, const auto& nc, const auto& cu) {
        return now(true) == cu && now(false) == nc;
    };
    const auto side = [&](bool noncustodial) -> const ParentInputs& { return noncustodial ? c.noncustodial : c.custodial; };
    EXPECT_TRUE(exchanged([&](bool n) { return side(n).name; }, before.noncustodial.name, before.custodial.name));
    EXPECT_TRUE(exchanged([&](bool n) { return side(n).otherIncome[1].amount; }, before.noncustodial.otherIncome[1].amount,
                          before.custodial.otherIncome[1].amount));
    EXPECT_TRUE(exchanged([&](bool n) { return side(n).eicChildren; }, before.noncustodial.eicChildren,
                          before.custodial.eicChildren));
    EXPECT_TRUE(exchanged([&](bool n) { return side(n).credits.schoolDistrict; },
                          before.noncustodial.credits.schoolDistrict, before.custodial.credits.schoolDistrict));
    EXPECT_TRUE(exchanged([&](bool n) { return side(n).overrides.childCareStateRefundOverride; },
                          before.noncustodial.overrides.childCareStateRefundOverride,
                          before.custodial.overrides.childCareStateRefundOverride));
    EXPECT_EQ(c.documentInformation.noncustodial, before.documentInformation.custodial);
    EXPECT_EQ(c.documentInformation.custodial, before.documentInformation.noncustodial);
    EXPECT_EQ(c.affidavit.retainerFeeNoncustodial, before.affidavit.retainerFeeCustodial);
    EXPECT_EQ(c.affidavit.incomeDeductions.custodial, before.affidavit.incomeDeductions.noncustodial);
    EXPECT_EQ(c.documentInformation.petitionerParent, "C");

    EXPECT_EQ(c.documentInformation.representedParty, "Respondent");
    EXPECT_EQ(c.documentInformation.lawyerName, before.documentInformation.lawyerName);
    EXPECT_EQ(c.documentInformation.caseNotes, before.documentInformation.caseNotes);
    EXPECT_EQ(c.documentInformation.qualifiedDependentChildren, before.documentInformation.qualifiedDependentChildren);
    EXPECT_EQ(c.affidavit.installments, before.affidavit.installments);
    EXPECT_EQ(c.affidavit.statusDate, before.affidavit.statusDate);
    EXPECT_EQ(c.supportChildren, "2");
    EXPECT_EQ(c.filePassword, before.filePassword);
    EXPECT_EQ(c.reservedRemembered, before.reservedRemembered);
}

TEST_F(CaseCommandsTest, ReverseAsksRecalculatesAndReports) {
    session_.display.selectedSection = 5;
    const struct {
        const char* what;
        std::string custodialChildCare;
        std::string message;
    } cases[] = {
        {"no child care", "", "The information has been reversed!"},
        {"custodial child care", "2400.00",
         "The information has been reversed!\nWarning!  The noncustodial parent is now claiming child care expenses!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        FillEveryInput(session_.supportCase);
        session_.supportCase.custodial.childCareExpenses = k.custodialChildCare;
        session_.supportCase.noncustodial.childCareExpenses = "";
        dialogs_.Clear();
        whoIsWhoShown_.clear();
        dialogs_.AnswerYes();

        ASSERT_TRUE(ReverseParents(session_));

        ASSERT_EQ(dialogs_.shown().size(), 2u) << ::testing::PrintToString(dialogs_.Messages());
        const auto& question = dialogs_.shown()[0];
        EXPECT_EQ(question.title, "Reversing Information");
        EXPECT_EQ(question.text,
                  "This option will reverse the Noncustodial and Custodial information.\n\nThis is useful to create "
                  "Child Support Worksheets for either scenario when it is unknown who will be the Noncustodial or "
                  "Custodial parent.\n\nThe Petitioner and Respondent will remain as Petitioner and Respondent\n\nDo "
                  "you want to reverse this information?");
        EXPECT_FALSE(question.yesIsDefault);
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{k.message});
        // The former custodial parent's wages are now the noncustodial income.
        EXPECT_EQ(session_.result.noncustodial.totalGrossIncome, 18000);
        // The who-is-who message follows, shown over the first section, which is then left again.
        EXPECT_EQ(whoIsWhoShown_, std::vector<int>{0});
        EXPECT_EQ(messagesBeforeWhoIsWho_, 1u);
        EXPECT_EQ(session_.display.selectedSection, 5);
    }
}

TEST_F(CaseCommandsTest, WithoutAWindowOfItsOwnTheWhoIsWhoMessageFollowsReverse) {
    session_.showWhoIsWho = nullptr;
    dialogs_.AnswerYes();

    ASSERT_TRUE(ReverseParents(session_));

    EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{"The information has been reversed!",
                                                             WhoIsWhoMessage(session_.supportCase)}));
}

TEST_F(CaseCommandsTest, ReverseRefusedOrDeclinedChangesNothing) {
    const Values before = Inputs();
    {
        SCOPED_TRACE("answered No");
        dialogs_.AnswerNo();
        EXPECT_FALSE(ReverseParents(session_));
        EXPECT_EQ(dialogs_.shown().size(), 1u);
    }
    {
        SCOPED_TRACE("extraordinary visitation");
        dialogs_.Clear();
        session_.supportCase.visitationBand = "148 to 166";
        EXPECT_FALSE(ReverseAndSplitAvailable(session_.supportCase));
        EXPECT_FALSE(ReverseParents(session_));
        session_.supportCase.visitationBand = "0 to 127";
    }
    {
        SCOPED_TRACE("period selector open");
        session_.display.periodSelectorOpen = true;
        EXPECT_FALSE(ReverseParents(session_));
        session_.display.periodSelectorOpen = false;
    }
    EXPECT_EQ(Inputs(), before);
    EXPECT_EQ(dialogs_.shown().size(), 0u);
    EXPECT_TRUE(whoIsWhoShown_.empty());
}

TEST_F(CaseCommandsTest, InSplitCustodyModeReverseIsSilentAndLeavesTheRecalculationToTheSplitPass) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        FillEveryInput(session_.supportCase);
        SupportCase& c = session_.supportCase;
        c.splitCustodyMode = mode;
        c.custodial.childCareExpenses = "2400.00";
        const std::string ncName = c.noncustodial.name;
        session_.display.selectedSection = 4;
        session_.display.periodSelectorOpen = mode == 1;  // the split pass may run while it is open
        session_.result.noncustodial.totalGrossIncome = -1;

        ASSERT_TRUE(ReverseParents(session_));

        EXPECT_EQ(c.custodial.name, ncName);
        EXPECT_EQ(c.documentInformation.petitionerParent, "C");
        EXPECT_TRUE(dialogs_.shown().empty());
        EXPECT_TRUE(whoIsWhoShown_.empty());
        EXPECT_EQ(session_.result.noncustodial.totalGrossIncome, -1);
        EXPECT_EQ(session_.display.selectedSection, 4);
        EXPECT_EQ(c.splitCustodyMode, mode);
    }
}

}  // namespace
