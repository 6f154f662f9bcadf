// waterline_sort.cpp: SRTEDG, the waterline edge segments chained into curves of points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

// Segment i has ends X(i, 1) and X(i, 2) and a triple in kwp: its panel, then the segment linked
// at end 1 and at end 2, with zero or less for none. Curve c gets its first and last point
// numbers, 1-based, in kwlseg[2c - 2] and kwlseg[2c - 1]; the corner cuts change kwp in place.
void SRTEDG(int nwp, std::span<int> kwp, std::span<const float> xwp, int& nwlpt, int& nwlseg,
            std::span<int> kwlseg, std::span<float> xwl, std::span<int> kwlpnl, float scale) {
    nwlpt = 0;
    nwlseg = 0;
    if (nwp < 1) return;
    // The tables are the caller's: a count they cannot hold is refused, not read past.
    if (static_cast<std::size_t>(nwp) > std::min(kwp.size() / 3, xwp.size() / 6)) {
        core::write(6, msg::SRTEDG_TABLES, nwp, static_cast<int>(std::min(kwp.size() / 3, xwp.size() / 6)));
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
    const int points = static_cast<int>(std::min({xwl.size() / 3, kwlpnl.size(), static_cast<std::size_t>(MAXWLPT)}));
    const int curves = static_cast<int>(kwlseg.size() / 2);
    std::vector<char> taken(static_cast<std::size_t>(nwp) + 1, 0);
    auto K = [&](int r, int i) -> int& { return kwp[static_cast<std::size_t>(3 * (i - 1) + r - 1)]; };
    auto X = [&](int i, int j) { return xwp.data() + 6 * (i - 1) + 3 * (j - 1); };

    // Two edges of one panel meeting at a corner (turning by 60 to 120 degrees) are not
    // one waterline: the link between them is cut.
    for (int i = 1; i <= nwp; ++i) {
        for (int j = 1; j <= 2; ++j) {
            const int n = K(1 + j, i);
            if (n <= 0 || n > nwp || K(1, n) != K(1, i)) continue;
            const int k = K(2, n) == i ? 1 : K(3, n) == i ? 2 : 0;
            if (k == 0) {
                core::write(6, msg::SRTEDG_ERROR3, msg::SRTEDG_ERROR3_TEXT, i, j, n);
                continue;
            }
            const float* a = X(i, j);
            const float* b = X(i, 3 - j);
            const float* c = X(n, k);
            const float* d = X(n, 3 - k);
            // d1 runs from the far end of i to the shared corner, and d2 runs from that corner on
            // along n. A straight continuation therefore gives a cosine of 1, and a right-angle
            // turn gives 0.
            double dot = 0.0, l1 = 0.0, l2 = 0.0;
            for (int m = 0; m < 3; ++m) {
                const double d1 = a[m] - b[m], d2 = d[m] - c[m];
                dot += d1 * d2;
                l1 += d1 * d1;
                l2 += d2 * d2;
            }
            const double cosine = dot / std::sqrt(l1 * l2);
            if (std::abs(cosine) < 0.5) {
                K(1 + j, i) = 0;
                K(1 + k, n) = 0;
            }
        }
    }

    // Besides storing the point and its panel, each call moves the current curve's last-point
    // entry to it, so that entry always names the newest point.
    auto append = [&](const float* p, int panel) {
        if (nwlpt >= points) {
            core::write(6, msg::SRTEDG_POINTS, points);
            core::STOPRUN(1, msg::FREE_SURFACE_STOP);
        }
        ++nwlpt;
        std::copy_n(p, 3, xwl.begin() + static_cast<std::ptrdiff_t>(3 * (nwlpt - 1)));
        kwlpnl[static_cast<std::size_t>(nwlpt - 1)] = panel;
        kwlseg[static_cast<std::size_t>(2 * nwlseg - 1)] = nwlpt;
    };
    bool error = false;
    int left = nwp;
    while (left > 0 && !error) {
        // The start is the last unused segment with an open end, or the first unused one when all
        // remaining segments are linked at both ends. An open chain is thus walked from one of its
        // ends, not from its middle.
        int s = 0;
        for (int i = 1; i <= nwp; ++i) {
            if (taken[static_cast<std::size_t>(i)]) continue;
            if (s == 0 || K(2, i) <= 0 || K(3, i) <= 0) s = i;
        }
        ++nwlseg;   // at most one curve per segment, so within the caller's nwp pairs
        if (nwlseg > curves) {
            core::write(6, msg::SRTEDG_CURVES, curves);
            core::STOPRUN(1, msg::FREE_SURFACE_STOP);
        }
        kwlseg[static_cast<std::size_t>(2 * nwlseg - 2)] = nwlpt + 1;
        int n = 0;
        // The walk leaves through end 2 when it is linked, writing end 1 first; otherwise it
        // leaves through end 1 in reverse order. A segment linked at neither end makes a two-point
        // curve.
        if (K(3, s) > 0) {
            append(X(s, 1), K(1, s));
            append(X(s, 2), K(1, s));
            n = K(3, s);
        } else {
            append(X(s, 2), K(1, s));
            append(X(s, 1), K(1, s));
            n = K(2, s);
        }
        taken[static_cast<std::size_t>(s)] = 1;
        --left;
        int p = s;
        while (n > 0 && !error) {
            if (n == s) break;   // the curve has closed
            int end = 0, next = 0;
            // The end of n that links back to the previous segment is the point already written;
            // the other end is appended and its link followed.
            if (n <= nwp && K(2, n) == p) {
                end = 2, next = K(3, n);
            } else if (n <= nwp && K(3, n) == p) {
                end = 1, next = K(2, n);
            } else {
                core::write(6, msg::SRTEDG_ERROR, msg::SRTEDG_ERROR2_TEXT, n);
                error = true;
                break;
            }
            if (taken[static_cast<std::size_t>(n)]) {
                core::write(6, msg::SRTEDG_ERROR, msg::SRTEDG_ERROR1_TEXT, n);
                error = true;
                break;
            }
            // The shared point is credited to the panel of the segment that follows it.
            kwlpnl[static_cast<std::size_t>(nwlpt - 1)] = K(1, n);
            append(X(n, end), K(1, n));
            taken[static_cast<std::size_t>(n)] = 1;
            --left;
            p = n;
            n = next;
        }
    }
    // After an error the remaining segments stay unchained. Every segment is then listed with its
    // ends multiplied by scale and its links as the corner cuts left them.
    if (!error) return;
    core::write(6, msg::SRTEDG_FAIL_HEAD, msg::SRTEDG_FAIL_TEXT);
    core::write(6, msg::SRTEDG_FAIL_COUNT, nwp, msg::SRTEDG_FAIL_NWP);
    for (int i = 1; i <= nwp; ++i) {
        const float* a = X(i, 1);
        const float* b = X(i, 2);
        core::write(6, msg::SRTEDG_FAIL_LINE, i, a[0] * scale, a[1] * scale, a[2] * scale, b[0] * scale,
                    b[1] * scale, b[2] * scale, K(1, i), K(2, i), K(3, i));
    }
}

}  // namespace zeview::panelgen
