// Point spacing, descending sorts, Fourier coefficients and the Runge-Kutta step. Spacing
// laws against their defining ratios (the interval ratio each law is solved for), sorts
// against worked traces and against std::sort, Fourier coefficients against numpy.fft and
// scipy.integrate (tools/gen_fourier_refs.py -> tests/data/core/fourier_refs.tsv), the
// Runge-Kutta step against exp(0.1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "core/fio.hpp"
#include "core/ref_table.hpp"
#include "core/series.hpp"

namespace core = zeview::core;
using zeview::test::RefTable;

namespace {

// Fills every point with -9 before the call, so any point TSPACE leaves unwritten shows up as a
// value outside [0, 1]. The vector's size is the point count N.
std::vector<float> spaced(int n, int itype, float r) {
    std::vector<float> s(static_cast<std::size_t>(n), -9.0F);
    core::TSPACE(itype, r, s);
    return s;
}

// Checks the properties every spacing law is held to: exactly 0 at the first point, 1 at the last
// within float rounding, and points that never decrease. It reads front() and back(), so the
// vector must not be empty.
void expect_unit_interval(const std::vector<float>& s) {
    EXPECT_EQ(s.front(), 0.0F);
    EXPECT_NEAR(s.back(), 1.0F, 1e-6);
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_GE(s[i], s[i - 1]) << i;
}

// Type B is type A mirrored: S_B(i) = 1 - S_A(N + 1 - i).
void expect_mirrored(int n, int type_a, int type_b, float r) {
    const std::vector<float> sa = spaced(n, type_a, r);
    const std::vector<float> sb = spaced(n, type_b, r);
    // With 0-based indices, S_B(i) = 1 - S_A(N + 1 - i) becomes sb[i] = 1 - sa[n-1-i]. For n = 15,
    // sb[0] is paired with sa[14] and sb[14] with sa[0].
    for (int i = 0; i < n; ++i) EXPECT_NEAR(sb[i], 1.0F - sa[n - 1 - i], 2e-6) << i;
}

// N points of type ITYPE with ratio R.
struct SpaceCase {
    int n;
    int itype;
    float r;
};

// Runs the shared unit-interval checks on each case before the law-specific ones, so their
// failures are reported under the caller's SCOPED_TRACE.
std::vector<float> spaced_unit(const SpaceCase& c) {
    std::vector<float> s = spaced(c.n, c.itype, c.r);
    expect_unit_interval(s);
    return s;
}

// Length of the i-th interval, counting from 1: s[i] - s[i-1]. interval(s, 1) is the first of the
// N-1 intervals and interval(s, n-1) the last, so i must lie in 1..n-1.
float interval(const std::vector<float>& s, int i) { return s[static_cast<std::size_t>(i)] - s[static_cast<std::size_t>(i - 1)]; }

TEST(TSPACE, EqualTypes) {
    // Captures what is written on unit 6, so the test can end by requiring that no message was
    // printed.
    core::UnitCapture cap(6);
    // Each of these types gives equal spacing whatever R is. For 5 points the step is 1/4, which
    // makes every point exact in float, so EXPECT_EQ can compare the whole vector.
    for (const int itype : {1, 0, 8, 9, -3}) {
        SCOPED_TRACE(itype);
        EXPECT_EQ(spaced(5, itype, 0.3F), (std::vector<float>{0.0F, 0.25F, 0.5F, 0.75F, 1.0F}));
    }
    // A sine ratio of 1 or more is equal spacing, without a message.
    EXPECT_EQ(spaced(5, 2, 1.5F), (std::vector<float>{0.0F, 0.25F, 0.5F, 0.75F, 1.0F}));
    EXPECT_EQ(cap.text(), "");
}

TEST(TSPACE, SineLawsMeetTheirIntervalRatio) {
    // Ratio of the end interval to the largest (types 2, 3) or middle one (type 4, odd N):
    // the iteration stops when it is within 0.001 R.
    const SpaceCase cases[] = {{11, 2, 0.5F}, {21, 2, 0.2F}, {11, 3, 0.5F}, {31, 3, 0.3F},
                          {11, 4, 0.4F}, {21, 4, 0.6F}, {41, 2, 0.9F}};
    core::UnitCapture cap(6);
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "N " << c.n << " type " << c.itype << " R " << c.r);
        const std::vector<float> s = spaced_unit(c);
        const int n = c.n;
        float ratio = 0.0F;
        // Type 2 is dense at the far end, so the ratio is last interval over first; type 3 is the
        // reverse. Type 4 divides the first interval by the middle one, interval (n-1)/2, which is
        // interval 5 for N = 11.
        if (c.itype == 2) ratio = interval(s, n - 1) / interval(s, 1);
        if (c.itype == 3) ratio = interval(s, 1) / interval(s, n - 1);
        if (c.itype == 4) ratio = interval(s, 1) / interval(s, (n - 1) / 2);
        // The tolerance is the stopping rule, 0.001 R, plus 2e-4 for float rounding in the
        // intervals. For R = 0.5 that allows 0.0007.
        EXPECT_NEAR(ratio, c.r, 0.001 * c.r + 2e-4);
        if (c.itype == 4) {
            // Type 4 is symmetric about the middle, so points taken in pairs from both ends add up
            // to 1.
            for (int i = 0; i < n; ++i) EXPECT_NEAR(s[i] + s[n - 1 - i], 1.0F, 2e-6) << i;  // symmetric
        }
    }
    // Type 3 mirrors type 2.
    expect_mirrored(15, 2, 3, 0.3F);
    EXPECT_EQ(cap.text(), "");
}

TEST(TSPACE, SineRatioOutOfReachTakesTheStrongestStretching) {
    // With a = pi/2: S(i) = sin((i-1) pi/(2 (N-1))), and no message.
    core::UnitCapture cap(6);
    const std::vector<float> s = spaced(5, 2, 0.01F);
    // With N = 5 the sine argument steps by pi/8, so s[4] = sin(pi/2) = 1 and s[1] = sin(pi/8),
    // about 0.383.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(s[i], std::sin(i * M_PI / 8.0), 1e-6) << i;
    EXPECT_EQ(cap.text(), "");
}

TEST(TSPACE, TanhLawsMeetTheirEndInterval) {
    const SpaceCase cases[] = {{11, 5, 0.02F}, {21, 5, 0.01F}, {51, 5, 0.001F}, {11, 6, 0.02F},
                          {31, 6, 0.005F}, {11, 7, 0.02F}, {21, 7, 0.01F}, {20, 7, 0.02F}};
    core::UnitCapture cap(6);
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "N " << c.n << " type " << c.itype << " R " << c.r);
        const std::vector<float> s = spaced_unit(c);
        const int n = c.n;
        // Type 6 is dense at the start, so its small interval is the first. Types 5 and 7 are
        // checked at the last interval, and type 7 at the first one as well, because it is dense
        // at both ends. The tolerance is 0.0001 R, doubled for type 7.
        const float end = c.itype == 6 ? interval(s, 1) : interval(s, n - 1);
        EXPECT_NEAR(end, c.r, 0.0001 * c.r * (c.itype == 7 ? 2 : 1) + 2e-6);
        if (c.itype == 7) {
            EXPECT_NEAR(interval(s, 1), c.r, 0.0002 * c.r + 2e-6);
        }
        // Intervals shrink monotonically towards the dense end.
        if (c.itype == 5) {
            // Type 5 intervals must shrink strictly towards the last point, and type 6 intervals
            // must grow strictly from the first point.
            for (int i = 2; i < n; ++i) EXPECT_LT(interval(s, i), interval(s, i - 1)) << i;
        }
        if (c.itype == 6) {
            for (int i = 2; i < n; ++i) EXPECT_GT(interval(s, i), interval(s, i - 1)) << i;
        }
    }
    expect_mirrored(11, 5, 6, 0.02F);  // type 6 mirrors type 5
    EXPECT_EQ(cap.text(), "");
}

TEST(TSPACE, TanhRatioAtAndBeyondItsLimit) {
    core::UnitCapture cap(6);
    // R = 1/(N-1): the law can only be nearly flat.
    const std::vector<float> s = spaced(11, 5, 0.1F);
    // For 11 points the equal interval is 1/10, which equals R here. The law is therefore almost
    // flat, and the points lie within 2e-3 of i/10.
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(s[i], i / 10.0F, 2e-3) << i;
    EXPECT_EQ(cap.text(), "");
    // 0.2 is above 1/(N-1) = 0.1, and 0 and -0.1 are not lengths at all. Each gives exact equal
    // spacing and one warning line, so the capture is cleared before each call.
    for (const float r : {0.2F, 0.0F, -0.1F}) {
        cap.clear();
        const std::vector<float> e = spaced(11, 7, r);
        for (int i = 0; i < 11; ++i) EXPECT_NEAR(e[i], i / 10.0F, 1e-7) << i;
        EXPECT_EQ(cap.text(), "WARNING in TSPACE : invalid length ratio - using equal spacing\n");
    }
}

TEST(TSPACE, UnreachableTanhRatioWarnsAndKeepsTheLastIterate) {
    // Two points: the only interval is the whole length whatever the stretching.
    core::UnitCapture cap(6);
    const std::vector<float> s = spaced(2, 5, 0.5F);
    // The points are still exactly 0 and 1, so the failure shows only in the warning.
    EXPECT_EQ(s, (std::vector<float>{0.0F, 1.0F}));
    EXPECT_EQ(cap.text(), "WARNING in TSPACE : iteration failed to converge\n");
}

TEST(TSPACE, OnePointAndNone) {
    core::UnitCapture cap(6);
    // For every type a single point is set to 0, overwriting the 7. An empty vector must be
    // accepted, and neither case may print a message.
    for (const int itype : {1, 2, 4, 5, 7}) {
        std::vector<float> s{7.0F};
        core::TSPACE(itype, 0.5F, s);
        EXPECT_EQ(s[0], 0.0F) << itype;
        std::vector<float> none;
        core::TSPACE(itype, 0.5F, none);
    }
    EXPECT_EQ(cap.text(), "");
}

TEST(TANHSP, IsTheTanhTypesOfTSPACE) {
    for (int k = 1; k <= 3; ++k) {
        std::vector<float> s(15);
        // TANHSP with k = 1..3 must match TSPACE types 5..7 on 15 points exactly, element for
        // element.
        core::TANHSP(s, 0.02F, k);
        EXPECT_EQ(s, spaced(15, k + 4, 0.02F)) << k;
    }
}

// --- sorts --------------------------------------------------------------------------------

struct SortCase {
    const char* what;
    std::vector<float> x;
    std::vector<float> want_x;
    // The 1-based original position of each key, in its sorted order.
    std::vector<int> want_ix;
};

// Worked by hand through the partitions: a segment at the first key is always split.
const SortCase kSortCases[] = {
    {"three keys", {1, 3, 2}, {3, 2, 1}, {2, 3, 1}},
    {"tie kept in order", {2, 1, 2}, {2, 2, 1}, {1, 3, 2}},
    {"tie carried past its equal", {1, 2, 2}, {2, 2, 1}, {3, 2, 1}},
    {"one key", {5}, {5}, {1}},
    {"already descending", {4, 3, 2, 1}, {4, 3, 2, 1}, {1, 2, 3, 4}},
};

TEST(SORTDX, WorkedCases) {
    for (const SortCase& c : kSortCases) {
        SCOPED_TRACE(c.what);
        std::vector<float> x = c.x;
        std::vector<int> ix(x.size());
        std::iota(ix.begin(), ix.end(), 1);
        // The index vector starts as 1..n, so afterwards ix[k] is the original position of x[k].
        // {1, 3, 2} gives {2, 3, 1}. Equal keys are not always kept in order: {1, 2, 2} gives {3,
        // 2, 1}.
        core::SORTDX(x, ix);
        EXPECT_EQ(x, c.want_x);
        EXPECT_EQ(ix, c.want_ix);
        std::vector<float> xd = c.x;
        // SORTD is run on a fresh copy and must give the same keys as SORTDX, without any index
        // vector.
        core::SORTD(xd);
        EXPECT_EQ(xd, c.want_x);
    }
}

TEST(SORTDX, EqualKeysStayInPlace) {
    std::vector<float> x(30, 2.5F);
    std::vector<int> ix(30);
    std::iota(ix.begin(), ix.end(), 1);
    const std::vector<int> id = ix;
    core::SORTDX(x, ix);
    // With all 30 keys equal, the indices must come back as 1..30 unchanged, so no equal key is
    // moved.
    EXPECT_EQ(ix, id);
    core::SORTD(x);
    EXPECT_EQ(x, std::vector<float>(30, 2.5F));
}

TEST(SORTDX, RandomKeysAgainstStdSort) {
    // Sizes around the insertion-sort threshold and larger; keys with many ties too.
    std::mt19937 gen(20);
    for (const int n : {2, 11, 12, 13, 25, 100, 1000, 5000}) {
        for (const int levels : {0, 5}) {
            SCOPED_TRACE(::testing::Message() << n << " keys, levels " << levels);
            std::uniform_real_distribution<float> u(-1.0F, 1.0F);
            std::vector<float> x(static_cast<std::size_t>(n));
            // Levels 0 draws floats in [-1, 1), so ties are rare. Levels 5 maps each draw to
            // floor((u + 1) * 5), one of the integers 0..9, so keys repeat heavily.
            for (float& v : x) v = levels == 0 ? u(gen) : std::floor((u(gen) + 1.0F) * levels);
            const std::vector<float> orig = x;
            std::vector<int> ix(x.size());
            std::iota(ix.begin(), ix.end(), 1);
            core::SORTDX(x, ix);
            std::vector<float> want = orig;
            std::sort(want.begin(), want.end(), std::greater<>());
            EXPECT_EQ(x, want);
            // A sorted copy of ix equal to 1..n proves ix is a permutation. x[k] == orig[ix[k] -
            // 1] then proves each key travelled with its index. ASSERT stops at the first bad
            // element, so large n does not flood the log.
            std::vector<int> seen = ix;
            std::sort(seen.begin(), seen.end());
            for (int k = 0; k < n; ++k) {
                ASSERT_EQ(seen[k], k + 1);
                ASSERT_EQ(x[k], orig[static_cast<std::size_t>(ix[k] - 1)]) << k;
            }
        }
    }
}

TEST(SORTDM, MovesColumnsWithTheirKeys) {
    std::vector<float> x{1, 3, 2, 5, 4};
    std::vector<float> y;
    for (const float k : x) {
        y.push_back(10 * k);
        y.push_back(-k);
    }
    // y holds two values per key, stored pair by pair (10k, -k). After the descending sort each
    // pair must follow its key.
    core::SORTDM(x, y, 2);
    EXPECT_EQ(x, (std::vector<float>{5, 4, 3, 2, 1}));
    EXPECT_EQ(y, (std::vector<float>{50, -5, 40, -4, 30, -3, 20, -2, 10, -1}));
    std::vector<float> small(3);
    // y needs 2 values per key, 10 for these five keys; three values throw std::length_error.
    EXPECT_THROW(core::SORTDM(x, small, 2), std::length_error);
}

// --- Fourier coefficients ------------------------------------------------------------------

struct Fourier {
    int nf = 0;
    // Every output starts at a marker (-1, or -9 in the arrays), so an output FOURTR never writes
    // stays visible.
    int nneed = -1;
    float a0 = -9.0F;
    std::vector<float> a, b, w, amp, phase;
};

// Builds the sample times t_i = i dt in double and rounds them to float. Each output array is
// sized to max(nmax, w.size()) and filled with -9. The given frequencies go in through w, with nf
// set to their count.
Fourier fourtr(int mode, int method, float dt, const std::vector<float>& y, int nmax,
               float wmax = 0.0F, std::vector<float> w = {}) {
    Fourier f;
    std::vector<float> t;
    for (std::size_t i = 0; i < y.size(); ++i) t.push_back(static_cast<float>(static_cast<double>(i) * dt));
    // Clamping nmax at 0 keeps a negative nmax from turning into a huge size_t.
    const std::size_t size = std::max<std::size_t>(static_cast<std::size_t>(std::max(nmax, 0)), w.size());
    f.a.assign(size, -9.0F);
    f.b = f.amp = f.phase = f.a;
    f.w = w;
    f.w.resize(size);
    f.nf = static_cast<int>(w.size());
    // nf goes in as the number of given frequencies and comes back as the number computed. nneed
    // comes back as well.
    core::FOURTR(mode, method, dt, t, y, nmax, f.nf, wmax, f.a0, f.a, f.b, f.w, f.amp, f.phase, f.nneed);
    return f;
}

TEST(FOURTR, OnePeriodOfACosine) {
    // Y = 2 + cos(dw t) over one period, 21 samples.
    const float dt = 0.1F;
    // dw = 2 pi / (20 dt) = pi, which is one period over the 20 intervals.
    const double dw = 6.2831855 / (20 * static_cast<double>(dt));
    std::vector<float> y;
    for (int i = 0; i < 21; ++i) y.push_back(static_cast<float>(2.0 + std::cos(dw * i * static_cast<double>(dt))));
    for (const int method : {1, 2}) {
        SCOPED_TRACE(method);
        const Fourier f = fourtr(1, method, dt, y, 10);
        EXPECT_EQ(f.nf, 5);  // (pi/(2 dt)) / dw = 5
        EXPECT_EQ(f.nneed, 0);
        // The mean is 2 and a0 comes out as 4, so a0 is twice the mean. A constant of 1 likewise
        // gives 2 in CutOffBeyondNmax.
        EXPECT_NEAR(f.a0, 4.0F, 1e-5);
        EXPECT_NEAR(f.w[0], dw, 1e-5);
        // The trapezoid on interval means loses cos^2(dw dt/2) of the amplitude.
        const double want = method == 1 ? std::pow(std::cos(dw * dt / 2), 2) : 1.0;
        EXPECT_NEAR(f.a[0], want, 2e-3);
        EXPECT_NEAR(f.b[0], 0.0F, 1e-5);
        EXPECT_NEAR(f.amp[0], want, 2e-3);
        EXPECT_NEAR(f.phase[0], 0.0F, 1e-5);
        // A pure cosine has no energy at harmonics 2..5, so their amplitudes must stay near zero.
        for (int k = 1; k < 5; ++k) EXPECT_NEAR(f.amp[k], 0.0F, 2e-3) << k;
    }
}

TEST(FOURTR, MatchesNumpyAndScipy) {
    const RefTable t("fourier_refs.tsv");
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(t.text(r, "case"));
        const auto y = zeview::test::to_float(t.nums(r, "y"));
        const auto w = zeview::test::to_float(t.nums(r, "w"));
        const int method = static_cast<int>(t.num(r, "method"));
        const auto dt = static_cast<float>(t.num(r, "dt"));
        // Mode 3 with nmax 0 evaluates only the frequencies given in w.
        const Fourier f = fourtr(3, method, dt, y, 0, 0.0F, w);
        EXPECT_EQ(f.nneed, 0);
        EXPECT_NEAR(f.a0, t.num(r, "a0"), 2e-5);
        const auto a = t.nums(r, "a");
        const auto b = t.nums(r, "b");
        for (std::size_t k = 0; k < w.size(); ++k) {
            EXPECT_NEAR(f.a[k], a[k], 2e-5) << k;
            EXPECT_NEAR(f.b[k], b[k], 2e-5) << k;
            EXPECT_NEAR(f.amp[k], std::hypot(a[k], b[k]), 2e-5) << k;
            // amp must equal hypot(a, b) and phase atan2(b, a) of the reference coefficients. The
            // phase tolerance is looser, at 1e-4.
            EXPECT_NEAR(f.phase[k], std::atan2(b[k], a[k]), 1e-4) << k;
        }
    }
}

TEST(FOURTR, OddIntervalCountIntegratesTheLastInterval) {
    // A cosine over 1.5 periods by 30 intervals: dropping the last interval while dividing
    // by the whole length lost a thirtieth of the integral.
    const float dt = 0.05F;
    const int n = 31;
    const double tr = (n - 1) * static_cast<double>(dt);
    const double wk = 2 * M_PI / tr * 2;
    std::vector<float> y;
    for (int i = 0; i < n; ++i) y.push_back(static_cast<float>(std::cos(wk * i * static_cast<double>(dt))));
    y.pop_back();  // 30 samples, 29 intervals
    // After pop_back the record has 29 intervals, an odd count, under Simpson's rule (method 2).
    // Since y is a cosine, a[0] is 2/T' times the integral of cos^2 over T'.
    const Fourier f = fourtr(3, 2, dt, y, 0, 0.0F, {static_cast<float>(wk)});
    // int_0^T' cos^2(w t) dt = T'/2 + sin(2 w T')/(4 w), T' = 29 dt.
    const double tp = 29 * static_cast<double>(dt);
    const double want = 2.0 / tp * (tp / 2 + std::sin(2 * wk * tp) / (4 * wk));
    EXPECT_NEAR(f.a[0], want, 1e-3);
}

TEST(FOURTR, CutOffBeyondNmax) {
    std::vector<float> y(101, 1.0F);
    Fourier f = fourtr(1, 1, 0.1F, y, 3);  // pi/(2 dt) over 2 pi/10 asks for 25
    EXPECT_EQ(f.nf, 3);
    // The record is 100 * 0.1 = 10 long, so the frequency step is 2 pi/10 = 0.6283. pi/(2 dt) =
    // 15.708, and 15.708 / 0.6283 gives 25 frequencies. Only nmax = 3 are computed, and nneed
    // reports the 25.
    EXPECT_EQ(f.nneed, 25);
    EXPECT_NEAR(f.a0, 2.0F, 1e-6);
    f = fourtr(2, 1, 0.1F, y, 30, 1.3F);  // WMAX = 1.3 over 0.6283 gives 2
    EXPECT_EQ(f.nf, 2);
    // WMAX gives 2 frequencies, fewer than nmax = 30, so nothing is cut off and nneed is 0.
    EXPECT_EQ(f.nneed, 0);
}

TEST(FOURTR, TwoSamplesAndOtherMethods) {
    const std::vector<float> y{1.0F, 3.0F};
    // Simpson's rule needs three samples; two take the trapezoid.
    Fourier f = fourtr(3, 2, 0.5F, y, 0, 0.0F, {2.0F});
    // Trapezoid over one interval: dt/2 (y0 cos 0 + y1 cos(w dt)), with w dt = 2 * 0.5 = 1. This
    // gives 0.25 (1 + 3 cos 1), scaled by 2/T with T = 0.5.
    EXPECT_NEAR(f.a[0], 2.0 / 0.5 * 0.25 * (1 * 1 + 3 * std::cos(1.0)), 1e-6);
    EXPECT_NEAR(f.b[0], 2.0 / 0.5 * 0.25 * (3 * std::sin(1.0)), 1e-6);
    f = fourtr(3, 7, 0.5F, y, 0, 0.0F, {2.0F});
    // Method 7 gives zero coefficients and amplitude, while a0 is still 4 for the samples 1 and 3.
    EXPECT_EQ(f.a[0], 0.0F);
    EXPECT_EQ(f.amp[0], 0.0F);
    EXPECT_NEAR(f.a0, 4.0F, 1e-6);
}

TEST(FOURTR, RecordOfNoLengthIsRefused) {
    core::UnitCapture cap(6);
    // dt = 0 gives a record of length zero. In the second call a single sample gives N - 1 = 0.
    // Each call prints the same error line once, and its outputs come back as 0.
    Fourier f = fourtr(1, 1, 0.0F, {1.0F, 2.0F, 3.0F}, 5);
    EXPECT_EQ(f.nf, 0);
    EXPECT_EQ(f.a0, 0.0F);
    f = fourtr(3, 2, 0.1F, {1.0F}, 0, 0.0F, {1.0F});
    EXPECT_EQ(f.a[0], 0.0F);
    EXPECT_EQ(f.phase[0], 0.0F);
    const std::string line = "ERR??? - FOURTR: the record has no length ((N-1)*DT <= 0)\n";
    EXPECT_EQ(cap.text(), line + line);
}

TEST(ATAN2Z, ZeroAtTheOrigin) {
    EXPECT_EQ(core::ATAN2Z(0.0F, 0.0F), 0.0F);
    // Both components as small as 1e-11 give 0. A tiny y with x = -1 still gives pi, and y =
    // -2e-10 with x = 0 gives -pi/2, so 0 is returned only when both are small. The first argument
    // is the y component.
    EXPECT_EQ(core::ATAN2Z(1e-11F, -1e-11F), 0.0F);
    EXPECT_NEAR(core::ATAN2Z(1e-11F, -1.0F), M_PI, 1e-6);
    EXPECT_NEAR(core::ATAN2Z(1.0F, 1.0F), M_PI / 4, 1e-7);
    EXPECT_NEAR(core::ATAN2Z(-2e-10F, 0.0F), -M_PI / 2, 1e-6);
}

// --- Runge-Kutta ---------------------------------------------------------------------------

TEST(RK4STEP, OneStepOfExponentialGrowth) {
    // dy/dt = y from y = 1 over dt = 0.1: 1 + h + h^2/2 + h^3/6 + h^4/24 = 1.10517083.
    const int ld = 3;  // a leading dimension above N
    // k holds one slope column per stage, each ld = 3 entries long, of which only the first 2 are
    // used. y0 receives the starting values.
    std::vector<float> y{1.0F, 2.0F}, y0(2), k(static_cast<std::size_t>(ld * 4), 0.0F);
    for (int stage = 1; stage <= 5; ++stage) {
        core::RK4STEP(stage, 0.1F, ld, y, k, y0);
        if (stage < 5) {
            // For dy/dt = y the slope is y itself, so after each of stages 1..4 the current y is
            // written into column stage - 1. Stage 5 then combines the four columns.
            for (int i = 0; i < 2; ++i) k[static_cast<std::size_t>((stage - 1) * ld + i)] = y[i];
        }
    }
    EXPECT_NEAR(y[0], 1.10517083F, 2e-7);
    EXPECT_NEAR(y[1], 2 * 1.10517083F, 4e-7);
    EXPECT_EQ(y0, (std::vector<float>{1.0F, 2.0F}));
    // Stages 6 and 0 lie outside 1..5 and must leave y unchanged.
    core::RK4STEP(6, 0.1F, ld, y, k, y0);
    core::RK4STEP(0, 0.1F, ld, y, k, y0);
    EXPECT_NEAR(y[0], 1.10517083F, 2e-7);
}

}  // namespace
