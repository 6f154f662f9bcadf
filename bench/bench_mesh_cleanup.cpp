// bench_mesh_cleanup: time of the unstructured clean-up (FECULL) and orientation (FENORM
// by connectivity) on generated torus surfaces of 50,000 to 200,000 quadrilaterals.
//
// Each element comes with four nodes of its own (a "soup", as surface exports often are),
// so three nodes in four must be merged; every third element is reversed, every
// twentieth has a copy and every fiftieth a degenerate companion. The clean-up must end
// with the torus's own element count and one patch. Usage: bench_mesh_cleanup [repeats]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "config/geometry.hpp"
#include "core/fio.hpp"

using zeview::config::Corners;
using zeview::config::Point3;

namespace {

struct Surface {
    std::vector<Point3> xyz;
    std::vector<Corners> elems;
};

Surface torus_soup(int nu, int nv) {
    const double R = 10.0, r = 3.0, pi = std::acos(-1.0);
    auto at = [&](int i, int j) {
        const double u = 2 * pi * (i % nu) / nu, v = 2 * pi * (j % nv) / nv;
        return Point3{static_cast<float>((R + r * std::cos(v)) * std::cos(u)),
                      static_cast<float>((R + r * std::cos(v)) * std::sin(u)), static_cast<float>(r * std::sin(v))};
    };
    Surface s;
    s.xyz.reserve(static_cast<std::size_t>(nu) * nv * 4);
    int k = 0;
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j, ++k) {
            const int n0 = static_cast<int>(s.xyz.size()) + 1;
            for (const auto& [di, dj] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}})
                s.xyz.push_back(at(i + di, j + dj));
            Corners e{n0, n0 + 1, n0 + 2, n0 + 3};
            if (k % 3 == 0) std::swap(e[1], e[3]);
            s.elems.push_back(e);
            if (k % 20 == 7) s.elems.push_back({e[2], e[3], e[0], e[1]});
            if (k % 50 == 11) s.elems.push_back({e[0], e[0], e[2], e[2]});
        }
    return s;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int sizes[][2] = {{250, 200}, {400, 250}, {500, 400}};
    zeview::core::write(6, "(a)", "  elements     nodes   FECULL [s]   FENORM [s]    total [s]   per element [us]");
    double first_per_element = 0.0;
    for (const auto& [nu, nv] : sizes) {
        const Surface clean = torus_soup(nu, nv);
        double best_cull = 1e30, best_norm = 1e30;
        int kept = 0;
        for (int rep = 0; rep < repeats; ++rep) {
            Surface s = clean;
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
        const double per = (best_cull + best_norm) / kept * 1e6;
        if (first_per_element == 0.0) first_per_element = per;
        zeview::core::write(6, "(i10,i10,3f13.4,f19.3)", kept, static_cast<int>(clean.xyz.size()), best_cull,
                            best_norm, best_cull + best_norm, per);
    }
    return 0;
}
