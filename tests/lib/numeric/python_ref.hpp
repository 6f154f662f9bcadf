// python_ref.hpp: runs one of this folder's Python reference scripts with Debian's python3
// on an input text and returns its output lines.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/process.hpp"

namespace zeview::numeric::testing {

inline std::vector<std::string> python_lines(const std::string& script, const std::string& input) {
    const zeview::testing::RunResult r =
        zeview::testing::run_program(ZEVIEW_PYTHON, {std::string(NUMERIC_TEST_DIR) + "/" + script}, input, "", {});
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

}  // namespace zeview::numeric::testing
