// free_surface_smooth.cpp: the elliptic smoothing of a side's free-surface components and,
// for two side hulls, of the inner components joined across the centre line.
#include <algorithm>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/options.hpp"
#include "panelgen/free_surface.hpp"
#include "panelgen/messages.hpp"

namespace zeview::panelgen::fs {

namespace {

constexpr std::size_t G = static_cast<std::size_t>(MAXPT) * MAXPT;
std::size_t at(int i, int j) { return static_cast<std::size_t>(i - 1) + MAXPT * static_cast<std::size_t>(j - 1); }

void warn341(int iunit, std::string_view detail) {
    core::write_line(iunit, msg::WRN341_FREE);
    core::write_line(iunit, detail);
}

// The central grid: rows of x and y, stations fastest; only the first 121 rows are kept.
struct Central {
    std::vector<float> x = std::vector<float>(G, 0.0F), y = std::vector<float>(G, 0.0F);
    int ni = 0, nr = 0;
    // Waterline J of component C as the next row, stations reversed or y mirrored.
    void row(const ComponentWorkSet& w, int c, int j, bool reversed, bool mirrored) {
        if (++nr > MAXPT) return;
        const int K = w.KSTA[static_cast<std::size_t>(c - 1)];
        for (int i = 1; i <= ni; ++i) {
            const float* p = w.point(reversed ? K + 1 - i : i, j, c);
            x[at(i, nr)] = p[0];
            y[at(i, nr)] = mirrored ? -p[1] : p[1];
        }
    }
    void write(std::string_view name, float scale) const {
        int status = 0;
        core::OPNAUX(69, name, 1, status);
        bool ok = core::write(69, msg::SIMP_HEAD, ni, nr, msg::CENTRAL_FREE) == 0;
        for (int i = 1; i <= ni && ok; ++i)
            for (int j = 1; j <= nr && ok; ++j)
                ok = core::write(69, msg::SIMP_POINT, x[at(i, j)] * scale, y[at(i, j)] * scale, 0.0F * scale) == 0;
        core::close(69);
    }
};

}  // namespace

void SmoothSide(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const int IFSELLOPT = modules::options_data().IFSELLOPT;
    if (IFSELLOPT <= 0) return;
    for (const int c : {f.a, f.b}) {
        if (c == 0) continue;
        if (grids::SmoothComponent(w, c, IFSELLOPT - 1) > 0) warn341(f.iunit, msg::WRN341_INTERPOLATED);
    }
}

void SmoothCentralGrid(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const int last = w.ncmp;
    auto KWL = [&](int c) { return w.KWL[static_cast<std::size_t>(c - 1)]; };
    auto KSTA = [&](int c) { return w.KSTA[static_cast<std::size_t>(c - 1)]; };
    const int first = f.isym == 1 ? last : last - 2;
    Central g;
    g.ni = KSTA(last);
    // Sides whose inner grids differ in stations have no common grid.
    if (KSTA(first) != g.ni) {
        core::write_line(f.iunit, msg::WRN341_FREE);
        core::write(f.iunit, msg::WRN341_STATIONS, KSTA(first), g.ni);
        return;
    }
    const bool one = f.isym == 1;
    for (int j = KWL(first); j >= 1; --j) g.row(w, first, j, !one, one);
    for (int j = 2; j <= KWL(last); ++j) g.row(w, last, j, false, false);
    const int nr = g.nr;
    if (nr > MAXPT) {
        warn341(f.iunit, msg::WRN341_MAXWL);
        return;
    }
    const int IFSELLOPT = modules::options_data().IFSELLOPT;
    if (nr < 3 || IFSELLOPT <= 0) return;
    if (f.debug) g.write("zema_mid0.simp", f.scale);
    std::vector<float> xs(G), ys(G), P(G), Q(G), S(G), T(G), W(G);
    int ierr = 0;
    ELLGRD(g.x, g.y, g.ni, nr, MAXPT, MAXPT, IFSELLOPT - 1, 100, 1e-5F, xs, ys, P, Q, S, T, W, ierr);
    if (ierr != 0) {
        warn341(f.iunit, msg::WRN341_CENTRE);
        return;
    }
    if (f.debug) g.write("zema_mid.simp", f.scale);
    // The centre line is one row of both inner components from here on.
    if (!one)
        for (int j = 1; j <= KWL(first); ++j)
            for (int i = 1; i <= g.ni; ++i) {
                float* p = w.point(g.ni + 1 - i, j, first);
                p[0] = g.x[at(i, KWL(first) + 1 - j)];
                p[1] = g.y[at(i, KWL(first) + 1 - j)];
            }
    for (int j = 1; j <= KWL(last); ++j)
        for (int i = 1; i <= g.ni; ++i) {
            float* p = w.point(i, j, last);
            p[0] = g.x[at(i, nr - KWL(last) + j)];
            p[1] = g.y[at(i, nr - KWL(last) + j)];
        }
}

}  // namespace zeview::panelgen::fs
