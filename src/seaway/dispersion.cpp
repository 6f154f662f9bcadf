// dispersion.cpp: the linear dispersion relation in finite depth and the coefficients of
// second-order Stokes wave theory for one component and for pairs of components.
//
// Second order: the finite-depth sum- and difference-frequency terms in the form of
// J.N. Sharma, R.G. Dean, "Second-order
// directional seas and associated wave forces", SPE J. 21 (1981) 129-140, long-crested.
#include <cmath>
#include <numbers>

#include "core/fio.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::seaway {

namespace {

// A difference-frequency denominator this small against its terms counts as zero.
constexpr float VANISHING = 1.0e-5F;

// Solves the linear dispersion relation by Newton iteration and forms the second-order Stokes
// coefficients of single modes and of mode pairs, which SecondOrderWaveCoefs writes into the
// kind-5 table. vanishes treats a difference-frequency denominator within 1e-5 of its scale as
// zero. Both pair functions then set the difference coefficient to 0 and return false, and
// SecondOrderWaveCoefs reports each such pair and returns false after filling all pairs.
bool vanishes(float den, float scale) { return std::abs(den) <= VANISHING * std::abs(scale); }

}  // namespace

float WaveNumberFromFrequency(float w, float g, float depth) {
    const float k0 = w * w / g;
    const float h = depth;
    // k0 = w^2 / g is the deep-water value. Below depth 1e-6, or where k0 h exceeds 2 pi, tanh k h
    // is taken as 1 and k0 is returned.
    if (h <= 1.0e-6F || k0 * h > 2.0F * std::numbers::pi_v<float>) return k0;
    float k = k0;
    // Newton steps from k0 on r = w - sqrt(g k tanh kh), at most 20. The derivative of sqrt(g k t)
    // is 0.5 sqrt(g / (k t)) (t + k h sech^2 kh), c being sech kh, and BoundedExp keeps e^x finite
    // for large k h.
    for (int it = 0; it < 20; ++it) {
        const float x = k * h;
        const float e1 = BoundedExp(x), e2 = BoundedExp(-x);
        const float t = (e1 - e2) / (e1 + e2);
        const float c = 2.0F / (e1 + e2);
        const float r = w - std::sqrt(g * k * t);
        // The loop stops on the dimensionless residual h r^2 / g; if that never falls to 1e-10,
        // the last iterate is returned.
        if (h * r * r / g <= 1.0e-10F) break;
        k += r / (0.5F * std::sqrt(g / (k * t)) * (t + x * c * c));
    }
    return k;
}

void SecondOrderSelfElevCoefs(float g, float h, float k, float w, float& second, float& mean) {
    const float t = std::tanh(k * h);
    const float F = 0.75F * w * w / g;
    const float G = 0.25F * g * (k / w) * (k / w);
    // Deep-water check: with t = 1 and w^2 = g k, F = 0.75 k and G = 0.25 k, so second = 0.5 k.
    second = F - G + F * (1.0F / (t * t * t * t) - 1.0F);
    // Since 1/t - t = 2 / sinh 2kh, the mean-level term is -k / (2 sinh 2kh), which vanishes in
    // deep water.
    mean = -0.25F * k * (1.0F / t - t);
}

void SecondOrderSelfPotCoef(float g, float h, float k, float w, float& second, float& zero) {
    const float t = std::tanh(k * h);
    // (1 - t^4) / t^5 vanishes as t tends to 1, so the second-harmonic potential is zero in deep
    // water.
    second = (0.375F * w * w * w / (k * g)) * (1.0F - t * t * t * t) / (t * t * t * t * t);
    zero = 0.0F;
}

bool SecondOrderPairElevCoefs(float g, float h, float k1, float k2, float w1, float w2, float& sum, float& diff) {
    const float A = g * k1 * k2 / (w1 * w2);
    const float E = A / 2.0F;
    const float cp = (w1 * w1 + w1 * w2 + w2 * w2) / (2.0F * g);
    const float sw = w1 + w2;
    // dp is the sum-frequency denominator.
    const float dp = 1.0F - g * (k1 + k2) * std::tanh((k1 + k2) * h) / (sw * sw);
    sum = (A - cp + (g / 2.0F) * (w1 * k2 * k2 + w2 * k1 * k1) / (sw * w1 * w2)) / dp - E + cp;
    const float cm = (w1 * w1 - w1 * w2 + w2 * w2) / (2.0F * g);
    // Equal frequencies skip the difference denominator. In deep water with g 1, k = w^2, A = k, E
    // = k/2 and cm = k/2, so diff = 0.
    if (w1 == w2) {
        diff = cm - E;
        return true;
    }
    const float dw = w1 - w2;
    const float km = k1 - k2;
    const float tk = g * km * std::tanh(km * h);
    // The difference denominator's numerator, dw^2 - g km tanh(km h), is judged against dw^2.
    if (vanishes(dw * dw - tk, dw * dw)) {
        diff = 0.0F;
        return false;
    }
    const float dm = 1.0F - tk / (dw * dw);
    diff = (A - cm - (g / 2.0F) * (w1 * k2 * k2 - w2 * k1 * k1) / (w1 * w2 * dw)) / dm - E + cm;
    return true;
}

bool SecondOrderPairPotCoefs(float g, float h, float k1, float k2, float w1, float w2, float& sum, float& diff) {
    const float t1 = std::tanh(k1 * h), t2 = std::tanh(k2 * h);
    const float P = g * k1 * k2;
    // c1 and c2 are 2 / sinh(2 k h) of each mode.
    const float c1 = 1.0F / t1 - t1, c2 = 1.0F / t2 - t2;
    const float sw = w1 + w2, dw = w1 - w2;
    sum = g * (-0.5F * k1 * w1 * c1 - 0.5F * k2 * w2 * c2 - (1.0F - t1 * t2) * P * sw / (w1 * w2)) /
          (g * (k1 + k2) * std::tanh((k1 + k2) * h) - sw * sw);
    // Two modes of one frequency: the difference term is a constant potential, which
    // moves no water; its coefficient is 0.
    if (w1 == w2 && k1 == k2) {
        diff = 0.0F;
        return true;
    }
    const float km = k1 - k2;
    // As for the elevation pair, the difference denominator is judged against dw^2.
    const float den = g * km * std::tanh(km * h) - dw * dw;
    if (vanishes(den, dw * dw)) {
        diff = 0.0F;
        return false;
    }
    diff = g * (0.5F * (k2 * w2 * c2 - k1 * w1 * c1) - (1.0F + t1 * t2) * P * dw / (w1 * w2)) / den;
    return true;
}

bool SecondOrderWaveCoefs(std::span<float> prm, float depth) {
    if (prm.empty()) return true;
    const long long nn = table_count(prm[0]);
    // An empty table, a non-positive count, or a table shorter than 4N^2 + 7N + 2 leaves the table
    // untouched and returns true.
    if (nn <= 0 || static_cast<long long>(prm.size()) < 4 * nn * nn + 7 * nn + 2) return true;
    const int N = static_cast<int>(nn);
    // Depth 0 or below becomes 100000, where WaveNumberFromFrequency returns w^2 for any w above
    // about 0.008.
    const float h = depth <= 0.0F ? 100000.0F : depth;
    // at is 1-based. Position 1 holds the count N, and each mode's frequency is the third of its
    // triple, at 3m + 2. Then follow N wave numbers, N mean-level, N second-harmonic elevation and
    // N potential coefficients.
    auto at = [&](long long pos) -> float& { return prm[static_cast<std::size_t>(pos - 1)]; };
    auto om = [&](int m) { return at(3LL * m + 2); };
    auto kk = [&](int m) -> float& { return at(3LL * N + 2 + m); };
    for (int m = 1; m <= N; ++m) {
        const float w = om(m);
        const float k = WaveNumberFromFrequency(w, 1.0F, h);
        kk(m) = k;
        SecondOrderSelfElevCoefs(1.0F, h, k, w, at(5LL * N + 2 + m), at(4LL * N + 2 + m));
        float zero = 0.0F;
        SecondOrderSelfPotCoef(1.0F, h, k, w, at(6LL * N + 2 + m), zero);
    }
    // Four N x N matrices by columns follow from 7N + 2: c 0 is the difference and 1 the sum
    // elevation, c 2 the difference and 3 the sum potential. Element (i, j) sits at i + N (j - 1).
    auto mat = [&](int c, int i, int j) -> float& { return at(7LL * N + 2 + static_cast<long long>(c) * N * N + i + N * (j - 1LL)); };
    bool ok = true;
    // Only pairs with i < j are computed and then mirrored, so the diagonal entries are not
    // written. Gravity is 1 throughout.
    for (int i = 1; i < N; ++i) {
        for (int j = i + 1; j <= N; ++j) {
            const bool e = SecondOrderPairElevCoefs(1.0F, h, kk(i), kk(j), om(i), om(j), mat(1, i, j), mat(0, i, j));
            const bool p = SecondOrderPairPotCoefs(1.0F, h, kk(i), kk(j), om(i), om(j), mat(3, i, j), mat(2, i, j));
            // A failing pair is reported and the loop goes on, so every such pair is named, with
            // its difference entries at 0.
            if (!e || !p) {
                core::write_list(6, "ERR??? - Second-order Stokes wave: modes", i, "and", j,
                                 "have a vanishing difference-frequency denominator; the wave is refused");
                ok = false;
            }
            for (int c = 0; c < 4; ++c) mat(c, j, i) = mat(c, i, j);
        }
    }
    return ok;
}

}  // namespace zeview::seaway
