// host_fallback.cpp: FEXIST for the benchmark while the host services are not yet in the
// core library. Weak, so the library's own definition wins once it is there.
#include <filesystem>
#include <string>
#include <string_view>

namespace zeview::core {
__attribute__((weak)) bool FEXIST(std::string_view name) {
    std::error_code ec;
    return std::filesystem::exists(std::string(name), ec);
}
}  // namespace zeview::core
