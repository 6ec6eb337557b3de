#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "core/documents/PdfArchiveInformation.h"

namespace brenmoor {

// The program beside brenmoor-calc that paints a document's pages as the
// preview's Save as PDF does.
inline constexpr const char* kPdfWriterProgram = "brenmoor-pdf";

// True for an output file name ending in ".pdf" (any case).
bool IsPdfFileName(const std::filesystem::path& file);

// Hands the RTF text to brenmoor-pdf of `programFolder` (on its standard
// input, with the information as arguments, never through a shell), which
// writes `output`. 0, or 3 after one line on `err`.
int WritePdfDocument(const std::filesystem::path& programFolder, const std::filesystem::path& output,
                     const std::string& rtf, const PdfDocumentInformation& information, std::ostream& err);

}  // namespace brenmoor
