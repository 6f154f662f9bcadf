// nndata_output.cpp: OUTNNDATA, one time step of the neural-network training data that the
// NNDATA module describes: the ship's motion, the motion of its IMU points, the rudder, the
// incident wave at ship-fixed points and a simulated wave-radar sweep; the elevations also
// as point lists for KIVO (nndata.fsgt).
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "core/command_files.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "modules/env_modules.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::seaway {
namespace {

constexpr float DEG_PER_RAD = 57.29578F;

using V3 = std::array<float, 3>;
using V6 = std::array<float, 6>;

// An azimuth (radians) as its heading line writes it.
float azimuth_degrees(float az) { return az * DEG_PER_RAD; }
constexpr std::string_view AZIMUTH_FIELD = "(f10.2)";
constexpr std::string_view STEP_FIELD = "(i7)";
constexpr std::string_view COUNT_FIELD = "(i5)";

// The scales of time, velocity, angular velocity and angular acceleration, from the output
// gravity G and length L.
std::array<float, 4> output_scales(float g, float l) { return {std::sqrt(l / g), std::sqrt(g * l), std::sqrt(g / l), g / l}; }

// Opens `name` on a unit of the pool for appending.
int open_aux_nndata_output(std::string_view name, int& status) {
    int unit = 0;
    core::GETUNIT(unit);
    core::OPNAUX(unit, name, 0, status);
    if (status != 0) core::FREEUNIT(unit);
    return unit;
}

void close_aux(int unit) {
    core::close(unit);
    core::FREEUNIT(unit);
}

// Opens `name` for replacing on a unit of the pool: a file found is emptied only by the
// first record written. 0 when it cannot be opened.
int open_for_replacing(std::string_view name) {
    int unit = 0;
    core::GETUNIT(unit);
    if (core::open(unit, core::OpenRequest{.file = std::string(name), .status = core::FileStatus::Replace,
                                           .position = core::FilePosition::Rewind,
                                           .action = core::FileAction::Write}) == core::IO_OK)
        return unit;
    core::FREEUNIT(unit);
    return 0;
}

// The files of the run made new, each with its header line. Both are open before either is
// written: when one cannot be opened, neither is touched (one this call created goes), and
// the first output step's open of that file ends the run.
void start_files(modules::NNDATA_DATA& d, bool text, bool fsgt) {
    const int tu = text ? open_for_replacing(d.NNDATA_FILENAME) : 0;
    const int gu = fsgt && (!text || tu != 0) ? open_for_replacing(NNDATA_FSGT_FILE) : 0;
    d.text_not_made = text && tu == 0;
    d.fsgt_not_made = fsgt && !d.text_not_made && gu == 0;
    if (d.text_not_made || d.fsgt_not_made) {
        if (tu != 0) {
            core::close(tu, true);
            core::FREEUNIT(tu);
        }
        return;
    }
    d.last_written = 0;
    if (text) {
        core::write_line(tu, "!NNDATA motion and free surface data");
        close_aux(tu);
    }
    if (fsgt) {
        core::write_line(gu, "!NNDATA free surface elevations");
        close_aux(gu);
    }
}

// The step's unit for appending to `name`; a failed open (or one `refused` before) writes
// `what` with the name and ends the run with `stop`.
int open_or_stop(int msgunit, std::string_view name, bool refused, std::string_view what, std::string_view stop) {
    int status = 0, unit = 0;
    if (!refused) unit = open_aux_nndata_output(name, status);
    if (refused || status != 0) {
        core::write(msgunit, "(2a)", what, name);
        core::STOPRUN(1, stop);
    }
    return unit;
}

int open_text_output(int msgunit, const modules::NNDATA_DATA& d) {
    return open_or_stop(msgunit, d.NNDATA_FILENAME, d.text_not_made, "ERROR opening neural network training data file",
                        "ERROR opening NNDATA output file");
}

int open_fsgt_output(int msgunit, const modules::NNDATA_DATA& d) {
    return open_or_stop(msgunit, NNDATA_FSGT_FILE, d.fsgt_not_made, "ERROR opening FS geometry output file ",
                        "ERROR opening NNDATA FS geometry output file");
}

// |(u . n)(n . e)|: the water velocity along the surface normal n, seen along the unit line
// of sight e from the radar to the point (non-dimensional).
float radar_value(const WaveResults& r, const std::array<float, 3>& pt, const std::array<float, 3>& radar) {
    const float ex = r.dx[0], ey = r.dy[0];
    const float nn = std::sqrt(1.0F + ex * ex + ey * ey);
    const V3 n{-ex / nn, -ey / nn, 1.0F / nn};
    const V3 los{pt[0] - radar[0], pt[1] - radar[1], pt[2] - radar[2]};
    const float dist = std::sqrt(los[0] * los[0] + los[1] * los[1] + los[2] * los[2]);
    const float un = r.u[0] * n[0] + r.v[0] * n[1] + r.w[0] * n[2];
    // A point at the radar itself has no line of sight: no radial velocity.
    const float ne = dist > 0.0F ? (n[0] * los[0] + n[1] * los[1] + n[2] * los[2]) / dist : 0.0F;
    return std::abs(un * ne);
}

// q = p0 + R (p - ref), R body to earth (3 x 3 by columns).
V3 on_earth(std::span<const float, 9> r, std::span<const float> p0, std::span<const float> p, const V3& ref) {
    const V3 d{p[0] - ref[0], p[1] - ref[1], p[2] - ref[2]};
    V3 q{};
    core::MATVEC(r, 3, 3, d, q);
    for (std::size_t i = 0; i < 3; ++i) q[i] += p0[i];
    return q;
}

// One motion record: its title, then six values.
void record(int unit, std::string_view title, std::span<const float> lin, float s_lin, std::span<const float> ang,
            float s_ang) {
    core::write_line(unit, title);
    V6 v{};
    for (std::size_t i = 0; i < 3; ++i) {
        v[i] = lin[i] * s_lin;
        v[i + 3] = ang[i] * s_ang;
    }
    core::write(unit, "(6e13.5)", std::span<const float>(v));
}

}  // namespace

bool OUTNNDATA(int msgunit, const NNDataStep& s, const WaveField& f, float rate, float depth, float g, float l) {
    modules::NNDATA_DATA& d = modules::nndata_data();
    if (!d.active) return true;
    const bool text = d.NNDATA_FRMT != 2;
    const bool fsgt = d.NNDATA_FSGT > 0;
    const bool xyz = d.NNDATA_FRMT == 1 || d.NNDATA_FRMT == 4;
    if (s.step == 1 || s.first_call) start_files(d, text, fsgt);
    if (d.NNDATA_FRQ <= 0 || s.step % d.NNDATA_FRQ != 0) return true;

    // A file the start could not make ends the run before the other is opened again (an
    // append would make that one anew).
    if (text && d.text_not_made) open_text_output(msgunit, d);
    if (fsgt && d.fsgt_not_made) open_fsgt_output(msgunit, d);
    const int tu = text ? open_text_output(msgunit, d) : 0;
    const int gu = fsgt ? open_fsgt_output(msgunit, d) : 0;
    // The step reaches its files whole and sound, or not at all.
    core::WholeStep step_files(std::array<int, 2>{tu, gu});

    const auto [T, vel, angvel, angacc] = output_scales(g, l);
    const std::span<const float> pos(s.pmgg.data(), 3), att(s.pmgg.data() + 3, 3);
    const std::span<const float> vlin(s.vmg.data(), 3), vang(s.vmg.data() + 3, 3);
    const std::span<const float> alin(s.acc.data(), 3), aang(s.acc.data() + 3, 3);

    if (text) {
        core::write(tu, "(a,i7,a,e14.6,a,e14.6)", "Step", s.step, " Time=", s.time * T, " DTime=",
                    static_cast<float>(d.NNDATA_FRQ) * s.dt * T);
        record(tu, "PMGG", pos, l, att, 1.0F);
        record(tu, "VMG", vlin, vel, vang, angvel);
        record(tu, "ACC", alin, g, aang, angacc);
        for (int i = 0; i < std::min(d.NNDATA_NIPT, modules::NNDATA_MXPT); ++i) {
            const std::span<const float> ipt(d.NNDATA_IPT[static_cast<std::size_t>(i)]);
            const V3 p = on_earth(s.rot, pos, ipt, s.ref);
            // The point's offset from the centre of gravity: turned into earth axes for its
            // velocity, and as it is, in ship axes, for its acceleration, each in the axes of
            // the ship's own record and with the angular velocity in those axes.
            const V3 arm_ship{ipt[0] - s.ref[0], ipt[1] - s.ref[1], ipt[2] - s.ref[2]};
            const std::array<float, 3> zero{};
            const V3 arm = on_earth(s.rot, zero, ipt, s.ref);
            V3 v{}, a{}, unused{};
            core::PTVEL(s.body_velocity, arm, v);
            core::PTVELAC(s.acc, s.vmg, arm_ship, unused, a);
            record(tu, "PMGG", p, l, att, 1.0F);
            record(tu, "VMG", v, vel, vang, angvel);
            record(tu, "ACC", a, g, aang, angacc);
        }
        core::write_line(tu, "RUDDER");
        core::write(tu, "(e13.5)", d.rudder * DEG_PER_RAD);
    }
    const int npt = std::clamp(d.NNDATA_NPT, 0, modules::NNDATA_MXPT);
    const int nazim = std::clamp(d.NNDATA_NAZIM, 0, modules::NNDATA_MXPT);
    const int nrad = std::max(d.NNDATA_NRAD, 0);
    if (fsgt) core::write(gu, "(i5)", nazim * nrad + npt);

    WaveResults r;
    const float psi = s.pmgg[5];
    if (npt > 0) {
        if (text) core::write_line(tu, xyz ? "Wave-Ship data (x,y,z)" : "Wave-Ship data (z)");
        for (int i = 0; i < npt; ++i) {
            const auto& rp = d.NNDATA_RPT[static_cast<std::size_t>(i)];
            const float dx = rp[0] - s.ref[0], dy = rp[1] - s.ref[1];
            const std::array<float, 3> pt{s.pmgg[0] + dx * std::cos(psi) - dy * std::sin(psi),
                                          s.pmgg[1] + dx * std::sin(psi) + dy * std::cos(psi), 0.0F};
            EvalIncidentWave(s.time, f, rate, depth, 1, pt, 0, 1, r);
            const float eta = r.eta[0];
            if (text) {
                if (xyz)
                    core::write(tu, "(3e13.5)", pt[0] * l, pt[1] * l, eta * l);
                else
                    core::write(tu, "(e13.5)", eta * l);
            }
            if (fsgt) core::write(gu, "(3e13.5,f5.1)", pt[0] * l, pt[1] * l, eta * l, i == 0 ? 0.0F : 1.0F);
        }
    }
    if (nrad > 0 && nazim > 0) {
        const std::array<float, 3> radar = on_earth(s.rot, pos, d.NNDATA_RADAR0, s.ref);
        // One radial point lies at the minimum radius: there is no spacing to divide.
        const float step = nrad > 1 ? (d.NNDATA_RAD[1] - d.NNDATA_RAD[0]) / static_cast<float>(nrad - 1) : 0.0F;
        for (int k = 0; k < nazim; ++k) {
            const float az = d.NNDATA_AZIM[static_cast<std::size_t>(k)];
            if (text)
                core::write(tu, "(a,f10.2,a)", "Wave-Radar", azimuth_degrees(az),
                            xyz ? " sweep-angle data (x,y,z,v)" : " sweep-angle data (z,v)");
            for (int j = 0; j < nrad; ++j) {
                const float rad = d.NNDATA_RAD[0] + static_cast<float>(j) * step;
                const std::array<float, 3> pt{radar[0] + rad * std::cos(az + psi), radar[1] + rad * std::sin(az + psi),
                                              0.0F};
                EvalIncidentWave(s.time, f, rate, depth, 1, pt, 0, 0, r);
                const float eta = r.eta[0], value = radar_value(r, pt, radar) * vel;
                if (text) {
                    if (xyz)
                        core::write(tu, "(4e13.5)", pt[0] * l, pt[1] * l, eta * l, value);
                    else
                        core::write(tu, "(2e13.5)", eta * l, value);
                }
                if (fsgt) core::write(gu, "(3e13.5,f5.1)", pt[0] * l, pt[1] * l, eta * l, j == 0 ? 0.0F : 1.0F);
            }
        }
    }
    const bool whole = step_files.put(d.last_written);
    if (whole) d.last_written = s.step;
    if (text) close_aux(tu);
    if (fsgt) close_aux(gu);
    return whole;
}

namespace {

// Whether VALUE fits FIELD in the lines WHERE of FILE; else the refusal, naming FROM.
template <class A>
bool judged_field(std::string_view what, A value, std::string_view field, std::string_view where, std::string_view file,
                  std::string_view from) {
    const std::optional<core::FieldOverflow> lost = core::field_overflow(field, core::Items(value));
    if (!lost) return true;
    core::error_line(6, " ERR??? - " + std::string(what) + " (" + lost->value + ") is too wide for its field " +
                            std::string(field) + " in the " + std::string(where) + " lines of " + std::string(file));
    core::write_line(6, "          in the NNDATA block of " + std::string(from) + "; nothing is written");
    return false;
}

// Whether points DISTANCE (non-dimensional) from the origin lie within REACH; else the
// refusal in output lengths L.
bool judged_reach(std::string_view what, double distance, double reach, float l, std::string_view from) {
    if (distance <= reach) return true;  // NaN is never within
    core::error_line(6, " ERR??? - " + std::string(what) + " reaches " + core::value_text(distance * l) +
                            " output lengths from the origin, past the limit of " + core::value_text(reach * l) + ":");
    core::write_line(6, "          farther out the phase k*x of the shortest wave is not held to 0.01 radian in"
                        " single precision");
    core::write_line(6, "          in the NNDATA block of " + std::string(from) + "; nothing is written");
    return false;
}

double norm2(float x, float y) { return std::hypot(static_cast<double>(x), static_cast<double>(y)); }

}  // namespace

bool NNDATAJudged(int last, float extent, const std::array<float, 3>& ref, const WaveField& f, float g, float l,
                  std::string_view from) {
    const modules::NNDATA_DATA& d = modules::nndata_data();
    if (!d.active) return true;
    const std::array<float, 4> scales = output_scales(g, l);
    if (!std::all_of(scales.begin(), scales.end(), [](float v) { return std::isfinite(v); })) {
        core::error_line(6, " ERR??? - A time, velocity or acceleration scale of the NNDATA files is not a finite number"
                            " for these output scale factors");
        core::write_line(6, "          in the NNDATA block of " + std::string(from) + "; nothing is written");
        return false;
    }
    const bool text = d.NNDATA_FRMT != 2;
    const std::string& name = d.NNDATA_FILENAME;
    const int nazim = std::clamp(d.NNDATA_NAZIM, 0, modules::NNDATA_MXPT);
    const int npt = std::clamp(d.NNDATA_NPT, 0, modules::NNDATA_MXPT);
    const bool sweep = d.NNDATA_NRAD > 0 && nazim > 0;
    if (text && sweep) {
        for (int k = 0; k < nazim; ++k) {
            const std::string what = "The azimuth " + std::to_string(k + 1) + " of the radar sweep";
            if (!judged_field(what, azimuth_degrees(d.NNDATA_AZIM[static_cast<std::size_t>(k)]), AZIMUTH_FIELD,
                              "Wave-Radar", name, from))
                return false;
        }
    }
    if (text && last > 0 && !judged_field("The number of the last step", last, STEP_FIELD, "Step", name, from))
        return false;
    // Counted wide: a count past 32 bits is refused, never wrapped.
    const long long count = static_cast<long long>(nazim) * std::max(d.NNDATA_NRAD, 0) + npt;
    if (d.NNDATA_FSGT > 0 &&
        !judged_field("The number of points of a step", count, COUNT_FIELD, "count", NNDATA_FSGT_FILE, from))
        return false;
    const double reach = PhaseReach(f, PHASE_TOLERANCE);
    if (sweep) {
        // The radar's offset from the centre of gravity, turned by the ship's attitude.
        const auto& r0 = d.NNDATA_RADAR0;
        const double dz = static_cast<double>(r0[2]) - ref[2];
        const double dxy = norm2(r0[0] - ref[0], r0[1] - ref[1]);
        const double radar = std::sqrt(dxy * dxy + dz * dz);
        const double far = std::max(std::fabs(static_cast<double>(d.NNDATA_RAD[0])), std::fabs(static_cast<double>(d.NNDATA_RAD[1])));
        if (!judged_reach("The radar sweep", static_cast<double>(extent) + radar + far, reach, l, from)) return false;
    }
    for (int i = 0; i < npt; ++i) {
        const auto& p = d.NNDATA_RPT[static_cast<std::size_t>(i)];
        if (!judged_reach("The ship-fixed point " + std::to_string(i + 1), static_cast<double>(extent) + norm2(p[0] - ref[0], p[1] - ref[1]),
                          reach, l, from))
            return false;
    }
    return true;
}

}  // namespace zeview::seaway
