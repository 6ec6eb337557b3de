#include "core/update/UpdateRun.h"

#include <map>
#include <system_error>

#include "core/engine/PreviousTables.h"
#include "core/text/TextFile.h"
#include "core/update/UpdateList.h"
#include "core/update/UpdateManifest.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

std::string OnServer(const std::string& name) { return kUpdateServerFolder + name; }

// The digests the maker signed, or why there are none.
struct SignedDigests {
    std::map<std::string, std::string> digests;
    const char* problem = nullptr;
};

SignedDigests FetchSignedDigests(UpdateServer& server, const UpdatePublicKey& key) {
    const auto manifest = server.Fetch(OnServer(kUpdateManifestFile));
    const auto signature = manifest ? server.Fetch(OnServer(kUpdateSignatureFile)) : std::nullopt;
    SignedDigests trusted;
    if (!manifest || !signature) trusted.problem = kUpdateStatusUnsigned;
    else if (!UpdateSignatureMatches(*manifest, *signature, key)) trusted.problem = kUpdateStatusBadSignature;
    else trusted.digests = ParseUpdateManifest(*manifest);
    return trusted;
}

// A replaced program keeps its permissions (an executable stays one).
unsigned PermissionsFor(const fs::path& file) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) return 0644;
    return static_cast<unsigned>(status.permissions() & fs::perms::all);
}

class Update {
public:
    Update(const fs::path& folder, UpdateServer& server) : folder_(folder), server_(server) {}

    // The file's remark.
    std::string Install(const std::string& name, const SignedDigests& trusted) {
        if (!IsPlainFileName(name)) return std::string(kUpdateRefusedNotPlain) + kUpdateNothingWritten;
        const fs::path file = folder_ / fs::path(name);
        std::error_code error;
        const std::string kept = fs::exists(file, error) ? kUpdateOldFileKept : kUpdateNothingWritten;
        if (trusted.problem != nullptr) return kUpdateRefusedUnsigned + kept;
        const auto digest = trusted.digests.find(name);
        if (digest == trusted.digests.end()) return kUpdateRefusedUnlisted + kept;

        const auto current = ReadFileBytes(file);
        if (current && Sha256Hex(*current) == digest->second) return kUpdateRemarkCurrent;
        const auto bytes = server_.Fetch(OnServer(name));
        if (!bytes) return kUpdateRefusedDownload + server_.LastFailure() + kept;
        if (Sha256Hex(*bytes) != digest->second) return kUpdateRefusedTampered + kept;
        if (IsGuidelineTableFileName(name)) {
            if (const std::string why = KeepTablesOnce(); !why.empty()) return kUpdateRefusedTables + why + kept;
        }
        std::error_code why;
        if (!WriteFileSafely(file, *bytes, &why, PermissionsFor(file))) {
            return kUpdateRefusedWrite + (why ? why.message() : std::string("unknown reason")) + kept;
        }
        return kUpdateRemarkInstalled;
    }

private:
    // Before the first table of a run is replaced, all five as they are are
    // kept; a table whose set cannot be kept is not replaced. Empty when kept.
    std::string KeepTablesOnce() {
        if (tablesKept_) return {};
        std::string why;
        tablesKept_ = KeepPreviousTables(folder_, TodayIsoDate(), &why);
        return tablesKept_ ? std::string() : why.empty() ? std::string("unknown reason") : why;
    }

    fs::path folder_;
    UpdateServer& server_;
    bool tablesKept_ = false;
};

bool Accepted(const UpdateRow& row) { return row.remark == kUpdateRemarkInstalled || row.remark == kUpdateRemarkCurrent; }

}  // namespace

std::string UpdateStatusNoList(const std::string& server, const std::string& reason) {
    return std::string(kUpdateStatusFailed) + " - the update server " + server + " did not send its list of files: " +
           reason + ".";
}

bool UpdateResult::Complete() const {
    if (status != kUpdateStatusComplete) return false;
    for (const UpdateRow& row : rows) {
        if (!Accepted(row)) return false;
    }
    return true;
}

UpdateResult RunUpdate(const fs::path& folder, const UpdateSettings& settings, UpdateServer& server,
                       const UpdateProgress& progress) {
    UpdateResult result;
    const auto tellStatus = [&](const std::string& status) {
        result.status = status;
        if (progress.status) progress.status(status);
    };
    const auto tellRows = [&] {
        if (progress.rows) progress.rows(result.rows);
    };
    tellStatus(kUpdateStatusChecking);
    tellRows();
    if (!settings.problem.empty()) {
        tellStatus(settings.problem);
        return result;
    }
    // Earlier versions kept their working lists in the program folder.
    std::error_code ignored;
    fs::remove(folder / kUpdateListFile, ignored);
    fs::remove(folder / kUpdateLinesFile, ignored);

    const auto list = server.Fetch(OnServer(kUpdateListFile));
    if (!list) {
        tellStatus(UpdateStatusNoList(settings.server, server.LastFailure()));
        return result;
    }
    const std::vector<std::string> names = UpdateListNames(*list);
    for (const std::string& name : names) result.rows.push_back({name, kUpdateRemarkPending});
    tellRows();

    const SignedDigests trusted = names.empty() ? SignedDigests{} : FetchSignedDigests(server, settings.publicKey);
    Update update(folder, server);
    bool allAccepted = true;
    for (UpdateRow& row : result.rows) {
        row.remark = kUpdateRemarkDownloading;
        tellRows();
        row.remark = update.Install(row.name, trusted);
        allAccepted = allAccepted && Accepted(row);
        tellRows();
    }
    if (trusted.problem != nullptr) tellStatus(trusted.problem);
    else tellStatus(allAccepted ? kUpdateStatusComplete : kUpdateStatusSomeRefused);
    return result;
}

}  // namespace brenmoor
