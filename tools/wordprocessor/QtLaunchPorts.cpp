#include "QtLaunchPorts.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace brenmoor {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QStringList Arguments(const std::vector<std::string>& argv) {
    QStringList list;
    for (std::size_t i = 1; i < argv.size(); ++i) list << Text(argv[i]);
    return list;
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

QtLaunchPorts::QtLaunchPorts(QString title, bool messageBoxes)
    : title_(std::move(title)), messageBoxes_(messageBoxes) {}

bool QtLaunchPorts::StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    return QProcess::startDetached(Text(argv[0]), Arguments(argv));
}

int QtLaunchPorts::Run(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(Text(argv[0]), Arguments(argv));
    if (!process.waitForStarted() || !process.waitForFinished(-1)) return -1;
    if (process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

void QtLaunchPorts::Tell(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title_.toLocal8Bit().constData(), message.c_str());
    if (messageBoxes_) QMessageBox::warning(nullptr, title_, Text(message));
}

bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    if (HasDisplay()) return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string PathVariable() {
    const char* path = std::getenv("PATH");
    return path != nullptr ? path : "";
}

}  // namespace brenmoor
