// crane_input.hpp: crane input files for the tests: the groups of a valid file in SI units
// (one elastic cable), written to a private file and read on the crane's input unit.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane::testing_support {

using zeview::testing::TempDir;

// A run in SI units with a ship length of 100 m; the file's angles are in degrees.
inline const CraneScales kSI{1025.0f, 9.81f, 100.0f, 57.29578f, 1025.0f, 9.81f, 100.0f, 57.29578f};

// The ten groups of a valid file with one elastic cable.
struct Groups {
    std::array<std::string, 10> g{
        "6 1 0 10",
        "2000.0 4000.0 0 0  0 5000.0 0  0 0 3000.0",
        "1\n20.0\n0.0005\n2.0e11",
        "10.0 0.0 5.0",
        "1  15.0 30.0 45.0   ! option and values on one line",
        "0",
        "1e-7 1e-7 2e-7 0.0 0.0 0.0",  // a damping the sub-steps follow
        "1\n5.0 3.0 0.5\n2.0 1.0 0.2\n2\n0.0 30.0 45.0 20.0\n10.0 60.0 45.0 22.0",
        "2",
        "",
    };
    int last = 10;  // groups written
    std::string text() const {
        std::string t = "! crane test file\n";
        for (int k = 0; k < last; ++k) {
            t += "!" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + " group\n";
            if (!g[static_cast<std::size_t>(k)].empty()) t += g[static_cast<std::size_t>(k)] + "\n";
        }
        return t;
    }
};

// Writes `text` into a private file and opens it on the crane's input unit.
struct InputFile {
    TempDir dir;
    explicit InputFile(const std::string& text) {
        const std::string name = dir.file("run.crn");
        zeview::testing::spit(name, text);
        core::OpenRequest how;
        how.file = name;
        how.status = core::FileStatus::Old;
        EXPECT_EQ(core::open(CRANE_INPUT_UNIT, how), 0);
    }
};

// Reads `text` as the crane input file; returns unit 6's text and the status.
inline std::string read_text(const std::string& text, int& status) {
    InputFile file(text);
    core::UnitCapture unit6(6);
    ReadCraneInput(6, CRANE_INPUT_UNIT, kSI, status);
    return unit6.text();
}

// SETCRANE on `text` for a ship at P with velocity V; returns unit 6's text and the status.
inline std::string setcrane_text(const std::string& text, float DTH, std::span<const float> RGRAV,
                                 std::span<const float> P, std::span<const float> V, int& status) {
    InputFile file(text);
    core::UnitCapture unit6(6);
    const CraneScales& s = kSI;
    SETCRANE(6, CRANE_INPUT_UNIT, DTH, RGRAV, P, V, s.RHOIN, s.GRAVIN, s.LENIN, s.ANGIN, s.RHOOUT, s.GRAVOUT, s.LENOUT,
             s.ANGOUT, status);
    return unit6.text();
}

}  // namespace zeview::crane::testing_support
