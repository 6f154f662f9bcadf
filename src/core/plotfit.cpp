// plotfit.cpp: ranges and axis lengths of a true-scale 2-D plot.
#include <algorithm>
#include <cmath>

#include "core/plotfit.hpp"

namespace zeview::core {

namespace {

constexpr float kSmall = 1.0e-10f;

// Replaces the range lo..hi by one of length `len` centred on it; its tick becomes len / 2.
void centre_range(float& lo, float& hi, float& tic, float len) {
    lo = (lo + hi - len) / 2.0f;
    hi = lo + len;
    tic = len / 2.0f;
}

// Widens lo..hi by whole tick intervals, centred, to at least `need` intervals of `tic`,
// keeping the number of labelled intervals (the tick grows by the same factor). False, with
// nothing changed, when the range holds no whole interval.
bool widen_by_ticks(float& lo, float& hi, float& tic, float need) {
    if (!(tic > 0.0f)) return false;
    const double n = std::trunc(static_cast<double>(hi - lo) / tic + 0.1);  // intervals shown
    const double t = static_cast<double>(need) / tic;                      // intervals needed
    if (!(n >= 1.0) || !std::isfinite(n) || !std::isfinite(t)) return false;
    const double k = std::trunc((std::trunc(t) + 1.0) / n + 1.001);
    const double big = n * k;
    lo = static_cast<float>(lo - std::trunc((big - n) / 2.0) * tic);
    hi = static_cast<float>(lo + big * tic);
    tic = static_cast<float>(k * tic);
    return true;
}

}  // namespace

void FITASPECT(float& xmin, float& xtic, float& xmax, float& ymin, float& ytic, float& ymax,
               float& xlen, float& ylen, float xlenmax, float ylenmax, float rlow, float rhigh) {
    const float rx = xmax - xmin, ry = ymax - ymin;
    if (rx < kSmall && ry < kSmall) {  // a single point: a square frame
        xlen = ylen = std::min(xlenmax, ylenmax);
        xtic = ytic = kSmall;
        return;
    }
    auto x_from_y = [&] {  // x range from the y range at the lowest ratio
        centre_range(xmin, xmax, xtic, rlow * ry);
        ylen = ylenmax;
        xlen = ylenmax * rlow;
    };
    auto y_from_x = [&] {  // y range from the x range at the highest ratio
        centre_range(ymin, ymax, ytic, rx / rhigh);
        xlen = xlenmax;
        ylen = xlenmax / rhigh;
    };
    // A zero range is "below the threshold" without dividing by it.
    if (rx < kSmall || (ry != 0.0f && rx / ry < kSmall)) {
        x_from_y();
        return;
    }
    if (ry < kSmall || ry / rx < kSmall) {
        y_from_x();
        return;
    }
    const float a = rx / ry;
    if (a < rlow) {  // too narrow: widen x
        if (!widen_by_ticks(xmin, xmax, xtic, rlow * ry)) {
            x_from_y();
            return;
        }
        ylen = ylenmax;
        xlen = ylenmax * (xmax - xmin) / ry;
    } else if (a > rhigh) {  // too wide: widen y
        if (!widen_by_ticks(ymin, ymax, ytic, rx / rhigh)) {
            y_from_x();
            return;
        }
        xlen = xlenmax;
        ylen = xlenmax * (ymax - ymin) / rx;
    } else if (ylenmax != 0.0f && xlenmax / ylenmax <= a) {
        xlen = xlenmax;
        ylen = xlenmax * ry / rx;
    } else {
        ylen = ylenmax;
        xlen = ylenmax * rx / ry;
    }
}

}  // namespace zeview::core
