#include "core/engine/PreviousTables.h"

#include <unistd.h>

#include <cctype>
#include <ctime>
#include <system_error>
#include <vector>

#include "core/engine/GuidelineTable.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

bool IsIsoDate(std::string_view name) {
    if (name.size() != 10 || name[4] != '-' || name[7] != '-') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

bool Fail(std::string* why, const std::string& reason) {
    if (why != nullptr) *why = reason;
    return false;
}

}  // namespace

bool IsGuidelineTableFileName(std::string_view name) {
    return name.size() == 7 && name.substr(0, 6) == "brmnoc" && name[6] >= '1' && name[6] <= '5';
}

std::optional<fs::path> PreviousTablesFolder(const fs::path& programDirectory) {
    std::error_code error;
    std::optional<fs::path> newest;
    for (fs::directory_iterator entry(programDirectory / kPreviousTablesFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!IsIsoDate(name) || !entry->is_directory(error)) continue;
        if (!newest || name > newest->filename().string()) newest = entry->path();
    }
    return newest;
}

bool KeepPreviousTables(const fs::path& programDirectory, const std::string& date, std::string* why) {
    if (!IsIsoDate(date)) return Fail(why, "not a date: " + date);
    const fs::path kept = programDirectory / kPreviousTablesFolder;
    std::error_code error;
    fs::create_directories(kept, error);
    if (error) return Fail(why, error.message());

    // The new set is gathered beside the others under a name that is not a
    // date, so that an interrupted copy is never taken for a set.
    const fs::path gathering = kept / (".new-" + std::to_string(::getpid()));
    fs::remove_all(gathering, error);
    fs::create_directory(gathering, error);
    if (error) return Fail(why, error.message());
    for (int children = 1; children <= 5; ++children) {
        const std::string name = GuidelineTableFileName(children);
        const fs::path table = programDirectory / name;
        if (!fs::exists(table, error)) continue;
        const auto bytes = ReadFileBytes(table);
        std::error_code written;
        if (!bytes || !WriteFileSafely(gathering / name, *bytes, &written)) {
            fs::remove_all(gathering, error);
            return Fail(why, bytes ? written.message() : "cannot read " + name);
        }
    }

    // A set kept earlier the same day is moved aside before the new one takes
    // its name, and put back if that fails.
    const fs::path target = kept / date;
    const fs::path aside = kept / (".old-" + std::to_string(::getpid()));
    fs::remove_all(aside, error);
    const bool hadSameDay = fs::exists(target, error);
    if (hadSameDay) {
        fs::rename(target, aside, error);
        if (error) {
            fs::remove_all(gathering, error);
            return Fail(why, error.message());
        }
    }
    fs::rename(gathering, target, error);
    if (error) {
        const std::string reason = error.message();
        if (hadSameDay) fs::rename(aside, target, error);
        fs::remove_all(gathering, error);
        return Fail(why, reason);
    }
    fs::remove_all(aside, error);

    // Only the last set is kept.
    std::vector<fs::path> older;
    for (fs::directory_iterator entry(kept, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name != date && IsIsoDate(name)) older.push_back(entry->path());
    }
    for (const fs::path& folder : older) fs::remove_all(folder, error);
    return true;
}

std::string TodayIsoDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return "1970-01-01";
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

}  // namespace brenmoor
