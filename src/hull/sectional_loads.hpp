// sectional_loads.hpp: sectional loads that are not panel pressures of the panelizations:
// a finite-element surface model under nodal forces or pressures, point loads, line
// elements with the inertia relief of mass points, strip loads per unit length of line
// loads and elements, pressure loads of rigid and segmented hulls from their
// accelerations with the load-balance trace, and the sectional loads of a hull displaced
// by a small motion with the loads on the cut faces.
//
// Conventions (those of SectionalPanelForces): a load is force x, y, z, then moment x, y,
// z; section i of a row of cuts normal to axis k (1..3) passes through its point R_i at
// c = R_i[k]; the far side (coordinate at least c) sums to S1, the near side to S2, both
// about R_i, and the 18 results of the section are added to as
//     block 1 -= S1,   block 2 += S2,   block 3 += s S2 - t S1,   t = (c - x0) / (x1 - x0), s = 1 - t.
// Every routine adds to its outputs and never clears them. Points and loads are given in
// one set of axes; "about the origin" means a moment about (0, 0, 0).
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "sectional_loads.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <span>

#include "hull/panels.hpp"

namespace zeview::hull {

inline constexpr int MAXBP = 5000;  // panels of a segment's pressure coefficients

// The finite-element model: ifesym 2 is the half y >= 0 of a symmetric hull. mode 1 puts
// the nodal FORCES on the sections, any other mode the mean nodal PRESSURE of each element
// over its area along its unit normal times its normal factor (triangles first). Element
// records: word 1 unused, then the node numbers (1-based); an element with a node number
// outside 1 ... nfenods is skipped. The trace of inputs and results is written to
// "loadfe.dat" (unit 66).
void FESectionalLoads(int ifesym, int mode, int nfenods, int nfetrig, int nfequad, std::span<const Vec3> nodes,
                      std::span<const std::array<int, 4>> trig, std::span<const std::array<int, 5>> quad,
                      std::span<const float> normal_factor, std::span<const float> pressure,
                      std::span<const Vec3> force, int nbca, std::span<const float> points, int axis, float xstern,
                      float xbow, std::span<float> fsecld);

// Point loads (6 per point) at their points; with rotate 1 each force and moment is first
// turned by ROT (by columns) in the caller's array. A point within 1e-6 of a plane puts
// half its load on either side.
void SectionalPointLoads(std::span<const float, 9> rot, int ns, int np, std::span<const float> points,
                         std::span<const Vec3> load_points, int axis, float x0, float x1, int rotate,
                         std::span<Load6> loads, std::span<float> output);
// Loads of line elements of kind 1 (about the origin) split over the sections by the
// lengths of their parts when the element's end code is 1 or axis + 1 and the mode code
// asks for sections (1, 11, axis + 1, axis + 11); the other elements of kind 1 make the
// total T. Mode codes from 10 up add the inertia relief: the mass points' loads under
// the accelerations T / mass and T's moment / the inertia diagonal, with the body's
// angular velocity (BODY_VELOCITY 4 ... 6), as point loads.
void SectionalElementLoads(int ns, int ne, std::span<const float> points, int axis, float x0, float x1,
                           std::span<const Load6> element_loads, std::span<const int> kinds,
                           std::span<const int> end_codes, std::span<const std::array<float, 6>> ends,
                           std::span<float> output, int mode, float body_mass, std::span<const float, 9> body_inertia,
                           std::span<const float, 6> body_velocity, int nm, std::span<const Vec3> positions,
                           std::span<const float> masses, std::span<const Vec3> inertias);
// Inertia loads of NM mass points (position, mass, principal inertias) under MOTION =
// (acceleration, angular acceleration, velocity, angular velocity): -m a_point and
// -I alpha - w x I w, 6 per point; the output is cleared first.
void PointInertiaLoads(std::span<const float, 12> motion, int nm, std::span<const Vec3> positions,
                       std::span<const float> masses, std::span<const Vec3> inertias, std::span<Load6> out);

// The load per unit length of the strip xlo ... xhi about R of a line load along the x
// axis: N intervals between STATIONS (N + 1), load Q(i) in -z turned by ROT and divided by
// the length L(i).
void StripLineLoads(std::span<const float, 9> rot, int n, std::span<const float> q, std::span<const float> L,
                    std::span<const float> stations, float xlo, float xhi, const Vec3& R, Load6& out);
// Loads (about the origin) of line elements of kind 1 with end code 1 or 2 spread over NS
// strips between BOUNDS (NS + 1) by the overlaps, per unit length, about each strip's
// midpoint on the x axis; an element of no length counts whole in the strip that holds it.
void StripElementLoads(int ne, std::span<const int> kinds, std::span<const int> end_codes,
                       std::span<const std::array<float, 6>> ends, std::span<const Load6> loads, int ns,
                       std::span<const float> bounds, std::span<Load6> out);

// Pressures P (per panel of body 1) from the pressure coefficients (6 per panel) of the
// accelerations of two velocity states DT apart less GSUB (and w x v), and their load
// about R; half 1: sway, roll and yaw dropped and the load completed for the whole hull.
void RigidAccelerationLoads(int half, int m, std::span<const PanelRecord> records, std::span<const float, 6> vnow,
                            std::span<const float, 6> vbefore, std::span<const float, 6> gsub, const Vec3& R,
                            std::span<const Vec3> centroids, std::span<const Vec3> normals,
                            std::span<const float> areas, std::span<const float> coefs, std::span<float> pressure,
                            Load6& load, float dt);
// The same for NB segments (positions, velocity states and references per segment; GSUB
// 12 per segment, its first 6 turned into earth axes): every segment's accelerations act
// on every panel through its own block of 6 x MAXBP coefficients, and each panel's load
// goes to the segment its record names (a panel naming no segment is left out).
void SegmentAccelerationLoads(int nb, int half, int m, std::span<const PanelRecord> records,
                              std::span<const float> positions, std::span<const float> vnow,
                              std::span<const float> vbefore, std::span<const float> gsub,
                              std::span<const float> refs, std::span<const Vec3> centroids,
                              std::span<const Vec3> normals, std::span<const float> areas,
                              std::span<const float> coefs, std::span<float> pressure, std::span<Load6> loads, float dt);
// Five lines on UNIT: the time, A - B, B, the inertial load Q of the body and A - Q, in
// physical units (density RHO, gravity G, length L).
void LoadBalanceTrace(int unit, float time, std::span<const float, 6> position, std::span<const float, 6> velocity,
                      std::span<const float, 6> acceleration, float mass, std::span<const float, 9> inertia,
                      const Load6& A, const Load6& B, float rho, float g, float L);

// The load on a cut face (properties q, 7) at P with normal n, for the small motion XI
// from the reference position, moments about the strip centre C.
void CutFaceLoad(std::span<const float, 9> R, std::span<const float, 6> xi, const Vec3& P,
                 std::span<const float, 7> q, const Vec3& n, const Vec3& C, Load6& load);
// Sectional loads at cuts normal to x (or y) of the hull displaced from X0 to X: per
// section the near-side load (6), cut-face properties (7), two side scalars and two side
// points (side 1 first); LT the whole hull's load.
void LinearSectionLoadsX(std::span<const float, 6> X0, std::span<const float, 6> X, int ns,
                         std::span<const float> points, const Load6& LT, std::span<const Load6> near,
                         std::span<const float> q, std::span<const float> w, std::span<const float> P, float x0,
                         float x1, std::span<float> output);
void LinearSectionLoadsY(std::span<const float, 6> X0, std::span<const float, 6> X, int ns,
                         std::span<const float> points, const Load6& LT, std::span<const Load6> near,
                         std::span<const float> q, std::span<const float> w, std::span<const float> P, float x0,
                         float x1, std::span<float> output);
// Loads per unit length of NS strips between BOUNDS of the hull displaced to X: the
// strips' own terms (Q 6, w, point P per strip) and their cut faces (q, 7 per interior
// cut; with one strip the 7 of its one cut).
void LinearStripLoads(std::span<const float, 6> X0, std::span<const float, 6> X, std::span<const float> Q,
                      std::span<const float> q, std::span<const float> w, std::span<const float> P, int ns,
                      std::span<const float> bounds, std::span<Load6> out);

}  // namespace zeview::hull
