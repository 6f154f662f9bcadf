// gauss_test.cpp: the dense eliminations against numpy.linalg.solve on random
// well-conditioned systems (math_ref.py "solve"), their singular exits with the exact
// console lines, the stop on a short leading dimension, and the Gauss-Seidel sweeps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"
#include "shell/python_rows.hpp"

namespace zeview::math {
namespace {

using test::Row;

struct System {
    int n;
    Row a, b, x;  // a by columns, n x n
};

std::vector<System> systems(int count) {
    std::vector<System> out;
    for (const Row& r : testing::python_rows(ZEVIEW_MATH_REF, {"solve", std::to_string(count)})) {
        const int n = static_cast<int>(r[0]);
        const auto at = r.begin() + 1;
        out.push_back({n, Row(at, at + n * n), Row(at + n * n, at + n * n + n), Row(at + n * n + n, at + n * n + 2 * n)});
    }
    return out;
}

// The n x n matrix in an array of leading dimension di and n+1 columns, other entries 7.
Row bordered(const System& s, int di) {
    Row A(static_cast<std::size_t>(di) * (s.n + 1), 7.0);
    for (int j = 0; j < s.n; ++j)
        for (int i = 0; i < s.n; ++i) A[j * di + i] = s.a[j * s.n + i];
    return A;
}

void expect_solution(const Row& x, const System& s, const char* who) {
    double scale = 1.0;
    for (double v : s.x) scale = std::max(scale, std::fabs(v));
    for (int i = 0; i < s.n; ++i) EXPECT_NEAR(x[i], s.x[i], 1e-10 * scale) << who << " n=" << s.n << " i=" << i;
}

TEST(DenseGauss, EverySolverAgreesWithNumpy) {
    const auto all = systems(60);
    ASSERT_EQ(all.size(), 60u);
    for (const System& s : all) {
        const int n = s.n, di = n + 3;
        Row A = bordered(s, di), B = s.b, X(n + 1, 5.0);
        B.push_back(9.0);
        SIS(A, B, di, n, 0.0, false, X);
        expect_solution(X, s, "SIS");
        EXPECT_EQ(X[n], 0.0);
        EXPECT_EQ(B[n], 0.0);

        A = bordered(s, di), B = s.b, B.push_back(9.0), X.assign(n + 1, 5.0);
        int ierr = 7;
        SISwrn(A, B, di, n, false, true, 1e-12, X, ierr);
        EXPECT_EQ(ierr, 0);
        expect_solution(X, s, "SISwrn");

        A = bordered(s, di), B = s.b, B.push_back(9.0), X.assign(n + 1, 5.0);
        SisSeidel({}, di, n, 0, A, X, B);
        expect_solution(X, s, "SisSeidel");

        A = bordered(s, n + 1), B = s.b, B.push_back(0.0), X.assign(n + 1, 5.0);
        for (int j = 0; j <= n; ++j) A[j * (n + 1) + n] = 0.0;  // a zero row N+1: the plain system
        LinearEQ(B, A, X, n, "test", true);
        expect_solution(X, s, "LinearEQ");

        A = s.a, B = s.b;
        gaussR8(6, A, B, n, ierr);
        EXPECT_EQ(ierr, 0);
        expect_solution(B, s, "gaussR8");
        for (int k = 0; k < n; ++k) EXPECT_DOUBLE_EQ(A[k * n + k], 1.0);  // normalised pivot rows
    }
}

const std::string kWarning = std::string("\n\n") + std::string(14, ' ') + " \"SIS\" subroutine warning:\n" +
                             std::string(10, ' ') +
                             "The solution to the linear system of equations may not be accurate.       "
                             "Matrix A is nearly/is singular.    \n\n\n";

TEST(DenseGauss, SingularExits) {
    // A zero first column: row 1 kept, the test fails at k = 1.
    Row A{0, 0, 0, 1, 2, 0, 0, 0, 0}, B{1, 2, 0}, X(3, 4.0);
    int ierr = 0;
    core::UnitCapture out(6);
    SISwrn(A, B, 3, 2, false, false, 0.0, X, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(X, (Row{0, 1e-20 * 1.5, 0}));
    EXPECT_EQ(out.text(), "");
    A = {0, 0, 0, 1, 2, 0, 0, 0, 0}, B = {1, 2, 0};
    SIS(A, B, 3, 2, 1e-3, false, X);
    EXPECT_EQ(X, (Row{0, 1e-3 * 1.5, 0}));
    EXPECT_EQ(out.text(), kWarning);
    // SisSeidel fills every entry, LinearEQ clears them.
    A = {0, 0, 0, 1, 2, 0, 0, 0, 0}, B = {1, 2, 0};
    SisSeidel({}, 3, 2, 0, A, X, B);
    const double f = static_cast<double>(1.0e-20f) * 1.5;
    EXPECT_EQ(X, (Row{f, f, f}));
    A = {0, 0, 0, 1, 2, 0, 0, 0, 0}, B = {1, 2, 0};
    LinearEQ(B, A, X, 2, "Caller  ", true);
    EXPECT_EQ(X, (Row{0, 0, 0}));
    EXPECT_EQ(out.text(), kWarning + "Sis warning \n LinearEQ warning (Caller  )\n");
    // gaussR8: a tiny column is solved, an exactly zero one refused.
    Row G{1e-30, 0, 0, 1}, g{1, 2};
    gaussR8(6, G, g, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(g[1], 2.0);
    EXPECT_DOUBLE_EQ(g[0], 1e30);
    G = {0, 0, 1, 1}, g = {1, 2};
    gaussR8(0, G, g, 2, ierr);
    EXPECT_EQ(ierr, 1);
    G = {0, 0, 1, 1};
    gaussR8(6, G, g, 2, ierr);
    EXPECT_EQ(out.text().substr(out.text().rfind("Sis")), "Sis warning \n LinearEQ warning (Caller  )\n"
                                                          "ERROR(020430.1532) in <gaussR8> -Singular Matrix\n");
}

TEST(DenseGauss, PivotRulesAndBorders) {
    // Equal magnitudes: the lower row stays the pivot (no interchange); the strict floor test.
    Row A{-2, 2, 0, 1, 3, 0, 0, 0, 0}, B{0, 8, 0}, X(3);
    int ierr = 0;
    SISwrn(A, B, 3, 2, false, true, 2.0, X, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(A[0], -2.0);  // row 1 kept as pivot; -2 of magnitude equal to the floor passes
    EXPECT_DOUBLE_EQ(X[0], 1.0);
    EXPECT_DOUBLE_EQ(X[1], 2.0);
    // LinearEQ: a larger row N+1 is taken as the pivot and stays in the elimination.
    Row L{1, 0, 4, 0, 1, 0, 0, 0, 0}, b{1, 2, 4};
    LinearEQ(b, L, X, 2, "", false);
    EXPECT_EQ(L[0], 4.0);
    EXPECT_DOUBLE_EQ(X[0], 1.0);
    EXPECT_DOUBLE_EQ(X[1], 2.0);
    // WN = 0: the border alone.
    Row one{3}, ob{4}, ox{5};
    SISwrn(one, ob, 1, 0, false, true, 0, ox, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(one[0] + ob[0] + ox[0], 0.0);
}

TEST(DenseGauss, ShortLeadingDimensionStops) {
    Row A(9), B(3), X(3);
    auto s = testing::run_to_stop([&] { SIS(A, B, 2, 2, 0, false, X); });
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out, " ERROR\n In subroutine \"SIS\", DI must be.GT.WN\n                      DI=           2\n"
                     "                      WN=           3\n");
    int ierr = 5;
    s = testing::run_to_stop([&] { SISwrn(A, B, 1, 2, false, false, 0, X, ierr); });
    EXPECT_EQ(ierr, 0);
    EXPECT_NE(s.out.find("In subroutine \"SISwrn\", DI must be.GT.WN\n" + std::string(25, ' ') + "DI="),
              std::string::npos);
    s = testing::run_to_stop([&] { SIS(A, B, 4, 3, 0, false, X); });  // arrays too short for the border
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("ERR??? - SIS"), std::string::npos);
}

TEST(DenseGauss, ProgressLineEndsAtOneHundred) {
    Row A{2, 0, 0, 1, 3, 0, 0, 0, 0}, B{4, 6, 0}, X(3);
    core::UnitCapture out(6);
    SIS(A, B, 3, 2, 0, true, X);
    EXPECT_DOUBLE_EQ(X[1], 2.0);
    EXPECT_DOUBLE_EQ(X[0], 1.0);
    const std::string t = out.text();
    // The strings library's line: bar, label, percentage, blanks to 64 cells, 64 backspaces.
    const auto drawing = [](char bar, const std::string& text) {
        std::string d = bar + text;
        d.resize(64, ' ');
        return d + std::string(64, '\b');
    };
    EXPECT_EQ(t.substr(0, 129), "\n" + drawing('-', "SIS  0.0 %"));
    ASSERT_GE(t.size(), 128u);
    EXPECT_EQ(t.substr(t.size() - 128), drawing('-', "SIS100.0 %"));  // the end call restarts the bar
}

TEST(SisSeidel, SweepsConvergeOnDominantSystemsAndReportDivergence) {
    // A diagonally dominant 4 x 4 system against numpy's solution of the same system.
    const Row a{10, 1, 2, 0, -1, 8, 1, 1, 2, 1, 9, -2, 0, 3, 1, 7}, b{1, 2, 3, 4};
    Row A(20, 0.0), X(5, 0.0), B{1, 2, 3, 4, 0};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) A[j * 5 + i] = a[j * 4 + i];
    core::UnitCapture out(6);
    using test::six;
    SisSeidel(six, 5, 4, -100000000, A, X, B);
    // numpy.linalg.solve of the same system.
    const Row want{0.04603140460314047, -0.0307593030759303, 0.2544633254463325, 0.6485265648526565};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(X[i], want[i], 1e-8 * std::fabs(want[i]));  // relative change 1e-8
    const std::string t = out.text();
    EXPECT_EQ(t.substr(0, 31), "\n+ITERATION:    1      ERR_  0.");  // the empty line, then one line a sweep
    EXPECT_EQ(t.find("ERR???"), std::string::npos);
    // Not dominant: the sweeps blow up and say so.
    Row D{1, 5, 0, 5, 1, 0, 0, 0, 0}, x(3, 0.0), d{1, 1, 0};
    SisSeidel({}, 3, 2, 1000, D, x, d);
    EXPECT_NE(out.text().find("ERR??? - SisSeidel: the sweeps diverge"), std::string::npos);
}

}  // namespace
}  // namespace zeview::math
