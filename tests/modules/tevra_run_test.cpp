// Tests of the vortex-lattice step driver: its log, the loads it adds, and the stand-in for
// the calculation, which reports the call and ends the run.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/run_stop.hpp"
#include "modules/env_modules.hpp"
#include "support/temp_dir.hpp"

namespace zeview::modules {
namespace {

namespace fs = std::filesystem;

// Runs in a directory of its own, since the log is written where the program runs.
class TevraRun : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
        INITTEVRA();
    }
    void TearDown() override { fs::current_path(home_); }
    std::string log() const { return testing::slurp(dir_.file("zema_fin.log")); }

    static void groups(std::initializer_list<const char*> names) {
        TEVRA_DATA& d = tevra_data();
        d.count = 0;
        for (const char* n : names) d.TEVRA_GROUPNAME[static_cast<std::size_t>(d.count++)] = n;
    }

    testing::TempDir dir_;
    fs::path home_;
    const std::array<float, 3> rgrav0{0.0f, 0.5f, -1.0f};
    const std::array<float, 6> pmgg{1.0f, 2.0f, 3.0f, 0.1f, 0.2f, 0.3f};
    const std::array<float, 6> vmg{4.0f, 0.0f, 0.0f, 9.0f, 9.0f, 9.0f};
    const std::array<float, 6> vel2{7.0f, 7.0f, 7.0f, 0.0f, 0.0f, 0.05f};
    // Body to earth at yaw 90 degrees, by columns.
    const std::array<float, 9> yaw90{0, 1, 0, -1, 0, 0, 0, 0, 1};
};

// A calculation that returns a fixed load, in the place of the outside one.
void fixed_load(char& result, const std::string&, int, int, bool, int, std::span<const float, 3>,
                std::span<const float, 6>, std::span<const float, 6>, std::array<float, 6>& fvlr) {
    result = 'X';
    fvlr = {1, 2, 3, 4, 5, 6};
}

const std::string kMotion =
    "pmgg=  0.10000E+01  0.20000E+01  0.30000E+01  0.10000E+00  0.20000E+00  0.30000E+00\n"
    "vmg=  0.40000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.50000E-01\n";

TEST_F(TevraRun, StandInReportsTheCallAndEndsTheRunAfterTheMotionIsLogged) {
    groups({"foil fwd", "foil aft"});
    ExternalForces ext;
    for (int step : {1, 2}) {
        const testing::StopResult r = testing::run_to_stop(
            [&] { RUNTEVRA(step, 0, rgrav0, pmgg, vmg, vel2, yaw90, ext); });
        ASSERT_EQ(r.code, 1);
        const std::string flags = step == 1 ? "    0    0    1F" : "    1    0    2F";
        EXPECT_NE(r.out.find("LOGICAL error: TEVRA() invoked with:\n"
                             "groupname=foil fwd\n"
                             "istart,ldum,istep,ldum=" + flags + "\n"
                             "rgrav0=   0.00000      0.500000      -1.00000    \n"
                             "pmgg  =   1.00000       2.00000       3.00000      0.100000      0.200000      0.300000    \n"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("If you are here, you are lost!!!"), std::string::npos);
        EXPECT_EQ(r.out.find("foil aft"), std::string::npos);  // the first group ends it
        // Step 1 starts the log afresh, step 2 appends.
        EXPECT_EQ(log(), step == 1 ? kMotion : kMotion + kMotion);
    }
    EXPECT_EQ(ext.count, 0);
}

TEST_F(TevraRun, LoadsTurnedToEarthAxesNamedAndMirrored) {
    groups({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    ExternalForces ext;
    ext.count = 0;
    RUNTEVRA(1, 1, rgrav0, pmgg, vmg, vel2, yaw90, ext, fixed_load);
    ASSERT_EQ(ext.count, 20);
    EXPECT_EQ(ext.name[0], "Tevra group 1");
    EXPECT_EQ(ext.name[1], "Tevra group 1 ref");
    EXPECT_EQ(ext.name[18], "Tevra group10");
    EXPECT_EQ(ext.name[19], "Tevra group10 ref");
    // R (1, 2, 3) and R (4, 5, 6) at yaw 90; the mirror (2, 0, 6, 0, 10, 0) turned likewise.
    EXPECT_EQ(ext.load[0], (std::array<float, 6>{-2, 1, 3, -5, 4, 6}));
    EXPECT_EQ(ext.load[1], (std::array<float, 6>{0, 2, 6, -10, 0, 0}));
    EXPECT_EQ(ext.kind[1], 0);
    EXPECT_EQ(ext.second[0], (std::array<float, 6>{}));
    const std::string group =
        "  TEVRA returned  \n"
        "fvlr=   1.000       2.000       3.000       4.000       5.000       6.000    \n"
        "fexf1= -0.20000E+01  0.10000E+01  0.30000E+01 -0.50000E+01  0.40000E+01  0.60000E+01\n"
        "fexf1=  0.00000E+00  0.20000E+01  0.60000E+01 -0.10000E+02  0.00000E+00  0.00000E+00\n";
    std::string want = kMotion;
    for (int k = 0; k < 10; ++k) want += group;
    EXPECT_EQ(log(), want);
}

TEST_F(TevraRun, NoReflectionOneEntryAGroupAndMoreGroupsThanStoredReadAsTen) {
    groups({"a", "b"});
    tevra_data().count = 12;  // read without the limit check: only ten names are held
    for (int k = 2; k < TEVRA_DGROUPS; ++k) tevra_data().TEVRA_GROUPNAME[static_cast<std::size_t>(k)] = "x";
    ExternalForces ext;
    RUNTEVRA(3, 0, rgrav0, pmgg, vmg, vel2, yaw90, ext, fixed_load);
    EXPECT_EQ(ext.count, 10);
    EXPECT_EQ(ext.name[9], "Tevra group10");
}

}  // namespace
}  // namespace zeview::modules
