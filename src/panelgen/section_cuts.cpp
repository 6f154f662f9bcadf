// section_cuts.cpp: SectionalCutGeometry, the hull's waterplane, section and side values at
// the sectional load planes and stations, shifted to the first body's reference point,
// with the hull segments between neighbouring load-cut stations composed from them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/section_cuts.hpp"

namespace zeview::panelgen {

namespace {

// Stops the run when COUNT rows are asked of a table of ROOM rows.
void need(std::string_view what, std::int64_t count, std::size_t room) {
    if (count <= static_cast<std::int64_t>(room)) return;
    core::write(6, msg::SECTION_TABLES, what, static_cast<int>(std::min<std::int64_t>(count, 99999999)),
                static_cast<int>(std::min<std::size_t>(room, 99999999)));
    core::STOPRUN(1, msg::SECTION_STOP);
}

hull::Vec3 minus(const hull::Vec3& p, const hull::Vec3& r) { return {p[0] - r[0], p[1] - r[1], p[2] - r[2]}; }

// Both sides of plane x = c (A) or y = c (B), centroids relative to R.
void both_sides(bool along_x, const hull::HullGeometry& g0, int isym, float c, const hull::Vec3& r,
                std::array<float, 2>& s, std::array<hull::Vec3, 2>& p) {
    const int sides[2] = {1, -1};
    for (std::size_t k = 0; k < 2; ++k) {
        if (along_x) {
            hull::ClippedPanelLoopA(g0, isym, s[k], p[k], c, sides[k]);
        } else {
            hull::ClippedPanelLoopB(g0, isym, s[k], p[k], c, sides[k]);
        }
        p[k] = minus(p[k], r);
    }
}

}  // namespace

void SectionalCutGeometry(int nbody, const hull::HullGeometry& g0, int isym, std::span<const hull::Vec3> rref,
                          std::span<const hull::Vec3> xcut, std::span<const hull::Vec3> ycut, int ilcut, int nlcut,
                          std::span<const float> xlcut, const SectionCutResults& out) {
    const std::size_t nx = xcut.size(), ny = ycut.size();
    need("reference points", 1, rref.size());
    need("bodies", nbody, std::min(rref.size(), out.body.size()));
    need("x planes", static_cast<std::int64_t>(nx),
         std::min({out.xwater.size(), out.xsection.size(), out.xcuts.size(), out.xcutp.size()}));
    need("y planes", static_cast<std::int64_t>(ny),
         std::min({out.ywater.size(), out.ysection.size(), out.ycuts.size(), out.ycutp.size()}));
    const bool loads = ilcut >= 2 && nlcut > 0;
    if (loads) {
        need("load-cut stations", static_cast<std::int64_t>(nlcut) + 1, xlcut.size());
        need("load-cut segments", nlcut,
             std::min({out.dlcut.size(), out.lsection.size(), out.slseg.size(), out.plseg.size()}));
    }
    const hull::Vec3& r = rref[0];

    // Waterplanes of the bodies and beyond every plane.
    hull::BodyPanelWaterline(nbody, g0, isym, rref.first(static_cast<std::size_t>(std::max(nbody, 0))), xcut, ycut,
                             out.body.first(static_cast<std::size_t>(std::max(nbody, 0))), out.xwater.first(nx),
                             out.ywater.first(ny));

    if (nx > 0) {
        hull::SectionPanelLoop(g0, isym, r, 1, xcut, out.xsection.first(nx));
        for (std::size_t i = 0; i < nx; ++i) both_sides(true, g0, isym, r[0] + xcut[i][0], r, out.xcuts[i], out.xcutp[i]);
    }

    if (loads) {
        // Work storage of the stations: points, waterplanes beyond, values and centroids.
        const auto n = static_cast<std::size_t>(nlcut);
        std::vector<hull::Vec3> stations(n + 1);
        for (std::size_t k = 0; k <= n; ++k) stations[k] = {xlcut[k], 0.0F, 0.0F};
        std::vector<hull::Waterplane6> W(n + 1);
        std::array<hull::Waterplane6, 1> one_body{};
        hull::BodyPanelWaterline(1, g0, isym, rref.first(1), stations, {}, one_body, W, {});
        for (std::size_t k = 0; k < n; ++k) {
            for (std::size_t j = 0; j < 6; ++j) out.dlcut[k][j] = W[k][j] - W[k + 1][j];
        }
        hull::SectionPanelLoop(g0, isym, r, 1, std::span<const hull::Vec3>(stations).first(n), out.lsection.first(n));
        std::vector<float> s(n);
        std::vector<hull::Vec3> p(n);
        for (std::size_t i = 0; i < n; ++i) hull::ClippedPanelLoopA(g0, isym, s[i], p[i], r[0] + xlcut[i], 1);
        // What lies between stations i and i + 1 is the difference of what lies beyond each,
        // and its centroid the difference of the moments.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            out.slseg[i] = s[i] - s[i + 1];
            out.plseg[i] = {};
            if (out.slseg[i] > 0.0F) {
                for (std::size_t j = 0; j < 3; ++j) out.plseg[i][j] = (p[i][j] * s[i] - p[i + 1][j] * s[i + 1]) / out.slseg[i];
            }
        }
        out.slseg[n - 1] = s[n - 1];
        out.plseg[n - 1] = p[n - 1];
        for (std::size_t i = 0; i < n; ++i) out.plseg[i] = minus(out.plseg[i], r);
    }

    if (ny > 0) {
        hull::SectionPanelLoop(g0, isym, r, 2, ycut, out.ysection.first(ny));
        for (std::size_t i = 0; i < ny; ++i) both_sides(false, g0, isym, r[1] + ycut[i][1], r, out.ycuts[i], out.ycutp[i]);
    }
}

}  // namespace zeview::panelgen
