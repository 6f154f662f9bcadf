// step_range.cpp: counting and checking the step ranges that menus and scripts take.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/step_range.hpp"

namespace zeview::core {

int StepCount(std::int64_t first, std::int64_t last, std::int64_t inc) {
    if (inc < 1 || last < first) return 0;
    const std::int64_t n = (last - first) / inc + 1;
    return static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
}

bool CheckStepRange(std::int64_t first, std::int64_t last, std::int64_t inc, int lo, int hi, StepRange& r) {
    if (inc < 1 || first < lo || last > hi || last < first) return false;
    // Within lo..hi both bounds fit an int; an increment past the range takes its first step alone.
    r.first = static_cast<int>(first);
    r.last = static_cast<int>(last);
    r.inc = static_cast<int>(std::min<std::int64_t>(inc, std::numeric_limits<int>::max()));
    r.count = StepCount(first, last, inc);
    return true;
}

}  // namespace zeview::core
