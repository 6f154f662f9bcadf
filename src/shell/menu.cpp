// menu.cpp: OutputOptionsMenu, the console main menu from which every interactive function
// is reached.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/irf.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {
namespace {

// Every main-menu item number runs from 1 to NOPT, and entry `item - 1` of kOptions, of the flags
// and of the texts belongs to item `item`.
constexpr int NOPT = 26;
// Each text is padded with blanks or cut to this width by field, and SELOPT is told the same
// width.
constexpr int OPTLEN = 55;  // declared length of an option text

// The item number is part of each text, so entry i shows item i + 1; item_name strips it again by
// position.
const std::array<const char*, NOPT> kOptions{
    " 1 - Plot curves of time history data",
    " 2 - Write time history file(s)",
    " 3 - Histogram of time history data",
    " 4 - Write statistics of time history data",
    " 5 - 3-D motion animation",
    " 6 - Plot trajectory",
    " 7 - Plot sectional load distribution",
    " 8 - Statistics with confidence interval",
    " 9 - Read new output file",
    "10 - Change output dimensionalization (scale) factors",
    "11 - Trim time record for statistics or output files",
    "12 - Plot geometry",
    "13 - Run script file",
    "14 - GZ curve analysis",
    "15 - Compute roll decay coefficients",
    "16 - Wave celerity analysis",
    "17 - Write KIVO motion, seaway and command files",
    "18 - Set data smoothing option",
    "19 - Wave field output",
    "20 - Ensemble statistics",
    "21 - Ensemble statistics with confidence interval",
    "22 - Plot statistics with confidence intervals",
    "23 - Write/Plot autocorrelation",
    "24 - Upcrossings and exceedances",
    "25 - Sensor view analysis",
    "26 - Crane and cargo simulation",
};

// resize pads with blanks or truncates to OPTLEN; for example " 9 - Read new output file" has 25
// characters and gets 30 blanks.
std::string field(const char* text) {
    std::string s(text);
    s.resize(OPTLEN, ' ');
    return s;
}

// The enabled flags and the texts of items 3 and 23, from the state now.
void current_options(std::array<bool, NOPT>& on, std::vector<std::string>& texts) {
    const ShellFlags& f = shell_flags();
    const outfile::OutputHeader& h = outfile::output_header();
    const config::CONTROL_DATA& ctl = config::control_data();
    // Files of impulsive motion and IRF files share one set of items: most time-history items go
    // off, and item 3 turns into the frequency domain conversion.
    const bool impulse = h.impulsive_file || h.irf_file;
    const bool gfx = f.graphics_available;
    const bool geom = f.geometry_available;
    const int nrec = stats::record_list().nrec;

    // The texts are rebuilt on each call, so a text changed for an earlier file (items 3 and 23)
    // goes back to its default.
    texts.clear();
    for (const char* t : kOptions) texts.push_back(field(t));
    if (impulse) texts[2] = field(" 3 - Frequency domain coefficients");
    // More than one record in the list means an ensemble, so item 23 averages over it; without
    // graphics the item's text drops "plot".
    if (nrec > 1) {
        texts[22] = field(gfx ? "23 - Write/plot ensemble averaged autocorrelation"
                              : "23 - Write ensemble averaged autocorrelation");
    } else {
        texts[22] = field(gfx ? "23 - Write/Plot autocorrelation" : "23 - Write autocorrelation");
    }

    // Items not set below (4, 8, 17, 19, 23, 24, 25, 26) follow this default: on for time-history
    // files, off for impulsive or IRF files.
    on.fill(!impulse);
    on[0] = gfx;
    on[1] = true;
    // For impulsive files item 3 is a console conversion that needs no display; the histogram
    // needs one.
    on[2] = impulse || gfx;
    on[4] = gfx && geom && h.file_version >= 0 && !impulse;
    on[5] = gfx && h.file_version >= 0 && !impulse;
    // Sectional loads need load cuts in the control data and cut kinds in the current record.
    on[6] = gfx && ctl.NBCA > 0 && !stats::current_record().store.x_cut_kinds.empty();
    on[8] = true;
    on[9] = true;
    on[10] = true;
    on[11] = geom;
    on[12] = true;
    on[13] = geom && !impulse;
    // Roll decay needs a loaded record, a motion type other than 1, no seaway, SWTCH[3] above zero
    // and a roll that was started (roll_excited).
    on[14] = stats::current_record().store.NSTEP > 0 && ctl.MOTYPE != 1 && seaway::seaway_definition().ISEA == 0 && ctl.SWTCH[3] > 0 &&
             detail::roll_excited();
    on[15] = seaway::seaway_definition().ISEA != 0 && !impulse;
    on[17] = true;
    // The ensemble items need at least two records.
    on[19] = nrec > 1 && !impulse;
    on[20] = nrec > 1 && !impulse;
    on[21] = gfx && !impulse;
}

// Items that work on the loaded record. The others (exit, reading a file, the scale
// factors, the geometry view, scripts, GZ curves of the hull, smoothing) need none.
bool needs_data(int item) {
    // These are item numbers, not indices; item 0 and numbers outside 1..NOPT also give false, so
    // exit never asks for data.
    constexpr std::array<int, 6> free_items{9, 10, 12, 13, 14, 18};
    return item >= 1 && item <= NOPT && std::find(free_items.begin(), free_items.end(), item) == free_items.end();
}

// The task of the quantity sub-menu that a main-menu item hands its quantity to.
int item_task(int item) {
    // Items 2 and 3 swap tasks: the histogram (3) is task 2 and writing files (2) is task 3; of
    // the callers here only item 24 reaches the default.
    switch (item) {
    case 1: return 1;
    case 3: return 2;
    case 2: return 3;
    case 4: return 4;
    case 7: return 5;
    case 8: return 6;
    case 20: return 7;
    case 21: return 8;
    case 22: return 9;
    case 23: return 10;
    default: return 11;  // 24
    }
}

// The item's text without its number, as the refusal names it.
std::string item_name(const std::string& text) {
    // The first five characters (" 1 - " or "10 - ") are the number; the rest is cut at the length
    // LASTNB gives, dropping the padding.
    const std::string name = text.substr(5);
    return name.substr(0, static_cast<std::size_t>(core::LASTNB(name)));
}

}  // namespace

// The views point into the static texts, so they stay valid; unlike the menu, they carry no
// padding.
std::vector<std::string_view> MainMenuItems() { return {kOptions.begin(), kOptions.end()}; }

// A record counts as loaded when it holds at least one step; otherwise the error names `what`.
bool DataLoaded(std::string_view what) {
    if (stats::current_record().store.NSTEP > 0) return true;
    core::write(6, msg::ERR_NO_DATA, what);
    return false;
}

void OutputOptionsMenu() {
    ShellFlags& f = shell_flags();
    plots::PlotState& ps = plots::plot_state();
    std::array<bool, NOPT> on{};
    std::vector<std::string> texts;
    // Each pass rebuilds the flags and texts, so reading a new file changes the items shown; the
    // loop ends only when an item hands over to a graphics module or exit is asked.
    while (ps.change_module == 0 && !f.exit_requested) {
        current_options(on, texts);
        const bool impulse = outfile::output_header().impulsive_file || outfile::output_header().irf_file;
        int item = 0;
        // A positive pending_choice is the item that handed over to a plot; it runs again without
        // the menu, and items 1 and 3 swap to follow the histogram flag the plot left.
        if (f.pending_choice <= 0) {
            int quit = 0;
            core::SELOPT("ZEMA Output Options:", NOPT, on, texts, OPTLEN, " 0 - Exit ZEVIEW", " ", item, quit);
            // QUIT at the menu is taken as item 0, exit.
            if (quit != 0) item = 0;
        } else {
            item = f.pending_choice;
            if (item == 1 && ps.plot_histogram) item = 3;
            else if (item == 3 && !ps.plot_histogram) item = 1;
        }

        // Indexing with `item - 1` holds because needs_data is true only for items 1 to NOPT.
        if (needs_data(item) && !DataLoaded(item_name(texts[static_cast<std::size_t>(item - 1)]))) {
            f.pending_choice = 0;  // the full menu comes next
            continue;
        }
        // The files an item writes take their names when it ends; a unit open when the end of
        // input left a question unanswered leaves its name as it was.
        core::CommandFiles files;
        switch (item) {
        case 0: f.exit_requested = true; break;
        // A nonzero answer from the sub-menu keeps the item and asks for module 1; the caller
        // starts the plot, and on return pending_choice brings the item back.
        case 1: case 7: case 22: case 23:
            f.pending_choice = 0;  // as the sub-menu does on entry: the full menu comes next
            if (plots::qntmenu(item_task(item)) != 0) {
                f.pending_choice = item;
                ps.change_module = 1;
                return;
            }
            break;
        case 3:
            if (impulse) {
                analyses::IrfToFrequencyDomain();
            } else {
                f.pending_choice = 0;
                if (plots::qntmenu(item_task(item)) != 0) {
                    f.pending_choice = item;
                    ps.change_module = 1;
                    return;
                }
            }
            break;
        case 2: case 4: case 8: case 20: case 21: case 24: plots::qntmenu(item_task(item)); break;
        // Items 5, 6 and 12 go in two passes: without a pending choice they request their module
        // (2, 1 or 3) and return; called again with the choice set, they clear it and the full
        // menu shows.
        case 5:
            if (f.pending_choice <= 0) {
                f.pending_choice = 5;
                ps.change_module = 2;
                return;
            }
            f.pending_choice = 0;
            break;
        case 6:
            if (f.pending_choice <= 0) {
                // The axes are recomputed only when the plot changes to the trajectory from
                // another type.
                if (!ps.plot_trajectory) ps.axes_reset = true;
                plots::ClearPlotType();
                ps.change_module = 1;
                ps.plot_trajectory = true;
                f.pending_choice = 6;
                return;
            }
            f.pending_choice = 0;
            break;
        case 12:
            if (f.pending_choice <= 0) {
                f.pending_choice = 12;
                ps.change_module = 3;
                return;
            }
            f.pending_choice = 0;
            break;
        case 9: {
            int status = 0;
            // The blank name makes LoadOutputFile prompt; its status is not needed, as the next
            // pass rebuilds the items from whatever is now loaded.
            LoadOutputFile(" ", 0, 0.0F, -1, 3, status);
            break;
        }
        case 10: OutputScaleDialogue(); break;
        case 11: TrimStepsDialogue(); break;
        case 13: {
            int status = 0;
            OpenScriptFile(" ", status);
            // A script that asks for a plot keeps itself pending and marked to continue, so it can
            // go on after the display.
            if (ps.change_module == 1) {
                f.script_pending = true;
                f.continue_after_script = true;
                return;
            }
            break;
        }
        case 14: {
            int status = 0;
            analyses::GZCurveMenu(true, 0, {}, " ", " ", status);
            break;
        }
        case 15: {
            int status = 0;
            analyses::RollDecayCoef(0, false, " ", status);
            break;
        }
        case 16: {
            int status = 0;
            analyses::AnalyzeWave(1, {}, " ", status);
            break;
        }
        case 17: {
            int status = 0;
            analyses::WriteKivoFiles(" ", status);
            break;
        }
        case 18: SmoothingDialogue(); break;
        case 19: analyses::WaveFieldOutput(); break;
        case 25: analyses::SensorViewMenu(); break;
        case 26: {
            int status = 0;  // the menu shows again whatever the run gave
            RunCraneOnRecord(" ", " ", status);
            break;
        }
        default: break;
        }
        // A new CommandFiles is made on each pass, so each item's files are named when its own
        // pass ends; items that return above skip this.
        files.end(true);  // an item handing over to a plot above ends well as it returns
    }
}

namespace detail {

// ISHIP is clamped to 1..3, so an ISHIP of 5 reads ship 3; roll counts as started when the initial
// roll or the first roll velocity at CG exceeds 1e-6 in size.
bool roll_excited() {
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const int ship = std::clamp(h.ISHIP, 1, 3) - 1;
    if (std::fabs(h.PSTART[static_cast<std::size_t>(ship)][3]) > 1.0e-6F) return true;
    return !st.cg_velocity.empty() && std::fabs(st.cg_velocity[0][3]) > 1.0e-6F;
}

}  // namespace detail

}  // namespace zeview::shell
