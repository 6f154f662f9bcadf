// script_file.cpp: OpenScriptFile, which finds, prepares and runs a script file or resumes
// one suspended by a plot, and ReadSCriptFile, the command loop with the list of commands.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/failures.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "plotstate/plots.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"

namespace zeview::shell {
namespace {

using detail::blank;
using detail::Handler;
using detail::script_file_state;
using detail::ScriptFileState;
using detail::ScriptLine;

constexpr int NAMELEN = 80;  // characters of a script name that count

void trace(std::string_view text, int value) {
    const plots::PlotState& ps = plots::plot_state();
    if (ps.debug_flow) core::write(ps.trace_unit, "(a,i5)", text, value);
}

void stop(ScriptLine& s, int& result) { s.stop = true; }

struct Command {
    std::vector<std::string_view> words;  // the command word and its aliases
    Handler handler;
    int prefix = 0;  // > 0: the line from the command word on begins with words[0]
};

// The commands in the order they are compared; the first that matches runs.
const std::vector<Command>& command_list() {
    using namespace detail;
    static const std::vector<Command> list{
        {{"READ_OUTPUT_FILE", "READ_OUTPUT", "READ_FILE", "READ"}, cmd_read},
        {{"READ_OUTPUT_FILE_ENSEMBLE", "READ_FILE_ENSEMBLE", "READ_ENSEMBLE"}, cmd_read},
        {{"READ_OUTPUT_FILE_COMB", "READ_FILE_COMB", "READ_COMB", "READ_OUTPUT_FILE_COMBINE", "READ_FILE_COMBINE",
          "READ_COMBINE"}, cmd_read},
        {{"READ_MULTI_SHIP_FILE", "READ_MULTI_SHIP", "READ_MULTI_FILE", "READ_OUTPUT_FILE_MULTI", "READ_FILE_MULTI",
          "READ_MULTI"}, cmd_read},
        {{"READ_OLD_MULTI_SHIP_FILE", "READ_OLD_MULTI_SHIP", "READ_OLD_MULTI_FILE", "READ_OLD_MULTI"}, cmd_read},
        {{"READ_KIVO_FILES", "READ_KIVO_FILE", "READ_KIVO"}, cmd_read_kivo},
        {{"COMMA", "COMMAS"}, cmd_delimiter},
        {{"TAB", "TABS"}, cmd_delimiter},
        {{"SPACE", "SPACES"}, cmd_delimiter},
        {{"SET_DELIMITER", "SET_DLM", "DELIMITER"}, cmd_set_delimiter},
        {{"SET_OUTPUT_SCALE", "SET_SCALE", "OUTPUT_SCALE"}, cmd_output_scale},
        {{"SET_OUTPUT_SCALES", "OUTPUT_SCALES", "SCALE_OUTPUT"}, cmd_output_scales},
        {{"COORDINATES_CONVENTION", "COORDS_CONVENTION", "COORDS"}, cmd_convention},
        {{"SET_TRIM_STEPS", "TRIM_STEPS", "TRIM_HISTORY", "TRIM_HIST"}, cmd_trim_steps},
        {{"SET_TRIM_STEPS_ABORT", "SET_TRIM_ABORT", "TRIM_STEPS_ABORT", "TRIM_ABORT"}, cmd_trim_abort},
        {{"SET_STEPS", "OUTPUT_STEPS", "OUT_STEPS"}, cmd_set_steps},
        {{"SET_SKIP_STEPS", "SKIP_STEPS"}, cmd_skip_steps},
        {{"SET_STAT_STEPS", "STAT_STEPS"}, cmd_stat_steps},
        {{"SET_STEP_INCREMENT", "SET_STEP_INC", "STEP_INCREMENT", "STEP_INC"}, cmd_step_increment},
        {{"PLOT_STATS", "STATS", "STATISTICS", "PEAK_STATS"}, cmd_plot_stats},
        {{"SMOOTH_DATA", "SMOOTHDATA", "SMOOTH"}, cmd_smooth_data},
        {{"SMOOTH_NPT", "SMOOTH_WINDOW", "SMOOTHNPT", "SMOOTHWINDOW"}, cmd_smooth_npt},
        {{"SMOOTH_INPUT", "SMOOTHINPUT"}, cmd_smooth_input},
        {{"WRITE_HISTORY"}, cmd_write_history},
        {{"PLOT_HISTORY"}, cmd_plot_history},
        {{"WRITE_KIVO_FILES", "WRITE_KIVO_INPUT", "WRITE_KIVO"}, cmd_write_kivo},
        {{"PLOT_TRAJECTORY"}, cmd_plot_trajectory},
        {{"PLOT_HISTOGRAM", "PLOT_ENSEMBLE_HISTOGRAM"}, cmd_plot_histogram},
        {{"WRITE_HISTOGRAM", "WRITE_ENSEMBLE_HISTOGRAM"}, cmd_write_histogram},
        {{"HISTOGRAM_DATA", "HISTOGRAM_TYPE", "HIST_DATA", "HIST_TYPE"}, cmd_histogram_word},
        {{"HISTOGRAM_STYLE", "HIST_STYLE"}, cmd_histogram_word},
        {{"HISTOGRAM_DIST_OVERLAY", "HISTOGRAM_DIST", "HISTOGRAM_OVERLAY", "HIST_DIST_OVERLAY", "HIST_DIST",
          "HIST_OVERLAY"}, cmd_histogram_word},
        {{"HISTOGRAM_YAXIS", "HISTOGRAM_Y", "HIST_YAXIS", "HIST_Y"}, cmd_histogram_word},
        {{"PLOT_LOAD_DISTRIBUTION", "PLOT_LOAD_DIST", "PLOT_LOADDIST"}, cmd_plot_loaddist},
        {{"WRITE_LOAD_DISTRIBUTION", "WRITE_LOAD_DIST", "WRITE_LOADDIST"}, cmd_write_loaddist},
        {{"ANIMATE_MOTIONS", "MOTION_ANIMATION", "ANIMATION", "ANIM"}, cmd_animate_motions},
        {{"ANIMATE_OPTION", "ANIMATE_OPT", "ANIM_OPTION", "ANIM_OPT"}, cmd_anim_option},
        {{"ANIMATE_GRAPH", "ANIM_GRAPH"}, cmd_anim_graph},
        {{"ANIMATE_GRAPH_OPTION", "ANIMATE_GRAPH_OPT", "ANIM_GRAPH_OPTION", "ANIM_GRAPH_OPT"}, cmd_anim_graph_option},
        {{"SET_LENGTH_NDTF", "LENGTH_NDTF", "SET_LEN_NDTF", "LEN_NDTF", "SET_LENGTH_RAO", "LENGTH_RAO", "SET_LEN_RAO",
          "LEN_RAO"}, cmd_ndtf},
        {{"SET_BEAM_NDTF", "BEAM_NDTF", "SET_BEAM_RAO", "BEAM_RAO"}, cmd_ndtf},
        {{"CLEAR_ENSEMBLE_DATA", "CLEAR_ENSEMBLE"}, cmd_clear_ensemble},
        {{"ENSEMBLE_STAT", "ENSEMBLE_STATS"}, cmd_ensemble_stat},
        {{"WRITE_STAT", "WRITE_STATS"}, cmd_write_stat},
        {{"WRITE_LABEL", "WRITE_TEXT"}, cmd_write_label},
        {{"PLOT_SIZE", "AXES_SIZE", "AXIS_SIZE"}, cmd_number_setting},
        {{"PLOT_GRID", "SHOW_GRID", "GRID"}, cmd_yes_no},
        {{"MATCH_SCALES"}, cmd_yes_no},
        {{"SHOW_SHIP"}, cmd_yes_no},
        {{"HISTOGRAM_SAMPLE_RATE", "HISTOGRAM_SAMPLE", "HIST_SAMPLE_RATE", "HIST_SAMPLE"}, cmd_number_setting},
        {{"HISTOGRAM_PLOT_SIZE", "HISTOGRAM_AXES_SIZE", "HISTOGRAM_AXIS_SIZE", "HIST_PLOT_SIZE", "HIST_AXES_SIZE",
          "HIST_AXIS_SIZE"}, cmd_number_setting},
        {{"NNDATA"}, cmd_nndata},
        {{"PLOT_AUTOCORRELATION", "PLOT_AUTOCORELATION", "PLOT_AUTOC"}, cmd_plot_autocorrelation},
        {{"WRITE_AUTOCORRELATION", "WRITE_AUTOCORELATION", "WRITE_AUTOC"}, cmd_write_autocorrelation},
        {{"AUTOCORRELATION_SAMPLE_RATE", "AUTOCORRELATION_SAMPLE", "AUTOC_SAMPLE_RATE",
          "AUTOC_SAMPLE"}, cmd_number_setting},
        {{"AUTOCORRELATION_CUTOFF", "AUTOC_CUTOFF", "AC_CUTOFF"}, cmd_number_setting},
        {{"CONFIDENCE_PROBABILITY", "CONFIDENCE_PROB", "CONF_PROB"}, cmd_number_setting},
        {{"ENSEMBLE_NMANY", "NMANY"}, cmd_number_setting},
        {{"WRITE_CONFIDENCE_INTERVAL", "WRITE_CONFIDENCE", "WRITE_CONF", "WRITE_CI"}, cmd_write_ci},
        {{"ENSEMBLE_CONFIDENCE_INTERVAL", "ENSEMBLE_CONFIDENCE", "ENSEMBLE_CONF", "ENSEMBLE_CI"}, cmd_ensemble_ci},
        {{"PLOT_CONFIDENCE_INTERVAL", "PLOT_CONFIDENCE", "PLOT_CONF", "PLOT_CI"}, cmd_plot_ci},
        {{"ENSEMBLE_AUTOCORRELATION", "ENSEMBLE_AUTOCORELATION", "ENSEMBLE_AUTOC", "WRITE_ENSEMBLE_AUTOCORRELATION",
          "WRITE_ENSEMBLE_AUTOCORELATION", "WRITE_ENSEMBLE_AUTOC", "PLOT_ENSEMBLE_AUTOCORRELATION",
          "PLOT_ENSEMBLE_AUTOCORELATION", "PLOT_ENSEMBLE_AUTOC", "DEPENDENCE_TIME", "DEPENDENCE"}, cmd_ensemble_autocorrelation},
        {{"UPCROSSING", "UPCROSSINGS"}, cmd_upcrossing},
        {{"EXCEEDANCE"}, cmd_exceedance, 10},
        {{"BLOCK_EXCEEDANCE"}, cmd_exceedance, 16},
        {{"GZ_CURVES", "GZCURVES", "WRITE_GZ_CURVES", "WRITE_GZCURVES"}, cmd_gz_curves},
        {{"GZL_CURVES", "GZLCURVES", "WRITE_GZL_CURVES", "WRITE_GZLCURVES"}, cmd_gz_curves},
        {{"WAVE_CELERITY", "ANALYZE_WAVE"}, cmd_analyze_wave},
        {{"WINDOW_SIZE", "WINDOW"}, cmd_window_size},
        {{"PLOT_GEOMETRY", "PLOT_GEOM", "PLOT_CONFIGURATION", "PLOT_CONFIG"}, cmd_plot_geometry},
        {{"WRITE_MOVING_MESH", "WRITE_MOVING_CAS_MESH", "MOVING_MESH", "MOVING_CAS_MESH"}, cmd_moving_mesh},
        {{"WRITE_ROLL_DECAY_COEF", "WRITE_RDC", "ROLL_DECAY_COEF", "RDC"}, cmd_roll_decay},
        {{"WRITE_ROLL_DECAY_COEF_BIAS", "WRITE_RDC_BIAS", "ROLL_DECAY_COEF_BIAS", "RDC_BIAS"}, cmd_roll_decay},
        {{"WRITE_POINT_SLAMS"}, cmd_point_slams},
        {{"EARTH_RADIUS", "RADIUS_EARTH", "R_EARTH"}, cmd_sensor_view_limit},
        {{"SENSOR_VIEW"}, cmd_sensor_view, 11},
        {{"MAXIXUM_SENSOR_VIEW_HEIGHT", "MAXIMUM_SENSOR_VIEW_HEIGHT", "MAX_SENSOR_VIEW_HEIGHT", "MAX_SV_HEIGHT"},
         cmd_sensor_view_limit},
        {{"EXTRAPOLATE_MOTION"}, cmd_extrapolate_motion},
        {{"CRANE_AND_CARGO", "CRANE"}, cmd_crane},
        {{"FORCED_MOTION_ANALYSIS", "FORCED_MOTION"}, cmd_forced_motion},
        {{"REVERSE", "BLACK", "BLACKBG", "BLACK_BG"}, cmd_background},
        {{"WHITE", "WHITEBG", "WHITE_BG"}, cmd_background},
        {{"STOP"}, stop},
    };
    return list;
}

// The entry of the command list that the line's command word selects, or nullptr.
const Command* find_command(const ScriptLine& s) {
    const std::string_view from_word = std::string_view(s.upper).substr(static_cast<std::size_t>(s.f - 1));
    for (const Command& c : command_list()) {
        if (c.prefix > 0) {
            if (from_word.substr(0, static_cast<std::size_t>(c.prefix)) == c.words[0]) return &c;
            continue;
        }
        for (const std::string_view w : c.words) {
            if (s.command == w) return &c;
        }
    }
    return nullptr;
}

std::string_view report_text(int result) {
    switch (result) {
    case 0: return "Successfully parsed ZEVIEW script file : ";
    // The end line of a script that failed: its result, not this line, ends the run.
    case 3: return msg::SCRIPT_PARSE_FAILED.text();
    case 4: return msg::SCRIPT_ARGUMENT_FAILED;
    case 5: return msg::SCRIPT_EXECUTE_FAILED.text();
    default: return msg::SCRIPT_READ_FAILED.text();
    }
}

std::string script_holder(std::string_view name) { return "script " + std::string(name); }

// Opens the script on `unit`: the name, else with ".script", else with ".scpt".
bool open_script(int unit, std::string& name) {
    for (const char* ext : {"", ".script", ".scpt"}) {
        core::OpenRequest how;
        how.file = name + ext;
        how.status = core::FileStatus::Old;
        how.action = core::FileAction::Read;
        if (core::open(unit, how) == core::IO_OK) {
            name = how.file;
            return true;
        }
    }
    return false;
}

// Copies, expands and substitutes the script on the aux unit into unit 13 of the
// preprocessor units. Returns the status of the pass that ran last (> 0: failed, the
// script does not run) and that pass's number in `pass`.
int prepare(const ShellFlags& flags, ScriptFileState& st, int& pass) {
    const int in = flags.aux_unit;
    const auto& u = flags.script_units;  // 12 whole lines, 13 final text, 14 no comments, 15 loops
    int status = 0;
    pass = 1;
    core::CopyWithIncludes(in, 6, u[0], u[2], u[1], " ", 0, status, &st.lines);
    core::close(in);
    if (status > 0) return status;
    st.msg = {};
    pass = 2;
    core::ExpandScriptLoops(0, u[2], u[3], u[0], u[1], st.msg, status, &st.lines);
    core::close(u[2]);
    if (status > 0) return status;
    pass = 3;
    core::SubstituteScriptVariables(script_variables(), u[3], u[1], st.msg, status, &st.lines);
    core::close(u[3]);
    return status;
}

// Charges to the script the failures noted since the executor last looked: those of the
// command that just ran, or those of the plot a suspended script waited behind. A command
// whose result ends the script is reported by that result instead.
void take_failures(ScriptFileState& st, int unit, int result) {
    const long now = core::failures_noted();
    const bool failed = now > st.failures_seen;
    // Before the first command nothing has run to fail (a script's name may read like an
    // error message); a failure of the preparation ends the script by its status.
    if (failed && result == 0 && st.failed_line == 0 && !st.command_text.empty()) {
        // The command's line in the user's files, not in the prepared text.
        const core::ScriptLineOrigin o = st.lines.at(core::ScriptLinesBetween(unit, 0, st.command_at) + 1);
        st.failed_line = std::max(o.line, 1);
        st.failed_file = st.lines.file_name(o);
        st.failed_text = st.command_text;
    }
    st.failures_seen = now;
}

// A line of the prepared script as the user's files number it: "line 3", "line 3 of inc.scr".
std::string script_place(const ScriptFileState& st, long long k) {
    const core::ScriptLineOrigin o = st.lines.at(k);
    const std::string_view file = st.lines.file_name(o);
    return "line " + std::to_string(std::max(o.line, 1)) + (file.empty() ? "" : " of " + std::string(file));
}

// A command that read on past its own line and then failed names the line it read last: the
// script ends at the command, and that line, taken for its arguments, never runs as its own.
void name_lines_read_on(const ScriptFileState& st, int unit, const ScriptLine& s, std::int64_t line_end) {
    const std::int64_t now = core::tell(unit);
    if (now == line_end) return;
    const std::string text =
        blank(s.line) ? std::string(", a blank line")
                      : ": " + s.line.substr(static_cast<std::size_t>(s.f - 1), static_cast<std::size_t>(s.n - s.f + 1));
    detail::say("ERROR - " + s.command + " at " + script_place(st, core::ScriptLinesBetween(unit, 0, st.command_at) + 1) +
                " read on into " + script_place(st, core::ScriptLinesBetween(unit, 0, now)) + " for its arguments" +
                text);
}

void message_lines(const core::ScriptErrorText& msg) {
    for (const std::string& m : msg) core::write(6, "(1x,a)", m.empty() ? std::string(" ") : m.substr(0, static_cast<std::size_t>(core::LASTNB(m))));
}

// A new script: its name given or asked for, the file opened and prepared. status 0 when
// it is ready to run, -1 when the question was cancelled, 1 when it cannot run.
void start_script(std::string_view name, const ShellFlags& flags, ScriptFileState& st, int& status) {
    const std::string command = std::exchange(st.command, {});
    if (!name.empty() && name[0] == ' ') {
        st.prompted = true;
        core::write_line(6, "");
        core::write_line(6, " Enter the name of an ZEVIEW Script File (Return to cancel): ");
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, " ", answer, " ", quit);
        if (quit != 0 || blank(answer.substr(0, 5))) {
            status = -1;
            return;
        }
        st.name = answer;
    } else {
        st.prompted = false;
        st.name = std::string(name);
    }
    st.name = st.name.substr(0, static_cast<std::size_t>(core::LASTNB(st.name)));
    st.shown = command.empty() ? st.name : command;
    std::string opened = st.name;
    if (!core::name_fits(st.name, NAMELEN, "Script file name")) {
        status = 1;
        return;
    }
    if (!open_script(flags.aux_unit, opened)) {
        core::error_line(6, std::string(msg::SCRIPT_OPEN_FAILED.text()) + st.shown);
        status = 1;
        return;
    }
    st.name = opened;
    if (command.empty()) st.shown = opened;
    st.failed_line = 0;
    st.failed_file.clear();
    st.failed_text.clear();
    st.command_text.clear();
    st.counted_to = 0;
    st.lines_counted = 0;
    st.failures_seen = core::failures_noted();
    // No command of the script writes over it while it runs.
    core::hold_read_file(script_holder(st.name), st.name);
    core::write_line(6, " Reading ZEVIEW script file : " + st.shown);
    int pass = 0;
    const int pstatus = prepare(flags, st, pass);
    if (pstatus > 0) {
        core::error_line(6, std::string(msg::SCRIPT_FILE_PARSE_FAILED.text()) + st.shown);
        if (pass > 1) message_lines(st.msg);  // the copy pass reports for itself
        core::CLOSEUL(std::array<int, 4>{flags.script_units[0], flags.script_units[1], flags.script_units[2],
                                         flags.script_units[3]});
        core::hold_read_file(script_holder(st.name), "");
        status = 1;
    } else if (pstatus < 0) {
        message_lines(st.msg);
    }
}

// The end text of a script that ran: the first failure the script went on after (the read
// of the start, else a command), then the line of the result.
void report_end(const ScriptFileState& st, int result) {
    if (result == 0) core::write_line(6, "");
    if (!st.start_failed.empty()) {
        core::write(6, "(1x,2a)", "ZEVIEW : reading failed: ", st.start_failed);
    } else if (st.failed_line > 0) {
        const std::string of = st.failed_file.empty() ? "" : " of " + st.failed_file;
        core::write(6, "(1x,a,i0,3a)", "ZEVIEW : command failed at line ", st.failed_line, of, ": ", st.failed_text);
    }
    core::write_line(6, " " + std::string(report_text(result)) + st.shown);
}

}  // namespace

int ScriptExitCode(int status) {
    if (status != 0) return 1;  // not run, or ended by a failed command
    const ScriptFileState& st = script_file_state();
    return st.failed_line > 0 || !st.start_failed.empty() ? 2 : 0;
}

std::vector<std::string_view> ScriptCommandWords() {
    std::vector<std::string_view> words;
    for (const Command& c : command_list()) words.insert(words.end(), c.words.begin(), c.words.end());
    return words;
}

std::vector<std::vector<std::string_view>> ScriptCommandGroups() {
    std::vector<std::vector<std::string_view>> groups;
    for (const Command& c : command_list()) groups.push_back(c.words);
    return groups;
}

void OpenScriptFile(std::string_view name, int& status) {
    ShellFlags& flags = shell_flags();
    ScriptFileState& st = script_file_state();
    trace("OpenScriptFile : entering plot_suboption=", flags.plot_suboption);
    const int prepared = flags.script_units[1];

    // A plot started from a menu sets plot_suboption too: only a prepared script that is
    // still open can be resumed; otherwise a new script is asked for or opened.
    bool resume = flags.plot_suboption > 0 && core::is_open(prepared);
    if (flags.plot_suboption > 0) flags.plot_suboption = 0;
    for (;;) {
        status = 0;
        if (!resume) start_script(name, flags, st, status);
        if (status == 0) {
            int result = 0;
            ReadSCriptFile(prepared, result);
            if (flags.plot_suboption > 0) {  // suspended by a plot: it goes on later
                trace("OpenSCriptFile : exiting plot_suboption=", flags.plot_suboption);
                return;
            }
            core::CLOSEUL(std::array<int, 3>{flags.script_units[0], prepared, flags.script_units[2]});
            core::hold_read_file(script_holder(st.name), "");
            status = result;
            report_end(st, result);
        }
        if (!st.prompted) break;
        resume = false;
        if (status == -1) {
            core::write_line(6, " Script file open aborted ...");
            break;
        }
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, "Hit RETURN to continue...", answer, " ", quit);
        if (status == 0 || quit != 0) break;
        name = " ";  // ask for a script name again
    }
    trace("OpenSCriptFile : exiting plot_suboption=", flags.plot_suboption);
}

void ReadSCriptFile(int unit, int& result) {
    ShellFlags& flags = shell_flags();
    trace("ReadSCriptFile : entering plot_suboption=", flags.plot_suboption);
    ScriptFileState& st = script_file_state();
    take_failures(st, unit, 0);
    result = 0;
    ScriptLine s;
    s.unit = unit;
    for (;;) {
        const std::int64_t at = core::tell(unit);
        const int ios = core::read_line(unit, s.line);
        if (ios == core::IO_EOF) break;
        if (ios != core::IO_OK) {
            core::write(6, msg::WRN_SCRIPT_READ, ios);
            break;
        }
        const std::int64_t line_end = core::tell(unit);
        s.upper = s.line;
        core::UPPERC(s.upper);
        s.n = core::LASTNB(s.line);
        s.f = core::FIRSTNB(s.line);
        s.e = s.f + core::WORDEND(std::string_view(s.line).substr(static_cast<std::size_t>(s.f - 1))) - 1;
        s.pos = s.e;
        s.command = s.upper.substr(static_cast<std::size_t>(s.f - 1), static_cast<std::size_t>(s.e - s.f + 1));
        if (blank(s.command) || blank(s.line)) continue;  // blank lines pass without a word
        core::write_line(6, " ZEVIEW Scripting: " + s.command);
        st.command_at = at;
        st.command_text = s.line.substr(static_cast<std::size_t>(s.f - 1), static_cast<std::size_t>(s.n - s.f + 1));
        const Command* c = find_command(s);
        if (c == nullptr) {
            result = 3;
            core::write_line(6, "");
            core::error_line(6, std::string(msg::SCRIPT_UNRECOGNIZED_COMMAND.text()) + s.command);
        } else {
            s.entry = c->words[0];
            // The files the command writes take their names only when it ends well. One that
            // printed an error and let the script go on keeps what it wrote (GZ curves with
            // one of their files refused still write the other); its writers that refuse
            // after opening drop their own file.
            core::CommandFiles files;
            const long said = core::failures_noted();
            s.numbers_ran_on = false;
            c->handler(s, result);
            if (s.numbers_ran_on && result == 0) {
                // Numbers it lacked were looked for on the next line, which held none: an
                // argument error, said here where the command went on without saying it.
                if (core::failures_noted() == said) detail::insufficient(s, result);
                result = 4;
            }
            if (result == 0) detail::warn_words_left(s);
            files.end(result == 0);
            if (result != 0) name_lines_read_on(st, unit, s, line_end);
        }
        take_failures(st, unit, result);
        if (s.stop || result != 0 || flags.plot_suboption != 0) break;
    }
    trace("ReadSCriptFile : exiting plot_suboption=", flags.plot_suboption);
}

}  // namespace zeview::shell
