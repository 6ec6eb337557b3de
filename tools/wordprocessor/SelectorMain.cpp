// brmwpselect: lets the user choose the word processor that brm-wp opens
// documents in, and records it in brmwpcheck.txt beside this program.

#include <QApplication>

#include "QtLaunchPorts.h"
#include "SelectorWindow.h"
#include "WordProcessors.h"
#include "session/WordProcessorCheck.h"
#include "ui/commandline/QtCommandLine.h"

int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Chooses the word processor that documents open in."));
    if (const auto exitCode = brenmoor::ReadCommandLine(parser, QStringLiteral("brmwpselect"), argc, argv, 0)) return *exitCode;
    QApplication application(argc, argv);
    const std::string pathVariable = brenmoor::PathVariable();
    const std::filesystem::path checkFile =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / brenmoor::kWordProcessorCheckFile;
    const std::vector<brenmoor::FoundWordProcessor> choices = brenmoor::SelectorChoices(pathVariable);
    if (choices.empty()) {
        brenmoor::QtLaunchPorts(QStringLiteral("Brenmoor 2004 - Select a Word Processor"), true)
            .Tell("No word processor was found on this computer.\n\nInstall a word processor such as LibreOffice "
                  "Writer, then choose it here.");
        return 1;
    }
    const std::size_t preselected = brenmoor::PreselectedChoice(
        choices, brenmoor::ChosenWordProcessor(brenmoor::ReadChoiceLine(checkFile), pathVariable));
    brenmoor::SelectorWindow window(choices, checkFile, preselected);
    window.show();
    return window.exec() == QDialog::Accepted ? 0 : 1;
}
