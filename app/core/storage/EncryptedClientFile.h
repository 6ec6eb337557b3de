#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

// A protected client file: the bytes of an ordinary client file, encrypted
// with a key derived from the password.
//
//   "BRENMOOR PROTECTED CLIENT FILE" CR LF   the first line, told apart at once
//   1 byte      layout version (1)
//   4 bytes     Argon2id passes, little-endian
//   4 bytes     Argon2id memory in KiB, little-endian
//   16 bytes    Argon2id salt
//   24 bytes    XChaCha20-Poly1305 secretstream header
//   17 bytes    the key check: an empty message whose additional data is
//               everything above, so that a wrong password is told from damage
//   messages    the client-file bytes in pieces of 64 KiB (each 17 bytes
//               longer), the last one tagged final
//   32 bytes    BLAKE2b-256 of everything before it: a file changed or cut
//               by accident is known as damaged before any password is asked
//
// A changed byte anywhere makes the file damaged (the checksum, or else the
// authenticated pieces); nothing of a damaged file is ever given out.

inline constexpr std::string_view kEncryptedClientFileHeader = "BRENMOOR PROTECTED CLIENT FILE";

enum class DecryptOutcome {
    Decrypted,
    WrongPassword,  // the key check failed on a whole file
    Damaged,        // not whole, or a piece that does not authenticate
    NoMemory,       // the key could not be derived
};

struct DecryptedClientFile {
    DecryptOutcome outcome = DecryptOutcome::Damaged;
    // The client-file bytes (Decrypted only).
    std::string plain;
};

// Argon2id's work for one key.
struct KeyLimits {
    std::uint32_t passes = 0;
    std::uint32_t memoryKiB = 0;
};

// What this edition writes: libsodium's interactive limits (2 passes over
// 64 MiB), the same work as a password check of the earlier edition.
KeyLimits ProtectedFileKeyLimits();

// A key derived from a password, with the salt and limits it was made with:
// kept by whoever encrypts the same case again and again (the recovery
// copy), since deriving is deliberately slow. Wiped when it goes.
class FileKey {
public:
    FileKey() = default;
    ~FileKey();
    FileKey(const FileKey& other);
    FileKey& operator=(const FileKey& other);

    // A fresh salt and the key for `password`; nothing when the machine
    // cannot spare the memory.
    static std::optional<FileKey> Derive(std::string_view password, KeyLimits limits = ProtectedFileKeyLimits());

    const KeyLimits& Limits() const { return limits_; }

private:
    friend std::string EncryptClientFileBytes(std::string_view, const FileKey&);
    friend DecryptedClientFile DecryptClientFileBytes(std::string_view, std::string_view);
    static std::optional<FileKey> DeriveWithSalt(std::string_view password, KeyLimits limits,
                                                 const std::array<unsigned char, 16>& salt);
    KeyLimits limits_;
    std::array<unsigned char, 16> salt_{};
    std::array<unsigned char, 32> key_{};
};

// The encrypted file for `plain` (a fresh stream header each time).
std::string EncryptClientFileBytes(std::string_view plain, const FileKey& key);

// Whether the bytes are an encrypted client file (by the first line alone).
bool IsEncryptedClientFile(std::string_view bytes);

// Whether an encrypted file is whole as written: its layout, limits this
// program is willing to spend, and its checksum. Asks for no password.
bool EncryptedClientFileIsWhole(std::string_view bytes);

DecryptedClientFile DecryptClientFileBytes(std::string_view bytes, std::string_view password);

}  // namespace brenmoor
