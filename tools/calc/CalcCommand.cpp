#include "CalcCommand.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <charconv>
#include <iomanip>
#include <utility>

#include "case/CaseFields.h"
#include "case/NumberPicture.h"
#include "case/Session.h"
#include "case/UserDialogs.h"
#include "engine/Recalculate.h"

namespace brenmoor {
namespace {

constexpr const char* kUsage =
    "usage: brenmoor-calc [field=value ...] [--json] [--program-dir DIR]\n"
    "  field names: supportChildren, visitationBand, preventCreditUpdate, keepSpousalSupportTaxable,\n"
    "  and per parent noncustodial.NAME or custodial.NAME (wageIncome, otherIncome1.amount,\n"
    "  federalTaxOverride, schoolDistrict, ...); --fields lists them all.\n";

// Messages the engine shows go to standard error; questions are not asked.
class TerminalDialogs : public UserDialogs {
public:
    explicit TerminalDialogs(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text, const std::string&, MessageIcon) override {
        err_ << "brenmoor-calc: " << text << '\n';
    }
    bool AskYesNo(const std::string&, const std::string&, bool yesIsDefault, MessageIcon) override {
        return yesIsDefault;
    }
    bool AskOkCancel(const std::string&, const std::string&, MessageIcon) override { return false; }
    std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }

private:
    std::ostream& err_;
};

using Amount = double ParentResult::*;
constexpr std::pair<const char*, Amount> kParentAmounts[] = {
    {"federalGrossIncome", &ParentResult::federalGrossIncome},
    {"exemptionCount", &ParentResult::exemptionCount},
    {"exemptionAmount", &ParentResult::exemptionAmount},
    {"additionalStandardDeduction", &ParentResult::additionalStandardDeduction},
    {"federalStandardDeduction", &ParentResult::federalStandardDeduction},
    {"federalEarnedIncomeCredit", &ParentResult::federalEarnedIncomeCredit},
    {"stateEarnedIncomeCredit", &ParentResult::stateEarnedIncomeCredit},
    {"selfEmploymentTaxHalf", &ParentResult::selfEmploymentTaxHalf},
    {"adjustedGrossIncome", &ParentResult::adjustedGrossIncome},
    {"federalTaxableIncome", &ParentResult::federalTaxableIncome},
    {"federalTaxBeforeChildTaxCredit", &ParentResult::federalTaxBeforeChildTaxCredit},
    {"federalTax", &ParentResult::federalTax},
    {"stateGrossIncome", &ParentResult::stateGrossIncome},
    {"stateSelfEmploymentDeduction", &ParentResult::stateSelfEmploymentDeduction},
    {"stateStandardDeduction", &ParentResult::stateStandardDeduction},
    {"spousalSupportDeduction", &ParentResult::spousalSupportDeduction},
    {"stateTaxableIncome", &ParentResult::stateTaxableIncome},
    {"stateTableTax", &ParentResult::stateTableTax},
    {"statePersonalCredits", &ParentResult::statePersonalCredits},
    {"stateExemptionTestIncome", &ParentResult::stateExemptionTestIncome},
    {"schoolSurtaxRate", &ParentResult::schoolSurtaxRate},
    {"schoolSurtax", &ParentResult::schoolSurtax},
    {"stateTax", &ParentResult::stateTax},
    {"ficaIncome", &ParentResult::ficaIncome},
    {"wageFica", &ParentResult::wageFica},
    {"ficaTotal", &ParentResult::ficaTotal},
    {"childCareExpenseAmount", &ParentResult::childCareExpenseAmount},
    {"federalChildCareCreditComputed", &ParentResult::federalChildCareCreditComputed},
    {"stateChildCareCreditComputed", &ParentResult::stateChildCareCreditComputed},
    {"childCareCreditsComputedTotal", &ParentResult::childCareCreditsComputedTotal},
    {"federalChildCareCredit", &ParentResult::federalChildCareCredit},
    {"stateChildCareCredit", &ParentResult::stateChildCareCredit},
    {"stateChildCareRefund", &ParentResult::stateChildCareRefund},
    {"netChildCare", &ParentResult::netChildCare},
    {"additionalDependentsDeduction", &ParentResult::additionalDependentsDeduction},
    {"totalDeductions", &ParentResult::totalDeductions},
    {"totalGrossIncome", &ParentResult::totalGrossIncome},
    {"netAnnualIncome", &ParentResult::netAnnualIncome},
    {"netMonthlyIncome", &ParentResult::netMonthlyIncome},
};

// The shortest text that reads back to the same double.
std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

void PrintParentJson(std::ostream& out, const ParentResult& r) {
    out << "{";
    for (const auto& [name, member] : kParentAmounts) out << JsonString(name) << ":" << JsonNumber(r.*member) << ",";
    out << "\"filingStatusCode\":" << JsonString(r.filingStatusCode) << ","
        << "\"stateLowIncomeExempt\":" << r.stateLowIncomeExempt << "}";
}

void PrintJson(std::ostream& out, const Session& session) {
    const CalculationResult& r = session.result;
    out << "{\"noncustodial\":";
    PrintParentJson(out, r.noncustodial);
    out << ",\"custodial\":";
    PrintParentJson(out, r.custodial);
    out << ",\"guidelinePercentage\":" << JsonNumber(r.guidelinePercentage)
        << ",\"guidelineSupport\":" << JsonNumber(r.guidelineSupport)
        << ",\"minimumSupportApplied\":" << r.minimumSupportApplied << ",\"beyondGuidelines\":" << r.beyondGuidelines
        << ",\"visitationAdjustedSupport\":" << JsonNumber(r.visitationAdjustedSupport)
        << ",\"monthlySupport\":" << JsonNumber(r.monthlySupport)
        << ",\"monthlySupportText\":" << JsonString(session.supportCase.monthlySupport) << "}\n";
}

void PrintSummary(std::ostream& out, const Session& session) {
    const CalculationResult& r = session.result;
    const auto amount = [](double v) { return FormatPicture(v, "#,##0.00"); };
    out << std::left << std::setw(34) << "" << std::right << std::setw(16) << "Noncustodial" << std::setw(16)
        << "Custodial" << '\n';
    for (const auto& [name, member] : kParentAmounts) {
        out << std::left << std::setw(34) << name << std::right << std::setw(16) << amount(r.noncustodial.*member)
            << std::setw(16) << amount(r.custodial.*member) << '\n';
    }
    out << std::left << std::setw(34) << "filingStatusCode" << std::right << std::setw(16)
        << r.noncustodial.filingStatusCode << std::setw(16) << r.custodial.filingStatusCode << '\n'
        << std::left << std::setw(34) << "stateLowIncomeExempt" << std::right << std::setw(16)
        << r.noncustodial.stateLowIncomeExempt << std::setw(16) << r.custodial.stateLowIncomeExempt << "\n\n";
    const auto line = [&out](const char* label, const std::string& value) {
        out << std::left << std::setw(34) << label << std::right << std::setw(16) << value << '\n';
    };
    line("guidelinePercentage", FormatPlainNumber(r.guidelinePercentage * 100) + " %");
    line("guidelineSupport", amount(r.guidelineSupport));
    line("minimumSupportApplied", std::to_string(r.minimumSupportApplied));
    line("beyondGuidelines", std::to_string(r.beyondGuidelines));
    line("visitationAdjustedSupport", amount(r.visitationAdjustedSupport));
    line("Monthly Support Amount", session.supportCase.monthlySupport);
    if (session.display.beyondGuidelinesVisible) out << session.display.beyondGuidelinesText << '\n';
}

}  // namespace

int RunCalcCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                   std::ostream& out, std::ostream& err) {
    TerminalDialogs dialogs(err);
    Session session;
    session.dialogs = &dialogs;
    session.programDirectory = defaultProgramDirectory;
    bool json = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--json") {
            json = true;
        } else if (argument == "--help" || argument == "-h") {
            out << kUsage;
            return 0;
        } else if (argument == "--fields") {
            for (const CaseField& field : CaseFields()) out << field.name << '=' << field.get(session.supportCase) << '\n';
            return 0;
        } else if (argument == "--program-dir") {
            if (i + 1 >= arguments.size()) {
                err << "brenmoor-calc: --program-dir needs a directory\n";
                return 2;
            }
            session.programDirectory = arguments[++i];
        } else if (const auto equals = argument.find('='); equals != std::string::npos && argument[0] != '-') {
            const std::string name = argument.substr(0, equals);
            const CaseField* field = FindCaseField(name);
            if (field == nullptr) {
                err << "brenmoor-calc: unknown field '" << name << "' (--fields lists them)\n";
                return 2;
            }
            if (!field->set(session.supportCase, argument.substr(equals + 1))) {
                err << "brenmoor-calc: field '" << name << "' takes 0 or 1, not '" << argument.substr(equals + 1)
                    << "'\n";
                return 2;
            }
        } else {
            err << "brenmoor-calc: malformed argument '" << argument << "' (expected field=value or an option)\n";
            return 2;
        }
    }

    if (!Recalculate(session)) {
        err << "brenmoor-calc: " << session.lastRecalculateFailure << " (program directory "
            << session.programDirectory.string() << ")\n";
        return 3;
    }
    if (json) {
        PrintJson(out, session);
    } else {
        PrintSummary(out, session);
    }
    return 0;
}

}  // namespace brenmoor
