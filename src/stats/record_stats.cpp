// record_stats.cpp: statistics of one record with confidence half-widths (CalcRecordStats,
// CalcRecordRMS), median and mode of a record and of an ensemble, and the removal of a
// running mean.
//
// Half-widths: probCoef sqrt(Var), probCoef the two-sided normal quantile of the
// probability, Var the variance of the estimate from the record's own autocovariance up to
// the lag m = int(sqrt(n)) with triangular weights (CorrelatedVariance):
//   mean      u = x - xm                Var falls back to R(0)/n unless it is positive
//   variance  u = (x - xm)^2 - xv       Var falls back to R(0)/n when it is negative
//   st. dev.  VarS = Var(variance) / (4 xv)
//   RMS       u = x^2 - xms, xms = sum x^2 / (n - 1); VarRMS = Var(xms) / (4 xms)
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/timeseries.hpp"
#include "stats/lib_trace.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"

namespace zeview::stats {

namespace {

float record_half_width(float coef, double var) { return coef * static_cast<float>(std::sqrt(std::max(var, 0.0))); }

// The lags 1 .. min(M, 5) of the autocovariance on one trace line.
void trace_lags(int unit, const std::vector<double>& r, int M) {
    if (unit <= 0) return;
    std::vector<float> v;
    for (int k = 1; k <= std::min(M, 5) && k < static_cast<int>(r.size()); ++k) v.push_back(static_cast<float>(r[static_cast<std::size_t>(k)]));
    core::write(unit, "(a,20g14.6)", "Rx()=", v);
}

}  // namespace

// The lag table of a diagnostic file: lag time and autocovariance, one line a lag.
void write_lag_table(int diagUnit, std::string_view name, std::string_view message, const std::vector<double>& r,
                     float dt) {
    if (diagUnit <= 0 || diagUnit == trace::DIAG_FILE_UNIT || !trace::open_file(name)) return;
    core::write_line(diagUnit, message);
    for (std::size_t k = 0; k < r.size(); ++k) {
        core::write(trace::DIAG_FILE_UNIT, "(2g14.6)", static_cast<float>(k) * dt, static_cast<float>(r[k]));
    }
}

double CorrelatedVariance(const std::vector<double>& r, int n) {
    return CorrelatedVariance(r, n, static_cast<int>(std::sqrt(static_cast<float>(n))));
}

double CorrelatedVariance(const std::vector<double>& r, int n, int m) {
    if (n <= 0 || r.empty()) return 0.0;
    double s = 0.0;
    for (int k = 1; k <= m - 1 && k < static_cast<int>(r.size()); ++k) {
        s += (1.0 - static_cast<double>(k) / m) * r[static_cast<std::size_t>(k)];
    }
    return r[0] / n + 2.0 / n * s;
}

void check_probability(float prob, std::string_view text, int msgUnit, int& ierr) {
    if (prob > 0.0F && prob < 1.0F) return;
    core::note_failure();  // the text may be composed (the routine's name)
    core::write(msgUnit, msg::LIB_REAL_ITEM, text, prob);
    ierr = 1;
}

bool library_start(int ierr, std::size_t np, int diagUnit, float prob, bool coef_wanted, float& coef) {
    coef = 0.0F;
    if (ierr > 0) return false;
    if (np == 0) {
        if (diagUnit > 0) core::write_line(diagUnit, msg::NO_DATA);
        return false;
    }
    trace::count(diagUnit, "np=", static_cast<int>(np));
    if (coef_wanted) {
        core::getGaussPDFka(prob, coef);
        trace::prob(diagUnit, prob, coef);
    }
    return true;
}

void CalcRecordStats(int option, std::span<const float> x, float dt, float prob, int msgUnit, int diagUnit,
                     RecordStats& r, int& ierr) {
    r = RecordStats{};
    if (option < 1 || option > 3) {
        core::write(msgUnit, msg::LIB_INT_ITEM, msg::RS_BAD_OPTION, option);
        if (option == 0 || option == 4) core::write_line(msgUnit, msg::RS_PEAKS_MOVED);
        ierr = 1;
    }
    check_probability(prob, msg::RS_BAD_PROB.text(), msgUnit, ierr);
    float coef = 0.0F;
    if (!library_start(ierr, x.size(), diagUnit, prob, option != 3, coef)) return;
    const int np = static_cast<int>(x.size());
    double sum = 0.0;
    float xmin = 1.0e20F, xmax = -1.0e20F;
    for (const float v : x) {
        sum += v;
        xmin = std::min(xmin, v);
        xmax = std::max(xmax, v);
    }
    const double xm = sum / np;
    r.xm = static_cast<float>(xm);
    r.xmin = xmin;
    r.xmax = xmax;
    trace::real(diagUnit, "xm=", r.xm);

    double xv = 0.0;
    if (option != 2) {
        double ss = 0.0;
        for (const float v : x) ss += (v - xm) * (v - xm);
        xv = np > 1 ? ss / (np - 1) : 0.0;
        r.xv = static_cast<float>(xv);
        if (r.xv > 0.0F) r.xs = std::sqrt(r.xv);
        trace::real(diagUnit, "xv=", r.xv);
        trace::real(diagUnit, "xs=", r.xs);
    }
    if (option == 3) return;

    const int m = static_cast<int>(std::sqrt(static_cast<float>(np)));
    trace::count(diagUnit, "m =", m);
    const int M = std::max(np / 2, m);
    // The lags past m serve only the diagnostic file.
    std::vector<double> rx;
    core::AutoCovarianceLags(x, xm, diagUnit > 0 ? M : std::max(m, 1), rx);
    trace_lags(diagUnit, rx, M);
    write_lag_table(diagUnit, "RecordStats.covx", msg::COVX_RECORD, rx, dt);
    double varM = CorrelatedVariance(rx, np);
    if (!(varM > 0.0)) varM = rx[0] / np;
    r.xmci = record_half_width(coef, varM);
    trace::real(diagUnit, "xmci=", r.xmci);
    trace::real(diagUnit, "xmlo=", r.xm - r.xmci);
    trace::real(diagUnit, "xmhi=", r.xm + r.xmci);
    if (option != 1) return;

    std::vector<double> y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) y[i] = (x[i] - xm) * (x[i] - xm) - xv;
    std::vector<double> ry;
    core::AutoCovarianceLags(std::span<const double>(y), 0.0, m, ry);
    double varV = CorrelatedVariance(ry, np);
    if (varV < 0.0) varV = ry[0] / np;
    r.xvci = record_half_width(coef, varV);
    const double varS = xv > 0.0 ? 0.25 * varV / xv : 0.0;
    r.xsci = record_half_width(coef, varS);
    trace::real(diagUnit, "xvci=", r.xvci);
    trace::real(diagUnit, "xvlo=", r.xv - r.xvci);
    trace::real(diagUnit, "xvhi=", r.xv + r.xvci);
    trace::real(diagUnit, "VarS=", static_cast<float>(varS));
    trace::real(diagUnit, "xsci=", r.xsci);
    trace::real(diagUnit, "xslo=", r.xs - r.xsci);
    trace::real(diagUnit, "xshi=", r.xs + r.xsci);
}

void CalcRecordRMS(int option, std::span<const float> x, float prob, int msgUnit, int diagUnit, float& xrms,
                   float& xrmsci, int& ierr) {
    xrms = 0.0F;
    xrmsci = 0.0F;
    if (option != 1 && option != 2) {
        core::write(msgUnit, msg::LIB_INT_ITEM, msg::RMS_BAD_OPTION, option);
        ierr = 1;
    }
    check_probability(prob, msg::RMS_BAD_PROB.text(), msgUnit, ierr);
    float coef = 0.0F;
    if (!library_start(ierr, x.size(), diagUnit, prob, option == 1, coef)) return;
    const int np = static_cast<int>(x.size());
    double ss = 0.0;
    for (const float v : x) ss += static_cast<double>(v) * v;
    // The divisor is n - 1; one sample divides by 1.
    const double xms = ss / std::max(np - 1, 1);
    trace::real(diagUnit, "xms=", static_cast<float>(xms));
    if (xms > 0.0) xrms = static_cast<float>(std::sqrt(xms));
    trace::real(diagUnit, "xrms=", xrms);
    if (option != 1) return;
    const int m = static_cast<int>(std::sqrt(static_cast<float>(np)));
    trace::count(diagUnit, "m =", m);
    std::vector<double> z(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) z[i] = static_cast<double>(x[i]) * x[i] - xms;
    std::vector<double> rz;
    core::AutoCovarianceLags(std::span<const double>(z), 0.0, m, rz);
    double varMS = CorrelatedVariance(rz, np);
    if (varMS < 0.0) varMS = rz[0] / np;
    const double varRMS = xms > 0.0 ? 0.25 * varMS / xms : 0.0;
    trace::real(diagUnit, "VarRMS=", static_cast<float>(varRMS));
    xrmsci = record_half_width(coef, varRMS);
    trace::real(diagUnit, "xrmsci=", xrmsci);
    trace::real(diagUnit, "xrmslo=", xrms - xrmsci);
    trace::real(diagUnit, "xrmshi=", xrms + xrmsci);
}

// --- median and mode ---------------------------------------------------------------------

namespace {

// The samples of the records with samples, one after another.
std::vector<float> pooled(std::span<const int> np, int mp, std::span<const float> x) {
    std::vector<float> v;
    for (std::size_t r = 0; r < np.size(); ++r) {
        if (np[r] <= 0) continue;
        const auto first = x.begin() + static_cast<std::ptrdiff_t>(r * static_cast<std::size_t>(mp));
        v.insert(v.end(), first, first + np[r]);
    }
    return v;
}

// Element (n + 1) / 2 of the samples in descending order: the larger middle one for even n.
float median_of(std::vector<float>& v) {
    if (v.empty()) return 0.0F;
    const auto pos = v.begin() + static_cast<std::ptrdiff_t>((v.size() + 1) / 2 - 1);
    std::nth_element(v.begin(), pos, v.end(), std::greater<>());
    return *pos;
}

// Mean of the samples in the fullest bin (the first of equal ones) of a histogram of bin
// width h = 3.5 sd / n^(1/3) (variance with divisor n) centred on the range. `lo`, `hi`
// are the extremes; `hist` writes the histogram on unit 64.
float mode_of(std::span<const float> v, float lo, float hi, bool hist) {
    const int n = static_cast<int>(v.size());
    double s = 0.0;
    for (const float a : v) s += a;
    const double mean = s / n;
    double ss = 0.0;
    for (const float a : v) ss += (a - mean) * (a - mean);
    const double var = ss / n;
    if (var < 1.0e-10) return static_cast<float>(mean);
    const float h = static_cast<float>(3.5 * std::sqrt(var) / std::cbrt(static_cast<double>(n)));
    const int nb = static_cast<int>((hi - lo) / h) + 1;
    const float e0 = lo - (static_cast<float>(nb) * h - (hi - lo)) * 0.5F;
    std::vector<int> count(static_cast<std::size_t>(nb), 0);
    std::vector<double> sum(static_cast<std::size_t>(nb), 0.0);
    for (const float a : v) {
        const int b = std::clamp(static_cast<int>((a - e0) / h) + 1, 1, nb);
        ++count[static_cast<std::size_t>(b - 1)];
        sum[static_cast<std::size_t>(b - 1)] += a;
    }
    if (hist && core::is_open(64)) {
        core::write_line(64, "CalcEnsembleMode: histogram");
        for (int b = 1; b <= nb; ++b) {
            const float frac = static_cast<float>(count[static_cast<std::size_t>(b - 1)]) / static_cast<float>(n);
            core::write(64, "(2g12.4)", e0 + static_cast<float>(b - 1) * h, frac);
            core::write(64, "(2g12.4)", e0 + static_cast<float>(b) * h, frac);
        }
    }
    const auto best = std::max_element(count.begin(), count.end());  // the first of equal counts
    const auto b = static_cast<std::size_t>(best - count.begin());
    return static_cast<float>(sum[b] / count[b]);
}

}  // namespace

void CalcRecordMedian(std::span<const float> x, float& median) {
    std::vector<float> v(x.begin(), x.end());
    median = median_of(v);
}

void CalcEnsembleMedian(std::span<const int> np, int mp, std::span<const float> x, float& median) {
    std::vector<float> v = pooled(np, mp, x);
    median = median_of(v);
}

void CalcRecordMode(std::span<const float> x, float& mode) {
    mode = 0.0F;
    if (x.empty()) return;
    float lo = x[0], hi = x[0];
    for (const float a : x) {
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    mode = mode_of(x, lo, hi, false);
}

void CalcEnsembleMode(std::span<const int> np, int mp, std::span<const float> x, float& mode) {
    mode = 0.0F;
    const std::vector<float> v = pooled(np, mp, x);
    if (v.empty()) return;
    float lo = 1.0e20F, hi = -1.0e20F;
    for (const float a : v) {
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    mode = mode_of(v, lo, hi, true);
}

// --- running mean ------------------------------------------------------------------------

void RemoveRunningMean(std::span<const float> x, std::span<float> y, int m) {
    const int n = static_cast<int>(x.size());
    if (m <= 1) {
        std::copy(x.begin(), x.end(), y.begin());
        return;
    }
    if (n <= 0) return;
    if (n <= 2) {
        y[0] = 0.0F;
        y[static_cast<std::size_t>(n - 1)] = 0.0F;
        return;
    }
    // Prefix sums: every window mean in O(1), all formed before Y (which may be X) is written.
    std::vector<double> ps(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 0; i < n; ++i) ps[static_cast<std::size_t>(i) + 1] = ps[static_cast<std::size_t>(i)] + x[static_cast<std::size_t>(i)];
    std::vector<float> out(static_cast<std::size_t>(n), 0.0F);
    const int h = std::min(m, n) / 2;
    for (int i = 2; i <= n - 1; ++i) {
        const int hi = std::min({h, i - 1, n - i});
        const double mean = (ps[static_cast<std::size_t>(i + hi)] - ps[static_cast<std::size_t>(i - hi - 1)]) / (2 * hi + 1);
        out[static_cast<std::size_t>(i - 1)] = static_cast<float>(x[static_cast<std::size_t>(i - 1)] - mean);
    }
    std::copy(out.begin(), out.end(), y.begin());
}

}  // namespace zeview::stats
