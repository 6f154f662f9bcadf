// Euler parameters, rounding, plane geometry, inverses, and the distance and intersection
// tests. Expected values are worked by hand unless a table says otherwise; Euler parameters
// and inverses are also checked against scipy/numpy (tools/gen_rotation_refs.py,
// tools/gen_linalg_refs.py).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/ref_table.hpp"
#include "core/test_util.hpp"

namespace core = zeview::core;
using zeview::test::RefTable;
using zeview::test::to_float;
using zeview::test::worst;

namespace {

using V = std::vector<float>;
using VD = std::vector<double>;

// --- Euler parameters -------------------------------------------------------------------------
TEST(EulerParameters, AgreeWithScipyQuaternionsAndAngles) {
    // Each row of the reference table gives the three angles phi, theta and psi, the expected
    // parameters E0 to E3, the nine entries of R and three BACK angles, and the loop checks every
    // row.
    const RefTable t("rotation_refs.tsv");
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(r);
        const V ang{static_cast<float>(t.num(r, "phi")), static_cast<float>(t.num(r, "theta")),
                    static_cast<float>(t.num(r, "psi"))};
        V e(4);
        core::ANGEULP(ang, e);
        // The table's E0 goes last because the output vector e holds E1, E2 and E3 first and E0 in
        // its fourth place, and worst compares the two vectors place by place.
        const std::vector<double> want{t.num(r, "E1"), t.num(r, "E2"), t.num(r, "E3"), t.num(r, "E0")};
        EXPECT_LT(worst(want, e), 2e-6);  // the largest component comes out positive
        V rm(9);
        // The output comes first here, the reverse of ANGEULP's argument order; the nine entries
        // are checked against the row's R group.
        core::EULPMAT(rm, e);
        EXPECT_LT(worst(t.group(r, "R", 9), rm), 3e-6);
        V back(3);
        // The reference parameters are converted back, not the computed e, so an error in ANGEULP
        // cannot hide or cause a failure in EULPANG.
        core::EULPANG(back, to_float(want));
        EXPECT_LT(worst(t.group(r, "BACK", 3), back), 5e-5);  // theta up to 89 degrees
    }
}

TEST(EulerParameters, RateMatrixAndNormalisation) {
    V g(12);
    // The input is a unit set: 0.01 + 0.04 + 0.09 + 0.86 = 1. Each of the twelve expected entries
    // is plus or minus half of one parameter, for example 0.927362 / 2 = 0.463681 and 0.3 / 2 =
    // 0.15.
    core::EULPRATE(g, V{0.1f, 0.2f, 0.3f, 0.927362f});
    const V want{0.463681f, 0.15f, -0.1f, -0.05f, -0.15f, 0.463681f, 0.05f, -0.1f, 0.1f, -0.05f, 0.463681f, -0.15f};
    for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(g[k], want[k]) << k;

    // Captures what is written to unit 6 for as long as cap lives, so the zero-norm warning below
    // can be compared as text.
    core::UnitCapture cap(6);
    V e{1, 2, 2, 4};
    // The norm of (1, 2, 2, 4) is sqrt(1 + 4 + 4 + 16) = 5, so each part is divided by 5. A return
    // of 0 goes with no printed text.
    EXPECT_EQ(core::EULPNORM(e), 0);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(e[k], (V{0.2f, 0.4f, 0.4f, 0.8f})[k]);
    EXPECT_EQ(cap.text(), "");
    V zero{0, 0, 0, 0};
    // A zero set returns 1 and leaves all four parts at zero instead of dividing by the zero norm,
    // and prints one warning line.
    EXPECT_EQ(core::EULPNORM(zero), 1);
    EXPECT_EQ(zero, (V{0, 0, 0, 0}));
    EXPECT_EQ(cap.text(), " WARNING: Norm of Euler parameter = zero\n");
}

TEST(EulerParameters, AnglesOfAnUnnormalisedSetStayFinite) {
    V ang(3);
    // The squared norm is 0.81 + 0.81 = 1.62, so this is not a unit set. Only finiteness of the
    // three angles is required, not any particular values.
    core::EULPANG(ang, V{0.0f, 0.9f, 0.0f, 0.9f});  // pitch past 90 degrees unless clamped
    for (float a : ang) EXPECT_TRUE(std::isfinite(a));
}

// --- numbers and lists --------------------------------------------------------------------------
TEST(NINTR, NearestIntegerHalvesAwayFromZeroAndClamped) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float x; int want; };
    // Results outside the int range clamp to INT_MAX or INT_MIN, and so do both infinities; NaN
    // gives 0. 8388609 is 2^23 + 1, a whole number a float still holds exactly, so it must come
    // back unchanged.
    const Case cases[] = {
        {0.5f, 1}, {1.5f, 2}, {2.5f, 3}, {0.49f, 0}, {-0.5f, 0}, {-0.51f, -1}, {-1.5f, -2}, {-2.4f, -2},
        {0.0f, 0}, {8388609.0f, 8388609}, {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {inf, INT_MAX}, {-inf, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(core::NINTR(c.x), c.want);
    }
}

TEST(ceil_div, SmallestWholeNumberNotBelowTheQuotientUpToTheTypesEnd) {
    struct Case { long long n, d, want; };
    const Case cases[] = {
        {0, 5, 0}, {1, 5, 1}, {5, 5, 1}, {6, 5, 2}, {-6, 5, -1}, {6, -5, -1}, {-6, -5, 2}, {-5, 5, -1},
        {LLONG_MAX, 1, LLONG_MAX}, {LLONG_MAX, 2, LLONG_MAX / 2 + 1}, {LLONG_MAX - 1, LLONG_MAX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(core::ceil_div(c.n, c.d), c.want);
    }
    // One sample a rate of 2^31 - 1 apart: the sum n + s - 1 would pass the int range.
    EXPECT_EQ(core::ceil_div(2001, INT_MAX), 1);
    // INT_MAX / (INT_MAX - 1) is just above 1, so the answer is 2, with both arguments of type
    // int.
    EXPECT_EQ(core::ceil_div(INT_MAX, INT_MAX - 1), 2);
    // SIZE_MAX is one less than a power of two of at least 2^32, so dividing it by 4096 leaves a
    // remainder of 4095 and the quotient rounds up by one.
    EXPECT_EQ(core::ceil_div(std::size_t{SIZE_MAX}, std::size_t{4096}), SIZE_MAX / 4096 + 1);
}

TEST(CBRTS, SignedCubeRoot) {
    EXPECT_FLOAT_EQ(core::CBRTS(27.0f), 3.0f);
    EXPECT_FLOAT_EQ(core::CBRTS(-8.0f), -2.0f);
    // Zero must come back exactly zero, so the check is EXPECT_EQ rather than the float tolerance.
    EXPECT_EQ(core::CBRTS(0.0f), 0.0f);
}

TEST(SPLITSGN, PositivesFirstListTagsTravelAlong) {
    const V v{1, -2, 0, 3, -0.5f};
    const std::vector<int> t{10, 11, 12, 13, 14};
    V vp(5), vn(5);
    std::vector<int> tp(5), tn(5);
    // Starting the counts at -1 shows whether SPLITSGN writes them at all.
    int np = -1, nn = -1;
    core::SPLITSGN(v, t, np, vp, tp, nn, vn, tn);
    // Only 1 and 3 are positive. The zero goes with the negatives, as the expected vn list shows,
    // and input order is kept in both lists.
    ASSERT_EQ(np, 2);
    ASSERT_EQ(nn, 3);
    // Only the first np and nn entries of each five-long output are defined results, so only those
    // are compared.
    EXPECT_EQ(V(vp.begin(), vp.begin() + 2), (V{1, 3}));
    EXPECT_EQ(std::vector<int>(tp.begin(), tp.begin() + 2), (std::vector<int>{10, 13}));
    EXPECT_EQ(V(vn.begin(), vn.begin() + 3), (V{-2, 0, -0.5f}));
    EXPECT_EQ(std::vector<int>(tn.begin(), tn.begin() + 3), (std::vector<int>{11, 12, 14}));
    V ft{0.5f, 1.5f, 2.5f, 3.5f, 4.5f}, ftp(5), ftn(5);
    // The same call with float tags: 3.5 travels with the value 3, and 4.5 with -0.5.
    core::SPLITSGN(v, ft, np, vp, ftp, nn, vn, ftn);
    EXPECT_EQ(ftp[1], 3.5f);
    EXPECT_EQ(ftn[2], 4.5f);
}

// --- plane geometry -------------------------------------------------------------------------------
TEST(INPOLY, SquareWithItsEdgesAndCorners) {
    // Corners of the square from (0,0) to (2,2), listed counter-clockwise.
    const V px{0, 2, 2, 0}, py{0, 0, 2, 2};
    struct Case { float x, y; bool in; const char* what; };
    const Case cases[] = {
        {1, 1, true, "centre"},
        {0, 1, true, "left edge"},
        {2, 1, true, "right edge"},
        {1, 2, true, "top edge (bounds from above)"},
        {2, 2, true, "top right corner"},
        {1, 0, false, "bottom edge (bounds from below)"},
        {0, 0, false, "bottom left corner"},
        {3, 1, false, "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(core::INPOLY(c.x, c.y, px, py), c.in);
    }
    // An empty polygon contains no point.
    EXPECT_FALSE(core::INPOLY(0, 0, V{}, V{}));
}

TEST(SLOPES, GroupedTable) {
    // y = x squared, split into groups by id: points 0-2 in group 1, points 3-4 in group 2, point
    // 5 alone in group 3.
    const V x{0, 1, 2, 3, 4, 5}, y{0, 1, 4, 9, 16, 25};
    const std::vector<int> id{1, 1, 1, 2, 2, 3};
    V s(6, -1.0f);
    EXPECT_EQ(core::SLOPES(x, y, s, id), 0);
    // Group 1 has a forward difference at its first point (1 - 0) / 1 = 1, a central one (4 - 0) /
    // 2 = 2 and a backward one (4 - 1) / 1 = 3. Group 2 has two points, so both get (16 - 9) / 1 =
    // 7, and the single point of group 3 gets 0.
    EXPECT_EQ(s, (V{1, 2, 3, 7, 7, 0}));
    // Two points at one x: that slope is not taken.
    V s2(3);
    // Points (1,0), (1,5) and (2,7): the first slope has a zero step and stays 0, the middle is (7
    // - 0) / (2 - 1) = 7, and the last is (7 - 5) / 1 = 2. The return of 1 matches the one slope
    // not taken, as the 2 does in the flat DYDXTAB case.
    EXPECT_EQ(core::SLOPES(V{1, 1, 2}, V{0, 5, 7}, s2, std::vector<int>{1, 1, 1}), 1);
    EXPECT_EQ(s2, (V{0, 7, 2}));
}

TEST(DYDXTAB, OneTable) {
    V d(3, -1.0f);
    EXPECT_EQ(core::DYDXTAB(V{0, 1, 3}, V{0, 1, 9}, d), 0);
    // Forward (1 - 0) / 1 = 1, central (9 - 0) / 3 = 3, backward (9 - 1) / 2 = 4.
    EXPECT_EQ(d, (V{1, 3, 4}));
    V one{-1.0f};
    // A single point has no neighbour, so its slope is 0.
    core::DYDXTAB(V{2}, V{5}, one);
    EXPECT_EQ(one[0], 0.0f);
    V flat(2);
    EXPECT_EQ(core::DYDXTAB(V{1, 1}, V{0, 3}, flat), 2);
    EXPECT_EQ(flat, (V{0, 0}));
}

TEST(TRIPROP, AreaAndCentre) {
    float area = -1.0f;
    V c(3);
    // A right triangle with legs 4 and 3 has area 4 * 3 / 2 = 6, and its centre is the mean of the
    // corners, (4/3, 1, 0).
    core::TRIPROP(V{0, 0, 0}, V{4, 0, 0}, V{0, 3, 0}, area, c);
    EXPECT_FLOAT_EQ(area, 6.0f);
    EXPECT_FLOAT_EQ(c[0], 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(c[1], 1.0f);
    EXPECT_FLOAT_EQ(c[2], 0.0f);
    core::TRIPROP(V{0, 0, 0}, V{1, 1, 1}, V{3, 3, 3}, area, c);  // collinear
    EXPECT_EQ(area, 0.0f);
    // With zero area the centre is still the corner mean: (0 + 1 + 3) / 3 = 4/3 on each axis.
    for (float ck : c) EXPECT_FLOAT_EQ(ck, 4.0f / 3.0f);
}

// --- inverses ---------------------------------------------------------------------------------------
TEST(Inverse33, CofactorInverseAndItsTwoSingularTests) {
    const RefTable t("linalg_refs.tsv");
    std::size_t r3 = 0;
    while (t.text(r3, "name") != "random 3") ++r3;
    const V a = to_float(t.nums(r3, "A"));
    V inv(9), inv2(9);
    core::UnitCapture cap(6);
    EXPECT_EQ(core::invertm33(a, inv), 0);
    EXPECT_LT(worst(t.nums(r3, "inv"), inv), 1e-5);
    int ier = -1;
    core::INVM33(a, inv2, ier);
    EXPECT_EQ(ier, 0);
    // Both routines must give bit-for-bit the same inverse for the well-conditioned matrix, and
    // neither may print anything.
    EXPECT_EQ(inv2, inv);
    EXPECT_EQ(cap.text(), "");

    // Determinant 1e-11: invertm33 refuses, INVM33 still inverts.
    const V small{1e-3f, 0, 0, 0, 1e-4f, 0, 0, 0, 1e-4f};
    V z(9, 5.0f);
    // On refusal invertm33 returns 1, zeroes the whole output and writes the message to unit 6.
    EXPECT_EQ(core::invertm33(small, z), 1);
    EXPECT_EQ(z, V(9, 0.0f));
    EXPECT_EQ(cap.text(), "zero determinate in invertm33\n");
    // 1e-4 times the unit matrix (determinant 1e-12).
    const V tiny{1e-4f, 0, 0, 0, 1e-4f, 0, 0, 0, 1e-4f};
    core::INVM33(tiny, inv2, ier);
    EXPECT_EQ(ier, 0);
    // The inverse of 1e-4 on the diagonal is 1e4, and the zero entries stay exactly zero.
    EXPECT_NEAR(inv2[0], 1e4f, 1e-2f);
    EXPECT_NEAR(inv2[4], 1e4f, 1e-2f);
    EXPECT_EQ(inv2[1], 0.0f);
    // Determinant 1e-16: IER = 1 and AINV untouched.
    V kept(9, 7.0f);
    // The determinant is 1e-6 * 1e-5 * 1e-5 = 1e-16. Together with the case above, INVM33's
    // cut-off lies between 1e-16 and 1e-12.
    core::INVM33(V{1e-6f, 0, 0, 0, 1e-5f, 0, 0, 0, 1e-5f}, kept, ier);
    EXPECT_EQ(ier, 1);
    EXPECT_EQ(kept, V(9, 7.0f));
}

TEST(DMATINV, InverseAndFactorsOfASmallMatrix) {
    VD a{4, 6, 3, 3};  // [[4, 3], [6, 3]] by columns
    VD inv(4);
    int ier = -1;
    core::DMATINV(2, a, inv, ier);
    EXPECT_EQ(ier, 0);
    // The determinant is 4 * 3 - 3 * 6 = -6, so the inverse is [[-0.5, 0.5], [1, -2/3]], written
    // here by columns.
    const VD want{-0.5, 1.0, 0.5, -2.0 / 3.0};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(inv[k], want[k], 1e-15) << k;
    // The row holding 6 is taken as pivot, being larger than 4. The second pivot is 3 - (4/6) * 3
    // = 1, and the multiplier 4/6 is kept in a with a minus sign.
    const VD factors{6, -2.0 / 3.0, 3, 1};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[k], factors[k], 1e-15) << k;
}

TEST(DMATINV, AgreesWithNumpyAndReportsSingularMatrices) {
    const RefTable t("linalg_refs.tsv");
    for (std::size_t r = 0; r < t.size(); ++r) {
        const int n = static_cast<int>(t.num(r, "n"));
        // Only rows whose n equals ndim are used.
        if (n != static_cast<int>(t.num(r, "ndim"))) continue;
        SCOPED_TRACE(t.text(r, "name"));
        // Filling inv with 42 shows that a singular matrix leaves the output unwritten.
        VD a = t.nums(r, "A"), inv(n * n, 42.0);
        int ier = -1;
        core::DMATINV(n, a, inv, ier);
        if (t.num(r, "singular") != 0.0) {
            EXPECT_EQ(ier, 1);
            EXPECT_EQ(inv, VD(n * n, 42.0));
        } else {
            EXPECT_EQ(ier, 0);
            const VD want = t.nums(r, "inv");
            // The tolerance is relative for entries larger than 1 and an absolute 1e-11 below
            // that.
            for (int k = 0; k < n * n; ++k) EXPECT_NEAR(inv[k], want[k], 1e-11 * std::max(1.0, std::abs(want[k])));
        }
    }
}

// --- distances -------------------------------------------------------------------------------------
TEST(Distances, PointsLinesAndSegments) {
    // A 3-4-5 right triangle in the xy-plane.
    EXPECT_FLOAT_EQ(core::DIST3(V{1, 2, 3}, V{4, 6, 3}), 5.0f);
    EXPECT_DOUBLE_EQ(core::DIST3D(VD{1, 2, 3}, VD{4, 6, 3}), 5.0);
    const V a{0, 0, 0}, b{2, 0, 0};
    EXPECT_FLOAT_EQ(core::PTLDST(V{1, 1, 0}, a, b), 1.0f);
    EXPECT_FLOAT_EQ(core::PTLDST(V{5, 0, 2}, a, b), 2.0f);  // the line is infinite
    // When the two line points coincide, the float version returns 1e10 and the double version
    // 1e12.
    EXPECT_EQ(core::PTLDST(V{5, 0, 2}, a, a), 1e10f);
    EXPECT_DOUBLE_EQ(core::PTLDSTD(VD{5, 0, 2}, VD{0, 0, 0}, VD{2, 0, 0}), 2.0);
    EXPECT_EQ(core::PTLDSTD(VD{5, 0, 2}, VD{1, 1, 1}, VD{1, 1, 1}), 1e12);

    struct Case { V p; float d; V q; const char* what; };
    // PTSEGD clamps to the segment: (5,4,0) is 3 and 4 away from B, giving 5, and (-3,0,4) is 3
    // and 4 away from A, giving 5.
    const Case cases[] = {
        {{1, 3, 0}, 3, {1, 0, 0}, "above the middle"},
        {{5, 4, 0}, 5, {2, 0, 0}, "beyond B"},
        {{-3, 0, 4}, 5, {0, 0, 0}, "before A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float d = -1.0f;
        V q(3);
        core::PTSEGD(c.p, a, b, d, q);
        EXPECT_FLOAT_EQ(d, c.d);
        EXPECT_EQ(q, c.q);
        double dd = -1.0;
        VD qd(3);
        // The double version gets the same points converted, and must agree exactly with the
        // expected values.
        core::PTSEGDD(VD(c.p.begin(), c.p.end()), VD{0, 0, 0}, VD{2, 0, 0}, dd, qd);
        EXPECT_DOUBLE_EQ(dd, c.d);
        EXPECT_EQ(qd, VD(c.q.begin(), c.q.end()));
    }
    float d = -1.0f;
    V q(3);
    core::PTSEGD(V{3, 4, 0}, a, a, d, q);  // a point segment
    EXPECT_FLOAT_EQ(d, 5.0f);
    // For a point segment, the nearest point is that point itself, at 3-4-5 distance.
    EXPECT_EQ(q, a);
}

// --- plane segment crossings ---------------------------------------------------------------------------
TEST(SEGINT2, CrossingsOfPlaneSegments) {
    // Any X entry still -9 afterwards was never written.
    const float keep = -9.0f;
    struct Case { V p1, p2, q1, q2; bool hit; V x; const char* what; };
    // An end of Q on P2 or a crossing beyond P2 returns false but still writes the crossing point.
    // For collinear segments, X is the shared point nearest P1, clipped to P1 itself when Q
    // reaches over it.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0.5f, -1}, {0.5f, 1}, true, {0.5f, 0}, "plain crossing"},
        {{0, 0}, {1, 0}, {1, -1}, {1, 1}, false, {1, 0}, "at P2: excluded, X written"},
        {{0, 0}, {1, 0}, {0, -1}, {0, 1}, true, {0, 0}, "at P1: included"},
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {2, 0}, "lines cross beyond P2"},
        {{0, 0}, {1, 0}, {0.5f, 1}, {0.5f, 2}, false, {keep, keep}, "Q on one side"},
        {{0, 0}, {0, 0}, {0.5f, -1}, {0.5f, 1}, false, {keep, keep}, "P1P2 degenerate"},
        {{0, 0}, {1, 0}, {0.2f, 0}, {0.6f, 0}, true, {0.2f, 0}, "collinear, Q end nearer P1"},
        {{0, 0}, {1, 0}, {0.6f, 0}, {0.2f, 0}, true, {0.2f, 0}, "collinear, reversed"},
        {{0, 0}, {1, 0}, {-1, 0}, {0.5f, 0}, true, {0, 0}, "collinear over P1"},
        {{0, 0}, {1, 0}, {0.5f, 0}, {3, 0}, true, {0.5f, 0}, "collinear, one Q end inside"},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {keep, keep}, "collinear, apart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V x{keep, keep};
        EXPECT_EQ(core::SEGINT2(c.p1, c.p2, c.q1, c.q2, x), c.hit);
        EXPECT_EQ(x, c.x);
    }
}

// Only parallel segments whose projections overlap are found, with d as their separation.
// Perpendicular, disjoint or degenerate cases return false with d = 1e10.
TEST(SEGDIST, NearlyParallelSegments) {
    struct Case { V a1, a2, b1, b2; bool found; float d; const char* what; };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, true, 1, "parallel, one apart"},
        {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {1.5f, 1, 0}, true, 1, "parallel, shifted half"},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, false, 1e10f, "perpendicular"},
        {{0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {6, 1, 0}, false, 1e10f, "parallel, no overlap"},
        {{1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 1, 0}, false, 1e10f, "A degenerate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float d = -1.0f;
        EXPECT_EQ(core::SEGDIST(c.a1, c.a2, c.b1, c.b2, d), c.found);
        EXPECT_FLOAT_EQ(d, c.d);
    }
}

TEST(SEGPLN, SegmentThroughAPlane) {
    const V p{0, 0, 0}, n{0, 0, 1};
    float d = -1.0f;
    // The segment crosses z = 0 at (1,1,0), and d is the distance from the plane point p to that
    // crossing: sqrt(1 + 1).
    EXPECT_TRUE(core::SEGPLN(p, n, V{1, 1, -1}, V{1, 1, 1}, d));
    EXPECT_FLOAT_EQ(d, std::sqrt(2.0f));
    EXPECT_FALSE(core::SEGPLN(p, n, V{1, 0, 0}, V{2, 0, 0}, d));  // in the plane
    EXPECT_EQ(d, 1e10f);
    EXPECT_FALSE(core::SEGPLN(p, n, V{1, 0, 1}, V{2, 0, 3}, d));  // one side
    EXPECT_EQ(d, 1e10f);
    EXPECT_TRUE(core::SEGPLN(p, n, V{3, 4, 0}, V{3, 4, 2}, d));  // an end in the plane
    // An end lying in the plane counts as a crossing; (3,4,0) is 5 from the origin.
    EXPECT_FLOAT_EQ(d, 5.0f);
}

TEST(TriangleTests, InsideAndOnEdges) {
    // Triangle (0,0), (3,0), (0,3).
    EXPECT_TRUE(core::INTRI2(1, 1, 0, 0, 3, 0, 0, 3));    // centroid
    EXPECT_TRUE(core::INTRI2(3, 0, 0, 0, 3, 0, 0, 3));    // a corner
    EXPECT_FALSE(core::INTRI2(10, 10, 0, 0, 3, 0, 0, 3)); // far outside
    // (2,2) has x + y = 4, past the long edge x + y = 3.
    EXPECT_FALSE(core::INTRI2(2, 2, 0, 0, 3, 0, 0, 3));   // just outside the long edge
    // PTONTRI: A on BC, CD or DB of the triangle B(0,0), C(4,0), D(0,4).
    EXPECT_TRUE(core::PTONTRI(2, 0, 0, 0, 4, 0, 0, 4));       // midpoint of BC
    EXPECT_TRUE(core::PTONTRI(2, 2, 0, 0, 4, 0, 0, 4));       // midpoint of CD
    EXPECT_TRUE(core::PTONTRI(0, 1, 0, 0, 4, 0, 0, 4));       // on DB
    EXPECT_TRUE(core::PTONTRI(2, 0.001f, 0, 0, 4, 0, 0, 4));  // within 0.1 percent
    EXPECT_FALSE(core::PTONTRI(1, 1, 0, 0, 4, 0, 0, 4));      // inside, off the edges
    // BC's line runs on past C, so this shows the test is against the segment and not the line.
    EXPECT_FALSE(core::PTONTRI(5, 0, 0, 0, 4, 0, 0, 4));      // on the line of BC, beyond C
}

TEST(SegmentOverlap, OverlapCrossingAndUnion) {
    // kind, then two points each given as a parameter t along AB with its x and y.
    struct Out { int kind; float t1, x1, y1, t2, x2, y2; };
    struct Case { float ax, ay, bx, by, cx, cy, dx, dy; Out ovl, uni; const char* what; };
    const float k = -9.0f;  // not written
    // t is measured along AB: in the crossing case, x = 1 on AB of length 2 gives t = 0.5. kind is
    // 2 for a shared collinear stretch and 1 for a single crossing. Collinear-apart segments give
    // kind 0 but still have C and D written at t = 2 and 3. The union spans from the lowest to the
    // highest t.
    const Case cases[] = {
        {0, 0, 1, 0, 0.5f, 0, 2, 0, {2, 0.5f, 0.5f, 0, 1, 1, 0}, {2, 0, 0, 0, 2, 2, 0}, "collinear overlap"},
        {0, 0, 1, 0, 2, 0, 0.5f, 0, {2, 0.5f, 0.5f, 0, 1, 1, 0}, {2, 0, 0, 0, 2, 2, 0}, "CD reversed"},
        {0, 0, 4, 0, 1, 0, 2, 0, {2, 0.25f, 1, 0, 0.5f, 2, 0}, {2, 0, 0, 0, 1, 4, 0}, "CD inside AB"},
        {0, 0, 1, 0, 2, 0, 3, 0, {0, 2, 2, 0, 3, 3, 0}, {0, 2, 2, 0, 3, 3, 0}, "collinear apart"},
        {0, 0, 2, 0, 1, -1, 1, 1, {1, 0.5f, 1, 0, k, k, k}, {0, k, k, k, k, k, k}, "crossing"},
        {0, 0, 2, 0, 3, -1, 3, 1, {0, k, k, k, k, k, k}, {0, k, k, k, k, k, k}, "lines cross beyond B"},
        {0, 0, 2, 0, 1, 1, 1, 2, {0, k, k, k, k, k, k}, {0, k, k, k, k, k, k}, "CD on one side"},
        {0, 0, 1e-4f, 0, 0, 0, 1, 0, {0, k, k, k, k, k, k}, {0, k, k, k, k, k, k}, "AB too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // kind -1 and the sentinel k show which outputs each call writes.
        Out o{-1, k, k, k, k, k, k};
        core::SEGOVL2(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy, 1e-6f, o.kind, o.t1, o.x1, o.y1, o.t2, o.x2,
                      o.y2);
        EXPECT_EQ(o.kind, c.ovl.kind);
        EXPECT_EQ((V{o.t1, o.x1, o.y1, o.t2, o.x2, o.y2}), (V{c.ovl.t1, c.ovl.x1, c.ovl.y1, c.ovl.t2, c.ovl.x2, c.ovl.y2}));
        Out u{-1, k, k, k, k, k, k};
        core::SEGUNI2(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy, 1e-6f, u.kind, u.t1, u.x1, u.y1, u.t2, u.x2,
                      u.y2);
        EXPECT_EQ(u.kind, c.uni.kind);
        EXPECT_EQ((V{u.t1, u.x1, u.y1, u.t2, u.x2, u.y2}), (V{c.uni.t1, c.uni.x1, c.uni.y1, c.uni.t2, c.uni.x2, c.uni.y2}));
    }
}

TEST(INT_HALF_UP, RoundsHalfUpTowardZeroWithinTheRange) {
    // Every case fits adding 0.5 and truncating toward zero: -1.6 + 0.5 = -1.1 gives -1, and 2.49
    // + 0.5 = 2.99 gives 2. The results are clamped to plus or minus 2000000000, and NaN gives 0.
    const std::vector<std::pair<float, int>> cases{{2.5F, 3}, {2.49F, 2}, {-0.5F, 0}, {-1.6F, -1}, {-2.5F, -2},
                                                   {3e9F, 2000000000}, {-3e9F, -2000000000}, {NAN, 0}};
    for (const auto& [x, want] : cases) EXPECT_EQ(core::INT_HALF_UP(x), want) << x;
}

}  // namespace
