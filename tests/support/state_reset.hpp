// state_reset.hpp: every test starts from the program-wide records as a run starts with
// them, whatever test ran before it (the tests run in random order).
#pragma once

#include <gtest/gtest.h>

namespace zeview::testing {

// The resets of the libraries one test program links; each test program defines it.
void reset_linked_state();

// Calls reset_linked_state() before each test, ahead of its fixture.
class StateReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { reset_linked_state(); }
};

}  // namespace zeview::testing
