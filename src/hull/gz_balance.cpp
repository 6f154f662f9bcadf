// gz_balance.cpp: the movers of the GZ analysis (SinkAndHeelHull, SinkAndTrimHull) and
// the balancing of a turned hull in sinkage and a second rotation (BalanceHull).
#include <algorithm>
#include <cmath>

#include "core/vecmat.hpp"
#include "hull/gz.hpp"

namespace zeview::hull {

HullWorkCopy::HullWorkCopy()
    : KWL(config::MAXCMP), KSTA(config::MAXCMP), KCTYPE(config::MAXCMP), XYZ(config::MAXCMP),
      nodes(config::MAXFEG), elements(config::MAXFEG) {}

HullGeometry HullWorkCopy::view() const {
    HullGeometry g;
    g.ncomp = ncomp;
    g.KWL = KWL;
    g.KSTA = KSTA;
    g.XYZ = XYZ;
    g.KCTYPE = KCTYPE;
    g.nnode = nnode;
    g.nodes = nodes;
    g.nelem = nelem;
    g.elements = elements;
    return g;
}

namespace {

// Applies p -> (a, b) turned in the plane of coordinates (i, j) about (c_i, c_j), after a
// sinkage dz, to the nodes and to the moved components' grid points.
template <class Turn>
void move_hull(int ncomp, std::span<const int> KSTA, std::span<const int> KWL, std::span<const int> KCTYPE,
               std::span<config::ComponentPoints> XYZ, int nnodes, std::span<config::Point3> nodes, float dz,
               bool turn, const Turn& f) {
    auto move = [&](float& x, float& y, float& z) {
        z -= dz;
        if (turn) f(x, y, z);
    };
    const int nc = std::min({ncomp, static_cast<int>(KSTA.size()), static_cast<int>(KWL.size()),
                             static_cast<int>(KCTYPE.size()), static_cast<int>(XYZ.size())});
    for (int c = 0; c < nc; ++c) {
        const auto ic = static_cast<std::size_t>(c);
        if (KCTYPE[ic] == 3 || KCTYPE[ic] == 4) continue;
        const int ns = std::clamp(KSTA[ic], 0, config::MAXSTA), nw = std::clamp(KWL[ic], 0, config::MAXWL);
        config::ComponentPoints& P = XYZ[ic];
        for (int w = 1; w <= nw; ++w) {
            float* p = &P(1, 1, w);  // the stations of one waterline lie together
            for (int j = 0; j < ns; ++j, p += 3) move(p[0], p[1], p[2]);
        }
    }
    const int nn = std::clamp(nnodes, 0, static_cast<int>(nodes.size()));
    for (int n = 0; n < nn; ++n) {
        config::Point3& p = nodes[static_cast<std::size_t>(n)];
        move(p[0], p[1], p[2]);
    }
}

}  // namespace

void SinkAndHeelHull(int ncomp, std::span<const int> KSTA, std::span<const int> KWL, std::span<const int> KCTYPE,
                     std::span<config::ComponentPoints> XYZ, int nnodes, std::span<config::Point3> nodes, float dz,
                     float y0, float z0, float phi) {
    if (dz == 0.0F && phi == 0.0F) return;
    const float c = std::cos(phi), s = std::sin(phi);
    move_hull(ncomp, KSTA, KWL, KCTYPE, XYZ, nnodes, nodes, dz, phi != 0.0F, [&](float&, float& y, float& z) {
        const float dy = y - y0, dzz = z - z0;
        y = y0 + c * dy - s * dzz;
        z = z0 + s * dy + c * dzz;
    });
}

void SinkAndTrimHull(int ncomp, std::span<const int> KSTA, std::span<const int> KWL, std::span<const int> KCTYPE,
                     std::span<config::ComponentPoints> XYZ, int nnodes, std::span<config::Point3> nodes, float dz,
                     float x0, float z0, float theta) {
    if (dz == 0.0F && theta == 0.0F) return;
    const float c = std::cos(theta), s = std::sin(theta);
    move_hull(ncomp, KSTA, KWL, KCTYPE, XYZ, nnodes, nodes, dz, theta != 0.0F, [&](float& x, float&, float& z) {
        const float dx = x - x0, dzz = z - z0;
        x = x0 + c * dx + s * dzz;
        z = z0 - s * dx + c * dzz;
    });
}

int BalanceHull(GZBalance& b, HullWorkCopy& hull, GZEvaluation evaluate, void* context, Load6& load) {
    constexpr int MAXIT = 40;
    const float fz_target = b.target[2];
    const float ftol = 1.0e-5F * fz_target;
    const float mtol = 1.0e-5F * b.lhull * fz_target;
    const float smax = b.lhull / 100.0F;
    constexpr float amax = 0.01F;
    const bool heel = b.curve == 1;
    // The balanced moment (My on the heel curve, Mx on the trim curve) and the columns of
    // the derivative matrix: K(row, column) at deriv[3 * column + row], rows Fz, Mx, My,
    // columns sinkage, heel, trim.
    const int mrow = heel ? 2 : 1;
    const int acol = heel ? 2 : 1;
    auto mover = [&](float dz, float angle) {
        if (heel) {
            SinkAndTrimHull(hull.ncomp, hull.KSTA, hull.KWL, hull.KCTYPE, hull.XYZ, hull.nnode, hull.nodes, dz,
                            b.ref[0], b.ref[2] - b.s, angle);
        } else {
            SinkAndHeelHull(hull.ncomp, hull.KSTA, hull.KWL, hull.KCTYPE, hull.XYZ, hull.nnode, hull.nodes, dz,
                            b.ref[1], b.ref[2] - b.s, angle);
        }
    };
    mover(b.s, b.a);
    float relax = 1.0F;
    HeaveRollPitch K{};
    for (int k = 1;; ++k) {
        const Vec3 ref{b.ref[0], b.ref[1], b.ref[2] - b.s};
        if (!evaluate(hull.view(), ref, true, load, K, context)) return GZ_EVALUATION_FAILED;
        const float rF = load[2] - fz_target;
        // Row r of K is load element 2 + r (Fz, Mx, My).
        const float rM = load[static_cast<std::size_t>(2 + mrow)] - b.target[static_cast<std::size_t>(2 + mrow)];
        if (std::fabs(rF) <= ftol && (b.mode == 1 || std::fabs(rM) <= mtol)) return GZ_BALANCED;
        if (k == MAXIT) return GZ_NOT_CONVERGED;
        float ds = 0.0F, da = 0.0F;
        if (b.mode == 1) {
            if (std::fabs(K[0]) < 1.0e-6F) return GZ_ZERO_DERIVATIVE;
            if (k == 20) relax = 0.5F;
            ds = relax * (-rF / K[0]);
        } else {
            std::array<float, 4> A{K[0], K[static_cast<std::size_t>(mrow)], K[static_cast<std::size_t>(3 * acol)],
                                   K[static_cast<std::size_t>(3 * acol + mrow)]};
            std::array<float, 2> rhs{-rF, -rM};
            int ierr = 0;
            core::GAUSS_ELIM(A, rhs, 2, ierr);
            if (ierr == 1) return GZ_SINGULAR;
            if (k == 20) relax = 0.5F;
            ds = relax * rhs[0];
            da = std::clamp(relax * rhs[1], -amax, amax);
        }
        ds = std::clamp(ds, -smax, smax);
        b.s += ds;
        b.a += da;
        mover(ds, da);
    }
}

}  // namespace zeview::hull
