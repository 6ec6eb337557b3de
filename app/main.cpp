// wbrm04: the Brenmoor 2004 main program.
//
// Started in its program directory, beside its data files. `wbrm04 FILE`
// opens the client file FILE once the main screen is up, as OPEN A FILE of
// the client-files page opens it (the desktop passes a file this way).
// --help and --version answer without starting the program. The pictures of
// the windows are made by a developer tool of their own (tools/screenshots).
//
// One option is left out of the help, for the start-up measurement
// (bench/startup) and the package check: --exit-when-shown prints "shown"
// and ends once the main window is up, without the first-start
// word-processor question, because nobody is there to answer it.

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

#include "ui/commandline/QtCommandLine.h"
#include "ui/main/MainProgram.h"

int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Brenmoor 2004: Iowa child support under the 2004 guidelines, with the court documents."));
    parser.addPositionalArgument(QStringLiteral("client-file"), QStringLiteral("A client file (*.brm) to open."),
                                 QStringLiteral("[client-file]"));
    QCommandLineOption exitWhenShown(QStringLiteral("exit-when-shown"));
    exitWhenShown.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitWhenShown);
    if (const auto exitCode = brenmoor::ReadCommandLine(parser, QStringLiteral("wbrm04"), argc, argv, 1)) {
        return *exitCode;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wbrm04"));

    const bool measuring = parser.isSet(exitWhenShown);
    brenmoor::MainProgram program(!measuring);
    program.Show();
    if (!parser.positionalArguments().isEmpty()) program.OpenClientFileWhenShown(parser.positionalArguments().first());
    if (measuring) {
        QTimer::singleShot(0, &application, [] {
            std::puts("shown");
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}
