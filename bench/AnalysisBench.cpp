// How long building the analysis takes against one recalculation of the
// same case, both measured in the same run; the analysis runs the
// calculation once per claiming scenario, so the ratio of the medians is
// what to compare between machines.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "BenchSupport.h"
#include "core/documents/AnalysisReport.h"
#include "session/DocumentCommands.h"

namespace {

void BuildAnalysis(benchmark::State& state) {
    brenmoor::Session session = brenmoor::bench::WorkedCase();
    for (auto _ : state) {
        std::optional<std::string> text = brenmoor::DocumentText(session, brenmoor::DocumentKind::analysis);
        if (!text) state.SkipWithError("the analysis could not be built");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BuildAnalysis);

}  // namespace

int main(int argc, char** argv) {
    return brenmoor::bench::RunAndPrintRatio(argc, argv, "BuildAnalysis", "Recalculate");
}
