/*
 * Runs the brenmoor-calc command line, handing --recheck and --compare to their own commands.
 * Otherwise it reads every argument, checks that the options given go together, and opens a client
 * file if one is named, asking for its password on the terminal or reading it from a file. It then
 * applies the field=value changes and does one of: dump the case, save it, run a series, write a
 * document, or print the missing information report, a JSON object or a summary. CalcCase carries
 * the case, its last result and its split from one calculation to the next. Argument errors return
 * 2; files that cannot be read or written and calculations that stop return 3.
 */
#include "CalcCommand.h"

#include "CompareCommand.h"
#include "JsonText.h"
#include "PdfDocument.h"
#include "RecheckCommand.h"
#include "SeriesCommand.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <system_error>
#include <cstdio>
#include <charconv>
#include <iomanip>
#include <utility>

#include "core/ProgramVersion.h"
#include "core/documents/AffidavitDocument.h"
#include "core/documents/AnalysisReport.h"
#include "core/documents/CaseDocuments.h"
#include "core/documents/CoverPage.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/MissingInformationReport.h"
#include "core/documents/WorksheetForm2.h"
#include "core/engine/CaseCalculation.h"
#include "core/engine/EveryOtherYear.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/ProvisionalTables.h"
#include "core/engine/SplitCustody.h"
#include "core/model/CaseFields.h"
#include "core/storage/ClientFile.h"
#include "CalcOpening.h"
#include "core/storage/ClientFileOpening.h"
#include "core/storage/ClientFileSaving.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"
#include "core/documents/DocumentFile.h"

namespace brenmoor {
namespace {

// Printed for --help and after an unknown option; Usage() appends the series options.
constexpr const char* kUsage =
    "usage: brenmoor-calc [CASE.brm] [field=value ...] [--json] [--dump-case]\n"
    "                     [--password-file FILE] [--program-dir DIR] [--help] [--version]\n"
    "                     [--document form1|form2|cover|analysis|affidavit -o OUT.rtf|OUT.pdf]\n"
    "                     [--every-other-year NC_COUNT,NC_STATUS,C_COUNT,C_STATUS]\n"
    "                     [--document missing]\n"
    "                     [--save OUT.brm [--new-password-file FILE | --no-password]]\n"
    "  CASE.brm (or .dat): a client file to start from; a protected file asks for its\n"
    "  password on the terminal, or takes the first line of --password-file.\n"
    "  field names: supportChildren, visitationBand, preventCreditUpdate, keepSpousalSupportTaxable,\n"
    "  and per parent noncustodial.NAME or custodial.NAME (wageIncome, otherIncome1.amount,\n"
    "  federalTaxOverride, schoolDistrict, ...); --fields lists them all.\n"
    "  --dump-case prints every input of the case as field=value instead of the results;\n"
    "  line breaks in values are written \\n (a backslash \\\\), and read so as well.\n"
    "  --document writes the document as the program shows it to OUT.rtf, or as Save as PDF\n"
    "  writes it to OUT.pdf (PDF/A-1b, by brenmoor-pdf beside this program; missing: prints the\n"
    "  missing information report); --every-other-year makes Form 1 the two-year form with next\n"
    "  year's claims, e.g. --every-other-year \"0,Single,2,Head of House\".\n"
    "  --save OUT.brm writes the case, after the changes given, as a client file: protected with\n"
    "  the first line of --new-password-file, else with the input file's protection (if any);\n"
    "  --no-password saves it without one.\n"
    "brenmoor-calc --recheck FOLDER [--tables-before DIR] [--csv FILE] [--json] [--subfolders]\n"
    "              [--password-file FILE] [--program-dir DIR]\n"
    "  re-checks every client file of FOLDER with the tables before and now (--recheck --help).\n"
    "brenmoor-calc --compare OURS.brm THEIRS.brm [--json] [--csv FILE] [--password-file FILE ...]\n"
    "              [--program-dir DIR]\n"
    "  compares our case with the other side's, difference by difference (--compare --help).\n";

std::string Usage() { return std::string(kUsage) + kSeriesUsage; }

// The case the tool works on with its last result and split pass, each
// the start of the next calculation, as the program keeps them.
struct CalcCase {
    SupportCase supportCase;
    // Handed back into each calculation as the previous result.
    CalculationResult result;
    // Handed back as the fallback split of the next calculation.
    SplitResult split;

    // Recalculates as the program does, taking over the case with its credit
    // lines and support amount; the notices go to `err` (none without).
    // Nothing, or why the calculation stopped.
    std::optional<std::string> Recalculate(GuidelineTables& tables, SplitPass splitPass, std::ostream* err) {
        // The previous result and the split pass go in, since the calculation starts from them.
        CaseCalculation calculation = CalculateCase(supportCase, tables, result, splitPass);
        if (err != nullptr) {
            for (const std::string& notice : calculation.notices) *err << "brenmoor-calc: " << notice << '\n';
        }
        // Taken over even when the calculation stopped, so the credit lines change either way.
        supportCase = std::move(calculation.supportCase);
        // The on-screen support amount is kept in the case, where --dump-case, --save and the
        // summary read it.
        supportCase.monthlySupport = calculation.monthlySupportText;
        result = calculation.calculation.result;
        split = calculation.SplitOr(split);
        // Callers that ignore the return value still keep the partial case and result.
        if (!calculation.complete) return calculation.failure;
        return std::nullopt;
    }

    // The red line under the support amount after a finished calculation.
    std::string SplitNotice() const { return SplitCustodyOn(supportCase) ? SplitOwedByNotice(supportCase, split) : ""; }
};

// Lowercased so that .BRM and .Dat count; any other name counts when it is an existing regular
// file, and a bad path is just false.
bool IsClientFileName(const std::string& argument) {
    const std::string name = AsciiLowerCase(argument);
    std::error_code error;
    return name.ends_with(".brm") || name.ends_with(".dat") || std::filesystem::is_regular_file(argument, error);
}

// The first line of a password file; nothing (with the reason on `err`)
// when it cannot be read.
std::optional<std::string> ReadPasswordFile(const std::filesystem::path& file, std::ostream& err) {
    // An empty file gives an empty password, not a failure; only an unreadable file fails.
    const auto lines = ReadTextLines(file);
    if (!lines) {
        err << "brenmoor-calc: " << file.string() << ": the password file cannot be read\n";
        return std::nullopt;
    }
    return lines->empty() ? std::string() : lines->front();
}

using Amount = double ParentResult::*;
// One table drives both the JSON object and the summary rows, in this order, so a result added
// here appears in both.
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

void PrintParentJson(std::ostream& out, const ParentResult& r) {
    out << "{";
    // Each entry is followed by a comma, which the two fixed members after the loop turn into
    // valid JSON.
    for (const auto& [name, member] : kParentAmounts) out << JsonString(name) << ":" << JsonNumber(r.*member) << ",";
    // The flag streams as 1 or 0, which stays a JSON number.
    out << "\"filingStatusCode\":" << JsonString(r.filingStatusCode) << ","
        << "\"stateLowIncomeExempt\":" << r.stateLowIncomeExempt << "}";
}

using SplitAmount = double SplitResult::*;
constexpr std::pair<const char*, SplitAmount> kSplitAmounts[] = {
    {"splitSupportNoncustodial", &SplitResult::splitSupportNoncustodial},
    {"splitSupportCustodial", &SplitResult::splitSupportCustodial},
    {"splitPercentageNoncustodial", &SplitResult::splitPercentageNoncustodial},
    {"splitPercentageCustodial", &SplitResult::splitPercentageCustodial},
    {"splitDifference", &SplitResult::splitDifference},
};

// In the summary, percentages are multiplied by 100 and marked %, and the other split amounts are
// shown as money.
bool IsPercentage(SplitAmount member) {
    return member == &SplitResult::splitPercentageNoncustodial || member == &SplitResult::splitPercentageCustodial;
}

void PrintJson(std::ostream& out, const CalcCase& calc, const std::vector<std::string>& provisionalTables) {
    const CalculationResult& r = calc.result;
    out << "{\"noncustodial\":";
    PrintParentJson(out, r.noncustodial);
    out << ",\"custodial\":";
    PrintParentJson(out, r.custodial);
    out << ",\"guidelinePercentage\":" << JsonNumber(r.guidelinePercentage)
        << ",\"guidelineSupport\":" << JsonNumber(r.guidelineSupport)
        << ",\"minimumSupportApplied\":" << r.minimumSupportApplied << ",\"beyondGuidelines\":" << r.beyondGuidelines
        << ",\"visitationAdjustedSupport\":" << JsonNumber(r.visitationAdjustedSupport)
        << ",\"monthlySupport\":" << JsonNumber(r.monthlySupport)
        << ",\"monthlySupportText\":" << JsonString(calc.supportCase.monthlySupport);
    // The split members appear only with split custody on; splitNotice is always present and empty
    // otherwise.
    if (SplitCustodyOn(calc.supportCase)) {
        for (const auto& [name, member] : kSplitAmounts) out << "," << JsonString(name) << ":" << JsonNumber(calc.split.*member);
        out << ",\"splitOwedBy\":" << JsonString(calc.split.splitOwedBy);
    }
    out << ",\"splitNotice\":" << JsonString(calc.SplitNotice());
    // Which guideline tables of the program directory are provisional.
    out << ",\"provisionalTables\":[";
    // A comma before every element but the first.
    for (std::size_t i = 0; i < provisionalTables.size(); ++i) out << (i ? "," : "") << JsonString(provisionalTables[i]);
    out << "]}\n";
}

void PrintSummary(std::ostream& out, const CalcCase& calc) {
    const CalculationResult& r = calc.result;
    // Money uses the program's picture with thousands separators and two decimals; percentages are
    // stored as fractions and printed multiplied by 100.
    const auto amount = [](double v) { return FormatPicture(v, "#,##0.00"); };
    const auto percentage = [](double v) { return FormatPlainNumber(v * 100) + " %"; };
    // A 34-wide left-aligned label, then two 16-wide right-aligned values; left and right stay set
    // on the stream, so each row sets both again.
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
    line("guidelinePercentage", percentage(r.guidelinePercentage));
    line("guidelineSupport", amount(r.guidelineSupport));
    // Printed as plain numbers through to_string.
    line("minimumSupportApplied", std::to_string(r.minimumSupportApplied));
    line("beyondGuidelines", std::to_string(r.beyondGuidelines));
    line("visitationAdjustedSupport", amount(r.visitationAdjustedSupport));
    if (SplitCustodyOn(calc.supportCase)) {
        for (const auto& [name, member] : kSplitAmounts) {
            line(name, IsPercentage(member) ? percentage(calc.split.*member) : amount(calc.split.*member));
        }
        line("splitOwedBy", calc.split.splitOwedBy);
    }
    line("Monthly Support Amount", calc.supportCase.monthlySupport);
    // The split notice and then the beyond-guidelines text follow the amount, each only when there
    // is one.
    if (const std::string notice = calc.SplitNotice(); !notice.empty()) out << notice << '\n';
    if (r.beyondGuidelines != 0) out << BeyondGuidelinesText(r) << '\n';
}

// The documents by the names --document takes; the missing information
// report is no document file (kind none).
struct DocumentChoice {
    const char* name;
    DocumentKind kind;
};
// missing maps to DocumentKind::none: it is printed, not written to -o.
constexpr DocumentChoice kDocumentChoices[] = {
    {"form1", DocumentKind::worksheetForm1}, {"form2", DocumentKind::worksheetForm2},
    {"cover", DocumentKind::coverPage},      {"analysis", DocumentKind::analysis},
    {"affidavit", DocumentKind::financialAffidavit}, {"missing", DocumentKind::none},
};

// Exact, case-sensitive match against the names above.
std::optional<DocumentChoice> FindDocumentChoice(const std::string& name) {
    for (const DocumentChoice& choice : kDocumentChoices) {
        if (name == choice.name) return choice;
    }
    return std::nullopt;
}

// The highest count of dependent children the main screen takes.
constexpr int kMaxDependentChildren = 15;

// A whole number of children, 0 to the main screen's highest; nothing else.
std::optional<std::string> ChildrenCount(const std::string& text) {
    // At most two characters, so '007' or '+1' is refused; the count is rendered again, so '07'
    // becomes '7', while '16' is over the highest and refused.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + (c - '0');
    }
    if (count > kMaxDependentChildren) return std::nullopt;
    return std::to_string(count);
}

bool IsFilingStatus(const std::string& text) {
    for (const char* status : kFilingStatuses) {
        if (text == status) return true;
    }
    return false;
}

// NC_COUNT,NC_STATUS,C_COUNT,C_STATUS: next year's claims as the
// every-other-year window takes them. Nothing, and why in `why`, when the
// value is not that.
std::optional<EveryOtherYearChoices> ParseEveryOtherYear(const std::string& value, std::string& why) {
    // Starts with one empty part and opens a new one at each comma, so a trailing comma gives an
    // empty fourth part, which then fails as a filing status.
    std::vector<std::string> parts(1);
    for (const char c : value) {
        if (c == ',') parts.emplace_back();
        else parts.back() += c;
    }
    if (parts.size() != 4) {
        why = "--every-other-year takes NC_COUNT,NC_STATUS,C_COUNT,C_STATUS, not '" + EscapeLineBreaks(value) + "'";
        return std::nullopt;
    }
    EveryOtherYearChoices choices;
    // Parts 0 and 1 fill the noncustodial claims, parts 2 and 3 the custodial ones.
    NextYearClaims* claims[] = {&choices.noncustodial, &choices.custodial};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& count = parts[2 * i];
        const std::string& status = parts[2 * i + 1];
        const std::optional<std::string> children = ChildrenCount(count);
        if (!children) {
            why = "--every-other-year: '" + EscapeLineBreaks(count) + "' is not a number of children (0 to " +
                  std::to_string(kMaxDependentChildren) + ")";
            return std::nullopt;
        }
        if (!IsFilingStatus(status)) {
            why = "--every-other-year: '" + EscapeLineBreaks(status) +
                  "' is not a filing status (Single, Head of House or Married-Separated)";
            return std::nullopt;
        }
        // A bad custodial part returns nothing, even after the noncustodial claims were filled.
        claims[i]->dependentChildren = *children;
        claims[i]->filingStatus = status;
    }
    return choices;
}


// Turns WriteDocumentText's error codes into the reason printed; any other code gets the general
// reason.
std::string WriteFailure(int errorCode) {
    switch (errorCode) {
    case kAccessDeniedError: return "the file may not be written";
    case kPathFileAccessError: return "the file or its folder may not be written";
    case kPathNotFoundError: return "no such folder";
    default: return "the disk refused the write";
    }
}

// Why the document options given do not go together; empty when they do.
std::string DocumentOptionsRefusal(const std::optional<DocumentChoice>& document, bool output, bool everyOtherYear,
                                   bool json, bool dumpCase) {
    // Without --document, -o and --every-other-year have nothing to apply to.
    if (!document) {
        if (output) return "-o needs --document";
        if (everyOtherYear) return "--every-other-year needs --document form1";
        return {};
    }
    const std::string named = std::string("--document ") + document->name;
    // When both are given, the message names --json.
    if (json || dumpCase) return named + " cannot be combined with " + (json ? "--json" : "--dump-case");
    // The report is printed, so it refuses -o; every other document needs -o.
    if (document->kind == DocumentKind::none) {
        if (output) return named + " prints its report and takes no -o";
    } else if (!output) {
        return named + " needs -o OUT.rtf";
    }
    if (everyOtherYear && document->kind != DocumentKind::worksheetForm1) {
        return "--every-other-year needs --document form1, not " + std::string(document->name);
    }
    return {};
}

// Writes the document where -o says, with the bytes the program's preview
// gets. 0, or 3 after one line on `err`.
int WriteDocumentTo(const std::filesystem::path& output, const std::string& text, std::ostream& err) {
    std::error_code error;
    // Made absolute where possible, so the checks below see the full path; on error the path is
    // used as given.
    std::filesystem::path file = std::filesystem::absolute(output, error);
    if (error) file = output;
    // A link is written through: the file is replaced by renaming, which
    // would otherwise put a file where the link was.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
        // canonical follows every link; when it fails, the link's own path is written.
        const std::filesystem::path target = std::filesystem::canonical(file, error);
        if (!error) file = target;
    }
    // A path that does not exist yet passes this check and is created.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A device or a pipe would be replaced by the renamed file, not written to.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        err << "brenmoor-calc: " << output.string() << ": not a regular file\n";
        return 3;
    }
    if (const int code = WriteDocumentText(file, text); code != 0) {
        err << "brenmoor-calc: " << output.string() << ": cannot be written (" << WriteFailure(code) << ")\n";
        return 3;
    }
    return 0;
}

// A document as the program builds it for its preview: the case
// recalculated as that document recalculates it, then the generator. Its
// messages go to `err`; nothing when it could not be built.
std::optional<std::string> BuildDocument(CalcCase& calc, DocumentKind kind, EveryOtherYearScenario& scenario,
                                         GuidelineTables& tables, std::ostream& err) {
    // Every message of the document goes to err with the tool's prefix.
    const DocumentNotice notice = [&err](const std::string& text) { err << "brenmoor-calc: " << text << '\n'; };
    DocumentBuild build;
    switch (kind) {
    case DocumentKind::worksheetForm1: {
        // The form is built either way, told whether the calculation completed.
        const bool calculated = !calc.Recalculate(tables, SplitPass::whenCalculated, &err);
        build = WorksheetForm1ForCase(calc.supportCase, calc.result, calc.split, calculated, scenario, tables, notice,
                                      {});
        break;
    }
    case DocumentKind::worksheetForm2: {
        // Form 2 is refused outright under split custody, before any calculation.
        if (SplitCustodyOn(calc.supportCase)) {
            notice(kForm2SplitCustodyRefusal);
            return std::nullopt;
        }
        // Form 2 recalculates without a split pass.
        const bool calculated = !calc.Recalculate(tables, SplitPass::none, &err);
        build = WorksheetForm2Text(calc.supportCase, calc.result, calculated, tables, notice);
        break;
    }
    case DocumentKind::analysis: {
        const bool calculated = !calc.Recalculate(tables, SplitPass::whenCalculated, &err);
        build = AnalysisText(calc.supportCase, calc.result, calc.split, calculated, tables, notice);
        break;
    }
    // The cover page needs no calculation.
    case DocumentKind::coverPage: build = CoverPageBuild(calc.supportCase); break;
    case DocumentKind::financialAffidavit: {
        // A table that cannot be read stops the calculation after the incomes
        // and deductions the affidavit prints, so the document is still written.
        calc.Recalculate(tables, SplitPass::none, &err);
        AffidavitBuild affidavit = BuildFinancialAffidavit(calc.supportCase, calc.result, true);
        // Repacked into the shared build shape, so the failure path below serves the affidavit
        // too.
        build = {affidavit.succeeded, std::move(affidavit.text), affidavit.errorCode, affidavit.stage};
        break;
    }
    // --document offers neither kind and the caller never passes none, so these give no text.
    case DocumentKind::caseComparison:
    case DocumentKind::none: return std::nullopt;
    }
    if (build.succeeded) return std::move(build.text);
    // The failure text names the kind, the error code and the stage.
    notice(DocumentFailureText(kind, build.errorCode, build.stage));
    return std::nullopt;
}

// --save: the case after its changes, recalculated as the program saves it
// (a table that cannot be read leaves the last result), as a client file.
int SaveCase(CalcCase& calc, const std::filesystem::path& file, const std::optional<std::filesystem::path>& newPasswordFile,
             bool noPassword, GuidelineTables& tables, std::ostream& err) {
    // A new password file wins and --no-password clears the password; with neither, the password
    // the file was opened with is kept.
    if (newPasswordFile) {
        const auto password = ReadPasswordFile(*newPasswordFile, err);
        if (!password) return 3;
        // An empty first line is refused with 2, since an empty filePassword is what --no-password
        // gives.
        if (password->empty()) {
            err << "brenmoor-calc: " << newPasswordFile->string() << ": the password file holds no password\n";
            return 2;
        }
        calc.supportCase.filePassword = *password;
    } else if (noPassword) {
        calc.supportCase.filePassword.clear();
    }
    // Its failure is ignored: the last result is saved.
    calc.Recalculate(tables, SplitPass::whenCalculated, &err);
    std::error_code why;
    // why receives the system error, if any, for the message.
    if (!WriteClientFile(file, calc.supportCase, calc.result, std::nullopt, &why)) {
        err << "brenmoor-calc: " << file.string() << ": the file has not been saved"
            << (why ? " (" + why.message() + ")" : std::string()) << '\n';
        return 3;
    }
    return 0;
}

}  // namespace

std::optional<std::string> AskPasswordOnTerminal(const std::string& prompt) {
    // /dev/tty rather than standard input, so the password comes from the terminal even with input
    // or output redirected; without a terminal, nothing.
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    termios saved{};
    // Echo is turned off only when the terminal's settings could be read, and restored from that
    // same copy.
    const bool quiet = ::tcgetattr(tty, &saved) == 0;
    if (quiet) {
        // TCSAFLUSH also throws away anything typed before the prompt.
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &silent);
    }
    (void)!::write(tty, prompt.data(), prompt.size());
    // Read one byte at a time up to a newline or the end of input; the newline is not kept.
    std::string answer;
    char c = 0;
    while (::read(tty, &c, 1) == 1 && c != '\n') answer += c;
    // Echo comes back before the newline is written that ends the prompt line, since the Enter key
    // was not echoed.
    if (quiet) ::tcsetattr(tty, TCSAFLUSH, &saved);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    // Drops the CR a terminal sending CR LF leaves behind.
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    // An empty answer is returned as an empty password, not as nothing.
    return answer;
}

int RunCalcCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                   std::ostream& out, std::ostream& err) {
    // The terminal prompt by default; the other overload takes any prompt.
    return RunCalcCommand(arguments, defaultProgramDirectory, out, err, AskPasswordOnTerminal);
}

int RunCalcCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                   std::ostream& out, std::ostream& err, const PasswordPrompt& askPassword) {
    // Searched anywhere in the arguments, so --recheck wins over every other option, --compare
    // included.
    if (std::find(arguments.begin(), arguments.end(), "--recheck") != arguments.end()) {
        return RunRecheckCommand(arguments, defaultProgramDirectory, out, err);
    }
    if (std::find(arguments.begin(), arguments.end(), "--compare") != arguments.end()) {
        return RunCompareCommand(arguments, defaultProgramDirectory, out, err, askPassword);
    }
    CalcCase calc;
    std::filesystem::path programDirectory = defaultProgramDirectory;
    bool json = false;
    bool dumpCase = false;
    std::optional<DocumentChoice> document;
    std::optional<std::filesystem::path> output;
    std::optional<EveryOtherYearChoices> everyOtherYear;
    std::optional<std::filesystem::path> clientFile;
    std::optional<std::filesystem::path> passwordFile;
    std::optional<std::filesystem::path> saveTo;
    std::optional<std::filesystem::path> newPasswordFile;
    bool noPassword = false;
    // Applied only after a file is opened, so changes on the command line win over the file's
    // values.
    std::vector<std::pair<const CaseField*, std::string>> assignments;
    // Checked on a case of its own first, so that a bad argument is reported
    // before any file is opened or any password asked.
    SupportCase scratch;

    // Filled by TakeSeriesOption; Wanted() then turns the run into a series.
    SeriesOptions series;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Series options are offered first; refused means a bad series option already reported.
        if (const SeriesOptionTaken taken = TakeSeriesOption(arguments, i, series, err);
            taken != SeriesOptionTaken::no) {
            if (taken == SeriesOptionTaken::refused) return 2;
        } else if (argument == "--json") {
            json = true;
        } else if (argument == "--dump-case") {
            dumpCase = true;
        } else if (argument == "--help" || argument == "-h") {
            out << Usage();
            return 0;
        } else if (argument == "--version") {
            out << VersionLine("brenmoor-calc") << '\n';
            return 0;
        } else if (argument == "--fields") {
            // Each field is printed with its value in an empty case, since no file is opened and
            // no change applied yet, and the command stops.
            for (const CaseField& field : CaseFields()) out << field.name << '=' << field.get(calc.supportCase) << '\n';
            return 0;
        } else if (argument == "--document" || argument == "-o" || argument == "--every-other-year") {
            // An empty next argument counts as missing.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                err << "brenmoor-calc: " << argument
                    << (argument == "--document" ? " needs a document name\n"
                        : argument == "-o"       ? " needs a file\n"
                                                 : " needs NC_COUNT,NC_STATUS,C_COUNT,C_STATUS\n");
                return 2;
            }
            // ++i takes the value, so it is not read as an argument of its own.
            const std::string& value = arguments[++i];
            if (argument == "--document") {
                // A repeated option replaces the earlier value.
                document = FindDocumentChoice(value);
                if (!document) {
                    err << "brenmoor-calc: unknown document '" << EscapeLineBreaks(value)
                        << "' (form1, form2, cover, analysis, affidavit or missing)\n";
                    return 2;
                }
            } else if (argument == "-o") {
                output = value;
            } else {
                std::string why;
                everyOtherYear = ParseEveryOtherYear(value, why);
                if (!everyOtherYear) {
                    err << "brenmoor-calc: " << why << '\n';
                    return 2;
                }
            }
        } else if (argument == "--no-password") {
            noPassword = true;
        } else if (argument == "--program-dir" || argument == "--password-file" || argument == "--save" ||
                   argument == "--new-password-file") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                err << "brenmoor-calc: " << argument << (argument == "--program-dir" ? " needs a directory\n" : " needs a file\n");
                return 2;
            }
            const std::string& value = arguments[++i];
            if (argument == "--program-dir") programDirectory = value;
            else if (argument == "--password-file") passwordFile = value;
            else if (argument == "--save") saveTo = value;
            else newPasswordFile = value;
        } else if (const auto equals = argument.find('='); equals != std::string::npos && argument[0] != '-') {
            const std::string name = argument.substr(0, equals);
            const std::string value = UnescapeLineBreaks(argument.substr(equals + 1));
            const CaseField* field = FindCaseField(name);
            if (field == nullptr) {
                err << "brenmoor-calc: unknown field '" << name << "' (--fields lists them)\n";
                return 2;
            }
            if (!field->set(scratch, value)) {
                err << "brenmoor-calc: field '" << name << "' cannot take '" << EscapeLineBreaks(value) << "'\n";
                return 2;
            }
            assignments.emplace_back(field, value);
        } else if (argument[0] != '-' && !clientFile && IsClientFileName(argument)) {
            clientFile = argument;
        } else if (argument[0] == '-') {
            err << "brenmoor-calc: unknown option '" << argument << "'\n" << Usage();
            return 2;
        } else {
            err << "brenmoor-calc: malformed argument '" << argument << "' (expected field=value, a client file or an option)\n";
            return 2;
        }
    }
    // These combination checks all come before any file is opened or any password asked.
    if (passwordFile && !clientFile) {
        err << "brenmoor-calc: --password-file needs a client file to open\n";
        return 2;
    }
    if ((newPasswordFile || noPassword) && !saveTo) {
        err << "brenmoor-calc: " << (noPassword ? "--no-password" : "--new-password-file") << " goes with --save\n";
        return 2;
    }
    if (newPasswordFile && noPassword) {
        err << "brenmoor-calc: --new-password-file and --no-password exclude each other\n";
        return 2;
    }
    // --save writes the case and stops, so it shares a run with no output mode.
    if (saveTo && (document || json || dumpCase || series.Wanted())) {
        err << "brenmoor-calc: --save goes without --document, --series, --json and --dump-case\n";
        return 2;
    }
    if (const std::string refusal =
            DocumentOptionsRefusal(document, output.has_value(), everyOtherYear.has_value(), json, dumpCase);
        !refusal.empty()) {
        err << "brenmoor-calc: " << refusal << '\n';
        return 2;
    }

    if (const std::string refusal = SeriesOptionsRefusal(series, json, document.has_value(), dumpCase);
        !refusal.empty()) {
        err << "brenmoor-calc: " << refusal << '\n';
        return 2;
    }

    if (clientFile) {
        std::optional<std::string> password;
        if (passwordFile) {
            // Read once, before opening; an empty first line is used as an empty password.
            password = ReadPasswordFile(*passwordFile, err);
            if (!password) return 3;
        }
        const std::string prompt = "Password for " + clientFile->string() + ": ";
        // Gives the password file's line when one was given, else asks on the terminal with the
        // file's name in the prompt.
        QuietOpening listener([&]() -> std::optional<std::string> {
            return passwordFile ? password : askPassword(prompt);
        });
        ClientFileOpening opening = ReadClientFileCase(*clientFile, calc.supportCase, listener);
        if (opening.outcome != OpenOutcome::Opened) {
            err << "brenmoor-calc: " << clientFile->string() << ": " << OpeningFailure(opening, *clientFile) << '\n';
            return 3;
        }
        // The program recalculates a case it has opened, with its split pass.
        calc.supportCase = std::move(opening.supportCase);
        // Tables come from the program directory as the last --program-dir left it.
        GuidelineTableFiles tables(programDirectory);
        // No err, so notices of this calculation are not printed; a stopped calculation is not
        // reported here.
        calc.Recalculate(tables, SplitPass::always, nullptr);
    }
    // Applied in command-line order, so a later assignment to the same field wins; each was
    // already checked on scratch.
    for (const auto& [field, value] : assignments) field->set(calc.supportCase, value);

    if (dumpCase) {
        // The inputs as they stand after opening and the changes, with no further calculation.
        for (const auto& [name, value] : CaseFieldValues(calc.supportCase)) {
            // The password a file was opened with is not shown.
            if (name == "filePassword") continue;
            out << name << '=' << EscapeLineBreaks(value) << '\n';
        }
        return 0;
    }

    // A fresh set of tables for everything that follows.
    GuidelineTableFiles tables(programDirectory);
    if (saveTo) return SaveCase(calc, *saveTo, newPasswordFile, noPassword, tables, err);
    if (series.Wanted()) return RunSeries(calc.supportCase, tables, series, json, out, err);
    // The program's forms list makes an unset Petitioner the custodial parent
    // before any document.
    if (document && calc.supportCase.documentInformation.petitionerParent.empty()) {
        // Only the document paths, the missing report included, see this default; --save and
        // --series returned before it.
        calc.supportCase.documentInformation.petitionerParent = "C";
    }
    if (document && document->kind != DocumentKind::none) {
        // ACCEPT of the every-other-year window, then the form.
        EveryOtherYearScenario scenario;
        // Without --every-other-year the scenario stays default-constructed.
        if (everyOtherYear) scenario = EveryOtherYearScenarioFor(calc.supportCase, *everyOtherYear);
        const std::optional<std::string> text = BuildDocument(calc, document->kind, scenario, tables, err);
        if (!text) return 3;
        // A .pdf name goes to the PDF writer with information from the case; it gets the default
        // program directory, not --program-dir.
        if (IsPdfFileName(*output)) {
            return WritePdfDocument(defaultProgramDirectory, *output, *text,
                                    PdfInformationOf(calc.supportCase, document->kind), err);
        }
        // output is set here: DocumentOptionsRefusal demanded -o for every document but the
        // missing report.
        return WriteDocumentTo(*output, *text, err);
    }

    // The summary and the missing information report read the result the
    // main screen shows: the calculation with its split pass.
    if (const std::optional<std::string> failure = calc.Recalculate(tables, SplitPass::whenCalculated, &err)) {
        // The failure is reported with the program directory the tables came from.
        err << "brenmoor-calc: " << *failure << " (program directory " << programDirectory.string() << ")\n";
        return 3;
    }
    // The only document left here is the missing information report.
    if (document) {
        out << MissingInformationReportText(calc.supportCase, calc.result);
    } else if (json) {
        // The provisional guideline tables of the program directory are listed at the end of the
        // object.
        PrintJson(out, calc, ProvisionalGuidelineTables(programDirectory));
    } else {
        PrintSummary(out, calc);
    }
    return 0;
}

}  // namespace brenmoor
