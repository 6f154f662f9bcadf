// script_analyses.cpp: the script commands of the analyses of the current record.
#include <array>
#include <string>

#include "analyses/analyses.hpp"
#include "core/fio.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "stats/stats.hpp"

namespace zeview::shell::detail {

// WAVE_CELERITY, ANALYZE_WAVE first last increment option root
void cmd_analyze_wave(ScriptLine& s, int& result) {
    if (stats::current_record().store.NSTEP == 0) {
        empty();
        core::write(6, "(1x,3a)", "ERROR - ", s.command, " : cannot be run until an output");
        core::write(6, "(1x,a)", "   file has been read");
        result = 5;
        return;
    }
    if (!shell_flags().geometry_available) {
        empty();
        core::write(6, "(1x,3a)", "ERROR - ", s.command, " : cannot be run as geometry could not be read");
        result = 5;
        return;
    }
    Numbers v{};
    if (numbers(s, 4, v) < 4) {
        core::write(6, "(1x,3a)", "ERROR - Insufficient arguments for ", s.command, " command...");
        return;
    }
    std::string root = token(s);
    if (root.size() > 128) root.resize(128);
    int status = 0;
    analyses::AnalyzeWave(0, {v[0], v[1], v[2], v[3]}, root, status);
    if (status != 0) {
        core::write(6, "(1x,3a)", "ERROR - Illegal argument for ", s.command, " command...");
        result = 4;
    }
}

}  // namespace zeview::shell::detail
