#include "ui/main/MainScreenWindows.h"

#include <QCoreApplication>

#include "session/AffidavitSections.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/chart/SupportChartWindow.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/dialogs/WageCalculatorWindow.h"
#include "ui/forms/FormsWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/AboutWindow.h"
#include "ui/main/ContentListWindow.h"
#include "ui/main/InternetWindow.h"

namespace brenmoor {

MainScreenWindows::MainScreenWindows(Session& session, MainScreenInputs& inputs, FileChooser& fileChooser,
                                     MainScreen mainScreen)
    : session_(session), inputs_(inputs), fileChooser_(fileChooser), mainScreen_(std::move(mainScreen)) {}

MainScreenWindows::~MainScreenWindows() {
    delete overrides.data();
    delete credits.data();
    delete wageCalculator.data();
    delete about.data();
    delete forms.data();
    delete finance.data();
    delete chart.data();
    delete contentList.data();
    delete information.data();
    delete affidavit.data();
    delete internet.data();
}

OverridesWindow* MainScreenWindows::Overrides() {
    if (!overrides) overrides = new OverridesWindow(session_, inputs_, mainScreen_.refresh, mainScreen_.becameActive);
    return overrides;
}

AdditionalCreditsWindow* MainScreenWindows::Credits() {
    // Leaving it shows the main screen, which the content list may have hidden.
    if (!credits) credits = new AdditionalCreditsWindow(session_, inputs_, mainScreen_.refresh, mainScreen_.show);
    return credits;
}

WageCalculatorWindow* MainScreenWindows::WageCalculator() {
    if (!wageCalculator) {
        wageCalculator = new WageCalculatorWindow(session_, inputs_, mainScreen_.refresh, mainScreen_.becameActive);
    }
    return wageCalculator;
}

AboutWindow* MainScreenWindows::About() {
    if (!about) about = new AboutWindow(session_, mainScreen_.becameActive);
    return about;
}

FormsWindow* MainScreenWindows::Forms() {
    if (!forms) {
        forms = new FormsWindow(session_, mainScreen_.show);
        // The information window goes when the forms window comes.
        QObject::connect(forms, &FormsWindow::activated, forms, [this] {
            if (information) information->End();
        });
    }
    return forms;
}

FormsInformationScreen* MainScreenWindows::Information() {
    if (!information || information->left()) information = new FormsInformationScreen(session_, mainScreen_.show);
    return information;
}

FinanceCalculatorWindow* MainScreenWindows::Finance() {
    if (!finance) {
        finance = new FinanceCalculatorWindow(session_, fileChooser_,
                                              {.startCalculator = mainScreen_.startCalculator,
                                               .exitTo =
                                                   [this] {
                                                       mainScreen_.welcomeSection();
                                                       mainScreen_.show();
                                                   },
                                               .show = mainScreen_.show});
    }
    return finance;
}

ContentListWindow* MainScreenWindows::ContentList() {
    if (!contentList) {
        contentList = new ContentListWindow(
            {.goTo = mainScreen_.goTo, .help = mainScreen_.goToWithHelp, .activated = mainScreen_.welcomeSection});
    }
    return contentList;
}

AffidavitScreen* MainScreenWindows::Affidavit() {
    if (!affidavit) {
        const auto backToMain = [this] {
            mainScreen_.welcomeSection();
            mainScreen_.show();
        };
        affidavit = new AffidavitScreen(session_, {.backToMain = backToMain,
                                                   .clientFiles =
                                                       [this, backToMain] {
                                                           backToMain();
                                                           mainScreen_.clientFilesPage();
                                                       },
                                                   .contentList = mainScreen_.contentList});
    }
    return affidavit;
}

InternetWindow* MainScreenWindows::Internet() {
    if (!internet) {
        // The updater has started: the program ends at once, without saving and without asking.
        internet = new InternetWindow(session_, [] { QCoreApplication::exit(0); }, mainScreen_.becameActive);
    }
    return internet;
}

SupportChartWindow* MainScreenWindows::Chart() {
    if (!chart) chart = new SupportChartWindow(session_);
    return chart;
}

void MainScreenWindows::HideWithMainScreen() {
    for (QWidget* window : {static_cast<QWidget*>(overrides.data()), static_cast<QWidget*>(credits.data()),
                            static_cast<QWidget*>(wageCalculator.data()), static_cast<QWidget*>(about.data()),
                            static_cast<QWidget*>(contentList.data()), static_cast<QWidget*>(finance.data()),
                            static_cast<QWidget*>(chart.data())}) {
        if (window != nullptr) window->hide();
    }
}

}  // namespace brenmoor
