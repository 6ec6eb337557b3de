// How long building the analysis takes against one recalculation of the
// same case, both measured in the same run; the analysis runs the
// calculation once per claiming scenario, so the ratio of the medians is
// what to compare between machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "case/Session.h"
#include "documents/AnalysisReport.h"
#include "engine/Recalculate.h"

namespace {

std::filesystem::path ProgramDirectory() {
    if (const char* dir = std::getenv("BRENMOOR_PROGRAM_DIR")) return dir;
    return BRENMOOR_PROGRAM_DIR;
}

// The worked case of the recalculation benchmark: two tax dependents, so the
// analysis shows three claiming scenarios and one every-other-year pair.
brenmoor::Session WorkedCase() {
    brenmoor::Session session;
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

void Recalculate(benchmark::State& state) {
    brenmoor::Session session = WorkedCase();
    for (auto _ : state) {
        if (!brenmoor::Recalculate(session)) state.SkipWithError("guideline table missing");
        benchmark::DoNotOptimize(session.result.guidelineSupport);
    }
}
BENCHMARK(Recalculate);

void BuildAnalysis(benchmark::State& state) {
    brenmoor::Session session = WorkedCase();
    for (auto _ : state) {
        std::optional<std::string> text = brenmoor::AnalysisText(session);
        if (!text) state.SkipWithError("the analysis could not be built");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BuildAnalysis);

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

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(aggregates.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto analysis = reporter.medians.find("BuildAnalysis");
    const auto once = reporter.medians.find("Recalculate");
    if (analysis != reporter.medians.end() && once != reporter.medians.end() && once->second > 0) {
        std::printf("\nBuildAnalysis / Recalculate (medians): %.2f\n", analysis->second / once->second);
    }
    benchmark::Shutdown();
    return 0;
}
