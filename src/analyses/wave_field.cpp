// wave_field.cpp: the wave-field output of the console main menu: the wave components with
// their phases moved to a new origin in time and space (CD-adapco component file or KIVO
// seaway file) with the shifted motion file, and the wave flow field on a CFD grid with
// its data and PLOT3D files.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/messages.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/rotations.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/kivo.hpp"
#include "seaway/kivo_files.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/incident_wave.hpp"
#include "stats/tables.hpp"
#include "records/stats.hpp"
#include "analyses/analyses_internal.hpp"
#include "analyses/sensor_view.hpp"

namespace zeview::analyses {

namespace {

// Nodes of the option-2 grid: its arrays take about 64 bytes a node.
constexpr int MAX_WAVE_FIELD_NODES = 10000000;

// An OPNFIL answer: 0 opened, -1 blank (skip), 1 QUIT.
int open_file(int unit, std::string& buffer, int& mode, int& lname) {
    const std::string deflt = buffer.empty() ? std::string(" ") : buffer;
    int status = 0;
    core::OPNFIL(5, 6, unit, " ", buffer, deflt, lname, mode, " ", {}, status);
    return status == 0 || status == -1 ? status : 1;
}

std::string name_of(const std::string& buffer, int lname) {
    return buffer.substr(0, static_cast<std::size_t>(std::clamp(lname, 0, static_cast<int>(buffer.size()))));
}

// The step asked for until it lies in k1..k2; false on QUIT.
bool ask_step(std::string_view question, int k1, int k2, int& k0) {
    k0 = 0;
    while (k0 == 0) {
        line(question);
        int k = 0, quit = 0;
        core::IINPUT(5, 6, " ", k, " ", quit);
        if (quit != 0) return false;
        if (k < k1 || k > k2) {
            core::write(6, "(1x,a,i6,a,i6)", "Illegal value - must be", k1, " to ", k2);
            k0 = 0;
        } else {
            k0 = k;
        }
    }
    return true;
}

const outfile::Vec6& row(const outfile::Rows<outfile::Vec6>& r, int k) { return r[static_cast<std::size_t>(k - 1)]; }

// That distance in output length units; infinite in calm water or without a length scale
// (the values' own check then holds).
double phase_reach() {
    const double reach = seaway::PhaseReach(seaway::held_wave_field(), seaway::PHASE_TOLERANCE);
    const double L = outfile::output_header().LENOUT;
    return L > 0.0 && std::isfinite(reach) ? reach * L : std::numeric_limits<double>::infinity();
}

// The output length unit by name, told by the output gravity.
std::string length_unit() {
    static constexpr std::array<const char*, 5> NAMES{"m", "cm", "mm", "ft", "in"};
    const int u = earth_unit_from_gravin(outfile::output_header().GRAVOUT);
    return u < 0 ? std::string("output length units") : std::string(NAMES[static_cast<std::size_t>(u)]);
}

// VALUE as the refusal shows it: 1.2345E+06.
std::string e_number(double v) {
    const std::string t = core::fmt("(1pe12.4)", v);
    return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

// True when WHAT, at VALUE (output length), lies within REACH; else the refusal naming the
// limit. NaN is never within.
bool within_reach(std::string_view what, double value, double reach) {
    if (std::fabs(value) <= reach) return true;
    const std::string unit = length_unit();
    core::error_line(6, " ERR??? - " + std::string(what) + " = " + e_number(value) + " " + unit + " is past the limit of " +
                            e_number(reach) + " " + unit + ":");
    core::write_line(6, "          farther out the phase k*x of the shortest wave is not held to 0.01 radian"
                        " in single precision");
    return false;
}

// --- option 1 ----------------------------------------------------------------------------

// The start of a derivative calculation: whether its phases follow the CD-adapco definition,
// the step it starts from (its time T0 and CG position P0) and the X of its CG (X0).
struct ShiftedStart {
    bool cd = false;
    int k0 = 0;
    float t0 = 0.0F, x0 = 0.0F;
    outfile::Vec6 p0{};
};

// What the option does, and the phase definition asked for. False on QUIT.
bool ask_phase_definition(bool& cd) {
    blank();
    for (std::string_view t : {"This option will write the wave components from the ZEMA simulation",
                               "with the phases shifted in space and time so that a derivative CFD or ZEMA",
                               "calculation can be started from any point in the original ZEMA calculation.",
                               "Note that the phase shift assumes that the derivative calculation starts at T=0."}) {
        line(t);
    }
    blank();
    for (std::string_view t : {"The phases can also be shifted to account for a different geometry origin in",
                               "the derivative calculation and/or mangled to match the CD-adapco wave ",
                               "definition, in which the elevation is defined as:", "  -sin(k*x-omega*t-phase)",
                               "rather than the ZEMA definition:", "   cos(k*x-omega*t+phase)"}) {
        line(t);
    }
    blank();
    line("Do you want to modify phases for CD-adapco definition? (y/n)");
    int conv = -1;
    while (conv < 0) {
        std::string ans;
        int quit = 0;
        core::TINPUT(5, 6, " ", ans, " ", quit, 3);
        if (quit != 0) return false;
        const char c = ans.empty() ? ' ' : ans[0];
        if (c == 'y' || c == 'Y') conv = 1;
        if (c == 'n' || c == 'N') conv = 0;
    }
    cd = conv == 1;
    return true;
}

// The shifted phase of each component (radians, 0 to 2 pi); empty when they cannot be held.
std::vector<float> shifted_phases(const ShiftedStart& s, int n) {
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    const float L = outfile::output_header().LENOUT;
    const outfile::Vec6& p0 = s.p0;
    const float dx = s.cd ? -(s.x0 / L + p0[0]) : s.x0 / L - p0[0];
    const float dy = -p0[1];
    std::vector<float> shifted;
    try {
        shifted.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        return {};
    }
    for (int i = 0; i < n; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        const float sh = wc.WAVNUMW[iu] * (dx * wc.COSHEADW[iu] + dy * wc.SINHEADW[iu]) + wc.FREQW[iu] * s.t0;
        const float z = (wc.PHASEW[iu] - sh) * DEGREES;
        shifted[iu] = core::WRAP360(s.cd ? 90.0F - z : z) / DEGREES;
    }
    return shifted;
}

// The lines of the CD-adapco component file: frequency, period, phase, amplitude and the
// direction of each component. False, with the message, when one is no finite number.
bool cd_adapco_rows(std::span<const float> shifted, std::vector<std::array<float, 7>>& rows) {
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    const float L = outfile::output_header().LENOUT;
    const float tau = plots::output_scale_factors().time_scale;
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        rows.push_back({wc.FREQW[i] / tau, TWO_PI / wc.FREQW[i] * tau, shifted[i] * DEGREES, wc.AMPW0[i] * L,
                        -wc.COSHEADW[i], -wc.SINHEADW[i], 0.0F});
        if (!stats::FiniteForTable(rows.back(), "The CD-adapco wave component data", "of component " + std::to_string(i + 1)))
            return false;
    }
    return true;
}

// The wave components with their phases shifted to the start, to the CD-adapco file (unit 10)
// or the KIVO seaway file (unit 11). False when the user quits at the file name, or when a
// line of the file cannot be written (nothing is opened then).
bool write_shifted_components(const ShiftedStart& s) {
    const outfile::OutputHeader& h = outfile::output_header();
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const config::CONTROL_DATA& ctl = config::control_data();
    WaveFieldFiles& files = wave_field_files();
    const bool cd = s.cd;
    const int n = std::min({static_cast<int>(wc.FREQW.size()), static_cast<int>(wc.PHASEW.size()),
                            static_cast<int>(wc.WAVNUMW.size()), static_cast<int>(wc.COSHEADW.size()),
                            static_cast<int>(wc.SINHEADW.size()), static_cast<int>(wc.AMPW0.size()),
                            std::max(sd.NWAVE, 0)});
    // Shifted and checked before the file is opened.
    std::vector<float> shifted = shifted_phases(s, n);
    const bool have = static_cast<int>(shifted.size()) == n;
    std::vector<std::array<float, 7>> rows;
    if (have && cd && !cd_adapco_rows(shifted, rows)) return false;

    const int unit = cd ? 10 : 11;
    std::string& buffer = cd ? files.b : files.a;
    line(cd ? "CD-adapco wave component data file (blank to skip)" : "KIVO seaway file (blank to skip)");
    int mode = 1, lname = 0;
    const int status = open_file(unit, buffer, mode, lname);
    if (status == 1) return false;
    if (!have) line("ERROR allocate wave field phase arrays");
    if (status == 0) {
        if (have && cd) {
            core::write(6, "(1x,a,a)", "Writing CD-adapco waves data to ", name_of(buffer, lname));
            for (int i = 0; i < n; ++i) {
                const std::array<float, 7>& r = rows[static_cast<std::size_t>(i)];
                core::write(10, "(i5,9e14.6)", i + 1, r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
            }
        } else if (have) {
            core::write(6, "(1x,a,a)", "Writing KIVO seaway data to ", name_of(buffer, lname));
            // The shifted phases and the unscaled amplitudes, without wave scaling.
            seaway::KivoSeaway sea = seaway::CurrentKivoSeaway();
            sea.PHASEW = shifted;
            sea.WSCSTP = {};
            sea.WSCFAC = {};
            sea.depth = ctl.WDEPTH;
            seaway::KIVOSE(6, 11, name_of(buffer, lname), stats::current_record().store.first_step, 1, sea, core::significant(h.file_name),
                           h.GRAVOUT, h.LENOUT);
        }
        core::close(unit);
    }
    return true;
}

// The rows of the shifted motion file (13 values a step from the start to the last step).
// False, with the message, when a value is no finite number.
bool shifted_motion_rows(const ShiftedStart& s, std::vector<std::array<float, 13>>& rows) {
    const outfile::OutputHeader& h = outfile::output_header();
    stats::DataRecord& rec = stats::current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    const config::CONTROL_DATA& ctl = config::control_data();
    const float L = h.LENOUT;
    const float tau = plots::output_scale_factors().time_scale;
    const bool cd = s.cd;
    const float t0 = s.t0, x0 = s.x0;
    const outfile::Vec6& p0 = s.p0;
    stats::IncidentWaveCGandOrigin(1, false);
    const outfile::DerivedHistories& dh = stats::Derived(rec, outfile::kAccelerationGlobal);
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const float vel = sf.qnt_scale[1][2], angvel = cd ? std::sqrt(h.GRAVOUT / h.LENOUT) : sf.qnt_scale[1][4];
    const float acc = sf.qnt_scale[3][2], angacc = cd ? h.GRAVOUT / h.LENOUT : sf.qnt_scale[3][4];
    const float ang = cd ? 1.0F : h.ANGOUT;
    // The origin's elevation with the unscaled components of the files above.
    seaway::WaveField f = seaway::held_wave_field();
    f.AMPW = wc.AMPW0;
    seaway::WaveResults res;
    for (int k = s.k0; k <= st.NSTEP; ++k) {
        const auto ku = static_cast<std::size_t>(k - 1);
        const outfile::Vec6& p = row(st.cg_position, k);
        const outfile::Vec6& v = row(st.cg_velocity, k);
        const outfile::Vec6& a = row(st.cg_acceleration, k);
        const float ag = ku < dh.acceleration_global.size() ? dh.acceleration_global[ku][2] : 0.0F;
        const std::array<float, 3> pt = cd ? std::array<float, 3>{p[0] + x0 / L, p[1], 0.0F}
                                           : std::array<float, 3>{p0[0] - x0 / L, p0[1], 0.0F};
        res = {};
        seaway::EvalIncidentWave(st.step_time[ku], f, 1.0F, ctl.WDEPTH, 1, pt, 1, 1, res);
        const float ecg = ku < dh.wave_cg.size() ? dh.wave_cg[ku] : 0.0F;
        const float xs = (p[0] - p0[0]) * L;
        rows.push_back({(st.step_time[ku] - t0) * tau, cd ? x0 - xs : x0 + xs, p[1] * L, p[2] * L, p[3] * ang,
                        p[4] * ang, p[5] * ang, v[2] * vel, v[4] * angvel, ag * acc, a[4] * angacc, ecg * L,
                        res.eta[0] * L});
        if (!stats::FiniteForTable(rows.back(), "The shifted motion", stats::AtStep(k))) return false;
    }
    return true;
}

// The motions from the start to the end of the run, shifted in time and X, with the wave
// elevation at the CG and at the origin of the derivative calculation (unit 11).
void write_shifted_motions(const ShiftedStart& s) {
    WaveFieldFiles& files = wave_field_files();
    const bool cd = s.cd;
    int mode = 1, lname = 0;
    blank();
    line("ZEVIEW can also write the motion time history for the remaining portion");
    line(cd ? "of the ZEMA simulation, with time and X shift and ship moving in -X direction."
            : "of the ZEMA simulation, with time and X shift.");
    line("The output will also inlcude the wave elevaton at the ship CG");
    line(cd ? "and at the CFD grid origin of the derived calcualation." : "and at the GLOBAL origin of the derived calcualation.");
    blank();
    // Computed and checked before the file is opened.
    std::vector<std::array<float, 13>> rows;
    if (!shifted_motion_rows(s, rows)) return;
    line("Shifted motion file (blank to skip)");
    if (open_file(11, files.a, mode, lname) != 0) return;
    core::write(11, "(a)",
                "   Time          Xcg           Ycg           Zcg           Roll         Pitch          Yaw"
                "           VHeave        Vpitch       AHeave       APitch"
                "           ElevCG       Elev_orig");
    for (const std::array<float, 13>& r : rows) core::write(11, "(13e14.6)", std::span<const float>(r));
    core::close(11);
}

// The origin of the derivative calculation in the run's axes, where its elevation is taken:
// fixed in the ZEMA definition, moving with the ship in the CD-adapco one (its farthest).
bool origin_within_reach(const ShiftedStart& s, double reach) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const double L = outfile::output_header().LENOUT;
    if (!s.cd) return within_reach("X of the derivative calculation's origin in the run", s.p0[0] * L - s.x0, reach);
    double farthest = 0.0;
    for (int k = s.k0; k <= st.NSTEP; ++k) {
        const double x = row(st.cg_position, k)[0] * L + s.x0;
        if (!(std::fabs(x) <= std::fabs(farthest))) farthest = x;
    }
    return within_reach("X of the CFD grid origin in the run", farthest, reach);
}

void shifted_components() {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const config::CONTROL_DATA& ctl = config::control_data();
    const float L = outfile::output_header().LENOUT;
    const float tau = plots::output_scale_factors().time_scale;
    ShiftedStart s;
    if (!ask_phase_definition(s.cd)) return;
    const bool cd = s.cd;

    const int k1 = st.first_step, k2 = st.NSTEP;
    blank();
    if (!ask_step("Enter ZEMA time step (by integer index) for starting derivative calculation:", k1, k2, s.k0)) return;
    s.t0 = st.step_time[static_cast<std::size_t>(s.k0 - 1)];
    core::write(6, "(1x,2a)", "Selected time step corresponds to T=", core::held_text("(f12.5)", s.t0 * tau));

    blank();
    line("Enter X coordinate of ship CG in grid or geometry of derivative calculation");
    if (cd) {
        line("With this phase option, +X coordinate is assumed to be DOWNSTREAM,");
        line("as is the case in most CFD solvers");
    } else {
        line("With this phase option, +X coordinate is assumed to be UPSTREAM, as in ZEMA");
        // In the output length unit, the unit X0 is typed in.
        core::write(6, "(1x,2a)", "For a ZEMA calculation using the same geometry, the CG has X=",
                    core::held_text("(f12.5)", ctl.ship[0].RGRAV[0] * L));
    }
    s.p0 = row(st.cg_position, s.k0);
    const double reach = phase_reach();
    while (true) {
        int quit = 0;
        core::RINPUT(5, 6, " ", s.x0, " ", quit);
        if (quit != 0) return;
        if (origin_within_reach(s, reach)) break;
        line("Enter X coordinate of ship CG in grid or geometry of derivative calculation");
    }
    if (!write_shifted_components(s)) return;
    write_shifted_motions(s);
}

// --- option 2 ----------------------------------------------------------------------------

struct Field {
    int nx = 0, ny = 0, nz = 0;
    std::vector<float> xyz, uvw, p, vf;
    std::size_t nodes() const {
        return static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) * static_cast<std::size_t>(nz);
    }
};

void write_data_file(const Field& g) {
    core::write(10, "(a,3i5)", "Wave field data file with nx,ny,nz=", g.nx, g.ny, g.nz);
    core::write(10, "(1x,a)",
                "   ix   iy   iz    x              y            z             u             "
                "v             w             P             vf");
    std::size_t n = 0;
    for (int k = 1; k <= g.nz; ++k)
        for (int j = 1; j <= g.ny; ++j)
            for (int i = 1; i <= g.nx; ++i, ++n) {
                core::write(10, "(3i5,8e14.6)", i, j, k, g.xyz[3 * n], g.xyz[3 * n + 1], g.xyz[3 * n + 2], g.uvw[3 * n],
                            g.uvw[3 * n + 1], g.uvw[3 * n + 2], g.p[n], g.vf[n]);
            }
}

// The grid with its blanking numbers (1 in the water, 0 above the surface) as integers,
// where PLOT3D readers look for them.
void write_grid_file(const Field& g, bool formatted) {
    const std::size_t n = g.nodes();
    std::vector<float> coords(3 * n);
    std::vector<int> iblank(n);
    for (std::size_t q = 0; q < n; ++q) {
        for (std::size_t c = 0; c < 3; ++c) coords[c * n + q] = g.xyz[3 * q + c];
        iblank[q] = g.vf[q] > 0.5F ? 1 : 0;
    }
    if (formatted) {
        core::write(11, "(i5)", 1);
        core::write(11, "(3i5)", g.nx, g.ny, g.nz);
        core::write(11, "(6e14.6)", coords);
        core::write(11, "(6i14)", iblank);
    } else {
        core::write_unformatted(11, 1);
        core::write_unformatted(11, g.nx, g.ny, g.nz);
        core::write_unformatted(11, coords, iblank);
    }
}

void write_solution_file(const Field& g, bool formatted) {
    const std::size_t n = g.nodes();
    std::vector<float> q(5 * n, 1.0F);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t c = 0; c < 3; ++c) q[(1 + c) * n + k] = g.uvw[3 * k + c];
        q[4 * n + k] = g.p[k];
    }
    if (formatted) {
        core::write(12, "(i5)", 1);
        core::write(12, "(3i5)", g.nx, g.ny, g.nz);
        core::write(12, "(4f4.1)", 1.0F, 1.0F, 1.0F, 1.0F);
        core::write(12, "(6e14.6)", q);
    } else {
        core::write_unformatted(12, 1);
        core::write_unformatted(12, g.nx, g.ny, g.nz);
        core::write_unformatted(12, 1.0F, 1.0F, 1.0F, 1.0F);
        core::write_unformatted(12, q);
    }
}

// The answers of the flow field's questions: the step, the X of the CG in the CFD grid and
// the extent of the grid (xmin, xmax, ymin, ymax, zmin, zmax).
struct FlowGrid {
    int k0 = 0;
    float x0 = 0.0F;
    std::array<float, 6> e{};
};

// The grid's x and y extents, as typed and where they lie in the run's axes, within the
// reach of the wave's phase.
bool extent_within_reach(const FlowGrid& q, double reach) {
    const double L = outfile::output_header().LENOUT;
    const outfile::Vec6& p0 = row(stats::current_record().store.cg_position, q.k0);
    static constexpr std::array<const char*, 4> NAMES{"xmin", "xmax", "ymin", "ymax"};
    for (std::size_t i = 0; i < 4; ++i) {
        const double run = i < 2 ? p0[0] * L - (static_cast<double>(q.e[i]) - q.x0) : p0[1] * L - q.e[i];
        if (!within_reach(NAMES[i], q.e[i], reach) || !within_reach(std::string(NAMES[i]) + " in the run's axes", run, reach))
            return false;
    }
    return true;
}

// The grid's counts into G and its extent, asked until they are legal. False on QUIT.
bool ask_grid(FlowGrid& q, Field& g) {
    int quit = 0;
    while (true) {
        line("Enter number of grid lines in x,y,z:");
        std::array<float, 3> d{};
        core::VINPUT(5, 6, " ", 3, d, " ", quit);
        if (quit != 0) return false;
        g.nx = core::NINTR(d[0]), g.ny = core::NINTR(d[1]), g.nz = core::NINTR(d[2]);
        if (!(g.nx > 1 && g.ny > 1 && g.nz > 1)) {
            line("Illegal value(s) : dimensions must be > 1");
            continue;
        }
        // Counted in double before anything is sized: three counts near the largest int
        // would wrap any integer product.
        if (static_cast<double>(g.nx) * g.ny * g.nz <= MAX_WAVE_FIELD_NODES) break;
        core::write(6, "(1x,a,i0,a)", "ERR??? - At most ", MAX_WAVE_FIELD_NODES,
                    " grid nodes (nx*ny*nz) in the wave field");
    }
    const double reach = phase_reach();
    while (true) {
        line("Enter grid extent (xmin,xmax,ymin,ymax,zmin,zmax) in CFD grid coordinates:");
        core::VINPUT(5, 6, " ", 6, q.e, " ", quit);
        if (quit != 0) return false;
        const std::array<float, 6>& e = q.e;
        if (!(e[0] < e[1] && e[2] < e[3] && e[4] < e[5])) {
            line("Illegal value(s) : maximums must be > minimums");
            continue;
        }
        if (extent_within_reach(q, reach)) return true;
    }
}

// Every question of the flow field. False on QUIT.
bool ask_flow_grid(FlowGrid& q, Field& g) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    blank();
    for (std::string_view t : {"This option will evaluate the wave field around the ship at a specifed",
                               "ZEMA time step and write it to a file or files.",
                               "NOTE that the current scheme is set up for a CFD configuration",
                               "where +X is downstream and the forward speed IS included in the wave field", "flow data"}) {
        line(t);
    }
    blank();
    if (!ask_step("Enter ZEMA time step (by integer index) for wave field evaluation:", st.first_step, st.NSTEP, q.k0))
        return false;
    const double reach = phase_reach();
    while (true) {
        line("Enter X coordinate of ship CG in CFD grid ");
        int quit = 0;
        core::RINPUT(5, 6, " ", q.x0, " ", quit);
        if (quit != 0) return false;
        if (within_reach("X of the ship CG in the CFD grid", q.x0, reach)) break;
    }
    return ask_grid(q, g);
}

// The flow at every node of the grid, at the step asked for.
void evaluate_field(const FlowGrid& q, Field& g) {
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const config::CONTROL_DATA& ctl = config::control_data();
    const float L = h.LENOUT, vel = std::sqrt(h.GRAVOUT * h.LENOUT), rgl = h.RHOOUT * h.GRAVOUT * h.LENOUT;
    const std::array<float, 6>& e = q.e;
    seaway::ScaleSeawayForStep(ctl.DTH, q.k0);
    const seaway::WaveField f = seaway::held_wave_field();
    const float rate = seaway::wave_scale_state().WSCRATE;
    const outfile::Vec6& p0 = row(st.cg_position, q.k0);
    const float v1 = row(st.cg_velocity, q.k0)[0];
    const float t0 = st.step_time[static_cast<std::size_t>(q.k0 - 1)];
    seaway::WaveResults r;
    std::size_t n = 0;
    for (int k = 1; k <= g.nz; ++k) {
        for (int j = 1; j <= g.ny; ++j) {
            for (int i = 1; i <= g.nx; ++i, ++n) {
                const float x = e[0] + static_cast<float>(i - 1) * (e[1] - e[0]) / static_cast<float>(g.nx - 1);
                const float y = e[2] + static_cast<float>(j - 1) * (e[3] - e[2]) / static_cast<float>(g.ny - 1);
                const float z = e[4] + static_cast<float>(k - 1) * (e[5] - e[4]) / static_cast<float>(g.nz - 1);
                g.xyz[3 * n] = x, g.xyz[3 * n + 1] = y, g.xyz[3 * n + 2] = z;
                // The CFD axes are the run's turned half a turn about the vertical, as the
                // shifted components have them: x and y both reversed.
                const std::array<float, 3> pt{p0[0] - (x - q.x0) / L, p0[1] - y / L, z / L};
                r = {};
                seaway::EvalIncidentWave(t0, f, rate, ctl.WDEPTH, 1, pt, 1, 0, r);
                if (r.eta[0] < pt[2]) {
                    g.vf[n] = 0.0F, g.p[n] = 0.0F;
                    g.uvw[3 * n] = g.uvw[3 * n + 1] = g.uvw[3 * n + 2] = 0.0F;
                } else {
                    g.vf[n] = 1.0F;
                    g.p[n] = rgl * (-r.phit[0] - pt[2]);
                    g.uvw[3 * n] = (v1 - r.u[0]) * vel;
                    g.uvw[3 * n + 1] = -r.v[0] * vel;
                    g.uvw[3 * n + 2] = r.w[0] * vel;
                }
            }
        }
    }
}

// Every node's x, y, z, u, v, w and P finite; else the message for the first that is not.
bool field_finite(const Field& g) {
    std::size_t n = 0;
    for (int k = 1; k <= g.nz; ++k) {
        for (int j = 1; j <= g.ny; ++j) {
            for (int i = 1; i <= g.nx; ++i, ++n) {
                const std::array<float, 7> v{g.xyz[3 * n], g.xyz[3 * n + 1], g.xyz[3 * n + 2], g.uvw[3 * n],
                                             g.uvw[3 * n + 1],  g.uvw[3 * n + 2], g.p[n]};
                if (!stats::FiniteForTable(v, "The wave flow field", core::fmt("(a,3(1x,i0))", "at node", i, j, k)))
                    return false;
            }
        }
    }
    return true;
}

// The data, grid and solution files, each as it is named.
void write_flow_files(const Field& g) {
    WaveFieldFiles& files = wave_field_files();
    int mode = 1, lname_data = 0, lname_grid = 0, lname_soln = 0;
    line("Flow field data (blank to skip)");
    const int data = open_file(10, files.b, mode, lname_data);
    if (data == 1) return;
    line("PLOT3D grid file name (blank to skip)");
    int grid_mode = 5;
    const int grid = open_file(11, files.a, grid_mode, lname_grid);
    if (grid == 1) {
        if (data == 0) core::close(10);
        return;
    }
    int soln = -1;
    if (grid == 0) {
        line("PLOT3D soln file name (blank to skip)");
        int soln_mode = grid_mode;
        soln = open_file(12, files.c, soln_mode, lname_soln);
        if (soln == 1) {
            if (data == 0) core::close(10);
            core::close(11);
            return;
        }
    }
    const bool formatted = grid_mode != 3;
    if (data == 0) {
        write_data_file(g);
        core::close(10);
        const std::string file = name_of(files.b, lname_data);
        core::say_written(file, "(1x,a,a)", "Wave field data written to file ", file);
    }
    if (grid == 0) {
        write_grid_file(g, formatted);
        core::close(11);
        const std::string file = name_of(files.a, lname_grid);
        core::say_written(file, "(1x,a,a)", "Wave field grid written to PLOT3D file ", file);
    }
    if (soln == 0) {
        write_solution_file(g, formatted);
        core::close(12);
        const std::string file = name_of(files.c, lname_soln);
        core::say_written(file, "(1x,a,a)", "Wave field flow written to PLOT3D file ", file);
    }
}

// The flow field on a CFD grid: evaluated and checked before any of its files is opened.
void flow_field() {
    FlowGrid q;
    Field g;
    if (!ask_flow_grid(q, g)) return;
    try {
        const std::size_t n = g.nodes();
        g.xyz.resize(3 * n);
        g.uvw.resize(3 * n);
        g.p.resize(n);
        g.vf.resize(n);
    } catch (const std::bad_alloc&) {
        line("ERROR allocate wave field data arrays");
        return;
    }
    evaluate_field(q, g);
    if (field_finite(g)) write_flow_files(g);
}

}  // namespace

void WaveFieldOutput() {
    core::BANNER("ZEVIEW - Wave Field Output");
    blank();
    line("This option is intended to provide incident wave field input for duplicating");
    line("part of a ZEMA simulation in a CFD calculation or another ZEMA simulation.");
    line("It can also be used to create data or plot files of the incident wave field.");
    blank();
    const int isea = seaway::seaway_definition().ISEA;
    const bool linear = isea == 1 || isea == 2 || isea == 6 || isea == 7 || isea == 8;
    const std::array<bool, 2> on{linear, true};
    const std::array<std::string, 2> texts{" 1 - Frequency domain wave files shifted in time",
                                           " 2 - Wave flow-field data files at specified time"};
    while (true) {
        int choice = 0, quit = 0;
        core::SELOPT("Wave field Output Options:", 2, on, texts, 50, " 0 - Return to Main Menu", " ", choice, quit);
        if (quit != 0 || choice == 0) return;
        if (choice == 1) shifted_components();
        if (choice == 2) flow_field();
    }
}

}  // namespace zeview::analyses
