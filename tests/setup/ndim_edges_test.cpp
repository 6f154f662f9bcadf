// NDIMINP: scales worked by hand, the edges of the direction vectors and counts, the modes,
// and the call of the input modules' entries.
#include <gtest/gtest.h>

#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "setup/validate.hpp"
#include "config/module_spy.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// Scene holds the smallest argument set NDIMINP accepts: the counts of the extra point arrays are
// zero, and there is one component and one finite element point.
struct Scene {
    CONTROL_DATA c;
    seaway::SeawayDefinition sea;
    seaway::WaveComponentArrays w;
    std::vector<Point3> none3 = std::vector<Point3>(1);
    std::vector<float> none1 = std::vector<float>(1);
    std::vector<int> ksta{2}, kwl{2};
    std::vector<ComponentPoints> xyz = std::vector<ComponentPoints>(1);
    std::vector<Point3> xyzfe = std::vector<Point3>(1);

    // NDIMINP scales the shared aplt_data() in place, so each Scene resets it and no test sees
    // another test's values.
    Scene() { aplt_data() = APLT_DATA{}; }
    void run(int mode, float g, float rho, float len, float ang) {
        // 57.29578 is the number of degrees in a radian. The zeros are the counts of the
        // one-element placeholder arrays, so those arrays are never read.
        NDIMINP(mode, g, rho, len, ang, 57.29578f, c, sea, w, 0, none3, 0, none3, none1, none3, 0, none3,
                none3, none3, 1, ksta, kwl, xyz, 1, xyzfe);
    }
};

// g = 9, L = 4: velocity 6, time 2/3, mass rho * 64, pressure rho * 36, force rho * 576.
TEST(NDIMINP, ScalesWorkedByHand) {
    // The worked scales are sqrt(9 * 4) = 6 and sqrt(4 / 9) = 2/3. For example SMA is 128 / (0.5 *
    // 4^3) = 4 and EWS is 36 / (0.5 * 9 * 4) = 2.
    Scene s;
    s.c.USHIP = 12.0f;            // / 6
    s.c.DTH = 1.0f;               // / (2/3)
    s.c.WDEPTH = 20.0f;           // / 4
    s.c.ship[0].SMA = 128.0f;     // / (0.5 * 64)
    s.c.NBMX = 1;
    s.c.EWS[0] = 36.0f;           // / (0.5 * 9 * 4)
    s.c.AWS[0] = 32.0f;           // / 16
    // The first three entries are lengths (8 / 4 = 2). The last three are in the input angle unit
    // of 45 (90 / 45 = 2).
    s.c.PMGIN = {8, 0, 0, 90, 0, 0};
    s.c.VMGSHP = {0, 0, 0, 45, 0, 0};  // degrees / s: / 45 * (2/3)
    s.sea.ISEA = 1;
    s.sea.NWAVES = 1;
    s.w.FREQW = {3.0f};           // * (2/3)
    s.w.AMPW0 = {2.0f};           // / 4
    aplt_data().n_wjet = 1;
    aplt_data().thrst_wjet[0] = 288.0f;  // / (0.5 * 9 * 64)
    aplt_data().THRUSTD = 1.0f;          // * 9
    // Mode 0 also normalises direction vectors. None are set here, so only the scaling is seen.
    s.run(0, 9.0f, 0.5f, 4.0f, 45.0f);
    EXPECT_FLOAT_EQ(s.c.USHIP, 2.0f);
    EXPECT_FLOAT_EQ(s.c.DTH, 1.5f);
    EXPECT_FLOAT_EQ(s.c.WDEPTH, 5.0f);
    EXPECT_FLOAT_EQ(s.c.ship[0].SMA, 4.0f);
    EXPECT_FLOAT_EQ(s.c.EWS[0], 2.0f);
    EXPECT_FLOAT_EQ(s.c.AWS[0], 2.0f);
    EXPECT_FLOAT_EQ(s.c.PMGIN[0], 2.0f);
    EXPECT_FLOAT_EQ(s.c.PMGIN[3], 2.0f);
    EXPECT_FLOAT_EQ(s.c.VMGSHP[3], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(s.w.FREQW[0], 2.0f);
    EXPECT_FLOAT_EQ(s.w.AMPW0[0], 0.5f);
    EXPECT_FLOAT_EQ(aplt_data().thrst_wjet[0], 1.0f);
    EXPECT_FLOAT_EQ(aplt_data().THRUSTD, 9.0f);
}

// With every scale set to 1, only values that are always given in degrees change (divided by
// 57.29578), and direction vectors are normalised.
TEST(NDIMINP, UnitFactorsChangeOnlyDegreesAndDirections) {
    Scene s;
    s.c.USHIP = 3.0f;
    s.c.DCURNT = 57.29578f;
    s.c.GROT = {10.0f, 20.0f, 30.0f};
    s.c.ship[0].deadriseang = 12.0f;
    s.c.ship[0].NFIN = 2;
    s.c.ship[0].FINDEFL[0] = 114.59156f;
    s.c.ship[0].FINSPV[0] = {0.0f, 3.0f, 4.0f};
    s.c.ship[0].FINSPV[1] = {0.0f, 0.0f, 0.0f};
    aplt_data().RUDLIM = 57.29578f;
    aplt_data().ICOURSE = 2;
    s.run(0, 1.0f, 1.0f, 1.0f, 1.0f);
    // USHIP, GROT and deadriseang keep their values because their scales, including the input
    // angle unit, are all 1 here.
    EXPECT_EQ(s.c.USHIP, 3.0f);
    EXPECT_EQ(s.c.GROT, (Point3{10.0f, 20.0f, 30.0f}));
    EXPECT_EQ(s.c.ship[0].deadriseang, 12.0f);
    EXPECT_FLOAT_EQ(s.c.DCURNT, 1.0f);
    EXPECT_FLOAT_EQ(s.c.ship[0].FINDEFL[0], 2.0f);
    EXPECT_FLOAT_EQ(aplt_data().RUDLIM, 1.0f);
    // (0, 3, 4) has length 5, so it normalises to (0, 0.6, 0.8).
    EXPECT_FLOAT_EQ(s.c.ship[0].FINSPV[0][1], 0.6f);
    EXPECT_FLOAT_EQ(s.c.ship[0].FINSPV[0][2], 0.8f);
    // A zero vector is left as zero rather than being divided by its length.
    EXPECT_EQ(s.c.ship[0].FINSPV[1], (Point3{0.0f, 0.0f, 0.0f}));
}

TEST(NDIMINP, CountsMooringsAndSpeedIncrement) {
    Scene s;
    s.sea.ISEA = 4;
    // The first two entries give 0 x 5 = 0 modes, so no mode data follow and nothing in the array
    // is scaled even though L is 4.
    s.w.WAVEPRM = {0.0f, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};  // 0 x 5 modes
    APLT_DATA& a = aplt_data();
    a.NMOOR = 2;
    a.MVMOOR[0] = {5.0e-11f, 0.0f, 0.0f};
    a.MVMOOR[1] = {0.0f, 0.0f, 2.0f};
    a.RDVINC = -20.0f;
    s.run(0, 1.0f, 1.0f, 4.0f, 1.0f);
    EXPECT_EQ(s.w.WAVEPRM, (std::vector<float>{0.0f, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
    // A vector this short is left as given, while (0, 0, 2) is normalised to (0, 0, 1).
    EXPECT_EQ(a.MVMOOR[0], (Point3{5.0e-11f, 0.0f, 0.0f}));
    EXPECT_EQ(a.MVMOOR[1], (Point3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(a.RDVINC, -20.0f);  // a flag, not a speed

    Scene t;
    // The new Scene has reset aplt_data(), so only RDVINC is set; -10 counts as a speed and is
    // scaled.
    aplt_data().RDVINC = -10.0f;
    t.run(0, 1.0f, 1.0f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(aplt_data().RDVINC, -5.0f);  // / sqrt(1 * 4)
}

TEST(NDIMINP, ModesOfDirectionsAndGeometry) {
    // Mode 0 normalises directions and scales geometry, mode 1 scales geometry only, and mode 2
    // does neither. Mooring directions are normalised in every mode.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Scene s;
        s.c.ship[0].NBK = 1;
        s.c.ship[0].BKCHV[0] = {0.0f, 0.0f, 2.0f};
        aplt_data().n_prop[0] = 1;
        aplt_data().drct_prop[0][0] = {4.0f, 0.0f, 0.0f};
        aplt_data().NMOOR = 1;
        aplt_data().MVMOOR[0] = {0.0f, 3.0f, 0.0f};
        // This point is 8 in input units; scaled by L = 2 it becomes 4.
        s.xyz[0](1, 2, 2) = 8.0f;
        s.xyzfe[0] = {8.0f, 0.0f, 0.0f};
        s.run(mode, 1.0f, 1.0f, 2.0f, 1.0f);
        const bool directions = mode == 0, geometry = mode <= 1;
        EXPECT_EQ(s.c.ship[0].BKCHV[0][2], directions ? 1.0f : 2.0f);
        EXPECT_EQ(aplt_data().drct_prop[0][0][0], directions ? 1.0f : 4.0f);
        EXPECT_EQ(aplt_data().MVMOOR[0][1], 1.0f);  // in every mode
        EXPECT_EQ(s.xyz[0](1, 2, 2), geometry ? 4.0f : 8.0f);
        EXPECT_EQ(s.xyzfe[0][0], geometry ? 4.0f : 8.0f);
    }
}

// module_call records the last arguments handed to the module hook, in the order they were
// received.
std::vector<float> module_call;
void module_ndim(int mode, float rho, float grav, float len, float ang, float deg) {
    module_call = {static_cast<float>(mode), rho, grav, len, ang, deg};
}

TEST(NDIMINP, InputModulesScaleTheirOwnData) {
    Scene s;
    {
        // Only the ndim hook is filled in. The spy lives only inside this block, so the hook is
        // installed just for this one run.
        modules::ModuleOps ops;
        ops.ndim = module_ndim;
        test::ModuleSpy spy(ops);
        s.run(1, 9.81f, 1025.0f, 100.0f, 57.3f);
    }
    // The hook receives rho before gravity, although NDIMINP takes gravity first. The last
    // argument is the fixed 57.29578, not the input angle unit.
    EXPECT_EQ(module_call, (std::vector<float>{1.0f, 1025.0f, 9.81f, 100.0f, 57.3f, 57.29578f}));
}

}  // namespace
