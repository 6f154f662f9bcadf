// menu_driver.cpp: the plot window and "Plot Options" under a real display, for the window
// test of the menus. In the working directory it writes and reads a generated output file,
// shows the heave history in the 2-D plot, lets the first idle call open "Plot Options",
// dumps a frame (dump0001.png), clicks "Trajectory" in the menu window as the window system
// would report it, dumps the frame drawn after it (dump0002.png) and prints the plot kind
// and the menu's first row before and after. Exit code 0 when it got through, 3 without graphics.
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "graphics/callouts.hpp"
#include "graphics/graphics.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"
#include "outfile/fixture_gen.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "stats/tables.hpp"

namespace {

namespace gx = zeview::graphics;
namespace pl = zeview::plots;

int frames = 0;  // 2-D frames drawn
int phase = 0;
int wait = 0;
int frames_at_click = 0;
bool dump_next = false;  // keep the next frame at its swap and write it
int dumps = 0;

void ask_dump() {
    dump_next = true;
    pl::plot_state().plot_redraw = true;
    gx::glgksPostRedisplay();
}

[[noreturn]] void end_run(int code) {
    gx::glgksCloseGraphics();
    zeview::core::flush_all();
    throw zeview::core::RunStop(code);
}

// The slot of the menu with the id.
int slot_of(int id) {
    for (int s = 1; s <= gx::kMenuSlots; ++s) {
        if (gx::menu_records().slot[static_cast<std::size_t>(s)].id == id) return s;
    }
    return 0;
}

// A press of button 1 on the item of a button row, in GLUT's window pixels.
bool click_item(int id, int element, int item) {
    const int s = slot_of(id);
    if (s == 0) return false;
    const gx::MenuSlot& sl = gx::menu_records().slot[static_cast<std::size_t>(s)];
    const auto e = static_cast<std::size_t>(element);
    for (int z = sl.ezone1[e]; z >= 1 && z <= sl.ezone2[e]; ++z) {
        if (sl.zone_code[static_cast<std::size_t>(z)] != item) continue;
        const std::array<int, 4>& r = sl.zone_rect[static_cast<std::size_t>(z)];
        gx::gksMenuMouseCallback(s, 0, 0, (r[0] + r[2]) / 2, sl.height - (r[1] + r[3]) / 2);
        return true;
    }
    return false;
}

std::string first_row() {
    const int s = slot_of(pl::menu_ids().m_omenu);
    if (s == 0) return "(no menu)";
    const gx::MenuSlot& sl = gx::menu_records().slot[static_cast<std::size_t>(s)];
    const gx::MenuRow& r = sl.row[static_cast<std::size_t>(sl.eindex[1])];
    std::string t;
    for (int i = 1; i <= r.nitem; ++i) {
        t += " " + gx::menu_detail::codes_string(r.label[static_cast<std::size_t>(i)]);
        if (r.iinactive[static_cast<std::size_t>(i)] != 0) t += "(greyed)";
    }
    return t;
}

// One step every few idle calls, so that each step's events and frames have been handled.
void driver_idle(bool& redisplay) {
    redisplay = false;
    if (phase == 0) {
        pl::TopIdle(redisplay);  // opens the pending "Plot Options"
        gx::glgksStartIdle();
        phase = 1;
        return;
    }
    const int s = slot_of(pl::menu_ids().m_omenu);
    if (s == 0 || gx::menu_records().slot[static_cast<std::size_t>(s)].status != 3 || ++wait < 5) return;
    wait = 0;
    const pl::MenuIds& m = pl::menu_ids();
    switch (phase++) {
    case 1:
        if (frames == 0) {
            --phase;
            return;
        }
        zeview::core::write_line(6, " before:" + first_row());
        ask_dump();
        break;
    case 2:
        if (dumps < 1) {
            --phase;
            return;
        }
        frames_at_click = frames;
        if (!click_item(m.m_omenu, m.opt.e_head1, m.opt.i_trajectory)) {
            zeview::core::write_line(6, " driver: no Trajectory button");
            end_run(2);
        }
        break;
    case 3:
        if (frames == frames_at_click) {
            --phase;
            return;
        }
        zeview::core::write(6, "(a,2i2)", " trajectory history", pl::plot_state().plot_trajectory ? 1 : 0,
                            pl::plot_state().plot_history ? 1 : 0);
        zeview::core::write_line(6, " after:" + first_row());
        ask_dump();
        break;
    case 4:
        if (dumps < 2) {
            --phase;
            return;
        }
        end_run(0);
    default: end_run(2);
    }
}

}  // namespace

int main() {
    using namespace zeview;
    try {
        core::INITUNITS();
        shell::reset_program_state();
        testing::OutPlan plan;
        plan.nstep = 40;
        plan.dth = 0.5F;
        plan.waves = {{0.46F, 0.0F, 1.0F, 180.0F}};
        testing::write_output_file("run.out", plan);
        int status = -1;
        shell::LoadOutputFile("run.out", 0, 0.0F, -1, 3, status);
        if (status != 0) return 4;
        pl::PlotState& ps = pl::plot_state();
        pl::ClearPlotType();
        ps.plot_history = true;
        ps.iqnt = 1;
        ps.ncomp = stats::QuantityComponents(1);
        ps.icomp = 3;
        ps.curve_on.assign(static_cast<std::size_t>(ps.ncomp), true);
        ps.change_module = 1;
        ps.options_menu_pending = true;
        pl::ShellHandlers h;
        h.console = [] {
            core::write_line(6, " driver: the plot was left");
            end_run(5);
        };
        h.unavailable = [] {
            core::write_line(6, " driver: graphics unavailable");
            end_run(3);
        };
        h.select_quantity = shell::SelectQuantity;
        h.script_pending = [] { return false; };
        pl::InstallGraphicsHandlers(std::move(h));
        gx::GraphicsCallouts c = gx::callouts();
        c.render = [](bool damaged) {
            const bool dump = dump_next;
            if (dump) gx::window_state().dump_pending = true;
            pl::TopRender(damaged);
            if (pl::plot_state().change_module == 1) ++frames;
            if (dump) {
                gx::window_state().dump_pending = false;
                dump_next = false;
                gx::GKSDUMP(-1);
                ++dumps;
            }
        };
        c.idle = driver_idle;
        gx::install_callouts(std::move(c));
        pl::zeviewinit();
        gx::gksTopEntry("zeview");
        core::write_line(6, " driver: the event loop returned");
        return 6;
    } catch (const core::RunStop& stop) {
        return stop.code();
    }
}
