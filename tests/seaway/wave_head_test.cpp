// wave_head_test.cpp: the short evaluation for pressure sums (elevation and pressure head
// alone) against the full evaluation of the same linear seaway: deep water with and without
// the decay, finite depth, depth measured from the mean level or the local surface, points
// above and below the surface, a scaling rate; and the kinds without a short form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <vector>

#include "seaway/evaluation.hpp"

namespace zeview::seaway {
namespace {

// A spread sea of N components of random frequency, heading, phase and amplitude.
struct Sea {
    std::vector<float> f, p, a, s, c, k;
    float amp_sum = 0.0F, phi_scale = 0.0F;
    Sea(int n, float depth, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> w(0.4F, 2.5F), u(0.0F, 1.0F);
        for (int j = 0; j < n; ++j) {
            const float om = w(rng), head = 2.0F * std::numbers::pi_v<float> * u(rng);
            f.push_back(om);
            p.push_back(6.0F * u(rng) - 3.0F);
            a.push_back(0.02F * u(rng));
            s.push_back(std::sin(head));
            c.push_back(std::cos(head));
            k.push_back(WaveNumberFromFrequency(om, 1.0F, depth));
            amp_sum += a.back();
            phi_scale += a.back() / om;
        }
    }
    WaveField field(int isea, int iekz) const {
        WaveField w;
        w.ISEA = isea;
        w.NWAVE = static_cast<int>(f.size());
        w.FREQW = f, w.PHASEW = p, w.AMPW = a, w.SINHEADW = s, w.COSHEADW = c, w.WAVNUMW = k;
        w.IEKZOPT = iekz;
        return w;
    }
};

// Points from 0.3 above the mean level to 2 below it over a 20 x 20 patch.
std::vector<float> points(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> xy(-10.0F, 10.0F), z(-2.0F, 0.3F);
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.insert(v.end(), {xy(rng), xy(rng), z(rng)});
    return v;
}

TEST(WaveHead, EqualsTheFullEvaluationOfLinearSeas) {
    struct Case {
        int isea, iekz, zref;
        float depth, rate;
    };
    const std::vector<Case> cases{{2, 1, 1, 0.0F, 0.0F},  {2, 1, 0, 0.0F, 0.3F},  {1, 0, 1, 0.0F, 0.0F},
                                  {7, -1, 1, 0.0F, 0.0F}, {2, 1, 1, 3.0F, 0.0F},  {8, 1, 0, 1.5F, -0.2F},
                                  {2, 1, 1, 40.0F, 0.1F}};
    for (const Case& c : cases) {
        const Sea sea(200, c.depth, 7U + static_cast<unsigned>(c.isea));
        const WaveField f = sea.field(c.isea, c.iekz);
        const std::vector<float> pts = points(300, 3U);
        WaveResults full, head;
        EvalIncidentWave(37.5F, f, c.rate, c.depth, 300, pts, c.zref, 0, full);
        EvalIncidentWaveHead(37.5F, f, c.rate, c.depth, 300, pts, c.zref, head);
        ASSERT_EQ(head.phit.size(), 300U);
        ASSERT_EQ(head.phi.size(), 300U);
        for (std::size_t i = 0; i < 300; ++i) {
            EXPECT_EQ(head.eta[i], full.eta[i]) << i;
            EXPECT_EQ(head.dx[i], full.dx[i]) << i;
            EXPECT_NEAR(head.phit[i], full.phit[i], 1e-5F * sea.amp_sum) << "kind " << c.isea << " depth " << c.depth << " point " << i;
            EXPECT_NEAR(head.phi[i], full.phi[i], 1e-5F * sea.phi_scale) << "kind " << c.isea << " depth " << c.depth << " point " << i;
        }
        EXPECT_TRUE(head.u.empty());   // the kinematics are not computed
    }
}

// A spectral sea's layout: nf frequencies repeated for each of nh headings (component
// j has the wave number of component j - nf), with `extra` components of other frequencies
// behind them (an added band), which break the repetition at the end.
Sea spectral(int nf, int nh, int extra, float depth, unsigned seed) {
    Sea band(nf + extra, depth, seed);
    Sea sea(0, depth, seed);
    std::mt19937 rng(seed + 1U);
    std::uniform_real_distribution<float> u(0.0F, 1.0F);
    auto add = [&](std::size_t i) {
        const float head = 2.0F * std::numbers::pi_v<float> * u(rng);
        sea.f.push_back(band.f[i]);
        sea.k.push_back(band.k[i]);
        sea.p.push_back(6.0F * u(rng) - 3.0F);
        sea.a.push_back(0.02F * u(rng));
        sea.s.push_back(std::sin(head));
        sea.c.push_back(std::cos(head));
        sea.amp_sum += sea.a.back();
        sea.phi_scale += sea.a.back() / sea.f.back();
    };
    for (int h = 0; h < nh; ++h) {
        for (int i = 0; i < nf; ++i) add(static_cast<std::size_t>(i));
    }
    for (int i = nf; i < nf + extra; ++i) add(static_cast<std::size_t>(i));
    return sea;
}

TEST(WaveHead, RepeatedWaveNumbersSumAsTheFullEvaluation) {
    // Decays shared by the headings of one frequency, in deep and finite depth, with and
    // without components behind the repeated ones (3 x 66 + 1: only the last one breaks the
    // repetition).
    struct Case {
        int nf, nh, extra;
        float depth;
    };
    const std::vector<Case> cases{{40, 5, 0, 0.0F}, {40, 5, 7, 0.0F}, {3, 66, 1, 0.0F},
                                  {40, 5, 0, 3.0F}, {13, 9, 2, 3.0F}, {1, 30, 0, 0.0F}};
    for (const Case& c : cases) {
        const Sea sea = spectral(c.nf, c.nh, c.extra, c.depth, 11U);
        const WaveField f = sea.field(2, 1);
        const std::vector<float> pts = points(200, 5U);
        WaveResults full, head;
        EvalIncidentWave(12.5F, f, 0.1F, c.depth, 200, pts, 1, 0, full);
        EvalIncidentWaveHead(12.5F, f, 0.1F, c.depth, 200, pts, 1, head);
        for (std::size_t i = 0; i < 200; ++i) {
            EXPECT_NEAR(head.phit[i], full.phit[i], 1e-5F * sea.amp_sum) << c.nf << " x " << c.nh << " point " << i;
            EXPECT_NEAR(head.phi[i], full.phi[i], 1e-5F * sea.phi_scale) << c.nf << " x " << c.nh << " point " << i;
        }
    }
}

TEST(WaveHead, WhereWetSumsTheHeadAboveTheLevelsAlone) {
    const Sea sea = spectral(20, 5, 3, 0.0F, 21U);
    const WaveField f = sea.field(2, 1);
    const std::vector<float> pts = points(300, 9U);
    WaveResults head, wet;
    EvalIncidentWaveHead(3.0F, f, 0.05F, 0.0F, 300, pts, 1, head);
    // Levels about the surface: some points' elevations lie above theirs, some below.
    std::vector<float> level(300);
    for (std::size_t i = 0; i < 300; ++i) level[i] = (i % 3 == 0 ? 0.5F : -0.5F) * sea.amp_sum * 0.1F;
    EvalIncidentWaveHeadWhereWet(3.0F, f, 0.05F, 0.0F, 300, pts, 1, level, wet);
    int above = 0;
    for (std::size_t i = 0; i < 300; ++i) {
        EXPECT_FLOAT_EQ(wet.eta[i], head.eta[i]) << i;
        if (head.eta[i] > level[i]) {
            ++above;
            EXPECT_FLOAT_EQ(wet.phit[i], head.phit[i]) << i;
        } else {
            EXPECT_EQ(wet.phit[i], 0.0F) << i;
        }
    }
    EXPECT_GT(above, 30);
    EXPECT_LT(above, 270);
    // Without a level for every point, every head.
    EvalIncidentWaveHeadWhereWet(3.0F, f, 0.05F, 0.0F, 300, pts, 1, std::span(level).first(10), wet);
    for (std::size_t i = 0; i < 300; ++i) EXPECT_FLOAT_EQ(wet.phit[i], head.phit[i]) << i;
}

TEST(WaveHead, OneComponentDecaysAsTheExponentialOfDepth) {
    // a = 0.1, k = 1, w = 1 at t = 0, x = 0: dPhi/dt = -a e^{k z} cos(0), depth from the mean level.
    const std::vector<float> f{1.0F}, p{0.0F}, a{0.1F}, s{0.0F}, c{1.0F}, k{1.0F};
    WaveField w;
    w.ISEA = 2;
    w.NWAVE = 1;
    w.FREQW = f, w.PHASEW = p, w.AMPW = a, w.SINHEADW = s, w.COSHEADW = c, w.WAVNUMW = k;
    w.IEKZOPT = 1;
    const std::vector<float> pts{0, 0, -0.5F, 0, 0, -3.0F, 0, 0, -40.0F, 0, 0, 0.05F};
    WaveResults r;
    EvalIncidentWaveHead(0.0F, w, 0.0F, 0.0F, 4, pts, 0, r);
    const std::vector<double> want{-0.1 * std::exp(-0.5), -0.1 * std::exp(-3.0), 0.0, -0.1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r.phit[i], want[i], 3e-8) << i;
}

TEST(WaveHead, KindsWithoutAShortFormGiveTheFullResults) {
    // The regular Stokes wave of order 3.
    const std::vector<float> f{1.0F}, p{0.3F}, a{0.05F}, s{0.0F}, c{1.0F}, k{1.0F};
    WaveField w;
    w.ISEA = 3;
    w.NWAVES = 3;
    w.NWAVE = 1;
    w.FREQW = f, w.PHASEW = p, w.AMPW = a, w.SINHEADW = s, w.COSHEADW = c, w.WAVNUMW = k;
    const std::vector<float> pts{0.4F, 0, -0.5F};
    WaveResults full, head;
    EvalIncidentWave(2.0F, w, 0.0F, 0.0F, 1, pts, 1, 0, full);
    EvalIncidentWaveHead(2.0F, w, 0.0F, 0.0F, 1, pts, 1, head);
    EXPECT_EQ(head.phit, full.phit);
    EXPECT_EQ(head.eta, full.eta);
    EXPECT_EQ(head.u, full.u);
}

}  // namespace
}  // namespace zeview::seaway
