// confidence_file.cpp: ConfIntFil, the statistics of one quantity of the current record
// with their confidence intervals: mean, variance, standard deviation and the 1/3 and 1/10
// peak averages, each with its half-width and bounds, twelve rows a component.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "stats/ensemble.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {

namespace {

constexpr int FILE_UNIT = 15;


// A statistic and its half-width in the units of the values, and the power of those units
// it holds (2 for the variance, 1 for the others).
struct Row {
    const char* label;
    float e, h;
    bool floor0;
    int power = 1;
};

// One line of a component: the statistic, its half-width, low bound, estimate, high bound,
// in output units, in double as computed.
struct CiLine {
    const char* label;
    std::array<double, 4> v;
};

// The twelve lines of one component's values Y, held in units of 2^E output units; ISTAT
// takes a library routine's failure.
std::array<CiLine, 12> ci_lines(std::span<const float> y, int e, float dt, float prob, int& istat) {
    const int n = static_cast<int>(y.size());
    int ierr = 0;
    RecordStats r;
    CalcRecordStats(1, y, dt, prob, 6, 0, r, ierr);
    RecordPeakStats p3, p10;
    CalcRecordPeakStats(3, 0, y, n, dt, prob, 6, 0, p3, ierr);
    CalcRecordPeakStats(10, 0, y, n, dt, prob, 6, 0, p10, ierr);
    if (ierr != 0) istat = ierr;
    const std::array<Row, 11> rows{{
        {" Mean          ", r.xm, r.xmci, false},
        {" Variance      ", r.xv, r.xvci, true, 2},
        {" Std. Deviation", r.xs, r.xsci, true},
        {" Significnt Amp", p3.xpkN, p3.xpkNci, true},
        {" 1/3rd Top Avg ", p3.xpkNt, p3.xpkNtci, false},
        {" 1/3rd bot Avg ", p3.xpkNb, p3.xpkNbci, false},
        {" Significnt Hgt", p3.xpkNt - p3.xpkNb, p3.xpkNtci + p3.xpkNbci, true},
        {" 1/10th Amp Avg", p10.xpkN, p10.xpkNci, true},
        {" 1/10th Top Avg", p10.xpkNt, p10.xpkNtci, false},
        {" 1/10th bot Avg", p10.xpkNb, p10.xpkNbci, false},
        {" 1/10th Dbl Amp", p10.xpkNt - p10.xpkNb, p10.xpkNtci + p10.xpkNbci, true},
    }};
    std::array<CiLine, 12> lines{};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& w = rows[k];
        const double est = std::ldexp(static_cast<double>(w.e), w.power * e);
        const double h = std::ldexp(static_cast<double>(w.h), w.power * e);
        const double lo = est - h;
        lines[k] = {w.label, {h, w.floor0 ? std::max(lo, 0.0) : lo, est, est + h}};
    }
    const double xs = std::ldexp(static_cast<double>(r.xs), e), xsci = std::ldexp(static_cast<double>(r.xsci), e);
    lines[11] = {" SSA           ", {2.0 * xsci, 2.0 * std::max(xs - xsci, 0.0), 2.0 * xs, 2.0 * (xs + xsci)}};
    return lines;
}

}  // namespace

void ConfIntFil(int iqnt, int iunit, std::string_view fname, int& istat) {
    istat = 0;
    plots::PlotState& ps = plots::plot_state();
    TableWriterState& tw = table_writer_state();
    setqntlabel(iqnt);
    std::vector<int> exps;
    SetPlotData(iqnt, false, &exps);
    const plots::PlotLabels& pl = plots::plot_labels();
    const std::string title(core::significant(pl.qnt_title.substr(0, static_cast<std::size_t>(std::max(pl.qnt_title_len, 0)))));
    int out = iunit;
    if (iunit == 0) {
        float p = 0.0F;
        if (!AskProbability(p)) return;
        ps.confidence_level = p;
        core::write_line(6, "");
        core::write(6, "(1x,2a)", "Enter confidence interval statistics output file name: ", title);
        core::write(6, "(1x,a)", msg::BLANK_FOR_SCREEN);
        if (tw.ci_file.empty()) tw.ci_file.assign(1, ' ');
        int lname = 0, mode = 1, status = 0;
        core::OPNFIL(5, 6, FILE_UNIT, " ", tw.ci_file, " ", lname, mode, " ", {}, status);
        if (status == 1) return;
        out = status == 0 ? FILE_UNIT : 6;
        // Asked only in the dialogue: a script has chosen its separator with its own commands.
        if (!AskSeparator(out)) return;
    } else {
        tw.ci_file = std::string(fname);  // the whole name of the file opened, for its confirmation
    }
    const char sep = ps.column_delimiter;
    const std::string sp(1, sep);
    core::write(out, "(2a)", "Statistical estimates with confidence interval of ", title);
    core::write(out, "(2a)", " for ZEMA file ", core::significant(outfile::output_header().file_name));

    const plots::PlotArrays& pa = plots::plot_arrays();
    const std::vector<int> comps = SelectedCurves();
    const int skip = ps.skip_begin, trim = ps.skip_end;
    const int n = pa.plot_npts - trim - skip;
    if (n < 1) {
        core::error_line(6, "ERR495 - Too many steps skipped or trimmed in confidence interval calculation");
        istat = 1;
        if (out != 6) core::close(out, true);  // the header goes too
        return;
    }
    const float prob = ps.confidence_level;
    core::write(out, "(a,g14.6)", "Confidence Interval Probability=", prob);
    const std::string second(core::significant(pl.qnt_sublabel));
    std::string first = second.empty() ? std::string("Quantity      ") : second.substr(0, std::min<std::size_t>(second.size(), 14));
    first.resize(14, ' ');
    core::write_line(out, first + sp + " Statistic     " + sp + "Cnfdnce Intvl" + sp + " Low (est-CI)" + sp +
                              "  Estimate   " + sp + "High (est+CI)");
    const float dt = config::control_data().DTH * plots::output_scale_factors().time_scale *
                     static_cast<float>(std::max(1, outfile::output_header().step_increment));
    plots::PlotArrays& pm = plots::plot_arrays();
    // Every line before the first is written: a value single precision does not hold writes
    // nothing.
    std::vector<std::array<CiLine, 12>> lines;
    const int inc = std::max(1, outfile::output_header().step_increment);
    const int from = current_record().store.first_step + skip * inc;
    const std::string where = "over steps " + std::to_string(from) + " to " + std::to_string(from + (n - 1) * inc);
    for (const int c : comps) {
        std::vector<float> y(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = pm.y(skip + 1 + i, c);
        lines.push_back(ci_lines(y, exps[static_cast<std::size_t>(c - 1)], dt, prob, istat));
        for (const CiLine& l : lines.back()) {
            std::string what(core::significant(l.label).substr(1));
            what.append(" with its interval of ").append(title);
            if (const std::string comp = ComponentName(c); !comp.empty()) what.append(" (").append(comp).append(")");
            if (std::all_of(l.v.begin(), l.v.end(), [&](double v) { return HeldForTable(v, what, where); })) continue;
            istat = 1;
            if (out != 6) core::close(out, true);
            return;
        }
    }
    for (std::size_t k = 0; k < comps.size(); ++k) {
        const int c = comps[k];
        std::string lab = c - 1 < static_cast<int>(pl.curve_labels.size()) ? pl.curve_labels[static_cast<std::size_t>(c - 1)] : "";
        lab.resize(14, ' ');
        for (const CiLine& l : lines[k]) {
            const auto f = [&](std::size_t i) { return static_cast<float>(l.v[i]); };
            core::write(out, "(3a,4(a,g13.6))", lab, sp, l.label, sp, f(0), sp, f(1), sp, f(2), sp, f(3));
        }
    }
    if (out != 6) {
        const std::string_view file = core::significant(tw.ci_file);
        core::say_written(file, "(1x,2a,/,1x,2a)", "Confidence interval data of ", title, "written to ", file);
        core::close(out);
    }
    if (iunit == 0) {
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, msg::HIT_RETURN, answer, " ", quit);
    }
}

}  // namespace zeview::stats
