// trninp.cpp: TRNINP, the move of the input from its input frames to ship axes.
//
// Each frame (a ship, or a geometry file) is given by a shift p, an origin of rotation o
// and angles a1, a2, a3 about x, y, z. With R = Rz(a3) Ry(a2) Rx(a1):
//
//   point      x' = o + R (x - o + p)  =  R (x + T1) + T2,   T1 = -o,  T2 = o + R p
//   direction  d' = R d
#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "setup/validate.hpp"
#include "setup/validate_messages.hpp"
#include "core/files.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "modules/modules.hpp"

namespace zeview::config {
namespace {

// A default Frame has zero shifts and an identity rotation, so moving a point with it leaves the
// point unchanged.
struct Frame {
    Point3 t1{}, t2{};
    std::array<float, 9> r{1, 0, 0, 0, 1, 0, 0, 0, 1};  // column by column
};

Frame make_frame(const Point3& shift, const Point3& origin, const Point3& rot, float angunit) {
    // The angles are divided by angunit before SETXFM builds t1, r and t2.
    const Point3 ang{rot[0] / angunit, rot[1] / angunit, rot[2] / angunit};
    Frame f;
    core::SETXFM(shift, origin, ang, 1.0f, f.t1, f.r, f.t2);
    return f;
}

// Computes R (x + t1) + t2 through two temporaries, overwriting x only in the last step.
void move_point(const Frame& f, Point3& x) {
    Point3 y{}, z{};
    core::ADDSCL(x, f.t1, y, 1.0f);
    core::MATVEC(f.r, 3, 3, y, z);
    core::ADDSCL(z, f.t2, x, 1.0f);
}

// Applies the rotation alone, with no shifts; the result goes through a temporary and is then
// copied back into d.
void turn(const Frame& f, Point3& d) {
    Point3 z{};
    core::MATVEC(f.r, 3, 3, d, z);
    core::COPYA(d, z);
}

// Clamps the count to 0 and to the size, capped at 2^30 so the int conversion cannot overflow.
int tran_items(int count, std::size_t size) {
    return std::clamp(count, 0, static_cast<int>(std::min<std::size_t>(size, 1u << 30)));
}

}  // namespace

void TRNINP(int NSHIP, std::span<const Point3> GSHIFT, std::span<const Point3> GORIG,
            std::span<const Point3> GROT, float angunit, int NFGEOM, std::span<const Point3> GSHIFTF,
            std::span<const Point3> GORIGF, std::span<const Point3> GROTF,
            std::span<const int> IGFCMP, int NCOMP0, std::span<const int> KSTA,
            std::span<const int> KWL, std::span<ComponentPoints> XYZ, CONTROL_DATA& ctl,
            int NFENODE, std::span<Point3> XYZFE, int NBCY, std::span<Point3> XMCY, int NBMXY,
            std::span<Point3> XMSY, int iaplt) {
    const int nfile = tran_items(NFGEOM, std::min({GSHIFTF.size(), GORIGF.size(), GROTF.size()}));
    // The ship count is capped at MAXDYN and at all three ship spans.
    const int nship = tran_items(std::min(NSHIP, MAXDYN), std::min({GSHIFT.size(), GORIG.size(), GROT.size()}));
    std::vector<Frame> file;
    try {
        file.resize(static_cast<std::size_t>(nfile));
    } catch (const std::bad_alloc&) {
        core::STOPRUN(1, msg::TRNINP_ALLOC.text());
    }
    for (int f = 0; f < nfile; ++f) file[f] = make_frame(GSHIFTF[f], GORIGF[f], GROTF[f], angunit);
    std::array<Frame, MAXDYN> ship{};  // ships beyond NSHIP keep the identity
    for (int s = 0; s < nship; ++s) ship[s] = make_frame(GSHIFT[s], GORIG[s], GROT[s], angunit);
    // Points that belong to the whole input rather than to one ship use the frame of ship 1.
    const Frame& first = ship[0];

    // Points
    for (int n = 0; n < tran_items(NFENODE, XYZFE.size()); ++n) move_point(first, XYZFE[n]);
    const int ncomp = tran_items(std::min(NCOMP0, MAXCMP),
                            std::min({KSTA.size(), KWL.size(), XYZ.size(), IGFCMP.size()}));
    for (int c = 0; c < ncomp; ++c) {
        // IGFCMP holds one-based file numbers. For example, 2 selects file[1].
        const int f = IGFCMP[c];
        if (f < 1 || f > nfile) continue;  // no geometry file known for it: left as read
        const int nwl = std::min(KWL[c], MAXWL), nsta = std::min(KSTA[c], MAXSTA);
        for (int k = 1; k <= nwl; ++k) {
            for (int j = 1; j <= nsta; ++j) {
                // Each point is copied out of XYZ, moved, then written back coordinate by
                // coordinate.
                Point3 p{XYZ[c](1, j, k), XYZ[c](2, j, k), XYZ[c](3, j, k)};
                move_point(file[f - 1], p);
                for (int i = 1; i <= 3; ++i) XYZ[c](i, j, k) = p[i - 1];
            }
        }
    }
    // Each centre of gravity moves with its own ship's frame.
    for (int s = 0; s < nship; ++s) move_point(ship[s], ctl.ship[s].RGRAV);
    for (int i = 0; i < tran_items(ctl.NBCA, ctl.XMC.size()); ++i) move_point(first, ctl.XMC[i]);
    // The Y-cut points are capped at MAXBCA and the transverse masses at MAXBMP, as well as at
    // their spans.
    for (int i = 0; i < tran_items(std::min(NBCY, MAXBCA), XMCY.size()); ++i) move_point(first, XMCY[i]);
    for (int i = 0; i < tran_items(ctl.NBMX, ctl.XMS.size()); ++i) move_point(first, ctl.XMS[i]);
    for (int i = 0; i < tran_items(std::min(NBMXY, MAXBMP), XMSY.size()); ++i) move_point(first, XMSY[i]);
    for (int s = 0; s < nship; ++s) {
        ShipControl& sh = ctl.ship[s];
        for (int i = 0; i < tran_items(sh.NFIN, sh.FINCTR.size()); ++i) {
            move_point(ship[s], sh.FINCTR[i]);
            turn(ship[s], sh.FINSPV[i]);
            turn(ship[s], sh.FINCHV[i]);
        }
        for (int i = 0; i < tran_items(sh.NBK, sh.BKCTR.size()); ++i) {
            move_point(ship[s], sh.BKCTR[i]);
            turn(ship[s], sh.BKSPV[i]);
            turn(ship[s], sh.BKCHV[i]);
        }
    }
    // Any value other than 1 returns here, so the autopilot data, XPOUT and TRNMODULES are then
    // left untouched.
    if (iaplt != 1) return;

    // The autopilot data, hull-lift and transom points, the pressure-output point, modules
    APLT_DATA& a = aplt_data();
    for (int s = 0; s < nship; ++s) {
        for (int i = 0; i < tran_items(a.n_prop[s], a.cent_prop[s].size()); ++i) {
            move_point(ship[s], a.cent_prop[s][i]);
            turn(ship[s], a.drct_prop[s][i]);
        }
    }
    for (int i = 0; i < tran_items(a.n_wjet, a.cent_wjet.size()); ++i) {
        move_point(first, a.cent_wjet[i]);
        turn(first, a.drct_wjet[i]);
        move_point(first, a.intk_wjet[i]);
        // The intake is made relative to ship 1's centre of gravity. That centre was moved above,
        // so both points are already in ship axes.
        core::ADDSCL(a.intk_wjet[i], ctl.ship[0].RGRAV, a.intk_wjet[i], -1.0f);  // from the CG
    }
    for (int s = 0; s < nship; ++s) {
        ShipControl& sh = ctl.ship[s];
        move_point(ship[s], sh.cent_hlift[0]);
        move_point(ship[s], sh.cent_hlift[1]);
        move_point(ship[s], sh.ptransom);
    }
    for (int s = 0; s < nship; ++s) {
        const int ithrust = a.ITHRUST[s];
        // Mooring points move only for ITHRUST -1, -4, -5 or -6.
        if (ithrust != -1 && ithrust != -4 && ithrust != -5 && ithrust != -6) continue;
        for (int m = 0; m < tran_items(a.NMOOR, a.RMOOR0[s].size()); ++m) move_point(ship[s], a.RMOOR0[s][m]);
    }
    move_point(first, ctl.XPOUT);

    modules::ShipVectors t1{}, t2{};
    modules::ShipRotations r{};
    // All MAXDYN frames are passed, with ships beyond nship keeping the identity. r[s][j] receives
    // column j of the stored rotation.
    for (int s = 0; s < MAXDYN; ++s) {
        t1[s] = ship[s].t1;
        t2[s] = ship[s].t2;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) r[s][j][i] = ship[s].r[3 * j + i];
    }
    modules::TRNMODULES(t1, r, t2);
}

}  // namespace zeview::config
