// distribute_test.cpp: points shared out over sets, and the condition reports.
//
// Expected counts: the library's worked examples by hand; random cases are checked for
// what any answer must hold (the total, the minimum, the sets without points).
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/test_util.hpp"

namespace zeview::numeric {
namespace {

using test::kUnit6;

struct Case {
    const char* what;
    int nSets, nPtsMax, nPtsMin;
    double wMin;
    std::vector<double> w;
    std::vector<int> want;
};

const Case kCases[] = {
    {"surplus taken from the largest", 3, 10, 2, 0.0, {1, 1, 2}, {3, 3, 4}},
    {"a light set gets none", 3, 10, -1, 0.5, {0.1, 3, 1}, {0, 7, 3}},
    {"shortfall added to the smallest above the minimum", 3, 10, -1, 1.0, {0.9, 0.9, 8.2}, {0, 0, 10}},
    {"no weight counts: one point each from the first", 4, 2, 0, 10.0, {1, 1, 1, 1}, {1, 1, 0, 0}},
};

TEST(DistributePtsToSets, WorkedExamples) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<int> nPts(c.w.size(), -9);
        int nErr = 0, iErr = -1;
        core::UnitCapture out(6);
        EXPECT_FALSE(DistributePtsToSets(1, kUnit6, c.nSets, c.nPtsMax, c.nPtsMin, c.wMin, c.w, nPts, nErr, iErr));
        EXPECT_EQ(nPts, c.want);
        EXPECT_EQ(iErr, 0);
        EXPECT_EQ(nErr, 0);
        EXPECT_EQ(out.text(), "");
    }
}

// Random weights with a sum above wMin: the counts add up to the total, every set with a counted weight holds at
// least the minimum, and a set below wMin holds none when that is allowed.
TEST(DistributePtsToSets, RandomCasesKeepTheTotalAndTheMinimum) {
    std::mt19937 gen(121);
    std::uniform_int_distribution<int> sets(1, 12), extra(0, 200), minimum(-3, 3);
    std::uniform_real_distribution<double> weight(0.0, 5.0);
    int checked = 0;
    for (int t = 0; t < 2000; ++t) {
        const int nSets = sets(gen), nPtsMin = minimum(gen);
        const int m = std::abs(nPtsMin);
        const int nPtsMax = nSets * m + extra(gen);
        const double wMin = t % 2 == 0 ? 0.0 : 0.5;
        std::vector<double> w(static_cast<std::size_t>(nSets));
        for (double& x : w) x = weight(gen);
        // No weight above wMin in all: one point to each of the first sets (worked above).
        if (std::accumulate(w.begin(), w.end(), 0.0) <= wMin) continue;
        std::vector<int> nPts(w.size());
        int nErr = 0, iErr = 0;
        if (DistributePtsToSets(0, {}, nSets, nPtsMax, nPtsMin, wMin, w, nPts, nErr, iErr)) {
            EXPECT_NE(iErr, 0);
            continue;
        }
        ++checked;
        EXPECT_EQ(std::accumulate(nPts.begin(), nPts.end(), 0), nPtsMax) << t;
        for (int s = 0; s < nSets; ++s) {
            if (nPtsMin <= 0 && w[static_cast<std::size_t>(s)] < wMin) {
                EXPECT_EQ(nPts[static_cast<std::size_t>(s)], 0) << t;
            } else {
                EXPECT_GE(nPts[static_cast<std::size_t>(s)], m) << t;
            }
        }
    }
    EXPECT_GT(checked, 1500);
}

TEST(DistributePtsToSets, RefusalsCountAndReport) {
    std::vector<int> nPts(3);
    int nErr = 4, iErr = 0;
    {
        core::UnitCapture out(6);
        EXPECT_FALSE(DistributePtsToSets(1, kUnit6, 0, 0, 1, 0.0, {}, nPts, nErr, iErr));
        EXPECT_EQ(iErr, 0);
        EXPECT_EQ(out.text(), "");
    }
    {
        core::UnitCapture out(6);
        EXPECT_TRUE(DistributePtsToSets(1, kUnit6, 0, 5, 1, 0.0, {}, nPts, nErr, iErr));
        EXPECT_EQ(iErr, 8001);
        EXPECT_EQ(nErr, 5);
        // A blank first text counts as a name and a number last text is listed as well.
        EXPECT_EQ(out.text(), "\nERROR(050713.1500):     5\n\n\n\n ***  Condition Violation:     nSets <= 0 ***\n\n"
                              "                   =       0\n                 nSets =       0\n"
                              "                 0 =       0\n\n");
    }
    {
        core::UnitCapture out(6);
        EXPECT_TRUE(DistributePtsToSets(1, kUnit6, 3, 5, 6, 0.0, std::vector<double>{1, 1, 1}, nPts, nErr, iErr));
        EXPECT_EQ(iErr, 8001);
        EXPECT_EQ(out.text(), "\nERROR(050713.1501):     6\n\n\n\n ***  Condition Violation:     nPtsMin < nPtsMax ***\n\n"
                              "                 nPtsMin =       6\n                 nPtsMax =       5\n                 \n");
    }
    {
        core::UnitCapture out(6);
        EXPECT_TRUE(DistributePtsToSets(1, kUnit6, 3, 5, 3, 0.0, std::vector<double>{1, 1, 1}, nPts, nErr, iErr));
        EXPECT_EQ(iErr, 8003);  // 5 < 3 * (3 - 1)
    }
    {
        core::UnitCapture out(6);
        // A negative total is always caught by the minimum check before its own (m >= 0).
        EXPECT_TRUE(DistributePtsToSets(0, kUnit6, 3, -2, 0, 0.0, std::vector<double>{1, 1, 1}, nPts, nErr, iErr));
        EXPECT_EQ(iErr, 8001);
        EXPECT_EQ(out.text(), "");  // no units: counted, coded, not written
        EXPECT_EQ(nErr, 8);
    }
}

TEST(WriteCondViolation, NumbersAndNamesDecideWhatIsListed) {
    core::UnitCapture out(6);
    WriteCondViolation(1, kUnit6, "a", "<", "b", "<", "c", 1, 2, 3);
    EXPECT_EQ(out.text(), "\n\n ***  Condition Violation: a < b < c ***\n\n                 b =       2\n"
                          "                 c =       3\n                 \n");  // the first name is not listed
    out.clear();
    WriteCondViolation(1, kUnit6, "x", "<=", "y", "<", "-2", 1, 2, 3);
    EXPECT_EQ(out.text(), "\n\n ***  Condition Violation: x <= y < -2 ***\n\n                 x =       1\n"
                          "                 y =       2\n                 -2 =       3\n\n");
    out.clear();
    WriteCondViolation(1, kUnit6, "+1", "<", "y", "<", "7", 1, 2, 3);
    EXPECT_EQ(out.text(), "\n\n ***  Condition Violation: +1 < y < 7 ***\n\n                 y =       2\n                 \n");
    out.clear();
    WriteCondViolation(1, kUnit6, "5", "<", "y", "<", "z", 1, 2, 3);
    EXPECT_EQ(out.text(), "\n\n ***  Condition Violation: 5 < y < z ***\n\n                 y =       2\n"
                          "                 z =       3\n                 \n");
    out.clear();
    WriteCondViolation(1, kUnit6, "-", "<", "y", "<", "+x", 1, 2, 3);  // a lone sign, a sign and a letter: names
    EXPECT_NE(out.text().find("                 +x =       3\n"), std::string::npos);
    EXPECT_EQ(out.text().find("                 - ="), std::string::npos);
}

}  // namespace
}  // namespace zeview::numeric
