// opncrane_test.cpp: the set-up of a step-driven run: the output names made from the input
// name, the model off for a blank or missing name, no files without the output switch, a
// file the caller does not want, and the force file's own header.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane {
namespace {

namespace fs = std::filesystem;
using testing_support::kSI;
using zeview::testing::InTempDir;

const std::array<float, 3> kRgravOrigin{};
using testing_support::kShipAtRest;

std::string model() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/crane/heave_elastic.crn");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Opened {
    std::string out;
    int crane_switch = -1;
    std::array<int, 4> units{41, 42, 43, 44};
};

Opened opncrane(const std::string& name, int outswitch, std::array<int, 4> units = {41, 42, 43, 44}) {
    Opened o;
    o.units = units;
    core::UnitCapture unit6(6);
    OPNCRANE(name, 6, CRANE_INPUT_UNIT, o.units, 0.01f, outswitch, kRgravOrigin, kShipAtRest, kShipAtRest, 0.1f, o.crane_switch, kSI);
    for (int u : o.units)
        if (u > 0) core::close(u);
    o.out = unit6.text();
    return o;
}

// The root is the file name up to its last dot: a dot in a folder of the path is no part of
// it, and the files stay beside the input.
TEST(OPNCRANE, OutputNamesKeepTheInputNameUpToItsLastDot) {
    InTempDir dir;  // names relative to it: the names have a length limit
    fs::create_directory("run.d");
    for (const auto& [in, root] : {std::pair<std::string, std::string>{"boat.crn", "boat."},
                                   std::pair<std::string, std::string>{"boat", "boat"},
                                   std::pair<std::string, std::string>{"a.b.crn", "a.b."},
                                   std::pair<std::string, std::string>{"run.d/c.crn", "run.d/c."},
                                   std::pair<std::string, std::string>{"run.d/hull", "run.d/hull"}}) {
        SCOPED_TRACE(in);
        zeview::testing::spit(in, model());
        const Opened o = opncrane(in, 1);
        ASSERT_EQ(o.crane_switch, 1) << o.out;
        EXPECT_NE(o.out.find(" Reading crane input file " + in + "\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" Crane and Cargo motion written to " + root + ".crane_out\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" CABLE geometry written to KIVO file " + root + "crane_.gt\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" CARGO motion written to KIVO file " + root + ".crane_mot\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" CABLE force written to file " + root + ".crane_frc\n"), std::string::npos) << o.out;
        const std::vector<std::string> frc = zeview::testing::text_lines(zeview::testing::slurp(root + ".crane_frc"));
        ASSERT_GE(frc.size(), 2U);
        EXPECT_EQ(frc[0], "ZEMA cargo cable force");
        EXPECT_EQ(frc[1], "  0.31321E+01");  // 0.1 sqrt(100 * 9.81)
        EXPECT_TRUE(fs::exists(root + "crane_.gt"));
    }
    // Nothing beside the dotted folder: no root taken up to its dot ("run.").
    for (const std::string& f : dir.files()) EXPECT_TRUE(f == "run.d" || !f.starts_with("run")) << f;
}

TEST(OPNCRANE, BlankMissingAndSwitchedOff) {
    InTempDir dir;
    Opened o = opncrane(" ", 1);
    EXPECT_EQ(o.crane_switch, 0);
    EXPECT_EQ(o.out, "");
    o = opncrane("none.crn", 1);
    EXPECT_EQ(o.crane_switch, 0);
    EXPECT_EQ(o.out, " Crane input file none.crn does not exist - cable & cargo option disabled...\n");
    zeview::testing::spit("m.crn", model());
    o = opncrane("m.crn", 0);
    EXPECT_EQ(o.crane_switch, 1);
    EXPECT_EQ(o.units, (std::array<int, 4>{41, 42, 43, 44}));
    EXPECT_FALSE(fs::exists("m..crane_out"));
    // The caller does not want the geometry file: neither opened nor reported.
    o = opncrane("m.crn", 1, {41, 0, 43, 44});
    EXPECT_EQ(o.out.find("CABLE geometry"), std::string::npos);
    EXPECT_FALSE(fs::exists("m.crane_.gt"));
    EXPECT_TRUE(fs::exists("m..crane_mot"));
}

}  // namespace
}  // namespace zeview::crane
