// smooth_read_data.cpp: smoothing of read data: SmoothReadData (the sectional loads of a
// file, in the store itself), FourierSmooth (a history by its truncated Fourier series)
// and AssembleQuadGrid (a structured grid from four-corner panels).
#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "core/fio.hpp"
#include "core/smoothing.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

void SmoothReadData(int nsec, int nbca, int nbcy, int first, int last, SectionLoads& loads) {
    const int n = last - first + 1;
    if (n < 5 || first < 1) return;
    // Never beyond the cut planes the array holds.
    const int ncut = std::min(nsec, loads.nsec());
    nbca = std::min(nbca, ncut);
    nbcy = std::min(nbcy, ncut);
    std::vector<float> y, w;
    try {
        y.resize(static_cast<std::size_t>(n));
        w.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        core::write(6, msg::SMOOTH_ALLOC);
        return;
    }
    auto smooth = [&](int cut, int kind) {
        if (!loads.holds(kind)) return;  // reads as zero
        for (int i = first; i <= last; ++i) y[static_cast<std::size_t>(i - first)] = loads(cut, kind, i);
        for (const int mode : {1, 2, 3}) core::SMOOTH(y, w, mode);
        for (int i = first; i <= last; ++i) loads(cut, kind, i) = y[static_cast<std::size_t>(i - first)];
    };
    for (int kind = 1; kind <= 3; ++kind) {
        for (int cut = 1; cut <= nbca; ++cut) smooth(cut, kind);
    }
    for (int kind = 4; kind <= 6; ++kind) {
        for (int cut = 1; cut <= nbcy; ++cut) smooth(cut, kind);
    }
}

void FourierSmooth(int terms, std::span<const float> times, std::span<float> values) {
    const std::size_t n = std::min(times.size(), values.size());
    if (n < 2) return;
    // The series repeats over the record's span, wherever the record starts.
    const double period = static_cast<double>(times[n - 1]) - times[0];
    if (!(period > 0.0) || !std::isfinite(period)) return;
    // At most half the points; and a term at the sampling rate itself (k = n - 1) would
    // read the mean again.
    terms = std::clamp(terms, 0, std::min(static_cast<int>(n / 2), static_cast<int>(n) - 2));
    const auto nt = static_cast<std::size_t>(terms);
    std::vector<float> f;
    std::vector<double> a, b;
    try {
        f.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
        a.assign(nt, 0.0);
        b.assign(nt, 0.0);
    } catch (const std::bad_alloc&) {
        core::write(6, msg::FOURIER_ALLOC);
        return;
    }
    // The spacing is taken as constant: the span over the intervals, since single-precision
    // times far from 0 differ step to step by their rounding. A point's phase is then
    // w_k i dt, which holds the terms orthogonal, so that a constant gives no harmonic.
    const double dt = period / static_cast<double>(n - 1);
    const double two_pi = 2.0 * std::numbers::pi;
    const auto phase = [&](std::size_t k, std::size_t i) {
        return two_pi * static_cast<double>(k + 1) * static_cast<double>(i) / static_cast<double>(n - 1);
    };
    double integral = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) integral += (static_cast<double>(f[i]) + f[i + 1]) * dt / 2.0;
    for (std::size_t k = 0; k < nt; ++k) {
        double sa = 0.0, sb = 0.0;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double p0 = phase(k, i);
            const double p1 = phase(k, i + 1);
            const double fm = (static_cast<double>(f[i]) + f[i + 1]) * dt / 4.0;
            sa += (std::cos(p0) + std::cos(p1)) * fm;
            sb += (std::sin(p0) + std::sin(p1)) * fm;
        }
        a[k] = sa * 2.0 / period;
        b[k] = sb * 2.0 / period;
    }
    const double mean = integral / period;
    for (std::size_t j = 0; j < n; ++j) {
        double v = mean;
        for (std::size_t k = 0; k < nt; ++k) v += a[k] * std::cos(phase(k, j)) + b[k] * std::sin(phase(k, j));
        values[j] = static_cast<float>(v);
    }
}

void AssembleQuadGrid(int component, int ni, int nj, std::span<const QuadPanelIndex> index,
                      std::span<const QuadPanelCorners> corners, std::span<std::array<float, 3>> grid,
                      std::span<int> cells, int& status) {
    status = 1;
    if (ni < 2 || nj < 2 || ni > MAXQGRID || nj > MAXQGRID) return;
    const auto np = static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj);
    const auto nc = static_cast<std::size_t>(ni - 1) * static_cast<std::size_t>(nj - 1);
    if (grid.size() < np || cells.size() < nc) return;
    auto at = [&](int i, int j) -> std::array<float, 3>& {
        return grid[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(ni) * static_cast<std::size_t>(j - 1)];
    };
    constexpr float kUnset = 1.0e20f;
    constexpr int kNoCell = 1000000;
    // Panels of the component, in list order.
    std::vector<std::size_t> mine;
    for (std::size_t p = 0; p < index.size() && p < corners.size(); ++p) {
        if (index[p][2] == component) mine.push_back(p);
    }
    if (mine.empty()) return;
    for (int j = 1; j <= nj; ++j) {
        for (int i = 1; i <= ni; ++i) at(i, j)[0] = kUnset;
    }
    std::fill_n(cells.begin(), nc, kNoCell);
    for (const std::size_t p : mine) {
        const int i = index[p][3];
        const int j = index[p][4];
        if (i < 1 || j < 1 || i >= ni || j >= nj) continue;  // no such cell in this grid
        at(i, j) = corners[p][0];
        at(i, j + 1) = corners[p][1];
        at(i + 1, j + 1) = corners[p][2];
        at(i + 1, j) = corners[p][3];
        cells[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(ni - 1) * static_cast<std::size_t>(j - 1)] =
            static_cast<int>(p) + 1;
    }
    status = 0;
    // A point counts as set when its x is below half the marker.
    auto is_set = [&](int i, int j) { return at(i, j)[0] < kUnset / 2.0f; };
    std::vector<bool> empty(static_cast<std::size_t>(ni) + 1, false);
    for (int i = 1; i <= ni; ++i) {
        std::vector<int> given;
        for (int j = 1; j <= nj; ++j) {
            if (is_set(i, j)) given.push_back(j);
        }
        if (given.empty()) {
            empty[static_cast<std::size_t>(i)] = true;
            continue;
        }
        int filled = 0;
        for (int j = 1; j <= nj; ++j) {
            if (is_set(i, j)) continue;
            // The nearest given point of the line; the lower index on a tie.
            int best = given.front();
            for (const int g : given) {
                if (std::abs(g - j) < std::abs(best - j)) best = g;
            }
            ++filled;
            at(i, j) = at(i, best);
            at(i, j)[2] -= 1.0e-6f * static_cast<float>(filled);
        }
    }
    for (int i = 1; i <= ni; ++i) {
        if (!empty[static_cast<std::size_t>(i)]) continue;
        int best = 0;
        for (int k = 1; k <= ni; ++k) {
            if (empty[static_cast<std::size_t>(k)]) continue;
            if (best == 0 || std::abs(k - i) < std::abs(best - i)) best = k;
        }
        if (best == 0) break;  // cannot happen: some panel gave points
        for (int j = 1; j <= nj; ++j) at(i, j) = at(best, j);
    }
}

}  // namespace zeview::outfile
