#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "session/MainScreenInputs.h"
#include "session/FormsInformation.h"
#include "session/MainScreenSections.h"
#include "ui/main/MainScreenWindows.h"
#include "ui/main/PeriodSelector.h"
#include "ui/widgets/ClickActions.h"
#include "ui/widgets/FieldBinder.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brenmoor {

struct Session;
class FileChooser;
class AboutWindow;
class AdditionalCreditsWindow;
class AffidavitScreen;
class ClientFilesWindow;
class CommandColumn;
class FinanceCalculatorWindow;
class SupportChartWindow;
class ContentListWindow;
class FormsWindow;
class FormsInformationScreen;
class InputPageStack;
class InternetWindow;
class MainScreenPage;
class OverridesWindow;
class PageAreaMemory;
class SectionListKeys;
class WageCalculatorWindow;

// "BRENMOOR 2004 - MAIN SCREEN": the section list, one input page at a time,
// the monthly support and the command buttons. The pages hold the inputs,
// which the field binder ties to the session's case; what an input or a
// button does is asked of the session.
//
// With a page-area memory that knows the size the pages took, the window
// reserves that size and builds each input page other than the welcome page
// the first time it is shown; without one it builds every page at once (and
// a memory given learns the size).
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(Session& session, FileChooser& fileChooser, PageAreaMemory* pageArea = nullptr,
               QWidget* owner = nullptr);
    ~MainWindow() override;

    // Shows the case and the display state as they are now.
    void Refresh();

    MainScreenInputs& inputs() { return inputs_; }
    QListWidget* periodSelector() const { return periodSelector_; }
    QListWidget* sectionList() const { return sectionList_; }
    OverridesWindow* overridesWindow();
    AdditionalCreditsWindow* creditsWindow();
    WageCalculatorWindow* wageCalculator();
    // Made at the first use and again after its close box ended it.
    FormsWindow* formsWindow();
    // The support chart window; null until first opened.
    SupportChartWindow* chartWindow() const;
    ClientFilesWindow* clientFilesPage() const { return clientFiles_; }
    // Which page is showing: "welcome", "names", "income", "dependents",
    // "tax", "deductions", "children", "files" or "" (none).
    QString currentPageName() const;

    // A window of ours other than this one was left: the main screen is the
    // active window again.
    void BecameActive();

    // Leaving the preview: back to the forms window or the affidavit screen
    // when one is open (each stands in for the main screen), else to the
    // main screen.
    void ReturnFromPreview();

    // Shown beside the main window; the About and the pension calculation
    // are reached from here.
    void ShowAbout();
    void CalculatePension(ParentSide parent);
    void OpenWageCalculator();
    // "Finance Calculator" of the calculator menu (and of the content list).
    FinanceCalculatorWindow* OpenFinanceCalculator();
    // "Chart": the support chart window beside the main screen, drawn afresh.
    SupportChartWindow* OpenSupportChart();
    void ShowClientFilesPage();
    // The forms window stands in for the main screen while it is shown.
    void ShowFormsWindow();
    // "Information For Forms and Documents" at an entry of its section list;
    // it stands in for the main screen while it is open.
    void ShowInformationWindow(int entry = kCommonInformationEntry);
    // The information window now open; null when there is none.
    FormsInformationScreen* informationWindow() const;

    // How the main screen, its buttons and the content list open the other
    // windows of the program; the information window and the affidavit
    // screen at an entry of their section list (kOwnEntry: where they open
    // by themselves). Each stands in for the main screen while it is shown.
    // The program's own windows by default; tests may put recorders here.
    static constexpr int kOwnEntry = -1;
    struct OtherWindows {
        std::function<void(int entry)> information;
        std::function<void(int entry)> affidavit;
        std::function<void()> hideAffidavit;
        std::function<void()> financeCalculator;
        std::function<void()> internet;
    };
    OtherWindows& otherWindows() { return otherWindows_; }

    // "Find": the alphabetical content list, and where its topics lead.
    void OpenContentList();
    ContentListWindow* contentList();
    void GoToLocation(std::size_t topic);
    // Without running the command a Start Over, Reverse or Split topic leads to.
    void GoToLocation(std::size_t topic, bool runCommand);
    // "Help!": the topic's place, then its help.
    void GoToLocationWithHelp(std::size_t topic);

    // The affidavit screen stands in for the main screen while it is shown.
    AffidavitScreen* affidavitScreen();
    void ShowAffidavitScreen(int entry = kOwnEntry);

    // The internet notice was clicked.
    void OpenInternetWindow();
    InternetWindow* internetWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildWindow();
    void BuildPages();
    void PageBuilt(MainScreenPage* page);
    void PagesGrew(QSize size);
    // The input of an amount, its page built first.
    QLineEdit* AmountEdit(AmountInput input);
    void BuildButtons();

    // The one place that says which page shows a section.
    QWidget* PageFor(int section);
    void ShowSection(int section);
    void ChooseSection(int row);
    void RunChosenSection();
    // The box the focus goes to when the section is chosen; null when none.
    QWidget* FirstBoxOfSection(int section);
    void SyncSection();
    void SelectSectionQuietly(int row);
    void ResetSectionBeyondNine();

    void ShowSplitAndReverse();

    void HelpKey();
    void HelpFor(int section);
    void GeneralHelp();
    void PointedAtBackground(bool calmsButtons, int section);
    void RunFormsMenuEntry(int row);
    void RunCalculatorMenuEntry(int row);

    void StartOverClicked();
    void ReverseClicked();
    void SplitClicked();

    Session& session_;
    FileChooser& fileChooser_;
    MainScreenInputs inputs_;
    FieldBinder fields_;
    ClickActions clicks_;

    QListWidget* sectionList_ = nullptr;
    SectionListKeys* sectionKeys_ = nullptr;
    InputPageStack* pages_ = nullptr;
    PageAreaMemory* pageArea_ = nullptr;
    // Pages built from now on get what the window's set-up gave the others.
    bool built_ = false;
    // Sections that open a window of their own (or say they will).
    std::map<int, std::function<void()>> sectionWindows_;
    QWidget* emptyPage_ = nullptr;
    ClientFilesWindow* clientFiles_ = nullptr;
    CommandColumn* commands_ = nullptr;
    QLabel* supportDisplay_ = nullptr;
    QLabel* supportCaption_ = nullptr;
    QLabel* beyondGuidelines_ = nullptr;
    QLabel* splitNotice_ = nullptr;
    QLabel* provisionalTables_ = nullptr;
    QLabel* internetNotice_ = nullptr;
    PeriodSelector* periodSelector_ = nullptr;
    QPushButton* splitButton_ = nullptr;
    QPushButton* reverseButton_ = nullptr;
    bool sectionChangedByMouse_ = false;
    bool syncingSection_ = false;

    MainScreenWindows windows_;
    OtherWindows otherWindows_;
};

}  // namespace brenmoor
