// reflections.cpp: RFLPNL and RFLPNL2 (on a list of panels), the mirror panel of every panel
// of the first half of a panel set symmetric about y = 0, with warnings for reflections
// missing or misplaced.
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

// ipndat holds 7 ints per panel. Entry 3 groups the panels, and entries 4 and 5 place a panel
// within its group. irefl receives the partner's panel number, or 0 when none is found.
void RFLPNL(int n, std::span<const int> ipndat, std::span<const float> rcl, std::span<int> irefl) {
    n = std::clamp(n, 0, static_cast<int>(std::min({ipndat.size() / 7, rcl.size() / 3, irefl.size()})));
    if (n < 1) return;
    auto rec = [&](int p, int k) { return ipndat[7 * static_cast<std::size_t>(p - 1) + static_cast<std::size_t>(k - 1)]; };
    auto at = [&](int p) { return rcl.data() + 3 * (p - 1); };
    auto mirror = [&](int a, int b) {
        const float* pa = at(a);
        const float* pb = at(b);
        // Squared distance between a and b reflected in y = 0; it is 0 for an exact mirror pair.
        return (pb[0] - pa[0]) * (pb[0] - pa[0]) + (pb[1] + pa[1]) * (pb[1] + pa[1]) + (pb[2] - pa[2]) * (pb[2] - pa[2]);
    };
    auto incorrect = [&](int a, int b) {
        core::write(6, "(A)", msg::WRN242_INCORRECT);
        core::write(6, msg::WRN242_DATA, a, at(a)[0], at(a)[1], at(a)[2], b, at(b)[0], at(b)[1], at(b)[2]);
    };
    int ne = 0;
    // The leading run of panels whose entry 1 is 0 forms ne. When the last panel's entry 1 is also
    // 0, all n are taken without checking those between.
    if (rec(1, 1) == 0) {
        if (rec(n, 1) == 0) {
            ne = n;
        } else {
            while (ne < n && rec(ne + 1, 1) == 0) ++ne;
        }
    }
    // Panel k of that run pairs with h+k by position alone. With an odd ne, the last panel of the
    // run gets no irefl.
    const int h = ne / 2;
    for (int k = 1; k <= h; ++k) {
        irefl[static_cast<std::size_t>(k - 1)] = h + k;
        if (mirror(k, h + k) > 1e-8F) incorrect(k, h + k);
    }
    if (ne >= n) return;
    std::vector<int> list;
    std::map<int, std::array<int, 2>> range;   // smallest and largest first index per component
    for (int p = ne + 1; p <= n; ++p) {
        const int c = rec(p, 3), i = rec(p, 4);
        // A group starts whenever entry 3 changes from the previous panel. A value that returns
        // later restarts its range and is listed again.
        if (p == ne + 1 || c != rec(p - 1, 3)) {
            list.push_back(c);
            range[c] = {i, i};
        } else {
            range[c][0] = std::min(range[c][0], i);
            range[c][1] = std::max(range[c][1], i);
        }
    }
    std::map<int, int> partner;
    const auto m = list.size();
    // The first group pairs with the last, the second with the second-last, and so on; an odd
    // middle group has no partner.
    for (std::size_t j = 0; j < m / 2; ++j) partner[list[j]] = list[m - 1 - j];
    const int mid = ne + (n - ne) / 2;
    for (int i = ne + 1; i <= mid; ++i) {
        // d counts up from the group's smallest index, and the match counts down from the
        // partner's largest. With a range of 1 to 8, index 3 gives d 2 and looks for 8-2 = 6.
        const int c = rec(i, 3), d = rec(i, 4) - range[c][0], q = rec(i, 5);
        const auto pc = partner.find(c);
        int best = 0;
        float dbest = 0.0F;
        if (pc != partner.end()) {
            const int top = range[pc->second][1];
            for (int j = mid + 1; j <= n; ++j) {
                if (rec(j, 3) != pc->second || top - rec(j, 4) != d || rec(j, 5) != q) continue;
                const float dj = mirror(i, j);
                // The nearest mirror is kept; on a tie the first one found stays.
                if (best == 0 || dj < dbest) best = j, dbest = dj;
            }
        }
        irefl[static_cast<std::size_t>(i - 1)] = best;
        if (best == 0) {
            core::write(6, msg::WRN242_NOT_FOUND, msg::WRN242_NOT_FOUND_TEXT, i);
        } else if (dbest > 1e-8F) {
            incorrect(i, best);
        }
    }
}

// list gives panel numbers, each clamped to 1..panels. irefl receives positions in list rather
// than panel numbers, so the first half of the list is matched against the second.
void RFLPNL2(int n, std::span<const int> list, std::span<const int> ipndat, std::span<const float> rcl,
             std::span<int> irefl) {
    n = std::clamp(n, 0, static_cast<int>(std::min(list.size(), irefl.size())));
    const int panels = static_cast<int>(std::min(ipndat.size() / 7, rcl.size() / 3));
    auto panel = [&](int b) { return std::clamp(list[static_cast<std::size_t>(b - 1)], 1, std::max(panels, 1)); };
    auto rec = [&](int k, int r) { return ipndat[7 * static_cast<std::size_t>(k - 1) + static_cast<std::size_t>(r - 1)]; };
    auto at = [&](int k) { return rcl.data() + 3 * (k - 1); };
    if (n < 1 || panels < 1) return;
    struct Component {
        int pmin = 0, pmax = 0, qmin = 0, qmax = 0;
        std::array<float, 2> A{}, B{};
    };
    std::map<int, Component> comp;
    std::vector<int> order;
    for (int b = 1; b <= n; ++b) {
        const int k = panel(b), c = rec(k, 3), p = rec(k, 4), q = rec(k, 5);
        const std::array<float, 2> xy{at(k)[0], at(k)[1]};
        if (b == 1 || c != rec(panel(b - 1), 3)) {
            order.push_back(c);
            comp[c] = {p, p, q, q, xy, xy};
            continue;
        }
        Component& e = comp[c];
        e.pmin = std::min(e.pmin, p), e.pmax = std::max(e.pmax, p);
        e.qmin = std::min(e.qmin, q), e.qmax = std::max(e.qmax, q);
        // A and B follow the corner panels at (pmin, qmin) and (pmax, qmin). Since the limits are
        // updated first, a panel that lowers them becomes the new corner.
        if (p == e.pmin && q == e.qmin) {
            e.A = xy;
            if (p == e.pmax) e.B = xy;
        } else if (p == e.pmax && q == e.qmin) {
            e.B = xy;
        }
    }
    std::map<int, int> partner;
    const std::size_t m = order.size(), h = m / 2;
    for (std::size_t a = 0; a < h; ++a) {
        for (std::size_t b = h; b < m; ++b) {
            const auto& A = comp[order[a]].A;
            const auto& B = comp[order[b]].B;
            // Groups pair when one's A mirrors the other's B in y = 0, within 1e-6 squared, using
            // x and y only.
            if ((A[0] - B[0]) * (A[0] - B[0]) + (A[1] + B[1]) * (A[1] + B[1]) <= 1e-6F) {
                partner[order[a]] = order[b];
                partner[order[b]] = order[a];
            }
        }
    }
    for (int i = 1; i <= n / 2; ++i) {
        const int k = panel(i), c = rec(k, 3);
        irefl[static_cast<std::size_t>(i - 1)] = 0;
        const int d = rec(k, 4) - comp[c].pmin, q = rec(k, 5);
        const auto pc = partner.find(c);
        int found = 0;
        if (pc != partner.end()) {
            for (int j = n / 2 + 1; j <= n; ++j) {
                const int kj = panel(j);
                // Each match overwrites found, so the last one in the list is kept.
                if (rec(kj, 3) == pc->second && comp[pc->second].pmax - rec(kj, 4) == d && rec(kj, 5) == q) found = j;
            }
        }
        if (found == 0) {
            // The warning gives the panel number k rather than the list position.
            core::write(6, msg::WRN242_NOT_FOUND, msg::WRN242_NOT_FOUND_TEXT, k);
            continue;
        }
        irefl[static_cast<std::size_t>(i - 1)] = found;
        const int kj = panel(found);
        const float* a = at(k);
        const float* b = at(kj);
        const float dist = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] + a[1]) * (b[1] + a[1]) + (b[2] - a[2]) * (b[2] - a[2]);
        if (dist > 1e-6F) {
            core::write(6, "(A)", msg::WRN242_INCORRECT);
            core::write(6, msg::WRN242_DATA2, i, k, a[0], a[1], a[2], found, kj, b[0], b[1], b[2]);
        }
    }
}

}  // namespace zeview::panelgen
