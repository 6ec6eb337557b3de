#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "case/SupportCase.h"
#include "engine/CalculationResult.h"

namespace brenmoor {

class UserDialogs;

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
    // The folder of the client-files page: where files are opened and saved.
    std::filesystem::path clientFilesFolder;
};

// The running program: the one case, the last result and the state of the
// main screen. Operations are functions over it; windows observe it.
struct Session {
    SupportCase supportCase;
    CalculationResult result;
    std::filesystem::path programDirectory;
    bool loadingFlag = false;
    MainDisplay display;
    // The school district list read from brmsrtx.txt at start, sorted as
    // both lists of the additional credits window show it.
    std::vector<std::string> surtaxTable;

    // Not owned; may be null where nobody can be asked (then nothing is shown).
    UserDialogs* dialogs = nullptr;

    // Runs when a data file of the program directory cannot be read, so that
    // the user can point the program at its folder again.
    std::function<void(Session&)> recoverProgramDirectory;

    // Shows the main screen's who-is-who message (who is which parent, who
    // is the petitioner, whom the user represents); run after Reverse.
    std::function<void(Session&)> showWhoIsWho;

    // Why the last recalculation stopped early; empty after a complete run.
    std::string lastRecalculateFailure;
};

// Shows a message through the session's dialogs, if it has any.
void Tell(Session& session, const std::string& text);

}  // namespace brenmoor
