// sorting.cpp: order and rank vectors: the distribution sort for long arrays, the ranking
// with a downward step that it uses in each bucket, and the counting sorts for short ones.
//
// An order vector O lists the indices of the values in sorted order; a rank vector Rk
// gives each value its place (1 for the smallest). They are inverse permutations:
// O(Rk(i)) = i.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// Ranks v(1..n): each value first takes the highest place of its group of equals, then
// steps down past places already taken (at most k steps for the k-th value), so equal
// values take their places in reverse order of position. F marks the taken places.
template <class T>
void rank_down(std::span<const T> v, int n, std::span<int> Rk, std::span<int> F) {
    for (int k = 0; k < n; ++k) F[k] = 0;
    for (int k = 0; k < n; ++k) {
        int r = 1;
        for (int m = 0; m < n; ++m) {
            if (m != k && v[m] <= v[k]) ++r;
        }
        int p = r;
        for (int steps = 0; steps < k + 1 && (F[p - 1] & 1) != 0; ++steps) {
            --p;
            if (p < 1) break;  // only a NaN among the values gets here; the place stays in range
        }
        p = std::clamp(p, 1, n);
        Rk[k] = p;
        F[p - 1] = -1;
    }
}

template <class T>
void check_rank(std::span<const T> v, int n, std::span<int> Rk, std::span<int> F, const char* who) {
    need(v, n, who);
    need(Rk, n, who);
    need(F, n, who);
}

// The bucket (1..nE) of a value of Rmin..Rmax, never decreasing with the value. A spread
// whose positions overflow (-1e308 and 1e308) is measured on halved values; an infinite
// bound puts the values at that bound in the end bucket and the others at the other end.
class bucket_of {
public:
    bucket_of(double Rmin, double Rmax, double Eps, int nE)
        : Rmin_(Rmin), Rmax_(Rmax), range_(Rmax - Rmin), Eps_(Eps), nE_(nE),
          halved_(!std::isfinite(range_ * (nE - 1))) {}
    int operator()(double x) const {
        double t = 0;
        if (!halved_) {
            t = (x - Rmin_) * (nE_ - 1);
            t = t / range_ + Eps_;
        } else {
            t = (x / 2 - Rmin_ / 2) / (Rmax_ / 2 - Rmin_ / 2) * (nE_ - 1) + Eps_;
        }
        if (std::isnan(t)) t = x <= Rmin_ ? 0.0 : nE_;
        return static_cast<int>(std::clamp(std::trunc(1.0 + t), 1.0, static_cast<double>(nE_)));
    }

private:
    double Rmin_, Rmax_, range_, Eps_;
    int nE_;
    bool halved_;
};

}  // namespace

void RankR8(std::span<const double> R, int n, int, std::span<int> Rk, std::span<int> F) {
    if (n < 1) return;
    check_rank(R, n, Rk, F, "RankR8");
    rank_down(R, n, Rk, F);
}

void RankOrderR8(std::span<const double> R, int n, int, std::span<int> Rk, std::span<int> O, std::span<int> F) {
    if (n < 1) return;
    check_rank(R, n, Rk, F, "RankOrderR8");
    need(O, n, "RankOrderR8");
    rank_down(R, n, Rk, F);
    for (int k = 0; k < n; ++k) O[k] = 0;
    for (int k = 0; k < n; ++k) O[Rk[k] - 1] = k + 1;
}

void RankI(std::span<const int> I, int n, std::span<int> Rk, std::span<int> F) {
    if (n < 1) return;
    check_rank(I, n, Rk, F, "RankI");
    rank_down(I, n, Rk, F);
}

void InvertOrderI(std::span<const int> O, int n, std::span<int> Inv) {
    if (n < 1) return;
    need(O, n, "InvertOrderI");
    need(Inv, n, "InvertOrderI");
    for (int k = 0; k < n; ++k) Inv[k] = 0;
    for (int k = 0; k < n; ++k) {
        // An entry outside 1..n is no permutation: it is left out rather than written past Inv.
        if (O[k] >= 1 && O[k] <= n) Inv[O[k] - 1] = k + 1;
    }
}

void Ordenar_Fast_R(std::span<const double> R, double& Rmin, double& Rmax, double Eps, int nE, int nD, std::span<int> O,
                    std::span<double> W, std::span<int> Rk, std::span<int> Inv, std::span<int> Idx, std::span<int> Cnt,
                    std::span<int> F) {
    if (Rmin > Rmax) {
        need(R, nE, "Ordenar_Fast_R");
        Rmin = 1e99;
        Rmax = 0.0;  // the largest is searched from 0, so Rmax is never negative
        for (int i = 0; i < nE; ++i) {
            Rmin = std::min(Rmin, R[i]);
            Rmax = std::max(Rmax, R[i]);
        }
    }
    if (nE > nD) {
        core::error_line(6, "Error:(030102:1800) in sub \"Ordenar_Fast_R\"");
        core::write_line(6, " nE > nD ");
        core::write_list(6, "nE =", nE);
        core::write_list(6, "nD =", nD);
        detail::halt();
    }
    if (nE < 1) return;
    need(R, nE, "Ordenar_Fast_R");
    need(O, nE, "Ordenar_Fast_R");
    need(Cnt, nE, "Ordenar_Fast_R");
    for (int b = 0; b < nE; ++b) Cnt[b] = 0;
    // A NaN has no place among the values: the NaNs follow them, in the order of R.
    const auto nan_last = [&](int pos) {
        for (int i = 0; i < nE; ++i)
            if (std::isnan(R[i])) O[pos++] = i + 1;
    };
    const double range = Rmax - Rmin;
    if (Eps > range) {
        int pos = 0;
        for (int i = 0; i < nE; ++i)
            if (!std::isnan(R[i])) O[pos++] = i + 1;
        nan_last(pos);
        return;
    }
    // The bucket of each value, in the order of R: within a bucket the indices increase.
    // Idx holds nD rows (buckets) by as many columns as the largest bucket needs.
    const long long columns = static_cast<long long>(Idx.size()) / std::max(nD, 1);
    const bucket_of bucket(Rmin, Rmax, Eps, nE);
    for (int i = 0; i < nE; ++i) {
        if (std::isnan(R[i])) continue;
        const int b = bucket(R[i]);
        const int c = ++Cnt[b - 1];
        if (c > columns) {
            throw std::length_error("Ordenar_Fast_R: the bucket table holds " + std::to_string(columns) +
                                    " values a bucket, " + std::to_string(c) + " needed");
        }
        Idx[static_cast<std::size_t>(b - 1) + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(nD)] = i + 1;
    }
    int pos = 0;
    for (int b = 0; b < nE; ++b) {
        const int c = Cnt[b];
        if (c < 1) continue;
        need(W, c, "Ordenar_Fast_R");
        need(Rk, c, "Ordenar_Fast_R");
        need(Inv, c, "Ordenar_Fast_R");
        need(F, c, "Ordenar_Fast_R");
        const auto idx = [&](int k) {
            return Idx[static_cast<std::size_t>(b) + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(nD)];
        };
        for (int k = 1; k <= c; ++k) W[k - 1] = R[idx(k) - 1];
        rank_down(std::span<const double>(W), c, Rk, F);
        for (int k = 0; k < c; ++k) Inv[k] = 0;
        for (int k = 0; k < c; ++k) Inv[Rk[k] - 1] = k + 1;
        for (int t = 1; t <= c; ++t) O[pos + t - 1] = idx(Inv[t - 1]);
        pos += c;
    }
    nan_last(pos);
}

void SortIdxR8(int Ascending, int n, std::span<const double> R, std::span<int> O) {
    if (n < 1) return;
    need(O, n, "SortIdxR8");
    if (n == 1) {
        O[0] = 1;
        return;
    }
    need(R, n, "SortIdxR8");
    const bool up = (Ascending & 1) != 0;
    for (int k = 0; k < n; ++k) O[k] = 0;
    for (int i = 0; i < n; ++i) {
        int c = 1;
        for (int m = 0; m < n; ++m) {
            if (m != i && (up ? R[m] < R[i] : R[m] > R[i])) ++c;
        }
        int p = c;
        while (p <= n && O[p - 1] != 0) ++p;
        // Only values that do not compare (NaN) find no free place above their count.
        if (p > n) p = static_cast<int>(std::find(O.begin(), O.begin() + n, 0) - O.begin()) + 1;
        O[p - 1] = i + 1;
    }
}

void Ordenar2_R4(std::span<const float> R, int n, std::span<int> O) {
    if (n < 1) return;
    need(R, n, "Ordenar2_R4");
    need(O, n, "Ordenar2_R4");
    for (int i = 0; i < n; ++i) {
        O[i] = 1;
        for (int m = 0; m < n; ++m) {
            if (m != i && R[m] <= R[i]) ++O[i];
        }
    }
    // Equal places: the first of the pair steps down, and the scan starts again.
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < n - 1 && !changed; ++k) {
            for (int m = k + 1; m < n; ++m) {
                if (O[k] == O[m]) {
                    --O[k];
                    changed = true;
                    break;
                }
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        if (O[k] > n) strings::HitErrStop(6, "080811.1501", "Ordenar2_R4:O(n)>nN");
        if (O[k] < 1) strings::HitErrStop(6, "080811.1502", "Ordenar2_R4:O(n)< 1");
        for (int m = k + 1; m < n; ++m) {
            if (O[m] == O[k]) strings::HitErrStop(6, "080811.1503", "Ordenar2_R4:O(n)=O(m)");
        }
    }
}

void SortPairI(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

void MinMaxPairI(int a, int b, int& lo, int& hi) {
    if (b <= a) {
        hi = a;
        lo = b;
    } else {
        lo = a;
        hi = b;
    }
}

}  // namespace zeview::numeric
