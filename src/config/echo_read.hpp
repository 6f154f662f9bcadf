// echo_read.hpp: small helpers of the readers of echoed data sets (not for use outside
// src/config).
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "echo_read.hpp belongs to zeview_config, which this library does not link"
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "core/fio.hpp"

namespace zeview::config::detail {

// Values one list read of a data set may take. Counts that would need more can only come
// from a corrupt echo; the read is refused rather than built.
inline constexpr long long MAX_LIST_VALUES = 1000000;

// Reads `refs` from the next lines of `unit` as one list-directed read would, then puts
// the unit back where it was, so that the same values can be read again together with
// the lists whose lengths they give. Returns the I/O status of the read.
int peek_list(int unit, const core::Refs& refs);

// A count held as a real, cut towards zero to an integer within the 32-bit range.
inline int trunc_count(float x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0f) return INT_MAX;
    if (x <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(x);
}

// Storage slot (from 0) of item i (from 1) of a list whose table holds `dim` items: items
// past the table all go to its last slot.
inline int slot(long long i, int dim) { return static_cast<int>(std::min<long long>(i, dim)) - 1; }

template <std::size_t N>
void add_all(core::Refs& r, std::array<float, N>& a, int n = static_cast<int>(N)) {
    for (int k = 0; k < n; ++k) r.add(a[k]);
}
template <std::size_t N>
void add_all(core::Refs& r, std::array<int, N>& a, int n = static_cast<int>(N)) {
    for (int k = 0; k < n; ++k) r.add(a[k]);
}

}  // namespace zeview::config::detail
