#include "core/engine/CaseComparison.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "core/engine/CaseCalculation.h"
#include "core/engine/SplitCustody.h"
#include "core/model/CaseFields.h"

namespace brenmoor {
namespace {

// How an input's value is shown.
enum class Shown {
    Text,        // as typed
    CheckBox,    // "1" is "Yes", anything else "No"
    SplitCustody,  // the mode with both counts
};

// An input the comparison knows by name: its label, its fields, and whether
// the calculation reads it.
struct KnownInput {
    std::string label;
    std::string parent;
    std::vector<std::string> fields;
    bool reachesSupport = true;
    Shown shown = Shown::Text;
    // The federal credit line is the program's own while neither case keeps
    // it from being updated: then it follows the other inputs and is no
    // input of its own.
    bool federalCreditLine = false;
};

void AddParentInputs(std::vector<KnownInput>& inputs, const std::string& prefix, const std::string& parent) {
    const auto add = [&](std::string label, const std::string& field, bool reaches = true, Shown shown = Shown::Text,
                         bool creditLine = false) {
        inputs.push_back({std::move(label), parent, {prefix + field}, reaches, shown, creditLine});
    };
    add(parent == "Noncustodial" ? "Non Custodial Parent Name" : "Custodial Parent Name", "name", false);
    add("Wage Income", "wageIncome");
    add("Self Employment", "selfEmploymentIncome");
    add("Alimony", "alimonyIncome");
    add("Interest", "interestIncome");
    for (int line = 1; line <= 2; ++line) {
        const std::string item = "otherIncome" + std::to_string(line) + ".";
        const std::string name = "Other Income " + std::to_string(line) + " - ";
        add(name + "Describe Income", item + "description", false);
        add(name + "Amount", item + "amount");
        add(name + "Federal Tax", item + "countsForFederal", true, Shown::CheckBox);
        add(name + "State Tax", item + "countsForState", true, Shown::CheckBox);
        add(name + "FICA", item + "countsForFica", true, Shown::CheckBox);
        add(name + "*EIC", item + "countsForEic", false, Shown::CheckBox);
    }
    add("Qualified Additional Dependents", "qualifiedAdditionalDependents");
    add("Number of Dependent Children", "dependentChildren");
    add("Number of Children for EIC", "eicChildren", false);
    add("Over age 65?", "over65");
    add("Blind?", "blind");
    add("Tax Filing Status", "filingStatus");
    add("Union Dues", "unionDues");
    add("Mandatory Pension", "mandatoryPension");
    add("Medical Insurance", "medicalInsurance");
    add("Unreimbursed Medical Paid ($300 maximum per year)", "unreimbursedMedical");
    add("Child Support, Prior Order", "priorChildSupport");
    add("Spousal Support, Prior Order", "priorSpousalSupport");
    add("Medical Support, Prior Order", "priorMedicalSupport");
    add("Child Care Expenses", "childCareExpenses");
    add("Number of Children in Childcare", "childrenInChildCare");
    add("Federal Credits - Description", "federalCreditDescription", false, Shown::Text, true);
    add("Federal Credits - Amount", "federalCreditAmount", true, Shown::Text, true);
    add("State Credits - Description", "stateCreditDescription", false);
    add("State Credits - Amount", "stateCreditAmount");
    add("Number of Dependents Age Seventeen and Older", "dependentsAge17AndOlder");
    add("School District Surtax", "schoolDistrict");
    add("Federal Tax Override", "federalTaxOverride");
    add("State Tax Override", "stateTaxOverride");
    add("FICA Override", "ficaOverride");
    add("Federal Standard Deduction", "federalStandardDeductionOverride");
    add("State Standard Deduction", "stateStandardDeductionOverride");
    add("Earned Income Credit Override", "earnedIncomeCreditOverride", false);
    add("Child Care Overrides - Federal Tax  Credits", "childCareFederalCreditOverride");
    add("Child Care Overrides - State Tax Credits", "childCareStateCreditOverride");
    add("Child Care Overrides - State Tax Refund", "childCareStateRefundOverride");
    add("Child Care Overrides - Child Care - Net Expenses", "netChildCareOverride");
    add("Include spouse as a personal tax exemption", "includeSpouseExemption", false, Shown::CheckBox);
}

// The inputs in the order of the main screen, the case-wide ones after the
// parents'.
const std::vector<KnownInput>& KnownInputs() {
    static const std::vector<KnownInput> inputs = [] {
        std::vector<KnownInput> all;
        AddParentInputs(all, "noncustodial.", "Noncustodial");
        AddParentInputs(all, "custodial.", "Custodial");
        all.push_back({"Number of Support Children", "", {"supportChildren"}});
        all.push_back({"Non-custodial court ordered visitation days per year", "", {"visitationBand"}});
        all.push_back({"Split Custody", "",
                       {"splitCustodyMode", "splitChildrenWithNoncustodial", "splitChildrenWithCustodial"},
                       true, Shown::SplitCustody});
        all.push_back({"Prevent automatic updating of the Child Tax Credit", "", {"preventCreditUpdate"}, true,
                       Shown::CheckBox});
        all.push_back({"Keep spousal support in taxable income", "", {"keepSpousalSupportTaxable"}, true,
                       Shown::CheckBox});
        all.push_back({"Form 1 - Show weekly child support amount", "", {"showWeeklyAmount"}, false,
                       Shown::CheckBox});
        return all;
    }();
    return inputs;
}

// Fields no comparison shows: the password the file was saved with, the
// values older editions kept that nothing uses, and whether the affidavit
// screen offers its suggestions (a state of that screen, not of the case).
bool NeverShown(const std::string& name) {
    return name == "filePassword" || name.starts_with("reservedCase") || name.starts_with("reservedRemembered") ||
           name.starts_with("affidavit.suggestionsSuppressed.");
}

// A list whose count was never set is as empty as one of no lines.
std::string Normalised(const std::string& name, const std::string& value) {
    return value.empty() && name.ends_with(".count") ? "0" : value;
}

std::string FieldValue(const SupportCase& supportCase, const std::string& name) {
    const CaseField* field = FindCaseField(name);
    return field != nullptr ? field->get(supportCase) : std::string();
}

std::string ShownValue(const KnownInput& input, const SupportCase& supportCase) {
    switch (input.shown) {
        case Shown::Text: return FieldValue(supportCase, input.fields.front());
        case Shown::CheckBox: return FieldValue(supportCase, input.fields.front()) == "1" ? "Yes" : "No";
        case Shown::SplitCustody:
            if (!SplitCustodyOn(supportCase)) return "Off";
            return "On: " + supportCase.splitChildrenWithNoncustodial + " with the noncustodial parent, " +
                   supportCase.splitChildrenWithCustodial + " with the custodial parent";
    }
    return {};
}

// "employer1Name" as "Employer 1 name".
std::string Words(const std::string& name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        const bool previousDigit = i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1])) != 0;
        if (i > 0 && (upper || (digit && !previousDigit) || (!digit && previousDigit))) words += ' ';
        words += upper && i > 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

// A field of the information for documents or of the affidavit, named after
// its window and its place in it: "Affidavit of Financial Status: Asset
// lists - Cash - Line 3".
std::pair<std::string, std::string> DocumentFieldLabel(const std::string& name) {
    std::vector<std::string> parts(1);
    for (const char c : name) {
        if (c == '.') parts.emplace_back();
        else parts.back() += c;
    }
    std::string area = parts.front() == "affidavit" ? "Affidavit of Financial Status"
                       : parts.front() == "documentInformation" ? "Information For Forms and Documents"
                                                                : Words(parts.front());
    std::string parent;
    std::string label;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == "noncustodial" || part == "custodial") {
            parent = part == "noncustodial" ? "Noncustodial" : "Custodial";
            continue;
        }
        std::string words = part == "count" ? "Number of lines"
                            : !part.empty() && std::all_of(part.begin(), part.end(),
                                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })
                                ? "Line " + part
                                : Words(part);
        label += (label.empty() ? "" : " - ") + words;
    }
    if (parts.size() == 1) return {area, parent};
    return {area + ": " + label, parent};
}

InputDifference DifferenceOf(const KnownInput& input, const SupportCase& ours, const SupportCase& theirs) {
    InputDifference difference;
    difference.label = input.label;
    difference.parent = input.parent;
    difference.ours = ShownValue(input, ours);
    difference.theirs = ShownValue(input, theirs);
    difference.fields = input.fields;
    difference.reachesSupport = input.reachesSupport;
    return difference;
}

// Every input in which the cases differ, in the order of the main screen,
// then the other parts of the case in the order of the client file.
std::vector<InputDifference> FindDifferences(const ComparedCase& ours, const ComparedCase& theirs) {
    const SupportCase& a = ours.supportCase;
    const SupportCase& b = theirs.supportCase;
    const bool creditLinesTyped = a.preventCreditUpdate != 0 || b.preventCreditUpdate != 0;
    std::vector<InputDifference> differences;
    std::set<std::string> known;
    for (const KnownInput& input : KnownInputs()) {
        known.insert(input.fields.begin(), input.fields.end());
        if (input.federalCreditLine && !creditLinesTyped) continue;
        if (ShownValue(input, a) != ShownValue(input, b)) differences.push_back(DifferenceOf(input, a, b));
    }
    const std::string ourClaims = EveryOtherYearText(ours.everyOtherYear);
    const std::string theirClaims = EveryOtherYearText(theirs.everyOtherYear);
    if (ourClaims != theirClaims) {
        InputDifference claims;
        claims.label = "Claiming the children every other year";
        claims.ours = ourClaims;
        claims.theirs = theirClaims;
        claims.everyOtherYear = true;
        differences.push_back(std::move(claims));
    }

    // The rest of the case, lines of lists included, by name.
    std::vector<std::pair<std::string, std::string>> ourValues = CaseFieldValues(a);
    std::map<std::string, std::string> theirValues;
    std::vector<std::string> theirOrder;
    for (auto& [name, value] : CaseFieldValues(b)) {
        theirOrder.push_back(name);
        theirValues.emplace(name, std::move(value));
    }
    std::set<std::string> seen;
    const auto compare = [&](const std::string& name, const std::string& ourText, const std::string& theirText) {
        if (!seen.insert(name).second || known.count(name) != 0 || NeverShown(name)) return;
        const std::string ourValue = Normalised(name, ourText);
        const std::string theirValue = Normalised(name, theirText);
        if (ourValue == theirValue) return;
        auto [label, parent] = DocumentFieldLabel(name);
        InputDifference difference;
        difference.label = std::move(label);
        difference.parent = std::move(parent);
        difference.ours = ourValue;
        difference.theirs = theirValue;
        difference.fields = {name};
        difference.reachesSupport = false;
        differences.push_back(std::move(difference));
    };
    for (const auto& [name, value] : ourValues) {
        const auto their = theirValues.find(name);
        compare(name, value, their != theirValues.end() ? their->second : std::string());
    }
    std::map<std::string, std::string> ourMap(ourValues.begin(), ourValues.end());
    for (const std::string& name : theirOrder) compare(name, ourMap[name], theirValues[name]);
    return differences;
}

double SignedSupport(const CaseCalculation& calculation) {
    if (calculation.split && calculation.split->complete) {
        const SplitResult& split = calculation.split->split;
        return split.splitOwedBy == "C" ? -split.splitDifference : split.splitDifference;
    }
    return calculation.calculation.result.monthlySupport;
}

int CalculationsOf(const CaseCalculation& calculation) { return calculation.split ? 3 : 1; }

}  // namespace

std::string EveryOtherYearText(const std::optional<EveryOtherYearChoices>& choices) {
    if (!choices) return "No";
    return "Next year: the noncustodial parent claims " + choices->noncustodial.dependentChildren + " filing as " +
           choices->noncustodial.filingStatus + ", the custodial parent " + choices->custodial.dependentChildren +
           " filing as " + choices->custodial.filingStatus;
}

CaseSupportOutcome CalculateCaseSupport(const ComparedCase& side, GuidelineTables& tables) {
    CaseSupportOutcome outcome;
    // As after opening a client file: the split pass always follows.
    const CaseCalculation year = CalculateCase(side.supportCase, tables, {}, SplitPass::always);
    outcome.calculations += CalculationsOf(year);
    if (!year.complete) {
        outcome.complete = false;
        outcome.failure = year.failure;
        return outcome;
    }
    CaseSupport& support = outcome.support;
    const CalculationResult& result = year.calculation.result;
    support.netMonthlyIncomeNoncustodial = result.noncustodial.netMonthlyIncome;
    support.netMonthlyIncomeCustodial = result.custodial.netMonthlyIncome;
    support.guidelinePercentage = result.guidelinePercentage;
    if (year.split) {
        const SplitResult& split = year.split->split;
        support.splitCustody = true;
        support.splitSupportNoncustodial = split.splitSupportNoncustodial;
        support.splitSupportCustodial = split.splitSupportCustodial;
        support.splitPercentageNoncustodial = split.splitPercentageNoncustodial;
        support.splitPercentageCustodial = split.splitPercentageCustodial;
    }
    double signedSupport = SignedSupport(year);
    if (side.everyOtherYear) {
        // As Form 1 builds the two years: next year's claims on the case as
        // the first year left it.
        const EveryOtherYearScenario scenario = EveryOtherYearScenarioFor(year.supportCase, *side.everyOtherYear);
        const CaseCalculation next =
            CalculateCase(NextYearCase(year.supportCase, scenario), tables, result, SplitPass::always);
        outcome.calculations += CalculationsOf(next);
        if (!next.complete) {
            outcome.complete = false;
            outcome.failure = next.failure;
            return outcome;
        }
        const auto yearSupport = [](const CaseCalculation& calculation) {
            const SplitResult split = calculation.split ? calculation.split->split : SplitResult{};
            const double amount =
                EveryOtherYearMonthlySupport(calculation.supportCase, calculation.calculation.result, split);
            return EveryOtherYearOwedBy(calculation.supportCase, split) == "C" ? -amount : amount;
        };
        support.everyOtherYear = true;
        support.yearOneSigned = yearSupport(year);
        support.yearTwoSigned = yearSupport(next);
        signedSupport = (support.yearOneSigned + support.yearTwoSigned) / 2;
    }
    support.monthlySupport = std::fabs(signedSupport);
    if (!support.splitCustody) {
        support.owedBy = "NC";
    } else {
        support.owedBy = signedSupport > 0 ? "NC" : signedSupport < 0 ? "C" : "";
    }
    return outcome;
}

void TakeDifference(SupportCase& ours, const SupportCase& theirs, const InputDifference& difference) {
    for (const std::string& name : difference.fields) {
        if (const CaseField* field = FindCaseField(name)) field->set(ours, field->get(theirs));
    }
}

CaseComparison CompareCases(const ComparedCase& ours, const ComparedCase& theirs, GuidelineTables& tables) {
    CaseComparison comparison;
    const auto stop = [&comparison](const CaseSupportOutcome& outcome) {
        comparison.calculations += outcome.calculations;
        if (outcome.complete) return false;
        comparison.complete = false;
        comparison.failure = outcome.failure;
        return true;
    };
    const CaseSupportOutcome ourOutcome = CalculateCaseSupport(ours, tables);
    if (stop(ourOutcome)) return comparison;
    const CaseSupportOutcome theirOutcome = CalculateCaseSupport(theirs, tables);
    if (stop(theirOutcome)) return comparison;
    comparison.ours = ourOutcome.support;
    comparison.theirs = theirOutcome.support;
    const double ourSupport = comparison.ours.SignedAmount();
    comparison.wholeDifference = comparison.theirs.SignedAmount() - ourSupport;

    double explained = 0;
    for (InputDifference& difference : FindDifferences(ours, theirs)) {
        if (!difference.reachesSupport) {
            comparison.withoutEffect.push_back(std::move(difference));
            continue;
        }
        ComparedCase taken = ours;
        if (difference.everyOtherYear) {
            taken.everyOtherYear = theirs.everyOtherYear;
        } else {
            TakeDifference(taken.supportCase, theirs.supportCase, difference);
        }
        const CaseSupportOutcome outcome = CalculateCaseSupport(taken, tables);
        if (stop(outcome)) return comparison;
        difference.supportIfTaken = outcome.support.SignedAmount();
        difference.effect = difference.supportIfTaken - ourSupport;
        explained += difference.effect;
        comparison.differences.push_back(std::move(difference));
    }
    // Every input that reaches a figure taken at once is their case, so what
    // the effects one at a time do not explain is the inputs' interaction.
    comparison.interaction = comparison.wholeDifference - explained;
    // By the effect in whole cents, as shown, so that effects that differ
    // only in the last bits keep the order of the main screen.
    const auto cents = [](double effect) { return std::llround(std::fabs(effect) * 100); };
    std::stable_sort(comparison.differences.begin(), comparison.differences.end(),
                     [&cents](const InputDifference& a, const InputDifference& b) {
                         return cents(a.effect) > cents(b.effect);
                     });
    return comparison;
}

}  // namespace brenmoor
