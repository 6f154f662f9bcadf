// plot_fixture.hpp: what the tests of the 2-D plot share: a generated regular-wave run
// read as the shell reads it, frames drawn into the recording back end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "plotstate/plots.hpp"
#include "plots/recorded_plot.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {

namespace fs = std::filesystem;

// A regular-wave run of 40 steps 0.5 s apart, read as the shell reads it; frames go to
// the recording back end.
class PlotFixture : public RecordedPlot {
protected:
    void SetUp() override {
        plan_.nstep = 40;
        plan_.dth = 0.5F;
        plan_.waves = {{0.46F, 0.0F, 1.0F, 180.0F}};
        open(plan_, "run.out");
    }
    // The history plot of quantity q, component icomp (0 all), as the console menu starts it.
    void history(int q, int icomp) {
        plots::PlotState& ps = plots::plot_state();
        plots::ClearPlotType();
        ps.plot_history = true;
        ps.iqnt = q;
        ps.ncomp = stats::QuantityComponents(q);
        ps.icomp = icomp;
        ps.curve_on.assign(static_cast<std::size_t>(ps.ncomp), true);
        ps.change_module = 1;
        ps.plot_redraw = true;
    }

    OutPlan plan_;
};

}  // namespace zeview::testing
