#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace brenmoor {

// The command line of one of our Qt programs, read before the program makes
// its QApplication, so that --help and --version need no display.
//
// ReadCommandLine adds --help (-h) and --version to `parser`, which already
// holds the program's own options and positional arguments, and reads
// argv. It returns the exit code when the program is to end at once:
// 0 after --help (the usage on standard output) or --version (the program,
// the version and the tax year on standard output); 2 after an unknown
// option, a missing option value or more than `maxPositional` positional
// arguments (what is wrong and the usage on standard error). It returns
// nothing when the program is to run with what the parser holds.
std::optional<int> ReadCommandLine(QCommandLineParser& parser, const QString& program, int argc,
                                   const char* const* argv, qsizetype maxPositional);

// The positional arguments as the program was given them (file names in the
// local encoding).
std::vector<std::string> PositionalArguments(const QCommandLineParser& parser);

// The usage text that --help prints, with the program's own name.
QString UsageText(const QCommandLineParser& parser, const QString& program);

}  // namespace brenmoor
