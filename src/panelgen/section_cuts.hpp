// section_cuts.hpp: the submerged hull measured at the sectional load planes (planes
// x = constant, planes y = constant, and load-cut stations along x whose neighbouring pairs
// bound hull segments), on the input geometry, through the hull's panel loops.
#pragma once
#ifndef ZEVIEW_SEES_PANELGEN
#error "section_cuts.hpp belongs to zeview_panelgen, which this library does not link"
#endif

#include <array>
#include <span>

#include "hull/panel_loops.hpp"

namespace zeview::panelgen {

// The caller's result tables; each holds at least one row per plane, station or body.
struct SectionCutResults {
    std::span<hull::Waterplane6> body;                  // waterplane of each body
    std::span<hull::Waterplane6> xwater, ywater;        // waterplane beyond each x, y plane
    std::span<std::array<float, 7>> xsection, ysection;  // section rows of each x, y plane
    // Per plane, side +1 then side -1: the hull's value beyond the plane and its centroid
    // relative to the first body's reference point.
    std::span<std::array<float, 2>> xcuts, ycuts;
    std::span<std::array<hull::Vec3, 2>> xcutp, ycutp;
    // Load cuts: waterplane between stations k and k + 1, the section rows of the
    // stations, and per segment its value and centroid (the last segment is what lies
    // beyond the last station).
    std::span<hull::Waterplane6> dlcut;
    std::span<std::array<float, 7>> lsection;
    std::span<float> slseg;
    std::span<hull::Vec3> plseg;
};

// The sectional cut geometry of the input hull G0 (isym 1: the half y > 0): the planes
// x = RREF(1, 1) + XCUT(1, i) and y = RREF(2, 1) + YCUT(2, i), and with ILCUT >= 2 the
// NLCUT load-cut stations x = RREF(1, 1) + XLCUT(k) (XLCUT holds NLCUT + 1 values). Only
// the first body's reference point places planes and points. A count larger than its
// table ends the run with a message.
void SectionalCutGeometry(int nbody, const hull::HullGeometry& g0, int isym, std::span<const hull::Vec3> rref,
                          std::span<const hull::Vec3> xcut, std::span<const hull::Vec3> ycut, int ilcut, int nlcut,
                          std::span<const float> xlcut, const SectionCutResults& out);

}  // namespace zeview::panelgen
