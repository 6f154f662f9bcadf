// nine_node.hpp: the nine-node (biquadratic) panel model of the QBEM body: panels and nodes
// from the component grids, with coincident nodes combined and the neighbour maps across
// component edges, the unit normal of a panel at a local point, and node normals.
//
//      eta
//       ^   7 ---- 6 ---- 5        positions of a panel's nine nodes; corners 1, 3, 5, 7,
//       |   |             |        mid-sides 2, 4, 6, 8, centre 9; xi runs along the
//       |   8      9      4        waterlines (1 -> 3), eta along the stations (1 -> 7)
//       |   |             |
//       |   1 ---- 2 ---- 3  --> xi
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "nine_node.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <span>
#include <vector>

#include "hull/panels.hpp"

namespace zeview::hull {

inline constexpr int MAXQNODE = 10000;  // nodes one call of panelq combines
inline constexpr int MAXDEGEN = 100;    // degenerate entries normalq repairs
inline constexpr int QMAP = config::MAXSTA + 4;  // map indices -1 .. MAXSTA + 2

using NinePanel = std::array<int, 9>;
using NineRecord = std::array<int, 7>;

// The components panelq recorded (selection 3): grid sizes and the node map of each,
// indexed (s, w) from -1 to MAXSTA + 2 with two ghost layers round the grid (0: none,
// > 0 a node of an adjoining component, < 0 the negated node whose mirror lies there).
struct NineNodeMaps {
    int nrec = 0;
    std::vector<int> KSTA, KWL;
    std::vector<std::vector<int>> map;
    int& at(int c, int s, int w) { return map[static_cast<std::size_t>(c)][static_cast<std::size_t>((s + 1) + QMAP * (w + 1))]; }
    int at(int c, int s, int w) const {
        return map[static_cast<std::size_t>(c)][static_cast<std::size_t>((s + 1) + QMAP * (w + 1))];
    }
};

// Nodes and nine-node panels of the components the selection takes (0: types 0, 2; 1:
// 0-2; 3, 4: that type; >= 5: that type), appended to NODES after the nnode there;
// coincident nodes combined by BDVRTOPT (selections 0, 4) or always (others). Counts go on
// past maxnode / maxpanel without storing. ATTR: word 1 of each panel record.
void panelq(int maxnode, int maxpanel, const HullGeometry& g, std::span<const int> attr, int selection, int symflag,
            int& nnode, int& nadded, std::span<Vec3> nodes, int& npanel, std::span<NinePanel> panels,
            std::span<NineRecord> records, NineNodeMaps& maps);

// Unit normal at every node: the mean of its panels' normals there. option 1 retries a
// degenerate point at (0.75 xi, 0.75 eta); 2 rebuilds the node's normal from its nearest
// neighbours; others drop it. diagnostics writes the messages of degenerate nodes.
void normalq(std::span<const Vec3> nodes, std::span<const NinePanel> panels, float eps, std::span<Vec3> normals,
             bool diagnostics, int option);

}  // namespace zeview::hull
