/*
 * Builds, once, a table that lets code read and write any input of a SupportCase as a string by
 * its name. Each entry pairs a name with a getter and a setter made from one projection lambda
 * that returns a reference into the case. AddText accepts any string, while AddFlag accepts only
 * "0" or "1". AddParent adds the same block of entries for one parent under a prefix, and
 * CaseFields keeps the table in a function-local static that FindCaseField searches.
 */
#include "case/CaseFields.h"

namespace brenmoor {
namespace {

bool SetFlag(int& flag, const std::string& value) {
    // Only the exact strings "0" and "1" are taken; anything else, such as "true", " 1" or an
    // empty string, returns false and leaves the flag as it was.
    if (value != "0" && value != "1") return false;
    flag = value == "1" ? 1 : 0;
    return true;
}

// Fields are reached through projections from the case: generic lambdas
// that serve both reading (const) and writing.

template <typename Project>
void AddText(std::vector<CaseField>& fields, std::string name, Project project) {
    fields.push_back(CaseField{
        std::move(name),
        [project](const SupportCase& c) { return project(c); },
        [project](SupportCase& c, const std::string& value) {
            // Text fields take any string, so this setter never reports failure and stores the
            // value unchecked.
            project(c) = value;
            return true;
        }});
}

template <typename Project>
void AddFlag(std::vector<CaseField>& fields, std::string name, Project project) {
    // The getter turns the int into decimal text, so a stored 1 reads back as "1".
    fields.push_back(CaseField{
        std::move(name),
        [project](const SupportCase& c) { return std::to_string(project(c)); },
        [project](SupportCase& c, const std::string& value) { return SetFlag(project(c), value); }});
}

// Each name is the prefix plus the member's name, added in a fixed order: identity and income
// texts, the two other-income lines, the remaining texts, credits, overrides, then the spouse
// exemption flag. That makes 49 entries per parent.
template <typename ParentOf>
void AddParent(std::vector<CaseField>& fields, const std::string& prefix, ParentOf parent) {
    using Text = std::string ParentInputs::*;
    const std::pair<const char*, Text> texts[] = {
        {"name", &ParentInputs::name},
        {"wageIncome", &ParentInputs::wageIncome},
        {"selfEmploymentIncome", &ParentInputs::selfEmploymentIncome},
        {"alimonyIncome", &ParentInputs::alimonyIncome},
        {"interestIncome", &ParentInputs::interestIncome},
    };
    for (const auto& [name, member] : texts) {
        // The explicit auto& return keeps the projection a reference; without it the lambda would
        // return a copy, and the setter would change only that copy.
        AddText(fields, prefix + name, [parent, member](auto& c) -> auto& { return parent(c).*member; });
    }
    // Indexes 0 and 1 of otherIncome are used without a bound check, so the member must hold at
    // least two items.
    for (std::size_t line = 0; line < 2; ++line) {
        const std::string item = prefix + "otherIncome" + std::to_string(line + 1) + ".";
        AddText(fields, item + "description",
                [parent, line](auto& c) -> auto& { return parent(c).otherIncome[line].description; });
        AddText(fields, item + "amount",
                [parent, line](auto& c) -> auto& { return parent(c).otherIncome[line].amount; });
        using Flag = int OtherIncomeItem::*;
        const std::pair<const char*, Flag> flags[] = {
            {"countsForFederal", &OtherIncomeItem::countsForFederal},
            {"countsForState", &OtherIncomeItem::countsForState},
            {"countsForFica", &OtherIncomeItem::countsForFica},
            {"countsForEic", &OtherIncomeItem::countsForEic},
        };
        for (const auto& [name, member] : flags) {
            AddFlag(fields, item + name,
                    [parent, line, member](auto& c) -> auto& { return parent(c).otherIncome[line].*member; });
        }
    }
    const std::pair<const char*, Text> moreTexts[] = {
        {"qualifiedAdditionalDependents", &ParentInputs::qualifiedAdditionalDependents},
        {"dependentChildren", &ParentInputs::dependentChildren},
        {"eicChildren", &ParentInputs::eicChildren},
        {"over65", &ParentInputs::over65},
        {"blind", &ParentInputs::blind},
        {"filingStatus", &ParentInputs::filingStatus},
        {"unionDues", &ParentInputs::unionDues},
        {"mandatoryPension", &ParentInputs::mandatoryPension},
        {"medicalInsurance", &ParentInputs::medicalInsurance},
        {"unreimbursedMedical", &ParentInputs::unreimbursedMedical},
        {"priorChildSupport", &ParentInputs::priorChildSupport},
        {"priorSpousalSupport", &ParentInputs::priorSpousalSupport},
        {"priorMedicalSupport", &ParentInputs::priorMedicalSupport},
        {"childCareExpenses", &ParentInputs::childCareExpenses},
        {"childrenInChildCare", &ParentInputs::childrenInChildCare},
    };
    for (const auto& [name, member] : moreTexts) {
        AddText(fields, prefix + name, [parent, member](auto& c) -> auto& { return parent(c).*member; });
    }
    using CreditText = std::string AdditionalCredits::*;
    const std::pair<const char*, CreditText> credits[] = {
        {"federalCreditDescription", &AdditionalCredits::federalCreditDescription},
        {"federalCreditAmount", &AdditionalCredits::federalCreditAmount},
        {"stateCreditDescription", &AdditionalCredits::stateCreditDescription},
        {"stateCreditAmount", &AdditionalCredits::stateCreditAmount},
        {"dependentsAge17AndOlder", &AdditionalCredits::dependentsAge17AndOlder},
        {"schoolDistrict", &AdditionalCredits::schoolDistrict},
    };
    for (const auto& [name, member] : credits) {
        AddText(fields, prefix + name,
                [parent, member](auto& c) -> auto& { return parent(c).credits.*member; });
    }
    using OverrideText = std::string Overrides::*;
    const std::pair<const char*, OverrideText> overrides[] = {
        {"federalTaxOverride", &Overrides::federalTaxOverride},
        {"stateTaxOverride", &Overrides::stateTaxOverride},
        {"ficaOverride", &Overrides::ficaOverride},
        {"federalStandardDeductionOverride", &Overrides::federalStandardDeductionOverride},
        {"stateStandardDeductionOverride", &Overrides::stateStandardDeductionOverride},
        {"earnedIncomeCreditOverride", &Overrides::earnedIncomeCreditOverride},
        {"childCareFederalCreditOverride", &Overrides::childCareFederalCreditOverride},
        {"childCareStateCreditOverride", &Overrides::childCareStateCreditOverride},
        {"childCareStateRefundOverride", &Overrides::childCareStateRefundOverride},
        {"netChildCareOverride", &Overrides::netChildCareOverride},
    };
    for (const auto& [name, member] : overrides) {
        AddText(fields, prefix + name,
                [parent, member](auto& c) -> auto& { return parent(c).overrides.*member; });
    }
    AddFlag(fields, prefix + "includeSpouseExemption",
            [parent](auto& c) -> auto& { return parent(c).includeSpouseExemption; });
}

// The case-wide inputs come first, then the noncustodial block and the custodial block, so the
// table keeps the order of these calls.
std::vector<CaseField> BuildFields() {
    std::vector<CaseField> fields;
    AddText(fields, "supportChildren", [](auto& c) -> auto& { return c.supportChildren; });
    AddText(fields, "visitationBand", [](auto& c) -> auto& { return c.visitationBand; });
    AddFlag(fields, "preventCreditUpdate", [](auto& c) -> auto& { return c.preventCreditUpdate; });
    AddFlag(fields, "keepSpousalSupportTaxable", [](auto& c) -> auto& { return c.keepSpousalSupportTaxable; });
    AddParent(fields, "noncustodial.", [](auto& c) -> auto& { return c.noncustodial; });
    AddParent(fields, "custodial.", [](auto& c) -> auto& { return c.custodial; });
    return fields;
}

}  // namespace

const std::vector<CaseField>& CaseFields() {
    // Built on the first call only. C++ runs this initialization once even with concurrent
    // callers, and the vector lives until exit, so references and pointers into it stay valid.
    static const std::vector<CaseField> fields = BuildFields();
    return fields;
}

const CaseField* FindCaseField(std::string_view name) {
    for (const CaseField& field : CaseFields()) {
        // A linear scan that compares whole names and returns the first match; a partial name such
        // as "noncustodial." matches nothing.
        if (field.name == name) return &field;
    }
    return nullptr;
}

}  // namespace brenmoor
