// filesel_list.cpp: the file system side of the file selector: the working directory, the
// listing of a directory into directories and files, a relative path applied to a
// directory, the directory prefix of the result, the existence of the chosen file, and the
// release of the selector's texts and lists.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/fio.hpp"
#include "graphics/filesel.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {

namespace fs = std::filesystem;
using menu_detail::codes_string;
using menu_detail::string_codes;

namespace {

// Slash and backslash both count as separators on every platform.
bool is_sep(char c) { return c == '/' || c == '\\'; }

}  // namespace

// On failure workdir becomes blank and dosdrive keeps its earlier value.
void dgFileGetWorkDir() {
    FileSelectorState& f = file_selector_state();
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    if (ec) {
        core::error_line(6, "ERROR determining working directory in dgFileGetFileList()");
        f.workdir = CodeArray{1, ' '};
        return;
    }
    const std::string w = p.string();
    f.workdir = menu_detail::trimmed_codes(w);
    // A second character ':', as in "C:\data", gives dosdrive 0, which makes dgFileRelativePath
    // join segments with a backslash; any other path gives -1.
    f.dosdrive = (w.size() > 1 && w[1] == ':') ? 0 : -1;
}

void dgFileListRelease() {
    FileSelectorState& f = file_selector_state();
    f.dirs.clear();
    f.files.clear();
    f.fmatch.clear();
    f.fshown.clear();
}

void dgFileGetFileList() {
    FileSelectorState& f = file_selector_state();
    dgFileListRelease();
    std::string dir = codes_string(f.curdir);
    if (menu_detail::blank_codes(f.curdir)) dir = ".";
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A directory that cannot be opened leaves all lists empty and sets baddir, which
    // dgFileSelectorBuild shows as a blank list and a message.
    if (ec) {
        core::write_line(6, "Directory appears to be invalid or non-existent");
        f.baddir = true;
        return;
    }
    f.baddir = false;
    std::vector<std::string> dirs, files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        // An entry whose kind cannot be read counts as a file; links to directories count as
        // directories, since is_directory follows links.
        const bool directory = it->is_directory(kind);
        (directory ? dirs : files).push_back(it->path().filename().string());
        if (ec) break;
    }
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    f.dirs.reserve(dirs.size() + 1);
    f.dirs.push_back(string_codes("../"));
    for (const std::string& d : dirs) f.dirs.push_back(string_codes(d + "/"));
    f.files.reserve(files.size());
    for (const std::string& n : files) f.files.push_back(string_codes(n));
    f.fmatch.assign(f.files.size(), 0);
}

// Example: directory "/home/u/data" with relative "../img/": ".." cuts it to "/home/u", then "img"
// gives "/home/u/img". A blank relative leaves directory as it is.
void dgFileRelativePath(const CodeArray& relative, CodeArray& directory, int dosdrive) {
    const std::string r = codes_string(relative);
    if (menu_detail::blank_codes(relative)) return;
    std::string d = codes_string(directory);
    if (menu_detail::blank_codes(directory)) d.clear();
    const char sep = dosdrive == 0 ? '\\' : '/';
    std::size_t i = 0;
    while (i < r.size()) {
        std::size_t e = i;
        while (e < r.size() && !is_sep(r[e])) ++e;
        // A last segment without a separator after it writes this line and is still applied.
        if (e == r.size()) core::error_line(6, " LOGIC ERROR - no more slashes in relative path");
        const std::string seg = r.substr(i, e - i);
        if (seg == "..") {
            std::size_t p = std::string::npos;
            // The final character is skipped, so "/a/b/" becomes "/a".
            for (std::size_t k = 0; k + 1 < d.size(); ++k) {
                if (is_sep(d[k])) p = k;
            }
            if (p != std::string::npos) d.resize(p == 0 ? 1 : p);  // the root stays
        } else if (!seg.empty() && seg != ".") {
            if (d.empty() || !is_sep(d.back())) d.push_back(sep);
            d += seg;
        }
        i = e + 1;
    }
    directory = menu_detail::trimmed_codes(d);
}

// reldir comes from curdir seen from workdir: with workdir "/home/u", curdir "data/../img" gives
// "img/" and "/tmp" gives "../../tmp/".
void dgFileBuildPath() {
    FileSelectorState& f = file_selector_state();
    fs::path w = fs::path(codes_string(f.workdir)).lexically_normal();
    fs::path c = fs::path(codes_string(f.curdir));
    if (c.is_relative()) c = w / c;
    c = c.lexically_normal();
    auto strip = [](fs::path p) {
        std::string s = p.generic_string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return fs::path(s);
    };
    w = strip(w);
    c = strip(c);
    const fs::path rel = c.lexically_relative(w);
    std::string out;
    // When the two paths differ in root, as on different drives, the absolute curdir with a final
    // '/' is the prefix.
    if (rel.empty()) {
        out = c.generic_string();
        if (out.empty() || out.back() != '/') out.push_back('/');
    } else if (rel == ".") {
        // Same directory: reldir is blank and the result is the bare name.
        out = " ";
    } else {
        out = rel.generic_string() + "/";
    }
    f.reldir = menu_detail::trimmed_codes(out);
}

// The path tested is reldir plus fname, or the bare name when reldir is blank; fs::exists reports
// false on a file system error.
bool dgFileCheckName() {
    const FileSelectorState& f = file_selector_state();
    std::string path = codes_string(f.fname);
    if (!menu_detail::blank_codes(f.reldir)) path = codes_string(f.reldir) + path;
    // A file written earlier in the running command is there though it has no name yet.
    std::error_code ec;
    return core::file_exists(path) || fs::exists(path, ec);
}

void dgFileSelectorRelease() {
    FileSelectorState& f = file_selector_state();
    // Mode, menuid, ksel and the pending flags are left for the callers to reset.
    for (CodeArray* t : {&f.fname, &f.fname0, &f.workdir, &f.curdir, &f.reldir, &f.reldir0, &f.filter}) *t = CodeArray{1, ' '};
    dgFileListRelease();
}

bool dgFileFilterMatch(std::string_view filter, std::string_view name) {
    const std::size_t last = filter.find_last_not_of(" \t");
    if (last == std::string_view::npos) return true;
    // Only carriage returns are cut from the end. Without FNM_PERIOD a leading '*' also matches
    // hidden names: "*.dat" passes "run.dat" and ".x.dat", but not "run.dat.bak".
    const std::string pattern(filter.substr(0, filter.find_last_not_of('\r') + 1));
    return ::fnmatch(pattern.c_str(), std::string(name).c_str(), FNM_NOESCAPE) == 0;
}

}  // namespace zeview::graphics
