// state_reset.cpp: the records this test program links are those of the core, the strings
// library (the readers' progress wheel among them) and the math library; the grid library
// keeps none of its own.
#include "core/state.hpp"
#include "lib/math/math.hpp"
#include "lib/strings/strings.hpp"
#include "support/state_reset.hpp"

void zeview::testing::reset_linked_state() {
    core::reset_state();
    strings::reset_state();
    math::reset_state();
}
