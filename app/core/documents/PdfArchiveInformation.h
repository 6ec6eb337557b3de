#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/documents/DocumentKind.h"

namespace brenmoor {

struct SupportCase;

// What an archived PDF of a document says about itself: the document's own
// title, the case's docket number as its subject and the lawyer as its
// author (each left out when empty), and the program that made it.
struct PdfDocumentInformation {
    std::string title;
    std::string subject;
    std::string author;
    std::string creator = "Brenmoor 2004";
};

// The information of a document of `kind` made from the case; for a file
// the program did not generate (kind none) only `title`, which the caller
// gives.
PdfDocumentInformation PdfInformationOf(const SupportCase& supportCase, DocumentKind kind);
// The information of the file a preview shows, titled `title`: a document
// generated from the case (a temporary document file) also carries the
// case's docket and lawyer; a shipped file only its title.
PdfDocumentInformation PdfInformationOfFile(const SupportCase& supportCase, const std::string& fileName,
                                            std::string title);

// The moment a PDF is made, in the two forms its information carries.
struct PdfMoment {
    std::string pdfDate;  // "D:20041115143005Z"
    std::string xmpDate;  // "2004-11-15T14:30:05Z"
};
PdfMoment PdfMomentNow();

// `pdf` (as Qt writes it for PDF/A-1b: a classic cross-reference table, a
// document information dictionary and an XMP metadata stream) with that
// dictionary and stream replaced by ones that carry `information`, the two
// saying the same as PDF/A requires. The change is an incremental update
// appended to the file, so every byte before it stays as written. Nothing
// when the file is not laid out so.
std::optional<std::string> WithArchiveInformation(std::string_view pdf, const PdfDocumentInformation& information,
                                                  const PdfMoment& moment);

}  // namespace brenmoor
