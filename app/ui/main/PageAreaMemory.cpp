/*
 * Keeps one page-area size in an INI file through QSettings, stamped with the set-up key that
 * CurrentKey builds. Remember writes the key and the size together, creating the file's folder
 * first. Remembered gives nothing when the file is absent, the stored key differs from the current
 * one, or the size is invalid or empty.
 */
#include "ui/main/PageAreaMemory.h"

#include <QApplication>
#include <QFont>
#include <QSettings>
#include <QStyle>
#include <system_error>

#include "core/ProgramVersion.h"

namespace brenmoor {
namespace {

const QString kKey = QStringLiteral("pageArea/key");
const QString kSize = QStringLiteral("pageArea/size");

QString FileName(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

}  // namespace

PageAreaMemory::PageAreaMemory(std::filesystem::path file) : file_(std::move(file)) {}

QString PageAreaMemory::CurrentKey() {
    const QStyle* style = QApplication::style();
    // The parts are joined with "|": font key, style name (empty when there is no style), pixel
    // ratio and program version.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(QApplication::font().key(), style != nullptr ? style->name() : QString())
        .arg(qApp->devicePixelRatio())
        .arg(QString::fromLatin1(ProgramVersion()));
}

std::optional<QSize> PageAreaMemory::Remembered() const {
    std::error_code error;
    // With the error code a failed check does not throw; it simply counts as no file.
    if (!std::filesystem::exists(file_, error)) return std::nullopt;
    const QSettings settings(FileName(file_), QSettings::IniFormat);
    if (settings.value(kKey).toString() != CurrentKey()) return std::nullopt;
    const QSize size = settings.value(kSize).toSize();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

void PageAreaMemory::Remember(QSize size) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    QSettings settings(FileName(file_), QSettings::IniFormat);
    settings.setValue(kKey, CurrentKey());
    settings.setValue(kSize, size);
}

}  // namespace brenmoor
