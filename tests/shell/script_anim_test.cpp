// The animation's script commands on a held record of steps 1 to 100: ANIM_OPT entries
// and their edges, the graph options, and the messages that leave the script going.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

namespace zeview::shell {
namespace {

namespace fs = std::filesystem;

// Each test starts from the program's start values with one held record of steps 1 to 100; the
// step entries below are clamped to that range.
class AnimScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets the option state first, so a test's outcome does not depend on earlier tests in
        // the same process.
        StoreStartValues();
        outfile::output_header() = outfile::OutputHeader{};
        stats::ReleaseRecords();
        stats::DataRecord r;
        r.store.first_step_read = r.store.first_step = 1;
        r.store.last_step_read = r.store.NSTEP = 100;
        stats::HoldRecordAlone(std::move(r));
    }
    // Runs the text as a script: it is written to s.scpt in the temporary directory and opened by
    // its name without the extension, with no input to read, and unit 6 output is returned as a
    // string.
    std::string run(const std::string& text) {
        std::ofstream("s.scpt") << text;
        core::UnitFeed feed("");
        core::UnitCapture cap(6);
        OpenScriptFile("s", status_);
        return cap.text();
    }
    // Set by each script run and checked after it: 0 when the script finishes, 5 in the case below
    // where an entry is not recognised.
    int status_ = 0;
    // Built before SetUp, so the relative file names used by run and by the tests all land in this
    // directory.
    zeview::testing::InTempDir dir_;  // the working directory of the test
};

TEST_F(AnimScript, TitleAndTimeModes) {
    struct Case {
        int before;
        const char* text;
        int after;
    };
    // Each case sets the title mode first, because the mode left by an entry depends on the mode
    // it starts from: "time off" turns 1 into 3 but 2 into 0.
    for (const Case& c : {Case{1, "anim_opt time off\n", 3}, Case{2, "anim_opt time off\n", 0}, Case{3, "anim_opt time off\n", 3},
                          Case{0, "anim_opt time off\n", 0}, Case{1, "anim_opt title off\n", 2}, Case{3, "anim_opt title off\n", 0},
                          Case{0, "anim_opt time on\n", 2}, Case{2, "anim_opt title yes\n", 1}}) {
        SCOPED_TRACE(c.text);
        plots::plot_state().plot_title_mode = c.before;
        run(c.text);
        EXPECT_EQ(status_, 0);
        EXPECT_EQ(plots::plot_state().plot_title_mode, c.after);
    }
}

TEST_F(AnimScript, OptionEntries) {
    const plots::AnimOptions& o = plots::anim_options();
    const plots::RunModeState& rm = plots::run_mode_state();
    // The expectations show what these entries set: "transparency y" sets anim_track, and
    // "perspective no" sets anim_ortho.
    std::string out = run("anim_opt transparency y\nanim_opt rudders off\nanim_opt perspective no\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(o.anim_track);
    EXPECT_FALSE(o.anim_rudders);
    EXPECT_TRUE(o.anim_ortho);
    out = run("anim_opt view_radius 3\nanim_opt rad 0\n");
    EXPECT_EQ(status_, 0);
    EXPECT_FLOAT_EQ(o.anim_view_radius, 3.0F);
    EXPECT_NE(out.find(" ERROR - illegal value for ANIM_OPT RADIUS; should be > 0.0\n"), std::string::npos) << out;
    // Steps are clamped to the record: 1e6 becomes the last step, 100, and -3 becomes 1.
    out = run("anim_opt step 1e6\n");
    EXPECT_EQ(rm.run_step, 100);
    out = run("anim_opt step -3\n");
    EXPECT_EQ(rm.run_step, 1);
    // A negative factor turns sync off but keeps its size.
    out = run("anim_opt sync_factor -2\n");
    EXPECT_FALSE(rm.sync_option);
    EXPECT_FLOAT_EQ(rm.sync_factor, 2.0F);
    out = run("anim_opt sea t 0.3\n");
    EXPECT_TRUE(o.anim_solid_sea);
    EXPECT_FLOAT_EQ(o.anim_opacity, 0.3F);
    // A refused opacity does not keep the earlier 0.3; the value left is 1.0.
    out = run("anim_opt sea t 1.5\n");
    EXPECT_NE(out.find("\nIllegal opacity value for ANIM_OPT SEA TRANSPARENT; should be between 0.0 and 1.0\n"),
              std::string::npos)
        << out;
    EXPECT_FLOAT_EQ(o.anim_opacity, 1.0F);
    // A grid of 0 is taken; an ambient value that fails to parse only prints a message, and
    // status_ stays 0.
    out = run("anim_opt grid 0\nanim_opt amb x\n");
    EXPECT_EQ(status_, 0);
    EXPECT_FLOAT_EQ(o.anim_grid_size, 0.0F);
    EXPECT_NE(out.find(" ERROR parsing value for ANIM_OPT AMBIENT\n"), std::string::npos) << out;
    out = run("anim_opt grids 2\n");
    EXPECT_EQ(status_, 5);
}

TEST_F(AnimScript, GraphOptions) {
    const plots::AnimOverlays& ov = plots::anim_overlays();
    // Overlay 0 stands for all four overlays; overlays 1 to 4 are elements 0 to 3.
    std::string out = run("anim_graph_opt 0 color red\n");
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(ov.anim_overlay_color, (std::array<int, 4>{2, 2, 2, 2}));
    run("anim_graph_opt 3 col 12\n");
    EXPECT_EQ(ov.anim_overlay_color[2], 12);
    // The refused colour is reported but the script goes on, and overlay 1 is left at colour 1,
    // not the 2 set before.
    out = run("anim_graph_opt 1 col pink\n");
    EXPECT_EQ(status_, 0);
    EXPECT_NE(out.find("\nERROR - unrecognized color=PINK\n"), std::string::npos) << out;
    EXPECT_EQ(ov.anim_overlay_color[0], 1);
    // The checks show that "title yes" on overlay 2 leaves its tbar flag set even after "tbar no",
    // and that scrolling overlay 4 leaves overlay 3 as it was.
    run("anim_graph_opt 2 tbar no\nanim_graph_opt 2 title yes\nanim_graph_opt 4 scroll on\n");
    EXPECT_TRUE(ov.anim_overlay_tbar[1]);
    EXPECT_TRUE(ov.anim_overlay_scroll[3]);
    EXPECT_FALSE(ov.anim_overlay_scroll[2]);
    run("anim_graph 2 off\n");
    EXPECT_EQ(status_, 0);
    EXPECT_FALSE(ov.anim_overlay_on[1]);
}

TEST_F(AnimScript, WriteLabelWritesOneLine) {
    const std::string out = run("write_label 'Run 5 results' out.txt\nwrite_text 'to the console'\n");
    EXPECT_EQ(status_, 0) << out;
    std::ifstream f("out.txt");
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Run 5 results\n");
    EXPECT_NE(out.find("\nto the console\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace zeview::shell
