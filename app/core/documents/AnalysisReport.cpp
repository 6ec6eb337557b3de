/*
 * Builds the RTF text of the support analysis: two right-aligned columns, noncustodial and
 * custodial, of tax, FICA, deduction and summary figures taken from an already computed result,
 * then the support amount (single or split custody), the effects of different tax-dependent
 * claims, and warnings. AnalysisText refuses an uncalculated case, then computes every scenario
 * run up front and constructs an AnalysisBuilder over it. The builder does no calculating of its
 * own: it only reads those prepared runs, taking them in order and passing on their notices. Each
 * part sets a stage number, and a BuildStopped thrown from an amount, a claim or a calculation
 * ends the build with that stage and an error code.
 */
#include "core/documents/AnalysisReport.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/DocumentBuildError.h"
#include "core/documents/ProvisionalTablesLine.h"
#include "core/documents/PrintedTextWidth.h"
#include "core/documents/RtfEscape.h"
#include "core/engine/Calculate.h"
#include "core/engine/DocumentScenarios.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/SplitCustody.h"
#include "core/model/CalculationResult.h"
#include "core/model/SupportCase.h"
#include "core/text/FixedWidthText.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"

namespace brenmoor {
namespace {

// Stages named in the failure message: where building had got to.
enum Stage : int {
    // These values only identify how far building got. They are not in building order and nothing
    // compares them, so changing one only changes what a failure message reports.
    kStageCalculation = 10,
    kStageSplitSupport = 999,
    kStageTaxDependents = 1000,
    kStageAmountCell = 10000,
    kStageDependentsBack = 777,
    kStageEveryOtherYear = 7777,
    kStageWarnings = 881,
    kStageClosingLines = 778,
    kStageClosingBrace = 779,
};

// Amount cells are right-padded to this width. A "###0.00" amount of 7 characters, such as
// 1234.50, gets 5 padding characters in front.
constexpr std::size_t kCellWidth = 12;
// Resets the paragraph and sets right-aligned tab stops at 5000 and 7500 twips. Each two-column
// row starts with it so that those stops apply to that row's paragraph.
constexpr const char* kTwoColumns = "\\pard \\tqr\\tx5000\\tqr\\tx7500";

// Steps of the guideline tables: the noncustodial columns and the custodial
// rows. An income this close below or above one may change the support.
constexpr std::array<double, 15> kNoncustodialCutoffs = {500,  600,  700,  800,  900,  1000, 2000, 3000,
                                                         4000, 5000, 6000, 7000, 8000, 9000, 10000};
// Margins are fractions of the income itself. An income of 980 checked at 3% reaches 980 + 29.4 =
// 1009.4, which passes the 1000 step.
constexpr double kNoncustodialMargin = 0.03;
// Gives custodial steps of 100, 200, ... up to 10000: 100 cutoffs, built by CustodialCutoffs.
constexpr double kCustodialCutoffStep = 100;
constexpr double kCustodialCutoffLast = 10000;
constexpr double kCustodialMargin = 0.01;

// Every entered amount is text, and it is read as its leading number before it is printed or
// compared.
double Value(const std::string& text) { return LeadingNumber(text); }

// Every amount goes through here: a value too large to be a number stops
// the document rather than printing nonsense.
double Finite(double value) {
    // Infinity or NaN ends the whole build with the overflow error code, raised from whatever
    // stage is current.
    if (!std::isfinite(value)) throw BuildStopped{kErrorOverflow};
    return value;
}

// Both formatters check the value with Finite first, so no unprintable value reaches the picture
// formatting.
std::string Money(double value) { return FormatPicture(Finite(value), "$##,##0.00"); }
std::string Plain(double value) { return FormatPlainNumber(Finite(value)); }

// Only a band whose first character is '0' counts as ordinary. An empty band is not ordinary, so
// Support takes the extraordinary-visitation branch for it.
bool OrdinaryVisitation(const std::string& band) { return !band.empty() && band.front() == '0'; }

// The two directions are separate flags because one income can sit near two different cutoffs at
// once.
struct Sensitivity {
    bool increase = false;
    bool decrease = false;
};

// For each cutoff, an income below it sets increase when adding margin*income reaches the cutoff,
// and an income above it sets decrease when subtracting drops below the cutoff. With income 1010
// and margin 0.03, 1010 - 30.3 = 979.7 < 1000, so decrease is set. An income exactly on a cutoff
// sets neither flag for that cutoff.
template <typename Cutoffs>
Sensitivity NearCutoff(double income, double margin, const Cutoffs& cutoffs) {
    Sensitivity s;
    for (const double cutoff : cutoffs) {
        if (income < cutoff && income + margin * income >= cutoff) s.increase = true;
        if (income > cutoff && income - margin * income < cutoff) s.decrease = true;
    }
    return s;
}

// The step and the limit are whole numbers, so repeated double addition hits 10000 exactly and the
// last cutoff is included.
std::vector<double> CustodialCutoffs() {
    std::vector<double> cutoffs;
    for (double c = kCustodialCutoffStep; c <= kCustodialCutoffLast; c += kCustodialCutoffStep) cutoffs.push_back(c);
    return cutoffs;
}

// Holds references to the case, the result, the split, the scenarios and the notice callback, so
// all of them must outlive the builder. AnalysisText keeps the scenarios outside the lambda for
// this reason.
class AnalysisBuilder {
public:
    AnalysisBuilder(const SupportCase& supportCase, const CalculationResult& result, const SplitResult& split,
                    const AnalysisScenarios& scenarios, bool provisionalTables, const DocumentNotice& notify)
        : c_(supportCase),
          r_(result),
          split_(split),
          scenarios_(scenarios),
          provisionalTables_(provisionalTables),
          notify_(notify) {}

    // The stage to report when building fails; it is the last one set before the throw.
    int stage() const { return stage_; }
    // Moves the text out, so this should be called once, after Build; a second call returns a
    // moved-from string.
    std::string Take() { return std::move(text_); }

    // Building stopped: once a scenario has begun, the case as entered is
    // calculated again before the failure is told, so that run's notices
    // (and its split pass's) still come.
    void Stopped() {
        // Does nothing unless a scenario was claimed and CloseScenarios has not cleared the flag.
        // Clearing it first makes a repeated call harmless.
        if (!claimed_) return;
        claimed_ = false;
        // Unlike CloseScenarios, this only passes the notices on and never throws. The split
        // pass's notices are added only when the closing run itself completed.
        Notify(scenarios_.closing.notices);
        if (scenarios_.closing.complete && scenarios_.closingSplit) Notify(scenarios_.closingSplit->notices);
    }

    // Every section before the support part runs at stage 10. The order matters: EveryOtherYear
    // ends with CloseScenarios, which confirms the closing run whose result Warnings reads.
    void Build() {
        stage_ = kStageCalculation;
        Prolog();
        Header();
        FederalSection();
        IowaSection();
        FicaSection();
        OtherDeductionsSection();
        SummarySection();
        // Split custody replaces the single guideline amount with each parent's share. Only this
        // path reports stage 999.
        if (SplitCustodyOn(c_)) {
            stage_ = kStageSplitSupport;
            SplitSupport();
        } else {
            Support();
        }
        stage_ = kStageTaxDependents;
        TaxDependents();
        stage_ = kStageEveryOtherYear;
        EveryOtherYear();
        stage_ = kStageWarnings;
        Warnings();
        stage_ = kStageClosingLines;
        Line("\\par");
        Line("\\par");
        stage_ = kStageClosingBrace;
        Add("}");
    }

private:
    // Appends with no paragraph end; pieces of one RTF paragraph are joined this way until a Line
    // ends it.
    void Add(std::string_view piece) { text_ += piece; }
    // A piece that ends a paragraph; the line end only keeps the file readable.
    void Line(std::string_view piece) {
        text_ += piece;
        text_ += "\r\n";
    }

    // An amount of the two columns: "###0.00", padded on the left to 12
    // characters. A longer amount is kept whole: cutting it would print a
    // different number.
    std::string Cell(double value) {
        // Sets the stage to 10000 while formatting, so an overflowing amount reports that stage.
        // If Finite throws, the restore is skipped on purpose and 10000 stays as the reported
        // stage.
        const int outer = stage_;
        stage_ = kStageAmountCell;
        std::string cell = AlignRight(FormatPicture(Finite(value), "###0.00"), kCellWidth);
        stage_ = outer;
        return cell;
    }

    // The label carries its own "\tab", so the noncustodial text lands at the 5000 stop and the
    // custodial text after the second tab lands at 7500. Support passes "\b0\par" as the end to
    // close the bold its label opens.
    void Row(std::string_view label, const std::string& noncustodial, const std::string& custodial,
             std::string_view end = "\\par") {
        Add(kTwoColumns);
        Add(label);
        Add(noncustodial);
        Add("\\tab ");
        Add(custodial);
        Line(end);
    }

    void AmountRow(std::string_view label, double noncustodial, double custodial) {
        Row(label, Cell(noncustodial), Cell(custodial));
    }

    // A row that prints both texts as they are.
    void RawRow(std::string_view label, const std::string& noncustodial, const std::string& custodial) {
        // Passes both texts through RtfEscape instead of the number picture, so entered text and
        // counts appear as they are while a backslash or brace in them still cannot break the RTF.
        Row(label, RtfEscape(noncustodial), RtfEscape(custodial));
    }

    // The same note for each parent whose condition holds.
    void Notes(bool noncustodial, std::string_view noncustodialNote, bool custodial, std::string_view custodialNote) {
        // The noncustodial note always comes first when both parents' conditions hold.
        if (noncustodial) Line(noncustodialNote);
        if (custodial) Line(custodialNote);
    }

    // Draws a rule of 74 underscores in its own paragraph, then the heading, which supplies its
    // own "\par".
    void Separator(std::string_view heading) {
        Add("\\pard ");
        Add(std::string(74, '_'));
        Line("\\par");
        Line(heading);
    }

    // Opens the document's outer RTF group; the single "}" at the end of Build closes it, so no
    // section may leave a group open.
    void Prolog() {
        Line("{\\rtf1\\ansi \\deflang1033\\deff0");
        // Font 0, which the text uses, is named in the table.
        Line("{\\fonttbl{\\f0\\fswiss \\fcharset0 \\fprq2 Times New Roman;}}");
        Line("\\margl1440\\margr1440\\margt1440\\margb900\\hyphhotz936\\ftnbj\\ftnrstpg\\aftnnar\\viewkind1"
             "\\subfontbysize \\sectd \\sbknone\\headery1440\\footery1440\\endnhere\\endnhere");
        Line("{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}");
    }

    void Header() {
        // The provisional-tables line is centered above the column headings, and it appears only
        // when the tables report themselves provisional.
        if (provisionalTables_) Line("\\pard\\qc\\plain\\fs20\\f0 " + ProvisionalTablesRtfLine());
        Add(kTwoColumns);
        Line("\\plain\\fs20\\f0 \\tab Noncustodial\\tab Custodial\\par");
        // Each name stays in its own column (right-aligned at 5000 and 7500,
        // 2500 twips each), going on below itself when it is longer.
        constexpr int kNameRoom = 2500 - kRenderingSafetyTwips;
        // Each name is wrapped to its column's width, less the rendering safety margin, so a long
        // name continues on extra rows instead of crossing into the other column.
        const std::vector<std::string> noncustodial = ColumnLines(TrimBlanks(c_.noncustodial.name), 20, kNameRoom);
        const std::vector<std::string> custodial = ColumnLines(TrimBlanks(c_.custodial.name), 20, kNameRoom);
        // At least one row is printed, so two empty names still give a blank name line. With a
        // three-line noncustodial name and a one-line custodial name there are 3 rows, and the
        // custodial column is blank on the last two.
        const std::size_t rows = std::max<std::size_t>({1, noncustodial.size(), custodial.size()});
        for (std::size_t i = 0; i < rows; ++i) {
            Add(kTwoColumns);
            Add("\\plain\\fs20\\f0 \\tab ");
            if (i < noncustodial.size()) Add(RtfEscape(noncustodial[i]));
            Add("\\tab ");
            if (i < custodial.size()) Add(RtfEscape(custodial[i]));
            Line("\\par");
        }
        AmountRow("\\plain\\fs20\\f0\\b TOTAL INCOME\\b0 :\\tab ", r_.noncustodial.totalGrossIncome,
                  r_.custodial.totalGrossIncome);
    }

    void FederalSection() {
        const ParentInputs& nc = c_.noncustodial;
        const ParentInputs& cu = c_.custodial;
        const ParentResult& n = r_.noncustodial;
        const ParentResult& u = r_.custodial;
        Separator("\\plain\\fs20\\f0\\b FEDERAL TAX ANALYSIS\\b0\\par");
        AmountRow("\\plain\\fs20\\f0 Federal Income\\tab ", n.federalGrossIncome, u.federalGrossIncome);
        // The counts are printed as plain numbers rather than as money cells.
        RawRow("\\plain\\fs20\\f0 Personal Exemptions\\tab ", Plain(n.exemptionCount), Plain(u.exemptionCount));
        AmountRow("\\plain\\f0\\fs20 Personal Exemptions Value\\tab ", n.exemptionAmount, u.exemptionAmount);
        AmountRow("Credit for Over Age 65 or Blind\\tab ", n.additionalStandardDeduction, u.additionalStandardDeduction);
        AmountRow("Federal Standard Deduction\\tab ", n.federalStandardDeduction, u.federalStandardDeduction);
        RawRow("Filing Status:\\tab ", nc.filingStatus, cu.filingStatus);
        // An override note appears whenever the override field holds any text at all, whatever its
        // value.
        Notes(!nc.overrides.federalStandardDeductionOverride.empty(),
              "\\plain\\fs20\\f0 ** Noncustodial Federal Standard Deduction Override\\par",
              !cu.overrides.federalStandardDeductionOverride.empty(),
              "\\plain\\fs20\\f0 ** Custodial Federal Standard Deduction Override\\par");
        // The federal section lists the half self-employment tax field, and the FICA section below
        // doubles it. A half of 765 shows there as 1530.00.
        AmountRow("\\plain\\fs20\\f0 Self Employment Tax\\tab  ", n.selfEmploymentTaxHalf, u.selfEmploymentTaxHalf);
        AmountRow("\\plain\\fs20\\f0 Spousal Support, Prior Order\\tab ", n.spousalSupportDeduction,
                  u.spousalSupportDeduction);
        // Credit amounts are printed exactly as entered, not parsed or formatted as numbers.
        RawRow("\\plain\\fs20\\f0 Additional Tax Credits\\tab ", nc.credits.federalCreditAmount,
               cu.credits.federalCreditAmount);
        AmountRow("\\plain\\fs20\\f0 Net Federal Taxable Income\\tab ", n.federalTaxableIncome, u.federalTaxableIncome);
        AmountRow("\\plain\\fs20\\f0 Federal Tax Liability\\tab ", n.federalTax, u.federalTax);
        Notes(!nc.overrides.federalTaxOverride.empty(), " ** Noncustodial Federal Tax Override\\par",
              !cu.overrides.federalTaxOverride.empty(), " ** Custodial Federal Tax Override\\par");
    }

    void IowaSection() {
        const ParentInputs& nc = c_.noncustodial;
        const ParentInputs& cu = c_.custodial;
        const ParentResult& n = r_.noncustodial;
        const ParentResult& u = r_.custodial;
        Separator("\\plain\\fs20\\f0\\b IOWA TAX ANALYSIS\\b0\\par");
        Line("\\par");
        AmountRow("State Income\\tab ", n.stateGrossIncome, u.stateGrossIncome);
        AmountRow("\\plain\\fs20\\f0  -less federal tax liability\\tab ", n.federalTax, u.federalTax);
        AmountRow("\\plain\\fs20\\f0  -less 1/2 self employment tax\\tab ", n.stateSelfEmploymentDeduction,
                  u.stateSelfEmploymentDeduction);
        AmountRow("\\plain\\fs20\\f0  -less state standard deduction\\tab ", n.stateStandardDeduction,
                  u.stateStandardDeduction);
        Notes(!nc.overrides.stateStandardDeductionOverride.empty(),
              "\\plain\\fs20\\f0 ** Noncustodial Iowa Standard Deduction Override\\par",
              !cu.overrides.stateStandardDeductionOverride.empty(),
              "\\plain\\fs20\\f0 ** Custodial Iowa Standard Deduction Override\\par");
        AmountRow("\\plain\\fs20\\f0  -less alimony payments\\tab ", n.spousalSupportDeduction,
                  u.spousalSupportDeduction);
        RawRow("\\plain\\fs20\\f0 - less additional tax credits\\tab ", nc.credits.stateCreditAmount,
               cu.credits.stateCreditAmount);
        AmountRow("Net Iowa Taxable Income\\tab ", n.stateTaxableIncome, u.stateTaxableIncome);
        AmountRow("Beginning Iowa Tax Liability\\tab ", n.stateTableTax, u.stateTableTax);
        AmountRow("\\plain\\fs20\\f0 - less Iowa pers/dep credits\\tab ", n.statePersonalCredits,
                  u.statePersonalCredits);
        AmountRow("\\plain\\fs20\\f0 - plus school surtax\\tab ", n.schoolSurtax, u.schoolSurtax);
        // The note appears only when the flag equals exactly 1.
        Notes(n.stateLowIncomeExempt == 1, "\\plain\\fs20\\f0 ** Noncustodial low income tax exemption\\par",
              u.stateLowIncomeExempt == 1, "\\plain\\fs20\\f0 ** Custodial low income tax exemption\\par");
        AmountRow("Ending Iowa Tax Liability\\tab ", n.stateTax, u.stateTax);
        Notes(!nc.overrides.stateTaxOverride.empty(), " ** Noncustodial state tax override\\par",
              !cu.overrides.stateTaxOverride.empty(), " ** Custodial state tax override\\par");
    }

    void FicaSection() {
        const ParentInputs& nc = c_.noncustodial;
        const ParentInputs& cu = c_.custodial;
        const ParentResult& n = r_.noncustodial;
        const ParentResult& u = r_.custodial;
        Separator("\\plain\\fs20\\f0\\b FICA LIABILITY\\b0\\par");
        AmountRow("FICA Income\\tab ", n.ficaIncome, u.ficaIncome);
        AmountRow("\\plain\\fs20\\f0 - less FICA on Wages\\tab ", n.wageFica, u.wageFica);
        AmountRow("\\plain\\fs20\\f0 - less FICA on Self Employment\\tab ", 2 * n.selfEmploymentTaxHalf,
                  2 * u.selfEmploymentTaxHalf);
        AmountRow("Total FICA Liability\\tab ", n.ficaTotal, u.ficaTotal);
        // The note is shown when either parent's self-employment field holds any text, even if its
        // value is zero.
        if (!nc.selfEmploymentIncome.empty() || !cu.selfEmploymentIncome.empty()) {
            Line(" * Self-employment income is reduced (multiplied by .9235) before the 15.3% is determined. \\par ");
        }
        Notes(!nc.overrides.ficaOverride.empty(), " ** Noncustodial FICA override\\par",
              !cu.overrides.ficaOverride.empty(), " ** Custodial FICA override\\par");
    }

    void OtherDeductionsSection() {
        const ParentInputs& nc = c_.noncustodial;
        const ParentInputs& cu = c_.custodial;
        const ParentResult& n = r_.noncustodial;
        const ParentResult& u = r_.custodial;
        Separator("\\plain\\fs20\\f0\\b OTHER DEDUCTIONS\\b0\\par");
        AmountRow("Qualified Additional Dependents\\tab ", n.additionalDependentsDeduction,
                  u.additionalDependentsDeduction);
        // From here the rows show each parent's entered amounts, read as numbers, not computed
        // results.
        AmountRow("Union Dues\\tab ", Value(nc.unionDues), Value(cu.unionDues));
        AmountRow("Mandatory Pension\\tab ", Value(nc.mandatoryPension), Value(cu.mandatoryPension));
        AmountRow("Medical Insurance\\tab ", Value(nc.medicalInsurance), Value(cu.medicalInsurance));
        AmountRow("Actual Medical Support Paid\\tab ", Value(nc.unreimbursedMedical), Value(cu.unreimbursedMedical));
        AmountRow("Child Support\\tab ", Value(nc.priorChildSupport), Value(cu.priorChildSupport));
        AmountRow("Spousal Support\\tab ", Value(nc.priorSpousalSupport), Value(cu.priorSpousalSupport));
        AmountRow("Medical Support\\tab ", Value(nc.priorMedicalSupport), Value(cu.priorMedicalSupport));
        AmountRow("Child Care Expenses\\tab ", Value(nc.childCareExpenses), Value(cu.childCareExpenses));
        RawRow("\\plain\\fs20\\f0 Children In Child Care:\\tab ", nc.childrenInChildCare, cu.childrenInChildCare);
        AmountRow("\\plain\\fs20\\f0 - less federal tax credits\\tab ", n.federalChildCareCredit,
                  u.federalChildCareCredit);
        Notes(!nc.overrides.childCareFederalCreditOverride.empty(),
              "** Noncustodial child care fed tax override\\par",
              !cu.overrides.childCareFederalCreditOverride.empty(), "** Custodial child care fed tax override\\par");
        AmountRow("\\plain\\fs20\\f0 - less state tax credits\\tab ", n.stateChildCareCredit, u.stateChildCareCredit);
        Notes(!nc.overrides.childCareStateCreditOverride.empty(),
              "** Noncustodial child care state tax override\\par",
              !cu.overrides.childCareStateCreditOverride.empty(), "** Custodial child care state tax override\\par");
        AmountRow("\\plain\\fs20\\f0 - less state tax credit refund\\tab ", n.stateChildCareRefund,
                  u.stateChildCareRefund);
        Notes(!nc.overrides.childCareStateRefundOverride.empty(),
              "** Noncustodial child care state tax refund override\\par",
              !cu.overrides.childCareStateRefundOverride.empty(),
              "** Custodial child care state tax refund override\\par");
        AmountRow("Net Child Care Expenses\\tab ", n.netChildCare, u.netChildCare);
        Notes(!nc.overrides.netChildCareOverride.empty(), "** Noncustodial net child care expense override\\par",
              !cu.overrides.netChildCareOverride.empty(), "** Custodial net child care expense override\\par");
        AmountRow("Total Other Annual Liabilities\\tab ", n.totalDeductions, u.totalDeductions);
    }

    void SummarySection() {
        const ParentResult& n = r_.noncustodial;
        const ParentResult& u = r_.custodial;
        Separator("\\plain\\fs20\\f0\\b SUMMARY\\b0\\par");
        AmountRow("Total Income\\tab ", n.totalGrossIncome, u.totalGrossIncome);
        AmountRow("\\plain\\fs20\\f0 - less federal Tax Liability\\tab ", n.federalTax, u.federalTax);
        AmountRow("\\plain\\fs20\\f0 - less state Tax Liability\\tab ", n.stateTax, u.stateTax);
        AmountRow("\\plain\\fs20\\f0 - less FICA Liability\\tab ", n.ficaTotal, u.ficaTotal);
        AmountRow("\\plain\\fs20\\f0 - less Other Annual Liabilities\\tab ", n.totalDeductions, u.totalDeductions);
        AmountRow("Net Annual Income\\tab ", n.netAnnualIncome, u.netAnnualIncome);
    }

    void Support() {
        const double ncNet = r_.noncustodial.netMonthlyIncome;
        // The label opens bold and the custom end "\b0\par" closes it, so only the amounts are
        // bold.
        Row("Net Monthly Income\\b\\tab ", Cell(ncNet), Cell(r_.custodial.netMonthlyIncome), "\\b0\\par");
        Line("\\pard");
        Add(kTwoColumns);
        Add("Guideline Percentage\\tab ");
        // The percentage is a fraction scaled to a percent before formatting: 0.25 prints as 25.00
        // followed by "%".
        Add(Cell(100 * r_.guidelinePercentage));
        Line("%\\par");
        Add(kTwoColumns);
        Add("Monthly Child Support Amount\\b\\tab ");
        Add(Cell(r_.guidelineSupport));
        Line("\\b0\\par");
        // Either flag being exactly 1 adds the minimum-support note and shows what the plain
        // percentage would have given. A percentage of 0.2 and a net of 500 print 20 and an amount
        // of 100.
        if (r_.minimumSupportApplied == 1 || r_.beyondGuidelines == 1) {
            Line("\\plain\\fs20\\f0 ** Minimum Child Support under Guidelines\\par");
            Add("\\plain\\fs20\\f0 ** Otherwise, ");
            Add(Plain(100 * r_.guidelinePercentage));
            Add("% of $");
            Add(FormatPicture(Finite(ncNet), "##,##0.00"));
            Add(" would be $");
            Add(FormatPicture(Finite(ncNet * r_.guidelinePercentage), "##,##0.00"));
            // Its own paragraph, so that it does not run into the next heading.
            Line("\\par");
        }
        // Reduces the guideline amount by the band's rate, then raises it back to the minimum for
        // the entered number of children. Support of 400 at a rate of 0.1 becomes 360, and if the
        // minimum were 380, 380 is printed along with the starred note.
        if (!OrdinaryVisitation(c_.visitationBand)) {
            const double rate = VisitationReductionRate(c_.visitationBand);
            double adjusted = r_.guidelineSupport - rate * r_.guidelineSupport;
            const double minimum = MinimumSupport(Value(c_.supportChildren));
            const bool raised = adjusted < minimum;
            if (raised) adjusted = minimum;
            Line("\\pard");
            Line("\\b Extraordinary visition\\b0\\par");
            // These lines use a single tab stop at 5000, not the two-column layout.
            Add("\\pard \\tqr\\tx5000");
            Add("\\plain\\fs20\\f0 Extraordinary visitation days:\\tab ");
            Add(RtfEscape(c_.visitationBand));
            Line("\\par");
            Add("\\plain\\fs20\\f0 Extraordinary visitation percentage:\\tab ");
            Add(FormatPicture(rate, "#0%"));
            Line("\\par");
            Add("\\plain\\fs20\\f0 Child support after adjustment:\\tab ");
            Add(Money(adjusted));
            Line("\\par");
            if (raised) Line("\\plain\\fs20\\f0 * Minimum support under guidelines\\par");
        }
    }

    void SplitSupport() {
        const SplitResult& split = split_;
        // Only the exact text "NC" makes the noncustodial parent the petitioner; any other value,
        // including empty, makes the custodial parent the petitioner. Every petitioner and
        // respondent value below is chosen by this same flag.
        const bool petitionerIsNoncustodial = c_.documentInformation.petitionerParent == "NC";
        const ParentResult& petitioner = petitionerIsNoncustodial ? r_.noncustodial : r_.custodial;
        const ParentResult& respondent = petitionerIsNoncustodial ? r_.custodial : r_.noncustodial;
        const std::string& petitionerCount =
            petitionerIsNoncustodial ? c_.splitChildrenWithCustodial : c_.splitChildrenWithNoncustodial;
        const std::string& respondentCount =
            petitionerIsNoncustodial ? c_.splitChildrenWithNoncustodial : c_.splitChildrenWithCustodial;
        const double petitionerPercentage =
            petitionerIsNoncustodial ? split.splitPercentageNoncustodial : split.splitPercentageCustodial;
        const double respondentPercentage =
            petitionerIsNoncustodial ? split.splitPercentageCustodial : split.splitPercentageNoncustodial;
        const double petitionerSupport =
            petitionerIsNoncustodial ? split.splitSupportNoncustodial : split.splitSupportCustodial;
        const double respondentSupport =
            petitionerIsNoncustodial ? split.splitSupportCustodial : split.splitSupportNoncustodial;
        // Counts of 1 or less, including zero or unreadable text, take the singular "child".
        const auto children = [](const std::string& count) { return Value(count) > 1 ? " children" : " child"; };

        Line("\\b This is a split custody situation\\b0 \\par");
        Add("\\pard \\tqr\\tx5000");
        Add("Petitioner's net monthly income:\\tab ");
        Add(Money(petitioner.netMonthlyIncome));
        Line("\\par");
        Add("Respondent's net monthly income:\\tab ");
        Add(Money(respondent.netMonthlyIncome));
        Line("\\par");
        Add("Petitioner has ");
        Add(RtfEscape(petitionerCount));
        Add(children(petitionerCount));
        Line("\\par");
        Add("Respondent has ");
        Add(RtfEscape(respondentCount));
        Add(children(respondentCount));
        Line("\\par");
        // The "X" is printed literally before the percentage.
        Add("Petitioner's Guideline percentage\\tab X");
        Add(Plain(100 * petitionerPercentage));
        Line("%\\par");
        Add("Respondent's Guideline percentage\\tab X");
        Add(Plain(100 * respondentPercentage));
        Line("%\\par");
        Add("Petitioner's Guideline amount of support\\tab ");
        Add(Money(petitionerSupport));
        Line("\\par");
        Add("Respondent's Guideline amount of support\\tab ");
        Add(Money(respondentSupport));
        Line("\\par");
        // The "owes" line appears only when the payer is exactly "NC" or "C". The amount is
        // printed as the split result's ready-made text.
        if (split.splitOwedBy == "NC" || split.splitOwedBy == "C") {
            const ParentInputs& payer = split.splitOwedBy == "NC" ? c_.noncustodial : c_.custodial;
            Add(RtfEscape(TextOrWriteIn(payer.name)));
            Add(" owes ");
            Add(RtfEscape(split.splitDifferenceText));
            Line(" in monthly child support\\par");
        }
    }

    // Does nothing when no callback was given; otherwise the notices are sent one by one in their
    // stored order.
    void Notify(const std::vector<std::string>& notices) const {
        if (!notify_) return;
        for (const std::string& notice : notices) notify_(notice);
    }

    // Where building reaches a calculation: its notices, and a stop when it
    // could not finish.
    void Reached(const std::vector<std::string>& notices, bool complete) const {
        // The notices are sent before the check, so an incomplete run still reports what it found
        // before the build stops.
        Notify(notices);
        if (!complete) throw BuildStopped{kErrorTableUnreadable};
    }

    // The next scenario of `list`, for these claims. A count that cannot be
    // printed stops the analysis here.
    const CalculationResult& Claim(const std::vector<ClaimsScenario>& list, std::size_t& next, double noncustodial,
                                   double custodial) {
        // The flag is set before any check, so a stop raised here (an overflowing count, an
        // exhausted list or an incomplete run) still leads Stopped to send the closing run's
        // notices.
        claimed_ = true;
        Finite(noncustodial);
        Finite(custodial);
        // Scenarios are taken strictly in list order through the shared index; the counts passed
        // in are only checked for finiteness, never matched against the run. The loops must
        // therefore request claims in the same order the list was built.
        if (next >= list.size()) throw BuildStopped{kErrorUnexpected};
        const ScenarioRun& run = list[next++].run;
        Reached(run.notices, run.complete);
        return run.result;
    }

    // The case as entered, calculated again after the scenarios, with its
    // split pass.
    void CloseScenarios() {
        // The flag is cleared before Reached, so if the closing run turns out incomplete and
        // throws, Stopped does not send the same notices a second time.
        claimed_ = false;
        Reached(scenarios_.closing.notices, scenarios_.closing.complete);
        if (scenarios_.closingSplit) Reached(scenarios_.closingSplit->notices, scenarios_.closingSplit->complete);
    }

    // Leaves the paragraph open; each caller ends the line or adds more text to it.
    void ClaimsLine(std::string_view prefix, double noncustodial, double custodial) {
        Add(prefix);
        Add("Noncustodial claims ");
        Add(Plain(noncustodial));
        Add(" and custodial claims ");
        Add(Plain(custodial));
    }

    void TaxDependents() {
        Separator("\\plain\\fs20\\f0\\b EFFECTS OF CLAIMING THE CHILDREN AS TAX DEPENDENTS\\b0\\par");
        Line("\\par");
        Line(kTwoColumns);
        // Every case other than shown prints one explanation and returns without claiming any
        // tax-dependent scenario.
        switch (TaxDependentsEffectsFor(c_)) {
            case TaxDependentsEffects::splitCustody:
                Line("\\plain\\fs20\\f0   This analysis is not provided for split custody.\\par");
                return;
            case TaxDependentsEffects::extraordinaryVisitation:
                Line("\\plain\\fs20\\f0   This analysis is not provided with extraordinary visitation.\\par");
                return;
            case TaxDependentsEffects::creditsNotUpdated:
                Line("\\plain\\fs20\\f0   This analysis is not provided when the tax credits cannot be updated.\\par");
                return;
            case TaxDependentsEffects::taxOverrides:
                Line("\\plain\\fs20\\f0   This analysis is not provided when tax overrides are used.\\par");
                return;
            case TaxDependentsEffects::shown:
                break;
        }
        const double total = TotalTaxDependents(c_);
        std::size_t next = 0;
        // Tries every split of the total claims, both ends included. A total of 3 gives 4 runs:
        // 0/3, 1/2, 2/1, 3/0. A fractional total such as 2.5 stops at i = 2.
        for (double i = 0; i <= total; ++i) {
            const CalculationResult& r = Claim(scenarios_.taxDependents, next, i, total - i);
            ClaimsLine("\\plain\\fs20\\f0 ", i, total - i);
            Line("\\par");
            const ParentResult& n = r.noncustodial;
            const ParentResult& u = r.custodial;
            AmountRow("\\plain\\fs20\\f0 Net Monthly Income\\tab ", n.netMonthlyIncome, u.netMonthlyIncome);
            Add(kTwoColumns);
            Add("\\plain\\fs20\\f0 Monthly Child Support Amount\\tab ");
            Add(Cell(r.guidelineSupport));
            Line("\\par");
            // Actual income moves the support from payer to payee: the noncustodial net minus the
            // support, and the custodial net plus it.
            AmountRow("\\plain\\fs20\\f0 Actual Monthly Income\\tab ", n.netMonthlyIncome - r.guidelineSupport,
                      u.netMonthlyIncome + r.guidelineSupport);
            Line("\\par");
        }
        // The entered claims are back: the scenarios ran on copies.
        stage_ = kStageDependentsBack;
    }

    void EveryOtherYear() {
        Line("\\par");
        Separator("\\plain\\fs20\\f0\\b EFFECTS OF CLAIMING THE KIDS EVERY OTHER YEAR\\b0\\par\\par");
        const double total = TotalTaxDependents(c_);
        std::size_t next = 0;
        // Each k gives one scenario of two claimed runs, (k, other) and then (other, k), and stops
        // once k reaches the other side. A total of 4 gives k = 0 and 1; at k = 2 the sides are
        // equal and the loop breaks. A total of 0 gives no scenario.
        for (double k = 0; k <= std::floor(total / 2); ++k) {
            const double other = total - k;
            if (k >= other) break;
            const double firstYear = Claim(scenarios_.everyOtherYear, next, k, other).guidelineSupport;
            Add("\\b0 Scenario #");
            Add(Plain(k + 1));
            Line(" \\par");
            Line("\\b    1st year\\b0\\par");
            ClaimsLine("      ", k, other);
            Add("   Child support amount: ");
            Add(FormatPicture(Finite(firstYear), "##,##0.00"));
            Line("\\par");

            const double secondYear = Claim(scenarios_.everyOtherYear, next, other, k).guidelineSupport;
            Line("\\b    2nd year\\b0\\par");
            ClaimsLine("      ", other, k);
            Add("   Child support amount: ");
            Add(FormatPicture(Finite(secondYear), "##,##0.00"));
            Line("\\par");

            Add("\\b    Average \\b0 Child Support Amount: \\b");
            // The average is the plain mean of the two years: 300 and 340 give 320.
            Add(Money((firstYear + secondYear) / 2));
            Line("\\par\\par");
        }
        // Runs even when TaxDependents returned early or no scenario was claimed, so the closing
        // run is always checked and its notices are always sent.
        CloseScenarios();
    }

    void Warnings() {
        const ParentInputs& nc = c_.noncustodial;
        const ParentInputs& cu = c_.custodial;
        Separator("\\plain\\fs20\\f0\\b WARNINGS AND PRECAUTIONS\\b0 \\par");
        bool any = false;
        const auto warn = [&](std::string_view line) {
            Line(line);
            any = true;
        };
        // The test needs the exact text "0" for both parents; empty fields do not trigger it.
        if (nc.dependentChildren == "0" && cu.dependentChildren == "0") {
            warn("Neither parent has claimed a child as a tax dependent\\par");
        }
        // Any text at all in the noncustodial child care field triggers both lines.
        if (!nc.childCareExpenses.empty()) {
            warn("The Noncustodial parent has claimed Child Care Expenses...\\par");
            warn("\\plain\\fs20\\f0   ...this is extremely unusual and not within the Guidelines.\\par");
        }
        if (!nc.childCareExpenses.empty() && nc.childrenInChildCare == "0") {
            warn("\\plain\\fs20\\f0 - Noncustodial claimed Child Care Expense for no children\\par");
        }
        if (!cu.childCareExpenses.empty() && cu.childrenInChildCare == "0") {
            warn("\\plain\\fs20\\f0 - Custodial parent shows Child Care Expense but for no children.\\par");
        }
        // Wage and self-employment income are summed as numbers, so empty or zero fields on both
        // count as no earned income.
        if (!cu.childCareExpenses.empty() && Value(cu.wageIncome) + Value(cu.selfEmploymentIncome) == 0) {
            warn("\\plain\\fs20\\f0 - Note that only earned income is used to calculate child care tax credits\\par");
        }
        if (Value(nc.dependentChildren) > 0 && Value(nc.credits.federalCreditAmount) == 0) {
            warn("\\plain\\fs20\\f0 - Noncustodial tax dependent but no additional child tax credit\\par");
        }
        if (Value(cu.dependentChildren) > 0 && Value(cu.credits.federalCreditAmount) == 0) {
            warn("\\plain\\fs20\\f0 - Custodial tax dependent but no additional child tax credit\\par");
        }

        // The closing result is used here because CloseScenarios has already thrown if that run
        // was incomplete.
        if (!SplitCustodyOn(c_)) {
            // The case as entered, from its calculation after the scenarios.
            const CalculationResult& r = scenarios_.closing.result;
            const Sensitivity n = NearCutoff(r.noncustodial.netMonthlyIncome, kNoncustodialMargin, kNoncustodialCutoffs);
            const Sensitivity u = NearCutoff(r.custodial.netMonthlyIncome, kCustodialMargin, CustodialCutoffs());
            if (n.increase) warn(" * A 3% or less increase in Noncustodial income could change child support\\par");
            if (n.decrease) warn(" * A 3% or less decrease in Noncustodial income could change child support\\par");
            if (u.increase) warn(" * A 1% or less increase in Custodial income could change child support\\par");
            if (u.decrease) warn(" * A 1% or less decrease in Custodial income could change child support\\par");
            // The combined warning is added after the individual ones and only when each parent
            // has at least one flag set.
            if ((n.increase || n.decrease) && (u.increase || u.decrease)) {
                warn(" * Both net monthly incomes are near percentage cutoffs points in the tables.\\par "
                     " * Child support could change significantly if either of these income levels change\\par");
            }
        }
        // Printed only when no warning line was written, including the sensitivity ones.
        if (!any) Line("\\plain\\fs20\\f0 No unusual information was found.\\par");
    }

    const SupportCase& c_;
    const CalculationResult& r_;  // the case as entered
    const SplitResult& split_;
    const AnalysisScenarios& scenarios_;
    const bool provisionalTables_;
    const DocumentNotice& notify_;
    // Set by Claim and cleared by CloseScenarios or Stopped, it decides whether a failure still
    // sends the closing run's notices.
    bool claimed_ = false;  // a scenario begun and the case as entered not calculated again
    std::string text_;
    // Starts at 10, the same stage AnalysisText reports when the case was never calculated.
    int stage_ = kStageCalculation;
};

}  // namespace

// An uncalculated case returns at once with the unreadable-table error, stage 10 and no text, and
// no scenario runs. Otherwise the scenarios are calculated inside the lambda given to
// RunDocumentBuilder, along with the stage 10, so that a failure there is handled the same way as
// one during building.
DocumentBuild AnalysisText(const SupportCase& supportCase, const CalculationResult& result, const SplitResult& split,
                           bool caseCalculated, GuidelineTables& tables, const DocumentNotice& notify) {
    DocumentBuild build;
    if (!caseCalculated) {
        build.errorCode = kErrorTableUnreadable;
        build.stage = kStageCalculation;
        return build;
    }
    AnalysisScenarios scenarios;
    return RunDocumentBuilder<AnalysisBuilder>(
        [&](std::optional<AnalysisBuilder>& builder) {
            scenarios = CalculateAnalysisScenarios(supportCase, tables, result);
            builder.emplace(supportCase, result, split, scenarios, tables.Provisional(), notify);
        },
        kStageCalculation);
}

}  // namespace brenmoor
