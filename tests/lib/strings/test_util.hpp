// test_util.hpp: what the strings library's tests share: the console unit list, a text padded
// to a field's width, and a scratch directory named by a plain string.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace zeview::strings::test {

inline const int kConsole[] = {6};

// s blank-padded (or cut) to n characters, as a fixed-length character field holds it.
inline std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// A private directory, removed with everything in it.
struct ScratchDir {
    std::string path;
    ScratchDir() {
        std::string t = (std::filesystem::temp_directory_path() / "zeview_strings_XXXXXX").string();
        if (::mkdtemp(t.data()) != nullptr) path = t;
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

}  // namespace zeview::strings::test
