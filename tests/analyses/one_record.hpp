// one_record.hpp: the record list holding one record of NSTEP steps from step 1, its times
// and CG positions sized, for analyses run on histories a test sets itself.
#pragma once

#include "outfile/outfile.hpp"
#include "records/stats.hpp"

namespace zeview::testing {

inline outfile::TimeHistoryStore& one_record(int nstep) {
    stats::ReleaseRecords();
    stats::RecordList& rl = stats::record_list();
    rl.records.clear();
    rl.records.emplace_back();
    rl.nrec = rl.currec = rl.maxrec = 1;
    outfile::TimeHistoryStore& st = stats::current_record().store;
    st.first_step = st.first_step_read = 1;
    st.NSTEP = st.last_step_read = nstep;
    st.step_time.resize(static_cast<std::size_t>(nstep));
    st.cg_position.resize(static_cast<std::size_t>(nstep));
    return st;
}

}  // namespace zeview::testing
