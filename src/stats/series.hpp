// series.hpp: the statistics library: statistics of one sampled series (mean, extremes,
// variance, time averages, averages of the 1/N highest maxima between level crossings),
// record statistics with confidence half-widths from the record's own autocovariance, peaks
// of half-cycles and the average of the 1/N highest of them, median and mode, and the
// removal of a running mean.
//
// Values are single precision; sums are carried in double. The library keeps no state.
// Routines with an error flag `ierr` set it to 1 on a refused call and never clear it: a
// positive flag on entry makes them return with zero results. `msgUnit` receives their
// error messages; a `diagUnit` above 0 writes a trace there and the diagnostic files
// (RecordStats.covx, RecordPeakStats.covx, GetPeaks.pksb, GetPeaks.pkst) on unit 66 (66
// itself: the trace only).
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "series.hpp belongs to zeview_stats, which this library does not link"
#endif

#include <array>
#include <span>
#include <vector>

namespace zeview::stats {

// --- one series ------------------------------------------------------------------------
// Mean of X (0 for no samples).
void CalcMean(std::span<const float> x, float& mean);
// Smallest and largest of X (X must hold a sample).
void CalcMinMax(std::span<const float> x, float& xmin, float& xmax);
// The largest magnitude of a series with extremes XMIN and XMAX ("Maximum (ABS)"): 0 for a
// series that is 0 throughout, never the -0 that -XMIN gives.
float MaxAbs(float xmin, float xmax);
// Sum of (X - MEAN)^2 divided by n - 1; 0 for n <= 1. In double for a caller that writes
// what follows from it: the variance of values below 1e-19 is below single precision's range.
void CalcSumSqDev(std::span<const float> x, float mean, float& var);
// The same as it is summed, in double: a variance single precision does not hold, and the
// deviation that is its root.
void CalcSumSqDev(std::span<const float> x, double mean, double& var);
// Trapezoidal time average over the steps whose time goes forward; MEAN is left as it was
// when there is none.
void CalcForwardTrapz(std::span<const float> t, std::span<const float> x, float& mean);
// Root of the trapezoidal time average of (X - LEVEL)^2 over the forward steps; status 1
// and 0 when there is none.
void CalcRMS(std::span<const float> t, std::span<const float> x, float level, float& rms, int& status);

// Caller-owned scratch of CalcLevelCrossings; it grows as needed.
struct CrossingWork {
    std::vector<float> maxima, minima, amplitudes;
    std::vector<int> crossings;
};
// Averages of the 1/N highest maxima (TOP), lowest minima (BOT) and largest amplitudes
// (AMP) of the half-cycles between crossings of LEVEL (a sample at the level counts as
// above it). A list of k = int(count/N + 0.5) < 1 gives the level (TOP, BOT) or 0 (AMP).
// Status 1 no maximum or no minimum, 2 fewer than 40 of either, else 0.
void CalcLevelCrossings(int nfrac, std::span<const float> x, float level, float& top, float& bot, float& amp,
                        CrossingWork& work, int& status);
// Time averages of X between the first and last up-crossing of LEVEL (MEANUP) and between
// the first and last crest (MEANPEAK); each the level when there are not two; status 1 then.
void CalcUpcrossPeaks(std::span<const float> t, std::span<const float> x, float level, float& meanUp,
                      float& meanPeak, int& status);

// --- variance of a correlated estimate ------------------------------------------------
// Variance of an estimate from a correlated series of N samples with autocovariance R:
// R(0)/n + (2/n) sum_{k=1}^{m-1} (1 - k/m) R(k), m = int(sqrt(n)).
double CorrelatedVariance(const std::vector<double>& r, int n);
// The same with the cut-off lag M given.
double CorrelatedVariance(const std::vector<double>& r, int n, int m);

// --- record statistics -------------------------------------------------------------------
struct RecordStats {
    float xm = 0, xv = 0, xs = 0;        // mean, sample variance, standard deviation
    float xmci = 0, xvci = 0, xsci = 0;  // half-widths of their confidence intervals
    float xmin = 0, xmax = 0;
};
// OPTION 1 all, 2 mean with its half-width and the extremes, 3 without half-widths.
void CalcRecordStats(int option, std::span<const float> x, float dt, float prob, int msgUnit, int diagUnit,
                     RecordStats& r, int& ierr);
// Root mean square about zero (divisor n - 1) and, for OPTION 1, its half-width.
void CalcRecordRMS(int option, std::span<const float> x, float prob, int msgUnit, int diagUnit, float& xrms,
                   float& xrmsci, int& ierr);

// --- peaks -------------------------------------------------------------------------------
// Peaks in time order: (record, step) from 1, and the value.
struct PeakList {
    std::vector<std::array<int, 2>> location;
    std::vector<float> value;
    int count() const { return static_cast<int>(value.size()); }
};
// Peaks of the completed half-cycles about LEVEL of NR records: record r holds NP(r)
// samples at X((r-1) MP + 1 ..). ALL gets the amplitudes, BOT the troughs, TOP the crests.
void GetPeaks(std::span<const int> np, int mp, std::span<const float> x, float level, int diagUnit, PeakList& all,
              PeakList& bot, PeakList& top);
// Mean of the 1/N highest of FACT * value (FACT -1 for troughs) and, for OPTION 0, its
// half-width from the autocovariance within clusters of peaks at most NDTI steps apart.
// The caller sees to count > N >= 1.
void CalcPeakAvgN(int nfrac, int option, const PeakList& peaks, float fact, int ndti, float probCoef, int diagUnit,
                  float& xpkN, float& xpkNci);
struct RecordPeakStats {
    float xpkN = 0, xpkNb = 0, xpkNt = 0;        // amplitudes, troughs, crests
    float xpkNci = 0, xpkNbci = 0, xpkNtci = 0;  // their half-widths
};
// Peak statistics of one record about its mean; OPTION 0 with half-widths, 1 without.
void CalcRecordPeakStats(int nfrac, int option, std::span<const float> x, int mp, float dt, float prob,
                         int msgUnit, int diagUnit, RecordPeakStats& r, int& ierr);
// The dependence length in steps from the autocovariance R(0..M): where the envelope of
// |R(k)/R(0)| (its strict local maxima) falls to 0.05; M when it never does.
int DependenceSteps(const std::vector<double>& r, int diagUnit);

// --- ensembles ---------------------------------------------------------------------------
// Records of an ensemble: record r (from 1) holds NP(r) samples at X((r-1) MP + 1 ..). Each
// record weighs NP(r) / sum NP; a record's statistics equal those of a one-record ensemble.
// Schemes of the half-widths: NRLARGE < 0 the scatter of the record values ("large # of
// records") from 30 records on, 0 always the ensemble-averaged autocovariance ("small # of
// records"), > 0 the scatter from NRLARGE records on.
bool LargeRecordScheme(int nrLarge, int nr);

struct EnsembleStatsResult {
    float xme = 0, xve = 0, xse = 0;        // pooled mean, variance, standard deviation
    float VarMe = 0, VarVe = 0;             // variances of the pooled mean and variance
    float xmeci = 0, xveci = 0, xseci = 0;  // their half-widths
    float xmin = 0, xmax = 0;
};
// OPTION 1 all, 2 the mean with its half-width, 3 without half-widths. Variances about the
// pooled mean with divisor n - 1 per record.
void CalcEnsembleStats(int option, std::span<const int> np, int mp, std::span<const float> x, float dt, float prob,
                       int nrLarge, int msgUnit, int diagUnit, EnsembleStatsResult& r, int& ierr);
// Pooled root mean square (record mean squares with divisor n - 1) and, for OPTION 1, its
// half-width.
void CalcEnsembleRMS(int option, std::span<const int> np, int mp, std::span<const float> x, float dt, float prob,
                     int nrLarge, int msgUnit, int diagUnit, float& xrmse, float& xrmseci, int& ierr);
// Peak statistics about the pooled mean; OPTION 0 with half-widths, 1 without.
void CalcEnsemblePeakStats(int nfrac, int option, std::span<const int> np, int mp, std::span<const float> x, float dt,
                           float prob, int msgUnit, int diagUnit, RecordPeakStats& r, int& ierr);
// The record-weighted autocovariance about the pooled mean, RAX(0..M), M = max NP / 2, its
// envelope (lag, |RAX/RAX(0)| at the strict local maxima) and the dependence length NDTI
// (steps) and time DTI where the envelope falls to INDEP_LEVEL; with no crossing, the lag
// of the lowest envelope point. NLAG = M. Nothing is written for an ensemble without samples.
struct EnsembleAutoCovResult {
    int nlag = 0;
    std::vector<float> Rax;                    // lags 0..nlag
    std::vector<std::array<float, 2>> Raxe;    // envelope points: lag in steps, value
    int ndti = 0;
    float dti = 0.0F;
};
void CalcEnsembleAutoCov(std::span<const int> np, int mp, std::span<const float> x, float dt, float indepLevel,
                         int msgUnit, int diagUnit, EnsembleAutoCovResult& r, int& ierr);

// --- median, mode, running mean ----------------------------------------------------------
void CalcRecordMedian(std::span<const float> x, float& median);
// Records of an ensemble: record r holds NP(r) samples at X((r-1) MP + 1 ..).
void CalcEnsembleMedian(std::span<const int> np, int mp, std::span<const float> x, float& median);
void CalcRecordMode(std::span<const float> x, float& mode);
// Also writes its histogram on unit 64 when that unit is open.
void CalcEnsembleMode(std::span<const int> np, int mp, std::span<const float> x, float& mode);
// Y = X less the mean of a centred window of M samples (M + 1 for even M), shrinking
// towards the ends; Y may be X.
void RemoveRunningMean(std::span<const float> x, std::span<float> y, int m);

}  // namespace zeview::stats
