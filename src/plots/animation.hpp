// animation.hpp: the 3-D motion animation (module 2): the ship's hull, rudders and the
// incident free surface at one step of the current record, drawn with OpenGL through the
// scene calls of the graphics back end, with time-history graphs over the scene. Options
// and state are AnimOptions, AnimOverlays and AnimScene (plots.hpp).
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "animation.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <array>
#include <span>
#include <string_view>

namespace zeview::plots {

// Prepares the animation for the current record: stops a run (the user's choice of image
// files while running is kept), converts the hull, sizes the grid and the scroll time at
// the first entry, builds the grid, the graphs and the marked point, marks everything for
// recomputing and prints the hints.
void AnimInit();
void AnimReinit();
void AnimSeaGridInit();
void AnimPointPosition();
// The rudder solid of fin n of the selected ship at `angle` degrees: six faces of four
// corners (x, y, z), ship frame from the CG; nfaces 0 for a fin the ship does not have.
void AnimFinBox(int n, float angle, int& nfaces, std::array<std::array<std::array<float, 3>, 4>, 6>& faces);
// (p3 - p1) x (p4 - p2), not normalised.
std::array<float, 3> AnimQuadNormal(const std::array<float, 3>& p1, const std::array<float, 3>& p2,
                                    const std::array<float, 3>& p3, const std::array<float, 3>& p4);
std::array<float, 3> AnimTransformPoint(const std::array<float, 16>& m, const std::array<float, 3>& p);
// The pose of motions (x, y, z, roll, pitch, yaw) as a 4 x 4 matrix in column order:
// rotation about z by yaw, then y by pitch, then x by roll, and the translation.
std::array<float, 16> AnimShipMatrix(const std::array<float, 6>& motion);
// The scroll-time choice for a run of T output time units.
float AnimScrollTime(float run_length);
// Waves along x: every heading of the seaway's components is 0 or 180 degrees.
bool AnimWavesAlongX();
// The free surface over `grid` (nx points a row, ny rows) shifted by whole cells toward the
// view centre (cx, cy), at step `step` and time t: elevation into z, with the normals.
void AnimSeaSurface(std::span<const std::array<float, 3>> grid, int nx, int ny, float cx, float cy, int step, float t,
                    std::span<std::array<float, 3>> surface, std::span<std::array<float, 3>> normals);

// One frame; nothing when no redraw flag is set.
void AnimRender();
void AnimDrawString(std::string_view text, float x, float y, float fx, float fy, int w, int h, double right,
                    double top);

// Keys, clicks and the help of the animation, and its pop-up.
void AnimKeyboard(int key);
void AnimMouse(int button, float x, float y);
void AnimHelp(int unit);
void AnimPopupInit(float x, float y, int nlines, int ncols, int w, int h, double right, double top);
void AnimPopupString(std::string_view text);
int AnimPopupSelection(float x, float y);

}  // namespace zeview::plots
