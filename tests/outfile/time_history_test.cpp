// The time-history records of every layout, read into the store and made non-dimensional;
// the read failures and the time check.
//
// Expected values: the generator's analytic sinusoids (output units) divided by the
// reference scales of the file (g = 9.80665 m/s^2, rho = 1025 kg/m^3, L = 100 m, angles in
// degrees), computed here in double precision:
//   time t sqrt(g/L); positions / L, angles / A; velocities / sqrt(gL), rates / A * sqrt(L/g);
//   accelerations / g, rotations / A * L/g; forces / rho g L^3, moments / rho g L^4;
//   impulsive vectors (a translational mode excited) / rho L^3 and / rho L^4, damping also
//   * sqrt(L/g); rudder and propeller values as written.
#include <cmath>
#include <functional>

#include "config/config.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

namespace {

using outfile::OutputHeader;
using outfile::TimeHistoryStore;
using outfile::ForceGroups;
using outfile::SectionLoads;
using outfile::ShipValues;
using outfile::Vec6;

struct Scales {
    double g, rho, L, A;
    double t() const { return std::sqrt(g / L); }
};

// Relative tolerance against the amplitude: the file holds 8 significant digits and the
// store single precision.
constexpr double TOL = 2e-6;

void expect_value(double got, double want, double amp, const std::string& what) {
    EXPECT_NEAR(got, want, TOL * std::fabs(amp)) << what;
}

// The store the step loop fills.
TimeHistoryStore& test_store() {
    static TimeHistoryStore st;
    return st;
}

// Prepares the program-wide state the step loop reads, as the header and echo leave it,
// and the store as the reader allocates it.
void prepare(const OutPlan& s, int iship) {
    fresh_state();
    OutputHeader& h = outfile::output_header();
    TimeHistoryStore& st = test_store();
    st = TimeHistoryStore{};
    config::CONTROL_DATA& c = config::control_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    c = config::CONTROL_DATA{};
    c.MOTYPE = s.motype;
    c.GRAVOUT = s.g;
    c.RHOOUT = s.rho;
    c.LENOUT = s.len;
    c.ANGOUT = s.ang;
    c.SWTCH = {s.swtch1, 0, 0, 1, 1, 1};
    c.NBCA = s.nbca;
    c.IVM = s.ivm;
    c.IHM = s.ihm;
    c.ITM = s.itm;
    yc.NBCY = s.nbcy;
    modules::options_data().FOUT_OPT = 0;
    h.NSHIP = s.nship;
    h.ISHIP = iship;
    st.NSTEP = s.nstep;
    const auto n = static_cast<std::size_t>(s.nstep);
    st.step_time.assign(n, 0.0F);
    if (s.motype == 1) {
        st.impulse_added_mass.assign(n, {});
        st.impulse_damping.assign(n, {});
    } else {
        st.cg_position.assign(n, {});
        st.cg_velocity.assign(n, {});
        st.cg_acceleration.assign(n, {});
        st.force_groups.assign(n, {});
        const int nsec = std::max({s.nbca, s.nbcy, 1});
        st.section_force.assign(nsec, s.nstep);
        st.section_moment.assign(nsec, s.nstep);
        st.rudder_command.assign(std::max(s.nship, 1), s.nstep);
        st.rudder_angle.assign(std::max(s.nship, 1), s.nstep);
        st.propeller_rps.assign(std::max(s.nship, 1), s.nstep);
        if (s.nbca > 0) {
            if (s.ivm > 0) st.x_cut_kinds.push_back(1);
            if (s.ihm > 0) st.x_cut_kinds.push_back(2);
            if (s.itm > 0) st.x_cut_kinds.push_back(3);
        }
        if (s.nbcy > 0) {
            if (s.ivmy > 0) st.y_cut_kinds.push_back(4);
            if (s.ihmy > 0) st.y_cut_kinds.push_back(5);
            if (s.itmy > 0) st.y_cut_kinds.push_back(6);
        }
    }
}

struct Layout {
    const char* what;
    int version;
    int nship;
    int iship;
    int motype;
    bool groups45;   // force groups 4 and 5 carried (group 4 alone missing for KVIR)
    int rudder;      // 0 none, 2 command and angle, 3 with the propeller
    bool ycuts;      // the Y-cut loads are in the file
};

const Layout kLayouts[] = {
    {"KVIR, F3+5", -1, 1, 1, 2, true, 0, true},
    {"version 291, one ship", 291, 1, 1, 2, false, 0, false},
    {"version 291, ship 2 of 2", 291, 2, 2, 2, false, 0, false},
    {"early", 298, 1, 1, 2, false, 0, true},
    {"single A", 299, 1, 1, 2, true, 0, true},
    {"single B", 360, 1, 1, 2, true, 2, true},
    {"single C", 417, 1, 1, 2, true, 3, true},
    {"single C, version 0", 0, 1, 1, 2, true, 3, true},
    {"multi A, ship 1 of 2", 320, 2, 1, 2, true, 0, false},
    {"multi B, ship 2 of 3", 358, 3, 2, 2, true, 2, false},
    {"multi C, ship 2 of 2", 362, 2, 2, 2, true, 3, false},
    {"multi C, ship 1 of 3", 417, 3, 1, 2, true, 3, false},
    {"impulsive", 417, 1, 1, 1, false, 0, false},
};

}  // namespace

TEST(TimeHistories, EveryLayoutStoresTheAnalyticValuesNonDimensional) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.what);
        OutPlan s;
        s.version = l.version;
        s.nship = l.nship;
        s.motype = l.motype;
        s.nstep = 12;
        s.dth = 0.75F;
        s.tinit = 2.0F;
        s.per_line = 5;
        if (l.motype != 1) {
            s.nbca = 2;
            s.ivm = 1;
            s.itm = 1;
            s.nbcy = 3;
            s.ihmy = 1;
        }
        TempDir dir;
        const std::string path = dir.file("records.txt");
        write_records_file(path, s);
        prepare(s, l.iship);
        ASSERT_EQ(core::open(11, core::OpenRequest{.file = path, .status = core::FileStatus::Old}), core::IO_OK);
        int status = -1;
        core::UnitCapture cap(6);
        outfile::ReadTimeHistories(11, l.version, 1, test_store(), status);
        ASSERT_EQ(status, 0) << cap.text();
        EXPECT_EQ(cap.text(), " Time steps      1 through     12 read from ZEMA output file \n");
        EXPECT_FALSE(core::is_open(11));

        const Scales k{9.80665, 1025.0, 100.0, 57.29578};
        const double ff = k.rho * k.g * k.L * k.L * k.L, mf = ff * k.L;
        const TimeHistoryStore& st = test_store();
        const int sel = l.iship;
        for (int i = 1; i <= s.nstep; ++i) {
            const double t = s.tinit + (i - 1) * static_cast<double>(s.dth);
            const auto ix = static_cast<std::size_t>(i - 1);
            expect_value(st.step_time[ix], t * k.t(), 1.0, "time");
            if (l.motype == 1) {
                for (int c = 1; c <= 6; ++c) {
                    const double am = c <= 3 ? k.rho * std::pow(k.L, 3) : k.rho * std::pow(k.L, 4);
                    const double a1 = analytic(Qty::IAM, 1, 0, c, t), a2 = analytic(Qty::IDM, 1, 0, c, t);
                    expect_value(st.impulse_added_mass[ix][c - 1], a1 / am, 1e6 / am, "added mass");
                    expect_value(st.impulse_damping[ix][c - 1], a2 / am * std::sqrt(k.L / k.g), 1e5 / am, "damping");
                }
                continue;
            }
            for (int c = 1; c <= 6; ++c) {
                const bool lin = c <= 3;
                expect_value(st.cg_position[ix][c - 1], analytic(Qty::P, sel, 0, c, t) / (lin ? k.L : k.A), 0.1, "P");
                expect_value(st.cg_velocity[ix][c - 1],
                             analytic(Qty::V, sel, 0, c, t) / (lin ? std::sqrt(k.g * k.L) : k.A / std::sqrt(k.L / k.g)),
                             0.1, "V");
                expect_value(st.cg_acceleration[ix][c - 1],
                             analytic(Qty::A, sel, 0, c, t) / (lin ? k.g : k.A * k.g / k.L), 0.1, "A");
                for (int g = 1; g <= 5; ++g) {
                    const bool carried = g <= 3 || (l.groups45 && !(l.version < 0 && g == 4));
                    const double want = carried ? analytic(Qty::FG, sel, g, c, t) / (lin ? ff : mf) : 0.0;
                    expect_value(st.force_groups[ix][static_cast<std::size_t>(g - 1)][c - 1], want, 1e7 / ff,
                                 "force group " + std::to_string(g));
                }
            }
            // Sectional loads: the first ship's READ (or every ship's in version 291) holds them.
            const bool xloads = l.version == 291 || sel == 1;
            for (const int kk : {1, 2, 3}) {
                const bool carried = xloads && (kk == 1 || kk == 3);
                for (int j = 1; j <= s.nbca; ++j) {
                    expect_value(st.section_force(j, kk, i), carried ? analytic(Qty::SF, sel, kk, j, t) / ff : 0.0,
                                 1e7 / ff, "X force");
                    expect_value(st.section_moment(j, kk, i), carried ? analytic(Qty::SM, sel, kk, j, t) / mf : 0.0,
                                 1e8 / mf, "X moment");
                }
            }
            for (int j = 1; j <= s.nbcy; ++j) {
                const bool carried = l.ycuts;
                expect_value(st.section_force(j, 5, i), carried ? analytic(Qty::SF, sel, 5, j, t) / ff : 0.0, 1e7 / ff,
                             "Y force");
                expect_value(st.section_moment(j, 5, i), carried ? analytic(Qty::SM, sel, 5, j, t) / mf : 0.0,
                             1e8 / mf, "Y moment");
            }
            // Rudder and propeller values of every ship, as written.
            for (int sh = 1; sh <= l.nship; ++sh) {
                const bool written = l.rudder > 0 && (l.nship > 1 || sh == 1);
                expect_value(st.rudder_command(sh, i), written ? analytic(Qty::RC, sh, 0, 1, t) : 0.0, 10.0, "RC");
                expect_value(st.rudder_angle(sh, i), written ? analytic(Qty::RA, sh, 0, 1, t) : 0.0, 10.0, "RA");
                expect_value(st.propeller_rps(sh, i), written && l.rudder == 3 ? analytic(Qty::RN, sh, 0, 1, t) : 0.0,
                             10.0, "RN");
            }
        }
        EXPECT_EQ(st.force_groups_available, l.motype != 1);
        // Only the first ship's records carry sectional loads.
        const bool other = l.nship > 1 && l.iship > 1;
        EXPECT_EQ(config::control_data().NBCA, other ? 0 : s.nbca);
        EXPECT_EQ(modules::ycutloads_data().NBCY, other ? 0 : s.nbcy);
    }
}

namespace {

struct Fault {
    const char* what;
    int last_step;      // last step written (-1 all)
    int cut_inside;
    int time_back_at;
    int garbage_at;
    int version;
    int status;
    int nstep;          // NSTEP after the read
    const char* out;    // console text
};

const Fault kFaults[] = {
    {"complete", -1, 0, 0, 0, 417, 0, 30, " Time steps      1 through     30 read from ZEMA output file \n"},
    {"file ends after step 17", 17, 0, 0, 0, 417, 0, 17,
     " \n WRN417 - Unexpected file end after time step     17\n"
     "          Additional steps will not be available\n \n"
     " Time steps      1 through     17 read from ZEMA output file \n"},
    {"file cut inside step 23", -1, 23, 0, 0, 417, 0, 22,
     " \n WRN417 - Unexpected file end after time step     22\n"
     "          Additional steps will not be available\n \n"
     " Time steps      1 through     22 read from ZEMA output file \n"},
    {"KVIR file ending early: no warning", 17, 0, 0, 0, -1, 0, 17,
     " Time steps      1 through     17 read from ZEMA output file \n"},
    {"file cut inside its first step", -1, 1, 0, 0, 417, 1, 30,
     " \n ERR417 - Unexpected file end before any time steps were read\n"
     "          The ZEMA run may still be running or may have terminated prematurely\n \n"},
    {"no record at all", 0, 0, 0, 0, 417, 1, 30,
     " \n ERR417 - Unexpected file end before any time steps were read\n"
     "          The ZEMA run may still be running or may have terminated prematurely\n \n"},
    {"bad value in step 9", -1, 0, 0, 9, 417, 0, 8,
     " \n WRN416 - Error reading file after time step      8\n"
     "          Additional steps will be not be available\n \n"
     " Time steps      1 through      8 read from ZEMA output file \n"},
    {"bad value in step 1", -1, 0, 0, 1, 417, 1, 30,
     " \n ERR416 - Error reading file before any time steps were read\n"
     "          The ZEMA run may still be running or may have terminated prematurely\n \n"},
    // Times 0.5 s apart: at step 12 the time falls back to that of step 11 less 0.125 s.
    {"time falls back at step 12", -1, 0, 12, 0, 417, 0, 11,
     " \n ERR408 - Time step not ascending in ZEMA output file:\n"
     "   time=   1.5658     at step     11\n"
     "   time=   1.5266     at step     12\n"
     "          Additional steps will not be available\n \n"
     " Time steps      1 through     11 read from ZEMA output file \n"},
    {"time falls back at step 10", -1, 0, 10, 0, 417, 1, 30,
     " \n ERR408 - Time step not ascending in ZEMA output file:\n"
     "   time=   1.2526     at step      9\n"
     "   time=   1.2135     at step     10\n"
     "          File read aborted\n"},
};

// Every value of the store set to v: the reader allocates it unset.
void poison(TimeHistoryStore& st, float v) {
    std::fill(st.step_time.begin(), st.step_time.end(), v);
    for (auto* a : {&st.cg_position, &st.cg_velocity, &st.cg_acceleration, &st.impulse_added_mass, &st.impulse_damping})
        for (Vec6& x : *a) x.fill(v);
    for (ForceGroups& g : st.force_groups)
        for (Vec6& x : g) x.fill(v);
    for (SectionLoads* l : {&st.section_force, &st.section_moment})
        for (int i = 1; i <= l->nsteps(); ++i)
            for (float& x : l->step(i)) x = v;
    for (ShipValues* r : {&st.rudder_command, &st.rudder_angle, &st.propeller_rps})
        for (int i = 1; i <= r->nsteps(); ++i)
            for (int k = 1; k <= r->nship(); ++k) (*r)(k, i) = v;
}

// Whether the places of step i that the early layouts leave out (force groups 4 and 5,
// rudder and propeller) are zero; with `all` every value of the step.
bool step_zero(const TimeHistoryStore& st, int i, bool all) {
    const auto ix = static_cast<std::size_t>(i - 1);
    bool zero = st.force_groups[ix][3] == Vec6{} && st.force_groups[ix][4] == Vec6{} &&
                st.rudder_command(1, i) == 0.0F && st.rudder_angle(1, i) == 0.0F && st.propeller_rps(1, i) == 0.0F;
    if (!all) return zero;
    zero = zero && st.step_time[ix] == 0.0F && st.cg_position[ix] == Vec6{} && st.cg_velocity[ix] == Vec6{} &&
           st.cg_acceleration[ix] == Vec6{};
    for (const Vec6& g : st.force_groups[ix]) zero = zero && g == Vec6{};
    for (const SectionLoads* l : {&st.section_force, &st.section_moment})
        for (int k = 1; k <= 6; ++k)
            for (int j = 1; j <= l->nsec(); ++j) zero = zero && (*l)(j, k, i) == 0.0F;
    return zero;
}

// Writes the records of `s` to a file, prepares the state for ship 1 (`ready` may change
// the store then) and reads them from step `first` with version s.version: the status,
// and the console text in `out`.
int read_records(const OutPlan& s, int first, std::string& out,
                 const std::function<void(TimeHistoryStore&)>& ready = {}) {
    TempDir dir;
    const std::string path = dir.file("records.txt");
    write_records_file(path, s);
    prepare(s, 1);
    if (ready) ready(test_store());
    if (core::open(11, core::OpenRequest{.file = path, .status = core::FileStatus::Old}) != core::IO_OK) {
        ADD_FAILURE() << "cannot open " << path;
        return -1;
    }
    int status = -1;
    core::UnitCapture cap(6);
    outfile::ReadTimeHistories(11, s.version, first, test_store(), status);
    out = cap.text();
    return status;
}

struct UnreadCase {
    const char* what;
    int version, first_step, last_step;  // last_step -1: the file holds every step
    bool groups45;  // the layout carries force groups 4 and 5 and the rudder values
    // Sectional loads of two kinds at two X cuts and one at a Y cut, in a file of 5000 steps:
    // past the first steps, which the step loop zeroes ahead of itself, the threads zero
    // what a step leaves out.
    bool loads = false;
};

const UnreadCase kUnread[] = {
    {"later part from step 6", 417, 6, -1, true},
    {"file ends after step 17", 417, 1, 17, true},
    {"early layout: no force groups 4 and 5, no rudder", 298, 1, -1, false},
    {"sectional loads of some kinds at some cuts", 417, 1, -1, true, true},
    {"early layout with sectional loads", 298, 1, 4900, false, true},
};

// Whether some value of step i is v.
bool step_holds(const TimeHistoryStore& st, int i, float v) {
    const auto ix = static_cast<std::size_t>(i - 1);
    auto in = [v](const Vec6& x) { return std::find(x.begin(), x.end(), v) != x.end(); };
    bool held = st.step_time[ix] == v || in(st.cg_position[ix]) || in(st.cg_velocity[ix]) || in(st.cg_acceleration[ix]);
    for (const Vec6& g : st.force_groups[ix]) held = held || in(g);
    for (const SectionLoads* l : {&st.section_force, &st.section_moment})
        for (int k = 1; k <= 6; ++k)
            for (int j = 1; j <= l->nsec(); ++j) held = held || (*l)(j, k, i) == v;
    for (const ShipValues* r : {&st.rudder_command, &st.rudder_angle, &st.propeller_rps})
        for (int k = 1; k <= r->nship(); ++k) held = held || (*r)(k, i) == v;
    return held;
}


}  // namespace

// Times in the ERR408 lines are non-dimensional, sqrt(9.80665/100) = 0.3131557 per second:
// 5 s gives 1.56578 at step 11 and 4.875 s 1.52663; 4 s gives 1.25262 and 3.875 s 1.21348
// (G13.5 keeps five digits).
TEST(TimeHistories, ReadFailuresAndTimeCheck) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.what);
        OutPlan s;
        s.version = f.version;
        s.nstep = 30;
        s.last_step = f.last_step;
        s.cut_inside = f.cut_inside;
        s.time_back_at = f.time_back_at;
        s.garbage_at = f.garbage_at;
        std::string out;
        EXPECT_EQ(read_records(s, 1, out), f.status);
        EXPECT_EQ(test_store().NSTEP, f.nstep);
        EXPECT_EQ(out, f.out);
        EXPECT_FALSE(core::is_open(11));
    }
}

// A later part of a run fills its own steps; the steps before stay zero.
TEST(TimeHistories, LaterPartFillsItsStepsOnly) {
    OutPlan s;
    s.nstep = 10;
    s.first_step = 6;
    std::string out;
    EXPECT_EQ(read_records(s, 6, out), 0);
    EXPECT_EQ(out, " Time steps      6 through     10 read from ZEMA output file \n");
    const TimeHistoryStore& st = test_store();
    EXPECT_EQ(st.step_time[4], 0.0F);
    EXPECT_EQ(st.cg_position[4][0], 0.0F);
    EXPECT_NEAR(st.step_time[5], 2.5 * std::sqrt(9.80665 / 100.0), 1e-6);
}

// The store is allocated unset: what the file does not give is zero after the read (the
// steps before the file's first, the steps past where it ends, the places its layout
// leaves out), on one thread as on several.
TEST(TimeHistories, WhatTheFileDoesNotGiveIsZero) {
    for (const UnreadCase& c : kUnread) {
        for (const int threads : {1, 7}) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
            OutPlan s;
            s.version = c.version;
            s.nstep = 30;
            s.first_step = c.first_step;
            s.last_step = c.last_step;
            if (c.loads) {
                s.nstep = 5000;
                s.nbca = 2;
                s.ivm = 1;
                s.itm = 1;
                s.nbcy = 1;
                s.ivmy = 1;
            }
            std::string out;
            // After the state is prepared, which takes the count of threads back to its start.
            const int status = read_records(s, c.first_step, out, [threads](TimeHistoryStore& st) {
                poison(st, -7.0F);
                outfile::reader_threads() = threads;
            });
            outfile::reader_threads() = 0;
            ASSERT_EQ(status, 0) << out;
            const TimeHistoryStore& st = test_store();
            const int last = c.last_step > 0 ? c.last_step : s.nstep;
            EXPECT_EQ(st.NSTEP, last);
            for (int i = 1; i <= s.nstep; ++i) {
                // The step where the read stopped keeps what the READ left, as it always has.
                if (i == last + 1) continue;
                const bool read = i >= c.first_step && i <= last;
                if (!read || !c.groups45) { EXPECT_TRUE(step_zero(st, i, !read)) << "step " << i; }
                if (read) { EXPECT_FALSE(step_holds(st, i, -7.0F)) << "step " << i; }
            }
        }
    }
}

}  // namespace zeview::testing
