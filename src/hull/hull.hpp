// hull.hpp: hull hydrostatics and stability. For now the cut of a hull panel with the
// calm waterplane z = 0 (z up) and the waterline outline of the ship read.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "hull.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <span>

namespace zeview::hull {

// Waterline segment of the quadrilateral QUAD = (x1, y1, z1, ..., x4, y4, z4), single
// precision. Vertices are above (z > 1e-5), on the plane (|z| within 1e-5, the upper end
// included) or below. COUNT = 2 and SEG = (x1, y1, x2, y2) ordered by x (x1 <= x2) when
// the panel crosses the plane, with SENSE the sign (+1 or -1, zero counting +1) of the y
// component of the diagonal normal (P3 - P1) x (P4 - P2); otherwise COUNT = 0 and SEG and
// SENSE are left as they were. No segment: all vertices above or on the plane, two
// opposite vertices above, or no vertex above and fewer or more than two on the plane.
//
//     P4 ------ P3      the cut points lie on the edges between a vertex above and its
//     |          |      neighbour below (or on the plane); with no vertex above, the
//     |          |      two vertices on the plane are the segment
//     P1 ------ P2
void PanelWaterlineCut(std::span<const float> quad, int& count, std::span<float> seg, float& sense);

// The waterline outline of the hull of the ship read (the unstructured panels, then the
// station/waterline components of the ship, mirrored in y = 0 for a hull given by one side)
// into the trajectory plot's WaterlineOutline; WARNING when it exceeds MAXWP0 segments.
void CalcWaterlineOutline();

}  // namespace zeview::hull
