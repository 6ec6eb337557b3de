#include "core/text/WhyCannotWrite.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace brenmoor {

std::string WhyFileCannotBeWritten(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return "The folder " + folder.string() + " does not exist.";
    if (!fs::is_directory(status)) return folder.string() + " is a file, not a folder.";
    if (fs::is_directory(file, error)) return file.string() + " is a folder.";
    if (::access(folder.c_str(), W_OK) != 0) {
        return "The folder " + folder.string() + " cannot be written to: " +
               std::error_code(errno, std::generic_category()).message() + ".";
    }
    return {};
}

}  // namespace brenmoor
