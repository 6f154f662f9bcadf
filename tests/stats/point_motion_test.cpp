// The motion of a ship-fixed point on generated rigid-body motions against the numpy
// reference of tests/data/stats/point_motion_ref.py (the point's earth position
// differentiated numerically): one record, three records as an ensemble each with its own
// wave phase, one record as an ensemble equal to the record, the edge cases of a point at
// the centre of gravity, and the script's point words.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/shell.hpp"
#include "stats/ensemble.hpp"
#include "stats/incident_wave.hpp"
#include "stats/point_motion.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

struct RefStep {
    int rec = 0, s = 0;
    float t = 0.0F;
    std::array<float, 6> x{}, v{}, a{};
    std::array<float, 13> pm{};
    std::array<float, 9> pin{};
    float missile = 0.0F;
};

// Earth velocity and acceleration of the centre of gravity (record 1), and the pure roll.
struct RefCG {
    std::array<float, 3> xd{}, xdd{};
};
struct RefRoll {
    float t = 0, phi = 0, phid = 0, phidd = 0;
    std::array<float, 3> v{}, a{};
};

struct Ref {
    std::map<std::string, std::vector<double>> cfg;
    std::vector<RefStep> steps;
    std::vector<RefCG> cg;
    std::vector<RefRoll> roll;
    std::array<float, 3> vec(const std::string& k) const {
        const std::vector<double>& v = cfg.at(k);
        return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    }
    double one(const std::string& k, std::size_t i = 0) const { return cfg.at(k)[i]; }
    std::vector<const RefStep*> of(int rec) const {
        std::vector<const RefStep*> r;
        for (const RefStep& s : steps)
            if (s.rec == rec) r.push_back(&s);
        return r;
    }
};

const Ref& ref() {
    static const Ref r = [] {
        Ref out;
        std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/point_motion_ref.tsv");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            std::string kind;
            s >> kind;
            if (kind == "cfg") {
                std::string name;
                s >> name;
                if (name == "DT") {  // DT v T0 v TS v GRAVOUT v
                    double v = 0;
                    std::string k;
                    s >> v;
                    out.cfg["DT"] = {v};
                    while (s >> k >> v) out.cfg[k] = {v};
                    continue;
                }
                std::vector<double> v;
                for (double x = 0; s >> x;) v.push_back(x);
                out.cfg[name] = v;
            } else if (kind == "step") {
                RefStep st;
                s >> st.rec >> st.s >> st.t;
                for (float& x : st.x) s >> x;
                for (float& x : st.v) s >> x;
                for (float& x : st.a) s >> x;
                for (float& x : st.pm) s >> x;
                for (float& x : st.pin) s >> x;
                s >> st.missile;
                out.steps.push_back(st);
            } else if (kind == "cg") {
                RefCG c;
                int step = 0;
                s >> step;
                for (float& x : c.xd) s >> x;
                for (float& x : c.xdd) s >> x;
                out.cg.push_back(c);
            } else if (kind == "roll") {
                RefRoll r;
                s >> r.t >> r.phi >> r.phid >> r.phidd;
                for (float& x : r.v) s >> x;
                for (float& x : r.a) s >> x;
                out.roll.push_back(r);
            }
        }
        return out;
    }();
    return r;
}

// The program-wide data of the generated case: input transformation, centre of gravity,
// units and the one wave component, with the phase PHASE in the seaway.
void setup_case(float phase) {
    const Ref& r = ref();
    config::CONTROL_DATA& c = config::control_data();
    c.GSHIFT = r.vec("GSHIFT");
    c.GORIG = r.vec("GORIG");
    c.GROT = r.vec("GROT");
    c.ship[0].RGRAV = r.vec("CG");
    c.DTH = static_cast<float>(r.one("DT"));
    outfile::OutputHeader& h = outfile::output_header();
    h.LENIN = static_cast<float>(r.one("LENIN"));
    h.GRAVOUT = static_cast<float>(r.one("GRAVOUT"));
    h.LENOUT = 1.0F;
    h.ISHIP = 1;
    h.time_history_file = true;
    h.file_name = "gen.out";
    plots::OutputScaleFactors& sf = plots::output_scale_factors();
    sf.time_scale = static_cast<float>(r.one("TS"));
    for (auto& kind : sf.qnt_scale) kind.fill(1.0F);
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    sd.ISEA = 1;
    sd.NWAVE = 1;
    sd.NWSC = 0;
    w.MXWAVE = 1;
    const std::vector<double>& wave = r.cfg.at("WAVE");  // amplitude, frequency, wave number, heading
    w.AMPW0 = {static_cast<float>(wave[0])};
    w.AMPW = w.AMPW0;
    w.FREQW = {static_cast<float>(wave[1])};
    w.WAVNUMW = {static_cast<float>(wave[2])};
    w.COSHEADW = {static_cast<float>(std::cos(wave[3]))};
    w.SINHEADW = {static_cast<float>(std::sin(wave[3]))};
    w.PHASEW = {phase};
}

float phase_of(int rec) { return static_cast<float>(ref().one("PHASES", static_cast<std::size_t>(rec - 1))); }

// Record REC of the reference as the reader leaves it.
stats::DataRecord make_record(int rec) {
    const std::vector<const RefStep*> steps = ref().of(rec);
    const auto n = steps.size();
    stats::DataRecord r;
    outfile::TimeHistoryStore& st = r.store;
    st.first_step_read = 1;
    st.last_step_read = static_cast<int>(n);
    st.first_step = 1;
    st.NSTEP = static_cast<int>(n);
    st.step_time.assign(n, 0.0F);
    st.cg_position.assign(n, {});
    st.cg_velocity.assign(n, {});
    st.cg_acceleration.assign(n, {});
    stats::Derived(r).velocity_ship.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        st.step_time[i] = steps[i]->t;
        for (std::size_t k = 0; k < 6; ++k) {
            st.cg_position[i][k] = steps[i]->x[k];
            st.cg_acceleration[i][k] = steps[i]->a[k];
            stats::Derived(r).velocity_ship[i][k] = steps[i]->v[k];
        }
    }
    return r;
}

// The record list of records RECS (in order, the last current), each appended with its own
// wave phase in the seaway.
void append_records(std::initializer_list<int> recs) {
    stats::ReleaseRecords();
    for (const int rec : recs) {
        setup_case(phase_of(rec));
        stats::AppendRecord(make_record(rec));
    }
}

// The point histories of RECORD against the reference of record REC.
void expect_record(const stats::DataRecord& record, int rec, bool missile) {
    const std::vector<const RefStep*> steps = ref().of(rec);
    ASSERT_GE(stats::Derived(record).point_motion.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const RefStep& e = *steps[i];
        SCOPED_TRACE("record " + std::to_string(rec) + " step " + std::to_string(e.s));
        for (std::size_t k = 0; k < 13; ++k)
            EXPECT_NEAR(stats::Derived(record).point_motion[i][k], e.pm[k], 2e-5 * std::max(1.0F, std::fabs(e.pm[k]))) << "pm " << k + 1;
        for (std::size_t k = 0; k < 9; ++k)
            EXPECT_NEAR(stats::Derived(record).point_motion_input[i][k], e.pin[k], 2e-5 * std::max(1.0F, std::fabs(e.pin[k])))
                << "input " << k + 1;
        if (missile) {
            EXPECT_NEAR(stats::Derived(record).missile_load[i], e.missile, 1e-4 * std::max(1.0F, std::fabs(e.missile)));
        }
    }
}

void ask_missile() {
    plots::PlotState& ps = plots::plot_state();
    const std::vector<double>& m = ref().cfg.at("MISSILE");
    ps.missile_mode = 1;
    for (std::size_t k = 0; k < 4; ++k) ps.missile_coef[k] = static_cast<float>(m[k]);
}

class PointMotion : public ::testing::Test {
protected:
    void SetUp() override {
        stats::ReleaseRecords();
        stats::FreeEnsembleStats();
        plots::plot_state().point_motion_valid = false;
    }
};

TEST_F(PointMotion, OneRecordAgainstNumpy) {
    setup_case(phase_of(1));
    stats::HoldRecordAlone(make_record(1));
    ask_missile();
    core::UnitCapture cap(6);
    stats::NodePointMot(ref().vec("POINT"));
    EXPECT_EQ(cap.text(),
              " Calculating motion for ship fixed point...\n"
              " Input          coordinates :      1.20000    -0.40000     0.60000\n"
              " Initial static coordinates :      1.43251    -0.40766     0.65971\n");
    EXPECT_TRUE(plots::plot_state().point_motion_valid);
    expect_record(stats::current_record(), 1, true);
    // The plot data of the point quantities are these histories in output units.
    stats::SetPlotData(29);
    const plots::PlotArrays& pa = plots::plot_arrays();
    ASSERT_EQ(pa.plot_ncurves, 4);
    const RefStep& e = *ref().of(1)[4];
    plots::PlotArrays& w = plots::plot_arrays();
    EXPECT_NEAR(w.y(5, 3), e.pm[8], 2e-5);
    EXPECT_NEAR(w.y(5, 4), std::sqrt(e.pm[6] * e.pm[6] + e.pm[7] * e.pm[7] + e.pm[8] * e.pm[8]), 2e-5);
}

// A point typed far out is echoed as typed: each coordinate in its (f12.5) field where the
// field holds it, else in an exponent form of the field's width, never asterisks.
TEST_F(PointMotion, APointFarOutIsEchoedAsTyped) {
    setup_case(phase_of(1));
    stats::HoldRecordAlone(make_record(1));
    core::UnitCapture cap(6);
    stats::NodePointMot({2.0e7F, -3.0e8F, 0.6F});
    const std::string out = cap.text();
    EXPECT_EQ(out.find('*'), std::string::npos) << out;
    EXPECT_NE(out.find(" Input          coordinates :   2.0000E+07 -3.0000E+08     0.60000\n"), std::string::npos) << out;
}

// The histories are computed once for one point (also for one moved by less than 1e-5
// LENIN); the missile values follow the coefficients at every call.
TEST_F(PointMotion, SamePointComputesOnce) {
    setup_case(phase_of(1));
    stats::HoldRecordAlone(make_record(1));
    const std::array<float, 3> p = ref().vec("POINT");
    {
        core::UnitCapture cap(6);
        stats::NodePointMot(p);
        stats::NodePointMot(p);
        stats::NodePointMot({p[0] + 1.0e-6F, p[1], p[2]});
        const std::string text = cap.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    }
    plots::PlotState& ps = plots::plot_state();
    ps.missile_mode = 1;
    ps.missile_coef = {1.0F, 0.0F, 0.0F, 0.0F};
    {
        core::UnitCapture cap(6);
        stats::NodePointMot(p);
        EXPECT_EQ(cap.text(), "");
    }
    for (int s = 1; s <= 30; ++s) EXPECT_EQ(stats::Derived(stats::current_record()).missile_load[static_cast<std::size_t>(s - 1)], 1.0F);
    ps.missile_mode = 2;
    {
        core::UnitCapture cap(6);
        stats::NodePointMot(p);
        EXPECT_EQ(cap.text(), "LOGIC ERROR 1 in NodePointMot\n");
    }
    EXPECT_EQ(ps.missile_mode, 0);
    core::UnitCapture cap(6);
    stats::NodePointMot({p[0] + 0.01F, p[1], p[2]});
    EXPECT_NE(cap.text().find("Calculating motion for ship fixed point..."), std::string::npos);
}

// Three records of unequal length, each with its own wave phase: every record's histories
// against numpy, and the gathered ensemble data of the relative motion.
TEST_F(PointMotion, EnsembleRecordsEachWithTheirOwnWave) {
    append_records({1, 2, 3});
    ASSERT_EQ(stats::record_list().nrec, 3);
    ask_missile();
    {
        core::UnitCapture cap(6);
        stats::NodePointMotEnsm(ref().vec("POINT"));
        EXPECT_EQ(cap.text(),
                  " Calculating ensemble motion for ship fixed point...\n"
                  " Input          coordinates :      1.20000    -0.40000     0.60000\n"
                  " Initial static coordinates :      1.43251    -0.40766     0.65971\n"
                  " Computing point-motion based missile data (ensemble)\n");
    }
    for (int rec = 1; rec <= 3; ++rec) expect_record(stats::record_list().records[static_cast<std::size_t>(rec - 1)], rec, true);
    EXPECT_TRUE(stats::record_list().pointMotionSet);
    EXPECT_TRUE(plots::plot_state().point_motion_valid);
    ASSERT_TRUE(stats::EnsembleQuantityAvailable(30));
    ASSERT_TRUE(stats::SetEnsembleData(30, 1));
    const stats::EnsembleData& d = stats::ensemble_data();
    ASSERT_EQ(d.ncomp, 4);
    for (int rec = 1; rec <= 3; ++rec) {
        const std::vector<const RefStep*> steps = ref().of(rec);
        ASSERT_EQ(d.np[static_cast<std::size_t>(rec - 1)], static_cast<int>(steps.size()));
        for (std::size_t i = 0; i < steps.size(); ++i)
            for (int k = 1; k <= 4; ++k)
                EXPECT_NEAR(d.value(static_cast<int>(i) + 1, rec, k), steps[i]->pm[static_cast<std::size_t>(8 + k)], 2e-5);
    }
    EXPECT_TRUE(stats::EnsembleQuantityAvailable(48));
    // Other missile coefficients for the current record alone: the ensemble's missile values
    // are no longer one set until they are computed for every record again.
    plots::plot_state().missile_coef[0] += 1.0F;
    {
        core::UnitCapture cap(6);
        stats::NodePointMot(ref().vec("POINT"));
        EXPECT_FALSE(stats::EnsembleQuantityAvailable(48));
        EXPECT_TRUE(stats::EnsembleQuantityAvailable(27));
        stats::NodePointMotEnsm(ref().vec("POINT"));
    }
    EXPECT_TRUE(stats::EnsembleQuantityAvailable(48));
    // A record appended afterwards has no point histories: the point quantities are not
    // offered until they are computed again.
    setup_case(phase_of(1));
    stats::AppendRecord(make_record(1));
    EXPECT_FALSE(stats::EnsembleQuantityAvailable(27));
}

// A record as a one-record ensemble: the same histories, and the same statistics for the
// record and the ensemble (the mean of the point's acceleration, against numpy's values).
TEST_F(PointMotion, OneRecordEnsembleEqualsTheRecord) {
    append_records({2});
    const std::array<float, 3> p = ref().vec("POINT");
    ask_missile();
    core::UnitCapture cap(6);
    stats::NodePointMot(p);
    const stats::DataRecord& r = stats::current_record();
    const outfile::Rows<outfile::Vec13> single = stats::Derived(r).point_motion;
    const outfile::Rows<float> missile = stats::Derived(r).missile_load;
    EXPECT_FALSE(stats::EnsembleQuantityAvailable(29));  // not yet for every record
    stats::NodePointMotEnsm(p);
    EXPECT_EQ(stats::Derived(r).point_motion, single);
    EXPECT_EQ(stats::Derived(r).missile_load, missile);
    int ierr = 0;
    stats::EnsembleStats(-2, 0, 29, 0, 6, " ", 1, false, false, ierr);
    ASSERT_EQ(ierr, 0);
    const stats::EnsembleStatsData& s = stats::ensemble_stats_data();
    const std::vector<const RefStep*> steps = ref().of(2);
    for (int c = 1; c <= 3; ++c) {
        double mean = 0;
        for (const RefStep* e : steps) mean += e->pm[static_cast<std::size_t>(5 + c)];
        mean /= static_cast<double>(steps.size());
        EXPECT_EQ(s.ens_xme[static_cast<std::size_t>(c - 1)], s.rec_xm(c, 1)) << c;
        EXPECT_NEAR(s.rec_xm(c, 1), mean, 1e-5 * std::max(1.0, std::fabs(mean))) << c;
    }
}

// A point at the centre of gravity of a ship at rest in level attitude, in calm water and
// without an input transformation: the ship's own translations, a relative motion equal to
// the heave, no wave, and gravity straight up in input axes.
TEST_F(PointMotion, PointAtTheCentreOfGravityInCalmWater) {
    setup_case(0.0F);
    config::CONTROL_DATA& c = config::control_data();
    c.GSHIFT = c.GORIG = c.GROT = {0.0F, 0.0F, 0.0F};
    seaway::seaway_definition().ISEA = 0;
    stats::DataRecord r = make_record(1);
    for (outfile::Vec6& x : r.store.cg_position) x[3] = x[4] = x[5] = 0.0F;
    for (outfile::Vec6& v : stats::Derived(r).velocity_ship) v.fill(0.0F);
    for (outfile::Vec6& a : r.store.cg_acceleration) a.fill(0.0F);
    stats::HoldRecordAlone(std::move(r));
    const std::array<float, 3> cg = ref().vec("CG");
    const float len = outfile::output_header().LENIN;
    core::UnitCapture cap(6);
    stats::NodePointMot({cg[0] * len, cg[1] * len, cg[2] * len});
    const stats::DataRecord& rec = stats::current_record();
    for (std::size_t i = 0; i < 30; ++i) {
        const outfile::Vec13& pm = stats::Derived(rec).point_motion[i];
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(pm[k], rec.store.cg_position[i][k], 1e-6);
        for (std::size_t k = 3; k < 9; ++k) EXPECT_EQ(pm[k], 0.0F);
        EXPECT_EQ(pm[9], pm[2]);
        EXPECT_EQ(pm[12], 0.0F);
        const outfile::Vec9& pin = stats::Derived(rec).point_motion_input[i];
        EXPECT_EQ(pin[6], 0.0F);
        EXPECT_EQ(pin[7], 0.0F);
        EXPECT_EQ(pin[8], 1.0F);
    }
}

// A point at the centre of gravity moves with the ship: its translations, the earth
// velocity and acceleration of the centre of gravity (numpy), and a relative motion equal
// to the heave less the incident wave at the centre of gravity.
TEST_F(PointMotion, PointAtTheCentreOfGravityMovesWithTheShip) {
    setup_case(phase_of(1));
    config::CONTROL_DATA& c = config::control_data();
    c.GSHIFT = c.GORIG = c.GROT = {0.0F, 0.0F, 0.0F};
    stats::HoldRecordAlone(make_record(1));
    const std::array<float, 3> cg = ref().vec("CG");
    const float len = outfile::output_header().LENIN;
    core::UnitCapture cap(6);
    stats::NodePointMot({cg[0] * len, cg[1] * len, cg[2] * len});
    stats::DataRecord& rec = stats::current_record();
    stats::RecordIncidentWave(rec, true, false);
    ASSERT_EQ(ref().cg.size(), 30U);
    for (std::size_t i = 0; i < 30; ++i) {
        const outfile::Vec13& pm = stats::Derived(rec).point_motion[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(pm[k], rec.store.cg_position[i][k], 1e-6);
            EXPECT_NEAR(pm[3 + k], ref().cg[i].xd[k], 2e-5);
            EXPECT_NEAR(pm[6 + k], ref().cg[i].xdd[k], 2e-5);
        }
        EXPECT_NEAR(pm[9], rec.store.cg_position[i][2] - stats::Derived(rec).wave_cg[i], 1e-6);
    }
}

// A pure roll oscillation about the centre of gravity at the origin: the point's earth
// velocity and acceleration are numpy's cross products.
TEST_F(PointMotion, PureRollGivesTheCrossProducts) {
    setup_case(0.0F);
    seaway::seaway_definition().ISEA = 0;
    config::CONTROL_DATA& c = config::control_data();
    c.GSHIFT = c.GORIG = c.GROT = {0.0F, 0.0F, 0.0F};
    c.ship[0].RGRAV = {0.0F, 0.0F, 0.0F};
    const std::vector<RefRoll>& roll = ref().roll;
    ASSERT_EQ(roll.size(), 20U);
    stats::DataRecord r;
    const std::size_t n = roll.size();
    r.store.first_step_read = r.store.first_step = 1;
    r.store.last_step_read = r.store.NSTEP = static_cast<int>(n);
    r.store.step_time.assign(n, 0.0F);
    r.store.cg_position.assign(n, {});
    r.store.cg_acceleration.assign(n, {});
    stats::Derived(r).velocity_ship.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        r.store.step_time[i] = roll[i].t;
        r.store.cg_position[i][3] = roll[i].phi;
        stats::Derived(r).velocity_ship[i][3] = roll[i].phid;
        r.store.cg_acceleration[i][3] = roll[i].phidd;
    }
    stats::HoldRecordAlone(std::move(r));
    const std::array<float, 3> p = ref().vec("ROLLPOINT");
    const float len = outfile::output_header().LENIN;
    core::UnitCapture cap(6);
    stats::NodePointMot({p[0] * len, p[1] * len, p[2] * len});
    for (std::size_t i = 0; i < n; ++i) {
        const outfile::Vec13& pm = stats::Derived(stats::current_record()).point_motion[i];
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(pm[3 + k], roll[i].v[k], 1e-6) << i;
            EXPECT_NEAR(pm[6 + k], roll[i].a[k], 1e-6) << i;
        }
    }
}

// The script's point words compute the motion: WRITE_HISTORY of POINT_ACC writes numpy's
// accelerations; ENSEMBLE_STAT of POINT_VEL computes the point for every record first.
TEST_F(PointMotion, ScriptPointWords) {
    append_records({1, 3});
    TempDir dir;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    std::ofstream("s.scpt") << "WRITE_HISTORY POINT_ACC 1.2 -0.4 0.6 acc.txt\n"
                               "WRITE_HISTORY POINT_MISS 1.2 -0.4 0.6 1 1 0.5 2 -1.5 miss.txt\n"
                               "ENSEMBLE_STAT MEAN POINT_VEL 1.2 -0.4 0.6 3 Vz vel.txt\n";
    int status = -1;
    std::string out;
    {
        core::UnitCapture cap(6);
        shell::OpenScriptFile("s", status);
        out = cap.text();
    }
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Calculating motion for ship fixed point..."), std::string::npos) << out;
    EXPECT_NE(out.find("Calculating ensemble motion for ship fixed point..."), std::string::npos) << out;
    std::ifstream in("acc.txt");
    std::vector<std::vector<double>> rows;
    for (std::string l; std::getline(in, l);) {
        std::istringstream s(l);
        std::vector<double> v;
        for (double x = 0; s >> x;) v.push_back(x);
        // Time, the three components and the magnitude, then the ship's rotational
        // accelerations.
        if (v.size() == 8 && s.eof()) rows.push_back(v);
    }
    const std::vector<const RefStep*> steps = ref().of(3);  // the current record
    ASSERT_EQ(rows.size(), steps.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(rows[i][1 + k], steps[i]->pm[6 + k], 1e-4) << i;
    // The missile values of the numpy reference.
    std::ifstream min("miss.txt");
    std::vector<double> miss;
    for (std::string l; std::getline(min, l);) {
        std::istringstream s(l);
        std::vector<double> v;
        for (double x = 0; s >> x;) v.push_back(x);
        if (v.size() == 2 && s.eof()) miss.push_back(v[1]);
    }
    ASSERT_EQ(miss.size(), steps.size());
    for (std::size_t i = 0; i < miss.size(); ++i)
        EXPECT_NEAR(miss[i], steps[i]->missile, 1e-4 * std::max(1.0F, std::fabs(steps[i]->missile))) << i;
    EXPECT_EQ(plots::plot_state().missile_mode, 1);
    EXPECT_TRUE(std::filesystem::exists("vel.txt"));
    std::filesystem::current_path(old);
}

}  // namespace
}  // namespace zeview::testing

namespace zeview::testing {
namespace {

// The combined point table (36) and the point's rotation table (27) of the time-history
// writer: the point's earth position and the ship's attitude, in output units.
TEST_F(PointMotion, PointTablesOfTheTimeHistoryWriter) {
    setup_case(phase_of(1));
    stats::HoldRecordAlone(make_record(1));
    {
        core::UnitCapture cap(6);
        stats::NodePointMot(ref().vec("POINT"));
    }
    TempDir dir;
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const plots::PlotState& ps = plots::plot_state();
    const stats::DataRecord& rec = stats::current_record();
    for (const int q : {36, 27}) {
        const std::string name = dir.file(q == 36 ? "p36.txt" : "p27.txt");
        core::OpenRequest how;
        how.file = name;
        ASSERT_EQ(core::open(15, how), 0);
        int status = -1;
        stats::TimeHistFil(q, 15, false, status);
        core::close(15);
        EXPECT_EQ(status, 0);
        std::vector<std::vector<double>> rows;
        std::istringstream all(slurp(name));
        for (std::string l; std::getline(all, l);) {
            std::istringstream in(l);
            std::vector<double> r;
            double v = 0;
            while (in >> v) r.push_back(v);
            if (r.size() > 5 && in.eof()) rows.push_back(r);
        }
        ASSERT_GE(rows.size(), 5U) << slurp(name);
        const std::size_t s = 4;
        if (q == 36) {
            // Time, then the point's X, Y, Z, then the ship's three angles.
            EXPECT_NEAR(rows[s][1], stats::Derived(rec).point_motion[s][0] * sf.qnt_scale[0][0] * ps.conv_factor[0], 1e-3);
            EXPECT_NEAR(rows[s][3], stats::Derived(rec).point_motion[s][2] * sf.qnt_scale[0][2] * ps.conv_factor[2], 1e-3);
            EXPECT_NEAR(rows[s][4], rec.store.cg_position[s][3] * sf.qnt_scale[0][3] * ps.conv_factor[3], 1e-3);
        } else {
            // The point's plot data, then the ship's roll, pitch and yaw.
            EXPECT_NEAR(rows[s].back(), rec.store.cg_position[s][5] * sf.qnt_scale[0][5] * ps.conv_factor[5], 1e-3);
        }
    }
}

}  // namespace
}  // namespace zeview::testing
