#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "core/documents/PdfArchiveInformation.h"

namespace brenmoor {

struct RtfDocument;

// Writes the document's printed pages as a PDF for e-filing archives:
// PDF/A-1b (fonts embedded, sRGB output intent, XMP metadata), its text
// searchable, titled and with the case's docket as subject and the lawyer as
// author. The file is written safely (a temporary file renamed over
// `target`) with `permissions`. False, and the system's reason in `reason`
// when it gives one, when it could not be written.
bool WriteArchivePdf(const RtfDocument& document, const QString& fontFamily, const PdfDocumentInformation& information,
                     const std::filesystem::path& target, std::string* reason = nullptr, unsigned permissions = 0644);

}  // namespace brenmoor
