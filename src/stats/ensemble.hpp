// ensemble.hpp: the matching of a file just read against the case of the records held.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "ensemble.hpp belongs to zeview_stats, which this library does not link"
#endif

#include "stats/stats.hpp"

namespace zeview::stats {

// Compares the file just read (`r`, its histories filled; the header, the control data and
// the seaway describe it) with the case of the records held, writes the verdict, empties
// the list when the verdict resets the ensemble, appends the file and drops the cached
// ensemble statistics. ensembleMode 1: the caller vouches for a realisation (case
// description, ISEA, NWAVE compared); 3 (and any other value): the case description, speed
// and wave components decide.
void MatchEnsembleCase(int ensembleMode, DataRecord&& r);

}  // namespace zeview::stats
