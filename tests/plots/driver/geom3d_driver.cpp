// geom3d_driver.cpp: reads a run and shows its geometry in the 3-D view of the real plot
// window, dumps that frame once into a PNG file and ends (for check_geom3d_png.py).
//
//   geom3d_driver RUN IMAGE
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "plots/geomview.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"

namespace zp = zeview::plots;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    try {
        zeview::core::INITUNITS();
        int status = 0;
        zeview::shell::LoadOutputFile(argv[1], 0, 0.0F, -1, 3, status);
        if (status != 0) return 3;
        zp::geom_view_state().geom_view_3d = true;
        zeview::graphics::glgksDumpNameEntry(argv[2]);
        zp::plot_state().change_module = 3;
        zp::GeomInit();
        zp::ShellHandlers h;
        // Back at the console (the dump pressed q): the run ends.
        h.console = [] { zp::zeviewexit(0); };
        h.unavailable = [] { zp::zeviewexit(4); };
        zp::InstallGraphicsHandlers(std::move(h));
        zp::startgraphics();
    } catch (const zeview::core::RunStop&) {
        return zeview::core::exit_code_of_stop();
    }
    return 0;
}
