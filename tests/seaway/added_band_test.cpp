// The ADDSEA band in the seaway of a file read: built behind the main band when the seaway
// is rebuilt, and part of the rebuild that the echoed components are compared with.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "modules/env_modules.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {
namespace {

constexpr float DEG = 3.1415927F / 180.0F;

// A Bretschneider main seaway of 30 x 3 components, held without components.
void main_seaway() {
    SeawayDefinition& sd = seaway_definition();
    sd.ISEA = 2;
    sd.SEAPRM = {0.04F, 25.0F, 0, 0, 0, 0};
    sd.NFREQ = 30;
    sd.NHEAD = 3;
    sd.SEAHD = 45.0F;
}

// A JONSWAP band (kind 8) as the read leaves it, non-dimensional: H 0.02, T 2.5, gamma 3.3,
// six frequencies over the range 1.5 to 4, one heading at 120 degrees.
void jonswap_band(int nhead = 1) {
    modules::ADDSEA_DATA& a = modules::addsea_data();
    a.NADDSEA = 1;
    a.ISEA = 8;
    a.SPECPAR = {0.02F, 2.5F, 3.3F, 0, 0, 0};
    a.SEAHD = 120.0F;
    a.SPREAD = 60.0F;
    a.NFREQ = 6;
    a.NHEAD = nhead;
    a.IWVRLZ = 2;
    a.SPEC_FREQ = {1.5F, 4.0F};
}

TEST(AddedBand, RebuiltSeawayHoldsTheBandBehindTheMainOne) {
    main_seaway();
    jonswap_band();
    SetUpReadSeaway(0.0F, 417);
    const SeawayDefinition& sd = seaway_definition();
    const WaveComponentArrays& w = wave_component_arrays();
    ASSERT_EQ(sd.NWAVE, 90 + 6);
    // numpy: W = linspace(1.5, 4, 6); wp = 2 pi / 2.5; alpha = wp^4 H^2 / 16 /
    // (0.06533 gamma^0.8015 + 0.13467); sigma 0.07 up to wp, 0.09 above;
    // S = alpha / W^5 gamma^exp(-(W - wp)^2 / (2 sigma^2 wp^2)) exp(-1.25 (wp / W)^4);
    // a = sqrt(2 S dW), dW = 0.5.
    const std::vector<double> freq{1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
    const std::vector<double> amp{1.506607366e-04, 2.146337386e-03, 5.544844917e-03,
                                  2.861288469e-03, 2.114191095e-03, 1.621848076e-03};
    for (std::size_t j = 0; j < 6; ++j) {
        const std::size_t n = 90 + j;
        EXPECT_NEAR(w.FREQW[n], freq[j], 1e-6) << j;
        EXPECT_NEAR(w.AMPW0[n], amp[j], 1e-5 * amp[j]) << j;  // single precision
        EXPECT_NEAR(w.HEADW[n], 120.0F * DEG, 1e-6) << j;
        EXPECT_NEAR(w.COSHEADW[n], -0.5, 1e-6) << j;
        EXPECT_NEAR(w.WAVNUMW[n], freq[j] * freq[j], 1e-5) << j;  // deep water
        EXPECT_LE(std::abs(w.PHASEW[n]), 3.1415927F) << j;         // radians
    }
    // The main band stays where it was built.
    EXPECT_NEAR(w.HEADW[45], 45.0F * DEG, 0.8F);
}

TEST(AddedBand, EvenHeadingCountIsBuiltOddAndWrittenBack) {
    main_seaway();
    jonswap_band(2);
    SetUpReadSeaway(0.0F, 417);
    EXPECT_EQ(seaway_definition().NWAVE, 90 + 6 * 3);
    EXPECT_EQ(modules::addsea_data().NHEAD, 3);
}

TEST(AddedBand, NoBandOrNoSpectralKindLeavesTheMainSeawayAlone) {
    for (const int kind : {0, 5}) {
        main_seaway();
        jonswap_band();
        modules::addsea_data().ISEA = kind;
        SetUpReadSeaway(0.0F, 417);
        EXPECT_EQ(seaway_definition().NWAVE, 90) << kind;
    }
}

TEST(AddedBand, EchoedComponentsWithoutTheBandDifferFromTheRebuild) {
    main_seaway();
    jonswap_band();
    int st = 0;
    // Echoed as a simulator without the band would have written them.
    AllocSpectralWave(0.0F, SpectralOptions{}, SecondBand{}, 0, 417, st);
    ASSERT_EQ(seaway_definition().NWAVE, 90);
    core::UnitCapture cap(6);
    SetUpReadSeaway(0.0F, 417);
    EXPECT_NE(cap.text().find("differs from the echoed wave component    91;"), std::string::npos) << cap.text();
    EXPECT_EQ(seaway_definition().NWAVE, 90);
}

TEST(AddedBand, EchoedComponentsWithTheBandMatchTheRebuild) {
    main_seaway();
    jonswap_band();
    int st = 0;
    AllocSpectralWave(0.0F, held_spectral_options(), held_second_band(), 0, 417, st);
    ASSERT_EQ(seaway_definition().NWAVE, 96);
    core::UnitCapture cap(6);
    SetUpReadSeaway(0.0F, 417);
    EXPECT_EQ(cap.text(), "");
    EXPECT_EQ(seaway_definition().NWAVE, 96);
}

}  // namespace
}  // namespace zeview::seaway
