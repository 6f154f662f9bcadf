// The work after a read on generated output files (tests/outfile/fixture_gen.hpp), read as
// the shell reads them: sectional loads smoothed for MIXED 3 runs, the derived
// histories of every step read, the incident-wave state of a seaway and the hull outline.
#include <cmath>

#include "config/config.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/reader_fixture.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::testing {
namespace {

OutPlan loads_run(int mixed) {
    OutPlan s = long_plan(30);
    s.dth = OutPlan{}.dth;
    s.mixed = mixed;
    return s;
}

TEST(AfterReadFile, MixedThreeRunsHaveTheirLoadsSmoothed) {
    // The same histories written for MIXED 1 and MIXED 3: the second read must hold the
    // first one's loads after the three least-squares passes over steps 1..30.
    fresh_state();
    const InTempDir dir;  // the files' root stays short however deep the folder lies
    write_output_file("plain.out", loads_run(1));
    write_output_file("mixed.out", loads_run(3));
    ReadResult r = read_file("plain.out");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(outfile::output_header().smoothing_option, 0);
    outfile::TimeHistoryStore raw = current_store();
    r = read_file("mixed.out");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(outfile::output_header().smoothing_option, 2);
    EXPECT_EQ(r.out.find("WRN???"), std::string::npos) << r.out;
    const outfile::TimeHistoryStore& st = current_store();
    const outfile::SectionLoads unsmoothed = raw.section_force;
    outfile::SmoothReadData(raw.section_force.nsec(), 2, 1, 1, 30, raw.section_force);
    outfile::SmoothReadData(raw.section_moment.nsec(), 2, 1, 1, 30, raw.section_moment);
    int changed = 0;
    for (int i = 1; i <= 30; ++i) {
        for (const auto& [cut, kind] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{1, 4}}) {
            EXPECT_FLOAT_EQ(st.section_force(cut, kind, i), raw.section_force(cut, kind, i)) << i;
            EXPECT_FLOAT_EQ(st.section_moment(cut, kind, i), raw.section_moment(cut, kind, i)) << i;
        }
    }
    // The passes do change the loads of a sampled sinusoid (not every step by a visible
    // amount: the smoothing keeps cubics).
    for (int i = 1; i <= 30; ++i) changed += st.section_force(1, 1, i) != unsmoothed(1, 1, i) ? 1 : 0;
    EXPECT_GT(changed, 15);
    EXPECT_EQ(st.section_force(1, 2, 5), 0.0F);  // a kind the file does not carry stays empty
}

TEST(AfterReadFile, DerivedHistoriesAndWavesOfARun) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nstep = 25;
    s.waves = {{0.6F, 0.0F, 1.0F, 180.0F}, {0.8F, 1.0F, 0.5F, 180.0F}};
    write_output_file(dir.file("waves.out"), s);
    const ReadResult r = read_file(dir.file("waves.out"));
    ASSERT_EQ(r.status, 0) << r.out;
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = current_store();
    const outfile::DerivedHistories& d = current_derived();
    EXPECT_TRUE(h.wave_available);
    EXPECT_TRUE(h.long_crested_x);
    EXPECT_FALSE(d.wave_at_cg_ready);
    ASSERT_EQ(d.velocity_global.size(), 25u);
    ASSERT_EQ(d.wave_cg.size(), 25u);
    for (std::size_t i = 0; i < 25; ++i) {
        // The translational velocity is global in the store already; the speed is its
        // horizontal size.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(d.velocity_global[i][k], st.cg_velocity[i][k]);
        EXPECT_FLOAT_EQ(d.maneuvering[i][0], std::hypot(st.cg_velocity[i][0], st.cg_velocity[i][1]));
        // Velocity in ship axes keeps its size.
        const auto norm = [](const outfile::Vec6& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
        EXPECT_NEAR(norm(d.velocity_ship[i]), norm(st.cg_velocity[i]), 1e-6 * (1.0 + norm(st.cg_velocity[i])));
    }
    EXPECT_EQ(plots::step_lists().hull_nsteps, 1);  // 25 steps, markers every 1000
    EXPECT_EQ(plots::step_lists().hull_steps[0], 1);
}

TEST(AfterReadFile, OutlineOfTheBoxHull) {
    // The generator's box: 3 stations at x = 0, 50, 100 m and waterlines at z = -5, 0, 5 m
    // and y = 0, 5, 10 m, moved by GSHIFT = (-50, 0, 0) m: the cells below the middle
    // waterline meet the plane along it, so each station interval gives one segment
    // along the middle waterline, y = 0.05 (L = 100 m).
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nstep = 5;
    write_output_file(dir.file("box.out"), s);
    const ReadResult r = read_file(dir.file("box.out"));
    ASSERT_EQ(r.status, 0) << r.out;
    const plots::WaterlineOutline& wo = plots::waterline_outline();
    const int one_side = config::control_data().SYMGEO == 1 ? wo.traj_wl_nseg / 2 : wo.traj_wl_nseg;
    ASSERT_EQ(one_side, 2);
    for (int k = 0; k < 2; ++k) {
        const auto& g = wo.traj_wl_seg[static_cast<std::size_t>(k)];
        EXPECT_NEAR(g[0], -0.5F + 0.5F * static_cast<float>(k), 1e-6);
        EXPECT_NEAR(g[3], 0.0F + 0.5F * static_cast<float>(k), 1e-6);
        EXPECT_NEAR(g[1], 0.05F, 1e-6);
        EXPECT_NEAR(g[4], 0.05F, 1e-6);
        EXPECT_EQ(g[2], 0.0F);
        EXPECT_EQ(g[5], 0.0F);
    }
}

}  // namespace
}  // namespace zeview::testing
