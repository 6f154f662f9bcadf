// record_list.cpp: the record list and the ensemble statistics store, and the operations
// that release them or store the step range in use.
#include "outfile/outfile.hpp"
#include "stats/stats.hpp"

namespace zeview::stats {

RecordList& record_list() {
    static RecordList list;
    return list;
}

EnsembleStatsData& ensemble_stats_data() {
    static EnsembleStatsData data;
    return data;
}

void FreeRecords() {
    RecordList& r = record_list();
    r.records.clear();
    r.records.shrink_to_fit();
    r.nrec = 0;
    r.currec = 0;
    r.maxrec = 0;
}

void SaveRecordSteps() {
    RecordList& r = record_list();
    if (r.nrec <= 0 || r.currec < 1 || r.currec > static_cast<int>(r.records.size())) return;
    const outfile::OutputHeader& h = outfile::output_header();
    DataRecord& rec = r.records[static_cast<std::size_t>(r.currec - 1)];
    rec.firstStep = h.first_step;
    rec.lastStep = h.NSTEP;
}

void FreeEnsembleStats() {
    EnsembleStatsData& e = ensemble_stats_data();
    e.stat_qnt = 0;
    e.stat_nfrac = 0;
    e.eac_iqnt = 0;
    e.eac_icomp = 0;
    e.comp_state.clear();
    e.comp_state.shrink_to_fit();
}

}  // namespace zeview::stats
