#include "ui/ports/QtProgramStarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace brenmoor {

QtProgramStarter::QtProgramStarter(std::function<std::filesystem::path()> programDirectory)
    : programDirectory_(std::move(programDirectory)) {}

bool QtProgramStarter::Start(const std::string& program, const std::vector<std::string>& arguments) {
    const QString directory = QString::fromStdString(programDirectory_().string());
    const QString name = QString::fromStdString(program);
    // Only plain names: a path would start something else than our programs.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return false;
    QString executable;
    const QFileInfo beside(directory + QLatin1Char('/') + name);
    if (beside.isFile() && beside.isExecutable()) {
        executable = beside.absoluteFilePath();
    } else {
        executable = QStandardPaths::findExecutable(name);
    }
    if (executable.isEmpty()) return false;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return QProcess::startDetached(executable, list, directory);
}

bool QtProgramStarter::BringToFront(const std::string&) { return false; }

}  // namespace brenmoor
