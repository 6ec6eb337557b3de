// How long a recalculation takes against the part of it that reads the
// guideline table file, both measured in the same run; the ratio of the
// medians is what to compare between machines.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/engine/GuidelineTable.h"

namespace {

void ReadGuidelineTable(benchmark::State& state) {
    const auto file = brenmoor::bench::ProgramDirectory() / "brmnoc1";
    for (auto _ : state) {
        auto numbers = brenmoor::ReadGuidelineNumbers(file);
        if (!numbers) state.SkipWithError("guideline table missing");
        benchmark::DoNotOptimize(numbers);
    }
}
BENCHMARK(ReadGuidelineTable);

}  // namespace

int main(int argc, char** argv) {
    return brenmoor::bench::RunAndPrintRatio(argc, argv, "Recalculate", "ReadGuidelineTable");
}
