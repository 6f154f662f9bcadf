// script_analyses.cpp: the script commands of the analyses of the current record.
#include <array>
#include <cmath>
#include <string>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/files.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/point_motion.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "outfile/outfile.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"

namespace zeview::shell::detail {

namespace {

// The record is no impulsive-motion or IRF run; otherwise result 5.
bool time_domain_run(const ScriptLine& s, int& result) {
    const outfile::OutputHeader& h = outfile::output_header();
    if (!h.impulsive_file && !h.irf_file) return true;
    core::write(6, "(1x,3a)", "ERROR - ", s.command, " not valid for impulsive motion and IRF calculations");
    result = 5;
    return false;
}

// An output file has been read and its hull geometry could be read; otherwise result 5.
bool file_and_geometry(const ScriptLine& s, int& result) {
    if (!file_read(s, result)) return false;
    if (shell_flags().geometry_available) return true;
    empty();
    core::write(6, "(1x,3a)", "ERROR - ", s.command, " : cannot be run as geometry could not be read");
    result = 5;
    return false;
}

}  // namespace

// WAVE_CELERITY, ANALYZE_WAVE first last increment option root
void cmd_analyze_wave(ScriptLine& s, int& result) {
    if (!file_and_geometry(s, result)) return;
    Numbers v{};
    if (numbers(s, 4, v) < 4) {
        core::write(6, "(1x,3a)", "ERROR - Insufficient arguments for ", s.command, " command...");
        went_on_after_failure();  // the script goes on
        return;
    }
    std::string root;
    if (!file_name_word(s, root, result)) return;
    if (blank(root)) {
        // No root on its line: the three files have no name; the next line runs.
        empty();
        core::write(6, msg::ERR_SCRIPT_BLANK_NAME, s.command);
        went_on_after_failure();
        return;
    }
    int status = 0;
    analyses::AnalyzeWave(0, {v[0], v[1], v[2], v[3]}, root, status);
    // A file that did not open has had its own message.
    if (status == 1) core::write(6, "(1x,3a)", "ERROR - Illegal argument for ", s.command, " command...");
    if (status != 0) result = 4;
}

// GZ_CURVES, GZL_CURVES (and aliases) first last increment balancing interpolation
// max-angle count curves-file stats-file
void cmd_gz_curves(ScriptLine& s, int& result) {
    if (!file_and_geometry(s, result)) return;
    Numbers v{};
    if (numbers(s, 7, v) < 7) {
        core::write(6, "(1x,3a)", "ERROR - Insufficient arguments for ", s.command, " command...");
        went_on_after_failure();  // the script goes on
        return;
    }
    std::string curves, stats;
    if (!file_name_word(s, curves, result) || !file_name_word(s, stats, result)) return;
    const int direction = s.entry == "GZL_CURVES" ? 2 : 1;
    int status = 0;
    analyses::GZCurveMenu(false, direction, std::span<const float>(v.data(), 7), curves, stats, status);
    if (status == 1) {
        core::write(6, "(1x,3a)", "ERROR - Illegal argument for ", s.command, " command...");
        result = 4;
    } else if (status != 0) {
        result = 5;  // the calculation failed; its message is written
    }
}

// EXTRAPOLATE_MOTION option time [file]
void cmd_extrapolate_motion(ScriptLine& s, int& result) {
    Numbers v{};
    if (numbers(s, 2, v) < 2) {
        core::write(6, "(1x,3a)", "ERROR - Insufficient arguments for ", s.command, " command...");
        result = 5;
        return;
    }
    std::string name;
    if (!file_name_word(s, name, result)) return;
    if (!core::name_fits(name, FILE_WORD_LEN)) {
        result = 5;  // as a file that cannot be opened
        return;
    }
    // An option past the integer range is named as given, not as the integer nearest it.
    if (!(std::fabs(static_cast<double>(v[0])) < 2147483647.0)) {
        core::write(6, "(1x,2a)", "Invalid extrapolation option:", core::held_text("(f5.0)", v[0]));
        result = 5;
        return;
    }
    int status = 0;
    analyses::ExtrapolatMotion(core::NINTR(v[0]), v[1], name, shell_flags().aux_unit, status);
    if (status != 0) result = 5;
}

// WRITE_MOVING_MESH mesh output
void cmd_moving_mesh(ScriptLine& s, int& result) {
    std::string mesh, out;
    if (!file_name_word(s, mesh, result) || !file_name_word(s, out, result)) return;
    if (blank(mesh)) {
        core::write(6, msg::ERR_SCRIPT_BLANK_NAME, s.command);
        result = 4;
        return;
    }
    if (!time_domain_run(s, result)) return;
    int status = 0;
    analyses::WriteMovingMesh(s.command, mesh, out, status);
    if (status != 0) result = 5;
}

// FORCED_MOTION_ANALYSIS coefficient-file force-file
void cmd_forced_motion(ScriptLine& s, int& result) {
    if (!file_read(s, result)) return;
    if (!time_domain_run(s, result)) return;
    std::string coef, force;
    if (!file_name_word(s, coef, result) || !file_name_word(s, force, result)) return;
    if (!core::name_fits(coef, FILE_WORD_LEN) || !core::name_fits(force, FILE_WORD_LEN)) {
        result = 5;  // as a file that cannot be opened
        return;
    }
    int status = 0;
    analyses::ForcedMotionAnalysis(coef, force, shell_flags().aux_unit, status);
    if (status != 0) result = 5;
}

// WRITE_ROLL_DECAY_COEF [file], WRITE_ROLL_DECAY_COEF_BIAS [file] and their aliases
void cmd_roll_decay(ScriptLine& s, int& result) {
    if (!file_read(s, result)) return;
    if (!time_domain_run(s, result)) return;
    const config::CONTROL_DATA& ctl = config::control_data();
    if (ctl.MOTYPE == 1 || seaway::seaway_definition().ISEA > 0 || ctl.SWTCH[3] == 0 || !roll_excited()) {
        empty();
        core::write(6, "(1x,3a)", "ERROR - ", s.command, " : cannot be run as ZEMA calculation ");
        say("   does not seem to simulat a roll decay test.");
        result = 5;
        return;
    }
    std::string name;
    if (!file_name_word(s, name, result)) return;
    int status = 0;
    analyses::RollDecayCoef(1, s.entry.ends_with("_BIAS"), name, status);
    if (status != 0) result = 5;
}

// WRITE_POINT_SLAMS x y z [file]
void cmd_point_slams(ScriptLine& s, int& result) {
    if (!file_read(s, result)) return;
    if (!time_domain_run(s, result)) return;
    Numbers v{};
    if (numbers(s, 3, v) < 3) {
        empty();
        core::write(6, "(1x,3a)", "ERROR - Insufficient arguments for ", s.command, " command for point motion...");
        result = 5;
        return;
    }
    if (stats::PointOutOfRange({v[0], v[1], v[2]})) {
        result = 4;
        return;
    }
    std::string name;
    if (!output_file_word(s, name, result)) return;
    stats::NodePointMot({v[0], v[1], v[2]});
    int len = static_cast<int>(name.size()), unit = 6, status = 0;
    core::OPNOUT(0, shell_flags().aux_unit, name, len, unit, status);
    if (status > 0) {
        result = 4;
        return;
    }
    if (unit == 6) {
        core::write_line(6, "");
        analyses::WritePointSlams(6, status);
        core::write_line(6, "");
        return;
    }
    analyses::WritePointSlams(unit, status);
    if (status != 0) {
        core::close(unit, true);
        result = 5;
        return;
    }
    core::close(unit);
    const std::string file = name.substr(0, static_cast<std::size_t>(std::max(len, 0)));
    core::say_written(file, "(1x,2a)", "Point slam history written to file ", file);
}

}  // namespace zeview::shell::detail
