// The one program-wide reset: every library's records back to their start values, then
// the start values the run stores before it reads its command line (StoreStartValues).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "modules/options.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {
namespace {

// Each library gets a value that differs from its start value, so every check after the reset
// fails if that library is skipped.
TEST(ProgramState, ResetBringsEveryLibraryBackToTheStartOfTheRun) {
    // Unit 40 is opened here so the reset has a file it must close; unit 6 must still be open
    // afterwards.
    core::OpenRequest scratch;
    scratch.status = core::FileStatus::Scratch;
    ASSERT_EQ(core::open(40, scratch), core::IO_OK);
    core::eulrat_data().w.fill(1.0F);
    seaway::seaway_definition().ISEA = 2;
    config::control_data().CALTYP = 2;
    // blocks is local to the test, so the reset must set the link back to null rather than keep
    // this address.
    const int blocks = 1;
    config::input_module_links().nblocks_2ndship = &blocks;
    modules::options_data().NLFS = 1;
    plots::plot_state().trim_abort = 7;
    plots::plot_state().change_module = 2;
    plots::output_scale_factors().time_scale = 3.0F;
    outfile::output_header().deg_per_rad = 1.0F;
    plots::waterline_outline().traj_wl_nseg = 4;
    outfile::geometry_file_list().NFGEOM = 2;
    // rl is taken before the reset and read after it, so the later checks need record_list() to
    // return the same object both times.
    stats::RecordList& rl = stats::record_list();
    rl.records.resize(3);
    rl.records[0].store.NSTEP = 50;
    rl.records[0].store.step_time.assign(50, 0.5F);
    rl.nrec = rl.currec = rl.maxrec = 3;
    rl.match_words = {1, 1, 1, 1};
    stats::ensemble_stats_data().comp_state.assign(6, 1);
    analyses::roll_decay_data().hydrostatics_ready = true;
    analyses::sensor_view_settings().sensor_set = true;
    shell_flags().exit_requested = true;
    shell_flags().aux_unit = 30;
    script_variables().count = 2;
    detail::script_file_state().name = "suspended.scr";

    // A single call must undo every change made above.
    reset_program_state();

    EXPECT_FALSE(core::is_open(40));
    EXPECT_TRUE(core::is_open(6));
    EXPECT_EQ(core::eulrat_data().w, (std::array<float, 9>{}));
    EXPECT_EQ(seaway::seaway_definition().ISEA, 0);
    EXPECT_EQ(config::control_data().CALTYP, 0);
    // The options start at -1, not at zero.
    EXPECT_EQ(modules::options_data().NLFS, -1);
    EXPECT_EQ(config::input_module_links().nblocks_2ndship, nullptr);
    // The start values StoreStartValues gives.
    const plots::PlotState& ps = plots::plot_state();
    // 200 and 9.0 are start values stored by the reset itself; a plain zeroing would leave 0 here.
    EXPECT_EQ(ps.trim_abort, 200);
    EXPECT_EQ(ps.change_module, 0);
    EXPECT_EQ(ps.axis_xlen, 9.0F);
    EXPECT_EQ(ps.smooth_window, 11);
    EXPECT_EQ(plots::output_scale_factors().time_scale, 0.0F);
    const outfile::OutputHeader& h = outfile::output_header();
    // current_record() still answers with an empty record (NSTEP 0) while the list holds no
    // records at all.
    EXPECT_EQ(stats::current_record().store.NSTEP, 0);
    EXPECT_EQ(h.step_increment, 1);
    // deg_per_rad is 180/pi, 57.29578 to within 1e-4, even though it was set to 1 above.
    EXPECT_NEAR(h.deg_per_rad, 57.29578F, 1e-4F);
    EXPECT_TRUE(stats::current_record().store.step_time.empty());
    EXPECT_EQ(plots::waterline_outline().traj_wl_nseg, 0);
    EXPECT_EQ(outfile::geometry_file_list().NFGEOM, 0);
    EXPECT_TRUE(rl.records.empty());
    EXPECT_EQ(rl.nrec, 0);
    EXPECT_EQ(rl.currec, 0);
    EXPECT_EQ(rl.maxrec, 0);
    // Only the first match word starts at 0; the other three start at -1.
    EXPECT_EQ(rl.match_words, (std::array<int, 4>{0, -1, -1, -1}));
    EXPECT_TRUE(stats::ensemble_stats_data().comp_state.empty());
    EXPECT_FALSE(analyses::roll_decay_data().hydrostatics_ready);
    EXPECT_FALSE(analyses::sensor_view_settings().sensor_set);
    EXPECT_FALSE(shell_flags().exit_requested);
    EXPECT_EQ(shell_flags().aux_unit, 11);
    EXPECT_EQ(script_variables().count, 0);
    EXPECT_TRUE(detail::script_file_state().name.empty());
}

}  // namespace
}  // namespace zeview::shell
