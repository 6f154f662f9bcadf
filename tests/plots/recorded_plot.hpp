// recorded_plot.hpp: the fixture of the 2-D plot tests: a generated output file read as
// the shell reads it, in a folder of its own, with the frames going to the recording back
// end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::testing {

class RecordedPlot : public ::testing::Test {
protected:
    // Writes and reads `plan` as NAME; the recording back end takes the frames.
    void open(const OutPlan& plan, const std::string& name) {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path);
        fresh_state();
        write_output_file(name, plan);
        const ReadResult r = read_file(name);
        ASSERT_EQ(r.status, 0) << r.out;
        saved_ = graphics::use_backend(&rec_);
        graphics::reset_graphics_state();
        graphics::GOPWK(1, 1, 1);
        graphics::rebuild_colour_table();
    }
    void TearDown() override {
        graphics::use_backend(saved_);
        graphics::reset_graphics_state();
        if (!old_.empty()) std::filesystem::current_path(old_);
        fresh_state();
    }
    // One frame: set-up and drawing; the console text.
    std::string frame() {
        core::UnitCapture cap(6);
        plots::zeviewsetaxes();
        if (plots::plot_state().change_module == 1) plots::zeviewrender();
        return cap.text();
    }

    // A text drawn that begins with T (end T with ' for the whole text).
    bool shows(const std::string& t) const {
        return std::any_of(rec_.lines.begin(), rec_.lines.end(), [&](const std::string& l) { return l.find("'" + t) != std::string::npos; });
    }

    TempDir dir_;
    std::filesystem::path old_;
    graphics::RecordingBackend rec_;
    graphics::Backend* saved_ = nullptr;
};

}  // namespace zeview::testing
