#include "core/storage/UserFolders.h"

#include <cstdlib>

namespace brenmoor {

std::filesystem::path UserBaseFolder(const char* variable, const std::filesystem::path& homeFallback) {
    // Relative values are to be ignored, as the base directory rules say.
    if (const char* folder = std::getenv(variable); folder != nullptr && folder[0] == '/') return folder;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / homeFallback;
    }
    return {};
}

}  // namespace brenmoor
