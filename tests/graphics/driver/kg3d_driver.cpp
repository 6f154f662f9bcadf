// kg3d_driver.cpp: draws a 3-D scene with KG3D in the real plot window and dumps it once
// into a PNG file, for the window tests (kg3d_check.py reads the file).
//
//   kg3d_driver squares FILE   two overlapping squares, the near red one made first
//   kg3d_driver sphere FILE    a shaded sphere of 1,280 triangles
//
// The views and sizes are those of kg3d_scene.hpp, which kg3d_check.py repeats.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/callouts.hpp"
#include "graphics/graphics.hpp"
#include "graphics/kg3d.hpp"
#include "kg3d_scene.hpp"

namespace gx = zeview::graphics;
namespace sc = zeview::testing::kg3d_scene;

namespace {

// Draws one of two KG3D scenes from kg3d_scene.hpp in the plot window and asks for a single dump
// of it into a file. main checks the mode, then installs callouts. The render callout shows the
// window, draws the scene and requests the dump on its first call only. The keyboard callout ends
// on q, and the unavailable callout ends with code 3. Every exit goes through end_run, whose
// RunStop is caught in main and turned into the exit code.
[[noreturn]] void end_run(int code) {
    gx::glgksCloseGraphics();
    zeview::core::flush_all();
    throw zeview::core::RunStop(code);
}

// Each render starts a fresh frame with the z-buffer on, so the scene is rebuilt in full on every
// redraw.
void begin_frame(const sc::View& v) {
    int status = 0;
    gx::kg3dNewFrame(status);
    gx::kg3dInit();
    gx::kg3dZbufMode(true);
    gx::kg3dView(v.centre, v.r, v.a, v.e, 0, v.f, false);
    gx::kg3dThickness(0.0F);
}

// Five points around the rectangle in the plane at x, with the last point repeating the first to
// close it. For kNear that is (1, -1.5, -1), (1, 0.5, -1), (1, 0.5, 1), (1, -1.5, 1) and back.
std::vector<float> square(float x, float y0, float y1, float z0, float z1) {
    return {x, y0, z0, x, y1, z0, x, y1, z1, x, y0, z1, x, y0, z0};
}

// The near square is given first, so only the z-buffer keeps it in front where the two overlap (y
// -0.5..0.5, z -0.5..1).
void draw_squares() {
    begin_frame(sc::kSquaresView);
    gx::kg3dPen(2);
    gx::kg3dPanel(square(sc::kNearX, sc::kNear[0], sc::kNear[1], sc::kNear[2], sc::kNear[3]), 5, -1);
    gx::kg3dPen(3);
    gx::kg3dPanel(square(sc::kFarX, sc::kFar[0], sc::kFar[1], sc::kFar[2], sc::kFar[3]), 5, -1);
    gx::kg3dDrawZbuf();
}

// The icosahedron subdivided three times onto the unit sphere: 20 * 4^3 triangles.
std::vector<std::array<gx::Vec3, 3>> icosphere(int levels) {
    // t is the golden ratio, and the twelve points below are the icosahedron's corners.
    const float t = (1.0F + std::sqrt(5.0F)) / 2.0F;
    std::vector<gx::Vec3> v{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    const int f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                          {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                          {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    const auto unit = [](gx::Vec3 a) {
        const float r = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        return gx::Vec3{a[0] / r, a[1] / r, a[2] / r};
    };
    std::vector<std::array<gx::Vec3, 3>> tris;
    for (const auto& k : f) tris.push_back({unit(v[static_cast<std::size_t>(k[0])]), unit(v[static_cast<std::size_t>(k[1])]),
                                            unit(v[static_cast<std::size_t>(k[2])])});
    // Each level splits every triangle into four, with edge midpoints pushed back onto the sphere,
    // so the count runs 20, 80, 320, 1280.
    for (int l = 0; l < levels; ++l) {
        std::vector<std::array<gx::Vec3, 3>> next;
        for (const auto& tr : tris) {
            const auto mid = [&](int i, int j) {
                return unit({(tr[static_cast<std::size_t>(i)][0] + tr[static_cast<std::size_t>(j)][0]) / 2,
                             (tr[static_cast<std::size_t>(i)][1] + tr[static_cast<std::size_t>(j)][1]) / 2,
                             (tr[static_cast<std::size_t>(i)][2] + tr[static_cast<std::size_t>(j)][2]) / 2});
            };
            const gx::Vec3 a = mid(0, 1), b = mid(1, 2), c = mid(2, 0);
            next.push_back({tr[0], a, c});
            next.push_back({tr[1], b, a});
            next.push_back({tr[2], c, b});
            next.push_back({a, b, c});
        }
        tris.swap(next);
    }
    return tris;
}

void draw_sphere() {
    begin_frame(sc::kSphereView);
    gx::kg3dShadeMode(10);
    gx::kg3dPen(sc::kSpherePen);
    // Static, so the 1,280 triangles are built once and reused on every later render.
    static const std::vector<std::array<gx::Vec3, 3>> tris = icosphere(3);
    std::vector<float> xyz(12);
    for (const auto& tr : tris) {
        // Four points with k % 3 repeat the first corner as the fourth, which closes the triangle
        // for the count of 4 passed below.
        for (std::size_t k = 0; k < 4; ++k) {
            for (std::size_t c = 0; c < 3; ++c) xyz[3 * k + c] = sc::kRadius * tr[k % 3][c];
        }
        gx::kg3dPanel(xyz, 4, -1);
    }
    gx::kg3dDrawZbuf();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 3 || (mode != "squares" && mode != "sphere")) {
        std::fprintf(stderr, "usage: kg3d_driver squares|sphere FILE\n");
        return 2;
    }
    const std::string file = argv[2];
    gx::GraphicsCallouts c;
    c.unavailable = [] {
        zeview::core::write_line(6, " driver: graphics unavailable");
        end_run(3);
    };
    // The static flag limits the dump request to the first render, so later redraws only draw
    // again.
    c.render = [file, mode](bool) {
        static bool requested = false;
        gx::glgksShowWindow();
        if (mode == "squares") draw_squares();
        else draw_sphere();
        if (!requested) gx::glgksDumpNameEntry(file);
        requested = true;
    };
    c.keyboard = [](int key, float, float) {
        if (key == 'q') end_run(0);
    };
    gx::install_callouts(std::move(c));
    try {
        // The event loop ends the run through end_run, which throws. If the loop ever returns, the
        // run ends with code 4.
        gx::gksTopEntry("zeview kg3d test");
        end_run(4);
    } catch (const zeview::core::RunStop& stop) {
        return stop.code();
    }
}
