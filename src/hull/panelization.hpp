// panelization.hpp: the steps the panelizations in the wave share (internal to zeview_hull):
// the overflow message, the placing of evaluation points, the time-scaled seaway, the cut
// of the panel set at the elevation at each centroid and the shifted copy for sections.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "panelization.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "hull/panels.hpp"

namespace zeview::hull::detail {

// The three blocks of a section's 18 results: minus the far side S1, the near side S2 and
// their blend s S2 - t S1 (s = 1 - t).
inline void AddSectionBlocks(std::span<float> out, const Load6& S1, const Load6& S2, float t) {
    const float s = 1.0F - t;
    for (std::size_t k = 0; k < 6; ++k) {
        out[k] -= S1[k];
        out[6 + k] += S2[k];
        out[12 + k] += s * S2[k] - t * S1[k];
    }
}
// A half hull's load completed for the whole symmetric hull: force x, force z and moment
// y doubled, the other three 0.
inline void CompleteHalfHull(Load6& S) {
    for (std::size_t k = 0; k < 6; k += 2) S[k] *= 2.0F;
    for (std::size_t k = 1; k < 6; k += 2) S[k] = 0.0F;
}

// The three ERR308 lines on msgunit (the console when <= 0).
void WritePanelOverflow(int msgunit, std::string_view requirement, int needed);
// P = M (c - T1) + T2 when the placing is local, otherwise c; M d summed column by column
// from 0, as MATVEC forms it. Inline: every panel centroid goes through it.
inline Vec3 placed(const Placing& place, const Vec3& c) {
    if (!place.local) return c;
    const Vec3 d{c[0] - place.t1[0], c[1] - place.t1[1], c[2] - place.t1[2]};
    const std::array<float, 9>& m = place.m;
    Vec3 p{};
    for (std::size_t i = 0; i < 3; ++i) p[i] = ((0.0F + m[i] * d[0]) + m[3 + i] * d[1]) + m[6 + i] * d[2];
    return {p[0] + place.t2[0], p[1] + place.t2[1], p[2] + place.t2[2]};
}

// Row number of strip k between stations i, i+1 from an end waterline lying in the
// waterplane (0: neither end), with z(station, waterline) the grid heights; n = KWL - 1.
template <class Z>
int EndWaterlineRow(int n, int i, int k, const Z& z) {
    auto flat = [&](int w, int w_in) {
        const float edge = 0.5F * (z(i, w) + z(i + 1, w));
        const float cell = 0.25F * (z(i, w) + z(i + 1, w) + z(i, w_in) + z(i + 1, w_in));
        return std::fabs(edge) < 0.1F * std::fabs(cell);
    };
    const int r1 = flat(1, 2) ? k : 0;
    if (flat(n + 1, n) && (r1 == 0 || n - k + 1 < r1)) return n - k + 1;
    return r1;
}

// The seaway with its frequencies divided and the time multiplied by sqrt(time scale) (the
// phases w t are unchanged); calm water (ISEA <= 0): no frequencies, time 0.
struct ScaledWave {
    ScaledWave(const WaveInput& wave, float t, float tscale);
    // The seaway and time as given.
    ScaledWave(const WaveInput& wave, float t);
    seaway::WaveField field;
    std::vector<float> freq;
    float time = 0.0F;
};
// The elevation and pressure head of the wave at the points (three floats each), depth
// from the local surface; with one `level` a point, the head only where the elevation lies
// above it (0 elsewhere, where the component sums answer).
void EvaluateAt(const ScaledWave& sw, const WaveInput& wave, std::span<const float> points,
                seaway::WaveResults& r, std::span<const float> level = {});

// Cuts the first n panels of the state at the elevation eta at each (wet below it):
// wetted centroid and area replace the state's; moved[p] = 1 where the centroid moved.
void CutPanelsAtElevation(PanelizationState& s, int n, std::span<const float> eta, std::span<char> moved);
// The cut with the wave evaluated at each centroid (and again at moved ones): q of every
// panel; with listings the panel listings on units 68 (before) and 69 (after the cut).
// wet_only (no listing, nothing reading the dry panels; the set built without properties,
// the centroids their vertex means): the panels that keep wetted area get their
// properties and q; a panel left dry gets area, normal and q 0.
void WritePanelFiles(PanelizationState& s, int n, const ScaledWave& sw, const WaveInput& wave, const Placing& place,
                     bool listings, bool wet_only = false);
// The properties (normal, areas, centroid) of the panels wet at a vertex at least under the
// elevation eta at their centroids; 0 for the others.
void WetPanelProperties(PanelizationState& s, std::span<const float> eta);
// The panels shifted by -shift into vertices2 with their centroids, normals and full areas.
void ShiftedPanels(PanelizationState& s, int n, const Vec3& shift);

}  // namespace zeview::hull::detail
