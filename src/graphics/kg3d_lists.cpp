// kg3d_lists.cpp: the growing point, entry and character lists of KG3D and the primitives
// that fill them (lines, markers, panels, texts, arrows), drawn at once when the z-buffer
// mode is off or a list could not grow.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/kg3d.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

constexpr std::size_t kFirstCapacity = 100;
constexpr float kFrontKey = -1.0F;

// Makes room for one more record in the vectors of one list (size = capacity): 100 at the
// first add, then twice the capacity. A failure writes the message, sets the fallback and
// keeps the records there are; a full list in a frame that already fell back fails at once.
template <typename Grow>
bool make_room(int count, std::size_t capacity, std::string_view routine, Grow grow) {
    Kg3dState& s = kg3d_state();
    const Kg3dLists& l = kg3d_lists();
    if (capacity == 0) {
        try {
            if (kFirstCapacity > l.max_records) throw std::bad_alloc();
            grow(kFirstCapacity);
            return true;
        } catch (const std::bad_alloc&) {
            core::write(6, msg::ERR_KG3D_ALLOCATION, routine, 1);
            s.fallback = true;
            return false;
        }
    }
    if (s.fallback) return false;
    if (static_cast<std::size_t>(count) < capacity) return true;
    try {
        if (2 * capacity > l.max_records) throw std::bad_alloc();
        grow(2 * capacity);
        return true;
    } catch (const std::bad_alloc&) {
        core::write(6, msg::ERR_KG3D_ALLOCATION, routine, 0);
        s.fallback = true;
        return false;
    }
}

// The first point number of a call is the point count at its start, plus one.
struct Projected {
    int base = 0;          // point count before the call
    float depth_sum = 0.0F;
};

// Projects n vertices into the scratch arrays and records them as points.
Projected record_vertices(std::span<const float> xyz, int n) {
    Kg3dLists& l = kg3d_lists();
    Projected p{kg3d_state().points, 0.0F};
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const Vec3 w{xyz[3 * k], xyz[3 * k + 1], xyz[3 * k + 2]};
        float depth = 0.0F;
        kg3d_project(w, l.x[k], l.y[k], depth);
        p.depth_sum += depth;
        kg3d_record_point(w[0], w[1], w[2], l.x[k], l.y[k], depth);
    }
    return p;
}

// Window-fraction vertices: screen points of the front layer.
Projected record_fractions(std::span<const float> xy, int n) {
    const Kg3dState& s = kg3d_state();
    Kg3dLists& l = kg3d_lists();
    Projected p{s.points, 0.0F};
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        l.x[k] = -s.half_width + 2.0F * s.half_width * xy[2 * k];
        l.y[k] = -s.half_height + 2.0F * s.half_height * xy[2 * k + 1];
        kg3d_record_point(0.0F, 0.0F, 0.0F, l.x[k], l.y[k], s.distance + 1.0F);
    }
    return p;
}

// Collecting is on and every point of the call was recorded; otherwise the primitive is
// drawn at once (an entry never refers to a point that is missing).
bool collecting() {
    const Kg3dState& s = kg3d_state();
    return s.zbuffer && !s.fallback;
}

// Appends an entry; false when the list could not grow.
bool add_entry(const Kg3dEntry& e, float size, float key) {
    if (!kg3dAddZbufen()) return false;
    Kg3dLists& l = kg3d_lists();
    const std::size_t k = static_cast<std::size_t>(kg3d_state().entries - 1);
    l.entries[k] = e;
    l.sizes[k] = size;
    l.keys[k] = key;
    return true;
}

void add_line_entries(const Projected& p, int n, int m, bool front) {
    const Kg3dState& s = kg3d_state();
    const Kg3dLists& l = kg3d_lists();
    const auto depth = [&](int i) { return l.points[static_cast<std::size_t>(p.base + i - 1)].depth; };
    if (m >= 0 && n > 1) {
        if (collecting()) {
            for (int k = 1; k < n; ++k) {
                const float key = front ? kFrontKey : s.distance - 0.5F * (depth(k) + depth(k + 1));
                if (!add_entry({kKg3dSegment, 2, p.base + k, s.pen, s.marker_type, 0, 0}, s.line_width, key)) break;
            }
        }
        if (!collecting()) GPL(n, l.x, l.y);
    }
    if (m == 0) return;
    const int step = std::abs(m);
    for (int i = front ? 1 : step; i <= n; i += step) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        if (collecting()) {
            const float key = front ? kFrontKey : s.distance - depth(i);
            if (add_entry({kKg3dMarker, 1, p.base + i, s.pen, s.marker_type, 0, 0}, 0.0F, key)) continue;
        }
        GPM(1, std::span(l.x).subspan(k, 1), std::span(l.y).subspan(k, 1));
    }
}

// The count of a text by the self-counting rule; below 1 nothing is drawn.
int text_count(std::string_view text, int count) {
    if (count < 0) return 0;
    if (count == 0 || count == 100) return dgTextLength(text);
    return std::min(count, static_cast<int>(text.size()));
}

// A text entry after its characters: when a character slot cannot be had, the slots taken
// are given back and no entry is made.
bool add_text_entry(std::string_view text, int anchor, float height, float key) {
    Kg3dState& s = kg3d_state();
    const int before = s.characters;
    for (char c : text) {
        if (!kg3dAddZbuftx()) {
            s.characters = before;
            return false;
        }
        kg3d_lists().chars[static_cast<std::size_t>(s.characters - 1)] = c;
    }
    const int n = static_cast<int>(text.size());
    if (add_entry({kKg3dText, n, anchor, s.pen, s.align_h, s.align_v, before}, height, key)) return true;
    s.characters = before;
    return false;
}

void draw_text_now(float x, float y, float height, std::string_view text) {
    GSCHH(height);
    dgText(x, y, text);
}

}  // namespace

bool kg3dAddZbufpt() {
    Kg3dState& s = kg3d_state();
    Kg3dLists& l = kg3d_lists();
    if (!make_room(s.points, l.points.size(), "kg3dAddZbufpt", [&](std::size_t c) { l.points.resize(c); })) return false;
    l.points[static_cast<std::size_t>(s.points)] = Kg3dPoint{};
    ++s.points;
    return true;
}

bool kg3dAddZbufen() {
    Kg3dState& s = kg3d_state();
    Kg3dLists& l = kg3d_lists();
    const auto grow = [&](std::size_t c) {
        // All three or none: the entries keep their storage when one fails.
        std::vector<Kg3dEntry> e(l.entries);
        std::vector<float> z(l.sizes), k(l.keys);
        e.resize(c);
        z.resize(c);
        k.resize(c);
        l.entries.swap(e);
        l.sizes.swap(z);
        l.keys.swap(k);
    };
    if (!make_room(s.entries, l.entries.size(), "kg3dAddZbufen", grow)) return false;
    const std::size_t k = static_cast<std::size_t>(s.entries);
    l.entries[k] = Kg3dEntry{};
    l.sizes[k] = 0.0F;
    l.keys[k] = 0.0F;
    ++s.entries;
    return true;
}

bool kg3dAddZbuftx() {
    Kg3dState& s = kg3d_state();
    Kg3dLists& l = kg3d_lists();
    if (!make_room(s.characters, l.chars.size(), "kg3dAddZbuftx", [&](std::size_t c) { l.chars.resize(c); })) return false;
    ++s.characters;
    return true;
}

void kg3d_panel_now(int n, int fill, int outline) {
    const Kg3dState& s = kg3d_state();
    const Kg3dLists& l = kg3d_lists();
    if (fill >= 0) {
        if (fill != s.pen) GSFACI(fill);
        GFA(n, l.x, l.y);
        if (fill != s.pen) GSFACI(s.pen);
    }
    if (outline >= 0) {
        GSPLCI(outline);
        GPL(n, l.x, l.y);
        GSPLCI(s.pen);
    }
}

bool kg3d_record_point(float x, float y, float z, float sx, float sy, float depth, float value) {
    if (!kg3dAddZbufpt()) return false;
    kg3d_lists().points[static_cast<std::size_t>(kg3d_state().points - 1)] = {x, y, z, sx, sy, depth, value};
    return true;
}

void kg3dAllocateDrawArrays(int count) {
    Kg3dLists& l = kg3d_lists();
    if (count <= static_cast<int>(l.x.size())) return;
    l.x.assign(static_cast<std::size_t>(count), 0.0F);
    l.y.assign(static_cast<std::size_t>(count), 0.0F);
}

void kg3dLine(std::span<const float> xyz, int n, int m) {
    n = std::min(n, static_cast<int>(xyz.size() / 3));
    if (n < 1) return;
    kg3dAllocateDrawArrays(n);
    const Projected p = record_vertices(xyz, n);
    add_line_entries(p, n, m, false);
}

void kg3dLine2D(std::span<const float> xy, int n, int m) {
    n = std::min(n, static_cast<int>(xy.size() / 2));
    if (n < 1) return;
    kg3dAllocateDrawArrays(n);
    const Projected p = record_fractions(xy, n);
    add_line_entries(p, n, m, true);
}

void kg3dPanel(std::span<const float> xyz, int n, int outline) {
    n = std::min(n, static_cast<int>(xyz.size() / 3));
    // Fewer than three vertices bound no area.
    if (n < 3) return;
    kg3dAllocateDrawArrays(n);
    const Kg3dState& s = kg3d_state();
    const Projected p = record_vertices(xyz, n);
    const int fill = kg3d_fill_colour(xyz, n);
    if (collecting()) {
        const float key = s.distance - p.depth_sum / static_cast<float>(n);
        if (add_entry({kKg3dPanel, n, p.base + 1, fill, outline, 0, 0}, s.line_width, key)) return;
    }
    kg3d_panel_now(n, fill, outline);
}

void kg3dPanel2D(std::span<const float> xy, int n, int outline) {
    n = std::min(n, static_cast<int>(xy.size() / 2));
    if (n < 3) return;
    kg3dAllocateDrawArrays(n);
    const Kg3dState& s = kg3d_state();
    const Projected p = record_fractions(xy, n);
    if (collecting() && add_entry({kKg3dPanel, n, p.base + 1, s.pen, outline, 0, 0}, s.line_width, kFrontKey)) return;
    kg3d_panel_now(n, gks_state().fill_ci, outline);
}

void kg3dText(std::string_view text, int count, const Vec3& at) {
    const int n = text_count(text, count);
    if (n < 1) return;
    const Kg3dState& s = kg3d_state();
    float x = 0.0F, y = 0.0F, depth = 0.0F;
    kg3d_project(at, x, y, depth);
    kg3d_record_point(at[0], at[1], at[2], x, y, depth);
    const float height = s.text_height * 2.0F * s.half_height;
    const std::string_view chars = text.substr(0, static_cast<std::size_t>(n));
    if (collecting() && add_text_entry(chars, s.points, height, s.distance - depth)) return;
    draw_text_now(x, y, height, chars);
}

void kg3dScreenText(std::string_view text, int count, float fx, float fy) {
    const int n = text_count(text, count);
    if (n < 1) return;
    const Kg3dState& s = kg3d_state();
    const float x = -s.half_width + 2.0F * s.half_width * fx;
    const float y = -s.half_height + 2.0F * s.half_height * fy;
    const float height = s.text_height * 2.0F * s.half_height;
    const std::string_view chars = text.substr(0, static_cast<std::size_t>(n));
    if (collecting() && kg3d_record_point(0.0F, 0.0F, 0.0F, x, y, s.distance + 1.0F) &&
        add_text_entry(chars, s.points, height, kFrontKey)) {
        return;
    }
    draw_text_now(x, y, height, chars);
}

float kg3dScreenTextWidth(std::string_view text) {
    const Kg3dState& s = kg3d_state();
    if (s.half_width <= 0.0F || text.find_first_not_of(' ') == std::string_view::npos) return 0.0F;
    GksState& g = gks_state();
    const float saved = g.char_height;
    GSCHH(s.text_height * 2.0F * s.half_height);
    int error = 0;
    float cpx = 0.0F, cpy = 0.0F, xe[4], ye[4];
    dgTextExtent(grafks_state().wkid, 0.0F, 0.0F, text, error, cpx, cpy, xe, ye);
    g.char_height = saved;
    return std::fabs(xe[1] - xe[0]) / (2.0F * s.half_width);
}

void kg3dArrow(std::span<const float> xyz) {
    if (xyz.size() < 6) return;
    kg3dAllocateDrawArrays(4);
    const Kg3dState& s = kg3d_state();
    const Projected p = record_vertices(xyz, 2);
    if (collecting() &&
        add_entry({kKg3dArrow, 2, p.base + 1, s.pen, s.marker_type, 0, 0}, s.line_width, s.distance - 0.5F * p.depth_sum)) {
        return;
    }
    const Kg3dLists& l = kg3d_lists();
    GPL(2, l.x, l.y);
    kg3dArrowHead(l.x, l.y);
}

void kg3dArrowHead(std::span<const float> x, std::span<const float> y) {
    if (x.size() < 2 || y.size() < 2) return;
    const float dx = x[1] - x[0];
    const float dy = y[1] - y[0];
    const std::array<float, 3> tx{x[1], x[0] + 0.8F * dx + 0.1F * dy, x[0] + 0.8F * dx - 0.1F * dy};
    const std::array<float, 3> ty{y[1], y[0] + 0.8F * dy - 0.1F * dx, y[0] + 0.8F * dy + 0.1F * dx};
    GFA(3, tx, ty);
}

}  // namespace zeview::graphics
