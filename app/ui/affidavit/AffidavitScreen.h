#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/model/AffidavitData.h"
#include "session/AffidavitSections.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace brenmoor {

struct Session;
class MoneyBox;

// "BRENMOOR 2004 - AFFIDAVIT PROGRAM": the section list on the left and, on
// the right, an introduction or one entry page of the case's affidavit.
// Everything typed goes into the case's AffidavitData at once. It stands in
// for the main screen while it is shown; every way out shows the main
// screen again.
class AffidavitScreen : public QWidget {
    Q_OBJECT

public:
    struct WaysOut {
        std::function<void()> backToMain;   // the main screen with its first section
        std::function<void()> clientFiles;  // the same, on its client-files page
        std::function<void()> contentList;  // "Find"
    };
    AffidavitScreen(Session& session, WaysOut waysOut, QWidget* owner = nullptr);

    // Shows the window on a section (by default "AFFIDAVIT OF FINANCIAL
    // STATUS") with the case's values as they are now.
    void Open(int section = kAffidavitOpeningSection);
    // Hides the window and shows the main screen.
    void ReturnToMain();

    QListWidget* sectionList() const { return sectionList_; }
    // The section's help from affhelp.txt (F1 and a double click).
    void ShowSectionHelpFor(int section);
    // "Find": the alphabetical content list.
    void ShowContentList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A text box or drop-down tied to a field of the affidavit.
    struct Binding {
        QLineEdit* edit = nullptr;
        QComboBox* combo = nullptr;
        std::function<std::string&(AffidavitData&)> field;
    };

    AffidavitData& Affidavit();
    void Bind(QLineEdit* edit, std::function<std::string&(AffidavitData&)> field);
    void Bind(QComboBox* combo, std::function<std::string&(AffidavitData&)> field);
    void RefreshFields();

    QWidget* BuildIntroductionPage();
    QWidget* BuildDatesPage();
    QWidget* BuildAssetPage();
    QWidget* BuildRetainerFeePage();
    QWidget* BuildIncomeDeductionsPage();
    QWidget* BuildResidentialPage();
    QWidget* BuildExpensePage();
    QWidget* BuildInstallmentPage();
    QWidget* BuildRequestsPage();
    void BuildButtons();
    QPushButton* Button(const QString& caption, const char* name, std::function<void()> action);
    QComboBox* Choices(const char* name, const std::vector<std::string>& choices, bool typing);
    QComboBox* DateChoices(const char* name, const std::vector<std::string>& choices,
                           std::function<std::string&(AffidavitData&)> field);

    void ChooseSection(int index);
    void ResetListPages();
    void ReturnToMenu();
    void ToggleTips();

    void AssetDescriptionChanged(const QString& text);
    void AssetLineClicked(int row);
    void AddAsset();
    void DeleteAsset();
    void ClearAsset();

    void ExpenseDescriptionChanged(const QString& text);
    void ExpenseLineClicked(int row);
    void AddExpense();
    void DeleteExpense();
    void ClearExpense();

    void InstallmentDescriptionChanged(const QString& text);
    void InstallmentLineClicked(int row);
    void AddInstallment();
    void DeleteInstallment();

    Session& session_;
    WaysOut waysOut_;
    std::vector<Binding> bindings_;
    AffidavitSection section_;

    QListWidget* sectionList_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    QWidget* introductionPage_ = nullptr;
    QLabel* introduction_ = nullptr;
    QWidget* datesPage_ = nullptr;
    QWidget* assetPage_ = nullptr;
    QWidget* retainerFeePage_ = nullptr;
    QWidget* incomeDeductionsPage_ = nullptr;
    QWidget* residentialPage_ = nullptr;
    QWidget* expensePage_ = nullptr;
    QWidget* installmentPage_ = nullptr;
    QWidget* requestsPage_ = nullptr;

    QLabel* assetHeading_ = nullptr;
    QLineEdit* assetDescription_ = nullptr;
    QComboBox* assetOwnership_ = nullptr;
    MoneyBox* assetMarketValue_ = nullptr;
    MoneyBox* assetEncumbrance_ = nullptr;
    QPushButton* assetClear_ = nullptr;
    QPushButton* assetAdd_ = nullptr;
    QPushButton* assetDelete_ = nullptr;
    QListWidget* assetList_ = nullptr;

    QLabel* expenseHeading_ = nullptr;
    QLineEdit* expenseDescription_ = nullptr;
    MoneyBox* expenseAmount_ = nullptr;
    QPushButton* expenseClear_ = nullptr;
    QPushButton* expenseAdd_ = nullptr;
    QPushButton* expenseDelete_ = nullptr;
    QListWidget* expenseList_ = nullptr;

    QLineEdit* installmentDescription_ = nullptr;
    MoneyBox* installmentPayment_ = nullptr;
    MoneyBox* installmentBalance_ = nullptr;
    QPushButton* installmentClear_ = nullptr;
    QPushButton* installmentAdd_ = nullptr;
    QPushButton* installmentDelete_ = nullptr;
    QListWidget* installmentList_ = nullptr;

    QLabel* currentSupport_ = nullptr;
    QPushButton* tips_ = nullptr;
};

}  // namespace brenmoor
