// wet_panelization.cpp: WetPanelization, the hydrostatic and wave load of a body placed in
// earth axes and cut at the local incident-wave surface, with its section and strip loads.
#include <algorithm>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "hull/hull.hpp"
#include "hull/messages.hpp"
#include "hull/panelization.hpp"

namespace zeview::hull {

namespace {

// Mode-2 results relative to the reference stored on a first call.
void relative(int first, std::vector<float>& ref, std::span<float> results) {
    // Places the body's panels in earth axes, writes their wave pressures through the panel files
    // and sums the pressure loads. For sections or strips, it then rebuilds the panels shifted by
    // -r0 alone and integrates section and strip forces on that geometry, using the pressure
    // records of the placed panels. WetPanelizationState holds the panel set across calls, along
    // with the mode-2 references that relative stores on a call with first == 1 and subtracts on
    // every later call.
    if (first == 1) ref.assign(results.begin(), results.end());
    // Only the overlap of reference and results is adjusted, so on the first call every result
    // becomes zero.
    const std::size_t n = std::min(ref.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] -= ref[i];
}

}  // namespace

void WetPanelization(int msgunit, int mode, int first, int sections, float t, int half, const Load6& position,
                     const Vec3& r0, int selection, const HullGeometry& g, const Vec3& R, const WaveInput& wave,
                     const SectionSet& sec1, const SectionSet& sec2, std::array<Load6, 2>& loads, int nstrips,
                     std::span<const float> strip_bounds, std::span<float> strip_results) {
    WetPanelizationState& w = wet_panelization_state();
    PanelizationState& s = w.p;
    std::array<int, config::MAXCMP> tags{};
    // Every component belongs to body 1 and is tagged by its 1-based index.
    const std::array<int, config::MAXCMP> bodies = [] {
        std::array<int, config::MAXCMP> b{};
        b.fill(1);
        return b;
    }();
    for (int c = 0; c < config::MAXCMP; ++c) tags[static_cast<std::size_t>(c)] = c + 1;

    std::array<float, 9> ra{}, rat{};
    core::ROTM6T(position, ra, rat);
    // The placing carries r0, the rotation ra built from the six-value position, and the
    // translation from position's first three values.
    Placing place;
    place.local = true;
    place.t1 = r0;
    place.m = ra;
    place.t2 = {position[0], position[1], position[2]};

    auto build = [&](const Placing& pl) {
        // The set is sized by PanelCount, then filled with the elements and their nodes (both
        // clamped to the stored vectors) and then the components.
        s.set.start(PanelCount(g, selection, false));
        const auto nelem = static_cast<std::size_t>(std::clamp(g.nelem, 0, static_cast<int>(g.elements.size())));
        const auto nnode = static_cast<std::size_t>(std::clamp(g.nnode, 0, static_cast<int>(g.nodes.size())));
        AddQuadPanels(g.elements.first(nelem), g.nodes.first(nnode), 0, 1, s.set, pl);
        PanelizeComponents(g, false, tags, bodies, 0, selection, s.set, pl);
    };
    build(place);
    // More than MAXBP0 panels stops the run after the ERR308 message.
    if (s.set.count > MAXBP0) {
        detail::WritePanelOverflow(msgunit, msg::ERR308_HYDROSTATICS, s.set.count);
        core::STOPRUN(1, msg::PANEL_LIMIT_STOP);
    }
    const int n = s.set.count;
    const auto k = static_cast<std::size_t>(n);
    s.size(n);
    for (std::size_t p = 0; p < k; ++p) {
        const QuadPanelProperties& pr = s.set.props[p];
        // The normal comes from the last three entries of the panel axes.
        s.normal[p] = {pr.axes[6], pr.axes[7], pr.axes[8]};
        s.area[p] = pr.area;
        s.full_area[p] = pr.area;
        s.centroid[p] = pr.centroid;
    }
    // The cut, with the wave at each centroid in earth axes and again at the moved ones.
    const detail::ScaledWave sw(wave, t);
    detail::WritePanelFiles(s, n, sw, wave, Placing{}, false);

    const auto recs = std::span<const PanelRecord>(s.set.records).first(k);
    if (mode == 0 || mode == 1 || mode == 2 || mode == 4) {
        // Mode 2 zeroes s.q before the loads are summed.
        if (mode == 2) std::fill(s.q.begin(), s.q.end(), 0.0F);
        std::array<std::array<Load6, 2>, 1> out{};
        const std::array<Vec3, 1> refs{R};
        PanelPressureLoads(1, half, recs, refs, s.centroid, s.normal, s.area, s.q, out, s.head);
        loads = out[0];
    }
    // Sections and strips need sections == 1 and at least one section or strip.
    if (sections != 1 || (sec1.count <= 0 && sec2.count <= 0 && nstrips <= 0)) return;

    // Sections and strips on the geometry shifted by -r0 alone.
    Placing shifted;
    shifted.local = true;
    shifted.t1 = r0;
    // The placed set is moved aside while the shifted set is built and its vertices, centroids,
    // normals and areas are kept; moving it back leaves s.set holding the placed panels again.
    HullPanelSet placed_set = std::move(s.set);
    build(shifted);
    s.vertices2.resize(k);
    s.centroid2.resize(k);
    s.normal2.resize(k);
    for (std::size_t p = 0; p < k && p < s.set.vertices.size(); ++p) {
        const QuadPanelProperties& pr = s.set.props[p];
        s.vertices2[p] = s.set.vertices[p];
        s.centroid2[p] = pr.centroid;
        s.normal2[p] = {pr.axes[6], pr.axes[7], pr.axes[8]};
        s.full_area[p] = pr.area;
    }
    s.set = std::move(placed_set);
    if (sec1.count > 0) {
        SectionalPanelForces(half, recs, s.normal2, s.area, s.full_area, s.head, sec1.count, sec1.points, 1, sec1.a,
                             sec1.b, sec1.results, s.vertices2);
        // Each section holds 18 results, so the reference covers 18 values per section.
        if (mode == 2) relative(first, w.ref1, sec1.results.first(std::min<std::size_t>(18 * static_cast<std::size_t>(sec1.count), sec1.results.size())));
    }
    if (sec2.count > 0) {
        // The second set passes b before a and uses index 2.
        SectionalPanelForces(half, recs, s.normal2, s.area, s.full_area, s.head, sec2.count, sec2.points, 2, sec2.b,
                             sec2.a, sec2.results, s.vertices2);
        if (mode == 2) relative(first, w.ref2, sec2.results.first(std::min<std::size_t>(18 * static_cast<std::size_t>(sec2.count), sec2.results.size())));
    }
    if (sec1.count > 1 && nstrips > 0) {
        if (nstrips > MAXSTRIP) {
            core::write(msgunit > 0 ? msgunit : 6, msg::ERR_STRIPS, nstrips, MAXSTRIP);
            return;
        }
        // nb is capped by the strip count, the bound pairs in strip_bounds and the six-value slots
        // in strip_results.
        const int nb = std::min({nstrips, static_cast<int>(strip_bounds.size()) - 1, static_cast<int>(strip_results.size() / 6)});
        const int ns = std::min(sec1.count, static_cast<int>(sec1.points.size() / 3));
        float ym = 0.0F, zm = 0.0F;
        for (int i = 0; i < ns; ++i) {
            ym += sec1.points[static_cast<std::size_t>(3 * i + 1)];
            zm += sec1.points[static_cast<std::size_t>(3 * i + 2)];
        }
        ym /= static_cast<float>(sec1.count);
        zm /= static_cast<float>(sec1.count);
        for (int i = 0; i < nb; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            const float lo = strip_bounds[ii], hi = strip_bounds[ii + 1];
            Load6 out{};
            // Each strip's six values are passed in and the integrated load is written back in
            // place; the reference point is the strip midpoint with the mean y and z of the first
            // section's points.
            std::copy_n(strip_results.begin() + static_cast<std::ptrdiff_t>(6 * ii), 6, out.begin());
            SectionalPanelIntegrals(half, recs, s.normal2, s.area, s.full_area, s.head, s.vertices2, lo, hi,
                                    {(lo + hi) / 2.0F, ym, zm}, out);
            std::copy(out.begin(), out.end(), strip_results.begin() + static_cast<std::ptrdiff_t>(6 * ii));
        }
        if (mode == 2) relative(first, w.ref_strips, strip_results.first(6 * static_cast<std::size_t>(std::max(nb, 0))));
    }
}

}  // namespace zeview::hull
