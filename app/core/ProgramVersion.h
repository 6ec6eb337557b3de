#pragma once

#include <string>

namespace brenmoor {

// The build's version number (the project's one version).
const char* ProgramVersion();
// What `PROGRAM --version` prints: the program, the version and the tax year
// its figures are for, e.g. "wbrm04 2004.0 (tax year 2004)".
std::string VersionLine(const std::string& program);

}  // namespace brenmoor
