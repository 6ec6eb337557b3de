#include "session/DocumentCommands.h"

#include "core/documents/AffidavitDocument.h"
#include "core/documents/AnalysisReport.h"
#include "core/documents/CaseDocuments.h"
#include "core/documents/CoverPage.h"
#include "core/documents/DocumentBuildError.h"
#include "core/documents/MissingInformationReport.h"
#include "core/documents/WorksheetForm2.h"
#include "core/engine/EveryOtherYear.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/SplitCustody.h"
#include "session/ChartCommands.h"
#include "session/DocumentPipeline.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "session/SplitCustodyCommands.h"

namespace brenmoor {
namespace {

// The case as entered, recalculated; the split pass follows a calculation
// that finished.
bool RecalculateCase(Session& session) { return Recalculate(session) && RecalculateSplit(session); }

DocumentNotice Notice(Session& session) {
    return [&session](const std::string& text) { Tell(session, text); };
}

// A scenario whose table could not be read stops the document; the user may
// then point the program at its folder again.
DocumentBuild RecoverAfterScenarioFailure(Session& session, bool caseCalculated, DocumentBuild build) {
    if (caseCalculated && !build.succeeded && build.errorCode == kErrorTableUnreadable) {
        RecoverProgramDirectory(session);
    }
    return build;
}

std::optional<std::string> Finished(Session& session, DocumentKind kind, DocumentBuild build) {
    if (build.succeeded) return std::move(build.text);
    Tell(session, DocumentFailureText(kind, build.errorCode, build.stage));
    return std::nullopt;
}

std::optional<std::string> WorksheetForm1(Session& session) {
    EveryOtherYearScenario& scenario = session.everyOtherYear;
    // A finished scenario is over: this Form 1 is an ordinary one.
    if (scenario.stage == 3) scenario.stage = 0;

    const bool calculated = RecalculateCase(session);
    DocumentInformation& info = session.supportCase.documentInformation;
    if (calculated) {
        session.currentDocument = DocumentKind::worksheetForm1;
        if (info.petitionerParent.empty()) info.petitionerParent = "C";
    }
    GuidelineTableFiles tables(session.programDirectory);
    DocumentBuild build = WorksheetForm1ForCase(session.supportCase, session.result, session.split, calculated,
                                                scenario, tables, Notice(session), [&session] { RecoverProgramDirectory(session); });
    if (build.succeeded && info.representedParty.empty()) info.representedParty = "Petitioner";
    return Finished(session, DocumentKind::worksheetForm1, std::move(build));
}

std::optional<std::string> WorksheetForm2(Session& session) {
    if (SplitCustodyOn(session.supportCase)) {
        Tell(session, kForm2SplitCustodyRefusal);
        return std::nullopt;
    }
    const bool calculated = Recalculate(session);
    if (calculated) session.currentDocument = DocumentKind::worksheetForm2;
    GuidelineTableFiles tables(session.programDirectory);
    return Finished(session, DocumentKind::worksheetForm2,
                    RecoverAfterScenarioFailure(session, calculated,
                                                WorksheetForm2Text(session.supportCase, session.result, calculated,
                                                                   tables, Notice(session))));
}

std::optional<std::string> Analysis(Session& session) {
    session.currentDocument = DocumentKind::analysis;
    const bool calculated = RecalculateCase(session);
    GuidelineTableFiles tables(session.programDirectory);
    std::optional<std::string> text =
        Finished(session, DocumentKind::analysis,
                 RecoverAfterScenarioFailure(session, calculated,
                                             AnalysisText(session.supportCase, session.result, session.split,
                                                          calculated, tables, Notice(session))));
    if (text) text = WithAnalysisChartPage(session, std::move(*text));
    return text;
}

std::optional<std::string> CoverPage(Session& session) {
    session.currentDocument = DocumentKind::coverPage;
    return Finished(session, DocumentKind::coverPage, CoverPageBuild(session.supportCase));
}

std::optional<std::string> FinancialAffidavit(Session& session, bool showAdditionalDependents) {
    // A table that cannot be read stops the calculation after the incomes
    // and deductions the affidavit prints, so the document is still written.
    Recalculate(session);
    session.currentDocument = DocumentKind::financialAffidavit;
    const AffidavitBuild build = BuildFinancialAffidavit(session.supportCase, session.result, showAdditionalDependents);
    if (!build.succeeded) {
        Tell(session, DocumentFailureText(DocumentKind::financialAffidavit, build.errorCode, build.stage));
        return std::nullopt;
    }
    session.affidavitTotalAssets = build.totals.totalAssets;
    session.affidavitTotalExpenses = build.totals.totalExpenses;
    session.affidavitLeftOutAdditionalDependents = !showAdditionalDependents;
    return build.text;
}

void Show(Session& session, DocumentKind kind, const std::optional<std::string>& text) {
    if (text) ShowDocument(session, kind, *text);
}

}  // namespace

std::optional<std::string> DocumentText(Session& session, DocumentKind kind) {
    switch (kind) {
    case DocumentKind::worksheetForm1: return WorksheetForm1(session);
    case DocumentKind::worksheetForm2: return WorksheetForm2(session);
    case DocumentKind::coverPage: return CoverPage(session);
    case DocumentKind::analysis: return Analysis(session);
    case DocumentKind::financialAffidavit: return FinancialAffidavit(session, true);
    default: return std::nullopt;
    }
}

void BuildWorksheetForm1(Session& session) {
    Show(session, DocumentKind::worksheetForm1, WorksheetForm1(session));
}

void RecordEveryOtherYearScenario(Session& session, const EveryOtherYearChoices& choices) {
    session.everyOtherYear = EveryOtherYearScenarioFor(session.supportCase, choices);
}

void AcceptEveryOtherYear(Session& session, const EveryOtherYearChoices& choices) {
    RecordEveryOtherYearScenario(session, choices);
    BuildWorksheetForm1(session);
}

void BuildWorksheetForm2(Session& session) { Show(session, DocumentKind::worksheetForm2, WorksheetForm2(session)); }
void BuildCoverPage(Session& session) { Show(session, DocumentKind::coverPage, CoverPage(session)); }
void BuildAnalysis(Session& session) { Show(session, DocumentKind::analysis, Analysis(session)); }

void BuildAnalysisFromMainScreen(Session& session) {
    std::string& petitioner = session.supportCase.documentInformation.petitionerParent;
    if (petitioner.empty()) petitioner = "C";
    BuildAnalysis(session);
}

void BuildAffidavitDocument(Session& session, bool showAdditionalDependents) {
    Show(session, DocumentKind::financialAffidavit, FinancialAffidavit(session, showAdditionalDependents));
}

void ShowMissingInformation(Session& session) {
    Tell(session, MissingInformationReportText(session.supportCase, session.result,
                                               session.affidavitLeftOutAdditionalDependents));
}

}  // namespace brenmoor
