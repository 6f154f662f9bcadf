// state.hpp: the one reset of the core records (unit table, unit pool, command line and
// started programs, the Euler-rate memory). The records are reached through their own
// accessors.
#pragma once

namespace zeview::core {

// Closes every file the run opened and brings each core record back to its start value.
void reset_state();

}  // namespace zeview::core
