// EvalIncidentWave by seaway kind: linear components in deep and finite water, the regular
// Stokes wave against both free-surface conditions, the second-order Stokes wave, the
// kinds refused; wave scaling; the line evaluations; the second-order coefficients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {
namespace {

// One linear component, or the Stokes wave of component 1.
struct OneWave {
    std::vector<float> f, p, a, s, c, k, prm;
    WaveField field(int isea, int nwaves = 0) const {
        WaveField w;
        w.ISEA = isea;
        w.NWAVES = nwaves;
        w.NWAVE = static_cast<int>(f.size());
        w.FREQW = f, w.PHASEW = p, w.AMPW = a, w.SINHEADW = s, w.COSHEADW = c, w.WAVNUMW = k, w.WAVEPRM = prm;
        w.IEKZOPT = 1;
        return w;
    }
};

OneWave one(float w, float k, float a, float head = 0.0F, float phase = 0.0F) {
    return {{w}, {phase}, {a}, {std::sin(head)}, {std::cos(head)}, {k}, {}};
}

WaveResults at(const WaveField& f, float t, std::vector<float> pts, float depth = 0.0F, int zref = 0, int elev = 0,
               float rate = 0.0F) {
    WaveResults r;
    EvalIncidentWave(t, f, rate, depth, static_cast<int>(pts.size() / 3), pts, zref, elev, r);
    return r;
}

TEST(LinearWave, UnitComponent) {
    const OneWave o = one(1.0F, 1.0F, 1.0F);
    WaveResults r = at(o.field(1), 0.0F, {0, 0, 0, std::numbers::pi_v<float> / 2, 0, 0});
    EXPECT_NEAR(r.eta[0], 1.0F, 1e-6);
    EXPECT_NEAR(r.dx[0], 0.0F, 1e-6);
    EXPECT_NEAR(r.eta[1], 0.0F, 1e-6);
    EXPECT_NEAR(r.dx[1], -1.0F, 1e-6);
    // Deep water with decay: a point at z = -1 has velocities e^-1 of the surface's; the
    // tensor is symmetric; the elevation-only option leaves the other results alone.
    r = at(o.field(1), 0.3F, {0.2F, 0, 0, 0.2F, 0, -1});
    EXPECT_NEAR(r.u[1], r.u[0] * std::exp(-1.0), 1e-6);
    EXPECT_NEAR(r.w[1], r.w[0] * std::exp(-1.0), 1e-6);
    EXPECT_EQ(r.grad[1], r.grad[3]);
    EXPECT_EQ(r.grad[2], r.grad[6]);
    WaveField nodecay = o.field(1);
    nodecay.IEKZOPT = 0;
    const WaveResults r0 = at(nodecay, 0.3F, {0.2F, 0, -1});
    EXPECT_NEAR(r0.u[0], r.u[0], 1e-6);
    WaveResults e;
    e.phi = {7.0F};
    EvalIncidentWave(0.0F, o.field(1), 0.0F, 0.0F, 1, std::vector<float>{0, 0, 0}, 0, 1, e);
    EXPECT_EQ(e.phi, std::vector<float>{7.0F});
    // Wave scaling rate: dPhi/dt and the accelerations carry rate times their field.
    const WaveResults rr = at(o.field(1), 0.3F, {0.2F, 0, -0.5F}, 0.0F, 0, 0, 0.25F);
    const WaveResults r1 = at(o.field(1), 0.3F, {0.2F, 0, -0.5F});
    EXPECT_NEAR(rr.phit[0], r1.phit[0] + 0.25F * r1.phi[0], 1e-6);
    EXPECT_NEAR(rr.ut[0], r1.ut[0] + 0.25F * r1.u[0], 1e-6);
}

// A regular wave of kind 3 with no Stokes order holds one component whatever the count
// says: the sum takes that one and reads nothing past it.
TEST(LinearWave, KindThreeWithoutOrderSumsTheOneHeldComponent) {
    const OneWave o = one(1.0F, 1.0F, 0.5F);
    WaveField f = o.field(3, 0);
    f.NWAVE = 40;
    const WaveResults r = at(f, 0.0F, {0, 0, 0});
    EXPECT_NEAR(r.eta[0], 0.5F, 1e-6);
}

TEST(LinearWave, FiniteDepthKinematicsDecayWithDepthForLargeKh) {
    // k h = 40: the velocity 5 below the surface is e^-5 of the surface's (cosh(35)/cosh(40)).
    const float h = 40.0F;
    const float w = std::sqrt(std::tanh(h));
    const OneWave o = one(w, 1.0F, 0.01F);
    const WaveResults r = at(o.field(1), 0.0F, {0, 0, 0, 0, 0, -5}, h);
    EXPECT_NEAR(r.u[1] / r.u[0], std::cosh(35.0) / std::cosh(40.0), 1e-5);
    // Shallow depth against the hyperbolic functions computed here.
    const float hs = 0.5F;
    const float k = WaveNumberFromFrequency(0.8F, 1.0F, hs);
    const OneWave s = one(0.8F, k, 0.01F);
    const WaveResults q = at(s.field(1), 0.0F, {0, 0, -0.3F}, hs);
    EXPECT_NEAR(q.u[0], k * 0.01 / 0.8 * std::cosh(k * (hs - 0.3)) / std::cosh(k * hs), 1e-7);
    EXPECT_NEAR(q.wt[0], -k * 0.01 * std::sinh(k * (hs - 0.3)) / std::cosh(k * hs), 1e-7);
}

// The regular Stokes wave of order 5, steepness e = 0.05, k = 1: at sampled phases where the
// surface lies below the mean level (the kinematics there are evaluated at the surface),
// the kinematic condition eta_t + u eta_x - w = 0 (eta_t = -c eta_x) and the dynamic
// condition phi_t + (u^2 + w^2)/2 + eta = const hold to fifth order.
TEST(StokesWave, SatisfiesBothFreeSurfaceConditions) {
    const float e = 0.05F;
    const OneWave o = one(0.0F, 1.0F, e);
    const WaveField f = o.field(3, 5);
    const double c = std::sqrt(1.0 + e * e + 1.25 * std::pow(e, 4.0));
    double kin = 0.0, dmin = 1e9, dmax = -1e9;
    int troughs = 0;
    for (int i = 0; i < 360; ++i) {
        const float x = static_cast<float>(i) * std::numbers::pi_v<float> / 180.0F;
        const WaveResults s = at(f, 0.0F, {x, 0, 0}, 0.0F, 0, 1);
        if (s.eta[0] >= 0.0F) continue;
        const WaveResults r = at(f, 0.0F, {x, 0, s.eta[0]});
        const double etax = r.dx[0];
        kin = std::max(kin, std::abs(-c * etax + r.u[0] * etax - r.w[0]));
        const double dyn = r.phit[0] + 0.5 * (r.u[0] * r.u[0] + r.w[0] * r.w[0]) + r.eta[0];
        dmin = std::min(dmin, dyn);
        dmax = std::max(dmax, dyn);
        ++troughs;
    }
    EXPECT_GT(troughs, 150);
    // O(e^6), some 2e-7 here; the third-order term 27/40 instead of 5/8 leaves 6e-6 and 1e-5.
    EXPECT_LT(kin, 1e-6);
    EXPECT_LT(dmax - dmin, 1e-6);
}

TEST(StokesWave, AccelerationsAreTheTimeDerivativesOfTheVelocities) {
    const OneWave o = one(0.0F, 1.0F, 0.12F);
    const WaveField f = o.field(3, 5);
    const float dt = 2e-3F;
    const std::vector<float> p{0.3F, 0.0F, -0.2F};
    const WaveResults a = at(f, 1.0F - dt, p), b = at(f, 1.0F + dt, p), m = at(f, 1.0F, p);
    EXPECT_NEAR(m.ut[0], (b.u[0] - a.u[0]) / (2 * dt), 2e-5);
    EXPECT_NEAR(m.wt[0], (b.w[0] - a.w[0]) / (2 * dt), 2e-5);
    EXPECT_NEAR(m.phit[0], (b.phi[0] - a.phi[0]) / (2 * dt), 2e-5);
    // Order 1 is the linear deep-water wave.
    const WaveResults l = at(o.field(3, 1), 0.0F, {0, 0, 0});
    EXPECT_NEAR(l.eta[0], 0.12F, 1e-7);
}

TEST(SecondOrderWave, SingleModeAndCoefficients) {
    // One mode: eta = A cos(theta) + A^2 (C5 cos 2 theta + C4); deep water C5 = k / 2, C4 = 0.
    const int N = 1;
    std::vector<float> prm(static_cast<std::size_t>(4 * N * N + 7 * N + 2), 0.0F);
    prm[0] = 1.0F;
    prm[1] = 0.0F;
    prm[2] = 0.05F;  // MODE_AMP
    prm[3] = 0.0F;   // MODE_PHASE
    prm[4] = 0.8F;   // MODE_FREQ
    ASSERT_TRUE(SecondOrderWaveCoefs(prm, 0.0F));
    EXPECT_NEAR(prm[5], 0.64F, 1e-6);       // k = w^2
    EXPECT_NEAR(prm[6], 0.0F, 1e-6);        // mean level
    EXPECT_NEAR(prm[7], 0.32F, 1e-6);       // k / 2
    EXPECT_NEAR(prm[8], 0.0F, 1e-6);        // potential
    OneWave o;
    o.s = {0.0F};
    o.c = {1.0F};
    o.prm = prm;
    WaveField f = o.field(5);
    const WaveResults r = at(f, 0.0F, {0.4F, 0, 0}, 0.0F, 0, 1);
    const double th = 0.64 * 0.4;
    EXPECT_NEAR(r.eta[0], 0.05 * std::cos(th) + 0.0025 * 0.32 * std::cos(2 * th), 1e-7);
    // Finite depth: the mode's wave number is the finite-depth one.
    prm[4] = 0.8F;
    ASSERT_TRUE(SecondOrderWaveCoefs(prm, 0.5F));
    EXPECT_NEAR(prm[5], WaveNumberFromFrequency(0.8F, 1.0F, 0.5F), 1e-6);
    EXPECT_GT(prm[5], 0.64F * 1.1F);
}

TEST(SecondOrderWave, VanishingDifferenceDenominatorIsRefused) {
    // k1 - k2 = 1, h = 1: g (k1 - k2) tanh((k1 - k2) h) = (w1 - w2)^2 when w1 - w2 = sqrt(tanh 1).
    const float w1 = 1.5F, w2 = 1.5F - std::sqrt(std::tanh(1.0F));
    float sum = 0.0F, diff = 7.0F;
    EXPECT_FALSE(SecondOrderPairPotCoefs(1.0F, 1.0F, 2.0F, 1.0F, w1, w2, sum, diff));
    EXPECT_EQ(diff, 0.0F);
    EXPECT_TRUE(std::isfinite(sum));
    // Equal modes: the difference potential is a constant, its coefficient 0.
    EXPECT_TRUE(SecondOrderPairPotCoefs(1.0F, 1.0F, 0.8F, 0.8F, 0.9F, 0.9F, sum, diff));
    EXPECT_EQ(diff, 0.0F);
    // The pair coefficients are symmetric in their sum terms.
    float s1, d1, s2, d2;
    SecondOrderPairElevCoefs(1.0F, 2.0F, 0.6F, 0.9F, 0.75F, 0.95F, s1, d1);
    SecondOrderPairElevCoefs(1.0F, 2.0F, 0.9F, 0.6F, 0.95F, 0.75F, s2, d2);
    EXPECT_NEAR(s1, s2, 1e-6);
    // Deep water self coefficients.
    float second, mean, pot, zero;
    SecondOrderSelfElevCoefs(1.0F, 1000.0F, 0.5F, std::sqrt(0.5F), second, mean);
    SecondOrderSelfPotCoef(1.0F, 1000.0F, 0.5F, std::sqrt(0.5F), pot, zero);
    EXPECT_NEAR(second, 0.25F, 1e-6);
    EXPECT_NEAR(mean, 0.0F, 1e-6);
    EXPECT_NEAR(pot, 0.0F, 1e-6);
}

TEST(EvalIncidentWave, CalmWaterAndUnknownKinds) {
    const OneWave o = one(1.0F, 1.0F, 1.0F);
    const WaveResults r = at(o.field(0), 0.0F, {0, 0, 0});
    EXPECT_EQ(r.eta[0], 0.0F);
    EXPECT_EQ(r.u[0], 0.0F);
    const auto stop = testing::run_to_stop([&] { at(o.field(9), 0.0F, {0, 0, 0}); });
    ASSERT_TRUE(stop.code.has_value());
    EXPECT_EQ(*stop.code, 1);
    EXPECT_NE(stop.out.find("ERROR - EvalIncidentWave: ISEA="), std::string::npos);
    EXPECT_NE(stop.out.find("LOGIC ERROR in EvalIncidentWave"), std::string::npos);
}

TEST(EvalIncidentWave, ModeTableReproducesTheLinearComponent) {
    OneWave o;
    o.prm = {1, 1, 1.0F, 0.0F, 0.5F, 0.2F, 1.0F, 0.0F};  // KX KY AMP PHASE FREQ HEAD
    const WaveResults m = at(o.field(4), 0.7F, {0.3F, 0, -0.4F});
    const OneWave l = one(1.0F, 1.0F, 0.5F, 0.0F, 0.2F);
    const WaveResults r = at(l.field(1), 0.7F, {0.3F, 0, -0.4F});
    EXPECT_NEAR(m.eta[0], r.eta[0], 1e-6);
    EXPECT_NEAR(m.u[0], r.u[0], 1e-6);
    EXPECT_NEAR(m.wt[0], r.wt[0], 1e-6);
}

// Within 0.9 of its reach, a far point's elevation is that of the point at the same phase
// near the origin to 1% of the amplitude, for every kind built from phases k x (harmonics
// counted); calm water has no limit.
TEST(PhaseReach, AFarPointWithinTheReachKeepsItsElevation) {
    struct Case {
        const char* what;
        int isea, nwaves;
        double k, a;  // the base wave number and the amplitude
        OneWave wave;
    };
    std::vector<float> second(13, 0.0F);
    second[0] = 1.0F, second[2] = 0.05F, second[4] = 0.8F;
    ASSERT_TRUE(SecondOrderWaveCoefs(second, 0.0F));
    OneWave modes;
    modes.prm = {1, 1, 0.6F, 0.8F, 0.5F, 0.2F, 1.0F, 0.0F};  // KX KY AMP PHASE FREQ HEAD
    OneWave so;
    so.s = {0.0F}, so.c = {1.0F}, so.prm = second;
    const std::vector<Case> cases{
        {"linear", 1, 0, 1.7, 0.5, one(1.3F, 1.7F, 0.5F, 0.0F, 0.3F)},
        {"Stokes order 5", 3, 5, 1.0, 0.05, one(1.0F, 1.0F, 0.05F)},
        {"mode table", 4, 0, 0.6, 0.5, modes},
        {"second order", 5, 0, 0.64, 0.05, so},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WaveField f = c.wave.field(c.isea, c.nwaves);
        const double reach = PhaseReach(f, 0.01);
        ASSERT_TRUE(std::isfinite(reach));
        const auto far = static_cast<float>(0.9 * reach);
        const auto near = static_cast<float>(std::remainder(c.k * far, 2.0 * std::numbers::pi) / c.k);
        const float e_far = at(f, 0.0F, {far, 0, 0}, 0.0F, 0, 1).eta[0];
        const float e_near = at(f, 0.0F, {near, 0, 0}, 0.0F, 0, 1).eta[0];
        EXPECT_NEAR(e_far, e_near, 0.01 * c.a) << reach;
    }
    EXPECT_TRUE(std::isinf(PhaseReach(one(1.0F, 1.0F, 0.5F).field(0), 0.01)));
}

TEST(WaveScaling, SmoothStepBetweenBreakpoints) {
    const std::vector<int> stp{1, 101};
    const std::vector<float> fac{0.0F, 1.0F};
    float f = 0, r = 0;
    WaveScaleFactor(2, stp, fac, 0.1F, 51, f, r);
    EXPECT_NEAR(f, 0.5F, 1e-6);
    EXPECT_NEAR(r, 0.15F, 1e-6);
    WaveScaleFactor(2, stp, fac, 0.1F, 101, f, r);
    EXPECT_EQ(f, 1.0F);
    EXPECT_EQ(r, 0.0F);
    WaveScaleFactor(0, stp, fac, 0.1F, 51, f, r);
    EXPECT_EQ(f, 1.0F);
    WaveScaleFactorAtTime(2, stp, fac, 0.0F, 0.1F, 5.0F, f, r);
    EXPECT_NEAR(f, 0.5F, 1e-6);
    EXPECT_NEAR(r, 0.15F, 1e-6);
}

TEST(WaveLine, ElevationDerivativesAndCelerity) {
    const OneWave o = one(1.0F, 1.0F, 1.0F);
    const std::vector<double> xyz{0, 0, 0};
    std::vector<double> eta(1), d1(1), d2(1), d3(1), sl(1), rt(1), cel(1);
    std::vector<int> flag(1);
    const std::array<double, 2> along{1.0, 0.0}, across{0.0, 1.0};
    IncidentWaveElev(0.0, o.field(1), 1, xyz, along, eta, d1, d2, d3);
    EXPECT_NEAR(eta[0], 1.0, 1e-12);
    EXPECT_NEAR(d2[0], -1.0, 1e-12);
    IncidentWaveCelerity(0, 0.0, o.field(1), 1, xyz, along, eta, sl, rt, cel, flag);
    EXPECT_NEAR(cel[0], 1.0, 1e-9);
    EXPECT_EQ(flag[0], 0);
    IncidentWaveCelerity(0, 0.0, o.field(1), 1, xyz, across, eta, sl, rt, cel, flag);
    EXPECT_EQ(cel[0], 100.0);
    EXPECT_EQ(flag[0], 1);
    core::UnitCapture cap(6);
    IncidentWaveElev(0.0, o.field(3, 2), 1, xyz, along, eta, d1, d2, d3);
    EXPECT_EQ(eta[0], 0.0);
    EXPECT_NE(cap.text().find("LOGIC ERROR - Regular stokes waves not supported in IncidentWaveElev()"),
              std::string::npos);
}

}  // namespace
}  // namespace zeview::seaway

namespace zeview::seaway {
namespace {

// A Bretschneider seaway set up as after a read.
void spectral_seaway() {
    SeawayDefinition& sd = seaway_definition();
    sd.ISEA = 2;
    sd.SEAPRM = {0.04F, 25.0F, 0, 0, 0, 0};
    sd.NFREQ = 30;
    sd.NHEAD = 3;
    sd.SEAHD = 45.0F;
    int st = 0;
    AllocSpectralWave(0.3F, SpectralOptions{}, SecondBand{}, 0, 417, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(sd.NWAVE, 90);
}

// The incident wave at the CG and the origin over many steps of a long record, the sea
// ramped up and half down again: each step against the sum of the components in double
// precision, the smooth step between breakpoints applied to the amplitudes.
TEST(IncidentWaveAtCGandOrigin, EveryStepOfARampedSpectralSea) {
    spectral_seaway();
    const SeawayDefinition& sd = seaway_definition();
    WaveComponentArrays& w = wave_component_arrays();
    int st = 0;
    AllocWaveScaling(3, st);
    ASSERT_EQ(st, 0);
    seaway_definition().NWSC = 3;
    w.WSCSTP = {1, 401, 801};
    w.WSCFAC = {0.0F, 1.0F, 0.5F};
    const int first = 5;
    const std::size_t n = 1300;  // past the last breakpoint, over blocks of any size
    const float dt = 0.05F;
    std::vector<float> time(n), cg(3 * n), wcg(n), wor(n);
    for (std::size_t i = 0; i < n; ++i) {
        time[i] = 1.0e4F + dt * static_cast<float>(i);
        cg[3 * i] = 3.0F * std::sin(0.01F * static_cast<float>(i));
        cg[3 * i + 1] = 2.0F * std::cos(0.013F * static_cast<float>(i));
        cg[3 * i + 2] = 0.1F;
    }
    IncidentWaveAtCGandOrigin(dt, first, time, cg, wcg, wor);
    double amax = 0.0;
    for (int j = 0; j < sd.NWAVE; ++j) amax += std::fabs(w.AMPW0[static_cast<std::size_t>(j)]);
    for (std::size_t i = 0; i < n; ++i) {
        const int step = first + static_cast<int>(i);
        const std::size_t b = step < 401 ? 0 : 1;
        const double u = std::clamp((step - w.WSCSTP[b]) / double(w.WSCSTP[b + 1] - w.WSCSTP[b]), 0.0, 1.0);
        const double f = w.WSCFAC[b] + (3 * u * u - 2 * u * u * u) * (w.WSCFAC[b + 1] - w.WSCFAC[b]);
        double at_cg = 0.0, at_origin = 0.0;
        for (int jj = 0; jj < sd.NWAVE; ++jj) {
            const auto j = static_cast<std::size_t>(jj);
            const double k = w.WAVNUMW[j], ph = w.PHASEW[j] - double(w.FREQW[j]) * time[i];
            const double along = cg[3 * i] * double(w.COSHEADW[j]) + cg[3 * i + 1] * double(w.SINHEADW[j]);
            at_cg += w.AMPW0[j] * std::cos(k * along + ph);
            at_origin += w.AMPW0[j] * std::cos(ph);
        }
        ASSERT_NEAR(wcg[i], f * at_cg, 2e-6 * amax) << "step " << step;
        ASSERT_NEAR(wor[i], f * at_origin, 2e-6 * amax) << "step " << step;
    }
    // The held amplitudes are those of the last step, as after an evaluation step by step.
    EXPECT_FLOAT_EQ(w.AMPW[0], 0.5F * w.AMPW0[0]);
}

TEST(SetUpReadSeaway, EchoedComponentsDifferingFromTheRebuildAreReported) {
    spectral_seaway();
    {
        core::UnitCapture cap(6);
        SetUpReadSeaway(0.3F, 417);
        EXPECT_EQ(cap.text(), "");
    }
    WaveComponentArrays& w = wave_component_arrays();
    w.AMPW0[6] *= 1.001F;
    const std::vector<float> held = w.AMPW0;
    core::UnitCapture cap(6);
    SetUpReadSeaway(0.3F, 417);
    EXPECT_NE(cap.text().find("WRN??? - The seaway rebuilt from its spectrum differs from the echoed wave component     7;"),
              std::string::npos)
        << cap.text();
    EXPECT_EQ(wave_component_arrays().AMPW0, held);  // the echoed components stay
    EXPECT_EQ(seaway_definition().NWAVE, 90);
}

TEST(SetUpReadSeaway, SpectralSeawayWithoutComponentsIsRebuilt) {
    SeawayDefinition& sd = seaway_definition();
    sd.ISEA = 8;
    sd.SEAPRM = {0.04F, 25.0F, 3.3F, 0, 0, 0};
    sd.NFREQ = 20;
    sd.NHEAD = 2;
    sd.NWSC = 3;
    int st = 0;
    AllocWaveScaling(3, st);
    WaveComponentArrays& w = wave_component_arrays();
    w.WSCSTP = {300, 100, 200};
    w.WSCFAC = {1.0F, 0.0F, 0.5F};
    SetUpReadSeaway(0.0F, 417);
    EXPECT_EQ(sd.NHEAD, 3);
    EXPECT_EQ(sd.NWAVE, 60);
    EXPECT_NEAR(w.PHASEW[0], -135.1F * 3.1415927F / 180.0F, 1e-6);
    EXPECT_NEAR(w.WAVNUMW[5], w.FREQW[5] * w.FREQW[5], 1e-6);
    EXPECT_EQ(w.WSCSTP, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(w.WSCFAC, (std::vector<float>{0.0F, 0.5F, 1.0F}));
}

TEST(SeawayRecord, RoundTripAndGravityCheck) {
    spectral_seaway();
    const WaveComponentArrays before = wave_component_arrays();
    const int n = GetSeaway();
    EXPECT_EQ(n, 4 * 90 + 4 + 1);
    std::vector<float> rec(static_cast<std::size_t>(n));
    GetZEMASeaway(rec, 0.3F, 9.81F, 100.0F);
    EXPECT_EQ(rec[0], 2.0F);
    EXPECT_FLOAT_EQ(rec[2], 30.0F);
    float depth = 0.0F;
    int status = 0;
    core::UnitCapture cap(6);
    SetSpectrum(rec, depth, 9.81F, 100.0F, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(depth, 0.3F);
    EXPECT_EQ(seaway_definition().ISEA, 1);
    const WaveComponentArrays& w = wave_component_arrays();
    for (std::size_t i = 0; i < 90; ++i) {
        EXPECT_NEAR(w.FREQW[i], before.FREQW[i], 1e-6 * before.FREQW[i]);
        EXPECT_NEAR(w.AMPW0[i], before.AMPW0[i], 1e-6 * before.AMPW0[i]);
        EXPECT_NEAR(w.PHASEW[i], before.PHASEW[i], 1e-5);
        EXPECT_NEAR(w.HEADW[i], before.HEADW[i], 1e-5);
    }
    rec[1] = 11.0F;
    SetSpectrum(rec, depth, 9.81F, 100.0F, 0, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(cap.text().find("ERROR in SetSpectrum : gravity constant in seaway definition ="), std::string::npos);
}

TEST(PointSubmergence, WetAndDryPoints) {
    const std::array<float, 3> r{0, 0, 0}, c{0, 0, 0};
    const std::array<float, 9> eye{1, 0, 0, 0, 1, 0, 0, 0, 1};
    OneWave o = one(1.0F, 1.0F, 0.0F);  // waves of zero height: the mean level is the surface
    const std::vector<float> pts{0, 0, 0.00005F, 0, 0, 0.0002F, 0, 0, -0.5F};
    std::vector<int> wet(3);
    std::vector<float> head(3), depth(3);
    PointSubmergence(r, 0.0F, c, eye, o.field(1), 0.0F, 0.0F, 3, pts, 0, wet, head, depth);
    EXPECT_EQ(wet, (std::vector<int>{1, 0, 1}));
    EXPECT_FLOAT_EQ(depth[2], 0.5F);
    PointSubmergence(r, 0.0F, c, eye, o.field(1), 0.0F, 0.0F, 3, pts, 2, wet, head, depth);
    EXPECT_EQ(wet, (std::vector<int>{0, 0, 0}));
    PointSubmergence(r, 0.0F, c, eye, o.field(0), 0.0F, 0.0F, 3, pts, 0, wet, head, depth);
    EXPECT_EQ(wet, (std::vector<int>{0, 0, 1}));
}

}  // namespace
}  // namespace zeview::seaway
