// panel_utilities.cpp: small routines around the panel arrays: the aspect-ratio warning
// (CHKASPR), panel weights by component kind (PNLWGT), the neighbour links as a plot file
// (WRTNAB), the panels of one panelization matched to those of another (PNLMAP, PNLMAPI)
// and the linear resampling of a pair of value arrays (RSMPXY).
#include <algorithm>
#include <array>
#include <cstddef>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/plotfit.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// N panels fit arrays holding ROOM; otherwise a message naming ROUTINE on UNIT.
bool panels_fit(int unit, std::string_view routine, long long n, std::size_t room) {
    // Returns true when N fits in ROOM. A count of zero or below always passes. Both numbers go to
    // the message as long long, so a room larger than int range still prints.
    if (n <= static_cast<long long>(room)) return true;
    core::write(unit, msg::PANEL_ARRAYS_SHORT, routine, n, static_cast<long long>(room));
    return false;
}

// Gives the three coordinates of 1-based panel P. For example, P = 2 gives floats 3 to 5 of RCL.
std::span<const float> centroid(std::span<const float> rcl, int p) {
    return rcl.subspan(3 * static_cast<std::size_t>(p - 1), 3);
}

}  // namespace

void CHKASPR(int unit, int n, std::span<const float> sidlen) {
    // Each panel holds four side lengths, so the room is a quarter of SIDLEN.
    if (!panels_fit(unit, "CHKASPR", n, sidlen.size() / 4)) return;
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        const float* s = sidlen.data() + 4 * static_cast<std::size_t>(i - 1);
        // A is the mean of sides 1 and 3 and B the mean of sides 2 and 4, the two pairs of
        // opposite sides. For example, sides 12, 1, 10, 1 give a = 11, b = 1 and r = 11, so the
        // panel is counted.
        const float a = 0.5F * (s[0] + s[2]), b = 0.5F * (s[1] + s[3]);
        // A panel with a zero or negative mean side is skipped, so no division by zero happens.
        if (a <= 0.0F || b <= 0.0F) continue;
        const float r = a / b;
        if (r > 10.0F || r < 0.1F) ++count;
    }
    if (count > 0) core::write(unit, msg::WRN309, msg::WRN309_LEAD, count, msg::WRN309_TEXT);
}

void PNLWGT(int n, std::span<const int> ipndat, std::span<const int> code, std::span<float> w) {
    // The room is the smaller of the records, at seven words a panel, and the weights.
    if (!panels_fit(6, "PNLWGT", n, std::min(ipndat.size() / 7, w.size()))) return;
    const auto ncode = static_cast<long long>(code.size());
    for (int i = 1; i <= n; ++i) {
        // The first word of the panel's record is its component number, 1-based into CODE; 0 means
        // no component.
        const int c = ipndat[7 * static_cast<std::size_t>(i - 1)];
        float& wi = w[static_cast<std::size_t>(i - 1)];
        if (c == 0) {
            wi = 1.0F;
            continue;
        }
        if (c < 0 || c > ncode) {   // no code to read: weighed as a plain panel, and said so
            core::write(6, msg::PNLWGT_COMPONENT, i, c, ncode);
            wi = 1.0F;
            continue;
        }
        int group = 0, member = 0;
        core::SPLIT100(code[static_cast<std::size_t>(c - 1)], group, member);
        wi = member == 2 ? 0.0F : 1.0F;
    }
}

void WRTNAB(int unit, int first, int last, std::span<const int> nabor, std::span<const float> rcl, float lscale) {
    // Only panels that both NABOR (four links each) and RCL (three floats each) can hold may be
    // referenced.
    const auto stored = static_cast<long long>(std::min(nabor.size() / 4, rcl.size() / 3));
    // When LAST is below FIRST nothing is checked, both loops are empty and the file gets a count
    // of 0.
    if (last >= first) {
        if (first < 1) {
            core::write(unit, msg::WRTNAB_RANGE, first, last);
            return;
        }
        if (!panels_fit(unit, "WRTNAB", last, static_cast<std::size_t>(stored))) return;
    }
    // A link goes to a higher panel only, so each mutual pair is written once.
    auto link = [&](int i, int k) { return nabor[4 * static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(k)]; };
    // The first pass only counts links, so the I5 header can precede the points. A neighbour past
    // the stored panels stops the routine before anything is written.
    int nlink = 0;
    for (int i = first; i <= last; ++i) {
        for (int k = 0; k < 4; ++k) {
            const int j = link(i, k);
            // The test j <= i also drops link codes of zero or below, and the lower panel of each
            // pair.
            if (j <= i) continue;
            if (j > stored) {
                core::write(unit, msg::WRTNAB_NEIGHBOUR, i, j, stored);
                return;
            }
            ++nlink;
        }
    }
    core::write(unit, "(I5)", 2 * nlink);
    for (int i = first; i <= last; ++i) {
        for (int k = 0; k < 4; ++k) {
            const int j = link(i, k);
            if (j <= i) continue;
            const auto a = centroid(rcl, i), b = centroid(rcl, j);
            // The first end has pen code 0.0 and the second 1.0, so each link is one stroke
            // between two centroids.
            core::write(unit, msg::WRTNAB_POINT, a[0] * lscale, a[1] * lscale, a[2] * lscale, 0.0F);
            core::write(unit, msg::WRTNAB_POINT, b[0] * lscale, b[1] * lscale, b[2] * lscale, 1.0F);
        }
    }
}

void PNLMAP(int a1, int a2, int a3, int n, std::span<const int> ipndat, std::span<const float> rcl, int m,
            std::span<const int> ipndat_old, std::span<const float> rcl_old, std::span<int> map) {
    // New panels need room in MAP, in the records and in the centroids.
    if (!panels_fit(6, "PNLMAP", n, std::min({map.size(), ipndat.size() / 7, rcl.size() / 3}))) return;
    const auto at = [](int p) { return static_cast<std::size_t>(p - 1); };
    if (a3 == 1 || static_cast<unsigned>(a1) <= 1U) {   // a negative a1 is a large unsigned one
        for (int i = 1; i <= n; ++i) map[at(i)] = i;
        return;
    }
    // The old set is checked only on the branches that read it.
    const auto old_fit = [&] { return panels_fit(6, "PNLMAP", m, std::min(ipndat_old.size() / 7, rcl_old.size() / 3)); };
    if (a2 == 1 || a2 == 2) {
        if (!old_fit()) return;
        for (int i = 1; i <= n; ++i) {
            map[at(i)] = 0;
            const int* r = ipndat.data() + 7 * at(i);
            // Record words 3 to 5 are compared. When no old panel matches, the entry stays 0.
            for (int j = 1; j <= m; ++j) {   // component, station, waterline; the last match wins
                const int* o = ipndat_old.data() + 7 * at(j);
                if (o[2] == r[2] && o[3] == r[3] && o[4] == r[4]) map[at(i)] = j;
            }
        }
        return;
    }
    if (n == m) {
        for (int i = 1; i <= n; ++i) map[at(i)] = i;
        return;
    }
    if (!old_fit()) return;
    for (int i = 1; i <= n; ++i) {
        // Each entry is the old panel at the least DIST3 from the new centroid.
        float best = 1e10F;
        for (int j = 1; j <= m; ++j) {   // strictly nearer: the lower number wins a tie
            const float d = core::DIST3(centroid(rcl, i), centroid(rcl_old, j));
            if (d < best) {
                best = d;
                map[at(i)] = j;
            }
        }
    }
}

void PNLMAPI(int, int, int, int n, std::span<const int>, std::span<const float>, int, std::span<const int>,
             std::span<int> map) {
    // Only the room in MAP is checked.
    if (!panels_fit(6, "PNLMAPI", n, map.size())) return;
    for (int i = 1; i <= n; ++i) map[static_cast<std::size_t>(i - 1)] = i;
}

void RSMPXY(std::span<float> x, std::span<float> y, int m, int n) {
    if (m == n) return;
    if (n > MAXRSMP) {
        core::write(6, msg::RSMPXY_STORAGE, n, MAXRSMP);
        return;
    }
    // Both counts must be at least 1, and both arrays must hold the larger of them.
    if (m < 1 || n < 1 || static_cast<std::size_t>(std::max(m, n)) > std::min(x.size(), y.size())) {
        core::write(6, msg::RSMPXY_COUNTS, m, n, static_cast<long long>(std::min(x.size(), y.size())));
        return;
    }
    // A single source value is repeated N times.
    if (m == 1) {
        std::fill_n(x.begin(), n, x[0]);
        std::fill_n(y.begin(), n, y[0]);
        return;
    }
    // Each array goes through its own work copy, so source values are never overwritten while they
    // are still being read.
    for (std::span<float> v : {x, y}) {
        std::array<float, MAXRSMP> work{};
        work[0] = v[0];
        for (int k = 2; k <= n - 1; ++k) {
            // T is the 1-based source position of output K. For example, m = 3, n = 5, k = 2 gives
            // t = 1.5, i = 1 and f = 0.5, the mean of the first two values.
            const float t = 1.0F + static_cast<float>(k - 1) * static_cast<float>(m - 1) / static_cast<float>(n - 1);
            // The clamp keeps v[i] in range when t reaches M.
            const int i = std::min(static_cast<int>(t), m - 1);
            const float f = t - static_cast<float>(i);
            work[static_cast<std::size_t>(k - 1)] =
                (1.0F - f) * v[static_cast<std::size_t>(i - 1)] + f * v[static_cast<std::size_t>(i)];
        }
        work[static_cast<std::size_t>(n - 1)] = v[static_cast<std::size_t>(m - 1)];   // n = 1 keeps the last
        // Only the first N slots are replaced; when N is below M, the values after slot N are left
        // as they were.
        std::copy_n(work.begin(), n, v.begin());
    }
}

}  // namespace zeview::panelgen
