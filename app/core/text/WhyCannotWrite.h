#pragma once

#include <filesystem>
#include <string>

namespace brenmoor {

// Why a file cannot be made at `file`, in words: its folder is missing, is
// a file rather than a folder, or may not be written (the system's reason);
// empty when nothing that can be seen beforehand stands in the way.
std::string WhyFileCannotBeWritten(const std::filesystem::path& file);

}  // namespace brenmoor
