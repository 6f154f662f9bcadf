// plot_fixture.hpp: what the tests of the 2-D plot share: a generated regular-wave run
// read as the shell reads it, frames drawn into the recording back end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "outfile/reader_fixture.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"
#include "stats/tables.hpp"

namespace zeview::testing {

namespace fs = std::filesystem;

// A regular-wave run of 40 steps 0.5 s apart, read as the shell reads it; frames go to
// the recording back end.
class PlotFixture : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
        spec_.nstep = 40;
        spec_.dth = 0.5F;
        spec_.waves = {{0.46F, 0.0F, 1.0F, 180.0F}};
        write_output_file("run.out", spec_);
        const ReadResult r = read_file("run.out");
        ASSERT_EQ(r.status, 0) << r.out;
        saved_ = graphics::use_backend(&rec_);
        graphics::reset_graphics_state();
        graphics::GOPWK(1, 1, 1);
        graphics::rebuild_colour_table();
    }
    void TearDown() override {
        graphics::use_backend(saved_);
        graphics::reset_graphics_state();
        fs::current_path(old_);
        fresh_state();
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
    // One frame: set-up and drawing; the console text.
    std::string frame() {
        core::UnitCapture cap(6);
        plots::zeviewsetaxes();
        if (plots::plot_state().change_module == 1) plots::zeviewrender();
        return cap.text();
    }

    TempDir dir_;
    fs::path old_;
    OutSpec spec_;
    graphics::RecordingBackend rec_;
    graphics::Backend* saved_ = nullptr;
};

}  // namespace zeview::testing
