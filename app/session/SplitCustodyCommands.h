#pragma once

namespace brenmoor {

struct Session;

// The main screen's Split / UNSPLIT button. Asks for both counts, runs the
// split pass and reports its result; turns the mode off when it is on.
// Every question and message goes through the session's dialogs; with no
// dialogs the mode cannot be entered (nobody can give the counts).
void ToggleSplitCustody(Session& session);

// The split pass that follows every recalculation. Clears the red notice
// line; when split custody is on, runs the two split calculations on copies
// of the case and shows the split difference, while the session's case and
// result stay those of the case as entered. False when a calculation stopped
// early (the split result and the display's split state are then left as
// they were).
bool RecalculateSplit(Session& session);

// The main screen shown again after another window of the program: in split
// custody the split pass runs again, and the red line names a parent without
// a name by role.
void RecalculateSplitOnReturn(Session& session);

}  // namespace brenmoor
