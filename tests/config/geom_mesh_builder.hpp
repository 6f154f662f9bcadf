// geom_mesh_builder.hpp: small unstructured surfaces built in code for the clean-up and
// orientation tests, and the independent measures they are checked with.
#pragma once

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "config/geometry.hpp"

namespace zeview::config::geomtest {

struct Mesh {
    std::vector<Point3> xyz;
    std::vector<Corners> elems;

    int node(float x, float y, float z) {
        xyz.push_back({x, y, z});
        return static_cast<int>(xyz.size());
    }
    void quad(int a, int b, int c, int d) { elems.push_back({a, b, c, d}); }
    int nnode() const { return static_cast<int>(xyz.size()); }
    int nelem() const { return static_cast<int>(elems.size()); }
};

using Vec = std::array<double, 3>;

inline Vec point(const Mesh& m, int n) {
    const Point3& p = m.xyz[static_cast<std::size_t>(n - 1)];
    return {p[0], p[1], p[2]};
}
inline Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The distinct corners of an element, in order (a triangle gives three).
inline std::vector<int> distinct_corners(const Corners& e) {
    std::vector<int> v;
    for (int c : e)
        if (v.empty() || (c != v.back() && c != v.front())) v.push_back(c);
    return v;
}

// Area vector (double) and true centroid of a flat element: a triangle by its three
// corners, a quadrilateral as the fan of two triangles from its first corner.
inline void area_and_centroid(const Mesh& m, const Corners& e, Vec& area, Vec& centroid) {
    const std::vector<int> c = distinct_corners(e);
    area = {0, 0, 0};
    centroid = {0, 0, 0};
    double total = 0.0;
    for (std::size_t t = 1; t + 1 < c.size(); ++t) {
        const Vec a = point(m, c[0]), b = point(m, c[t]), d = point(m, c[t + 1]);
        const Vec at = cross(sub(b, a), sub(d, a));
        const double w = std::sqrt(dot(at, at)) / 2.0;
        for (int i = 0; i < 3; ++i) {
            area[i] += at[i] / 2.0;
            centroid[i] += w * (a[i] + b[i] + d[i]) / 3.0;
        }
        total += w;
    }
    if (total > 0)
        for (double& v : centroid) v /= total;
}

// Volume by the divergence theorem, V = -(1/3) sum C . A over a closed surface whose
// area vectors A point inward.
inline double volume_closed(const Mesh& m, int nelem) {
    double v = 0.0;
    for (int k = 0; k < nelem; ++k) {
        Vec a, c;
        area_and_centroid(m, m.elems[static_cast<std::size_t>(k)], a, c);
        v -= dot(c, a) / 3.0;
    }
    return v;
}

// The same with the y-moment alone, V = -sum Cy Ay: faces in y = 0 and horizontal faces
// add nothing, so a hull open at the centreplane and the deck gives its volume too.
inline double volume_y(const Mesh& m, int nelem) {
    double v = 0.0;
    for (int k = 0; k < nelem; ++k) {
        Vec a, c;
        area_and_centroid(m, m.elems[static_cast<std::size_t>(k)], a, c);
        v -= c[1] * a[1];
    }
    return v;
}

// Normal N = (P3 - P1) x (P4 - P2) of an element, in double.
inline Vec diagonal_normal(const Mesh& m, const Corners& e) {
    return cross(sub(point(m, e[2]), point(m, e[0])), sub(point(m, e[3]), point(m, e[1])));
}

// A box [x0,x1] x [y0,y1] x [z0,z1] of n x n quadrilaterals per face, normals outward.
inline void add_box(Mesh& m, float x0, float x1, float y0, float y1, float z0, float z1, int n) {
    auto lerp = [n](float a, float b, int i) { return a + (b - a) * static_cast<float>(i) / static_cast<float>(n); };
    // Each face: origin corner o and edge directions u, v with u x v outward.
    struct Face {
        std::array<int, 3> fixed;  // which coordinate is fixed (0,1,2), and the u and v axes
        bool high;                 // the face at the upper bound
    };
    const Face faces[] = {{{0, 1, 2}, true}, {{0, 2, 1}, false}, {{1, 2, 0}, true},
                          {{1, 0, 2}, false}, {{2, 0, 1}, true}, {{2, 1, 0}, false}};
    const float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
    for (const Face& f : faces) {
        const int a = f.fixed[0], u = f.fixed[1], v = f.fixed[2];
        std::vector<int> id(static_cast<std::size_t>((n + 1) * (n + 1)));
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                float p[3];
                p[a] = f.high ? hi[a] : lo[a];
                p[u] = lerp(lo[u], hi[u], i);
                p[v] = lerp(lo[v], hi[v], j);
                id[static_cast<std::size_t>(i * (n + 1) + j)] = m.node(p[0], p[1], p[2]);
            }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int p1 = id[static_cast<std::size_t>(i * (n + 1) + j)];
                const int p2 = id[static_cast<std::size_t>((i + 1) * (n + 1) + j)];
                const int p3 = id[static_cast<std::size_t>((i + 1) * (n + 1) + j + 1)];
                const int p4 = id[static_cast<std::size_t>(i * (n + 1) + j + 1)];
                // u x v along +axis a for (x,y,z)-cyclic faces; check and turn to outward.
                Corners e{p1, p2, p3, p4};
                const Vec nrm = diagonal_normal(m, e);
                if ((nrm[static_cast<std::size_t>(a)] > 0) != f.high) e = {p1, p4, p3, p2};
                m.elems.push_back(e);
            }
    }
}

// A torus (tube radius 3 about a circle of radius 10 in z = 0) of nu x nv quadrilaterals
// exported as a "soup", as surface exports often are: each element with four nodes of its
// own, so a position's nodes are copies; every third element reversed, a copy (rotated)
// after every twentieth and an element of two corners after every fiftieth. Grid element
// k = i nv + j has the corners (i, j), (i+1, j), (i+1, j+1), (i, j+1), returned by at().
struct TorusSoup {
    int nu, nv;
    Mesh mesh;
    Point3 at(int i, int j) const {
        const double R = 10.0, r = 3.0, pi = std::acos(-1.0);
        const double u = 2 * pi * (i % nu) / nu, v = 2 * pi * (j % nv) / nv;
        return {static_cast<float>((R + r * std::cos(v)) * std::cos(u)),
                static_cast<float>((R + r * std::cos(v)) * std::sin(u)), static_cast<float>(r * std::sin(v))};
    }
};

inline TorusSoup torus_soup(int nu, int nv) {
    TorusSoup t{nu, nv, {}};
    Mesh& s = t.mesh;
    s.xyz.reserve(static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv) * 4);
    int k = 0;
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j, ++k) {
            const int n0 = s.nnode() + 1;
            for (const auto& [di, dj] : {std::array{0, 0}, std::array{1, 0}, std::array{1, 1}, std::array{0, 1}}) {
                const Point3 p = t.at(i + di, j + dj);
                s.node(p[0], p[1], p[2]);
            }
            Corners e{n0, n0 + 1, n0 + 2, n0 + 3};
            if (k % 3 == 0) std::swap(e[1], e[3]);
            s.elems.push_back(e);
            if (k % 20 == 7) s.elems.push_back({e[2], e[3], e[0], e[1]});
            if (k % 50 == 11) s.elems.push_back({e[0], e[0], e[2], e[2]});
        }
    return t;
}

}  // namespace zeview::config::geomtest
