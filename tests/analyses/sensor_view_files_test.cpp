// The sensor view files read back by numpy (loadtxt in Debian's python3): the numbers it
// reads equal those written, in the files' layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/sensor_view.hpp"
#include "shell/python_rows.hpp"
#include "support/temp_dir.hpp"

namespace zeview::analyses {
namespace {

namespace fs = std::filesystem;
namespace rec = sensor_view_records;

// Prints the shape and then the values of each file, read with its header skipped and
// '!' lines as comments.
constexpr const char* kReader =
    "import sys\n"
    "import numpy as np\n"
    "for name, skip in zip(sys.argv[1::2], sys.argv[2::2]):\n"
    "    a = np.loadtxt(name, skiprows=int(skip), comments='!', ndmin=2)\n"
    "    print(a.shape[0], a.shape[1])\n"
    "    print(' '.join(repr(float(x)) for x in a.ravel()))\n";

// Writes kReader into dir and runs it on args, which alternate a file name and its header line
// count. Each file gives two rows, its shape and then its values flattened in row order, so two
// files give four rows.
std::vector<std::vector<double>> numpy_rows(const fs::path& dir, const std::vector<std::string>& args) {
    const std::string script = (dir / "reader.py").string();
    std::ofstream(script) << kReader;
    return testing::python_rows(script, args);
}

// The stream closes when the function returns, so the whole file is on disk before python reads
// it.
void write_lines(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream f(name);
    for (const auto& l : lines) f << l << '\n';
}

// E14.6 keeps six digits; fixed fields such as F9.4 need `fixed`, half their last digit.
void expect_values(const std::vector<double>& got, const std::vector<float>& want, double fixed = 1e-9) {
    // The size check comes first so that indexing got[i] is in range. The bound is a relative 1e-6
    // plus the absolute `fixed`. For an F9.4 field the last digit is 1e-4, so callers pass
    // 5.01e-5, a little over half of it.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-6 * std::fabs(want[i]) + fixed) << i;
    }
}

// Each test gets its own temporary directory and is skipped when /usr/bin/python3 is absent.
class SensorViewFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3";
    }
    testing::TempDir dir_;
};

TEST_F(SensorViewFiles, GridAndHorizonOfThreeDistancesAndTwoAzimuths) {
    // Two steps. Each step adds one horizon line, plus a grid time line followed by 2 azimuths × 3
    // distances points. The want vectors are filled in the same order the lines are written, so
    // they match numpy's flattened order.
    const std::vector<float> az{0.0F, 45.5F}, dist{100.0F, 250.0F, 1234.5F};
    std::vector<std::string> grid = rec::grid_header("run.out", 3, 2);
    std::vector<std::string> horiz = rec::horizon_header("run.out", az);
    std::vector<float> grid_want, horiz_want;
    for (int n = 0; n < 2; ++n) {
        const float t = 0.5F * static_cast<float>(n), h = 20.125F + static_cast<float>(n);
        const float d = 15963.7F, dip = 0.1436F;
        const std::vector<float> look{1.25F + t, -0.5F};
        horiz.push_back(rec::horizon_step(t, h, d, dip, look));
        horiz_want.insert(horiz_want.end(), {t, h, d, dip, look[0], look[1]});
        grid.push_back(rec::grid_time(t));
        for (float a : az) {
            for (float x : dist) {
                const float v1 = 0.001F * x + t, v2 = v1 - 0.25F;
                grid.push_back(rec::grid_point(x, a, v1, v2));
                grid_want.insert(grid_want.end(), {x, a, v1, v2});
            }
        }
    }
    // Both names lie in the temporary directory, so python reads the same files the test writes.
    const std::string g = dir_.file("tst.vis_grid"), h = dir_.file("tst.horiz0");
    write_lines(g, grid);
    write_lines(h, horiz);
    EXPECT_EQ(grid[0], "!Sensor view data for ZEMA case run.out");
    EXPECT_EQ(grid[1], "    3 ! number of distances");
    EXPECT_EQ(grid[4], "! Time=  0.000000E+00");
    EXPECT_EQ(horiz[2], "   Time         Height   Distance      Angle     0.000   45.500");
    // The grid skips its four header lines and the horizon file its three. The '!' time lines
    // count as comments, so the grid reads as 2 steps × 2 azimuths × 3 distances = 12 rows of 4
    // values.
    const auto rows = numpy_rows(dir_.path, {g, "4", h, "3"});
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0], (std::vector<double>{12, 4}));  // the three distances of azimuth 1 first
    expect_values(rows[1], grid_want);
    EXPECT_EQ(rows[2], (std::vector<double>{2, 6}));
    // Each horizon row holds time, height, distance, angle and one look value per azimuth: 2 rows
    // of 6.
    expect_values(rows[3], horiz_want, 5.01e-5);
}

TEST_F(SensorViewFiles, HundredAndFiftyAzimuthsTakeTwoHeaderLines) {
    std::vector<float> az, look;
    for (int i = 0; i < 150; ++i) {
        az.push_back(2.0F * static_cast<float>(i));
        look.push_back(0.01F * static_cast<float>(i) - 0.5F);
    }
    std::vector<std::string> lines = rec::horizon_header("run.out", az);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[2].size(), 45U + 100U * 9U);
    EXPECT_EQ(lines[3].size(), 50U * 9U);
    lines.push_back(rec::horizon_step(1.0F, 20.0F, 15963.7F, 0.1436F, look));
    // A height too large for F8.3 is written as asterisks, the other fields unaffected.
    const std::string big = rec::horizon_step(1.0F, 12345.0F, 1.0F, 0.0F, {});
    // Characters 14 to 21 are the height field. This line only checks the overflow and is never
    // written to the file.
    EXPECT_EQ(big.substr(14, 8), "********");
    const std::string name = dir_.file("tst.horiz");
    write_lines(name, lines);
    const auto rows = numpy_rows(dir_.path, {name, "4"});
    ASSERT_EQ(rows.size(), 2U);
    // One step gives 4 fixed values plus 150 look values, 154 in all.
    EXPECT_EQ(rows[0], (std::vector<double>{1, 154}));
    std::vector<float> want{1.0F, 20.0F, 15963.7F, 0.1436F};
    want.insert(want.end(), look.begin(), look.end());
    expect_values(rows[1], want, 5.01e-5);
}

// The point file has four header lines and one row per step: the time, then a height per distance.
// The line file has one time line, skipped below, and then a row of three values per distance.
TEST_F(SensorViewFiles, PointFilesAndLineFile) {
    const std::vector<float> dist{100.0F, 250.0F}, heights{1.5F, 2.75F};
    std::vector<std::string> pt = rec::point_header("run.out", false, dist);
    EXPECT_EQ(pt[1], "Visible heights above mean free surface");
    EXPECT_EQ(rec::point_header("run.out", true, dist)[1], "Visible heights above incident wave surface");
    EXPECT_EQ(pt[3], "   Time         0.100000E+03  0.250000E+03");
    pt.push_back(rec::point_step(3.0F, heights));
    std::vector<std::string> line{rec::line_time(3.0F), rec::line_point(100.0F, 1.5F, 1.25F),
                                  rec::line_point(250.0F, 2.75F, 2.5F)};
    EXPECT_EQ(line[0], "  Distance    Visible_height  for time=  0.300000E+01");
    const std::string p = dir_.file("tst.vis_pt"), l = dir_.file("tst.vis_line");
    write_lines(p, pt);
    write_lines(l, line);
    const auto rows = numpy_rows(dir_.path, {p, "4", l, "1"});
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0], (std::vector<double>{1, 3}));
    // A single row of three values: time 3.0, then the heights at 100 and 250.
    expect_values(rows[1], {3.0F, 1.5F, 2.75F});
    EXPECT_EQ(rows[2], (std::vector<double>{2, 3}));
    // Both points are flattened in row order: distance, then its two heights.
    expect_values(rows[3], {100.0F, 1.5F, 1.25F, 250.0F, 2.75F, 2.5F});
}

}  // namespace
}  // namespace zeview::analyses
