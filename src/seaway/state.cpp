// state.cpp: the one owner of the seaway records, their accessors and their reset.
#include "seaway/seaway.hpp"

namespace zeview::seaway {
namespace {

struct SeawayState {
    SeawayDefinition definition;
    WaveComponentArrays waves;
    WaveScaleState scale;
    UniformRandomState random;
};

SeawayState& state() {
    static SeawayState s;
    return s;
}

}  // namespace

SeawayDefinition& seaway_definition() { return state().definition; }
WaveComponentArrays& wave_component_arrays() { return state().waves; }
WaveScaleState& wave_scale_state() { return state().scale; }
UniformRandomState& uniform_random_state() { return state().random; }

void reset_state() { state() = SeawayState{}; }

}  // namespace zeview::seaway
