// Three realisations of one generated spectral case read as an ensemble: the gathered data
// against the samples numpy computed them from, ENSEMBLE_CI written with commas against the
// golden table of tools/gen_ensemble_refs.py (numbers within tolerance, text exact), and a
// second identical request that computes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "shell/process.hpp"
#include "shell/shell.hpp"
#include "stats/ensemble.hpp"
#include "records/stats.hpp"
#include "stats/series.hpp"
#include "stats/table_files.hpp"
#include "stats/tables.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

// Realisation k of the case of the golden table: the phases of the spectral components
// differ, and so do the start time and the length (100, 40, 70 steps).
OutPlan ci_realisation(int k) {
    OutPlan s;
    constexpr std::array<int, 3> kSteps{100, 40, 70};
    s.nstep = kSteps[static_cast<std::size_t>(k)];
    s.tinit = 0.25F * static_cast<float>(k);
    s.dth = 0.5F;
    const float p = 0.9F * static_cast<float>(k);
    s.waves = {{0.5F, 0.2F + p, 1.2F, 180.0F}, {0.6F, 1.0F + 2.0F * p, 1.0F, 180.0F},
               {0.7F, 2.1F + 3.0F * p, 0.6F, 180.0F}, {0.9F, 0.4F + 5.0F * p, 0.3F, 180.0F}};
    return s;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    std::string cur;
    for (const char c : line) {
        if (c == ',') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    f.push_back(cur);
    return f;
}

bool number(const std::string& s, double& v) {
    std::istringstream is(s);
    return static_cast<bool>(is >> v);
}

// Numbers within tolerance (relative 1e-3 of the value, with a floor of 1e-5 of the row's
// largest number), everything else exact; every field keeps its width.
void expect_table(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::vector<std::string> g = fields(got[i]), w = fields(want[i]);
        ASSERT_EQ(g.size(), w.size()) << "line " << i + 1 << ": " << got[i];
        double scale = 0.0, v = 0.0;
        for (const auto& f : w) {
            if (number(f, v)) scale = std::max(scale, std::fabs(v));
        }
        for (std::size_t j = 0; j < w.size(); ++j) {
            double a = 0.0, b = 0.0;
            if (j >= 2 && number(w[j], b) && number(g[j], a)) {
                EXPECT_EQ(g[j].size(), w[j].size()) << "line " << i + 1 << " field " << j + 1;
                EXPECT_NEAR(a, b, 1e-3 * std::fabs(b) + 1e-5 * scale) << "line " << i + 1 << " field " << j + 1;
            } else {
                EXPECT_EQ(g[j], w[j]) << "line " << i + 1 << " field " << j + 1;
            }
        }
    }
}

// Writes the three realisations into DIR and reads them as an ensemble.
void read_three(const TempDir& dir) {
    for (int k = 0; k < 3; ++k) {
        const std::string f = dir.file(("r" + std::to_string(k) + ".out").c_str());
        write_output_file(f, ci_realisation(k));
        int status = 0;
        core::UnitCapture quiet(6);
        shell::LoadOutputFile(f, 0, 0.0F, -1, 1, status);
        ASSERT_EQ(status, 0);
    }
}

class EnsembleCI : public ::testing::Test {
protected:
    void SetUp() override { fresh_state(); }
    void TearDown() override { fresh_state(); }
};

TEST_F(EnsembleCI, GatheredDataAreTheSamplesOfEveryRecord) {
    TempDir dir;
    for (int k = 0; k < 3; ++k) write_output_file(dir.file(("r" + std::to_string(k) + ".out").c_str()), ci_realisation(k));
    core::UnitCapture cap(6);
    for (int k = 0; k < 3; ++k) {
        int status = 0;
        shell::LoadOutputFile(dir.file(("r" + std::to_string(k) + ".out").c_str()), 0, 0.0F, -1, 1, status);
        ASSERT_EQ(status, 0);
    }
    ASSERT_EQ(stats::record_list().nrec, 3);
    plots::PlotState& ps = plots::plot_state();
    ps.skip_begin = ps.skip_end = 0;
    ASSERT_TRUE(stats::SetEnsembleData(1, 1));
    const stats::EnsembleData& d = stats::ensemble_data();
    EXPECT_EQ(d.np, (std::vector<int>{100, 40, 70}));
    EXPECT_EQ(d.ncomp, 6);
    EXPECT_EQ(d.maxstep, 100);
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/stats/ensemble_ci_samples.txt");
    for (int k = 1; k <= 6; ++k) {
        for (int irec = 1; irec <= 3; ++irec) {
            std::string line;
            std::getline(in, line);
            std::istringstream is(line);
            int n = 0;
            for (double v = 0; is >> v;) {
                ++n;
                ASSERT_LE(n, d.np[static_cast<std::size_t>(irec - 1)]);
                EXPECT_NEAR(d.value(n, irec, k), v, 2e-6 * std::max(1.0, std::fabs(v))) << k << " " << irec << " " << n;
            }
            EXPECT_EQ(n, d.np[static_cast<std::size_t>(irec - 1)]);
        }
    }
    // A step abscissa without the time axis; the skips leave steps out of every record.
    ps.plot_time_axis = false;
    ps.skip_begin = 10;
    ps.skip_end = 5;
    ASSERT_TRUE(stats::SetEnsembleData(1, 1));
    EXPECT_EQ(stats::ensemble_data().np, (std::vector<int>{85, 25, 55}));
    EXPECT_EQ(stats::ensemble_data().time[0], 11.0F);
    // The forces in ship-fixed axes are held by no record: refused, nothing ends the run.
    EXPECT_FALSE(stats::EnsembleQuantityAvailable(41));
    EXPECT_FALSE(stats::SetEnsembleData(41, 1));
}

TEST_F(EnsembleCI, ConfidenceTableWithCommasMatchesNumpyAndIsComputedOnce) {
    TempDir dir;
    for (int k = 0; k < 3; ++k) write_output_file(dir.file(("r" + std::to_string(k) + ".out").c_str()), ci_realisation(k));
    spit(dir.file("ci.scpt"),
         "read_ensemble r0.out\nread_ensemble r1.out\nread_ensemble r2.out\nskip_steps 0 0\ncomma\n"
         "ensemble_ci mot 0 ci.csv\nensemble_ci mot 0 ci2.csv\n");
    const RunResult r = run_zeview({"-script", "ci.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string once = " Computing confidence interval...Done\n";
    const std::size_t at = r.out.find(once);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(once, at + 1), std::string::npos) << "computed twice:\n" << r.out;
    const std::vector<std::string> want = file_lines(std::string(ZEVIEW_TEST_DATA) + "/stats/ensemble_ci_golden.csv");
    expect_table(file_lines(dir.file("ci.csv")), want);
    EXPECT_EQ(file_lines(dir.file("ci2.csv")), file_lines(dir.file("ci.csv")));
}

TEST_F(EnsembleCI, RefusalsOfTheCommand) {
    TempDir dir;
    spit(dir.file("none.scpt"), "ensemble_ci mot 0\n");
    RunResult r = run_zeview({"-script", "none.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("\n ERROR - ENSEMBLE_CI : cannot be run until one or more\n    output files have been read\n"),
              std::string::npos)
        << r.out;
    write_output_file(dir.file("r0.out"), ci_realisation(0));
    spit(dir.file("comp.scpt"), "read r0.out\nensemble_ci mot 7\n");
    r = run_zeview({"-script", "comp.scpt"}, "", dir.path.string());
    EXPECT_NE(r.out.find("\n ERROR - Invalid curve index for ENSEMBLE_CI option MOT\n"), std::string::npos) << r.out;
}

// ENSEMBLE_STAT: one statistic per component with its label, the ensemble's bounds with
// "_CI", blanks for the bounds of the extremes; the values those of the golden table.
TEST_F(EnsembleCI, EnsembleStatWritesOneLinePerStatistic) {
    TempDir dir;
    for (int k = 0; k < 3; ++k) write_output_file(dir.file(("r" + std::to_string(k) + ".out").c_str()), ci_realisation(k));
    spit(dir.file("st.scpt"),
         "read_ensemble r0.out\nread_ensemble r1.out\nread_ensemble r2.out\nskip_steps 0 0\ncomma\n"
         "ensemble_stat mean mot 0 M m.csv\nensemble_stat stdev_ci mot 2 S s.csv\nensemble_stat max_ci mot 2 X x.csv\n");
    RunResult r = run_zeview({"-script", "st.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(" Statistical data written to file m.csv\n"), std::string::npos) << r.out;
    const std::vector<std::string> golden = file_lines(std::string(ZEVIEW_TEST_DATA) + "/stats/ensemble_ci_golden.csv");
    const auto golden_row = [&](const std::string& comp, const std::string& stat) {
        for (const std::string& l : golden) {
            if (l.starts_with(comp) && l.find(stat) != std::string::npos) return fields(l);
        }
        return std::vector<std::string>{};
    };
    const std::vector<std::string> m = file_lines(dir.file("m.csv"));
    ASSERT_EQ(m.size(), 1U);
    std::vector<std::string> mean = fields(m[0]);
    ASSERT_EQ(mean.size(), 7U);
    EXPECT_EQ(mean[0], "M");
    const std::array<const char*, 6> comps{"   Xcg", "   Ycg", "   Zcg", "   Rot_X", "   Rot_Y", "   Rot_Z"};
    for (std::size_t c = 0; c < 6; ++c) {
        double a = 0, b = 0;
        ASSERT_TRUE(number(mean[c + 1], a));
        ASSERT_TRUE(number(golden_row(comps[c], " Mean")[4], b));
        EXPECT_NEAR(a, b, 1e-5 * std::max(1.0, std::fabs(b))) << comps[c];
        EXPECT_EQ(mean[c + 1].size(), 13U);
    }
    const std::vector<std::string> sd = fields(file_lines(dir.file("s.csv")).at(0));
    const std::vector<std::string> want = golden_row("   Ycg", " Std. Deviation");
    ASSERT_EQ(sd.size(), 4U);
    EXPECT_EQ(sd[0], "S");
    for (std::size_t j = 1; j < 4; ++j) {
        double a = 0, b = 0;
        ASSERT_TRUE(number(sd[j], a));
        ASSERT_TRUE(number(want[j + 2], b));
        EXPECT_NEAR(a, b, 1e-3 * std::fabs(b)) << j;
    }
    const std::vector<std::string> mx = fields(file_lines(dir.file("x.csv")).at(0));
    ASSERT_EQ(mx.size(), 4U);
    EXPECT_EQ(mx[1], " ");
    EXPECT_EQ(mx[3], " ");
    // Transfer-function statistics have no ensemble form.
    spit(dir.file("ndtf.scpt"), "read_ensemble r0.out\nensemble_stat ndtf mot 1\n");
    r = run_zeview({"-script", "ndtf.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" ERR494 - NDTF/RAO and PHASE not relevant for ensemble statistics\n"), std::string::npos)
        << r.out;
}

// One record as an ensemble: the confidence table of the record (WRITE_CI) and that of
// the one-record ensemble (ENSEMBLE_CI) hold the same numbers; the script asks nothing.
TEST_F(EnsembleCI, OneRecordAsAnEnsembleGivesTheRecordTable) {
    TempDir dir;
    write_output_file(dir.file("r0.out"), ci_realisation(0));
    spit(dir.file("one.scpt"), "read r0.out\nskip_steps 0 0\ncomma\nwrite_ci mot 0 rec.csv\nensemble_ci mot 0 ens.csv\n");
    const RunResult r = run_zeview({"-script", "one.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("Select the separation character"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Confidence interval data of Position of CG\n written to rec.csv\n"), std::string::npos) << r.out;
    const std::vector<std::string> rec = file_lines(dir.file("rec.csv")), ens = file_lines(dir.file("ens.csv"));
    ASSERT_EQ(rec.size(), 4U + 72U);
    ASSERT_EQ(ens.size(), 3U + 72U);
    EXPECT_EQ(rec[0], "Statistical estimates with confidence interval of Position of CG");
    EXPECT_EQ(rec[2], ens[1]);
    EXPECT_EQ(rec[3].substr(14), ens[2].substr(14));  // the first column names the cut kind here
    for (std::size_t i = 0; i < 72; ++i) {
        const std::vector<std::string> a = fields(rec[4 + i]), b = fields(ens[3 + i]);
        ASSERT_EQ(a.size(), 6U);
        ASSERT_EQ(b.size(), 6U);
        EXPECT_EQ(a[0], b[0]);
        for (std::size_t j = 2; j < 6; ++j) {
            double x = 0, y = 0;
            ASSERT_TRUE(number(a[j], x) && number(b[j], y)) << rec[4 + i];
            EXPECT_NEAR(x, y, 1e-5 * std::max(1.0, std::fabs(y))) << rec[4 + i] << "\n" << ens[3 + i];
        }
    }
}

// The cache: an identical request computes nothing; a change of what the data rest on (a
// scale factor, the smoothing, the coordinate convention, the abscissa) or of the skips
// computes again; a quantity no record holds is refused with a message.
TEST_F(EnsembleCI, CachedResultsFollowWhatTheyWereComputedFrom) {
    TempDir dir;
    read_three(dir);
    plots::PlotState& ps = plots::plot_state();
    const auto request = [] {
        core::UnitCapture cap(6);
        int ierr = 0;
        stats::EnsembleStats(-2, 0, 1, 0, 6, " ", 1, false, false, ierr);
        EXPECT_EQ(ierr, 0);
        return cap.text().find("Computing confidence interval...") != std::string::npos;
    };
    EXPECT_TRUE(request());
    EXPECT_FALSE(request());
    const std::vector<std::function<void()>> changes{
        [] { plots::output_scale_factors().qnt_scale[0][0] *= 2.0F; },
        [&] { ps.smooth_option = 1; },
        [&] { ps.conv_factor[1] = -1.0F; },
        [&] { ps.plot_time_axis = !ps.plot_time_axis; },
        [&] { ps.skip_end += 3; },
        [&] { ps.ci_nrec_many = 2; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_TRUE(request()) << "change " << i;
        EXPECT_FALSE(request()) << "change " << i;
    }
    core::UnitCapture cap(6);
    int ierr = 0;
    stats::EnsembleStats(-1, 0, 43, 0, 6, " ", 1, false, false, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(cap.text(), " ERR??? - Quantity not held by the records of the ensemble\n");
}

// The incident wave at the CG of every record of the ensemble comes from that record's own
// phases and motions and stays with the record: record 1 of the ensemble equals the file
// read alone (its phases then the seaway's), whatever record was read last.
TEST_F(EnsembleCI, WaveOfEveryRecordFromItsOwnPhases) {
    TempDir dir;
    for (int k = 0; k < 3; ++k) write_output_file(dir.file(("r" + std::to_string(k) + ".out").c_str()), ci_realisation(k));
    const auto load = [&](int k) {
        int status = 0;
        core::UnitCapture quiet(6);
        shell::LoadOutputFile(dir.file(("r" + std::to_string(k) + ".out").c_str()), 0, 0.0F, -1, 1, status);
        ASSERT_EQ(status, 0);
    };
    for (int k = 0; k < 3; ++k) load(k);
    plots::plot_state().skip_begin = plots::plot_state().skip_end = 0;
    {
        core::UnitCapture cap(6);
        ASSERT_TRUE(stats::SetEnsembleData(25, 1));
        EXPECT_EQ(cap.text().substr(0, 44), "Calculating Ensemble Elevations at CG... 1 2");
    }
    const stats::EnsembleData& d = stats::ensemble_data();
    std::vector<float> first(static_cast<std::size_t>(d.np[0]));
    for (int n = 1; n <= d.np[0]; ++n) first[static_cast<std::size_t>(n - 1)] = d.value(n, 1, 1);
    for (int irec = 1; irec <= 3; ++irec) {
        EXPECT_TRUE(stats::Derived(stats::record_list().records[static_cast<std::size_t>(irec - 1)]).wave_at_cg_ready) << irec;
    }
    // Asked again: every record already holds its wave, no record is computed.
    {
        core::UnitCapture cap(6);
        ASSERT_TRUE(stats::SetEnsembleData(25, 1));
        EXPECT_EQ(cap.text().find(" 1"), std::string::npos) << cap.text();
    }
    fresh_state();
    load(0);
    plots::plot_state().skip_begin = plots::plot_state().skip_end = 0;
    {
        core::UnitCapture quiet(6);
        stats::SetPlotData(25);
    }
    const plots::PlotArrays& pa = plots::plot_arrays();
    ASSERT_EQ(pa.plot_npts, static_cast<int>(first.size()));
    plots::PlotArrays& pm = plots::plot_arrays();
    double largest = 0.0;
    for (int n = 1; n <= pa.plot_npts; ++n) {
        EXPECT_NEAR(first[static_cast<std::size_t>(n - 1)], pm.y(n, 1), 1e-5) << n;
        largest = std::max(largest, std::fabs(static_cast<double>(pm.y(n, 1))));
    }
    EXPECT_GT(largest, 0.1);
}

// The confidence-interval plot data: one column a record, the ensemble last, each the
// estimate with its bounds; the standard deviation's low bound is at least 0.
TEST_F(EnsembleCI, PlotDataHoldEveryRecordAndTheEnsemble) {
    TempDir dir;
    read_three(dir);
    plots::PlotState& ps = plots::plot_state();
    ps.skip_begin = ps.skip_end = 0;
    int ierr = 0;
    {
        core::UnitCapture quiet(6);
        stats::EnsembleStats(-2, 0, 1, 3, 6, " ", 1, false, false, ierr);
    }
    ASSERT_EQ(ierr, 0);
    ps.icomp = 3;
    const stats::EnsembleData& d = stats::ensemble_data();
    for (const int stat : {1, 2}) {
        ps.ci_statistic = stat;
        stats::setCIPlotData();
        const auto& cd = stats::ci_plot_data().ciplot_data;
        ASSERT_EQ(cd.size(), 4U);
        for (int irec = 1; irec <= 3; ++irec) {
            const std::span<const float> x = d.component(3).subspan(static_cast<std::size_t>((irec - 1) * d.maxstep),
                                                                    static_cast<std::size_t>(d.np[static_cast<std::size_t>(irec - 1)]));
            stats::RecordStats r;
            int e = 0;
            stats::CalcRecordStats(1, x, 0.5F, ps.confidence_level, 6, 0, r, e);
            const float est = stat == 1 ? r.xm : r.xs, h = stat == 1 ? r.xmci : r.xsci;
            const auto& col = cd[static_cast<std::size_t>(irec - 1)];
            EXPECT_FLOAT_EQ(col[1], est);
            EXPECT_FLOAT_EQ(col[2], est + h);
            EXPECT_FLOAT_EQ(col[0], stat == 2 ? std::max(est - h, 0.0F) : est - h);
        }
        const stats::EnsembleStatsData& s = stats::ensemble_stats_data();
        EXPECT_EQ(cd[3][1], stat == 1 ? s.ens_xme[2] : s.ens_xse[2]);
    }
}

// A probability of 1 (which CONFIDENCE_PROBABILITY lets through) makes the library refuse:
// the request fails, nothing stays cached and the output file is closed.
TEST_F(EnsembleCI, FailedComputationLeavesNothingCachedAndClosesItsFile) {
    TempDir dir;
    read_three(dir);
    plots::plot_state().confidence_level = 1.0F;
    core::OpenRequest how;
    how.file = dir.file("fail.txt");
    how.status = core::FileStatus::Replace;
    ASSERT_EQ(core::open(40, how), 0);
    core::UnitCapture cap(6);
    int ierr = 0;
    stats::EnsembleStats(-1, 0, 1, 0, 40, " ", 1, false, false, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_NE(cap.text().find("ERROR in CalcEnsembleStats: invalid confidence probability =   1.00000\n"),
              std::string::npos)
        << cap.text();
    EXPECT_FALSE(core::is_open(40));
    EXPECT_EQ(stats::ensemble_stats_data().stat_qnt, 0);
    EXPECT_TRUE(stats::ensemble_stats_data().comp_state.empty());
}

// The console menu's item 21: quantity, probability, file and separator asked, the table
// written; a QUIT at the separator keeps a file that was appended to.
TEST_F(EnsembleCI, MenuItemWritesTheTableAndQuitKeepsAFileAppendedTo) {
    TempDir dir;
    std::vector<std::string> args{"-ensemble"};
    for (int k = 0; k < 3; ++k) {
        const std::string f = dir.file(("r" + std::to_string(k) + ".out").c_str());
        write_output_file(f, ci_realisation(k));
        args.push_back(f);
    }
    RunResult r = run_zeview(args, "\n21\n1\n0.9\nci.txt\nc\n\n0\n0\n", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(" Ensemble statistics written to ci.txt\n"), std::string::npos) << r.out;
    const std::vector<std::string> got = file_lines(dir.file("ci.txt"));
    ASSERT_EQ(got.size(), 3U + 6U * 12U);
    EXPECT_EQ(got[0], "Ensemble stats with Confidence Interval;   3 records");
    EXPECT_EQ(got[1], "Confidence Interval Probability=  0.900000    ");
    EXPECT_EQ(got[3].substr(0, 31), "   Xcg        , Mean          ,");

    spit(dir.file("old.txt"), "kept\n");
    r = run_zeview(args, "\n21\n1\n\nold.txt\na\nquit\n0\n0\n", dir.path.string());
    EXPECT_NE(r.out.find("Aborting output\n"), std::string::npos) << r.out;
    EXPECT_EQ(file_lines(dir.file("old.txt")), std::vector<std::string>{"kept"});
    // A file the dialogue created is deleted by the QUIT.
    r = run_zeview(args, "\n21\n1\n\nnew.txt\nquit\n0\n0\n", dir.path.string());
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.txt")));
}

}  // namespace
}  // namespace zeview::testing
