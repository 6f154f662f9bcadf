// The 2-D plot on generated files: plot data of the trajectory and the smoothing, the axis
// set-up and fit, frames drawn into the recording back end (an all-zero history, the
// statistics overlay of a single point, a frame without a plot type), the module switch
// and the run mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "outfile/reader_fixture.hpp"
#include "plots/plot_fixture.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {


class Plot2d : public PlotFixture {};

TEST_F(Plot2d, HeaveHistoryInOutputUnitsWithAxesFittedToIt) {
    history(1, 3);
    const std::string out = frame();
    EXPECT_EQ(out, "");
    const plots::PlotState& ps = plots::plot_state();
    const plots::PlotArrays& pa = plots::plot_arrays();
    ASSERT_EQ(pa.plot_npts, 40);
    for (int i = 1; i <= 40; i += 13) {
        const double t = step_time(plan_, i);
        EXPECT_NEAR(pa.plot_x[static_cast<std::size_t>(i - 1)], t, 1e-4);
        EXPECT_NEAR(plots::plot_arrays().y(i, 3), analytic(Qty::P, 1, 0, 3, t), 1e-4);
    }
    // Times 0..19.5 on 9 units: raw step 2.17 rises to 2.5, the range to 0..20; heave of
    // amplitude 3.2 on 5 units: raw 1.28 rises to 2, the range to -4..4.
    EXPECT_FLOAT_EQ(ps.x_axis[0], 0.0F);
    EXPECT_FLOAT_EQ(ps.x_axis[1], 2.5F);
    EXPECT_FLOAT_EQ(ps.x_axis[2], 20.0F);
    EXPECT_FLOAT_EQ(ps.y_axis[0], -4.0F);
    EXPECT_FLOAT_EQ(ps.y_axis[1], 2.0F);
    EXPECT_FLOAT_EQ(ps.y_axis[2], 4.0F);
    EXPECT_FLOAT_EQ(ps.plot_width, 9.0F);
    EXPECT_FLOAT_EQ(ps.plot_height, 5.0F);
    EXPECT_FALSE(ps.plot_redraw);
    EXPECT_EQ(ps.change_module, 1);
}

// The points are every increment-th step of the analysed range, each curve its own
// history at those steps: increment 3 over steps 10 to 20 takes steps 10, 13, 16 and 19.
TEST_F(Plot2d, PlotDataTakeEveryIncrementThStepOfTheRange) {
    current_store().first_step = 10;
    current_store().NSTEP = 20;
    outfile::output_header().step_increment = 3;
    plots::plot_state().plot_time_axis = false;
    stats::SetPlotData(1);
    const plots::PlotArrays& pa = plots::plot_arrays();
    ASSERT_EQ(pa.plot_npts, 4);
    ASSERT_EQ(pa.plot_ncurves, 6);
    for (int i = 1; i <= 4; ++i) {
        const int s = 10 + 3 * (i - 1);
        EXPECT_EQ(pa.plot_x[static_cast<std::size_t>(i - 1)], static_cast<float>(s));
        const double t = step_time(plan_, s);
        for (int c = 1; c <= 6; ++c) {
            const double v = analytic(Qty::P, 1, 0, c, t);
            EXPECT_NEAR(plots::plot_arrays().y(i, c), v, 1e-5 * std::max(1.0, std::fabs(v))) << s << ' ' << c;
        }
    }
}

// A history that is zero throughout (a calm sea, an unused load) gets the narrow default
// range around zero and is drawn.
TEST_F(Plot2d, AllZeroHistoryIsDrawnOnTheNarrowDefaultAxis) {
    for (auto& p : current_store().cg_position) p[2] = 0.0F;
    // A calm sea's wave, on its own axis: zero too.
    std::fill(current_derived().wave_cg.begin(), current_derived().wave_cg.end(), 0.0F);
    current_derived().wave_at_cg_ready = true;
    history(1, 3);
    plots::plot_state().plot_incident_wave = 1;
    const std::string out = frame();
    EXPECT_EQ(out, "");
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_FLOAT_EQ(ps.y_axis[0], -1.0e-4F);
    EXPECT_FLOAT_EQ(ps.y_axis[1], 1.0e-4F);
    EXPECT_FLOAT_EQ(ps.y_axis[2], 1.0e-4F);
    EXPECT_FLOAT_EQ(ps.y2_axis[0], -1.0e-4F);
    EXPECT_FLOAT_EQ(ps.y2_axis[2], 1.0e-4F);
    EXPECT_TRUE(ps.second_axis_drawn);
    EXPECT_FALSE(ps.plot_redraw);
}

// The incident wave over a history gets an axis of its own fitted to it, in output units.
TEST_F(Plot2d, IncidentWaveOnItsOwnFittedAxis) {
    auto& w = current_derived().wave_cg;
    for (std::size_t k = 0; k < w.size(); ++k) w[k] = 0.01F * std::sin(0.3F * static_cast<float>(k));
    current_derived().wave_at_cg_ready = true;  // taken as it stands, not evaluated again
    history(1, 3);
    plots::plot_state().plot_incident_wave = 1;
    plots::plot_state().y2_axis = {-1.0e-4F, 1.0e-4F, 1.0e-4F};  // what a calm file before left
    EXPECT_EQ(frame(), "");
    float lo = 1.0F, hi = -1.0F, step = 0.0F;
    for (int i = 0; i < 40; ++i) {
        lo = std::min(lo, 100.0F * w[static_cast<std::size_t>(i)]);
        hi = std::max(hi, 100.0F * w[static_cast<std::size_t>(i)]);
    }
    graphics::dgNiceScale(lo, step, hi, 5.0F, 1.0F);
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_FLOAT_EQ(ps.y2_axis[0], lo);
    EXPECT_FLOAT_EQ(ps.y2_axis[2], hi);
    EXPECT_TRUE(ps.second_axis_drawn);
    EXPECT_NEAR(plots::plot_arrays().plot_wave[5], 100.0F * w[5], 1e-5);
    // On one axis with the history, which then spans both.
    history(1, 3);
    plots::plot_state().plot_incident_wave = 1;
    plots::plot_state().plot_wave_separate_scale = false;
    plots::plot_state().fitted_quantity = 0;
    EXPECT_EQ(frame(), "");
    EXPECT_FALSE(ps.second_axis_drawn);
    EXPECT_FLOAT_EQ(ps.y_axis[2], 4.0F);
}

// The statistics overlay of a window of one point: its mean is the value, no division by
// a zero count, and every overlay kind is drawn.
TEST_F(Plot2d, OverlayOfASinglePointIsDrawn) {
    current_store().first_step = 7;
    current_store().NSTEP = 7;
    for (int overlay = 1; overlay <= 4; ++overlay) {
        history(1, 3);
        plots::plot_state().stats_overlay = overlay;
        const std::string out = frame();
        EXPECT_EQ(out, "") << overlay;
        EXPECT_EQ(plots::plot_arrays().plot_npts, 1);
        EXPECT_EQ(plots::plot_state().stats_overlay, overlay);
        for (const float v : plots::plot_state().y_axis) EXPECT_TRUE(std::isfinite(v));
    }
}

// The overlay's first text is the time average of the curve shown, labelled as the mean:
// the trapezoid rule over the heave sinusoid's samples, worked here in double precision.
TEST_F(Plot2d, OverlayFirstLineIsTheTimeAverage) {
    history(1, 3);
    plots::plot_state().stats_overlay = 1;
    EXPECT_EQ(frame(), "");
    double area = 0.0;
    for (int i = 1; i < 40; ++i) {
        const double t0 = step_time(plan_, i), t1 = step_time(plan_, i + 1);
        area += 0.5 * (t1 - t0) * (analytic(Qty::P, 1, 0, 3, t0) + analytic(Qty::P, 1, 0, 3, t1));
    }
    const double mean = area / (step_time(plan_, 40) - step_time(plan_, 1));
    const std::string label = "'Mean (avg)  =";
    const auto it = std::find_if(rec_.lines.begin(), rec_.lines.end(),
                                 [&](const std::string& l) { return l.find(label) != std::string::npos; });
    ASSERT_NE(it, rec_.lines.end());
    const std::string text = it->substr(it->find(label) + label.size());
    EXPECT_EQ(text.size(), 13U + 1U) << *it;  // E13.5, then the closing quote
    EXPECT_NEAR(std::stod(text.substr(0, 13)), mean, 1e-4 * 3.2) << *it;
    EXPECT_FALSE(shows("Mean (time)"));
}

// A selected component beyond the curves the plot data hold (an impulsive-motion file's
// quantities 3 to 6 have one curve of data) has no curve and no statistics overlay: nothing
// is read past the curves held.
TEST_F(Plot2d, OverlayOfACurveTheDataDoNotHoldIsLeftOut) {
    history(1, 3);
    plots::PlotState& ps = plots::plot_state();
    ps.icomp = 7;
    ps.stats_overlay = 1;
    const std::string out = frame();
    EXPECT_EQ(out, "");
    EXPECT_EQ(plots::plot_arrays().plot_ncurves, 6);
    EXPECT_EQ(plots::plot_arrays().plot_y.size(), 6U * 40U);
    EXPECT_EQ(ps.stats_overlay, 1);
}

TEST_F(Plot2d, OverlayOfTooFewStepsIsSwitchedOffWithItsMessage) {
    history(1, 3);
    plots::plot_state().stats_overlay = 3;
    plots::plot_state().skip_begin = 30;
    plots::plot_state().skip_end = 10;
    EXPECT_EQ(frame(), "ERROR - Too many steps skipped or trimmed - overlay statistics punted\n");
    EXPECT_EQ(plots::plot_state().stats_overlay, 0);
}

// A frame without a plot type leaves the plot with its line instead of ending the run.
TEST_F(Plot2d, FrameWithoutAPlotTypeGoesBackToTheMenu) {
    history(1, 0);
    plots::ClearPlotType();
    EXPECT_EQ(frame(), "LOGIC ERROR #1 in ZEVIEWRender()\n");
    EXPECT_EQ(plots::plot_state().change_module, 0);
    history(1, 0);
    plots::ClearPlotType();
    plots::plot_state().show_axis_labels = false;
    EXPECT_EQ(frame(), "LOGIC ERROR #2 in ZEVIEWRender()\n");
    EXPECT_EQ(plots::plot_state().change_module, 0);
}

TEST_F(Plot2d, EnsembleAutocorrelationPlotStaysOpen) {
    history(1, 3);
    plots::ClearPlotType();
    plots::plot_state().plot_ensm_autocorr = true;
    plots::plot_state().ensm_autocorr_refresh = true;
    EXPECT_EQ(frame().find("not available yet"), std::string::npos);
    EXPECT_EQ(plots::plot_state().change_module, 1);
    EXPECT_FALSE(plots::plot_state().plot_redraw);  // the frame was drawn
}

TEST_F(Plot2d, ComponentNormalisation) {
    plots::PlotState& ps = plots::plot_state();
    history(25, 1);  // one curve: always drawn as "all"
    frame();
    EXPECT_EQ(ps.icomp, 0);
    history(1, 0);  // no curve switched on: the first
    ps.curve_on.assign(6, false);
    frame();
    EXPECT_EQ(ps.icomp, 1);
    history(1, 0);
    ps.curve_on = {false, true, true, true, false, false};
    frame();
    EXPECT_EQ(ps.icomp, 0);
}

TEST_F(Plot2d, TrajectoryIsEarthFixedXAgainstY) {
    plots::PlotState& ps = plots::plot_state();
    plots::ClearPlotType();
    ps.plot_trajectory = true;
    ps.change_module = 1;
    ps.plot_redraw = true;
    EXPECT_EQ(frame(), "");
    const plots::PlotArrays& pa = plots::plot_arrays();
    ASSERT_EQ(pa.plot_npts, 40);
    EXPECT_EQ(pa.plot_ncurves, 1);
    for (int i = 1; i <= 40; i += 9) {
        const double t = step_time(plan_, i);
        EXPECT_NEAR(pa.plot_x[static_cast<std::size_t>(i - 1)], analytic(Qty::P, 1, 0, 1, t), 1e-4);
        EXPECT_NEAR(plots::plot_arrays().y(i, 1), analytic(Qty::P, 1, 0, 2, t), 1e-4);
    }
    EXPECT_EQ(ps.fitted_quantity, 34);
}

// Fit Y to the points inside the X window: a window between two samples takes those two.
TEST_F(Plot2d, FitYInsideANarrowWindowTakesTheBracketingSamples) {
    history(1, 3);
    std::array<float, 3> x{1.1F, 0.1F, 1.2F}, y{};
    plots::FitPlotLimits(9.0F, 5.0F, x, y, 3);
    const double a = analytic(Qty::P, 1, 0, 3, 1.0), b = analytic(Qty::P, 1, 0, 3, 1.5);
    float lo = static_cast<float>(std::min(a, b)), step = 0.0F, hi = static_cast<float>(std::max(a, b));
    graphics::dgNiceScale(lo, step, hi, 5.0F, 1.0F);
    EXPECT_FLOAT_EQ(y[0], lo);
    EXPECT_FLOAT_EQ(y[2], hi);
    EXPECT_FLOAT_EQ(x[0], 1.1F);  // X stays
}

TEST_F(Plot2d, SmoothedPlotData) {
    history(1, 3);
    plots::plot_state().smooth_option = 3;
    plots::plot_state().smooth_window = 5;
    stats::SetPlotData(1);
    // The five-point cubic, twice, over samples of a cubic polynomial changes nothing; a
    // sinusoid sampled 0.23 rad apart moves by much less than a per cent of its amplitude.
    for (int i = 3; i <= 38; ++i) {
        const double t = step_time(plan_, i);
        EXPECT_NEAR(plots::plot_arrays().y(i, 3), analytic(Qty::P, 1, 0, 3, t), 0.01 * 3.2) << i;
    }
}

TEST(SmoothHistory, SpikeUnderTheThreePassesAndWindowsThatChangeNothing) {
    // Option 1 on a spike of 1 at point 6 of 11: 1/3 at points 5 to 7 after the three-point
    // pass, then the interior weights (-3, 12, 17, 12, -3)/35 of the quadratic and the cubic
    // pass; points 5 to 7 see no end formula in any pass.
    std::vector<double> w(11, 0.0);
    w[5] = 1.0;
    auto pass = [](const std::vector<double>& v, const std::array<double, 5>& k, double d) {
        std::vector<double> r = v;
        for (std::size_t i = 2; i + 2 < v.size(); ++i) {
            r[i] = 0.0;
            for (std::size_t j = 0; j < 5; ++j) r[i] += k[j] * v[i + j - 2];
            r[i] /= d;
        }
        return r;
    };
    std::vector<double> a = w;
    for (std::size_t i = 1; i + 1 < w.size(); ++i) a[i] = (w[i - 1] + w[i] + w[i + 1]) / 3.0;
    a = pass(pass(a, {-3, 12, 17, 12, -3}, 35.0), {-3, 12, 17, 12, -3}, 35.0);
    std::vector<float> y(11, 0.0F), t(11);
    y[5] = 1.0F;
    for (int i = 0; i < 11; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(i);
    core::UnitCapture cap(6);
    stats::SmoothHistory(1, 11, 11, 11, 1, t, y);
    for (std::size_t i = 4; i <= 6; ++i) EXPECT_NEAR(y[i], a[i], 1e-6) << i;
    // Windows of four points or fewer leave every series as it is.
    std::vector<float> z{1.0F, 5.0F, 2.0F, 8.0F, 3.0F, 9.0F, 4.0F};
    const std::vector<float> z0 = z;
    stats::SmoothHistory(3, 4, 7, 7, 1, t, z);
    EXPECT_EQ(z, z0);
    EXPECT_EQ(cap.text(), "");
}

TEST(SmoothHistory, SeriesTooShortForItsOptionIsLeftWithAWarning) {
    struct Case {
        int option, width, n;
        const char* message;
    };
    const Case cases[] = {
        {1, 11, 4, " WARNING - 4 points are too few for the smoothing option (5 needed) - data not smoothed\n"},
        {2, 11, 2, " WARNING - 2 points are too few for the smoothing option (3 needed) - data not smoothed\n"},
        {3, 11, 10, " WARNING - 10 points are too few for the smoothing option (11 needed) - data not smoothed\n"},
        {3, 5, 5, ""},
        {0, 11, 1, ""},
    };
    for (const Case& c : cases) {
        std::vector<float> y{1.0F, 7.0F, -2.0F, 4.0F, 0.5F, 9.0F, 3.0F, 1.0F, 6.0F, 2.0F, 5.0F};
        const std::vector<float> y0 = y;
        std::vector<float> t(11);
        for (int i = 0; i < 11; ++i) t[static_cast<std::size_t>(i)] = 0.5F * static_cast<float>(i);
        core::UnitCapture cap(6);
        stats::SmoothHistory(c.option, c.width, 11, c.n, 1, t, y);
        EXPECT_EQ(cap.text(), c.message) << c.option << " " << c.n;
        if (*c.message != '\0') {
            EXPECT_EQ(y, y0);
        }
    }
}

TEST(MakeStepList, IntervalsClosedByTheLastStepWithinHalfAnInterval) {
    EXPECT_EQ(plots::MakeStepList(1, 10, 4), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(plots::MakeStepList(1, 10, 3), (std::vector<int>{1, 4, 7, 10}));
    EXPECT_EQ(plots::MakeStepList(1, 11, 4), (std::vector<int>{1, 5, 9, 11}));
    EXPECT_EQ(plots::MakeStepList(5, 5, 2), (std::vector<int>{5}));
    // The step past the last one may lie beyond the 32-bit range.
    EXPECT_EQ(plots::MakeStepList(2147483000, 2147483600, 400), (std::vector<int>{2147483000, 2147483400, 2147483600}));
    EXPECT_EQ(plots::MakeStepList(2147483000, 2147483600, 500), (std::vector<int>{2147483000, 2147483500}));
}

TEST(SelectPlotSteps, TypedStepsSortedAndQuit) {
    const struct {
        const char* what;
        const char* input;
        std::vector<int> want;
    } cases[] = {
        {"two steps, sorted", "7 3 0\n", {3, 7}},
        {"first and last of the range", "10 1 0\n", {1, 10}},
        {"QUIT gives no steps", "QUIT\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::UnitFeed feed(c.input);
        core::UnitCapture cap(6);
        EXPECT_EQ(plots::SelectPlotSteps(1, 10), c.want);
        EXPECT_EQ(cap.text(),
                  "\nTime steps     1 to   10 have been read\n"
                  "Enter time steps (by index) at which to plot geometry or time value (0 to end)\n"
                  "Returning to plot ...\n");
    }
}

TEST(SplitPeaks, ExtremesByTheirSign) {
    using Pairs = std::vector<std::array<float, 2>>;
    Pairs up;
    Pairs down;
    // A flat top of two points: both are extremes.
    const std::vector<float> x4{0.0F, 1.0F, 2.0F, 3.0F};
    plots::SplitPeaks(x4, std::vector<float>{1.0F, 2.0F, 2.0F, 1.0F}, up, down);
    EXPECT_EQ(up, (Pairs{{1.0F, 2.0F}, {2.0F, 2.0F}}));
    EXPECT_TRUE(down.empty());
    // A trough below zero, a crest above and a zero crest that counts as non-positive.
    const std::vector<float> x7{0.0F, 0.5F, 1.0F, 1.5F, 2.0F, 2.5F, 3.0F};
    plots::SplitPeaks(x7, std::vector<float>{0.0F, -1.0F, 0.5F, 3.0F, -2.0F, 0.0F, -1.0F}, up, down);
    EXPECT_EQ(up, (Pairs{{1.5F, 3.0F}}));
    EXPECT_EQ(down, (Pairs{{0.5F, -1.0F}, {2.0F, -2.0F}, {2.5F, 0.0F}}));
    // Fewer than three points: none.
    plots::SplitPeaks(std::vector<float>{0.0F, 1.0F}, std::vector<float>{5.0F, -5.0F}, up, down);
    EXPECT_TRUE(up.empty());
    EXPECT_TRUE(down.empty());
}

TEST(TableSearch, LinearBetweenPairsAndEndValuesOutside) {
    const std::vector<std::array<float, 2>> table{{1.0F, 10.0F}, {3.0F, 20.0F}, {4.0F, -4.0F}};
    const struct {
        float x, y;
    } cases[] = {
        {1.0F, 10.0F}, {0.0F, 10.0F}, {2.0F, 15.0F}, {2.5F, 17.5F}, {3.0F, 20.0F}, {3.75F, 2.0F}, {4.0F, -4.0F}, {9.0F, -4.0F},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(plots::TableSearch(table, c.x), c.y) << c.x;
}

// Run mode: one step per idle call, the end at the last step, the synchronised run on a
// clock whose start lies in the past.
TEST_F(Plot2d, RunModeStepsAndEndsAtTheLastStep) {
    plots::RunModeState& rm = plots::run_mode_state();
    rm.run_active = true;
    rm.run_sync = false;
    rm.run_step = 38;
    bool redisplay = false;
    plots::TopIdle(redisplay);
    EXPECT_TRUE(redisplay);
    EXPECT_EQ(rm.run_step, 39);
    plots::TopIdle(redisplay);
    EXPECT_EQ(rm.run_step, 40);
    plots::TopIdle(redisplay);
    EXPECT_FALSE(redisplay);
    EXPECT_FALSE(rm.run_active);
    EXPECT_EQ(rm.run_step, 40);
}

TEST_F(Plot2d, SynchronisedRunSkipsToTheStepTheClockHasReached) {
    plots::RunModeState& rm = plots::run_mode_state();
    rm.run_active = true;
    rm.run_sync = true;
    rm.sync_factor = 4.0F;  // 2 s of clock per step of 0.5 s
    rm.run_step = 3;
    plots::TimeSyncInit();
    EXPECT_FLOAT_EQ(rm.sync_time_offset, static_cast<float>(step_time(plan_, 3)));
    bool redisplay = false;
    plots::TopIdle(redisplay);  // no time has passed: the step stays
    EXPECT_EQ(rm.run_step, 3);
    // 7 s ago: steps 4, 5 and 6 are due at 2, 4 and 6 s, step 7 at 8 s.
    rm.sync_wall_start -= 7.0;
    plots::TopIdle(redisplay);
    EXPECT_TRUE(redisplay);
    EXPECT_EQ(rm.run_step, 6);
}

TEST_F(Plot2d, FirstIdleCallSpendsThePendingOptionsMenuAndStops) {
    plots::plot_state().options_menu_pending = true;
    bool redisplay = true;
    plots::TopIdle(redisplay);
    EXPECT_FALSE(redisplay);
    EXPECT_FALSE(plots::plot_state().options_menu_pending);
}

TEST_F(Plot2d, KeysOfThePlot) {
    history(1, 3);
    plots::zeviewkeyboard('x', 0.0F, 0.0F);
    EXPECT_EQ(plots::plot_state().change_module, 1);
    plots::zeviewkeyboard('q', 0.0F, 0.0F);
    EXPECT_EQ(plots::plot_state().change_module, 0);
    for (const int key : {static_cast<int>('Q'), 17}) {
        shell::shell_flags().exit_requested = false;
        bool asked = false;
        plots::ShellHandlers h;
        h.request_exit = [&] { asked = true; };
        plots::InstallGraphicsHandlers(std::move(h));
        plots::zeviewkeyboard(key, 0.0F, 0.0F);
        EXPECT_TRUE(asked) << key;
    }
}

// An IRF file: entry 1 of the IRF list is its first block, six curves a ship, as stored.
// A one-entry IRF file of three points (dt 0.5), written and read in a directory of its own.
class IrfFile : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
        OutPlan s;
        s.motype = 1;
        s.mixed = 2;
        s.nstep = 4;
        s.dth = 0.5F;
        s.irf = {{"!IRF calculation radiation in heave, ship 1", 3}};
        write_output_file("irf.out", s);
    }
    void TearDown() override {
        fs::current_path(old_);
        fresh_state();
    }
    TempDir dir_;
    fs::path old_;
};

TEST_F(IrfFile, BlockForcesAtTheBlocksOwnPoints) {
    const ReadResult r = read_file("irf.out");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(outfile::output_header().irf_file);
    stats::SetPlotData(1);
    const plots::PlotArrays& pa = plots::plot_arrays();
    EXPECT_EQ(pa.plot_npts, 3);
    EXPECT_EQ(pa.plot_ncurves, 6);
    for (int i = 1; i <= 3; ++i) {
        const double t = (i - 1) * 0.5;
        EXPECT_NEAR(pa.plot_x[static_cast<std::size_t>(i - 1)], t, 1e-5);
        for (int c = 1; c <= 6; ++c) EXPECT_NEAR(plots::plot_arrays().y(i, c), analytic(Qty::IRF, 1, 1, c, t), 0.5) << i << c;
    }
    plots::plot_state().plot_time_axis = false;
    stats::SetPlotData(1);
    EXPECT_FLOAT_EQ(pa.plot_x[2], 3.0F);
}

// The history table of an IRF file: its quantity is an IRF record; one past the records is
// refused without a word.
TEST_F(IrfFile, HistoryTableOfAnIrfRecord) {
    ASSERT_EQ(read_file("irf.out").status, 0);
    int status = -1;
    {
        core::UnitCapture console(6);
        stats::TimeHistFil(2, 6, false, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(console.text(), "");
        stats::TimeHistFil(1, 6, false, status);
        EXPECT_EQ(status, 0);
        const std::string out = console.text();
        // The entry's name is the title; the labels are the forces of the one ship.
        EXPECT_EQ(out.rfind("Time History of Radiation IRF in Heave\n", 0), 0u) << out;
        EXPECT_NE(out.find("       Time   Firf(1)       Firf(2)"), std::string::npos) << out;
        EXPECT_NE(out.find(" for ZEMA file irf.out\n"), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;  // two titles, heading, three rows
    }
}

}  // namespace
}  // namespace zeview::testing
