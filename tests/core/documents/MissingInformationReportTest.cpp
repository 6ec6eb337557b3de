#include "core/documents/MissingInformationReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/storage/SettingsFiles.h"
#include "session/CaseCommands.h"
#include "session/Session.h"
#include "support/FakeUserDialogs.h"
#include "support/SessionOnTemporaryFolder.h"
#include "session/DocumentCommands.h"

namespace brenmoor {
namespace {

using Lines = std::vector<std::string>;

// The findings under each heading.
struct Findings {
    Lines form1, form2, cover, affidavit;
};

std::string Report(const Findings& findings) {
    std::string text = "MISSING INFORMATION REPORT\n\n";
    const auto section = [&](const char* heading, const Lines& lines, bool last) {
        text += std::string(heading) + "\n";
        for (const std::string& line : lines) text += line + "\n";
        if (!last) text += "\n";
    };
    section("WORKSHEET FORM 1", findings.form1, false);
    section("WORKSHEET FORM 2", findings.form2, false);
    section("COVER PAGE", findings.cover, false);
    section("FINANCIAL AFFIDAVIT", findings.affidavit, true);
    return text;
}

Session CompleteSession() {
    Session session;
    SupportCase& supportCase = session.supportCase;
    supportCase.noncustodial.name = "John Doe";
    supportCase.custodial.name = "Jane Doe";
    DocumentInformation& info = supportCase.documentInformation;
    info.worksheetDate = "12/01/04";
    info.noncustodial.incomeByFinancialStatement = 1;
    info.custodial.incomeByOtherSources = 1;
    info.firmName = "Lawyer & Partners";
    info.firmStreet = "1 Main St";
    info.firmCity = "Des Moines";
    info.firmState = "IA";
    info.firmZip = "50309";
    info.firmPhone = "515-555-0100";
    info.copyTo1 = "CSRU";
    supportCase.affidavit.statusDate = {"March", "3rd", "2004"};
    supportCase.affidavit.swornDate = {"February", "2nd", "2004"};
    // Entered, never previewed: the report adds them up itself.
    supportCase.affidavit.List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Sedan", "Husband", "1500", "")};
    supportCase.affidavit.List(ExpenseCategory::HouseAndResidence).lines = {BuildExpenseLine("Rent", "900")};
    return session;
}

// What a case with nothing entered lacks: everything.
const Findings kNothingEntered = {
    {"A name of a parent is missing."},
    {"Date of worksheet missing", "Income source for the Noncustodial parent missing. ",
     "Income source for the Custodial parent missing."},
    {"The law firm name is missing", "The law firm's street address is missing", "The law firm's city is missing",
     "The law firm's state is missing", "The law firm's zip code is missing", "The law firm's phone number is missing",
     "The Cover Page is not being 'copied' to another party (not required)"},
    {"You have not entered any assets", "* You have not entered any expenses",
     "* The date of the financial information is missing", "* The date sworn to the notary public is missing"}};

TEST(MissingInformationReport, NothingEnteredListsEverything) {
    const Session session;  // as at program start
    EXPECT_EQ(MissingInformationReportText(session.supportCase, session.result), Report(kNothingEntered));
}

// Start Over fills the firm from a fresh memory file (blank lines) and puts
// its placeholder date in both date boxes: nothing of that was entered.
class MissingInformationAfterStartOver : public testing::SessionOnTemporaryFolder {};

TEST_F(MissingInformationAfterStartOver, AFreshCaseListsWhatANewCaseLists) {
    ReadRememberedAtStart(directory, RememberedFields(session.supportCase));
    session.supportCase.noncustodial.name = "John Doe";
    session.supportCase.documentInformation.firmName = "Lawyer & Partners";
    dialogs.AnswerYes();
    ASSERT_TRUE(StartOver(session));
    ASSERT_EQ(session.supportCase.documentInformation.firmCity, kNewMemoryFileLine);
    EXPECT_EQ(MissingInformationReportText(session.supportCase, session.result), Report(kNothingEntered));
}

TEST(MissingInformationReport, EachGapIsListedUnderItsDocument) {
    struct Case {
        std::string name;
        std::function<void(Session&)> change;
        Findings findings;
    };
    const std::vector<Case> cases = {
        {"everything filled in", [](Session&) {}, {}},
        {"custodial name", [](Session& s) { s.supportCase.custodial.name.clear(); },
         {{"A name of a parent is missing."}, {}, {}, {}}},
        {"median income alone is no source",
         [](Session& s) {
             auto& info = s.supportCase.documentInformation;
             info.noncustodial = {};
             info.noncustodial.incomeByMedianIncome = 1;
             info.custodial.incomeByOtherSources = 0;
             info.custodial.incomeByMedianIncome = 1;
         },
         {{},
          {"Income source for the Noncustodial parent missing. ", "Income source for the Custodial parent missing."},
          {},
          {}}},
        {"firm zip and phone",
         [](Session& s) {
             s.supportCase.documentInformation.firmZip.clear();
             s.supportCase.documentInformation.firmPhone.clear();
         },
         {{}, {}, {"The law firm's zip code is missing", "The law firm's phone number is missing"}, {}}},
        {"only the second copy",
         [](Session& s) {
             s.supportCase.documentInformation.copyTo1.clear();
             s.supportCase.documentInformation.copyTo2 = "Clerk";
         },
         {}},
        {"no copies", [](Session& s) { s.supportCase.documentInformation.copyTo1.clear(); },
         {{}, {}, {"The Cover Page is not being 'copied' to another party (not required)"}, {}}},
        {"no affidavit items",
         [](Session& s) {
             s.supportCase.affidavit.List(AssetCategory::Vehicles).lines.clear();
             s.supportCase.affidavit.List(ExpenseCategory::HouseAndResidence).lines.clear();
         },
         {{}, {}, {}, {"You have not entered any assets", "* You have not entered any expenses"}}},
        {"a retainer fee is an asset",
         [](Session& s) {
             s.supportCase.affidavit.List(AssetCategory::Vehicles).lines.clear();
             s.supportCase.affidavit.retainerFeeCustodial = "750";
         },
         {}},
        {"status day and sworn month",
         [](Session& s) {
             s.supportCase.affidavit.statusDate.day.clear();
             s.supportCase.affidavit.swornDate.month.clear();
         },
         {{},
          {},
          {},
          {"* The date of the financial information is missing", "* The date sworn to the notary public is missing"}}},
        {"year alone does not count", [](Session& s) { s.supportCase.affidavit.statusDate.year.clear(); }, {}},
        // A value of blanks prints as nothing: a remembered firm of blank
        // lines, a date left blank to be written in by hand.
        {"blanks are not a firm",
         [](Session& s) {
             s.supportCase.documentInformation.firmName = "  ";
             s.supportCase.documentInformation.firmPhone = " ";
         },
         {{}, {}, {"The law firm name is missing", "The law firm's phone number is missing"}, {}}},
        {"dates left blank", [](Session& s) { s.supportCase.affidavit.swornDate = BlankSwornDate(); },
         {{}, {}, {}, {"* The date sworn to the notary public is missing"}}},
        {"the date Start Over puts is no date",
         [](Session& s) { s.supportCase.affidavit.statusDate = AffidavitData::AfterReset().statusDate; },
         {{}, {}, {}, {"* The date of the financial information is missing"}}},
        // The ordinary affidavit takes the deduction, as the worksheets do.
        {"qualified additional dependents",
         [](Session& s) {
             s.result.noncustodial.additionalDependentsDeduction = 120.5;
             s.result.custodial.additionalDependentsDeduction = 80;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session = CompleteSession();
        c.change(session);
        EXPECT_EQ(MissingInformationReportText(session.supportCase, session.result), Report(c.findings));
    }
}

TEST(MissingInformationReport, DeductionExcludedOnlyWhenTheAffidavitLeavesItOut) {
    Session session = CompleteSession();
    session.result.noncustodial.additionalDependentsDeduction = 120.5;
    EXPECT_EQ(MissingInformationReportText(session.supportCase, session.result, true),
              Report({{}, {}, {}, {"* Noncustodial Qualified Additional Dependent deduction excluded"}}));
    session.result.custodial.additionalDependentsDeduction = 80;
    session.result.noncustodial.additionalDependentsDeduction = 0;
    EXPECT_EQ(MissingInformationReportText(session.supportCase, session.result, true),
              Report({{}, {}, {}, {"* Custodial Qualified Additional Dependent deduction excluded"}}));
}

TEST(MissingInformationReport, ShownInOnePlainMessageBox) {
    Session session = CompleteSession();
    testing::FakeUserDialogs dialogs;
    session.dialogs = &dialogs;
    session.supportCase.documentInformation.firmCity.clear();
    ShowMissingInformation(session);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, testing::FakeUserDialogs::Kind::Message);
    EXPECT_EQ(dialogs.shown()[0].title, "");
    EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogs.shown()[0].text, Report({{}, {}, {"The law firm's city is missing"}, {}}));
}

}  // namespace
}  // namespace brenmoor
