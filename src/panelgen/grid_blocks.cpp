// grid_blocks.cpp: TFIGRD, the interior of a plane grid block filled from its four edges by
// transfinite interpolation along the boundary arc lengths.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// Normalised arc lengths (x and y) of the N points from P with the stride STEP (floats);
// a boundary of no length takes equal steps instead of dividing by zero.
void arc_fractions(const float* p, int n, std::size_t step, std::vector<double>& s) {
    s.assign(static_cast<std::size_t>(n), 0.0);
    for (int k = 1; k < n; ++k) {
        const float* a = p + step * static_cast<std::size_t>(k - 1);
        const float* b = p + step * static_cast<std::size_t>(k);
        s[static_cast<std::size_t>(k)] = s[static_cast<std::size_t>(k - 1)] + std::hypot(double(b[0]) - a[0], double(b[1]) - a[1]);
    }
    const double total = s.back();
    for (int k = 0; k < n; ++k) {
        s[static_cast<std::size_t>(k)] = total > 0.0 ? s[static_cast<std::size_t>(k)] / total : double(k) / (n - 1);
    }
}

}  // namespace

void TFIGRD(std::span<float> r, int ni, int nj, int ld, int ld2) {
    (void)ld2;
    if (ni < 3 || nj < 3) return;
    if (ni > MAXPT || nj > MAXPT || ni > ld || r.size() < 3 * static_cast<std::size_t>(ld) * static_cast<std::size_t>(nj)) {
        core::STOPRUN(1, msg::LOGIC_TFIGRD.text());
    }
    const auto at = [&](int i, int j) {
        return 3 * (static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(ld) * static_cast<std::size_t>(j - 1));
    };
    std::vector<double> s1, s2, t1, t2;
    const std::size_t column = 3 * static_cast<std::size_t>(ld);
    arc_fractions(r.data() + at(1, 1), ni, 3, s1);
    arc_fractions(r.data() + at(1, nj), ni, 3, s2);
    arc_fractions(r.data() + at(1, 1), nj, column, t1);
    arc_fractions(r.data() + at(ni, 1), nj, column, t2);
    for (int j = 2; j < nj; ++j) {
        for (int i = 2; i < ni; ++i) {
            const double a = s1[static_cast<std::size_t>(i - 1)], b = s2[static_cast<std::size_t>(i - 1)];
            const double c = t1[static_cast<std::size_t>(j - 1)], d = t2[static_cast<std::size_t>(j - 1)];
            const double D = 1.0 - (a - b) * (c - d);
            const double xi = (a - c * (a - b)) / D;
            const double eta = (c - a * (c - d)) / D;
            for (std::size_t k = 0; k < 2; ++k) {
                auto f = [&](int ii, int jj) { return double(r[at(ii, jj) + k]); };
                const double v = (1.0 - eta) * f(i, 1) + eta * f(i, nj) +
                                 (1.0 - xi) * (f(1, j) - (1.0 - eta) * f(1, 1) - eta * f(1, nj)) +
                                 xi * (f(ni, j) - (1.0 - eta) * f(ni, 1) - eta * f(ni, nj));
                r[at(i, j) + k] = static_cast<float>(v);
            }
            r[at(i, j) + 2] = 0.0F;
        }
    }
}

}  // namespace zeview::panelgen
