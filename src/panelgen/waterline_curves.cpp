// waterline_curves.cpp: WLCRV, the sorted waterline curves of one hull ordered into pieces
// from the bow point to the stern point, one per modelled side.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using P3 = std::array<float, 3>;

float dist(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// A curve end that can continue a piece: curve c entered at end e (1 first, 2 last).
struct Pick {
    int c = 0, e = 0;
};

}  // namespace

void WLCRV(int iunit, int isym, int npt, int& nwlseg, std::span<int> kwlseg, std::span<float> xwl,
           std::span<float> xwlb, std::span<int> kwlb, float x0, float y0, float cs, float sn, float scale) {
    (void)npt;
    (void)scale;
    const int curves = static_cast<int>(kwlseg.size() / 2);
    const int points = static_cast<int>(xwl.size() / 3);
    const int outcap = static_cast<int>(std::min(xwlb.size() / 3, static_cast<std::size_t>(MAXWLPT)));
    auto stop = [&](std::string_view format, int n) {
        core::write(iunit, format, n);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    };
    if (nwlseg < 1 || nwlseg > curves) stop(msg::WLCRV_CURVES, nwlseg);
    auto first = [&](int c) -> int& { return kwlseg[static_cast<std::size_t>(2 * (c - 1))]; };
    auto last = [&](int c) -> int& { return kwlseg[static_cast<std::size_t>(2 * (c - 1) + 1)]; };
    for (int c = 1; c <= nwlseg; ++c) {
        if (first(c) < 1 || last(c) > points || first(c) > last(c)) stop(msg::WLCRV_CURVE_RANGE, c);
    }

    // 1. The points in the local frame, bow toward +xl.
    std::vector<P3> loc(static_cast<std::size_t>(points) + 1);
    auto L = [&](int p) -> P3& { return loc[static_cast<std::size_t>(p)]; };
    auto to_local = [&](int p) {
        const float* q = xwl.data() + 3 * (p - 1);
        L(p) = {cs * (q[0] - x0) + sn * (q[1] - y0), cs * (q[1] - y0) - sn * (q[0] - x0), q[2]};
    };
    for (int c = 1; c <= nwlseg; ++c) {
        for (int p = first(c); p <= last(c); ++p) to_local(p);
    }
    // Curve c ends at p and a new curve [p, old end] follows the others.
    auto cut = [&](int c, int p) {
        if (nwlseg >= curves) stop(msg::WLCRV_CURVES, nwlseg + 1);
        ++nwlseg;
        first(nwlseg) = p;
        last(nwlseg) = last(c);
        last(c) = p;
    };

    // 2. No curve may turn back in xl: cut at the first turn (curves added here are visited too).
    for (int c = 1; c <= nwlseg; ++c) {
        for (int p = first(c) + 1; p <= last(c) - 1; ++p) {
            if ((L(p + 1)[0] - L(p)[0]) * (L(p)[0] - L(p - 1)[0]) < 0.0F) {
                cut(c, p);
                break;
            }
        }
    }

    // 3-4. Extent, centre, and the bow and stern points (the first of equal scores).
    float xmax = -1e30F, xmin = 1e30F, ymax = -1e30F, ymin = 1e30F;
    for (int c = 1; c <= nwlseg; ++c) {
        for (int p = first(c); p <= last(c); ++p) {
            xmax = std::max(xmax, L(p)[0]), xmin = std::min(xmin, L(p)[0]);
            ymax = std::max(ymax, L(p)[1]), ymin = std::min(ymin, L(p)[1]);
        }
    }
    const float xmid = 0.5F * (xmax + xmin);
    const float ymid = isym == 1 ? 0.0F : 0.5F * (ymax + ymin);
    float bbest = -1e20F, sbest = -1e20F;
    int bp = 0, bc = 0, sp = 0, sc = 0;
    for (int c = 1; c <= nwlseg; ++c) {
        for (int p = first(c); p <= last(c); ++p) {
            const float h = 3.0F * std::abs(L(p)[1] - ymid);
            const float b = (L(p)[0] - xmid) + L(p)[2] - h;
            const float s = (xmid - L(p)[0]) + L(p)[2] - h;
            if (b > bbest) bbest = b, bp = p, bc = c;
            if (s > sbest) sbest = s, sp = p, sc = c;
        }
    }

    // 5. The bow point made an end of its curve: an open curve is cut there, a closed one
    // renumbered in place to start there.
    if (bp != first(bc) && bp != last(bc)) {
        const int f = first(bc), l = last(bc);
        if (dist(L(f), L(l)) > 1e-5F) {
            cut(bc, bp);
            if (sc == bc && sp > bp) sc = nwlseg;
        } else {
            std::vector<P3> lc, xc;
            for (int p = bp; p <= l; ++p) lc.push_back(L(p));
            for (int p = f + 1; p <= bp; ++p) lc.push_back(L(p));
            auto X = [&](int p) {
                const float* q = xwl.data() + 3 * (p - 1);
                return P3{q[0], q[1], q[2]};
            };
            for (int p = bp; p <= l; ++p) xc.push_back(X(p));
            for (int p = f + 1; p <= bp; ++p) xc.push_back(X(p));
            for (int p = f; p <= l; ++p) {
                L(p) = lc[static_cast<std::size_t>(p - f)];
                std::copy(xc[static_cast<std::size_t>(p - f)].begin(), xc[static_cast<std::size_t>(p - f)].end(),
                          xwl.begin() + static_cast<std::ptrdiff_t>(3 * (p - 1)));
            }
            if (sc == bc) sp = sp > bp ? sp - bp + f : sp + l - bp;
            bp = f;
        }
    }
    // 6. The stern point made an end of its curve. The bow point stays with the part of
    // the curve that holds it.
    if (sp != first(sc) && sp != last(sc)) {
        const int c = sc;
        cut(c, sp);
        if (bc == c && bp > sp) bc = nwlseg;
    }

    // 7. The first piece opens with the bow curve, walked away from the bow point.
    std::vector<P3> out(static_cast<std::size_t>(outcap) + 1);
    std::vector<char> available(static_cast<std::size_t>(nwlseg) + 1, 1);
    int nout = 0;
    auto put = [&](int p) {   // appends point p of xwl
        if (nout >= outcap) stop(msg::WLCRV_POINTS, outcap);
        ++nout;
        out[static_cast<std::size_t>(nout)] = L(p);
        std::copy_n(xwl.data() + 3 * (p - 1), 3, xwlb.begin() + static_cast<std::ptrdiff_t>(3 * (nout - 1)));
    };
    auto O = [&](int k) -> const P3& { return out[static_cast<std::size_t>(k)]; };
    auto end_point = [&](int c, int e) -> const P3& { return L(e == 1 ? first(c) : last(c)); };
    // Curve c from end e to its other end; its first point is left out when SKIP.
    auto append = [&](int c, int e, bool skip) {
        if (e == 1) {
            for (int p = first(c) + (skip ? 1 : 0); p <= last(c); ++p) put(p);
        } else {
            for (int p = last(c) - (skip ? 1 : 0); p >= first(c); --p) put(p);
        }
        available[static_cast<std::size_t>(c)] = 0;
    };
    kwlb[0] = 1;
    if (bp == first(bc)) {
        append(bc, 1, false);
    } else if (bp == last(bc)) {
        append(bc, 2, false);
    } else {
        core::write(iunit, "(A)", msg::ERR345_1);
        core::write(iunit, "(A)", msg::ERR345_1_DETAIL);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
    kwlb[1] = nout;
    const P3 stern = L(sp);

    // 8. The first piece grows until it reaches the stern point.
    while (dist(O(nout), stern) > 1e-5F) {
        const P3 E = O(nout);
        const float dlast = nout >= 2 ? dist(O(nout), O(nout - 1)) : 0.0F;
        const float dstern = dist(E, stern);
        Pick pick;
        float best = dstern;
        const float t = std::min(0.25F * dlast, dstern);
        for (int c = 1; c <= nwlseg; ++c) {
            if (!available[static_cast<std::size_t>(c)]) continue;
            for (int e = 1; e <= 2; ++e) {
                const float dj = dist(end_point(c, e), E), ds = dist(end_point(c, 3 - e), stern);
                if (dj < t && ds < best) best = ds, pick = {c, e};
            }
        }
        if (pick.c == 0) {
            best = dstern;
            for (int c = 1; c <= nwlseg; ++c) {
                if (!available[static_cast<std::size_t>(c)]) continue;
                for (int e = 1; e <= 2; ++e) {
                    const float dj = dist(end_point(c, e), E), ds = dist(end_point(c, 3 - e), stern);
                    if (ds < dstern && dj < best) best = dj, pick = {c, e};
                }
            }
        }
        if (pick.c == 0) {
            core::write(iunit, "(A)", msg::WRN345_2);
            core::write(iunit, "(A)", msg::WLCRV_BEST_GUESS);
            break;
        }
        append(pick.c, pick.e, dlast > 2.0F * dist(end_point(pick.c, pick.e), E));
        kwlb[1] = nout;
    }

    if (isym != 0) {
        kwlb[2] = kwlb[3] = 0;
        return;
    }

    // 10. The second piece from a copy of the bow point.
    {
        if (nout >= outcap) stop(msg::WLCRV_POINTS, outcap);
        ++nout;
        out[static_cast<std::size_t>(nout)] = O(1);
        std::copy_n(xwlb.begin(), 3, xwlb.begin() + static_cast<std::ptrdiff_t>(3 * (nout - 1)));
        kwlb[2] = kwlb[3] = nout;
    }
    float dref = dist(O(2), O(1));
    for (;;) {
        const P3 E = O(nout);
        Pick pick;
        float best = 1e20F;
        for (int c = 1; c <= nwlseg; ++c) {
            if (!available[static_cast<std::size_t>(c)]) continue;
            for (int e = 1; e <= 2; ++e) {
                const float dj = dist(end_point(c, e), E), ds = dist(end_point(c, 3 - e), stern);
                if (dj < 0.25F * dref && ds < best) best = ds, pick = {c, e};
            }
        }
        if (pick.c == 0) {
            const float dend = dist(E, stern);
            best = 1e20F;
            for (int c = 1; c <= nwlseg; ++c) {
                if (!available[static_cast<std::size_t>(c)]) continue;
                for (int e = 1; e <= 2; ++e) {
                    const float dj = dist(end_point(c, e), E), ds = dist(end_point(c, 3 - e), stern);
                    if (ds < dend && dj < best) best = dj, pick = {c, e};
                }
            }
        }
        if (pick.c == 0) {
            core::write(iunit, "(A)", msg::ERR345_3);
            core::write(iunit, "(A)", msg::WLCRV_BEST_GUESS);
        } else {
            append(pick.c, pick.e, dref > 2.0F * dist(end_point(pick.c, pick.e), E));
            kwlb[3] = nout;
            dref = dist(O(nout), O(nout - 1));
        }
        float dmin = 1e20F;
        for (int c = 1; c <= nwlseg; ++c) {
            if (!available[static_cast<std::size_t>(c)]) continue;
            dmin = std::min({dmin, dist(end_point(c, 1), stern), dist(end_point(c, 2), stern)});
        }
        // A step that found no curve cannot be repeated with another outcome: the piece ends.
        if (pick.c == 0 || dmin > dist(O(nout), stern)) break;
    }

    // 11. The first piece is the one on the side of negative yl.
    auto area = [&](int a, int b) {
        double s = 0.0;
        for (int k = a + 1; k <= b; ++k) s += 0.5 * (O(k)[0] - O(k - 1)[0]) * (O(k)[1] + O(k - 1)[1]);
        return s;
    };
    if (area(kwlb[2], kwlb[3]) > area(kwlb[0], kwlb[1])) {
        std::swap(kwlb[0], kwlb[2]);
        std::swap(kwlb[1], kwlb[3]);
    }
}

}  // namespace zeview::panelgen
