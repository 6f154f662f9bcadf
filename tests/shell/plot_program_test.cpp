// The program with its plot window: a script plots the heave history of a generated
// regular-wave file into an image whose sinusoid is measured independently
// (check_history_png.py); the console path from the menu to the plot and back; a plot
// command without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/graphics.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// A run in regular waves of 200 steps 0.5 s apart.
OutPlan regular_wave_run() {
    OutPlan s;
    s.nstep = 200;
    s.dth = 0.5F;
    s.waves = {{0.46F, 0.0F, 1.0F, 180.0F}};
    return s;
}

class PlotProgram : public ::testing::Test {
protected:
    void SetUp() override { write_output_file((fs::path(dir_.path) / "run.out").string(), plan_); }
    void spit(const std::string& name, const std::string& text) const { std::ofstream(fs::path(dir_.path) / name) << text; }
    TempDir dir_;
    OutPlan plan_ = regular_wave_run();
};

// At the window's size, and at sizes larger than the screen (1280 x 1024 under ./test.sh),
// which are drawn off the screen: the image has the size asked and the same sinusoid.
TEST_F(PlotProgram, ScriptPlotsTheHeaveHistoryIntoAnImageOfTheSinusoid) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    struct Case {
        const char* size_line;  // the script's first line
        const char* size;       // of the image, as Pillow gives it
    };
    const Case cases[] = {{"", "(1100, 850)"}, {"WINDOW_SIZE 1600 1200\n", "(1600, 1200)"},
                          {"WINDOW_SIZE 2000 800\n", "(2000, 800)"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        spit("heave.zvs", std::string(k.size_line) + "PLOT_HISTORY MOT 3 heave.png\n");
        const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "heave.zvs"}, "", dir_.path.string(),
                                        {{"GLWINDOWSIZE=1100x850"}, {"GLDUMPONLY", "GLREVERSE"}});
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "DumpWindow - Writing PNG file heave.png\n")) << r.out;
        EXPECT_TRUE(has(r.out, "\n ZEVIEW is done...\n")) << r.out;
        ASSERT_TRUE(fs::exists(fs::path(dir_.path) / "heave.png")) << r.out;
        const RunResult size = run_program(
            ZEVIEW_PYTHON, {"-c", "from PIL import Image; print(Image.open('heave.png').size)"}, "", dir_.path.string(), {});
        EXPECT_EQ(size.out, std::string(k.size) + "\n") << size.err;
        // Heave of ship 1 in the generator: 3.2 sin(0.46 t + 2.96).
        const double amp = 2.0 * (1.0 + 0.1 * 3 + 0.3);
        const double w = 0.2 + 0.013 * (3 + 17);
        const double phi = 0.37 * (3 + 5);
        const RunResult c =
            run_program(ZEVIEW_PYTHON,
                        {std::string(SHELL_TEST_DIR) + "/check_history_png.py", "heave.png", std::to_string(amp),
                         std::to_string(w), std::to_string(phi), std::to_string(step_time(plan_, 1)),
                         std::to_string(plan_.dth), std::to_string(plan_.nstep)},
                        "", dir_.path.string(), {});
        EXPECT_EQ(c.code, 0) << c.out << c.err;
        fs::remove(fs::path(dir_.path) / "heave.png");
    }
}

// The ensemble autocorrelation family in the program: the table and the dependence line
// written, then the plot drawn into an image, after which the script goes on.
TEST_F(PlotProgram, ScriptPlotsTheEnsembleAutocorrelationIntoAnImage) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    spit("eac.zvs", "ENSEMBLE_AUTOC MOT 3 eac.txt\nPLOT_ENSEMBLE_AUTOC MOT 3 eac.png\nDEPENDENCE_TIME MOT 3 dep.txt\n");
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "eac.zvs"}, "", dir_.path.string(),
                                    {{"GLWINDOWSIZE=1100x850"}, {"GLDUMPONLY", "GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, " Ensemble averaged autocorrelation written to eac.txt\n")) << r.out;
    EXPECT_TRUE(has(r.out, "DumpWindow - Writing PNG file eac.png\n")) << r.out;
    EXPECT_TRUE(has(r.out, " Dependence time written to dep.txt\n")) << r.out;
    EXPECT_TRUE(has(r.out, "\n ZEVIEW is done...\n")) << r.out;
    EXPECT_FALSE(has(r.out, "not available yet")) << r.out;
    EXPECT_GT(fs::file_size(fs::path(dir_.path) / "eac.png"), 1000U);
    EXPECT_TRUE(fs::exists(fs::path(dir_.path) / "dep.txt"));
}

// A start-up script told to go on (-init_script) resumes after its plot, says so with the
// blank every line of the shell leads with, and hands over to the console menu.
TEST_F(PlotProgram, InitScriptGoesOnToTheMenuAfterItsPlot) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    spit("init.zvs", "PLOT_HISTORY MOT 3 h.png\nWRITE_LABEL after h.txt\n");
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-init_script", "init.zvs"}, "0\n", dir_.path.string(),
                                    {{"GLWINDOWSIZE=600x400"}, {"GLDUMPONLY"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "DumpWindow - Writing PNG file h.png\n")) << r.out;
    EXPECT_TRUE(has(r.out, "\n ZEVIEW continuing...\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Select option=>")) << r.out;
    EXPECT_TRUE(fs::exists(fs::path(dir_.path) / "h.txt"));
}

// A script's histogram of the heave: the bars of the image stand where numpy counts put
// them (check_histogram_png.py) and the autocovariance curve where numpy's estimate puts it
// (check_autocorr_png.py); the confidence intervals of the same record are drawn too.
TEST_F(PlotProgram, ScriptPlotsStatisticsIntoImages) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    spit("stats.zvs",
         "SET_SKIP_STEPS 0 0\nWRITE_HISTOGRAM MOT 3 hist.txt\nPLOT_HISTOGRAM MOT 3 hist.png\nPLOT_AUTOC MOT 3 autoc.png\n"
         "PLOT_CI MEAN MOT 3 ci.png\n");
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "stats.zvs"}, "", dir_.path.string(),
                                    {{"GLWINDOWSIZE=1100x850"}, {"GLDUMPONLY", "GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    for (const char* image : {"hist.png", "autoc.png", "ci.png"}) {
        EXPECT_TRUE(has(r.out, std::string("DumpWindow - Writing PNG file ") + image + "\n")) << r.out;
        EXPECT_TRUE(fs::exists(fs::path(dir_.path) / image)) << image;
    }
    EXPECT_TRUE(has(r.out, "\n ZEVIEW is done...\n")) << r.out;
    // The table of the same histogram: every one of the 200 steps in its 40 buckets.
    std::ifstream table(fs::path(dir_.path) / "hist.txt");
    std::string line;
    int buckets = 0, points = 0;
    bool total = false;
    while (std::getline(table, line)) {
        total = total || line == " Total data points =    200";
        std::istringstream row(line);
        float lo = 0, hi = 0, mid = 0, frac = 0;
        int n = 0;
        if (row >> lo >> hi >> mid >> n >> frac) {
            ++buckets;
            points += n;
        }
    }
    EXPECT_TRUE(total);
    EXPECT_EQ(buckets, 40);
    EXPECT_EQ(points, 200);
    const double amp = 2.0 * (1.0 + 0.1 * 3 + 0.3);
    const double w = 0.2 + 0.013 * (3 + 17);
    const double phi = 0.37 * (3 + 5);
    // The bars of the histogram and the autocovariance curve where numpy puts them.
    for (const char* checker : {"/check_histogram_png.py", "/check_autocorr_png.py"}) {
        const std::string image = std::string(checker).find("hist") != std::string::npos ? "hist.png" : "autoc.png";
        const RunResult c =
            run_program(ZEVIEW_PYTHON,
                        {std::string(SHELL_TEST_DIR) + checker, image, std::to_string(amp), std::to_string(w),
                         std::to_string(phi), std::to_string(step_time(plan_, 1)), std::to_string(plan_.dth),
                         std::to_string(plan_.nstep)},
                        "", dir_.path.string(), {});
        EXPECT_EQ(c.code, 0) << checker << "\n" << c.out << c.err;
    }
}

// The console's time-history item: the quantity list, the plot in the window, "q" (the
// dump-only mode presses it after its image) back to the list, then the menu and its exit.
TEST_F(PlotProgram, ConsoleMenuPlotsAQuantityAndComesBack) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out"}, "\n1\n1\n0\n0\n", dir_.path.string(),
                                    {{"GLDUMPONLY=yes"}, {"GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const std::size_t list = r.out.find(" Quantity for Time History Plot:\n");
    ASSERT_NE(list, std::string::npos) << r.out;
    const std::size_t hint = r.out.find("\n Hit the 'h' key for HELP, Alt-o for Options menu\n", list);
    ASSERT_NE(hint, std::string::npos) << r.out;
    // Back from the plot: the list again, then the main menu.
    const std::size_t again = r.out.find(" Quantity for Time History Plot:\n", hint);
    ASSERT_NE(again, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" ZEMA Output Options:\n", again), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not available yet"), std::string::npos) << r.out;
}

// Main-menu item 23: the answer PLOT of the autocorrelation dialogue opens the plot of
// the ensemble-averaged autocorrelation, and the list comes back after it.
TEST_F(PlotProgram, ConsoleAutocorrelationDialogueOpensItsPlot) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out"}, "\n23\n1\n3\n\nPLOT\n0\n0\n", dir_.path.string(),
                                    {{"GLDUMPONLY=yes"}, {"GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const std::size_t dialogue = r.out.find("(<RETURN> for screen, PLOT to graph, QUIT to exit)");
    ASSERT_NE(dialogue, std::string::npos) << r.out;
    const std::size_t hint = r.out.find("\n Hit the 'h' key for HELP, Alt-o for Options menu\n", dialogue);
    ASSERT_NE(hint, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" ZEMA Output Options:\n", hint), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not available yet"), std::string::npos) << r.out;
}

// Without a display the plot item is not offered, the menu works, and a script's plot
// command is refused and ends the script as failed (exit code 1).
TEST_F(PlotProgram, WithoutADisplayPlotsAreRefusedAndTheMenuWorks) {
    const RunResult m = run_program(ZEVIEW_BIN, {"run.out"}, "\n4\n1\n\n\n0\n0\n", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(m.code, 0) << m.out << m.err;
    EXPECT_FALSE(has(m.out, " 1 - Plot curves of time history data")) << m.out;
    EXPECT_TRUE(has(m.out, " Quantity for Data Statistics:\n")) << m.out;
    spit("plot.zvs", "PLOT_HISTORY MOT 3\nPLOT_TRAJECTORY\n");
    const RunResult s = run_program(ZEVIEW_BIN, {"run.out", "-script", "plot.zvs"}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(s.code, 1) << s.out << s.err;
    EXPECT_TRUE(has(s.out, "\n ERROR - PLOT_HISTORY cannot be run as graphics are not available\n")) << s.out;
}

// The statistics plot commands refuse what they cannot draw: without a display, and a
// statistic that has no confidence interval to plot.
TEST_F(PlotProgram, StatisticsPlotCommandsRefuseWhatTheyCannotDraw) {
    spit("hist.zvs", "PLOT_HISTOGRAM MOT 3\n");
    const RunResult h = run_program(ZEVIEW_BIN, {"run.out", "-script", "hist.zvs"}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(h.code, 1) << h.out << h.err;
    EXPECT_TRUE(has(h.out, "\n ERROR - PLOT_HISTOGRAM : cannot be run as graphics are not available\n")) << h.out;
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    // The statistic on the command's line, or on the next (read once).
    for (const char* script : {"PLOT_CI MAX MOT 3 ci.png\n", "PLOT_CI\nMAX_CI MOT 3 ci.png\n"}) {
        SCOPED_TRACE(script);
        spit("ci.zvs", script);
        const RunResult c = run_program(ZEVIEW_BIN, {"run.out", "-script", "ci.zvs"}, "", dir_.path.string(),
                                        {{"GLWINDOWSIZE=1100x850"}, {"GLDUMPONLY", "GLREVERSE"}});
        EXPECT_EQ(c.code, 1) << c.out << c.err;
        EXPECT_TRUE(has(c.out, "\n ERROR - Invalid statistical option (MAX) for PLOT_CI\n")) << c.out;
        EXPECT_FALSE(fs::exists(fs::path(dir_.path) / "ci.png"));
    }
}

}  // namespace
}  // namespace zeview::testing
