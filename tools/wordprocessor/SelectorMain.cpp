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
    std::vector<brenmoor::FoundWordProcessor> choices = brenmoor::SelectorChoices(pathVariable);
    // A program browsed for earlier is offered first; with nothing found the
    // window still opens, so that the user can browse for one.
    const auto chosen = brenmoor::ChosenWordProcessor(brenmoor::ReadChoiceLine(checkFile), pathVariable);
    if (chosen && chosen->wordProcessor == &brenmoor::ProgramBrowsedFor()) choices.insert(choices.begin(), *chosen);
    const std::size_t preselected = brenmoor::PreselectedChoice(choices, chosen);
    brenmoor::SelectorWindow window(choices, checkFile, preselected);
    window.show();
    return window.exec() == QDialog::Accepted ? 0 : 1;
}
