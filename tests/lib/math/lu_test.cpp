// lu_test.cpp: the LU factors against numpy.linalg.solve on random systems (math_ref.py
// "solve"), the hand-worked factors, the refusal of singular factors, and the wrappers'
// argument order against the core's factorisation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"
#include "shell/python_rows.hpp"

namespace zeview::math {
namespace {

using test::Row;

TEST(LUFactors, AgreeWithNumpyForEveryRightHandSide) {
    for (const Row& r : testing::python_rows(ZEVIEW_MATH_REF, {"solve", "40"})) {
        const int n = static_cast<int>(r[0]), nd = n + 2;
        Row A(static_cast<std::size_t>(nd) * n, 0.0);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) A[j * nd + i] = r[1 + j * n + i];
        std::vector<int> ip(n);
        ASSERT_EQ(LU_Dec(false, nd, n, A, ip), 0);
        Row b(r.begin() + 1 + n * n, r.begin() + 1 + n * n + n);
        ASSERT_EQ(LU_Sbs(nd, n, A, ip, b), 0);
        double scale = 1.0;
        for (int i = 0; i < n; ++i) scale = std::max(scale, std::fabs(r[1 + n * n + n + i]));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], r[1 + n * n + n + i], 1e-10 * scale) << "n=" << n;
    }
}

TEST(LUFactors, HandWorkedFactorsAndParity) {
    Row A{0, 2, 1, 3};  // rows (0, 1) and (2, 3)
    std::vector<int> ip(2);
    EXPECT_EQ(LU_Dec0(2, 2, A, ip), 0);
    EXPECT_EQ(ip, (std::vector<int>{2, -1}));
    EXPECT_EQ(A, (Row{2, 0, 3, 1}));
    Row b{1, 5};
    EXPECT_EQ(LU_Sbs_b(2, 2, A, ip, b), 0);
    EXPECT_EQ(b, (Row{1, 1}));
    A = {1, 3, 2, 4};
    LU_Dec0(2, 2, A, ip);
    EXPECT_EQ(ip, (std::vector<int>{2, -1}));
    EXPECT_DOUBLE_EQ(A[1], -1.0 / 3);
    EXPECT_DOUBLE_EQ(A[3], 2.0 / 3);
    b = {5, 6};
    LU_Sbs(2, 2, A, ip, b);
    EXPECT_DOUBLE_EQ(b[0], -4.0);
    EXPECT_DOUBLE_EQ(b[1], 4.5);
    A = {1, -1, 1, 1};  // equal magnitudes keep the upper row
    LU_Dec0(2, 2, A, ip);
    EXPECT_EQ(ip, (std::vector<int>{1, 1}));
    Row one{4}, b1{2};
    std::vector<int> ip1(1, 9);
    LU_Dec(true, 1, 1, one, ip1);
    EXPECT_EQ(ip1[0], 1);
    LU_Sbs(1, 1, one, ip1, b1);
    EXPECT_EQ(b1[0], 0.5);
}

TEST(LUFactors, SingularFactorsAreRefusedNotDividedBy) {
    Row A{0, 0, 1, 2};  // a zero first column
    std::vector<int> ip(2);
    EXPECT_EQ(LU_Dec0(2, 2, A, ip), 1);
    Row b{1, 1};
    EXPECT_EQ(LU_Sbs(2, 2, A, ip, b), 1);
    EXPECT_EQ(b, (Row{1, 1}));
}

TEST(LUFactors, WrappersKeepTheirArgumentOrder) {
    // A 2 x 3 array of leading dimension 3 holding a 2 x 2 matrix: swapped NDIM and N would
    // read other entries.
    const Row A0{1, 3, 99, 2, 4, 99};
    struct Case {
        const char* name;
        int (*dec)(int, int, std::span<double>, std::span<int>);
    };
    for (const Case c : {Case{"LU_Dec0", LU_Dec0},
                         Case{"LU_Dec", [](int nd, int n, std::span<double> a, std::span<int> ip) {
                                  return LU_Dec(false, nd, n, a, ip);
                              }}}) {
        Row A = A0, C = A0;
        std::vector<int> ip(2), ipc(2);
        c.dec(3, 2, A, ip);
        core::LUFACTD(3, 2, C, ipc);
        EXPECT_EQ(A, C) << c.name;
        EXPECT_EQ(ip, ipc) << c.name;
        Row b{5, 6, 7}, bc{5, 6, 7};
        LU_Sbs(3, 2, A, ip, b);
        core::LUSOLVD(3, 2, C, ipc, bc);
        EXPECT_EQ(b, bc) << c.name;
        EXPECT_DOUBLE_EQ(b[0], -4.0);
    }
}

TEST(LUFactors, ProgressLineEndsWithTwoEmptyLines) {
    Row A{2, 1, 1, 3};
    std::vector<int> ip(2);
    core::UnitCapture out(6);
    LU_Dec(true, 2, 2, A, ip);
    const std::string t = out.text();
    // The counted line of the strings library: 32 cells and as many backspaces; column 1
    // draws 0 of (N-1)^2 = 1, the end call 1 of 1, then two empty lines.
    const auto drawing = [](char bar, const std::string& text) {
        std::string d = bar + text;
        d.resize(32, ' ');
        return d + std::string(32, '\b');
    };
    EXPECT_EQ(t, drawing('-', " LU dec.:  0.0 %") + drawing('\\', " LU dec.:100.0 %") + "\n\n");
}

}  // namespace
}  // namespace zeview::math
