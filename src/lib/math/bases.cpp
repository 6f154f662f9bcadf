// bases.cpp: orthogonality tests, orthonormal triads and base checks, the orthogonalisation
// of two and of three vectors, and the arrow glyph.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/math/vec3.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

using namespace detail;  // the shared 3-vector helpers of vec3.hpp


// --- orthogonality tests and orthogonal bases --------------------------------------------
bool OrthoTriadR8(bool unitFlag, double t, V3 a0, V3 b0, M3o B) {
    double tp = std::max(t, 1e-30);
    P3 a{a0[0], a0[1], a0[2]}, b{b0[0], b0[1], b0[2]};
    if (!unitFlag) {
        const double La = len(a), Lb = len(b);
        if (tp > La || tp > Lb) return true;
        for (int i = 0; i < 3; ++i) {
            a[i] /= La;
            b[i] /= Lb;
        }
        tp /= La + Lb;
    }
    P3 c = cross(a, b), e = cross(c, a);
    const double l1 = unit_or_zero(a, tp), l2 = unit_or_zero(e, tp), l3 = unit_or_zero(c, tp);
    put_col(B, 0, a);
    put_col(B, 1, e);
    put_col(B, 2, c);
    return l1 < tp || l2 < tp || l3 < tp;
}

bool OrthoTriadInPlaceR8(bool unitFlag, double t, M3o B) {
    const P3 a = col(B, 0), b = col(B, 1);
    std::array<double, 9> r{};
    std::copy(B.begin(), B.end(), r.begin());
    const bool bad = OrthoTriadR8(unitFlag, t, a, b, r);
    std::copy(r.begin(), r.end(), B.begin());
    return bad;
}

bool AreParallelR8(bool unitFlag, double t, V3 a, V3 b) {
    double tp = std::max(t, 1e-30);
    if (!unitFlag) {
        const double La = len(a), Lb = len(b);
        if (tp > La || tp > Lb) return true;
        tp /= La + Lb;
    }
    return len(cross(a, b)) < tp;
}

bool NotOrthogonalR8(double t, V3 a, V3 b) { return std::fabs(dot(a, b)) >= t; }

bool IsUnitVecR8(double t, V3 v, double& q) {
    q = dot(v, v);
    return std::fabs(q - 1.0) < std::max(t, 1e-20);
}

bool AreOrthogonalR8(bool unitFlag, double t, V3 a, V3 b) {
    const double tp = std::max(t, 1e-30);
    if (unitFlag) return std::sqrt(std::fabs(dot(a, b))) < tp;
    const double La = len(a), Lb = len(b);
    if (tp > La || tp > Lb) return false;
    return std::sqrt(std::fabs(dot(a, b) / (La * Lb))) < tp / (La + Lb);
}

bool AreOrthogonalR4(bool unitFlag, float t, std::span<const float, 3> a, std::span<const float, 3> b) {
    const float tp = std::max(t, 1e-20f);
    const float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    if (unitFlag) return std::sqrt(std::fabs(d)) < tp;
    const float La = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const float Lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (tp > La || tp > Lb) return false;
    return std::sqrt(std::fabs(d / (La * Lb))) < tp / (La + Lb);
}

bool OrthogonalBase02(double t, M3 B) {
    const double tp = std::max(t, 1e-20);
    constexpr int pairs[3][2] = {{1, 2}, {2, 3}, {3, 1}};
    for (const auto& pr : pairs) {
        const double p = dot(col(B, pr[0] - 1), col(B, pr[1] - 1));
        if (std::fabs(p) <= tp) continue;
        core::write_line(6, "");
        core::error_line(6, " >>> Error(080722.2359):");
        core::write_line(6, "");
        core::write_line(6, " *** Lack of orthogonality detected by Fun.OrthogonalBase02()");
        core::write(6, "(a,i1,a,i1,a)", "     between base components ", pr[0], " and ", pr[1], "  ***");
        core::write_line(6, "");
        core::write(6, "(a,i1,a,i1,a,g16.6,2a,g16.6)", "  Base(:,", pr[0], ")*Base(:,", pr[1], ") =", p, ",",
                    "  Tolerance =", tp);
        core::write_line(6, "");
        for (int k = 0; k < 3; ++k) core::write(6, "(a,i1,a,3g16.6)", "  Base(:,", k + 1, ") =", B[3 * k], B[3 * k + 1], B[3 * k + 2]);
        core::write_line(6, "");
        return false;
    }
    return true;
}

bool OrthogonalBase01(double t, V3 u1, V3 u2, V3 u3) {
    std::array<double, 9> B{};
    put_col(B, 0, u1);
    put_col(B, 1, u2);
    put_col(B, 2, u3);
    if (OrthogonalBase02(t, B)) return true;
    core::write_line(6, "");
    core::write_line(6, "");
    core::error_line(6, " *** Error in Fun.\"OrthogonalBase01\" from Fun.OrthogonalBase01 ***");
    core::write_line(6, "");
    core::write_line(6, "");
    return false;
}

bool AreVectorsOrthogonal_03D3(Units units, bool unitFlag, double t, int n, std::span<const double> V) {
    if (n < 1) return false;
    int prev = n;
    for (int i = 1; i <= n; ++i) {
        const P3 a = col(V, prev - 1), b = col(V, i - 1);
        if (AreOrthogonalR8(unitFlag, t, a, b)) {
            prev = i;
            continue;
        }
        for (int u : units) {
            core::write_line(u, "");
            core::error_line(u, " >>> ERROR(080717.0100) in Fun.AreVectorsOrthogonal_03D3():");
            core::write_line(u, "");
            core::write_line(u, " *** Two Vectors found which are not Orthogonal ***");
            core::write_line(u, "");
            core::write(u, "(a,i4,a,3g16.6)", "     Vector ", prev, ":", a[0], a[1], a[2]);
            core::write(u, "(a,i4,a,3g16.6)", "     Vector ", i, ":", b[0], b[1], b[2]);
            core::write(u, "(a,i4)", "     Total Nr of Vectors ", n);
            core::write_line(u, "");
        }
        return true;
    }
    return false;
}

bool AreVectorsOrthogonal_03D3_R4(Units units, bool unitFlag, float t, int n, std::span<const float> V) {
    if (n < 1) return false;
    int prev = n;
    for (int i = 1; i <= n; ++i) {
        const std::span<const float, 3> a = V.subspan(3 * (prev - 1)).first<3>(), b = V.subspan(3 * (i - 1)).first<3>();
        if (AreOrthogonalR4(unitFlag, t, a, b)) {
            prev = i;
            continue;
        }
        const float d = std::sqrt(std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]));
        for (int u : units) {
            core::write_line(u, "");
            core::error_line(u, " >>> ERROR(090917.0100) in Fun.AreVectorsOrthogonal_03D3_R4():");
            core::write_line(u, "");
            core::write_line(u, " *** Two Vectors found which are not Orthogonal ***");
            core::write_line(u, "");
            core::write(u, "(a,i4,a,3g16.6)", "     Vector(", prev, ")=u:", a[0], a[1], a[2]);
            core::write(u, "(a,i4,a,3g16.6)", "     Vector(", i, ")=v:", b[0], b[1], b[2]);
            core::write_line(u, "");
            core::write(u, "(a,g16.6)", "     [u()*v()]^.5     :", d);
            core::write(u, "(a,g16.6)", "   > tol              :", t);
            core::write_line(u, "");
            core::write(u, "(a,i4)", "     Total Nr of Vectors ", n);
            core::write_line(u, "");
        }
        return true;
    }
    return false;
}

bool A_Normal_to_A_Vector02D3(double t, V3 V, V3o N) {
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(V[i]) > std::fabs(V[k])) k = i;
    const double m = V[k];
    if (t > std::fabs(m) || m == 0.0) {  // m == 0: a zero vector has no normal (t <= 0 too)
        std::fill(N.begin(), N.end(), 0.0);
        return true;
    }
    std::fill(N.begin(), N.end(), 1.0);
    N[k] = -(V[(k + 1) % 3] + V[(k + 2) % 3]) / m;
    return false;
}

// --- orthogonalisation of two vectors ----------------------------------------------------
namespace {

void column_lines(Units units, std::string_view name, std::span<const double> B) {
    for (int u : units)
        for (int k = 0; k < 3; ++k)
            core::write(u, "(3a,i2,a,3f10.3)", "          ", name, "(:,", k + 1, ") =", B[3 * k], B[3 * k + 1], B[3 * k + 2]);
}

}  // namespace

bool Orthogonalize_2_Vectors02(Units units, int& nErr, int conv, double tol, bool overwrite, M3o vI, M3o vO,
                               std::string& errClass) {
    double sum = 0.0;
    for (double v : vI) sum += std::fabs(v);
    const double tolA = tol * sum / 9.0;
    std::copy(vI.begin(), vI.end(), vO.begin());
    const char* routine = "Fun.Orthogonalize_2_Vectors02()";
    // Failures A to E: the error line, the detail, the class, then the input columns.
    const auto input_failure = [&](std::string_view stamp, auto lines) {
        strings::WriteErrorN(stamp, units, nErr, 2, 1, routine);
        lines();
        strings::StpRtrn(nErr, 0, 0, units, "i", errClass);
        detail::blank_lines(units, 1);
        column_lines(units, "vI", vI);
        return true;
    };
    // Failures F and G: the program-error line and its detail; the console without units.
    const auto construction_failure = [&](std::string_view stamp, auto lines) {
        const int six[] = {6};
        const Units to = units.empty() ? Units(six) : units;
        strings::WriteProgErrorN(stamp, to, nErr, 2, 1, routine);
        lines(to);
        strings::StpRtrn(nErr, 0, 0, to, "p", errClass);
        return true;
    };
    P3 e1 = col(vO, 0);
    const double m1 = unit_or_zero(e1, tolA);
    put_col(vO, 0, e1);
    if (m1 < tolA)
        return input_failure("071011.1511", [&] { detail::to_units(units, " *** vI(:,1) has zero module ***"); });
    P3 u2 = col(vO, 1);
    const double m2 = unit_or_zero(u2, tolA);
    if (m2 < tolA) {
        put_col(vO, 1, u2);
        return input_failure("071011.1512", [&] { detail::to_units(units, " *** vI(:,2) has zero module ***"); });
    }
    const P3 v3 = col(vI, 2);
    const double m3 = len(v3);
    P3 e3 = cross(e1, u2);
    const double ln = unit_or_zero(e3, tol);
    put_col(vO, 2, e3);
    const auto colinear = [&] { detail::to_units(units, " *** vI(:,1) and vI(:,2) are colinear ***"); };
    if (ln < tol) {
        put_col(vO, 1, u2);
        return input_failure("071005.1533", colinear);
    }
    if (m3 > tolA) {
        const double s = dot(e3, v3);
        if ((conv > 0 && s < -tolA) || (conv < 0 && s > tolA)) {
            put_col(vO, 1, u2);
            return input_failure("071005.1531", [&] {
                detail::put(units, "(3a)", " *** Input vectors were not given according to ", conv > 0 ? "RHS" : "LHS",
                            " convetion ***");
                detail::blank_lines(units, 1);
            });
        }
        if (conv == 0) {
            put_col(vO, 1, u2);
            for (double& c : e3) c *= numeric::SignR8(s);
            put_col(vO, 2, e3);
        }
    }
    P3 e2 = cross(e3, e1);
    const double L = unit_or_zero(e2, tol);
    put_col(vO, 1, e2);
    if (std::fabs(L - 1.0) > tol) {
        return construction_failure("071005.1535", [&](Units to) {
            detail::put(to, "(3a,f12.6,a)", " *** ", "Module of vO(:,2) =", " =", L, " <> 1.0 ***");
            detail::blank_lines(to, 1);
            for (int u : to) core::write(u, "(a,i2,a,3f10.3)", "          vO(:,", 2, ") =", vO[3], vO[4], vO[5]);
        });
    }
    if (std::fabs(dot(e2, e1)) > tol) return input_failure("071005.1534", colinear);
    const double q = std::fabs(dot(cross(e1, e2), e3));
    if (std::fabs(q - 1.0) > tol) {
        return construction_failure("071005.1526", [&](Units to) {
            detail::put(to, "(3a,f12.6,a)", " *** ", "|vO(:,1)*vO(:,2) X vO(:,3)|", " =", q, " <> 1.0 ***");
            detail::blank_lines(to, 2);
            column_lines(to, "vI", vI);
            detail::blank_lines(to, 1);
            column_lines(to, "vO", vO);
        });
    }
    if (overwrite) std::copy(vO.begin(), vO.end(), vI.begin());
    return false;
}

bool Orthogonalize_2_Vectors02V(Units units, int& nErr, int conv, double tol, bool overwrite, V3 a, V3 b, V3 c,
                                V3o oa, V3o ob, V3o oc, std::string& errClass) {
    std::array<double, 9> vI{}, vO{};
    put_col(vI, 0, a);
    put_col(vI, 1, b);
    put_col(vI, 2, c);
    const bool r = Orthogonalize_2_Vectors02(units, nErr, conv, tol, overwrite, vI, vO, errClass);
    std::copy_n(vO.begin(), 3, oa.begin());
    std::copy_n(vO.begin() + 3, 3, ob.begin());
    std::copy_n(vO.begin() + 6, 3, oc.begin());
    return r;
}

bool Orthogonalize_2_Vectors02_R4(Units units, int& nErr, int conv, float tol, bool overwrite,
                                  std::span<const float, 9> vI, std::span<float, 9> vO, std::string& errClass) {
    std::array<double, 9> in{}, out{};
    for (int k = 0; k < 9; ++k) in[k] = numeric::RoundSigDigR8(vI[k], 6);
    if (Orthogonalize_2_Vectors02(units, nErr, conv, numeric::RoundSigDigR8(tol, 6), overwrite, in, out, errClass)) {
        std::fill(vO.begin(), vO.end(), 0.0f);
        return true;
    }
    for (int k = 0; k < 9; ++k) vO[k] = static_cast<float>(out[k]);
    return false;
}

// --- orthogonalisation of three vectors --------------------------------------------------
namespace {

constexpr int kMaxOrthoPasses = 200;  // the gap to 90 degrees shrinks fourfold per pass

}  // namespace

bool Orthogonalize_3_Vectors02(Units units, double tol, bool overwrite, M3o vI, M3o vO) {
    const double tp = std::max(tol, 1e-30);
    double sum = 0.0;
    for (double v : vI) sum += std::fabs(v);
    const double tolA = tp * sum / 3.0;
    std::array<P3, 3> U{col(vI, 0), col(vI, 1), col(vI, 2)};
    std::array<double, 3> m{};
    for (int k = 0; k < 3; ++k) m[k] = unit_or_zero(U[k], tolA);
    const char* routine = "Fun.Orthogonalize_3_Vectors02()";
    for (int k = 0; k < 3; ++k) {
        if (m[k] >= tolA) continue;
        int count = 0;
        strings::WriteErrorN("090921.1931", units, count, 2, 1, routine);
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, " *** Null module input vector ***");
            core::write_line(u, "");
            core::write(u, "(a,i1,a,3g16.6)", "     Vector(", k + 1, ")=", vI[3 * k], vI[3 * k + 1], vI[3 * k + 2]);
            core::write_line(u, "");
            core::write_line(u, "");
        }
        return true;
    }
    const auto collapsed = [&] {
        int count = 0;
        strings::WriteErrorN("090921.1934", units, count, 2, 1, routine);
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, " *** Input vectors are NOT mutually orthogonal ***");
            core::write_line(u, "");
            for (int k = 0; k < 3; ++k)
                core::write(u, "(a,i1,a,3g16.6)", "     Vector(", k + 1, ")=", vI[3 * k], vI[3 * k + 1], vI[3 * k + 2]);
            core::write_line(u, "");
            core::write_line(u, "");
        }
        return true;
    };
    const double eps2 = tp * tp / 10.0;
    int passes = 0;
    while (dot(U[0], U[1]) > eps2) {
        // A bound on the passes: below about 1e-8 rounding may keep the dot product above eps2.
        if (++passes > kMaxOrthoPasses) return collapsed();
        P3 T1 = cross(U[2], U[0]);
        const double l1 = unit_or_zero(T1, tp);
        for (int i = 0; i < 3; ++i) U[1][i] += T1[i];
        const double l2 = unit_or_zero(U[1], tp);
        P3 T2 = cross(U[1], U[2]);
        const double l3 = unit_or_zero(T2, tp);
        for (int i = 0; i < 3; ++i) U[0][i] += T2[i];
        const double l4 = unit_or_zero(U[0], tp);
        if (l1 < tp || l2 < tp || l3 < tp || l4 < tp) return collapsed();
    }
    P3 W3 = cross(U[0], U[1]);
    if (unit_or_zero(W3, tp) < tp) return collapsed();
    P3 W1 = cross(U[1], W3);
    if (unit_or_zero(W1, tp) < tp) return collapsed();
    put_col(vO, 0, W1);
    put_col(vO, 1, U[1]);
    put_col(vO, 2, W3);
    if (overwrite) std::copy(vO.begin(), vO.end(), vI.begin());
    return false;
}

bool Orthogonalize_3_Vectors02_R4(Units units, float tol, bool overwrite, std::span<const float, 9> vI,
                                  std::span<float, 9> vO) {
    (void)overwrite;  // the caller's vI is never changed
    std::array<double, 9> in{}, out{};
    for (int k = 0; k < 9; ++k) in[k] = numeric::RoundSigDigR8(vI[k], 6);
    if (Orthogonalize_3_Vectors02(units, numeric::RoundSigDigR8(tol, 6), false, in, out)) {
        std::fill(vO.begin(), vO.end(), 0.0f);
        return true;
    }
    for (int k = 0; k < 9; ++k) vO[k] = static_cast<float>(out[k]);
    return false;
}

// --- arrow glyph -------------------------------------------------------------------------
bool Arrow(Units units, int I, V3 P0, V3 D, double h, double& hUsed, std::span<double> Pts) {
    const auto refuse = [&](std::string_view stamp, const std::string& line) {
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, "");
            core::write(u, "(3a)", " >>> Error(", stamp, ") in Fun.\"Arrow\":");
            for (int k = 0; k < 4; ++k) core::write_line(u, "");
            core::write_line(u, line);
            core::write_line(u, "");
            core::write_line(u, "");
        }
        return true;
    };
    if (I < 2) return refuse("050402.1102", " *** I =" + core::fmt("(i4)", I) + " < 2 or negative ***");
    const std::size_t nPts = 18 * static_cast<std::size_t>(I);
    const double L = len(D);
    if (L < 1e-20) {
        std::fill_n(Pts.begin(), nPts, 0.0);
        return refuse("050402.1101", " *** Dir Module (Lscl) =" + core::fmt("(g16.6)", L) + " too small or negative ***");
    }
    hUsed = h > 1e-20 ? h : L / 50.0;
    const double eps = 1e-5 * hUsed;
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(D[i]) > std::fabs(D[k])) k = i;
    const double m = D[k];
    if (std::fabs(m) < eps) {
        std::fill_n(Pts.begin(), nPts, 0.0);
        return refuse("050401.1101", " *** Error in Fun.\"Arrow\" from Fun.\"A_Normal_to_A_Vector02D3\" ***");
    }
    P3 N{1.0, 1.0, 1.0};
    N[k] = -(D[(k + 1) % 3] + D[(k + 2) % 3]) / m;
    const double dphi = (std::numbers::pi / 2.0) / (I - 1);
    for (int pass = 0; pass < 2; ++pass) {
        P3 Nh = N;
        const double ln = len(N);
        for (double& c : Nh) c = ln > eps ? c / ln : 0.0;
        for (int j = 0; j < I; ++j) {
            const int station = pass == 0 ? j : I + j;  // 0-based
            const double t = std::sin((pass == 0 ? j : I - 1 - j) * dphi);
            const bool tip = pass == 0 ? j == I - 1 : j == 0;
            const double f = tip ? 0.0 : 1.0;
            for (int c = 0; c < 3; ++c) {
                const double q = P0[c] + t * D[c];
                const std::size_t base = 9 * static_cast<std::size_t>(station);
                Pts[base + c] = q - f * hUsed * Nh[c];
                Pts[base + 3 + c] = q;
                Pts[base + 6 + c] = q + f * hUsed * Nh[c];
            }
        }
        N = cross(D, Nh);
    }
    return false;
}

}  // namespace zeview::math
