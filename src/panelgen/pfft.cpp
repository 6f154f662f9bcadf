// pfft.cpp: pFFTSetupGrid, the background grid of the precorrected-FFT panel method: the
// grid points and cells around the panels, the cell of each control point and the
// near-field panel lists, with the trace and the debugging files of DEBUG_PFFT.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"
#include "panelgen/state.hpp"

namespace zeview::panelgen {

namespace {

// A centre option within 0.01 of -69.69 counts as not given, and grid_box then takes the midpoint
// of the panel extents instead (0 for y with symmetry).
bool not_given(float centre) { return std::abs(centre + 69.69F) < 0.01F; }

// Writes the grid dimensions in the order nnd, nnw, nnl, then all point coordinates scaled by
// lscale, grouped by axis: every x first, then every y, then every z. Nothing is written when the
// file cannot be opened.
void write_grid_file(const pFFTGridData& g, float lscale) {
    int status = 0;
    core::OPNAUX(69, "pfft_grid.x", 1, status);
    if (status != 0) return;
    core::write(69, msg::PFFT_GRID_HEAD, 1);
    core::write(69, msg::PFFT_GRID_DIMS, g.nnd, g.nnw, g.nnl);
    std::vector<double> v;
    v.reserve(3 * static_cast<std::size_t>(g.nbgrid));
    for (int a = 0; a < 3; ++a) {
        // xbg holds each point's x, y, z together, so this loop reorders them axis by axis.
        for (int p = 0; p < g.nbgrid; ++p) v.push_back(static_cast<double>(g.xbg[3 * static_cast<std::size_t>(p) + a] * lscale));
    }
    core::Items items;
    for (const double x : v) items.add(x);
    core::write_items(69, msg::PFFT_GRID_VALUES, items);
    core::close(69);
}

}  // namespace

// Turns 1-based (i along x, j along y, k along z) into a 1-based linear index with k running
// fastest. For example, with nnw 11 and nnd 5, (1,2,3) gives ((0*11)+2-1)*5+3 = 8. It reads nnw
// and nnd from the shared grid, so grid_box must have set them first.
int pFFTGridIndex(int i, int j, int k) {
    const pFFTGridData& g = pfft_grid();
    return ((i - 1) * g.nnw + j - 1) * g.nnd + k;
}

namespace {

// One set-up of the grid: the panels, the options, and what the steps find on the way.
struct GridSetup {
    int iout;
    // True when isym is 1. The panels are then one half of a model symmetric about y = 0, so the
    // grid width is doubled and mirror neighbours are sought.
    bool sym;
    int np;
    // rcrnl holds four corners of 3 floats per panel (12 floats per panel); rcl holds one control
    // point of 3 floats per panel.
    std::span<const float> rcrnl, rcl;
    float lscale;
    // Held by reference so that grid_fits can write the DNEAR default back into the caller's
    // options.
    PfftOptions& opt;
    pFFTGridData& g;
    // At level 1 or more the trace and the grid file are written; at level 2 or more the
    // control-point and near-list files are written too.
    int debug;
    // The bounds start at ±1e20 so that the first corner replaces them. With no panels they stay
    // there, and the lengths become negative, which grid_fits refuses unless the options give the
    // lengths.
    float lo[3] = {1e20F, 1e20F, 1e20F}, hi[3] = {-1e20F, -1e20F, -1e20F};  // the panels' extents
    std::vector<int> num_ref;  // near panels by reflection, per panel
    // This can exceed MAXNEAR, because near_lists counts every near panel even past the stored
    // slots; near_lists_fit compares it afterwards.
    int maxnum = 0;            // the longest near list
};

// The per-panel tables hold MAXPFFT panels; a larger model is refused, not overrun.
bool panels_fit(const GridSetup& s) {
    if (s.np <= MAXPFFT) return true;
    core::write(s.iout, msg::PFFT_PANELS, s.np, MAXPFFT);
    return false;
}

// Takes the bounding box over all four corners of every panel, reading corner k, axis a of panel p
// at 12p+3k+a.
void panel_extents(GridSetup& s) {
    for (int p = 0; p < s.np; ++p) {
        for (int k = 0; k < 4; ++k) {
            for (int a = 0; a < 3; ++a) {
                const float v = s.rcrnl[static_cast<std::size_t>(12 * p + 3 * k + a)];
                s.lo[a] = std::min(s.lo[a], v);
                s.hi[a] = std::max(s.hi[a], v);
            }
        }
    }
    if (s.debug >= 1)
        core::write(s.iout, msg::PFFT_EXTENTS, "Panel extents=", s.lo[0], s.hi[0], s.lo[1], s.hi[1], s.lo[2], s.hi[2]);
}

// Point counts, lengths, centre and origin of the grid: given in the options or from the extents.
void grid_box(GridSetup& s) {
    pFFTGridData& g = s.g;
    const PfftOptions& opt = s.opt;
    const float* lo = s.lo;
    const float* hi = s.hi;
    // Without options, the grid has 40 points along x and 5 along z.
    g.nnl = opt.NNL > 0 ? opt.NNL : 40;
    // The width option counts half the span, including the middle point. The default of 6 gives
    // 2*6-1 = 11 points, with point 6 on the centre plane.
    g.nnw = 2 * (opt.NNW > 0 ? opt.NNW : 6) - 1;
    g.nnd = opt.NND > 0 ? opt.NND : 5;
    if (s.debug >= 1) core::write(s.iout, msg::PFFT_THREE_I, "nnl,nnw,nnd=", g.nnl, g.nnw, g.nnd);
    g.xbgrid = opt.XBGRID > 0.0F ? opt.XBGRID : hi[0] - lo[0];
    // A given YBGRID is a half width and is doubled. Taken from the extents with symmetry, the
    // panels cover one side only, so panels from y 0 to 3 give a width of 6.
    g.ybgrid = opt.YBGRID > 0.0F ? 2.0F * opt.YBGRID : (s.sym ? 2.0F : 1.0F) * (hi[1] - lo[1]);
    g.zbgrid = opt.ZBGRID > 0.0F ? opt.ZBGRID : hi[2] - lo[2];
    if (s.debug >= 1) {
        core::write(s.iout, msg::PFFT_THREE_F, "xbgrid0,ybgrid0,zbgrid0=", opt.XBGRID, opt.YBGRID, opt.ZBGRID);
        core::write(s.iout, msg::PFFT_THREE_F, "xbgrid ,ybgrid ,zbgrid =", g.xbgrid, g.ybgrid, g.zbgrid);
    }
    g.xbgridc = not_given(opt.XBGRIDC) ? 0.5F * (lo[0] + hi[0]) : opt.XBGRIDC;
    g.ybgridc = not_given(opt.YBGRIDC) ? (s.sym ? 0.0F : 0.5F * (lo[1] + hi[1])) : opt.YBGRIDC;
    g.zbgridc = not_given(opt.ZBGRIDC) ? 0.5F * (lo[2] + hi[2]) : opt.ZBGRIDC;
    if (s.debug >= 1)
        core::write(s.iout, msg::PFFT_THREE_F, "xbgridc,ybgridc,zbgridc=", g.xbgridc, g.ybgridc, g.zbgridc);
    // The origin is the centre minus half of each length, which is the position of grid point
    // (1,1,1).
    g.xbgrido = g.xbgridc - 0.5F * g.xbgrid;
    g.ybgrido = g.ybgridc - 0.5F * g.ybgrid;
    g.zbgrido = g.zbgridc - 0.5F * g.zbgrid;
    if (s.debug >= 1)
        core::write(s.iout, msg::PFFT_THREE_F, "xbgrido,ybgrido,zbgrido=", g.xbgrido, g.ybgrido, g.zbgrido);
}

bool grid_fits(GridSetup& s) {
    pFFTGridData& g = s.g;
    // A negative DNEAR means not given; 5 grid units is stored back in the options, where
    // near_lists reads it.
    if (s.opt.DNEAR < 0.0F) s.opt.DNEAR = 5.0F;
    g.nbgrid = g.nnl * g.nnw * g.nnd;
    // needbg counts one extra layer along x and is computed in 64 bits so large counts compare
    // with MAXBG without overflow. For example, 40, 11 and 5 points give nbgrid 2200 and needbg
    // 41*11*5 = 2255.
    const long long needbg = static_cast<long long>(g.nnl + 1) * g.nnw * g.nnd;
    if (s.debug >= 1) {
        core::write(6, msg::PFFT_SIZES, "nbgrid=", g.nbgrid, " needbg=", static_cast<int>(std::min<long long>(needbg, 2147483647)),
                    " maxbg=", MAXBG);
    }
    if (needbg > MAXBG) {
        core::write(s.iout, msg::PFFT_MAXBG1);
        // The count is capped to the int range only for printing.
        core::write(s.iout, msg::PFFT_MAXBG2, static_cast<int>(std::min<long long>(needbg, 2147483647)), MAXBG);
        return false;
    }
    // One point on an axis has no spacing, and a grid of no length no cells: refused
    // rather than divided by zero.
    if (g.nnl < 2 || g.nnw < 2 || g.nnd < 2 || !(g.xbgrid > 0.0F && g.ybgrid > 0.0F && g.zbgrid > 0.0F)) {
        core::write(s.iout, msg::PFFT_COUNTS, g.nnl, g.nnw, g.nnd);
        return false;
    }
    return true;
}

void grid_points(GridSetup& s) {
    pFFTGridData& g = s.g;
    // n points span n-1 intervals: 40 points over a length of 39 give a spacing of 1.0.
    g.dxbgrid = g.xbgrid / static_cast<float>(g.nnl - 1);
    g.dybgrid = g.ybgrid / static_cast<float>(g.nnw - 1);
    g.dzbgrid = g.zbgrid / static_cast<float>(g.nnd - 1);
    // Both tables are sized to MAXBG rather than to this grid; grid_fits has already ensured that
    // needbg, which exceeds nbgrid, fits.
    g.xbg.assign(3 * static_cast<std::size_t>(MAXBG), 0.0F);
    g.icellbg.assign(8 * static_cast<std::size_t>(MAXBG), 0);
    for (int i = 1; i <= g.nnl; ++i) {
        for (int j = 1; j <= g.nnw; ++j) {
            for (int k = 1; k <= g.nnd; ++k) {
                const auto p = static_cast<std::size_t>(pFFTGridIndex(i, j, k) - 1);
                g.xbg[3 * p] = g.xbgrido + static_cast<float>(i - 1) * g.dxbgrid;
                g.xbg[3 * p + 1] = g.ybgrido + static_cast<float>(j - 1) * g.dybgrid;
                g.xbg[3 * p + 2] = g.zbgrido + static_cast<float>(k - 1) * g.dzbgrid;
            }
        }
    }
    if (s.debug >= 1) write_grid_file(g, s.lscale);
}

// The eight corner points of each cell.
void grid_cells(pFFTGridData& g) {
    // This yields (nnl-1)(nnw-1)(nnd-1) cells, 39*10*4 = 1560 for the defaults. The cells are
    // numbered in the same k-fastest order that control_point_cells uses for pcell.
    g.ncellbg = 0;
    for (int i = 1; i < g.nnl; ++i) {
        for (int j = 1; j < g.nnw; ++j) {
            for (int k = 1; k < g.nnd; ++k) {
                int* c = g.icellbg.data() + 8 * g.ncellbg;
                ++g.ncellbg;
                // The first four corners form the face at k, going round from (i,j) through i+1
                // and j+1. The last four repeat that order on the face at k+1.
                c[0] = pFFTGridIndex(i, j, k);
                c[1] = pFFTGridIndex(i + 1, j, k);
                c[2] = pFFTGridIndex(i + 1, j + 1, k);
                c[3] = pFFTGridIndex(i, j + 1, k);
                c[4] = pFFTGridIndex(i, j, k + 1);
                c[5] = pFFTGridIndex(i + 1, j, k + 1);
                c[6] = pFFTGridIndex(i + 1, j + 1, k + 1);
                c[7] = pFFTGridIndex(i, j + 1, k + 1);
            }
        }
    }
}

// Each control point in grid units and the cell holding it.
bool control_point_cells(GridSetup& s) {
    pFFTGridData& g = s.g;
    const int np = s.np;
    // A negative np is treated as no panels.
    const auto npanel = static_cast<std::size_t>(std::max(np, 0));
    g.pcell.assign(npanel, 0);
    g.num_near.assign(npanel, 0);
    g.rclbg.assign(3 * npanel, 0.0F);
    // status starts at 1 so that nothing is written to the list file unless it was opened.
    int status = 1;
    if (s.debug >= 2) {
        core::OPNAUX(69, "pfft_pcell.list", 1, status);
        if (status == 0) {
            core::write(69, msg::PFFT_THREE_I, "nnl,nnw,nnd=", g.nnl, g.nnw, g.nnd);
            core::write_line(69, "ip,rcl(1..3),x,y,z,i,j,k,ierr,pcell(ip)");
        }
    }
    const int npts[3] = {g.nnl, g.nnw, g.nnd};
    const float orig[3] = {g.xbgrido, g.ybgrido, g.zbgrido};
    const float step[3] = {g.dxbgrid, g.dybgrid, g.dzbgrid};
    int noutside = 0;
    for (int ip = 1; ip <= np; ++ip) {
        int idx[3] = {0, 0, 0};
        bool inside = true;
        for (int a = 0; a < 3; ++a) {
            // Converts to grid units, where the origin is 0 and the last point on the axis is
            // npts-1.
            const float r = (s.rcl[static_cast<std::size_t>(3 * (ip - 1) + a)] - orig[a]) / step[a];
            g.rclbg[static_cast<std::size_t>(3 * (ip - 1) + a)] = r;
            const float top = static_cast<float>(npts[a] - 1);
            // A point up to 0.1 grid units beyond either end still counts as inside and snaps to
            // the end cell.
            if (r < -0.1F || r > top + 0.1F) {
                inside = false;
            } else {
                // With 40 points along x, r = 12.7 gives cell 13, r = -0.05 gives 1, and r = 39.05
                // gives 39.
                idx[a] = r <= 0.0F ? 1 : r >= top ? npts[a] - 1 : static_cast<int>(std::floor(r)) + 1;
            }
        }
        if (inside) {
            // The cell number follows grid_cells' order: with nnw 11, nnd 5 and idx (1,2,3), it is
            // (0*10+1)*4+3 = 7. A point outside keeps pcell 0.
            g.pcell[static_cast<std::size_t>(ip - 1)] = ((idx[0] - 1) * (g.nnw - 1) + idx[1] - 1) * (g.nnd - 1) + idx[2];
        } else {
            ++noutside;
        }
        // Every panel gets a line, including those outside, which have error flag 1 and pcell 0.
        if (status == 0) {
            const float* c = s.rcl.data() + 3 * (ip - 1);
            const float* r = g.rclbg.data() + 3 * (ip - 1);
            const float lscale = s.lscale;
            core::write(69, msg::PFFT_PCELL_LINE, ip, c[0] * lscale, c[1] * lscale, c[2] * lscale, r[0], r[1], r[2],
                        idx[0], idx[1], idx[2], inside ? 0 : 1, g.pcell[static_cast<std::size_t>(ip - 1)]);
        }
    }
    if (status == 0) core::close(69);
    // A control point outside the grid has no cell the method could use: any one of them
    // fails the set-up.
    if (noutside > 0) {
        core::write(s.iout, msg::PFFT_OUTSIDE1, noutside, np);
        core::write(s.iout, msg::PFFT_OUTSIDE2);
        return false;
    }
    return true;
}

// The panels within DNEAR grid units of each control point, and those near by reflection.
void near_lists(GridSetup& s) {
    pFFTGridData& g = s.g;
    const int np = s.np;
    const auto npanel = static_cast<std::size_t>(std::max(np, 0));
    // Each panel has MAXNEAR slots; panel ip's list starts at MAXNEAR*(ip-1).
    g.near.assign(static_cast<std::size_t>(MAXNEAR) * npanel, 0);
    g.near_ref.assign(static_cast<std::size_t>(MAXNEAR) * npanel, 0);
    s.num_ref.assign(npanel, 0);
    // Squared distances in grid units avoid square roots; DNEAR 5 gives 25. Grid units follow each
    // axis's spacing, so the reach in length differs per axis.
    const float d2near = s.opt.DNEAR * s.opt.DNEAR;
    for (int ip = 1; ip <= np; ++ip) {
        const float* a = g.rclbg.data() + 3 * (ip - 1);
        int& count = g.num_near[static_cast<std::size_t>(ip - 1)];
        for (int jp = 1; jp <= np; ++jp) {
            const float* b = g.rclbg.data() + 3 * (jp - 1);
            const float d = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
            // Any panel's own control point is at distance 0, so a positive DNEAR puts each panel
            // in its own list. A NaN distance fails the test and counts as far.
            if (!(d < d2near)) continue;
            // count goes on rising past MAXNEAR so that maxnum sees the true length, while only
            // the first MAXNEAR entries are stored.
            ++count;
            const std::size_t slot = static_cast<std::size_t>(count - 1) + MAXNEAR * static_cast<std::size_t>(ip - 1);
            if (count <= MAXNEAR) {
                g.near[slot] = jp;
                g.near_ref[slot] = 0;
            }
            if (s.sym) {
                // Mirrors b about the middle plane of the grid width in grid units. That plane is
                // y = 0 when symmetry takes the default centre.
                const float ym = static_cast<float>(g.nnw - 1) - b[1];
                const float dm = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - ym) * (a[1] - ym) + (a[2] - b[2]) * (a[2] - b[2]);
                if (dm < d2near) {
                    // The mirror is tested only for panels already near directly. A stored entry
                    // with mirror 1 is marked -1.
                    ++s.num_ref[static_cast<std::size_t>(ip - 1)];
                    if (count <= MAXNEAR) g.near_ref[slot] = -1;
                }
            }
        }
        s.maxnum = std::max(s.maxnum, count);
    }
}

void write_near_files(const GridSetup& s) {
    const pFFTGridData& g = s.g;
    const int np = s.np;
    int status = 1;
    core::OPNAUX(69, "pfft_near.list", 1, status);
    if (status == 0) {
        core::write_line(69, "ip,num,near(...)");
        for (int ip = 1; ip <= np; ++ip) {
            const int num = g.num_near[static_cast<std::size_t>(ip - 1)];
            const int* list = g.near.data() + static_cast<std::size_t>(MAXNEAR) * static_cast<std::size_t>(ip - 1);
            core::Items items;
            items.add(ip);
            items.add(num);
            // Every hundredth panel gets its whole stored list, ten entries per row; every other
            // panel gets at most its first ten on one line.
            if (ip % 100 == 0) {
                core::write_items(69, "(2I5)", items);
                const int stored = std::min(num, MAXNEAR);
                for (int k = 0; k < stored; k += 10) {
                    core::Items row;
                    for (int m = k; m < std::min(k + 10, stored); ++m) row.add(list[m]);
                    core::write_items(69, "(10X,10I5)", row);
                }
            } else {
                for (int m = 0; m < std::min(num, 10); ++m) items.add(list[m]);
                core::write_items(69, "(12I5)", items);
            }
        }
        core::close(69);
    }
    // OPNAUX sets status again, so the reflection file does not depend on the outcome of the first
    // file. That file lists counts only.
    if (s.sym) {
        core::OPNAUX(68, "pfft_near_ref.list", 1, status);
        if (status == 0) {
            core::write_line(68, "ip,num_ref,near_ref(...)");
            for (int ip = 1; ip <= np; ++ip) core::write(68, "(2I5)", ip, s.num_ref[static_cast<std::size_t>(ip - 1)]);
            core::close(68);
        }
    }
}

bool near_lists_fit(const GridSetup& s) {
    // This is checked after write_near_files, so the debug file still shows the lists that
    // overflowed.
    if (s.maxnum > MAXNEAR) {
        core::write(s.iout, msg::PFFT_MAXNEAR1, s.maxnum);
        core::write(s.iout, msg::PFFT_MAXNEAR2, MAXNEAR);
        return false;
    }
    if (s.debug >= 1) core::write(6, msg::PFFT_MAXNUM, "max(num_near)=", s.maxnum);
    return true;
}

}  // namespace

// ierr is 0 on success and 1 on failure. Each step needs the ones before it: extents, box, size
// check, points, cells, control-point cells, near lists. The set-up stops at the first failure and
// leaves the shared grid partly filled.
void pFFTSetupGrid(int iout, int isym, int np, std::span<const float> rcrnl, std::span<const float> rcl,
                   float lscale, PfftOptions& opt, int& ierr) {
    ierr = 0;
    GridSetup s{iout, isym == 1, np, rcrnl, rcl, lscale, opt, pfft_grid(), opt.DEBUG_PFFT};
    if (s.debug >= 1) core::write(iout, msg::PFFT_ENTER, msg::PFFT_ENTER_TEXT);
    if (!panels_fit(s)) {
        ierr = 1;
        return;
    }
    panel_extents(s);
    grid_box(s);
    if (!grid_fits(s)) {
        ierr = 1;
        return;
    }
    grid_points(s);
    grid_cells(s.g);
    if (!control_point_cells(s)) {
        ierr = 1;
        return;
    }
    near_lists(s);
    if (s.debug >= 2) write_near_files(s);
    // The near lists stay in the grid even when they are refused.
    if (!near_lists_fit(s)) ierr = 1;
}

}  // namespace zeview::panelgen
