// qntmenu.cpp: the console sub-menu of the quantities for the main menu's single-quantity
// tasks: the time-history plot (1) is prepared for the 2-D plot module; the tables (3 the
// time-history file, 4 the statistics table, 20 and 21 the ensemble statistics without and
// with confidence intervals) are written. The other tasks answer that they are not
// available yet.
#include <array>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"
#include "config/config.hpp"
#include "modules/ycutloads.hpp"
#include "stats/crossings.hpp"
#include "stats/ensemble.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

constexpr int LINE_LEN = 55;  // declared length of a list line

// Default answer of the list: blank for the tables; else the quantity shown when the task
// offers it, or the first one it offers.
std::string default_answer(int itask, const std::array<bool, 48>& on) {
    if (itask == 3 || itask == 4) return " ";
    const int q = plot_state().iqnt;
    if (q >= 1 && q <= 48 && on[static_cast<std::size_t>(q - 1)]) return core::fmt("(i3)", q);
    for (int k = 1; k <= 48; ++k) {
        if (on[static_cast<std::size_t>(k - 1)]) return core::fmt("(i2)", k);
    }
    return " ";
}

// The time-history plot of quantity q: the plot type and the quantity's curves.
void prepare_history_plot(int q) {
    PlotState& ps = plot_state();
    if (ps.plot_loaddist || ps.plot_trajectory) ps.limits_refit = true;
    ClearPlotType();
    if (ps.iqnt != q) ps.limits_refit = true;
    ps.iqnt = q;
    ps.plot_history = true;
    ps.hist_refresh = true;
    ps.ncomp = std::max(stats::QuantityComponents(q), 1);
    ps.icomp = 0;
    if (static_cast<int>(ps.curve_on.size()) < ps.ncomp) ps.curve_on.resize(static_cast<std::size_t>(ps.ncomp), true);
    stats::setqntlabel(q);
}

// The component of quantity Q for PURPOSE: a direction of quantities 1 to 12, a load plan
// of the cut loads when there are several cuts, else 1. False on QUIT.
bool select_load_direction(std::string_view purpose, int q, int& comp) {
    const PlotState& ps = plot_state();
    comp = 0;
    int bound = 6;
    std::string_view kind = "Select direction (1-6) for ";
    if (q >= 13 && q <= 24) {
        bound = q <= 18 ? config::control_data().NBCA : modules::ycutloads_data().NBCY;
        kind = "Select load plan (1-6) for ";
    } else if (q > 12) {
        bound = 0;
    }
    if (bound <= 1 && (q > 12 || bound == 0)) {
        comp = 1;
        return true;
    }
    const std::string deflt = ps.icomp > 0 && ps.icomp <= bound ? core::fmt("(i3)", ps.icomp) : std::string(" ");
    core::write_line(6, "");
    for (;;) {
        int quit = 0, v = 0;
        core::IINPUT(5, 6, std::string(kind) + std::string(purpose) + " =>", v, deflt, quit);
        if (quit != 0) return false;
        if (v >= 1 && v <= bound) {
            comp = v;
            return true;
        }
        core::write_line(6, "Index out of range - re-enter");
    }
}

// The upcrossing and exceedance tables of quantity Q until the user leaves: false returns
// to the main menu, true to the list of quantities.
bool crossing_tables(int q) {
    int comp = 0;
    if (!select_load_direction("upcrossings and exceedances", q, comp)) return true;
    static const std::vector<std::string> texts{" 1 - Upcrossing statistics", " 2 - Exceedance rate",
                                                " 3 - Exceedance rate (by block)", " 4 - Select different quantity"};
    const std::array<bool, 4> on{true, true, true, true};
    for (;;) {
        int choice = 0, quit = 0;
        core::SELOPT("Upcrossings and exceedances:", 4, on, texts, 40, " 0 - Return to main menu", " ", choice, quit);
        if (quit != 0 || choice <= 0) return false;
        int status = 0;
        switch (choice) {
            case 1: stats::UpcrossingStats({0.0F, 0.0F, 0.0F}, q, comp, 0, status); break;
            case 2: stats::ExceedanceRate(0.0F, q, comp, 0, 0, 0, 0, status); break;
            case 3: stats::BlockExceedanceRate(0.0F, q, comp, 0, 0, 0, status); break;
            default: return true;
        }
    }
}

}  // namespace

int qntmenu(int itask) {
    const bool ensemble = itask == 20 || itask == 21 || itask == 24;
    if (itask != 1 && itask != 3 && itask != 4 && !ensemble) {
        core::write(6, core::msg::NOT_AVAILABLE_YET, "qntmenu");
        return 0;
    }
    std::vector<std::string> lines;
    std::array<bool, 48> on{};
    SetQntAvailability(itask, on);
    for (int q = 1; q <= 48; ++q) {
        lines.push_back(cQntList(q));
        // What the records do not hold, and the KIVO and combined point tables whose
        // writers are still to come, are not offered.
        auto& e = on[static_cast<std::size_t>(q - 1)];
        if (ensemble) e = e && stats::EnsembleQuantityAvailable(q);
        else if (itask != 1) e = e && stats::QuantityComponents(q) > 0 && (q < 34 || q > 38);
    }
    const char* title = itask == 1    ? "Quantity for Time History Plot:"
                        : itask == 3  ? "Quantity for Time History File:"
                        : itask == 4  ? "Quantity for Data Statistics:"
                        : itask == 20 ? "Quantity for Ensemble Statistics:"
                        : itask == 24 ? "Quantity for Upcrossings and Exceedances:"
                                      : "Quantity for Ensemble Statistics with Confidence Interval:";
    for (;;) {
        int choice = 0, quit = 0;
        core::SELOPT(title, 48, on, lines, LINE_LEN, " 0 - Return to main menu", default_answer(itask, on), choice, quit);
        if (quit != 0 || choice <= 0) return 0;
        const std::string& line = lines[static_cast<std::size_t>(choice - 1)];
        if ((line.find("Missile") != std::string::npos || line.find("point") != std::string::npos) &&
            stats::QuantityComponents(choice) < 0) {
            // The ship-fixed point is asked for by a module still to come.
            core::write(6, core::msg::NOT_AVAILABLE_YET, "NodePointMot");
            continue;
        }
        int status = 0;
        switch (itask) {
        case 1:
            prepare_history_plot(choice);
            return 1;
        case 3: stats::TimeHistFil(choice, 0, false, status); break;
        case 4: stats::WRSTAT(0, 0, choice, 0, " ", status); break;
        case 24:
            if (!crossing_tables(choice)) return 0;
            break;
        // The ensemble tables come back here whatever they answer.
        default: stats::EnsembleStats(itask == 20 ? 0 : -1, 0, choice, 0, 0, " ", 1, false, true, status); break;
        }
    }
}

}  // namespace zeview::plots
