// Plots of values large but finite in single precision: every plot type draws its curve
// inside its frame, with axis numbers that hold the values (no asterisks, no Infinity), at
// output scales whose factors single precision cannot hold (a moment scale of 1e40); what
// single precision cannot hold (a value past its largest number, an autocovariance or a
// variance of such values, an axis whose span passes it) is refused with the value named,
// the failure noted and the plot left. Frames go to the recording back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/failures.hpp"
#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "outfile/outfile.hpp"
#include "plots/animation.hpp"
#include "plots/messages.hpp"
#include "plots/recorded_plot.hpp"
#include "plotstate/plots.hpp"
#include "records/stats.hpp"
#include "shell/shell.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

constexpr int kFtot = 6;  // total force and moment; component 5 a moment (L^4)
constexpr int kVbm = 14;  // vertical bending moment at the X cuts

class LargeValuePlots : public RecordedPlot {
protected:
    void SetUp() override {
        OutPlan plan;
        plan.nstep = 300;
        plan.dth = 0.4F;
        plan.nbca = 3;
        plan.ivm = 1;
        plan.waves = {{0.46F, 0.3F, 1.0F, 180.0F}, {0.71F, 1.9F, 0.6F, 150.0F}, {1.13F, 4.0F, 0.3F, 200.0F}};
        open(plan, "sea.out");
    }
    // The output length LENOUT, as SET_OUTPUT_SCALES sets it with sea water and degrees.
    static void lenout(float len) {
        outfile::OutputHeader& h = outfile::output_header();
        h.GRAVOUT = 9.80665F;
        h.RHOOUT = 1025.0F;
        h.LENOUT = len;
        h.ANGOUT = 57.29578F;
        shell::UpdateOutputScales();
        stats::FreeEnsembleStats();
    }
    // The plot type `flag` of quantity Q, component C, with statistics overlay OVERLAY, as a
    // script starts it.
    static void start(bool plots::PlotState::*flag, int q, int c, int overlay = 0) {
        plots::PlotState& ps = plots::plot_state();
        plots::ClearPlotType();
        ps.*flag = true;
        ps.iqnt = q;
        ps.ncomp = stats::QuantityComponents(q);
        ps.icomp = c;
        ps.curve_on.assign(static_cast<std::size_t>(std::max(ps.ncomp, 1)), true);
        ps.stats_overlay = overlay;
        ps.hist_refresh = ps.autocov_refresh = ps.confint_refresh = ps.ensm_autocorr_refresh = true;
        ps.limits_refit = ps.axes_reset = true;
        ps.change_module = 1;
        ps.plot_redraw = true;
    }
    // The texts drawn (between the quotes of the recorded lines).
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const std::string& l : rec_.lines) {
            if (l.rfind("stroke_text ", 0) != 0 && l.rfind("bitmap_text ", 0) != 0) continue;
            const std::size_t a = l.find('\''), b = l.rfind('\'');
            if (a != std::string::npos && b > a) t.push_back(l.substr(a + 1, b - a - 1));
        }
        return t;
    }
    // The polylines and polygons drawn, as their pixels.
    std::vector<std::vector<std::array<int, 2>>> shapes(const std::string& kind) const {
        std::vector<std::vector<std::array<int, 2>>> out;
        for (const std::string& l : rec_.lines) {
            if (l.rfind(kind + " ", 0) != 0) continue;
            std::vector<std::array<int, 2>> pts;
            for (const char* p = l.c_str() + kind.size(); *p != '\0';) {
                char* end = nullptr;
                const long x = std::strtol(p, &end, 10);
                if (end == p || *end != ',') break;
                const long y = std::strtol(end + 1, &end, 10);
                pts.push_back({static_cast<int>(x), static_cast<int>(y)});
                p = end;
            }
            out.push_back(pts);
        }
        return out;
    }
};

// What a drawn plot must show: its curve (a polyline of at least `points` points, or
// `bars` polygons) inside the frame, spanning a good part of its height, and axis numbers
// that hold the largest value drawn.
struct DrawnCase {
    const char* what;
    bool plots::PlotState::*flag;
    int q, c, overlay;
    float len;
    int points;       // the curve's polyline at least this long; 0: bars
    double largest;   // the Y axis reaches at least this far (magnitude), its top number too
};

TEST_F(LargeValuePlots, EveryPlotTypeDrawsItsCurveInsideItsFrameWithNumbersThatHoldIt) {
    using P = plots::PlotState;
    const DrawnCase cases[] = {
        {"moment history, moment scale 1e40", &P::plot_history, kFtot, 5, 0, 1.0e9F, 200, 1e30},
        {"all forces and moments", &P::plot_history, kFtot, 0, 0, 1.0e9F, 200, 1e30},
        {"moment history with StDev/Var", &P::plot_history, kFtot, 5, 3, 1.0e9F, 200, 1e30},
        {"moment history with 1/3 peaks", &P::plot_history, kFtot, 5, 1, 1.0e9F, 200, 1e30},
        {"moment history with min/max", &P::plot_history, kFtot, 5, 4, 1.0e9F, 200, 1e30},
        {"bending moment along the ship", &P::plot_loaddist, kVbm, 0, 3, 1.0e9F, 3, 1e30},
        {"bending moment history", &P::plot_history, kVbm, 0, 0, 1.0e9F, 200, 1e30},
        {"moment histogram", &P::plot_histogram, kFtot, 5, 0, 1.0e9F, 0, 0.0},
        {"moment histogram with its normal fit", &P::plot_histogram, kFtot, 5, 2, 1.0e9F, 0, 0.0},
        {"moment histogram with its Gramm-Charlier fit", &P::plot_histogram, kFtot, 5, 3, 1.0e9F, 0, 0.0},
        {"moment autocorrelation", &P::plot_autocov, kFtot, 5, 0, 1.0e9F, 100, 0.9},
        {"ensemble autocorrelation", &P::plot_ensm_autocorr, kFtot, 5, 0, 1.0e9F, 50, 0.9},
        {"confidence interval of the mean", &P::plot_confint, kFtot, 5, 0, 1.0e9F, 2, 1e28},
        {"confidence interval of the deviation", &P::plot_confint, kFtot, 5, 0, 1.0e9F, 2, 1e30},
        {"trajectory 1e30 long", &P::plot_trajectory, 1, 0, 0, 1.0e30F, 200, 0.0},
    };
    for (const DrawnCase& k : cases) {
        SCOPED_TRACE(k.what);
        lenout(k.len);
        plots::plot_state().ci_statistic = std::string(k.what).find("deviation") != std::string::npos ? 2 : 1;
        plots::autocorrelation_data().autocov_normalize = true;
        // A histogram's overlay is its fitted distribution.
        plots::histogram_settings().hist_distribution = k.flag == &P::plot_histogram ? k.overlay : 0;
        start(k.flag, k.q, k.c, k.flag == &P::plot_histogram ? 0 : k.overlay);
        rec_.lines.clear();
        const long said = core::failures_noted();
        const std::string out = frame();
        const plots::PlotState& ps = plots::plot_state();
        ASSERT_EQ(ps.change_module, 1) << out;
        EXPECT_EQ(core::failures_noted(), said) << out;
        for (const float v : {ps.x_axis[0], ps.x_axis[1], ps.x_axis[2], ps.y_axis[0], ps.y_axis[1], ps.y_axis[2]})
            ASSERT_TRUE(std::isfinite(v)) << out;
        // The frame in pixels.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        graphics::world_to_pixel_f(ps.x_axis[0], ps.y_axis[0], x0, y0);
        graphics::world_to_pixel_f(ps.x_axis[2], ps.y_axis[2], x1, y1);
        const int left = graphics::pixel_of(std::min(x0, x1)) - 1, right = graphics::pixel_of(std::max(x0, x1)) + 1;
        const int low = graphics::pixel_of(std::min(y0, y1)) - 1, high = graphics::pixel_of(std::max(y0, y1)) + 1;
        const auto inside = [&](const std::vector<std::array<int, 2>>& s) {
            return std::all_of(s.begin(), s.end(), [&](const auto& p) {
                return p[0] >= left && p[0] <= right && p[1] >= low && p[1] <= high;
            });
        };
        if (k.points > 0) {
            // The curves are the polylines of as many points; they stand in the frame, and the
            // largest values' curve is no flat line (beside moments, forces look flat).
            const auto strips = shapes("line_strip");
            const auto height = [](const std::vector<std::array<int, 2>>& s) {
                const auto [lo, hi] = std::minmax_element(s.begin(), s.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
                return (*hi)[1] - (*lo)[1];
            };
            int curves = 0, tallest = 0;
            const auto in_frame = [&](const std::array<int, 2>& p) {
                return p[0] >= left && p[0] <= right && p[1] >= low && p[1] <= high;
            };
            for (const auto& s : strips) {
                // Legend samples stand beside the frame, wholly outside it.
                if (static_cast<int>(s.size()) < k.points || std::none_of(s.begin(), s.end(), in_frame)) continue;
                ++curves;
                EXPECT_TRUE(inside(s));
                tallest = std::max(tallest, height(s));
            }
            EXPECT_GE(curves, 1);
            if (k.points > 3) EXPECT_GT(tallest, (high - low) / 5);
        } else {
            const auto bars = shapes("polygon");
            EXPECT_GT(bars.size(), 10U);
            for (const auto& b : bars) EXPECT_TRUE(inside(b));
            // A fitted distribution: its curve through the buckets' middles, in the frame, and
            // its variance (past single precision) written in full.
            if (k.overlay > 0) {
                const auto strips = shapes("line_strip");
                EXPECT_TRUE(std::any_of(strips.begin(), strips.end(), [&](const auto& c) { return c.size() >= 40 && inside(c); }));
                EXPECT_TRUE(shows("Variance    =  0.")) << out;
            }
        }
        // Axis numbers and texts hold their values: none in asterisks or letters.
        double top = 0.0;
        for (const std::string& t : texts()) {
            EXPECT_EQ(t.find('*'), std::string::npos) << t;
            EXPECT_EQ(t.find("Inf"), std::string::npos) << t;
            EXPECT_EQ(t.find("NaN"), std::string::npos) << t;
            char* end = nullptr;
            const double v = std::strtod(t.c_str(), &end);
            if (end != t.c_str() && *end == '\0') top = std::max(top, std::fabs(v));
        }
        EXPECT_GE(std::max(std::fabs(ps.y_axis[0]), std::fabs(ps.y_axis[2])), k.largest);
        EXPECT_GE(top, k.largest);
        // The variance of the overlay, past single precision, is written in full.
        if (k.overlay == 3 && ps.plot_history) EXPECT_TRUE(shows("Variance    =  0.")) << out;
    }
}

// The curve of a moment history reaches the values themselves: its top and bottom are the
// data's extremes, the values computed in double from the stored histories.
TEST_F(LargeValuePlots, MomentHistoryHoldsItsValuesAsTheirFactorGivesThem) {
    lenout(1.0e9F);
    start(&plots::PlotState::plot_history, kFtot, 5);
    frame();
    ASSERT_EQ(plots::plot_state().change_module, 1);
    const double factor = 1025.0 * 9.80665 * std::pow(1.0e9, 4);  // rho g L^4, past single precision
    ASSERT_TRUE(std::isinf(static_cast<float>(factor)));
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const plots::PlotArrays& pa = plots::plot_arrays();
    double largest = 0.0;
    for (int i = 1; i <= pa.plot_npts; ++i) {
        const auto s = static_cast<std::size_t>(st.first_step + i - 2);
        double stored = 0.0;
        for (std::size_t g = 0; g < 5; ++g) stored += st.force_groups[s][g][4];
        const double v = stored * factor;
        EXPECT_NEAR(plots::plot_arrays().y(i, 5), v, 2e-6 * std::fabs(v) + 1e-6 * largest) << i;
        largest = std::max(largest, std::fabs(v));
    }
    EXPECT_GT(largest, 1e30);
    const plots::PlotState& ps = plots::plot_state();
    EXPECT_GE(std::max(-ps.y_axis[0], ps.y_axis[2]), largest * (1 - 1e-6));
}

struct RefusedCase {
    const char* what;
    bool plots::PlotState::*flag;
    int q, c;
    float len;
    std::string said;  // the start of the refusal's line
};

TEST_F(LargeValuePlots, WhatSinglePrecisionCannotHoldIsRefusedNamingTheValue) {
    using P = plots::PlotState;
    const RefusedCase cases[] = {
        {"moments past the largest number", &P::plot_history, kFtot, 5, 1.0e12F,
         " ERR??? - Total force/moment in global coordinates, "},
        {"bending moments past it along the ship", &P::plot_loaddist, kVbm, 0, 1.0e12F, " ERR??? - Vertical Bending Moment, "},
        {"their histogram", &P::plot_histogram, kFtot, 5, 1.0e12F, " ERR??? - Total force/moment in global coordinates, "},
        {"an autocovariance of 1e70", &P::plot_autocov, kFtot, 5, 1.0e9F, " ERR??? - The autocovariance of "},
        {"a variance of 1e70", &P::plot_confint, kFtot, 5, 1.0e9F, " ERR??? - The variance interval of "},
    };
    for (const RefusedCase& k : cases) {
        SCOPED_TRACE(k.what);
        lenout(k.len);
        plots::plot_state().ci_statistic = 3;
        plots::autocorrelation_data().autocov_normalize = false;
        start(k.flag, k.q, k.c);
        rec_.lines.clear();
        const long said = core::failures_noted();
        const std::string out = frame();
        EXPECT_EQ(plots::plot_state().change_module, 0) << out;
        EXPECT_GT(core::failures_noted(), said);
        EXPECT_TRUE(shapes("line_strip").empty()) << "nothing drawn";
        const std::size_t at = out.find(k.said);
        ASSERT_NE(at, std::string::npos) << out;
        // The value as large as it is, then why.
        const std::size_t open = out.find(" (", at + k.said.size() - 2);
        ASSERT_NE(open, std::string::npos) << out;
        const double v = std::strtod(out.c_str() + open + 2, nullptr);
        EXPECT_GT(std::fabs(v), static_cast<double>(FLT_MAX)) << out;
        EXPECT_NE(out.find(std::string(plots::msg::NOT_HELD), open), std::string::npos) << out;
        EXPECT_NE(out.find(std::string(plots::msg::NOT_HELD_WHY)), std::string::npos) << out;
    }
}

// Values single precision holds whose span it does not (from -2.6e38 to 2.6e38): the axis
// is refused with its ends, and no nice scale past the largest number is drawn.
TEST_F(LargeValuePlots, AnAxisWhoseSpanPassesTheLargestNumberIsRefusedWithItsEnds) {
    // The stored moments' largest magnitude at unit scales, then the length that makes it 2.6e38.
    outfile::OutputHeader& h = outfile::output_header();
    h.GRAVOUT = h.RHOOUT = h.LENOUT = h.ANGOUT = 1.0F;
    shell::UpdateOutputScales();
    stats::SetPlotData(kFtot);
    double m = 0.0;
    for (int i = 1; i <= plots::plot_arrays().plot_npts; ++i) m = std::max(m, std::fabs(static_cast<double>(plots::plot_arrays().y(i, 5))));
    ASSERT_GT(m, 0.0);
    lenout(static_cast<float>(std::pow(2.6e38 / (m * 1025.0 * 9.80665), 0.25)));
    start(&plots::PlotState::plot_history, kFtot, 5);
    const std::string out = frame();
    EXPECT_EQ(plots::plot_state().change_module, 0) << out;
    const std::string head = " ERR??? - The Y" + std::string(plots::msg::AXIS_NOT_HELD) + " ";
    const std::size_t at = out.find(head);
    ASSERT_NE(at, std::string::npos) << out;
    char* end = nullptr;
    const double lo = std::strtod(out.c_str() + at + head.size(), &end);
    ASSERT_EQ(std::string(end, 4), " to ") << out;
    const double hi = std::strtod(end + 4, nullptr);
    EXPECT_NEAR(std::max(-lo, hi), 2.6e38, 1e-3 * 2.6e38) << out;
    EXPECT_GT(hi - lo, static_cast<double>(FLT_MAX)) << out;
}

// The animation's graph of a moment: drawn with limits that hold it where single precision
// holds the values, refused naming the value and taken off where it does not.
TEST_F(LargeValuePlots, AnAnimationGraphHoldsItsValuesOrIsTakenOff) {
    plots::AnimOverlays& ov = plots::anim_overlays();
    const auto graph = [&](float len) {
        lenout(len);
        ov.anim_overlay_on[0] = true;
        ov.anim_overlay_qnt[0] = kFtot;
        ov.anim_overlay_crv[0] = 5;
        core::UnitCapture cap(6);
        plots::AnimReinit();
        return cap.text();
    };
    const std::string drawn = graph(1.0e9F);
    EXPECT_EQ(drawn, "");
    EXPECT_TRUE(ov.anim_overlay_on[0]);
    for (const float v : ov.anim_overlay_limits[0]) EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(ov.anim_overlay_limits[0][3], 1e30F);
    const long said = core::failures_noted();
    const std::string refused = graph(1.0e12F);
    EXPECT_FALSE(ov.anim_overlay_on[0]);
    EXPECT_GT(core::failures_noted(), said);
    EXPECT_NE(refused.find(" ERR??? - Total force/moment in global coordinates, "), std::string::npos) << refused;
    EXPECT_NE(refused.find(std::string(plots::msg::NOT_HELD_WHY)), std::string::npos) << refused;
}

// A run whose hydrostatic group carries the weight: a heave force of one sign.
class OneSignedForce : public LargeValuePlots {
protected:
    void SetUp() override {
        OutPlan plan;
        plan.nstep = 100;
        plan.dth = 0.4F;
        plan.values = [](std::span<const WaveComponent>, Qty q, int, int b, int c, double t) {
            return q == Qty::FG && c == 3 ? 5.0e6 * b + 1.0e6 * std::sin(0.7 * t) : 0.0;
        };
        open(plan, "weight.out");
    }
};

// Values of one sign all past 1e20 (the heave force at LENOUT 1e9): the axis is fitted to
// them, within a step of each end, not stretched to the empty range's 1e20.
TEST_F(OneSignedForce, ValuesAllPastTheEmptyRangesEndsAreFittedTightly) {
    lenout(1.0e9F);
    start(&plots::PlotState::plot_history, kFtot, 3);
    const std::string out = frame();
    const plots::PlotState& ps = plots::plot_state();
    ASSERT_EQ(ps.change_module, 1) << out;
    float lo = FLT_MAX, hi = -FLT_MAX;
    for (int i = 1; i <= plots::plot_arrays().plot_npts; ++i) {
        lo = std::min(lo, plots::plot_arrays().y(i, 3));
        hi = std::max(hi, plots::plot_arrays().y(i, 3));
    }
    ASSERT_GT(lo, 1e20F) << lo << " " << hi;
    EXPECT_LE(ps.y_axis[0], lo);
    EXPECT_GE(ps.y_axis[2], hi);
    EXPECT_LE(lo - ps.y_axis[0], ps.y_axis[1]);
    EXPECT_LE(ps.y_axis[2] - hi, ps.y_axis[1]);
}

}  // namespace
}  // namespace zeview::testing
