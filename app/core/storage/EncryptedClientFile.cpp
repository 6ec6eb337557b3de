/*
 * Seals and opens protected client files with libsodium. A password goes through Argon2id into a
 * FileKey, which EncryptClientFileBytes uses to write the header, a key check and the content as a
 * secretstream of 64 KiB pieces, ending in a BLAKE2b checksum. Opening runs the other way:
 * EncryptedClientFileIsWhole checks version, limits and checksum without any password, then
 * DecryptClientFileBytes rebuilds the key from the stored salt and limits, pulls the key check to
 * tell a wrong password from damage, and pulls every piece. All of them find the fields at the
 * fixed offsets the constants below lay out.
 */
#include "core/storage/EncryptedClientFile.h"

#include <sodium.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace brenmoor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr unsigned char kLayoutVersion = 1;
constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr std::size_t kStreamHeaderBytes = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr std::size_t kTagBytes = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr std::size_t kChecksumBytes = 32;
constexpr std::size_t kPieceBytes = 64 * 1024;

// The first line, then version, passes, memory, salt and stream header.
constexpr std::size_t kMagicBytes = kEncryptedClientFileHeader.size() + kLineEnd.size();
// Within the header the version sits at kMagicBytes, passes at +1, memory at +5, the salt at +9,
// and the stream header fills the last bytes up to kHeaderBytes.
constexpr std::size_t kHeaderBytes = kMagicBytes + 1 + 4 + 4 + kSaltBytes + kStreamHeaderBytes;
// The header, the key check and at least the final (possibly empty) piece.
constexpr std::size_t kSmallestFile = kHeaderBytes + kTagBytes + kTagBytes + kChecksumBytes;

static_assert(kSaltBytes == 16, "the salt's place in the header");

// sodium_init returns 1 when the library is already set up, so any non-negative value means it can
// be used; each entry point asks again before calling libsodium.
bool SodiumReady() { return sodium_init() >= 0; }

void PutNumber(std::string& out, std::uint32_t value) {
    // Least significant byte first, matching the little-endian fields of the layout; NumberAt
    // reads them back.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t NumberAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Starts from the highest of the four bytes so that after the last shift the byte at `at` ends
    // up lowest.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

const unsigned char* Unsigned(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

std::array<unsigned char, kChecksumBytes> Checksum(std::string_view bytes) {
    std::array<unsigned char, kChecksumBytes> sum{};
    crypto_generichash(sum.data(), sum.size(), Unsigned(bytes), bytes.size(), nullptr, 0);
    return sum;
}

// The most a file may ask of us for its key: four times the memory and five
// times the passes this edition writes, so that a doctored header cannot tie
// up the machine.
bool LimitsAreReasonable(KeyLimits limits) {
    // With this edition's 2 passes over 64 MiB, a file may ask for at most 10 passes and 256 MiB.
    const KeyLimits ours = ProtectedFileKeyLimits();
    return limits.passes >= crypto_pwhash_OPSLIMIT_MIN && limits.passes <= 5 * ours.passes &&
           limits.memoryKiB >= crypto_pwhash_MEMLIMIT_MIN / 1024 && limits.memoryKiB <= 4 * ours.memoryKiB;
}

// How many content pieces a file of this size holds: every piece but the
// last is full, so the size alone says where each one ends.
std::optional<std::size_t> PieceCount(std::size_t fileSize) {
    // Content is every piece with its tag. Example: 100 plain bytes make one 117-byte piece, so
    // pieces is 0 and rest 117, which is at least 17, giving 1; an empty plain still leaves a
    // 17-byte final piece. A rest of 1 to 16 bytes cannot hold a tag, so no file this code writes
    // has that size.
    if (fileSize < kSmallestFile) return std::nullopt;
    const std::size_t content = fileSize - kHeaderBytes - kTagBytes - kChecksumBytes;
    const std::size_t fullPiece = kPieceBytes + kTagBytes;
    std::size_t pieces = content / fullPiece;
    const std::size_t rest = content % fullPiece;
    if (rest >= kTagBytes) {
        ++pieces;
    } else if (rest != 0 || pieces == 0) {
        return std::nullopt;
    }
    return pieces;
}

}  // namespace

// The memory limit is turned from bytes into KiB, the unit stored in the header.
KeyLimits ProtectedFileKeyLimits() {
    return {static_cast<std::uint32_t>(crypto_pwhash_OPSLIMIT_INTERACTIVE),
            static_cast<std::uint32_t>(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)};
}

// sodium_memzero is used because an ordinary clearing of memory about to be freed may be dropped
// by the compiler.
FileKey::~FileKey() { sodium_memzero(key_.data(), key_.size()); }

FileKey::FileKey(const FileKey& other) = default;
FileKey& FileKey::operator=(const FileKey& other) = default;

// A random salt per derivation gives the same password a different key and header whenever no kept
// key is reused.
std::optional<FileKey> FileKey::Derive(std::string_view password, KeyLimits limits) {
    if (!SodiumReady()) return std::nullopt;
    std::array<unsigned char, kSaltBytes> salt{};
    randombytes_buf(salt.data(), salt.size());
    return DeriveWithSalt(password, limits, salt);
}

std::optional<FileKey> FileKey::DeriveWithSalt(std::string_view password, KeyLimits limits,
                                               const std::array<unsigned char, 16>& salt) {
    if (!SodiumReady()) return std::nullopt;
    FileKey key;
    key.limits_ = limits;
    key.salt_ = salt;
    // memoryKiB is widened before it is multiplied, so a large 32-bit limit is not cut short; a
    // key is returned only when Argon2id succeeds.
    if (crypto_pwhash(key.key_.data(), key.key_.size(), password.data(), password.size(), salt.data(),
                      limits.passes, static_cast<std::size_t>(limits.memoryKiB) * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return key;
}

std::string EncryptClientFileBytes(std::string_view plain, const FileKey& key) {
    std::string out;
    out.reserve(kHeaderBytes + plain.size() + (plain.size() / kPieceBytes + 2) * kTagBytes + kChecksumBytes);
    out += kEncryptedClientFileHeader;
    out += kLineEnd;
    out.push_back(static_cast<char>(kLayoutVersion));
    PutNumber(out, key.limits_.passes);
    PutNumber(out, key.limits_.memoryKiB);
    out.append(reinterpret_cast<const char*>(key.salt_.data()), key.salt_.size());

    crypto_secretstream_xchacha20poly1305_state state;
    unsigned char streamHeader[kStreamHeaderBytes];
    crypto_secretstream_xchacha20poly1305_init_push(&state, streamHeader, key.key_.data());
    out.append(reinterpret_cast<const char*>(streamHeader), sizeof streamHeader);

    std::vector<unsigned char> piece(kPieceBytes + kTagBytes);
    auto push = [&](std::string_view message, std::string_view additional, unsigned char tag) {
        unsigned long long length = 0;
        crypto_secretstream_xchacha20poly1305_push(&state, piece.data(), &length, Unsigned(message), message.size(),
                                                   Unsigned(additional), additional.size(), tag);
        out.append(reinterpret_cast<const char*>(piece.data()), static_cast<std::size_t>(length));
    };
    // The key check carries the header as additional data: a header changed
    // on purpose (and its checksum made again) still opens nothing.
    const std::string header = out;
    // The header copy is taken before anything is pushed, so this additional data equals the first
    // kHeaderBytes of the file, which DecryptClientFileBytes passes back.
    push({}, header, crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    std::size_t at = 0;
    // The do-while pushes at least one piece, so an empty plain still ends in an empty final
    // piece, which PieceCount needs.
    do {
        const std::size_t length = std::min(kPieceBytes, plain.size() - at);
        // Example: 65537 bytes give a full piece tagged MESSAGE, then a 1-byte piece tagged FINAL;
        // exactly 65536 give one full piece tagged FINAL.
        const bool last = at + length == plain.size();
        push(plain.substr(at, length), {},
             last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        at += length;
    } while (at < plain.size());
    sodium_memzero(&state, sizeof state);

    const auto sum = Checksum(out);
    out.append(reinterpret_cast<const char*>(sum.data()), sum.size());
    return out;
}

bool IsEncryptedClientFile(std::string_view bytes) {
    return bytes.substr(0, kMagicBytes) == std::string(kEncryptedClientFileHeader) + std::string(kLineEnd);
}

bool EncryptedClientFileIsWhole(std::string_view bytes) {
    // PieceCount comes first: it ensures at least kSmallestFile bytes, so the header reads that
    // follow stay inside the data.
    if (!IsEncryptedClientFile(bytes) || !PieceCount(bytes.size()) || !SodiumReady()) return false;
    if (static_cast<unsigned char>(bytes[kMagicBytes]) != kLayoutVersion) return false;
    if (!LimitsAreReasonable({NumberAt(bytes, kMagicBytes + 1), NumberAt(bytes, kMagicBytes + 5)})) return false;
    const auto sum = Checksum(bytes.substr(0, bytes.size() - kChecksumBytes));
    // sodium_memcmp takes the same time wherever the bytes differ.
    return sodium_memcmp(sum.data(), bytes.data() + bytes.size() - kChecksumBytes, kChecksumBytes) == 0;
}

DecryptedClientFile DecryptClientFileBytes(std::string_view bytes, std::string_view password) {
    DecryptedClientFile result;
    if (!EncryptedClientFileIsWhole(bytes)) return result;  // Damaged
    const std::size_t pieces = *PieceCount(bytes.size());

    const KeyLimits limits{NumberAt(bytes, kMagicBytes + 1), NumberAt(bytes, kMagicBytes + 5)};
    std::array<unsigned char, kSaltBytes> salt{};
    std::copy_n(Unsigned(bytes) + kMagicBytes + 9, kSaltBytes, salt.begin());
    // The key is rebuilt from the stored salt and limits; a failed derivation is reported as
    // NoMemory.
    const auto key = FileKey::DeriveWithSalt(password, limits, salt);
    if (!key) {
        result.outcome = DecryptOutcome::NoMemory;
        return result;
    }

    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, Unsigned(bytes) + kHeaderBytes - kStreamHeaderBytes,
                                                        key->key_.data()) != 0) {
        return result;
    }
    std::vector<unsigned char> piece(kPieceBytes);
    unsigned long long length = 0;
    unsigned char tag = 0;
    std::size_t at = kHeaderBytes;
    const std::string_view header = bytes.substr(0, kHeaderBytes);
    // The checksum has already shown the file whole, so a key check that does not authenticate
    // means a wrong key: WrongPassword rather than Damaged.
    if (crypto_secretstream_xchacha20poly1305_pull(&state, piece.data(), &length, &tag, Unsigned(bytes) + at,
                                                   kTagBytes, Unsigned(header), header.size()) != 0 ||
        length != 0 || tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE) {
        result.outcome = DecryptOutcome::WrongPassword;
        return result;
    }
    at += kTagBytes;

    std::string plain;
    const std::size_t end = bytes.size() - kChecksumBytes;
    for (std::size_t i = 0; i < pieces; ++i) {
        // Every piece but the last spans 64 KiB plus its tag; the last takes whatever is left
        // before the checksum.
        const std::size_t size = std::min(kPieceBytes + kTagBytes, end - at);
        const bool last = i + 1 == pieces;
        // FINAL is required on the last piece and refused before it, so a stream that stops early
        // or goes on after its end is taken as damaged.
        if (crypto_secretstream_xchacha20poly1305_pull(&state, piece.data(), &length, &tag, Unsigned(bytes) + at,
                                                       size, nullptr, 0) != 0 ||
            (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) != last ||
            (!last && tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE)) {
            // The partial plain text, the buffer and the state are wiped, and the result keeps its
            // default Damaged outcome.
            sodium_memzero(piece.data(), piece.size());
            sodium_memzero(plain.data(), plain.size());
            sodium_memzero(&state, sizeof state);
            return result;  // Damaged: nothing of it is given out
        }
        plain.append(reinterpret_cast<const char*>(piece.data()), static_cast<std::size_t>(length));
        at += size;
    }
    sodium_memzero(piece.data(), piece.size());
    sodium_memzero(&state, sizeof state);
    result.outcome = DecryptOutcome::Decrypted;
    result.plain = std::move(plain);
    return result;
}

}  // namespace brenmoor
