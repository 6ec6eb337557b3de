// How long opening a protected (encrypted) client file takes against opening
// the same case unprotected, both measured in the same run. Deriving the key
// from the password (Argon2id, the limits the program writes) is meant to be
// slow; the ratio shows how much of the opening it is.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "BenchSupport.h"
#include "core/storage/ClientFileOpening.h"
#include "core/storage/ClientFileSaving.h"

namespace {

namespace fs = std::filesystem;

class GivenPassword : public brenmoor::ClientFileOpeningListener {
public:
    void ReadFailed(int, brenmoor::ReadStep) override {}
    void Message(const std::string&, bool) override {}
    std::optional<std::string> AskPassword(const std::string&) override { return std::string("open sesame"); }
};

void Open(benchmark::State& state, bool protectedFile) {
    const fs::path file = fs::temp_directory_path() / ("brenmoor-bench-open-" + std::to_string(getpid()) +
                                                       (protectedFile ? "-locked.brm" : "-plain.brm"));
    brenmoor::Session session = brenmoor::bench::WorkedCase();
    if (protectedFile) session.supportCase.filePassword = "open sesame";
    if (!brenmoor::WriteClientFile(file, session.supportCase, session.result)) state.SkipWithError("not written");
    GivenPassword listener;
    for (auto _ : state) {
        const auto opening = brenmoor::ReadClientFileCase(file, brenmoor::SupportCase{}, listener);
        if (opening.outcome != brenmoor::OpenOutcome::Opened) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(opening.supportCase.monthlySupport);
    }
    fs::remove(file);
}

void OpenProtectedFile(benchmark::State& state) { Open(state, true); }
void OpenUnprotectedFile(benchmark::State& state) { Open(state, false); }
BENCHMARK(OpenProtectedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenUnprotectedFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return brenmoor::bench::RunAndPrintRatio(argc, argv, "OpenProtectedFile", "OpenUnprotectedFile");
}
