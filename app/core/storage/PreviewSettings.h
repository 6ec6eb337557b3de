#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brenmoor {

// The preview's viewing font and zoom, kept in brmtxfont.txt in the program
// directory: line 1 the font name, line 2 the zoom in percent.
inline constexpr const char* kPreviewSettingsFile = "brmtxfont.txt";
// The device name of the printer last chosen in Printer Selection.
inline constexpr const char* kPrinterFile = "brmpr.txt";

inline constexpr int kDefaultZoomPercent = 100;

struct PreviewSettings {
    std::string fontName;  // empty: the preview's default font
    int zoomPercent = kDefaultZoomPercent;
    bool operator==(const PreviewSettings&) const = default;
};

// The settings in brmtxfont.txt; nothing when the file is missing, empty,
// unreadable or holds no usable zoom, and the preview keeps its defaults.
std::optional<PreviewSettings> ReadPreviewSettings(const std::filesystem::path& programDirectory);

// Writes the font name and the zoom (" 130 ": a blank on each side). False
// when it could not be written; the old file is then kept.
bool WritePreviewSettings(const std::filesystem::path& programDirectory, const PreviewSettings& settings);

// "Default Viewing Font ": the file stays, empty, so the next preview opens
// with the defaults.
bool ClearPreviewSettings(const std::filesystem::path& programDirectory);

// The zoom steps of the preview's menu. In: +10 up to 100, +20 above, nothing
// from 390 on (90 -> 100, 100 -> 130, 110 -> 130). Out: -10 up to 100, -20
// above, nothing from 20 down (130 -> 110, 110 -> 90, 100 -> 90).
int ZoomInStep(int zoomPercent);
int ZoomOutStep(int zoomPercent);

// Line 1 of brmpr.txt; empty when it cannot be read.
std::string ReadLastPrinter(const std::filesystem::path& programDirectory);
bool WriteLastPrinter(const std::filesystem::path& programDirectory, const std::string& deviceName);

// A failed print: which printer, then the printer error's number once at
// the end.
inline constexpr int kPrinterError = 482;
std::string PrintFailureText(const std::string& printerName);

// Printing with no printer installed at all: what to do instead.
inline constexpr const char* kNoPrinterInstalled =
    "No printer is installed. Use Save as PDF, or add a printer in the system settings.";
std::string NoPrinterText();

// A PDF that could not be saved: which file, the reason in words (or the
// system's reason when none can be given), then the error's number once at
// the end.
inline constexpr int kPdfWriteError = 75;
std::string PdfFailureText(const std::filesystem::path& file, const std::string& reason);

}  // namespace brenmoor
