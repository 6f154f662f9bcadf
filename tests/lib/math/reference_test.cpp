// reference_test.cpp: the math library against independent references on random inputs:
// numpy and scipy through math_ref.py (its header lists what each line holds), and
// identities (orthonormal right-handed bases, A A^-1 = I).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"
#include "shell/python_rows.hpp"

namespace zeview::math {
namespace {

using test::Row;

// Runs math_ref.py with the line kind and count, and returns one row of numbers per line.
std::vector<Row> ref(const std::string& kind, int count) {
    return testing::python_rows(ZEVIEW_MATH_REF, {kind, std::to_string(count)});
}

std::array<double, 3> v3(const Row& r, std::size_t at) { return {r[at], r[at + 1], r[at + 2]}; }

// Determinant by cofactors along the first row of the matrix stored by columns: B[0], B[3] and
// B[6] are that row.
double det3(std::span<const double, 9> B) {
    return B[0] * (B[4] * B[8] - B[5] * B[7]) - B[3] * (B[1] * B[8] - B[2] * B[7]) + B[6] * (B[1] * B[5] - B[2] * B[4]);
}

// Columns orthonormal and right-handed within 1e-12.
void expect_orthonormal(std::span<const double, 9> B) {
    // Gram matrix of the columns: entry (i, j) is column i dotted with column j, and must be the
    // identity.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double d = 0.0;
            for (int k = 0; k < 3; ++k) d += B[3 * i + k] * B[3 * j + k];
            EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-12) << "columns " << i + 1 << ", " << j + 1;
        }
    // A determinant of +1, not -1, is what makes the base right-handed.
    EXPECT_NEAR(det3(B), 1.0, 1e-12);
}

TEST(MathReference, AnglesBetweenVectorsEqualAtan2OfCrossAndDot) {
    const auto rows = ref("angles", 200);
    ASSERT_EQ(rows.size(), 200u);
    for (const Row& r : rows) {
        // Columns 0 to 8 hold a, b and the normal n. Column 9 holds the unsigned angle and column
        // 10 the signed one.
        const auto a = v3(r, 0), b = v3(r, 3), n = v3(r, 6);
        EXPECT_NEAR(AngleVec3DPlain(a, b), r[9], 1e-12);
        EXPECT_NEAR(AngleVec3D(a, b, 0.0), r[9], 1e-12);
        EXPECT_NEAR(AngleVec3DCrossDot(a, b, 0.0), r[9], 1e-12);
        EXPECT_NEAR(SignedAngleVec3D(a, b, n, 0.0), r[10], 1e-12);
        EXPECT_NEAR(SignedAngleVec3DAtan(a, b, n), r[10], 1e-12);
        double d = 0, La = 0, Lb = 0;
        // Only a cosine is returned, and acos loses accuracy near plus or minus 1, hence the wider
        // tolerance. The clamp keeps rounding out of acos's domain.
        EXPECT_NEAR(std::acos(std::clamp(CosAngleVecR8(a, b, 0.0, d, La, Lb), -1.0, 1.0)), r[9], 2e-7);
    }
}

TEST(MathReference, AxisSequencesEqualScipyFromEuler) {
    for (const Row& r : ref("euler", 60)) {
        const std::array<int, 3> dir{static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2])};
        // The columns hold the axis sequence, the angles, the point, the centre and scipy's
        // rotated point.
        const auto ang = v3(r, 3), p = v3(r, 6), c = v3(r, 9), want = v3(r, 12);
        std::array<double, 3> got{};
        ASSERT_FALSE(Rot_Dir3(6, dir, ang, p, c, got));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-12);
        std::array<double, 3> e{};
        // The same rotation with the point given as three scalars must match to the bit.
        ASSERT_FALSE(EulerRotate1(std::array{6}, dir, ang, c, p[0], p[1], p[2], e[0], e[1], e[2]));
        EXPECT_EQ(e, got);  // one rotation, two argument orders
        ASSERT_FALSE(Rotate1(dir, ang, c, p[0], p[1], p[2], e[0], e[1], e[2]));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], want[i], 1e-12);
        // The inverse with the reversed sequence brings the point back.
        const std::array<int, 3> rev{dir[2], dir[1], dir[0]};
        std::array<double, 3> back{};
        ASSERT_FALSE(Rot_Inv3(6, rev, ang, got, c, back));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], p[i], 1e-12);
    }
}

TEST(MathReference, EulerMatricesAndTheirWrappersEqualScipy) {
    for (const Row& r : ref("eulermat", 60)) {
        const std::array<int, 3> seq{static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2])};
        const auto ang = v3(r, 3);
        std::array<double, 9> R{};
        // Columns 6 to 14 hold scipy's 3 by 3 matrix.
        ASSERT_FALSE(EulerRotMat({}, seq, ang, R));
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(R[k], r[6 + k], 1e-12);
        // The point forms: the angle of axis a is ang(a); given as cosines and sines, the same.
        const std::array<double, 3> p{0.3, -1.2, 2.0}, c{1.0, 0.5, -0.25};
        std::array<double, 3> q{}, cosv{}, sinv{};
        for (int a = 0; a < 3; ++a) cosv[a] = std::cos(ang[a]), sinv[a] = std::sin(ang[a]);
        ASSERT_FALSE(RotateEuler2({}, seq, ang, c, p, q));
        std::array<double, 3> e{};
        ASSERT_FALSE(EulerRotate1({}, seq, ang, c, p[0], p[1], p[2], e[0], e[1], e[2]));
        EXPECT_EQ(q, e);
        std::array<double, 3> in = p;
        ASSERT_FALSE(RotateEuler3({}, seq, ang, c, in));
        EXPECT_EQ(in, e);
        // The cosines and sines are computed here, so only a small rounding difference from the
        // angle form is allowed.
        ASSERT_FALSE(CIS_RotateEuler2({}, seq, sinv, cosv, c, p, q));  // sines first
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(q[i], e[i], 1e-14);
        in = p;
        ASSERT_FALSE(CIS_RotateEuler3({}, seq, sinv, cosv, c, in));
        EXPECT_EQ(in, q);
    }
}

TEST(MathReference, EulerAngleConventionsAndRejections) {
    // (1, 2, 3) with (0, 0, pi/2) turns x into y; (pi/2, 0, 0) turns y into z.
    const std::array<int, 3> s123{1, 2, 3}, s312{3, 1, 2};
    const std::array<double, 3> o{0, 0, 0};
    double x = 0, y = 0, z = 0;
    // acos(0) is pi/2, a quarter turn.
    EulerRotate1({}, s123, std::array<double, 3>{0, 0, std::acos(0.0)}, o, 1, 0, 0, x, y, z);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, 1, 1e-15);
    EulerRotate1({}, s123, std::array<double, 3>{std::acos(0.0), 0, 0}, o, 0, 1, 0, x, y, z);
    EXPECT_NEAR(z, 1, 1e-15);
    // (3, 1, 2) turns first about z by ang(3); the matrix form uses ang(1) about z.
    const std::array<double, 3> quarterZ{0, 0, std::acos(0.0)};
    EulerRotate1({}, s312, quarterZ, o, 1, 0, 0, x, y, z);
    EXPECT_NEAR(y, 1, 1e-15);
    std::array<double, 9> R{};
    EulerRotMat({}, s312, std::array<double, 3>{std::acos(0.0), 0, 0}, R);
    EXPECT_NEAR(R[1], 1, 1e-15);  // R e1 = e2
    // Cosines and sines that belong to no angle are applied as they are.
    const std::array<double, 3> ones{1, 1, 1};
    // Entries that are not a cosine and sine of one angle are still used as given.
    EXPECT_FALSE(CIS_EulerRotate1({}, s123, ones, ones, o, 1, 0, 0, x, y, z));
    // (1, 0, 0) about x stays, about y becomes (1, 0, -1), about z (1, 1, -1).
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(z, -1.0);
    const std::array<int, 2> units{6, 6};
    const std::array<int, 3> bad{1, 2, 4};
    std::array<double, 3> P{1, 2, 3}, Q{9, 9, 9};
    core::UnitCapture out(6);
    // Sequence 1, 2, 4 is refused. Q is left as it was, and only the first unit, 6, gets the
    // report from both routines.
    EXPECT_TRUE(CIS_RotateEuler2(std::span<const int>(units).first(1), bad, ones, ones, o, P, Q));
    EXPECT_EQ(Q, (std::array<double, 3>{9, 9, 9}));
    EXPECT_EQ(out.text(), "\n>>> ERROR(110929.1101) in \"Fun.EulerRotate1\":\n\n"
                          " *** Incorrect Rotation Sequence:   1   2   4 ***\n\n"
                          "       Rotation sequence numbers can only be a combination of\n"
                          "      1, 2, 3 (no repeated integers).\n\n"
                          "\n  >>> ERROR(110829.1102) in \"Fun.CIS_RotateEuler2\"\n"
                          "      from     \"Sub.CIS_EulerRotate1\"\n\n");
    // The report goes to every unit of the list.
    core::UnitCapture again(6);
    // A repeated axis is refused. With unit 6 listed twice, the header appears twice: its first
    // and last positions differ.
    EXPECT_TRUE(EulerRotMat(units, std::array<int, 3>{2, 2, 1}, o, R));
    const std::string t = again.text();
    EXPECT_NE(t.find(">>> ERROR(110929.1301) in \"Fun.EulerRotMat\":"), t.rfind(">>> ERROR(110929.1301)"));
}

TEST(MathReference, ZyxSequenceEqualsScipy) {
    // Columns 6 to 8 hold scipy's result for the six inputs in columns 0 to 5.
    for (const Row& r : ref("zyx", 50)) {
        double x = 0, y = 0, z = 0;
        RotZYX_R8(r[0], r[1], r[2], r[3], r[4], r[5], x, y, z);
        EXPECT_NEAR(x, r[6], 1e-12);
        EXPECT_NEAR(y, r[7], 1e-12);
        EXPECT_NEAR(z, r[8], 1e-12);
    }
}

TEST(MathReference, RotationByTwoVectorsEqualsScipyRotvec) {
    for (const Row& r : ref("rotvec", 60)) {
        // u is not const, because the routine writes its normalised form back into it.
        auto u = v3(r, 0), v = v3(r, 3);
        const auto c = v3(r, 6), p = v3(r, 9), want = v3(r, 12);
        std::array<double, 3> q{};
        // The columns hold the two vectors, the centre, the point and scipy's rotated point.
        ASSERT_FALSE(RotPntBy2Vec(std::array{6}, 1e-12, u, v, c, p, q));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(q[i], want[i], 1e-12);
        EXPECT_NEAR(ModuleVecR8(u), 1.0, 1e-15);  // normalised in place
    }
}

// One row per routine: what it gives for the inputs of a "vec" line, against the numpy
// columns from `first` on (math_ref.py, vec()).
struct VecRow {
    // The routine's name is shown in the failure trace.
    const char* name;
    // Column of the row where the expected values begin; the values returned by `got` are compared
    // from there on.
    std::size_t first;
    double tol;  // absolute, times the size of the reference value (at least 1)
    // Runs the routine on a row's inputs and returns what it computed, in column order.
    std::vector<double> (*got)(const Row&);
};

using F3 = std::array<float, 3>;
template <class V>
F3 f3(const V& r, std::size_t at) {
    // Narrows the inputs to float for the single-precision routines.
    return {static_cast<float>(r[at]), static_cast<float>(r[at + 1]), static_cast<float>(r[at + 2])};
}
std::array<double, 9> m9(const Row& r, std::size_t at) {
    std::array<double, 9> m{};
    for (std::size_t k = 0; k < 9; ++k) m[k] = r[at + k];
    return m;
}
std::array<float, 9> f9(const Row& r, std::size_t at) {
    std::array<float, 9> m{};
    for (std::size_t k = 0; k < 9; ++k) m[k] = static_cast<float>(r[at + k]);
    return m;
}
// Copies a result array into a double vector for the comparison.
std::vector<double> of(std::span<const double> v) { return {v.begin(), v.end()}; }
std::vector<double> of(std::span<const float> v) { return {v.begin(), v.end()}; }
// The columns: a 0, b 3, c 6, d 9, th 12, o 13, p 15, M 17, B 26, e 35, f 36.
constexpr std::size_t kA = 0, kB = 3, kC = 6, kD = 9, kTh = 12, kO = 13, kP = 15, kM = 17, kMB = 26, kE = 35;

const VecRow kVecRows[] = {
    {"Module3R8", 37, 1e-14, [](const Row& r) { return Row{Module3R8(r[0], r[1], r[2])}; }},
    {"Module2VecR8", 38, 1e-14, [](const Row& r) { return Row{Module2VecR8(v3(r, kA))}; }},
    {"Module2_3R8", 38, 1e-14, [](const Row& r) { return Row{Module2_3R8(r[0], r[1], r[2])}; }},
    {"Module2VecR4", 38, 1e-6, [](const Row& r) { return Row{Module2VecR4(f3(r, kA))}; }},
    {"DistSq3R8", 40, 1e-13, [](const Row& r) { return Row{DistSq3R8(r[0], r[1], r[2], r[3], r[4], r[5])}; }},
    {"DistSqVecR8", 40, 1e-13, [](const Row& r) { return Row{DistSqVecR8(v3(r, kA), v3(r, kB))}; }},
    {"Dist2DR8", 41, 1e-14, [](const Row& r) { return Row{Dist2DR8(r[0], r[1], r[3], r[4])}; }},
    {"CrossVecSqR8", 42, 1e-13,
     [](const Row& r) {
         std::array<double, 3> c{};
         const double s = CrossVecSqR8(v3(r, kA), v3(r, kB), c);
         // The cross product and the value returned are checked against four columns.
         return Row{c[0], c[1], c[2], s};
     }},
    {"Triple3R8", 46, 1e-13,
     [](const Row& r) { return Row{Triple3R8(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8])}; }},
    {"TetVolume6_3R8", 47, 1e-13,
     [](const Row& r) {
         return Row{TetVolume6_3R8(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11])};
     }},
    {"TriNormal3R8", 48, 1e-13,
     [](const Row& r) {
         double x = 0, y = 0, z = 0;
         const double L = TriNormal3R8(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], x, y, z);
         return Row{x, y, z, L};
     }},
    {"TriNormal3R4", 48, 1e-4,
     [](const Row& r) {
         const F3 a = f3(r, kA), b = f3(r, kB), c = f3(r, kC);
         float x = 0, y = 0, z = 0;
         const float L = TriNormal3R4(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], x, y, z);
         return Row{x, y, z, L};
     }},
    {"TriNormalVecR4", 48, 1e-4,
     [](const Row& r) {
         F3 n{};
         const float L = TriNormalVecR4(f3(r, kA), f3(r, kB), f3(r, kC), n);
         return Row{n[0], n[1], n[2], L};
     }},
    {"CrossSegVecR8", 52, 1e-13,
     [](const Row& r) {
         std::array<double, 3> n{};
         CrossSegVecR8(v3(r, kA), v3(r, kB), v3(r, kC), v3(r, kD), n);
         return of(n);
     }},
    {"UnitCross3R8", 55, 1e-12,
     [](const Row& r) {
         double x = 0, y = 0, z = 0, La = 0, Lb = 0;
         UnitCross3R8(r[0], r[1], r[2], r[3], r[4], r[5], 1e-9, x, y, z, La, Lb);
         return Row{x, y, z};
     }},
    {"UnitCrossVecR8", 55, 1e-12,
     [](const Row& r) {
         std::array<double, 3> c{};
         std::array<double, 2> L{};
         UnitCrossVecR8(v3(r, kA), v3(r, kB), 1e-9, c, L);
         return of(c);
     }},
    {"SinCrossVecR8", 55, 1e-12,
     [](const Row& r) {
         std::array<double, 3> c{};
         double La = 0, Lb = 0;
         const double s = SinCrossVecR8(v3(r, kA), v3(r, kB), 1e-9, c, La, Lb);
         return Row{c[0], c[1], c[2], s};
     }},
    // Nearly parallel, the component across is below the routine's own tolerance: zero.
    {"PerpComp3R8", 59, 1e-9,
     [](const Row& r) {
         double x = 0, y = 0, z = 0;
         PerpComp3R8(true, r[0], r[1], r[2], r[3], r[4], r[5], x, y, z);
         return Row{x, y, z};
     }},
    {"Dot3R8", 62, 1e-13, [](const Row& r) { return Row{Dot3R8(r[0], r[1], r[2], r[3], r[4], r[5])}; }},
    {"DotVecR8", 62, 1e-13, [](const Row& r) { return Row{DotVecR8(v3(r, kA), v3(r, kB))}; }},
    {"DotVecR4", 62, 1e-4, [](const Row& r) { return Row{DotVecR4(f3(r, kA), f3(r, kB))}; }},
    {"DotNR4", 62, 1e-4,
     [](const Row& r) {
         const F3 a = f3(r, kA), b = f3(r, kB);
         return Row{DotNR4(a, b)};
     }},
    {"NegCopyVecR8", 98, 0,
     [](const Row& r) {
         std::array<double, 3> b{};
         NegCopyVecR8(v3(r, kA), b);
         return of(b);
     }},
    {"NegateVecR4", 98, 1e-7,
     [](const Row& r) {
         F3 v = f3(r, kA);
         NegateVecR4(v);
         return of(v);
     }},
    {"Normalize3R8", 63, 1e-14,
     [](const Row& r) {
         double x = r[0], y = r[1], z = r[2];
         // The returned length is checked against column 37, the column the Module3R8 entry is
         // compared with.
         EXPECT_NEAR(Normalize3R8(x, y, z, 1e-9), r[37], 1e-14 * r[37]);
         return Row{x, y, z};
     }},
    {"UnitVec3R8", 63, 1e-14,
     [](const Row& r) {
         double x = 0, y = 0, z = 0;
         EXPECT_NEAR(UnitVec3R8(r[0], r[1], r[2], 1e-9, x, y, z), r[37], 1e-14 * r[37]);
         return Row{x, y, z};
     }},
    {"UnitVecR8", 63, 1e-14,
     [](const Row& r) {
         std::array<double, 3> u{};
         UnitVecR8(v3(r, kA), 1e-9, u);
         return of(u);
     }},
    {"Normalize2R8", 66, 1e-14,
     [](const Row& r) {
         double x = r[0], y = r[1];
         const double L = Normalize2R8(x, y, 1e-9);
         return Row{x, y, L};
     }},
    {"NormalizeVec2R8", 66, 1e-14,
     [](const Row& r) {
         std::array<double, 2> v{r[0], r[1]};
         const double L = NormalizeVec2R8(v, 1e-9);
         return Row{v[0], v[1], L};
     }},
    {"RotPlaneXYIn", 69, 1e-14,
     [](const Row& r) {
         // The point (columns 15 and 16) is turned in place by the angle in column 12.
         double x = r[kP], y = r[kP + 1];
         RotPlaneXYIn(r[kTh], x, y);
         return Row{x, y};
     }},
    {"RotPlaneVec", 69, 1e-14,
     [](const Row& r) {
         std::array<double, 2> w{};
         RotPlaneVec(r[kTh], std::array{r[kP], r[kP + 1]}, w);
         return of(w);
     }},
    {"RotPlaneVecIn", 69, 1e-14,
     [](const Row& r) {
         std::array<double, 2> v{r[kP], r[kP + 1]};
         RotPlaneVecIn(r[kTh], v);
         return of(v);
     }},
    {"RotPlaneVecIn_R4", 69, 1e-6,
     [](const Row& r) {
         std::array<float, 2> v{static_cast<float>(r[kP]), static_cast<float>(r[kP + 1])};
         RotPlaneVecIn_R4(static_cast<float>(r[kTh]), v);
         return of(v);
     }},
    {"RotPlaneXYAbout", 71, 1e-14,
     [](const Row& r) {
         double x = 0, y = 0;
         // Turns the point about the centre in columns 13 and 14.
         RotPlaneXYAbout(r[kTh], r[kO], r[kO + 1], r[kP], r[kP + 1], x, y);
         return Row{x, y};
     }},
    {"RotPlaneXYAboutIn", 71, 1e-14,
     [](const Row& r) {
         double x = r[kP], y = r[kP + 1];
         RotPlaneXYAboutIn(r[kTh], r[kO], r[kO + 1], x, y);
         return Row{x, y};
     }},
    {"RotPlaneVecAbout_R4", 71, 1e-6,
     [](const Row& r) {
         std::array<float, 2> p{static_cast<float>(r[kP]), static_cast<float>(r[kP + 1])};
         RotPlaneVecAbout_R4(static_cast<float>(r[kTh]),
                             std::array{static_cast<float>(r[kO]), static_cast<float>(r[kO + 1])}, p);
         return of(p);
     }},
    {"MatTMat3R8", 73, 1e-13,
     [](const Row& r) {
         std::array<double, 9> M{}, B{}, C{};
         for (std::size_t k = 0; k < 9; ++k) {
             M[k] = r[kM + k];
             B[k] = r[kMB + k];
         }
         MatTMat3R8(M, B, C);
         return of(C);
     }},
    {"MatVec3InR8", 82, 1e-13,
     [](const Row& r) {
         std::array<double, 9> M{};
         for (std::size_t k = 0; k < 9; ++k) M[k] = r[kM + k];
         std::array<double, 3> v{r[0], r[1], r[2]};
         MatVec3InR8(M, v);
         return of(v);
     }},
    {"MatVec3R8", 82, 1e-13,
     [](const Row& r) {
         std::array<double, 3> w{};
         MatVec3R8(m9(r, kM), v3(r, kA), w);
         return of(w);
     }},
    {"MatVecInPlaceR4", 82, 1e-4,
     [](const Row& r) {
         F3 v = f3(r, kA);
         MatVecInPlaceR4(f9(r, kM), v);
         return of(v);
     }},
    {"MatTVecInPlaceR4", 101, 1e-4,
     [](const Row& r) {
         F3 v = f3(r, kA);
         MatTVecInPlaceR4(f9(r, kM), v);
         return of(v);
     }},
    {"MatMul3R8", 104, 1e-13,
     [](const Row& r) {
         std::array<double, 9> C{};
         MatMul3R8(m9(r, kM), m9(r, kMB), C);
         return of(C);
     }},
    {"ProdmatR8_aT_b", 73, 1e-13,
     [](const Row& r) {
         std::array<double, 9> C{};
         // The 3, 3, 3 are the sizes passed to the general product. Its expected values are the
         // columns 73 on that MatTMat3R8 is also compared with.
         ProdmatR8_aT_b(m9(r, kM), m9(r, kMB), 3, 3, 3, C);
         return of(C);
     }},
    // The point's coordinates on the columns of M laid on the columns of B.
    {"ChangeBase3R8", 113, 1e-12,
     [](const Row& r) {
         const auto M = m9(r, kM), B = m9(r, kMB);
         double x = r[0], y = r[1], z = r[2];
         ChangeBase3R8(M[0], M[1], M[2], M[3], M[4], M[5], M[6], M[7], M[8], B[0], B[1], B[2], B[3], B[4], B[5], B[6],
                       B[7], B[8], x, y, z);
         return Row{x, y, z};
     }},
    {"AreaTriangVec3D", 116, 1e-13,
     [](const Row& r) { return Row{AreaTriangVec3D(v3(r, kA), v3(r, kB), v3(r, kC))}; }},
    {"TurnDir0R8", 117, 1e-12,
     [](const Row& r) {
         std::array<double, 3> D{};
         // The first array is the angle followed by a, and the second is 0 followed by b.
         TurnDir0R8(std::array{r[kTh], r[0], r[1], r[2]}, std::array{0.0, r[3], r[4], r[5]}, D);
         return of(D);
     }},
    {"Rot_Inv", 120, 1e-13,
     [](const Row& r) {
         Row all;
         // The results for axes 1, 2 and 3 are laid end to end, nine values from column 120.
         for (int axis = 1; axis <= 3; ++axis) {
             double x = 0, y = 0, z = 0;
             EXPECT_FALSE(Rot_Inv(6, axis, r[kTh], r[0], r[1], r[2], x, y, z));
             all.insert(all.end(), {x, y, z});
         }
         return all;
     }},
    {"AreParallelR8", 85, 0,
     [](const Row& r) { return Row{AreParallelR8(false, 1e-6, v3(r, kA), v3(r, kB)) ? 1.0 : 0.0}; }},
    {"AreOrthogonalR4", 86, 0,
     [](const Row& r) {
         std::array<double, 3> uc{};
         // A tolerance of 0 is passed when normalising c. Columns 63 to 65 hold the unit form of
         // a, the values Normalize3R8 is compared with.
         UnitVecR8(v3(r, kC), 0, uc);
         return Row{AreOrthogonalR4(true, 1e-2F, f3(r, 63), f3(uc, 0)) ? 1.0 : 0.0};
     }},
    // Two vectors: the pairs (2, 1) and (1, 2); true when they are not orthogonal.
    {"AreVectorsOrthogonal_03D3_R4", 86, 0,
     [](const Row& r) {
         std::array<double, 3> uc{};
         UnitVecR8(v3(r, kC), 0, uc);
         const std::array<float, 6> V{static_cast<float>(r[63]), static_cast<float>(r[64]), static_cast<float>(r[65]),
                                      static_cast<float>(uc[0]), static_cast<float>(uc[1]), static_cast<float>(uc[2])};
         // The result is inverted here to match the 0 or 1 in column 86.
         return Row{AreVectorsOrthogonal_03D3_R4({}, true, 1e-2F, 2, V) ? 0.0 : 1.0};
     }},
    {"OrthoTriadInPlaceR8", 87, 1e-13,
     [](const Row& r) {
         // a and d fill the first two columns, and the 7s stand in the third column for the
         // routine to overwrite.
         std::array<double, 9> B{r[0], r[1], r[2], r[kD], r[kD + 1], r[kD + 2], 7, 7, 7};
         EXPECT_FALSE(OrthoTriadInPlaceR8(false, 1e-9, B));
         return of(B);
     }},
    // The numpy triad is a good base.
    {"OrthogonalBase01", 87, 1e-13,
     [](const Row& r) {
         // Columns 87 to 95 hold numpy's triad, the same ones OrthoTriadInPlaceR8 is compared
         // with.
         Row B(r.begin() + 87, r.begin() + 96);
         EXPECT_TRUE(OrthogonalBase01(1e-9, v3(B, 0), v3(B, 3), v3(B, 6)));
         return B;
     }},
    {"IsUnitVecR8", 96, 1e-14,
     [](const Row& r) {
         std::array<double, 3> v{};
         // The unit vector is stretched by 1 + 10^e, with e from column 35. The expected ratio and
         // unit flag are in columns 96 and 97.
         for (std::size_t k = 0; k < 3; ++k) v[k] = r[63 + k] * (1 + std::pow(10.0, r[kE]));
         double q = 0;
         const bool unit = IsUnitVecR8(1e-9, v, q);
         return Row{q, unit ? 1.0 : 0.0};
     }},
};

TEST(MathReference, VectorPrimitivesPlaneTurnsAndOrthogonalityEqualNumpy) {
    const auto rows = ref("vec", 100);
    ASSERT_EQ(rows.size(), 100u);
    for (const VecRow& v : kVecRows) {
        SCOPED_TRACE(v.name);
        for (const Row& r : rows) {
            const Row got = v.got(r);
            // Stops before reading past the row if a routine returns more values than its columns
            // hold.
            ASSERT_LE(v.first + got.size(), r.size());
            for (std::size_t k = 0; k < got.size(); ++k) {
                const double want = r[v.first + k];
                // ASSERT stops at the first bad value of a routine, so one fault gives one line
                // rather than hundreds.
                ASSERT_NEAR(got[k], want, v.tol * std::max(1.0, std::abs(want))) << "value " << k;
            }
        }
    }
}

TEST(MathReference, PlaneTurnEqualsExplicitMatrix) {
    for (const Row& r : ref("plane", 40)) {
        double xr = 0, yr = 0;
        // Columns hold the angle, the point, and the expected turned point.
        RotPlaneXY(r[0], r[1], r[2], xr, yr);
        EXPECT_NEAR(xr, r[3], 1e-14);
        EXPECT_NEAR(yr, r[4], 1e-14);
        std::array<double, 2> c{};  // times the conjugate of (cos, sin): the same turn
        CMulConjR8(std::array{r[1], r[2]}, std::array{std::cos(r[0]), std::sin(r[0])}, c);
        EXPECT_NEAR(c[0], r[3], 1e-14);
        EXPECT_NEAR(c[1], r[4], 1e-14);
    }
}

TEST(MathReference, PolygonAreaEqualsNewellsFormula) {
    for (const Row& r : ref("newell", 100)) {
        // Column 0 holds the vertex count k, followed by x, y, z for each vertex and the area at
        // column 1 + 3k.
        const int k = static_cast<int>(r[0]);
        std::vector<double> x(k), y(k), z(k);
        for (int i = 0; i < k; ++i) {
            x[i] = r[1 + 3 * i];
            y[i] = r[2 + 3 * i];
            z[i] = r[3 + 3 * i];
        }
        int nErr = 0;
        std::string cls = " ";
        double area = -1;
        // Both tolerances passed are 0.
        ASSERT_FALSE(AreaPolig3D({}, nErr, 0.0, 0.0, x, y, z, area, cls));
        EXPECT_NEAR(area, r[1 + 3 * k], 1e-10 * r[1 + 3 * k]);
        // The weights of all nodes at an inner point of a triangle fan add up to 1 only for
        // convex polygons; the node weights of a triangle are its barycentric coordinates.
        if (k == 3) {
            // At the centroid of a triangle, each barycentric weight is 1/3.
            const double u = (x[0] + x[1] + x[2]) / 3, v = (y[0] + y[1] + y[2]) / 3, w = (z[0] + z[1] + z[2]) / 3;
            for (int node = 1; node <= 3; ++node) {
                double wt = 0, ar = 0;
                ASSERT_FALSE(LPI2D_({}, false, nErr, 1e-10, 0, 0, 0, -1, node, x, y, z, u, v, w, wt, ar, cls));
                EXPECT_NEAR(wt, 1.0 / 3.0, 1e-10);
            }
        }
    }
}

TEST(MathReference, PointInCurveEqualsWindingNumber) {
    int inside = 0;
    for (const Row& r : ref("winding", 300)) {
        const int k = static_cast<int>(r[0]);
        // Column 0 holds the vertex count k, then k x values and k y values, the point, and the
        // expected inside flag at 3 + 2k.
        std::vector<double> x(r.begin() + 1, r.begin() + 1 + k), y(r.begin() + 1 + k, r.begin() + 1 + 2 * k);
        const std::vector<double> x0 = x, y0 = y;
        // onV and onS start true, so the checks show the routine sets them to false.
        bool onV = true, onS = true, in = false;
        ASSERT_FALSE(InCurve2D(x, y, r[1 + 2 * k], r[2 + 2 * k], 1e-6, onV, onS, in));
        EXPECT_FALSE(onV);
        EXPECT_FALSE(onS);
        EXPECT_EQ(in, r[3 + 2 * k] != 0.0);
        EXPECT_EQ(x, x0);  // the last point is put back
        EXPECT_EQ(y, y0);
        std::vector<float> xf(x.begin(), x.end()), yf(y.begin(), y.end());
        // The float version gets a looser tolerance for the same points.
        ASSERT_FALSE(InCurve2Db(xf, yf, static_cast<float>(r[1 + 2 * k]), static_cast<float>(r[2 + 2 * k]), 1e-4f,
                                onV, onS, in));
        EXPECT_EQ(in, r[3 + 2 * k] != 0.0);
        inside += in;
    }
    // More than 30 of the 300 points must be inside.
    EXPECT_GT(inside, 30);  // both answers are well represented
}

TEST(MathReference, SegmentIntersectionEqualsOrientationPredicates) {
    int meet = 0, rows = 0;
    for (const Row& r : ref("segments", 600)) {
        // Each row holds the two endpoints of segment A, then those of B, then a 0 or 1 for
        // whether they meet.
        const std::array xA{r[0], r[2]}, yA{r[1], r[3]}, xB{r[4], r[6]}, yB{r[5], r[7]};
        SCOPED_TRACE(::testing::Message() << "A (" << r[0] << "," << r[1] << ")-(" << r[2] << "," << r[3] << ") B ("
                                          << r[4] << "," << r[5] << ")-(" << r[6] << "," << r[7] << ")");
        EXPECT_EQ(TwoSegInt2D(xA, yA, xB, yB, 1e-9, 1e-12, true), r[8] != 0.0);
        meet += r[8] != 0.0;
        ++rows;
    }
    // For 600 rows, between 120 and 480 pairs must meet, so both answers are tested.
    EXPECT_GT(meet, rows / 5);
    EXPECT_LT(meet, rows - rows / 5);
}

TEST(MathReference, NormalEquationsEqualNumpyLstsq) {
    for (const Row& r : ref("lstsq", 80)) {
        // M holds nI blocks of nJ values: M[i*nJ + j] is the coefficient of unknown i in equation
        // j. The rest of the row is the right-hand side y and numpy's solution.
        const int nI = static_cast<int>(r[0]), nJ = static_cast<int>(r[1]);
        const std::vector<double> M(r.begin() + 2, r.begin() + 2 + nI * nJ);
        const std::vector<double> y(r.begin() + 2 + nI * nJ, r.begin() + 2 + nI * nJ + nJ);
        const std::vector<double> want(r.begin() + 2 + nI * nJ + nJ, r.end());
        // Equations in rows (M itself) and in columns (its transpose) give one answer.
        std::vector<double> Mt(static_cast<std::size_t>(nI) * nJ);
        for (int j = 0; j < nJ; ++j)
            for (int i = 0; i < nI; ++i) Mt[static_cast<std::size_t>(j) * nI + i] = M[static_cast<std::size_t>(i) * nJ + j];
        for (const bool transposed : {false, true}) {
            // H is the (nI+1) by (nI+1) workspace for the normal equations.
            std::vector<double> H(static_cast<std::size_t>(nI + 1) * (nI + 1)), b(nI), x(nI);
            int nWarn = 0, nErr = 0;
            double tol = 0.0;
            ASSERT_FALSE(HyperSys(false, nWarn, nErr, {}, transposed, tol, nI + 1, transposed ? nI : nJ, nI, nJ, H,
                                  transposed ? Mt : M, b, y, x));
            // A tolerance of 0 on entry is replaced by 1e-20 and written back.
            EXPECT_EQ(tol, 1e-20);
            for (int i = 0; i < nI; ++i) EXPECT_NEAR(x[i], want[i], 1e-9 * (1 + std::fabs(want[i])));
        }
    }
}

TEST(MathReference, QuadricFitEqualsNumpyLstsq) {
    for (const Row& r : ref("quadfit", 60)) {
        std::array<bool, 11> sel{};
        // Columns 0 to 10 choose which of the eleven terms enter the fit; column 11 is the point
        // count nJ.
        for (int t = 0; t < 11; ++t) sel[t] = r[t] != 0.0;
        const int nJ = static_cast<int>(r[11]);
        const auto part = [&](int k) { return std::vector<double>(r.begin() + 12 + k * nJ, r.begin() + 12 + (k + 1) * nJ); };
        const auto x = part(0), y = part(1), z = part(2), f = part(3);
        // Design matrix workspace: nJ rows of up to eleven terms.
        std::vector<double> A(static_cast<std::size_t>(nJ) * 11);
        std::array<double, 11> c{};
        int nI = 0, nWarn = 0, nErr = 0;
        ASSERT_FALSE(quad23MinSQR(false, nWarn, nErr, {}, sel, nJ, nJ, A, x, y, z, f, nI, c));
        EXPECT_EQ(nWarn, 0);
        // The expected coefficients follow the four blocks of x, y, z and f.
        for (int t = 0; t < 11; ++t) EXPECT_NEAR(c[t], r[12 + 4 * nJ + t], 1e-8 * (1 + std::fabs(c[t]))) << "term " << t + 1;
        // The fitted function at a point is the design row times the coefficients.
        const double X = x[0], Y = y[0], Z = z[0];
        const double terms[11] = {X * X, Y * Y, Z * Z, X * Y, X * Z, Y * Z, X * Y * Z, X, Y, Z, 1.0};
        double s = 0.0;
        for (int t = 0; t < 11; ++t) s += terms[t] * c[t];
        EXPECT_NEAR(quad23Fun(c, X, Y, Z), s, 1e-12);
    }
}

TEST(MathReference, InverseOfDiagonallyDominantMatrixGivesIdentity) {
    for (const Row& r : ref("invmat", 60)) {
        const int n = static_cast<int>(r[0]);
        // Each column holds n + 2 values, and one more column than the order is allocated. All of
        // it starts at 7 so any write outside the n by n block shows.
        const int dN = n + 2;  // a leading dimension larger than the order
        std::vector<double> a(static_cast<std::size_t>(dN) * (n + 1), 7.0), A(static_cast<std::size_t>(n) * n);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(j) * dN + i] = A[static_cast<std::size_t>(j) * n + i] = r[1 + j * n + i];
        int nWarn = 0, nErr = 0;
        double tol = 0.0;
        // The inverse is written over a.
        ASSERT_FALSE(InvMat(false, nWarn, nErr, {}, dN, n, tol, a));
        EXPECT_EQ(nWarn + nErr, 0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double s = 0.0;
                // s is entry (i, j) of A times the inverse.
                for (int k = 0; k < n; ++k) s += A[static_cast<std::size_t>(k) * n + i] * a[static_cast<std::size_t>(j) * dN + k];
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
                EXPECT_NEAR(a[static_cast<std::size_t>(j) * dN + i], r[1 + n * n + j * n + i], 1e-12);
            }
        // Rows n and n + 1 keep their 7s in every column, including the extra one.
        for (int j = 0; j <= n; ++j)  // rows below N are never touched
            for (int i = n; i < dN; ++i) EXPECT_EQ(a[static_cast<std::size_t>(j) * dN + i], 7.0);
    }
}

// The two approximations against the exact perimeter 4 a E(e^2): the rational formula
// within 1e-7 at B/A = 1/2 and 2e-4 at 1/10 (below the exact value), the six-term series
// above it by 0.25 percent at B/A = 1/2, 2.8 percent at 1/6 and 3.7 percent at 1/10.
TEST(MathReference, EllipsePerimeterApproximationsAgainstExact) {
    // One bound per row, in the order math_ref.py writes the five ellipses.
    const double bound[] = {0.0026, 0.029, 1e-15, 2e-5, 0.038};
    int k = 0;
    for (const Row& r : ref("ellipse", 5)) {
        // Columns hold the semi-axes A and B, and the exact perimeter.
        const double series = PerEllipse(0, 0.0, r[0], r[1]), rational = PerEllipse(1, 0.0, r[0], r[1]);
        // The rational formula gets 1e-7 when B/A is at least 1/2, and 3e-4 for flatter ellipses.
        EXPECT_NEAR(rational, r[2], (r[1] / r[0] >= 0.5 ? 1e-7 : 3e-4) * r[2]);
        // The series never falls below the exact value, and exceeds it by at most that row's
        // bound.
        EXPECT_GE(series, r[2] - 1e-12);
        EXPECT_LE(series - r[2], bound[k++] * r[2]);
    }
}

// --- identities: orthonormal right-handed bases --------------------------------------------
TEST(MathReference, TriadsAndOrthogonalisationsAreOrthonormalRightHanded) {
    std::mt19937 gen(1214);
    std::normal_distribution<double> g;
    for (int n = 0; n < 200; ++n) {
        std::array<double, 3> a{g(gen), g(gen), g(gen)}, b{g(gen), g(gen), g(gen)}, c{g(gen), g(gen), g(gen)};
        std::array<double, 9> B{};
        ASSERT_FALSE(OrthoTriadR8(false, 1e-9, a, b, B));
        expect_orthonormal(B);
        // The first column is a's unit vector, so its dot product with a equals a's length.
        EXPECT_NEAR(B[0] * a[0] + B[1] * a[1] + B[2] * a[2], ModuleVecR8(a), 1e-12);  // first axis along a
        EXPECT_GT(B[3] * b[0] + B[4] * b[1] + B[5] * b[2], 0.0);                       // second on b's side

        std::array<double, 9> vI{a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]}, vO{};
        int nErr = 0;
        std::string cls = " ";
        // Three input vectors go in and an orthonormal base comes out, with the third axis on the
        // side of c.
        ASSERT_FALSE(Orthogonalize_2_Vectors02({}, nErr, 0, 1e-9, false, vI, vO, cls));
        expect_orthonormal(vO);
        EXPECT_GE(vO[6] * c[0] + vO[7] * c[1] + vO[8] * c[2], 0.0);  // the normal on c's side

        // Three nearly orthogonal vectors: a base turned a little.
        std::array<double, 9> W{}, T{};
        ASSERT_FALSE(OrthoTriadR8(false, 1e-9, a, b, W));
        // Each entry of a right-handed triad is disturbed by noise with standard deviation 0.05.
        for (int k = 0; k < 9; ++k) T[k] = W[k] + 0.05 * g(gen);
        // The routine must return an orthonormal, right-handed base from the disturbed triad.
        ASSERT_FALSE(Orthogonalize_3_Vectors02({}, 1e-6, false, T, vO));
        expect_orthonormal(vO);
    }
}

TEST(MathReference, BaseTurnedOntoAVectorStaysOrthonormal) {
    std::mt19937 gen(77);
    std::normal_distribution<double> g;
    for (int n = 0; n < 100; ++n) {
        std::array<double, 3> a{g(gen), g(gen), g(gen)}, b{g(gen), g(gen), g(gen)}, V{g(gen), g(gen), g(gen)};
        std::array<double, 9> B{}, Bp{};
        ASSERT_FALSE(OrthoTriadR8(false, 1e-9, a, b, B));
        const double L = ModuleVecR8(V);
        // V is made a unit vector, so the dot product below is plus or minus 1 when the axis lies
        // on it.
        for (double& c : V) c /= L;
        int k = 0;
        // k is the 1-based index of the axis turned onto V; its column starts at 3(k-1).
        ASSERT_FALSE(RotBaseToCoincWithVectorIdx(1e-9, B, V, k, Bp));
        expect_orthonormal(Bp);
        const double s = Bp[3 * (k - 1)] * V[0] + Bp[3 * (k - 1) + 1] * V[1] + Bp[3 * (k - 1) + 2] * V[2];
        EXPECT_NEAR(std::fabs(s), 1.0, 1e-12);  // axis k lies on V (or on -V when it pointed away)
    }
}

}  // namespace
}  // namespace zeview::math
