// panel_arrays.cpp: the component work set and the per-panel arrays; a panel's properties
// are the hull's PanelProperties, stored into the arrays.
#include <algorithm>

#include "hull/panels.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

ComponentWorkSet::ComponentWorkSet(int capacity)
    : X(static_cast<std::size_t>(std::clamp(capacity, 1, MAXCMP)) * GRIDFLOATS, 0.0F) {}

// Each table gets room for maxtp panels at its own width per panel: 12 corner floats, 3 centroid,
// 9 axes, 8 local, 1 squared diagonal, 1 area, 4 sides, 8 side vectors, 7 record ints and 4
// neighbours, all zeroed. Panel p's slice starts at width*(p-1); a negative maxtp leaves every
// table empty.
PanelArrays::PanelArrays(int maxtp) {
    const auto n = static_cast<std::size_t>(std::max(maxtp, 0));
    rcrnl.assign(12 * n, 0.0F);
    rcl.assign(3 * n, 0.0F);
    antl.assign(9 * n, 0.0F);
    rloc.assign(8 * n, 0.0F);
    dmax2.assign(n, 0.0F);
    area.assign(n, 0.0F);
    sidl.assign(4 * n, 0.0F);
    sidv.assign(8 * n, 0.0F);
    ipndat.assign(7 * n, 0);
    nabor.assign(4 * n, 0);
}

// Reads the 12 corner floats of 1-based panel p, four corners of x, y, z, and gives them with
// option to hull::PanelProperties. The result is then stored, so p must lie within the capacity
// the tables were built for.
void PanelArrays::properties(int option, int p) {
    const auto q = static_cast<std::size_t>(p - 1);
    hull::QuadPanelProperties pp;
    hull::PanelProperties(option, std::span<const float, 12>(rcrnl.data() + 12 * q, 12), pp);
    store_properties(p, pp);
}

// Only the derived tables of panel p are overwritten; its corners, record and neighbours keep what
// they held.
void PanelArrays::store_properties(int p, const hull::QuadPanelProperties& pp) {
    const auto q = static_cast<std::size_t>(p - 1);
    std::copy(pp.centroid.begin(), pp.centroid.end(), rcl.begin() + static_cast<std::ptrdiff_t>(3 * q));
    std::copy(pp.axes.begin(), pp.axes.end(), antl.begin() + static_cast<std::ptrdiff_t>(9 * q));
    std::copy(pp.local.begin(), pp.local.end(), rloc.begin() + static_cast<std::ptrdiff_t>(8 * q));
    dmax2[q] = pp.maxdiag2;
    area[q] = pp.area;
    std::copy(pp.sides.begin(), pp.sides.end(), sidl.begin() + static_cast<std::ptrdiff_t>(4 * q));
    std::copy(pp.side_vectors.begin(), pp.side_vectors.end(), sidv.begin() + static_cast<std::ptrdiff_t>(8 * q));
}

// Copies panel p's slice of every table, neighbours included, from other into the same slot here;
// both sets must hold at least p panels.
void PanelArrays::move_from(const PanelArrays& other, int p) {
    const auto q = static_cast<std::size_t>(p - 1);
    auto copy = [&](const auto& src, auto& dst, std::size_t width) {
        std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(width * q), width,
                    dst.begin() + static_cast<std::ptrdiff_t>(width * q));
    };
    copy(other.ipndat, ipndat, 7);
    copy(other.rcrnl, rcrnl, 12);
    copy(other.rcl, rcl, 3);
    copy(other.antl, antl, 9);
    copy(other.rloc, rloc, 8);
    copy(other.dmax2, dmax2, 1);
    copy(other.area, area, 1);
    copy(other.sidl, sidl, 4);
    copy(other.sidv, sidv, 8);
    copy(other.nabor, nabor, 4);
}

// Copies slot from over slot to inside this set, leaving from unchanged; neighbours move only when
// with_nabor. Example: move(5, 2, false) copies record ints 28..34 to 7..13 and corner floats
// 48..59 to 12..23.
void PanelArrays::move(int from, int to, bool with_nabor) {
    const auto f = static_cast<std::size_t>(from - 1);
    const auto t = static_cast<std::size_t>(to - 1);
    auto shift = [&](auto& v, std::size_t width) {
        std::copy_n(v.begin() + static_cast<std::ptrdiff_t>(width * f), width,
                    v.begin() + static_cast<std::ptrdiff_t>(width * t));
    };
    shift(ipndat, 7);
    shift(rcrnl, 12);
    shift(rcl, 3);
    shift(antl, 9);
    shift(rloc, 8);
    shift(dmax2, 1);
    shift(area, 1);
    shift(sidl, 4);
    shift(sidv, 8);
    if (with_nabor) shift(nabor, 4);
}

}  // namespace zeview::panelgen
