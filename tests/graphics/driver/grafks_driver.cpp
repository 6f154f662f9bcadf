// grafks_driver.cpp: a small application of the graph library for the window tests: it
// draws a plot through GRAFKS in the real plot window, dumps it once and ends the run.
//
//   grafks_driver sine FILE   a 10,000-point sine over 0..10 with headings and axis titles
//   grafks_driver log FILE    a log graph with a grid, vectors and a legend
//   grafks_driver polar FILE  a polar graph with its grid, a curve, an outline and a legend
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/callouts.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "grafks_page.hpp"

namespace gx = zeview::graphics;

namespace {

[[noreturn]] void end_run(int code) {
    gx::glgksCloseGraphics();
    zeview::core::flush_all();
    throw zeview::core::RunStop(code);
}

// check_sine.py holds the same layout: x 0..10 by 1, y -1.5..1.5 by 0.5, the sine in pen 2 (red).
void draw_sine() {
    zeview::testing::open_grafks_page();
    gx::dgXAxisTitle("TIME [s]$", 100);
    gx::dgYAxisTitle("SIN(T)", 0);
    gx::dgHeading("A 10,000-POINT SINE", 0, 1.2F, 2);
    gx::dgHeading("drawn through GRAFKS", 0, 1.0F, 2);
    gx::dgGraf(0.0F, 1.0F, 10.0F, -1.5F, 0.5F, 1.5F);
    constexpr int n = 10000;
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = 10.0F * static_cast<float>(i) / static_cast<float>(n - 1);
        y[static_cast<std::size_t>(i)] = std::sin(x[static_cast<std::size_t>(i)]);
    }
    gx::dgPenColor(2);
    gx::dgCurve(x, y, n, 0);
    gx::dgPenColor(1);
    gx::dgEndPlotHook(0);
    int status = 0;
    gx::dgDeviceControl(0, 0, status, 3);
}

void draw_log() {
    zeview::testing::open_grafks_page();
    gx::dgXAxisTitle("FREQUENCY", 0);
    gx::dgYAxisTitle("SPECTRUM", 0);
    gx::dgHeading("LOG GRAPH", 0, 1.0F, 1);
    float ymin = 1.0e-3F, ymax = 10.0F;
    gx::GRAFKSF(0.0F, 0.5F, 3.0F, ymin, ymax);
    gx::dgPenColor(8);
    gx::dgDotLine();
    gx::dgGrid(1, 0);
    gx::dgReset("all", 3);
    constexpr int n = 300;
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = 3.0F * static_cast<float>(i) / (n - 1);
        const float w = x[static_cast<std::size_t>(i)];
        y[static_cast<std::size_t>(i)] = 5.0F * w * w * std::exp(-3.0F * w) + 1.0e-3F;
    }
    gx::dgPenColor(2);
    gx::dgMarker(1);
    gx::dgCurve(x, y, n, 25);
    gx::dgAddLegend("SPECTRUM WITH MARKERS");
    gx::dgPenColor(4);
    gx::dgVector(1.5F, 3.0F, 0.6F, 0.8F, 1201);
    gx::dgDashLine();
    gx::dgAddLegend("VECTOR");
    gx::dgReset("dash", 4);
    gx::dgLegend(4.0F, 3.0F);
    int status = 0;
    gx::dgDeviceControl(0, 0, status, 3);
}

void draw_polar() {
    zeview::testing::open_grafks_page();
    gx::dgXAxisTitle(" ", 0);
    gx::dgHeading("POLAR GRAPH", 0, 1.0F, 1);
    gx::dgPolarGraf(0.0F, 30.0F, 360.0F, 0.0F, 0.25F, 1.0F, 1);
    gx::dgPenColor(8);
    gx::dgGrid(1, 1);
    constexpr int n = 721;
    std::vector<float> a(n), r(n);
    for (int i = 0; i < n; ++i) {
        a[static_cast<std::size_t>(i)] = 360.0F * static_cast<float>(i) / (n - 1);
        r[static_cast<std::size_t>(i)] = 0.5F + 0.4F * std::cos(3.0F * a[static_cast<std::size_t>(i)] * 3.14159265F / 180.0F);
    }
    gx::dgPenColor(2);
    gx::dgCurve(a, r, n, 0);
    gx::dgAddLegend("THREE LEAVES");
    gx::dgPenColor(1);
    gx::dgTextJustify(0.5F, 1.0F);
    gx::dgMessage("180 DEG", 0, 180.0F, 1.03F);
    gx::dgOutline();
    gx::dgLegend(-2.2F, 0.0F);
    int status = 0;
    gx::dgDeviceControl(0, 0, status, 3);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    void (*draw)() = mode == "sine" ? draw_sine : mode == "log" ? draw_log : mode == "polar" ? draw_polar : nullptr;
    if (draw == nullptr || argc < 3) {
        std::fprintf(stderr, "usage: grafks_driver sine|log|polar FILE\n");
        return 2;
    }
    const std::string file = argv[2];
    gx::GraphicsCallouts c;
    c.unavailable = [] {
        zeview::core::write_line(6, " driver: graphics unavailable");
        end_run(3);
    };
    c.render = [file, draw](bool) {
        static bool requested = false;
        gx::glgksShowWindow();
        draw();
        if (!requested) gx::glgksDumpNameEntry(file);
        requested = true;
    };
    c.keyboard = [](int key, float, float) {
        if (key == 'q') end_run(0);
    };
    gx::install_callouts(std::move(c));
    try {
        gx::gksTopEntry("zeview grafks test");
        end_run(4);
    } catch (const zeview::core::RunStop& stop) {
        return stop.code();
    }
}
