// test_hulls.hpp: the hulls of the hydrostatics tests, built from the same definitions as
// the reference script tests/data/hull/hydrostatics_ref.py: a box of elements (whole or
// its half y >= 0), a vertical 36-gon prism and a horizontal 18-gon cylinder of
// station/waterline components, the box as components, and the reference values.
#pragma once

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hull/hull.hpp"

namespace zeview::hull::testing {

// The girth of a box section of half beam b from zlo to zhi with `nface` panels a face,
// (y, z) points from the port deck edge down the port side, across the bottom, up the
// starboard side and back across the deck, so that girth x x-hat points into the box; a
// half section (y >= 0) runs from the deck centre to the keel centre with nface / 2 on the
// deck and the bottom.
inline std::vector<std::array<float, 2>> box_girth(float b, float zlo, float zhi, int nface, bool half) {
    std::vector<std::array<float, 2>> girth;
    auto edge = [&](std::array<float, 2> p, std::array<float, 2> q, int n) {
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            girth.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
        }
    };
    if (half) {
        edge({0.0F, zhi}, {b, zhi}, nface / 2);
        edge({b, zhi}, {b, zlo}, nface);
        edge({b, zlo}, {0.0F, zlo}, nface / 2);
        girth.push_back({0.0F, zlo});
    } else {
        edge({b, zhi}, {b, zlo}, nface);
        edge({b, zlo}, {-b, zlo}, nface);
        edge({-b, zlo}, {-b, zhi}, nface);
        edge({-b, zhi}, {b, zhi}, nface);
        girth.push_back({b, zhi});
    }
    return girth;
}

struct TestHull {
    std::vector<config::ComponentPoints> comps;
    std::vector<int> KWL, KSTA, KCTYPE;
    std::vector<config::Point3> nodes;
    std::vector<config::Corners> elems;

    HullGeometry view() const {
        HullGeometry g;
        g.ncomp = static_cast<int>(comps.size());
        g.KWL = KWL;
        g.KSTA = KSTA;
        g.XYZ = comps;
        g.KCTYPE = KCTYPE;
        g.nnode = static_cast<int>(nodes.size());
        g.nodes = nodes;
        g.nelem = static_cast<int>(elems.size());
        g.elements = elems;
        return g;
    }
    // A component of ns stations by nw waterline points, point(s, w) -> (x, y, z).
    template <class F>
    void component(int ns, int nw, int type, F point) {
        config::ComponentPoints c;
        for (int w = 1; w <= nw; ++w) {
            for (int s = 1; s <= ns; ++s) {
                const config::Point3 p = point(s, w);
                for (int k = 0; k < 3; ++k) c(k + 1, s, w) = p[static_cast<std::size_t>(k)];
            }
        }
        comps.push_back(std::move(c));
        KSTA.push_back(ns);
        KWL.push_back(nw);
        KCTYPE.push_back(type);
    }
    // An element from its outward corners: stored in the reverse order, whose right-hand
    // normal points into the hull.
    void outward_face(const std::array<config::Point3, 4>& p) {
        std::array<int, 4> id{};
        for (int k = 0; k < 4; ++k) {
            nodes.push_back(p[static_cast<std::size_t>(k)]);
            id[static_cast<std::size_t>(k)] = static_cast<int>(nodes.size());
        }
        elems.push_back({id[0], id[3], id[2], id[1]});
    }
};

// The box x0..x1, y0..y1, z0..z1 of six elements; `half` leaves out the face y = y0.
inline TestHull box_elements(float x0, float x1, float y0, float y1, float z0, float z1, bool half = false) {
    TestHull h;
    using P = config::Point3;
    h.outward_face({P{x0, y0, z0}, P{x0, y1, z0}, P{x1, y1, z0}, P{x1, y0, z0}});
    h.outward_face({P{x0, y0, z1}, P{x1, y0, z1}, P{x1, y1, z1}, P{x0, y1, z1}});
    h.outward_face({P{x0, y1, z0}, P{x0, y1, z1}, P{x1, y1, z1}, P{x1, y1, z0}});
    if (!half) h.outward_face({P{x0, y0, z0}, P{x1, y0, z0}, P{x1, y0, z1}, P{x0, y0, z1}});
    h.outward_face({P{x1, y0, z0}, P{x1, y1, z0}, P{x1, y1, z1}, P{x1, y0, z1}});
    h.outward_face({P{x0, y0, z0}, P{x0, y0, z1}, P{x0, y1, z1}, P{x0, y1, z0}});
    return h;
}

// The box as components: stations along x (nx of them), the girth from the deck at y = y1
// round the side, bottom and other side back to the deck, with points at z = 0 when
// `split` (so that every panel is wholly wet or dry), and the two ends as grids of
// rectangles across y and up z.
inline TestHull box_components(float x0, float x1, float y0, float y1, float z0, float z1, int nx = 2,
                               bool split = false) {
    TestHull h;
    // The girth goes round so that x-hat x (girth direction) points out of the box.
    std::vector<std::array<float, 2>> girth{{y1, z1}, {y1, z0}, {y0, z0}, {y0, z1}, {y1, z1}};
    std::vector<float> levels{z0, z1};
    if (split && z0 < 0.0F && z1 > 0.0F) {
        girth = {{y1, z1}, {y1, 0.0F}, {y1, z0}, {y0, z0}, {y0, 0.0F}, {y0, z1}, {y1, z1}};
        levels = {z0, 0.0F, z1};
    }
    const int nw = static_cast<int>(girth.size());
    h.component(nx, nw, 0, [&](int s, int w) {
        const float x = x0 + (x1 - x0) * static_cast<float>(s - 1) / static_cast<float>(nx - 1);
        const auto& g = girth[static_cast<std::size_t>(w - 1)];
        return config::Point3{x, g[0], g[1]};
    });
    const int nz = static_cast<int>(levels.size());
    // End x0 (outward -x): stations from y1 to y0; end x1 (outward +x): from y0 to y1.
    h.component(2, nz, 0, [&](int s, int w) {
        return config::Point3{x0, s == 1 ? y1 : y0, levels[static_cast<std::size_t>(w - 1)]};
    });
    h.component(2, nz, 0, [&](int s, int w) {
        return config::Point3{x1, s == 1 ? y0 : y1, levels[static_cast<std::size_t>(w - 1)]};
    });
    return h;
}

// The vertical n-gon prism of radius r from z0 to z1 (side and bottom).
inline TestHull prism(int n, float r, float z0, float z1) {
    TestHull h;
    auto rim = [&](int s) {
        const double a = 2.0 * M_PI * ((s - 1) % n) / n;
        return std::array<float, 2>{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
    };
    h.component(n + 1, 2, 0, [&](int s, int w) {
        const auto p = rim(s);
        return config::Point3{p[0], p[1], w == 1 ? z0 : z1};
    });
    h.component(n + 1, 2, 1, [&](int s, int w) {
        const auto p = rim(s);
        return w == 1 ? config::Point3{0.0F, 0.0F, z0} : config::Point3{p[0], p[1], z0};
    });
    return h;
}

// The horizontal n-gon cylinder of radius r along x from 0 to length, with its ends.
inline TestHull cylinder(int n, float r, float length) {
    TestHull h;
    auto rim = [&](int k) {  // vertex k (0-based, taken round) at angle 2 pi k / n
        const double a = 2.0 * M_PI * (((k % n) + n) % n) / n;
        return std::array<float, 2>{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
    };
    h.component(2, n + 1, 0, [&](int s, int w) {
        const auto p = rim(-(w - 1));
        return config::Point3{s == 1 ? 0.0F : length, p[0], p[1]};
    });
    h.component(n + 1, 2, 2, [&](int s, int w) {
        const auto p = rim(s - 1);
        return w == 1 ? config::Point3{0.0F, 0.0F, 0.0F} : config::Point3{0.0F, p[0], p[1]};
    });
    h.component(n + 1, 2, 2, [&](int s, int w) {
        const auto p = rim(-(s - 1));
        return w == 1 ? config::Point3{length, 0.0F, 0.0F} : config::Point3{length, p[0], p[1]};
    });
    return h;
}

// "name key value" lines of a reference file.
inline std::map<std::string, double> read_reference(const std::string& path) {
    std::map<std::string, double> m;
    std::ifstream in(path);
    std::string name, key;
    double v = 0.0;
    while (in >> name >> key >> v) m[name + " " + key] = v;
    return m;
}

}  // namespace zeview::hull::testing
