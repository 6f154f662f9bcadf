// assign_test.cpp: assignments that return their value, conditional copies, fetch-and-reset,
// exchanges and in-place negation. Expected values by hand.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>

#include "lib/numeric/numeric.hpp"

namespace zeview::numeric {
namespace {

TEST(Assign, ValueReturningAssignments) {
    double b = 1.0;
    // -0.0 is used because it compares equal to 0.0; only signbit shows that the sign reached both
    // the stored and the returned value.
    const double r = AssignR8(-0.0, b);
    EXPECT_TRUE(std::signbit(r));
    EXPECT_TRUE(std::signbit(b));
    double a = 2.5;
    // Assigning a variable to itself leaves it unchanged.
    EXPECT_EQ(AssignR8(a, a), 2.5);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(AbsR8(-3.5, b), -3.5);  // the signed value goes on, the magnitude is stored
    EXPECT_EQ(b, 3.5);
    // The reverse of AbsR8: the signed value is stored and the magnitude is returned.
    EXPECT_EQ(AssignRetAbsR8(-3.5, b), 3.5);
    EXPECT_EQ(b, -3.5);
    EXPECT_EQ(AssignAbsR8(-0.0, b), 0.0);
    EXPECT_FALSE(std::signbit(b));
    float f = 0.0f;
    // 0.1 is narrowed to float, so both the stored and the returned value equal 0.1f rather than
    // 0.1.
    EXPECT_EQ(AssignR8toR4(0.1, f), 0.1f);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(AssignR8AsR4(0.1, b), 0.1f);
    EXPECT_EQ(b, 0.1);  // the whole 8-byte value is stored
    double c = 0.0;
    EXPECT_EQ(Assign2R8(7.0, b, c), 7.0);
    EXPECT_EQ(b + c, 14.0);
    float g = 0.0f, h = 0.0f;
    EXPECT_TRUE(std::signbit(AssignR4(-0.0f, f)));
    EXPECT_TRUE(std::signbit(f));
    EXPECT_EQ(Assign2R4(0.1f, g, h), 0.1f);
    EXPECT_EQ(std::make_pair(g, h), std::make_pair(0.1f, 0.1f));
    EXPECT_EQ(AddAssignR8(1.5, 2.0, c), 3.5);
    EXPECT_EQ(c, 3.5);
    int i = 0;
    EXPECT_EQ(AssignI_b(-4, i), -4);
    // The argument 0 is stored, yet the call still returns true.
    EXPECT_TRUE(AssignTrueI(0, i));
    EXPECT_EQ(i, 0);
    double d = 0.0;
    AssignPairR8(1.0, 2.0, c, d);
    EXPECT_EQ(std::make_pair(c, d), std::make_pair(1.0, 2.0));
}

TEST(Assign, TextsAndTheirLengths) {
    // Texts have fixed lengths: a value is padded with blanks or cut to its destination's length,
    // so "XYZ" in five places becomes "XYZ  ".
    std::string b(5, '?');
    EXPECT_EQ(AssignFirstC("XYZ", b), "X");
    EXPECT_EQ(b, "XYZ  ");
    std::string none;
    // An empty destination stores nothing, and the returned first character is a blank.
    EXPECT_EQ(AssignFirstC("XYZ", none), " ");
    EXPECT_EQ(none, "");
    std::string a = "ABCD", bb = "EF", w(3, '.');
    // The exchange passes through w: w takes bb padded to "EF ", bb takes a cut to "AB", and a
    // takes w's "EF " padded to four places.
    SwapC(a, bb, w);
    EXPECT_EQ(w, "EF ");
    EXPECT_EQ(bb, "AB");
    EXPECT_EQ(a, "EF  ");
    std::string x = "AB", y = "XYZ";
    // A true flag copies y into x, cut to "XY"; a zero flag copies x into y, padded to "AB ".
    CopyIfC(-1, x, y);
    EXPECT_EQ(x, "XY");
    x = "AB";
    CopyIfC(0, x, y);
    EXPECT_EQ(y, "AB ");
}

TEST(Assign, ConditionalCopiesAndConversions) {
    int a = 1, b = 2;
    CopyIfI(1, a, b);  // lowest bit set: the second is the source
    EXPECT_EQ(a, 2);
    a = 1;
    // Flag 2 has its lowest bit clear, so the first argument is the source and b gets 1.
    CopyIfI(2, a, b);
    EXPECT_EQ(b, 1);
    double x = 1.5, y = 2.5;
    CopyIfR8(-1, x, y);  // true: the second is the source
    EXPECT_EQ(x, 2.5);
    x = 1.5;
    CopyIfR8(0, x, y);
    EXPECT_EQ(y, 1.5);
    double r = -2.7;
    int i = 0;
    // The expected values fit adding 0.5 and then truncating toward zero: -2.7 + 0.5 = -2.2 gives
    // -2, 2.49 gives 2, and -0.4 + 0.5 = 0.1 gives 0.
    ConvertIfIR8(0, r, i);
    EXPECT_EQ(i, -2);
    for (const auto& [x, want] : {std::pair{2.5, 3}, {2.49, 2}, {-0.4, 0}, {3e10, INT_MAX}, {-3e10, INT_MIN}}) {
        r = x;
        ConvertIfIR8(0, r, i);
        EXPECT_EQ(i, want) << x;  // past the int range: clamped
    }
    // NaN converts to 0; a true flag reverses the direction and writes the int 5 into r.
    r = NAN;
    ConvertIfIR8(0, r, i);
    EXPECT_EQ(i, 0);
    i = 5;
    ConvertIfIR8(-1, r, i);
    EXPECT_EQ(r, 5.0);
}

TEST(Assign, FetchAndResetExchangeAppend) {
    int v = 7;
    // TakeZeroI returns the old value and leaves 0, so a second call returns 0.
    EXPECT_EQ(TakeZeroI(v), 7);
    EXPECT_EQ(TakeZeroI(v), 0);
    double dv = 2.5;
    EXPECT_EQ(TakeZeroR8(dv), 2.5);
    EXPECT_EQ(dv, 0.0);
    int l = 0;
    EXPECT_EQ(TakeTrueL(l), 0);
    EXPECT_EQ(l, -1);
    int a = 1;
    EXPECT_EQ(ExchangeI(a, 2), 1);
    EXPECT_EQ(a, 2);
    std::vector<double> arr(5, 0.0);
    int n = 3;
    // The value is written at index n, then n counts up; false means it was stored. The second
    // append makes n equal the capacity 5, so the third is refused.
    EXPECT_FALSE(AppendR8(5, n, arr, 9.5));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(arr[3], 9.5);
    EXPECT_FALSE(AppendR8(5, n, arr, 1.0));
    EXPECT_THROW(AppendR8(5, n, arr, 2.0), std::length_error);  // full: refused, n unchanged
    EXPECT_EQ(n, 5);
    std::vector<int> ia(2, 0);
    int m = 0;
    EXPECT_FALSE(AppendI(2, m, ia, 4));
    EXPECT_EQ(ia[0], 4);
}

TEST(Assign, Exchanges) {
    int a = 1, b = 2;
    SwapI_b(a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(2, 1));
    double x = 1.5, y = -2.5;
    SwapR8(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-2.5, 1.5));
    std::vector<int> arr{10, 20, 30};
    // Positions count from 1: 1 and 3 exchange 10 and 30, position 4 lies past the size 3, and
    // equal positions change nothing.
    SwapElemI(arr, 3, 1, 3);
    EXPECT_EQ(arr, (std::vector<int>{30, 20, 10}));
    EXPECT_THROW(SwapElemI(arr, 3, 1, 4), std::length_error);
    std::vector<double> r{1, 2, 3};
    SwapElemR8(r, 3, 2, 2);
    EXPECT_EQ(r, (std::vector<double>{1, 2, 3}));
    std::vector<double> p{1, 2, 3}, q{4, 5, 6};
    // Only the first n elements change places; the third elements stay, and a count of 0 exchanges
    // nothing.
    SwapVecR8(p, q, 2);
    EXPECT_EQ(p, (std::vector<double>{4, 5, 3}));
    EXPECT_EQ(q, (std::vector<double>{1, 2, 6}));
    SwapVecR8(p, q, 0);
    EXPECT_EQ(p, (std::vector<double>{4, 5, 3}));
    std::vector<int> u{1}, w{2};
    SwapVecI(u, w, 1);
    EXPECT_EQ(u[0] * 10 + w[0], 21);
}

TEST(Assign, AccumulationAndNegation) {
    double c = 1.0;
    // c becomes 1 + 2 * 3 = 7.
    AddProdR8(2.0, 3.0, c);
    EXPECT_EQ(c, 7.0);
    int b = INT_MAX;
    EXPECT_EQ(AddToRetI(1, b), INT_MIN);  // 4-byte wrap-around
    int x = -1;
    // NotL is the bitwise complement, so -1 gives 0 and 1 gives -2; negating INT_MIN wraps back to
    // INT_MIN.
    EXPECT_EQ(NotL(x), 0);
    x = 1;
    EXPECT_EQ(NotL(x), -2);
    int n = INT_MIN;
    EXPECT_EQ(NegI(n), INT_MIN);
    n = 5;
    EXPECT_EQ(NegI(n), -5);
    double z = 0.0;
    EXPECT_TRUE(std::signbit(NegR8(z)));
}

}  // namespace
}  // namespace zeview::numeric
