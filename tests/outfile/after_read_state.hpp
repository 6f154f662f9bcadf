// after_read_state.hpp: a clean program-wide state for the tests of the work after a read,
// and a record of a time-history file with n steps, as the reader leaves it.
#pragma once

#include <gtest/gtest.h>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "config/geometry.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"
#include "seaway/seaway.hpp"
#include "stats/stats.hpp"

namespace zeview::outfile::test {

inline void reset_state() {
    output_header() = OutputHeader{};
    time_history_store() = TimeHistoryStore{};
    derived_histories() = DerivedHistories{};
    waterline_outline() = WaterlineOutline{};
    config::control_data() = config::CONTROL_DATA{};
    config::structured_geometry() = config::StructuredGeometry{};
    config::unstructured_geometry() = config::UnstructuredGeometry{};
    modules::ycutloads_data() = modules::YCUTLOADS_DATA{};
    seaway::seaway_definition() = seaway::SeawayDefinition{};
    seaway::wave_component_arrays() = seaway::WaveComponentArrays{};
    plots::plot_state() = plots::PlotState{};
    plots::curve_memories() = plots::CurveMemories{};
    plots::plot_labels() = plots::PlotLabels{};
    plots::plot_arrays() = plots::PlotArrays{};
    plots::irf_record_names() = plots::IrfRecordNames{};
    plots::step_lists() = plots::StepLists{};
    plots::run_mode_state() = plots::RunModeState{};
    plots::output_scale_factors() = plots::OutputScaleFactors{};
    analyses::roll_decay_data() = analyses::RollDecayData{};
    stats::FreeRecords();
}

// A free-motion record of steps first..last in a store of `last` steps (all zero), run
// planned for `planned` steps, unit output scales.
inline void time_history_record(int first, int last, int planned) {
    OutputHeader& h = output_header();
    h.first_step = first;
    h.NSTEP = last;
    h.steps_planned = planned;
    h.GRAVOUT = h.RHOOUT = h.LENOUT = h.ANGOUT = 1.0F;
    config::control_data().MOTYPE = 2;
    TimeHistoryStore& st = time_history_store();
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
