#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "session/Recalculate.h"

namespace brenmoor::bench {

std::filesystem::path ProgramDirectory() {
    if (const char* dir = std::getenv("BRENMOOR_PROGRAM_DIR")) return dir;
    return BRENMOOR_PROGRAM_DIR;
}

Session WorkedCase() {
    Session session;
    session.programDirectory = ProgramDirectory();
    auto& c = session.supportCase;
    c.noncustodial.wageIncome = "40000.00";
    c.noncustodial.medicalInsurance = "1200.00";
    c.custodial.wageIncome = "20000.00";
    c.custodial.dependentChildren = "2";
    c.custodial.childCareExpenses = "3000.00";
    c.custodial.childrenInChildCare = "1";
    return session;
}

namespace {

void Recalculate(benchmark::State& state) {
    Session session = WorkedCase();
    for (auto _ : state) {
        if (!brenmoor::Recalculate(session)) state.SkipWithError("guideline table missing");
        benchmark::DoNotOptimize(session.result.guidelineSupport);
    }
}
BENCHMARK(Recalculate);

// Keeps the medians of the repetitions so that the ratio can be printed.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int RunAndPrintRatio(int argc, char** argv, const char* numerator, const char* denominator) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(aggregates.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto top = reporter.medians.find(numerator);
    const auto bottom = reporter.medians.find(denominator);
    if (top != reporter.medians.end() && bottom != reporter.medians.end() && bottom->second > 0) {
        std::printf("\n%s / %s (medians): %.2f\n", numerator, denominator, top->second / bottom->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace brenmoor::bench
