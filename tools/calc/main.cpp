#include <filesystem>
#include <iostream>
#include <system_error>

#include "CalcCommand.h"

int main(int argc, char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv[0], error);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return brenmoor::RunCalcCommand(arguments, self.parent_path(), std::cout, std::cerr);
}
