// push_out.cpp: PUSHOUT, a grid line of the free surface moved sideways out of the body's
// waterline segments.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

// Works in a frame where O is the second coordinate times sgn, so the line is always pushed toward
// larger O. Points are 3 floats each; waterline segments are 6 floats, which are two endpoints.
// Every O is multiplied by sgn again at the end.
void PUSHOUT(int unit, int n, std::span<float> xyz, int nwp, std::span<const float> xwp, float sgn) {
    if (n < 1) return;
    // The segment count is limited to what xwp holds.
    nwp = std::clamp(nwp, 0, static_cast<int>(xwp.size() / 6));
    // The working copies are limits: a longer line or a fuller chord is refused, not overrun.
    if (n > MAXPUSHLINE || static_cast<std::size_t>(n) > xyz.size() / 3) {
        core::write(unit, msg::PUSHOUT_LINE, n, MAXPUSHLINE);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
    auto X = [&](int i) -> float& { return xyz[3 * static_cast<std::size_t>(i - 1)]; };
    auto O = [&](int i) -> float& { return xyz[3 * static_cast<std::size_t>(i - 1) + 1]; };
    auto ex = [&](int s, int e) { return xwp[6 * static_cast<std::size_t>(s - 1) + 3 * static_cast<std::size_t>(e - 1)]; };
    auto eo = [&](int s, int e) { return sgn * xwp[6 * static_cast<std::size_t>(s - 1) + 3 * static_cast<std::size_t>(e - 1) + 1]; };
    // This is the x range of the waterline endpoints; points outside it skip the floor.
    float xmin = 1e30F, xmax = -1e30F;
    for (int s = 1; s <= nwp; ++s) {
        for (int e = 1; e <= 2; ++e) xmin = std::min(xmin, ex(s, e)), xmax = std::max(xmax, ex(s, e));
    }
    std::array<float, MAXPUSHLINE> saved{};
    for (int i = 1; i <= n; ++i) {
        O(i) *= sgn;
        // saved keeps the flipped offsets so the stern step can tell which points rose.
        saved[static_cast<std::size_t>(i - 1)] = O(i);
    }
    // The floor: no point below the waterline at its x.
    for (int i = 1; i <= n; ++i) {
        const float x = X(i);
        if (x < xmin || x > xmax) continue;
        for (int s = 1; s <= nwp; ++s) {
            const float x1 = ex(s, 1), x2 = ex(s, 2), o1 = eo(s, 1), o2 = eo(s, 2);
            float cand = 0.0F;
            // An x within 1e-6 of an endpoint takes that endpoint's offset; otherwise the offset
            // is interpolated. For example, x1 0, o1 2, x2 4, o2 4 and x 1 give (2*3+4*1)/4 = 2.5.
            if (std::abs(x2 - x) <= 1e-6F) {
                cand = o2;
            } else if (std::abs(x - x1) <= 1e-6F) {
                cand = o1;
            } else if ((x1 < x && x < x2) || (x2 < x && x < x1)) {
                cand = (o1 * (x2 - x) + o2 * (x - x1)) / (x2 - x1);
            } else {
                continue;
            }
            O(i) = std::max(O(i), cand);
        }
    }
    // The chords: each lifted past the waterline points on its far side.
    std::vector<std::array<float, 2>> got;
    for (int i = 1; i < n; ++i) {
        const float xi = X(i), xj = X(i + 1);
        const float dx = xi - xj, dy = O(i + 1) - O(i), len = std::hypot(dx, dy);
        // (s, c) is normal to the chord from i to i+1. A chord of zero length uses c 1 and s 0, so
        // the test reduces to ow > O(i).
        const float c = len > 0.0F ? dx / len : 1.0F, s = len > 0.0F ? dy / len : 0.0F;
        got.clear();
        for (int g = 1; g <= nwp; ++g) {
            for (int e = 1; e <= 2; ++e) {
                const float xw = ex(g, e), ow = eo(g, e);
                const bool inside = (xi < xw && xw < xj) || (xj < xw && xw < xi);
                if (!inside || (ow - O(i)) * c + (xw - xi) * s <= 0.0F) continue;
                if (got.size() >= static_cast<std::size_t>(MAXPUSHGATHER)) {
                    core::write(unit, msg::PUSHOUT_GATHER, MAXPUSHGATHER);
                    core::STOPRUN(1, msg::FREE_SURFACE_STOP);
                }
                got.push_back({xw, ow});
            }
        }
        if (got.empty()) continue;
        // Sorted by descending x, with points within 1e-6 of the previous kept point merged into
        // its highest O.
        std::stable_sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });
        std::vector<std::array<float, 2>> merged;
        for (const auto& w : got) {
            if (!merged.empty() && std::abs(merged.back()[0] - w[0]) < 1e-6F) {
                merged.back()[1] = std::max(merged.back()[1], w[1]);
            } else {
                merged.push_back(w);
            }
        }
        // Each waterline point can be cleared in three ways: by raising both ends, by raising i+1
        // about i, or by raising i about i+1. Each option keeps its largest lift.
        float shift_i = -1e20F, shift_j = -1e20F, pivot_j = -1e20F, pivot_i = -1e20F;
        bool any = false;
        for (const auto& w : merged) {
            const float a = w[0] - xi, b = xj - w[0];
            if (!(a * b > 0.0F)) {
                core::write(unit, "(A)", msg::LOGIC_PUSHOUT);
                continue;
            }
            any = true;
            const float ol = (a * O(i + 1) + b * O(i)) / (a + b);
            shift_i = std::max(shift_i, O(i) + (w[1] - ol));
            shift_j = std::max(shift_j, O(i + 1) + (w[1] - ol));
            pivot_j = std::max(pivot_j, O(i) + (w[1] - O(i)) * (a + b) / a);
            pivot_i = std::max(pivot_i, O(i + 1) + (w[1] - O(i + 1)) * (a + b) / b);
        }
        if (!any) continue;
        // The option with the least summed offset wins. For example, with O(i) = O(i+1) = 0, a 1,
        // b 3 and w 1: shifting gives 2, pivoting about i gives 4, and pivoting about i+1 gives
        // 4/3, so O(i) becomes 4/3.
        const float sum_shift = shift_i + shift_j, sum_about_i = O(i) + pivot_j, sum_about_j = pivot_i + O(i + 1);
        if (sum_shift < sum_about_i && sum_shift < sum_about_j) {
            O(i) = shift_i;
            O(i + 1) = shift_j;
        } else if (sum_about_i < sum_about_j) {
            O(i + 1) = pivot_j;
        } else {
            O(i) = pivot_i;
        }
    }
    // The stern point: the last moved point slides down its chord to the highest waterline
    // point about it.
    int k = 0;
    // k is the last point whose offset rose more than 1e-6 above its saved value.
    for (int i = 1; i <= n; ++i) {
        if (O(i) > saved[static_cast<std::size_t>(i - 1)] + 1e-6F) k = i;
    }
    if (k > 1 && k < n) {
        const float lo = std::min(X(k - 1), X(k + 1)), hi = std::max(X(k - 1), X(k + 1));
        float m = -1e20F;
        for (int g = 1; g <= nwp; ++g) {
            for (int e = 1; e <= 2; ++e) {
                if (ex(g, e) >= lo && ex(g, e) <= hi) m = std::max(m, eo(g, e));
            }
        }
        // When the point is above the highest waterline point between its neighbours' x, it slides
        // along the chord toward k+1 down to height m. This needs m above O(k+1); otherwise only
        // the message is written.
        if (O(k) > m) {
            if (m > O(k + 1)) {
                X(k) = (X(k + 1) * (O(k) - m) + X(k) * (m - O(k + 1))) / (O(k) - O(k + 1));
                O(k) = m;
                O(k - 1) = std::max(O(k - 1), m);
            } else {
                core::write(unit, "(A)", msg::ERR345_PUSHOUT);
                core::write(unit, "(A)", msg::ERR345_PUSHOUT_DETAIL);
            }
        }
    }
    for (int i = 1; i <= n; ++i) O(i) *= sgn;
}

}  // namespace zeview::panelgen
