// bench_mesh_cleanup: time of the unstructured clean-up (FECULL) and orientation (FENORM
// by connectivity) on generated torus surfaces of 50,000 to 200,000 quadrilaterals.
//
// Each element comes with four nodes of its own (a "soup", as surface exports often are),
// so three nodes in four must be merged; every third element is reversed, every
// twentieth has a copy and every fiftieth a degenerate companion (geomtest::torus_soup).
// The clean-up must end with the torus's own element count. Best of the repeats; the last
// column is the time over that of the size before (2 for work linear in the elements).
// Usage: bench_mesh_cleanup [repeats]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "config/geom_mesh_builder.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int sizes[][2] = {{250, 200}, {400, 250}, {500, 400}};
    zeview::core::write(6, "(a)", "  elements     nodes   FECULL [s]   FENORM [s]    total [s]   per element [us]   ratio");
    double previous = 0.0;  // total of the size before
    for (const auto& [nu, nv] : sizes) {
        const zeview::config::geomtest::Mesh clean = zeview::config::geomtest::torus_soup(nu, nv).mesh;
        double best_cull = 1e30, best_norm = 1e30;
        int kept = 0;
        for (int rep = 0; rep < repeats; ++rep) {
            zeview::config::geomtest::Mesh s = clean;
            int n = static_cast<int>(s.elems.size());
            auto t0 = std::chrono::steady_clock::now();
            zeview::config::FECULL(0, static_cast<int>(s.xyz.size()), n, s.elems, s.xyz, 1.0f);
            best_cull = std::min(best_cull, seconds_since(t0));
            t0 = std::chrono::steady_clock::now();
            zeview::config::FENORM(0, n, s.elems, s.xyz, 1);
            best_norm = std::min(best_norm, seconds_since(t0));
            kept = n;
        }
        if (kept != nu * nv) {
            zeview::core::write(6, "(a,i8,a,i8)", "clean-up kept", kept, " elements, expected", nu * nv);
            return 1;
        }
        const double total = best_cull + best_norm;
        zeview::core::write(6, "(i10,i10,3f13.4,f19.3,f8.2)", kept, static_cast<int>(clean.xyz.size()), best_cull,
                            best_norm, total, total / kept * 1e6, previous > 0.0 ? total / previous : 0.0);
        previous = total;
    }
    return 0;
}
