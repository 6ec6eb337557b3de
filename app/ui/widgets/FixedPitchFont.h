#pragma once

#include <QFont>

namespace brenmoor {

// The font of the lists whose columns line up by character count (the
// lawyer list, the qualified dependents): the system's fixed font when every
// printable character has the same advance in it, otherwise the first
// installed font where they do. Some fixed fonts leave the fixed-pitch flag
// out of their data, so the advances decide, not the flag.
QFont FixedPitchFont();

// True when every printable ASCII character has the same advance in font.
bool HasEqualAdvances(const QFont& font);

}  // namespace brenmoor
