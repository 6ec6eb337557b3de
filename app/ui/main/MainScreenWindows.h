#pragma once

#include <QPointer>
#include <cstddef>
#include <functional>

namespace brenmoor {

struct Session;
class AboutWindow;
class AdditionalCreditsWindow;
class AffidavitScreen;
class ContentListWindow;
class FileChooser;
class FinanceCalculatorWindow;
class FormsInformationScreen;
class FormsWindow;
class InternetWindow;
class SupportChartWindow;
class MainScreenInputs;
class OverridesWindow;
class WageCalculatorWindow;

// The windows the main screen opens. Each is made at its first use (and
// again after its close box ended it) and ends with the main screen's run;
// how each leads back to the main screen is the main screen's to say.
class MainScreenWindows {
public:
    struct MainScreen {
        // The case changed: the main screen shows it again.
        std::function<void()> refresh;
        // The main screen is the active window again.
        std::function<void()> becameActive;
        // The main screen shows again and is the active window.
        std::function<void()> show;
        // The welcome section is chosen, without showing the main screen.
        std::function<void()> welcomeSection;
        std::function<void()> clientFilesPage;
        std::function<void()> contentList;
        // Where a topic of the content list leads, without or with its help.
        std::function<void(std::size_t topic)> goTo;
        std::function<void(std::size_t topic)> goToWithHelp;
        std::function<void()> startCalculator;
    };

    MainScreenWindows(Session& session, MainScreenInputs& inputs, FileChooser& fileChooser, MainScreen mainScreen);
    ~MainScreenWindows();
    MainScreenWindows(const MainScreenWindows&) = delete;
    MainScreenWindows& operator=(const MainScreenWindows&) = delete;

    OverridesWindow* Overrides();
    AdditionalCreditsWindow* Credits();
    WageCalculatorWindow* WageCalculator();
    AboutWindow* About();
    FormsWindow* Forms();
    // A new one when there is none or the last one was left.
    FormsInformationScreen* Information();
    FinanceCalculatorWindow* Finance();
    ContentListWindow* ContentList();
    AffidavitScreen* Affidavit();
    InternetWindow* Internet();
    SupportChartWindow* Chart();

    // The main screen closes: the windows that go with it hide.
    void HideWithMainScreen();

    // The windows made so far; null where there is none.
    QPointer<OverridesWindow> overrides;
    QPointer<AdditionalCreditsWindow> credits;
    QPointer<WageCalculatorWindow> wageCalculator;
    QPointer<AboutWindow> about;
    QPointer<FormsWindow> forms;
    QPointer<FormsInformationScreen> information;
    QPointer<FinanceCalculatorWindow> finance;
    QPointer<ContentListWindow> contentList;
    QPointer<AffidavitScreen> affidavit;
    QPointer<InternetWindow> internet;
    QPointer<SupportChartWindow> chart;

private:
    Session& session_;
    MainScreenInputs& inputs_;
    FileChooser& fileChooser_;
    MainScreen mainScreen_;
};

}  // namespace brenmoor
