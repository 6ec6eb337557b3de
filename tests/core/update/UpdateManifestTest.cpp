#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/update/UpdateManifest.h"
#include "core/update/UpdateSettings.h"

namespace brenmoor {
namespace {

const std::string kEmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(UpdateManifest, ReadsOneDigestPerWellFormedLine) {
    const std::string abc = Sha256Hex("abc");
    EXPECT_EQ(abc, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string manifest = abc + "  a.txt\n" +                       // LF
                                 kEmptySha256 + "  my file.txt\r\n" +       // CR LF, blanks in the name
                                 kEmptySha256 + "  a.txt\n" +               // a second line for a.txt
                                 abc + " one-blank.txt\n" +                 // wrong shape
                                 "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD  upper.txt\n" +
                                 abc.substr(1) + "  short.txt\n\n" + abc + "  ";
    const std::map<std::string, std::string> expected = {{"a.txt", abc}, {"my file.txt", kEmptySha256}};
    EXPECT_EQ(ParseUpdateManifest(manifest), expected);
}

TEST(UpdateManifest, ManifestTextReadsBackAsItsFiles) {
    const std::string text = UpdateManifestText({{"a.txt", "abc"}, {"empty", ""}});
    EXPECT_EQ(text, Sha256Hex("abc") + "  a.txt\n" + kEmptySha256 + "  empty\n");
    EXPECT_EQ(ParseUpdateManifest(text).size(), 2u);
}

TEST(UpdateManifest, SignatureMatchesOnlyTheSignedBytesAndKey) {
    UpdatePublicKey publicKey{};
    UpdateSecretKey secretKey{};
    UpdatePublicKey otherPublic{};
    UpdateSecretKey otherSecret{};
    ASSERT_TRUE(MakeUpdateKeyPair(publicKey, secretKey));
    ASSERT_TRUE(MakeUpdateKeyPair(otherPublic, otherSecret));
    const std::string manifest = UpdateManifestText({{"a.txt", "abc"}});
    const std::string signature = SignUpdateManifest(manifest, secretKey);
    ASSERT_EQ(signature.size(), kUpdateSignatureBytes);

    EXPECT_TRUE(UpdateSignatureMatches(manifest, signature, publicKey));
    EXPECT_FALSE(UpdateSignatureMatches(manifest + "\n", signature, publicKey));
    EXPECT_FALSE(UpdateSignatureMatches(manifest, signature, otherPublic));
    EXPECT_FALSE(UpdateSignatureMatches(manifest, SignUpdateManifest(manifest, otherSecret), publicKey));
    EXPECT_FALSE(UpdateSignatureMatches(manifest, signature.substr(0, 63), publicKey));
    EXPECT_FALSE(UpdateSignatureMatches(manifest, signature + "x", publicKey));
    EXPECT_FALSE(UpdateSignatureMatches(manifest, "", publicKey));
}

TEST(UpdateManifest, PublicKeyIsSixtyFourHexDigits) {
    UpdatePublicKey publicKey{};
    UpdateSecretKey secretKey{};
    ASSERT_TRUE(MakeUpdateKeyPair(publicKey, secretKey));
    const std::string hex = UpdatePublicKeyHex(publicKey);
    EXPECT_EQ(ParseUpdatePublicKey(" " + hex + "\r\n"), publicKey);
    std::string upper = hex;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseUpdatePublicKey(upper), publicKey);
    for (const std::string& bad : {hex.substr(2), hex + "00", hex.substr(0, 63) + "g", std::string(), std::string("  ")}) {
        EXPECT_FALSE(ParseUpdatePublicKey(bad).has_value()) << bad;
    }
}

class UpdateSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("brm-update-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    UpdateSettings Read(const std::string& ini) {
        std::ofstream(folder_ / kUpdateSettingsFile, std::ios::binary) << ini;
        return ReadUpdateSettings(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(UpdateSettingsFile, WithoutAFileTheBuiltInServerAndKeyCount) {
    const UpdateSettings settings = ReadUpdateSettings(folder_);
    EXPECT_EQ(settings.timeoutSeconds, 30);
    const std::string server = BuiltInUpdateServer();
    const auto key = ParseUpdatePublicKey(BuiltInUpdatePublicKey());
    if (server.empty()) {
        // Built without an update server: there is none, and it says so.
        EXPECT_FALSE(settings.HasServer());
        EXPECT_EQ(settings.problem, kUpdateNoServer);
    } else {
        EXPECT_EQ(settings.server, server.back() == '/' ? server : server + "/");
        EXPECT_EQ(settings.problem, key ? "" : kUpdateNoKey);
        if (key) {
            EXPECT_EQ(settings.publicKey, *key);
        }
    }
    EXPECT_EQ(DefaultUpdateSettings().problem, settings.problem);
}

TEST_F(UpdateSettingsFile, AServerWithoutAnyKeyCannotBeUsed) {
    if (ParseUpdatePublicKey(BuiltInUpdatePublicKey())) GTEST_SKIP() << "this copy was built with a key";
    const UpdateSettings settings = Read("server=https://updates.example.org/\r\n");
    EXPECT_TRUE(settings.HasServer());
    EXPECT_EQ(settings.problem, kUpdateNoKey);
}

TEST_F(UpdateSettingsFile, ServerKeyAndTimeoutComeFromTheFile) {
    const std::string key(64, 'a');
    const UpdateSettings settings =
        Read("; local mirror\r\nserver = http://127.0.0.1:8080/brm\r\npublicKey=" + key + "\r\ntimeoutSeconds=5\r\n");
    EXPECT_EQ(settings.server, "http://127.0.0.1:8080/brm/");
    EXPECT_EQ(settings.publicKey, ParseUpdatePublicKey(key));
    EXPECT_EQ(settings.timeoutSeconds, 5);
    EXPECT_EQ(settings.problem, "");
}

TEST_F(UpdateSettingsFile, UnusableLinesAreReportedOrIgnored) {
    EXPECT_NE(Read("server=ftp://example.org/\r\n").problem, "");
    EXPECT_NE(Read("server=file:///etc/\r\n").problem, "");
    EXPECT_NE(Read("publicKey=1234\r\n").problem, "");
    EXPECT_EQ(Read("timeoutSeconds=0\r\n").timeoutSeconds, 30);
    EXPECT_EQ(Read("timeoutSeconds=5s\r\n").timeoutSeconds, 30);
}

}  // namespace
}  // namespace brenmoor
