// timeseries.cpp: AutoCovariance, the step filters TimeDataFilter and STEPSMOOTH, and the
// use lists SETKUSE and GETKUSE.
#include "core/timeseries.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/files.hpp"
#include "core/messages.hpp"
#include "core/fio.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;
using detail::span_of;

namespace {

std::size_t at(long long k) { return static_cast<std::size_t>(k); }

// Slot (1-based) of step s in a ring of nb slots.
int slot(int s, int nb) { return (s - 1) % nb + 1; }

}  // namespace

void AutoCovariance(std::span<const float> t, std::span<const float> x, std::span<float> tau,
                    std::span<float> r) {
    const long long n = static_cast<long long>(x.size());
    if (n < 1) {
        write(6, msg::ERR_AUTOCOVARIANCE);
        return;
    }
    // N comes from X alone; T, TAU and R must each hold at least N values, or need refuses with
    // length_error.
    need(t, n, "AutoCovariance");
    need(tau, n, "AutoCovariance");
    need(r, n, "AutoCovariance");
    double sum = 0.0;
    for (long long i = 0; i < n; ++i) sum += x[at(i)];
    const double mean = sum / static_cast<double>(n);
    // Every sample takes part at every lag and each sum is divided by n: the biased
    // estimator, whose autocorrelation R(k)/R(1) never exceeds 1 in magnitude.
    std::vector<double> rr;
    // Lags 0..N-1 are taken about the mean, so rr has N entries and its first is the variance. For
    // X = 1, 3 the mean is 2, R(1) = (1 + 1)/2 = 1 and R(2) = (-1)(1)/2 = -0.5.
    AutoCovarianceLags(x, mean, static_cast<int>(n - 1), rr);
    for (long long k = 0; k < n; ++k) r[at(k)] = static_cast<float>(rr[static_cast<std::size_t>(k)]);
    for (long long i = 0; i < n; ++i) tau[at(i)] = t[at(i)] - t[0];
}

void TimeDataFilter(int mode, int nb, int istep, int itype, int itypelast, std::span<const float> x,
                    std::span<float> buf, std::span<float> y) {
    const long long ncomp = static_cast<long long>(x.size());
    need(y, ncomp, "TimeDataFilter");
    // With NB <= 1 or MODE 0 the ring is neither checked nor written, and X is copied as it is.
    if (nb <= 1 || mode == 0) {
        std::copy(x.begin(), x.end(), y.begin());
        return;
    }
    if (ncomp == 0) return;
    if (mode < 0 || mode > 4) STOPRUN(1, msg::LOGIC_TIME_DATA_FILTER.text());
    // The ring holds NCOMP values per slot for NB slots, slot after slot: value i of step s sits
    // at (slot(s) - 1) * NCOMP + i.
    need(buf, span_of(ncomp, ncomp, nb), "TimeDataFilter");
    const auto cell = [&](long long i, int s) -> float& { return buf[at((slot(s, nb) - 1) * ncomp + i)]; };
    // K counts the steps stored so far, capped at NB: at ISTEP 2 with NB 5 only two slots are
    // summed. Each slot is read as it was last written.
    const int k = std::min(istep, nb);
    for (long long i = 0; i < ncomp; ++i) {
        if (mode >= 3) {
            cell(i, istep) = x[at(i)];
            y[at(i)] = x[at(i)];
            continue;
        }
        if (itype == 1) cell(i, istep) = x[at(i)];
        float s = 0.0F;
        for (int step = istep - k + 1; step <= istep; ++step) s += cell(i, step);
        float mean = 0.0F;
        // With two stored values 1 and 3 and X = 5, ITYPE = ITYPELAST gives (4 + 5)/3 = 3. Any
        // other ITYPE but 1 gives (4 + 2.5)/2.5 = 2.6.
        if (itype == 1)
            mean = s / static_cast<float>(k);
        else if (itype == itypelast)
            mean = (s + x[at(i)]) / static_cast<float>(k + 1);
        else
            mean = (s + 0.5F * x[at(i)]) / (static_cast<float>(k) + 0.5F);
        y[at(i)] = mode == 1 ? x[at(i)] - mean : mean;
    }
}

void STEPSMOOTH(int ism, std::span<const int> map, std::span<const int> map2, int mode, int navg,
                int istep, int ld, std::span<float> v, int& navgout, std::span<int> ncnt,
                std::span<float> buf) {
    // NAVGOUT is set first, so it is returned even when nothing is smoothed. MODE 2 works only
    // with NAVG 3; any other pairing leaves V unchanged.
    navgout = navg;
    if (navg < 2) return;
    if (mode != 1 && !(mode == 2 && navg == 3)) return;
    const int ncomp = static_cast<int>(v.size());
    need(ncnt, navg, "STEPSMOOTH");
    need(buf, span_of(ld, ncomp, navg), "STEPSMOOTH");
    const bool mapped = ism >= 2 && ncomp >= 7;
    if (mapped) need(map, ncomp, "STEPSMOOTH");
    // BUF(j, s), both 1-based; a component beyond the leading dimension is refused.
    const auto cell = [&](int j, int s) -> float& {
        if (j < 1 || j > ld) throw std::length_error("STEPSMOOTH: component beyond the leading dimension");
        return buf[at(static_cast<long long>(s - 1) * ld + (j - 1))];
    };
    // The newest values always go into the slot of ISTEP, and NCNT records how many were stored
    // there. Until the ring is full, V is left as given.
    const int s1 = slot(istep, navg);
    for (int i = 1; i <= ncomp; ++i) cell(i, s1) = v[at(i - 1)];
    ncnt[at(s1 - 1)] = ncomp;
    if (istep <= navg) return;

    if (mode == 1) {
        for (int i = 1; i <= ncomp; ++i) {
            const int j = mapped ? map[at(i - 1)] : i;
            float s = 0.0F;
            if (j > 0)
                for (int sl = 1; sl <= navg; ++sl) s += cell(j, sl);
            // Component i becomes the mean of component j over all NAVG slots: 2, 4, 6 give 4.
            v[at(i - 1)] = j > 0 ? s / static_cast<float>(navg) : 0.0F;
        }
        return;
    }
    const int s2 = slot(istep - 1, navg);
    const int s3 = slot(istep - 2, navg);
    for (int i = 1; i <= ncomp; ++i) {
        float& out = v[at(i - 1)];
        if (!mapped) {
            // This is the least-squares line through three equally spaced points, taken at the
            // newest. The values 3, 2, 1 (newest first) give (15 + 4 - 1)/6 = 3.
            out = (5.0F * cell(i, s1) + 2.0F * cell(i, s2) - cell(i, s3)) / 6.0F;
            continue;
        }
        // A component without a predecessor (j <= 0) keeps its newest value; MAP2 is
        // read at places 1 or more only.
        const int j = map[at(i - 1)];
        if (j < 1) continue;
        need(map2, j, "STEPSMOOTH");
        const int k = map2[at(j - 1)];
        // A negative k leaves V(i) as stored. k = 0 averages the newest two values, so 4 and 2
        // give 3.
        if (k >= 1)
            out = (5.0F * cell(i, s1) + 2.0F * cell(j, s2) - cell(k, s3)) / 6.0F;
        else if (k == 0)
            out = 0.5F * (cell(i, s1) + cell(j, s2));
    }
}

void SETKUSE(int n, int nmax, int& nuse, std::span<int> kuse) {
    if (n <= nmax) {
        need(kuse, n, "SETKUSE");
        nuse = std::max(n, 0);
        for (int i = 1; i <= n; ++i) kuse[at(i - 1)] = i;
        return;
    }
    // Thinning keeps both ends, so NMAX below 2 for a longer run stops the run.
    if (nmax < 2) STOPRUN(1, msg::LOGIC_SETKUSE.text());
    need(kuse, nmax, "SETKUSE");
    nuse = nmax;
    kuse[0] = 1;
    kuse[at(nmax - 1)] = n;
    // Single precision as the rule is defined: 1 plus the nearest whole number of steps.
    for (int i = 2; i <= nmax - 1; ++i)
        kuse[at(i - 1)] = static_cast<int>(static_cast<float>(i - 1) * static_cast<float>(n - 1) /
                                               static_cast<float>(nmax - 1) +
                                           1.5F);
}

int GETKUSE(int i, std::span<const int> kuse) {
    // lower_bound needs KUSE in ascending order, as SETKUSE builds it. With KUSE = 1, 4, 7, 10,
    // point 5 gives place 3, and point 11 finds nothing and stops.
    const auto hit = std::lower_bound(kuse.begin(), kuse.end(), i);
    if (hit == kuse.end()) STOPRUN(1, msg::LOGIC_GETKUSE.text());
    return static_cast<int>(hit - kuse.begin()) + 1;
}

}  // namespace zeview::core
