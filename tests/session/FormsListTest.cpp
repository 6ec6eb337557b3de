#include "session/FormsList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "session/Session.h"
#include "session/DocumentPipeline.h"
#include "core/documents/MissingInformationReport.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"
#include "support/SessionOnTemporaryFolder.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using testing::FakeDocumentViewer;
using testing::FakeProgramStarter;
using testing::FakeUserDialogs;

// A session on a program directory of its own holding the shipped data
// files, so that the documents calculate and write as in the program.
class FormsList : public testing::SessionOnTemporaryFolder {
protected:
    void SetUp() override {
        SessionOnTemporaryFolder::SetUp();
        for (const auto& entry : fs::directory_iterator(BRENMOOR_DATA_DIR)) {
            fs::copy_file(entry.path(), directory / entry.path().filename());
        }
        session.supportCase.noncustodial.name = "Alan Smith";
        session.supportCase.noncustodial.wageIncome = "40000";
        session.supportCase.custodial.name = "Beth Jones";
        session.supportCase.custodial.wageIncome = "25000";
    }
};

struct SharedPosition {
    int position;
    DocumentKind built;  // what the session records as the current document
};

const SharedPosition kSharedPositions[] = {
    {0, DocumentKind::worksheetForm1},     {1, DocumentKind::worksheetForm2}, {2, DocumentKind::coverPage},
    {3, DocumentKind::financialAffidavit},
    // The questionnaire is shown as it ships; it is no generated document.
    {4, DocumentKind::none},               {5, DocumentKind::analysis},
};

// The file the preview loads for it.
std::string Previewed(const SharedPosition& position) {
    return position.built == DocumentKind::none ? kQuestionnaireFile : PlainTemporaryName(position.built);
}

TEST_F(FormsList, BothListsBuildTheSameDocumentAtEachSharedPosition) {
    ASSERT_EQ(FormsWindowEntries().size(), 6u);
    for (const SharedPosition& expected : kSharedPositions) {
        SCOPED_TRACE(FormsWindowEntries()[expected.position]);
        // The main screen's entry is the forms window's, indented.
        EXPECT_EQ(MainScreenFormsEntries()[expected.position], "  " + FormsWindowEntries()[expected.position]);
        for (bool fromMainScreen : {false, true}) {
            session.currentDocument = DocumentKind::none;
            viewer = {};
            if (fromMainScreen) {
                EXPECT_EQ(RunMainScreenFormsEntry(session, expected.position), MainScreenFormsAction::done);
            } else {
                EXPECT_TRUE(BuildFormsListDocument(session, expected.position));
            }
            EXPECT_EQ(session.currentDocument, expected.built);
            EXPECT_EQ(viewer.loaded.filename().string(), Previewed(expected));
            EXPECT_TRUE(viewer.shown);
        }
    }
    EXPECT_TRUE(dialogs.shown().empty()) << ::testing::PrintToString(dialogs.Messages());
    EXPECT_FALSE(BuildFormsListDocument(session, 6));
}

TEST_F(FormsList, MainScreenEntriesOfItsOwn) {
    // The empty lines, and anything beyond the list, do nothing at all.
    for (int position : {6, 8, -1, 10}) {
        session.supportCase.documentInformation.petitionerParent.clear();
        EXPECT_EQ(RunMainScreenFormsEntry(session, position), MainScreenFormsAction::nothing) << position;
        EXPECT_EQ(session.supportCase.documentInformation.petitionerParent, "") << position;
    }
    EXPECT_TRUE(viewer.calls.empty());
    EXPECT_TRUE(dialogs.shown().empty());

    // "PRINTING HELP & SETUP" is the forms window; nobody set as petitioner
    // makes the custodial parent the petitioner first.
    EXPECT_EQ(MainScreenFormsEntries()[7], "  PRINTING HELP & SETUP");
    EXPECT_EQ(RunMainScreenFormsEntry(session, 7), MainScreenFormsAction::showFormsWindow);
    EXPECT_EQ(session.supportCase.documentInformation.petitionerParent, "C");
    EXPECT_TRUE(viewer.calls.empty());

    EXPECT_EQ(MainScreenFormsEntries()[9], "  Missing information?");
    EXPECT_EQ(RunMainScreenFormsEntry(session, 9), MainScreenFormsAction::done);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], MissingInformationReportText(session.supportCase, session.result));
    EXPECT_EQ(session.currentDocument, DocumentKind::none);
}

// The printing help describes what this program does: the preview, its
// printing and PDF, the chosen word processor; nothing of another word
// processor, a CD or a date in the title.
TEST_F(FormsList, PrintingHelpDescribesThisProgram) {
    ShowPrintingHelp(session);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const std::string help = dialogs.Messages()[0];
    EXPECT_TRUE(help.starts_with("VIEWING AND PRINTING\n\nWhen you click on a form to view, the form is shown in "
                                 "the preview."))
        << help;
    for (const char* part : {"save it as a PDF file", "SELECT A DIFFERENT WORD PROCESSOR", "LibreOffice Writer",
                             "Print Setup", "www.velmorand.example"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    for (const char* gone : {"Microsoft Word", "Atlantis", " CD ", "within the title", "date and time"}) {
        EXPECT_EQ(help.find(gone), std::string::npos) << gone;
    }
}

TEST_F(FormsList, SelectorStartsWithoutArgumentsOrSaysItIsMissing) {
    StartWordProcessorSelector(session);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].program, "brmwpselect");
    EXPECT_TRUE(starter.started[0].arguments.empty());
    EXPECT_TRUE(dialogs.shown().empty());

    const std::string missing =
        "Unable to start the word processor selector 'brmwpselect'.\n\n"
        "Be sure that it is installed in the same folder as the program wbrm04.";
    starter.startSucceeds = false;
    StartWordProcessorSelector(session);
    session.programStarter = nullptr;  // nothing can be started at all
    StartWordProcessorSelector(session);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{missing, missing}));
}

TEST_F(FormsList, WindowDefaultsAndTheSharedCustodyForm) {
    session.supportCase.showWeeklyAmount = 1;
    session.supportCase.documentInformation.representedParty = "Respondent";
    session.supportCase.documentInformation.petitionerParent = "C";
    ResetFormsWindowDefaults(session);
    EXPECT_EQ(session.supportCase.showWeeklyAmount, 0);
    EXPECT_EQ(session.supportCase.documentInformation.representedParty, "Petitioner");
    EXPECT_EQ(session.supportCase.documentInformation.petitionerParent, "NC");

    BuildSharedCustodyForm1(session);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"SHARED CUSTODY"});
    EXPECT_EQ(session.currentDocument, DocumentKind::worksheetForm1);
}

TEST_F(FormsList, ActivationRunsTheSplitPassOnlyInSplitCustody) {
    session.supportCase.supportChildren = "2";
    session.supportCase.splitChildrenWithCustodial = "1";
    session.supportCase.splitChildrenWithNoncustodial = "1";
    FormsWindowActivated(session);
    EXPECT_EQ(session.split.splitSupportNoncustodial, 0);

    session.supportCase.splitCustodyMode = 2;
    FormsWindowActivated(session);
    EXPECT_GT(session.split.splitSupportNoncustodial, 0);
    EXPECT_GT(session.split.splitDifference, 0);
    EXPECT_EQ(session.split.splitOwedBy, "NC");
}

}  // namespace
}  // namespace brenmoor
