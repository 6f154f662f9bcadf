// quantity_step.cpp: ChangeQuantity, the step of the plotted quantity to the next one the
// loaded file can plot, with the curve choice kept per shape of quantity and the vertical
// axis fitted to the new quantity.
#include <algorithm>
#include <array>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

// Shapes of quantity whose curve choice is remembered; quantities of one shape share it.
enum class Shape { None, Wave, XCut, YCut, Six, Point3, Point4, Nine, Kivo, Missile };

Shape shape_of(int q) {
    if (q == 25 || q == 26) return Shape::Wave;
    if (q >= 13 && q <= 18) return Shape::XCut;
    if (q >= 19 && q <= 24) return Shape::YCut;
    if ((q >= 1 && q <= 12) || (q >= 39 && q <= 47)) return Shape::Six;
    if (q == 27) return Shape::Point3;
    if (q >= 28 && q <= 30) return Shape::Point4;
    if (q == 31 || q == 32) return Shape::Nine;
    if (q == 33) return Shape::Kivo;
    if (q == 48) return Shape::Missile;
    return Shape::None;
}

// The memory of a shape, or nothing for the shapes that keep no choice.
std::vector<bool>* memory_of(Shape s) {
    CurveMemories& cm = curve_memories();
    switch (s) {
    case Shape::XCut: return &cm.curve_on_xcut;
    case Shape::YCut: return &cm.curve_on_ycut;
    case Shape::Six: case Shape::Nine: return &cm.curve_on_six;
    case Shape::Point3: return &cm.curve_on_point3;
    case Shape::Point4: return &cm.curve_on_point4;
    default: return nullptr;
    }
}

void copy_curves(const std::vector<bool>& from, std::vector<bool>& to, int n) {
    const auto m = std::min({static_cast<std::size_t>(std::max(n, 0)), from.size(), to.size()});
    std::copy_n(from.begin(), static_cast<std::ptrdiff_t>(m), to.begin());
}

void all_on(std::vector<bool>& curves, int n) {
    std::fill_n(curves.begin(), static_cast<std::ptrdiff_t>(std::min(static_cast<std::size_t>(std::max(n, 0)), curves.size())),
                true);
}

// The shape's curve count, choice and selection when the step enters a new shape.
void enter_shape(PlotState& ps, Shape shape, int nbca, int nbcy) {
    int n = 0;
    bool remembered = true;
    switch (shape) {
    case Shape::Wave: case Shape::Missile: n = 1; remembered = false; break;
    case Shape::XCut: n = nbca; break;
    case Shape::YCut: n = nbcy; break;
    case Shape::Six: n = 6; break;
    case Shape::Point3: n = 3; break;
    case Shape::Point4: n = 4; break;
    case Shape::Nine: n = 9; break;
    case Shape::Kivo: n = 6; remembered = false; break;
    case Shape::None: return;
    }
    ps.ncomp = n;
    ps.icomp = 0;
    if (remembered) copy_curves(*memory_of(shape), ps.curve_on, n);
    else all_on(ps.curve_on, n);
}

// Quantity Q can be plotted from the loaded file: available for plots, the point
// quantities only with the point's motion computed, never the tables 34 to 38.
bool plottable(const std::array<bool, 48>& available, int q) {
    if (q < 1 || q > 48 || (q >= 34 && q <= 38)) return false;
    if (((q >= 27 && q <= 32) || q == 48) && !plot_state().point_motion_valid) return false;
    return available[static_cast<std::size_t>(q - 1)];
}

int wrap(int q) { return q > 48 ? 1 : q < 1 ? 48 : q; }

// The X-cut load quantity of the load distribution that the step lands on.
int step_loaddist(int q, bool forward) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const auto computed = [&](int k) {
        const int pair = (k - 11) / 2;  // 13, 14: 1; 15, 16: 2; 17, 18: 3
        return (pair == 1 ? ctl.IVM : pair == 2 ? ctl.IHM : ctl.ITM) > 0;
    };
    if (q < 12 || q > 19) {
        if (forward) return 14;
        for (const int k : {14, 18, 16}) {
            if (computed(k)) return k;
        }
        return 12;
    }
    int k = q == 19 ? 13 : q == 12 ? 18 : q;
    for (int tries = 0; tries < 6; ++tries) {
        if (computed(k)) return k;
        k += forward ? 1 : -1;
        if (k > 18) k = 13;
        if (k < 13) k = 18;
    }
    return q;
}

}  // namespace

void ChangeQuantity(int previous, int refit) {
    PlotState& ps = plot_state();
    const outfile::OutputHeader& h = outfile::output_header();
    int q = ps.iqnt;
    const bool forward = q >= previous;
    if (h.impulsive_file || h.irf_file) {
        const int last = h.impulsive_file ? 2 : irf_record_names().irf_count;
        if (q > last) q = 1;
        if (q < 1) q = last;
        if (h.irf_file) ps.ncomp = 6 * h.NSHIP;
        ps.iqnt = q;
        ps.limits_refit = true;
        ps.mark_measured_point = false;
        return;
    }
    const int nbca = config::control_data().NBCA;
    if (ps.plot_loaddist) {
        if (nbca == 0) {
            core::error_line(6, msg::CHANGE_QUANTITY_NO_CUTS);
            return;
        }
        q = step_loaddist(q, forward);
        ps.ncomp = nbca;
        ps.icomp = 0;
        all_on(ps.curve_on, nbca);
    } else {
        std::array<bool, 48> available{};
        SetQntAvailability(1, available);
        const int start = wrap(q);
        q = start;
        for (int tries = 0; tries < 48 && !plottable(available, q); ++tries) q = wrap(q + (forward ? 1 : -1));
        if (!plottable(available, q)) q = start;
        const Shape from = shape_of(previous), to = shape_of(q);
        if (std::vector<bool>* keep = memory_of(from)) copy_curves(ps.curve_on, *keep, ps.ncomp);
        if (to != from) enter_shape(ps, to, nbca, modules::ycutloads_data().NBCY);
    }
    ps.iqnt = q;
    // The limits now belong to the new quantity: the axis set-up does not fit them again.
    ps.fitted_quantity = q;
    if (refit == 1 && q != previous) {
        FitPlotLimitsQnt(ps.axis_xlen, ps.axis_ylen, ps.x_axis, ps.y_fit, 2);
        ps.y_axis = ps.y_fit;
    }
    ps.mark_measured_point = false;
}

void ChangeQuantityText(int previous, int refit) { ChangeQuantity(previous, refit); }

}  // namespace zeview::plots
