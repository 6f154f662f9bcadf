// opncrane_test.cpp: the set-up of a step-driven run: the output names made from the input
// name, the model off for a blank or missing name, no files without the output switch, a
// file the caller does not want, and the force file's own header.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane {
namespace {

namespace fs = std::filesystem;
using testing_support::kSI;
using zeview::testing::TempDir;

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

TEST(OPNCRANE, OutputNamesKeepTheInputNameUpToItsLastDot) {
    TempDir dir;
    for (const auto& [in, root] : {std::pair<std::string, std::string>{"boat.crn", "boat."},
                                   std::pair<std::string, std::string>{"boat", "boat"},
                                   std::pair<std::string, std::string>{"a.b.crn", "a.b."}}) {
        SCOPED_TRACE(in);
        const std::string name = dir.file(in.c_str());
        zeview::testing::spit(name, model());
        const Opened o = opncrane(name, 1);
        ASSERT_EQ(o.crane_switch, 1) << o.out;
        const std::string r = dir.file(root.c_str());
        EXPECT_NE(o.out.find(" Reading crane input file " + name + "\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" Crane and Cargo motion written to " + r + ".crane_out\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" CABLE geometry written to KIVO file " + r + "crane_.gt\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" CARGO motion written to KIVO file " + r + ".crane_mot\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(" CABLE force written to file " + r + ".crane_frc\n"), std::string::npos) << o.out;
        std::ifstream frc(r + ".crane_frc");
        std::string l1, l2;
        std::getline(frc, l1);
        std::getline(frc, l2);
        EXPECT_EQ(l1, "ZEMA cargo cable force");
        EXPECT_EQ(l2, "  0.31321E+01");  // 0.1 sqrt(100 * 9.81)
        EXPECT_TRUE(fs::exists(r + "crane_.gt"));
    }
}

TEST(OPNCRANE, BlankMissingAndSwitchedOff) {
    TempDir dir;
    Opened o = opncrane(" ", 1);
    EXPECT_EQ(o.crane_switch, 0);
    EXPECT_EQ(o.out, "");
    o = opncrane(dir.file("none.crn"), 1);
    EXPECT_EQ(o.crane_switch, 0);
    EXPECT_EQ(o.out, " Crane input file " + dir.file("none.crn") + " does not exist - cable & cargo option disabled...\n");
    const std::string name = dir.file("m.crn");
    zeview::testing::spit(name, model());
    o = opncrane(name, 0);
    EXPECT_EQ(o.crane_switch, 1);
    EXPECT_EQ(o.units, (std::array<int, 4>{41, 42, 43, 44}));
    EXPECT_FALSE(fs::exists(dir.file("m..crane_out")));
    // The caller does not want the geometry file: neither opened nor reported.
    o = opncrane(name, 1, {41, 0, 43, 44});
    EXPECT_EQ(o.out.find("CABLE geometry"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("m.crane_.gt")));
    EXPECT_TRUE(fs::exists(dir.file("m..crane_mot")));
}

}  // namespace
}  // namespace zeview::crane
