// program_state.hpp: the program-wide state that reading a file touches, put back as at
// start-up. For the reader's tests and for the fuzz targets, which read many files in one
// process; no test framework here.
#pragma once

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "config/geometry.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"
#include "seaway/seaway.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "stats/stats.hpp"

namespace zeview::testing {

// Program-wide state as at start-up.
inline void fresh_state() {
    shell::StoreStartValues();
    shell::shell_flags() = shell::ShellFlags{};
    shell::script_variables() = shell::ScriptVariables{};
    outfile::output_header() = outfile::OutputHeader{};
    outfile::time_history_store() = outfile::TimeHistoryStore{};
    stats::FreeRecords();
}

}  // namespace zeview::testing

namespace zeview::outfile::test {

// The data the work after a read fills in, empty.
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

}  // namespace zeview::outfile::test
