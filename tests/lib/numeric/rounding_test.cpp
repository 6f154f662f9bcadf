// rounding_test.cpp: rounding to significant digits and the tolerance tests.
//
// Expected values: the library's worked cases by hand, and Python's decimal module with
// ROUND_HALF_UP on the 16-digit text of each value (round_half_up.py, run live).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/python_ref.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;

// "%a" prints the exact binary value of the double. The Python side then reads the same double the
// C++ call rounded, with no decimal rounding on the way.
std::string hex(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", x);
    return buf;
}

// One worked case: the value, the digit count N, the hand result, and a label that SCOPED_TRACE
// attaches to failures.
struct RoundCase {
    const char* what;
    double x;
    int n;
    double want;
};

// Rounding works on the 16-digit text of the value. So 0.15 and 2.675, whose doubles lie just
// below the tie, still round up. The 9.9999 case carries into an extra leading digit: rounded to 2
// digits it gives 10, not 9.9.
const RoundCase kRoundCases[] = {
    {"three digits cut", 123.456789, 3, 123.0},
    {"carry to a new leading digit", 0.99996, 4, 1.0},
    {"negative, two digits", -123.456, 2, -120.0},
    {"the text of 0.15 is a tie", 0.15, 1, 0.2},
    {"the text of 2.675 is a tie", 2.675, 3, 2.68},
    {"small value rounds up", 2.5e-7, 1, 3e-7},
    {"carry counted in the new text", 9.9999, 2, 10.0},
    {"increment with the sign of x", -0.0045, 1, -0.005},
    {"N = 0 gives zero", 123.456, 0, 0.0},
    {"negative N gives zero", -7.5, -3, 0.0},
};

TEST(RoundSigDigR8, WorkedCasesAndPythonDecimalAgree) {
    std::string input;
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoundSigDigR8(c.x, c.n), c.want);
        // Only cases with N >= 1 go to Python. The second loop skips the same cases, so its row
        // counter stays in step with the reply lines.
        if (c.n >= 1) input += hex(c.x) + " " + std::to_string(c.n) + "\n";
    }
    const auto ref = numeric::testing::python_lines("round_half_up.py", input);
    std::size_t row = 0;
    for (const RoundCase& c : kRoundCases) {
        if (c.n < 1) continue;
        // This guards the index if the script returns fewer lines than were sent.
        ASSERT_LT(row, ref.size());
        EXPECT_EQ(RoundSigDigR8(c.x, c.n), std::strtod(ref[row].c_str(), nullptr)) << c.what;
        ++row;
    }
}

TEST(RoundSigDigR8, EdgesOfTheDigitCountAndZeros) {
    const double x = 0.1 + 0.2;  // 0.30000000000000004: no digit to spare
    // At 17 digits the result must be the very same double. Comparing bit patterns also catches a
    // change in the last bit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundSigDigR8(x, 17)), std::bit_cast<std::uint64_t>(x));
    // Zero of either sign must come back as +0.0 for every N. EXPECT_EQ alone would accept -0.0,
    // so signbit checks the sign separately.
    for (int n = 1; n <= 16; ++n) {
        for (const double z : {0.0, -0.0}) {
            const double r = RoundSigDigR8(z, n);
            EXPECT_EQ(r, 0.0);
            EXPECT_FALSE(std::signbit(r)) << n;
        }
    }
    // Values the 26-column text cannot hold come back unchanged, without a halt.
    for (const double v : {1e100, -3e150, 1e-100, double(INFINITY), -double(INFINITY)}) EXPECT_EQ(RoundSigDigR8(v, 3), v);
    // NaN compares unequal to itself, so the NaN result is checked with isnan.
    EXPECT_TRUE(std::isnan(RoundSigDigR8(NAN, 3)));
}

TEST(RoundSigDig6R4toR8, WidensToTheNearestSixDigitDouble) {
    const std::vector<float> a{0.1f, 1234567.0f, -2.5e-3f, 3.0f};
    std::vector<double> b(5, 9.0);
    // Each float is widened through six significant digits, so 0.1f becomes the double 0.1, and
    // 1234567 becomes 1234570. Only the first 4 of the 5 outputs are written, so b[4] keeps its 9.
    // With a count of 0, b is not changed.
    RoundSigDig6R4toR8(a, b, 4);
    EXPECT_EQ(b[0], 0.1);  // not 0.100000001490116...
    EXPECT_EQ(b[1], 1234570.0);
    EXPECT_EQ(b[2], -2.5e-3);
    EXPECT_EQ(b[3], 3.0);
    EXPECT_EQ(b[4], 9.0);
    RoundSigDig6R4toR8(a, b, 0);
    EXPECT_EQ(b[0], 0.1);
}

// 10^5 random doubles over 60 decades, each with one of the digit counts 1 to 16 in turn,
// and 2 * 10^4 ties: values whose 16-digit text ends in a 5 right after the N-th digit,
// then zeros, where rounding half up and the sign matter most.
TEST(RoundSigDigR8, RandomValuesAndTiesEqualDecimalRoundHalfUp) {
    // The fixed seed gives the same cases on each run.
    std::mt19937_64 gen(20261214);
    std::uniform_int_distribution<int> decade(-30, 29);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> digit(0, 9);
    struct Case {
        double x;
        int n;
    };
    std::vector<Case> cases;
    for (int k = 0; k < 100000; ++k) {
        // The mantissa lies in [1, 10) and the decade runs from -30 to 29. Signs alternate, and N
        // cycles from 1 to 16.
        const double v = mantissa(gen) * std::pow(10.0, decade(gen));
        cases.push_back({k % 2 == 0 ? v : -v, 1 + k % 16});
    }
    for (int k = 0; k < 20000; ++k) {
        // N runs from 1 to 15 so that the tie digit is at most the 16th. The text is a leading
        // digit, N - 1 random digits, then 5. For example, N = 2 can build "7.35e4", which rounds
        // half up to 7.4e4. Every third tie is negated.
        const int n = 1 + k % 15;
        std::string text = std::to_string(1 + digit(gen) % 9) + ".";
        for (int d = 1; d < n; ++d) text += std::to_string(digit(gen));
        text += "5e" + std::to_string(decade(gen));
        const double v = std::strtod(text.c_str(), nullptr);
        cases.push_back({k % 3 == 0 ? -v : v, n});
    }
    std::ostringstream input;
    for (const Case& c : cases) input << hex(c.x) << ' ' << c.n << '\n';
    const auto ref = numeric::testing::python_lines("round_half_up.py", input.str());
    // The script must answer with exactly one line per case, in the same order.
    ASSERT_EQ(ref.size(), cases.size());
    int differ = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const double want = std::strtod(ref[k].c_str(), nullptr);
        const double got = RoundSigDigR8(cases[k].x, cases[k].n);
        // Every mismatch is counted, but only the first ten are printed, which keeps the output
        // short over 120000 cases.
        if (got != want && ++differ <= 10) {
            ADD_FAILURE() << "x = " << hex(cases[k].x) << " N = " << cases[k].n << ": " << hex(got) << ", decimal "
                          << ref[k];
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST(EQ0R, ToleranceAndItsNegativeCheck) {
    // The bound itself counts as zero: |x| = eps gives true. NaN gives false.
    EXPECT_TRUE(EQ0R(1e-12, 1e-12));
    EXPECT_TRUE(EQ0R(0.0, 0.0));
    EXPECT_FALSE(EQ0R(2e-12, 1e-12));
    EXPECT_FALSE(EQ0R(NAN, 1.0));
    {
        core::UnitCapture out(6);
        // An eps of -1e-41 neither halts nor writes anything, while -1e-39 halts. The two calls
        // show both sides of the sign check.
        EXPECT_FALSE(EQ0R(0.0, -1e-41));  // a negative eps this small passes the check
        EXPECT_EQ(out.text(), "");
    }
    const auto stop = run_to_stop([] { EQ0R(0.0, -1e-39); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find('=') + 1),
              " ERROR in Fun.\"EQ0R\" (100612.0910)\n eps < 0.0\n eps =");
}

struct TolCase {
    const char* what;
    double eps;
    std::vector<double> a;
    bool allZero;
};

// A negative eps makes the tolerance relative: t = |eps| times the mean of |a|. For {100, 0.5}, t
// = 0.01 * 50.25 = 0.5025, and 100 exceeds it. For {1, 1, 0} with eps = -2, t = 2 * 2/3, about
// 1.33, so both ones pass. An empty array counts as all zero. A NaN fails no comparison.
const TolCase kTolCases[] = {
    {"absolute, all within", 1e-6, {1e-7, -1e-6}, true},
    {"absolute, one above", 1e-6, {1e-7, 2e-6}, false},
    {"relative: t = 0.01 * 50.25", -0.01, {100.0, 0.5}, false},
    {"relative: t = 0.01 * 2/3", -0.01, {1.0, 1.0, 0.0}, false},
    {"relative: t = 2 * 2/3 passes", -2.0, {1.0, 1.0, 0.0}, true},
    {"no elements", 1e-6, {}, true},
    {"NaN never fails", 1e-6, {NAN, 0.0}, true},
};

TEST(AllZeroTolR8, AbsoluteAndRelativeTolerances) {
    for (const TolCase& c : kTolCases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.a.size());
        EXPECT_EQ(AllZeroTolR8(c.eps, c.a, n), c.allZero);
        // NotZeroTolR8 must be the exact negation in every case.
        EXPECT_EQ(NotZeroTolR8(c.eps, c.a, n), !c.allZero);
    }
}

TEST(EqualTolVecR8, RelativeToTheMeanOfBothArrays) {
    const std::vector<double> a{1.0, 2.0}, b{1.0000001, 2.0}, c{1.00001, 2.0};
    // The mean runs over both arrays: (1 + 2 + 1.0000001 + 2) / 4 is about 1.5, so t is about
    // 1.5e-6. The gap 1e-7 to b is within t, and the gap 1e-5 to c is not. With n = 0 nothing is
    // compared, so the arrays count as equal.
    EXPECT_TRUE(EqualTolVecR8(-1e-6, a, b, 2));  // t = 1e-6 * 1.5000000...
    EXPECT_FALSE(DiffTolVecR8(-1e-6, a, b, 2));
    EXPECT_FALSE(EqualTolVecR8(-1e-6, a, c, 2));
    EXPECT_TRUE(DiffTolVecR8(-1e-6, a, c, 2));
    EXPECT_TRUE(EqualTolVecR8(1e-6, a, c, 0));
    EXPECT_FALSE(DiffTolVecR8(1e-6, a, c, 0));
    const std::vector<double> nan{NAN, 2.0};
    EXPECT_TRUE(EqualTolVecR8(1e-6, a, nan, 2));
}

}  // namespace
}  // namespace zeview::numeric
