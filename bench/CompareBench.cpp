// How long comparing two cases that differ in 20 inputs takes, against one
// Recalculate of the worked case, both measured in the same run. The goal
// is a ratio of at most 23 (the differences plus three): the comparison
// calculates each side once and each difference once.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "core/engine/CaseComparison.h"
#include "core/engine/GuidelineTables.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"

namespace {

using namespace brenmoor;

constexpr int kDifferences = 20;

// Their case: the worked case with twenty amounts of the main screen changed.
ComparedCase TheirCase(const SupportCase& ours) {
    ComparedCase theirs{ours, std::nullopt};
    std::string* amounts[] = {
        &theirs.supportCase.noncustodial.wageIncome,          &theirs.supportCase.noncustodial.selfEmploymentIncome,
        &theirs.supportCase.noncustodial.alimonyIncome,       &theirs.supportCase.noncustodial.interestIncome,
        &theirs.supportCase.noncustodial.otherIncome[0].amount, &theirs.supportCase.noncustodial.unionDues,
        &theirs.supportCase.noncustodial.mandatoryPension,    &theirs.supportCase.noncustodial.medicalInsurance,
        &theirs.supportCase.noncustodial.unreimbursedMedical, &theirs.supportCase.noncustodial.priorChildSupport,
        &theirs.supportCase.custodial.wageIncome,             &theirs.supportCase.custodial.selfEmploymentIncome,
        &theirs.supportCase.custodial.interestIncome,         &theirs.supportCase.custodial.otherIncome[0].amount,
        &theirs.supportCase.custodial.unionDues,              &theirs.supportCase.custodial.mandatoryPension,
        &theirs.supportCase.custodial.medicalInsurance,       &theirs.supportCase.custodial.unreimbursedMedical,
        &theirs.supportCase.custodial.priorChildSupport,      &theirs.supportCase.custodial.priorMedicalSupport,
    };
    double step = 600;
    for (std::string* amount : amounts) {
        *amount = FormatPicture(LeadingNumber(*amount) + step, "###0.00");
        step += 150;
    }
    return theirs;
}

void CompareTwentyDifferences(benchmark::State& state) {
    const Session session = bench::WorkedCase();
    const ComparedCase ours{session.supportCase, std::nullopt};
    const ComparedCase theirs = TheirCase(session.supportCase);
    GuidelineTableFiles tables(bench::ProgramDirectory());
    for (auto _ : state) {
        const CaseComparison comparison = CompareCases(ours, theirs, tables);
        if (!comparison.complete || comparison.differences.size() != kDifferences) {
            state.SkipWithError("the cases were not compared, or not in twenty inputs");
        }
        benchmark::DoNotOptimize(comparison.interaction);
    }
}
BENCHMARK(CompareTwentyDifferences);

}  // namespace

int main(int argc, char** argv) {
    return brenmoor::bench::RunAndPrintRatio(argc, argv, "CompareTwentyDifferences", "Recalculate");
}
