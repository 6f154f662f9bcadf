// popup.cpp: the popup box of text lines drawn into the plot window at a world point, the
// line a later click hits, and small unreferenced helpers of the menu font and colours.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {

void gksPopupInit(float x, float y, int nlines, int ncols) {
    GksMenuRecords& m = menu_records();
    int px = 0, py = 0;
    glgksWorldToPixel(x, y, px, py);
    menu_detail::set_font_metrics();
    // Each popup draws from the bottom of the layer order again.
    m.menudepth = 0.0F;
    m.menudepthstep = 0.0005F;
    const int W = m.charw * (ncols + 1), H = m.lineh * nlines, ww = window_state().width;
    std::array<int, 4>& box = m.popup_box;
    if (px + W - 1 > ww) {
        box[0] = ww - W, box[2] = ww - 1;
    } else {
        box[0] = px, box[2] = px + W - 1;
    }
    if (py > H) {
        box[1] = py - H + 1, box[3] = py;
    } else {
        box[1] = 1, box[3] = H;
    }
    gksMenuDrawBox(box[0], box[1], box[2], box[3], 0.8F, 0.8F, 0.8F, 0);
    m.popup_line = 0;
    m.popup_nlines = nlines;
}

void gksPopupString(std::span<const int> line) {
    GksMenuRecords& m = menu_records();
    if (m.popup_line < 0) {
        core::write_list(6, "LOGIC ERROR in gksPopupString: gksPopupInit must be called first");
        return;
    }
    if (m.popup_line >= m.popup_nlines) {
        core::write_list(6, "LOGIC ERROR in  gksPopupString: nline=", m.popup_nlines, " but", m.popup_line + 1,
                         " strings specified");
    }
    gksMenuDrawCodes(line, m.popup_box[0] + m.charw / 2, m.popup_box[1] + m.charh + m.popup_line * m.lineh, 1);
    ++m.popup_line;
}

void gksPopupSelection(float x, float y, int& isel) {
    const GksMenuRecords& m = menu_records();
    isel = 0;
    if (m.popup_line < 0) {
        core::write_list(6, "LOGIC ERROR in gksPopupSelection: gksPopupInit must be called first");
        return;
    }
    // The click comes in the transformation current now; the box is kept in pixels, so a
    // transformation selected after the popup was drawn does not move it.
    float px = 0.0F, py = 0.0F;
    world_to_pixel_f(x, y, px, py);
    const std::array<int, 4>& b = m.popup_box;
    const float x1 = static_cast<float>(b[0]) - 0.5F, x2 = static_cast<float>(b[2]) + 0.5F;
    const float y1 = static_cast<float>(b[1]) - 0.5F, y2 = static_cast<float>(b[3]) + 0.5F;
    if (px < x1 || px > x2 || py < y1 || py > y2) return;
    const float span = static_cast<float>(b[3] - b[1]);
    const float f = span > 0.0F ? (py - static_cast<float>(b[1])) / span : 0.0F;
    isel = std::clamp(static_cast<int>(f * static_cast<float>(m.popup_nlines)) + 1, 1, std::max(m.popup_nlines, 1));
}

void gksMenuCharSize(int& h, int& w) {
    h = menu_records().charh;
    w = menu_records().charw;
}

void gksMenuContrastColour(const float rgb[3]) {
    const float v = menu_detail::light_colour({rgb[0], rgb[1], rgb[2]}) ? 0.0F : 1.0F;
    backend().color(v, v, v);
}

int gksMenuFitTail(std::span<const int> codes, int width) {
    const int n = codes.empty() ? 0 : std::clamp(codes[0], 0, static_cast<int>(codes.size()) - 1);
    if (n < 1) {
        if (width >= 0) return n + 1;
        return n + 2 <= 1 ? n + 2 : n + 4;
    }
    if (width == 0) return n + 3;
    if (width < 0) return n + 4;
    const GksMenuRecords& m = menu_records();
    int sum = 0;
    for (int k = n; k >= 1; --k) {
        sum += backend().bitmap_width(m.menufont, codes[static_cast<std::size_t>(k)] & 0xFF);
        if (k >= 2 && sum >= width) return sum == width ? k + 2 : k + 3;
        if (k == 1) return sum <= width ? 1 : 4;
    }
    return 1;
}

}  // namespace zeview::graphics
