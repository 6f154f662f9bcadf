// trisearch.cpp: the triangle of grid nodes around a point, improved one candidate node at a
// time (DisTriFastR8, DisTriFastR4), the search over every node of a grid with the cluster
// search as fallback (DisTriUnstructR4), and the linear point numbers (ijk_n, n_ijk).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "core/trigrid.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

namespace {

using Tri = std::array<double, 3>;

// The point's place in a triangle as NearInTri3D finds it.
struct Projection {
    // accepted is NearInTri3D's result, caso the case it reports, and hit holds the weights n1..n3
    // and the rel_in/rel_out values read later.
    bool accepted = false;
    int caso = 0;
    core::TriangleHit hit;
};

// Scale reaches NearInTri3D by reference, so any change it makes goes back to the caller.
Projection project(double Tol1, double tol, double& Scale, const Tri& x, const Tri& y, const Tri& z, double Px,
                   double Py, double Pz) {
    Projection p;
    p.accepted = core::NearInTri3D(Tol1, tol, Scale, x, y, z, Px, Py, Pz, p.hit, p.caso);
    return p;
}

// The squared distance is kept squared so comparisons skip the square root.
double dist2_trisearch(double x, double y, double z, double Px, double Py, double Pz) {
    return (x - Px) * (x - Px) + (y - Py) * (y - Py) + (z - Pz) * (z - Pz);
}

}  // namespace

// Offers node iNode as a vertex of the triangle in s. Returns true when s takes it, and Found when
// the resulting weights sum above Tol1. s.nStart is the stage: 1 or less for an empty state, 2
// after the first node, 3 after an uncleared case 3 at stage 2, and 4 after any later take.
bool DisTriFastR8(DisTriState<double>& s, double Tol1, double Tol2, double& Scale, double Px, double Py, double Pz,
                  int iNode, double XNode, double YNode, double ZNode, bool& Found) {
    Found = false;
    // loose serves the first node and stage 2; stages 3 and 4 use tight.
    const double loose = 1.0 + Tol2, tight = Tol2;
    const double dN2 = dist2_trisearch(XNode, YNode, ZNode, Px, Py, Pz);
    // First node: the triangle is this node three times over.
    if (s.nStart <= 1) {
        s.nStart = 1;
        const Tri nx{XNode, XNode, XNode}, ny{YNode, YNode, YNode}, nz{ZNode, ZNode, ZNode};
        const Projection first = project(Tol1, loose, Scale, nx, ny, nz, Px, Py, Pz);
        // A refusal must come with case 0, or the run stops; nStart stays 1, so the next node is
        // tried as a first node again.
        if (!first.accepted) {
            if (first.caso != 0) strings::HitErrStop(6, "080816.0500", "Fun.DisTriFastR8:Caso<>0");
            s.RadMax = 1e99;
            return false;
        }
        // An accepted degenerate triangle must be case 1.
        if (first.caso != 1) strings::HitErrStop(6, "080803.0500", "Fun.DisTriFastR8:Caso<>1");
        const Projection second = project(Tol1, tight, Scale, nx, ny, nz, Px, Py, Pz);
        s.nStart = 2;
        s.XTri = nx;
        s.YTri = ny;
        s.ZTri = nz;
        s.nTri = {iNode, iNode, iNode};
        s.RadMax = std::sqrt(dN2);
        // The tight retry decides the weights: one third each when it accepts, all zero otherwise,
        // and zero weights leave Found false.
        const double w = second.accepted ? 1.0 / 3.0 : 0.0;
        s.ww = {w, w, w};
        Found = s.ww[0] + s.ww[1] + s.ww[2] > Tol1;
        return true;
    }
    // Once the triangle's farthest vertex lies within Tol1*Scale of the point, no node is taken.
    if (s.RadMax < Tol1 * Scale) return false;
    if (s.nStart < 2 || s.nStart > 4) strings::HitErrStop(6, "080801.1653", "Fun.DisTriFastR8:nStart<>2,3,4");
    const double tol = s.nStart == 2 ? loose : tight;
    // A node farther than the current farthest vertex, with a Tol2 margin, cannot improve the
    // triangle: with RadMax 2 and Tol2 0.1, a node at 2.3 is refused since 2.3 > 2.2.
    if (std::sqrt(dN2) > s.RadMax * (1.0 + Tol2)) return false;
    std::array<double, 3> D{};
    for (std::size_t k = 0; k < 3; ++k) D[k] = dist2_trisearch(s.XTri[k], s.YTri[k], s.ZTri[k], Px, Py, Pz);
    std::array<bool, 3> tried{};
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The farthest vertex not yet tried, the lowest index among equals.
        std::size_t v = 3;
        for (std::size_t k = 0; k < 3; ++k)
            if (!tried[k] && (v == 3 || D[k] > D[v])) v = k;
        tried[v] = true;
        // A vertex is replaced only by a closer node, with Tol2 squared as slack; otherwise the
        // next farthest vertex is tried.
        if (!(dN2 < D[v] + Tol2 * Tol2)) continue;
        Tri x = s.XTri, y = s.YTri, z = s.ZTri;
        x[v] = XNode;
        y[v] = YNode;
        z[v] = ZNode;
        Projection p = project(Tol1, tol, Scale, x, y, z, Px, Py, Pz);
        if (!p.accepted) continue;
        bool cleared = false;
        // At stage 2, cases 2 and 3 found with the loose tolerance are rechecked with tight; if
        // that fails, the triangle is still taken but its weights are cleared.
        if (s.nStart == 2 && (p.caso == 2 || p.caso == 3)) {
            const Projection again = project(Tol1, tight, Scale, x, y, z, Px, Py, Pz);
            if (again.accepted) {
                p = again;
            } else {
                cleared = true;
            }
        }
        s.ww = cleared ? std::array<double, 3>{0.0, 0.0, 0.0} : std::array<double, 3>{p.hit.n1, p.hit.n2, p.hit.n3};
        s.XTri = x;
        s.YTri = y;
        s.ZTri = z;
        s.nTri[v] = iNode;
        for (std::size_t k = 0; k < 3; ++k) D[k] = dist2_trisearch(s.XTri[k], s.YTri[k], s.ZTri[k], Px, Py, Pz);
        // RadMax becomes the distance to the new farthest vertex.
        s.RadMax = std::sqrt(*std::max_element(D.begin(), D.end()));
        const double sum = s.ww[0] + s.ww[1] + s.ww[2];
        // The weights must sum to 1 within Tol1; an all-zero sum is allowed only at stage 2, where
        // the weights can be cleared.
        if (std::abs(sum - 1.0) > Tol1 && !(std::abs(sum) <= Tol1 && s.nStart == 2))
            strings::HitErrStop(6, "080804.1654", "Fun.DisTriFastR8:Sum(ww)<>1.0");
        // Negative rel values are clamped to zero before the square root.
        s.RelInRoot = std::sqrt(std::max(p.hit.rel_in, 0.0));
        s.RelOutRoot = std::sqrt(std::max(p.hit.rel_out, 0.0));
        // Stage 2 moves to 3 only on an uncleared case 3; a take at stage 3 or 4 always leaves
        // stage 4.
        if (s.nStart == 2) {
            if (!cleared && p.caso == 3) s.nStart = 3;
        } else {
            s.nStart = 4;
        }
        Found = sum > Tol1;
        return true;
    }
    // No vertex could be replaced; s is unchanged.
    return false;
}

// Single-precision wrapper: the state and inputs are widened to double, rounded to 12 significant
// digits, run through DisTriFastR8 and narrowed back.
bool DisTriFastR4(DisTriState<float>& s, float Tol1, float Tol2, float& Scale, float Px, float Py, float Pz, int iNode,
                  float XNode, float YNode, float ZNode, bool& Found) {
    auto wide = [](float x) { return numeric::RoundSigDigR8(static_cast<double>(x), 12); };
    auto wide3 = [&](const std::array<float, 3>& a) { return Tri{wide(a[0]), wide(a[1]), wide(a[2])}; };
    DisTriState<double> d;
    d.nStart = s.nStart;
    d.RadMax = wide(s.RadMax);
    d.RelInRoot = wide(s.RelInRoot);
    d.RelOutRoot = wide(s.RelOutRoot);
    d.ww = wide3(s.ww);
    d.nTri = s.nTri;
    d.XTri = wide3(s.XTri);
    d.YTri = wide3(s.YTri);
    d.ZTri = wide3(s.ZTri);
    // Scale passes through a double copy so a change made by DisTriFastR8 is narrowed back at the
    // end.
    double scale = wide(Scale);
    const bool took = DisTriFastR8(d, wide(Tol1), wide(Tol2), scale, wide(Px), wide(Py), wide(Pz), iNode, wide(XNode),
                                   wide(YNode), wide(ZNode), Found);
    auto narrow3 = [](const Tri& a) {
        return std::array<float, 3>{detail::to_float(a[0]), detail::to_float(a[1]), detail::to_float(a[2])};
    };
    s.nStart = d.nStart;
    s.nTri = d.nTri;
    s.XTri = narrow3(d.XTri);
    s.YTri = narrow3(d.YTri);
    s.ZTri = narrow3(d.ZTri);
    s.ww = narrow3(d.ww);
    s.RelInRoot = detail::to_float(d.RelInRoot);
    s.RelOutRoot = detail::to_float(d.RelOutRoot);
    // RadMax is capped at 1e31 before narrowing, since the 1e99 set for a refused first node is
    // beyond float range.
    s.RadMax = detail::to_float(std::min(d.RadMax, 1e31));
    Scale = detail::to_float(scale);
    return took;
}

// Finds the triangle of grid nodes around (Px,Py,Pz) by offering every node to DisTriFastR4, and
// falls back to DisTriClusterR4 when no triangle held the point. Returns true only when the
// cluster search fails; Found tells whether either search produced a triangle.
bool DisTriUnstructR4(UnitList units, bool Progress, float Tol1, float Tol2, float Scale, float Px, float Py, float Pz,
                      int dC, int dI, int dJ, int sI, int sJ, int nI, int nJ, bool Packed, std::span<const float> X,
                      std::span<const float> Y, std::span<const float> Z, std::span<const float> XYZ,
                      float& RelInRoot, float& RelOutRoot, std::span<int, 3> iTri, std::span<int, 3> jTri,
                      std::span<int, 3> nTri, std::span<float, 3> XTri, std::span<float, 3> YTri,
                      std::span<float, 3> ZTri, std::span<float, 3> ww, bool& Found, int& nClust,
                      std::span<int> ClustTab, std::span<float> ClustD2) {
    static constexpr std::string_view kAct = "Fun.DisTriUnstructR4:DisTriFastR4=TRUE .AND. Act=FALSE";
    if (Progress) strings::MolinitoRobust(6, true, " Linking  ", 0.0f, 0.0f);
    DisTriState<float> work;
    // Outputs are zeroed first, so a search that finds nothing reports zeros.
    for (int m = 0; m < 3; ++m) {
        nTri[m] = 0;
        XTri[m] = YTri[m] = ZTri[m] = ww[m] = 0.0f;
    }
    Found = false;
    bool found = false;
    // take copies a state's triangle into the outputs; give copies the outputs back into a state.
    const auto take = [&](const DisTriState<float>& t) {
        for (int m = 0; m < 3; ++m) {
            nTri[m] = t.nTri[m];
            XTri[m] = t.XTri[m];
            YTri[m] = t.YTri[m];
            ZTri[m] = t.ZTri[m];
            ww[m] = t.ww[m];
        }
    };
    const auto give = [&](DisTriState<float>& t) {
        for (int m = 0; m < 3; ++m) {
            t.nTri[m] = nTri[m];
            t.XTri[m] = XTri[m];
            t.YTri[m] = YTri[m];
            t.ZTri[m] = ZTri[m];
            t.ww[m] = ww[m];
        }
    };
    // Turns each vertex's linear node number back into i and j on the nI by nJ grid; k is
    // discarded.
    const auto set_ij = [&] {
        for (int m = 0; m < 3; ++m) {
            int k = 0;
            ijk_n(nTri[m], nI, nJ, iTri[m], jTri[m], k);
        }
    };
    // Packed grids use leading dimensions sI and sJ, the others dI and dJ.
    const int rows = Packed ? sI : dI, cols = Packed ? sJ : dJ;
    const auto node = [&](int i, int j) {
        // Node (i,j) sits at column-major offset (j-1)*rows+(i-1); packed data stores x, y, z
        // interleaved at three times that offset.
        const std::size_t k = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) + (i - 1);
        if (Packed) return std::array<float, 3>{XYZ[3 * k], XYZ[3 * k + 1], XYZ[3 * k + 2]};
        return std::array<float, 3>{X[k], Y[k], Z[k]};
    };
    // Counts beyond the arrays are left to the cluster search's checks and messages: no node
    // is read before them.
    const double last = static_cast<double>(rows) * (nJ - 1) + nI;
    // An empty grid counts as readable; the loop below then does nothing.
    const bool readable =
        nI < 1 || nJ < 1 ||
        (nI <= rows && nJ <= cols &&
         (Packed ? static_cast<double>(XYZ.size()) >= 3.0 * last
                 : static_cast<double>(X.size()) >= last && static_cast<double>(Y.size()) >= last &&
                       static_cast<double>(Z.size()) >= last));
    // The fraction shown; a single node or cluster entry shows its end.
    const auto fraction = [](int done, long long all) {
        // Five nodes, for example, show 0, 0.25, 0.5, 0.75 and 1.
        return all <= 1 ? 1.0f : static_cast<float>(static_cast<double>(done) / static_cast<double>(all - 1));
    };
    if (readable) {
        const long long all = static_cast<long long>(std::max(nI, 0)) * std::max(nJ, 0);
        int n = 0;
        for (int j = 1; j <= nJ; ++j) {
            for (int i = 1; i <= nI; ++i) {
                // n is the node's linear number (j-1)*nI+i, stored as its vertex id.
                ++n;
                if (Progress) strings::MolinitoRobust(6, false, " Linking  ", fraction(n - 1, all), 0.01f);
                const auto p = node(i, j);
                // After a triangle held the point, go on from that triangle, not from a later
                // take that lost it.
                if (found) give(work);
                bool hit = false;
                // The rel values go into each call through the state and come back out.
                work.RelInRoot = RelInRoot;
                work.RelOutRoot = RelOutRoot;
                const bool took = DisTriFastR4(work, Tol1, Tol2, Scale, Px, Py, Pz, n, p[0], p[1], p[2], hit);
                RelInRoot = work.RelInRoot;
                RelOutRoot = work.RelOutRoot;
                // A triangle holding the point is copied out at once; a later take that loses the
                // point never reaches the outputs.
                if (hit) {
                    take(work);
                    found = true;
                    // A hit must come from a take.
                    if (!took) strings::HitErrStop(6, "080816.1501", kAct);
                }
            }
        }
    }
    // i and j come from the node numbers; false means no error.
    if (found) {
        set_ij();
        Found = true;
        return false;
    }
    bool cluster = false;
    // A cluster-search failure is reported again here, and true is returned.
    if (math::DisTriClusterR4(units, Progress, Tol1, Tol2, Scale, Px, Py, Pz, dC, dI, dJ, sI, sJ, nI, nJ, Packed, X, Y,
                              Z, XYZ, RelInRoot, RelOutRoot, iTri, jTri, nTri, XTri, YTri, ZTri, ww, cluster, nClust,
                              ClustTab, ClustD2)) {
        int counter = 0;
        strings::WriteErrorN("080812.1620", units, counter, 1, 1, "Fun.DisTriUnstructR4");
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, "");
            core::error_line(u, "*** Error(080912.1202) in Fun.\"DisTriUnstructR4\" from Fun.DisTriClusterR4");
            core::write_line(u, "");
        }
        return true;
    }
    // The cluster search found no triangle: outputs are zeroed and Found is false, still without
    // an error.
    if (!cluster) {
        for (int m = 0; m < 3; ++m) {
            iTri[m] = jTri[m] = nTri[m] = 0;
            XTri[m] = YTri[m] = ZTri[m] = ww[m] = 0.0f;
        }
        Found = false;
        return false;
    }
    // Refine the cluster's triangle over the cluster itself, farthest node first.
    if (Progress) strings::MolinitoRobust(6, true, " Linking 2", 0.0f, 0.0f);
    // ClustTab is column-major with leading dimension dC; column 4 maps a rank c to an entry e,
    // and columns 1 and 2 hold entry e's i and j.
    const auto tab = [&](int c, int col) {
        return ClustTab[static_cast<std::size_t>(col - 1) * static_cast<std::size_t>(dC) + (c - 1)];
    };
    DisTriState<float> out;
    give(out);
    // Starting at stage 3 makes every offer use the tight tolerance; RadMax starts from ClustD2 of
    // the first ranked entry.
    out.nStart = 3;
    out.RadMax = std::sqrt(ClustD2[static_cast<std::size_t>(tab(1, 4) - 1)]);
    for (int c = 1; c <= nClust; ++c) {
        if (Progress) strings::MolinitoRobust(6, false, " Linking 2", fraction(c - 1, nClust), 0.01f);
        const int e = tab(c, 4);
        const int i = tab(e, 1), j = tab(e, 2);
        const auto p = node(i, j);
        bool hit = false;
        out.RelInRoot = RelInRoot;
        out.RelOutRoot = RelOutRoot;
        // The node number matches n from the full loop.
        const bool took = DisTriFastR4(out, Tol1, Tol2, Scale, Px, Py, Pz, (j - 1) * nI + i, p[0], p[1], p[2], hit);
        RelInRoot = out.RelInRoot;
        RelOutRoot = out.RelOutRoot;
        // Unlike the full loop, the outputs follow every call here.
        take(out);
        if (hit) {
            found = true;
            if (!took) strings::HitErrStop(6, "080816.1502", kAct);
        }
    }
    if (found) set_ij();
    // A cluster triangle exists, so Found is true even if no refinement step hit.
    Found = true;
    return false;
}

// Splits a 1-based linear point number n into i, j, k: n=17 with nI=4, nJ=3 gives a plane size of
// 12, so k=2 with remainder 5, then j=2 and i=1.
void ijk_n(int n, int nI, int nJ, int& i, int& j, int& k) {
    if (nI < 1 && nJ > 1) strings::HitErrStop(6, "080811.1700", "Fun.ijk_n:nI<1.BUT.nJ>1");
    int r = n;
    const long long plane = static_cast<long long>(nI) * nJ;
    // No plane size (nJ < 1, or nI < 1 with nJ = 1): every point lies in plane 1.
    if (nJ < 1 || plane < 1) {
        k = 1;
    } else {
        k = static_cast<int>((static_cast<long long>(n) - 1) / plane + 1);
        r = static_cast<int>(n - (static_cast<long long>(k) - 1) * plane);
    }
    // With nI below 1, the whole remainder becomes i in row 1.
    if (nI < 1) {
        j = 1;
        i = r;
    } else {
        j = (r - 1) / nI + 1;
        i = r - (j - 1) * nI;
    }
}

// Forwards to n_ijkm with 1 as the fourth index and 0 as the last argument.
int n_ijk(int i, int j, int k, int nI, int nJ, int nK) { return n_ijkm(i, j, k, 1, nI, nJ, nK, 0); }

}  // namespace zeview::grid
