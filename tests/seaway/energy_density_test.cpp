// Spectra against the published formulas (tools/gen_seaway_refs.py), their zeroth moment
// within the discretisation, the dispersion relation against an independent root search,
// the spectral components and the range search of a two-peaked spectrum.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {
namespace {

constexpr float HS = 0.04F, TP = 25.0F, GAMMA = 3.3F;

struct SpectrumRef {
    std::string name;
    double w, s, tol, m0;
};

std::vector<SpectrumRef> energy_density_refs() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/seaway/energy_density_refs.tsv");
    std::vector<SpectrumRef> v;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        SpectrumRef r;
        ls >> r.name >> r.w >> r.s >> r.tol >> r.m0;
        v.push_back(r);
    }
    return v;
}

// The program's ordinate of a case at w: the spectra through the band discretisation with a
// given range (its first frequency is w), Pierson-Moskowitz through SPECTR.
float ordinate(const std::string& name, float w) {
    if (name == "pm_height") {
        float s = 0.0F;
        SPECTR(6, 1.0F, std::span<const float>(&w, 1), HS, 0.0F, 0.0F, std::span<float>(&s, 1));
        return s;
    }
    int isea = 2;
    std::array<float, 6> p{HS, TP, 0.0F, 0.0F, 0.0F, 0.0F};
    if (name == "jonswap") {
        isea = 8;
        p = {HS, TP, GAMMA, 0.0F, 0.0F, 0.0F};
    } else if (name == "ochi") {
        isea = 7;
        p = {0.03F, 30.0F, 3.0F, 0.02F, 12.0F, 1.5F};
    }
    std::vector<float> W(2), S(2);
    int mode = 1;
    DiscretiseSpectrum(1.0F, isea, p, 2, W, S, mode, 0.0F, {w, 2.0F * w});
    EXPECT_EQ(mode, 2);
    EXPECT_FLOAT_EQ(W[0], w);
    return S[0];
}

TEST(Spectra, OrdinatesFollowThePublishedFormulas) {
    const auto refs = energy_density_refs();
    ASSERT_EQ(refs.size(), 48u);
    std::map<std::string, double> peak;
    for (const auto& r : refs) peak[r.name] = std::max(peak[r.name], r.s);
    for (const auto& r : refs) {
        const double s = ordinate(r.name, static_cast<float>(r.w));
        EXPECT_NEAR(s, r.s, r.tol * r.s + 2e-3 * peak[r.name]) << r.name << " at w = " << r.w;
    }
}

double sum_half_squares(const std::vector<float>& a, int n) {
    double m = 0.0;
    for (int i = 0; i < n; ++i) m += 0.5 * static_cast<double>(a[static_cast<std::size_t>(i)]) * a[static_cast<std::size_t>(i)];
    return m;
}

TEST(Spectra, ZerothMomentIsTheSignificantHeightSquaredOver16) {
    const double m0 = HS * HS / 16.0;
    // Bretschneider components of the simulator: 80 frequencies, 5 headings over -90..90.
    {
        std::vector<float> f(400), p(400), a(400), h(400);
        int nhead = 5, nwave = 0;
        SpectralWaveComponents(1.0F, {HS, TP, 0, 0, 0, 0}, 0.0F, 0.0F, 80, nhead, 1, nwave, f, p, a, h);
        ASSERT_EQ(nwave, 400);
        // The range ends where the density is a thousandth of the peak, and the program's
        // constant 486.0 stands for 5/16 (2 pi)^4 = 487.05: within 2 percent.
        EXPECT_NEAR(sum_half_squares(a, nwave), m0, 0.02 * m0);
    }
    // Bands of the spectral options: JONSWAP from height and period, two-mode Ochi-Hubble.
    struct Band {
        int isea;
        std::array<float, 6> p;
        double m0;
    };
    const Band bands[] = {{8, {HS, TP, GAMMA, 0, 0, 0}, m0},
                          {2, {HS, TP, 0, 0, 0, 0}, m0},
                          {7, {0.03F, 30.0F, 3.0F, 0.02F, 12.0F, 1.5F}, (0.03 * 0.03 + 0.02 * 0.02) / 16.0}};
    for (const Band& b : bands) {
        for (const int distopt : {0, 1}) {
            std::vector<float> f(240), p(240), a(240), h(240);
            int nhead = 3, nwave = 0;
            SpectralOptions opt;
            opt.distopt = distopt;
            opt.phaseoption = 4;
            core::UnitCapture cap(6);
            ASSERT_TRUE(ReadWavePhaseFile(1.0F, b.isea, b.p, 0.0F, 0.0F, {0.0F, 0.0F}, 80, nhead, 1, nwave, f, p, a, h, opt));
            ASSERT_EQ(nwave, 240);
            EXPECT_NEAR(sum_half_squares(a, nwave), b.m0, 0.02 * b.m0) << "kind " << b.isea << " distopt " << distopt;
        }
    }
    // Pierson-Moskowitz of the height: its integral on a fine grid.
    std::vector<float> w(20000), s(20000);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = 0.05F + 0.002F * static_cast<float>(i);
    SPECTR(6, 1.0F, w, HS, 0.0F, 0.0F, s);
    double m = 0.0;
    for (std::size_t i = 1; i < w.size(); ++i) m += 0.5 * (s[i] + s[i - 1]) * (w[i] - w[i - 1]);
    EXPECT_NEAR(m, m0, 0.01 * m0);
}

TEST(Spectra, Edges) {
    // Kind 2 with H = 1, T = 10: A = 0.0486, B = 0.19482; at the peak A / w^5 e^-1.25.
    const float wp = 6.2831853F / 10.0F;
    float s = 0.0F;
    SPECTR(2, 1.0F, std::span<const float>(&wp, 1), 1.0F, 10.0F, 0.0F, std::span<float>(&s, 1));
    EXPECT_NEAR(s, 0.0486 / std::pow(wp, 5.0) * std::exp(-0.19482 / std::pow(wp, 4.0)), 1e-6 * s);
    // Far below the peak the ordinate is exactly 0.
    const float low = 0.05F;
    SPECTR(2, 1.0F, std::span<const float>(&low, 1), 1.0F, 10.0F, 0.0F, std::span<float>(&s, 1));
    EXPECT_EQ(s, 0.0F);
    // Kind 5 at the peak: the Pierson-Moskowitz shape times exactly P3.
    SPECTR(5, 1.0F, std::span<const float>(&wp, 1), 0.01F, wp, 3.3F, std::span<float>(&s, 1));
    EXPECT_NEAR(s, 6.2832 * 0.01 / std::pow(wp, 5.0) * std::exp(-1.25) * 3.3, 1e-5 * s);
}

TEST(Dispersion, AgreesWithAnIndependentRootSearchAtTenDepths) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/seaway/dispersion_refs.tsv");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        double w, h, k;
        ls >> w >> h >> k;
        EXPECT_NEAR(WaveNumberFromFrequency(static_cast<float>(w), 1.0F, static_cast<float>(h)), k, 2e-5 * k)
            << "w " << w << " h " << h;
        ++n;
    }
    EXPECT_EQ(n, 20);
    // Deep water, and depths where k0 h > 2 pi, give w^2 / g exactly.
    EXPECT_EQ(WaveNumberFromFrequency(0.7F, 1.0F, 0.0F), 0.7F * 0.7F);
    EXPECT_EQ(WaveNumberFromFrequency(2.0F, 2.0F, 10.0F), 2.0F);
    EXPECT_NEAR(WaveNumberFromFrequency(0.5F, 1.0F, 1.0F), 0.52181, 2e-5);
}

TEST(SpectralComponents, HeadingsPhasesAndRealisations) {
    std::vector<float> f(500), p(500), a(500), h(500);
    int nhead = 4, nwave = 0;
    SpectralWaveComponents(1.0F, {1.0F, 10.0F, 0, 0, 0, 0}, 30.0F, 10.0F, 80, nhead, 1, nwave, f, p, a, h);
    EXPECT_EQ(nhead, 5);
    EXPECT_EQ(nwave, 400);
    EXPECT_FLOAT_EQ(p[0], -135.1F);
    EXPECT_FLOAT_EQ(p[1], -41.3F);
    // Offsets -20 .. 20 degrees about the main heading; every heading repeats the frequencies.
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(h[static_cast<std::size_t>(80 * j)], 30.0F + 10.0F * static_cast<float>(j - 2), 1e-4);
    EXPECT_EQ(f[80], f[0]);
    // Frequency 40 is the modal frequency.
    EXPECT_NEAR(f[39], 0.62831853F, 1e-5);
    // Realisation 2 shifts by one entry; 0 and below never index before the table.
    for (const auto& [rlz, first] : std::vector<std::pair<int, float>>{{2, -41.3F}, {0, -35.2F}, {-1, -146.1F}, {272, -135.1F}}) {
        int nh = 1, nw = 0;
        SpectralWaveComponents(1.0F, {1.0F, 10.0F, 0, 0, 0, 0}, 0.0F, 0.0F, 80, nh, rlz, nw, f, p, a, h);
        EXPECT_FLOAT_EQ(p[0], first) << "realisation " << rlz;
    }
    // The older builder: component 101 repeats the phase of component 1.
    int nh = 3, nw = 0;
    SpectralWaveComponentsOld(1.0F, 1.0F, 0.0F, 0.0F, 80, nh, nw, f, p, a, h);
    EXPECT_EQ(nw, 240);
    EXPECT_EQ(p[100], p[0]);
    EXPECT_FLOAT_EQ(p[0], -135.1F);
    // Three headings over -90..90: the outer offsets are 1.05 h0, h0 = 90 / 1.6 degrees.
    EXPECT_NEAR(h[0], -1.05 * 90.0 / 1.6, 1e-3);
    EXPECT_NEAR(h[80], 0.0, 1e-4);
    EXPECT_NEAR(h[160], 1.05 * 90.0 / 1.6, 1e-3);
}

TEST(SpectralComponents, TwoPeakedRangeKeepsTheSecondPeak) {
    // Modes at T = 30 and T = 5: twice the lower modal frequency lies far below the upper.
    const std::array<float, 6> p{0.03F, 30.0F, 3.0F, 0.02F, 5.0F, 3.0F};
    std::vector<float> W(60), S(60);
    int mode = 2;
    DiscretiseSpectrum(1.0F, 7, p, 60, W, S, mode, 0.0F, {0.0F, 0.0F});
    const float wh = 6.2831853F / 5.0F;
    EXPECT_GT(W[59], wh);
    // The upper end lies past the second peak, where the density is down to the cutoff.
    float smax = 0.0F;
    for (float s : S) smax = std::max(smax, s);
    EXPECT_LE(S[59], 0.0011F * smax);
}

TEST(SpectralComponents, PhaseOptionsZeroAndFour) {
    std::vector<float> f(80), p(80), a(80), h(80);
    // Option 0 without perturbation takes PHASETAB271 from entry R - 1; option 4 repeats
    // its phases for the same realisation.
    SpectralOptions opt;
    opt.phaseoption = 0;
    int nhead = 1, nwave = 0;
    ASSERT_TRUE(ReadWavePhaseFile(1.0F, 2, {0.04F, 25.0F, 0, 0, 0, 0}, 0.0F, 0.0F, {0.0F, 0.0F}, 80, nhead, 2, nwave,
                                  f, p, a, h, opt));
    EXPECT_FLOAT_EQ(p[0], -41.3F);
    opt.phaseoption = 4;
    std::vector<float> p2(80);
    nwave = 0;
    ASSERT_TRUE(ReadWavePhaseFile(1.0F, 2, {0.04F, 25.0F, 0, 0, 0, 0}, 0.0F, 0.0F, {0.0F, 0.0F}, 80, nhead, 3, nwave,
                                  f, p, a, h, opt));
    nwave = 0;
    ASSERT_TRUE(ReadWavePhaseFile(1.0F, 2, {0.04F, 25.0F, 0, 0, 0, 0}, 0.0F, 0.0F, {0.0F, 0.0F}, 80, nhead, 3, nwave,
                                  f, p2, a, h, opt));
    EXPECT_EQ(p, p2);
}

TEST(SpectralComponents, UniformRandomSeeds) {
    // Seeds 0 and -696969 start the same sequence, whatever was drawn in between.
    int s1 = 0;
    std::vector<float> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(UniformRandom(s1));
    int s2 = -696969;
    for (int i = 0; i < 50; ++i) b.push_back(UniformRandom(s2));
    EXPECT_EQ(a, b);
    for (const float u : a) {
        EXPECT_GT(u, 0.0F);
        EXPECT_LT(u, 1.0F);
    }
}

}  // namespace
}  // namespace zeview::seaway
