#include "ProgramFolder.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include "core/storage/FileStamp.h"
#include "core/storage/UserFolders.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

using Record = std::map<std::string, std::string>;  // file name -> digest as installed

// One line per data file: its digest, a blank, its name.
Record ReadRecord(const fs::path& folder) {
    Record record;
    const auto lines = ReadTextLines(folder / kInstalledRecordName);
    if (!lines) return record;
    for (const std::string& line : *lines) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank + 1 >= line.size()) continue;
        record[line.substr(blank + 1)] = line.substr(0, blank);
    }
    return record;
}

bool WriteRecord(const fs::path& folder, const Record& record) {
    std::vector<std::string> lines;
    for (const auto& [name, digest] : record) lines.push_back(digest + ' ' + name);
    return WriteTextLinesSafely(folder / kInstalledRecordName, lines);
}

bool IsExecutable(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::file_status status = entry.status(error);
    return !error && (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// The executable in the folder is a link to the installed one. A link that
// points elsewhere (an older installation) is set right; a file of its own
// (an update) stays.
bool LinkExecutable(const fs::path& target, const fs::path& link, PreparedFolder& prepared) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(link, error);
    if (fs::is_symlink(status)) {
        if (fs::read_symlink(link, error) == target && !error) return true;
        fs::remove(link, error);
    } else if (fs::exists(status)) {
        return true;
    }
    fs::create_symlink(target, link, error);
    if (error) {
        prepared.failure = "cannot link " + link.string() + ": " + error.message();
        return false;
    }
    prepared.broughtIn.push_back(link.filename().string());
    return true;
}

bool CopyDataFile(const fs::path& source, const fs::path& copy, const std::string& bytes, PreparedFolder& prepared) {
    if (!WriteFileSafely(copy, bytes)) {
        prepared.failure = "cannot write " + copy.string();
        return false;
    }
    prepared.broughtIn.push_back(source.filename().string());
    return true;
}

}  // namespace

fs::path DefaultUserProgramFolder() {
    const fs::path data = UserBaseFolder("XDG_DATA_HOME", fs::path(".local") / "share");
    return data.empty() ? data : data / "brenmoor-2004";
}

bool IsUsersOwnFile(const std::string& name) {
    static const char* const kOwnFiles[] = {
        "brm2004f.ini", "brmmem.txt",    "brmlawy.txt", "brmwpcheck.txt",
        "brmsrtx.txt",  "brmpr.txt",     "brmtxfont.txt", "brmupdate.ini",
    };
    const std::string lower = AsciiLowerCase(name);
    if (std::find(std::begin(kOwnFiles), std::end(kOwnFiles), lower) != std::end(kOwnFiles)) return true;
    return lower.ends_with(".brm") || lower.ends_with(".dat");
}

PreparedFolder PrepareProgramFolder(const fs::path& installed, const fs::path& folder) {
    PreparedFolder prepared;
    std::error_code error;
    if (!fs::is_directory(installed, error)) {
        prepared.failure = "no installed copy in " + installed.string();
        return prepared;
    }
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) {
        prepared.failure = "cannot create " + folder.string();
        return prepared;
    }

    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(installed, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    if (error) {
        prepared.failure = "cannot read " + installed.string() + ": " + error.message();
        return prepared;
    }
    std::sort(entries.begin(), entries.end());

    Record record = ReadRecord(folder);
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || name == kStarterName || name == kInstalledRecordName) continue;
        const fs::path mine = folder / name;
        if (IsExecutable(entry)) {
            if (!LinkExecutable(entry.path(), mine, prepared)) return prepared;
            continue;
        }
        const auto bytes = ReadFileBytes(entry.path());
        if (!bytes) {
            prepared.failure = "cannot read " + entry.path().string();
            return prepared;
        }
        const std::string digest = ContentDigest(*bytes);
        const auto current = ReadFileBytes(mine);
        if (!current && !fs::exists(fs::symlink_status(mine, error))) {
            if (!CopyDataFile(entry.path(), mine, *bytes, prepared)) return prepared;
            record[name] = digest;
            continue;
        }
        if (IsUsersOwnFile(name) || !current) continue;
        const std::string currentDigest = ContentDigest(*current);
        if (currentDigest == digest) {
            record[name] = digest;
        } else if (const auto known = record.find(name); known != record.end() && known->second == currentDigest) {
            if (!CopyDataFile(entry.path(), mine, *bytes, prepared)) return prepared;
            record[name] = digest;
        } else {
            prepared.keptChanged.push_back(name);
        }
    }
    if (!WriteRecord(folder, record)) {
        prepared.failure = "cannot write " + (folder / kInstalledRecordName).string();
        return prepared;
    }
    prepared.ok = true;
    return prepared;
}

}  // namespace brenmoor
