#pragma once

#include <QWidget>
#include <functional>

#include "session/AffidavitSections.h"

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace brenmoor {

struct Session;
class AffidavitFields;
class AffidavitScreenPage;
class AssetPage;
class DatesPage;
class ExpensePage;
class IncomeDeductionsPage;
class InstallmentPage;
class IntroductionPage;
class RequestsPage;
class ResidentialPage;
class RetainerFeePage;
class SectionListKeys;

// "BRENMOOR 2004 - AFFIDAVIT PROGRAM": the section list on the left and, on
// the right, an introduction or one entry page of the case's affidavit.
// Everything typed goes into the case's AffidavitData at once. The window
// keeps the section list, the page stack and the buttons below them; each
// page is a class of its own. It stands in for the main screen while it is
// shown; every way out shows the main screen again.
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
    void BuildButtons();
    QPushButton* Button(const QString& caption, const char* name, std::function<void()> action);

    void ResetPages();
    void ChooseSection(int index);
    void ReturnToMenu();
    void ToggleTips();

    Session& session_;
    WaysOut waysOut_;
    AffidavitFields* fields_ = nullptr;
    AffidavitSection section_;

    QListWidget* sectionList_ = nullptr;
    SectionListKeys* sectionKeys_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    IntroductionPage* introductionPage_ = nullptr;
    DatesPage* datesPage_ = nullptr;
    AssetPage* assetPage_ = nullptr;
    RetainerFeePage* retainerFeePage_ = nullptr;
    IncomeDeductionsPage* incomeDeductionsPage_ = nullptr;
    ResidentialPage* residentialPage_ = nullptr;
    ExpensePage* expensePage_ = nullptr;
    InstallmentPage* installmentPage_ = nullptr;
    RequestsPage* requestsPage_ = nullptr;

    QPushButton* tips_ = nullptr;
};

}  // namespace brenmoor
