// grafks_device.cpp: the graph library's device control, page size, plot-area placement,
// page border and page-unit primitives, and the helpers the library's files share.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/menu.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

struct Rgb {
    float r, g, b;
};
// The fourteen colours are written to indices 2 to 15 when the device is opened.
constexpr std::array<Rgb, 14> kDefaultColours{{
    {1.0F, 0.0F, 0.0F},    {0.0F, 1.0F, 0.0F},   {0.0F, 0.0F, 1.0F},    {1.0F, 1.0F, 0.0F},   {0.0F, 1.0F, 1.0F},
    {1.0F, 0.0F, 1.0F},    {0.13F, 0.69F, 0.67F}, {1.0F, 0.65F, 0.0F},  {1.0F, 0.75F, 0.8F}, {0.93F, 0.51F, 0.93F},
    {0.85F, 0.65F, 0.13F}, {0.74F, 0.56F, 0.56F}, {0.68F, 0.88F, 0.92F}, {0.0F, 0.75F, 0.0F},
}};

// The state fields an open brings back to their defaults.
void reset_on_open(GrafksState& s) {
    // Each value is taken from a default-constructed state. Fields not listed here, such as the
    // workstation id, page size and polar or log flags, keep their values across an open.
    const GrafksState d;
    s.colour_count = d.colour_count;
    s.border = d.border;
    s.x_axis = s.y_axis = false;
    s.x_title.clear();
    s.y_title.clear();
    s.headings = 0;
    s.text_height = d.text_height;
    s.thickness = d.thickness;
    s.x_minor = s.y_minor = 1;
    s.legend.clear();
    s.legend_p = d.legend_p;
    s.legend_mode = d.legend_mode;
    s.legend_spacing = d.legend_spacing;
    s.legend_title = d.legend_title;
    s.last_marker = 0;
    s.blank = false;
    s.x_title2_set = s.y_title2_set = false;
    s.x_title2.clear();
    s.y_title2.clear();
    s.y_vertical = false;
}

void open_device(int& status) {
    GrafksState& s = grafks_state();
    int state = 0;
    // GKS is opened if it is closed, and then the workstation is opened if none is open. Should
    // the state still show no open workstation, status becomes 0 and nothing further happens. Only
    // this failure path writes status.
    GQOPS(state);
    if (state == 0) GOPKS(6, 1);
    if (state < 2) GOPWK(s.wkid, 1, 1);
    GQOPS(state);
    if (state < 2) {
        status = 0;
        return;
    }
    GACWK(s.wkid);
    GCLRWK(s.wkid, 1);
    int error = 0, units = 0, ix = 0, iy = 0;
    float dx = 0.0F, dy = 0.0F;
    // The workstation viewport is set to the whole display size that GQDSP reports.
    GQDSP(1, error, units, dx, dy, ix, iy);
    GSWKVP(s.wkid, 0.0F, dx, 0.0F, dy);
    s.colour_count = 15;
    gksMenuSetColorCount(s.colour_count);
    for (std::size_t k = 0; k < kDefaultColours.size(); ++k) {
        GSCR(s.wkid, static_cast<int>(k) + 2, kDefaultColours[k].r, kDefaultColours[k].g, kDefaultColours[k].b);
    }
    GSFACI(1);
    GSPLCI(1);
    GSPMCI(1);
    GSTXCI(1);
    // The text font and precision are set, with the character up vector pointing straight up.
    GSTXFP(-3, 2);
    GSCHUP(0.0F, 1.0F);
    reset_on_open(s);
}

}  // namespace

void dgDeviceControl(int, int, int& status, int opcode) {
    GrafksState& s = grafks_state();
    // The first two arguments are not used. Opcode 1 selects workstation 1 and reports success, 2
    // opens the device, 3 and -3 draw the border if one is enabled and then update the
    // workstation, and 4 deactivates it. Any other opcode does nothing.
    switch (opcode) {
    case 1:
        s.wkid = 1;
        status = 1;
        break;
    case 2: open_device(status); break;
    case 3:
    case -3:
        if (s.border) dgPageBorder();
        GUWK(s.wkid, 0);
        break;
    case 4: GDAWK(s.wkid); break;
    default: break;
    }
}

void dgPageSize(float width, float height) {
    GrafksState& s = grafks_state();
    s.page_w = width;
    s.page_h = height;
    // The workstation window keeps the page's shape, with the longer side spanning 1: a 30 by 20
    // page gives 0..1 by 0..2/3. This matches the part of the square that dgPlotArea maps the page
    // onto.
    if (width > height) GSWKWN(s.wkid, 0.0F, 1.0F, 0.0F, height / width);
    else GSWKWN(s.wkid, 0.0F, width / height, 0.0F, 1.0F);
}

void dgAreaPlacement(int ix, int iy) {
    grafks_state().place_x = ix;
    grafks_state().place_y = iy;
}

void dgPlotArea(float width, float height) {
    GrafksState& s = grafks_state();
    s.area_w = width;
    s.area_h = height;
    // The window of transformation 1 is a square of the larger page side S. Its offset puts the
    // page-unit origin at the plot area's lower left corner. Horizontally, 60% (place_x 1) or 50%
    // of the spare width lies left of the area. Vertically, the area is 0.75 below the top by
    // default, 0.75 above the bottom for place_y 1, and 40% of the spare height above the bottom
    // for place_y 2.
    const float x0 = s.place_x == 1 ? -0.6F * (s.page_w - width) : -0.5F * (s.page_w - width);
    float y0 = 0.75F - (s.page_h - height);
    if (s.place_y == 1) y0 = -0.75F;
    else if (s.place_y == 2) y0 = -0.4F * (s.page_h - height);
    const float S = std::max(s.page_w, s.page_h);
    s.page_scale = S;
    GSWN(1, x0, x0 + S, y0, y0 + S);
    GSELNT(1);
    // Transformation 2's viewport covers the plot area in normalised units. A 20 by 15 page with a
    // 16 by 10 area at default placement gives x0 = -2, y0 = -4.25 and S = 20, so the viewport is
    // 0.1..0.9 by 0.2125..0.7125.
    s.area_viewport = {-x0 / S, -x0 / S + width / S, -y0 / S, -y0 / S + height / S};
    GSVP(2, s.area_viewport[0], s.area_viewport[1], s.area_viewport[2], s.area_viewport[3]);
}

void dgPageBorder() {
    const GrafksState& s = grafks_state();
    grafks::PageUnits page;
    int error = 0;
    float w[4], v[4];
    // w holds transformation 1's window as x min, x max, y min, y max. The border is inset by
    // 1/200 of each page side, so 0.1 on a 20-wide page.
    GQNT(1, error, w, v);
    const float W = s.page_w;
    const float H = s.page_h;
    const std::array<float, 5> x{w[0] + W / 200, w[0] + W - W / 200, w[0] + W - W / 200, w[0] + W / 200, w[0] + W / 200};
    const std::array<float, 5> y{w[2] + H / 200, w[2] + H / 200, w[2] + H - H / 200, w[2] + H - H / 200, w[2] + H / 200};
    GPL(5, x, y);
}

void dgNoBorder() { grafks_state().border = false; }

void dgPageFillArea(int n, std::span<const float> x, std::span<const float> y) {
    grafks::PageUnits page;
    GFA(n, x, y);
}

void dgPagePolyline(int n, std::span<const float> x, std::span<const float> y) {
    grafks::PageUnits page;
    GPL(n, x, y);
}

void dgEndPlotHook(int) {}
void dgCloseHook() {}

namespace grafks {

// Remembers the current normalisation transformation and selects 1 for as long as the object
// lives; the destructor brings the old one back. Page-unit drawing must happen while it is in
// scope.
PageUnits::PageUnits() {
    int error = 0;
    GQCNTN(error, saved_);
    if (saved_ != 1) GSELNT(1);
}

PageUnits::~PageUnits() {
    if (saved_ != 1) GSELNT(saved_);
}

int self_count(std::string_view text, int nchar, int limit) {
    int n = 0;
    // A negative nchar gives 0, and 0 or 100 means the text's own length from dgTextLength. Any
    // other value is limited to the text's size, and the result never exceeds limit.
    if (nchar < 0) return 0;
    if (nchar > 0 && nchar != 100) n = std::min<int>(nchar, static_cast<int>(text.size()));
    else n = dgTextLength(text);
    return std::min(n, limit);
}

std::array<float, 4> text_box(float x, float y, std::string_view text) {
    const CodeArray codes = glgksTextToCodes(text);
    return glgksTextBox(x, y, codes[0], codes);
}

std::array<float, 2> text_overflow(float x, float y, std::string_view text) {
    constexpr float kEdge = 2.0F;  // pixels kept clear of the window's edges
    // The box is compared with the window in pixels, x from box[0] to box[2] and y from box[1] to
    // box[3], keeping kEdge clear. An empty or unknown window size gives no shift.
    const std::array<float, 4> box = text_box(x, y, text);
    int width = 0, height = 0;
    glgksWindowSize(width, height);
    if (width <= 0 || height <= 0) return {0.0F, 0.0F};
    // A text wider or taller than the room keeps its left or top side in.
    const auto shift = [](float lo, float hi, float size) {
        if (lo < kEdge) return kEdge - lo;
        // A box that overruns the far edge moves back, but never so far that its near side crosses
        // the near edge. With width 100 and a box from 10 to 120, the shift is max(-22, -8) = -8,
        // which puts the left side at 2.
        if (hi > size - kEdge) return std::max(size - kEdge - hi, kEdge - lo);
        return 0.0F;
    };
    return {shift(box[0], box[2], static_cast<float>(width)), shift(box[1], box[3], static_cast<float>(height))};
}

void draw_text(float x, float y, std::string_view text) {
    // A text that is empty or all blanks draws nothing.
    if (text.empty() || text.find_first_not_of(' ') == std::string_view::npos) return;
    const CodeArray codes = glgksTextToCodes(text);
    // A text that would run past the window's edge is moved in just far enough; one that
    // fits stays where the layout put it, and one that clipping leaves out is not moved in.
    if (!gks_state().clip || inside_window(x, y)) {
        // Rounds away from zero to a whole pixel, so -7.3 becomes -8.
        const auto whole = [](float d) { return std::copysign(std::ceil(std::fabs(d)), d); };
        // The anchor is truncated to a whole pixel: a second look takes up what that lost.
        for (int pass = 0; pass < 3; ++pass) {
            const std::array<float, 2> d = text_overflow(x, y, text);
            if (d[0] == 0.0F && d[1] == 0.0F) break;
            move_by_pixels(x, y, whole(d[0]), whole(d[1]));
        }
    }
    GTX(x, y, codes[0], codes);
}

void move_by_pixels(float& x, float& y, float dx, float dy) {
    const float per_x = pixel_map_x().x_per_unit();
    const float per_y = pixel_map_y().y_per_unit();
    // Pixels are turned into units through the pixel maps. An axis whose factor is zero or not
    // finite is left unmoved.
    if (dx != 0.0F && per_x != 0.0F && std::isfinite(per_x)) x += dx / per_x;
    if (dy != 0.0F && per_y != 0.0F && std::isfinite(per_y)) y += dy / per_y;
}

void shrink_until(float h, const std::function<bool()>& fits) {
    // Tries at most ten heights, from 95% of h down to 50% in 5% steps, checking fits before each
    // step. If nothing fits, the height stays at 50%.
    for (int k = 1; k <= 10 && !fits(); ++k) GSCHH(h * (1.0F - 0.05F * static_cast<float>(k)));
}

void segment(float x1, float y1, float x2, float y2) {
    const std::array<float, 2> x{x1, x2};
    const std::array<float, 2> y{y1, y2};
    GPL(2, x, y);
}

void polar_point(float& x, float& y) {
    // Maps an angle and radius in place to page units; it does nothing when the graph is not
    // polar.
    if (!grafks_state().polar) return;
    const float a = x;
    const float r = y;
    dgPolarTransform(a, r, x, y);
}

// Steps from o by s toward e, and always ends on e itself once the next step would leave less than
// 0.75 of a step to go. With o = 0, e = 10 and s = 3, the ticks are 0, 3, 6, 10, with 9 skipped. A
// zero step, or one with the wrong sign, gives o and then e.
std::vector<float> major_ticks(float o, float e, float s, bool& capped) {
    constexpr int kMaxTicks = 1000;
    const float dir = e >= o ? 1.0F : -1.0F;
    std::vector<float> ticks;
    capped = false;
    float x = o;
    bool final = false;
    for (int count = 0;; ++count) {
        ticks.push_back(x);
        if (final) break;
        const float next = x + s;
        // At most 1000 ticks are kept. capped then tells the caller that the last tick is not e.
        if (count + 1 >= kMaxTicks) {
            capped = true;
            break;
        }
        if (!(s * dir > 0.0F) || dir * (e - next) < 0.75F * std::abs(s)) {
            x = e;
            final = true;
        } else {
            x = next;
        }
    }
    return ticks;
}

// Calls major for each tick and minor for nminor - 1 ticks after it, each strictly short of e. It
// returns the title position: half a step before the first tick at or past the middle, or the
// middle itself. For 0..10 in steps of 3 that is 6 - 1.5 = 4.5. When capped, a message names the
// routine.
float axis_ticks(float o, float e, float s, int nminor, std::string_view routine, const std::function<void(float)>& major,
                 const std::function<void(float)>& minor) {
    constexpr int kMaxTicks = 1000;
    const float dir = e >= o ? 1.0F : -1.0F;
    const float mid = o / 2.0F + e / 2.0F;  // halves first, as the range normalisation takes them
    float title = mid;
    bool title_set = false;
    bool capped = false;
    const std::vector<float> ticks = major_ticks(o, e, s, capped);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const float x = ticks[i];
        major(x);
        if (!title_set && dir * (x - mid) >= 0.0F) {
            title = x - s / 2.0F;
            title_set = true;
        }
        if (i + 1 == ticks.size() && !capped) break;  // the end tick has no minor ticks after it
        for (int k = 1; k < nminor; ++k) {
            const float xm = x + static_cast<float>(k) * s / static_cast<float>(nminor);
            if (dir * (e - xm) > 0.0F) minor(xm);
        }
    }
    if (capped) core::write(6, msg::ERR_TICKS, routine, kMaxTicks);
    return title;
}

// Two labels are apart when the gap between their ticks is at least the sum of their half extents.
// The smallest stride from the list under which all regular labels fit is used, and 1000 is used
// if none fits.
std::vector<bool> numbered_ticks(std::span<const float> ticks, const std::function<float(std::size_t)>& extent) {
    const std::size_t n = ticks.size();
    std::vector<bool> numbered(n, false);
    if (n == 0) return numbered;
    std::vector<float> half(n);
    for (std::size_t i = 0; i < n; ++i) half[i] = extent(i) / 2.0F;
    const auto apart = [&](std::size_t i, std::size_t j) { return std::fabs(ticks[i] - ticks[j]) >= half[i] + half[j]; };
    // The end tick may stand closer than a step to the one before it: it is judged alone.
    const std::size_t regular = n > 1 ? n - 1 : n;
    std::size_t k = 1;
    for (const std::size_t step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        k = step;
        bool fits = true;
        for (std::size_t i = k; i < regular && fits; i += k) fits = apart(i, i - k);
        if (fits) break;
    }
    std::size_t last = 0;
    for (std::size_t i = 0; i < regular; i += k) {
        numbered[i] = true;
        last = i;
    }
    // With ticks 0, 2, 4, 6, 7 and extents of 2, stride 1 fits and labels 0, 2, 4, 6 are set.
    // Because 7 is only 1 from 6 but 3 from 4, label 6 is dropped and 7 is shown. A single tick
    // just gets its label.
    if (n > 1) {
        // The end number shows where the axis ends: it stands in place of the number before
        // it when only one of the two fits.
        if (apart(n - 1, last)) {
            numbered[n - 1] = true;
        } else if (last > 0 && apart(n - 1, last - k)) {
            numbered[last] = false;
            numbered[n - 1] = true;
        }
    }
    return numbered;
}

float number_extent(float x, float y, std::string_view text, bool along_x) {
    if (text.empty()) return 0.0F;
    const CodeArray codes = glgksTextToCodes(text);
    int error = 0;
    float cpx = 0.0F, cpy = 0.0F, xe[4], ye[4];
    GQTXX(1, x, y, codes[0], codes, error, cpx, cpy, xe, ye);
    // Along x the extent is the text width plus one average character width as a gap, so a width
    // of 4 for three characters gives 4 + 4/3. Across x it is 1.25 times the height.
    if (along_x) {
        const float w = std::fabs(xe[1] - xe[0]);
        return w + w / static_cast<float>(text.size());
    }
    return 1.25F * std::fabs(ye[2] - ye[0]);
}

std::string tick_number(float value, float resolution) {
    int n = 0;
    const std::string text = dgNumberStringBody(value, resolution, n);
    // Keeps at most the first 8 characters of the number field, as long as the reported length
    // allows. The trailing blanks are then cut at LASTNB.
    const std::string_view field(text.data(), static_cast<std::size_t>(std::clamp(n, 0, 8)));
    return std::string(field.substr(0, static_cast<std::size_t>(core::LASTNB(field))));
}

void thinned_polyline(int n, std::span<const float> x, std::span<const float> y) {
    int columns = 0, rows = 0;
    glgksWindowSize(columns, rows);
    // Short curves go as they are: the thinning pays only where many points share a column.
    if (n <= 4 * std::max(columns, 256) || n > static_cast<int>(std::min(x.size(), y.size()))) {
        GPL(n, x, y);
        return;
    }
    std::vector<float> tx, ty;
    tx.reserve(static_cast<std::size_t>(8 * columns));
    ty.reserve(static_cast<std::size_t>(8 * columns));
    std::size_t i = 0;
    const std::size_t m = static_cast<std::size_t>(n);
    const PixelMap to_pixel = pixel_map_x();
    // Consecutive points in the same pixel column form a run, and a curve that comes back to a
    // column starts a new run. Each run keeps at most four points: its first, its lowest and
    // highest in curve order, and its last.
    while (i < m) {
        const int column = pixel_of(to_pixel.x(x[i]));
        std::size_t lo = i, hi = i, j = i + 1;
        for (; j < m; ++j) {
            if (pixel_of(to_pixel.x(x[j])) != column) break;
            if (y[j] < y[lo]) lo = j;
            if (y[j] > y[hi]) hi = j;
        }
        // First, the extremes in the order the curve meets them, and last.
        std::array<std::size_t, 4> keep{i, std::min(lo, hi), std::max(lo, hi), j - 1};
        std::size_t previous = m;
        // keep is in index order, so skipping an index equal to the previous one removes every
        // repeat. A one-point run therefore adds just one point.
        for (std::size_t k : keep) {
            if (k == previous) continue;
            tx.push_back(x[k]);
            ty.push_back(y[k]);
            previous = k;
        }
        i = j;
    }
    GPL(static_cast<int>(tx.size()), tx, ty);
}

}  // namespace grafks

}  // namespace zeview::graphics
