/*
 * Writes the DEFINP defaults through WRTCTL on unit 21 and prints the text, asserting nothing.
 */
#include <gtest/gtest.h>
#include "config/config.hpp"
#include "echo_unit.hpp"
using namespace zeview;
TEST(Smoke, DefaultsWritten) {
    config::CONTROL_DATA c;
    config::DEFINP(c);
    std::string out = test::written(21, [&](int u) { config::WRTCTL(0, 6, u, c); });
    std::printf("%s", out.c_str());
}
