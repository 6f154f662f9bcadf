// filters.cpp: rate limiters, running means and difference estimates of sampled series, the
// moving-average performance variable, block averages over a 2-D array and the
// proportional redistribution of an array's amounts.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

// --- filters of sampled series -----------------------------------------------------------
namespace {

// The shared steps of the rate limiters; `soft` bends the step smoothly towards 2 dMax.
void rate_limit(bool soft, double dMax, double& yOld, double& yNew, double& Fac) {
    if (dMax > 0.0) {
        const double d = yNew - yOld, ad = std::fabs(d);
        double step = std::isnan(ad) ? dMax : std::min(ad, dMax);
        if (soft && !std::isnan(ad) && ad > dMax && 2.0 * dMax - dMax >= 1e-19)
            step = dMax + dMax * std::tanh((ad - dMax) / dMax);
        Fac = step / (std::isnan(ad) ? 1e-10 : std::max(ad, 1e-10));
        const double y = yOld + numeric::SignR8(d) * step;
        yNew = y;
        yOld = y;
    } else {
        Fac = 1.0;
        yOld = yNew;
    }
    if (Fac < -1e-10) strings::HitErrStop(6, "080119.1600", "Sub.dFilter():Fac<0.0");
    if (Fac > 1.0000000001) strings::HitErrStop(6, "080119.1601", "Sub.dFilter():Fac>1.0");
}

}  // namespace

void dFilter(double dMax, double& yOld, double& yNew, double& Fac) { rate_limit(false, dMax, yOld, yNew, Fac); }
void dFilterSoft(double dMax, double& yOld, double& yNew, double& Fac) { rate_limit(true, dMax, yOld, yNew, Fac); }

bool Filtering(int unit, std::span<const float> In, int v1, int nT, std::span<float> Out) {
    constexpr int dV = FILTERING_DATA::dV, dT = FILTERING_DATA::dT;
    const int nV = static_cast<int>(In.size());
    const auto refuse = [unit](std::string_view stamp, const std::function<void()>& detail) {
        if (unit < 1) return true;
        core::write_line(unit, "");
        core::write(unit, "(3a)", " >>> Error(", stamp, ") in Fun.\"Filtering\":");
        core::write_line(unit, "");
        detail();
        core::write_line(unit, "");
        return true;
    };
    if (v1 < 1 || v1 > dV)
        return refuse("050629.1711", [&] {
            core::write(unit, "(2a,i8,a,i8,a)", "  *** ", "v1=", v1, " <    ", 1, "  OR");
            core::write(unit, "(6x,a,i8,2a,i8,a)", "v1=", v1, " > ", "dV=", dV, "     ***");
        });
    if (nV < 1 || v1 + nV - 1 > dV)
        return refuse("050629.1712", [&] {
            core::write(unit, "(2a,i8,a,i8,a)", "  *** ", "nV=", nV, " <         ", 1, "  OR");
            core::write(unit, "(6x,a,i8,2a,i8,a)", "nV=", nV, " > ", "v1+nV-1=", dV, "     ***");
        });
    if (nT > dT)
        return refuse("050629.1721",
                      [&] { core::write(unit, "(2a,i8,2a,i8,a)", "  *** ", "nT=", nT, " > ", "dT=", dT, " ***"); });
    auto& H = filtering_data().H;
    const auto h = [&H](int c, int t) -> float& { return H[static_cast<std::size_t>(t - 1) * dV + (c - 1)]; };
    if (nT <= 0) {
        for (int c = v1; c < v1 + nV; ++c)
            for (int t = 1; t <= dT; ++t) h(c, t) = 0.0f;
        std::copy(In.begin(), In.end(), Out.begin());
        return false;
    }
    for (int k = 0; k < nV; ++k) {
        const int c = v1 + k;
        for (int t = nT; t >= 2; --t) h(c, t) = h(c, t - 1);
        h(c, 1) = In[k];
        float s = 0.0f;
        for (int t = 1; t <= nT; ++t) s += h(c, t);
        Out[k] = s / static_cast<float>(nT);
    }
    return false;
}

namespace {

// Steps 1 to 3: the history moved and fed, and its mean.
double feed_history(bool lNew, std::span<double> Ti, double x) {
    const std::size_t n = Ti.size();
    if (n == 0) return x;
    if (lNew) {
        for (std::size_t k = n - 1; k > 0; --k) Ti[k] = Ti[k - 1];
        Ti[0] = x;
    }
    double s = 0.0;
    for (double v : Ti) s += v;
    return s / static_cast<double>(n);
}

// The first-difference sum S of the two halves and nTi2, the size of the newer half.
double half_difference(std::span<const double> Ti, int& nTi2) {
    const int n = static_cast<int>(Ti.size());
    nTi2 = static_cast<int>(0.5 * n + 0.51);
    double S = 0.0;
    for (int k = 1; k <= nTi2; ++k) S += Ti[k - 1];
    for (int k = (n % 2 == 1 ? nTi2 : nTi2 + 1); k <= n; ++k) S -= Ti[k - 1];
    return S;
}

}  // namespace

void FilteringO(bool lNew, int nDer, std::span<double> Ti, double x, double& xAvg, std::span<double, 2> dX) {
    const int n = static_cast<int>(Ti.size());
    xAvg = feed_history(lNew, Ti, x);
    const int nD = std::max(nDer, 0);
    if (n < 2 || nD < 1) return;  // one sample gives no difference
    int nTi2 = 0;
    const double S = half_difference(Ti, nTi2);
    const double c = n % 2 == 1 || n == 2 ? 1.0 : 0.5 * (n - 1) / nTi2;
    dX[0] = c * S / nTi2;
    if (nD < 2) return;
    const int k = static_cast<int>(n / 3.0 + 0.7);
    if (k == 1) {
        dX[1] = n == 3 ? Ti[0] - 2.0 * Ti[1] + Ti[2] : 0.0;
        return;
    }
    double S2 = 0.0;
    for (int j = 1; j <= k; ++j) S2 += Ti[j - 1];
    for (int j = k; j <= 2 * k - 1; ++j) S2 -= 2.0 * Ti[j - 1];
    for (int j = 2 * k - 1; j <= 3 * k - 2; ++j) S2 += Ti[j - 1];
    dX[1] = (S2 / k) / (k - 1);
}

void FilteringOComp(bool lNew, int nDer, std::span<double> Ti, double x, double& xAvg) {
    const int n = static_cast<int>(Ti.size());
    xAvg = feed_history(lNew, Ti, x);
    if (n < 2 || std::max(nDer, 0) < 1) return;
    int nTi2 = 0;
    const double S = half_difference(Ti, nTi2);
    const double c = n % 2 == 1 ? 1.0 : 0.5 * (n - 1) / nTi2;
    xAvg += c * S / nTi2;
}

bool AvgFlt(int unit, int nHalf, std::span<const double, 2> Lim, int D, std::span<const double> a,
            std::span<double> b) {
    const int N = static_cast<int>(a.size());
    if (N > D) {
        if (unit >= 1) {
            core::write_line(unit, "");
            core::write(unit, "(3a)", " >>> Error(", "061220.1620", ") in Fun.\"AvgFlt\":");
            core::write_line(unit, "");
            core::write(unit, "(2a,i8,2a,i8,a)", "  *** ", "N=", N, " > ", "D=", D, " ***");
            core::write_line(unit, "");
        }
        return true;
    }
    std::copy(a.begin(), a.end(), b.begin());
    if (nHalf < 1 || N < 1) return false;
    const bool clip = Lim[1] > Lim[0];
    for (int i = 1; i <= N; ++i) {
        const int j1 = std::max(1, i - nHalf), j2 = std::min(N, i + nHalf);
        double s = 0.0;
        for (int j = j1; j <= j2; ++j) s += clip ? std::clamp(a[j - 1], Lim[0], Lim[1]) : a[j - 1];
        b[i - 1] = s / (j2 - j1 + 1);
    }
    return false;
}

// --- moving-average performance variable -------------------------------------------------
bool PerformaceVar(Units units, int& nErr, int& nWarn, int& nComm, int dT1, int dT2, std::span<const float> x,
                   std::span<float> y, float& res) {
    const auto refuse = [&](std::string_view stamp, std::string_view name, int v) {
        res = 0.0f;
        for (int u : units) {
            core::write_line(u, "");
            core::write(u, "(3a)", "Error(", stamp, ") in Fun. \"PerformaceVar\"");
            core::write_line(u, "");
            core::write(u, "(3a,i8,a)", " *** \"", name, "\"", v, "   < 0 ***");
            core::write_line(u, "");
            core::write_line(u, "");
        }
        std::string cls;
        return strings::StpRtrn(nErr, nWarn, nComm, units, "i", cls);
    };
    if (dT1 < 0) return refuse("040510.0901", "dT1", dT1);
    if (dT2 < 0) return refuse("040510.0902", "dT2", dT2);
    const int n = static_cast<int>(x.size());
    if (n < 1) {  // nothing to average: no deviation
        res = 0.0f;
        return false;
    }
    float S = 0.0f;
    for (int j = 1; j <= std::min(dT2, n); ++j) S += x[j - 1];
    float r = 0.0f;
    for (int i = 1; i <= n; ++i) {
        if (i + dT2 <= n) S += x[i + dT2 - 1];
        if (i - dT1 - 1 >= 1) S -= x[i - dT1 - 2];
        const int lo = std::max(i - dT1, 1), hi = std::min(i + dT2, n);
        y[i - 1] = S / static_cast<float>(hi - lo + 1);
        r += std::fabs(x[i - 1] - y[i - 1]);
    }
    res = r / static_cast<float>(n);
    return false;
}

// --- block averages over a 2-D array -----------------------------------------------------
void AvgQuadNodes(int n, int& nP, std::span<int, 4> idx, std::span<double, 4> w) {
    constexpr double w5 = 0.555555555555555, w8 = 0.888888888888888, w4 = 0.444444444444444;
    const auto set = [&](std::initializer_list<int> i, std::initializer_list<double> v) {
        nP = static_cast<int>(i.size());
        std::copy(i.begin(), i.end(), idx.begin());
        std::copy(v.begin(), v.end(), w.begin());
    };
    if (n <= 1) return set({1}, {1.0});
    if (n == 2) return set({1, 2}, {1.0, 1.0});
    if (n == 3) return set({1, 2, 3}, {w5, w8, w5});
    if (n == 4) return set({1, 2, 3, 4}, {w5, w4, w4, w5});
    const int m = static_cast<int>(0.5f * static_cast<float>(n));
    if (n % 2 == 1) {
        const int k = static_cast<int>(n * 0.22540333075851704 + 0.5);
        return set({n - k + 1, m + 1, k}, {w5, w8, w5});
    }
    const int k = static_cast<int>(m * 0.774596669241483 + 0.5);
    set({m - k + 1, m, m + 1, m + k}, {w5, w4, w4, w5});
}

void AvgQuadIJ(int dI, int dJ, int nMax, int i1, int ie, int j1, int je, std::span<const double> a, double& avg) {
    (void)dJ;
    const long long nI = ie - i1 + 1, nJ = je - j1 + 1, count = nI * nJ;
    const auto cell = [&](int i, int j) { return a[static_cast<std::size_t>(j - 1) * dI + (i - 1)]; };
    if (count <= nMax) {
        if (count < 1) {
            avg = 0.0;
            return;
        }
        double s = 0.0;
        for (int j = j1; j <= je; ++j)
            for (int i = i1; i <= ie; ++i) s += cell(i, j);
        avg = s / static_cast<double>(count);
        return;
    }
    int nPI = 0, nPJ = 0;
    std::array<int, 4> idxI{}, idxJ{};
    std::array<double, 4> wI{}, wJ{};
    AvgQuadNodes(static_cast<int>(nI), nPI, idxI, wI);
    AvgQuadNodes(static_cast<int>(nJ), nPJ, idxJ, wJ);
    double ws = 0.0, vs = 0.0;
    for (int q = 0; q < nPJ; ++q)
        for (int p = 0; p < nPI; ++p) {
            ws += wI[p] * wJ[q];
            vs += wI[p] * wJ[q] * cell(i1 + idxI[p] - 1, j1 + idxJ[q] - 1);
        }
    avg = vs / ws;
}

bool FunAvgQuadIJ(int unit, int dI, int dJ, int nMax, int i1, int ie, int j1, int je, std::span<const double> a,
                  double& avg) {
    struct Bound {
        const char* stamp;
        const char* label;
        int v;
        const char* dimLabel;
        int d;
    };
    const Bound checks[] = {{"080428.1201", "i1=", i1, "dI=", dI},
                            {"080428.1202", "ie=", ie, "dI=", dI},
                            {"080428.1203", "j1=", j1, "dJ=", dJ},
                            {"080428.1204", "je=", je, "dJ=", dJ}};
    for (const Bound& b : checks) {
        if (b.v <= b.d) continue;
        if (unit >= 1) {
            core::write_line(unit, "");
            core::write(unit, "(3a)", " >>> Error(", b.stamp, ") in Fun.\"FunAvgQuadIJ\":");
            core::write_line(unit, "");
            core::write(unit, "(2a,i8,2a,i8,a)", "  *** ", b.label, b.v, " > ", b.dimLabel, b.d, " ***");
            core::write_line(unit, "");
        }
        return true;
    }
    // A block starting before the array would read cells that do not exist.
    if (i1 < 1 || j1 < 1) {
        if (unit >= 1)
            core::write(unit, "(a,i0,a,i0,a)", "ERR??? - FunAvgQuadIJ: the block starts before the array (i1=", i1,
                        ", j1=", j1, ")");
        return true;
    }
    AvgQuadIJ(dI, dJ, nMax, i1, ie, j1, je, a, avg);
    return false;
}

// --- proportional redistribution ---------------------------------------------------------
namespace {

enum class Spread { Signed, Abs, Sqr, Gather };

bool redistribute(Spread how, Units units, std::span<double> a, int k, double tol, std::string_view name,
                  std::string_view rangeStamp, std::string_view totalStamp) {
    const int N = static_cast<int>(a.size());
    const auto head = [&](int u, std::string_view stamp) {
        core::write_line(u, "");
        core::write(u, "(5a)", ">>> ERROR(", stamp, ") in Fun.\"", name, "\":");
        core::write_line(u, "");
        core::write_line(u, "");
    };
    if (N < 2) return false;
    if (k < 1 || k > N) {
        for (int u : units) {
            head(u, rangeStamp);
            core::write_line(u, "");
            core::write_line(u, " *** k.GT.N.OR.k.LT.1 ***");
            core::write_line(u, "");
            core::write(u, "(a,i4)", "     k = ", k);
            core::write(u, "(a,i4)", "     N = ", N);
            core::write_line(u, "");
        }
        return true;
    }
    double S = 0.0, W = 0.0;
    for (double v : a) {
        S += v;
        W += how == Spread::Sqr ? v * v : std::fabs(v);
    }
    const double tolEff = tol >= -1e-20 ? std::max(1e-20, tol) : std::max(1e-20, std::fabs(tol) * W / N);
    const double ak = a[k - 1];
    const auto others = [&](auto f) {
        for (int i = 0; i < N; ++i)
            if (i != k - 1) a[i] = f(a[i]);
        a[k - 1] = 0.0;
    };
    switch (how) {
        case Spread::Signed:
            if (std::fabs(S - ak) > tolEff) {
                others([&](double v) { return v * (S / (S - ak)); });
            } else if (W - std::fabs(ak) > tolEff) {
                others([&](double v) { return v + ak / (N - 1); });
            }
            break;
        case Spread::Abs: {
            const double Wo = W - std::fabs(ak);
            if (std::fabs(Wo) > tolEff) {
                others([&](double v) { return v + (std::fabs(v) / Wo) * ak; });
            } else {
                others([&](double) { return ak / (N - 1); });
            }
            break;
        }
        case Spread::Sqr: {
            const double Qo = W - ak * ak;
            if (std::fabs(Qo) > tolEff) {
                others([&](double v) { return v + (v * v / Qo) * ak; });
            } else {
                others([&](double) { return ak / (N - 1); });
            }
            break;
        }
        case Spread::Gather:
            if (std::fabs(S) > tolEff) {
                for (double& v : a) v *= 1.0 - 1.0 / N;
                a[k - 1] = ak + (S - ak) / N;
            }
            break;
    }
    double Sf = 0.0;
    for (double v : a) Sf += v;
    const double allowed = how == Spread::Gather ? tolEff : 2.0 * tolEff;
    if (std::fabs(Sf - S) > allowed) {
        for (int u : units) {
            head(u, totalStamp);
            core::write_line(u, "");
            core::write_line(u, " *** Initial and Final Totals Differ ***");
            core::write_line(u, "");
            core::write(u, "(a,g16.6)", "     Initial Total = ", S);
            core::write(u, "(a,g16.6)", "     Final   Total = ", Sf);
            if (how != Spread::Gather) {
                core::write_line(u, "");
                core::write(u, "(a,g16.6)", "     Tolerance     = ", 2.0 * tolEff);
            }
            core::write_line(u, "");
        }
        return true;
    }
    return false;
}

}  // namespace

bool RedistributePropR(Units units, std::span<double> a, int k, double tol) {
    return redistribute(Spread::Signed, units, a, k, tol, "RedistributePropR", "061012.0901", "061012.0902");
}
bool RedistributePropAbsR(Units units, std::span<double> a, int k, double tol) {
    return redistribute(Spread::Abs, units, a, k, tol, "RedistributePropAbsR", "061012.0801", "061012.0802");
}
bool RedistributePropSqrR(Units units, std::span<double> a, int k, double tol) {
    return redistribute(Spread::Sqr, units, a, k, tol, "RedistributePropSqrR", "061013.0901", "061013.0902");
}
bool InvRedistributePropR(Units units, std::span<double> a, int k, double tol) {
    return redistribute(Spread::Gather, units, a, k, tol, "InvRedistributePropR", "061012.0901", "061012.0902");
}

}  // namespace zeview::math
