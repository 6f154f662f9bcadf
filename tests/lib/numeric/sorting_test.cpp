// sorting_test.cpp: order and rank vectors of the counting sorts, the ranking and the
// distribution sort.
//
// Expected orders: Python's stable sorted (sort_ref.py, run live) on random arrays with
// many equal values, numpy's (sort_np_ref.py, run live) on a million values, and the
// library's worked cases by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/python_ref.hpp"
#include "shell/process.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;

// Reads the whitespace-separated integers of one reply line.
std::vector<int> ints(const std::string& line) {
    std::vector<int> v;
    std::istringstream in(line);
    for (int x; in >> x;) v.push_back(x);
    return v;
}

// Turns an order, the 1-based index of the value in each sorted place, into ranks: rank[order[k] -
// 1] = k + 1. For example, order {2, 3, 1} gives ranks {3, 1, 2}.
std::vector<int> inverse(const std::vector<int>& order) {
    std::vector<int> rank(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) rank[static_cast<std::size_t>(order[k] - 1)] = static_cast<int>(k) + 1;
    return rank;
}

// The distribution sort with a bucket table large enough for any spread.
std::vector<int> fast_order(const std::vector<double>& r, double rmin, double rmax) {
    const int n = static_cast<int>(r.size());
    std::vector<int> O(r.size()), Rk(r.size()), Inv(r.size()), Cnt(r.size()), F(r.size()), Idx(r.size() * r.size());
    std::vector<double> W(r.size());
    // rmin and rmax are local copies here, so the range the sort writes back stays inside this
    // helper.
    Ordenar_Fast_R(r, rmin, rmax, 1e-10, n, n, O, W, Rk, Inv, Idx, Cnt, F);
    return O;
}

// Random arrays of 1 to 60 values from a few levels (negative, zero, halves), so that most
// values have equals.
TEST(Sorting, OrdersAndRanksEqualPythonsStableSort) {
    std::mt19937 gen(1214);
    std::uniform_int_distribution<int> length(1, 60), level(-8, 8);
    std::vector<std::vector<double>> arrays;
    std::ostringstream input;
    for (int t = 0; t < 300; ++t) {
        std::vector<double> r(static_cast<std::size_t>(length(gen)));
        const int spread = 1 + t % 8;  // from all equal to few equal
        // level % spread keeps the sign of level, so the values run in halves from -(spread - 1)/2
        // to (spread - 1)/2. spread = 1 makes them all equal. Every third array is shifted down by
        // 4 and so is all negative.
        for (double& x : r) x = 0.5 * (level(gen) % spread) - (t % 3 == 0 ? 4.0 : 0.0);
        for (const double x : r) input << x << ' ';
        input << '\n';
        arrays.push_back(r);
    }
    const auto ref = numeric::testing::python_lines("sort_ref.py", input.str());
    // Each array gets three reply lines: the ascending stable order, the descending order, and the
    // ascending order with equal values taken last first.
    ASSERT_EQ(ref.size(), 3 * arrays.size());
    for (std::size_t t = 0; t < arrays.size(); ++t) {
        SCOPED_TRACE("array " + std::to_string(t));
        const std::vector<double>& r = arrays[t];
        const int n = static_cast<int>(r.size());
        const std::vector<int> up = ints(ref[3 * t]), down = ints(ref[3 * t + 1]), upLastFirst = ints(ref[3 * t + 2]);

        std::vector<int> O(r.size());
        SortIdxR8(-1, n, r, O);
        EXPECT_EQ(O, up) << "SortIdxR8 ascending";
        // In the descending order, equal values keep their input order, as the worked case {2, 1,
        // 2} giving 1, 3, 2 shows.
        SortIdxR8(0, n, r, O);
        EXPECT_EQ(O, down) << "SortIdxR8 descending";

        const std::vector<float> r4(r.begin(), r.end());
        // Ordenar2_R4 returns ranks, not an order, so it is compared with the inverse of the
        // ascending order.
        Ordenar2_R4(r4, n, O);
        EXPECT_EQ(O, inverse(up)) << "Ordenar2_R4";

        std::vector<int> Rk(r.size()), F(r.size()), O2(r.size());
        RankR8(r, n, n, Rk, F);
        EXPECT_EQ(Rk, inverse(upLastFirst)) << "RankR8";
        // RankOrderR8 fills both the ranks and the order. InvertOrderI applied to that order must
        // give the same ranks back.
        RankOrderR8(r, n, n, Rk, O2, F);
        EXPECT_EQ(O2, upLastFirst) << "RankOrderR8";
        std::vector<int> Inv(r.size());
        InvertOrderI(O2, n, Inv);
        EXPECT_EQ(Inv, Rk) << "InvertOrderI";
        std::vector<double> twice(r.size());
        // Doubling halves gives whole numbers, so the int copy keeps the same order and the same
        // ties.
        for (std::size_t k = 0; k < r.size(); ++k) twice[k] = 2.0 * r[k];  // integers keep the order
        const std::vector<int> ints2(twice.begin(), twice.end());
        RankI(ints2, n, Rk, F);
        EXPECT_EQ(Rk, inverse(upLastFirst)) << "RankI";

        const bool allEqual = std::all_of(r.begin(), r.end(), [&](double x) { return x == r[0]; });
        // Equal negative values still have a range, because the largest value is searched from 0.
        if (!allEqual || r[0] < 0.0) {  // equal values from 0 up span no range: input order (below)
            EXPECT_EQ(fast_order(r, 1.0, 0.0), upLastFirst) << "Ordenar_Fast_R";
        }
    }
}

TEST(Ordenar_Fast_R, WorkedCases) {
    double rmin = 1.0, rmax = 0.0;
    std::vector<double> r{3.0, 1.0, 2.0, 1.0};
    std::vector<int> O(4), Rk(4), Inv(4), Cnt(4), F(4), Idx(16);
    std::vector<double> W(4);
    // {3, 1, 2, 1} sorts ascending with the equal ones last first: 4, 2, 3, 1. rmin and rmax start
    // crossed and come back as the real minimum and maximum.
    Ordenar_Fast_R(r, rmin, rmax, 1e-10, 4, 4, O, W, Rk, Inv, Idx, Cnt, F);
    EXPECT_EQ(rmin, 1.0);
    EXPECT_EQ(rmax, 3.0);
    EXPECT_EQ(O, (std::vector<int>{4, 2, 3, 1}));

    r = {2.0, 2.0, 2.0, 2.0};
    rmin = 1.0;
    rmax = 0.0;
    Ordenar_Fast_R(r, rmin, rmax, 1e-10, 4, 4, O, W, Rk, Inv, Idx, Cnt, F);
    EXPECT_EQ(O, (std::vector<int>{1, 2, 3, 4}));  // no range: input order

    r = {-2.0, -2.0, -2.0, -2.0};
    rmin = 1.0;
    rmax = 0.0;
    Ordenar_Fast_R(r, rmin, rmax, 1e-10, 4, 4, O, W, Rk, Inv, Idx, Cnt, F);
    EXPECT_EQ(rmin, -2.0);
    EXPECT_EQ(rmax, 0.0);  // the largest is searched from 0
    // With rmax held at 0, the four -2 values form a range, so they come out last first, unlike
    // the four 2.0 values above.
    EXPECT_EQ(O, (std::vector<int>{4, 3, 2, 1}));

    r = {-5.0, -1.0, -3.0};
    EXPECT_EQ(fast_order(r, 1.0, 0.0), (std::vector<int>{1, 3, 2}));
}

TEST(Ordenar_Fast_R, SpreadsBeyondTheDoubleRangeAndNaNs) {
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> r;
        std::vector<int> want;
    };
    // The spread 1e308 - (-1e308) overflows to infinity, yet the order is still right. NaNs come
    // after all numbers, in their input order: {nan, 2, 1, nan, 3} gives 3, 2, 5, 1, 4.
    const std::vector<Case> cases = {
        {"spread overflows", {-1e308, 1e308, 0.0, -1e308}, {4, 1, 3, 2}},
        {"largest spread", {1e308, -1.7e308, 1.7e308, 5.0, -5.0}, {2, 5, 4, 1, 3}},
        {"infinities", {inf, -inf, 0.0, 1.0, -inf}, {5, 2, 3, 4, 1}},
        {"NaNs last in their order", {nan, 2.0, 1.0, nan, 3.0}, {3, 2, 5, 1, 4}},
        {"only NaNs", {nan, nan}, {1, 2}},
        {"NaN with a spread that overflows", {1e308, nan, -1e308}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fast_order(c.r, 1.0, 0.0), c.want);
    }
    // No tolerance and no spread: one bucket, equal values last first.
    std::vector<double> r{2.0, 2.0, 2.0};
    std::vector<int> O(3), Rk(3), Inv(3), Cnt(3), F(3), Idx(9);
    std::vector<double> W(3);
    double rmin = 1.0, rmax = 0.0;
    // Compared with the 2.0 case above, which used a tolerance of 1e-10 and kept input order, a
    // tolerance of 0 reverses the equal values.
    Ordenar_Fast_R(r, rmin, rmax, 0.0, 3, 3, O, W, Rk, Inv, Idx, Cnt, F);
    EXPECT_EQ(O, (std::vector<int>{3, 2, 1}));
}

TEST(Ordenar_Fast_R, AMillionValuesInNumpysOrder) {
    // Values on a grid of eighths: many equal pairs.
    constexpr int n = 1000000;
    std::mt19937_64 gen(20261214);
    std::uniform_int_distribution<int> level(-400000, 400000);
    std::vector<double> r(n);
    // level / 8 puts the values in [-50000, 50000] in steps of 0.125, so many values repeat.
    for (int i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = level(gen) / 8.0;
    std::string input(static_cast<std::size_t>(n) * 8, '\0');
    // The doubles go to the script as raw bytes, 8 per value.
    std::memcpy(input.data(), r.data(), input.size());
    const zeview::testing::RunResult py = zeview::testing::run_program(
        ZEVIEW_PYTHON, {std::string(NUMERIC_TEST_DIR) + "/sort_np_ref.py"}, input, "", {});
    ASSERT_EQ(py.code, 0) << py.err;
    // The size check ensures the reply is exactly n 4-byte integers before they are copied into
    // want.
    ASSERT_EQ(py.out.size(), static_cast<std::size_t>(n) * 4);
    std::vector<int> want(n);
    std::memcpy(want.data(), py.out.data(), py.out.size());
    // A bucket table of 16 columns: the largest bucket of this array holds fewer values.
    std::vector<int> O(n), Rk(n), Inv(n), Cnt(n), F(n), Idx(static_cast<std::size_t>(n) * 16);
    std::vector<double> W(n);
    double rmin = 1.0, rmax = 0.0;
    Ordenar_Fast_R(r, rmin, rmax, 1e-10, n, n, O, W, Rk, Inv, Idx, Cnt, F);
    EXPECT_EQ(rmin, *std::min_element(r.begin(), r.end()));
    EXPECT_EQ(rmax, *std::max_element(r.begin(), r.end()));
    // EXPECT_TRUE is used instead of EXPECT_EQ so that a failure does not print two vectors of a
    // million values.
    EXPECT_TRUE(O == want);
}

TEST(Ordenar_Fast_R, MoreValuesThanTheTableHoldsHalts) {
    std::vector<double> r{1, 2, 3, 4, 5};
    std::vector<int> O(5), Rk(5), Inv(5), Cnt(5), F(5), Idx(25);
    std::vector<double> W(5);
    double rmin = 1.0, rmax = 0.0;
    // The fifth argument nE = 5 exceeds the sixth, nD = 4, so the call halts with the exact
    // report. With nE = 4 the same tables are accepted.
    const auto stop = run_to_stop([&] { Ordenar_Fast_R(r, rmin, rmax, 1e-10, 5, 4, O, W, Rk, Inv, Idx, Cnt, F); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out, "Error:(030102:1800) in sub \"Ordenar_Fast_R\"\n nE > nD \n nE =           5\n nD =           4\n");
    EXPECT_NO_THROW(Ordenar_Fast_R(r, rmin, rmax, 1e-10, 4, 4, O, W, Rk, Inv, Idx, Cnt, F));
}

TEST(Sorting, WorkedCasesOfTheSmallRoutines) {
    std::vector<int> Rk(3), F(3), O(3);
    // The single 1.0 ranks first, and of the two equal 5.0 values the later one ranks before the
    // earlier.
    RankR8(std::vector<double>{5.0, 5.0, 1.0}, 3, 3, Rk, F);
    EXPECT_EQ(Rk, (std::vector<int>{3, 2, 1}));
    RankOrderR8(std::vector<double>{5.0, 5.0, 1.0}, 3, 3, Rk, O, F);
    EXPECT_EQ(O, (std::vector<int>{3, 2, 1}));
    // A first argument of 1 also sorts ascending with ties in input order, as -1 does above.
    SortIdxR8(1, 3, std::vector<double>{2.0, 1.0, 2.0}, O);
    EXPECT_EQ(O, (std::vector<int>{2, 1, 3}));
    SortIdxR8(0, 3, std::vector<double>{2.0, 1.0, 2.0}, O);
    EXPECT_EQ(O, (std::vector<int>{1, 3, 2}));
    std::vector<int> one{7};
    SortIdxR8(1, 1, std::vector<double>{}, one);  // R is not read for one value
    EXPECT_EQ(one[0], 1);
    Ordenar2_R4(std::vector<float>{2.0f, 1.0f, 2.0f}, 3, O);
    EXPECT_EQ(O, (std::vector<int>{2, 1, 3}));
    // Element k of the result is the place where k appears in the input: {2, 3, 1} gives {3, 1,
    // 2}.
    InvertOrderI(std::vector<int>{2, 3, 1}, 3, O);
    EXPECT_EQ(O, (std::vector<int>{3, 1, 2}));
    int a = 5, b = 2;
    // SortPairI puts the smaller value first. MinMaxPairI accepts equal values and inputs in
    // either order.
    SortPairI(a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(2, 5));
    int lo = 0, hi = 0;
    MinMaxPairI(7, 7, lo, hi);
    EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(7, 7));
    MinMaxPairI(9, -1, lo, hi);
    EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(-1, 9));
}

}  // namespace
}  // namespace zeview::numeric
