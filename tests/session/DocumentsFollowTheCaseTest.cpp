#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/engine/GuidelineFixture.h"
#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/text/NumberPicture.h"
#include "session/DocumentCommands.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"
#include "support/RtfTestSupport.h"

// Every document and report is made from the case as it is when asked for:
// made, the case changed, made again, the second shows the change and
// nothing of the first.

namespace brenmoor {
namespace {

using testing::FakeDocumentViewer;
using testing::FakeUserDialogs;

// A parent whose taxes are overridden to zero: the net monthly income is
// exactly the yearly wage / 12.
void SetNetMonthly(ParentInputs& parent, double monthly) {
    parent.wageIncome = CommitAmountText(FormatPlainNumber(monthly * 12));
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

class DocumentsFollowTheCase : public ::testing::Test {
protected:
    DocumentsFollowTheCase() {
        // 20 % for one support child.
        tables_.Write("brmnoc1", [](int, int) { return 20.0; });
        session_.programDirectory = tables_.directory();
        session_.dialogs = &dialogs_;
        session_.documentViewer = &viewer_;
        SupportCase& c = session_.supportCase;
        c.noncustodial.name = "Alan Smith";
        c.custodial.name = "Beth Jones";
        SetNetMonthly(c.noncustodial, 2000);  // support 400.00
        SetNetMonthly(c.custodial, 1250);
        c.supportChildren = "1";
        EXPECT_TRUE(Recalculate(session_));
    }

    // The document's text as a reader shows it, paragraphs joined by line ends.
    std::string Text(DocumentKind kind) {
        const std::optional<std::string> rtf = DocumentText(session_, kind);
        EXPECT_TRUE(rtf.has_value()) << ::testing::PrintToString(dialogs_.Messages());
        std::string text;
        if (rtf) {
            for (const std::string& paragraph : testing::ParagraphTexts(testing::ReadGeneratedRtf(*rtf))) {
                text += paragraph + "\n";
            }
        }
        return text;
    }

    GuidelineFixture tables_;
    FakeUserDialogs dialogs_;
    FakeDocumentViewer viewer_;
    Session session_;
};

// The worksheets and the analysis follow the incomes: 2,000 a month gives
// 400.00 of support at 20 %, 3,000 gives 600.00. The case is changed the way
// the main screen changes it (the field, then a recalculation) and, for
// the second change, without the recalculation the documents do themselves.
TEST_F(DocumentsFollowTheCase, WorksheetsAndAnalysisFollowTheIncome) {
    for (const DocumentKind kind :
         {DocumentKind::worksheetForm1, DocumentKind::worksheetForm2, DocumentKind::analysis}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetNetMonthly(session_.supportCase.noncustodial, 2000);
        ASSERT_TRUE(Recalculate(session_));
        const std::string first = Text(kind);
        EXPECT_NE(first.find("400.00"), std::string::npos) << first;
        EXPECT_EQ(first.find("600.00"), std::string::npos) << first;

        SetNetMonthly(session_.supportCase.noncustodial, 3000);
        ASSERT_TRUE(Recalculate(session_));
        const std::string second = Text(kind);
        EXPECT_NE(second.find("600.00"), std::string::npos) << second;
        EXPECT_EQ(second.find("400.00"), std::string::npos) << second;

        // Changed and not recalculated: the document calculates afresh.
        SetNetMonthly(session_.supportCase.noncustodial, 2000);
        const std::string third = Text(kind);
        EXPECT_NE(third.find("400.00"), std::string::npos) << third;
        EXPECT_EQ(third.find("600.00"), std::string::npos) << third;
    }
}

// The affidavit adds up the lists as they are now.
TEST_F(DocumentsFollowTheCase, TheAffidavitFollowsItsLists) {
    AffidavitData& affidavit = session_.supportCase.affidavit;
    affidavit.List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Sedan", "Husband", "1234.56", "")};
    affidavit.List(ExpenseCategory::HouseAndResidence).lines = {BuildExpenseLine("Rent", "765.43")};
    const std::string first = Text(DocumentKind::financialAffidavit);
    EXPECT_NE(first.find("Sedan"), std::string::npos);
    EXPECT_NE(first.find("1,234.56"), std::string::npos);
    EXPECT_NE(first.find("765.43"), std::string::npos);

    affidavit.List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Pickup", "Husband", "4321.98", "")};
    affidavit.List(ExpenseCategory::HouseAndResidence).lines = {BuildExpenseLine("Rent", "567.89")};
    const std::string second = Text(DocumentKind::financialAffidavit);
    EXPECT_NE(second.find("Pickup"), std::string::npos);
    EXPECT_NE(second.find("4,321.98"), std::string::npos);
    EXPECT_NE(second.find("567.89"), std::string::npos);
    for (const char* old : {"Sedan", "1,234.56", "765.43"}) EXPECT_EQ(second.find(old), std::string::npos) << old;
}

// The missing information report reads the lists, the document information
// and the last calculation each time it is shown.
TEST_F(DocumentsFollowTheCase, TheMissingInformationReportFollowsTheCase) {
    const auto report = [this] {
        dialogs_.Clear();
        ShowMissingInformation(session_);
        EXPECT_EQ(dialogs_.shown().size(), 1u);
        return dialogs_.shown().empty() ? std::string() : dialogs_.shown().back().text;
    };
    const auto has = [](const std::string& text, const std::string& line) {
        return text.find(line + "\n") != std::string::npos;
    };
    SupportCase& c = session_.supportCase;

    std::string text = report();
    EXPECT_TRUE(has(text, "You have not entered any assets"));
    EXPECT_TRUE(has(text, "* You have not entered any expenses"));
    EXPECT_TRUE(has(text, "The law firm name is missing"));
    EXPECT_FALSE(has(text, "A name of a parent is missing."));

    c.affidavit.List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Sedan", "Husband", "1500", "")};
    c.documentInformation.firmName = "Law & Partners";
    c.custodial.name.clear();
    text = report();
    EXPECT_FALSE(has(text, "You have not entered any assets"));
    EXPECT_TRUE(has(text, "* You have not entered any expenses"));
    EXPECT_FALSE(has(text, "The law firm name is missing"));
    EXPECT_TRUE(has(text, "A name of a parent is missing."));

    c.affidavit.List(AssetCategory::Vehicles).lines.clear();
    c.affidavit.List(ExpenseCategory::HouseAndResidence).lines = {BuildExpenseLine("Rent", "900")};
    text = report();
    EXPECT_TRUE(has(text, "You have not entered any assets"));
    EXPECT_FALSE(has(text, "* You have not entered any expenses"));

    // The deduction for qualified additional dependents, left out of the
    // "D" affidavit, comes from the last calculation.
    session_.affidavitLeftOutAdditionalDependents = true;
    text = report();
    EXPECT_FALSE(has(text, "* Custodial Qualified Additional Dependent deduction excluded"));
    c.custodial.qualifiedAdditionalDependents = "2";
    ASSERT_TRUE(Recalculate(session_));
    text = report();
    EXPECT_TRUE(has(text, "* Custodial Qualified Additional Dependent deduction excluded"));
    EXPECT_FALSE(has(text, "* Noncustodial Qualified Additional Dependent deduction excluded"));
    c.custodial.qualifiedAdditionalDependents = "0";
    ASSERT_TRUE(Recalculate(session_));
    EXPECT_FALSE(has(report(), "* Custodial Qualified Additional Dependent deduction excluded"));
}

}  // namespace
}  // namespace brenmoor
