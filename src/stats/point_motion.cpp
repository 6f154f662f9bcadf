// point_motion.cpp: NodePointMot and NodePointMotEnsm, the histories of a ship-fixed point
// for the current record and for every record of the ensemble, computed by one routine
// (RecordPointMotion) from each record's own motions and wave phases.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/text.hpp"
#include "core/vecmat.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "records/messages.hpp"
#include "stats/point_motion.hpp"
#include "records/stats.hpp"

namespace zeview::stats {
namespace {

using V3 = std::array<float, 3>;
using M3 = std::array<float, 9>;

// A LENIN of 0 or less counts as 1, so the divisions by it elsewhere never divide by zero.
float input_length() {
    const float len = outfile::output_header().LENIN;
    return len > 0.0F ? len : 1.0F;
}

// Whether POINT lies within 1e-5 LENIN of HELD.
bool same_point(const V3& point, const V3& held) {
    // The distances are compared squared; for example, LENIN 150 gives a tolerance of 0.0015, so
    // points 0.001 apart count as the same.
    const float tol = 1.0e-5F * input_length();
    float d2 = 0.0F;
    for (std::size_t k = 0; k < 3; ++k) d2 += (point[k] - held[k]) * (point[k] - held[k]);
    return d2 <= tol * tol;
}

// A line of coordinates: each in its field where the field holds it, else in a form that
// holds it (a point typed far out is echoed as typed, not as asterisks).
void coordinates(std::string_view text, const V3& v) {
    const auto c = [](float x) { return core::held_text(msg::POINT_COORD, x); };
    core::write(6, msg::POINT_COORDS, text, c(v[0]), c(v[1]), c(v[2]));
}

// This prints the point as typed, then its ship-frame position scaled back to input length by
// LENIN.
void announce(std::string_view heading, const V3& point, const PointFrame& frame) {
    const float len = input_length();
    core::write(6, "(1x,a)", heading);
    coordinates(msg::POINT_INPUT_TEXT, point);
    coordinates(msg::POINT_STATIC_TEXT, {frame.ship[0] * len, frame.ship[1] * len, frame.ship[2] * len});
}

// True only when irec is within 1..nrec of the record list.
bool in_ensemble(int irec) {
    const RecordList& rl = record_list();
    return irec >= 1 && irec <= rl.nrec;
}

// The missile mode: true when the values are wanted; a mode other than 0 and 1 is
// reported and reset.
bool missile_wanted() {
    plots::PlotState& ps = plots::plot_state();
    if (ps.missile_mode < 1) return false;
    if (ps.missile_mode != 1) {
        core::write(6, "(a)", msg::POINT_BAD_MISSILE_MODE);
        // The reset is kept in the plot state, so later calls skip the missile values without
        // repeating the message.
        ps.missile_mode = 0;
        return false;
    }
    return true;
}

}  // namespace

seaway::WaveField record_wave_field(const DataRecord& rec) {
    // This starts from the held wave field and keeps its phases unless the record holds at least
    // as many of its own.
    seaway::WaveField f = seaway::held_wave_field();
    if (!f.PHASEW.empty() && rec.phasew.size() >= f.PHASEW.size())
        f.PHASEW = std::span<const float>(rec.phasew.data(), f.PHASEW.size());
    return f;
}

// This divides the point by LENIN, shifts it by t, rotates it by r from SETXFM and adds v to give
// the ship-frame point; to_input is the transpose of r, and lever is the ship-frame point minus
// RGRAV of ship ISHIP, held to 1..MAXDYN.
PointFrame MakePointFrame(const V3& point) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const float len = input_length();
    const V3 p{point[0] / len, point[1] / len, point[2] / len};
    V3 t{}, v{};
    M3 r{};
    core::SETXFM(ctl.GSHIFT, ctl.GORIG, ctl.GROT, 1.0F, t, r, v);
    V3 shifted{};
    core::ADDSCL(p, t, shifted, 1.0F);
    PointFrame f;
    core::MATVEC(r, 3, 3, shifted, f.ship);
    core::ADDSCL(f.ship, v, f.ship, 1.0F);
    core::TRANSM(r, 3, 3, f.to_input);
    const int ship = std::clamp(outfile::output_header().ISHIP, 1, config::MAXDYN);
    core::ADDSCL(f.ship, ctl.ship[static_cast<std::size_t>(ship - 1)].RGRAV, f.lever, -1.0F);
    return f;
}

void RecordPointMotion(DataRecord& rec, const PointFrame& frame) {
    const outfile::TimeHistoryStore& st = rec.store;
    outfile::DerivedHistories& dh = Derived(rec, outfile::kVelocityShip);
    // A first step below 1 is read as 1; if nothing has been read (last before first), nothing
    // changes.
    const int first = std::max(st.first_step_read, 1);
    const int last = st.last_step_read;
    if (last < first) return;
    const auto n = static_cast<std::size_t>(last);
    // The arrays only grow, so entries of steps outside this range keep their earlier values.
    if (dh.point_motion.size() < n) dh.point_motion.resize(n, outfile::Vec13{});
    if (dh.point_motion_input.size() < n) dh.point_motion_input.resize(n, outfile::Vec9{});
    // Steps whose motions the record holds.
    const int held = static_cast<int>(std::min({n, st.cg_position.size(), st.cg_acceleration.size(),
                                                dh.velocity_ship.size(), st.step_time.size()}));
    const bool waves = seaway::seaway_definition().ISEA != 0;
    const float dt = config::control_data().DTH;
    const V3 up{0.0F, 0.0F, 1.0F};
    seaway::WaveResults wr;
    for (int s = first; s <= held; ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        const outfile::Vec6& x = st.cg_position[i];
        M3 e{}, et{};
        // e and et come from the step's six-entry position and are used below to carry vectors
        // between the two frames.
        core::ROTM6T(x, e, et);
        outfile::Vec13& pm = dh.point_motion[i];
        outfile::Vec9& pi = dh.point_motion_input[i];
        V3 arm{}, v{}, a{}, w3{};
        // The point's position is the CG position plus the lever arm rotated by e.
        core::MATVEC(e, 3, 3, frame.lever, arm);
        for (std::size_t k = 0; k < 3; ++k) pm[k] = x[k] + arm[k];
        // v and a are the point's velocity and acceleration from the CG acceleration, the ship
        // velocity and the lever; they are stored rotated by e in pm and in input axes in pi.
        core::PTVELAC(st.cg_acceleration[i], dh.velocity_ship[i], frame.lever, v, a);
        core::MATVEC(e, 3, 3, v, std::span<float>(pm).subspan(3, 3));
        core::MATVEC(e, 3, 3, a, std::span<float>(pm).subspan(6, 3));
        core::MATVEC(frame.to_input, 3, 3, v, std::span<float>(pi).subspan(0, 3));
        core::MATVEC(frame.to_input, 3, 3, a, std::span<float>(pi).subspan(3, 3));
        // Gravity, the unit vertical, in input axes.
        V3 g_ship{}, g{};
        core::MATVEC(et, 3, 3, up, g_ship);
        core::MATVEC(frame.to_input, 3, 3, g_ship, g);
        // Entries 6-8 hold the acceleration plus the vertical unit vector in input axes.
        for (std::size_t k = 0; k < 3; ++k) pi[6 + k] = pi[3 + k] + g[k];
        float eta = 0.0F, ww = 0.0F, wt = 0.0F;
        if (waves) {
            // The seaway scaling is set for step s before each evaluation, and the wave is
            // evaluated at the point's horizontal position with z = 0.
            seaway::ScaleSeawayForStep(dt, s);
            const seaway::WaveField f = record_wave_field(rec);
            w3 = {pm[0], pm[1], 0.0F};
            seaway::EvalIncidentWave(st.step_time[i], f, seaway::wave_scale_state().WSCRATE, 0.0F, 1, w3, 0, 0, wr);
            eta = wr.eta[0];
            ww = wr.w[0];
            wt = wr.wt[0];
        }
        // Entries 9-11 hold the point's vertical position, velocity and acceleration relative to
        // the wave, and entry 12 the elevation; without a seaway the relative values equal the
        // absolute ones.
        pm[9] = pm[2] - eta;
        pm[10] = pm[5] - ww;
        pm[11] = pm[8] - wt;
        pm[12] = eta;
    }
}

void RecordMissileLoad(DataRecord& rec, const std::array<float, 4>& coef) {
    const outfile::TimeHistoryStore& st = rec.store;
    outfile::DerivedHistories& dh = Derived(rec, outfile::kVelocityShip);
    const int first = std::max(st.first_step_read, 1);
    const int last = st.last_step_read;
    if (last < first) return;
    if (dh.missile_load.size() < static_cast<std::size_t>(last)) dh.missile_load.resize(static_cast<std::size_t>(last), 0.0F);
    const int held = static_cast<int>(std::min({static_cast<std::size_t>(last), dh.velocity_ship.size(), dh.point_motion.size()}));
    const float ts = plots::output_scale_factors().time_scale;
    const float g = outfile::output_header().GRAVOUT;
    for (int s = first; s <= held; ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        // No time scale yet (no output units): the roll term has no value to give.
        const float roll = ts != 0.0F ? coef[1] * dh.velocity_ship[i][3] / ts : 0.0F;
        // The load is coef0 + the roll term + GRAVOUT × (coef2 × pm[7] + coef3 × pm[8]), with the
        // second and third acceleration components from point_motion.
        dh.missile_load[i] = coef[0] + roll + g * (coef[2] * dh.point_motion[i][7] + coef[3] * dh.point_motion[i][8]);
    }
}

bool PointOutOfRange(const V3& point) {
    float d2 = 0.0F;
    for (const float x : point) d2 += x * x;
    // An infinite or NaN sum of squares marks the point out of range; for example, a coordinate of
    // 1e20 squares past the float maximum.
    if (std::isfinite(d2)) return false;
    std::string line = " ERR??? - The point (";
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string x = core::fmt("(g12.4)", point[k]);
        // Each coordinate is formatted as g12.4, and its leading blanks are cut from the first
        // nonblank character on.
        line.append(core::significant(x.substr(static_cast<std::size_t>(core::FIRSTNB(x) - 1)))).append(k < 2 ? ", " : ")");
    }
    core::write_line(6, "");
    core::error_line(6, line + " is too far out:");
    core::write_line(6, std::string(msg::POINT_TOO_FAR));
    return true;
}

void NodePointMot(const V3& point) {
    plots::PlotState& ps = plots::plot_state();
    RecordList& rl = record_list();
    const bool in_list = in_ensemble(rl.currec);
    // Motion is recomputed only when none is held or the point moved beyond the same_point
    // tolerance.
    if (!ps.point_motion_valid || !same_point(point, ps.point_xyz)) {
        ps.point_xyz = point;
        const PointFrame frame = MakePointFrame(point);
        announce(msg::POINT_CALCULATING, point, frame);
        RecordPointMotion(current_record(), frame);
        ps.point_motion_valid = true;
        // The current record of the ensemble now holds this point: the others hold the
        // ensemble's point only while it is the same one.
        if (in_list) {
            if (!same_point(point, rl.pointMotionPoint)) rl.pointMotionSet = false;
            // Statistics built from the old values of the current record are freed because that
            // record has changed.
            FreeEnsembleStats();
        }
    }
    // The missile load is recomputed on every call where it is wanted, even for an unchanged
    // point.
    if (!missile_wanted()) return;
    RecordMissileLoad(current_record(), ps.missile_coef);
    if (in_list) {
        // Other coefficients than the other records' leave the ensemble's values mixed.
        if (ps.missile_coef != rl.pointMissileCoef) rl.pointMissileSet = false;
        FreeEnsembleStats();
    }
}

void NodePointMotEnsm(const V3& point) {
    plots::PlotState& ps = plots::plot_state();
    RecordList& rl = record_list();
    // Only records that are both counted and present are processed.
    const int nrec = std::min(rl.nrec, static_cast<int>(rl.records.size()));
    if (!rl.pointMotionSet || !same_point(point, rl.pointMotionPoint)) {
        rl.pointMotionPoint = point;
        const PointFrame frame = MakePointFrame(point);
        announce(msg::POINT_CALCULATING_ENSM, point, frame);
        for (int i = 1; i <= nrec; ++i) RecordPointMotion(rl.records[static_cast<std::size_t>(i - 1)], frame);
        rl.pointMotionSet = true;
        FreeEnsembleStats();
        // The current record was recomputed with the others, so the single-record state is marked
        // valid for this point.
        if (in_ensemble(rl.currec)) {
            ps.point_xyz = point;
            ps.point_motion_valid = true;
        }
    }
    if (!missile_wanted()) {
        // Without missile values the ensemble's missile load is marked unset.
        rl.pointMissileSet = false;
        return;
    }
    core::write(6, "(1x,a)", msg::POINT_MISSILE_ENSM);
    for (int i = 1; i <= nrec; ++i) RecordMissileLoad(rl.records[static_cast<std::size_t>(i - 1)], ps.missile_coef);
    rl.pointMissileSet = true;
    // The coefficients are kept so that NodePointMot can tell when the current record stops
    // matching them.
    rl.pointMissileCoef = ps.missile_coef;
    FreeEnsembleStats();
}

}  // namespace zeview::stats
