// crossings.hpp: the ensemble-averaged autocorrelation with its dependence time, and the
// crossing statistics over the records of the ensemble: up-crossings of a range of levels,
// exceedance episodes of a threshold with their rate and confidence interval, and the
// block scheme of exceedances.
//
// The counting works on plain series (times in output time units, values, the record's own
// step of the first sample), so that it can be tried without records; the routines with a
// dialogue gather the series from the ensemble data. Rates and times are per unit of time
// whatever the plot's abscissa shows, and every step number is the record's own.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "crossings.hpp belongs to zeview_stats, which this library does not link"
#endif

#include <array>
#include <span>
#include <vector>

namespace zeview::stats {

// The ensemble-averaged autocorrelation of component ICOMP (0 means 1) of quantity IQNT,
// kept in ensemble_autocorr_data() until its key changes. MODE -1 and 3 compute only; 0 the
// console dialogue (the independence level, then a file, the screen or PLOT); 1 the table
// and the dependence line on UNIT, 2 the dependence line only; a unit other than 6 is
// closed. IERR 1: not available, failed, QUIT or a failed write.
void EnsembleAutocorrelation(int mode, int iqnt, int icomp, int unit, int& ierr);

// One record's samples in time order.
struct Series {
    std::span<const float> t;  // time of each sample, output units
    std::span<const float> v;  // value of each sample
    int first_step = 1;        // the record's step of sample 1
};

// The samples, time and extremes of the records with samples.
struct DataRange {
    long long nsamples = 0;
    float T = 0.0F;  // total time: the sum of each record's last less first time
    float xmin = 1.0E+20F, xmax = -1.0E+20F, mean = 0.0F;
};
DataRange SeriesRange(std::span<const Series> s);

// The dependence length in steps: GIVEN when it is 1 or more, else the autocorrelation's
// NDTI; never negative (a length that is not a number or negative counts as 0: every
// crossing independent).
int DependenceLength(int given, float ndti);

// The levels of thresholds LO, HI, INC: LO..HI by INC (at least 2, at most 1000 levels, the
// last one HI); one level when LO = HI; LO and HI when INC is not positive.
std::vector<float> UpcrossingLevels(float lo, float hi, float inc);

// Crossings of LEVEL away from MEAN (up-crossings when MEAN <= LEVEL, else down-crossings):
// the total, those at least D steps after the record's previous crossing, and the fewest
// and most in one record.
struct LevelCount {
    int total = 0, independent = 0, fewest = 0, most = 0;
};
LevelCount CountCrossings(std::span<const Series> s, float level, float mean, int d);

// Exceedance episodes of THRESHOLD with crossing option OPTION (1: beyond T or -T, 2: at or
// above T, 3: at or below T): episodes begun, independent ones (begun at least D steps after
// the last independent one of the record), the time spent beyond the threshold, and the
// start of each independent episode.
struct Episode {
    int record = 0;  // from 1
    int step = 0;    // the record's own step of the first sample beyond the threshold
    float time = 0.0F;  // interpolated crossing time
};
struct Exceedances {
    int total = 0, independent = 0;
    float time_beyond = 0.0F;
    std::vector<Episode> list;
};
Exceedances FindExceedances(std::span<const Series> s, float threshold, int option, int d);

// The normal approximation of the interval of K independent exceedances in N trials at
// probability PROB: K -/+ ka sqrt(N p (1 - p)), p = K/N, the low end at least 0; 0 and 0
// when K is 0.
void ExceedanceInterval(int k, long long n, float prob, float& low, float& high);

// Blocks of a record of N samples for a block length D (D below 1 counts as 1): one block
// when N <= D, else N / D blocks that split the samples evenly; (first, last) from 1.
std::vector<std::array<int, 2>> BlockBounds(int n, int d);

// Every block of every record, in order, with its extremes.
struct Block {
    int record = 0, first = 0, last = 0;  // samples from 1
    float min = 0.0F, max = 0.0F;
};
std::vector<Block> MakeBlocks(std::span<const Series> s, int d);
// Whether a block exceeds THRESHOLD for crossing option OPTION (strict comparisons).
bool BlockExceeds(const Block& b, float threshold, int option);

// The console and script entries. UNIT 0 asks on the console (data range, thresholds or
// threshold, option and dependence length, output file) and waits for RETURN; any other
// unit receives the table without a question and is closed unless it is 6. QUIT 1: nothing
// written (quantity not available, QUIT, or a write that failed).
void UpcrossingStats(const std::array<float, 3>& thresholds, int iqnt, int icomp, int unit, int& quit);
// SELECTION: 0 the report (and exceedance.list), 1 the rate with its interval, 2 the rate,
// 3 the number, 4 the time fraction, 5 the time, 6 the list of independent exceedances on
// UNIT; any other value as 0.
void ExceedanceRate(float threshold, int iqnt, int icomp, int ndep, int option, int unit, int selection, int& quit);
void BlockExceedanceRate(float threshold, int iqnt, int icomp, int ndep, int option, int unit, int& quit);

}  // namespace zeview::stats
