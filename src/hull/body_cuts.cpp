// body_cuts.cpp: the export of twenty transverse sections of the hull, each split at its
// lowest point into the port and starboard curves.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "hull/hull.hpp"
#include "hull/messages.hpp"

namespace zeview::hull {

namespace {

// Sections are cut at x = xmax - (xmax - xmin)*k/21 for k = 1..20, so neither end of the extent is
// cut.
constexpr int NCUTS = 20;
constexpr float DEG_TO_RAD = 0.01745329F;

// The first and last positions of the smallest z, and their integer mean (1-based).
int keel_index(const std::vector<config::Point3>& pts) {
    // An empty or one-point curve splits at point 1.
    if (pts.size() < 2) return 1;
    std::size_t first = 0, last = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        // A strictly lower z restarts both positions, and an equal z moves only last. For z =
        // {3,1,1,2}, first=1 and last=2, which gives (2+3)/2 = 2.
        if (pts[i][2] < pts[first][2]) first = last = i;
        else if (pts[i][2] == pts[first][2]) last = i;
    }
    return static_cast<int>((first + 1 + last + 1) / 2);
}

void write_block(int unit, const std::vector<config::Point3>& pts, int from, int to, int step,
                 const std::array<float, 3>& f) {
    // For a descending run from kl to 1 with step -1, n = (1-kl)/(-1)+1 = kl. An empty curve
    // writes a count of 0 and no points.
    const int n = pts.empty() ? 0 : (to - from) / step + 1;
    core::write(unit, msg::CUT_COUNT, 1, n);
    for (int i = from; n > 0 && (step > 0 ? i <= to : i >= to); i += step) {
        const config::Point3& p = pts[static_cast<std::size_t>(i - 1)];
        // Each coordinate is multiplied by its factor, so the mirror factors can reflect the
        // curve.
        core::write(unit, msg::CUT_POINT, f[0] * p[0], f[1] * p[1], f[2] * p[2]);
    }
}

}  // namespace

// The function finds the length extent, cuts the twenty sections, writes them to two files, and
// then sets the mirror factors. Because of this order, this export uses the factors left by the
// previous call.
void WRTCUTS(int msgunit, const BodyCutHull& hull, int half_body, int kind_code, float angle_deg,
             int count, float angle_rad, float length_scale, const SectionCutter& cut) {
    // Length extent over the panels and the hull components (kinds 0 to 2).
    float xmin = 1e20F, xmax = -1e20F;
    auto extend = [&](float x) {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
    };
    // Only panel corner numbers between 1 and the vertex count are looked up. Each lookup is
    // 1-based.
    for (const config::Corners& c : hull.panels)
        for (int v : c)
            if (v >= 1 && static_cast<std::size_t>(v) <= hull.vertices.size())
                extend(hull.vertices[static_cast<std::size_t>(v - 1)][0]);
    // The component count is capped by the shortest per-component array, so every index below
    // stays in range.
    const int ncomp = std::min<int>(hull.ncomp, static_cast<int>(std::min(
        {hull.points_per_station.size(), hull.station_count.size(), hull.station_points.size(), hull.kind.size()})));
    for (int c = 0; c < ncomp; ++c) {
        const std::size_t k = static_cast<std::size_t>(c);
        if (hull.kind[k] < 0 || hull.kind[k] > 2 || hull.points_per_station[k] < 1) continue;
        const int nst = std::clamp(hull.station_count[k], 0, config::MAXSTA);
        const int npt = std::min(hull.points_per_station[k], config::MAXWL);
        // Station and point counts are clamped to MAXSTA and MAXWL before indexing.
        for (int j = 1; j <= nst; ++j)
            for (int p = 1; p <= npt; ++p) extend(hull.station_points[k](1, j, p));
    }

    std::array<std::vector<config::Point3>, NCUTS> curves;
    std::array<int, NCUTS> keel{};
    for (int k = 1; k <= NCUTS; ++k) {
        const float x = xmax - (xmax - xmin) * static_cast<float>(k) / 21.0F;
        // Without a cutter, every section reports status 1 and is treated as failed.
        CutSection s = cut ? cut(x) : CutSection{1, {}};
        std::vector<config::Point3>& pts = curves[static_cast<std::size_t>(k - 1)];
        // A failed or empty cut writes warning WRN430 with a text chosen by status, at the scaled
        // x. The section is still written later, with a count of 0.
        if (s.status == 1 || (s.status == 0 && s.points.empty())) {
            core::write(msgunit, msg::WRN430, msg::WRN430_TEXT, x * length_scale);
        } else if (s.status != 0) {
            core::write(msgunit, msg::WRN430, msg::WRN243_TEXT, x * length_scale);
        } else {
            pts = std::move(s.points);
            // A section keeps at most 242 points.
            if (pts.size() > 242) pts.resize(242);
        }
        keel[static_cast<std::size_t>(k - 1)] = keel_index(pts);
    }

    int units[2] = {0, 0};
    const std::string_view names[2] = {"cuts.xyz", "cutp.xyz"};
    // units[0] receives the first block of every section and units[1] the second. The open status
    // is not checked.
    for (int side = 0; side < 2; ++side) {
        int status = 0;
        core::GETUNIT(units[side]);
        core::OPNAUX(units[side], names[side], 1, status);
    }
    const std::array<float, 3> same{1.0F, 1.0F, 1.0F};
    const std::array<float, 3>& mirror = body_cut_state().mirror;
    for (int k = 0; k < NCUTS; ++k) {
        const std::vector<config::Point3>& pts = curves[static_cast<std::size_t>(k)];
        const int n = static_cast<int>(pts.size()), kl = keel[static_cast<std::size_t>(k)];
        // For a half body, the whole curve goes to both files, and the first copy uses the mirror
        // factors. Otherwise the curve is split at the keel: the first file gets keel down to
        // point 1, the second gets keel to the end, and both include the keel point.
        if (half_body == 1) {
            write_block(units[0], pts, 1, n, 1, mirror);
            write_block(units[1], pts, 1, n, 1, same);
        } else {
            write_block(units[0], pts, kl, 1, -1, same);
            write_block(units[1], pts, kl, n, 1, same);
        }
    }
    for (int u : units) {
        core::close(u);
        core::FREEUNIT(u);
    }

    // The mirror factors of the next export follow the symmetry of this one.
    std::array<float, 3>& m = body_cut_state().mirror;
    float theta = 0.0F;
    bool turned = true;
    // Kind codes 2 and 6 to 8 take the angle in degrees. Other codes use angle_rad when count >=
    // 1, and otherwise leave x unchanged with a y factor of 0. m[2] is never changed here. For
    // theta = 0, m[0] = -1 and m[1] = -0.
    if (kind_code == 2 || (kind_code >= 6 && kind_code <= 8)) theta = angle_deg * DEG_TO_RAD;
    else if (count >= 1) theta = angle_rad;
    else turned = false;
    m[0] = turned ? -std::cos(theta) : 1.0F;
    m[1] = turned ? -std::sin(theta) : 0.0F;
}

SectionCutter BodySectionCutter(int msgunit, const HullGeometry& g, int half_body, float length_scale) {
    // The lambda captures the geometry by value, so the cutter does not depend on g outliving this
    // call.
    return [msgunit, g, half_body, length_scale](float x) {
        std::array<CutRecord, MAXSECPTS> buffer{};
        std::array<ChainRange, MAXSECPTS> IW{};
        int nseg = 0;
        CollectCutSegments(1, x, g, nseg, buffer, 0);
        // A station with no cut segments reports status 1.
        if (nseg == 0) return CutSection{1, {}};
        int nch = nseg, npts = 0;
        OrderCutSegments(buffer, nch, IW, MAXSECPTS);
        // The buffer is sized to MAXSECPTS for JoinCutSegments to fill, then trimmed to the npts
        // it reports.
        std::vector<Vec3> pts(MAXSECPTS);
        JoinCutSegments(msgunit, x, buffer, nch, IW, half_body, npts, pts, length_scale);
        pts.resize(static_cast<std::size_t>(npts));
        return CutSection{0, std::move(pts)};
    };
}

void WRTCUTS(int msgunit, const HullGeometry& g, int half_body, int kind_code, float angle_deg, int count,
             float angle_rad, float length_scale) {
    BodyCutHull h;
    h.ncomp = g.ncomp;
    h.points_per_station = g.KWL;
    h.station_count = g.KSTA;
    h.station_points = g.XYZ;
    h.kind = g.KCTYPE;
    // Only the first nelem panels and nnode vertices are passed, each count clamped to what the
    // arrays hold.
    h.panels = g.elements.first(static_cast<std::size_t>(std::clamp(g.nelem, 0, static_cast<int>(g.elements.size()))));
    h.vertices = g.nodes.first(static_cast<std::size_t>(std::clamp(g.nnode, 0, static_cast<int>(g.nodes.size()))));
    WRTCUTS(msgunit, h, half_body, kind_code, angle_deg, count, angle_rad, length_scale,
            BodySectionCutter(msgunit, g, half_body, length_scale));
}

}  // namespace zeview::hull
