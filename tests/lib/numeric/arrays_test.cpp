// arrays_test.cpp: fills, copies, scalings and sums of whole arrays. Many are the core's
// loops under the library's names: each row gives the two arrays different contents, so a
// wrapper that swapped its source and destination (or its factors) fails at once.
// Expected values by hand.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>

#include "lib/numeric/numeric.hpp"
#include "lib/numeric/test_util.hpp"

namespace zeview::numeric {
namespace {

using test::V;

// Each row calls one routine through a lambda on three fresh arrays and lists what all three must
// hold afterwards. An array the routine must not touch keeps its starting contents in the row, so
// a write to the wrong array fails the row.
struct Row {
    const char* what;
    // The lambda receives a, b and c in this order, so a row names only the arrays its routine
    // takes.
    std::function<void(V&, V&, V&)> call;  // a = (1, 2, 3), b = (10, 20, 30), c = (-1, -1, -1)
    // Most rows pass a count of 2 on three elements, so the unchanged third element shows the
    // count is honoured.
    V a, b, c;                             // afterwards
};

// The last row passes counts of 0 and -5 and expects every array unchanged: a count not above zero
// writes nothing.
const Row kRows[] = {
    {"CopyVecR8 (a, b, n): a to b", [](V& a, V& b, V&) { CopyVecR8(a, b, 2); }, {1, 2, 3}, {1, 2, 30}, {-1, -1, -1}},
    {"ZeroArrR8 (a, n)", [](V& a, V&, V&) { ZeroArrR8(a, 2); }, {0, 0, 3}, {10, 20, 30}, {-1, -1, -1}},
    {"FillR8 (a, n, v)", [](V& a, V&, V&) { FillR8(a, 2, 7.5); }, {7.5, 7.5, 3}, {10, 20, 30}, {-1, -1, -1}},
    {"MinusCopyVecR8 (a, b, n)", [](V& a, V& b, V&) { MinusCopyVecR8(a, b, 3); }, {1, 2, 3}, {-1, -2, -3}, {-1, -1, -1}},
    {"ScaleVecR8 (a, n, s)", [](V& a, V&, V&) { ScaleVecR8(a, 2, 3.0); }, {3, 6, 3}, {10, 20, 30}, {-1, -1, -1}},
    {"ScaleCopyVecR8 (n, a, s, b)", [](V& a, V& b, V&) { ScaleCopyVecR8(2, a, 0.5, b); }, {1, 2, 3}, {0.5, 1, 30}, {-1, -1, -1}},
    {"AddVecR8 (a, n, b): b += a", [](V& a, V& b, V&) { AddVecR8(a, 2, b); }, {1, 2, 3}, {11, 22, 30}, {-1, -1, -1}},
    {"SubVecR8 (a, n, b): b -= a", [](V& a, V& b, V&) { SubVecR8(a, 2, b); }, {1, 2, 3}, {9, 18, 30}, {-1, -1, -1}},
    {"SumVecR8 (a, b, n, c)", [](V& a, V& b, V& c) { SumVecR8(a, b, 2, c); }, {1, 2, 3}, {10, 20, 30}, {11, 22, -1}},
    {"DiffVecR8 (a, b, n, c): a - b", [](V& a, V& b, V& c) { DiffVecR8(a, b, 3, c); }, {1, 2, 3}, {10, 20, 30}, {-9, -18, -27}},
    {"AddConstVecR8 (s, n, b)", [](V&, V& b, V&) { AddConstVecR8(0.5, 2, b); }, {1, 2, 3}, {10.5, 20.5, 30}, {-1, -1, -1}},
    {"AxpyR8 (s, x, n, y): y += s x", [](V& a, V& b, V&) { AxpyR8(2.0, a, 3, b); }, {1, 2, 3}, {12, 24, 36}, {-1, -1, -1}},
    {"AbsVecR8 (a, n)", [](V&, V&, V& c) { AbsVecR8(c, 2); }, {1, 2, 3}, {10, 20, 30}, {1, 1, -1}},
    {"n = 0 changes nothing", [](V& a, V& b, V& c) { CopyVecR8(a, b, 0); AxpyR8(2.0, a, -5, b); SumVecR8(a, b, 0, c); },
     {1, 2, 3}, {10, 20, 30}, {-1, -1, -1}},
};

TEST(Arrays, RealArrayRoutinesKeepTheirArgumentOrder) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        // Fresh arrays for each row, so one row's writes cannot carry into the next.
        V a{1, 2, 3}, b{10, 20, 30}, c{-1, -1, -1};
        r.call(a, b, c);
        EXPECT_EQ(a, r.a);
        EXPECT_EQ(b, r.b);
        EXPECT_EQ(c, r.c);
    }
}

// Each copy resets dst to 7, 8, 9 first, so the untouched tail shows how many elements were
// copied.
TEST(Arrays, IntegerFloatAndByteRoutines) {
    const std::vector<int> src{1, 2, 3};
    std::vector<int> dst{7, 8, 9};
    CopyVecI_b(src, 2, dst);  // n in the middle
    EXPECT_EQ(dst, (std::vector<int>{1, 2, 9}));
    dst = {7, 8, 9};
    CopyVecI(src, dst, 3);
    EXPECT_EQ(dst, src);
    dst = {7, 8, 9};
    CopyVecI_c(src, dst, 1);
    EXPECT_EQ(dst, (std::vector<int>{1, 8, 9}));
    std::vector<float> f{0.5f, 0.1f}, g{9.0f, 9.0f};
    CopyVecR4(f, g, 2);
    EXPECT_EQ(g, f);
    std::vector<double> d(2);
    CopyVecR4toR8(f, d, 2);
    EXPECT_EQ(d[1], static_cast<double>(0.1f));  // widened exactly
    ScaleVecR4(g, 1, 4.0f);
    EXPECT_EQ(g[0], 2.0f);
    // g[0] was scaled to 0.5 * 4 = 2, and adding f[0] = 0.5 gives 2.5.
    AddVecR4(f, 2, g);
    EXPECT_EQ(g[0], 2.5f);
    std::vector<int> i{INT_MAX, -3, INT_MIN};
    // The count of 1 adds to the first element only, turning INT_MAX into INT_MIN.
    AddConstVecI(1, 1, i);
    EXPECT_EQ(i[0], INT_MIN);  // 4-byte wrap-around
    AbsVecI(i, 3);
    EXPECT_EQ(i, (std::vector<int>{INT_MIN, 3, INT_MIN}));  // the most negative stays
    // Only i[1] is asserted: 3 * -2 = -6.
    ScaleVecI(i, 2, -2);
    EXPECT_EQ(i[1], -6);
    std::vector<int> j{1, 1, 1};
    // {1, 1, 1} plus 5 and 6 on the first two gives {6, 7, 1}; subtracting 1 from all three gives
    // {5, 6, 0}.
    AddVecI(std::vector<int>{5, 6, 7}, 2, j);
    SubVecI(std::vector<int>{1, 1, 1}, 3, j);
    EXPECT_EQ(j, (std::vector<int>{5, 6, 0}));
    // FillI writes -4 to two elements, then FillI_b overwrites the first with 3; both take the
    // array, the count, then the value.
    FillI(j, 2, -4);
    FillI_b(j, 1, 3);
    EXPECT_EQ(j, (std::vector<int>{3, -4, 0}));
    // TrueArrL writes -1 as its true value.
    TrueArrL(j, 2);
    EXPECT_EQ(j, (std::vector<int>{-1, -1, 0}));
    ZeroArrI_b(j, 1);
    // A count of 0 writes nothing, so the second element keeps its -1.
    ZeroArrI(j, 0);
    EXPECT_EQ(j, (std::vector<int>{0, -1, 0}));
    std::vector<unsigned char> bytes(4, 1);
    // Three bytes become 0xff, then ZeroBytes clears the first; the fourth keeps its 1.
    FillBytes(bytes, 3, 0x1ff);  // only the first byte of the value
    ZeroBytes(bytes, 1);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0xff, 0xff, 1}));
    // Signs are checked with signbit because 0.0 == -0.0: negating +0 must give -0, and the
    // absolute value of -0 must give +0.
    V m{0.0, -0.0};
    V neg(2);
    MinusCopyVecR8(m, neg, 2);
    EXPECT_TRUE(std::signbit(neg[0]));
    AbsVecR8(m, 2);
    EXPECT_FALSE(std::signbit(m[1]));
    EXPECT_THROW(CopyVecR8(V{1, 2}, m, 3), std::length_error);  // a count past the array
}

TEST(Arrays, ScalarIncrements) {
    // Argument order decides which operand is written: MulR8 makes x = 2 * 3 = 6, and AddR8 makes
    // y = 3 + 6 = 9.
    double x = 2.0, y = 3.0;
    MulR8(x, y);
    EXPECT_EQ(x, 6.0);
    AddR8(x, y);
    EXPECT_EQ(y, 9.0);  // y += x
    // The chain holds only if each call writes its result back into x: 6 + 1 = 7, +1 = 8, -3 = 5,
    // +1 = 6, -1 = 5.
    EXPECT_EQ(AddToR8(x, 1.0), 7.0);
    EXPECT_EQ(AddToR8_b(1.0, y), 10.0);
    AddToR8_c(x, 1.0);
    EXPECT_EQ(SubFromR8(x, 3.0), 5.0);
    EXPECT_EQ(p1R8(x), 6.0);
    EXPECT_EQ(m1R8(x), 5.0);
    int j = 5;
    // AddI makes j = 7, so SubI gives 7 - 10.
    AddI(2, j);
    EXPECT_EQ(SubI(10, j), -3);  // j -= i
    double a = 1, b = 2, c = 3;
    Zero3R8(a, b, c);
    EXPECT_EQ(a + b + c, 0.0);
}

}  // namespace
}  // namespace zeview::numeric

namespace zeview::numeric {
namespace {

TEST(Arrays, TenScalarsPackInTheirOrderAndBack) {
    std::array<double, 10> arr{};
    // The values 1 to 10 mark their positions, so two swapped arguments on either side show as
    // misplaced numbers.
    PackTenR8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, arr);
    EXPECT_EQ(arr, (std::array<double, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    double v[10] = {};
    UnpackTenR8(arr, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(v[k], k + 1.0);
}

}  // namespace
}  // namespace zeview::numeric
