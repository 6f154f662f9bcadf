// bench_hull: HSBodyPanelization of a 9,000-panel hull (a ship-like body of one component,
// 91 stations by 101 waterline points, L = 1, B = 0.16, draft 0.06, non-dimensional) in a
// 200-component spectral sea (40 frequencies, 5 headings, Bretschneider, Hs 0.04, Tp 25),
// with the nine integrals: each call builds the panel set, cuts every panel at the wave
// elevation at its centroid and integrates the pressure. Timed directly (every panel's wave
// a sum over the 200 components) and through the seaway's interpolation grid of the
// hydrostatics (81 x 41 nodes around the hull, option 2, set up once per instant as the GZ
// analysis does). Prints the best time per call of each and the force of both, then the
// same wave sums at the panel centres in numpy (bench_hull.py).
// Usage: bench_hull [calls] [python3]
//
// Measured (RelWithDebInfo, quiet machine, pinned to one core, processor time, best of 20
// calls): direct 2.3 ms per call (7.8 ms before the head took one decay per wave number
// and only the wetted panels got their head and properties), through the grid 0.90 ms
// (1.27 ms); numpy 16.5 ms for the same sums. The heave forces of the two agree to within
// 1e-3 of their size (the grid's interpolation).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "hull/hull.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "seaway/wave_grids.hpp"
#include "run_numpy.hpp"

namespace {

// Processor time: the machine is shared, and waits for a core are not the code's.
double cpu_seconds_since(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    namespace sw = zeview::seaway;
    namespace hl = zeview::hull;
    const int calls = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 20;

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
    std::printf("sea: %d components\n", wave.field.NWAVE);

    // A hull of 90 x 100 = 9,000 panels: stations x = -0.5..0.5, the girth of each section
    // from the port deck edge round the bilge and keel to the starboard one.
    std::vector<zeview::config::ComponentPoints> comps(1);
    const int ns = 91, nw = 101;
    for (int s = 1; s <= ns; ++s) {
        const float x = -0.5F + static_cast<float>(s - 1) / static_cast<float>(ns - 1);
        const float taper = 1.0F - 0.6F * std::pow(std::fabs(2.0F * x), 4.0F);
        for (int w = 1; w <= nw; ++w) {
            const float a = 3.1415927F * static_cast<float>(w - 1) / static_cast<float>(nw - 1);  // 0..pi
            comps[0](1, s, w) = x;
            comps[0](2, s, w) = 0.08F * taper * std::cos(a);
            comps[0](3, s, w) = 0.04F - 0.1F * std::sin(a);
        }
    }
    const std::vector<int> kwl{nw}, ksta{ns}, kctype{0};
    hl::HullGeometry g;
    g.ncomp = 1;
    g.KWL = kwl;
    g.KSTA = ksta;
    g.XYZ = comps;
    g.KCTYPE = kctype;

    const hl::Vec3 R{0.0F, 0.0F, 0.0F};
    hl::Load6 load{};
    hl::HeaveRollPitch d{};
    auto run = [&](float t) {
        hl::HSBodyPanelization(6, 0, R, 1, 1, {}, {}, g, false, {}, {}, t, 1.0F, wave, load, d, false, status);
    };

    double direct = 1e30, grid = 1e30;
    hl::Load6 direct_load{}, grid_load{};
    for (int k = 0; k < calls; ++k) {
        const float t = 100.0F + 0.7F * static_cast<float>(k);
        sw::ResetIncidentWaveInterp();
        const std::clock_t t0 = std::clock();
        run(t);
        direct = std::min(direct, cpu_seconds_since(t0));
        direct_load = load;
        // The grid around the hull for this instant, then the same call answered from it.
        sw::SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
        sw::SetupIncidentWaveInterpHS(2, t, wave.field, wave.rate, wave.depth, {0.0F, 0.0F}, -0.5F, 0.5F);
        const std::clock_t t1 = std::clock();
        run(t);
        grid = std::min(grid, cpu_seconds_since(t1));
        grid_load = load;
    }
    sw::ResetIncidentWaveInterp();
    std::printf("panels: %d, status %d\n", hl::hs_body_state().set.count, status);
    std::printf("direct: %.3f ms per call   Fz %.6e  My %.6e\n", 1e3 * direct, direct_load[2], direct_load[4]);
    std::printf("grid:   %.3f ms per call   Fz %.6e  My %.6e\n", 1e3 * grid, grid_load[2], grid_load[4]);
    std::fflush(stdout);
    // The numpy sums at the centres of the hull's cells, at the last instant.
    const std::string python = argc > 2 ? argv[2] : "/usr/bin/python3";
    const float t_last = 100.0F + 0.7F * static_cast<float>(calls - 1);
    return run_beside_numpy(python, std::string(ZEVIEW_BENCH_DIR) + "/bench_hull.py", [&](std::ofstream& out) {
        const auto& f = wave.field;
        auto put = [&](float v) { out.write(reinterpret_cast<const char*>(&v), sizeof v); };
        put(static_cast<float>(f.NWAVE));
        put(static_cast<float>((ns - 1) * (nw - 1)));
        put(t_last);
        for (const auto* v : {&f.FREQW, &f.PHASEW, &f.AMPW, &f.COSHEADW, &f.SINHEADW, &f.WAVNUMW}) {
            for (int j = 0; j < f.NWAVE; ++j) put((*v)[static_cast<std::size_t>(j)]);
        }
        for (int s = 1; s < ns; ++s) {
            for (int w = 1; w < nw; ++w) {
                for (int c = 1; c <= 3; ++c) {
                    put(0.25F * (comps[0](c, s, w) + comps[0](c, s + 1, w) + comps[0](c, s, w + 1) +
                                 comps[0](c, s + 1, w + 1)));
                }
            }
        }
    });
}
