// histogram.hpp: the histogram of one component, for the current record or over the
// ensemble: buckets, counts, axes, moments and a fitted distribution, all kept in
// plots::histogram_settings(). Both paths count with one routine, so a one-record
// ensemble gives the record's histogram.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "histogram.hpp belongs to zeview_stats, which this library does not link"
#endif

#include <span>

#include "stats/tables.hpp"

namespace zeview::stats {

// Counts the records of X (record r holds NP(r) values at X((r-1) MP + 1 ..)) into the
// buckets of histogram_settings(): every n-th value of each record (n the sampling, counted
// from the record's first value), absolute values when asked; the bucket range and the
// axes are fitted when their minimum is not below their maximum. With a distribution the
// moments (divisor N) and the fitted fraction per bucket follow, and "chi2=" on the
// console. STATUS 1 after ERR495 when no value would be counted; nothing changes then.
void CountHistogram(std::span<const int> np, int mp, std::span<const float> x, int& status);

// The histogram of the selected quantity and component over every record of the
// ensemble (the steps skipped for statistics left out). STATUS 1 on failure, after its
// message.
void SetHistogramDataEnsm(int& status);

// The last histogram set up, as the histogram table writer takes it.
HistogramTable HistogramOfSetUp();

}  // namespace zeview::stats
