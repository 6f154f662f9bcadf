// ensemble.hpp: the matching of a file just read against the case of the records held.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "ensemble.hpp belongs to zeview_stats, which this library does not link"
#endif

#include <string_view>

#include "records/stats.hpp"

namespace zeview::stats {

// Compares the file just read (`r`, its histories filled; the header, the control data and
// the seaway describe it) with the case of the records held, writes the verdict, empties
// the list when the verdict resets the ensemble, appends the file and drops the cached
// ensemble statistics. ensembleMode 1: the caller vouches for a realisation (case
// description, ISEA, NWAVE compared); 3 (and any other value): the case description, speed
// and wave components decide.
void MatchEnsembleCase(int ensembleMode, DataRecord&& r);

// The incident-wave elevation at the centre of gravity (where 1) or the origin (2) of
// every record of the ensemble that lacks it, each from its own histories and its own
// wave phases; it is kept with the record. verbose: progress on the console.
void IncidentWaveCGandOriginEnsm(int where, bool verbose);

// Whether the ensemble routines take quantity IQNT (1..48) of the loaded file: what the
// records hold for every record (the point quantities only once the point motion of
// every record is filled); never the KIVO and combined point tables (34 to 38) nor the
// forces in ship-fixed axes (41 to 47), which the records do not hold.
bool EnsembleQuantityAvailable(int iqnt);

// Gathers quantity IQNT from every record into ensemble_data(); ISKIP 1 leaves out the
// steps skipped for statistics. False, with a message, for a quantity the records do not
// hold (nothing is gathered then). With REDUCED each component, all its records together,
// is held in the units HoldColumn chooses (EnsembleData::exponent), for statistics computed
// in double.
bool SetEnsembleData(int iqnt, int iskip, bool reduced = false);
// Drops the cached ensemble results when the skip counts or what the gathered data rest on
// (scale factors, smoothing, coordinate convention, abscissa, scheme, probability) changed
// since the last request, and keeps them for the next.
void RefreshEnsembleKeys();

// Statistics of quantity IQNT over the ensemble (and each record), cached per component,
// written as a table or one line (ISTATOPT: -2 compute only, -1 the table with confidence
// intervals, 0 the table of all statistics, 1.. one statistic; NFRAC the N of codes 8 to
// 11). ICOMP 0 every component. IUNIT <= 0 asks for the probability, the file and the
// separator; another unit is written without a question and closed unless it is 6.
// LCI: with half-widths; LREC: the record statistics too (code 0: the record block; a
// single statistic with LCI: the current record's). IERR 1: refused, quit or failed.
void EnsembleStats(int istatopt, int nfrac, int iqnt, int icomp, int iunit, std::string_view label, int nlabel,
                   bool lci, bool lrec, int& ierr);

// The console questions of the tables with confidence intervals: the probability (asked
// until it lies in (0, 1); false on QUIT), and the separator of the table, which goes to
// the plot state (false on QUIT: "Aborting output", the output unit OUT closed unless it is
// the console, a file it made deleted and a file appended to as it was).
bool AskProbability(float& p);
bool AskSeparator(int out);

// The confidence-interval plot data of the plot's statistic and component from the
// results EnsembleStats left (code -2).
void setCIPlotData();

}  // namespace zeview::stats
