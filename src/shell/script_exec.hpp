// script_exec.hpp: the line state the script executor shares with its command handlers,
// the readers of their arguments, and the handlers. Not for use outside src/shell.
#pragma once
#ifndef ZEVIEW_SEES_SHELL
#error "script_exec.hpp belongs to zeview_shell, which this library does not link"
#endif

#include <array>
#include <string>
#include <string_view>

namespace zeview::shell::detail {

// The current line of the executor, whole however long it is. The token routines advance
// `pos` and may replace the line by the following ones of the script when an argument list
// goes on there.
struct ScriptLine {
    int unit = 0;
    std::string line;     // as written
    std::string upper;    // upper-cased copy
    int n = 1;            // significant length
    int f = 1;            // first significant position
    int e = 1;            // last position of the command word
    int pos = 1;          // parse position: last character consumed
    std::string command;  // the command word, upper-cased
    std::string_view entry;  // first word of the matched entry of the command list
    bool stop = false;    // STOP: end the script here, successfully
    // Numbers that ran on into the following lines and found too few there: that line was
    // read for them, so the command fails whatever it made of them, and the script ends at it.
    bool numbers_ran_on = false;
};

using Handler = void (*)(ScriptLine& s, int& result);

// Reading the arguments of a command (script_args.cpp).
inline constexpr int MAXNUMS = 64;  // numbers one command reads
using Numbers = std::array<float, MAXNUMS>;

void say(std::string_view text);  // one message line, behind the leading blank
// An error message after which the command goes on as if it had succeeded: the line as
// say writes it, and the failure noted, so that a batch run ends with the code that says so.
void say_failure(std::string_view text);
// The same for a message the caller writes itself.
void went_on_after_failure();
void empty();                     // the empty line before an error message
// The next word of the line (or of the lines after it), as written.
std::string token(ScriptLine& s);
std::string upper_token(ScriptLine& s);
// A word that ends a command (a name, a label, a keyword or value): the next word of the
// command's own line, one blank when the line is used up, so that a word left off never
// takes the first word of the next command. Numbers and quantity words go on over the
// following lines.
std::string trailing_word(ScriptLine& s);
std::string upper_trailing_word(ScriptLine& s);
// A file name that takes no switch: a trailing word. False (result 4, after the refusal) for
// a name nobody gave: text glued to the closing quote of a quoted name, which would be read as
// the next word, or a name that a blank of a variable's value split ({ROOT} of "my run").
bool file_name_word(ScriptLine& s, std::string& name, int& result);
// The name of an output file that may carry switches (name:APPEND): as file_name_word, with
// the switches glued to the closing quote of a quoted name kept with it, quotes and all.
bool output_file_word(ScriptLine& s, std::string& name, int& result);
// After a command that ended well: " WRN??? - " naming the words it left unread on its line.
void warn_words_left(const ScriptLine& s);
// Characters a file name of a script line is held in: a longer one is refused (name_fits),
// never cut into the name of another file.
inline constexpr int FILE_WORD_LEN = 128;
// Numbers as GETNUMS reads them: the count found, -1 when a word is not a number. Too few
// after running on into a following line marks `numbers_ran_on`.
int numbers(ScriptLine& s, int nwant, Numbers& v);
// The numbers a command needs (nwant, or at least one when nwant is negative): the count
// found, or 0 after "ERROR - Insufficient arguments for ..." (result 5) when too few.
int needed_numbers(ScriptLine& s, int nwant, Numbers& v, int& result);
// One half added and the sum truncated toward zero (-1.2 gives 0), clamped to int.
int rounded(float x);
bool blank(std::string_view text);  // nothing but blanks and tabs
// "ERROR - Insufficient arguments for ..." (result 5), "ERROR - Invalid argument for
// ... :" and the argument (result 4), "ERROR - Blank file name for ..." (result 4).
void insufficient(const ScriptLine& s, int& result);
void invalid_argument(const ScriptLine& s, std::string_view arg, int& result);
void blank_file_name(const ScriptLine& s, int& result);
// An output file has been read; otherwise "ERROR - <command> : cannot be run until an
// output file has been read" on two lines and result 5.
bool file_read(const ScriptLine& s, int& result);

// The setting commands that are built (script_settings.cpp).
void cmd_delimiter(ScriptLine& s, int& result);       // COMMA, TAB, SPACE
void cmd_set_delimiter(ScriptLine& s, int& result);   // SET_DELIMITER
void cmd_output_scale(ScriptLine& s, int& result);    // SET_OUTPUT_SCALE
void cmd_output_scales(ScriptLine& s, int& result);   // SET_OUTPUT_SCALES
void cmd_convention(ScriptLine& s, int& result);      // COORDINATES_CONVENTION
void cmd_trim_steps(ScriptLine& s, int& result);      // SET_TRIM_STEPS
void cmd_trim_abort(ScriptLine& s, int& result);      // SET_TRIM_STEPS_ABORT
void cmd_set_steps(ScriptLine& s, int& result);       // SET_STEPS
void cmd_skip_steps(ScriptLine& s, int& result);      // SET_SKIP_STEPS
void cmd_stat_steps(ScriptLine& s, int& result);      // SET_STAT_STEPS
void cmd_step_increment(ScriptLine& s, int& result);  // SET_STEP_INCREMENT
void cmd_plot_stats(ScriptLine& s, int& result);      // PLOT_STATS
void cmd_smooth_data(ScriptLine& s, int& result);     // SMOOTH_DATA
void cmd_smooth_npt(ScriptLine& s, int& result);      // SMOOTH_NPT
void cmd_smooth_input(ScriptLine& s, int& result);    // SMOOTH_INPUT
void cmd_histogram_word(ScriptLine& s, int& result);  // HISTOGRAM_DATA, _STYLE, _DIST_OVERLAY, _YAXIS
void cmd_ndtf(ScriptLine& s, int& result);              // SET_LENGTH_NDTF, SET_BEAM_NDTF
void cmd_clear_ensemble(ScriptLine& s, int& result);    // CLEAR_ENSEMBLE_DATA
// HISTOGRAM_SAMPLE_RATE, HISTOGRAM_PLOT_SIZE, ENSEMBLE_NMANY, CONFIDENCE_PROBABILITY,
// AUTOCORRELATION_SAMPLE_RATE, AUTOCORRELATION_CUTOFF, PLOT_SIZE
void cmd_number_setting(ScriptLine& s, int& result);
void cmd_yes_no(ScriptLine& s, int& result);      // PLOT_GRID, MATCH_SCALES, SHOW_SHIP
void cmd_background(ScriptLine& s, int& result);  // REVERSE, BLACK, WHITE
void cmd_sensor_view_limit(ScriptLine& s, int& result);  // EARTH_RADIUS, MAX_SENSOR_VIEW_HEIGHT

// The commands that read output files (script_read.cpp): READ_OUTPUT_FILE, its _ENSEMBLE
// and _COMB forms, READ_MULTI_SHIP_FILE and READ_OLD_MULTI_SHIP_FILE.
void cmd_read(ScriptLine& s, int& result);
// READ_KIVO_FILES: the motions, seaway and geometry files, gravity, density, the motion
// reference point and the centre of gravity.
void cmd_read_kivo(ScriptLine& s, int& result);

// The tables of the current record (script_stats.cpp).
void cmd_write_history(ScriptLine& s, int& result);  // WRITE_HISTORY
void cmd_nndata(ScriptLine& s, int& result);         // NNDATA (script_nndata.cpp)
void cmd_write_stat(ScriptLine& s, int& result);     // WRITE_STAT
void cmd_plot_history(ScriptLine& s, int& result);     // PLOT_HISTORY
void cmd_plot_trajectory(ScriptLine& s, int& result);  // PLOT_TRAJECTORY
void cmd_ensemble_ci(ScriptLine& s, int& result);    // ENSEMBLE_CONFIDENCE_INTERVAL
void cmd_ensemble_stat(ScriptLine& s, int& result);  // ENSEMBLE_STAT
void cmd_write_ci(ScriptLine& s, int& result);       // WRITE_CONFIDENCE_INTERVAL
void cmd_upcrossing(ScriptLine& s, int& result);     // UPCROSSING
void cmd_exceedance(ScriptLine& s, int& result);     // EXCEEDANCE..., BLOCK_EXCEEDANCE...
void cmd_write_kivo(ScriptLine& s, int& result);     // WRITE_KIVO_FILES
void cmd_crane(ScriptLine& s, int& result);          // CRANE_AND_CARGO (crane_run.cpp)
// The output-file and impulse-response checks of a command on the current record, the
// first with its own message form; false (result 5) when one fails.
bool record_checks(const ScriptLine& s, std::string_view no_file, int& result);
void cmd_plot_histogram(ScriptLine& s, int& result);        // PLOT_HISTOGRAM, PLOT_ENSEMBLE_HISTOGRAM
void cmd_write_histogram(ScriptLine& s, int& result);       // WRITE_HISTOGRAM, WRITE_ENSEMBLE_HISTOGRAM
void cmd_plot_autocorrelation(ScriptLine& s, int& result);  // PLOT_AUTOCORRELATION
void cmd_plot_ci(ScriptLine& s, int& result);               // PLOT_CONFIDENCE_INTERVAL
void cmd_plot_loaddist(ScriptLine& s, int& result);         // PLOT_LOAD_DISTRIBUTION
void cmd_write_loaddist(ScriptLine& s, int& result);        // WRITE_LOAD_DISTRIBUTION
void cmd_write_autocorrelation(ScriptLine& s, int& result); // WRITE_AUTOCORRELATION
// ENSEMBLE_AUTOCORRELATION and its write, plot and dependence-time forms
void cmd_ensemble_autocorrelation(ScriptLine& s, int& result);

// The analyses of the current record (script_analyses.cpp).
void cmd_analyze_wave(ScriptLine& s, int& result);  // WAVE_CELERITY, ANALYZE_WAVE
void cmd_gz_curves(ScriptLine& s, int& result);     // GZ_CURVES, GZL_CURVES and their aliases
void cmd_extrapolate_motion(ScriptLine& s, int& result);  // EXTRAPOLATE_MOTION
void cmd_moving_mesh(ScriptLine& s, int& result);         // WRITE_MOVING_MESH
void cmd_forced_motion(ScriptLine& s, int& result);       // FORCED_MOTION_ANALYSIS
void cmd_roll_decay(ScriptLine& s, int& result);          // WRITE_ROLL_DECAY_COEF and its _BIAS form
void cmd_point_slams(ScriptLine& s, int& result);         // WRITE_POINT_SLAMS
// The roll of the record is excited: a start angle of the ship read or a roll rate at the
// first step above 1e-6 (menu.cpp).
bool roll_excited();

// The sensor view runs (script_sensor.cpp): every word beginning with SENSOR_VIEW.
void cmd_sensor_view(ScriptLine& s, int& result);

// A quantity argument of a script command.
struct QuantityArg {
    std::string typed;  // the word as typed, 10 characters at most
    std::string table;  // the word of the list
    int quantity = 0;
    int component = 0;
    bool point = false;               // a POINT word or POINT_MISS named a ship-fixed point
    std::array<float, 3> xyz{};       // that point, input coordinates
};
// Reads the quantity word and, with `with_component`, the component (forms Q1 and Q2).
// False when the command ends (its message written, `result` set).
bool read_quantity(ScriptLine& s, bool with_component, QuantityArg& q, int& result);

// The image token of a plot command: AUTO asks the graphics layer for a numbered image,
// another word names the image file; nothing after the command, no image. False (result 4)
// when file_name_word refuses the word.
bool image_token(ScriptLine& s, int& result);

// The geometry view and the animation (script_anim.cpp).
void cmd_plot_geometry(ScriptLine& s, int& result);      // PLOT_GEOMETRY
void cmd_animate_motions(ScriptLine& s, int& result);    // ANIMATE_MOTIONS
void cmd_anim_option(ScriptLine& s, int& result);        // ANIMATE_OPTION
void cmd_anim_graph(ScriptLine& s, int& result);         // ANIMATE_GRAPH
void cmd_anim_graph_option(ScriptLine& s, int& result);  // ANIMATE_GRAPH_OPTION
void cmd_window_size(ScriptLine& s, int& result);        // WINDOW_SIZE
void cmd_write_label(ScriptLine& s, int& result);        // WRITE_LABEL

}  // namespace zeview::shell::detail
