// hull_internal.hpp: small helpers the hull library's own sources share (not for its users).
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "hull_internal.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <algorithm>
#include <cstddef>

#include "hull/panels.hpp"

namespace zeview::hull {

inline constexpr float PI = 3.1415927F;

// A vertex's place against the plane a panel is cut at.
enum class Side { Above, On, Below };

inline std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The components of G whose tables are all there, at most MAXCMP.
inline int components(const HullGeometry& g) {
    return std::clamp(std::min({g.ncomp, static_cast<int>(g.KCTYPE.size()), static_cast<int>(g.XYZ.size()),
                                static_cast<int>(g.KSTA.size()), static_cast<int>(g.KWL.size())}),
                      0, config::MAXCMP);
}

inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

}  // namespace zeview::hull
