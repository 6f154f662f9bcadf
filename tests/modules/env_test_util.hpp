// env_test_util.hpp: helpers of the environment-module tests: one block to a read entry,
// an echo captured, and an echo read back through the parser as an output file is read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/script.hpp"
#include "modules/modules.hpp"
#include "modules/module_test_util.hpp"

namespace zeview::modules::test {

struct ReadResult {
    int status = 0;
    int instance = 0;
    bool operator==(const ReadResult&) const = default;
};

// Reads one block as the parser hands it over (with its extra blank line).
template <class Read>
ReadResult read_entry(Read read, std::string_view text, int ship = 1, int limchk = 1, int status = 0) {
    open_text(BLOCK_UNIT, std::string(text) + " \n");
    ReadResult r{status, 0};
    if constexpr (std::is_invocable_v<Read, int, int, int, int, int&, int&>)
        read(BLOCK_UNIT, 6, ship, limchk, r.status, r.instance);
    else
        read(BLOCK_UNIT, 6, ship, limchk, r.status);
    core::close(BLOCK_UNIT);
    return r;
}

template <class Echo>
std::string echo_text(Echo echo, int status, int ship = 1, int instance = 1) {
    core::UnitCapture cap(ECHO_UNIT);
    echo(status, ECHO_UNIT, ship, instance);
    return cap.text();
}

template <class Check>
std::string check_text(Check chk, int& nerr) {
    core::UnitCapture console(6);
    chk(6, nerr);
    return console.text();
}

// Reads an echo back as an output file's input echo is read: the comment-free copy, then
// the parser in the program's mode with the module records fresh. Returns the console.
inline std::string read_back_fresh(std::string_view echo, int ship = 1) {
    open_text(BLOCK_UNIT, echo);
    core::CopyToScratch(BLOCK_UNIT, 0, IN_UNIT);
    core::close(BLOCK_UNIT);
    INITMODULES();
    core::UnitCapture console(6);
    int ierr = 9;
    READMODULES(IN_UNIT, SCRATCH_UNIT, 6, 0, ship, 1, 2, ierr);
    core::close(IN_UNIT);
    EXPECT_EQ(ierr, 0);
    return console.text();
}

// Relative closeness of single-precision values after a G14.6 echo.
inline void expect_near6(float got, float want) {
    EXPECT_NEAR(got, want, 5e-6f * std::max(1.0f, std::fabs(want))) << want;
}

}  // namespace zeview::modules::test
