// Files of the table writers read back by numpy (loadtxt in Debian's python3): the numbers
// it reads equal those the program holds, in output units.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "outfile/reader_fixture.hpp"
#include "shell/python_rows.hpp"
#include "stats/crossings.hpp"
#include "stats/tables.hpp"
#include "stats/table_files.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// A Python script that takes its arguments in pairs, a file name and the number of heading lines
// to skip. For each pair it prints every number numpy reads on one line, in file order. ndmin=2
// keeps a one-row file two-dimensional. repr of each float gives enough digits that the C++ side
// parses back the value numpy read.
constexpr const char* kReader =
    "import sys\n"
    "import numpy as np\n"
    "for name, skip in zip(sys.argv[1::2], sys.argv[2::2]):\n"
    "    a = np.loadtxt(name, skiprows=int(skip), ndmin=2)\n"
    "    print(' '.join(repr(float(x)) for x in a.ravel()))\n";

// The script is written into the current directory, which SetUp has made the fixture's temporary
// directory. The test then expects one row of numbers for each file named in ARGS.
std::vector<std::vector<double>> numpy_rows(const std::vector<std::string>& args) {
    std::ofstream("reader.py") << kReader;
    return python_rows("reader.py", args);
}

// Runs each test inside its own temporary directory with fresh program state, and restores both
// afterwards. A machine without /usr/bin/python3 skips the test instead of failing it.
class NumpyReadback : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3";
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
    }
    void TearDown() override {
        // GTEST_SKIP returns from SetUp before old_ is set, so an empty old_ means the working
        // directory was never changed and must not be restored.
        if (!old_.empty()) fs::current_path(old_);
        fresh_state();
    }
    TempDir dir_;
    fs::path old_;
};

TEST_F(NumpyReadback, AutocorrelationPointAndHistogramTables) {
    OutPlan plan;
    plan.nstep = 31;
    plan.waves = {{0.6F, 0.3F, 1.5F, 180.0F}};
    write_output_file("run.out", plan);
    ASSERT_EQ(read_file("run.out").status, 0);
    core::UnitCapture quiet(6);
    stats::AutocorrTable t;
    for (int j = 0; j < 20; ++j) {
        t.lag.push_back(0.25F * static_cast<float>(j));
        t.cov.push_back(3.0F * std::cos(0.4F * static_cast<float>(j)) * std::exp(-0.05F * static_cast<float>(j)));
        t.cor.push_back(t.cov.back() / 3.0F);
    }
    int status = -1;
    open_file(15, "ac.dat");
    stats::AutoCorrFil(1, 15, "ac.dat", t, status);
    ASSERT_EQ(status, 0);
    // Point 36's input holds nine values per step: positions at 0..2, velocities at 3..5,
    // accelerations at 6..8. The sines of different multiples keep every column distinct.
    stats::PointMotionInput p;
    for (int s = 1; s <= 31; ++s) {
        std::array<float, 9> q{};
        for (int k = 0; k < 9; ++k) q[static_cast<std::size_t>(k)] = std::sin(0.1F * static_cast<float>(s * (k + 1)));
        p.Q.push_back(q);
        p.U.push_back({});
    }
    open_file(15, "p36.dat");
    stats::PointMotionTable(36, 15, false, p, status);
    ASSERT_EQ(status, 0);
    // The point table leaves unit 15 open, unlike the autocorrelation and histogram writers, so
    // the unit is closed here before the histogram reopens it.
    core::close(15);
    stats::HistogramTable h;
    h.total = 1000;
    for (int b = 0; b <= 8; ++b) h.edges.push_back(-2.0F + 0.5F * static_cast<float>(b));
    h.bucket_counts = {20, 50, 120, 310, 290, 130, 60, 20};
    open_file(15, "hist.dat");
    stats::HistogramFil(1, 15, "hist.dat", h, status);
    ASSERT_EQ(status, 0);
    // The skip counts are the heading lines each writer puts before its rows: three for the
    // autocorrelation and point tables, five for the histogram.
    const auto rows = numpy_rows({"ac.dat", "3", "p36.dat", "3", "hist.dat", "5"});
    ASSERT_EQ(rows.size(), 3U);
    // Each histogram row is low edge, high edge, centre, count and fraction. For the first bucket
    // that is -2.0, -1.5, -1.75, 20 and 20/1000 = 0.02.
    ASSERT_EQ(rows[2].size(), 8U * 5U);
    for (std::size_t b = 0; b < 8; ++b) {
        EXPECT_NEAR(rows[2][5 * b], h.edges[b], 1e-6);
        EXPECT_NEAR(rows[2][5 * b + 1], h.edges[b + 1], 1e-6);
        EXPECT_NEAR(rows[2][5 * b + 2], 0.5 * (h.edges[b] + h.edges[b + 1]), 1e-6);
        EXPECT_EQ(rows[2][5 * b + 3], h.bucket_counts[b]);
        EXPECT_NEAR(rows[2][5 * b + 4], h.bucket_counts[b] / 1000.0, 1e-7);
    }
    ASSERT_EQ(rows[0].size(), 60U);
    for (std::size_t j = 0; j < 20; ++j) {
        // The small absolute term keeps the check meaningful at lag 0, where the relative term
        // alone would demand an exact zero.
        EXPECT_NEAR(rows[0][3 * j], t.lag[j], 1e-6 * std::fabs(t.lag[j]) + 1e-12);
        EXPECT_NEAR(rows[0][3 * j + 1], t.cov[j], 1e-5 * std::fabs(t.cov[j]) + 1e-12);
        EXPECT_NEAR(rows[0][3 * j + 2], t.cor[j], 1e-5 * std::fabs(t.cor[j]) + 1e-12);
    }
    ASSERT_EQ(rows[1].size(), 31U * 19U);
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    for (std::size_t s = 0; s < 31; ++s) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Each kind of quantity has its own scale row: positions use row 0, velocities row 1
            // and accelerations row 3. The row places 19 numbers per step, with positions at 1..3,
            // velocities at 7..9 and accelerations at 13..15.
            const double pos = p.Q[s][k] * sf.qnt_scale[0][k];
            const double vel = p.Q[s][3 + k] * sf.qnt_scale[1][k];
            const double acc = p.Q[s][6 + k] * sf.qnt_scale[3][k];
            EXPECT_NEAR(rows[1][19 * s + 1 + k], pos, 1e-7 * std::fabs(pos) + 1e-12) << s << " " << k;
            EXPECT_NEAR(rows[1][19 * s + 7 + k], vel, 1e-7 * std::fabs(vel) + 1e-12) << s << " " << k;
            EXPECT_NEAR(rows[1][19 * s + 13 + k], acc, 1e-7 * std::fabs(acc) + 1e-12) << s << " " << k;
        }
    }
}

}  // namespace
}  // namespace zeview::testing
