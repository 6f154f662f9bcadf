// The incident-wave grids: the hydrostatics grid against direct evaluation and numpy's
// bilinear interpolation (edges included), its decay options and refusals; the Chebyshev
// transform against numpy.polynomial.chebyshev; the IWINTERP grid against direct
// evaluation; the short cuts of EvalIncidentWave and their status codes.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "core/ref_table.hpp"
#include "core/run_stop.hpp"
#include "modules/env_modules.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/grids.hpp"
#include "seaway/wave_grids.hpp"

namespace zeview::seaway {
namespace {

// Deep-water linear components (frequency, amplitude, heading and phase in radians).
struct Components {
    // Parallel arrays with one entry per component: frequency, phase, amplitude, the sine and
    // cosine of the heading, and the wave number.
    std::vector<float> f, p, a, s, c, k;
    void add(float w, float amp, float head, float phase) {
        f.push_back(w);
        p.push_back(phase);
        a.push_back(amp);
        s.push_back(std::sin(head));
        c.push_back(std::cos(head));
        // The wave number is the frequency squared, which is the deep-water relation k = w^2 / g
        // with g taken as 1.
        k.push_back(w * w);
    }
    // Copies the arrays into a fresh WaveField of kind ISEA 1, with NWAVE set to the number of
    // components added. AnswersBeforeTheKindIsChecked changes ISEA afterwards to get a refused
    // kind.
    WaveField field() const {
        WaveField w;
        w.ISEA = 1;
        w.NWAVE = static_cast<int>(f.size());
        w.FREQW = f, w.PHASEW = p, w.AMPW = a, w.SINHEADW = s, w.COSHEADW = c, w.WAVNUMW = k;
        return w;
    }
};

// The two components differ in frequency, amplitude, heading and phase, so the surface varies
// along both x and y.
Components two_waves() {
    Components c;
    c.add(0.9F, 0.02F, 0.0F, 0.3F);
    c.add(0.6F, 0.03F, 0.5F, -1.0F);
    return c;
}

// Points are packed as x, y, z triples, so their count is the vector's size over three. elev_only
// is passed on unchanged, and the tests that set it read only eta.
WaveResults eval(const WaveField& f, float t, const std::vector<float>& pts, int elev_only = 0) {
    WaveResults r;
    EvalIncidentWave(t, f, 0.0F, 0.0F, static_cast<int>(pts.size() / 3), pts, 0, elev_only, r);
    return r;
}

TEST(HydrostaticsGrid, NodesFromTheHull) {
    const Components c = two_waves();
    // Zero node counts leave the choice to the setup, which takes 81 by 41 here. A count one past
    // these, or a count of 1, stops the run (see TooManyOrTooFewNodesStop).
    SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
    SetupIncidentWaveInterpHS(1, 3.0F, c.field(), 0.0F, 0.0F, {0.0F, 0.0F}, -50.0F, 50.0F);
    const IncidentWaveInterpHS& g = interp_grid_hs();
    EXPECT_TRUE(modules::iwinterp_data().IWHS_OK);
    EXPECT_EQ(g.NX, 81);
    EXPECT_EQ(g.NY, 41);
    EXPECT_FLOAT_EQ(g.xmin, -60.0F);
    EXPECT_FLOAT_EQ(g.xmax, 60.0F);
    EXPECT_FLOAT_EQ(g.ymin, -50.0F);
    EXPECT_FLOAT_EQ(g.ymax, 50.0F);
    // The spacings follow from the counts: 120 / 80 = 1.5 in x and 100 / 40 = 2.5 in y, so node 0
    // and node 80 (or 40) sit on the grid's edges.
    EXPECT_FLOAT_EQ(g.x[1] - g.x[0], 1.5F);
    EXPECT_FLOAT_EQ(g.y[1] - g.y[0], 2.5F);
    EXPECT_FLOAT_EQ(g.zs, -5.0F);
}

// Interpolated elevations against numpy's bilinear interpolation of the nodes and against
// the direct sum within the interpolation error, corners and upper edges included.
TEST(HydrostaticsGrid, InterpolationAgainstDirectEvaluation) {
    const Components c = two_waves();
    const WaveField f = c.field();
    SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
    SetupIncidentWaveInterpHS(1, 3.0F, f, 0.0F, 0.0F, {0.0F, 0.0F}, -50.0F, 50.0F);
    // Ten reference points, each with its numpy bilinear value, the direct sum and a bound on that
    // point's interpolation error.
    const test::RefTable ref("wave_grid_refs.tsv", "seaway");
    ASSERT_EQ(ref.size(), 10U);
    for (std::size_t i = 0; i < ref.size(); ++i) {
        const auto x = static_cast<float>(ref.num(i, "x")), y = static_cast<float>(ref.num(i, "y"));
        std::vector<float> eta(1), head(1);
        const std::vector<float> pt{x, y, 0.0F};
        ASSERT_EQ(EvalIncidentWaveInterpHS(3.0F, 1, pt, 0, 1, eta, head), GRID_OK) << x << " " << y;
        EXPECT_NEAR(eta[0], ref.num(i, "bilinear"), 2e-6) << x << " " << y;
        EXPECT_NEAR(eta[0], ref.num(i, "direct"), ref.num(i, "bound")) << x << " " << y;
        // The evaluation answers from the grid at its time...
        EXPECT_FLOAT_EQ(eval(f, 3.0F, pt, 1).eta[0], eta[0]);
        // ...and sums the components at any other.
        EXPECT_NEAR(eval(f, 3.0F + 2e-6F, pt, 1).eta[0], ref.num(i, "direct"), 2e-6);
    }
}

TEST(HydrostaticsGrid, UpperCornerTakesTheCornerNode) {
    const Components c = two_waves();
    SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
    SetupIncidentWaveInterpHS(1, 3.0F, c.field(), 0.0F, 0.0F, {0.0F, 0.0F}, -50.0F, 50.0F);
    IncidentWaveInterpHS& g = interp_grid_hs();
    // Whatever lies beyond the last node in the table is never read.
    g.elevation[40 * MXHSX + 80] = 7.0F;
    // Nodes are stored row by row with stride MXHSX, so row 40 is the last y node and column 80
    // the last x node. The three writes set the corner and its two neighbours to known values.
    g.elevation[40 * MXHSX + 79] = 5.0F;
    g.elevation[39 * MXHSX + 80] = 3.0F;
    std::vector<float> eta(2), head(2);
    // The second point lies at y = 48.75 on the last column, halfway between y nodes 39 (47.5) and
    // 40 (50). Weights of one half give (7 + 3) / 2 = 5.
    const std::vector<float> pts{60.0F, 50.0F, 0.0F, 60.0F, 48.75F, 0.0F};
    ASSERT_EQ(EvalIncidentWaveInterpHS(3.0F, 2, pts, 0, 1, eta, head), GRID_OK);
    EXPECT_EQ(eta[0], 7.0F);
    EXPECT_FLOAT_EQ(eta[1], 0.5F * (7.0F + 3.0F));
}

// One component: dPhi/dt = -eta e^(k z); options 2 and 3 recover the decay from the
// sampling depth.
TEST(HydrostaticsGrid, PressureDecayOptions) {
    Components c;
    // A single component of frequency 0.5 has k = 0.25, so at z = -2 the decay factor e^(k z) is
    // e^(-0.5). Option 3 must recover kg = 0.25 from the sampled depth.
    c.add(0.5F, 0.1F, 0.0F, 0.0F);
    const WaveField f = c.field();
    for (int option : {2, 3}) {
        SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
        SetupIncidentWaveInterpHS(option, 1.0F, f, 0.0F, 0.0F, {0.0F, 0.0F}, -20.0F, 20.0F);
        if (option == 3) {
            EXPECT_NEAR(interp_grid_hs().kg, 0.25F, 1e-4);
        }
        for (float x : {-3.0F, 0.0F, 1.5F, 7.0F}) {
            const std::vector<float> pt{x, 0.0F, -2.0F};
            std::vector<float> eta(1), head(1);
            ASSERT_EQ(EvalIncidentWaveInterpHS(1.0F, 1, pt, 0, 0, eta, head), GRID_OK);
            // Near a zero crossing both sides of the decay check are close to zero and the check
            // would test nothing, so such points are skipped.
            if (std::abs(eta[0]) > 0.01F) {
                EXPECT_NEAR(head[0], -eta[0] * std::exp(-0.5F), 1e-4) << option << " " << x;
            }
            // Above the surface the factor is 1.
            const std::vector<float> up{x, 0.0F, 1.0F};
            ASSERT_EQ(EvalIncidentWaveInterpHS(1.0F, 1, up, 0, 0, eta, head), GRID_OK);
            EXPECT_FLOAT_EQ(head[0], -eta[0]);
            // At the grid's time the full evaluation is answered from this grid, and there u and
            // dx come back as zero.
            const WaveResults r = eval(f, 1.0F, pt);
            EXPECT_EQ(r.u[0], 0.0F);
            EXPECT_EQ(r.dx[0], 0.0F);
        }
    }
}

// The head of panels that stay wholly wet alone: answered from the grid, 0 where the
// elevation does not lie above the level, the grid's own head elsewhere.
TEST(HydrostaticsGrid, HeadWhereWetAlone) {
    const Components c = two_waves();
    const WaveField f = c.field();
    SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
    SetupIncidentWaveInterpHS(2, 3.0F, f, 0.0F, 0.0F, {0.0F, 0.0F}, -50.0F, 50.0F);
    std::vector<float> pts, level;
    // Forty panels lie along a slanting line at depth 1.5. Their levels alternate just below and
    // just above zero so that both branches of the wet test are met.
    for (int i = 0; i < 40; ++i) {
        pts.insert(pts.end(), {-45.0F + 2.3F * static_cast<float>(i), 10.0F - 0.5F * static_cast<float>(i), -1.5F});
        level.push_back(i % 2 == 0 ? -0.01F : 0.01F);
    }
    WaveResults head, wet;
    EvalIncidentWaveHead(3.0F, f, 0.0F, 0.0F, 40, pts, 1, head);
    EvalIncidentWaveHeadWhereWet(3.0F, f, 0.0F, 0.0F, 40, pts, 1, level, wet);
    std::vector<float> eta(40), grid_head(40);
    ASSERT_EQ(EvalIncidentWaveInterpHS(3.0F, 40, pts, 1, 0, eta, grid_head), GRID_OK);
    int above = 0;
    for (std::size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(wet.eta[i], eta[i]) << i;
        EXPECT_EQ(head.phit[i], grid_head[i]) << i;
        if (eta[i] > level[i]) {
            ++above;
            EXPECT_EQ(wet.phit[i], grid_head[i]) << i;
        } else {
            EXPECT_EQ(wet.phit[i], 0.0F) << i;
        }
    }
    // Both bounds make sure the sample holds panels on each side of their level, so neither branch
    // goes unchecked.
    EXPECT_GT(above, 5);
    EXPECT_LT(above, 35);
    // Removes the grid, so the next test, StatusCodes, starts with none and gets GRID_OFF.
    ResetIncidentWaveInterp();
}

TEST(HydrostaticsGrid, StatusCodes) {
    const Components c = two_waves();
    // Preset to 9 so that a refused call can be seen to leave the outputs untouched.
    std::vector<float> eta{9.0F, 9.0F}, head{9.0F, 9.0F};
    // The second point, at x = 61, lies past the grid's xmax of 60.
    const std::vector<float> pts{0.0F, 0.0F, 0.0F, 61.0F, 0.0F, 0.0F};
    EXPECT_EQ(EvalIncidentWaveInterpHS(3.0F, 1, pts, 0, 0, eta, head), GRID_OFF);
    SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
    SetupIncidentWaveInterpHS(1, 3.0F, c.field(), 0.0F, 0.0F, {0.0F, 0.0F}, -50.0F, 50.0F);
    // The grid answers only at the exact time it was built; 2e-6 later it reports GRID_OTHER_TIME.
    EXPECT_EQ(EvalIncidentWaveInterpHS(3.0F + 2e-6F, 1, pts, 0, 0, eta, head), GRID_OTHER_TIME);
    EXPECT_EQ(EvalIncidentWaveInterpHS(3.0F, 2, pts, 0, 0, eta, head), GRID_OUTSIDE);
    EXPECT_EQ(eta[0], 9.0F);
    // With no points there is nothing outside the grid, so the call succeeds.
    EXPECT_EQ(EvalIncidentWaveInterpHS(3.0F, 0, pts, 0, 0, eta, head), GRID_OK);
    // One point outside: the whole call is summed.
    const WaveResults r = eval(c.field(), 3.0F, pts, 1);
    const WaveResults d = eval(c.field(), 3.0F + 1e-3F, pts, 1);
    EXPECT_NEAR(r.eta[0], d.eta[0], 1e-3);
    ResetIncidentWaveInterp();
    // The reset drops the grid but leaves the option switched on.
    EXPECT_FALSE(modules::iwinterp_data().IWHS_OK);
    EXPECT_TRUE(modules::iwinterp_data().IWHS_ON);
}

TEST(HydrostaticsGrid, TooManyOrTooFewNodesStop) {
    const Components c = two_waves();
    // 82 and 42 are each one past the 81 by 41 grid, and 1 is too few nodes along x. Each of the
    // three stops with code 1.
    for (auto [nx, ny] : {std::pair{82, 41}, std::pair{81, 42}, std::pair{1, 41}}) {
        SetIncidentWaveInterpOptions(nx, ny, 0.0F, 0.0F);
        const auto s = testing::run_to_stop(
            [&] { SetupIncidentWaveInterpHS(1, 0.0F, c.field(), 0.0F, 0.0F, {0.0F, 0.0F}, -5.0F, 5.0F); });
        EXPECT_EQ(s.code, 1);
        EXPECT_NE(s.out.find("LOGIC error in SetupIncidentWaveInterpHS"), std::string::npos);
    }
}

TEST(HydrostaticsGrid, CalmWaterBuildsNoGrid) {
    SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
    WaveField calm;
    // A default WaveField has no components, so no grid is built and IWHS_OK stays false.
    SetupIncidentWaveInterpHS(1, 0.0F, calm, 0.0F, 0.0F, {0.0F, 0.0F}, -5.0F, 5.0F);
    EXPECT_FALSE(modules::iwinterp_data().IWHS_OK);
}

TEST(Chebyshev, CoefficientsAgainstNumpy) {
    const test::RefTable ref("chebyshev_refs.tsv", "seaway");
    ASSERT_EQ(ref.size(), 17U);
    std::vector<std::complex<float>> d(17);
    // Samples at the 17 Chebyshev points x_j = cos(j pi / 16). The real part is a smooth function,
    // and the imaginary part is x itself.
    for (int j = 0; j <= 16; ++j) {
        const double x = std::cos(j * M_PI / 16);
        d[static_cast<std::size_t>(j)] = {static_cast<float>(std::exp(0.5 * x) * std::sin(2 * x + 0.3)),
                                          static_cast<float>(x)};
    }
    // The last argument is log2 of the 16 intervals, just as 2 and 3 are used for 4 and 8 below.
    ChebyshevCoefs(d, 16, 4);
    for (std::size_t k = 0; k <= 16; ++k) {
        EXPECT_NEAR(d[k].real(), ref.num(k, "c"), 2e-6) << k;
        // The imaginary parts carry the samples x = T_1: coefficient 1 alone.
        EXPECT_NEAR(d[k].imag(), k == 1 ? 1.0 : 0.0, 2e-6) << k;
    }
}

TEST(Chebyshev, SingleHarmonicAndTransform) {
    for (int n : {4, 8}) {
        std::vector<std::complex<float>> d(static_cast<std::size_t>(n) + 1);
        // cos(2 j pi / n) is T_2 evaluated at cos(j pi / n), so only coefficient 2 should come out
        // as 1.
        for (int j = 0; j <= n; ++j) d[static_cast<std::size_t>(j)] = std::cos(2.0F * j * static_cast<float>(M_PI) / n);
        ChebyshevCoefs(d, n, n == 4 ? 2 : 3);
        for (int k = 0; k <= n; ++k) EXPECT_NEAR(d[static_cast<std::size_t>(k)].real(), k == 2 ? 1.0F : 0.0F, 1e-6);
    }
    // The transform of a unit impulse at 1 is exp(i sign 2 pi k / N), scaled for sign -1.
    std::vector<std::complex<float>> f(8);
    f[1] = 1.0F;
    // 3 is log2 of the 8 points, and sign -1 gives the transform divided by 8.
    ComplexFFT(f, 3, -1.0F);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(f[static_cast<std::size_t>(k)].real(), std::cos(-2 * M_PI * k / 8) / 8, 1e-7);
        EXPECT_NEAR(f[static_cast<std::size_t>(k)].imag(), std::sin(-2 * M_PI * k / 8) / 8, 1e-7);
    }
}

TEST(IwinterpGrid, DefaultsWrittenBackAndLevels) {
    Components c;
    c.add(0.8F, 0.05F, 0.0F, 0.2F);
    // A base count of 12 is written back as 16, and the three levels run from 0 down to -10.
    SetIncidentWaveInterp(12, 0, 2, 20.0F, 0.0F, 10.0F);
    SetupIncidentWaveInterp(0.0F, c.field(), 0.0F, 0.0F, {1.0F, 0.0F}, -5.0F, 5.0F);
    const modules::IWINTERP_DATA& d = modules::iwinterp_data();
    EXPECT_TRUE(d.IWINTERP_OK);
    EXPECT_EQ(d.NBASEX, 16);
    const IncidentWaveInterpIW& g = interp_grid_iw();
    EXPECT_FLOAT_EQ(g.xmin, -9.0F);
    EXPECT_FLOAT_EQ(g.xmax, 11.0F);
    EXPECT_FLOAT_EQ(g.z[0], 0.0F);
    EXPECT_FLOAT_EQ(g.z[1], -4.0F);
    EXPECT_FLOAT_EQ(g.z[2], -10.0F);
    // All zeros ask for the defaults, which come back as four levels and ZINTRP 5, with the x
    // range now starting at -12.
    SetIncidentWaveInterp(4, 0, 0, 0.0F, 0.0F, 0.0F);
    SetupIncidentWaveInterp(0.0F, c.field(), 0.0F, 0.0F, {0.0F, 0.0F}, -10.0F, 10.0F);
    EXPECT_EQ(d.NBASEZ, 4);
    EXPECT_FLOAT_EQ(d.ZINTRP, 5.0F);
    EXPECT_FLOAT_EQ(interp_grid_iw().xmin, -12.0F);
}

TEST(IwinterpGrid, AgainstDirectEvaluation) {
    Components c;
    c.add(0.8F, 0.05F, 0.0F, 0.2F);
    const WaveField f = c.field();
    std::vector<float> pts;
    for (float x : {-9.0F, -4.3F, 0.0F, 2.71F, 10.2F, 11.0F})
        for (float z : {0.0F, -4.0F, -10.0F}) pts.insert(pts.end(), {x, 0.0F, z});
    // Taken before the grid exists, so these values are direct sums.
    const WaveResults direct = eval(f, 2.0F, pts);
    SetIncidentWaveInterp(16, 0, 2, 20.0F, 0.0F, 10.0F);
    SetupIncidentWaveInterp(2.0F, f, 0.0F, 0.0F, {1.0F, 0.0F}, -5.0F, 5.0F);
    // The grid is sampled at y = 0 and read for any y.
    std::vector<float> shifted = pts;
    // Every y is moved to 3. The single component has heading 0, so the field does not depend on
    // y, and a grid sampled on y = 0 still matches with dy and v zero.
    for (std::size_t i = 1; i < shifted.size(); i += 3) shifted[i] = 3.0F;
    const WaveResults g = eval(f, 2.0F, shifted);
    for (std::size_t i = 0; i < direct.eta.size(); ++i) {
        EXPECT_NEAR(g.eta[i], direct.eta[i], 2e-5) << i;
        EXPECT_NEAR(g.dx[i], direct.dx[i], 2e-5) << i;
        EXPECT_NEAR(g.u[i], direct.u[i], 2e-5) << i;
        EXPECT_NEAR(g.w[i], direct.w[i], 2e-5) << i;
        EXPECT_NEAR(g.phit[i], direct.phit[i], 2e-5) << i;
        EXPECT_NEAR(g.ut[i], direct.ut[i], 2e-5) << i;
        EXPECT_EQ(g.dy[i], 0.0F);
        EXPECT_EQ(g.v[i], 0.0F);
    }
}

TEST(IwinterpGrid, ArrayEvaluationAddsAndReports) {
    Components c;
    c.add(0.8F, 0.05F, 0.0F, 0.2F);
    WaveResults r;
    const std::vector<float> pts{0.0F, 0.0F, -1.0F, 12.0F, 0.0F, 0.0F};
    EXPECT_EQ(EvalIncidentWaveInterpGrid(0.0F, 1, pts, 0, 0, r), GRID_OFF);
    SetIncidentWaveInterp(8, 0, 2, 20.0F, 0.0F, 10.0F);
    SetupIncidentWaveInterp(0.0F, c.field(), 0.0F, 0.0F, {1.0F, 0.0F}, -5.0F, 5.0F);
    EXPECT_EQ(EvalIncidentWaveInterpGrid(2e-6F, 1, pts, 0, 0, r), GRID_OTHER_TIME);
    EXPECT_EQ(EvalIncidentWaveInterpGrid(0.0F, 2, pts, 0, 0, r), GRID_OUTSIDE);
    // The refusals leave r as it was, still empty.
    EXPECT_TRUE(r.eta.empty());
    ASSERT_EQ(EvalIncidentWaveInterpGrid(0.0F, 1, pts, 0, 0, r), GRID_OK);
    const float e1 = r.eta[0], u1 = r.u[0];
    // A second call adds into r rather than overwriting it, so the values double.
    ASSERT_EQ(EvalIncidentWaveInterpGrid(0.0F, 1, pts, 0, 0, r), GRID_OK);
    EXPECT_FLOAT_EQ(r.eta[0], 2 * e1);
    EXPECT_FLOAT_EQ(r.u[0], 2 * u1);
    EXPECT_EQ(r.dy[0], 0.0F);
    EXPECT_EQ(r.v[0], 0.0F);
    EXPECT_EQ(r.vt[0], 0.0F);
}

// At x = xb the normalised coordinate rounds a hair above 1 in single precision: arccos
// would give NaN without the clamp.
TEST(IwinterpGrid, EndOfTheIntervalStaysFinite) {
    modules::IWINTERP_DATA& d = modules::iwinterp_data();
    IncidentWaveInterpIW& g = interp_grid_iw();
    // A hand-built grid of one level whose three Chebyshev coefficients are 0.5, 0.25 and 0.125,
    // at time 0 and marked ready.
    g.N = 2;
    g.levels = 1;
    g.time = 0.0F;
    g.xmin = -3.0F;
    g.xmax = -2.8F;
    g.z = {0.0F, -1.0F};
    g.eta = {0.5F, 0.25F, 0.125F};
    d.IWINTERP_OK = true;
    WaveResults r;
    const std::vector<float> pts{-2.8F, 0.0F, 0.0F, -3.0F, 0.0F, 0.0F};
    ASSERT_EQ(EvalIncidentWaveInterpGrid(0.0F, 2, pts, 0, 1, r), GRID_OK);
    // At x = xmax the coordinate is 1 and every T_k is 1, giving 0.5 + 0.25 + 0.125 = 0.875. At
    // xmin it is -1, giving 0.5 - 0.25 + 0.125 = 0.375.
    EXPECT_FLOAT_EQ(r.eta[0], 0.875F);
    EXPECT_NEAR(r.eta[1], 0.375F, 1e-6);
}

// A kind the evaluation refuses is still answered by a grid that covers the call.
TEST(HydrostaticsGrid, AnswersBeforeTheKindIsChecked) {
    const Components c = two_waves();
    SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
    SetupIncidentWaveInterpHS(1, 3.0F, c.field(), 0.0F, 0.0F, {0.0F, 0.0F}, -50.0F, 50.0F);
    WaveField odd = c.field();
    // ISEA 9 is a kind the direct sum refuses.
    odd.ISEA = 9;
    const std::vector<float> in{1.0F, 2.0F, 0.0F}, out{70.0F, 2.0F, 0.0F};
    // A point inside the grid is answered from the grid, so the odd kind gives the same elevation
    // as kind 1 and the run does not stop.
    auto s = testing::run_to_stop([&] { EXPECT_FLOAT_EQ(eval(odd, 3.0F, in, 1).eta[0], eval(c.field(), 3.0F, in, 1).eta[0]); });
    EXPECT_FALSE(s.code.has_value());
    // A point past x = 60 falls to the direct sum, which stops with code 1 and names ISEA.
    s = testing::run_to_stop([&] { eval(odd, 3.0F, out, 1); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("ERROR - EvalIncidentWave: ISEA="), std::string::npos);
}

}  // namespace
}  // namespace zeview::seaway
