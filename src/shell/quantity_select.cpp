// quantity_select.cpp: SelectQuantity and SelectQuantityAll, a quantity number and component
// checked against what the loaded output file holds and made the selection of the 2-D plot.
#include <algorithm>

#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::shell {

namespace {

// Components of the quantity in the loaded file, or -1 when it is not there.
int components_in_file(int quantity) {
    const outfile::OutputHeader& h = outfile::output_header();
    if (h.impulsive_file) return quantity >= 1 && quantity <= 6 ? 6 : -1;
    // An IRF entry holds six forces for each ship.
    if (h.irf_file) return quantity >= 1 && quantity <= plots::irf_record_names().irf_count ? 6 * std::max(1, h.NSHIP) : -1;
    return stats::QuantityComponents(quantity);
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
