// shell_state.hpp: the shell's program-wide records, ShellFlags and ScriptVariables, with
// the start values every field has when the run begins, and the shell's private records.
#pragma once
#ifndef ZEVIEW_SEES_SHELL
#error "shell_state.hpp belongs to zeview_shell, which this library does not link"
#endif

#include <array>
#include <cstdint>
#include <string>

#include "core/script.hpp"

namespace zeview::shell {

struct ShellFlags {
    int gks_status = 0;       // device control status of the plot workstation; 0: not opened
    int frame_2d = 0;         // 0 or 1, set as the 2-D renderer draws its graph frames
    int pending_choice = 0;   // main-menu item whose plot is on the screen; 0 none
    int plot_suboption = 0;   // > 0 while a script waits behind a plot it started
    std::array<int, 2> typed_input{};  // text typed into the plot window: name asked, overwrite question
    int initial_plot = 0;     // 0 none, 1 time history, 2 animation, 3 trajectory, 4 geometry
    int frontend_busy = 0;    // used only inside the output-file front end
    bool exit_requested = false;
    bool graphics_available = false;  // set at start-up by the graphics check
    bool script_pending = false;      // a script is to be run or resumed
    bool continue_after_script = false;  // console menu after the script instead of the end
    bool geometry_available = false;  // the current record's hull geometry can be used
    bool do_eta = false;          // -do_eta: incident wave at CG and origin computed as a file is read
    bool output_degrees = false;  // -degrees: ANGOUT becomes deg_per_rad after each read
    int aux_unit = 11;  // the script file while it is copied, then the command output files
    // Scratch units of the script preprocessor: 12 copy with whole lines, 13 the final
    // text (open while a script runs or waits), 14 copy without comments, 15 loop output.
    std::array<int, 4> script_units{12, 13, 14, 15};
};

// Units of the listing of the files a wild card matches: the names are on LIST_UNIT
// (the scratch unit of a shell listing is not used).
inline constexpr int LIST_SCRATCH = 21;
inline constexpr int LIST_UNIT = 22;

// The table type is the preprocessor's (core); the shell owns the one table of the run.
using ScriptVariables = core::ScriptVariables;

ShellFlags& shell_flags();
ScriptVariables& script_variables();

namespace detail {

// What OpenScriptFile keeps between a suspension and its resumption.
struct ScriptFileState {
    std::string name;   // the file read
    std::string shown;  // what the messages name: the file, or the command of a -command run
    // Set by the start-up before a -command run: what the messages name in place of the
    // private file that holds the command. The next new script takes it.
    std::string command;
    bool prompted = false;
    core::ScriptErrorText msg;
    core::ScriptLineMap lines;  // where each line of the prepared script stands in the user's files
    long failures_seen = 0;  // core::failures_noted() when the executor last looked
    // The command that ran last: where its line begins in the prepared script and the line as
    // written. Failures noted while the plot it started was shown are its.
    std::int64_t command_at = 0;
    std::string command_text;
    // The lines of the prepared script counted up to a place in it, so that the number of the
    // line a command reads is counted on from there, not from the start each time.
    std::int64_t counted_to = 0;
    long long lines_counted = 0;
    // The first command that reported a failure and let the script go on (line 0: none): its
    // line in the script, or in the included file `failed_file`; a batch run then ends with
    // exit code 2.
    int failed_line = 0;
    std::string failed_file;
    std::string failed_text;
    // The first file named on the command line whose read at the start reported an error, as
    // it was named: in a batch run a failure as a command's is (exit code 2).
    std::string start_failed;
};
ScriptFileState& script_file_state();

}  // namespace detail

}  // namespace zeview::shell
