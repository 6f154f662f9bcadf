// kg3d_view.cpp: KG3D initialisation, the frame start, the view and its projection, the
// fit of the view distance and the attribute setters.
#include <algorithm>
#include <cmath>

#include "graphics/gks_state.hpp"
#include "graphics/kg3d.hpp"

namespace zeview::graphics {
namespace {

constexpr float kViewPi = 3.1415927F;      // the view's degree conversion
constexpr float kFitPi = 3.1415925F;   // the fit's, one step lower
// Lateral factor that kg3dProjectPoint gives a point on or behind the eye plane.
constexpr float kBehindFactor = 1000.0F;

// Three-component dot product; with the unit axes built in kg3dView it gives an offset's
// coordinate along one axis.
float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Right-handed cross product; kg3dView takes v = d × u, so with azimuth 0 and elevation 0 in the
// default type d = (1,0,0), u = (0,1,0) and v = (0,0,1).
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The pens' colours 2..15.
constexpr std::array<std::array<float, 3>, 14> kPenColours{{
    {1.0F, 0.0F, 0.0F},
    {0.0F, 1.0F, 0.0F},
    {0.0F, 0.0F, 1.0F},
    {1.0F, 1.0F, 0.0F},
    {0.0F, 1.0F, 1.0F},
    {1.0F, 0.0F, 1.0F},
    {0.13F, 0.69F, 0.67F},
    {1.0F, 0.65F, 0.0F},
    {1.0F, 0.75F, 0.8F},
    {0.93F, 0.51F, 0.93F},
    {0.85F, 0.65F, 0.13F},
    {0.74F, 0.56F, 0.56F},
    {0.68F, 0.88F, 0.92F},
    {0.7F, 0.7F, 0.7F},
}};

}  // namespace

// Opens the workstation in mode 2, fits its window to the display's aspect, and sets the text,
// marker, line and pen defaults both in GKS and in the matching Kg3dState fields, so that later
// setters and readers start from the same values.
void kg3dInit() {
    Kg3dState& s = kg3d_state();
    glgksOpen(2, s.wkid, s.conid, s.wstype);
    int error = 0, units = 0;
    // Only the display size is kept; its height-to-width ratio is reused for the workstation
    // window below, for half_height in kg3dView and for the vertical half angle in kg3dFitView.
    GQDSP(s.wstype, error, units, s.display_width, s.display_height, s.raster_width, s.raster_height);
    GSWKWN(s.wkid, 0.0F, 1.0F, 0.0F, s.display_height / s.display_width);
    GSTXFP(1, 1);
    GSTXP(0);
    GSCHUP(0.0F, 1.0F);
    GSCHXP(1.0F);
    GSMK(1);
    GSLN(1);
    GSLWSC(0.0F);
    GSTXAL(1, 1);
    s.marker_type = 1;
    s.align_h = 1;
    s.align_v = 1;
    s.pen = 1;
    s.colour_count = 15;
    // Colour indices 2 to 15 take the table's rows in order, and 0 and 1 stay as the workstation
    // has them; colour_count 15 is the highest index that kg3dPen cycles to.
    for (std::size_t k = 0; k < kPenColours.size(); ++k) {
        GSCR(s.wkid, static_cast<int>(k) + 2, kPenColours[k][0], kPenColours[k][1], kPenColours[k][2]);
    }
    s.colour_limit = 256;
    s.contour_first = 0;
    s.contour_count = 0;
    s.contour_low = 0.0F;
    s.contour_high = 0.0F;
    s.back_colour = -1;
    s.shade_count = -1;
    s.ramp_top.fill(0);
    s.zbuffer = false;
    s.points = s.entries = s.characters = 0;
    s.fallback = false;
    s.axis_scale = {1.0F, 1.0F, 1.0F};
}

// Reopens the workstation in mode 1 for a new frame and returns its connection id in status;
// clearing the counters and the fallback flag means kg3dFitView sees only this frame's points.
void kg3dNewFrame(int& status) {
    Kg3dState& s = kg3d_state();
    glgksOpen(1, s.wkid, s.conid, s.wstype);
    status = s.conid;
    s.points = s.entries = s.characters = 0;
    s.fallback = false;
}

// Builds an orthonormal frame: d points from the centre toward the eye, u is the screen's
// horizontal axis and v = d × u its vertical one. type picks the axis and sign that carry the
// elevation part of d, and any value other than 1, 2, -1, -2 and -3 takes the default case.
void kg3dView(const Vec3& centre, float distance, float azimuth, float elevation, int type, float field,
              bool parallel) {
    Kg3dState& s = kg3d_state();
    s.centre = centre;
    s.distance = distance;
    s.field_angle = field;
    s.parallel = parallel;
    const float a = azimuth * kViewPi / 180.0F;
    const float e = elevation * kViewPi / 180.0F;
    const float sa = std::sin(a), ca = std::cos(a), se = std::sin(e), ce = std::cos(e);
    switch (type) {
    case 1: s.d = {se, ce * ca, ce * sa}, s.u = {0.0F, -sa, ca}; break;
    case 2: s.d = {-ce * ca, se, ce * sa}, s.u = {sa, 0.0F, ca}; break;
    case -1: s.d = {-se, -ce * ca, ce * sa}, s.u = {0.0F, sa, ca}; break;
    case -2: s.d = {ce * ca, -se, ce * sa}, s.u = {-sa, 0.0F, ca}; break;
    case -3: s.d = {-ce * ca, ce * sa, -se}, s.u = {sa, ca, 0.0F}; break;
    default: s.d = {ce * ca, ce * sa, se}, s.u = {-sa, ca, 0.0F}; break;
    }
    s.v = cross(s.d, s.u);
    // The eye lies distance along d from the centre, so a negative distance puts it on the
    // opposite side.
    for (std::size_t k = 0; k < 3; ++k) s.eye[k] = centre[k] + distance * s.d[k];
    // field is a half angle: distance 10 with field 45 gives half_width 10, and an 800 by 600
    // display then gives half_height 7.5.
    s.half_width = distance * std::tan(field * kViewPi / 180.0F);
    s.half_height = s.half_width * s.display_height / s.display_width;
    // A square window: the workstation window of kg3dInit shows y from -h to h of it.
    GSWN(1, -s.half_width, s.half_width, -s.half_height, 2.0F * s.half_width - s.half_height);
    // Later output goes through this normalisation transformation.
    GSELNT(1);
}

void kg3dProjectPoint(const Vec3& p, Vec3& out, bool parallel, const Vec3& u, const Vec3& v, const Vec3& d,
                      const Vec3& eye, const Vec3& centre, const Vec3& scale) {
    Vec3 off{};
    Vec3 ps{};
    for (std::size_t k = 0; k < 3; ++k) {
        off[k] = (p[k] - centre[k]) * scale[k];
        ps[k] = centre[k] + off[k];
    }
    float f = 1.0F;
    if (!parallel) {
        // Since eye = centre + distance·d and d is a unit vector, num is -distance and den is the
        // point's depth along d minus distance. For distance 10, a point 5 toward the eye gives
        // den -5 and f 2, and a point at the centre gives f 1.
        const float num = kg3dDepthAlong(centre, eye, d);
        const float den = kg3dDepthAlong(ps, eye, d);
        // On or behind the eye plane the point gets the large factor; the plane itself
        // would divide by zero.
        if (den < 0.0F) f = num / den;
        else if (den > 0.0F && num > kBehindFactor * den) f = num / den;
        else f = kBehindFactor;
    }
    // Only the two lateral coordinates take the perspective factor; the third is the unscaled
    // depth along d, which grows toward the eye.
    out = {f * dot(off, u), f * dot(off, v), dot(off, d)};
}

// Signed length of a - b along c; with a unit c it is how far a lies in front of b on that axis.
float kg3dDepthAlong(const Vec3& a, const Vec3& b, const Vec3& c) {
    return (a[0] - b[0]) * c[0] + (a[1] - b[1]) * c[1] + (a[2] - b[2]) * c[2];
}

// Projects with the stored axes, eye, axis scale and projection type, so it uses the frame of the
// last kg3dView call.
void kg3d_project(const Vec3& p, float& sx, float& sy, float& depth) {
    const Kg3dState& s = kg3d_state();
    Vec3 out{};
    kg3dProjectPoint(p, out, s.parallel, s.u, s.v, s.d, s.eye, s.centre, s.axis_scale);
    sx = out[0];
    sy = out[1];
    depth = out[2];
}

// Finds the view distance that fits the recorded points inside the field angle. In perspective, a
// point at lateral offset x and depth z needs a distance of at least |x|/tan + z; in a parallel
// view the widest extent is divided by tan. When no point counts, status is 1 and distance is left
// untouched.
void kg3dFitView(int& status, float& distance) {
    const Kg3dState& s = kg3d_state();
    const Kg3dLists& l = kg3d_lists();
    // The lateral offsets before the perspective divide do not depend on the distance, so
    // a second fit gives the first one's answer; the vertical half angle is that of the
    // window's height.
    const float tx = std::tan(s.field_angle * kFitPi / 180.0F);
    const float ty = tx * s.display_height / s.display_width;
    // Points whose stored depth lies within 1e-5 of distance + 1 are left out of the fit and do
    // not count toward status 0.
    const float front = s.distance + 1.0F;
    float best = 0.0F;
    float xmin = 1.0e20F, xmax = -1.0e20F, ymin = 1.0e20F, ymax = -1.0e20F;
    bool any = false;
    for (int i = 0; i < s.points; ++i) {
        const Kg3dPoint& p = l.points[static_cast<std::size_t>(i)];
        if (std::fabs(p.depth - front) <= 0.00001F) continue;
        any = true;
        const Vec3 world{p.x, p.y, p.z};
        Vec3 off{};
        for (std::size_t k = 0; k < 3; ++k) off[k] = (world[k] - s.centre[k]) * s.axis_scale[k];
        const float lx = dot(off, s.u);
        const float ly = dot(off, s.v);
        const float depth = dot(off, s.d);
        // Example: tx 0.577 (30 degrees), lx 1 and depth 0.5 need 1/0.577 + 0.5 ≈ 2.23. best
        // starts at 0, so the answer is never negative.
        best = std::max({best, std::fabs(lx) / tx + depth, std::fabs(ly) / ty + depth});
        xmin = std::min(xmin, lx);
        xmax = std::max(xmax, lx);
        ymin = std::min(ymin, ly);
        ymax = std::max(ymax, ly);
    }
    if (!any) {
        status = 1;
        return;
    }
    status = 0;
    // A parallel view's half width is distance·tx, so xmin -3 and xmax 2 need 3/tx, which shows
    // the wider side.
    if (s.parallel) distance = std::max(std::max(-xmin, xmax) / tx, std::max(-ymin, ymax) / ty);
    else distance = best;
}

void kg3dScreenToFraction(float x, float y, float& fx, float& fy) {
    const Kg3dState& s = kg3d_state();
    // Maps the window's range -half_width..half_width onto 0..1, so the centre x = 0 gives 0.5.
    fx = (x + s.half_width) / (2.0F * s.half_width);
    fy = (y + s.half_height) / (2.0F * s.half_height);
}

// Negative indices are used as their magnitude without wrapping, and 0 and 1 pass unchanged. Index
// 2 and above cycle through 2..colour_count, so with 15 colours index 16 gives 2; the max keeps
// the modulus at least 1.
void kg3dPen(int index) {
    Kg3dState& s = kg3d_state();
    int pen = index;
    if (index < 0) pen = -index;
    else if (index >= 2) pen = (index - 2) % std::max(s.colour_count - 1, 1) + 2;
    s.pen = pen;
    // The same index serves fill, line, marker and text colour alike.
    GSFACI(pen);
    GSPLCI(pen);
    GSPMCI(pen);
    GSTXCI(pen);
}

void kg3dMarker(int type) {
    kg3d_state().marker_type = type;
    GSMK(type);
}

void kg3dMarkerSize(float size) { GSMKSC(size); }

void kg3dThickness(float thickness) {
    Kg3dState& s = kg3d_state();
    // The width scale is thickness/25 of the display width: thickness 5 on a display 0.25 wide
    // gives 0.05.
    s.line_width = thickness / 25.0F * s.display_width;
    GSLWSC(s.line_width);
}

void kg3dTextHeight(float height) {
    // Zero and negative heights are ignored, and the previous height stays.
    if (height > 0.0F) kg3d_state().text_height = height;
}

void kg3dTextJustify(float fx, float fy) {
    Kg3dState& s = kg3d_state();
    // Fractions map to GKS alignment codes by bands. fx below 0.3 gives 1, below 0.7 gives 2, and
    // otherwise 3. fy below 0 gives 5, then 4, 3 and 2, and 1 at 1 or above. So fx 0.5 with fy 0.5
    // gives (2, 3).
    s.align_h = fx < 0.3F ? 1 : fx < 0.7F ? 2 : 3;
    s.align_v = fy < 0.0F ? 5 : fy < 0.3F ? 4 : fy < 0.7F ? 3 : fy < 1.0F ? 2 : 1;
    GSTXAL(s.align_h, s.align_v);
}

// These setters only store their value in Kg3dState; nothing is sent to GKS.
void kg3dZbufMode(bool on) { kg3d_state().zbuffer = on; }
void kg3dShadeMode(int count) { kg3d_state().shade_count = count; }
void kg3dShadeBase(int index) { kg3d_state().back_colour = index; }
// Each factor multiplies that coordinate's offset from the centre in kg3dProjectPoint and
// kg3dFitView.
void kg3dAxisScale(float sx, float sy, float sz) { kg3d_state().axis_scale = {sx, sy, sz}; }

}  // namespace zeview::graphics
