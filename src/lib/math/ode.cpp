// ode.cpp: the classical fourth-order Runge-Kutta method with step halving and Hamming's
// predictor-corrector started by three Runge-Kutta steps, on a fixed linear test system of two
// equations with a known solution; every step is written with its error to one report file
// per component.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/math/math.hpp"

namespace zeview::math {

namespace {

// Upper bound on the corrector loop of one Hamming step; when it is reached a message is printed
// and the last corrected value is used.
constexpr int kMaxCorrections = 1000;  // corrector iterations of one Hamming step
// A planned step count dT / Eps^0.25 at or above this bound makes the call do no step and return Y
// = Y0.
constexpr double kMaxSteps = 1.0e9;    // steps one call may plan

// Closed-form solution of the system in F that starts from Y = (0, 0) at t = 0; at t = 0 both
// components sum to zero, and differentiating the first gives 6.75 e^-2t - 0.75 e^-0.4t, which
// equals 6 - 4 e[0] + 3 e[1].
void exact(double t, std::span<double, 2> e) {
    e[0] = -3.375 * std::exp(-2.0 * t) + 1.875 * std::exp(-0.4 * t) + 1.5;
    e[1] = -2.25 * std::exp(-2.0 * t) + 2.25 * std::exp(-0.4 * t);
}

// K holds four stages per component, stage s of component j at j*4 + s - 1; k1 + 2 k2 + 2 k3 + k4,
// times h/6, is the Runge-Kutta increment.
double rk_sum(const std::array<double, 8>& K, int j) {
    return K[static_cast<std::size_t>(j * 4)] + 2.0 * K[static_cast<std::size_t>(j * 4 + 1)] +
           2.0 * K[static_cast<std::size_t>(j * 4 + 2)] + K[static_cast<std::size_t>(j * 4 + 3)];
}

}  // namespace

// Right side y1' = 6 - 4 y1 + 3 y2, y2' = 3.6 - 2.4 y1 + 1.6 y2, with J 1-based; N and T are
// ignored because the system is autonomous, and any other J stops the run.
double F(int J, int N, double T, std::span<const double> Y) {
    (void)N;
    (void)T;
    if (J == 1) return 6.0 - 4.0 * Y[0] + 3.0 * Y[1];
    if (J == 2) return 3.6 - 2.4 * Y[0] + 1.6 * Y[1];
    core::STOPRUN(1, "Error in \"FUNCTION F\" (Runge-Hammings): J>2");
}

// Time 1 returns the current value; Times 2 and 3 take a midpoint step of 2h from Yold using the
// slope at Y.
double Ypred(int J, int Time, int N, double h, double T, std::span<const double> Y, std::span<const double> Yold) {
    if (Time == 1) return Y[static_cast<std::size_t>(J - 1)];
    if (Time == 2 || Time == 3) return Yold[static_cast<std::size_t>(J - 1)] + 2.0 * h * F(J, N, T, Y);
    core::STOPRUN(1, "Error in FUNCTION \"Ypred\" (Runge-Hammings): Time>3");
}

// Time 1 is an Euler step from Yold with the slope at Y; Times 2 and 3 average that slope with the
// stored slope Fold (trapezoid rule).
double Ycorr(int J, int Time, int N, double h, double T, std::span<const double> Yold, std::span<const double> Y,
             std::span<const double> Fold) {
    if (Time == 1) return Yold[static_cast<std::size_t>(J - 1)] + h * F(J, N, T, Y);
    if (Time == 2 || Time == 3)
        return Yold[static_cast<std::size_t>(J - 1)] + (h / 2.0) * (F(J, N, T, Y) + Fold[static_cast<std::size_t>(J - 1)]);
    core::STOPRUN(1, "Error in FUNCTION \"Ycorr\" (Runge-Hammings): Time>3");
}

// Fills K with the four Runge-Kutta slopes of each of n components; K needs 4n entries and Ywork
// n, and n < 1 leaves K untouched.
void RungeKuttaStages(double T, std::span<const double> Y, std::span<double> K, double h, int n,
                      std::span<double> Ywork, const OdeRhs& f) {
    if (n < 1) return;
    const std::size_t m = static_cast<std::size_t>(n);
    const auto k = [&](int s, std::size_t j) -> double& { return K[j * 4 + static_cast<std::size_t>(s - 1)]; };
    for (std::size_t j = 0; j < m; ++j) k(1, j) = f(static_cast<int>(j + 1), n, T, Y);
    // Stages 2 and 3 step h/2 along the previous slope, and stage 4 steps the full h along k3.
    const double step[3] = {h / 2.0, h / 2.0, h};
    for (int s = 2; s <= 4; ++s) {
        // Ywork is filled for every component before any is evaluated, because f for one component
        // reads all of them.
        for (std::size_t j = 0; j < m; ++j) Ywork[j] = Y[j] + step[s - 2] * k(s - 1, j);
        for (std::size_t j = 0; j < m; ++j) k(s, j) = f(static_cast<int>(j + 1), n, T, Ywork.first(m));
    }
}

// Appends one line per component at time T + h to a file of its own; Exact is filled with the
// exact solution as a side effect, and the open mode is 1 on step 1 and 0 afterwards.
void RungeHammingsReport(double T, std::span<const double> Y, double h, int Step, int Iter, int n,
                         std::span<double, 2> Exact) {
    const double t = T + h;
    exact(t, Exact);
    // The exact solution has two components: a longer state has nothing to compare with.
    for (int j = 1; j <= std::min(n, 2); ++j) {
        // The i3.3 edit pads to three digits, so component 1 writes to Runge001.out.
        const std::string name = core::fmt("(a,i3.3,a)", "Runge", j, ".out");
        int unit = 0, status = 0;
        core::GETUNIT(unit);
        core::OPNAUX(unit, name, Step == 1 ? 1 : 0, status);
        // A file that cannot be opened frees its unit and is skipped, while the other component is
        // still written.
        if (status != 0) {
            core::FREEUNIT(unit);
            core::error_line(6, "ERR??? - RungeHammingsReport: " + name + " cannot be written");
            continue;
        }
        if (Step == 1) {
            core::write_list(unit, "Variable:", j);
            core::write_list(unit, "Step Iter      Xm         Ym        YmExacth         Error");
        }
        const double y = Y[static_cast<std::size_t>(j - 1)], ex = Exact[static_cast<std::size_t>(j - 1)];
        core::write(unit, "(2i4,5f12.7)", Step, Iter, t, y, ex, h, std::fabs(ex - y));
        core::close(unit);
        core::FREEUNIT(unit);
    }
}

// RungeHamm 1 crosses all of T0..T1 in one call by halving Runge-Kutta steps; RungeHamm 2 makes
// one step per call, Step counting the calls, with its history kept in hamming_data between calls;
// Eps is made positive in place.
void RungeHammings(int RungeHamm, int Step, double& Eps, double T0, double T1, std::span<double, 2> Y0,
                   std::span<double, 2> Y, const OdeRhs& f, bool Report) {
    if (RungeHamm != 1 && RungeHamm != 2) {
        core::write_list(6, "RungeHamm=", RungeHamm);
        core::write_list(6, "RungeHamm MUST BE 1 OR 2");
        core::STOPRUN(1, "");
    }
    Eps = std::fabs(Eps);
    const double dT = T1 - T0;
    // Example: dT = 0.1 and Eps = 1e-4 give Eps^0.25 = 0.1, so planned = 1.5, N = 1 and h = 0.1.
    const double planned = dT / std::pow(Eps, 0.25) + 0.5;
    // A zero accuracy, an empty or reversed interval or an absurd step count gives no step.
    if (!(dT > 0.0) || !(Eps > 0.0) || !(planned < kMaxSteps)) {
        core::error_line(6, "ERR??? - RungeHammings: no step from T0 to T1 with this accuracy");
        Y[0] = Y0[0];
        Y[1] = Y0[1];
        return;
    }
    long long N = static_cast<long long>(planned);
    // planned can lie below 1, giving N = 0; then h is the whole interval, and method 1 returns
    // with Y = Y0.
    double h = N >= 1 ? dT / static_cast<double>(N) : dT;
    Y[0] = Y0[0];
    Y[1] = Y0[1];
    std::array<double, 8> K{};
    std::array<double, 2> work{}, ex{};
    const auto report = [&](double t, int step, int iter) {
        if (Report) RungeHammingsReport(t, Y, h, step, iter, 2, ex);
    };
    const auto rk_step = [&](double t) {
        RungeKuttaStages(t, Y, K, h, 2, work, f);
        for (int j = 0; j < 2; ++j) Y[static_cast<std::size_t>(j)] += (h / 6.0) * rk_sum(K, j);
    };
    if (RungeHamm == 1) {
        if (N < 1) return;
        double t = T0;
        const double hFloor = static_cast<double>(1.0e-10f);
        for (long long j = 1; j <= N;) {
            RungeKuttaStages(t, Y, K, h, 2, work, f);
            double r = 0.0;
            for (std::size_t c = 0; c < 2; ++c) {
                // Per component, the ratio |k2 - k3| / |k1 - k2| is computed, and r keeps the
                // largest; a component with both differences zero is skipped. A ratio that is not
                // below 100, including an infinite or NaN one, halves h and retries the same step.
                const double num = K[c * 4 + 1] - K[c * 4 + 2], den = K[c * 4] - K[c * 4 + 1];
                if (num != 0.0 || den != 0.0) r = std::max(r, std::fabs(num / den));
            }
            if (!(r < 100.0)) {
                h /= 2.0;
                // The steps left, N - j + 1, are doubled and the j - 1 done are kept: N = 4 at j =
                // 2 becomes 1 + 6 = 7.
                N = 2 * N + 1 - j;
                if (h < hFloor) {
                    core::write_list(6, "RUNGE KUTTA FAILED TO CONVERGE");
                    core::write_list(6, "FOR PRESENT PRECISION.");
                    core::STOPRUN(1, "");
                }
                continue;
            }
            for (std::size_t c = 0; c < 2; ++c) Y[c] += (h / 6.0) * rk_sum(K, static_cast<int>(c));
            report(t, static_cast<int>(std::min<long long>(j, INT_MAX)), 0);
            t += h;
            ++j;
        }
        return;
    }
    // State shared by successive calls: back values Yb1..Yb3, slopes Fc, Fb1 and Fb2, the error
    // estimate E and a call counter.
    HAMMING_DATA& s = hamming_data();
    const std::array<double, 2> yn{Y0[0], Y0[1]};
    // Step 1 clears the history and stores the slope at the start point, which the later shift
    // moves into Fb1.
    if (Step == 1) {
        s = HAMMING_DATA{};
        for (int j = 1; j <= 2; ++j) s.Fc[static_cast<std::size_t>(j - 1)] = f(j, 2, T0, yn);
    }
    // Steps 1 to 3 use Runge-Kutta to build the three back values that the predictor needs from
    // step 4 on.
    if (Step <= 3) {
        rk_step(T0);
    } else {
        std::array<double, 2> p{}, m{}, c{};
        for (std::size_t j = 0; j < 2; ++j) {
            // Milne predictor y(n+1) = y(n-3) + 4h/3 (2 f(n) - f(n-1) + 2 f(n-2)); it is then
            // modified by 112/9 times the previous step's error estimate.
            p[j] = s.Yb3[j] + (4.0 * h / 3.0) * (2.0 * s.Fc[j] - s.Fb1[j] + 2.0 * s.Fb2[j]);
            m[j] = p[j] + (112.0 / 9.0) * s.E[j];
        }
        // The caller's Y0 is overwritten with the unmodified prediction.
        Y0[0] = p[0];
        Y0[1] = p[1];
        for (int k = 1;; ++k) {
            const auto corrected = [&](std::size_t j, std::span<const double> at) {
                // Hamming corrector (9 y(n) - y(n-2)) / 8 + 3h/8 (f(n+1) + 2 f(n) - f(n-1)), with
                // f(n+1) taken at the trial point.
                return (9.0 * yn[j] - s.Yb2[j]) / 8.0 +
                       (3.0 * h / 8.0) * (f(static_cast<int>(j + 1), 2, T0, at) + 2.0 * s.Fc[j] - s.Fb1[j]);
            };
            c[0] = corrected(0, m);
            // The second component is corrected using the first component already corrected in
            // this pass.
            const std::array<double, 2> mixed{c[0], m[1]};
            c[1] = corrected(1, mixed);
            const double err = std::max(std::fabs((c[0] - m[0]) / c[0]), std::fabs((c[1] - m[1]) / c[1]));
            const bool done = err < Eps;
            // The iteration is printed as -1 on the pass that meets Eps.
            core::write(6, "(a,i5,f16.8)", "+ Iterations, ErrMax=", done ? -1 : k, err);
            m = c;
            if (done) break;
            if (k >= kMaxCorrections) {
                core::write(6, "(a,i0,a)", "ERR??? - RungeHammings: the corrector still moves after ", kMaxCorrections,
                            " iterations; its last value is taken");
                break;
            }
        }
        for (std::size_t j = 0; j < 2; ++j) {
            // The coefficient equals 9/121: E estimates the truncation error from corrector minus
            // predictor and is subtracted from the result.
            s.E[j] = 0.0743801652892562 * (c[j] - p[j]);
            Y[j] = c[j] - s.E[j];
        }
    }
    // The shifts run from oldest to newest, so each value is copied before it is overwritten.
    s.Yb3 = s.Yb2;
    s.Yb2 = s.Yb1;
    s.Yb1 = yn;
    s.Fb2 = s.Fb1;
    s.Fb1 = s.Fc;
    for (int j = 1; j <= 2; ++j) s.Fc[static_cast<std::size_t>(j - 1)] = f(j, 2, T0, Y);
    // The counter, not Step, numbers the report lines; it grows by one on every call.
    report(T0, s.counter, 0);
    ++s.counter;
}

// Integrates the built-in system F with reporting on.
void RungeHammings(int RungeHamm, int Step, double& Eps, double T0, double T1, std::span<double, 2> Y0,
                   std::span<double, 2> Y) {
    RungeHammings(RungeHamm, Step, Eps, T0, T1, Y0, Y, F, true);
}

// Ten Hamming calls from zero over [0, 1]; with Eps = 1e-4 each call plans h = 0.1, and each
// result starts the next call.
void RungeHammingsTest() {
    double Eps = 1.0e-4, T0 = 0.0, T1 = 0.1;
    std::array<double, 2> Y0{0.0, 0.0}, Y{};
    for (int Step = 1; Step <= 10; ++Step) {
        RungeHammings(2, Step, Eps, T0, T1, Y0, Y);
        Y0 = Y;
        T0 = T1;
        T1 = T1 + 0.1;
    }
}

}  // namespace zeview::math
