// sections.hpp: transverse sections of the body: the cut-segment store, the plane cut of
// the geometry, the chain ordering and thinning of its segments, the section curves
// built from them, the body sections at cut stations and the nearest component in a cut
// plane; and the evaluation of a section curve at a height.
//
// A cut across axis iaxis (1 x, 2 y, 3 z) works in the in-plane coordinates u = coordinate
// (iaxis mod 3) + 1 and v = coordinate ((iaxis + 1) mod 3) + 1: for a cut at X = constant
// u = y and v = z. A segment record is (ua, va, ub, vb); a section curve runs, for mode 4,
// from the top of the +y side down through the keel and up the -y side:
//
//        1 .               . n          1 ... imid ... n     imid = keel point
//           \             /
//            \___ imid __/
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "sections.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "hull/panels.hpp"

namespace zeview::hull {

inline constexpr int MAXSECPTS = 242;  // points of a section curve, segments of a cut

using CutRecord = std::array<float, 4>;  // (ua, va, ub, vb), or a point in the first two
using ChainRange = std::array<int, 2>;   // first and last element (1-based)

// ---------------------------------------------------------------------------------------
// The cut-segment store: one for the program, reset by every cut, grown by doubling.
struct CUTSEG_DATA {
    int capacity = 0;
    int count = 0;
    bool debug = false;
    std::vector<CutRecord> segments;
};
CUTSEG_DATA& cutseg_data();

void init_cutseg_data(int m0);
void extend_cutseg_data(int newcap);
void AddCutSegment(int& n, float ua, float va, float ub, float vb);
void FreeCutSegmentStore();
void CutsegDebugOn();
void CutsegDebugOff();
// Every stored segment as a two-point curve on UNIT, coordinate iaxis = value.
void WriteCutSegments(int iaxis, float value, int unit);
// 0 when |a - b| < 1e-5, else +1 (a > b) or -1.
int SignWithTolerance(float a, float b);

// ---------------------------------------------------------------------------------------
// Chain ordering and thinning.

// The n segments of S (n <= dim, S holds at least dim records) joined into chains and
// written back as point lists, chain after chain; n returns the number of chains, IW
// (room for the input n) their first and last points. Chains with more points than dim
// are thinned evenly, keeping each chain's ends.
void OrderCutSegments(std::span<CutRecord> S, int& n, std::span<ChainRange> IW, int dim);
// FLAG (ntot elements) of the segments to keep so that the chains give at most
// nch + limit points; of the points to keep so that they give at most limit segments.
void SelectChainSegments(int nch, std::span<const ChainRange> IW, int ntot, std::span<bool> FLAG, int limit);
void SelectChainPoints(int nch, std::span<const ChainRange> IW, int ntot, std::span<bool> FLAG, int limit);
// The first n points of P thinned to m evenly spaced ones (ends kept); n becomes m.
void ThinPointList(int& n, std::span<Vec3> P, int m);

// ---------------------------------------------------------------------------------------
// Plane cut of the body geometry.

// Every quadrilateral of the hull the selection takes: the finite elements when ksel < 1
// (a missing node at the origin), then the grid cells of the components when ksel >= -1
// (0: types 0-2, -1: type 0, > 0: that type). VISIT gets the four corners and the
// component (0 for an element, 1-based for a component).
void ForEachCutQuad(const HullGeometry& g, int ksel,
                    const std::function<void(const std::array<const float*, 4>&, int)>& visit);

// ksel 0: components of type 0, 1, 2 and the elements; -1: type 0 and the elements;
// > 0: that type alone; < -1: the elements alone. nout (0 to 242) segments into buffer.
void CollectCutSegments(int iaxis, float value, const HullGeometry& g, int& nout, std::span<CutRecord> buffer,
                        int ksel);
// The stored segments into buffer, at most maxseg (0: all), thinned along their chains.
void DeliverCutSegments(int maxseg, int& nout, std::span<CutRecord> buffer);

// ---------------------------------------------------------------------------------------
// Section curves of one cut (x, u, v per point; at most 242 points).

// The outer contour of the segments, from the keel upwards (half = 1: one side; else the
// first side reversed, the keel at imid, then the second side).
void TraceSectionContour(float x, std::span<CutRecord> S, int& nseg, int half, int& npts, std::span<Vec3> pts,
                         int& imid);
// The chains of OrderCutSegments joined into one curve; WRN431 or "Sorry - can't deal with
// this now" on unit for several chains.
void JoinCutSegments(int unit, float x, std::span<CutRecord> P, int& nch, std::span<ChainRange> IW, int half,
                     int& npts, std::span<Vec3> pts, float scale);

// One body section: its points and the index (1-based) of its keel point; 0 and 0 empty.
struct BodySection {
    int npts = 0;
    int imid = 0;
    std::vector<Vec3> pts;
};

// The sections at X = xcut(i). mode 1, 4: type 0 and the elements, a half body reflected,
// a whole one reversed; 2: the same components, keel index 1 for a half body; 3: type 8,
// as 1; others: types 0-2 and the elements, as built. WRN430 on unit for an empty cut.
void CutBodySections(int unit, std::span<const float> xcut, const HullGeometry& g, int half, int mode,
                     std::span<BodySection> out, float scale);
// One section in the plane through o containing the y axis and the direction (p1, 0, p3).
void CutBodyAtPlane(int unit, const Vec3& o, const Vec3& p, const HullGeometry& g, int half, int mode,
                    BodySection& out, float scale);
// The selected grid component whose cut in the plane X = q(1) passes nearest to
// (q(2), q(3)); 0 when none does or an element lies at least as near.
int NearestCutComponent(const Vec3& q, const HullGeometry& g, int ksel);

// ---------------------------------------------------------------------------------------
// A section curve evaluated at a height z (side 1 from the keel to the last point, side 2
// from the keel to the first). flag 1: half body; mode 2: angles a + h; 4: chord angles
// from the keel; other: local angle of the curve.
void CutBreadthAndAngles(std::span<const BodySection> cuts, int flag, int c, float z, std::array<float, 2>& Y,
                         std::array<float, 2>& W, std::array<float, 2>& A, int mode, float a, float h);
void CutMeanBreadthAndAngle(std::span<const BodySection> cuts, int flag, int c, float z, float& breadth,
                            float& angle, int mode, float a, float h);
void CutKeelOffsetAndAngle(std::span<const BodySection> cuts, int flag, int c, float z, float& offset,
                           float& angle);
// The points of curve c below z = 0 (y, z), last to first, with the crossings of z = 0.
void CutSubmergedPart(std::span<const BodySection> cuts, int c, int& n, std::span<float> ys, std::span<float> zs);

}  // namespace zeview::hull
