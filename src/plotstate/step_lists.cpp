// step_lists.cpp: MakeStepList and SelectPlotSteps, the steps at which the trajectory plot
// draws the hull (at a fixed interval or typed), and two small curve utilities.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/console.hpp"
#include "core/fio.hpp"
#include "core/interpolation.hpp"
#include "plotstate/plots.hpp"

namespace zeview::plots {

namespace {

// Builds lists of step indices at which the trajectory plot draws the hull. MakeStepList spaces
// them at a fixed increment, and SelectPlotSteps asks for them on the console through VLISTI. Two
// curve helpers stand apart from these. SplitPeaks sorts a curve's local extremes by sign, and
// TableSearch reads a two-column table by linear interpolation, clamped at both ends. The
// functions share no state.
constexpr std::string_view kStepsRead = "('Time steps ',i5,' to',i5,' have been read')";
constexpr std::string_view kEnterHullSteps =
    "Enter time steps (by index) at which to plot geometry or time value (0 to end)";
constexpr std::string_view kReturningToPlot = "Returning to plot ...";

}  // namespace

// The list always begins with start; a start at or past end, or an increment below 1, yields
// {start} alone.
std::vector<int> MakeStepList(int start, int end, int inc) {
    std::vector<int> list{start};
    if (start >= end || inc < 1) return list;
    // Wide steps are summed in 64 bits: the last one may pass the 32-bit range.
    long long s = start;
    for (;;) {
        s += inc;
        if (s > end) {
            // end is added only when the overshoot is at most inc/2 (integer division). With start
            // 1 and inc 4: for end 11, 13 <= 13 gives {1,5,9,11}; for end 10, 13 > 12 gives
            // {1,5,9}.
            if (s <= static_cast<long long>(end) + inc / 2) list.push_back(end);
            break;
        }
        list.push_back(static_cast<int>(s));
        if (s == end) break;
    }
    return list;
}

std::vector<int> SelectPlotSteps(int first, int last) {
    core::write(6, "()");
    core::write(6, kStepsRead, first, last);
    core::write(6, "(a)", kEnterHullSteps);
    // Room for up to last entries, with at least one slot so the span given to VLISTI is never
    // empty.
    std::vector<int> list(static_cast<std::size_t>(std::max(last, 1)));
    int n = 0;
    core::VLISTI(last, first, last, n, list);
    // Trims the list to the n entries reported, and a negative n gives an empty list.
    list.resize(static_cast<std::size_t>(std::max(n, 0)));
    core::write(6, "(a)", kReturningToPlot);
    return list;
}

// The first and last points are never tested because each needs two neighbours. Equal neighbours
// satisfy >= or <=, so plateau points count as extremes. Zero values go to down.
void SplitPeaks(std::span<const float> x, std::span<const float> y, std::vector<std::array<float, 2>>& up,
                std::vector<std::array<float, 2>>& down) {
    up.clear();
    down.clear();
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const bool extreme = y[i] >= std::max(y[i - 1], y[i + 1]) || y[i] <= std::min(y[i - 1], y[i + 1]);
        if (!extreme) continue;
        (y[i] > 0.0F ? up : down).push_back({x[i], y[i]});
    }
}

// An empty table returns 0. The columns are split into separate arrays because LININT takes
// abscissae and ordinates as separate spans.
float TableSearch(std::span<const std::array<float, 2>> table, float x) {
    if (table.empty()) return 0.0F;
    std::vector<float> tx(table.size());
    std::vector<float> ty(table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        tx[k] = table[k][0];
        ty[k] = table[k][1];
    }
    // Outside the table the end ordinate is returned, so LININT only sees points strictly inside
    // the abscissa range.
    if (x <= tx.front()) return ty.front();
    if (x >= tx.back()) return ty.back();
    float y = 0.0F;
    float slope = 0.0F;
    core::LININT(tx, ty, std::span<const float>(&x, 1), std::span<float>(&y, 1), std::span<float>(&slope, 1));
    return y;
}

}  // namespace zeview::plots
