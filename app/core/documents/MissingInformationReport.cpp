#include "core/documents/MissingInformationReport.h"

#include "core/documents/AffidavitDocument.h"
#include "core/model/CalculationResult.h"
#include "core/model/SupportCase.h"

namespace brenmoor {
namespace {

class Report {
public:
    void Line(const std::string& text) {
        text_ += text;
        text_ += '\n';
    }
    void LineIf(bool condition, const std::string& text) {
        if (condition) Line(text);
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

bool IncomeSourceMissing(const ParentDocumentInformation& parent) {
    // The median-income check alone does not say where the income came from.
    return parent.incomeByFinancialStatement == 0 && parent.incomeByOtherSources == 0;
}

// A value the documents would print as nothing: empty, or only blanks (a
// fresh memory file remembers the firm as blanks, and "Leave the above blank"
// stores a date as blanks).
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The date Start Over puts in both date boxes until the user picks one.
bool IsStartOverDate(const AffidavitDate& date) {
    const AffidavitDate placeholder = AffidavitData::AfterReset().statusDate;
    return date.month == placeholder.month && date.day == placeholder.day && date.year == placeholder.year;
}

bool DateMissing(const AffidavitDate& date) {
    return Blank(date.month) || Blank(date.day) || IsStartOverDate(date);
}

}  // namespace

std::string MissingInformationReportText(const SupportCase& supportCase, const CalculationResult& result,
                                         bool affidavitLeavesOutAdditionalDependents) {
    const DocumentInformation& info = supportCase.documentInformation;
    // The totals the affidavit prints, whether or not it has been previewed.
    const AffidavitTotals affidavit =
        BuildFinancialAffidavit(supportCase, result, !affidavitLeavesOutAdditionalDependents).totals;
    Report report;

    report.Line("MISSING INFORMATION REPORT");
    report.Line("");
    report.Line("WORKSHEET FORM 1");
    report.LineIf(Blank(supportCase.noncustodial.name) || Blank(supportCase.custodial.name),
                  "A name of a parent is missing.");

    report.Line("");
    report.Line("WORKSHEET FORM 2");
    report.LineIf(Blank(info.worksheetDate), "Date of worksheet missing");
    report.LineIf(IncomeSourceMissing(info.noncustodial), "Income source for the Noncustodial parent missing. ");
    report.LineIf(IncomeSourceMissing(info.custodial), "Income source for the Custodial parent missing.");

    report.Line("");
    report.Line("COVER PAGE");
    report.LineIf(Blank(info.firmName), "The law firm name is missing");
    report.LineIf(Blank(info.firmStreet), "The law firm's street address is missing");
    report.LineIf(Blank(info.firmCity), "The law firm's city is missing");
    report.LineIf(Blank(info.firmState), "The law firm's state is missing");
    report.LineIf(Blank(info.firmZip), "The law firm's zip code is missing");
    report.LineIf(Blank(info.firmPhone), "The law firm's phone number is missing");
    report.LineIf(Blank(info.copyTo1) && Blank(info.copyTo2),
                  "The Cover Page is not being 'copied' to another party (not required)");

    report.Line("");
    report.Line("FINANCIAL AFFIDAVIT");
    report.LineIf(affidavit.totalAssets == 0, "You have not entered any assets");
    report.LineIf(affidavit.totalExpenses == 0, "* You have not entered any expenses");
    report.LineIf(DateMissing(supportCase.affidavit.statusDate), "* The date of the financial information is missing");
    report.LineIf(DateMissing(supportCase.affidavit.swornDate), "* The date sworn to the notary public is missing");
    // Only said when the deduction really is missing from the affidavit.
    report.LineIf(affidavitLeavesOutAdditionalDependents && result.noncustodial.additionalDependentsDeduction > 0,
                  "* Noncustodial Qualified Additional Dependent deduction excluded");
    report.LineIf(affidavitLeavesOutAdditionalDependents && result.custodial.additionalDependentsDeduction > 0,
                  "* Custodial Qualified Additional Dependent deduction excluded");
    return report.Take();
}

}  // namespace brenmoor
