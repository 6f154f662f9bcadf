// free_surface.cpp: mkfsrf, the free surface between the body's waterline and the matching
// surface's waterline as structured grids: the segment checks, the two waterlines sorted
// and ordered, the body tested inside the matching waterline, the layout's checks, then
// side by side the components built, smoothed and registered.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/options.hpp"
#include "panelgen/free_surface.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace fs {

std::vector<P3> Piece::run(int from, int to) const {
    std::vector<P3> line;
    if (n() == 0) return line;
    const int step = to >= from ? 1 : -1;
    for (int k = from;; k += step) {
        P3 p = at(k);
        p[2] = 0.0F;
        line.push_back(p);
        if (k == to) break;
    }
    return line;
}

Piece FreeSurfaceWork::matching(int k) const {
    return {xwlm.data(), kwlm[static_cast<std::size_t>(2 * (k - 1))], kwlm[static_cast<std::size_t>(2 * (k - 1) + 1)]};
}

Piece FreeSurfaceWork::body(int p) const {
    return {xwlb.data(), kwlb[static_cast<std::size_t>(2 * (p - 1))], kwlb[static_cast<std::size_t>(2 * (p - 1) + 1)]};
}

}  // namespace fs

namespace {

using fs::FreeSurfaceWork;

bool around_curve(int IFSMIX) { return IFSMIX >= 0 && IFSMIX <= 2; }

// A segment count against its table (500) and against the arrays handed in; HEAD and
// NEEDS are the limit message's lines, WHAT names the set.
void check_count(int iunit, int n, std::span<int> kw, std::span<const float> xw, core::ErrorText head,
                 std::string_view needs, std::string_view what) {
    if (n > MAXWP0) {
        core::write(iunit, msg::BLANK_TEXT, head);
        core::write(iunit, msg::BLANK_TEXT_COUNT, needs, n, msg::ELEMENTS);
        core::write(iunit, msg::BLANK_TEXT_COUNT, msg::BOTTOM_LIMITED, MAXWP0, msg::BY_MAXWP0);
        core::STOPRUN(1, msg::ERR167_STOP);
    }
    const auto hold = static_cast<int>(std::min(kw.size() / 3, xw.size() / 6));
    if (n > hold) {
        core::write(iunit, msg::FREE_ARRAYS, n, what, hold);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
}

// Every end of every body segment inside the matching waterline (closed by its mirror
// image when one side is modelled); one on a matching vertex counts as outside.
void check_containment(const FreeSurfaceWork& f, int nwm, std::span<const float> xwm) {
    for (int s = 1; s <= f.nwb; ++s)
        for (int e = 0; e < 2; ++e) {
            const float* p = f.xwb.data() + 6 * (s - 1) + 3 * e;
            int inside = 0;
            PTINWL(std::span<const float>(p, 2), nwm, xwm, f.isym, inside);
            if (inside == 0) {
                core::write(f.iunit, msg::BLANK_TEXT, msg::ERR340);
                core::STOPRUN(1, msg::FREE_SURFACE_STOP);
            }
        }
}

// The body waterline's zones (layouts that follow the body) or hull groups (IFSMIX 7).
void body_zones(FreeSurfaceWork& f, std::span<int> kwb) {
    const int mix = f.IFSMIX;
    if ((mix == 0 || mix == 3 || mix == 6 || mix == 8) && f.nwb > 0) {
        SRTEDG(f.nwb, kwb, f.xwb, f.nwlpt, f.nwlseg, f.kwlseg, f.xwl, f.kwlpnl, f.scale);
        if (f.debug) grids::WriteSortedWaterline("zema_body.wlseg", f.nwlpt, f.xwl, f.nwlseg, f.kwlseg, f.scale);
        WLZONE(f.iunit, f.isym, mix, f.nwlpt, f.nwlseg, f.kwlseg, f.xwl, f.xwlb, f.kwlb, f.scale);
        f.zones = true;
        const int hulls = mix == 6 ? 2 : mix == 8 ? 3 : 1;
        if (f.debug)
            grids::WritePieceListing("zema_body.wlcrv", "kwlb", hulls * (f.isym == 0 ? 2 : 1), f.kwlb, f.xwlb,
                                     f.scale);
    }
    if (mix == 7) {
        WLYGAP(f.isym, f.nwb, f.xwb, f.nA, f.nB, f.nC);
        if (f.nB > 0) f.tri = true, f.multi = false;
    }
}

// The counts of the call against the grids, all checked before the run ends.
void check_dimensions(const FreeSurfaceWork& f, const ComponentWorkSet& w, int ncf) {
    const int room = std::min(MAXCMP, static_cast<int>(w.X.size() / GRIDFLOATS));
    bool failed = false;
    auto head = [&] {
        if (!failed) core::error_line(f.iunit, msg::ERR320_FREE);
        failed = true;
    };
    const int NXFS = f.NXFS, NYFS = f.NYFS;
    if (static_cast<long long>(w.ncmp) + ncf > room) head(), core::write(f.iunit, msg::FREE_MAXCMP, room);
    if (NXFS > MAXPT) head(), core::write(f.iunit, msg::FREE_NXFS_MAXSTA, NXFS, MAXPT);
    if (NXFS == 0 && (f.matching(1).n() > MAXPT || (f.isym == 0 && f.matching(2).n() > MAXPT)))
        head(), core::write(f.iunit, msg::FREE_MAXSTA, MAXPT);
    if (NXFS == 1 || NXFS < 0) head(), core::write(f.iunit, msg::FREE_NXFS_ILLEGAL, NXFS);
    if (NYFS > MAXPT) head(), core::write(f.iunit, msg::FREE_NYFS_MAXWL, NYFS, MAXPT);
    // A split side needs a line on each side of its split.
    if (NYFS < (f.split() ? 3 : 2)) head(), core::write(f.iunit, msg::FREE_NYFS_ILLEGAL, NYFS);
    if (f.IFSMIX < 0 || f.IFSMIX > 8) head(), core::write(f.iunit, msg::FREE_IFSMIX_ILLEGAL, f.IFSMIX);
    // Two points round a curve, four for a corner at each end.
    const int need = around_curve(f.IFSMIX) ? 2 : 4;
    for (int s = 1; s <= f.nsides; ++s)
        if (f.matching(s).n() < need) head(), core::write(f.iunit, msg::BOTTOM_SHORT_PIECE, s, f.matching(s).n(), need);
    if (failed) core::STOPRUN(1, msg::FREE_SURFACE_STOP);
}

// Component C as a free-surface component of this call, its grid cleared.
void set_component(const FreeSurfaceWork& f, ComponentWorkSet& w, int c) {
    const auto k = static_cast<std::size_t>(c - 1);
    w.KCTYPE[k] = 3;
    w.kcsrc[k] = c - f.entry;
    w.kcbody[k] = 1;
}

void clear_grid(ComponentWorkSet& w, int c) {
    std::fill_n(w.X.begin() + static_cast<std::ptrdiff_t>(grid_at(1, 1, c)), GRIDFLOATS, 0.0F);
}

void build_side(FreeSurfaceWork& f, ComponentWorkSet& w, int side) {
    f.side = side;
    f.sgn = side == f.nsides ? 1.0F : -1.0F;
    f.a = ++w.ncmp;
    clear_grid(w, f.a);
    w.KWL[static_cast<std::size_t>(f.a - 1)] = f.NYFS;
    set_component(f, w, f.a);
    f.b = f.split() ? f.a + 1 : 0;
    if (f.b != 0) clear_grid(w, f.b);
    fs::BuildBoundaries(f, w);
    fs::BuildInnerEdges(f, w);
    fs::FillInterior(f, w);
    std::vector<int> comps{f.a};
    if (f.b != 0) comps.push_back(f.b);
    if (f.debug)
        grids::WriteComponentGrid("zema_fs0.simp", side == 1 ? 1 : 0, w, comps, msg::INTERPOLATED_FREE,
                                  f.two_sides() && side == 1, f.scale);
    fs::SmoothSide(f, w);
    if (f.two_sides() && side == 1)
        for (const int c : comps) grids::ReverseStations(w, c);
    if (f.b != 0) {
        w.ncmp = f.b;
        set_component(f, w, f.b);
    }
}

}  // namespace

void mkfsrf(int iunit, ComponentWorkSet& w, int isym, int IFSMIX, int NXFS, int NYFS, int nwm, std::span<int> kwm,
            std::span<const float> xwm, int nwb, std::span<int> kwb, std::span<float> xwb, float x0, float y0,
            float cs, float sn, std::span<const int> iopt, float scale) {
    FreeSurfaceWork f;
    f.iunit = iunit;
    // Every value but 1 models both sides.
    f.isym = isym == 1 ? 1 : 0;
    f.IFSMIX = IFSMIX, f.NXFS = NXFS, f.NYFS = NYFS;
    f.x0 = x0, f.y0 = y0, f.cs = cs, f.sn = sn, f.scale = scale;
    const int IGMMATCH = modules::options_data().IGMMATCH;
    f.odd = IGMMATCH == 1 || IGMMATCH == 2;
    f.exact = IGMMATCH == 2;
    f.nsides = f.isym == 1 ? 1 : 2;
    f.multi = IFSMIX == 6 || IFSMIX == 7;
    f.tri = IFSMIX == 8;
    const int ncf = f.nsides * (f.split() ? 2 : 1);
    f.debug = iopt.size() >= 8 && iopt[7] != 0;
    f.entry = w.ncmp;

    nwm = std::max(nwm, 0);
    check_count(iunit, nwm, kwm, xwm, msg::ERR167_MATCHING, msg::ERR167_FREE_EDGES, "matching surface");
    if (nwm == 0) {
        core::write(iunit, msg::BLANK_TEXT, msg::ERR172);
        core::STOPRUN(1, msg::FREE_SURFACE_STOP);
    }
    if (f.debug) grids::WriteSegmentListing("zema_match.wl", nwm, kwm, xwm, msg::WL_SEGMENT, scale);
    SRTEDG(nwm, kwm, xwm, f.nwlpt, f.nwlseg, f.kwlseg, f.xwl, f.kwlpnl, scale);
    if (f.debug) grids::WriteSortedWaterline("zema_match.wlseg", f.nwlpt, f.xwl, f.nwlseg, f.kwlseg, scale);
    WLCRV(iunit, f.isym, f.nwlpt, f.nwlseg, f.kwlseg, f.xwl, f.xwlm, f.kwlm, x0, y0, cs, sn, scale);
    if (f.debug) grids::WritePieceListing("zema_match.wlcrv", "kwlm", 2 - f.isym, f.kwlm, f.xwlm, scale);

    f.nwb = std::max(nwb, 0);
    check_count(iunit, f.nwb, kwb, xwb, msg::ERR167_BODY, msg::ERR167_FREE_WATERLINE, "body waterline");
    f.xwb = xwb.first(6 * static_cast<std::size_t>(f.nwb));
    if (f.debug) grids::WriteSegmentListing("zema_body.wl", f.nwb, kwb, xwb, msg::FREE_BODY_SEGMENT, scale);
    check_containment(f, nwm, xwm);
    body_zones(f, kwb);
    check_dimensions(f, w, ncf);

    for (int side = 1; side <= f.nsides; ++side) build_side(f, w, side);
    if (f.multi) fs::SmoothCentralGrid(f, w);
    if (f.debug) {
        std::vector<int> comps;
        for (int c = 1; c <= w.ncmp; ++c)
            if (w.KCTYPE[static_cast<std::size_t>(c - 1)] == 3) comps.push_back(c);
        grids::WriteComponentGrid("zema_fs.simp", 1, w, comps, msg::FINAL_FREE, false, scale);
    }
}

}  // namespace zeview::panelgen
