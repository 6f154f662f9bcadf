// grafks_polar.cpp: the graph with a logarithmic Y axis, polar graphs and their
// transformation, the legend table and box, the blank area, and the 3-D routines, which
// only report that they are not supported.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

constexpr int kLegendText = 80;

// sin and cos sides of the polar angle for each layout type: (u, v) by type.
void polar_uv(int type, float rho, float theta, float& u, float& v) {
    // For the default layout theta 0 points up and growing theta turns toward larger x, since u is
    // the sine side; the other types rotate or mirror this.
    const float sn = rho * std::sin(theta);
    const float cs = rho * std::cos(theta);
    switch (type) {
    case 2: u = cs, v = -sn; break;
    case 3: u = -sn, v = -cs; break;
    case 4: u = -cs, v = sn; break;
    case 5: u = -sn, v = cs; break;
    case 6: u = cs, v = sn; break;
    case 7: u = sn, v = -cs; break;
    case 8: u = -cs, v = -sn; break;
    default: u = sn, v = cs; break;
    }
}

}  // namespace

// Selects transformation 2 with its y window in log10 units, so ymin 1 and ymax 1000 give 0 to 3.
// Bad limits are reported and corrected in the caller's variables: ymin 0 becomes 1e-10, and a
// ymax not above it becomes twice ymin.
void GRAFKSF(float xorig, float xstep, float xend, float& ymin, float& ymax) {
    GrafksState& s = grafks_state();
    s.log = true;
    s.polar = false;
    if (!(ymin > 0.0F && ymin < ymax)) {
        core::write(6, msg::WRN_LOG_LIMITS);
        core::write(6, msg::WRN_LOG_VALUES, ymin, ymax);
        if (ymin <= 0.0F) ymin = 1.0e-10F;
        if (ymax <= ymin) ymax = 2.0F * ymin;
    }
    grafks::normalise_range(xorig, xstep, xend);
    s.xo = xorig, s.xs = xstep, s.xe = xend;
    s.yo = ymin, s.ye = ymax, s.ys = ymax - ymin;
    const float l0 = std::log10(ymin);
    const float l1 = std::log10(ymax);
    GSWN(2, xorig, xend, l0, l1);
    GSELNT(2);
    if (!s.x_axis && !s.y_axis) return;
    grafks::axis_frame(xorig, xend, l0, l1, l0);
    grafks::x_axis(xorig, xstep, xend, l0, l1);
    GSTXAL(3, 3);
    const float u = (xend - xorig) / 100.0F;
    const auto number = [&](float value, float at) { grafks::draw_text(xorig - 1.2F * u, at, grafks::tick_number(value, 0.0F)); };
    number(ymin, l0);
    const int i1 = static_cast<int>(std::trunc(l0));
    const int i2 = static_cast<int>(std::trunc(l1));
    // Labels each power of ten strictly between the limits, which have their own labels: ymin 0.5
    // and ymax 2000 give i from 0 to 3 and labels 0.5, 1, 10, 100, 1000, 2000.
    for (int i = i1; i <= i2; ++i) {
        const float decade = std::pow(10.0F, static_cast<float>(i));
        if (!(decade > ymin && decade < ymax)) continue;
        number(decade, static_cast<float>(i));
        grafks::segment(xorig, static_cast<float>(i), xorig + u, static_cast<float>(i));
    }
    number(ymax, l1);
    // Integer division then a half decade: decades 0 to 3 give 1.5, and its fraction of the log
    // range scales area_h to place the titles.
    const float middle = static_cast<float>((i1 + i2) / 2) + 0.5F;
    grafks::axis_titles((middle - l0) / (l1 - l0) * s.area_h);
    GSELNT(2);
    GSCLIP(1);
}

// Widens the limits to whole decades: 3 and 450 give 1 and 1000. When only max is positive, three
// decades below it are taken, so 50 gives 0.01 and 100; when neither is, 1e-13 and 1e-12.
void dgLogRange(float& min, float& max) {
    float l1 = 0.0F, l2 = 0.0F;
    if (min > 0.0F && max > 0.0F) {
        l1 = std::log10(min);
        l2 = std::log10(max);
    } else if (max > 0.0F) {
        l2 = std::log10(max);
        l1 = l2 - 3.0F;
    } else {
        l1 = -13.0F;
        l2 = -12.0F;
    }
    min = std::pow(10.0F, std::floor(l1));
    max = std::pow(10.0F, std::ceil(l2));
}

// Stores the normalised angle and radius ranges and the layout type read by dgPolarTransform and
// dgPolarInverse, then selects transformation 1.
void dgPolarGraf(float a0, float astep, float a1, float r0, float rstep, float r1, int type) {
    GrafksState& s = grafks_state();
    s.polar = true;
    s.log = false;
    s.polar_type = type;
    float as = astep, rs = rstep;
    grafks::normalise_range(a0, as, a1);
    grafks::normalise_range(r0, rs, r1);
    s.a0 = a0, s.a1 = a1, s.r0 = r0, s.r1 = r1;
    s.xo = a0, s.xs = astep, s.xe = a1;
    s.yo = r0, s.ys = rstep, s.ye = r1;
    GSELNT(1);
    // With angle_factor pi the whole angle range maps onto one full turn of 2 pi.
    s.angle_factor = 3.14159265F;
    if (!s.x_axis && !s.y_axis) return;
    GSCLIP(0);
    GSPLCI(1);
    GSLN(1);
    GSLWSC(1.0F);
    // At radius r1 rho is 1, so this outline touches the area's edges.
    grafks::polar_arc(r1);
    GSCLIP(1);
}

namespace grafks {

// 361 points split the angle range into 360 equal parts, so the arc closes on itself after a full
// turn.
void polar_arc(float radius) {
    const GrafksState& s = grafks_state();
    std::vector<float> ang(361), rad(361, radius), px(361), py(361);
    for (int k = 0; k <= 360; ++k) ang[static_cast<std::size_t>(k)] = s.a0 + (s.a1 - s.a0) * static_cast<float>(k) / 360.0F;
    dgPolarTransformArray(361, ang, rad, px, py);
    GPL(361, px, py);
}

}  // namespace grafks

void dgPolarTransform(float angle, float radius, float& x, float& y) {
    const GrafksState& s = grafks_state();
    // theta runs from 0 to 2 pi over the angle range and rho from 0 at r0 to 1 at r1, then the
    // point is scaled about the area's centre. Default type, area 20 by 20, a quarter of the range
    // at r1: u 1, v 0, x 20, y 10.
    const float theta = 2.0F * s.angle_factor * (angle - s.a0) / (s.a1 - s.a0);
    const float rho = (radius - s.r0) / (s.r1 - s.r0);
    float u = 0.0F, v = 0.0F;
    polar_uv(s.polar_type, rho, theta, u, v);
    x = s.area_w / 2.0F * (1.0F + u);
    y = s.area_h / 2.0F * (1.0F + v);
}

void dgPolarTransformArray(int n, std::span<const float> angle, std::span<const float> radius, std::span<float> x,
                           std::span<float> y) {
    // Converts only as many points as n and every span allow; a negative n converts none.
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), angle.size(), radius.size(), x.size(), y.size()});
    for (std::size_t i = 0; i < m; ++i) dgPolarTransform(angle[i], radius[i], x[i], y[i]);
}

void dgPolarInverse(int n, std::span<float> angle, std::span<float> radius, std::span<const float> x,
                    std::span<const float> y) {
    const GrafksState& s = grafks_state();
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), angle.size(), radius.size(), x.size(), y.size()});
    for (std::size_t i = 0; i < m; ++i) {
        // Undoes dgPolarTransform: u and v return to -1..1 about the centre, and the radius comes
        // from their distance.
        const float u = 2.0F * x[i] / s.area_w - 1.0F;
        const float v = 2.0F * y[i] / s.area_h - 1.0F;
        radius[i] = s.r0 + std::sqrt(u * u + v * v) * (s.r1 - s.r0);
        float a = 0.0F, b = 0.0F;  // the sine side first
        // Each case swaps and negates u and v back to the sine and cosine sides polar_uv gave for
        // that type.
        switch (s.polar_type) {
        case 2: a = -v, b = u; break;
        case 3: a = -u, b = -v; break;
        case 4: a = v, b = -u; break;
        case 5: a = -u, b = v; break;
        case 6: a = v, b = u; break;
        case 7: a = u, b = -v; break;
        case 8: a = -v, b = -u; break;
        default: a = u, b = v; break;
        }
        // atan2 gives -pi..pi, so the fraction lies in -0.5..0.5 and negatives move up one turn: x
        // 20, y 10 in a 20 by 20 area of the default type give atan2(1, 0), fraction 0.25.
        float fraction = std::atan2(a, b) / (2.0F * s.angle_factor);
        if (fraction < 0.0F) fraction += 1.0F;
        angle[i] = s.a0 + fraction * (s.a1 - s.a0);
    }
}

// Walks the polygon's edges, the last joining the first, keeping vertices inside the radius range
// and adding a point wherever an edge crosses r0 or r1, with angle and value interpolated. Radii
// 0.5 then 1.5 with range 0 to 1 keep the first vertex and add one at radius 1, halfway in angle.
int dgPolarRadiusClip(int n, std::span<float> angle, std::span<float> radius, std::span<float> value) {
    const GrafksState& s = grafks_state();
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), angle.size(), radius.size(), value.size()});
    const float lo = std::min(s.r0, s.r1);
    const float hi = std::max(s.r0, s.r1);
    std::vector<std::array<float, 3>> out;
    const auto add = [&](float a, float r, float v) {
        // The result never grows past the m input slots, so later points are dropped.
        if (out.size() < m) out.push_back({a, r, v});
    };
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = (i + 1) % m;
        const float ri = radius[i], rj = radius[j];
        if (ri >= lo && ri <= hi) add(angle[i], ri, value[i]);
        // Crossings of the edge with the two radii, in the order the edge meets them.
        std::array<std::pair<float, float>, 2> cross{};
        int nc = 0;
        for (float rc : {lo, hi}) {
            // A strict sign change is needed, so an end lying exactly on a limit adds no crossing;
            // it is kept as a vertex instead.
            if ((ri - rc) * (rj - rc) < 0.0F) cross[static_cast<std::size_t>(nc++)] = {(rc - ri) / (rj - ri), rc};
        }
        if (nc == 2 && cross[1].first < cross[0].first) std::swap(cross[0], cross[1]);
        for (int c = 0; c < nc; ++c) {
            const float t = cross[static_cast<std::size_t>(c)].first;
            add(angle[i] + t * (angle[j] - angle[i]), cross[static_cast<std::size_t>(c)].second,
                value[i] + t * (value[j] - value[i]));
        }
    }
    if (out.empty()) return -1;
    for (std::size_t i = 0; i < m; ++i) {
        // A shorter result is padded by repeating its last point so all m slots are filled.
        const auto& p = out[std::min(i, out.size() - 1)];
        angle[i] = p[0], radius[i] = p[1], value[i] = p[2];
    }
    return 0;
}

// --- legends -------------------------------------------------------------------------------------

void dgLegendTitle(std::string_view text, int nchar) {
    GrafksState& s = grafks_state();
    int n = 0;
    // nchar 100 asks for dgTextLength; any other positive nchar is used as given unless the text
    // is all blank. Lengths are capped at 80, and zero clears the title.
    if (nchar == 100) n = dgTextLength(text);
    else if (nchar > 0 && text.find_first_not_of(' ') != std::string_view::npos) n = std::min<int>(nchar, static_cast<int>(text.size()));
    n = std::min(n, kLegendText);
    if (n >= 1) s.legend_title = std::string(text.substr(0, static_cast<std::size_t>(n)));
    else s.legend_title.clear();
}

void dgAddLegend(std::string_view text) {
    GrafksState& s = grafks_state();
    if (static_cast<int>(s.legend.size()) >= kMaxLegend) return;
    LegendEntry e;
    int error = 0;
    // The entry copies the pen, line type, marker type, thickness and last marker setting in force
    // now, so they must be set before this call.
    e.colour = s.pen;
    GQLN(error, e.line_type);
    GQMK(error, e.marker_type);
    e.thickness = s.thickness;
    e.marker_setting = s.last_marker;
    e.text = std::string(text.substr(0, static_cast<std::size_t>(std::min(dgTextLength(text), kLegendText))));
    s.legend.push_back(std::move(e));
}

void LINES(std::string_view text, int, int) {
    core::write(6, msg::OBSOLETE, "LINES", " - use dgAddLegend");
    dgAddLegend(text);
}

void ADDLEG() { core::write(6, msg::OBSOLETE, "ADDLEG", ""); }
void DELLEG() { core::write(6, msg::OBSOLETE, "DELLEG", ""); }

void dgLegendPosition(float p, int mode) {
    // legend_p places the legend about its anchor in dgLegend; mode is only stored.
    grafks_state().legend_p = p;
    grafks_state().legend_mode = mode;
}

void dgLegendSpacing(float spacing) { grafks_state().legend_spacing = spacing; }

void dgTextExtent(int wkid, float x, float y, std::string_view text, int& error, float& cpx, float& cpy, float xext[4],
                  float yext[4]) {
    const CodeArray codes = glgksTextToCodes(text);
    GQTXX(wkid, x, y, codes[0], codes, error, cpx, cpy, xext, yext);
}

namespace {

// Width of a text in page units at the legend's text height.
float text_width(std::string_view text) {
    if (text.empty()) return 0.0F;
    int error = 0;
    float cpx = 0.0F, cpy = 0.0F, xe[4], ye[4];
    dgTextExtent(grafks_state().wkid, 0.0F, 0.0F, text, error, cpx, cpy, xe, ye);
    // The width is the distance between the first two x corners of the extent.
    return std::fabs(xe[1] - xe[0]);
}

// The legend's width with the text settings of the legend in force.
float legend_width() {
    const GrafksState& s = grafks_state();
    const float th = s.text_height;
    float w = text_width(s.legend_title);
    // Each entry needs 2.5 text heights for its sample line or marker before the text, as dgLegend
    // lays it out.
    for (const LegendEntry& e : s.legend) w = std::max(w, text_width(e.text) + 2.5F * th);
    return w;
}

}  // namespace

float dgLegendWidth() {
    // The GKS state is copied before the text height and up vector change; only the height, up
    // vector and angle are put back.
    const GksState saved = gks_state();
    grafks::PageUnits page;
    GSCHH(grafks_state().text_height);
    GSCHUP(0.0F, 1.0F);
    const float w = legend_width();
    GksState& g = gks_state();
    g.char_height = saved.char_height;
    g.up_x = saved.up_x, g.up_y = saved.up_y, g.text_angle = saved.text_angle;
    return w;
}

float dgLegendHeight() {
    const GrafksState& s = grafks_state();
    const int lines = static_cast<int>(s.legend.size()) + (s.legend_title.empty() ? 0 : 1);
    return static_cast<float>(lines) * s.text_height * s.legend_spacing;
}

void dgLegend(float x, float y) {
    GrafksState& s = grafks_state();
    grafks::PageUnits page;
    GSCLIP(0);
    const float th = s.text_height;
    const float sp = s.legend_spacing;
    GSCHH(th);
    GSCHUP(0.0F, 1.0F);
    const int pen = s.pen;
    int error = 0, line_type = 1, marker_type = 0;
    float marker_size = 1.0F;
    GQLN(error, line_type);
    GQMK(error, marker_type);
    GQMKSC(error, marker_size);
    dgPenColor(1);
    const float wl = legend_width();
    // legend_p 0 puts the legend's left edge at x, 1 its right edge, 0.5 its centre.
    const float x0 = x - wl * s.legend_p;
    const int lines = static_cast<int>(s.legend.size()) + (s.legend_title.empty() ? 0 : 1);
    // yl is the first line's centre: 3 lines, legend_p 0, spacing 1.5 and height 2 give y + 7.5,
    // then 4.5 and 1.5; legend_p 1 puts the top line half a spacing below y.
    float yl = y + (static_cast<float>(lines) * (1.0F - s.legend_p) - 0.5F) * sp * th;
    // Marker size follows the text height relative to the page height and is left alone when
    // page_h is not positive.
    if (s.page_h > 0.0F) GSMKSC(th * 75.0F / s.page_h);
    if (!s.legend_title.empty()) {
        GSTXAL(2, 3);
        grafks::draw_text(x0 + wl / 2.0F, yl, s.legend_title);
        yl -= sp * th;
    }
    for (const LegendEntry& e : s.legend) {
        dgPenColor(e.colour);
        GSLWSC(e.thickness);
        // marker_setting 0 draws only the line, negative only the marker, positive both.
        if (e.marker_setting >= 0) {
            GSLN(e.line_type);
            grafks::segment(x0, yl, x0 + 2.0F * th, yl);
        }
        if (e.marker_setting != 0) {
            GSMK(e.marker_type);
            const std::array<float, 1> mx{x0 + th}, my{yl};
            GPM(1, mx, my);
        }
        GSTXAL(0, 3);
        grafks::draw_text(x0 + 2.5F * th, yl, e.text);
        yl -= sp * th;
    }
    // Pen, line type, marker type and marker size go back to what they were on entry.
    dgPenColor(pen);
    GSLN(line_type);
    GSMK(marker_type);
    GSMKSC(marker_size);
    GSCLIP(1);
}

// Records the area in the state and outlines it in page units; the last argument is ignored.
void dgBlankArea(float x, float y, float width, float height, int) {
    GrafksState& s = grafks_state();
    s.blank = true;
    s.blank_area = {x, y, x + width, y + height};
    grafks::PageUnits page;
    const std::array<float, 5> px{x, x + width, x + width, x, x};
    const std::array<float, 5> py{y, y, y + height, y + height, y};
    GPL(5, px, py);
}

// --- 3-D calls --------------------------------------------------------------------------------

void AXES3D() { core::write(6, msg::ERR_3D, "AXES3D"); }

// The 3-D calls only report that they are not supported and list their arguments.
void VUANGL(float a, float b, float c) {
    core::write(6, msg::ERR_3D, "VUANGL");
    core::write_list(6, "args=", a, b, c);
}

void GRAF3D(float a, std::string_view b, float c, float d, std::string_view e, float f, float g, std::string_view h,
            float i) {
    core::write(6, msg::ERR_3D, "GRAF3D");
    core::write_list(6, "args=", a, b, c, d, e, f, g, h, i);
}

void CURV3D(float x, float y, float z, int n) {
    core::write(6, msg::ERR_3D, "CURV3D");
    core::write_list(6, "args=", x, y, z, n);
}

}  // namespace zeview::graphics
