// geomview.hpp: the geometry view (module 3): the hull's station/waterline surfaces, the
// unstructured mesh, fins and bilge keels, the centre of gravity and the weight and load
// points, projected along an axis into a 2-D graph or drawn in 3-D through KG3D. All state
// is GeomViewState (plots.hpp) and the shared plot state.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "geomview.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zeview::plots {

// Start of the module: redraw, no measure, the surface count, two console hints.
void GeomInit();
// Fits the 2-D axis limits and the 3-D view centre and radius to what is plotted. Nothing
// plotted: limits and view are kept.
void GeomFitLimits();
// The key and mouse help, one blank before every line.
void GeomHelp(int unit);

// A point of surface c (1-based) with a unit normal: the middle node, else the first node on
// the staircase from (1, 1) whose neighbour diagonals are not parallel. Status 0 found, 1 none.
void GeomGridNormal(int c, std::array<float, 3>& point, std::array<float, 3>& normal, int& status);
// The 8 points (x, y, z each) of a normal arrow of length `len` at scale * point.
void GeomNormalArrow(const std::array<float, 3>& point, float scale, const std::array<float, 3>& normal, float len,
                     int& npts, std::array<float, 24>& xyz);

// The normal arrow of surface c (GeomGridNormal, then GeomNormalArrow at `scale` times the
// point, length `len`); false when the surface has no normal.
bool GeomSurfaceArrow(int c, float scale, float len, std::array<float, 24>& xyz);
// The view's title into qnt_title: "Geometry" and what the curve mode leaves out.
void GeomSetTitle();

// The surfaces drawn per curve mode: stations and waterlines.
bool GeomStationsDrawn(int mode);
bool GeomWaterlinesDrawn(int mode);
// The next state of the weight/load point display ('l').
int GeomNextPointsMode(int mode);
// The pen of surface c by the colouring rule.
int GeomSurfacePen(int c);

// The 2-D view: frame, zoom and measure clicks (graph coordinates), keys.
void GeomRender2D();
void GeomZoom(int button, float x, float y);
void GeomKeyboard2D(int key);
// The 3-D view: frame, picking clicks (window position as the mouse delivers it), keys.
void GeomRender3D();
void GeomPickPoint(int button, float x, float y);
void GeomKeyboard3D(int key);

// Fins or bilge keels of one ship: chord and span arrows, the outline and the labels. For
// the 2-D view h and v are the coordinate indices (1..3) of the axes; 0 draws in 3-D.
void GeomDrawAppendages(int count, std::span<const std::array<float, 3>> centre,
                        std::span<const std::array<float, 3>> span, std::span<const std::array<float, 3>> chord,
                        std::span<const float> span_len, std::span<const float> chord_len, int h, int v,
                        const std::array<float, 3>& origin, float scale, std::string_view name, int labels,
                        bool fill);

}  // namespace zeview::plots
