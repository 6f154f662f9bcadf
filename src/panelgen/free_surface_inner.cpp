// free_surface_inner.cpp: the inner edges of a side's free-surface components (along the
// body, a shrunk copy of the outer curve, a slit, a chord, a line pushed out of the body)
// and their interiors; FSMTCH, the point counts beside a body piece, and WLPUT, a body piece
// put onto a component's inner edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "panelgen/free_surface.hpp"
#include "panelgen/messages.hpp"

namespace zeview::panelgen {

namespace {

void exact_warning(int unit, std::string_view why, std::string_view idwl) {
    for (const std::string_view line : {msg::WRN_EXACT, why, idwl, msg::WRN_EXACT_WRT})
        core::write(unit, msg::BLANK_TEXT, line);
}

// A share of points as a whole count: truncated toward zero, within 0..1e6 (none when not
// a number).
int whole(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -1e6F, 1e6F)));
}

}  // namespace

void FSMTCH(int unit, std::span<const float> P, int n, int NX, std::span<const float> A, std::span<const float> B,
            int& nA, int& nB, bool odd, bool exact) {
    n = std::clamp(n, 0, static_cast<int>(P.size() / 3));
    if (n < 1) {
        nA = nB = odd ? 3 : 2;
        return;
    }
    const std::span<const float> first = P.first(3), last = P.subspan(3 * static_cast<std::size_t>(n - 1), 3);
    const float dA = core::DIST3(A, first), dB = core::DIST3(last, B);
    float L = 0.0F;
    for (int k = 1; k < n; ++k) {
        const auto u = 3 * static_cast<std::size_t>(k);
        L += core::DIST3(P.subspan(u - 3, 3), P.subspan(u, 3));
    }
    if (exact && n + 4 <= NX) {
        const int r = NX - n;
        // Ends that meet the piece take an even share.
        const auto fr = static_cast<float>(r);
        const float share = dA + dB > 0.0F ? 0.5F * dA * fr / (dA + dB) : 0.25F * fr;
        nA = 2 * whole(share) + 1;
        nB = r - nA + 2;
        if (nA < 3) nA = 3, nB = r - 1;
        else if (nB < 3) nB = 3, nA = r - 1;
        return;
    }
    if (exact) exact_warning(unit, msg::WRN_EXACT_MANY, msg::WRN_EXACT_IDWL_MANY);
    const float T = dA + L + dB;
    const float fa = T > 0.0F ? dA * static_cast<float>(NX - 1) / T : 0.0F;
    const float fb = T > 0.0F ? dB * static_cast<float>(NX - 1) / T : 0.0F;
    if (odd || exact) {
        nA = std::max(2 * whole(0.5F * fa) + 1, 3);
        nB = std::max(2 * whole(0.5F * fb) + 1, 3);
    } else {
        nA = std::max(whole(fa) + 1, 2);
        nB = std::max(whole(fb) + 1, 2);
    }
}

void WLPUT(int unit, int ip, std::span<const int> kwlb, int& n, int NX, int i0, int ic, ComponentWorkSet& w,
           std::span<const float> xwlb, float ratio, bool exact, int& status) {
    (void)ratio;   // equal steps take no end ratio
    status = 0;
    const int pieces = static_cast<int>(kwlb.size() / 2);
    const int room = std::min(MAXCMP, static_cast<int>(w.X.size() / GRIDFLOATS));
    const int first = ip >= 1 && ip <= pieces ? kwlb[static_cast<std::size_t>(2 * (ip - 1))] : 0;
    const int last = ip >= 1 && ip <= pieces ? kwlb[static_cast<std::size_t>(2 * (ip - 1) + 1)] : 0;
    const bool piece_ok = ip >= 1 && ip <= pieces &&
                          (last < first || (first >= 1 && static_cast<std::size_t>(3 * last) <= xwlb.size()));
    if (!piece_ok || NX < 1 || i0 < 0 || i0 + NX > MAXPT || ic < 1 || ic > room) {
        core::write(unit, msg::WLPUT_RANGE, ip, NX, i0 + 1, ic);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
    const fs::Piece p{xwlb.data(), first, last};
    n = p.n();
    fs::PutBodyPiece(unit, p, NX, w.point(i0 + 1, 1, ic), exact, true, status);
}

namespace fs {

void PutBodyPiece(int unit, const Piece& p, int NX, float* dest, bool exact, bool warn, int& status) {
    status = 0;
    const int n = p.n();
    const std::vector<P3> line = n > 0 ? p.run(1, n) : std::vector<P3>{};
    if (exact && n == NX) {
        grids::PlaceLine(line, 0, dest, 1);
        return;
    }
    if (exact && warn) exact_warning(unit, msg::WRN_EXACT_COUNT, msg::WRN_EXACT_IDWL);
    grids::PlaceLine(line, NX, dest, 1, &status);
}

namespace {

P3 flat(P3 p) {
    p[2] = 0.0F;
    return p;
}

P3 grid_point(const ComponentWorkSet& w, int i, int j, int c) {
    const float* p = w.point(i, j, c);
    return {p[0], p[1], 0.0F};
}

// Stations I1..I2 of waterline J of component C on the straight line from P to Q.
void straight(ComponentWorkSet& w, int c, int j, int i1, int i2, const P3& p, const P3& q) {
    for (int i = i1; i <= i2; ++i) grids::between(w.point(i, j, c), p.data(), q.data(), i - i1 + 1, i2 - i1 + 1);
}

// Waterline J of component C from P straight to the body piece, along it, and straight on to
// Q, with NA and NB stations on the straight stretches.
void along_body(const FreeSurfaceWork& f, ComponentWorkSet& w, int c, int j, const Piece& piece, const P3& p,
                const P3& q, int nA, int nB, bool keep_exact) {
    const int K = KSTA(w, c);
    // Stretches too long for the line are cut back, so that the piece keeps two stations.
    while (K - nA - nB + 2 < 2 && (nA > 2 || nB > 2)) (nA >= nB ? nA : nB) -= 1;
    const int M = K - nA - nB + 2;
    if (M < 2 || piece.n() < 1) {
        grids::ChordLine(w, c, j, p, q);
        return;
    }
    straight(w, c, j, 1, nA, p, flat(piece.at(1)));
    int status = 0;
    PutBodyPiece(f.iunit, piece, M, w.point(nA, j, c), f.exact && keep_exact, false, status);
    straight(w, c, j, K - nB + 1, K, flat(piece.at(piece.n())), q);
}

void shrink(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const int a = f.a, K = KSTA(w, a);
    const auto n = 3 * static_cast<std::size_t>(K);
    WLSHRK(K, std::span<const float>(w.point(1, KWL(w, a), a), n), f.nwb, f.xwb, std::span<float>(w.point(1, 1, a), n));
}

void follow_body(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    int status = 0;
    PutBodyPiece(f.iunit, f.body(f.side), KSTA(w, f.a), w.point(1, 1, f.a), f.exact, true, status);
    if (f.debug)
        grids::WriteGridLine("zema_body.wlspl", f.side == 1 ? 1 : 0, w, f.a, 1, msg::POINTS_AFTER_SPLINE, f.scale);
}

void slit(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const Piece m = f.matching(f.side);
    grids::SlitLine(w, f.a, flat(m.at(1)), flat(m.at(m.n())));
}

// Waterline 1 of A through the side hull's outer side, waterline KWL of B through its inner
// side (and, with a centre hull, waterline 1 of B through it), or straight from C to C'.
void split_body(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const int a = f.a, b = f.b, K = KSTA(w, a);
    const Zones z = SideZones(f);
    if (!z.body) {
        grids::ChordLine(w, a, 1, f.C, f.Cp);
        grids::ChordLine(w, b, KWL(w, b), f.C, f.Cp);
        return;
    }
    const Piece za = f.body(z.za), zb = f.body(z.zb);
    int nA = 0, nB = 0;
    FSMTCH(f.iunit, za.points(), za.n(), K, f.C, f.Cp, nA, nB, f.odd, f.exact);
    along_body(f, w, a, 1, zb, f.C, f.Cp, nA, nB, true);
    along_body(f, w, b, KWL(w, b), za, f.C, f.Cp, nA, nB, false);
    if (f.IFSMIX != 8 || z.zc == 0) return;
    const Piece zc = f.body(z.zc);
    const int Kb = KSTA(w, b);
    const P3 p = grid_point(w, 1, 1, b), q = grid_point(w, Kb, 1, b);
    FSMTCH(f.iunit, zc.points(), zc.n(), Kb, p, q, nA, nB, f.odd, f.exact);
    along_body(f, w, b, 1, zc, p, q, nA, nB, true);
}

// The split line from C to C' for both components, pushed out of the hull groups.
void split_push(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const int a = f.a, b = f.b, K = KSTA(w, a);
    grids::ChordLine(w, a, 1, f.C, f.Cp);
    grids::ChordLine(w, b, KWL(w, b), f.C, f.Cp);
    const auto n3 = 3 * static_cast<std::size_t>(K);
    auto line = [&](int c, int j) { return std::span<float>(w.point(1, j, c), n3); };
    auto group = [&](int first, int n) {
        const auto at = 6 * static_cast<std::size_t>(first - 1);
        return std::span<const float>(f.xwb).subspan(at, 6 * static_cast<std::size_t>(n));
    };
    const auto gA = group(1, f.nA), gB = group(f.nA + 1, f.nB), gC = group(f.nA + f.nB + 1, f.nC);
    if (f.two_sides() && f.side == 1) {
        if (f.nA > 0) {
            PUSHOUT(f.iunit, K, line(a, 1), f.nA, gA, -1.0F);
            PUSHOUT(f.iunit, K, line(b, KWL(w, b)), f.nA, gA, 1.0F);
        }
        if (f.nB > 0) PUSHOUT(f.iunit, K, line(b, 1), f.nB, gB, -1.0F);
        return;
    }
    if (f.nB > 0) PUSHOUT(f.iunit, K, line(b, 1), f.nB, gB, 1.0F);
    if (f.nC > 0) {
        PUSHOUT(f.iunit, K, line(a, 1), f.nC, gC, 1.0F);
        PUSHOUT(f.iunit, K, line(b, KWL(w, b)), f.nC, gC, -1.0F);
    }
}

}  // namespace

void BuildInnerEdges(FreeSurfaceWork& f, ComponentWorkSet& w) {
    const bool body = f.nwb > 0;
    const Piece m = f.matching(f.side);
    const P3 F = flat(m.at(1)), L = flat(m.at(m.n()));
    const bool piece = f.zones && f.body(f.side).n() > 0;
    switch (f.IFSMIX) {
    case 0: body && piece ? follow_body(f, w) : shrink(f, w); break;
    case 1: shrink(f, w); break;
    case 2: body ? slit(f, w) : shrink(f, w); break;
    case 3:
        if (body && piece) {
            const int K = KSTA(w, f.a);
            const P3 p = grid_point(w, 1, 1, f.a), q = grid_point(w, K, 1, f.a);
            const Piece bp = f.body(f.side);
            int nA = 0, nB = 0;
            FSMTCH(f.iunit, bp.points(), bp.n(), K, p, q, nA, nB, f.odd, f.exact);
            along_body(f, w, f.a, 1, bp, p, q, nA, nB, true);
        } else {
            grids::ChordLine(w, f.a, 1, F, L);
        }
        break;
    case 4: grids::ChordLine(w, f.a, 1, F, L); break;
    case 5:
        grids::ChordLine(w, f.a, 1, F, L);
        if (body) {
            const auto n = 3 * static_cast<std::size_t>(KSTA(w, f.a));
            PUSHOUT(f.iunit, KSTA(w, f.a), std::span<float>(w.point(1, 1, f.a), n), f.nwb, f.xwb, f.sgn);
        }
        break;
    case 6:
    case 8: split_body(f, w); break;
    case 7: split_push(f, w); break;
    default: break;
    }
}

void FillInterior(FreeSurfaceWork& f, ComponentWorkSet& w) {
    std::vector<int> comps{f.a};
    if (f.b != 0) comps.push_back(f.b);
    if (f.IFSMIX >= 0 && f.IFSMIX <= 2) {
        grids::BlendWaterlines(w, f.a);
    } else {
        if (f.debug) grids::WriteComponentEdges("zema_edges.xyz", f.side == 1 ? 1 : 0, w, comps, f.scale);
        for (const int c : comps)
            TFIGRD(std::span<float>(w.X).subspan(grid_at(1, 1, c), GRIDFLOATS), KSTA(w, c), KWL(w, c), MAXPT, MAXPT);
    }
    // The free surface is the plane z = 0.
    for (const int c : comps)
        for (int j = 1; j <= KWL(w, c); ++j)
            for (int i = 1; i <= KSTA(w, c); ++i) w.point(i, j, c)[2] = 0.0F;
}

}  // namespace fs

}  // namespace zeview::panelgen
