// newmark.cpp: implicit Newmark integration of M x'' + C x' + K x = F(t) with symmetric band
// matrices: the effective stiffness K + a0 M + a1 C factorised once, then one substitution per
// step; the drivers choose between that and a static solution with K alone.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

namespace {

// Checks the dimensions of the banded K, M and C, builds and factorises one matrix, then advances
// displacement, velocity and acceleration by one step from that factor on each call. Every routine
// returns true on failure, and a caller treats both a true return and IErr == -1 from a callee as
// failure. SLV_UDU_DecBandSys must run before SLV_UDU_SbsBandSys with the same Integrator. With 0
// it factorises K alone and the step solves K x = F1. With 2 it factorises the effective stiffness
// and returns NK2B1 and the ten constants in NewmarkConst, which the step reads back in the same
// order. Each band array is stored as columns of ld entries, column k holding band position k of
// every row.
std::string quoted(std::string_view routine) { return "Fun.\"" + std::string(routine) + "\""; }

// Writes every line of text to the first unit, then all of them again to the next unit, and so on.
void lines(Units units, std::initializer_list<std::string> text) {
    for (int u : units)
        for (const std::string& l : text) core::write_line(u, l);
}

std::string i8(int v) { return core::fmt("(i8)", v); }
std::string e16_newmark(double v) { return core::fmt("(e16.6)", v); }

// An argument check: the numbered error line with one empty line around it, then the lines.
bool refuse(Units units, int& ErrCount, std::string_view stamp, std::string_view routine,
            std::initializer_list<std::string> text) {
    // The two 1s are the empty lines before and after the error line; no error class is recorded
    // on this path.
    strings::WriteErrorN(stamp, units, ErrCount, 1, 1, quoted(routine));
    lines(units, text);
    return true;
}

// A failure of the work: two empty lines before the error line (nBefore), one after, the
// lines, and the class recorded.
bool fail(Units units, int& ErrCount, std::string& ErrClass, std::string_view stamp, std::string_view routine,
          std::string_view cls, std::initializer_list<std::string> text, int nBefore = 2) {
    strings::WriteErrorN(stamp, units, ErrCount, nBefore, 1, quoted(routine));
    lines(units, text);
    // Records cls in ErrClass; the drivers and workers pass "p" for a bad argument or solver type
    // and "m" for a failed computation.
    strings::StpRtrn(ErrCount, 0, 0, units, cls, ErrClass);
    return true;
}

// Wraps a failing callee: a boxed line names both routines, the class is "m", and lead sets the
// indentation (" " or "  ").
bool from(Units units, int& ErrCount, std::string& ErrClass, std::string_view stamp, std::string_view routine,
          std::string_view callee, std::string_view lead = " ") {
    return fail(units, ErrCount, ErrClass, stamp, routine, "m",
                {"", "", std::string(lead) + "*** Error in " + quoted(routine) + " from " + quoted(callee) + " ***", "",
                 ""});
}

// The four checks both drivers and both workers make first, in their order.
struct Dims {
    // Leading dimensions of K and of the factor, the number of unknowns, and the number of K band
    // columns.
    int MAXDOFk, MAXDOFk2, NDOF, NKB1;
};
// Stops at the first failed check, so only one message is written; a true result means refused.
bool common_checks(Units units, int& ErrCount, std::string_view routine, const Dims& d, const char* const stamps[4]) {
    if (d.NDOF > d.MAXDOFk)
        return refuse(units, ErrCount, stamps[0], routine,
                      {" *** NDOF > MAXDOFk ***", "", "     NDOF   =" + i8(d.NDOF), "     MAXDOFk=" + i8(d.MAXDOFk), ""});
    if (d.NDOF > d.MAXDOFk2)
        return refuse(units, ErrCount, stamps[1], routine,
                      {" *** NDOF > MAXDOFk2 ***", "", "     NDOF   =" + i8(d.NDOF), "     MAXDOFk=" + i8(d.MAXDOFk2),
                       ""});
    if (d.NKB1 < 1)
        return refuse(units, ErrCount, stamps[2], routine, {" *** NKB1 < 1 ***", "", "     NKB1  =" + i8(d.NKB1), ""});
    if (d.MAXDOFk2 < d.MAXDOFk)
        return refuse(units, ErrCount, stamps[3], routine,
                      {" *** MAXDOFk2 < MAXDOFk ***", "", "     MAXDOFk2 =" + i8(d.MAXDOFk2),
                       "     MAXDOFk  =" + i8(d.MAXDOFk), ""});
    return false;
}

bool mass_damping_checks(Units units, int& ErrCount, std::string_view routine, int NDOF, int MAXDOFm, bool useC,
                         int MAXDOFc, std::string_view stampM, std::string_view stampC) {
    if (NDOF > MAXDOFm)
        return refuse(units, ErrCount, stampM, routine,
                      {" *** NDOF > MAXDOFm ***", "", "     NDOF   =" + i8(NDOF), "     MAXDOFm=" + i8(MAXDOFm), ""});
    // The C dimension is checked only when an explicit C band is in use.
    if (useC && NDOF > MAXDOFc)
        return refuse(units, ErrCount, stampC, routine,
                      {" *** NDOF > MAXDOFc ***", "", "     NDOF   =" + i8(NDOF), "     MAXDOFc=" + i8(MAXDOFc), ""});
    return false;
}

// Band arrays shorter than the rows and diagonals they are said to hold: refused, not read past.
bool band_holds(std::span<const double> A, int ld, int nB, int NDOF) {
    // With no rows or no diagonals the fill loops index nothing. Otherwise the last entry read is
    // row NDOF of column nB, at (nB-1)*ld+NDOF-1. For example, ld=100, nB=3 and NDOF=80 need 280
    // entries. The product is taken in double so that ld*(nB-1) cannot overflow int.
    return NDOF < 1 || nB < 1 || static_cast<double>(A.size()) >= static_cast<double>(ld) * (nB - 1) + NDOF;
}

bool newmark_short_arrays(Units units, std::string_view routine) {
    // Neither ErrCount nor ErrClass is handed over, so this refusal is not counted or classed.
    detail::error_to_units(units, "ERR??? - " + std::string(routine) + ": the arrays are shorter than their dimensions");
    return true;
}

}  // namespace

bool UDU_DecBandSys_Newmark(Units units, int& ErrCount, bool Progress, int MAXDOFm, int MAXDOFc, int MAXDOFk,
                            int MAXDOFk2, int MAXK2B1, int NDOF, int NMB1, int NCB1, int NKB1, double eps, double dt,
                            double& alfa, double& delta, double& a0, double& a1, double& a2, double& a3, double& a4,
                            double& a5, double& a6, double& a7, std::span<const double> Kband,
                            std::span<const double> Mband, std::span<const double> Cband, double kC, double mC,
                            int& NK2B1, std::span<double> K2band, int& IErr, std::string& ErrClass) {
    static constexpr std::string_view name = "UDU_DecBandSys_Newmark";
    static const char* const stamps[4] = {"090703.1401", "090703.1402", "090703.1403", "090703.1404"};
    // Floors the tolerance at 1e-20, so eps = 0 still gives a usable threshold for the kC/mC test.
    const double e = std::max(eps, 1e-20);
    IErr = 0;
    if (dt < 1e-20)
        return refuse(units, ErrCount, "090703.1415", name, {" *** dt <= 0.0 ***", "", "     dt  =" + e16_newmark(dt), ""});
    // The explicit C band is used only when both proportional-damping coefficients are zero within
    // e; otherwise C is never read and its bandwidth drops out of the maximum.
    const bool useC = std::fabs(kC) <= e && std::fabs(mC) <= e;
    // NK2B1 is the widest band among M, the C in use and K; it is written before any later check
    // can refuse.
    NK2B1 = numeric::Max3I(NMB1, useC ? NCB1 : 0, NKB1);
    if (common_checks(units, ErrCount, name, {MAXDOFk, MAXDOFk2, NDOF, NKB1}, stamps)) return true;
    if (mass_damping_checks(units, ErrCount, name, NDOF, MAXDOFm, useC, MAXDOFc, "090703.1405", "090703.1406"))
        return true;
    if (NK2B1 > MAXK2B1)
        return refuse(units, ErrCount, "090710.1507", name,
                      {" *** NK2B1 >MAXK2B1 ***", "", "     NK2B1   =" + i8(NK2B1), "     MAXK2B1 =" + i8(MAXK2B1), ""});
    // K2band is checked for MAXK2B1 columns, not NK2B1, because the zeroing loop below writes
    // every column up to MAXK2B1.
    if (!band_holds(Kband, MAXDOFk, NKB1, NDOF) || !band_holds(Mband, MAXDOFm, NMB1, NDOF) ||
        (useC && !band_holds(Cband, MAXDOFc, NCB1, NDOF)) || !band_holds(K2band, MAXDOFk2, MAXK2B1, NDOF))
        return newmark_short_arrays(units, name);
    // Newmark with alfa = 0.505 and delta = 0.5; the a-constants follow from them. For example, a0
    // = 1/(alfa*dt^2) = 1.980198/dt^2, a1 = delta/(alfa*dt) = 0.990099/dt, a3 = 1/(2*alfa)-1 =
    // -0.009901, and a5 = dt/2*(delta/alfa-2) = -0.504950*dt.
    alfa = 0.505;
    delta = 0.5;
    a0 = 1.9801980198019802 / (dt * dt);
    a1 = 0.9900990099009901 / dt;
    a2 = 1.9801980198019802 / dt;
    a3 = -0.00990099009900991;
    a4 = -0.00990099009900991;
    a5 = -0.504950495049505 * dt;
    a6 = 0.5 * dt;
    a7 = 0.5 * dt;
    // Reads row i, band column k (both counted from 1) of a column-stored band with leading
    // dimension ld.
    const auto at = [](std::span<const double> A, int ld, int i, int k) {
        return A[static_cast<std::size_t>(k - 1) * ld + (i - 1)];
    };
    const auto k2 = [&](int i, int k) -> double& { return K2band[static_cast<std::size_t>(k - 1) * MAXDOFk2 + (i - 1)]; };
    // Proportional damping with factors kC and mC is folded in here as K(1+kC) + a0*M(1+mC), equal
    // to K + a0 M + a1 C for C = (kC/a1)K + (mC*a0/a1)M. Negative kC or mC counts as zero.
    const double fK = 1.0 + std::max(kC, 0.0), fM = a0 * (1.0 + std::max(mC, 0.0));
    for (int i = 1; i <= NDOF; ++i) {
        // Columns beyond K's band are cleared first, because the M and C loops add into columns up
        // to NMB1 and NCB1, which may exceed NKB1.
        for (int k = NKB1 + 1; k <= MAXK2B1; ++k) k2(i, k) = 0.0;
        for (int k = 1; k <= NKB1; ++k) k2(i, k) = fK * at(Kband, MAXDOFk, i, k);
        for (int k = 1; k <= NMB1; ++k) k2(i, k) += fM * at(Mband, MAXDOFm, i, k);
        if (useC)
            for (int k = 1; k <= NCB1; ++k) k2(i, k) += a1 * at(Cband, MAXDOFc, i, k);
    }
    // Factorises K2band in place, with input and output sharing the same array and leading
    // dimension.
    if (UDU_DecBandSys(units, Progress, MAXDOFk2, MAXDOFk2, NDOF, NK2B1, eps, K2band, K2band, IErr) || IErr == -1)
        return from(units, ErrCount, ErrClass, "090701.1201", name, "UDU_DecBandSys");
    // Progress output goes only to unit 6, and only when Progress is set.
    if (Progress) strings::MolinitoRobust(6, true, "SLV_UDU_BndSys", 1.0f, 0.0f);
    return false;
}

bool SLV_UDU_DecBandSys(Units units, int& ErrCount, bool Progress, int MAXDOFm, int MAXDOFc, int MAXDOFk, int MAXDOFk2,
                        int MAXK2B1, int NDOF, int NMB1, int NCB1, int NKB1, int Integrator, double eps, double dt,
                        std::span<const double> Kband, std::span<const double> Mband, std::span<const double> Cband,
                        double kC, double mC, int& NK2B1, std::span<double> K2band, int& IErr, std::string& ErrClass,
                        std::span<double, 10> NewmarkConst) {
    static constexpr std::string_view name = "SLV_UDU_DecBandSys";
    static const char* const stamps[4] = {"090704.1401", "090704.1402", "090704.1403", "090704.1404"};
    IErr = 0;
    if (common_checks(units, ErrCount, name, {MAXDOFk, MAXDOFk2, NDOF, NKB1}, stamps)) return true;
    if (Integrator == 0) {
        // Static case: K is factorised into K2band with K's own bandwidth; NK2B1 and NewmarkConst
        // are left untouched.
        if (UDU_DecBandSys(units, Progress, MAXDOFk, MAXDOFk2, NDOF, NKB1, eps, Kband, K2band, IErr) || IErr == -1)
            return from(units, ErrCount, ErrClass, "090704.1411", name, "UDU_DecBandSys");
        return false;
    }
    if (Integrator == 2) {
        // The constants are packed only after a successful factorisation; on failure NewmarkConst
        // keeps its old contents.
        double alfa = 0, delta = 0, a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0;
        if (UDU_DecBandSys_Newmark(units, ErrCount, Progress, MAXDOFm, MAXDOFc, MAXDOFk, MAXDOFk2, MAXK2B1, NDOF, NMB1,
                                   NCB1, NKB1, eps, dt, alfa, delta, a0, a1, a2, a3, a4, a5, a6, a7, Kband, Mband,
                                   Cband, kC, mC, NK2B1, K2band, IErr, ErrClass) ||
            IErr == -1)
            return from(units, ErrCount, ErrClass, "090704.1412", name, "UDU_DecBandSys_Newmark");
        // The order alfa, delta, a0..a7 must match the unpack in SLV_UDU_SbsBandSys.
        numeric::PackTenR8(alfa, delta, a0, a1, a2, a3, a4, a5, a6, a7, NewmarkConst);
        return false;
    }
    // Any Integrator other than 0 or 2 ends here with class "p".
    return fail(units, ErrCount, ErrClass, "090629.2309", name, "p",
                {"", " *** Solver type not supported ***", "", "   Integrator =" + core::fmt("(i6)", Integrator) + " ?",
                 ""});
}

bool UDU_SbsBandSys_Newmark(Units units, int& ErrCount, int MAXDOFm, int MAXDOFc, int MAXDOFk, int MAXDOFk2, int NDOF,
                            int NMB1, int NCB1, int NKB1, int NK2B1, double eps, double dt, double alfa, double delta,
                            double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7,
                            std::span<const double> Kband, std::span<const double> Mband,
                            std::span<const double> Cband, double kC, double mC, std::span<const double> K2band,
                            std::span<const double> F1, std::span<double> Reff, std::span<double> Work1,
                            std::span<double> Work2, std::span<const double> Dis0, std::span<const double> Vel0,
                            std::span<const double> Acc0, std::span<double> Dis1, std::span<double> Vel1,
                            std::span<double> Acc1, int& IErr, std::string& ErrClass) {
    static constexpr std::string_view name = "UDU_SbsBandSys_Newmark";
    static const char* const stamps[4] = {"090703.1501", "090703.1502", "090703.1503", "090703.1504"};
    const double e = std::max(eps, 1e-20);
    IErr = 0;
    if (dt < 1e-20)
        return fail(units, ErrCount, ErrClass, "090701.1315", name, "p",
                    {" *** dt <= 0.0 ***", "", "     dt  =" + e16_newmark(dt), ""});
    // The damping choice must match the factorisation, so kC, mC and eps must be the same values
    // passed there.
    const bool useC = std::fabs(kC) <= e && std::fabs(mC) <= e;
    const int ncb = useC ? NCB1 : 0;
    const int Bmax = numeric::Max3I(NMB1, ncb, NKB1);
    if (common_checks(units, ErrCount, name, {MAXDOFk, MAXDOFk2, NDOF, NKB1}, stamps)) return true;
    if (mass_damping_checks(units, ErrCount, name, NDOF, MAXDOFm, useC, MAXDOFc, "090703.1505", "090703.1506"))
        return true;
    // Refuses any NK2B1 other than the bandwidth this call derives, which catches a factor built
    // from different bands or damping.
    if (NK2B1 != Bmax)
        return refuse(units, ErrCount, "090710.1607", name,
                      {" *** NK2B1 > Max(NMB1,NCB1,NKB1) ***", "", "     NK2B1              =" + i8(NK2B1),
                       "     Max(NMB1,NCB1,NKB1)=" + i8(Bmax), "", "     NMB1               =" + i8(NMB1),
                       "     NCB1               =" + i8(ncb), "     NKB1               =" + i8(NKB1), ""});
    // A negative NDOF becomes 0, so the array length checks pass and the loops run zero times.
    const std::size_t n = static_cast<std::size_t>(std::max(NDOF, 0));
    for (std::size_t have : {F1.size(), Reff.size(), Work1.size(), Work2.size(), Dis0.size(), Vel0.size(), Acc0.size(),
                             Dis1.size(), Vel1.size(), Acc1.size()})
        if (have < n) return newmark_short_arrays(units, name);
    // With delta = 0.5 this gives beta = 0.25, so the built-in alfa = 0.505 passes; the check
    // fails when beta exceeds alfa.
    const double beta = 0.25 * (0.5 + delta) * (0.5 + delta);
    if (beta > alfa)
        return fail(units, ErrCount, ErrClass, "090701.1316", name, "m",
                    {" *** Stability condition violation  ***", "", "  >> alfa > beta=0.25D0*(0.5D0+delta)**2", "",
                     "     alfa  =" + e16_newmark(alfa), "     beta  =" + e16_newmark(beta), ""});
    if (delta < 0.5)
        return fail(units, ErrCount, ErrClass, "090701.1317", name, "m",
                    {" *** Stability condition violation  ***", "", "  >> delta < 0.5", "",
                     "     delta =" + e16_newmark(delta), ""});
    // Forms R = A·D for a band matrix of nB columns; the result is true on failure.
    const auto product = [&](std::span<const double> A, int ld, int nB, std::span<const double> D,
                             std::span<double> R) {
        return ProdmatDimR8_aBND_d(units, ld, nB, NDOF, 1, NDOF, 1, A, D, NDOF, nB, 1, R);
    };
    const auto product_failed = [&] {
        return from(units, ErrCount, ErrClass, "090701.1318", name, "ProdmatDimR8_aBND_d");
    };
    const std::span<double> W1 = Work1.first(n), W2 = Work2.first(n), R = Reff.first(n);
    // W2 holds the velocity-side history a1 d + a4 v + a5 a, which is multiplied by C to give the
    // damping load.
    for (std::size_t i = 0; i < n; ++i) W2[i] = a1 * Dis0[i] + a4 * Vel0[i] + a5 * Acc0[i];
    if (useC && NCB1 > 0) {
        if (product(Cband, MAXDOFc, NCB1, W2, R)) return product_failed();
    } else if (mC > 0.0 || kC > 0.0) {
        if (product(Mband, MAXDOFm, NMB1, W2, W1) || product(Kband, MAXDOFk, NKB1, W2, R)) return product_failed();
        const double fK = std::max(kC, 0.0) / a1, fM = std::max(mC, 0.0) * (a0 / a1);
        for (std::size_t i = 0; i < n; ++i) R[i] = R[i] * fK + W1[i] * fM;
    } else {
        // No damping term: R is cleared so the sum below adds nothing.
        std::fill(R.begin(), R.end(), 0.0);
    }
    // W2 is reused for the inertia history a0 d + a2 v + a3 a; the damping product is already
    // stored in R.
    for (std::size_t i = 0; i < n; ++i) W2[i] = a0 * Dis0[i] + a2 * Vel0[i] + a3 * Acc0[i];
    // The mass term always takes the diagonal: a Mband without diagonals is refused here.
    if (product(Mband, MAXDOFm, NMB1, W2, W1)) return product_failed();
    // Effective load F1 + M(a0 d + a2 v + a3 a) + C(a1 d + a4 v + a5 a), solved against the factor
    // of K + a0 M + a1 C.
    for (std::size_t i = 0; i < n; ++i) R[i] = F1[i] + W1[i] + R[i];
    if (UDU_SbsBandSys(units, MAXDOFk2, NDOF, Bmax, eps, K2band, R, Dis1, IErr) || IErr == -1)
        return from(units, ErrCount, ErrClass, "090701.1311", name, "UDU_SbsBandSys");
    for (std::size_t i = 0; i < n; ++i) {
        // The new acceleration must be computed before the velocity, which uses it through a7.
        // With a0 = 1.98/dt^2 and zero initial velocity and acceleration, Acc1 = 1.98*(Dis1 -
        // Dis0)/dt^2.
        Acc1[i] = ((Dis1[i] - Dis0[i]) * a0 - a2 * Vel0[i]) - a3 * Acc0[i];
        Vel1[i] = Vel0[i] + a6 * Acc0[i] + a7 * Acc1[i];
    }
    return false;
}

bool SLV_UDU_SbsBandSys(Units units, int& ErrCount, int MAXDOFm, int MAXDOFc, int MAXDOFk, int MAXDOFk2, int NDOF,
                        int NMB1, int NCB1, int NKB1, int NK2B1, int Integrator, double eps, double dt,
                        std::span<const double, 10> NewmarkConst, std::span<const double> Kband,
                        std::span<const double> Mband, std::span<const double> Cband, double kC, double mC,
                        std::span<const double> K2band, std::span<const double> F1, std::span<double> Reff,
                        std::span<double> Work1, std::span<double> Work2, std::span<const double> Dis0,
                        std::span<const double> Vel0, std::span<const double> Acc0, std::span<double> Dis1,
                        std::span<double> Vel1, std::span<double> Acc1, int& IErr, std::string& ErrClass) {
    static constexpr std::string_view name = "SLV_UDU_SbsBandSys";
    static const char* const stamps[4] = {"090704.1501", "090704.1502", "090704.1503", "090704.1404"};
    IErr = 0;
    if (common_checks(units, ErrCount, name, {MAXDOFk, MAXDOFk2, NDOF, NKB1}, stamps)) return true;
    if (Integrator == 0) {
        // Static case: solves K Dis1 = F1 with the factor from K's bandwidth; Reff, the work
        // arrays, Vel1 and Acc1 are untouched.
        if (UDU_SbsBandSys(units, MAXDOFk2, NDOF, NKB1, eps, K2band, F1, Dis1, IErr) || IErr == -1)
            return from(units, ErrCount, ErrClass, "090704.1511", name, "UDU_SbsBandSys", "  ");
        return false;
    }
    if (Integrator == 2) {
        double alfa = 0, delta = 0, a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0;
        // Reads the constants back in the packing order used by SLV_UDU_DecBandSys; this call
        // computes none of them.
        numeric::UnpackTenR8(NewmarkConst, alfa, delta, a0, a1, a2, a3, a4, a5, a6, a7);
        if (UDU_SbsBandSys_Newmark(units, ErrCount, MAXDOFm, MAXDOFc, MAXDOFk, MAXDOFk2, NDOF, NMB1, NCB1, NKB1, NK2B1,
                                   eps, dt, alfa, delta, a0, a1, a2, a3, a4, a5, a6, a7, Kband, Mband, Cband, kC, mC,
                                   K2band, F1, Reff, Work1, Work2, Dis0, Vel0, Acc0, Dis1, Vel1, Acc1, IErr,
                                   ErrClass) ||
            IErr == -1)
            return from(units, ErrCount, ErrClass, "090704.1512", name, "UDU_SbsBandSys_Newmark", "  ");
        return false;
    }
    // Unsupported Integrator values are reported here with a single empty line before the error
    // line.
    return fail(units, ErrCount, ErrClass, "090630.0309", name, "p",
                {"", " *** Solver type not supported ***", "", "   Integrator =" + core::fmt("(i6)", Integrator) + " ?",
                 ""},
                1);
}

}  // namespace zeview::math
