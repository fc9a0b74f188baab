#include "support/RoostBinary.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace roost::test {
namespace {

#ifdef ROOST_BINARY_FROM_TESTS
// The build gives the game's binary relative to the test binary's folder.
const std::string binary = [] {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::string(ROOST_BINARY_FROM_TESTS);
    return (self.parent_path() / ROOST_BINARY_FROM_TESTS).lexically_normal().string();
}();
#else
const std::string binary;
#endif

}  // namespace

const char* RoostBinary() {
    return binary.c_str();
}

}  // namespace roost::test
