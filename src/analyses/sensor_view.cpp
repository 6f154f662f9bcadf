// sensor_view.cpp: the line-of-sight geometry of the sensor view analysis.
#include "analyses/sensor_view.hpp"

#include <algorithm>
#include <cmath>

#include "core/geomutil.hpp"

namespace zeview::analyses {

namespace {
// Gravity in m, cm, mm, ft and in per s^2, and the earth radius in the same unit
// (single-precision values, as the radius is held after being typed in).
struct EarthUnit {
    float gravity;
    float radius;
};
// The index of each entry is the unit number earth_unit_from_gravin returns, and the first match
// wins, so the order of the entries fixes the numbering and the INFERRED messages of the menu.
constexpr std::array<EarthUnit, 5> EARTH_UNITS{{{9.81F, 6.371e6F},
                                               {981.0F, 6.371e8F},
                                               {9810.0F, 6.371e9F},
                                               {32.2F, 2.09e7F},
                                               {386.0F, 2.508e8F}}};
}  // namespace

int earth_unit_from_gravin(float gravin) {
    for (std::size_t i = 0; i < EARTH_UNITS.size(); ++i) {
        // The tolerance is a tenth of GRAVIN. For example, 9.8 matches metres because |9.8 - 9.81|
        // = 0.01 < 0.98, and 32.17 matches feet. A zero or negative GRAVIN makes the tolerance
        // non-positive, so nothing matches and the result is -1.
        if (std::fabs(gravin - EARTH_UNITS[i].gravity) < gravin / 10.0F) return static_cast<int>(i);
    }
    return -1;
}

double earth_radius_from_gravin(float gravin) {
    const int u = earth_unit_from_gravin(gravin);
    // The float radius of the table is widened to double. The -1 of an unknown unit is passed on
    // as -1.0.
    return u < 0 ? -1.0 : EARTH_UNITS[static_cast<std::size_t>(u)].radius;
}

Horizon sensor_horizon(double h, double r2) {
    if (h <= 0.0) return {};
    // With r2 = 2R this is sqrt(2Rh + h^2), the tangent length from height h to a sphere of radius
    // R. The dip is the angle down to the tangent point, which lies h plus its drop d*d/r2 below
    // the sensor.
    const double d = std::sqrt((h + r2) * h);
    return {d, std::atan2(h + d * d / r2, d)};
}

namespace {
// w = B v, B by columns.
std::array<double, 3> turn(std::span<const float, 9> b, const std::array<double, 3>& v) {
    std::array<double, 3> w{};
    for (int i = 0; i < 3; ++i) {
        // b is held by columns, so b[i + 3*j] is row i, column j.
        for (int j = 0; j < 3; ++j) w[i] += static_cast<double>(b[i + 3 * j]) * v[j];
    }
    return w;
}
double horizontal(const std::array<double, 3>& w) { return std::sqrt(w[0] * w[0] + w[1] * w[1]); }
}  // namespace

// The lower and upper edges of the scan are the ship-frame azimuth direction tilted down and up by
// a, turned into the earth frame. Their angles are measured against the earth horizontal. For B
// the identity, phi 0 and a 0.1, look_down and look_up are both 0.1 and dir is (1, 0).
ScanDirection scan_direction(std::span<const float, 9> b, double phi, double a) {
    const double cx = std::cos(phi) * std::cos(a), cy = std::sin(phi) * std::cos(a), sa = std::sin(a);
    ScanDirection sd;
    const auto low = turn(b, {cx, cy, -sa});
    sd.look_down = std::atan2(-low[2], horizontal(low));
    const auto up = turn(b, {cx, cy, sa});
    sd.look_up = std::atan2(up[2], horizontal(up));
    const auto flat = turn(b, {cx, cy, 0.0});
    const double len = horizontal(flat);
    sd.dir = {flat[0] / len, flat[1] / len};
    return sd;
}

// The crest top lies s*s/r2 below the sensor's horizontal plane through the earth drop, plus h -
// e. For example, s = 10, e = 0, h = 1 and a very large r2 give atan2(1, 10), about 0.0997.
double crest_depression(double s, double e, double h, double r2) { return std::atan2(s * s / r2 + h - e, s); }

void add_shadow_crest(std::vector<ShadowCrest>& list, ShadowCrest c) {
    // A crest is kept only when it is seen strictly higher, that is with less depression, than the
    // last kept one. The list therefore falls strictly in depression. visible_height walks it by
    // distance, so crests are to be added nearest first.
    if (list.empty() || c.depression < list.back().depression) list.push_back(c);
}

VisibleHeight visible_height(float d, float ed, double h, const Horizon& hz, double r2, const ScanDirection& sd,
                             std::span<const ShadowCrest> shadow, float hmax) {
    const auto hf = static_cast<float>(h);
    const auto r2f = static_cast<float>(r2);
    const float f2 = d * d / r2f;
    float g = ed;
    // Within the horizon the sea itself, raised by the wave, is the limit. Beyond it, an object
    // must rise above the sight line that grazes the horizon point. For example, horizon 100, d =
    // 120 and r2 = 1000 need a height of 0.4 when ed is lower.
    if (d >= static_cast<float>(hz.distance)) {
        const float beyond = d - static_cast<float>(hz.distance);
        g = std::max(beyond * beyond / r2f, ed);
    }
    // The heights are above the mean surface at d. The lower edge falls d*tan(look_down) below the
    // sensor, and the surface itself lies f2 below the sensor's horizontal.
    const float lower = hf - d * std::tan(static_cast<float>(sd.look_down)) + f2;
    float height = std::max(lower, g);
    // Crests at or beyond d cast no shadow on d, so nothing is done until d passes the first
    // crest.
    if (!shadow.empty() && d > static_cast<float>(shadow.front().distance)) {
        // The last crest not beyond d hides everything below its sight line.
        std::size_t i = 0;
        while (i + 1 < shadow.size() && static_cast<float>(shadow[i + 1].distance) <= d) ++i;
        height = std::max(height, hf + f2 - d * std::tan(static_cast<float>(shadow[i].depression)));
    }
    // The upper edge of the view. Anything whose lowest visible height lies above it is out of
    // view, which is reported as hmax for both heights.
    const float top = d * std::tan(static_cast<float>(sd.look_up)) + hf + f2;
    if (height > top) return {hmax, hmax};
    return {std::min(height, hmax), std::min(height - ed, hmax)};
}

namespace {
// The refinement points k*ds + j*dsub (j = 1..nsub) just short of a listed distance, in
// increasing order: only the few j near each distance are tried, so the work does not grow
// with the distance (nsub is about dmax/20).
void refinement_points(double base, double dsub, int nsub, double window, std::span<const float> distances,
                       std::vector<int>& js) {
    js.clear();
    const double top = nsub;
    for (float f : distances) {
        const double d = f;
        // Only the sub-steps from just below the window start to one past d are tried, clamped to
        // 0..nsub. For example, base 100, dsub 1, window 10, d 105.5 and nsub 50 try j = 1..7 and
        // keep 101..105.
        const double lo = std::clamp(std::floor((d - window - base) / dsub), 0.0, top);
        const double hi = std::clamp(std::ceil((d - base) / dsub) + 1.0, 0.0, top);
        for (int j = std::max(1, static_cast<int>(lo)); j <= std::min(nsub, static_cast<int>(hi)); ++j) {
            const double p = base + j * dsub;
            if (d - window < p && p < d) js.push_back(j);
        }
    }
    std::ranges::sort(js);
    // Two listed distances close together can claim the same sub-step, so duplicates are removed
    // after sorting.
    js.erase(std::unique(js.begin(), js.end()), js.end());
}
}  // namespace

bool sensor_distances_sampled(std::span<const float> distances) {
    // A NaN fails the comparison and refuses the whole list. An empty list passes, so
    // sensor_samples checks emptiness itself.
    return std::all_of(distances.begin(), distances.end(),
                       [](float d) { return std::fabs(static_cast<double>(d)) < MAX_SENSOR_DISTANCE; });
}

SensorSamples sensor_samples(int kind, std::span<const float> distances) {
    constexpr double spacing = 20.0 / 501.0;  // the fine spacing of short ranges
    // fine_limit is 500 fine spacings, about 19.96. Up to that, at most 500 evenly spaced samples
    // are taken. A dmax below one spacing gives none.
    constexpr double fine_limit = 10000.0 / 501.0;
    constexpr int coarse = 500;
    SensorSamples r;
    if (distances.empty() || !sensor_distances_sampled(distances)) return r;
    const double dmax = *std::max_element(distances.begin(), distances.end());
    const bool listed = kind == 4 || kind == 5;
    r.coarse_step = dmax / 501.0;
    // nsub comes to dmax/20, truncated, for example about 100 for dmax = 2000. When dmax lies just
    // above fine_limit but below 20 it is 0 and no refinement is done.
    r.nsub = static_cast<int>(r.coarse_step / spacing);
    if (dmax <= fine_limit) {
        r.room = static_cast<int>(dmax / spacing);
        for (int k = 1; k <= r.room; ++k) r.s.push_back(k * spacing);
        return r;
    }
    // A window of ten sub-steps holds at most ten refinement points per listed distance, so that
    // many extra slots are allowed for each.
    r.room = listed ? coarse + 10 * static_cast<int>(distances.size()) : coarse;
    const double ds = r.coarse_step;
    if (!listed) {
        for (int k = 1; k <= coarse; ++k) r.s.push_back(k * ds);
        return r;
    }
    const int nsub = r.nsub;
    // The nsub refinement points split each coarse step into nsub + 1 equal sub-steps.
    const double dsub = nsub >= 1 ? ds / (nsub + 1) : 0.0;
    const double window = 10.0 * dsub;
    std::vector<int> js;
    for (int k = 1; k <= coarse; ++k) {
        r.s.push_back(k * ds);
        if (nsub < 1) continue;
        refinement_points(k * ds, dsub, nsub, window, distances, js);
        for (int j : js) {
            const double p = k * ds + j * dsub;
            r.s.push_back(p);
            r.added.push_back(p);
        }
    }
    // Past the room the farthest samples go, refinement points among them.
    r.s.resize(std::min(r.s.size(), static_cast<std::size_t>(r.room)));
    // Refinement points cut off by the resize are also dropped from added, so added stays a subset
    // of s. s is never empty here, since it holds at least the 500 coarse samples.
    std::erase_if(r.added, [&](double p) { return p > r.s.back(); });
    return r;
}

std::vector<double> sensor_sample_distances(int kind, std::span<const float> distances) {
    return sensor_samples(kind, distances).s;
}

double sensor_range_count(float a, float b, float c) {
    // One value needs no step: (b - a)/c would be 0/0 for c = 0.
    if (b == a) return 1.0;
    // NaN in any input fails both tests and yields 0.
    if (!(b > a) || !(c > 0.0F)) return 0.0;
    const float q = (b - a) / c;
    // For example, 0 to 10 in steps of 3 gives q = 3.33 and a count of 4. A quotient that
    // overflows float gives HUGE_VAL, which every caller's limit rejects.
    return std::isfinite(q) ? std::round(static_cast<double>(q)) + 1.0 : HUGE_VAL;
}

std::vector<float> expand_sensor_range(float a, float b, float c) {
    const double count = sensor_range_count(a, b, c);
    if (count < 1.0 || count > MAX_SENSOR_RANGE) return {};
    if (b == a) return {a};
    const int n = core::NINTR((b - a) / c) + 1;
    if (n < 2) return {a};
    std::vector<float> v(static_cast<std::size_t>(n));
    const auto last = static_cast<float>(n - 1);
    for (int i = 1; i <= n; ++i) {
        // Each value is a weighted blend of the ends, so the first is exactly a and the last
        // exactly b, with no step error piling up. With four values from 0 to 10 they are 0,
        // 3.333, 6.667 and 10.
        v[static_cast<std::size_t>(i - 1)] =
            static_cast<float>(i - 1) * b / last + static_cast<float>(n - i) * a / last;
    }
    return v;
}

}  // namespace zeview::analyses
