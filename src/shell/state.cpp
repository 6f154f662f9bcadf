// state.cpp: the one owner of the shell's records, their accessors and their reset, and
// the one program-wide reset.
#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/state.hpp"
#include "crane/crane.hpp"
#include "hull/hull.hpp"
#include "modules/modules.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {
namespace {

// The flags, the script variable table and the suspended-script state share one function-local
// static, so that a single assignment resets all three together.
struct ShellState {
    ShellFlags flags;
    ScriptVariables script_variables;
    detail::ScriptFileState script_file;
};

ShellState& state() {
    static ShellState s;
    return s;
}

}  // namespace

ShellFlags& shell_flags() { return state().flags; }
ScriptVariables& script_variables() { return state().script_variables; }
detail::ScriptFileState& detail::script_file_state() { return state().script_file; }

// A default-constructed ShellState also discards every script variable and any suspended script,
// not just the flags.
void reset_state() { state() = ShellState{}; }

// The libraries are reset lowest first. StoreStartValues comes last because it writes into the
// plot, output and stats records that the resets before it have just cleared, and it runs the
// graphics check again.
void reset_program_state() {
    core::reset_state();
    seaway::reset_state();
    config::reset_state();
    modules::reset_state();
    plots::reset_state();
    outfile::reset_state();
    stats::reset_state();
    hull::reset_state();
    crane::reset_state();
    analyses::reset_state();
    reset_state();
    StoreStartValues();
}

}  // namespace zeview::shell
