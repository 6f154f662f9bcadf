// sums.cpp: sums and means of arrays, the running mean, the difference of a history's two
// halves, and the moving sum and mean of a vector over the last d steps.
#include <climits>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// Only writes the three-line notice to unit 6. Each caller decides what follows: mean_of calls
// detail::halt, HisDiff_R sets err.
void empty_array(const char* who, int Dim) {
    core::write_list(6, std::string("*** Error in function \"") + who + "\" ***");
    core::write_list(6, " Dim=", Dim);
    core::write_list(6, "\"Dim\" must be > 0");
}

// Adds term(x) over the first Dim values in the accumulator type and divides by Dim. The float
// versions therefore accumulate in float.
template <class Acc, class T, class F>
Acc mean_of(std::span<const T> arr, int Dim, F term, const char* who) {
    if (Dim < 1) {
        empty_array(who, Dim);
        detail::halt();
    }
    Acc sum = 0;
    for (const T x : detail::first_n(arr, Dim, who)) sum += term(x);
    return sum / static_cast<Acc>(Dim);
}

}  // namespace

double SumR8(std::span<const double> arr, int n) {
    double s = 0.0;
    for (const double x : detail::first_n(arr, n, "SumR8")) s += x;
    return s;
}

// The sum runs modulo 2^32 in unsigned arithmetic, so an overflowing total wraps around instead of
// being undefined.
int SumI(std::span<const int> arr, int n) {
    unsigned s = 0;  // wraps like 4-byte integers
    for (const int x : detail::first_n(arr, n, "SumI")) s += static_cast<unsigned>(x);
    return static_cast<int>(s);
}

double SumAbsR8(std::span<const double> arr, int n) {
    double s = 0.0;
    for (const double x : detail::first_n(arr, n, "SumAbsR8")) s += std::fabs(x);
    return s;
}

int SumAbsI(std::span<const int> arr, int n) {
    unsigned s = 0;
    for (const int x : detail::first_n(arr, n, "SumAbsI"))
        s += x < 0 ? 0u - static_cast<unsigned>(x) : static_cast<unsigned>(x);
    return static_cast<int>(s);
}

double AvgR(std::span<const double> arr, int Dim) {
    return mean_of<double>(
        arr, Dim, [](double x) { return x; }, "AvgR");
}
float AvgR4(std::span<const float> arr, int Dim) {
    return mean_of<float>(
        arr, Dim, [](float x) { return x; }, "AvgR4");
}
float AvgAbsR4(std::span<const float> arr, int Dim) {
    return mean_of<float>(
        arr, Dim, [](float x) { return std::fabs(x); }, "AvgAbsR4");
}
double AvgAbsR8(std::span<const double> arr, int Dim) {
    return mean_of<double>(
        arr, Dim, [](double x) { return std::fabs(x); }, "AvgAbsR8");
}

double AvgAddR(double avg, double x, int n) {
    if (n < 1 || n == INT_MAX) {
        strings::HitErrStop(6, "090525.1520", "Fun.AvgAddR(): from Fun.ComputeWeightsIR8");
    }
    // n counts the values including x. An average of 4 over 3 values plus x = 8 with n = 4 gives
    // 4*0.75 + 8*0.25 = 5, and n = 1 returns x.
    const double w1 = static_cast<double>(n - 1) / static_cast<double>(n);
    const double w2 = 1.0 / static_cast<double>(n);
    return avg * w1 + x * w2;
}

double HisDiff_R(std::span<const double> his, int Dim, int& err) {
    err = 0;
    if (Dim < 2) {
        empty_array("HisDiff_R", Dim);
        err = 1;
        return 0.0;
    }
    need(his, Dim, "HisDiff_R");
    // An odd Dim leaves the last value out. For {1,2,3,4,5}, h = 2 and the result is (1+2) - (3+4)
    // = -4.
    const int h = Dim / 2;
    double first = 0.0, second = 0.0;
    for (int k = 0; k < h; ++k) first += his[k];
    for (int k = h; k < 2 * h; ++k) second += his[k];
    return first - second;
}

bool SumAvgHis_R(int nU, std::span<const int> units, int dV, int n, std::span<const double> V, int i, int d,
                 std::span<double> His, std::span<double> Sum, std::span<double> Avg) {
    // His is column-major, dV rows by d columns, with one column per step. Sum and Avg persist
    // between calls, and i is the step number.
    const std::span<const int> to = detail::listed(nU, units);
    const auto refuse = [&](const char* stamp, const char* label, int value) {
        int count = -1;
        strings::WriteErrorN(stamp, to, count, 1, 1, "Fun.SumAvgHis_R");
        for (const int u : to) {
            core::write_line(u, "");
            core::write(u, "(a,i5,a)", label, value, " < 1 ***");
            core::write_line(u, "");
        }
        return true;
    };
    // A bad dV or d is written to each listed unit, and true is returned without touching the
    // arrays.
    if (dV < 1) return refuse("110318.1101", " *** dV =", dV);
    if (d < 1) return refuse("110318.1102", " *** d  =", d);
    if (n < 1) return false;
    // The caller keeps n <= dV; a history column holds dV values.
    if (n > dV) throw std::length_error("SumAvgHis_R: n = " + std::to_string(n) + " > dV = " + std::to_string(dV));
    need(V, n, "SumAvgHis_R");
    need(Sum, n, "SumAvgHis_R");
    need(Avg, n, "SumAvgHis_R");
    const std::size_t rows = static_cast<std::size_t>(dV);
    const auto his = [&](int k, int col) -> double& {
        return His[static_cast<std::size_t>(k) + (static_cast<std::size_t>(col) - 1) * rows];
    };
    int c = 1;
    if (i < 1) {
        // A call with i < 1 resets the sums. Avg then becomes 0, since c stays 1.
        for (int k = 0; k < n; ++k) Sum[k] = 0.0;
    } else {
        need(His, static_cast<long long>(dV) * d, "SumAvgHis_R");
        if (i == 1 && d == 1) {
            for (int k = 0; k < n; ++k) Sum[k] = his(k, 1) = V[k];
        } else if (i <= d) {
            // While the window fills, Sum keeps growing from the previous call. The sequence must
            // therefore start with an i < 1 call (or i == 1 with d == 1), or Sum holds stale
            // values.
            for (int k = 0; k < n; ++k) {
                his(k, i) = V[k];
                Sum[k] = Sum[k] + V[k];
            }
            c = i;
        } else {
            // Once the window is full, the oldest column leaves and columns shift left. With d = 3
            // and steps 1, 2, 3, 4: Sum goes from 6 to 6+4-1 = 9, and Avg is 3.
            for (int k = 0; k < n; ++k) Sum[k] = Sum[k] + V[k] - his(k, 1);
            for (int col = 1; col < d; ++col) {
                for (int k = 0; k < n; ++k) his(k, col) = his(k, col + 1);
            }
            for (int k = 0; k < n; ++k) his(k, d) = V[k];
            c = d;
        }
    }
    // c is the number of steps held: 1 after a reset, i while filling, d once full.
    for (int k = 0; k < n; ++k) Avg[k] = Sum[k] / c;
    return false;
}

}  // namespace zeview::numeric
