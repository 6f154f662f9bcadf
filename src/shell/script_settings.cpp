// script_settings.cpp: the script commands whose whole work is a setting: table
// delimiter, output scale factors, coordinate convention, trimming and skipping of time
// steps, step increment, smoothing, histogram and statistics options, plot sizes, flags,
// background and the sensor view limits.
#include <array>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "analyses/analyses.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::shell::detail {
namespace {

// The number as written in the script: the word that GETNUMS ended on.
std::string written_number(const ScriptLine& s) {
    // Walks back from the read position over non-blank characters to the previous space or tab and
    // returns that slice; with "SMOOTH_NPT 3" and the position at 12, b stops at 11 and the result
    // is "3". The position is clamped to the line length first, so a position past the end still
    // yields the last word.
    const std::string_view line = s.line;
    int b = std::min(s.pos, static_cast<int>(line.size()));
    while (b > 0 && line[static_cast<std::size_t>(b - 1)] != ' ' && line[static_cast<std::size_t>(b - 1)] != '\t') --b;
    return std::string(line.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(std::max(0, s.pos - b))));
}

// A count of steps echoed in its (i5) field where that holds it, else whole.
std::string held(long long steps) { return core::held_count("(i5)", steps); }

// True when fewer steps were read than the output header planned, so the stored history ended
// early; both trim commands use this to choose between the abort trim and the end trim.
bool aborted_run() {
    return stats::current_record().store.last_step_read < outfile::output_header().steps_planned;
}

// One entry of a word-to-code table; several words may share one value as synonyms.
struct Word {
    std::string_view word;
    int value;
};

// The value of the first word of the table that equals `w`; false when none does.
template <std::size_t N>
bool look_up(const std::array<Word, N>& table, std::string_view w, int& value) {
    // Linear scan in table order; `value` is left untouched when no word matches.
    for (const Word& t : table) {
        if (t.word == w) {
            value = t.value;
            return true;
        }
    }
    return false;
}

// The scale-factor table of SET_OUTPUT_SCALE(S): old and new value of each factor changed.
struct ScaleRow {
    // Matched against the upper-cased token of SET_OUTPUT_SCALE.
    std::string_view name;
    // Padded column text used in the echoed old/new row.
    std::string_view label;
    std::string_view description;
    // Points into the output header, so writing through it changes the held factor.
    float* value;
    core::ErrorText refusal;  // a factor that is not positive scales nothing (NaN, Infinity or zeros)
};
// Rebuilt on each call from the current output header. The order GRAVOUT, RHOOUT, LENOUT, ANGOUT
// is the order of the four numbers of SET_OUTPUT_SCALES and of the indices used by scales_refused.
std::array<ScaleRow, 4> scale_rows() {
    outfile::OutputHeader& h = outfile::output_header();
    return {{{"GRAVOUT", "GRAVOUT", "  Gravity", &h.GRAVOUT, msg::GRAVOUT_POSITIVE},
             {"RHOOUT", "RHOOUT ", "  Water density", &h.RHOOUT, msg::RHOOUT_POSITIVE},
             {"LENOUT", "LENOUT ", "  Reference length", &h.LENOUT, msg::LENOUT_POSITIVE},
             {"ANGOUT", "ANGOUT ", "  Angular scale factor", &h.ANGOUT, msg::ANGOUT_POSITIVE}}};
}
// A factor the menu would refuse too: its message, result 4 (the script ends there).
bool scale_refused(const ScaleRow& r, float value, int& result) {
    // The negated test catches NaN, both infinities, zero and negatives in one condition.
    if (std::isfinite(value) && value > 0.0F) return false;
    empty();
    say(r.refusal.text());
    result = 4;
    return true;
}
// The four factors with VALUES in place of those held where given: refused, result 4, when
// they cannot give finite tables. Before a file is read the factors held are not set yet:
// they are then not tried together.
bool scales_refused(const std::array<std::optional<float>, 4>& values, int& result) {
    // Given values replace the held ones index by index; a factor not given keeps its held value
    // for the joint test.
    std::array<float, 4> f{};
    const std::array<ScaleRow, 4> rows = scale_rows();
    for (std::size_t k = 0; k < 4; ++k) f[k] = values[k].value_or(*rows[k].value);
    // Written as !(x > 0) so NaN also counts; any such factor skips the joint test and returns
    // false, leaving single-factor refusal to scale_refused.
    if (std::any_of(f.begin(), f.end(), [](float x) { return !(x > 0.0F); })) return false;
    // An empty reason means the four factors together are acceptable.
    const std::string why = plots::OutputScaleRefusal(f[0], f[1], f[2], f[3]);
    if (why.empty()) return false;
    empty();
    say(std::string(msg::SCALES_REFUSED.text()) + why);
    result = 4;
    return true;
}
// The first of the next COUNT words of the line that is a number single precision cannot
// hold (nan, inf, 1e39, 1e-40), which the number reader takes for no number at all:
// its own refusal, result 4. False when there is none.
bool unheld_number(const ScriptLine& s, int count, int& result) {
    // Scanning starts at the current read position and stops at s.n, the end of the command's own
    // text.
    std::size_t at = static_cast<std::size_t>(std::max(s.pos, 0));
    for (int k = 0; k < count && at < s.line.size(); ++k) {
        at = s.line.find_first_not_of(" \t,", at);
        if (at == std::string::npos || at >= static_cast<std::size_t>(s.n)) return false;
        const std::size_t end = std::min(s.line.find_first_of(" \t,", at), static_cast<std::size_t>(s.n));
        const std::string word = s.line.substr(at, end - at);
        at = end;
        char* stop = nullptr;
        const double x = std::strtod(word.c_str(), &stop);
        // Only a word strtod consumes completely is judged here; the first word that is not a
        // number ends the scan with false.
        if (stop != word.c_str() + word.size()) return false;  // not a number: the reader's case
        const double a = std::fabs(x);
        // Accepted when finite, no larger than the float maximum, and either zero or at least the
        // smallest normal float: "1e39" exceeds the maximum, "1e-40" falls below the normal
        // minimum, "0" passes.
        if (std::isfinite(x) && a <= std::numeric_limits<float>::max() && (a == 0.0 || a >= std::numeric_limits<float>::min()))
            continue;
        empty();
        say(core::fmt(msg::SCALE_NOT_HELD, word));
        result = 4;
        return true;
    }
    return false;
}
void scale_heading() {
    say("Changing output dimensionalization:");
    say("Factor        Old         New");
}
// Prints one row of the change table and then stores the new value. The old value must be
// formatted before the assignment or both columns would show the new one.
void scale_row(const ScaleRow& r, float value) {
    // Four decimals where the field holds them and they show the factor (1.025e-6 kg/mm3 is
    // no 0.0000), else the exponent form.
    const auto field = [](float v) {
        const float a = std::fabs(v);
        // Fixed four-decimal form for zero or magnitudes from 0.1 up to one million; 9.81 prints
        // as 9.8100, while 1.025e-6 and 5.0e7 take the exponent form.
        return core::fmt(a == 0.0F || (a >= 0.1F && a < 1.0e6F) ? "(f12.4)" : "(1pe12.4)", v);
    };
    core::write(6, "(1x,4a)", r.label, field(*r.value), field(value), r.description);
    *r.value = value;
}
// Recomputes the derived scales and frees the ensemble statistics, so no statistics held from
// before the change remain.
void scales_changed() {
    UpdateOutputScales();
    stats::FreeEnsembleStats();
}

// A command that sets one or two numbers: how many it needs, which values it takes and
// where they go. Missing numbers and values it does not take end it with result 4.
struct NumberSetting {
    // Compared with s.entry by number_setting.
    std::string_view entry;
    // How many numbers must be present; fewer ends the command with result 4.
    int count;
    // Predicate on the numbers read; false ends the command with result 4 before `set` runs.
    bool (*legal)(const Numbers& v);
    void (*set)(const Numbers& v);
    // Empty means the common illegal-arguments message, formatted with the command.
    std::string_view illegal = {};  // the refusal when it is not the common one
};

// A rate below one half would become 0, which the histogram and the autocorrelation cannot use.
bool rate(const Numbers& v) { return v[0] > 0.0F && rounded(v[0]) >= 1; }
// Both numbers must be strictly positive; NaN fails either comparison.
bool both_positive(const Numbers& v) { return v[0] > 0.0F && v[1] > 0.0F; }

// The rows of cmd_number_setting; each setter also raises the refresh flag of what it changes.
const NumberSetting kNumberSettings[] = {
    {"HISTOGRAM_SAMPLE_RATE", 1, rate,
     [](const Numbers& v) {
         plots::histogram_settings().hist_sampling = rounded(v[0]);
         plots::plot_state().hist_refresh = true;
     }},
    {"HISTOGRAM_PLOT_SIZE", 2, both_positive,
     [](const Numbers& v) {
         plots::histogram_settings().hist_width = v[0];
         plots::histogram_settings().hist_height = v[1];
         plots::plot_state().plot_size_refresh = true;
     }},
    {"ENSEMBLE_NMANY", 1, [](const Numbers& v) { return v[0] >= 0.0F; },
     [](const Numbers& v) {
         // The count is rounded, and the ensemble statistics are freed because they depend on it.
         plots::plot_state().ci_nrec_many = core::NINTR(v[0]);
         stats::FreeEnsembleStats();
     }},
    {"CONFIDENCE_PROBABILITY", 1, [](const Numbers& v) { return v[0] > 0.0F && v[0] <= 1.0F; },
     [](const Numbers& v) {
         // The predicate takes values in (0, 1]; exactly 1 is accepted, 0 is not.
         plots::plot_state().autocov_refresh = true;
         plots::plot_state().confidence_level = v[0];
     }},
    {"AUTOCORRELATION_SAMPLE_RATE", 1, rate,
     [](const Numbers& v) {
         plots::plot_state().autocov_refresh = true;
         plots::autocorrelation_data().autocov_sampling = rounded(v[0]);
     }},
    {"AUTOCORRELATION_CUTOFF", 1, [](const Numbers& v) { return v[0] > 0.0F && v[0] < 1.0F; },
     [](const Numbers& v) {
         plots::plot_state().autocov_refresh = true;
         // eac_iqnt and eac_icomp are zeroed together with the refresh flag.
         stats::ensemble_stats_data().eac_iqnt = 0;
         stats::ensemble_stats_data().eac_icomp = 0;
         // The predicate takes values strictly between 0 and 1.
         plots::plot_state().independence_level = v[0];
     }},
    {"PLOT_SIZE", 2, both_positive,
     [](const Numbers& v) {
         plots::PlotState& ps = plots::plot_state();
         ps.axis_xlen = v[0];
         ps.axis_ylen = v[1];
         ps.plot_size_refresh = true;
     },
     msg::SET_PLOT_SIZE_ILLEGAL.text()},  // refused with result 4: the script ends there
};

// Linear search of kNumberSettings; nullptr when no row has this entry.
const NumberSetting* number_setting(std::string_view entry) {
    for (const NumberSetting& n : kNumberSettings)
        if (n.entry == entry) return &n;
    return nullptr;
}

// A negative count of steps to trim.
void illegal_steps(const ScriptLine& s, int& result) {
    // Unlike most refusals in this file, a negative step count ends with result 5.
    empty();
    core::write(6, msg::ERR_ILLEGAL_STEPS, s.command);
    result = 5;
}

}  // namespace

// Any entry other than COMMA or TAB gives a space; this handler never refuses and never sets
// `result`.
void cmd_delimiter(ScriptLine& s, int& result) {
    char& d = plots::plot_state().column_delimiter;
    if (s.entry == "COMMA") d = ',';
    else if (s.entry == "TAB") d = '\t';
    else d = ' ';
}

void cmd_set_delimiter(ScriptLine& s, int& result) {
    std::string w = upper_trailing_word(s);
    // The word is cut to 80 characters before it is compared and echoed.
    if (w.size() > 80) w.resize(80);
    char& d = plots::plot_state().column_delimiter;
    if (w == "COMMA" || w == "COMMAS") {
        d = ',';
    } else if (w == "TAB" || w == "TABS") {
        d = '\t';
    } else if (w == "SPACE" || w == "SPACES") {
        d = ' ';
    } else {
        // Any other word leaves the delimiter as it was and ends with result 5.
        empty();
        say(core::fmt(msg::SET_INVALID_ARGUMENT, w, s.command));
        result = 5;
    }
}

void cmd_output_scale(ScriptLine& s, int& result) {
    const std::string name = upper_token(s);
    Numbers v{};
    // A number that float cannot hold is reported by unheld_number before needed_numbers sees it;
    // the short-circuit keeps the two messages from both appearing.
    if (!unheld_number(s, 1, result) && needed_numbers(s, 1, v, result) > 0) {
        const std::array<ScaleRow, 4> rows = scale_rows();
        const auto r = std::find_if(rows.begin(), rows.end(), [&](const ScaleRow& x) { return x.name == name; });
        std::array<std::optional<float>, 4> given{};
        // Only the named factor's slot is filled; the other three stay empty so the joint test
        // uses their held values.
        if (r != rows.end()) given[static_cast<std::size_t>(r - rows.begin())] = v[0];
        if (r == rows.end()) {
            invalid_argument(s, name, result);
        } else if (!scale_refused(*r, v[0], result) && !scales_refused(given, result)) {
            scale_heading();
            scale_row(*r, v[0]);
        }
    }
    // Runs on every path, including an unknown name, a missing number or a refusal.
    scales_changed();
}

void cmd_output_scales(ScriptLine& s, int& result) {
    Numbers v{};
    if (unheld_number(s, 4, result) || needed_numbers(s, 4, v, result) == 0) return;
    int k = 0;
    // The loop does not stop at the first refusal: each refused factor writes its own message and
    // sets result 4.
    for (const ScaleRow& r : scale_rows()) scale_refused(r, v[static_cast<std::size_t>(k++)], result);
    // The joint test runs only when all four passed on their own.
    if (result == 0) scales_refused({v[0], v[1], v[2], v[3]}, result);
    // Returning here before any scale_row keeps all four held factors unchanged when any one is
    // refused.
    if (result != 0) return;  // nothing changed
    scale_heading();
    k = 0;
    for (const ScaleRow& r : scale_rows()) scale_row(r, v[static_cast<std::size_t>(k++)]);
    scales_changed();
}

// Each group of words sets all six factors at once; an unknown word leaves them unchanged with
// result 5.
void cmd_convention(ScriptLine& s, int& result) {
    const std::string w = upper_trailing_word(s);
    std::array<float, 6>& c = plots::plot_state().conv_factor;
    if (w == "DEF" || w == "DEFAULT" || w == "ZUP" || w == "ZEMA") {
        c = {1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F};
    } else if (w == "MODEL" || w == "ZDOWN") {
        c = {1.0F, -1.0F, -1.0F, 1.0F, -1.0F, -1.0F};
    } else if (w == "CFD" || w == "XAFT" || w == "XDOWN") {
        c = {-1.0F, -1.0F, 1.0F, -1.0F, -1.0F, 1.0F};
    } else {
        empty();
        say(core::fmt(msg::SET_UNRECOGNIZED_OPTION, s.command));
        result = 5;
    }
}

void cmd_trim_steps(ScriptLine& s, int& result) {
    plots::PlotState& ps = plots::plot_state();
    outfile::TimeHistoryStore& st = stats::current_record().store;
    Numbers v{};
    // A second number, when given, is the end trim; with one number the end trim becomes 0.
    const int got = needed_numbers(s, -2, v, result);
    if (got == 0) return;
    ps.trim_begin = rounded(v[0]);
    ps.trim_end = got == 2 ? rounded(v[1]) : 0;
    if (ps.trim_begin < 0 || ps.trim_end < 0) {
        illegal_steps(s, result);
        return;
    }
    // With no record loaded the trims are only stored, for the next file read.
    if (st.NSTEP <= 0) return;  // the reader trims the next file read
    // Summed in long long so two large trims cannot overflow int. With NSTEP 100 and first_step 1,
    // 99 steps remain: trims of 50 and 50 are refused, 50 and 49 pass.
    if (static_cast<long long>(ps.trim_begin) + ps.trim_end > static_cast<long long>(st.NSTEP) - st.first_step) {
        empty();
        say(core::fmt(msg::SET_ALL_TRIMMED, s.command));
        result = 5;
    } else {
        // Counted from first_step_read, not from the current first step, so repeating the command
        // with 10 gives 11 each time instead of accumulating.
        st.first_step = st.first_step_read + ps.trim_begin;
        if (ps.trim_begin > 0)
            core::write(6, "(1x,2a)", held(ps.trim_begin), " steps trimmed from beginning of time history");
        // For a run that ended early, a larger abort trim replaces the end trim.
        if (aborted_run() && ps.trim_abort > ps.trim_end) {
            core::write(6, "(1x,2a)", held(ps.trim_abort), " steps trimmed from end of aborted time history");
            // With last_step_read 200 and trim_abort 30, NSTEP becomes 170; max keeps NSTEP at
            // least 1.
            st.NSTEP = std::max(1, st.last_step_read - ps.trim_abort);
        } else {
            if (ps.trim_end > 0)
                core::write(6, "(1x,2a)", held(ps.trim_end), " steps trimmed from end of time history");
            st.NSTEP = std::max(1, st.last_step_read - ps.trim_end);
        }
    }
}

void cmd_trim_abort(ScriptLine& s, int& result) {
    plots::PlotState& ps = plots::plot_state();
    outfile::TimeHistoryStore& st = stats::current_record().store;
    Numbers v{};
    if (needed_numbers(s, 1, v, result) == 0) return;
    ps.trim_abort = rounded(v[0]);
    if (ps.trim_abort < 0) {
        illegal_steps(s, result);
        return;
    }
    // The new value is stored in any case, but is applied now only to a loaded record that ended
    // early.
    if (st.NSTEP > 0 && aborted_run()) {
        // The larger of the abort trim and the end trim is taken; when they are equal the end trim
        // branch gives the same count.
        if (ps.trim_abort > ps.trim_end) {
            core::write(6, "(1x,3a)", "Trimming", held(ps.trim_abort),
                        " steps from end of time history for aborted case");
            st.NSTEP = std::max(1, st.last_step_read - ps.trim_abort);
        } else {
            st.NSTEP = std::max(1, st.last_step_read - ps.trim_end);
        }
    }
}

void cmd_set_steps(ScriptLine& s, int& result) {
    outfile::TimeHistoryStore& st = stats::current_record().store;
    Numbers v{};
    const int got = needed_numbers(s, -2, v, result);
    if (got == 0) return;
    // Nothing loaded (none read yet, or the last read failed) holds no steps: the range of a
    // record that is gone must not come back.
    const bool loaded = st.NSTEP > 0;
    // With nothing loaded both bounds are 0, so the command sets first_step and NSTEP to 0.
    const int first_read = loaded ? st.first_step_read : 0;
    const int last_read = loaded ? st.last_step_read : 0;
    const int first = rounded(v[0]);
    // The first step is clamped into [first_read, last_read]: with 1 and 500, a request of 0 gives
    // 1 and a request of 900 gives 500.
    st.first_step = first < first_read ? first_read : std::min(first, last_read);
    if (got == 2) {
        const int last = rounded(v[1]);
        // A last step of 0 or past the end gives last_read; otherwise it is at least the first
        // step, so first 100 and last 50 give NSTEP 100.
        st.NSTEP = (last == 0 || last > last_read) ? last_read : std::max(last, st.first_step);
    } else {
        st.NSTEP = last_read;
    }
    core::write(6, "(1x,4a)", "Output set to time steps", held(st.first_step), " to", held(st.NSTEP));
}

void cmd_skip_steps(ScriptLine& s, int& result) {
    plots::PlotState& ps = plots::plot_state();
    Numbers v{};
    const int got = needed_numbers(s, -2, v, result);
    if (got == 0) return;
    // Checked in double before rounding: the statistics add one to the skip and sum both.
    for (int k = 0; k < got; ++k) {
        // Written as !(x <= max) so NaN is refused too.
        if (!(static_cast<double>(v[static_cast<std::size_t>(k)]) <= plots::MAX_SKIP_STEPS)) {
            empty();
            core::write(6, msg::ERR_SKIP_RANGE, plots::MAX_SKIP_STEPS);
            result = 5;
            return;
        }
    }
    // A negative request lets the reader choose the skip of each file read later; the record
    // in use skips none.
    ps.skip_begin_request = rounded(v[0]);
    ps.skip_begin = std::max(ps.skip_begin_request, 0);
    if (got == 1) {
        // A single number also resets the terminal skip to 0.
        ps.skip_end = 0;
        core::write(6, "(1x,2a)", "Setting # of initial time steps to skip in statistical calculations to",
                    held(ps.skip_begin));
    } else {
        // A negative terminal skip is clamped to 0; no request is kept for it.
        ps.skip_end = std::max(rounded(v[1]), 0);
        say("Setting # of initial and terminal time steps to skip in");
        core::write(6, "(1x,5a)", "statistical calculations to", held(ps.skip_begin), " and", held(ps.skip_end),
                    ", respectively");
    }
}

void cmd_stat_steps(ScriptLine& s, int& result) {
    plots::PlotState& ps = plots::plot_state();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    Numbers v{};
    // The numbers are read before the loaded check; with no data DataLoaded's false ends the
    // command with result 5 before the count is tested.
    const int got = numbers(s, 2, v);
    if (!DataLoaded(s.command)) {
        result = 5;
        return;
    }
    if (got < 2) {
        insufficient(s, result);
        return;
    }
    const int first = rounded(v[0]);
    const int last = rounded(v[1]);
    if (last < first || first <= 0) {
        empty();
        say(core::fmt(msg::SET_ILLEGAL_RANGE, s.command));
        // The second line names first > last when that holds: first 3 and last 2 give the "after
        // terminal" line, while first 0 and last 5 give the "cannot be zero" line.
        say(first > last ? "        Initial time step of range after terminal step"
                         : "        Initial time step of range cannot be zero");
        result = 5;
        return;
    }
    // Converted to skip counts against NSTEP: with NSTEP 1000 and range 101 to 900, skip_begin is
    // 100 and skip_end is 100, echoed as 101 through 900; a last step past NSTEP skips none at the
    // end.
    ps.skip_begin = std::min(first, st.NSTEP) - 1;
    ps.skip_end = last < st.NSTEP ? st.NSTEP - last : 0;
    core::write(6, "(1x,4a)", "Setting time step range for statistical calculations to: ", held(ps.skip_begin + 1),
                " through", held(st.NSTEP - ps.skip_end));
}

void cmd_step_increment(ScriptLine& s, int& result) {
    Numbers v{};
    const int got = needed_numbers(s, -2, v, result);
    if (got == 0) return;
    // Two numbers end the command with no message and no change to `result`.
    if (got == 2) return;  // two numbers: nothing is changed
    const int inc = rounded(v[0]);
    if (inc <= 0) {
        empty();
        say(core::fmt(msg::SET_INVALID_VALUE, s.command));
        result = 5;
        return;
    }
    // Stored in the output header.
    outfile::output_header().step_increment = inc;
    core::write(6, "(1x,2a)", "Setting output step increment to ", held(inc));
}

void cmd_plot_stats(ScriptLine& s, int& result) {
    // Twenty-one words mapped to the five codes 0 to 4; any other word goes to invalid_argument
    // with the setting unchanged.
    static const std::array<Word, 21> table{{
        {"OFF", 0}, {"NONE", 0},
        {"1/3RD", 1}, {"1/3", 1}, {"3", 1}, {"SIGNIFICANT", 1}, {"SIG", 1}, {"ON", 1},
        {"1/10TH", 2}, {"1/10", 2}, {"10", 2},
        {"STDEV", 3}, {"ST.DEV", 3}, {"RMS", 3}, {"VAR", 3}, {"VARIANCE", 3},
        {"MIN", 4}, {"MAX", 4}, {"MINIMUM", 4}, {"MAXIMUM", 4}, {"MINMAX", 4},
    }};
    const std::string w = upper_trailing_word(s);
    int value = 0;
    if (look_up(table, w, value)) {
        plots::plot_state().stats_overlay = value;
    } else {
        invalid_argument(s, w, result);
    }
}

void cmd_smooth_data(ScriptLine& s, int& result) {
    const std::string w = upper_trailing_word(s);
    int& option = plots::plot_state().smooth_option;
    if (w == "OFF" || w == "NONE") {
        option = 0;
        return;
    }
    if (w == "ON") {
        option = 3;
        return;
    }
    int next = 0;
    // A word STRTOR reads as a number (next not -1) is rounded and taken when it is 0 to 3: "2.4"
    // gives 2, while "4" is refused.
    const float x = core::STRTOR(w, 1, next);
    if (next != -1) {
        const int k = core::NINTR(x);
        if (k >= 0 && k <= 3) {
            option = k;
            return;
        }
    }
    invalid_argument(s, w, result);
}

void cmd_smooth_npt(ScriptLine& s, int& result) {
    Numbers v{};
    if (needed_numbers(s, 1, v, result) == 0) return;
    const int width = core::NINTR(v[0]);
    // A window of at least 5 is stored; smaller values are reported while `result` stays
    // unchanged.
    if (width >= 5) {
        plots::plot_state().smooth_window = width;
    } else {  // reported; the script goes on with the window unchanged
        empty();
        // written_number depends on s.pos still being just past the number that needed_numbers
        // read.
        core::write(6, msg::ERR_SCRIPT_INVALID_ARGUMENT, s.command, written_number(s));
        went_on_after_failure();
    }
}

void cmd_smooth_input(ScriptLine& s, int& result) {
    // The position before the numbers are read, so the refusal can echo the arguments as typed.
    const int from = s.pos;
    Numbers v{};
    if (needed_numbers(s, 2, v, result) == 0) return;
    const int option = core::NINTR(v[0]);
    const int width = core::NINTR(v[1]);
    // Option 1 is taken with any width, option 3 only with width 5 or more: (1, 0) runs, while (3,
    // 4) and (2, 9) are refused.
    if (option == 1 || (option == 3 && width >= 5)) {
        stats::SmoothInput(option, width);
        return;
    }
    // Reported; the script goes on with the histories as they are.
    std::string typed = s.line.substr(static_cast<std::size_t>(std::min(from, static_cast<int>(s.line.size()))),
                                      static_cast<std::size_t>(std::max(0, s.pos - from)));
    // Leading blanks and tabs of the typed slice are removed before it is echoed.
    typed.erase(0, std::min(typed.find_first_not_of(" \t"), typed.size()));
    empty();
    core::write(6, msg::ERR_SCRIPT_INVALID_ARGUMENT, s.command, typed);
    went_on_after_failure();
}

void cmd_histogram_word(ScriptLine& s, int& result) {
    static const std::array<Word, 7> data{{{"ALL", 0}, {"SIGNED", 0}, {"SIG", 0}, {"ABSOLUTE", 1}, {"ABS", 1},
                                           {"POSITIVE", 2}, {"POS", 2}}};
    static const std::array<Word, 7> style{{{"LINED", 0}, {"CURVE", 0}, {"LINE", 0}, {"FILLED", 1}, {"FILL", 1},
                                            {"OUTLINED", 2}, {"OUTLINE", 2}}};
    static const std::array<Word, 16> overlay{{{"OFF", 0}, {"NONE", 0}, {"UNI", 1}, {"UNIFORM", 1}, {"NORM", 2},
                                               {"NORMAL", 2}, {"GAUSSIAN", 2}, {"GAUSS", 2}, {"GRAMM-CHARLIER", 3},
                                               {"GRAMM", 3}, {"GC", 3}, {"G-C", 3}, {"RAYLEIGH", 4}, {"RAY", 4},
                                               {"EXPONENTIAL", 5}, {"EXP", 5}}};
    static const std::array<Word, 5> yaxis{{{"N/NTOT", 0}, {"RATIO", 0}, {"N", 1}, {"TOTAL", 1}, {"COUNT", 1}}};
    plots::HistogramSettings& hs = plots::histogram_settings();
    const std::string w = upper_trailing_word(s);
    int value = 0;
    bool ok = false;
    // Each entry has its own table; any entry other than the three named here uses the y-axis
    // table.
    if (s.entry == "HISTOGRAM_DATA") {
        // The assignment inside the test stores the value only on a match.
        if ((ok = look_up(data, w, value))) hs.hist_data = value;
    } else if (s.entry == "HISTOGRAM_STYLE") {
        if ((ok = look_up(style, w, value))) hs.hist_style = value;
    } else if (s.entry == "HISTOGRAM_DIST_OVERLAY") {
        if ((ok = look_up(overlay, w, value))) hs.hist_distribution = value;
    } else {
        if ((ok = look_up(yaxis, w, value))) hs.hist_vscale = value;
    }
    if (!ok) invalid_argument(s, w, result);
}

void cmd_ndtf(ScriptLine& s, int& result) {
    Numbers v{};
    // A missing number ends with result 4, while a negative one ends with result 5; zero is
    // accepted.
    if (numbers(s, 1, v) <= 0) {
        say_failure(std::string(msg::SET_MISSING_ARGUMENT.text()) + s.command);
        result = 4;
        return;
    }
    if (v[0] < 0.0F) {
        say(core::fmt(msg::SET_NEGATIVE, s.command));
        result = 5;
        return;
    }
    plots::OutputScaleFactors& f = plots::output_scale_factors();
    (s.entry == "SET_LENGTH_NDTF" ? f.ndtf_length : f.ndtf_beam) = v[0];
}

void cmd_clear_ensemble(ScriptLine& s, int& result) { stats::FreeRecords(); }

// Drives every command listed in kNumberSettings: it counts the numbers, tests them, then applies
// them, in that order, so nothing is stored unless both tests pass.
void cmd_number_setting(ScriptLine& s, int& result) {
    const NumberSetting* n = number_setting(s.entry);
    // Returns with `result` untouched when the entry has no row.
    if (n == nullptr) return;  // every command of this handler has a row
    Numbers v{};
    if (numbers(s, n->count, v) < n->count) {
        say(core::fmt(msg::SET_INSUFFICIENT, s.command));
        result = 4;
        return;
    }
    if (!n->legal(v)) {
        say(n->illegal.empty() ? core::fmt(msg::SET_ILLEGAL_ARGUMENTS, s.command)
                               : std::string(n->illegal));
        result = 4;
        return;
    }
    n->set(v);
}

void cmd_yes_no(ScriptLine& s, int& result) {
    plots::PlotState& ps = plots::plot_state();
    // PLOT_GRID and MATCH_SCALES pick their own flags; every other entry sets hull_outline.
    bool& flag = s.entry == "PLOT_GRID" ? ps.plot_grid : s.entry == "MATCH_SCALES" ? ps.preserve_scale : ps.hull_outline;
    const std::string w = upper_trailing_word(s);
    // Only prefixes are tested: "ON" and "YES" give true, "OFF" (its first two letters are not ON)
    // and "NO" give false; "ONE" also counts as on.
    if (w.substr(0, 2) == "ON" || w.substr(0, 1) == "Y") {
        flag = true;
    } else if (w.substr(0, 3) == "OFF" || w.substr(0, 1) == "N") {
        flag = false;
    } else if (w.find_first_not_of(' ') == std::string::npos) {
        // Also reached by an empty word, since find_first_not_of on an empty string returns npos.
        flag = true;  // no word on its line
    } else {
        say(core::fmt(msg::SET_ILLEGAL_VALUE, s.entry, w));
        result = 4;
    }
}

void cmd_background(ScriptLine& s, int& result) {
    int& mode = plots::plot_state().background_mode;
    // The WHITE entry gives 3; for other entries the command word REVERSE gives 1, and any other
    // gives 2.
    if (s.entry == "WHITE") {
        mode = 3;
    } else {
        mode = s.command == "REVERSE" ? 1 : 2;
    }
}

void cmd_sensor_view_limit(ScriptLine& s, int& result) {
    Numbers v{};
    if (needed_numbers(s, 1, v, result) == 0) return;
    analyses::SensorViewSettings& sv = analyses::sensor_view_settings();
    // EARTH_RADIUS is widened to double; every other entry sets the maximum visible height.
    if (s.entry == "EARTH_RADIUS") {
        sv.earth_radius = static_cast<double>(v[0]);
    } else {
        sv.max_visible_height = v[0];
    }
}

}  // namespace zeview::shell::detail
