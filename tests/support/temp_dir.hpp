// temp_dir.hpp: a private scratch directory for a test, removed with everything in it. It is
// made under $TMPDIR (else /tmp) with a name no other test or run takes, so that two runs of
// the tests at once never meet and a run leaves nothing behind. A test that names files in it
// by their full names depends on how long $TMPDIR's name is: one that meets a name limit
// enters it (InTempDir) and names its files relative to it.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zeview::testing {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zeview_test_XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            throw std::runtime_error("no private folder could be made as " + tmpl + ": " + std::strerror(errno) +
                                     " (TMPDIR names a folder the tests must be able to write)");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// A fresh scratch directory that is the working directory while the object lives.
class InTempDir {
public:
    InTempDir() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path); }
    ~InTempDir() { std::filesystem::current_path(old_); }
    InTempDir(const InTempDir&) = delete;
    InTempDir& operator=(const InTempDir&) = delete;
    const std::filesystem::path& path() const { return dir_.path; }
    std::string file(const std::string& name) const { return dir_.file(name); }
    // The names of the files in it, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempDir dir_;
    std::filesystem::path old_;
};

inline std::string slurp(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The lines of a text, each without its newline (a last line without one is left out).
inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> v;
    std::size_t b = 0;
    for (std::size_t e = text.find('\n'); e != std::string::npos; b = e + 1, e = text.find('\n', b))
        v.push_back(text.substr(b, e - b));
    return v;
}

inline void spit(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

}  // namespace zeview::testing
