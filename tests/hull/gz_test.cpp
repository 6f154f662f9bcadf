// The righting-arm analysis at the library level: the movers, the balancing, the file
// records against gfortran, the statistics, and a half hull completed in a work copy.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "hull/gz.hpp"
#include "hull/test_hulls.hpp"
#include "modules/env_modules.hpp"
#include "support/temp_dir.hpp"

namespace zeview::hull::testing {
namespace {

// The barge of the GZ tests, non-dimensional: x -0.5..0.5, y -0.08..0.08, z zlo..zhi;
// `nface` panels a face, `nsta` stations; half: the side y >= 0 only.
TestHull barge(int nface, int nsta, bool half = false, float zlo = -0.05F, float zhi = 0.05F) {
    TestHull h;
    const float B = 0.08F;
    const std::vector<std::array<float, 2>> girth = box_girth(B, zlo, zhi, nface, half);
    h.component(nsta, static_cast<int>(girth.size()), 0, [&](int s, int w) {
        const auto& g = girth[static_cast<std::size_t>(w - 1)];
        return config::Point3{-0.5F + static_cast<float>(s - 1) / static_cast<float>(nsta - 1), g[0], g[1]};
    });
    const int ny = half ? nface / 2 : nface;
    const float y0 = half ? 0.0F : -B;
    for (int c = 1; c <= 2; ++c) {
        h.component(nface + 1, ny + 1, 0, [&](int s, int w) {
            const float t = static_cast<float>(s - 1) / static_cast<float>(nface);
            const float z = c == 1 ? zlo + t * (zhi - zlo) : zhi - t * (zhi - zlo);
            return config::Point3{c == 1 ? -0.5F : 0.5F, y0 + (B - y0) * static_cast<float>(w - 1) / static_cast<float>(ny), z};
        });
    }
    return h;
}


namespace fs = std::filesystem;

class InDir : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }
    zeview::testing::TempDir dir_;
    fs::path home_;
};

// A step at rest: every position and angle 0, the hull from x -0.5 to 0.5.
GZStep rest_step(int k) {
    GZStep step;
    step.k = k;
    step.xmax = 0.5F;
    step.xmin = -0.5F;
    step.M = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    step.Y = step.M;
    return step;
}

// The movers on one grid point of a moved component, one of a type-3 component and a
// node; the expected points worked by hand from the formulas (sink, then turn about the
// axis point).
TEST(GZMovers, SinkThenTurnAboutTheAxisPoint) {
    struct Case {
        const char* what;
        bool heel;
        float dz, c0, z0, angle;
        config::Point3 want;  // of the point (1, 2, 3)
    };
    const float h = std::sqrt(0.5F);
    const Case cases[] = {
        {"sinkage only", true, 0.5F, 0.0F, 0.0F, 0.0F, {1.0F, 2.0F, 2.5F}},
        {"heel 90 about the origin", true, 0.0F, 0.0F, 0.0F, 1.5707964F, {1.0F, -3.0F, 2.0F}},
        {"heel 45 about (1, 1) after a sinkage 1", true, 1.0F, 1.0F, 1.0F, 0.78539816F,
         {1.0F, 1.0F + h * (1.0F - 1.0F), 1.0F + h * (1.0F + 1.0F)}},
        {"trim 90 about the origin", false, 0.0F, 0.0F, 0.0F, 1.5707964F, {3.0F, 2.0F, -1.0F}},
        {"trim -30 about (2, -1) after a sinkage -1", false, -1.0F, 2.0F, -1.0F, -0.5235988F,
         {2.0F + std::cos(-0.5235988F) * -1.0F + std::sin(-0.5235988F) * 5.0F, 2.0F,
          -1.0F - std::sin(-0.5235988F) * -1.0F + std::cos(-0.5235988F) * 5.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHull t;
        t.component(2, 2, 0, [](int, int) { return config::Point3{1.0F, 2.0F, 3.0F}; });
        t.component(2, 2, 3, [](int, int) { return config::Point3{1.0F, 2.0F, 3.0F}; });
        t.nodes = {{1.0F, 2.0F, 3.0F}};
        const std::vector<int> ksta{2, 2}, kwl{2, 2}, kct{0, 3};
        if (c.heel) {
            SinkAndHeelHull(2, ksta, kwl, kct, t.comps, 1, t.nodes, c.dz, c.c0, c.z0, c.angle);
        } else {
            SinkAndTrimHull(2, ksta, kwl, kct, t.comps, 1, t.nodes, c.dz, c.c0, c.z0, c.angle);
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(t.comps[0](k + 1, 2, 2), c.want[static_cast<std::size_t>(k)], 2e-6);
            EXPECT_NEAR(t.nodes[0][static_cast<std::size_t>(k)], c.want[static_cast<std::size_t>(k)], 2e-6);
            EXPECT_EQ(t.comps[1](k + 1, 2, 2), (std::array<float, 3>{1.0F, 2.0F, 3.0F})[static_cast<std::size_t>(k)]);
        }
    }
}

// The balancing against a linear hull model: Fz = 1 + a s with s the sinkage the movers
// gave node 1, the derivative reported as k; the moments as given, about the reference
// point (the origin) lowered with the hull. Counts of evaluations
// worked by hand from the step limit (Lhull / 100 = 0.01) and the tolerances.
struct LinearHull {
    float a = 1.0F, k = 1.0F, my = 0.0F;
    int calls = 0;
    Vec3 ref{};  // the moment reference of the last evaluation
};
bool linear_evaluation(const HullGeometry& g, const Vec3& ref, bool, Load6& load, HeaveRollPitch& d, void* context) {
    auto& m = *static_cast<LinearHull*>(context);
    ++m.calls;
    m.ref = ref;
    const float s = -g.nodes[0][2];
    load = {0.0F, 0.0F, 1.0F + m.a * s, 0.0F, m.my, 0.0F};
    d = {m.k, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    return true;
}

TEST(GZBalancing, DampedNewtonOnALinearHull) {
    struct Case {
        const char* what;
        int mode;
        float target_fz, a, k, my;
        int result, calls;
        float sinkage;
    };
    const Case cases[] = {
        {"balanced already: one evaluation, no movement", 1, 1.0F, 1.0F, 1.0F, 0.0F, GZ_BALANCED, 1, 0.0F},
        {"mode 1 never looks at the moment", 1, 1.0F, 1.0F, 1.0F, 5.0F, GZ_BALANCED, 1, 0.0F},
        {"steps cut to Lhull / 100", 1, 1.05F, 1.0F, 1.0F, 0.0F, GZ_BALANCED, 6, 0.05F},
        {"zero derivative", 1, 1.05F, 1.0F, 0.0F, 0.0F, GZ_ZERO_DERIVATIVE, 1, 0.0F},
        {"a wrong derivative never converges: 40 evaluations, 39 steps", 1, 1.05F, 1.0F, -1.0F, 0.0F,
         GZ_NOT_CONVERGED, 40, -0.39F},
        // k = 3a: a third of the way a step; the residual 0.03 (2/3)^19 = 1.35e-5 is above the
        // tolerance 1.03e-5 after 19 steps; half steps from the 20th: 1.125e-5, then 9.4e-6.
        {"half steps from the 20th evaluation on", 1, 1.03F, 1.0F, 3.0F, 0.0F, GZ_BALANCED, 22, 0.03F},
        {"singular in mode 2", 2, 1.05F, 1.0F, 0.0F, 0.0F, GZ_SINGULAR, 1, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HullWorkCopy hull;
        hull.nnode = 1;
        hull.nodes[0] = {0.0F, 0.0F, 0.0F};
        GZBalance b;
        b.mode = c.mode;
        b.target = {0.0F, 0.0F, c.target_fz, 0.0F, 0.0F, 0.0F};
        LinearHull m{c.a, c.k, c.my};
        Load6 load{};
        core::UnitCapture out(6);
        EXPECT_EQ(BalanceHull(b, hull, linear_evaluation, &m, load), c.result);
        EXPECT_EQ(m.calls, c.calls);
        EXPECT_NEAR(b.s, c.sinkage, 2e-5);
        EXPECT_NEAR(-hull.nodes[0][2], c.sinkage, 2e-5);
        // Moments about the reference point where the sinkage has carried it.
        if (c.result == GZ_BALANCED) {
            EXPECT_EQ(m.ref, (Vec3{0.0F, 0.0F, -b.s}));
        }
        EXPECT_EQ(out.text(), c.result == GZ_SINGULAR ? "ERROR in GAUSS_ELIM: singular matrix\n" : "");
    }
}

// A file that cannot be opened: its message pair, the part skipped, the analysis goes on.
TEST_F(InDir, FileThatCannotBeOpenedSkipsThePart) {
    const TestHull h = barge(4, 5);
    GZSettings s;
    s.GZSTABSTEPS = {1, 2, 1};
    s.files = {"no/such/dir/gz.crv", " ", "gzl.crv", " ", " ", " "};
    s.GZSTABBAL = 1;
    s.GZSTABNHEEL = 1;
    s.GZSTABMHEEL = 10.0F;
    s.GZLSTABBAL = 1;
    s.GZLSTABNTRIM = 1;
    s.GZLSTABMTRIM = 2.0F;
    for (int k = 1; k <= 2; ++k) {
        core::UnitCapture out(6);
        int status = -1;
        CalcGZCurves(s, rest_step(k), GZHull{h.view(), {}, 0}, WaveInput{}, GZScales{}, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out.text(), std::string(k == 1 ? " ERRGZSTAB02 - ERROR opening GZ curve output file:\n"
                                                 : " ERRGZSTAB02 - ERROR re-opening GZ curve output file:\n") +
                                  " no/such/dir/gz.crv\n");
    }
    const std::string gzl = zeview::testing::slurp("gzl.crv");
    EXPECT_EQ(gzl.rfind("Righting arm (GZL) curve calculation for dynamic stability analysis\nTime Step    1", 0), 0u);
    EXPECT_NE(gzl.find("Time Step    2"), std::string::npos);
    EXPECT_FALSE(core::is_open(60));
}

// Statistics of hand-made curves (angles in degrees), worked by hand.
TEST(GZStatisticsOfACurve, AsDefined) {
    using Side = std::vector<std::array<float, 2>>;
    struct Case {
        const char* what;
        Side P, N;
        GZStatistics want;
    };
    const Case cases[] = {
        {"crossing between entries", {{0, 0}, {10, 1}, {20, 3}, {30, -1}}, {{0, 0}, {-10, -1}, {-20, 2}},
         {0, 2.0F / (20.0F * 3.1415927F / 180.0F), 3, 20, -1, -10, 27.5F, -10.0F * 2.0F / 3.0F - 20.0F / 3.0F}},
        {"first heeled arm already of the other sign", {{0, 0.5F}, {10, -1}}, {{0, 0.5F}, {-10, 2}},
         {0.5F, -3.0F / (20.0F * 3.1415927F / 180.0F), 0.5F, 0, 0.5F, 0, 0, -10}},
        {"no crossing: the last angles", {{0, 0}, {10, 1}, {20, 1}}, {{0, 0}, {-10, -1}, {-20, -1}},
         {0, 2.0F / (20.0F * 3.1415927F / 180.0F), 1, 10, -1, -10, 20, -20}},
        {"a maximum angle of 0: no slope", {{0, 0.5F}, {0, 0.5F}}, {{0, 0.5F}, {0, 0.5F}},
         {0.5F, 0, 0.5F, 0, 0.5F, 0, 0, 0}},
        {"a side of one entry: the other side's slope", {{0, 0}, {10, 1}}, {{0, 0}},
         {0, 1.0F / (10.0F * 3.1415927F / 180.0F), 1, 10, 0, 0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GZStatistics st = GZCurveStatistics(c.P, c.N);
        EXPECT_FLOAT_EQ(st.current, c.want.current);
        EXPECT_NEAR(st.gm, c.want.gm, 1e-5);
        EXPECT_EQ(st.max_arm, c.want.max_arm);
        EXPECT_EQ(st.max_angle, c.want.max_angle);
        EXPECT_EQ(st.min_arm, c.want.min_arm);
        EXPECT_EQ(st.min_angle, c.want.min_angle);
        EXPECT_NEAR(st.vanish_pos, c.want.vanish_pos, 1e-5);
        EXPECT_NEAR(st.vanish_neg, c.want.vanish_neg, 1e-5);
    }
}

// Every record of the six files, with the values gfortran wrote into gz_layouts.txt from
// the same layouts (tests/data/hull/gz_layouts.f90).
TEST_F(InDir, FileRecordsAsGfortranWritesThem) {
    int st = 0;
    core::OPNAUX(60, "out.txt", 1, st);
    ASSERT_EQ(st, 0);
    for (int f = 1; f <= 6; ++f) WriteGZHeader(60, f);
    WriteGZTimeStep(60, 1, 5, 12.5F, std::array<float, 6>{1.5F, -0.25F, 0.033F, 2.0F, -1.25F, 90.0F});
    WriteGZForces(60, std::array<float, 6>{0.0F, 1.0e5F, 9.64974e7F, -1.2e3F, 73.0F, 0.5F});
    core::write(60, "(1X,A)", "ERROR - dbuoyfdz=0.0");
    core::write(60, "(1X,A)", "ERROR - singular matrix in balancing iteration");
    core::write(60, "(/,1X,A,F10.5,A,I5)", "WARNING - sinkage/trim did not converge for heel=", -87.5F,
                " at time step=", 5);
    const std::vector<std::array<float, 2>> P{{0.0F, 0.05F}, {45.0F, 0.785F}, {90.0F, -1.0F}},
        N{{0.0F, 0.05F}, {-45.0F, -0.785F}, {-90.0F, 1.0F}};
    GZStatistics s{0.0F, 0.5684F, 0.785F, 45.0F, -0.785F, -45.0F, 70.06F, -70.06F};
    WriteGZCurveBlock(60, 1, s, P, N);
    s.gm = 135.9F;
    WriteGZCurveBlock(60, 2, s, P, N);
    s.gm = 0.5684F;
    WriteGZStatsLine(60, 12.5F, s, 2.0F);
    WriteGZStatsLine(60, 12.5F, GZStatistics{}, 0.0F);
    WriteGZVolumeLine(60, 12.5F, 0.531F, 0.5684F, 9600.0F, 9415.3F, -0.25F, -3.0F, 1600.0F);
    WriteGZVolumeLine(60, 12.5F, 0, 0, 0, 0, 0, 0, 0);
    core::close(60);
    EXPECT_EQ(zeview::testing::slurp("out.txt"),
              zeview::testing::slurp(std::string(ZEVIEW_TEST_DATA) + "/hull/gz_layouts.txt"));
}

// A half hull is completed in the analysis' own copy: its curves equal the whole hull's,
// and the geometry handed in is left as it was, at every call.
TEST_F(InDir, HalfHullIsReflectedIntoAWorkCopy) {
    const TestHull whole = barge(8, 11), half = barge(8, 11, true);
    const TestHull keep = half;
    GZSettings s;
    s.GZSTABSTEPS = {1, 2, 1};
    s.GZSTABBAL = 2;
    s.GZSTABNHEEL = 6;
    s.GZSTABMHEEL = 60.0F;
    s.GZLSTABBAL = 2;
    s.GZLSTABNTRIM = 3;
    s.GZLSTABMTRIM = 6.0F;
    std::string texts[2];
    for (int run = 0; run < 2; ++run) {
        const TestHull& h = run == 0 ? whole : half;
        s.files = {"gz.crv", "gz.sta", "gzl.crv", "gzl.sta", " ", " "};
        for (int k = 1; k <= 2; ++k) {
            GZHull hull{h.view(), {0.0F, 0.0F, 0.01F}, run};
            int status = -1;
            CalcGZCurves(s, rest_step(k), hull, WaveInput{}, GZScales{1025.0F, 9.80665F, 100.0F}, status);
            ASSERT_EQ(status, 0);
        }
        texts[run] = zeview::testing::slurp("gz.crv") + zeview::testing::slurp("gzl.crv");
        EXPECT_EQ(zeview::testing::slurp("gz.sta").find("Roll\n") + 5 + 2 * 119, zeview::testing::slurp("gz.sta").size());
    }
    EXPECT_EQ(half.comps.size(), keep.comps.size());
    EXPECT_EQ(half.KSTA, keep.KSTA);
    EXPECT_EQ(gz_work().source.ncomp, 6);
    // The arms agree to the last digits the files show (single precision sums of other panels).
    std::istringstream a(texts[0]), b(texts[1]);
    std::string la, lb;
    int rows = 0;
    while (std::getline(a, la) && std::getline(b, lb)) {
        if (la.size() == 21 && la[5] == '0') {
            ++rows;
            EXPECT_NEAR(std::stod(la.substr(6)), std::stod(lb.substr(6)), 1e-3) << la << " | " << lb;
        }
    }
    EXPECT_EQ(rows, 2 * (13 + 7));
}

// The GM/volume and waterline files of a caller that names them: the box at 6 m draft
// (in metres, L = 100): V = 100 x 16 x 6, VCB -3, LCB 0, waterplane 1600 m2,
// GM (vol) = zB + I/V - zG = -3 + (16^3 x 100 / 12) / 9600 - 0 = 0.555556 m.
TEST_F(InDir, VolumeFileAndWaterlineOfTheUnturnedHull) {
    const TestHull h = barge(8, 11, false, -0.06F, 0.04F);
    GZSettings s;
    s.GZSTABSTEPS = {1, 1, 1};
    s.files = {"c", " ", " ", " ", "gm", "wl"};
    s.GZSTABBAL = 1;
    s.GZSTABNHEEL = 2;
    s.GZSTABMHEEL = 10.0F;
    int status = -1;
    CalcGZCurves(s, rest_step(1), GZHull{h.view(), {}, 0}, WaveInput{}, GZScales{1025.0F, 9.80665F, 100.0F}, status);
    ASSERT_EQ(status, 0);
    const std::string gm = zeview::testing::slurp("gm");
    const std::string row = gm.substr(gm.find("WP area\n") + 8);
    ASSERT_EQ(row.size(), 8u * 14u + 1u) << gm;
    const double want[] = {0.0, 0.555556, -1.0, 9600.0, 9600.0, 0.0, -3.0, 1600.0};
    for (int i = 0; i < 8; ++i) {
        const double v = std::stod(row.substr(static_cast<std::size_t>(14 * i), 14));
        if (i == 2) continue;  // GM from the curve's slope, checked with the curves
        EXPECT_NEAR(v, want[i], 1e-4 * (std::fabs(want[i]) + 1.0)) << i << ": " << row;
    }
    const std::string wl = zeview::testing::slurp("wl");
    EXPECT_EQ(wl.rfind("Waterling geometry from dynamic stability analysis\n", 0), 0u) << wl;
    EXPECT_GT(wl.size(), 60u);
}

// One regular wave component: frequency, phase, amplitude, the sine and cosine of its
// heading and its wave number (the input's spans look into these).
struct OneWave {
    std::vector<float> freq, phase, amp, sinh, cosh, k;
    WaveInput input() const {
        WaveInput wave;
        wave.field.ISEA = 1;
        wave.field.NWAVES = 1;
        wave.field.NWAVE = 1;
        wave.field.FREQW = freq;
        wave.field.PHASEW = phase;
        wave.field.AMPW = amp;
        wave.field.SINHEADW = sinh;
        wave.field.COSHEADW = cosh;
        wave.field.WAVNUMW = k;
        return wave;
    }
};

// In a regular head wave one ship length long: the curve from the interpolation grid
// follows the direct one, and the grid is off again after the step, also after a step
// that fails (a half hull past MAXCMP, found after the grid was built).
TEST_F(InDir, WaveGridOnlyForTheStep) {
    const TestHull h = barge(8, 21);
    const OneWave one{{2.5066283F}, {0.3F}, {0.01F}, {0.0F}, {-1.0F}, {6.2831853F}};
    const WaveInput wave = one.input();
    GZSettings s;
    s.GZSTABSTEPS = {1, 1, 1};
    s.GZSTABBAL = 2;
    s.GZSTABNHEEL = 6;
    s.GZSTABMHEEL = 30.0F;
    std::string curves[2];
    for (int intw : {0, 1}) {
        s.GZSTABINTW = intw;
        s.files[0] = "w" + std::to_string(intw);
        GZStep step = rest_step(1);
        step.time = 0.7F;
        int status = -1;
        CalcGZCurves(s, step, GZHull{h.view(), {0.0F, 0.0F, 0.01F}, 0}, wave, GZScales{}, status);
        ASSERT_EQ(status, 0);
        EXPECT_FALSE(modules::iwinterp_data().IWHS_OK);
        curves[intw] = zeview::testing::slurp(s.files[0]);
    }
    std::istringstream a(curves[0].substr(curves[0].find("Heel   Arm\n"))),
        b(curves[1].substr(curves[1].find("Heel   Arm\n")));
    std::string la, lb;
    int rows = 0;
    while (std::getline(a, la) && std::getline(b, lb)) {
        if (la.size() != 21) continue;
        ++rows;
        EXPECT_EQ(la.substr(0, 6), lb.substr(0, 6));
        EXPECT_NEAR(std::stod(la.substr(6)), std::stod(lb.substr(6)), 2e-4) << la << " | " << lb;
    }
    EXPECT_EQ(rows, 13);
    // A step that fails after the grid was built leaves it off too.
    TestHull wide;
    for (int c = 0; c < 51; ++c) wide.component(2, 2, 0, [](int st, int w) {
        return config::Point3{static_cast<float>(st), static_cast<float>(w), -0.1F};
    });
    s.GZSTABINTW = 2;
    core::UnitCapture out(6);
    int status = 0;
    CalcGZCurves(s, rest_step(1), GZHull{wide.view(), {}, 1}, wave, GZScales{}, status);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(modules::iwinterp_data().IWHS_OK);
}

// The curve of a step with a roll (pitch) of 10 (2) degrees, balanced against the static
// buoyancy, is the curve of the step at rest moved by that angle: the step's attitude turns
// the hull the way the imposed angle does (body to earth, the roll-pitch matrix of ROTM6).
TEST_F(InDir, StepAttitudeAddsToTheImposedAngle) {
    const TestHull h = barge(8, 21);
    struct Case {
        bool heel;
        float step_angle, amax;
        int n;
    };
    for (const Case& c : {Case{true, 10.0F, 50.0F, 5}, Case{false, 2.0F, 8.0F, 4}}) {
        SCOPED_TRACE(c.heel ? "roll" : "pitch");
        std::vector<std::vector<std::array<double, 2>>> curves;
        for (const float step_angle : {0.0F, c.step_angle}) {
            GZSettings s;
            s.GZSTABSTEPS = {1, 1, 1};
            s.files = {"h.crv", " ", "t.crv", " ", " ", " "};
            s.GZSTABBAL = s.GZLSTABBAL = 3;
            const float amax = step_angle == 0.0F ? c.amax + c.step_angle : c.amax;
            const int n = step_angle == 0.0F ? c.n + 1 : c.n;
            (c.heel ? s.GZSTABMHEEL : s.GZLSTABMTRIM) = amax;
            (c.heel ? s.GZSTABNHEEL : s.GZLSTABNTRIM) = n;
            GZStep step = rest_step(1);
            step.position[c.heel ? 3 : 4] = step_angle / 57.29578F;
            std::array<float, 9> r{}, rt{}, rp{}, ryt{};
            core::ROTM6(step.position, r, rt, rp, step.M, step.Y, ryt);
            int status = -1;
            CalcGZCurves(s, step, GZHull{h.view(), {0.0F, 0.0F, 0.01F}, 0}, WaveInput{}, GZScales{}, status);
            ASSERT_EQ(status, 0);
            const std::string text = zeview::testing::slurp(c.heel ? "h.crv" : "t.crv");
            std::istringstream in(text.substr(text.find(c.heel ? "Heel   Arm\n" : "Pitch  Arm\n") + 11));
            std::vector<std::array<double, 2>> rows;
            for (std::string l; std::getline(in, l);) rows.push_back({std::stod(l.substr(0, 6)), std::stod(l.substr(6))});
            curves.push_back(rows);
        }
        int compared = 0;
        for (const auto& moved : curves[1]) {
            for (const auto& rest : curves[0]) {
                if (std::fabs(rest[0] - (moved[0] + c.step_angle)) > 1e-6) continue;
                EXPECT_NEAR(moved[1], rest[1], 1e-5) << moved[0];
                ++compared;
            }
        }
        EXPECT_EQ(compared, 2 * c.n + 1);
    }
}

// The barge heeled in a beam wave whose slope gives a side force of 9 % of the vertical one,
// raised by a heave of 0.03 and balanced in sinkage against the calm-water hull: its arms
// are those of the balanced hull with moments about the centre of gravity R, from an exact
// integration of its wet section (tests/data/hull/gz_wave_ref.py and its output
// gz_wave_ref.txt: angle, sinkage, Fy / Fz, the arm about R and about R carried down by the
// sinkage). The two references differ by s Fy / Fz, eighteen times the tolerance (the
// panels' one-point rule leaves 6e-5).
TEST_F(InDir, BalancedArmInABeamWaveIsAboutTheCentreOfGravity) {
    const TestHull h = barge(14, 21);
    const OneWave one{{1.7724539F}, {1.5707964F}, {0.03F}, {1.0F}, {0.0F}, {3.1415927F}};
    WaveInput wave = one.input();
    wave.field.IEKZOPT = 0;  // the head eta - z at every depth
    GZSettings s;
    s.GZSTABSTEPS = {1, 1, 1};
    s.files[0] = "b.crv";
    s.GZSTABBAL = 3;
    s.GZSTABNHEEL = 2;
    s.GZSTABMHEEL = 20.0F;
    GZStep step = rest_step(1);
    step.position[2] = 0.03F;
    int status = -1;
    CalcGZCurves(s, step, GZHull{h.view(), {0.0F, 0.0F, 0.01F}, 0}, wave, GZScales{}, status);
    ASSERT_EQ(status, 0);
    const std::string text = zeview::testing::slurp("b.crv");
    std::istringstream rows(text.substr(text.find("Heel   Arm\n") + 11));
    std::istringstream ref(zeview::testing::slurp(std::string(ZEVIEW_TEST_DATA) + "/hull/gz_wave_ref.txt"));
    int compared = 0;
    for (std::string row; std::getline(rows, row) && row.size() == 21; ++compared) {
        double angle = 0, sink = 0, side = 0, about_r = 0, about_sunk = 0;
        ASSERT_TRUE(ref >> angle >> sink >> side >> about_r >> about_sunk);
        SCOPED_TRACE(row);
        EXPECT_EQ(std::stod(row.substr(0, 6)), angle);
        EXPECT_GT(std::fabs(about_r - about_sunk), 1.8e-3);
        EXPECT_NEAR(std::stod(row.substr(6)), about_r, 1e-4);
    }
    EXPECT_EQ(compared, 5);
}

// A half hull that the limits cannot double: the message, status 1, and no stop.
TEST(GZLimits, HalfHullPastMaxcmpFailsTheAnalysis) {
    TestHull h;
    for (int c = 0; c < 51; ++c) h.component(2, 2, 0, [](int s, int w) {
        return config::Point3{static_cast<float>(s), static_cast<float>(w), -0.1F};
    });
    GZSettings s;
    s.GZSTABSTEPS = {1, 1, 1};
    s.GZSTABBAL = 1;
    s.GZSTABNHEEL = 2;
    s.GZSTABMHEEL = 10.0F;
    core::UnitCapture out(6);
    int status = 0;
    CalcGZCurves(s, rest_step(1), GZHull{h.view(), {}, 1}, WaveInput{}, GZScales{}, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.text(), "ERR??? : Unsymmetric hydrostatics cannot be computed as MAXCMP is too small\n"
                          "ERROR in GZ calculation for dynamic stability analysis\n");
}

// Steps outside the range, or off its increment, do nothing.
TEST_F(InDir, StepsOfTheRangeOnly) {
    const TestHull h = barge(4, 5);
    GZSettings s;
    s.GZSTABSTEPS = {5, 20, 5};
    s.files[0] = "r.crv";
    s.GZSTABBAL = 0;
    s.GZSTABNHEEL = 1;
    s.GZSTABMHEEL = 10.0F;
    for (const int k : {4, 7, 21}) {
        int status = -1;
        CalcGZCurves(s, rest_step(k), GZHull{h.view(), {}, 0}, WaveInput{}, GZScales{}, status);
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(fs::exists("r.crv")) << k;
    }
    s.GZSTABSTEPS = {6, 5, 1};
    int status = -1;
    CalcGZCurves(s, rest_step(5), GZHull{h.view(), {}, 0}, WaveInput{}, GZScales{}, status);
    EXPECT_FALSE(fs::exists("r.crv"));
}

// A step whose value is lost on its way to a file (its time past single precision in output
// units) reaches none of the part's files: they end at the last whole step, with no
// asterisks, NaN or Infinity, the message names the value, its field, its line and file and
// where each file ends, and the analysis fails at that step.
TEST_F(InDir, AStepThatLosesAValueEndsTheFilesAtTheLastWholeStep) {
    const TestHull h = barge(4, 5);
    struct Row {
        const char* what;
        int lost_at;
        const char* ends;
    };
    const Row rows[] = {
        {"after two whole steps", 3, "ends at step 2, the last whole step written"},
        {"at the first step", 1, "holds no step: none was written whole"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GZSettings s;
        s.GZSTABSTEPS = {1, 5, 1};
        s.files = {"gz.crv", "gz.sts", " ", " ", " ", " "};
        s.GZSTABBAL = 1;
        s.GZSTABNHEEL = 2;
        s.GZSTABMHEEL = 10.0F;
        std::string said;
        int status = 0;
        for (int k = 1; k <= 5 && status == 0; ++k) {
            GZStep step = rest_step(k);
            step.time = k == r.lost_at ? 3.0e38F : static_cast<float>(k);  // times sqrt(100 / 9.80665)
            core::UnitCapture out(6);
            CalcGZCurves(s, step, GZHull{h.view(), {}, 0}, WaveInput{}, GZScales{1025.0F, 9.80665F, 100.0F}, status);
            EXPECT_EQ(status, k == r.lost_at ? 1 : 0) << k;
            said = out.text();
        }
        const std::string curves = zeview::testing::slurp("gz.crv"), stats = zeview::testing::slurp("gz.sts");
        for (const std::string* f : {&curves, &stats}) {
            EXPECT_EQ(f->find('*'), std::string::npos) << *f;
            EXPECT_EQ(f->find("NaN"), std::string::npos) << *f;
            EXPECT_EQ(f->find("Infinity"), std::string::npos) << *f;
        }
        const int whole = r.lost_at - 1;
        EXPECT_EQ(curves.rfind("Righting arm (GZ) curve calculation for dynamic stability analysis\n", 0), 0u);
        EXPECT_EQ(curves.find("Time Step    " + std::to_string(whole + 1)), std::string::npos) << curves;
        if (whole > 0) {
            EXPECT_NE(curves.find("Time Step    " + std::to_string(whole)), std::string::npos) << curves;
        }
        EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'), 2 + whole) << stats;  // the header's two lines
        EXPECT_NE(said.find(" ERR??? - The value Infinity is not a finite number, in its field (e14.6) in line "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("          gz.crv " + std::string(r.ends)), std::string::npos) << said;
        EXPECT_NE(said.find("          gz.sts " + std::string(r.ends)), std::string::npos) << said;
        fs::remove("gz.crv");
        fs::remove("gz.sts");
    }
}

}  // namespace
}  // namespace zeview::hull::testing
