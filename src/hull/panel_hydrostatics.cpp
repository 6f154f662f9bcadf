// panel_hydrostatics.cpp: CalcPanelHydrostatics and CalcElementHydrostatics, the calm-water
// hydrostatics of a hull from its panels clipped at z = 0; ship_hull_geometry, the hull
// of the file read as the panel routines take it.
#include <algorithm>
#include <cmath>

#include "config/config.hpp"
#include "hull/panels.hpp"

namespace zeview::hull {

namespace {

// The running sums of one hydrostatic evaluation.
struct Sums {
    // S sums the clipped panel areas, A the waterplane area, Qx and Qy its first moments and Qxx
    // and Qyy its second moments about the axes; D ends as the largest panel depth.
    float S = 0.0F, A = 0.0F, Qx = 0.0F, Qxx = 0.0F, Qy = 0.0F, Qyy = 0.0F, D = 0.0F;
    // Volume and its moments accumulate in double; results divides the moments by V to get the
    // centre of buoyancy.
    double V = 0.0, Mx = 0.0, My = 0.0, Mz = 0.0;
    // any_point is also read by results, which mirrors the box only after widen has seen a point.
    bool any_panel = false, any_segment = false, any_point = false;
    // Waterline extents over the panels whose clip reported a waterline segment; when none did,
    // they stay zero and wl_length and wl_beam are not set.
    float xmin_w = 0.0F, xmax_w = 0.0F, ymin_w = 0.0F, ymax_w = 0.0F;

    // Grows the plan-view box by a point's x and y; z is ignored. The first point collapses all
    // four bounds onto itself, so the box passed in is overwritten, not merged.
    void widen(HullBox& box, const float* p) {
        if (!any_point) {
            box = {p[0], p[0], p[1], p[1]};
            any_point = true;
            return;
        }
        box.xmax = std::max(box.xmax, p[0]);
        box.xmin = std::min(box.xmin, p[0]);
        box.ymax = std::max(box.ymax, p[1]);
        box.ymin = std::min(box.ymin, p[1]);
    }
    // Clips one quadrilateral at the waterplane through ClipQuadAtWaterplane and adds each of its
    // sums to the running totals.
    void add(std::span<const float, 12> quad) {
        WaterplaneClip c;
        ClipQuadAtWaterplane(quad, c);
        S += c.area;
        V += c.volume;
        Mx += c.mx;
        My += c.my;
        Mz += c.mz;
        A += c.wp_area;
        Qx += c.wp_x;
        Qxx += c.wp_xx;
        Qy += c.wp_y;
        Qyy += c.wp_yy;
        // Only panels that cross the waterline widen the waterline extents; the first such panel
        // seeds them.
        if (c.waterline) {
            if (!any_segment) {
                xmin_w = c.seg_xmin;
                xmax_w = c.seg_xmax;
                ymin_w = c.seg_ymin;
                ymax_w = c.seg_ymax;
                any_segment = true;
            } else {
                xmin_w = std::min(xmin_w, c.seg_xmin);
                xmax_w = std::max(xmax_w, c.seg_xmax);
                ymin_w = std::min(ymin_w, c.seg_ymin);
                ymax_w = std::max(ymax_w, c.seg_ymax);
            }
        }
        // The first panel's depth is taken as it is, so D is the maximum over all panels even when
        // every depth is negative.
        D = any_panel ? std::max(D, c.depth) : c.depth;
        any_panel = true;
    }
    // half: whether the geometry is one side of a symmetric hull.
    void results(bool half, PanelHydrostatics& h, HullBox& box) const {
        // Starts from a default-initialised result, so fields not set below, such as the centre of
        // buoyancy when V is zero, keep their defaults.
        h = PanelHydrostatics{};
        // Centre of flotation as first moment over area, zero for an empty waterplane.
        h.xf = A != 0.0F ? Qx / A : 0.0F;
        h.yf = A != 0.0F ? Qy / A : 0.0F;
        if (V != 0.0) {
            const auto v = static_cast<float>(V);
            h.centre_of_buoyancy = {static_cast<float>(Mx / V), static_cast<float>(My / V), static_cast<float>(Mz / V)};
            // Parallel-axis shift of the waterplane second moment to the centre of flotation,
            // divided by volume; e.g. A = 10, xf = 2, Qxx = 50, V = 5 gives (50 - 40) / 5 = 2.
            h.bml = (Qxx - A * h.xf * h.xf) / v;
            h.bmt = (Qyy - A * h.yf * h.yf) / v;
        }
        // Keeps the side's own y of buoyancy before the half-hull branch below moves the centre
        // onto y = 0.
        h.yb_given = h.centre_of_buoyancy[1];
        h.wetted_area = S;
        h.volume = static_cast<float>(V);
        h.waterplane_area = A;
        h.depth = D;
        if (any_segment) {
            h.wl_length = xmax_w - xmin_w;
            h.wl_beam = ymax_w - ymin_w;
        }
        // The rest mirrors one side about y = 0: area and volume double, and the y centres go to
        // the centreline.
        if (!half) return;
        h.centre_of_buoyancy[1] = 0.0F;
        h.yf = 0.0F;
        // With yf on the centreline no parallel-axis term applies; Qyy and V both cover one side,
        // and doubling both would leave the ratio unchanged.
        if (V > 0.0) h.bmt = Qyy / static_cast<float>(V);
        h.wetted_area = 2.0F * S;
        h.volume = static_cast<float>(2.0 * V);
        h.waterplane_area = 2.0F * A;
        if (any_point) {
            // The box becomes symmetric about y = 0 from its wider side; e.g. ymin 0.5 and ymax 3
            // give -3 to 3.
            box.ymax = std::max(box.ymax, -box.ymin);
            box.ymin = -box.ymax;
        }
        // The beam spans both sides: twice the larger distance of the segment extents from the
        // centreline.
        if (any_segment) h.wl_beam = 2.0F * std::max(ymax_w, -ymin_w);
    }
};

// Whether a component type code belongs to ship m: codes run in blocks of 100 per ship, and
// offsets 0 to 2 within the block qualify, plus 7 and 8 when include78 is set; e.g. m = 2 takes
// 100, 101 and 102.
bool ship_type(int code, int m, bool include78) {
    const int base = 100 * (m - 1);
    const int k = code - base;
    return k == 0 || k == 1 || k == 2 || (include78 && (k == 7 || k == 8));
}

// The point of a node number, or nullptr for one outside the table.
const config::Point3* node(std::span<const config::Point3> table, int nnode, int n) {
    // Node numbers are 1-based and bounded by both nnode and the table's real size.
    const int limit = std::min(nnode, static_cast<int>(table.size()));
    return n >= 1 && n <= limit ? &table[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Copies the three coordinates of p into corner k of the quad, which stores its corners as
// consecutive xyz triples.
void put(Quad& q, int k, const float* p) { std::copy(p, p + 3, q.begin() + 3 * k); }

}  // namespace

// Builds a HullGeometry from the configuration, clamping each count to between zero and the size
// of the storage behind it.
HullGeometry ship_hull_geometry() {
    const config::CONTROL_DATA& ctl = config::control_data();
    const config::StructuredGeometry& geo = config::structured_geometry();
    const config::UnstructuredGeometry& ug = config::unstructured_geometry();
    HullGeometry g;
    // The component count is limited by both the structured storage capacity and MAXCMP.
    g.ncomp = std::clamp(ctl.NCOMP0, 0, std::min(geo.capacity(), config::MAXCMP));
    g.KWL = geo.KWL;
    g.KSTA = geo.KSTA;
    g.XYZ = geo.XYZ;
    g.KCTYPE = ctl.KCTYPE0;
    g.nnode = std::clamp(ug.NFENODE, 0, static_cast<int>(ug.XYZFE.size()));
    g.nodes = ug.XYZFE;
    g.nelem = std::clamp(ug.NFEELEM, 0, static_cast<int>(ug.IFEELEM.size()));
    g.elements = ug.IFEELEM;
    return g;
}

// Sums the calm-water hydrostatics of ship m through one Sums: for m = 1 the unstructured elements
// first, then each grid component whose type ship_type accepts; half == 1 mirrors the result.
void CalcPanelHydrostatics(int m, const HullGeometry& g, int half, PanelHydrostatics& h, HullBox& box,
                           bool include78) {
    Sums s;
    Quad q{};
    if (m == 1) {
        const int nelem = std::min(g.nelem, static_cast<int>(g.elements.size()));
        for (int e = 0; e < nelem; ++e) {
            const config::Corners& c = g.elements[static_cast<std::size_t>(e)];
            const config::Point3* v[4];
            bool ok = true;
            // Stops at the first node outside the table; such an element is skipped entirely,
            // neither widening the box nor adding to the sums.
            for (int k = 0; k < 4; ++k) ok = ok && (v[k] = node(g.nodes, g.nnode, c[k])) != nullptr;
            if (!ok) continue;
            // Reversed, so that the sums are positive for normals pointing into the hull.
            put(q, 0, v[0]->data());
            put(q, 1, v[3]->data());
            put(q, 2, v[2]->data());
            put(q, 3, v[1]->data());
            for (int k = 0; k < 4; ++k) s.widen(box, v[k]->data());
            s.add(q);
        }
    }
    // Components are bounded by the smallest of the count and the four per-component arrays.
    const int ncomp = std::min({g.ncomp, static_cast<int>(g.KCTYPE.size()), static_cast<int>(g.XYZ.size()),
                                static_cast<int>(g.KSTA.size()), static_cast<int>(g.KWL.size())});
    for (int c = 0; c < ncomp; ++c) {
        const auto ic = static_cast<std::size_t>(c);
        if (!ship_type(g.KCTYPE[ic], m, include78)) continue;
        const config::ComponentPoints& P = g.XYZ[ic];
        const int ns = std::clamp(g.KSTA[ic], 0, config::MAXSTA), nw = std::clamp(g.KWL[ic], 0, config::MAXWL);
        // Every grid point widens the box, including those of a component with a single station or
        // waterline, which forms no panels.
        for (int w = 1; w <= nw; ++w) {
            for (int st = 1; st <= ns; ++st) {
                const float p[3] = {P(1, st, w), P(2, st, w), P(3, st, w)};
                s.widen(box, p);
            }
        }
        auto corner = [&](int k, int st, int w) {
            for (int i = 0; i < 3; ++i) q[static_cast<std::size_t>(3 * k + i)] = P(i + 1, st, w);
        };
        // Each cell runs (st, w), (st + 1, w), (st + 1, w + 1), (st, w + 1); ns stations and nw
        // waterlines give (ns - 1)(nw - 1) panels, e.g. 3 by 4 gives 6.
        for (int st = 1; st < ns; ++st) {
            for (int w = 1; w < nw; ++w) {
                corner(0, st, w);
                corner(1, st + 1, w);
                corner(2, st + 1, w + 1);
                corner(3, st, w + 1);
                s.add(q);
            }
        }
    }
    s.results(half == 1, h, box);
}

// Hydrostatics of an element mesh: triangles use entries 1 to 3 and quads entries 1 to 4 of their
// arrays as 1-based vertex numbers; here half == 2, not 1, selects the mirrored half hull.
void CalcElementHydrostatics(std::span<const std::array<int, 4>> tris, std::span<const std::array<int, 5>> quads,
                             std::span<const config::Point3> vertices, std::span<const float> sign, int half,
                             PanelHydrostatics& h, HullBox& box) {
    Sums s;
    Quad q{};
    const int nv = static_cast<int>(vertices.size());
    std::size_t element = 0;
    auto take = [&](std::array<int, 4> order) {
        // Signs match elements by position, triangles first, then quads; an element past the end
        // of the sign list counts as positive.
        const float sg = element < sign.size() ? sign[element] : 1.0F;
        // The counter advances before the vertex check, so an element with a bad vertex still uses
        // up its sign and counts as present below.
        ++element;
        // For a triangle, {t1, t3, t3, t2} becomes {t1, t2, t3, t3}.
        if (sg < 0.0F) std::swap(order[1], order[3]);  // the element's own order
        const config::Point3* v[4];
        for (int k = 0; k < 4; ++k) {
            if ((v[k] = node(vertices, nv, order[k])) == nullptr) return;
        }
        for (int k = 0; k < 4; ++k) {
            put(q, k, v[k]->data());
            s.widen(box, v[k]->data());
        }
        s.add(q);
    };
    // A triangle enters as a quad with its third vertex repeated, giving one zero-length edge.
    for (const auto& t : tris) take({t[1], t[3], t[3], t[2]});
    for (const auto& e : quads) take({e[1], e[4], e[3], e[2]});
    // With no elements at all the result is reset and the box is left as the caller passed it.
    if (element == 0) {
        h = PanelHydrostatics{};
        return;
    }
    s.results(half == 2, h, box);
    // Replaces the bmt from results: Qyy / V for any nonzero volume, a negative one included, and
    // zero otherwise.
    if (half == 2) h.bmt = s.V != 0.0 ? s.Qyy / static_cast<float>(s.V) : 0.0F;
}

}  // namespace zeview::hull
