// waterline_cut.cpp: PanelWaterlineCut, the waterline segment of a hull panel.
#include <array>
#include <stdexcept>

#include "hull/hull.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

constexpr float kOnPlane = 1.0e-5f;

struct Pt {
    float x, y, z;
};

// The point at z = 0 on the edge from u to v (their z lie on either side of the plane).
Pt cut(const Pt& u, const Pt& v) {
    const float t = u.z / (u.z - v.z);
    return {t * v.x + (1.0f - t) * u.x, t * v.y + (1.0f - t) * u.y, 0.0f};
}

}  // namespace

void PanelWaterlineCut(std::span<const float> quad, int& count, std::span<float> seg, float& sense) {
    if (quad.size() < 12 || seg.size() < 4) {
        throw std::length_error("PanelWaterlineCut: 12 corner and 4 segment values needed");
    }
    std::array<Pt, 4> p{};
    std::array<Side, 4> side{};
    int na = 0, nz = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        p[k] = {quad[3 * k], quad[3 * k + 1], quad[3 * k + 2]};
        if (p[k].z > kOnPlane) {
            side[k] = Side::Above;
            ++na;
        } else if (p[k].z > -kOnPlane) {
            side[k] = Side::On;
            ++nz;
        } else {
            side[k] = Side::Below;
        }
    }
    count = 0;
    if (na + nz == 4) return;
    auto next = [](std::size_t k) { return (k + 1) % 4; };
    auto prev = [](std::size_t k) { return (k + 3) % 4; };
    Pt w1{}, w2{};
    if (na == 1) {
        std::size_t a = 0;
        while (side[a] != Side::Above) ++a;
        w1 = cut(p[prev(a)], p[a]);
        w2 = cut(p[a], p[next(a)]);
    } else if (na == 2) {
        // The two must be neighbours; f is the first of them in cyclic order.
        std::size_t f = 4;
        for (std::size_t k = 0; k < 4; ++k) {
            if (side[k] == Side::Above && side[next(k)] == Side::Above) f = k;
        }
        if (f == 4) return;
        const std::size_t g = next(f);
        w1 = cut(p[prev(f)], p[f]);
        w2 = cut(p[g], p[next(g)]);
    } else if (na == 3) {
        std::size_t b = 0;
        while (side[b] != Side::Below) ++b;
        w1 = cut(p[b], p[next(b)]);
        w2 = cut(p[prev(b)], p[b]);
    } else {
        if (nz != 2) return;
        bool first = true;
        for (std::size_t k = 0; k < 4; ++k) {
            if (side[k] != Side::On) continue;
            (first ? w1 : w2) = p[k];
            first = false;
        }
    }
    count = 2;
    if (!(w1.x < w2.x)) std::swap(w1, w2);
    seg[0] = w1.x;
    seg[1] = w1.y;
    seg[2] = w2.x;
    seg[3] = w2.y;
    // y component of the cross product of the diagonals of the panel as given.
    const Pt d1{p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
    const Pt d2{p[3].x - p[1].x, p[3].y - p[1].y, p[3].z - p[1].z};
    const float ny = d1.z * d2.x - d1.x * d2.z;
    sense = ny < 0.0f ? -1.0f : 1.0f;
}

}  // namespace zeview::hull
