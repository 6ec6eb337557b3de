#pragma once

namespace brenmoor {

struct Session;
struct SupportCase;

// Reverse and Split work only with ordinary visitation ("0 to 127").
bool ReverseAndSplitAvailable(const SupportCase& supportCase);

// "Start Over": after the user confirms, the case is reset for the next
// client, keeping the remembered lawyer and firm. False when nothing was done
// (the period selector is open, which keeps the focus, or the user said No).
bool StartOver(Session& session);

// The reset behind Start Over, without the question; also used when a client
// file is opened with a wrong password. Reads the remembered block from
// brmmem.txt and recalculates once.
void ResetCase(Session& session);

// "Reverse": exchanges the noncustodial and custodial parents; the petitioner
// stays the same person. Asks first and reports afterwards, except in split
// custody mode, where the split pass uses it silently and recalculates
// itself. False when nothing was exchanged.
bool ReverseParents(Session& session);

}  // namespace brenmoor
