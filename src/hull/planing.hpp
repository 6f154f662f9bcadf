// planing.hpp: the planing-boat strip method: the cut stations along the hull (from the
// hull, or read from a planing boat geometry file), the sectional forces of the cuts in the
// water surface, and the initial dynamic balance of heave and pitch.
//
// Each cut has two sides, each from its keel point (point 1) outwards and up to the sheer:
//
//      side 2 (y < 0)  .            .  side 1 (y > 0)
//                       \          /
//                        \__ 1 ___/        1 = keel point, shared by the sides
//
// Forces carry no density factor (non-dimensional: rho = g = 1); angles in radians;
// positions and velocities are (surge, sway, heave, roll, pitch, yaw).
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "planing.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "hull/panels.hpp"
#include "hull/sections.hpp"

namespace zeview::hull {

inline constexpr int MAXCUT = 40;  // planing-boat cuts

// The cut-station record: per cut k (0-based here) and side s (0, 1) the points from the
// keel outwards, the hull component of the cut and the chine point (1-based, 0 none).
struct PBCutStations {
    int ncut = 0;
    std::array<std::array<int, 2>, MAXCUT> NPTS{};
    std::vector<Vec3> PTS = std::vector<Vec3>(static_cast<std::size_t>(MAXCUT) * 2 * MAXSECPTS);
    std::array<int, MAXCUT> KPBCOMP{};
    std::array<std::array<int, 2>, MAXCUT> KPBCHINE{};
    Vec3& pt(int k, int s, int i) { return PTS[(static_cast<std::size_t>(k) * 2 + static_cast<std::size_t>(s)) * MAXSECPTS + static_cast<std::size_t>(i)]; }
    const Vec3& pt(int k, int s, int i) const {
        return PTS[(static_cast<std::size_t>(k) * 2 + static_cast<std::size_t>(s)) * MAXSECPTS + static_cast<std::size_t>(i)];
    }
};

// The cut stations of the ship read, set up by its initial balance.
PBCutStations& pb_cut_stations();

// The cut stations: from the file HYPBGEOM (cut locations, or the cut curves themselves),
// else NEWST0 stations of the first component spaced by KSPST0/SPST0, else HYPBCUT even
// stations; the component of each cut and its chine points (turning angle beyond
// HYPBCHINE degrees). listing > 0 lists them and writes FAUXOUT".pbgeom" and ".pbchine".
// ierr 1 after any message on unit.
void PBSTATIONS(int& ierr, int half, int unit, float xbow, float xstern, float lenin, float lenout,
                const HullGeometry& g, int newst0, int kspst0, float spst0, PBCutStations& cuts,
                std::string_view hypbgeom, float hypbchine, int hypbcut, int listing, std::string_view fauxout);

// Deadrise functions, the trapezoidal integral and the friction line.
float PBAddedMassFactor(float beta);  // (1 - |beta| / (2 pi))^2
float PBWettingFactor(float beta);    // pi/2 - |beta| (pi - 2) / pi
float PBTrapz(int n, std::span<const float> x, std::span<const float> y);
// Skin-friction coefficient at Reynolds number re: the ITTC line 0.075 / (log10 re - 2)^2
// from 1.5e6 up, the laminar 1.327 / sqrt(re) below; 0 for re <= 0 (no flow, no friction).
float PBFrictionLine(float re);

// What one evaluation of the sectional forces gives besides G1-G3 and the added masses.
struct PBSectionResults {
    Load6 G1{}, G2{}, G3{};                 // strips; wetted panels (hydrostatic, wave)
    std::array<float, 36> A{};              // added-mass matrix by columns
    std::array<float, MAXCUT> MA{};         // mode 0: the cut's added mass, both sides
    std::array<std::array<float, 2>, MAXCUT> F2{}, F3{}, Bb{};
    std::array<std::array<int, 2>, MAXCUT> IWL{}, KCH{};
};
// The previous MA, AREA and A0 of every cut and side (time differences).
struct PBSectionState {
    std::array<std::array<float, 2>, MAXCUT> MA{}, AREA{}, A0{};
};
PBSectionState& pb_section_state();

// The forces of the planing hull at POSITION moving with VELOCITY: strips of every cut
// wetted against the incident wave (G1), the wetted panels (G2, G3; mode 0 and 1 only;
// mode 0 takes the acceleration as zero) and the added-mass matrix. first = 1: no time
// derivatives; store = 1: this call's MA, AREA, A0 become the previous ones.
void PBSectionGeometry(int unit, int half, float dt, int first, int store, float t, const Load6& position,
                       const Load6& velocity, const Load6& acceleration, const Load6& reference, int sections,
                       const HullGeometry& g, const PBCutStations& cuts, const WaveInput& wave, int mode,
                       PBSectionResults& out);

// The net force of one static evaluation (mode 0, sections switch 1): F = G1 + G2 + G3 less
// the weight in heave, and the 18 words G1, zeros, G2 + G3.
void PBNetForce(int unit, int half, float dt, int first, int store, float t, const Load6& position,
                const Load6& velocity, const Load6& acceleration, const Load6& reference, const HullGeometry& g,
                const PBCutStations& cuts, const WaveInput& wave, float weight, Load6& F, std::array<float, 18>& parts,
                PBSectionResults& out);
// The cut points turned by the roll (y-z) and then the pitch (z-x) of POSITION about
// CENTRE (angles below 1e-6 skipped) and lifted by position(3) - centre z; REFERENCE =
// (centre x, centre y, position(3)).
void PBRotateCuts(const Load6& position, const PBCutStations& in, const Vec3& centre, PBCutStations& out,
                  Vec3& reference);

// The initial dynamic balance: the cut stations set up, then heave (position 3) and pitch
// (position 5) by a damped Newton iteration until the vertical force less the weight and
// the pitch moment are within 1 % of the weight. ierr 1: the stations failed (position
// unchanged), the history file did not open, or the balance failed: no convergence in 1000
// iterations, a zero determinant, a zero derivative of a single free mode or a force that
// is not finite (the last finite iterate is kept).
struct PBBalanceInput {
    float weight = 0.0F;
    Load6 reference{};
    int unit = 6;
    float dt = 0.0F, lenin = 1.0F, lenout = 1.0F, angout = 1.0F;
    float bow = 0.0F, stern = 0.0F;  // x of bow and stern relative to reference(1)
    int newst0 = 0, kspst0 = 0;
    float spst0 = 0.0F;
    int print = 0, half = 0;
    std::array<int, 6> SWTCH{};
    std::array<int, 20> AUXOUT{};
};
void INITPB(Load6& position, const Load6& velocity, const PBBalanceInput& in, const HullGeometry& g,
            PBCutStations& cuts, int& ierr);
// Two-by-two Newton step: (d1, d2) solving [a11 a12; a21 a22] d = -(f1, f2); ierr 1 after
// "Zero determinant in Newton-Raphson Solver NEWRAP" when |det| <= 1e-9.
void NEWRAP(float f1, float f2, float a11, float a12, float a21, float a22, float& d1, float& d2, int& ierr);

}  // namespace zeview::hull
