// ensemble_library.cpp: statistics of an ensemble of records of unequal length: pooled
// mean, variance and standard deviation (CalcEnsembleStats), the pooled RMS
// (CalcEnsembleRMS), the pooled 1/N peak averages (CalcEnsemblePeakStats) and the
// record-weighted autocovariance with its dependence length (CalcEnsembleAutoCov).
//
// Record i weighs w(i) = np(i) / sum np. Autocovariances are taken about the pooled mean,
// divided by the record's n at every lag and kept up to the lag min(n/2, M); a record's
// lags past that count as 0 in the weighted average. The variance of a pooled estimate is
// sum w(i)^2 Var(i), Var(i) the triangular-window sum of the ensemble-averaged
// autocovariance up to m = int(sqrt(npmax)) over the record's own n, falling back to the
// record's own autocovariance (m = int(sqrt(n))) and then to R(0)/n. The mean falls back
// unless the sum is positive and the variance when it is negative, as for one record, so
// that a record's statistics and those of a one-record ensemble are one computation.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/timeseries.hpp"
#include "stats/lib_trace.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"

namespace zeview::stats {

namespace {

using Lags = std::vector<double>;

std::span<const float> record_of(std::span<const float> x, int mp, std::size_t r, int n) {
    return x.subspan(r * static_cast<std::size_t>(mp), static_cast<std::size_t>(n));
}

std::string error_text(std::string_view routine, std::string_view what) {
    return "ERROR in " + std::string(routine) + ": " + std::string(what);
}

// An error line of a library routine with its values: its text is composed (the routine's
// name), so the failure is noted here.
template <class... A>
void library_error(int unit, std::string_view routine, std::string_view what, const A&... values) {
    core::note_failure();
    core::write(unit, msg::LIB_INT_ITEM, error_text(routine, what), values...);
}

// The checks of the record counts against the leading dimension.
void check_counts(std::string_view routine, std::span<const int> np, int mp, int msgUnit, int& ierr) {
    if (mp < 0) {
        library_error(msgUnit, routine, "mp=", mp);
        ierr = 1;
    }
    for (std::size_t i = 0; i < np.size(); ++i) {
        const int n = np[i];
        if (n < 0 || (n > mp && mp > 0)) {
            library_error(msgUnit, routine, "np(", static_cast<int>(i) + 1, ")=", n);
            if (n >= 0) core::write(msgUnit, msg::LIB_INT_ITEM, " while mp=", mp);
            ierr = 1;
        }
    }
}

int largest(std::span<const int> np) { return np.empty() ? 0 : std::max(0, *std::max_element(np.begin(), np.end())); }

// The checks of the counts and, with CHECK_PROB, of the probability, then the start: false
// when nothing is to be computed (a flag set, or no samples: "No data" traced).
bool ensemble_start(std::string_view routine, std::span<const int> np, int mp, bool check_p, float prob,
                    int msgUnit, int diagUnit, int& ierr) {
    check_counts(routine, np, mp, msgUnit, ierr);
    if (check_p) check_probability(prob, error_text(routine, "invalid confidence probability ="), msgUnit, ierr);
    if (ierr > 0) return false;
    if (np.empty() || largest(np) == 0) {
        if (diagUnit > 0) core::write_line(diagUnit, msg::NO_DATA);
        return false;
    }
    return true;
}

// Weights np(i) / N.
std::vector<double> weights(std::span<const int> np, int diagUnit) {
    double total = 0.0;
    for (const int n : np) total += std::max(n, 0);
    std::vector<double> w(np.size(), 0.0);
    for (std::size_t i = 0; i < np.size(); ++i) w[i] = total > 0.0 ? std::max(np[i], 0) / total : 0.0;
    if (diagUnit > 0) {
        std::vector<float> v(w.begin(), w.end());
        core::write(diagUnit, "(a,10f7.4:/(10f7.4))", "Weights=", v);
    }
    return w;
}

// Record means (0 for a record without samples) and the pooled mean.
std::vector<double> record_means(std::span<const int> np, int mp, std::span<const float> x,
                                 const std::vector<double>& w, double& xme) {
    std::vector<double> xm(np.size(), 0.0);
    xme = 0.0;
    for (std::size_t i = 0; i < np.size(); ++i) {
        if (np[i] <= 0) continue;
        double s = 0.0;
        for (const float v : record_of(x, mp, i, np[i])) s += v;
        xm[i] = s / np[i];
        xme += w[i] * xm[i];
    }
    return xm;
}

// Autocovariance of every record about `centre` up to min(n/2, maxlag), zero above; and
// their weighted sum over the lags 0..maxlag.
void lag_tables(std::span<const int> np, int mp, std::span<const float> x, double centre, int maxlag,
                const std::vector<double>& w, std::vector<Lags>& rx, Lags& ra) {
    rx.assign(np.size(), Lags(static_cast<std::size_t>(maxlag) + 1, 0.0));
    ra.assign(static_cast<std::size_t>(maxlag) + 1, 0.0);
    for (std::size_t i = 0; i < np.size(); ++i) {
        const int n = np[i];
        if (n <= 0) continue;
        Lags r;
        core::AutoCovarianceLags(record_of(x, mp, i, n), centre, std::min(n / 2, maxlag), r);
        std::copy(r.begin(), r.end(), rx[i].begin());
        for (std::size_t k = 0; k < r.size(); ++k) ra[k] += w[i] * r[k];
    }
}

// The same for a derived series per record (squares): `series(i)` gives record i's values.
template <class F>
void derived_lag_tables(std::span<const int> np, int maxlag, const std::vector<double>& w, F series,
                        std::vector<Lags>& rx, Lags& ra) {
    rx.assign(np.size(), Lags(static_cast<std::size_t>(maxlag) + 1, 0.0));
    ra.assign(static_cast<std::size_t>(maxlag) + 1, 0.0);
    for (std::size_t i = 0; i < np.size(); ++i) {
        const int n = np[i];
        if (n <= 0) continue;
        const std::vector<double> y = series(i);
        Lags r;
        core::AutoCovarianceLags(std::span<const double>(y), 0.0, std::min(n / 2, maxlag), r);
        std::copy(r.begin(), r.end(), rx[i].begin());
        for (std::size_t k = 0; k < r.size(); ++k) ra[k] += w[i] * r[k];
    }
}

// Sum of w(i)^2 Var(i) over the records (see the head of the file). `strict`: the
// fallback is taken unless the value is positive, else only when it is negative.
double pooled_variance(std::span<const int> np, const std::vector<double>& w, const Lags& ra,
                       const std::vector<Lags>& rx, int m, bool strict) {
    const auto unusable = [strict](double v) { return strict ? !(v > 0.0) : v < 0.0; };
    double total = 0.0;
    for (std::size_t i = 0; i < np.size(); ++i) {
        const int n = np[i];
        if (n <= 0) continue;
        double v = CorrelatedVariance(ra, n, m);
        if (unusable(v)) v = CorrelatedVariance(rx[i], n);
        if (unusable(v)) v = rx[i][0] / n;
        total += w[i] * w[i] * v;
    }
    return total;
}

// Lag time, the ensemble value and those of the first 20 records, one line a lag.
void write_lag_file(int diagUnit, std::string_view name, std::string_view message, const Lags& ra,
                    const std::vector<Lags>& rx, float dt) {
    if (diagUnit <= 0 || diagUnit == trace::DIAG_FILE_UNIT || !trace::open_file(name)) return;
    core::write_line(diagUnit, message);
    const std::size_t nr = std::min<std::size_t>(rx.size(), 20);
    for (std::size_t k = 0; k < ra.size(); ++k) {
        std::vector<float> v{static_cast<float>(k) * dt, static_cast<float>(ra[k])};
        for (std::size_t i = 0; i < nr; ++i) v.push_back(static_cast<float>(rx[i][k]));
        core::write(trace::DIAG_FILE_UNIT, "(22g14.6)", v);
    }
    core::close(trace::DIAG_FILE_UNIT);
}

void trace_lag0(int diagUnit, const Lags& ra, const std::vector<Lags>& rx) {
    if (diagUnit <= 0) return;
    std::vector<float> v;
    for (std::size_t i = 0; i < std::min<std::size_t>(rx.size(), 20); ++i) v.push_back(static_cast<float>(rx[i][0]));
    core::write(diagUnit, "(a,20g14.6)", "Rx(0) =", v);
    trace::real(diagUnit, "Rax(0)=", static_cast<float>(ra[0]));
}

float half_width(float coef, double var) { return coef * static_cast<float>(std::sqrt(std::max(var, 0.0))); }

void trace_scheme(int diagUnit, std::string_view routine, int nr, bool large) {
    if (diagUnit <= 0) return;
    core::write(diagUnit, "(a,i5,a)", std::string(routine) + ": nr=", nr,
                large ? " - using \"large # of records\" scheme" : " - using \"small # of records\" scheme");
}

// Envelope of |R(k)/R(0)|: its strict local maxima over the lags 1..M-1.
std::vector<std::array<float, 2>> envelope(const Lags& r) {
    std::vector<std::array<float, 2>> e;
    const int M = static_cast<int>(r.size()) - 1;
    for (int k = 1; k <= M - 1; ++k) {
        const double a = std::fabs(r[static_cast<std::size_t>(k)]);
        if (a > std::fabs(r[static_cast<std::size_t>(k - 1)]) && a > std::fabs(r[static_cast<std::size_t>(k + 1)])) {
            e.push_back({static_cast<float>(k), r[0] != 0.0 ? static_cast<float>(a / std::fabs(r[0])) : 0.0F});
        }
    }
    return e;
}

}  // namespace

bool LargeRecordScheme(int nrLarge, int nr) {
    if (nrLarge < 0) return nr >= 30;
    if (nrLarge == 0) return false;
    return nr >= nrLarge;
}

void CalcEnsembleStats(int option, std::span<const int> np, int mp, std::span<const float> x, float dt, float prob,
                       int nrLarge, int msgUnit, int diagUnit, EnsembleStatsResult& r, int& ierr) {
    constexpr std::string_view kName = "CalcEnsembleStats";
    r = EnsembleStatsResult{};
    if (option < 1 || option > 3) {
        library_error(msgUnit, kName, "invalid statistics option=", option);
        if (option == 0 || option == 4) core::write_line(msgUnit, "Peak statistics now calculated in CalcEnsemblePeakStats()");
        ierr = 1;
    }
    if (!ensemble_start(kName, np, mp, true, prob, msgUnit, diagUnit, ierr)) return;
    const int nr = static_cast<int>(np.size());
    const int npmax = largest(np);
    const bool large = LargeRecordScheme(nrLarge, nr);
    trace_scheme(diagUnit, "EnsembleStats", nr, large);
    float coef = 0.0F;
    if (option != 3) {
        core::getGaussPDFka(prob, coef);
        trace::prob(diagUnit, prob, coef);
    }
    const std::vector<double> w = weights(np, diagUnit);
    double xme = 0.0;
    const std::vector<double> xm = record_means(np, mp, x, w, xme);
    r.xme = static_cast<float>(xme);
    trace::real(diagUnit, "xme=", r.xme);
    float xmin = 1.0e20F, xmax = -1.0e20F;
    for (std::size_t i = 0; i < np.size(); ++i) {
        for (const float v : record_of(x, mp, i, std::max(np[i], 0))) {
            xmin = std::min(xmin, v);
            xmax = std::max(xmax, v);
        }
    }
    r.xmin = xmin;
    r.xmax = xmax;

    std::vector<double> xv(np.size(), 0.0);
    double xve = 0.0;
    if (option != 2) {
        for (std::size_t i = 0; i < np.size(); ++i) {
            if (np[i] <= 1) continue;
            double ss = 0.0;
            for (const float v : record_of(x, mp, i, np[i])) ss += (v - xme) * (v - xme);
            xv[i] = ss / (np[i] - 1);
            xve += w[i] * xv[i];
        }
        r.xve = static_cast<float>(xve);
        if (r.xve > 0.0F) r.xse = std::sqrt(r.xve);
        trace::real(diagUnit, "xve=", r.xve);
        trace::real(diagUnit, "xse=", r.xse);
    }
    if (option == 3) return;

    const int m = static_cast<int>(std::sqrt(static_cast<float>(npmax)));
    const int M = std::max(m, npmax / 2);
    double varMe = 0.0;
    if (large) {
        for (std::size_t i = 0; i < np.size(); ++i) varMe += w[i] * w[i] * (xm[i] - xme) * (xm[i] - xme);
    } else {
        // The lags past m serve only the diagnostic file.
        std::vector<Lags> rx;
        Lags ra;
        lag_tables(np, mp, x, xme, diagUnit > 0 ? M : std::max(m, 1), w, rx, ra);
        if (diagUnit > 0) {
            core::write(diagUnit, "(a,i6)", "m0=", m);
            trace_lag0(diagUnit, ra, rx);
            write_lag_file(diagUnit, "EnsembleStats.covx", "Auto-covariance for mean written to EnsembleStats.covx", ra,
                           rx, dt);
            int npmin = mp;
            for (const int n : np) {
                if (n > 0) npmin = std::min(npmin, n);
            }
            core::write(diagUnit, "(a,i6)", "npmin=", npmin);
            core::write(diagUnit, "(a,i6)", "npmax=", npmax);
            core::write(diagUnit, "(a,i6)", "m    =", m);
        }
        varMe = pooled_variance(np, w, ra, rx, m, true);
    }
    r.VarMe = static_cast<float>(varMe);
    r.xmeci = half_width(coef, varMe);
    trace::real(diagUnit, "VarMe=", r.VarMe);
    if (option != 1) return;

    double varVe = 0.0;
    if (large) {
        for (std::size_t i = 0; i < np.size(); ++i) varVe += w[i] * w[i] * (xv[i] - xve) * (xv[i] - xve);
    } else {
        std::vector<Lags> ry;
        Lags rya;
        derived_lag_tables(np, m, w, [&](std::size_t i) {
            std::vector<double> y;
            y.reserve(static_cast<std::size_t>(np[i]));
            for (const float v : record_of(x, mp, i, np[i])) y.push_back((v - xme) * (v - xme) - xve);
            return y;
        }, ry, rya);
        write_lag_file(diagUnit, "EnsembleStats.covy", "Auto-covariance of centered squares written to EnsembleStats.covy",
                       rya, ry, dt);
        varVe = pooled_variance(np, w, rya, ry, m, false);
    }
    r.VarVe = static_cast<float>(varVe);
    r.xveci = half_width(coef, varVe);
    const double varSe = xve > 0.0 ? 0.25 * varVe / xve : 0.0;
    r.xseci = half_width(coef, varSe);
    trace::real(diagUnit, "VarVe=", r.VarVe);
    trace::real(diagUnit, "VarSe=", static_cast<float>(varSe));
    trace::real(diagUnit, "xseci=", r.xseci);
    trace::real(diagUnit, "xselo=", r.xse - r.xseci);
    trace::real(diagUnit, "xsehi=", r.xse + r.xseci);
}

void CalcEnsembleRMS(int option, std::span<const int> np, int mp, std::span<const float> x, float dt, float prob,
                     int nrLarge, int msgUnit, int diagUnit, float& xrmse, float& xrmseci, int& ierr) {
    constexpr std::string_view kName = "CalcEnsembleRMS";
    xrmse = 0.0F;
    xrmseci = 0.0F;
    if (option != 1 && option != 2) {
        library_error(msgUnit, kName, "invalid statistics option=", option);
        ierr = 1;
    }
    if (!ensemble_start(kName, np, mp, true, prob, msgUnit, diagUnit, ierr)) return;
    const int nr = static_cast<int>(np.size());
    const int npmax = largest(np);
    const bool large = LargeRecordScheme(nrLarge, nr);
    trace_scheme(diagUnit, "EnsembleRMS", nr, large);
    float coef = 0.0F;
    if (option == 1) {
        core::getGaussPDFka(prob, coef);
        trace::prob(diagUnit, prob, coef);
    }
    const std::vector<double> w = weights(np, diagUnit);
    std::vector<double> ms(np.size(), 0.0);
    double xmse = 0.0;
    for (std::size_t i = 0; i < np.size(); ++i) {
        if (np[i] <= 1) continue;
        double ss = 0.0;
        for (const float v : record_of(x, mp, i, np[i])) ss += static_cast<double>(v) * v;
        ms[i] = ss / (np[i] - 1);
        xmse += w[i] * ms[i];
    }
    if (xmse > 0.0) xrmse = static_cast<float>(std::sqrt(xmse));
    trace::real(diagUnit, "xmse=", static_cast<float>(xmse));
    trace::real(diagUnit, "xrmse=", xrmse);
    if (option != 1) return;
    const int m = static_cast<int>(std::sqrt(static_cast<float>(npmax)));
    double varMSe = 0.0;
    if (large) {
        for (std::size_t i = 0; i < np.size(); ++i) varMSe += w[i] * w[i] * (ms[i] - xmse) * (ms[i] - xmse);
    } else {
        if (diagUnit > 0) core::write(diagUnit, "(a,i6)", "m=", m);
        std::vector<Lags> rz;
        Lags rza;
        derived_lag_tables(np, m, w, [&](std::size_t i) {
            std::vector<double> z;
            z.reserve(static_cast<std::size_t>(np[i]));
            for (const float v : record_of(x, mp, i, np[i])) z.push_back(static_cast<double>(v) * v - xmse);
            return z;
        }, rz, rza);
        write_lag_file(diagUnit, "EnsembleRMS.covy", "Auto-covariance of squares written to EnsembleRMS.covy", rza, rz,
                       dt);
        varMSe = pooled_variance(np, w, rza, rz, m, false);
    }
    const double varRMSe = xmse > 0.0 ? 0.25 * varMSe / xmse : 0.0;
    xrmseci = half_width(coef, varRMSe);
    trace::real(diagUnit, "VarMSe=", static_cast<float>(varMSe));
    trace::real(diagUnit, "VarRMSe=", static_cast<float>(varRMSe));
    trace::real(diagUnit, "xrmseci=", xrmseci);
    trace::real(diagUnit, "xrmselo=", xrmse - xrmseci);
    trace::real(diagUnit, "xrmsehi=", xrmse + xrmseci);
}

void CalcEnsemblePeakStats(int nfrac, int option, std::span<const int> np, int mp, std::span<const float> x, float dt,
                           float prob, int msgUnit, int diagUnit, RecordPeakStats& r, int& ierr) {
    constexpr std::string_view kName = "CalcEnsemblePeakStats";
    r = RecordPeakStats{};
    if (nfrac < 1) {
        library_error(msgUnit, kName, "invalid peak frequency=", nfrac);
        ierr = 1;
    }
    if (option != 0 && option != 1) {
        library_error(msgUnit, kName, "invalid statistics option=", option);
        ierr = 1;
    }
    if (!ensemble_start(kName, np, mp, true, prob, msgUnit, diagUnit, ierr)) return;
    const int npmax = largest(np);
    float coef = 0.0F;
    if (option == 0) {
        core::getGaussPDFka(prob, coef);
        trace::prob(diagUnit, prob, coef);
    }
    const std::vector<double> w = weights(np, diagUnit);
    double xmeD = 0.0;
    record_means(np, mp, x, w, xmeD);
    const float xme = static_cast<float>(xmeD);
    trace::real(diagUnit, "xme=", xme);
    Lags ra;
    if (option == 0) {
        std::vector<Lags> rx;
        lag_tables(np, mp, x, xme, npmax / 2, w, rx, ra);
        trace_lag0(diagUnit, ra, rx);
        write_lag_file(diagUnit, "EnsemblePeakStats.covx", "Auto-covariance for mean written to EnsemblePeakStats.covx",
                       ra, rx, dt);
    }
    PeakList all, bot, top;
    GetPeaks(np, mp, x, xme, diagUnit, all, bot, top);
    if (diagUnit > 0) {
        core::write(diagUnit, "(3(a,i7))", "Npks=", all.count(), " Npksb=", bot.count(), " Npkst=", top.count());
    }
    // Fewer than two envelope points give the length of no crossing, M.
    int ndti = 0;
    if (option == 0 && all.count() > nfrac) ndti = DependenceSteps(ra, diagUnit);
    PeakAverages(nfrac, option, all, top, bot, ndti, coef, diagUnit,
                 {"xpkNe=", "xpkNeci=", "xpkNte=", "xpkNteci=", "xpkNbe=", "xpkNbeci="}, r);
}

void CalcEnsembleAutoCov(std::span<const int> np, int mp, std::span<const float> x, float dt, float indepLevel,
                         int msgUnit, int diagUnit, EnsembleAutoCovResult& r, int& ierr) {
    constexpr std::string_view kName = "CalcEnsembleAutoCov";
    r.ndti = 0;
    r.dti = 0.0F;
    if (!ensemble_start(kName, np, mp, false, 0.0F, msgUnit, diagUnit, ierr)) return;
    const int npmax = largest(np);
    const std::vector<double> w = weights(np, diagUnit);
    double xme = 0.0;
    record_means(np, mp, x, w, xme);
    trace::real(diagUnit, "xme=", static_cast<float>(xme));
    const int M = npmax / 2;
    r.nlag = M;
    std::vector<Lags> rx;
    Lags ra;
    lag_tables(np, mp, x, xme, M, w, rx, ra);
    trace_lag0(diagUnit, ra, rx);
    write_lag_file(diagUnit, "EnsembleAutocorr.covx", "Auto-covariance written to EnsembleAutocorr.covx", ra, rx, dt);
    r.Rax.assign(ra.begin(), ra.end());
    r.Raxe = M - 1 > 0 ? envelope(ra) : std::vector<std::array<float, 2>>{};
    const auto& e = r.Raxe;
    const int nenv = static_cast<int>(e.size());
    if (nenv == 0) return;
    const float L = indepLevel;
    const auto val = [&](int j) { return e[static_cast<std::size_t>(j - 1)][1]; };
    const auto lag = [&](int j) { return e[static_cast<std::size_t>(j - 1)][0]; };
    // Point 2 is only compared with the level; the lowest point is sought from point 3 on.
    float rmin = val(1);
    int kmin = 1, crossing = 0;
    if (nenv >= 2) {
        int j = 2;
        if (val(2) <= L) {
            crossing = 2;
        } else {
            while (j < nenv) {
                ++j;
                if (val(j) < rmin) {
                    kmin = j;
                    rmin = val(j);
                }
                if (val(j) <= L) {
                    crossing = j;
                    break;
                }
            }
        }
    }
    if (crossing == 0) {
        r.ndti = static_cast<int>(lag(kmin));
        r.dti = static_cast<float>(r.ndti) * dt;
        if (diagUnit > 0) core::write(diagUnit, "(a,i5,f7.4)", "Envelope cutoff: kmin,Rmin=", kmin, rmin);
    } else {
        const int j = crossing;
        const float span = val(j - 1) - val(j);
        // Two equal envelope values leave no slope: the lag of the point that reached the level.
        const float d1 = span != 0.0F ? (L - val(j)) / span : 0.0F;
        const float d2 = span != 0.0F ? (val(j - 1) - L) / span : 1.0F;
        // A flat or undefined envelope (a constant record) gives no length: every sample
        // counts as independent.
        float at = d1 * lag(j - 1) + d2 * lag(j);
        if (!std::isfinite(at) || at < 0.0F) at = 0.0F;
        r.ndti = static_cast<int>(at);
        r.dti = at * dt;
        if (diagUnit > 0) core::write(diagUnit, "(a,i5,2f7.4)", "Envelope cutoff: k,d1,d2=", j, d1, d2);
    }
    if (diagUnit > 0) core::write(diagUnit, "(a,i5,a,f10.3)", "ndti=", r.ndti, " dti=", r.dti);
}

}  // namespace zeview::stats
