// section_hydro.hpp: two-dimensional section hydrodynamics: cubic splines and the resampling
// of a contour at equal arc length, the Cauchy boundary-integral method on the complex
// potential w = phi + i psi of a section (node coefficients, the linear systems of the
// surface-piercing and the closed layouts, three-point derivatives), and the
// infinite-frequency sway, heave and roll added masses of a surface-piercing and of a
// submerged section.
//
// Section plane: y transverse, z up, zeta = y + i z; the calm free surface of a submerged
// section is z = 0. Nodes are numbered from 1 as the layouts describe them:
//
//   surface-piercing (N1 = 101, N2 = 201, N3 = 301):
//        1 ......... N1                          N2 ......... N3     free surface
//                      \                        /
//                       N1+1 .... body .... N2-1
//        N3+1 ...................................................N    bottom (optional)
//
//   closed (N1 = 201, N2 = N3 = 302): 1 ... N1 the free surface, N1+1 ... N2-1 a closed
//   counter-clockwise ring of body nodes (node N2 repeats node N1+1), then the bottom.
//
// Added masses are per unit density and unit length of section: (length)^2 for sway and
// heave, (length)^4 for roll about (yc, zc).
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "section_hydro.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <complex>
#include <span>

namespace zeview::hull {

using Cplx = std::complex<float>;

// The node numbers that divide a section layout into its parts, set by the section
// solvers before they build a system and read by the builders and the unpacking.
struct SectionNodeMarks {
    int N1 = 0, N2 = 0, N3 = 0;
};
SectionNodeMarks& section_node_marks();

// ---------------------------------------------------------------------------------------
// Cubic splines (second-derivative form). An end slope above 0.99e30 is a natural end.

inline constexpr int MAXSPLINE = 1000;       // points of a spline
inline constexpr float NATURAL_END = 1.0e30F;

// Second derivatives Y2 of the spline through (X, Y), N points with X strictly
// increasing. Returns 0; 1 after an "ERR??? - " line (more than MAXSPLINE points, or
// abscissas that do not increase), Y2 as it was. N <= 1 does nothing.
int SPLINE(std::span<const float> x, std::span<const float> y, int n, float yp1, float ypn, std::span<float> y2);
// The spline value Y at X (the end cubics extrapolate). A bracketing interval of zero width
// ends the run (STOPRUN, code 1). N <= 1 leaves Y as it was.
void SPLINT(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, int n, float x,
            float& y);
// One coordinate YA of a curve with parameter XA (its arc length from 0) resampled at
// NOUT equal steps XA(N) / (NOUT - 1): XOUT, YOUT; the end points are copied exactly.
// Returns 0, or 1 after the message of SPLINE (outputs as they were). N <= 1 or NOUT < 1
// does nothing.
int RESPLINE(std::span<const float> xa, std::span<const float> ya, int n, float yp1, float ypn,
             std::span<float> xout, std::span<float> yout, int nout);

// ---------------------------------------------------------------------------------------
// Boundary-integral kernels.

// Weight C of node j (neighbours jm, jp) in the Cauchy sum of collocation node i: the
// integral of the node's hat function over (zeta - zeta_i) along its two segments. The
// case is chosen by the node numbers; at i = j the finite part, whose imaginary part is
// the inner angle in [0, 2 pi); beyond 25 segment lengths (1-norm) the two-term
// far-field expansion.
void CauchyNodeCoef(int i, int jm, int j, int jp, Cplx zi, Cplx zjm, Cplx zj, Cplx zjp, Cplx& C);
// Velocity (u, v) = (Re w', -Im w') of the quadratic through (zeta_k, w_k) at zeta2 (Mid)
// or at zeta1 (End).
void ComplexDeriv3Mid(Cplx w1, Cplx w2, Cplx w3, Cplx z1, Cplx z2, Cplx z3, float& u, float& v);
void ComplexDeriv3End(Cplx w1, Cplx w2, Cplx w3, Cplx z1, Cplx z2, Cplx z3, float& u, float& v);

// The real system A x = R (A N x N by columns, its leading M x M block used) of the
// surface-piercing layout: psi on the free surfaces, the constants c (left) and c' (right)
// of phi there, phi on the body and the bottom; V the known psi on the body (N1 ... N2)
// and the bottom. Returns M (N - 2, or N - 4 with a bottom).
int BuildSectionSystem(int N, std::span<const float> ys, std::span<const float> zs, std::span<const float> V,
                       std::span<float> A, std::span<float> R);
// The same for the closed layout: P the known phi on the line 2 ... N1-1, V the known psi
// on the body ring and the bottom; without a bottom the last row ties phi at N2 to phi at
// N1+1. Returns M (N - 2, or N - 5 with a bottom).
int BuildClosedSectionSystem(int N, std::span<const float> ys, std::span<const float> zs, std::span<const float> P,
                             std::span<const float> V, std::span<float> A, std::span<float> R);

// The solution X of the surface-piercing system into the node arrays PHI and PSI (psi on
// the body kept; the far ends' psi extrapolated).
void UnpackSectionSolution(std::span<const float> x, std::span<float> phi, std::span<float> psi);
// Velocities (U, V) at the body nodes N1 ... N2 of the solved potential of the
// surface-piercing layout.
void SectionBodyVelocities(std::span<const float> Y, std::span<const float> Z, std::span<const float> phi,
                           std::span<const float> psi, std::span<float> U, std::span<float> V);

// ---------------------------------------------------------------------------------------
// Section added masses (the potential is zero on the free surface).

// Of a section that pierces the free surface: the contour of N points runs from the left
// waterline point down around the section to the right one (a contour given from the
// right is turned round with a warning). |h| <= 0.01 is deep water, otherwise a bottom at
// |h| below the left waterline point. Returns 0, or 1 after an "ERR??? - " line with the
// results 0.
int SectionAddedMass(int n, std::span<const float> ys, std::span<const float> zs, float yc, float zc, float h,
                     float& aSway, float& aHeave, float& aRoll);
// Of a closed section wholly below z = 0: its first and last points become their mean in
// the caller's arrays; a clockwise contour is turned round with a warning. Returns as
// SectionAddedMass.
int SubmergedSectionAddedMass(int n, std::span<float> ys, std::span<float> zs, float yc, float zc, float h,
                              float& aSway, float& aHeave, float& aRoll);

}  // namespace zeview::hull
