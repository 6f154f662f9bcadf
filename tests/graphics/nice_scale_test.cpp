// Nice axis ranges and steps. Expected values worked by hand from the nice-number table
// (10, 7.5, 5, 4, 3, 2.5, 2, 1, 0.75, 0.5, 0.4, 0.3, 0.25, 0.2, 0.1).
#include <gtest/gtest.h>

#include "graphics/graphics.hpp"

namespace zeview::graphics {
namespace {

// One call of dgNiceScale: the ends, axis length and tick density going in, and the ends and step
// expected back. The tick count is trunc(length * density), so a length of 0.5 at density 1 gives
// no tick and is taken as one.
struct ScaleCase {
    const char* what;
    float min, max, length, density;
    float want_min, want_step, want_max;
};

// Worked example, "raw 2.6 becomes 3": 13 over trunc(5 * 1) = 5 ticks is 2.6, raised to the
// table's 3, and 0 and 13 go out to 0 and 15, the multiples of 3 around them.
const ScaleCase kScales[] = {
    // raw step = range / trunc(length * density); ends out to multiples of the step.
    {"0.13 to 9.7 on 10", 0.13F, 9.7F, 10.0F, 1.0F, 0.0F, 1.0F, 10.0F},
    {"reversed 10 to 0", 10.0F, 0.0F, 10.0F, 1.0F, 10.0F, -1.0F, 0.0F},
    {"flat range at 5", 5.0F, 5.0F, 10.0F, 1.0F, 4.9995F, 0.0005F, 5.0005F},
    {"all zero", 0.0F, 0.0F, 9.0F, 1.0F, -1.0e-4F, 1.0e-4F, 1.0e-4F},
    {"negative range: raw 7 becomes 7.5", -37.0F, -2.0F, 5.0F, 1.0F, -37.5F, 7.5F, 0.0F},
    {"raw 0.36 becomes 0.4", -1.1F, 2.5F, 10.0F, 1.0F, -1.2F, 0.4F, 2.8F},
    {"raw 2.6 becomes 3", 0.0F, 13.0F, 5.0F, 1.0F, 0.0F, 3.0F, 15.0F},
    {"density 0.5 halves the ticks", 0.0F, 13.0F, 10.0F, 0.5F, 0.0F, 3.0F, 15.0F},
    {"no tick counts as one", 0.0F, 13.0F, 0.5F, 1.0F, 0.0F, 20.0F, 20.0F},
    {"end on a multiple stays", 0.0F, 10.0F, 10.0F, 1.0F, 0.0F, 1.0F, 10.0F},
    // Ends whose sum passes the largest single-precision number still have a middle.
    {"2e38 to 3e38: raw 2e37 (just over, in single precision) becomes 2.5e37", 2.0e38F, 3.0e38F, 5.0F, 1.0F, 2.0e38F, 2.5e37F, 3.0e38F},
    {"flat range at 3e38", 3.0e38F, 3.0e38F, 5.0F, 1.0F, 2.9997e38F, 3.0e34F, 3.0003e38F},
};

TEST(dgNiceScale, RoundsRangesToNiceSteps) {
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.what);
        float lo = c.min, hi = c.max, step = 0.0F;
        dgNiceScale(lo, step, hi, c.length, c.density);
        // Tolerances are relative above 1 and absolute below it, so the 3e38 cases and the small
        // steps are each checked at their own scale.
        EXPECT_NEAR(lo, c.want_min, 1e-5F * std::max(1.0F, std::abs(c.want_min)));
        EXPECT_NEAR(step, c.want_step, 1e-6F * std::max(1.0F, std::abs(c.want_step)));
        EXPECT_NEAR(hi, c.want_max, 1e-5F * std::max(1.0F, std::abs(c.want_max)));
    }
}

TEST(dgNiceStep, RaisesToTheNextNiceNumber) {
    const std::pair<float, float> cases[] = {{0.36F, 0.4F}, {2.6F, 3.0F}, {7.5F, 7.5F}, {8.0F, 10.0F},
                                             {0.011F, 0.02F}, {0.0F, 1.0e-12F}};
    for (const auto& [in, want] : cases) {
        float s = in;
        // A zero step comes back as 1e-12, never as zero; 0.011 is 1.1 in its decade, raised to
        // the next entry 2, giving 0.02.
        dgNiceStep(s);
        EXPECT_NEAR(s, want, 1e-6F * want) << in;
    }
}

TEST(dgSnapStep, RaisesToTheNextTableEntry) {
    const std::pair<float, float> cases[] = {{3.2F, 4.0F}, {6500.0F, 7500.0F}, {1.0F, 1.0F}, {0.00013F, 0.0002F},
                                             {9000.0F, 9000.0F}, {1.0e-6F, 1.0e-6F}};
    for (const auto& [in, want] : cases) {
        float v = in;
        // Unlike dgNiceStep, which takes 8 up to 10, this keeps 9000 as it is, and likewise 1 and
        // 1e-6.
        dgSnapStep(v);
        EXPECT_NEAR(v, want, 1e-6F * want) << in;
    }
}

}  // namespace
}  // namespace zeview::graphics
