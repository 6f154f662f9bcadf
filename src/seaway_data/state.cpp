// state.cpp: the one owner of the seaway records, their accessors and their reset.
#include "seaway_data/grids.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {
namespace {

// Holds every seaway record in one object so reset_state can restore them all at once.
struct SeawayState {
    SeawayDefinition definition;
    WaveComponentArrays waves;
    WaveScaleState scale;
    UniformRandomState random;
    IncidentWaveInterpHS grid_hs;
    IncidentWaveInterpIW grid_iw;
    InfsState infs;
};

SeawayState& state() {
    // Built on first use; each accessor returns a reference into this one instance.
    static SeawayState s;
    return s;
}

}  // namespace

SeawayDefinition& seaway_definition() { return state().definition; }
WaveComponentArrays& wave_component_arrays() { return state().waves; }
WaveScaleState& wave_scale_state() { return state().scale; }
UniformRandomState& uniform_random_state() { return state().random; }
IncidentWaveInterpHS& interp_grid_hs() { return state().grid_hs; }
IncidentWaveInterpIW& interp_grid_iw() { return state().grid_iw; }
InfsState& infs_state() { return state().infs; }

// Assigns default-constructed values to every record, grids and random state included; references
// returned earlier still refer to the same object.
void reset_state() { state() = SeawayState{}; }

}  // namespace zeview::seaway
