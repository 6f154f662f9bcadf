// plot2d_input.cpp: the keys and mouse of the 2-D plot that leave it: q back to the
// console (or the waiting script), Q and Ctrl+Q end the program. The other keys and the
// mouse come with later work and change nothing.
#include "core/fio.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {

void zeviewkeyboard(int key, float, float) {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "zeviewkeyboard");
    ps.zoom_first_corner = false;
    switch (key) {
    case 'q': ps.change_module = 0; break;
    case 'Q': case 17: RequestExit(); break;
    default: break;
    }
}

void zeviewmouse(int, float, float) {}

}  // namespace zeview::plots
