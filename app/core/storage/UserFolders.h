#pragma once

#include <filesystem>

namespace brenmoor {

// One of the user's base folders, as the XDG base directory rules say: the
// folder in `variable` (XDG_CONFIG_HOME, XDG_DATA_HOME, ...) when it holds an
// absolute path, else `homeFallback` under $HOME (".config", ".local/share",
// ...); empty when neither is set.
std::filesystem::path UserBaseFolder(const char* variable, const std::filesystem::path& homeFallback);

}  // namespace brenmoor
