// point_slams.cpp: WritePointSlams, the impacts of the incident wave on a hull point: each
// moment the point enters the wave surface from above, with the angle between surface and
// hull and the water's velocity relative to the point.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/text.hpp"
#include "core/vecmat.hpp"
#include "hull/hull.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/point_motion.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

// "text (x       ,y       ,z       )" with each value in its 8-character label.
std::string point_line(std::string_view text, const std::array<float, 3>& v) {
    // Each value is written by RTOLAB into eight blanks, and only the first eight characters are
    // kept. Commas separate the values and ")" closes the third.
    std::string line(text);
    for (int k = 0; k < 3; ++k) {
        std::string label(8, ' ');
        core::RTOLAB(v[static_cast<std::size_t>(k)], label, 1.0e-8F);
        line += label.substr(0, 8);
        line += k < 2 ? "," : ")";
    }
    return line;
}

}  // namespace

// Status stays 0 on success. It takes FindHullNormal's nonzero status, or becomes 3 when any row
// fails FiniteForTable. In both cases nothing reaches unit, because all rows are built and checked
// before the first write.
void WritePointSlams(int unit, int& status) {
    status = 0;
    const plots::PlotState& ps = plots::plot_state();
    stats::DataRecord& rec = stats::current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    const outfile::DerivedHistories& dh = stats::Derived(rec);
    const config::CONTROL_DATA& ctl = config::control_data();
    const stats::PointFrame frame = stats::MakePointFrame(ps.point_xyz);
    const std::array<float, 3>& r_rel = frame.lever;

    hull::Vec3 nb{};
    hull::FindHullNormal(6, ctl.SYMGEO, frame.ship, hull::ship_hull_geometry(), nb, status);
    if (status != 0) return;

    const float tau = plots::output_scale_factors().time_scale;
    const float vel = plots::output_scale_factors().qnt_scale[1][0];
    // The loop starts one step after first because each crossing needs the step before it.
    const int first = std::max(st.first_step, 1);
    // last is bounded by every history read below, so indices k-2 and k-1 stay inside all of them.
    const int last = std::min({st.NSTEP, static_cast<int>(st.step_time.size()), static_cast<int>(st.cg_position.size()),
                               static_cast<int>(st.cg_acceleration.size()), static_cast<int>(dh.velocity_ship.size()),
                               static_cast<int>(dh.point_motion.size())});
    const bool waves = seaway::seaway_definition().ISEA != 0;
    seaway::WaveResults wr;
    std::vector<std::array<float, 5>> rows;
    std::vector<int> steps;
    for (int k = first + 1; k <= last; ++k) {
        const auto i1 = static_cast<std::size_t>(k - 2), i2 = static_cast<std::size_t>(k - 1);
        const float h1 = dh.point_motion[i1][9], h2 = dh.point_motion[i2][9];
        // Only a fall of column 9 of point_motion from above 0 to 0 or below counts. A point
        // resting at 0 or rising is skipped. Because h1 > 0 >= h2, h1 - h2 is never zero.
        if (!(h1 > 0.0F && h2 <= 0.0F)) continue;
        // The weights place the zero crossing linearly: h1 = 0.3 and h2 = -0.1 give w2 = 0.75 and
        // w1 = 0.25, three quarters of the way to step k.
        const float w2 = h1 / (h1 - h2), w1 = -h2 / (h1 - h2);
        const float t = w1 * st.step_time[i1] + w2 * st.step_time[i2];
        outfile::Vec6 P{}, VB{}, A{};
        for (std::size_t c = 0; c < 6; ++c) {
            P[c] = w1 * st.cg_position[i1][c] + w2 * st.cg_position[i2][c];
            VB[c] = w1 * dh.velocity_ship[i1][c] + w2 * dh.velocity_ship[i2][c];
            A[c] = w1 * st.cg_acceleration[i1][c] + w2 * st.cg_acceleration[i2][c];
        }
        std::array<float, 9> R{}, Rt{};
        // The interpolated pose gives one matrix R, used to rotate the lever, the hull normal and
        // the point velocity alike.
        core::ROTM6T(P, R, Rt);
        std::array<float, 3> arm{}, p{}, n{}, vs{}, as{}, v{};
        core::MATVEC(R, 3, 3, r_rel, arm);
        for (std::size_t c = 0; c < 3; ++c) p[c] = P[c] + arm[c];
        core::MATVEC(R, 3, 3, nb, n);
        core::PTVELAC(A, VB, r_rel, vs, as);
        core::MATVEC(R, 3, 3, vs, v);
        float ex = 0.0F, ey = 0.0F;
        std::array<float, 3> water{};
        // Without a seaway, the slopes and water velocity stay 0: the surface is flat and dv is
        // just minus the point's velocity.
        if (waves) {
            seaway::ScaleSeawayForStep(ctl.DTH, k);
            // The wave is evaluated at the point's horizontal position, at height 0.
            const std::array<float, 3> at{p[0], p[1], 0.0F};
            seaway::EvalIncidentWave(t, stats::record_wave_field(rec), seaway::wave_scale_state().WSCRATE, ctl.WDEPTH,
                                     1, at, 0, 0, wr);
            ex = wr.dx[0];
            ey = wr.dy[0];
            water = {wr.u[0], wr.v[0], wr.w[0]};
        }
        // norm is the length of (-ex, -ey, 1), the surface's upward normal. Its cosine with n is
        // clamped so that rounding cannot push acos out of range. A flat sea and n = (0,0,1) give
        // an angle of 0.
        const float norm = std::sqrt(ex * ex + 1.0F + ey * ey);
        const float cosang = std::clamp((-ex * n[0] - ey * n[1] + n[2]) / norm, -1.0F, 1.0F);
        const std::array<float, 3> dv{water[0] - v[0], water[1] - v[1], water[2] - v[2]};
        const float dvn = n[0] * dv[0] + n[1] * dv[1] + n[2] * dv[2];
        const float dvmag = std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]);
        steps.push_back(k);
        // Time is scaled by tau, the angle is in degrees, and the vertical, normal and total
        // relative velocities are all scaled by vel.
        rows.push_back({t * tau, std::acos(cosang) * DEGREES, dv[2] * vel, dvn * vel, dvmag * vel});
    }
    // Nothing is written of a table that cannot hold its values.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (stats::FiniteForTable(rows[i], point_line("The impacts at hull point (", ps.point_xyz), stats::AtStep(steps[i])))
            continue;
        status = 3;
        return;
    }
    // The hull normal line shows nb, the body-frame normal, not the rotated n.
    core::write(unit, "(A)", point_line("Impacts at hull point (", ps.point_xyz));
    core::write(unit, "(A)", point_line("Hull normal (inward)  (", nb));
    core::write(unit, "(A)", "     Time        Angle (deg)  deltaVz       deltaV*Nrm    |deltaV|");
    for (const auto& row : rows) core::write(unit, "(6E14.6)", std::span<const float>(row));
}

}  // namespace zeview::analyses
