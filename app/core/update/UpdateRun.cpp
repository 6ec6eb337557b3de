#include "core/update/UpdateRun.h"

#include <map>

#include "core/engine/PreviousTables.h"
#include "core/text/TextFile.h"
#include "core/update/UpdateList.h"
#include "core/update/UpdateManifest.h"

namespace brenmoor {
namespace {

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
unsigned PermissionsFor(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) return 0644;
    return static_cast<unsigned>(status.permissions() & std::filesystem::perms::all);
}

class Update {
public:
    Update(const std::filesystem::path& folder, UpdateServer& server) : folder_(folder), server_(server) {}

    bool FetchList() {
        const auto list = server_.Fetch(OnServer(kUpdateListFile));
        if (list) WriteFileSafely(folder_ / kUpdateListFile, *list);
        list_ = list.value_or(std::string());
        return list.has_value();
    }

    bool FetchFile(const std::string& name, const SignedDigests& trusted) {
        if (!IsPlainFileName(name)) return false;
        const auto digest = trusted.digests.find(name);
        if (digest == trusted.digests.end()) return false;
        const auto bytes = server_.Fetch(OnServer(name));
        if (!bytes || Sha256Hex(*bytes) != digest->second) return false;
        const std::filesystem::path file = folder_ / std::filesystem::path(name);
        if (IsGuidelineTableFileName(name) && !KeepTablesOnce(file, *bytes)) return false;
        return WriteFileSafely(file, *bytes, nullptr, PermissionsFor(file));
    }

    const std::string& list() const { return list_; }

private:
    // Before the first table of a run is replaced, all five as they are are
    // kept; a table whose set cannot be kept is not replaced.
    bool KeepTablesOnce(const std::filesystem::path& table, const std::string& bytes) {
        if (tablesKept_) return true;
        if (ReadFileBytes(table) == bytes) return true;
        tablesKept_ = KeepPreviousTables(folder_, TodayIsoDate());
        return tablesKept_;
    }

    std::filesystem::path folder_;
    UpdateServer& server_;
    std::string list_;
    bool tablesKept_ = false;
};

}  // namespace

bool UpdateResult::Complete() const {
    if (status != kUpdateStatusComplete) return false;
    for (const UpdateRow& row : rows) {
        if (row.remark != kUpdateRemarkSuccess) return false;
    }
    return true;
}

UpdateResult RunUpdate(const std::filesystem::path& folder, const UpdateSettings& settings, UpdateServer& server,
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

    Update update(folder, server);
    update.FetchList();
    WriteFileSafely(folder / kUpdateLinesFile, UpdateListLinesText(update.list()));
    const std::vector<std::string> names = UpdateListNames(update.list());
    for (const std::string& name : names) result.rows.push_back({name, kUpdateRemarkPending});
    tellRows();

    const SignedDigests trusted = names.empty() ? SignedDigests{} : FetchSignedDigests(server, settings.publicKey);
    for (UpdateRow& row : result.rows) {
        row.remark = kUpdateRemarkDownloading;
        tellRows();
        row.remark = update.FetchFile(row.name, trusted) ? kUpdateRemarkSuccess : kUpdateRemarkFailed;
        tellRows();
    }

    // The last download once more: it decides the status line.
    const bool repeated = names.empty() ? update.FetchList() : update.FetchFile(names.back(), trusted);
    if (trusted.problem != nullptr) tellStatus(trusted.problem);
    else tellStatus(repeated ? kUpdateStatusComplete : kUpdateStatusFailed);
    return result;
}

}  // namespace brenmoor
