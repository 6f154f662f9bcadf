// ensemble_stats.cpp: one quantity over the ensemble: the incident wave of every record, the
// gathering of the quantity from every record (SetEnsembleData), the ensemble statistics
// with their cache and tables (EnsembleStats) and the confidence-interval plot data.
//
// The cached results rest on the gathered data: the quantity, N, the skip counts and the
// data key (scale factors, smoothing, coordinate convention, abscissa, scheme). A change
// of any drops them; a failed computation leaves none behind.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/smoothing.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/ensemble.hpp"
#include "stats/incident_wave.hpp"
#include "records/messages.hpp"
#include "stats/series.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {

namespace {

// Unit the interactive form opens the statistics file on; when OPNFIL reports status 0 the table
// goes to this unit, otherwise it goes to unit 6.
constexpr int ENSEMBLE_UNIT = 15;

// The wave phases of a record stand in for the seaway's while its wave is evaluated.
class RecordPhases {
public:
    // The seaway's whole PHASEW array is kept first. Then only its leading elements are
    // overwritten with the record's phases, as many as both arrays hold: a longer seaway array
    // keeps its tail, and a longer record array is cut.
    explicit RecordPhases(const DataRecord& r) : held_(seaway::wave_component_arrays().PHASEW) {
        std::vector<float>& p = seaway::wave_component_arrays().PHASEW;
        for (std::size_t i = 0; i < std::min(p.size(), r.phasew.size()); ++i) p[i] = r.phasew[i];
    }
    // Restores the full kept array when the scope ends, so the seaway's phases return even if the
    // wave evaluation leaves early.
    ~RecordPhases() { seaway::wave_component_arrays().PHASEW = held_; }
    // Copying is refused so that exactly one object restores the kept phases.
    RecordPhases(const RecordPhases&) = delete;
    RecordPhases& operator=(const RecordPhases&) = delete;

private:
    std::vector<float> held_;
};

// Components of a quantity over the ensemble; 0 when the records do not hold it.
int ensemble_components(int q) {
    // Quantities 25, 26 and 48 are gathered as a single column each, whatever QuantityComponents
    // says. Every other quantity takes that count, with a negative count clamped to 0, which
    // EnsembleQuantityAvailable reads as not held.
    if (q == 25 || q == 26 || q == 48) return 1;
    return std::max(QuantityComponents(q), 0);
}

// Everything the gathered data and their statistics rest on besides the cache keys (the
// probability too, which the script sets without the dialogue's lowering of the statuses).
std::vector<double> data_key() {
    // The key opens with six entries: the time scale, the smoothing option and window, the
    // time-axis flag, ci_nrec_many and the confidence level. The 64 wide factors and then
    // conv_factor follow. RefreshEnsembleKeys compares whole vectors, so changing smooth_window
    // from 5 to 7 alters the third entry and drops the cache.
    const plots::PlotState& ps = plots::plot_state();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    std::vector<double> k{sf.time_scale, static_cast<double>(ps.smooth_option), static_cast<double>(ps.smooth_window),
                          ps.plot_time_axis ? 1.0 : 0.0, static_cast<double>(ps.ci_nrec_many), ps.confidence_level};
    // The factors as the statistics use them: those single precision does not hold, in double.
    for (std::size_t kind = 0; kind < 8; ++kind) {
        for (std::size_t slot = 0; slot < 8; ++slot) k.push_back(sf.wide(kind, slot));
    }
    k.insert(k.end(), ps.conv_factor.begin(), ps.conv_factor.end());
    return k;
}

// Smooths every component of record irec in place over its np points. last_step is the record's
// NSTEP, and it only bounds the Fourier term count.
void smooth_record(EnsembleData& d, int irec, int last_step) {
    const plots::PlotState& ps = plots::plot_state();
    const int n = d.np[static_cast<std::size_t>(irec - 1)];
    // A record that skipping has emptied is left alone, and no zero-length span is built.
    if (n <= 0) return;
    // One work buffer of n floats is reused for every component of the record.
    std::vector<float> work(static_cast<std::size_t>(n));
    for (int k = 1; k <= d.ncomp; ++k) {
        // The span covers n consecutive floats from point 1, so the points of one record and
        // component must lie contiguously in data.
        const std::span<float> y(&d.value(1, irec, k), static_cast<std::size_t>(n));
        switch (ps.smooth_option) {
            case 1:
                // Option 1 runs three SMOOTH passes, with modes 1, 2 and 3 in that order.
                for (const int mode : {1, 2, 3}) core::SMOOTH(y, work, mode);
                break;
            case 2: {
                // Never more terms than half the points smoothed.
                const int terms = std::min(last_step / 2, n / 2);
                // The Fourier fit runs against the gathered abscissa, which is either times or
                // step numbers.
                outfile::FourierSmooth(terms, std::span<const float>(&d.abscissa(1, irec), static_cast<std::size_t>(n)), y);
                break;
            }
            case 3:
                // Option 3 applies the windowed smoother twice with the same window.
                core::SMOOTHW(y, work, ps.smooth_window);
                core::SMOOTHW(y, work, ps.smooth_window);
                break;
            // Option 0 and any unknown option leave the data as gathered.
            default:
                break;
        }
    }
}

// Cuts the text to w characters, then pads it with blanks to exactly w. For example, "Heave" with
// w 14 becomes "Heave" followed by nine blanks, and a 20-character label keeps its first 14.
std::string padded(std::string_view s, std::size_t w) {
    std::string t(s.substr(0, std::min(s.size(), w)));
    t.resize(w, ' ');
    return t;
}

// A value as the tables write it: in single precision.
std::string g13(double v) { return core::fmt("(g13.6)", static_cast<float>(v)); }

// A text that holds something besides blanks (LASTNB is 1 for a blank text too).
bool has_text(std::string_view s) { return s.find_first_not_of(" \t\r") != std::string_view::npos; }

// Estimate and half-width of a statistic code for component c (record irec, or the
// ensemble when irec is 0), in output units, in double as computed from the statistics held
// in the units of their data; false when the code has no value there.
struct Estimate {
    // e is the estimate and h the half-width of its interval.
    double e = 0.0, h = 0.0;
    // False for the minimum, maximum and maximum-absolute codes, whose bounds the interval layouts
    // leave blank.
    bool has_h = true;
    bool floor0 = false;  // the low bound is at least 0
};

// Declared ahead so that estimate, defined first, can call it.
bool held_estimate(const EnsembleStatsData& s, int code, int c, int irec, Estimate& out);

// Takes the held value in data units and scales it by 2 to the component's exponent. Variance
// carries squared units, so its exponent is doubled. For example, with exponent 3 a held mean of
// 1.5 becomes 12 and a held variance of 0.5 becomes 32. A component beyond the exponent table
// keeps its held value.
bool estimate(const EnsembleStatsData& s, int code, int c, int irec, Estimate& out) {
    const bool has = held_estimate(s, code, c, irec, out);
    const auto ci = static_cast<std::size_t>(c - 1);
    const int e = (code == 3 ? 2 : 1) * (ci < s.exponent.size() ? s.exponent[ci] : 0);
    out.e = std::ldexp(out.e, e);
    out.h = std::ldexp(out.h, e);
    return has;
}

// Record values (irec > 0) exist only for codes 1 to 7 and 24. Ensemble values exist for codes 1
// to 14 and 24. For any other code, out is left zeroed and the result is false.
bool held_estimate(const EnsembleStatsData& s, int code, int c, int irec, Estimate& out) {
    const auto ci = static_cast<std::size_t>(c - 1);
    out = Estimate{};
    if (irec > 0) {
        // Reads the record table at component c, record irec.
        const auto r = [&](const CompRecTable& t) { return t(c, irec); };
        switch (code) {
            case 1: out = {r(s.rec_xm), r(s.rec_xmci), true, false}; return true;
            case 2: out = {r(s.rec_xs), r(s.rec_xsci), true, true}; return true;
            case 3: out = {r(s.rec_xv), r(s.rec_xvci), true, true}; return true;
            case 4: out = {r(s.rec_xpk3), r(s.rec_xpk3ci), true, true}; return true;
            case 5: out = {r(s.rec_xpk3t), r(s.rec_xpk3tci), true, false}; return true;
            case 6: out = {r(s.rec_xpk3b), r(s.rec_xpk3bci), true, false}; return true;
            // The double amplitude is the top average minus the bottom average, with their
            // half-widths added. For example, top 2.0 ± 0.1 and bottom -1.5 ± 0.2 give 3.5 ± 0.3.
            case 7: out = {r(s.rec_xpk3t) - r(s.rec_xpk3b), r(s.rec_xpk3tci) + r(s.rec_xpk3bci), true, true}; return true;
            // Code 24 is twice the standard deviation, with twice its half-width.
            case 24: out = {2.0F * r(s.rec_xs), 2.0F * r(s.rec_xsci), true, true}; return true;
            default: return false;
        }
    }
    switch (code) {
        case 1: out = {s.ens_xme[ci], s.ens_xmeci[ci], true, false}; return true;
        case 2: out = {s.ens_xse[ci], s.ens_xseci[ci], true, true}; return true;
        case 3: out = {s.ens_xve[ci], s.ens_xveci[ci], true, true}; return true;
        case 4: out = {s.ens_xpk3e[ci], s.ens_xpk3eci[ci], true, true}; return true;
        case 5: out = {s.ens_xpk3te[ci], s.ens_xpk3teci[ci], true, false}; return true;
        case 6: out = {s.ens_xpk3be[ci], s.ens_xpk3beci[ci], true, false}; return true;
        case 7: out = {s.ens_xpk3te[ci] - s.ens_xpk3be[ci], s.ens_xpk3teci[ci] + s.ens_xpk3beci[ci], true, true}; return true;
        case 8: out = {s.ens_xpkNe[ci], s.ens_xpkNeci[ci], true, true}; return true;
        case 9: out = {s.ens_xpkNte[ci], s.ens_xpkNteci[ci], true, false}; return true;
        case 10: out = {s.ens_xpkNbe[ci], s.ens_xpkNbeci[ci], true, false}; return true;
        case 11: out = {s.ens_xpkNte[ci] - s.ens_xpkNbe[ci], s.ens_xpkNteci[ci] + s.ens_xpkNbeci[ci], true, true}; return true;
        // The extremes carry no interval, so has_h is false and h is 0.
        case 12: out = {s.ens_xmin[ci], 0.0F, false, false}; return true;
        case 13: out = {s.ens_xmax[ci], 0.0F, false, false}; return true;
        // Whichever of the minimum and maximum MaxAbs returns for the pair.
        case 14: out = {MaxAbs(s.ens_xmin[ci], s.ens_xmax[ci]), 0.0F, false, false}; return true;
        case 24: out = {2.0F * s.ens_xse[ci], 2.0F * s.ens_xseci[ci], true, true}; return true;
        default: return false;
    }
}

double low_of(const Estimate& x) {
    const double lo = x.e - x.h;
    return x.floor0 && lo <= 0.0 ? 0.0 : lo;
}

// Inclusive range of components written, cfirst to clast.
struct Selection {
    int cfirst = 1, clast = 1;
};

// Layouts 1 to 3: one line of one statistic.
void write_line_of(int out, int code, bool lci, bool lrec, std::string_view label, const Selection& sel, char sep,
                   int& ierr) {
    const EnsembleStatsData& s = ensemble_stats_data();
    // Record statistics are shown only when intervals and records are both asked for, and then
    // only for the current record. Otherwise the ensemble's are shown.
    const int irec = lci && lrec ? record_list().currec : 0;
    std::string line(label);
    // The separator follows the label only when there is a label.
    if (!label.empty()) line += sep;
    bool reported = false;
    for (int c = sel.cfirst; c <= sel.clast; ++c) {
        Estimate x;
        const bool has = estimate(s, code, c, irec, x);
        // Without intervals, only the estimate is written for each component.
        if (!lci) {
            line += g13(x.e);
        } else if (!has) {
            // The message is written once per line, the error flag is set, and nothing is appended
            // for that component.
            if (!reported) core::write(6, msg::ENS_LOGIC, msg::ENS_LOGIC3_TEXT, code);
            reported = true;
            ierr = 1;
        } else if (!x.has_h) {
            // Blank low and high columns around the estimate keep three columns per component.
            line += std::string(" ") + sep + g13(x.e) + sep + " ";
        } else {
            line += g13(low_of(x)) + sep + g13(x.e) + sep + g13(x.e + x.h);
        }
        // Separators go between components, not after the last one.
        if (c < sel.clast) line += sep;
    }
    core::write(out, "(a)", line);
}

// Layout 4: every statistic, with the record block when asked.
void write_all_table(int out, bool lrec, std::string_view label, const Selection& sel, char sep) {
    const EnsembleStatsData& s = ensemble_stats_data();
    const plots::PlotLabels& pl = plots::plot_labels();
    const int nrec = record_list().nrec;
    const std::string sp(1, sep);
    if (!label.empty()) core::write(out, "(a)", label);
    // "record" stays singular only for exactly one record.
    core::write(out, "(a,i4,a)", "Ensemble stats; ", nrec, nrec == 1 ? " record" : " records");
    // The title is cut to qnt_title_len; a negative length yields an empty title, which is then
    // not written.
    const std::string title = pl.qnt_title.substr(0, static_cast<std::size_t>(std::max(pl.qnt_title_len, 0)));
    if (has_text(title)) core::write(out, "(14x,a)", title);
    // A component without a curve label gets 14 blanks, so the columns keep their width.
    const auto comp_label = [&](int c) {
        return c - 1 < static_cast<int>(pl.curve_labels.size()) ? pl.curve_labels[static_cast<std::size_t>(c - 1)]
                                                               : std::string(14, ' ');
    };
    // The record block gives three rows per record (mean, standard deviation and 1/3rd amplitude
    // average), all of which the record tables hold.
    if (lrec) {
        core::write_line(out, "Record stats:");
        std::vector<std::string> head{std::string(14, ' ')};
        for (int c = sel.cfirst; c <= sel.clast; ++c) head.push_back(padded(comp_label(c), 14));
        // A 14-blank corner cell, then one 14-wide label per component.
        core::write(out, "(51a14)", head);
        for (int irec = 1; irec <= nrec; ++irec) {
            const auto row = [&](std::string_view name, std::string_view fmt, int code) {
                std::vector<float> v;
                for (int c = sel.cfirst; c <= sel.clast; ++c) {
                    Estimate x;
                    estimate(s, code, c, irec, x);
                    v.push_back(static_cast<float>(x.e));
                }
                core::write(out, fmt, name, "Rec", irec, v);
            };
            row("Mean", "(a8,a4,i4,20g14.6)", 1);
            row("StDev", "(a8,a4,i4,20g14.6)", 2);
            // The name is 14 characters, so a plain a edit replaces a8 to keep it whole.
            row("1/3rd Amp Avg ", "(a,a4,i4,20g14.6)", 4);
        }
        core::write_line(out, "Ensemble stats:");
    }
    // The items view their texts: the labels are held for as long as the header is written.
    std::vector<std::string> labels;
    // Labels are cut to 13 characters to fit the a13 columns.
    for (int c = sel.cfirst; c <= sel.clast; ++c) labels.push_back(comp_label(c).substr(0, 13));
    core::Items head;
    for (const std::string& l : labels) {
        // Each column is a separator followed by its label, matching the value rows below.
        head.add(std::string_view(sp));
        head.add(std::string_view(l));
    }
    core::write_items(out, "(14x,30(a,a13))", head);
    // The rows in the order printed, each with the code estimate resolves. The 1/10th rows read
    // the N-fraction peak statistics of the last computation.
    static const std::array<std::pair<const char*, int>, 15> kRows{{{"Mean (Average)", 1}, {"Stdev         ", 2},
        {"Variance      ", 3}, {"1/3rd Amp Avg ", 4}, {"1/3rd Top Avg ", 5}, {"1/3rd Bot Avg ", 6},
        {"1/3rd Dbl Amp ", 7}, {"1/10th Amp Avg", 8}, {"1/10th Top Avg", 9}, {"1/10th Bot Avg", 10},
        {"1/10th Dbl Amp", 11}, {"Minimum       ", 12}, {"Maximum       ", 13}, {"Maximum (ABS) ", 14},
        {"SSA           ", 24}}};
    for (const auto& [name, code] : kRows) {
        core::Items row;
        row.add(std::string_view(name));
        std::vector<float> values;
        for (int c = sel.cfirst; c <= sel.clast; ++c) {
            Estimate x;
            estimate(s, code, c, 0, x);
            values.push_back(static_cast<float>(x.e));
        }
        // A separator precedes every value, including the first.
        for (const float v : values) {
            row.add(std::string_view(sp));
            row.add(v);
        }
        core::write_items(out, "(a14,30(a,g13.6))", row);
    }
}

// Layout 5: every statistic with its interval.
void write_ci_table(int out, const Selection& sel, char sep) {
    const EnsembleStatsData& s = ensemble_stats_data();
    const plots::PlotLabels& pl = plots::plot_labels();
    const plots::PlotState& ps = plots::plot_state();
    const int nrec = record_list().nrec;
    const std::string sp(1, sep);
    // The header gives the record count and, on the next line, the probability the intervals use.
    core::write(out, "(a,i4,a)", "Ensemble stats with Confidence Interval;", nrec, nrec == 1 ? " record" : " records");
    core::write(out, "(a,g14.6)", "Confidence Interval Probability=", ps.confidence_level);
    const std::string title = pl.qnt_title.substr(0, static_cast<std::size_t>(std::max(pl.qnt_title_len, 0)));
    // Without a title, the first column is headed "Quantity".
    const std::string first = has_text(title) ? padded(title, 14) : std::string("Quantity      ");
    // One header line naming the six columns each row carries.
    core::write_line(out, first + sp + " Statistic     " + sp + "Cnfdnce Intvl" + sp + " Low (est-CI)" + sp +
                              "  Estimate   " + sp + "High (est+CI)");
    // Variance is listed before the standard deviation here, unlike the table of layout 4.
    static const std::array<std::pair<const char*, int>, 12> kRows{{{" Mean          ", 1}, {" Variance      ", 3},
        {" Std. Deviation", 2}, {" Significnt Amp", 4}, {" 1/3rd Top Avg ", 5}, {" 1/3rd Bot Avg ", 6},
        {" Significnt Hgt", 7}, {" 1/10th Amp Avg", 8}, {" 1/10th Top Avg", 9}, {" 1/10th Bot Avg", 10},
        {" 1/10th Dbl Avg", 11}, {" SSA           ", 24}}};
    // All statistics of one component are written before the next component's.
    for (int c = sel.cfirst; c <= sel.clast; ++c) {
        const std::string lab = c - 1 < static_cast<int>(pl.curve_labels.size())
                                    ? padded(pl.curve_labels[static_cast<std::size_t>(c - 1)], 14)
                                    : std::string(14, ' ');
        for (const auto& [name, code] : kRows) {
            Estimate x;
            estimate(s, code, c, 0, x);
            // Columns are half-width, low bound, estimate and high bound, in output units.
            core::write_line(out, lab + sp + name + sp + g13(x.h) + sp + g13(low_of(x)) + sp + g13(x.e) + sp +
                                      g13(x.e + x.h));
        }
    }
}

// Pauses until the user answers; the answer and the quit flag are not used.
void hit_return() {
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, msg::HIT_RETURN, answer, " ", quit);
}

}  // namespace

// Repeats the prompt until the value lies strictly between 0 and 1, or the user quits. For
// example, 0.95 is accepted, while 1.0 or 0 gets the error message and is asked again.
bool AskProbability(float& p) {
    const plots::PlotState& ps = plots::plot_state();
    core::write_line(6, "");
    for (;;) {
        core::write(6, "(1x,a)", msg::ENS_PROB_PROMPT);
        // Each prompt starts from the current level, which is also shown in f6.4 as the default.
        p = ps.confidence_level;
        int quit = 0;
        core::RINPUT(5, 6, " ", p, core::fmt("(f6.4)", ps.confidence_level), quit);
        // On quit the caller gets false and must not use p.
        if (quit != 0) return false;
        if (p > 0.0F && p < 1.0F) return true;
        core::write(6, "(1x,a)", msg::ENS_BAD_PROB);
    }
}

// Asks for the column delimiter. The default offered is the current one, named COMMA, TAB or SPACE
// and padded to 10.
bool AskSeparator(int out) {
    plots::PlotState& ps = plots::plot_state();
    const char sep = ps.column_delimiter;
    core::write_line(6, "");
    core::write(6, "(1x,a)", msg::ENS_SEP_PROMPT);
    const std::string deflt = padded(sep == ',' ? "COMMA" : sep == '\t' ? "TAB" : "SPACE", 10);
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, msg::ENS_SEP_CHOICE, answer, deflt, quit, 10);
    if (quit != 0) {
        core::write_line(6, msg::ENS_ABORTING);
        if (out != 6) core::close(out, true);  // a file appended to keeps what it held
        return false;
    }
    // An empty answer counts as a space.
    const char a = answer.empty() ? ' ' : answer[0];
    // Only the first character decides: c, C or a comma gives a comma; t, T or a tab gives a tab;
    // anything else, such as "S", gives a space.
    ps.column_delimiter = (a == 'c' || a == 'C' || a == ',') ? ',' : (a == 't' || a == 'T' || a == '\t') ? '\t' : ' ';
    return true;
}

void IncidentWaveCGandOriginEnsm(int where, bool verbose) {
    // Only 1 (centre of gravity) and 2 (origin) are meaningful; any other value stops the run.
    if (where != 1 && where != 2) core::STOPRUN(1, "LOGIC ERROR in IncidentWaveCGandOriginEnsm");
    const bool at_cg = where == 1;
    float t0 = 0.0F;
    if (verbose) {
        core::write(6, "(a,$)", at_cg ? msg::ENS_WAVE_CG : msg::ENS_WAVE_ORIGIN);
        // Start time for the elapsed figure PRTCLOCK prints at the end.
        core::CPUSEC(t0);
    }
    RecordList& rl = record_list();
    bool computed = false;
    // Bounded by both nrec and the records actually held.
    for (int i = 1; i <= rl.nrec && i <= static_cast<int>(rl.records.size()); ++i) {
        DataRecord& rec = rl.records[static_cast<std::size_t>(i - 1)];
        // Derived with kHeldOnly only reads what the record already holds, here its ready flags.
        const outfile::DerivedHistories& held = Derived(rec, outfile::kHeldOnly);
        // Records that already hold the wave at the requested point are skipped.
        if (at_cg ? held.wave_at_cg_ready : held.wave_at_origin_ready) continue;
        if (verbose) core::write(6, "(i2,$)", i);
        // Each record from its own motions and its own wave phases, kept with the record.
        const RecordPhases phases(rec);
        // The two flags ask for the wave at exactly one point: the centre of gravity or the
        // origin.
        RecordIncidentWave(rec, at_cg, !at_cg);
        computed = true;
    }
    // Cached statistics are dropped only when some record's wave was newly computed.
    if (computed) FreeEnsembleStats();
    if (verbose) core::PRTCLOCK("done:", t0, 6);
}

bool EnsembleQuantityAvailable(int q) {
    const outfile::OutputHeader& h = outfile::output_header();
    // Impulse-response and IRF files hold no ensemble quantity.
    if (q < 1 || q > 48 || h.impulsive_file || h.irf_file) return false;
    if ((q >= 34 && q <= 38) || (q >= 41 && q <= 47)) return false;
    // Quantities 27 to 32 and 48 need the point motions set on the record list. For example, 30 is
    // refused until pointMotionSet.
    if ((q >= 27 && q <= 32) || q == 48) {
        if (!record_list().pointMotionSet) return false;
    }
    // The missile values too must be those of every record for the coefficients in force.
    if (q == 48 && !record_list().pointMissileSet) return false;
    // Finally the quantity must yield at least one component.
    return ensemble_components(q) > 0;
}

// Must run before the cache is trusted. Any change in the skip counts or the data key frees the
// statistics, and the current values are then stored as the new reference.
void RefreshEnsembleKeys() {
    const plots::PlotState& ps = plots::plot_state();
    EnsembleStatsData& s = ensemble_stats_data();
    const std::vector<double> key = data_key();
    if (ps.skip_begin != s.cache_skip_initial || ps.skip_end != s.cache_skip_terminal || key != s.data_key) {
        FreeEnsembleStats();
    }
    s.cache_skip_initial = ps.skip_begin;
    s.cache_skip_terminal = ps.skip_end;
    s.data_key = key;
}

bool SetEnsembleData(int iqnt, int iskip, bool reduced) {
    const outfile::OutputHeader& h = outfile::output_header();
    // Refuses the same files and quantity ranges as EnsembleQuantityAvailable; the point-motion
    // and component checks are left to that function.
    if (h.impulsive_file || h.irf_file || iqnt < 1 || iqnt > 48 || (iqnt >= 34 && iqnt <= 38) ||
        (iqnt >= 41 && iqnt <= 47)) {
        core::write(6, "(1x,a)", msg::ENS_NOT_HELD);
        return false;
    }
    // Quantities 25 and 26 need every record's incident wave at its point first.
    if (iqnt == 25) IncidentWaveCGandOriginEnsm(1, true);
    if (iqnt == 26) IncidentWaveCGandOriginEnsm(2, true);
    const RecordList& rl = record_list();
    const plots::PlotState& ps = plots::plot_state();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    // Records beyond those actually held are ignored.
    const int nrec = std::min(rl.nrec, static_cast<int>(rl.records.size()));
    EnsembleData& d = ensemble_data();
    // Everything gathered earlier is discarded, including the exponents.
    d = EnsembleData{};
    // maxstep is the largest NSTEP of any record, and it is the stride between records in each
    // component block.
    for (int i = 0; i < nrec; ++i) d.maxstep = std::max(d.maxstep, rl.records[static_cast<std::size_t>(i)].store.NSTEP);
    d.ncomp = ensemble_components(iqnt);
    d.np.assign(static_cast<std::size_t>(nrec), 0);
    d.exponent.assign(static_cast<std::size_t>(d.ncomp), 0);
    d.first.assign(static_cast<std::size_t>(nrec), 1);
    // One block per component. For example, maxstep 1000 with 5 records gives 5000 floats per
    // component and 5000·ncomp floats in data.
    const std::size_t block = static_cast<std::size_t>(d.maxstep) * static_cast<std::size_t>(nrec);
    d.time.assign(block, 0.0F);
    d.data.assign(block * static_cast<std::size_t>(d.ncomp), 0.0F);
    for (int i = 1; i <= nrec; ++i) {
        const DataRecord& rec = rl.records[static_cast<std::size_t>(i - 1)];
        const outfile::TimeHistoryStore& st = rec.store;
        int first = st.first_step, last = st.NSTEP;
        // With iskip 1 the skip counts trim both ends. For example, first_step 1, NSTEP 1000,
        // skip_begin 100 and skip_end 50 give steps 101 to 950, so n is 850.
        if (iskip == 1) {
            first = std::max(first, ps.skip_begin + 1);
            last -= ps.skip_end;
        }
        // Skips that overlap the whole history leave n at 0 and the record empty.
        const int n = std::max(last - first + 1, 0);
        d.first[static_cast<std::size_t>(i - 1)] = first;
        for (int p = 1; p <= n; ++p) {
            const int s = first + p - 1;
            const auto si = static_cast<std::size_t>(s - 1);
            // Time is used, scaled to output units, only when the time axis is on and the step
            // time is held; otherwise the step number is used.
            d.abscissa(p, i) = ps.plot_time_axis && si < st.step_time.size() ? st.step_time[si] * sf.time_scale
                                                                           : static_cast<float>(s);
        }
        for (int k = 1; k <= d.ncomp && n > 0; ++k) {
            // The factors are the run's: every record's column comes in the same units.
            int* e = reduced ? &d.exponent[static_cast<std::size_t>(k - 1)] : nullptr;
            // Fills the n values of component k from step first onward.
            QuantityColumn(rec, iqnt, k, first, 1, std::span<float>(&d.value(1, i, k), static_cast<std::size_t>(n)), e);
        }
        d.np[static_cast<std::size_t>(i - 1)] = n;
    }
    // One unit for each component over all its records, their statistics pooling them, and
    // then the smoothing, as the history of one record is smoothed.
    for (int k = 1; reduced && k <= d.ncomp; ++k) {
        // Rescales the whole block of component k, every record together, under one exponent.
        HoldColumn(std::span<float>(d.data).subspan(block * static_cast<std::size_t>(k - 1), block),
                   d.exponent[static_cast<std::size_t>(k - 1)]);
    }
    // Smoothing runs after the reduction, record by record, using each record's own NSTEP.
    for (int i = 1; i <= nrec && ps.smooth_option > 0; ++i) {
        smooth_record(d, i, rl.records[static_cast<std::size_t>(i - 1)].store.NSTEP);
    }
    // Past the refusals the gathering always succeeds.
    return true;
}

namespace {

// One statistics request on the ensemble, step by step: the request checked, the
// questions of the interactive form, the data and the components chosen, the statistics
// computed where the cache does not hold them, the table written and reported. A step that
// returns false has set the error flag where the request ends.
class EnsembleRequest {
public:
    // A unit of 0 or below marks the interactive form, whose questions choose the output.
    EnsembleRequest(int istatopt, int nfrac, int iqnt, int icomp, int iunit, std::string_view label, int nlabel,
                    bool lci, bool lrec, int& ierr)
        : istatopt_(istatopt),
          nfrac_(nfrac),
          iqnt_(iqnt),
          icomp_(icomp),
          out_(iunit),
          label_(label),
          nlabel_(nlabel),
          lci_(lci),
          lrec_(lrec),
          ierr_(ierr),
          interactive_(iunit <= 0) {
        // The caller's flag starts clear, so any later 1 comes from this request.
        ierr_ = 0;
    }

    // Refuses bad quantities and statistic codes, with a message for each.
    bool check_request();
    // Interactive interval requests ask for the probability.
    bool ask_probability();
    // Interactive requests ask for the file and the delimiter.
    bool ask_output();
    // The keys, and the data of the quantity when another was held.
    bool prepare_data();
    // Also fixes the options, N, the time steps and the probability used by compute.
    bool select_components();
    // Computes only the statistics the cache state lacks, for each selected component.
    void compute();
    // A failed computation leaves nothing cached and closes its file.
    bool settle_failure();
    // Every value the table shows is held by single precision; else the message of the
    // first that is not, the file dropped, the error flag set.
    bool values_finite();
    // Writes the layout istatopt_ selects, then closes the file and keeps it.
    void write_table();
    // Names the written file and waits for a reply.
    void report();
    // istatopt -2 computes and caches the statistics but writes no table.
    bool computed_only() const { return istatopt_ == -2; }

private:
    // Closes the output, removing the file when asked, sets the error flag and returns false, so a
    // step can end with return fail(...).
    bool fail(bool remove) {
        close_out(remove);
        ierr_ = 1;
        return false;
    }
    // The screen and non-positive units are never closed.
    void close_out(bool remove) {
        if (out_ != 6 && out_ > 0) core::close(out_, remove);
    }
    // Which of the record and ensemble statistics of curve c are to be computed, and the
    // state the cache is left in.
    void wanted(int c, bool& records, bool& ensemble, int& next) const;
    void compute_records(int c);
    void compute_ensemble(int c);

    // Values 1 and up name one statistic code, 0 the full table, -1 the interval table and -2
    // computation only.
    int istatopt_;
    int nfrac_;
    int iqnt_;
    int icomp_;
    // ask_output may replace this unit with the opened file or the screen.
    int out_;
    std::string_view label_;
    int nlabel_;
    bool lci_;
    bool lrec_;
    // Refers to the caller's flag, so every step reports through it.
    int& ierr_;
    bool interactive_;
    plots::PlotState& ps_ = plots::plot_state();
    EnsembleStatsData& s_ = ensemble_stats_data();
    TableWriterState& tw_ = table_writer_state();
    // Taken at construction and refreshed after AskSeparator changes the delimiter.
    char sep_ = ps_.column_delimiter;
    Selection sel_;
    bool want_ci_ = false;
    bool want_rec_ = false;
    // The option passed to the statistic routines: 1 when intervals are wanted, 3 otherwise.
    int option_ = 3;
    int peak_option_ = 1;
    // Peak fraction for the Nth-peak statistics; nfrac is used only for codes 8 to 11.
    int N_ = 10;
    // Set when N differs from the cached fraction, which forces recomputation.
    bool forced_ = false;
    float dt_ = 0.0F;
    // The time step in output units, used by the ensemble routines.
    float dto_ = 0.0F;
    float prob_ = 0.0F;
};

bool EnsembleRequest::check_request() {
    // Both checks run, so a bad quantity and a bad statistic code each write a message. For
    // example, iqnt 0 with istatopt 16 gives two messages.
    if (iqnt_ < 1 || iqnt_ > 48) {
        core::write(6, msg::ENS_BAD_IQNT, msg::ENS_BAD_IQNT_TEXT, iqnt_);
        ierr_ = 1;
    } else if (!EnsembleQuantityAvailable(iqnt_)) {
        // The forces in ship-fixed axes and the point tables are offered by no record, and
        // a quantity the file lacks by none of its records: refused, never in silence.
        core::write(6, "(1x,a)", msg::ENS_NOT_HELD);
        ierr_ = 1;
    }
    // Codes 15 to 17 get their own message; other codes above 14 are refused unless they are 24.
    if (istatopt_ >= 15 && istatopt_ <= 17) {
        core::write(6, "(1x,a)", msg::ENS_ERR494);
        ierr_ = 1;
        return false;
    }
    if (istatopt_ > 14 && istatopt_ != 24) {
        core::write(6, "(1x,a)", msg::ENS_ERR496);
        ierr_ = 1;
        return false;
    }
    // A quantity error set above still ends the request here.
    return ierr_ != 1;
}

bool EnsembleRequest::ask_probability() {
    // Asked only in the interactive form and only for the negative options, which need intervals.
    if (!interactive_ || istatopt_ >= 0) return true;
    float p = 0.0F;
    if (!AskProbability(p)) {
        ierr_ = 1;
        return false;
    }
    // A change of more than 1e-5 lowers every component's state to at most 1. The estimates
    // without intervals stay cached, but the next interval request recomputes.
    if (std::fabs(ps_.confidence_level - p) > 1.0e-5F && s_.stat_qnt > 0) {
        for (int& st : s_.comp_state) st = std::min(st, 1);
    }
    ps_.confidence_level = p;
    return true;
}

bool EnsembleRequest::ask_output() {
    // Computation only (-2) asks for no output.
    if (!interactive_ || istatopt_ < -1) return true;
    core::write_line(6, "");
    core::write(6, "(1x,a)", msg::STAT_FILE_PROMPT);
    core::write(6, "(1x,a)", msg::BLANK_FOR_SCREEN);
    // An empty name is replaced by one blank before OPNFIL is called.
    if (tw_.ensemble_file.empty()) tw_.ensemble_file.assign(1, ' ');
    int lname = 0, mode = 1, status = 0;
    core::OPNFIL(5, 6, ENSEMBLE_UNIT, " ", tw_.ensemble_file, " ", lname, mode, " ", {}, status);
    // Status 1 aborts the request; status 0 sends the table to the opened file, and any other
    // status sends it to the screen.
    if (status == 1) {
        ierr_ = 1;
        return false;
    }
    out_ = status == 0 ? ENSEMBLE_UNIT : 6;
    // On quit AskSeparator has already closed the file.
    if (!AskSeparator(out_)) {
        ierr_ = 1;
        return false;
    }
    sep_ = ps_.column_delimiter;
    return true;
}

bool EnsembleRequest::prepare_data() {
    // Keys first, so that a changed key drops the cache before the held quantity is trusted.
    RefreshEnsembleKeys();
    // The same quantity keeps its gathered data and whatever statistics remain cached.
    if (s_.stat_qnt == iqnt_) return true;
    // Data are gathered with the skips applied and reduced to one exponent per component.
    if (!SetEnsembleData(iqnt_, 1, true)) return fail(true);
    // Statistics of another quantity are dropped before the tables are sized for this one.
    FreeEnsembleStats();
    s_.allocate(ensemble_data().ncomp, record_list().nrec);
    s_.stat_qnt = iqnt_;
    return true;
}

bool EnsembleRequest::select_components() {
    const int ncomp = ensemble_data().ncomp;
    // icomp 0 selects every component, a valid index selects one, and any other value fails.
    if (icomp_ == 0) {
        sel_ = {1, ncomp};
    } else if (icomp_ >= 1 && icomp_ <= ncomp) {
        sel_ = {icomp_, icomp_};
    } else {
        core::write(6, "(1x,a)", msg::ENS_BAD_CURVE);
        return fail(true);
    }
    // Intervals are wanted for the negative options or when lci is set.
    want_ci_ = istatopt_ < 0 || lci_;
    // Record statistics are wanted for computation only or when lrec is set.
    want_rec_ = istatopt_ == -2 || lrec_;
    option_ = want_ci_ ? 1 : 3;
    peak_option_ = want_ci_ ? 0 : 1;
    // For example, istatopt 9 with nfrac 20 gives N 20, while istatopt 1 gives 10.
    N_ = (istatopt_ >= 8 && istatopt_ <= 11) ? nfrac_ : 10;
    forced_ = N_ != s_.stat_nfrac;
    dt_ = config::control_data().DTH;
    dto_ = dt_ * plots::output_scale_factors().time_scale;
    prob_ = ps_.confidence_level;
    return true;
}

// next is the state left afterwards: 1 means ensemble estimates, 2 ensemble with intervals, 3
// records and ensemble without intervals, 4 both with intervals. For example, state 2 under a
// request for intervals and records computes the records only, since the ensemble's intervals are
// held, and moves to 4.
void EnsembleRequest::wanted(int c, bool& records, bool& ensemble, int& next) const {
    const int st = s_.comp_state[static_cast<std::size_t>(c - 1)];
    records = ensemble = false;
    if (!want_ci_ && !want_rec_) {
        ensemble = forced_ || st <= 0;
        next = 1;
    } else if (!want_ci_) {
        records = ensemble = forced_ || (st != 3 && st != 4);
        next = 3;
    } else if (!want_rec_) {
        ensemble = forced_ || (st != 2 && st != 4);
        next = 2;
    } else {
        records = forced_ || st != 4;
        ensemble = forced_ || (records && st != 2);
        next = 4;
    }
}

void EnsembleRequest::compute_records(int c) {
    const EnsembleData& d = ensemble_data();
    // The component block, with each record starting at a multiple of maxstep.
    const std::span<const float> x = d.component(c);
    EnsembleStatsData& s = s_;
    for (int irec = 1; irec <= d.nrec(); ++irec) {
        const std::span<const float> r = x.subspan(static_cast<std::size_t>(irec - 1) * static_cast<std::size_t>(d.maxstep),
                                                   static_cast<std::size_t>(d.np[static_cast<std::size_t>(irec - 1)]));
        RecordStats rs;
        // Mean, variance and standard deviation of one record, with intervals when option_ is 1.
        CalcRecordStats(option_, r, dt_, prob_, 6, 0, rs, ierr_);
        s.rec_xm(c, irec) = rs.xm;
        s.rec_xv(c, irec) = rs.xv;
        s.rec_xs(c, irec) = rs.xs;
        s.rec_xmci(c, irec) = rs.xmci;
        s.rec_xvci(c, irec) = rs.xvci;
        s.rec_xsci(c, irec) = rs.xsci;
        RecordPeakStats pk;
        // Record peak statistics always use the 1/3rd fraction.
        CalcRecordPeakStats(3, peak_option_, r, d.maxstep, dt_, prob_, 6, 0, pk, ierr_);
        s.rec_xpk3(c, irec) = pk.xpkN;
        s.rec_xpk3b(c, irec) = pk.xpkNb;
        s.rec_xpk3t(c, irec) = pk.xpkNt;
        s.rec_xpk3ci(c, irec) = pk.xpkNci;
        s.rec_xpk3bci(c, irec) = pk.xpkNbci;
        s.rec_xpk3tci(c, irec) = pk.xpkNtci;
    }
    // The exponent is copied so that estimate scales these held values.
    s.exponent[static_cast<std::size_t>(c - 1)] = d.exponent[static_cast<std::size_t>(c - 1)];
}

void EnsembleRequest::compute_ensemble(int c) {
    const EnsembleData& d = ensemble_data();
    const std::span<const float> x = d.component(c);
    EnsembleStatsData& s = s_;
    const auto ci = static_cast<std::size_t>(c - 1);
    EnsembleStatsResult es;
    // Pools all records, using each one's np points.
    CalcEnsembleStats(option_, d.np, d.maxstep, x, dto_, prob_, ps_.ci_nrec_many, 6, 0, es, ierr_);
    s.ens_xme[ci] = es.xme;
    s.ens_xve[ci] = es.xve;
    s.ens_xse[ci] = es.xse;
    s.ens_xmeci[ci] = es.xmeci;
    s.ens_xveci[ci] = es.xveci;
    s.ens_xseci[ci] = es.xseci;
    s.ens_xmin[ci] = es.xmin;
    s.ens_xmax[ci] = es.xmax;
    RecordPeakStats p3, pN;
    CalcEnsemblePeakStats(3, peak_option_, d.np, d.maxstep, x, dto_, prob_, 6, 0, p3, ierr_);
    // The second call uses the request's N, which the N rows show.
    CalcEnsemblePeakStats(N_, peak_option_, d.np, d.maxstep, x, dto_, prob_, 6, 0, pN, ierr_);
    s.ens_xpk3e[ci] = p3.xpkN;
    s.ens_xpk3be[ci] = p3.xpkNb;
    s.ens_xpk3te[ci] = p3.xpkNt;
    s.ens_xpk3eci[ci] = p3.xpkNci;
    s.ens_xpk3beci[ci] = p3.xpkNbci;
    s.ens_xpk3teci[ci] = p3.xpkNtci;
    s.ens_xpkNe[ci] = pN.xpkN;
    s.ens_xpkNbe[ci] = pN.xpkNb;
    s.ens_xpkNte[ci] = pN.xpkNt;
    s.ens_xpkNeci[ci] = pN.xpkNci;
    s.ens_xpkNbeci[ci] = pN.xpkNbci;
    s.ens_xpkNteci[ci] = pN.xpkNtci;
    // Recording N clears forced_ for the next request with the same N.
    s.stat_nfrac = N_;
    s.exponent[ci] = d.exponent[ci];
}

void EnsembleRequest::compute() {
    bool announced = false;
    for (int c = sel_.cfirst; c <= sel_.clast; ++c) {
        bool records = false, ensemble = false;
        int next = 0;
        wanted(c, records, ensemble, next);
        if (!records && !ensemble) continue;
        // The state is set before computing; settle_failure drops everything if a routine fails.
        s_.comp_state[static_cast<std::size_t>(c - 1)] = next;
        if (!announced) {
            // The progress message is written once, before the first component computed.
            core::write(6, "(1x,a,$)", want_ci_ ? msg::ENS_COMPUTING_CI : msg::ENS_COMPUTING);
            announced = true;
        }
        if (records) compute_records(c);
        if (ensemble) compute_ensemble(c);
    }
    // The line is closed only if something was computed.
    if (announced) core::write_line(6, msg::ENS_DONE);
}

bool EnsembleRequest::settle_failure() {
    if (ierr_ != 1) return true;
    // An error from any statistic routine drops the whole cache and removes the file.
    FreeEnsembleStats();
    close_out(true);
    return false;
}

bool EnsembleRequest::values_finite() {
    // One code for a single statistic; otherwise every code from 1 to 24, skipping those that have
    // no value.
    const bool one = istatopt_ >= 1;
    // The records are checked only when lrec is set; irec 0 is the ensemble.
    const int last_rec = lrec_ ? record_list().nrec : 0;
    for (int c = sel_.cfirst; c <= sel_.clast; ++c) {
        for (int code = one ? istatopt_ : 1; code <= (one ? istatopt_ : 24); ++code) {
            for (int irec = 0; irec <= last_rec; ++irec) {
                Estimate x;
                if (!estimate(s_, code, c, irec, x)) continue;
                const std::string where = irec == 0 ? "in the ensemble" : "in record " + std::to_string(irec);
                const std::string what = StatisticName(code, c);
                // The values the layout writes: the estimate, with its bounds in the interval
                // layouts, and its half-width in the table of intervals.
                std::vector<double> shown{x.e};
                // Bounds are checked only where the layout writes them.
                if ((lci_ || istatopt_ == -1) && x.has_h) shown.insert(shown.end(), {low_of(x), x.e + x.h});
                if (istatopt_ == -1) shown.push_back(x.h);
                // HeldForTable reports the first value single precision cannot hold, and this
                // check then stops.
                if (std::all_of(shown.begin(), shown.end(), [&](double v) { return HeldForTable(v, what, where); }))
                    continue;
                // The cache and the file are both dropped, so no partial table remains.
                FreeEnsembleStats();
                return fail(true);
            }
        }
    }
    return true;
}

void EnsembleRequest::write_table() {
    // The label is cut to nlabel characters, and a negative nlabel gives none.
    const std::string_view given =
        label_.substr(0, std::min<std::size_t>(label_.size(), static_cast<std::size_t>(std::max(nlabel_, 0))));
    // A blank label is treated as none, so no label line or separator is written.
    const std::string lab = has_text(given) ? std::string(given) : std::string();
    if (istatopt_ >= 1) {
        write_line_of(out_, istatopt_, lci_, lrec_, lab, sel_, sep_, ierr_);
    } else if (istatopt_ == 0) {
        write_all_table(out_, lrec_, lab, sel_, sep_);
    } else if (istatopt_ == -1) {
        write_ci_table(out_, sel_, sep_);
    } else {
        // Negative codes other than -1 reach here (-2 returns earlier) and are reported.
        core::write(6, msg::ENS_LOGIC, msg::ENS_LOGIC1_TEXT, istatopt_);
        ierr_ = 1;
    }
    // The finished table's file is kept.
    close_out(false);
}

void EnsembleRequest::report() {
    if (!interactive_) return;
    if (out_ != 6) {
        const std::string name =
            tw_.ensemble_file.substr(0, static_cast<std::size_t>(std::max(core::LASTNB(tw_.ensemble_file), 0)));
        core::say_written(name, "(1x,2a)", msg::ENS_WRITTEN, name);
    }
    // The pause follows screen output too.
    hit_return();
}

}  // namespace

void EnsembleStats(int istatopt, int nfrac, int iqnt, int icomp, int iunit, std::string_view label, int nlabel,
                   bool lci, bool lrec, int& ierr) {
    // The order matters: refusals precede the questions, keys and data precede the component
    // choice, and the label and the finite check follow a successful computation.
    EnsembleRequest r(istatopt, nfrac, iqnt, icomp, iunit, label, nlabel, lci, lrec, ierr);
    if (!r.check_request() || !r.ask_probability() || !r.ask_output()) return;
    if (!r.prepare_data() || !r.select_components()) return;
    r.compute();
    if (!r.settle_failure()) return;
    // The quantity label is set even for computation only.
    setqntlabel(iqnt);
    if (r.computed_only() || !r.values_finite()) return;
    r.write_table();
    r.report();
}

void setCIPlotData() {
    const plots::PlotState& ps = plots::plot_state();
    const EnsembleStatsData& s = ensemble_stats_data();
    const int nrec = record_list().nrec;
    std::vector<std::array<float, 3>>& cd = ci_plot_data().ciplot_data;
    std::vector<std::array<double, 3>>& wide = ci_plot_data().ciplot_wide;
    // One row per record, then a final row for the ensemble. For example, 3 records give rows for
    // records 1 to 3 and the ensemble in row 4.
    cd.assign(static_cast<std::size_t>(std::max(nrec, 0) + 1), {0.0F, 0.0F, 0.0F});
    wide.assign(cd.size(), {0.0, 0.0, 0.0});
    // A negative count leaves a single zero row.
    if (nrec < 0) return;
    const int c = std::max(ps.icomp, 1);
    if (ps.ci_statistic < 1 || ps.ci_statistic > 4) {
        // With no records, an invalid statistic just leaves the zero row.
        if (nrec == 0) return;
        core::write(6, msg::CI_BAD_STAT, msg::CI_BAD_STAT_TEXT, ps.ci_statistic);
        core::STOPRUN(1, "LOGIC ERROR in setCIPlotData");
    }
    // ciplot_stat 1..4: mean, standard deviation, variance, significant amplitude.
    static constexpr std::array<int, 4> kCode{1, 2, 3, 4};
    // The statistic chosen for the plot selects the estimate code.
    const int code = kCode[static_cast<std::size_t>(ps.ci_statistic - 1)];
    // A component without cached state leaves every row zero.
    if (c > static_cast<int>(s.comp_state.size())) return;
    for (int k = 1; k <= nrec + 1; ++k) {
        Estimate x;
        // Rows up to nrec read the record statistics; the last row reads the ensemble.
        estimate(s, code, c, k <= nrec ? k : 0, x);
        const auto r = static_cast<std::size_t>(k - 1);
        // Low, estimate and high in double, with the float row copied from them.
        wide[r] = {low_of(x), x.e, x.e + x.h};
        cd[r] = {static_cast<float>(wide[r][0]), static_cast<float>(wide[r][1]), static_cast<float>(wide[r][2])};
    }
}

}  // namespace zeview::stats
