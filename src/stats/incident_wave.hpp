// incident_wave.hpp: the incident-wave elevation at the centre of gravity and the origin of
// the current record, for every step read.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "incident_wave.hpp belongs to zeview_stats, which this library does not link"
#endif

#include "records/stats.hpp"

namespace zeview::stats {

// where 0: both points, always computed; 1 the CG, 2 the origin, each only when not yet
// ready. The elevations (non-dimensional) go to the current record's derived histories
// with their ready flags, and the separate incident-wave axis of the plots is set from
// them over the steps in use. report: progress line and the CPU time on the console.
void IncidentWaveCGandOrigin(int where, bool report);

// The elevations of record REC at the CG and/or the origin for its steps read, with the
// seaway's wave components as they stand; the ready flags are set.
void RecordIncidentWave(DataRecord& rec, bool at_cg, bool at_origin);

}  // namespace zeview::stats
