// How long a 200-point support series of the worked case takes against one
// recalculation of it, both measured in the same run. The series calculates
// every evenly spaced point and both sides of every step it finds, all on
// copies of the case; the goal is a ratio of at most 250.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/engine/SupportSeries.h"
#include "session/ChartCommands.h"

namespace {

void SupportSeries200(benchmark::State& state) {
    brenmoor::Session session = brenmoor::bench::WorkedCase();
    std::size_t points = 0;
    for (auto _ : state) {
        brenmoor::SupportSeries series =
            brenmoor::SessionSupportSeries(session, brenmoor::SeriesInput::noncustodialWage, std::nullopt);
        if (!series.complete || series.range.points != 200) state.SkipWithError("the series could not be made");
        points = series.points.size();
        benchmark::DoNotOptimize(series);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(SupportSeries200);

}  // namespace

int main(int argc, char** argv) {
    return brenmoor::bench::RunAndPrintRatio(argc, argv, "SupportSeries200", "Recalculate");
}
