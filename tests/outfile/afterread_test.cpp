// The work after a read besides the step range: the file kind and the plot's curve
// tables, the cut-plane summary, the incident-wave state, the file label, the output
// units, the waterline outline and hull marker steps, the names of IRF records and the
// record list. Expected values worked by hand from the inputs of each row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "outfile/after_read_state.hpp"
#include "core/fio.hpp"
#include "hull/hull.hpp"

namespace zeview::outfile {
namespace {

using test::after_read;
using test::reset_state;
using test::time_history_record;

// ---------------------------------------------------------------------------------------
// File kind, curve count and the tables sized by it.

struct KindCase {
    // One row of the file-kind table: the values set before the work after the read, the file-kind
    // flags and sizes expected afterwards, and a label for the failure trace.
    const char* what;
    // Written into the control data, the Y-cut data and the output header before after_read runs;
    // nbca and nbcy are the X and Y cut counts.
    int motype, mixed, nbca, nbcy, nship;
    // In every row exactly one of these is true: a time-history, impulsive-motion or IRF file.
    bool th, impulsive, irf;
    int m;           // curves of the tables
    // The two IRF rows expect twice the steps read (600 from 300); every other row keeps 300.
    int nstep;       // NSTEP after the work (300 steps read)
    int nrec;        // records in the list afterwards
};

// Across the rows, m is 9 unless a cut count above 9 raises it (12 X cuts, 14 Y cuts) or the file
// is an IRF one, where it is 6 per ship: 6 for one ship, 12 for two. Only time-history rows leave
// a record in the list.
const KindCase kKinds[] = {
    {"free motion", 2, 0, 0, 0, 1, true, false, false, 9, 300, 1},
    {"forced motion, 12 X cuts", 0, 0, 12, 0, 1, true, false, false, 12, 300, 1},
    {"free motion, 14 Y cuts", 2, 3, 3, 14, 1, true, false, false, 14, 300, 1},
    {"impulsive motion", 1, 0, 0, 0, 1, false, true, false, 9, 300, 0},
    {"impulsive, MIXED 3", 1, 3, 0, 0, 1, false, true, false, 9, 300, 0},
    {"IRF calculation", 1, 2, 0, 0, 1, false, false, true, 6, 600, 0},
    {"IRF calculation, two ships", 1, -2, 0, 0, 2, false, false, true, 12, 600, 0},
};

// Each row starts from a reset state and a fresh record of 300 zero steps, sets its kind, then
// runs the work after the read and checks the header, the plot tables and the record list.
TEST(WorkAfterRead, FileKindAndCurveTables) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.what);
        // Header, control data, plot state and record list are program-wide, so without this reset
        // a row would start from the state the previous row left.
        reset_state();
        time_history_record(1, 300, 300);
        config::CONTROL_DATA& ctl = config::control_data();
        ctl.MOTYPE = c.motype;
        ctl.MIXED = c.mixed;
        ctl.NBCA = c.nbca;
        modules::ycutloads_data().NBCY = c.nbcy;
        output_header().NSHIP = c.nship;
        // Both load flags are set so the cut counts of the row survive; with them at 0 the cuts
        // are dropped (see CutsWithoutLoadsAreDropped) and the 12 and 14 cut rows would lose their
        // curve count.
        output_header().ILOADS = 1;
        modules::ycutloads_data().IYLOADS = 1;
        // Output written to unit 6 during the work goes into cap instead of the test log.
        core::UnitCapture cap(6);
        after_read(0, 0, 3);
        const OutputHeader& h = output_header();
        EXPECT_EQ(h.time_history_file, c.th);
        EXPECT_EQ(h.impulsive_file, c.impulsive);
        EXPECT_EQ(h.irf_file, c.irf);
        // Read from the current record, since after_read moves the read record there and leaves
        // read_record() empty.
        EXPECT_EQ(stats::current_record().store.NSTEP, c.nstep);
        const plots::PlotState& ps = plots::plot_state();
        EXPECT_EQ(ps.ncurves_allocated, c.m);
        // After a change of curve count every curve is expected to be switched on.
        EXPECT_EQ(ps.curve_on, std::vector<bool>(static_cast<std::size_t>(c.m), true));
        EXPECT_EQ(plots::curve_memories().curve_on_six.size(), static_cast<std::size_t>(c.m));
        EXPECT_EQ(plots::curve_memories().curve_on_point4.size(), static_cast<std::size_t>(c.m));
        EXPECT_EQ(plots::plot_labels().curve_labels.size(), static_cast<std::size_t>(c.m));
        // The plot arrays and the derived histories are made at their first use: the
        // arrays when a plot fills them, for the steps read.
        EXPECT_EQ(plots::plot_arrays_bytes(), 0u);
        // derived_held is read directly, so it is still empty here; pending is expected to be set
        // exactly for time-history files, and the stats::Derived call at the end of the loop is
        // expected to fill the 300 rows.
        EXPECT_TRUE(stats::current_record().derived_held.velocity_ship.empty());
        EXPECT_EQ(stats::current_record().derived_held.pending, c.th);
        // Room for the 300 steps read, none of them filled yet since no plot has run.
        EXPECT_EQ(plots::plot_arrays().plot_maxpts, 300);
        EXPECT_EQ(plots::plot_arrays().plot_npts, 0);
        // Files of impulsive motion form no record of an ensemble; every file read is the
        // current record.
        EXPECT_EQ(stats::record_list().nrec, c.nrec);
        // The read file stays current and held even where it is not counted in nrec.
        EXPECT_EQ(stats::record_list().currec, 1);
        EXPECT_EQ(stats::record_list().records.size(), 1u);
        EXPECT_TRUE(ps.axes_reset);
        // Derived histories only for files with time histories.
        EXPECT_EQ(stats::Derived(stats::current_record()).velocity_ship.size(), c.th ? 300u : 0u);
    }
}

// A new file that keeps the curve count keeps the user's curve switches; one that changes the
// count rebuilds the tables with every curve on.
TEST(WorkAfterRead, CurveChoicesKeptWhileTheCurveCountStays) {
    reset_state();
    time_history_record(1, 50, 50);
    // 3 X cuts stay below 9, so this read gives the 9 curves of a plain free-motion file.
    config::control_data().NBCA = 3;
    output_header().ILOADS = 1;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    // The user's choices: curve 3 (index 2) off and the second X cut off.
    plots::plot_state().curve_on[2] = false;
    plots::curve_memories().curve_on_xcut[1] = false;
    // The next file has 5 X cuts: still 9 curves, the user's choice stays.
    time_history_record(1, 50, 50);
    // 5 cuts is still below 9, so the count stays 9 and the switches above must survive.
    config::control_data().NBCA = 5;
    after_read(0, 0, 3);
    EXPECT_FALSE(plots::plot_state().curve_on[2]);
    EXPECT_FALSE(plots::curve_memories().curve_on_xcut[1]);
    // 12 cuts: the tables are made anew, every curve shown.
    time_history_record(1, 50, 50);
    // 12 cuts make the count 12, so the tables are expected to be rebuilt from scratch.
    config::control_data().NBCA = 12;
    after_read(0, 0, 3);
    EXPECT_EQ(plots::plot_state().curve_on, std::vector<bool>(12, true));
    EXPECT_EQ(plots::curve_memories().curve_on_xcut, std::vector<bool>(12, true));
    // Each file has other cut planes, so is another case: the list holds the last one.
    EXPECT_EQ(stats::record_list().nrec, 1);
    // The single record held is the last file read, with its 50 steps.
    EXPECT_EQ(stats::record_list().records[0].store.NSTEP, 50);
}

// ---------------------------------------------------------------------------------------
// Cut-plane summary.

TEST(WorkAfterRead, ReportsTheCutPlanesOfTheLoads) {
    // ILOADS and IYLOADS are 1, so the cuts are kept and summarised on unit 6.
    reset_state();
    time_history_record(1, 20, 20);
    config::CONTROL_DATA& ctl = config::control_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    output_header().ILOADS = 1;
    ctl.NBCA = 3;
    // A flag of 1 or 2 gets its line in the summary, one of 0 or -1 does not: here vertical and
    // compression/torsion for the X cuts, only horizontal for the Y cuts.
    ctl.IVM = 1;
    ctl.IHM = 0;
    ctl.ITM = 2;
    yc.IYLOADS = 1;
    yc.NBCY = 2;
    yc.IVMY = 0;
    yc.IHMY = 1;
    yc.ITMY = -1;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    EXPECT_EQ(cap.text(),
              " \n"
              " Sectional loads computed at    3 X=const cut plane(s):\n"
              "   Vertical Shear Force and Bending Moment\n"
              "   Compression Force and Torsional Moment\n"
              " \n"
              " Sectional loads computed at    2 Y=const cut plane(s):\n"
              "   Horizontal Shear Force and Bending Moment\n");
    // With ILOADS 1 the X cut count is left as set.
    EXPECT_EQ(ctl.NBCA, 3);
}

// With both load flags left at their reset value 0, nothing is printed and every cut count and
// load-kind flag set below is expected to be zeroed.
TEST(WorkAfterRead, CutsWithoutLoadsAreDropped) {
    reset_state();
    time_history_record(1, 20, 20);
    config::CONTROL_DATA& ctl = config::control_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    ctl.NBCA = 3;
    ctl.IVM = ctl.IHM = ctl.ITM = 1;
    yc.NBCY = 2;
    yc.IVMY = 1;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);  // ILOADS and IYLOADS 0
    EXPECT_EQ(cap.text(), "");
    EXPECT_EQ(ctl.NBCA, 0);
    EXPECT_EQ(ctl.IVM + ctl.IHM + ctl.ITM, 0);
    EXPECT_EQ(yc.NBCY, 0);
    // IVMY is set above and must come back as 0 with the Y cut count.
    EXPECT_EQ(yc.IVMY, 0);
}

// An empty record (NSTEP 0) clears the cuts, the wave state, the cached point motion and
// hydrostatics and the record count.
TEST(WorkAfterRead, RecordWithoutStepsClearsCutsAndWaves) {
    reset_state();
    config::CONTROL_DATA& ctl = config::control_data();
    ctl.MOTYPE = 2;
    ctl.NBCA = 4;
    ctl.IVM = 1;
    output_header().ILOADS = 1;
    // first_step 1 with NSTEP 0 gives a record of no steps.
    test::read_store().NSTEP = 0;
    test::read_store().first_step = 1;
    // The wave flags are set opposite to what the work is expected to leave, so the test sees them
    // reset.
    output_header().wave_available = true;
    output_header().long_crested_x = false;
    plots::plot_state().point_motion_valid = true;
    analyses::roll_decay_data().hydrostatics_ready = true;
    // One record held beforehand; the empty file is expected to leave nrec at 0.
    stats::record_list().records.push_back({});
    stats::record_list().nrec = 1;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    EXPECT_EQ(ctl.NBCA, 0);
    EXPECT_EQ(ctl.IVM, 0);
    EXPECT_FALSE(output_header().wave_available);
    EXPECT_TRUE(output_header().long_crested_x);
    EXPECT_FALSE(plots::plot_state().point_motion_valid);
    EXPECT_FALSE(analyses::roll_decay_data().hydrostatics_ready);
    EXPECT_EQ(stats::record_list().nrec, 0);
    EXPECT_EQ(stats::record_list().currec, 1);  // held alone
    EXPECT_EQ(plots::step_lists().hull_nsteps, 0);  // no room for a marker step
}

// ---------------------------------------------------------------------------------------
// Incident wave.

TEST(WorkAfterRead, CalmWaterHasZeroElevationsReady) {
    reset_state();
    time_history_record(1, 40, 40);
    // 7 values of 3.0 on purpose: the work must replace them with one zero per step of the 40-step
    // record.
    test::read_derived().wave_cg.assign(7, 3.0F);
    // The incident-wave curve is on beforehand and is expected to be switched off when no wave is
    // available.
    plots::plot_state().plot_incident_wave = 1;
    plots::plot_state().point_motion_valid = true;
    analyses::roll_decay_data().hydrostatics_ready = true;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    const OutputHeader& h = output_header();
    const DerivedHistories& d = stats::Derived(stats::current_record());
    EXPECT_FALSE(h.wave_available);
    EXPECT_TRUE(h.long_crested_x);
    EXPECT_TRUE(d.wave_at_cg_ready);
    EXPECT_TRUE(d.wave_at_origin_ready);
    EXPECT_EQ(plots::plot_state().plot_incident_wave, 0);
    // One zero elevation per step, at the centre of gravity and at the origin.
    EXPECT_EQ(d.wave_cg, Rows<float>(40, 0.0F));
    EXPECT_EQ(d.wave_origin, Rows<float>(40, 0.0F));
    // A zero range about zero becomes -1e-4..1e-4 in steps of 1e-4.
    const auto& y2 = plots::plot_state().y2_axis;
    // y2_axis holds minimum, maximum and step: -1e-4, 1e-4, 1e-4.
    EXPECT_FLOAT_EQ(y2[0], -1.0e-4F);
    EXPECT_FLOAT_EQ(y2[1], 1.0e-4F);
    EXPECT_FLOAT_EQ(y2[2], 1.0e-4F);
    EXPECT_FALSE(plots::plot_state().point_motion_valid);
    EXPECT_FALSE(analyses::roll_decay_data().hydrostatics_ready);
}

// A seaway kind with do_eta off marks the wave available but leaves both elevations to be
// evaluated later.
TEST(WorkAfterRead, WavesWaitToBeEvaluated) {
    reset_state();
    time_history_record(1, 40, 40);
    seaway::seaway_definition().ISEA = 2;
    shell::shell_flags().do_eta = false;
    // Set true beforehand so the test sees the work clear it.
    test::read_derived().wave_at_cg_ready = true;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    const DerivedHistories& d = stats::Derived(stats::current_record());
    EXPECT_TRUE(output_header().wave_available);
    EXPECT_FALSE(d.wave_at_cg_ready);
    EXPECT_FALSE(d.wave_at_origin_ready);
    // The elevation rows are still sized to the 40 steps, waiting to be filled.
    EXPECT_EQ(d.wave_cg.size(), 40u);
}

// With do_eta on, the elevations are evaluated during the work and the progress line with its
// clock time goes to unit 6.
TEST(WorkAfterRead, DoEtaEvaluatesTheWavesAtOnce) {
    reset_state();
    time_history_record(1, 40, 40);
    // NWAVE keeps its reset value here, so no component contributes and every elevation is 0.
    seaway::seaway_definition().ISEA = 2;  // no components: zero elevations
    shell::shell_flags().do_eta = true;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    const DerivedHistories& d = stats::Derived(stats::current_record());
    EXPECT_TRUE(d.wave_at_cg_ready);
    EXPECT_TRUE(d.wave_at_origin_ready);
    EXPECT_EQ(d.wave_cg, Rows<float>(40, 0.0F));
    EXPECT_NE(cap.text().find("Calculating incident wave at CG/Origin..."), std::string::npos);
    EXPECT_NE(cap.text().find(" done: clock="), std::string::npos);
}

struct CrestCase {
    // One row for LongCrestedX: the seaway kind, the number of held components, their headings or
    // parameter table, and the expected answer.
    const char* what;
    int isea;
    // Only the first NWAVE entries of the heading table are held components.
    int nwave;
    std::vector<float> headings_deg;  // component headings (kinds other than 4 and 5)
    std::vector<float> prm;           // the kind-parameter table
    // Whether the wave is expected to vary along x only.
    bool want;
};

// Degrees to radians with a float pi, the same constant kBlocks uses for 180 degrees.
float deg(float d) { return d * 3.1415927F / 180.0F; }

// Headings of 0 and 180 degrees both pass (cosines 1 and -1), while 170 and 90 fail. In the kind-5
// rows the heading is the second parameter: 5 degrees still passes, 30 fails. A negative kind
// passes even with 90-degree headings. The kind-4 rows give their parameter tables as they stand.
const CrestCase kCrests[] = {
    {"components all from 180 deg", 1, 3, {180.0F, 180.0F, 180.0F}, {}, true},
    {"components heading 0 and 180", 2, 2, {0.0F, 180.0F}, {}, true},
    {"one component at 170 deg", 2, 3, {180.0F, 170.0F, 180.0F}, {}, false},
    {"a component at 90 deg", 6, 2, {0.0F, 90.0F}, {}, false},
    {"no components", 2, 0, {}, {}, true},
    {"only the held components count", 1, 1, {180.0F, 90.0F}, {}, true},
    {"negative kind", -1, 2, {90.0F, 90.0F}, {}, true},
    {"Stokes modes heading 180", 5, 0, {}, {0.0F, deg(180.0F)}, true},
    {"Stokes modes heading 5", 5, 0, {}, {0.0F, deg(5.0F)}, true},
    {"Stokes modes heading 30", 5, 0, {}, {0.0F, deg(30.0F)}, false},
    {"alternative waves along x", 4, 0, {}, {1.0F, 2.0F, 1.0F, 0.009F, 0, 0, 0, 0, -2.0F, 0.0F, 0, 0, 0, 0}, true},
    {"alternative waves, one oblique", 4, 0, {}, {2.0F, 1.0F, 1.0F, 0.0F, 0, 0, 0, 0, 1.0F, 0.011F, 0, 0, 0, 0}, false},
    {"alternative waves, second value equal", 4, 0, {}, {1.0F, 1.0F, 0.0F, 0.0F, 0, 0, 0, 0}, false},
    {"alternative waves, no component", 4, 0, {}, {0.0F, 3.0F}, true},
};

// Only the seaway definition and the wave component arrays are set; LongCrestedX is called
// directly, without the work after the read.
TEST(LongCrestedX, WaveVariesOnlyAlongX) {
    for (const CrestCase& c : kCrests) {
        SCOPED_TRACE(c.what);
        reset_state();
        seaway::seaway_definition().ISEA = c.isea;
        seaway::seaway_definition().NWAVE = c.nwave;
        // The table holds cosines of headings: 0 gives 1, 180 gives -1, 90 gives about 0 and 170
        // about -0.985.
        for (const float d : c.headings_deg) seaway::wave_component_arrays().COSHEADW.push_back(std::cos(deg(d)));
        seaway::wave_component_arrays().WAVEPRM = c.prm;
        EXPECT_EQ(LongCrestedX(), c.want);
    }
}

// ---------------------------------------------------------------------------------------
// Label and units.

struct LabelCase {
    const char* what;
    // The file name as the header holds it, path included.
    std::string name;
    // When true, the label starts with KIVO whatever the version.
    bool kivo;
    // In these rows versions 417 and 0 give a ZEMA label and -1 a KVIR one.
    int version;
    std::string want;
};

// Long name: 30 + 1 + 29 + 8 = 68 characters, past 50, so the first 21 are dropped and the last 47
// (9 a's onward) follow the 3 dots: 10 + 3 + 47 = 60. A name of exactly 50 fits whole: 10 + 50 =
// 60.
const LabelCase kLabels[] = {
    {"ZEMA file", "run.out", false, 417, "ZEMA file run.out"},
    {"KVIR file", "kv.out", false, -1, "KVIR file kv.out"},
    {"KIVO input", "ship.mot", true, -1, "KIVO file ship.mot"},
    // A name past 50 characters keeps its last 47 behind "...": the file's own name stays.
    {"long name keeps its end", std::string(30, 'a') + "/" + std::string(29, 'b') + "/run.out", false, 0,
     "ZEMA file ..." + std::string(9, 'a') + "/" + std::string(29, 'b') + "/run.out"},
    {"name of 50 whole", std::string(50, 'c'), false, 0, "ZEMA file " + std::string(50, 'c')},
};

// The label stored in the current record and the one FileLabel builds from the header must be the
// same 60 characters.
TEST(WorkAfterRead, FileLabelOfSixtyCharacters) {
    for (const LabelCase& c : kLabels) {
        SCOPED_TRACE(c.what);
        reset_state();
        time_history_record(1, 10, 10);
        OutputHeader& h = output_header();
        h.file_name = c.name;
        h.kivo_input = c.kivo;
        h.file_version = c.version;
        core::UnitCapture cap(6);
        after_read(0, 0, 3);
        std::string want = c.want;
        // Shorter labels are padded with blanks to 60 characters.
        want.resize(60, ' ');
        EXPECT_EQ(stats::current_record().label, want);
        EXPECT_EQ(FileLabel(h), want);
    }
}

TEST(WorkAfterRead, DegreesOptionSetsTheAngleUnit) {
    reset_state();
    time_history_record(1, 10, 10);
    OutputHeader& h = output_header();
    shell::shell_flags().output_degrees = true;
    h.deg_per_rad = 57.295776F;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    EXPECT_EQ(h.ANGOUT, 57.295776F);
    // Index 3 of the position quantities is roll, so it takes the degree factor while index 0
    // keeps the length unit 1.
    EXPECT_EQ(plots::output_scale_factors().qnt_scale[0][3], 57.295776F);  // roll of position
    EXPECT_EQ(plots::output_scale_factors().qnt_scale[0][0], 1.0F);
}

// ---------------------------------------------------------------------------------------
// Record list.

TEST(WorkAfterRead, CombinedPartsStartTheRecordListAfresh) {
    // Three records held beforehand; combined parts (parts_combined -1) are expected to leave a
    // list of just the new one.
    reset_state();
    stats::record_list().records.resize(3);
    stats::record_list().nrec = 3;
    time_history_record(1, 10, 10);
    core::UnitCapture cap(6);
    after_read(0, -1, 3);
    EXPECT_EQ(stats::record_list().nrec, 1);
    EXPECT_EQ(stats::record_list().currec, 1);
}

// ---------------------------------------------------------------------------------------
// Hull marker steps of the trajectory plot.

struct StepCase {
    // First and last step read, the marker interval, and the marker steps expected.
    const char* what;
    int first, last, interval;
    std::vector<int> want;
};

// Markers fall at first, first + interval, and so on up to the last step. The rows add the last
// step when it lies more than half an interval past the last marker (2600 is 599 past 2001, 2150
// is 249 past 1901 with interval 450) and leave it out at 399 of 1000 (2400) or 299 of 1000 (300).
// With interval 1, every step from 5 to 8 is a marker.
const StepCase kSteps[] = {
    {"last marker too far past the end", 1, 2400, 1000, {1, 1001, 2001}},
    {"end within half an interval", 1, 2600, 1000, {1, 1001, 2001, 2600}},
    {"end reached exactly", 1, 3001, 1000, {1, 1001, 2001, 3001}},
    {"record shorter than half", 1, 300, 1000, {1}},
    {"record of 600 steps", 1, 600, 1000, {1, 600}},
    {"later part of a run", 1001, 2150, 450, {1001, 1451, 1901, 2150}},
    {"interval 1", 5, 8, 1, {5, 6, 7, 8}},
};

// CalcHullSteps is called directly on the read store, with only the steps-read range and the
// plot's interval set.
TEST(CalcHullSteps, MarkersFromFirstToLastStepRead) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.what);
        reset_state();
        test::read_store().first_step_read = c.first;
        test::read_store().last_step_read = c.last;
        plots::plot_state().hull_step_interval = c.interval;
        CalcHullSteps(test::read_store());
        const plots::StepLists& sl = plots::step_lists();
        // The list is sized to the markers alone, with no spare entries past hull_nsteps.
        EXPECT_EQ(sl.hull_steps.size(), c.want.size());  // the marker steps alone
        ASSERT_EQ(sl.hull_nsteps, static_cast<int>(c.want.size()));
        EXPECT_EQ(std::vector<int>(sl.hull_steps.begin(), sl.hull_steps.begin() + sl.hull_nsteps), c.want);
    }
}

// An interval of 0 falls back to one marker at the first step and one error line on unit 6.
TEST(CalcHullSteps, IntervalBelowOneIsRefused) {
    reset_state();
    test::read_store().first_step_read = 1;
    test::read_store().last_step_read = 100;
    plots::plot_state().hull_step_interval = 0;
    core::UnitCapture cap(6);
    CalcHullSteps(test::read_store());
    EXPECT_EQ(plots::step_lists().hull_nsteps, 1);
    EXPECT_EQ(plots::step_lists().hull_steps[0], 1);
    EXPECT_EQ(cap.text(),
              " ERR??? - Hull waterline interval          0 is below 1: the hull is marked at the first step only\n");
}

// ---------------------------------------------------------------------------------------
// Waterline outline.

// A flat side at y = `y` of `nsta` stations x = 0, 1, ... and two waterlines z = -0.5 and
// 0.5: one segment per station interval, from (i-1, y) to (i, y).
void flat_side(int c, int nsta, float y, int code) {
    config::StructuredGeometry& geo = config::structured_geometry();
    config::CONTROL_DATA& ctl = config::control_data();
    // Component c gets nsta stations and 2 waterlines.
    geo.KSTA[static_cast<std::size_t>(c)] = nsta;
    geo.KWL[static_cast<std::size_t>(c)] = 2;
    for (int i = 1; i <= nsta; ++i) {
        for (int j = 1; j <= 2; ++j) {
            // XYZ is indexed (coordinate, station, waterline) from 1; station i lies at x = i - 1.
            geo.XYZ[static_cast<std::size_t>(c)](1, i, j) = static_cast<float>(i - 1);
            geo.XYZ[static_cast<std::size_t>(c)](2, i, j) = y;
            // The waterlines lie at z = -0.5 and 0.5, so every cell crosses z = 0 midway and gives
            // a segment there.
            geo.XYZ[static_cast<std::size_t>(c)](3, i, j) = j == 1 ? -0.5F : 0.5F;
        }
    }
    // The component code decides whether the component joins the outline;
    // SegmentsOfTheShipReadAndTheirMirror uses 0, 100, -2 and 2.
    ctl.KCTYPE0[static_cast<std::size_t>(c)] = code;
    // NCOMP0 grows to cover component c, counted from 0, so it is at least c + 1.
    ctl.NCOMP0 = std::max(ctl.NCOMP0, c + 1);
}

using Seg = std::array<float, 6>;

// Expected outline: one panel segment, 2 from component 0 (3 stations) and 1 from component 3, so
// 4 in all; components 1 and 2 add nothing, and the panel with the corner of index 0 adds nothing
// and prints nothing.
TEST(CalcWaterlineOutline, SegmentsOfTheShipReadAndTheirMirror) {
    reset_state();
    flat_side(0, 3, 1.0F, 0);
    flat_side(1, 2, 2.0F, 100);  // a component of the second ship
    flat_side(2, 2, 3.0F, -2);   // not part of the outline
    flat_side(3, 2, 4.0F, 2);
    // One unstructured panel across the plane and one with an unresolved corner.
    config::UnstructuredGeometry& ug = config::unstructured_geometry();
    ug.NFENODE = 4;
    // The panel rises from z = -1 at y = 0 to z = 1 at y = 2, so it meets z = 0 along y = 1, from
    // x = 5 to 7.
    ug.XYZFE[0] = {5.0F, 0.0F, -1.0F};
    ug.XYZFE[1] = {7.0F, 0.0F, -1.0F};
    ug.XYZFE[2] = {7.0F, 2.0F, 1.0F};
    ug.XYZFE[3] = {5.0F, 2.0F, 1.0F};
    ug.NFEELEM = 2;
    ug.IFEELEM[0] = {1, 2, 3, 4};
    // A corner index of 0 does not name a node.
    ug.IFEELEM[1] = {1, 2, 0, 4};
    core::UnitCapture cap(6);
    hull::CalcWaterlineOutline();
    const plots::WaterlineOutline& wo = plots::waterline_outline();
    ASSERT_EQ(wo.traj_wl_nseg, 4);
    EXPECT_EQ(wo.traj_wl_seg[0], (Seg{5.0F, 1.0F, 0.0F, 7.0F, 1.0F, 0.0F}));  // panels first
    EXPECT_EQ(wo.traj_wl_seg[1], (Seg{0.0F, 1.0F, 0.0F, 1.0F, 1.0F, 0.0F}));
    EXPECT_EQ(wo.traj_wl_seg[2], (Seg{1.0F, 1.0F, 0.0F, 2.0F, 1.0F, 0.0F}));
    EXPECT_EQ(wo.traj_wl_seg[3], (Seg{0.0F, 4.0F, 0.0F, 1.0F, 4.0F, 0.0F}));
    EXPECT_EQ(cap.text(), "");
    // The calculation uses the symmetry of the hull: the other side is added.
    config::control_data().SYMGEO = 1;
    hull::CalcWaterlineOutline();
    ASSERT_EQ(wo.traj_wl_nseg, 8);
    EXPECT_EQ(wo.traj_wl_seg[4], (Seg{5.0F, -1.0F, 0.0F, 7.0F, -1.0F, 0.0F}));
    EXPECT_EQ(wo.traj_wl_seg[7], (Seg{0.0F, -4.0F, 0.0F, 1.0F, -4.0F, 0.0F}));
}

// 3 components of 101 stations give 300 segments on one side, 600 with the mirror; only 500 are
// kept and a two-line warning is printed.
TEST(CalcWaterlineOutline, MoreThanMaxwp0SegmentsAreCutWithAWarning) {
    reset_state();
    for (int c = 0; c < 3; ++c) flat_side(c, 101, static_cast<float>(c + 1), 1);  // 3 x 100 segments
    config::control_data().SYMGEO = 1;
    core::UnitCapture cap(6);
    hull::CalcWaterlineOutline();
    const plots::WaterlineOutline& wo = plots::waterline_outline();
    EXPECT_EQ(cap.text(),
              " WARNING -  600 waterline segments were found while MAXWP0=  500\n"
              " Ship geometry in trajectory plots will be incomplete\n");
    EXPECT_EQ(wo.traj_wl_nseg, 500);
    // 300 of one side, then the mirror images of the first 200.
    EXPECT_EQ(wo.traj_wl_seg[299], (Seg{99.0F, 3.0F, 0.0F, 100.0F, 3.0F, 0.0F}));
    EXPECT_EQ(wo.traj_wl_seg[300], (Seg{0.0F, -1.0F, 0.0F, 1.0F, -1.0F, 0.0F}));
    // Index 499 mirrors segment 199, the last one of component 1 (y = 2).
    EXPECT_EQ(wo.traj_wl_seg[499], (Seg{99.0F, -2.0F, 0.0F, 100.0F, -2.0F, 0.0F}));
}

TEST(CalcWaterlineOutline, HullClearOfThePlaneHasNoOutline) {
    reset_state();
    flat_side(0, 5, 1.0F, 0);
    for (int i = 1; i <= 5; ++i) {
        // Lowering both waterlines by 2 puts them at -2.5 and -1.5, so no cell reaches z = 0.
        for (int j = 1; j <= 2; ++j) config::structured_geometry().XYZ[0](3, i, j) -= 2.0F;  // wholly below
    }
    core::UnitCapture cap(6);
    hull::CalcWaterlineOutline();
    EXPECT_EQ(plots::waterline_outline().traj_wl_nseg, 0);
    EXPECT_EQ(cap.text(), "");
}

// ---------------------------------------------------------------------------------------
// Records of an impulse-response file.

struct IrfBlock {
    // kind picks the record name; ship is used for the ship suffix when NSHIP is above 1.
    int kind, ship;
    // Shown in the name of the kind-12 block {1, 3} as "section 1 of 3".
    std::array<int, 2> section;
    float heading;  // radians
};

// Appends each block to the read store's IRF arrays; reset_state cleared the store beforehand, so
// the arrays start empty.
void set_blocks(const std::vector<IrfBlock>& blocks) {
    TimeHistoryStore& st = test::read_store();
    st.irf_count = static_cast<int>(blocks.size());
    for (const IrfBlock& b : blocks) {
        st.irf_kind.push_back(b.kind);
        st.irf_ship.push_back(b.ship);
        st.irf_section.push_back(b.section);
        st.irf_heading.push_back(b.heading);
    }
}

// Headings of pi and 2.6179939 radians print as 180.00 and 150.00 with deg_per_rad 57.295776.
const std::vector<IrfBlock> kBlocks{
    {0, 1, {1, 1}, 0.0F},         {3, 1, {1, 1}, 0.0F},  {3, 2, {1, 1}, 0.0F},
    {7, 1, {1, 1}, 3.1415927F},   {9, 1, {1, 1}, 2.6179939F},
    {11, 1, {1, 1}, 0.0F},        {12, 1, {1, 3}, 0.0F}, {-1, 1, {1, 1}, 0.0F},
};

// The expected list names blocks 1 to 5 and 7; block 6 (kind 11) and block 8 (kind -1) get no
// entry, and each diffraction block of a Froude-Krylov file adds a second entry carrying its block
// number negated.
TEST(SetIrfRecordNames, NamesOfTwoShipsWithFroudeKrylovParts) {
    reset_state();
    set_blocks(kBlocks);
    output_header().NSHIP = 2;
    output_header().deg_per_rad = 57.295776F;
    output_header().froude_krylov = true;
    SetIrfRecordNames(test::read_store());
    const plots::IrfRecordNames& rn = plots::irf_record_names();
    ASSERT_EQ(rn.irf_count, 8);
    EXPECT_EQ(rn.irf_index, (std::vector<int>{1, 2, 3, 4, -4, 5, -5, 7}));
    EXPECT_EQ(rn.irf_names, (std::vector<std::string>{
                                "Steady forward speed potential",
                                "Radiation IRF in Heave (ship 1 of 2)",
                                "Radiation IRF in Heave (ship 2 of 2)",
                                "Diffraction IRF - Beta 180.00",
                                "Froude-Krylov IRF - Beta 180.00",
                                "Diffraction IRF 2 - Beta 150.00",
                                "Froude-Krylov IRF 2 - Beta 150.00",
                                "Air cushion pressure IRF - section 1 of 3",
                            }));
}

// With one ship no ship suffix is expected, and without Froude-Krylov parts each block gets a
// single entry.
TEST(SetIrfRecordNames, OneShipWithoutFroudeKrylovParts) {
    reset_state();
    set_blocks({{1, 1, {1, 1}, 0.0F}, {6, 1, {1, 1}, 0.0F}, {10, 1, {1, 1}, -1.5707964F}, {8, 1, {1, 1}, 0.0F}});
    output_header().NSHIP = 1;
    output_header().deg_per_rad = 57.295776F;
    output_header().froude_krylov = false;
    SetIrfRecordNames(test::read_store());
    const plots::IrfRecordNames& rn = plots::irf_record_names();
    // Four blocks, four entries, numbered in block order.
    EXPECT_EQ(rn.irf_index, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rn.irf_names, (std::vector<std::string>{"Radiation IRF in Surge", "Radiation IRF in Yaw",
                                                      "Diffraction IRF 3 - Beta -90.00",
                                                      "Diffraction IRF 1 - Beta   0.00"}));
}

// An IRF file (MOTYPE 1, MIXED -2, two ships, as in the last kKinds row) read through the work
// after the read: the steps double, 12 curves, the 8 record names, an emptied list count and no
// derived histories.
TEST(WorkAfterRead, ImpulseResponseFileNamesItsRecords) {
    reset_state();
    OutputHeader& h = output_header();
    // Only NSTEP and first_step are set here, without the per-step arrays time_history_record
    // would add.
    test::read_store().NSTEP = 300;
    test::read_store().first_step = 1;
    h.steps_planned = 300;
    h.NSHIP = 2;
    h.deg_per_rad = 57.295776F;
    config::control_data().MOTYPE = 1;
    config::control_data().MIXED = -2;
    set_blocks(kBlocks);
    stats::record_list().records.resize(2);
    stats::record_list().nrec = 2;
    core::UnitCapture cap(6);
    after_read(0, 0, 3);
    EXPECT_TRUE(h.irf_file);
    EXPECT_EQ(stats::current_record().store.NSTEP, 600);
    EXPECT_EQ(plots::plot_state().ncurves_allocated, 12);
    EXPECT_EQ(plots::irf_record_names().irf_count, 8);
    EXPECT_EQ(stats::record_list().nrec, 0);
    EXPECT_TRUE(stats::Derived(stats::current_record()).velocity_ship.empty());
}

}  // namespace
}  // namespace zeview::outfile
