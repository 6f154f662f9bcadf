// record_list.cpp: the record list: appending the file just read as a record, releasing
// the list, making another record current (its histories back into the store) and keeping
// the trimmed step range of the current record.
#include <algorithm>
#include <new>
#include <type_traits>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/ycutloads.hpp"
#include "plots/plots.hpp"
#include "seaway/seaway.hpp"
#include "stats/messages.hpp"
#include "stats/stats.hpp"

namespace zeview::stats {

namespace {

// Steps first..last of src into dst (entry s-1 holds step s); never past either array.
template <class T>
void copy_steps(std::vector<T>& dst, const std::vector<T>& src, int first, int last) {
    const int top = std::min({last, static_cast<int>(dst.size()), static_cast<int>(src.size())});
    for (int s = std::max(first, 1); s <= top; ++s) dst[static_cast<std::size_t>(s - 1)] = src[static_cast<std::size_t>(s - 1)];
}

// Sectional loads of steps first..last: kinds 1-3 of cuts 1..nbca, kinds 4-6 of cuts 1..nbcy.
void copy_cut_steps(SectionLoads& dst, const SectionLoads& src, int nbca, int nbcy, int first, int last) {
    const int nsec = std::min(dst.nsec(), src.nsec());
    const int top = std::min({last, dst.nsteps(), src.nsteps()});
    const int na = std::min(nbca, nsec), ny = std::min(nbcy, nsec);
    for (int s = std::max(first, 1); s <= top; ++s) {
        for (int k = 1; k <= 3; ++k)
            for (int j = 1; j <= na; ++j) dst(j, k, s) = src(j, k, s);
        for (int k = 4; k <= 6; ++k)
            for (int j = 1; j <= ny; ++j) dst(j, k, s) = src(j, k, s);
    }
}

// One value per ship of steps first..last.
void copy_ship_steps(ShipValues& dst, const ShipValues& src, int first, int last) {
    const int nship = std::min(dst.nship(), src.nship());
    const int top = std::min({last, dst.nsteps(), src.nsteps()});
    for (int s = std::max(first, 1); s <= top; ++s)
        for (int k = 1; k <= nship; ++k) dst(k, s) = src(k, s);
}

// Entries 1..n of src into dst, never past either.
void copy_waves(std::vector<float>& dst, const std::vector<float>& src, int n) {
    const auto m = std::min({static_cast<std::size_t>(std::max(n, 0)), dst.size(), src.size()});
    std::copy_n(src.begin(), m, dst.begin());
}

// Hands each history array of a record to `f` with the array of the store or of the
// derived histories that holds the same quantity; one list serves both copy directions.
template <class R, class S, class D, class F>
void pair_histories(R& r, S& st, D& dh, F&& f) {
    f(r.time, st.step_time);
    f(r.posCG, st.cg_position);
    f(r.velCG, st.cg_velocity);
    f(r.accShip, st.cg_acceleration);
    f(r.forceGroups, st.force_groups);
    f(r.secForces, st.section_force);
    f(r.secMoments, st.section_moment);
    f(r.rudderCommand, st.rudder_command);
    f(r.rudderAngle, st.rudder_angle);
    f(r.propellerRps, st.propeller_rps);
    f(r.unsteadyMotion, dh.unsteady_motion);
    f(r.velShip, dh.velocity_ship);
    f(r.velGlobal, dh.velocity_global);
    f(r.accGlobal, dh.acceleration_global);
    f(r.maneuvering, dh.maneuvering);
    f(r.forceGroupsShip, dh.force_groups_ship);
}

// Steps first..last of one history, whatever its layout.
template <class T>
void copy_history(T& dst, const T& src, int nbca, int nbcy, int first, int last) {
    if constexpr (std::is_same_v<T, SectionLoads>) {
        copy_cut_steps(dst, src, nbca, nbcy, first, last);
    } else if constexpr (std::is_same_v<T, ShipValues>) {
        copy_ship_steps(dst, src, first, last);
    } else {
        copy_steps(dst, src, first, last);
    }
}

int ncut_now() {
    return std::max({config::control_data().NBCA, modules::ycutloads_data().NBCY, 1});
}

// The working arrays of the store, the derived histories and the plot's work arrays
// again, for n steps (their contents are not kept).
void reallocate_store(int n, int nship) {
    outfile::TimeHistoryStore& st = outfile::time_history_store();
    outfile::DerivedHistories& dh = outfile::derived_histories();
    plots::PlotArrays& pa = plots::plot_arrays();
    const auto un = static_cast<std::size_t>(std::max(n, 0));
    st.step_time.assign(un, 0.0F);
    st.cg_position.assign(un, Vec6{});
    st.cg_velocity.assign(un, Vec6{});
    st.cg_acceleration.assign(un, Vec6{});
    st.force_groups.assign(un, ForceGroups{});
    st.section_force.assign(ncut_now(), n);
    st.section_moment.assign(ncut_now(), n);
    st.rudder_command.assign(nship, n);
    st.rudder_angle.assign(nship, n);
    st.propeller_rps.assign(nship, n);
    for (std::vector<Vec6>* a : {&dh.unsteady_motion, &dh.velocity_ship, &dh.velocity_global, &dh.maneuvering,
                                 &dh.acceleration_global})
        a->assign(un, Vec6{});
    dh.force_groups_ship.assign(un, ForceGroups{});
    dh.point_motion.assign(un, {});
    dh.point_motion_input.assign(un, {});
    dh.missile_load.assign(un, 0.0F);
    dh.wave_cg.assign(un, 0.0F);
    dh.wave_origin.assign(un, 0.0F);
    const auto curves = static_cast<std::size_t>(std::max(plots::plot_state().ncurves_allocated, 0));
    pa.plot_x.assign(un, 0.0F);
    pa.plot_y.assign(un * curves, 0.0F);
    pa.plot_wave.assign(un, 0.0F);
    pa.ac_sample_x.assign(un, 0.0F);
    pa.ac_sample_y.assign(un, 0.0F);
    pa.plot_maxpts = static_cast<int>(un);
    pa.plot_npts = 0;
}

bool derived_hold(int n) {
    const outfile::DerivedHistories& dh = outfile::derived_histories();
    const auto un = static_cast<std::size_t>(std::max(n, 0));
    return dh.unsteady_motion.size() >= un && dh.velocity_ship.size() >= un && dh.velocity_global.size() >= un &&
           dh.maneuvering.size() >= un && dh.acceleration_global.size() >= un && dh.force_groups_ship.size() >= un &&
           dh.point_motion.size() >= un && dh.point_motion_input.size() >= un && dh.missile_load.size() >= un &&
           dh.wave_cg.size() >= un && dh.wave_origin.size() >= un;
}

// The store's arrays can take steps 1..n of a record.
bool store_holds(int n) {
    const outfile::TimeHistoryStore& st = outfile::time_history_store();
    const auto un = static_cast<std::size_t>(std::max(n, 0));
    return st.step_time.size() >= un && st.cg_position.size() >= un && st.cg_velocity.size() >= un &&
           st.cg_acceleration.size() >= un && st.force_groups.size() >= un && st.section_force.nsteps() >= n &&
           st.section_moment.nsteps() >= n && st.rudder_command.nsteps() >= n && st.rudder_angle.nsteps() >= n &&
           st.propeller_rps.nsteps() >= n && derived_hold(n);
}

void fill_record(DataRecord& r) {
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = outfile::time_history_store();
    const outfile::DerivedHistories& dh = outfile::derived_histories();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();

    // Wave components.
    const auto nw = static_cast<std::size_t>(std::max(sd.NWAVE, 1));
    for (std::vector<float>* a : {&r.freqw, &r.phasew, &r.ampw0, &r.headCos, &r.headSin}) a->assign(nw, 0.0F);
    if (sd.NWAVE > 0) {
        copy_waves(r.freqw, w.FREQW, sd.NWAVE);
        copy_waves(r.phasew, w.PHASEW, sd.NWAVE);
        copy_waves(r.ampw0, w.AMPW0, sd.NWAVE);
        copy_waves(r.headCos, w.COSHEADW, sd.NWAVE);
        copy_waves(r.headSin, w.SINHEADW, sd.NWAVE);
    }
    // Step range.
    r.label = h.file_label;
    r.firstStored = h.first_step_read;
    r.iwvrlz = sd.IWVRLZ;
    r.firstStep = h.first_step;
    r.lastStep = h.NSTEP;
    r.nstep0 = h.last_step_read;
    // Per-step arrays.
    const int n = std::max(r.nstep0, 0);
    const auto un = static_cast<std::size_t>(n);
    const int ncut = std::max({ctl.NBCA, yc.NBCY, 1});
    r.time.assign(un, 0.0F);
    for (std::vector<Vec6>* a : {&r.posCG, &r.unsteadyMotion, &r.velCG, &r.velShip, &r.velGlobal, &r.accShip,
                                 &r.accGlobal, &r.maneuvering})
        a->assign(un, Vec6{});
    r.forceGroups.assign(un, ForceGroups{});
    r.forceGroupsShip.assign(un, ForceGroups{});
    r.secMoments.assign(ncut, n);
    r.secForces.assign(ncut, n);
    r.waveAtCG.assign(un, 0.0F);
    r.waveAtOrigin.assign(un, 0.0F);
    const int nship = std::max(st.rudder_command.nship(), 0);
    r.rudderCommand.assign(nship, n);
    r.rudderAngle.assign(nship, n);
    r.propellerRps.assign(nship, n);
    const int f = r.firstStored, l = r.nstep0;
    if (l >= f) {
        pair_histories(r, st, dh, [&](auto& rec, const auto& store) {
            copy_history(rec, store, ctl.NBCA, yc.NBCY, f, l);
        });
    }
    // Incident wave, when it has been evaluated.
    r.waveAtCGSet = h.wave_at_cg_ready;
    r.waveAtOriginSet = h.wave_at_origin_ready;
    if (r.waveAtCGSet && l >= f) copy_steps(r.waveAtCG, dh.wave_cg, f, l);
    if (r.waveAtOriginSet && l >= f) copy_steps(r.waveAtOrigin, dh.wave_origin, f, l);
    // Ship-fixed point: room only, filled for every record at once when asked for.
    r.pointMotion.assign(un, {});
    r.pointInputMotion.assign(un, {});
    r.missileData.assign(un, 0.0F);
}

}  // namespace

void AppendRecord() {
    RecordList& rl = record_list();
    const outfile::OutputHeader& h = outfile::output_header();
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    try {
        // 1. Capacity: 5 entries at first, then twice the records held; records are moved.
        if (rl.maxrec <= 0) {
            std::vector<DataRecord>(5).swap(rl.records);
            rl.maxrec = 5;
            rl.nrec = rl.currec = 0;
        } else if (rl.nrec >= rl.maxrec) {
            std::vector<DataRecord> grown(static_cast<std::size_t>(2 * rl.nrec));
            std::move(rl.records.begin(), rl.records.begin() + std::min<std::ptrdiff_t>(rl.nrec, std::ssize(rl.records)),
                      grown.begin());
            rl.records.swap(grown);
            rl.maxrec = 2 * rl.nrec;
        }
        if (std::ssize(rl.records) < rl.maxrec) rl.records.resize(static_cast<std::size_t>(rl.maxrec));
        // 3-8. The record, built in place of a fresh one.
        DataRecord& r = rl.records[static_cast<std::size_t>(rl.nrec)];
        r = DataRecord{};
        fill_record(r);
    } catch (const std::bad_alloc&) {
        core::STOPRUN(1, msg::ERR_ALLOC_RECORD);
    }
    // 2. The new record is current; the keys describe it.
    ++rl.nrec;
    rl.currec = rl.nrec;
    rl.keyFGEOM = ctl.FGEOM.substr(0, std::min<std::size_t>(ctl.FGEOM.size(), 256));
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
    // 4. The reader has just allocated the working arrays for these steps.
    rl.alloc_nstep = std::max(h.last_step_read, 0);
    rl.pointMotionSet = false;
    // 9. Ensemble results are computed afresh for the new set of records.
    FreeEnsembleStats();
}

void FreeRecords() {
    RecordList& rl = record_list();
    std::vector<DataRecord>().swap(rl.records);
    rl.nrec = 0;
    rl.currec = 0;
    rl.maxrec = 0;
}

void SelectRecord(int irec) {
    RecordList& rl = record_list();
    if (irec < 1 || irec > rl.nrec || irec > std::ssize(rl.records)) {
        core::write(6, msg::INVALID_IREC, msg::INVALID_IREC_TEXT, irec, msg::INVALID_IREC_END);
        return;
    }
    if (irec == rl.currec) return;
    outfile::OutputHeader& h = outfile::output_header();
    outfile::TimeHistoryStore& st = outfile::time_history_store();
    outfile::DerivedHistories& dh = outfile::derived_histories();
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const DataRecord& r = rl.records[static_cast<std::size_t>(irec - 1)];

    // 3-5. Seaway, wave components (the arrays keep their size: every record has the
    // NWAVE of the keys), label.
    sd.ISEA = rl.keyISEA;
    sd.NWAVE = rl.keyNWAVE;
    rl.currec = irec;
    if (sd.NWAVE > 0) {
        copy_waves(w.FREQW, r.freqw, sd.NWAVE);
        copy_waves(w.PHASEW, r.phasew, sd.NWAVE);
        copy_waves(w.AMPW0, r.ampw0, sd.NWAVE);
        copy_waves(w.COSHEADW, r.headCos, sd.NWAVE);
        copy_waves(w.SINHEADW, r.headSin, sd.NWAVE);
    }
    h.file_label = r.label;
    sd.IWVRLZ = r.iwvrlz;
    // 6. A longer record than the working arrays hold: they grow (never shrink).
    try {
        if (rl.alloc_nstep < r.nstep0) {
            core::write(6, msg::REALLOCATING, msg::REALLOCATING_TEXT, rl.alloc_nstep, msg::REALLOCATING_NSTEP0,
                        r.nstep0);
            rl.alloc_nstep = r.nstep0;
            reallocate_store(rl.alloc_nstep, r.rudderCommand.nship());
        } else if (!store_holds(r.nstep0)) {
            // The store was released since (a read that failed): allocate it again quietly.
            reallocate_store(std::max(rl.alloc_nstep, r.nstep0), r.rudderCommand.nship());
        }
    } catch (const std::bad_alloc&) {
        core::STOPRUN(1, msg::ERR_REALLOC);
    }
    // 7. Step range.
    h.first_step = r.firstStep;
    h.first_step_read = r.firstStored;
    h.last_step_read = r.nstep0;
    h.NSTEP = r.lastStep;
    // 8-10. Histories of the stored steps; entries outside them keep what they held.
    const int f = r.firstStored, l = r.nstep0;
    if (l >= f) {
        pair_histories(r, st, dh, [&](const auto& rec, auto& store) {
            copy_history(store, rec, ctl.NBCA, yc.NBCY, f, l);
        });
    }
    // 9. Incident wave: a record without it leaves the arrays as they are, flagged empty.
    h.wave_at_cg_ready = r.waveAtCGSet;
    if (r.waveAtCGSet && l >= f) copy_steps(dh.wave_cg, r.waveAtCG, f, l);
    h.wave_at_origin_ready = r.waveAtOriginSet;
    if (r.waveAtOriginSet && l >= f) copy_steps(dh.wave_origin, r.waveAtOrigin, f, l);
    // 10. Point motions are available when they were computed for every record.
    plots::plot_state().point_motion_valid = rl.pointMotionSet;
    if (rl.pointMotionSet && l >= f) {
        copy_steps(dh.point_motion, r.pointMotion, f, l);
        copy_steps(dh.point_motion_input, r.pointInputMotion, f, l);
        copy_steps(dh.missile_load, r.missileData, f, l);
    }
}

void SaveRecordSteps() {
    RecordList& rl = record_list();
    if (rl.nrec <= 0 || rl.currec < 1 || rl.currec > std::ssize(rl.records)) return;
    const outfile::OutputHeader& h = outfile::output_header();
    DataRecord& r = rl.records[static_cast<std::size_t>(rl.currec - 1)];
    r.firstStep = h.first_step;
    r.lastStep = h.NSTEP;
}

}  // namespace zeview::stats
