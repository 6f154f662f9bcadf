// state_reset.cpp: the records this test program links are those of the core (the grid
// library keeps no program-wide records).
#include "core/state.hpp"
#include "support/state_reset.hpp"

void zeview::testing::reset_linked_state() {
    core::reset_state();
}
