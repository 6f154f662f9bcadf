// Reset, allocation and growth of the seaway module's arrays.
#include <gtest/gtest.h>

#include "core/fio.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::seaway;

namespace {

// A module that was never allocated, as at program start.
void fresh() { reset_state(); }

// Compares the eight per-component arrays and their recorded capacity MXWAVE together. WAVEPRM and
// the scaling arrays have their own allocators and capacities, so each test checks those
// separately.
void expect_component_sizes(std::size_t n) {
    const WaveComponentArrays& w = wave_component_arrays();
    for (const auto* a : {&w.FREQW, &w.PHASEW, &w.AMPW0, &w.HEADW, &w.AMPW, &w.SINHEADW,
                          &w.COSHEADW, &w.WAVNUMW})
        EXPECT_EQ(a->size(), n);
    // MXWAVE is an int, so the size_t count is cast before comparing. A mismatch means the
    // recorded capacity and the actual array lengths have drifted apart.
    EXPECT_EQ(w.MXWAVE, static_cast<int>(n));
}

}  // namespace

TEST(ResetSeawayData, FreshModuleAllocatesNothingAndSetsCalmWater) {
    // The module's records are global, so every test first returns to the never-allocated state.
    fresh();
    // These non-default values are set before the reset so the test shows ResetSeawayData
    // overwrites them.
    seaway_definition().ISEA = 3;
    seaway_definition().SEAHD = 45.0f;
    seaway_definition().NFREQ = 7;
    // Status starts at -5, so a 0 afterwards can only have come from the call.
    int status = -5;
    ResetSeawayData(status);
    EXPECT_EQ(status, 0);
    const SeawayDefinition& d = seaway_definition();
    EXPECT_EQ(d.ISEA, 0);
    // NFREQ goes back to 80 rather than 0, while ISEA, SEAHD and NWSC go to zero (calm water).
    EXPECT_EQ(d.NFREQ, 80);
    EXPECT_EQ(d.NHEAD, 1);
    EXPECT_EQ(d.IWVRLZ, 1);
    EXPECT_EQ(d.SEAHD, 0.0f);
    EXPECT_EQ(d.NWSC, 0);
    const WaveComponentArrays& w = wave_component_arrays();
    // With nothing allocated beforehand, the reset allocates nothing. This contrasts with the next
    // test, where allocated arrays are kept at their minimum.
    EXPECT_EQ(w.MXWAVE, 0);
    EXPECT_EQ(w.MXWAVEPRM, 0);
    EXPECT_EQ(w.MXWSC, 0);
    EXPECT_TRUE(w.FREQW.empty());
    EXPECT_TRUE(w.WAVEPRM.empty());
    EXPECT_TRUE(w.WSCSTP.empty());
}

TEST(ResetSeawayData, ShrinksAllocatedArraysToTheirMinimum) {
    fresh();
    int st = 0;
    AllocWaveArrays(10, st);
    AllocWaveKindParams(38, st);
    AllocWaveScaling(4, st);
    wave_component_arrays().FREQW[0] = 3.0f;
    wave_component_arrays().WAVEPRM[1] = 2.0f;
    wave_component_arrays().WSCFAC[0] = 0.5f;
    // After allocation the reset shrinks instead of releasing: component arrays to 1 entry,
    // WAVEPRM to 2, the scaling arrays to 1. The values stored just before are zeroed.
    ResetSeawayData(st);
    EXPECT_EQ(st, 0);
    expect_component_sizes(1);
    const WaveComponentArrays& w = wave_component_arrays();
    EXPECT_EQ(w.FREQW[0], 0.0f);
    // ASSERT rather than EXPECT, because the checks after it index WAVEPRM[1] and WSCFAC[0].
    ASSERT_EQ(w.WAVEPRM.size(), 2u);
    EXPECT_EQ(w.MXWAVEPRM, 2);
    EXPECT_EQ(w.WAVEPRM[1], 0.0f);
    ASSERT_EQ(w.WSCFAC.size(), 1u);
    EXPECT_EQ(w.WSCSTP.size(), 1u);
    EXPECT_EQ(w.MXWSC, 1);
    EXPECT_EQ(w.WSCFAC[0], 0.0f);
}

TEST(AllocWaveArrays, SameLengthKeepsContentsOtherLengthStartsAfresh) {
    fresh();
    int st = 0;
    AllocWaveArrays(0, st);  // 0 is the present length of a module never allocated
    EXPECT_EQ(st, 0);
    expect_component_sizes(0);
    AllocWaveArrays(3, st);
    expect_component_sizes(3);
    wave_component_arrays().FREQW[2] = 1.25f;
    // A second request for the present length 3 reallocates nothing, so the stored 1.25 survives.
    AllocWaveArrays(3, st);
    EXPECT_EQ(wave_component_arrays().FREQW[2], 1.25f);
    AllocWaveArrays(-4, st);  // any other length below 1 gives one entry
    expect_component_sizes(1);
    // The one entry is zero, so a length change starts afresh and carries nothing over.
    EXPECT_EQ(wave_component_arrays().FREQW[0], 0.0f);
}

TEST(AllocWaveKindParams, HoldsAtLeastTwoEntries) {
    fresh();
    int st = 0;
    // A request of 1 is raised to the floor of two zeroed entries; above the floor, 32 is honoured
    // as given.
    AllocWaveKindParams(1, st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(wave_component_arrays().WAVEPRM.size(), 2u);
    EXPECT_EQ(wave_component_arrays().MXWAVEPRM, 2);
    EXPECT_EQ(wave_component_arrays().WAVEPRM[0], 0.0f);
    AllocWaveKindParams(32, st);
    EXPECT_EQ(wave_component_arrays().WAVEPRM.size(), 32u);
}

TEST(AllocWaveScaling, HoldsAtLeastOneEntry) {
    fresh();
    int st = 0;
    // On a fresh module, 0 equals the present length and leaves WSCSTP empty. Any other value
    // below 1, such as -1, gives one entry.
    AllocWaveScaling(0, st);
    EXPECT_TRUE(wave_component_arrays().WSCSTP.empty());
    AllocWaveScaling(-1, st);
    EXPECT_EQ(wave_component_arrays().WSCSTP.size(), 1u);
    // All three scaling fields agree after the request: 5 entries in WSCSTP and WSCFAC, and MXWSC
    // of 5.
    AllocWaveScaling(5, st);
    EXPECT_EQ(wave_component_arrays().WSCSTP.size(), 5u);
    EXPECT_EQ(wave_component_arrays().WSCFAC.size(), 5u);
    EXPECT_EQ(wave_component_arrays().MXWSC, 5);
}

// A request beyond what one array may hold fails like a refused allocation: status 1, the
// module's line on the console and no array left half-sized.
TEST(AllocWaveArrays, RefusedRequestReportsAndLeavesNothingAllocated) {
    fresh();
    int st = 0;
    AllocWaveArrays(4, st);
    // Console unit 6 is captured only after the first allocation, so the text checked below comes
    // from the refused request alone.
    core::UnitCapture cap(6);
    AllocWaveArrays(MAXWAVEALLOC + 1, st);
    EXPECT_EQ(st, 1);
    EXPECT_NE(cap.text().find("ERROR (stat="), std::string::npos);
    EXPECT_NE(cap.text().find(" allocating wave arrays"), std::string::npos);
    // The four entries allocated earlier are gone too: a refused request leaves size 0, not the
    // old length.
    expect_component_sizes(0);
    // The capture is cleared because AllocWaveKindParams prints the same " allocating wave arrays"
    // text. The second check must not pass on the first message.
    cap.clear();
    AllocWaveKindParams(MAXWAVEALLOC + 1, st);
    EXPECT_EQ(st, 1);
    // A refusal leaves 0 here, not the usual floor of 2.
    EXPECT_EQ(wave_component_arrays().MXWAVEPRM, 0);
    EXPECT_NE(cap.text().find(" allocating wave arrays"), std::string::npos);
}

TEST(ReallocWaveArrays, KeepsDefinedComponentsAndZeroesTheNewOnes) {
    fresh();
    int st = 0;
    AllocWaveArrays(5, st);
    WaveComponentArrays& w = wave_component_arrays();
    for (int i = 0; i < 5; ++i) {
        w.FREQW[i] = 1.0f + i;
        w.PHASEW[i] = 10.0f + i;
        w.AMPW0[i] = 0.1f * (i + 1);
        w.HEADW[i] = 90.0f + i;
    }
    // NWAVE tells ReallocWaveArrays how many leading components hold data to keep. The growth
    // counts from there: 5 + 3 gives 8.
    seaway_definition().NWAVE = 5;
    ReallocWaveArrays(3, st);
    EXPECT_EQ(st, 0);
    expect_component_sizes(8);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.FREQW[i], 1.0f + i);
        EXPECT_EQ(w.PHASEW[i], 10.0f + i);
        EXPECT_EQ(w.AMPW0[i], 0.1f * (i + 1));
        EXPECT_EQ(w.HEADW[i], 90.0f + i);
    }
    for (int i = 5; i < 8; ++i) {
        EXPECT_EQ(w.FREQW[i], 0.0f);
        EXPECT_EQ(w.HEADW[i], 0.0f);
    }
    // Growing the arrays does not count the new slots as defined components.
    EXPECT_EQ(seaway_definition().NWAVE, 5);
}

TEST(ReallocWaveArrays, NothingToAddChangesNothing) {
    fresh();
    int st = 0;
    AllocWaveArrays(2, st);
    wave_component_arrays().FREQW[1] = 7.0f;
    seaway_definition().NWAVE = 2;
    // Adding 0 leaves the length at 2 and keeps FREQW[1] at 7.
    ReallocWaveArrays(0, st);
    EXPECT_EQ(st, 0);
    expect_component_sizes(2);
    EXPECT_EQ(wave_component_arrays().FREQW[1], 7.0f);
}

TEST(ReallocWaveArrays, NoDefinedComponentsAllocatesAfresh) {
    fresh();
    int st = 0;
    // With NWAVE 0 and nothing allocated, growing by 4 acts like AllocWaveArrays(4).
    seaway_definition().NWAVE = 0;
    ReallocWaveArrays(4, st);
    EXPECT_EQ(st, 0);
    expect_component_sizes(4);
}
