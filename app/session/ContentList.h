#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "session/MainScreenInputs.h"

namespace brenmoor {

// Where a topic of the alphabetical content list ("Find") leads.
enum class TopicPlace {
    mainScreen,         // the main screen's section `entry`, an input focused where named
    overrides,          // the section "- Calculation Overrides" and its window
    informationWindow,  // the information window at its entry `entry`
    affidavitWindow,    // the affidavit screen at its entry `entry`
    creditsWindow,      // the additional-credits window
    formsWindow,
    analysis,           // the forms window, then the analysis document
    startOver,
    reverse,
    split,
    financeCalculator,
    compareCases,       // the comparison with another client file
    supportChart,       // the support chart window
};

struct ContentTopic {
    const char* name;
    TopicPlace place;
    int entry = 0;
    // The noncustodial input that receives the cursor, if any.
    std::optional<AmountKind> focusAmount = std::nullopt;
    bool focusName = false;
};

// The topics in list order.
const std::vector<ContentTopic>& ContentTopics();

// "Child Tax Credit", "Additional Tax Credits" and the support chart open
// their window over or beside the main screen; every other topic hides it first.
bool KeepsMainScreen(const ContentTopic& topic);

// Start Over, Reverse and Split change the case: Go To Location runs them,
// while Help! on such a topic only shows help.
bool RunsCaseCommand(const ContentTopic& topic);

// The topic a typed key highlights: the first beginning with the letter (a
// small letter counts as capital), else with the nearest earlier letter that
// has one, else the first topic.
std::size_t TopicForKey(char key);

}  // namespace brenmoor
