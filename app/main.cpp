// wbrm04: the Brenmoor 2004 main program.
//
// Started in its program directory, beside its data files. `wbrm04 FILE`
// opens the client file FILE once the main screen is up, as OPEN A FILE of
// the client-files page opens it (the desktop passes a file this way). These
// options
// serve the project's own tools and change nothing for the user; with any of
// them the first-start word-processor question is not asked, because nobody
// is there to answer it:
//   --exit-when-shown             print "shown" and end once the main window is up
//   --screenshot FILE             save a picture of the main window as FILE and end
//   --preview-screenshot FILE     build Worksheet Form 1 and save a picture of its preview
//   --finance-screenshot FILE     save a picture of the finance calculator showing an example schedule
//   --content-list-screenshot FILE  open Find and save a picture of the content list
//   --information-screenshot FILE save a picture of the information window's parent page
//   --lawyer-list-screenshot FILE save a picture of the list of lawyers
//   --affidavit-screenshot FILE   open the affidavit screen on its real estate page and save a picture
//   --set NAME=VALUE              set an input of the case before the picture (repeatable)

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/model/CaseFields.h"
#include "ui/main/ClientFilesWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/ports/QtProgramStarter.h"
#include "ui/ports/QtUserDialogs.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "ui/main/StartupWindow.h"
#include "session/WordProcessorCheck.h"
#include "ui/ports/QtDocumentViewer.h"
#include "core/documents/WorksheetForm1.h"
#include "ui/ports/QtFileChooser.h"
#include "session/ContentList.h"
#include "session/DocumentCommands.h"
#include "core/finance/FinanceFunctions.h"
#include "core/finance/PaymentSchedule.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/main/ContentListWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/main/RecoveryCopyKeeper.h"
#include "ui/script/ScriptedInput.h"

namespace {

// "  - Real Estate" in the affidavit screen's section list.
constexpr int kRealEstateSection = 5;

struct DeveloperOptions {
    bool exitWhenShown = false;
    QString screenshot;
    QString previewScreenshot;
    QString financeScreenshot;
    QString contentListScreenshot;
    QString informationScreenshot;
    QString lawyerListScreenshot;
    QString affidavitScreenshot;
    std::vector<std::pair<std::string, std::string>> inputs;
    // The client file to open at start; empty for none.
    QString clientFile;
    bool any() const {
        return exitWhenShown || !screenshot.isEmpty() || !previewScreenshot.isEmpty() ||
               !financeScreenshot.isEmpty() || !contentListScreenshot.isEmpty() ||
               !informationScreenshot.isEmpty() || !lawyerListScreenshot.isEmpty() || !affidavitScreenshot.isEmpty();
    }
};

bool ReadOptions(const QStringList& arguments, DeveloperOptions& options) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QStringLiteral("--exit-when-shown")) {
            options.exitWhenShown = true;
        } else if (argument == QStringLiteral("--screenshot") && hasValue) {
            options.screenshot = arguments[++i];
        } else if (argument == QStringLiteral("--preview-screenshot") && hasValue) {
            options.previewScreenshot = arguments[++i];
        } else if (argument == QStringLiteral("--finance-screenshot") && hasValue) {
            options.financeScreenshot = arguments[++i];
        } else if (argument == QStringLiteral("--content-list-screenshot") && hasValue) {
            options.contentListScreenshot = arguments[++i];
        } else if (argument == QStringLiteral("--information-screenshot") && hasValue) {
            options.informationScreenshot = arguments[++i];
        } else if (argument == QStringLiteral("--lawyer-list-screenshot") && hasValue) {
            options.lawyerListScreenshot = arguments[++i];
        } else if (argument == QStringLiteral("--affidavit-screenshot") && hasValue) {
            options.affidavitScreenshot = arguments[++i];
        } else if (argument == QStringLiteral("--set") && hasValue && arguments[i + 1].contains(QLatin1Char('='))) {
            const QString assignment = arguments[++i];
            const qsizetype equals = assignment.indexOf(QLatin1Char('='));
            options.inputs.emplace_back(assignment.left(equals).toStdString(), assignment.mid(equals + 1).toStdString());
        } else if (!argument.startsWith(QLatin1Char('-')) && options.clientFile.isEmpty()) {
            options.clientFile = argument;
        } else {
            return false;
        }
    }
    return true;
}

bool SetInputs(brenmoor::SupportCase& supportCase, const DeveloperOptions& options) {
    for (const auto& [name, value] : options.inputs) {
        const brenmoor::CaseField* field = brenmoor::FindCaseField(name);
        if (field == nullptr || !field->set(supportCase, value)) {
            std::fprintf(stderr, "wbrm04: cannot set %s\n", name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wbrm04"));

    DeveloperOptions options;
    if (!ReadOptions(QApplication::arguments(), options)) {
        std::fprintf(stderr,
                     "usage: wbrm04 [CLIENT-FILE] [--exit-when-shown] [--screenshot FILE] [--preview-screenshot FILE] "
                     "[--finance-screenshot FILE] [--content-list-screenshot FILE] [--information-screenshot FILE] "
                     "[--lawyer-list-screenshot FILE] [--affidavit-screenshot FILE] [--set NAME=VALUE]...\n");
        return 2;
    }

    // Escape during start-up ends the program before anything is shown.
    brenmoor::StartupWindow startupWindow([] { std::exit(0); });

    brenmoor::Session session;
    brenmoor::QtUserDialogs dialogs;
    brenmoor::QtProgramStarter starter([&session] { return session.programDirectory; });
    session.dialogs = &dialogs;
    session.programStarter = &starter;
    const brenmoor::StartupPlaces places = brenmoor::DefaultStartupPlaces();
    if (!options.any()) brenmoor::RunFirstStartWordProcessorCheck(session, places);
    brenmoor::StartProgram(session, places);

    brenmoor::QtFileChooser chooser;
    brenmoor::MainWindow window(session, chooser);
    dialogs.SetOwner(&window);
    chooser.SetOwner(&window);
    // Declared after the main window, so that its previews go first.
    brenmoor::QtDocumentViewer viewer(session, chooser, &window, [&window] {
        window.show();
        window.raise();
        window.activateWindow();
        window.BecameActive();
    });
    session.documentViewer = &viewer;
    if (const QScreen* screen = QApplication::primaryScreen()) window.move(screen->availableGeometry().topLeft());
    window.show();
    startupWindow.close();
    brenmoor::ScriptedInput::StartFromEnvironment(session);
    // A case restored from its recovery copy is what the user goes on with.
    brenmoor::RecoveryCopyKeeper recovery(session, window);
    const bool restored = !options.any() && recovery.Start();
    if (!restored && !options.clientFile.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, &options] {
            window.clientFilesPage()->OpenFile(QFile::encodeName(options.clientFile).toStdString());
        });
    }

    if (options.exitWhenShown) {
        QTimer::singleShot(0, &application, [] {
            std::puts("shown");
            std::fflush(stdout);
            QApplication::exit(0);
        });
    } else if (!options.screenshot.isEmpty()) {
        QTimer::singleShot(300, &application, [&window, &options] {
            QApplication::exit(window.grab().save(options.screenshot, "PNG") ? 0 : 1);
        });
    } else if (!options.previewScreenshot.isEmpty()) {
        if (!SetInputs(session.supportCase, options)) return 2;
        QTimer::singleShot(300, &application, [&session, &viewer, &options] {
            brenmoor::BuildWorksheetForm1(session);
            QTimer::singleShot(300, [&viewer, &options] {
                brenmoor::PreviewWindow* preview = viewer.previewWindow();
                QApplication::exit(preview != nullptr && preview->grab().save(options.previewScreenshot, "PNG") ? 0 : 1);
            });
        });
    }
    if (!options.financeScreenshot.isEmpty()) {
        QTimer::singleShot(300, &application, [&window, &options] {
            // 10,000 at 12 % a year over a year, paid at the end of each month.
            brenmoor::FinanceCalculatorWindow* finance = window.OpenFinanceCalculator();
            finance->ShowSchedule(
                brenmoor::PaymentSchedule(0.01, 12, 10000, 0, std::fabs(brenmoor::Pmt(0.01, 12, 10000, 0, 0))));
            QTimer::singleShot(300, finance, [finance, &options] {
                QApplication::exit(finance->grab().save(options.financeScreenshot, "PNG") ? 0 : 1);
            });
        });
    }
    if (!options.contentListScreenshot.isEmpty()) {
        QTimer::singleShot(300, &application, [&window, &options] {
            window.OpenContentList();
            QListWidget* topics = window.contentList()->topicList();
            topics->setCurrentRow(static_cast<int>(brenmoor::TopicForKey('w')));
            QTimer::singleShot(300, [&window, &options] {
                QApplication::exit(window.contentList()->grab().save(options.contentListScreenshot, "PNG") ? 0 : 1);
            });
        });
    }
    if (!options.informationScreenshot.isEmpty() || !options.lawyerListScreenshot.isEmpty()) {
        if (!SetInputs(session.supportCase, options)) return 2;
        const bool lawyers = !options.lawyerListScreenshot.isEmpty();
        const QString file = lawyers ? options.lawyerListScreenshot : options.informationScreenshot;
        QTimer::singleShot(300, &application, [&window, lawyers, file] {
            window.ShowInformationWindow(lawyers ? brenmoor::kLawyerEntry : brenmoor::kParentInformationEntry);
            if (lawyers) window.informationWindow()->OpenLawyerList();
            QTimer::singleShot(300, [&window, lawyers, file] {
                brenmoor::FormsInformationScreen* information = window.informationWindow();
                QWidget* shown = information == nullptr ? nullptr
                                 : lawyers          ? static_cast<QWidget*>(information->lawyerList())
                                                    : information;
                QApplication::exit(shown != nullptr && shown->grab().save(file, "PNG") ? 0 : 1);
            });
        });
    }
    if (!options.affidavitScreenshot.isEmpty()) {
        if (!SetInputs(session.supportCase, options)) return 2;
        QTimer::singleShot(300, &application, [&window, &options] {
            window.ShowAffidavitScreen(kRealEstateSection);
            brenmoor::AffidavitScreen* affidavit = window.affidavitScreen();
            QTimer::singleShot(300, [affidavit, &options] {
                QApplication::exit(affidavit->grab().save(options.affidavitScreenshot, "PNG") ? 0 : 1);
            });
        });
    }
    return QApplication::exec();
}
