// panel_loops.hpp: loops over the hull panels for the panel generator: the volume on one
// side of a transverse or longitudinal plane, the waterplane of every ship and of its parts
// beyond cut lines, the integrals of vertical section cuts, and the single-precision
// waterplane clip that returns its sub-panels.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "panel_loops.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <span>

#include "hull/panels.hpp"

namespace zeview::hull {

// The part of the quadrilateral P1..P4 with x > c (side >= 0) or x <= c (side < 0): code 0
// Q1..Q4 is the kept part; 1 Q1..Q4 is the cut-off triangle (the kept part is the panel
// without it); -1 nothing kept. Pieces keep the panel's orientation.
void ClipQuadAtXPlane(const Vec3& P1, const Vec3& P2, const Vec3& P3, const Vec3& P4, float c, int side, Vec3& Q1,
                      Vec3& Q2, Vec3& Q3, Vec3& Q4, int& code);
void ClipQuadAtYPlane(const Vec3& P1, const Vec3& P2, const Vec3& P3, const Vec3& P4, float c, int side, Vec3& Q1,
                      Vec3& Q2, Vec3& Q3, Vec3& Q4, int& code);

// Displaced volume and centre of buoyancy of the hull part beyond x = c (A) or y = c (B)
// on the given side (components of types 0-2 and the elements). half = 1: the geometry is
// one half of a hull symmetric about y = 0.
void ClippedPanelLoopA(const HullGeometry& g, int half, float& volume, Vec3& centre, float c, int side);
void ClippedPanelLoopB(const HullGeometry& g, int half, float& volume, Vec3& centre, float c, int side);

// Area, Qx, Qxx, Qyy, Qy, Qxy of a waterplane region.
using Waterplane6 = std::array<float, 6>;
// The waterplane of every ship (its components, type 100 (k - 1) + 0..2; the elements are
// ship 1's) about its reference point, and of ship 1's parts beyond the x-cuts (x > x_c) and
// the y-cuts (y >= y_c). ship_sums, xsums and ysums are cleared first.
void BodyPanelWaterline(int nships, const HullGeometry& g, int half, std::span<const Vec3> refs,
                        std::span<const Vec3> xcuts, std::span<const Vec3> ycuts, std::span<Waterplane6> ship_sums,
                        std::span<Waterplane6> xsums, std::span<Waterplane6> ysums);

// The cut of one panel by x = L (SectionCutAtX; u = y) or y = L (SectionCutAtY; u = x)
// below z limit: flag -1 with the six strip integrals of the segment and its ends.
struct SectionCut {
    int flag = 0;
    float A = 0, Mu = 0, Iuu = 0, Mz = 0, Izz = 0, Iuz = 0;
    float u1 = 0, u2 = 0, z1 = 0, z2 = 0;
};
void SectionCutAtX(float L, std::span<const float, 12> quad, float zlimit, SectionCut& r);
void SectionCutAtY(float L, std::span<const float, 12> quad, float zlimit, SectionCut& r);
// Per section (axis 1: x = point x; 2: y = point y) of ship 1 below z = 0, relative to
// REF: A, Mu, Iuu, Izz, Mz, Iuz, waterline breadth.
void SectionPanelLoop(const HullGeometry& g, int half, const Vec3& ref, int axis, std::span<const Vec3> sections,
                      std::span<std::array<float, 7>> rows);
struct SectionIntegrals {
    float A = 0, Mu = 0, Iuu = 0, Mz = 0, Izz = 0, Iuz = 0, breadth = 0, extent = 0, depth = 0;
    int found = 0;
};
void SectionPanelLoop2(int ship, const HullGeometry& g, int half, int axis, float L, float refc, float zlimit,
                       SectionIntegrals& r);

// The quadrilateral clipped at z = 0 in single precision with its submerged sub-panels
// (one, or two when one vertex is above), the one-point rule of the clip for the volume
// and its moments (the prism variant: PanelPrismVolume of each sub-panel). QUAD holds the
// last sub-panel on return (unchanged when nothing is below).
struct SubpanelClip {
    float area = 0, volume = 0, mx = 0, my = 0, mz = 0;
    int waterline = 0;  // -1 with a waterline segment
    float wp_area = 0, wp_x = 0, wp_xx = 0, wp_y = 0, wp_yy = 0;
    float xa = 0, ya = 0, xb = 0, yb = 0;  // written only with a segment
    float depth = 0;
    int nsub = 0;
    std::array<Quad, 2> sub{};
};
void ClipQuadToSubpanels(std::span<float, 12> quad, SubpanelClip& r);
void ClipQuadToSubpanelsPrism(std::span<float, 12> quad, SubpanelClip& r);

}  // namespace zeview::hull
