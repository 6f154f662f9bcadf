// state_reset.cpp: the records this test program links: core and seaway data.
#include "core/state.hpp"
#include "seaway_data/seaway.hpp"
#include "support/state_reset.hpp"

void zeview::testing::reset_linked_state() {
    core::reset_state();
    seaway::reset_state();
}
