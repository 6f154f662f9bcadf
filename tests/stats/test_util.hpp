// test_util.hpp: what the stats tests share: the verdicts of the case matching on the
// console, and a relative comparison with the quantity named.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zeview::testing {

inline const std::string kIdentical = " Case seems to be identical to previous case - resetting ensemble data\n";
inline const std::string kNew = " Case seems to be new realization of previous case(s) - adding to ensemble data\n";
inline const std::string kNoMatch = " Case does not match previous case(s) - resetting ensemble data\n";
inline const std::string kAssumed = " Case assumed to be new realization of previous case(s) - adding to ensemble data\n";
inline const std::string kCannot = " Case cannot be matched previous case(s) - resetting ensemble data\n";

// got within rel of want (relative to |want|, at least 1e-12 absolute).
inline void near(double got, double want, double rel, const std::string& what) {
    EXPECT_NEAR(got, want, rel * std::max(std::fabs(want), 1e-12)) << what;
}

}  // namespace zeview::testing
