// brenmoor-pdf [--title T] [--subject S] [--author A] -o OUT.pdf IN.rtf|-
//
// Paints a document (RTF as our documents write it) as the preview's Save as
// PDF does: Letter pages, PDF/A-1b for archives, with the title, subject and
// author given. Needs no display: Qt's offscreen platform is used unless
// QT_QPA_PLATFORM names another. brenmoor-calc starts it for -o OUT.pdf.
// Exit status: 0 written, 2 bad arguments, 3 the input could not be read or
// the PDF not written.

#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "core/documents/PdfArchiveInformation.h"
#include "core/documents/RtfDocument.h"
#include "ui/forms/ArchivePdf.h"

namespace {

constexpr const char* kUsage = "usage: brenmoor-pdf [--title T] [--subject S] [--author A] -o OUT.pdf IN.rtf|-\n";

std::optional<std::string> ReadAll(const std::string& input) {
    if (input == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    std::ifstream file(input, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brenmoor;
    PdfDocumentInformation information;
    std::string output;
    std::string input;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool takesValue = argument == "--title" || argument == "--subject" || argument == "--author" || argument == "-o";
        if (takesValue) {
            if (i + 1 >= argc) {
                std::cerr << "brenmoor-pdf: " << argument << " needs a value\n" << kUsage;
                return 2;
            }
            const std::string value = argv[++i];
            if (argument == "--title") information.title = value;
            else if (argument == "--subject") information.subject = value;
            else if (argument == "--author") information.author = value;
            else output = value;
        } else if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (input.empty() && (argument == "-" || argument.front() != '-')) {
            input = argument;
        } else {
            std::cerr << "brenmoor-pdf: unknown argument '" << argument << "'\n" << kUsage;
            return 2;
        }
    }
    if (output.empty() || input.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::optional<std::string> rtf = ReadAll(input);
    if (!rtf) {
        std::cerr << "brenmoor-pdf: " << input << ": cannot be read\n";
        return 3;
    }
    std::string why;
    const std::optional<RtfDocument> document = ReadRtf(*rtf, &why);
    if (!document) {
        std::cerr << "brenmoor-pdf: " << input << ": not a document (" << why << ")\n";
        return 3;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the desktop it runs without (no runtime folder, no
    // display) are no news to a script; what fails is told below.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "brenmoor-pdf: " << message.toStdString() << "\n";
    });
    QGuiApplication application(argc, argv);
    std::string reason;
    if (!WriteArchivePdf(*document, QString(), information, output, &reason)) {
        std::cerr << "brenmoor-pdf: " << output << ": cannot be written" << (reason.empty() ? "" : " (" + reason + ")")
                  << "\n";
        return 3;
    }
    return 0;
}
