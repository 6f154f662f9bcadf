// state_reset.cpp: the records this test program links: core, seaway data, configuration,
// input modules, the hull routines and the panel model generator.
#include "config/config.hpp"
#include "core/state.hpp"
#include "hull/hull.hpp"
#include "modules/modules.hpp"
#include "panelgen/panelgen.hpp"
#include "seaway_data/seaway.hpp"
#include "support/state_reset.hpp"

void zeview::testing::reset_linked_state() {
    core::reset_state();
    seaway::reset_state();
    config::reset_state();
    modules::reset_state();
    hull::reset_state();
    panelgen::reset_state();
}
