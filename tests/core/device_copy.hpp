// device_copy.hpp: private copies of the machine's character devices for tests, so that no
// test hands the program a real device.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>

namespace zeview::testing {

// A copy, made with mknod in `dir`, of the character device "null", "zero", "full" or
// "urandom"; empty where mknod is not allowed (the test then skips).
inline std::string device_copy(const std::filesystem::path& dir, const std::string& which) {
    const unsigned minor = which == "null" ? 3 : which == "zero" ? 5 : which == "full" ? 7 : 9;
    const std::string name = (dir / ("dev_" + which)).string();
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) return name;
    return ::mknod(name.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) == 0 ? name : std::string();
}

}  // namespace zeview::testing
