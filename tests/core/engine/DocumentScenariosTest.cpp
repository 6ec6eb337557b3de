#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/engine/Calculate.h"
#include "core/engine/DocumentScenarios.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/SplitCustody.h"
#include "core/model/CaseFields.h"
#include "support/ResultDifferences.h"

namespace {

using namespace brenmoor;
using brenmoor::testing::ResultDifferences;

// A guideline table with one percentage whatever the incomes: 64 rows of a
// custodial limit and 14 noncustodial columns.
std::vector<double> FlatTable(double percent) {
    std::vector<double> numbers;
    for (int row = 1; row <= 64; ++row) {
        numbers.push_back(100.0 * row);
        for (int column = 0; column < 14; ++column) numbers.push_back(percent);
    }
    return numbers;
}

// 20 % for one child, 25 % for two, ... so that each count is told apart;
// the tables numbered in `missing` cannot be read.
GuidelineTablesInMemory Tables(const std::vector<int>& missing = {}) {
    GuidelineTablesInMemory tables;
    for (int n = 1; n <= 5; ++n) {
        if (std::find(missing.begin(), missing.end(), n) == missing.end()) tables.Set(n, FlatTable(15.0 + 5.0 * n));
    }
    return tables;
}

// A run's copy as the test writes it: "3" is three support children (Form
// 2), "1/2" the noncustodial parent claiming one tax dependent and the
// custodial parent two (the analysis).
SupportCase CopyFor(const SupportCase& entered, const std::string& run) {
    SupportCase copy = entered;
    const std::size_t slash = run.find('/');
    if (slash == std::string::npos) {
        copy.supportChildren = run;
    } else {
        copy.noncustodial.dependentChildren = run.substr(0, slash);
        copy.custodial.dependentChildren = run.substr(slash + 1);
    }
    return copy;
}

// Each scenario is the calculation of a changed copy, started from the
// result the run before it left; the case and the result it starts from
// stay as they were.
TEST(DocumentScenariosTest, ScenariosAreCalculationsOfChangedCopies) {
    enum Document { form2, analysis };
    struct Case {
        const char* name;
        Document document;
        std::function<void(SupportCase&)> change;
        std::vector<int> missingTables;
        std::vector<std::string> runs;  // every copy calculated, in order, the closing one last
        bool complete;
        std::size_t notices;
    };
    const Case cases[] = {
        {"form 2, one child", form2, [](SupportCase& c) { c.supportChildren = "1"; }, {}, {}, true, 0},
        {"form 2, two children", form2, [](SupportCase& c) { c.supportChildren = "2"; }, {}, {"1", "2"}, true, 0},
        {"form 2, five children with extraordinary visitation", form2,
         [](SupportCase& c) {
             c.supportChildren = "5";
             c.visitationBand = "148 to 166";
         },
         {}, {"4", "3", "5"}, true, 0},
        {"form 2, a fraction of a child", form2, [](SupportCase& c) { c.supportChildren = "2.5"; }, {},
         {"1.5", "0.5", "2.5"}, true, 0},
        {"form 2, a notice in every run", form2,
         [](SupportCase& c) {
             c.supportChildren = "3";
             c.custodial.childCareExpenses = "1e309";
         },
         {}, {"2", "1", "3"}, true, 3},
        {"form 2, the table for two children missing", form2, [](SupportCase& c) { c.supportChildren = "3"; }, {2},
         {"2", "3"}, false, 0},
        // The run that stops keeps the support the run before it found.
        {"form 2, the table for one child missing", form2, [](SupportCase& c) { c.supportChildren = "3"; }, {1},
         {"2", "1", "3"}, false, 0},
        {"analysis, every division and every other year", analysis,
         [](SupportCase& c) {
             c.noncustodial.dependentChildren = "1";
             c.custodial.dependentChildren = "2";
         },
         {}, {"0/3", "1/2", "2/1", "3/0", "0/3", "3/0", "1/2", "2/1", "1/2"}, true, 0},
        {"analysis, no dependents", analysis,
         [](SupportCase& c) {
             c.noncustodial.dependentChildren = "0";
             c.custodial.dependentChildren = "0";
         },
         {}, {"0/0", "0/0"}, true, 0},
        {"analysis, tax override: every other year only", analysis,
         [](SupportCase& c) {
             c.noncustodial.dependentChildren = "1";
             c.custodial.dependentChildren = "2";
             c.custodial.overrides.ficaOverride = "0.00";
         },
         {}, {"0/3", "3/0", "1/2", "2/1", "1/2"}, true, 0},
        {"analysis, split custody with its closing split pass", analysis,
         [](SupportCase& c) {
             c.splitCustodyMode = 2;
             c.splitChildrenWithCustodial = "2";
             c.splitChildrenWithNoncustodial = "1";
         },
         {}, {"0/1", "1/0", "0/1"}, true, 0},
        {"analysis, the table missing", analysis, [](SupportCase& c) { c.supportChildren = "2"; }, {2},
         {"0/1", "0/1"}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SupportCase entered;
        entered.noncustodial.wageIncome = "50000.00";
        entered.custodial.wageIncome = "25000.00";
        entered.custodial.filingStatus = "Head of House";
        k.change(entered);
        GuidelineTablesInMemory allTables = Tables();
        CalculationResult previous = Calculate(entered, allTables).result;
        // Left alone by runs without a visitation reduction, so the chaining shows.
        previous.visitationAdjustedSupport = 1234.5;
        const auto enteredBefore = CaseFieldValues(entered);
        const CalculationResult previousBefore = previous;
        GuidelineTablesInMemory tables = Tables(k.missingTables);

        Form2Scenarios form2Scenarios;
        AnalysisScenarios analysisScenarios;
        std::vector<const ScenarioRun*> runs;
        std::vector<std::string> notices;
        bool complete = true;
        const SplitOutcome* closingSplit = nullptr;
        if (k.document == form2) {
            form2Scenarios = CalculateForm2Scenarios(entered, tables, previous);
            for (const Form2Reduction& r : form2Scenarios.reductions) runs.push_back(&r.run);
            if (form2Scenarios.closing) runs.push_back(&*form2Scenarios.closing);
            notices = form2Scenarios.notices;
            complete = form2Scenarios.complete;
        } else {
            analysisScenarios = CalculateAnalysisScenarios(entered, tables, previous);
            for (const ClaimsScenario& r : analysisScenarios.taxDependents) runs.push_back(&r.run);
            for (const ClaimsScenario& r : analysisScenarios.everyOtherYear) runs.push_back(&r.run);
            runs.push_back(&analysisScenarios.closing);
            notices = analysisScenarios.notices;
            complete = analysisScenarios.complete;
            if (analysisScenarios.closingSplit) closingSplit = &*analysisScenarios.closingSplit;
        }

        EXPECT_EQ(CaseFieldValues(entered), enteredBefore);
        EXPECT_EQ(ResultDifferences(previous, previousBefore), std::vector<std::string>{});
        EXPECT_EQ(complete, k.complete);
        ASSERT_EQ(runs.size(), k.runs.size());

        CalculationResult last = previous;
        std::vector<std::string> expectedNotices;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(k.runs[i]);
            const CalculationOutcome direct = Calculate(CopyFor(entered, k.runs[i]), tables, last);
            EXPECT_EQ(ResultDifferences(runs[i]->result, direct.result), std::vector<std::string>{});
            EXPECT_EQ(runs[i]->complete, direct.complete);
            EXPECT_EQ(runs[i]->notices, direct.notices);
            expectedNotices.insert(expectedNotices.end(), direct.notices.begin(), direct.notices.end());
            last = direct.result;
        }
        EXPECT_EQ(SplitCustodyOn(entered), closingSplit != nullptr);
        if (closingSplit != nullptr) {
            const SplitOutcome direct = CalculateSplit(entered, tables, last);
            EXPECT_TRUE(closingSplit->complete);
            EXPECT_EQ(closingSplit->split.splitSupportNoncustodial, direct.split.splitSupportNoncustodial);
            EXPECT_EQ(closingSplit->split.splitSupportCustodial, direct.split.splitSupportCustodial);
            EXPECT_EQ(closingSplit->split.splitDifferenceText, direct.split.splitDifferenceText);
            expectedNotices.insert(expectedNotices.end(), direct.notices.begin(), direct.notices.end());
        }
        EXPECT_EQ(notices, expectedNotices);
        EXPECT_EQ(notices.size(), k.notices);
    }
}

}  // namespace
