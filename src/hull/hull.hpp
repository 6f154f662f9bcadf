// hull.hpp: hull hydrostatics and stability: quadrilateral panel kernels, clipping at the
// calm waterplane z = 0 (z up) and at coordinate planes, calm-water hull hydrostatics, the
// hull panel set and its panelizations in the incident wave, wetted-hull hydrostatics,
// sectional panel sums, the hull normal at a point, the waterline outline of the ship read
// and the body-cut export. The panel routines live in hull/panels.hpp.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "hull.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "config/geometry.hpp"
#include "hull/nine_node.hpp"
#include "hull/panel_loops.hpp"
#include "hull/panels.hpp"
#include "hull/planing.hpp"
#include "hull/sections.hpp"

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

// ---------------------------------------------------------------------------------------
// Body-cut export: the transverse sections at twenty stations, written side by side into
// cuts.xyz and cutp.xyz from the keel outwards.

// One section at x, cut, ordered and joined into one curve by the hull's section-cut
// routines: status 0 a curve (at most 242 points), 1 nothing cut, 2 too many segments.
struct CutSection {
    int status = 0;
    std::vector<config::Point3> points;
};
using SectionCutter = std::function<CutSection(float x)>;

// The hull that is cut: station/waterline components (points per station KWL, stations
// KSTA, kinds; only kinds 0-2 count for the length) and quadrilateral panels.
struct BodyCutHull {
    int ncomp = 0;
    std::span<const int> points_per_station;
    std::span<const int> station_count;
    std::span<const config::ComponentPoints> station_points;
    std::span<const int> kind;
    std::span<const config::Corners> panels;    // 1-based vertex numbers
    std::span<const config::Point3> vertices;
};

// The mirror factors the next export writes the starboard file with; (1, -1, 1) at start.
struct BodyCutState {
    std::array<float, 3> mirror{1.0F, -1.0F, 1.0F};
};
BodyCutState& body_cut_state();
void reset_state();

// Writes cuts.xyz and cutp.xyz in the working directory; warnings WRN430/WRN243 on msgunit.
// Arguments 11-14 set the mirror factors of the next call (kind code, angle in degrees,
// count, angle in radians).
void WRTCUTS(int msgunit, const BodyCutHull& hull, int half_body, int kind_code, float angle_deg,
             int count, float angle_rad, float length_scale, const SectionCutter& cut);
// The section cutter of the export: the plane cut (components of types 0-2 and the
// elements), its chains ordered within 242 points and joined into one curve (WRN431 and
// the refusal of several chains of a whole body on msgunit).
SectionCutter BodySectionCutter(int msgunit, const HullGeometry& g, int half_body, float length_scale);
// The export of the hull G with that cutter.
void WRTCUTS(int msgunit, const HullGeometry& g, int half_body, int kind_code, float angle_deg, int count,
             float angle_rad, float length_scale);

}  // namespace zeview::hull
