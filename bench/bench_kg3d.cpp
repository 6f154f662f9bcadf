// bench_kg3d: frames per second of the 3-D library on a generated hull of 10^4 and 10^5
// quadrilateral panels (projection, facing and shade ramps, sort, drawing), first on the
// recording back end (no window), then in the real plot window (run under Xvfb or a
// desktop). A frame must grow as N log N: the last column gives time per frame over
// N log2 N, which must stay about the same from 10^4 to 10^5 panels.
//
// Usage: bench_kg3d [frames]   (default 20; the window part is skipped without a display)
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/series.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "graphics/kg3d.hpp"
#include "window_run.hpp"

namespace gx = zeview::graphics;

namespace {

// A ship-like hull: stations along x, girth from keel to deck on both sides; each panel a
// closed quadrilateral (5 points).
std::vector<float> hull(int stations, int girth) {
    const double pi = std::acos(-1.0), length = 100.0, beam = 16.0, draft = 8.0;
    const auto at = [&](int i, int j) {
        const double x = length * i / stations;
        const double xi = 2.0 * x / length - 1.0;
        const double half = 0.5 * beam * (1.0 - std::pow(std::fabs(xi), 4.0)) + 0.05;
        const double phi = pi * j / girth - pi / 2.0;  // -pi/2 port deck .. pi/2 starboard deck
        return std::array<float, 3>{static_cast<float>(x), static_cast<float>(half * std::sin(phi)),
                                    static_cast<float>(-draft * std::cos(phi))};
    };
    std::vector<float> xyz;
    xyz.reserve(static_cast<std::size_t>(stations) * girth * 15);
    for (int i = 0; i < stations; ++i) {
        for (int j = 0; j < girth; ++j) {
            for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}) {
                const auto p = at(i + di, j + dj);
                xyz.insert(xyz.end(), p.begin(), p.end());
            }
        }
    }
    return xyz;
}

// Seconds spent in the frames timed: collecting the panels, sorting a copy of the keys as
// the end of the frame sorts them, and the end of the frame (its sort included).
struct Split {
    double collect = 0.0, sort = 0.0, draw = 0.0;
};
Split split;

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void frame(const std::vector<float>& xyz, float azimuth) {
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    gx::kg3dNewFrame(status);
    gx::kg3dInit();
    int grey = 0;
    gx::KG3DPENSET(grey, 0.3F, 0.3F, 0.3F);
    gx::kg3dShadeBase(grey);
    gx::kg3dShadeMode(10);
    gx::kg3dZbufMode(true);
    gx::kg3dView({50.0F, 0.0F, -2.0F}, 150.0F, azimuth, 25.0F, 3, 25.0F, false);
    gx::kg3dPen(5);
    const std::size_t n = xyz.size() / 15;
    for (std::size_t k = 0; k < n; ++k) gx::kg3dPanel(std::span(xyz).subspan(15 * k, 15), 5, -1);
    split.collect += seconds(t0);
    {
        const auto entries = static_cast<std::size_t>(gx::kg3d_state().entries);
        std::vector<float> keys(gx::kg3d_lists().keys.begin(),
                                gx::kg3d_lists().keys.begin() + static_cast<std::ptrdiff_t>(entries));
        std::vector<int> order(entries);
        const auto t1 = std::chrono::steady_clock::now();
        zeview::core::SORTDX(keys, order);
        split.sort += seconds(t1);
    }
    const auto t2 = std::chrono::steady_clock::now();
    gx::kg3dDrawZbuf();
    split.draw += seconds(t2);
}

int frames_wanted = 20;

struct Size {
    int stations, girth;
};
constexpr Size kSizes[] = {{100, 100}, {400, 250}};

// Frames per second of `frames` frames, each turning the view a little.
template <typename Clear>
double time_frames(const std::vector<float>& xyz, int frames, Clear clear) {
    frame(xyz, 0.0F);  // lists and scratch arrays at their size
    clear();
    split = Split{};
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        frame(xyz, 3.0F * static_cast<float>(f));
        clear();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return frames / s;
}

void report(const char* where, int panels, double fps) {
    const double n = panels;
    zeview::core::write(6, "(a10,i8,a,f9.2,a,f10.3,a,f8.1,a)", where, panels, " panels", fps, " frames/s", 1e3 / fps,
                        " ms/frame", 1e9 / fps / (n * std::log2(n)), " ns per N log2 N");
    // Per frame: collecting and drawing in ns a panel, the sort in ns per N log2 N.
    const double frames = static_cast<double>(frames_wanted);
    zeview::core::write(6, "(a,f8.1,a,f8.1,a,f8.2,a)", "           collect", 1e9 * split.collect / frames / n,
                        " ns/panel, draw", 1e9 * (split.draw - split.sort) / frames / n, " ns/panel, sort",
                        1e9 * split.sort / frames / (n * std::log2(n)), " ns per N log2 N");
}

void run_window() {
    gx::GraphicsCallouts c;
    c.unavailable = [] {
        zeview::core::write_line(6, "window     no display: skipped");
        zeview::core::flush_all();
        throw zeview::core::RunStop(0);
    };
    c.render = [](bool) {
        static int displays = 0;
        gx::glgksShowWindow();
        // The first display runs hidden; time from the next one, with the window shown.
        if (++displays == 1) {
            gx::glgksPostRedisplay();
            return;
        }
        for (const Size& s : kSizes) {
            const std::vector<float> xyz = hull(s.stations, s.girth);
            report("window", s.stations * s.girth, time_frames(xyz, frames_wanted, [] {}));
        }
        end_window_run();
    };
    run_window_loop("bench_kg3d", std::move(c));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) frames_wanted = std::max(1, std::atoi(argv[1]));
    {
        gx::RecordingBackend rec;
        gx::Backend* saved = gx::use_backend(&rec);
        gx::GOPWK(1, 1, 1);
        for (const Size& s : kSizes) {
            const std::vector<float> xyz = hull(s.stations, s.girth);
            report("recording", s.stations * s.girth, time_frames(xyz, frames_wanted, [&] { rec.lines.clear(); }));
        }
        gx::use_backend(saved);
        gx::reset_graphics_state();
    }
    zeview::core::flush_all();
    if (gx::glgksDisplayAvailable()) run_window();
    else zeview::core::write_line(6, "window     no display: skipped");
    zeview::core::flush_all();
    return 0;
}
