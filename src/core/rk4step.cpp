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
    const long long n = static_cast<long long>(y.size());
    if (n < 1 || istage < 1 || istage > 5) return;
    need(y0, n, "RK4STEP");
    if (istage == 1) {
        for (std::size_t i = 0; i < y.size(); ++i) y0[i] = y[i];
        return;
    }
    if (ld < n) throw std::length_error("RK4STEP: leading dimension below N");
    const int cols = istage == 5 ? 4 : istage - 1;
    need(k, detail::span_of(ld, n, cols), "RK4STEP");
    auto kk = [&k, ld](std::size_t i, int col) { return k[static_cast<std::size_t>(col - 1) * static_cast<std::size_t>(ld) + i]; };
    const T half{0.5}, two{2}, six{6};
    for (std::size_t i = 0; i < y.size(); ++i) {
        switch (istage) {
        case 2: y[i] = y0[i] + half * dt * kk(i, 1); break;
        case 3: y[i] = y0[i] + half * dt * kk(i, 2); break;
        case 4: y[i] = y0[i] + dt * kk(i, 3); break;
        default: y[i] = y0[i] + dt / six * ((kk(i, 1) + kk(i, 4)) + two * (kk(i, 2) + kk(i, 3))); break;
        }
    }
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
