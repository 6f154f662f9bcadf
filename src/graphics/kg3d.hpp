// kg3d.hpp: KG3D, the layer's small 3-D library: a view with a perspective or parallel
// projection, primitives collected with a depth key in lists that grow as needed, drawn far
// to near through the glGKS kernel (a painter's z-buffer), picking, axes, pen colours,
// shading by the facing cosine and contour colouring.
//
// A frame: kg3dNewFrame, kg3dInit, colour and mode setters, kg3dView, primitives and axes,
// kg3dDrawZbuf. Picking and view fitting read the lists of the last frame.
//
// Projection of a world point p (c centre, e eye = c + R d, u screen right, v = d x u up):
//   p' = c + (p - c) * axis scale      (component-wise)
//   f  = 1 (parallel), else num/den with num = (c - e).d, den = (p' - e).d < 0 in front;
//        a point on or behind the eye plane (den >= 0) gets 1000, or num/den when that is
//        larger than 1000 (num > 1000 den)
//   X = f (p' - c).u,  Y = f (p' - c).v,  depth = (p' - c).d (larger is nearer)
// in the window of normalisation transformation 1: x in [-w, w], y in [-h, h] visible,
// w = R tan F, h = w * height / width. Sort keys are R - depth: far first.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "kg3d.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::graphics {

using Vec3 = std::array<float, 3>;

// The one state record of the 3-D library (reals single precision).
struct Kg3dState {
    // workstation
    int wkid = 0, conid = 0, wstype = 0;
    float display_width = 0.0F, display_height = 0.0F;
    int raster_width = 0, raster_height = 0;
    // view
    Vec3 centre{};
    float distance = 0.0F;     // R
    float field_angle = 0.0F;  // F, degrees
    bool parallel = false;
    Vec3 d{}, u{}, v{};  // towards the eye, screen right, screen up
    Vec3 eye{};
    float half_width = 0.0F, half_height = 0.0F;  // w, h
    Vec3 axis_scale{1.0F, 1.0F, 1.0F};
    // attributes
    int marker_type = 0;
    int align_h = 0, align_v = 0;
    int pen = 0;
    float line_width = 0.0F;   // pixels
    float text_height = 0.0F;  // fraction of the window height
    // colours
    int colour_count = 0;   // highest index defined for pens
    int colour_limit = 0;   // lowest index taken by shade ramps or the contour scale
    int back_colour = 0;    // back-face colour, negative none
    int shade_count = 0;    // shades per pen; shading is on from 2
    std::array<int, 257> ramp_top{};  // per colour index 0..256: index just above its ramp, 0 none
    int contour_first = 0, contour_count = 0;
    float contour_low = 0.0F, contour_high = 0.0F;
    // lists
    bool zbuffer = false;  // collect (true) or draw at once
    int points = 0, entries = 0, characters = 0;  // fill levels
    bool fallback = false;  // a list failed to grow: primitives are drawn at once
};

// A projected vertex: world coordinates as given (0 for window-fraction points), screen X,
// Y, depth (R + 1 marks the front layer) and the contour colour coordinate.
struct Kg3dPoint {
    float x = 0.0F, y = 0.0F, z = 0.0F;
    float sx = 0.0F, sy = 0.0F;
    float depth = 0.0F;
    float value = 0.0F;
};

// Entry kinds.
enum Kg3dKind { kKg3dSegment = 1, kKg3dMarker = 2, kKg3dPanel = 3, kKg3dText = 4, kKg3dContour = 5, kKg3dArrow = 6 };

// A drawable item: kind, point or character count, first point (numbered from 1), colour,
// two attributes by kind, and for a text the characters in use before its first one.
struct Kg3dEntry {
    int kind = 0, count = 0, first = 0, colour = 0, attr2 = 0, attr3 = 0, chars_before = 0;
};

// The lists: capacity 0, then 100 at the first add, doubling when full; they persist for
// the run and only the counts of Kg3dState go back to 0 with a new frame.
struct Kg3dLists {
    std::vector<Kg3dPoint> points;
    std::vector<Kg3dEntry> entries;
    std::vector<float> sizes, keys;  // beside the entries
    std::vector<char> chars;
    std::vector<float> x, y;  // scratch screen coordinates
    // Records a list may hold; growing past it fails as an allocation failure does.
    std::size_t max_records = std::size_t{1} << 26;
};

Kg3dState& kg3d_state();
Kg3dLists& kg3d_lists();

// --- state, frame and view ------------------------------------------------------------------
void kg3dInit();
void kg3dNewFrame(int& status);  // status 1 (the connection id)
// View types 1, 2, -1, -2, -3 put +x, +y, -x, -y, -z upward at elevation 0; others +z.
void kg3dView(const Vec3& centre, float distance, float azimuth, float elevation, int type, float field,
              bool parallel);
// The distance at which the collected points (front layer left out) fill the window with
// the view's field angle; status 1 and the distance untouched when there are none.
void kg3dFitView(int& status, float& distance);
void kg3dScreenToFraction(float x, float y, float& fx, float& fy);
void kg3dPen(int index);
void kg3dMarker(int type);
void kg3dMarkerSize(float size);
void kg3dThickness(float thickness);  // 1/25 of the display width per unit
void kg3dTextHeight(float height);    // positive heights only
void kg3dTextJustify(float fx, float fy);
void kg3dZbufMode(bool on);
void kg3dShadeMode(int count);
void kg3dShadeBase(int index);
void kg3dAxisScale(float sx, float sy, float sz);
// The projection with every quantity passed in; out = X, Y, depth.
void kg3dProjectPoint(const Vec3& p, Vec3& out, bool parallel, const Vec3& u, const Vec3& v, const Vec3& d,
                      const Vec3& eye, const Vec3& centre, const Vec3& scale);
float kg3dDepthAlong(const Vec3& a, const Vec3& b, const Vec3& c);  // (a - b).c

// --- primitives -----------------------------------------------------------------------------
bool kg3dAddZbufpt();
bool kg3dAddZbufen();
bool kg3dAddZbuftx();
void kg3dAllocateDrawArrays(int count);
// n points (x, y, z each); marker step m: 0 line only, m > 0 line and a marker at every
// m-th point, m < 0 markers only.
void kg3dLine(std::span<const float> xyz, int n, int m);
// Front layer at window fractions; markers at points 1, 1 + |m|, ...
void kg3dLine2D(std::span<const float> xy, int n, int m);
// Filled polygon closed by repeating its first vertex; outline colour negative for none.
void kg3dPanel(std::span<const float> xyz, int n, int outline);
// Text of `count` characters (0 or 100: the field less trailing blanks and a final "$").
void kg3dText(std::string_view text, int count, const Vec3& at);
void kg3dScreenText(std::string_view text, int count, float fx, float fy);
// The width of a screen text at the text height now, as a fraction of the screen's width.
float kg3dScreenTextWidth(std::string_view text);
void kg3dArrow(std::span<const float> xyz);
void kg3dArrowHead(std::span<const float> x, std::span<const float> y);
void kg3dPanel2D(std::span<const float> xy, int n, int outline);

// --- drawing and picking --------------------------------------------------------------------
void kg3dDrawZbuf();
// Nearest collected point (front layer skipped) to window point (x, y); index 0 for none.
void kg3dPick(float x, float y, int& index, float& wx, float& wy, float& wz);

// --- axes -----------------------------------------------------------------------------------
// Modes: 1 box on the far faces with titles and numbers, 2 box with titles, 3 origin axes
// with titles, 4 origin axes with titles and numbers, others origin axes alone.
void kg3dAxes(float xmin, float xstep, float xmax, std::string_view xtitle, float ymin, float ystep, float ymax,
              std::string_view ytitle, float zmin, float zstep, float zmax, std::string_view ztitle, int mode,
              bool grid);

// --- colours and shading --------------------------------------------------------------------
void KG3DPENSET(int& index, float r, float g, float b);
void KG3DPENSETCheck(int index, float r, float g, float b);
// Facing cosine of a closed polygon: its normal against d (parallel) or towards the eye.
float kg3dFacing(bool parallel, std::span<const float> xyz, int n, const Vec3& d, const Vec3& eye);
// Fill colour of a polygon by the back-face colour and the shade ramps.
int kg3d_fill_colour(std::span<const float> xyz, int n);

// --- contour colouring ----------------------------------------------------------------------
void KG3DSETCONTOUR(float lowest, float highest);
// Up to 5 vertices (a closed triangle or quadrilateral); mode 0 flat, 2 bands, others
// isolines on the background colour.
void kg3dContourPanel(std::span<const float> xyz, int n, std::span<const float> values, float centre, int mode,
                      int outline);
void kg3dContourScale(std::string_view title);
// 8 characters; length = characters written.
void kg3dValueString(float value, std::string& text, float resolution, int& length);
void kg3dHsvToRgb(std::array<float, 3>& colour);
int kg3dCompareReal(float a, float b);
float kg3d_colour_coordinate(float value);
int kg3d_colour_index(float coordinate);
// Draws a closed contour panel of n screen points with their colour coordinates.
void kg3d_draw_contour(std::span<const float> x, std::span<const float> y, std::span<const float> c, int n, int mode,
                       int outline, float centre);

// --- shared inside the library --------------------------------------------------------------
// Screen X, Y and depth of a world point under the current view.
void kg3d_project(const Vec3& p, float& sx, float& sy, float& depth);
// Appends a point record; false when the list could not grow.
bool kg3d_record_point(float x, float y, float z, float sx, float sy, float depth, float value = 0.0F);
// Draws n scratch points at once: filled in `fill` and outlined in `outline` where these
// are not negative; the pen's colours are put back.
void kg3d_panel_now(int n, int fill, int outline);

}  // namespace zeview::graphics
