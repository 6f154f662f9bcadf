// body_panelization.cpp: HSBodyPanelization, the hydrostatic and incident-wave load on the
// hull cut at the local wave surface, with the cut of its panels at the wave
// (WritePanelFiles, with the panel listings) and the pressure integration shared with the
// wet panelization (PanelPressureLoads).
#include <algorithm>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "hull/hull.hpp"
#include "hull/messages.hpp"
#include "hull/panelization.hpp"

namespace zeview::hull {

void PanelizationState::size(int n) {
    // A negative count sizes every array to zero.
    const auto k = static_cast<std::size_t>(std::max(n, 0));
    normal.resize(k);
    centroid.resize(k);
    area.resize(k);
    full_area.resize(k);
    q.resize(k);
    head.resize(k);
}

namespace detail {

void WritePanelOverflow(int msgunit, std::string_view requirement, int needed) {
    // Messages go to unit 6 when msgunit is not positive.
    const int unit = msgunit > 0 ? msgunit : 6;
    core::write(unit, msg::ERR308_LINE, msg::ERR308_TEXT);
    core::write(unit, msg::ERR308_LINE, requirement, needed, " panels");
    core::write(unit, msg::ERR308_LINE, msg::ERR308_LIMIT, MAXBP0, msg::ERR308_PARAMETER);
}

ScaledWave::ScaledWave(const WaveInput& wave, float t, float tscale) : field(wave.field) {
    if (wave.field.ISEA > 0) {
        // The wave is rescaled to the model: frequencies are divided by sqrt(tscale) and time is
        // multiplied by it. For tscale = 4, frequencies halve and time doubles. With no seaway
        // (ISEA <= 0), there are no frequencies and time is 0.
        const float root = std::sqrt(tscale);
        freq.assign(wave.field.FREQW.begin(), wave.field.FREQW.end());
        for (float& w : freq) w *= 1.0F / root;
        field.FREQW = freq;
        time = t * root;
    } else {
        field.FREQW = {};
        time = 0.0F;
    }
}

ScaledWave::ScaledWave(const WaveInput& wave, float t) : field(wave.field), time(t) {}

void EvaluateAt(const ScaledWave& sw, const WaveInput& wave, std::span<const float> points,
                seaway::WaveResults& r, std::span<const float> level) {
    // points holds x, y, z triples. With none, r is left as it was.
    const int np = static_cast<int>(points.size() / 3);
    if (np == 0) return;
    // A non-empty level selects the evaluation that takes a level for each point.
    if (level.empty()) {
        seaway::EvalIncidentWaveHead(sw.time, sw.field, wave.rate, wave.depth, np, points, 1, r);
    } else {
        seaway::EvalIncidentWaveHeadWhereWet(sw.time, sw.field, wave.rate, wave.depth, np, points, 1, level, r);
    }
}

// Each panel's area and centroid are replaced by those of its part below e. Case 3 needs A and c
// to hold the whole panel's area and centroid on entry. moved marks the panels whose centroid
// changed.
void CutPanelsAtElevation(PanelizationState& s, int n, std::span<const float> eta, std::span<char> moved) {
    for (int p = 0; p < n; ++p) {
        const auto ip = static_cast<std::size_t>(p);
        const Quad& qv = s.set.vertices[ip];
        const float e = eta[ip];
        std::array<Vec3, 4> v{};
        std::array<int, 4> wet{}, dry{};
        int nw = 0, nd = 0;
        for (int k = 0; k < 4; ++k) {
            v[k] = {qv[3 * k], qv[3 * k + 1], qv[3 * k + 2]};
            // A vertex exactly at e counts as dry. wet and dry hold 1-based vertex numbers.
            if (v[k][2] < e) {
                wet[nw++] = k + 1;
            } else {
                dry[nd++] = k + 1;
            }
        }
        moved[ip] = 0;
        auto V = [&](int k) -> const Vec3& { return v[static_cast<std::size_t>(k - 1)]; };
        auto Q = [&](int a, int b) { return EdgePointAtZ(V(a), V(b), e); };
        int prev = 0, next = 0;
        Vec3& c = s.centroid[ip];
        float& A = s.area[ip];
        switch (nw) {
        // A dry panel loses its area but keeps its centroid, and is not marked as moved.
        case 0:
            A = 0.0F;
            break;
        case 1:
            CyclicNeighbours(wet[0], 4, prev, next);
            TriangleCentroidArea(V(wet[0]), Q(wet[0], next), Q(wet[0], prev), c, A);
            moved[ip] = 1;
            break;
        case 2: {
            const int a = wet[0], b = wet[1];
            int pa = 0, na = 0, pb = 0, nb = 0;
            CyclicNeighbours(a, 4, pa, na);
            CyclicNeighbours(b, 4, pb, nb);
            // When the wet vertices are neighbours, the wet quad runs from b past the cut to a.
            // The else branch covers the pair {1,4}, which are neighbours across the wrap.
            if (b == a + 1) {
                QuadCentroidArea(V(b), Q(b, nb), Q(a, pa), V(a), c, A);
            } else {
                QuadCentroidArea(V(a), Q(a, na), Q(b, pb), V(b), c, A);
            }
            moved[ip] = 1;
            break;
        }
        case 3: {
            const int k = dry[0];
            CyclicNeighbours(k, 4, prev, next);
            Vec3 ct{};
            float at = 0.0F;
            TriangleCentroidArea(V(k), Q(k, next), Q(k, prev), ct, at);
            const float rest = A - at;
            // When the cut-off triangle leaves no more than 10% of the panel, the area-weighted
            // centroid is not used, and only the centroid's z moves to the surface.
            if (rest > 0.1F * A) {
                for (int i = 0; i < 3; ++i) c[i] = (A * c[i] - at * ct[i]) / rest;
            } else {
                c[2] = e;  // a sliver: keep the panel's centre in plan at the surface
            }
            A = rest;
            moved[ip] = 1;
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace detail

void PanelPressureLoads(int nb, int half, std::span<const PanelRecord> records, std::span<const Vec3> R,
                        std::span<const Vec3> centroid, std::span<const Vec3> normal, std::span<const float> area,
                        std::span<const float> q, std::span<std::array<Load6, 2>> loads, std::span<float> head) {
    // Panels beyond the shortest per-panel array are ignored, and nb is capped by the reference
    // points and load slots.
    const std::size_t n = std::min({records.size(), centroid.size(), normal.size(), area.size(), q.size()});
    nb = std::min({nb, static_cast<int>(R.size()), static_cast<int>(loads.size())});
    if (nb < 1) return;
    // Both groups in one sweep, each summed in panel order; a panel without wetted area
    // adds nothing.
    std::vector<std::array<std::array<double, 6>, 2>> W(static_cast<std::size_t>(nb));
    for (auto& w : W) w = {};
    for (std::size_t p = 0; p < n; ++p) {
        // Entry 6 of a record is the 1-based body number. Panels of other bodies or with zero area
        // are skipped.
        const int b = records[p][6];
        if (b < 1 || b > nb || area[p] == 0.0F) continue;
        const auto ib = static_cast<std::size_t>(b - 1);
        const Vec3& nn = normal[p];
        const Vec3& c = centroid[p];
        const Vec3& r = R[ib];
        for (int pass = 0; pass < 2; ++pass) {
            // Pass 0 uses the hydrostatic head -z at the centroid and pass 1 uses -q. Each pass
            // adds the force n*f and the moment (c - r) x n*f, summed in double.
            const float f = (pass == 0 ? -c[2] : -q[p]) * area[p];
            auto& w = W[ib][static_cast<std::size_t>(pass)];
            for (int k = 0; k < 3; ++k) {
                const int a = (k + 1) % 3, bb = (k + 2) % 3;
                w[k] += static_cast<double>(nn[k] * f);
                w[k + 3] += static_cast<double>(f * (nn[bb] * (c[a] - r[a]) - nn[a] * (c[bb] - r[bb])));
            }
        }
    }
    for (int b = 0; b < nb; ++b) {
        for (int pass = 0; pass < 2; ++pass) {
            auto& w = W[static_cast<std::size_t>(b)][static_cast<std::size_t>(pass)];
            // For a half body, components 0, 2 and 4 are doubled and 1, 3 and 5 are zeroed.
            if (half == 1) {
                for (int k = 0; k < 6; k += 2) w[k] *= 2.0;
                for (int k = 1; k < 6; k += 2) w[k] = 0.0;
            }
            for (int k = 0; k < 6; ++k) loads[static_cast<std::size_t>(b)][pass][k] = static_cast<float>(w[k]);
        }
    }
    // Every panel gets a head, including panels skipped above.
    for (std::size_t p = 0; p < std::min(n, head.size()); ++p) head[p] = -q[p] - centroid[p][2];
}

void HSBodyPanelization(int msgunit, int half, const Vec3& R, int selection, int integrals, const Vec3& shift,
                        const Placing& place, const HullGeometry& g, bool types78, const SectionSet& sec1,
                        const SectionSet& sec2, float t, float tscale, const WaveInput& wave, Load6& load,
                        HeaveRollPitch& deriv, bool listings, int& status) {
    status = 0;
    PanelizationState& s = hs_body_state();
    // Unless the listings or the sections read every panel, only the panels that keep
    // wetted area get their properties and their head.
    const bool wet_only = !listings && sec1.count <= 0 && sec2.count <= 0;
    // When wet_only is set, the set is built without panel properties. WritePanelFiles then fills
    // them for wet panels only.
    BuildHullPanelSet(g, selection, types78, s.set, !wet_only);
    // An over-large panel set reports the needed count and returns with status 1, leaving load and
    // deriv unchanged.
    if (s.set.count > MAXBP0) {
        detail::WritePanelOverflow(msgunit, msg::ERR308_HYDROSTATICS, s.set.count);
        status = 1;
        return;
    }
    const int n = s.set.count;
    s.size(n);
    for (int p = 0; p < n; ++p) {
        const auto ip = static_cast<std::size_t>(p);
        if (wet_only) {
            // Only the vertex mean is known yet, and it is used to evaluate the wave for the
            // panel.
            s.centroid[ip] = VertexMean(s.set.vertices[ip]);
            continue;
        }
        const QuadPanelProperties& pr = s.set.props[ip];
        s.normal[ip] = {pr.axes[6], pr.axes[7], pr.axes[8]};
        s.area[ip] = pr.area;
        s.full_area[ip] = pr.area;
        s.centroid[ip] = pr.centroid;
    }
    const detail::ScaledWave sw(wave, t, tscale);
    detail::WritePanelFiles(s, n, sw, wave, place, listings, wet_only);

    std::array<std::array<Load6, 2>, 1> loads{};
    const std::array<Vec3, 1> refs{R};
    // Only body 1 is summed, so panels whose record names another body add nothing to load.
    PanelPressureLoads(1, half, std::span(s.set.records).first(static_cast<std::size_t>(n)), refs, s.centroid,
                       s.normal, s.area, s.q, loads, s.head);
    // The total load is the hydrostatic part plus the incident-wave part.
    for (int k = 0; k < 6; ++k) load[k] = loads[0][0][k] + loads[0][1][k];

    // Entries 0 to 2 are the area-weighted n_z and the x and y components of r x n. Entries 3 to 5
    // are the same terms weighted by -y, and 6 to 8 by x. deriv is written only when integrals is
    // 1.
    if (integrals == 1) {
        HeaveRollPitch d{};
        for (int p = 0; p < n; ++p) {
            const auto ip = static_cast<std::size_t>(p);
            const Vec3& c = s.centroid[ip];
            const Vec3& nn = s.normal[ip];
            const float A = s.area[ip];
            const Vec3 r{c[0] - R[0], c[1] - R[1], c[2] - R[2]};
            const float rxn_x = r[1] * nn[2] - r[2] * nn[1];
            const float rxn_y = r[2] * nn[0] - r[0] * nn[2];
            d[0] += A * nn[2];
            d[1] += A * rxn_x;
            d[2] += A * rxn_y;
            d[3] -= A * r[1] * nn[2];
            d[4] -= A * r[1] * rxn_x;
            d[5] -= A * r[1] * rxn_y;
            d[6] += A * r[0] * nn[2];
            d[7] += A * r[0] * rxn_x;
            d[8] += A * r[0] * rxn_y;
        }
        // For a half body, even entries are doubled and odd entries are zeroed.
        if (half == 1) {
            for (int k = 0; k < 9; k += 2) d[k] *= 2.0F;
            for (int k = 1; k < 9; k += 2) d[k] = 0.0F;
        }
        deriv = d;
    }

    if (sec1.count > 0 || sec2.count > 0) {
        // The section forces use panels shifted by shift. These have their own normals, while the
        // areas and heads come from the cut at the wave.
        detail::ShiftedPanels(s, n, shift);
        const auto recs = std::span<const PanelRecord>(s.set.records).first(static_cast<std::size_t>(n));
        if (sec1.count > 0) {
            SectionalPanelForces(half, recs, s.normal2, s.area, s.full_area, s.head, sec1.count, sec1.points, 1,
                                 sec1.a, sec1.b, sec1.results, s.vertices2);
        }
        if (sec2.count > 0) {
            // The second set is passed its b and a bounds in swapped order.
            SectionalPanelForces(half, recs, s.normal2, s.area, s.full_area, s.head, sec2.count, sec2.points, 2,
                                 sec2.b, sec2.a, sec2.results, s.vertices2);
        }
    }
}

namespace detail {

void ShiftedPanels(PanelizationState& s, int n, const Vec3& shift) {
    const auto k = static_cast<std::size_t>(n);
    s.vertices2.resize(k);
    s.centroid2.resize(k);
    s.normal2.resize(k);
    QuadPanelProperties pr;
    for (std::size_t p = 0; p < k; ++p) {
        Quad q = s.set.vertices[p];
        // i % 3 picks the coordinate of each of the four x, y, z vertex triples.
        for (int i = 0; i < 12; ++i) q[static_cast<std::size_t>(i)] -= shift[static_cast<std::size_t>(i % 3)];
        PanelProperties(0, q, pr);
        s.vertices2[p] = q;
        s.centroid2[p] = pr.centroid;
        s.normal2[p] = {pr.axes[6], pr.axes[7], pr.axes[8]};
        // full_area is replaced by the area of the shifted panel.
        s.full_area[p] = pr.area;
    }
}

// The properties of the panels the surface at their centroid leaves wet at a vertex at
// least (the set was built without them); a dry panel gets no area and no normal.
void WetPanelProperties(PanelizationState& s, std::span<const float> eta) {
    for (std::size_t p = 0; p < eta.size(); ++p) {
        const Quad& v = s.set.vertices[p];
        // A surface at or below the lowest vertex, or a NaN eta, leaves the panel dry. This
        // matches the strict z < e test in the cut.
        if (!(eta[p] > std::min({v[2], v[5], v[8], v[11]}))) {
            s.normal[p] = {0.0F, 0.0F, 0.0F};
            s.area[p] = 0.0F;
            s.full_area[p] = 0.0F;
            continue;
        }
        QuadPanelProperties& pr = s.set.props[p];
        PanelProperties(0, v, pr);
        s.normal[p] = {pr.axes[6], pr.axes[7], pr.axes[8]};
        s.area[p] = pr.area;
        s.full_area[p] = pr.area;
        s.centroid[p] = pr.centroid;
    }
}

void WritePanelFiles(PanelizationState& s, int n, const ScaledWave& sw, const WaveInput& wave, const Placing& place,
                     bool listings, bool wet_only) {
    const auto k = static_cast<std::size_t>(n);
    std::vector<float>& pts = s.points;
    pts.resize(3 * k);
    // Centroids are placed before the first wave evaluation, one x, y, z triple per panel.
    for (std::size_t p = 0; p < k; ++p) {
        const Vec3 P = placed(place, s.centroid[p]);
        std::copy(P.begin(), P.end(), pts.begin() + static_cast<std::ptrdiff_t>(3 * p));
    }
    // A panel keeps its first head only when it lies wholly under the surface (the cut
    // moves the centroid of a panel it crosses, and a dry one carries no pressure).
    s.level.clear();
    if (wet_only) {
        s.level.resize(k);
        for (std::size_t p = 0; p < k; ++p) {
            const Quad& v = s.set.vertices[p];
            // The level of a panel is its highest vertex z.
            s.level[p] = std::max({v[2], v[5], v[8], v[11]});
        }
    }
    seaway::WaveResults& r = s.wave;
    EvaluateAt(sw, wave, pts, r, s.level);
    std::vector<float>& eta = s.eta;
    eta.assign(k, 0.0F);
    for (std::size_t p = 0; p < k; ++p) {
        // Missing wave results read as 0.
        eta[p] = p < r.eta.size() ? r.eta[p] : 0.0F;
        s.q[p] = p < r.phit.size() ? r.phit[p] : 0.0F;
    }
    // Wet panels get their properties only now, after eta is known and before the cut that needs
    // their whole area.
    if (wet_only) WetPanelProperties(s, eta);
    bool open0 = false, open1 = false;
    if (listings) {
        int st = 0;
        // Each listing is written only if its open succeeds. The first shows heads before the cut,
        // the second shows heads after it.
        core::OPNFIXED(68, place.local ? "cpanl0.out" : "cpang0.out", 0, st);
        open0 = st == 0;
        core::OPNFIXED(69, place.local ? "cpanl.out" : "cpang.out", 0, st);
        open1 = st == 0;
        if (open0) core::write(68, msg::PANEL_LISTING_TIME, "timec=", sw.time);
        if (open1) core::write(69, msg::PANEL_LISTING_TIME, "timec=", sw.time);
    }
    // Each line holds the placed point, the 1-based panel number, eta, q, the body-frame centroid
    // and the area.
    auto line = [&](int unit, std::size_t p, const float* P, float e) {
        const Vec3& c = s.centroid[p];
        core::write(unit, msg::PANEL_LISTING_LINE, P[0], P[1], P[2], static_cast<int>(p + 1), e, s.q[p], c[0], c[1],
                    c[2], s.area[p]);
    };
    if (open0) {
        for (std::size_t p = 0; p < k; ++p) line(68, p, &pts[3 * p], eta[p]);
    }
    s.moved.assign(k, 0);
    CutPanelsAtElevation(s, n, eta, s.moved);
    // The moved centroids are evaluated again, all in one call.
    s.which.clear();
    s.again.clear();
    for (std::size_t p = 0; p < k; ++p) {
        if (!s.moved[p]) continue;
        s.which.push_back(p);
        const Vec3 P = placed(place, s.centroid[p]);
        s.again.insert(s.again.end(), P.begin(), P.end());
        // pts takes the moved centroid, so the second listing shows where each head was evaluated
        // again.
        std::copy(P.begin(), P.end(), pts.begin() + static_cast<std::ptrdiff_t>(3 * p));
    }
    // No level is passed, so the moved centroids get the plain evaluation.
    EvaluateAt(sw, wave, s.again, r);
    for (std::size_t i = 0; i < s.which.size(); ++i) {
        // Results come back in the order of which.
        eta[s.which[i]] = i < r.eta.size() ? r.eta[i] : 0.0F;
        s.q[s.which[i]] = i < r.phit.size() ? r.phit[i] : 0.0F;
    }
    if (open1) {
        for (std::size_t p = 0; p < k; ++p) line(69, p, &pts[3 * p], eta[p]);
    }
    if (open0) core::FREEUNIT(68);
    if (open1) core::FREEUNIT(69);
}

}  // namespace detail

}  // namespace zeview::hull
