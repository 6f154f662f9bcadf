// Panelizations in calm water, worked by hand on boxes: the load of HSBodyPanelization and
// its nine integrals against the divergence-theorem identities of the wetted surface and
// its waterplane lid; FHSV's volume, centre and waterplane integrals; the wet panelization
// of a placed box; the restoring matrix; the hull normal; the panel limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "hull/hull.hpp"
#include "hull/test_hulls.hpp"
#include "support/temp_dir.hpp"

namespace zeview::hull {
namespace {

using testing::TestHull;

// The box of the tests: L = 2.5, B = 1.2, draft T = 0.4 (V = 1.2, A = 3).
constexpr float X0 = -1.0F, X1 = 1.5F, Y0 = -0.6F, Y1 = 0.6F, Z0 = -0.4F, Z1 = 0.7F;

void expect_load(const Load6& got, const Load6& want, float tol = 2e-6F) {
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i + 1;
}

// The buoyancy V at B about R: (0, 0, V) and (B - R) x (0, 0, V).
Load6 buoyancy(float V, const Vec3& B, const Vec3& R) {
    return {0, 0, V, (B[1] - R[1]) * V, -(B[0] - R[0]) * V, 0};
}

TEST(HSBodyPanelization, CalmWaterLoadIsTheBuoyancyAndTheIntegralsMeetTheIdentities) {
    const int nx = 6;  // bottom panels of dx = 0.5 along x, one across the beam
    const TestHull hull = testing::box_components(X0, X1, Y0, Y1, Z0, Z1, nx, true);
    const Vec3 R{0.3F, 0.1F, -0.3F};
    Load6 load{};
    HeaveRollPitch d{};
    int status = 9;
    HSBodyPanelization(6, 0, R, 1, 1, {}, {}, hull.view(), false, {}, {}, 0.0F, 1.0F, {}, load, d, false, status);
    ASSERT_EQ(status, 0);
    const float V = 1.2F, A = 3.0F, xF = 0.25F, yF = 0.0F, zB = -0.2F;
    expect_load(load, buoyancy(V, {0.25F, 0.0F, zB}, R));
    // r = c - R over the wetted surface with inward normals; the lid z = 0 closes it.
    // Sums are one-point rules at the panel centroids: exact for the bilinear terms, and
    // for the squares of r_x, r_y on the bottom short by A dx^2 / 12, A dy^2 / 12.
    const float dx = (X1 - X0) / (nx - 1), dy = Y1 - Y0;
    auto cube = [](float a, float b) { return (b * b * b - a * a * a) / 3.0F; };
    const float Ixx = (Y1 - Y0) * cube(X0 - R[0], X1 - R[0]) - A * dx * dx / 12.0F;
    const float Iyy = (X1 - X0) * cube(Y0 - R[1], Y1 - R[1]) - A * dy * dy / 12.0F;
    const float Ixy = A * (xF - R[0]) * (yF - R[1]);
    const float Vz = V * (zB - R[2]);
    const HeaveRollPitch want{A,           A * (yF - R[1]), -A * (xF - R[0]), -A * (yF - R[1]), -(Iyy + Vz),
                              Ixy,         A * (xF - R[0]), Ixy,              -Vz - Ixx};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(d[i], want[i], 5e-6F) << "output " << 46 + i;
}

TEST(HSBodyPanelization, HalfHullGivesTheWholeHullsEvenTermsAndZeroOddOnes) {
    const Vec3 R{0.3F, 0.0F, -0.3F};
    Load6 whole{}, half{};
    HeaveRollPitch dw{}, dh{};
    int status = 0;
    HSBodyPanelization(6, 0, R, 1, 1, {}, {}, testing::box_components(X0, X1, Y0, Y1, Z0, Z1, 6, true).view(), false,
                       {}, {}, 0.0F, 1.0F, {}, whole, dw, false, status);
    HSBodyPanelization(6, 1, R, 1, 1, {}, {}, testing::box_components(X0, X1, 0.0F, Y1, Z0, Z1, 6, true).view(), false,
                       {}, {}, 0.0F, 1.0F, {}, half, dh, false, status);
    for (int i : {0, 2, 4}) EXPECT_NEAR(half[i], whole[i], 2e-6F) << i;
    for (int i : {1, 3, 5}) EXPECT_EQ(half[i], 0.0F) << i;
    for (int i : {0, 2, 6}) EXPECT_NEAR(dh[i], dw[i], 2e-6F) << i;  // the bottom is one panel
    for (int i : {1, 3, 5, 7}) EXPECT_EQ(dh[i], 0.0F) << i;
}

TEST(HSBodyPanelization, ListingsAppendOneBlockPerCallOnTheirFixedUnits) {
    const zeview::testing::InTempDir dir;  // the listings go to the working folder
    const TestHull hull = testing::box_elements(X0, X1, Y0, Y1, Z0, Z1);
    Load6 load{};
    HeaveRollPitch d{};
    int status = 0;
    for (int call = 0; call < 2; ++call) {
        HSBodyPanelization(6, 0, {}, 1, 0, {}, {}, hull.view(), false, {}, {}, 0.0F, 1.0F, {}, load, d, true, status);
    }
    std::ifstream in("cpang.out");
    std::string line;
    int blocks = 0, lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        if (line.rfind("timec=", 0) == 0) ++blocks;
    }
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(lines, 2 * 7);
    EXPECT_FALSE(core::is_open(68));
    EXPECT_FALSE(core::is_open(69));
    // A unit the pool handed out is never taken over by a listing.
    core::unitlist().inuse[68 - 10] = true;
    {
        core::UnitCapture out(6);
        HSBodyPanelization(6, 0, {}, 1, 0, {}, {}, hull.view(), false, {}, {}, 0.0F, 1.0F, {}, load, d, true, status);
        EXPECT_EQ(out.text(), " ERR??? - Unit 68 is in use: cpang0.out is not opened\n");
    }
    core::unitlist().inuse[68 - 10] = false;
}

TEST(HSBodyPanelization, DryPanelsLeftOutGiveTheSameLoadAndIntegrals) {
    // A horizontal 36-gon cylinder of radius 1 and length 3 about z = 0 in three crossing
    // waves of amplitudes up to 0.2: panels wholly wet, wholly dry and cut. The listings
    // read every panel; without them a dry panel's head and properties are not computed.
    const std::vector<float> w{1.2F, 0.9F, 1.5F}, ph{0.3F, -1.1F, 2.0F}, a{0.2F, 0.1F, 0.05F};
    const std::vector<float> sh{0.0F, 0.6F, -0.8F}, ch{1.0F, 0.8F, 0.6F};
    std::vector<float> k;
    for (float om : w) k.push_back(om * om);
    WaveInput wave;
    wave.field.ISEA = 1;
    wave.field.NWAVE = 3;
    wave.field.FREQW = w, wave.field.PHASEW = ph, wave.field.AMPW = a;
    wave.field.SINHEADW = sh, wave.field.COSHEADW = ch, wave.field.WAVNUMW = k;
    wave.field.IEKZOPT = 1;
    const TestHull hull = testing::cylinder(36, 1.0F, 3.0F);
    const Vec3 R{0.1F, -0.2F, 0.0F};
    std::array<Load6, 2> load{};
    std::array<HeaveRollPitch, 2> d{};
    std::array<std::vector<float>, 2> q, area;
    for (int listings = 0; listings < 2; ++listings) {
        const zeview::testing::InTempDir dir;  // the listings go to the working folder
        int status = 0;
        HSBodyPanelization(6, 0, R, 1, 1, {}, {}, hull.view(), false, {}, {}, 4.0F, 1.0F, wave, load[listings],
                           d[listings], listings == 1, status);
        ASSERT_EQ(status, 0);
        const PanelizationState& s = hs_body_state();
        q[listings].assign(s.q.begin(), s.q.begin() + s.set.count);
        area[listings].assign(s.area.begin(), s.area.begin() + s.set.count);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(load[0][i], load[1][i]) << "component " << i + 1;
    EXPECT_EQ(d[0], d[1]);
    EXPECT_EQ(area[0], area[1]);
    int dry = 0, wet = 0;
    for (std::size_t p = 0; p < q[0].size(); ++p) {
        if (area[0][p] == 0.0F) {
            ++dry;
            EXPECT_EQ(q[0][p], 0.0F) << "panel " << p + 1;
        } else {
            ++wet;
            EXPECT_EQ(q[0][p], q[1][p]) << "panel " << p + 1;
        }
    }
    EXPECT_GT(dry, 10);
    EXPECT_GT(wet, 10);
    EXPECT_NE(q[0], q[1]);  // the listings' call summed the dry panels' heads too
}

// A component of 90 x 100 cells, and `extra` elements: 9000 + extra panels.
TestHull panels_9000(int extra) {
    TestHull h;
    h.component(91, 101, 0, [](int s, int w) { return config::Point3{float(s), float(w), -1.0F}; });
    for (int e = 0; e < extra; ++e) h.outward_face({config::Point3{0, 0, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1}});
    return h;
}

TEST(PanelLimit, ERR308WithItsLinesWhenTheSetPassesMAXBP0) {
    Load6 load{7, 7, 7, 7, 7, 7};
    HeaveRollPitch d{};
    int status = 0;
    {
        core::UnitCapture out(6);
        HSBodyPanelization(0, 0, {}, 1, 1, {}, {}, panels_9000(0).view(), false, {}, {}, 0.0F, 1.0F, {}, load, d,
                           false, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out.text(), "");
    }
    load = {7, 7, 7, 7, 7, 7};
    {
        core::UnitCapture out(6);
        HSBodyPanelization(0, 0, {}, 1, 1, {}, {}, panels_9000(1).view(), false, {}, {}, 0.0F, 1.0F, {}, load, d,
                           false, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(out.text(),
                  " ERR308 - More panels than space allocated:\n"
                  "   Body panelization for non-linear hydrostatics requires  9001 panels\n"
                  "   but is limited to  9000 by the dimensioning parameter MAXBP0\n");
        for (float v : load) EXPECT_EQ(v, 7.0F);
    }
    {
        core::UnitCapture out(6);
        Vec3 n{5, 5, 5};
        FindHullNormal(6, 0, {1, 1, -1}, panels_9000(1).view(), n, status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.text().find("   Body panelization for node point mapping requires  9001 panels\n"), std::string::npos);
        EXPECT_EQ(n[0], 5.0F);
    }
    {
        core::UnitCapture out(6);
        std::array<Load6, 2> loads{};
        try {
            WetPanelization(6, 0, 0, 0, 0.0F, 0, {}, {}, 1, panels_9000(1).view(), {}, {}, {}, {}, loads, 0, {}, {});
            ADD_FAILURE() << "the run goes on";
        } catch (const core::RunStop& stop) {
            EXPECT_EQ(stop.code(), 1);
        }
        EXPECT_NE(out.text().find(" Panel limit exceeded - Execution terminating"), std::string::npos);
    }
}

TEST(FHSV, BoxVolumeCentreAndWaterplaneIntegrals) {
    // y from -0.4 to 0.8 so that the odd integrals are not zero.
    const TestHull hull = testing::box_components(X0, X1, -0.4F, 0.8F, Z0, Z1, 4);
    const Vec3 R{0.3F, 0.1F, -0.3F};
    FHSVResult r;
    int status = 9;
    core::UnitCapture out(6);
    FHSV(6, 3, 0, R, 1, {}, hull.view(), false, 0.0F, 1.0F, {}, r, 0, 0, 1.0F, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(r.volume, 1.2F, 2e-6);
    EXPECT_NEAR(r.centre_of_buoyancy[0], 0.25F, 2e-6);
    EXPECT_NEAR(r.centre_of_buoyancy[1], 0.2F, 2e-6);
    EXPECT_NEAR(r.centre_of_buoyancy[2], -0.2F, 2e-6);
    // Area, and the integrals of x, x^2, y^2, y, x y over x -1..1.5, y -0.4..0.8.
    const WaterplaneIntegrals W{3.0F, 0.75F, 1.75F, 0.48F, 0.6F, 0.15F};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.w[i], W[i], 3e-6) << "W" << i + 1;
    expect_load(r.load, buoyancy(1.2F, {0.25F, 0.2F, -0.2F}, R), 3e-6F);
    // The estimate is too small for this box: each reallocation is announced once.
    const std::string text = out.text();
    EXPECT_EQ(text.find("... reallocating body panels"), text.rfind("... reallocating body panels"));
}

TEST(FHSV, HalfHullEqualsTheWholeHull) {
    FHSVResult whole, half;
    int status = 0;
    FHSV(6, 2, 0, {}, 1, {}, testing::box_components(X0, X1, Y0, Y1, Z0, Z1, 3).view(), false, 0.0F, 1.0F, {}, whole,
         0, 0, 1.0F, status);
    FHSV(6, 2, 1, {}, 1, {}, testing::box_components(X0, X1, 0.0F, Y1, Z0, Z1, 3).view(), false, 0.0F, 1.0F, {}, half,
         0, 0, 1.0F, status);
    EXPECT_NEAR(half.volume, whole.volume, 2e-6);
    EXPECT_NEAR(whole.volume, 1.2F, 2e-6);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(half.w[i], whole.w[i], 3e-6) << i;
    EXPECT_EQ(half.w[4], 0.0F);
    EXPECT_EQ(half.w[5], 0.0F);
    EXPECT_EQ(half.centre_of_buoyancy[1], 0.0F);
    EXPECT_NEAR(half.centre_of_buoyancy[2], -0.2F, 2e-6);
}

TEST(FHSV, IllegalCodeAndAHullWhollyBelowTheSurface) {
    FHSVResult r;
    r.volume = 7.0F;
    int status = 0;
    {
        core::UnitCapture out(6);
        FHSV(6, 5, 0, {}, 1, {}, testing::box_elements(0, 1, 0, 1, -1, 0).view(), false, 0.0F, 1.0F, {}, r, 0, 0,
             1.0F, status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(out.text(), "LOGIC ERROR in FHSV - illegal icalc=    5\n");
        EXPECT_EQ(r.volume, 7.0F);
    }
    FHSV(6, 2, 0, {}, 1, {}, testing::box_elements(0, 1, 0, 2, -1, -0.5F).view(), false, 0.0F, 1.0F, {}, r, 0, 0,
         1.0F, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(r.volume, 1.0F, 1e-6);
    for (float w : r.w) EXPECT_EQ(w, 0.0F);
}

TEST(FHSV, PrismVolumesAndTheCutOfVerticesOneAndThree) {
    float v = 0, vx = 0, vy = 0, vz = 0;
    PanelPrismVolume(Quad{0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1}, v, vx, vy, vz);
    EXPECT_NEAR(v, -1.0F, 1e-6);
    EXPECT_NEAR(vx, -0.5F, 1e-6);
    EXPECT_NEAR(vy, -0.5F, 1e-6);
    EXPECT_NEAR(vz, -0.5F, 1e-6);
    PanelPrismVolume(Quad{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0}, v, vx, vy, vz);
    EXPECT_NEAR(v, 1.0F, 1e-6);
    PanelPrismVolume(Quad{0, 1, 0, 1, 2, 0, 1, 2, 1, 0, 1, 1}, v, vx, vy, vz);
    EXPECT_NEAR(v, -1.5F, 1e-6);
    EXPECT_NEAR(vx, -5.0F / 6.0F, 1e-6);
    EXPECT_NEAR(vy, -7.0F / 6.0F, 1e-6);
    EXPECT_NEAR(vz, -0.75F, 1e-6);
    // Vertices 1 and 3 wet: (V1, S(1,2), S(3,2), V3), S at the mid-edges here.
    const std::vector<config::Point3> B{{0, 0, -1}, {1, 0, 1}, {1, 1, -1}, {0, 1, 1}};
    const std::vector<std::array<int, 4>> panels{{0, 1, 2, 3}};
    const std::vector<float> eta{0, 0, 0, 0};
    std::vector<Quad> sub(2);
    std::vector<int> owner(2);
    std::vector<std::array<float, 6>> segs(2);
    int k = 0, ng = 0;
    CutPanelsAtWave(B, panels, eta, k, sub, ng, owner, segs);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(ng, 1);
    const Quad want{0, 0, -1, 0.5F, 0, 0, 1, 0.5F, 0, 1, 1, -1};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(sub[0][i], want[i], 1e-6) << i;
}

TEST(HydrostaticRestoringMatrix, BoxGivesMinusVGMInRollAndPitch) {
    // Box x -1.25..1.25, y -0.6..0.6, draft 0.4: V = 1.2, zB = -0.2, I_T = 0.36,
    // I_L = 1.2 x 2.5^3 / 12 = 1.5625; G at z = -0.3: GMT = -0.2 + 0.3 + 0.3 = 0.4.
    const WaterplaneIntegrals W{3.0F, 0.0F, 1.5625F, 0.36F, 0.0F, 0.0F};
    std::array<float, 36> C{};
    HydrostaticRestoringMatrix({0, 0, -0.3F}, 1.2F, {0, 0, -0.2F}, W, C);
    auto at = [&](int i, int j) { return C[static_cast<std::size_t>((j - 1) * 6 + i - 1)]; };
    EXPECT_NEAR(at(3, 3), -3.0F, 1e-6);
    EXPECT_NEAR(at(4, 4), -1.2F * 0.4F, 1e-6);
    const float gml = -0.2F + 1.5625F / 1.2F + 0.3F;
    EXPECT_NEAR(at(5, 5), -1.2F * gml, 1e-6);
    EXPECT_EQ(at(1, 1), 0.0F);
    EXPECT_EQ(at(3, 4), at(4, 3));
}

TEST(WetPanelization, PlacedBoxInCalmWaterCarriesItsBuoyancy) {
    const TestHull hull = testing::box_elements(X0, X1, Y0, Y1, Z0, Z1);
    const Vec3 R{10.3F, 5.1F, -0.3F};
    std::array<Load6, 2> loads{};
    // Yawed 90 degrees and moved to (10, 5): the centre of buoyancy (0.25, 0, -0.2) of the
    // box goes to (10, 5.25, -0.2).
    WetPanelization(6, 0, 0, 0, 0.0F, 0, {10, 5, 0, 0, 0, 1.5707964F}, {0, 0, 0}, 1, hull.view(), R, {}, {}, {},
                    loads, 0, {}, {});
    expect_load(loads[0], buoyancy(1.2F, {10.0F, 5.25F, -0.2F}, R), 5e-6F);
    expect_load(loads[1], {0, 0, 0, 0, 0, 0});
    std::array<Load6, 2> kept{};
    kept[0] = {1, 2, 3, 4, 5, 6};
    WetPanelization(6, 3, 0, 0, 0.0F, 0, {10, 5, 0, 0, 0, 0}, {0, 0, 0}, 1, hull.view(), R, {}, {}, {}, kept, 0, {},
                    {});
    expect_load(kept[0], {1, 2, 3, 4, 5, 6});
    std::array<Load6, 2> dry{};
    WetPanelization(6, 0, 0, 0, 0.0F, 0, {0, 0, 5, 0, 0, 0}, {0, 0, 0}, 1, hull.view(), R, {}, {}, {}, dry, 0, {}, {});
    expect_load(dry[0], {0, 0, 0, 0, 0, 0});
}

TEST(SectionalPanelForces, BottomPanelSplitAtASection) {
    // One bottom panel x 0..2, y -0.5..0.5 at z = -1, inward normal +z, head 1: force 2 up.
    const std::vector<PanelRecord> rec{{0, 0, 0, 1, 0, 0, 1}};
    const std::vector<Vec3> n{{0, 0, 1}};
    const std::vector<float> area{2}, full{2}, head{1};
    const std::vector<Quad> v{{0, -0.5F, -1, 0, 0.5F, -1, 2, 0.5F, -1, 2, -0.5F, -1}};
    const std::vector<float> pts{0.5F, 0, -1};  // section at x = 0.5 in a range 0..2
    std::vector<float> res(18, 0.0F);
    SectionalPanelForces(0, rec, n, area, full, head, 1, pts, 1, 0.0F, 2.0F, res, v);
    // Beyond: 1.5 at x = 1.25, moment about (0.5, 0, -1): My = -(0.75)(1.5); up to: 0.5 at 0.25.
    EXPECT_NEAR(res[2], -1.5F, 1e-6);
    EXPECT_NEAR(res[4], 0.75F * 1.5F, 1e-6);
    EXPECT_NEAR(res[8], 0.5F, 1e-6);
    EXPECT_NEAR(res[10], 0.25F * 0.5F, 1e-6);
    const float t = 0.25F;
    EXPECT_NEAR(res[14], (1 - t) * 0.5F - t * 1.5F, 1e-6);
    std::fill(res.begin(), res.end(), 0.0F);
    SectionalPanelForces(1, rec, n, area, full, head, 1, pts, 1, 0.0F, 2.0F, res, v);
    EXPECT_NEAR(res[2], -3.0F, 1e-6);  // half hull: doubled
    Load6 strip{};
    SectionalPanelIntegrals(0, rec, n, area, full, head, v, 0.5F, 1.5F, {1.0F, 0, -1}, strip);
    EXPECT_NEAR(strip[2], 1.0F, 1e-6);  // per unit length
    EXPECT_NEAR(strip[4], 0.0F, 1e-6);
}

TEST(FindHullNormal, InwardNormalsOfTheBoxAndTheMirroredHalf) {
    const TestHull whole = testing::box_elements(X0, X1, Y0, Y1, Z0, Z1);
    const TestHull half = testing::box_elements(X0, X1, 0.0F, Y1, Z0, Z1, true);
    struct Case {
        const char* what;
        const TestHull* hull;
        int sym;
        Vec3 point;
        Vec3 normal;
    };
    const Case cases[] = {
        {"bottom", &whole, 0, {0.3F, 0.1F, Z0}, {0, 0, 1}},
        {"side y = 0.6", &whole, 0, {0.2F, Y1, 0.1F}, {0, -1, 0}},
        {"side y = -0.6", &whole, 0, {0.2F, Y0, 0.1F}, {0, 1, 0}},
        {"bow end", &whole, 0, {X1, 0.2F, 0.0F}, {-1, 0, 0}},
        {"mirrored side of the half hull", &half, 1, {0.2F, -0.6F, 0.1F}, {0, 1, 0}},
        {"half hull side as given", &half, 1, {0.2F, 0.6F, 0.1F}, {0, -1, 0}},
        {"centre line of the half hull's bottom", &half, 1, {0.2F, 0.0F, Z0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 n{};
        int status = 9;
        core::UnitCapture out(6);
        FindHullNormal(6, c.sym, c.point, c.hull->view(), n, status);
        EXPECT_EQ(status, 0);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(n[i], c.normal[i], 1e-6) << i;
        EXPECT_EQ(out.text().rfind(" FindHullNormal: r0=", 0), std::string::npos);
        EXPECT_EQ(out.text().rfind("FindHullNormal: r0=", 0), 0U);
    }
    Vec3 n{5, 5, 5};
    int status = 0;
    core::UnitCapture out(6);
    FindHullNormal(6, 0, {0.3F, 0.1F, -5.0F}, whole.view(), n, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.text().find("ERR??? - Specified point not on hull surface\n"), std::string::npos);
    EXPECT_EQ(n, (Vec3{0, 0, 0}));
}

TEST(PointOnPanel, TenPercentBeyondTheEdgeSeenFromTheCentroid) {
    QuadPanelProperties p;
    PanelProperties(0, Quad{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, p);
    EXPECT_TRUE(PointOnPanel({0.5F, 0.5F, 0}, p));
    EXPECT_TRUE(PointOnPanel({0.5F + 0.5F * 1.05F, 0.5F, 0}, p));
    EXPECT_FALSE(PointOnPanel({0.5F + 0.5F * 1.2F, 0.5F, 0}, p));
    EXPECT_TRUE(PointOnPanel({0.5F, 0.5F, 3.0F}, p));  // the distance from the plane plays no part
}

}  // namespace
}  // namespace zeview::hull
