// cutting.cpp: quadrilaterals cut at the waterplane: CUTPAN (component panels, small pieces
// dropped), CLPELM (unstructured elements) and CUTQUAD (one quadrilateral at a level).
#include <algorithm>
#include <array>
#include <cmath>

#include "hull/panels.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using Quad = std::array<float, 12>;

float* corner(Quad& q, int k) { return q.data() + 3 * ((k + 4) % 4); }   // k 0-based, cyclic

// The point of the edge from P (kept end) to Q where z = 0, put exactly on the plane.
void to_plane(const float* p, const float* q, float* out) {
    const hull::Vec3 x = hull::EdgePointAtZ({p[0], p[1], p[2]}, {q[0], q[1], q[2]}, 0.0F);
    out[0] = x[0];
    out[1] = x[1];
    out[2] = 0.0F;
}

// The wet part of Q below z = 0 (corners above when z > 1e-10, on the plane within
// 1e-10): 0, 1 or 2 pieces, each keeping the corner slots of Q. The one cut the clipping
// of elements and the cutting of component panels share.
int cut_at_plane(const Quad& q, std::array<Quad, 2>& piece) {
    std::array<int, 4> cls{};   // 1 above, 0 on, -1 below
    int na = 0, non = 0;
    for (int k = 0; k < 4; ++k) {
        const float z = q[3 * k + 2];
        cls[k] = z > 1e-10F ? 1 : z > -1e-10F ? 0 : -1;
        na += cls[k] == 1;
        non += cls[k] == 0;
    }
    if (na + non == 4) return 0;
    piece[0] = q;
    if (na == 0) return 1;
    Quad src = q;
    if (na == 1) {
        int d = 0;
        while (cls[d] != 1) ++d;
        float A[3], B[3], M[3];
        to_plane(corner(src, d + 3), corner(src, d), A);
        to_plane(corner(src, d + 1), corner(src, d), B);
        for (int a = 0; a < 3; ++a) M[a] = 0.5F * (A[a] + B[a]);
        piece[1] = q;
        std::copy_n(A, 3, corner(piece[0], d));
        std::copy_n(M, 3, corner(piece[0], d + 1));
        std::copy_n(B, 3, corner(piece[1], d));
        std::copy_n(M, 3, corner(piece[1], d + 3));
        return 2;
    }
    if (na == 2) {
        int a = 0;
        while (!(cls[a] == 1 && cls[(a + 1) % 4] == 1)) {
            if (++a == 4) return 0;   // the two dry corners face each other: a saddle
        }
        to_plane(corner(src, a), corner(src, a - 1), corner(piece[0], a));
        to_plane(corner(src, a + 1), corner(src, a + 2), corner(piece[0], a + 1));
        return 1;
    }
    int w = -1;
    for (int k = 0; k < 4; ++k) {
        if (cls[k] == -1) w = k;
    }
    if (w < 0) return 0;
    float* e = corner(piece[0], w + 1);
    float* g = corner(piece[0], w + 3);
    to_plane(corner(src, w + 1), corner(src, w), e);
    to_plane(corner(src, w + 3), corner(src, w), g);
    float* f = corner(piece[0], w + 2);
    for (int a = 0; a < 3; ++a) f[a] = 0.5F * (e[a] + g[a]);
    return 1;
}

float quad_area(const Quad& q) {
    hull::QuadPanelProperties p;
    hull::PanelProperties(0, q, p);
    return p.area;
}

void store(PanelArrays& pa, int p, const Quad& q, std::array<int, 7> rec) {
    std::copy(q.begin(), q.end(), pa.corners(p));
    std::copy(rec.begin(), rec.end(), pa.record(p));
}

}  // namespace

void CUTPAN(const ComponentWorkSet& w, int maxtp, int opt, int& nbp, PanelArrays& pa) {
    maxtp = std::min(maxtp, pa.capacity());
    const int first = nbp + 1;
    for (int c = 1; c <= w.ncmp; ++c) {
        const int k = c - 1;
        if (w.KCTYPE[k] != 0 && w.KCTYPE[k] != 2) continue;
        for (int j = 1; j < w.KSTA[k]; ++j) {
            for (int i = 1; i < w.KWL[k]; ++i) {
                Quad q{};
                std::copy_n(w.point(j, i, c), 3, q.data());
                std::copy_n(w.point(j, i + 1, c), 3, q.data() + 3);
                std::copy_n(w.point(j + 1, i + 1, c), 3, q.data() + 6);
                std::copy_n(w.point(j + 1, i, c), 3, q.data() + 9);
                std::array<Quad, 2> piece{};
                int np = cut_at_plane(q, piece);
                const bool whole = np == 1 && piece[0] == q;
                if (!whole && np > 0 && nbp + np <= maxtp) {
                    // Pieces under half a percent of the panel are slivers the solver cannot use.
                    const float area0 = quad_area(q);
                    if (np == 2 && quad_area(piece[0]) < 0.005F * area0) {
                        piece[0] = piece[1];
                        np = 1;
                    }
                    if (np > 0 && quad_area(piece[static_cast<std::size_t>(np - 1)]) < 0.005F * area0) --np;
                }
                for (int m = 0; m < np; ++m) {
                    ++nbp;
                    if (nbp <= maxtp) store(pa, nbp, piece[static_cast<std::size_t>(m)], {w.kcsrc[k], 0, c, j, i, 0, w.kcbody[k]});
                }
            }
        }
    }
    if (nbp >= first && nbp <= maxtp) {
        for (int p = first; p <= nbp; ++p) pa.properties(opt, p);
    }
}

void CLPELM(int n, std::span<const int> kelem, std::span<const float> xelem, int maxp, int option, int& np,
            PanelArrays& pa) {
    maxp = std::min(maxp, pa.capacity());
    for (int e = 1; e <= n; ++e) {
        Quad q{};
        for (int k = 0; k < 4; ++k) {
            const int v = kelem[static_cast<std::size_t>(4 * (e - 1) + k)];
            std::copy_n(xelem.data() + 3 * static_cast<std::ptrdiff_t>(v - 1), 3, q.data() + 3 * k);
        }
        std::array<Quad, 2> piece{};
        const int npiece = cut_at_plane(q, piece);
        for (int m = 0; m < npiece; ++m) {
            ++np;
            // Both pieces are body panels of the body the element belongs to.
            if (np <= maxp) store(pa, np, piece[static_cast<std::size_t>(m)], {0, 0, 0, e, 0, 0, 1});
        }
    }
    if (np > maxp) return;
    for (int p = 1; p <= np; ++p) pa.properties(option, p);
}

void CUTQUAD(std::span<const float> quad, int& nout, std::span<float> pieces, float tol) {
    std::array<bool, 4> dry{};
    bool any_below = false;
    for (int k = 0; k < 4; ++k) {
        const float z = quad[static_cast<std::size_t>(3 * k + 2)];
        dry[static_cast<std::size_t>(k)] = z > tol;
        any_below = any_below || z < -tol;
    }
    nout = 0;
    if (!any_below) return;
    // Tokens: 1..4 the corner Vk; 10 i + j the point of edge Vi-Vj at z = 0, from Vi.
    struct Pattern {
        int n;
        std::array<int, 8> v;
    };
    static constexpr std::array<Pattern, 16> table{{
        {1, {1, 2, 3, 4}},                   // W W W W
        {2, {1, 2, 14, 14, 14, 2, 3, 34}},   // W W W D
        {2, {1, 43, 43, 4, 1, 2, 23, 43}},   // W W D W
        {1, {1, 2, 23, 14}},                 // W W D D
        {2, {32, 32, 3, 4, 1, 12, 32, 4}},   // W D W W
        {2, {1, 12, 12, 14, 34, 32, 3, 34}}, // W D W D
        {1, {1, 12, 43, 4}},                 // W D D W
        {1, {1, 12, 12, 14}},                // W D D D
        {2, {21, 2, 3, 21, 21, 3, 4, 41}},   // D W W W
        {1, {21, 2, 3, 34}},                 // D W W D
        {2, {21, 2, 23, 23, 41, 41, 43, 4}}, // D W D W
        {1, {21, 2, 23, 23}},                // D W D D
        {1, {41, 32, 3, 4}},                 // D D W W
        {1, {34, 32, 3, 34}},                // D D W D
        {1, {41, 41, 43, 4}},                // D D D W
        {0, {}},                             // D D D D
    }};
    const int index = (dry[0] ? 8 : 0) + (dry[1] ? 4 : 0) + (dry[2] ? 2 : 0) + (dry[3] ? 1 : 0);
    const Pattern& pat = table[static_cast<std::size_t>(index)];
    nout = pat.n;
    auto V = [&](int k) { return quad.data() + 3 * (k - 1); };
    for (int s = 0; s < 4 * pat.n; ++s) {
        float* out = pieces.data() + 3 * s;
        const int tok = pat.v[static_cast<std::size_t>(s)];
        if (tok < 10) {
            std::copy_n(V(tok), 3, out);
            continue;
        }
        const float* a = V(tok / 10);
        const float* b = V(tok % 10);
        const hull::Vec3 x = hull::EdgePointAtZ({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, 0.0F);
        std::copy(x.begin(), x.end(), out);
    }
}

}  // namespace zeview::panelgen
