#include "core/storage/PreviewSettings.h"

#include "core/text/LeadingNumber.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// Zooms outside what the steps can reach come from a damaged file, not from
// the preview; they would make the text unreadable.
constexpr int kSmallestZoom = 10;
constexpr int kLargestZoom = 400;

}  // namespace

std::optional<PreviewSettings> ReadPreviewSettings(const std::filesystem::path& programDirectory) {
    const auto lines = ReadTextLines(programDirectory / kPreviewSettingsFile);
    if (!lines || lines->size() < 2) return std::nullopt;
    const double zoom = LeadingNumber((*lines)[1]);
    if (!(zoom >= kSmallestZoom && zoom <= kLargestZoom)) return std::nullopt;
    return PreviewSettings{(*lines)[0], static_cast<int>(zoom)};
}

bool WritePreviewSettings(const std::filesystem::path& programDirectory, const PreviewSettings& settings) {
    return WriteTextLinesSafely(programDirectory / kPreviewSettingsFile,
                                {settings.fontName, " " + std::to_string(settings.zoomPercent) + " "});
}

bool ClearPreviewSettings(const std::filesystem::path& programDirectory) {
    return WriteFileSafely(programDirectory / kPreviewSettingsFile, "");
}

int ZoomInStep(int zoomPercent) {
    if (zoomPercent >= 390) return zoomPercent;
    // Two tests on purpose: 100 first becomes 110, which is then above 100.
    if (zoomPercent <= 100) zoomPercent += 10;
    if (zoomPercent > 100) zoomPercent += 20;
    return zoomPercent;
}

int ZoomOutStep(int zoomPercent) {
    if (zoomPercent <= 20) return zoomPercent;
    if (zoomPercent <= 100) zoomPercent -= 10;
    if (zoomPercent > 100) zoomPercent -= 20;
    return zoomPercent;
}

std::string ReadLastPrinter(const std::filesystem::path& programDirectory) {
    const auto lines = ReadTextLines(programDirectory / kPrinterFile);
    if (!lines || lines->empty()) return {};
    return lines->front();
}

bool WriteLastPrinter(const std::filesystem::path& programDirectory, const std::string& deviceName) {
    return WriteTextLinesSafely(programDirectory / kPrinterFile, {deviceName});
}

std::string PrintFailureText(const std::string& printerName) {
    const std::string printer = printerName.empty() ? "the default printer" : "the printer " + printerName;
    return "The document could not be printed on " + printer +
           ". Check that the printer is switched on and connected, or use Save as PDF.\n\n(Error " +
           std::to_string(kPrinterError) + ")";
}

std::string NoPrinterText() { return kNoPrinterInstalled; }

std::string PdfFailureText(const std::filesystem::path& file, const std::string& reason) {
    return "The document could not be saved as a PDF file:\n\n" + file.string() + "\n\n" +
           (reason.empty() ? std::string("The file could not be written.") : reason) + "\n\n(Error " +
           std::to_string(kPdfWriteError) + ")";
}

}  // namespace brenmoor
