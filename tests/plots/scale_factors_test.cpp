// Output scale factors from GRAVOUT, RHOOUT, LENOUT and ANGOUT.
#include <gtest/gtest.h>

#include <cmath>

#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

TEST(SetOutputScaleFactors, UnitValuesGiveNonDimensionalOutput) {
    // The factors are one shared object, so each test resets it to its default before setting it,
    // or values left by an earlier test would show.
    output_scale_factors() = OutputScaleFactors{};
    SetOutputScaleFactors(1.0F, 1.0F, 1.0F, 1.0F, false, false);
    const OutputScaleFactors& f = output_scale_factors();
    EXPECT_EQ(f.time_scale, 1.0F);
    // Kinds 0 to 4 have six slots each and kind 7 four; with every input 1, each product or root
    // of them is exactly 1.
    for (int kind = 0; kind < 5; ++kind) {
        for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(f.qnt_scale[kind][slot], 1.0F) << kind << "," << slot;
    }
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(f.qnt_scale[7][slot], 1.0F);
    EXPECT_EQ(f.qnt_scale[5][0], 0.0F);  // impulsive kinds untouched
}

TEST(SetOutputScaleFactors, ShipScaleValuesByHand) {
    // L = 100 m, g = 9.81 m/s2, rho = 1.025 t/m3, degrees.
    //   sqrt(L/g) = 3.192754, sqrt(gL) = 31.32092, sqrt(g/L) = 0.3132092,
    //   rho g L^3 = 1.005525e7, rho g L^4 = 1.005525e9, g/L = 0.0981.
    output_scale_factors() = OutputScaleFactors{};
    SetOutputScaleFactors(9.81F, 1.025F, 100.0F, 57.29578F, false, false);
    const auto& q = output_scale_factors().qnt_scale;
    // Relative tolerance for the square-root factors, which float arithmetic cannot give exactly.
    const double rel = 1e-6;
    EXPECT_NEAR(output_scale_factors().time_scale, 3.192754, 3.192754 * rel);
    EXPECT_EQ(q[0][0], 100.0F);
    EXPECT_EQ(q[0][5], 57.29578F);
    EXPECT_NEAR(q[1][0], 31.32092, 31.32092 * rel);
    // 57.29578 × 0.3132092 is about 17.9456; the tolerance is twice the relative one, since this
    // factor combines two rounded values.
    EXPECT_NEAR(q[1][3], 57.29578 * 0.3132092, 17.9456 * rel * 2);
    EXPECT_NEAR(q[2][0], 31.32092, 31.32092 * rel);
    EXPECT_EQ(q[2][1], 57.29578F);
    EXPECT_EQ(q[2][3], 1.0F);
    EXPECT_EQ(q[3][2], 9.81F);
    // 9.81 × 57.29578 / 100 is about 5.62072.
    EXPECT_NEAR(q[3][4], 9.81 * 57.29578 / 100.0, 5.62072 * rel);
    EXPECT_NEAR(q[4][0], 1.005525e7, 1.005525e7 * rel);
    EXPECT_NEAR(q[4][5], 1.005525e9, 1.005525e9 * rel);
    EXPECT_EQ(q[7][0], 100.0F);
    EXPECT_NEAR(q[7][1], 31.32092, 31.32092 * rel);
    EXPECT_EQ(q[7][2], 9.81F);
    EXPECT_EQ(q[7][3], 100.0F);
}

TEST(SetOutputScaleFactors, ImpulsiveFileSetsItsKindsAndLeavesTheOthers) {
    output_scale_factors() = OutputScaleFactors{};
    SetOutputScaleFactors(9.81F, 1.025F, 100.0F, 1.0F, false, false);
    // L = 4 and g = 1 give a time scale of sqrt(4/1) = 2.
    SetOutputScaleFactors(1.0F, 1.0F, 4.0F, 1.0F, true, false);
    const OutputScaleFactors& f = output_scale_factors();
    EXPECT_EQ(f.time_scale, 2.0F);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(f.qnt_scale[5][slot], 1.0F);
        EXPECT_EQ(f.qnt_scale[6][slot], 1.0F);
    }
    EXPECT_EQ(f.qnt_scale[0][0], 100.0F);  // as the ordinary file left it

    // L = 9 gives sqrt(9/1) = 3, while kind 0 keeps the 100 from the first call.
    SetOutputScaleFactors(1.0F, 1.0F, 9.0F, 1.0F, false, true);
    EXPECT_EQ(f.time_scale, 3.0F);
    EXPECT_EQ(f.qnt_scale[0][0], 100.0F);
}

}  // namespace
}  // namespace zeview::plots
