// test_util.hpp: what the numeric library's tests share: the vector they compare and the
// console unit list of the routines that write.
#pragma once

#include <vector>

namespace zeview::numeric::test {

using V = std::vector<double>;
inline const std::vector<int> kUnit6{6};

}  // namespace zeview::numeric::test
