// How long a recalculation takes against the part of it that reads the
// guideline table file, both measured in the same run; the ratio of the
// medians is what to compare between machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "case/Session.h"
#include "engine/GuidelineTable.h"
#include "engine/Recalculate.h"

namespace {

std::filesystem::path ProgramDirectory() {
    if (const char* dir = std::getenv("BRENMOOR_PROGRAM_DIR")) return dir;
    return BRENMOOR_PROGRAM_DIR;
}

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

void ReadGuidelineTable(benchmark::State& state) {
    const auto file = ProgramDirectory() / "brmnoc1";
    for (auto _ : state) {
        auto numbers = brenmoor::ReadGuidelineNumbers(file);
        if (!numbers) state.SkipWithError("guideline table missing");
        benchmark::DoNotOptimize(numbers);
    }
}
BENCHMARK(ReadGuidelineTable);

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
    const auto whole = reporter.medians.find("Recalculate");
    const auto read = reporter.medians.find("ReadGuidelineTable");
    if (whole != reporter.medians.end() && read != reporter.medians.end() && read->second > 0) {
        std::printf("\nRecalculate / ReadGuidelineTable (medians): %.2f\n", whole->second / read->second);
    }
    benchmark::Shutdown();
    return 0;
}
