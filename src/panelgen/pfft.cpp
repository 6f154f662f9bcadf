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

namespace zeview::panelgen {

namespace {

struct State {
    pFFTGridData grid;
};
State& state() {
    static State s;
    return s;
}

bool not_given(float centre) { return std::abs(centre + 69.69F) < 0.01F; }

void write_grid_file(const pFFTGridData& g, float lscale) {
    int status = 0;
    core::OPNAUX(69, "pfft_grid.x", 1, status);
    if (status != 0) return;
    core::write(69, msg::PFFT_GRID_HEAD, 1);
    core::write(69, msg::PFFT_GRID_DIMS, g.nnd, g.nnw, g.nnl);
    std::vector<double> v;
    v.reserve(3 * static_cast<std::size_t>(g.nbgrid));
    for (int a = 0; a < 3; ++a) {
        for (int p = 0; p < g.nbgrid; ++p) v.push_back(static_cast<double>(g.xbg[3 * static_cast<std::size_t>(p) + a] * lscale));
    }
    core::Items items;
    for (const double x : v) items.add(x);
    core::write_items(69, msg::PFFT_GRID_VALUES, items);
    core::close(69);
}

}  // namespace

pFFTGridData& pfft_grid() { return state().grid; }

void reset_state() { state() = State{}; }

int pFFTGridIndex(int i, int j, int k) {
    const pFFTGridData& g = pfft_grid();
    return ((i - 1) * g.nnw + j - 1) * g.nnd + k;
}

void pFFTSetupGrid(int iout, int isym, int np, std::span<const float> rcrnl, std::span<const float> rcl,
                   float lscale, PfftOptions& opt, int& ierr) {
    ierr = 0;
    pFFTGridData& g = pfft_grid();
    const int debug = opt.DEBUG_PFFT;
    if (debug >= 1) core::write(iout, msg::PFFT_ENTER, msg::PFFT_ENTER_TEXT);
    // The per-panel tables hold MAXPFFT panels; a larger model is refused, not overrun.
    if (np > MAXPFFT) {
        core::write(iout, msg::PFFT_PANELS, np, MAXPFFT);
        ierr = 1;
        return;
    }
    const bool sym = isym == 1;
    float lo[3] = {1e20F, 1e20F, 1e20F}, hi[3] = {-1e20F, -1e20F, -1e20F};
    for (int p = 0; p < np; ++p) {
        for (int k = 0; k < 4; ++k) {
            for (int a = 0; a < 3; ++a) {
                const float v = rcrnl[static_cast<std::size_t>(12 * p + 3 * k + a)];
                lo[a] = std::min(lo[a], v);
                hi[a] = std::max(hi[a], v);
            }
        }
    }
    if (debug >= 1) core::write(iout, msg::PFFT_EXTENTS, "Panel extents=", lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
    g.nnl = opt.NNL > 0 ? opt.NNL : 40;
    g.nnw = 2 * (opt.NNW > 0 ? opt.NNW : 6) - 1;
    g.nnd = opt.NND > 0 ? opt.NND : 5;
    if (debug >= 1) core::write(iout, msg::PFFT_THREE_I, "nnl,nnw,nnd=", g.nnl, g.nnw, g.nnd);
    g.xbgrid = opt.XBGRID > 0.0F ? opt.XBGRID : hi[0] - lo[0];
    g.ybgrid = opt.YBGRID > 0.0F ? 2.0F * opt.YBGRID : (sym ? 2.0F : 1.0F) * (hi[1] - lo[1]);
    g.zbgrid = opt.ZBGRID > 0.0F ? opt.ZBGRID : hi[2] - lo[2];
    if (debug >= 1) {
        core::write(iout, msg::PFFT_THREE_F, "xbgrid0,ybgrid0,zbgrid0=", opt.XBGRID, opt.YBGRID, opt.ZBGRID);
        core::write(iout, msg::PFFT_THREE_F, "xbgrid ,ybgrid ,zbgrid =", g.xbgrid, g.ybgrid, g.zbgrid);
    }
    g.xbgridc = not_given(opt.XBGRIDC) ? 0.5F * (lo[0] + hi[0]) : opt.XBGRIDC;
    g.ybgridc = not_given(opt.YBGRIDC) ? (sym ? 0.0F : 0.5F * (lo[1] + hi[1])) : opt.YBGRIDC;
    g.zbgridc = not_given(opt.ZBGRIDC) ? 0.5F * (lo[2] + hi[2]) : opt.ZBGRIDC;
    if (debug >= 1) core::write(iout, msg::PFFT_THREE_F, "xbgridc,ybgridc,zbgridc=", g.xbgridc, g.ybgridc, g.zbgridc);
    g.xbgrido = g.xbgridc - 0.5F * g.xbgrid;
    g.ybgrido = g.ybgridc - 0.5F * g.ybgrid;
    g.zbgrido = g.zbgridc - 0.5F * g.zbgrid;
    if (debug >= 1) core::write(iout, msg::PFFT_THREE_F, "xbgrido,ybgrido,zbgrido=", g.xbgrido, g.ybgrido, g.zbgrido);
    if (opt.DNEAR < 0.0F) opt.DNEAR = 5.0F;
    g.nbgrid = g.nnl * g.nnw * g.nnd;
    const long long needbg = static_cast<long long>(g.nnl + 1) * g.nnw * g.nnd;
    if (debug >= 1) {
        core::write(6, msg::PFFT_SIZES, "nbgrid=", g.nbgrid, " needbg=", static_cast<int>(std::min<long long>(needbg, 2147483647)),
                    " maxbg=", MAXBG);
    }
    if (needbg > MAXBG) {
        core::write(iout, msg::PFFT_MAXBG1);
        core::write(iout, msg::PFFT_MAXBG2, static_cast<int>(std::min<long long>(needbg, 2147483647)), MAXBG);
        ierr = 1;
        return;
    }
    // One point on an axis has no spacing, and a grid of no length no cells: refused
    // rather than divided by zero.
    if (g.nnl < 2 || g.nnw < 2 || g.nnd < 2 || !(g.xbgrid > 0.0F && g.ybgrid > 0.0F && g.zbgrid > 0.0F)) {
        core::write(iout, msg::PFFT_COUNTS, g.nnl, g.nnw, g.nnd);
        ierr = 1;
        return;
    }
    g.dxbgrid = g.xbgrid / static_cast<float>(g.nnl - 1);
    g.dybgrid = g.ybgrid / static_cast<float>(g.nnw - 1);
    g.dzbgrid = g.zbgrid / static_cast<float>(g.nnd - 1);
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
    if (debug >= 1) write_grid_file(g, lscale);
    g.ncellbg = 0;
    for (int i = 1; i < g.nnl; ++i) {
        for (int j = 1; j < g.nnw; ++j) {
            for (int k = 1; k < g.nnd; ++k) {
                int* c = g.icellbg.data() + 8 * g.ncellbg;
                ++g.ncellbg;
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
    const auto npanel = static_cast<std::size_t>(std::max(np, 0));
    g.pcell.assign(npanel, 0);
    g.num_near.assign(npanel, 0);
    g.rclbg.assign(3 * npanel, 0.0F);
    int status = 1;
    if (debug >= 2) {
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
            const float r = (rcl[static_cast<std::size_t>(3 * (ip - 1) + a)] - orig[a]) / step[a];
            g.rclbg[static_cast<std::size_t>(3 * (ip - 1) + a)] = r;
            const float top = static_cast<float>(npts[a] - 1);
            if (r < -0.1F || r > top + 0.1F) {
                inside = false;
            } else {
                idx[a] = r <= 0.0F ? 1 : r >= top ? npts[a] - 1 : static_cast<int>(std::floor(r)) + 1;
            }
        }
        if (inside) {
            g.pcell[static_cast<std::size_t>(ip - 1)] = ((idx[0] - 1) * (g.nnw - 1) + idx[1] - 1) * (g.nnd - 1) + idx[2];
        } else {
            ++noutside;
        }
        if (status == 0) {
            const float* c = rcl.data() + 3 * (ip - 1);
            const float* r = g.rclbg.data() + 3 * (ip - 1);
            core::write(69, msg::PFFT_PCELL_LINE, ip, c[0] * lscale, c[1] * lscale, c[2] * lscale, r[0], r[1], r[2],
                        idx[0], idx[1], idx[2], inside ? 0 : 1, g.pcell[static_cast<std::size_t>(ip - 1)]);
        }
    }
    if (status == 0) core::close(69);
    // A control point outside the grid has no cell the method could use: any one of them
    // fails the set-up.
    if (noutside > 0) {
        core::write(iout, msg::PFFT_OUTSIDE1, noutside, np);
        core::write(iout, msg::PFFT_OUTSIDE2);
        ierr = 1;
        return;
    }
    g.near.assign(static_cast<std::size_t>(MAXNEAR) * npanel, 0);
    g.near_ref.assign(static_cast<std::size_t>(MAXNEAR) * npanel, 0);
    std::vector<int> num_ref(npanel, 0);
    const float d2near = opt.DNEAR * opt.DNEAR;
    int maxnum = 0;
    for (int ip = 1; ip <= np; ++ip) {
        const float* a = g.rclbg.data() + 3 * (ip - 1);
        int& count = g.num_near[static_cast<std::size_t>(ip - 1)];
        for (int jp = 1; jp <= np; ++jp) {
            const float* b = g.rclbg.data() + 3 * (jp - 1);
            const float s = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
            if (!(s < d2near)) continue;
            ++count;
            const std::size_t slot = static_cast<std::size_t>(count - 1) + MAXNEAR * static_cast<std::size_t>(ip - 1);
            if (count <= MAXNEAR) {
                g.near[slot] = jp;
                g.near_ref[slot] = 0;
            }
            if (sym) {
                const float ym = static_cast<float>(g.nnw - 1) - b[1];
                const float sm = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - ym) * (a[1] - ym) + (a[2] - b[2]) * (a[2] - b[2]);
                if (sm < d2near) {
                    ++num_ref[static_cast<std::size_t>(ip - 1)];
                    if (count <= MAXNEAR) g.near_ref[slot] = -1;
                }
            }
        }
        maxnum = std::max(maxnum, count);
    }
    if (debug >= 2) {
        core::OPNAUX(69, "pfft_near.list", 1, status);
        if (status == 0) {
            core::write_line(69, "ip,num,near(...)");
            for (int ip = 1; ip <= np; ++ip) {
                const int num = g.num_near[static_cast<std::size_t>(ip - 1)];
                const int* list = g.near.data() + static_cast<std::size_t>(MAXNEAR) * static_cast<std::size_t>(ip - 1);
                core::Items items;
                items.add(ip);
                items.add(num);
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
        if (sym) {
            core::OPNAUX(68, "pfft_near_ref.list", 1, status);
            if (status == 0) {
                core::write_line(68, "ip,num_ref,near_ref(...)");
                for (int ip = 1; ip <= np; ++ip) core::write(68, "(2I5)", ip, num_ref[static_cast<std::size_t>(ip - 1)]);
                core::close(68);
            }
        }
    }
    if (maxnum > MAXNEAR) {
        core::write(iout, msg::PFFT_MAXNEAR1, maxnum);
        core::write(iout, msg::PFFT_MAXNEAR2, MAXNEAR);
        ierr = 1;
        return;
    }
    if (debug >= 1) core::write(6, msg::PFFT_MAXNUM, "max(num_near)=", maxnum);
}

}  // namespace zeview::panelgen
