// script_anim.cpp: the script commands that start the geometry view and the animation, set
// the animation's options and graphs, size the window and write a text line.
#include <algorithm>
#include <array>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/text.hpp"
#include "graphics/graphics.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "records/stats.hpp"

namespace zeview::shell::detail {
namespace {

// True for a word beginning with Y or with ON, so YES and ON turn an option on. OFF, NO and the
// one blank that a missing value reads as all count as off.
bool yes(const std::string& w) { return w.substr(0, 1) == "Y" || w.substr(0, 2) == "ON"; }

// The next word of the command's own line, upper-cased; blank when none is left.
std::string peek_upper(const ScriptLine& s) {
    // Looks at the next word without consuming it, because `pos` is left as it was. The search
    // starts at pos + 1 since `pos` is the last character consumed. The positions are 1-based,
    // hence b - 1 and the length e - b + 1 in the substr.
    if (s.pos >= s.n) return " ";
    const int b = core::NEXTNB(s.upper, s.pos + 1);
    if (b < 1 || b > s.n) return " ";
    const int e = core::NEXTWE(s.upper, b);
    return s.upper.substr(static_cast<std::size_t>(b - 1), static_cast<std::size_t>(e - b + 1));
}

// The number in `word` (the first it finds); false when there is none.
bool word_number(const std::string& word, float& x) {
    int next = 0;
    // STRTOR sets `next` to -1 when it finds no number. Only that case is tested here.
    x = core::STRTOR(word, 1, next);
    return next != -1;
}

// A ranged number option of ANIM_OPT: the field keeps its value on a bad word or range.
void ranged(const std::string& value, std::string_view name, bool (*ok)(float), std::string_view range_msg,
            float& field) {
    // A bad word and an out-of-range number both go through say_failure. The option keeps its old
    // value, `result` stays as the caller set it, and only the noted failure records the error.
    float x = 0.0F;
    if (!word_number(value, x)) {
        say_failure("ERROR parsing value for ANIM_OPT " + std::string(name));
        return;
    }
    if (!ok(x)) {
        say_failure(range_msg);
        return;
    }
    field = x;
}

// The graph number of ANIM_GRAPH (from 1) or ANIM_GRAPH_OPTION (from 0, all four); false
// after its message with the result set.
bool graph_index(ScriptLine& s, int lowest, int& k, int& result) {
    // A missing number gives result 4. A number outside lowest..4 gives an empty line first and
    // result 5. For example, ANIM_GRAPH 0 fails with "value must be 1-4", while ANIM_GRAPH_OPTION
    // 0 passes.
    Numbers v{};
    if (numbers(s, 1, v) < 1) {
        say_failure(std::string(msg::SET_MISSING_ARGUMENT.text()) + s.command);
        result = 4;
        return false;
    }
    k = core::NINTR(v[0]);
    if (k < lowest || k > 4) {
        empty();
        say_failure("ERROR - Invalid graph index for " + s.command + " value must be " + std::to_string(lowest) + "-4");
        result = 5;
        return false;
    }
    return true;
}

}  // namespace

// Graphics is checked before geometry. On success the function only records the request in shared
// state: plot_suboption 1 and change_module 3, after any image token has been taken.
void cmd_plot_geometry(ScriptLine& s, int& result) {
    const ShellFlags& f = shell_flags();
    if (!f.graphics_available) {
        core::write(6, msg::ERR_NO_GRAPHICS_COLON, s.command);
        result = 5;
        return;
    }
    if (!f.geometry_available) {
        core::write(6, msg::ERR_NO_GEOMETRY_COLON, s.command);
        result = 5;
        return;
    }
    if (!image_token(s, result)) return;
    shell_flags().plot_suboption = 1;
    plots::plot_state().change_module = 3;
    result = 0;
}

// The checks run in this order: a record must have been read (NSTEP above 0), it must not come
// from an impulsive or IRF file, and graphics must be available. Each failure gives result 5. On
// success it sets change_module 2.
void cmd_animate_motions(ScriptLine& s, int& result) {
    const outfile::OutputHeader& h = outfile::output_header();
    if (stats::current_record().store.NSTEP == 0) {
        core::write(6, msg::ERR_NO_FILE_READ_COLON, s.command);
        result = 5;
        return;
    }
    if (h.impulsive_file || h.irf_file) {
        core::write(6, msg::ERR_NOT_FOR_IMPULSE, s.command);
        result = 5;
        return;
    }
    if (!shell_flags().graphics_available) {
        core::write(6, msg::ERR_NO_GRAPHICS_COLON, s.command);
        result = 5;
        return;
    }
    // An image file name after the command writes the frame shown, as the plot commands do.
    if (!image_token(s, result)) return;
    shell_flags().plot_suboption = 1;
    plots::plot_state().change_module = 2;
    result = 0;
}

void cmd_anim_option(ScriptLine& s, int& result) {
    // Both words are read from the command's own line only. A missing value is one blank, so
    // "ANIM_OPT RUD" with no value turns the rudders off.
    const std::string opt = upper_trailing_word(s);
    const std::string value = upper_trailing_word(s);
    plots::AnimOptions& o = plots::anim_options();
    plots::PlotState& ps = plots::plot_state();
    plots::RunModeState& rm = plots::run_mode_state();
    auto starts = [&](std::string_view p) { return opt.substr(0, p.size()) == p; };
    // plot_title_mode holds two flags: 1 shows title and time, 2 time only, 3 title only, 0
    // neither. For example, mode 3 with TIME ON gives title_shown true and so mode 1. TIME OFF
    // from mode 1 gives 3.
    const bool title_shown = ps.plot_title_mode == 1 || ps.plot_title_mode == 3;
    const bool time_shown = ps.plot_title_mode == 1 || ps.plot_title_mode == 2;
    result = 0;
    // Most options match by prefix and are tried in this order, so RUDDERS, TIMES or TRACK_SHIP
    // all select their option. BODY and SEA must be the whole word.
    if (starts("RUD")) {
        o.anim_rudders = yes(value);
    } else if (starts("TIME")) {
        ps.plot_title_mode = yes(value) ? (title_shown ? 1 : 2) : (title_shown ? 3 : 0);
    } else if (starts("TITLE")) {
        ps.plot_title_mode = yes(value) ? (time_shown ? 1 : 3) : (time_shown ? 2 : 0);
    } else if (starts("PERS")) {
        // PERSPECTIVE ON means a non-orthographic view, so the flag is stored inverted.
        o.anim_ortho = !yes(value);
    } else if (starts("SHAD")) {
        o.anim_shading = yes(value);
    } else if (starts("TR")) {
        o.anim_track = yes(value);
    } else if (opt == "BODY") {
        if (value.substr(0, 1) == "W") o.anim_solid_hull = false;
        else if (value.substr(0, 1) == "S") o.anim_solid_hull = true;
        else say_failure("ERROR - illegal value for ANIM_OPT BODY; should be WIREFRAME or SOLID");
    } else if (opt == "SEA") {
        // S makes the sea solid. T reads an opacity number, which may come from following lines.
        // In both cases anim_solid_sea is set true, and the opacity is what distinguishes them.
        if (value.substr(0, 1) == "S") {
            o.anim_solid_sea = true;
        } else if (value.substr(0, 1) == "T") {
            Numbers v{};
            numbers(s, 1, v);
            // Returning here leaves the sea settings as they were.
            if (s.numbers_ran_on) return;  // the opacity is missing: the command fails
            o.anim_solid_sea = true;
            // An opacity outside 0..1 is replaced by 1.0 and the failure is noted. For example,
            // "SEA T 1.5" stores opacity 1.0 and the command goes on.
            if (v[0] >= 0.0F && v[0] <= 1.0F) {
                o.anim_opacity = v[0];
            } else {
                core::write_line(6, "Illegal opacity value for ANIM_OPT SEA TRANSPARENT; should be between 0.0 and 1.0");
                went_on_after_failure();
                o.anim_opacity = 1.0F;
            }
        } else {
            core::write_line(6, "Illegal value for ANIM_OPT SEA");
            went_on_after_failure();
        }
    } else if (starts("AMB")) {
        ranged(value, "AMBIENT", [](float x) { return x >= 0.0F && x <= 1.0F; },
               "ERROR - illegal value for ANIM_OPT AMBIENT; should be between 0.0 and 1.0", o.anim_ambient);
    } else if (starts("APER")) {
        ranged(value, "APERTURE", [](float x) { return x >= 0.0F && x <= 90.0F; },
               "ERROR - illegal value for ANIM_OPT APERTURE; should be between 0.0 and 90.0", o.anim_aperture);
    } else if (starts("VIEW_RAD") || starts("RAD")) {
        ranged(value, "RADIUS", [](float x) { return x > 0.0F; }, "ERROR - illegal value for ANIM_OPT RADIUS; should be > 0.0",
               o.anim_view_radius);
    } else if (starts("VIEW_AZIM") || starts("AZIM")) {
        ranged(value, "AZIMUTH", [](float x) { return x >= 0.0F && x <= 360.0F; },
               "ERROR - illegal value for ANIM_OPT AZIMUTH; should be between 0.0 and 360.0", o.anim_azimuth);
    } else if (starts("VIEW_ELEV") || starts("ELEV")) {
        ranged(value, "ELEVATION", [](float x) { return x >= -90.0F && x <= 90.0F; },
               "ERROR - illegal value for ANIM_OPT ELEVATION; should be between -90.0 and 90.0", o.anim_elevation);
    } else if (starts("SYNC_FACTOR") || starts("SYNC")) {
        // The sign of the factor chooses the mode. 2 sets sync_option on with factor 2. -2 sets it
        // off with factor 2. 0 only clears run_sync and leaves the option and factor as they were.
        float x = 0.0F;
        if (!word_number(value, x)) {
            say_failure("ERROR parsing value for ANIM_OPT SYNC_FACTOR");
        } else if (x > 0.0F) {
            rm.sync_option = true;
            rm.sync_factor = x;
        } else if (x < 0.0F) {
            rm.sync_option = false;
            rm.sync_factor = -x;
        } else {
            rm.run_sync = false;
        }
    } else if (opt == "GRID" || opt == "GRIDSIZE" || opt == "GRID_SIZE") {
        // GRID, GRIDSIZE and GRID_SIZE are matched as whole words, not by prefix.
        ranged(value, "GRIDSIZE", [](float x) { return x >= 0.0F; },
               "ERROR - illegal value for ANIM_OPT GRIDSIZE; should be > 0.0", o.anim_grid_size);
    } else if (starts("THICK")) {
        // THICK sets only the first entry of line_thickness.
        ranged(value, "THICK", [](float x) { return x >= 0.0F; }, "ERROR - illegal value for ANIM_OPT THICK; should be => 0.0",
               ps.line_thickness[0]);
    } else if (starts("INIT_STEP") || starts("STEP")) {
        float x = 0.0F;
        if (!word_number(value, x)) {
            say_failure("ERROR parsing value for ANIM_OPT STEP");
        } else {
            const outfile::TimeHistoryStore& st = stats::current_record().store;
            // The step is rounded half up, then clamped between first_step and NSTEP, each at
            // least 1. With NSTEP 500, STEP 9999 gives 500, and STEP 0.4 rounds to 0 and rises to
            // the first step.
            rm.run_step = std::clamp(rounded(x), std::max(st.first_step, 1), std::max(st.NSTEP, 1));
        }
    } else {
        // Only an unknown option name sets a failing result. Every other bad value above leaves
        // result 0 and only notes the failure.
        say_failure("ERROR - Invalid quantity for " + s.command + ": " + opt);
        result = 5;
    }
}

// The graph number comes first, then OFF or a quantity and its curve number. The choice is stored
// in slot k - 1 of the overlay arrays and that overlay is turned on.
void cmd_anim_graph(ScriptLine& s, int& result) {
    if (stats::current_record().store.NSTEP == 0) {
        core::write(6, msg::ERR_NO_FILE_READ_COLON, s.command);
        result = 5;
        return;
    }
    int k = 0;
    if (!graph_index(s, 1, k, result)) return;
    Numbers v{};
    plots::AnimOverlays& ov = plots::anim_overlays();
    // Peeking leaves a quantity word in place for read_quantity. OFF is consumed here and switches
    // the graph off without reading a quantity.
    if (peek_upper(s) == "OFF") {
        upper_token(s);
        ov.anim_overlay_on[static_cast<std::size_t>(k - 1)] = false;
        result = 0;
        return;
    }
    QuantityArg q;
    if (!read_quantity(s, false, q, result)) return;
    if (numbers(s, 1, v) < 1) {
        empty();
        say_failure("ERROR - Insufficient arguments for " + s.command + " command ...");
        result = 5;
        return;
    }
    int c = core::NINTR(v[0]);
    int status = 0;
    SelectQuantity(q.quantity, c, status);
    // The typed word is cut after its last non-blank character so the messages below show it
    // without padding.
    const std::string typed = q.typed.substr(0, static_cast<std::size_t>(core::LASTNB(q.typed)));
    // Status 2 or curve 0 means an invalid curve index. Status 1 means the quantity does not apply
    // to this output file. Both give result 4.
    if (status == 2 || c == 0) {
        empty();
        say_failure("ERROR - Invalid curve index for " + s.command + " option " + typed);
        result = 4;
        return;
    }
    if (status == 1) {
        empty();
        say_failure("ERROR - " + s.command + " option " + typed + " not valid for this output file");
        result = 4;
        return;
    }
    const std::size_t i = static_cast<std::size_t>(k - 1);
    ov.anim_overlay_qnt[i] = q.quantity;
    ov.anim_overlay_crv[i] = c;
    ov.anim_overlay_on[i] = true;
    result = 0;
}

void cmd_anim_graph_option(ScriptLine& s, int& result) {
    int k = 0;
    if (!graph_index(s, 0, k, result)) return;
    const std::string opt = upper_trailing_word(s);
    const std::string value = upper_trailing_word(s);
    // Index 0 applies the option to graphs 1 to 4, and any other index to that graph alone. For
    // example, k = 3 gives first = last = 3.
    const int first = k == 0 ? 1 : k, last = k == 0 ? 4 : k;
    plots::AnimOverlays& ov = plots::anim_overlays();
    auto each = [&](std::array<bool, 4>& field, bool on) {
        for (int g = first; g <= last; ++g) field[static_cast<std::size_t>(g - 1)] = on;
    };
    result = 0;
    // A word of signs and digits, with at least one digit, is used as the colour number directly,
    // so "12" gives 12. A name is looked up in the table. An unknown name notes the failure but
    // still applies colour 1.
    if (opt.substr(0, 3) == "COL") {
        static constexpr std::array<std::pair<std::string_view, int>, 16> kColours{
            {{"BLACK", 1}, {"WHITE", 1}, {"RED", 2}, {"GREEN", 3}, {"BLUE", 4}, {"YELLOW", 5}, {"CYAN", 6},
             {"MAGENTA", 7}, {"SEAGREEN", 8}, {"ORANGE", 9}, {"TAN", 10}, {"VIOLET", 11}, {"GOLD", 12},
             {"BROWN", 13}, {"GREY", 14}, {"DARKGREEN", 15}}};
        int colour = 1;
        const std::string word = value.substr(0, static_cast<std::size_t>(core::LASTNB(value)));
        const bool integer = !word.empty() && word.find_first_not_of("+-0123456789") == std::string::npos &&
                             word.find_first_of("0123456789") != std::string::npos;
        if (integer) {
            colour = std::stoi(word);
        } else {
            const auto* it = std::find_if(kColours.begin(), kColours.end(), [&](const auto& e) { return e.first == word; });
            if (it != kColours.end()) colour = it->second;
            else {
                core::error_line(6, "ERROR - unrecognized color=" + word);
                went_on_after_failure();
            }
        }
        for (int g = first; g <= last; ++g) ov.anim_overlay_color[static_cast<std::size_t>(g - 1)] = colour;
    } else if (opt.substr(0, 2) == "BL") {
        each(ov.anim_overlay_blank, yes(value));
    } else if (opt.substr(0, 3) == "SCR") {
        each(ov.anim_overlay_scroll, yes(value));
    } else if (opt.substr(0, 1) == "T") {
        each(ov.anim_overlay_tbar, yes(value));
    } else if (opt.substr(0, 3) == "MAR") {
        each(ov.anim_overlay_mark, yes(value));
    } else if (opt.substr(0, 3) == "VAL") {
        each(ov.anim_overlay_value, yes(value));
    } else {
        say_failure("ERROR - Invalid quantity for " + s.command);
        result = 5;
    }
}

// Both sizes must be read and positive, otherwise result 4. They are rounded before the resize, so
// 800.6 by 600 becomes 801 by 600.
void cmd_window_size(ScriptLine& s, int& result) {
    Numbers v{};
    if (numbers(s, 2, v) < 2) {
        say_failure("ERROR - missing or insufficient arguments for WINDOW_SIZE command");
        result = 4;
        return;
    }
    if (v[0] <= 0.0F || v[1] <= 0.0F) {
        say_failure("ERROR - illegal arguments for WINDOW_SIZE command");
        result = 4;
        return;
    }
    graphics::glResizeWindow(rounded(v[0]), rounded(v[1]));
    result = 0;
}

void cmd_write_label(ScriptLine& s, int& result) {
    // The label is one word of the command's line, read before the file name. Without a label it
    // is one blank.
    const std::string text = trailing_word(s);
    std::string name;
    if (!output_file_word(s, name, result)) return;
    int len = static_cast<int>(name.size()), unit = 6, status = 0;
    // `unit` starts at 6. The label goes to whatever unit OPNOUT leaves there, and any status
    // above 0 fails the command with result 4.
    core::OPNOUT(0, shell_flags().aux_unit, name, len, unit, status);
    if (status > 0) {
        result = 4;
        return;
    }
    core::write_line(unit, text.substr(0, static_cast<std::size_t>(core::LASTNB(text))));
    // Unit 6 is never closed here. Any other unit that OPNOUT opened is closed after the one line.
    if (unit != 6) core::close(unit);
    result = 0;
}

}  // namespace zeview::shell::detail
