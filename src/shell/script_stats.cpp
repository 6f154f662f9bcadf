// script_stats.cpp: the quantity argument of the script commands, the commands that
// write tables of the current record (WRITE_HISTORY and WRITE_STAT) and the plot commands
// of time histories and the trajectory (PLOT_HISTORY, PLOT_TRAJECTORY).
//
// A table written to a file by a script is written on the command's own unit, which the
// command closes; a file the command did not create (an APPEND, or one that was there) is
// never deleted, so that several tables written to one file all stay.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "core/command_files.hpp"
#include "core/files.hpp"
#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "graphics/graphics.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "stats/crossings.hpp"
#include "stats/ensemble.hpp"
#include "stats/histogram.hpp"
#include "stats/point_motion.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::shell::detail {
namespace {

// The quantity words of the script and the quantity each names.
struct QuantityWord {
    const char* word;
    int quantity;
};
constexpr std::array<QuantityWord, 53> kQuantityWords{{
    {"MOT", 1},         {"VEL", 2},        {"ACC", 3},         {"UMOT", 4},       {"VSHIP", 5},
    {"FTOT", 6},        {"FHYD", 7},       {"FLIN", 8},        {"FNONLIN", 9},    {"FHSFK", 10},
    {"FOTH", 11},       {"FEXT", 12},      {"VSF", 13},        {"VBM", 14},       {"HSF", 15},
    {"HBM", 16},        {"AXF", 17},       {"TRM", 18},        {"VSFY", 19},      {"VBMY", 20},
    {"HSFY", 21},       {"HBMY", 22},      {"AXFY", 23},       {"TRMY", 24},      {"WAV", 25},
    {"WAV0", 26},       {"POINT_MOT", 27}, {"POINT_VEL", 28},  {"POINT_ACC", 29}, {"POINT_REL", 30},
    {"POINT_VIN", 31},  {"POINT_VING", 32}, {"VMNVR", 33},     {"KIVO_MOT", 34},  {"KIVO_SEA", 35},
    {"POINT_ALL", 36},  {"POINT_ALL1", 37}, {"POINT_ALLI", 38}, {"VELG", 39},     {"PMG", 1},
    {"VMG", 2},         {"VMGG", 39},      {"VELS", 5},        {"ACCG", 40},      {"SEA", 35},
    {"FTOTS", 41},      {"FHYDS", 42},     {"FLINS", 43},      {"FNONLINS", 44},  {"FHSFKS", 45},
    {"FOTHS", 46},      {"FEXTS", 47},     {"POINT_MISS", 48},
}};

const std::vector<std::string>& quantity_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const QuantityWord& w : kQuantityWords) v.emplace_back(w.word);
        return v;
    }();
    return names;
}

// The next word of the command's own line as typed (first ten characters); blank when the
// line holds none.
std::string typed_word(const ScriptLine& s) {
    if (s.pos >= s.n) return " ";
    const int b = core::NEXTNB(s.line, s.pos + 1);
    if (b < 1 || b > s.n) return " ";
    const int e = core::NEXTWE(s.line, b);
    return s.line.substr(static_cast<std::size_t>(b - 1), static_cast<std::size_t>(std::min(e - b + 1, 10)));
}

// The quantity word among WORDS (its number from 1 in I, the word as typed in Q); false
// after a refusal (ALL, or a word that is not there), with `result` set.
bool quantity_word(ScriptLine& s, const std::vector<std::string>& words, QuantityArg& q, int& i, int& result) {
    q.typed = typed_word(s);
    i = -1;
    core::QNTSPEC(s.unit, s.line, s.n, s.f, s.pos, words, i);
    s.upper = s.line;
    core::UPPERC(s.upper);
    if (i < 0) {
        result = 4;
        return false;
    }
    if (i == 0) {
        core::write(6, msg::ERR_OPTION_ALL, s.command);
        result = 4;
        return false;
    }
    return true;
}

// The motion of the point of numbers 1 to 3 over the current record; it stays computed
// whatever the command does next.
void point_motion(const Numbers& v, QuantityArg& q) {
    q.point = true;
    q.xyz = {v[0], v[1], v[2]};
    stats::NodePointMot(q.xyz);
}

// The commands over the ensemble compute the point's motion for every record as well.
void ensemble_point_motion(const QuantityArg& q) {
    if (q.point) stats::NodePointMotEnsm(q.xyz);
}

}  // namespace

bool read_quantity(ScriptLine& s, bool with_component, QuantityArg& q, int& result) {
    int i = 0;
    if (!quantity_word(s, quantity_names(), q, i, result)) return false;
    const QuantityWord& w = kQuantityWords[static_cast<std::size_t>(i - 1)];
    q.table = w.word;
    q.quantity = w.quantity;
    Numbers v{};
    if (q.quantity == 48) {
        if (numbers(s, 8, v) < 8) {
            core::write(6, msg::ERR_MISSILE_INSUFFICIENT, s.command);
            result = 5;
            return false;
        }
        if (rounded(v[3]) != 1) {
            core::write(6, msg::ERR_MISSILE_OPTION, s.command);
            result = 5;
            return false;
        }
        plots::PlotState& ps = plots::plot_state();
        ps.missile_mode = 1;
        for (int k = 0; k < 4; ++k) ps.missile_coef[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(4 + k)];
        q.component = 0;
        if (stats::PointOutOfRange({v[0], v[1], v[2]})) {
            result = 4;
            return false;
        }
        point_motion(v, q);
        return true;
    }
    if (std::string_view(w.word).starts_with("POINT")) {
        const int want = with_component ? 4 : 3;
        if (numbers(s, want, v) < want) {
            core::write(6, msg::ERR_POINT_INSUFFICIENT, s.command);
            result = 5;
            return false;
        }
        q.component = with_component ? rounded(v[3]) : 0;
        if (stats::PointOutOfRange({v[0], v[1], v[2]})) {
            result = 4;
            return false;
        }
        point_motion(v, q);
        return true;
    }
    if (with_component) {
        if (numbers(s, 1, v) < 1) {
            core::write(6, msg::ERR_QNT_INSUFFICIENT, s.command);
            result = 4;
            return false;
        }
        // -1 rounds to 0 (all); a component below that is the selection's to refuse.
        q.component = rounded(v[0]);
    }
    return true;
}

namespace {

// The quantity word of an impulsive-motion file: TADM or FIRF (ALL refused).
bool read_impulsive_quantity(ScriptLine& s, QuantityArg& q, int& result) {
    static const std::vector<std::string> impulsive{"TADM", "FIRF"};
    int i = 0;
    if (!quantity_word(s, impulsive, q, i, result)) return false;
    q.quantity = i;
    return true;
}

// The statistic word of a command: its code and N, and whether a suffix "_CI" asked for
// confidence intervals; an unknown word writes its message and sets the result 4. `shown`:
// the word as messages show it, upper-cased and without the suffix.
void read_stat_word(ScriptLine& s, int& code, int& nfrac, bool& ci, int& result, std::string* shown = nullptr) {
    std::string word = token(s);
    ci = false;
    if (word.size() >= 4) {
        for (const char* suffix : {"_CI", "_ci"}) {
            const std::size_t at = word.find(suffix);
            if (at != std::string::npos && at + 3 == word.size()) {
                ci = true;
                word.resize(at);
                break;
            }
        }
    }
    int error = 0;
    std::string upper = word;
    ParseStatName(upper, static_cast<int>(upper.size()), code, nfrac, error);
    core::UPPERC(word);
    if (shown != nullptr) *shown = word;
    if (error != 0) {
        core::write(6, msg::ERR_STAT_OPTION, word, s.command);
        result = 4;
    }
}


// Selects the quantity of a command: SelectQuantity's status after its message (a
// component out of range sets the result 4).
int select(const ScriptLine& s, const QuantityArg& q, int& result) {
    int sel = 0;
    SelectQuantity(q.quantity, q.component, sel);
    if (sel == 2) {
        core::write(6, msg::ERR_CURVE_INDEX, s.command, q.table);
        result = 4;
    } else if (sel == 1) {
        core::write(6, msg::ERR_OPTION_NOT_VALID, s.command, q.table);
        went_on_after_failure();  // some commands go on after it
    }
    return sel;
}

// The output file of a command: the name read (blank gives the console), opened on the
// script's output unit.
struct OutputFile {
    std::string name;
    int unit = 6;
    bool unformatted = false;
};

// The file of the word TEXT already read. Its name is the one OPNOUT took apart from the
// switches and opened, which the confirmation names.
bool open_named(std::string text, int mode, OutputFile& f) {
    int len = static_cast<int>(text.size()), status = 0;
    core::OPNOUT(mode, shell_flags().aux_unit, text, len, f.unit, status);
    if (f.unit != 6) f.name = text;  // the bare name, as OPNOUT hands it back
    if (status > 0) {
        went_on_after_failure();  // some commands end, others go on without their file
        return false;
    }
    f.unformatted = status < 0;
    return true;
}

// The file of the command's name word; a name refused before it is opened ends the command
// (result 4) whatever the command does when its file cannot be opened.
bool open_output(ScriptLine& s, int mode, OutputFile& f, int& result) {
    std::string name;
    return output_file_word(s, name, result) && open_named(name, mode, f);
}

// After a statistics routine refused or failed: what the command wrote goes (a file it
// created, or the new text of a file it found, which keeps what it held).
void drop_output(const OutputFile& f) {
    if (f.unit == 6) return;
    if (core::is_open(f.unit)) {
        core::close(f.unit, true);
    } else {
        core::discard_created(f.name);
    }
}

}  // namespace

bool record_checks(const ScriptLine& s, std::string_view no_file, int& result) {
    const outfile::OutputHeader& h = outfile::output_header();
    if (stats::current_record().store.NSTEP == 0) {
        core::write(6, no_file, s.command);
        result = 5;
        return false;
    }
    if (h.impulsive_file || h.irf_file) {
        core::write(6, msg::ERR_NOT_FOR_IMPULSE, s.command);
        result = 5;
        return false;
    }
    return true;
}

void cmd_write_history(ScriptLine& s, int& result) {
    const outfile::OutputHeader& h = outfile::output_header();
    if (stats::current_record().store.NSTEP == 0) {
        core::write(6, msg::ERR_NO_FILE_READ, s.command);
        result = 5;
        return;
    }
    QuantityArg q;
    if (h.impulsive_file) {
        if (!read_impulsive_quantity(s, q, result)) return;
    } else if (h.irf_file) {
        q.typed = typed_word(s);
        Numbers v{};
        if (numbers(s, 1, v) < 1) {
            core::write(6, msg::ERR_IRF_INDEX, s.command, s.command);
            result = 4;
            return;
        }
        q.quantity = rounded(v[0]);
    } else if (!read_quantity(s, false, q, result)) {
        return;
    }
    OutputFile f;
    if (!open_output(s, 1, f, result)) {
        result = 4;
        return;
    }
    if (f.unit == 6) empty();
    int status = 0;
    stats::TimeHistFil(q.quantity, f.unit, f.unformatted, status);
    const std::string typed = q.typed.substr(0, static_cast<std::size_t>(core::LASTNB(q.typed)));
    if (status > 0) {
        // 3: a value the table cannot hold, already named
        if (status != 3 && h.irf_file) core::write(6, msg::WRN_IRF_INDEX, typed, s.command);
        else if (status != 3) core::write(6, msg::WRN_HISTORY_QUANTITY, typed);
        went_on_after_failure();  // no table written
    }
    if (f.unit == 6) {
        empty();
        return;
    }
    // A failure drops what was written: a file the command found keeps what it held.
    core::close(f.unit, status != 0);
    if (status != 0) return;
    // An IRF record is named by its label, as the plots name it.
    std::string name = typed;
    if (h.irf_file) {
        name = plots::cQntLong(q.quantity);
        name.resize(static_cast<std::size_t>(core::LASTNB(name)));
    }
    core::say_written(f.name, msg::HISTORY_WRITTEN, name, f.name);
}

void cmd_write_stat(ScriptLine& s, int& result) {
    if (!record_checks(s, msg::ERR_NO_FILE_READ, result)) return;
    int code = 0, nfrac = 0;
    bool ci = false;
    read_stat_word(s, code, nfrac, ci, result);
    if (ci && stats::record_list().nrec == 0) {
        // The intervals come from the ensemble's tables: an emptied ensemble has none.
        core::write(6, msg::ERR_NO_RECORDS, s.command);
        result = 5;
        return;
    }
    QuantityArg q;
    if (!read_quantity(s, true, q, result) || result != 0) return;
    if (select(s, q, result) != 0) {
        result = 4;
        return;
    }
    const std::string label = s.pos < s.n ? token(s) : std::string(" ");
    OutputFile f;
    if (!open_output(s, 0, f, result)) {
        result = 4;
        return;
    }
    if (ci) {
        // The confidence intervals of the current record come with the ensemble statistics,
        // which close the unit.
        ensemble_point_motion(q);
        int ierr = 0;
        stats::EnsembleStats(code, nfrac, q.quantity, q.component, f.unit, label, static_cast<int>(label.size()), true,
                             true, ierr);
        if (ierr != 0) {
            result = 5;
            drop_output(f);  // the statistics may have closed the unit themselves
        }
        if (f.unit != 6 && ierr == 0) core::say_written(f.name, msg::STAT_DATA_WRITTEN, f.name);
        return;
    }
    int status = 0;
    stats::WRSTAT(code, nfrac, q.quantity, f.unit, label, status);
    if (status == 1) core::write(6, msg::ERR_STAT_QUANTITY, q.table);
    if (status != 0) {
        went_on_after_failure();  // no table, and the script goes on; a refusal wrote its own message
        drop_output(f);           // an empty file this command made is not left behind
        return;
    }
    if (f.unit == 6) return;
    core::close(f.unit);
    core::say_written(f.name, msg::STAT_DATA_WRITTEN, f.name);
}

namespace {

// No file read, or no plot window: the command is refused with result 5. `colon` gives the
// form of the message with " : " after the command word.
bool plot_preconditions(const ScriptLine& s, bool colon, int& result) {
    if (stats::current_record().store.NSTEP == 0) {
        core::write(6, colon ? msg::ERR_NO_FILE_READ_COLON : msg::ERR_NO_FILE_READ, s.command);
        result = 5;
        return false;
    }
    if (!shell_flags().graphics_available) {
        core::write(6, colon ? msg::ERR_NO_GRAPHICS_COLON : msg::ERR_NO_GRAPHICS, s.command);
        result = 5;
        return false;
    }
    return true;
}

// The image token of a plot command, read: AUTO asks the graphics layer for a numbered
// image, another word names the image file; nothing after the command, no image.
void hand_image(const std::string& word) {
    if (blank(word)) return;
    std::string head = word.substr(0, 5);
    head.resize(5, ' ');
    if (head == "auto " || head == "Auto " || head == "AUTO ") {
        graphics::glgksDumpNameEntry(" ");
        return;
    }
    graphics::glgksDumpNameEntry(word.substr(0, static_cast<std::size_t>(core::LASTNB(word))));
}

}  // namespace

bool image_token(ScriptLine& s, int& result) {
    std::string word;
    if (!file_name_word(s, word, result)) return false;
    hand_image(word);
    return true;
}

namespace {

// The plot start: the script waits behind the 2-D plot of the type that `set` chooses.
void plot_start(bool plots::PlotState::*flag) {
    plots::PlotState& ps = plots::plot_state();
    ps.axes_reset = true;
    plots::ClearPlotType();
    ps.*flag = true;
    shell_flags().plot_suboption = 1;
    ps.change_module = 1;
}

}  // namespace

void cmd_plot_history(ScriptLine& s, int& result) {
    if (!plot_preconditions(s, false, result)) return;
    const outfile::OutputHeader& h = outfile::output_header();
    QuantityArg q;
    Numbers v{};
    if (h.impulsive_file) {
        if (!read_impulsive_quantity(s, q, result)) return;
        if (numbers(s, 1, v) < 1) {
            core::write(6, msg::ERR_QNT_INSUFFICIENT, s.command);
            result = 4;
            return;
        }
        q.component = rounded(v[0]);
    } else if (h.irf_file) {
        q.typed = typed_word(s);
        if (numbers(s, 2, v) < 2) {
            core::write(6, msg::ERR_IRF_ARGUMENTS, s.command);
            result = 4;
            return;
        }
        q.quantity = rounded(v[0]);
        q.component = rounded(v[1]);
    } else if (!read_quantity(s, true, q, result)) {
        return;
    }
    int sel = 0;
    SelectQuantity(q.quantity, q.component, sel);
    const std::string typed = q.typed.substr(0, static_cast<std::size_t>(core::LASTNB(q.typed)));
    if (sel == 2) {
        core::write(6, msg::ERR_CURVE_INDEX_QUANTITY, typed);
        result = 4;
        return;
    }
    if (sel == 1) {
        if (h.irf_file) core::write(6, msg::WRN_IRF_INDEX, typed, s.command);
        else core::write(6, msg::ERR_QUANTITY_NOT_VALID, typed);
        result = 4;
        return;
    }
    if (!image_token(s, result)) return;
    plot_start(&plots::PlotState::plot_history);
}

void cmd_plot_trajectory(ScriptLine& s, int& result) {
    if (stats::current_record().store.NSTEP != 0 &&
        (outfile::output_header().impulsive_file || outfile::output_header().irf_file)) {
        core::write(6, msg::ERR_NOT_FOR_IMPULSE, s.command);
        result = 5;
        return;
    }
    if (!plot_preconditions(s, true, result)) return;
    if (!image_token(s, result)) return;
    plot_start(&plots::PlotState::plot_trajectory);
}

void cmd_ensemble_ci(ScriptLine& s, int& result) {
    if (stats::record_list().nrec == 0) {
        core::write(6, msg::ERR_NO_RECORDS, s.command);
        result = 5;
        return;
    }
    QuantityArg q;
    if (!read_quantity(s, true, q, result)) return;
    ensemble_point_motion(q);
    // A quantity the file does not hold leaves the result as it was.
    if (select(s, q, result) != 0) return;
    OutputFile f;
    if (!open_output(s, 0, f, result)) return;
    empty();
    // The ensemble statistics write the table and close the unit; a failure drops what
    // they wrote.
    int ierr = 0;
    stats::EnsembleStats(-1, 0, q.quantity, q.component, f.unit, " ", 1, false, false, ierr);
    empty();
    if (ierr != 0) {
        drop_output(f);
        result = 5;
    }
}

void cmd_write_ci(ScriptLine& s, int& result) {
    if (!record_checks(s, msg::ERR_NO_DATA, result)) return;
    QuantityArg q;
    if (!read_quantity(s, true, q, result)) return;
    OutputFile f;
    if (!open_output(s, 0, f, result)) return;
    if (select(s, q, result) != 0) {
        if (f.unit != 6) core::close(f.unit, true);
        return;
    }
    empty();
    int status = 0;
    stats::ConfIntFil(q.quantity, f.unit, f.name, status);
    empty();
    if (status != 0) result = 5;
}

void cmd_ensemble_stat(ScriptLine& s, int& result) {
    if (stats::record_list().nrec == 0) {
        core::write(6, msg::ERR_NO_RECORDS, s.command);
        result = 5;
        return;
    }
    int code = 0, nfrac = 0;
    bool ci = false;
    read_stat_word(s, code, nfrac, ci, result);
    QuantityArg q;
    if (!read_quantity(s, true, q, result) || result != 0) return;
    ensemble_point_motion(q);
    const std::string label = s.pos < s.n ? token(s) : std::string(" ");
    OutputFile f;
    if (!open_output(s, 0, f, result)) {
        result = 4;
        return;
    }
    int ierr = 0;
    stats::EnsembleStats(code, nfrac, q.quantity, q.component, f.unit, label, static_cast<int>(label.size()), ci,
                         false, ierr);
    if (ierr == 1) {
        drop_output(f);  // the statistics close the unit of a refused component themselves
        result = 5;
        return;
    }
    if (f.unit != 6) core::say_written(f.name, msg::STAT_DATA_WRITTEN, f.name);
}

void cmd_write_kivo(ScriptLine& s, int& result) {
    if (!record_checks(s, msg::ERR_NO_FILE_READ_COLON, result)) return;
    std::string root;
    if (!file_name_word(s, root, result)) return;
    // No root: the output file's own.
    if (blank(root)) {
        const outfile::OutputHeader& h = outfile::output_header();
        root = h.file_name.substr(0, static_cast<std::size_t>(std::clamp<int>(h.root_length, 0, static_cast<int>(h.file_name.size()))));
    }
    int status = 0;
    analyses::WriteKivoFiles(root, status);
    if (status != 0) result = 4;
}

}  // namespace zeview::shell::detail

// --- upcrossings and exceedances ------------------------------------------------------------
namespace zeview::shell::detail {
namespace {


// The quantity, file and selection of an upcrossing or exceedance command, then the
// routine between two empty lines; `run` gives its status. False when the command ended
// before the routine ran or the routine failed.
template <class Run>
bool run_crossing_command(ScriptLine& s, const QuantityArg& q, OutputFile& f, int& result, Run run) {
    if (!open_output(s, 0, f, result)) return false;
    if (select(s, q, result) != 0) {
        drop_output(f);
        return false;
    }
    empty();
    const int status = run(f.unit);
    empty();
    if (status != 0) {
        drop_output(f);
        result = 5;
        return false;
    }
    return f.unit != 6;
}

}  // namespace

void cmd_upcrossing(ScriptLine& s, int& result) {
    if (stats::current_record().store.NSTEP == 0) {
        core::write(6, msg::ERR_NO_FILE_READ_COLON, s.command);
        result = 5;
        return;
    }
    QuantityArg q;
    if (!read_quantity(s, false, q, result)) return;
    // A point word takes its component and the thresholds after the point numbers.
    Numbers v{};
    if (numbers(s, 4, v) < 4) {
        core::write(6, msg::ERR_QNT_INSUFFICIENT, s.command);
        result = 4;
        return;
    }
    q.component = rounded(v[0]);
    const std::array<float, 3> thresholds{v[1], v[2], v[3]};
    ensemble_point_motion(q);
    OutputFile f;
    if (!run_crossing_command(s, q, f, result, [&](int unit) {
            int quit = 0;
            stats::UpcrossingStats(thresholds, q.quantity, std::max(q.component, 1), unit, quit);
            return quit;
        }))
        return;
    core::say_written(f.name, "(1x,a)", "Upcrossing statistics written to " + f.name);
}

void cmd_exceedance(ScriptLine& s, int& result) {
    const std::string& w = s.command;
    bool block = w.starts_with("BLOCK");
    const int crossing = w.find('-') != std::string::npos ? 3 : w.find('+') != std::string::npos ? 2 : 1;
    const auto has = [&](std::string_view t) { return w.find(t) != std::string::npos; };
    int output = 0;
    if (has("RATE_CI") || has("RATECI")) {
        output = 1;
    } else if (has("RATE")) {
        output = 2;
    } else if (has("NUMBER")) {
        output = 3;
    } else if (has("TIME_FR")) {
        output = 4;
        block = false;
    } else if (has("TIME")) {
        output = 5;
        block = false;
    } else if (has("LIST")) {
        output = 6;
    }
    if (block && output != 0) {
        say("WARNING - specified output quantities not yet implemented for BLOCK_EXCEEDANCES");
        output = 0;
    }
    if (stats::current_record().store.NSTEP == 0) {
        core::write(6, msg::ERR_NO_FILE_READ_COLON, s.command);
        result = 5;
        return;
    }
    QuantityArg q;
    if (!read_quantity(s, true, q, result)) return;
    Numbers v{};
    if (numbers(s, 2, v) < 2) {
        core::write(6, msg::ERR_QNT_INSUFFICIENT, s.command);
        result = 4;
        return;
    }
    const float threshold = v[0];
    const int ndep = rounded(v[1]);
    ensemble_point_motion(q);
    OutputFile f;
    if (!run_crossing_command(s, q, f, result, [&](int unit) {
            int quit = 0;
            const int c = std::max(q.component, 1);
            if (block) stats::BlockExceedanceRate(threshold, q.quantity, c, ndep, crossing, unit, quit);
            else stats::ExceedanceRate(threshold, q.quantity, c, ndep, crossing, unit, output, quit);
            return quit;
        }))
        return;
    core::say_written(f.name, "(1x,2a)", output == 6 ? "Exceedance list written to " : "Exceedance statistics written to ", f.name);
}

}  // namespace zeview::shell::detail

namespace zeview::shell::detail {
namespace {

// The impulse-response check of a plot command, then no file and no graphics.
bool stat_plot_checks(const ScriptLine& s, int& result) {
    if (stats::current_record().store.NSTEP != 0 &&
        (outfile::output_header().impulsive_file || outfile::output_header().irf_file)) {
        core::write(6, msg::ERR_NOT_FOR_IMPULSE, s.command);
        result = 5;
        return false;
    }
    return plot_preconditions(s, true, result);
}

}  // namespace

namespace {

// The plot of one component of a quantity of the current record (the histogram, the
// autocovariance): quantity, image token, selection, then the plot start that orders the
// plot's set-up.
bool read_statistics_quantity(ScriptLine& s, QuantityArg& q, int& result) {
    if (read_quantity(s, true, q, result)) return true;
    // Too few numbers after a POINT word is an argument error here; the missile data's
    // refusals stay execution errors.
    if (result == 5 && q.quantity != 48) result = 4;
    return false;
}

void quantity_plot(ScriptLine& s, int& result, bool plots::PlotState::*flag, bool plots::PlotState::*refresh) {
    QuantityArg q;
    if (!read_statistics_quantity(s, q, result)) return;
    std::string image;
    if (!file_name_word(s, image, result)) return;
    if (select(s, q, result) != 0) {
        result = 4;
        return;
    }
    hand_image(image);
    plot_start(flag);
    plots::plot_state().*refresh = true;
}

}  // namespace

void cmd_plot_histogram(ScriptLine& s, int& result) {
    if (!stat_plot_checks(s, result)) return;
    // PLOT_ENSEMBLE_HISTOGRAM of a single record is the histogram of that record.
    plots::plot_state().ensemble_selected =
        s.command.find("ENS") != std::string::npos && stats::record_list().nrec > 1 ? 1 : 0;
    quantity_plot(s, result, &plots::PlotState::plot_histogram, &plots::PlotState::hist_refresh);
}

void cmd_plot_autocorrelation(ScriptLine& s, int& result) {
    if (!stat_plot_checks(s, result)) return;
    quantity_plot(s, result, &plots::PlotState::plot_autocov, &plots::PlotState::autocov_refresh);
}

void cmd_plot_ci(ScriptLine& s, int& result) {
    if (stats::record_list().nrec == 0) {
        core::write(6, msg::ERR_NO_RECORDS, s.command);
        result = 5;
        return;
    }
    if (!stat_plot_checks(s, result)) return;
    // The word as the message shows it, should its statistic be one the plot cannot show.
    std::string word;
    int code = 0, nfrac = 0;
    bool ci = false;
    read_stat_word(s, code, nfrac, ci, result, &word);
    if (result != 0) return;
    if (code < 0 || code > 4) {
        core::write(6, msg::ERR_STAT_OPTION, word, s.command);
        result = 4;
        return;
    }
    plots::PlotState& ps = plots::plot_state();
    QuantityArg q;
    if (!read_quantity(s, true, q, result)) return;
    int sel = 0;
    SelectQuantity(q.quantity, q.component, sel);
    if (sel == 2) {
        core::write(6, msg::ERR_CURVE_INDEX, s.command, q.table);
        result = 4;
        return;
    }
    if (sel == 1) {
        core::write(6, msg::ERR_OPTION_NOT_VALID, s.command, q.table);
        result = -1;
        return;
    }
    std::string image;
    if (!file_name_word(s, image, result)) return;
    ps.ci_statistic = std::max(code, 1);
    int ierr = 0;
    stats::EnsembleStats(-2, 0, q.quantity, q.component, 6, " ", 1, false, false, ierr);
    if (ierr > 0) {
        result = 5;
        return;
    }
    hand_image(image);
    plot_start(&plots::PlotState::plot_confint);
    ps.confint_refresh = true;
}

void cmd_ensemble_autocorrelation(ScriptLine& s, int& result) {
    // The whole first line chooses, its arguments included: a file name holding PLOT
    // asks for the plot.
    const int mode = s.upper.find("PLOT") != std::string::npos ? 3 : s.upper.find("DEPEND") != std::string::npos ? 2 : 1;
    if (!record_checks(s, msg::ERR_NO_DATA, result)) return;
    // Without a window the plot is refused before the computation, as every plot command.
    if (mode == 3 && !plot_preconditions(s, true, result)) return;
    QuantityArg q;
    if (!read_quantity(s, true, q, result)) return;
    // A quantity the file does not hold leaves the result as it was.
    if (select(s, q, result) != 0) return;
    std::string word;  // an image, or a file
    if (!(mode == 3 ? file_name_word(s, word, result) : output_file_word(s, word, result))) return;
    OutputFile f;
    if (mode != 3 && !open_named(word, 0, f)) return;
    empty();
    int ierr = 0;
    stats::EnsembleAutocorrelation(mode, q.quantity, q.component, f.unit, ierr);
    empty();
    if (ierr != 0) {
        drop_output(f);
        result = 5;
        return;
    }
    if (mode == 3) {
        plot_start(&plots::PlotState::plot_ensm_autocorr);
        plots::plot_state().ensm_autocorr_refresh = true;
        hand_image(word);
    } else if (f.unit != 6) {
        core::say_written(f.name, "(1x,2a)", mode == 1 ? "Ensemble averaged autocorrelation written to " : "Dependence time written to ", f.name);
    }
}

// A sectional load of the X cuts and the step of its distribution, which becomes the step
// shown; false after a refusal (result 4).
bool read_cut_load(ScriptLine& s, QuantityArg& q, int& result) {
    int i = 0;
    if (!quantity_word(s, quantity_names(), q, i, result)) return false;
    if (i < 13 || i > 18) {
        core::write(6, msg::ERR_CUT_QUANTITY, s.command);
        result = 4;
        return false;
    }
    q.table = kQuantityWords[static_cast<std::size_t>(i - 1)].word;
    q.quantity = i;
    Numbers v{};
    if (numbers(s, 1, v) < 1) {
        core::write(6, msg::ERR_QNT_INSUFFICIENT, s.command);
        result = 4;
        return false;
    }
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    plots::run_mode_state().run_step = std::min(std::max(rounded(v[0]), st.first_step), st.NSTEP);
    return true;
}

void cmd_plot_loaddist(ScriptLine& s, int& result) {
    if (!stat_plot_checks(s, result)) return;
    QuantityArg q;
    if (!read_cut_load(s, q, result)) return;
    std::string image;
    if (!file_name_word(s, image, result)) return;
    int sel = 0;
    SelectQuantityAll(q.quantity, 0, sel);
    if (sel != 0) {
        core::write(6, msg::ERR_OPTION_NOT_VALID, s.command, q.table);
        result = 4;
        return;
    }
    hand_image(image);
    plot_start(&plots::PlotState::plot_loaddist);
}

void cmd_write_histogram(ScriptLine& s, int& result) {
    if (!stat_plot_checks(s, result)) return;
    plots::PlotState& ps = plots::plot_state();
    ps.ensemble_selected = s.command.find("ENS") != std::string::npos && stats::record_list().nrec > 1 ? 1 : 0;
    QuantityArg q;
    if (!read_statistics_quantity(s, q, result)) return;
    std::string word;
    if (!output_file_word(s, word, result)) return;
    if (select(s, q, result) != 0) {
        result = 4;
        return;
    }
    // Fitted to the data.
    plots::HistogramSettings& hs = plots::histogram_settings();
    hs.hist_x_axis[0] = hs.hist_x_axis[2] = hs.hist_y_axis[0] = hs.hist_y_axis[2] = 0.0F;
    int status = 0;
    if (ps.ensemble_selected != 0) stats::SetHistogramDataEnsm(status);
    else plots::SetHistogramData(status);
    if (status != 0) {
        result = 5;
        return;
    }
    OutputFile f;
    if (!open_named(word, 0, f)) return;
    if (f.unit == 6) empty();
    stats::HistogramFil(q.quantity, f.unit, f.name, stats::HistogramOfSetUp(), status);
    if (status != 0) went_on_after_failure();  // a write failed, or a value the table cannot hold, with its message
    if (f.unit == 6) empty();
}

void cmd_write_loaddist(ScriptLine& s, int& result) {
    if (!record_checks(s, msg::ERR_NO_FILE_READ_COLON, result)) return;
    QuantityArg q;
    if (!read_cut_load(s, q, result)) return;
    OutputFile f;
    if (!open_output(s, 0, f, result)) {
        result = 4;
        return;
    }
    if (f.unit == 6) empty();
    // The writer tests the quantity itself.
    int status = 0;
    stats::LoadDistFil(q.quantity, f.unit, plots::LoadDistributionPoint(), status);
    if (status == 1) {
        core::write(6, msg::ERR_LOADDIST_QUANTITY, q.table);
        went_on_after_failure();
    }
    if (f.unit == 6) {
        empty();
        return;
    }
    core::close(f.unit, status != 0);
    if (status == 0) core::say_written(f.name, msg::LOADDIST_WRITTEN, f.name);
}

void cmd_write_autocorrelation(ScriptLine& s, int& result) {
    if (!record_checks(s, msg::ERR_NO_DATA, result)) return;
    QuantityArg q;
    if (!read_statistics_quantity(s, q, result)) return;
    std::string word;
    if (!output_file_word(s, word, result)) return;
    // A quantity the file does not hold leaves the result as it was.
    if (select(s, q, result) != 0) return;
    // Fitted to the data.
    plots::AutocorrelationData& ac = plots::autocorrelation_data();
    ac.ac_x_axis = {};
    ac.ac_y_axis = {};
    int status = 0;
    plots::SetAutocorrelationData(status);
    if (status != 0) {
        result = 5;
        return;
    }
    OutputFile f;
    if (!open_named(word, 0, f)) return;
    empty();
    stats::AutoCorrFil(q.quantity, f.unit, f.name, plots::AutocorrelationOfSetUp(), status);
    if (status == 3) went_on_after_failure();  // a value the table cannot hold, with its message
    empty();
}

}  // namespace zeview::shell::detail
