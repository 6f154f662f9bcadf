// plot2d_mouse.cpp: the mouse of the 2-D plot: a zoom to the rectangle of two clicks (a
// click outside the picture goes back to the home view), the measure of a value with the
// right button, and the pop-up of a click with Alt or Ctrl held; and the drawing of the
// measured point and the pop-up into the frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/plot2d_draw.hpp"
#include "plots/top.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

constexpr float kSmall = 1.0e-5F;  // smallest zoom, as a part of the axis range
constexpr std::array<const char*, 4> kPopupLines{"Selection Menu", "Plot Options Menu", "Help", "Time/Step Menu"};

// What the tail of the handler does after the click.
struct Tail {
    bool reset = false;    // set up the axes again
    bool refresh = false;  // refresh the options menu
};

float tolerance(const std::array<float, 3>& a) {
    return std::max({(a[2] - a[0]) * kSmall, a[2] * kSmall, -a[0] * kSmall});
}

bool within(float v, const std::array<float, 3>& a) { return v >= std::min(a[0], a[2]) && v <= std::max(a[0], a[2]); }

// The y scale of the last frame: the incident wave's own axis when it was drawn.
const std::array<float, 3>& y_scale(const PlotState& ps) { return ps.second_axis_drawn ? ps.y2_axis : ps.y_axis; }

// A value of the second axis in the scale of the main axis.
float to_main_axis(const PlotState& ps, float v) {
    const std::array<float, 3>& y2 = ps.y2_axis;
    if (y2[2] == y2[0]) return v;
    return ps.y_axis[0] + (ps.y_axis[2] - ps.y_axis[0]) * (v - y2[0]) / (y2[2] - y2[0]);
}

void pick_popup(float x, float y) {
    int item = 0;
    graphics::gksPopupSelection(x, y, item);
    switch (item) {
    case 1: OpenPlotMenu(PlotMenu::CurveSelection, 1); break;
    case 2: OpenPlotMenu(PlotMenu::Options, 1); break;
    case 3: ShowHelpWindow(); break;
    case 4: OpenPlotMenu(PlotMenu::TimeStep, 1); break;
    default: break;
    }
}

void zoom(PlotState& ps, float x, float y, Tail& tail) {
    const std::array<float, 3>& ys = y_scale(ps);
    if (!ps.zoom_first_corner) {
        if (within(x, ps.x_axis) && within(y, ys)) {
            ps.zoom_first_corner = true;
            ps.zoom_corner = {x, y};
        } else if (ps.axes_zoomed) {
            ps.axes_zoomed = false;
            ps.axes_reset = true;
            tail.reset = tail.refresh = true;
        }
        return;
    }
    const float x1 = ps.zoom_corner[0], y1 = ps.zoom_corner[1];
    // A rectangle needs width and height: a click beside the first on one line is no zoom.
    if (std::fabs(x - x1) <= tolerance(ps.x_axis) || std::fabs(y - y1) <= tolerance(ys)) {
        core::write_line(6, msg::ZOOM_TOO_SMALL);
        return;
    }
    ps.x_axis[0] = std::min(x1, x);
    ps.x_axis[2] = std::max(x1, x);
    ps.axes_zoomed = true;
    detail::nice(ps.x_axis, ps.plot_width);
    float lo = std::min(y1, y), hi = std::max(y1, y);
    if (ps.second_axis_drawn) {
        lo = to_main_axis(ps, lo);
        hi = to_main_axis(ps, hi);
    }
    ps.y_axis[0] = lo;
    ps.y_axis[2] = hi;
    detail::nice(ps.y_axis, ps.plot_height);
    ps.axes_fit_size = true;
    ps.zoom_first_corner = false;
    tail.refresh = true;
}

// The drawn data point nearest to (x, y) on the page; false when the plot has no points to
// snap to. Of equally near points the first wins.
bool FindClosestDrawnPoint(const PlotState& ps, float x, float y, std::array<float, 2>& best) {
    PlotArrays& pa = plot_arrays();
    const float sx = ps.plot_width / (ps.x_axis[2] - ps.x_axis[0]);
    const float sy = ps.plot_height / (ps.y_axis[2] - ps.y_axis[0]);
    float best_d2 = 1.0e20F;
    bool found = false;
    const auto consider = [&](float xi, float yi) {
        const float dx = (x - xi) * sx, dy = (y - yi) * sy;
        const float d2 = dx * dx + dy * dy;
        if (d2 < best_d2) {
            best_d2 = d2;
            best = {xi, yi};
            found = true;
        }
    };
    const auto consider_curve = [&](int k) {
        for (int i = 1; i <= pa.plot_npts; ++i) consider(pa.plot_x[static_cast<std::size_t>(i - 1)], pa.y(i, k));
    };
    if (ps.plot_trajectory) {
        consider_curve(1);
    } else if (ps.plot_loaddist) {
        // The loads at the cuts as the last frame drew them.
        const DrawnPoints& dp = drawn_points();
        for (std::size_t i = 0; i < std::min(dp.loaddist_x.size(), dp.loaddist_y.size()); ++i) consider(dp.loaddist_x[i], dp.loaddist_y[i]);
    } else if (ps.plot_autocov || ps.plot_histogram || ps.plot_ensm_autocorr || ps.plot_confint) {
        // Bars, lags and intervals: the click position itself.
    } else if (ps.plot_history) {
        stats::FillShownCurves(ps.iqnt);  // a curve switched on since the last frame has no values yet
        for (int k = 1; k <= std::min(ps.ncomp, pa.plot_ncurves); ++k) {
            if (CurveShown(ps, k)) consider_curve(k);
        }
    }
    return found;
}

// False when the plot was left: a snap with no plot type set.
bool measure(PlotState& ps, float x, float y) {
    if (ps.zoom_first_corner) {
        core::write_line(6, msg::ZOOM_ABORTED);
        ps.zoom_first_corner = false;
    }
    if (!within(x, ps.x_axis) || !within(y, y_scale(ps))) {
        ps.mark_measured_point = false;
        ps.measure_on_point = false;
        return true;
    }
    if (ps.second_axis_drawn) y = to_main_axis(ps, y);
    ps.measure_point = {x, y};
    ps.measure_on_point = false;
    if (ps.closest_point) {
        if (!ps.plot_trajectory && !ps.plot_autocov && !ps.plot_histogram && !ps.plot_loaddist &&
            !ps.plot_ensm_autocorr && !ps.plot_confint && !ps.plot_history) {
            LeavePlot(msg::NO_CLOSEST_POINT_TYPE);
            return false;
        }
        std::array<float, 2> best{};
        if (FindClosestDrawnPoint(ps, x, y, best)) {
            ps.measure_point = best;
            ps.measure_on_point = true;
        }
    }
    std::string xs(8, ' '), ys(8, ' ');
    core::RTOLAB(ps.measure_point[0], xs, 1.0e-8F);
    core::RTOLAB(ps.measure_point[1], ys, 1.0e-8F);
    ps.measure_text = "(" + xs.substr(0, 8) + "," + ys.substr(0, 8) + ")";
    ps.mark_measured_point = true;
    return true;
}

}  // namespace

void zeviewmouse(int button, float x, float y) {
    PlotState& ps = plot_state();
    int shift = 0, ctrl = 0, alt = 0;
    graphics::glgksGetModifiers(shift, ctrl, alt);
    Tail tail;
    if (ps.popup_shown > 0) {
        pick_popup(x, y);
        ps.popup_shown = 0;
    } else if (alt != 0 || ctrl != 0) {
        ps.popup_shown = 1;
        ps.popup_pos = {x, y};
    } else if (button == 3) {
        if (!measure(ps, x, y)) return;
    } else {
        zoom(ps, x, y, tail);
    }
    ps.plot_redraw = true;
    if (tail.reset) zeviewsetaxes();
    if (tail.refresh) OpenPlotMenu(PlotMenu::Options, 0);
}

void DrawMeasuredPoint() {
    const PlotState& ps = plot_state();
    if (!ps.mark_measured_point) return;
    detail::pen(1);
    graphics::dgClip(1.0F);
    graphics::dgTextJustify(1.0F, -0.2F);
    graphics::dgPageText(ps.measure_text.substr(0, 19), 0, ps.plot_width - 0.02F, ps.plot_height + 0.02F);
    graphics::dgClip(0.0F);
    const float px = ps.measure_point[0], py = ps.measure_point[1];
    const float ax = (ps.x_axis[2] - ps.x_axis[0]) / 50.0F;
    const float ay = (ps.y_axis[2] - ps.y_axis[0]) / 50.0F * ps.plot_width / ps.plot_height;
    const std::array<float, 2> hx{px - ax, px + ax}, hy{py, py}, vx{px, px}, vy{py - ay, py + ay};
    graphics::dgCurve(hx, hy, 2, 0);
    graphics::dgCurve(vx, vy, 2, 0);
    if (ps.measure_on_point) {
        graphics::dgMarker(0);
        const std::array<float, 1> mx{px}, my{py};
        graphics::dgCurve(mx, my, 1, -1);
    }
}

void DrawPopup() {
    const PlotState& ps = plot_state();
    if (ps.popup_shown <= 0) return;
    graphics::gksPopupInit(ps.popup_pos[0], ps.popup_pos[1], static_cast<int>(kPopupLines.size()), 17);
    for (const char* line : kPopupLines) graphics::gksPopupStringEntry(line);
}

}  // namespace zeview::plots
