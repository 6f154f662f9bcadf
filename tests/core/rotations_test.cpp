// Rotation matrices, Euler-angle rates, frames and rigid-body point kinematics.
// Matrices and rates are checked against scipy.spatial.transform.Rotation and numerical
// derivatives (tools/gen_rotation_refs.py -> tests/data/core/rotation_refs.tsv,
// rigid_body_refs.tsv); the rest against hand-worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/fio.hpp"
#include "core/ref_table.hpp"
#include "core/rotations.hpp"
#include "core/test_util.hpp"

namespace core = zeview::core;
using zeview::test::RefTable;
using zeview::test::to_float;
using zeview::test::worst;

namespace {

using M3 = std::vector<float>;

// Matrices are stored as nine values; swapping index i*3+j with j*3+i gives the transpose in the
// same layout as the input.
std::vector<double> transposed(const std::vector<double>& m) {
    std::vector<double> t(9);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) t[i * 3 + j] = m[j * 3 + i];
    }
    return t;
}

// Element (row i, column k) is read at k*3+i, so operands and result are column-major; for example
// c[0] = a[0]b[0] + a[3]b[1] + a[6]b[2].
std::vector<double> mul(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> c(9, 0.0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) c[j * 3 + i] += a[k * 3 + i] * b[j * 3 + k];
        }
    }
    return c;
}

// Builds a six-value record with the first three values zero and the table's phi, theta and psi in
// slots 3..5, the layout the rotation routines below are given.
std::vector<float> record(const RefTable& t, std::size_t r) {
    return {0.0f, 0.0f, 0.0f, static_cast<float>(t.num(r, "phi")), static_cast<float>(t.num(r, "theta")),
            static_cast<float>(t.num(r, "psi"))};
}

constexpr double kTol = 2e-6;  // single precision, angles up to 250 degrees

// For each row, the R, P and Y columns are compared with ROTM6's six outputs and with their
// transposes; ROTM6T must then reproduce R and RT bit for bit.
TEST(ROTM6, MatchesScipyForTheTableOfAngles) {
    const RefTable t("rotation_refs.tsv");
    // The assert stops the test on a short or empty table, in which case the loop would check
    // nothing.
    ASSERT_GE(t.size(), 20u);
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(r);
        const auto x = record(t, r);
        M3 rm(9), rt(9), rp(9), rpt(9), ry(9), ryt(9);
        core::ROTM6(x, rm, rt, rp, rpt, ry, ryt);
        EXPECT_LT(worst(t.group(r, "R", 9), rm), kTol);
        EXPECT_LT(worst(transposed(t.group(r, "R", 9)), rt), kTol);
        EXPECT_LT(worst(t.group(r, "P", 9), rp), kTol);
        EXPECT_LT(worst(transposed(t.group(r, "P", 9)), rpt), kTol);
        EXPECT_LT(worst(t.group(r, "Y", 9), ry), kTol);
        EXPECT_LT(worst(transposed(t.group(r, "Y", 9)), ryt), kTol);
        M3 r2(9), rt2(9);
        core::ROTM6T(x, r2, rt2);
        EXPECT_EQ(r2, rm);
        EXPECT_EQ(rt2, rt);
    }
}

TEST(ROTM6, ZeroAnglesGiveIdentitiesAndYawTurnsXIntoY) {
    const M3 eye{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The nonzero first three values check that only the angles in slots 3..5 feed the matrices;
    // all six outputs must be exact identities.
    const std::vector<float> x0{5, 6, 7, 0, 0, 0};
    M3 m[6] = {M3(9), M3(9), M3(9), M3(9), M3(9), M3(9)};
    core::ROTM6(x0, m[0], m[1], m[2], m[3], m[4], m[5]);
    for (const M3& mi : m) EXPECT_EQ(mi, eye);

    // A quarter turn in yaw alone; the matrix is checked by its first column.
    const std::vector<float> yaw90{0, 0, 0, 0, 0, std::numbers::pi_v<float> / 2};
    M3 rm(9), rt(9);
    core::ROTM6T(yaw90, rm, rt);
    // R (1, 0, 0) is the first column: the body x axis points along earth y.
    EXPECT_NEAR(rm[0], 0.0f, 1e-7);
    EXPECT_NEAR(rm[1], 1.0f, 1e-7);
    EXPECT_NEAR(rm[2], 0.0f, 1e-7);
}

TEST(ROTMWT, EarthToBodyMatrixAndEulerRateMatrix) {
    const RefTable t("rotation_refs.tsv");
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(r);
        const std::vector<float> ang{static_cast<float>(t.num(r, "phi")), static_cast<float>(t.num(r, "theta")),
                                     static_cast<float>(t.num(r, "psi"))};
        M3 rm(9), rt(9), w(9);
        core::UnitCapture cap(6);
        // ROTMWT is expected to return 0 and print nothing for every row of angles.
        EXPECT_EQ(core::ROTMWT(rm, rt, w, ang), 0);
        EXPECT_EQ(cap.text(), "");
        // The R of ROTMWT is the transpose of the R of ROTM6.
        EXPECT_LT(worst(transposed(t.group(r, "R", 9)), rm), kTol);
        EXPECT_LT(worst(t.group(r, "R", 9), rt), kTol);
        EXPECT_LT(worst(t.group(r, "W", 9), w), 2e-5);  // 1/cos(89 deg) = 57 in the table

        M3 m(9);
        // EULRTM takes the same three angles and is checked against the table's M column.
        core::EULRTM(m, ang);
        EXPECT_LT(worst(t.group(r, "M", 9), m), kTol);
    }
}

TEST(WDOT, MatchesTheNumericalDerivativeOfW) {
    const RefTable t("rotation_refs.tsv");
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(r);
        const std::vector<float> ang{static_cast<float>(t.num(r, "phi")), static_cast<float>(t.num(r, "theta"))};
        const std::vector<float> rate{static_cast<float>(t.num(r, "phid")), static_cast<float>(t.num(r, "thetad"))};
        // wd is prefilled with 123, so any element that WDOT leaves unwritten is caught; only phi
        // and theta and their rates are passed.
        M3 wd(9, 123.0f);
        EXPECT_EQ(core::WDOT(ang, rate, wd), 0);
        EXPECT_LT(worst(t.group(r, "WD", 9), wd), 1e-4);  // up to 650 at 89 degrees
    }
}

TEST(EULRAT, EulerRatesOfAnEarthAngularVelocity) {
    const RefTable t("rotation_refs.tsv");
    // The shared EULRAT state is reset before the loop, so nothing left by an earlier test feeds
    // into these rows.
    core::eulrat_data() = core::EULRAT_DATA{};
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(r);
        const std::vector<float> ang{static_cast<float>(t.num(r, "phi")), static_cast<float>(t.num(r, "theta")),
                                     static_cast<float>(t.num(r, "psi"))};
        const auto omega = to_float(t.group(r, "OMEGA", 3));
        std::vector<float> rate(3);
        EXPECT_EQ(core::EULRAT(ang, omega, rate), 0);
        EXPECT_LT(worst(t.group(r, "RATE", 3), rate), 5e-5);
        // The W used is kept for a later call in gimbal lock.
        EXPECT_LT(worst(t.group(r, "W", 9), core::eulrat_data().w), 2e-5);
    }
}

TEST(ROTMNC, ComponentsRelativeToTheFirst) {
    const RefTable t("rotation_refs.tsv");
    const std::size_t rows[] = {7, 8, 9};  // three components with different yaw
    // The three records are appended into one flat x of 18 values, six per component.
    std::vector<float> x;
    for (std::size_t r : rows) {
        const auto rec = record(t, r);
        x.insert(x.end(), rec.begin(), rec.end());
    }
    const int n = 3;
    // Each output holds one 3x3 matrix per component, nine values each; part(m) below selects
    // component k's block.
    std::vector<float> rm(27), rt(27), q(27), qt(27), ry(27), ryt(27);
    core::ROTMNC(n, x, rm, rt, q, qt, ry, ryt);
    const auto ry1 = t.group(rows[0], "Y", 9);
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        const auto part = [k](const std::vector<float>& m) { return std::span<const float>(m).subspan(9 * k, 9); };
        const auto rk = t.group(rows[k], "R", 9);
        EXPECT_LT(worst(rk, part(rm)), kTol);
        EXPECT_LT(worst(transposed(rk), part(rt)), kTol);
        // Body k to the heading frame of component 1: Y(psi_1)^T R_k.
        EXPECT_LT(worst(mul(transposed(ry1), rk), part(qt)), 4 * kTol);
        EXPECT_LT(worst(transposed(mul(transposed(ry1), rk)), part(q)), 4 * kTol);
        // RY and RYT hold the yaw matrix of component 1 in every block, not the component's own.
        EXPECT_LT(worst(ry1, part(ry)), kTol);
        EXPECT_LT(worst(transposed(ry1), part(ryt)), kTol);
    }
    // One component: QT is R with yaw zero.
    std::vector<float> one(x.begin(), x.begin() + 6);
    core::ROTMNC(1, one, rm, rt, q, qt, ry, ryt);
    const auto p1 = transposed(t.group(rows[0], "P", 9));  // Ry Rx = R with psi = 0
    EXPECT_LT(worst(p1, std::span<const float>(qt).first(9)), kTol);
    // N below 1 writes nothing.
    std::vector<float> untouched(27, -1.0f);
    // The same vector is passed for all six outputs; the check holds only if none of them is
    // written.
    core::ROTMNC(0, x, untouched, untouched, untouched, untouched, untouched, untouched);
    EXPECT_EQ(untouched, std::vector<float>(27, -1.0f));
}

TEST(PTVELAC, PointVelocityAndAccelerationOfAnalyticMotions) {
    const RefTable t("rigid_body_refs.tsv");
    ASSERT_GE(t.size(), 20u);
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(r);
        // A and V hold six values each and R three; PTVEL must give exactly the velocity that
        // PTVELAC gives from the same V and R.
        const auto a = to_float(t.group(r, "A", 6));
        const auto v = to_float(t.group(r, "V", 6));
        const auto rr = to_float(t.group(r, "R", 3));
        std::vector<float> vp(3), ap(3), vp2(3);
        core::PTVELAC(a, v, rr, vp, ap);
        EXPECT_LT(worst(t.group(r, "VP", 3), vp), 2e-6);
        EXPECT_LT(worst(t.group(r, "AP", 3), ap), 2e-6);
        core::PTVEL(v, rr, vp2);
        EXPECT_EQ(vp2, vp);
    }
}

// Spinning about z at rate w, the point (1, 0, 0) moves at w x r = (0, 3, 0) and accelerates by
// -w^2 r = (-9, 0, 0).
TEST(PTVELAC, SpinAboutZ) {
    const float w = 3.0f;
    std::vector<float> vp(3), ap(3);
    core::PTVELAC(std::vector<float>(6, 0.0f), std::vector<float>{0, 0, 0, 0, 0, w}, std::vector<float>{1, 0, 0}, vp,
                  ap);
    EXPECT_EQ(vp, (std::vector<float>{0, w, 0}));
    EXPECT_EQ(ap, (std::vector<float>{-w * w, 0, 0}));
}

TEST(ADDMOM, ForceMovedToAnotherReferencePoint) {
    const std::vector<float> fm{1, 2, 3, 4, 5, 6};
    std::vector<float> out(6);
    // With P equal to C the force and moment pass through unchanged.
    core::ADDMOM(std::vector<float>{7, 8, 9}, fm, std::vector<float>{7, 8, 9}, out);
    EXPECT_EQ(out, fm);  // P = C
    // F = (0, 1, 0) at P = (1, 0, 0) about the origin: moment (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    std::vector<float> f2{0, 1, 0, 0, 0, 0.5f};
    core::ADDMOM(std::vector<float>{1, 0, 0}, f2, std::vector<float>{0, 0, 0}, f2);  // OUT may be FM
    // The added moment (0, 0, 1) joins the existing z moment 0.5 to give 1.5.
    EXPECT_EQ(f2, (std::vector<float>{0, 1, 0, 0, 0, 1.5f}));
}

TEST(ROTAXV, RotationAboutAnArbitraryAxis) {
    std::vector<float> out(3);
    // The axis (0, 0, 2) is not of unit length, yet x still turns into y by a quarter turn, so
    // only the axis direction counts.
    EXPECT_EQ(core::ROTAXV(std::vector<float>{0, 0, 2}, std::vector<float>{1, 0, 0}, out,
                           std::numbers::pi_v<float> / 2),
              0);
    EXPECT_NEAR(out[0], 0.0f, 1e-7);
    EXPECT_NEAR(out[1], 1.0f, 1e-7);
    EXPECT_NEAR(out[2], 0.0f, 1e-7);
    // About (1, 1, 1) by 120 degrees the axes go round: x -> y.
    EXPECT_EQ(core::ROTAXV(std::vector<float>{1, 1, 1}, std::vector<float>{1, 0, 0}, out,
                           2 * std::numbers::pi_v<float> / 3),
              0);
    EXPECT_NEAR(out[0], 0.0f, 1e-6);
    EXPECT_NEAR(out[1], 1.0f, 1e-6);
    EXPECT_NEAR(out[2], 0.0f, 1e-6);
    // A zero axis is reported and OUT is left alone.
    std::vector<float> kept{5, 6, 7};
    EXPECT_EQ(core::ROTAXV(std::vector<float>{0, 0, 0}, std::vector<float>{1, 0, 0}, kept, 1.0f), 1);
    EXPECT_EQ(kept, (std::vector<float>{5, 6, 7}));
}

TEST(NORM, UnitVectorOrMessage) {
    std::vector<float> u(3, -1.0f);
    core::UnitCapture cap(6);
    // (3, 0, -4) has length 5, giving the unit vector (0.6, 0, -0.8).
    EXPECT_EQ(core::NORM(std::vector<float>{3, 0, -4}, u), 0);
    EXPECT_EQ(u, (std::vector<float>{0.6f, 0.0f, -0.8f}));
    EXPECT_EQ(core::NORM(std::vector<float>{1.5e-20f, 0, 0}, u), 0);  // tiny but above 1e-20
    EXPECT_EQ(u[0], 1.0f);
    EXPECT_EQ(cap.text(), "");
    std::vector<float> kept{5, 6, 7};
    // A length of 1e-21 is refused: the result is 1, the output vector keeps its old values, and
    // one message line is printed.
    EXPECT_EQ(core::NORM(std::vector<float>{0, 1e-21f, 0}, kept), 1);
    EXPECT_EQ(kept, (std::vector<float>{5, 6, 7}));
    EXPECT_EQ(cap.text(), " LOGIC ERROR in subroutine NORM : determinant=0\n");
}

TEST(SETXFM, FrameFromAnglesInAnyUnit) {
    const RefTable t("rotation_refs.tsv");
    const std::size_t r = 7;  // 10, 20, 30 degrees
    // The unit factor 180/pi lets angles be given in degrees; row 7 of the table holds the same
    // 10, 20, 30 degrees.
    const float deg = 180.0f / std::numbers::pi_v<float>;
    const std::vector<float> ang{10, 20, 30}, p{1, 2, 3}, tr{-4, 5, 0.5f};
    std::vector<float> negt(3), rm(9), org(3);
    EXPECT_EQ(core::SETXFM(p, tr, ang, deg, negt, rm, org), 0);
    const auto want = t.group(r, "R", 9);
    EXPECT_LT(worst(want, rm), 1e-6);
    // negt is the negated translation.
    EXPECT_EQ(negt, (std::vector<float>{4, -5, -0.5f}));
    for (int i = 0; i < 3; ++i) {
        const double rp = want[i] * p[0] + want[3 + i] * p[1] + want[6 + i] * p[2];
        // org is R p + tr, with R read column by column.
        EXPECT_NEAR(org[i], rp + tr[i], 1e-5);
    }
    std::vector<float> kept(3, 9.0f);
    // A zero unit factor makes SETXFM return 1 and leave its outputs alone; kept is passed as both
    // negt and org.
    EXPECT_EQ(core::SETXFM(p, tr, ang, 0.0f, kept, rm, kept), 1);
    EXPECT_EQ(kept, std::vector<float>(3, 9.0f));
}

TEST(XFMPTS, TransformsPointsInPlace) {
    // R turns x into y (yaw 90 degrees, by columns).
    const std::vector<float> r{0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::vector<float> pts{2, 0, 0, 1, 1, 5};
    // The same vector is given as both input and output, so points are transformed in place: each
    // is shifted by -(1, 0, 0), rotated, then moved by (10, 20, 30).
    core::XFMPTS(2, pts, std::vector<float>{1, 0, 0}, std::vector<float>{10, 20, 30}, r, pts);
    // (2,0,0)-(1,0,0) = (1,0,0) -> (0,1,0); (1,1,5)-(1,0,0) = (0,1,5) -> (-1,0,5).
    EXPECT_EQ(pts, (std::vector<float>{10, 21, 30, 9, 20, 35}));
    std::vector<float> same{1, 2, 3};
    // N = 0 leaves the points unchanged even though every argument aliases one vector.
    core::XFMPTS(0, same, same, same, r, same);
    EXPECT_EQ(same, (std::vector<float>{1, 2, 3}));
}

TEST(PTHRP, RollAndPitchAboutAPointThenHeave) {
    const RefTable t("rotation_refs.tsv");
    const std::size_t r = 8;  // -45, 15, 120 degrees: the yaw must not matter
    const auto x = record(t, r);
    std::vector<float> rec = x;
    // The heave in slot 2 must be added to the z of the turned point.
    rec[2] = 0.75f;  // heave
    const std::vector<float> p{3, -1, 2}, c{1, 1, 1};
    std::vector<float> out(3), out2(3);
    core::PTHRP(p, rec, c, out);
    core::PTHRP2(p, rec, c, out2);
    EXPECT_EQ(out, out2);
    const auto m = transposed(t.group(r, "P", 9));  // Ry(theta) Rx(phi)
    // d is P - C = (2, -2, 1); base is C raised by the heave, (1, 1, 0.75). The expected point is
    // Ry(theta) Rx(phi) d + base.
    const double d[3] = {2, -2, 1}, base[3] = {1, 1, 0.75};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i], m[i] * d[0] + m[3 + i] * d[1] + m[6 + i] * d[2] + base[i], 1e-5);
    }
}

TEST(REFPOS, ModesOfTheMovingFrame) {
    const std::vector<float> p0{1, 2}, z{7, 8, 9};
    // out is refilled with distinct negative values before each call, so any slot the mode leaves
    // alone shows. Mode 0 writes all six, mode 1 writes slots 2..4 and keeps 0, 1 and 5, and mode
    // 2 writes nothing; in both writing modes slot 2 receives z[2] = 9.
    std::vector<float> out{-1, -2, -3, -4, -5, -6};
    core::REFPOS(0, p0, 2.0f, z, 0.5f, 5, out);  // t = 2
    EXPECT_EQ(out, (std::vector<float>{5, 2, 9, 0, 0, 0}));
    out = {-1, -2, -3, -4, -5, -6};
    core::REFPOS(1, p0, 2.0f, z, 0.5f, 5, out);  // surge, sway and yaw stay
    EXPECT_EQ(out, (std::vector<float>{-1, -2, 9, 0, 0, -6}));
    out = {-1, -2, -3, -4, -5, -6};
    core::REFPOS(2, p0, 2.0f, z, 0.5f, 5, out);
    EXPECT_EQ(out, (std::vector<float>{-1, -2, -3, -4, -5, -6}));
}

TEST(WRAP360, AnglesIntoZeroTo360) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { float a, want; };
    const Case cases[] = {
        {-30, 330}, {720, 360}, {360, 360}, {0, 0}, {-360, 0}, {725, 5}, {-725, 355},
        {2e6f, 2e6f}, {-1e6f, -1e6f}, {999999.0f, 279.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_FLOAT_EQ(core::WRAP360(c.a), c.want);
    }
    // NaN passes through as NaN.
    EXPECT_TRUE(std::isnan(core::WRAP360(nan)));
}

TEST(WRAPANG, AnglesIntoAnyRangeWithABoundOnTheSteps) {
    const float pi = std::numbers::pi_v<float>;
    struct Case { float a, lo, hi, period, want; const char* out; };
    const Case cases[] = {
        {4.0f, -pi, pi, 2 * pi, 4.0f - 2 * pi, ""},
        {-7.0f, -pi, pi, 2 * pi, -7.0f + 2 * pi, ""},
        {1.0f, -pi, pi, 2 * pi, 1.0f, ""},
        {-190.0f, -180.0f, 180.0f, 360.0f, 170.0f, ""},
        {2e6f, 0.0f, 1.0f, 1.0f, 2e6f, ""},
        {-5.0f, 0.0f, 1.0f, 0.0f, -5.0f, "ERR??? - WRAPANG: angle cannot be wrapped into the range\n"},
        {5.0f, 0.0f, 1.0f, -1.0f, 5.0f, "ERR??? - WRAPANG: angle cannot be wrapped into the range\n"},
        {900000.0f, 0.0f, 1.0f, 1e-3f, 900000.0f, "ERR??? - WRAPANG: angle cannot be wrapped into the range\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        core::UnitCapture cap(6);
        EXPECT_FLOAT_EQ(core::WRAPANG(c.a, c.lo, c.hi, c.period), c.want);
        EXPECT_EQ(cap.text(), c.out);
    }
}

}  // namespace
