/*
 * Builds the RTF text of the Iowa affidavit of financial status from a case, its calculation
 * result and the case's affidavit data. BuildFinancialAffidavit makes an AffidavitWriter bound to
 * the build's text, totals and stage, and Write emits the sections in document order, setting the
 * stage before each one. Every amount passes through Checked, which throws on non-finite values;
 * any exception becomes an error code plus the last stage reached. Running totals of assets, other
 * debts, expenses and balances due accumulate in the build's totals as the sections write, and
 * later sections print them, so the section order must be kept.
 */
#include "core/documents/AffidavitDocument.h"

#include <cmath>
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>

#include "core/model/AffidavitCategories.h"
#include "core/model/AffidavitData.h"
#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/text/FixedWidthText.h"
#include "core/model/InstallmentLine.h"
#include "core/text/LeadingNumber.h"
#include "core/model/Maker.h"
#include "core/text/NumberPicture.h"
#include "core/model/SupportCase.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentBuildError.h"
#include "core/documents/PrintedTextWidth.h"
#include "core/documents/RtfEscape.h"
#include "core/text/TextFile.h"
#include "core/model/CalculationResult.h"

namespace brenmoor {
namespace {


// Stage numbers, reported with a failure so that support can tell where the
// document stopped.
constexpr int kStageVehicles = 220;
constexpr int kStageRetainerFee = 226;
constexpr int kStageOtherAssets = 227;
constexpr int kStageTotalAssets = 228;
constexpr int kStageTotalOtherDebts = 229;
constexpr int kStageIncomeWithoutDependents = 44224;  // the preview's "D" button
// Expense categories 2 to 12 (the first is written under the stage before).
constexpr int kExpenseCategoryStages[] = {230, 240, 250, 260, 270, 280, 290, 291, 292, 293, 294};
constexpr int kStageExpenseTotal = 295;
constexpr int kStageInstallmentTotals = 297;
constexpr int kStageSignature = 441;
constexpr int kStageSignatureWithoutDependents = 44225;

// RTF readers skip these characters, so they only split the file into lines.
constexpr std::string_view kLineEnd = "\r\n";
// The 20 is a size in half points, ten points, and must agree with kHalfPoints, which the width
// measuring uses.
constexpr std::string_view kText = "\\plain\\f0\\fs20";
constexpr std::string_view kAssetColumns = "\\pard \\tx3440\\tx4000\\tqr\\tx5800\\tqr\\tx7500\\tqr\\tx9200";
constexpr std::string_view kAssetItemColumns = "\\pard \\tx4000\\tqr\\tx5800\\tqr\\tx7500\\tqr\\tx9200";

const std::string kPublisherNotice =
    std::string("Prepared with Brenmoor 2004 - Iowa Child Support Guidelines - ") + kMakerName;

// A row of 83 underscores, printed as the ruled line under headings and blocks.
const std::string kRule(83, '_');

// Where the columns of the lists start, in twips from the left margin, and
// the least room kept between a description and the column after it: a
// description too wide for its place is cut, so that the amounts stay in
// their columns and inside the page.
constexpr int kHalfPoints = 20;
constexpr int kListIndent = 360;
constexpr int kOwnershipColumn = 4000;
constexpr int kInstallmentPaymentColumn = 4000;
constexpr int kExpenseAmountColumn = 6000;
constexpr int kColumnGap = 144;

// A description that ends before `column`, where the next text (`next`
// wide, or right-aligned on a stop at `column` when `next` is given) begins.
std::string DescriptionBefore(const std::string& description, int start, int column, const std::string& next = {}) {
    // The room handed to FittingStart is the distance from start to column, less the gap and the
    // printed width of next. For an expense line, start 360 and column 6000 give 6000 - 360 - 144
    // = 5496 twips, less the width of the amount text. An asset description from 0 to 4000 gets
    // 3856.
    return FittingStart(description, kHalfPoints,
                        column - start - kColumnGap - PrintedTextWidthTwips(next, kHalfPoints));
}

// A date part left blank prints as a line to write on, so that the date can
// be written by hand.
std::string DatePart(const std::string& part, std::size_t blankWidth) {
    // An empty or all-blank part becomes blankWidth underscores; any other text is escaped exactly
    // as stored, blanks included.
    if (part.find_first_not_of(' ') == std::string::npos) return std::string(blankWidth, '_');
    return RtfEscape(part);
}

std::string DateText(const AffidavitDate& date) {
    // With all three parts blank this prints "____ day of __________, ____".
    return DatePart(date.day, 4) + " day of " + DatePart(date.month, 10) + ", " + DatePart(date.year, 4);
}

double Checked(double value) {
    // Infinity or NaN stops the whole build. The BuildStopped exception carries kErrorOverflow up
    // to BuildFinancialAffidavit, which reports it together with the current stage.
    if (!std::isfinite(value)) throw BuildStopped{kErrorOverflow};
    return value;
}

double Amount(std::string_view text) { return Checked(LeadingNumber(text)); }

std::string Format(double value, std::string_view picture) { return FormatPicture(Checked(value), picture); }

// Whether an amount shows as more than 0.00 once printed.
bool PrintsAboveZero(double value) { return LeadingNumber(Format(value, "###0.00")) > 0; }

// A column of an asset line that holds a plain number (the "###0.00" form
// the screen stores, or any other run of digits with one point).
bool IsPlainNumber(std::string_view text) {
    const std::string trimmed = TrimBlanks(text);
    std::size_t i = 0;
    // One leading sign is allowed; after it, only digits and at most one point.
    if (i < trimmed.size() && (trimmed[i] == '-' || trimmed[i] == '+')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // At least one digit is needed: "-12.50" and "7." pass, while "", ".", "1.2.3" and "Unknown"
    // do not.
    return digits;
}

// An amount column of an asset line as printed: a number in "#,#0.00", and
// anything else ("Unknown", blanks) exactly as the line stores it.
std::string AssetAmount(std::string_view column) {
    // Only text that parses as a plain number is reformatted; words or blanks in the column print
    // as stored, escaped.
    if (IsPlainNumber(column)) return Format(Amount(column), "#,#0.00");
    return RtfEscape(column);
}

// Gathers the four per-parent pieces that IncomeBlock reads. It holds references, so it must not
// outlive the case, result and affidavit it was made from.
struct ParentBlock {
    const ParentInputs& inputs;
    const ParentResult& result;
    const ParentDocumentInformation& information;
    const IncomeDeductions& deductions;
};

// Writes straight into the caller's build. out_, totals_ and stage_ are references into it, so the
// text written and the stage reached are still there when an exception leaves Write.
class AffidavitWriter {
public:
    AffidavitWriter(const SupportCase& supportCase, const CalculationResult& result, bool showAdditionalDependents,
                    AffidavitBuild& build)
        : case_(supportCase), result_(result), affidavit_(supportCase.affidavit),
          showAdditionalDependents_(showAdditionalDependents), out_(build.text), totals_(build.totals),
          stage_(build.stage) {}

    // The order also carries the running totals: assets and debts must be summed before net worth,
    // expenses before their total, and balances before theirs.
    void Write() {
        const DocumentInformation& info = case_.documentInformation;
        // Only the exact code "NC" makes the noncustodial parent the petitioner; any other value
        // makes the custodial parent the petitioner.
        const bool noncustodialPetitions = info.petitionerParent == "NC";
        petitioner_ = noncustodialPetitions ? case_.noncustodial.name : case_.custodial.name;
        respondent_ = noncustodialPetitions ? case_.custodial.name : case_.noncustodial.name;
        // The affiant is the respondent only for the exact text "Respondent"; every other value,
        // empty included, swears as the petitioner.
        affiant_ = info.representedParty == "Respondent" ? respondent_ : petitioner_;

        stage_ = 1;
        Prolog();
        stage_ = 2;
        Caption();
        stage_ = 3;
        SwornStatement();
        stage_ = 4;
        DivisionOneHeadings();
        stage_ = 5;
        AssetBlock(AssetCategory::RealEstate, true);
        const AssetCategory middle[] = {AssetCategory::Vehicles, AssetCategory::LifeInsurance,
                                        AssetCategory::Securities, AssetCategory::CashAndBankAccounts,
                                        AssetCategory::HouseholdContents, AssetCategory::Pensions};
        // The six middle categories take consecutive stages, one each, counting up from
        // kStageVehicles.
        int stage = kStageVehicles;
        for (AssetCategory category : middle) {
            stage_ = stage++;
            AssetBlock(category, true);
        }
        stage_ = kStageRetainerFee;
        RetainerFeeBlock();
        stage_ = kStageOtherAssets;
        // False here: no asset column setting follows the last block, because the totals section
        // sets its own tab stops.
        AssetBlock(AssetCategory::OtherAssets, false);
        stage_ = kStageTotalAssets;
        AssetTotalsAndOtherDebts();
        stage_ = kStageTotalOtherDebts;
        NetWorthAndDivisionTwoHeading();
        // When the dependents line is hidden, this stage covers both income blocks, the
        // residential answers and the first expense category. When it is shown,
        // kStageTotalOtherDebts stays in effect over the same sections.
        if (!showAdditionalDependents_) stage_ = kStageIncomeWithoutDependents;
        // The custodial parent is block A and the noncustodial parent block B. A's extra blank
        // line gives it the same two paragraph marks that B's heading end already has.
        IncomeBlock("\\plain\\f0\\fs20 A.\\tab Income sources for ", "\\par", true,
                    {case_.custodial, result_.custodial, info.custodial, affidavit_.incomeDeductions.custodial});
        IncomeBlock("\\plain\\f0\\fs20 B.\\tab Income Sources for ", "\\par\\par", false,
                    {case_.noncustodial, result_.noncustodial, info.noncustodial,
                     affidavit_.incomeDeductions.noncustodial});
        ResidentialArrangements();
        PersonalExpenses();
        stage_ = kStageExpenseTotal;
        ExpenseTotalAndInstallments();
        stage_ = kStageInstallmentTotals;
        InstallmentTotalsAndRequests();
        stage_ = showAdditionalDependents_ ? kStageSignature : kStageSignatureWithoutDependents;
        Signature();
    }

private:
    // Every piece ends with kLineEnd; Prolog appends one stretch directly where that line end must
    // not appear.
    void Piece(std::string_view piece) {
        out_ += piece;
        out_ += kLineEnd;
    }

    // Declares font 0, the only font every later piece uses, then the page setup.
    void Prolog() {
        Piece("{\\rtf1\\ansi \\deflang1033\\deff0");
        Piece("{\\fonttbl");
        Piece("{\\f0\\fswiss \\fcharset0 \\fprq2 Times New Roman;}");
        Piece("}");
        // No line end before the size piece: its leading blank then ends the
        // page setup's last word instead of printing at the top of the caption.
        out_ += "\\margl1440\\margr1440\\margt1440\\margb900\\hyphhotz936\\ftnbj\\ftnrstpg\\aftnnar\\viewkind1"
                "\\subfontbysize \\sectd \\sbknone\\headery1440\\footery1440\\endnhere\\endnhere";
        Piece(" \\fs20\\pard ");
    }

    void Caption() {
        const DocumentInformation& info = case_.documentInformation;
        // Blank names and county are lines to write on.
        const std::string petitioner = RtfEscape(TextOrWriteIn(UpperCase(petitioner_)));
        const std::string respondent = RtfEscape(TextOrWriteIn(UpperCase(respondent_)));
        Piece("\\qc ");
        Piece("\\plain\\f0\\fs20\\qc IN THE IOWA DISTRICT COURT FOR " + RtfEscape(TextOrWriteIn(UpperCase(info.county))) +
              " COUNTY \\par");
        Piece("\\par");
        Piece("\\ql\\qc IN RE THE MARRIAGE OF " + petitioner + " AND " + respondent + "\\par\\par\\pard");
        Piece(petitioner + ",\\par\\par");
        Piece("\\pard \\tx2000\\tx5000");
        std::string petitionerLine = "\\plain\\f0\\fs20\\tab Petitioner,";
        // The docket number at 5000 is cut at the margin.
        if (!info.docketNumber.empty()) {
            petitionerLine += "\\tab " + RtfEscape(FittingStart(info.docketNumber, kHalfPoints,
                                                                  kDocumentTextWidthTwips - 5000 - kRenderingSafetyTwips));
        }
        Piece(petitionerLine + "\\par\\par");
        Piece("\\plain\\f0\\fs20 and Concerning,\\par\\par");
        Piece(" " + respondent + ",\\par");
        Piece("\\pard \\tx5000");
        Piece("\\plain\\f0\\fs20\\tab AFFIDAVIT OF FINANCIAL STATUS\\par");
        Piece("\\pard \\tx2000");
        Piece("\\plain\\f0\\fs20\\tab Respondent.\\par\\par\\par");
    }

    void SwornStatement() {
        const AffidavitDate& date = affidavit_.statusDate;
        Piece("\\pard \\tx720");
        Piece("\\plain\\f0\\fs20\\tab I, " + RtfEscape(TextOrWriteIn(affiant_)) + ", the " +
              RtfEscape(case_.documentInformation.representedParty) +
              " in the above-entitled matter, being first duly sworn, state that the following"
              " is a true and complete statement of my assets and liabilities,"
              " under Division I (and my present income and expenses under"
              " Division II, if applicable) as of the " +
              DateText(date) + ".\\par\\par");
    }

    void DivisionOneHeadings() {
        Piece("\\qc DIVISION I - NET WORTH STATEMENT\\par\\par");
        Piece("ASSETS\\par\\par");
        Piece("\\pard \\tx3300\\tqr\\tx5800\\tqr\\tx7500\\tqr\\tx9200");
        Piece("\\plain\\f0\\fs20\\tab Ownership*\\par");
        Piece("Description\\tab (H,W,J,C,T)\\tab Market Value\\tab Encumbrance\\tab Net Value\\par");
        Piece(std::string(kText) + kRule + "\\par");
        Piece(kAssetColumns);
    }

    // One line of an asset list; returns its net value.
    double AssetItem(const std::string& line) {
        // Net value is market value less encumbrance: 5000.00 and 1200.00 give 3800.00. This net,
        // not the market value, is what the callers add to their totals.
        const double net = Checked(Amount(AssetLineMarketValue(line)) - Amount(AssetLineEncumbrance(line)));
        Piece(kAssetItemColumns);
        // The description is cut to end before the ownership column. Ownership is one character of
        // the line, and both amount columns are fixed slices of it shown through AssetAmount.
        Piece("\\plain\\f0\\fs20 " + RtfEscape(DescriptionBefore(AssetLineDocumentDescription(line), 0, kOwnershipColumn)) +
              "\\tab " +
              RtfEscape(std::string(1, AssetLineOwnership(line))) + "\\tab " +
              AssetAmount(CharSlice(line, 35, kAssetAmountWidth)) + "\\tab " +
              AssetAmount(CharSlice(line, 46, kAssetAmountWidth + 1)) + "\\tab " + Format(net, "#,#0.00") +
              "\\par");
        return net;
    }

    void EndOfAssetBlock(bool columnsFollow) {
        Piece(std::string(kText) + kRule + "\\par");
        if (columnsFollow) Piece(kAssetColumns);
    }

    void AssetBlock(AssetCategory category, bool columnsFollow) {
        const std::string header = "\\plain\\f0\\fs20 " + std::string(TextOf(category).documentLabel) + " ";
        const AffidavitList& list = affidavit_.List(category);
        // An empty list prints "- None" on the header line and adds nothing to the total.
        if (list.lines.empty()) {
            Piece(header + "\\tab - None\\par");
        } else {
            Piece(header + "\\par");
            // Every line's net is added to totalAssets, negative ones included.
            for (const std::string& line : list.lines) totals_.totalAssets = Checked(totals_.totalAssets + AssetItem(line));
        }
        EndOfAssetBlock(columnsFollow);
    }

    void RetainerFeeBlock() {
        const std::string header = "\\plain\\f0\\fs20 Lawyer Retainer Fee ";
        const std::string& noncustodialFee = affidavit_.retainerFeeNoncustodial;
        const std::string& custodialFee = affidavit_.retainerFeeCustodial;
        // When both fees are empty, the block prints "- None"; otherwise each non-empty fee gets
        // its own line.
        if (noncustodialFee.empty() && custodialFee.empty()) {
            Piece(header + "\\tab - None\\par");
        } else {
            Piece(header + "\\par");
            Piece(kAssetItemColumns);
            // The noncustodial parent's fee is always the husband's column, the
            // custodial parent's the wife's.
            const auto feeLine = [&](const std::string& fee, std::string_view letter) {
                if (fee.empty()) return;
                // The picture of the other Division I amounts.
                const std::string amount = Format(Amount(fee), "#,#0.00");
                // A fee has no encumbrance, so its market value and its net value are the same
                // amount.
                Piece("\\plain\\f0\\fs20\\tab " + std::string(letter) + "\\tab " + amount + "\\tab 0.00\\tab " + amount +
                      "\\par");
            };
            feeLine(noncustodialFee, "H");
            feeLine(custodialFee, "W");
        }
        // The fees are added after both branches, so the total does not depend on which lines
        // printed.
        totals_.totalAssets = Checked(totals_.totalAssets + Amount(noncustodialFee) + Amount(custodialFee));
        EndOfAssetBlock(true);
    }

    void AssetTotalsAndOtherDebts() {
        Piece("\\pard ");
        Piece("\\pard \\tqr\\tx4000");
        Piece("\\plain\\f0\\fs20 TOTAL ASSETS:\\tab " + Format(totals_.totalAssets, "$##,##0.00") + "\\par\\par");
        Piece("\\plain\\f0\\fs20 Less Other Debts\\par");
        Piece("\\par");
        // Debt lines share the asset line layout through AssetItem. Each one's net is taken off
        // totalOtherDebts, which the next section prints and subtracts from totalAssets.
        for (const std::string& line : affidavit_.List(AssetCategory::LessOtherDebts).lines) {
            totals_.totalOtherDebts = Checked(totals_.totalOtherDebts - AssetItem(line));
        }
    }

    void NetWorthAndDivisionTwoHeading() {
        Piece(std::string(kText) + kRule + "\\par");
        Piece("\\pard \\tqr\\tx4000");
        Piece("\\plain\\f0\\fs20 TOTAL OTHER DEBTS:\\tab " + Format(totals_.totalOtherDebts, "$##,##0.00") +
              "\\par\\par");
        Piece("\\pard \\tqr\\tx4000");
        // Not passed through Checked here; Format checks the difference before printing it.
        Piece("\\plain\\f0\\fs20 NET WORTH:\\tab " + Format(totals_.totalAssets - totals_.totalOtherDebts, "$##,##0.00") +
              "\\par\\par");
        Piece("\\plain\\f0\\fs18 \\qc *Ownership: H=Husband  W=Wife  J=Joint  C=With Child  T=With Third Party\\par");
        Piece("\\par");
        Piece("\\par");
        Piece("\\plain\\f0\\fs20 \\qc DIVISION II - CURRENT INCOME AND EXPENSES\\par\\par");
        Piece("\\pard \\ql");
    }

    // The amount is right-aligned at the first stop and the label starts at the second; this
    // picture has no dollar sign.
    void Deduction(double amount, const std::string& label) {
        // A long description (the affiant's own) goes on under itself.
        Piece("\\pard \\tqr\\tx2300\\tx2450" + HangingIndent(2450));
        Piece("\\plain\\f0\\fs20\\tab " + Format(amount, "##,##0.00") + "\\tab " + label + "\\par");
    }

    void IncomeBlock(std::string_view heading, std::string_view headingEnd, bool blankLineAfterHeading,
                     const ParentBlock& parent) {
        const ParentResult& r = parent.result;
        const ParentInputs& in = parent.inputs;
        const IncomeDeductions& own = parent.deductions;

        // Headings and sources longer than a line go on under their own text.
        Piece("\\pard \\tx360" + HangingIndent(360));
        Piece(std::string(heading) + RtfEscape(TextOrWriteIn(in.name)) + std::string(headingEnd));
        if (blankLineAfterHeading) Piece("\\par");

        Piece("\\pard \\tx360\\tx1440" + HangingIndent(1440));
        Piece("\\plain\\f0\\fs20\\tab Source:\\tab " + RtfEscape(TextOrWriteIn(parent.information.employer1Name)) +
              "\\par");
        Piece("\\plain\\f0\\fs20\\tab\\tab " + RtfEscape(parent.information.employer2Name) + "\\par");
        if (!parent.information.employer2Name.empty()) Piece("\\par");

        const double earnedIncomeCredit = Checked(r.federalEarnedIncomeCredit);
        // Gross is monthly: the yearly gross plus the federal earned income credit, divided by 12.
        // A gross of 30000 with a credit of 1200 gives 2600 per month, and the credit note is
        // added.
        const double gross = Checked((earnedIncomeCredit + Checked(r.totalGrossIncome)) / 12);
        Piece("\\pard \\tx360\\tqr\\tx2300\\tx2450");
        Piece("\\plain\\f0\\fs20\\tab Gross:\\tab " + Format(gross, "$##,##0.00") + "\\tab per month" +
              (earnedIncomeCredit > 0 ? " (includes Earned Income Credit)" : "") + "\\par");

        const double disability = Amount(own.disabilityUnemploymentInsurance);
        const double other1 = Amount(own.otherDeduction1Amount);
        const double other2 = Amount(own.otherDeduction2Amount);
        const double additionalDependents = Checked(r.additionalDependentsDeduction);
        // The disability and other deductions are taken off as they stand, not divided by 12, and
        // they print the same way below. When the dependents line is hidden, its monthly share
        // goes back into net: a yearly 2400 adds 200.
        double net = Checked(r.netMonthlyIncome) - disability - other1 - other2;
        if (!showAdditionalDependents_ && additionalDependents > 0) net += additionalDependents / 12;
        Piece("\\pard \\tx360\\tqr\\tx2300\\tx2450");
        Piece("\\plain\\f0\\fs20\\tab Net:\\tab " + Format(net, "$##,##0.00") + "\\tab per month\\par");
        Piece("\\par");

        Piece("\\plain\\f0\\fs20\\tab Deductions:\\par");
        // One exemption is the parent's own: a count of 3 prints "self plus 2 dependent
        // exemptions", and a count of 2 prints the singular form.
        const double dependentExemptions = Checked(r.exemptionCount) - 1;
        // The taxes, FICA, pension, dues, insurance, medical and prior support figures are each
        // divided by 12 to print per month.
        Deduction(r.federalTax / 12, "Federal Tax with self plus " + FormatPlainNumber(dependentExemptions) +
                                         (dependentExemptions == 1 ? " dependent exemption" : " dependent exemptions"));
        Deduction(r.stateTax / 12, "State Tax");
        Deduction(r.ficaTotal / 12, "FICA (Social Security)");
        Deduction(Amount(in.mandatoryPension) / 12, "Mandatory Pension Deduction");
        Deduction(Amount(in.unionDues) / 12, "Union Dues");
        Deduction(Amount(in.medicalInsurance) / 12, "Dependent Health Insurance");
        Deduction(Amount(in.unreimbursedMedical) / 12, "Actual Medical Support Paid");
        Deduction((Amount(in.priorChildSupport) + Amount(in.priorSpousalSupport)) / 12,
                  "Prior obligation of child/spouse support paid");
        Deduction(Amount(in.priorMedicalSupport) / 12, "Prior obligation of medical support");
        Deduction(r.netChildCare / 12, "Child care expenses less tax credits");
        // Disability always prints, even at zero, while the two other deductions print only when
        // they round above 0.00.
        Deduction(disability, "Disability and Unemployment Insurance");
        if (PrintsAboveZero(other1)) Deduction(other1, RtfEscape(own.otherDeduction1Description));
        if (PrintsAboveZero(other2)) Deduction(other2, RtfEscape(own.otherDeduction2Description));
        // Shown as its own line only when the dependents line is wanted; otherwise it was already
        // added back into net above.
        if (showAdditionalDependents_ && additionalDependents > 0) {
            Deduction(additionalDependents / 12, "Qualified Additional Dependents");
        }
        Piece("\\par");
    }

    void ResidentialArrangements() {
        // The answers (free text) go on under themselves, not under "C.".
        Piece("\\pard \\tx360" + HangingIndent(360));
        Piece("\\plain\\f0\\fs20 C.\\tab Residential Arrangements\\par\\par");
        Piece("\\plain\\f0\\fs20\\tab Are both spouses living in the same dwelling? " +
              RtfEscape(affidavit_.spousesSameDwelling) + "\\par\\par");
        Piece("\\plain\\f0\\fs20\\tab If there are children, which spouse or other person has physical care of the "
              "children?\\par");
        Piece("\\plain\\f0\\fs20\\tab   " + RtfEscape(TextOrWriteIn(affidavit_.physicalCareOfChildren, 40)) +
              "\\par\\par");
        Piece("\\plain\\f0\\fs20\\tab Do the children reside in the family dwelling or elsewhere? " +
              RtfEscape(affidavit_.childrenResidence) + "\\par\\par");
        Piece("\\par");
    }

    void PersonalExpenses() {
        Piece("\\plain\\f0\\fs20 D.\\tab Personal Monthly Expenses\\par");
        Piece("\\par");
        // The first category keeps whatever stage was set before it. Later categories read
        // kExpenseCategoryStages at index - 1, so kExpenseCategoryCount can be at most one more
        // than that table's eleven entries.
        for (std::size_t index = 0; index < kExpenseCategoryCount; ++index) {
            if (index > 0) stage_ = kExpenseCategoryStages[index - 1];
            const AffidavitList& list = affidavit_.expenseLists[index];
            for (std::size_t i = 0; i < list.lines.size(); ++i) {
                const std::string& line = list.lines[i];
                const double amount = Checked(ExpenseLineAmountValue(line));
                // Every line counts toward the total, but lines that print as 0.00 or less are
                // left out of the list.
                totals_.totalExpenses = Checked(totals_.totalExpenses + amount);
                if (!PrintsAboveZero(amount)) continue;
                // The dollar sign heads the column on the very first line only.
                const bool headsColumn = index == 0 && i == 0;
                Piece("\\pard \\tx360\\tqr\\tx6000");
                const std::string amountText = Format(amount, headsColumn ? "$##,##0.00" : "##,##0.00");
                Piece("\\plain\\f0\\fs20\\tab " +
                      RtfEscape(DescriptionBefore(CharSlice(line, 0, kExpenseDescriptionWidth), kListIndent,
                                                  kExpenseAmountColumn, amountText)) +
                      "\\tab " + amountText + "\\par");
            }
        }
    }

    void ExpenseTotalAndInstallments() {
        // "None" prints when the lines add up to exactly zero, which includes having no lines at
        // all.
        if (totals_.totalExpenses == 0) Piece("             None\\par\\par");
        Piece("\\par");
        Piece("\\pard \\tx360\\tqr\\tx6000");
        Piece("\\plain\\f0\\fs20\\tab TOTAL MONTHLY EXPENSES:\\tab " + Format(totals_.totalExpenses, "$##,##0.00") +
              "\\par");
        Piece("\\par");

        Piece("\\pard \\tx360\\tqr\\tx4000\\tqr\\tx6000");
        Piece("\\plain\\f0\\fs20 E.\\tab Installment Payments and Other Debts\\par");
        Piece("\\par");
        Piece("\\plain\\f0\\fs20\\tab\\tab Monthly Payment\\tab Balance Due\\par");
        bool first = true;
        for (const std::string& line : affidavit_.installments.lines) {
            // The first installment line shows the dollar sign on both its payment and its
            // balance.
            const std::string_view picture = first ? "$##,##0.00" : "##,##0.00";
            first = false;
            const double payment = Amount(InstallmentLineMonthlyPayment(line));
            const double balance = Amount(InstallmentLineBalanceDue(line));
            // Only balances are totalled; monthly payments are printed but never summed.
            totals_.totalBalanceDue = Checked(totals_.totalBalanceDue + balance);
            const std::string paymentText = Format(payment, picture);
            Piece("\\plain\\f0\\fs20\\tab " +
                  RtfEscape(DescriptionBefore(CharSlice(line, 0, kInstallmentDescriptionWidth), kListIndent,
                                              kInstallmentPaymentColumn, paymentText)) +
                  "\\tab " + paymentText + "\\tab " + Format(balance, picture) + "\\par");
        }
    }

    void InstallmentTotalsAndRequests() {
        // A zero balance total prints "None" where the list would be, ahead of the totals lines.
        if (totals_.totalBalanceDue == 0) Piece("None");
        Piece("\\par\\par");
        Piece("\\pard \\tx360\\tqr\\tx6000");
        Piece("\\plain\\f0\\fs20\\tab TOTAL BALANCE DUE FOR INSTALLMENT\\par");
        Piece("\\plain\\f0\\fs20\\tab PAYMENTS AND OTHER DEBTS:\\tab " + Format(totals_.totalBalanceDue, "$##,##0.00") +
              "\\par");
        Piece("\\par");

        const double childSupport = Amount(affidavit_.requestedChildSupport);
        const double spousalSupport = Amount(affidavit_.requestedSpousalSupport);
        const double attorneyFees = Amount(affidavit_.requestedAttorneyFees);
        // The request heading is written unless all three amounts are zero, and each request line
        // needs a positive amount.
        if (childSupport == 0 && spousalSupport == 0 && attorneyFees == 0) return;
        Piece("\\pard \\tx360\\tqr\\tx2000\\tx2150");
        Piece("\\plain\\f0\\fs20 AFFIANT REQUESTS:\\par");
        Piece("\\par");
        // Support and alimony are monthly; the fees asked for are one sum.
        const auto request = [&](double amount, std::string_view what) {
            if (amount > 0) {
                Piece("\\plain\\f0\\fs20\\tab\\tab " + Format(amount, "$##,##0.00") + "\\tab " +
                      std::string(what) + "\\par");
            }
        };
        request(childSupport, "per month child support");
        request(spousalSupport, "per month alimony");
        request(attorneyFees, "attorney fees");
        Piece("\\par");
        Piece("\\par");
    }

    // The name under the signature line is the affiant exactly as typed, while the sworn sentence
    // uses TextOrWriteIn, so a blank name there becomes a line to write on.
    void Signature() {
        const AffidavitDate& date = affidavit_.swornDate;
        const std::string affiant = RtfEscape(affiant_);
        const std::string sworn = RtfEscape(TextOrWriteIn(affiant_));
        Piece("\\par");
        Piece("\\pard \\tx5000");
        Piece("\\plain\\f0\\fs20\\tab " + std::string(32, '_') + "\\par");
        Piece("\\pard \\tx5000");
        Piece("\\plain\\f0\\fs20\\tab " + affiant + "\\par\\par\\par");
        Piece("\\pard \\tx360");
        Piece("\\plain\\f0\\fs20\\tab Subscribed and sworn to before me by the said " + sworn + " on this " +
              DateText(date) + ".\\par\\par\\par");
        Piece("\\pard \\tx5000");
        Piece("\\plain\\f0\\fs20\\tab " + std::string(34, '_') + "\\par");
        Piece("\\plain\\f0\\fs20\\tab Notary Public in the State of Iowa\\par");
        Piece("\\par\\par\\par");
        Piece("\\pard");
        Piece("\\plain\\f0\\fs20\\qc " + kRule + "\\par");
        Piece("\\plain\\f0\\fs16 " + kPublisherNotice + "\\par");
        // Closes the group opened by the first piece of Prolog; no line end follows it.
        out_ += "}";
    }

    const SupportCase& case_;
    const CalculationResult& result_;
    const AffidavitData& affidavit_;
    const bool showAdditionalDependents_;
    std::string& out_;
    AffidavitTotals& totals_;
    int& stage_;
    std::string petitioner_;
    std::string respondent_;
    std::string affiant_;
};

}  // namespace

// On success the whole build is returned. On any exception, a fresh build is returned that keeps
// only the error code and the stage reached, so the partial text and totals never reach the
// caller.
AffidavitBuild BuildFinancialAffidavit(const SupportCase& supportCase, const CalculationResult& result,
                                       bool showAdditionalDependents) {
    AffidavitBuild build;
    int errorCode = 0;
    try {
        AffidavitWriter(supportCase, result, showAdditionalDependents, build).Write();
        build.succeeded = true;
        return build;
    } catch (...) {
        // Read inside the handler, while the caught exception is still the one being handled.
        errorCode = CurrentBuildErrorCode();
    }
    AffidavitBuild failed;
    failed.errorCode = errorCode;
    failed.stage = build.stage;
    return failed;
}


}  // namespace brenmoor
