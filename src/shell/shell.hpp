// shell.hpp: the application shell: the main program and its module cycle, the start-up
// with the command line, the console main menu with its dialogues, and the script files
// with the command executor.
//
// Exit codes: 0 after the menu's exit, a batch script whose commands all succeeded, QUIT at
// the start-up file prompt, -version, -dims and -help; 1 after a refused command line, a
// named file that cannot be read, several files that are not one case, and a batch script
// that could not be found or prepared; 2 after a batch script in which a command failed. A
// fatal stop of a library routine ends with its own code (1), after its text.
#pragma once
#ifndef ZEVIEW_SEES_SHELL
#error "shell.hpp belongs to zeview_shell, which this library does not link"
#endif

#include <string>
#include <string_view>
#include <vector>

#include "outfile/kivo_input.hpp"
#include "shell/shell_state.hpp"
#include "records/stats.hpp"

namespace zeview::shell {

// The program: flush-to-zero, start-up, then the module cycle until the run stops.
// Returns the exit code: that of the stop, or 1 after any other exception (see
// core::exit_code_of_stop). Nothing is thrown out of it.
int MainProgram(int argc, char** argv);

// The private file that holds the one command of -command / -init_command. The start-up
// removes it once the script has been read; its owner, the main program, removes it at the
// latest when it goes out of scope, so that no way out of the run leaves it behind.
class CommandScript {
public:
    CommandScript() = default;
    ~CommandScript() { remove(); }
    CommandScript(const CommandScript&) = delete;
    CommandScript& operator=(const CommandScript&) = delete;
    // A fresh private file in the temporary folder (a file made before is removed first);
    // its name, or an empty name when none can be made.
    const std::string& make();
    void remove();  // the file, if there is one

private:
    std::string name_;
};

// Stores every start value, writes the banner and the version line, works through the
// arguments, reads the named files, runs a start-up script and chooses what comes first.
// Returns with change_module 0 (menu) or 1..3 (a plot); every other outcome ends the run.
// The file of a -command is made in `script`.
void ProcessCommandLine(CommandScript& script);

// The start values of every program-wide group, in the order the start-up stores them
// (flow trace, default file name, the first block, animation and geometry defaults, the
// graphics check, the second block).
void StoreStartValues();

// Brings the shell's records (flags, script variables, the suspended script) back to their
// start values.
void reset_state();
// The one program-wide reset: every library's records back to their start values, lowest
// library first, then the start values the run stores before it reads its command line
// (StoreStartValues). Closes every file the run opened.
void reset_program_state();

// Defines the script variable ROOT as `root` unless a ROOT exists.
void SetScriptRoot(std::string_view root);

// Reads an output file (a blank `name` asks for one) and makes it the current record, for
// the command line, the menu and the script commands: the ship and VCG of a multi-ship
// file, the restart switch of the parts of a restarted run (-1 ask, 1 join, 0 never) and
// the ensemble mode of the case matching. status 0 read (or a blank answer with data
// loaded), 1 not read. A name beginning with KIVO/kivo/TEXT/text, or the answer KIVO,
// takes the alternative input from KIVO files, asking for its names and values. QUIT at
// the prompt with nothing loaded asks for the end.
void LoadOutputFile(std::string_view name, int ship, float vcg, int restart, int ensemble_mode, int& status);
// The crane and cargo run over the steps in use of the current record, with the loaded
// run's control data, seaway and scale factors; blank names ask every name on the console.
// status as crane::RUNCRANE gives it.
void RunCraneOnRecord(std::string_view name, std::string_view root, int& status);

// The alternative input from the KIVO files given (all asked for when the motions name is
// blank) made the current record as LoadOutputFile makes a file. status 0 read, 1 not.
void LoadKivoFiles(const outfile::KivoFiles& files, int ensemble_mode, int& status);

// The work after a read that makes `rec` (filled by the reader) the current record: the
// reader's part (step range, tables, derived histories, units), the output scale factors,
// the file label, the hull outline and marker steps of the trajectory plot, the names of
// the records of an impulse-response file, the record list (the case matching with
// `ensemble_mode`; the list afresh after joined parts of a restarted run) and the caches
// of the file before.
void AfterFileRead(stats::DataRecord&& rec, int skip_default, int parts_combined, int ensemble_mode);

// The derived data of a file older than version 307, computed while its echo is read:
// start velocity, mass properties of the hydrostatics, initial position and velocity,
// extents and load points about the centre of gravity, and a planing boat's balance
// ("WRN??? - Re-calculation of initial planing boat balance failed" when it fails).
void ComputeOldFileDerivedData(int& status, int& no_loads);

// The output scale factors of the plots from the output units and the kind of the file read.
void UpdateOutputScales();

// Makes quantity `quantity` (1..48; the impulse records of an impulsive-motion or IRF file)
// with `component` (0 all) the selected quantity of the 2-D plot, every curve of it shown.
// status 0 selected; 1 the file does not hold the quantity; 2 the component lies outside
// 0..its components. The axis limits are refitted whatever the status; nothing is written.
void SelectQuantity(int quantity, int component, int& status);
// The same with every component (the second argument is not used).
void SelectQuantityAll(int quantity, int component, int& status);

// Statistic code of a script word (upper-cased in place; its first `length` characters
// count): 0 ALL/TABLE, 1 mean, 2 st.dev, 3 variance, 4-7 the 1/3rd amplitude, crest, trough
// and height, 8-11 the same for 1/n (n returned), 12 min, 13 max, 14 abs, 15 NDTF, 16 phase,
// 17 phase lead, 18 time between upcrossings, 19 between peaks, 24 SSA, 25 TF. An unknown
// word gives code 0 with error 1.
void ParseStatName(std::string& word, int length, int& code, int& n, int& error);
// Colour index of a word: an integer in it, else BLACK/WHITE 1, RED 2 ... DARKGREEN 15; an
// unknown word writes "ERROR - unrecognized color=" and the word, and gives 1.
void ParseColorName(std::string_view word, int length, int& index);

// No plot window: " ERROR opening graphics - plots not available", the menu once more,
// then the end of the run with code 0 (2 in a batch run whose script waited on the plot).
[[noreturn]] void GraphicsUnavailable();

// Hook of the graphics layer at the first display of the plot window; nothing to do.
void UserGraphicsInit();

// The console main menu: runs until a plot is chosen (change_module 1..3) or the user ends
// the run (exit_requested).
void OutputOptionsMenu();

// True when an output file is loaded (NSTEP above 0). Otherwise writes an empty line and
// "ERROR - <what> : cannot be run until an output" / "   file has been read": every menu
// item and script command that works on the loaded record asks this first.
bool DataLoaded(std::string_view what);

// Dialogues of the menu items 10 (output scale factors, then the coordinate convention),
// 11 (trimming and skipping time steps) and 18 (data smoothing).
void OutputScaleDialogue();
void CNVFAC();
void TrimStepsDialogue();
void SmoothingDialogue();

// Runs the script file `name` (a blank name asks for one), or resumes a script suspended by
// a plot when plot_suboption > 0. status: 0 success, -1 cancelled, 1 a name over 80
// characters, not found or not prepared, else the executor's result (3 unknown command,
// 4 argument, 5 execution error).
void OpenScriptFile(std::string_view name, int& status);

// The exit code of a batch run (-script, -command) whose script ended with `status` as
// OpenScriptFile gives it: 1 when no script could be run, 2 when a command failed (its result
// ended the script, or it reported a failure and the script went on), else 0.
int ScriptExitCode(int status);

// Executes the prepared script on `unit` line by line; result as for OpenScriptFile. A
// failure of a command is kept for ScriptExitCode.
void ReadSCriptFile(int unit, int& result);
// Every command word of the executor with its aliases, in the order they are compared (a
// word that selects by its first characters, such as SENSOR_VIEW, as written).
std::vector<std::string_view> ScriptCommandWords();
// The same words by command: each entry the command word first, then its aliases.
std::vector<std::vector<std::string_view>> ScriptCommandGroups();
// The items of the console main menu as the menu shows them when all are enabled.
std::vector<std::string_view> MainMenuItems();

}  // namespace zeview::shell
