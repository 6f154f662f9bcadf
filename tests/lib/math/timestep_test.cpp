// timestep_test.cpp: the time step from the periods of a set of oscillators, fitted into an
// external step, worked by hand; its report and its errors line by line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"

namespace zeview::math {
namespace {

using test::six;

// what names the case. eps through M, with nModes, are the inputs. fails, dT and nTS are what the
// call must give back.
struct TimestepCase {
    const char* what;
    double eps, dTmin, dTreq, dText;
    std::vector<double> K, M;
    int nModes;
    bool fails;
    double dT;
    int nTS;
};

TEST(IniTimeStep, StepsWorkedByHand) {
    // A negative dTreq is a fraction of Tmin, so 0.05 * 0.5 = 0.025. With an external 0.1, the
    // ratio 0.1 / 0.025 = 4 gives nTS. The step 0.06 * 0.5 = 0.03 gives a ratio of 3.33, which
    // rounds up to nTS 4 and dT 0.1 / 4 = 0.025. An external 0.02 below the step becomes dT
    // itself, with nTS 1.
    const TimestepCase cases[] = {
        {"requested step stands", 1e-6, 1e-6, 0.01, 0, {4}, {1}, 1, false, 0.01, 1},
        {"no step wanted", 1e-6, 1e-6, 0.0, 0, {4}, {1}, 0, false, 0.0, 1},
        // Tmin = sqrt(1/4) = 0.5; the second candidate sqrt(1/(1/4 * 1)) = 2 makes Tmax sqrt 2.
        {"fraction of the shortest period", 1e-6, 1e-6, -0.05, 0, {4}, {1}, 0, false, 0.025, 1},
        {"fitted into an external step", 1e-6, 1e-6, -0.05, 0.1, {4}, {1}, 0, false, 0.025, 4},
        {"0.03 moves to 0.025", 1e-6, 1e-6, -0.06, 0.1, {4}, {1}, 0, false, 0.025, 4},
        {"an external step below the step", 1e-6, 1e-6, -0.05, 0.02, {4}, {1}, 0, false, 0.02, 1},
        // nModes 1: 2 pi / (1 * 2 pi / sqrt 2) = sqrt 2, times 0.01.
        {"the lowest mode", 1e-6, 1e-6, -0.01, 0, {4}, {1}, 1, false, 0.01 * std::sqrt(2.0), 1},
        // Two oscillators: M/K = 1/4 and 1; Tmin 0.5, Tmax 1; nModes 3 is capped at n = 2:
        // 2 pi / min(2 * 2 pi, 4 pi) = 0.5.
        {"modes capped at the highest frequency", 1e-6, 1e-6, -0.1, 0, {4, 1}, {1, 1}, 3, false, 0.05, 1},
        // Tmax = sqrt(sqrt(3.13)); the period of the lowest mode equals it but for the last bit.
        {"Tuse at Tmax within rounding", 1e-6, 1e-6, -0.1, 0, {3.13}, {1}, 1, false, 0.1 * std::sqrt(std::sqrt(3.13)), 1},
        {"zero stiffness", 1e-6, 1e-6, -0.1, 0, {0}, {1}, 0, true, 0.1, 1},
        {"no stiffness, no mass", 1e-6, 1e-6, -0.1, 0, {0}, {0}, 0, true, 0.1, 1},
    };
    // Each case starts from fresh outputs: nTS -1 and dT -1 show whether the call wrote them.
    for (const TimestepCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool ext = false;
        int nTS = -1, errs = 0;
        double dT = -1;
        std::string cls = " ";
        core::UnitCapture out(6);
        // The return is true on failure. n is taken from the length of K.
        EXPECT_EQ(IniTimeStep({}, false, ext, c.eps, c.dTmin, c.dTreq, c.dText, static_cast<int>(c.K.size()), c.nModes,
                              c.K, c.M, nTS, dT, errs, cls),
                  c.fails);
        // The bound of 1e-15 keeps the "within rounding" case honest: dT must be 0.1 * Tmax to the
        // last few bits.
        EXPECT_NEAR(dT, c.dT, 1e-15);
        EXPECT_EQ(nTS, c.nTS);
        // ext reports whether an external step was given, that is, whether dText > 0.
        EXPECT_EQ(ext, c.dText > 0);
    }
}

TEST(IniTimeStep, ReportLines) {
    const std::vector<double> K{4}, M{1};
    bool ext = false;
    int nTS = 0, errs = 0;
    double dT = 0;
    std::string cls = " ";
    core::UnitCapture out(6);
    // The omegas are 2 pi / 0.5 = 12.566 and 2 pi / sqrt 2 = 4.443. Tmin / dT = 0.5 / 0.05 = 10.
    ASSERT_FALSE(IniTimeStep(six, true, ext, 1e-6, 1e-6, -0.05, 0.1, 1, 1, K, M, nTS, dT, errs, cls));
    // nModes 1: Tuse = Tmax = sqrt 2, dT = 0.0707..., fitted into 0.1 twice: 0.05.
    EXPECT_EQ(out.text(),
              "\n\n >>> Tmin=Min Period =    0.500000E+00 -> Max Omega =    0.125664E+02\n"
              " >>>      Max Period =    0.141421E+01 -> Min Omega =    0.444288E+01\n\n"
              " >>>          dT     =    0.500000E-01 ->  Tmin /dT =    0.100000E+02\n"
              " >>>          dT_ext =    0.100000E+00 -> dT_ext/dT =    0.200000E+01\n\n\n"
              " >>>                        nTS/nTS_ext (nTS_ExtTS) =         2\n\n");
}

TEST(IniTimeStep, ErrorsLineByLine) {
    bool ext = false;
    int nTS = 0, errs = 0;
    double dT = 0;
    std::string cls = " ";
    {
        core::UnitCapture out(6);
        // K = 1 lies below eps * M = 0.5 * 4 = 2. The class is set to "p".
        EXPECT_TRUE(IniTimeStep(six, true, ext, 0.5, 1e-6, -0.1, 0, 1, 0, std::vector<double>{1},
                                std::vector<double>{4}, nTS, dT, errs, cls));
        EXPECT_EQ(cls, "p");
        EXPECT_EQ(out.text(), "\n\nERROR(090705.1002):     1, in Fun.IniTimeStep\n\n\n\n *** K(i,1) < M(i,1)*eps ***\n\n"
                              "       i    =     1\n     K(i,1) =    0.100000E+01\n     M(i,1) =    0.400000E+01\n"
                              " eps*M(i,1) =    0.200000E+01\n eps        =    0.500000E+00\n\n");
    }
    {
        core::UnitCapture out(6);
        // A dTmin of 1.0 exceeds Tmin = sqrt(1/4) = 0.5. errs is not reset between blocks, and the
        // heading's count goes from 1 to 2.
        EXPECT_TRUE(IniTimeStep(six, false, ext, 1e-6, 1.0, -0.1, 0, 1, 0, std::vector<double>{4},
                                std::vector<double>{1}, nTS, dT, errs, cls));
        EXPECT_EQ(cls, "I");
        EXPECT_EQ(out.text(), "\n\nPROGRAM ERROR(090705.1012):     2, in Fun.IniTimeStep\n\n\n\n *** Tmin is too small ***\n\n"
                              "     Tmin=    0.500000E+00\n     dTmin =    0.100000E+01\n"
                              "    \"dTmin\" is hardwired in the parameter file\n\n\n");
    }
    {
        core::UnitCapture out(6);
        // The ratio 1e6 / 0.01 = 1e8 is past the printed limit of 1e7. The class is set to "D".
        EXPECT_TRUE(IniTimeStep(six, false, ext, 1e-6, 1e-9, 0.01, 1e6, 1, 0, std::vector<double>{4},
                                std::vector<double>{1}, nTS, dT, errs, cls));
        EXPECT_EQ(cls, "D");
        EXPECT_NE(out.text().find(" *** dT_ext >> dT ***\n\n     dT_ext    =    0.100000E+07\n"), std::string::npos);
        EXPECT_NE(out.text().find("     Largest accepted ratio = 10000000\n"), std::string::npos);
    }
    {
        // An external step at or below the smallest step.
        core::UnitCapture out(6);
        // The external 0.0005 lies below dTmin 0.001.
        EXPECT_TRUE(IniTimeStep(six, false, ext, 1e-6, 0.001, 0.01, 0.0005, 1, 0, std::vector<double>{4},
                                std::vector<double>{1}, nTS, dT, errs, cls));
        EXPECT_NE(out.text().find("PROGRAM ERROR(090705.1011)"), std::string::npos);
        EXPECT_NE(out.text().find(" *** dT_ext is too small ***"), std::string::npos);
    }
}

}  // namespace
}  // namespace zeview::math
