// surface_grids.hpp: what the free-surface and bottom-surface generators share: a line
// resplined into a component grid, the corner index of a three-sided layout, the smoothing
// and station reversal of one component, and the debug files on unit 69.
#pragma once
#ifndef ZEVIEW_SEES_PANELGEN
#error "surface_grids.hpp belongs to zeview_panelgen, which this library does not link"
#endif

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen::grids {

using P3 = std::array<float, 3>;

// The points of LINE resplined to M at equal arc-length steps (M = 0 keeps them), into
// the grid from DEST at STRIDE points; the line is worked on in a copy, so that a piece
// longer than a grid line never runs past it; at most a grid line (MAXPT) is written.
// Returns the count written; STATUS, when given, receives SPLXYZ's status.
int PlaceLine(std::span<const P3> line, int m, float* dest, int stride, int* status = nullptr);

// The corner index of the piece P(3, N) in the frame (X0, Y0, CS, SN); a quarter of the
// piece in (at least 2) when no pair of its points spans an area.
int CornerIndex(std::span<const float> p, int n, float x0, float y0, float cs, float sn);

// ELLGRD on x and y of component C with OPTION, the grid taken over when it converged.
// Returns its status, or -1 when the component has no interior (KSTA or KWL below 3).
int SmoothComponent(ComponentWorkSet& w, int c, int option);

// Point I of the line of N points from P to Q at equal steps, into R.
void between(float* r, const float* p, const float* q, int i, int n);
// Stations 2..KSTA - 1 of waterline J of component C on the chord from P to Q, at equal
// steps counted from P at station 1 to Q at station KSTA.
void ChordLine(ComponentWorkSet& w, int c, int j, const P3& p, const P3& q);
// Waterline 1 of component C (all KSTA stations) on the slit from 34 % to 66 % of the way
// from A to B.
void SlitLine(ComponentWorkSet& w, int c, const P3& a, const P3& b);
// Waterlines 2..KWL - 1 of component C at equal steps between waterlines 1 and KWL.
void BlendWaterlines(ComponentWorkSet& w, int c);

// Stations 1..KSTA of component C in reverse order.
void ReverseStations(ComponentWorkSet& w, int c);

// Debug files on unit 69, opened by OPNAUX with CODE (1 new, 0 appended); every coordinate
// times SCALE; a list of no records is one empty line; a failed write ends the file.
//
// The input segments (NWP of KWP(3, *), XWP(3, 2, *)) in the layout of LINE, e.g.
// "(I5,6G13.5,3I5)".
void WriteSegmentListing(std::string_view name, int nwp, std::span<const int> kwp, std::span<const float> xwp,
                         std::string_view line, float scale);
// SRTEDG's sorted points and curves.
void WriteSortedWaterline(std::string_view name, int nwlpt, std::span<const float> xwl, int nwlseg,
                          std::span<const int> kwlseg, float scale);
// The ordered pieces 1..NPIECES (first and last point in KWL(2, *), named by TABLE, e.g.
// "kwlm") with their points.
void WritePieceListing(std::string_view name, std::string_view table, int npieces, std::span<const int> kwl,
                       std::span<const float> xwl, float scale);
// The four edges of each of the components COMPS, as blocks of the SIMPLE layout.
void WriteComponentEdges(std::string_view name, int code, const ComponentWorkSet& w, std::span<const int> comps,
                         float scale);
// Waterline J of component C: the record 1, KSTA and TEXT, then its points.
void WriteGridLine(std::string_view name, int code, const ComponentWorkSet& w, int c, int j, std::string_view text,
                   float scale);
// The components COMPS as SIMPLE surfaces headed TEXT; REVERSED writes stations KSTA..1.
void WriteComponentGrid(std::string_view name, int code, const ComponentWorkSet& w, std::span<const int> comps,
                        std::string_view text, bool reversed, float scale);

}  // namespace zeview::panelgen::grids
