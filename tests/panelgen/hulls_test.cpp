// hulls_test.cpp: analytic hulls panelled and cut at the waterplane, by panels (CUTPAN) and
// by components (CUTCMP, then CUTPAN takes the panels whole): wetted area, displaced
// volume from sum n_z z A, corners at or below the plane, a symmetric neighbour table and
// open sides that close into the waterline.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"
#include "shell/process.hpp"

namespace zeview::panelgen {
namespace {

using hullgen::BodySums;
using zeview::testing::RunResult;
using zeview::testing::run_program;

struct Hull {
    std::string name;
    std::function<void(ComponentWorkSet&, int)> make;   // refinement level r = 1, 2, 4
    double area;        // analytic wetted area (0: from the python reference)
    double volume;      // analytic displaced volume
    std::vector<double> loops;   // analytic waterline loop lengths
};

constexpr double pi = std::numbers::pi;

// Parabolic hull L = 2, B = 0.6, T = 0.3: waterline y = 0.3 (1 - x^2).
double parabola_length() {
    const double k = 0.6, h = 1.0;   // |y'| = k |x|
    return 2.0 * (h * std::sqrt(1 + k * k * h * h) + std::asinh(k * h) / k);
}

const std::vector<Hull>& hulls() {
    static const std::vector<Hull> list{
        {"box", [](ComponentWorkSet& w, int r) { hullgen::add_box(w, 2.0F, 1.0F, 0.4F, 0.3F, 0.0F, r); },
         2.0 + 2 * 2 * 0.4 + 2 * 1 * 0.4, 2.0 * 1.0 * 0.4, {6.0}},
        {"hemisphere", [](ComponentWorkSet& w, int r) { hullgen::add_sphere(w, 1.0F, 24 * r); }, 2 * pi,
         2.0 / 3.0 * pi, {2 * pi}},
        {"sphere_cap", [](ComponentWorkSet& w, int r) { hullgen::add_sphere(w, 1.0F, 24 * r, 0.08F); },
         2 * pi * 0.92, pi * 0.92 * 0.92 * (3.0 - 0.92) / 3.0, {2 * pi * std::sqrt(1.0 - 0.08 * 0.08)}},
        {"cylinder", [](ComponentWorkSet& w, int r) { hullgen::add_cylinder(w, 1.0F, 0.5F, 0.3F, 16 * r, 5 * r); },
         2 * pi * 0.5 + pi, pi * 0.5, {2 * pi}},
        {"parabolic", [](ComponentWorkSet& w, int r) { hullgen::add_parabolic(w, 2.0F, 0.6F, 0.3F, 10 * r, 10 * r); },
         0.0, 4.0 / 9.0 * 2.0 * 0.6 * 0.3, {parabola_length()}},
        {"catamaran",
         [](ComponentWorkSet& w, int r) {
             hullgen::add_box(w, 2.0F, 1.0F, 0.4F, 0.3F, -1.5F, r);
             hullgen::add_box(w, 2.0F, 1.0F, 0.4F, 0.3F, 1.5F, r);
         },
         2 * 4.4, 2 * 0.8, {6.0, 6.0}},
    };
    return list;
}

// Wetted area of the parabolic hull by scipy's dblquad of |r_x x r_z| over x and z.
double parabolic_area_reference() {
    static double value = [] {
        const std::string code =
            "from scipy.integrate import dblquad\n"
            "import numpy as np\n"
            "L,B,T=2.0,0.6,0.3\n"
            "def f(z,x):\n"
            "  a=0.5*B*(1-(2*x/L)**2); yx=-0.5*B*8*x/L**2*(1-(z/T)**2); yz=-a*2*z/T**2\n"
            "  return np.sqrt(1+yx*yx+yz*yz)\n"
            "v,e=dblquad(f,-L/2,L/2,lambda x:-T,lambda x:0.0,epsabs=1e-11,epsrel=1e-11)\n"
            "print(repr(2*v))\n";
        const RunResult r = run_program(ZEVIEW_PYTHON, {"-c", code}, "", "", {});
        EXPECT_EQ(r.code, 0) << r.err;
        return std::stod(r.out);
    }();
    return value;
}

struct Model {
    ComponentWorkSet w{12};
    PanelArrays pa{40000};
    int nbp = 0;
};

// The three ways of cutting the body at the waterplane.
enum class Way { panels, components, waterline_cut };

// The body of level r panelled the given way.
void panel(const Hull& h, int r, Way way, Model& m) {
    h.make(m.w, r);
    if (way == Way::components) CUTCMP(6, m.w);
    if (way == Way::waterline_cut) {
        PanelizeCutAtWaterline(m.w, m.pa.capacity(), 1, m.nbp, m.pa);
    } else {
        CUTPAN(m.w, m.pa.capacity(), 1, m.nbp, m.pa);
    }
    ASSERT_LE(m.nbp, m.pa.capacity());
}

// Loops of linked open sides: their horizontal lengths, or an empty list when an end is
// left open.
std::vector<double> loops(const std::vector<int>& seg, const std::vector<float>& ends, int m) {
    std::vector<double> out;
    std::vector<char> seen(static_cast<std::size_t>(m) + 1, 0);
    for (int s0 = 1; s0 <= m; ++s0) {
        if (seen[static_cast<std::size_t>(s0)] != 0) continue;
        double len = 0.0;
        std::vector<int> todo{s0};
        while (!todo.empty()) {
            const int s = todo.back();
            todo.pop_back();
            if (seen[static_cast<std::size_t>(s)] != 0) continue;
            seen[static_cast<std::size_t>(s)] = 1;
            const float* e = ends.data() + 6 * (s - 1);
            len += std::hypot(e[3] - e[0], e[4] - e[1]);
            for (int k = 1; k <= 2; ++k) {
                const int t = seg[static_cast<std::size_t>(3 * (s - 1) + k)];
                if (t <= 0) return {};
                todo.push_back(t);
            }
        }
        out.push_back(len);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class AnalyticHull : public ::testing::TestWithParam<std::tuple<std::size_t, Way>> {};

TEST_P(AnalyticHull, CutPanelsMeetTheAnalyticValuesAndConverge) {
    const Hull& h = hulls()[std::get<0>(GetParam())];
    const Way way = std::get<1>(GetParam());
    const double area_ref = h.area > 0.0 ? h.area : parabolic_area_reference();
    double last_area_err = 1e30, last_vol_err = 1e30, last_loop_err = 1e30;
    for (const int r : {1, 2, 4}) {
        SCOPED_TRACE(h.name + " level " + std::to_string(r));
        core::UnitCapture console;
        Model m;
        panel(h, r, way, m);
        const BodySums s = hullgen::body_sums(m.pa, m.nbp);
        EXPECT_LE(s.zmax, 1e-5);
        const double area_err = std::abs(s.area - area_ref) / area_ref;
        const double vol_err = std::abs(s.volume - h.volume) / h.volume;
        // Flat panels on a curved hull: a few percent at the coarsest level, falling with
        // every refinement; the box is exact.
        EXPECT_LT(area_err, 0.05);
        EXPECT_LT(vol_err, 0.05);
        if (r > 1 && last_area_err > 1e-6) {
            EXPECT_LT(area_err, 0.6 * last_area_err);
        }
        if (r > 1 && last_vol_err > 1e-6) {
            EXPECT_LT(vol_err, 0.6 * last_vol_err);
        }
        last_area_err = area_err;
        last_vol_err = vol_err;

        // Neighbours: symmetric, and every side that is neither degenerate nor on the
        // waterplane has one.
        FindPanelNeighbours(m.nbp, 0, 0, 0, m.pa, 0, 0, 0);
        for (int p = 1; p <= m.nbp; ++p) {
            for (int k = 1; k <= 4; ++k) {
                const float* a = m.pa.corners(p) + 3 * (k - 1);
                const float* b = m.pa.corners(p) + 3 * (k % 4);
                const int q = m.pa.sides(p)[k - 1];
                const bool degenerate = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]) < 1e-5F;
                const bool waterline = std::abs(0.5F * (a[2] + b[2])) < 1e-5F;
                if (degenerate || waterline) continue;
                ASSERT_GT(q, 0) << "panel " << p << " side " << k;
                const int* back = m.pa.sides(q);
                EXPECT_TRUE(back[0] == p || back[1] == p || back[2] == p || back[3] == p)
                    << "panel " << p << " side " << k << " -> " << q;
            }
        }
        // Open sides: the waterline loops.
        std::vector<int> seg(3 * 2000);
        std::vector<float> ends(6 * 2000), mid(2 * 2000), nrm(2 * 2000), len(2000);
        int nseg = 0;
        CollectFreeEdges(m.nbp, 1, 2000, m.pa, 0, nseg, seg, ends, mid, nrm, len, 3);
        ASSERT_LE(nseg, 2000);
        const auto found = loops(seg, ends, nseg);
        ASSERT_EQ(found.size(), h.loops.size());
        double loop_err = 0.0;
        for (std::size_t k = 0; k < found.size(); ++k) {
            loop_err = std::max(loop_err, std::abs(found[k] - h.loops[k]) / h.loops[k]);
        }
        EXPECT_LT(loop_err, 0.03);
        if (r > 1 && last_loop_err > 1e-6) {
            EXPECT_LT(loop_err, 0.6 * last_loop_err);
        }
        last_loop_err = loop_err;
    }
}

INSTANTIATE_TEST_SUITE_P(Hulls, AnalyticHull,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 6),
                                            ::testing::Values(Way::panels, Way::components, Way::waterline_cut)),
                         [](const auto& info) {
                             const Way way = std::get<1>(info.param);
                             return hulls()[std::get<0>(info.param)].name +
                                    (way == Way::panels ? "_by_panels" : way == Way::components ? "_by_components" : "_by_waterline_cut");
                         });

}  // namespace
}  // namespace zeview::panelgen
