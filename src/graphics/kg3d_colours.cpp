// kg3d_colours.cpp: KG3D's pen colours (defined upward from 16), the facing cosine of a
// polygon, the back-face colour and the shade ramps taken downward from 255.
//
// A ramp of N shades for a pen of colour (r, g, b) below index `top`:
//   colour(top - 1 - j) = (r, g, b) * (0.3 + 0.7 j / (N - 1)),  j = 0 .. N - 1
// darkest just below the top, the full colour at top - N. A polygon with facing cosine c
// gets top - k with k = int(|c| N) kept in 1..N.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/kg3d.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

Vec3 vertex(std::span<const float> xyz, int i) {  // i from 1
    const std::size_t k = 3 * static_cast<std::size_t>(i - 1);
    return {xyz[k], xyz[k + 1], xyz[k + 2]};
}

Vec3 unit(Vec3 a) {
    const float r = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (r > 0.0F) {
        for (float& c : a) c /= r;
    }
    return a;
}

// Normal from the diagonals p3 - p1 and pb - p2, against d (parallel) or towards the eye
// from the mean of the first m vertices.
float facing(bool parallel, std::span<const float> xyz, int b, int m, const Vec3& d, const Vec3& eye) {
    const Vec3 p1 = vertex(xyz, 1), p2 = vertex(xyz, 2), p3 = vertex(xyz, 3), pb = vertex(xyz, b);
    const Vec3 a{p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
    const Vec3 c{pb[0] - p2[0], pb[1] - p2[1], pb[2] - p2[2]};
    const Vec3 normal = unit({a[1] * c[2] - a[2] * c[1], a[2] * c[0] - a[0] * c[2], a[0] * c[1] - a[1] * c[0]});
    if (parallel) return normal[0] * d[0] + normal[1] * d[1] + normal[2] * d[2];
    Vec3 mean{};
    for (int i = 1; i <= m; ++i) {
        const Vec3 p = vertex(xyz, i);
        for (std::size_t k = 0; k < 3; ++k) mean[k] += p[k];
    }
    Vec3 w{};
    for (std::size_t k = 0; k < 3; ++k) w[k] = eye[k] - mean[k] / static_cast<float>(m);
    w = unit(w);
    return normal[0] * w[0] + normal[1] * w[1] + normal[2] * w[2];
}

}  // namespace

void KG3DPENSET(int& index, float r, float g, float b) {
    Kg3dState& s = kg3d_state();
    if (s.colour_count >= s.colour_limit) core::write(6, msg::WRN_KG3D_PENSET_LIMIT);
    ++s.colour_count;
    GSCR(s.wkid, s.colour_count, r, g, b);
    index = s.colour_count;
}

void KG3DPENSETCheck(int index, float r, float g, float b) {
    Kg3dState& s = kg3d_state();
    if (index < 0) {
        core::write(6, msg::WRN_KG3D_PENSET_INDEX);
        return;
    }
    if (index >= s.colour_limit) {
        core::write(6, msg::WRN_KG3D_PENSET_LIMIT);
        return;
    }
    GSCR(s.wkid, index, r, g, b);
    s.colour_count = std::max(s.colour_count, index);
}

float kg3dFacing(bool parallel, std::span<const float> xyz, int n, const Vec3& d, const Vec3& eye) {
    if (n < 3 || xyz.size() < 3 * static_cast<std::size_t>(n)) return 0.0F;
    return facing(parallel, xyz, n, n, d, eye);
}

int kg3d_fill_colour(std::span<const float> xyz, int n) {
    Kg3dState& s = kg3d_state();
    const int shades = s.shade_count;
    if (s.back_colour < 0 && shades < 2) return s.pen;
    // The polygon is closed by its repeated first vertex: the mean leaves that out.
    const float c = facing(s.parallel, xyz, n - 1, n - 1, s.d, s.eye);
    if (s.back_colour >= 0 && c < 0.0F) return s.back_colour;
    if (shades < 2) return s.pen;
    const std::size_t pen = static_cast<std::size_t>(std::clamp(s.pen, 0, 256));
    if (s.ramp_top[pen] == 0) {
        if (s.colour_limit - shades <= s.colour_count) {
            core::write(6, msg::WRN_KG3D_SHADE_LIMIT);
            return s.pen;
        }
        s.ramp_top[pen] = s.colour_limit;
        int error = 0;
        float r = 0.0F, g = 0.0F, b = 0.0F;
        GQCR(s.wkid, s.pen, 1, error, r, g, b);
        for (int j = 0; j < shades; ++j) {
            --s.colour_limit;
            const float f = 0.3F + 0.7F * static_cast<float>(j) / static_cast<float>(shades - 1);
            GSCR(s.wkid, s.colour_limit, r * f, g * f, b * f);
        }
    }
    const int k = std::clamp(static_cast<int>(std::fabs(c) * static_cast<float>(shades)), 1, shades);
    return s.ramp_top[pen] - k;
}

}  // namespace zeview::graphics
