// test_util.hpp: what the math library's tests share: the row of numbers they compare, the
// console unit list of the routines that write, and a full matrix put in band storage.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace zeview::math::test {

using Row = std::vector<double>;
inline const std::array<int, 1> six{6};

// The full n x n matrix (by columns) in upper band storage, nb diagonals, leading dimension
// ld; the unused corner holds -99 so that a read of it shows.
inline Row band_of(const double* full, int n, int nb, int ld) {
    Row A(static_cast<std::size_t>(ld) * nb, -99.0);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < nb && i + k < n; ++k) A[k * ld + i] = full[(i + k) * n + i];
    return A;
}

}  // namespace zeview::math::test
