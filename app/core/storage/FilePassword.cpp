#include "core/storage/FilePassword.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>

namespace brenmoor {
namespace {

// Interactive limits: a check takes a fraction of a second and 64 MiB.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The most a stored hash may ask of us: four times the memory and five
// times the passes this edition writes.
constexpr std::uint64_t kMostMemoryKiB = 4 * (kMemLimit / 1024);
constexpr std::uint64_t kMostPasses = 5 * kOpsLimit;

bool SodiumReady() { return sodium_init() >= 0; }

// Reads "name=digits" at the start of text and moves past it.
bool ReadParameter(std::string_view& text, std::string_view name, std::uint64_t& value) {
    if (text.substr(0, name.size()) != name) return false;
    text.remove_prefix(name.size());
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// "$argon2id$v=19$m=65536,t=2,p=1$salt$hash" with limits we are willing to
// spend on one check.
bool HashLimitsAreReasonable(std::string_view hash) {
    constexpr std::string_view kPrefix = "$argon2id$v=19$";
    if (hash.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string_view rest = hash.substr(kPrefix.size());
    std::uint64_t memory = 0;
    std::uint64_t passes = 0;
    std::uint64_t lanes = 0;
    if (!ReadParameter(rest, "m=", memory) || !ReadParameter(rest, ",t=", passes) ||
        !ReadParameter(rest, ",p=", lanes) || rest.substr(0, 1) != "$") {
        return false;
    }
    return memory <= kMostMemoryKiB && passes >= 1 && passes <= kMostPasses && lanes == 1;
}

}  // namespace

std::optional<std::string> HashFilePassword(std::string_view password) {
    if (!SodiumReady()) return std::nullopt;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), kOpsLimit, kMemLimit) != 0) return std::nullopt;
    return std::string(kPasswordHashMarker) + hash;
}

bool PasswordLineIsEmpty(std::string_view line) {
    return line.empty() || line == " " || static_cast<unsigned char>(line.front()) < 0x20;
}

bool PasswordMatches(std::string_view line, std::string_view typed) {
    if (line.substr(0, kPasswordHashMarker.size()) != kPasswordHashMarker) return line == typed;
    const std::string hash(line.substr(kPasswordHashMarker.size()));
    if (hash.size() >= crypto_pwhash_STRBYTES || !HashLimitsAreReasonable(hash) || !SodiumReady()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace brenmoor
