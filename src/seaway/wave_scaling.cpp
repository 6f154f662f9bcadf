// wave_scaling.cpp: the wave-scaling factor of a step or a time and its time rate, the
// scaled amplitudes, and the incident wave at the centre of gravity and the origin.
#include <algorithm>
#include <array>
#include <vector>

#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

namespace {

// The smooth step between breakpoints: factor f0 + w (f1 - f0) with w = 3 u^2 - 2 u^3, and
// its rate for a breakpoint interval of `span` time units.
void blend(float u, float f0, float f1, float span, float& factor, float& rate) {
    const float w = 3.0F * u * u - 2.0F * u * u * u;
    factor = w * f1 + (1.0F - w) * f0;
    rate = 6.0F * (u - u * u) * (f1 - f0) / span;
}

}  // namespace

void WaveScaleFactor(int nwsc, std::span<const int> wscstp, std::span<const float> wscfac, float dt, int k,
                     float& factor, float& rate) {
    rate = 0.0F;
    const int n = std::min<int>(nwsc, static_cast<int>(std::min(wscstp.size(), wscfac.size())));
    if (n <= 0) {
        factor = 1.0F;
        return;
    }
    if (k <= wscstp[0]) {
        factor = wscfac[0];
        return;
    }
    const auto last = static_cast<std::size_t>(n - 1);
    if (k >= wscstp[last]) {
        factor = wscfac[last];
        return;
    }
    std::size_t i = 1;
    while (i < last && k > wscstp[i]) ++i;
    // Step differences in 64 bits: breakpoints of a corrupt file may lie far apart.
    const long long s0 = wscstp[i - 1], s1 = wscstp[i];
    const float u = static_cast<float>(k - s0) / static_cast<float>(s1 - s0);
    blend(u, wscfac[i - 1], wscfac[i], dt * static_cast<float>(s1 - s0), factor, rate);
}

void WaveScaleFactorAtTime(int nwsc, std::span<const int> wscstp, std::span<const float> wscfac, float t0,
                           float dt, float t, float& factor, float& rate) {
    rate = 0.0F;
    const int n = std::min<int>(nwsc, static_cast<int>(std::min(wscstp.size(), wscfac.size())));
    if (n <= 0) {
        factor = 1.0F;
        return;
    }
    auto at = [&](std::size_t i) { return t0 + static_cast<float>(wscstp[i] - 1LL) * dt; };
    if (t <= at(0)) {
        factor = wscfac[0];
        return;
    }
    const auto last = static_cast<std::size_t>(n - 1);
    if (t >= at(last)) {
        factor = wscfac[last];
        return;
    }
    std::size_t i = 1;
    while (i < last && t > at(i)) ++i;
    const float span = static_cast<float>(static_cast<long long>(wscstp[i]) - wscstp[i - 1]) * dt;
    const float u = (t - t0 - static_cast<float>(wscstp[i - 1] - 1LL) * dt) / span;
    blend(u, wscfac[i - 1], wscfac[i], span, factor, rate);
}

void ScaleWaveAmplitudes(int n, std::span<const float> x, float s, std::span<float> y) {
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size()});
    for (std::size_t i = 0; i < m; ++i) y[i] = s * x[i];
}

void ScaleSeawayForStep(float dt, int k) {
    const SeawayDefinition& sd = seaway_definition();
    WaveComponentArrays& w = wave_component_arrays();
    WaveScaleState& st = wave_scale_state();
    WaveScaleFactor(sd.NWSC, w.WSCSTP, w.WSCFAC, dt, k, st.WSCALE, st.WSCRATE);
    // Kinds 3 and 5 read component 1 however many are counted.
    const int n = (sd.ISEA == 3 || sd.ISEA == 5) ? std::max(sd.NWAVE, 1) : sd.NWAVE;
    ScaleWaveAmplitudes(n, w.AMPW0, st.WSCALE, w.AMPW);
}

void IncidentWaveAtCGandOrigin(float dt, int first_step, std::span<const float> time, std::span<const float> cg,
                               std::span<float> wave_cg, std::span<float> wave_origin) {
    const bool at_cg = !wave_cg.empty();
    const bool at_origin = !wave_origin.empty();
    if (!at_cg && !at_origin) return;
    const std::size_t n = std::min({time.size(), at_cg ? wave_cg.size() : time.size(),
                                    at_origin ? wave_origin.size() : time.size(), at_cg ? cg.size() / 3 : time.size()});
    if (n == 0) return;
    {
        // The sum of linear components over all steps at once, each step's amplitudes its
        // factor times AMPW0; the held state ends as the step-by-step loop leaves it.
        const SeawayDefinition& sd = seaway_definition();
        const WaveComponentArrays& w = wave_component_arrays();
        std::vector<float> scale(n);
        float rate = 0.0F;
        for (std::size_t i = 0; i < n; ++i)
            WaveScaleFactor(sd.NWSC, w.WSCSTP, w.WSCFAC, dt, first_step + static_cast<int>(i), scale[i], rate);
        ScaleSeawayForStep(dt, first_step + static_cast<int>(n - 1));
        const WaveField f = held_wave_field();
        const std::span<float> to_cg = at_cg ? wave_cg.first(n) : wave_cg;
        const std::span<float> to_origin = at_origin ? wave_origin.first(n) : wave_origin;
        if (LinearElevationOverSteps(f, w.AMPW0, scale, time.first(n), at_cg ? cg.first(3 * n) : cg, to_cg, to_origin))
            return;
    }
    WaveResults r;
    std::array<float, 6> pts{};
    for (std::size_t i = 0; i < n; ++i) {
        ScaleSeawayForStep(dt, first_step + static_cast<int>(i));
        const WaveField f = held_wave_field();
        int np = 0;
        if (at_origin) np = 1;  // the origin first: (0, 0, 0)
        if (at_cg) {
            pts[3 * static_cast<std::size_t>(np)] = cg[3 * i];
            pts[3 * static_cast<std::size_t>(np) + 1] = cg[3 * i + 1];
            pts[3 * static_cast<std::size_t>(np) + 2] = cg[3 * i + 2];
            ++np;
        }
        EvalIncidentWave(time[i], f, wave_scale_state().WSCRATE, 0.0F, np,
                         std::span<const float>(pts.data(), 3 * static_cast<std::size_t>(np)), 0, 1, r);
        if (at_origin) wave_origin[i] = r.eta[0];
        if (at_cg) wave_cg[i] = r.eta[at_origin ? 1 : 0];
    }
}

}  // namespace zeview::seaway
