// peaks.cpp: peaks of half-cycles about a level (GetPeaks), the average of the 1/N highest
// peaks with its confidence half-width (CalcPeakAvgN), and the peak statistics of a record
// (CalcRecordPeakStats).
//
// A half-cycle runs from a sample on one side of the level (or on it) to the first sample
// strictly on the other side; its peak is its sample farthest from the level, the earliest
// of equal ones. Only half-cycles closed by a crossing give peaks.
//
// Half-width of the 1/N average: the selected peaks fall into clusters of one record whose
// steps lie at most ndti apart; with R(k) the autocovariance pooled within clusters
// (divisor npN) and Lc = int(sqrt(M(c))) per cluster of M(c) peaks,
//   Var = (R(0) + (2/npN) sum_c M(c) sum_{k=1}^{Lc-1} (1 - k/Lc) R(k)) / npN,
// R(0)/npN (independent peaks) when negative.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/fio.hpp"
#include "core/timeseries.hpp"
#include "stats/lib_trace.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"

namespace zeview::stats {

namespace {

// location and value are parallel vectors and are always appended together.
void append(PeakList& list, int rec, int step, float v) {
    list.location.push_back({rec, step});
    list.value.push_back(v);
}

// When the file cannot be opened, neither it nor the announcing message is written.
void write_peak_file(int diagUnit, std::string_view name, std::string_view message, const PeakList& list) {
    if (!trace::open_file(name)) return;
    core::write_line(diagUnit, message);
    const int u = trace::DIAG_FILE_UNIT;
    for (int k = 0; k < list.count(); ++k) {
        const auto& loc = list.location[static_cast<std::size_t>(k)];
        // A record header line precedes the first peak of each record.
        if (k == 0 || loc[0] != list.location[static_cast<std::size_t>(k - 1)][0]) core::write(u, "(a,i5)", "Record", loc[0]);
        core::write(u, "(i3,i8,g14.6)", loc[0], loc[1], list.value[static_cast<std::size_t>(k)]);
    }
    core::close(u);
}

}  // namespace

// all gets the distance from the level, top L+distance and bot L-distance, each peak with its
// 1-based record and step.
void GetPeaks(std::span<const int> np, int mp, std::span<const float> x, float level, int diagUnit, PeakList& all,
              PeakList& bot, PeakList& top) {
    all = PeakList{};
    bot = PeakList{};
    top = PeakList{};
    if (np.empty()) return;
    // Negative lengths count as 0; all-empty records give empty lists.
    const int npmax = std::max(0, *std::max_element(np.begin(), np.end()));
    if (npmax == 0) return;
    const float L = level;
    // Room for every peak at once: the sign changes bound the half-cycles, so the lists
    // never grow while they are filled.
    std::size_t changes = 0;
    // Sign changes of (v > L) bound the half-cycles; room is at least 2.
    for (std::size_t r = 0; r < np.size(); ++r) {
        const float* v = x.data() + r * static_cast<std::size_t>(mp);
        for (int i = 1; i < np[r]; ++i) changes += static_cast<std::size_t>((v[i] > L) != (v[i - 1] > L));
    }
    const std::size_t room = std::max<std::size_t>(2, changes + 1);
    for (PeakList* l : {&all, &bot, &top}) {
        l->location.reserve(room);
        l->value.reserve(room);
    }
    for (std::size_t r = 0; r < np.size(); ++r) {
        const int n = np[r];
        const float* v = x.data() + r * static_cast<std::size_t>(mp);
        const int rec = static_cast<int>(r) + 1;
        // First pair of samples on opposite sides, or with one on the level.
        int s = 0;
        // i is 1-based, so the pair is samples i-1 and i; a record of fewer than 3 samples never
        // finds a pair.
        for (int i = 2; i <= n - 1; ++i) {
            const float a = v[i - 2] - L, b = v[i - 1] - L;
            // Non-strict tests let a sample lying exactly on the level start a pair.
            if ((a <= 0.0F && b >= 0.0F) || (a >= 0.0F && b <= 0.0F)) {
                s = i;
                break;
            }
        }
        // A record with no pair gives no peaks and is reported on the diagnostic unit.
        if (s == 0) {
            if (diagUnit > 0) core::write(diagUnit, msg::NO_CROSSINGS, msg::NO_CROSSINGS_TEXT, rec);
            continue;
        }
        // A sample on the level counts as the lower side.
        bool upper = v[s - 1] > L;
        int ext = s;
        float amp = std::fabs(v[s - 1] - L);
        // L=0 and samples 1,-1,2,3,-2: s=2 (the -1, lower side). Sample 3 crosses, closing with
        // step 2, distance 1 (bot -1). Sample 4 raises the extreme to 3, and sample 5 closes with
        // step 4 (top 3). The final open half-cycle gives nothing.
        for (int i = s + 1; i <= n; ++i) {
            const float xi = v[i - 1];
            if ((upper && xi < L) || (!upper && xi > L)) {
                append(all, rec, ext, amp);
                if (upper) append(top, rec, ext, L + amp);
                else append(bot, rec, ext, L - amp);
                upper = xi > L;
                ext = i;
                amp = std::fabs(xi - L);
            } else if (std::fabs(xi - L) > amp) {
                ext = i;
                amp = std::fabs(xi - L);
            }
        }
    }
    if (diagUnit <= 0) return;
    core::write(diagUnit, "(a,i7)", "Npks =", all.count());
    core::write(diagUnit, "(a,i7)", "Nhksb=", bot.count());
    core::write(diagUnit, "(a,i7)", "Npkst=", top.count());
    // With unit 66 as the diagnostic unit, the peak files are not written, since they would use
    // the same unit.
    if (diagUnit == trace::DIAG_FILE_UNIT) return;
    write_peak_file(diagUnit, "GetPeaks.pksb", msg::PKSB_WRITTEN, bot);
    write_peak_file(diagUnit, "GetPeaks.pkst", msg::PKST_WRITTEN, top);
}

// fact -1 makes the deepest troughs the largest. ipN = round(np/nfrac), kept within 1..np: np=25,
// nfrac=3 gives int(8.83) = 8.
void CalcPeakAvgN(int nfrac, int option, const PeakList& peaks, float fact, int ndti, float probCoef, int diagUnit,
                  float& xpkN, float& xpkNci) {
    const int np = peaks.count();
    const auto trace_peak = [&](const std::array<int, 2>& loc, float v) {
        core::write(diagUnit, "(2i7,g12.4)", loc[0], loc[1], v);
    };
    if (diagUnit > 0) {
        core::write(diagUnit, "(a,i4,i7,f6.1)", "CalcPeakAvgN:N,np,fact=", nfrac, np, fact);
        for (int j = 0; j < std::min(np, 10); ++j) trace_peak(peaks.location[static_cast<std::size_t>(j)], peaks.value[static_cast<std::size_t>(j)]);
    }
    std::vector<float> w(peaks.value.size());
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = fact * peaks.value[i];
    const int ipN = std::clamp(static_cast<int>(static_cast<float>(np) / static_cast<float>(nfrac) + 0.5F), 1, std::max(np, 1));
    // The ipN-th largest signed value is the threshold.
    std::nth_element(w.begin(), w.begin() + (ipN - 1), w.end(), std::greater<>());
    // The partial sort works on a copy, so the list order stays for the selection below.
    const float pthres = w[static_cast<std::size_t>(ipN - 1)];
    // The trace multiplies by fact again to show the threshold in the sign of the values.
    if (diagUnit > 0) core::write(diagUnit, "(a,i5,g14.6)", "ipN,pthres=", ipN, fact * pthres);

    std::vector<float> a;
    std::vector<std::array<int, 2>> loc;
    a.reserve(static_cast<std::size_t>(ipN));
    loc.reserve(static_cast<std::size_t>(ipN));
    // The first ipN peaks at or above the threshold are taken in list order, so ties at the
    // threshold keep the earliest ones and clustering sees steps in order.
    for (int j = 0; j < np && static_cast<int>(a.size()) < ipN; ++j) {
        if (fact * peaks.value[static_cast<std::size_t>(j)] >= pthres) {
            a.push_back(peaks.value[static_cast<std::size_t>(j)]);
            loc.push_back(peaks.location[static_cast<std::size_t>(j)]);
        }
    }
    const int npN = static_cast<int>(a.size());
    double s = 0.0;
    for (const float v : a) s += v;
    const double mean = npN > 0 ? s / npN : 0.0;
    xpkN = static_cast<float>(mean);
    if (diagUnit > 0) {
        core::write(diagUnit, "(a,i7)", "npN =", npN);
        for (int j = 0; j < std::min(npN, 10); ++j) trace_peak(loc[static_cast<std::size_t>(j)], a[static_cast<std::size_t>(j)]);
        trace::real(diagUnit, "xpkN=", xpkN);
    }
    // With option 1 or nothing selected, xpkNci is left as it was.
    if (option != 0 || npN == 0) return;

    // Clusters: (first selected index, size).
    std::vector<std::array<int, 2>> clusters{{0, 1}};
    // Consecutive selected peaks join a cluster when they share a record and are at most ndti
    // steps apart: ndti=10 and steps 5, 12, 30 give {5, 12} and {30}.
    for (int j = 1; j < npN; ++j) {
        const auto& p = loc[static_cast<std::size_t>(j - 1)];
        const auto& q = loc[static_cast<std::size_t>(j)];
        if (q[0] == p[0] && q[1] <= p[1] + ndti) ++clusters.back()[1];
        else clusters.push_back({j, 1});
    }
    // lmax is the largest floor(sqrt(M(c))): a cluster of 10 gives 3.
    int mclmax = 0, lmax = 1;
    for (const auto& c : clusters) {
        mclmax = std::max(mclmax, c[1]);
        lmax = std::max(lmax, static_cast<int>(std::sqrt(static_cast<float>(c[1]))));
    }
    // Only the lags below the largest cut-off enter the variance.
    std::vector<double> R(static_cast<std::size_t>(lmax), 0.0);
    // Lags of a cluster stop at its size, so small clusters add nothing to the longer lags.
    for (const auto& c : clusters) {
        for (int k = 0; k < lmax && k < c[1]; ++k) {
            double sk = 0.0;
            for (int i = 0; i + k < c[1]; ++i) {
                sk += (a[static_cast<std::size_t>(c[0] + i)] - mean) * (a[static_cast<std::size_t>(c[0] + i + k)] - mean);
            }
            R[static_cast<std::size_t>(k)] += sk;
        }
    }
    for (double& v : R) v /= npN;
    double lagsum = 0.0;
    for (const auto& c : clusters) {
        const int Lc = static_cast<int>(std::sqrt(static_cast<float>(c[1])));
        double t = 0.0;
        // Weights fall linearly: Lc=3 gives 2/3 for k=1 and 1/3 for k=2; Lc=1 adds nothing.
        for (int k = 1; k <= Lc - 1; ++k) t += (1.0 - static_cast<double>(k) / Lc) * R[static_cast<std::size_t>(k)];
        lagsum += c[1] * t;
    }
    const double var = (R[0] + 2.0 / npN * lagsum) / npN;
    const double varUsed = var < 0.0 ? R[0] / npN : var;
    xpkNci = probCoef * static_cast<float>(std::sqrt(varUsed));
    if (diagUnit > 0) {
        core::write(diagUnit, "(a,i7)", "Nclpks=", static_cast<int>(clusters.size()));
        core::write(diagUnit, "(a,i7)", "Mclmax=", mclmax);
        core::write(diagUnit, "(a,g14.6,a)", "VarpkNe=", static_cast<float>(R[0] / npN), " (no dependence)");
        trace::real(diagUnit, "VarpkNe=", static_cast<float>(var));
        trace::real(diagUnit, "xpkNci=", xpkNci);
    }
}

// The envelope is built from the local maxima of |r| over lags 1..M-1, divided by |r(0)|, or 0
// when r(0) is 0. The result is the lag where the envelope first falls to 0.05, interpolated, or M
// when it never does.
int DependenceSteps(const std::vector<double>& r, int diagUnit) {
    const int M = static_cast<int>(r.size()) - 1;
    std::vector<float> lag, e;
    for (int k = 1; k <= M - 1; ++k) {
        const double a = std::fabs(r[static_cast<std::size_t>(k)]);
        if (a > std::fabs(r[static_cast<std::size_t>(k - 1)]) && a > std::fabs(r[static_cast<std::size_t>(k + 1)])) {
            lag.push_back(static_cast<float>(k));
            e.push_back(r[0] != 0.0 ? static_cast<float>(a / std::fabs(r[0])) : 0.0F);
        }
    }
    // The envelope goes two units below the trace, when something is connected there.
    if (diagUnit > 0 && core::is_open(diagUnit - 2)) {
        // Writing happens only when unit diagUnit-2 is already connected.
        core::write_line(diagUnit - 2, msg::ENVELOPE);
        for (std::size_t j = 0; j < e.size(); ++j) core::write(diagUnit - 2, "(f6.1,g14.6)", lag[j], e[j]);
    }
    constexpr float c = 0.05F;
    int ndti = M;
    for (std::size_t j = 1; j < e.size(); ++j) {
        // The search starts at the second entry, so there is always a previous one to interpolate
        // from.
        if (e[j] > c) continue;
        const float span = e[j - 1] - e[j];
        // Two equal entries leave no slope: the lag of the entry that reached the cut-off.
        if (span == 0.0F) {
            // With equal neighbours there is no slope, so the cut-off entry's own lag is returned.
            ndti = static_cast<int>(lag[j]);
            break;
        }
        const float d1 = (c - e[j]) / span, d2 = (e[j - 1] - c) / span;
        // Linear interpolation with d1+d2=1: e=0.1 at lag 4 and 0.02 at lag 8 give d1=0.375,
        // d2=0.625 and 6.5, truncated to 6.
        ndti = std::clamp(static_cast<int>(d1 * lag[j - 1] + d2 * lag[j]), 0, std::max(M, 0));
        if (diagUnit > 0) core::write(diagUnit, "(a,i5,2f7.4)", "Envelope cutoff: k,d1,d2=", static_cast<int>(j) + 1, d1, d2);
        break;
    }
    if (diagUnit > 0) core::write(diagUnit, "(a,i5)", "ndti=", ndti);
    return ndti;
}

// r is cleared first and every check adds to ierr before library_start decides, so all faults in
// the arguments are reported in one call. The mean is the crossing level; the autocovariance over
// np/2 lags is computed only for option 0.
void CalcRecordPeakStats(int nfrac, int option, std::span<const float> x, int mp, float dt, float prob,
                         int msgUnit, int diagUnit, RecordPeakStats& r, int& ierr) {
    r = RecordPeakStats{};
    if (nfrac < 1) {
        core::write(msgUnit, msg::LIB_INT_ITEM, msg::PS_BAD_FRAC, nfrac);
        ierr = 1;
    }
    if (option != 0 && option != 1) {
        core::write(msgUnit, msg::LIB_INT_ITEM, msg::PS_BAD_OPTION, option);
        ierr = 1;
    }
    check_probability(prob, msg::PS_BAD_PROB.text(), msgUnit, ierr);
    float coef = 0.0F;
    if (!library_start(ierr, x.size(), diagUnit, prob, option == 0, coef)) return;
    const int np = static_cast<int>(x.size());
    double sum = 0.0;
    for (const float v : x) sum += v;
    const float xm = static_cast<float>(sum / np);
    trace::real(diagUnit, "xm=", xm);
    std::vector<double> rx;
    if (option == 0) {
        const int M = np / 2;
        core::AutoCovarianceLags(x, xm, M, rx);
        if (diagUnit > 0) {
            std::vector<float> v;
            for (int k = 1; k <= std::min(M, 5); ++k) v.push_back(static_cast<float>(rx[static_cast<std::size_t>(k)]));
            core::write(diagUnit, "(a,20g14.6)", "Rx()=", v);
        }
        write_lag_table(diagUnit, "RecordPeakStats.covx", msg::COVX_PEAKS, rx, dt);
    }
    PeakList all, bot, top;
    const std::array<int, 1> counts{np};
    // There is only one record, so a stride of at least np is never stepped past.
    GetPeaks(counts, std::max(mp, np), x, xm, diagUnit, all, bot, top);
    if (diagUnit > 0) {
        core::write(diagUnit, "(3(a,i7))", "Npks=", all.count(), " Npksb=", bot.count(), " Npkst=", top.count());
    }
    int ndti = 0;
    // The dependence distance is needed only when at least one list can be averaged.
    if (option == 0 && all.count() > nfrac) ndti = DependenceSteps(rx, diagUnit);
    PeakAverages(nfrac, option, all, top, bot, ndti, coef, diagUnit,
                 {"xpkN=", "xpkNci=", "xpkNt=", "xpkNtci=", "xpkNb=", "xpkNbci="}, r);
}

// Each list is averaged only when it holds more than nfrac peaks; otherwise its two fields in r
// keep their values. Troughs use fact -1, so their most negative values are selected.
void PeakAverages(int nfrac, int option, const PeakList& all, const PeakList& top, const PeakList& bot, int ndti,
                  float coef, int diagUnit, const std::array<std::string_view, 6>& names, RecordPeakStats& r) {
    const auto average = [&](const PeakList& l, float fact, float& v, float& ci, std::string_view lv,
                             std::string_view lci) {
        if (l.count() <= nfrac) return;
        CalcPeakAvgN(nfrac, option, l, fact, ndti, coef, diagUnit, v, ci);
        trace::real(diagUnit, lv, v);
        if (option == 0) trace::real(diagUnit, lci, ci);
    };
    average(all, 1.0F, r.xpkN, r.xpkNci, names[0], names[1]);
    average(top, 1.0F, r.xpkNt, r.xpkNtci, names[2], names[3]);
    average(bot, -1.0F, r.xpkNb, r.xpkNbci, names[4], names[5]);
}

}  // namespace zeview::stats
