// grafks_text.cpp: headings above the plot area, messages at graph points, texts at page
// and world points, text settings, the graph outline, clipping and page numbers.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {
namespace {

// The text a routine draws by the self-counting rule (no length limit).
std::string_view counted(std::string_view text, int nchar) {
    // Clamps a negative count from self_count to 0, so substr gets a valid length and a negative
    // count yields an empty view.
    const int n = grafks::self_count(text, nchar, static_cast<int>(text.size()));
    return text.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

}  // namespace

void dgHeading(std::string_view text, int nchar, float factor, int nlines) {
    GrafksState& s = grafks_state();
    // The heading counter goes up before the blank test, so a blank heading still uses a row.
    // Heading k sits at row nlines - k. With nlines 3, the first heading is centred (2 × 1.2 +
    // 0.9) = 3.3 heights above the plot area.
    const int k = ++s.headings;
    const std::string_view t = counted(text, nchar);
    if (t.find_first_not_of(' ') == std::string_view::npos) return;
    grafks::PageUnits page;
    GSTXCI(1);
    const float h = s.text_height * factor;
    GSCHH(h);
    GSTXAL(2, 3);
    grafks::draw_text(s.area_w / 2.0F, s.area_h + ((static_cast<float>(nlines - k)) * 1.2F + 0.9F) * h, t);
}

void dgMessage(std::string_view text, int nchar, float x, float y) {
    const std::string_view t = counted(text, nchar);
    if (t.empty()) return;
    const GrafksState& s = grafks_state();
    int error = 0, n = 1;
    GQCNTN(error, n);
    float w[4], v[4], w1[4], v1[4];
    GQNT(n, error, w, v);
    GQNT(1, error, w1, v1);
    // Keeps the heading's apparent size in the current transformation by scaling text_height by
    // the ratio of window heights to viewport heights. With w height 100 and viewport 1, and w1
    // height 10 and viewport 0.5, the height is 100 / 10 × 0.5 = 5 × text_height.
    GSCHH((w[3] - w[2]) * s.text_height / (w1[3] - w1[2]) * (v1[3] - v1[2]) / (v[3] - v[2]));
    GSCHUP(0.0F, 1.0F);
    grafks::polar_point(x, y);
    grafks::draw_text(x, y, t);
}

float dgPageTextWidth(std::string_view text, float height) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return 0.0F;
    grafks::PageUnits page;
    GksState& g = gks_state();
    // The height is saved and later written straight back into the kernel state, so measuring
    // leaves later text at its former height.
    const float saved = g.char_height;
    GSCHH(height);
    int error = 0;
    float cpx = 0.0F, cpy = 0.0F, xe[4], ye[4];
    dgTextExtent(grafks_state().wkid, 0.0F, 0.0F, text, error, cpx, cpy, xe, ye);
    g.char_height = saved;
    // Gives the width as the x distance between the first two extent corners, whatever the text
    // direction.
    return std::fabs(xe[1] - xe[0]);
}

float dgPageTextRoom(float x) {
    // The workstation shows normalized x from 0 over the page's share of the longer side;
    // transformation 1 maps that span back to page units.
    const GrafksState& s = grafks_state();
    int error = 0;
    float window[4], viewport[4];
    GQNT(1, error, window, viewport);
    // The share is 1 for a landscape page or a zero height. For a 21 × 29.7 portrait page it is
    // about 0.707.
    const float shown = s.page_w >= s.page_h || s.page_h <= 0.0F ? 1.0F : s.page_w / s.page_h;
    const float per_ndc = (window[1] - window[0]) / std::max(viewport[1] - viewport[0], 1e-6F);
    const float left = window[0] + (0.0F - viewport[0]) * per_ndc;
    const float right = window[0] + (shown - viewport[0]) * per_ndc;
    // Returns twice the distance to the nearer edge, so text centred at x fits. With edges 0 and
    // 20, x = 15 gives 10. A point outside the edges gives 0.
    return 2.0F * std::max(std::min(x - left, right - x), 0.0F);
}

float dgHeadingHeight(float factor) { return grafks_state().text_height * factor; }

float dgHeadingCentre() { return grafks_state().area_w / 2.0F; }

void dgPageText(std::string_view text, int nchar, float x, float y) {
    const std::string_view t = counted(text, nchar);
    if (t.empty()) return;
    grafks::PageUnits page;
    GSCHH(grafks_state().text_height);
    GSCHUP(0.0F, 1.0F);
    grafks::draw_text(x, y, t);
}

void dgText(float x, float y, std::string_view text) { grafks::draw_text(x, y, text); }

void dgTextJustify(float fx, float fy) {
    // Fraction 0.5 picks centre (2). For fy, a negative value picks bottom (5) and 1 or more picks
    // top (1).
    const int h = fx < 0.3F ? 1 : fx < 0.7F ? 2 : 3;
    int v = 1;
    if (fy < 0.0F) v = 5;
    else if (fy < 0.3F) v = 4;
    else if (fy < 0.7F) v = 3;
    else if (fy < 1.0F) v = 2;
    GSTXAL(h, v);
}

void dgTextHeight(float height) {
    // A zero or negative height leaves the setting unchanged.
    if (height > 0.0F) grafks_state().text_height = height;
}

void dgOutline() {
    const GrafksState& s = grafks_state();
    grafks::PageUnits page;
    GSPLCI(1);
    GSLN(1);
    GSLWSC(2.0F);
    if (s.polar) {
        grafks::polar_arc(s.r1);
    } else {
        const std::array<float, 5> x{0.0F, s.area_w, s.area_w, 0.0F, 0.0F};
        const std::array<float, 5> y{0.0F, 0.0F, s.area_h, s.area_h, 0.0F};
        GPL(5, x, y);
    }
    // Restores the graph's line width after the outline is drawn at 2.
    GSLWSC(s.thickness);
}

// A positive value turns clipping off. Zero or a negative value turns it on.
void dgClip(float value) { GSCLIP(value > 0.0F ? 0 : 1); }

void dgSetTextFont() { GSTXFP(-6, 2); }

void dgPageNumber(float value, int ndec, float x, float y) {
    const GrafksState& s = grafks_state();
    std::string format;
    if (ndec >= 1) {
        // Integer digits of the value as it is rounded to ndec decimals.
        const double rounded = std::round(std::fabs(static_cast<double>(value)) * std::pow(10.0, ndec));
        const double whole = std::floor(rounded / std::pow(10.0, ndec));
        // Counts the digits after rounding, so a carry is included. With ndec 2, 9.996 rounds to
        // 1000, whole is 10, digits is 2, and the format is (F5.2). With ndec 2, -3.14159 gives
        // digits 1 and width 1 + 1 + 2 + 1 = 5.
        const int digits = whole >= 1.0 ? static_cast<int>(std::floor(std::log10(whole))) + 1 : 1;
        const int width = digits + 1 + ndec + (value < 0.0F ? 1 : 0);
        format = "(F" + std::to_string(width) + "." + std::to_string(ndec) + ")";
    } else {
        const int d = -ndec;
        // When ndec is 0 or negative, exponent form with -ndec decimals is used. With ndec -3 and
        // a positive value, the format is (E9.3).
        format = "(E" + std::to_string(d + 6 + (value < 0.0F ? 1 : 0)) + "." + std::to_string(d) + ")";
    }
    std::string text = core::fmt(format, value);
    // The number text is cut to at most 10 characters.
    text.resize(std::min<std::size_t>(text.size(), 10));
    int error = 0, n = 1;
    GQCNTN(error, n);
    float w[4], v[4];
    GQNT(n, error, w, v);
    // Converts text_height from page units into the current window's height scale, or uses it
    // unchanged when the page height is zero.
    const float height = s.page_h > 0.0F ? s.text_height / s.page_h * std::fabs(w[3] - w[2]) : s.text_height;
    grafks::PageUnits page;
    GSCHH(height);
    GSCHUP(0.0F, 1.0F);
    grafks::draw_text(x, y, text);
}

}  // namespace zeview::graphics
