// rk4step.cpp: RK4STEP, one stage of the classical fourth-order Runge-Kutta step.
#include <cstddef>
#include <stdexcept>

#include "core/series.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {

// One body for both precisions: the single-precision form keeps its float arithmetic.
template <class T>
void rk4_stage(int istage, T dt, int ld, std::span<T> y, std::span<const T> k, std::span<T> y0) {
    // Stage 1 saves y into y0. Stages 2 to 4 set y = y0 + h * k(stage - 1) with h = dt/2, dt/2 and
    // dt. Stage 5 combines all four columns. The caller fills column istage - 1 of k with
    // derivatives between calls.
    const long long n = static_cast<long long>(y.size());
    // An empty y or a stage outside 1..5 returns without touching anything.
    if (n < 1 || istage < 1 || istage > 5) return;
    need(y0, n, "RK4STEP");
    if (istage == 1) {
        for (std::size_t i = 0; i < y.size(); ++i) y0[i] = y[i];
        return;
    }
    if (ld < n) throw std::length_error("RK4STEP: leading dimension below N");
    // Stage s reads columns up to s - 1, and stage 5 reads all 4, so only that many columns of ld
    // entries are required.
    const int cols = istage == 5 ? 4 : istage - 1;
    need(k, detail::span_of(ld, n, cols), "RK4STEP");
    const auto m = y.size();
    // col(c) points to column c, counted from 1, of k stored by columns with leading dimension ld.
    const auto col = [&k, ld](int c) { return k.data() + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(ld); };
    const T half{0.5}, two{2}, six{6};
    if (istage < 5) {
        const T h = istage == 4 ? dt : half * dt;
        const T* kc = col(istage - 1);
        for (std::size_t i = 0; i < m; ++i) y[i] = y0[i] + h * kc[i];
        return;
    }
    const T* k1 = col(1);
    const T* k2 = col(2);
    const T* k3 = col(3);
    const T* k4 = col(4);
    const T h = dt / six;
    // With dt = 6, h = 1 and y = y0 + k1 + 2 k2 + 2 k3 + k4, the classical weights.
    for (std::size_t i = 0; i < m; ++i) y[i] = y0[i] + h * ((k1[i] + k4[i]) + two * (k2[i] + k3[i]));
}

}  // namespace

void RK4STEP(int istage, float dt, int ld, std::span<float> y, std::span<const float> k,
             std::span<float> y0) {
    rk4_stage(istage, dt, ld, y, k, y0);
}

void RK4STEP(int istage, double dt, int ld, std::span<double> y, std::span<const double> k,
             std::span<double> y0) {
    rk4_stage(istage, dt, ld, y, k, y0);
}

}  // namespace zeview::core
