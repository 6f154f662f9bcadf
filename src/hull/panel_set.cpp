// panel_set.cpp: the hull panel set and its building: AddQuadPanels for elements of a
// vertex table, PanelizeComponents for the cells of the component grids.
#include <algorithm>

#include "hull/panelization.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// Whether the selection (or the types-7-and-8 flag) takes a component of type `code`, and
// whether its panels get their waterline row numbers.
bool selected(int selection, int code, bool types78) {
    // Types 7 and 8 are taken whenever types78 is set, whatever the selection.
    if (types78 && (code == 7 || code == 8)) return true;
    switch (selection) {
    case 0: return code == 0 || code == 2;
    case 1: return code == 0 || code == 1 || code == 2;
    case 2: return false;
    case 3: return code == 3;
    case 4: return code == 4;
    // A selection of 5 or more takes only the component type equal to it; a negative selection
    // takes nothing.
    default: return selection >= 5 && code == selection;
    }
}
// Only selections 0, 2 and 4 number waterline rows; selection 2 takes no components, so rows
// appear only with 0 and 4.
bool with_rows(int selection) { return selection == 0 || selection == 2 || selection == 4; }

}  // namespace

// Sizes the arrays to needed clamped into [0, capacity]. For example, 12000 needed with capacity
// 9000 gives 9000 slots, and 0 or less gives none. The count restarts at 0.
void HullPanelSet::start(long long needed) {
    count = 0;
    const auto n = static_cast<std::size_t>(std::clamp<long long>(needed, 0, capacity));
    vertices.resize(n);
    props.resize(n);
    records.resize(n);
}

// The count rises before the capacity test, so it keeps counting past the capacity for the
// overflow message. The arrays grow here when start reserved fewer slots than are used.
int HullPanelSet::add() {
    ++count;
    if (count > capacity) return -1;
    const auto slot = static_cast<std::size_t>(count - 1);
    if (slot >= vertices.size()) {
        vertices.resize(slot + 1);
        props.resize(slot + 1);
        records.resize(slot + 1);
    }
    return static_cast<int>(slot);
}

long long PanelCount(const HullGeometry& g, int selection, bool types78) {
    // Element panels count as nelem, limited to the elements span and never below 0.
    long long n = std::max(0, std::min(g.nelem, static_cast<int>(g.elements.size())));
    for (int c = 0; c < components(g); ++c) {
        const auto ic = static_cast<std::size_t>(c);
        if (!selected(selection, g.KCTYPE[ic], types78)) continue;
        const long long ns = std::clamp(g.KSTA[ic], 0, config::MAXSTA), nw = std::clamp(g.KWL[ic], 0, config::MAXWL);
        // A grid of ns stations by nw waterline points gives (ns - 1)(nw - 1) cells; for example,
        // 5 by 4 gives 12. With fewer than two of either, it gives none.
        if (ns > 1 && nw > 1) n += (ns - 1) * (nw - 1);
    }
    return n;
}

void AddQuadPanels(std::span<const config::Corners> corners, std::span<const config::Point3> table, int option,
                   int selection, HullPanelSet& set, const Placing& place, bool properties) {
    // A selection of 3 or more adds no element panels.
    if (selection >= 3) return;
    const int nv = static_cast<int>(table.size());
    int i = 0;
    for (const config::Corners& e : corners) {
        // i advances for every element, even one past the capacity, so a record's number is always
        // the element's position in corners.
        ++i;
        const int p = set.add();
        // A panel past the capacity is counted by add but not stored.
        if (p < 0) continue;
        const auto ip = static_cast<std::size_t>(p);
        set.records[ip] = {0, 0, 0, i, 0, 0, 1};
        Quad& q = set.vertices[ip];
        for (int k = 0; k < 4; ++k) {
            const int n = e[static_cast<std::size_t>(k)];
            // A node number outside 1..nv takes the point {0, 0, 0} before placing.
            const config::Point3 v = detail::placed(place, n >= 1 && n <= nv ? table[static_cast<std::size_t>(n - 1)] : config::Point3{});
            std::copy(v.begin(), v.end(), q.begin() + 3 * k);
        }
        if (properties) PanelProperties(option, q, set.props[ip]);
    }
}

void PanelizeComponents(const HullGeometry& g, bool types78, std::span<const int> tags, std::span<const int> bodies,
                        int option, int selection, HullPanelSet& set, const Placing& place, bool properties) {
    for (int c = 0; c < components(g); ++c) {
        const auto ic = static_cast<std::size_t>(c);
        if (!selected(selection, g.KCTYPE[ic], types78)) continue;
        const config::ComponentPoints& P = g.XYZ[ic];
        const int ns = std::clamp(g.KSTA[ic], 0, config::MAXSTA), nw = std::clamp(g.KWL[ic], 0, config::MAXWL);
        const int tag = ic < tags.size() ? tags[ic] : 0;
        const int body = ic < bodies.size() ? bodies[ic] : 1;
        for (int i = 1; i < ns; ++i) {
            for (int j = 1; j < nw; ++j) {
                const int p = set.add();
                if (p < 0) continue;
                const auto ip = static_cast<std::size_t>(p);
                auto at = [&](int st, int wl) { return detail::placed(place, {P(1, st, wl), P(2, st, wl), P(3, st, wl)}); };
                int row = 0;
                if (with_rows(selection)) {
                    auto z = [&](int st, int wl) { return at(st, wl)[2]; };
                    // Rows come from the placed heights, over nw - 1 strips.
                    row = detail::EndWaterlineRow(nw - 1, i, j, z);
                }
                set.records[ip] = {tag, row, c + 1, i, j, 0, body};
                Quad& q = set.vertices[ip];
                // Corners follow the header's order: V1 = P(i, j), V2 = P(i, j+1), V3 = P(i+1,
                // j+1), V4 = P(i+1, j). This makes the right-hand normal point into the hull.
                const int st[4] = {i, i, i + 1, i + 1}, wl[4] = {j, j + 1, j + 1, j};
                for (int k = 0; k < 4; ++k) {
                    const Vec3 v = at(st[k], wl[k]);
                    std::copy(v.begin(), v.end(), q.begin() + 3 * k);
                }
                if (properties) PanelProperties(option, q, set.props[ip]);
            }
        }
    }
}

void BuildHullPanelSet(const HullGeometry& g, int selection, bool types78, HullPanelSet& set, bool properties) {
    set.start(PanelCount(g, selection, types78));
    const auto nelem = static_cast<std::size_t>(std::clamp(g.nelem, 0, static_cast<int>(g.elements.size())));
    const auto nnode = static_cast<std::size_t>(std::clamp(g.nnode, 0, static_cast<int>(g.nodes.size())));
    // Element panels whatever the selection: the set always begins with them.
    AddQuadPanels(g.elements.first(nelem), g.nodes.first(nnode), 0, 1, set, {}, properties);
    // Empty tag and body spans give every component tag 0 and body 1.
    PanelizeComponents(g, types78, {}, {}, 0, selection, set, {}, properties);
}

}  // namespace zeview::hull
