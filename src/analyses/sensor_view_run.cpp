// sensor_view_run.cpp: the sensor view run: its files, the step loop over the record, the
// wave crests along each azimuth and the visible heights at the scanning distances.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/messages.hpp"
#include "analyses/sensor_view.hpp"
#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/step_range.hpp"
#include "core/vecmat.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "stats/point_motion.hpp"
#include "stats/tables.hpp"
#include "records/stats.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

constexpr double kDegrees = 57.295776;  // degrees per radian, as every angle is written
constexpr double CREST_TOL = 1.0e-5;
constexpr int CREST_ITERATIONS = 5;

namespace rec = sensor_view_records;

// The files of one run: the horizon file first, then those of the kind.
enum FileRole : std::uint8_t { HORIZON, GRID, LINE, POINT_MEAN, POINT_WAVE, MOTION, PROFILE, PEAKS, SHADOWS, ROLES };

struct RunFile {
    FileRole role;
    const char* ext;
    const char* message;
};

std::vector<RunFile> files_of(int kind) {
    if (kind == 1) return {{HORIZON, ".horiz", "Writing horizon and lookdown data to "}};
    std::vector<RunFile> f{{HORIZON, ".horiz0", "Writing horizon and lookdown data to "}};
    if (kind == 2) f.push_back({GRID, ".vis_grid", "Writing visibility heights to "});
    if (kind == 3) f.push_back({LINE, ".vis_line", "Writing visibility heights to "});
    if (kind >= 4) {
        f.push_back({POINT_MEAN, ".vis_pt", "Writing visibility heights above mean surface to  "});
        f.push_back({POINT_WAVE, ".vis_ipt", "Writing visibility heights above incident wave to "});
    }
    if (kind == 5) {
        f.push_back({MOTION, ".wvmt", "Writing dummy KIVO motion data to file "});
        f.push_back({PROFILE, ".wvpt", "Writing wave elevations to KIVO GT file "});
        f.push_back({PEAKS, ".wvpk", "Writing wave peaks to KIVO GT file "});
        f.push_back({SHADOWS, ".wvpks", "Writing shadowing wave peaks to file "});
    }
    return f;
}

// The open files of a run by role; unit 0 where the kind has none.
struct RunFiles {
    std::array<int, ROLES> unit{};
    bool any = false;
    bool has(FileRole r) const { return unit[r] != 0; }
    void put(FileRole r, const std::string& text) const {
        if (has(r)) core::write(unit[r], "(a)", text);
    }
    void put(FileRole r, const std::vector<std::string>& lines) const {
        for (const std::string& l : lines) put(r, l);
    }
};

// Opens the files of the kind. A file that cannot be opened ends the run: the files this
// run made are removed again; one that was there before is left as it was (nothing has
// been written yet).
bool open_files(int kind, const std::string& base, RunFiles& rf) {
    const std::vector<RunFile> want = files_of(kind);
    std::vector<int> units(want.size());
    core::GETUNITS(static_cast<int>(units.size()), units);
    std::vector<bool> made(want.size(), false);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string name = base + want[i].ext;
        made[i] = !core::file_exists(name);
        int ios = 0;
        core::OPNAUX(units[i], name, 1, ios);
        if (ios == 0) {
            core::write(6, "(1x,a,a)", want[i].message, name);
            rf.unit[want[i].role] = units[i];
            continue;
        }
        core::write(6, "(1x,a,a)", "ERROR - cannot open sensor view file ", name);
        for (std::size_t j = 0; j < i; ++j) {
            core::close(units[j], made[j]);
            if (made[j]) core::write(6, "(1x,a,a)", msg::EMPTY_REMOVED, base + want[j].ext);
        }
        core::FREEUNITS(units);
        rf = {};
        return false;
    }
    rf.any = true;
    return true;
}

void close_files(RunFiles& rf) {
    for (int& u : rf.unit) {
        if (u == 0) continue;
        core::close(u);
        core::FREEUNIT(u);
        u = 0;
    }
}

// The incident wave along one azimuth at the time of a step: elevation and its first
// three derivatives along the direction at points given by their distance from (x0, y0).
struct Profile {
    double t = 0.0;
    double x0 = 0.0, y0 = 0.0;
    std::array<double, 2> dir{};
    seaway::WaveField wave;

    std::array<double, 3> point(double s) const { return {x0 + dir[0] * s, y0 + dir[1] * s, 0.0}; }
    // The wave at n points (x, y, z triples).
    void at(std::span<const double> xyz, std::vector<double>& e, std::vector<double>& e1, std::vector<double>& e2,
            std::vector<double>& e3) const {
        const auto n = xyz.size() / 3;
        for (auto* v : {&e, &e1, &e2, &e3}) v->assign(n, 0.0);
        seaway::IncidentWaveElev(t, wave, static_cast<int>(n), xyz, dir, e, e1, e2, e3);
    }
    std::array<double, 3> at(double s) const {
        const auto p = point(s);
        std::vector<double> e, e1, e2, e3;
        at(p, e, e1, e2, e3);
        return {e[0], e1[0], e2[0]};
    }
};

struct Crest {
    double distance = 0.0;
    double elevation = 0.0;
};

// The crest next to sample k: Newton on the slope from the sample, else halving the
// bracket of samples k-1..k+1 towards the higher midpoint five times.
Crest refine_crest(const Profile& p, std::span<const double> s, const std::vector<double>& eta,
                   const std::vector<double>& eta1, const std::vector<double>& eta2, std::size_t k) {
    double S = s[k], E = eta[k], E1 = eta1[k], E2 = eta2[k];
    bool ok = E2 < -CREST_TOL;
    for (int it = 0; ok && it < CREST_ITERATIONS && std::fabs(E1) > CREST_TOL; ++it) {
        const double next = S - E1 / E2;
        if (!(next > s[k - 1] && next < s[k + 1])) {
            ok = false;
            break;
        }
        const auto v = p.at(next);
        S = next, E = v[0], E1 = v[1], E2 = v[2];
        ok = !(E < eta[k]) && E2 < -CREST_TOL;
    }
    if (ok) return {S, E};
    auto lo = p.point(s[k - 1]), mid = p.point(s[k]), hi = p.point(s[k + 1]);
    double best = eta[k];
    std::vector<double> e, e1, e2, e3;
    for (int it = 0; it < CREST_ITERATIONS; ++it) {
        std::array<double, 6> m{};
        for (std::size_t c = 0; c < 2; ++c) {
            m[c] = (lo[c] + mid[c]) / 2.0;
            m[3 + c] = (hi[c] + mid[c]) / 2.0;
        }
        p.at(m, e, e1, e2, e3);
        const std::array<double, 3> m1{m[0], m[1], 0.0}, m2{m[3], m[4], 0.0};
        if (best < e[0] || best < e[1]) {
            if (e[0] <= e[1]) {
                best = e[1], lo = m1, mid = m2;
            } else {
                best = e[0], mid = m1, hi = m2;
            }
        } else {
            lo = m1, hi = m2;
        }
    }
    return {(mid[0] - p.x0) * p.dir[0] + (mid[1] - p.y0) * p.dir[1], best};
}

// A crest line of the debug files: position and elevation in output lengths.
std::string crest_line(const Profile& p, const Crest& c, float len) {
    const auto q = p.point(c.distance);
    return core::fmt("(3e14.6,f6.1)", q[0] * len, q[1] * len, c.elevation * len, 0.0F);
}

// The run's step range from the settings; false after its messages when it is illegal.
bool step_range(const SensorViewSettings& sv, const outfile::TimeHistoryStore& st, core::StepRange& r) {
    // A half added and truncated toward zero: -1 counts as 0, all steps.
    auto whole = [](int v) { return static_cast<int>(std::trunc(static_cast<double>(v) + 0.5)); };
    const int first = std::max(whole(sv.sv_first_step), st.first_step);
    int last = whole(sv.sv_last_step);
    if (last == 0 || last > st.NSTEP) last = st.NSTEP;
    // An increment of 0 or below would never end the step loop.
    if (core::CheckStepRange(first, last, whole(sv.sv_step_increment), 1, st.NSTEP, r)) return true;
    core::write(6, "(1x,a,3i7)", "ERROR - Illegal time step range, parsed as min,max,inc=", sv.sv_first_step,
                sv.sv_last_step, sv.sv_step_increment);
    line("ERROR - Illegal time step range");
    return false;
}

// The first lines of each file of the run.
void write_file_headers(const RunFiles& rf, const SensorViewSettings& sv, const std::string& case_name) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    rf.put(HORIZON, rec::horizon_header(case_name, sv.directions));
    if (rf.has(GRID)) {
        rf.put(GRID, rec::grid_header(case_name, static_cast<int>(sv.distances.size()),
                                      static_cast<int>(sv.directions.size())));
    }
    rf.put(POINT_MEAN, rec::point_header(case_name, false, sv.distances));
    rf.put(POINT_WAVE, rec::point_header(case_name, true, sv.distances));
    if (rf.has(MOTION)) {
        rf.put(MOTION, "!Motion data for sensor visiblity wave calculations for " + case_name);
        rf.put(MOTION, core::fmt("(e12.4)", ctl.USHIP * sf.qnt_scale[1][0]));
    }
    rf.put(PROFILE, "!Wave profile for sensor wave calculations for " + case_name);
    rf.put(PEAKS, "!Wave peaks for sensor wave calculations for " + case_name);
    rf.put(SHADOWS, "!Wave shadowing peaks for sensor wave calculations for " + case_name);
}

// The sensor's height above the mean surface (non-dimensional), the ship at POS with the
// attitude matrix B.
double sensor_height(const std::array<float, 9>& b, const outfile::Vec6& pos, const std::array<float, 3>& lever) {
    std::array<float, 3> e{};
    core::MATVEC(b, 3, 3, lever, e);
    return static_cast<double>(e[2]) + pos[2];
}

// The sensor's height at every step of the run in its fixed field of the horizon table, in
// output lengths LEN: a height too wide for it is refused before any file is opened.
bool heights_fit(const outfile::TimeHistoryStore& st, const core::StepRange& steps, const std::array<float, 3>& lever,
                 float len) {
    for (int visit = 0; visit < steps.count; ++visit) {
        const int n = steps.step(visit);
        const outfile::Vec6& pos = st.cg_position[static_cast<std::size_t>(n - 1)];
        std::array<float, 9> b{}, bt{};
        core::ROTM6T(pos, b, bt);
        const auto height = static_cast<float>(sensor_height(b, pos, lever) * len);
        if (!stats::FitsTable(height, "(f8.3)", "The sensor height", stats::AtStep(n))) return false;
    }
    return true;
}

// What every step of a run shares: the settings, the files, the sensor's lever arm, the
// earth's diameter (2R), the highest height looked for, the look angle, the distances and
// the samples of a profile (non-dimensional), and the scales of the output.
struct SensorRun {
    int kind = 0;
    bool debug = false;
    const SensorViewSettings& sv;
    const RunFiles& rf;
    const outfile::TimeHistoryStore& st;
    std::array<float, 3> lever{};
    double r2 = 0.0;
    float hmax = 0.0F;
    double a = 0.0;
    std::vector<float> dist;
    std::vector<double> s;
    float tau = 0.0F, len = 0.0F;
};

// One step N: the sensor's height and horizon, then for each azimuth the wave profile, its
// shadowing crests and the visible heights at the distances.
void sensor_step(const SensorRun& run, int n) {
    const SensorViewSettings& sv = run.sv;
    const RunFiles& rf = run.rf;
    const outfile::TimeHistoryStore& st = run.st;
    const config::CONTROL_DATA& ctl = config::control_data();
    const outfile::OutputHeader& h = outfile::output_header();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const std::vector<double>& s = run.s;
    const std::size_t m = s.size();
    const std::vector<float>& dist = run.dist;
    const int kind = run.kind;
    const bool debug = run.debug;
    const double r2 = run.r2, a = run.a;
    const float tau = run.tau, len = run.len, hmax = run.hmax;
    const std::array<float, 3>& lever = run.lever;
    const auto nu = static_cast<std::size_t>(n - 1);
    std::vector<double> xyz(3 * m), eta, eta1, eta2, eta3;
    std::vector<std::string> peaks, shadows;
    const outfile::Vec6& pos = st.cg_position[nu];
    std::array<float, 9> b{}, bt{};
    core::ROTM6T(pos, b, bt);
    const double height = sensor_height(b, pos, lever);
    const Horizon hz = sensor_horizon(height, r2);
    seaway::ScaleSeawayForStep(ctl.DTH, n);
    const float t = st.step_time[nu] * tau;
    if (rf.has(GRID)) rf.put(GRID, rec::grid_time(t));
    if (rf.has(LINE)) rf.put(LINE, rec::line_time(t));
    if (rf.has(MOTION)) {
        const std::array<float, 3>& cg = ctl.ship[static_cast<std::size_t>(std::clamp(h.ISHIP, 1, config::MAXDYN) - 1)].RGRAV;
        std::array<float, 3> off{};
        core::MATVEC(b, 3, 3, cg, off);
        std::array<double, 7> mo{};
        for (std::size_t c = 0; c < 3; ++c) {
            mo[c] = (pos[c] - off[c]) * sf.qnt_scale[0][c];
            mo[3 + c] = pos[3 + c] * kDegrees;
        }
        mo[6] = t;
        rf.put(MOTION, core::fmt("(7d14.6)", mo[0], mo[1], mo[2], mo[3], mo[4], mo[5], mo[6]));
    }
    if (rf.has(PROFILE)) rf.put(PROFILE, core::fmt("(i4)", static_cast<int>(sv.directions.size() * m)));
    std::vector<float> look_downs, above_mean, above_wave;
    for (float azimuth : sv.directions) {
        const ScanDirection sd = scan_direction(b, azimuth / kDegrees, a);
        look_downs.push_back(static_cast<float>(sd.look_down * kDegrees));
        if (kind == 1) continue;
        Profile p;
        p.t = st.step_time[nu];
        p.x0 = pos[0], p.y0 = pos[1];
        p.dir = sd.dir;
        p.wave = seaway::held_wave_field();
        for (std::size_t k = 0; k < m; ++k) {
            const auto q = p.point(s[k]);
            std::copy(q.begin(), q.end(), xyz.begin() + static_cast<std::ptrdiff_t>(3 * k));
        }
        p.at(xyz, eta, eta1, eta2, eta3);
        for (std::size_t k = 0; rf.has(PROFILE) && k < m; ++k) {
            rf.put(PROFILE, core::fmt("(3e14.6,i3)", xyz[3 * k] * len, xyz[3 * k + 1] * len, eta[k] * len,
                                      k == 0 ? 0 : 1));
        }
        std::vector<ShadowCrest> shadow;
        for (std::size_t k = 1; k + 1 < m; ++k) {
            if (!(eta[k] > eta[k - 1] && eta[k] > eta[k + 1])) continue;
            const Crest c = refine_crest(p, s, eta, eta1, eta2, k);
            const std::size_t before = shadow.size();
            add_shadow_crest(shadow, {c.distance, crest_depression(c.distance, c.elevation, height, r2)});
            if (!debug) continue;
            peaks.push_back(crest_line(p, c, len));
            if (shadow.size() > before) shadows.push_back(crest_line(p, c, len));
        }
        for (float d : dist) {
            const float ed = static_cast<float>(p.at(d)[0]);
            const VisibleHeight v = visible_height(d, ed, height, hz, r2, sd, shadow, hmax);
            if (rf.has(GRID)) rf.put(GRID, rec::grid_point(d * len, azimuth, v.above_mean * len, v.above_wave * len));
            if (rf.has(LINE)) rf.put(LINE, rec::line_point(d * len, v.above_mean * len, v.above_wave * len));
            above_mean.push_back(v.above_mean * len);
            above_wave.push_back(v.above_wave * len);
        }
    }
    const std::string horizon =
        rec::horizon_step(t, static_cast<float>(height * len), static_cast<float>(hz.distance * len),
                          static_cast<float>(hz.dip * kDegrees), look_downs);
    if (rf.any) {
        rf.put(HORIZON, horizon);
    } else {
        core::write(6, "(a)", horizon);
    }
    rf.put(POINT_MEAN, rec::point_step(t, above_mean));
    rf.put(POINT_WAVE, rec::point_step(t, above_wave));
    if (rf.has(PEAKS)) {
        rf.put(PEAKS, core::fmt("(i5)", static_cast<int>(peaks.size())));
        rf.put(PEAKS, peaks);
        rf.put(SHADOWS, core::fmt("(i5)", static_cast<int>(shadows.size())));
        rf.put(SHADOWS, shadows);
    }
}

}  // namespace

void SensorView(int kind, std::string_view root, int& status) {
    status = 0;
    SensorViewSettings& sv = analyses::sensor_view_settings();
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const float lenin = h.LENIN > 0.0F ? h.LENIN : 1.0F;

    const double radius = sv.earth_radius > 0.0 ? sv.earth_radius : earth_radius_from_gravin(h.GRAVIN);
    if (radius <= 0.0) {
        line("ERROR in sensor view calculation - cannot set earth radius based on GRAVIN");
        status = 1;
        return;
    }
    // The lists are set by the dialogue or the command before every run.
    if (sv.directions.empty() || (kind > 1 && sv.distances.empty())) {
        line("ERROR - sensor view azimuths or distances have not been set");
        status = 1;
        return;
    }
    // Distances are non-dimensional from here on.
    std::vector<float> dist(sv.distances.size());
    std::transform(sv.distances.begin(), sv.distances.end(), dist.begin(), [&](float d) { return d / lenin; });
    if (kind > 1 && !sensor_distances_sampled(dist)) {
        core::write(6, "(1x,a,e12.4,a)", "ERR??? - Scanning distances must lie within", MAX_SENSOR_DISTANCE * lenin,
                    " of the ship");
        status = 1;
        return;
    }
    core::StepRange steps;
    if (!step_range(sv, st, steps)) {
        status = 1;
        return;
    }

    const std::array<float, 3> lever = stats::MakePointFrame(sv.sensor_position).lever;
    if (!heights_fit(st, steps, lever, h.LENOUT)) {
        status = 1;
        return;
    }

    const std::string base(core::significant(root));
    const bool to_files = base != " " && !base.empty();
    RunFiles rf;
    // The root is held in its length: a longer one is refused, never cut into another.
    if (to_files && !core::name_fits(base, SENSOR_ROOT_LEN, "Output root")) {
        status = 1;
        return;
    }
    if (to_files && !open_files(kind, base, rf)) {
        status = 1;
        return;
    }
    const std::string case_name(core::significant(h.file_name));
    write_file_headers(rf, sv, case_name);

    SensorRun run{.kind = kind, .debug = kind == 5, .sv = sv, .rf = rf, .st = st};
    run.r2 = 2.0 * (radius / lenin);
    run.hmax = sv.max_visible_height > 0.0F ? sv.max_visible_height / lenin : 1.0F;
    run.lever = lever;
    run.a = sv.look_angle / kDegrees;
    run.tau = plots::output_scale_factors().time_scale;
    run.len = h.LENOUT;
    run.dist = std::move(dist);
    if (kind > 1) {
        SensorSamples samples = sensor_samples(kind, run.dist);
        if (run.debug) {
            for (double p : samples.added) core::write(6, "(1x,a,f15.3)", "Adding pt @ d=", p * lenin);
            const double c = 20.0 / 501.0;
            const auto n = static_cast<int>(samples.s.size());
            const float dmax = *std::max_element(run.dist.begin(), run.dist.end());
            core::write(6, "(1x,a,3i5,5e12.4,i2)", "mwpt...=", 500, samples.room, n, dmax * lenin, 20.0F * lenin,
                        samples.coarse_step * lenin, c * lenin, c * n * lenin, samples.nsub);
        }
        run.s = std::move(samples.s);
    }

    int counted = 0;
    bool line_open = false;
    for (int visit = 0; visit < steps.count; ++visit) {
        const int n = steps.step(visit);
        if (rf.any) {
            ++counted;
            line_open = !(counted % 10 == 0 || n == steps.last);
            core::write(6, line_open ? "(i6,$)" : "(i6)", n);
        }
        sensor_step(run, n);
    }
    if (line_open) core::write_line(6, "");
    close_files(rf);
    sv.directions.clear();
    sv.distances.clear();
}

}  // namespace zeview::analyses
