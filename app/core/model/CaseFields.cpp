/*
 * Builds, once per run, a registry that names every stored field of a SupportCase and gives each
 * name a getter and a setter working on text, together with the numbered lists whose lines are
 * named "<list>.<n>". Each Add helper captures a projection lambda that returns a reference into
 * the case; being generic, that one lambda serves both the const getter and the setter.
 * FindCaseField searches the fixed fields first, then parses a list-entry name and makes and
 * caches a field for it. CaseFieldValues lists every fixed field and then every list line, in
 * registration order. Setters that refuse a text return false and leave the value unchanged.
 */
#include "core/model/CaseFields.h"

#include <charconv>
#include <map>
#include <optional>
#include <utility>

namespace brenmoor {
namespace {

bool SetFlag(int& flag, const std::string& value) {
    // Only the exact texts "0" and "1" are taken; "true" or " 1" are refused and the flag keeps
    // its value.
    if (value != "0" && value != "1") return false;
    flag = value == "1" ? 1 : 0;
    return true;
}

// Fields are reached through projections from the case: generic lambdas
// that serve both reading (const) and writing.

template <typename Project>
void AddText(std::vector<CaseField>& fields, std::string name, Project project) {
    // A text field takes any value, the empty one included, so its setter always succeeds.
    fields.push_back(CaseField{
        std::move(name),
        [project](const SupportCase& c) { return project(c); },
        [project](SupportCase& c, const std::string& value) {
            project(c) = value;
            return true;
        }});
}

template <typename Project>
void AddFlag(std::vector<CaseField>& fields, std::string name, Project project) {
    // The flag is kept as an int and read back with to_string, so 0 and 1 round-trip as "0" and
    // "1".
    fields.push_back(CaseField{
        std::move(name),
        [project](const SupportCase& c) { return std::to_string(project(c)); },
        [project](SupportCase& c, const std::string& value) { return SetFlag(project(c), value); }});
}

template <typename ParentOf>
void AddParent(std::vector<CaseField>& fields, const std::string& prefix, ParentOf parent) {
    using Text = std::string ParentInputs::*;
    // Each pair joins a stored name to a member pointer, so one loop registers all of them. For
    // the noncustodial prefix this gives names such as "noncustodial.wageIncome".
    const std::pair<const char*, Text> texts[] = {
        {"name", &ParentInputs::name},
        {"wageIncome", &ParentInputs::wageIncome},
        {"selfEmploymentIncome", &ParentInputs::selfEmploymentIncome},
        {"alimonyIncome", &ParentInputs::alimonyIncome},
        {"interestIncome", &ParentInputs::interestIncome},
    };
    for (const auto& entry : texts) {
        const auto& name = entry.first;
        const auto member = entry.second;
        // The member pointer is captured by value and applied to whatever parent(c) returns, for
        // both the const and the non-const case.
        AddText(fields, prefix + name, [parent, member](auto& c) -> auto& { return parent(c).*member; });
    }
    // Two other-income items, named from 1: "custodial.otherIncome2.amount" reaches
    // otherIncome[1].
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
        for (const auto& entry : flags) {
        const auto& name = entry.first;
        const auto member = entry.second;
            // This yields names such as "noncustodial.otherIncome1.countsForEic". Each gets its
            // own captured line and member.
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
    for (const auto& entry : moreTexts) {
        const auto& name = entry.first;
        const auto member = entry.second;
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
    for (const auto& entry : credits) {
        const auto& name = entry.first;
        const auto member = entry.second;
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
    for (const auto& entry : overrides) {
        const auto& name = entry.first;
        const auto member = entry.second;
        AddText(fields, prefix + name,
                [parent, member](auto& c) -> auto& { return parent(c).overrides.*member; });
    }
    // This flag is registered last for the parent, so it closes that parent's run of names in
    // CaseFieldValues.
    AddFlag(fields, prefix + "includeSpouseExemption",
            [parent](auto& c) -> auto& { return parent(c).includeSpouseExemption; });
}

// A whole number such as "2" or "-1"; nothing else.
std::optional<int> WholeNumber(const std::string& value) {
    int number = 0;
    const char* end = value.data() + value.size();
    // from_chars takes no leading blanks and no '+', so " 2" and "+2" are refused. "2x" stops
    // before the end and is refused, and a number outside int gives an error.
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // An empty text is refused explicitly, so a blank never counts as 0.
    if (value.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

template <typename Project>
void AddInteger(std::vector<CaseField>& fields, std::string name, Project project) {
    fields.push_back(CaseField{
        std::move(name),
        [project](const SupportCase& c) { return std::to_string(project(c)); },
        [project](SupportCase& c, const std::string& value) {
            const auto number = WholeNumber(value);
            // The value changes only on success, so a refused text leaves the old number in place.
            if (number) project(c) = *number;
            return number.has_value();
        }});
}

template <typename Project>
void AddBool(std::vector<CaseField>& fields, std::string name, Project project) {
    fields.push_back(CaseField{
        std::move(name),
        [project](const SupportCase& c) { return std::string(project(c) ? "1" : "0"); },
        [project](SupportCase& c, const std::string& value) {
            if (value != "0" && value != "1") return false;
            project(c) = value == "1";
            return true;
        }});
}

// The lines of a list, numbered from 1, for the entries "<list>.<n>".
struct ListAccess {
    std::string prefix;  // the list's name followed by "."
    // Returns the list's lines by reference; CaseFieldValues and the list-entry getters read
    // through it without copying.
    std::function<const std::vector<std::string>&(const SupportCase&)> lines;
    // Sets line n (from 1), lengthening the list with empty lines as needed.
    std::function<void(SupportCase&, std::size_t, const std::string&)> setLine;
};

// The fixed fields are known up front, but list lines are unbounded, so lists are kept apart and
// their entries are made on demand.
struct Registry {
    std::vector<CaseField> fields;
    std::vector<ListAccess> lists;
};

// The number of lines as a count: a list grows or shrinks to it.
std::optional<std::size_t> ListCount(const std::string& value) {
    const auto number = WholeNumber(value);
    // Zero is a valid count; negatives and counts above kMaxListEntries are refused. For example,
    // "0" empties a list, while "-1" is refused.
    if (!number || *number < 0 || static_cast<std::size_t>(*number) > kMaxListEntries) return std::nullopt;
    return static_cast<std::size_t>(*number);
}

// An affidavit list: "<name>.count" is empty while the count was never set.
template <typename Project>
void AddAffidavitList(Registry& registry, const std::string& name, Project project) {
    registry.fields.push_back(CaseField{
        name + ".count",
        [project](const SupportCase& c) {
            const AffidavitList& list = project(c);
            // An empty text marks a count that was never set, matching how the client file writes
            // such a list.
            return list.countSet ? std::to_string(list.Count()) : std::string();
        },
        [project](SupportCase& c, const std::string& value) {
            AffidavitList& list = project(c);
            // An empty count resets the whole list to its default: no lines, and countSet clear
            // again. Reading it back then gives empty text.
            if (value.empty()) {
                list = AffidavitList{};
                return true;
            }
            const auto count = ListCount(value);
            if (count) {
                // Resizing cuts or lengthens the list: a count of 3 on five lines keeps the first
                // three, and on one line adds two empty ones. A count set after lines therefore
                // changes them.
                list.lines.resize(*count);
                list.countSet = true;
            }
            return count.has_value();
        }});
    registry.lists.push_back(ListAccess{
        name + ".",
        [project](const SupportCase& c) -> const std::vector<std::string>& { return project(c).lines; },
        [project](SupportCase& c, std::size_t n, const std::string& value) {
            AffidavitList& list = project(c);
            if (list.lines.size() < n) list.lines.resize(n);
            list.lines[n - 1] = value;
            list.countSet = true;
        }});
}

template <typename Project>
void AddLineList(Registry& registry, const std::string& name, Project project) {
    // A plain list always reports its size as a number. Since an empty count text fails
    // WholeNumber, it is refused here rather than resetting the list.
    registry.fields.push_back(CaseField{
        name + ".count",
        [project](const SupportCase& c) { return std::to_string(project(c).size()); },
        [project](SupportCase& c, const std::string& value) {
            const auto count = ListCount(value);
            if (count) project(c).resize(*count);
            return count.has_value();
        }});
    registry.lists.push_back(ListAccess{
        name + ".",
        [project](const SupportCase& c) -> const std::vector<std::string>& { return project(c); },
        [project](SupportCase& c, std::size_t n, const std::string& value) {
            std::vector<std::string>& lines = project(c);
            // Lengthens the list with empty lines up to n, so lines can arrive in any order. n is
            // at least 1, as FindListEntry guarantees.
            if (lines.size() < n) lines.resize(n);
            lines[n - 1] = value;
        }});
}

template <typename InformationOf>
void AddParentDocumentInformation(std::vector<CaseField>& fields, const std::string& prefix,
                                  InformationOf information) {
    using Text = std::string ParentDocumentInformation::*;
    const std::pair<const char*, Text> texts[] = {
        {"partyStreet", &ParentDocumentInformation::partyStreet},
        {"partyCity", &ParentDocumentInformation::partyCity},
        {"partyState", &ParentDocumentInformation::partyState},
        {"partyZip", &ParentDocumentInformation::partyZip},
        {"mailingStreet", &ParentDocumentInformation::mailingStreet},
        {"mailingCity", &ParentDocumentInformation::mailingCity},
        {"mailingState", &ParentDocumentInformation::mailingState},
        {"mailingZip", &ParentDocumentInformation::mailingZip},
        {"homePhone", &ParentDocumentInformation::homePhone},
        {"workPhone", &ParentDocumentInformation::workPhone},
        {"socialSecurityNumber", &ParentDocumentInformation::socialSecurityNumber},
        {"countyOfResidence", &ParentDocumentInformation::countyOfResidence},
        {"birthDate", &ParentDocumentInformation::birthDate},
        {"marriageDate", &ParentDocumentInformation::marriageDate},
        {"driversLicenseNumber", &ParentDocumentInformation::driversLicenseNumber},
        {"employer1Name", &ParentDocumentInformation::employer1Name},
        {"employer1Street", &ParentDocumentInformation::employer1Street},
        {"employer1City", &ParentDocumentInformation::employer1City},
        {"employer1State", &ParentDocumentInformation::employer1State},
        {"employer1Zip", &ParentDocumentInformation::employer1Zip},
        {"employer1Phone", &ParentDocumentInformation::employer1Phone},
        {"employer1Income", &ParentDocumentInformation::employer1Income},
        {"employer2Name", &ParentDocumentInformation::employer2Name},
        {"employer2Street", &ParentDocumentInformation::employer2Street},
        {"employer2City", &ParentDocumentInformation::employer2City},
        {"employer2State", &ParentDocumentInformation::employer2State},
        {"employer2Zip", &ParentDocumentInformation::employer2Zip},
        {"employer2Phone", &ParentDocumentInformation::employer2Phone},
        {"employer2Income", &ParentDocumentInformation::employer2Income},
        {"imputedIncome", &ParentDocumentInformation::imputedIncome},
        {"estimatedIncome", &ParentDocumentInformation::estimatedIncome},
    };
    for (const auto& entry : texts) {
        const auto& name = entry.first;
        const auto member = entry.second;
        // Each address, phone and employer text of a parent becomes
        // "documentInformation.<parent>.<name>".
        AddText(fields, prefix + name, [information, member](auto& c) -> auto& { return information(c).*member; });
    }
    using Number = int ParentDocumentInformation::*;
    const std::pair<const char*, Number> numbers[] = {
        {"incomeByFinancialStatement", &ParentDocumentInformation::incomeByFinancialStatement},
        {"incomeByOtherSources", &ParentDocumentInformation::incomeByOtherSources},
        {"incomeByMedianIncome", &ParentDocumentInformation::incomeByMedianIncome},
    };
    for (const auto& entry : numbers) {
        const auto& name = entry.first;
        const auto member = entry.second;
        // These three are whole numbers, so a text that is not a whole number is refused and the
        // old value kept.
        AddInteger(fields, prefix + name, [information, member](auto& c) -> auto& { return information(c).*member; });
    }
}

void AddDocumentInformation(Registry& registry) {
    std::vector<CaseField>& fields = registry.fields;
    using Text = std::string DocumentInformation::*;
    const std::pair<const char*, Text> texts[] = {
        {"representedParty", &DocumentInformation::representedParty},
        {"petitionerParent", &DocumentInformation::petitionerParent},
        {"lawyerName", &DocumentInformation::lawyerName},
        {"lawyerPin", &DocumentInformation::lawyerPin},
        {"firmName", &DocumentInformation::firmName},
        {"firmStreet", &DocumentInformation::firmStreet},
        {"firmCity", &DocumentInformation::firmCity},
        {"firmState", &DocumentInformation::firmState},
        {"firmZip", &DocumentInformation::firmZip},
        {"firmPhone", &DocumentInformation::firmPhone},
        {"firmFax", &DocumentInformation::firmFax},
        {"county", &DocumentInformation::county},
        {"exhibitNumber", &DocumentInformation::exhibitNumber},
        {"docketNumber", &DocumentInformation::docketNumber},
        {"caseNotes", &DocumentInformation::caseNotes},
        {"deviations", &DocumentInformation::deviations},
        {"requestedSupport", &DocumentInformation::requestedSupport},
        {"worksheetDate", &DocumentInformation::worksheetDate},
        {"worksheetDependents", &DocumentInformation::worksheetDependents},
        {"copyTo1", &DocumentInformation::copyTo1},
        {"copyTo2", &DocumentInformation::copyTo2},
    };
    for (const auto& entry : texts) {
        const auto& name = entry.first;
        const auto member = entry.second;
        AddText(fields, std::string("documentInformation.") + name,
                [member](auto& c) -> auto& { return c.documentInformation.*member; });
    }
    // The same member table serves both parents; only the prefix and the projection differ.
    AddParentDocumentInformation(fields, "documentInformation.noncustodial.",
                                 [](auto& c) -> auto& { return c.documentInformation.noncustodial; });
    AddParentDocumentInformation(fields, "documentInformation.custodial.",
                                 [](auto& c) -> auto& { return c.documentInformation.custodial; });
    // The qualified dependent children are a plain line list, named
    // "documentInformation.qualifiedDependentChildren.<n>", with a count that is always shown.
    AddLineList(registry, "documentInformation.qualifiedDependentChildren",
                [](auto& c) -> auto& { return c.documentInformation.qualifiedDependentChildren; });
}

template <typename DeductionsOf>
void AddIncomeDeductions(std::vector<CaseField>& fields, const std::string& prefix, DeductionsOf deductions) {
    using Text = std::string IncomeDeductions::*;
    const std::pair<const char*, Text> texts[] = {
        {"disabilityUnemploymentInsurance", &IncomeDeductions::disabilityUnemploymentInsurance},
        {"otherDeduction1Description", &IncomeDeductions::otherDeduction1Description},
        {"otherDeduction1Amount", &IncomeDeductions::otherDeduction1Amount},
        {"otherDeduction2Description", &IncomeDeductions::otherDeduction2Description},
        {"otherDeduction2Amount", &IncomeDeductions::otherDeduction2Amount},
    };
    for (const auto& entry : texts) {
        const auto& name = entry.first;
        const auto member = entry.second;
        AddText(fields, prefix + name, [deductions, member](auto& c) -> auto& { return deductions(c).*member; });
    }
}

template <typename DateOf>
void AddAffidavitDate(std::vector<CaseField>& fields, const std::string& prefix, DateOf date) {
    AddText(fields, prefix + "month", [date](auto& c) -> auto& { return date(c).month; });
    AddText(fields, prefix + "day", [date](auto& c) -> auto& { return date(c).day; });
    AddText(fields, prefix + "year", [date](auto& c) -> auto& { return date(c).year; });
}

void AddAffidavit(Registry& registry) {
    std::vector<CaseField>& fields = registry.fields;
    // Each date becomes three text fields, such as "affidavit.statusDate.month", so a blank "Leave
    // the above blank" date is stored like any other text.
    AddAffidavitDate(fields, "affidavit.statusDate.", [](auto& c) -> auto& { return c.affidavit.statusDate; });
    AddAffidavitDate(fields, "affidavit.swornDate.", [](auto& c) -> auto& { return c.affidavit.swornDate; });
    using Text = std::string AffidavitData::*;
    const std::pair<const char*, Text> texts[] = {
        {"retainerFeeNoncustodial", &AffidavitData::retainerFeeNoncustodial},
        {"retainerFeeCustodial", &AffidavitData::retainerFeeCustodial},
        {"spousesSameDwelling", &AffidavitData::spousesSameDwelling},
        {"physicalCareOfChildren", &AffidavitData::physicalCareOfChildren},
        {"childrenResidence", &AffidavitData::childrenResidence},
        {"requestedChildSupport", &AffidavitData::requestedChildSupport},
        {"requestedSpousalSupport", &AffidavitData::requestedSpousalSupport},
        {"requestedAttorneyFees", &AffidavitData::requestedAttorneyFees},
    };
    for (const auto& entry : texts) {
        const auto& name = entry.first;
        const auto member = entry.second;
        AddText(fields, std::string("affidavit.") + name, [member](auto& c) -> auto& { return c.affidavit.*member; });
    }
    AddIncomeDeductions(fields, "affidavit.incomeDeductions.noncustodial.",
                        [](auto& c) -> auto& { return c.affidavit.incomeDeductions.noncustodial; });
    AddIncomeDeductions(fields, "affidavit.incomeDeductions.custodial.",
                        [](auto& c) -> auto& { return c.affidavit.incomeDeductions.custodial; });

    // The texts left in the three pages' entry boxes are stored with the case, just like the
    // printed fields.
    AddText(fields, "affidavit.assetEntry.description", [](auto& c) -> auto& { return c.affidavit.assetEntry.description; });
    AddText(fields, "affidavit.assetEntry.ownershipName",
            [](auto& c) -> auto& { return c.affidavit.assetEntry.ownershipName; });
    AddText(fields, "affidavit.assetEntry.marketValue", [](auto& c) -> auto& { return c.affidavit.assetEntry.marketValue; });
    AddText(fields, "affidavit.assetEntry.encumbrance", [](auto& c) -> auto& { return c.affidavit.assetEntry.encumbrance; });
    AddText(fields, "affidavit.expenseEntry.description",
            [](auto& c) -> auto& { return c.affidavit.expenseEntry.description; });
    AddText(fields, "affidavit.expenseEntry.amount", [](auto& c) -> auto& { return c.affidavit.expenseEntry.amount; });
    AddText(fields, "affidavit.installmentEntry.description",
            [](auto& c) -> auto& { return c.affidavit.installmentEntry.description; });
    AddText(fields, "affidavit.installmentEntry.monthlyPayment",
            [](auto& c) -> auto& { return c.affidavit.installmentEntry.monthlyPayment; });
    AddText(fields, "affidavit.installmentEntry.balanceDue",
            [](auto& c) -> auto& { return c.affidavit.installmentEntry.balanceDue; });

    for (const ExpenseCategoryText& category : ExpenseCategories()) {
        // IndexOf maps the category to its array place, the same place AffidavitData::List uses,
        // so the flag and the list of a category stay paired.
        const std::size_t index = IndexOf(category.category);
        // The name carries the category's key, giving one "affidavit.suggestionsSuppressed.<key>"
        // field per expense category.
        AddBool(fields, "affidavit.suggestionsSuppressed." + std::string(category.key),
                [index](auto& c) -> auto& { return c.affidavit.suggestionsSuppressed[index]; });
    }
    for (const AssetCategoryText& category : AssetCategories()) {
        const std::size_t index = IndexOf(category.category);
        // Each asset category gets a "<name>.count" field and numbered lines "<name>.<n>".
        AddAffidavitList(registry, "affidavit.assetLists." + std::string(category.key),
                         [index](auto& c) -> auto& { return c.affidavit.assetLists[index]; });
    }
    for (const ExpenseCategoryText& category : ExpenseCategories()) {
        const std::size_t index = IndexOf(category.category);
        AddAffidavitList(registry, "affidavit.expenseLists." + std::string(category.key),
                         [index](auto& c) -> auto& { return c.affidavit.expenseLists[index]; });
    }
    // Installments are one list without categories, so the name has no key.
    AddAffidavitList(registry, "affidavit.installments", [](auto& c) -> auto& { return c.affidavit.installments; });
}

Registry BuildRegistry() {
    Registry registry;
    std::vector<CaseField>& fields = registry.fields;
    // The order of the calls below is the order of CaseFields() and of CaseFieldValues().
    AddText(fields, "supportChildren", [](auto& c) -> auto& { return c.supportChildren; });
    AddText(fields, "visitationBand", [](auto& c) -> auto& { return c.visitationBand; });
    AddFlag(fields, "preventCreditUpdate", [](auto& c) -> auto& { return c.preventCreditUpdate; });
    AddFlag(fields, "keepSpousalSupportTaxable", [](auto& c) -> auto& { return c.keepSpousalSupportTaxable; });
    AddParent(fields, "noncustodial.", [](auto& c) -> auto& { return c.noncustodial; });
    AddParent(fields, "custodial.", [](auto& c) -> auto& { return c.custodial; });

    AddInteger(fields, "splitCustodyMode", [](auto& c) -> auto& { return c.splitCustodyMode; });
    AddText(fields, "splitChildrenWithCustodial", [](auto& c) -> auto& { return c.splitChildrenWithCustodial; });
    AddText(fields, "splitChildrenWithNoncustodial", [](auto& c) -> auto& { return c.splitChildrenWithNoncustodial; });
    AddFlag(fields, "showWeeklyAmount", [](auto& c) -> auto& { return c.showWeeklyAmount; });
    AddText(fields, "filePassword", [](auto& c) -> auto& { return c.filePassword; });
    // The names are numbered from 1: reservedCase1 and reservedCase2 reach indexes 0 and 1.
    for (std::size_t i = 0; i < 2; ++i) {
        AddText(fields, "reservedCase" + std::to_string(i + 1), [i](auto& c) -> auto& { return c.reservedCase[i]; });
    }
    // In the same way, reservedRemembered1 to reservedRemembered4 reach indexes 0 to 3.
    for (std::size_t i = 0; i < 4; ++i) {
        AddText(fields, "reservedRemembered" + std::to_string(i + 1),
                [i](auto& c) -> auto& { return c.reservedRemembered[i]; });
    }
    AddDocumentInformation(registry);
    AddAffidavit(registry);
    return registry;
}

const Registry& TheRegistry() {
    // A function-local static is built on the first call, and the language makes that
    // initialization happen once. The lambdas and names then live for the whole run, so pointers
    // to fields stay valid.
    static const Registry registry = BuildRegistry();
    return registry;
}

// "<list>.<n>" with n from 1, written without leading zeros.
std::optional<std::pair<const ListAccess*, std::size_t>> FindListEntry(std::string_view name) {
    for (const ListAccess& list : TheRegistry().lists) {
        // The first list whose prefix matches decides the outcome. A bad number after it ends the
        // search instead of trying the later lists.
        if (name.substr(0, list.prefix.size()) != list.prefix) continue;
        const std::string number(name.substr(list.prefix.size()));
        // A leading zero is refused, so "x.01" cannot name the same line as "x.1", and "0" is
        // refused because lines count from 1.
        if (number.empty() || number[0] == '0') return std::nullopt;
        // ListCount also refuses text that is not a number and numbers above kMaxListEntries, so
        // "x.abc" names nothing.
        const auto n = ListCount(number);
        if (!n) return std::nullopt;
        return std::make_pair(&list, *n);
    }
    return std::nullopt;
}

}  // namespace

const std::vector<CaseField>& CaseFields() { return TheRegistry().fields; }

const CaseField* FindCaseField(std::string_view name) {
    // Fixed fields are searched first, so "<list>.count" is found here before FindListEntry would
    // refuse "count" as a line number.
    for (const CaseField& field : CaseFields()) {
        if (field.name == name) return &field;
    }
    const auto entry = FindListEntry(name);
    if (!entry) return nullptr;
    // List entries are made when first asked for and kept for the run, so
    // the pointer stays valid like that of any other field.
    static std::map<std::string, CaseField, std::less<>> entries;
    if (const auto known = entries.find(name); known != entries.end()) return &known->second;
    const ListAccess* list = entry->first;
    const std::size_t n = entry->second;
    CaseField field{
        std::string(name),
        [list, n](const SupportCase& c) {
            const std::vector<std::string>& lines = list->lines(c);
            return n <= lines.size() ? lines[n - 1] : std::string();
        },
        [list, n](SupportCase& c, const std::string& value) {
            // Writing a line always succeeds; it lengthens the list as needed.
            list->setLine(c, n, value);
            return true;
        }};
    // emplace returns the node just made, and its address is what callers keep.
    return &entries.emplace(std::string(name), std::move(field)).first->second;
}

std::vector<std::pair<std::string, std::string>> CaseFieldValues(const SupportCase& supportCase) {
    std::vector<std::pair<std::string, std::string>> values;
    // Every fixed field comes first, list counts included. An affidavit list whose count was never
    // set therefore appears with an empty count.
    for (const CaseField& field : CaseFields()) values.emplace_back(field.name, field.get(supportCase));
    for (const ListAccess& list : TheRegistry().lists) {
        const std::vector<std::string>& lines = list.lines(supportCase);
        // Every line is listed from 1 up to the list's length, empty lines included, so writing
        // these values back rebuilds the same lengths.
        for (std::size_t n = 1; n <= lines.size(); ++n) values.emplace_back(list.prefix + std::to_string(n), lines[n - 1]);
    }
    return values;
}

}  // namespace brenmoor
