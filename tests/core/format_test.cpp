// Tests of the edit-descriptor engine.
#include <gtest/gtest.h>

#include "core/fio.hpp"

using namespace zeview::core;

TEST(FormatItems, Smoke) { EXPECT_EQ(fmt("(i5)", 3), "    3"); }
