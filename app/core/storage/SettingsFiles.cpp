/*
 * Keeps the program's small files in the program directory: the default client-file folder in
 * brm2004f.ini, the remembered lawyer and firm values in brmmem.txt, and the removal of
 * brmtemp.txt. RememberedFields hands out pointers into a case's fields in file order. The read
 * functions write through those pointers and WriteRememberedFile reads through them, so the case
 * must outlive the list. Every write goes through WriteTextLinesSafely.
 */
#include "core/storage/SettingsFiles.h"

#include <exception>
#include <system_error>

#include "core/model/SupportCase.h"
#include "core/text/TextFile.h"

namespace brenmoor {

std::optional<std::filesystem::path> ReadSettings(const std::filesystem::path& programDirectory) {
    const auto lines = ReadTextLines(programDirectory / kSettingsFileName);
    if (!lines || lines->empty() || lines->front().empty()) return std::nullopt;
    const std::filesystem::path folder = lines->front();
    std::error_code error;
    // The error_code overload makes an unreadable or missing path count as no folder instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

bool WriteSettings(const std::filesystem::path& programDirectory, const std::filesystem::path& folder) {
    return WriteTextLinesSafely(programDirectory / kSettingsFileName, {folder.string()});
}

namespace {

// The lines of brmmem.txt that hold values; fewer when the file is short.
std::optional<std::vector<std::string>> ReadMemoryLines(const std::filesystem::path& programDirectory) {
    auto lines = ReadTextLines(programDirectory / kMemoryFileName);
    // Lines past the 14th are dropped, so the 15-line file that is created new reads as complete.
    if (lines && lines->size() > kRememberedLineCount) lines->resize(kRememberedLineCount);
    return lines;
}

void FillFields(const std::vector<std::string>& lines, const RememberedFieldList& fields) {
    // Only as many fields as there are lines are set; ReadMemoryLines never returns more lines
    // than the list holds.
    for (std::size_t i = 0; i < lines.size(); ++i) *fields[i] = lines[i];
}

}  // namespace

bool ReadRemembered(const std::filesystem::path& programDirectory, const RememberedFieldList& fields) {
    const auto lines = ReadMemoryLines(programDirectory);
    if (!lines) return false;
    FillFields(*lines, fields);
    return lines->size() == kRememberedLineCount;
}

void ReadRememberedAtStart(const std::filesystem::path& programDirectory, const RememberedFieldList& fields) {
    const std::filesystem::path file = programDirectory / kMemoryFileName;
    std::vector<std::string> lines;
    if (const auto read = ReadMemoryLines(programDirectory)) {
        lines = *read;
        FillFields(lines, fields);
        if (lines.size() == kRememberedLineCount) return;
    } else {
        // Replacing a file we could not read would throw its contents away.
        std::error_code error;
        // A new file is written only when the path is not there at all; a dangling link or a
        // status error leaves the file alone.
        if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found) return;
    }
    // Keep what a short file held: those are the user's remembered values.
    lines.resize(kNewMemoryFileLineCount, kNewMemoryFileLine);
    WriteTextLinesSafely(file, lines);
}

bool WriteRememberedFile(const std::filesystem::path& programDirectory, const RememberedFieldList& fields) {
    std::vector<std::string> lines;
    lines.reserve(fields.size());
    for (const std::string* field : fields) lines.push_back(*field);
    return WriteTextLinesSafely(programDirectory / kMemoryFileName, lines);
}

RememberedFieldList RememberedFields(SupportCase& supportCase) {
    DocumentInformation& info = supportCase.documentInformation;
    std::array<std::string, 4>& reserved = supportCase.reservedRemembered;
    return {&info.county,   &info.lawyerName, &info.firmName,  &info.firmStreet, &info.firmCity,
            &info.firmState, &info.firmZip,   &info.firmPhone, &reserved[0],     &reserved[1],
            &reserved[2],    &reserved[3],    &info.lawyerPin, &info.firmFax};
}

void RemoveTemporaryFile(const std::filesystem::path& programDirectory) {
    std::error_code error;
    std::filesystem::remove(programDirectory / kTemporaryFileName, error);
}

}  // namespace brenmoor
