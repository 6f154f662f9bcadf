// menu_curves.cpp: the "Curve Selection" menu: the quantity, whether the axis limits stay
// when it changes, the ship-fixed point (and the missile coefficients), the curves, the
// incident-wave overlay, and the record or the ensemble, or the statistic of a
// confidence-interval plot. Its elements follow the plot type of the moment.
#include <algorithm>
#include <array>
#include <string>

#include "core/fio.hpp"
#include "graphics/menu.hpp"
#include "outfile/outfile.hpp"
#include "plots/menu_items.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"
#include "stats/point_motion.hpp"

namespace zeview::plots {
namespace {

namespace g = graphics;

// True for the plot types that show one curve at a time; for these the curve list is built as a
// single choice and its entry is taken as the curve number.
bool one_curve_plot(const PlotState& ps) { return ps.plot_histogram || ps.plot_autocov || ps.plot_confint || ps.plot_ensm_autocorr; }

// The quantity list: impulsive and IRF files list their records by number.
void quantity_list(MenuIds& m, const PlotState& ps) {
    const outfile::OutputHeader& h = outfile::output_header();
    int count = 0, sel = 0;
    // Impulsive and IRF files list their records by number: 2 entries for an impulsive file, else
    // the IRF record count, with iqnt itself as the selection. m_nqnt is zeroed because the index
    // table is not used for these lists.
    if (h.impulsive_file || h.irf_file) {
        count = h.impulsive_file ? 2 : irf_record_names().irf_count;
        sel = ps.iqnt;
        m.m_nqnt = 0;
    } else {
        // Fills m_nqnt, m_qntsel and m_qntidx, read just below, with list 5 for a
        // load-distribution plot and list 1 otherwise.
        menu_items::list_available(ps.plot_loaddist ? 5 : 1, ps.iqnt);
        count = m.m_nqnt;
        sel = m.m_qntsel;
    }
    // The list is created with at least one entry even when there is nothing to list.
    m.m_qntlist = g::gksMenuSelectionList(3, std::max(count, 1), sel);
    for (int k = 1; k <= count; ++k) {
        // Entry k is quantity number k for by-number files, else the quantity at m_qntidx[k-1].
        const int q = h.impulsive_file || h.irf_file ? k : m.m_qntidx[static_cast<std::size_t>(k - 1)];
        g::gksMenuAddListItemEntry(cQntLong(q), 0);
    }
    // Attribute 4 gets the count clamped to 1..22, e.g. 30 quantities give 22 and 0 gives 1.
    g::gksMenuSetAttribute(4, std::min(std::max(count, 1), 22));
}

std::string curve_label(int iqnt, int k) {
    std::string label(70, ' ');
    int n = 0;
    // The label starts as 70 blanks and is filled by setcrvlabel; the count it returns in n is not
    // used.
    setcrvlabel(iqnt, k, label, n);
    return label;
}

}  // namespace

void InvokeCurveSelectionMenu(int mode) {
    menu_items::trace("InvokeCurveSelectionMenu", mode);
    MenuIds& m = menu_ids();
    // Returns early when to_build answers that the menu need not be built for this mode; a
    // non-positive id from gksMenuInitEntry also ends the build.
    if (!menu_items::to_build(m.m_csmenu, mode)) return;
    clearMenuData(7);
    m.m_csmenu = g::gksMenuInitEntry("Curve Selection");
    if (m.m_csmenu <= 0) return;
    using namespace menu_items;
    const PlotState& ps = plot_state();
    const outfile::OutputHeader& h = outfile::output_header();
    g::gksMenuTextEntry("Quantity");
    quantity_list(m, ps);
    // A histogram shows a blank line where the other plots have the keep-limits checkbox.
    if (ps.plot_histogram) {
        g::gksMenuTextEntry(" ");
    } else {
        m.m_keepsc1 = g::gksMenuCheckBoxEntry("Keep axis limits when changing quantity", ps.keep_axis_limits);
    }
    // The point rows appear only for ordinary output files outside load-distribution plots. When
    // iqnt is 48 the wording changes and a second row for the coefficients is added.
    if (!ps.plot_loaddist && !h.impulsive_file && !h.irf_file) {
        const bool missile = ps.iqnt == 48;
        g::gksMenuTextEntry(missile ? "Point for missile motion/load calc:" : "Point for ship-fixed point motions:");
        m.m_csptrow = g::gksMenuButtonRow(0, 8);
        label(value_label(ps.point_xyz));
        gap_chars(1);
        button("Change");
        if (missile) {
            g::gksMenuTextEntry("Coefficients missile motion/load calc:");
            m.m_cscoefrow = g::gksMenuButtonRow(0, 8);
            label(value_label(ps.missile_coef));
            gap_chars(1);
            button("Change");
        }
        g::gksMenuSeparator(2);
    }
    // At least one curve is listed even when ncomp is 0.
    const int ncomp = std::max(ps.ncomp, 1);
    if (one_curve_plot(ps)) {
        g::gksMenuTextEntry("Curve:");
        m.m_cscurves = g::gksMenuSelectionList(3, ncomp, ps.icomp);
        for (int k = 1; k <= ncomp; ++k) g::gksMenuAddListItemEntry(curve_label(ps.iqnt, k), 0);
    } else if (!ps.plot_loaddist) {
        g::gksMenuTextEntry("Curve(s):");
        // A multiple choice list whose check marks come from curve_on; curves beyond the size of
        // curve_on are listed unchecked.
        m.m_cscurves = g::gksMenuSelectionList(1, ncomp, ps.icomp);
        for (int k = 1; k <= ncomp; ++k) {
            const bool on = k <= static_cast<int>(ps.curve_on.size()) && ps.curve_on[static_cast<std::size_t>(k - 1)];
            g::gksMenuAddListItemEntry(curve_label(ps.iqnt, k), on ? 1 : 0);
        }
        g::gksMenuSetAttribute(4, 6);
    }
    // Only a time-history plot gets the two wave checkboxes; the other plots get a blank line,
    // except load-distribution and confidence-interval plots.
    if (ps.plot_history) {
        m.m_cswaverow = g::gksMenuButtonRow(0, 8);
        m.m_cswave = g::gksMenuAddItemI(2, ps.plot_incident_wave != 0 ? 1 : 0);
        g::gksMenuSetAttribute(10, 2);
        label("Overlay Wave at CG");
        gap_pixels(6);
        m.m_cssepscale = g::gksMenuAddItemI(2, ps.plot_wave_separate_scale ? 1 : 0);
        g::gksMenuSetAttribute(10, 2);
        gap_pixels(3);
        label("separate scale");
    } else if (!ps.plot_loaddist && !ps.plot_confint) {
        g::gksMenuTextEntry(" ");
    }
    const stats::RecordList& rl = stats::record_list();
    if (ps.plot_confint) {
        g::gksMenuTextEntry("Statistic:");
        m.m_csstat = g::gksMenuSelectionList(0, 4, ps.ci_statistic);
        for (const char* s : {"Mean", "St.dev", "Variance", "Sig Amp"}) g::gksMenuAddListItemEntry(s, 0);
    } else if (rl.nrec > 1 && !ps.plot_ensm_autocorr) {
        g::gksMenuTextEntry("Record:");
        const bool ensemble = ps.plot_histogram;
        const int sel = ensemble && ps.ensemble_selected != 0 ? rl.nrec + 1 : rl.currec;
        m.m_csrecord = g::gksMenuSelectionList(0, ensemble ? rl.nrec + 1 : rl.nrec, sel);
        for (int r = 1; r <= rl.nrec; ++r) {
            // Each record is labelled by its IWVRLZ value.
            g::gksMenuAddListItemEntry(core::fmt("(a,i6)", "IWVRLZ", rl.records[static_cast<std::size_t>(r - 1)].iwvrlz), 0);
        }
        if (ensemble) g::gksMenuAddListItemEntry("Ensemble", 0);
    }
    g::gksMenuSeparator(2);
    g::gksMenuSetAttribute(13, 2);
    g::gksMenuStart();
}

void CurveSelectionMenuInput(int element, int item, std::span<const int> value, MenuFollowUps& f) {
    MenuIds& m = menu_ids();
    PlotState& ps = plot_state();
    const outfile::OutputHeader& h = outfile::output_header();
    // n is the first value sent with the event, or 0 when none was sent; the checkbox branches
    // read it.
    const int n = value.empty() ? 0 : value[0];
    if (element == m.m_qntlist) {
        const bool by_number = h.impulsive_file || h.irf_file;
        // Only the index-table list is bounds-checked; by-number lists take the item itself as the
        // quantity.
        if (!by_number && (item < 1 || item > m.m_nqnt)) return;
        const int q = by_number ? item : m.m_qntidx[static_cast<std::size_t>(item - 1)];
        if (q == ps.iqnt) return;
        const int previous = ps.iqnt;
        ps.iqnt = q;
        const std::string title = cQntMed(q);
        // A title that begins with "Missile" or "Point" (rfind at position 0 tests the prefix)
        // switches missile_mode on when it is 0 and recomputes the point motions at point_xyz
        // before the quantity changes.
        const bool missile = title.rfind("Missile", 0) == 0;
        if (missile || title.rfind("Point", 0) == 0) {
            if (missile && ps.missile_mode == 0) ps.missile_mode = 1;
            stats::NodePointMot(ps.point_xyz);
        }
        // The second argument is 1 when the axis limits are not to be kept.
        ChangeQuantity(previous, 1 - ps.keep_axis_limits);
        ps.hist_refresh = ps.confint_refresh = ps.autocov_refresh = ps.ensm_autocorr_refresh = true;
        if ((ps.plot_histogram || ps.plot_autocov || ps.plot_ensm_autocorr) && ps.icomp == 0) {
            ps.icomp = 1;
            // Scanning downward leaves icomp at the lowest-numbered curve that is on, or 1 when
            // none is; e.g. curve_on {false, true, true} gives 2.
            for (int k = ps.ncomp; k >= 1; --k) {
                if (k <= static_cast<int>(ps.curve_on.size()) && ps.curve_on[static_cast<std::size_t>(k - 1)]) ps.icomp = k;
            }
        }
        f.refresh_curve_selection = f.redraw = true;
    } else if (element == m.m_csptrow || (element == m.m_cscoefrow && m.m_cscoefrow > 0)) {
        // Copies the current point and coefficients into the edit values before the point dialog
        // opens; the coefficient row exists only for the missile quantity, hence its check for a
        // positive id.
        m.m_ptval = ps.point_xyz;
        m.m_coefval = ps.missile_coef;
        f.open_point = true;
    } else if (element == m.m_cscurves) {
        if (ps.plot_histogram || ps.plot_autocov || ps.plot_confint || ps.plot_ensm_autocorr) {
            // A single-choice list: the entry is the curve (the ensemble autocorrelation too).
            if (item != ps.icomp) {
                ps.icomp = item;
                ps.hist_refresh = ps.autocov_refresh = ps.confint_refresh = ps.ensm_autocorr_refresh = true;
                f.redraw = true;
            }
            return;
        }
        // With a single curve nothing is stored and the list is only rebuilt.
        if (ps.ncomp == 1) {
            f.refresh_curve_selection = true;
        } else {
            ps.icomp = item;
            // Bounded by ncomp and by the sizes of both value and curve_on; a value of 1 means the
            // curve is checked.
            for (int k = 1; k <= ps.ncomp && k <= static_cast<int>(value.size()) && k <= static_cast<int>(ps.curve_on.size()); ++k) {
                ps.curve_on[static_cast<std::size_t>(k - 1)] = value[static_cast<std::size_t>(k - 1)] == 1;
            }
            ps.ensm_autocorr_refresh = true;
            f.redraw = true;
        }
        f.rebuild_options = true;
    } else if (element == m.m_cswaverow && m.m_cswaverow > 0) {
        if (item == m.m_cswave) {
            ps.plot_incident_wave = n == 1 ? 1 : 0;
        } else if (item == m.m_cssepscale) {
            ps.plot_wave_separate_scale = n == 1;
        } else {
            // An item other than the two checkboxes reports error 20 without a redraw.
            f.error = 20;
            return;
        }
        f.redraw = true;
    } else if (element == m.m_keepsc1 && m.m_keepsc1 > 0) {
        ps.keep_axis_limits = item == 1 ? 1 : 0;
        f.rebuild_options = true;
    } else if (element == m.m_csrecord && m.m_csrecord > 0) {
        const stats::RecordList& rl = stats::record_list();
        // An item past the last record is the Ensemble entry; SelectRecord runs only when another
        // record is chosen.
        if (item > rl.nrec) {
            ps.ensemble_selected = 1;
        } else {
            ps.ensemble_selected = 0;
            if (item != rl.currec) stats::SelectRecord(item);
        }
        ps.hist_refresh = ps.autocov_refresh = true;
        f.redraw = true;
    } else if (element == m.m_csstat && m.m_csstat > 0) {
        ps.ci_statistic = item;
        ps.confint_refresh = true;
        f.redraw = true;
    } else {
        // An element no branch answers writes m_keepsc1 to unit 6 and reports error 20.
        core::write_list(6, "m_keepsc1=", m.m_keepsc1);
        f.error = 20;
    }
}

}  // namespace zeview::plots
