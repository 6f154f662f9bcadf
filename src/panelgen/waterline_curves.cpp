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

float chord(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// A curve end that can continue a piece: curve c entered at end e (1 first, 2 last).
struct Pick {
    int c = 0, e = 0;
};

// One ordering: the curves (entered, then cut), their points in the local frame, the bow and
// stern points, and the pieces written so far.
struct WaterlineOrder {
    int iunit, isym;
    int& nwlseg;
    std::span<int> kwlseg;
    std::span<float> xwl, xwlb;
    std::span<int> kwlb;
    int curves, points, outcap;
    std::vector<P3> loc;
    std::vector<P3> out;
    std::vector<char> available;
    int nout = 0;
    int bp = 0, bc = 0, sp = 0, sc = 0;
    P3 stern{};

    [[noreturn]] void stop(std::string_view format, int n) const {
        core::write(iunit, format, n);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
    int& first(int c) { return kwlseg[static_cast<std::size_t>(2 * (c - 1))]; }
    int& last(int c) { return kwlseg[static_cast<std::size_t>(2 * (c - 1) + 1)]; }
    P3& L(int p) { return loc[static_cast<std::size_t>(p)]; }
    const P3& O(int k) const { return out[static_cast<std::size_t>(k)]; }
    const P3& end_point(int c, int e) { return L(e == 1 ? first(c) : last(c)); }
    bool unused(int c) const { return available[static_cast<std::size_t>(c)] != 0; }

    // Curve c ends at p and a new curve [p, old end] follows the others.
    void cut(int c, int p) {
        if (nwlseg >= curves) stop(msg::WLCRV_CURVES, nwlseg + 1);
        ++nwlseg;
        first(nwlseg) = p;
        last(nwlseg) = last(c);
        last(c) = p;
    }
    // Appends point p of xwl.
    void put(int p) {
        if (nout >= outcap) stop(msg::WLCRV_POINTS, outcap);
        ++nout;
        out[static_cast<std::size_t>(nout)] = L(p);
        std::copy_n(xwl.data() + 3 * (p - 1), 3, xwlb.begin() + static_cast<std::ptrdiff_t>(3 * (nout - 1)));
    }
    // Curve c from end e to its other end; its first point is left out when SKIP.
    void append(int c, int e, bool skip) {
        if (e == 1) {
            for (int p = first(c) + (skip ? 1 : 0); p <= last(c); ++p) put(p);
        } else {
            for (int p = last(c) - (skip ? 1 : 0); p >= first(c); --p) put(p);
        }
        available[static_cast<std::size_t>(c)] = 0;
    }
};

// The curve count and the point range of each curve.
void check_curves(WaterlineOrder& t) {
    if (t.nwlseg < 1 || t.nwlseg > t.curves) t.stop(msg::WLCRV_CURVES, t.nwlseg);
    for (int c = 1; c <= t.nwlseg; ++c) {
        if (t.first(c) < 1 || t.last(c) > t.points || t.first(c) > t.last(c)) t.stop(msg::WLCRV_CURVE_RANGE, c);
    }
}

// 1. The points in the local frame, bow toward +xl.
void to_local_frame(WaterlineOrder& t, float x0, float y0, float cs, float sn) {
    t.loc.assign(static_cast<std::size_t>(t.points) + 1, P3{});
    for (int c = 1; c <= t.nwlseg; ++c) {
        for (int p = t.first(c); p <= t.last(c); ++p) {
            const float* q = t.xwl.data() + 3 * (p - 1);
            t.L(p) = {cs * (q[0] - x0) + sn * (q[1] - y0), cs * (q[1] - y0) - sn * (q[0] - x0), q[2]};
        }
    }
}

// 2. No curve may turn back in xl: cut at the first turn (curves added here are visited too).
void cut_turns(WaterlineOrder& t) {
    for (int c = 1; c <= t.nwlseg; ++c) {
        for (int p = t.first(c) + 1; p <= t.last(c) - 1; ++p) {
            if ((t.L(p + 1)[0] - t.L(p)[0]) * (t.L(p)[0] - t.L(p - 1)[0]) < 0.0F) {
                t.cut(c, p);
                break;
            }
        }
    }
}

// 3-4. Extent, centre, and the bow and stern points (the first of equal scores).
void bow_and_stern(WaterlineOrder& t) {
    float xmax = -1e30F, xmin = 1e30F, ymax = -1e30F, ymin = 1e30F;
    for (int c = 1; c <= t.nwlseg; ++c) {
        for (int p = t.first(c); p <= t.last(c); ++p) {
            xmax = std::max(xmax, t.L(p)[0]), xmin = std::min(xmin, t.L(p)[0]);
            ymax = std::max(ymax, t.L(p)[1]), ymin = std::min(ymin, t.L(p)[1]);
        }
    }
    const float xmid = 0.5F * (xmax + xmin);
    const float ymid = t.isym == 1 ? 0.0F : 0.5F * (ymax + ymin);
    float bbest = -1e20F, sbest = -1e20F;
    for (int c = 1; c <= t.nwlseg; ++c) {
        for (int p = t.first(c); p <= t.last(c); ++p) {
            const float h = 3.0F * std::abs(t.L(p)[1] - ymid);
            const float b = (t.L(p)[0] - xmid) + t.L(p)[2] - h;
            const float s = (xmid - t.L(p)[0]) + t.L(p)[2] - h;
            if (b > bbest) bbest = b, t.bp = p, t.bc = c;
            if (s > sbest) sbest = s, t.sp = p, t.sc = c;
        }
    }
}

// 5. The bow point made an end of its curve: an open curve is cut there, a closed one
// renumbered in place to start there.
void bow_at_curve_end(WaterlineOrder& t) {
    const int bp = t.bp, bc = t.bc;
    if (bp == t.first(bc) || bp == t.last(bc)) return;
    const int f = t.first(bc), l = t.last(bc);
    if (chord(t.L(f), t.L(l)) > 1e-5F) {
        t.cut(bc, bp);
        if (t.sc == bc && t.sp > bp) t.sc = t.nwlseg;
        return;
    }
    std::vector<P3> lc, xc;
    for (int p = bp; p <= l; ++p) lc.push_back(t.L(p));
    for (int p = f + 1; p <= bp; ++p) lc.push_back(t.L(p));
    auto X = [&](int p) {
        const float* q = t.xwl.data() + 3 * (p - 1);
        return P3{q[0], q[1], q[2]};
    };
    for (int p = bp; p <= l; ++p) xc.push_back(X(p));
    for (int p = f + 1; p <= bp; ++p) xc.push_back(X(p));
    for (int p = f; p <= l; ++p) {
        t.L(p) = lc[static_cast<std::size_t>(p - f)];
        std::copy(xc[static_cast<std::size_t>(p - f)].begin(), xc[static_cast<std::size_t>(p - f)].end(),
                  t.xwl.begin() + static_cast<std::ptrdiff_t>(3 * (p - 1)));
    }
    if (t.sc == bc) t.sp = t.sp > bp ? t.sp - bp + f : t.sp + l - bp;
    t.bp = f;
}

// 6. The stern point made an end of its curve. The bow point stays with the part of
// the curve that holds it.
void stern_at_curve_end(WaterlineOrder& t) {
    if (t.sp != t.first(t.sc) && t.sp != t.last(t.sc)) {
        const int c = t.sc;
        t.cut(c, t.sp);
        if (t.bc == c && t.bp > t.sp) t.bc = t.nwlseg;
    }
}

// 7. The first piece opens with the bow curve, walked away from the bow point.
void open_first_piece(WaterlineOrder& t) {
    t.out.assign(static_cast<std::size_t>(t.outcap) + 1, P3{});
    t.available.assign(static_cast<std::size_t>(t.nwlseg) + 1, 1);
    t.nout = 0;
    t.kwlb[0] = 1;
    if (t.bp == t.first(t.bc)) {
        t.append(t.bc, 1, false);
    } else if (t.bp == t.last(t.bc)) {
        t.append(t.bc, 2, false);
    } else {
        core::write(t.iunit, "(A)", msg::ERR345_1);
        core::write(t.iunit, "(A)", msg::ERR345_1_DETAIL);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
    t.kwlb[1] = t.nout;
    t.stern = t.L(t.sp);
}

// 8. The first piece grows until it reaches the stern point.
void grow_first_piece(WaterlineOrder& t) {
    const P3 stern = t.stern;
    while (chord(t.O(t.nout), stern) > 1e-5F) {
        const P3 E = t.O(t.nout);
        const float dlast = t.nout >= 2 ? chord(t.O(t.nout), t.O(t.nout - 1)) : 0.0F;
        const float dstern = chord(E, stern);
        Pick pick;
        float best = dstern;
        const float d = std::min(0.25F * dlast, dstern);
        for (int c = 1; c <= t.nwlseg; ++c) {
            if (!t.unused(c)) continue;
            for (int e = 1; e <= 2; ++e) {
                const float dj = chord(t.end_point(c, e), E), ds = chord(t.end_point(c, 3 - e), stern);
                if (dj < d && ds < best) best = ds, pick = {c, e};
            }
        }
        if (pick.c == 0) {
            best = dstern;
            for (int c = 1; c <= t.nwlseg; ++c) {
                if (!t.unused(c)) continue;
                for (int e = 1; e <= 2; ++e) {
                    const float dj = chord(t.end_point(c, e), E), ds = chord(t.end_point(c, 3 - e), stern);
                    if (ds < dstern && dj < best) best = dj, pick = {c, e};
                }
            }
        }
        if (pick.c == 0) {
            core::write(t.iunit, "(A)", msg::WRN345_2);
            core::write(t.iunit, "(A)", msg::WLCRV_BEST_GUESS);
            break;
        }
        t.append(pick.c, pick.e, dlast > 2.0F * chord(t.end_point(pick.c, pick.e), E));
        t.kwlb[1] = t.nout;
    }
}

// 10. The second piece from a copy of the bow point.
void grow_second_piece(WaterlineOrder& t) {
    const P3 stern = t.stern;
    if (t.nout >= t.outcap) t.stop(msg::WLCRV_POINTS, t.outcap);
    ++t.nout;
    t.out[static_cast<std::size_t>(t.nout)] = t.O(1);
    std::copy_n(t.xwlb.begin(), 3, t.xwlb.begin() + static_cast<std::ptrdiff_t>(3 * (t.nout - 1)));
    t.kwlb[2] = t.kwlb[3] = t.nout;
    float dref = chord(t.O(2), t.O(1));
    for (;;) {
        const P3 E = t.O(t.nout);
        Pick pick;
        float best = 1e20F;
        for (int c = 1; c <= t.nwlseg; ++c) {
            if (!t.unused(c)) continue;
            for (int e = 1; e <= 2; ++e) {
                const float dj = chord(t.end_point(c, e), E), ds = chord(t.end_point(c, 3 - e), stern);
                if (dj < 0.25F * dref && ds < best) best = ds, pick = {c, e};
            }
        }
        if (pick.c == 0) {
            const float dend = chord(E, stern);
            best = 1e20F;
            for (int c = 1; c <= t.nwlseg; ++c) {
                if (!t.unused(c)) continue;
                for (int e = 1; e <= 2; ++e) {
                    const float dj = chord(t.end_point(c, e), E), ds = chord(t.end_point(c, 3 - e), stern);
                    if (ds < dend && dj < best) best = dj, pick = {c, e};
                }
            }
        }
        if (pick.c == 0) {
            core::write(t.iunit, "(A)", msg::ERR345_3);
            core::write(t.iunit, "(A)", msg::WLCRV_BEST_GUESS);
        } else {
            t.append(pick.c, pick.e, dref > 2.0F * chord(t.end_point(pick.c, pick.e), E));
            t.kwlb[3] = t.nout;
            dref = chord(t.O(t.nout), t.O(t.nout - 1));
        }
        float dmin = 1e20F;
        for (int c = 1; c <= t.nwlseg; ++c) {
            if (!t.unused(c)) continue;
            dmin = std::min({dmin, chord(t.end_point(c, 1), stern), chord(t.end_point(c, 2), stern)});
        }
        // A step that found no curve cannot be repeated with another outcome: the piece ends.
        if (pick.c == 0 || dmin > chord(t.O(t.nout), stern)) break;
    }
}

// 11. The first piece is the one on the side of negative yl.
void negative_side_first(WaterlineOrder& t) {
    auto area = [&](int a, int b) {
        double s = 0.0;
        for (int k = a + 1; k <= b; ++k) s += 0.5 * (t.O(k)[0] - t.O(k - 1)[0]) * (t.O(k)[1] + t.O(k - 1)[1]);
        return s;
    };
    if (area(t.kwlb[2], t.kwlb[3]) > area(t.kwlb[0], t.kwlb[1])) {
        std::swap(t.kwlb[0], t.kwlb[2]);
        std::swap(t.kwlb[1], t.kwlb[3]);
    }
}

}  // namespace

void WLCRV(int iunit, int isym, int npt, int& nwlseg, std::span<int> kwlseg, std::span<float> xwl,
           std::span<float> xwlb, std::span<int> kwlb, float x0, float y0, float cs, float sn, float scale) {
    (void)npt;
    (void)scale;
    WaterlineOrder t{iunit, isym, nwlseg, kwlseg, xwl, xwlb, kwlb,
                     static_cast<int>(kwlseg.size() / 2), static_cast<int>(xwl.size() / 3),
                     static_cast<int>(std::min(xwlb.size() / 3, static_cast<std::size_t>(MAXWLPT))),
                     {}, {}, {}};
    check_curves(t);
    to_local_frame(t, x0, y0, cs, sn);
    cut_turns(t);
    bow_and_stern(t);
    bow_at_curve_end(t);
    stern_at_curve_end(t);
    open_first_piece(t);
    grow_first_piece(t);
    if (isym != 0) {
        kwlb[2] = kwlb[3] = 0;
        return;
    }
    grow_second_piece(t);
    negative_side_first(t);
}

}  // namespace zeview::panelgen
