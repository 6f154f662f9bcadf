// grid_cells.hpp: the signed area of a cell of a component grid, for the orientation checks.
#pragma once

#include <array>
#include <cstddef>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

// Twice the signed area in the plane of panel (s, w) of component c, corners in the
// panel order (s, w), (s, w+1), (s+1, w+1), (s+1, w): positive when its normal is up (out
// of the water for a free-surface panel; a bottom panel's faces out when this is negative).
inline float cell_area(const ComponentWorkSet& w, int c, int s, int wl) {
    const std::array<const float*, 4> q{w.point(s, wl, c), w.point(s, wl + 1, c), w.point(s + 1, wl + 1, c),
                                        w.point(s + 1, wl, c)};
    float a = 0.0F;
    for (int r = 0; r < 4; ++r) {
        const float* p = q[static_cast<std::size_t>(r)];
        const float* n = q[static_cast<std::size_t>((r + 1) % 4)];
        a += p[0] * n[1] - n[0] * p[1];
    }
    return a;
}

}  // namespace zeview::panelgen
