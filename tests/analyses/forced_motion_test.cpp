// The forced-motion fit: a history that follows F = F0 - B v - A a exactly gives A, B and
// F0 back, in every case of forced modes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "seaway_data/seaway.hpp"
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

namespace zeview::analyses {
namespace {

// Sixty steps 0.1 apart, so the histories cover times 0 to 5.9.
constexpr int NSTEP = 60;
// Heave: F3 = 0.5 - 2 v3 - 3 a3; pitch: F5 = -0.2 - 1.5 v5 - 0.7 a5.
constexpr double A33 = 3.0, B33 = 2.0, FZ0 = 0.5, A55 = 0.7, B55 = 1.5, MY0 = -0.2;

// One record whose ship-axis force group 1 follows the linear model exactly in heave and pitch, so
// a least-squares fit over its steps must return A, B and F0 within rounding.
class ForcedMotion : public ::testing::Test {
protected:
    testing::InTempDir dir;  // the RAO diagnostics go to fort.55 in the working folder
    void SetUp() override {
        outfile::OutputHeader& h = outfile::output_header();
        h.time_history_file = true;
        h.GRAVOUT = 9.81F, h.LENOUT = 100.0F, h.RHOOUT = 1025.0F, h.ANGOUT = 1.0F;
        plots::SetOutputScaleFactors(h.GRAVOUT, h.RHOOUT, h.LENOUT, h.ANGOUT, false, false);
        config::CONTROL_DATA& c = config::control_data();
        // SMA is what the "fraction of ship mass" entry divides by: A33 = 3.0 gives 3.0 / 0.02 =
        // 150.
        c.ship[0].SMA = 0.02F;
        c.ship[0].SMI[1][1] = 0.001F;
        // Records left by an earlier test are released, and the list is rebuilt with one record
        // that is also the current one.
        stats::ReleaseRecords();
        stats::RecordList& rl = stats::record_list();
        rl.records.clear();
        rl.records.emplace_back();
        rl.nrec = rl.currec = rl.maxrec = 1;
        stats::DataRecord& r = stats::current_record();
        outfile::TimeHistoryStore& st = r.store;
        // Steps 1 to NSTEP are all read, so the fit sees every step unless the plot state's
        // skip_begin trims them.
        st.first_step = st.first_step_read = 1;
        st.NSTEP = st.last_step_read = NSTEP;
        st.step_time.resize(NSTEP);
        st.cg_acceleration.resize(NSTEP);
        stats::Derived(r).velocity_ship.assign(NSTEP, {});
        stats::Derived(r).force_groups_ship.assign(NSTEP, {});
        // v is not the integral of a here. The fit only needs 1, v and a to be linearly
        // independent over the steps, which the extra sin(0.4 t) term and the -0.05 offset ensure.
        for (int i = 0; i < NSTEP; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double t = 0.1 * i;
            st.step_time[k] = static_cast<float>(t);
            const double a3 = std::sin(1.3 * t), v3 = std::cos(1.3 * t) + 0.2 * std::sin(0.4 * t);
            const double a5 = 0.3 * std::cos(0.9 * t), v5 = 0.1 * std::sin(0.9 * t) - 0.05;
            st.cg_acceleration[k][2] = static_cast<float>(a3);
            st.cg_acceleration[k][4] = static_cast<float>(a5);
            stats::Derived(r).velocity_ship[k][2] = static_cast<float>(v3);
            stats::Derived(r).velocity_ship[k][4] = static_cast<float>(v5);
            // Component 3 (index 2) of group 0 is the heave force and component 5 the pitch
            // moment. At t = 0: a3 = 0 and v3 = 1, so F3 = 0.5 - 2 = -1.5.
            stats::Derived(r).force_groups_ship[k][0][2] = static_cast<float>(FZ0 - B33 * v3 - A33 * a3);
            stats::Derived(r).force_groups_ship[k][0][4] = static_cast<float>(MY0 - B55 * v5 - A55 * a5);
        }
    }
    // The coefficient file is removed first, so a run that fails cannot leave an earlier file to
    // be read. A blank name asks for no force file. Each line of the coefficient file at least 18
    // long becomes one entry: the 4-character name plus the text from column 18 is the key,
    // columns 4 to 17 the value. A repeated key keeps its last value.
    std::map<std::string, double> run(std::array<int, 6> sw, std::string& out, int& status, bool force = false) {
        config::control_data().SWTCH = sw;
        const std::string coef = dir.file("coef.txt");
        std::filesystem::remove(coef);
        {
            core::UnitCapture cap(6);
            ForcedMotionAnalysis(coef, force ? dir.file("force.txt") : " ", 11, status);
            out = cap.text();
        }
        std::map<std::string, double> v;
        std::ifstream in(coef);
        for (std::string l; std::getline(in, l);) {
            if (l.size() < 18) continue;
            v[l.substr(0, 4) + l.substr(18)] = std::stod(l.substr(4, 14));
        }
        return v;
    }
};

TEST_F(ForcedMotion, ExactHistoriesGiveTheirCoefficientsBackInEveryCase) {
    // Force scale rho g L^3 = 1025 * 9.81 * 100^3 ≈ 1.0055e10; a moment takes one more L.
    const double fs3 = 1025.0 * 9.81 * 1e6, fs5 = fs3 * 100.0;
    std::string out;
    int status = -1;
    auto heave = run({0, 0, 1, 0, 0, 0}, out, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Setting least squares for A33 and B33..."), std::string::npos);
    EXPECT_NEAR(heave["A33= (non-dimensional)"], A33, 1e-3);
    EXPECT_NEAR(heave["A33= (fraction of ship mass)"], A33 / 0.02, 0.1);
    EXPECT_NEAR(heave["B33= (non-dimensional)"], B33, 1e-3);
    EXPECT_NEAR(heave["FZ0= (dimensional)"], FZ0 * fs3, 1e-3 * fs3);
    // Only the modes switched on are written, so a heave-only run has no pitch entries.
    EXPECT_EQ(heave.count("A55= (non-dimensional)"), 0U);
    auto pitch = run({0, 0, 0, 0, 1, 0}, out, status);
    EXPECT_NEAR(pitch["A55= (non-dimensional)"], A55, 1e-3);
    EXPECT_NEAR(pitch["B55= (non-dimensional)"], B55, 1e-3);
    // In the output units like every other value: rho L^4 sqrt(g L).
    EXPECT_NEAR(pitch["B55= (dimensional)"], B55 * 1025.0 * 1e8 * std::sqrt(981.0), 1e-3 * B55 * 1025.0 * 1e8 * 31.3);
    EXPECT_NEAR(pitch["MY0= (dimensional)"], MY0 * fs5, 1e-3 * std::fabs(MY0 * fs5));
    // Both at once, with surge, sway and yaw switched on as well: the same values.
    auto both = run({1, 1, 1, 0, 1, 1}, out, status, true);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("bb="), std::string::npos);
    for (const char* k : {"A33= (non-dimensional)", "B33= (non-dimensional)", "FZ0= (dimensional)"})
        EXPECT_NEAR(both[k], heave[k], 1e-5 * std::max(1.0, std::fabs(heave[k])));
    for (const char* k : {"A55= (non-dimensional)", "B55= (non-dimensional)", "MY0= (dimensional)"})
        EXPECT_NEAR(both[k], pitch[k], 1e-5 * std::max(1.0, std::fabs(pitch[k])));
    // The force file holds seven columns per step; column 1 is the stored heave force and column 2
    // the fitted F0 - B33 v3 - A33 a3 rebuilt from it.
    std::ifstream f(dir.file("force.txt"));
    std::string header;
    std::getline(f, header);
    EXPECT_EQ(header, "timec hdpfors3 F0-B33*v3-A33*a3 -B33*v3-A33*a3 hdpfors5 M0-B55*v5-A55*a5 -B55*v5-A55*a5");
    int rows = 0;
    for (std::string l; std::getline(f, l);) {
        std::istringstream in(l);
        std::vector<double> v(7);
        for (double& x : v) in >> x;
        EXPECT_NEAR(v[1], v[2], 1e-3 * fs3);  // the fit reproduces the force
        ++rows;
    }
    // One row per step, with no skipped steps.
    EXPECT_EQ(rows, NSTEP);
    // Removed in case the analysis wrote them to the working folder rather than the temporary one.
    std::filesystem::remove("adm.dbg");
    std::filesystem::remove("dmp.dbg");
}

TEST_F(ForcedMotion, RefusalsAndTheEmptyRange) {
    std::string out;
    int status = 0;
    // Heave and roll together is refused. The exact text shows the switches in four-character
    // fields and no other output.
    run({0, 0, 1, 1, 0, 0}, out, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "ERROR - Force Motion Analysis not implemented for this combination of forced motions:\n"
                   "   0   0   1   1   0   0\n");
    // Every step skipped: the system is singular and the coefficient file is not left.
    plots::plot_state().skip_begin = NSTEP;
    run({0, 0, 1, 0, 0, 0}, out, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("ERROR in Least Squares fit for force coefficients"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("coef.txt")));
    // A seaway gives a warning that must open the output, yet the analysis still ends with status
    // 0.
    seaway::seaway_definition().ISEA = 2;
    run({0, 0, 1, 0, 0, 0}, out, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.rfind("WARNING - forced motion analysis for a case with as seaway (ISEA>0)", 0), 0U);
}

}  // namespace
}  // namespace zeview::analyses
