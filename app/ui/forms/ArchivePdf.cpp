#include "ui/forms/ArchivePdf.h"

#include <QBuffer>
#include <QPdfWriter>
#include <system_error>

#include "core/documents/RtfDocument.h"
#include "core/text/TextFile.h"
#include "ui/forms/QtRtfTextDocument.h"

namespace brenmoor {
namespace {

// Fine enough that the text's positions are those of the laid-out page.
constexpr int kPdfResolution = 1200;

}  // namespace

bool WriteArchivePdf(const RtfDocument& document, const QString& fontFamily, const PdfDocumentInformation& information,
                     const std::filesystem::path& target, std::string* reason, unsigned permissions) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(kPdfResolution);
        writer.setTitle(QString::fromStdString(information.title));
        writer.setCreator(QString::fromStdString(information.creator));
        if (!PaintPages(writer, document, fontFamily)) return false;
    }
    // Qt's information names no author or subject: they are added, in the
    // information dictionary and the XMP alike.
    const std::optional<std::string> pdf =
        WithArchiveInformation(bytes.data().toStdString(), information, PdfMomentNow());
    if (!pdf) return false;
    std::error_code why;
    if (!WriteFileSafely(target, *pdf, &why, permissions)) {
        if (reason != nullptr && why) *reason = "The system says: " + why.message() + ".";
        return false;
    }
    return true;
}

}  // namespace brenmoor
