// kg3d_axes.cpp: the axes of a KG3D view: a box on the three faces of the data range that
// lie away from the eye (with grid lines and labels), or three axis lines through the
// origin. Every line is 99 segments, so each part is depth-sorted on its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "graphics/kg3d.hpp"

namespace zeview::graphics {
namespace {

constexpr int kLinePoints = 100;
// Loops over grid and number positions stop here whatever the step.
constexpr int kMaxPositions = 10000;

struct Axis {
    float min, step, max;
    float far, near;
};

// A line along axis `a` (0 x, 1 y, 2 z) from `from` to `to`, the other two coordinates fixed.
void axis_line(int a, float from, float to, float p, float q) {
    std::array<float, 3 * kLinePoints> xyz{};
    const std::size_t i1 = static_cast<std::size_t>((a + 1) % 3), i2 = static_cast<std::size_t>((a + 2) % 3);
    for (int i = 0; i < kLinePoints; ++i) {
        const std::size_t k = 3 * static_cast<std::size_t>(i);
        xyz[k + static_cast<std::size_t>(a)] = from + static_cast<float>(i) * (to - from) / static_cast<float>(kLinePoints - 1);
        // The fixed coordinates in x, y, z order.
        xyz[k + std::min(i1, i2)] = p;
        xyz[k + std::max(i1, i2)] = q;
    }
    kg3dLine(xyz, kLinePoints, 0);
}

// Along axis a at (p, q), the two fixed coordinates in x, y, z order.
void along(int a, const Axis& ax, float p, float q) { axis_line(a, ax.min, ax.max, p, q); }

// Grid values: min + step, ... while below max - step / 2.
std::vector<float> grid_values(const Axis& a) {
    std::vector<float> g;
    if (!(a.step > 0.0F)) return g;
    for (float v = a.min + a.step; v < a.max - a.step / 2.0F && static_cast<int>(g.size()) < kMaxPositions; v += a.step) g.push_back(v);
    return g;
}

// Number positions: min, min + step, ... while not past max.
std::vector<float> number_values(const Axis& a) {
    std::vector<float> g;
    if (!(a.step > 0.0F)) return g;
    for (float v = a.min; v <= a.max && static_cast<int>(g.size()) < kMaxPositions; v += a.step) g.push_back(v);
    return g;
}

void title(std::string_view t, float x, float y, float z) { kg3dText(t, core::LASTNB(t), {x, y, z}); }

void number(float value, const Axis& a, float x, float y, float z) {
    int n = 0;
    const std::string t = dgNumberStringBody(value, (a.max - a.min) / 100.0F, n);
    kg3dText(t, n, {x, y, z});
}

}  // namespace

void kg3dAxes(float xmin, float xstep, float xmax, std::string_view xtitle, float ymin, float ystep, float ymax,
              std::string_view ytitle, float zmin, float zstep, float zmax, std::string_view ztitle, int mode,
              bool grid) {
    const Vec3& d = kg3d_state().d;
    const auto make = [](float mn, float st, float mx, float dir) {
        return Axis{mn, st, mx, dir > 0.0F ? mn : mx, dir > 0.0F ? mx : mn};
    };
    const Axis X = make(xmin, xstep, xmax, d[0]);
    const Axis Y = make(ymin, ystep, ymax, d[1]);
    const Axis Z = make(zmin, zstep, zmax, d[2]);

    const Axis* axes[3] = {&X, &Y, &Z};
    if (mode == 1 || mode == 2) {
        // Along each axis: four edges, then the grid on the two far faces it lies in; P
        // and Q are the other two axes in x, y, z order.
        for (int a = 0; a < 3; ++a) {
            const Axis& A = *axes[a];
            const Axis& P = *axes[a == 0 ? 1 : 0];
            const Axis& Q = *axes[a == 2 ? 1 : 2];
            along(a, A, P.far, Q.min);
            along(a, A, P.far, Q.max);
            along(a, A, P.min, Q.far);
            along(a, A, P.max, Q.far);
            if (!grid) continue;
            for (float g : grid_values(P)) along(a, A, g, Q.far);
            for (float g : grid_values(Q)) along(a, A, P.far, g);
        }
    } else {
        for (int a = 0; a < 3; ++a) {
            if (axes[a]->min < 0.0F) axis_line(a, 0.0F, axes[a]->min, 0.0F, 0.0F);
            if (axes[a]->max > 0.0F) axis_line(a, 0.0F, axes[a]->max, 0.0F, 0.0F);
        }
    }

    switch (mode) {
    case 1:
        title(xtitle, (X.min + X.max) / 2.0F, Y.far + 1.15F * (Y.near - Y.far), Z.far);
        for (float v : number_values(X)) number(v, X, v, Y.far + 1.05F * (Y.near - Y.far), Z.far);
        title(ytitle, X.far + 1.15F * (X.near - X.far), (Y.min + Y.max) / 2.0F, Z.far);
        for (float v : number_values(Y)) {
            if (std::fabs(v - Y.far) > Y.step / 2.0F) number(v, Y, X.far + 1.05F * (X.near - X.far), v, Z.far);
        }
        title(ztitle, X.far + 1.15F * (X.near - X.far), Y.far, (Z.min + Z.max) / 2.0F);
        for (float v : number_values(Z)) {
            if (std::fabs(v - Z.far) > Z.step / 2.0F) number(v, Z, X.far + 1.05F * (X.near - X.far), Y.far, v);
        }
        break;
    case 2:
        title(xtitle, X.far + 1.1F * (X.near - X.far), Y.far, Z.far);
        title(ytitle, X.far, Y.far + 1.1F * (Y.near - Y.far), Z.far);
        title(ztitle, X.far, Y.far, Z.far + 1.1F * (Z.near - Z.far));
        break;
    case 3:
    case 4:
        title(xtitle, X.min + 1.1F * (X.max - X.min), 0.0F, 0.0F);
        if (mode == 4) {
            for (float v : number_values(X)) number(v, X, v, 0.0F, 0.0F);
        }
        title(ytitle, 0.0F, Y.min + 1.1F * (Y.max - Y.min), 0.0F);
        if (mode == 4) {
            for (float v : number_values(Y)) number(v, Y, 0.0F, v, 0.0F);
        }
        title(ztitle, 0.0F, 0.0F, Z.min + 1.1F * (Z.max - Z.min));
        if (mode == 4) {
            for (float v : number_values(Z)) number(v, Z, 0.0F, 0.0F, v);
        }
        break;
    default: break;
    }
}

}  // namespace zeview::graphics
