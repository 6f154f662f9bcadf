// file_ops.cpp: file operations on names through std::filesystem and glob(3).
#include "core/file_ops.hpp"

#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/fio.hpp"
#include "core/fio_internal.hpp"
#include "core/interrupts.hpp"
#include "core/messages.hpp"

namespace zeview::core {

namespace fs = std::filesystem;

namespace {

// A target that a copy or move may take the place of: none yet, a regular file, a link or
// a directory (which receives), never a device, FIFO or socket, nor a file the run reads.
bool replaceable(const std::string& target) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(target, ec);
    if (ec || !fs::exists(st)) return true;
    if (!fs::is_regular_file(st) && !fs::is_symlink(st) && !fs::is_directory(st)) return false;
    return !read_by_run(target);
}

}  // namespace

std::vector<std::string> glob_names(std::string_view pattern, GlobOptions how) {
    std::vector<std::string> out;
    if (pattern.empty()) return out;
    const std::string pat(pattern);
    glob_t g{};
    const int flags = how.tilde ? GLOB_TILDE : 0;
    if (::glob(pat.c_str(), flags, nullptr, &g) == 0) {
        for (std::size_t k = 0; k < g.gl_pathc; ++k) {
            const std::string_view p = g.gl_pathv[k];
            if (p.empty() || p.find('\n') != std::string_view::npos) continue;
            // A FIFO matched by a pattern would hold the run until some writer came.
            std::error_code ec;
            if (how.files_only && !fs::is_regular_file(fs::path(p), ec)) continue;
            out.emplace_back(p);
        }
    }
    ::globfree(&g);
    std::sort(out.begin(), out.end());
    return out;
}

bool remove_file(std::string_view name) {
    if (name.empty()) return true;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(std::string(name), ec);
    if (ec || !fs::exists(st) || !(fs::is_regular_file(st) || fs::is_symlink(st))) return true;
    return !fs::remove(std::string(name), ec) || static_cast<bool>(ec);
}

bool unsafe_tree(std::string_view path) {
    if (path.empty()) return true;
    const fs::path p{std::string(path)};
    std::error_code ec;
    const fs::path abs = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (ec) return true;
    const fs::path name = p.filename();
    if (name == "." || name == "..") return true;
    if (abs == abs.root_path()) return true;
    if (const char* home = std::getenv("HOME")) {
        const fs::path h = fs::weakly_canonical(fs::path(home), ec);
        if (!ec && h == abs) return true;
    }
    const fs::path cwd = fs::weakly_canonical(fs::current_path(ec), ec);
    const auto [a, c] = std::mismatch(abs.begin(), abs.end(), cwd.begin(), cwd.end());
    return a == abs.end();  // abs is the working directory or one of its ancestors
}

bool remove_tree(std::string_view path) {
    if (unsafe_tree(path)) return true;
    std::error_code ec;
    fs::remove_all(std::string(path), ec);
    return static_cast<bool>(ec);
}

bool copy_path(std::string_view from, std::string_view to, bool tree) {
    if (from.empty() || to.empty()) return true;
    const std::string f(from), t(to);
    if (!replaceable(t)) return true;
    std::error_code ec;
    if (fs::equivalent(f, t, ec)) return false;  // onto itself: nothing to do
    ec.clear();
    if (fs::is_directory(f, ec)) {
        if (!tree) return true;
        fs::copy(f, t, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        return static_cast<bool>(ec);
    }
    return !fs::copy_file(f, t, fs::copy_options::overwrite_existing, ec) || static_cast<bool>(ec);
}

bool move_path(std::string_view from, std::string_view to) {
    if (from.empty() || to.empty()) return true;
    const std::string f(from), t(to);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(f, ec))) return true;
    if (!replaceable(t)) return true;
    if (fs::equivalent(f, t, ec)) return false;
    ec.clear();
    fs::rename(f, t, ec);
    if (!ec) return false;
    if (ec != std::errc::cross_device_link) return true;
    // another file system: the source goes only once the copy is whole
    ec.clear();
    fs::copy(f, t, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return true;
    fs::remove_all(f, ec);
    return static_cast<bool>(ec);
}

bool make_dirs(std::string_view path) {
    if (path.empty()) return true;
    std::error_code ec;
    fs::create_directories(std::string(path), ec);
    return static_cast<bool>(ec) || !fs::is_directory(std::string(path), ec);
}

ScratchDir::ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string t = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zeview-XXXXXX";
    const InterruptsHeld held;  // an interrupted run removes it too
    if (::mkdtemp(t.data()) != nullptr) {
        path_ = t;
        remember_private(path_, true);
    }
}

ScratchDir::~ScratchDir() {
    if (path_.empty()) return;
    const InterruptsHeld held;
    forget_private(path_);
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// --- the user's files ----------------------------------------------------------------

namespace {

// The file at `name` (through links when `follow`), false when there is none.
bool stat_of(std::string_view name, bool follow, struct stat& st) {
    if (name.empty()) return false;
    const std::string n(name);
    return (follow ? ::stat(n.c_str(), &st) : ::lstat(n.c_str(), &st)) == 0;
}

detail::FileId id_of(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace

std::string resolved_path(std::string_view name) {
    if (name.empty()) return {};
    std::error_code ec;
    fs::path p{std::string(name)};
    // p's folder resolved (empty: still to be); a plain name's is the working folder, which
    // the system gives resolved. Then the last name followed while it is a link, as many
    // times as the system follows one.
    fs::path dir = p.has_parent_path() ? fs::path() : fs::current_path(ec);
    if (ec) return std::string(name);
    for (int hops = 0; hops < 40; ++hops) {
        const fs::path last = p.filename();
        if (last.empty() || last == "." || last == "..") break;
        if (dir.empty()) {
            char* d = ::realpath(fs::absolute(p, ec).parent_path().c_str(), nullptr);
            if (d == nullptr) break;  // no such folder (yet)
            dir = d;
            std::free(d);
        }
        const fs::path at = dir / last;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at.string();
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) return at.string();
        p = to.is_absolute() ? to : dir / to;
        if (to.has_parent_path()) dir.clear();
    }
    const fs::path a = fs::absolute(p, ec);
    if (ec) return p.lexically_normal().string();
    const fs::path c = fs::weakly_canonical(a, ec);
    return ec ? a.lexically_normal().string() : c.string();
}

void hold_read_file(std::string_view holder, std::string_view name) {
    auto& read = detail::user_files().read;
    if (const auto it = read.find(holder); it != read.end()) read.erase(it);
    struct stat st {};
    if (!stat_of(name, true, st)) return;
    std::error_code ec;
    const fs::path at = fs::absolute(std::string(name), ec);  // found again after a change of folder
    read.emplace(std::string(holder), std::pair{id_of(st), ec ? std::string(name) : at.string()});
}

bool read_by_run(std::string_view name) {
    struct stat st {};
    if (!stat_of(name, true, st)) return false;
    const detail::FileId id = id_of(st);
    for (const auto& [holder, file] : detail::user_files().read) {
        if (file.first != id) continue;
        // The file must still be at the name held: a new file may take the number of a
        // held one deleted since.
        struct stat now {};
        if (stat_of(file.second, true, now) && id_of(now) == id) return true;
    }
    return false;
}

bool writable_output(std::string_view name) {
    struct stat st {};
    if (!stat_of(name, true, st)) return true;
    if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) {
        write(6, msg::ERR_OUTPUT_NOT_FILE, name);
        return false;
    }
    if (read_by_run(name)) {
        write(6, msg::ERR_OUTPUT_READ, name);
        return false;
    }
    return true;
}

bool readable_input(std::string_view name) {
    struct stat st {};
    if (!stat_of(name, true, st) || S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) return true;
    write(6, msg::ERR_INPUT_NOT_FILE, name);
    return false;
}

void note_output_open(std::string_view name, bool created) {
    struct stat st {};
    if (!stat_of(name, false, st)) return;
    auto& made = detail::user_files().created;
    if (created && S_ISREG(st.st_mode)) {
        made[id_of(st)] = std::string(name);
    } else {
        made.erase(id_of(st));
    }
}

bool discard_created(std::string_view name) {
    if (detail::drop_pending_file(name)) return true;  // written by this command, not yet in place
    struct stat st {};
    if (!stat_of(name, false, st) || !S_ISREG(st.st_mode)) return false;
    auto& made = detail::user_files().created;
    const auto it = made.find(id_of(st));
    if (it == made.end()) return false;
    made.erase(it);
    return ::unlink(std::string(name).c_str()) == 0;
}

}  // namespace zeview::core
