// Brenmoor-Internet-Update: fetches the current program and data files from
// the maker's update server into its working directory (the program folder
// it inherits from wbrm04) and starts wbrm04 again when the user leaves it.
//
// --help and --version answer without starting it. Options for scripts and
// tests; the user starts it without any:
//   --exit-when-done    runs the update without waiting for the user and
//                       without starting wbrm04, and without a display (Qt's
//                       offscreen platform unless QT_QPA_PLATFORM names
//                       another), prints one line per file (name, a tab,
//                       remark) and the status line, and ends with 0 only
//                       when every file is "installed" or "already current"
//                       and the status is "Update complete!", 1 otherwise
//   --screenshot FILE   with --exit-when-done: saves a picture of the window
//                       after the update

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <cstdio>
#include <filesystem>

#include "core/update/UpdateSettings.h"
#include "updater/QtUpdateServer.h"
#include "updater/UpdaterWindow.h"
#include "ui/commandline/QtCommandLine.h"

int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Fetches the current program and data files from the update server into the working directory."));
    const QCommandLineOption exitWhenDoneOption(
        QStringLiteral("exit-when-done"),
        QStringLiteral("Runs the update without waiting for the user and without starting wbrm04, without a display, "
                       "prints one line per file and the status, and ends with 0 only when every file was "
                       "installed or already current."));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("With --exit-when-done: saves a picture of the window."),
                                              QStringLiteral("file"));
    parser.addOption(exitWhenDoneOption);
    parser.addOption(screenshotOption);
    if (const auto exitCode =
            brenmoor::ReadCommandLine(parser, QStringLiteral("Brenmoor-Internet-Update"), argc, argv, 0)) {
        return *exitCode;
    }
    const bool exitWhenDone = parser.isSet(exitWhenDoneOption);
    const QString screenshot = parser.value(screenshotOption);
    // From a terminal or a scheduled job there may be no display.
    if (exitWhenDone && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenmoor-Internet-Update"));

    const std::filesystem::path folder = std::filesystem::current_path();
    const brenmoor::UpdateSettings settings = brenmoor::ReadUpdateSettings(folder);
    brenmoor::QtUpdateServer server(settings);
    brenmoor::UpdaterWindow window(folder, server, settings, [&server, exitWhenDone] {
        server.Abort();
        if (!exitWhenDone) {
            // Not being able to start it is not reported; the updater ends anyway.
            const QString program = QDir::current().absoluteFilePath(QStringLiteral("wbrm04"));
            (void)QProcess::startDetached(program, {}, QDir::currentPath());
        }
        QApplication::exit(0);
    });
    if (exitWhenDone) {
        QObject::connect(&window, &brenmoor::UpdaterWindow::updateFinished, &application, [&window, &screenshot] {
            const brenmoor::UpdateResult& result = window.lastResult();
            for (const brenmoor::UpdateRow& row : result.rows) {
                std::printf("%s\t%s\n", row.name.c_str(), row.remark.c_str());
            }
            std::printf("%s\n", result.status.c_str());
            std::fflush(stdout);
            bool ok = result.Complete();
            if (!screenshot.isEmpty() && !window.grab().save(screenshot, "PNG")) {
                std::fprintf(stderr, "cannot save %s\n", screenshot.toLocal8Bit().constData());
                ok = false;
            }
            QApplication::exit(ok ? 0 : 1);
        });
    }
    window.Start();
    return QApplication::exec();
}
