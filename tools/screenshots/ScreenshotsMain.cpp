// brenmoor-screenshots: the developer's picture tool behind scripts/screenshot.
// Starts the program as wbrm04 does (in the program directory, without the
// first-start question: nobody is there to answer it), sets inputs of the
// case, opens one window and saves a picture of it.
//
//   brenmoor-screenshots WINDOW FILE [--set NAME=VALUE]...
//
// The windows it knows are the entries of kPictures below; a new picture is
// one more entry there.

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "core/finance/FinanceFunctions.h"
#include "core/finance/PaymentSchedule.h"
#include "core/model/CaseFields.h"
#include "session/ContentList.h"
#include "session/DocumentCommands.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/chart/SupportChartWindow.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/forms/PreviewWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/ContentListWindow.h"
#include "ui/main/MainProgram.h"
#include "ui/main/MainWindow.h"
#include "ui/ports/QtDocumentViewer.h"

namespace {

using brenmoor::MainProgram;

// "  - Real Estate" in the affidavit screen's section list.
constexpr int kRealEstateSection = 5;

// One picture: opens its window in the running program and says where to
// find the widget to save once the window has settled (null when it did not
// open).
using FindShown = std::function<QWidget*()>;
struct Picture {
    const char* name;
    std::function<FindShown(MainProgram&)> open;
    // The whole screen rather than the window: where it stands on the screen
    // is the point of the picture.
    bool wholeScreen = false;
};

const Picture kPictures[] = {
    {"main-window", [](MainProgram& p) -> FindShown { return [&p] { return &p.window(); }; }},
    {"preview-form1",
     [](MainProgram& p) -> FindShown {
         brenmoor::BuildWorksheetForm1(p.session());
         return [&p] { return p.viewer().previewWindow(); };
     }},
    {"finance-schedule",
     [](MainProgram& p) -> FindShown {
         // 10,000 at 12 % a year over a year, paid at the end of each month.
         QPointer<brenmoor::FinanceCalculatorWindow> finance = p.window().OpenFinanceCalculator();
         finance->ShowSchedule(
             brenmoor::PaymentSchedule(0.01, 12, 10000, 0, std::fabs(brenmoor::Pmt(0.01, 12, 10000, 0, 0))));
         return [finance] { return finance.data(); };
     },
     true},
    {"content-list",
     [](MainProgram& p) -> FindShown {
         p.window().OpenContentList();
         p.window().contentList()->topicList()->setCurrentRow(static_cast<int>(brenmoor::TopicForKey('w')));
         return [&p] { return p.window().contentList(); };
     }},
    {"information-window",
     [](MainProgram& p) -> FindShown {
         p.window().ShowInformationWindow(brenmoor::kParentInformationEntry);
         return [&p] { return p.window().informationWindow(); };
     }},
    {"lawyer-list",
     [](MainProgram& p) -> FindShown {
         p.window().ShowInformationWindow(brenmoor::kLawyerEntry);
         p.window().informationWindow()->OpenLawyerList();
         return [&p]() -> QWidget* {
             brenmoor::FormsInformationScreen* information = p.window().informationWindow();
             return information == nullptr ? nullptr : information->lawyerList();
         };
     }},
    {"lawyer-add",
     [](MainProgram& p) -> FindShown {
         // Add's name box, pressed once the window is up; the picture is
         // taken while the box waits for the name.
         p.window().ShowInformationWindow(brenmoor::kLawyerEntry);
         p.window().informationWindow()->OpenLawyerList();
         QPointer<QWidget> lawyers = p.window().informationWindow()->lawyerList();
         QPointer<QPushButton> add = lawyers ? lawyers->findChild<QPushButton*>(QStringLiteral("Add")) : nullptr;
         if (add) QTimer::singleShot(0, add.data(), [add] { add->click(); });
         return [add]() -> QWidget* { return add ? QApplication::activeModalWidget() : nullptr; };
     },
     true},
    {"affidavit-window",
     [](MainProgram& p) -> FindShown {
         p.window().ShowAffidavitScreen(kRealEstateSection);
         return [&p] { return p.window().affidavitScreen(); };
     }},
    {"preview-analysis-chart",
     [](MainProgram& p) -> FindShown {
         // The analysis with its chart page, scrolled to its end.
         p.session().analysisChartPage = true;
         brenmoor::BuildAnalysis(p.session());
         return [&p]() -> QWidget* {
             brenmoor::PreviewWindow* preview = p.viewer().previewWindow();
             if (preview == nullptr) return nullptr;
             QScrollBar* scroll = preview->textView()->verticalScrollBar();
             scroll->setValue(scroll->maximum());
             return preview;
         };
     }},
    {"chart",
     [](MainProgram& p) -> FindShown {
         p.window().OpenSupportChart();
         return [&p]() -> QWidget* { return p.window().chartWindow(); };
     }},
};

void PrintUsage(std::FILE* stream) {
    std::fputs("usage: brenmoor-screenshots WINDOW FILE [--set NAME=VALUE]...\nwindows:", stream);
    for (const Picture& picture : kPictures) std::fprintf(stream, " %s", picture.name);
    std::fputs("\n", stream);
}

}  // namespace

int main(int argc, char** argv) {
    // Read before the application is made, so that a wrong call needs no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.size() == 2 && arguments[1] == QStringLiteral("--help")) {
        PrintUsage(stdout);
        return 0;
    }
    const Picture* picture = nullptr;
    for (const Picture& candidate : kPictures) {
        if (arguments.size() >= 3 && arguments[1] == QLatin1String(candidate.name)) picture = &candidate;
    }
    if (picture == nullptr) {
        PrintUsage(stderr);
        return 2;
    }
    const QString file = arguments[2];

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wbrm04"));
    MainProgram program(false);
    for (int i = 3; i < arguments.size(); i += 2) {
        const qsizetype equals = i + 1 < arguments.size() ? arguments[i + 1].indexOf(QLatin1Char('=')) : -1;
        if (arguments[i] != QStringLiteral("--set") || equals <= 0) {
            PrintUsage(stderr);
            return 2;
        }
        const std::string name = arguments[i + 1].left(equals).toStdString();
        const brenmoor::CaseField* field = brenmoor::FindCaseField(name);
        if (field == nullptr || !field->set(program.session().supportCase, arguments[i + 1].mid(equals + 1).toStdString())) {
            std::fprintf(stderr, "brenmoor-screenshots: cannot set %s\n", name.c_str());
            return 2;
        }
    }
    program.Show();
    // The windows are given time to lay themselves out before and after.
    QTimer::singleShot(300, &application, [&program, picture, file] {
        FindShown findShown = picture->open(program);
        const bool wholeScreen = picture->wholeScreen;
        QTimer::singleShot(300, &program.window(), [findShown, file, wholeScreen] {
            QWidget* shown = findShown();
            QScreen* screen = QApplication::primaryScreen();
            const bool saved = shown != nullptr && (wholeScreen ? screen != nullptr && screen->grabWindow(0).save(file, "PNG")
                                                                : shown->grab().save(file, "PNG"));
            if (!saved) std::fprintf(stderr, "brenmoor-screenshots: cannot save %s\n", file.toLocal8Bit().constData());
            QApplication::exit(saved ? 0 : 1);
        });
    });
    return QApplication::exec();
}
