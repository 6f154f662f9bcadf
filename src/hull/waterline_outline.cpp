// waterline_outline.cpp: CalcWaterlineOutline, the waterline outline of the ship read that
// the trajectory plot draws: the cuts of its panels with the calm waterplane.
#include <algorithm>
#include <array>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"
#include "hull/hull.hpp"
#include "hull/messages.hpp"
#include "plotstate/plots.hpp"

namespace zeview::hull {

void CalcWaterlineOutline() {
    plots::WaterlineOutline& wo = plots::waterline_outline();
    const config::CONTROL_DATA& ctl = config::control_data();
    const config::StructuredGeometry& geo = config::structured_geometry();
    const config::UnstructuredGeometry& ug = config::unstructured_geometry();
    int count = 0;
    bool overflow = false;
    std::array<float, 12> quad{};
    std::array<float, 4> seg{};
    auto cut = [&]() {
        int n = 0;
        float sense = 0.0f;
        PanelWaterlineCut(quad, n, seg, sense);
        if (n == 0) return;
        ++count;
        if (count <= plots::MAXWP0) {
            wo.traj_wl_seg[static_cast<std::size_t>(count - 1)] = {seg[0], seg[1], 0.0f, seg[2], seg[3], 0.0f};
        } else {
            overflow = true;
        }
    };
    auto corner = [&](int k, const std::array<float, 3>& p) { std::copy(p.begin(), p.end(), quad.begin() + 3 * k); };

    // Unstructured panels; a panel with a corner outside the node table is left out.
    const int nnode = std::clamp(ug.NFENODE, 0, static_cast<int>(ug.XYZFE.size()));
    const int nelem = std::clamp(ug.NFEELEM, 0, static_cast<int>(ug.IFEELEM.size()));
    for (int e = 0; e < nelem; ++e) {
        const config::Corners& c = ug.IFEELEM[static_cast<std::size_t>(e)];
        if (std::ranges::any_of(c, [&](int node) { return node < 1 || node > nnode; })) continue;
        for (int k = 0; k < 4; ++k) corner(k, ug.XYZFE[static_cast<std::size_t>(c[static_cast<std::size_t>(k)] - 1)]);
        cut();
    }
    // Station/waterline components of the ship read (type codes 0, 1, 2): the cells
    // between stations i, i+1 and waterlines j, j+1.
    const int ncomp = std::clamp(ctl.NCOMP0, 0, std::min(geo.capacity(), config::MAXCMP));
    for (int c = 0; c < ncomp; ++c) {
        const int code = ctl.KCTYPE0[static_cast<std::size_t>(c)];
        if (code != 0 && code != 1 && code != 2) continue;
        const auto& g = geo.XYZ[static_cast<std::size_t>(c)];
        const int ni = std::clamp(geo.KSTA[static_cast<std::size_t>(c)], 0, config::MAXSTA);
        const int nj = std::clamp(geo.KWL[static_cast<std::size_t>(c)], 0, config::MAXWL);
        auto point = [&](int i, int j) { return std::array<float, 3>{g(1, i, j), g(2, i, j), g(3, i, j)}; };
        for (int i = 1; i < ni; ++i) {
            for (int j = 1; j < nj; ++j) {
                corner(0, point(i, j));
                corner(1, point(i + 1, j));
                corner(2, point(i + 1, j + 1));
                corner(3, point(i, j + 1));
                cut();
            }
        }
    }
    // A hull given by one side: its mirror image in y = 0.
    if (ctl.SYMGEO == 1) {
        const int one_side = count;
        for (int k = 1; k <= one_side; ++k) {
            if (one_side + k <= plots::MAXWP0) {
                std::array<float, 6> m = wo.traj_wl_seg[static_cast<std::size_t>(k - 1)];
                m[1] = -m[1];
                m[4] = -m[4];
                wo.traj_wl_seg[static_cast<std::size_t>(one_side + k - 1)] = m;
            } else {
                overflow = true;
            }
        }
        count = 2 * one_side;
    }
    if (overflow) {
        core::write(6, msg::WARN_MAXWP0, count, plots::MAXWP0);
        count = plots::MAXWP0;
    }
    wo.traj_wl_nseg = count;
}

}  // namespace zeview::hull
