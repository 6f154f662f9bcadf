// record_list.cpp: the record list: appending the file just read as a record, holding a
// file outside the ensemble, releasing records and making another record current.
#include <algorithm>
#include <new>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/ycutloads.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "records/messages.hpp"
#include "records/stats.hpp"

namespace zeview::stats {

namespace {

// Entries 1..n of src into dst, never past either.
void copy_waves(std::vector<float>& dst, const std::vector<float>& src, int n) {
    const auto m = std::min({static_cast<std::size_t>(std::max(n, 0)), dst.size(), src.size()});
    std::copy_n(src.begin(), m, dst.begin());
}

// The wave components and the realisation of the seaway read.
void take_seaway(DataRecord& r) {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const auto nw = static_cast<std::size_t>(std::max(sd.NWAVE, 1));
    for (std::vector<float>* a : {&r.freqw, &r.phasew, &r.ampw0, &r.headCos, &r.headSin}) a->assign(nw, 0.0F);
    if (sd.NWAVE > 0) {
        copy_waves(r.freqw, w.FREQW, sd.NWAVE);
        copy_waves(r.phasew, w.PHASEW, sd.NWAVE);
        copy_waves(r.ampw0, w.AMPW0, sd.NWAVE);
        copy_waves(r.headCos, w.COSHEADW, sd.NWAVE);
        copy_waves(r.headSin, w.SINHEADW, sd.NWAVE);
    }
    r.iwvrlz = sd.IWVRLZ;
}

}  // namespace

DataRecord& current_record() {
    RecordList& rl = record_list();
    if (rl.currec >= 1 && rl.currec <= std::ssize(rl.records)) return rl.records[static_cast<std::size_t>(rl.currec - 1)];
    // Nothing is loaded: an empty record, emptied again at every call.
    static DataRecord none;
    none = DataRecord{};
    return none;
}

void AppendRecord(DataRecord&& r) {
    RecordList& rl = record_list();
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    try {
        // A record held outside the ensemble gives way.
        if (std::ssize(rl.records) > rl.nrec) rl.records.erase(rl.records.begin() + rl.nrec, rl.records.end());
        // Room: 5 entries at first, then twice the records held; records are moved.
        if (rl.maxrec <= 0) {
            rl.records.reserve(5);
            rl.maxrec = 5;
        } else if (rl.nrec >= rl.maxrec) {
            rl.records.reserve(static_cast<std::size_t>(2 * rl.nrec));
            rl.maxrec = 2 * rl.nrec;
        }
        take_seaway(r);
        rl.records.push_back(std::move(r));
    } catch (const std::bad_alloc&) {
        core::STOPRUN(1, msg::ERR_ALLOC_RECORD.text());
    }
    // The new record is current; the keys describe it.
    rl.nrec = static_cast<int>(rl.records.size());
    rl.currec = rl.nrec;
    // The name whole: two geometry files that differ only far into their names are two.
    rl.keyFGEOM = ctl.FGEOM;
    rl.keyFGEOM.resize(static_cast<std::size_t>(rl.keyFGEOM.find_last_not_of(' ') + 1));
    rl.keyNBCA = ctl.NBCA;
    rl.keyIHM = ctl.IHM;
    rl.keyIVM = ctl.IVM;
    rl.keyITM = ctl.ITM;
    rl.keyNBCY = yc.NBCY;
    rl.keyIHMY = yc.IHMY;
    rl.keyIVMY = yc.IVMY;
    rl.keyITMY = yc.ITMY;
    rl.keyUSHIP = ctl.USHIP;
    rl.keyISEA = sd.ISEA;
    rl.keyNWAVE = sd.NWAVE;
    // The work after the read has just sized the plot's work arrays for these steps.
    rl.alloc_nstep = std::max(rl.records.back().store.last_step_read, 0);
    rl.pointMotionSet = false;
}

void FreeRecords() {
    RecordList& rl = record_list();
    if (rl.currec >= 1 && rl.currec <= std::ssize(rl.records)) {
        DataRecord kept = std::move(rl.records[static_cast<std::size_t>(rl.currec - 1)]);
        std::vector<DataRecord>().swap(rl.records);
        rl.records.push_back(std::move(kept));
        rl.currec = 1;
    } else {
        std::vector<DataRecord>().swap(rl.records);
        rl.currec = 0;
    }
    rl.nrec = 0;
    rl.maxrec = 0;
}

void ReleaseRecords() {
    RecordList& rl = record_list();
    std::vector<DataRecord>().swap(rl.records);
    rl.nrec = 0;
    rl.currec = 0;
    rl.maxrec = 0;
}

void HoldRecordAlone(DataRecord&& r) {
    ReleaseRecords();
    try {
        record_list().records.push_back(std::move(r));
    } catch (const std::bad_alloc&) {
        core::STOPRUN(1, msg::ERR_ALLOC_RECORD.text());
    }
    record_list().currec = 1;
}

void UnloadRecord() {
    RecordList& rl = record_list();
    if (std::ssize(rl.records) > rl.nrec) rl.records.erase(rl.records.begin() + rl.nrec, rl.records.end());
    rl.currec = 0;
}

void SelectRecord(int irec) {
    RecordList& rl = record_list();
    if (irec < 1 || irec > rl.nrec || irec > std::ssize(rl.records)) {
        core::write(6, msg::INVALID_IREC, msg::INVALID_IREC_TEXT, irec, msg::INVALID_IREC_END);
        return;
    }
    if (irec == rl.currec) return;
    rl.currec = irec;
    const int nstep0 = rl.records[static_cast<std::size_t>(irec - 1)].store.last_step_read;
    // A longer record than the plot's work arrays take: they grow (never shrink), at their
    // next use.
    if (rl.alloc_nstep < nstep0) {
        core::write(6, msg::REALLOCATING, msg::REALLOCATING_TEXT, rl.alloc_nstep, msg::REALLOCATING_NSTEP0, nstep0);
        rl.alloc_nstep = nstep0;
        plots::SizePlotArrays(rl.alloc_nstep, false);
    }
    // Point motions are available when they were computed for every record.
    plots::plot_state().point_motion_valid = rl.pointMotionSet;
}

}  // namespace zeview::stats
