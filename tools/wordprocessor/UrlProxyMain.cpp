// urlproxy ADDRESS: opens a web or e-mail address with the desktop's opener.
// Anything else is refused, so that no file or option gets through.

#include "QtLaunchPorts.h"
#include "WordProcessors.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = brenmoor::ProgramArguments(argc, argv);
    const bool messageBoxes = brenmoor::HasDisplay();
    const auto application = brenmoor::MakeApplication(argc, argv);
    brenmoor::QtLaunchPorts ports(QStringLiteral("Brenmoor 2004 - Internet Support"), messageBoxes);
    return brenmoor::OpenWebAddress(arguments, brenmoor::PathVariable(), ports);
}
