#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace brenmoor::uitest {

// A program folder for a real wbrm04 process: the shipped data files, a word
// processor already chosen (no first-start question) and the remembered
// lawyer and firm empty, as a first start leaves them, so that every run
// starts from the same case. False when it could not be made.
inline bool MakeRealProgramFolder(const QString& path) {
    QDir program(path);
    if (!program.mkpath(QStringLiteral("."))) return false;
    const QDir data(QStringLiteral(BRENMOOR_DATA_DIR));
    for (const QString& name : data.entryList(QDir::Files)) {
        if (!QFile::copy(data.filePath(name), program.filePath(name))) return false;
    }
    QFile choice(program.filePath(QStringLiteral("brmwpcheck.txt")));
    if (!choice.open(QIODevice::WriteOnly) || choice.write("xdg-open\r\n") < 0) return false;
    QFile remembered(program.filePath(QStringLiteral("brmmem.txt")));
    if (!remembered.open(QIODevice::WriteOnly)) return false;
    for (int line = 0; line < 15; ++line) {
        if (remembered.write("  \r\n") < 0) return false;
    }
    return true;
}

}  // namespace brenmoor::uitest
