// figures_test.cpp: the crane figures of the KIVO geometry file (record counts and pen
// codes per style, the hook frame), the boat figure, the command lookup, and the small
// steppers (boat propulsion, Adams predictor-corrector) against hand-worked values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "crane/crane.hpp"

namespace zeview::crane {
namespace {

using Points = std::array<std::array<float, 4>, MAXCRNPT>;

const std::array<float, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
const std::array<float, 3> kShip{0.1f, 0.2f, 0.0f};

struct Crane {
    std::array<float, 3> xbase{0.0f, 0.0f, 0.05f};
    std::array<float, 9> xtip{0.1f, 0.0f, 0.15f, 0, 0, 0, 0, 0, 0};
    std::array<float, 6> boom{0.14142f, 0.0f, 0.7854f, 0, 0, 0};
    std::array<float, 3> xatpt{0.2f, 0.2f, -0.05f};  // earth coordinates
};

int draw(const Crane& c, int style, Points& pts, int count = 0, int units = 2) {
    CRNGEOM(kShip, kIdentity, kIdentity, c.xbase, c.xtip, c.boom, c.xatpt, style, count, MAXCRNPT, pts, units, 100.0f);
    return count;
}

TEST(CRNGEOM, RecordCountsAndPenCodesPerStyle) {
    struct Case {
        int style, count;
        float first_code, last_code;
    };
    // Style 0: base, tip, cable end. 1: king post 15 + strip 5 + lattice 20 + pendant 2 + cable.
    // 2: attributes 2 + lattice 20 + attribute + boom line 2 + hook 36. 3: attributes 2 + A-frame
    // 50 + attribute + tip + hook 36. 4: king post figure 42 + attribute + boom line 2 + hook 36.
    // 5: attributes 2 + girder 25 + cable 2.
    const Case cases[] = {{0, 3, 0, 1}, {1, 43, 4, 1}, {2, 61, -2, 6}, {3, 90, -2, 6}, {4, 81, 4, 6}, {5, 29, -2, 1}, {6, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Points pts{};
        EXPECT_EQ(draw(Crane{}, c.style, pts), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(pts[0][3], c.first_code);
        EXPECT_EQ(pts[static_cast<std::size_t>(c.count - 1)][3], c.last_code);
        for (int k = 0; k < c.count; ++k)
            for (float v : pts[static_cast<std::size_t>(k)]) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(CRNGEOM, StyleZeroOfThreeCablesGivesThreeRecordsEachInCableOrder) {
    Points pts{};
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        Crane c;
        c.xbase[0] = 0.01f * static_cast<float>(k);
        count = draw(c, 0, pts, count);
    }
    ASSERT_EQ(count, 9);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(pts[static_cast<std::size_t>(3 * k)][0], 0.1f + 0.01f * static_cast<float>(k));  // base + P
        EXPECT_EQ(pts[static_cast<std::size_t>(3 * k)][3], 0.0f);
    }
}

TEST(CRNGEOM, CableAlongTheGlobalXAxisGivesADefinedHookFrame) {
    Crane c;
    c.xatpt = {kShip[0] + c.xtip[0] - 0.3f, kShip[1] + c.xtip[1], kShip[2] + c.xtip[2]};  // tip 0.3 ahead
    Points pts{};
    const int count = draw(c, 4, pts);
    ASSERT_EQ(count, 81);
    // The hook: 36 records, all finite; the first lies 0.002 along the cable toward the tip.
    for (int k = count - 36; k < count; ++k)
        for (float v : pts[static_cast<std::size_t>(k)]) ASSERT_TRUE(std::isfinite(v)) << k;
    const auto& h0 = pts[static_cast<std::size_t>(count - 36)];
    EXPECT_NEAR(h0[0], c.xatpt[0] + 0.002f, 1e-6f);
    EXPECT_NEAR(h0[1], c.xatpt[1], 1e-6f);
    // The hook's width lies across the cable: its spread in x is the cable's own direction only.
    float ymin = 1e9f, ymax = -1e9f, zmin = 1e9f, zmax = -1e9f;
    for (int k = count - 36; k < count; ++k) {
        ymin = std::min(ymin, pts[static_cast<std::size_t>(k)][1]);
        ymax = std::max(ymax, pts[static_cast<std::size_t>(k)][1]);
        zmin = std::min(zmin, pts[static_cast<std::size_t>(k)][2]);
        zmax = std::max(zmax, pts[static_cast<std::size_t>(k)][2]);
    }
    EXPECT_GT(ymax - ymin, 0.0f);
    EXPECT_GT(zmax - zmin, 0.0f);
}

TEST(CRNGEOM, HookInMetresIsHalfTheSizeOfTheHookInFeet) {
    Points m{}, f{};
    const int n = draw(Crane{}, 4, m, 0, 2);
    draw(Crane{}, 4, f, 0, 1);
    const Crane c;
    for (int k = n - 36; k < n; ++k)
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(f[static_cast<std::size_t>(k)][i] - c.xatpt[i], 2 * (m[static_cast<std::size_t>(k)][i] - c.xatpt[i]), 1e-6f);
}

TEST(CRNGEOM, FullListIsRefusedWithAMessage) {
    Points pts{};
    int count = MAXCRNPT - 2;
    core::UnitCapture unit6(6);
    CRNGEOM(kShip, kIdentity, kIdentity, Crane{}.xbase, Crane{}.xtip, Crane{}.boom, Crane{}.xatpt, 0, count, MAXCRNPT,
            pts, 2, 100.0f);
    EXPECT_EQ(count, MAXCRNPT);
    EXPECT_EQ(unit6.text(), "ERR??? - Crane point list full (400 points), crane figure cut\n");
}

TEST(CRNGEOM_CARGO, BoatFigureOnlyForStyleFive) {
    Points pts{};
    int count = 5;
    const std::array<float, 3> pos{1, 2, 3}, ang{0, 0, 0};
    CRNGEOM_CARGO(pos, ang, 4, count, 0, pts, 2, 100.0f);
    EXPECT_EQ(count, 5);
    CRNGEOM_CARGO(pos, ang, 5, count, 0, pts, 2, 100.0f);
    ASSERT_EQ(count, 14);
    EXPECT_EQ(pts[5], (std::array<float, 4>{0.8f, 0.8f, 0.0f, -3.0f}));
    // Point 2 of the boat (2.93, 0.2354, 0.2063) m at a ship length of 100 m, no rotation.
    EXPECT_FLOAT_EQ(pts[7][0], 1.0f + 0.0293f);
    EXPECT_FLOAT_EQ(pts[7][2], 3.0f + 0.002063f);
    EXPECT_EQ(pts[13][3], 6.0f);
}

TEST(CRNCMD_LOOKUP, LastRowInTableOrderAtOrBeforeTheTime) {
    // Rows of (time, two values); the last two are out of time order.
    const std::vector<float> table{0, 1, 10, 5, 2, 20, 5, 3, 30, 7, 4, 40, 6, 5, 50};
    struct Case {
        float t;
        int n, found;
        std::array<float, 2> values;
    };
    const Case cases[] = {
        {-1.0f, 2, 0, {9, 9}}, {5.0f, 2, 1, {3, 30}}, {6.5f, 2, 1, {5, 50}}, {8.0f, 2, 1, {5, 50}}, {8.0f, 0, 1, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        std::array<float, 2> values{9, 9};
        int found = -1;
        CRNCMD_LOOKUP(c.t, c.n, 2, 5, table, values, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(values, c.values);
    }
}

// BOATSTEP's resistance is fitted so that full throttle holds 20 knots ahead, 5 astern.
TEST(BOATSTEP, FullThrottleHoldsTheTopSpeeds) {
    const float rho = 1025, g = 9.81f, L = 100;
    const float v1 = 10.28f / std::sqrt(g * L), v2 = 2.57f / std::sqrt(g * L);
    const std::array<float, 2> limits{0.5f, 2.0f};
    std::array<float, 2> out{};
    float u = v1, psi = 0.3f;
    BOATSTEP(u, psi, std::array<float, 2>{0.0f, 2.0f}, out, limits, 0.01f, rho, g, L, 2);
    EXPECT_NEAR(u / v1, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(psi, 0.3f);
    EXPECT_EQ(out, (std::array<float, 2>{0.0f, 2.0f}));
    u = -v2;
    BOATSTEP(u, psi, std::array<float, 2>{0.0f, -2.0f}, out, limits, 0.01f, rho, g, L, 2);
    EXPECT_NEAR(u / -v2, 1.0f, 1e-5f);
    // Throttle 0: the speed decays and the heading stays; a positive rudder turns to port.
    u = v1;
    BOATSTEP(u, psi, std::array<float, 2>{0.1f, 0.0f}, out, limits, 0.01f, rho, g, L, 2);
    EXPECT_LT(u, v1);
    EXPECT_LT(psi, 0.3f);
    // An unknown unit system has no boat: nothing moves.
    u = 0.5f;
    BOATSTEP(u, psi, std::array<float, 2>{0.1f, 2.0f}, out, limits, 0.01f, rho, g, L, 3);
    EXPECT_EQ(u, 0.5f);
}

TEST(BOATSTEP_SIMPLE, SteadySpeedAtFullThrottleIsTwoTenths) {
    std::array<float, 2> out{};
    float u = 0.2f, psi = 0.0f;
    BOATSTEP_SIMPLE(3.0f, u, psi, std::array<float, 2>{0.0f, 1.0f}, out, std::array<float, 2>{0.0f, 1.0f}, 0.1f);
    EXPECT_NEAR(u, 0.2f, 1e-6f);
    EXPECT_EQ(psi, 0.0f);
}

// y' = -y from y(0) = 1 by predict-evaluate-correct: each order reaches exp(-t) within its
// error, and the first three steps are Euler and trapezoid whatever the order.
TEST(ABMSTEP, PredictorCorrectorIntegratesExponentialDecay) {
    for (int order = 1; order <= 4; ++order) {
        SCOPED_TRACE(order);
        const float h = 0.01f;
        std::array<float, 1> y{1.0f}, y0{}, f{};
        std::array<float, 4> F{};
        for (int k = 0; k < 100; ++k) {
            f[0] = -y[0];
            ABMSTEP(1, y, f, h, y0, F, 4, k, 1, order);
            if (k == 0) { EXPECT_FLOAT_EQ(y[0], 1.0f - h); }  // forward Euler
            f[0] = -y[0];
            ABMSTEP(1, y, f, h, y0, F, 4, k, 0, order);
        }
        EXPECT_NEAR(y[0], std::exp(-1.0f), order == 1 ? 1e-4f : 2e-5f);
    }
    // n = 0 and an order past 4 after the start write nothing.
    std::array<float, 1> y{2.0f}, y0{5.0f}, f{1.0f};
    std::array<float, 4> F{};
    ABMSTEP(0, y, f, 0.1f, y0, F, 4, 0, 1, 2);
    EXPECT_EQ(y0[0], 5.0f);
    ABMSTEP(1, y, f, 0.1f, y0, F, 4, 5, 0, 7);
    EXPECT_EQ(y[0], 2.0f);
}

TEST(BoatWaterLoad, SumOfTheTwoHalvesAndTheHangingWeightFactor) {
    const std::array<float, 12> wet{1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60};
    const std::array<float, 6> sum = BoatWaterLoad(wet);
    EXPECT_EQ(sum, (std::array<float, 6>{11, 22, 33, 44, 55, 66}));
    // Buoyancy 33 of a weight w: the factor min(33 / w, 0.9) on the water's whole load, whose
    // lift passes the weight of a boat deep enough (the boat then floats up off its cable).
    struct Case {
        float weight, lift;
    };
    for (const Case& c : std::vector<Case>{{100.0f, 10.89f}, {40.0f, 27.225f}, {35.0f, 29.7f}, {10.0f, 29.7f}}) {
        const std::array<float, 6> f = HangingBoatWaterForce(sum, c.weight, 0.0f);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(f[i], c.lift / 33.0f * sum[i], 1e-5f * sum[i]) << c.weight << " " << i;
    }
    // The boat's own thrust along x is weighted alike.
    EXPECT_FLOAT_EQ(HangingBoatWaterForce(sum, 100.0f, 2.0f)[0], 0.33f * (11.0f + 2.0f));
    EXPECT_FLOAT_EQ(HangingBoatWaterForce(sum, 100.0f, 2.0f)[1], 0.33f * 22.0f);
    const std::array<float, 6> down{1, 0, -5, 0, 0, 0};
    EXPECT_EQ(HangingBoatWaterForce(down, 10.0f, 3.0f), (std::array<float, 6>{}));
}

}  // namespace
}  // namespace zeview::crane
