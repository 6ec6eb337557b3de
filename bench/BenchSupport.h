#pragma once

#include <filesystem>

#include "session/Session.h"

namespace brenmoor::bench {

// Where the guideline tables are: $BRENMOOR_PROGRAM_DIR, else the build's
// program directory.
std::filesystem::path ProgramDirectory();

// The worked case both benchmarks measure: two tax dependents, so the
// analysis shows three claiming scenarios and one every-other-year pair.
Session WorkedCase();

// Runs the registered benchmarks (one recalculation of the worked case,
// "Recalculate", is registered for every program) with 15 repetitions and
// prints the ratio of the medians of `numerator` and `denominator`, the
// figure to compare between machines.
int RunAndPrintRatio(int argc, char** argv, const char* numerator, const char* denominator);

}  // namespace brenmoor::bench
