// brm-update-publish: the maker's tool for the online update.
//
//   brm-update-publish keygen SECRET-FILE PUBLIC-FILE
//       makes a key pair: the secret key (128 hex digits, readable by its
//       owner only) and the public key (64 hex digits, for brmupdate.ini or
//       the updater's built-in key).
//   brm-update-publish sign --key SECRET-FILE --out DIR FILE...
//       writes DIR/2004autoupdate/ with the files, "updatefiles.txt",
//       "updatemanifest.txt" and its signature "updatemanifest.sig".

#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/ProgramVersion.h"
#include "core/text/TextFile.h"
#include "core/update/UpdateList.h"
#include "core/update/UpdateManifest.h"
#include "core/update/UpdateRun.h"

namespace {

using namespace brenmoor;

constexpr const char* kUsage =
    "usage: brm-update-publish keygen SECRET-FILE PUBLIC-FILE\n"
    "       brm-update-publish sign --key SECRET-FILE --out DIR FILE...\n"
    "       brm-update-publish --help | --version\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "brm-update-publish: %s\n", message.c_str());
    return 1;
}

int Keygen(const std::filesystem::path& secretFile, const std::filesystem::path& publicFile) {
    std::error_code error;
    if (std::filesystem::exists(secretFile, error)) return Fail(secretFile.string() + " exists; not overwritten");
    UpdatePublicKey publicKey{};
    UpdateSecretKey secretKey{};
    if (!MakeUpdateKeyPair(publicKey, secretKey)) return Fail("cannot make a key pair");
    std::string secretHex(secretKey.size() * 2 + 1, '\0');
    sodium_bin2hex(secretHex.data(), secretHex.size(), secretKey.data(), secretKey.size());
    secretHex.back() = '\n';
    sodium_memzero(secretKey.data(), secretKey.size());
    const bool written = WriteFileSafely(secretFile, secretHex, nullptr, 0600);
    sodium_memzero(secretHex.data(), secretHex.size());
    if (!written) return Fail("cannot write " + secretFile.string());
    if (!WriteFileSafely(publicFile, UpdatePublicKeyHex(publicKey) + "\n")) return Fail("cannot write " + publicFile.string());
    std::printf("%s\n", UpdatePublicKeyHex(publicKey).c_str());
    return 0;
}

bool ReadSecretKey(const std::filesystem::path& file, UpdateSecretKey& key) {
    const auto text = ReadFileBytes(file);
    if (!text) return false;
    std::size_t length = 0;
    return sodium_hex2bin(key.data(), key.size(), text->data(), text->size(), " \r\n", &length, nullptr) == 0 &&
           length == key.size();
}

int Sign(const std::filesystem::path& keyFile, const std::filesystem::path& out,
         const std::vector<std::filesystem::path>& inputs) {
    UpdateSecretKey key{};
    if (!ReadSecretKey(keyFile, key)) return Fail("cannot read the secret key " + keyFile.string());
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::filesystem::path& input : inputs) {
        const std::string name = input.filename().string();
        if (!IsPlainFileName(name)) return Fail("not a plain file name: " + input.string());
        const auto bytes = ReadFileBytes(input);
        if (!bytes) return Fail("cannot read " + input.string());
        files.emplace_back(name, *bytes);
    }
    const std::filesystem::path folder = out / kUpdateServerFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return Fail("cannot make " + folder.string());
    std::string list;
    for (const auto& [name, bytes] : files) {
        if (!WriteFileSafely(folder / name, bytes)) return Fail("cannot write " + (folder / name).string());
        list += name + "\r\n";
    }
    const std::string manifest = UpdateManifestText(files);
    const std::string signature = SignUpdateManifest(manifest, key);
    sodium_memzero(key.data(), key.size());
    if (signature.empty()) return Fail("cannot sign");
    if (!WriteFileSafely(folder / kUpdateListFile, list) || !WriteFileSafely(folder / kUpdateManifestFile, manifest) ||
        !WriteFileSafely(folder / kUpdateSignatureFile, signature)) {
        return Fail("cannot write the list, manifest or signature in " + folder.string());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::printf("%s\n", VersionLine("brm-update-publish").c_str());
        return 0;
    }
    if (arguments.size() == 3 && arguments[0] == "keygen") return Keygen(arguments[1], arguments[2]);
    if (arguments.size() >= 6 && arguments[0] == "sign" && arguments[1] == "--key" && arguments[3] == "--out") {
        return Sign(arguments[2], arguments[4], {arguments.begin() + 5, arguments.end()});
    }
    return Usage();
}
