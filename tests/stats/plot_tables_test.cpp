// The writers of the plot data besides the time history: the histogram, autocorrelation,
// load distribution and ship-fixed-point tables, each file read back by a plain reader
// against the values the program holds, in output units; their layouts and their report of
// a failed write.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"
#include "stats/table_files.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// Reads numbers until the first token that is not one. A line starting with a label therefore
// yields nothing, which is why callers pass the part after the label.
std::vector<double> numbers_of(const std::string& line) {
    std::istringstream is(line);
    std::vector<double> v;
    for (double x = 0; is >> x;) v.push_back(x);
    return v;
}

// 40 steps with three X cuts of vertical loads.
OutPlan cut_run() {
    OutPlan plan;
    plan.nstep = 40;
    plan.nbca = 3;
    plan.ivm = 1;
    plan.waves = {{0.6F, 0.3F, 1.5F, 180.0F}, {0.9F, 1.1F, 0.7F, 170.0F}};
    return plan;
}

// Runs each test in its own temporary directory with fresh state. TearDown closes unit 15 because
// the load distribution and point writers leave it open, so a test that stops early cannot leak it
// into the next.
class PlotTables : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
    }
    void TearDown() override {
        core::close(15);
        fs::current_path(old_);
        fresh_state();
    }
    // ASSERT_EQ in a void helper returns only from the helper, so a failed read is reported but
    // the calling test goes on.
    void read(const OutPlan& plan) {
        write_output_file("run.out", plan);
        ReadResult r = read_file("run.out");
        ASSERT_EQ(r.status, 0) << r.out;
    }
    TempDir dir_;
    fs::path old_;
};

TEST_F(PlotTables, HistogramCountsAndFractions) {
    read(OutPlan{});
    stats::HistogramTable t;
    t.total = 99;
    t.edges = {0.0F, 1.0F, 2.0F};
    // The counts need not add up to the total: each fraction divides by total. Here 49/99 =
    // 0.494949 and 24/99 = 0.242424.
    t.bucket_counts = {49, 24};
    // Fit 4 adds the fitted-distribution section, which the file names a Rayleigh distribution. It
    // brings the file to 15 lines, against 7 with no fit.
    t.fit = 4;
    t.variance = 2.5F;
    t.fit_x = {0.5F, 1.5F};
    t.fit_y = {0.4F, 0.3F};
    open_file(15, "hist.dat");
    core::UnitCapture cap(6);
    int status = -1;
    stats::HistogramFil(1, 15, "hist.dat", t, status);
    EXPECT_EQ(status, 0);
    // The histogram writer closes the unit itself, and a file gets a "written to" notice but no
    // RETURN prompt.
    EXPECT_FALSE(core::is_open(15));
    const std::string out = cap.text();
    EXPECT_NE(out.find(" written to hist.dat"), std::string::npos) << out;
    EXPECT_EQ(out.find("Hit RETURN"), std::string::npos);
    const std::vector<std::string> f = file_lines("hist.dat");
    ASSERT_EQ(f.size(), 15U);
    EXPECT_EQ(f[0].rfind("Histogram of ", 0), 0U);
    EXPECT_EQ(f[2], " Total data points =     99");
    EXPECT_EQ(f[3], std::string("    Bucket    ") + "    Bucket    " + "    Bucket    " + "  Number      " + "  Fraction of ");
    // A bucket shows its own count and that count's share of the 99 points.
    EXPECT_EQ(numbers_of(f[5]), (std::vector<double>{0.0, 1.0, 0.5, 49, 0.494949}));
    EXPECT_EQ(numbers_of(f[6]), (std::vector<double>{1.0, 2.0, 1.5, 24, 0.242424}));
    EXPECT_EQ(f[8], " Theoretical Probability Distribution Fit:");
    EXPECT_EQ(f[9], " Rayleigh distribution");
    EXPECT_EQ(f[10].substr(0, 13), "Variance    =");
    EXPECT_NEAR(numbers_of(f[10].substr(13))[0], 2.5, 1e-6);
    // An expected fraction 0.4 of 99 points (39.6) shows 39.
    EXPECT_EQ(numbers_of(f[13]), (std::vector<double>{0.5, 39, 0.4}));

    // Counts shown: 37 of 200 points is the fraction 0.185.
    t.counts = true;
    t.total = 200;
    t.bucket_counts = {37, 163};
    t.fit = 0;
    open_file(15, "hist2.dat");
    stats::HistogramFil(1, 15, "hist2.dat", t, status);
    const std::vector<std::string> g = file_lines("hist2.dat");
    // With no fit, the file is five heading lines and one row per bucket.
    ASSERT_EQ(g.size(), 7U);
    const std::vector<double> row = numbers_of(g[5]);
    ASSERT_EQ(row.size(), 5U);
    EXPECT_EQ(row[3], 37);
    EXPECT_NEAR(row[4], 0.185, 1e-6);
}

TEST_F(PlotTables, AutocorrelationHeadingAndRows) {
    read(OutPlan{});
    // The three vectors are lag, autocovariance and autocorrelation, in that order. The file gets
    // three heading lines then one row per lag.
    stats::AutocorrTable t{{0.0F, 0.5F, 1.0F}, {2.0F, 1.0F, -0.5F}, {1.0F, 0.5F, -0.25F}};
    open_file(15, "ac.dat");
    core::UnitCapture cap(6);
    int status = -1;
    stats::AutoCorrFil(1, 15, "ac.dat", t, status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> f = file_lines("ac.dat");
    ASSERT_EQ(f.size(), 6U);
    EXPECT_EQ(f[2], " Delta Time     AutoCovar.       AutoCorr.");
    EXPECT_EQ(f[2].size(), 42U);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(numbers_of(f[3 + j]), (std::vector<double>{t.lag[j], t.cov[j], t.cor[j]})) << j;
    }
    // The screen gets the table and nothing else.
    core::UnitCapture screen(6);
    // Unit 6 with a blank name sends the table to the screen. No "written to" notice follows,
    // since no file was named.
    stats::AutoCorrFil(1, 6, " ", t, status);
    EXPECT_EQ(screen.text().find("written to"), std::string::npos);
}

TEST_F(PlotTables, FailedWriteIsReported) {
    read(OutPlan{});
    const InTempDir here;  // names relative to it: the table's file name has a length limit
    // Finding no such device copy skips the test. On a failed write the writer sets status 2,
    // reports the file by name and does not claim it was written.
    const std::string full = device_copy("", "full");
    if (full.empty()) GTEST_SKIP() << "no full device copy";
    open_full_disc(15, full);
    core::UnitCapture cap(6);
    int status = 0;
    stats::AutoCorrFil(1, 15, full, stats::AutocorrTable{{0.0F}, {1.0F}, {1.0F}}, status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(cap.text().find("ERR??? - Error writing " + full), std::string::npos) << cap.text();
    EXPECT_EQ(cap.text().find(" written to "), std::string::npos);
}

// A history plot's data hold the curves it draws: the component chosen, or those switched
// on; those curves are the ones every curve's data give, smoothed or not, and the others
// are not written.
TEST_F(PlotTables, HistoryPlotDataFillTheCurvesShown) {
    read(cut_run());
    plots::PlotState& ps = plots::plot_state();
    plots::PlotArrays& pa = plots::plot_arrays();
    struct Case {
        const char* what;
        int smooth;
        int icomp;
        std::vector<bool> on;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"heave chosen", 0, 3, {true, true, true, true, true, true}, {3}},
        {"heave chosen, smoothed", 1, 3, {true, true, true, true, true, true}, {3}},
        {"every curve switched on", 0, 0, {true, true, true, true, true, true}, {1, 2, 3, 4, 5, 6}},
        {"two switched on, smoothed", 3, 0, {false, true, false, false, true, false}, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ps.smooth_option = c.smooth;
        ps.smooth_window = 5;
        // Filling every curve first gives the reference values that a selective fill must
        // reproduce for the curves it does fill.
        stats::SetPlotData(1);
        const std::vector<float> all(pa.plot_y.begin(), pa.plot_y.end());
        const int n = pa.plot_npts;
        ASSERT_EQ(pa.plot_ncurves, 6);
        ps.icomp = c.icomp;
        ps.curve_on = c.on;
        // -7 marks untouched points, so any curve the selective fill writes into shows up as
        // changed.
        std::fill(pa.plot_y.begin(), pa.plot_y.end(), -7.0F);
        // The second argument asks for only the curves shown: the chosen component, or with icomp
        // 0 those switched on in curve_on.
        stats::SetPlotData(1, true);
        for (int k = 1; k <= 6; ++k) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
            for (const int i : {1, n / 2, n}) {
                // Curves lie one after another, each plot_stride points long. Point i of curve k
                // is at (k-1)*stride + (i-1), the same place pa.y(i, k) reads.
                const std::size_t at = static_cast<std::size_t>(k - 1) * pa.plot_stride + static_cast<std::size_t>(i - 1);
                const float want = shown ? all[at] : -7.0F;
                EXPECT_EQ(pa.y(i, k), want) << "curve " << k << " point " << i;
            }
            EXPECT_EQ(pa.filled(k), shown) << "curve " << k;  // what a click must fill first
        }
    }
    // A quantity of one curve fills it whatever is chosen.
    const int n = pa.plot_npts;
    ps.icomp = 2;
    std::fill(pa.plot_y.begin(), pa.plot_y.end(), -7.0F);
    // Quantity 25 has a single curve, so curve 1 is filled even though component 2 is chosen.
    stats::SetPlotData(25, true);
    EXPECT_EQ(pa.plot_ncurves, 1);
    EXPECT_NE(pa.y(n / 2, 1), -7.0F);
}

// Pages of [p, p + n) the process holds.
std::size_t resident_pages(std::span<const float> v) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(v.data()) / page * page;
    const auto to = reinterpret_cast<std::uintptr_t>(v.data() + v.size());
    std::vector<unsigned char> in((to - from + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, in.data()) != 0) return ~std::size_t{0};
    return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return (c & 1) != 0; }));
}

// A curve longer than a huge page starts on one, so that a history plot filling one curve
// of six touches no page of its neighbours.
TEST(PlotArrays, LongCurvesStartOnHugePagesAndAreFilledAlone) {
    // A huge page of 2 MiB holds 524288 floats. The only multiple of that between 999999 and
    // 999999 + 524288 is 1048576, so each curve gets exactly two huge pages.
    constexpr std::size_t kPoints = 999999, kHugePage = (std::size_t{1} << 21) / sizeof(float);
    plots::SizePlotArrays(static_cast<int>(kPoints), true);
    plots::SizePlotCurves(static_cast<int>(kPoints), 6);
    plots::PlotArrays& pa = plots::plot_arrays();
    EXPECT_EQ(pa.plot_stride % kHugePage, 0U);
    EXPECT_GE(pa.plot_stride, kPoints);
    EXPECT_LT(pa.plot_stride, kPoints + kHugePage);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pa.curve(3, kPoints).data()) % (std::size_t{1} << 21), 0U);
    const std::span<float> heave = pa.curve(3, kPoints);
    std::fill(heave.begin(), heave.end(), 1.0F);
    // Filling curve 3 must leave curves 2 and 4 with no resident pages. That holds only if each
    // curve starts on its own huge page and the fill stays within it.
    EXPECT_EQ(resident_pages(pa.curve(2, kPoints)), 0U);
    EXPECT_EQ(resident_pages(pa.curve(4, kPoints)), 0U);
    EXPECT_GT(resident_pages(heave), 0U);
    // Short curves lie end to end.
    plots::SizePlotArrays(30, true);
    plots::SizePlotCurves(30, 6);
    // With 30 points and 6 curves, the stride is the point count itself and the array is 6 × 30 =
    // 180 floats.
    EXPECT_EQ(pa.plot_stride, 30U);
    EXPECT_EQ(pa.plot_y.size(), 180U);
}

TEST_F(PlotTables, LoadDistributionWithAndWithoutOverlays) {
    read(cut_run());
    plots::PlotState& ps = plots::plot_state();
    ps.stats_overlay = 0;
    open_file(15, "ld.dat");
    core::UnitCapture cap(6);
    int status = -1;
    // Quantity 14 at plot point 5 goes to unit 15. The writer leaves the unit open for the caller
    // to close.
    stats::LoadDistFil(14, 15, 5, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(core::is_open(15));
    core::close(15);
    // What the program holds: the plot data of the quantity and the cut positions.
    stats::SetPlotData(14);
    plots::PlotArrays& pa = plots::plot_arrays();
    const float lenout = outfile::output_header().LENOUT;
    const std::vector<std::string> f = file_lines("ld.dat");
    ASSERT_EQ(f.size(), 6U);
    EXPECT_EQ(f[0].rfind("Distribution of ", 0), 0U);
    EXPECT_EQ(f[2].substr(0, 14), "       X    T=");
    EXPECT_NEAR(numbers_of(f[2].substr(14))[0], pa.plot_x[4], 1e-5 * std::fabs(pa.plot_x[4]) + 1e-6);
    for (int k = 1; k <= 3; ++k) {
        const std::vector<double> row = numbers_of(f[static_cast<std::size_t>(2 + k)]);
        ASSERT_EQ(row.size(), 2U);
        EXPECT_NEAR(row[0], config::control_data().XMC[static_cast<std::size_t>(k - 1)][0] * lenout, 1e-4 * lenout);
        EXPECT_NEAR(row[1], pa.y(5, k), 1e-5 * std::fabs(pa.y(5, k)) + 1e-6);
    }
    // The extremes overlay: five values a row, three labels framed by blanks.
    ps.stats_overlay = 4;
    open_file(15, "ld4.dat");
    stats::LoadDistFil(14, 15, 5, status);
    core::close(15);
    const std::vector<std::string> g = file_lines("ld4.dat");
    ASSERT_EQ(g.size(), 6U);
    EXPECT_EQ(g[2].substr(28), std::string(" ") + "   Average  " + "  " + "  Maximum   " + "  " + "  Minimum   ");
    EXPECT_EQ(numbers_of(g[3]).size(), 5U);
    // Every point skipped: the overlay is refused and switched off.
    ps.skip_begin = pa.plot_npts;
    ps.stats_overlay = 1;
    open_file(15, "ld5.dat");
    stats::LoadDistFil(14, 15, 5, status);
    core::close(15);
    EXPECT_NE(cap.text().find("ERROR - Too many steps skipped or trimmed - overlay statistics punted"), std::string::npos);
    EXPECT_EQ(ps.stats_overlay, 0);
    const std::vector<std::string> ld5 = file_lines("ld5.dat");
    ASSERT_GE(ld5.size(), 4U);
    EXPECT_EQ(numbers_of(ld5[3]).size(), 2U);
    // Out of range with a supplied unit.
    core::UnitCapture refused(6);
    // Quantity 49 is refused with status 1 and a logic-error message, even with unit 6 given.
    stats::LoadDistFil(49, 6, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(refused.text(), " Logic error in LoadDistFil : iqnt=   49\n");
}

TEST_F(PlotTables, PointMotionTableRowsAndConvention) {
    OutPlan plan;
    plan.nstep = 101;
    plan.waves = {{0.6F, 0.3F, 1.5F, 180.0F}};
    read(plan);
    // A step increment of 10 gives steps 1, 11, ..., 101: eleven rows after the three heading
    // lines, 14 lines in all.
    outfile::output_header().step_increment = 10;
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    ASSERT_EQ(st.first_step, 1);
    ASSERT_EQ(st.NSTEP, 101);
    stats::PointMotionInput p;
    for (int s = 1; s <= 101; ++s) {
        std::array<float, 9> q{};
        // Each value is 0.01 × step + column, so every step and column differs, and a misplaced
        // row or column shows in the comparison.
        for (int k = 0; k < 9; ++k) q[static_cast<std::size_t>(k)] = 0.01F * static_cast<float>(s) + static_cast<float>(k);
        p.Q.push_back(q);
        p.U.push_back({1, 2, 3, 4, 5, 6});
    }
    const auto table = [&](const std::string& name) {
        open_file(15, name);
        int status = -1;
        stats::PointMotionTable(36, 15, false, p, status);
        EXPECT_EQ(status, 0);
        core::close(15);
        return file_lines(name);
    };
    const std::vector<std::string> zema = table("p36.dat");
    // Title, file, heading, then steps 1, 11, ..., 101.
    ASSERT_EQ(zema.size(), 14U);
    EXPECT_EQ(zema[2].substr(0, 32), std::string(7, ' ') + "  Time   " + std::string(15, ' ') + "X");
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    for (int i = 1; i <= 11; ++i) {
        const int s = 1 + (i - 1) * 10;
        const std::vector<double> row = numbers_of(zema[static_cast<std::size_t>(2 + i)]);
        ASSERT_EQ(row.size(), 19U);
        EXPECT_NEAR(row[0], st.step_time[static_cast<std::size_t>(s - 1)] * sf.time_scale, 1e-5);
        for (int k = 0; k < 3; ++k) {
            const double want = p.Q[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(k)] * sf.qnt_scale[0][static_cast<std::size_t>(k)];
            EXPECT_NEAR(row[static_cast<std::size_t>(1 + k)], want, 1e-6 * std::fabs(want) + 1e-9);
        }
    }
    // MODEL: y, z, pitch and yaw change sign; x and roll do not.
    plots::plot_state().conv_factor = {1, -1, -1, 1, -1, -1};
    const std::vector<std::string> model = table("p36m.dat");
    ASSERT_EQ(model.size(), 14U);
    const std::vector<double> a = numbers_of(zema[5]), b = numbers_of(model[5]);
    for (std::size_t c = 1; c <= 18; ++c) {
        const bool flips = ((c - 1) % 3) != 0;
        EXPECT_DOUBLE_EQ(b[c], flips ? -a[c] : a[c]) << c;
    }
    // With first step 5: steps 5, 15, ..., 95.
    stats::current_record().store.first_step = 5;
    EXPECT_EQ(table("p36f.dat").size(), 13U);
}

TEST_F(PlotTables, PointRotationTableCarriesTheAttitude) {
    OutPlan plan;
    plan.nstep = 12;
    plan.waves = {{0.6F, 0.3F, 1.5F, 180.0F}};
    read(plan);
    // Step increment 2 takes steps 1, 3 and 5, which are stored at indices 0, 2 and 4.
    outfile::output_header().step_increment = 2;
    plots::plot_state().smooth_option = 0;
    // Plot data at steps 1, 3, 5: the abscissa and the point's three components.
    const std::vector<float> x{0.0F, 1.0F, 2.0F};
    const std::vector<std::vector<float>> y{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    open_file(15, "p27.dat");
    int status = -1;
    stats::PointRotationTable(27, 15, false, x, y, status);
    EXPECT_EQ(status, 0);
    core::close(15);
    const std::vector<std::string> f = file_lines("p27.dat");
    ASSERT_EQ(f.size(), 6U);
    EXPECT_EQ(f[2], std::string(5, ' ') + "  Time   " + std::string(13, ' ') + "X" + std::string(13, ' ') + "Y" +
                        std::string(13, ' ') + "Z" + std::string(9, ' ') + "Rot_X" + std::string(9, ' ') + "Rot_Y" +
                        std::string(9, ' ') + "Rot_Z");
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<double> row = numbers_of(f[3 + i]);
        ASSERT_EQ(row.size(), 7U);
        EXPECT_EQ(row[0], x[i]);
        // y is indexed by component and then by point, so row i takes y[0][i], y[1][i] and
        // y[2][i].
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(row[1 + c], y[c][i]);
        const std::size_t s = 2 * i;  // steps 1, 3, 5
        for (std::size_t k = 0; k < 3; ++k) {
            // The rotation columns come from the record's stored CG position components 3..5 at
            // that step, not from the plot data passed in.
            const double want = st.cg_position[s][3 + k] * sf.qnt_scale[0][3 + k];
            EXPECT_NEAR(row[4 + k], want, 1e-5 * std::fabs(want) + 1e-9) << i << " " << k;
        }
    }
}

// Writes the script text to s.scpt in the test directory and runs it as script "s". Returns what
// the run printed on the console, with the result left in STATUS.
std::string run_script(const std::string& text, int& status) {
    std::ofstream("s.scpt") << text;
    core::UnitCapture cap(6);
    shell::OpenScriptFile("s", status);
    return cap.text();
}

// The script command writes the load at each cut at the step it names, which becomes the
// step shown; a cut load the file does not hold leaves no file and the script goes on.
TEST_F(PlotTables, WriteLoadDistributionScriptCommand) {
    read(cut_run());
    plots::plot_state().stats_overlay = 0;
    int status = -1;
    // VBM at step 7 must match quantity 14 of the record at step 7. Writing the table also makes 7
    // the step shown.
    std::string out = run_script("WRITE_LOAD_DISTRIBUTION VBM 7 ld.txt\n", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" Load distribution data written to file ld.txt\n"), std::string::npos) << out;
    EXPECT_EQ(plots::run_mode_state().run_step, 7);
    const std::vector<std::string> f = file_lines("ld.txt");
    ASSERT_EQ(f.size(), 6U);
    EXPECT_EQ(f[0].rfind("Distribution of ", 0), 0U) << f[0];
    const float lenout = outfile::output_header().LENOUT;
    for (int k = 1; k <= 3; ++k) {
        const std::vector<double> row = numbers_of(f[static_cast<std::size_t>(2 + k)]);
        ASSERT_EQ(row.size(), 2U);
        EXPECT_NEAR(row[0], config::control_data().XMC[static_cast<std::size_t>(k - 1)][0] * lenout, 1e-4 * lenout);
        const float held = stats::QuantityValue(stats::current_record(), 14, k, 7);
        EXPECT_NEAR(row[1], held, 1e-5 * std::fabs(held) + 1e-6) << k;
    }
    // The axial force needs compression loads, which the file lacks.
    out = run_script("WRITE_LOAD_DIST AXF 3 axf.txt\n", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\n ERROR - Time history file option AXF not valid for this output file\n"), std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists("axf.txt"));
    // MOT asked for a load distribution gives result 4 and no file.
    out = run_script("WRITE_LOADDIST MOT 3 mot.txt\n", status);
    EXPECT_EQ(status, 4) << out;
    EXPECT_FALSE(fs::exists("mot.txt"));
}

// The script command writes the autocovariance and autocorrelation of heave; the biased
// autocovariance is worked out here in double precision from the values the record holds.
TEST_F(PlotTables, WriteAutocorrelationScriptCommand) {
    OutPlan plan;
    plan.nstep = 40;
    plan.waves = {{0.6F, 0.3F, 1.5F, 180.0F}, {0.9F, 1.1F, 0.7F, 170.0F}};
    read(plan);
    int status = -1;
    // Quantity 1, component 3: the heave whose autocorrelation the file must hold, one row per
    // step of the 40.
    std::string out = run_script("WRITE_AUTOCORRELATION MOT 3 ac.txt\n", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" written to ac.txt\n\n"), std::string::npos) << out;
    const stats::DataRecord& rec = stats::current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    std::vector<double> x, t;
    double mean = 0.0;
    for (int s = st.first_step; s <= st.NSTEP; ++s) {
        x.push_back(stats::QuantityValue(rec, 1, 3, s));
        t.push_back(st.step_time[static_cast<std::size_t>(s - 1)] * plots::output_scale_factors().time_scale);
        mean += x.back();
    }
    const std::size_t n = x.size();
    ASSERT_EQ(n, 40U);
    mean /= static_cast<double>(n);
    std::vector<double> r(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        // Biased estimate: each lag's sum is divided by n, not by the n - k products it holds. For
        // example, lag 39 sums a single product and still divides it by 40.
        for (std::size_t i = 0; i + k < n; ++i) r[k] += (x[i] - mean) * (x[i + k] - mean) / static_cast<double>(n);
    }
    const std::vector<std::string> f = file_lines("ac.txt");
    ASSERT_EQ(f.size(), 3U + n);
    EXPECT_EQ(f[0].rfind("Autocorrelation of ", 0), 0U) << f[0];
    for (std::size_t k = 0; k < n; ++k) {
        const std::vector<double> row = numbers_of(f[3 + k]);
        ASSERT_EQ(row.size(), 3U) << k;
        // The lag column is each step's time less the first step's. The tolerance grows with the
        // lag, but never falls below 1e-5.
        EXPECT_NEAR(row[0], t[k] - t[0], 1e-5 * std::max(1.0, t[k])) << k;
        EXPECT_NEAR(row[1], r[k], 1e-4 * r[0]) << k;
        EXPECT_NEAR(row[2], r[k] / r[0], 1e-4) << k;
    }
    // A component the quantity lacks: refused with result 4, nothing written.
    out = run_script("WRITE_AUTOC MOT 9 bad.txt\n", status);
    EXPECT_EQ(status, 4) << out;
    EXPECT_NE(out.find(" ERROR - Invalid curve index for WRITE_AUTOC option MOT"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists("bad.txt"));
}

}  // namespace
}  // namespace zeview::testing
