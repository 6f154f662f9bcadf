// Statistics tables under output units whose values, or their squares, lie beyond single
// precision (examples/regular_wave.out): a table writes every value single precision holds
// as written, equal to numpy's double-precision statistics of the record's own samples
// scaled by the factors' physics (forces rho g L^3, moments rho g L^4, lengths L, angles
// ANGOUT); a value it would write that single precision does not hold (past 3.4e38, or
// below its smallest normal 1.2e-38) refuses the table, and the file found keeps what it held.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "shell/process.hpp"
#include "shell/python_rows.hpp"
#include "stats/tables.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

const std::string kRun = std::string(ZEVIEW_TEST_DATA) + "/../../examples/regular_wave.out";

void put_text(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The values of a one-statistic line after its label.
std::vector<double> line_values(const std::string& path) {
    std::istringstream in(text_of(path));
    std::string label;
    in >> label;
    std::vector<double> v;
    for (double x = 0; in >> x;) v.push_back(x);
    return v;
}

enum Stat { kMean, kStdev, kVariance };

struct Scales {
    double g, rho, len, ang;
};

// Output-unit factor of component c (1..6) of the total force or the CG's position.
double factor(const Scales& s, bool force, int c) {
    if (force) return s.rho * s.g * std::pow(s.len, c <= 3 ? 3 : 4);
    return c <= 3 ? s.len : s.ang;
}

TEST(WideStatistics, TablesWriteWhatSinglePrecisionHoldsAsNumpyComputesIt) {
    if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3";
    TempDir dir;
    struct Case {
        Scales s;
        const char* command;  // writing o<k>.txt
        bool force;
        Stat stat;
    };
    const Case cases[] = {
        // Standard deviations of 1e15 to 3e19, variances to 7e38.
        {{9.80665, 1025, 1e5, 57.29578}, "write_stat rms ftot 0 x", true, kStdev},
        // Means of 2e24 to 4e36 from samples up to 4e39.
        {{9.80665, 1025, 1e10, 57.29578}, "write_stat mean ftot 0 x", true, kMean},
        // Moment deviations just below the largest single, 3.4e38.
        {{9.80665, 1025, 5.9e9, 57.29578}, "write_stat stdev ftot 0 x", true, kStdev},
        // Force variances of 1e-32 to 1e-29; RHOOUT squared is below the smallest single.
        {{9.80665, 1.1e-19, 100, 57.29578}, "write_stat variance ftot 0 x", true, kVariance},
        {{9.80665, 1.0e-19, 100, 57.29578}, "write_stat variance ftot 0 x", true, kVariance},
        // Motion tables hold no density.
        {{9.80665, 1.0e-19, 100, 57.29578}, "write_stat stdev mot 0 x", false, kStdev},
        {{9.80665, 1025, 1e5, 57.29578}, "ensemble_stat stdev ftot 0 x", true, kStdev},
        {{9.80665, 1025, 1e10, 57.29578}, "ensemble_stat mean ftot 0 x", true, kMean},
        // Two densities whose force scales both overflow single precision: the second is no
        // cached result of the first.
        {{9.81, 1e30, 100, 57.29578}, "ensemble_stat stdev ftot 0 x", true, kStdev},
        {{9.81, 2e30, 100, 57.29578}, "ensemble_stat stdev ftot 0 x", true, kStdev},
    };
    std::string script = "skip_steps 0 0\nset_output_scales 1 1 1 1\nwrite_history ftot f.bin:UNFORM\n"
                         "write_history mot m.bin:UNFORM\n";
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        std::ostringstream line;
        line.precision(9);
        line << "set_output_scales " << c.s.g << " " << c.s.rho << " " << c.s.len << " " << c.s.ang << "\n"
             << c.command << " o" << k << ".txt\n";
        script += line.str();
    }
    put_text(dir.file("t.scpt"), script);
    const RunResult r = run_zeview({kRun, "-script", "t.scpt"}, "", dir.path.string());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("ERR"), std::string::npos) << r.out;
    // The record's samples in non-dimensional output units, and numpy's statistics of them.
    const auto reference = [&](const char* bin) {
        std::vector<std::string> args{dir.file(bin)};
        for (int c = 1; c <= 6; ++c) args.push_back("1");
        return python_rows(std::string(ZEVIEW_TEST_DATA) + "/../stats/wide_stats_ref.py", args);
    };
    const std::vector<std::vector<double>> ref_force = reference("f.bin"), ref_mot = reference("m.bin");
    ASSERT_EQ(ref_force.size(), 6U);
    ASSERT_EQ(ref_mot.size(), 6U);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.command);
        const std::vector<double> got = line_values(dir.file(("o" + std::to_string(k) + ".txt").c_str()));
        ASSERT_EQ(got.size(), 6U) << text_of(dir.file(("o" + std::to_string(k) + ".txt").c_str()));
        for (int comp = 1; comp <= 6; ++comp) {
            const std::vector<double>& ref = (c.force ? ref_force : ref_mot)[static_cast<std::size_t>(comp - 1)];
            const double f = factor(c.s, c.force, comp);
            const double want = c.stat == kMean ? ref[0] * f : c.stat == kStdev ? ref[1] * f : ref[2] * f * f;
            // Each sample carries single precision's rounding (6e-8 of its size), which a
            // mean near 0 keeps: it is judged against the largest sample.
            const double tol = 1e-5 * std::fabs(want) + (c.stat == kMean ? 1e-6 * ref[3] * f : 0.0);
            EXPECT_NEAR(got[static_cast<std::size_t>(comp - 1)], want, tol) << "component " << comp;
            // Every force component moves; of the motion in head seas, sway, roll and yaw do not.
            if (c.force && c.stat != kMean) {
                EXPECT_GT(std::fabs(want), 0.0);
            }
        }
    }
    // The figures docs/commands.md quotes: moment deviations of 2.4e19 to 2.8e19 at LENOUT
    // 1e5, force variances of 1e-32 at RHOOUT 1e-19.
    const std::vector<double> rms = line_values(dir.file("o0.txt")), var = line_values(dir.file("o4.txt"));
    ASSERT_EQ(rms.size(), 6U);
    ASSERT_EQ(var.size(), 6U);
    for (std::size_t k = 3; k < 6; ++k) {
        EXPECT_GT(rms[k], 2.4e19);
        EXPECT_LT(rms[k], 2.8e19);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(var[k], 0.5e-32);
        EXPECT_LT(var[k], 2e-32);
    }
}

TEST(WideStatistics, AValueSinglePrecisionCannotHoldAsWrittenRefusesTheTable) {
    TempDir dir;
    struct Case {
        const char* scales;
        const char* command;
        const char* message;  // after " ERR??? - ", to the value's "("
        const char* reason;   // from the value's ")" on
        int code;             // a statistic refused lets the script run on; the interval tables end it
    };
    // Computed in double, these values are finite: past single precision they are named with
    // their value as beyond it, below it as below it; never as no finite number.
    const char* beyond = ") is beyond single precision (3.403E+38) over steps 301 to 2065\n";
    const char* below = ") is below the smallest single-precision number over ";
    const Case cases[] = {
        {"9.80665 1025 6.5e9 57.29578", "write_stat stdev ftot 0 x o.txt",
         "Stdev of Total force/moment in global coordinates (Mx) (", beyond, 2},
        // The message commands.md quotes.
        {"9.80665 1025 1e5 57.29578", "write_stat variance ftot 0 x o.txt",
         "Variance of Total force/moment in global coordinates (Mx) (6.0878E+38", beyond, 2},
        {"9.80665 1e-25 1 57.29578", "write_stat variance ftot 0 x o.txt",
         "Variance of Total force/moment in global coordinates (Fx) (9.6499E-57", below, 2},
        {"9.80665 1025 100 1e-20", "write_ci mot 5 o.txt", "Variance with its interval of Position of CG (Rot_Y) (",
         below, 1},
        {"9.80665 1025 1e5 57.29578", "ensemble_stat variance ftot 0 x o.txt",
         "Variance of Total force/moment in global coordinates (Mx) (6.0878E+38",
         ") is beyond single precision (3.403E+38) in the ensemble\n", 1},
        // The autocovariance of pitch in units of 1e-20 rad is 5e-44 rad^2.
        {"9.80665 1025 100 1e-20", "write_autoc mot 5 o.txt", "The autocorrelation of Position of CG (Rot_Y) (", below,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        put_text(dir.file("o.txt"), "kept\n");
        put_text(dir.file("t.scpt"), std::string("set_output_scales ") + c.scales + "\n" + c.command + "\n");
        const RunResult r = run_zeview({kRun, "-script", "t.scpt"}, "", dir.path.string());
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        const std::string head = std::string("\n ERR??? - ") + c.message;
        const std::size_t at = r.out.find(head);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::size_t value_end = r.out.find(')', at + head.size());
        EXPECT_EQ(r.out.compare(value_end, std::strlen(c.reason), c.reason), 0) << r.out;
        EXPECT_NE(r.out.find("\n          in the output units (see the output scale factors); no table written\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(text_of(dir.file("o.txt")), "kept\n");
    }
}

// A value computed in double and written in single precision: held, or refused with its true
// reason. Finite past single precision it is named with its value as beyond it; NaN and
// Infinity are no finite number.
TEST(WideStatistics, AValueNotHeldIsRefusedWithItsTrueReason) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* line;  // the refusal; empty: held, nothing said
    } cases[] = {
        {1.0, ""},
        {0.0, ""},
        {3.4e38, ""},
        {-1.0e-37, ""},
        {1.0e39, " ERR??? - The variance (1.0000E+39) is beyond single precision (3.403E+38) over the steps\n"},
        {-6.5e300, " ERR??? - The variance (-6.5000+300) is beyond single precision (3.403E+38) over the steps\n"},
        {1.0e-50, " ERR??? - The variance (1.0000E-50) is below the smallest single-precision number over the steps\n"},
        {inf, " ERR??? - The variance is not a finite number over the steps\n"},
        {-inf, " ERR??? - The variance is not a finite number over the steps\n"},
        {std::numeric_limits<double>::quiet_NaN(), " ERR??? - The variance is not a finite number over the steps\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        core::UnitCapture cap(6);
        const bool held = stats::HeldForTable(c.value, "The variance", "over the steps");
        EXPECT_EQ(held, *c.line == 0);
        const std::string want = *c.line == 0 ? std::string()
                                              : "\n" + std::string(c.line) +
                                                    "          in the output units (see the output scale factors); "
                                                    "no table written\n";
        EXPECT_EQ(cap.text(), want);
    }
}

// The ensemble autocorrelation holds no unit: pitch in units of 1e-20 rad, whose squares are
// below single precision, gives the table of radians.
TEST(WideStatistics, EnsembleAutocorrelationIsTheSameInAnyAngleUnit) {
    TempDir dir;
    put_text(dir.file("t.scpt"),
             "set_output_scales 9.80665 1025 100 1e-20\nensemble_autocorrelation mot 5 small.txt\n"
             "set_output_scales 9.80665 1025 100 1\nensemble_autocorrelation mot 5 rad.txt\n");
    const RunResult r = run_zeview({kRun, "-script", "t.scpt"}, "", dir.path.string());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const auto numbers = [&](const char* name) {
        std::vector<double> v;
        std::istringstream in(text_of(dir.file(name)));
        for (std::string line; std::getline(in, line);) {
            std::istringstream is(line);
            for (double x = 0; is >> x;) v.push_back(x);
        }
        return v;
    };
    const std::vector<double> small = numbers("small.txt"), rad = numbers("rad.txt");
    ASSERT_GT(rad.size(), 100U);
    ASSERT_EQ(small.size(), rad.size());
    for (std::size_t k = 0; k < rad.size(); ++k) EXPECT_NEAR(small[k], rad[k], 1e-5 * std::max(1.0, std::fabs(rad[k]))) << k;
}

}  // namespace
}  // namespace zeview::testing
