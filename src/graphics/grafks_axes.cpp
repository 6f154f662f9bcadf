// grafks_axes.cpp: the linear graph, its axes, ticks, numbers and titles, a second Y axis,
// the axis titles and the self-counting text length.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {
namespace {

constexpr int kTitleLength = 80;
// The X numbers hang from this share of the Y range below the axis (1.1 tick lengths).
constexpr float kXNumberDrop = 1.1F / 100.0F;

std::string title_of(std::string_view text, int nchar) {
    if (text.empty() || text[0] == ' ') return {};
    const int n = grafks::self_count(text, nchar, kTitleLength);
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

}  // namespace

namespace grafks {

// Which ticks of the axis o to e by s carry their number (see numbered_ticks); `extent`
// gives the extent of a tick's number along the axis.
std::vector<bool> numbered_axis(float o, float e, float s, float resolution,
                                const std::function<float(float, const std::string&)>& extent) {
    bool capped = false;
    const std::vector<float> ticks = major_ticks(o, e, s, capped);
    return numbered_ticks(ticks, [&](std::size_t i) { return extent(ticks[i], tick_number(ticks[i], resolution)); });
}

// A range narrower than 1e-5 of its mid value is widened; the step takes the range's sign.
void normalise_range(float& o, float& s, float& e) {
    const float d = e - o;
    const float m = o / 2.0F + e / 2.0F;  // halves first: ends near the largest number have a middle
    const float tol = 1.0e-5F * std::fabs(m);
    if (std::fabs(d) > tol) {
        s = std::copysign(std::fabs(s), d);
        if (s == 0.0F) s = d;
    } else if (std::fabs(m) > 1.0e-10F) {
        o = m - tol;
        e = m + tol;
        s = tol;
    } else {
        o = -1.0e-10F;
        e = 1.0e-10F;
        s = 1.0e-10F;
    }
}

// The X axis ticks and numbers of a graph with increasing or decreasing X, at y = yb.
void x_axis(float xo, float xs, float xe, float yb, float yt) {
    const GrafksState& s = grafks_state();
    GSTXAL(2, 1);
    const float t = (yt - yb) / 100.0F;
    const float drop = kXNumberDrop * (yt - yb);
    const float resolution = std::fabs(xe - xo) / 100.0F;
    const std::vector<bool> numbered = numbered_axis(xo, xe, xs, resolution, [&](float x, const std::string& n) {
        return number_extent(x, yb - drop, n, true);
    });
    std::size_t i = 0;
    axis_ticks(
        xo, xe, xs, s.x_minor, "dgGraf",
        [&](float x) {
            if (i < numbered.size() && numbered[i]) draw_text(x, yb - drop, tick_number(x, resolution));
            ++i;
            grafks::segment(x, yb, x, yb + t);
        },
        [&](float x) { grafks::segment(x, yb, x, yb + t / 2.0F); });
}

// Horizontal Y numbers that would run past the window's left edge are all drawn smaller,
// down to half their height, as little as the widest needs (the bitmap fonts step down to
// the smallest); what still does not fit draw_text moves in.
void fit_y_numbers(float x, float yo, float ys, float ye, float resolution) {
    bool capped = false;
    const std::vector<float> ticks = major_ticks(yo, ye, ys, capped);
    shrink_until(gks_state().char_height, [&] {
        return std::all_of(ticks.begin(), ticks.end(),
                           [&](float y) { return text_overflow(x, y, tick_number(y, resolution))[0] == 0.0F; });
    });
}

// An axis title (page units, height h) that its place would take past the window's edge:
// it moves in along X (axis 0) or Y (axis 1) as far as it needs but not past the pixel
// column or row `stop` (the axis, the numbers' baseline), and is drawn smaller, its aligned
// side kept, as far as it then needs; what still does not fit (the smallest bitmap font in
// a small window) draw_text moves in.
void fitted_title(const std::string& title, float x, float y, float h, std::size_t axis, float stop) {
    const float shift = text_overflow(x, y, title)[axis];
    if (shift != 0.0F) {
        const std::array<float, 4> box = text_box(x, y, title);
        const float room = shift < 0.0F ? std::min(0.0F, std::max(shift, stop - box[axis]))
                                        : std::max(0.0F, std::min(shift, stop - box[axis + 2]));
        move_by_pixels(x, y, axis == 0 ? room : 0.0F, axis == 1 ? room : 0.0F);
        shrink_until(h, [&] { return text_overflow(x, y, title)[axis] == 0.0F; });
    }
    draw_text(x, y, title);
    GSCHH(h);
}

// The axis titles in page units; the Y title at the data height ytitle.
void axis_titles(float ytitle_page) {
    const GrafksState& s = grafks_state();
    GSELNT(1);
    GSTXCI(1);
    GSCHUP(0.0F, 1.0F);
    const float h = s.text_height;
    GSCHH(h);
    if (!s.x_title.empty()) {
        // Centred 1.5 heights under the area; it rises no higher than the numbers' baseline
        // (their box less its descent, a quarter of it).
        GSTXAL(2, 1);
        const std::array<float, 4> number = text_box(s.area_w / 2.0F, -kXNumberDrop * s.area_h, "0");
        fitted_title(s.x_title, s.area_w / 2.0F, -1.5F * h, h, 1, number[3] - (number[3] - number[1]) / 4.0F + 1.0F);
    }
    if (!s.y_title.empty()) {
        if (!s.y_vertical) {
            // Right of the area's left side it would cross the axis.
            GSTXAL(3, 3);
            fitted_title(s.y_title, -0.25F * h, ytitle_page, h, 0, pixel_map_x().x(0.0F) - 1.0F);
        } else {
            GSTXAL(2, 4);
            GSCHUP(-1.0F, 0.0F);
            draw_text(-2.3F * h, ytitle_page, s.y_title);
            GSCHUP(0.0F, 1.0F);
        }
    }
}

// Axis line, colours and text size of the graph's axes.
void axis_frame(float xo, float xe, float yo, float ye, float ybase) {
    const GrafksState& s = grafks_state();
    GSCLIP(0);
    GSPLCI(1);
    GSLN(1);
    GSLWSC(1.0F);
    const std::array<float, 3> x{xo, xo, xe};
    const std::array<float, 3> y{ye, ybase, ybase};
    GPL(3, x, y);
    GSTXCI(1);
    GSCHUP(0.0F, 1.0F);
    GSCHH((ye - yo) * s.text_height / s.area_h);
}

}  // namespace grafks

int dgTextLength(std::string_view text) {
    if (text.empty()) return 0;
    int n = core::LASTNB(text);
    const char last = text[static_cast<std::size_t>(n - 1)];
    if (last == '$' || last == '\0') {
        --n;
        if (n > 0) n = core::LASTNB(text.substr(0, static_cast<std::size_t>(n)));
    }
    if (n == 1 && text[0] == ' ') return 0;
    return n;
}

void dgXAxisTitle(std::string_view text, int nchar) {
    GrafksState& s = grafks_state();
    s.x_axis = true;
    s.x_title = title_of(text, nchar);
}

void dgYAxisTitle(std::string_view text, int nchar) {
    GrafksState& s = grafks_state();
    s.y_axis = true;
    s.y_title = title_of(text, nchar);
}

void dgYNumbersVertical(int flag) { grafks_state().y_vertical = flag == 1; }
void dgXMinorTicks(int n) { grafks_state().x_minor = n; }
void dgYMinorTicks(int n) { grafks_state().y_minor = n; }

void dgGraf(float xorig, float xstep, float xend, float yorig, float ystep, float yend) {
    GrafksState& s = grafks_state();
    grafks::normalise_range(xorig, xstep, xend);
    grafks::normalise_range(yorig, ystep, yend);
    s.xo = xorig, s.xs = xstep, s.xe = xend;
    s.yo = yorig, s.ys = ystep, s.ye = yend;
    s.polar = s.log = false;
    GSWN(2, xorig, xend, yorig, yend);
    GSELNT(2);
    if (!s.x_axis && !s.y_axis) return;
    const float xo = xorig, xe = xend, yo = yorig, ye = yend;
    grafks::axis_frame(xo, xe, yo, ye, yo);
    grafks::x_axis(xo, xstep, xe, yo, ye);

    const float u = (xe - xo) / 100.0F;
    const float resolution = std::fabs(ye - yo) / 100.0F;
    bool first = true;
    if (!s.y_vertical) {
        GSTXAL(3, 3);
        grafks::fit_y_numbers(xo - 1.2F * u, yo, ystep, ye, resolution);
    } else {
        GSCHUP(-1.0F, 0.0F);
        GSCHH((xe - xo) * s.text_height / s.area_w);
    }
    const std::vector<bool> numbered = grafks::numbered_axis(yo, ye, ystep, resolution, [&](float y, const std::string& n) {
        return grafks::number_extent(xo - 1.2F * u, y, n, s.y_vertical);
    });
    std::size_t i = 0;
    const float ytitle = grafks::axis_ticks(
        yo, ye, ystep, s.y_minor, "dgGraf",
        [&](float y) {
            if (s.y_vertical) GSTXAL(first ? 0 : 2, 4);
            // The lowest number stands on the X axis, clear of the X numbers below it.
            else GSTXAL(3, first && ye > yo ? 5 : 3);
            first = false;
            if (i < numbered.size() && numbered[i]) grafks::draw_text(xo - 1.2F * u, y, grafks::tick_number(y, resolution));
            ++i;
            grafks::segment(xo, y, xo + u, y);
        },
        [&](float y) { grafks::segment(xo, y, xo + u / 2.0F, y); });
    GSCHUP(0.0F, 1.0F);
    grafks::axis_titles((ytitle - yo) / (ye - yo) * s.area_h);
    GSELNT(2);
    GSCLIP(1);
}

void dgSecondYAxis(float ymin, float ystep, float ymax, int, std::string_view title, int nchar, float xpos, int) {
    GrafksState& s = grafks_state();
    s.yo = ymin, s.ys = ystep, s.ye = ymax;
    int error = 0;
    float w[4], v[4];
    GQNT(2, error, w, v);
    GSWN(2, w[0], w[1], ymin, ymax);
    GSELNT(2);
    if (ystep <= 0.0F) return;
    const float ax = w[0] + xpos / s.area_w * (w[1] - w[0]);
    GSPLCI(1);
    GSLN(1);
    GSLWSC(1.0F);
    grafks::segment(ax, ymin, ax, ymax);
    GSCLIP(0);
    GSTXCI(1);
    if (!s.y_vertical) {
        GSCHUP(0.0F, 1.0F);
        GSCHH((ymax - ymin) * s.text_height / s.area_h);
    } else {
        GSCHUP(-1.0F, 0.0F);
        GSCHH((w[1] - w[0]) * s.text_height / s.area_w);
    }
    GSTXAL(0, 1);
    const float L = (w[1] - w[0]) / 100.0F;
    const float resolution = std::fabs(ymax - ymin) / 100.0F;
    bool first = true;
    const std::vector<bool> numbered = grafks::numbered_axis(ymin, ymax, ystep, resolution, [&](float y, const std::string& n) {
        return grafks::number_extent(ax + 1.2F * L, y, n, s.y_vertical);
    });
    std::size_t i = 0;
    const float ytitle = grafks::axis_ticks(
        ymin, ymax, ystep, s.y_minor, "dgSecondYAxis",
        [&](float y) {
            if (s.y_vertical && !first) GSTXAL(2, 1);
            first = false;
            if (i < numbered.size() && numbered[i]) grafks::draw_text(ax + 1.2F * L, y, grafks::tick_number(y, resolution));
            ++i;
            grafks::segment(ax, y, ax - L, y);
        },
        [&](float y) { grafks::segment(ax, y, ax - L / 2.0F, y); });
    if (!title.empty() && title[0] != ' ' && nchar > 0) {
        const int n = nchar == 100 ? dgTextLength(title) : std::min<int>(nchar, static_cast<int>(title.size()));
        const float h = s.text_height;
        const float yp = (ytitle - ymin) / (ymax - ymin) * s.area_h;
        GSELNT(1);
        GSCHH(h);
        if (!s.y_vertical) {
            GSCHUP(0.0F, 1.0F);
            GSTXAL(0, 1);
            grafks::draw_text(xpos + 0.25F * h, yp, title.substr(0, static_cast<std::size_t>(n)));
        } else {
            GSTXAL(2, 1);
            GSCHUP(-1.0F, 0.0F);
            grafks::draw_text(xpos + 2.3F * h, yp, title.substr(0, static_cast<std::size_t>(n)));
        }
        GSELNT(2);
    }
    GSCHUP(0.0F, 1.0F);
    GSCLIP(1);
}

}  // namespace zeview::graphics
