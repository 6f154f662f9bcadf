// bench_anim: frames per second of the motion animation in the real plot window (run under
// Xvfb or a desktop): a hull of 10^4 quadrilateral panels in a sea of 200 components from
// many headings (not along x) on a 100 x 100 wave grid, every frame a new step, so that each
// frame evaluates the free surface, rebuilds its display list and draws both lists. The
// report splits a frame into the surface evaluation and the rest (lists and drawing).
//
// Usage: bench_anim [frames] [solid]   (default 60 frames and a wire-frame sea; "solid"
// draws the sea as a translucent shaded surface; without a display it says so and stops)
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/callouts.hpp"
#include "graphics/graphics.hpp"
#include "outfile/fixture_gen.hpp"
#include "plots/animation.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "support/temp_dir.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"
#include "window_run.hpp"

namespace gx = zeview::graphics;
namespace zp = zeview::plots;
using zeview::core::write;
using zeview::core::write_line;

namespace {

int frames_wanted = 60;

// A ship-like hull of stations x girth quadrilaterals as an unstructured mesh, 1 long.
void mesh_hull(int stations, int girth) {
    zeview::config::UnstructuredGeometry& u = zeview::config::unstructured_geometry();
    const double pi = std::acos(-1.0);
    const int nx = stations + 1, ny = girth + 1;
    u.NFENODE = nx * ny;
    u.NFEELEM = stations * girth;
    u.XYZFE.resize(static_cast<std::size_t>(u.NFENODE));
    u.IFEELEM.resize(static_cast<std::size_t>(u.NFEELEM));
    for (int i = 0; i < nx; ++i) {
        const double x = static_cast<double>(i) / stations - 0.5;
        const double half = 0.08 * (1.0 - std::pow(std::fabs(2.0 * x), 4.0)) + 0.001;
        for (int j = 0; j < ny; ++j) {
            const double phi = pi * j / girth - pi / 2.0;
            u.XYZFE[static_cast<std::size_t>(i * ny + j)] = {static_cast<float>(x), static_cast<float>(half * std::sin(phi)),
                                                             static_cast<float>(-0.05 * std::cos(phi))};
        }
    }
    for (int i = 0; i < stations; ++i) {
        for (int j = 0; j < girth; ++j) {
            const int a = i * ny + j + 1;
            u.IFEELEM[static_cast<std::size_t>(i * girth + j)] = {a, a + ny, a + ny + 1, a + 1};
        }
    }
}

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void run() {
    gx::GraphicsCallouts c;
    c.unavailable = [] {
        write_line(6, "no display: skipped");
        zeview::core::flush_all();
        throw zeview::core::RunStop(0);
    };
    c.render = [](bool) {
        static int displays = 0;
        gx::glgksShowWindow();
        if (++displays == 1) {
            gx::glgksPostRedisplay();
            return;
        }
        zp::RunModeState& rm = zp::run_mode_state();
        zp::AnimScene& sc = zp::anim_scene();
        const int last = zeview::stats::current_record().store.NSTEP;
        zp::plot_state().plot_redraw = true;
        zp::AnimRender();  // lists and arrays at their size
        double surface = 0.0;
        const double t0 = now();
        for (int f = 0; f < frames_wanted; ++f) {
            rm.run_step = 1 + f % std::max(last - 1, 1);
            // The surface alone, timed apart; the frame then evaluates it again.
            const double s0 = now();
            zp::AnimSeaSurface(sc.sea_grid, sc.sea_nx, sc.sea_ny, 0.0F, 0.0F, rm.run_step,
                               zeview::stats::current_record().store.step_time[static_cast<std::size_t>(rm.run_step - 1)],
                               sc.sea_surface, sc.sea_normals);
            surface += now() - s0;
            rm.anim_step_changed = true;
            zp::AnimRender();
        }
        const double total = now() - t0 - surface;
        const double per = total / frames_wanted;
        write(6, "(a,i8,a,i4,a,i4,a,i6,a)", "hull", static_cast<int>(zeview::config::unstructured_geometry().NFEELEM),
              " panels, sea grid", sc.sea_nx, " x", sc.sea_ny, ",", frames_wanted, " frames");
        write(6, "(a,f9.2,a,f9.3,a)", "animation", 1.0 / per, " frames/s", 1e3 * per, " ms/frame");
        write(6, "(a,f9.3,a,f6.1,a)", "  surface ", 1e3 * surface / frames_wanted, " ms/frame",
              100.0 * surface / total, " % of a frame");
        end_window_run();
    };
    run_window_loop("bench_anim", std::move(c));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) frames_wanted = std::max(1, std::atoi(argv[1]));
    const bool solid = argc > 2 && std::string(argv[2]) == "solid";
    if (!gx::glgksDisplayAvailable()) {
        write_line(6, "no display: skipped");
        return 0;
    }
    zeview::testing::TempDir dir;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    zeview::testing::OutPlan plan;
    plan.nstep = 400;
    plan.dth = 0.2F;
    // 200 components: frequencies 0.3..1.3 rad/s, headings all round, amplitudes of 1 cm.
    for (int k = 0; k < 200; ++k) {
        plan.waves.push_back({0.3F + 0.005F * static_cast<float>(k), 0.37F * static_cast<float>(k), 0.01F,
                              static_cast<float>((k * 37) % 360)});
    }
    zeview::testing::write_output_file("run.out", plan);
    int status = 0;
    zeview::shell::LoadOutputFile("run.out", 0, 0.0F, -1, 3, status);
    mesh_hull(100, 100);
    zp::AnimDefaults();
    zp::anim_options().anim_grid_size = 2.0F;
    zp::anim_options().anim_solid_sea = solid;
    zp::anim_options().anim_opacity = solid ? 0.7F : 1.0F;
    zp::anim_scene().sea_nx = 100;
    zp::anim_scene().sea_ny = 100;
    zp::AnimInit();
    zp::plot_state().change_module = 2;
    std::filesystem::current_path(old);
    run();
    zeview::core::flush_all();
    return 0;
}
