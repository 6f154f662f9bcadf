// Derived histories: velocities and accelerations in other frames, force groups in ship
// axes, manoeuvring values and continuous Euler angles. The analytic motion of
// tests/data/outfile/derived_refs.tsv comes from scipy's Rotation and numpy's gradients
// (tools/gen_derived_refs.py); the edge cases are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "outfile/after_read_state.hpp"
#include "core/fio.hpp"
#include "core/ref_table.hpp"

namespace zeview::outfile {
namespace {

using zeview::test::RefTable;

// A time-history record of steps first..last (the store holds `last` steps).
void record(int first, int last) {
    test::reset_state();
    test::time_history_record(first, last, last);
    test::read_store().first_step_read = first;
    test::read_store().last_step_read = last;
    output_header().time_history_file = true;
}

Vec6 six(const RefTable& t, std::size_t r, const std::string& prefix) {
    Vec6 v{};
    for (int k = 1; k <= 6; ++k) {
        v[static_cast<std::size_t>(k - 1)] = static_cast<float>(t.num(r, prefix + std::to_string(k)));
    }
    return v;
}

// Largest difference relative to max(1, |reference|).
double worst(const RefTable& t, std::size_t r, const std::string& prefix, const Vec6& got) {
    double w = 0.0;
    for (int k = 1; k <= 6; ++k) {
        const double want = t.num(r, prefix + std::to_string(k));
        w = std::max(w, std::abs(want - got[static_cast<std::size_t>(k - 1)]) / std::max(1.0, std::abs(want)));
    }
    return w;
}

// Single precision over a record of 60 steps with yaw up to 10 rad; the references carry
// the numerical-derivative error (about 1e-7).
constexpr double kTol = 2e-5;

// A record of the analytic motion of the reference table, its steps in the store.
void analytic_record(const RefTable& t) {
    const int n = static_cast<int>(t.size());
    record(1, n);
    OutputHeader& h = output_header();
    config::CONTROL_DATA& ctl = config::control_data();
    ctl.USHIP = static_cast<float>(t.num(0, "uship"));
    ctl.DTH = static_cast<float>(t.num(0, "dth"));
    h.PSTART[0] = six(t, 0, "pstart");
    TimeHistoryStore& st = test::read_store();
    for (int i = 1; i <= n; ++i) {
        const auto r = static_cast<std::size_t>(i - 1);
        st.cg_position[r] = six(t, r, "P");
        st.cg_velocity[r] = six(t, r, "V");
        st.cg_acceleration[r] = six(t, r, "A");
        for (std::size_t g = 0; g < 5; ++g) st.force_groups[r][g] = six(t, r, "F" + std::to_string(g + 1));
        st.rudder_command(1, i) = static_cast<float>(t.num(r, "X1"));
        st.rudder_angle(1, i) = static_cast<float>(t.num(r, "X2"));
        st.propeller_rps(1, i) = static_cast<float>(t.num(r, "X3"));
    }
}

TEST(CalcDerivedHistories, MatchesScipyAndNumpyOnAnAnalyticMotion) {
    const RefTable t("derived_refs.tsv", "outfile");
    const int n = static_cast<int>(t.size());
    ASSERT_GE(n, 50);
    analytic_record(t);
    TimeHistoryStore& st = test::read_store();
    CalcDerivedHistories(test::read_store(), test::read_derived());
    const DerivedHistories& d = test::read_derived();
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const auto r = static_cast<std::size_t>(i - 1);
        for (int k = 4; k <= 6; ++k) {
            const std::string col = "PC" + std::to_string(k);
            EXPECT_NEAR(st.cg_position[r][static_cast<std::size_t>(k - 1)], t.num(r, col), kTol * 10);
        }
        EXPECT_LT(worst(t, r, "U", d.unsteady_motion[r]), kTol);
        EXPECT_LT(worst(t, r, "VS", d.velocity_ship[r]), kTol);
        EXPECT_LT(worst(t, r, "VG", d.velocity_global[r]), kTol);
        EXPECT_LT(worst(t, r, "AG", d.acceleration_global[r]), kTol);
        for (std::size_t g = 0; g < 5; ++g) {
            EXPECT_LT(worst(t, r, "FS" + std::to_string(g + 1), d.force_groups_ship[r][g]), kTol);
        }
        EXPECT_LT(worst(t, r, "M", d.maneuvering[r]), kTol);
    }
    // The ship-fixed point arrays are there for the point-motion routine.
    EXPECT_EQ(d.point_motion.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(d.point_motion_input.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(d.missile_load.size(), static_cast<std::size_t>(n));
}

// One view asked for alone: it alone is made, with the values of the reference; the
// others stay unallocated until asked for.
struct PartCase {
    unsigned part;
    const char* prefix;  // its columns in the reference table
    Rows<Vec6> DerivedHistories::*rows;
};

const PartCase kParts[] = {
    {kUnsteadyMotion, "U", &DerivedHistories::unsteady_motion},
    {kVelocityShip, "VS", &DerivedHistories::velocity_ship},
    {kVelocityGlobal, "VG", &DerivedHistories::velocity_global},
    {kAccelerationGlobal, "AG", &DerivedHistories::acceleration_global},
    {kManeuvering, "M", &DerivedHistories::maneuvering},
};

TEST(CalcDerivedHistories, EachViewMadeAloneWhenAskedFor) {
    const RefTable t("derived_refs.tsv", "outfile");
    const auto n = t.size();
    for (const PartCase& c : kParts) {
        SCOPED_TRACE(c.prefix);
        analytic_record(t);
        DerivedHistories& dh = test::read_record().derived_held;
        PrepareDerivedHistories(test::read_store(), dh);
        EnsureDerivedParts(test::read_store(), dh, c.part);
        EXPECT_TRUE(dh.pending);  // the other views wait
        const Rows<Vec6>& got = dh.*c.rows;
        ASSERT_EQ(got.size(), n);
        for (std::size_t r = 0; r < n; ++r) EXPECT_LT(worst(t, r, c.prefix, got[r]), kTol) << "step " << r + 1;
        for (const PartCase& o : kParts) {
            if (o.part != c.part) {
                EXPECT_TRUE((dh.*o.rows).empty()) << o.prefix;
            }
        }
        EXPECT_TRUE(dh.force_groups_ship.empty());
        EXPECT_TRUE(dh.point_motion.empty());
        EXPECT_TRUE(dh.wave_cg.empty());
    }
    // The force groups alone, then the rest: nothing made twice, all made in the end.
    analytic_record(t);
    DerivedHistories& dh = test::read_record().derived_held;
    PrepareDerivedHistories(test::read_store(), dh);
    EnsureDerivedParts(test::read_store(), dh, kForceGroupsShip);
    ASSERT_EQ(dh.force_groups_ship.size(), n);
    EXPECT_TRUE(dh.velocity_ship.empty());
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t g = 0; g < 5; ++g) EXPECT_LT(worst(t, r, "FS" + std::to_string(g + 1), dh.force_groups_ship[r][g]), kTol);
    }
    const ForceGroups* held = dh.force_groups_ship.data();
    EnsureDerivedHistories(test::read_store(), dh);
    EXPECT_FALSE(dh.pending);
    EXPECT_EQ(dh.force_groups_ship.data(), held);
    EXPECT_EQ(dh.velocity_ship.size(), n);
    EXPECT_EQ(dh.wave_origin.size(), n);
}

// Yaw of two steps and the yaw rate of the second.
struct WrapCase {
    const char* what;
    float yaw1, yaw2, rate;
    float want_stored, want_heading;
};

const WrapCase kWraps[] = {
    {"rising through pi", 3.10F, -3.12F, 0.5F, -3.12F + 6.2831855F, -3.12F},
    {"same jump, turning the other way", 3.10F, -3.12F, -0.5F, -3.12F, -3.12F},
    {"falling through -pi", -3.10F, 3.12F, -0.5F, 3.12F - 6.2831855F, 3.12F},
    {"same jump, rate zero", -3.10F, 3.12F, 0.0F, 3.12F, 3.12F},
    {"jump of pi exactly is kept", 1.0F, 1.0F - 3.1415927F, 0.5F, 1.0F - 3.1415927F, 1.0F - 3.1415927F},
};

TEST(CalcDerivedHistories, EulerAnglesMadeContinuousByWholeTurns) {
    for (const WrapCase& c : kWraps) {
        SCOPED_TRACE(c.what);
        record(1, 3);
        TimeHistoryStore& st = test::read_store();
        st.cg_position[0][5] = c.yaw1;
        st.cg_position[1][5] = c.yaw2;
        st.cg_position[2][5] = c.yaw2 + 0.01F;
        st.cg_velocity[1][5] = c.rate;
        CalcDerivedHistories(test::read_store(), test::read_derived());
        EXPECT_FLOAT_EQ(st.cg_position[1][5], c.want_stored);
        // The rest of the record moves with it.
        EXPECT_NEAR(st.cg_position[2][5], c.want_stored + 0.01F, 1e-6);
        EXPECT_FLOAT_EQ(test::read_derived().maneuvering[1][2], c.want_heading);
    }
}

TEST(CalcDerivedHistories, RollAndPitchWrapLikeYaw) {
    record(1, 2);
    TimeHistoryStore& st = test::read_store();
    st.cg_position[0][3] = 3.0F;
    st.cg_position[1][3] = -3.0F;
    st.cg_velocity[1][3] = 1.0F;
    st.cg_position[0][4] = -3.0F;
    st.cg_position[1][4] = 3.0F;
    st.cg_velocity[1][4] = -1.0F;
    CalcDerivedHistories(test::read_store(), test::read_derived());
    EXPECT_FLOAT_EQ(st.cg_position[1][3], -3.0F + 6.2831855F);
    EXPECT_FLOAT_EQ(st.cg_position[1][4], 3.0F - 6.2831855F);
}

// The read leaves the views to their first use: the angles of the store are continuous at
// once, the views are computed later from what the read left (not from a later file's
// control data) and only once.
TEST(CalcDerivedHistories, MadeAtTheirFirstUseFromWhatTheReadLeft) {
    record(1, 3);
    config::CONTROL_DATA& ctl = config::control_data();
    ctl.USHIP = 2.0F;
    ctl.DTH = 0.5F;  // an advance of 1 a step
    output_header().PSTART[0] = {0.25F, 0.5F, 0.0F, 0.0F, 0.0F, 0.0F};
    TimeHistoryStore& st = test::read_store();
    const float x[] = {0.25F, 1.5F, 2.0F};
    for (std::size_t i = 0; i < 3; ++i) {
        st.cg_position[i][0] = x[i];
        st.cg_position[i][1] = 0.5F;
    }
    st.cg_position[0][5] = 3.10F;
    st.cg_position[1][5] = -3.12F;
    st.cg_position[2][5] = -3.11F;
    st.cg_velocity[1][5] = 0.5F;
    DerivedHistories& dh = test::read_record().derived_held;
    PrepareDerivedHistories(st, dh);
    EXPECT_TRUE(dh.pending);
    EXPECT_TRUE(dh.unsteady_motion.empty());
    EXPECT_TRUE(dh.wave_cg.empty());
    EXPECT_FLOAT_EQ(st.cg_position[1][5], -3.12F + 6.2831855F);
    // Another file's values do not reach the views of this record.
    ctl.USHIP = 5.0F;
    output_header().PSTART[0] = {9.0F, 9.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    EnsureDerivedHistories(st, dh);
    EXPECT_FALSE(dh.pending);
    ASSERT_EQ(dh.unsteady_motion.size(), 3u);
    const float want[] = {0.0F, 0.25F, -0.25F};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(dh.unsteady_motion[i][0], want[i]) << i;
        EXPECT_FLOAT_EQ(dh.unsteady_motion[i][1], 0.0F) << i;
    }
    EXPECT_EQ(dh.wave_cg.size(), 3u);
    EXPECT_EQ(dh.point_motion.size(), 3u);
    // A second use computes nothing again.
    const Vec6* held = dh.unsteady_motion.data();
    dh.unsteady_motion[0][0] = 7.0F;
    EnsureDerivedHistories(st, dh);
    EXPECT_EQ(dh.unsteady_motion.data(), held);
    EXPECT_EQ(dh.unsteady_motion[0][0], 7.0F);
}

struct ManoeuvreCase {
    const char* what;
    float vx, vy, yaw;
    float speed, drift, heading;
};

const ManoeuvreCase kManoeuvres[] = {
    {"straight ahead along +x", 2.0F, 0.0F, 0.0F, 2.0F, 0.0F, 0.0F},
    {"sway to port: negative drift", 1.0F, 1.0F, 0.0F, std::sqrt(2.0F), -0.78539819F, 0.0F},
    {"heading north, moving north", 0.0F, 3.0F, 1.5707964F, 3.0F, 0.0F, 1.5707964F},
    {"heading north, moving east", 3.0F, 0.0F, 1.5707964F, 3.0F, 1.5707964F, 1.5707964F},
    {"no horizontal speed", 0.0F, 0.0F, 0.7F, 0.0F, 0.0F, 0.7F},
    {"heading of 2 turns and a bit", 1.0F, 0.0F, 4.0F * 3.1415927F + 0.5F, 1.0F, 0.5F, 0.5F},
};

TEST(CalcDerivedHistories, SpeedDriftAndHeading) {
    for (const ManoeuvreCase& c : kManoeuvres) {
        SCOPED_TRACE(c.what);
        record(1, 1);
        TimeHistoryStore& st = test::read_store();
        st.cg_velocity[0][0] = c.vx;
        st.cg_velocity[0][1] = c.vy;
        st.cg_position[0][5] = c.yaw;
        st.rudder_command(1, 1) = 0.1F;
        st.rudder_angle(1, 1) = 0.2F;
        st.propeller_rps(1, 1) = 3.0F;
        CalcDerivedHistories(test::read_store(), test::read_derived());
        const Vec6& m = test::read_derived().maneuvering[0];
        EXPECT_NEAR(m[0], c.speed, 1e-6);
        EXPECT_NEAR(m[1], c.drift, 2e-6);
        EXPECT_NEAR(m[2], c.heading, 2e-6);
        EXPECT_EQ(m[3], 0.1F);
        EXPECT_EQ(m[4], 0.2F);
        EXPECT_EQ(m[5], 3.0F);
    }
}

TEST(CalcDerivedHistories, UnsteadyMotionLessTheSteadyAdvance) {
    // USHIP * DTH = 0.5 per step; the first step read is 11, so the steady x of step 11 is
    // PSTART(1) + 10 * 0.5 = 6.
    record(11, 12);
    config::control_data().USHIP = 2.0F;
    config::control_data().DTH = 0.25F;
    output_header().PSTART[0] = {1.0F, 2.0F, 3.0F, 0.1F, 0.2F, 0.3F};
    TimeHistoryStore& st = test::read_store();
    st.cg_position[10] = {7.0F, 2.5F, 3.0F, 0.1F, 0.2F, 0.5F};
    st.cg_position[11] = {7.5F, 2.0F, 2.0F, 0.0F, 0.2F, 0.3F};
    CalcDerivedHistories(test::read_store(), test::read_derived());
    const DerivedHistories& d = test::read_derived();
    EXPECT_EQ(d.unsteady_motion[10], (Vec6{1.0F, 0.5F, 0.0F, 0.0F, 0.0F, 0.5F - 0.3F}));
    EXPECT_EQ(d.unsteady_motion[11], (Vec6{1.0F, 0.0F, -1.0F, -0.1F, 0.0F, 0.0F}));
    EXPECT_EQ(d.unsteady_motion[0], Vec6{});  // steps before the first read stay empty
}

// A record of a million steps at a steady speed whose advance per step (USHIP DTH = 0.073)
// no float holds exactly: the unsteady surge of each step is the stored x less
// PSTART(1) + (i - 1) USHIP DTH, worked in double precision here. Its error stays within
// the rounding of the stored x (one unit in the last place of a float of |x|), from the
// first step read on and from a first step far into the run.
TEST(CalcDerivedHistories, UnsteadySurgeOfALongRecordDoesNotDrift) {
    constexpr int kSteps = 1000000;
    const float uship = 7.3F, dth = 0.01F, x_start = 0.1F;
    const double advance = static_cast<double>(uship) * static_cast<double>(dth);
    for (const int first : {1, 900001}) {
        SCOPED_TRACE("first step read " + std::to_string(first));
        record(first, kSteps);
        config::control_data().USHIP = uship;
        config::control_data().DTH = dth;
        output_header().PSTART[0] = {x_start, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
        TimeHistoryStore& st = test::read_store();
        auto surge = [](int i) { return 1.0e-3 * std::sin(0.01 * i); };
        for (int i = first; i <= kSteps; ++i) {
            st.cg_position[static_cast<std::size_t>(i - 1)][0] =
                static_cast<float>(x_start + (i - 1) * advance + surge(i));
        }
        CalcDerivedHistories(st, test::read_derived());
        const DerivedHistories& d = test::read_derived();
        double worst_ulps = 0.0;
        int worst_step = 0;
        for (int i = first; i <= kSteps; ++i) {
            const auto r = static_cast<std::size_t>(i - 1);
            const float x = st.cg_position[r][0];
            const double ulp = std::nextafter(std::abs(x), INFINITY) - std::abs(x);
            const double err = std::abs(d.unsteady_motion[r][0] - surge(i)) / ulp;
            if (err > worst_ulps) {
                worst_ulps = err;
                worst_step = i;
            }
        }
        EXPECT_LE(worst_ulps, 1.0) << "at step " << worst_step;
    }
    test::reset_state();  // half a gigabyte
}

TEST(CalcDerivedHistories, LevelShipKeepsItsAxes) {
    // All angles zero: the rotation is the identity and every frame gives the same values.
    record(1, 1);
    TimeHistoryStore& st = test::read_store();
    st.cg_velocity[0] = {1, 2, 3, 4, 5, 6};
    st.cg_acceleration[0] = {-1, -2, -3, -4, -5, -6};
    for (std::size_t g = 0; g < 5; ++g) st.force_groups[0][g] = {float(g), 1, 2, 3, 4, 5};
    CalcDerivedHistories(test::read_store(), test::read_derived());
    const DerivedHistories& d = test::read_derived();
    EXPECT_EQ(d.velocity_ship[0], st.cg_velocity[0]);
    EXPECT_EQ(d.velocity_global[0], st.cg_velocity[0]);
    EXPECT_EQ(d.acceleration_global[0], st.cg_acceleration[0]);
    for (std::size_t g = 0; g < 5; ++g) EXPECT_EQ(d.force_groups_ship[0][g], st.force_groups[0][g]);
}

TEST(CalcDerivedHistories, SecondShipTakesItsOwnStartAndRudder) {
    record(1, 1);
    OutputHeader& h = output_header();
    h.NSHIP = 2;
    h.ISHIP = 2;
    h.PSTART[1] = {5.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    TimeHistoryStore& st = test::read_store();
    st.rudder_angle.assign(2, 1);
    st.rudder_angle(1, 1) = 0.1F;
    st.rudder_angle(2, 1) = 0.2F;
    st.cg_position[0] = {6.0F, 0, 0, 0, 0, 0};
    CalcDerivedHistories(test::read_store(), test::read_derived());
    EXPECT_EQ(test::read_derived().unsteady_motion[0][0], 1.0F);
    EXPECT_EQ(test::read_derived().maneuvering[0][4], 0.2F);
    EXPECT_EQ(test::read_derived().maneuvering[0][3], 0.0F);  // no command history for ship 2
}

}  // namespace
}  // namespace zeview::outfile
