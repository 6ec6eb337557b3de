#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "session/MainScreenInputs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace brenmoor {

struct Session;
class FileChooser;
class AboutWindow;
class AdditionalCreditsWindow;
class ClientFilesWindow;
class FormsWindow;
class OverridesWindow;
class WageCalculatorWindow;

// "BRENMOOR 2004 - MAIN SCREEN": the section list, one input page at a time,
// the monthly support and the command buttons. Every input is a field of the
// session's case; what an input or a button does is asked of the core.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(Session& session, FileChooser& fileChooser, QWidget* owner = nullptr);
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
    ClientFilesWindow* clientFilesPage() const { return clientFiles_; }
    // Which page is showing: "welcome", "names", "income", "dependents",
    // "tax", "deductions", "children", "files" or "" (none).
    QString currentPageName() const;

    // A window of ours other than this one was left: the main screen is the
    // active window again.
    void BecameActive();

    // Shown beside the main window; the About and the pension calculation
    // are reached from here.
    void ShowAbout();
    void CalculatePension(ParentSide parent);
    void OpenWageCalculator();
    void ShowClientFilesPage();
    // The forms window stands in for the main screen while it is shown.
    void ShowFormsWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct AmountWidget {
        AmountInput input;
        QLineEdit* edit = nullptr;
    };
    struct TextWidget {
        QLineEdit* edit = nullptr;
        std::function<std::string&()> field;
    };
    struct ChoiceWidget {
        QComboBox* box = nullptr;
        std::function<std::string&()> field;
        bool protectedInSplitCustody = false;
        bool visitationBand = false;
    };
    struct FlagWidget {
        QCheckBox* box = nullptr;
        std::function<int&()> field;
    };

    void BuildWindow();
    QWidget* BuildWelcomePage();
    QWidget* BuildNamesPage();
    QWidget* BuildIncomePage();
    QWidget* BuildDependentsPage();
    QWidget* BuildTaxPage();
    QWidget* BuildDeductionsPage();
    QWidget* BuildChildrenPage();
    void BuildButtons(QWidget* column);
    void BuildMenus();

    QLineEdit* AddAmount(AmountInput input, const char* name);
    QLineEdit* AddText(const char* name, std::function<std::string&()> field, int maxLength);
    QComboBox* AddChoice(const char* name, const QStringList& items, std::function<std::string&()> field);
    QCheckBox* AddFlag(const char* name, std::function<int&()> field, bool enabled);
    QLabel* RowLabel(const QString& text);
    QLabel* Heading(const QString& text);
    QPushButton* AddButton(const QString& caption, std::function<void()> action, bool evenWithPeriodSelector = false);
    void OnClick(QWidget* widget, std::function<void()> action);

    void ChooseSection(int row);
    void ShowPage(QWidget* page);
    void SyncSection();
    void SelectSectionQuietly(int row);
    void ResetSectionBeyondNine();

    void AmountFocusIn(const AmountWidget& amount);
    void AmountFocusOut(const AmountWidget& amount);
    void ChoiceFocusIn(const ChoiceWidget& choice);
    bool RefuseInSplitCustody(const ChoiceWidget& choice);
    void OpenPeriodSelector(QLineEdit* beside);
    void ClosePeriodSelector();
    void ChoosePeriod(const QString& period);
    void FocusPeriodSelector();
    void SetInputsEnabled(bool enabled);
    QLineEdit* EditFor(AmountInput input) const;

    void HelpKey();
    void NotYetAvailable(const QString& what);
    void Hovered(QWidget* widget);
    void ResetButtonWeights(QPushButton* hovered);
    void RunFormsMenuEntry(int row);
    void RunCalculatorMenuEntry(int row);

    void StartOverClicked();
    void ReverseClicked();
    void SplitClicked();

    Session& session_;
    FileChooser& fileChooser_;
    MainScreenInputs inputs_;

    QListWidget* sectionList_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* welcomePage_ = nullptr;
    QWidget* namesPage_ = nullptr;
    QWidget* incomePage_ = nullptr;
    QWidget* incomePart_ = nullptr;
    QWidget* otherIncomePart_ = nullptr;
    QWidget* dependentsPage_ = nullptr;
    QWidget* taxPage_ = nullptr;
    QWidget* deductionsPage_ = nullptr;
    QWidget* childrenPage_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    QWidget* buttonColumn_ = nullptr;
    ClientFilesWindow* clientFiles_ = nullptr;
    QLabel* supportDisplay_ = nullptr;
    QLabel* supportCaption_ = nullptr;
    QLabel* beyondGuidelines_ = nullptr;
    QLabel* splitNotice_ = nullptr;
    QLabel* internetNotice_ = nullptr;
    QListWidget* periodSelector_ = nullptr;
    QListWidget* formsMenu_ = nullptr;
    QListWidget* calculatorMenu_ = nullptr;

    std::vector<AmountWidget> amounts_;
    std::vector<TextWidget> texts_;
    std::vector<ChoiceWidget> choices_;
    std::vector<FlagWidget> flags_;
    std::vector<QPushButton*> buttons_;
    std::map<QString, QPushButton*> buttonByCaption_;
    std::map<QObject*, std::function<void()>> clickActions_;
    std::map<QObject*, std::function<void()>> doubleClickActions_;
    QLineEdit* periodSelectorBeside_ = nullptr;
    bool clientFilesBold_ = true;
    bool sectionChangedByMouse_ = false;
    bool syncingSection_ = false;

    QPointer<OverridesWindow> overrides_;
    QPointer<AdditionalCreditsWindow> credits_;
    QPointer<WageCalculatorWindow> wageCalculator_;
    QPointer<AboutWindow> about_;
    QPointer<FormsWindow> forms_;
};

}  // namespace brenmoor
