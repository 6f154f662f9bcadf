// weights.cpp: linear and power interpolation weights between two points, their
// normalisation, and the check that two weights lie in 0..1 and add up to one.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

namespace {

// The caller's name without leading and trailing blanks or NULs; a blank name is one blank.
std::string trimmed_name(std::string_view name) {
    // The view is built with length 2 so that the NUL is part of the filler along with the blank.
    const std::string_view filler(" \0", 2);
    const std::size_t b = name.find_first_not_of(filler);
    if (b == std::string_view::npos) return " ";
    return std::string(name.substr(b, name.find_last_not_of(filler) - b + 1));
}

}  // namespace

void CheckWeights2(int unit, std::string_view name, double w1, double w2, double eps, int lStop, bool& lErr) {
    std::string line;
    // Only the first failed condition, in this order, is put in the report line. When none fails,
    // lErr is cleared and nothing is written.
    if (w1 > 1.0 + eps) {
        line = core::fmt("(a,f12.6,a,g16.6,a)", "      w1 = ", w1, "  > 1D0       (eps =", eps, ")");
    } else if (w2 > 1.0 + eps) {
        line = core::fmt("(a,f12.6,a,g16.6,a)", "      w2 = ", w2, "  > 1D0       (eps =", eps, ")");
    } else if (w1 < -eps) {
        line = core::fmt("(a,f12.6,a,g16.6,a)", "      w1 = ", w1, "  < 0D0       (eps =", eps, ")");
    } else if (w2 < -eps) {
        line = core::fmt("(a,f12.6,a,g16.3,a)", "      w2 = ", w2, "  < 0D0       (eps =", eps, ")");
    } else if (std::fabs(w1 - 1.0 + w2) > eps) {
        line = core::fmt("(a,f12.6,a,g16.6,a)", " w1 + w2 = ", w1 + w2, " <> 1D0       (eps =", eps, ")");
    } else {
        lErr = false;
        return;
    }
    // A unit of 0 or less checks silently. An odd lStop ends the run after the report.
    if (unit > 0) {
        core::write_line(unit, "");
        core::error_line(unit, " *** Weights Error (031209.1111) in \"" + trimmed_name(name) + "\" ***");
        core::write_line(unit, "");
        core::write_line(unit, "");
        core::write_line(unit, line);
        core::write_line(unit, "");
        core::write_line(unit, "");
        core::write(unit, "(a,f12.6)", "      w1 = ", w1);
        core::write(unit, "(a,f12.6)", "      w2 = ", w2);
        core::write_line(unit, "");
    }
    lErr = true;
    if ((lStop & 1) != 0) detail::halt();
}

bool CheckWeights2F(int unit, std::string_view name, double w1, double w2, double eps) {
    bool err = false;
    CheckWeights2(unit, name, w1, w2, eps, 0, err);
    return err;
}

bool CheckWeights2N(int nU, std::span<const int> units, std::string_view name, double w1, double w2, double eps) {
    bool err = false;
    // The first pass uses unit 0 and writes nothing. Only if it fails is the check repeated once
    // per listed unit, so that each unit gets the report.
    CheckWeights2(0, name, w1, w2, eps, 0, err);
    if (err) {
        for (const int u : detail::listed(nU, units)) CheckWeights2(u, name, w1, w2, eps, 0, err);
    }
    return err;
}

bool LinWeights2(double tol, double x1, double x2, double x, double& w1, double& w2) {
    const double d = x2 - x1;
    if (std::fabs(d) > std::max(1e-20, tol)) {
        w1 = (x2 - x) / d;
        w2 = (x - x1) / d;
    } else {
        w1 = w2 = 0.5;
    }
    // w1 + w2 is always 1, so the test fails only when a weight is negative, i.e. x lies outside
    // x1..x2. x1 = 0, x2 = 2, x = 3 gives -0.5 and 1.5, whose magnitudes sum to 2, so it returns
    // false.
    return std::fabs(std::fabs(w1) - 1.0 + std::fabs(w2)) < tol;
}

bool LinWeights2I(int i1, int i2, int i, double& w1, double& w2) {
    // The differences are taken in long long so that distant ints do not overflow. When i2 <= i1
    // both weights are 0.5 and the range test is always false.
    const long long d = static_cast<long long>(i2) - i1;
    if (d >= 1) {
        w1 = static_cast<double>(static_cast<long long>(i2) - i) / static_cast<double>(d);
        w2 = static_cast<double>(static_cast<long long>(i) - i1) / static_cast<double>(d);
    } else {
        w1 = w2 = 0.5;
    }
    return i1 <= i && i <= i2;
}

bool NormalizeWeights(int unit, std::string_view name, double& w1, double& w2, double sum, double tol) {
    const double eps = std::max(1e-20, tol);
    // sum comes from the caller and is not recomputed from w1 and w2. A sum at or below eps gives
    // 0.5 each. The result is then checked without output to a non-positive unit and without
    // stopping.
    if (sum > eps) {
        w1 = w1 / sum;
        w2 = w2 / sum;
    } else {
        w1 = w2 = 0.5;
    }
    bool err = false;
    CheckWeights2(unit, name, w1, w2, eps, 0, err);
    return err;
}

bool PowWeights2(double tol, double a, double b, double t, double& w1, double& w2) {
    const double eps = std::max(tol, 1e-20);
    // A t outside -eps..1+eps returns true and leaves w1 and w2 unchanged.
    if (t < -eps || t > 1.0 + eps) return true;
    const double tt = std::clamp(t, 0.0, 1.0);
    const double u = 1.0 - tt;
    if (std::fabs(std::fabs(a) - 1.0) <= eps && std::fabs(std::fabs(b) - 1.0) <= eps) {
        w1 = u;
        w2 = tt;
    } else {
        // The weights are t^|a| and (1-t)^|b|, normalised to sum 1. With a = 2, b = 1, t = 0.5: f1
        // = 0.25 and f2 = 0.5, giving w1 = 2/3 and w2 = 1/3.
        const double f1 = std::pow(tt, std::fabs(a));
        const double f2 = std::pow(u, std::fabs(b));
        w1 = f2 / (f1 + f2);
        w2 = f1 / (f1 + f2);
    }
    return false;
}

}  // namespace zeview::numeric
