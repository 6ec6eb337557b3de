#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace brenmoor {

struct Session;

// Plays a script of user input into the program's own windows, one step
// after the other, as a user gives it: mouse clicks and key presses go
// through the application like the user's own, and message boxes and file
// dialogs are answered once they are showing. It lets the project's tests
// drive the real program, started as a process, through a crash and a
// restart. The script is a text file named by BRENMOOR_SCRIPTED_INPUT; each
// line is a step, its parts separated by tabs (a widget is named by its
// object name, or "Window/name" for a child of one window):
//   type    WIDGET TEXT       click into a box, select all and type the text
//   key     KEY               Tab, Backtab, Return, Escape, Down, Up, Home, End
//                             or Space to the focus
//   keys    TEXT              type the text into the focus, as it is (no click)
//   tabto   NAME              press Tab until the widget of that name has the
//                             focus (at most 100 times)
//   focus   NAME              wait until the widget of that name has the focus
//   click   WIDGET            click a button
//   row     LIST N            click row N of a list
//   answer  BUTTON TEXT       wait for a message box saying TEXT, press BUTTON
//   input   TEXT              wait for an input box, answer TEXT
//   file    PATH              wait for a file dialog, choose PATH
//   document KIND PATH        write the RTF of form1, form2 or affidavit to PATH
//   say     TEXT              print TEXT on a line of its own on standard output
//   close                     close the main screen (the exit question follows)
// A step that cannot be done within 20 seconds ends the program with 3 and
// says why on standard error.
class ScriptedInput : public QObject {
    Q_OBJECT

public:
    ScriptedInput(Session& session, QStringList steps, QObject* parent = nullptr);

    // Starts the script of BRENMOOR_SCRIPTED_INPUT, if it names one; it
    // lives as long as the application.
    static void StartFromEnvironment(Session& session);

    void Start();

private:
    void Next();
    void Run(int step, int attempt);
    // Done: the next step. Not yet possible: tried again shortly.
    bool Perform(const QStringList& parts);
    void Fail(const QString& why);

    Session& session_;
    QStringList steps_;
    int next_ = 0;
};

}  // namespace brenmoor
