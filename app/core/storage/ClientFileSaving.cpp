/*
 * Turns a case into the bytes of a client file and writes them: plain text lines when the case has
 * no password, otherwise those lines sealed by EncryptClientFileBytes, then handed to
 * WriteFileSafely.
 */
#include "core/storage/ClientFileSaving.h"

#include <algorithm>
#include <utility>

#include "core/storage/ClientFile.h"
#include "core/text/TextFile.h"

namespace brenmoor {

std::optional<std::string> ClientFileBytes(const SupportCase& supportCase, const CalculationResult& result,
                                           std::optional<double> affidavitTotalAssets, const FileKey* key) {
    // The password itself never goes into the file: the encryption is the
    // protection, so the inner password line stays empty.
    std::string bytes = TextLinesBytes(ClientFileLines(supportCase, result, std::string(), affidavitTotalAssets));
    // An empty password means an unprotected file, whose bytes are the text lines exactly as
    // built.
    if (supportCase.filePassword.empty()) return bytes;
    std::optional<FileKey> fresh;
    // Reusing a given key skips the slow Argon2id derivation; without one a fresh key with a new
    // random salt is made.
    if (key == nullptr) {
        fresh = FileKey::Derive(supportCase.filePassword);
        if (!fresh) return std::nullopt;
        key = &*fresh;
    }
    std::string sealed = EncryptClientFileBytes(bytes, *key);
    // The plain copy is overwritten before it is freed, so the unencrypted case does not stay in
    // memory.
    std::fill(bytes.begin(), bytes.end(), '\0');
    return sealed;
}

unsigned CaseFilePermissions(const SupportCase& supportCase) {
    // Octal: the owner reads and writes, and everyone else may read only when the case has no
    // password.
    return supportCase.filePassword.empty() ? 0644 : 0600;
}

bool WriteClientFile(const std::filesystem::path& file, const SupportCase& supportCase,
                     const CalculationResult& result, std::optional<double> affidavitTotalAssets,
                     std::error_code* why) {
    const auto bytes = ClientFileBytes(supportCase, result, affidavitTotalAssets);
    if (!bytes) {
        // ClientFileBytes gives nothing only when the key could not be derived, which is reported
        // as a lack of memory.
        if (why != nullptr) *why = std::make_error_code(std::errc::not_enough_memory);
        return false;
    }
    return WriteFileSafely(file, *bytes, why);
}

}  // namespace brenmoor
