// wbrm04: the Brenmoor 2004 main program.
//
// Started in its program directory, beside its data files. Two options
// serve the project's own tools and change nothing for the user:
//   --exit-when-shown    print "shown" and end once the main window is up
//   --screenshot FILE    save a picture of the main window as FILE and end

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "case/MainWindow.h"
#include "case/QtProgramStarter.h"
#include "case/QtUserDialogs.h"
#include "case/Session.h"
#include "case/Startup.h"
#include "files/QtFileChooser.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wbrm04"));

    bool exitWhenShown = false;
    QString screenshot;
    const QStringList arguments = QApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--exit-when-shown")) {
            exitWhenShown = true;
        } else if (arguments[i] == QStringLiteral("--screenshot") && i + 1 < arguments.size()) {
            screenshot = arguments[++i];
        } else {
            std::fprintf(stderr, "usage: wbrm04 [--exit-when-shown] [--screenshot FILE]\n");
            return 2;
        }
    }

    brenmoor::Session session;
    brenmoor::QtUserDialogs dialogs;
    brenmoor::QtProgramStarter starter([&session] { return session.programDirectory; });
    session.dialogs = &dialogs;
    session.programStarter = &starter;
    brenmoor::StartProgram(session, brenmoor::DefaultStartupPlaces());

    brenmoor::QtFileChooser chooser;
    brenmoor::MainWindow window(session, chooser);
    dialogs.SetOwner(&window);
    chooser.SetOwner(&window);
    if (const QScreen* screen = QApplication::primaryScreen()) window.move(screen->availableGeometry().topLeft());
    window.show();

    if (exitWhenShown) {
        QTimer::singleShot(0, &application, [] {
            std::puts("shown");
            std::fflush(stdout);
            QApplication::exit(0);
        });
    } else if (!screenshot.isEmpty()) {
        QTimer::singleShot(300, &application, [&window, screenshot] {
            const bool saved = window.grab().save(screenshot, "PNG");
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
