// state.cpp: the one owner of the analyses' settings, their accessors and their reset.
#include "analyses/analyses.hpp"
#include "analyses/irf.hpp"

namespace zeview::analyses {
namespace {

struct AnalysesState {
    SensorViewSettings sensor_view_settings;
    RollDecayData roll_decay_data;
    IrfCoefficientTables irf_tables;
    WaveFieldFiles wave_field_files;
};

AnalysesState& state() {
    static AnalysesState s;
    return s;
}

}  // namespace

SensorViewSettings& sensor_view_settings() { return state().sensor_view_settings; }
RollDecayData& roll_decay_data() { return state().roll_decay_data; }
IrfCoefficientTables& irf_tables() { return state().irf_tables; }
WaveFieldFiles& wave_field_files() { return state().wave_field_files; }

void reset_state() { state() = AnalysesState{}; }

}  // namespace zeview::analyses
