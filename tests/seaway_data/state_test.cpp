// The reset of the seaway records: calm water and no arrays, as a run starts with them,
// where ResetSeawayData keeps the arrays it had allocated at their smallest.
#include <gtest/gtest.h>

#include "seaway_data/seaway.hpp"

namespace zeview::seaway {
namespace {

TEST(SeawayState, ResetGivesCalmWaterAndReleasesEveryArray) {
    SeawayDefinition& d = seaway_definition();
    d.ISEA = 2;
    d.NWAVES = 4;
    d.SEAPRM = {3.0F, 8.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    d.SEAHD = 30.0F;
    d.NFREQ = 12;
    d.NHEAD = 5;
    d.IWVRLZ = 3;
    d.NWSC = 2;
    int status = 0;
    AllocWaveArrays(6, status);
    ASSERT_EQ(status, 0);
    AllocWaveKindParams(4, status);
    ASSERT_EQ(status, 0);
    AllocWaveScaling(2, status);
    ASSERT_EQ(status, 0);

    reset_state();

    const SeawayDefinition& r = seaway_definition();
    EXPECT_EQ(r.ISEA, 0);
    EXPECT_EQ(r.NWAVES, 0);
    EXPECT_EQ(r.SEAPRM, (std::array<float, 6>{}));
    EXPECT_EQ(r.SEAHD, 0.0F);
    EXPECT_EQ(r.NFREQ, 80);
    EXPECT_EQ(r.NHEAD, 1);
    EXPECT_EQ(r.IWVRLZ, 1);
    EXPECT_EQ(r.NWSC, 0);
    const WaveComponentArrays& w = wave_component_arrays();
    EXPECT_EQ(w.MXWAVE, 0);
    EXPECT_EQ(w.MXWAVEPRM, 0);
    EXPECT_EQ(w.MXWSC, 0);
    for (const auto* a : {&w.FREQW, &w.PHASEW, &w.AMPW0, &w.HEADW, &w.AMPW, &w.SINHEADW, &w.COSHEADW,
                          &w.WAVNUMW, &w.WSCFAC, &w.WAVEPRM})
        EXPECT_TRUE(a->empty());
    EXPECT_TRUE(w.WSCSTP.empty());
}

}  // namespace
}  // namespace zeview::seaway
