/*
 * Compares two cases and splits the difference in their support among the inputs in which they
 * differ. Each side's support is calculated first; a case needing no split pass or second year
 * takes a single Calculate, and any other case takes a full case calculation, plus one for next
 * year when the children are claimed every other year. The differing fields are then found: the
 * known main-screen inputs, the every-other-year choice, the remaining case fields and the lines
 * of their lists. Each difference that reaches support is taken from their case into a copy of
 * ours, calculated and put back. What the single effects leave unexplained is the interaction, and
 * the differences end up sorted by effect.
 */
#include "core/engine/CaseComparison.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <system_error>
#include <cmath>
#include <set>
#include <utility>

#include "core/engine/Calculate.h"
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
    KnownInput(std::string label_, std::string parent_, std::vector<std::string> fields_, bool reachesSupport_ = true,
               Shown shown_ = Shown::Text, bool federalCreditLine_ = false)
        : label(std::move(label_)),
          parent(std::move(parent_)),
          fields(std::move(fields_)),
          reachesSupport(reachesSupport_),
          shown(shown_),
          federalCreditLine(federalCreditLine_) {}

    std::string label;
    // "Noncustodial" or "Custodial" for a parent's input, empty for the case-wide ones.
    std::string parent;
    // The case field names the input covers; split custody covers three, which are compared as one
    // shown value and taken over together.
    std::vector<std::string> fields;
    // False for inputs the calculation does not read: their differences are listed as without
    // effect and never calculated.
    bool reachesSupport = true;
    Shown shown = Shown::Text;
    // The federal credit line is the program's own while neither case keeps
    // it from being updated: then it follows the other inputs and is no
    // input of its own.
    bool federalCreditLine = false;
    // The fields, found once; the first is the one shown.
    std::vector<const CaseField*> fieldPointers;
    // Null when the first name is no case field; ShownValue then shows an empty value.
    const CaseField* field = nullptr;
};

// Adds one parent's inputs, each with a single field named by the prefix, so "wageIncome" becomes
// "noncustodial.wageIncome" or "custodial.wageIncome"; only the name's label differs between the
// parents, the parent member tells the rest apart.
void AddParentInputs(std::vector<KnownInput>& inputs, const std::string& prefix, const std::string& parent) {
    const auto add = [&](std::string label, const std::string& field, bool reaches = true, Shown shown = Shown::Text,
                         bool creditLine = false) {
        inputs.emplace_back(std::move(label), parent, std::vector<std::string>{prefix + field}, reaches, shown, creditLine);
    };
    add(parent == "Noncustodial" ? "Non Custodial Parent Name" : "Custodial Parent Name", "name", false);
    add("Wage Income", "wageIncome");
    add("Self Employment", "selfEmploymentIncome");
    add("Alimony", "alimonyIncome");
    add("Interest", "interestIncome");
    // Two other-income lines of six inputs each, e.g. "otherIncome1.amount" labelled "Other Income
    // 1 - Amount"; the description and the EIC flag do not reach support.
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
    // The federal credit lines are marked so that FindDifferences compares them only while a case
    // prevents credit updates.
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
    // Built on the first call and kept: the noncustodial inputs, then the custodial, then the
    // case-wide ones.
    static const std::vector<KnownInput> inputs = [] {
        std::vector<KnownInput> all;
        AddParentInputs(all, "noncustodial.", "Noncustodial");
        AddParentInputs(all, "custodial.", "Custodial");
        all.emplace_back("Number of Support Children", "", std::vector<std::string>{"supportChildren"});
        all.emplace_back("Non-custodial court ordered visitation days per year", "", std::vector<std::string>{"visitationBand"});
        all.emplace_back("Split Custody", "",
                         std::vector<std::string>{"splitCustodyMode", "splitChildrenWithNoncustodial",
                                                  "splitChildrenWithCustodial"},
                         true, Shown::SplitCustody);
        all.emplace_back("Prevent automatic updating of the Child Tax Credit", "",
                         std::vector<std::string>{"preventCreditUpdate"}, true, Shown::CheckBox);
        all.emplace_back("Keep spousal support in taxable income", "",
                         std::vector<std::string>{"keepSpousalSupportTaxable"}, true, Shown::CheckBox);
        all.emplace_back("Form 1 - Show weekly child support amount", "",
                         std::vector<std::string>{"showWeeklyAmount"}, false, Shown::CheckBox);
        // Each name is looked up once here so that comparisons and SetFields use pointers; front()
        // relies on every input having at least one field, which each entry above has.
        for (KnownInput& input : all) {
            for (const std::string& name : input.fields) input.fieldPointers.push_back(FindCaseField(name));
            input.field = input.fieldPointers.front();
        }
        return all;
    }();
    return inputs;
}

// Fields no comparison shows: the password the file was saved with, the
// values older editions kept that nothing uses, and whether the affidavit
// screen offers its suggestions (a state of that screen, not of the case).
bool NeverShown(const std::string& name) {
    // Matches by exact name or by name prefix, so every numbered reserved field and every
    // suggestion flag of the affidavit is left out.
    return name == "filePassword" || name.starts_with("reservedCase") || name.starts_with("reservedRemembered") ||
           name.starts_with("affidavit.suggestionsSuppressed.");
}

// A list whose count was never set is as empty as one of no lines.
std::string Normalised(const std::string& name, const std::string& value) {
    // For a field ending in ".count", an empty value becomes "0"; any other value, and any other
    // field, stays as it is.
    return value.empty() && name.ends_with(".count") ? "0" : value;
}

// Compares what the user sees, not the stored text: for a check box "0" and "" both show "No", and
// the split custody counts matter only while the mode is on.
std::string ShownValue(const KnownInput& input, const SupportCase& supportCase) {
    const std::string value = input.field != nullptr ? input.field->get(supportCase) : std::string();
    switch (input.shown) {
        case Shown::Text: return value;
        case Shown::CheckBox: return value == "1" ? "Yes" : "No";
        case Shown::SplitCustody:
            if (!SplitCustodyOn(supportCase)) return "Off";
            return "On: " + supportCase.splitChildrenWithNoncustodial + " with the noncustodial parent, " +
                   supportCase.splitChildrenWithCustodial + " with the custodial parent";
    }
    // Reached only for a value outside the enumeration.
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
    // Splits the name at each dot; the list starts with one empty part, so a name without dots
    // gives one part and two dots in a row give an empty part.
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
        // A parent's part sets the parent and adds nothing to the label.
        if (part == "noncustodial" || part == "custodial") {
            parent = part == "noncustodial" ? "Noncustodial" : "Custodial";
            continue;
        }
        // "count" reads "Number of lines" and a part of digits only reads "Line n"; e.g.
        // "documentInformation.custodial.count" gives "Information For Forms and Documents: Number
        // of lines" with parent "Custodial".
        std::string words = part == "count" ? "Number of lines"
                            : !part.empty() && std::all_of(part.begin(), part.end(),
                                                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })
                                ? "Line " + part
                                : Words(part);
        label += (label.empty() ? "" : " - ") + words;
    }
    // A name of one part has no label, only its area, and no parent.
    if (parts.size() == 1) return {area, parent};
    return {area + ": " + label, parent};
}

// Copies the input's label, parent, fields and reach with both shown values; the effect is filled
// in later by CompareCases.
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

// The fields of the case that are no known input and are shown, found once.
const std::vector<const CaseField*>& OtherFields() {
    // Every case field, in the order of CaseFields, that no known input covers and that is not
    // among those never shown, counts included; built once.
    static const std::vector<const CaseField*> fields = [] {
        std::set<std::string> known;
        for (const KnownInput& input : KnownInputs()) known.insert(input.fields.begin(), input.fields.end());
        std::vector<const CaseField*> others;
        for (const CaseField& field : CaseFields()) {
            if (known.count(field.name) == 0 && !NeverShown(field.name)) others.push_back(&field);
        }
        return others;
    }();
    return fields;
}

// Reads the leading decimal digits, so "3x" counts 3; an empty or non-numeric count is 0, and any
// count is capped at kMaxListEntries.
std::size_t LineCount(const std::string& count) {
    std::size_t lines = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), lines);
    return error == std::errc() ? std::min(lines, kMaxListEntries) : 0;
}

// A difference with the fields it takes over.
struct Found {
    // The pointers SetFields copies when the difference is taken; empty for the every-other-year
    // difference, which is taken by its own member.
    InputDifference difference;
    std::vector<const CaseField*> fields;
};

// Every input in which the cases differ, in the order of the main screen,
// then the other parts of the case in the order of the client file, the
// lines of the lists last.
std::vector<Found> FindDifferences(const ComparedCase& ours, const ComparedCase& theirs) {
    const SupportCase& a = ours.supportCase;
    const SupportCase& b = theirs.supportCase;
    // While either case prevents credit updates, the federal credit lines are typed in and
    // compared as inputs; otherwise the calculation writes them and they are skipped.
    const bool creditLinesTyped = a.preventCreditUpdate != 0 || b.preventCreditUpdate != 0;
    std::vector<Found> differences;
    for (const KnownInput& input : KnownInputs()) {
        if (input.federalCreditLine && !creditLinesTyped) continue;
        if (ShownValue(input, a) != ShownValue(input, b)) {
            differences.push_back({DifferenceOf(input, a, b), input.fieldPointers});
        }
    }
    // The every-other-year choices are compared through their shown text, so two choices with the
    // same counts and filing statuses are no difference.
    const std::string ourClaims = EveryOtherYearText(ours.everyOtherYear);
    const std::string theirClaims = EveryOtherYearText(theirs.everyOtherYear);
    if (ourClaims != theirClaims) {
        InputDifference claims;
        claims.label = "Claiming the children every other year";
        claims.ours = ourClaims;
        claims.theirs = theirClaims;
        claims.everyOtherYear = true;
        // It has no fields: CompareCases takes it by swapping the choices themselves.
        differences.push_back({std::move(claims), {}});
    }

    // The remaining fields are compared on their normalised text, and their differences are always
    // recorded as not reaching support.
    const auto compare = [&](const CaseField* field) {
        const std::string ourValue = Normalised(field->name, field->get(a));
        const std::string theirValue = Normalised(field->name, field->get(b));
        if (ourValue == theirValue) return;
        auto [label, parent] = DocumentFieldLabel(field->name);
        InputDifference difference;
        difference.label = std::move(label);
        difference.parent = std::move(parent);
        difference.ours = ourValue;
        difference.theirs = theirValue;
        difference.fields = {field->name};
        difference.reachesSupport = false;
        differences.push_back({std::move(difference), {field}});
    };
    for (const CaseField* field : OtherFields()) compare(field);
    // The lines of the lists, as far as the longer of the two reaches.
    for (const CaseField* count : OtherFields()) {
        if (!count->name.ends_with(".count")) continue;
        const std::size_t lines = std::max(LineCount(count->get(a)), LineCount(count->get(b)));
        // "x.count" minus "count" leaves "x.", so the lines are looked up as "x.1", "x.2" and so
        // on.
        const std::string list = count->name.substr(0, count->name.size() - std::string_view("count").size());
        for (std::size_t n = 1; n <= lines; ++n) {
            if (const CaseField* line = FindCaseField(list + std::to_string(n))) compare(line);
        }
    }
    return differences;
}

void SetFields(SupportCase& to, const SupportCase& from, const std::vector<const CaseField*>& fields) {
    for (const CaseField* field : fields) field->set(to, field->get(from));
}

// A finished split pass gives the split difference, negative when owed by "C"; otherwise the
// calculation's monthly support, positive.
double SignedSupport(const CaseCalculation& calculation) {
    if (calculation.split && calculation.split->complete) {
        const SplitResult& split = calculation.split->split;
        return split.splitOwedBy == "C" ? -split.splitDifference : split.splitDifference;
    }
    return calculation.calculation.result.monthlySupport;
}

// A calculation with a split pass counts 3 toward the total, one without counts 1.
int CalculationsOf(const CaseCalculation& calculation) { return calculation.split ? 3 : 1; }

}  // namespace

// "No" when there are no choices; otherwise one sentence with each parent's dependent children and
// filing status for next year.
std::string EveryOtherYearText(const std::optional<EveryOtherYearChoices>& choices) {
    if (!choices) return "No";
    return "Next year: the noncustodial parent claims " + choices->noncustodial.dependentChildren + " filing as " +
           choices->noncustodial.filingStatus + ", the custodial parent " + choices->custodial.dependentChildren +
           " filing as " + choices->custodial.filingStatus;
}

CaseSupportOutcome CalculateCaseSupport(const ComparedCase& side, GuidelineTables& tables) {
    CaseSupportOutcome outcome;
    // As after opening a client file: the split pass always follows. A case
    // calculated once, without split custody or a second year, needs no
    // copy of itself with the credit lines written.
    if (!SplitCustodyOn(side.supportCase) && !side.everyOtherYear) {
        // Calculate alone, from an empty previous result; the support is then always owed by "NC".
        const CalculationOutcome plain = Calculate(side.supportCase, tables);
        outcome.calculations = 1;
        if (!plain.complete) {
            outcome.complete = false;
            outcome.failure = plain.failure;
            return outcome;
        }
        CaseSupport& support = outcome.support;
        support.netMonthlyIncomeNoncustodial = plain.result.noncustodial.netMonthlyIncome;
        support.netMonthlyIncomeCustodial = plain.result.custodial.netMonthlyIncome;
        support.guidelinePercentage = plain.result.guidelinePercentage;
        support.monthlySupport = plain.result.monthlySupport;
        support.owedBy = "NC";
        return outcome;
    }
    // From an empty previous result, with the split pass always following; year.complete is false
    // if either pass stopped.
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
    // Reached only with both passes finished, so the split figures copied here are final.
    if (year.split) {
        const SplitResult& split = year.split->split;
        support.splitCustody = true;
        support.splitSupportNoncustodial = split.splitSupportNoncustodial;
        support.splitSupportCustodial = split.splitSupportCustodial;
        support.splitPercentageNoncustodial = split.splitPercentageNoncustodial;
        support.splitPercentageCustodial = split.splitPercentageCustodial;
    }
    double signedSupport = SignedSupport(year);
    // The scenario is built from the first year's case as it stands with its credit lines written,
    // and next year is calculated from the first year's result.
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
        // Each year's support carries its sign, negative when owed by "C"; without a split pass an
        // empty split result is used.
        const auto yearSupport = [](const CaseCalculation& calculation) {
            const SplitResult split = calculation.split ? calculation.split->split : SplitResult{};
            const double amount =
                EveryOtherYearMonthlySupport(calculation.supportCase, calculation.calculation.result, split);
            return EveryOtherYearOwedBy(calculation.supportCase, split) == "C" ? -amount : amount;
        };
        support.everyOtherYear = true;
        support.yearOneSigned = yearSupport(year);
        support.yearTwoSigned = yearSupport(next);
        // The two years are averaged: 400 owed by NC and 100 owed by C give (400 - 100) / 2 = 150.
        signedSupport = (support.yearOneSigned + support.yearTwoSigned) / 2;
    }
    support.monthlySupport = std::fabs(signedSupport);
    if (!support.splitCustody) {
        support.owedBy = "NC";
    } else {
        // Only in split custody does the sign choose who owes, and a zero gives an empty owedBy;
        // otherwise the support is always owed by "NC".
        support.owedBy = signedSupport > 0 ? "NC" : signedSupport < 0 ? "C" : "";
    }
    return outcome;
}

// Copies each named field from theirs into ours; names that are no case field are skipped, so the
// every-other-year difference copies nothing.
void TakeDifference(SupportCase& ours, const SupportCase& theirs, const InputDifference& difference) {
    for (const std::string& name : difference.fields) {
        if (const CaseField* field = FindCaseField(name)) field->set(ours, field->get(theirs));
    }
}

CaseComparison CompareCases(const ComparedCase& ours, const ComparedCase& theirs, GuidelineTables& tables) {
    CaseComparison comparison;
    // Adds the outcome's calculations to the total even when it stopped; on a stop it records the
    // failure and returns true so the caller returns the comparison as it stands.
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
    // Both sides use SignedAmount, so wholeDifference is theirs minus ours.
    comparison.wholeDifference = comparison.theirs.SignedAmount() - ourSupport;

    double explained = 0;
    // One copy of ours: each difference is taken into it, calculated, and
    // put back before the next.
    ComparedCase taken = ours;
    for (Found& found : FindDifferences(ours, theirs)) {
        InputDifference& difference = found.difference;
        // Differences that cannot change support are kept apart and cost no calculation.
        if (!difference.reachesSupport) {
            comparison.withoutEffect.push_back(std::move(difference));
            continue;
        }
        if (difference.everyOtherYear) {
            taken.everyOtherYear = theirs.everyOtherYear;
        } else {
            SetFields(taken.supportCase, theirs.supportCase, found.fields);
        }
        const CaseSupportOutcome outcome = CalculateCaseSupport(taken, tables);
        if (difference.everyOtherYear) {
            taken.everyOtherYear = ours.everyOtherYear;
        } else {
            SetFields(taken.supportCase, ours.supportCase, found.fields);
        }
        // The copy is restored before the check, so a stop returns with the differences found so
        // far and no effect for this one.
        if (stop(outcome)) return comparison;
        difference.supportIfTaken = outcome.support.SignedAmount();
        // Each effect is measured from our own support: ours at 500, with the difference taken
        // giving 540, is an effect of +40.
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
    // Sorts by the absolute effect in cents, largest first; effects of -30.004 and 30.001 are both
    // 3000 cents and keep their order.
    std::stable_sort(comparison.differences.begin(), comparison.differences.end(),
                     [&cents](const InputDifference& a, const InputDifference& b) {
                         return cents(a.effect) > cents(b.effect);
                     });
    return comparison;
}

}  // namespace brenmoor
