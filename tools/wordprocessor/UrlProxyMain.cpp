// urlproxy ADDRESS: opens a web or e-mail address with the desktop's opener.
// Anything else is refused, so that no file or option gets through.

#include "QtLaunchPorts.h"
#include "WordProcessors.h"
#include "ui/commandline/QtCommandLine.h"

int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens a web or e-mail address with the desktop's opener."));
    parser.addPositionalArgument(QStringLiteral("address"), QStringLiteral("An http:, https: or mailto: address."));
    // Anything but one address is told to the user below, as it always was.
    if (const auto exitCode = brenmoor::ReadCommandLine(parser, QStringLiteral("urlproxy"), argc, argv, argc)) return *exitCode;
    const std::vector<std::string> arguments = brenmoor::PositionalArguments(parser);
    const bool messageBoxes = brenmoor::HasDisplay();
    const auto application = brenmoor::MakeApplication(argc, argv);
    brenmoor::QtLaunchPorts ports(QStringLiteral("Brenmoor 2004 - Internet Support"), messageBoxes);
    return brenmoor::OpenWebAddress(arguments, brenmoor::PathVariable(), ports);
}
