#pragma once

#include <string>

namespace brenmoor {

// The pieces of the command line's JSON output.

// The shortest text that reads back to the same double; null for a value
// that is not finite.
std::string JsonNumber(double value);

// A UTF-8 text as a JSON string, quotes and control characters escaped.
std::string JsonString(const std::string& text);

}  // namespace brenmoor
