// grafks_graph2.cpp: the secondary graph anywhere on the page (transformation 3), its axis
// titles, and the choice of the transformation later drawing uses.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// Orders the ends so lo <= hi and takes s from step, or the whole span when step is not positive:
// (5, 1, 0) gives lo 1, hi 5, s 4. Equal ends widen by 1e-10 each way so the window keeps a
// nonzero size.
void range(float a, float b, float step, float& lo, float& hi, float& s) {
    lo = std::min(a, b);
    hi = std::max(a, b);
    if (lo == hi) {
        s = 1.0e-10F;
        lo -= 1.0e-10F;
        hi += 1.0e-10F;
    } else {
        s = step > 0.0F ? step : hi - lo;
    }
}

// Ticks from lo by s while not beyond hi (plus 1 % of the range); a tick short of hi by
// less than half a step moves to hi.
template <class F>
void ticks(float lo, float hi, float s, F each) {
    // The cap ends the loop when s is too small to move v, as with the 1e-10 step of equal ends.
    constexpr int kMaxTicks = 1000;
    float v = lo;
    for (int k = 0; k < kMaxTicks && v <= hi + (hi - lo) / 100.0F; ++k) {
        each(v);
        float next = v + s;
        // With lo 0, hi 10 and s 3 the ticks are 0, 3, 6, then 10 instead of 9, since 9 lies
        // within 1.5 of hi.
        if (next < hi && hi - next < s / 2.0F) next = hi;
        if (v == hi) break;
        v = next;
    }
}

// An empty text or one starting with a blank gives no title; otherwise grafks::self_count, with 80
// as its last argument, sets how much is kept.
std::string title2(std::string_view text, int nchar) {
    if (text.empty() || text[0] == ' ') return {};
    return std::string(text.substr(0, static_cast<std::size_t>(grafks::self_count(text, nchar, 80))));
}

}  // namespace

// The flag is set even for a blank title, so dgGrafSelected still draws the tick numbers.
void dgXAxisTitle2(std::string_view text, int nchar) {
    grafks_state().x_title2_set = true;
    grafks_state().x_title2 = title2(text, nchar);
}

void dgYAxisTitle2(std::string_view text, int nchar) {
    grafks_state().y_title2_set = true;
    grafks_state().y_title2 = title2(text, nchar);
}

void dgGrafSelected(float x1, float xstep, float x2, float y1, float ystep, float y2, float px, float py, float width,
                    float height) {
    const GrafksState& s = grafks_state();
    float xmin = 0.0F, xmax = 0.0F, xs = 0.0F, ymin = 0.0F, ymax = 0.0F, ys = 0.0F;
    range(x1, x2, xstep, xmin, xmax, xs);
    range(y1, y2, ystep, ymin, ymax, ys);
    const float S = s.page_scale;
    const float X0 = s.area_viewport[0];
    const float Y0 = s.area_viewport[2];
    // Page positions are divided by page_scale and offset by the area viewport's lower-left
    // corner: scale 100, X0 0.1, px 20 and width 30 give x from 0.3 to 0.6.
    GSVP(3, px / S + X0, (px + width) / S + X0, py / S + Y0, (py + height) / S + Y0);
    GSWN(3, xmin, xmax, ymin, ymax);
    GSELNT(3);
    // Clipping is off so numbers and titles outside the window show; every return below turns it
    // back on.
    GSCLIP(0);
    GSPLCI(1);
    GSLN(1);
    GSLWSC(1.0F);
    const std::array<float, 5> fx{xmin, xmax, xmax, xmin, xmin};
    const std::array<float, 5> fy{ymin, ymin, ymax, ymax, ymin};
    GPL(5, fx, fy);
    if (!s.x_title2_set && !s.y_title2_set) {
        GSCLIP(1);
        return;
    }
    GSCHUP(0.0F, 1.0F);
    GSTXCI(1);
    // Converts the page text height into y window units: a y span of 50 over a height of 25 with
    // text_height 2 gives h 4.
    const float h = (ymax - ymin) * s.text_height / height;
    GSCHH(h);
    const auto number = [](float v, float resolution) {
        int n = 0;
        std::string text(8, ' ');
        dgNumberString(v, text, resolution, n);
        return text.substr(0, static_cast<std::size_t>(std::clamp(n, 0, 8)));
    };
    GSTXAL(2, 1);
    ticks(xmin, xmax, xs, [&](float x) {
        grafks::draw_text(x, ymin - 0.1F * h, number(x, (xmax - xmin) / 100.0F));
        grafks::segment(x, ymin, x, ymin + (ymax - ymin) / 50.0F);
    });
    if (!s.x_title2.empty()) grafks::draw_text((xmin + xmax) / 2.0F, ymin - 1.5F * h, s.x_title2);
    GSTXAL(3, 3);
    float ym = 0.0F;
    bool found = false;
    ticks(ymin, ymax, ys, [&](float y) {
        grafks::draw_text(xmin - 0.1F * h, y, number(y, (ymax - ymin) / 100.0F));
        grafks::segment(xmin, y, xmin + (xmax - xmin) / 100.0F, y);
        // ym is half a step above the first tick at or past the midpoint less half a step: ymin 0,
        // ymax 10 and ys 2 give threshold 4 and ym 5.
        if (!found && y >= (ymin - ys + ymax) / 2.0F) {
            ym = y + ys / 2.0F;
            found = true;
        }
    });
    if (!s.y_title2.empty()) {
        // A quarter text height left of the axis, in the graph's x units.
        const float hx = h * (xmax - xmin) / (ymax - ymin) * height / width;
        grafks::draw_text(xmin - 0.25F * hx, ym, s.y_title2);
    }
    GSCLIP(1);
}

// 0 selects transformation 1 and 1 selects 2; any other index is reported and then also selects 2.
void dgSelectGraf(int index) {
    if (index == 0) {
        GSELNT(1);
        return;
    }
    if (index != 1) core::write(6, msg::ERR_SELECT_GRAF, index);
    GSELNT(2);
}

void dgSelectGraf2() { GSELNT(3); }

}  // namespace zeview::graphics
