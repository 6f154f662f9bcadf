// state.cpp: the owner of the panel generator's records kept between calls.
#include "panelgen/state.hpp"

namespace zeview::panelgen {

State& state() {
    static State s;
    return s;
}

void reset_state() { state() = State{}; }

pFFTGridData& pfft_grid() { return state().grid; }

}  // namespace zeview::panelgen
