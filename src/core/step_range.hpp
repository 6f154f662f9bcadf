// step_range.hpp: the step ranges that menus and scripts take (first, last, increment),
// counted and checked against a record's steps in 64 bits, so that no value a user types
// can overflow a step number or a count.
#pragma once

#include <cstdint>

namespace zeview::core {

// The steps first, first + inc, ..., none past last: `count` of them, the i-th (from 0) by step().
struct StepRange {
    int first = 0, last = 0, inc = 1, count = 0;
    int step(int i) const { return static_cast<int>(first + static_cast<std::int64_t>(i) * inc); }
};

// How many steps first, first + inc, ... lie at or below last; 0 when inc < 1 or last < first.
// A count past the int range is held at its largest value.
int StepCount(std::int64_t first, std::int64_t last, std::int64_t inc);

// The one check of a step range from a menu or a script against a record's steps lo..hi:
// lo <= first <= last <= hi and inc >= 1. False when refused (r untouched).
bool CheckStepRange(std::int64_t first, std::int64_t last, std::int64_t inc, int lo, int hi, StepRange& r);

}  // namespace zeview::core
