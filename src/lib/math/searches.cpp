// searches.cpp: numerical integration, point clustering along a function, bracketing root
// searches and point clustering by stretching functions.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

// --- numerical integration ---------------------------------------------------------------
namespace {

void integrate_report(Units units, std::string_view stamp, const std::function<void(int)>& lines) {
    int count = -1;  // the routine keeps no counter of its own: the line carries none
    strings::WriteProgErrorN(stamp, units, count, 1, 1, "Fun.IntegrateFun");
    // lines is called once for each unit, after the single header.
    for (int u : units) lines(u);
}

}  // namespace

// Returns true on failure. Case 1 takes the interval count nN and sets dx to (x2-x1)/nN; case 2
// takes dx and sets nN. Either way the stations sit at x1+k*(x2-x1)/nN, so in case 2 the spacing
// used may differ slightly from the dx passed in, which is left as it was.
bool IntegrateFun(Units units, int Case, int& nN, double& dx, const Integrand& f1, double x1, double x2,
                  double& result) {
    const double xAmp = x2 - x1;
    const auto too_small = [&] {
        integrate_report(units, "090827.1103", [&](int u) {
            core::write(u, "(a,g16.6,a)", " *** dx =", dx, " <~ 0.0 ***");
            core::write_line(u, "");
            core::write_line(u, "  >> Negative or too-small passed integartion interval");
            core::write_line(u, "");
            core::write_line(u, "");
        });
        return true;
    };
    if (Case == 1) {
        if (nN < 1) {
            integrate_report(units, "090827.1102", [&](int u) {
                core::write(u, "(a,i6,a)", " *** nN_=", nN, " < 1 ***");
                core::write_line(u, "");
                core::write_line(u, "  >> Negative or zero passed number of stations.");
                core::write_line(u, "");
                core::write_line(u, "");
            });
            return true;
        }
        dx = xAmp / nN;
    } else if (Case == 2) {
        if (dx < 1e-20) return too_small();
        const double q = xAmp / dx;
        // dx/100 is added before truncating so that a quotient just below a whole number still
        // counts: with dx=0.1, a q of 9.9999999 gives 10. A negative x2-x1 makes q negative and is
        // reported as a too-large dx.
        const double n = std::trunc(q + dx / 100.0);
        if (n < 1.0) {
            integrate_report(units, "090827.1104", [&](int u) {
                core::write_line(u, " *** Too large passed integration interval \"dx\" ***");
                core::write_line(u, "");
                core::write(u, "(a,g16.6)", "                dx  =", dx);
                core::write(u, "(a,g16.6)", "                 x1 =", x1);
                core::write(u, "(a,g16.6)", "                 x2 =", x2);
                core::write(u, "(a,g16.6)", "     xAmp = x2 - x1 =", xAmp);
                core::write_line(u, "");
            });
            return true;
        }
        // More than a million intervals is reported as a too-small dx.
        if (q > 1e6) return too_small();
        nN = static_cast<int>(n);
    } else {
        integrate_report(units, "090827.1101", [&](int u) {
            core::write(u, "(a,i4,a)", " *** Case =", Case, " not supported ***");
            core::write_line(u, "");
        });
        return true;
    }
    const auto failed = [&] {
        integrate_report(units, "090827.1111", [&](int u) {
            core::write_line(u, "");
            core::write_line(u, "");
            core::write(u, "(3a)", " *** Error in Fun.\"IntegrateFun\" from ", "Fun.f1", " *** ");
            core::write_line(u, "");
        });
        return true;
    };
    // Composite Simpson weights: interior stations alternate 4 (odd k) and 2 (even k), the ends
    // weigh 1, and the sum is scaled by |x2-x1|/(3*nN). With nN=2 and f=1: sum=4,
    // result=|x2-x1|*6/6. The absolute value keeps the sign of the result the same whichever of x1
    // and x2 is larger.
    double sum = 0.0, y = 0.0;
    for (int k = 1; k <= nN - 1; ++k) {
        if (f1(units, (static_cast<double>(k) / nN) * xAmp + x1, y)) return failed();
        sum += (k % 2 == 1 ? 4.0 : 2.0) * y;
    }
    double ya = 0.0, yb = 0.0;
    if (f1(units, x1, ya) || f1(units, x2, yb)) return failed();
    result = std::fabs(xAmp) * (ya + yb + sum) / nN / 3.0;
    return false;
}

namespace {

// Nothing is written for a unit below 1; with withValue false only the heading and the start of
// the Tol line are written.
void simpson_tolerance(int unit, double tol, bool withValue) {
    if (unit < 1) return;
    core::error_line(unit, " --- Simpson Routine Error(021113:1401) --- ");
    core::write_line(unit, "");
    if (!withValue) {
        core::write_line(unit, " *** \"Tol =");
        return;
    }
    core::write(unit, "(a,g16.4,a)", " *** \"Tol =", tol, "\" too small or negative *** ");
    core::write_line(unit, "");
    core::write_line(unit, "");
}

}  // namespace

// A tol of 1 or more is read as a station count and sets e=dx/tol; below 1 it is an error size and
// e=tol. A tol of zero or less is reported and stops the run; one below 1e-97 is only reported.
void Simpson(int unit, double& result, const std::function<double(double)>& f, double x1, double& x2, double tol) {
    const double dx = x2 - x1;
    const double e = tol >= 1.0 ? dx / tol : tol;
    if (tol <= 0.0) {
        simpson_tolerance(unit, tol, true);
        strings::stop_library_run();
    }
    if (tol < 9.999999999999999e-98) simpson_tolerance(unit, tol, true);
    // For tol below 1 the count comes from 50 samples: M is their mean and D the largest fourth
    // difference, and n0 grows with (D*M/tol)^(1/4) divided by the sample spacing h, capped at
    // 50000. When D is at most tol^4 or M at most tol, the default of 50000 stays.
    double n0 = 50000.0;
    if (tol >= 1.0) {
        n0 = std::min(tol, 50000.0);
    } else {
        std::array<double, 51> y{};
        double M = 0.0;
        for (int k = 1; k <= 50; ++k) {
            y[k] = f(x1 + k * dx / 50.0);
            M += y[k];
        }
        M /= 50.0;
        double D = 0.0;
        for (int k = 5; k <= 50; ++k)
            D = std::max(D, std::fabs(y[k - 4] - 4.0 * y[k - 3] + 6.0 * y[k - 2] - 4.0 * y[k - 1] + y[k]));
        const double h = dx / 50.0;
        if (D > std::pow(tol, 4) && M > tol)
            n0 = std::min(50000.0, 50.0 / std::pow(std::fabs(180.0 * tol * std::pow(h, 4) / (24.0 * D * M)), 0.25));
    }
    // The count is truncated and an odd one raised by one, since the 4-2 weights need an even
    // number of intervals: n1=7 gives 3.5-trunc(3.5+e)=0.5, hence 8; n1=8 stays 8 (for e below
    // 0.5). The clamp keeps the int conversion in range.
    const double n1 = std::trunc(n0 + e);
    const double n2 = std::fabs(n1 / 2.0 - std::trunc(n1 / 2.0 + e)) > 0.0 ? n1 + 1.0 : n1;
    int n = static_cast<int>(std::clamp(std::trunc(n2 + e), -1e9, 1e9));
    // Fewer than 10 intervals are replaced by 100; the warning prints tol scaled by ((old
    // count+1)/100)^4.
    if (n < 10) {
        const int before = n;
        n = 100;
        if (unit > 0) {
            core::write_line(unit, " --- Simpson Routine Warning(021113:1405) --- ");
            core::write_line(unit, "");
            core::write(unit, "(a,g16.4,a,g16.4)", "      \"Simposn\" has adjusted the tolerance ", tol, " to ",
                        tol * std::pow((before + 1) / 100.0, 4));
            core::write_line(unit, "");
            core::write_line(unit, "");
        }
    }
    // result on entry picks the mode: when |result| is below e*|dx|, the integral over [x1, x2]
    // with n intervals is computed and returned in result.
    if (std::fabs(result) < e * std::fabs(dx)) {
        double s = 0.0;
        for (int k = 1; k <= n - 1; ++k) s += (k % 2 == 1 ? 4.0 : 2.0) * f(x1 + (static_cast<double>(k) / n) * dx);
        result = std::fabs(dx) * (f(x2) + f(x1) + s) / n / 3.0;
        return;
    }
    // Otherwise result is a target T: the weighted sum walks from x1 in steps dx/n, at most
    // 1000*n-1 of them, and at the first station where |h/3| times the sum passes T, x2 becomes
    // that station and result the sum closed there with f(x1) and f(x2). If no station passes T
    // the tolerance message is written and the run stopped.
    const double T = result, h = dx / n, c = std::fabs(h / 3.0);
    double s = 0.0;
    const long last = 1000L * n - 1;
    for (long k = 1; k <= last; ++k) {
        const double x = x1 + k * h;
        const double term = (k % 2 == 1 ? 4.0 : 2.0) * f(x);
        s += term;
        if (s * c > T) {
            x2 = x;
            result = c * ((s - term) + f(x2) + f(x1));
            return;
        }
    }
    simpson_tolerance(unit, tol, false);
    strings::stop_library_run();
}

// --- point clustering along a function ---------------------------------------------------
namespace {

// Indices 0..m-2 of the chords d, longest first (ties keep their order).
void order_chords(std::span<const double> d, int m, std::span<int> idx) {
    std::iota(idx.begin(), idx.begin() + (m - 1), 0);
    std::stable_sort(idx.begin(), idx.begin() + (m - 1), [&](int a, int b) { return d[a] > d[b]; });
}

}  // namespace

// Fills y at n stations x by repeatedly splitting the longest chord between neighbours in the (x,
// sc*y) plane. The caller's x[0..m-1] are the starting stations, m being nIni held to 2..n.
// Returns true when Fun fails.
bool ClusterEquiDist(Units units, int& counter, double eps1, double eps2, double R, double s, const Integrand& Fun,
                     int nIni, std::span<double> x, std::span<double> y, std::string& text) {
    std::fill(text.begin(), text.end(), ' ');
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    // e1 and e2 floor the divisors and thresholds; R below 0 becomes a ratio of 2 and any other R
    // is raised to at least 1; s below e2 means y is not scaled.
    const double e1 = std::max(eps1, 1e-20), e2 = std::max(eps2, 1e-20);
    const double ratio = R < 0.0 ? 2.0 : std::max(R, 1.0);
    const double sc = s < e2 ? 1.0 : s;
    const auto failed = [&] {
        strings::WriteProgErrorN("090929.1114", units, counter, 1, 1, "Fun.ClusterEquiDist");
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, "");
            core::write(u, "(3a)", " *** Error in Fun.\"ClusterEquiDist\" from ", "Fun.Fun", " ***");
            core::write_line(u, "");
        }
        return true;
    };
    const auto eval = [&](double xv, double& yv) { return Fun(units, xv, yv); };
    if (n < 1) return false;
    // A single point is evaluated unscaled and returned.
    if (n == 1) return eval(x[0], y[0]) ? failed() : false;
    int m = std::max(2, std::min(nIni, n));
    for (int k = 0; k < m; ++k) {
        if (eval(x[k], y[k])) return failed();
        y[k] *= sc;
    }
    std::vector<double> d(n);
    std::vector<int> idx(n);
    // d[k] is the chord from point k to k+1 in the scaled plane; idx lists the first m-1 chords
    // longest first.
    const auto chord = [&](int k) { return std::hypot(x[k + 1] - x[k], y[k + 1] - y[k]); };
    if (m < n) {
        for (int k = 0; k < m - 1; ++k) d[k] = chord(k);
        order_chords(d, m, idx);
    }
    while (m < n) {
        const int i = idx[0];  // the chord from point i to i + 1 (0-based)
        // Points after i move up one slot, so x[i+2] now holds the old x[i+1] and slot i+1 is
        // free; the chords after i shift with them.
        for (int k = m - 1; k > i; --k) {
            x[k + 1] = x[k];
            y[k + 1] = y[k];
        }
        for (int k = m - 2; k > i; --k) d[k + 1] = d[k];
        const double xm = (x[i] + x[i + 2]) / 2.0;
        double f = 0.0;
        if (eval(xm, f)) return failed();
        y[i + 1] = sc * f;
        // d1 and d2 are the rises of the scaled function on either side of the midpoint. When both
        // are tiny the midpoint stands; otherwise P and Q, each capped by ratio, place the station
        // between x[i] and x[i+2]: d1=3, d2=1, ratio 2 give a1=0.75, a2=0.25, P=0.5, Q=0.25 and
        // x[i+1]=x[i]+(2/3)(x[i+2]-x[i]).
        const double d1 = std::fabs(y[i + 1] - y[i]), d2 = std::fabs(y[i + 2] - y[i + 1]), sum = d1 + d2;
        if (sum < e2) {
            x[i + 1] = xm;
        } else {
            const double a1 = d1 / sum, a2 = d2 / sum;
            double P = std::min(a1 / std::max(a2, e1), ratio) * a2;
            double Q = std::min(a2 / std::max(P, e1), ratio) * P;
            if (P + Q < e2) P = Q = 0.5;
            x[i + 1] = (Q * x[i] + P * x[i + 2]) / (P + Q);
            if (eval(x[i + 1], f)) return failed();
            y[i + 1] = sc * f;
        }
        // Only the two chords touching the new station change; the order is rebuilt over the m-1
        // chords.
        d[i] = chord(i);
        d[i + 1] = chord(i + 1);
        ++m;
        order_chords(d, m, idx);
    }
    // y is returned unscaled.
    for (int k = 0; k < m; ++k) y[k] /= sc;
    return false;
}

// Lays out up to nR stations a from aIni so that PaFun changes by about the same amount Scl from
// one station to the next, then fills Pa at them. Failures return true or through StpRtrn.
bool ClusterSlope(Units units, int& counter, double aIni, double aMin, double aMax, double da, double g,
                  double dPaMin, const Integrand& PaFun, int nR, int& r, std::span<double> a, std::span<double> Pa,
                  std::string_view line) {
    (void)line;  // handed to the error-class reporter, which keeps only the letter here
    std::string cls;
    const auto head = [&](std::string_view stamp) {
        strings::WriteProgErrorN(stamp, units, counter, 1, 1, "Fun.ClusterSlope");
        detail::blank_lines(units, 2);
    };
    if (aMax < aIni || aMax < aMin) {
        const bool ini = aMax < aIni;
        head(ini ? "090824.1101" : "090824.1102");
        detail::put(units, "(a,g16.6,3a,g16.6,a)", " *** [aMax = ", aMax, "]  < [", ini ? "aIni = " : "aMin = ",
                    "", ini ? aIni : aMin, "]  ***");
        detail::blank_lines(units, 2);
        return strings::StpRtrn(counter, 0, 0, units, "I", cls);
    }
    // step, the smallest station spacing, defaults to min(1/(10*nR), 0.01)*aMax: nR=50 gives
    // 0.002*aMax. limit caps one step's growth over the last: 1.4 when g is below -0.001, g when
    // above 1.0001, and no cap otherwise.
    const double step = da > 1e-20 ? da : std::min(1.0 / (10.0 * nR), 0.01) * aMax;
    const double limit = g < -0.001 ? 1.4 : (g > 1.0001 ? g : 0.0);
    const double dMin = std::max(dPaMin, 1e-10);
    const auto failed = [&] {
        head("090824.1114");
        detail::put(units, "(3a)", " *** Error in Fun.\"ClusterSlope\" from ", "Fun.PaFun", " ***");
        detail::blank_lines(units, 1);
        return true;
    };
    const auto eval = [&](double x, double& v) { return PaFun(units, x, v); };
    // An nR below 1 returns r=0 without a station.
    if (nR < 1) {
        r = 0;
        return false;
    }
    // First change of the function.
    double prev = 0.0, cur = 0.0, ac = aIni;
    if (eval(aIni, prev)) return failed();
    long walked = 0;
    // Walks up from aIni by step until PaFun has risen by at least dMin over one step; a fall does
    // not count. Passing aMax or kMaxWalkSteps is reported as a flat function.
    for (;;) {
        ac += step;
        if (ac > aMax || ++walked > kMaxWalkSteps) {
            head("090824.1115");
            detail::to_units(units, " *** Pa_ ~ 0.0 for all aIni < a_ < aMax  ***");
            detail::blank_lines(units, 1);
            detail::put(units, "(a,g16.6)", "  aIni  =", aIni);
            detail::put(units, "(a,g16.6)", "  aMax  =", aMax);
            detail::blank_lines(units, 2);
            return strings::StpRtrn(counter, 0, 0, units, "I", cls);
        }
        if (eval(ac, cur)) return failed();
        if (cur - prev >= dMin) break;
        prev = cur;
    }
    // Scl, the change of PaFun wanted between stations, starts at the rise found; F is the factor
    // by which Scl grows or shrinks between passes, and prevEnd the end station of the last pass.
    const double Pc = cur;
    double Scl = std::max(std::fabs(cur - prev), 1e-20);
    a[0] = aIni;
    double F = 1.5, prevEnd = aIni;
    bool overshot = false;
    constexpr int kMaxPasses = 100000;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Each pass places a[1], a[2], ... from one step past the first rise; the next step is
        // h*Scl/dPa, so a station where PaFun changed by dPa over h aims the next at a change of
        // Scl. Steps below step are held at step and counted in shortSteps; growth beyond limit
        // times h is cut to it.
        double h = step, last = Pc, x = ac + step, target = Scl;
        int k = 2, shortSteps = 0;
        bool done = false, again = false;
        while (!done && !again) {
            double v = 0.0;
            if (eval(x, v)) return failed();
            const double dPa = std::max(std::fabs(v - last), 1e-20);
            double hn = (h / dPa) * Scl;
            if (hn < step) {
                hn = step;
                ++shortSteps;
            } else if (limit > 0.0 && hn / h > limit) {
                hn = h * limit;
            }
            last = v;
            a[k - 1] = x;
            // Reaching station nR within aMax sets Scl*F for any next pass, F taken to its fourth
            // root after an overshoot and kept above 1.0001. An end that moved less than step/100
            // since the last pass is reported when at most one step was held short, and otherwise
            // grows Scl fourfold. The pass is done at or past aMin and repeats if not.
            if (x <= aMax && k == nR) {
                r = nR;
                if (overshot) F = std::pow(F, 0.25);
                F = std::max(F, 1.0001);
                target = Scl * F;
                if (std::fabs(x - prevEnd) < step / 100.0) {
                    if (shortSteps < 2) {
                        head("090824.1112");
                        detail::put(units, "(a,i5,a)", " *** Insufficient N. of integral stations ", nR, " ***");
                        detail::blank_lines(units, 1);
                        detail::put(units, "(a,g16.6)", "  a(nR) =", x);
                        detail::put(units, "(a,g16.6)", "  aMax  =", aMax);
                        detail::put(units, "(a,g16.6)", "  aMin  =", aMin);
                        detail::blank_lines(units, 2);
                        return strings::StpRtrn(counter, 0, 0, units, "I", cls);
                    }
                    target *= 4.0;
                } else {
                    prevEnd = x;
                }
                overshot = false;
                if (x >= aMin) {
                    done = true;
                } else {
                    again = true;
                }
            } else if (x <= aMax) {
                x += hn;
                h = hn;
                ++k;
            } else {
                r = k;
                prevEnd = x;
                const double t = std::min(1.0 / (10.0 * nR), 0.01);
                if (t <= Scl / F || shortSteps < 2) {
                    target = Scl / F;
                    overshot = true;
                    again = true;
                } else {
                    for (int j = k + 1; j <= nR; ++j) {
                        a[j - 1] = 2.0 * a[j - 2] - a[std::max(j - 3, 0)];
                        Pa[j - 1] = 0.0;
                    }
                    done = true;
                }
            }
        }
        if (done) {
            for (int j = 1; j <= r; ++j)
                if (eval(a[j - 1], Pa[j - 1])) return failed();
            return false;
        }
        Scl = target;
        // A Scl below 1e-10 stops the run through HitErrStop.
        if (Scl < 1e-10) strings::HitErrStop(6, "090928.1900", "Fun.ClusterSlop:Scl~0.0");
    }
    detail::error_to_units(units, "ERR??? - ClusterSlope: no set of stations found in 100000 passes");
    return strings::StpRtrn(counter, 0, 0, units, "I", cls);
}

// --- bracketing root searches ------------------------------------------------------------
namespace {

// The two-way walk; false when both walkers passed their limits or the walk was too long.
bool bracket(double x0, double dx, double lower, double upper, const Fun1& f, double tol, double& x, int& iter) {
    iter = 0;
    x = x0;
    // eps, the final step, is |tol| unless |dx|/10 is smaller; a dx not above eps, any negative dx
    // included, returns x0 unchanged as success.
    double eps = std::fabs(tol);
    if (std::fabs(tol) / 10.0 > std::fabs(dx)) eps = std::fabs(dx) / 10.0;
    if (dx <= eps) return true;
    double h = dx;
    // Each pass walks a up and b down from x by h, multiplying each value by the one before on the
    // same side; the first side whose product is zero or negative ends the pass. Both negative
    // takes their midpoint, else the side that changed, a first. The next pass starts there with
    // h/10, until h is no longer above eps.
    while (true) {
        const double f0 = f(x);
        double a = x, b = x, la = f0, lb = f0, qa = 1.0, qb = 1.0;
        long steps = 0;
        do {
            if (++steps > kMaxWalkSteps) return false;
            ++iter;
            a += h;
            b -= h;
            const double fa = f(a), fb = f(b);
            qa = la * fa;
            qb = lb * fb;
            la = fa;
            lb = fb;
            // A side is held at its limit after its evaluation, so once both are held the next
            // step carries both past and the walk fails.
            if (a > upper && b < lower) return false;
            a = std::min(a, upper);
            b = std::max(b, lower);
        } while (qa > 0.0 && qb > 0.0);
        if (qa < 0.0 && qb < 0.0) {
            x = (a + b) / 2.0;
        } else {
            x = qa <= 0.0 ? a : b;
        }
        h /= 10.0;
        if (!(h > eps)) return true;
    }
}

}  // namespace

// Searches without limits; a failed bracket prints x, the limits and the count, and stops the run.
void Horquillar(double x0, double dx, const Fun1& f, double tol, double& x, int& iter) {
    if (bracket(x0, dx, -1e101, 1e101, f, tol, x, iter)) return;
    core::write(6, "(a,3g16.6,i8)", "x,xA,xB,i", x, -1e101, 1e101, iter);
    strings::HitErrStop(6, "040406.1701", " Sub. \"Horquillar\"");
}

// Returns true on failure: when upper <= x0 <= lower, which needs upper not above lower, or when
// the bracket fails.
bool HorquillarLim(double x0, double dx, double lower, double upper, const Fun1& f, double tol, double& x, int& iter) {
    iter = 0;
    x = x0;
    if (x0 >= upper && x0 <= lower) return true;
    return !bracket(x0, dx, lower, upper, f, tol, x, iter);
}

// Each pass walks x by H while |f| keeps falling and stops early at a change of sign, then steps
// back once; H shrinks tenfold per pass, the first pass using dx itself, until it is no longer
// above eps. A value below 1e-20 in size ends the search at x.
void RootByDecimalSteps(double x0, double dx, const Fun1& f, double tol, double& x) {
    x = x0;
    double eps = std::fabs(tol);
    if (std::fabs(tol) / 10.0 > std::fabs(dx)) eps = std::fabs(dx) / 10.0;
    double H = 10.0 * dx;
    if (std::fabs(H) <= eps) return;
    do {
        H /= 10.0;
        double v = f(x);
        if (std::fabs(v) < 1e-20) return;
        double previous = 2.0 * v;
        long steps = 0;
        while (std::fabs(previous) > std::fabs(v)) {
            if (++steps > kMaxWalkSteps) {
                core::write(6, "(a,i0,a)", "ERR??? - RootByDecimalSteps: |f| still falls after ", kMaxWalkSteps,
                            " steps");
                return;
            }
            previous = v;
            x += H;
            v = f(x);
            if (previous * v <= 0.0) break;
        }
        x -= H;
    } while (std::fabs(H) > eps);
}

// --- point clustering by stretching functions --------------------------------------------
double InvSinhXoverX(double A) {
    // Returns y with sinh(y)/y = A, for A of 1 or more, by two fitted forms split at a fixed A.
    // Near A=1 the leading term sqrt(6*(A-1)) inverts sinh(y)/y ≈ 1+y*y/6; above the split the
    // form is built on log A.
    if (A <= 2.7829681178603) {
        const double b = A - 1.0;
        return std::sqrt(6.0 * b) *
               (1.0 + b * (-0.15 + b * (0.0573214285714 + b * (-0.024907294878 + b * (0.0077424460899 + b * -0.001079412269)))));
    }
    const double v = std::log(A), w = 1.0 / A - 1.0 / 35.0539798452776;
    return v + (1.0 + 1.0 / v) * std::log(2.0 * v) - 0.0204176930892 +
           w * (0.2490272170591 + w * (1.9496443322775 + w * (-2.629454725241 + w * 8.5679591096315)));
}

// Returns y with sin(y)/y = A for A below 1. Near A=1 the leading term sqrt(6*(1-A)) inverts
// sin(y)/y ≈ 1-y*y/6; at or below the split a polynomial in A is used.
double InvSinXoverX(double A) {
    if (A <= 0.2693897165164) {
        return 3.14159265358981 *
               (1.0 + A * (-1.0 + A * (1.0 + A * (-2.6449340668482 +
                                                   A * (6.7947319658321 + A * (-13.2055008110734 + A * 11.7260952338351))))));
    }
    const double b = 1.0 - A;
    return std::sqrt(6.0 * b) *
           (1.0 + b * (0.15 + b * (0.0573214285714 + b * (0.0489742834696 + b * (-0.053337753213 + b * 0.0758451335824)))));
}

// Fills X at 1-based indices i1..i2 from 0 to 1, aiming the first spacing at about dxi/S0 and the
// last at about dxi/S1. A=sqrt(S0*S1) picks the form: tanh above 1.001, tan with the sine inverse
// below 0.999, and a blend in between; B=sqrt(S0/S1) sets the asymmetry.
void StretchTwoSided(std::span<double> X, double S0, double S1, int i1, int i2) {
    const int M = i2 - i1;
    if (M < 1 || !(S0 * S1 > 0.0)) return;  // no interval, or no stretching that keeps the order
    const double dxi = 1.0 / M, A = std::sqrt(S0 * S1), B = A / S1;
    X[i2 - 1] = 1.0;
    X[i1 - 1] = 0.0;
    for (int i = i1 + 1; i <= i2 - 1; ++i) {
        const double xi = (i - i1) * dxi;
        if (A > 1.001) {
            const double y = InvSinhXoverX(A), C = std::cosh(y), t = std::tanh(xi * y);
            X[i - 1] = t / ((1.0 - B * C) * t + B * std::sqrt(C * C - 1.0));
        } else if (A > 0.999) {
            // With A=1 and B=1, as for S0=S1=1, this gives X=xi, the even spacing.
            const double u = xi * (1.0 + 2.0 * (A - 1.0) * (xi - 0.5) * (1.0 - xi));
            X[i - 1] = u / ((1.0 - B) * u + B);
        } else {
            const double y = InvSinXoverX(A), c = std::cos(y), sg = 1.0 / std::sqrt(1.0 - c * c);
            const double k = (c - 1.0 / B) * sg, th0 = std::atan(k), m = 1.0 / ((B - c) * sg - k);
            X[i - 1] = (std::tan(xi * y + th0) - k) * m;
        }
    }
}

// Two passes aimed at end spacings d0 and d1: the first uses S=dxi/d, and the second scales each S
// by the spacing got over the one wanted. With i1=1, i2=11, d0=0.01: S0=10; a first spacing of
// 0.012 gives S0=0.012*0.1/0.0001=12 for the second pass.
void StretchTwoSidedSpacing(std::span<double> X, double d0, double d1, int i1, int i2) {
    if (i2 <= i1 || !(d0 > 0.0) || !(d1 > 0.0)) return;
    const double dxi = 1.0 / (i2 - i1);
    StretchTwoSided(X, dxi / d0, dxi / d1, i1, i2);
    const double S0 = (X[i1] - X[i1 - 1]) * dxi / (d0 * d0), S1 = (X[i2 - 1] - X[i2 - 2]) * dxi / (d1 * d1);
    StretchTwoSided(X, S0, S1, i1, i2);
}

// Zero when p*(r^N-1) = r-1, that is when the N terms p, p*r, ..., p*r^(N-1) add up to 1; r=1
// always gives zero. N is read from geomprog_data(), which has to be set before the call.
double GeomProgResidual(double r, double p) { return 1.0 - r + (std::pow(r, geomprog_data().N) - 1.0) * p; }

// A given end spacing counts only when it exceeds c: with neither the stations are even, with both
// the two-sided stretch is used. With one, the ratio r of a geometric progression starting at that
// spacing is bracketed from r=2, c also serving as tolerance, and the other end spacing becomes
// given*r^(n-1); d1 is overwritten when it was the unused one.
void ClusterSpacings(double d0, double& d1, double c, int n, std::span<double> X) {
    if (n < 2) {  // a single point sits at the start
        if (n == 1) X[0] = 0.0;
        return;
    }
    const bool first = c < d0, last = c < d1;
    if (!first && !last) {
        for (int i = 1; i <= n; ++i) X[i - 1] = static_cast<double>(i - 1) / (n - 1);
        return;
    }
    if (first && last) {
        StretchTwoSidedSpacing(X, d0, d1, 1, n);
        return;
    }
    const double given = first ? d0 : d1;
    // The residual reads N from shared state, so it is set to n before the search.
    geomprog_data().N = n;
    double r = 2.0;
    int iter = 0;
    Horquillar(2.0, given / 10.0, [given](double q) { return GeomProgResidual(q, given); }, c, r, iter);
    const double other = given * std::pow(r, n - 1);
    if (first) {
        d1 = other;
        StretchTwoSidedSpacing(X, d0, d1, 1, n);
    } else {
        StretchTwoSidedSpacing(X, other, d1, 1, n);
    }
}

// Returns atanh(x), with ±99 where the logarithm blows up or is undefined: x within 1e-8 of 1
// gives 99 and flag false; a (1+x)/(1-x) below 1e-8, met near x=-1 and for any x beyond ±1, gives
// 99 with the sign of x and flag true.
double ArcTanhLim(double x, bool& flag) {
    if (std::fabs(1.0 - x) < 1e-8) {
        flag = false;
        return 99.0;
    }
    const double q = (1.0 + x) / (1.0 - x);
    if (q < 1e-8) {
        flag = true;
        return x < 0.0 ? -99.0 : 99.0;
    }
    flag = false;
    return 0.5 * std::log(q);
}

// Each returns sinh(b) or cosh(b) only when b exceeds |a|, and c otherwise.
double SinhAbove(double a, double b, double c) { return b > std::fabs(a) ? std::sinh(b) : c; }
double CoshAbove(double a, double b, double c) { return b > std::fabs(a) ? std::cosh(b) : c; }


// --- outward zero search and the elimination progress step --------------------------------
namespace {

// Outcomes of one pass: a change of sign found, both probes past the ends, a step that moved
// neither probe, or nSteps at its int limit.
enum class Walk { Changed, Left, Stalled, Counted };

// The sign of a * b without forming it: the product of two small values underflows to 0,
// which would count as a change of sign where there is none.
int product_sign(double a, double b) {
    // A zero on either side returns 0, which the walk counts as a change of sign.
    if (a == 0.0 || b == 0.0) return 0;
    return std::signbit(a) == std::signbit(b) ? 1 : -1;
}

// One pass of the outward walk from xz by h: both probes step until one side sees F change
// sign (xz the new estimate), both have been held at the ends of [xMin, xMax] and step past
// them, or a step moves neither probe. A probe held at its end waits there while the other
// walks on to its own end, so every change of sign inside the interval is met. The walk is
// bounded by the steps its count holds.
Walk walk_outward(double& xz, double h, double xMin, double xMax, const DefinedFun& F, int& nSteps) {
    // refU and refD hold the last value each probe evaluated without failure, hasU and hasD
    // whether one exists yet; a failed evaluation keeps pu or pd at 1, so it neither stops the
    // walk nor becomes the reference.
    bool failU = false;
    const double fc = F(xz, failU);
    bool failD = failU, hasU = false, hasD = false;
    double xu = xz, xd = xz, fu = fc, fd = fc, refU = 0.0, refD = 0.0;
    int pu = 1, pd = 1;
    for (;;) {
        if (!failU) refU = fu, hasU = true;
        if (!failD) refD = fd, hasD = true;
        // nSteps carries over across the passes of one search and is checked before it is
        // incremented, so it cannot overflow.
        if (nSteps == std::numeric_limits<int>::max()) return Walk::Counted;
        ++nSteps;
        if (xu == xMax && xd == xMin) return Walk::Left;
        const double xuWas = xu, xdWas = xd;
        xu = std::min(xu + h, xMax);
        xd = std::max(xd - h, xMin);
        if (xu == xuWas && xd == xdWas) return Walk::Stalled;
        fu = F(xu, failU);
        fd = F(xd, failD);
        if (!hasU && !failU) refU = fu, hasU = true;
        if (!hasD && !failD) refD = fd, hasD = true;
        pu = failU ? 1 : product_sign(fu, refU);
        pd = failD ? 1 : product_sign(fd, refD);
        if (pu <= 0 || pd <= 0) break;
    }
    // Both sides past a change take their midpoint; otherwise the up side wins when it changed, an
    // exact zero included.
    if (pu < 0 && pd < 0)
        xz = (xu + xd) / 2.0;
    else if (pu <= 0)
        xz = xu;
    else
        xz = xd;
    return Walk::Changed;
}

}  // namespace

// Returns true when no zero was found. Each pass walks out from the current xz with a step ten
// times finer than the last, from h0 while the step stays above hMin (|Res| unless |h0|/10 is
// smaller); a Left outcome ends the search with failure in whichever pass it occurs.
bool ZeroSearchOutward(double x0, double h0, double xMin, double xMax, const DefinedFun& F, double Res, double& xz,
                       int& nSteps) {
    nSteps = 0;
    // This holds only when xMax is not above xMin, and it returns before xz is set.
    if (x0 >= xMax && x0 <= xMin) return true;
    xz = x0;
    double hMin = std::fabs(Res);
    if (std::fabs(Res) / 10.0 > std::fabs(h0)) hMin = std::fabs(h0) / 10.0;
    // An h0 not above hMin, a negative one included, returns success with xz=x0 and no evaluation.
    if (h0 <= hMin) return false;
    for (double h = h0; h > hMin; h /= 10.0) {
        switch (walk_outward(xz, h, xMin, xMax, F, nSteps)) {
        case Walk::Changed:
            break;
        case Walk::Left:
            return true;
        case Walk::Stalled:
            // After a change of sign the zero lies within the last pass's step of xz, and
            // the doubles there are too coarse for a finer one: it stands.
            if (h < h0) return false;
            core::error_line(6, core::fmt("(a,1pe10.3,a,1pe24.16,a)", "ERR??? - ZeroSearchOutward: a step of", h,
                                          " moves neither probe from", xz, "; no change of sign found"));
            return true;
        case Walk::Counted:
            core::error_line(6, core::fmt("(a,i0,a,1pe10.3,a,1pe24.16,a)", "ERR??? - ZeroSearchOutward: ",
                                          std::numeric_limits<int>::max(),
                                          " steps (the most its step count holds) of", h, " from", xz,
                                          " met no change of sign; a larger first step walks the interval in fewer"));
            return true;
        }
    }
    return false;
}

// S is the caller's running sum, grown by (N-i)^2 on each call, and 3*S/(N-1)^3 is passed on as
// the fraction: for N=101 and i=1 that is 3*10000/1000000=0.03. Nothing is added when Show is
// false.
void ElimProgress(bool Show, double& S, std::string_view Label, int N, int i) {
    if (!Show) return;
    S += static_cast<double>(N - i) * (N - i);
    const double n = std::max(N - 1, 1);
    strings::MolinitoRobust(6, false, Label, static_cast<float>(3.0 * S / (n * n * n)), 0.01f);
}

}  // namespace zeview::math
