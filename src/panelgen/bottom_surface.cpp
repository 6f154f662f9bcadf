// bottom_surface.cpp: MKBSRF, the flat grid that closes the matching surface at depth: the
// matching panels' waterline ordered into one piece per side, the region between the piece
// and its chord filled and smoothed in the plane z = -depth.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/series.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using P3 = std::array<float, 3>;

struct Waterline {
    int nwp = 0, nwlpt = 0, nwlseg = 0;
    std::vector<int> kwp = std::vector<int>(3 * MAXWP0, 0);
    std::vector<float> xwp = std::vector<float>(6 * MAXWP0, 0.0F);
    std::vector<int> kwlseg = std::vector<int>(2 * MAXWLPT, 0);
    std::vector<float> xwl = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::vector<int> kwlpnl = std::vector<int>(MAXWLPT, 0);
    std::vector<float> xwlb = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::array<int, 4> kwlb{};
    int first(int s) const { return kwlb[static_cast<std::size_t>(2 * (s - 1))]; }
    int last(int s) const { return kwlb[static_cast<std::size_t>(2 * (s - 1) + 1)]; }
    int count(int s) const { return std::max(last(s) - first(s) + 1, 0); }
    // Point k (1-based) of piece s.
    P3 at(int s, int k) const {
        const auto q = static_cast<std::size_t>(3 * (first(s) + k - 2));
        return {xwlb[q], xwlb[q + 1], xwlb[q + 2]};
    }
};

bool three_sided(int IFSMIX) { return (IFSMIX >= 3 && IFSMIX <= 6) || IFSMIX == 8; }

void point(int unit, const float* p, float scale) {
    core::write(unit, msg::SIMP_POINT, p[0] * scale, p[1] * scale, p[2] * scale);
}

void write_segments(const Waterline& wl, float scale) {
    int status = 0;
    core::OPNAUX(69, "zema_match.wl", 1, status);
    core::write(69, msg::WL_HEAD, wl.nwp, msg::WL_SEGMENTS);
    for (int s = 1; s <= wl.nwp; ++s) {
        const auto e = static_cast<std::size_t>(6 * (s - 1));
        const auto k = static_cast<std::size_t>(3 * (s - 1));
        if (core::write(69, msg::WL_SEGMENT, s, wl.xwp[e] * scale, wl.xwp[e + 1] * scale, wl.xwp[e + 2] * scale,
                        wl.xwp[e + 3] * scale, wl.xwp[e + 4] * scale, wl.xwp[e + 5] * scale, wl.kwp[k], wl.kwp[k + 1],
                        wl.kwp[k + 2]) != 0)
            break;
    }
    core::close(69);
}

void write_sorted(const Waterline& wl, float scale) {
    int status = 0;
    core::OPNAUX(69, "zema_match.wlseg", 1, status);
    core::write(69, msg::WLSEG_COUNT, "nwlpt=", wl.nwlpt);
    for (int p = 1; p <= wl.nwlpt; ++p) {
        const auto q = static_cast<std::size_t>(3 * (p - 1));
        core::write(69, msg::WLSEG_POINT, p, wl.xwl[q] * scale, wl.xwl[q + 1] * scale, wl.xwl[q + 2] * scale);
    }
    core::write(69, msg::WLSEG_COUNT, "nwlseg=", wl.nwlseg);
    for (int c = 1; c <= wl.nwlseg; ++c)
        core::write(69, msg::WLSEG_CURVE, c, wl.kwlseg[static_cast<std::size_t>(2 * (c - 1))],
                    wl.kwlseg[static_cast<std::size_t>(2 * (c - 1) + 1)]);
    core::close(69);
}

void write_pieces(const Waterline& wl, int nsides, float scale) {
    int status = 0;
    core::OPNAUX(69, "zema_match.wlcrv", 1, status);
    for (int s = 1; s <= nsides; ++s) {
        core::write(69, msg::WLCRV_HEAD, "1", wl.count(s), " kwlm(1..2,", s, ")=", wl.first(s), wl.last(s));
        for (int k = 1; k <= wl.count(s); ++k) {
            const P3 p = wl.at(s, k);
            point(69, p.data(), scale);
        }
    }
    core::close(69);
}

// The four boundary lines of component c, as blocks of the SIMPLE layout.
void write_edges(const ComponentWorkSet& w, int c, float scale) {
    const auto k = static_cast<std::size_t>(c - 1);
    const int nx = w.KSTA[k], ny = w.KWL[k];
    int status = 0;
    core::OPNAUX(69, "zema_edges.xyz", 1, status);
    core::write(69, msg::SIMP_HEAD, nx, 1, "");
    for (int i = 1; i <= nx; ++i) point(69, w.point(i, 1, c), scale);
    core::write(69, msg::SIMP_HEAD, 1, ny, "");
    for (int j = 1; j <= ny; ++j) point(69, w.point(1, j, c), scale);
    core::write(69, msg::SIMP_HEAD, nx, 1, "");
    for (int i = 1; i <= nx; ++i) point(69, w.point(i, ny, c), scale);
    core::write(69, msg::SIMP_HEAD, 1, ny, "");
    for (int j = 1; j <= ny; ++j) point(69, w.point(nx, j, c), scale);
    core::close(69);
}

void write_grid(const ComponentWorkSet& w, int c, std::string_view name, int side, std::string_view text, float scale) {
    const auto k = static_cast<std::size_t>(c - 1);
    int status = 0;
    core::OPNAUX(69, name, side == 1 ? 1 : 0, status);
    if (core::write(69, msg::SIMP_HEAD, w.KSTA[k], w.KWL[k], text) == 0) {
        bool ok = true;
        for (int i = 1; i <= w.KSTA[k] && ok; ++i)
            for (int j = 1; j <= w.KWL[k] && ok; ++j) {
                const float* p = w.point(i, j, c);
                ok = core::write(69, msg::SIMP_POINT, p[0] * scale, p[1] * scale, p[2] * scale) == 0;
            }
    }
    core::close(69);
}

// The N points of LINE resplined to M at equal arc-length steps (M = 0 keeps them), into
// the grid from DEST at STRIDE points; the line is worked on in a copy, so that a piece
// longer than a grid line never runs past it. Returns the count written.
int place(const std::vector<P3>& line, int m, float* dest, int stride) {
    const int n = static_cast<int>(line.size());
    const int out = m > 0 ? m : n;
    std::vector<float> work(3 * static_cast<std::size_t>(std::max(n, out)), 0.0F);
    for (std::size_t k = 0; k < line.size(); ++k)
        for (std::size_t q = 0; q < 3; ++q) work[3 * k + q] = line[k][q];
    if (m > 0) {
        std::array<float, MAXPT> t{};
        core::TSPACE(1, 1.0F, std::span<float>(t.data(), static_cast<std::size_t>(m)));
        int ierr = 0;
        SPLXYZ(work.data(), 1, n, m, std::span<const float>(t.data(), static_cast<std::size_t>(m)), 0, 2, ierr);
    }
    for (int k = 0; k < out; ++k)
        for (int q = 0; q < 3; ++q)
            dest[3 * static_cast<std::ptrdiff_t>(stride) * k + q] = work[static_cast<std::size_t>(3 * k + q)];
    return out;
}

std::vector<P3> run(const Waterline& wl, int s, int from, int to) {
    std::vector<P3> line;
    const int step = to >= from ? 1 : -1;
    for (int k = from;; k += step) {
        line.push_back(wl.at(s, k));
        if (k == to) break;
    }
    return line;
}

// The grid of one side in component c: its boundary lines and interior, at z = -depth.
void fill_side(ComponentWorkSet& w, int c, const Waterline& wl, int s, int IFSMIX, int NXFS, int NYFS, float x0,
               float y0, float cs, float sn, float depth, bool debug, float scale) {
    const int N = wl.count(s);
    const int NY = NYFS;
    const auto kc = static_cast<std::size_t>(c - 1);
    const P3 P1 = wl.at(s, 1), PN = wl.at(s, N);
    int NX = 0;
    if (!three_sided(IFSMIX)) {
        NX = place(run(wl, s, 1, N), NXFS, w.point(1, NY, c), 1);
        w.KSTA[kc] = NX;
        const float ax = 0.66F * P1[0] + 0.34F * PN[0], ay = 0.66F * P1[1] + 0.34F * PN[1];
        const float bx = 0.34F * P1[0] + 0.66F * PN[0], by = 0.34F * P1[1] + 0.66F * PN[1];
        for (int i = 1; i <= NX; ++i) {
            const float t = static_cast<float>(i - 1) / static_cast<float>(NX - 1);
            float* p = w.point(i, 1, c);
            p[0] = (1.0F - t) * ax + t * bx;
            p[1] = (1.0F - t) * ay + t * by;
        }
        for (int j = 2; j <= NY - 1; ++j) {
            const float t = static_cast<float>(j - 1) / static_cast<float>(NY - 1);
            for (int i = 1; i <= NX; ++i) {
                const float* a = w.point(i, 1, c);
                const float* b = w.point(i, NY, c);
                float* p = w.point(i, j, c);
                p[0] = (1.0F - t) * a[0] + t * b[0];
                p[1] = (1.0F - t) * a[1] + t * b[1];
            }
        }
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) w.point(i, j, c)[2] = -depth;
    } else {
        // A piece without a corner pair spanning an area gets the corner a quarter in.
        int k = std::max(2, N / 4);
        WLCORN(std::span<const float>(wl.xwlb).subspan(static_cast<std::size_t>(3 * (wl.first(s) - 1))), N, k, x0, y0,
               cs, sn);
        place(run(wl, s, 1, k), NYFS, w.point(1, 1, c), MAXPT);
        NX = place(run(wl, s, k, N + 1 - k), NXFS, w.point(1, NY, c), 1);
        w.KSTA[kc] = NX;
        place(run(wl, s, N, N + 1 - k), NYFS, w.point(NX, 1, c), MAXPT);
        for (int i = 2; i <= NX - 1; ++i) {
            const float t = static_cast<float>(i - 1) / static_cast<float>(NX - 1);
            float* p = w.point(i, 1, c);
            p[0] = (1.0F - t) * P1[0] + t * PN[0];
            p[1] = (1.0F - t) * P1[1] + t * PN[1];
        }
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) w.point(i, j, c)[2] = -depth;
        if (debug) write_edges(w, c, scale);
        TFIGRD(std::span<float>(w.X).subspan(grid_at(1, 1, c), GRIDFLOATS), NX, NY, MAXPT, MAXPT);
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) w.point(i, j, c)[2] = -depth;
    }
}

void smooth(int iunit, ComponentWorkSet& w, int c, int side, bool debug, float scale) {
    const auto kc = static_cast<std::size_t>(c - 1);
    const int NX = w.KSTA[kc], NY = w.KWL[kc];
    if (NX <= 2 || NY <= 2) return;
    constexpr std::size_t G = static_cast<std::size_t>(MAXPT) * MAXPT;
    std::vector<float> x(G), y(G), xs(G), ys(G), P(G), Q(G), S(G), T(G), W(G);
    auto at = [](int i, int j) { return static_cast<std::size_t>(i - 1) + MAXPT * static_cast<std::size_t>(j - 1); };
    for (int i = 1; i <= NX; ++i)
        for (int j = 1; j <= NY; ++j) {
            x[at(i, j)] = w.point(i, j, c)[0];
            y[at(i, j)] = w.point(i, j, c)[1];
        }
    int ierr = 0;
    ELLGRD(x, y, NX, NY, MAXPT, MAXPT, 2, 100, 1e-5F, xs, ys, P, Q, S, T, W, ierr);
    if (ierr == 0) {
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) {
                w.point(i, j, c)[0] = x[at(i, j)];
                w.point(i, j, c)[1] = y[at(i, j)];
            }
    } else {
        core::write_line(iunit, msg::WRN341_BOTTOM);
        core::write_line(iunit, msg::WRN341_INTERPOLATED);
    }
    if (debug) write_grid(w, c, "zema_bs.simp", side, msg::SMOOTHED_BOTTOM, scale);
}

}  // namespace

void MKBSRF(int iunit, ComponentWorkSet& w, float depth, int nbefore1, int nbefore2, int npanel, const PanelArrays& pa,
            int isym, int IFSMIX, int NXFS, int NYFS, float x0, float y0, float cs, float sn, std::span<const int> iopt,
            float scale) {
    const bool debug = iopt.size() >= 8 && iopt[7] != 0;
    Waterline wl;
    GETEDG(npanel, nbefore1 + nbefore2 + 1, MAXWP0, pa, isym, wl.nwp, wl.kwp, wl.xwp, {}, {}, {}, 0);
    if (wl.nwp > MAXWP0) {
        core::write(iunit, msg::BLANK_TEXT, msg::ERR167_MATCHING);
        core::write(iunit, msg::BLANK_TEXT_COUNT, msg::ERR167_BOTTOM, wl.nwp, msg::ELEMENTS);
        core::write(iunit, msg::BLANK_TEXT_COUNT, msg::BOTTOM_LIMITED, MAXWP0, msg::BY_MAXWP0);
        core::STOPRUN(1, msg::ERR167_STOP);
    }
    if (wl.nwp == 0) {
        core::write(iunit, msg::BLANK_TEXT, msg::ERR172);
        core::STOPRUN(1, msg::BOTTOM_STOP);
    }
    if (debug) write_segments(wl, scale);
    SRTEDG(wl.nwp, wl.kwp, wl.xwp, wl.nwlpt, wl.nwlseg, wl.kwlseg, wl.xwl, wl.kwlpnl, scale);
    if (debug) write_sorted(wl, scale);
    WLCRV(iunit, isym, wl.nwlpt, wl.nwlseg, wl.kwlseg, wl.xwl, wl.xwlb, wl.kwlb, x0, y0, cs, sn, scale);
    const int nsides = isym == 0 ? 2 : 1;
    if (debug) write_pieces(wl, nsides, scale);

    const int room = std::min(MAXCMP, static_cast<int>(w.X.size() / GRIDFLOATS));
    bool failed = false;
    auto head = [&] {
        if (!failed) core::write_line(iunit, msg::ERR320_BOTTOM);
        failed = true;
    };
    if (w.ncmp + nsides > room) head(), core::write_line(iunit, msg::MAXCMP_EXCEEDED);
    if (NXFS > MAXPT) head(), core::write_line(iunit, msg::NXFS_MAXSTA);
    else if (NXFS == 0 && (wl.count(1) > MAXPT || (isym == 0 && wl.count(2) > MAXPT)))
        head(), core::write_line(iunit, msg::MAXSTA_EXCEEDED);
    else if (NXFS == 1 || NXFS < 0) head(), core::write_line(iunit, msg::NXFS_ILLEGAL);
    if (NYFS > MAXPT) head(), core::write_line(iunit, msg::NYFS_MAXWL);
    else if (NYFS < 2) head(), core::write_line(iunit, msg::NYFS_ILLEGAL);
    // A piece too short for its layout (two points round a curve, four for three sides).
    const int need = three_sided(IFSMIX) ? 4 : 2;
    for (int s = 1; s <= nsides; ++s)
        if (wl.count(s) < need) head(), core::write(iunit, msg::BOTTOM_SHORT_PIECE, s, wl.count(s), need);
    if (failed) core::STOPRUN(1, msg::BOTTOM_STOP);

    for (int s = 1; s <= nsides; ++s) {
        const int c = ++w.ncmp;
        const auto kc = static_cast<std::size_t>(c - 1);
        w.KWL[kc] = NYFS;
        w.KCTYPE[kc] = 5;
        w.kcsrc[kc] = s;
        w.kcbody[kc] = 1;
        fill_side(w, c, wl, s, IFSMIX, NXFS, NYFS, x0, y0, cs, sn, depth, debug, scale);
        if (debug) write_grid(w, c, "zema_bs0.simp", s, msg::INTERPOLATED_BOTTOM, scale);
        smooth(iunit, w, c, s, debug, scale);
        if (s == nsides) {
            const int NX = w.KSTA[kc];
            for (int i = 1; i <= NX / 2; ++i)
                for (int j = 1; j <= NYFS; ++j)
                    for (int q = 0; q < 3; ++q) std::swap(w.point(i, j, c)[q], w.point(NX + 1 - i, j, c)[q]);
        }
    }
}

}  // namespace zeview::panelgen
