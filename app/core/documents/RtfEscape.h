#pragma once

#include <string>
#include <string_view>

namespace brenmoor {

// Text from the case (names, addresses, notes) made safe for an RTF
// document: backslash and braces are escaped and every character above 127
// is written as \'hh in Windows-1252 (one that Windows-1252 lacks as \uN?),
// so that a name such as "O'Brien {Jr.} \ Smith" or "Zoë" can neither break
// nor corrupt a document. Line breaks become \line.
std::string RtfEscape(std::string_view utf8);

}  // namespace brenmoor
