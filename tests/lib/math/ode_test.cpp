// ode_test.cpp: the Runge-Kutta and Hamming integrator: its own test problem (the report files
// and console lines of the driver against the closed-form solution), step halving's rows,
// the order of convergence measured on y' = -y (4 for Runge-Kutta, 5 for Hamming with its final
// correction), and its stops.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"
#include "support/temp_dir.hpp"

namespace zeview::math {
namespace {

namespace fs = std::filesystem;

// The report files are written where the program runs.
class RungeHammingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }
    std::vector<std::string> lines(const char* name) const { return testing::text_lines(testing::slurp(dir_.file(name))); }
    testing::TempDir dir_;
    fs::path home_;
};

TEST_F(RungeHammingsFiles, DriverTablesAgainstTheClosedForm) {
    core::UnitCapture out(6);
    RungeHammingsTest();
    const auto y1 = lines("Runge001.out"), y2 = lines("Runge002.out");
    ASSERT_EQ(y1.size(), 12u);
    ASSERT_EQ(y2.size(), 12u);
    EXPECT_EQ(y1[0], " Variable:           1");
    EXPECT_EQ(y1[1], " Step Iter      Xm         Ym        YmExacth         Error");
    // Step 1 by Runge-Kutta: 0.5382552 against the exact 0.5382639.
    EXPECT_EQ(y1[2], "   1   0   0.1000000   0.5382552   0.5382639   0.1000000   0.0000087");
    EXPECT_EQ(y2[2], "   1   0   0.1000000   0.3196262   0.3196320   0.1000000   0.0000058");
    // Step 10 by Hamming, at t = 1.
    EXPECT_EQ(y1[11].substr(0, 44), "  10   0   1.0000000   2.3000857   2.3000935");
    EXPECT_EQ(y2[11].substr(0, 44), "  10   0   1.0000000   1.2037184   1.2037157");
    // The first Hamming step iterates twice, the later ones once.
    const auto con = testing::text_lines(out.text());
    ASSERT_EQ(con.size(), 8u);
    EXPECT_EQ(con[0], "+ Iterations, ErrMax=    1      0.00014698");
    EXPECT_EQ(con[1], "+ Iterations, ErrMax=   -1      0.00001244");
    for (std::size_t k = 2; k < con.size(); ++k) EXPECT_EQ(con[k].substr(0, 26), "+ Iterations, ErrMax=   -1");
}

TEST_F(RungeHammingsFiles, RungeKuttaMakesItsStepsInOneCall) {
    double eps = -1.0e-4;  // taken in magnitude, in the caller's variable too
    std::array<double, 2> y0{0, 0}, y{};
    RungeHammings(1, 1, eps, 0.0, 0.2, y0, y);
    EXPECT_EQ(eps, 1.0e-4);
    const auto y1 = lines("Runge001.out");
    ASSERT_EQ(y1.size(), 4u);
    EXPECT_EQ(y1[2].substr(0, 8), "   1   0");
    EXPECT_EQ(y1[3].substr(0, 20), "   2   0   0.2000000");
    std::array<double, 2> e{};
    RungeHammingsReport(0.1, y, 0.1, 2, 0, 2, e);  // the exact solution at 0.2
    EXPECT_NEAR(y[0], e[0], 1e-4);
    EXPECT_NEAR(y[1], e[1], 1e-4);
}

// Error at t = 1 of y' = -y from y(0) = 1 with steps of h.
double error_at_one(int method, double h) {
    const OdeRhs decay = [](int J, int, double, std::span<const double> Y) { return -Y[J - 1]; };
    std::array<double, 2> y0{1.0, 2.0}, y{};
    double eps = std::pow(h, 4.0);
    const int n = static_cast<int>(std::lround(1.0 / h));
    if (method == 1) {
        RungeHammings(1, 1, eps, 0.0, 1.0, y0, y, decay, false);
    } else {
        double t = 0.0;
        for (int s = 1; s <= n; ++s, t += h) {
            RungeHammings(2, s, eps, t, t + h, y0, y, decay, false);
            y0 = y;
        }
    }
    return std::max(std::fabs(y[0] - std::exp(-1.0)), std::fabs(y[1] - 2.0 * std::exp(-1.0)) / 2.0);
}

// Runge-Kutta is of order 4; Hamming's final correction, (112 c + 9 p) / 121, cancels the
// leading error term of predictor and corrector, so its measured order is 5.
TEST(RungeHammings, MeasuredOrderOnExponentialDecay) {
    core::UnitCapture out(6);
    for (const auto& [method, order] : {std::pair{1, 4.0}, std::pair{2, 5.0}}) {
        SCOPED_TRACE(method);
        const double e1 = error_at_one(method, 0.05), e2 = error_at_one(method, 0.025),
                     e3 = error_at_one(method, 0.0125);
        EXPECT_NEAR(std::log2(e1 / e2), order, 0.15);
        EXPECT_NEAR(std::log2(e2 / e3), order, 0.15);
        EXPECT_LT(e3, 1e-10);
    }
}

// The four stages of the built-in system y' = A y + b, A = (-4 3; -2.4 1.6), b = (6, 3.6), by
// columns of K(4, n); the values worked by hand (from y = 0: K1 = b, K2 = A (h/2) K1 + b, ...)
// and checked with numpy. A backward step takes the same formulas.
TEST(RungeHammings, StagesOfTheBuiltInSystem) {
    struct Row {
        std::array<double, 2> y;
        double h;
        std::array<double, 8> K;
    };
    const Row rows[] = {
        {{0, 0}, 0.1, {6.0, 5.34, 5.4072, 4.800912, 3.6, 3.168, 3.21264, 2.8162944}},
        {{1, -2}, -0.4, {-4.0, -6.0, -6.832, -10.33472, -2.0, -3.28, -3.8304, -6.107264}},
    };
    for (const Row& r : rows) {
        std::array<double, 8> K{};
        std::array<double, 2> work{};
        RungeKuttaStages(0.0, r.y, K, r.h, 2, work);
        for (std::size_t i = 0; i < K.size(); ++i) EXPECT_NEAR(K[i], r.K[i], 1e-12) << r.h << " " << i;
    }
    // No component: K is left alone; a third component has no right-hand side and ends the run.
    std::array<double, 12> K;
    K.fill(7.0);
    std::array<double, 3> y{0, 0, 0}, work{};
    RungeKuttaStages(0.0, y, K, 0.1, 0, work);
    EXPECT_EQ(K[0], 7.0);
    const auto s = testing::run_to_stop([&] { RungeKuttaStages(0.0, y, K, 0.1, 3, work); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("Error in \"FUNCTION F\" (Runge-Hammings): J>2"), std::string::npos);
}

TEST(RungeHammings, StopsAndGuards) {
    double eps = 1e-4;
    std::array<double, 2> y0{1, 2}, y{7, 7};
    auto s = testing::run_to_stop([&] { RungeHammings(3, 1, eps, 0, 1, y0, y); });
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out, " RungeHamm=           3\n RungeHamm MUST BE 1 OR 2\n");
    EXPECT_EQ(y[0], 7.0);
    // Ypred with Time 1 returns Y(J) without calling F (J = 3 would end the run there).
    const std::vector<double> Y{1, 2, 3}, Yold{0, 0, 0};
    EXPECT_EQ(Ypred(3, 1, 3, 0.1, 0, Y, Yold), 3.0);
    EXPECT_DOUBLE_EQ(Ypred(1, 2, 2, 0.1, 0, Y, Yold), 0.2 * (6 - 4 + 6));
    EXPECT_DOUBLE_EQ(Ycorr(2, 3, 2, 0.1, 0, Yold, Y, std::vector<double>{0, 1}), 0.05 * ((3.6 - 2.4 + 3.2) + 1));
    s = testing::run_to_stop([&] { Ypred(1, 4, 2, 0.1, 0, Y, Yold); });
    EXPECT_NE(s.out.find("Error in FUNCTION \"Ypred\" (Runge-Hammings): Time>3"), std::string::npos);
    s = testing::run_to_stop([&] { F(3, 2, 0, Y); });
    EXPECT_NE(s.out.find("Error in \"FUNCTION F\" (Runge-Hammings): J>2"), std::string::npos);
    // No step from an empty interval or a zero accuracy: Y = Y0 and a message, no division by 0.
    core::UnitCapture out(6);
    eps = 0.0;
    RungeHammings(1, 1, eps, 0, 1, y0, y, F, false);
    EXPECT_EQ(y, y0);
    eps = 1e-4;
    y = {7, 7};
    RungeHammings(2, 1, eps, 1, 1, y0, y, F, false);
    EXPECT_EQ(y, y0);
    EXPECT_NE(out.text().find("ERR??? - RungeHammings"), std::string::npos);
}

}  // namespace
}  // namespace zeview::math
