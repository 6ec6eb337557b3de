#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

// The password line of a client file. Files of this edition never hold the
// password itself: they hold this marker followed by a salted Argon2id hash
// (libsodium's string form, which carries its own salt and limits). Files of
// older editions hold the password as typed, and still open with it.
inline constexpr std::string_view kPasswordHashMarker = "{BRM-HASH}";

// The password line for a password: the marker and a fresh hash. Nothing
// when hashing failed (the machine could not spare the memory).
std::optional<std::string> HashFilePassword(std::string_view password);

// True when a password line means "no password": an empty line, a single
// blank, or anything that sorts at or below a single blank.
bool PasswordLineIsEmpty(std::string_view line);

// True when the typed answer opens a file with this password line: a marked
// line is checked against its hash, an older line compared exactly. A hash
// whose limits are out of proportion (a damaged or doctored file) never
// matches, so that checking it cannot tie up the machine.
bool PasswordMatches(std::string_view line, std::string_view typed);

}  // namespace brenmoor
