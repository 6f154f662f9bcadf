// SeawayModalFrequency by seaway kind, gravity 1.
#include <gtest/gtest.h>

#include <cmath>

#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

using zeview::seaway::SeawayModalFrequency;

namespace {

// p holds up to six seaway parameters. Values not given in a case are zero.
struct Case {
    const char* what;
    int isea;
    std::array<float, 6> p;
    double want;
};

// Hand calculations, 2 pi = 6.2831853:
//   Pierson-Moskowitz period of H = 1: 2 pi sqrt(2.236068 / 0.36003873) = 15.658414, w = 0.40126576
//   kind 6 with g F / V^2 = 1 the power term is 1: w = 3.5 * 2 pi / V; with V = 2, F = 32 it
//   is 8^-0.33 = 2^-0.99 = 0.5 * 2^0.01 = 0.50347777, w = 10.995574 * 0.50347777 = 5.5360267
const Case kCases[] = {
    {"kind 2, period given", 2, {1.0F, 10.0F}, 6.2831853 / 10.0},
    {"kind 2, Pierson-Moskowitz period", 2, {1.0F, 0.0F}, 0.40126576},
    {"kind 2, negative period", 2, {1.0F, -3.0F}, 0.40126576},
    {"kind 8, period given", 8, {2.0F, 12.5F, 3.3F}, 6.2831853 / 12.5},
    {"kind 8, Pierson-Moskowitz period", 8, {1.0F, 0.0F, 3.3F}, 0.40126576},
    {"kind 6, unit wind and fetch", 6, {1.0F, 1.0F, 3.3F}, 3.5 * 6.2831853},
    {"kind 6, V 2, F 4", 6, {2.0F, 4.0F}, 3.5 * 6.2831853 / 2.0},
    {"kind 6, V 2, F 32", 6, {2.0F, 32.0F}, 5.5360267},
    {"kind 7, second mode higher", 7, {0.5F, 8.0F, 1.0F, 0.8F, 14.0F, 2.0F}, 6.2831853 / 14.0},
    {"kind 7, first mode higher", 7, {0.9F, 8.0F, 1.0F, 0.8F, 14.0F, 2.0F}, 6.2831853 / 8.0},
    {"kind 7, equal heights take the first mode", 7, {0.8F, 8.0F, 1.0F, 0.8F, 14.0F, 2.0F}, 6.2831853 / 8.0},
    {"kind 7, no second height", 7, {-1.0F, 8.0F, 1.0F, 0.0F, 14.0F, 2.0F}, 6.2831853 / 8.0},
};

}  // namespace

TEST(SeawayModalFrequency, SpectralKinds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // w starts at -1, so a kind that failed to set it could not meet a positive expected
        // value. The tolerance is relative, 1e-5 of the expected value.
        float w = -1.0F;
        SeawayModalFrequency(1.0F, c.isea, c.p, w);
        EXPECT_NEAR(w, c.want, 1e-5 * c.want);
    }
}

TEST(SeawayModalFrequency, GravityScalesThePiersonMoskowitzFrequency) {
    // w = 2 pi / (2 pi sqrt(2.236068 H / (0.36003873 g))) grows with sqrt(g).
    float w1 = 0.0F, w4 = 0.0F;
    // Only g changes: from 1 to 4, sqrt(g) doubles and so does the frequency.
    SeawayModalFrequency(1.0F, 2, {1.0F, 0.0F}, w1);
    SeawayModalFrequency(4.0F, 2, {1.0F, 0.0F}, w4);
    EXPECT_NEAR(w4, 2.0 * w1, 1e-6);
}

TEST(SeawayModalFrequency, OtherKindsLeaveTheResult) {
    // Kinds other than 2, 6, 7 and 8 must leave w at its preset 0.125.
    for (const int isea : {-1, 0, 1, 3, 4, 5, 9}) {
        float w = 0.125F;
        SeawayModalFrequency(1.0F, isea, {1.0F, 10.0F, 1.0F, 1.0F, 1.0F, 1.0F}, w);
        EXPECT_EQ(w, 0.125F) << isea;
    }
}
