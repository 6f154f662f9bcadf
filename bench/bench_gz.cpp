// bench_gz: the GZ curves of one time step (CalcGZCurves) of a 9,000-panel hull at 90 heel
// angles a side (0 to 90 degrees), balanced in sinkage and trim against the unheeled hull
// (option 2), in the 200-component spectral sea of bench_hull (40 frequencies, 5 headings,
// Bretschneider, Hs 0.04, Tp 25). The hull (non-dimensional, L = 1, B = 0.16, depth 0.1,
// draft 0.06): a girth of 90 stations by 90 panels from the port deck edge round the keel
// to the starboard one, tapered to nothing at the ends, and a flat deck of 90 x 10 panels.
// Timed with the wave interpolation grid (option 2, built once for the step) and with the
// wave evaluated directly at every panel; files go to a scratch directory.
// Usage: bench_gz [repeats]
//
// Measured (RelWithDebInfo, quiet machine, pinned to one core, processor time, best of 3):
//   through the grid 0.365 s for the step (0.616 s before the wave of the hull's pressure
//   sums took one decay per wave number, skipped the heads and properties of dry panels and
//   ran on the widest vector unit), directly 0.882 s (3.160 s before). Every angle
//   converged; the curve of the hull vanishes at +-78 degrees. BENCH_GZ_KEEP=1 keeps the
//   files, BENCH_GZ_GRID_ONLY=1 skips the direct run.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "hull/gz.hpp"
#include "hull/hull.hpp"
#include "seaway/evaluation.hpp"
#include "seaway/wave_grids.hpp"
#include "seaway_data/seaway.hpp"

namespace {

// Processor time: the machine is shared, and waits for a core are not the code's.
double cpu_seconds_since(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    namespace sw = zeview::seaway;
    namespace hl = zeview::hull;
    const int repeats = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 3;

    char tmpl[] = "/tmp/bench_gz_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (dir == nullptr) return 1;
    std::filesystem::current_path(dir);

    sw::SeawayDefinition& sd = sw::seaway_definition();
    sd.ISEA = 2;
    sd.SEAPRM = {0.04F, 25.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    sd.NFREQ = 40;
    sd.NHEAD = 5;
    sd.SPREAD = 15.0F;
    sd.SEAHD = 30.0F;
    int status = 0;
    sw::AllocSpectralWave(0.0F, sw::SpectralOptions{}, sw::SecondBand{}, 0, 417, status);
    sw::ScaleSeawayForStep(0.1F, 1);
    hl::WaveInput wave;
    wave.field = sw::held_wave_field();
    wave.rate = sw::wave_scale_state().WSCRATE;
    wave.depth = 0.0F;

    std::vector<zeview::config::ComponentPoints> comps(2);
    const int ns = 91, nw = 91, nd = 11;
    for (int s = 1; s <= ns; ++s) {
        const float x = -0.5F + static_cast<float>(s - 1) / static_cast<float>(ns - 1);
        const float half = 0.08F * (1.0F - std::pow(std::fabs(2.0F * x), 4.0F));
        for (int w = 1; w <= nw; ++w) {
            const float a = 3.1415927F * static_cast<float>(w - 1) / static_cast<float>(nw - 1);  // 0..pi
            comps[0](1, s, w) = x;
            comps[0](2, s, w) = half * std::cos(a);
            comps[0](3, s, w) = 0.04F - 0.1F * std::sin(a);
        }
        for (int w = 1; w <= nd; ++w) {  // the deck from starboard to port: normal down
            comps[1](1, s, w) = x;
            comps[1](2, s, w) = -half + 2.0F * half * static_cast<float>(w - 1) / static_cast<float>(nd - 1);
            comps[1](3, s, w) = 0.04F;
        }
    }
    const std::vector<int> kwl{nw, nd}, ksta{ns, ns}, kctype{0, 0};
    hl::GZHull hull;
    hull.g.ncomp = 2;
    hull.g.KWL = kwl;
    hull.g.KSTA = ksta;
    hull.g.XYZ = comps;
    hull.g.KCTYPE = kctype;
    hull.G = {0.0F, 0.0F, 0.0F};
    std::printf("panels: %lld, sea: %d components\n", hl::PanelCount(hull.g, 1, true), wave.field.NWAVE);

    hl::GZSettings s;
    s.GZSTABSTEPS = {1, 1, 1};
    s.files = {"gz.crv", "gz.sta", " ", " ", " ", " "};
    s.GZSTABBAL = 2;
    s.GZSTABNHEEL = 90;
    s.GZSTABMHEEL = 90.0F;
    hl::GZStep step;
    step.k = 1;
    step.time = 100.0F;
    step.xmax = 0.5F;
    step.xmin = -0.5F;
    step.M = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    step.Y = step.M;
    const hl::GZScales scales{1025.0F, 9.80665F, 100.0F};

    double best[2] = {1e30, 1e30};
    for (int r = 0; r < repeats; ++r) {
        for (int mode = 0; mode < 2; ++mode) {
            if (mode == 1 && std::getenv("BENCH_GZ_GRID_ONLY") != nullptr) continue;
            s.GZSTABINTW = mode == 0 ? 2 : 0;
            const std::clock_t t0 = std::clock();
            hl::CalcGZCurves(s, step, hull, wave, scales, status);
            best[mode] = std::min(best[mode], cpu_seconds_since(t0));
            if (status != 0) std::printf("status %d\n", status);
        }
    }
    std::printf("grid:   %.3f s for the step\n", best[0]);
    if (best[1] < 1e30) std::printf("direct: %.3f s for the step\n", best[1]);
    std::error_code ec;
    std::filesystem::current_path("/");
    if (std::getenv("BENCH_GZ_KEEP") == nullptr) std::filesystem::remove_all(dir, ec);
    else std::printf("files kept in %s\n", dir);
    return 0;
}
