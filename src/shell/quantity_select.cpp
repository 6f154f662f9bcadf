// quantity_select.cpp: SelectQuantity and SelectQuantityAll, a quantity number and component
// checked against what the loaded output file holds and made the selection of the 2-D plot.
#include "config/config.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"
#include "shell/shell.hpp"
#include "stats/stats.hpp"

namespace zeview::shell {

namespace {

// Components of quantity q (1..48) of an ordinary file, or -1 when the file does not hold it.
//   1-12, 33-47  six components        13-18  one per X cut     19-24  one per Y cut
//   25, 26, 48   one                   27     three             28-30  four      31, 32  nine
// Force groups 7-12 and 41-47 need the file's force breakdown, the cut loads their cut
// planes and load kind, the point quantities 27-32 and 48 a computed point motion.
int quantity_components(int q) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const bool forces = stats::current_record().store.force_groups_available;
    const bool point = plots::plot_state().point_motion_valid;
    const auto x_cut = [&](int kind) { return ctl.NBCA != 0 && kind != 0 ? ctl.NBCA : -1; };
    const auto y_cut = [&](int kind) { return yc.NBCY != 0 && kind != 0 ? yc.NBCY : -1; };
    if (q >= 1 && q <= 6) return 6;
    if (q >= 7 && q <= 12) return forces ? 6 : -1;
    if (q == 13 || q == 14) return x_cut(ctl.IVM);
    if (q == 15 || q == 16) return x_cut(ctl.IHM);
    if (q == 17 || q == 18) return x_cut(ctl.ITM);
    if (q == 19 || q == 20) return y_cut(yc.IVMY);
    if (q == 21 || q == 22) return y_cut(yc.IHMY);
    if (q == 23 || q == 24) return y_cut(yc.ITMY);
    if (q == 25 || q == 26) return 1;
    if (q == 27) return point ? 3 : -1;
    if (q >= 28 && q <= 30) return point ? 4 : -1;
    if (q == 31 || q == 32) return point ? 9 : -1;
    if (q >= 33 && q <= 40) return 6;
    if (q >= 41 && q <= 47) return forces ? 6 : -1;
    if (q == 48) return point ? 1 : -1;
    return -1;
}

// Components of the quantity in the loaded file, or -1 when it is not there.
int components_in_file(int quantity) {
    const outfile::OutputHeader& h = outfile::output_header();
    if (h.impulsive_file) return quantity >= 1 && quantity <= 6 ? 6 : -1;
    if (h.irf_file) return quantity >= 1 && quantity <= plots::irf_record_names().irf_count ? 6 : -1;
    return quantity_components(quantity);
}

}  // namespace

void SelectQuantity(int quantity, int component, int& status) {
    plots::PlotState& ps = plots::plot_state();
    ps.limits_refit = true;  // whatever the outcome
    const int ncomp = components_in_file(quantity);
    if (ncomp < 0) {
        status = 1;
        return;
    }
    if (component < 0 || component > ncomp) {
        status = 2;
        return;
    }
    status = 0;
    ps.iqnt = quantity;
    ps.icomp = component;
    ps.ncomp = ncomp;
    if (static_cast<int>(ps.curve_on.size()) < ncomp) ps.curve_on.resize(static_cast<std::size_t>(ncomp), true);
    for (int k = 0; k < ncomp; ++k) ps.curve_on[static_cast<std::size_t>(k)] = true;
}

void SelectQuantityAll(int quantity, int component, int& status) {
    (void)component;
    SelectQuantity(quantity, 0, status);
}

}  // namespace zeview::shell
