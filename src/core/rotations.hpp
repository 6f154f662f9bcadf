// rotations.hpp: rotation matrices of motion records, Euler-angle rates, frames and the
// velocity and acceleration of body points.
//
// Axis convention (angles in radians, single precision):
//   motion record X(1..6) = surge, sway, heave, roll phi, pitch theta, yaw psi;
//   body-to-earth  R = Rz(psi) * Ry(theta) * Rx(phi), earth components = R * body components,
//   the columns of R are the body axes in earth axes:
//
//       | ct*cp   sf*st*cp - cf*sp   cf*st*cp + sf*sp |      cf = cos phi, sf = sin phi
//   R = | ct*sp   cf*cp + sf*st*sp   cf*st*sp - sf*cp |      ct = cos theta, st = sin theta
//       | -st     sf*ct              cf*ct            |      cp = cos psi, sp = sin psi
//
//   roll-pitch P = (Ry(theta) * Rx(phi))^T turns the heading frame (earth turned by psi about
//   the vertical) into body axes; yaw Y = Rz(psi) turns the heading frame into earth axes;
//   R = Y * P^T.
//   Euler-rate matrix W: (phi', theta', psi') = W * (p, q, r), body rates p, q, r:
//       W = | 1  sf*st/ct  cf*st/ct |
//           | 0  cf        -sf      |
//           | 0  sf/ct     cf/ct    |
// 3 x 3 matrices are nine floats stored by columns. Arrays shorter than the routine needs
// are refused with std::length_error.
#pragma once

#include <array>
#include <span>

namespace zeview::core {

// R, RT = R^T, RP = P, RPT = P^T, RY = Y, RYT = Y^T from the angles X(4..6).
void ROTM6(std::span<const float> x, std::span<float> r, std::span<float> rt, std::span<float> rp,
           std::span<float> rpt, std::span<float> ry, std::span<float> ryt);
// R and R^T only.
void ROTM6T(std::span<const float> x, std::span<float> r, std::span<float> rt);
// N components with records X(6k-5..6k) and matrices of nine floats each: R_k and R_k^T;
// QT_k = R with psi replaced by psi_k - psi_1 (body k to the heading frame of component 1),
// Q_k = QT_k^T; RY_k = Y(psi_1), RYT_k its transpose. N < 1 does nothing.
void ROTMNC(int n, std::span<const float> x, std::span<float> r, std::span<float> rt,
            std::span<float> q, std::span<float> qt, std::span<float> ry, std::span<float> ryt);
// R = earth-to-body (R^T above) and RT = body-to-earth from ANG = (phi, theta, psi), and W.
// With cos theta exactly 0 writes "WARNING: GIMBAL LOCK CONDITION -- W NOT UPDATED" on
// unit 6, leaves W as it was and returns 1; otherwise returns 0.
int ROTMWT(std::span<float> r, std::span<float> rt, std::span<float> w, std::span<const float> ang);
// WD = dW/dt from ANG = (phi, theta) and RATE = (phi', theta'). Gimbal lock: the warning
// line with two leading blanks, WD unchanged, returns 1.
int WDOT(std::span<const float> ang, std::span<const float> rate, std::span<float> wd);
// M turns (phi', theta', psi') into the angular velocity in earth axes.
void EULRTM(std::span<float> m, std::span<const float> ang);
// RATE = W * (R^T * OMEGA): Euler-angle rates from an angular velocity in earth axes.
// Gimbal lock: the warning of ROTMWT, the W of the last good call is used, returns 1.
int EULRAT(std::span<const float> ang, std::span<const float> omega, std::span<float> rate);

// The W of EULRAT's last call without gimbal lock (all zeros before the first).
struct EULRAT_DATA {
    std::array<float, 9> w{};
};
EULRAT_DATA& eulrat_data();

// OUT = V turned by ANGLE (right-handed) about AXIS. Returns 0, or 1 when AXIS has zero
// length: OUT is then left as it was.
int ROTAXV(std::span<const float> axis, std::span<const float> v, std::span<float> out, float angle);
// U = V / |V|. With |V| <= 1e-20 writes " LOGIC ERROR in subroutine NORM : determinant=0"
// on unit 6, leaves U as it was and returns 1; otherwise returns 0.
int NORM(std::span<const float> v, std::span<float> u);
// NEGT = -T; R = body-to-earth matrix of the angles ANG(k) / F; ORG = R * P + T.
// Returns 0, or 1 for F = 0, which leaves every output as it was.
int SETXFM(std::span<const float> p, std::span<const float> t, std::span<const float> ang, float f,
           std::span<float> negt, std::span<float> r, std::span<float> org);
// Y(., i) = T + R * (P(., i) - C), i = 1..N, points of three floats; Y may be P.
void XFMPTS(int n, std::span<const float> p, std::span<const float> c, std::span<const float> t,
            std::span<const float> r, std::span<float> y);
// OUT = Ry(theta) * Rx(phi) * (P - C) + (C1, C2, X(3)).
void PTHRP(std::span<const float> p, std::span<const float> x, std::span<const float> c,
           std::span<float> out);
inline void PTHRP2(std::span<const float> p, std::span<const float> x, std::span<const float> c,
                   std::span<float> out) {
    PTHRP(p, x, c, out);
}
// A force FM(1..3) and moment FM(4..6) acting at P expressed about C:
// OUT(1..3) = F, OUT(4..6) = FM(4..6) + (P - C) x F. OUT may be FM.
void ADDMOM(std::span<const float> p, std::span<const float> fm, std::span<const float> c,
            std::span<float> out);
// Body point at offset R (all vectors in one set of axes), acceleration record first:
// VP = V(1..3) + w x R, AP = A(1..3) + alpha x R + w x (w x R), w = V(4..6), alpha = A(4..6).
void PTVELAC(std::span<const float> a, std::span<const float> v, std::span<const float> r,
             std::span<float> vp, std::span<float> ap);
void PTVEL(std::span<const float> v, std::span<const float> r, std::span<float> vp);
// Reference position of the moving frame at step N, t = (N - 1) * DT:
// MODE 0: OUT = (P0(1) + U t, P0(2), Z(3), 0, 0, 0); MODE 1: OUT(3) = Z(3), OUT(4) = OUT(5) = 0,
// the rest kept; other modes change nothing.
void REFPOS(int mode, std::span<const float> p0, float u, std::span<const float> z, float dt, int n,
            std::span<float> out);
// A (degrees) brought into 0..360, both ends included; |A| >= 1e6 and NaN come back as given.
float WRAP360(float a);
// A brought into LO..HI by whole PERIODs; |A| >= 1e6 and NaN come back as given. A PERIOD
// that is not positive, or too small to reach the range in 1e6 steps, writes
// "ERR??? - WRAPANG: angle cannot be wrapped into the range" and returns A as given.
float WRAPANG(float a, float lo, float hi, float period);

}  // namespace zeview::core
