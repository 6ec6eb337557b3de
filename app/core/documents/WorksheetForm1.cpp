/*
 * Writes the RTF text of Child Support Worksheet Form 1 for one or two calculated years, all
 * appended to one string by Form1Builder::Build. First comes the prolog. Then, for each year, come
 * the two parent income blocks, part III (usual or split custody) and the part IV visitation
 * adjustment, with a page break between years. Last come the every-other-year summary (two years
 * only), the special findings, the verification and the attorney's certification. The member year_
 * picks which year's case and results the accessors return, and noncustodialPetitioner_ maps
 * Petitioner and Respondent onto the two parents. stage_ records which section was being written,
 * so a thrown BuildStopped or other failure can be reported by stage.
 */
#include "core/documents/WorksheetForm1.h"

#include <cmath>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string_view>

#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "core/model/Maker.h"
#include "core/documents/DocumentBuildError.h"
#include "core/documents/ProvisionalTablesLine.h"
#include "core/documents/PrintedTextWidth.h"
#include "core/documents/RtfEscape.h"
#include "core/engine/EveryOtherYear.h"
#include "core/engine/Calculate.h"
#include "core/engine/SplitCustody.h"
#include "core/text/TextFile.h"
#include "core/model/DocumentInformation.h"

namespace brenmoor {
namespace {


// Stages named in the failure message: where building had got to.
enum Stage : int {
    // Build sets stage_ to one of these before each section, and stage() reports the last one set.
    // A throw therefore names the section that was in progress.
    kStageProlog = 0,
    kStageYear = 19111,        // from the start of each year to the end of the usual part III
    kStageSplitPartThree = 811,
    kStagePartFour = 812,
    kStageYearSwitch = 813,    // switching years, and the summary
    kStageClosing = 814,       // part V to the end
};

// Passed to notify_ when a parent-block line fails. Building then carries on rather than stopping
// the document.
constexpr const char* kBlockProblem = "There was a problem creating Child Support Worksheet Form #1";
// The heading of each continuation page. \i and \i0 set only "cont'd" in italics.
constexpr const char* kContinued = "Child Support Guidelines Worksheet (\\i cont'd\\i0)";
// The attorney's block: its column, and room for the renderers' rounding.
constexpr int kAttorneyColumn = 4000;
// The same margin the renderers' rounding needs, used wherever a column's right edge is checked.
constexpr int kColumnSafety = kRenderingSafetyTwips;
// 10-point text. RTF's \fs counts half points, which matches the \fs20 that Row and the titles
// set.
constexpr int kTextHalfPoints = 20;
// The employer's income stands right-aligned at 7700; a longer text is cut.
constexpr int kEmployerIncomeStop = 7700;
// 2880 twips is two inches. An income text wider than this is cut by FittingStart before the
// employer's name gets its room.
constexpr int kEmployerIncomeRoom = 2880;
// A date blank followed by a signature blank. It is written once under the affiant's oath and once
// above the attorney's block.
constexpr const char* kDateLine = " Date: __________________         __________________________________________";

// Every amount goes through here: a value too large to be a number stops
// the document rather than printing nonsense.
double Finite(double value) {
    if (!std::isfinite(value)) throw BuildStopped{kErrorOverflow};
    // A finite value passes through unchanged, so callers can wrap any expression without altering
    // it.
    return value;
}

// A case's text fields hold numbers as text; LeadingNumber reads them so they can be used in sums
// and tests.
double Value(const std::string& text) { return LeadingNumber(text); }

// Dollar amounts use the picture "$##,##0.00": a sign, grouping and two decimals.
std::string Money(double value) { return FormatPicture(Finite(value), "$##,##0.00"); }
// An amount being subtracted, in angle brackets.
std::string Less(double value) { return "<" + FormatPicture(Finite(value), "##,##0.00") + ">"; }
// Counts and percentages use the plain number format, not the money picture.
std::string Count(double value) { return FormatPlainNumber(Finite(value)); }
// Takes a fraction, so 0.25 prints as 25. Callers add the "%" sign themselves.
std::string Percent(double fraction) { return FormatPlainNumber(Finite(100 * fraction)); }
// Converts monthly to weekly through the yearly amount. For example, $520 a month is 6240 a year,
// divided by 52 weeks gives $120.00.
std::string Weekly(double monthly) { return Money(monthly * 12 / 52); }

// Text from the case, made safe for RTF.
std::string Case(std::string_view text) { return RtfEscape(text); }
// A field that a blank would leave hanging after its label.
std::string Field(std::string_view text) { return RtfEscape(TextOrWriteIn(text)); }

// Where the x of a line lands after a tab with no stop of its own: word
// processors put default stops every half inch.
int AfterDefaultTab(int x) { return (x / 720 + 1) * 720; }
// The width a line may fill before the right margin, less the rounding room. The title, exhibit
// and heading fits are measured against it.
constexpr int kLineRoom = kDocumentTextWidthTwips - kRenderingSafetyTwips;


// A line of the form: its tab stops, then plain 10-point text in font 0.
// A blank keeps text that starts with a letter or digit apart from the
// control word before it.
std::string Row(std::string_view tabs, std::string_view text) {
    std::string row = "\\pard ";
    row += tabs;
    // \plain clears any bold or font left by the previous line before the 10-point, font 0 text
    // starts.
    row += "\\plain\\fs20\\f0";
    if (!text.empty() && text.front() != '\\') row += ' ';
    row += text;
    return row;
}

// A line whose text sets its own font ("\plain\f0\fs20...").
std::string RawRow(std::string_view tabs, std::string_view text) {
    // Unlike Row, nothing resets the character format here, so the text must begin with its own
    // \plain and font.
    std::string row = "\\pard ";
    row += tabs;
    row += text;
    return row;
}

// One parent as the form sees it.
struct ParentView {
    // Every member is a reference into the current year's case and results, or into the shared
    // document information. A view is built fresh by Noncustodial() or Custodial() and is valid
    // only while those objects live.
    const ParentInputs& in;
    const ParentResult& r;
    const ParentDocumentInformation& info;
    // Chooses the noncustodial wording variants in Block, such as the FICA labels.
    bool noncustodial;
};

// Build writes the whole form into text_ in one pass, and Take then moves the text out. The
// builder holds only references to its inputs, so they must outlive it.
class Form1Builder {
public:
    // Only references and the flag are stored; nothing is computed or written until Build.
    Form1Builder(const SupportCase& supportCase, const std::vector<Form1Year>& years,
                 const EveryOtherYearScenario& scenario, bool provisionalTables, const DocumentNotice& notify)
        : info_(supportCase.documentInformation),
          years_(years),
          scenario_(scenario),
          provisionalTables_(provisionalTables),
          notify_(notify) {}

    // Read after a failure to learn which section was being written.
    int stage() const { return stage_; }
    // Moves the text out, leaving text_ empty.
    std::string Take() { return std::move(text_); }

    void Build() {
        stage_ = kStageProlog;
        // The first year is checked before anything is written. years_ must hold at least one year
        // for front() to be valid.
        Calculated(years_.front());
        Prolog();
        // Must be set before the first ParentBlocks. It fixes which generator writes the title and
        // which parent is the Petitioner in every later part.
        noncustodialPetitioner_ = info_.petitionerParent == "NC";

        // year_ runs from 0 to the last index. Breaking at the year switch leaves it on the last
        // year, so the summary and the closing parts read that year's case through c_().
        for (year_ = 0;; ++year_) {
            stage_ = kStageYear;
            ParentBlocks();
            PartThreeHeading();
            // A year with split custody writes the split part III, which reads split_() for that
            // year.
            if (SplitCustodyOn(c_())) {
                stage_ = kStageSplitPartThree;
                SplitPartThree();
            } else {
                UsualPartThree();
            }
            stage_ = kStagePartFour;
            PartFour();

            stage_ = kStageYearSwitch;
            // The check comes before the page break, so no blank page follows the last year.
            if (year_ + 1 >= years_.size()) break;
            Line("\\page");
            // Each later year is checked only when it is about to be written, so a failure there
            // leaves the earlier year's pages already in text_.
            Calculated(years_[year_ + 1]);
        }

        if (TwoYears()) {
            // The offset and the closing parts have a page of their own, as
            // the question before the form announces: each year's pages are
            // then the same whatever the names and lists hold.
            Line("\\page");
            Line("\\pard \\plain\\fs20\\f0 " + std::string(kContinued) + "\\par\\par");
        }
        // Resets paragraph formatting with a stop at 360 for the summary or part V that follows.
        Line("\\pard \\tx360");
        if (TwoYears()) Summary();

        stage_ = kStageClosing;
        PartFive();
        VerificationAndCertification();
        // Closes the RTF group that the prolog opened with "{\rtf1".
        Add("} ");
    }

private:
    // Appends with no line end, for pieces that the next call continues, as in the part IV
    // heading.
    void Add(std::string_view piece) { text_ += piece; }
    // A piece that ends a line of the file; the line end only keeps the file
    // readable.
    void Line(std::string_view piece) {
        text_ += piece;
        text_ += "\r\n";
    }

    // Stops building when a year's calculation could not finish: the form
    // would show another case's numbers.
    static void Calculated(const Form1Year& year) {
        if (!year.calculated) throw BuildStopped{kErrorTableUnreadable};
    }

    bool TwoYears() const { return years_.size() > 1; }
    // The case and results of the year being written.
    const SupportCase& c_() const { return *years_[year_].supportCase; }
    // Valid only for a year that has a split result. Only SplitPartThree reads it, and that runs
    // only when split custody is on.
    const CalculationResult& r_() const { return *years_[year_].result; }
    const SplitResult& split_() const { return *years_[year_].split; }

    // Each call builds a view for the current year_, so views taken before a year switch still
    // refer to the old year.
    ParentView Noncustodial() const { return {c_().noncustodial, r_().noncustodial, info_.noncustodial, true}; }
    ParentView Custodial() const { return {c_().custodial, r_().custodial, info_.custodial, false}; }
    // For example, with petitionerParent "NC" the Petitioner is the noncustodial parent and the
    // Respondent the custodial one. Any other value makes the custodial parent the Petitioner.
    ParentView Petitioner() const { return noncustodialPetitioner_ ? Noncustodial() : Custodial(); }
    ParentView Respondent() const { return noncustodialPetitioner_ ? Custodial() : Noncustodial(); }

    // Empty for a one-year form, so single-year headings carry no year label.
    const char* YearSuffix() const {
        if (!TwoYears()) return "";
        return year_ == 0 ? " - YEAR ONE" : " - YEAR TWO";
    }

    void Prolog() {
        // Opens the document group; every later piece lies inside it until Build's final "}".
        Line("{\\rtf1\\ansi \\deflang1033\\deff0");
        Line("{\\fonttbl");
        Line("{\\f0\\froman \\fcharset0 \\fprq2 Times New Roman;}");
        // The titles and part IV switch to fonts 1, 2 and 20; they are the
        // same face, named so that no reader falls back to a face of its own.
        Line("{\\f1\\froman \\fcharset0 \\fprq2 Times New Roman;}");
        Line("{\\f2\\froman \\fcharset0 \\fprq2 Times New Roman;}");
        Line("{\\f20\\froman \\fcharset0 \\fprq2 Times New Roman;}");
        Line("}");
        // Margins of 1440 twips (one inch) on three sides and 900 at the bottom.
        Line("\\margl1440\\margr1440\\margt1440\\margb900\\hyphhotz936\\ftnbj\\ftnrstpg\\aftnnar\\viewkind1"
             "\\subfontbysize \\sectd \\sbknone\\headery1440\\footery1440\\endnhere\\endnhere");
        Line("\\fs20 ");
    }

    std::string ExhibitLabel() const {
        // Only "Respondent" gives the Respondent's label; any other value, including empty, gives
        // the Petitioner's.
        return info_.representedParty == "Respondent" ? "Respondent's Exhibit " : "Petitioner's Exhibit ";
    }

    // The two generators differ in the title, the top of page 2 and how they
    // go on after a failing line of a parent block.
    void ParentBlocks() {
        if (noncustodialPetitioner_) {
            NoncustodialPetitionerTitle();
            // One try covers both blocks. The first failing line drops everything after it in both
            // blocks, and Build then goes on to part III.
            try {
                Block(Petitioner(), true);
                Line("\\pard ");
                Line("\\plain\\fs20\\f0 " + std::string(kContinued) + "\\par\\par");
                Line("\\pard \\ql\\tx360");
                Block(Respondent(), false);
            } catch (...) {
                // The rest of both blocks is given up; the form goes on with
                // part III.
                notify_(kBlockProblem);
            }
        } else {
            CustodialPetitionerTitle();
            // perLine_ is true only while these two blocks are written, so Emit catches each
            // line's failure here and nowhere else.
            perLine_ = true;
            Block(Petitioner(), true);
            Line("\\par\\plain\\fs20\\f0 ");
            Line("\\plain\\fs20\\f0 " + std::string(kContinued) + "\\par");
            Line("\\par");
            Line("\\pard \\ql \\tqr \\tx7500");
            Line("\\pard \\tx360");
            Block(Respondent(), false);
            perLine_ = false;
        }
    }

    void NoncustodialPetitionerTitle() {
        // The bold toggles around "FORM 1" are part of the title's RTF as written.
        Line("\\pard\\qc\\f1\\b0\\fs20\\b \\b0\\b FORM 1\\par");
        std::string title = "CHILD SUPPORT GUIDELINES WORKSHEET\\b0";
        if (!info_.exhibitNumber.empty()) {
            const std::string label = "        " + ExhibitLabel();
            // The exhibit number gets whatever width remains after the bold title and the label,
            // both measured at 10 points.
            const int room = kLineRoom - BoldTextWidthTwips("CHILD SUPPORT GUIDELINES WORKSHEET", kTextHalfPoints) -
                             PrintedTextWidthTwips(label, kTextHalfPoints);
            // FittingStart keeps only as much of the exhibit number as fits the room, so the title
            // stays on one line.
            title += label + Case(FittingStart(info_.exhibitNumber, kTextHalfPoints, room));
        }
        title += "\\par";
        Line(title);
        if (provisionalTables_) Line(ProvisionalTablesRtfLine());
        // Without a docket number, an empty paragraph keeps the same spacing before the parent
        // block.
        if (info_.docketNumber.empty()) {
            Line("\\par");
        } else {
            Line("\\plain\\pard " + DocketIndent() + " Docket No: " + Case(info_.docketNumber) + "\\par");
        }
    }

    void CustodialPetitionerTitle() {
        // Stops at 2300 and 7000 are set here; the exhibit label goes to the 7000 stop through
        // \tab.
        std::string title = "\\pard \\f20\\qc\\b0\\b FORM 1 \\par \\tx2300 \\tx7000";
        title += " \\b CHILD SUPPORT GUIDELINES WORKSHEET \\b0";
        if (!info_.exhibitNumber.empty()) {
            // The exhibit stands at 7000 and may not reach the margin.
            const int room = kLineRoom - 7000 - PrintedTextWidthTwips(ExhibitLabel(), kTextHalfPoints);
            title += "\\tab " + ExhibitLabel() + Case(FittingStart(info_.exhibitNumber, kTextHalfPoints, room));
        }
        title += " \\par ";
        Line(title);
        if (provisionalTables_) Line(ProvisionalTablesRtfLine());
        if (info_.docketNumber.empty()) {
            Line(" \\par ");
        } else {
            Line("\\pard" + DocketIndent() + "\\plain\\fs20\\f0 Docket No: " + Case(info_.docketNumber) + "\\par ");
        }
    }

    // A long docket number continues under itself, not under its label.
    static std::string DocketIndent() {
        // Indents by the printed width of "Docket No: ", so wrapped lines start under the number.
        return HangingIndent(PrintedTextWidthTwips("Docket No: ", kTextHalfPoints));
    }

    // The part heading with the parent's name, then the claiming note: on
    // the heading's line when it fits there, else on a line of its own. A
    // heading longer than a line wraps with a hanging indent, so that
    // nothing of it goes under the numeral.
    std::string PartHeading(const char* numeral, const char* title, const ParentInputs& in,
                            const ParentResult& r) const {
        // An empty name gives TextOrWriteIn's text, upper-cased first.
        const std::string name = TextOrWriteIn(UpperCase(in.name));
        // The exemption count includes the parent, so one is taken off. An exemptionCount of 3
        // prints "claiming 2 children", and 2 prints "claiming 1 child".
        const double n = r.exemptionCount - 1;
        const std::string claiming =
            " (claiming " + Count(n) + (n == 1 ? " child" : " children") + " as tax dependents)";
        // 360 is the numeral's stop. After it come the bold title and ", NAME", so headingEnd is
        // where the heading's text ends.
        const int headingEnd = 360 + BoldTextWidthTwips(title, kTextHalfPoints) +
                               PrintedTextWidthTwips(", " + name, kTextHalfPoints);
        // The note follows two default tabs. For example, a headingEnd of 5000 moves to 5040 and
        // then 5760, and the bold note must end by kLineRoom. A heading that already reaches
        // kLineRoom puts the note on its own line.
        const bool fits = headingEnd < kLineRoom &&
                          AfterDefaultTab(AfterDefaultTab(headingEnd)) + BoldTextWidthTwips(claiming, kTextHalfPoints) <=
                              kLineRoom;
        // When it fits, two tabs put the note on the heading's line. Otherwise \line breaks within
        // the paragraph, keeping the hanging indent. \fs10 makes the paragraph mark small.
        return std::string("\\b ") + numeral + "\\tab " + title + "\\b0, " + Case(name) +
               (fits ? "\\b\\tab\\tab" : "\\line\\b") + claiming + "\\b0\\fs10\\par";
    }

    // One line of a parent block. The custodial-Petitioner generator tells
    // of a failing line and goes on with the next; the other lets the
    // failure end both blocks.
    void Emit(const std::function<std::string()>& make, bool endLine = true) {
        // Without perLine_, a failure leaves Emit. In the noncustodial-Petitioner generator it
        // reaches the catch in ParentBlocks.
        if (!perLine_) {
            endLine ? Line(make()) : Add(make());
            return;
        }
        try {
            // Building the whole line before writing it means a failed line adds nothing to text_.
            const std::string line = make();
            endLine ? Line(line) : Add(line);
        } catch (...) {
            notify_(kBlockProblem);
        }
    }

    void Block(const ParentView& p, bool partOne) {
        const ParentResult& r = p.r;
        const ParentInputs& in = p.in;

        // Part I's heading starts its own paragraph through Row. Part II's carries only an indent
        // and a font, because ParentBlocks has just opened the paragraph with \pard and its stops.
        if (partOne) {
            Emit([&] {
                return Row("\\tx360" + HangingIndent(360), PartHeading("I.", "NET MONTHLY INCOME OF PETITIONER", in, r));
            });
        } else {
            Emit([&] {
                return HangingIndent(360) + "\\plain\\fs20\\f0" +
                       PartHeading("II.", "NET MONTHLY INCOME OF RESPONDENT", in, r);
            });
        }

        // A. Income.
        Emit([&] { return Row("\\tx360", "\\b A.\\tab Sources and Amounts of Annual Income:\\b0\\par"); });
        // Each named employer gets its lines; an employer with no name is skipped even if it has
        // an income.
        if (!p.info.employer1Name.empty()) {
            Emit([&] { return EmployerLines(p.info.employer1Name, p.info.employer1Income); });
        }
        if (!p.info.employer2Name.empty()) {
            Emit([&] { return EmployerLines(p.info.employer2Name, p.info.employer2Income); });
        }
        // With no employer, an empty paragraph keeps the space before TOTAL.
        if (p.info.employer1Name.empty() && p.info.employer2Name.empty()) Emit([] { return std::string("\\par"); });
        Emit([&] {
            // The trailing 3-point empty paragraph (\fs6) is a small gap between sections,
            // repeated after each section's last line.
            return Row("\\tx6300\\tqr\\tx8800", "\\tab TOTAL:\\tab " + Money(r.totalGrossIncome) + "\\par") +
                   "\\fs6  \\par";
        });

        // B. Federal tax.
        Emit([&] { return Row("\\tx360", "\\b B.\\tab Federal Tax Deduction:\\b0\\par") + "\\pard "; });
        Emit([&] {
            std::string label = "\\tab Gross Annual Taxable Income ";
            // The note appears only when some income is not federally taxed. For example, a total
            // of 50000 and a federal gross of 45000 add "($5,000.00 untaxed)".
            if (Finite(r.totalGrossIncome) > Finite(r.federalGrossIncome)) {
                label += "   (" + Money(r.totalGrossIncome - r.federalGrossIncome) + " untaxed)";
            }
            return Row("\\tx360\\tqr\\tx6880", label + "\\tab " + Money(r.federalGrossIncome) + "\\par");
        });
        Emit([&] {
            // The two labels differ only in the colon.
            const char* label = p.noncustodial ? "\\tab less 1/2 self-employment (FICA) tax: \\tab "
                                               : "\\tab less 1/2 self-employment (FICA) tax \\tab ";
            return Row("\\tx720\\tqr\\tx7000", label + Less(r.selfEmploymentTaxHalf) + "\\par");
        });
        // This line prints no amount.
        Emit([&] { return Row("\\tx720\\tqr\\tx7000", "\\tab less federal adjustments to income \\par"); });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx7000", "\\tab less personal exemptions,  self plus " +
                                                  Count(r.exemptionCount - 1) + " dependents \\tab" +
                                                  Less(r.exemptionAmount) + "\\par");
        });
        Emit([&] { return Row("\\tx720", "\\tab less standard deduction\\par"); });
        Emit([&] {
            return Row("\\tx1080\\tqr\\tx7000",
                       FederalFilingLabel(in.filingStatus) + Less(r.federalStandardDeduction) + "\\par");
        });
        // Shown only when spousal support is not kept taxable and there is a deduction to show.
        if (c_().keepSpousalSupportTaxable == 0 && r.spousalSupportDeduction != 0) {
            Emit([&] {
                return Row("\\tx720\\tqr\\tx7000",
                           "\\tab less spousal support: \\tab " + Less(r.spousalSupportDeduction) + "\\par");
            });
        }
        Emit([&] {
            return Row("\\tx360\\tqr\\tx6880",
                       "\\tab Net taxable income - federal:\\tab " + Money(r.federalTaxableIncome) + "\\par");
        });
        // The credit is read from the case's text. The pre-credit liability and the credit are
        // shown only when it is positive; otherwise only the final liability appears.
        const double childTaxCredit = Value(in.credits.federalCreditAmount);
        if (childTaxCredit > 0) {
            Emit([&] {
                return Row("\\tx360\\tqr\\tx6880", "\\tab Federal Tax Liability:\\tab " +
                                                      Money(r.federalTaxBeforeChildTaxCredit) + "\\par");
            });
            Emit([&] {
                return Row("\\tx360\\tx720\\tqr\\tx7000", "\\tab Federal Tax Credit for Dependent Children \\tab <" +
                                                             FormatPicture(Finite(childTaxCredit), "#,##0.00") +
                                                             ">\\par");
            });
        }
        Emit([&] {
            return Row("\\tx360\\tqr\\tx8920", "\\tab Final federal tax liability:\\tab " + Less(r.federalTax) +
                                                  "\\par") +
                   "\\fs6  \\par";
        });

        // C. State tax.
        Emit([&] { return Row("\\tx360", "\\b C.\\tab State Tax Deduction:\\b0\\par"); });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx6880",
                       "\\tab Gross Annual Taxable Income:\\tab " + Money(r.stateGrossIncome) + "\\par");
        });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx7000",
                       "\\tab less 1/2 self employment (FICA) tax:\\tab " + Less(r.selfEmploymentTaxHalf) + "\\par");
        });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx7000", "\\tab less federal tax liability (adjusted for dependent tax credit)\\tab " +
                                                  Less(r.federalTax) + "\\par");
        });
        Emit([&] { return Row("\\tx720", "\\tab less standard deduction\\par"); });
        Emit([&] {
            // The state label is followed by a fresh \plain and its own right stop at 7000, so the
            // amount aligns however long the label is.
            return Row("\\tx1080\\tqr\\tx7000", StateFilingLabel(in.filingStatus) +
                                                   "\\plain\\fs20\\f0\\tqr\\tx7000 \\tab " +
                                                   Less(r.stateStandardDeduction) + "\\par");
        });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx6880",
                       "\\tab Net taxable income - state:\\tab " + Money(r.stateTaxableIncome) + "\\par");
        });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx4800",
                       "\\tab State tax liability (tables):\\tab " + Money(r.stateTableTax) + "\\par");
        });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx4920",
                       "\\tab less pers/dep. credits:\\tab " + Less(r.statePersonalCredits) + "\\par");
        });
        Emit([&] {
            // The surtax rate is a fraction, shown as a whole percentage; for example, 0.05 prints
            // as "5%".
            return Row("\\tx720\\tqr\\tx4800", "\\tab plus school district surtax (" + Percent(r.schoolSurtaxRate) +
                                                  "%)\\tab " + FormatPicture(Finite(r.schoolSurtax), "##,##0.00") +
                                                  "\\par");
        });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx4920",
                       "\\tab less tax credits\\tab " + Less(Value(in.credits.stateCreditAmount)) + "\\par");
        });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx8920", "\\tab Final state tax liability:\\tab " + Less(r.stateTax) + "\\par") +
                   "\\fs6  \\par";
        });

        // D. Social security and Medicare.
        Emit([&] { return Row("\\tx360", "\\b D.\\tab Social Security and Medicare Tax Deduction:\\b0\\par"); });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx6880", "\\tab Annual earned income:\\tab " + Money(r.ficaIncome) + "\\par");
        });
        Emit([&] {
            // Whatever part of total income is not FICA income, printed inline with no tab.
            return Row("\\tx360",
                       "\\tab Income not subject to FICA:  " + Money(r.totalGrossIncome - r.ficaIncome) + "\\par");
        });
        Emit([&] {
            return Row("\\tx360", p.noncustodial
                                      ? "\\tab Applicable rate (7.65% or 15.3% as adjusted)\\par"
                                      : "\\tab Applicable rate (7.65% wages or 15.3% self-employment as adjusted)\\par");
        });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx8920", "\\tab Annual Social Security and Medicare tax liability\\tab " +
                                                  Less(r.ficaTotal) + "\\par") +
                   "\\fs6  \\par";
        });

        // E. Other deductions.
        Emit([&] { return Row("\\tx360", "\\b E.\\tab Other Deductions (annual basis):\\b0\\par"); });
        // The six deductions share one layout. The sixth sums the prior spousal and medical
        // support.
        const std::pair<const char*, double> deductions[] = {
            {"\\tab 1. Union dues:\\tab ", Value(in.unionDues)},
            {"\\tab 2. Mandatory Pension:\\tab ", Value(in.mandatoryPension)},
            {"\\tab 3. Medical insurance premium:\\tab ", Value(in.medicalInsurance)},
            {"\\tab 4. Affiant's Unreimbursed Medical Expenses (up to $300)\\tab ", Value(in.unreimbursedMedical)},
            {"\\tab 5. Prior court-ordered child support obligations:\\tab ", Value(in.priorChildSupport)},
            {"\\tab 6. Court-ordered spousal / medical support obligations:\\tab ",
             Value(in.priorSpousalSupport) + Value(in.priorMedicalSupport)},
        };
        for (const auto& deduction : deductions) {
            // Each row is built inside Emit, so in per-line mode one failing deduction drops only
            // its own row.
            Emit([&] { return Row("\\tx360\\tqr\\tx8920", deduction.first + Less(deduction.second) + "\\par"); });
        }
        // The count printed is the case's own text value, while the amount is the calculated
        // deduction.
        Emit([&] {
            return Row("\\tx360\\tqr\\tx8920", "\\tab 7. Deductions for " +
                                                  Count(Value(in.qualifiedAdditionalDependents)) +
                                                  " additional qualified dependents:\\tab " +
                                                  Less(r.additionalDependentsDeduction) + "\\par");
        });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx6880", "\\tab 8. Child care expenses: (present action)\\tab " +
                                                  Money(r.childCareExpenseAmount) + "\\par");
        });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx7000",
                       "\\tab less federal tax credits:\\tab " + Less(r.federalChildCareCredit) + "\\par");
        });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx7000",
                       "\\tab less state tax credits:\\tab " + Less(r.stateChildCareCredit) + "\\par");
        });
        Emit([&] {
            return Row("\\tx720\\tqr\\tx7000",
                       "\\tab less state tax refund:\\tab " + Less(r.stateChildCareRefund) + "\\par");
        });
        Emit([&] {
            return Row("\\tx360\\tqr\\tx8920", "\\tab Net child care expenses:\\tab " + Less(r.netChildCare) + "\\par") +
                   "\\fs6  \\par";
        });

        // Net income.
        Emit([&] {
            return Row("\\tqr\\tx8800", "\\b Net Annual Income:\\b0\\tab " + Money(r.netAnnualIncome) + "\\par");
        });
        Emit([&] {
            // The label names the party; the amount is the same netMonthlyIncome either way.
            return Row("\\tqr\\tx8800", std::string(partOne ? "\\b Average Monthly Income: (Petitioner)\\b0\\tab "
                                                            : "\\b Average Monthly Income: (Respondent)\\b0\\tab ") +
                                            Money(r.netMonthlyIncome) + "\\par");
        });
        // On a two-year form each parent page says which year it shows.
        if (TwoYears()) {
            Emit([&] {
                return std::string("*Claiming kids every other year - this page represents the ") +
                       (year_ == 0 ? "1st" : "2nd") + " year for " + Field(in.name) + " \\par";
            });
        }
        // Each block ends with a page break, so part II and part III each start a new page.
        Emit([] { return std::string("\\page"); });
    }

    // An employer and its income: the name stays left of the income and
    // goes on below itself when it is longer than its room.
    static std::string EmployerLines(const std::string& employer, const std::string& income) {
        // The income is cut to its room first. The name then gets what is left before the
        // right-aligned income: 7700, less the income's width, the 720 tab and the safety margin.
        const std::string amount = FittingStart(income, kTextHalfPoints, kEmployerIncomeRoom);
        const int room = kEmployerIncomeStop - PrintedTextWidthTwips(amount, kTextHalfPoints) - 720 - kColumnSafety;
        std::vector<std::string> names = ColumnLines(employer, kTextHalfPoints, room);
        // An empty employer name still yields one row, so the income is printed.
        if (names.empty()) names.emplace_back();
        std::string lines = Row("\\tx720\\tqr\\tx7700", "\\tab " + Case(names.front()) + "\\tab " + Case(amount) + "\\par");
        for (std::size_t i = 1; i < names.size(); ++i) {
            // Continuation rows carry only the name, at 720, with no income column.
            lines += "\r\n" + Row("\\tx720", "\\tab " + Case(names[i]) + "\\par");
        }
        return lines;
    }

    static std::string FederalFilingLabel(const std::string& filingStatus) {
        // Only the first letter of the filing status counts. An empty or unknown status gives two
        // tabs, so the amount still lands at its stop.
        switch (filingStatus.empty() ? '\0' : filingStatus.front()) {
            case 'H': return "\\tab filing as Head of Household \\tab ";
            case 'S': return "\\tab filing as Single \\tab ";
            case 'M': return "\\tab filing as Married Filing Separately \\tab ";
            default: return "\\tab \\tab ";
        }
    }

    // The state label has no trailing tab; the caller adds its own stop and tab after it.
    static std::string StateFilingLabel(const std::string& filingStatus) {
        switch (filingStatus.empty() ? '\0' : filingStatus.front()) {
            case 'S': return "\\tab filing as Single ";
            case 'H': return "\\tab filing as Head of Household ";
            case 'M': return "\\tab filing as Married Filing Separately ";
            default: return "\\tab ";
        }
    }

    void PartThreeHeading() {
        // Part III follows the page break that ended part II, so it opens with the continuation
        // heading.
        Line("\\plain\\fs20\\f0 " + std::string(kContinued) + "\\par\\par");
        Line(Row("\\tx360", "\\b III.\\tab CALCULATION OF THE GUIDELINE AMOUNT OF SUPPORT " + std::string(YearSuffix()) +
                                "\\b0\\par") +
             "\\pard \\par");
    }

    // Part III when custody is not split: both incomes, the number of children, the guideline
    // percentage and the monthly amount, with an optional weekly amount.
    void UsualPartThree() {
        const CalculationResult& r = r_();
        Line(Row("\\tx360\\tqr\\tx7450",
                 "A.\\tab Custodial parent's net monthly income: \\tab" + Money(r.custodial.netMonthlyIncome) + "\\par"));
        Line(Row("\\tx360\\tqr\\tx8700", "\\tab Noncustodial parent's net monthly income:\\tab " +
                                            Money(r.noncustodial.netMonthlyIncome) + "\\par\\par"));
        Line(Row("\\tx360\\tx7100", "B.\\tab Number of children for whom support is sought: \\tab " +
                                       Count(Value(c_().supportChildren)) + "\\par\\par"));
        Line(Row("\\tx360\\tqr\\tx8850",
                 "\\tab Guideline percentage\\tab  " + Percent(r.guidelinePercentage) + "%\\par"));
        // The monthly amount is recorded first and replaced by the weekly one when that is shown,
        // so part IV repeats whichever came last.
        lastAmountText_ = Money(r.guidelineSupport);
        Line(Row("\\tx360\\tqr\\tx8700", "C.\\tab Guideline monthly amount of support\\tab " + lastAmountText_ + "\\par"));
        if (c_().showWeeklyAmount != 0) {
            lastAmountText_ = Weekly(r.guidelineSupport);
            Line(Row("\\tx360\\tqr\\tx5700",
                     "\\tab Guideline weekly amount of support\\tab " + lastAmountText_ + "\\par"));
        }
        Line("\\par");
    }

    void SplitPartThree() {
        const SplitResult& s = split_();
        // Petitioner and Respondent swap with the petitioning side, so each column below follows
        // the party rather than the parent.
        const bool nc = noncustodialPetitioner_;
        const ParentView petitioner = Petitioner();
        const ParentView respondent = Respondent();
        // "has" is the children in that party's care, as the main screen
        // says it.
        const SplitChildCounts counts = PartySplitCounts(c_(), nc);
        const double firstCount = Value(counts.petitioner);
        const double secondCount = Value(counts.respondent);
        const double petitionerPercentage = nc ? s.splitPercentageNoncustodial : s.splitPercentageCustodial;
        const double respondentPercentage = nc ? s.splitPercentageCustodial : s.splitPercentageNoncustodial;
        const double petitionerSupport = nc ? s.splitSupportNoncustodial : s.splitSupportCustodial;
        const double respondentSupport = nc ? s.splitSupportCustodial : s.splitSupportNoncustodial;

        // Split rows set their own font with \plain\f0\fs20, through RawRow.
        const auto row = [](std::string_view tabs, const std::string& text) {
            return RawRow(tabs, "\\plain\\f0\\fs20 " + text);
        };
        // Petitioner amounts stand at the 5500 stop and Respondent amounts, after an extra tab, at
        // 7200. This gives two columns.
        constexpr std::string_view kThreeStops = "\\tx360\\tqr\\tx5500\\tqr\\tx7200";
        Line(row(kThreeStops, "A.\\tab Petitioner's net monthly income:\\tab " +
                                  Money(petitioner.r.netMonthlyIncome) + "\\par"));
        Line(row(kThreeStops, "\\tab Respondent's net monthly income:\\tab\\tab " +
                                  Money(respondent.r.netMonthlyIncome) + "\\par"));
        Line(row("\\tx360", "B.\\tab Number of children for whom support is sought:  (split custody)\\par"));
        // "children" is used only when the count is above 1, so counts of 0 or 1 read "child".
        Line(row("\\tx360", "\\tab Petitioner has " + Count(firstCount) + " child" + (firstCount > 1 ? "ren" : "") +
                                ", Respondent has " + Count(secondCount) + " child" + (secondCount > 1 ? "ren" : "") +
                                "\\par\\par"));
        Line(row(kThreeStops,
                 "\\tab Petitioner's Guideline percentage\\tab X" + Percent(petitionerPercentage) + "%\\par"));
        Line(row(kThreeStops,
                 "\\tab Respondent's Guideline percentage\\tab\\tab X" + Percent(respondentPercentage) + "%\\par\\par"));
        Line(row("\\tx360\\tqr\\tx5500",
                 "C.\\tab Petitioner's Guideline amount of support\\tab " + Money(petitionerSupport) + "\\par"));
        // Stays as the Respondent's amount unless a payer is named below, in which case the
        // difference text replaces it for part IV.
        lastAmountText_ = Money(respondentSupport);
        Line(row("\\tx360\\tqr\\tx7200",
                 "\\tab Respondent's Guideline amount of support\\tab " + lastAmountText_ + "\\par"));
        // The owing line is written only when the payer is "NC" or "C". The difference is printed
        // as its prepared text, not as a formatted amount.
        if (s.splitOwedBy == "NC" || s.splitOwedBy == "C") {
            const std::string& payer = s.splitOwedBy == "NC" ? c_().noncustodial.name : c_().custodial.name;
            lastAmountText_ = Case(s.splitDifferenceText);
            Line(row("\\tx360\\tqr\\tx7200" + HangingIndent(360),
                     "\\tab " + Field(payer) + " owes " + lastAmountText_ + " in monthly child support"));
        }
        Line("\\par");
    }

    void PartFour() {
        // Uses the year's usual guideline support, even in a split year.
        const double guideline = r_().guidelineSupport;
        Add(Row("\\tx360", "\\b IV.  EXTRAORDINARY VISITATION ADJUSTMENT " + std::string(YearSuffix()) +
                               "\\b0  \\par\\tab (only if court-ordered visitation exceeds 127 overnights per year)"));
        // A band starting with '0' ends part IV with "- None". Any other band, including an empty
        // one, goes on to the adjustment.
        if (!c_().visitationBand.empty() && c_().visitationBand.front() == '0') {
            Line(" - None\\par\\par");
            return;
        }
        Line("");
        const double rate = VisitationReductionRate(c_().visitationBand);
        // For example, a rate of 0.15 on $600 gives a reduction of $90 and an adjusted $510. If
        // the minimum for the number of children is higher than 510, the minimum is printed
        // instead and starred.
        const double reduction = rate * guideline;
        double adjusted = guideline - reduction;
        const double minimum = MinimumSupport(Value(c_().supportChildren));
        const bool raisedToMinimum = adjusted < minimum;
        if (raisedToMinimum) adjusted = minimum;

        // Repeats part III's last amount: weekly, monthly or the split difference, whichever was
        // written last.
        Line("\\pard \\plain\\fs20\\f0 " + lastAmountText_ + "\\par\\par");
        Line(Row("\\tx360\\tqr\\tx7450", "A.\\tab  Guideline amount of child support\\tab\\f2 " + Money(guideline) + "\\par"));
        Line(Row("\\tx360", "B.\\tab  Number of court-ordered visitation overnights with the non-custodial parent: \\f2 " +
                                Case(c_().visitationBand) + "\\par"));
        Line(Row("\\tx360\\tqr\\tx7450", "C.\\tab Extraordinary Visitation Adjustment Percentage:\\tab\\f2 " +
                                            FormatPicture(rate, "#0%") + "\\par"));
        Line(Row("\\tx360\\tqr\\tx7450", "D.\\tab Extraordinary Visitation Adjustment:\\tab " + Money(reduction) + "\\par"));
        Line(Row("\\tx360\\tqr\\tx7450", "E.\\tab Guideline Monthly Amount - Adjusted\\tab " + Money(adjusted) + "\\par"));
        // The star line appears only when the adjusted amount was raised to the minimum.
        if (raisedToMinimum) Line(Row("\\tx720", "\\tab * Minimum child support under guidelines"));
        if (c_().showWeeklyAmount != 0) {
            Line(Row("\\tx360\\tqr\\tx8700", "\\tab Guideline Weekly Amount - Adjusted\\tab " + Weekly(adjusted)));
        }
        Line("\\par");
    }

    // Any value other than "C" names the noncustodial parent.
    const std::string& NameOf(const std::string& owedBy) const {
        return owedBy == "C" ? c_().custodial.name : c_().noncustodial.name;
    }

    void Summary() {
        const EveryOtherYearScenario& s = scenario_;
        Line("\\b SUMMARY AND OFFSET OF CLAIMING CHILDREN AS TAX DEPENDENTS EVERY OTHER YEAR \\b0 - \\par");
        // Each flag is true if that parent owes in either year.
        const bool custodialOwes = s.yearOneOwedBy == "C" || s.yearTwoOwedBy == "C";
        const bool noncustodialOwes = s.yearOneOwedBy == "NC" || s.yearTwoOwedBy == "NC";
        // When both flags are false, the noncustodial parent is named as the payer.
        if (!(custodialOwes && noncustodialOwes)) {
            // One parent owes in both years (the usual case: the
            // noncustodial parent).
            const std::string& payer = custodialOwes ? c_().custodial.name : c_().noncustodial.name;
            Line(Field(payer) + " owes " + Money(s.yearOneSupport) + " monthly for the first year and " +
                 Money(s.yearTwoSupport) + " monthly for the next year. \\par");
            Line("Therefore, the average monthly child support amount owed is " + Money(EveryOtherYearAverage(s)) +
                 " \\par\\par");
            return;
        }
        // Split custody where the parent who owes changes with the year: each
        // year names its payer, and the average is what is left after the
        // two offset each other.
        Line(Field(NameOf(s.yearOneOwedBy)) + " owes " + Money(s.yearOneSupport) + " monthly for the first year and " +
             Field(NameOf(s.yearTwoOwedBy)) + " owes " + Money(s.yearTwoSupport) + " monthly for the next year. \\par");
        // Puts both years on one scale: the noncustodial parent's debt is positive and the
        // custodial parent's negative.
        const auto owedByNoncustodial = [](double amount, const std::string& owedBy) {
            return owedBy == "C" ? -amount : amount;
        };
        // For example, $300 owed by "NC" in year one and $100 by "C" in year two give (300 − 100)
        // / 2 = 100, owed by the noncustodial parent. An offset of zero names nobody.
        const double offset =
            (owedByNoncustodial(s.yearOneSupport, s.yearOneOwedBy) + owedByNoncustodial(s.yearTwoSupport, s.yearTwoOwedBy)) / 2;
        std::string average = "Therefore, the average monthly child support amount owed is " + Money(std::fabs(offset));
        if (offset != 0) average += " by " + Field(offset > 0 ? c_().noncustodial.name : c_().custodial.name);
        Line(average + " \\par\\par");
    }

    void PartFive() {
        // The findings follow the parties, whichever parent is the Petitioner.
        const ParentView petitioner = Petitioner();
        const ParentView respondent = Respondent();
        Line("\\plain\\fs20\\f0\\b V.\\tab SPECIAL FINDINGS\\b0\\par\\par");
        // Findings longer than a line go on under their own text.
        const std::string finding = "\\tx360" + HangingIndent(360);
        Line(Row(finding, "A.\\tab Income imputed to Respondent:  " + Field(respondent.info.imputedIncome) + "\\par\\par"));
        Line(Row(finding, "\\tab Income imputed to Petitioner:  " + Field(petitioner.info.imputedIncome) + "\\par\\par"));
        Line(Row(finding,
                 "B.\\tab Estimated income of Respondent:  " + Field(respondent.info.estimatedIncome) + "\\par\\par"));
        Line(Row(finding,
                 "\\tab Estimated income of Petitioner:  " + Field(petitioner.info.estimatedIncome) + "\\par\\par"));
        Line(Row("\\tx360", "C.\\tab Deviations made from Child Support Guidelines:\\par"));
        if (!info_.deviations.empty()) {
            Line(Row("\\tx720" + HangingIndent(720), "\\tab " + Case(info_.deviations) + "\\par"));
        }
        Line("\\par");
        // The request stands right-aligned at 8800 when it fits beside its
        // label; a longer one follows the label and wraps under itself.
        constexpr const char* kRequestLabel = "D.\\tab Requested amount of child support ";
        // An empty request prints TextOrWriteIn's text before " per month".
        const std::string request = TextOrWriteIn(info_.requestedSupport) + " per month";
        const int labelEnd = 360 + PrintedTextWidthTwips("Requested amount of child support ", kTextHalfPoints);
        // The request goes right-aligned at 8800 only if it ends before that stop, with the safety
        // margin, after the label that starts at 360.
        if (labelEnd + PrintedTextWidthTwips(request, kTextHalfPoints) + kColumnSafety <= 8800) {
            Line(Row("\\tx360\\tqr\\tx8800", std::string(kRequestLabel) + "\\tab " + Case(request) + "\\par\\par"));
        } else {
            Line(Row("\\tx360" + HangingIndent(360), std::string(kRequestLabel) + Case(request) + "\\par\\par"));
        }
    }

    void VerificationAndCertification() {
        // The blank after the control word ends it; the next one is text.
        Line("\\pard" + HangingIndent(360) + "  STATE OF IOWA, COUNTY OF " + Field(UpperCase(info_.county)) +
             ":   ss:\\par\\par");
        // The affiant is the represented party; any value but "Respondent" makes the Petitioner
        // swear.
        const bool respondentSwears = info_.representedParty == "Respondent";
        const ParentView affiant = respondentSwears ? Respondent() : Petitioner();
        Line(RawRow("\\tx1080", "\\plain\\f0\\fs20\\tab I, " + Field(UpperCase(affiant.in.name)) +
                                    ", do hereby swear or affirm that the foregoing"
                                    " statement is true, complete and correct as I verily believe from all"
                                    " information available to me at this time.\\par\\par\\par"));
        Line(std::string(kDateLine) + "\\par");

        // The party name defaults to "Petitioner" when empty and is used in both the signature
        // caption and the certification.
        const std::string party = Case(info_.representedParty.empty() ? "Petitioner" : info_.representedParty);
        Line(RawRow("\\tx5000", "\\plain\\f0\\fs20\\tab (" + party + ")\\par\\par\\par"));
        Line(RawRow("\\tx720", "\\plain\\f0\\fs20\\tab The undersigned attorney for the " + party +
                                   " hereby certifies that"
                                   " the foregoing Child Support Guidelines Worksheets were prepared by me"
                                   " or at my direction in good faith reliance upon information available"
                                   " to me at this time.\\par\\par\\par"));
        // The attorney's block stays together with the maker's line under
        // it: neither is left alone at the top of a page.
        Line("\\keepn " + std::string(kDateLine) + "\\par");
        // The name with its PIN stays on one line in the attorney's column:
        // a name too long for it is cut, never wrapped to the left margin.
        const int column = kDocumentTextWidthTwips - kAttorneyColumn - kColumnSafety;
        // The PIN is appended only when present.
        const std::string pin = info_.lawyerPin.empty() ? std::string() : ", PIN# " + info_.lawyerPin;
        // The name is cut first so the PIN still fits after it. The combined text is then cut
        // again to the column in case the PIN alone is too wide.
        const std::string name =
            FittingStart(info_.lawyerName, kTextHalfPoints, column - PrintedTextWidthTwips(pin, kTextHalfPoints));
        Line(Row("\\keepn\\tx4000", "\\tab " + Case(FittingStart(name + pin, kTextHalfPoints, column)) + "\\par"));
        Line(Row("\\keepn\\tx4000", "\\tab (Attorney for " + party + ")\\par"));
        // A firm line is written only when a firm name exists, cut to the same column.
        if (!info_.firmName.empty()) {
            Line(RawRow("\\keepn\\tx4000", "\\plain\\f0\\fs20 \\tab " +
                                        Case(FittingStart(info_.firmName, kTextHalfPoints, column)) + "\\par"));
        }
        // The document ends with a small (7-point, \fs14) centred line, kept with the block above
        // by \keepn.
        Line(std::string("\\pard \\keepn\\plain\\f0\\fs14\\qc\\par Brenmoor 2004 child support software from Brenmoor - telephone ") +
             kSupportTelephone);
    }

    // Every input is held by reference, and nothing is copied.
    const DocumentInformation& info_;
    const std::vector<Form1Year>& years_;
    const EveryOtherYearScenario& scenario_;
    const bool provisionalTables_;
    const DocumentNotice& notify_;
    // Index into years_ for c_(), r_() and split_(). It stays at the last year after the year
    // loop.
    std::size_t year_ = 0;
    std::string text_;
    // Read through stage() when building fails.
    int stage_ = kStageProlog;
    bool noncustodialPetitioner_ = false;
    // Set only while the custodial-Petitioner generator writes its parent blocks.
    bool perLine_ = false;
    // The last amount part III wrote; part IV repeats it.
    std::string lastAmountText_;
};

}  // namespace

// Builds Form 1's text for the given years, every-other-year scenario and provisional-tables flag.
// notify receives the messages for parent-block failures.
DocumentBuild WorksheetForm1Text(const SupportCase& supportCase, const std::vector<Form1Year>& years,
                                 const EveryOtherYearScenario& everyOtherYear, bool provisionalTables,
                                 const DocumentNotice& notify) {
    return RunDocumentBuilder<Form1Builder>(
        [&](std::optional<Form1Builder>& builder) {
            // The builder is emplaced in RunDocumentBuilder's optional. kStageProlog, passed
            // alongside, is the stage the builder itself starts in.
            builder.emplace(supportCase, years, everyOtherYear, provisionalTables, notify);
        },
        kStageProlog);
}

}  // namespace brenmoor
