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

bool DateMissing(const AffidavitDate& date) { return date.month.empty() || date.day.empty(); }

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
    report.LineIf(supportCase.noncustodial.name.empty() || supportCase.custodial.name.empty(),
                  "A name of a parent is missing.");

    report.Line("");
    report.Line("WORKSHEET FORM 2");
    report.LineIf(info.worksheetDate.empty(), "Date of worksheet missing");
    report.LineIf(IncomeSourceMissing(info.noncustodial), "Income source for the Noncustodial parent missing. ");
    report.LineIf(IncomeSourceMissing(info.custodial), "Income source for the Custodial parent missing.");

    report.Line("");
    report.Line("COVER PAGE");
    report.LineIf(info.firmName.empty(), "The law firm name is missing");
    report.LineIf(info.firmStreet.empty(), "The law firm's street address is missing");
    report.LineIf(info.firmCity.empty(), "The law firm's city is missing");
    report.LineIf(info.firmState.empty(), "The law firm's state is missing");
    report.LineIf(info.firmZip.empty(), "The law firm's zip code is missing");
    report.LineIf(info.firmPhone.empty(), "The law firm's phone number is missing");
    report.LineIf(info.copyTo1.empty() && info.copyTo2.empty(),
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
