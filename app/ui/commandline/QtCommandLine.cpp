/*
 * Reads the command line of a Qt program before any QApplication exists and writes help, version
 * and error text straight to the C standard streams. ReadCommandLine adds the help and version
 * options, parses argv and either returns the exit code (0 or 2) or nothing, meaning the program
 * runs on. It uses UsageText, which puts the program's own name into the parser's usage line.
 * PositionalArguments turns the parsed arguments back into file names in the local encoding.
 */
#include "ui/commandline/QtCommandLine.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

#include "core/ProgramVersion.h"

namespace brenmoor {

namespace {

// Text goes out in the local 8-bit encoding and is flushed at once, so it appears even when the
// caller ends the program straight after.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

QString UsageText(const QCommandLineParser& parser, const QString& program) {
    // Without an application object the parser calls the program
    // "<executable_name>"; the usage names it as the user types it.
    QString text = parser.helpText();
    // "Usage: " is 7 characters, so the program name starts at index 7 and runs to the next space.
    // For example, "Usage: <executable_name> [options]" becomes "Usage: prog [options]". Without a
    // later space the text stays as it is.
    const qsizetype usage = text.indexOf(QStringLiteral("Usage: "));
    if (usage == 0) {
        const qsizetype end = text.indexOf(QLatin1Char(' '), 7);
        if (end > 0) text.replace(7, end - 7, program);
    }
    return text;
}

std::vector<std::string> PositionalArguments(const QCommandLineParser& parser) {
    std::vector<std::string> arguments;
    // encodeName gives the file name's bytes in the local encoding, the form std::filesystem and
    // fopen expect here.
    for (const QString& argument : parser.positionalArguments()) arguments.push_back(QFile::encodeName(argument).toStdString());
    return arguments;
}

std::optional<int> ReadCommandLine(QCommandLineParser& parser, const QString& program, int argc,
                                   const char* const* argv, qsizetype maxPositional) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the version and the tax year and ends."));
    parser.addOption(help);
    parser.addOption(version);

    QStringList arguments;
    // argv[0] is kept because QCommandLineParser::parse takes the first entry as the program name
    // and does not read it as an argument.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    // The order decides which wins. A parse error comes first, then help over version, then too
    // many positional arguments.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
    } else if (parser.isSet(help)) {
        Print(stdout, UsageText(parser, program));
        return 0;
    } else if (parser.isSet(version)) {
        Print(stdout, QString::fromStdString(VersionLine(program.toStdString())) + QLatin1Char('\n'));
        return 0;
    } else if (parser.positionalArguments().size() > maxPositional) {
        // Index maxPositional is the first argument over the limit. With maxPositional 1 and two
        // files, the second file is named.
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().at(maxPositional));
    } else {
        return std::nullopt;
    }
    Print(stderr, program + QStringLiteral(": ") + error + QStringLiteral("\n") + UsageText(parser, program));
    return 2;
}

}  // namespace brenmoor
