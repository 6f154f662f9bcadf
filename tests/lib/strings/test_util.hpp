// test_util.hpp: what the strings library's tests share: the console unit list, a text padded
// to a field's width, and a scratch directory named by a plain string.
#pragma once

#include <cstddef>
#include <string>

#include "support/temp_dir.hpp"

namespace zeview::strings::test {

inline const int kConsole[] = {6};

// s blank-padded (or cut) to n characters, as a fixed-length character field holds it.
inline std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// The tests' private directory, its name as a plain string.
struct ScratchDir {
    zeview::testing::TempDir dir;
    std::string path = dir.path.string();
};

}  // namespace zeview::strings::test
