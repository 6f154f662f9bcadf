// wetted_hull.cpp: FHSV, the wetted hull in the incident wave over a shared vertex table
// (volume, centre of buoyancy, waterplane integrals, pressure load), with its cut
// (CutPanelsAtWave), the prism volume of a panel, and the linear restoring model built
// from its results (HydrostaticRestoringMatrix, AddRestoringLoad).
#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "hull/hull.hpp"
#include "hull/messages.hpp"
#include "hull/panelization.hpp"

namespace zeview::hull {

namespace {

// Whether a component with type code `code` takes part under `selection`. Selection 0 admits codes
// 0 and 2, and 1 admits 0, 1 and 2. Selections 3 and 4 admit only themselves, 5 and above admit
// only the equal code, and 2 or a negative selection admit none. With types78 set, codes 7 and 8
// are admitted whatever the selection, so selection 3 then takes codes 3, 7 and 8.
bool selected78(int selection, int code, bool types78) {
    if (types78 && (code == 7 || code == 8)) return true;
    switch (selection) {
    case 0: return code == 0 || code == 2;
    case 1: return code == 0 || code == 1 || code == 2;
    case 3: return code == 3;
    case 4: return code == 4;
    default: return selection >= 5 && code == selection;
    }
}

// Vertex v of the table, by 0-based index, as a Vec3; the index is not checked against the table's
// size here.
Vec3 point(std::span<const config::Point3> B, int v) { return B[static_cast<std::size_t>(v)]; }

// The sum of the tetrahedra from O over the triangles of a closed surface.
struct TetraSum {
    // O is the common apex of every tetrahedron; for a closed surface the summed volume and
    // moments do not depend on where O lies.
    Vec3 O{};
    // Running totals in double of the volume and its first moments in x, y and z. Each
    // tetrahedron's share comes in float from TetraVolumeMoments and is widened before it is
    // added, so a long sum keeps its digits.
    double v = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
    void add(const Vec3& a, const Vec3& b, const Vec3& c) {
        float tv = 0.0F, tx = 0.0F, ty = 0.0F, tz = 0.0F;
        TetraVolumeMoments(tv, tx, ty, tz, O, a, b, c);
        v += tv;
        mx += tx;
        my += ty;
        mz += tz;
    }
};

}  // namespace

// Volume and first moments of the prism between a quad panel and the plane y = 0, read from quad
// as four corners of x, y, z in turn. The prism's closed surface is cut into twelve triangles
// whose tetrahedra from one apex are summed. The totals come back negated, and their sign follows
// the panel's vertex order; volume_and_waterplane subtracts them again.
void PanelPrismVolume(std::span<const float, 12> quad, float& v, float& vx, float& vy, float& vz) {
    std::array<Vec3, 4> P{}, Q{};
    for (int k = 0; k < 4; ++k) {
        P[k] = {quad[3 * k], quad[3 * k + 1], quad[3 * k + 2]};
        Q[k] = {P[k][0], 0.0F, P[k][2]};  // the projection on y = 0
    }
    TetraSum s;
    // The apex sits at the mean x and z of the corners and at half their mean y, midway between
    // the panel and its projection; with corners at y = 2, 2, 4, 4 it lies at y = 1.5.
    s.O = {(P[0][0] + P[1][0] + P[2][0] + P[3][0]) / 4.0F, (P[0][1] + P[1][1] + P[2][1] + P[3][1]) / 8.0F,
           (P[0][2] + P[1][2] + P[2][2] + P[3][2]) / 4.0F};
    // The panel in its vertex order, the projection reversed and the four sides, so the
    // surface is closed and oriented as the panel.
    s.add(P[0], P[1], P[2]);
    s.add(P[0], P[2], P[3]);
    s.add(Q[0], Q[3], Q[2]);
    s.add(Q[0], Q[2], Q[1]);
    // Side i joins panel edge i to j with the same edge of the projection, as two triangles; with
    // j = (i + 1) % 4 the last side runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        s.add(P[j], P[i], Q[i]);
        s.add(P[j], Q[i], Q[j]);
    }
    v = static_cast<float>(-s.v);
    vx = static_cast<float>(-s.mx);
    vy = static_cast<float>(-s.my);
    vz = static_cast<float>(-s.mz);
}

// Cuts each quad panel at the incident wave and keeps its wet part as one or two sub-panels in
// sub, with the waterline piece of the cut in segs. A corner is wet when eta at its vertex lies
// above its z. k and ng count every sub-panel and segment the panels give, even those that find no
// room in sub, segs or seg_panel, so a caller can compare them with the room it gave and cut
// again, as cut_at_wave does.
void CutPanelsAtWave(std::span<const config::Point3> B, std::span<const std::array<int, 4>> panels,
                     std::span<const float> eta, int& k, std::span<Quad> sub, int& ng, std::span<int> seg_panel,
                     std::span<std::array<float, 6>> segs) {
    k = 0;
    ng = 0;
    // store counts first and writes only while k fits in sub; a sub-panel is kept as twelve
    // floats, corner after corner.
    auto store = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        ++k;
        if (static_cast<std::size_t>(k) > sub.size()) return;
        Quad& q = sub[static_cast<std::size_t>(k - 1)];
        const Vec3* v[4] = {&a, &b, &c, &d};
        for (int i = 0; i < 4; ++i) std::copy(v[i]->begin(), v[i]->end(), q.begin() + 3 * i);
    };
    // Each segment records in seg_panel the count k as it stands, the 1-based number of the
    // sub-panel stored just before it, since each segment call below follows its store calls; in
    // the three-wet case that is the second sub-panel.
    auto segment = [&](const Vec3& q1, const Vec3& q2) {
        ++ng;
        if (static_cast<std::size_t>(ng) > segs.size() || static_cast<std::size_t>(ng) > seg_panel.size()) return;
        segs[static_cast<std::size_t>(ng - 1)] = {q1[0], q1[1], q1[2], q2[0], q2[1], q2[2]};
        seg_panel[static_cast<std::size_t>(ng - 1)] = k;
    };
    for (const auto& pn : panels) {
        std::array<Vec3, 4> V{};
        std::array<float, 4> h{};
        // wet and dry hold 1-based corner numbers in ascending order, which the adjacent-pair test
        // of the two-wet case relies on.
        std::array<int, 4> wet{}, dry{};
        int nw = 0, nd = 0;
        for (int i = 0; i < 4; ++i) {
            const int v = pn[static_cast<std::size_t>(i)];
            V[i] = point(B, v);
            h[i] = eta[static_cast<std::size_t>(v)];
            // The comparison is strict, so a corner exactly at the wave height counts as dry; the
            // heights are compared with the z of B as given.
            if (h[i] > V[i][2]) {
                wet[nw++] = i + 1;
            } else {
                dry[nd++] = i + 1;
            }
        }
        // Vv maps a 1-based corner number to its point. S gives the cut point on the edge from
        // corner a to corner b, from EdgePointAtSurface with both corners' wave heights.
        auto Vv = [&](int i) -> const Vec3& { return V[static_cast<std::size_t>(i - 1)]; };
        auto S = [&](int a, int b) {
            return EdgePointAtSurface(Vv(a), Vv(b), h[static_cast<std::size_t>(a - 1)], h[static_cast<std::size_t>(b - 1)]);
        };
        int prev = 0, next = 0;
        switch (nw) {
        // A panel with no wet corner adds neither a sub-panel nor a segment; a fully wet panel is
        // stored whole with no segment.
        case 0:
            break;
        case 4:
            store(V[0], V[1], V[2], V[3]);
            break;
        // One wet corner: the wet part is the triangle from that corner to the cut points on its
        // two edges, stored as a quad whose fourth corner repeats the first.
        case 1: {
            const int a = wet[0];
            CyclicNeighbours(a, 4, prev, next);
            const Vec3 q1 = S(a, next), q2 = S(a, prev);
            store(Vv(a), q1, q2, Vv(a));
            segment(q1, q2);
            break;
        }
        // Two wet corners. When b follows a directly, the wet quad runs b, the cut on b's edge to
        // its next corner, the cut on a's edge to its previous corner, then a. Otherwise it runs
        // a, the cut on a's edge to its next corner, the cut on b's edge to its previous corner,
        // then b. For corners 1 and 4 that is 1, cut on 1-2, cut on 4-3, 4, which keeps the
        // panel's turning sense.
        case 2: {
            const int a = wet[0], b = wet[1];
            int pa = 0, na = 0, pb = 0, nb = 0;
            CyclicNeighbours(a, 4, pa, na);
            CyclicNeighbours(b, 4, pb, nb);
            Vec3 q1{}, q2{};
            if (b == a + 1) {
                q1 = S(b, nb);
                q2 = S(a, pa);
                store(Vv(b), q1, q2, Vv(a));
            } else {
                q1 = S(a, na);
                q2 = S(b, pb);
                store(Vv(a), q1, q2, Vv(b));
            }
            segment(q1, q2);
            break;
        }
        // Three wet corners: d is the dry corner and e the one opposite it, found as the next of
        // d's next. The wet pentagon (prev, cut on d-prev, cut on d-next, next, e) is stored as
        // the triangle e, prev, cut on d-prev with e repeated, and the quad e, cut on d-prev, cut
        // on d-next, next. With d = 2 that gives e = 4, prev = 1 and next = 3.
        default: {
            const int d = dry[0];
            CyclicNeighbours(d, 4, prev, next);
            int pe = 0, e = 0;
            CyclicNeighbours(next, 4, pe, e);
            const Vec3 q1 = S(d, next), q2 = S(d, prev);
            store(Vv(e), Vv(prev), q2, Vv(e));
            store(Vv(e), q2, q1, Vv(next));
            segment(q1, q2);
            break;
        }
        }
    }
}

namespace {

// The wetted hull of one call, step by step over its own record: the counts of the
// selection, the room, the shared vertex table and its panels, the wave at the placed
// vertices, the cut at the wave, the drawing files, then the pressure load and the volume
// with its waterplane.
struct WettedHull {
    // msgunit takes the messages. half == 1 completes the loads and waterplane as if mirrored in y
    // = 0, doubling the terms even in y and zeroing those odd in y.
    int msgunit, half;
    // R is the point the moments of the pressure load are taken about.
    const Vec3& R;
    int selection;
    const Placing& place;
    const HullGeometry& g;
    // types78 and selection choose the components through selected78; loads and volume say which
    // results FHSV asked for.
    bool types78;
    const WaveInput& wave;
    FHSVResult& r;
    bool loads, volume;

    // Counts read from g, clamped to what its arrays hold.
    int nnode = 0, nelem = 0, ncomp = 0;
    // Upper bounds on vertices and panels, used to reserve room before the table is built.
    long long nv = 0, np = 0;
    // B holds the vertices as the geometry gives them and C the same vertices placed by place; the
    // cut and the sub-panels use B, and the wave is evaluated at C.
    std::vector<config::Point3> B, C;
    std::vector<std::array<int, 4>> panels;
    // sub, seg_panel and segs are sized by cut_at_wave; only their first nsub and nseg entries are
    // results.
    std::vector<Quad> sub;
    std::vector<int> seg_panel;
    std::vector<std::array<float, 6>> segs;
    // res is filled first with the wave at the vertices and later overwritten with the wave at the
    // sub-panel centroids.
    seaway::WaveResults res;
    // sw is built in wave_at_vertices and reused by pressure_load, so that call order is required.
    std::optional<detail::ScaledWave> sw;
    std::vector<float> eta;
    std::size_t nsub = 0, nseg = 0;

    // Vertex and panel counts of the selection, in 64 bits.
    void count();
    // False, with the messages, when the room cannot be had.
    bool allocate();
    void vertex_table();
    void wave_at_vertices(float t, float tscale);
    void cut_at_wave();
    void write_panels(int panel_unit, float length_scale) const;
    void write_waterline(int wl_unit, float length_scale) const;
    void pressure_load();
    void volume_and_waterplane();
};

// Clamps each count to the arrays behind it, and ncomp also to MAXCMP. It then adds, for each
// selected component, its stations times waterlines to nv and its grid cells to np. A component of
// 10 stations by 5 waterlines adds 50 vertices and 9 × 4 = 36 panels; one with a single waterline
// adds vertices and no panel. Elements that vertex_table later rejects are still counted, so np is
// an upper bound.
void WettedHull::count() {
    nnode = std::clamp(g.nnode, 0, static_cast<int>(g.nodes.size()));
    nelem = std::clamp(g.nelem, 0, static_cast<int>(g.elements.size()));
    ncomp = std::clamp(std::min({g.ncomp, static_cast<int>(g.KCTYPE.size()), static_cast<int>(g.XYZ.size()),
                                 static_cast<int>(g.KSTA.size()), static_cast<int>(g.KWL.size())}),
                       0, config::MAXCMP);
    nv = nnode;
    np = nelem;
    for (int c = 0; c < ncomp; ++c) {
        const auto ic = static_cast<std::size_t>(c);
        if (!selected78(selection, g.KCTYPE[ic], types78)) continue;
        const long long ns = std::clamp(g.KSTA[ic], 0, config::MAXSTA), nw = std::clamp(g.KWL[ic], 0, config::MAXWL);
        nv += ns * nw;
        if (ns > 1 && nw > 1) np += (ns - 1) * (nw - 1);
    }
}

// B and panels only reserve, since vertex_table appends to them, while C is sized in full because
// wave_at_vertices writes it by index. The counts in the message are capped at 99999 to fit their
// fields.
bool WettedHull::allocate() {
    try {
        B.reserve(static_cast<std::size_t>(nv));
        C.resize(static_cast<std::size_t>(nv));
        panels.reserve(static_cast<std::size_t>(np));
    } catch (const std::bad_alloc&) {
        core::write(msgunit, msg::FHSV_ALLOC, msg::FHSV_ALLOC_TEXT, static_cast<int>(std::min<long long>(nv, 99999)),
                    " nphs=", static_cast<int>(std::min<long long>(np, 99999)));
        core::error_line(6, std::string(msg::FHSV_ALLOC_ERR.text()));
        return false;
    }
    return true;
}

// The mesh's nodes and elements, then each selected component's stations by waterlines.
void WettedHull::vertex_table() {
    // The mesh nodes come first, so an element's 1-based node number n names vertex n − 1 of the
    // table.
    for (int i = 0; i < nnode; ++i) B.push_back(g.nodes[static_cast<std::size_t>(i)]);
    for (int e = 0; e < nelem; ++e) {
        std::array<int, 4> pn{};
        bool ok = true;
        for (int k = 0; k < 4; ++k) {
            const int n = g.elements[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)];
            // An element with any node number outside 1..nnode is left out whole.
            ok = ok && n >= 1 && n <= nnode;
            pn[static_cast<std::size_t>(k)] = n - 1;
        }
        if (ok) panels.push_back(pn);
    }
    for (int c = 0; c < ncomp; ++c) {
        const auto ic = static_cast<std::size_t>(c);
        if (!selected78(selection, g.KCTYPE[ic], types78)) continue;
        const config::ComponentPoints& P = g.XYZ[ic];
        const int ns = std::clamp(g.KSTA[ic], 0, config::MAXSTA), nw = std::clamp(g.KWL[ic], 0, config::MAXWL);
        // The component's vertices follow everything before them; offset is the index of its
        // first.
        const int offset = static_cast<int>(B.size());
        for (int j = 1; j <= nw; ++j) {
            // Station runs fastest: vertex (i, j) sits at offset + (j − 1)·ns + (i − 1), so with
            // ns = 3 station 2 of waterline 2 is offset + 4.
            for (int i = 1; i <= ns; ++i) B.push_back({P(1, i, j), P(2, i, j), P(3, i, j)});
        }
        auto vertex = [&](int i, int j) { return offset + (j - 1) * ns + (i - 1); };
        for (int j = 1; j < nw; ++j) {
            // Each cell's corners run (i, j), (i, j+1), (i+1, j+1), (i+1, j).
            for (int i = 1; i < ns; ++i) panels.push_back({vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1), vertex(i + 1, j)});
        }
    }
}

// Places every vertex into C and flattens the placed points to x, y, z triples for
// EvalIncidentWave, which gets the scaled wave built from wave, t and tscale. eta gets one height
// per vertex, and vertices beyond what res.eta holds keep 0. With no vertices the evaluation is
// skipped.
void WettedHull::wave_at_vertices(float t, float tscale) {
    const auto n_v = B.size();
    std::vector<float> pts(3 * n_v);
    for (std::size_t v = 0; v < n_v; ++v) {
        C[v] = detail::placed(place, B[v]);
        std::copy(C[v].begin(), C[v].end(), pts.begin() + static_cast<std::ptrdiff_t>(3 * v));
    }
    sw.emplace(wave, t, tscale);
    eta.assign(n_v, 0.0F);
    if (n_v > 0) {
        seaway::EvalIncidentWave(sw->time, sw->field, wave.rate, wave.depth, static_cast<int>(n_v), pts, 1, 1, res);
        for (std::size_t v = 0; v < n_v && v < res.eta.size(); ++v) eta[v] = res.eta[v];
    }
}

// Room for the sub-panels from the share of submerged vertices, plus 10%; a cut that needs
// more is made again with the room it asked for.
void WettedHull::cut_at_wave() {
    const auto n_v = B.size();
    std::size_t below = 0;
    // The share counts placed vertices lying below the wave.
    for (std::size_t v = 0; v < n_v; ++v) below += C[v][2] < eta[v] ? 1 : 0;
    const auto npan = panels.size();
    std::size_t m = 0;
    if (n_v > 0) {
        // With 400 vertices of which 100 are below, and 300 panels, m = (0.25 + 0.1) × 300 = 105,
        // capped at the panel count.
        m = static_cast<std::size_t>((static_cast<double>(below) / static_cast<double>(n_v) + 0.1) * static_cast<double>(npan));
        m = std::min(m, npan);
    }
    // Segments are only needed for the waterplane, so without volume none get room; ng is still
    // counted but then ignored.
    std::size_t s = volume ? m / 5 : 0;
    sub.resize(m);
    // The vectors keep at least one element, while the spans handed to the cut have exactly m and
    // s entries, so s = 0 gives empty spans.
    seg_panel.resize(std::max<std::size_t>(s, 1));
    segs.resize(std::max<std::size_t>(s, 1));
    int k = 0, ng = 0;
    auto cut = [&]() {
        CutPanelsAtWave(B, panels, eta, k, std::span(sub).first(m), ng, std::span(seg_panel).first(s),
                        std::span(segs).first(s));
    };
    cut();
    bool again = false;
    // The first pass counted every sub-panel and segment, so the second pass is given exactly that
    // room; its input is unchanged, so STOPRUN is reached only if its counts differ.
    if (static_cast<std::size_t>(k) > m) {
        core::write_line(msgunit, std::string(msg::FHSV_REALLOC_PANELS));
        m = static_cast<std::size_t>(k);
        sub.assign(m, Quad{});
        again = true;
    }
    if (volume && static_cast<std::size_t>(ng) > s) {
        core::write_line(msgunit, std::string(msg::FHSV_REALLOC_SEGMENTS));
        s = static_cast<std::size_t>(ng);
        seg_panel.assign(s, 0);
        segs.assign(s, {});
        again = true;
    }
    if (again) {
        cut();
        if (static_cast<std::size_t>(k) > m || (volume && static_cast<std::size_t>(ng) > s)) {
            core::STOPRUN(1, msg::FHSV_LOGIC);
        }
    }
    nsub = static_cast<std::size_t>(k);
    nseg = volume ? static_cast<std::size_t>(ng) : 0;
}

// Writes nothing when panel_unit is not positive. Otherwise it writes the point count, then each
// sub-panel's four corners scaled by length_scale, in the frame of B; the first three corners
// carry flag 2 and the fourth flag 3.
void WettedHull::write_panels(int panel_unit, float length_scale) const {
    if (panel_unit <= 0) return;
    core::write(panel_unit, msg::FHSV_COUNT, 4 * static_cast<int>(nsub));
    for (std::size_t p = 0; p < nsub; ++p) {
        for (int i = 0; i < 4; ++i) {
            const float* x = sub[p].data() + 3 * i;
            core::write(panel_unit, msg::FHSV_PANEL_POINT, x[0] * length_scale, x[1] * length_scale,
                        x[2] * length_scale, i < 3 ? 2 : 3);
        }
    }
}

// Unlike the panels, the segment ends are placed by place before they are scaled and written, each
// pair flagged 0 for its start and 1 for its end.
void WettedHull::write_waterline(int wl_unit, float length_scale) const {
    if (wl_unit <= 0) return;
    core::write(wl_unit, msg::FHSV_COUNT, 2 * static_cast<int>(nseg));
    for (std::size_t i = 0; i < nseg; ++i) {
        for (int e = 0; e < 2; ++e) {
            const Vec3 q = detail::placed(place, {segs[i][3 * e], segs[i][3 * e + 1], segs[i][3 * e + 2]});
            core::write(wl_unit, msg::FHSV_WL_POINT, q[0] * length_scale, q[1] * length_scale, q[2] * length_scale, e);
        }
    }
}

// Takes each sub-panel's area, centroid and normal, evaluates the wave at the placed centroids
// through EvaluateAt, and sums the pressure force and its moment about R. A centroid missing from
// res.phit counts with phit 0.
void WettedHull::pressure_load() {
    std::vector<Vec3> cen(nsub), nrm(nsub);
    std::vector<float> area(nsub), lp(3 * nsub);
    for (std::size_t p = 0; p < nsub; ++p) {
        nrm[p] = {0.0F, 0.0F, 0.0F};
        QuadAreaCentroidNormal(sub[p], cen[p], nrm[p], area[p]);
        const Vec3 P = detail::placed(place, cen[p]);
        std::copy(P.begin(), P.end(), lp.begin() + static_cast<std::ptrdiff_t>(3 * p));
    }
    detail::EvaluateAt(*sw, wave, lp, res);
    std::array<double, 6> acc{};
    for (std::size_t p = 0; p < nsub; ++p) {
        const float q = p < res.phit.size() ? res.phit[p] : 0.0F;
        // The panel's force is −(phit + z)·area along its normal, z being the centroid's height as
        // cut; a panel of area 2 at z = −1 with phit 0 gives f = 2 and the force 2n.
        const double f = -(static_cast<double>(q) + cen[p][2]) * area[p];
        const Vec3 d{cen[p][0] - R[0], cen[p][1] - R[1], cen[p][2] - R[2]};
        const Vec3& n = nrm[p];
        acc[0] += f * n[0];
        acc[1] += f * n[1];
        acc[2] += f * n[2];
        // Moments are d × (f n), with d running from R to the centroid.
        acc[3] += f * (d[1] * n[2] - d[2] * n[1]);
        acc[4] += f * (d[2] * n[0] - d[0] * n[2]);
        acc[5] += f * (d[0] * n[1] - d[1] * n[0]);
    }
    // Mirrored in y = 0, the x and z forces and the y moment double, while the y force and the x
    // and z moments cancel.
    if (half == 1) {
        for (int i = 0; i < 6; i += 2) acc[i] *= 2.0;
        for (int i = 1; i < 6; i += 2) acc[i] = 0.0;
    }
    for (int i = 0; i < 6; ++i) r.load[i] = static_cast<float>(acc[i]);
}

// Sums the prism volumes and moments of the sub-panels into the volume and its centre, then the
// waterline segments into six line integrals. sign records, per sub-panel, whether −(sum of corner
// y)·volume is non-negative. A segment takes the sign of the sub-panel that owns it, or +1 when
// its owner number is out of range.
void WettedHull::volume_and_waterplane() {
    std::vector<float> sign(nsub, 1.0F);
    double V = 0.0, Mx = 0.0, My = 0.0, Mz = 0.0;
    for (std::size_t p = 0; p < nsub; ++p) {
        float vp = 0.0F, vx = 0.0F, vy = 0.0F, vz = 0.0F;
        PanelPrismVolume(sub[p], vp, vx, vy, vz);
        const Quad& q = sub[p];
        sign[p] = -(q[1] + q[4] + q[7] + q[10]) * vp >= 0.0F ? 1.0F : -1.0F;
        V -= vp;
        Mx -= vx;
        My -= vy;
        Mz -= vz;
    }
    // With |V| ≤ 1e-10 the raw moments are returned in place of the centre, avoiding a division by
    // a vanishing volume.
    if (std::fabs(V) > 1.0e-10) {
        r.centre_of_buoyancy = {static_cast<float>(Mx / V), static_cast<float>(My / V), static_cast<float>(Mz / V)};
    } else {
        r.centre_of_buoyancy = {static_cast<float>(Mx), static_cast<float>(My), static_cast<float>(Mz)};
    }
    WaterplaneIntegrals w{};
    for (std::size_t i = 0; i < nseg; ++i) {
        double xa = segs[i][0], ya = segs[i][1], xb = segs[i][3], yb = segs[i][4];
        // Each segment is turned to run toward larger x, so d = xb − xa is not negative, and the
        // sign of its share rests on its owner's sign.
        if (xb < xa) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        const int owner = seg_panel[i];
        const double sg = owner >= 1 && static_cast<std::size_t>(owner) <= nsub ? sign[static_cast<std::size_t>(owner - 1)] : 1.0;
        // With y linear along the segment, y = (c + dy·x)/d, and the terms are the exact integrals
        // over x from xa to xb of y, x·y, x²·y, y³/3, y²/2 and x·y²/2. By Green's theorem, over a
        // closed waterline they equal, up to one common sign, the area and the area integrals of
        // x, x², y², y and x·y. For (0,1) to (2,3), w0 gains 4 and w4 gains 2·13/6 = 13/3.
        const double d = xb - xa, c = ya * xb - yb * xa, q2 = xa * xa + xa * xb + xb * xb, s2 = xa * xa + xb * xb;
        const double dy = yb - ya;
        w[0] += static_cast<float>(sg * d * (ya + yb) / 2.0);
        w[1] += static_cast<float>(sg * ((xa + xb) * c / 2.0 + q2 * dy / 3.0));
        w[2] += static_cast<float>(sg * (q2 * c / 3.0 + s2 * (xa + xb) * dy / 4.0));
        w[3] += static_cast<float>(sg * (ya * ya + yb * yb) * d * (ya + yb) / 12.0);
        w[4] += static_cast<float>(sg * d * (ya * ya + ya * yb + yb * yb) / 6.0);
        // w5 divides by d, so a segment with d ≤ 1e-9 adds nothing to it; the other five carry a
        // factor d or cancel as d goes to 0.
        if (d > 1.0e-9) {
            w[5] += static_cast<float>(sg * ((6.0 * c * c + 3.0 * s2 * dy * dy) * (xa + xb) + 8.0 * q2 * c * dy) / (24.0 * d));
        }
    }
    float vol = static_cast<float>(V);
    // Mirrored in y = 0, the terms even in y (w0 to w3) and the volume double, while those odd in
    // y (w4, w5) and the centre's y vanish.
    if (half == 1) {
        for (int i = 0; i < 4; ++i) w[i] *= 2.0F;
        w[4] = 0.0F;
        w[5] = 0.0F;
        vol *= 2.0F;
        r.centre_of_buoyancy[1] = 0.0F;
    }
    r.volume = vol;
    r.w = w;
}

}  // namespace

// icalc 0 and 1 ask for the pressure load, 2 for the volume and waterplane, and 3 and 4 for both.
// Any other value writes a message and returns status 2, and a failed allocation returns status 1.
// The steps run in this order because the cut needs eta and the load reuses the scaled wave, both
// set by wave_at_vertices; r gets only the parts asked for.
void FHSV(int msgunit, int icalc, int half, const Vec3& R, int selection, const Placing& place,
          const HullGeometry& g, bool types78, float t, float tscale, const WaveInput& wave, FHSVResult& r,
          int panel_unit, int wl_unit, float length_scale, int& status) {
    status = 0;
    const bool loads = icalc == 0 || icalc == 1 || icalc == 3 || icalc == 4;
    const bool volume = icalc >= 2 && icalc <= 4;
    if (!loads && !volume) {
        core::write(msgunit, msg::FHSV_ICALC, msg::FHSV_ICALC_TEXT, icalc);
        status = 2;
        return;
    }
    WettedHull h{msgunit, half, R, selection, place, g, types78, wave, r, loads, volume};
    h.count();
    if (!h.allocate()) {
        status = 1;
        return;
    }
    h.vertex_table();
    h.wave_at_vertices(t, tscale);
    h.cut_at_wave();
    h.write_panels(panel_unit, length_scale);
    h.write_waterline(wl_unit, length_scale);
    if (loads) h.pressure_load();
    if (volume) h.volume_and_waterplane();
}

// Fills a 6 × 6 matrix stored column by column: entry (i, j), both 1-based, sits at (j − 1)·6 + (i
// − 1), so at(3, 4) is C[20]. Only rows and columns 3 to 5 are set, from the waterplane integrals
// and d = (zB − zG)·V; all others stay 0.
void HydrostaticRestoringMatrix(const Vec3& G, float V, const Vec3& B, const WaterplaneIntegrals& W,
                                std::array<float, 36>& C) {
    C.fill(0.0F);
    auto at = [&C](int i, int j) -> float& { return C[static_cast<std::size_t>((j - 1) * 6 + (i - 1))]; };
    const float d = (B[2] - G[2]) * V;
    at(3, 3) = -W[0];
    at(3, 4) = at(4, 3) = -W[4];
    at(3, 5) = at(5, 3) = W[1];
    // The heave row's sign: a heel or trim is resisted by V GM = V (zB - zG) + the second
    // moment of the waterplane, so both terms enter with the sign of -W1.
    at(4, 4) = -d - W[3];
    // The roll–pitch coupling uses w5, the same integral AddRestoringLoad uses for it.
    at(4, 5) = at(5, 4) = W[5];
    at(5, 5) = -d - W[2];
}

// Linear restoring load for the change from pose P0 to P1. The heave force F3 and the moments M4,
// M5 are the matrix terms of HydrostaticRestoringMatrix without its volume terms, applied to the
// heave, roll and pitch changes. The moments are turned by the yaw change, then by the r0 that
// ROTM6T gives for P0. The moment of F about q is added, with p − q turned by r1 from P1.
void AddRestoringLoad(const Load6& P0, const Load6& P1, const Vec3& p, float F, const Vec3& q,
                      const WaterplaneIntegrals& W, std::span<float> L1, std::span<float> L2) {
    Load6 D{};
    for (int i = 0; i < 6; ++i) D[i] = P1[i] - P0[i];
    const float dz = D[2], dphi = D[3], dtheta = D[4], dpsi = D[5];
    const float F3 = -W[0] * dz - W[4] * dphi + W[1] * dtheta;
    const float M4 = -W[4] * dz - W[3] * dphi + W[5] * dtheta;
    const float M5 = W[1] * dz + W[5] * dphi - W[2] * dtheta;
    // mm is (M4, M5, 0) turned about z by dpsi to first order: a yaw change of 0.1 adds −0.1·M5 to
    // x and 0.1·M4 to y.
    const Vec3 mm{M4 - dpsi * M5, M5 + dpsi * M4, 0.0F};
    std::array<float, 9> r0{}, r0t{}, r1{}, r1t{};
    core::ROTM6T(P0, r0, r0t);
    core::ROTM6T(P1, r1, r1t);
    Vec3 m{}, r{};
    core::MATVEC(r0, 3, 3, mm, m);
    const Vec3 pq{p[0] - q[0], p[1] - q[1], p[2] - q[2]};
    core::MATVEC(r1, 3, 3, pq, r);
    const Vec3 mF{r[1] * F, -r[0] * F, 0.0F};  // r x (0, 0, F)
    // Heave gets F3 plus F; the z moment comes only from m, since r × (0, 0, F) has no z part. The
    // four values go to L1[14] to L1[17] and L2[2] to L2[5], each only where the span reaches.
    const std::array<float, 4> add{F3 + F, m[0] + mF[0], m[1] + mF[1], m[2]};
    for (int i = 0; i < 4; ++i) {
        const auto row = static_cast<std::size_t>(2 + i);
        if (12 + row < L1.size()) L1[12 + row] += add[static_cast<std::size_t>(i)];
        if (row < L2.size()) L2[row] += add[static_cast<std::size_t>(i)];
    }
}

}  // namespace zeview::hull
