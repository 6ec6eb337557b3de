#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/SupportCase.h"
#include "core/documents/DocumentKind.h"
#include "core/model/CalculationResult.h"
#include "core/engine/EveryOtherYear.h"
#include "core/engine/SupportSeries.h"
#include "core/engine/SplitCustody.h"
#include "core/storage/FileStamp.h"
#include "session/RecoveryCopy.h"

namespace brenmoor {

class UserDialogs;
class DocumentViewer;
class ProgramStarter;
struct ChartDrawing;

// What the main screen shows besides the inputs.
struct MainDisplay {
    bool beyondGuidelinesVisible = false;
    std::string beyondGuidelinesText = "Beyond Guidelines";
    bool periodSelectorOpen = false;
    std::string periodSelectorHighlight = "Yearly";
    // The entry of the section list that is selected; 0 shows the welcome text.
    int selectedSection = 0;
    // The red line under the support amount that split custody uses; hidden when empty.
    std::string splitNotice;
    std::string splitButtonCaption = "Split";
    // The red line that says the guideline tables are the provisional ones
    // shipped with the program; hidden when empty.
    std::string provisionalTablesNotice;
    // Its tooltip: which of the tables are the provisional ones.
    std::string provisionalTablesTooltip;
    // The folder of the client-files page: where files are opened and saved.
    std::filesystem::path clientFilesFolder;
};

// The running program: the one case, the last result and the state of the
// main screen. Operations are functions over it; windows observe it.
struct Session {
    SupportCase supportCase;
    CalculationResult result;
    // The last split custody pass (read by Form 1) and the every-other-year
    // Form 1 being built or last built.
    SplitResult split;
    EveryOtherYearScenario everyOtherYear;
    std::filesystem::path programDirectory;
    bool loadingFlag = false;
    MainDisplay display;
    // The school district list read from brmsrtx.txt at start, sorted as
    // both lists of the additional credits window show it.
    std::vector<std::string> surtaxTable;

    // Not owned; may be null where nobody can be asked (then nothing is shown).
    UserDialogs* dialogs = nullptr;
    // Not owned; null means no preview (documents go to the word processor)
    // and no outside programs can be started.
    DocumentViewer* documentViewer = nullptr;
    ProgramStarter* programStarter = nullptr;

    // The document last generated; cleared when the forms window closes.
    DocumentKind currentDocument = DocumentKind::none;
    // Totals of the last Financial Affidavit built in this run; 0 until one is.
    // Nothing until an affidavit has been built in this run.
    std::optional<double> affidavitTotalAssets;
    double affidavitTotalExpenses = 0;
    // The last affidavit built was the preview's "D" document, which leaves
    // out the qualified additional dependents' deduction.
    bool affidavitLeftOutAdditionalDependents = false;

    // The client file as this program last opened or saved it; saving over
    // it after someone else changed it asks first.
    std::optional<FileStamp> clientFileOnDisk;

    // The copy of the case kept while it has changes that are not saved.
    RecoveryCopyState recovery;

    // Runs when a data file of the program directory cannot be read, so that
    // the user can point the program at its folder again.
    std::function<void(Session&)> recoverProgramDirectory;

    // Shows the main screen's who-is-who message (who is which parent, who
    // is the petitioner, whom the user represents); run after Reverse.
    std::function<void(Session&)> showWhoIsWho;

    // Why the last recalculation stopped early; empty after a complete run.
    std::string lastRecalculateFailure;
    // The support chart last chosen in the chart window (the range: the
    // default one when nothing), and whether the analysis ends with it.
    SeriesInput chartInput = SeriesInput::noncustodialWage;
    std::optional<SeriesRange> chartRange;
    bool analysisChartPage = false;
    // Paints a chart as a PNG file's bytes; empty when it cannot (no
    // windows): the analysis then has no chart page.
    std::function<std::string(const ChartDrawing&)> paintChartPng;
};

// Shows a message through the session's dialogs, if it has any.
void Tell(Session& session, const std::string& text);

// A data file of the program directory could not be read: runs the
// session's recovery hook, if it has one.
void RecoverProgramDirectory(Session& session);

}  // namespace brenmoor
