// host_stub.cpp: FEXIST for the test executable until the host services are in the core
// library (remove then).
#include <filesystem>
#include <string>
#include <string_view>

namespace zeview::core {
bool FEXIST(std::string_view name) {
    std::error_code ec;
    return std::filesystem::exists(std::string(name), ec);
}
}  // namespace zeview::core
