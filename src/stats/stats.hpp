// stats.hpp: the record list (one record per file read, one of them current) and the
// store of ensemble statistics, with the operations that release or update them.
#pragma once

#include <array>
#include <vector>

namespace zeview::stats {

// One file read. Steps count from 1.
struct DataRecord {
    int lastStep = 0;   // last step in use, after trimming
    int firstStep = 0;  // first step in use
};

struct RecordList {
    std::vector<DataRecord> records;  // entries 1..nrec in use (records[0] is record 1)
    int nrec = 0;                     // records held; 0 when the list is empty
    int currec = 0;                   // the current record; 0 when the list is empty
    int maxrec = 0;                   // allocated size of records
    std::array<int, 4> match_words{0, -1, -1, -1};  // ensemble matching state
};

// Cached results of the ensemble statistics and autocorrelation; a key of 0 holds nothing.
struct EnsembleStatsData {
    int stat_qnt = 0;
    int stat_nfrac = 0;
    int cache_skip_initial = 0;
    int cache_skip_terminal = 0;
    int eac_iqnt = 0;
    int eac_icomp = 0;
    std::vector<int> comp_state;  // per component: what the arrays hold
};

RecordList& record_list();
EnsembleStatsData& ensemble_stats_data();

// Releases every record and the list: nrec, currec and maxrec become 0.
void FreeRecords();
// Stores first_step and NSTEP of the header in the current record (nothing when empty).
void SaveRecordSteps();
// Drops the cached ensemble results: both keys 0, the arrays released.
void FreeEnsembleStats();

}  // namespace zeview::stats
