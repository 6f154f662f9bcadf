// incident_wave.cpp: IncidentWaveCGandOrigin, the incident wave at the centre of gravity and
// the origin of the current record.
#include <algorithm>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "graphics/graphics.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "stats/incident_wave.hpp"
#include "records/stats.hpp"

namespace zeview::stats {

// Steps first..last are those read, clamped to the available times and CG positions so every span
// below stays inside them.
void RecordIncidentWave(DataRecord& rec, bool at_cg, bool at_origin) {
    outfile::DerivedHistories& dh = Derived(rec, outfile::kHeldOnly);
    const outfile::TimeHistoryStore& st = rec.store;
    const int first = std::max(st.first_step_read, 1);
    const int last = std::min({st.last_step_read, static_cast<int>(st.step_time.size()),
                               static_cast<int>(st.cg_position.size())});
    // The histories only grow: they cover the larger of their current size and the last step.
    const auto nsteps = static_cast<std::size_t>(std::max(static_cast<int>(dh.wave_cg.size()), last));
    const auto off = static_cast<std::size_t>(first - 1);
    // off is the zero-based index of the first step read; n is 0 when nothing was read.
    const std::size_t n = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
    // Grown unset: the steps evaluated below are written once, the others zeroed.
    auto grow = [&](outfile::Rows<float>& w) {
        // Only new slots are touched, and only those outside off..off+n-1 are zeroed; existing
        // values are kept.
        const std::size_t had = w.size();
        if (had >= nsteps) return;
        w.resize(nsteps);
        for (std::size_t i = had; i < nsteps; ++i)
            if (i < off || i >= off + n) w[i] = 0.0F;
    };
    if (at_cg) grow(dh.wave_cg);
    if (at_origin) grow(dh.wave_origin);
    // The CG positions in pieces of whole blocks of the evaluation (512 steps), so that each
    // step is evaluated as in one call over all.
    constexpr std::size_t PIECE = std::size_t{1} << 16;
    // One x,y,z triple per step, sized for the largest piece.
    std::vector<float> cg(3 * std::min(n, PIECE));
    for (std::size_t p = 0; p < n; p += PIECE) {
        // 65536 steps are 128 blocks of 512, so piece boundaries fall on block boundaries.
        const std::size_t m = std::min(PIECE, n - p), at = off + p;
        for (std::size_t i = 0; i < m; ++i) std::copy_n(st.cg_position[at + i].begin(), 3, cg.begin() + 3 * i);
        const std::span<const float> time(st.step_time.data() + at, m);
        std::span<float> wcg, wor;
        if (at_cg) wcg = std::span<float>(dh.wave_cg.data() + at, m);
        if (at_origin) wor = std::span<float>(dh.wave_origin.data() + at, m);
        // The 1-based step number of the piece's first step goes with it. An empty span is passed
        // for a point that was not asked for.
        seaway::IncidentWaveAtCGandOrigin(config::control_data().DTH, first + static_cast<int>(p), time,
                                          std::span<const float>(cg).first(3 * m), wcg, wor);
    }
    // Flags are set only after every piece is written.
    if (at_cg) dh.wave_at_cg_ready = true;
    if (at_origin) dh.wave_at_origin_ready = true;
}

// where 0 always recomputes both points, 1 and 2 return early when already ready, and any other
// code does nothing. The axis is reset only when something was computed.
void IncidentWaveCGandOrigin(int where, bool report) {
    DataRecord& rec = current_record();
    outfile::DerivedHistories& dh = Derived(rec, outfile::kHeldOnly);
    const outfile::TimeHistoryStore& st = rec.store;
    bool at_cg = false, at_origin = false;
    switch (where) {
        case 0:
            at_cg = at_origin = true;
            if (report) core::write_line(6, "Calculating incident wave at CG/Origin...");
            break;
        case 1:
            if (dh.wave_at_cg_ready) return;
            at_cg = true;
            if (report) core::write_line(6, "Calculating incident wave at CG...");
            break;
        case 2:
            if (dh.wave_at_origin_ready) return;
            at_origin = true;
            if (report) core::write_line(6, "Calculating incident wave at Origin...");
            break;
        default:
            return;
    }
    float t0 = 0.0F;
    if (report) core::CPUSEC(t0);
    RecordIncidentWave(rec, at_cg, at_origin);
    // The separate axis of the incident wave, over the steps in use.
    plots::PlotState& ps = plots::plot_state();
    // Elevations are scaled by LENOUT for the axis.
    const float len = outfile::output_header().LENOUT;
    float lo = 1.0e20F, hi = -1.0e20F;
    // The scan covers the steps in use (first_step..NSTEP) and every point whose flag is set,
    // including one computed in an earlier call; the size checks skip steps beyond the histories.
    for (int k = std::max(st.first_step, 1); k <= st.NSTEP; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (dh.wave_at_cg_ready && i < dh.wave_cg.size()) {
            lo = std::min(lo, len * dh.wave_cg[i]);
            hi = std::max(hi, len * dh.wave_cg[i]);
        }
        if (dh.wave_at_origin_ready && i < dh.wave_origin.size()) {
            lo = std::min(lo, len * dh.wave_origin[i]);
            hi = std::max(hi, len * dh.wave_origin[i]);
        }
    }
    // A flat trace still gets a non-zero range.
    const float range = std::max(hi - lo, 1.0e-10F);
    // A 10% margin on each side and a step of range/5: lo=-2, hi=2 gives -2.4..2.4 in steps of 0.8
    // before rounding.
    ps.y2_axis = {lo - range / 10.0F, range / 5.0F, hi + range / 10.0F};
    graphics::dgNiceScale(ps.y2_axis[0], ps.y2_axis[1], ps.y2_axis[2], ps.axis_xlen, 1.0F);
    if (report) core::PRTCLOCK("done:", t0, 6);
}

}  // namespace zeview::stats
