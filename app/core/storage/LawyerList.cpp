#include "core/storage/LawyerList.h"

#include <exception>
#include <utility>

#include "core/model/AffidavitData.h"
#include "core/text/FixedWidthText.h"
#include "core/text/TextFile.h"
#include "core/model/DocumentInformation.h"

namespace brenmoor {
namespace {

std::filesystem::path LawyerFile(const std::filesystem::path& programDirectory) {
    return programDirectory / kLawyerListFileName;
}

}  // namespace

std::string BuildLawyerLine(std::string_view name, std::string_view pin) {
    const std::string shortName = CharSlice(TrimBlanks(name), 0, kLawyerNameWidth);
    const std::string shortPin = CharSlice(TrimBlanks(pin), 0, kLawyerPinWidth);
    return PadRight(shortName, kLawyerNameWidth) + AlignRight(shortPin, kLawyerPinWidth);
}

std::string LawyerLineName(std::string_view line) { return TrimBlanks(CharSlice(line, 0, kLawyerNameWidth)); }

std::string LawyerLinePin(std::string_view line) {
    const std::size_t length = CharCount(line);
    const std::size_t start = length > kLawyerPinWidth ? length - kLawyerPinWidth : 0;
    return TrimBlanks(CharSlice(line, start));
}

std::vector<std::string> ReadLawyerFile(const std::filesystem::path& programDirectory) {
    std::vector<std::string> lines;
    const auto fileLines = ReadTextLines(LawyerFile(programDirectory));
    if (!fileLines) return lines;
    for (const std::string& line : *fileLines) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

bool WriteLawyerFile(const std::filesystem::path& programDirectory, const std::vector<std::string>& lines) {
    std::vector<std::string> fileLines = lines;
    fileLines.emplace_back();
    return WriteTextLinesSafely(LawyerFile(programDirectory), fileLines);
}

std::vector<std::string> OpenLawyerList(const std::filesystem::path& programDirectory) {
    std::vector<std::string> list;
    for (std::string& line : ReadLawyerFile(programDirectory)) InsertSorted(list, std::move(line));
    return list;
}

void ChooseLawyer(std::string_view line, DocumentInformation& information) {
    information.lawyerName = LawyerLineName(line);
    information.lawyerPin = LawyerLinePin(line);
}

}  // namespace brenmoor
