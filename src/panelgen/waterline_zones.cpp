// waterline_zones.cpp: WLZONE, the body waterline of several hulls side by side split into
// one zone per hull at the gaps in y, each zone ordered by WLCRV.
#include <algorithm>
#include <array>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// Centre of the extent of the points of the curves in LIST (pairs of first and last point).
std::array<float, 2> centre(std::span<const int> list, int n, std::span<const float> xwl) {
    // The extents start at ±1e30 so the first point sets them; with no curves, or only curves
    // whose first number exceeds their last, the sentinels cancel and the centre comes out (0, 0).
    float xmin = 1e30F, xmax = -1e30F, ymin = 1e30F, ymax = -1e30F;
    for (int c = 0; c < n; ++c) {
        // Each curve is the inclusive run of 1-based point numbers from its first to its last
        // entry, and point p is the x, y, z triple starting at XWL[3(p-1)].
        for (int p = list[static_cast<std::size_t>(2 * c)]; p <= list[static_cast<std::size_t>(2 * c + 1)]; ++p) {
            const float* q = xwl.data() + 3 * (p - 1);
            xmin = std::min(xmin, q[0]), xmax = std::max(xmax, q[0]);
            ymin = std::min(ymin, q[1]), ymax = std::max(ymax, q[1]);
        }
    }
    // For example, points spanning x 0 to 100 and y -20 to 40 give the centre (50, 10).
    return {0.5F * (xmin + xmax), 0.5F * (ymin + ymax)};
}

// Writes the heading and, when given, a second line to IUNIT before stopping the run; being
// noreturn, the code after each call assumes the condition that led to it was false.
[[noreturn]] void grid_error(int iunit, core::ErrorText head, std::string_view second = {}) {
    core::write(iunit, "(A)", head);
    if (!second.empty()) core::write(iunit, "(A)", second);
    core::STOPRUN(1, msg::FREE_SURFACE_GRID_STOP.text());
}

}  // namespace

// Chooses how to build the body waterline from IFSMIX and ISYM. Up to 5 makes one WLCRV call, and
// 6 or 7 with ISYM 1 makes one centred call. 6 or 7 with ISYM 0, or 8 with any ISYM, splits the
// curves into zones whose pieces are packed one after another into XWLB and KWLB. The split
// reorders KWLSEG in place.
void WLZONE(int iunit, int isym, int IFSMIX, int npt, int& nwlseg, std::span<int> kwlseg, std::span<float> xwl,
            std::span<float> xwlb, std::span<int> kwlb, float scale) {
    const bool pair = IFSMIX == 6 || IFSMIX == 7;
    if (IFSMIX <= 5) {
        // The two centre slots, which the other calls fill from the curves' extent, are zero here.
        WLCRV(iunit, isym, npt, nwlseg, kwlseg, xwl, xwlb, kwlb, 0.0F, 0.0F, 1.0F, 0.0F, scale);
        return;
    }
    if (pair && isym == 1) {
        const auto c = centre(kwlseg, nwlseg, xwl);
        WLCRV(iunit, 0, npt, nwlseg, kwlseg, xwl, xwlb, kwlb, c[0], c[1], 1.0F, 0.0F, scale);
        return;
    }
    // Only IFSMIX 6 or 7 with ISYM 0, and IFSMIX 8, reach the split; IFSMIX 6 with ISYM 2, or
    // IFSMIX 9, stops here.
    if (!(pair && isym == 0) && IFSMIX != 8) core::STOPRUN(1, msg::WLZONE_ILLEGAL.text());

    // Zones: the curves sorted by their greatest y, split where every later curve lies
    // wholly above every earlier one.
    if (nwlseg == 1) grid_error(iunit, msg::ERR196);
    // N is bounded by the pairs KWLSEG can hold, so an oversized count never reads past it, and a
    // negative one gives 0.
    const int n = std::clamp(nwlseg, 0, static_cast<int>(kwlseg.size() / 2));
    std::vector<float> ylo(static_cast<std::size_t>(n)), yhi(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        ylo[static_cast<std::size_t>(c)] = 1e30F;
        yhi[static_cast<std::size_t>(c)] = -1e30F;
        for (int p = kwlseg[static_cast<std::size_t>(2 * c)]; p <= kwlseg[static_cast<std::size_t>(2 * c + 1)]; ++p) {
            const float y = xwl[static_cast<std::size_t>(3 * (p - 1) + 1)];
            ylo[static_cast<std::size_t>(c)] = std::min(ylo[static_cast<std::size_t>(c)], y);
            yhi[static_cast<std::size_t>(c)] = std::max(yhi[static_cast<std::size_t>(c)], y);
        }
    }
    // Bubble sort on each curve's greatest y, ascending; swapping the first and last entries along
    // with it keeps each curve's bounds attached, and equal maxima keep their order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t c = 0; c + 1 < static_cast<std::size_t>(n); ++c) {
            if (yhi[c] > yhi[c + 1]) {
                std::swap(yhi[c], yhi[c + 1]);
                std::swap(ylo[c], ylo[c + 1]);
                std::swap(kwlseg[2 * c], kwlseg[2 * c + 2]);
                std::swap(kwlseg[2 * c + 1], kwlseg[2 * c + 3]);
                swapped = true;
            }
        }
    }
    int b1 = 0, b2 = 0;
    float g1 = 0.0F, g2 = 0.0F;
    // At each split position, HI is the greatest y of the curves below (after the sort, that of
    // the last of them) and LO the least y of all curves above; a break needs LO strictly above
    // HI. B1 and B2 keep the widest and second widest gap, as the 1-based number of the first
    // curve above it. Sorted ranges [-10,-2], [3,8], [12,20] give a gap of 5 at B1 = 2 and one of
    // 4 at B2 = 3.
    for (int i = 1; i < n; ++i) {
        const float lo = *std::min_element(ylo.begin() + i, ylo.end());
        const float hi = yhi[static_cast<std::size_t>(i - 1)];
        if (!(lo > hi)) continue;
        const float gap = lo - hi;
        if (b1 == 0 || gap > g1) {
            b2 = b1, g2 = g1;
            b1 = i + 1, g1 = gap;
        } else if (b2 == 0 || gap > g2) {
            b2 = i + 1, g2 = gap;
        }
    }
    if (b1 == 0) grid_error(iunit, msg::ERR197_MULTI, msg::ERR197_NO_BREAK);
    // STARTS holds 1-based sorted curve numbers, closed by N+1; in the example above, IFSMIX 8
    // with ISYM 0 gives {1, 2, 3, 4}, one curve per zone, and otherwise the result is {1, 2, 4}.
    std::vector<int> starts{1};   // first sorted curve of each zone
    if (IFSMIX == 8 && isym == 0) {
        if (b2 == 0) grid_error(iunit, msg::ERR197_TRI, msg::ERR197_ONE_BREAK);
        starts.push_back(std::min(b1, b2));
        starts.push_back(std::max(b1, b2));
    } else {
        starts.push_back(b1);
    }
    starts.push_back(n + 1);

    // OUTCAP is the number of points XWLB can take, at most MAXWLPT; PIECES is how many first/last
    // pairs KWLB holds.
    const int outcap = static_cast<int>(std::min(xwlb.size() / 3, static_cast<std::size_t>(MAXWLPT)));
    const int pieces = static_cast<int>(kwlb.size() / 2);
    std::vector<int> list(static_cast<std::size_t>(2 * MAXWLPT));
    std::vector<float> tmp(static_cast<std::size_t>(3 * MAXWLPT));
    std::array<int, 4> tk{};
    // OFFSET counts the points already written to XWLB; NEXT is the 1-based KWLB pair to fill
    // next.
    int offset = 0, next = 1;
    for (std::size_t z = 0; z + 1 < starts.size(); ++z) {
        int nz = 0;
        for (int c = starts[z]; c < starts[z + 1]; ++c) {
            list[static_cast<std::size_t>(2 * nz)] = kwlseg[static_cast<std::size_t>(2 * (c - 1))];
            list[static_cast<std::size_t>(2 * nz + 1)] = kwlseg[static_cast<std::size_t>(2 * (c - 1) + 1)];
            ++nz;
        }
        // The lowest zone goes straight into XWLB and the first two KWLB pairs; when IFSMIX is 8
        // and ISYM is 1 it is passed ISYM 1 and a zero centre, and only its first pair is taken as
        // filled.
        if (z == 0) {
            const bool centre_hull = IFSMIX == 8 && isym == 1;
            const auto c = centre_hull ? std::array<float, 2>{0.0F, 0.0F} : centre(list, nz, xwl);
            WLCRV(iunit, centre_hull ? 1 : 0, npt, nz, list, xwl, xwlb, kwlb.first(4), c[0], c[1], 1.0F, 0.0F, scale);
            offset = centre_hull ? kwlb[1] : std::max(kwlb[1], kwlb[3]);
            next = centre_hull ? 2 : 3;
            continue;
        }
        const auto c = centre(list, nz, xwl);
        // Later zones are built in TMP with point numbers counted from 1, and then each of their
        // two pieces is shifted by OFFSET: with OFFSET 40 and TK {1, 25, 26, 50}, the pairs become
        // (41, 65) and (66, 90) and OFFSET ends at 90.
        WLCRV(iunit, 0, npt, nz, list, xwl, tmp, tk, c[0], c[1], 1.0F, 0.0F, scale);
        int top = offset;
        for (int k = 0; k < 2; ++k, ++next) {
            const int a = tk[static_cast<std::size_t>(2 * k)], b = tk[static_cast<std::size_t>(2 * k + 1)];
            // Stops before writing when KWLB has no free pair left or the shifted last point would
            // pass OUTCAP.
            if (next > pieces || offset + b > outcap) {
                core::write(iunit, msg::WLZONE_POINTS, outcap);
                core::STOPRUN(1, msg::FREE_SURFACE_GRID_STOP.text());
            }
            kwlb[static_cast<std::size_t>(2 * (next - 1))] = offset + a;
            kwlb[static_cast<std::size_t>(2 * (next - 1) + 1)] = offset + b;
            for (int p = a; p <= b; ++p) {
                std::copy_n(tmp.begin() + 3 * (p - 1), 3, xwlb.begin() + static_cast<std::ptrdiff_t>(3 * (offset + p - 1)));
            }
            // TOP takes the larger end, so the next zone starts past both pieces whatever their
            // order in TMP.
            top = std::max(top, offset + b);
        }
        offset = top;
    }
}

}  // namespace zeview::panelgen
