// Statistics of series whose values are of order 1e-10, 1 and 1e30, through the tables a
// user writes (examples/regular_wave.out): the shear force at the midship cut (VSF 5, which
// swings by +-1.9e-10 N while the other cuts swing by 1e6 N) and heave (MOT 3), under output
// scales whose factors differ by powers of two. Every value written agrees with numpy's
// double-precision statistics of the record's own samples (small_stats_ref.py); a value
// single precision cannot hold as written still refuses its table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "plotstate/plots.hpp"
#include "shell/process.hpp"
#include "shell/python_rows.hpp"
#include "stats/histogram.hpp"
#include "stats/table_files.hpp"
#include "support/temp_dir.hpp"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace zeview::testing {
namespace small_values {

const std::string kRun = std::string(ZEVIEW_TEST_DATA) + "/../../examples/regular_wave.out";
constexpr int kSkip = 300;  // the run's default: the tables cover steps 301 to 2065

// The numbers of a text, in order.
std::vector<double> numbers_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> v;
    for (std::string w; in >> w;) {
        char* end = nullptr;
        const double x = std::strtod(w.c_str(), &end);
        if (end != w.c_str() && *end == '\0') v.push_back(x);
    }
    return v;
}

// Rows of a statistics table by their 14-character label: the numbers after it.
std::map<std::string, std::vector<double>> labelled_rows(const std::string& path) {
    std::map<std::string, std::vector<double>> rows;
    for (const std::string& l : file_lines(path)) {
        if (l.size() > 14) rows[l.substr(0, 14)] = numbers_of(l.substr(14));
    }
    return rows;
}

// The first number of each row of a table with WIDTH numbers a row.
std::vector<std::vector<double>> numeric_rows(const std::string& path, std::size_t width) {
    std::vector<std::vector<double>> rows;
    for (const std::string& l : file_lines(path)) {
        if (l.find("Envelope") != std::string::npos) break;
        const std::vector<double> v = numbers_of(l);
        if (v.size() == width) rows.push_back(v);
    }
    return rows;
}

// numpy's figures of one series (small_stats_ref.py's columns).
struct Reference {
    double mean, stdev, variance, sig_amp, ssa, max_abs, ac0, ac1, ac10, acov0;
    double ci_mean, ci_variance, ci_stdev, ci_ssa;
};

Reference reference_of(const std::vector<double>& v) {
    EXPECT_EQ(v.size(), 14U);
    if (v.size() != 14U) return {};
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13]};
}

// A written statistic against numpy's (to a relative 1e-5). A mean near 0 keeps the
// rounding of the single-precision samples, 6e-8 of the largest: judged against that.
void expect_value(double got, double want, const Reference& r, const std::string& what) {
    EXPECT_NEAR(got, want, 1e-5 * std::fabs(want) + 1e-6 * r.max_abs) << what;
}

// A half-width (relative 1e-3) and its interval, low bound estimate less it, high bound plus.
void expect_interval(const std::vector<double>& h_lo_e_hi, double est, double half, const std::string& what) {
    ASSERT_EQ(h_lo_e_hi.size(), 4U) << what;
    EXPECT_NEAR(h_lo_e_hi[0], half, 1e-3 * half) << what;
    const double tol = 1e-5 * (std::fabs(est) + half);
    EXPECT_NEAR(h_lo_e_hi[1], h_lo_e_hi[2] - h_lo_e_hi[0], tol) << what;
    EXPECT_NEAR(h_lo_e_hi[3], h_lo_e_hi[2] + h_lo_e_hi[0], tol) << what;
}

// The row of a confidence-interval table whose statistic column holds LABEL: the half-width,
// low bound, estimate and high bound.
std::vector<double> ci_row(const std::string& path, const std::string& label) {
    for (const std::string& l : file_lines(path)) {
        if (l.size() < 31 || l.substr(16, 15).find(label) == std::string::npos) continue;
        return numbers_of(l.substr(31));
    }
    ADD_FAILURE() << label << " not in " << path;
    return {};
}

// One series: the history file and component it comes from, the factor of its output units
// at the scales of the run (the physics' factor: forces rho g L^3, lengths L), and its files.
struct Series {
    const char* name;
    const char* hist;
    int comp;
    double factor;
    const char* all;   // WRITE_STAT ALL, or "" where its variance is past single precision
    const char* one;   // the single statistics MEAN, STDEV, SIG_AMP, SSA (and STDEV_CI), or ""
    const char* ci;    // WRITE_CI, or ""
    const char* ac;    // WRITE_AUTOC, or ""
    const char* ens;   // ENSEMBLE_STAT ALL, or ""
    const char* eac;   // ENSEMBLE_AUTOC, or ""
};

void check_series(const Series& s, const Reference& r, const TempDir& dir) {
    SCOPED_TRACE(s.name);
    if (*s.all != '\0') {
        auto rows = labelled_rows(dir.file(s.all));
        expect_value(rows["Mean (Average)"].at(0), r.mean, r, "mean");
        expect_value(rows["Stdev         "].at(0), r.stdev, r, "stdev");
        expect_value(rows["Variance      "].at(0), r.variance, r, "variance");
        expect_value(rows["1/3rd Amp Avg "].at(0), r.sig_amp, r, "significant amplitude");
        expect_value(rows["SSA           "].at(0), r.ssa, r, "SSA");
        expect_value(rows["Maximum (ABS) "].at(0), r.max_abs, r, "largest magnitude");
    }
    if (*s.one != '\0') {
        const std::vector<std::string> lines = file_lines(dir.file(s.one));
        ASSERT_GE(lines.size(), 4U);
        const double want[] = {r.mean, r.stdev, r.sig_amp, r.ssa};
        for (std::size_t k = 0; k < 4; ++k) expect_value(numbers_of(lines[k]).at(0), want[k], r, lines[k]);
        if (lines.size() > 4) {  // STDEV_CI: low bound, estimate, high bound
            const std::vector<double> v = numbers_of(lines[4]);
            ASSERT_EQ(v.size(), 3U);
            expect_interval({v[2] - v[1], v[0], v[1], v[2]}, r.stdev, r.ci_stdev, "stdev_ci");
            expect_value(v[1], r.stdev, r, "stdev_ci estimate");
        }
    }
    if (*s.ci != '\0') {
        const std::string ci = dir.file(s.ci);
        const struct {
            const char* label;
            double est, half;
        } rows[] = {{"Mean", r.mean, r.ci_mean},
                    {"Variance", r.variance, r.ci_variance},
                    {"Std. Deviation", r.stdev, r.ci_stdev},
                    {"SSA", r.ssa, r.ci_ssa}};
        for (const auto& w : rows) {
            const std::vector<double> v = ci_row(ci, w.label);
            expect_interval(v, w.est, w.half, w.label);
            if (v.size() == 4U) expect_value(v[2], w.est, r, w.label);
        }
    }
    if (*s.ac != '\0') {
        const auto rows = numeric_rows(dir.file(s.ac), 3);
        ASSERT_GT(rows.size(), 10U);
        EXPECT_NEAR(rows[0][1], r.acov0, 1e-3 * r.acov0) << "autocovariance at lag 0";
        EXPECT_EQ(rows[0][2], 1.0) << "autocorrelation at lag 0";
        EXPECT_NEAR(rows[1][2], r.ac1, 1e-5);
        EXPECT_NEAR(rows[10][2], r.ac10, 1e-5);
    }
    if (*s.ens != '\0') {
        auto rows = labelled_rows(dir.file(s.ens));
        expect_value(rows["Mean (Average)"].at(0), r.mean, r, "ensemble mean");
        expect_value(rows["Stdev         "].at(0), r.stdev, r, "ensemble stdev");
        expect_value(rows["Variance      "].at(0), r.variance, r, "ensemble variance");
        expect_value(rows["SSA           "].at(0), r.ssa, r, "ensemble SSA");
    }
    if (*s.eac != '\0') {
        const auto rows = numeric_rows(dir.file(s.eac), 2);
        ASSERT_GT(rows.size(), 10U);
        EXPECT_EQ(rows[0][1], 1.0) << "ensemble autocorrelation at lag 0";
        EXPECT_NEAR(rows[1][1], r.ac1, 1e-5);
        EXPECT_NEAR(rows[10][1], r.ac10, 1e-5);
    }
}

// Output scales, each factor exact in single precision: A the run's own; VSF's force scale
// 2^33 and 2^132 times A's (RHOOUT 1025 2^33; GRAVOUT 2^32 and RHOOUT 1025 2^100, which keep
// the time steps short), 1e-19/1025 times A's; heave's length scale 2^-33 and 2^100 times A's.
constexpr const char* kScript =
    "set_output_scales 1 1 1 1\n"
    "write_history vsf v.bin:UNFORM\n"
    "write_history mot m.bin:UNFORM\n"
    "set_output_scales 9.80665 1025 100 57.2958\n"
    "write_stat all vsf 5 a va_all.txt\nwrite_ci vsf 5 va_ci.txt\nwrite_autoc vsf 5 va_ac.txt\n"
    "ensemble_stat all vsf 5 a va_ens.txt\nensemble_autoc vsf 5 va_eac.txt\n"
    "set_output_scales 9.80665 8804682956800 100 57.2958\n"
    "write_stat all vsf 5 b vb_all.txt\nwrite_ci vsf 5 vb_ci.txt\nwrite_autoc vsf 5 vb_ac.txt\n"
    "ensemble_stat all vsf 5 b vb_ens.txt\nensemble_autoc vsf 5 vb_eac.txt\n"
    "set_output_scales 42119241728 1299341865233935136534120785510400 100 57.2958\n"
    "write_stat mean vsf 5 c vc_one.txt\nwrite_stat stdev vsf 5 c vc_one.txt:APPEND\n"
    "write_stat sig_amp vsf 5 c vc_one.txt:APPEND\nwrite_stat ssa vsf 5 c vc_one.txt:APPEND\n"
    "write_stat stdev_ci vsf 5 c vc_one.txt:APPEND\nensemble_autoc vsf 5 vc_eac.txt\n"
    "set_output_scales 9.80665 1e-19 100 57.2958\n"
    "write_stat mean vsf 5 d vd_one.txt\nwrite_stat stdev vsf 5 d vd_one.txt:APPEND\n"
    "write_stat sig_amp vsf 5 d vd_one.txt:APPEND\nwrite_stat ssa vsf 5 d vd_one.txt:APPEND\n"
    "set_output_scales 9.80665 1025 1.16415321826934814453125e-8 57.2958\n"
    "write_stat all mot 3 a ha_all.txt\nwrite_ci mot 3 ha_ci.txt\n"
    "set_output_scales 9.80665 1025 100 57.2958\n"
    "write_stat all mot 3 b hb_all.txt\nwrite_ci mot 3 hb_ci.txt\n"
    "set_output_scales 9.80665 1025 126765060022822940149670320537600 57.2958\n"
    "write_stat mean mot 3 c hc_one.txt\nwrite_stat stdev mot 3 c hc_one.txt:APPEND\n"
    "write_stat sig_amp mot 3 c hc_one.txt:APPEND\nwrite_stat ssa mot 3 c hc_one.txt:APPEND\n";

TEST(SmallValueStatistics, TablesOfValuesOfAnySizeAgreeWithNumpy) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3";
    TempDir dir;
    std::ofstream(dir.file("t.scpt")) << kScript;
    const RunResult run = run_zeview({kRun, "-script", "t.scpt"}, "", dir.path.string());
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("ERR"), std::string::npos) << run.out;
    const double force = 1025.0 * static_cast<double>(9.80665F) * 1e6;  // rho g L^3 at L = 100 m
    const Series series[] = {
        {"VSF 5 of order 1e-10", "v.bin", 5, force, "va_all.txt", "", "va_ci.txt", "va_ac.txt", "va_ens.txt", "va_eac.txt"},
        {"VSF 5 of order 1", "v.bin", 5, std::ldexp(force, 33), "vb_all.txt", "", "vb_ci.txt", "vb_ac.txt", "vb_ens.txt",
         "vb_eac.txt"},
        {"VSF 5 of order 1e30", "v.bin", 5, std::ldexp(force, 132), "", "vc_one.txt", "", "", "", "vc_eac.txt"},
        {"VSF 5 of order 1e-32", "v.bin", 5, force * (static_cast<double>(1e-19F) / 1025.0), "", "vd_one.txt", "", "", "",
         ""},
        {"heave of order 1e-10", "m.bin", 3, std::ldexp(100.0, -33), "ha_all.txt", "", "ha_ci.txt", "", "", ""},
        {"heave of order 1", "m.bin", 3, 100.0, "hb_all.txt", "", "hb_ci.txt", "", "", ""},
        {"heave of order 1e30", "m.bin", 3, std::ldexp(100.0, 100), "", "hc_one.txt", "", "", "", ""},
    };
    for (const Series& s : series) {
        std::ostringstream f;
        f.precision(17);
        f << s.factor;
        const std::vector<std::vector<double>> ref =
            python_rows(std::string(ZEVIEW_TEST_DATA) + "/../stats/small_stats_ref.py",
                        {dir.file(s.hist), std::to_string(s.comp), std::to_string(kSkip), f.str()});
        ASSERT_EQ(ref.size(), 1U) << s.name;
        const Reference r = reference_of(ref[0]);
        ASSERT_GT(r.variance, 0.0) << s.name;
        check_series(s, r, dir);
    }
    // The midship shear's figures quoted on the issue and by the build before the last round.
    auto rows = labelled_rows(dir.file("va_all.txt"));
    EXPECT_EQ(rows["Stdev         "], std::vector<double>{0.136422E-09});
    EXPECT_EQ(rows["Variance      "], std::vector<double>{0.186109E-19});
}

// Where the statistics of VSF 5 are past single precision as written, its tables are refused
// with nothing written and the file found kept: at force scales 2^132 times the run's the
// variance and autocovariance (5.5e59) pass single precision, named with their values; at RHOOUT 1e-19 the variance (1.8e-64) is
// below the smallest single-precision number, though the standard deviation (1.3e-32) is
// written.
TEST(SmallValueStatistics, ValuesPastSinglePrecisionStillRefuseTheirTables) {
    const std::string large = "set_output_scales 42119241728 1299341865233935136534120785510400 100 57.2958\n";
    const std::string tiny = "set_output_scales 9.80665 1e-19 100 57.2958\n";
    const struct {
        std::string script;
        const char* message;  // after " ERR??? - "
        int code;             // a statistic refused lets the script run on; WRITE_CI ends it
    } cases[] = {
        {large + "write_stat all vsf 5 x o.txt\n",
         "Variance of Vertical Shear Force (0.000000) (5.5168E+59) is beyond single precision (3.403E+38) over steps 301 "
         "to 2065\n",
         2},
        {large + "write_ci vsf 5 o.txt\n",
         "Variance with its interval of Vertical Shear Force (0.000000) (7.1916E+58) is beyond single precision "
         "(3.403E+38) over steps 301 to 2065\n",
         1},
        {large + "write_autoc vsf 5 o.txt\n",
         "The autocorrelation of Vertical Shear Force (X=0.000000) (5.5137E+59) is beyond single precision (3.403E+38) "
         "over the steps in use\n",
         2},
        {tiny + "write_stat variance vsf 5 x o.txt\n",
         "Variance of Vertical Shear Force (0.000000) (1.7714E-64) is below the smallest single-precision number "
         "over steps 301 to 2065\n",
         2},
        {tiny + "ensemble_stat all vsf 5 x o.txt\n",
         "Variance of Vertical Shear Force (0.000000) (1.7714E-64) is below the smallest single-precision number "
         "in the ensemble\n",
         1},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::ofstream(dir.file("o.txt")) << "kept\n";
        std::ofstream(dir.file("t.scpt")) << c.script;
        const RunResult r = run_zeview({kRun, "-script", "t.scpt"}, "", dir.path.string());
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string("\n ERR??? - ") + c.message), std::string::npos) << r.out;
        EXPECT_EQ(file_lines(dir.file("o.txt")), std::vector<std::string>{"kept"});
    }
}

// The normal fitted to a histogram of values of order 1e-22, whose variance (1e-44) is below
// single precision's range and flushed to zero as the program runs, is the one fitted to the
// same values at order 1: the fraction of each bucket does not depend on the unit.
TEST(SmallValueStatistics, HistogramFitOfValuesWhoseVarianceSinglePrecisionCannotHold) {
    constexpr int n = 2000;
    std::vector<float> one(n), tiny(n);
    for (int i = 0; i < n; ++i) {
        one[static_cast<std::size_t>(i)] = std::sin(0.37F * static_cast<float>(i)) + 0.3F * std::sin(1.3F * static_cast<float>(i));
        tiny[static_cast<std::size_t>(i)] = std::ldexp(one[static_cast<std::size_t>(i)], -73);
    }
    // The buckets span -1.5 to 1.5 in the values' unit (an axis fitted to 1e-22 is the plots').
    const auto fitted = [&](const std::vector<float>& x) {
        plots::HistogramSettings& hs = plots::histogram_settings();
        const float u = x[1] / one[1];
        hs.hist_distribution = 2;
        hs.hist_range = {-1.5F * u, 1.5F * u};
        hs.hist_x_axis = {-1.5F * u, 0.5F * u, 1.5F * u};
        hs.hist_y_axis = {};
        const std::array<int, 1> np{n};
        int status = 0;
        stats::CountHistogram(np, n, x, status);
        EXPECT_EQ(status, 0);
        return std::vector<float>(hs.hist_theory.begin(), hs.hist_theory.begin() + hs.hist_ntheory);
    };
#if defined(__SSE__)
    const unsigned csr = _mm_getcsr();
    _mm_setcsr(csr | _MM_FLUSH_ZERO_ON);
#endif
    const std::vector<float> a = fitted(one), b = fitted(tiny);
#if defined(__SSE__)
    _mm_setcsr(csr);
#endif
    ASSERT_EQ(a.size(), b.size());
    double total = 0.0;
    for (const float v : a) total += v;
    EXPECT_GT(total, 0.9);  // the normal's share inside the buckets' range
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(b[k], a[k], 1e-5) << "bucket " << k + 1;
}

}  // namespace small_values
}  // namespace zeview::testing
