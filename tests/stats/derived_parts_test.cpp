// A quantity asked for makes only the derived histories it reads: heave, the incident wave
// and the other histories of the store make none; each derived quantity makes its own view.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {
namespace {

// A record of 20 steps as the read leaves it: the derived histories wait for their first use.
DataRecord prepared_record() {
    outfile::output_header().time_history_file = true;
    DataRecord r;
    outfile::TimeHistoryStore& st = r.store;
    constexpr std::size_t n = 20;
    st.first_step_read = st.first_step = 1;
    st.last_step_read = st.NSTEP = static_cast<int>(n);
    st.step_time.assign(n, 0.0F);
    st.cg_position.assign(n, {});
    st.cg_velocity.assign(n, {});
    st.cg_acceleration.assign(n, {});
    st.force_groups.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        st.step_time[i] = 0.1F * static_cast<float>(i);
        st.cg_position[i] = {0.2F * static_cast<float>(i), 0.0F, 0.01F, 0.02F, 0.0F, 0.3F};
        st.cg_velocity[i] = {2.0F, 0.1F, 0.0F, 0.0F, 0.0F, 0.0F};
    }
    outfile::PrepareDerivedHistories(st, r.derived_held);
    return r;
}

using DH = outfile::DerivedHistories;

struct QuantityCase {
    int iqnt;
    unsigned part;  // the one view it makes (kHeldOnly: none)
};

// Quantities of the store (motion, velocity, acceleration, force groups, cut loads), the
// incident wave and the ship-fixed point, which their own routines fill, and the views.
const QuantityCase kQuantities[] = {
    {1, outfile::kHeldOnly},  {2, outfile::kHeldOnly},  {3, outfile::kHeldOnly},
    {6, outfile::kHeldOnly},  {13, outfile::kHeldOnly}, {25, outfile::kHeldOnly},
    {26, outfile::kHeldOnly}, {27, outfile::kHeldOnly}, {48, outfile::kHeldOnly},
    {4, outfile::kUnsteadyMotion},     {5, outfile::kVelocityShip},
    {33, outfile::kManeuvering},       {39, outfile::kVelocityGlobal},
    {40, outfile::kAccelerationGlobal}, {41, outfile::kForceGroupsShip},
    {47, outfile::kForceGroupsShip},
};

TEST(DerivedParts, AQuantityMakesOnlyTheViewItReads) {
    for (const QuantityCase& c : kQuantities) {
        SCOPED_TRACE(c.iqnt);
        EXPECT_EQ(DerivedPartsOf(c.iqnt), c.part);
        const DataRecord r = prepared_record();
        for (int s = 1; s <= 20; ++s) QuantityValue(r, c.iqnt, 3, s);
        const DH& d = r.derived_held;
        EXPECT_EQ(d.done, c.part);
        const std::pair<unsigned, bool> made[] = {
            {outfile::kUnsteadyMotion, !d.unsteady_motion.empty()},
            {outfile::kVelocityShip, !d.velocity_ship.empty()},
            {outfile::kVelocityGlobal, !d.velocity_global.empty()},
            {outfile::kManeuvering, !d.maneuvering.empty()},
            {outfile::kAccelerationGlobal, !d.acceleration_global.empty()},
            {outfile::kForceGroupsShip, !d.force_groups_ship.empty()},
            {outfile::kPointArrays, !d.point_motion.empty() || !d.missile_load.empty()},
            {outfile::kWaveArrays, !d.wave_cg.empty() || !d.wave_origin.empty()},
        };
        for (const auto& [part, held] : made) EXPECT_EQ(held, part == c.part) << "part " << part;
    }
}

TEST(DerivedParts, AViewMadeAloneEqualsTheWholeBuild) {
    DataRecord alone = prepared_record();
    QuantityValue(alone, 5, 1, 7);
    DataRecord whole = prepared_record();
    Derived(whole);
    ASSERT_EQ(alone.derived_held.velocity_ship.size(), 20U);
    EXPECT_EQ(alone.derived_held.velocity_ship, whole.derived_held.velocity_ship);
    // Yaw 0.3 turns (2, 0.1) in global axes into a surge of 2 cos 0.3 + 0.1 sin 0.3.
    EXPECT_NEAR(alone.derived_held.velocity_ship[6][0], 2.0 * std::cos(0.3) + 0.1 * std::sin(0.3), 1e-6);
    EXPECT_TRUE(alone.derived_held.force_groups_ship.empty());
}

}  // namespace
}  // namespace zeview::stats
