// matching_surface.cpp: MKMSRF, the grid of the matching surface that encloses the hull
// below the free surface: an elliptic cylinder with a half-ellipsoidal bottom, a box with a
// quarter-elliptic bilge, or a box of two or four flat components, mirrored for two sides.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/series.hpp"
#include "modules/options.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// Point counts of the box shapes: nxend across each end, nxside along the side, nzside down the
// side, nzbott across the bottom.
struct Counts {
    int nxend = 0, nxside = 0, nzside = 0, nzbott = 0;
};

// The end, side and bottom point counts of the box shapes.
Counts box_counts(int IMSMIX, int NXMS, int NZMS, float L, float B, float D, bool odd) {
    Counts n;
    if (odd) {
        // The odd rule keeps the count odd: for NXMS = 41, L = 8 and B = 1, (41-1)/2 = 20, 20*1/10
        // = 2, rounded to 2, so nxend = 5.
        n.nxend = 2 * static_cast<int>(static_cast<float>((NXMS - 1) / 2) * B / (L + 2.0F * B) + 0.5F) + 1;
        n.nzside = 2 * static_cast<int>(static_cast<float>((NZMS - 1) / 2) * D / (B + D) + 0.5F) + 1;
    } else {
        // The even rule shares NXMS+1 by B over L+2B: for NXMS = 41, L = 8 and B = 1, 42/10 = 4.2,
        // truncated to 4, so nxend = 5.
        n.nxend = static_cast<int>(static_cast<float>(NXMS + 1) * B / (L + 2.0F * B)) + 1;
        n.nzside = static_cast<int>(static_cast<float>(NZMS + 1) * D / (B + D)) + 1;
    }
    // Ends and side share a station at each junction, so NXMS = 2 nxend + nxside - 2; 41 stations
    // with nxend 5 leave 33 for the side.
    n.nxside = NXMS - 2 * n.nxend + 2;
    // Side and bottom share one waterline, so NZMS = nzside + nzbott - 1.
    n.nzbott = NZMS - n.nzside + 1;
    // For IMSMIX 3 with odd counts, the bottom's row count equals nxend.
    if (IMSMIX == 3 && odd) n.nzbott = n.nxend;
    if (IMSMIX == 2 || IMSMIX == 3) {
        // The flat boxes need at least m points per part, 3 under the odd rule and 2 otherwise.
        const int m = odd ? 3 : 2;
        if (n.nxend < m) {
            n.nxend = m;
            n.nxside = NXMS - 2 * m + 2;
        } else if (n.nxside < m) {
            // A short side takes points from the ends: NXMS = 9 with m = 3 gives nxend 4 and
            // nxside 3.
            n.nxend = (NXMS + 2 - m) / 2;
            n.nxside = NXMS + 2 - 2 * n.nxend;
        }
        // The side's waterline count is tested against 2 but raised to m.
        if (n.nzside < 2) {
            n.nzside = m;
            n.nzbott = NZMS + 1 - m;
        } else if (n.nzbott < 2) {
            n.nzside = NZMS + 1 - m;
            n.nzbott = m;
        }
    }
    return n;
}

// Counts a shape cannot be built from: a side line without length, or, for the flat
// boxes, an end, a wall or a bottom of a single line.
bool unusable(int IMSMIX, const Counts& n) {
    // Only the side station count matters for IMSMIX 1; IMSMIX 0 needs no counts.
    if (IMSMIX == 1) return n.nxside < 2;
    if (IMSMIX == 2 || IMSMIX == 3) return n.nxend < 2 || n.nxside < 2 || n.nzside < 2 || n.nzbott < 2;
    return false;
}

// Components built for one side: bottom and wall for 2, bottom and three walls for 3, one for the
// others.
int parts_per_side(int IMSMIX) { return IMSMIX == 2 ? 2 : IMSMIX == 3 ? 4 : 1; }

// Appends an empty matching component of NX by NZ points with part number SEQ.
int append(ComponentWorkSet& w, int nx, int nz, int seq) {
    // Component numbers are one-based; callers must leave room, as MKMSRF checks ncmp against room
    // before building.
    const int c = ++w.ncmp;
    const auto k = static_cast<std::size_t>(c - 1);
    w.KSTA[k] = nx;
    w.KWL[k] = nz;
    // Every component from here has type 4 and body 1.
    w.KCTYPE[k] = 4;
    w.kcsrc[k] = seq;
    w.kcbody[k] = 1;
    return c;
}

void set(ComponentWorkSet& w, int i, int j, int c, float x, float y, float z) {
    float* p = w.point(i, j, c);
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// Stations at angles from 0 to pi run round a half-ellipse in plan from x = xc + L/2 to xc - L/2,
// reaching y = yc + B at mid-length; the upper NZMS/2 waterlines form a vertical wall down to z =
// -D/2 and the rest a cap closing on y = yc at z = -D/2 - (D/2) sin of the station angle.
void ellipsoid(ComponentWorkSet& w, int NXMS, int NZMS, float xc, float yc, float L, float B, float D) {
    const int c = append(w, NXMS, NZMS, 1);
    const float pi = std::numbers::pi_v<float>;
    // For NZMS = 10 the wall has 5 waterlines from z = 0 to -D/2 in steps of D/8, and the cap 5
    // more.
    const int nwall = NZMS / 2;
    const int ncap = NZMS - nwall;
    for (int i = 1; i <= NXMS; ++i) {
        const float th = static_cast<float>(i - 1) * pi / static_cast<float>(NXMS - 1);
        const float x = xc + 0.5F * L * std::cos(th);
        const float b = B * std::sin(th);
        for (int j = 1; j <= nwall; ++j)
            set(w, i, j, c, x, yc + b, -static_cast<float>(j - 1) * (0.5F * D) / static_cast<float>(nwall - 1));
        for (int j = nwall + 1; j <= NZMS; ++j) {
            const float ph = static_cast<float>(j - nwall) * (0.5F * pi) / static_cast<float>(ncap);
            set(w, i, j, c, x, yc + b * std::cos(ph), -(0.5F * D + (D - 0.5F * D) * (b / B) * std::sin(ph)));
        }
    }
    // Equal arc-length steps down every station, then along every waterline.
    std::array<float, MAXPT> t{};
    int ierr = 0;
    // The same t array is filled for NZMS points for the stations and again for NXMS points for
    // the waterlines.
    core::TSPACE(1, 0.0F, std::span<float>(t.data(), static_cast<std::size_t>(NZMS)));
    for (int i = 1; i <= NXMS; ++i)
        SPLXYZ(w.point(i, 1, c), MAXPT, NZMS, NZMS, std::span<const float>(t.data(), static_cast<std::size_t>(NZMS)), 1,
               0, ierr);
    core::TSPACE(1, 0.0F, std::span<float>(t.data(), static_cast<std::size_t>(NXMS)));
    for (int j = 1; j <= NZMS; ++j)
        SPLXYZ(w.point(1, j, c), 1, NXMS, NXMS, std::span<const float>(t.data(), static_cast<std::size_t>(NXMS)), 1, 0,
               ierr);
}

// The side stations, nxend to nxend + nxside - 1, run from x = xc + L/2 back to xc - L/2, each a
// quarter ellipse from (yc + B, 0) down to (yc, -D); stations 1 and NXMS are vertical lines at y =
// yc to z = -0.75 D, and the end faces between are filled last.
void bilge_box(ComponentWorkSet& w, int NXMS, int NZMS, float xc, float yc, float L, float B, float D, const Counts& n) {
    const int c = append(w, NXMS, NZMS, 1);
    const float pi = std::numbers::pi_v<float>;
    for (int k = 0; k < n.nxside; ++k) {
        const float x = xc + 0.5F * L - static_cast<float>(k) * L / static_cast<float>(n.nxside - 1);
        for (int j = 1; j <= NZMS; ++j) {
            const float ph = static_cast<float>(j - 1) * (0.5F * pi) / static_cast<float>(NZMS - 1);
            set(w, n.nxend + k, j, c, x, yc + B * std::cos(ph), -D * std::sin(ph));
        }
    }
    for (int j = 1; j <= NZMS; ++j) {
        const float z = -static_cast<float>(j - 1) * 0.75F * D / static_cast<float>(NZMS - 1);
        set(w, 1, j, c, xc + 0.5F * L, yc, z);
        set(w, NXMS, j, c, xc - 0.5F * L, yc, z);
    }
    // Each end a flat face fanned from the tip line to the first or last side section.
    for (int i = 2; i <= n.nxend - 1; ++i) {
        // t runs from 0 at the tip line to 1 at station nxend; with nxend = 5, station 3 lies
        // halfway.
        const float t = static_cast<float>(i - 1) / static_cast<float>(n.nxend - 1);
        for (int j = 1; j <= NZMS; ++j) {
            const float* a = w.point(1, j, c);
            // The aft face reuses the y and z read from the fore tip line and first side station;
            // only x differs.
            const float* b = w.point(n.nxend, j, c);
            const float y = (1.0F - t) * a[1] + t * b[1];
            const float z = (1.0F - t) * a[2] + t * b[2];
            set(w, i, j, c, xc + 0.5F * L, y, z);
            set(w, NXMS + 1 - i, j, c, xc - 0.5F * L, y, z);
        }
    }
}

// A bottom at z = -D from y = yc + B on row 1 to y = yc on its last row, then either one wall
// running round fore end, side and aft end (IMSMIX 2) or three separate walls (IMSMIX 3).
void flat_box(ComponentWorkSet& w, int IMSMIX, int NXMS, float xc, float yc, float L, float B, float D,
              const Counts& n) {
    const int bottom = append(w, n.nxside, n.nzbott, 1);
    auto side_x = [&](int i) { return xc + 0.5F * L - static_cast<float>(i - 1) * L / static_cast<float>(n.nxside - 1); };
    auto z_at = [&](int j) { return -static_cast<float>(j - 1) * D / static_cast<float>(n.nzside - 1); };
    // end_y(0) is yc and end_y(nxend - 1) is yc + B.
    auto end_y = [&](int k) { return yc + static_cast<float>(k) * B / static_cast<float>(n.nxend - 1); };
    for (int i = 1; i <= n.nxside; ++i)
        for (int j = 1; j <= n.nzbott; ++j)
            set(w, i, j, bottom, side_x(i), yc + static_cast<float>(n.nzbott - j) * B / static_cast<float>(n.nzbott - 1),
                -D);
    if (IMSMIX == 2) {
        const int wall = append(w, NXMS, n.nzside, 2);
        for (int j = 1; j <= n.nzside; ++j) {
            for (int i = n.nxend; i <= n.nxend + n.nxside - 1; ++i)
                set(w, i, j, wall, side_x(i - n.nxend + 1), yc + B, z_at(j));
            // The fore stations stop one short of nxend, which the side's first station supplies
            // at y = yc + B; the aft stations mirror this.
            for (int i = 1; i <= n.nxend - 1; ++i) set(w, i, j, wall, xc + 0.5F * L, end_y(i - 1), z_at(j));
            for (int i = NXMS - n.nxend + 2; i <= NXMS; ++i) set(w, i, j, wall, xc - 0.5F * L, end_y(NXMS - i), z_at(j));
        }
        return;
    }
    // Each of the three walls repeats the corner points it shares with its neighbours; part
    // numbers run 1 to 4.
    const int fore = append(w, n.nxend, n.nzside, 2);
    const int side = append(w, n.nxside, n.nzside, 3);
    const int aft = append(w, n.nxend, n.nzside, 4);
    for (int j = 1; j <= n.nzside; ++j) {
        for (int i = 1; i <= n.nxend; ++i) {
            set(w, i, j, fore, xc + 0.5F * L, end_y(i - 1), z_at(j));
            set(w, i, j, aft, xc - 0.5F * L, end_y(n.nxend - i), z_at(j));
        }
        for (int i = 1; i <= n.nxside; ++i) set(w, i, j, side, side_x(i), yc + B, z_at(j));
    }
}

// The other side: each part copied with its stations reversed and y mirrored in y = yc.
void mirror(ComponentWorkSet& w, int F, float yc) {
    const int n = w.ncmp;
    for (int s = 1; s <= F; ++s) {
        // The last F components are the ones just built.
        const int from = n - F + s;
        const auto k = static_cast<std::size_t>(from - 1);
        // Reflecting y reverses a grid's handedness and reversing the station order restores it;
        // the copies take part numbers F+1 to 2F.
        const int c = append(w, w.KSTA[k], w.KWL[k], F + s);
        for (int i = 1; i <= w.KSTA[k]; ++i)
            for (int j = 1; j <= w.KWL[k]; ++j) {
                const float* p = w.point(w.KSTA[k] + 1 - i, j, from);
                set(w, i, j, c, p[0], 2.0F * yc - p[1], p[2]);
            }
    }
}

// zema_match.simp: the components FIRST..ncmp as point grids; a failed write drops the rest
// of that component.
void write_debug(const ComponentWorkSet& w, int first, int IMSMIX, const Counts& n, float scale) {
    int status = 0;
    core::OPNAUX(69, "zema_match.simp", 1, status);
    // The count line is written only for IMSMIX 2.
    if (IMSMIX == 2)
        core::write(69, msg::MATCHING_COUNTS_LINE, msg::MATCHING_COUNTS_TEXT, n.nxend, n.nxside, n.nzside, n.nzbott);
    for (int c = first; c <= w.ncmp; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        // A failed header skips that component's points.
        if (core::write(69, msg::SIMP_HEAD, w.KSTA[k], w.KWL[k], msg::MATCHING_SURF) != 0) continue;
        bool ok = true;
        for (int i = 1; i <= w.KSTA[k] && ok; ++i)
            for (int j = 1; j <= w.KWL[k] && ok; ++j) {
                const float* p = w.point(i, j, c);
                // Coordinates are multiplied by scale on output.
                ok = core::write(69, msg::SIMP_POINT, p[0] * scale, p[1] * scale, p[2] * scale) == 0;
            }
    }
    core::close(69);
}

}  // namespace

// Appends the matching-surface components to w: checks the counts, stopping the run on any error,
// builds one side's shape, mirrors it unless isym is 1, and optionally writes the debug file.
void MKMSRF(int iunit, ComponentWorkSet& w, int isym, int IMSMIX, int NXMS, int NZMS, float xc, float yc, float XMIX,
            float YMIX, float ZMIX, std::span<const int> iopt, float scale) {
    const float L = XMIX, B = YMIX, D = ZMIX;
    const int F = parts_per_side(IMSMIX);
    // room is the smaller of MAXCMP and the number of grids w.X holds.
    const int room = std::min(MAXCMP, static_cast<int>(w.X.size() / GRIDFLOATS));
    bool failed = false;
    // The first failure writes the ERR320 heading once; each failure then adds its own line, so
    // every reason is listed before the stop.
    auto fail = [&](std::string_view line) {
        if (!failed) core::error_line(iunit, msg::ERR320_MATCHING);
        failed = true;
        core::write_line(iunit, line);
    };
    // Needs F components, or 2F when mirrored; with ncmp = 10, IMSMIX 3 and isym 0 this is 10 + 8
    // = 18.
    if (static_cast<long long>(w.ncmp) + static_cast<long long>(2 - (isym == 1 ? 1 : 0)) * F > room)
        fail(msg::MAXCMP_EXCEEDED);
    // NXMS must lie in 5..MAXPT and NZMS in 4..MAXPT.
    if (NXMS > MAXPT) fail(msg::NXMS_MAXSTA);
    else if (NXMS < 5) fail(msg::NXMS_ILLEGAL);
    if (NZMS > MAXPT) fail(msg::NZMS_MAXWL);
    else if (NZMS < 4) fail(msg::NZMS_ILLEGAL);
    // Shapes outside the four, and boxes too short for their counts, have no grid.
    Counts n;
    if (IMSMIX < 0 || IMSMIX > 3) {
        if (!failed) core::error_line(iunit, msg::ERR320_MATCHING);
        failed = true;
        core::write(iunit, msg::IMSMIX_ILLEGAL, IMSMIX);
    } else if (!failed && IMSMIX != 0) {
        const int IGMMATCH = modules::options_data().IGMMATCH;
        // IGMMATCH 1 or 2 selects the odd-count rule.
        n = box_counts(IMSMIX, NXMS, NZMS, L, B, D, IGMMATCH == 1 || IGMMATCH == 2);
        if (unusable(IMSMIX, n)) {
            core::error_line(iunit, msg::ERR320_MATCHING);
            failed = true;
            core::write(iunit, msg::MATCHING_COUNTS, n.nxend, n.nxside, n.nzside, n.nzbott);
        }
    }
    // STOPRUN comes after every reason is written.
    if (failed) core::STOPRUN(1, msg::MATCHING_STOP);

    // first is the number of the first new component, where the debug file starts.
    const int first = w.ncmp + 1;
    if (IMSMIX == 0) ellipsoid(w, NXMS, NZMS, xc, yc, L, B, D);
    else if (IMSMIX == 1) bilge_box(w, NXMS, NZMS, xc, yc, L, B, D, n);
    else flat_box(w, IMSMIX, NXMS, xc, yc, L, B, D, n);
    if (isym != 1) mirror(w, F, yc);
    // The eighth option turns the debug file on; a shorter iopt leaves it off.
    if (iopt.size() >= 8 && iopt[7] != 0) write_debug(w, first, IMSMIX, n, scale);
}

}  // namespace zeview::panelgen
