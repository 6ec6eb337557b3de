#include "core/update/UpdateSettings.h"

#include <charconv>

#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsWebAddress(const std::string& address) {
    const std::string lower = AsciiLowerCase(address);
    for (const std::string scheme : {"http://", "https://"}) {
        if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0) return true;
    }
    return false;
}

// The server and key as built, or as brmupdate.ini gave them; a problem
// found in the file comes first.
struct Chosen {
    std::string server;
    std::optional<UpdatePublicKey> publicKey;
};

void SayWhatIsMissing(UpdateSettings& settings, const Chosen& chosen) {
    if (chosen.server.empty()) {
        if (settings.problem.empty()) settings.problem = kUpdateNoServer;
        return;
    }
    settings.server = chosen.server.back() == '/' ? chosen.server : chosen.server + "/";
    if (chosen.publicKey) settings.publicKey = *chosen.publicKey;
    else if (settings.problem.empty()) settings.problem = kUpdateNoKey;
}

}  // namespace

UpdateSettings DefaultUpdateSettings() {
    UpdateSettings settings;
    SayWhatIsMissing(settings, {BuiltInUpdateServer(), ParseUpdatePublicKey(BuiltInUpdatePublicKey())});
    return settings;
}

UpdateSettings ReadUpdateSettings(const std::filesystem::path& folder) {
    UpdateSettings settings;
    Chosen chosen{BuiltInUpdateServer(), ParseUpdatePublicKey(BuiltInUpdatePublicKey())};
    const auto lines = ReadTextLines(folder / kUpdateSettingsFile);
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = AsciiLowerCase(Trimmed(line.substr(0, equals)));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "server") {
            if (!IsWebAddress(value) || value.find_first_of(" \t") != std::string::npos) {
                settings.problem = "Unable to download - the server in brmupdate.ini is not an http:// or https:// address.";
                continue;
            }
            chosen.server = value;
        } else if (key == "publickey") {
            if (const auto publicKey = ParseUpdatePublicKey(value)) {
                chosen.publicKey = publicKey;
            } else {
                settings.problem = "Unable to download - the publicKey in brmupdate.ini is not 64 hex digits.";
            }
        } else if (key == "timeoutseconds") {
            int seconds = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (error == std::errc() && end == value.data() + value.size() && seconds > 0 && seconds <= 600) {
                settings.timeoutSeconds = seconds;
            }
        }
    }
    SayWhatIsMissing(settings, chosen);
    return settings;
}

}  // namespace brenmoor
