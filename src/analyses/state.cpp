// state.cpp: the one owner of the analyses' settings, their accessors and their reset.
#include "analyses/analyses.hpp"

namespace zeview::analyses {
namespace {

struct AnalysesState {
    SensorViewSettings sensor_view_settings;
    RollDecayData roll_decay_data;
};

AnalysesState& state() {
    static AnalysesState s;
    return s;
}

}  // namespace

SensorViewSettings& sensor_view_settings() { return state().sensor_view_settings; }
RollDecayData& roll_decay_data() { return state().roll_decay_data; }

void reset_state() { state() = AnalysesState{}; }

}  // namespace zeview::analyses
