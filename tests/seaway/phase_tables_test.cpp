// The 1009-angle phase table and the bands that read it: its known entries, its length and
// spread, the phases of options 1 and 3 without a phase file and the frequency perturbation
// of options 0 and 2, indices taken modulo the table's length. Expected angles are entries
// of the simulator's table worked by hand (entries 0-9 and 1004-1008).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/fio.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::seaway {
namespace {

// A JONSWAP band of 0.02 and 2.5 (non-dimensional), gamma 3.3, over the range 1.5 to 4.
constexpr std::array<float, 6> JONSWAP{0.02F, 2.5F, 3.3F, 0, 0, 0};
constexpr std::array<float, 2> RANGE{1.5F, 4.0F};

struct Band {
    std::vector<float> freq, phase, amp, head;
    int nwave = 0, nhead = 0;
};

// One band of nfreq x nhead components under the options, with output on the console kept.
Band build(int phaseoption, int distopt, int iwvrlz, int nfreq, int nhead) {
    SpectralOptions opt;
    opt.phaseoption = phaseoption;
    opt.distopt = distopt;
    const auto n = static_cast<std::size_t>(nfreq * (nhead | 1));
    Band b{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n), std::vector<float>(n), 0, nhead};
    core::UnitCapture cap(6);
    EXPECT_TRUE(ReadWavePhaseFile(1.0F, 8, JONSWAP, 0.0F, 10.0F, RANGE, nfreq, b.nhead, iwvrlz, b.nwave, b.freq,
                                  b.phase, b.amp, b.head, opt));
    EXPECT_EQ(cap.text(), "");  // built without a word
    return b;
}

TEST(PhaseTable1009, KnownEntriesLengthAndSpread) {
    const std::span<const float> t = phase_table_1009();
    ASSERT_EQ(t.size(), 1009U);
    const std::pair<std::size_t, float> known[] = {
        {0, -179.5F}, {1, -110.4F}, {2, 30.6F},    {3, -53.9F},   {4, 116.2F},   {5, -117.3F},  {6, 75.8F},  {7, -70.6F},
        {8, -147.1F}, {9, -127.0F}, {1004, 164.3F}, {1005, 90.3F}, {1006, 64.2F}, {1007, 58.7F}, {1008, -154.4F}};
    for (const auto& [i, v] : known) EXPECT_EQ(t[i], v) << "entry " << i;
    // Angles in degrees with one decimal over -179.8 to 179.8, both ends reached.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double tenths = static_cast<double>(t[i]) * 10.0;
        EXPECT_NEAR(tenths, std::round(tenths), 1e-3) << "entry " << i;
    }
    EXPECT_EQ(*std::min_element(t.begin(), t.end()), -179.8F);
    EXPECT_EQ(*std::max_element(t.begin(), t.end()), 179.8F);
    // Scattered without order: about half the neighbours rise, and each half of the circle
    // holds about half the angles.
    std::size_t rising = 0, positive = 0;
    for (std::size_t i = 1; i < t.size(); ++i) rising += t[i] > t[i - 1] ? 1 : 0;
    for (const float v : t) positive += v > 0.0F ? 1 : 0;
    EXPECT_GT(rising, 400U);
    EXPECT_LT(rising, 608U);
    EXPECT_GT(positive, 400U);
    EXPECT_LT(positive, 608U);
    // The short table is another list.
    EXPECT_NE(phase_table_271()[0], t[0]);
}

TEST(PhaseTable1009, PhasesOfEachOptionWithoutAPhaseFile) {
    struct Case {
        const char* what;
        int phaseoption, iwvrlz, nfreq, nhead;
        std::vector<std::pair<std::size_t, float>> phases;  // component (from 0), degrees
    };
    const Case cases[] = {
        {"option 1 from entry R - 1", 1, 1, 6, 1,
         {{0, -179.5F}, {1, -110.4F}, {2, 30.6F}, {3, -53.9F}, {4, 116.2F}, {5, -117.3F}}},
        {"option 1 wraps past entry 1008", 1, 1005, 6, 1,
         {{0, 164.3F}, {1, 90.3F}, {2, 64.2F}, {3, 58.7F}, {4, -154.4F}, {5, -179.5F}}},
        // 101 x 11 components: the 1010th takes entry 0 again.
        {"option 1 over more components than entries", 1, 1, 101, 11,
         {{1004, 164.3F}, {1008, -154.4F}, {1009, -179.5F}, {1013, 116.2F}, {1018, -127.0F}}},
        {"option 1, realisation 0 wraps below entry 0", 1, 0, 6, 1, {{0, -154.4F}, {1, -179.5F}}},
        {"option 3 from entry (R - 1) NFREQ", 3, 2, 4, 3,
         {{0, 116.2F}, {1, -117.3F}, {2, 75.8F}, {3, -70.6F}, {4, -147.1F}, {5, -127.0F}}},
        {"option 3 wraps past entry 1008", 3, 169, 6, 1,
         {{0, -154.4F}, {1, -179.5F}, {2, -110.4F}, {3, 30.6F}, {4, -53.9F}, {5, 116.2F}}},
        // Options 0 and 2 keep the short table.
        {"option 0", 0, 1, 6, 1, {{0, -135.1F}, {1, -41.3F}}},
        {"option 2", 2, 2, 80, 1, {{0, 151.9F}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Band b = build(c.phaseoption, 1, c.iwvrlz, c.nfreq, c.nhead);
        ASSERT_EQ(b.nwave, c.nfreq * (c.nhead | 1));
        for (const auto& [k, v] : c.phases) EXPECT_EQ(b.phase[k], v) << "component " << k;
    }
}

TEST(PhaseTable1009, PerturbationReadsTheOtherTable) {
    // Equal spacing 1.5, 2, ..., 4 (dW 0.5): W(i) moves by 0.5 x 0.4 x T / 180 = T / 900 with
    // T the entry ((R - 1) NFREQ + i - 1) of the perturbation table, i = 2 to 5.
    struct Case {
        const char* what;
        int phaseoption, distopt, iwvrlz;
        std::array<double, 4> entries;  // T of W(2) to W(5)
    };
    const Case cases[] = {
        {"option 0 perturbs by the long table", 0, 3, 1, {-110.4, 30.6, -53.9, 116.2}},
        {"option 2 wraps past entry 1008", 2, 3, 169, {-179.5, -110.4, 30.6, -53.9}},
        {"option 2, clustered asked, range given", 2, 2, 1, {-110.4, 30.6, -53.9, 116.2}},
        {"option 1 perturbs by the short table", 1, 3, 1, {-41.3, -124.8, -148.3, -41.2}},
        {"option 3 perturbs by the short table", 3, 3, 2, {21.3, 101.0, -151.4, 67.5}},
        {"option 4 perturbs by the short table", 4, 3, 1, {-41.3, -124.8, -148.3, -41.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Band plain = build(c.phaseoption, 1, c.iwvrlz, 6, 1);
        const Band moved = build(c.phaseoption, c.distopt, c.iwvrlz, 6, 1);
        std::array<double, 6> w{1.5, 0, 0, 0, 0, 4.0};
        for (std::size_t i = 1; i <= 4; ++i) w[i] = 1.5 + 0.5 * static_cast<double>(i) + c.entries[i - 1] / 900.0;
        for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(moved.freq[i], w[i], 2e-6) << "frequency " << i + 1;
        // The densities stay those of the unmoved frequencies; only the intervals change.
        for (std::size_t i = 0; i < 6; ++i) {
            const double dw = i == 0 ? w[1] - w[0] : i == 5 ? w[5] - w[4] : (w[i + 1] - w[i - 1]) / 2.0;
            const double ratio = static_cast<double>(moved.amp[i]) / static_cast<double>(plain.amp[i]);
            EXPECT_NEAR(ratio * ratio, dw / 0.5, 1e-5) << "amplitude " << i + 1;
        }
        // The phases are those of the option, perturbed or not.
        EXPECT_EQ(moved.phase, plain.phase);
    }
}

}  // namespace
}  // namespace zeview::seaway
