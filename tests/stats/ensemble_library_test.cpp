// Ensemble statistics, RMS, peak statistics and autocovariance of three records of unequal
// length (100, 40, 70) against numpy (tools/gen_ensemble_refs.py wrote the records and the
// values), the scheme selection, and one record as an ensemble against the record
// statistics. Tolerances: relative 1e-5 for means and variances, 1e-3 for half-widths and
// autocovariances.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/ref_table.hpp"
#include "stats/series.hpp"
#include "stats/test_util.hpp"

namespace zeview::stats {
namespace {

using zeview::testing::near;

// Records are stored one after another with stride mp: record i fills x[i*mp, i*mp + np[i]), np
// holds each record's length, and mp is the longest of them.
struct Ensemble {
    std::vector<int> np;
    int mp = 0;
    std::vector<float> x;
};

// Reads one record per line of whitespace-separated floats; a blank line becomes a record of
// length 0, and a missing file leaves np and x empty with mp 0.
Ensemble three_records() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/ensemble_series.txt");
    std::vector<std::vector<float>> recs;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream is(line);
        std::vector<float> r;
        float v = 0;
        while (is >> v) r.push_back(v);
        recs.push_back(r);
    }
    Ensemble e;
    // With lengths 100, 40 and 70, mp is 100 and x gets 300 slots; the second record fills
    // x[100..140), and x[140..200) keep the filler.
    for (const auto& r : recs) e.mp = std::max(e.mp, static_cast<int>(r.size()));
    // The filler is far from the data, so a routine that read past np[i] would miss the numpy
    // references by a wide margin.
    e.x.assign(static_cast<std::size_t>(e.mp) * recs.size(), 9999.0F);  // unread slots
    for (std::size_t i = 0; i < recs.size(); ++i) {
        e.np.push_back(static_cast<int>(recs[i].size()));
        std::copy(recs[i].begin(), recs[i].end(), e.x.begin() + static_cast<std::ptrdiff_t>(i * static_cast<std::size_t>(e.mp)));
    }
    return e;
}

TEST(EnsembleLibrary, RecordsOfUnequalLengthMatchNumpy) {
    const Ensemble e = three_records();
    ASSERT_EQ(e.np, (std::vector<int>{100, 40, 70}));
    const test::RefTable ref("ensemble_refs.tsv", "stats");
    // Each pass uses its own reference columns, prefixed s_ or l_. Going by the SchemeSelection
    // cases, nrLarge 0 never picks the large-record scheme, and a positive nrLarge picks it once
    // the record count reaches it, so 3 records with nrLarge 3 take it.
    for (const auto& [tag, nrLarge] : {std::pair{std::string("s_"), 0}, std::pair{std::string("l_"), 3}}) {
        EnsembleStatsResult r;
        int ierr = 0;
        // The leading 1 is the statistics option, since 0 is refused in RefusalsAndNoData; 0.95 is
        // the confidence probability.
        CalcEnsembleStats(1, e.np, e.mp, e.x, 0.5F, 0.95F, nrLarge, 6, 0, r, ierr);
        ASSERT_EQ(ierr, 0);
        near(r.xme, ref.num(0, tag + "xme"), 1e-5, tag + "xme");
        near(r.xve, ref.num(0, tag + "xve"), 1e-5, tag + "xve");
        near(r.xse, ref.num(0, tag + "xse"), 1e-5, tag + "xse");
        near(r.VarMe, ref.num(0, tag + "VarMe"), 1e-3, tag + "VarMe");
        near(r.VarVe, ref.num(0, tag + "VarVe"), 1e-3, tag + "VarVe");
        near(r.xmeci, ref.num(0, tag + "xmeci"), 1e-3, tag + "xmeci");
        near(r.xveci, ref.num(0, tag + "xveci"), 1e-3, tag + "xveci");
        near(r.xseci, ref.num(0, tag + "xseci"), 1e-3, tag + "xseci");
        // Minimum and maximum are sample values that are picked rather than computed, so an exact
        // float match is expected.
        EXPECT_EQ(r.xmin, static_cast<float>(ref.num(0, tag + "xmin")));
        EXPECT_EQ(r.xmax, static_cast<float>(ref.num(0, tag + "xmax")));
        float rms = 0, rmsci = 0;
        CalcEnsembleRMS(1, e.np, e.mp, e.x, 0.5F, 0.95F, nrLarge, 6, 0, rms, rmsci, ierr);
        near(rms, ref.num(0, tag + "xrmse"), 1e-5, tag + "xrmse");
        near(rmsci, ref.num(0, tag + "xrmseci"), 1e-3, tag + "xrmseci");
    }
    // For each N, the reference keys carry N as a suffix, for example xpkNe3 and xpkNe10.
    for (const int n : {3, 10}) {
        const std::string s = std::to_string(n);
        RecordPeakStats p;
        int ierr = 0;
        CalcEnsemblePeakStats(n, 0, e.np, e.mp, e.x, 0.5F, 0.95F, 6, 0, p, ierr);
        ASSERT_EQ(ierr, 0);
        near(p.xpkN, ref.num(0, "xpkNe" + s), 1e-5, "xpkNe" + s);
        near(p.xpkNt, ref.num(0, "xpkNte" + s), 1e-5, "xpkNte" + s);
        near(p.xpkNb, ref.num(0, "xpkNbe" + s), 1e-5, "xpkNbe" + s);
        near(p.xpkNci, ref.num(0, "xpkNeci" + s), 1e-3, "xpkNeci" + s);
        near(p.xpkNtci, ref.num(0, "xpkNteci" + s), 1e-3, "xpkNteci" + s);
        near(p.xpkNbci, ref.num(0, "xpkNbeci" + s), 1e-3, "xpkNbeci" + s);
    }
}

TEST(EnsembleLibrary, AutoCovarianceEnvelopeAndDependenceMatchNumpy) {
    const Ensemble e = three_records();
    const test::RefTable ref("ensemble_refs.tsv", "stats");
    // The first line holds the autocovariance at each lag; the second holds the envelope as
    // flattened (lag, value) pairs, read back as env[2j] and env[2j+1].
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/ensemble_rax.txt");
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    std::vector<double> rax, env;
    double v = 0;
    for (std::istringstream is(l1); is >> v;) rax.push_back(v);
    for (std::istringstream is(l2); is >> v;) env.push_back(v);
    // Levels: crossing inside the envelope, crossing early, and none (the lowest point).
    for (const auto& [tag, level] : {std::pair{std::string("a05_"), 0.05F}, std::pair{std::string("a30_"), 0.3F},
                                     std::pair{std::string("a001_"), 0.001F}}) {
        EnsembleAutoCovResult r;
        int ierr = 0;
        CalcEnsembleAutoCov(e.np, e.mp, e.x, 0.5F, level, 6, 0, r, ierr);
        ASSERT_EQ(ierr, 0);
        // Both here and in the short-envelope test, nlag is half the longest record: mp 100 gives
        // 50, and mp 6 gives 3.
        EXPECT_EQ(r.nlag, 50);
        ASSERT_EQ(r.Rax.size(), rax.size());
        for (std::size_t k = 0; k < rax.size(); ++k) {
            // The tolerance is scaled by the lag-0 value, so the small values at large lags are
            // judged against the overall size of the autocovariance.
            EXPECT_NEAR(r.Rax[k], rax[k], 1e-3 * std::fabs(rax[0])) << "lag " << k;
        }
        // The number of envelope points differs by level, so it comes from the reference table
        // under the level's tag.
        ASSERT_EQ(static_cast<double>(r.Raxe.size()), ref.num(0, tag + "nenv"));
        for (std::size_t j = 0; j < r.Raxe.size(); ++j) {
            // Envelope lags are whole positions and must match exactly; only the envelope values
            // get a tolerance.
            EXPECT_EQ(r.Raxe[j][0], static_cast<float>(env[2 * j]));
            EXPECT_NEAR(r.Raxe[j][1], env[2 * j + 1], 1e-3);
        }
        EXPECT_EQ(r.ndti, static_cast<int>(ref.num(0, tag + "ndti"))) << tag;
        near(r.dti, ref.num(0, tag + "dti"), 1e-4, tag + "dti");
    }
}

// The schemes as the selector chooses them.
TEST(EnsembleLibrary, SchemeSelection) {
    struct Case {
        int nrLarge, nr;
        bool large;
    };
    for (const Case& c : {Case{-1, 29, false}, Case{-1, 30, true}, Case{0, 1, false}, Case{0, 500, false},
                          Case{5, 4, false}, Case{5, 5, true}, Case{1, 1, true}}) {
        // Reading the cases: -1 switches to the large scheme at 30 records, 0 never does, and a
        // positive value does once the count reaches it.
        EXPECT_EQ(LargeRecordScheme(c.nrLarge, c.nr), c.large) << c.nrLarge << " " << c.nr;
    }
}

// One record as an ensemble: the statistics of the record itself.
TEST(EnsembleLibrary, OneRecordAsAnEnsembleGivesTheRecordStatistics) {
    const Ensemble e = three_records();
    for (std::size_t i = 0; i < 3; ++i) {
        // The span covers record i alone, with no filler; passing np[i] as mp below makes that
        // record the whole ensemble.
        const std::span<const float> rec(e.x.data() + i * static_cast<std::size_t>(e.mp), static_cast<std::size_t>(e.np[i]));
        const std::vector<int> np{e.np[i]};
        RecordStats rs;
        EnsembleStatsResult es;
        int ierr = 0;
        // Both routines get the same 0.5 and 0.9, so the ensemble of one record should reproduce
        // the record statistics: 1e-6 for values, 1e-5 for half-widths.
        CalcRecordStats(1, rec, 0.5F, 0.9F, 6, 0, rs, ierr);
        CalcEnsembleStats(1, np, e.np[i], rec, 0.5F, 0.9F, 0, 6, 0, es, ierr);
        ASSERT_EQ(ierr, 0);
        near(es.xme, rs.xm, 1e-6, "xm");
        near(es.xve, rs.xv, 1e-6, "xv");
        near(es.xse, rs.xs, 1e-6, "xs");
        near(es.xmeci, rs.xmci, 1e-5, "xmci");
        near(es.xveci, rs.xvci, 1e-5, "xvci");
        near(es.xseci, rs.xsci, 1e-5, "xsci");
        EXPECT_EQ(es.xmin, rs.xmin);
        EXPECT_EQ(es.xmax, rs.xmax);
        float a = 0, aci = 0, b = 0, bci = 0;
        CalcRecordRMS(1, rec, 0.9F, 6, 0, a, aci, ierr);
        CalcEnsembleRMS(1, np, e.np[i], rec, 0.5F, 0.9F, 0, 6, 0, b, bci, ierr);
        near(b, a, 1e-6, "rms");
        near(bci, aci, 1e-5, "rmsci");
        for (const int n : {3, 10}) {
            RecordPeakStats p, q;
            CalcRecordPeakStats(n, 0, rec, e.np[i], 0.5F, 0.9F, 6, 0, p, ierr);
            CalcEnsemblePeakStats(n, 0, np, e.np[i], rec, 0.5F, 0.9F, 6, 0, q, ierr);
            near(q.xpkN, p.xpkN, 1e-6, "xpkN");
            near(q.xpkNt, p.xpkNt, 1e-6, "xpkNt");
            near(q.xpkNb, p.xpkNb, 1e-6, "xpkNb");
            near(q.xpkNci, p.xpkNci, 1e-5, "xpkNci");
            near(q.xpkNtci, p.xpkNtci, 1e-5, "xpkNtci");
            near(q.xpkNbci, p.xpkNbci, 1e-5, "xpkNbci");
        }
    }
}

TEST(EnsembleLibrary, RefusalsAndNoData) {
    // With mp 10, a length of 12 is too long and -1 is negative; the captured text shows that
    // every fault is reported in one call, in the order option, each length, then probability.
    const std::vector<int> np{12, -1};
    const std::vector<float> x(40, 1.0F);
    core::UnitCapture cap(6);
    EnsembleStatsResult r;
    int ierr = 0;
    // Both float arguments are 1.0, and 1.0 is the probability the message names as invalid.
    CalcEnsembleStats(0, np, 10, x, 1.0F, 1.0F, 0, 6, 0, r, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(cap.text(),
              "ERROR in CalcEnsembleStats: invalid statistics option=    0\n"
              "Peak statistics now calculated in CalcEnsemblePeakStats()\n"
              "ERROR in CalcEnsembleStats: np(    1)=   12\n"
              " while mp=   10\n"
              "ERROR in CalcEnsembleStats: np(    2)=   -1\n"
              "ERROR in CalcEnsembleStats: invalid confidence probability =   1.00000\n");
    // A flag already set: nothing computed, results 0.
    const std::vector<int> ok{4};
    // ierr is still 1 from the call above, and a flag that is already set makes the routine
    // compute nothing and leave the results 0.
    CalcEnsembleStats(3, ok, 4, x, 1.0F, 0.9F, 0, 6, 0, r, ierr);
    EXPECT_EQ(r.xme, 0.0F);
    // No samples: no error, results 0.
    int ierr2 = 0;
    // Two records of length 0 mean no samples at all, which is not treated as an error.
    const std::vector<int> none{0, 0};
    RecordPeakStats p;
    CalcEnsemblePeakStats(3, 0, none, 4, x, 1.0F, 0.9F, 6, 0, p, ierr2);
    EXPECT_EQ(ierr2, 0);
    EXPECT_EQ(p.xpkN, 0.0F);
}

// Two envelope points or fewer: the length of no crossing, never a read past the list.
TEST(EnsembleLibrary, ShortEnvelopeGivesTheNoCrossingLength) {
    // Records of 6 samples: M = 3, at most one envelope point.
    const std::vector<int> np{6, 6};
    // Two records of 6 samples each fill 12 values with stride 6; the tail of the second record is
    // kept small so that few peaks stand out.
    const std::vector<float> x{1, -1, 2, -2, 1, -1, 0.5F, -0.5F, 1, -1, 0.2F, 0.1F};
    RecordPeakStats p;
    int ierr = 0;
    CalcEnsemblePeakStats(1, 0, np, 6, x, 1.0F, 0.9F, 6, 0, p, ierr);
    EXPECT_EQ(ierr, 0);
    // Even with at most one envelope point, the peak estimate must come out positive rather than
    // from a read past the list.
    EXPECT_GT(p.xpkN, 0.0F);
    EnsembleAutoCovResult a;
    CalcEnsembleAutoCov(np, 6, x, 0.5F, 0.05F, 6, 0, a, ierr);
    EXPECT_EQ(a.nlag, 3);
    EXPECT_LE(a.Raxe.size(), 1U);
    // With a single envelope point, the dependence length equals that point's lag.
    if (a.Raxe.size() == 1) { EXPECT_EQ(a.ndti, static_cast<int>(a.Raxe[0][0])); }
}

}  // namespace
}  // namespace zeview::stats
