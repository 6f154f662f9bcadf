// reflections.cpp: RFLPNL, the mirror panel of every panel of the first half of a panel set
// symmetric about y = 0, with warnings for reflections missing or misplaced.
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

void RFLPNL(int n, std::span<const int> ipndat, std::span<const float> rcl, std::span<int> irefl) {
    n = std::clamp(n, 0, static_cast<int>(std::min({ipndat.size() / 7, rcl.size() / 3, irefl.size()})));
    if (n < 1) return;
    auto rec = [&](int p, int k) { return ipndat[7 * static_cast<std::size_t>(p - 1) + static_cast<std::size_t>(k - 1)]; };
    auto at = [&](int p) { return rcl.data() + 3 * (p - 1); };
    auto mirror = [&](int a, int b) {
        const float* pa = at(a);
        const float* pb = at(b);
        return (pb[0] - pa[0]) * (pb[0] - pa[0]) + (pb[1] + pa[1]) * (pb[1] + pa[1]) + (pb[2] - pa[2]) * (pb[2] - pa[2]);
    };
    auto incorrect = [&](int a, int b) {
        core::write(6, "(A)", msg::WRN242_INCORRECT);
        core::write(6, msg::WRN242_DATA, a, at(a)[0], at(a)[1], at(a)[2], b, at(b)[0], at(b)[1], at(b)[2]);
    };
    int ne = 0;
    if (rec(1, 1) == 0) {
        if (rec(n, 1) == 0) {
            ne = n;
        } else {
            while (ne < n && rec(ne + 1, 1) == 0) ++ne;
        }
    }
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
    for (std::size_t j = 0; j < m / 2; ++j) partner[list[j]] = list[m - 1 - j];
    const int mid = ne + (n - ne) / 2;
    for (int i = ne + 1; i <= mid; ++i) {
        const int c = rec(i, 3), d = rec(i, 4) - range[c][0], q = rec(i, 5);
        const auto pc = partner.find(c);
        int best = 0;
        float dbest = 0.0F;
        if (pc != partner.end()) {
            const int top = range[pc->second][1];
            for (int j = mid + 1; j <= n; ++j) {
                if (rec(j, 3) != pc->second || top - rec(j, 4) != d || rec(j, 5) != q) continue;
                const float dj = mirror(i, j);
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

}  // namespace zeview::panelgen
