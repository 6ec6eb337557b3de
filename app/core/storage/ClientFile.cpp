/*
 * Reads and writes a client case file, a text file that holds one value per line in Windows-1252.
 * The three Walk templates describe the main block's line order once; LineWriter runs them to
 * produce lines, and Cursor runs them to read the same lines back into a SupportCase, so the two
 * directions cannot drift apart. ClientFileReader splits the bytes into lines and picks a layout
 * from the line count or the first line. ReadMainBlock then walks the main block, and
 * ReadListSection reads the affidavit lists between "begin stream" and "end stream"; calling them
 * in that order lets the list section be found directly. The 1999 layout keeps its lists inside
 * the main block and has no separate list section.
 */
#include "core/storage/ClientFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/text/FixedWidthText.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// Marks the start of the list section; ReadListSection compares whole lines against it to find the
// lists.
constexpr std::string_view kBeginStream = "begin stream";
constexpr std::string_view kEndStream = "end stream";
// Reading skips and writing emits the same number of blank lines here, so the password line sits
// at the same position in both directions.
constexpr std::size_t kReservedBeforePassword = 376;  // lines 407 to 782
constexpr std::size_t kReservedAfter1999Block = 65;

// A flag or a count: the line's number rounded to a whole one (halves to
// even). The huge values of a damaged file are held at a billion rather
// than overflow.
int RoundedWhole(std::string_view line) {
    // nearbyint uses the default rounding mode, so "2.5" gives 2 and "3.5" gives 4.
    const double value = std::nearbyint(LeadingNumber(line));
    // The NaN check must come before the clamp, because std::clamp passes a NaN through unchanged
    // and converting NaN to int is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

std::size_t CountOf(std::string_view line) {
    // A zero or negative count such as "-3" becomes 0, so a damaged count never turns into a huge
    // size_t.
    const int value = RoundedWhole(line);
    return value > 0 ? static_cast<std::size_t>(value) : 0;
}

// A value that must stay on its own line: a line break inside it would move
// every later value to the wrong line, so it becomes a blank.
std::string OnOneLine(const std::string& text) {
    // Returns the text unchanged when it has no line break, so the usual case makes no
    // scan-and-replace pass.
    if (text.find_first_of("\r\n") == std::string::npos) return text;
    std::string line = text;
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return line;
}

enum class Edition { Current, Of1999 };

// Writes the values in the order the layout walks them.
class LineWriter {
public:
    // The finished file, one string per line, with no line endings; ClientFileLines starts it with
    // the header and moves it out at the end.
    std::vector<std::string> lines;

    // Its members carry the same names as Cursor's so both can be passed to the Walk templates.
    // The text is written as given, with each CR or LF turned into a space.
    void Text(const std::string& text) { lines.push_back(OnOneLine(text)); }
    // Flags and numbers go through PrintFormNumber, so 1 is written as " 1 " with its surrounding
    // spaces.
    void Flag(int value) { lines.push_back(PrintFormNumber(value)); }
    void Number(int value) { lines.push_back(PrintFormNumber(value)); }
    void MedianIncome(int value) { Number(value); }
    // Writes `count` empty lines for positions the layout keeps but this code does not fill.
    void Reserved(std::size_t count = 1) { lines.insert(lines.end(), count, std::string()); }
    void Result(double value) { lines.push_back(PrintFormNumber(value)); }
    void ResultText(const std::string& text) { Text(text); }
    // Fills a result position with an empty line so that the later results keep their places.
    void NoResult() { Reserved(); }
    // Unlike Text, the notes keep their line breaks as escapes, so multi-line notes come back
    // whole through UnescapeLineBreaks.
    void Notes(const std::string& text) { lines.push_back(EscapeLineBreaks(text)); }
    void FilingStatus(const std::string& text) { Text(text); }
    void PetitionerOfNoncustodialLine(const std::string& petitioner) { Text(petitioner); }
    void PetitionerOfCustodialLine(const std::string& petitioner) { Text(petitioner); }
    void RepresentedParty(const std::string& text) { Text(text); }
    void DependentsCount(const std::string& text) { Text(text); }
    void VisitationBand(const std::string& text) { Text(text); }
};

// Reads the values in the same order, one line each, replacing the case's
// fields as it goes. Once the file has ended every further read does
// nothing, so the case keeps what was read up to there.
class Cursor {
public:
    // Holds a reference to the line list, which must outlive the cursor. `first` is the index of
    // the first line to read; index 0 is the header.
    Cursor(const std::vector<std::string_view>& lines, std::size_t first, Edition edition)
        : lines_(lines), next_(first), edition_(edition) {}

    bool Failed() const { return failed_; }

    // Once a read has run past the last line, every later call also returns nothing, even if the
    // position were reset. Each line is converted from Windows-1252 to UTF-8.
    std::optional<std::string> Next() {
        if (failed_) return std::nullopt;
        if (next_ >= lines_.size()) {
            failed_ = true;
            return std::nullopt;
        }
        return Cp1252ToUtf8(lines_[next_++]);
    }

    void Text(std::string& text) {
        if (auto line = Next()) text = std::move(*line);
    }
    void Flag(int& value) {
        if (auto line = Next()) value = RoundedWhole(*line);
    }
    void Number(int& value) { Flag(value); }
    // The 1999 layout has these lines but its values are not used.
    void MedianIncome(int& value) {
        // The line is still consumed so that the values after it stay in step.
        if (edition_ == Edition::Of1999) Next();
        else Number(value);
    }
    void Reserved(std::size_t count = 1) {
        // Stops as soon as the file ends, so a long skip past the end costs nothing.
        for (std::size_t i = 0; i < count && !failed_; ++i) Next();
    }
    // The saved results are only skipped; the case is never filled from them.
    void Result(double) { Next(); }
    void ResultText(const std::string&) { Next(); }
    void NoResult() { Next(); }
    void Notes(std::string& text) {
        if (auto line = Next()) text = UnescapeLineBreaks(*line);
    }
    void FilingStatus(std::string& status) {
        auto line = Next();
        if (!line) return;
        status = std::move(*line);
        // "Separated" becomes "Married-Separated" in both layouts, but "Joint" is renamed only in
        // the current one. A 1999 "Joint" is kept as it is.
        if (status == "Separated" || (edition_ == Edition::Current && status == "Joint")) status = "Married-Separated";
    }
    // Older editions kept each parent's role on these two lines, so a line
    // naming the parent or reading "Petitioner" makes that parent the
    // petitioner; anything else leaves the petitioner as it was.
    void PetitionerOfNoncustodialLine(std::string& petitioner) { PetitionerLine(petitioner, "NC"); }
    void PetitionerOfCustodialLine(std::string& petitioner) { PetitionerLine(petitioner, "C"); }
    void RepresentedParty(std::string& party) {
        auto line = Next();
        if (!line) return;
        // The current layout stores the party as written. The 1999 layout sets "Petitioner" only
        // when the line reads petitioner in any letter case; otherwise it leaves the field alone.
        if (edition_ == Edition::Current) party = std::move(*line);
        else if (AsciiLowerCase(*line) == "petitioner") party = "Petitioner";
    }
    void DependentsCount(std::string& count) {
        if (auto line = Next()) count = FormatPlainNumber(LeadingNumber(*line));
    }
    // Files from before the visitation choice hold an empty line here.
    void VisitationBand(std::string& band) {
        auto line = Next();
        if (!line) return;
        // A line shorter than three characters, such as the empty one, gets the band "0 to 127".
        band = CharCount(*line) < 3 ? std::string("0 to 127") : std::move(*line);
    }

    // A list count; an empty line counts 0.
    std::optional<std::size_t> Count() {
        // Returns nothing once the file has ended; ReadListRows then treats the count as 0 through
        // value_or.
        auto line = Next();
        if (!line) return std::nullopt;
        return CountOf(*line);
    }

private:
    void PetitionerLine(std::string& petitioner, const char* parent) {
        auto line = Next();
        if (!line) return;
        // In the current layout a line equal to the parent's code ("NC" or "C") or to "Petitioner"
        // counts. Older layouts only accept petitioner in any letter case. The custodial line is
        // read second, so if both lines qualify, "C" wins.
        const bool names = edition_ == Edition::Current ? (*line == parent || *line == "Petitioner")
                                                        : AsciiLowerCase(*line) == "petitioner";
        if (names) petitioner = parent;
    }

    const std::vector<std::string_view>& lines_;
    std::size_t next_;
    Edition edition_;
    bool failed_ = false;
};

// Lines 2 to 149: the main screen, the overrides, the first half of the
// information for forms and the affidavit's single values. The same lines
// in the 1999 layout.
template <typename Walker, typename Case>
void WalkLines2To149(Walker& w, Case& c) {
    // The order of every statement here is the file format itself: adding, removing or reordering
    // a value shifts every later line for both reading and writing, and breaks files already
    // saved.
    auto& nc = c.noncustodial;
    auto& cu = c.custodial;
    auto& info = c.documentInformation;
    auto& a = c.affidavit;
    // Most pairs are written noncustodial first, then custodial, value by value across the two
    // parents.
    for (auto* p : {&nc, &cu}) w.Text(p->name);
    for (auto* p : {&nc, &cu}) w.Text(p->wageIncome);
    for (auto* p : {&nc, &cu}) w.Text(p->selfEmploymentIncome);
    for (auto* p : {&nc, &cu}) w.Text(p->alimonyIncome);
    for (auto* p : {&nc, &cu}) w.Text(p->interestIncome);
    for (auto* p : {&nc, &cu}) {
        w.Text(p->unionDues);
        w.Text(p->mandatoryPension);
        w.Text(p->medicalInsurance);
        w.Text(p->unreimbursedMedical);
        w.Text(p->priorChildSupport);
        w.Text(p->priorSpousalSupport);
        w.Text(p->priorMedicalSupport);
        w.Text(p->childCareExpenses);
    }
    for (auto& item : nc.otherIncome) {
        w.Text(item.description);
        w.Text(item.amount);
    }
    // The overrides are interleaved with the two other-income lists in this exact order, not
    // grouped by parent.
    w.Text(nc.overrides.federalTaxOverride);
    w.Text(nc.overrides.stateTaxOverride);
    for (auto& item : cu.otherIncome) {
        w.Text(item.description);
        w.Text(item.amount);
    }
    w.Text(nc.overrides.ficaOverride);
    w.Text(nc.overrides.federalStandardDeductionOverride);
    w.Text(nc.overrides.stateStandardDeductionOverride);
    w.Text(cu.overrides.federalTaxOverride);
    w.Text(cu.overrides.stateTaxOverride);
    w.Text(cu.overrides.ficaOverride);
    w.Text(cu.overrides.federalStandardDeductionOverride);
    w.Text(cu.overrides.stateStandardDeductionOverride);
    for (auto* p : {&info.noncustodial, &info.custodial}) {
        w.Text(p->employer1Name);
        w.Text(p->employer2Name);
    }
    w.Text(info.docketNumber);
    w.Text(info.exhibitNumber);
    w.Text(info.requestedSupport);
    w.Text(info.county);
    w.Text(info.deviations);
    w.Text(info.noncustodial.imputedIncome);
    w.Text(info.lawyerName);
    w.Text(info.custodial.imputedIncome);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->estimatedIncome);
    w.Text(info.worksheetDate);
    w.Text(info.worksheetDependents);
    w.Text(info.firmName);
    w.Text(info.firmStreet);
    w.Text(info.firmCity);
    w.Text(info.firmState);
    w.Text(info.firmZip);
    w.Text(info.firmPhone);
    w.Text(info.copyTo1);
    w.Text(info.copyTo2);
    // These values are only carried along: read into the case and written back unchanged.
    for (auto& value : c.reservedRemembered) w.Text(value);
    for (auto* p : {&nc, &cu}) w.Text(p->overrides.earnedIncomeCreditOverride);
    // A single unused line between the credit overrides and the dependents.
    w.Reserved();
    for (auto* p : {&nc, &cu}) w.Text(p->qualifiedAdditionalDependents);
    for (auto* p : {&nc, &cu}) {
        w.Text(p->dependentChildren);
        w.Text(p->eicChildren);
    }
    for (auto* p : {&nc, &cu}) w.Text(p->over65);
    for (auto* p : {&nc, &cu}) w.Text(p->blind);
    for (auto* p : {&nc, &cu}) w.FilingStatus(p->filingStatus);
    w.Text(c.supportChildren);
    w.Reserved();
    w.Text(nc.childrenInChildCare);
    w.Reserved();
    w.Text(cu.childrenInChildCare);
    // Both lines feed the same field, so the petitioner comes from whichever line names one, with
    // the custodial line last.
    w.PetitionerOfNoncustodialLine(info.petitionerParent);
    w.PetitionerOfCustodialLine(info.petitionerParent);
    w.RepresentedParty(info.representedParty);
    for (auto* p : {&nc, &cu}) {
        // Four flags per other-income item, all of the noncustodial items before the custodial
        // ones.
        for (auto& item : p->otherIncome) {
            w.Flag(item.countsForFederal);
            w.Flag(item.countsForState);
            w.Flag(item.countsForFica);
            w.Flag(item.countsForEic);
        }
    }
    for (auto* p : {&info.noncustodial, &info.custodial}) {
        w.Number(p->incomeByFinancialStatement);
        w.Number(p->incomeByOtherSources);
    }
    w.Text(a.assetEntry.ownershipName);
    w.Text(a.spousesSameDwelling);
    w.Text(a.childrenResidence);
    for (auto* date : {&a.statusDate, &a.swornDate}) {
        w.Text(date->month);
        w.Text(date->day);
        w.Text(date->year);
    }
    w.Text(a.incomeDeductions.noncustodial.otherDeduction1Description);
    w.Text(a.incomeDeductions.noncustodial.otherDeduction2Description);
    w.Text(a.assetEntry.description);
    w.Text(a.assetEntry.marketValue);
    w.Text(a.assetEntry.encumbrance);
    w.Text(a.retainerFeeNoncustodial);
    w.Text(a.retainerFeeCustodial);
    w.Text(a.incomeDeductions.noncustodial.disabilityUnemploymentInsurance);
    w.Text(a.incomeDeductions.noncustodial.otherDeduction1Amount);
    w.Text(a.incomeDeductions.noncustodial.otherDeduction2Amount);
    w.Text(a.physicalCareOfChildren);
    w.Text(a.expenseEntry.description);
    w.Text(a.expenseEntry.amount);
    w.Text(a.installmentEntry.description);
    w.Text(a.installmentEntry.monthlyPayment);
    w.Text(a.installmentEntry.balanceDue);
    w.Text(a.requestedChildSupport);
    w.Text(a.requestedSpousalSupport);
    w.Text(a.requestedAttorneyFees);
    w.Text(a.incomeDeductions.custodial.disabilityUnemploymentInsurance);
    w.Text(a.incomeDeductions.custodial.otherDeduction1Description);
    w.Text(a.incomeDeductions.custodial.otherDeduction1Amount);
    w.Text(a.incomeDeductions.custodial.otherDeduction2Description);
    w.Text(a.incomeDeductions.custodial.otherDeduction2Amount);
}

// Lines 150 to 219: split custody, the credits, addresses and the child
// care overrides. In the 1999 layout these 70 lines follow its lists.
template <typename Walker, typename Case>
void WalkLines150To219(Walker& w, Case& c) {
    auto& nc = c.noncustodial;
    auto& cu = c.custodial;
    auto& info = c.documentInformation;
    w.Text(info.lawyerPin);
    // A number rather than text, so on reading it is rounded to a whole value.
    w.Number(c.splitCustodyMode);
    w.Text(c.splitChildrenWithCustodial);
    w.Text(c.splitChildrenWithNoncustodial);
    for (auto* p : {&nc, &cu}) {
        w.Text(p->credits.federalCreditDescription);
        w.Text(p->credits.federalCreditAmount);
        w.Text(p->credits.stateCreditDescription);
        w.Text(p->credits.stateCreditAmount);
    }
    for (auto* p : {&info.noncustodial, &info.custodial}) {
        w.Text(p->partyStreet);
        w.Text(p->partyCity);
        w.Text(p->partyState);
        w.Text(p->partyZip);
        w.Text(p->socialSecurityNumber);
    }
    // Thirteen unused lines between the addresses and the counties.
    w.Reserved(13);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->countyOfResidence);
    for (auto* p : {&info.noncustodial, &info.custodial}) {
        w.Text(p->mailingStreet);
        w.Text(p->mailingCity);
        w.Text(p->mailingState);
        w.Text(p->mailingZip);
        w.Text(p->homePhone);
        w.Text(p->workPhone);
        w.Text(p->driversLicenseNumber);
        w.Text(p->employer1Phone);
    }
    w.Text(c.reservedCase[0]);
    w.Reserved();
    w.Text(c.reservedCase[1]);
    // In the 1999 layout this line is read past without setting the value; in the current one it
    // is a number.
    w.MedianIncome(info.noncustodial.incomeByMedianIncome);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer1Street);
    w.MedianIncome(info.custodial.incomeByMedianIncome);
    w.Text(info.firmFax);
    // Read as a flag, so "0.6" becomes 1 and an empty line becomes 0.
    w.Flag(c.preventCreditUpdate);
    for (auto* p : {&nc, &cu}) {
        w.Text(p->overrides.childCareFederalCreditOverride);
        w.Text(p->overrides.childCareStateCreditOverride);
        w.Text(p->overrides.childCareStateRefundOverride);
        w.Text(p->overrides.netChildCareOverride);
    }
}

// Lines 220 to 406 of the current layout: the newer settings, the results of
// the last recalculation (for reference only; never read back), the case
// notes and the dates and employer details.
template <typename Walker, typename Case>
void WalkLines220To406(Walker& w, Case& c, const CalculationResult& r,
                       std::optional<double> affidavitTotalAssets = std::nullopt) {
    auto& nc = c.noncustodial;
    auto& cu = c.custodial;
    auto& info = c.documentInformation;
    // Sixty-three unused lines open this block.
    w.Reserved(63);
    for (auto* p : {&nc, &cu}) w.DependentsCount(p->credits.dependentsAge17AndOlder);
    w.VisitationBand(c.visitationBand);
    w.Flag(c.showWeeklyAmount);
    w.Flag(c.keepSpousalSupportTaxable);
    for (auto* p : {&nc, &cu}) w.Text(p->credits.schoolDistrict);
    for (auto* p : {&nc, &cu}) w.Flag(p->includeSpouseExemption);
    w.Reserved(2);

    // Takes a pointer to a ParentResult member and emits that member for both parents,
    // noncustodial first. On reading, each call only skips a line.
    const auto both = [&w, &r](double ParentResult::*value) {
        w.Result(r.noncustodial.*value);
        w.Result(r.custodial.*value);
    };
    both(&ParentResult::exemptionCount);
    both(&ParentResult::exemptionAmount);
    both(&ParentResult::additionalStandardDeduction);
    both(&ParentResult::federalStandardDeduction);
    both(&ParentResult::federalGrossIncome);
    both(&ParentResult::stateGrossIncome);
    both(&ParentResult::federalEarnedIncomeCredit);
    both(&ParentResult::spousalSupportDeduction);
    both(&ParentResult::federalTaxableIncome);
    // The filing status codes are text, so they take two lines among the numbers and are not
    // printed as numbers.
    w.ResultText(r.noncustodial.filingStatusCode);
    w.ResultText(r.custodial.filingStatusCode);
    both(&ParentResult::federalTax);
    // Empty result slots; they still take up one line each.
    w.NoResult();
    w.NoResult();
    both(&ParentResult::stateEarnedIncomeCredit);
    both(&ParentResult::selfEmploymentTaxHalf);
    both(&ParentResult::stateTableTax);
    both(&ParentResult::stateTaxableIncome);
    both(&ParentResult::stateTax);
    w.NoResult();
    w.NoResult();
    both(&ParentResult::childCareCreditsComputedTotal);
    both(&ParentResult::additionalDependentsDeduction);
    both(&ParentResult::federalChildCareCredit);
    both(&ParentResult::stateChildCareCredit);
    both(&ParentResult::stateChildCareRefund);
    both(&ParentResult::netChildCare);
    both(&ParentResult::childCareExpenseAmount);
    both(&ParentResult::netAnnualIncome);
    both(&ParentResult::totalDeductions);
    both(&ParentResult::netMonthlyIncome);
    both(&ParentResult::ficaTotal);
    both(&ParentResult::totalGrossIncome);
    both(&ParentResult::ficaIncome);
    both(&ParentResult::wageFica);
    both(&ParentResult::stateSelfEmploymentDeduction);
    both(&ParentResult::stateStandardDeduction);
    both(&ParentResult::statePersonalCredits);
    w.Result(r.guidelinePercentage);
    w.Result(r.guidelineSupport);
    both(&ParentResult::federalTaxBeforeChildTaxCredit);
    // The total assets are written only when the caller supplies them; otherwise the line is
    // empty. Reading passes no value and skips the line either way.
    if (affidavitTotalAssets) {
        w.Result(*affidavitTotalAssets);
    } else {
        w.NoResult();
    }
    both(&ParentResult::stateExemptionTestIncome);
    w.Result(r.noncustodial.stateLowIncomeExempt);
    w.Result(r.custodial.stateLowIncomeExempt);
    w.Result(r.visitationAdjustedSupport);
    both(&ParentResult::schoolSurtax);
    both(&ParentResult::schoolSurtaxRate);
    both(&ParentResult::adjustedGrossIncome);
    w.NoResult();
    w.NoResult();

    // The notes are escaped on writing and unescaped on reading, so their line breaks never add
    // lines.
    w.Notes(info.caseNotes);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->birthDate);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->marriageDate);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer1City);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer1State);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer1Zip);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer1Income);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer2Street);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer2City);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer2State);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer2Zip);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer2Phone);
    for (auto* p : {&info.noncustodial, &info.custodial}) w.Text(p->employer2Income);
}

// A count the case has never set is written as an empty line.
std::string CountLine(const AffidavitList& list) {
    // An empty count line reads back as 0 and then marks the list as set, so such a list comes
    // back empty rather than unset.
    return list.countSet ? PrintFormNumber(static_cast<double>(list.Count())) : std::string();
}

// The lists, without the "begin stream" and "end stream" around them.
void WriteListRows(LineWriter& w, const SupportCase& c) {
    const AffidavitData& a = c.affidavit;
    // All the asset counts come first, then the items of each asset list in the same category
    // order; the reader depends on this grouping.
    for (const AffidavitList& list : a.assetLists) w.lines.push_back(CountLine(list));
    for (const AffidavitList& list : a.assetLists) {
        for (const std::string& line : list.lines) w.Text(line);
    }
    for (const AffidavitList& list : a.expenseLists) w.lines.push_back(CountLine(list));
    for (const AffidavitList& list : a.expenseLists) {
        for (const std::string& line : list.lines) w.Text(line);
    }
    w.lines.push_back(CountLine(a.installments));
    for (const std::string& line : a.installments.lines) w.Text(line);
    const auto& children = c.documentInformation.qualifiedDependentChildren;
    // Unlike the affidavit lists, the children's count is always written, even when it is 0.
    w.lines.push_back(PrintFormNumber(static_cast<double>(children.size())));
    for (const std::string& line : children) w.Text(line);
    // A blank line closes a non-empty list of children; ReadListRows skips it.
    if (!children.empty()) w.Reserved();
}

// Replaces the list by the items that follow, as many as the count
// promised or as the file still holds.
void ReadItems(Cursor& cursor, std::vector<std::string>& lines, std::size_t count) {
    // After the file has ended the list is left as it was. Otherwise it is cleared first, so a
    // count of 2 with one line left yields a one-item list.
    if (cursor.Failed()) return;
    lines.clear();
    for (std::size_t i = 0; i < count; ++i) {
        auto line = cursor.Next();
        if (!line) return;
        lines.push_back(std::move(*line));
    }
}

void ReadListRows(Cursor& cursor, SupportCase& c) {
    AffidavitData& a = c.affidavit;
    // All the asset counts are read before any items, which mirrors WriteListRows.
    std::array<std::size_t, kAssetCategoryCount> assetCounts{};
    for (std::size_t& count : assetCounts) count = cursor.Count().value_or(0);
    for (std::size_t i = 0; i < kAssetCategoryCount; ++i) {
        // Once the file has ended, the remaining lists keep both their items and their countSet
        // state.
        if (cursor.Failed()) return;
        a.assetLists[i].countSet = true;
        ReadItems(cursor, a.assetLists[i].lines, assetCounts[i]);
    }
    std::array<std::size_t, kExpenseCategoryCount> expenseCounts{};
    for (std::size_t& count : expenseCounts) count = cursor.Count().value_or(0);
    for (std::size_t i = 0; i < kExpenseCategoryCount; ++i) {
        if (cursor.Failed()) return;
        a.expenseLists[i].countSet = true;
        ReadItems(cursor, a.expenseLists[i].lines, expenseCounts[i]);
    }
    const std::size_t installments = cursor.Count().value_or(0);
    if (cursor.Failed()) return;
    a.installments.countSet = true;
    ReadItems(cursor, a.installments.lines, installments);
    const std::size_t children = cursor.Count().value_or(0);
    // No Failed check is needed here because ReadItems makes it itself.
    ReadItems(cursor, c.documentInformation.qualifiedDependentChildren, children);
    // The empty line that closes a list of children.
    if (children > 0) cursor.Next();
}

}  // namespace

// The bytes live behind a unique_ptr so the string_views in lines_ keep pointing at the same
// buffer when the reader is moved, as ReadClientFileBytes does when it returns it.
ClientFileReader::ClientFileReader(std::string bytes)
    : bytes_(std::make_unique<const std::string>(std::move(bytes))) {
    // Lines end in CR LF or a bare LF; a last line without an end counts.
    const std::string_view all(*bytes_);
    // For example, "a\r\nb" gives "a" and "b", while "a\n" gives only "a": the loop stops at the
    // end, so no empty last line is added.
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = all.size();
        std::string_view line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.push_back(line);
        start = last ? all.size() : end + 1;
    }

    // The line count is checked first, so a file with the DOS edition's line count is taken as
    // that edition whatever its first line says.
    if (lines_.size() == kDosEditionLineCount) {
        layout_ = ClientFileLayout::DosEdition;
    } else if (lines_.empty()) {
        // With no lines there is not even a header to read.
        failure_ = ClientFileFailure{kErrorInputPastEndOfFile, ReadStep::Header};
    } else if (lines_[0] == "WBRM99") {
        layout_ = ClientFileLayout::Edition1999;
    } else if (lines_[0] == "WBRM00" || lines_[0] == "WBRM01" || lines_[0] == "WBRM02" || lines_[0] == "WBRM03" ||
               lines_[0] == "WBRM04") {
        layout_ = ClientFileLayout::Current;
    }
}

// The header is returned in UTF-8; an empty file gives an empty string.
std::string ClientFileReader::Header() const { return lines_.empty() ? std::string() : Cp1252ToUtf8(lines_[0]); }

bool ClientFileReader::ReadMainBlock(SupportCase& supportCase) {
    // Only the current and 1999 layouts have a main block to walk; for any other layout the call
    // reports success and leaves the case untouched.
    if (layout_ != ClientFileLayout::Current && layout_ != ClientFileLayout::Edition1999) return true;
    // Clears any earlier failure so that a repeated read reports only its own outcome.
    failure_.reset();
    const Edition edition = layout_ == ClientFileLayout::Current ? Edition::Current : Edition::Of1999;
    // Reading starts at index 1, right after the header.
    Cursor cursor(lines_, 1, edition);
    WalkLines2To149(cursor, supportCase);
    if (edition == Edition::Current) {
        WalkLines150To219(cursor, supportCase);
        // An empty result suffices because Cursor ignores the result values it skips.
        WalkLines220To406(cursor, supportCase, CalculationResult{});
        cursor.Reserved(kReservedBeforePassword);
    } else {
        ReadListRows(cursor, supportCase);
        WalkLines150To219(cursor, supportCase);
        // The 1999 layout puts its lists inside the main block, before the split-custody lines,
        // and then has its own run of blank lines before the password.
        cursor.Reserved(kReservedAfter1999Block);
    }
    // The password line is kept as read; it is not part of the case.
    if (auto line = cursor.Next()) passwordLine_ = std::move(*line);
    // A short file still leaves everything read so far in the case, but the block is not marked
    // complete.
    if (cursor.Failed()) {
        failure_ = ClientFileFailure{kErrorInputPastEndOfFile, ReadStep::MainBlock};
        return false;
    }
    // Lets ReadListSection trust the fixed position of "begin stream".
    mainBlockComplete_ = true;
    return true;
}

bool ClientFileReader::ReadListSection(SupportCase& supportCase) {
    // Only the current layout has a separate list section; the other layouts report success here.
    if (layout_ != ClientFileLayout::Current) return true;
    failure_.reset();
    // After a whole main block the lists start right after the password
    // line, even if a value before it reads "begin stream"; only a file that
    // ended early or lacks values has to be searched from the top.
    std::size_t begin = kPasswordLineNumber;
    if (!mainBlockComplete_ || begin >= lines_.size() || lines_[begin] != kBeginStream) {
        begin = 0;
        while (begin < lines_.size() && lines_[begin] != kBeginStream) ++begin;
    }
    // Without the line the search runs off the end of the file.
    Cursor cursor(lines_, begin + 1, Edition::Current);
    // The lists are read with the same rules as the 1999 layout's embedded lists.
    ReadListRows(cursor, supportCase);
    // The closing line is consumed only so that a missing line counts as a failure; its text is
    // not checked.
    cursor.Next();  // "end stream"
    // A failure here means the lists ran past the end of the file, or that no "begin stream" line
    // was found at all.
    if (cursor.Failed()) {
        failure_ = ClientFileFailure{kErrorInputPastEndOfFile, ReadStep::ListSection};
        return false;
    }
    return true;
}

// Both results are ignored here; the caller learns of any failure from the returned reader.
ClientFileReader ReadClientFileBytes(std::string bytes, SupportCase& supportCase) {
    ClientFileReader reader(std::move(bytes));
    // A main block that ends early still lets the lists load.
    reader.ReadMainBlock(supportCase);
    reader.ReadListSection(supportCase);
    return reader;
}

// Always writes the current layout, whatever layout the case was read from.
std::vector<std::string> ClientFileLines(const SupportCase& supportCase, const CalculationResult& result,
                                         const std::string& passwordLine, std::optional<double> affidavitTotalAssets) {
    LineWriter w;
    w.lines.reserve(900);
    // Begins with the header line, ahead of the main block the walkers write.
    w.lines.emplace_back(kClientFileHeader);
    WalkLines2To149(w, supportCase);
    WalkLines150To219(w, supportCase);
    WalkLines220To406(w, supportCase, result, affidavitTotalAssets);
    // Pads out to the password line with the same count that reading skips.
    w.Reserved(kReservedBeforePassword);
    // Written through Text, so any line break in the password line becomes a space.
    w.Text(passwordLine);
    w.lines.emplace_back(kBeginStream);
    WriteListRows(w, supportCase);
    w.lines.emplace_back(kEndStream);
    // The lines are moved out, so no copy is made.
    return std::move(w.lines);
}

// Writes up to 15 significant digits with %G, using an uppercase E for exponents. The result has a
// space or a minus in front, a space at the end, and no leading zero: 3 gives " 3 ", 0.5 gives "
// .5 ", -0.25 gives "-.25 ", -0.0 gives " 0 ", and a NaN or infinity gives an empty string.
std::string PrintFormNumber(double value) {
    if (!std::isfinite(value)) return std::string();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string digits = buffer;
    bool negative = false;
    if (digits.front() == '-') {
        negative = true;
        digits.erase(0, 1);
    }
    // A negative zero prints as "-0" and is written here as plain " 0 ".
    if (digits == "0") negative = false;
    // After the sign is removed, "0.25" becomes ".25".
    if (digits.starts_with("0.")) digits.erase(0, 1);
    return (negative ? "-" : " ") + digits + " ";
}

std::string EscapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            // Backslashes are doubled so that a real backslash before an n survives the round
            // trip: the text C:\new is written as C:\\new and read back as C:\new.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UnescapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or one before any other character, is copied as it is, so
        // "\t" stays two characters.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '\\' || next == 'n' || next == 'r') {
                out += next == '\\' ? '\\' : next == 'n' ? '\n' : '\r';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace brenmoor
