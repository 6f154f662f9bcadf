// main.cpp: the main of every test program: GoogleTest with the state reset before each test.
#include <gtest/gtest.h>

#include "support/state_reset.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new zeview::testing::StateReset);
    return RUN_ALL_TESTS();
}
