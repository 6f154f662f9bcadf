// test_util.hpp: what the core's reference tests share: the worst difference of a result
// from its reference.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace zeview::test {

// Largest element difference, relative to max(1, |reference element|).
inline double worst(const std::vector<double>& want, std::span<const float> got) {
    double w = 0.0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        w = std::max(w, std::abs(want[k] - got[k]) / std::max(1.0, std::abs(want[k])));
    }
    return w;
}

}  // namespace zeview::test
