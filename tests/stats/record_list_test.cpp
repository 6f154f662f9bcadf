// The record list: records appended by the case matching (moved in, never copied), the
// growth of the list, record selection (the index only), the step range kept per record,
// a file held outside the ensemble, and FreeRecords.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/fio.hpp"
#include "stats/loaded_file.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {

namespace {

// Reads f as a further realisation (the ensemble switch keeps every record).
void add(LoadedFile f) {
    // The record is built before the call so it can be moved in, and the capture on unit 6
    // collects whatever the matching writes so it never reaches the test output.
    stats::DataRecord r = load(f);
    core::UnitCapture cap(6);
    stats::MatchEnsembleCase(1, std::move(r));
}

// Returns the text SelectRecord wrote to unit 6, so a test can check for an error line or for no
// output at all.
std::string select(int irec) {
    core::UnitCapture cap(6);
    stats::SelectRecord(irec);
    return cap.text();
}

// The tag k is what the value generators use, so every history of realisation k is told apart from
// every other; for k = 4 the phases are {0.4, 1.2} and the label is "ZEMA file r4.out". Fields not
// set here keep their LoadedFile defaults.
LoadedFile listed_realisation(int k) {
    LoadedFile f;
    f.tag = static_cast<float>(k);
    f.phase = {0.1F * static_cast<float>(k), 0.3F * static_cast<float>(k)};
    f.iwvrlz = k;
    f.label = "ZEMA file r" + std::to_string(k) + ".out";
    return f;
}

// Every history of the current record at steps first..last holds the values of the file
// tagged t.
void expect_store_holds(float t, int first, int last, int nbca, int nbcy) {
    // Read through current_record() on every call, so the check follows whichever record the list
    // has made current.
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    for (int s = first; s <= last; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        // Steps are counted from 1 and the vectors from 0, so step s reads element s - 1.
        const auto i = static_cast<std::size_t>(s - 1);
        // ASSERT ends the helper at once, so no element past the end of the time vector is read.
        ASSERT_LT(i, st.step_time.size());
        EXPECT_EQ(st.step_time[i], v_time(t, s));
        for (int c = 1; c <= 6; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            EXPECT_EQ(st.cg_position[i][k], v_six(t, s, c, 1));
            EXPECT_EQ(st.cg_velocity[i][k], v_six(t, s, c, 2));
            EXPECT_EQ(st.cg_acceleration[i][k], v_six(t, s, c, 3));
            // The stored force groups use the group codes 1 to 5; the derived ship-frame groups
            // below use 6 to 10, so no two arrays expect the same values.
            for (int g = 1; g <= 5; ++g) EXPECT_EQ(st.force_groups[i][static_cast<std::size_t>(g - 1)][k], v_group(t, s, g, c));
        }
        // Components 1 to 3 are checked on nbca cuts and components 4 to 6 on nbcy cuts; every
        // caller passes 2 and 1.
        for (int k = 1; k <= 3; ++k) {
            for (int j = 1; j <= nbca; ++j) {
                // Indexed by cut, component and step, all counted from 1; the last argument of
                // v_cut is 1 for forces and 2 for moments.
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
        // The derived histories belong to the record itself, so they must change along with the
        // stored ones when another record is selected.
        const outfile::DerivedHistories& dh = stats::Derived(stats::current_record());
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
        // The first argument 1 picks the first rudder or propeller, and the codes 1 to 3 separate
        // command, angle and revolutions.
        EXPECT_EQ(st.rudder_command(1, s), v_ship(t, s, 1, 1));
        EXPECT_EQ(st.rudder_angle(1, s), v_ship(t, s, 1, 2));
        EXPECT_EQ(st.propeller_rps(1, s), v_ship(t, s, 1, 3));
    }
}

}  // namespace

// The list is global, so it is emptied before and after each test and no record from one test is
// seen by the next.
class RecordList : public ::testing::Test {
protected:
    void SetUp() override { empty_list(); }
    void TearDown() override { empty_list(); }
};

// These checks run at compile time, so a record type that gains a copy constructor stops the build
// before any test runs.
static_assert(!std::is_copy_constructible_v<stats::DataRecord>, "a record is held once: it moves, it is never copied");
// std::vector moves its elements on reallocation only when the move constructor is noexcept;
// otherwise it would try to copy them, which the assertion above forbids.
static_assert(std::is_nothrow_move_constructible_v<stats::DataRecord>, "records move when the list grows");

TEST_F(RecordList, AppendedFileBecomesTheCurrentRecord) {
    // Non-zero cached values, so the checks at the end can show that appending a record resets
    // them.
    stats::ensemble_stats_data().stat_qnt = 7;
    stats::ensemble_stats_data().eac_iqnt = 3;
    LoadedFile f = listed_realisation(4);
    f.first_step = 3;
    f.nstep = 9;
    stats::DataRecord read = load(f);
    // The arrays the reader filled are the record's own: moved in, not copied.
    const float* time = read.store.step_time.data();
    const outfile::Vec6* unsteady = stats::Derived(read).unsteady_motion.data();
    const float* forces = read.store.section_force.step(1).data();
    {
        core::UnitCapture cap(6);
        stats::MatchEnsembleCase(1, std::move(read));
    }
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.nrec, 1);
    EXPECT_EQ(rl.currec, 1);
    // The first append allocates five entries, although only one is used.
    EXPECT_EQ(rl.maxrec, 5);
    // This is 10, the last stored step, and not the file's NSTEP of 9.
    EXPECT_EQ(rl.alloc_nstep, 10);
    ASSERT_EQ(rl.records.size(), 1U);
    const stats::DataRecord& r = rl.records[0];
    EXPECT_EQ(&stats::current_record(), &r);
    EXPECT_EQ(r.store.step_time.data(), time);
    EXPECT_EQ(stats::Derived(r).unsteady_motion.data(), unsteady);
    EXPECT_EQ(stats::record_list().records[0].store.section_force.step(1).data(), forces);
    EXPECT_EQ(r.store.first_step, 3);
    EXPECT_EQ(r.store.NSTEP, 9);
    // The read range 1..10 is kept apart from the trimmed first_step/NSTEP range 3..9 checked just
    // above.
    EXPECT_EQ(r.store.first_step_read, 1);
    EXPECT_EQ(r.store.last_step_read, 10);
    EXPECT_EQ(r.iwvrlz, 4);
    // The label is padded with blanks: "ZEMA file r4.out" is 16 characters, and the next two are
    // spaces.
    EXPECT_EQ(r.label.substr(0, 18), "ZEMA file r4.out  ");
    EXPECT_EQ(r.phasew, (std::vector<float>{0.4F, 1.2F}));
    EXPECT_EQ(r.headCos, (std::vector<float>{-1.0F, -0.9F}));
    EXPECT_EQ(r.store.step_time.size(), 10U);
    // Element [9][5] is step 10, component 6, with history code 1 for the CG position.
    EXPECT_EQ(r.store.cg_position[9][5], v_six(4.0F, 10, 6, 1));
    EXPECT_EQ(stats::Derived(r).point_motion.size(), 10U);
    EXPECT_EQ(stats::Derived(r).missile_load.size(), 10U);
    EXPECT_EQ(r.store.section_force(2, 3, 5), v_cut(4.0F, 5, 2, 3, 1));
    EXPECT_EQ(r.store.section_moment(1, 4, 5), v_cut(4.0F, 5, 1, 4, 2));
    // The cached ensemble results are dropped.
    EXPECT_EQ(stats::ensemble_stats_data().stat_qnt, 0);
    EXPECT_EQ(stats::ensemble_stats_data().eac_iqnt, 0);
}

TEST_F(RecordList, SixthRecordDoublesTheListAndMovesTheRecords) {
    // Five appends fill the first allocation exactly.
    for (int k = 1; k <= 5; ++k) add(listed_realisation(k));
    stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.maxrec, 5);
    EXPECT_GE(rl.records.capacity(), 5U);
    std::vector<const float*> storage;
    // The buffer address of each record is noted before the sixth append forces the list to grow.
    for (int k = 1; k <= 5; ++k) storage.push_back(rl.records[static_cast<std::size_t>(k - 1)].store.step_time.data());
    add(listed_realisation(6));
    EXPECT_EQ(rl.nrec, 6);
    EXPECT_EQ(rl.currec, 6);
    // The capacity doubles from 5 to 10 on the sixth append.
    EXPECT_EQ(rl.maxrec, 10);
    EXPECT_EQ(rl.records.size(), 6U);
    EXPECT_GE(rl.records.capacity(), 10U);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const stats::DataRecord& r = rl.records[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(r.store.step_time.data(), storage[static_cast<std::size_t>(k - 1)]);  // moved, not copied
        // Element 6 is step 7 of record k, so each record still holds its own values after the
        // move.
        EXPECT_EQ(r.store.step_time[6], v_time(static_cast<float>(k), 7));
        EXPECT_EQ(r.iwvrlz, k);
    }
}

TEST_F(RecordList, SelectingARecordMakesItsHistoriesAndSeawayCurrent) {
    for (int k = 1; k <= 3; ++k) add(listed_realisation(k));
    // The current record is the last file read.
    expect_store_holds(3.0F, 1, 10, 2, 1);
    const stats::RecordList& rl = stats::record_list();
    std::vector<const float*> storage;
    // The addresses are taken once, before any selection, and are compared again after each one.
    for (const stats::DataRecord& r : rl.records) storage.push_back(r.store.step_time.data());
    // The sequence ends on 1 again to show that a record selected earlier still holds only its own
    // data after others were made current.
    for (const int k : {1, 2, 3, 1}) {
        SCOPED_TRACE("record " + std::to_string(k));
        EXPECT_EQ(select(k), "");
        EXPECT_EQ(rl.currec, k);
        expect_store_holds(static_cast<float>(k), 1, 10, 2, 1);
        const stats::DataRecord& r = stats::current_record();
        // 17 characters are "ZEMA file r" + k + ".out" plus one blank of padding; this holds for a
        // single-digit k.
        EXPECT_EQ(r.label.substr(0, 17), "ZEMA file r" + std::to_string(k) + ".out ");
        EXPECT_EQ(r.iwvrlz, k);
        // The expected value is computed as 0.3F * k, so a float tolerance is used instead of
        // exact equality.
        EXPECT_FLOAT_EQ(r.phasew[1], 0.3F * static_cast<float>(k));
        // Selecting copies nothing: every record keeps its arrays where they are.
        for (std::size_t i = 0; i < storage.size(); ++i) EXPECT_EQ(rl.records[i].store.step_time.data(), storage[i]);
    }
}

TEST_F(RecordList, IncidentWaveIsReadyOnlyWhenTheRecordHasIt) {
    add(listed_realisation(1));
    LoadedFile b = listed_realisation(2);
    // Only record 2 lacks the incident wave; record 1 keeps the default.
    b.waves_ready = false;
    add(b);
    const stats::RecordList& rl = stats::record_list();
    EXPECT_TRUE(stats::Derived(rl.records[0]).wave_at_cg_ready);
    EXPECT_FALSE(stats::Derived(rl.records[1]).wave_at_cg_ready);
    EXPECT_FALSE(stats::Derived(rl.records[1]).wave_at_origin_ready);
    // Selecting record 1 brings its own ready flags back with it.
    select(1);
    EXPECT_TRUE(stats::Derived(stats::current_record()).wave_at_cg_ready);
    EXPECT_TRUE(stats::Derived(stats::current_record()).wave_at_origin_ready);
    EXPECT_EQ(stats::Derived(stats::current_record()).wave_cg[4], v_wave(1.0F, 5, 1));
    select(2);
    EXPECT_FALSE(stats::Derived(stats::current_record()).wave_at_cg_ready);
    EXPECT_FALSE(stats::Derived(stats::current_record()).wave_at_origin_ready);
    // Its arrays are its own, as the reader left them: not record 1's elevations.
    EXPECT_EQ(stats::Derived(stats::current_record()).wave_cg[4], -1.0F);
    EXPECT_EQ(stats::Derived(stats::current_record()).wave_origin[9], -1.0F);
}

TEST_F(RecordList, PointMotionIsAvailableWhenEveryRecordHasIt) {
    add(listed_realisation(1));
    add(listed_realisation(2));
    plots::PlotState& ps = plots::plot_state();
    ps.point_motion_valid = true;  // computed for the current record alone
    select(1);
    // While pointMotionSet is false, selecting any record clears the plot's point-motion flag.
    EXPECT_FALSE(ps.point_motion_valid);
    // Computed for all of them: each record's point histories come with it.
    stats::RecordList& rl = stats::record_list();
    for (int k = 1; k <= 2; ++k) {
        outfile::DerivedHistories& d = stats::Derived(rl.records[static_cast<std::size_t>(k - 1)]);
        // Each record gets its own values (13k, 9k and k) so the checks can tell which record
        // became current.
        d.point_motion[6][12] = 13.0F * static_cast<float>(k);
        d.point_motion_input[6][8] = 9.0F * static_cast<float>(k);
        d.missile_load[6] = 1.0F * static_cast<float>(k);
    }
    rl.pointMotionSet = true;
    select(2);
    EXPECT_TRUE(ps.point_motion_valid);
    // 26 = 13 × 2, the value written to record 2.
    EXPECT_EQ(stats::Derived(stats::current_record()).point_motion[6][12], 26.0F);
    EXPECT_EQ(stats::Derived(stats::current_record()).point_motion_input[6][8], 18.0F);
    EXPECT_EQ(stats::Derived(stats::current_record()).missile_load[6], 2.0F);
    select(1);
    EXPECT_EQ(stats::Derived(stats::current_record()).point_motion[6][12], 13.0F);
    add(listed_realisation(3));  // a new record has none yet
    EXPECT_FALSE(stats::record_list().pointMotionSet);
    // The plot flag is shared state, so it is set back to false for the tests that follow.
    ps.point_motion_valid = false;
}

TEST_F(RecordList, SelectingTheCurrentRecordDoesNothing) {
    add(listed_realisation(1));
    add(listed_realisation(2));
    // The write goes into the current record in place.
    stats::current_record().store.step_time[0] = -5.0F;
    EXPECT_EQ(select(2), "");
    // The edit survives the selection, and the same value shows in records[1], so the current
    // record is the list entry itself and selecting it reloads nothing.
    EXPECT_EQ(stats::current_record().store.step_time[0], -5.0F);
    EXPECT_EQ(stats::record_list().records[1].store.step_time[0], -5.0F);
}

TEST_F(RecordList, InvalidRecordNumbersAreReportedAndIgnored) {
    add(listed_realisation(1));
    add(listed_realisation(2));
    // 0, one past nrec (3) and a negative index are all refused; the number is printed
    // right-aligned in five columns.
    for (const auto& [irec, line] : {std::pair{0, "LOGIC ERROR - invalid irec=    0 in SelectRecord()\n"},
                                     std::pair{3, "LOGIC ERROR - invalid irec=    3 in SelectRecord()\n"},
                                     std::pair{-12, "LOGIC ERROR - invalid irec=  -12 in SelectRecord()\n"}}) {
        SCOPED_TRACE(irec);
        EXPECT_EQ(select(irec), line);
        // A refused index leaves the current record and its histories unchanged.
        EXPECT_EQ(stats::record_list().currec, 2);
        expect_store_holds(2.0F, 1, 10, 2, 1);
    }
    // With the list emptied, 1 is out of range as well.
    empty_list();
    EXPECT_EQ(select(1), "LOGIC ERROR - invalid irec=    1 in SelectRecord()\n");
}

TEST_F(RecordList, ALongerRecordReallocatesThePlotArraysOnce) {
    LoadedFile a = listed_realisation(1);
    a.last_stored = a.nstep = a.allocated = 30;
    LoadedFile b = listed_realisation(2);
    b.last_stored = b.nstep = b.allocated = 20;
    add(a);
    add(b);
    // alloc_nstep follows the last record appended, here 20, and not the longest one.
    EXPECT_EQ(stats::record_list().alloc_nstep, 20);
    // Set above six so the fill can show that plot_y does not follow it: 180 is 30 × 6, not 30 ×
    // 9.
    plots::plot_state().ncurves_allocated = 9;
    // Selecting the 30-step record while 20 are allocated reports the reallocation and raises
    // alloc_nstep to 30.
    EXPECT_EQ(select(1), "Reallocating: alloc_nstep=    20 nstep0=    30\n");
    EXPECT_EQ(stats::record_list().alloc_nstep, 30);
    // Nothing is held until a plot fills the arrays.
    EXPECT_EQ(plots::plot_arrays_bytes(), 0U);
    // The point count is already 30, even though no bytes are held yet.
    EXPECT_EQ(plots::plot_arrays().plot_maxpts, 30);
    const auto fill = [] {
        core::UnitCapture cap(6);
        stats::SetPlotData(1);
    };
    // The plot's work arrays grow with the longest record, once, when a plot fills them,
    // and only as far as that plot needs: the abscissae and the six curves of the CG
    // position (no further curve slots, no incident wave, no autocorrelation arrays).
    fill();
    EXPECT_EQ(plots::plot_arrays().plot_x.size(), 30U);
    EXPECT_EQ(plots::plot_arrays().plot_y.size(), 180U);
    EXPECT_EQ(plots::plot_arrays().plot_maxpts, 30);
    // Four bytes per float: 4 × (30 + 180) = 840.
    EXPECT_EQ(plots::plot_arrays_bytes(), 4U * (30U + 180U));
    // These addresses are kept to show that later fills of shorter or equal records do not
    // reallocate.
    const float* x = plots::plot_arrays().plot_x.data();
    const float* y = plots::plot_arrays().plot_y.data();
    expect_store_holds(1.0F, 1, 30, 2, 1);
    EXPECT_EQ(stats::current_record().store.NSTEP, 30);
    EXPECT_EQ(select(2), "");
    expect_store_holds(2.0F, 1, 20, 2, 1);
    EXPECT_EQ(stats::current_record().store.NSTEP, 20);
    fill();
    // The 20-step record uses only 20 points, and the arrays are not shrunk for it.
    EXPECT_EQ(plots::plot_arrays().plot_npts, 20);
    EXPECT_EQ(select(1), "");
    fill();
    EXPECT_EQ(plots::plot_arrays().plot_npts, 30);
    // Unchanged addresses: returning to the 30-step record needs no second reallocation.
    EXPECT_EQ(plots::plot_arrays().plot_x.data(), x);
    EXPECT_EQ(plots::plot_arrays().plot_y.data(), y);
}

TEST_F(RecordList, ARecordStoredFromALaterStepHoldsOnlyItsOwnSteps) {
    // The second part of a restarted run stores steps 5 to 10 only.
    add(listed_realisation(1));
    LoadedFile b = listed_realisation(2);
    b.first_stored = b.first_step = 5;
    add(b);
    // Selecting 1 and then 2 makes record 2 current by selection rather than by the append.
    select(1);
    select(2);
    expect_store_holds(2.0F, 5, 10, 2, 1);
    // Steps 1 to 4 are the record's own, as the reader left them, not another record's.
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(st.step_time[static_cast<std::size_t>(s - 1)], -1.0F) << s;
    EXPECT_EQ(st.first_step_read, 5);
    EXPECT_EQ(st.first_step, 5);
    EXPECT_EQ(st.last_step_read, 10);
}

TEST_F(RecordList, TrimmedStepsAreKeptPerRecord) {
    add(listed_realisation(1));
    add(listed_realisation(2));
    select(1);
    // A reference to the list entry, so the trim written here goes into record 1 itself.
    outfile::TimeHistoryStore& st = stats::current_record().store;
    st.first_step = 3;
    st.NSTEP = 8;
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.records[0].store.first_step, 3);
    EXPECT_EQ(rl.records[0].store.NSTEP, 8);
    // Record 2 keeps its own full range of 1..10.
    EXPECT_EQ(rl.records[1].store.first_step, 1);
    EXPECT_EQ(rl.records[1].store.NSTEP, 10);
    select(2);
    EXPECT_EQ(stats::current_record().store.first_step, 1);
    EXPECT_EQ(stats::current_record().store.NSTEP, 10);
    select(1);
    EXPECT_EQ(stats::current_record().store.first_step, 3);
    EXPECT_EQ(stats::current_record().store.NSTEP, 8);
}

TEST_F(RecordList, EmptyListEdges) {
    // Freeing an empty list twice changes nothing and fails on neither call.
    stats::FreeRecords();
    stats::FreeRecords();
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.nrec, 0);
    EXPECT_EQ(rl.currec, 0);
    EXPECT_EQ(rl.maxrec, 0);
    EXPECT_TRUE(rl.records.empty());
    EXPECT_EQ(stats::current_record().store.NSTEP, 0);  // nothing is loaded
    // FreeRecords empties the ensemble; the current record stays loaded outside it.
    add(listed_realisation(1));
    add(listed_realisation(2));
    stats::FreeRecords();
    EXPECT_EQ(rl.nrec, 0);
    EXPECT_EQ(rl.maxrec, 0);
    // currec stays 1 while nrec is 0: the last record read (record 2) stays as the single entry
    // outside the ensemble count.
    EXPECT_EQ(rl.currec, 1);
    ASSERT_EQ(rl.records.size(), 1U);
    // The entry kept outside is record 2, the current one, not record 1.
    EXPECT_EQ(stats::current_record().store.step_time[0], v_time(2.0F, 1));
    // With nrec at 0 no index is valid, not even that of the entry kept outside.
    EXPECT_EQ(select(1), "LOGIC ERROR - invalid irec=    1 in SelectRecord()\n");
    // The next append allocates 5 entries again and the record outside gives way.
    add(listed_realisation(3));
    EXPECT_EQ(rl.nrec, 1);
    EXPECT_EQ(rl.maxrec, 5);
    ASSERT_EQ(rl.records.size(), 1U);
    // The entry outside was replaced by record 3 and not kept next to it.
    EXPECT_EQ(rl.records[0].store.step_time[0], v_time(3.0F, 1));
    // Unlike FreeRecords, ReleaseRecords drops the entry outside as well.
    stats::ReleaseRecords();
    EXPECT_EQ(rl.currec, 0);
    EXPECT_TRUE(rl.records.empty());
}

TEST_F(RecordList, FileOutsideTheEnsembleIsHeldAlone) {
    add(listed_realisation(1));
    add(listed_realisation(2));
    stats::DataRecord alone = load(listed_realisation(7));
    const float* time = alone.store.step_time.data();
    // After two appends, holding a record alone leaves only that record, with nrec 0 and currec 1.
    stats::HoldRecordAlone(std::move(alone));
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.nrec, 0);
    EXPECT_EQ(rl.currec, 1);
    ASSERT_EQ(rl.records.size(), 1U);
    // Same address: the record held alone was moved in, not copied.
    EXPECT_EQ(stats::current_record().store.step_time.data(), time);
    expect_store_holds(7.0F, 1, 10, 2, 1);
    // A failed read after it: nothing is loaded, and the file held alone is released.
    stats::UnloadRecord();
    EXPECT_EQ(rl.currec, 0);
    EXPECT_TRUE(rl.records.empty());
    EXPECT_EQ(stats::current_record().store.NSTEP, 0);
}

TEST_F(RecordList, CalmWaterRecordHasOneWaveEntry) {
    LoadedFile f = listed_realisation(1);
    f.isea = 0;
    // With isea 0 and every wave array empty, the record still gets one entry in each wave vector.
    f.freq = f.phase = f.amp = f.cosh = f.sinh = {};
    add(f);
    const stats::DataRecord& r = stats::record_list().records[0];
    for (const std::vector<float>* a : {&r.freqw, &r.phasew, &r.ampw0, &r.headCos, &r.headSin}) EXPECT_EQ(a->size(), 1U);
}

TEST_F(RecordList, RecordWithoutStoredStepsKeepsItsRange) {
    LoadedFile f = listed_realisation(1);
    // first_stored 5 and last_stored 4 describe an empty stored range, and it is kept exactly as
    // given.
    f.first_stored = 5;
    f.last_stored = 4;
    f.first_step = 5;
    f.nstep = 4;
    add(f);
    const stats::DataRecord& r = stats::record_list().records[0];
    EXPECT_EQ(r.store.first_step_read, 5);
    EXPECT_EQ(r.store.last_step_read, 4);
    EXPECT_EQ(r.store.first_step, 5);
    EXPECT_EQ(r.store.NSTEP, 4);
    EXPECT_EQ(std::vector<float>(r.store.step_time.begin(), r.store.step_time.end()), std::vector<float>(10, -1.0F));  // as the reader left them
    // alloc_nstep takes the last stored step, 4, even though nothing lies in 5..4.
    EXPECT_EQ(stats::record_list().alloc_nstep, 4);
}

TEST_F(RecordList, ARecordCanBeMadeCurrentAgainAfterAFailedRead) {
    // A read that fails leaves nothing loaded and keeps the list: its records stay usable.
    add(listed_realisation(1));
    add(listed_realisation(2));
    // The list keeps nrec 2 while currec drops to 0.
    stats::UnloadRecord();
    EXPECT_EQ(stats::record_list().currec, 0);
    EXPECT_EQ(stats::record_list().nrec, 2);
    EXPECT_EQ(stats::current_record().store.NSTEP, 0);
    // A later selection works again without any file being read.
    EXPECT_EQ(select(1), "");
    expect_store_holds(1.0F, 1, 10, 2, 1);
    EXPECT_EQ(select(2), "");
    expect_store_holds(2.0F, 1, 10, 2, 1);
}

// Not a fixture test: the ensemble store is global, so this test frees it at its end.
TEST(EnsembleStatsStore, FreeDropsKeysAndArraysButKeepsTheSkipCounts) {
    stats::EnsembleStatsData& e = stats::ensemble_stats_data();
    stats::FreeEnsembleStats();
    // Freeing an empty store twice has no effect on either call.
    stats::FreeEnsembleStats();  // an empty store: nothing to do, twice
    EXPECT_FALSE(e.arrays_allocated);
    // Three components and four records, as the extents checked below show.
    e.allocate(3, 4);
    e.stat_qnt = 13;
    e.stat_nfrac = 10;
    e.eac_iqnt = 2;
    e.eac_icomp = 5;
    // The skip counts are settings, not results: freeing the store keeps them.
    e.cache_skip_initial = 100;
    e.cache_skip_terminal = 7;
    EXPECT_TRUE(e.arrays_allocated);
    EXPECT_EQ(e.comp_state.size(), 3U);
    EXPECT_EQ(e.rec_xpk3tci.ncomp(), 3);
    EXPECT_EQ(e.rec_xpk3tci.nrec(), 4);
    EXPECT_EQ(e.ens_xpkNteci.size(), 3U);
    // With three components and four records, (3, 4) is the last element, so indices run from 1.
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
    // The store is left empty for any test that runs after this one.
    stats::FreeEnsembleStats();
}

}  // namespace zeview::testing
