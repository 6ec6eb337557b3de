// Any bytes at all go through the client-file reader and the reader of
// encrypted files: they must neither crash nor run away, and whatever they
// make of them must survive being written (encrypted too) and read again
// unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/SupportCase.h"
#include "core/model/CalculationResult.h"
#include "core/storage/ClientFile.h"
#include "core/storage/EncryptedClientFile.h"
#include "core/storage/FilePassword.h"
#include "core/text/TextFile.h"

namespace {

std::string Bytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        // One value per line, always.
        if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        bytes += brenmoor::Utf8ToCp1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

// The lightest key Argon2id allows: the fuzzer is after the reader, not the
// key derivation.
const brenmoor::FileKey& LightKey() {
    static const brenmoor::FileKey key = *brenmoor::FileKey::Derive("fuzz", {1, 8});
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brenmoor;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (IsEncryptedClientFile(input)) {
        // Almost never whole; when it is, a wrong password opens nothing.
        if (DecryptClientFileBytes(input, "not the password").outcome == DecryptOutcome::Decrypted) __builtin_trap();
    }
    SupportCase first;
    const ClientFileReader reader =
        ReadClientFileBytes(std::string(reinterpret_cast<const char*>(data), size), first);
    if (reader.PasswordLine()) (void)PasswordLineIsEmpty(*reader.PasswordLine());

    // Writing settles a few values into their stored form (a count becomes a
    // number, an old filing status the new one); after that one step, write
    // and read must agree exactly.
    const std::string once = Bytes(ClientFileLines(first, CalculationResult{}, ""));
    SupportCase second;
    if (ReadClientFileBytes(once, second).Failure()) __builtin_trap();
    const std::string twice = Bytes(ClientFileLines(second, CalculationResult{}, ""));
    SupportCase third;
    ReadClientFileBytes(twice, third);
    if (Bytes(ClientFileLines(third, CalculationResult{}, "")) != twice) __builtin_trap();

    // Encrypted, the same bytes come back whole, and nothing comes back of
    // the file with one byte changed.
    const std::string sealed = EncryptClientFileBytes(twice, LightKey());
    const DecryptedClientFile opened = DecryptClientFileBytes(sealed, "fuzz");
    if (opened.outcome != DecryptOutcome::Decrypted || opened.plain != twice) __builtin_trap();
    std::string changed = sealed;
    changed[size % changed.size()] ^= 0x01;
    if (DecryptClientFileBytes(changed, "fuzz").outcome == DecryptOutcome::Decrypted) __builtin_trap();
    return 0;
}
