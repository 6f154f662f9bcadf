// crossing_tables.cpp: the console and script entries of the crossing statistics over the
// ensemble: the upcrossing table (UpcrossingStats), the exceedance rate with its list of
// independent exceedances (ExceedanceRate) and the block scheme (BlockExceedanceRate).
//
// Each first brings the ensemble autocorrelation of the component up to date, which
// gathers the ensemble data and gives the dependence length. The series are counted in
// time, whatever the plot's abscissa shows; the lists name the records' own steps and are
// written only once the dialogue has all its answers, so that a QUIT leaves the list of
// the call before as it was.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/text.hpp"
#include "plotstate/plots.hpp"
#include "stats/crossings.hpp"
#include "stats/ensemble.hpp"
#include "records/messages.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {
namespace {

constexpr int CROSSING_UNIT = 15;
constexpr int LIST_UNIT = 72;
constexpr std::string_view EXCEEDANCE_LIST = "exceedance.list";
constexpr std::string_view BLOCK_LIST = "block_exceedance.list";
constexpr std::string_view ILLEGAL = "Illegal value - try again or QUIT to abort";
constexpr std::string_view STATS_WRITTEN = "Exceedance statistics written to ";
constexpr core::ErrorText WRITE_FAILED{"ERR??? - Error writing "};
constexpr std::array<std::string_view, 3> OPTION_TEXTS{" 1 - Up-crossing of value, down-crossing of -value",
                                                       " 2 - Up-crossing of value", " 3 - Down-crossing of value"};

// The report goes on without its list, which the user is told of (a list found that may not
// be written stays as it was).
void list_not_opened(std::string_view name) { core::write(6, core::msg::ERR_OUTPUT_OPEN, name); }

// Component ICOMP of every record of the ensemble data, timed in output units from the
// records' own step times.
struct Gathered {
    std::vector<std::vector<float>> times;
    std::vector<Series> series;
};

Gathered gather(int icomp) {
    const EnsembleData& d = ensemble_data();
    const RecordList& rl = record_list();
    const float ts = plots::output_scale_factors().time_scale;
    Gathered g;
    const int nrec = d.nrec();
    g.times.resize(static_cast<std::size_t>(nrec));
    for (int irec = 1; irec <= nrec; ++irec) {
        const auto r = static_cast<std::size_t>(irec - 1);
        const int n = d.np[r];
        const int first = r < d.first.size() ? d.first[r] : 1;
        std::vector<float>& t = g.times[r];
        t.resize(static_cast<std::size_t>(std::max(n, 0)));
        const std::size_t held = r < rl.records.size() ? rl.records[r].store.step_time.size() : 0;
        for (int i = 1; i <= n; ++i) {
            const auto s = static_cast<std::size_t>(first + i - 2);
            t[static_cast<std::size_t>(i - 1)] = s < held ? rl.records[r].store.step_time[s] * ts : static_cast<float>(first + i - 1);
        }
        const std::span<const float> v =
            d.component(icomp).subspan(r * static_cast<std::size_t>(d.maxstep), static_cast<std::size_t>(std::max(n, 0)));
        g.series.push_back({t, v, first});
    }
    return g;
}

std::string trimmed(const std::string& s) { return s.substr(0, static_cast<std::size_t>(std::max(core::LASTNB(s), 0))); }

// The output-file dialogue: the unit of the table (15 or the console); false on QUIT.
bool ask_file(std::string_view request, int& out) {
    std::string& fname = table_writer_state().crossing_file;
    core::write_line(6, "");
    core::write(6, "(1x,a)", request);
    core::write(6, "(1x,a)", "(<RETURN> for screen, QUIT to exit)");
    fname.assign(1, ' ');
    int lname = 0, mode = 1, status = 0;
    core::OPNFIL(5, 6, CROSSING_UNIT, " ", fname, " ", lname, mode, " ", {}, status);
    if (status == 1) return false;
    out = status == 0 ? CROSSING_UNIT : 6;
    return true;
}

void range_lines(const DataRange& r, std::string_view indent) {
    core::write(6, "(2a)", indent, "Data Range:");
    core::write(6, "(2x,a,g12.4)", "Min =", r.xmin);
    core::write(6, "(2x,a,g12.4)", "Mean=", r.mean);
    core::write(6, "(2x,a,g12.4)", "Max =", r.xmax);
    core::write_line(6, "");
}

// The threshold, option, dependence-length and file questions of the exceedance rates;
// false on QUIT.
bool exceedance_dialogue(const DataRange& r, float& threshold, int& option, int& d, int& out) {
    int quit = 0;
    range_lines(r, " ");
    core::write(6, "(1x,a)", "Enter thresold value:");
    core::RINPUT(5, 6, " ", threshold, "", quit);
    if (quit != 0) return false;
    core::write_line(6, "");
    core::write(6, "(1x,a)", "Exceedance crossing direction options:");
    for (const std::string_view t : OPTION_TEXTS) core::write(6, "(1x,a)", t);
    for (;;) {
        option = 1;
        core::IINPUT(5, 6, "Enter option=>", option, "1", quit);
        if (quit != 0) return false;
        if (option >= 1 && option <= 3) break;
        core::write_line(6, ILLEGAL);
    }
    core::write_line(6, "");
    core::write(6, "(1x,a)", "Enter dependence length (in time steps) for finding independent exceedances;");
    core::write(6, "(1x,a)", "(Default value computed from autocorrelation function)");
    for (;;) {
        int v = d;
        core::IINPUT(5, 6, " ", v, core::fmt("(i10)", d), quit);
        if (quit != 0) return false;
        if (v >= 0) {
            d = v;
            break;
        }
        core::write_line(6, ILLEGAL);
    }
    return ask_file("Enter file for exceedance statistics", out);
}

// Closes a written unit other than the console; the status of all its writes. After a
// failed write what was written goes.
int finish_unit(int unit, int io) {
    if (unit != 6 && core::is_open(unit)) io |= core::close(unit, io != 0);
    return io;
}

float per(float x, float t) { return t > 0.0F ? x / t : 0.0F; }

// The start of each table: the banner of a dialogue, the label, the autocorrelation of the
// component (false, with QUIT set, when the quantity is not available or a value is not
// finite), the series, their
// range and the dependence length (NDEP, or the autocorrelation's).
struct Prepared {
    std::string label;
    Gathered g;
    DataRange r;
    int d = 0;
};

bool prepare(std::string_view banner, std::string_view calculation, int iqnt, int icomp, int ndep, bool interactive,
             Prepared& p, int& quit) {
    quit = 0;
    if (interactive) core::BANNER(banner);
    p.label = ComponentTitle(iqnt, icomp);
    core::write(6, "(1x,2a)", calculation, p.label);
    EnsembleAutocorrelation(-1, iqnt, icomp, 0, quit);
    if (quit != 0) return false;
    p.d = DependenceLength(ndep, static_cast<float>(ensemble_autocorr_data().ndti));
    p.g = gather(std::max(icomp, 1));
    // A value the counts cannot be made of refuses the table before any file is asked for.
    for (const Series& x : p.g.series) {
        if (FiniteForTable(x.t, "The time of " + p.label, "in the ensemble") &&
            FiniteForTable(x.v, p.label, "in the ensemble"))
            continue;
        quit = 1;
        return false;
    }
    p.r = SeriesRange(p.g.series);
    return true;
}

// The end of each table: the report of a failed write or of the file written, QUIT set
// after a failure, and the wait of a dialogue.
void finish(bool interactive, int out, int io, bool failed, std::string_view written, std::string_view what, int& quit) {
    const std::string name = trimmed(table_writer_state().crossing_file);
    if (io != 0) {
        core::write(6, "(1x,2a)", WRITE_FAILED, interactive && out != 6 ? name : std::string(what));
    } else if (interactive && out != 6) {
        core::say_written(name, "(1x,2a)", written, name);
    }
    if (io != 0 || failed) quit = 1;
    if (interactive) WaitForReturn();
}

// A report refused after its dialogue: its file goes unwritten (one this command created
// is removed), QUIT set, and the wait of a dialogue.
void drop_refused_report(bool interactive, int out, int& quit) {
    finish_unit(out, 1);
    quit = 1;
    if (interactive) WaitForReturn();
}

// The numbers of an exceedance report and its list that go in fixed fields, checked before
// any file is written (the list's times only where a list is written, the heading's where
// the report is): SELECTION as ExceedanceRate takes it.
bool exceedance_fields_fit(const Prepared& p, const Exceedances& e, float threshold, float dep_time, int selection) {
    const std::string& l = p.label;
    if (selection == 0) {
        if (plots::plot_state().column_delimiter != ' ' && !FitsTable(threshold, "(f13.6)", "The threshold", "of the table"))
            return false;
        if (!FitsTable(p.r.T, "(f12.3)", "The total time of " + l, "in the ensemble") ||
            !FitsTable(e.independent, "(i5)", "The number of exceedances of " + l, "in the ensemble"))
            return false;
        if (p.d >= 2 && !(FitsTable(dep_time, "(f12.3)", "The dependence time of " + l, "in the ensemble") &&
                          FitsTable(p.d, "(i5)", "The dependence length", "in steps") &&
                          FitsTable(e.total, "(i5)", "The number of exceedances of " + l, "in the ensemble")))
            return false;
    }
    if (selection != 0 && selection != 6) return true;
    for (const Episode& x : e.list) {
        if (!FitsTable(x.time, "(f13.4)", "The time of an exceedance of " + l,
                       AtStep(x.step) + " of record " + std::to_string(x.record)))
            return false;
    }
    return true;
}

// The same for the block scheme's report: NB blocks (its list numbers them in the same field).
bool block_fields_fit(const Prepared& p, int nb, float dep_time) {
    const std::string& l = p.label;
    return FitsTable(p.r.T, "(f12.3)", "The total time of " + l, "in the ensemble") &&
           FitsTable(dep_time, "(f12.3)", "The dependence time of " + l, "in the ensemble") &&
           FitsTable(p.d, "(i5)", "The dependence length", "in steps") &&
           FitsTable(nb, "(i5)", "The number of blocks of " + l, "in the ensemble");
}

}  // namespace

void UpcrossingStats(const std::array<float, 3>& thresholds, int iqnt, int icomp, int unit, int& quit) {
    const bool interactive = unit == 0;
    Prepared pr;
    if (!prepare("ZEVIEW - Upcrossing Statistics", "Upcrossing calculation for ", iqnt, icomp, 0, interactive, pr, quit))
        return;
    const Gathered& g = pr.g;
    const DataRange& r = pr.r;
    const std::string& label = pr.label;
    const EnsembleAutocorrData& a = ensemble_autocorr_data();
    // Its heading's times in their fields, before any file is asked for.
    if (!FitsTable(r.T, "(f12.4)", "The simulation time of " + label, "in the ensemble") ||
        !FitsTable(a.dti, "(f12.4)", "The dependence time of " + label, "in the ensemble")) {
        quit = 1;
        return;
    }
    std::array<float, 3> th = thresholds;
    int out = unit;
    if (interactive) {
        range_lines(r, "  ");
        core::write(6, "(1x,a)", "Enter thresold values as min,max,increment:");
        core::VINPUT(5, 6, " ", 3, th, " ", quit);
        if (quit != 0) return;
        if (!ask_file("Enter file for upcrossing statistics", out)) {
            quit = 1;
            return;
        }
    }
    const int d = pr.d;
    const int nr = static_cast<int>(g.series.size());
    int io = 0;
    io |= core::write(out, "(2a)", "Upcrossing Statistics for ", label);
    io |= core::write(out, "(a,f12.4)", "Simulation time=", r.T);
    io |= core::write(out, "(a,f12.4)", "Dependence time=", a.dti);
    io |= core::write_line(out, "Threshold    Total    Upcross     Min     Max     Avg  Indep.");
    io |= core::write_line(out, "   Value     Upcross  Rate        Record  Record  Record Upcross");
    for (const float level : UpcrossingLevels(th[0], th[1], th[2])) {
        const LevelCount c = CountCrossings(g.series, level, r.mean, d);
        io |= core::write(out, "(g12.4,i8,g12.4,4i8)", level, c.total, per(static_cast<float>(c.total), r.T), c.fewest,
                          c.most, nr > 0 ? c.total / nr : 0, c.independent);
    }
    io = finish_unit(out, io);
    finish(interactive, out, io, false, "Upcrossing statistics written to ", "the upcrossing statistics", quit);
}

namespace {

// The report of the exceedances, blank- or delimiter-separated; the I/O status.
int exceedance_report(int out, float threshold, float T, float dep_time, int d, const Exceedances& e, float low,
                      float high) {
    const char sep = plots::plot_state().column_delimiter;
    const std::string sp(1, sep);
    const int k = e.independent;
    const float prob = plots::plot_state().confidence_level;
    int io = 0;
    if (sep == ' ') {
        io |= core::write(out, "(a,g13.6)", "Threshold             =", threshold);
        io |= core::write(out, "(a,f12.3)", "Total Time            =", T);
        if (d < 2) {
            io |= core::write(out, "(a,i5)", "Number of Exceedances =", k);
        } else {
            io |= core::write(out, "(a,f12.3)", "Dependence time       =", dep_time);
            io |= core::write(out, "(a,i5)", "Dependence steps      =", d);
            io |= core::write(out, "(a,i5,a)", "Number of Exceedances =", k, " (independent)");
            io |= core::write(out, "(a,i5,a)", "Number of Exceedances =", e.total, " (total)");
        }
        io |= core::write(out, "(a,g14.6)", "Exceedance rate       =", per(static_cast<float>(k), T));
        io |= core::write(out, "(a,g14.6)", "Exceedance rate low   =", per(low, T));
        io |= core::write(out, "(a,g14.6)", "Exceedance rate high  =", per(high, T));
        io |= core::write(out, "(a,f6.3)", "Confidence probility  =", prob);
        io |= core::write(out, "(a,g14.6)", "Exceedance time total =", e.time_beyond);
        io |= core::write(out, "(a,g14.6)", "Exceedance time frac. =", per(e.time_beyond, T));
    } else {
        io |= core::write(out, "(2a,f13.6)", "Threshold", sp, threshold);
        io |= core::write(out, "(2a,f12.3)", "Total Time", sp, T);
        if (d < 2) {
            io |= core::write(out, "(2a,i5)", "Number of Exceedances", sp, k);
        } else {
            io |= core::write(out, "(2a,f12.3)", "Dependence time", sp, dep_time);
            io |= core::write(out, "(2a,i5)", "Dependence steps", sp, d);
            io |= core::write(out, "(2a,i5,2a)", "Number of Exceedances", sp, k, sp, " (indepdnent)");
            io |= core::write(out, "(2a,i5,2a)", "Number of Exceedances", sp, e.total, sp, " (total)");
        }
        io |= core::write(out, "(2a,g14.6)", "Exceedance rate", sp, per(static_cast<float>(k), T));
        io |= core::write(out, "(2a,g14.6)", "Exceedance rate low", sp, per(low, T));
        io |= core::write(out, "(2a,g14.6)", "Exceedance rate high", sp, per(high, T));
        io |= core::write(out, "(2a,f6.3)", "Confidence probability.", sp, prob);
        io |= core::write(out, "(2a,g14.6)", "Exceedance time total", sp, e.time_beyond);
        io |= core::write(out, "(2a,g14.6)", "Exceedance time frac.", sp, per(e.time_beyond, T));
    }
    return io;
}

}  // namespace

void ExceedanceRate(float threshold, int iqnt, int icomp, int ndep, int option, int unit, int selection, int& quit) {
    if (selection < 0 || selection > 6) selection = 0;
    const bool interactive = unit == 0;
    Prepared pr;
    if (!prepare("ZEVIEW - Exceedance Rate Calculation", "Exceedance calculation for ", iqnt, icomp, ndep, interactive,
                 pr, quit))
        return;
    const Gathered& g = pr.g;
    const DataRange& r = pr.r;
    int& d = pr.d;
    int out = unit;
    if (interactive) {
        if (!exceedance_dialogue(r, threshold, option, d, out)) {
            quit = 1;
            return;
        }
        selection = 0;
    }
    if (option < 1 || option > 3) option = 1;
    const char sep = plots::plot_state().column_delimiter;
    const std::string sp(1, sep);
    const Exceedances e = FindExceedances(g.series, threshold, option, d);
    const float dt = config::control_data().DTH * plots::output_scale_factors().time_scale;
    if (!exceedance_fields_fit(pr, e, threshold, dt * static_cast<float>(d), selection)) {
        drop_refused_report(interactive, out, quit);
        return;
    }
    // The list: exceedance.list for the report, the output unit for the list alone.
    int list = 0, lio = 0;
    if (selection == 0) {
        int status = 0;
        core::OPNAUX(LIST_UNIT, EXCEEDANCE_LIST, 1, status);
        if (status == 0) list = LIST_UNIT;
        else list_not_opened(EXCEEDANCE_LIST);
    } else if (selection == 6) {
        list = out;
    }
    if (list != 0) {
        lio |= sep == ' ' ? core::write_line(list, "Record    Step     Time")
                          : core::write(list, "(5a)", "Record", sp, "Step", sp, "Time");
        for (const Episode& x : e.list) lio |= core::write(list, "(i4,a,i10,a,f13.4)", x.record, sp, x.step, sp, x.time);
    }
    const int k = e.independent;
    float low = 0.0F, high = 0.0F;
    const float prob = plots::plot_state().confidence_level;
    ExceedanceInterval(k, r.nsamples, prob, low, high);
    const float T = r.T;
    int io = 0;
    switch (selection) {
        case 1:
            io |= core::write(out, "(g13.6,a,g13.6,a,g13.6)", per(low, T), sp, per(static_cast<float>(k), T), sp,
                              per(high, T));
            break;
        case 2: io |= core::write(out, "(g13.6)", per(static_cast<float>(k), T)); break;
        case 3: io |= core::write(out, "(i10)", k); break;
        case 4: io |= core::write(out, "(g13.6)", per(e.time_beyond, T)); break;
        case 5: io |= core::write(out, "(g13.6)", e.time_beyond); break;
        case 6: break;
        default: io |= exceedance_report(out, threshold, T, dt * static_cast<float>(d), d, e, low, high); break;
    }
    if (list == out) io |= lio;
    io = finish_unit(out, io);
    if (list == LIST_UNIT) lio = finish_unit(LIST_UNIT, lio);
    if (list == LIST_UNIT) {
        if (lio != 0) core::write(6, "(1x,2a)", WRITE_FAILED, EXCEEDANCE_LIST);
        else core::say_written(EXCEEDANCE_LIST, "(1x,2a)", "Independent Exceedances written to ", EXCEEDANCE_LIST);
    }
    finish(interactive, out, io, lio != 0, STATS_WRITTEN, "the exceedance statistics", quit);
}

void BlockExceedanceRate(float threshold, int iqnt, int icomp, int ndep, int option, int unit, int& quit) {
    const bool interactive = unit == 0;
    Prepared pr;
    if (!prepare("ZEVIEW - Exceedance Rate Calc (block scheme)", "Exceedance calculation for ", iqnt, icomp, ndep,
                 interactive, pr, quit))
        return;
    const Gathered& g = pr.g;
    const DataRange& r = pr.r;
    int& d = pr.d;
    int out = unit;
    if (interactive && !exceedance_dialogue(r, threshold, option, d, out)) {
        quit = 1;
        return;
    }
    if (option < 1 || option > 3) option = 1;
    // A block is at least one sample long.
    d = std::max(d, 1);
    const std::vector<Block> blocks = MakeBlocks(g.series, d);
    const float dt = config::control_data().DTH * plots::output_scale_factors().time_scale;
    if (!block_fields_fit(pr, static_cast<int>(blocks.size()), dt * static_cast<float>(d))) {
        drop_refused_report(interactive, out, quit);
        return;
    }
    int list = 0, status = 0, lio = 0;
    core::OPNAUX(LIST_UNIT, BLOCK_LIST, 1, status);
    if (status == 0) list = LIST_UNIT;
    else list_not_opened(BLOCK_LIST);
    double smin = 0.0, smax = 0.0;
    int nex = 0;
    if (list != 0) lio |= core::write_line(list, "Block Record Step1   Step2   Min         Max");
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& x = blocks[b];
        smin += x.min;
        smax += x.max;
        const int f = g.series[static_cast<std::size_t>(x.record - 1)].first_step;
        if (list != 0) {
            lio |= core::write(list, "(i5,i5,i8,i8,g12.4,g12.4)", static_cast<int>(b) + 1, x.record, f + x.first - 1,
                               f + x.last - 1, x.min, x.max);
        }
        if (BlockExceeds(x, threshold, option)) ++nex;
    }
    const int nb = static_cast<int>(blocks.size());
    const float T = r.T;
    int io = 0;
    io |= core::write(out, "(a,f12.3)", "Total Time           =", T);
    io |= core::write(out, "(a,f12.3)", "Dependence time      =", dt * static_cast<float>(d));
    io |= core::write(out, "(a,i5)", "Dependence steps     =", d);
    io |= core::write(out, "(a,i5)", "Number of blocks     =", nb);
    io |= core::write(out, "(a,i5)", "Blocks w/exceedances =", nex);
    io |= core::write(out, "(a,g14.6)", "Exceedance rate      =", per(static_cast<float>(nex), T));
    io |= core::write(out, "(a,g14.6)", "Average block min    =", nb > 0 ? static_cast<float>(smin / nb) : 0.0F);
    io |= core::write(out, "(a,g14.6)", "Average block max    =", nb > 0 ? static_cast<float>(smax / nb) : 0.0F);
    if (list != 0) {
        lio = finish_unit(LIST_UNIT, lio);
        if (lio != 0) core::write(6, "(1x,2a)", WRITE_FAILED, BLOCK_LIST);
        else core::say_written(BLOCK_LIST, "(1x,2a)", "Block min/max written to ", BLOCK_LIST);
    }
    io = finish_unit(out, io);
    finish(interactive, out, io, lio != 0, STATS_WRITTEN, "the exceedance statistics", quit);
}

}  // namespace zeview::stats
