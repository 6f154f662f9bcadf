// boat_water.cpp: the water's load on a boat carried as cargo, from the wet panelization of
// its hull at the cargo's pose (two force-and-moment vectors in earth axes), and the part of
// it that acts on the boat while it hangs on the hook.
#include <algorithm>
#include <cmath>

#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "config/geometry.hpp"
#include "hull/panels.hpp"

namespace zeview::crane {

seaway::WaveField crane_wave_field(const CraneStepSeaway& sea, std::span<const float> amplitudes) {
    seaway::WaveField f;
    if (sea.sea == nullptr) return f;
    const CraneSeaway& s = *sea.sea;
    f.ISEA = s.ISEA;
    f.NWAVES = s.second;
    f.NWAVE = s.NWAVE;
    f.FREQW = s.FREQW;
    f.PHASEW = s.PHASEW;
    f.AMPW = amplitudes;
    f.SINHEADW = s.heading_sin;
    f.COSHEADW = s.heading_cos;
    f.WAVNUMW = s.wave_number;
    f.WAVEPRM = s.kind_parameters;
    return f;
}

std::array<float, 6> BoatWaterLoad(std::span<const float> wet_result) {
    need(wet_result, 12, "BoatWaterLoad");
    std::array<float, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = wet_result[i] + wet_result[6 + i];
    return f;
}

namespace {
// The weight factor's cap: the water's share of its load grows with the lift up to this.
constexpr float WATER_SHARE_CAP = 0.9f;
}  // namespace

std::array<float, 6> HangingBoatWaterForce(std::span<const float> water, float mcargo, float thrust) {
    need(water, 6, "HangingBoatWaterForce");
    // The weight factor: the water's share grows with the buoyancy up to 0.9 of its load.
    // Its lift may pass the weight: the boat then rises off its cable, which goes slack
    // rather than push it down, and floats where k_w F_z carries its weight.
    constexpr float most = WATER_SHARE_CAP;
    const float ratio = water[2] / mcargo;
    const float kw = ratio > 0.0f ? std::min(ratio, most) : 0.0f;
    std::array<float, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = kw * water[i];
    f[0] += kw * thrust;
    return f;
}

int HangingBoatWaterLaw(std::span<const float> load, float mcargo) {
    need(load, 6, "HangingBoatWaterLaw");
    if (std::all_of(load.begin(), load.begin() + 6, [](float f) { return f == 0.0f; })) return 0;
    // Below its cap the share is the lift over the weight, so the share's lift stays below
    // the cap squared times the weight.
    return load[2] < WATER_SHARE_CAP * WATER_SHARE_CAP * mcargo ? 1 : 2;
}

namespace {
// Whether `f` holds for every point (x, y, z) of the boat geometry's components.
template <class F>
bool every_boat_point(const CRANE_DATA& d, F f) {
    const auto ncomp = static_cast<std::size_t>(std::clamp(d.CRANE_BOATNCMP, 0, MAXCCMP));
    for (std::size_t c = 0; c < ncomp; ++c) {
        const config::ComponentPoints& xyz = d.CRANE_BOATXYZ[c];
        for (int k = 1; k <= std::clamp(d.CRANE_BOATKWL[c], 0, config::MAXWL); ++k)
            for (int j = 1; j <= std::clamp(d.CRANE_BOATKSTA[c], 0, config::MAXSTA); ++j)
                if (!f(Vec3{xyz(1, j, k), xyz(2, j, k), xyz(3, j, k)})) return false;
    }
    return true;
}
}  // namespace

bool BoatHullUnder(const CRANE_DATA& d, const Vec3& X, const Vec3& ang) {
    const M3 R = body_to_earth(ang);
    return d.CRANE_BOATNCMP > 0 && every_boat_point(d, [&](const Vec3& p) { return X[2] + mul(R, p)[2] < 0.0f; });
}

float HangingBoatWaterStiffness(const CRANE_DATA& d, float inertia) {
    float x0 = 0.0f, x1 = 0.0f, half = 0.0f, r2 = 0.0f;
    bool any = false;
    every_boat_point(d, [&](const Vec3& p) {
        x0 = any ? std::min(x0, p[0]) : p[0];
        x1 = any ? std::max(x1, p[0]) : p[0];
        any = true;
        half = std::max(half, std::fabs(p[1]));
        r2 = std::max(r2, p[0] * p[0] + p[1] * p[1]);
        return true;
    });
    // The share's lift k_w F_z grows at most twice as steeply as the cap's share of the
    // lift, on a waterplane no larger than the hull's plan-view box (water density 1).
    const float area = (x1 - x0) * 2.0f * half;
    const float heave = 2.0f * WATER_SHARE_CAP * area;
    float w2 = heave / d.CRANE_MCARGO;
    if (inertia > 0.0f) w2 = std::max(w2, heave * r2 / inertia);
    return w2;
}

std::array<float, 6> BoatWaterLoad(float t, int k, const CraneStepSeaway& sea, const Vec3& X, const Vec3& ang) {
    const CRANE_DATA& d = crane_data();
    const auto ncomp = static_cast<std::size_t>(std::clamp(d.CRANE_BOATNCMP, 0, MAXCCMP));
    hull::HullGeometry g;
    g.ncomp = static_cast<int>(ncomp);
    g.KWL = std::span<const int>(d.CRANE_BOATKWL).first(ncomp);
    g.KSTA = std::span<const int>(d.CRANE_BOATKSTA).first(ncomp);
    g.XYZ = std::span<const config::ComponentPoints>(d.CRANE_BOATXYZ).first(ncomp);
    g.KCTYPE = std::span<const int>(d.CRANE_BOATKTYP).first(ncomp);
    hull::WaveInput wave;
    wave.field = crane_wave_field(sea, sea.amplitudes);
    if (sea.sea != nullptr) wave.depth = sea.sea->WDEPTH;
    wave.rate = sea.rate;
    const hull::Load6 position{X[0], X[1], X[2], ang[0], ang[1], ang[2]};
    std::array<hull::Load6, 2> loads{};
    hull::WetPanelization(6, 0, k, 1, t, 0, position, {0.0f, 0.0f, 0.0f}, 1, g, X, wave, {}, {}, loads, 0, {}, {});
    std::array<float, 12> both{};
    std::copy(loads[0].begin(), loads[0].end(), both.begin());
    std::copy(loads[1].begin(), loads[1].end(), both.begin() + 6);
    return BoatWaterLoad(both);
}

}  // namespace zeview::crane
