// nice_scale.cpp: dgNiceScale, dgNiceStep and dgSnapStep, nice axis ranges and steps.
#include <array>
#include <cmath>

#include "graphics/graphics.hpp"

namespace zeview::graphics {

namespace {

constexpr std::array<float, 15> kNice{10.0f, 7.5f, 5.0f, 4.0f, 3.0f, 2.5f, 2.0f, 1.0f,
                                      0.75f, 0.5f, 0.4f, 0.3f, 0.25f, 0.2f, 0.1f};

// p * the table entry before the first entry strictly below q = raw / p, with p the power
// of ten of the raw step (exponent truncated toward zero); `none` when no entry is below q.
float nice_of(float raw, float none) {
    const float p = std::pow(10.0f, std::trunc(std::log10(raw)));
    const float q = raw / p;
    for (std::size_t k = 1; k < kNice.size(); ++k) {
        if (kNice[k] < q) return p * kNice[k - 1];
    }
    return none;
}

// Integer part of a ratio, kept inside the range where float-to-integer is defined.
float whole(float x) {
    if (!(std::fabs(x) < 1.0e9f)) return x;
    return std::trunc(x);
}

}  // namespace

void dgNiceScale(float& min, float& step, float& max, float length, float density) {
    const bool reversed = max < min;
    if (reversed) {
        min = -min;
        max = -max;
    }
    const float d = max - min;
    const float m = min / 2.0f + max / 2.0f;  // halves first: ends near the largest number have a middle
    const float tol = 1.0e-4f * std::fabs(m);
    if (d < tol) {
        min = m - tol;
        max = m + tol;
        step = tol;
    } else if (d == 0.0f && m == 0.0f) {
        min = -1.0e-4f;
        max = 1.0e-4f;
        step = 1.0e-4f;
    } else {
        float ticks = std::trunc(length * density);
        if (!(ticks >= 1.0f)) ticks = 1.0f;  // no division (or a negative length) counts as one
        const float raw = d / ticks;
        step = raw <= 1.0e-12f ? 1.0e-12f : nice_of(raw, raw);
        max = max > 0.0f ? (whole(max / step - 1.0e-4f) + 1.0f) * step : whole(max / step) * step;
        min = min < 0.0f ? (whole(min / step + 1.0e-4f) - 1.0f) * step : whole(min / step) * step;
    }
    if (reversed) {
        min = -min;
        max = -max;
        step = -step;
    }
}

void dgNiceStep(float& step) {
    if (step <= 1.0e-12f) {
        step = 1.0e-12f;
        return;
    }
    step = nice_of(step, step);
}

void dgSnapStep(float& value) {
    if (!(value >= 1.0e-5f && value <= 7500.0f)) return;
    constexpr std::array<float, 8> kDecade{7500.0f, 6000.0f, 5000.0f, 4000.0f, 3000.0f, 2500.0f, 2000.0f, 1000.0f};
    // The table runs from 7500 down to 0.00001 in 9 decades of 8 entries.
    std::array<float, 72> table{};
    for (std::size_t dec = 0; dec < 9; ++dec) {
        const double scale = std::pow(10.0, -static_cast<double>(dec));
        for (std::size_t k = 0; k < kDecade.size(); ++k) table[dec * 8 + k] = static_cast<float>(kDecade[k] * scale);
    }
    for (std::size_t k = 1; k < table.size(); ++k) {
        if (table[k] < value) {
            value = table[k - 1];
            return;
        }
    }
    value = table.back();
}

}  // namespace zeview::graphics
