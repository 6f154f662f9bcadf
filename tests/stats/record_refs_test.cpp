// Record statistics, RMS, peak statistics, median and mode of a correlated series against
// numpy (tools/gen_stats_refs.py wrote the series and the values). Tolerances: relative
// 1e-5 for means, variances and averages, 1e-3 for confidence half-widths.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/ref_table.hpp"
#include "stats/series.hpp"
#include "stats/test_util.hpp"

namespace zeview::stats {
namespace {

using zeview::testing::near;

// Reads floats until the first one that fails to parse or the end of the file; a missing file
// gives an empty vector, which the size check below catches.
std::vector<float> ar1_series() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/ar1_series.txt");
    std::vector<float> x;
    float v = 0;
    while (in >> v) x.push_back(v);
    return x;
}

TEST(RecordRefs, MatchNumpy) {
    const std::vector<float> x = ar1_series();
    // The reference values were computed for exactly these 3000 samples.
    ASSERT_EQ(x.size(), 3000U);
    const test::RefTable ref("record_refs.tsv", "stats");
    RecordStats r;
    int ierr = 0;
    // Option 1 with a confidence probability of 0.95; ierr must stay 0 for the values to mean
    // anything.
    CalcRecordStats(1, x, 1.0F, 0.95F, 6, 0, r, ierr);
    ASSERT_EQ(ierr, 0);
    near(r.xm, ref.num(0, "xm"), 1e-5, "xm");
    near(r.xv, ref.num(0, "xv"), 1e-5, "xv");
    near(r.xs, ref.num(0, "xs"), 1e-5, "xs");
    near(r.xmci, ref.num(0, "xmci"), 1e-3, "xmci");
    near(r.xvci, ref.num(0, "xvci"), 1e-3, "xvci");
    near(r.xsci, ref.num(0, "xsci"), 1e-3, "xsci");
    // Minimum and maximum are samples of the series itself, so they compare exactly once the
    // reference is converted to float.
    EXPECT_EQ(r.xmin, static_cast<float>(ref.num(0, "xmin")));
    EXPECT_EQ(r.xmax, static_cast<float>(ref.num(0, "xmax")));

    float rms = 0, rmsci = 0;
    CalcRecordRMS(1, x, 0.95F, 6, 0, rms, rmsci, ierr);
    near(rms, ref.num(0, "xrms"), 1e-5, "xrms");
    near(rmsci, ref.num(0, "xrmsci"), 1e-3, "xrmsci");

    // 1/3 and 1/10 peak averages; the reference columns carry N as a suffix, for example xpkN3.
    for (const int n : {3, 10}) {
        const std::string s = std::to_string(n);
        RecordPeakStats p;
        CalcRecordPeakStats(n, 0, x, 3000, 1.0F, 0.95F, 6, 0, p, ierr);
        near(p.xpkN, ref.num(0, "xpkN" + s), 1e-5, "xpkN");
        near(p.xpkNt, ref.num(0, "xpkNt" + s), 1e-5, "xpkNt");
        near(p.xpkNb, ref.num(0, "xpkNb" + s), 1e-5, "xpkNb");
        near(p.xpkNci, ref.num(0, "xpkNci" + s), 1e-3, "xpkNci");
        near(p.xpkNtci, ref.num(0, "xpkNtci" + s), 1e-3, "xpkNtci");
        near(p.xpkNbci, ref.num(0, "xpkNbci" + s), 1e-3, "xpkNbci");
    }
    float med = 0, mode = 0;
    CalcRecordMedian(x, med);
    CalcRecordMode(x, mode);
    // The median is a sample of the series, so it compares exactly; the mode is a bin mean and
    // needs a tolerance.
    EXPECT_EQ(med, static_cast<float>(ref.num(0, "median")));
    near(mode, ref.num(0, "mode"), 1e-5, "mode");
}

}  // namespace
}  // namespace zeview::stats
