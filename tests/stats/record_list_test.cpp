// The record list: records appended by the case matching, the growth of the list, record
// selection back into the store, the step range kept per record, and FreeRecords.
#include <gtest/gtest.h>

#include "core/fio.hpp"
#include "stats/loaded_file.hpp"

namespace zeview::testing {

namespace {

// Reads f as a further realisation (the ensemble switch keeps every record).
void add(LoadedFile f) {
    load(f);
    core::UnitCapture cap(6);
    stats::MatchEnsembleCase(1);
}

std::string select(int irec) {
    core::UnitCapture cap(6);
    stats::SelectRecord(irec);
    return cap.text();
}

LoadedFile realisation(int k) {
    LoadedFile f;
    f.tag = static_cast<float>(k);
    f.phase = {0.1F * static_cast<float>(k), 0.3F * static_cast<float>(k)};
    f.iwvrlz = k;
    f.label = "ZEMA file r" + std::to_string(k) + ".out";
    return f;
}

// Every history of the store at steps first..last holds the values of the file tagged t.
void expect_store_holds(float t, int first, int last, int nbca, int nbcy) {
    const outfile::TimeHistoryStore& st = outfile::time_history_store();
    for (int s = first; s <= last; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        const auto i = static_cast<std::size_t>(s - 1);
        ASSERT_LT(i, st.step_time.size());
        EXPECT_EQ(st.step_time[i], v_time(t, s));
        for (int c = 1; c <= 6; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            EXPECT_EQ(st.cg_position[i][k], v_six(t, s, c, 1));
            EXPECT_EQ(st.cg_velocity[i][k], v_six(t, s, c, 2));
            EXPECT_EQ(st.cg_acceleration[i][k], v_six(t, s, c, 3));
            for (int g = 1; g <= 5; ++g) EXPECT_EQ(st.force_groups[i][static_cast<std::size_t>(g - 1)][k], v_group(t, s, g, c));
        }
        for (int k = 1; k <= 3; ++k) {
            for (int j = 1; j <= nbca; ++j) {
                EXPECT_EQ(st.section_force(j, k, s), v_cut(t, s, j, k, 1));
                EXPECT_EQ(st.section_moment(j, k, s), v_cut(t, s, j, k, 2));
            }
        }
        for (int k = 4; k <= 6; ++k) {
            for (int j = 1; j <= nbcy; ++j) {
                EXPECT_EQ(st.section_force(j, k, s), v_cut(t, s, j, k, 1));
                EXPECT_EQ(st.section_moment(j, k, s), v_cut(t, s, j, k, 2));
            }
        }
        const outfile::DerivedHistories& dh = outfile::derived_histories();
        for (int c = 1; c <= 6; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            EXPECT_EQ(dh.unsteady_motion[i][k], v_six(t, s, c, 4));
            EXPECT_EQ(dh.velocity_ship[i][k], v_six(t, s, c, 5));
            EXPECT_EQ(dh.velocity_global[i][k], v_six(t, s, c, 6));
            EXPECT_EQ(dh.acceleration_global[i][k], v_six(t, s, c, 7));
            EXPECT_EQ(dh.maneuvering[i][k], v_six(t, s, c, 8));
            for (int g = 1; g <= 5; ++g) EXPECT_EQ(dh.force_groups_ship[i][static_cast<std::size_t>(g - 1)][k], v_group(t, s, g + 5, c));
        }
        EXPECT_EQ(dh.wave_cg[i], v_wave(t, s, 1));
        EXPECT_EQ(dh.wave_origin[i], v_wave(t, s, 2));
        EXPECT_EQ(st.rudder_command(1, s), v_ship(t, s, 1, 1));
        EXPECT_EQ(st.rudder_angle(1, s), v_ship(t, s, 1, 2));
        EXPECT_EQ(st.propeller_rps(1, s), v_ship(t, s, 1, 3));
    }
}

}  // namespace

class RecordList : public ::testing::Test {
protected:
    void SetUp() override { empty_list(); }
    void TearDown() override { empty_list(); }
};

TEST_F(RecordList, AppendedFileBecomesTheCurrentRecord) {
    stats::ensemble_stats_data().stat_qnt = 7;
    stats::ensemble_stats_data().eac_iqnt = 3;
    LoadedFile f = realisation(4);
    f.first_step = 3;
    f.nstep = 9;
    add(f);
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.nrec, 1);
    EXPECT_EQ(rl.currec, 1);
    EXPECT_EQ(rl.maxrec, 5);
    EXPECT_EQ(rl.alloc_nstep, 10);
    const stats::DataRecord& r = rl.records[0];
    EXPECT_EQ(r.firstStep, 3);
    EXPECT_EQ(r.lastStep, 9);
    EXPECT_EQ(r.firstStored, 1);
    EXPECT_EQ(r.nstep0, 10);
    EXPECT_EQ(r.iwvrlz, 4);
    EXPECT_EQ(r.label.substr(0, 18), "ZEMA file r4.out  ");
    EXPECT_EQ(r.phasew, (std::vector<float>{0.4F, 1.2F}));
    EXPECT_EQ(r.headCos, (std::vector<float>{-1.0F, -0.9F}));
    EXPECT_EQ(r.time.size(), 10U);
    EXPECT_EQ(r.posCG[9][5], v_six(4.0F, 10, 6, 1));
    EXPECT_EQ(r.pointMotion.size(), 10U);
    EXPECT_EQ(r.missileData.size(), 10U);
    // Sectional loads: only the kinds of the cuts that exist (2 X cuts, 1 Y cut) are kept.
    EXPECT_EQ(r.secForces(2, 3, 5), v_cut(4.0F, 5, 2, 3, 1));
    EXPECT_EQ(r.secMoments(1, 4, 5), v_cut(4.0F, 5, 1, 4, 2));
    EXPECT_EQ(r.secForces(2, 4, 5), 0.0F);
    // The cached ensemble results are dropped.
    EXPECT_EQ(stats::ensemble_stats_data().stat_qnt, 0);
    EXPECT_EQ(stats::ensemble_stats_data().eac_iqnt, 0);
}

TEST_F(RecordList, SixthRecordDoublesTheListAndMovesTheRecords) {
    for (int k = 1; k <= 5; ++k) add(realisation(k));
    stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.maxrec, 5);
    std::vector<const float*> storage;
    for (int k = 1; k <= 5; ++k) storage.push_back(rl.records[static_cast<std::size_t>(k - 1)].time.data());
    add(realisation(6));
    EXPECT_EQ(rl.nrec, 6);
    EXPECT_EQ(rl.currec, 6);
    EXPECT_EQ(rl.maxrec, 10);
    EXPECT_EQ(rl.records.size(), 10U);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const stats::DataRecord& r = rl.records[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(r.time.data(), storage[static_cast<std::size_t>(k - 1)]);  // moved, not copied
        EXPECT_EQ(r.time[6], v_time(static_cast<float>(k), 7));
        EXPECT_EQ(r.iwvrlz, k);
    }
}

TEST_F(RecordList, SelectingARecordBringsBackItsHistoriesAndSeaway) {
    for (int k = 1; k <= 3; ++k) add(realisation(k));
    // The working arrays hold the last file read.
    expect_store_holds(3.0F, 1, 10, 2, 1);
    for (const int k : {1, 2, 3, 1}) {
        SCOPED_TRACE("record " + std::to_string(k));
        EXPECT_EQ(select(k), "");
        EXPECT_EQ(stats::record_list().currec, k);
        expect_store_holds(static_cast<float>(k), 1, 10, 2, 1);
        EXPECT_EQ(outfile::output_header().file_label.substr(0, 17), "ZEMA file r" + std::to_string(k) + ".out ");
        EXPECT_EQ(seaway::seaway_definition().IWVRLZ, k);
        EXPECT_FLOAT_EQ(seaway::wave_component_arrays().PHASEW[1], 0.3F * static_cast<float>(k));
    }
}

TEST_F(RecordList, IncidentWaveComesBackOnlyWhenTheRecordHasIt) {
    add(realisation(1));
    LoadedFile b = realisation(2);
    b.waves_ready = false;
    add(b);
    const stats::RecordList& rl = stats::record_list();
    EXPECT_TRUE(rl.records[0].waveAtCGSet);
    EXPECT_FALSE(rl.records[1].waveAtCGSet);
    EXPECT_FALSE(rl.records[1].waveAtOriginSet);
    select(1);
    outfile::OutputHeader& h = outfile::output_header();
    EXPECT_TRUE(h.wave_at_cg_ready);
    EXPECT_TRUE(h.wave_at_origin_ready);
    select(2);
    EXPECT_FALSE(h.wave_at_cg_ready);
    EXPECT_FALSE(h.wave_at_origin_ready);
    // The arrays keep record 1's elevations, flagged as not evaluated.
    EXPECT_EQ(outfile::derived_histories().wave_cg[4], v_wave(1.0F, 5, 1));
    EXPECT_EQ(outfile::derived_histories().wave_origin[9], v_wave(1.0F, 10, 2));
}

TEST_F(RecordList, PointMotionIsAvailableWhenEveryRecordHasIt) {
    add(realisation(1));
    add(realisation(2));
    plots::PlotState& ps = plots::plot_state();
    ps.point_motion_valid = true;  // computed for the current record alone
    select(1);
    EXPECT_FALSE(ps.point_motion_valid);
    // Computed for all of them: each record's point histories come back with it.
    stats::RecordList& rl = stats::record_list();
    for (int k = 1; k <= 2; ++k) {
        stats::DataRecord& r = rl.records[static_cast<std::size_t>(k - 1)];
        r.pointMotion[6][12] = 13.0F * static_cast<float>(k);
        r.pointInputMotion[6][8] = 9.0F * static_cast<float>(k);
        r.missileData[6] = 1.0F * static_cast<float>(k);
    }
    rl.pointMotionSet = true;
    select(2);
    EXPECT_TRUE(ps.point_motion_valid);
    const outfile::DerivedHistories& dh = outfile::derived_histories();
    EXPECT_EQ(dh.point_motion[6][12], 26.0F);
    EXPECT_EQ(dh.point_motion_input[6][8], 18.0F);
    EXPECT_EQ(dh.missile_load[6], 2.0F);
    select(1);
    EXPECT_EQ(dh.point_motion[6][12], 13.0F);
    add(realisation(3));  // a new record has none yet
    EXPECT_FALSE(stats::record_list().pointMotionSet);
    ps.point_motion_valid = false;
}

TEST_F(RecordList, SelectingTheCurrentRecordDoesNothing) {
    add(realisation(1));
    add(realisation(2));
    outfile::time_history_store().step_time[0] = -5.0F;
    EXPECT_EQ(select(2), "");
    EXPECT_EQ(outfile::time_history_store().step_time[0], -5.0F);
}

TEST_F(RecordList, InvalidRecordNumbersAreReportedAndIgnored) {
    add(realisation(1));
    add(realisation(2));
    for (const auto& [irec, line] : {std::pair{0, "LOGIC ERROR - invalid irec=    0 in SelectRecord()\n"},
                                     std::pair{3, "LOGIC ERROR - invalid irec=    3 in SelectRecord()\n"},
                                     std::pair{-12, "LOGIC ERROR - invalid irec=  -12 in SelectRecord()\n"}}) {
        SCOPED_TRACE(irec);
        EXPECT_EQ(select(irec), line);
        EXPECT_EQ(stats::record_list().currec, 2);
        expect_store_holds(2.0F, 1, 10, 2, 1);
    }
    empty_list();
    EXPECT_EQ(select(1), "LOGIC ERROR - invalid irec=    1 in SelectRecord()\n");
}

TEST_F(RecordList, ALongerRecordReallocatesTheStoreOnce) {
    LoadedFile a = realisation(1);
    a.last_stored = a.nstep = a.allocated = 30;
    LoadedFile b = realisation(2);
    b.last_stored = b.nstep = b.allocated = 20;
    add(a);
    add(b);
    EXPECT_EQ(stats::record_list().alloc_nstep, 20);
    plots::plot_state().ncurves_allocated = 9;
    EXPECT_EQ(select(1), "Reallocating: alloc_nstep=    20 nstep0=    30\n");
    EXPECT_EQ(stats::record_list().alloc_nstep, 30);
    // The plot's work arrays grow with the store.
    EXPECT_EQ(plots::plot_arrays().plot_x.size(), 30U);
    EXPECT_EQ(plots::plot_arrays().plot_y.size(), 270U);
    EXPECT_EQ(plots::plot_arrays().plot_maxpts, 30);
    expect_store_holds(1.0F, 1, 30, 2, 1);
    EXPECT_EQ(outfile::output_header().NSTEP, 30);
    EXPECT_EQ(select(2), "");
    expect_store_holds(2.0F, 1, 20, 2, 1);
    EXPECT_EQ(outfile::output_header().NSTEP, 20);
    EXPECT_EQ(select(1), "");
}

TEST_F(RecordList, StepsOutsideTheStoredRangeKeepWhatTheStoreHeld) {
    // The second part of a restarted run stores steps 5 to 10 only.
    add(realisation(1));
    LoadedFile b = realisation(2);
    b.first_stored = b.first_step = 5;
    add(b);
    select(1);
    select(2);
    expect_store_holds(1.0F, 1, 4, 2, 1);
    expect_store_holds(2.0F, 5, 10, 2, 1);
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.first_step_read, 5);
    EXPECT_EQ(h.first_step, 5);
    EXPECT_EQ(h.last_step_read, 10);
}

TEST_F(RecordList, TrimmedStepsAreKeptPerRecord) {
    add(realisation(1));
    add(realisation(2));
    select(1);
    outfile::OutputHeader& h = outfile::output_header();
    h.first_step = 3;
    h.NSTEP = 8;
    stats::SaveRecordSteps();
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.records[0].firstStep, 3);
    EXPECT_EQ(rl.records[0].lastStep, 8);
    EXPECT_EQ(rl.records[1].firstStep, 1);
    EXPECT_EQ(rl.records[1].lastStep, 10);
    select(2);
    EXPECT_EQ(h.first_step, 1);
    EXPECT_EQ(h.NSTEP, 10);
    select(1);
    EXPECT_EQ(h.first_step, 3);
    EXPECT_EQ(h.NSTEP, 8);
}

TEST_F(RecordList, EmptyListEdges) {
    stats::SaveRecordSteps();
    stats::FreeRecords();
    stats::FreeRecords();
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.nrec, 0);
    EXPECT_EQ(rl.currec, 0);
    EXPECT_EQ(rl.maxrec, 0);
    EXPECT_TRUE(rl.records.empty());
    // After FreeRecords the next append allocates 5 entries again.
    add(realisation(1));
    add(realisation(2));
    stats::FreeRecords();
    add(realisation(3));
    EXPECT_EQ(rl.nrec, 1);
    EXPECT_EQ(rl.maxrec, 5);
    EXPECT_EQ(rl.records[0].time[0], v_time(3.0F, 1));
}

TEST_F(RecordList, CalmWaterRecordHasOneWaveEntry) {
    LoadedFile f = realisation(1);
    f.isea = 0;
    f.freq = f.phase = f.amp = f.cosh = f.sinh = {};
    add(f);
    const stats::DataRecord& r = stats::record_list().records[0];
    for (const std::vector<float>* a : {&r.freqw, &r.phasew, &r.ampw0, &r.headCos, &r.headSin}) EXPECT_EQ(a->size(), 1U);
}

TEST_F(RecordList, RecordWithoutStoredStepsKeepsItsRange) {
    LoadedFile f = realisation(1);
    f.first_stored = 5;
    f.last_stored = 4;
    f.first_step = 5;
    f.nstep = 4;
    add(f);
    const stats::DataRecord& r = stats::record_list().records[0];
    EXPECT_EQ(r.firstStored, 5);
    EXPECT_EQ(r.nstep0, 4);
    EXPECT_EQ(r.firstStep, 5);
    EXPECT_EQ(r.lastStep, 4);
    EXPECT_EQ(r.time, std::vector<float>(4, 0.0F));
}

TEST_F(RecordList, ARecordCanBeSelectedAfterTheStoreWasReleased) {
    // A read that fails releases the store and leaves the list: the records stay usable.
    add(realisation(1));
    add(realisation(2));
    outfile::time_history_store().release();
    EXPECT_EQ(select(1), "");
    expect_store_holds(1.0F, 1, 10, 2, 1);
}

TEST(EnsembleStatsStore, FreeDropsKeysAndArraysButKeepsTheSkipCounts) {
    stats::EnsembleStatsData& e = stats::ensemble_stats_data();
    stats::FreeEnsembleStats();
    stats::FreeEnsembleStats();  // an empty store: nothing to do, twice
    EXPECT_FALSE(e.arrays_allocated);
    e.allocate(3, 4);
    e.stat_qnt = 13;
    e.stat_nfrac = 10;
    e.eac_iqnt = 2;
    e.eac_icomp = 5;
    e.cache_skip_initial = 100;
    e.cache_skip_terminal = 7;
    EXPECT_TRUE(e.arrays_allocated);
    EXPECT_EQ(e.comp_state.size(), 3U);
    EXPECT_EQ(e.rec_xpk3tci.ncomp(), 3);
    EXPECT_EQ(e.rec_xpk3tci.nrec(), 4);
    EXPECT_EQ(e.ens_xpkNteci.size(), 3U);
    e.rec_xm(3, 4) = 1.5F;
    EXPECT_EQ(e.rec_xm(3, 4), 1.5F);
    stats::FreeEnsembleStats();
    EXPECT_EQ(e.stat_qnt, 0);
    EXPECT_EQ(e.stat_nfrac, 0);
    EXPECT_EQ(e.eac_iqnt, 0);
    EXPECT_EQ(e.eac_icomp, 0);
    EXPECT_EQ(e.cache_skip_initial, 100);
    EXPECT_EQ(e.cache_skip_terminal, 7);
    EXPECT_FALSE(e.arrays_allocated);
    EXPECT_TRUE(e.comp_state.empty());
    EXPECT_TRUE(e.rec_xm.empty());
    EXPECT_TRUE(e.ens_xme.empty());
    // Negative extents count as 0.
    e.allocate(-2, 3);
    EXPECT_TRUE(e.comp_state.empty());
    EXPECT_EQ(e.rec_xs.ncomp(), 0);
    stats::FreeEnsembleStats();
}

}  // namespace zeview::testing
