// abmstep.cpp: ABMSTEP, one Adams-Bashforth predictor or Adams-Moulton corrector step of
// order 1 to 4 over a circular history of the derivatives of past steps.
#include <cstdint>

#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"

namespace zeview::crane {

// Call with mode 1 (predictor) first: it saves y in y0 and stores f as step k's row. Then call
// with mode 0 (corrector), giving the derivative at the predicted point; it reads that y0 and row.
void ABMSTEP(int n, std::span<float> y, std::span<const float> f, float h, std::span<float> y0,
             std::span<float> F, int depth, int k, int mode, int order) {
    // Any other mode, or no components or history, returns with every span untouched.
    if (n <= 0 || depth <= 0 || (mode != 0 && mode != 1)) return;
    need(y, n, "ABMSTEP"); need(f, n, "ABMSTEP"); need(y0, n, "ABMSTEP");
    // Component i owns the depth entries starting at i * depth, one per step; for example, depth
    // 4, k 1, back 3 picks entry ((1 - 3) % 4 + 4) % 4 = 2.
    need(F, static_cast<long long>(depth) * n, "ABMSTEP");
    const auto un = static_cast<std::size_t>(n);
    const auto dep = static_cast<long long>(depth);
    // Row of step k - back in the history (a non-negative remainder for any k).
    auto row = [&](int back) { return static_cast<std::size_t>((((static_cast<long long>(k) - back) % dep) + dep) % dep); };
    auto hist = [&](int back, std::size_t i) { return F[row(back) + i * static_cast<std::size_t>(depth)]; };
    if (mode == 1) {
        for (std::size_t i = 0; i < un; ++i) {
            y0[i] = y[i];
            // The slot reused is that of step k - depth, so the oldest derivative is lost.
            F[row(0) + i * static_cast<std::size_t>(depth)] = f[i];
        }
    }
    if (k > 2 && order >= 2 && order <= 4) {
        for (std::size_t i = 0; i < un; ++i) {
            const float F0 = hist(0, i), F1 = hist(1, i), F2 = hist(2, i), F3 = hist(3, i);
            if (mode == 1) {
                if (order == 2) y[i] = y0[i] + h / 2.0f * (3.0f * F0 - F1);
                if (order == 3) y[i] = y0[i] + h / 12.0f * (23.0f * F0 - 16.0f * F1 + 5.0f * F2);
                if (order == 4) y[i] = y0[i] + h / 24.0f * (55.0f * F0 - 59.0f * F1 + 37.0f * F2 - 9.0f * F3);
            } else {
                if (order == 2) y[i] = y0[i] + h / 2.0f * (f[i] + F0);
                if (order == 3) y[i] = y0[i] + h / 12.0f * (5.0f * f[i] + 8.0f * F0 - F1);
                if (order == 4) y[i] = y0[i] + h / 24.0f * (9.0f * f[i] + 19.0f * F0 - 5.0f * F1 + F2);
            }
        }
        return;
    }
    // From step 3 on, an order outside 1 to 4 returns with y unchanged.
    if (k > 2 && order != 1) return;
    // Steps up to 2, or order 1, use one Euler predictor or trapezoidal corrector on step k's
    // stored derivative.
    for (std::size_t i = 0; i < un; ++i)
        y[i] = mode == 1 ? y0[i] + h * hist(0, i) : y0[i] + h / 2.0f * (f[i] + hist(0, i));
}

}  // namespace zeview::crane
