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
#include "panelgen/surface_grids.hpp"

namespace zeview::panelgen {

namespace {

using P3 = std::array<float, 3>;

// Holds each stage of the waterline in turn: the raw segments from GETEDG (nwp, kwp, xwp), the
// sorted points and segments from SRTEDG, and the ordered pieces from WLCRV in xwlb. kwlb keeps a
// first/last pair of 1-based point indices for each of up to two sides.
struct Waterline {
    int nwp = 0, nwlpt = 0, nwlseg = 0;
    std::vector<int> kwp = std::vector<int>(3 * MAXWP0, 0);
    std::vector<float> xwp = std::vector<float>(6 * MAXWP0, 0.0F);
    std::vector<int> kwlseg = std::vector<int>(2 * MAXWLPT, 0);
    std::vector<float> xwl = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::vector<int> kwlpnl = std::vector<int>(MAXWLPT, 0);
    std::vector<float> xwlb = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::array<int, 4> kwlb{};
    // Side s reads slot 2(s-1) for its first point and the next slot for its last, so side 2 uses
    // kwlb[2] and kwlb[3].
    int first(int s) const { return kwlb[static_cast<std::size_t>(2 * (s - 1))]; }
    int last(int s) const { return kwlb[static_cast<std::size_t>(2 * (s - 1) + 1)]; }
    // Clamped at zero, so a pair with last below first (for example first 5, last 2) counts as an
    // empty piece rather than a negative one.
    int count(int s) const { return std::max(last(s) - first(s) + 1, 0); }
    // Point k (1-based) of piece s.
    P3 at(int s, int k) const {
        // Offset 3(first+k-2) puts k = 1 at the piece's first point. For example, first = 4 and k
        // = 1 give index 9, the x of the fourth stored point. k is not checked against count.
        const auto q = static_cast<std::size_t>(3 * (first(s) + k - 2));
        return {xwlb[q], xwlb[q + 1], xwlb[q + 2]};
    }
};

// IFSMIX 3 to 6 and 8 pick the layout that splits a piece at a corner into three edges; every
// other value uses one edge plus a slit.
bool three_sided(int IFSMIX) { return (IFSMIX >= 3 && IFSMIX <= 6) || IFSMIX == 8; }

void write_grid(const ComponentWorkSet& w, int c, std::string_view name, int side, std::string_view text, float scale) {
    const std::array<int, 1> one{c};
    // Side 1 is passed as 1 and every other side as 0.
    grids::WriteComponentGrid(name, side == 1 ? 1 : 0, w, one, text, false, scale);
}

int place(const std::vector<P3>& line, int m, float* dest, int stride) { return grids::PlaceLine(line, m, dest, stride); }

// Steps down when to < from and pushes before testing, so both ends are included: 5 to 3 gives
// points 5, 4, 3, and from == to gives one point.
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
    // The whole piece becomes the top row j = NY at stride 1, and the station count PlaceLine
    // returns is the component's KSTA. z is forced to -depth after the slit and blend, so every
    // point ends up in the plane.
    if (!three_sided(IFSMIX)) {
        NX = place(run(wl, s, 1, N), NXFS, w.point(1, NY, c), 1);
        w.KSTA[kc] = NX;
        grids::SlitLine(w, c, P1, PN);
        grids::BlendWaterlines(w, c);
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) w.point(i, j, c)[2] = -depth;
    } else {
        // CornerIndex searches from the piece's first point in xwlb. The piece is then cut into
        // three edges: points 1..k go down column i = 1 (stride MAXPT), k..N+1-k form the top row,
        // and N..N+1-k fill column NX. With N = 10 and k = 3, these are 1..3, 3..8 and 10..8.
        const int k = grids::CornerIndex(
            std::span<const float>(wl.xwlb).subspan(static_cast<std::size_t>(3 * (wl.first(s) - 1))), N, x0, y0, cs, sn);
        place(run(wl, s, 1, k), NYFS, w.point(1, 1, c), MAXPT);
        NX = place(run(wl, s, k, N + 1 - k), NXFS, w.point(1, NY, c), 1);
        w.KSTA[kc] = NX;
        place(run(wl, s, N, N + 1 - k), NYFS, w.point(NX, 1, c), MAXPT);
        // The bottom edge j = 1 joins the piece's two end points.
        grids::ChordLine(w, c, 1, P1, PN);
        // The edges are flattened before TFIGRD uses them. After it, the interior it wrote is
        // flattened again, so the whole grid lies at z = -depth.
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) w.point(i, j, c)[2] = -depth;
        if (debug) {
            const std::array<int, 1> one{c};
            grids::WriteComponentEdges("zema_edges.xyz", 1, w, one, scale);
        }
        TFIGRD(std::span<float>(w.X).subspan(grid_at(1, 1, c), GRIDFLOATS), NX, NY, MAXPT, MAXPT);
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j) w.point(i, j, c)[2] = -depth;
    }
}

void smooth(int iunit, ComponentWorkSet& w, int c, int side, bool debug, float scale) {
    // A negative result returns silently, even with debug on. Any other nonzero result prints the
    // two-line warning and goes on. Zero prints nothing.
    const int ierr = grids::SmoothComponent(w, c, 2);
    if (ierr < 0) return;
    if (ierr != 0) {
        core::write_line(iunit, msg::WRN341_BOTTOM);
        core::write_line(iunit, msg::WRN341_INTERPOLATED);
    }
    if (debug) write_grid(w, c, "zema_bs.simp", side, msg::SMOOTHED_BOTTOM, scale);
}

}  // namespace

void MKBSRF(int iunit, ComponentWorkSet& w, float depth, int nbefore1, int nbefore2, int npanel, const PanelArrays& pa,
            int isym, int IFSMIX, int NXFS, int NYFS, float x0, float y0, float cs, float sn, std::span<const int> iopt,
            float scale) {
    // Debug output needs an eighth option and needs it to be nonzero. A shorter iopt leaves debug
    // off.
    const bool debug = iopt.size() >= 8 && iopt[7] != 0;
    Waterline wl;
    // Gathers the waterline segments of the matching panels, with nbefore1 + nbefore2 + 1 passed
    // as the starting panel.
    GETEDG(npanel, nbefore1 + nbefore2 + 1, MAXWP0, pa, isym, wl.nwp, wl.kwp, wl.xwp, {}, {}, {}, 0);
    // More segments than the tables hold, or none at all, stops the run.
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
    if (debug) grids::WriteSegmentListing("zema_match.wl", wl.nwp, wl.kwp, wl.xwp, msg::WL_SEGMENT, scale);
    // SRTEDG orders the segments into points, then WLCRV joins them into one piece per side in
    // xwlb/kwlb.
    SRTEDG(wl.nwp, wl.kwp, wl.xwp, wl.nwlpt, wl.nwlseg, wl.kwlseg, wl.xwl, wl.kwlpnl, scale);
    if (debug) grids::WriteSortedWaterline("zema_match.wlseg", wl.nwlpt, wl.xwl, wl.nwlseg, wl.kwlseg, scale);
    WLCRV(iunit, isym, wl.nwlpt, wl.nwlseg, wl.kwlseg, wl.xwl, wl.xwlb, wl.kwlb, x0, y0, cs, sn, scale);
    // Two sides are built without symmetry (isym 0); any other isym builds one.
    const int nsides = isym == 0 ? 2 : 1;
    if (debug) grids::WritePieceListing("zema_match.wlcrv", "kwlm", nsides, wl.kwlb, wl.xwlb, scale);

    // The component limit is the smaller of MAXCMP and the number of whole grids that X can hold.
    const int room = std::min(MAXCMP, static_cast<int>(w.X.size() / GRIDFLOATS));
    bool failed = false;
    // The error header prints only once. Every check below still runs, so all problems are
    // reported before the single stop.
    auto head = [&] {
        if (!failed) core::error_line(iunit, msg::ERR320_BOTTOM);
        failed = true;
    };
    if (w.ncmp + nsides > room) head(), core::write_line(iunit, msg::MAXCMP_EXCEEDED);
    // NXFS 0 is accepted only when each piece fits in MAXPT stations. NXFS 1 and negative values
    // are rejected.
    if (NXFS > MAXPT) head(), core::write_line(iunit, msg::NXFS_MAXSTA);
    else if (NXFS == 0 && (wl.count(1) > MAXPT || (isym == 0 && wl.count(2) > MAXPT)))
        head(), core::write_line(iunit, msg::MAXSTA_EXCEEDED);
    else if (NXFS == 1 || NXFS < 0) head(), core::write_line(iunit, msg::NXFS_ILLEGAL);
    // NYFS must lie in 2..MAXPT.
    if (NYFS > MAXPT) head(), core::write_line(iunit, msg::NYFS_MAXWL);
    else if (NYFS < 2) head(), core::write_line(iunit, msg::NYFS_ILLEGAL);
    // A piece too short for its layout (two points round a curve, four for three sides).
    const int need = three_sided(IFSMIX) ? 4 : 2;
    for (int s = 1; s <= nsides; ++s)
        if (wl.count(s) < need) head(), core::write(iunit, msg::BOTTOM_SHORT_PIECE, s, wl.count(s), need);
    if (failed) core::STOPRUN(1, msg::BOTTOM_STOP);

    for (int s = 1; s <= nsides; ++s) {
        // ncmp is raised first, so c is the new component's 1-based index. Each side gets type 5,
        // source s and body 1.
        const int c = ++w.ncmp;
        const auto kc = static_cast<std::size_t>(c - 1);
        w.KWL[kc] = NYFS;
        w.KCTYPE[kc] = 5;
        w.kcsrc[kc] = s;
        w.kcbody[kc] = 1;
        fill_side(w, c, wl, s, IFSMIX, NXFS, NYFS, x0, y0, cs, sn, depth, debug, scale);
        if (debug) write_grid(w, c, "zema_bs0.simp", s, msg::INTERPOLATED_BOTTOM, scale);
        smooth(iunit, w, c, s, debug, scale);
        // Only the last side built has its stations reversed. With a symmetric hull that is side
        // 1.
        if (s == nsides) grids::ReverseStations(w, c);
    }
}

}  // namespace zeview::panelgen
