// after_read_state.hpp: a clean program-wide state for the tests of the work after a read,
// the record of a time-history file with n steps as the reader leaves it, and the work
// after the read that makes it the current record, as the shell does it.
#pragma once

#include <gtest/gtest.h>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "config/geometry.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::outfile::test {

// The record the reader fills, before the work after the read.
inline stats::DataRecord& read_record() {
    static stats::DataRecord r;
    return r;
}
inline TimeHistoryStore& read_store() { return read_record().store; }
inline DerivedHistories& read_derived() { return stats::Derived(read_record()); }

// The work after the read of read_record(), which becomes the current record.
inline void after_read(int skip_default, int parts_combined, int ensemble_mode) {
    shell::AfterFileRead(std::move(read_record()), skip_default, parts_combined, ensemble_mode);
    read_record() = stats::DataRecord{};
}

// Between the cases of one test: the test program's reset before each test, and the
// record the reader fills.
inline void reset_state() {
    read_record() = stats::DataRecord{};
    shell::reset_program_state();
}

// A free-motion record of steps first..last in a store of `last` steps (all zero), run
// planned for `planned` steps, unit output scales.
inline void time_history_record(int first, int last, int planned) {
    OutputHeader& h = output_header();
    h.steps_planned = planned;
    h.GRAVOUT = h.RHOOUT = h.LENOUT = h.ANGOUT = 1.0F;
    config::control_data().MOTYPE = 2;
    read_record() = stats::DataRecord{};
    TimeHistoryStore& st = read_store();
    st.first_step = first;
    st.NSTEP = last;
    const auto n = static_cast<std::size_t>(last);
    st.step_time.assign(n, 0.0F);
    st.cg_position.assign(n, Vec6{});
    st.cg_velocity.assign(n, Vec6{});
    st.cg_acceleration.assign(n, Vec6{});
    st.force_groups.assign(n, ForceGroups{});
    st.rudder_command.assign(1, last);
    st.rudder_angle.assign(1, last);
    st.propeller_rps.assign(1, last);
}

}  // namespace zeview::outfile::test
