// whole_file.cpp: files written to a sibling and put in place once whole.
#include "core/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/file_ops.hpp"
#include "core/interrupts.hpp"

namespace zeview::core {

namespace fs = std::filesystem;

namespace {

// The text of FROM written over the file TO where it stands (through a link: a missing
// target is made), cut to FROM's length.
bool write_over(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    const int out = ::fstat(in, &st) == 0 ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666) : -1;
    bool ok = out >= 0 && copy_head(in, out, st.st_size) && ::ftruncate(out, st.st_size) == 0;
    int why = errno;
    if (out >= 0 && ::close(out) != 0 && ok) {
        ok = false;  // a delayed write error
        why = errno;
    }
    ::close(in);
    errno = why;
    return ok;
}

}  // namespace

bool copy_head(int from, int to, long long n) {
    off_t in = 0, out = 0;
    while (n > 0) {
        const ssize_t k = ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(n), 0);
        if (k <= 0) break;  // not on this file system: copied by hand below
        n -= k;
    }
    char buf[1 << 16];
    while (n > 0) {
        const ssize_t r = ::pread(from, buf, static_cast<std::size_t>(std::min<long long>(n, sizeof buf)), in);
        if (r <= 0 || ::pwrite(to, buf, static_cast<std::size_t>(r), out) != r) return false;
        in += r;
        out += r;
        n -= r;
    }
    return true;
}

bool make_whole_file(std::string_view name, WholeFile& w) {
    w = WholeFile{};
    const std::string nm(name);
    std::error_code ec;
    const fs::file_status st = fs::status(nm, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        w.path = nm;
        return true;
    }
    // Beside the file the name leads to, so that it can take that file's place.
    const fs::path real = resolved_path(nm);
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
    const fs::path as_named = fs::absolute(nm, ec);
    w.final = ec ? nm : as_named.string();
    return true;
}

bool place_whole_file(WholeFile& w) {
    if (!w.sibling()) return true;
    const InterruptsHeld held;  // placed whole before an interruption is handled
    forget_private(w.path);
    // What makes the file found the user's stays: written over where it stands when a swap
    // would change its links, its owner or group, or the link that names it.
    struct stat there {}, made {};
    const bool found = ::lstat(w.final.c_str(), &there) == 0;
    bool in_place = found && S_ISLNK(there.st_mode);
    if (found && S_ISREG(there.st_mode) && ::stat(w.path.c_str(), &made) == 0)
        in_place = there.st_nlink > 1 || there.st_uid != made.st_uid || there.st_gid != made.st_gid;
    bool placed = false, renamed = false;
    if (in_place) {
        placed = write_over(w.path, w.final);
    } else if (found && S_ISREG(there.st_mode) &&
               ::renameat2(AT_FDCWD, w.path.c_str(), AT_FDCWD, w.final.c_str(), RENAME_EXCHANGE) == 0) {
        // Swapped, and the file replaced goes: a rename over it would make ext4 write the new
        // file out at once, a tenth of a second on a table of 100 MB.
        placed = true;
    } else {
        placed = renamed = std::rename(w.path.c_str(), w.final.c_str()) == 0;
    }
    const int why = errno;
    if (!renamed) ::unlink(w.path.c_str());  // the sibling written over the file, the file swapped out, or a failure
    errno = why;
    w.final.clear();
    return placed;
}

void drop_whole_file(WholeFile& w) {
    if (!w.sibling()) return;
    remove_private_file(w.path);
    w.final.clear();
}

}  // namespace zeview::core
