// volume_test.cpp: the volume below a plane of a surface grid, and the volume program, with
// hand-worked panels and a quarter cylinder whose volume and centroid are known exactly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::math {
namespace {

// The one-panel geometry copied into the working folder (a scratch folder of the test) under
// `name`, which the program then reads by that relative name: a clone's own path may be
// as long as it likes.
std::string one_panel_here(const std::string& name = "one_panel.geo") {
    const std::filesystem::path to(name);
    if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/lib/math/one_panel.geo", to);
    return name;
}

// The vertical unit rectangle y = 1, 0 <= x <= 1, -1 <= z <= 0, i running upwards.
const std::vector<double> kRect{0, 1, -1, 0, 1, 0, 1, 1, -1, 1, 1, 0};

struct VolumeCase {
    const char* what;
    std::vector<double> P;
    double Z0, V;
    std::array<double, 3> centre;
};

// Hand-worked: the prism of the panel (or of its part below Z0) down to y = 0.
TEST(SurfVolumeZ, PanelsBelowThePlane) {
    std::vector<double> swapped{0, 1, -1, 1, 1, -1, 0, 1, 0, 1, 1, 0};  // i running along x
    std::vector<double> tilted{0, 1, -1, 0, 1, 0, 1, 1, -1, 1, 1, 1};    // one corner above z = 0
    const VolumeCase cases[] = {
        {"top corners on the plane", kRect, 0.0, 1.0, {0.5, 0.5, -0.5}},
        {"two neighbours above", kRect, -0.5, 0.5, {0.5, 0.5, -0.75}},
        {"other orientation", swapped, 0.0, -1.0, {0.5, 0.5, -0.5}},
        {"nothing below", kRect, -1.0, 0.0, {0.0, 0.0, 0.0}},
        // Corners (0,-1) (0,0) (1,1) (1,-1) in x, z: the part below 0 is the pentagon
        // (0,-1) (0,0) (0.5,0) (1,0) (1,-1) of area 1, half-breadth 1.
        {"one corner above", tilted, 0.0, 1.0, {0.5, 0.5, -0.5}},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        double V = 7;
        std::array<double, 3> M{7, 7, 7};
        SurfVolumeZ(2, 2, c.P, c.Z0, V, M);
        EXPECT_NEAR(V, c.V, 1e-14);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.V != 0 ? M[i] / V : M[i], c.centre[i], 1e-14);
    }
}

TEST(SurfVolumeZ, OppositeCornersAboveAddNothing) {
    const std::vector<double> P{0, 1, 1, 0, 1, -1, 1, 1, -1, 1, 1, 1};  // corners 1 and 3 above
    double V = 7;
    std::array<double, 3> M{};
    SurfVolumeZ(2, 2, P, 0.0, V, M);
    EXPECT_EQ(V, 0.0);
    SurfVolumeZ(1, 4, P, 0.0, V, M);  // no panel at all
    EXPECT_EQ(V, 0.0);
}

// The quarter cylinder y = sqrt(R^2 - z^2), -R <= z <= 0, 0 <= x <= L: the volume to y = 0
// below z = 0 is L pi R^2 / 4 with the centroid (L/2, 4R/(3 pi), -4R/(3 pi)). The chords of
// the grid cut the arc: the error falls with the square of the spacing.
std::vector<double> quarter_cylinder(int n, double R, double L) {
    std::vector<double> P;
    for (int j = 0; j < 2; ++j)          // along +x
        for (int i = 0; i < n; ++i) {    // upwards
            const double phi = -std::numbers::pi / 2 + (std::numbers::pi / 2) * i / (n - 1);
            P.insert(P.end(), {L * j, R * std::cos(phi), R * std::sin(phi)});
        }
    return P;
}

TEST(SurfVolumeZ, QuarterCylinderConvergesToAnalyticVolumeAndCentroid) {
    const double R = 2.0, L = 3.0, pi = std::numbers::pi;
    const double V0 = L * pi * R * R / 4, c0[3] = {L / 2, 4 * R / (3 * pi), -4 * R / (3 * pi)};
    double lastErr = 1.0;
    for (const int n : {5, 9, 17, 33, 65, 129}) {
        const auto P = quarter_cylinder(n, R, L);
        double V = 0;
        std::array<double, 3> M{};
        SurfVolumeZ(n, 2, P, 0.0, V, M);
        const double err = std::fabs(V - V0) / V0;
        EXPECT_LT(err, lastErr / 3.5) << n;  // second order: a quarter per halving
        lastErr = err;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(M[i] / V, c0[i], 0.5 * pi * pi / ((n - 1) * (n - 1))) << n << " " << i;
    }
    EXPECT_LT(lastErr, 1e-4);
}

std::string volume_lines(const std::string& file, const std::string& z0) {
    core::UnitCapture out(6);
    core::UnitFeed in(file + "\n" + z0 + "\n");
    VOLUME();
    return out.text();
}

TEST(VOLUME, FiveLineFileGivesVolumeAndCentre) {
    const testing::InTempDir dir;
    const std::string geo = one_panel_here();
    const std::string head = "\n Enter the name of a geometry file to read:\n File contains    1 surface(s):\n"
                             " Surf   nx    ny     nz  npts\n\n Enter the Z-value up to which to integerate:\n"
                             "    1    2    2    1      4\n";
    EXPECT_EQ(volume_lines(geo, "0"), head + " dvol=   1.00000    \n Volume=   1.00000    \n"
                                                   " X-cent=  0.500000    \n Y-cent=  0.500000    \n Z-cent= -0.500000    \n");
    EXPECT_EQ(volume_lines(geo, "-0.5"), head + " dvol=  0.500000    \n Volume=  0.500000    \n"
                                                      " X-cent=  0.500000    \n Y-cent=  0.500000    \n Z-cent= -0.750000    \n");
    EXPECT_EQ(volume_lines(geo, "-2"), head + " dvol=   0.00000    \n Volume=   0.00000    \n");
}

TEST(VOLUME, TheProgramPrintsTheSameAndEndsWithZero) {
    // A name of any length is read whole: no field of the program cuts it.
    const std::string deep = "a.b." + std::string(90, 'd') + "/one.panel." + std::string(40, 'g') + ".geo";
    for (const std::string& name : {std::string("one_panel.geo"), deep}) {
        SCOPED_TRACE(name);
        const testing::InTempDir dir;
        one_panel_here(name);
        const testing::RunResult r = testing::run_program(ZEVIEW_VOLUME_BIN, {}, name + "\n0\n", dir.path().string(), {});
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find(" Volume=   1.00000    \n X-cent=  0.500000"), std::string::npos) << r.out;
    }
}

struct StopCase {
    const char* what;
    std::string file;  // the geometry file's text; empty: no such file
    std::string last;  // the stop text
    std::string name = "";    // the name typed; empty: missing.geo, or g.geo for a file
    std::string stored = "";  // the name the file is written under; empty: the name typed
};

TEST(VOLUME, EveryFailureStopsWithItsTextAndCodeOne) {
    const StopCase cases[] = {
        {"no such file", "", " ERROR opening geometry file...\n"},
        // Only the first 80 characters of the name typed name a file: that file is not read.
        {"a name past 80 characters", "1\n2 2 1\n0 0 1 1\n1 1 1 1\n-1 0 -1 0\n", " ERROR opening geometry file...\n",
         std::string(86, 'n') + ".geo", std::string(80, 'n')},
        {"nz is 2", "1\n2 2 2\n0 0 1 1\n1 1 1 1\n-1 0 -1 0\n", "    1    2    2    2      8\n ERROR - surfaces should have nz=1!\n"},
        {"101 surfaces", "101\n", " Surf   nx    ny     nz  npts\n Parameter MAXSRF exceeded...\n"},
        {"points end early", "1\n2 2 1\n0 0 1 1\n1 1 1 1\n", "    1    2    2    1      4\n ERROR - reading MAXPT exceeded\n"},
        {"count not a number", "one\n", " Surf   nx    ny     nz  npts\n ERROR reading geometry file...\n"},
        {"too many points", "1\n1000 101 1\n", "    1 1000  101    1 101000\n ERROR - Parameter MAXPT exceeded\n"},
        {"huge dimensions", "1\n2000000000 2000000000 1\n", " ERROR - Parameter MAXPT exceeded\n"},
        // Hostile values: refused with a message, never a silent zero or NaN with exit code 0.
        {"negative grid", "1\n-2 -2 1\n", "    1   -2   -2    1      4\n ERR??? - surfaces need nx and ny of at least 1\n"},
        {"negative count", "-1\n", " Surf   nx    ny     nz  npts\n ERR??? - negative number of surfaces in geometry file\n"},
        {"coordinates near the limit", "1\n2 2 1\n0 0 1e308 1e308\n1e308 1e308 1e308 1e308\n-1e308 0 -1e308 0\n",
         " ERR??? - volume of the surfaces is past the range of real numbers\n"},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::InTempDir dir;  // names relative to it: the geometry file's name has a length limit
        const std::string name = !c.name.empty() ? c.name : c.file.empty() ? "missing.geo" : "g.geo";
        if (!c.file.empty()) std::ofstream(c.stored.empty() ? name : c.stored) << c.file;
        const testing::StopResult r = testing::run_to_stop([&] {
            core::UnitFeed in(name + "\n0\n");
            VOLUME();
        });
        EXPECT_EQ(r.code, 1);
        ASSERT_GE(r.out.size(), c.last.size());
        EXPECT_EQ(r.out.substr(r.out.size() - c.last.size()), c.last) << r.out;
    }
}

TEST(VOLUME, EndOfInputAborts) {
    const testing::StopResult r = testing::run_to_stop([] {
        core::UnitFeed in("");
        VOLUME();
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" Program VOLUME aborted...\n"), std::string::npos);
}

}  // namespace
}  // namespace zeview::math
