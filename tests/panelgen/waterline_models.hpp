// waterline_models.hpp: box, catamaran and trimaran hulls as component grids of kind 0, one
// side (isym 1) or both, with an elliptic matching surface round them, their two waterlines
// as linked edge segments (MKWLSEG, BodyWaterlineSegments) and the matching panels, as the
// free-surface and bottom generators take them; the cell orientation of a grid, and the
// check of grid points against both waterlines by shapely (free_surface_reference.py).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/options.hpp"
#include "grid_cells.hpp"
#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen::models {

constexpr float XMIX = 3.0F, YMIX = 1.0F, ZMIX = 0.5F;   // the matching ellipse and its depth
constexpr float TOL = 2e-4F;                              // on a waterline is within this

// The side y >= 0 of a box of length L, breadth B, draft T, freeboard F centred on y = 0:
// the bottom from the centre plane out and the side as one component, the two ends of
// their own, r panels per 0.1 of length; normals out of the hull.
inline void add_half_box(ComponentWorkSet& w, float L, float B, float T, float F, int r) {
    const float h = 0.1F / static_cast<float>(r);
    const int nt = static_cast<int>(std::lround(T / h)), nf = static_cast<int>(std::lround(F / h));
    const int nb = static_cast<int>(std::lround(0.5F * B / h)), nl = static_cast<int>(std::lround(L / h));
    const auto zk = [&](int k) { return static_cast<float>(k) * h; };
    hullgen::add_component(w, nl + 1, nb + nt + nf + 1, 0, [=](int j, int i) {
        const int k = i - 1;
        const float x = -0.5F * L + static_cast<float>(j - 1) * h;
        if (k <= nb) return std::array<float, 3>{x, static_cast<float>(k) * h, zk(-nt)};
        return std::array<float, 3>{x, 0.5F * B, zk(k - nb - nt)};
    });
    hullgen::add_component(w, nt + nf + 1, nb + 1, 0, [=](int j, int i) {
        return std::array<float, 3>{0.5F * L, static_cast<float>(i - 1) * h, zk(j - 1 - nt)};
    });
    hullgen::add_component(w, nb + 1, nt + nf + 1, 0, [=](int j, int i) {
        return std::array<float, 3>{-0.5F * L, static_cast<float>(j - 1) * h, zk(i - 1 - nt)};
    });
}

// Lowers every point of the components so far by DZ.
inline void lower(ComponentWorkSet& w, float dz) {
    for (int c = 1; c <= w.ncmp; ++c)
        for (int j = 1; j <= w.KSTA[static_cast<std::size_t>(c - 1)]; ++j)
            for (int i = 1; i <= w.KWL[static_cast<std::size_t>(c - 1)]; ++i) w.point(j, i, c)[2] -= dz;
}

struct Model {
    const char* name;
    int isym;
    std::function<void(ComponentWorkSet&)> hull;
};

// Box barge 1 x 0.2 x 0.1; catamaran of two such boxes at y = +-0.3; trimaran of the box
// on the centre line and two boxes 0.6 x 0.1 at y = +-0.45; the box sunk 0.1 below the
// surface (no waterline). With isym 1 the side y >= 0.
inline const std::vector<Model>& all_models() {
    static const std::vector<Model> m{
        {"box", 0, [](ComponentWorkSet& w) { hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 0.0F, 2); }},
        {"half box", 1, [](ComponentWorkSet& w) { add_half_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 2); }},
        {"catamaran", 0,
         [](ComponentWorkSet& w) {
             hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, -0.3F, 2);
             hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 0.3F, 2);
         }},
        {"half catamaran", 1, [](ComponentWorkSet& w) { hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 0.3F, 2); }},
        {"trimaran", 0,
         [](ComponentWorkSet& w) {
             hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 0.0F, 2);
             hullgen::add_box(w, 0.6F, 0.1F, 0.1F, 0.1F, -0.45F, 2);
             hullgen::add_box(w, 0.6F, 0.1F, 0.1F, 0.1F, 0.45F, 2);
         }},
        {"half trimaran", 1,
         [](ComponentWorkSet& w) {
             add_half_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 2);
             hullgen::add_box(w, 0.6F, 0.1F, 0.1F, 0.1F, 0.45F, 2);
         }},
        {"sunk box", 0,
         [](ComponentWorkSet& w) {
             hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 0.0F, 2);
             lower(w, 0.2F);
         }},
        {"half sunk box", 1,
         [](ComponentWorkSet& w) {
             add_half_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 2);
             lower(w, 0.2F);
         }},
    };
    return m;
}

inline const Model& model(std::string_view name) {
    for (const Model& m : all_models()) {
        if (m.name == name) return m;
    }
    throw std::runtime_error("no model " + std::string(name));
}

// Linked edge segments: KW(3, *), XW(3, 2, *).
struct Segments {
    int n = 0;
    std::vector<int> kw = std::vector<int>(3 * MAXWP0, 0);
    std::vector<float> xw = std::vector<float>(6 * MAXWP0, 0.0F);
};

// The hull of a model, its matching surface, both waterlines and the matching panels.
struct ModelRun {
    const Model& m;
    ComponentWorkSet w{MAXCMP};
    Segments body, match;
    PanelArrays pa{4000};
    int nmp = 0;

    explicit ModelRun(const Model& mod, int IFSELLOPT = 3) : m(mod) {
        modules::options_data().IGMMATCH = 0;
        modules::options_data().IFSELLOPT = IFSELLOPT;
        m.hull(w);
        {
            const std::vector<int> sd(4 * MAXCMP, 0), el(static_cast<std::size_t>(MAXPT) * 4 * MAXCMP, 0);
            std::vector<float> mid(2 * MAXWP0), nrm(2 * MAXWP0), len(MAXWP0);
            BodyWaterlineSegments(w, m.isym, 0, {}, {}, sd, el, {}, MAXWP0, body.n, body.kw, body.xw, mid, nrm, len,
                                  0);
        }
        MKMSRF(6, w, m.isym, 0, 41, 7, 0.0F, 0.0F, XMIX, YMIX, ZMIX, std::vector<int>(8, 0), 1.0F);
        {
            std::vector<float> mid(2 * MAXWP0), nrm(2 * MAXWP0), len(MAXWP0);
            MKWLSEG(w, m.isym, MAXWP0, match.n, match.kw, match.xw, mid, nrm, len, 0);
        }
        // The matching panels, one a cell; the sides on the first waterline, at z = 0, open.
        for (int c = 1; c <= w.ncmp; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            if (w.KCTYPE[k] != 4) continue;
            for (int i = 1; i < w.KSTA[k]; ++i)
                for (int j = 1; j < w.KWL[k]; ++j) {
                    const int p = ++nmp;
                    const std::array<const float*, 4> q{w.point(i, j, c), w.point(i, j + 1, c), w.point(i + 1, j + 1, c),
                                                        w.point(i + 1, j, c)};
                    for (int r = 0; r < 4; ++r)
                        for (int t = 0; t < 3; ++t) pa.corners(p)[3 * r + t] = q[static_cast<std::size_t>(r)][t];
                    for (int r = 0; r < 4; ++r) pa.sides(p)[r] = 1;
                    if (j == 1 && std::fabs(q[0][2]) < 1e-6F) pa.sides(p)[3] = 0;
                }
        }
    }
};

// Cells of the components first..last by the sign of their area.
struct Orientation {
    int up = 0, down = 0, flat = 0;
};
inline Orientation orientation(const ComponentWorkSet& w, int first, int last) {
    Orientation o;
    for (int c = first; c <= last; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        for (int s = 1; s < w.KSTA[k]; ++s)
            for (int wl = 1; wl < w.KWL[k]; ++wl) {
                const float a = cell_area(w, c, s, wl);
                (a > 1e-12F ? o.up : a < -1e-12F ? o.down : o.flat) += 1;
            }
    }
    return o;
}

// Checks of grid points against the waterlines by shapely, gathered case by case and run
// in one call of the reference script.
struct ShapelyResult {
    std::string bad;              // "" when every point passes, else the offending lines
    std::vector<double> areas;    // the matching polygon's, then the body polygons'
};
class ShapelyCheck {
public:
    // Components first..last of S: their points must lie inside the matching waterline,
    // and those of free-surface components (kind 3) outside the body's when BODY.
    void add(const ModelRun& s, int first, int last, bool body = true) {
        const std::string file = dir_.file("case_" + std::to_string(files_.size()) + ".txt");
        std::ofstream f(file);
        f.precision(9);
        f << s.m.isym << ' ' << TOL << '\n';
        for (const Segments* g : {&s.match, &s.body}) {
            f << g->n << '\n';
            for (int k = 0; k < g->n; ++k) {
                const float* e = g->xw.data() + 6 * k;
                f << e[0] << ' ' << e[1] << ' ' << e[3] << ' ' << e[4] << '\n';
            }
        }
        f << last - first + 1 << '\n';
        for (int c = first; c <= last; ++c) {
            const auto k = static_cast<std::size_t>(c - 1);
            f << (body && s.w.KCTYPE[k] == 3 ? 1 : 0) << ' ' << s.w.KSTA[k] << ' ' << s.w.KWL[k] << '\n';
            for (int i = 1; i <= s.w.KSTA[k]; ++i)
                for (int j = 1; j <= s.w.KWL[k]; ++j) {
                    const float* p = s.w.point(i, j, c);
                    f << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
                }
        }
        files_.push_back(file);
    }
    // One result per case added, in order.
    std::vector<ShapelyResult> run() const {
        std::vector<std::string> args{std::string(PANELGEN_TEST_DIR) + "/free_surface_reference.py"};
        args.insert(args.end(), files_.begin(), files_.end());
        const auto r = zeview::testing::run_program(ZEVIEW_PYTHON, args, "", "", {});
        std::vector<ShapelyResult> out(files_.size());
        if (r.code != 0) {
            for (auto& o : out) o.bad = "reference failed: " + r.err;
            return out;
        }
        std::istringstream in(r.out);
        int at = -1;
        for (std::string line; std::getline(in, line);) {
            std::istringstream l(line);
            std::string g;
            l >> g;
            if (g == "case") {
                l >> at;
            } else if (g == "areas") {
                for (double a = 0; l >> a;) out[static_cast<std::size_t>(at)].areas.push_back(a);
            } else {
                int nm = -1, nb = -1;
                l >> nm >> nb;
                if (nm != 0 || nb != 0) out[static_cast<std::size_t>(at)].bad += line + "\n";
            }
        }
        return out;
    }

private:
    zeview::testing::TempDir dir_;  // the cases' files
    std::vector<std::string> files_;
};

}  // namespace zeview::panelgen::models
