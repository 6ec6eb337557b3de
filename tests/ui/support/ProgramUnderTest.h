#pragma once

#include "session/Session.h"
#include "support/ScriptedPorts.h"

namespace brenmoor::uitest {

// The program as a window test runs it: a program folder of its own with the
// shipped data files, and a session wired to scripted message boxes, a
// starter that records the programs it is asked to start, and scripted file
// dialogs. Client files go to the program folder unless a test points
// session.display.clientFilesFolder elsewhere.
template <typename Starter = RecordingStarter>
struct ProgramUnderTest {
    ProgramUnderTest() {
        session.programDirectory = folder.path();
        session.display.clientFilesFolder = folder.path();
        session.dialogs = &dialogs;
        session.programStarter = &starter;
    }
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    Starter starter;
    ScriptedFileChooser chooser;
    // Declared last so that it goes before the ports it points at.
    Session session;
};

}  // namespace brenmoor::uitest
