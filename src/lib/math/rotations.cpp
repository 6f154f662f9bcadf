// rotations.cpp: plane rotations and small transforms, the Euler rotation of a point,
// rotations about coordinate axes and rotations that take vectors to vectors.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/math/vec3.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

using namespace detail;  // the shared 3-vector helpers of vec3.hpp

namespace {

// The elementary active right-handed rotation of d about axis 1, 2 or 3 (x, y, z).
void turn_cs(int axis, double c, double s, P3& d) {
    // The copy lets every new component read the old ones.
    const P3 o = d;
    // Axes 1 and 2 have their own cases; any other value, 0 or 4 included, turns about z. Axis 3
    // with c = 0, s = 1 takes (1,0,0) to (0,1,0).
    switch (axis) {
        case 1: d = {o[0], c * o[1] - s * o[2], s * o[1] + c * o[2]}; break;
        case 2: d = {c * o[0] + s * o[2], o[1], -s * o[0] + c * o[2]}; break;
        default: d = {c * o[0] - s * o[1], s * o[0] + c * o[1], o[2]}; break;
    }
}

// The angle is in radians.
void turn(int axis, double a, P3& d) { turn_cs(axis, std::cos(a), std::sin(a), d); }

}  // namespace

// --- plane rotations and small transforms ------------------------------------------------
void RotPlaneXY(double th, double x, double y, double& xr, double& yr) {
    // Turns the point by -th (the axes by th), the opposite sense to turn_cs: th = π/2 takes (1,0)
    // to (0,-1).
    const double c = std::cos(th), s = std::sin(th);
    // x and y are taken by value, so the in-place wrappers may pass the same variables as outputs.
    xr = x * c + y * s;
    yr = y * c - x * s;
}
void RotPlaneXYIn(double th, double& x, double& y) { RotPlaneXY(th, x, y, x, y); }
void RotPlaneVec(double th, std::span<const double, 2> v, std::span<double, 2> w) { RotPlaneXY(th, v[0], v[1], w[0], w[1]); }
void RotPlaneVecIn(double th, std::span<double, 2> v) { RotPlaneXY(th, v[0], v[1], v[0], v[1]); }
// Computed in float without the double routine; x and y are copied before v is overwritten.
void RotPlaneVecIn_R4(float th, std::span<float, 2> v) {
    const float c = std::cos(th), s = std::sin(th);
    const float x = v[0], y = v[1];
    v[0] = x * c + y * s;
    v[1] = y * c - x * s;
}
void RotPlaneXYAbout(double th, double ox, double oy, double px, double py, double& qx, double& qy) {
    // Shifts to o, turns, then shifts back.
    RotPlaneXY(th, px - ox, py - oy, qx, qy);
    qx += ox;
    qy += oy;
}
void RotPlaneXYAboutIn(double th, double ox, double oy, double& px, double& py) {
    RotPlaneXYAbout(th, ox, oy, px, py, px, py);
}
void RotPlaneVecAbout(double th, std::span<const double, 2> o, std::span<double, 2> p) {
    RotPlaneXYAbout(th, o[0], o[1], p[0], p[1], p[0], p[1]);
}
void RotPlaneVecAbout_R4(float th, std::span<const float, 2> o, std::span<float, 2> p) {
    std::array<float, 2> d{p[0] - o[0], p[1] - o[1]};
    RotPlaneVecIn_R4(th, d);
    p[0] = o[0] + d[0];
    p[1] = o[1] + d[1];
}

void CMulR8(std::span<const double, 2> a, std::span<const double, 2> b, std::span<double, 2> c) {
    // (a0 + i a1)(b0 + i b1); the parts are kept in locals so c may share storage with a or b.
    const double r = a[0] * b[0] - a[1] * b[1], i = a[1] * b[0] + a[0] * b[1];
    c[0] = r;
    c[1] = i;
}
void CMulConjR8(std::span<const double, 2> a, std::span<const double, 2> b, std::span<double, 2> c) {
    // a times the conjugate of b: (0,1) and (0,1) give (1,0).
    const double r = a[0] * b[0] + a[1] * b[1], i = a[1] * b[0] - a[0] * b[1];
    c[0] = r;
    c[1] = i;
}

void MatVec3R4(std::span<const float, 9> M, std::span<const float, 3> v, std::span<float, 3> w) {
    core::MATVEC(M, 3, 3, v, w);
}
void MatTVec3R8(M3 M, V3 v, V3o w) {
    // With column i of M at M[3i..3i+2] (the layout EulerRotMat writes), r[i] is column i dotted
    // with v, i.e. the transpose times v; the buffer r lets w be v.
    P3 r{};
    for (int i = 0; i < 3; ++i) r[i] = M[3 * i] * v[0] + M[3 * i + 1] * v[1] + M[3 * i + 2] * v[2];
    std::copy(r.begin(), r.end(), w.begin());
}
void MatTMat3R8(M3 M, M3 B, M3o C) {
    // Column j of C is the transpose of M times column j of B; the buffer r lets C be M or B.
    std::array<double, 9> r{};
    for (int j = 0; j < 3; ++j) MatTVec3R8(M, B.subspan(3 * j).first<3>(), std::span<double, 3>(r.data() + 3 * j, 3));
    std::copy(r.begin(), r.end(), C.begin());
}
void MatVec3InR8(M3 M, V3o v) { MatVec3R8(M, v, v); }
void MatVecAbout3R8(M3 M, V3 o, V3o p) {
    // Rotates p about o by M.
    P3 d = sub(p, o);
    MatVec3R8(M, d, d);
    for (int i = 0; i < 3; ++i) p[i] = o[i] + d[i];
}
// Column-major position (j-1)·n + i: i = 2, j = 3, n = 4 give 10.
int ij_to_n(int i, int j, int n) { return (j - 1) * n + i; }

namespace {

// True, after the report on the units, when seq is not a permutation of 1, 2, 3.
bool bad_sequence(Units units, std::span<const int, 3> seq, std::string_view heading) {
    // Values outside 1..3 and repeats are refused: (1,3,1) is bad, (3,1,2) is accepted.
    bool bad = false;
    for (int k = 0; k < 3; ++k) {
        bad = bad || seq[k] < 1 || seq[k] > 3;
        for (int l = 0; l < k; ++l) bad = bad || seq[k] == seq[l];
    }
    if (!bad) return false;
    for (int u : units) {
        core::write_list(u);
        core::write_line(u, heading);
        core::write_list(u);
        core::write(u, "(a,3i4,a)", " *** Incorrect Rotation Sequence:", seq[0], seq[1], seq[2], " ***");
        core::write_list(u);
        core::write_list(u, "      Rotation sequence numbers can only be a combination of");
        core::write_list(u, "     1, 2, 3 (no repeated integers).");
        core::write_list(u);
    }
    return true;
}

// The point turned about o, axis seq(k) by the cosine and sine of that axis, first axis first.
template <class CosSin>
bool euler_turn(Units units, std::string_view heading, std::span<const int, 3> seq, CosSin cs, V3 o, double x,
                double y, double z, double& xr, double& yr, double& zr) {
    // A refused sequence returns true without touching xr, yr, zr.
    if (bad_sequence(units, seq, heading)) return true;
    P3 d{x - o[0], y - o[1], z - o[2]};
    for (int k = 0; k < 3; ++k) {
        // cs is asked by axis number, so an angle goes with its axis whatever its place in seq;
        // seq[0] is applied first.
        const auto [c, s] = cs(seq[k]);
        turn_cs(seq[k], c, s, d);
    }
    xr = o[0] + d[0];
    yr = o[1] + d[1];
    zr = o[2] + d[2];
    return false;
}

constexpr std::string_view kEulerHeading = ">>> ERROR in \"SUBROUTINE EulerRotate1\":";

bool wrapper_said(Units units, bool failed, std::string_view first, std::string_view second) {
    if (!failed) return false;
    for (int u : units) {
        core::write_list(u);
        core::write_list(u, first);
        core::write_list(u, second);
        core::write_list(u);
    }
    return true;
}

}  // namespace

bool EulerRotate1(Units units, std::span<const int, 3> seq, V3 ang, V3 o, double x, double y, double z, double& xr,
                  double& yr, double& zr) {
    const auto cs = [&](int a) {
        // The angle of axis a is ang[a - 1], in radians.
        const double t = ang[static_cast<std::size_t>(a - 1)];
        return std::pair{std::cos(t), std::sin(t)};
    };
    return euler_turn(units, kEulerHeading, seq, cs, o, x, y, z, xr, yr, zr);
}

bool CIS_EulerRotate1(Units units, std::span<const int, 3> seq, V3 Cos, V3 Sin, V3 o, double x, double y, double z,
                      double& xr, double& yr, double& zr) {
    const auto cs = [&](int a) {
        // Cos and Sin are given per axis, indexed like ang in EulerRotate1.
        return std::pair{Cos[static_cast<std::size_t>(a - 1)], Sin[static_cast<std::size_t>(a - 1)]};
    };
    return euler_turn(units, ">>> ERROR(110929.1101) in \"Fun.EulerRotate1\":", seq, cs, o, x, y, z, xr, yr, zr);
}

bool EulerRotMat(Units units, std::span<const int, 3> seq, V3 ang, M3o R) {
    // ang[k] here goes with the k-th entry of seq, while EulerRotate1 picks the angle by axis
    // number.
    if (bad_sequence(units, seq, ">>> ERROR(110929.1301) in \"Fun.EulerRotMat\":")) return true;
    // R = R(seq(1), ang(1)) R(seq(2), ang(2)) R(seq(3), ang(3)): each column of the identity
    // turned by the last rotation first.
    std::array<double, 9> M{};
    for (int j = 0; j < 3; ++j) {
        P3 e{0, 0, 0};
        e[static_cast<std::size_t>(j)] = 1.0;
        // The last rotation of seq is applied first, so each column is the whole product times a
        // unit vector.
        for (int k = 2; k >= 0; --k) turn_cs(seq[k], std::cos(ang[k]), std::sin(ang[k]), e);
        for (int i = 0; i < 3; ++i) M[static_cast<std::size_t>(3 * j + i)] = e[static_cast<std::size_t>(i)];
    }
    // R is written only after a valid sequence.
    std::copy(M.begin(), M.end(), R.begin());
    return false;
}

bool RotateEuler2(Units units, std::span<const int, 3> seq, V3 ang, V3 o, V3 P, V3o Q) {
    double x = 0, y = 0, z = 0;
    // On refusal Q is not written and two more lines name this wrapper.
    const bool failed = EulerRotate1(units, seq, ang, o, P[0], P[1], P[2], x, y, z);
    if (wrapper_said(units, failed, " >>> ERROR in \"Sub.RotateEuler2\"", "     from     \"Sub.EulerRotate1\""))
        return true;
    Q[0] = x, Q[1] = y, Q[2] = z;
    return false;
}

bool RotateEuler3(Units units, std::span<const int, 3> seq, V3 ang, V3 o, V3o P) {
    double x = 0, y = 0, z = 0;
    // P is replaced only when the rotation succeeded.
    const bool failed = EulerRotate1(units, seq, ang, o, P[0], P[1], P[2], x, y, z);
    if (wrapper_said(units, failed, " >>> ERROR in \"Sub.RotateEuler3\"", "     from     \"Sub.EulerRotate1\""))
        return true;
    P[0] = x, P[1] = y, P[2] = z;
    return false;
}

// Takes Sin before Cos but hands them to CIS_EulerRotate1 in its Cos, Sin order.
bool CIS_RotateEuler2(Units units, std::span<const int, 3> seq, V3 Sin, V3 Cos, V3 o, V3 P, V3o Q) {
    double x = 0, y = 0, z = 0;
    const bool failed = CIS_EulerRotate1(units, seq, Cos, Sin, o, P[0], P[1], P[2], x, y, z);
    if (wrapper_said(units, failed, " >>> ERROR(110829.1102) in \"Fun.CIS_RotateEuler2\"",
                     "     from     \"Sub.CIS_EulerRotate1\""))
        return true;
    Q[0] = x, Q[1] = y, Q[2] = z;
    return false;
}

bool CIS_RotateEuler3(Units units, std::span<const int, 3> seq, V3 Sin, V3 Cos, V3 o, V3o P) {
    double x = 0, y = 0, z = 0;
    const bool failed = CIS_EulerRotate1(units, seq, Cos, Sin, o, P[0], P[1], P[2], x, y, z);
    if (wrapper_said(units, failed, " >>> ERROR(110829.1103) in \"Fun.CIS_RotateEuler3\"",
                     "     from     \"Sub.CIS_EulerRotate1\""))
        return true;
    P[0] = x, P[1] = y, P[2] = z;
    return false;
}

bool Rotate1(std::span<const int, 3> seq, V3 ang, V3 o, double x, double y, double z, double& xr, double& yr,
             double& zr) {
    // Its copy of EulerRotate1 reports on the first unit of its list only, here the console.
    const int six[] = {6};
    // A refused sequence goes to core::STOPRUN with code 1.
    if (EulerRotate1(six, seq, ang, o, x, y, z, xr, yr, zr)) core::STOPRUN(1, " >>> Error in Sub.\"Rotate1\"");
    return false;
}

// --- rotations about coordinate axes -----------------------------------------------------
namespace {

// Reports an axis outside 1..3 on one unit.
void axis_refused(int unit, int axis) {
    core::write_line(unit, "");
    core::error_line(unit, " Error(050426.1900) in subroutine \"Rot_Dir\"");
    core::write_line(unit, "");
    core::write_line(unit, "");
    core::write(unit, "(a,i4,a)", " *** Case \"xyz\" =", axis, " not recognized ***");
    core::write_line(unit, "");
    core::write_line(unit, "");
}

void inv_from_dir(int unit) {
    core::write_line(unit, "");
    core::error_line(unit, " Error(050426.1901) in subroutine \"Rot_Inv\" from Fun. \"Rot_Dir\"");
    core::write_line(unit, "");
}

bool valid_axis(int axis) { return axis >= 1 && axis <= 3; }

}  // namespace

// The inverse is turn with -a; on refusal xp, yp, zp are not written.
bool Rot_Inv(int unit, int axis, double a, double x, double y, double z, double& xp, double& yp, double& zp) {
    if (!valid_axis(axis)) {
        axis_refused(unit, axis);
        inv_from_dir(unit);
        return true;
    }
    P3 d{x, y, z};
    turn(axis, -a, d);
    xp = d[0];
    yp = d[1];
    zp = d[2];
    return false;
}

bool Rot2_Dir(int unit, int axis, double a, V3 P, V3o Pp) {
    // On refusal Pp is set to zeros after the report.
    if (!valid_axis(axis)) {
        axis_refused(unit, axis);
        std::fill(Pp.begin(), Pp.end(), 0.0);
        core::write_line(unit, "");
        core::write_line(unit, "");
        core::error_line(unit, " *** Error (040603.1510): Fun. Rot2_Dir\" from Fun.\"Rot_Dir\" ***");
        core::write_line(unit, "");
        return true;
    }
    P3 d{P[0], P[1], P[2]};
    turn(axis, a, d);
    std::copy(d.begin(), d.end(), Pp.begin());
    return false;
}

bool Rot2_Inv(int unit, int axis, double a, V3 P, V3o Pp) {
    if (!valid_axis(axis)) {
        axis_refused(unit, axis);
        inv_from_dir(unit);
        std::fill(Pp.begin(), Pp.end(), 0.0);
        core::write_line(unit, "");
        core::write_line(unit, "");
        core::error_line(unit, " *** Error (040603.1510): Fun. Rot2_Inv\" from Fun.\"Rot_Inv\" ***");
        core::write_line(unit, "");
        return true;
    }
    P3 d{P[0], P[1], P[2]};
    // Turning by -a undoes Rot2_Dir with the same axis and angle.
    turn(axis, -a, d);
    std::copy(d.begin(), d.end(), Pp.begin());
    return false;
}

bool Rot_Dir3(int unit, std::span<const int, 3> Dir, V3 Ang, V3 P, V3 C, V3o Pp) {
    // refuse prints the report and yields true, the failure value.
    const auto refuse = [unit](std::string_view stamp, std::string_view head, int k, int v, std::string_view tail) {
        core::write_line(unit, "");
        core::write(unit, "(3a)", " Error", stamp, " in subroutine \"Rot_Dir3\"");
        core::write_line(unit, "");
        core::write_line(unit, "");
        core::write(unit, "(a,i3,a,i3,a)", head, k, ") =", v, tail);
        core::write_line(unit, "");
        core::write_line(unit, "");
        return true;
    };
    // A leading 0 is refused before anything else.
    if (Dir[0] == 0) return refuse("(080506.1910)", " *** Dir(", 1, 0, " not recognized ***");
    P3 d = sub(P, C);
    for (int k = 0; k < 3; ++k) {
        // Dir is checked entry by entry as the turns proceed; a refusal leaves Pp unwritten, since
        // the turns so far only touched d.
        if (k > 0 && Dir[k] == Dir[k - 1]) return refuse("(080506.1920)", " *** Repeated Dir(", k + 1, Dir[k], " ***");
        if (!valid_axis(Dir[k])) return refuse("(080506.1910)", " *** Dir(", k + 1, Dir[k], " not recognized ***");
        // Angles are taken by axis number, Ang[axis - 1], and the turns run about C in Dir order.
        turn(Dir[k], Ang[Dir[k] - 1], d);
    }
    for (int i = 0; i < 3; ++i) Pp[i] = C[i] + d[i];
    return false;
}

bool Rot_Inv3(int unit, std::span<const int, 3> Dir, V3 Ang, V3 P, V3 C, V3o Pp) {
    const P3 neg{-Ang[0], -Ang[1], -Ang[2]};
    // Every angle is negated in the same axis order; on refusal one more line is added and true
    // returned.
    if (!Rot_Dir3(unit, Dir, neg, P, C, Pp)) return false;
    core::write_line(unit, "");
    core::error_line(unit, " Error(080507.0101) in subroutine \"Rot_Inv\" from Fun. \"Rot_Dir\"");
    core::write_line(unit, "");
    return true;
}

namespace {

bool rot3_r4(bool inverse, int unit, std::span<const int, 3> Dir, std::span<const float, 3> Ang,
             std::span<const float, 3> P, std::span<const float, 3> C, std::span<float, 3> Pp) {
    P3 a{}, p{}, c{}, r{};
    for (int k = 0; k < 3; ++k) {
        // The sign flip comes after the rounding; every input goes through numeric::RoundSigDigR8
        // with 6.
        a[k] = numeric::RoundSigDigR8(Ang[k], 6) * (inverse ? -1.0 : 1.0);
        p[k] = numeric::RoundSigDigR8(P[k], 6);
        c[k] = numeric::RoundSigDigR8(C[k], 6);
    }
    if (Rot_Dir3(unit, Dir, a, p, c, r)) return true;  // Pp is left as it was
    for (int k = 0; k < 3; ++k) Pp[k] = static_cast<float>(r[k]);
    return false;
}

}  // namespace

bool Rot_Dir3_R4(int unit, std::span<const int, 3> Dir, std::span<const float, 3> Ang, std::span<const float, 3> P,
                 std::span<const float, 3> C, std::span<float, 3> Pp) {
    return rot3_r4(false, unit, Dir, Ang, P, C, Pp);
}
bool Rot_Inv3_R4(int unit, std::span<const int, 3> Dir, std::span<const float, 3> Ang, std::span<const float, 3> P,
                 std::span<const float, 3> C, std::span<float, 3> Pp) {
    return rot3_r4(true, unit, Dir, Ang, P, C, Pp);
}

// Rx(a1) Ry(a2) Rz(a3) P in double: not the core's body-to-earth Rz(psi) Ry(theta) Rx(phi).
void RotZYX_R8(double a1, double a2, double a3, double x, double y, double z, double& xp, double& yp, double& zp) {
    // z first, then y, then x: a3 = π/2 with a1 = a2 = 0 takes (1,0,0) to (0,1,0).
    P3 d{x, y, z};
    turn(3, a3, d);
    turn(2, a2, d);
    turn(1, a1, d);
    xp = d[0];
    yp = d[1];
    zp = d[2];
}

// --- rotations taking vectors to vectors -------------------------------------------------
namespace {

// Reports one near-zero vector with its three components.
void short_vector(Units units, std::string_view name, V3 v) {
    for (int u : units) {
        core::write_line(u, "");
        core::error_line(u, " >>> ERROR(080314.1300) in Fun.RotPntBy2Vec() ***");
        core::write_line(u, "");
        core::write_line(u, "");
        core::write(u, "(3a)", " *** Vector \"", name, "\" has near zero module ***");
        core::write_line(u, "");
        for (int i = 0; i < 3; ++i) core::write(u, "(3a,i1,a,g16.6)", "    ", name, "(", i + 1, ") =", v[i]);
        core::write_line(u, "");
    }
}

}  // namespace

bool RotPntBy2Vec(Units units, double t, V3o u2, V3o v2, V3 C, V3 P, V3o Q) {
    const P3 d = sub(P, C);
    // A t below 1e-50 is replaced by 1e-6 times the L1 length of P - C, floored at 1e-50; both
    // vectors are reported before true is returned.
    const double tol = t < 1e-50 ? std::max(1e-6 * (std::fabs(d[0]) + std::fabs(d[1]) + std::fabs(d[2])), 1e-50) : t;
    const double Lu = len(u2), Lv = len(v2);
    if (Lu <= tol) short_vector(units, "u2", u2);
    if (Lv <= tol) short_vector(units, "v2", v2);
    if (Lu <= tol || Lv <= tol) return true;
    // u2 and v2 are normalised in place, so the caller sees unit vectors afterwards.
    for (int i = 0; i < 3; ++i) {
        u2[i] /= Lu;
        v2[i] /= Lv;
    }
    P3 w = cross(u2, v2);
    // |w|² below 1e-6 means a sine under 1e-3, so the vectors are nearly parallel or opposite; Q
    // is then a copy of P.
    if (dot(w, w) < 1e-6) {  // (anti)parallel: no rotation is applied
        std::copy(P.begin(), P.end(), Q.begin());
        return false;
    }
    const double lw = len(w);
    for (double& c : w) c /= lw;
    // (u1, u2, w) and (v1, v2, w) are right-handed frames sharing w, so mapping one onto the other
    // turns about w by the angle from u2 to v2.
    P3 u1 = cross(w, u2), v1 = cross(w, v2);
    const double l1 = len(u1), l2 = len(v1);
    for (int i = 0; i < 3; ++i) {
        u1[i] /= l1;
        v1[i] /= l2;
    }
    const std::array<double, 9> fu{u1[0], u1[1], u1[2], u2[0], u2[1], u2[2], w[0], w[1], w[2]};
    // A frame that OrthogonalBase02 does not accept at 1e-6 goes to OrthogonalBase01 and then to
    // strings::HitErrStop.
    if (!OrthogonalBase02(1e-6, fu)) {
        OrthogonalBase01(1e-6, u1, u2, w);
        strings::HitErrStop(6, "080724.1141", "Fun.RotPntBy2Vec:\"u1,u2,w\" <> orth");
    }
    const std::array<double, 9> fv{v1[0], v1[1], v1[2], v2[0], v2[1], v2[2], w[0], w[1], w[2]};
    if (!OrthogonalBase02(1e-6, fv)) {
        OrthogonalBase01(1e-6, v1, v2, w);
        strings::HitErrStop(6, "080724.1142", "Fun.RotPntBy2Vec:\"v1,v2,w\" <> orth");
    }
    // d's coordinates in the u frame become coefficients in the v frame. u2 = (1,0,0), v2 =
    // (0,1,0): w = (0,0,1), u1 = (0,1,0), v1 = (-1,0,0), and d = (1,0,0) maps to (0,1,0), a
    // quarter turn about z.
    const double s1 = dot(u1, d), s2 = dot(u2, d), s3 = dot(w, d);
    for (int i = 0; i < 3; ++i) Q[i] = C[i] + s1 * v1[i] + s2 * v2[i] + s3 * w[i];
    return false;
}

bool RotPntBy2Vec_R4(Units units, float t, std::span<const float, 3> u2, std::span<const float, 3> v2,
                     std::span<const float, 3> C, std::span<const float, 3> P, std::span<float, 3> Q) {
    // Rounded double copies are passed, so the normalisation changes only these copies and not u2
    // or v2.
    P3 u{}, v{}, c{}, p{}, q{};
    for (int i = 0; i < 3; ++i) {
        u[i] = numeric::RoundSigDigR8(u2[i], 6);
        v[i] = numeric::RoundSigDigR8(v2[i], 6);
        c[i] = numeric::RoundSigDigR8(C[i], 6);
        p[i] = numeric::RoundSigDigR8(P[i], 6);
    }
    // On failure one more line is added and Q is not written.
    if (RotPntBy2Vec(units, numeric::RoundSigDigR8(t, 6), u, v, c, p, q)) {
        for (int un : units) {
            core::write_line(un, "");
            core::error_line(un, " >>> ERROR(080314.1400) in Fun.RotPntBy2Vec() from Fun.RotPntBy2Vec");
            core::write_line(un, "");
        }
        return true;
    }
    for (int i = 0; i < 3; ++i) Q[i] = static_cast<float>(q[i]);
    return false;
}

bool RotBaseToCoincWithVectorIdx(double t, M3o B, V3o V, int& k, M3o Bp) {
    // best starts below any |s|, so k is always set; on ties the earlier axis stays. B = identity
    // and V = (0.1, -0.9, 0) give k = 2 and sk = -0.9.
    double best = -1.0;
    double sk = 0.0;
    for (int j = 0; j < 3; ++j) {
        // Axis j is B[3j..3j+2].
        const double s = B[3 * j] * V[0] + B[3 * j + 1] * V[1] + B[3 * j + 2] * V[2];
        if (std::fabs(s) > best) {
            best = std::fabs(s);
            k = j + 1;
            sk = s;
        }
    }
    // An axis pointing away from V is turned onto -V by the rotation that takes it to -V, so
    // that the new base stays right-handed (rather than V with the others turned towards V).
    const double sg = sk < -t ? -1.0 : 1.0;
    // Axis k of Bp is sg·V as passed, without rescaling here.
    for (int i = 0; i < 3; ++i) Bp[3 * (k - 1) + i] = sg * V[i];
    for (int i = 1; i <= 3; ++i) {
        if (i == k) continue;
        // Messages of this routine go to unit 6 only.
        const int six[] = {6};
        P3 target{sg * V[0], sg * V[1], sg * V[2]};
        // axis and target are writable, so RotPntBy2Vec normalises B's axis k and the local target
        // in place; each other axis i is turned by the rotation taking axis k onto target.
        const V3o axis = B.subspan(3 * (k - 1)).first<3>();
        const V3 Pi = B.subspan(3 * (i - 1)).first<3>();
        const V3o Qi = Bp.subspan(3 * (i - 1)).first<3>();
        // On failure Bp may already hold axis k and earlier turned axes.
        if (RotPntBy2Vec(six, t, axis, target, P3{0, 0, 0}, Pi, Qi)) {
            int count = 0;
            strings::WriteProgErrorN("080510.0102", six, count, 2, 0, "Fun.RotBaseToCoincWithVector");
            core::write_line(6, "");
            core::write_line(6, "");
            core::error_line(6, " *** Error in Fun.\"RotBaseToCoincWithVector\" from Fun.RotPntBy2Vec ***");
            core::write_line(6, "");
            core::write_line(6, "");
            return true;
        }
        if (sg > 0.0) std::copy(target.begin(), target.end(), V.begin());  // V normalised in place as passed on
    }
    return false;
}

bool RotBaseToCoincWithVector(double t, M3o B, V3o V, M3o Bp) {
    int k = 0;
    // The index of the chosen axis is dropped.
    return RotBaseToCoincWithVectorIdx(t, B, V, k, Bp);
}

namespace {

void two_pairs_head(Units units, std::string_view stamp) {
    for (int u : units) {
        core::write_line(u, "");
        core::write_line(u, "");
        core::write(u, "(3a)", " >>> Error(", stamp, ") in Fun.\"RotateVecWithTwoPairsOfVecs\":");
        core::write_line(u, "");
        core::write_line(u, "");
    }
}

void pair_refusal(Units units, std::string_view stamp, std::string_view n1, std::string_view n2, V3 a, V3 b,
                  std::string_view what) {
    two_pairs_head(units, stamp);
    for (int u : units) {
        core::write_line(u, "");
        core::write_line(u, "");
        core::write(u, "(5a)", " *** Vectors \"", n1, "\" and \"", n2, "\"" + std::string(what));
        core::write_line(u, "");
        core::write(u, "(13x,3a,g10.3,a,g10.3,a,g10.3,a)", "\"", n1, "\" = [", a[0], ",", a[1], ",", a[2], "]");
        core::write(u, "(13x,3a,g10.3,a,g10.3,a,g10.3,a)", "\"", n2, "\" = [", b[0], ",", b[1], ",", b[2], "]");
    }
}

}  // namespace

bool RotateVecWithTwoPairsOfVecs(Units units, double t, bool checkU, bool checkV, bool normU10, bool normU20,
                                 bool normV10, bool normV20, V3 u10, V3 u20, V3 v10, V3 v20, V3o u) {
    // tp is at least 1e-32; t2 = tp² bounds the cross-product length in the alignment tests, e.g.
    // t = 1e-6 gives 1e-12.
    const double tp = std::max(t, 1e-32), t2 = tp * tp;
    std::array<P3, 4> w{P3{u10[0], u10[1], u10[2]}, P3{u20[0], u20[1], u20[2]}, P3{v10[0], v10[1], v10[2]},
                        P3{v20[0], v20[1], v20[2]}};
    const bool norm[4] = {normU10, normU20, normV10, normV20};
    const char* names[4] = {"u10", "u20", "v10", "v20"};
    const char* stamps[4] = {"050916.1901", "050916.1902", "050916.1911", "050916.1912"};
    // Only the flagged vectors are normalised; one shorter than tp is refused and true returned.
    for (int k = 0; k < 4; ++k) {
        if (!norm[k]) continue;
        const double L = len(w[k]);
        for (double& c : w[k]) c = L > tp ? c / L : 0.0;
        if (L < tp) {
            two_pairs_head(units, stamps[k]);
            for (int un : units) {
                core::write_line(un, "");
                core::write_line(un, "");
                core::write(un, "(3a,g10.3,a,g10.3,a,g10.3,a)", " *** Zero Module of ", names[k], " = [", w[k][0], ",",
                            w[k][1], ",", w[k][2], "] ***");
                core::write_line(un, "");
                core::write_line(un, "");
            }
            return true;
        }
    }
    // The orthogonality tests use the vectors as passed, not the normalised copies.
    if (checkU && std::fabs(dot(u10, u20)) > tp) {
        pair_refusal(units, "050916.1931", "u10", "u20", u10, u20, " are NOT orthogonal ***");
        return true;
    }
    if (checkV && std::fabs(dot(v10, v20)) > tp) {
        pair_refusal(units, "050916.1932", "v10", "v20", v10, v20, " are NOT orthogonal ***");
        return true;
    }
    const P3 wu = cross(w[0], w[1]), wv = cross(w[2], w[3]);
    if (len(wu) < t2) {
        pair_refusal(units, "050916.1921", "u10", "u20", u10, u20, " are aligned ***");
        return true;
    }
    if (len(wv) < t2) {
        pair_refusal(units, "050916.1921", "v10", "v20", v10, v20, " are aligned ***");
        return true;
    }
    // s1 and s2 are u's components along the first pair and s3 along their cross product; the same
    // coefficients rebuild u on the second pair. u10 = (1,0,0), u20 = (0,1,0), v10 = (0,1,0), v20
    // = (-1,0,0): u = (1,0,0) becomes (0,1,0).
    const double s1 = dot(w[0], u), s2 = dot(w[1], u), s3 = dot(wu, u);
    // s1, s2 and s3 are all taken before u is overwritten.
    for (int i = 0; i < 3; ++i) u[i] = s1 * w[2][i] + s2 * w[3][i] + s3 * wv[i];
    return false;
}

namespace {

void turn_dir(bool normalise, std::span<const double, 4> A, std::span<const double, 4> B, double t, V3o D) {
    // A and B hold an angle at [0] and a vector at [1..3].
    P3 u{A[1], A[2], A[3]}, v{B[1], B[2], B[3]};
    if (normalise) {
        for (P3* p : {&u, &v}) {
            const double L = len(*p);
            // A vector no longer than t becomes zero rather than being divided.
            for (double& c : *p) c = L > t ? c / L : 0.0;
        }
    }
    const double th = A[0] - B[0];
    const P3 x = cross(u, v);
    // D = cos(th)(u × v) + sin(th) v with th = A[0] - B[0]: u = (1,0,0), v = (0,1,0) give (0,0,1)
    // at th = 0 and v at th = π/2.
    for (int i = 0; i < 3; ++i) D[i] = std::cos(th) * x[i] + std::sin(th) * v[i];
}

}  // namespace

void TurnDirR8(std::span<const double, 4> A, std::span<const double, 4> B, double t, V3o D) { turn_dir(true, A, B, t, D); }
// TurnDir0R8 uses the vectors as given, with no normalisation.
void TurnDir0R8(std::span<const double, 4> A, std::span<const double, 4> B, V3o D) { turn_dir(false, A, B, 0.0, D); }

}  // namespace zeview::math
