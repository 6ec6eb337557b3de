// How long writing one recovery copy of a large case takes (every
// affidavit list full, written safely and flushed to disk as the program
// does it) against one recalculation of a case, both measured in the same
// run; the copy must cost the user nothing they can feel.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "core/model/AffidavitData.h"
#include "session/RecoveryCopy.h"

namespace {

namespace fs = std::filesystem;

// Lines of every affidavit list and qualified dependents: far more than a
// real affidavit holds.
constexpr int kLinesPerList = 60;

std::string Line(const char* what, int n) {
    std::string line = std::string(what) + " item " + std::to_string(n);
    line.resize(60, ' ');
    return line + "Joint     12345.67  2345.00";
}

brenmoor::Session LargeCase(const fs::path& folder) {
    brenmoor::Session session = brenmoor::bench::WorkedCase();
    session.programDirectory = folder;
    brenmoor::AffidavitData& affidavit = session.supportCase.affidavit;
    for (auto& list : affidavit.assetLists) {
        for (int n = 0; n < kLinesPerList; ++n) list.lines.push_back(Line("asset", n));
        list.countSet = true;
    }
    for (auto& list : affidavit.expenseLists) {
        for (int n = 0; n < kLinesPerList; ++n) list.lines.push_back(Line("expense", n));
        list.countSet = true;
    }
    for (int n = 0; n < kLinesPerList; ++n) affidavit.installments.lines.push_back(Line("installment", n));
    affidavit.installments.countSet = true;
    auto& children = session.supportCase.documentInformation.qualifiedDependentChildren;
    for (int n = 0; n < 15; ++n) children.push_back("Child " + std::to_string(n) + "  01/01/99");
    session.supportCase.documentInformation.caseNotes = std::string(4000, 'n');
    return session;
}

void WriteRecoveryCopy(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("brenmoor-bench-recovery-" + std::to_string(getpid()));
    fs::create_directories(folder);
    brenmoor::Session session = LargeCase(folder);
    brenmoor::StartRecoveryCopies(session);
    const char* incomes[] = {"52000.00", "52001.00"};
    int turn = 0;
    for (auto _ : state) {
        // A change since the last copy, so that each round writes one.
        session.supportCase.noncustodial.wageIncome = incomes[turn ^= 1];
        if (!brenmoor::KeepRecoveryCopy(session)) state.SkipWithError("the copy was not written");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(session.recovery.copyFile));
    brenmoor::RemoveRecoveryCopiesAtExit(session);
    fs::remove_all(folder);
}
BENCHMARK(WriteRecoveryCopy);

}  // namespace

int main(int argc, char** argv) {
    return brenmoor::bench::RunAndPrintRatio(argc, argv, "WriteRecoveryCopy", "Recalculate");
}
