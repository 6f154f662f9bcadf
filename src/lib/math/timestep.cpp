// timestep.cpp: the time step of a simulation of oscillators: the shortest and longest periods
// of the set, the step taken from one of them or as requested, fitted into an external step a
// whole number of times and checked against the smallest allowed step.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

namespace {

// Two pi turns the periods Tmin and Tmax into the angular frequencies maxOmega and minOmega, and
// turns the chosen frequency back into the period Tuse.
constexpr double kTimestepTwoPi = 6.283185307179586;
// Ratios above this are refused with error 090705.1014; the message prints the same limit as the
// integer 10000000.
constexpr double kMaxRatio = 1.0e7;  // external step over step

// Every number in the error messages and the printout goes through this width-16, 6-digit exponent
// format.
std::string e16_step(double v) { return core::fmt("(e16.6)", v); }

// Holds the output units and the caller's error counter and class by reference, so that each error
// path in IniTimeStep is a single return of fail(...).
struct Failure {
    Units units;
    int& ErrCount;
    std::string& ErrClass;
    bool operator()(bool program, std::string_view stamp, std::string_view cls,
                    std::initializer_list<std::string> lines) const {
        // The program flag picks the program-error writer over the ordinary one. The extra lines
        // go to every unit, then StpRtrn runs with the given class. The call always returns true,
        // which IniTimeStep passes on as its failure result.
        if (program)
            strings::WriteProgErrorN(stamp, units, ErrCount, 2, 1, "Fun.IniTimeStep");
        else
            strings::WriteErrorN(stamp, units, ErrCount, 2, 1, "Fun.IniTimeStep");
        for (int u : units)
            for (const std::string& l : lines) core::write_line(u, l);
        strings::StpRtrn(ErrCount, 0, 0, units, cls, ErrClass);
        return true;
    }
    // The common report for a quantity that falls below the smallest allowed step. It is always
    // sent as a program error of class "I".
    bool too_small(std::string_view stamp, const std::string& name, double v, double dTmin) const {
        return (*this)(true, stamp, "I",
                       {"", "", " *** " + name + " is too small ***", "", "     " + name + "=" + e16_step(v),
                        "     dTmin =" + e16_step(dTmin), "    \"dTmin\" is hardwired in the parameter file", "", ""});
    }
};

}  // namespace

// Returns true after reporting an error and false on success. On success dT holds the step and
// nTS_ExtTS holds how many such steps fit into dT_ext.
bool IniTimeStep(Units units, bool Print, bool& ExtTS, double eps, double dTmin, double dTreq, double dT_ext, int n,
                 int nModes, std::span<const double> K, std::span<const double> M, int& nTS_ExtTS, double& dT,
                 int& ErrCount, std::string& ErrClass) {
    const Failure fail{units, ErrCount, ErrClass};
    // The 1e-20 floors keep both thresholds positive even when dTmin or eps is zero or negative,
    // so e2 below is never zero.
    const double dTmin1 = std::max(dTmin, 1e-20), eps1 = std::max(eps, 1e-20);
    // An external step counts only when it is above 1e-20. When it does not count, nTS_ExtTS stays
    // 1.
    ExtTS = dT_ext > 1e-20;
    nTS_ExtTS = 1;
    // A dTreq above dTmin1 is used as an absolute step. Otherwise |dTreq| is taken as a fraction
    // of the period Tuse found below.
    dT = std::fabs(dTreq);
    double Tmin = 0.0, Tmax = 0.0, maxOmega = 0.0, minOmega = 0.0;
    // The negated test also sends a NaN dTreq down the period path.
    if (!(dTreq > dTmin1)) {
        // With no modes and a non-negative dTreq, the function succeeds at once. dT is left as
        // |dTreq| (0 for dTreq = 0), nothing is fitted to dT_ext and nothing is printed.
        if (nModes == 0 && dTreq >= 0.0) return false;
        // No oscillator, or fewer stiffnesses and masses than oscillators: no period to take.
        if (n < 1 || K.size() < static_cast<std::size_t>(n) || M.size() < static_cast<std::size_t>(n)) {
            // This is reported with class "p" and no extra detail lines.
            for (int u : units) core::error_line(u, "ERR??? - IniTimeStep: no oscillators to take a period from");
            strings::StpRtrn(ErrCount, 0, 0, units, "p", ErrClass);
            return true;
        }
        // rMin starts far above any real ratio so that the first oscillator sets it.
        double rMin = 1e99, rMax = 0.0, sumM = 0.0, sumInvK = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double k = K[static_cast<std::size_t>(i - 1)], m = M[static_cast<std::size_t>(i - 1)];
            // A negative mass is refused before its stiffness is looked at. The report carries no
            // detail lines.
            if (m < 0.0) return fail(false, "090705.1001", "p", {});
            // Stiffness must be at least eps times the mass. For example, eps = 1e-6 and M = 2
            // needs K >= 2e-6; with M = 0, any K >= 0 passes.
            if (eps1 * m > k)
                return fail(false, "090705.1002", "p",
                            {"", "", " *** K(i,1) < M(i,1)*eps ***", "", "       i    =" + core::fmt("(i6)", i),
                             "     K(i,1) =" + e16_step(k), "     M(i,1) =" + e16_step(m), " eps*M(i,1) =" + e16_step(eps1 * m),
                             " eps        =" + e16_step(eps1), ""});
            // K = M = 0 passes the test above but has no period (0/0).
            if (!(k > 0.0)) {
                for (int u : units)
                    core::error_line(u, "ERR??? - IniTimeStep: oscillator " + std::to_string(i) + " has no stiffness");
                strings::StpRtrn(ErrCount, 0, 0, units, "p", ErrClass);
                return true;
            }
            // Only the extreme ratios m/k and the sums of m and 1/k are kept; Tmin and Tmax are
            // built from them after the loop.
            const double r = m / k;
            rMin = std::min(rMin, r);
            rMax = std::max(rMax, r);
            sumM += m;
            sumInvK += 1.0 / k;
        }
        Tmin = std::sqrt(rMin);
        // rMax is raised to sqrt(1/(sumInvK*sumM)) when that is larger. For one oscillator with k
        // = 4 and m = 1: r = 0.25, and sqrt(1/(0.25*1)) = 2, so rMax = 2, Tmin = 0.5 and Tmax =
        // sqrt(2).
        rMax = std::max(rMax, std::sqrt(1.0 / (sumInvK * sumM)));
        // Tmin is checked against dTmin before Tmax is even formed, so a too-stiff oscillator
        // stops here.
        if (dTmin1 > Tmin) return fail.too_small("090705.1012", "Tmin", Tmin, dTmin1);
        Tmax = std::sqrt(rMax);
        double Tuse = Tmin;
        // Example: Tmin = 0.5, Tmax = 2, nModes = 3, n = 5. Then minOmega = pi and maxOmega = 4
        // pi, min(3 pi, 4 pi) = 3 pi, and Tuse = 2/3. Without modes, Tuse stays Tmin.
        if (nModes >= 1) {
            minOmega = kTimestepTwoPi / Tmax;
            maxOmega = kTimestepTwoPi / Tmin;
            Tuse = kTimestepTwoPi / std::min(std::min(nModes, n) * minOmega, maxOmega);
        }
        // Tuse is 2 pi over 2 pi over a period: it may miss that period in the last bits.
        const double slack = 1e-20 + 1e-12 * Tmax;
        // The slack grows with Tmax, so the check keeps a relative 1e-12 margin for large periods
        // as well.
        if (Tuse > Tmax + slack)
            return fail(true, "090709.1015", "p",
                        {"", "", " *** Tuse > Tmax ***", "", "     Tmax =" + e16_step(Tmax), "     Tuse =" + e16_step(Tuse), ""});
        if (Tuse < Tmin - slack)
            return fail(true, "090709.1016", "p",
                        {"", "", " *** Tuse < Tmin ***", "", "     Tmin =" + e16_step(Tmin), "     Tuse =" + e16_step(Tuse), ""});
        // Continuing the example, dTreq = 0.1 gives dT = 0.1 * 2/3, about 0.0667.
        dT = std::fabs(dTreq) * Tuse;
    }
    if (ExtTS) {
        // When dT_ext is larger than dT, dT is shrunk so that a whole number of steps fills
        // dT_ext.
        if (dT_ext > dT) {
            const double ratio = dT_ext / dT;
            // The negated test also refuses a NaN or infinite ratio.
            if (!(ratio <= kMaxRatio))
                return fail(false, "090705.1014", "D",
                            {"", "", " *** dT_ext >> dT ***", "", "     dT_ext    =" + e16_step(dT_ext),
                             "     dT        =" + e16_step(dT), "     dT_ext/dT =" + e16_step(ratio),
                             "     Largest accepted ratio =" + core::fmt("(i9)", 10000000), ""});
            // k starts at the truncated ratio and grows until dT_ext/k no longer exceeds dT, so
            // the new dT is never larger than the old one. For example, dT_ext = 1 and dT = 0.3
            // give ratio 3.33 and k = 3; 1/3 > 0.3, so k = 4 and dT = 0.25.
            long long k = static_cast<long long>(ratio + eps1);
            while (dT_ext / static_cast<double>(k) > dT) ++k;
            dT = dT_ext / static_cast<double>(k);
            const double e2 = eps1 * eps1;
            // The quotient is tested against the squared eps. A failure is reported as a ratio
            // that is not a whole number.
            if (!numeric::a_DIV_b_R_L(dT_ext, dT, e2))
                return fail(true, "090705.1009", "p",
                            {"", "", " *** dT_ext / dT is not an integer number ***", "", "     dT          =" + e16_step(dT),
                             "     dT_ext      =" + e16_step(dT_ext), "     dT_ext / dT =" + e16_step(dT_ext / std::max(dT, e2)),
                             ""});
            // Adding e2 before truncation keeps a quotient such as 3.9999999 from being counted as
            // 3. The count must then agree with k.
            nTS_ExtTS = static_cast<int>(dT_ext / dT + e2);
            if (nTS_ExtTS != k)
                return fail(true, "090705.1013", "p",
                            {"", "", " *** nTS_ExtTS <> i ***", "", "     nTS_ExtTS =" + core::fmt("(i5)", nTS_ExtTS),
                             "             i =" + core::fmt("(i5)", k), ""});
        } else if (dT_ext > dTmin1) {
            // A dT_ext that is no larger than dT but still above dTmin replaces dT outright, and
            // nTS_ExtTS stays 1.
            dT = dT_ext;
        } else {
            return fail.too_small("090705.1011", "dT_ext", dT_ext, dTmin1);
        }
    }
    // This last check covers every path, including an absolute dTreq and a step fitted to dT_ext.
    if (dTmin1 > dT) return fail.too_small("090705.1010", "dT", dT, dTmin1);
    // When dTreq was used as an absolute step, Tmin, Tmax and both omegas are printed as 0.
    if (Print) {
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, "");
            core::write(u, "(a,e16.6,a,e16.6)", " >>> Tmin=Min Period =", Tmin, " -> Max Omega =", maxOmega);
            core::write(u, "(a,e16.6,a,e16.6)", " >>>      Max Period =", Tmax, " -> Min Omega =", minOmega);
            core::write_line(u, "");
            // The ratios over dT are printed only when dT is above 1e-20, so nothing is divided by
            // zero.
            if (dT > 1e-20) {
                core::write(u, "(a,e16.6,a,e16.6)", " >>>          dT     =", dT, " ->  Tmin /dT =", Tmin / dT);
                core::write(u, "(a,e16.6,a,e16.6)", " >>>          dT_ext =", dT_ext, " -> dT_ext/dT =", dT_ext / dT);
            } else {
                core::write(u, "(a,e16.6)", " >>>          dT     =", dT);
                core::write(u, "(a,e16.6)", " >>>          dT_ext =", dT_ext);
            }
            core::write_line(u, "");
            core::write_line(u, "");
            core::write(u, "(a,24x,a,i10)", " >>>", "nTS/nTS_ext (nTS_ExtTS) =", nTS_ExtTS);
            core::write_line(u, "");
        }
    }
    return false;
}

}  // namespace zeview::math
