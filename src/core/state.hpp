// state.hpp: the one reset of the core records (unit table, unit pool, command line and
// started programs, the Euler-rate memory). The records are reached through their own
// accessors.
#pragma once

namespace zeview::core {

// Closes every file the run opened and brings each core record back to its start value.
void reset_state();

// Brings `record` back to its start value (a value-initialised T) in the storage it already
// holds: arrays sized at construction are written over, not made anew, so a reset of a large
// record is one copy and no allocation.
template <class T>
void reset_in_place(T& record) {
    static const T start = T();
    record = start;
}

}  // namespace zeview::core
