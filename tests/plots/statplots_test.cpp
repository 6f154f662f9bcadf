// The statistics plots of the 2-D plot on a generated file of three wave components: the
// histogram's counts, moments and fitted densities and the autocovariance against numpy
// and scipy (statplots_ref.py, run live), the ensemble histogram of one record, the
// guards against an empty count and a zero variance, and the frames of the histogram, the
// autocovariance and the confidence intervals in the recording back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "plots/recorded_plot.hpp"
#include "plots/top.hpp"
#include "shell/process.hpp"
#include "shell/shell.hpp"
#include "stats/crossings.hpp"
#include "stats/histogram.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::vector<double>> run_reference(const std::string& mode, const std::string& input) {
    const RunResult r = run_program(ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/../plots/statplots_ref.py", mode, input},
                                    "", "", {});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    std::vector<std::vector<double>> lines;
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<double> v;
        double d = 0.0;
        while (words >> d) v.push_back(d);
        lines.push_back(v);
    }
    return lines;
}

// An irregular sea of three components, 300 steps of 0.4 s; heave is the quantity shown.
class StatPlots : public RecordedPlot {
protected:
    void SetUp() override {
        OutPlan plan;
        plan.nstep = 300;
        plan.dth = 0.4F;
        plan.waves = {{0.46F, 0.3F, 1.0F, 180.0F}, {0.71F, 1.9F, 0.6F, 150.0F}, {1.13F, 4.0F, 0.3F, 200.0F}};
        open(plan, "sea.out");
    }
    // The plot type `flag` of quantity 1, component 3, as a script starts it.
    static void start(bool plots::PlotState::*flag) {
        plots::PlotState& ps = plots::plot_state();
        plots::ClearPlotType();
        ps.*flag = true;
        ps.iqnt = 1;
        ps.ncomp = stats::QuantityComponents(1);
        ps.icomp = 3;
        ps.curve_on.assign(6, true);
        ps.axes_reset = true;
        ps.change_module = 1;
        ps.plot_redraw = true;
    }
    // A second realisation of the sea, 257 steps from 3 s, read into the ensemble.
    static void read_second_realisation() {
        OutPlan second;
        second.nstep = 257;
        second.dth = 0.4F;
        second.tinit = 3.0F;
        second.waves = {{0.46F, 1.3F, 1.0F, 180.0F}, {0.71F, 0.2F, 0.6F, 150.0F}, {1.13F, 2.5F, 0.3F, 200.0F}};
        write_output_file("sea2.out", second);
        core::UnitCapture cap(6);
        int status = 0;
        shell::LoadOutputFile("sea2.out", 0, 0.0F, -1, 1, status);
        ASSERT_EQ(status, 0) << cap.text();
    }
    // The heave samples after the skips, as the plot data hold them.
    static std::vector<float> heave() {
        stats::SetPlotData(1);
        const plots::PlotState& ps = plots::plot_state();
        const plots::PlotArrays& pa = plots::plot_arrays();
        std::vector<float> v;
        for (int i = ps.skip_begin + 1; i <= pa.plot_npts - ps.skip_end; ++i) v.push_back(plots::plot_arrays().y(i, 3));
        return v;
    }
    static void write_values(std::ofstream& out, const std::vector<float>& v) {
        out.precision(9);
        for (const float x : v) out << x << "\n";
    }
    // The frame of the confidence intervals of STATISTIC, its set-up ordered.
    std::string confint_frame(int statistic) {
        plots::plot_state().ci_statistic = statistic;
        start(&plots::PlotState::plot_confint);
        plots::plot_state().confint_refresh = true;
        rec_.lines.clear();
        return frame();
    }
    std::vector<std::string> lines_starting(const std::string& head) const {
        std::vector<std::string> r;
        for (const std::string& l : rec_.lines) {
            if (l.rfind(head, 0) == 0) r.push_back(l);
        }
        return r;
    }

};

TEST_F(StatPlots, HistogramCountsMomentsAndFittedDensitiesEqualNumpyAndScipy) {
    plots::plot_state().iqnt = 1;
    plots::plot_state().skip_begin = 7;
    plots::plot_state().skip_end = 4;
    const struct {
        int kind, sampling;
    } cases[] = {{0, 1}, {1, 3}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " sampling " << c.sampling);
        plots::HistogramSettings& hs = plots::histogram_settings();
        hs.hist_data = c.kind;
        hs.hist_sampling = c.sampling;
        hs.hist_vscale = 0;
        hs.hist_x_axis = {0.0F, 0.0F, 0.0F};
        hs.hist_y_axis = {0.0F, 0.0F, 0.0F};
        std::vector<std::vector<double>> ref;
        for (int dist = 1; dist <= 5; ++dist) {
            hs.hist_distribution = dist;
            plots::plot_state().icomp = 3;
            int status = -1;
            core::UnitCapture cap(6);
            plots::SetHistogramData(status);
            ASSERT_EQ(status, 0) << cap.text();
            EXPECT_EQ(cap.text().rfind("chi2=", 0), 0U) << cap.text();
            if (dist == 1) {
                std::ofstream in("hist.txt");
                in.precision(9);
                in << c.kind << " " << c.sampling << " 40\n";
                for (int k = 0; k <= 40; ++k) in << hs.hist_limits[static_cast<std::size_t>(k)] << " ";
                in << "\n";
                write_values(in, heave());
                in.close();
                ref = run_reference("hist", "hist.txt");
                ASSERT_EQ(ref.size(), 40U + 5U + 5U);
                // The buckets: 40 equal parts of the nice range.
                const float w = (hs.hist_range[1] - hs.hist_range[0]) / 40.0F;
                for (int k = 0; k <= 40; ++k) EXPECT_NEAR(hs.hist_limits[static_cast<std::size_t>(k)], hs.hist_range[0] + k * w, 1e-5F);
                // The fractions add up to the share of the values inside the range (with
                // positive values only, the negative ones lie outside).
                double sum = 0.0, inside = 0.0;
                for (int k = 0; k < 40; ++k) {
                    inside += ref[static_cast<std::size_t>(k)][0];
                    EXPECT_EQ(hs.hist_raw_counts[static_cast<std::size_t>(k)], ref[static_cast<std::size_t>(k)][0]) << k;
                    EXPECT_NEAR(hs.hist_values[static_cast<std::size_t>(k)], ref[static_cast<std::size_t>(k)][0] / ref[40][0], 1e-7);
                    sum += hs.hist_values[static_cast<std::size_t>(k)];
                }
                EXPECT_EQ(hs.hist_count, static_cast<int>(ref[40][0]));
                EXPECT_NEAR(sum, inside / ref[40][0], 1e-5);
                if (c.kind != 2) EXPECT_EQ(inside, ref[40][0]);
                else EXPECT_LT(inside, 0.7 * ref[40][0]);
            } else {
                const double scale = std::sqrt(ref[42][0]);
                EXPECT_NEAR(hs.hist_mean, ref[41][0], 1e-5 * scale);
                EXPECT_NEAR(hs.hist_variance, ref[42][0], 1e-5 * ref[42][0]);
                EXPECT_NEAR(hs.hist_skew, ref[43][0], 1e-4);
                EXPECT_NEAR(hs.hist_excess, ref[44][0], 1e-4);
            }
            const std::vector<double>& theory = ref[static_cast<std::size_t>(44 + dist)];
            ASSERT_EQ(theory.size(), 40U);
            EXPECT_EQ(hs.hist_ntheory, 40);
            for (int k = 0; k < 40; ++k) {
                const double t = theory[static_cast<std::size_t>(k)];
                EXPECT_NEAR(hs.hist_theory[static_cast<std::size_t>(k)], t, 1e-4 * std::fabs(t) + 1e-7) << dist << " " << k;
            }
        }
    }
}

// The histogram table shows each bucket's own count, as numpy counts it, and that count's
// share of all points, whether the plot shows fractions or counts; the counts add up to
// the points inside the range.
TEST_F(StatPlots, HistogramTableShowsTheCountsNumpyFinds) {
    plots::PlotState& ps = plots::plot_state();
    ps.iqnt = 1;
    plots::HistogramSettings& hs = plots::histogram_settings();
    hs.hist_distribution = 0;
    const struct {
        int kind, sampling, skip, vscale;
    } cases[] = {{0, 1, 0, 0}, {0, 1, 17, 1}, {1, 3, 7, 0}, {2, 2, 4, 0}, {0, 1, 12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " sampling " << c.sampling << " skip " << c.skip
                                          << " counts shown " << c.vscale);
        ps.icomp = 3;
        ps.skip_begin = c.skip;
        hs.hist_data = c.kind;
        hs.hist_sampling = c.sampling;
        hs.hist_vscale = c.vscale;
        hs.hist_x_axis = {0.0F, 0.0F, 0.0F};
        hs.hist_y_axis = {0.0F, 0.0F, 0.0F};
        int status = -1;
        {
            core::UnitCapture cap(6);
            plots::SetHistogramData(status);
            ASSERT_EQ(status, 0) << cap.text();
        }
        {
            std::ofstream in("hist.txt");
            in.precision(9);
            in << c.kind << " " << c.sampling << " 40\n";
            for (int k = 0; k <= 40; ++k) in << hs.hist_limits[static_cast<std::size_t>(k)] << " ";
            in << "\n";
            write_values(in, heave());
        }
        const auto ref = run_reference("hist", "hist.txt");
        ASSERT_GE(ref.size(), 41U);
        const double total = ref[40][0];
        core::OpenRequest how;
        how.file = "table.txt";
        how.status = core::FileStatus::Replace;
        ASSERT_EQ(core::open(15, how), 0);
        {
            core::UnitCapture cap(6);
            stats::HistogramFil(1, 15, "table.txt", stats::HistogramOfSetUp(), status);
            ASSERT_EQ(status, 0) << cap.text();
        }
        std::ifstream table("table.txt");
        std::vector<std::vector<double>> rows;
        for (std::string line; std::getline(table, line);) {
            std::istringstream words(line);
            std::vector<double> v;
            for (double d = 0.0; words >> d;) v.push_back(d);
            if (v.size() == 5) rows.push_back(v);
        }
        ASSERT_EQ(rows.size(), 40U);
        double shown = 0.0, inside = 0.0;
        for (std::size_t k = 0; k < 40; ++k) {
            const double want = ref[k][0];
            EXPECT_EQ(rows[k][3], want) << "bucket " << k + 1;
            EXPECT_NEAR(rows[k][4], want / total, 5e-6 * want / total) << "bucket " << k + 1;
            shown += rows[k][3];
            inside += want;
        }
        EXPECT_EQ(shown, inside);
        if (c.kind != 2) {
            EXPECT_EQ(shown, total);
        }
    }
}

// A record's histogram is the histogram of a one-record ensemble.
TEST_F(StatPlots, EnsembleHistogramOfOneRecordEqualsTheRecordsHistogram) {
    ASSERT_EQ(stats::record_list().nrec, 1);
    plots::PlotState& ps = plots::plot_state();
    ps.iqnt = 1;
    ps.skip_begin = 5;
    ps.skip_end = 2;
    plots::HistogramSettings& hs = plots::histogram_settings();
    hs.hist_sampling = 2;
    hs.hist_distribution = 3;
    hs.hist_vscale = 1;
    const auto run = [&](bool ensemble) {
        hs.hist_x_axis = {0.0F, 0.0F, 0.0F};
        hs.hist_y_axis = {0.0F, 0.0F, 0.0F};
        ps.icomp = 0;
        int status = -1;
        core::UnitCapture cap(6);
        if (ensemble) stats::SetHistogramDataEnsm(status);
        else plots::SetHistogramData(status);
        EXPECT_EQ(status, 0) << cap.text();
        EXPECT_EQ(ps.icomp, 1);
        return std::make_pair(hs, cap.text());
    };
    const auto [record, record_text] = run(false);
    const auto [ensemble, ensemble_text] = run(true);
    EXPECT_EQ(record_text, ensemble_text);
    EXPECT_GT(record.hist_count, 100);
    EXPECT_EQ(record.hist_count, ensemble.hist_count);
    EXPECT_EQ(record.hist_x_axis, ensemble.hist_x_axis);
    EXPECT_EQ(record.hist_y_axis, ensemble.hist_y_axis);
    EXPECT_EQ(record.hist_limits, ensemble.hist_limits);
    EXPECT_EQ(record.hist_values, ensemble.hist_values);
    EXPECT_EQ(record.hist_theory, ensemble.hist_theory);
    EXPECT_EQ(record.hist_mean, ensemble.hist_mean);
    EXPECT_EQ(record.hist_variance, ensemble.hist_variance);
    EXPECT_EQ(record.hist_skew, ensemble.hist_skew);
}

// Two realisations of unequal length: every record sampled from its own first point, the
// fractions of all points, the moments and the fitted normal density over both, as numpy
// and scipy have them.
TEST_F(StatPlots, EnsembleHistogramOfTwoRecordsEqualsNumpyAndScipy) {
    read_second_realisation();
    ASSERT_EQ(stats::record_list().nrec, 2);
    plots::PlotState& ps = plots::plot_state();
    ps.iqnt = 1;
    ps.icomp = 3;
    ps.skip_begin = 4;
    ps.skip_end = 0;
    plots::HistogramSettings& hs = plots::histogram_settings();
    hs.hist_sampling = 3;
    hs.hist_distribution = 2;
    int status = -1;
    {
        core::UnitCapture cap(6);
        stats::SetHistogramDataEnsm(status);
        ASSERT_EQ(status, 0) << cap.text();
    }
    {
        std::ofstream in("ens.txt");
        in.precision(9);
        in << "0 3 40\n";
        for (const float l : hs.hist_limits) in << l << " ";
        in << "\n";
        const stats::EnsembleData& d = stats::ensemble_data();
        for (int r = 1; r <= 2; ++r) {
            if (r == 2) in << "next\n";
            for (int n = 1; n <= d.np[static_cast<std::size_t>(r - 1)]; ++n) in << d.value(n, r, 3) << "\n";
        }
    }
    EXPECT_EQ(stats::ensemble_data().np, (std::vector<int>{296, 253}));
    const auto ref = run_reference("hist", "ens.txt");
    ASSERT_EQ(ref.size(), 50U);
    EXPECT_EQ(hs.hist_count, static_cast<int>(ref[40][0]));
    EXPECT_EQ(hs.hist_count, 296 / 3 + 253 / 3);
    for (int k = 0; k < 40; ++k) {
        EXPECT_EQ(hs.hist_raw_counts[static_cast<std::size_t>(k)], ref[static_cast<std::size_t>(k)][0]) << k;
        EXPECT_NEAR(hs.hist_theory[static_cast<std::size_t>(k)], ref[46][static_cast<std::size_t>(k)], 1e-4 * ref[46][static_cast<std::size_t>(k)] + 1e-7) << k;
    }
    EXPECT_NEAR(hs.hist_mean, ref[41][0], 1e-5 * std::sqrt(ref[42][0]));
    EXPECT_NEAR(hs.hist_variance, ref[42][0], 1e-5 * ref[42][0]);
    // The plot of the ensemble's histogram counts the same and is headed "Ensemble".
    const std::array<float, 40> counts = hs.hist_raw_counts;
    start(&plots::PlotState::plot_histogram);
    ps.ensemble_selected = 1;
    rec_.lines.clear();
    frame();
    EXPECT_EQ(hs.hist_raw_counts, counts);
    EXPECT_TRUE(shows("Ensemble'"));
}

// No value to count is refused before anything changes; equal values (no variance) give
// no density rather than infinities.
TEST_F(StatPlots, HistogramNeverDividesByAZeroCountOrVariance) {
    plots::PlotState& ps = plots::plot_state();
    plots::HistogramSettings& hs = plots::histogram_settings();
    ps.iqnt = 1;
    ps.icomp = 3;
    hs.hist_sampling = 1000;
    hs.hist_count = 77;
    int status = 0;
    {
        core::UnitCapture cap(6);
        plots::SetHistogramData(status);
        EXPECT_EQ(cap.text(), "ERR495 - Too many steps skipped or trimmed in histogram setup\n");
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(hs.hist_count, 77);
    {
        core::UnitCapture cap(6);
        stats::SetHistogramDataEnsm(status);
        EXPECT_EQ(cap.text(), "ERR495 - Too many steps skipped or trimmed in histogram setup\n");
    }
    EXPECT_EQ(status, 1);
    // A heave that stands still.
    for (auto& p : current_store().cg_position) p[2] = 0.25F;
    hs.hist_sampling = 1;
    for (int dist = 2; dist <= 5; ++dist) {
        hs.hist_distribution = dist;
        hs.hist_x_axis = {0.0F, 0.0F, 0.0F};
        hs.hist_y_axis = {0.0F, 0.0F, 0.0F};
        core::UnitCapture cap(6);
        plots::SetHistogramData(status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(cap.text(), "chi2=  0.00000E+00\n") << dist;
        EXPECT_EQ(hs.hist_variance, 0.0F);
        for (const float t : hs.hist_theory) EXPECT_EQ(t, 0.0F);
        float total = 0.0F;
        for (const float v : hs.hist_values) total += v;
        EXPECT_FLOAT_EQ(total, 1.0F);
    }
}

TEST_F(StatPlots, AutocovarianceAndAutocorrelationEqualNumpy) {
    plots::PlotState& ps = plots::plot_state();
    ps.iqnt = 1;
    ps.icomp = 3;
    ps.skip_begin = 3;
    plots::AutocorrelationData& ac = plots::autocorrelation_data();
    ac.autocov_sampling = 2;
    int status = -1;
    core::UnitCapture cap(6);
    plots::SetAutocorrelationData(status);
    ASSERT_EQ(status, 0) << cap.text();
    const std::vector<float> all = heave();
    std::vector<float> sampled;
    for (std::size_t i = 0; i < all.size(); i += 2) sampled.push_back(all[i]);
    ASSERT_EQ(ac.ac_nlag, static_cast<int>(sampled.size()));
    {
        std::ofstream in("acf.txt");
        write_values(in, sampled);
    }
    const auto ref = run_reference("acf", "acf.txt");
    ASSERT_EQ(ref.size(), 2U);
    ASSERT_EQ(ref[0].size(), sampled.size());
    const double r0 = ref[0][0];
    for (std::size_t k = 0; k < sampled.size(); ++k) {
        EXPECT_NEAR(ac.ac_values[0][k], ref[0][k], 1e-3 * r0) << k;
        EXPECT_NEAR(ac.ac_values[1][k], ref[1][k], 1e-3) << k;
        EXPECT_NEAR(ac.ac_lag[k], 0.8F * static_cast<float>(k), 1e-3F) << k;
    }
    EXPECT_FLOAT_EQ(ac.ac_values[1][0], 1.0F);
    // Envelopes: every inner local extreme of the curve, by its sign, and none other.
    std::size_t up = 0, down = 0;
    for (std::size_t i = 1; i + 1 < sampled.size(); ++i) {
        const double a = ref[0][i - 1], b = ref[0][i], c = ref[0][i + 1];
        if (b > std::max(a, c) || b < std::min(a, c)) (b > 0.0 ? up : down) += 1;
    }
    EXPECT_EQ(ac.ac_env_upper[0].size(), up);
    EXPECT_EQ(ac.ac_env_lower[0].size(), down);
    for (const auto& p : ac.ac_env_upper[1]) EXPECT_GT(p[1], 0.0F);
    for (const auto& p : ac.ac_env_lower[1]) EXPECT_LE(p[1], 0.0F);
    // The autocorrelation's axis is fitted to its own values.
    EXPECT_LE(ac.ac_y_axis[1][0], *std::min_element(ac.ac_values[1].begin(), ac.ac_values[1].end()));
    EXPECT_GE(ac.ac_y_axis[1][2], 1.0F);
}

// Bars, outlines and the fitted curve where the histogram puts them: one filled polygon
// and one outline per bucket, heights in the ratio of the fractions.
TEST_F(StatPlots, HistogramFrameDrawsBarsOutlinesAndTheFittedCurve) {
    plots::histogram_settings().hist_distribution = 2;
    plots::histogram_settings().hist_style = 2;
    start(&plots::PlotState::plot_histogram);
    rec_.lines.clear();
    const std::string out = frame();
    EXPECT_EQ(out.rfind("chi2=", 0), 0U) << out;
    const plots::PlotState& ps = plots::plot_state();
    ASSERT_EQ(ps.change_module, 1) << out;
    const plots::HistogramSettings& hs = plots::histogram_settings();
    EXPECT_EQ(ps.x_axis, hs.hist_x_axis);
    EXPECT_EQ(ps.y_axis, hs.hist_y_axis);
    EXPECT_FLOAT_EQ(ps.plot_width, 8.0F);
    EXPECT_FLOAT_EQ(ps.plot_height, 7.0F);
    // Each bar in pixels: the kernel's own mapping of its corners.
    const std::vector<std::string> polygons = lines_starting("polygon");
    int bars = 0;
    for (int b = 1; b <= 40; ++b) {
        const float h = hs.hist_values[static_cast<std::size_t>(b - 1)];
        if (!(h > 0.0F)) continue;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        graphics::world_to_pixel_f(hs.hist_limits[static_cast<std::size_t>(b - 1)], 0.0F, x0, y0);
        graphics::world_to_pixel_f(hs.hist_limits[static_cast<std::size_t>(b)], h, x1, y1);
        const std::string corner = std::to_string(graphics::pixel_of(x1)) + "," + std::to_string(graphics::pixel_of(y1));
        const std::string base = std::to_string(graphics::pixel_of(x0)) + "," + std::to_string(graphics::pixel_of(y0));
        const bool found = std::any_of(polygons.begin(), polygons.end(), [&](const std::string& l) {
            return l.find(" " + corner) != std::string::npos && l.find(" " + base) != std::string::npos;
        });
        EXPECT_TRUE(found) << "bucket " << b << " " << base << " " << corner;
        ++bars;
    }
    EXPECT_GT(bars, 10);
    EXPECT_EQ(static_cast<int>(polygons.size()), 40);
    // The fitted normal curve: one polyline through the 40 midpoints.
    const std::vector<std::string> strips = lines_starting("line_strip");
    float mx = 0, my = 0;
    graphics::world_to_pixel_f(hs.hist_mid[19], hs.hist_theory[19], mx, my);
    const std::string mid = std::to_string(graphics::pixel_of(mx)) + "," + std::to_string(graphics::pixel_of(my));
    EXPECT_TRUE(std::any_of(strips.begin(), strips.end(), [&](const std::string& l) {
        return std::count(l.begin(), l.end(), ',') >= 30 && l.find(" " + mid) != std::string::npos;
    })) << mid;
    // Its legend texts.
    EXPECT_TRUE(shows("Normal (Gaussian) distribution"));
    EXPECT_TRUE(shows("Mean        =" + core::fmt("(e13.5)", hs.hist_mean)));
    EXPECT_TRUE(shows("N/Ntot"));
}

TEST_F(StatPlots, AutocorrelationFrameDrawsTheCurveOnItsOwnAxes) {
    plots::autocorrelation_data().autocov_normalize = true;
    start(&plots::PlotState::plot_autocov);
    rec_.lines.clear();
    const std::string out = frame();
    EXPECT_EQ(out, "");
    const plots::PlotState& ps = plots::plot_state();
    ASSERT_EQ(ps.change_module, 1);
    const plots::AutocorrelationData& ac = plots::autocorrelation_data();
    EXPECT_EQ(ps.x_axis, ac.ac_x_axis);
    EXPECT_EQ(ps.y_axis, ac.ac_y_axis[1]);
    EXPECT_EQ(ac.ac_nlag, static_cast<int>(heave().size()));
    EXPECT_GT(ac.ac_nlag, 100);
    float px = 0, py = 0;
    graphics::world_to_pixel_f(ac.ac_lag[0], ac.ac_values[1][0], px, py);
    const std::string first = std::to_string(graphics::pixel_of(px)) + "," + std::to_string(graphics::pixel_of(py));
    const std::vector<std::string> strips = lines_starting("line_strip " + first);
    EXPECT_FALSE(strips.empty()) << first;
    EXPECT_TRUE(shows("AutoCorrelation Function'"));
    EXPECT_TRUE(shows("dTime'"));
    EXPECT_TRUE(shows("Rx'"));
}

// The sampling rate the user gave is annotated in its (i4) field, or whole past it.
TEST_F(StatPlots, AutocorrelationAnnotatesItsSamplingRateWhole) {
    plots::AutocorrelationData& ac = plots::autocorrelation_data();
    plots::PlotState& ps = plots::plot_state();
    for (const auto& [rate, text] : {std::pair<int, std::string>{2, "Sampling rate=   2 step(s)'"},
                                     {12345, "Sampling rate= 12345 step(s)'"}}) {
        SCOPED_TRACE(rate);
        ac.autocov_sampling = rate;
        ps.plot_annotation = true;
        start(&plots::PlotState::plot_autocov);
        rec_.lines.clear();
        frame();
        EXPECT_TRUE(shows(text));
    }
    ac.autocov_sampling = 1;
}

// The pixels of the recording back end of each point, as a line_strip lists them.
std::string strip_of(const std::vector<std::array<float, 2>>& points) {
    std::string l = "line_strip";
    for (const auto& p : points) {
        float px = 0, py = 0;
        graphics::world_to_pixel_f(p[0], p[1], px, py);
        l += " " + std::to_string(graphics::pixel_of(px)) + "," + std::to_string(graphics::pixel_of(py));
    }
    return l;
}

// The ensemble-averaged autocorrelation of one record: its curve and envelope are the
// points held, the axis spans the lags held and -1 to 1, the dependence time stands as a
// vertical line with its cutoff texts.
TEST_F(StatPlots, EnsembleAutocorrelationFrameDrawsTheDataHeld) {
    start(&plots::PlotState::plot_ensm_autocorr);
    plots::PlotState& ps = plots::plot_state();
    ps.ensm_autocorr_refresh = true;
    ps.line_style = 0;
    rec_.lines.clear();
    const std::string out = frame();
    ASSERT_EQ(ps.change_module, 1) << out;
    EXPECT_FALSE(ps.ensm_autocorr_refresh);
    const stats::EnsembleAutocorrData& a = stats::ensemble_autocorr_data();
    ASSERT_GT(a.eac_plot.size(), 50U);
    ASSERT_FALSE(a.eac_envplot.empty());
    EXPECT_EQ(stats::ensemble_stats_data().eac_iqnt, 1);
    EXPECT_EQ(stats::ensemble_stats_data().eac_icomp, 3);
    // Lag k at k steps of 0.4 s, the value 1 at lag 0.
    EXPECT_FLOAT_EQ(a.eac_plot[0][1], 1.0F);
    EXPECT_NEAR(a.eac_plot[10][0], 4.0F, 1e-5F);
    EXPECT_EQ(ps.y_axis, (std::array<float, 3>{-1.0F, 0.25F, 1.0F}));
    EXPECT_LE(ps.x_axis[0], a.eac_plot.front()[0]);
    EXPECT_GE(ps.x_axis[2], a.eac_plot.back()[0]);
    EXPECT_LT(ps.x_axis[2] - ps.x_axis[0], 1.5F * (a.eac_plot.back()[0] - a.eac_plot.front()[0]));
    const auto has_line = [&](const std::string& l) { return std::find(rec_.lines.begin(), rec_.lines.end(), l) != rec_.lines.end(); };
    EXPECT_TRUE(has_line(strip_of(a.eac_plot)));
    EXPECT_TRUE(has_line(strip_of(a.eac_envplot)));
    ASSERT_GT(a.ndti, 0);
    EXPECT_NEAR(a.dti, 0.4F * static_cast<float>(a.ndti), 1e-4F);
    EXPECT_TRUE(has_line(strip_of({{a.dti, ps.y_axis[2]}, {a.dti, ps.y_axis[0]}})));
    EXPECT_TRUE(shows("Cutoff value =" + core::fmt("(f10.2)", ps.independence_level) + "'"));
    EXPECT_TRUE(shows("Cutoff time  =" + core::fmt("(f10.2)", a.dti) + "'"));
    EXPECT_TRUE(shows("Cutoff steps =" + core::fmt("(i10)", a.ndti) + "'"));
    EXPECT_TRUE(shows("Autocorrelation: "));
    EXPECT_FALSE(shows("Ensemble-Averaged"));
    EXPECT_TRUE(shows("dTime'"));
    EXPECT_TRUE(shows("Rx'"));
}

// Title mode 4 hides the cutoff texts and the dependence line; two records head the plot
// as an ensemble average.
TEST_F(StatPlots, EnsembleAutocorrelationTitleModes) {
    read_second_realisation();
    start(&plots::PlotState::plot_ensm_autocorr);
    plots::PlotState& ps = plots::plot_state();
    ps.ensm_autocorr_refresh = true;
    rec_.lines.clear();
    const std::string out = frame();
    ASSERT_EQ(ps.change_module, 1) << out;
    EXPECT_TRUE(shows("Ensemble-Averaged Autocorrelation: "));
    const stats::EnsembleAutocorrData& a = stats::ensemble_autocorr_data();
    const std::string dependence = strip_of({{a.dti, ps.y_axis[2]}, {a.dti, ps.y_axis[0]}});
    ps.plot_title_mode = 4;
    ps.plot_redraw = true;
    rec_.lines.clear();
    frame();
    EXPECT_FALSE(shows("Cutoff"));
    EXPECT_FALSE(shows("Ensemble-Averaged"));
    EXPECT_EQ(std::find(rec_.lines.begin(), rec_.lines.end(), dependence), rec_.lines.end());
    EXPECT_NE(std::find(rec_.lines.begin(), rec_.lines.end(), strip_of(a.eac_plot)), rec_.lines.end());
}

// One record: its interval and the legend of the ensemble's, no ensemble lines.
TEST_F(StatPlots, ConfidenceIntervalFrameOfOneRecord) {
    const std::string out = confint_frame(1);
    const plots::PlotState& ps = plots::plot_state();
    ASSERT_EQ(ps.change_module, 1) << out;
    EXPECT_EQ(ps.x_axis, (std::array<float, 3>{0.0F, 1.0F, 2.0F}));
    const auto& cd = stats::ci_plot_data().ciplot_data;
    ASSERT_EQ(cd.size(), 2U);
    EXPECT_LT(cd[0][0], cd[0][1]);
    EXPECT_LT(cd[0][1], cd[0][2]);
    EXPECT_EQ(cd[0], cd[1]);
    EXPECT_LE(ps.y_axis[0], cd[0][0]);
    EXPECT_GE(ps.y_axis[2], cd[0][2]);
    // The vertical bar of record 1 from its low to its high end.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    graphics::world_to_pixel_f(1.0F, cd[0][0], x0, y0);
    graphics::world_to_pixel_f(1.0F, cd[0][2], x1, y1);
    const std::string bar = std::to_string(graphics::pixel_of(x0)) + "," + std::to_string(graphics::pixel_of(y0)) + " " +
                            std::to_string(graphics::pixel_of(x1)) + "," + std::to_string(graphics::pixel_of(y1));
    EXPECT_FALSE(lines_starting("line_strip " + bar).empty()) << bar;
    EXPECT_TRUE(shows("Confidence Interval:"));
    EXPECT_TRUE(shows("Ensemble Estimate:"));
    EXPECT_TRUE(shows("Mean'"));
    EXPECT_TRUE(shows("Realization"));
}

// Two records: each one's interval at its abscissa, the ensemble's estimate and interval
// as lines across the plot, the axis from 0 to 3 with a tick every 1.
TEST_F(StatPlots, ConfidenceIntervalFrameOfTwoRecordsDrawsTheEnsembleLines) {
    read_second_realisation();
    const std::string out = confint_frame(2);
    const plots::PlotState& ps = plots::plot_state();
    ASSERT_EQ(ps.change_module, 1) << out;
    EXPECT_EQ(ps.x_axis, (std::array<float, 3>{0.0F, 1.0F, 3.0F}));
    const auto& cd = stats::ci_plot_data().ciplot_data;
    ASSERT_EQ(cd.size(), 3U);
    for (const auto& c : cd) {
        EXPECT_GE(c[0], 0.0F);  // a standard deviation's interval stops at 0
        EXPECT_LT(c[0], c[1]);
        EXPECT_LT(c[1], c[2]);
    }
    const auto across = [&](float y) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        graphics::world_to_pixel_f(ps.x_axis[0], y, x0, y0);
        graphics::world_to_pixel_f(ps.x_axis[2], y, x1, y1);
        return "line_strip " + std::to_string(graphics::pixel_of(x0)) + "," + std::to_string(graphics::pixel_of(y0)) + " " +
               std::to_string(graphics::pixel_of(x1)) + "," + std::to_string(graphics::pixel_of(y1));
    };
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(lines_starting(across(cd[2][static_cast<std::size_t>(row)])).empty()) << row;
    EXPECT_TRUE(shows("St.dev'"));
}

// A run with three X cuts of vertical loads.
class LoadDistribution : public RecordedPlot {
protected:
    void SetUp() override {
        OutPlan plan;
        plan.nstep = 60;
        plan.dth = 0.5F;
        plan.nbca = 3;
        plan.ivm = 1;
        plan.waves = {{0.46F, 0.3F, 1.0F, 180.0F}};
        open(plan, "cuts.out");
    }
};

// The load at each cut at the step shown, the step raised to the first one in use, and the
// extremes over the steps of each cut as the overlay's curves.
TEST_F(LoadDistribution, LoadAtEachCutAtTheStepShownWithItsExtremes) {
    int q = 0;
    for (int k = 13; k <= 18 && q == 0; ++k) {
        if (stats::QuantityComponents(k) == 3) q = k;
    }
    ASSERT_NE(q, 0);
    plots::PlotState& ps = plots::plot_state();
    plots::ClearPlotType();
    ps.plot_loaddist = true;
    ps.iqnt = q;
    ps.ncomp = 3;
    ps.icomp = 0;
    ps.curve_on.assign(3, true);
    ps.skip_begin = 0;
    ps.skip_end = 0;
    ps.stats_overlay = 4;
    ps.axes_reset = true;
    ps.change_module = 1;
    ps.plot_redraw = true;
    plots::run_mode_state().run_step = 0;
    rec_.lines.clear();
    const std::string out = frame();
    EXPECT_EQ(out, "");
    ASSERT_EQ(ps.change_module, 1);
    const outfile::TimeHistoryStore& st = current_store();
    EXPECT_EQ(plots::run_mode_state().run_step, st.first_step);
    const plots::DrawnPoints& dp = plots::drawn_points();
    ASSERT_EQ(dp.loaddist_x.size(), 3U);
    const float len = outfile::output_header().LENOUT;
    for (int i = 1; i <= 3; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        EXPECT_FLOAT_EQ(dp.loaddist_x[k], config::control_data().XMC[k][0] * len);
        EXPECT_FLOAT_EQ(dp.loaddist_y[k], stats::QuantityValue(stats::current_record(), q, i, st.first_step));
        float lo = 1e30F, hi = -1e30F;
        for (int step = st.first_step; step <= st.NSTEP; ++step) {
            lo = std::min(lo, stats::QuantityValue(stats::current_record(), q, i, step));
            hi = std::max(hi, stats::QuantityValue(stats::current_record(), q, i, step));
        }
        EXPECT_FLOAT_EQ(dp.loaddist_stats[1][k], hi);
        EXPECT_FLOAT_EQ(dp.loaddist_stats[2][k], lo);
    }
    // The X axis spans the cuts (the file has no hull outline); the load curve joins them.
    EXPECT_LE(ps.x_axis[0], dp.loaddist_x.front());
    EXPECT_GE(ps.x_axis[2], dp.loaddist_x.back());
    float px = 0, py = 0;
    graphics::world_to_pixel_f(dp.loaddist_x[0], dp.loaddist_y[0], px, py);
    const std::string first = std::to_string(graphics::pixel_of(px)) + "," + std::to_string(graphics::pixel_of(py));
    EXPECT_TRUE(std::any_of(rec_.lines.begin(), rec_.lines.end(), [&](const std::string& l) {
        return l.rfind("line_strip " + first, 0) == 0 && std::count(l.begin(), l.end(), ',') == 3;
    })) << first;
    EXPECT_TRUE(shows("Maximum'"));
    // "Closest point" snaps a right click (button 3) near the middle cut to that cut's load.
    ps.closest_point = true;
    {
        core::UnitCapture cap(6);
        plots::TopMouse(3, dp.loaddist_x[1] + 1.0F, dp.loaddist_y[1] + 0.01F * (ps.y_axis[2] - ps.y_axis[0]));
    }
    EXPECT_TRUE(ps.measure_on_point);
    EXPECT_FLOAT_EQ(ps.measure_point[0], dp.loaddist_x[1]);
    EXPECT_FLOAT_EQ(ps.measure_point[1], dp.loaddist_y[1]);
}

}  // namespace
}  // namespace zeview::testing
