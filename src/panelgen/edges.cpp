// edges.cpp: EDGTAB, the free edges of the body geometry: the sides of the body components
// and the edges of the unstructured elements that nothing else continues.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using P3 = std::array<float, 3>;

// Component types 0 and 2 are treated as body components. All other types have their flags cleared
// instead of classified.
bool body(int code) { return code == 0 || code == 2; }

// These are views on the caller's three flag arrays, all with 1-based indices: four sides per
// component, MAXPT elements per side, and four edges per free element. A flag of 1 means free, 0
// means matched or ignored.
struct Tables {
    std::span<int> sd, el, pn;
    int& side(int s, int c) const { return sd[static_cast<std::size_t>(4 * (c - 1) + s - 1)]; }
    int& elem(int k, int s, int c) const {
        return el[static_cast<std::size_t>(MAXPT * (4 * (c - 1) + s - 1) + k - 1)];
    }
    int& edge(int e, int p) const { return pn[static_cast<std::size_t>(4 * (p - 1) + e - 1)]; }
};

P3 vertex(std::span<const float> xv, int v) {
    const auto i = static_cast<std::size_t>(3 * (v - 1));
    return {xv[i], xv[i + 1], xv[i + 2]};
}

// The ends of element k of side s of component c.
std::array<P3, 2> element_ends(const ComponentWorkSet& w, int c, int s, int k) {
    int j1 = 0, i1 = 0, j2 = 0, i2 = 0, panel = 0;
    cmpedg(w.KWL, w.KSTA, w.KCTYPE, c, s, k, j1, i1, j2, i2, panel);
    const float* a = w.point(j1, i1, c);
    const float* b = w.point(j2, i2, c);
    return {P3{a[0], a[1], a[2]}, P3{b[0], b[1], b[2]}};
}

int elements(const ComponentWorkSet& w, int c, int s) {
    int n = 0;
    cmpedgn(w.KWL, w.KSTA, c, s, n);
    // A negative element count is treated as no elements.
    return std::max(n, 0);
}

// Side s of component c, its elements matched against the free element edges and the
// other components' side elements, then classified.
void classify_side(const ComponentWorkSet& w, int c, int s, int isym, int npfe, std::span<const int> ipfe,
                   std::span<const float> xvfe, const Tables& t) {
    // The side starts out free, and all MAXPT slots are cleared first so stale flags past n don't
    // survive.
    t.side(s, c) = 1;
    for (int k = 1; k <= MAXPT; ++k) t.elem(k, s, c) = 0;
    const int n = elements(w, c, s);
    int nshort = 0, nsym = 0, nmatch = 0;
    for (int k = 1; k <= n; ++k) {
        t.elem(k, s, c) = 1;
        const auto [P1, P2] = element_ends(w, c, s, k);
        const P3 PM{0.5F * (P1[0] + P2[0]), 0.5F * (P1[1] + P2[1]), 0.5F * (P1[2] + P2[2])};
        const float L = std::hypot(P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]);
        // An element no longer than 1e-5 is counted as short and left out of both the matching and
        // the threshold below.
        if (L <= 1e-5F) {
            ++nshort;
            t.elem(k, s, c) = 0;
            continue;
        }
        // With one side modelled, an element whose two ends both have y below 1e-5 lies on the
        // symmetry plane and is not free.
        if (isym == 1 && P1[1] < 1e-5F && P2[1] < 1e-5F) {
            ++nsym;
            t.elem(k, s, c) = 0;
            continue;
        }
        const P3 D{(P2[0] - P1[0]) / L, (P2[1] - P1[1]) / L, (P2[2] - P1[2]) / L};
        // The match tolerance is a fifth of the element length, with a floor of 1e-5. An element
        // of length 2 matches anything within 0.4.
        const float tol = std::max(L / 5.0F, 1e-5F);
        bool hit = false;
        // The scan goes through every still-free element edge without stopping at the first hit.
        // Each edge the element touches is cleared too, so edges continued by a component side are
        // not reported as free.
        for (int p = 1; p <= npfe; ++p) {
            for (int e = 1; e <= 4; ++e) {
                if (t.edge(e, p) != 1) continue;
                const P3 Q1 = vertex(xvfe, ipfe[static_cast<std::size_t>(4 * (p - 1) + e - 1)]);
                const P3 Q2 = vertex(xvfe, ipfe[static_cast<std::size_t>(4 * (p - 1) + e % 4)]);
                float d = 0.0F;
                if (core::SEGDIST(P1, P2, Q1, Q2, d) && d < tol) {
                    t.edge(e, p) = 0;
                    hit = true;
                }
            }
        }
        // Other body components' side elements are searched only when no element edge matched. The
        // search stops at the first hit and skips the element itself.
        for (int c2 = 1; c2 <= w.ncmp && !hit; ++c2) {
            if (!body(w.KCTYPE[static_cast<std::size_t>(c2 - 1)])) continue;
            for (int s2 = 1; s2 <= 4 && !hit; ++s2) {
                const int n2 = elements(w, c2, s2);
                for (int k2 = 1; k2 <= n2 && !hit; ++k2) {
                    if (c2 == c && s2 == s && k2 == k) continue;
                    const auto [Q1, Q2] = element_ends(w, c2, s2, k2);
                    float d = 0.0F;
                    hit = core::SEGPLN(PM, D, Q1, Q2, d) && d < tol;
                }
            }
        }
        if (hit) {
            ++nmatch;
            t.elem(k, s, c) = 0;
        }
    }
    // A side made up entirely of short, symmetry-plane or matched elements is not free.
    if (nshort + nsym + nmatch == n) {
        t.side(s, c) = 0;
        return;
    }
    // If nothing on the side matched, every long element stays flagged free.
    if (nsym + nmatch == 0) return;
    // Single free elements between matched ones are matches missed, not a free edge.
    for (int k = 1; k <= n; ++k) {
        const int before = k > 1 ? t.elem(k - 1, s, c) : 0;
        const int after = k < n ? t.elem(k + 1, s, c) : 0;
        if (t.elem(k, s, c) == 1 && before == 0 && after == 0) {
            t.elem(k, s, c) = 0;
            ++nmatch;
        }
    }
    // The side is cleared as a whole once enough of its long elements m are matched. The threshold
    // is 1 for m < 3, 2 for m of 3 or 4, and 3m/4 beyond that, so m = 8 needs 6.
    const int m = n - nshort;
    const int threshold = m < 3 ? 1 : m <= 4 ? 2 : 3 * m / 4;
    if (nsym + nmatch >= threshold) {
        t.side(s, c) = 0;
        for (int k = 1; k <= n; ++k) t.elem(k, s, c) = 0;
    }
}

// Writes the edges still flagged free to a debug file, with coordinates scaled by lscale. If the
// file fails to open, nothing is written.
void write_edges(const ComponentWorkSet& w, int npfe, std::span<const int> ipfe, std::span<const float> xvfe,
                 const Tables& t, float lscale) {
    int status = 0;
    core::OPNAUX(69, "zema_body.edges", 1, status);
    if (status != 0) return;
    auto point = [&](const P3& p) { core::write(69, msg::EDGE_POINT, p[0] * lscale, p[1] * lscale, p[2] * lscale); };
    if (!xvfe.empty() && npfe > 0) {
        for (int p = 1; p <= npfe; ++p) {
            for (int e = 1; e <= 4; ++e) {
                if (t.edge(e, p) != 1) continue;
                core::write(69, msg::EDGE_ELEMENT, 1, 2, " element", p, " edge", e);
                point(vertex(xvfe, ipfe[static_cast<std::size_t>(4 * (p - 1) + e - 1)]));
                point(vertex(xvfe, ipfe[static_cast<std::size_t>(4 * (p - 1) + e % 4)]));
            }
        }
    }
    for (int c = 1; c <= w.ncmp; ++c) {
        for (int s = 1; s <= 4; ++s) {
            const int n = elements(w, c, s);
            for (int k = 1; k <= n; ++k) {
                if (t.elem(k, s, c) != 1) continue;
                core::write(69, msg::EDGE_COMPONENT, 1, 2, " comp,iside,panel=", c, s, k);
                const auto ends = element_ends(w, c, s, k);
                point(ends[0]);
                point(ends[1]);
            }
        }
    }
    core::close(69);
}

}  // namespace

void EDGTAB(int IDWL, const ComponentWorkSet& w, int isym, int npfe, std::span<const int> ipfe,
            std::span<const float> xvfe, std::span<int> IEDGSD, std::span<int> IEDGEL, std::span<int> IEDGPN,
            std::span<const int> idebug, float lscale) {
    const Tables t{IEDGSD, IEDGEL, IEDGPN};
    // With IDWL 2, every element-edge flag and every body component's side and element flags are
    // cleared, and no matching is done.
    if (IDWL == 2) {
        for (int p = 1; p <= npfe; ++p) {
            for (int e = 1; e <= 4; ++e) t.edge(e, p) = 0;
        }
        for (int c = 1; c <= w.ncmp; ++c) {
            if (!body(w.KCTYPE[static_cast<std::size_t>(c - 1)])) continue;
            for (int s = 1; s <= 4; ++s) {
                t.side(s, c) = 0;
                for (int k = 1; k <= MAXPT; ++k) t.elem(k, s, c) = 0;
            }
        }
        return;
    }
    // e wraps from 4 back to 1, so edge e runs from vertex e to vertex e+1 around the element.
    auto vtx = [&](int p, int e) { return ipfe[static_cast<std::size_t>(4 * (p - 1) + (e - 1) % 4)]; };
    for (int p = 1; p <= npfe; ++p) {
        for (int e = 1; e <= 4; ++e) {
            const int a = vtx(p, e), b = vtx(p, e + 1);
            // A collapsed edge, with both ends on the same vertex, is never free. With isym 1, an
            // edge is kept free only if at least one end lies off the plane y ≤ 1e-5.
            if (a == b) {
                t.edge(e, p) = 0;
            } else if (isym == 1) {
                t.edge(e, p) = vertex(xvfe, a)[1] > 1e-5F || vertex(xvfe, b)[1] > 1e-5F ? 1 : 0;
            } else {
                t.edge(e, p) = 1;
            }
        }
    }
    // An edge shared with a later element, run there in the opposite direction (b to a), is
    // interior, so both copies are cleared.
    for (int p = 1; p <= npfe; ++p) {
        for (int e = 1; e <= 4; ++e) {
            const int a = vtx(p, e), b = vtx(p, e + 1);
            for (int q = p + 1; q <= npfe && t.edge(e, p) == 1; ++q) {
                for (int f = 1; f <= 4; ++f) {
                    if (vtx(q, f) == b && vtx(q, f + 1) == a) {
                        t.edge(f, q) = 0;
                        t.edge(e, p) = 0;
                    }
                }
            }
        }
    }
    // Element edges are classified before the component sides, because classify_side also clears
    // element edges that a side continues.
    for (int c = 1; c <= w.ncmp; ++c) {
        if (!body(w.KCTYPE[static_cast<std::size_t>(c - 1)])) {
            for (int s = 1; s <= 4; ++s) {
                t.side(s, c) = 0;
                for (int k = 1; k <= MAXPT; ++k) t.elem(k, s, c) = 0;
            }
            continue;
        }
        for (int s = 1; s <= 4; ++s) classify_side(w, c, s, isym, npfe, ipfe, xvfe, t);
    }
    // The debug file is written only when the eighth debug switch is set.
    if (idebug.size() >= 8 && idebug[7] != 0) write_edges(w, npfe, ipfe, xvfe, t, lscale);
}

}  // namespace zeview::panelgen
