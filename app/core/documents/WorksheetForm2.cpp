#include "core/documents/WorksheetForm2.h"

#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/DocumentBuildError.h"
#include "core/documents/PrintedTextWidth.h"
#include "core/documents/ProvisionalTablesLine.h"
#include "core/documents/RtfEscape.h"
#include "core/engine/Calculate.h"
#include "core/engine/DocumentScenarios.h"
#include "core/engine/GuidelineTables.h"
#include "core/model/CalculationResult.h"
#include "core/model/DocumentInformation.h"
#include "core/model/Maker.h"
#include "core/model/SupportCase.h"
#include "core/text/FixedWidthText.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// Stages named in the failure message: where building had got to.
enum Stage : int {
    kStageHeader = 0,
    kStageIncomeAndGuideline = 123,
    kStageVisitation = 812,
    kStageFirstReduction = 813,
    kStageSecondReduction = 815,
    kStageSecondReductionDetail = 4112,
    kStageDependentsAndRestore = 816,
    kStageClosing = 176,
};

double Value(const std::string& text) { return LeadingNumber(text); }

// Every amount goes through here: a value too large to be a number stops
// the document rather than printing nonsense.
double Finite(double value) {
    if (!std::isfinite(value)) throw BuildStopped{kErrorOverflow};
    return value;
}

std::string Dollars(double value) { return FormatPicture(Finite(value), "$#,#0.00"); }
std::string MonthlyDollars(double yearly) { return Dollars(yearly / 12); }
std::string Monthly(double yearly) { return FormatPicture(Finite(yearly / 12), "#,#0.00"); }
std::string Percent(double fraction) { return FormatPlainNumber(Finite(100 * fraction)); }

constexpr int kHalfPoints = 18;
constexpr int kRightColumn = 4800;
constexpr int kLineRoom = kDocumentTextWidthTwips - kRenderingSafetyTwips;

// A field that a blank would leave hanging after its label.
std::string Field(std::string_view text) { return RtfEscape(TextOrWriteIn(text)); }

// One side of a two-column line: a label and its value, which goes on under
// itself (never under the label, never into the other column) when it is
// longer than its room.
struct ColumnField {
    int start;  // where the column begins
    int end;    // where the next column (or the margin) begins
    std::string label;
    std::string value;
};

bool OrdinaryVisitation(const std::string& band) { return !band.empty() && band.front() == '0'; }


// The extraordinary visitation reduction of a guideline amount, never below
// the minimum support for the number of children.
struct VisitationAdjustment {
    double rate = 0;
    double amount = 0;
    bool raisedToMinimum = false;
};

VisitationAdjustment AdjustForVisitation(double guidelineSupport, const std::string& band, double supportChildren) {
    VisitationAdjustment v;
    v.rate = VisitationReductionRate(band);
    v.amount = guidelineSupport - v.rate * guidelineSupport;
    const double minimum = MinimumSupport(supportChildren);
    if (v.amount < minimum) {
        v.amount = minimum;
        v.raisedToMinimum = true;
    }
    return v;
}

// What section VIII prints for one reduced number of children.
struct Reduction {
    double count = 0;
    double percentage = 0;
    double noncustodialNet = 0;
    double guidelineSupport = 0;
    bool minimumSupportApplied = false;
};

class Form2Builder {
public:
    Form2Builder(const SupportCase& supportCase, const CalculationResult& result, const Form2Scenarios& scenarios,
                 bool provisionalTables, const DocumentNotice& notify)
        : c_(supportCase), r_(result), scenarios_(scenarios), provisionalTables_(provisionalTables), notify_(notify) {}

    int stage() const { return stage_; }
    std::string Take() { return std::move(text_); }

    // Building stopped: once section VIII has begun its reductions, the
    // case as entered is calculated again before the failure is told, so
    // that run's notices still come.
    void Stopped() {
        if (!reducing_ || !scenarios_.closing) return;
        reducing_ = false;
        Notify(scenarios_.closing->notices);
    }

    void Build() {
        stage_ = kStageHeader;
        Prolog();
        Header();
        stage_ = kStageIncomeAndGuideline;
        TwoColumnPart();
        SectionsOneToFour();
        stage_ = kStageVisitation;
        SectionFive();
        stage_ = kStageFirstReduction;
        SectionsSixAndSeven();
        SectionEight();
        SectionNine();
        stage_ = kStageClosing;
        Closing();
    }

private:
    void Add(std::string_view piece) { text_ += piece; }
    // A piece that ends a paragraph; the line end only keeps the file readable.
    void Line(std::string_view piece) {
        text_ += piece;
        text_ += "\r\n";
    }

    void Notify(const std::vector<std::string>& notices) const {
        if (!notify_) return;
        for (const std::string& notice : notices) notify_(notice);
    }

    // Where building reaches a scenario's calculation: its notices, and a
    // stop when it could not finish.
    void Reached(const ScenarioRun& run) const {
        Notify(run.notices);
        if (!run.complete) throw BuildStopped{kErrorTableUnreadable};
    }

    void Prolog() {
        Add("{\\rtf1\\ansi \\deflang1033\\deff0");
        Add("{\\fonttbl{\\f0\\fswiss \\fcharset0 \\fprq2 Times New Roman;}}");
        Add("\\margl1440\\margr1440\\margt1440\\margb900\\hyphhotz936\\ftnbj\\ftnrstpg\\aftnnar\\viewkind1"
            "\\subfontbysize \\sectd \\sbknone\\headery1440\\footery1440\\endnhere\\endnhere");
        Line("\\fs18");
    }

    // A line of labelled fields side by side, each wrapped within its own
    // column; `format` sets the face (underlined names), `ending` closes the
    // first line before its "\\par" at the first line's `endingStop`.
    void FieldColumns(const std::vector<ColumnField>& fields, std::string_view format, std::string_view ending = "",
                      std::string_view endingStop = "") {
        std::vector<std::vector<std::string>> lines;
        std::size_t count = 1;
        for (const ColumnField& field : fields) {
            const int valueStart = field.start + PrintedTextWidthTwips(field.label, kHalfPoints);
            lines.push_back(ColumnLines(field.value, kHalfPoints,
                                        std::max(field.end - valueStart - kRenderingSafetyTwips, 360)));
            count = std::max(count, lines.back().size());
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::string stops;
            std::string text(format);
            for (std::size_t f = 0; f < fields.size(); ++f) {
                const ColumnField& field = fields[f];
                const std::string part = i < lines[f].size() ? RtfEscape(lines[f][i]) : std::string();
                if (i == 0) {
                    if (field.start > 0) stops += "\\tx" + std::to_string(field.start);
                    text += (f > 0 ? "\\tab " : " ") + RtfEscape(field.label) + part;
                } else {
                    stops += "\\tx" + std::to_string(field.start + PrintedTextWidthTwips(field.label, kHalfPoints));
                    text += "\\tab " + part;
                }
            }
            if (i == 0) {
                stops += endingStop;
                text += ending;
            }
            Add("\\pard \\ql" + stops);
            Line(text + "\\par");
        }
    }

    void Header() {
        const DocumentInformation& info = c_.documentInformation;
        Add("\\pard \\qc \\fs18\\f0\\tx2600\\tx7000 \\tab CHILD SUPPORT GUIDELINES WORKSHEET");
        if (!info.exhibitNumber.empty()) {
            const char* label =
                info.representedParty == "Respondent" ? "\\tab  Respondent's Exhibit " : "\\tab  Petitioner's Exhibit ";
            Add(label);
            // The exhibit stands at 7000 and may not reach the margin.
            Add(RtfEscape(FittingStart(info.exhibitNumber, kHalfPoints,
                                       kLineRoom - 7000 - PrintedTextWidthTwips(std::string_view(label).substr(5), kHalfPoints))));
        }
        Line("\\par");
        if (provisionalTables_) Line(ProvisionalTablesRtfLine());
        Add("\\plain\\f0\\fs18 ");
        Add(RtfEscape(FittingStart(info.worksheetDate, kHalfPoints, kLineRoom)));
        Line("\\par");

        // The case number is written in by hand; the docket number stays in
        // the left column and the dependents in the right one.
        Add("\\pard \\ql\\tx4800");
        Line("\\plain\\fs18\\f0 Case No: " + std::string(24, '_') + "\\par");
        FieldColumns({{0, kRightColumn, "Docket No: ", TextOrWriteIn(info.docketNumber)},
                      {kRightColumn, kDocumentTextWidthTwips, "Dependents:  ", TextOrWriteIn(info.worksheetDependents)}},
                     "\\plain\\fs18\\f0");

        Add("\\pard \\tqr\\tx4400\\tx4800\\tqr\\tx9100");
        Add("\\plain\\fs18\\f0 Noncustodial Parent Income:\\tab ");
        Add(Dollars(r_.noncustodial.totalGrossIncome));
        Add("\\tab Custodial Parent Income:\\tab ");
        Add(Dollars(r_.custodial.totalGrossIncome));
        Line("\\par");
        Line("\\ul\\tab\\tab\\tab  \\par");

        // The names stand on the rule that runs to 9100.
        FieldColumns({{0, kRightColumn, "Name: ", c_.noncustodial.name}, {kRightColumn, 9100, "Name: ", c_.custodial.name}},
                     "\\plain\\fs18\\f0\\ul", " \\tab \\ulnone", "\\tx9100");
        Line("\\par");

        const ParentDocumentInformation& nc = info.noncustodial;
        const ParentDocumentInformation& cu = info.custodial;
        const auto mark = [](int flag) { return flag != 0 ? "X" : " "; };
        Add("\\pard \\tx4800");
        Line("\\plain\\fs18\\f0 Method(s) Used to Determine Income\\tab Method(s) Used to Determine Income\\par");
        Add(std::string("\\plain\\fs18\\f0 (") + mark(nc.incomeByFinancialStatement) +
            ")  Parent's Financial Statement/Verified Income \\tab (" + mark(cu.incomeByFinancialStatement) +
            ")  Parent's Financial Statement/Verified Income");
        Line("\\par ");
        Add(std::string("\\plain\\fs18\\f0 (") + mark(nc.incomeByOtherSources) + ")  Other Sources (Net)\\tab (" +
            mark(cu.incomeByOtherSources) + ")  Other Sources (Net)");
        Line("\\par");
        Add(std::string("\\plain\\fs18\\f0 (") + mark(nc.incomeByMedianIncome) + ")  CSRU Median Income\\tab (" +
            mark(cu.incomeByMedianIncome) + ")  CSRU Median Income");
        Line("\\par\\par");

        // The first income line still counts as the header.
        TwoColumn("\\plain\\f0\\fs18 Total Gross Monthly Income:\\tab ", MonthlyDollars(r_.noncustodial.totalGrossIncome),
                  "\\tab Total Gross Monthly Income:\\tab ", MonthlyDollars(r_.custodial.totalGrossIncome));
    }

    // One line of the two columns: the noncustodial value right-aligned at
    // 4400, the custodial label at 4800 and its value right-aligned at 9100.
    void TwoColumn(std::string_view leftLabel, const std::string& noncustodialValue, std::string_view rightLabel,
                   const std::string& custodialValue) {
        Add("\\pard \\tqr\\tx4400\\tx4800\\tqr\\tx9100");
        Add(leftLabel);
        Add(noncustodialValue);
        Add(rightLabel);
        Add(custodialValue);
        Line("\\par\\par");
    }

    // A deduction line: both parents' yearly amounts as monthly amounts.
    void Deduction(std::string_view label, double noncustodialYearly, double custodialYearly) {
        TwoColumn(std::string("\\plain\\f0\\fs18  ") + std::string(label) + "\\tab ", Monthly(noncustodialYearly),
                  std::string("\\tab ") + std::string(label) + "\\tab ", Monthly(custodialYearly));
    }

    void TwoColumnPart() {
        const ParentInputs& nc = c_.noncustodial;
        const ParentInputs& cu = c_.custodial;
        const ParentResult& ncr = r_.noncustodial;
        const ParentResult& cr = r_.custodial;

        Add("\\pard \\tx4800");
        Line("\\plain\\f0\\fs18  Deductions:\\tab Deductions:\\par\\par");
        Deduction("Federal Income Tax:", ncr.federalTax, cr.federalTax);
        Deduction("State Income Tax:", ncr.stateTax, cr.stateTax);
        Deduction("Social Security:", ncr.ficaTotal, cr.ficaTotal);
        Deduction("Union Dues:", Value(nc.unionDues), Value(cu.unionDues));
        Deduction("Mandatory Pension:", Value(nc.mandatoryPension), Value(cu.mandatoryPension));
        Deduction("Health Insurance Premium", Value(nc.medicalInsurance), Value(cu.medicalInsurance));

        Add("\\pard \\tx4800");
        Line("\\plain\\f0\\fs18  Parent's unreimbursed medical\\tab Parent's unreimbursed medical\\par");
        Line("\\plain\\f0\\fs18  expenses not to exceed $25 per \\tab expenses not to exceed $25 per \\par");
        Deduction("month:", Value(nc.unreimbursedMedical), Value(cu.unreimbursedMedical));

        Add("\\pard \\tx4800");
        Line("\\plain\\f0\\fs18  Prior Court-Ordered Child\\tab Prior Court-Ordered Child\\par");
        Line("\\plain\\f0\\fs18  Support or Alimony\\tab Support or Alimony\\par");
        Deduction("Obligation (if paid):", Value(nc.priorChildSupport) + Value(nc.priorSpousalSupport),
                  Value(cu.priorChildSupport) + Value(cu.priorSpousalSupport));

        Add("\\pard \\tx4800");
        Line("\\plain\\f0\\fs18  Prior Court-Ordered Medical\\tab Prior Court-Ordered Medical\\par");
        Deduction("Support (if paid):", Value(nc.priorMedicalSupport), Value(cu.priorMedicalSupport));

        // Only the custodial parent has a child care line, so the two columns
        // do not pair up here.
        Add("\\pard \\tx4800");
        Line("\\plain\\f0\\fs18  Qualified Additional\\tab Actual Child Care Expense\\par");
        Add("\\pard \\tqr\\tx4400\\tx4800");
        Add("\\plain\\f0\\fs18  Dependents Deduction:\\tab ");
        Add(Monthly(ncr.additionalDependentsDeduction));
        Line("\\tab Due to Employment (less the\\par");
        Add("\\pard \\tx4800\\tqr\\tx9100");
        Add("\\plain\\f0\\fs18\\tab appropriate inc. tax credit):\\tab ");
        Add(Monthly(cr.netChildCare));
        Line("\\par\\par");
        Add("\\pard \\tx4800");
        Line("\\plain\\f0\\fs18 \\tab Qualified Additional\\par");
        Add("\\pard \\tx4800\\tqr\\tx9100");
        Add("\\plain\\f0\\fs18 \\tab Dependents Deduction:\\tab ");
        Add(Monthly(cr.additionalDependentsDeduction));
        Line("\\par\\par");

        TwoColumn("\\plain\\f0\\fs18  Total Net Monthly Income:\\tab ", Dollars(ncr.netMonthlyIncome),
                  "\\tab Total Net Monthly Income:\\tab ", Dollars(cr.netMonthlyIncome));
    }

    void SectionsOneToFour() {
        const double ncNet = r_.noncustodial.netMonthlyIncome;
        Add("\\pard \\tx360\\tqr\\tx6200");
        Add("\\plain\\f0\\fs18  I.\\tab Noncustodial Parent's Total Net Monthly Income:\\tab ");
        Add(Dollars(ncNet));
        Line("\\par\\par");
        Add("\\plain\\f0\\fs18 \\tab Custodial Parent's Total Net Monthly Income:\\tab ");
        Add(Dollars(r_.custodial.netMonthlyIncome));
        Line("\\par");

        Add("\\pard \\tx360");
        Add("\\plain\\f0\\fs18  II.\\tab Number of Children for Whom Support is Sought: ");
        Add(RtfEscape(c_.supportChildren));
        Line("\\par\\par");

        Add("\\pard \\tx360\\tqr\\tx6200");
        Add("\\plain\\f0\\fs18  III.\\tab Guidelines Percentage/Specified Dollar Amount:\\tab ");
        Add(Dollars(r_.guidelineSupport));
        Line("\\par\\par");

        Add("\\pard \\tx360\\tx1500\\tx2000\\tx4000\\tqr\\tx5200");
        Add("\\plain\\f0\\fs18\\ql IV. \\tab  ");
        Add(Percent(r_.guidelinePercentage));
        Add("% \\tab x \\tab ");
        Add(Dollars(ncNet));
        Add(" \\tab = \\tab ");
        Add(Dollars(r_.guidelineSupport));
        if (r_.minimumSupportApplied != 0 || r_.beyondGuidelines != 0) Add(" (minimum)");
        if (c_.showWeeklyAmount != 0) {
            Add(" per month or ");
            Add(Dollars(r_.guidelineSupport * 12 / 52));
            Add(" per week\\par");
        }
        Line("\\par");
        Add("\\pard \\tx360\\tx2000\\tx4500");
        Line("\\plain\\f0\\fs18 \\tab Percentage\\tab Noncustodial Parent's\\tab Guideline Amount\\par");
        Add("\\pard \\tx2000\\tx4500");
        Line("\\plain\\fs18\\f0 \\tab Net Monthly Income\\tab of Child Support\\par\\par");
        Line("\\page");
        Add("\\pard ");
        Line("\\plain\\f0\\fs18 \\qc CHILD SUPPORT GUIDELINES WORKSHEET (continued)\\par\\par");
    }

    // Lines A to E of the visitation adjustment (and the weekly line).
    void VisitationBlock(double guidelineSupport, double supportChildren) {
        const VisitationAdjustment v = AdjustForVisitation(guidelineSupport, c_.visitationBand, supportChildren);
        Add("\\pard \\tx360\\tx720\\tqr\\tx6000");
        Add("\\plain\\f0\\fs18 \\tab A.\\tab Guideline amount of child support\\tab ");
        Add(Dollars(guidelineSupport));
        Line("\\par");
        Add("\\pard \\tx360\\tx720");
        Line("\\plain\\f0\\fs18 \\tab B.\\tab Number of court-ordered visitation overnights\\par");
        Add("\\pard \\tx720\\tqr\\tx6000");
        Add("\\plain\\f0\\fs18\\tab with the non-custodial parent:\\tab ");
        Add(RtfEscape(c_.visitationBand));
        Line("\\par");
        Add("\\pard \\tx360\\tx720\\tqr\\tx6000");
        Add("\\plain\\f0\\fs18 \\tab C.\\tab Extraordinary Visitation Adjustment Percentage:\\tab ");
        Add(FormatPicture(v.rate, "#0%"));
        Line("\\par");
        Add("\\plain\\f0\\fs18 \\tab D.\\tab Extraordinary Visitation Adjustment\\tab ");
        Add(Dollars(v.rate * guidelineSupport));
        Line("\\par");
        Add("\\plain\\f0\\fs18 \\tab E.\\tab Guideline Amount Adjusted for Extraordinary Visitation\\tab ");
        Add(Dollars(v.amount));
        Line(v.raisedToMinimum ? " (Minimum)\\par" : "\\par");
        if (c_.showWeeklyAmount != 0) {
            Add("\\pard \\tx720\\tqr\\tx6000");
            Add("\\plain\\f0\\fs18\\tab Guideline Weekly Amount - Adjusted\\tab ");
            Add(Dollars(v.amount * 12 / 52));
            Line("\\par");
        }
        Line("\\par");
    }

    void SectionFive() {
        Add("\\pard \\tx360");
        Add("\\plain\\f0\\fs18 V.\\tab Extraordinary Visitation Adjustment");
        if (OrdinaryVisitation(c_.visitationBand) || r_.minimumSupportApplied != 0) {
            Line(" - None\\par\\par");
            return;
        }
        Line("\\par\\par");
        VisitationBlock(r_.guidelineSupport, Value(c_.supportChildren));
    }

    void SectionsSixAndSeven() {
        const DocumentInformation& info = c_.documentInformation;
        // Longer texts go on under themselves, not under the numeral.
        Add("\\pard \\tx360" + HangingIndent(360));
        Add("\\plain\\f0\\fs18 VI.\\tab Deviations: ");
        Add(Field(info.deviations));
        Line("\\par\\par");
        Add("\\plain\\f0\\fs18 VII.\\tab Recommended Amount of Support: ");
        Add(Field(info.requestedSupport));
        Line("\\par\\par");
        Add("\\pard \\tx360");
        Line("\\plain\\f0\\fs18 VII-a. Recommended Amount of Accrued Support: $                     See attachment \\par\\par");
    }

    // What section VIII prints for `count` support children, from the next
    // reduction calculated; no children means nothing is owed.
    Reduction Reduce(double count) {
        Reduction reduced;
        if (count <= 0) return reduced;
        reducing_ = true;
        if (nextReduction_ >= scenarios_.reductions.size()) throw BuildStopped{kErrorUnexpected};
        const ScenarioRun& run = scenarios_.reductions[nextReduction_++].run;
        Reached(run);
        const CalculationResult& r = run.result;
        reduced.count = count;
        reduced.percentage = r.guidelinePercentage;
        reduced.noncustodialNet = r.noncustodial.netMonthlyIncome;
        reduced.guidelineSupport = r.guidelineSupport;
        reduced.minimumSupportApplied = r.minimumSupportApplied != 0;
        return reduced;
    }

    struct StepTexts {
        const char* percentageLabel;  // "VIII-a. " or "VIII-c. "
        const char* amountLabel;      // "VIII-b. " or "VIII-d. "
        const char* times;            // the "X" between percentage and income
        const char* visitationLabel;
    };

    // The lines that every step of section VIII begins with; true when the
    // step has an extraordinary visitation adjustment.
    bool ReductionLines(const Reduction& reduced, const StepTexts& texts) {
        Add("\\pard \\tx720\\tx2000");
        Add("\\plain\\f0\\fs18\\tab\\ul Number of children\\ulnone :  ");
        Add(FormatPlainNumber(reduced.count));
        Line("\\par\\par");
        Add("\\plain\\f0\\fs18\\tab ");
        Add(texts.percentageLabel);
        Add("Guideline Percentage/Specified Dollar Amount:  ");
        Add(Percent(reduced.percentage));
        Line("%\\par\\par");
        Add("\\pard \\tx720\\tx1500\\tx2000\\tx4000\\tqr\\tx5500 \\tab ");
        Add(texts.amountLabel);
        Add("\\tab ");
        Add(Percent(reduced.percentage));
        Add(texts.times);
        Add("\\tab ");
        Add(Dollars(reduced.noncustodialNet));
        Add("\\tab =  \\tab ");
        Add(Dollars(reduced.guidelineSupport));

        const bool extraordinary = !OrdinaryVisitation(c_.visitationBand) && !reduced.minimumSupportApplied;
        if (!extraordinary) {
            Line("\\par");
            return false;
        }
        const VisitationAdjustment v = AdjustForVisitation(reduced.guidelineSupport, c_.visitationBand, reduced.count);
        Add("  /  ");
        Add(Dollars(v.amount));
        Add(" Adjusted");
        if (v.raisedToMinimum) Add(" (minimum)");
        if (c_.showWeeklyAmount != 0) {
            Add(" (");
            Add(Dollars(v.amount * 12 / 52));
            Add(" Weekly)");
        }
        Line("\\par");
        return true;
    }

    void ColumnHeadings() {
        Add("\\pard \\tx1500\\tx1800\\tx2000\\tx2400\\tx2800\\tx3200\\tx3600\\tx4000\\tx4300");
        Line("\\plain\\f0\\fs18\\tab Percentage\\tab\\tab\\tab\\tab Noncustodial Parent's\\tab Guideline Amount\\par");
        Line("\\plain\\f0\\fs18\\tab\\tab\\tab\\tab\\tab\\tab\\tab Net Monthly Income\\tab of Child Support\\par\\par");
    }

    void ReducedVisitation(const Reduction& reduced, const char* label) {
        Add("\\tx720");
        Add("\\plain\\f0\\fs18 \\tab ");
        Add(label);
        Line("\\par");
        VisitationBlock(reduced.guidelineSupport, reduced.count);
        Line("\\par");
    }

    void SectionEight() {
        Add("\\pard \\tx360");
        Line("\\plain\\f0\\fs18 VIII.\\tab Changes in Support Obligation as Number of Children Entitled\\par");
        Line("\\plain\\fs18\\f0 \\tab to Support Changes (Based on present income guidelines):\\par\\par");

        const double entered = Value(c_.supportChildren);
        // With one child (or none) there is no smaller number to show.
        if (entered <= 1) {
            Add("\\pard \\tx720");
            Line("\\plain\\f0\\fs18\\tab None\\par");
            stage_ = kStageDependentsAndRestore;
            Line("\\par");
            return;
        }

        const Reduction first = Reduce(entered - 1);
        const StepTexts firstTexts{"VIII-a. ", "VIII-b. ", "%\\tab                 X",
                                   "VIII-b(1).  EXTRAORDINARY VISITATION ADJUSTMENT "};
        if (ReductionLines(first, firstTexts)) {
            ColumnHeadings();
            ReducedVisitation(first, firstTexts.visitationLabel);
        }

        if (first.count != 1) {
            stage_ = kStageSecondReduction;
            const Reduction second = Reduce(first.count - 1);
            const StepTexts secondTexts{"VIII-c. ", "VIII-d. ", "%\\tab X",
                                        "VIII-d(1).  EXTRAORDINARY VISITATION ADJUSTMENT "};
            const bool extraordinary = ReductionLines(second, secondTexts);
            stage_ = kStageSecondReductionDetail;
            ColumnHeadings();
            if (extraordinary) {
                ReducedVisitation(second, secondTexts.visitationLabel);
            } else {
                Line("\\par");
            }
        }

        stage_ = kStageDependentsAndRestore;
        // The case as entered, calculated again after the reductions.
        reducing_ = false;
        if (scenarios_.closing) Reached(*scenarios_.closing);
        Line("\\par");
    }

    void SectionNine() {
        Add("\\pard \\tx360");
        Line("\\plain\\f0\\fs18 IX.\\tab *Qualified Additional Dependent Deduction:\\par");
        const std::vector<std::string>& children = c_.documentInformation.qualifiedDependentChildren;
        if (children.empty()) {
            Add("\\pard \\tx720");
            Line("\\par \\tab (No information about Qualified Dependent children given)\\par");
            return;
        }
        Add("\\pard\\tx720\\tx2000\\tx3500\\tx5000\\tx6500\\tx8000");
        Line("\\plain\\f0\\fs18 \\tab Child's Name  Whose Child              Date of Birth             "
             "Paternity Establishment Method\\par");
        Add("\\pard \\tx4300\\tx4500\\tx4700\\tx4900\\tx5020");
        Line("\\plain\\f0\\fs18 \\tab Court or Administrative Order\\par");
        Line("\\plain\\f0\\fs18 \\tab |\\tab In Court Statement or Consent\\par");
        Line("\\plain\\f0\\fs18 \\tab |\\tab |\\tab Paternity Affidavit\\par");
        Line("\\plain\\f0\\fs18 \\tab |\\tab |\\tab |\\tab Child Born During Marriage\\par");
        Line("\\plain\\f0\\fs18 \\tab |\\tab |\\tab |\\tab |\\par");
        Add("\\pard \\tx720\\tx3400\\tx4200");
        for (const std::string& line : children) {
            // Read by column, so a name holding "/" or a line without a date
            // cannot shift the date and the answers.
            const QualifiedDependentChild child = ParseQualifiedDependentLine(line);
            const auto answer = [](bool yes) { return yes ? " Y" : " N"; };
            // A name wider than its column goes on below itself.
            std::vector<std::string> names =
                ColumnLines(child.childName, kHalfPoints, 3400 - 720 - kRenderingSafetyTwips);
            if (names.empty()) names.emplace_back();
            Add("\\plain\\f0\\fs18 \\tab ");
            Add(RtfEscape(names.front()));
            for (std::size_t i = 1; i < names.size(); ++i) Add("\\line\\tab " + RtfEscape(names[i]));
            Add("\\tab ");
            Add(RtfEscape(PadRight(child.childBirthDate, kDateBoxLength)));
            Add("\\tab ");
            Add(std::string(answer(child.courtOrder)) + answer(child.inCourtStatement) +
                answer(child.paternityAffidavit) + answer(child.bornDuringMarriage));
            Line("\\par");
        }
    }

    // The parent who signs the verification: the represented party's.
    const ParentInputs& Affiant() const {
        const DocumentInformation& info = c_.documentInformation;
        const bool petitionerIsNoncustodial = info.petitionerParent == "NC";
        const bool representsPetitioner = info.representedParty != "Respondent";
        return petitionerIsNoncustodial == representsPetitioner ? c_.noncustodial : c_.custodial;
    }

    void Closing() {
        const DocumentInformation& info = c_.documentInformation;
        const std::string party =
            RtfEscape(info.representedParty.empty() ? std::string("Petitioner") : info.representedParty);

        Line("\\plain\\f0\\fs18 \\par");
        Add("\\pard" + HangingIndent(360) + "\\plain\\f0\\fs18 STATE OF IOWA, COUNTY OF ");
        Add(Field(UpperCase(info.county)));
        Line(":  ss:\\par\\par");
        Add("\\pard \\tx720");
        Add("\\plain\\f0\\fs18\\tab I, ");
        Add(Field(UpperCase(Affiant().name)));
        Line(", do hereby swear or affirm that the foregoing statement is true, complete and correct as I verily "
             "believe from all information available to me at this time.\\par\\par\\par\\par");
        DateLine();
        Add("\\pard \\tx6000");
        Line(info.representedParty == "Respondent" ? "\\tab (Respondent)\\par\\par\\par"
                                                   : "\\tab (Petitioner)\\par\\par\\par");
        Add("\\pard \\tx720");
        Add("\\plain\\f0\\fs18\\tab The undersigned attorney for the ");
        Add(party);
        Add(" hereby certifies the");
        Add(" foregoing Child Support Guidelines Worksheets were prepared by me or at");
        Line(" my direction in good faith reliance upon information available to me at this time.\\par\\par\\par\\par");
        DateLine();
        Add("\\pard \\tx5300");
        Add("\\plain\\fs18\\f0 \\tab (Attorney for ");
        Add(party);
        Line(")\\par\\par\\par\\par");
        Line("\\plain\\fs18\\f0 Prepared by:\\par\\par");
        Line("_______________________________       Date: ________________________\\par\\par\\par");
        Line("_______________________________       Date: ________________________\\par\\par\\par");
        Line("\\plain\\f0\\fs18   *See guidelines for the definition of this term \\par");
        Line("\\plain\\f0\\fs18  **Child Support Recovery Unit is not required to obtain signatures\\par\\par\\par\\par");
        Add("\\pard \\qc ");
        Add(std::string(66, '_'));
        Line("\\par");
        Add("\\fs16\\f0 ");
        Add(std::string("Brenmoor 2004 child support software from Brenmoor - telephone ") + kSupportTelephone);
        Line("\\par");
        Add("}");
    }

    void DateLine() {
        Add("\\pard \\tx360\\tx4000");
        Line("\\plain\\f0\\fs18\\tab Date:  ________________________\\tab _______________________________________\\par");
    }

    const SupportCase& c_;
    const CalculationResult& r_;
    const Form2Scenarios& scenarios_;
    const bool provisionalTables_;
    const DocumentNotice& notify_;
    std::size_t nextReduction_ = 0;
    bool reducing_ = false;  // section VIII's reductions begun and not closed
    std::string text_;
    int stage_ = kStageHeader;
};

}  // namespace

DocumentBuild WorksheetForm2Text(const SupportCase& supportCase, const CalculationResult& result, bool caseCalculated,
                                 GuidelineTables& tables, const DocumentNotice& notify) {
    DocumentBuild build;
    if (!caseCalculated) {
        build.errorCode = kErrorTableUnreadable;
        build.stage = kStageHeader;
        return build;
    }
    Form2Scenarios scenarios;
    return RunDocumentBuilder<Form2Builder>(
        [&](std::optional<Form2Builder>& builder) {
            scenarios = CalculateForm2Scenarios(supportCase, tables, result);
            builder.emplace(supportCase, result, scenarios, tables.Provisional(), notify);
        },
        kStageHeader);
}

}  // namespace brenmoor
