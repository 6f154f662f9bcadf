// window_run.hpp: a benchmark's run in the plot window: its handlers installed, the
// window loop entered, and left again from a handler by unwinding with the run's end.
#pragma once

#include <utility>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/callouts.hpp"
#include "graphics/graphics.hpp"

// Closes the window and ends the run from inside a handler.
[[noreturn]] inline void end_window_run() {
    zeview::graphics::glgksCloseGraphics();
    zeview::core::flush_all();
    throw zeview::core::RunStop(0);
}

// Runs the window loop with `c` until a handler ends the run; its exit code.
inline int run_window_loop(const char* title, zeview::graphics::GraphicsCallouts c) {
    zeview::graphics::install_callouts(std::move(c));
    try {
        zeview::graphics::gksTopEntry(title);
    } catch (const zeview::core::RunStop& stop) {
        return stop.code();
    }
    return 4;
}
