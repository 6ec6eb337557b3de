#include <gtest/gtest.h>

#include <set>

#include "case/CaseFields.h"

namespace {

using brenmoor::CaseFields;
using brenmoor::FindCaseField;
using brenmoor::SupportCase;

TEST(CaseFields, AFreshCaseHasTheProgramsStartValues) {
    const SupportCase c;
    struct Case {
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"supportChildren", "1"},
        {"visitationBand", "0 to 127"},
        {"noncustodial.filingStatus", "Single"},
        {"custodial.filingStatus", "Head of House"},
        {"noncustodial.dependentChildren", "0"},
        {"custodial.dependentChildren", "1"},
        {"custodial.otherIncome2.countsForFederal", "1"},
        {"custodial.otherIncome2.countsForState", "1"},
        {"custodial.otherIncome2.countsForFica", "1"},
        {"custodial.otherIncome2.countsForEic", "0"},
        {"noncustodial.over65", "No"},
        {"noncustodial.schoolDistrict", " (none selected) "},
        {"noncustodial.dependentsAge17AndOlder", "0"},
        {"noncustodial.wageIncome", ""},
        {"preventCreditUpdate", "0"},
    };
    for (const Case& k : cases) {
        const auto* field = FindCaseField(k.field);
        ASSERT_NE(field, nullptr) << k.field;
        EXPECT_EQ(field->get(c), k.value) << k.field;
    }
    EXPECT_EQ(c.monthlySupport, "$50.00");
}

TEST(CaseFields, EveryFieldIsItsOwnAndHoldsWhatIsSet) {
    std::set<std::string> names;
    SupportCase c;
    for (const auto& field : CaseFields()) {
        EXPECT_TRUE(names.insert(field.name).second) << "duplicate " << field.name;
        ASSERT_TRUE(field.set(c, "1")) << field.name;
    }
    // Setting one field changes that field only.
    SupportCase fresh;
    for (const auto& field : CaseFields()) {
        SupportCase changed;
        const std::string value = field.get(fresh) == "1" ? "0" : "1";
        ASSERT_TRUE(field.set(changed, value));
        for (const auto& other : CaseFields()) {
            EXPECT_EQ(other.get(changed), &other == &field ? value : other.get(fresh)) << field.name << " -> " << other.name;
        }
    }
}

TEST(CaseFields, FlagsTakeOnlyCheckValues) {
    SupportCase c;
    const auto* flag = FindCaseField("noncustodial.otherIncome1.countsForState");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->set(c, "yes"));
    EXPECT_TRUE(flag->set(c, "0"));
    EXPECT_EQ(c.noncustodial.otherIncome[0].countsForState, 0);
    EXPECT_EQ(FindCaseField("noncustodial.nonsense"), nullptr);
}

}  // namespace
