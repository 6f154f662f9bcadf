// Sectional and strip loads of a finite-element box, point loads, line elements, mass
// points, acceleration pressures and the displaced hull, against sums worked by hand; the
// load balance of a freely floating box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "hull/sectional_loads.hpp"
#include "support/temp_dir.hpp"

namespace zeview::hull {
namespace {

namespace fs = std::filesystem;

const std::array<float, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};

void expect_sectional_load(std::span<const float> got, const Load6& want, const char* what, double tol = 1e-5) {
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " component " << k + 1;
}

// The box 0 <= x <= 4, -1 <= y <= 1, z0 <= z <= 0 as eight nodes and six quadrilaterals
// whose diagonal normals point out; with half, the part y >= 0 without the centre plane.
struct FEBox {
    std::vector<Vec3> nodes;
    std::vector<std::array<int, 5>> quads;
    explicit FEBox(float z0, bool half = false) {
        const float y0 = half ? 0.0F : -1.0F;
        nodes = {{0, y0, z0}, {4, y0, z0}, {4, 1, z0}, {0, 1, z0}, {0, y0, 0}, {4, y0, 0}, {4, 1, 0}, {0, 1, 0}};
        quads = {{0, 5, 6, 7, 8}, {0, 1, 4, 3, 2}, {0, 2, 3, 7, 6}, {0, 4, 1, 5, 8}, {0, 4, 8, 7, 3}};
        if (!half) quads.push_back({0, 1, 2, 6, 5});
    }
};

class FESectional : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }
    testing::TempDir dir_;
    fs::path home_;
};

// Uniform pressure 1 along the outward normals, cut at x = 1 about R = (1, 0.5, -0.2):
// the far part x >= 1 carries the end face's (2, 0, 0) and, about R, the moment
// (0, -1, 0) - R x (2, 0, 0) = (0, -0.6, 1); the near part the opposite.
TEST_F(FESectional, BoxUnderUniformPressure) {
    const FEBox box(-1.0F);
    const std::vector<float> factor(6, 1.0F), p(8, 1.0F), pts{1.0F, 0.5F, -0.2F};
    std::vector<float> out(18, 0.0F);
    FESectionalLoads(0, 2, 8, 0, 6, box.nodes, {}, box.quads, factor, p, {}, 1, pts, 1, 0.0F, 4.0F, out);
    const Load6 section{-2, 0, 0, 0, 0.6F, -1};
    expect_sectional_load(std::span(out).subspan(0, 6), section, "block 1");
    expect_sectional_load(std::span(out).subspan(6, 6), section, "block 2");
    expect_sectional_load(std::span(out).subspan(12, 6), section, "block 3");
    const std::string trace = testing::slurp("loadfe.dat");
    EXPECT_EQ(trace,
              "xmc,fsecld(3),fsecld(5) - on input\n"
              "  0.10000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
              "xmc,fsecld(3),fsecld(5) - increment\n"
              "  0.10000E+01  0.00000E+00  0.00000E+00  0.00000E+00 -0.60000E+00  0.60000E+00  0.60000E+00\n"
              "nfenods,nfetrig,nfequad,nbca=       8       0       6    1\n"
              "ifesym,xstern,xbow= 0   0.00000   4.00000\n"
              "areatot,voltot=  0.28000E+02 -0.80000E+01\n"
              "xmc,fsecld(3),fsecld(5) - on output\n"
              "  0.10000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.60000E+00  0.60000E+00  0.60000E+00\n");
    // The half model y >= 0 (ifesym 2) completes the symmetric hull for cuts normal to x.
    const FEBox halfbox(-1.0F, true);
    std::vector<float> half(18, 0.0F);
    FESectionalLoads(2, 2, 8, 0, 5, halfbox.nodes, {}, halfbox.quads, factor, p, {}, 1, pts, 1, 0.0F, 4.0F, half);
    expect_sectional_load(std::span(half).subspan(0, 6), Load6{-2, 0, 0, 0, 0.6F, 0}, "half, block 1");
}

TEST_F(FESectional, NodalForcesOnThePlaneAndMirrored) {
    const std::vector<Vec3> nodes{{1, 2, 0}, {3, 0, 0}};
    const std::vector<Vec3> force{{0, 1, 0}, {0, 0, -2}};
    const std::vector<float> pts{1, 0, 0};
    std::vector<float> out(18, 0.0F);
    // Cut normal to x at x = 1: node 1 on the plane halves, node 2 far.
    FESectionalLoads(0, 1, 2, 0, 0, nodes, {}, {}, {}, {}, force, 1, pts, 1, 0.0F, 2.0F, out);
    // Far: half of (0, 1, 0) at (1, 2, 0) about (1, 0, 0): M = (0, 2, 0) x (0, 0.5, 0) = 0;
    // (0, 0, -2) at (3, 0, 0): M = (2, 0, 0) x (0, 0, -2) = (0, 4, 0).
    expect_sectional_load(std::span(out).subspan(0, 6), Load6{0, -0.5F, 2, 0, -4, 0}, "block 1");
    expect_sectional_load(std::span(out).subspan(6, 6), Load6{0, 0.5F, 0, 0, 0, 0}, "block 2");
    // Half model, cut normal to y at y = 0: node 1 far, its mirror (1, -2, 0) near.
    std::vector<float> y(18, 0.0F);
    const std::vector<float> origin{0, 0, 0};
    FESectionalLoads(2, 1, 1, 0, 0, nodes, {}, {}, {}, {}, force, 1, origin, 2, -1.0F, 1.0F, y);
    // Far: (0, 1, 0) at (1, 2, 0): M = (0, 0, 1); near: (0, -1, 0) at (1, -2, 0): M = (0, 0, -1).
    expect_sectional_load(std::span(y).subspan(0, 6), Load6{0, -1, 0, 0, 0, -1}, "y block 1");
    expect_sectional_load(std::span(y).subspan(6, 6), Load6{0, -1, 0, 0, 0, -1}, "y block 2");
}

// The box floating at draft 1 (head -z on its panels, acting inward) with its weight 8 as
// four point masses: every cut carries the same section load from either side, and a cut
// before the bow carries nothing.
TEST_F(FESectional, FreelyFloatingBoxBalances) {
    const FEBox box(-1.0F);
    std::vector<float> head(8);
    for (std::size_t k = 0; k < 8; ++k) head[k] = -box.nodes[k][2];
    const std::vector<float> inward(6, -1.0F);
    const std::vector<float> pts{-0.5F, 0, -0.5F, 1, 0, -0.5F, 2.2F, 0.3F, -0.1F, 3.5F, 0, -0.5F};
    std::vector<float> out(4 * 18, 0.0F);
    FESectionalLoads(0, 2, 8, 0, 6, box.nodes, {}, box.quads, inward, head, {}, 4, pts, 1, 0.0F, 4.0F, out);
    const std::vector<Vec3> masses{{0.5F, 0, -0.5F}, {1.5F, 0, -0.5F}, {2.5F, 0, -0.5F}, {3.5F, 0, -0.5F}};
    std::vector<Load6> weight(4, Load6{0, 0, -2, 0, 0, 0});
    SectionalPointLoads(kIdentity, 4, 4, pts, masses, 1, 0.0F, 4.0F, 0, weight, out);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(out[18 * i + k], out[18 * i + 6 + k], 1e-5);
            EXPECT_NEAR(out[18 * i + 12 + k], out[18 * i + k], 1e-5);
        }
    }
    expect_sectional_load(std::span(out).subspan(0, 6), Load6{}, "before the bow");
    // The trace of the same balance: applied load 0, inertial load 0 at rest.
    core::UnitCapture unit(40);
    const std::array<float, 6> zero{};
    const std::array<float, 9> I{1, 0, 0, 0, 1, 0, 0, 0, 1};
    LoadBalanceTrace(40, 0.0F, zero, zero, zero, 8.0F, I, Load6{}, Load6{0, 0, -8, 0, 0, 0}, 1.0F, 1.0F, 1.0F);
    const std::string z = "  0.00000E+00";
    EXPECT_EQ(unit.text(), z + "\n" + z + z + "  0.80000E+01" + z + z + z + "\n" + z + z + " -0.80000E+01" + z + z + z +
                               "\n" + z + z + z + z + z + z + "\n" + z + z + z + z + z + z + "\n");
}

TEST(SectionalPointLoads, FarNearAndOnThePlane) {
    const std::vector<Vec3> at{{0.5F, 0, 0}, {2, 1, 0}, {1, 0, -1}};
    std::vector<Load6> loads{{0, 0, -10, 0, 0, 0}, {1, 0, 0, 0, 0, 3}, {0, 2, 0, 0, 0, 0}};
    const std::vector<float> pts{1, 0, 0};
    std::vector<float> out(18, 0.0F);
    SectionalPointLoads(kIdentity, 1, 3, pts, at, 1, 0.0F, 2.0F, 0, loads, out);
    // Far: (1, 0, 0, 0, 0, 2) of point 2 and half of point 3's (0, 2, 0, 2, 0, 0).
    const Load6 S2{0, 1, -10, 1, -5, 0};
    expect_sectional_load(std::span(out).subspan(0, 6), Load6{-1, -1, 0, -1, 0, -2}, "block 1");
    expect_sectional_load(std::span(out).subspan(6, 6), S2, "block 2");
    expect_sectional_load(std::span(out).subspan(12, 6), Load6{-0.5F, 0, -5, 0, -2.5F, -1}, "block 3");
    // Rotation in place, 90 degrees about z; no section, nothing added.
    const std::array<float, 9> turn{0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::vector<float> none(18, 0.0F);
    SectionalPointLoads(turn, 0, 3, pts, at, 1, 0.0F, 2.0F, 1, loads, none);
    expect_sectional_load(loads[1], Load6{0, 1, 0, 0, 0, 3}, "turned");
    EXPECT_EQ(none, std::vector<float>(18, 0.0F));
    // Equal range ends: refused.
    core::UnitCapture unit6(6);
    SectionalPointLoads(kIdentity, 1, 3, pts, at, 1, 1.0F, 1.0F, 0, loads, out);
    EXPECT_EQ(unit6.text(), " ERR??? - Sectional loads: the two range ends are equal\n");
}

TEST(PointInertiaLoads, AccelerationOfAPointOnTheTurningBody) {
    const std::array<float, 12> motion{0, 0, 1, 0, 0, 1, 5, 5, 5, 0, 0, 2};
    const std::vector<Vec3> at{{1, 0, 0}}, inertia{{1, 2, 3}};
    const std::vector<float> mass{2};
    std::vector<Load6> out(1, Load6{9, 9, 9, 9, 9, 9});
    PointInertiaLoads(motion, 1, at, mass, inertia, out);
    // a + alpha x r + w x (w x r) = (0, 0, 1) + (0, 1, 0) + (-4, 0, 0).
    expect_sectional_load(out[0], Load6{8, -2, -2, 0, 0, -3}, "point");
}

TEST(SectionalElementLoads, SplitByLengthsWithTheRelief) {
    const std::vector<float> pts{0.5F, 0, 0};
    // Element 1 from x = 0 to 2 with the load -4 z at x = 1; element 2 of no length on the
    // plane; element 3 another kind; element 4 an end code for T only.
    const std::vector<Load6> L{{0, 0, -4, 0, 4, 0}, {0, 0, -2, 0, 1, 0}, {0, 0, -100, 0, 0, 0}, {0, 0, -6, 0, 0, 0}};
    const std::vector<int> kinds{1, 1, 2, 1}, codes{1, 2, 1, 3};
    const std::vector<std::array<float, 6>> ends{{0, 0, 0, 2, 0, 0}, {0.5F, 0, 0, 0.5F, 0, 0}, {0, 0, 0, 1, 0, 0},
                                                 {0, 0, 0, 1, 0, 0}};
    const std::array<float, 9> I{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::array<float, 6> still{};
    const std::vector<Vec3> mp{{1, 0, 0}}, mi{{0, 0, 0}};
    const std::vector<float> mm{2};
    std::vector<float> out(18, 0.0F);
    SectionalElementLoads(1, 4, pts, 1, 0.0F, 2.0F, L, kinds, codes, ends, out, 1, 2.0F, I, still, 1, mp, mm, mi);
    // Element 1 about R: (0, 0, -4, 0, 2, 0), 3/4 far; element 2 about R:
    // (0, 0, -2, 0, 1, 0) - (0.5, 0, 0) x (0, 0, -2) = (0, 0, -2, 0, 0, 0), half each side.
    const Load6 S2{0, 0, -2, 0, 0.5F, 0};  // far: (0, 0, -4, 0, 1.5, 0)
    expect_sectional_load(std::span(out).subspan(0, 6), Load6{0, 0, 4, 0, -1.5F, 0}, "block 1");
    expect_sectional_load(std::span(out).subspan(6, 6), S2, "block 2");
    // Mode 11 adds the relief: T = element 4's (0, 0, -6) over the mass 2, and the point
    // mass 2 at x = 1 then carries (0, 0, -6), far side, moment (0, 3, 0) about R.
    std::vector<float> relief(18, 0.0F);
    SectionalElementLoads(1, 4, pts, 1, 0.0F, 2.0F, L, kinds, codes, ends, relief, 11, 2.0F, I, still, 1, mp, mm, mi);
    expect_sectional_load(std::span(relief).subspan(0, 6), Load6{0, 0, 10, 0, -4.5F, 0}, "relief block 1");
    expect_sectional_load(std::span(relief).subspan(6, 6), S2, "relief block 2");
    // No sections: nothing at all; a mode asking for neither: nothing.
    std::vector<float> none(18, 0.0F);
    SectionalElementLoads(0, 4, pts, 1, 0.0F, 2.0F, L, kinds, codes, ends, none, 11, 2.0F, I, still, 1, mp, mm, mi);
    SectionalElementLoads(1, 4, pts, 1, 0.0F, 2.0F, L, kinds, codes, ends, none, 5, 2.0F, I, still, 1, mp, mm, mi);
    EXPECT_EQ(none, std::vector<float>(18, 0.0F));
    // A zero mass is refused for the relief.
    core::UnitCapture unit6(6);
    SectionalElementLoads(1, 4, pts, 1, 0.0F, 2.0F, L, kinds, codes, ends, none, 10, 0.0F, I, still, 1, mp, mm, mi);
    EXPECT_EQ(unit6.text(), " ERR??? - Inertia relief: body mass and inertias must not be zero\n");
}

TEST(StripLineLoads, IntervalsOverlappingTheStrip) {
    const std::vector<float> q{1, 2, 3}, L{1, 1, 1}, x{0, 1, 2, 3};
    Load6 out{};
    StripLineLoads(kIdentity, 3, q, L, x, 0.5F, 2.5F, Vec3{1.5F, 0, 0}, out);
    // (0, 0, -0.5) at 0.75, (0, 0, -2) at 1.5, (0, 0, -1.5) at 2.25; per unit length of 2.
    expect_sectional_load(out, Load6{0, 0, -2, 0, 0.375F, 0}, "strip");
}

TEST(StripElementLoads, OverlapsAndElementsOfNoLength) {
    const std::vector<float> b{0, 1, 2};
    const std::vector<int> kinds{1, 1, 1, 1}, codes{1, 2, 1, 3};
    const std::vector<std::array<float, 6>> ends{{0.5F, 0, 0, 1.5F, 0, 0}, {1, 0, 0, 1, 0, 0}, {2, 0, 0, 2, 0, 0},
                                                 {0, 0, 0, 2, 0, 0}};
    const std::vector<Load6> loads{{0, 0, -2, 0, 2, 0}, {0, 0, -1, 0, 1, 0}, {0, 0, -7, 0, 14, 0}, {1, 1, 1, 1, 1, 1}};
    std::vector<Load6> out(2);
    StripElementLoads(4, kinds, codes, ends, loads, 2, b, out);
    // Element 1 halves: (0, 0, -1) about each strip's midpoint, moments 0.5 and -0.5;
    // element 2 of no length at x = 1 counts whole in strip 2, moved to (1, 0, 0): moment 0.
    expect_sectional_load(out[0], Load6{0, 0, -1, 0, 0.5F, 0}, "strip 1");
    expect_sectional_load(out[1], Load6{0, 0, -2, 0, -0.5F, 0}, "strip 2");
}

TEST(RigidAccelerationLoads, PressuresOfBodyOnePanels) {
    const std::vector<PanelRecord> rec{{0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 2}};
    const std::vector<Vec3> c{{1, 0, 0}, {0, 1, 0}}, n{{0, 0, 1}, {0, 0, 1}};
    const std::vector<float> area{3, 3}, coefs{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const std::array<float, 6> now{1, 0, 0, 0, 0, 0}, before{}, g{};
    std::vector<float> p(2, 9.0F);
    Load6 load{};
    RigidAccelerationLoads(0, 2, rec, now, before, g, Vec3{}, c, n, area, coefs, p, load, 0.5F);
    EXPECT_EQ(p, (std::vector<float>{2, 0}));
    expect_sectional_load(load, Load6{0, 0, 6, 0, -6, 0}, "rigid");
    // Turning (w = (0, 0, 1)) with v = (1, 0, 0): the w x v term adds sway, which the half
    // hull drops, and its load is completed for the whole hull.
    const std::vector<float> sway{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::array<float, 6> turning{1, 0, 0, 0, 0, 1};
    RigidAccelerationLoads(0, 2, rec, turning, turning, g, Vec3{}, c, n, area, sway, p, load, 0.5F);
    EXPECT_FLOAT_EQ(p[0], 1.0F);
    RigidAccelerationLoads(1, 2, rec, turning, turning, g, Vec3{}, c, n, area, sway, p, load, 0.5F);
    EXPECT_FLOAT_EQ(p[0], 0.0F);
    RigidAccelerationLoads(1, 2, rec, now, before, g, Vec3{}, c, n, area, coefs, p, load, 0.5F);
    expect_sectional_load(load, Load6{0, 0, 12, 0, -12, 0}, "half hull");
}

TEST(SegmentAccelerationLoads, EverySegmentActsOnEveryPanel) {
    const std::vector<PanelRecord> rec{{0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 2}};
    const std::vector<Vec3> c{{1, 0, 0}, {3, 0, 0}}, n{{0, 0, 1}, {0, 0, 1}};
    const std::vector<float> area{1, 1};
    std::vector<float> coefs(2 * 6 * MAXBP, 0.0F);
    coefs[0] = 1.0F;                      // segment 1's surge on panel 1
    coefs[6 * MAXBP + 6 + 2] = 1.0F;      // segment 2's heave on panel 2
    coefs[6 * MAXBP + 2] = 0.5F;          // segment 2's heave on panel 1
    const std::vector<float> pos(12, 0.0F), before(12, 0.0F), g(24, 0.0F), refs{0, 0, 0, 2, 0, 0};
    const std::vector<float> now{1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    std::vector<float> p(2);
    std::vector<Load6> loads(2);
    SegmentAccelerationLoads(2, 0, 2, rec, pos, now, before, g, refs, c, n, area, coefs, p, loads, 1.0F);
    EXPECT_EQ(p, (std::vector<float>{2, 2}));  // 1 x 1 + 0.5 x 2, and 1 x 2
    expect_sectional_load(loads[0], Load6{0, 0, 2, 0, -2, 0}, "segment 1");
    expect_sectional_load(loads[1], Load6{0, 0, 2, 0, -2, 0}, "segment 2");
    core::UnitCapture unit6(6);
    SegmentAccelerationLoads(2, 0, 2, rec, pos, now, before, g, refs, c, n, area, coefs, p, loads, 0.0F);
    EXPECT_EQ(unit6.text(), " ERR??? - Acceleration loads: the time step is zero\n");
}

TEST(LoadBalanceTrace, PhysicalUnits) {
    core::UnitCapture unit(41);
    const std::array<float, 6> pos{}, vel{}, acc{1, 0, 0, 0, 0, 0};
    const std::array<float, 9> I{1, 0, 0, 0, 1, 0, 0, 0, 1};
    LoadBalanceTrace(41, 4.0F, pos, vel, acc, 2.0F, I, Load6{3, 0, 0, 0, 0, 1}, Load6{1, 0, 0, 0, 0, 0}, 1.0F, 1.0F,
                     2.0F);
    // Forces times 8 (rho g L^3), moments times 16, time times sqrt(2).
    const std::string z = "  0.00000E+00";
    EXPECT_EQ(unit.text(), "  0.56569E+01\n  0.16000E+02" + z + z + z + z + "  0.16000E+02\n  0.80000E+01" + z + z + z + z +
                               z + "\n  0.16000E+02" + z + z + z + z + z + "\n  0.80000E+01" + z + z + z + z +
                               "  0.16000E+02\n");
}

TEST(LinearSectionLoadsX, CutFaceAndSideTermsAtRestAndInHeave) {
    const std::array<float, 6> X0{0, 0, 0.25F, 0, 0, 0};
    const std::vector<float> pts{2, 0.5F, -1}, q{1, 2, 3, 4, 5, 6, 0}, w{3, -1}, P{1.5F, 0.7F, -0.8F, 2.5F, 0.5F, -1};
    std::vector<Load6> near{{1, 2, 3, 4, 5, 6}};
    std::vector<float> out(18, 0.0F), again(18, 0.0F);
    LinearSectionLoadsX(X0, X0, 1, pts, Load6{7, 7, 7, 7, 7, 7}, near, q, w, P, 0.0F, 4.0F, out);
    expect_sectional_load(std::span(out).subspan(0, 6), Load6{-5, 0, -3, -0.6F, -9.25F, 3.5F}, "block 1");
    expect_sectional_load(std::span(out).subspan(6, 6), Load6{-5, 0, -1, 0, -7.25F, 3.5F}, "block 2");
    expect_sectional_load(std::span(out).subspan(12, 6), Load6{-5, 0, -2, -0.3F, -8.25F, 3.5F}, "block 3");
    // The side loads enter only through the motion.
    near[0] = {-9, 8, -7, 6, -5, 4};
    LinearSectionLoadsX(X0, X0, 1, pts, Load6{}, near, q, w, P, 0.0F, 4.0F, again);
    for (std::size_t k = 0; k < 18; ++k) EXPECT_FLOAT_EQ(again[k], out[k]) << k;
    // A heave of 0.1: Fz = w - L1 xi3, Mx = dy w - L5 xi3 + ys L1 xi3, My = -w dx + L2 xi3 -
    // L1 xi3 xs, c = -xi3 q1 - q5, and u2 = e6 + xi3 e1, u3 = e4 + xi3 e3 of the cut face.
    const std::array<float, 6> X{0, 0, 0.35F, 0, 0, 0};
    std::vector<float> heave(18, 0.0F);
    near[0] = {1, 2, 3, 4, 5, 6};
    LinearSectionLoadsX(X0, X, 1, pts, Load6{1, 2, 3, 4, 5, 6}, near, q, w, P, 0.0F, 4.0F, heave);
    expect_sectional_load(std::span(heave).subspan(0, 6), Load6{-5.1F, 0, -2.9F, -0.15F, -9.825F, 3.65F}, "heave block 1",
                2e-5);
    // Cuts normal to y blend by the section point's y.
    std::vector<float> y(18, 0.0F);
    LinearSectionLoadsY(X0, X0, 1, pts, Load6{}, near, q, w, P, 0.0F, 1.0F, y);
    // Side 1 (normal -y): F = (0, 5, 3); side 2: F = (0, -5, -1); t = 0.5.
    EXPECT_FLOAT_EQ(y[1], -5.0F);
    EXPECT_FLOAT_EQ(y[7], -5.0F);
    EXPECT_FLOAT_EQ(y[14], 0.5F * (-1.0F) - 0.5F * 3.0F);
}

TEST(LinearStripLoads, OneStripHasOneCutFace) {
    const std::array<float, 6> X0{};
    const std::vector<float> Q{9, 9, 9, 9, 9, 9}, q{1, 2, 3, 4, 5, 6, 0}, w{3}, P{1, 0.5F, 0}, b{0, 2};
    std::vector<Load6> out(1);
    LinearStripLoads(X0, X0, Q, q, w, P, 1, b, out);
    // Own terms (0, 0, 3, 1.5, 0, 0); the face at x = 2: (-5, 0, 0, 0, -4, 6); per length 2.
    expect_sectional_load(out[0], Load6{-2.5F, 0, 1.5F, 0.75F, -2, 3}, "strip");
}

}  // namespace
}  // namespace zeview::hull
