// qntmenu.cpp: the console sub-menu of the quantities for the main menu's single-quantity
// tasks: the numbered list of what the task can take, the ship-fixed point (and missile
// data) of a point quantity, the direction or cut plane, the questions of the task; then
// either a plot of the 2-D module is prepared (the caller switches to the window) or the
// table or analysis runs and the list shows again.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/text.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "stats/crossings.hpp"
#include "stats/ensemble.hpp"
#include "stats/point_motion.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

constexpr int LINE_LEN = 55;  // declared length of a list line

// Task titles of the quantity list, tasks 1 to 11 (10 has its ensemble form below).
constexpr std::array<const char*, 11> kTitles{
    "Quantity for Time History Plot:",
    "Quantity for Histogram Plot:",
    "Quantity for Time History File:",
    "Quantity for Data Statistics:",
    "Quantity for Sectional Load Plot:",
    "Quantity for Statistics with Confidence Interval:",
    "Quantity for Ensemble Statistics:",
    "Quantity for Ensemble Statistics with Confidence Interval:",
    "Quantity for Confidence Interval Plot:",
    "Quantity for Autocorrelation Options:",
    "Quantity for Upcrossings and Exceedances:",
};
constexpr const char* kTitleEnsembleAutocorr = "Quantity for Ensemble Averaged Autocorrelation Options:";
// Titles of the IRF list, tasks 1 to 4.
constexpr std::array<const char*, 4> kIrfTitles{"Time Data Plot Options:", "Histogram Plot Options:",
                                                "Time History File Options:", "Time Data Statistics Options:"};

void line(std::string_view text) { core::write(6, "(1x,a)", text); }
void empty() { core::write_line(6, ""); }

// Default answer of the list: blank for the tables; else the quantity shown when the task
// offers it, or the first one it offers.
std::string default_answer(int itask, const std::array<bool, 48>& on) {
    if (itask == 3 || itask == 4) return " ";
    const auto first = [&] {
        for (int k = 1; k <= 48; ++k) {
            if (on[static_cast<std::size_t>(k - 1)]) return core::fmt("(i2)", k);
        }
        return std::string(" ");
    };
    const int q = plot_state().iqnt;
    if (q < 1) return first();
    if (outfile::output_header().irf_file) return q > irf_record_names().irf_count ? "1" : core::fmt("(i3)", q);
    if (q <= 48 && on[static_cast<std::size_t>(q - 1)]) return core::fmt("(i3)", q);
    return first();
}

// An integer answer within lo..hi, asked again after any other (with its message unless
// `quiet`); false on QUIT.
bool ask_index(std::string_view prompt, int lo, int hi, std::string_view deflt, int& value, bool quiet = false) {
    for (;;) {
        int quit = 0;
        core::IINPUT(5, 6, prompt, value, deflt, quit);
        if (quit != 0) return false;
        if (value >= lo && value <= hi) return true;
        if (!quiet) line(msg::INDEX_OUT_OF_RANGE);
    }
}

std::string current(int v) { return core::fmt("(i3)", v); }

// The quantity chosen in the console becomes the plot's, with the curve choice kept per
// shape of quantity, and its labels.
void take_quantity(int previous, int q) {
    PlotState& ps = plot_state();
    ps.iqnt = q;
    ChangeQuantityText(previous, 1);
    stats::setqntlabel(ps.iqnt);
}

// The plot of task `flag`: the plot type and the quantity.
void prepare_plot(bool PlotState::*flag, bool PlotState::*refresh, int q) {
    PlotState& ps = plot_state();
    ClearPlotType();
    const int previous = ps.iqnt;
    ps.*flag = true;
    ps.*refresh = true;
    take_quantity(previous, q);
}

// Reals as the default answer of a list prompt: each to seven digits, one blank apart.
std::string real_list(std::span<const float> values) {
    std::string text;
    for (const float v : values) text += core::fmt("(g15.7)", v);
    core::SQZBLK(text, 1);
    return std::string(core::significant(text));
}

// The ship-fixed point of a point quantity, and the missile data of quantity 48; false
// when the user quits. Then the point's motion over the record (and the ensemble).
bool point_questions(int itask, const std::string& list_line) {
    const bool missile = list_line.find("Missile") != std::string::npos;
    if (!missile && list_line.find("point") == std::string::npos) return true;
    PlotState& ps = plot_state();
    std::array<float, 3> entry{};
    int quit = 0;
    empty();
    core::VINPUT(5, 6, msg::POINT_PROMPT, 3, entry, real_list(ps.point_xyz), quit);
    if (quit != 0 || stats::PointOutOfRange(entry)) return false;
    if (missile) {
        std::array<float, 4> coef = ps.missile_coef;
        core::VINPUT(5, 6, msg::MISSILE_PROMPT, 4, coef, real_list(ps.missile_coef), quit);
        if (quit != 0) return false;
        ps.missile_coef = coef;
        ps.missile_mode = 1;
    }
    stats::NodePointMot(entry);
    if (itask >= 7 && itask <= 10) stats::NodePointMotEnsm(entry);
    return true;
}

// Task 2's questions: the record or the ensemble, then the data, the sampling and the
// overlay of the histogram; false when the user quits.
bool histogram_questions() {
    PlotState& ps = plot_state();
    HistogramSettings& hs = histogram_settings();
    if (stats::record_list().nrec > 1) {
        empty();
        line(msg::HIST_ENS_OR_REC);
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, "Ens/Rec=>", answer, ps.ensemble_selected != 0 ? "Ens" : "Rec", quit);
        if (quit != 0) return false;
        ps.ensemble_selected = (!answer.empty() && (answer[0] == 'r' || answer[0] == 'R')) ? 0 : 1;
    }
    int v = 0;
    empty();
    for (const auto& t : msg::HIST_DATA_LINES) line(t);
    if (!ask_index("Select=>", 0, 2, current(hs.hist_data), v)) return false;
    hs.hist_data = v;
    empty();
    for (const auto& t : msg::HIST_SAMPLING_LINES) line(t);
    if (!ask_index("Enter data sampling rate (integer) =>", 1, 1 << 30, current(hs.hist_sampling), v)) return false;
    hs.hist_sampling = v;
    empty();
    for (const auto& t : msg::HIST_OVERLAY_LINES) line(t);
    if (!ask_index("Select=>", 0, 5, current(hs.hist_distribution), v)) return false;
    hs.hist_distribution = v;
    return true;
}

// Task 9's question: the statistic the plot shows; false when the user quits.
bool statistic_question() {
    PlotState& ps = plot_state();
    empty();
    for (const auto& t : msg::CI_STATISTIC_LINES) line(t);
    int v = 0;
    if (!ask_index("Select=>", 1, 4, ps.ci_statistic >= 1 ? current(ps.ci_statistic) : " ", v)) return false;
    ps.ci_statistic = v;
    return true;
}

// Task 11's own menu for component `comp` of quantity `q`; false when the user leaves for
// the main menu.
bool upcrossing_menu(int q, int comp) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const char* s : msg::UPCROSSING_OPTIONS) t.emplace_back(s);
        return t;
    }();
    const std::array<bool, 4> on{true, true, true, true};
    for (;;) {
        int choice = 0, quit = 0;
        core::SELOPT("Upcrossings and exceedances:", 4, on, texts, LINE_LEN, " 0 - Return to main menu", " ", choice,
                     quit);
        if (quit != 0 || choice <= 0) return false;
        if (choice == 4) return true;
        int status = 0;
        if (choice == 1) stats::UpcrossingStats({0.0F, 0.0F, 0.0F}, q, comp, 0, status);
        if (choice == 2) stats::ExceedanceRate(0.0F, q, comp, 0, 0, 0, 0, status);
        if (choice == 3) stats::BlockExceedanceRate(0.0F, q, comp, 0, 0, 0, status);
    }
}

// The quantities the task offers: the catalogue's table for the task, except that what the
// records do not hold at all is not offered. The point quantities are, as their point is
// asked for once one is chosen.
void availability(int itask, std::array<bool, 48>& on) {
    on.fill(false);
    const outfile::OutputHeader& h = outfile::output_header();
    if (h.irf_file) return;
    if (h.impulsive_file) {
        on[0] = on[1] = true;
        return;
    }
    SetQntAvailability(itask, on);
    for (int q = 1; q <= 48; ++q) {
        auto& e = on[static_cast<std::size_t>(q - 1)];
        const bool point = (q >= 27 && q <= 32) || (q >= 36 && q <= 38) || q == 48;
        if (e && !point && !(q >= 34 && q <= 38)) e = stats::QuantityComponents(q) > 0;
    }
}

// The IRF list of an IRF-calculation file, and the entry chosen (0 or quit: none).
int irf_choice(int itask, const std::string& deflt) {
    const IrfRecordNames& irf = irf_record_names();
    empty();
    if (itask >= 1 && itask <= 4) line(kIrfTitles[static_cast<std::size_t>(itask - 1)]);
    for (int k = 1; k <= irf.irf_count; ++k) {
        std::string name = k <= static_cast<int>(irf.irf_names.size()) ? irf.irf_names[static_cast<std::size_t>(k - 1)] : "";
        name.resize(50, ' ');
        core::write(6, "(i2,2a)", k, " - ", name);
    }
    core::write_line(6, " 0 - Return to main menu");
    int v = 0;
    if (!ask_index("Select =>", 0, irf.irf_count, deflt, v, true)) return 0;
    return v;
}

}  // namespace

void SelectLoadDirection(std::string_view purpose, int quantity, int& component, int& quit) {
    quit = 0;
    component = 0;
    const int icomp = plot_state().icomp;
    int bound = 1;
    std::string prompt;
    if (quantity >= 1 && quantity <= 12) {
        bound = 6;
        prompt = "Select direction (1-6) for ";
    } else if (quantity >= 13 && quantity <= 24) {
        bound = quantity <= 18 ? config::control_data().NBCA : modules::ycutloads_data().NBCY;
        prompt = "Select load plan (1-6) for ";
    }
    if (bound <= 1) {
        component = 1;
        return;
    }
    prompt.append(purpose);
    prompt.append(" =>");
    const std::string deflt = icomp > 0 && icomp <= bound ? current(icomp) : " ";
    empty();
    int v = 0;
    if (!ask_index(prompt, 1, bound, deflt, v)) {
        quit = 1;
        return;
    }
    component = v;
}

int qntmenu(int itask) {
    if (itask < 1 || itask > 11) core::STOPRUN(1, msg::INVALID_ITASK.text());
    PlotState& ps = plot_state();
    const outfile::OutputHeader& h = outfile::output_header();
    std::array<bool, 48> on{};
    availability(itask, on);
    std::vector<std::string> lines;
    for (int q = 1; q <= 48; ++q) lines.push_back(cQntList(q));
    const bool several = stats::record_list().nrec > 1;
    const char* title = itask == 10 && several ? kTitleEnsembleAutocorr : kTitles[static_cast<std::size_t>(itask - 1)];
    for (;;) {
        int choice = 0;
        if (h.irf_file) {
            choice = irf_choice(itask, default_answer(itask, on));
        } else {
            int quit = 0;
            core::SELOPT(title, 48, on, lines, LINE_LEN, " 0 - Return to main menu", default_answer(itask, on), choice,
                         quit);
            if (quit != 0) choice = 0;
        }
        if (choice <= 0) return 0;
        // An IRF entry has no line of the list: it names no point.
        const bool listed = !h.irf_file && choice <= 48;
        if (listed && !point_questions(itask, lines[static_cast<std::size_t>(choice - 1)])) continue;
        int status = 0, component = 0, quit = 0;
        switch (itask) {
        case 1:
            if (ps.plot_loaddist || ps.plot_trajectory) ps.limits_refit = true;
            prepare_plot(&PlotState::plot_history, &PlotState::hist_refresh, choice);
            return 1;
        case 2:
            SelectLoadDirection("histogram", choice, component, quit);
            if (quit != 0 || !histogram_questions()) break;
            if (!ps.plot_histogram) ps.limits_refit = true;
            prepare_plot(&PlotState::plot_histogram, &PlotState::hist_refresh, choice);
            ps.icomp = component;
            return 1;
        case 3:
            stats::TimeHistFil(choice, 0, false, status);
            break;
        case 4: stats::WRSTAT(0, 0, choice, 0, " ", status); break;
        case 5:
            if (!ps.plot_loaddist) ps.limits_refit = true;
            prepare_plot(&PlotState::plot_loaddist, &PlotState::hist_refresh, choice);
            return 1;
        case 6: stats::ConfIntFil(choice, 0, " ", status); break;
        // The ensemble tables come back here whatever they answer.
        case 7: case 8:
            stats::EnsembleStats(itask == 7 ? 0 : -1, 0, choice, 0, 0, " ", 1, false, true, status);
            break;
        case 9:
            SelectLoadDirection("confidence interval plot", choice, component, quit);
            if (quit != 0) break;
            stats::EnsembleStats(-2, 0, choice, component, 6, " ", 1, false, false, status);
            if (status != 0 || !statistic_question()) break;
            prepare_plot(&PlotState::plot_confint, &PlotState::confint_refresh, choice);
            ps.icomp = component;
            return 1;
        case 10: {
            SelectLoadDirection("autocorrelation", choice, component, quit);
            const int previous = ps.iqnt;
            ps.iqnt = choice;
            if (quit != 0) break;
            stats::EnsembleAutocorrelation(0, choice, component, 0, status);
            // The dialogue ends without a status only on PLOT, which sets the plot type.
            if (status == 0 && ps.plot_ensm_autocorr) {
                take_quantity(previous, choice);
                ps.icomp = component;
                return 1;
            }
            break;
        }
        default:  // 11
            SelectLoadDirection("upcrossings and exceedances", choice, component, quit);
            if (quit != 0) break;
            if (!upcrossing_menu(choice, component)) return 0;
            break;
        }
    }
}

}  // namespace zeview::plots
