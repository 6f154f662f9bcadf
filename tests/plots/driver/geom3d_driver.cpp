// geom3d_driver.cpp: reads a run and shows its geometry in the 3-D view of the real plot
// window, dumps that frame once into a PNG file and ends (for check_geom3d_png.py). Each
// further pair of a size (WIDTHxHEIGHT) and an image shows the view again in the window
// resized to that size, back from the console as a script's WINDOW_SIZE would do it.
//
//   geom3d_driver RUN IMAGE [SIZE IMAGE]...
#include <cstdio>
#include <string>
#include <vector>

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
        std::vector<std::string> more(argv + 3, argv + argc);
        zp::ShellHandlers h;
        // Back at the console (the dump pressed q): the next size and image, or the end.
        h.console = [&more] {
            int w = 0, hh = 0;
            if (more.size() < 2 || std::sscanf(more[0].c_str(), "%dx%d", &w, &hh) != 2) zp::zeviewexit(0);
            zeview::graphics::glResizeWindow(w, hh);
            zeview::graphics::glgksDumpNameEntry(more[1]);
            more.erase(more.begin(), more.begin() + 2);
            zp::plot_state().change_module = 3;
        };
        h.unavailable = [] { zp::zeviewexit(4); };
        zp::InstallGraphicsHandlers(std::move(h));
        zp::startgraphics();
    } catch (const zeview::core::RunStop&) {
        return zeview::core::exit_code_of_stop();
    }
    return 0;
}
