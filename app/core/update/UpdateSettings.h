#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "core/update/UpdateManifest.h"

namespace brenmoor {

inline constexpr const char* kUpdateSettingsFile = "brmupdate.ini";

// What the updater and the internet window say when this copy has no update
// server: built without one and none named in brmupdate.ini.
inline constexpr const char* kUpdateNoServer =
    "This copy was built without an update server; updates are installed by hand, see \"Installing updates by "
    "hand\" in the manual (HELP on the main screen).";
inline constexpr const char* kUpdateNoKey =
    "Unable to download - this copy was built without the maker's update key, so no update can be checked; "
    "brmupdate.ini needs a publicKey= line.";

// The update server and key this copy was built with (the build's
// BRENMOOR_UPDATE_SERVER and BRENMOOR_UPDATE_PUBLIC_KEY); empty when it was
// built without them.
const char* BuiltInUpdateServer();
const char* BuiltInUpdatePublicKey();

// Where the updater fetches from and whose signature it trusts: what the
// copy was built with, unless "brmupdate.ini" in the updater's folder says
// otherwise for this installation, with lines "server=BASE-ADDRESS" and
// "publicKey=HEX" (and, for slow links or tests, "timeoutSeconds=N").
struct UpdateSettings {
    std::string server;  // ends with "/"; empty: no update server
    UpdatePublicKey publicKey{};
    int timeoutSeconds = 30;  // without a byte arriving, per file
    std::size_t sizeLimit = std::size_t{64} << 20;  // bytes per file
    // Why the settings cannot be used, in words for the status line; empty
    // when they can.
    std::string problem;

    bool HasServer() const { return !server.empty(); }
};

// The built-in settings alone (no brmupdate.ini); `problem` says when there
// is no server or no key.
UpdateSettings DefaultUpdateSettings();
UpdateSettings ReadUpdateSettings(const std::filesystem::path& folder);

}  // namespace brenmoor
