#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/documents/DocumentKind.h"

namespace brenmoor {

struct Session;

// A time of day on the 24-hour clock.
struct TimeOfDay {
    int hour = 0;  // 0 .. 23
    int minute = 0;
    int second = 0;
};

// The local time of day now.
TimeOfDay CurrentTimeOfDay();

// "h-mm-ssampm": 15:07:09 gives "3-07-09PM", 0:05:03 gives "12-05-03AM".
std::string FormatTemporaryTime(const TimeOfDay& time);

// The document's temporary file names in the program directory: the plain
// one, used again for every new document of the kind, and the time-stamped
// one used when the plain file cannot be written.
std::string PlainTemporaryName(DocumentKind kind);
std::string TimeStampedTemporaryName(DocumentKind kind, const TimeOfDay& time);

// The message shown when a document cannot be produced; the error code and
// the stage follow it.
std::string DocumentFailureMessage(DocumentKind kind);
std::string DocumentFailureText(DocumentKind kind, int errorCode, int stage);

// Error codes of the failures the pipeline tells apart.
inline constexpr int kAccessDeniedError = 70;      // the file is held open by another program
inline constexpr int kPathFileAccessError = 75;    // the folder or file cannot be reached
inline constexpr int kFileNotFoundError = 53;      // the launcher is missing or cannot start
inline constexpr int kPreviewError = 5;            // the preview refused a step
inline constexpr int kPathNotFoundError = 76;      // the folder is not there
inline constexpr int kDeviceError = 57;            // the disk refused the write

// Writes a finished document's text to `file` as ShowDocument writes it: in
// Windows-1252 followed by one line end, safely (never half a file). An
// existing file that may not be written is left alone. 0 when written, else
// one of the error codes above.
int WriteDocumentText(const std::filesystem::path& file, const std::string& text);

// Writes the finished document to its temporary file in the program
// directory and shows it in the preview; when the preview cannot take it the
// word processor launcher opens the file instead. Failures are told to the
// user with the document's message, the error code and the stage reached.
// `now` gives the time for a time-stamped name.
void ShowDocument(Session& session, DocumentKind kind, const std::string& text);
void ShowDocument(Session& session, DocumentKind kind, const std::string& text,
                  const std::function<TimeOfDay()>& now);

// Starts the word processor launcher "brm-wp" from the program directory
// with the full path of `fileName` (a name in the program directory) as its
// one argument. False when it could not be started.
bool OpenWithLauncher(Session& session, const std::string& fileName);

// The client questionnaire: shown in the preview when it can be, and handed
// to the launcher either way; both failures are silent.
void ShowQuestionnaire(Session& session);

// The guidelines text and the order form, opened in the word processor; a
// launcher that cannot be started is told to the user.
void OpenGuidelines(Session& session);
void OpenOrderForm(Session& session);

inline constexpr const char* kLauncherProgram = "brm-wp";
// The word-processor selector, beside the launcher.
inline constexpr const char* kSelectorProgram = "brmwpselect";
// The browser launcher: opens an address in the desktop's browser.
inline constexpr const char* kBrowserLauncherProgram = "urlproxy";
inline constexpr const char* kQuestionnaireFile = "questionaire.rtf";
inline constexpr const char* kGuidelinesFile = "guidelines.rtf";
inline constexpr const char* kOrderFormFile = "2005orderform.rtf";
inline constexpr const char* kPreviewCaptionPrefix = "PREVIEW - ";
inline constexpr const char* kLauncherMissingMessage =
    "Unable to find the file BRM-WP.EXE.  Be sure that it exists in the same location as WBRM04.EXE.  If not, "
    "please reinstall the Brenmoor.   All of your data files will be preserved.";

}  // namespace brenmoor
