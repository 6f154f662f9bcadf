// kg3d_draw.cpp: the end of a KG3D frame (the collected items sorted far to near by their
// keys and painted over one another through the kernel) and picking of a collected point.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <numeric>

#include "core/fio.hpp"
#include "core/series.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/kg3d.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// The most characters one text entry may draw.
constexpr std::size_t kKg3dDrawTextBuffer = 256;

// The screen points of an entry into the scratch arrays.
void gather(const Kg3dEntry& e) {
    // Entry point numbers count from 1, hence first - 1; the scratch arrays are grown first to
    // hold the entry's count.
    Kg3dLists& l = kg3d_lists();
    kg3dAllocateDrawArrays(e.count);
    for (int k = 0; k < e.count; ++k) {
        const Kg3dPoint& p = l.points[static_cast<std::size_t>(e.first - 1 + k)];
        l.x[static_cast<std::size_t>(k)] = p.sx;
        l.y[static_cast<std::size_t>(k)] = p.sy;
    }
}

// size carries the line width for segments and panels, the character height for texts and the
// centre coordinate for contours; attr2 is the marker type, the panel outline colour (drawn when
// not negative) or the contour outline.
void draw_entry(const Kg3dEntry& e, float size) {
    const Kg3dLists& l = kg3d_lists();
    switch (e.kind) {
    case kKg3dSegment:
        gather(e);
        GSPLCI(e.colour);
        GSLWSC(size);
        GPL(2, l.x, l.y);
        break;
    case kKg3dMarker:
        gather(e);
        GSPMCI(e.colour);
        GSFACI(e.colour);
        GSMK(e.attr2);
        GPM(1, l.x, l.y);
        break;
    case kKg3dPanel:
        gather(e);
        GSFACI(e.colour);
        GFA(e.count, l.x, l.y);
        if (e.attr2 >= 0) {
            GSPLCI(e.attr2);
            GSLWSC(size);
            GPL(e.count, l.x, l.y);
        }
        break;
    case kKg3dText: {
        if (e.count < 0) break;
        const Kg3dPoint& p = l.points[static_cast<std::size_t>(e.first - 1)];
        GSTXCI(e.colour);
        GSCHH(size);
        GSTXAL(e.attr2, e.attr3);
        // Texts of the layer's callers are far shorter than the buffer.
        const std::size_t n = std::min(static_cast<std::size_t>(e.count), kKg3dDrawTextBuffer);
        // chars_before is the offset of the entry's first character in the character list, set
        // when the text was collected.
        const std::string_view text(l.chars.data() + e.chars_before, n);
        dgText(p.sx, p.sy, text);
        break;
    }
    case kKg3dContour: {
        gather(e);
        std::array<float, 5> c{};
        const int n = std::min(e.count, static_cast<int>(c.size()));
        // These are the colour coordinates kg3dContourPanel recorded with its points; the colour
        // field holds the contour mode.
        for (int k = 0; k < n; ++k) c[static_cast<std::size_t>(k)] = l.points[static_cast<std::size_t>(e.first - 1 + k)].value;
        kg3d_draw_contour(l.x, l.y, c, n, e.colour, e.attr2, size);
        break;
    }
    case kKg3dArrow:
        gather(e);
        GSPLCI(e.colour);
        GSFACI(e.colour);
        GPL(2, l.x, l.y);
        kg3dArrowHead(std::span(l.x).first(2), std::span(l.y).first(2));
        break;
    default: break;
    }
}

}  // namespace

// The kernel colours are set to the pen for entries that do not set their own. After a fallback an
// overflow message is written, but what was collected is still drawn, in the order given by the
// sorted keys, and the workstation is updated in every case.
void kg3dDrawZbuf() {
    Kg3dState& s = kg3d_state();
    Kg3dLists& l = kg3d_lists();
    kg3dAllocateDrawArrays(5);
    GSFACI(s.pen);
    GSPMCI(s.pen);
    GSTXCI(s.pen);
    if (s.zbuffer) {
        if (s.fallback) core::write(6, msg::ERR_KG3D_OVERFLOW);
        const std::size_t n = static_cast<std::size_t>(s.entries);
        std::vector<int> order;
        bool sorted = false;
        try {
            order.resize(n);
            // Entry numbers 1..n, so order[i] - 1 indexes the entries.
            std::iota(order.begin(), order.end(), 1);
            core::SORTDX(std::span(l.keys).first(n), order);
            sorted = true;
        } catch (const std::bad_alloc&) {
            // The frame is lost, the run goes on.
            core::write(6, msg::ERR_KG3D_SORT);
        }
        for (std::size_t i = 0; sorted && i < n; ++i) {
            const float key = l.keys[i];
            // Items whose mean depth lies beyond the eye are left out in perspective.
            if (!s.parallel && key < 0.0F && std::fabs(key + 1.0F) > 0.00001F) continue;
            const std::size_t e = static_cast<std::size_t>(order[i] - 1);
            draw_entry(l.entries[e], l.sizes[e]);
        }
    }
    GUWK(s.wkid, 0);
}

// The nearest recorded point to (x, y) in screen units by squared distance, the first one winning
// a tie. Points at depth distance + 1, which come from window fractions and screen texts, are
// skipped. index counts from 1 and is 0 with zero coordinates when there is no point.
void kg3dPick(float x, float y, int& index, float& wx, float& wy, float& wz) {
    const Kg3dState& s = kg3d_state();
    const Kg3dLists& l = kg3d_lists();
    index = 0;
    float best = 1.0e20F;
    for (int i = 0; i < s.points; ++i) {
        const Kg3dPoint& p = l.points[static_cast<std::size_t>(i)];
        if (std::fabs(p.depth - (s.distance + 1.0F)) <= 0.00001F) continue;
        const float d2 = (p.sx - x) * (p.sx - x) + (p.sy - y) * (p.sy - y);
        if (d2 < best) {
            best = d2;
            index = i + 1;
        }
    }
    if (index == 0) {
        wx = wy = wz = 0.0F;
        return;
    }
    const Kg3dPoint& p = l.points[static_cast<std::size_t>(index - 1)];
    wx = p.x;
    wy = p.y;
    wz = p.z;
}

}  // namespace zeview::graphics
