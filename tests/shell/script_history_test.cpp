// WRITE_HISTORY on a generated file: the history table of the position of the CG holds the
// generator's analytic values in the output units in force, for the file's own units and
// for non-dimensional output (SET_OUTPUT_SCALES 1 1 1 1). SMOOTH_INPUT on the stored motions,
// SMOOTH_DATA 2 on the table of a record that starts late.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "outfile/reader_fixture.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// The numeric rows of a history table: time and six values each.
std::vector<std::vector<double>> rows_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<double> v;
        double x = 0.0;
        while (s >> x) v.push_back(x);
        if (v.size() == 7 && s.eof()) rows.push_back(v);
    }
    return rows;
}

class ScriptHistory : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
        plan_.nstep = 30;
        plan_.dth = 0.4F;
        plan_.tinit = 1.0F;
        write_output_file("run.out", plan_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fresh_state();
    }
    std::string run(const std::string& text) {
        std::ofstream("s.scpt") << text;
        core::UnitCapture cap(6);
        shell::OpenScriptFile("s", status_);
        return cap.text();
    }
    TempDir dir_;
    fs::path old_;
    OutPlan plan_;
    int status_ = -1;
};

TEST_F(ScriptHistory, ValuesInTwoOutputUnitSystems) {
    const std::string out = run("READ run\nWRITE_HISTORY MOT own.txt\nSET_OUTPUT_SCALES 1 1 1 1\nWRITE_HISTORY MOT nondim.txt\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_NE(out.find(" Time history of MOT written to file own.txt\n"), std::string::npos) << out;
    struct System {
        const char* file;
        double time, length, angle;  // output unit per second, metre, file angle unit
    };
    const double L = plan_.len, g = plan_.g;
    const System systems[] = {
        {"own.txt", 1.0, 1.0, 1.0},
        {"nondim.txt", 1.0 / std::sqrt(L / g), 1.0 / L, 1.0 / plan_.ang},
    };
    for (const System& sys : systems) {
        const auto rows = rows_of(sys.file);
        ASSERT_EQ(rows.size(), 30U) << sys.file;
        for (int i = 1; i <= 30; ++i) {
            const std::vector<double>& r = rows[static_cast<std::size_t>(i - 1)];
            const double t = step_time(plan_, i);
            EXPECT_NEAR(r[0], t * sys.time, 2e-5 * (1.0 + t * sys.time)) << sys.file << " " << i;
            for (int c = 1; c <= 6; ++c) {
                const double want = analytic(Qty::P, 1, 0, c, t) * (c <= 3 ? sys.length : sys.angle);
                const double scale = 2.0 * (c <= 3 ? sys.length : sys.angle) * 3.0;
                EXPECT_NEAR(r[static_cast<std::size_t>(c)], want, 2e-5 * scale) << sys.file << " " << i << " " << c;
            }
        }
    }
}

// SMOOTH_INPUT smooths the stored motions themselves: a cubic in the step stays as it is
// inside the record,
// a spike is spread; a width below 5 or another option is reported and changes nothing.
TEST_F(ScriptHistory, SmoothInputSmoothsTheStoredMotions) {
    ASSERT_EQ(run("READ run\n").find("ERROR"), std::string::npos);
    outfile::TimeHistoryStore& st = current_store();
    for (int i = 0; i < st.NSTEP; ++i) {
        const auto k = static_cast<std::size_t>(i);
        st.cg_position[k][2] = 0.001F * static_cast<float>(i * i * i) - 0.1F * static_cast<float>(i);
        st.cg_position[k][0] = i == 15 ? 1.0F : 0.0F;
    }
    const auto z0 = st.cg_position;
    std::string out = run("SMOOTH_INPUT 3 4\nSMOOTH_INPUT 2 11\n");
    EXPECT_EQ(status_, 0);
    EXPECT_NE(out.find(" ERROR - Invalid argument for SMOOTH_INPUT command :3 4\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" ERROR - Invalid argument for SMOOTH_INPUT command :2 11\n"), std::string::npos) << out;
    EXPECT_EQ(st.cg_position, z0);
    out = run("SMOOTH_INPUT 3 5\n");
    EXPECT_NE(out.find("SmoothInput opt0=3 npt0=5\n"), std::string::npos) << out;
    // Away from the ends, where samples beyond the record take the end value.
    for (int i = 4; i < st.NSTEP - 4; ++i) {
        EXPECT_NEAR(st.cg_position[static_cast<std::size_t>(i)][2], z0[static_cast<std::size_t>(i)][2], 1e-3) << i;
    }
    // (-3, 12, 17, 12, -3)/35 twice at the spike: (9 + 144 + 289 + 144 + 9)/1225.
    EXPECT_NEAR(st.cg_position[15][0], 595.0 / 1225.0, 1e-5);
}

// SMOOTH_DATA 2 smooths the table by the Fourier series over the record's span: on a
// record from 100 s a constant x comes back at every step, and a heave of four whole
// periods in the record within 0.1 % of its amplitude at every step; a ramp in y, which
// the series repeats over the span, has its two ends drawn towards each other.
TEST_F(ScriptHistory, FourierSmoothingOfARecordFrom100s) {
    plan_.nstep = 400;
    plan_.dth = 0.1F;
    plan_.tinit = 100.0F;
    write_output_file("late.out", plan_);
    ASSERT_EQ(run("READ late\n").find("ERROR"), std::string::npos);
    outfile::TimeHistoryStore& st = current_store();
    const int first = st.first_step, n = st.NSTEP - st.first_step + 1;
    ASSERT_EQ(n, 400);
    const double two_pi = 2.0 * std::numbers::pi;
    for (int i = first; i <= st.NSTEP; ++i) {
        auto& p = st.cg_position[static_cast<std::size_t>(i - 1)];
        p[0] = -2.0F;
        p[1] = 0.01F * static_cast<float>(i - first);
        p[2] = static_cast<float>(1.0 + 1.2 * std::cos(two_pi * 4.0 * (i - first) / (n - 1) - 0.5));
    }
    const std::string out = run("WRITE_HISTORY MOT raw.txt\nSMOOTH_DATA 2\nWRITE_HISTORY MOT s.txt\n");
    ASSERT_EQ(status_, 0) << out;
    const auto raw = rows_of("raw.txt"), smooth = rows_of("s.txt");
    ASSERT_EQ(raw.size(), 400U);
    ASSERT_EQ(smooth.size(), 400U);
    EXPECT_NEAR(raw.front()[0], 100.0, 1e-3);
    const double x = raw.front()[1];
    double lo = raw.front()[3], hi = lo;
    for (const auto& r : raw) {
        lo = std::min(lo, r[3]);
        hi = std::max(hi, r[3]);
    }
    const double amp = (hi - lo) / 2.0;
    ASSERT_GT(amp, 0.0);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(smooth[i][0], raw[i][0]) << i;
        EXPECT_NEAR(smooth[i][1], x, 1e-6 * std::fabs(x)) << i;
        EXPECT_NEAR(smooth[i][3], raw[i][3], 1e-3 * amp) << i;
    }
    const double jump = raw.back()[2] - raw.front()[2];
    ASSERT_GT(jump, 0.0);
    EXPECT_GT(smooth.front()[2], raw.front()[2] + 0.25 * jump);
    EXPECT_LT(smooth.back()[2], raw.back()[2] - 0.25 * jump);
}

// PLOT_HISTORY: the refusals of the quantity and its curve; a good one selects the curve,
// sets the plot type and leaves the script waiting behind the plot.
TEST_F(ScriptHistory, PlotHistoryRefusalsAndThePlotStart) {
    shell::shell_flags().graphics_available = true;
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"PLOT_HISTORY MOT 7\n", "\n ERROR - Invalid curve index for quantity MOT\n"},
        {"PLOT_HISTORY MOT -2\n", "\n ERROR - Invalid curve index for quantity MOT\n"},
        {"PLOT_HISTORY VSF 1\n", "\n ERROR - Quantity VSF not valid for this output file\n"},
        {"PLOT_HISTORY MOT\n", "\n ERROR - Insufficient arguments for PLOT_HISTORY command ...\n"},
    };
    ASSERT_EQ(run("READ run\n").find("ERROR"), std::string::npos);
    for (const Case& c : cases) {
        const std::string out = run(c.line);
        EXPECT_NE(status_, 0) << c.line;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.line << out;
        EXPECT_EQ(plots::plot_state().change_module, 0) << c.line;
    }
    run("PLOT_HISTORY Mot 3\nWRITE_HISTORY MOT later.txt\n");
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_EQ(ps.change_module, 1);
    EXPECT_TRUE(ps.plot_history);
    EXPECT_FALSE(ps.plot_trajectory);
    EXPECT_EQ(ps.iqnt, 1);
    EXPECT_EQ(ps.icomp, 3);
    EXPECT_EQ(shell::shell_flags().plot_suboption, 1);
    EXPECT_FALSE(fs::exists("later.txt"));  // the script waits behind the plot
}

// On an impulse-response file the record is named by its label, not by the index typed.
TEST_F(ScriptHistory, AnIrfRecordIsReportedByItsLabel) {
    fs::copy_file(std::string(ZEVIEW_TEST_DATA) + "/outfile/irf.out", "irf.out");
    const std::string out = run("READ irf.out\nWRITE_HISTORY 1 i1.txt\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_NE(out.find(" Time history of Radiation IRF in Heave written to file i1.txt\n"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists("i1.txt"));
}

}  // namespace
}  // namespace zeview::testing
