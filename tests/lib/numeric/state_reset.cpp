// state_reset.cpp: the numeric library keeps no program-wide records; the core's are reset.
#include "core/state.hpp"
#include "support/state_reset.hpp"

void zeview::testing::reset_linked_state() { core::reset_state(); }
