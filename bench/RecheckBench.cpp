// How long re-checking a folder of 1,000 client files takes per file, against
// what each file needs at the least (reading one client file and
// calculating it twice), both measured in the same run: the ratio of the
// medians shows what the folder walk, the comparison and the rows cost on
// top.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/engine/CaseCalculation.h"
#include "core/engine/GuidelineTable.h"
#include "core/engine/GuidelineTables.h"
#include "core/recheck/CaseRecheck.h"
#include "core/storage/ClientFileOpening.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"
#include "session/ClientFileCommands.h"

namespace {

namespace fs = std::filesystem;
using namespace brenmoor;

constexpr int kFiles = 1000;

// The generated folder of client files and the tables before (the shipped
// tables with every percentage a tenth lower), made once for the run.
struct Practice {
    fs::path root = fs::temp_directory_path() / ("brenmoor-recheck-bench-" + std::to_string(::getpid()));
    fs::path clients = root / "clients";
    fs::path before = root / "before";
    std::vector<fs::path> files;

    Practice() {
        fs::remove_all(root);
        fs::create_directories(clients);
        fs::create_directories(before);
        for (int children = 1; children <= 5; ++children) {
            const std::string name = GuidelineTableFileName(children);
            const auto numbers = ReadGuidelineNumbers(bench::ProgramDirectory() / name);
            if (!numbers) continue;
            std::string lower;
            for (std::size_t i = 0; i < numbers->size(); ++i) {
                const double number = i % 15 == 0 ? (*numbers)[i] : (*numbers)[i] * 0.9;
                lower += FormatPlainNumber(number) + (i % 15 == 14 ? "\r\n" : ",");
            }
            WriteFileSafely(before / name, lower);
        }
        // Cases of every size of family and income, every visitation band,
        // one in twenty in split custody.
        for (int i = 0; i < kFiles; ++i) {
            SupportCase c;
            const int children = 1 + i % 5;
            c.noncustodial.name = "Noncustodial " + std::to_string(i);
            c.custodial.name = "Custodial " + std::to_string(i);
            c.documentInformation.docketNumber = "CDCD " + std::to_string(10000 + i);
            c.noncustodial.wageIncome = FormatPicture(18000.0 + (i * 137) % 90000, "###0.00");
            c.custodial.wageIncome = FormatPicture((i * 71) % 45000, "###0.00");
            c.custodial.dependentChildren = std::to_string(children);
            c.supportChildren = std::to_string(children);
            c.visitationBand = kVisitationBands[i % 4];
            if (i % 20 == 0 && children >= 2) {
                c.splitCustodyMode = 2;
                c.splitChildrenWithCustodial = "1";
                c.splitChildrenWithNoncustodial = std::to_string(children - 1);
            }
            char name[32];
            std::snprintf(name, sizeof name, "case%04d.brm", i);
            WriteClientFile(clients / name, c, {});
            files.push_back(clients / name);
        }
    }
    ~Practice() { fs::remove_all(root); }
};

Practice& ThePractice() {
    static Practice practice;
    return practice;
}

class Quiet : public ClientFileOpeningListener {
public:
    void ReadFailed(int, ReadStep) override {}
    void Message(const std::string&, bool) override {}
    std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
};

// The whole folder re-checked; the time reported is per file.
void RecheckPerFile(benchmark::State& state) {
    Practice& practice = ThePractice();
    GuidelineTableFiles before(practice.before);
    GuidelineTableFiles now(bench::ProgramDirectory());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto rows = RecheckFolder(practice.clients, false, before, now);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (rows.size() != kFiles || rows.front().status != RecheckStatus::Calculated) {
            state.SkipWithError("the folder was not re-checked");
        }
        benchmark::DoNotOptimize(rows.data());
        state.SetIterationTime(elapsed.count() / kFiles);
    }
}
// One pass over the folder per repetition: each pass is already a thousand files.
BENCHMARK(RecheckPerFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// One client file read as the program opens it, then calculated with the
// tables before and now; the files are taken in turn.
void ReadAndCalculateTwice(benchmark::State& state) {
    Practice& practice = ThePractice();
    GuidelineTableFiles before(practice.before);
    GuidelineTableFiles now(bench::ProgramDirectory());
    const SupportCase fresh;
    Quiet quiet;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ClientFileOpening opening = ReadClientFileCase(practice.files[next], fresh, quiet);
        const CaseCalculation then = CalculateCase(opening.supportCase, before, {}, SplitPass::always);
        const CaseCalculation today = CalculateCase(opening.supportCase, now, {}, SplitPass::always);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!then.complete || !today.complete) state.SkipWithError("a case was not calculated");
        benchmark::DoNotOptimize(today.calculation.result.monthlySupport);
        state.SetIterationTime(elapsed.count());
        next = (next + 1) % practice.files.size();
    }
}
BENCHMARK(ReadAndCalculateTwice)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    ThePractice();  // made before anything is timed
    return brenmoor::bench::RunAndPrintRatio(argc, argv, "RecheckPerFile", "ReadAndCalculateTwice");
}
