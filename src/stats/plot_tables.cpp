// plot_tables.cpp: the writers of the current plot's data besides the time history: the
// sectional load distribution with its statistic overlays (LoadDistFil), the histogram
// with its fitted distribution (HistogramFil), the autocorrelation (AutoCorrFil), and the
// motion tables of the ship-fixed point (PointRotationTable, PointMotionTable).
//
// Each reports a write that failed (a full disc, a closed unit) with status 2 and an
// "ERR??? - Error writing" line instead of its " written to " lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/step_range.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {
namespace {

// LoadDistFil reports a finished file only when the table went to this unit, so a table written to
// the screen (6) gets no " written to " lines.
constexpr int TABLES_UNIT = 15;
// The failure line puts this text in front of the file name, or in front of "the table" for a unit
// the caller supplied.
constexpr core::ErrorText TABLES_WRITE_FAILED{"ERR??? - Error writing "};

// The unit of a writer of the plot's data: the dialogue for UNIT 0 (0 after QUIT), else
// UNIT, with the caller's NAME kept as the writer's file name.
int destination(int unit, const std::string& prompt, std::string_view name, std::string& fname) {
    // A unit of 0 asks the user through AskTableFile, which keeps the name typed in FNAME; its
    // answer becomes the unit, and a 0 answer makes every caller return with status still 0 and
    // nothing written.
    if (unit == 0) {
        int mode = 0;
        return AskTableFile(prompt, fname, 1, mode);
    }
    // A supplied unit needs no dialogue, but the caller's name is copied so that report_file can
    // still confirm the file under it.
    fname = std::string(name);  // the whole name of the file opened, for its confirmation
    return unit;
}

std::string file_name_of(std::string_view name) { return std::string(core::significant(name)); }

// The quantity title and the label of the selected component, as the plot shows them.
std::string title_of(int iqnt) {
    // setqntlabel fills the shared plot labels as a side effect, so it must run before plot_labels
    // is read.
    setqntlabel(iqnt);
    const plots::PlotLabels& pl = plots::plot_labels();
    // The kept length is clamped at 0, so a negative qnt_title_len gives an empty title rather
    // than a huge substr count.
    return pl.qnt_title.substr(0, static_cast<std::size_t>(std::max(pl.qnt_title_len, 0)));
}

// A component index below 1 is read as component 1.
std::string component_label(int iqnt) { return ComponentTitle(iqnt, std::max(plots::plot_state().icomp, 1)); }

// Each write's status is ORed into io, so the result is nonzero if either heading line failed; the
// second line names the output file the history came from.
int title_lines(int out, std::string_view what, std::string_view label) {
    int io = core::write(out, "(2a)", what, label);
    io |= core::write(out, "(2a)", msg::HISTORY_FOR_FILE, core::significant(outfile::output_header().file_name));
    return io;
}

// The end of a table on a unit other than the screen: the unit closed, then the two
// report lines, or the failure. Status 2 after a failed write.
void report_file(int out, int io, std::string_view what, std::string_view label, std::string_view name, bool blank,
                 int& status) {
    // The close's own status joins io, so a failed close counts as a failed table.
    io |= core::close(out, io != 0);
    if (io != 0) {
        core::write(6, "(1x,2a)", TABLES_WRITE_FAILED, name);
        status = 2;
        return;
    }
    // BLANK picks the format with a leading "/", which prints an empty line before the two report
    // lines.
    core::say_written(name, blank ? "(/,1x,2a,/,2a)" : "(1x,2a,/,2a)", what, label, msg::WRITTEN_TO, name);
}

// A caller's unit other than the screen stays open; a failed write is still reported.
void check_supplied(int io, int& status) {
    // Zero means every write and the title lines succeeded.
    if (io == 0) return;
    core::write(6, "(1x,2a)", TABLES_WRITE_FAILED, "the table");
    status = 2;
}

// A table one of whose VALUES is not finite: its message (WHAT over the steps in use), the
// file a script opened for it dropped, status 3, and true. Made before a dialogue asks
// for a file.
bool unheld_values(int unit, std::initializer_list<std::span<const float>> values, const std::string& what, int& status) {
    // The spans are checked in the order given, and the first one with a value that is not finite
    // stops the loop.
    for (const std::span<const float> v : values) {
        if (FiniteForTable(v, what, "over the steps in use")) continue;
        // Unit 0 has opened nothing yet and unit 6 is the screen, so only a file the caller opened
        // is closed, with the true flag.
        if (unit != 0 && unit != 6) core::close(unit, true);
        status = 3;
        return true;
    }
    return false;
}

// The rows of a load distribution at one plotted point of the plot data: per cut its position and load, with
// the average and the two overlay statistics when OVERLAYS (0 none, else 1 to 4); in output
// units, in double from the curves held in units of 2^EXPS[k-1] of them.
struct LoadRows {
    // The abscissa of the plotted point, or 0 when the plot has no points.
    float X = 0.0F;
    // Per cut: position, load at the point, average, and the upper and lower overlay statistic;
    // the last three stay 0 without overlays.
    std::vector<std::array<double, 5>> rows;
};

// A row as the table writes it, in single precision.
std::array<float, 5> single(const std::array<double, 5>& w) {
    // Narrowed to float only after LoadDistFil has checked the double values with HeldForTable.
    std::array<float, 5> f{};
    for (std::size_t i = 0; i < 5; ++i) f[i] = static_cast<float>(w[i]);
    return f;
}

LoadRows load_rows(int point, int overlays, const std::vector<int>& exps) {
    const outfile::OutputHeader& h = outfile::output_header();
    plots::PlotArrays& pa = plots::plot_arrays();
    const plots::PlotState& ps = plots::plot_state();
    const config::CONTROL_DATA& c = config::control_data();
    // Never more columns than the plot data hold.
    const int ncut = std::min(c.NBCA, pa.plot_ncurves);
    // Point is held to 1..npts; for example, with 200 points, point 0 reads point 1 and point 500
    // reads point 200.
    const int p = std::clamp(point, 1, std::max(pa.plot_npts, 1));
    LoadRows r;
    r.X = pa.plot_npts > 0 ? pa.plot_x[static_cast<std::size_t>(p - 1)] : 0.0F;
    // The steps left after trimming; the overlay statistics use only these, and LoadDistFil drops
    // the overlays when this count is zero or less.
    const int n = pa.plot_npts - ps.skip_begin - ps.skip_end;
    CrossingWork work;
    std::vector<float> y(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 1; k <= ncut; ++k) {
        // The position is the first XMC coordinate of the cut in output length; it is not scaled
        // by EXPS.
        std::array<float, 5> row{c.XMC[static_cast<std::size_t>(k - 1)][0] * h.LENOUT,
                                 pa.plot_npts > 0 ? pa.y(p, k) : 0.0F, 0.0F, 0.0F, 0.0F};
        if (overlays > 0) {
            // This copies steps skip_begin+1 through npts-skip_end of curve k, which are the steps
            // in use.
            for (int i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = pa.y(ps.skip_begin + 1 + i, k);
            float& m = row[2];
            float& s2 = row[3];
            float& s3 = row[4];
            CalcMean(y, m);
            if (overlays <= 2) {
                float amp = 0.0F;
                int st = 0;
                // Option 1 asks for the top and bottom third (3) and option 2 for the tenth (10),
                // matching the "Avg Top 1/3" and "Avg Top 1/10" headings; s2 and s3 receive the
                // upper and lower average.
                CalcLevelCrossings(overlays == 1 ? 3 : 10, y, m, s2, s3, amp, work, st);
            } else if (overlays == 3) {
                float v = 0.0F;
                CalcSumSqDev(y, m, v);
                // The band m ± sqrt(v) fills the columns headed "Avg + Stdev" and "Avg - Stdev".
                s2 = m + std::sqrt(v);
                s3 = m - std::sqrt(v);
            } else {
                // s2 fills the Maximum column and s3 the Minimum column, in the heading's order.
                CalcMinMax(y, s3, s2);
            }
        }
        // A cut with no exponent given uses 0, so ldexp leaves its values unchanged.
        const int e = static_cast<std::size_t>(k - 1) < exps.size() ? exps[static_cast<std::size_t>(k - 1)] : 0;
        std::array<double, 5> out{row[0]};
        // Curve values are scaled back by 2^e in double; for example, e = 3 turns 1.5 into 12.0.
        for (std::size_t i = 1; i < 5; ++i) out[i] = std::ldexp(static_cast<double>(row[i]), e);
        r.rows.push_back(out);
    }
    return r;
}

}  // namespace

void LoadDistFil(int iqnt, int unit, int point, int& status) {
    // Status codes: 0 done or dialogue quit, 1 a quantity refused, 2 a failed write, 3 a value the
    // table cannot hold.
    status = 0;
    const outfile::OutputHeader& h = outfile::output_header();
    TableWriterState& tw = table_writer_state();
    if (unit != 0) {
        // With an IRF file, the valid range is the count of IRF records; otherwise it is 1..48.
        const bool in_range = h.irf_file ? iqnt >= 1 && iqnt <= plots::irf_record_names().irf_count : iqnt >= 1 && iqnt <= 48;
        if (!in_range) {
            core::write(6, "(1x,a,i5)", "Logic error in LoadDistFil : iqnt=", iqnt);
            status = 1;
            return;
        }
    }
    // Only the X-cut loads have a distribution along the ship.
    if (unit != 0 && (iqnt < 13 || iqnt > 18 || QuantityComponents(iqnt) <= 0)) {
        // A supplied unit with a quantity that has no distribution gets status 1 and no message;
        // the dialogue path (unit 0) skips both checks.
        status = 1;
        return;
    }
    const std::string title = title_of(iqnt);
    plots::PlotState& ps = plots::plot_state();
    // The overlay option comes from the shared plot state; 0 or less means no statistic columns.
    const int option = ps.stats_overlay;
    bool overlays = option > 0;
    std::vector<int> exps;
    // This must run before load_rows, which reads the plot arrays and the exps this call receives.
    SetPlotData(iqnt, false, &exps);
    if (overlays && plots::plot_arrays().plot_npts - ps.skip_begin - ps.skip_end <= 0) {
        core::error_line(6, "ERROR - Too many steps skipped or trimmed - overlay statistics punted");
        // The reset is written back to the shared plot state, so later plots also drop the
        // overlays until the option is set again.
        ps.stats_overlay = 0;
        overlays = false;
    }
    // An option above 4 is clamped to 4 (maximum and minimum); for example, 7 reads as 4.
    const LoadRows r = load_rows(point, overlays ? std::clamp(option, 1, 4) : 0, exps);
    // Only the columns that will be written are checked: X with position and load, plus the three
    // statistics when overlays are on.
    std::vector<double> all{r.X};
    for (const auto& row : r.rows) all.insert(all.end(), row.begin(), row.begin() + (overlays ? 5 : 2));
    // The caller closes (and drops) a file it opened for a refused table.
    const std::string what = "The distribution of " + title;
    // all_of stops at the first value HeldForTable refuses; nothing has been written yet and no
    // dialogue has been opened.
    if (!std::all_of(all.begin(), all.end(), [&](double v) { return HeldForTable(v, what, "at the plotted point"); })) {
        status = 3;
        return;
    }
    int out = unit;
    if (unit == 0) {
        int mode = 0;
        // The typed name is kept in loaddist_file for the report lines; a 0 answer returns with
        // status 0.
        out = AskTableFile("Enter load distribution output file name: " + title, tw.loaddist_file, 1, mode);
        if (out == 0) return;
    } else {
        // A supplied unit leaves the kept name as a single blank.
        tw.loaddist_file.assign(1, ' ');
    }
    int io = title_lines(out, "Distribution of ", title);
    if (overlays) {
        static constexpr std::array<std::array<std::string_view, 2>, 4> kLabels{{{"Avg Top 1/3 ", "Avg Bot 1/3 "},
                                                                                  {"Avg Top 1/10", "Avg Bot 1/10"},
                                                                                  {" Avg + Stdev", " Avg - Stdev"},
                                                                                  {"  Maximum   ", "  Minimum   "}}};
        // The heading pair follows the same clamped option as load_rows, so headings and columns
        // match.
        const auto& lab = kLabels[static_cast<std::size_t>(std::clamp(option, 1, 4) - 1)];
        io |= core::write(out, "(a14,g14.6,3(1x,a12,1x))", "  X    T=", r.X, "   Average  ", lab[0], lab[1]);
        for (const auto& w : r.rows) {
            const std::array<float, 5> row = single(w);
            io |= core::write(out, "(g14.6,4e14.6)", row[0], row[1], row[2], row[3], row[4]);
        }
    } else {
        io |= core::write(out, "(a14,g14.6)", "  X    T=", r.X);
        for (const auto& w : r.rows) {
            const std::array<float, 5> row = single(w);
            io |= core::write(out, "(g14.6,e14.6)", row[0], row[1]);
        }
    }
    // The caller's unit stays open here; only a failed write is reported.
    if (unit != 0) {
        check_supplied(io, status);
        return;
    }
    // A dialogue answer other than TABLES_UNIT, such as the screen, gets no close and no report.
    if (out == TABLES_UNIT) report_file(out, io, "Distribution of ", title, file_name_of(tw.loaddist_file), true, status);
    // The pause happens only on the dialogue path, so a supplied unit runs without a stop.
    WaitForReturn();
}

void HistogramFil(int iqnt, int unit, std::string_view name, const HistogramTable& t, int& status) {
    status = 0;
    TableWriterState& tw = table_writer_state();
    const std::string label = component_label(iqnt);
    // The four fit scalars are grouped so that unheld_values checks them with the three arrays.
    const std::array<float, 4> fit{t.mean, t.skew, t.excess, t.lambda};
    const std::string what = "The histogram of " + label;
    if (unheld_values(unit, {t.edges, t.fit_x, t.fit_y, fit}, what, status)) return;
    // The normal, Gramm-Charlier and Rayleigh fits write their variance.
    if (t.fit >= 2 && t.fit <= 4 && !HeldForTable(t.variance, "The fitted variance of " + label, "over the steps in use")) {
        if (unit != 0 && unit != 6) core::close(unit, true);
        status = 3;
        return;
    }
    // The dialogue's file name, or the caller's NAME, is kept in histogram_file for the report.
    const int out = destination(unit, "Enter histogram output file name: " + label, name, tw.histogram_file);
    if (out == 0) return;
    int io = title_lines(out, "Histogram of ", label);
    io |= core::write(out, "(a,i7)", " Total data points =", t.total);
    io |= core::write(out, "(5a14)", "    Bucket    ", "    Bucket    ", "    Bucket    ", "  Number      ", "  Fraction of ");
    io |= core::write(out, "(5a14)", "    Min       ", "    Max       ", "    Mid       ", "  Data Pts    ", "  Total Points");
    const float nt = static_cast<float>(t.total);
    // A total of 0 gives a share of 0 instead of a division by zero; for example, 25 points of 200
    // give 0.125.
    const auto share = [&](double count) { return t.total > 0 ? static_cast<float>(count / t.total) : 0.0F; };
    // A bucket shows the points it counted and their share of all; a fraction times the
    // total, truncated, can fall one short.
    const std::size_t nb = std::min(t.bucket_counts.size(), t.edges.empty() ? 0 : t.edges.size() - 1);
    for (std::size_t b = 0; b < nb; ++b) {
        const int count = t.bucket_counts[b];
        // The middle is the plain average of the two edges; for example, edges 2 and 3 give 2.5.
        io |= core::write(out, "(3g14.6,i10,4x,g14.6)", t.edges[b], t.edges[b + 1], (t.edges[b] + t.edges[b + 1]) * 0.5F,
                          count, share(count));
    }
    // An expected value shown as a fraction gives the count NT x G truncated; shown as a
    // count, the fraction G / NT.
    const auto count_and_fraction = [&](float g, int& count, float& frac) {
        // For example, with counts false, nt 200 and g 0.123, the count is 24.6 truncated to 24
        // and the fraction stays 0.123.
        count = static_cast<int>(t.counts ? g : nt * g);
        frac = t.counts ? share(g) : g;
    };
    // A fit of 0 writes no fit section at all.
    if (t.fit > 0) {
        io |= core::write_line(out, "");
        io |= core::write_line(out, " Theoretical Probability Distribution Fit:");
        switch (t.fit) {
            case 1: io |= core::write_line(out, " Uniform distribution"); break;
            case 2:
                io |= core::write_line(out, " Normal (Gaussian) distribution");
                io |= core::write(out, "(a,g13.5)", "Mean        =", t.mean);
                io |= core::write(out, "(a,g13.5)", "Variance    =", static_cast<float>(t.variance));
                break;
            case 3:
                io |= core::write_line(out, " Gramm-Charlier distribution");
                io |= core::write(out, "(a,g13.5)", "Mean        =", t.mean);
                io |= core::write(out, "(a,g13.5)", "Variance    =", static_cast<float>(t.variance));
                io |= core::write(out, "(a,g13.5)", "Skew        =", t.skew);
                io |= core::write(out, "(a,g13.5)", "Excess      =", t.excess);
                break;
            case 4:
                io |= core::write_line(out, " Rayleigh distribution");
                io |= core::write(out, "(a,g13.5)", "Variance    =", static_cast<float>(t.variance));
                break;
            case 5:
                io |= core::write_line(out, " Exponential distribution");
                io |= core::write(out, "(a,g13.5)", "Lambda      =", t.lambda);
                break;
            // Any other fit code names no distribution but still writes the expected-value rows
            // below.
            default: break;
        }
        io |= core::write(out, "(3a14)", "              ", " Expected #   ", "  Expect Frac ");
        io |= core::write(out, "(3a14)", "    Value     ", "  Data Pts    ", "  Total Points");
        // Rows run to the shorter of fit_x and fit_y.
        for (std::size_t k = 0; k < std::min(t.fit_x.size(), t.fit_y.size()); ++k) {
            int count = 0;
            float frac = 0.0F;
            count_and_fraction(t.fit_y[k], count, frac);
            io |= core::write(out, "(g14.6,i10,4x,g14.6)", t.fit_x[k], count, frac);
        }
    }
    // Every unit but the screen goes through report_file here, whether it came from the dialogue
    // or the caller, so a supplied unit is closed as well.
    if (out != 6) report_file(out, io, "Histogram of ", label, file_name_of(tw.histogram_file), false, status);
    if (unit == 0) WaitForReturn();
}

void AutoCorrFil(int iqnt, int unit, std::string_view name, const AutocorrTable& t, int& status) {
    status = 0;
    TableWriterState& tw = table_writer_state();
    const std::string label = component_label(iqnt);
    const std::string what = "The autocorrelation of " + label;
    // The float arrays lag and cor are checked here; cov holds doubles and is checked on the next
    // line.
    if (unheld_values(unit, {t.lag, t.cor}, what, status)) return;
    if (!std::all_of(t.cov.begin(), t.cov.end(), [&](double v) { return HeldForTable(v, what, "over the steps in use"); })) {
        if (unit != 0 && unit != 6) core::close(unit, true);
        status = 3;
        return;
    }
    const int out = destination(unit, "Enter autocorrelation output file name: " + label, name, tw.acf_file);
    if (out == 0) return;
    int io = title_lines(out, "Autocorrelation of ", label);
    io |= core::write(out, "(3a14)", " Delta Time   ", "  AutoCovar.  ", "  AutoCorr.");
    // Rows run to the shortest of the three arrays.
    const std::size_t nl = std::min({t.lag.size(), t.cov.size(), t.cor.size()});
    // The covariance is narrowed to float only for the write, after the check above.
    for (std::size_t j = 0; j < nl; ++j) io |= core::write(out, "(3g14.6)", t.lag[j], static_cast<float>(t.cov[j]), t.cor[j]);
    if (out != 6) report_file(out, io, "Autocorrelation of ", label, file_name_of(tw.acf_file), false, status);
    if (unit == 0) WaitForReturn();
}

void PointRotationTable(int kind, int out, bool unformatted, std::span<const float> x,
                        const std::vector<std::vector<float>>& y, int& status) {
    status = 0;
    // Any other kind returns with status 0 and writes nothing.
    if (kind < 27 || kind > 29) return;
    const DataRecord& rec = current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    const plots::PlotState& ps = plots::plot_state();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const int npts = static_cast<int>(x.size());
    const int inc = std::max(1, outfile::output_header().step_increment);
    // Position (slot 1), velocity (2) or acceleration (4) of the ship's rotations.
    const int slot = kind == 27 ? 0 : kind == 28 ? 1 : 3;
    const auto& src = kind == 27 ? st.cg_position : kind == 28 ? st.cg_velocity : st.cg_acceleration;
    // r is stored column by column: the column for component k starts at (k-1)·npts.
    std::vector<float> r(static_cast<std::size_t>(npts) * 3U, 0.0F);
    for (int i = 1; i <= npts; ++i) {
        // This is the 0-based index of the history step of row i; for example, first_step 5, inc 2
        // and i 3 give step 9, index 8.
        const auto s = static_cast<std::size_t>(st.first_step + (i - 1) * inc - 1);
        for (int k = 1; k <= 3; ++k) {
            // c runs 3..5, the last three entries of each six-entry step; a step past the end of
            // src gives 0.
            const auto c = static_cast<std::size_t>(2 + k);
            r[static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(npts) + static_cast<std::size_t>(i - 1)] =
                s < src.size() ? src[s][c] * sf.qnt_scale[static_cast<std::size_t>(slot)][c] * ps.conv_factor[c] : 0.0F;
        }
    }
    // The three columns in r are smoothed with the shared smoothing option and window before any
    // row is built.
    SmoothHistory(ps.smooth_option, ps.smooth_window, npts, npts, 3, x, r);
    static constexpr std::array<std::array<std::string_view, 7>, 3> kHeads{{
        {"X", "Y", "Z", "Rot_X", "Rot_Y", "Rot_Z", ""},
        {"Vx", "Vy", "Vz", "Vmag", "V_roll", "V_pitch", "V_yaw"},
        {"dVx/dt", "dVy/dt", "dVz/dt", "dVmag/dt", "dV_roll/dt", "dV_pitch/dt", "dV_yaw/dt"},
    }};
    std::vector<float> row;
    // A row is the time, then each caller column at row i (0 past its end), then the three
    // smoothed columns from r.
    const auto fill = [&](int i) {
        row.assign(1, x[static_cast<std::size_t>(i - 1)]);
        for (const auto& col : y) row.push_back(static_cast<std::size_t>(i - 1) < col.size() ? col[static_cast<std::size_t>(i - 1)] : 0.0F);
        for (int k = 0; k < 3; ++k) row.push_back(r[static_cast<std::size_t>(k) * static_cast<std::size_t>(npts) + static_cast<std::size_t>(i - 1)]);
    };
    // Every row is checked before the first write, so a refused table leaves the unit untouched
    // and returns status 3.
    for (int i = 1; i <= npts; ++i) {
        fill(i);
        if (!FiniteForTable(row, title_of(kind), AtStep(st.first_step + (i - 1) * inc))) {
            status = 3;
            return;
        }
    }
    int io = 0;
    if (!unformatted) {
        io |= title_lines(out, msg::HISTORY_TITLE, title_of(kind));
        std::vector<std::string> heads{"  Time   "};
        for (const std::string_view h : kHeads[static_cast<std::size_t>(kind - 27)]) {
            // The empty seventh heading of the position kind is skipped, so that kind has six
            // headings.
            if (!h.empty()) heads.emplace_back(h);
        }
        io |= core::write(out, "(51a14)", heads);
    }
    for (int i = 1; i <= npts; ++i) {
        fill(i);
        // The first value is written as g14.6 and up to 50 more as e14.6 per line; a longer row
        // continues on lines of 50.
        io |= unformatted ? core::write_unformatted(out, row) : core::write(out, "(g14.6,50e14.6:/(50e14.6))", row);
    }
    // The unit is left open for the caller either way.
    check_supplied(io, status);
}

void PointMotionTable(int kind, int out, bool unformatted, const PointMotionInput& p, int& status) {
    status = 0;
    if (kind < 36 || kind > 38) return;
    const DataRecord& rec = current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    // The maneuvering histories supply the wave-at-CG, rudder and propeller columns of kind 37.
    const outfile::DerivedHistories& d = Derived(rec, outfile::kManeuvering);
    const plots::PlotState& ps = plots::plot_state();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const float lenout = outfile::output_header().LENOUT;
    const int f = st.first_step, l = st.NSTEP;
    const int inc = std::max(1, outfile::output_header().step_increment);
    // No first step (f below 1) gives 0 rows, which leaves only the headings.
    const int n = f >= 1 ? core::StepCount(f, l, inc) : 0;
    // Kind 37 adds three columns (wave at CG, rudder, propeller) to the 18 motion columns.
    const int ncol = kind == 37 ? 21 : 18;
    std::vector<float> T(static_cast<std::size_t>(n));
    std::vector<float> W(static_cast<std::size_t>(n) * static_cast<std::size_t>(ncol), 0.0F);
    const auto& F = sf.qnt_scale;
    const auto& C = ps.conv_factor;
    // A step past the end of an array reads as 0.
    const auto at = [](const auto& a, std::size_t s, std::size_t c) { return s < a.size() ? a[s][c] : 0.0F; };
    for (int i = 1; i <= n; ++i) {
        const auto s = static_cast<std::size_t>(f + (i - 1) * inc - 1);
        T[static_cast<std::size_t>(i - 1)] = (s < st.step_time.size() ? st.step_time[s] : 0.0F) * sf.time_scale;
        // This stores V in column COL (1-based) of row i; W is laid out column by column like r in
        // PointRotationTable.
        const auto w = [&](int col, float v) {
            W[static_cast<std::size_t>(col - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i - 1)] = v;
        };
        // Columns 1-3 are the point's position from Q, 4-6 the ship's rotations, 7-9 and 13-15 the
        // point's velocity and acceleration (from U for kind 38, else from Q), and 10-12 and 16-18
        // the rotational velocity and acceleration.
        for (std::size_t k = 0; k < 3; ++k) {
            const int c = static_cast<int>(k) + 1;
            w(c, at(p.Q, s, k) * F[0][k] * C[k]);
            w(3 + c, at(st.cg_position, s, 3 + k) * F[0][3 + k] * C[3 + k]);
            w(6 + c, (kind == 38 ? at(p.U, s, k) : at(p.Q, s, 3 + k)) * F[1][k] * C[k]);
            w(9 + c, at(st.cg_velocity, s, 3 + k) * F[1][3 + k] * C[3 + k]);
            w(12 + c, (kind == 38 ? at(p.U, s, 3 + k) : at(p.Q, s, 6 + k)) * F[3][k] * C[k]);
            w(15 + c, at(st.cg_acceleration, s, 3 + k) * F[3][3 + k] * C[3 + k]);
        }
        if (kind == 37) {
            // The wave elevation at CG is scaled by LENOUT only, not by qnt_scale or conv_factor.
            w(19, (s < d.wave_cg.size() ? d.wave_cg[s] : 0.0F) * lenout);
            w(20, at(d.maneuvering, s, 4));
            w(21, at(d.maneuvering, s, 5));
        }
    }
    // All ncol columns are smoothed in place before the finite check and the write.
    SmoothHistory(ps.smooth_option, ps.smooth_window, n, n, ncol, T, W);
    // One slot for the time plus one slot per column.
    std::vector<float> row(static_cast<std::size_t>(ncol) + 1);
    const auto fill = [&](int i) {
        row[0] = T[static_cast<std::size_t>(i - 1)];
        for (int c = 1; c <= ncol; ++c) {
            row[static_cast<std::size_t>(c)] = W[static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i - 1)];
        }
    };
    // As in PointRotationTable, all rows are checked before the first write.
    for (int i = 1; i <= n; ++i) {
        fill(i);
        if (!FiniteForTable(row, title_of(kind), AtStep(f + (i - 1) * inc))) {
            status = 3;
            return;
        }
    }
    int io = 0;
    if (!unformatted) {
        io |= title_lines(out, msg::HISTORY_TITLE, title_of(kind));
        std::vector<std::string> heads{"  Time   ", "X", "Y", "Z", "Rot_X", "Rot_Y", "Rot_Z", "Vx", "Vy", "Vz",
                                       "V_roll", "V_pitch", "V_yaw", "dVx/dt", "dVy/dt", "dVz/dt", "dV_roll/dt",
                                       "dV_pitch/dt", "dV_yaw/dt"};
        if (kind == 37) heads.insert(heads.end(), {"Wave@CG", "Rudder_Defl", "Prop RPS"});
        // These columns are 16 wide with 8 significant digits, wider than PointRotationTable's 14.
        io |= core::write(out, "(51a16)", heads);
    }
    for (int i = 1; i <= n; ++i) {
        fill(i);
        io |= unformatted ? core::write_unformatted(out, row) : core::write(out, "(g16.8,50e16.8:/(50e16.8))", row);
    }
    check_supplied(io, status);
}

}  // namespace zeview::stats
