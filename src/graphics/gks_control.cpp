// gks_control.cpp: the kernel's operating states, the one workstation, the normalisation
// transformations, the workstation window and viewport, inquiries, text geometry and the
// conversion of a window pixel back to world coordinates.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// The single-precision pi of the kernel's angle conversions, one step below the nearest.
constexpr float kPi = 3.1415925F;

bool settable_transformation(int n, std::string_view routine) {
    if (n >= 1 && n <= kTransformations) return true;
    core::write(6, msg::ERR_TRANSFORMATION, routine, n);
    return false;
}

void activate() {
    backend().pop_window();
    gks_state().op_state = 3;
}

}  // namespace

void GOPKS(int, int) { gks_state().op_state = 1; }

void GOPWK(int, int, int) {
    GksState& g = gks_state();
    const GksWindowState& ws = window_state();
    g.op_state = 2;
    g.transformation = 1;
    for (int n = 0; n <= kTransformations; ++n) {
        g.window[n] = {0.0F, 1.0F, 0.0F, 1.0F};
        g.viewport[n] = {0.0F, 1.0F, 0.0F, 1.0F};
        g.fx[n] = 1.0F;
        g.fy[n] = 1.0F;
    }
    g.ws_window = {0.0F, 1.0F, 0.0F, 1.0F};
    const float s = static_cast<float>(std::min(ws.width, ws.height));
    g.ws_viewport = {0.0F, s, 0.0F, s};
    g.polyline_ci = g.text_ci = g.marker_ci = g.fill_ci = 1;
    g.line_width = 1.0F;
    g.line_style = 0;
    g.clip = true;
    g.marker_type = 0;
    g.marker_size = 1.0F;
    g.char_height = 0.14F;
    g.up_x = 0.0F;
    g.up_y = 1.0F;
    g.text_angle = 0.0F;
    g.align_h = 0;
    g.align_v = 0;
}

void GACWK(int) { activate(); }
void GDAWK(int) { gks_state().op_state = 2; }
void GCLWK(int) { gks_state().op_state = 1; }
void GCLKS() { gks_state().op_state = 0; }
void GCLRWK(int, int) { backend().clear(); }

void GUWK(int, int) {
    const GksWindowState& ws = window_state();
    if (!ws.double_buffer) {
        backend().flush();
        return;
    }
    if (ws.dump_only || ws.dump_pending) {
        GksDumpState& ds = dump_state();
        // A frame that cannot be read (the window not yet at its new size) leaves none
        // kept: an earlier one is not the picture of this plot.
        const bool read = backend().read_pixels(ws.width, ws.height, false, ds.frame);
        ds.frame_width = read ? ws.width : 0;
        ds.frame_height = read ? ws.height : 0;
    }
    backend().swap_buffers();
}

void GQOPS(int& state) { state = gks_state().op_state; }

void GSELNT(int n) {
    if (n < 0 || n > kTransformations) {
        core::write(6, msg::ERR_TRANSFORMATION, "GSELNT", n);
        return;
    }
    gks_state().transformation = n;
}

void GQCNTN(int& error, int& n) {
    error = 0;
    n = gks_state().transformation;
}

void GQNT(int n, int& error, float window[4], float viewport[4]) {
    error = 0;
    if (n < 0 || n > kTransformations) {
        error = 50;  // the GKS number of a transformation outside the table
        return;
    }
    const GksState& g = gks_state();
    std::copy(g.window[n].begin(), g.window[n].end(), window);
    std::copy(g.viewport[n].begin(), g.viewport[n].end(), viewport);
}

void GSWN(int n, float xmin, float xmax, float ymin, float ymax) {
    if (n < 0 || !settable_transformation(n, "GSWN")) return;
    GksState& g = gks_state();
    g.window[n] = {xmin, xmax, ymin, ymax};
    // Only the transformation set last keeps a reversed direction.
    g.fx.fill(1.0F);
    g.fy.fill(1.0F);
    if (xmin > xmax) g.fx[n] = -1.0F;
    if (ymin > ymax) g.fy[n] = -1.0F;
}

void GSVP(int n, float xmin, float xmax, float ymin, float ymax) {
    if (n < 0 || !settable_transformation(n, "GSVP")) return;
    gks_state().viewport[n] = {xmin, xmax, ymin, ymax};
}

void GSWKWN(int, float xmin, float xmax, float ymin, float ymax) {
    // An empty or reversed range leaves no aspect ratio to fit: refused, the run goes on.
    if (!(xmax > xmin) || !(ymax > ymin)) {
        core::write(6, msg::ERR_GSWKWN_WINDOW);
        return;
    }
    GksState& g = gks_state();
    const GksWindowState& ws = window_state();
    g.ws_window = {xmin, xmax, ymin, ymax};
    const float w = static_cast<float>(ws.width);
    const float h = static_cast<float>(ws.height);
    const float a = (ymax - ymin) / (xmax - xmin);
    if (a > h / w) g.ws_viewport = {0.0F, h / a, 0.0F, h};
    else g.ws_viewport = {0.0F, w, 0.0F, a * w};
}

void GSWKVP(int, float xmin, float xmax, float ymin, float ymax) { gks_state().ws_viewport = {xmin, xmax, ymin, ymax}; }

void GQDSP(int, int& error, int& units, float& dx, float& dy, int& ix, int& iy) {
    const GksWindowState& ws = window_state();
    error = 0;
    units = 1;
    ix = ws.width;
    iy = ws.height;
    dx = static_cast<float>(ws.width);
    dy = static_cast<float>(ws.height);
}

void GSCHH(float height) { gks_state().char_height = height; }

void GSCHUP(float ux, float uy) {
    const float r = std::sqrt(ux * ux + uy * uy);
    if (r == 0.0F) return;
    GksState& g = gks_state();
    g.up_x = ux / r;
    g.up_y = uy / r;
    g.text_angle = 90.0F - std::atan2(uy, ux) * 180.0F / kPi;
}

void GSCHXP(float) {}
void GSTXFP(int, int) {}
void GSTXP(int) {}

void glgksOpen(int option, int& wkid, int& conid, int& type) {
    GksState& g = gks_state();
    switch (option) {
    case 1: g.device_ids = {1, 1, 1}; break;
    case 2:
        if (g.op_state == 0) g.op_state = 1;
        if (g.op_state < 2) GOPWK(0, 0, 0);
        activate();
        backend().clear();
        break;
    case 4: g.op_state = 2; break;
    default: break;
    }
    wkid = g.device_ids[0];
    conid = g.device_ids[1];
    type = g.device_ids[2];
}

void glgksPixelToWorld(int ix, int iy, float& x, float& y) {
    const GksState& g = gks_state();
    const auto& p = g.ws_viewport;
    const auto& k = g.ws_window;
    const auto& v = g.viewport[g.transformation];
    const auto& w = g.window[g.transformation];
    const float tx = (static_cast<float>(ix) - p[0]) / (p[1] - p[0]);
    const float ty = (p[3] - static_cast<float>(iy)) / (p[3] - p[2]);
    const float ndcx = k[0] + tx * (k[1] - k[0]);
    const float ndcy = k[2] + ty * (k[3] - k[2]);
    x = w[0] + (ndcx - v[0]) / (v[1] - v[0]) * (w[1] - w[0]);
    y = w[2] + (ndcy - v[2]) / (v[3] - v[2]) * (w[3] - w[2]);
}

bool glgksPointInPolygon(int n, std::span<const float> x, std::span<const float> y, float px, float py) {
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size()});
    if (m == 0) return false;
    // The polygon is taken as closed. A point on an edge or a vertex counts as inside; a
    // right angle at the point is an ordinary angle.
    double sum = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t j = (k + 1) % m;
        const double ax = static_cast<double>(x[k]) - px;
        const double ay = static_cast<double>(y[k]) - py;
        const double bx = static_cast<double>(x[j]) - px;
        const double by = static_cast<double>(y[j]) - py;
        const double cross = ax * by - ay * bx;
        const double dot = ax * bx + ay * by;
        if (cross == 0.0 && dot <= 0.0) return true;
        sum += std::atan2(cross, dot);
    }
    return std::fabs(sum) > 1.0;
}

}  // namespace zeview::graphics
