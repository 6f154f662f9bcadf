// The mouse and keys of the 2-D plot driven through the window handlers (TopMouse,
// TopKeyboard and the typed prompt) on the recording back end: zoom, measure, pop-up, the
// keys and the help text, the plot-data file of "w", and the quantity stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/device_copy.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/reader_fixture.hpp"
#include "plots/plot_fixture.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int kLeft = 1, kMiddle = 2, kRight = 3;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The heave plot of the generated run drawn once; typed prompts go to topscreeninput.
class PlotInput : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        graphics::GraphicsCallouts c;
        c.screen_input = plots::topscreeninput;
        graphics::install_callouts(std::move(c));
        history(1, 0);
        redraw();
    }
    void TearDown() override {
        graphics::install_callouts({});
        PlotFixture::TearDown();
    }
    void redraw() {
        plots::plot_state().plot_redraw = true;
        frame();
    }
    // A click or a key as the window delivers it, with the modifiers held; the console text.
    std::string click(int button, float x, float y, int modifiers = 0) {
        rec_.modifier_bits = modifiers;
        core::UnitCapture cap(6);
        plots::TopMouse(button, x, y);
        rec_.modifier_bits = 0;
        return cap.text();
    }
    std::string key(int k, int modifiers = 0) {
        rec_.modifier_bits = modifiers;
        core::UnitCapture cap(6);
        plots::TopKeyboard(k, 0.0F, 0.0F);
        rec_.modifier_bits = 0;
        return cap.text();
    }
    // Keys typed into the open prompt of the plot window.
    std::string type(const std::string& text, bool enter = true) {
        graphics::glgksPromptDisplay();  // the display shows the prompt before keys come
        core::UnitCapture cap(6);
        for (const char c : text) graphics::glgksPromptKey(static_cast<unsigned char>(c), 0, 0);
        if (enter) graphics::glgksPromptKey(13, 0, 0);
        return cap.text();
    }

};

using Axis = std::array<float, 3>;

void expect_axis(const Axis& got, const Axis& want) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "entry " << i;
}

// The home view the set-up fitted: times 0..19.5 on 9 units, heave +-3.2 on 5 units.
TEST_F(PlotInput, TwoClicksZoomAndAClickOutsideRestoresTheHomeView) {
    plots::PlotState& ps = plots::plot_state();
    expect_axis(ps.x_axis, {0.0F, 2.5F, 20.0F});
    expect_axis(ps.y_axis, {-4.0F, 2.0F, 4.0F});
    EXPECT_EQ(click(kLeft, 3.0F, 2.5F), "");
    EXPECT_TRUE(ps.zoom_first_corner);
    EXPECT_TRUE(ps.plot_redraw);
    EXPECT_EQ(click(kLeft, 1.0F, -1.0F), "");
    // x 1..3 on 9 units: 2/9 rises to the nice step 0.25; y -1..2.5 on 5 units: 0.7 rises to
    // 0.75 and the ends move out to -1.5 and 3.0.
    expect_axis(ps.x_axis, {1.0F, 0.25F, 3.0F});
    expect_axis(ps.y_axis, {-1.5F, 0.75F, 3.0F});
    EXPECT_TRUE(ps.axes_zoomed);
    EXPECT_FALSE(ps.zoom_first_corner);
    // Outside the zoomed picture: the home limits again.
    EXPECT_EQ(click(kLeft, 10.0F, 0.0F), "");
    expect_axis(ps.x_axis, {0.0F, 2.5F, 20.0F});
    expect_axis(ps.y_axis, {-4.0F, 2.0F, 4.0F});
    EXPECT_FALSE(ps.axes_zoomed);
    EXPECT_FALSE(ps.zoom_first_corner);
}

// A second click on the same level (or the same time) spans no rectangle: refused, and the
// first corner stays for another try.
TEST_F(PlotInput, ZoomNeedsASecondClickApartInBothDirections) {
    plots::PlotState& ps = plots::plot_state();
    const std::string too_small = "Zoom aperture too small - re-select 2nd point\n";
    click(kLeft, 3.0F, 2.5F);
    EXPECT_EQ(click(kLeft, 8.0F, 2.5F), too_small);
    EXPECT_EQ(click(kLeft, 3.0F, -1.0F), too_small);
    EXPECT_EQ(click(kLeft, 3.0F + 1.0e-5F, 2.5F + 1.0e-5F), too_small);
    EXPECT_TRUE(ps.zoom_first_corner);
    expect_axis(ps.x_axis, {0.0F, 2.5F, 20.0F});
    EXPECT_EQ(click(kMiddle, 8.0F, 0.0F), "");
    expect_axis(ps.x_axis, {3.0F, 0.75F, 8.25F});  // 5/9 rises to 0.75
    EXPECT_FALSE(ps.zoom_first_corner);
}

std::string label8(float v) {
    std::string t(8, ' ');
    core::RTOLAB(v, t, 1.0e-8F);
    return t.substr(0, 8);
}

TEST_F(PlotInput, RightClickAbortsAZoomAndMeasuresTheClick) {
    plots::PlotState& ps = plots::plot_state();
    click(kLeft, 3.0F, 2.5F);
    EXPECT_EQ(click(kRight, 5.0F, 1.5F), " Zoom aborted\n");
    EXPECT_FALSE(ps.zoom_first_corner);
    EXPECT_TRUE(ps.mark_measured_point);
    EXPECT_FALSE(ps.measure_on_point);
    EXPECT_FLOAT_EQ(ps.measure_point[0], 5.0F);
    EXPECT_FLOAT_EQ(ps.measure_point[1], 1.5F);
    EXPECT_EQ(ps.measure_text, "(" + label8(5.0F) + "," + label8(1.5F) + ")");
    // The frame draws the text above the plot's right corner and a cross.
    rec_.lines.clear();
    redraw();
    bool text = false;
    for (const std::string& l : rec_.lines) text = text || l.find(ps.measure_text.substr(1, 6)) != std::string::npos;
    EXPECT_TRUE(text);
    // Outside the picture the measure goes; so does Escape.
    click(kRight, 25.0F, 0.0F);
    EXPECT_FALSE(ps.mark_measured_point);
    click(kRight, 5.0F, 1.5F);
    EXPECT_EQ(key(27), "");
    EXPECT_FALSE(ps.mark_measured_point);
}

// "Closest point": the nearest drawn sample on the page, here of heave at step 11 (t = 5).
TEST_F(PlotInput, ClosestPointSnapsToTheNearestDrawnSample) {
    plots::PlotState& ps = plots::plot_state();
    ps.closest_point = true;
    ps.icomp = 3;
    const double t = step_time(plan_, 11);
    const double z = analytic(Qty::P, 1, 0, 3, t);
    click(kRight, static_cast<float>(t) + 0.05F, static_cast<float>(z) + 0.05F);
    EXPECT_TRUE(ps.measure_on_point);
    EXPECT_NEAR(ps.measure_point[0], t, 1e-5);
    EXPECT_NEAR(ps.measure_point[1], z, 1e-4);
    // A histogram has no points to snap to: the click itself, no marker.
    plots::ClearPlotType();
    ps.plot_histogram = true;
    click(kRight, 5.0F, 1.0F);
    EXPECT_FALSE(ps.measure_on_point);
    EXPECT_FLOAT_EQ(ps.measure_point[0], 5.0F);
}

// A curve switched on after the last frame still holds an earlier fill's values (the
// motions, under the velocities shown now): a click before the next redraw snaps to the
// curve's own values, whichever key or menu switched it on, and after a fill of another
// quantity (a table's).
TEST_F(PlotInput, ClickBeforeTheRedrawSnapsToACurveJustSwitchedOn) {
    plots::PlotState& ps = plots::plot_state();
    const double t = step_time(plan_, 11);
    const double v = analytic(Qty::V, 1, 0, 3, t);
    ASSERT_GT(std::fabs(v - analytic(Qty::P, 1, 0, 3, t)), 0.5);  // the old values lie elsewhere
    const auto menu = [] {
        plots::InvokeCurveSelectionMenu(1);
        const plots::MenuIds& m = plots::menu_ids();
        const std::vector<int> on{1, 0, 1, 0, 0, 0};
        plots::topMenuInput(m.m_csmenu, m.m_cscurves, 3, on, 0.0F);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> switches = {
        {"key 3", [&] { key('3'); }},
        {"key s twice", [&] { key('s'), key('s'); }},
        {"key 0 with curves 1 and 3 on", [&] { key('0'); }},
        {"curve menu", menu},
        // then a table fills the motions, every curve marked filled
        {"key 0, then another quantity filled", [&] { key('0'), stats::SetPlotData(1); }},
    };
    for (const auto& [what, switch_on] : switches) {
        SCOPED_TRACE(what);
        history(1, 0);
        redraw();  // every motion curve filled
        history(2, 1);
        ps.curve_on = {true, false, true, false, false, false};
        redraw();  // the velocities: their first curve alone
        ps.closest_point = true;
        switch_on();
        ASSERT_TRUE(plots::CurveShown(ps, 3));
        click(kRight, static_cast<float>(t) + 0.05F, static_cast<float>(v) + 0.05F);
        EXPECT_TRUE(ps.measure_on_point);
        EXPECT_NEAR(ps.measure_point[0], t, 1e-5);
        EXPECT_NEAR(ps.measure_point[1], v, 1e-4);
    }
}

TEST_F(PlotInput, AltClickOpensThePopUpAndTheNextClickPicks) {
    plots::PlotState& ps = plots::plot_state();
    EXPECT_EQ(click(kLeft, 5.0F, 0.0F, kAlt), "");
    EXPECT_EQ(ps.popup_shown, 1);
    EXPECT_FLOAT_EQ(ps.popup_pos[0], 5.0F);
    EXPECT_FALSE(ps.zoom_first_corner);
    rec_.lines.clear();
    redraw();
    bool help = false;
    for (const std::string& l : rec_.lines) help = help || l.find("'Help'") != std::string::npos;
    EXPECT_TRUE(help);
    // A click beside the pop-up only closes it.
    EXPECT_EQ(click(kLeft, 19.0F, 3.5F), "");
    EXPECT_EQ(ps.popup_shown, 0);
    EXPECT_FALSE(ps.zoom_first_corner);
    // Ctrl+click, then a click on its third line, "Help".
    click(kLeft, 5.0F, 0.0F, kCtrl);
    redraw();
    const std::array<int, 4>& box = graphics::menu_records().popup_box;
    float hx = 0.0F, hy = 0.0F;
    graphics::glgksPixelToWorld(box[0] + 5, box[1] + (box[3] - box[1]) * 5 / 8, hx, hy);
    EXPECT_EQ(click(kLeft, hx, hy), "");
    EXPECT_GT(plots::menu_ids().m_sfmenu, 0);  // the help text in its window
    EXPECT_EQ(ps.popup_shown, 0);
}

TEST_F(PlotInput, AnyKeyAbortsAHalfPickedZoomAndClosesThePopUp) {
    plots::PlotState& ps = plots::plot_state();
    click(kLeft, 3.0F, 2.5F);
    EXPECT_EQ(key('g'), " Zoom aborted\n");
    EXPECT_FALSE(ps.zoom_first_corner);
    EXPECT_TRUE(ps.plot_grid);
    click(kLeft, 3.0F, 2.5F, kAlt);
    EXPECT_EQ(key('v'), "");
    EXPECT_EQ(ps.popup_shown, 0);
}

// X with 0.5 output seconds a step: steps 1..101 (ticks of 10) are 0..50 s (ticks of 5).
TEST_F(PlotInput, XTogglesTheAbscissaBetweenStepsAndTime) {
    plots::PlotState& ps = plots::plot_state();
    ps.plot_time_axis = false;
    ps.x_axis = {1.0F, 10.0F, 101.0F};
    key('X');
    EXPECT_TRUE(ps.plot_time_axis);
    expect_axis(ps.x_axis, {0.0F, 5.0F, 50.0F});
    key('X');
    EXPECT_FALSE(ps.plot_time_axis);
    expect_axis(ps.x_axis, {1.0F, 10.0F, 101.0F});
    // The home view follows: times 0..20 s are steps 1..41 after X, and the next reset
    // shows them over the steps of the data.
    ps.plot_time_axis = true;
    ps.x_fit = {0.0F, 2.5F, 20.0F};
    key('X');
    expect_axis(ps.x_fit, {1.0F, 5.0F, 41.0F});
    ps.axes_reset = true;
    redraw();
    expect_axis(ps.x_axis, {1.0F, 5.0F, 41.0F});
    EXPECT_FLOAT_EQ(plots::plot_arrays().plot_x[0], 1.0F);
    EXPECT_FLOAT_EQ(plots::plot_arrays().plot_x[39], 40.0F);
}

TEST_F(PlotInput, YInAHistogramTogglesCountsAndFractionsWithoutDividingByZero) {
    plots::PlotState& ps = plots::plot_state();
    plots::HistogramSettings& hs = plots::histogram_settings();
    plots::ClearPlotType();
    ps.plot_histogram = true;
    ps.hist_refresh = false;
    hs.hist_count = 0;
    hs.hist_vscale = 0;
    ps.y_axis = {0.0F, 0.1F, 0.5F};
    key('Y');
    EXPECT_EQ(hs.hist_vscale, 1);
    expect_axis(ps.y_axis, {0.0F, 0.1F, 0.5F});
    hs.hist_count = 200;
    hs.hist_vscale = 0;
    hs.hist_y_axis = ps.y_axis;
    key('Y');
    expect_axis(ps.y_axis, {0.0F, 20.0F, 100.0F});
    expect_axis(hs.hist_y_axis, {0.0F, 20.0F, 100.0F});
    key('Y');
    expect_axis(ps.y_axis, {0.0F, 0.1F, 0.5F});
}

struct KeyCase {
    const char* name;
    int key;
    int modifiers;
    const char* console;
};

TEST_F(PlotInput, KeysPrintTheirMessages) {
    plots::PlotState& ps = plots::plot_state();
    ps.smooth_option = 1;
    EXPECT_EQ(key(6), "Data smoothing: Cubic polynomial fit to specified window (currently  11 time steps)\n");
    EXPECT_EQ(ps.smooth_option, 3);
    EXPECT_EQ(key(6), "Data smoothing: OFF\n");
    EXPECT_EQ(key(6), "Data smoothing: Local least-squares fits\n");
    // A window its field cannot hold (a script sets any) is echoed whole.
    ps.smooth_window = 123456;
    EXPECT_TRUE(key(6).starts_with("Data smoothing: Cubic polynomial fit to specified window (currently 123456 time "
                                   "steps)\n"));
    EXPECT_EQ(key(6), "Data smoothing: OFF\n");
    EXPECT_EQ(key(6), "Data smoothing: Local least-squares fits\n");
    ps.smooth_window = 11;
    EXPECT_EQ(key(1), "Use Options Menu (alt-o) to select plot type\n");
    EXPECT_EQ(key(8), "Use Options Menu (alt-o) to select plot type\n");
    EXPECT_EQ(key('o', kAlt), "");
    EXPECT_TRUE(ps.options_menu_open);
    EXPECT_EQ(key('N'), "");
    // Synchronised load distribution: c steps the sync factor, also while the run stops.
    plots::ClearPlotType();
    ps.plot_loaddist = true;
    const bool color = ps.plot_color;
    EXPECT_EQ(key('c'), "Time sync factor=   1.41421\n");
    EXPECT_EQ(key('C'), "Time sync factor=   1.00000\n");
    EXPECT_EQ(ps.plot_color, color);
    // A factor its field cannot hold is echoed whole.
    plots::run_mode_state().sync_factor = 1.0e6F / 1.4142135F;
    EXPECT_EQ(key('c'), "Time sync factor=  1.000E+06\n");
}

TEST_F(PlotInput, KeysChangeThePlotState) {
    plots::PlotState& ps = plots::plot_state();
    key('a');
    EXPECT_EQ(ps.zero_lines, 0);
    key('m');
    EXPECT_EQ(ps.line_style, 10);
    key('m');
    EXPECT_EQ(ps.line_style, -10);
    key('M');
    EXPECT_EQ(ps.point_freq, 100);
    EXPECT_EQ(ps.line_style, -100);
    key('m');
    EXPECT_EQ(ps.line_style, 0);
    key('t');
    EXPECT_FLOAT_EQ(ps.line_thickness[1], 0.04F);
    key('t');
    EXPECT_FLOAT_EQ(ps.line_thickness[1], 0.08F);
    key('t');
    EXPECT_FLOAT_EQ(ps.line_thickness[1], 0.0F);
    key(5, kCtrl | kShift);
    EXPECT_FLOAT_EQ(ps.title_height, 0.24F * 1.1F);
    key('T');
    EXPECT_EQ(ps.plot_title_mode, 2);
    EXPECT_FALSE(ps.plot_annotation);
    EXPECT_TRUE(ps.show_quantity);
    key('T');
    key('T');
    EXPECT_EQ(ps.plot_title_mode, 4);
    EXPECT_FALSE(ps.show_file);
    EXPECT_TRUE(ps.show_axis_labels);
    // b backs out around the centre; arrows pan by half the range.
    key('b');
    expect_axis(ps.x_axis, {-10.0F, 5.0F, 30.0F});
    expect_axis(ps.y_axis, {-8.0F, 4.0F, 8.0F});
    key(65363);
    expect_axis(ps.x_axis, {10.0F, 5.0F, 50.0F});
    key(65364);
    expect_axis(ps.y_axis, {-16.0F, 4.0F, 0.0F});
    key(24);
    EXPECT_FLOAT_EQ(ps.x_axis[1], 10.0F);
    // k keeps the window as home.
    key('k');
    EXPECT_FALSE(ps.axes_zoomed);
    expect_axis(ps.x_fit, ps.x_axis);
    key('q');
    EXPECT_EQ(ps.change_module, 0);
}

// f fits the limits again (the home view), F fits both axes to all data on the plot area,
// y fits Y to the steps inside the X window, R rounds, W dumps the window.
TEST_F(PlotInput, FitRoundAndDumpKeys) {
    plots::PlotState& ps = plots::plot_state();
    click(kLeft, 3.0F, 2.5F);
    click(kLeft, 1.0F, -1.0F);
    key('f');
    expect_axis(ps.x_axis, {0.0F, 2.5F, 20.0F});
    expect_axis(ps.y_axis, {-4.0F, 2.0F, 4.0F});
    EXPECT_FALSE(ps.axes_zoomed);
    ps.x_axis = {2.0F, 1.0F, 3.0F};
    key('F');
    expect_axis(ps.x_axis, {0.0F, 2.5F, 20.0F});
    EXPECT_TRUE(ps.axes_zoomed);
    // Heave alone over the steps inside 1.9..3.1 s (5 to 7, t = 2, 2.5, 3): its extremes by
    // hand, then the nice scale contains them.
    ps.icomp = 3;
    ps.x_axis = {1.9F, 1.0F, 3.1F};
    key('y');
    float lo = 1e20F, hi = -1e20F;
    for (int i = 5; i <= 7; ++i) {
        const auto z = static_cast<float>(analytic(Qty::P, 1, 0, 3, step_time(plan_, i)));
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    EXPECT_LE(ps.y_axis[0], lo);
    EXPECT_GE(ps.y_axis[2], hi);
    EXPECT_LT(ps.y_axis[2] - ps.y_axis[0], 4.0F * (hi - lo));
    ps.x_axis = {0.3F, 1.0F, 9.1F};
    key('R');
    expect_axis(ps.x_axis, {0.0F, 1.0F, 10.0F});  // 8.8 over 9 units rises to 1
    EXPECT_EQ(key('W'), "DumpWindow - Writing PNG file dump0001.png\n");
    EXPECT_TRUE(fs::exists("dump0001.png"));
}

// Ctrl+P cycles the statistics overlay of one curve and, with Shift, its place.
TEST_F(PlotInput, StatisticsOverlayKeys) {
    plots::PlotState& ps = plots::plot_state();
    key(16, kCtrl);
    EXPECT_EQ(ps.stats_overlay, 0);  // all curves shown: no overlay
    ps.icomp = 3;
    for (int want : {1, 2, 3, 4, 0}) {
        key(16, kCtrl);
        EXPECT_EQ(ps.stats_overlay, want);
    }
    for (int want : {2, 3, 1}) {
        key(16, kCtrl | kShift);
        EXPECT_EQ(ps.stats_location, want);
    }
    key(18, kCtrl);
    EXPECT_EQ(ps.background_mode, 1);
    redraw();
    EXPECT_EQ(ps.background_mode, 0);
}

TEST_F(PlotInput, ComponentKeysFollowThePlotType) {
    plots::PlotState& ps = plots::plot_state();
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        key('s');
        seen.push_back(ps.icomp);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    key('4');
    EXPECT_EQ(ps.icomp, 4);
    key('d');
    EXPECT_FALSE(ps.curve_on[3]);
    key('0');
    EXPECT_EQ(ps.icomp, 0);
    // In a histogram: s skips "all", 0 does nothing; 1 needs two curves.
    plots::ClearPlotType();
    ps.plot_histogram = true;
    struct Case {
        int ncomp, icomp, key, expected;
    };
    for (const Case& c : {Case{6, 6, 's', 1}, Case{6, 1, '0', 1}, Case{1, 0, '1', 0}}) {
        ps.ncomp = c.ncomp;
        ps.icomp = c.icomp;
        key(c.key);
        EXPECT_EQ(ps.icomp, c.expected) << static_cast<char>(c.key);
    }
}

TEST_F(PlotInput, HullStepKeysOfTheTrajectory) {
    plots::PlotState& ps = plots::plot_state();
    plots::ClearPlotType();
    ps.plot_trajectory = true;
    ps.hull_outline = true;
    // J leaves 1 and 2 (truncated products), j never goes below 1.
    struct Case {
        int interval, key, expected;
    };
    for (const Case& c : {Case{1, 'J', 1}, Case{2, 'J', 2}, Case{4, 'j', 2}, Case{1, 'j', 1}, Case{9, 'j', 6}, Case{10, 'J', 14}}) {
        ps.hull_step_interval = c.interval;
        key(c.key);
        EXPECT_EQ(ps.hull_step_interval, c.expected) << c.interval << static_cast<char>(c.key);
    }
    EXPECT_EQ(plots::step_lists().hull_nsteps, 4);  // 1, 15, 29, 40 (43 passes 40 by 3 <= 7)
    // I asks for the steps on the console.
    core::UnitFeed feed("5 12 0\n");
    const std::string out = key('I');
    EXPECT_NE(out.find("Returning to plot ..."), std::string::npos) << out;
    const plots::StepLists& sl = plots::step_lists();
    ASSERT_EQ(sl.hull_nsteps, 2);
    EXPECT_EQ(sl.hull_steps[0], 5);
    EXPECT_EQ(sl.hull_steps[1], 12);
}

TEST_F(PlotInput, HelpOnTheConsoleMatchesItsGoldenText) {
    const fs::path golden = fs::path(ZEVIEW_TEST_DATA) / "plots" / "help_2d.txt";
    const std::string want = slurp(golden);
    ASSERT_FALSE(want.empty()) << golden;
    const std::string out = key('H');
    EXPECT_EQ(out, want.substr(0, want.find(" Space bar")));
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 70);
    plots::ClearPlotType();
    plots::plot_state().plot_loaddist = true;
    EXPECT_EQ(key('H'), want);
}

}  // namespace
}  // namespace zeview::testing

namespace zeview::testing {
namespace {

// The rows of a table file: every line whose first word is a number, as numbers.
std::vector<std::vector<double>> numeric_rows(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<double> row;
        double v = 0.0;
        while (words >> v) row.push_back(v);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

TEST_F(PlotInput, WWritesThePlottedHistoryInOutputUnits) {
    key('w');
    const graphics::GksPromptState& p = graphics::prompt_state();
    ASSERT_EQ(p.lines.size(), 2U);
    EXPECT_EQ(p.lines[0], "Enter file name for writing time history of");
    EXPECT_EQ(p.mode, 1);
    EXPECT_EQ(p.prompt, "(RETURN to abort) =>");
    EXPECT_EQ(type("run.dat"), " Time history data written to file\n run.dat\n");
    const std::vector<std::vector<double>> rows = numeric_rows("run.dat");
    ASSERT_EQ(rows.size(), 40U);
    for (int i = 1; i <= 40; ++i) {
        const std::vector<double>& r = rows[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(r.size(), 7U);
        const double t = step_time(plan_, i);
        EXPECT_NEAR(r[0], t, 1e-5 * std::max(1.0, t));
        for (int c = 1; c <= 6; ++c) {
            const double want = analytic(Qty::P, 1, 0, c, t);
            EXPECT_NEAR(r[static_cast<std::size_t>(c)], want, 1e-5 * std::max(1.0, std::fabs(want))) << i << " " << c;
        }
    }
    EXPECT_EQ(plots::plot_state().screen_io_message[0], "Time history data written to file");
}

// An existing file: RETURN or "y" overwrites it, "n" and Escape ask for a name again.
TEST_F(PlotInput, OverwriteQuestionTakesEscapeAsNo) {
    { std::ofstream("run.dat") << "kept\n"; }
    const graphics::GksPromptState& p = graphics::prompt_state();
    key('w');
    EXPECT_EQ(type("run.dat"), "");
    EXPECT_EQ(p.mode, 4);
    EXPECT_EQ(p.prompt, "File run.dat exists - overwrite (y/n)");
    {
        core::UnitCapture cap(6);
        graphics::glgksPromptKey(27, 0, 0);
        EXPECT_EQ(cap.text(), "");
    }
    EXPECT_EQ(p.mode, 1);
    EXPECT_EQ(p.default_text, "File output abort - re-specify");
    EXPECT_EQ(slurp("run.dat"), "kept\n");
    type("run.dat");
    EXPECT_EQ(type("n", false), "");
    EXPECT_EQ(p.default_text, "File output abort - re-specify");
    EXPECT_EQ(slurp("run.dat"), "kept\n");
    type("run.dat");
    EXPECT_EQ(type("y", false), " Time history data written to file\n run.dat\n");
    EXPECT_EQ(numeric_rows("run.dat").size(), 40U);
    { std::ofstream("run.dat") << "kept\n"; }
    key('w');
    type("run.dat");
    EXPECT_EQ(type(""), " Time history data written to file\n run.dat\n");
    EXPECT_EQ(numeric_rows("run.dat").size(), 40U);
}

// A name of 120 characters is the file written, also after the overwrite question.
TEST_F(PlotInput, TypedFileNameIsUsedWhole) {
    const std::string name = std::string(116, 'd') + ".dat";
    key('w');
    EXPECT_EQ(type(name), " Time history data written to file\n " + name + "\n");
    EXPECT_TRUE(fs::exists(name));
    EXPECT_FALSE(fs::exists(name.substr(0, 80)));
    { std::ofstream(name) << "kept\n"; }
    key('w');
    type(name);
    EXPECT_EQ(graphics::prompt_state().prompt, "File " + name + " exists - overwrite (y/n)");
    type("y", false);
    EXPECT_EQ(numeric_rows(name).size(), 40U);
}

TEST_F(PlotInput, WriterFailureIsReportedAndLeavesNoFile) {
    plots::PlotState& ps = plots::plot_state();
    std::array<std::string, 2> message;
    // The file holds no X-cut loads: the writer refuses quantity 13.
    ps.iqnt = 13;
    core::UnitCapture cap(6);
    plots::WritePlotData("cuts.dat", false, message);
    EXPECT_EQ(cap.text(), " ERROR writing output data file\n cuts.dat\n");
    EXPECT_FALSE(fs::exists("cuts.dat"));
    cap.clear();
    ps.iqnt = 1;
    plots::WritePlotData("no_such_dir/run.dat", false, message);
    EXPECT_EQ(cap.text(), " ERROR opening output data file\n no_such_dir/run.dat\n");
    // A full device: the write fails, and the file the write did not create stays.
    if (const std::string full = device_copy(fs::current_path(), "full"); !full.empty()) {
        cap.clear();
        plots::WritePlotData(full, false, message);
        EXPECT_EQ(cap.text(), " ERROR writing output data file\n " + full + "\n");
        EXPECT_TRUE(fs::is_character_file(full));
    }
    cap.clear();
    plots::ClearPlotType();
    ps.plot_ensm_autocorr = true;
    // The ensemble autocorrelation plot writes its table and dependence line.
    plots::WritePlotData("ens.dat", false, message);
    EXPECT_NE(cap.text().find(" Ensemble averaged autocorrelation written to file\n ens.dat\n"), std::string::npos)
        << cap.text();
    EXPECT_TRUE(fs::exists("ens.dat"));
    fs::remove("ens.dat");
}

// The menu's data-file field holds 128 characters: a longer name is refused on the console
// and in the window, and nothing is written under it or under its first 128 characters.
TEST_F(PlotInput, MenuDataFileNameTooLongIsRefused) {
    fs::create_directory("d");
    const std::string n129 = "d/" + std::string(127, 'm'), n128 = "d/" + std::string(126, 'm');
    std::array<std::string, 2> message;
    core::UnitCapture cap(6);
    plots::WritePlotDataMenu(n129, false, message);
    EXPECT_EQ(cap.text(), " ERR??? - File name longer than 128 characters: " + n129 + "\n");
    EXPECT_EQ(message, (std::array<std::string, 2>{"ERR??? - Output data file name too long: not written", n129}));
    EXPECT_TRUE(fs::is_empty("d"));
    plots::WritePlotDataMenu(n128, false, message);
    EXPECT_EQ(numeric_rows(n128).size(), 40U);
}

TEST_F(PlotInput, TrajectoryWritesThePositionOfTheCg) {
    plots::ClearPlotType();
    plots::plot_state().plot_trajectory = true;
    std::array<std::string, 2> message;
    core::UnitCapture cap(6);
    plots::WritePlotData("traj.dat", false, message);
    EXPECT_EQ(cap.text(), " Trajectory data written to file\n traj.dat\n");
    const std::vector<std::vector<double>> rows = numeric_rows("traj.dat");
    ASSERT_EQ(rows.size(), 40U);
    const double t = step_time(plan_, 7);
    EXPECT_NEAR(rows[6][1], analytic(Qty::P, 1, 0, 1, t), 1e-4);
    EXPECT_NEAR(rows[6][2], analytic(Qty::P, 1, 0, 2, t), 1e-4);
}

// The confidence-interval plot writes its intervals: per realization, then the ensemble.
TEST_F(PlotInput, ConfidenceIntervalPlotWritesItsIntervals) {
    plots::ClearPlotType();
    plots::plot_state().plot_confint = true;
    plots::plot_state().icomp = 3;
    stats::ci_plot_data().ciplot_data = {{1.0F, 2.0F, 3.0F}, {1.5F, 2.5F, 3.5F}, {1.25F, 2.25F, 3.25F}};
    std::array<std::string, 2> message;
    core::UnitCapture cap(6);
    plots::WritePlotData("ci.dat", false, message);
    EXPECT_EQ(cap.text(), " Confidence interval data written to file\n ci.dat\n");
    const std::vector<std::vector<double>> rows = numeric_rows("ci.dat");
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], (std::vector<double>{1, 1.0, 2.0, 3.0}));
    EXPECT_EQ(rows[1], (std::vector<double>{2, 1.5, 2.5, 3.5}));
    const std::string text = slurp("ci.dat");
    EXPECT_NE(text.find("   Ensemble  0.125000E+01  0.225000E+01  0.325000E+01\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Statistic: St.dev\n"), std::string::npos) << text;
}

// A statistics plot of heave (component 3) drawn once, its set-up ordered.
void statistics_plot(bool plots::PlotState::*flag) {
    plots::PlotState& ps = plots::plot_state();
    plots::ClearPlotType();
    ps.*flag = true;
    ps.iqnt = 1;
    ps.icomp = 3;
    ps.hist_refresh = ps.autocov_refresh = true;
    ps.axes_reset = true;
    ps.change_module = 1;
}

void expect_close(double got, double want, const std::string& where) {
    EXPECT_NEAR(got, want, 6e-6 * std::max(1.0, std::fabs(want))) << where;  // six digits written
}

// "w" in the histogram writes the buckets the plot shows, with count and fraction.
TEST_F(PlotInput, HistogramPlotWritesItsBuckets) {
    statistics_plot(&plots::PlotState::plot_histogram);
    redraw();
    const plots::HistogramSettings& hs = plots::histogram_settings();
    ASSERT_GT(hs.hist_nbuckets, 1);
    ASSERT_EQ(hs.hist_vscale, 0);
    key('w');
    ASSERT_EQ(graphics::prompt_state().lines.size(), 2U);
    EXPECT_EQ(graphics::prompt_state().lines[0], "Enter file name for writing histogram of");
    const std::string out = type("hist.dat");
    EXPECT_TRUE(out.ends_with(" written to hist.dat\n Histogram data written to file\n hist.dat\n")) << out;
    const std::vector<std::vector<double>> rows = numeric_rows("hist.dat");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(hs.hist_nbuckets));
    for (std::size_t b = 0; b < rows.size(); ++b) {
        const std::string where = "bucket " + std::to_string(b);
        ASSERT_EQ(rows[b].size(), 5U) << where;
        expect_close(rows[b][0], hs.hist_limits[b], where);
        expect_close(rows[b][1], hs.hist_limits[b + 1], where);
        expect_close(rows[b][4], hs.hist_values[b], where);
        EXPECT_EQ(rows[b][3], static_cast<int>(static_cast<float>(hs.hist_count) * hs.hist_values[b])) << where;
    }
    // A failed write is reported as such; the device stays.
    if (const std::string full = device_copy(fs::current_path(), "full"); !full.empty()) {
        std::array<std::string, 2> message;
        core::UnitCapture cap(6);
        plots::WritePlotData(full, false, message);
        EXPECT_TRUE(cap.text().ends_with(" ERROR writing output data file\n " + full + "\n")) << cap.text();
        EXPECT_TRUE(fs::is_character_file(full));
    }
}

// "w" in the autocovariance plot writes lag, autocovariance and autocorrelation; the
// biased autocovariance of the 40 heave values is worked out here in double precision.
TEST_F(PlotInput, AutocovariancePlotWritesLagsAndBothFunctions) {
    statistics_plot(&plots::PlotState::plot_autocov);
    redraw();
    key('w');
    EXPECT_EQ(graphics::prompt_state().lines[0], "Enter file name for writing autocorrelation of");
    const std::string out = type("ac.dat");
    EXPECT_TRUE(out.ends_with(" written to ac.dat\n Autocovariance data written to file\n ac.dat\n")) << out;
    const plots::AutocorrelationData& ac = plots::autocorrelation_data();
    const std::vector<std::vector<double>> rows = numeric_rows("ac.dat");
    ASSERT_EQ(rows.size(), 40U);
    ASSERT_EQ(ac.ac_nlag, 40);
    std::vector<double> x;
    double mean = 0.0;
    for (int i = 1; i <= 40; ++i) {
        x.push_back(analytic(Qty::P, 1, 0, 3, step_time(plan_, i)));
        mean += x.back() / 40.0;
    }
    std::vector<double> r(40, 0.0);
    for (std::size_t k = 0; k < 40; ++k) {
        for (std::size_t i = 0; i + k < 40; ++i) r[k] += (x[i] - mean) * (x[i + k] - mean) / 40.0;
    }
    for (std::size_t k = 0; k < 40; ++k) {
        const std::string where = "lag " + std::to_string(k);
        ASSERT_EQ(rows[k].size(), 3U) << where;
        expect_close(rows[k][0], ac.ac_lag[k], where);
        expect_close(rows[k][0], step_time(plan_, static_cast<int>(k) + 1) - step_time(plan_, 1), where);
        expect_close(rows[k][1], ac.ac_values[0][k], where);
        expect_close(rows[k][2], ac.ac_values[1][k], where);
        EXPECT_NEAR(rows[k][1], r[k], 1e-4 * r[0]) << where;
        EXPECT_NEAR(rows[k][2], r[k] / r[0], 1e-4) << where;
    }
}

// The run with three X cuts of vertical loads.
class CutLoadInput : public PlotInput {
protected:
    CutLoadInput() {
        plan_.nbca = 3;
        plan_.ivm = 1;
    }
};

// "w" in the load distribution writes the load at each cut at the step shown.
TEST_F(CutLoadInput, LoadDistributionPlotWritesTheLoadAtEachCut) {
    plots::PlotState& ps = plots::plot_state();
    plots::ClearPlotType();
    ps.plot_loaddist = true;
    ps.iqnt = 14;
    ps.ncomp = 3;
    ps.icomp = 0;
    ps.curve_on.assign(3, true);
    ps.stats_overlay = 0;
    ps.axes_reset = true;
    ps.change_module = 1;
    plots::run_mode_state().run_step = 9;
    redraw();
    const plots::DrawnPoints& dp = plots::drawn_points();
    ASSERT_EQ(dp.loaddist_x.size(), 3U);
    key('w');
    EXPECT_EQ(graphics::prompt_state().lines[0], "Enter file name for distribution of");
    EXPECT_EQ(type("ld.dat"), " Load distribution data written to file\n ld.dat\n");
    const std::vector<std::vector<double>> rows = numeric_rows("ld.dat");
    ASSERT_EQ(rows.size(), 3U);
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string where = "cut " + std::to_string(k + 1);
        ASSERT_EQ(rows[k].size(), 2U) << where;
        expect_close(rows[k][0], dp.loaddist_x[k], where);
        expect_close(rows[k][1], dp.loaddist_y[k], where);
        const float held = stats::QuantityValue(stats::current_record(), 14, static_cast<int>(k) + 1, 9);
        EXPECT_NEAR(rows[k][1], held, 1e-5 * std::max(1.0F, std::fabs(held))) << where;
    }
}

// What the loaded file holds, for the stepping table: force groups, file version, X and Y
// cut loads with their first load kind, and the motion of a ship-fixed point.
struct Holds {
    bool forces = true;
    int version = 0;
    int nbca = 0, nbcy = 0;
    bool point = true;
};

void hold(const Holds& h) {
    current_store().force_groups_available = h.forces;
    outfile::output_header().file_version = h.version;
    config::control_data().NBCA = h.nbca;
    config::control_data().IVM = h.nbca > 0 ? 1 : 0;
    modules::ycutloads_data().NBCY = h.nbcy;
    modules::ycutloads_data().IVMY = h.nbcy > 0 ? 1 : 0;
    plots::plot_state().point_motion_valid = h.point;
}

struct StepCase {
    const char* name;
    Holds holds;
    int previous, wanted, expected;
};

TEST_F(PlotInput, QuantityStepsLandOnPlottableQuantities) {
    const std::vector<StepCase> cases{
        {"33 forward to 39", {}, 33, 34, 39},
        {"39 back to 33", {}, 39, 38, 33},
        {"1 back to the missile of a point", {}, 1, 0, 48},
        {"1 back without a point", {.point = false}, 1, 0, 47},
        {"1 back without point or forces", {.forces = false, .point = false}, 1, 0, 40},
        {"no forces: 5 to the X cuts", {.forces = false, .nbca = 2}, 5, 6, 13},
        {"no forces: 5 to the Y cuts", {.forces = false, .nbcy = 2}, 5, 6, 19},
        {"no forces, no cuts: 5 to 25", {.forces = false}, 5, 6, 25},
        {"no forces: 40 to 48", {.forces = false}, 40, 41, 48},
        {"no forces, no point: 40 wraps to 1", {.forces = false, .point = false}, 40, 41, 1},
        {"KVIR: 10 to 12", {.version = -1}, 10, 11, 12},
        {"KVIR: 45 to 47", {.version = -1}, 45, 46, 47},
        {"QTB: 10 to 13", {.version = 293, .nbca = 2}, 10, 11, 13},
        {"QTB: 45 to 48", {.version = 293}, 45, 46, 48},
        {"QTB: 48 back to 45", {.version = 293}, 48, 47, 45},
        {"a direct choice stays", {}, 3, 7, 7},
    };
    plots::PlotState& ps = plots::plot_state();
    for (const StepCase& c : cases) {
        hold(c.holds);
        ps.iqnt = c.wanted;
        plots::ChangeQuantity(c.previous, 0);
        EXPECT_EQ(ps.iqnt, c.expected) << c.name;
    }
}

TEST_F(PlotInput, CurveChoiceIsKeptPerShapeOfQuantity) {
    hold({.nbca = 3});
    plots::PlotState& ps = plots::plot_state();
    ps.ncomp = 6;
    ps.curve_on = {true, false, true, false, true, false};
    plots::curve_memories().curve_on_xcut = {false, true, true, true, true, true};
    ps.iqnt = 9;
    plots::ChangeQuantity(8, 0);
    EXPECT_EQ(ps.curve_on, (std::vector<bool>{true, false, true, false, true, false}));
    ps.icomp = 2;
    ps.iqnt = 13;
    plots::ChangeQuantity(12, 0);
    EXPECT_EQ(ps.ncomp, 3);
    EXPECT_EQ(ps.icomp, 0);
    EXPECT_EQ(std::vector<bool>(ps.curve_on.begin(), ps.curve_on.begin() + 3), (std::vector<bool>{false, true, true}));
    ps.iqnt = 12;
    plots::ChangeQuantity(13, 0);
    EXPECT_EQ(ps.ncomp, 6);
    EXPECT_EQ(ps.curve_on, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(PlotInput, LoadDistributionStepsOverLoadPairsNotComputed) {
    hold({.nbca = 3});
    config::control_data().IVM = 0;
    config::control_data().IHM = 1;
    config::control_data().ITM = 1;
    plots::PlotState& ps = plots::plot_state();
    plots::ClearPlotType();
    ps.plot_loaddist = true;
    ps.iqnt = 19;
    plots::ChangeQuantity(18, 0);
    EXPECT_EQ(ps.iqnt, 15);
    EXPECT_EQ(ps.ncomp, 3);
    ps.iqnt = 14;
    plots::ChangeQuantity(15, 0);
    EXPECT_EQ(ps.iqnt, 18);
    // Without X cuts the distribution cannot step: a logic error, nothing changed.
    config::control_data().NBCA = 0;
    ps.iqnt = 19;
    core::UnitCapture cap(6);
    plots::ChangeQuantity(18, 0);
    EXPECT_EQ(cap.text(), "LOGIC ERROR in ChangeQuantity\n");
    EXPECT_EQ(ps.iqnt, 19);
    EXPECT_EQ(ps.ncomp, 3);
}

TEST_F(PlotInput, ImpulsiveFileStepsBetweenItsTwoQuantities) {
    outfile::output_header().impulsive_file = true;
    plots::PlotState& ps = plots::plot_state();
    ps.ncomp = 6;
    ps.iqnt = 3;
    plots::ChangeQuantity(2, 1);
    EXPECT_EQ(ps.iqnt, 1);
    EXPECT_TRUE(ps.limits_refit);
    ps.iqnt = 0;
    plots::ChangeQuantity(1, 1);
    EXPECT_EQ(ps.iqnt, 2);
    EXPECT_EQ(ps.ncomp, 6);
}

// ']' refits the vertical axis to the new quantity; '}' keeps both axes.
TEST_F(PlotInput, StepKeysRefitOrKeepTheAxes) {
    plots::PlotState& ps = plots::plot_state();
    ps.x_axis = {2.0F, 1.0F, 6.0F};
    ps.y_axis = {-9.0F, 3.0F, 9.0F};
    key('}');
    EXPECT_EQ(ps.iqnt, 2);
    expect_axis(ps.x_axis, {2.0F, 1.0F, 6.0F});
    expect_axis(ps.y_axis, {-9.0F, 3.0F, 9.0F});
    redraw();
    expect_axis(ps.y_axis, {-9.0F, 3.0F, 9.0F});
    key(']');
    EXPECT_EQ(ps.iqnt, 3);
    expect_axis(ps.x_axis, {2.0F, 1.0F, 6.0F});
    expect_axis(ps.y_axis, ps.y_fit);
    // The fit spans the acceleration of every component over all steps.
    float lo = 1e20F, hi = -1e20F;
    for (int i = 1; i <= 40; ++i) {
        for (int c = 1; c <= 6; ++c) {
            const auto v = static_cast<float>(analytic(Qty::A, 1, 0, c, step_time(plan_, i)));
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LE(ps.y_axis[0], lo);
    EXPECT_GE(ps.y_axis[2], hi);
    EXPECT_LT(ps.y_axis[2] - ps.y_axis[0], 3.0F * (hi - lo) + 1e-3F);
    EXPECT_FALSE(ps.mark_measured_point);
}

}  // namespace
}  // namespace zeview::testing
