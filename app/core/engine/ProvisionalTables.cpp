#include "core/engine/ProvisionalTables.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/engine/GuidelineTable.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// SHA-256 of data/brmnoc1 ... data/brmnoc5 as shipped (CR LF line ends).
// Replacing the shipped tables means taking their hashes out of this list.
constexpr std::array<std::string_view, 5> kProvisionalTableHashes = {
    "a56b0ad2df0dde2d9729f57c74c59c1ac15fdf7e1af3e271abf511d43843dd1b",
    "cb56cb7010730d3ab97d1421025050327f45bc5688bccfa67e9883f9561a48e1",
    "44a01d9a534f373b847235cd055466fa1426099a457764b3067767d03afabbba",
    "45631b09ff617333e38de97e83053fcf348b9f38816d93b786c438dcafc955c6",
    "122107e23deb32a44129a2fd06dface24f1191a2643f8b15c420335564daa9bf",
};

std::string Sha256Hex(std::string_view bytes) {
    // Safe to call more than once; hashing needs nothing it sets up, but the
    // library asks for it before any use.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data(), crypto_hash_sha256_BYTES * 2);
}

}  // namespace

bool IsProvisionalGuidelineTable(std::string_view bytes) {
    const std::string hash = Sha256Hex(bytes);
    return std::find(kProvisionalTableHashes.begin(), kProvisionalTableHashes.end(), hash) !=
           kProvisionalTableHashes.end();
}

bool HasProvisionalGuidelineTables(const std::filesystem::path& programDirectory) {
    return !ProvisionalGuidelineTables(programDirectory).empty();
}

std::vector<std::string> ProvisionalGuidelineTables(const std::filesystem::path& programDirectory) {
    std::vector<std::string> names;
    for (int children = 1; children <= 5; ++children) {
        const std::string name = GuidelineTableFileName(children);
        const auto bytes = ReadFileBytes(programDirectory / name);
        if (bytes && IsProvisionalGuidelineTable(*bytes)) names.push_back(name);
    }
    return names;
}

std::string ProvisionalTablesTooltip(const std::vector<std::string>& names) {
    if (names.empty()) return {};
    std::string text = names.size() == 5 ? "All five guideline tables are provisional: " : "Still provisional: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const char number = names[i].back();
        text += (i == 0 ? "" : ", ") + names[i] + " (" + number +
                (number == '1' ? " child)" : number == '5' ? " or more children)" : " children)");
    }
    text += names.size() == 5 ? "." : ". The other tables are official.";
    return text;
}

}  // namespace brenmoor
