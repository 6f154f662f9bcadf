// sampled.cpp: integration and differentiation of one component sampled at equal spacing,
// and the table of power coefficients of derivatives and integrals.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

namespace {

// The header line of a message: a counter of its own, so it always shows 1.
void header_sampled(Units units, std::string_view stamp, std::string_view text, bool program = false) {
    int count = 0;
    // Only DerCmpN's check that the window bounds meet passes program=true, which selects the
    // program-error writer; every other message here goes through WriteErrorN.
    if (program) {
        strings::WriteProgErrorN(stamp, units, count, 1, 1, text);
    } else {
        strings::WriteErrorN(stamp, units, count, 1, 1, text);
    }
}

// Reports an array of length dim that is shorter than the n samples asked for: the header, then on
// each unit two blank lines and one line pairing what and dim with n.
void too_short(Units units, std::string_view stamp, std::string_view text, std::string_view what, int dim, int n) {
    header_sampled(units, stamp, text);
    for (int u : units) {
        core::write_line(u, "");
        core::write_line(u, "");
        core::write(u, "(a,i6,a,i6,a)", what, dim, " < k=", n, " *** ");
        core::write_line(u, "");
    }
}

// A refusal the routines' own messages do not cover (arrays too short for n, a sample
// outside the array, a window that does not fit).
bool refuse_sampled(Units units, std::string_view text) {
    // Returns true, the failure result of every public routine here, so a caller can end with
    // return refuse_sampled(...).
    detail::error_to_units(units, std::string("ERR??? - ") + std::string(text));
    return true;
}

// The rule of IntgCmp on Y(1..n), n within Y.
double integral(bool Simpson, std::span<const double> Y, int n, double dx) {
    // n below 1 integrates nothing. Without Simpson the result is the rectangle sum
    // dx*(Y(1)+...+Y(n)).
    if (n < 1) return 0.0;
    if (!Simpson) {
        double s = 0.0;
        for (int k = 0; k < n; ++k) s += Y[k];
        return dx * s;
    }
    // One sample gives dx*Y(1) and two give dx*(Y(1)+Y(2)), the rectangle values.
    if (n == 1) return 0.5 * dx * (Y[0] + Y[0]);
    if (n == 2) return dx * (Y[0] + Y[1]);
    // m is the largest odd count not above n, so the weighted sum spans an even number of
    // intervals; for an even n, Y(n) is left for the rectangle term added below.
    const int m = n % 2 == 1 ? n : n - 1;
    double even = 0.0, odd = 0.0;  // Y(2), Y(4) ... Y(m-1) and Y(3), Y(5) ... Y(m-2)
    for (int k = 2; k <= m - 1; k += 2) even += Y[k - 1];
    for (int k = 3; k <= m - 2; k += 2) odd += Y[k - 1];
    const double S = Y[0] + 4.0 * even + 2.0 * odd + Y[m - 1];
    const double W = 3.0 * (m - 1);
    // The factor m/W=m/(3(m-1)) makes a constant integrate to the rectangle value: n=5 with every
    // Y=1 gives S=1+4*2+2*1+1=12, W=12, r=5*dx; n=4 gives 3*dx over Y(1..3) plus dx for Y(4).
    double r = dx * m * S / W;
    if (n % 2 == 0) r += dx * Y[n - 1];
    return r;
}

// The derivative at sample i (1..n) of Y(1..n), style and dt already checked.
double derivative(char Style, int n, std::span<const double> Y, int i, int nd, double dt) {
    // Negative nd counts as zero in the sums; y(j) reads Y with the 1-based index j.
    const int ndp = std::max(nd, 0);
    const auto y = [&](int j) { return Y[static_cast<std::size_t>(j - 1)]; };
    // Below nd=2, Style 'l' takes the backward difference and 'm' the centred half-difference,
    // with neighbours clamped to 1..n: 'l' gives 0 at i=1, and 'm' at i=n gives
    // 0.5*(y(n)-y(n-1))/dt.
    if (nd < 2) {
        if (Style == 'l') return (y(i) - y(std::max(i - 1, 1))) / dt;
        return 0.5 * (y(std::min(i + 1, n)) - y(std::max(i - 1, 1))) / dt;
    }
    // The window's centre c is i for 'm' and nd samples before i for 'l'. A sums y(c-nd..c) and B
    // sums y(c..c+nd), each cut at the array ends, so y(c) cancels. For y(j)=j, nd=2, c=5:
    // A=3+4+5=12, B=5+6+7=18, and 6/(2*3) gives a slope of 1/dt.
    const int c = Style == 'm' ? i : i - ndp;
    double A = 0.0, B = 0.0;
    // When c is below 1, as 'l' gives for i up to nd, A stays zero and B starts at sample 1.
    if (c >= 1)
        for (int j = std::max(c - ndp, 1); j <= c; ++j) A += y(j);
    for (int j = std::max(c, 1); j <= std::min(n, c + ndp); ++j) B += y(j);
    return (B - A) / dt / (static_cast<double>(ndp) * (ndp + 1));
}

bool style_known(char Style) { return Style == 'm' || Style == 'l'; }

void bad_style(Units units, std::string_view stamp, std::string_view text, char Style) {
    header_sampled(units, stamp, text);
    for (int u : units) {
        core::write(u, "(5a)", "*** Der Style ", "\"", std::string_view(&Style, 1), "\"", " not supported  ***");
        core::write_line(u, "");
    }
}

// DerCmp's checks and messages; the derivative itself on Y(1..n).
bool der_cmp(Units units, char Style, int n, std::span<const double> Y, int i, int nd, double dt, double& Result) {
    // Fewer than two samples give a zero derivative and no error. dt is tested before Style, so a
    // bad dt is the one reported when both are wrong.
    if (n < 2) {
        Result = 0.0;
        return false;
    }
    if (dt < 1e-21) {
        header_sampled(units, "101201.1502", "F.DerCmp");
        for (int u : units) {
            core::write(u, "(a,e16.6,a)", "*** dt ", dt, " <= 0.0  *** ");
            core::write_line(u, "");
        }
        return true;
    }
    if (!style_known(Style)) {
        bad_style(units, "101201.1501", "F.DerCmp", Style);
        return true;
    }
    Result = derivative(Style, n, Y, i, nd, dt);
    return false;
}

// A second message written after der_cmp has already reported, naming DerCmpN as the caller.
void der_cmp_failed(Units units) {
    header_sampled(units, "101202.1511", "F.DerCmpN");
    for (int u : units) {
        core::write_line(u, "");
        core::write_line(u, "");
        core::write(u, "(3a)", "  *** Error in Fun.DerCmpN() from ", "Fun.DerCmp()", " *** ");
        core::write_line(u, "");
        core::write_line(u, "");
    }
}

}  // namespace

bool IntgCmp(Units units, bool Simpson, std::span<const double> Y, int n, double dx, double& Result) {
    // Y's length, capped at the largest int so the comparison with n cannot wrap; an n of zero or
    // less passes and integrates to 0.
    const int nDim = static_cast<int>(std::min<std::size_t>(Y.size(), 2147483647));
    if (n > nDim) {
        too_short(units, "101203.2203", "F.IntgCmp", " *** nDim=", nDim, n);
        return true;
    }
    Result = integral(Simpson, Y, n, dx);
    return false;
}

bool IntgCmpN(Units units, int N, bool Simpson, std::span<const double> Y, int n, double dx, double& Result,
              std::span<double> W1, std::span<double> W2) {
    // The work arrays count by the shorter of the two. The length checks run before the N check,
    // so a short array is reported even for a negative N.
    const int nDim = static_cast<int>(std::min<std::size_t>(Y.size(), 2147483647));
    const int dWrk = static_cast<int>(std::min<std::size_t>(std::min(W1.size(), W2.size()), 2147483647));
    if (n > nDim) {
        too_short(units, "101203.2303", "F.IntgCmpN", " *** nDim=", nDim, n);
        return true;
    }
    if (n > dWrk) {
        too_short(units, "101203.2304", "F.IntgCmpN", " *** dWrk=", dWrk, n);
        return true;
    }
    if (N < 0) {
        header_sampled(units, "101203.2301", "F.IntgCmpN");
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, "");
            core::write(u, "(a,i6,a)", " *** N=", N, " < 0 *** ");
            core::write_line(u, "");
        }
        return true;
    }
    // N=0 returns the last sample Y(n) itself, which needs n of at least 1.
    if (N == 0) {
        if (n < 1) return refuse_sampled(units, "IntgCmpN: no sample to return");
        Result = Y[static_cast<std::size_t>(n - 1)];
        return false;
    }
    if (N == 1) {
        Result = integral(Simpson, Y, n, dx);
        return false;
    }
    // For N of 2 or more, each pass replaces the samples by their running integral: W2(k)
    // integrates the first k values of W1, and the next pass copies W2 back into W1. After N-1
    // passes the integral over W2 is the result. With the rectangle rule, n=3, N=2 and every Y=1:
    // W2 = dx, 2dx, 3dx, and the result is dx*6dx.
    const auto len = static_cast<std::size_t>(std::max(n, 0));
    std::copy_n(Y.begin(), len, W1.begin());
    for (int pass = 1; pass <= N - 1; ++pass) {
        if (pass > 1) std::copy_n(W2.begin(), len, W1.begin());
        for (int k = 1; k <= n; ++k) W2[static_cast<std::size_t>(k - 1)] = integral(Simpson, W1, k, dx);
    }
    Result = integral(Simpson, W2, n, dx);
    return false;
}

bool DerCmp(Units units, char Style, int n, std::span<const double> Y, int i, int nd, double dt, double& Result) {
    // The range checks run only for n of 2 or more; shorter input goes on to der_cmp, which
    // returns 0 without a message.
    if (n >= 2 && (static_cast<std::size_t>(n) > Y.size() || i < 1 || i > n))
        return refuse_sampled(units, "DerCmp: sample " + std::to_string(i) + " outside 1.." + std::to_string(n) +
                                 " or the array shorter than n");
    return der_cmp(units, Style, n, Y, i, nd, dt, Result);
}

bool DerCmpN(Units units, int N, char Style, int n, std::span<const double> Y, int i, int nd, double dt,
             double& Result, std::span<double> W1, std::span<double> W2) {
    // Result is zeroed first, so each early return, including n of 1 or less and a window that
    // starts before sample 1, leaves 0.
    Result = 0.0;
    if (n <= 1) return false;
    const std::size_t work = std::min(W1.size(), W2.size());
    if (N <= 0) {
        header_sampled(units, "101203.1003", "F.DerCmpN");
        for (int u : units) {
            core::write(u, "(a,i5,a)", "*** N =", N, " <= 0  *** ");
            core::write_line(u, "");
        }
        return true;
    }
    // 2N+1 is formed in double so that a large N cannot overflow int before it is compared with
    // the work length; the printed value is capped at the largest int.
    const double twoN1 = 2.0 * N + 1.0;
    if (twoN1 > static_cast<double>(work)) {
        const int dWrk = static_cast<int>(std::min<std::size_t>(work, 2147483647));
        header_sampled(units, "101203.1004", "F.DerCmpN");
        for (int u : units) {
            core::write(u, "(a,i5,a,i5,a,i5,a)", "*** 2*N+1 =", static_cast<int>(std::min(twoN1, 2147483647.0)),
                        " >  dWrk=", dWrk, " (N =", N, ") *** ");
            core::write_line(u, "");
        }
        return true;
    }
    if (!style_known(Style)) {
        bad_style(units, "101202.1501", "F.DerCmpN", Style);
        return true;
    }
    if (static_cast<std::size_t>(n) > Y.size() || i < 1 || i > n)
        return refuse_sampled(units, "DerCmpN: sample " + std::to_string(i) + " outside 1.." + std::to_string(n) +
                                 " or the array shorter than n");
    // N=1 is a single derivative; when der_cmp fails, the caller's second message follows its own.
    if (N == 1) {
        if (der_cmp(units, Style, n, Y, i, nd, dt, Result)) {
            der_cmp_failed(units);
            return true;
        }
        return false;
    }
    if (nd < 1) return refuse_sampled(units, "DerCmpN: a derivative of order 2 or more needs nd >= 1");
    // For N of 2 or more the derivative is taken N times in a window of L=2*N*nd+1 samples
    // starting at c-N*nd, c placed as in derivative. For N=2, nd=1, i=5 and 'm': c=5, the window
    // is Y(3..7) and L=5.
    const int c = Style == 'm' ? i : i - nd;
    const double first = static_cast<double>(c) - static_cast<double>(N) * nd;
    if (first < 1.0) return false;  // the window starts before the first sample
    const double L = 2.0 * N * nd + 1.0;
    if (first + L - 1.0 > n) return refuse_sampled(units, "DerCmpN: the window of the derivative ends after sample n");
    if (L > static_cast<double>(work))
        return refuse_sampled(units, "DerCmpN: the window of " + std::to_string(static_cast<long long>(L)) +
                                 " samples is longer than the work arrays");
    const int s = static_cast<int>(first), len = static_cast<int>(L);
    // W1 holds the window, indexed 1..len; w1 views W1, so the copies below change what the next
    // pass reads.
    std::copy_n(Y.begin() + (s - 1), len, W1.begin());
    int lo = nd + 1, hi = len - nd;
    const std::span<const double> w1(W1.data(), static_cast<std::size_t>(len));
    // Each pass writes the centred derivative at window samples lo..hi into W2, then copies them
    // back into W1 and narrows lo and hi by nd, since the next pass's sums reach nd samples to
    // either side. In the example above pass 1 covers 2..4 and pass 2 only 3.
    for (int p = 1; p <= N; ++p) {
        for (int k = lo; k <= hi; ++k) {
            double r = 0.0;
            if (der_cmp(units, 'm', len, w1, k, nd, dt, r)) {
                der_cmp_failed(units);
                return true;
            }
            W2[static_cast<std::size_t>(k - 1)] = r;
        }
        if (p < N) {
            std::copy(W2.begin() + (lo - 1), W2.begin() + hi, W1.begin() + (lo - 1));
            lo += nd;
            hi -= nd;
        }
    }
    // lo climbs from nd+1 and hi falls from len-nd by nd on each of the N-1 narrowings, so both
    // end at N*nd+1, the window's centre sample; any other pair is written as a program error.
    if (lo != hi) {
        header_sampled(units, "101203.1005", "F.DerCmpN", true);
        for (int u : units) {
            core::write(u, "(a,i5,a,i5,a)", "*** n1 =", lo, " <>  ne =", hi, " *** ");
            core::write_line(u, "");
        }
        return true;
    }
    Result = W2[static_cast<std::size_t>(lo - 1)];
    return false;
}

// report writes its message to unit 6 and returns true, the failure result.
bool DerCoefxN(int dOrd1, int dOrd2, std::span<double> Coef, int nCol, int n1, int n2) {
    const auto report = [](std::string_view stamp, std::string_view format, auto... v) {
        core::write_line(6, "");
        core::write_line(6, "");
        core::write(6, "(4a)", "Error (", stamp, ") in Fun. ", "\"DerCoefxN\"");
        core::write_line(6, "");
        core::write(6, format, v...);
        core::write_line(6, "");
        core::write_line(6, "");
        return true;
    };
    if (dOrd1 > 0) return report("040405.1111", "(a,i5,a)", " *** dOrd1 =", dOrd1, " > 0 *** ");
    if (dOrd2 < 0) return report("040405.1112", "(a,i5,a)", " *** dOrd2 =", dOrd2, " < 0 *** ");
    if (n1 < dOrd1) return report("040405.1121", "(a,i5,a,i5,a)", " *** n1 =", n1, " < dOrd1 =", dOrd1, " *** ");
    if (n2 > dOrd2) return report("040405.1122", "(a,i5,a,i5,a)", " *** n2 =", n2, " > dOrd2 =", dOrd2, " *** ");
    // rows and rows*nCol are formed in double so a large table cannot overflow the product; with
    // nCol below 1 no column is touched and the size test is skipped.
    const double rows = static_cast<double>(dOrd2) - dOrd1 + 1.0;
    if (nCol >= 1 && rows * nCol > static_cast<double>(Coef.size())) {
        core::error_line(6, "ERR??? - DerCoefxN: the table holds fewer than nCol columns");
        return true;
    }
    // The table is column-major: column j (1-based) holds rows dOrd1..dOrd2, and at(k, j) is row k
    // of it.
    const auto at = [&](int k, int j) -> double& {
        return Coef[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) +
                    static_cast<std::size_t>(k - dOrd1)];
    };
    // Row 0 of each column is read as p; rows n1..-1 become 1/(p-k) and rows 1..n2 become p-k. For
    // p=3, n1=-2, n2=2 the column reads 1/5, 1/4, 3, 2, 1.
    for (int j = 1; j <= nCol; ++j) {
        const double p = at(0, j);
        for (int k = n1; k <= -1; ++k) at(k, j) = 1.0 / (p - k);
        for (int k = 1; k <= n2; ++k) at(k, j) = p - k;
    }
    return false;
}

}  // namespace zeview::math
