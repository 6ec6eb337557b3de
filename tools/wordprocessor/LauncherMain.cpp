// brm-wp FILE: opens FILE in the word processor chosen with brmwpselect
// (recorded in brmwpcheck.txt beside this program), else in the first usual
// word processor found, else with the desktop's default program for RTF.

#include "QtLaunchPorts.h"
#include "WordProcessors.h"
#include "session/WordProcessorCheck.h"
#include "ui/commandline/QtCommandLine.h"

int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens a document in the chosen word processor."));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The document to open."));
    // More than one file is told to the user below, as it always was.
    if (const auto exitCode = brenmoor::ReadCommandLine(parser, QStringLiteral("brm-wp"), argc, argv, argc)) return *exitCode;
    const std::vector<std::string> arguments = brenmoor::PositionalArguments(parser);
    const bool messageBoxes = brenmoor::HasDisplay();
    const auto application = brenmoor::MakeApplication(argc, argv);
    brenmoor::QtLaunchPorts ports(QStringLiteral("Brenmoor 2004 - Word Processor"), messageBoxes);
    const std::filesystem::path checkFile =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / brenmoor::kWordProcessorCheckFile;
    return brenmoor::OpenInWordProcessor(arguments, brenmoor::PathVariable(), checkFile, ports);
}
