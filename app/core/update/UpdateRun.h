#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/update/UpdateSettings.h"

namespace brenmoor {

// Paths on the update server, below its base address. The list is read in
// memory: no working copy of it is left in the program folder.
inline constexpr const char* kUpdateServerFolder = "2004autoupdate/";
inline constexpr const char* kUpdateListFile = "updatefiles.txt";
inline constexpr const char* kUpdateManifestFile = "updatemanifest.txt";
inline constexpr const char* kUpdateSignatureFile = "updatemanifest.sig";
// Working lists that earlier versions left in the program folder; removed.
inline constexpr const char* kUpdateLinesFile = "updatefiles2.txt";

// The status line of the updater's window.
inline constexpr const char* kUpdateStatusChecking = "Please wait...checking our internet server for updates...";
inline constexpr const char* kUpdateStatusComplete = "Update complete!";
inline constexpr const char* kUpdateStatusFailed = "Unable to download";
inline constexpr const char* kUpdateStatusUnsigned =
    "Unable to download - the update server did not send its signed list of files, so no files were replaced.";
inline constexpr const char* kUpdateStatusBadSignature =
    "Unable to download - the update's signature does not match the Brenmoor's key, so no files were replaced.";
inline constexpr const char* kUpdateStatusSomeRefused =
    "Update finished - some files were not replaced; each one's remark says why.";
// "Unable to download - the update server SERVER did not send its list of
// files: REASON."
std::string UpdateStatusNoList(const std::string& server, const std::string& reason);

// The remarks: one per file.
inline constexpr const char* kUpdateRemarkPending = "...pending";
inline constexpr const char* kUpdateRemarkDownloading = "...downloading...";
inline constexpr const char* kUpdateRemarkInstalled = "installed";
inline constexpr const char* kUpdateRemarkCurrent = "already current";
// Why a file was refused; the remark then ends with kUpdateOldFileKept, or
// with kUpdateNothingWritten when there was no file of that name.
inline constexpr const char* kUpdateRefusedTampered = "does not match the signed list of files";
inline constexpr const char* kUpdateRefusedUnlisted = "is not in the signed list of files";
inline constexpr const char* kUpdateRefusedUnsigned = "could not be checked: there is no signed list of files";
inline constexpr const char* kUpdateRefusedNotPlain = "is not a plain file name";
inline constexpr const char* kUpdateRefusedDownload = "could not be downloaded: ";
inline constexpr const char* kUpdateRefusedWrite = "could not be written: ";
inline constexpr const char* kUpdateRefusedTables = "the previous tables could not be kept: ";
inline constexpr const char* kUpdateOldFileKept = " - the old file is kept";
inline constexpr const char* kUpdateNothingWritten = " - nothing was written";

// The help of "Click here if any files failed to update".
inline constexpr const char* kUpdateFailHelpTitle = "Help - Files Fail To Update";
inline constexpr const char* kUpdateFailHelp =
    "Please try updating your files again.  If you continue to recieve errors try again later.\n\n"
    "Each file's remark says why it was not updated.  A file that was not updated is kept as it was, so the "
    "Brenmoor goes on working with it.  When the status line names the update server and a reason, the server "
    "could not be reached: check the internet connection, or the server= line of brmupdate.ini in the program "
    "folder.";

// One file of the update server (a path below its base address, such as
// "2004autoupdate/updatefiles.txt"): its whole body, or nothing on any
// failure (unreachable, missing, too slow, too large).
class UpdateServer {
public:
    virtual ~UpdateServer() = default;
    virtual std::optional<std::string> Fetch(const std::string& path) = 0;
    // Why the last Fetch gave nothing, in words ("Connection refused").
    virtual std::string LastFailure() const { return "no answer"; }
};

struct UpdateRow {
    std::string name;
    std::string remark;
    bool operator==(const UpdateRow&) const = default;
};

struct UpdateResult {
    std::vector<UpdateRow> rows;
    std::string status;
    // Every row "installed" or "already current" and the status "Update
    // complete!".
    bool Complete() const;
};

// Told as the update goes, so that the window can repaint.
struct UpdateProgress {
    std::function<void(const std::string& status)> status;
    std::function<void(const std::vector<UpdateRow>& rows)> rows;
};

// The update: fetches the list, then each listed file into `folder`, each at
// most once. A file whose SHA-256 already is the signed one is "already
// current" and is not fetched. A file is replaced only when its name is a
// plain file name, its download is whole and its SHA-256 is the one of the
// manifest signed with the settings' key; it is written to a temporary file
// beside it and renamed over it ("installed"). Anything else leaves the old
// file and the row says why. Before the first guideline table is replaced,
// the five as they were are kept (core/engine/PreviousTables.h).
UpdateResult RunUpdate(const std::filesystem::path& folder, const UpdateSettings& settings, UpdateServer& server,
                       const UpdateProgress& progress = {});

}  // namespace brenmoor
