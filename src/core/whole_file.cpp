// whole_file.cpp: files written to a sibling and renamed into place once whole.
#include "core/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/interrupts.hpp"

namespace zeview::core {

namespace fs = std::filesystem;

bool make_whole_file(std::string_view name, WholeFile& w) {
    w = WholeFile{};
    const std::string nm(name);
    std::error_code ec;
    const fs::file_status st = fs::status(nm, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        w.path = nm;
        return true;
    }
    fs::path real = fs::exists(st) ? fs::canonical(nm, ec) : fs::path(nm);
    if (ec) real = nm;
    std::string tmpl = (real.parent_path() / ("." + real.filename().string() + ".XXXXXX")).string();
    const int fd = make_private_file(tmpl);  // gone with an interrupted run
    if (fd < 0) return false;
    // the mode a plain open would give, or the replaced file's own
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat old {};
    const mode_t mode = ::stat(real.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask);
    ::fchmod(fd, mode);
    ::close(fd);
    w.path = tmpl;
    w.final = real.string();
    return true;
}

bool place_whole_file(WholeFile& w) {
    if (!w.sibling()) return true;
    const InterruptsHeld held;  // placed whole before an interruption is handled
    forget_private(w.path);
    // A regular file there is swapped with the sibling and then goes: a rename over it would
    // make ext4 write the new file out at once, a tenth of a second on a table of 100 MB.
    struct stat there {};
    bool placed = ::lstat(w.final.c_str(), &there) == 0 && S_ISREG(there.st_mode) &&
                  ::renameat2(AT_FDCWD, w.path.c_str(), AT_FDCWD, w.final.c_str(), RENAME_EXCHANGE) == 0;
    if (placed) {
        ::unlink(w.path.c_str());  // the file replaced
        w.final.clear();
        return true;
    }
    placed = std::rename(w.path.c_str(), w.final.c_str()) == 0;
    if (!placed) {
        const int why = errno;
        ::unlink(w.path.c_str());
        errno = why;
    }
    w.final.clear();
    return placed;
}

void drop_whole_file(WholeFile& w) {
    if (!w.sibling()) return;
    remove_private_file(w.path);
    w.final.clear();
}

}  // namespace zeview::core
