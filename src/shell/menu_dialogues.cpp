// menu_dialogues.cpp: the dialogues of the console main menu: output scale factors and
// the coordinate convention (CNVFAC), trimming and skipping time steps, data smoothing.
#include <algorithm>
#include <array>
#include <string>

#include "core/console.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {
namespace {

using detail::say;
using detail::say_failure;

// The answer and QUIT are both ignored; only the wait matters.
void pause() {
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, "Hit RETURN to continue...", answer, "", quit);
}

// The six sign factors are in the order X, Y, Z, roll, pitch, yaw, as CNVFAC's texts describe
// them, relative to ZEMA.
struct Convention {
    const char* name;
    std::array<float, 6> factor;
};
constexpr Convention kZema{"ZEMA", {1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F}};
constexpr Convention kModel{"MODEL", {1.0F, -1.0F, -1.0F, 1.0F, -1.0F, -1.0F}};
constexpr Convention kCfd{"CFD", {-1.0F, -1.0F, 1.0F, -1.0F, -1.0F, 1.0F}};

// Asks for a count of steps that cannot be negative; false after QUIT.
bool ask_count(std::string_view prompt, int& value) {
    for (;;) {
        int v = value;
        int quit = 0;
        core::IINPUT(5, 6, prompt, v, core::held_count("(i5)", value), quit);
        if (quit != 0) return false;
        if (v >= 0) {
            value = v;
            return true;
        }
        say_failure(msg::MENU_NEGATIVE.text());
    }
}

// A skip count within the limit, asked again past it. Returns false after QUIT.
bool ask_skip(std::string_view prompt, int& value) {
    for (;;) {
        int v = value;
        if (!ask_count(prompt, v)) return false;
        if (v <= plots::MAX_SKIP_STEPS) {
            value = v;
            return true;
        }
        core::write(6, msg::ERR_SKIP_RANGE, plots::MAX_SKIP_STEPS);
    }
}

// A trim count that is not negative and, with `already`, not longer than the record.
// Returns false after QUIT.
bool ask_trim(std::string_view prompt, int& count, int already) {
    const outfile::TimeHistoryStore& h = stats::current_record().store;
    int v = count;
    if (!ask_count(prompt, v)) return false;
    // Summed wide: the largest count must be refused, not wrap round to a negative sum.
    if (static_cast<long long>(already) + v > static_cast<long long>(h.last_step_read) - h.first_step_read) {
        core::write(6, msg::ERR_TRIM_TOO_MANY, h.NSTEP);
    } else {
        count = v;
    }
    return true;
}

// The record counts as trimmed when its first kept step is past the first step read or its last
// kept step (NSTEP) is before the last step read.
bool trimmed() {
    const outfile::TimeHistoryStore& h = stats::current_record().store;
    return h.first_step > h.first_step_read || h.NSTEP < h.last_step_read;
}

}  // namespace

void OutputScaleDialogue() {
    outfile::OutputHeader& h = outfile::output_header();
    struct Factor {
        const char* label;
        const char* prompt;
        core::ErrorText refusal;
        float* value;
    };
    // Each entry points at its header field, so one loop shows, asks and restores all four
    // factors.
    const std::array<Factor, 4> factors{{
        {"   GRAVOUT = acceleration due to gravity =", "Enter GRAVOUT :", msg::GRAVOUT_POSITIVE, &h.GRAVOUT},
        {"   RHOOUT  = mass density of water       =", "Enter  RHOOUT :", msg::RHOOUT_POSITIVE, &h.RHOOUT},
        {"   LENOUT  = reference length            =", "Enter  LENOUT :", msg::LENOUT_POSITIVE, &h.LENOUT},
        {"   ANGOUT  = output angle scale factor   =", "Enter  ANGOUT :", msg::ANGOUT_POSITIVE, &h.ANGOUT},
    }};
    say("The following variables define the units and scale of all ZEVIEW output:");
    say("   name      description                    current value");
    for (const Factor& f : factors) core::write(6, "(1x,a,g13.5)", f.label, *f.value);
    // QUIT at one factor skips the rest but keeps those already taken; the scales are still
    // updated and CNVFAC still runs.
    bool quit_all = false;
    for (const Factor& f : factors) {
        if (quit_all) break;
        for (;;) {
            float v = *f.value;
            int quit = 0;
            // The default is shown rounded: a RETURN keeps the factor as held.
            core::RINPUT(5, 6, f.prompt, v, core::fmt("(g13.5)", *f.value), quit, true);
            if (quit != 0) {
                quit_all = true;
                break;
            }
            // Written as a negation so that a NaN is refused as well as zero and negatives.
            if (!(v > 0.0F)) {
                say_failure(f.refusal.text());
                continue;
            }
            // The four units as they would be: refused, and asked again, when they cannot
            // give finite tables.
            const float held = *f.value;
            *f.value = v;
            // The whole set is checked with the new value in place; an empty reason accepts it,
            // otherwise the held value is put back.
            const std::string why = plots::OutputScaleRefusal(h.GRAVOUT, h.RHOOUT, h.LENOUT, h.ANGOUT);
            if (why.empty()) break;
            *f.value = held;
            say_failure(std::string(msg::SCALES_REFUSED.text()) + why);
        }
    }
    // The scales and the convention question follow every way out of the factor loop.
    UpdateOutputScales();
    CNVFAC();
}

void CNVFAC() {
    std::array<float, 6>& conv = plots::plot_state().conv_factor;
    core::write_line(6, "");
    say("Select coordinate convention for motion and force/moment data");
    say(" ZEMA : +X forward, +Y to port, +Z up;");
    say("      : +roll to stbd, +pitch bow down, +yaw bow to port");
    say(" MODEL: +X forward, +Y to stbd, +Z down;");
    say("      : +roll to stbd, +pitch bow up, +yaw bow to starboard");
    say(" CFD  : +X aft, +Y to stbd, +Z up;");
    say("      : +roll to port, +pitch bow up, +yaw bow to port");
    std::string current = kZema.name;
    // The convention is inferred from the signs of the X and Z factors; any other combination is
    // reported and ZEMA is offered.
    if (conv[0] > 0.0F && conv[2] > 0.0F) {
        current = kZema.name;
    } else if (conv[0] > 0.0F && conv[2] < 0.0F) {
        current = kModel.name;
    } else if (conv[0] < 0.0F && conv[2] > 0.0F) {
        current = kCfd.name;
    } else {
        say_failure(msg::CNVFAC_LOGIC.text());
    }
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, " ", answer, current, quit, 3);
    if (quit != 0) return;
    core::UPPERC(answer);
    // Only the first three letters count after upper-casing, so "model" and "zdown" both give
    // MODEL; an answer shorter than three letters matches nothing.
    const std::string key = answer.substr(0, 3);
    const Convention* chosen = nullptr;
    if (key == "ZEM" || key == "ZUP") {
        chosen = &kZema;
    } else if (key == "MOD" || key == "ZDO") {
        chosen = &kModel;
    } else if (key == "CFD" || key == "XAF") {
        chosen = &kCfd;
    }
    if (chosen != nullptr) {
        say(std::string("Selecting ") + chosen->name + " coordinate convention");
        // All six factors are replaced at once.
        conv = chosen->factor;
    } else {
        say("Unrecognized option : convention not changed");
    }
    pause();
}

void TrimStepsDialogue() {
    outfile::TimeHistoryStore& st = stats::current_record().store;
    plots::PlotState& ps = plots::plot_state();
    core::write_line(6, "");
    say("This option allows the user to skip initial or terminal steps for");
    say("statistics and histograms or to trim time steps from the data record");
    say("for ALL processing, including output files.");
    say("This can be done to avoid initial transients or teriminal instability.");
    core::write(6, "(1x,a,i6,a,i6)", "The current data record has steps", st.first_step_read, " to", st.last_step_read);
    std::string question = "Do you want to trim the data record? (y/n)";
    if (trimmed()) {
        core::write(6, "(1x,a,i6,a,i6)", "but has been trimmed to steps   ", st.first_step, " to", st.NSTEP);
        question = "Do you want to re-trim the data record? (y/n)";
    }
    core::write_line(6, "");
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, question, answer, "no", quit, 3);
    if (quit != 0) return;
    // Only an answer starting with y or Y trims; anything else resets the trim counts held in the
    // plot state and leaves the record's steps as they are.
    if (!answer.empty() && (answer[0] == 'y' || answer[0] == 'Y')) {
        if (!ask_trim("Enter # of INITIAL  time steps to TRIM:", ps.trim_begin, 0)) return;
        if (!ask_trim("Enter # of TERMINAL time steps to TRIM:", ps.trim_end, ps.trim_begin)) return;
        if (!ask_count("Enter # of TERMINAL time steps to TRIM for aborted runs: ", ps.trim_abort)) return;
        // For steps 1 to 1000 read and an initial trim of 10, the first kept step becomes 11.
        st.first_step = st.first_step_read + ps.trim_begin;
        int from_end = ps.trim_end;
        // In a run with fewer steps read than planned, the larger of the terminal and aborted-run
        // trims applies, at most one step less than the NSTEP held before this trim.
        if (st.last_step_read < outfile::output_header().steps_planned) {
            from_end = std::min(std::max(ps.trim_end, ps.trim_abort), st.NSTEP - 1);
        }
        // The aborted-run trim must not cut into the steps kept at the start either.
        from_end = std::clamp(from_end, 0, std::max(0, st.last_step_read - st.first_step));
        st.NSTEP = st.last_step_read - from_end;
        core::write(6, "(i6,a)", ps.trim_begin, " steps trimmed from beginning of time history");
        core::write(6, "(i6,a)", from_end, " steps trimmed from end of time history");
        plots::RunModeState& rm = plots::run_mode_state();
        // The run step is moved into the kept range.
        rm.run_step = std::min(std::max(rm.run_step, st.first_step), st.NSTEP);
    } else {
        ps.trim_begin = 0;
        ps.trim_end = 0;
    }
    core::write_line(6, "");
    say("Set the number of time steps to skip at the begining and/or end of the");
    say(trimmed() ? "trimmed time record when computing statistics or creating histograms"
                  : "time record when computing statistics or creating histograms");
    // QUIT at the initial skip leaves the terminal skip unasked and as it was.
    if (!ask_skip("Enter # of INITIAL  time steps to SKIP:", ps.skip_begin)) return;
    ask_skip("Enter # of TERMINAL time steps to SKIP:", ps.skip_end);
}

void SmoothingDialogue() {
    plots::PlotState& ps = plots::plot_state();
    for (;;) {
        core::write_line(6, "");
        say("Data Smoothing Options:");
        say(" 1 - Small window least-squares fits");
        say(" 3 - Cubic polynomial fits over specified window");
        say(" 0 - No smoothing");
        int option = ps.smooth_option;
        int quit = 0;
        core::IINPUT(5, 6, "Select =>", option, core::fmt("(i2)", ps.smooth_option), quit);
        if (quit != 0) return;
        // Any value from 0 to 3 is accepted; anything else is refused and asked again.
        if (option >= 0 && option <= 3) {
            ps.smooth_option = option;  // 2, the Fourier series, is accepted though not listed
            break;
        }
        say_failure(msg::MENU_ILLEGAL_VALUE.text());
    }
    // Only option 3 takes a window width.
    if (ps.smooth_option != 3) return;
    core::write_line(6, "");
    for (;;) {
        int width = ps.smooth_window;
        int quit = 0;
        // Shown without blanks; a window wider than its five places keeps its default whole.
        core::IINPUT(5, 6, "Enter smoothing window width (in time steps)=>", width,
                     core::held_count("(i5)", ps.smooth_window), quit);
        if (quit != 0) return;
        // A window narrower than five steps is refused and asked again.
        if (width >= 5) {
            ps.smooth_window = width;
            return;
        }
        say_failure(msg::MENU_WINDOW_TOO_SMALL.text());
    }
}

}  // namespace zeview::shell
