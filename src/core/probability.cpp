// probability.cpp: getGaussPDFka, getGaussPDFprob and getGaussPDFrange, integrals of the
// normal density by the trapezoidal rule.
#include <cmath>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/timeseries.hpp"

namespace zeview::core {

namespace {

constexpr int kIntervals = 500;
constexpr float kC = 0.3989423F;  // 1 / sqrt(2 pi)

// Trapezoidal integral of f over [a, b] with 500 equal intervals; the sum is carried in
// double so that 500 roundings do not move the single-precision result.
template <class F>
float trapezoid(F f, double a, double b) {
    const double h = (b - a) / kIntervals;
    double s = 0.5 * (f(a) + f(b));
    for (int k = 1; k < kIntervals; ++k) s += f(a + k * h);
    return static_cast<float>(h * s);
}

// Probability of a standard normal variable within +-ka.
float normal_within(float ka) {
    return 2.0F * trapezoid([](double x) { return kC * std::exp(-0.5 * x * x); }, 0.0, ka);
}

constexpr float kTolerance = 1e-5F;
constexpr int kRefinements = 499;
// The single-precision integral reaches 1 before ka = 6; no probability needs a wider
// interval, and the search must end even where rounding keeps it just below.
constexpr float kWidest = 10.0F;

}  // namespace

void getGaussPDFka(float p, float& ka) {
    if (p <= 0.0F || p > 1.0F) {
        write(6, msg::LOGIC_GAUSS_PDF);
        ka = 0.0F;
        return;
    }
    float ka_lo = 0.0F, i_lo = 0.0F;
    float ka_hi = 0.0F, i_hi = 0.0F;
    do {
        ka_lo = ka_hi;
        i_lo = i_hi;
        ka_hi += 0.5F;
        i_hi = normal_within(ka_hi);
    } while (i_hi < p && ka_hi < kWidest);
    ka = ka_hi;
    if (std::fabs(p - i_hi) <= kTolerance || i_hi < p) return;
    for (int n = 0; n < kRefinements; ++n) {
        if (!(i_hi > i_lo)) break;  // a flat bracket: no further point to place
        ka = ((p - i_lo) * ka_hi + (i_hi - p) * ka_lo) / (i_hi - i_lo);
        const float i_new = normal_within(ka);
        if (std::fabs(p - i_new) <= kTolerance) return;
        if (i_new <= p) {
            ka_lo = ka;
            i_lo = i_new;
        } else {
            ka_hi = ka;
            i_hi = i_new;
        }
    }
}

void getGaussPDFprob(float ka, float& p) { p = normal_within(ka); }

void getGaussPDFrange(float mean, float var, float a, float b, float& p) {
    p = 0.0F;
    if (a >= b) return;
    if (!(var > 0.0F)) {  // no spread: all the probability sits at the mean
        if (a <= mean && mean <= b) p = 1.0F;
        return;
    }
    const double v = var;
    const double scale = 1.0 / std::sqrt(6.2831855 * v);
    p = trapezoid([&](double x) { return scale * std::exp(-(x - mean) * (x - mean) / (2.0 * v)); }, a, b);
}

}  // namespace zeview::core
