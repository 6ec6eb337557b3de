#include "session/FormsList.h"

#include "core/documents/AffidavitDocument.h"
#include "core/model/Maker.h"
#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "core/documents/AnalysisReport.h"
#include "core/documents/CoverPage.h"
#include "session/DocumentPipeline.h"
#include "core/documents/MissingInformationReport.h"
#include "core/documents/WorksheetForm1.h"
#include "core/documents/WorksheetForm2.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "session/DocumentCommands.h"

namespace brenmoor {

const std::vector<std::string>& FormsWindowEntries() {
    static const std::vector<std::string> entries = {"Worksheet Form #1",    "Worksheet Form #2",
                                                     "Cover Page",           "Financial Affidavit",
                                                     "Client Questionnaire", "Analysis"};
    return entries;
}

const std::vector<std::string>& MainScreenFormsEntries() {
    static const std::vector<std::string> entries = {
        "  Worksheet Form #1", "  Worksheet Form #2", "  Cover Page", "  Financial Affidavit",
        "  Client Questionnaire", "  Analysis", "", "  PRINTING HELP & SETUP", "", "  Missing information?"};
    return entries;
}

bool BuildFormsListDocument(Session& session, int position) {
    switch (position) {
        case kForm1Position: BuildWorksheetForm1(session); return true;
        case kForm2Position: BuildWorksheetForm2(session); return true;
        case kCoverPagePosition: BuildCoverPage(session); return true;
        // The forms lists' affidavit lists the qualified additional dependents.
        case kAffidavitPosition: BuildAffidavitDocument(session, true); return true;
        case kQuestionnairePosition: ShowQuestionnaire(session); return true;
        case kAnalysisPosition: BuildAnalysis(session); return true;
        default: return false;
    }
}

MainScreenFormsAction RunMainScreenFormsEntry(Session& session, int position) {
    const auto& entries = MainScreenFormsEntries();
    if (position < 0 || position >= static_cast<int>(entries.size()) || entries[position].empty()) {
        return MainScreenFormsAction::nothing;
    }
    // The documents need a petitioner; nobody set means the custodial parent.
    std::string& petitioner = session.supportCase.documentInformation.petitionerParent;
    if (petitioner.empty()) petitioner = "C";
    if (position == kFormsWindowPosition) return MainScreenFormsAction::showFormsWindow;
    if (position == kMissingInformationPosition) {
        ShowMissingInformation(session);
        return MainScreenFormsAction::done;
    }
    return BuildFormsListDocument(session, position) ? MainScreenFormsAction::done : MainScreenFormsAction::nothing;
}

void ResetFormsWindowDefaults(Session& session) {
    session.supportCase.showWeeklyAmount = 0;
    session.supportCase.documentInformation.representedParty = "Petitioner";
    session.supportCase.documentInformation.petitionerParent = "NC";
}

void FormsWindowActivated(Session& session) {
    if (SplitCustodyOn(session.supportCase)) RecalculateSplit(session);
}

void BuildSharedCustodyForm1(Session& session) {
    Tell(session, "SHARED CUSTODY");
    BuildWorksheetForm1(session);
}

std::string PrintingHelpText() {
    return "VIEWING AND PRINTING\n\n"
           "When you click on a form to view, the form is shown in the preview.  From the preview you can print "
           "it, save it as a PDF file, copy it to the clipboard, or open it in your word processor to edit it "
           "(PRINT and Edit in Word Processor).\n\n"
           "The word processor used is the one chosen with the SELECT A DIFFERENT WORD PROCESSOR button.  Until "
           "one is chosen, LibreOffice Writer is used when it is installed, else the program your desktop opens "
           "documents with.\n\n"
           "PRINTING TROUBLE?\n"
           "If a form does not print from your word processor, print it from the preview (choose the printer with "
           "Print Setup), or save it as a PDF file and print that.  For further help see " +
           std::string(kMakerWebAddress) + ".";
}

void ShowPrintingHelp(Session& session) { Tell(session, PrintingHelpText()); }

void StartWordProcessorSelector(Session& session) {
    const bool started = session.programStarter != nullptr && session.programStarter->Start(kSelectorProgram, {});
    if (!started) Tell(session, kSelectorMissingMessage);
}

}  // namespace brenmoor
