// wave_analysis.cpp: the incident wave along the ship, step by step: profile, the peak and
// the face nearest to the CG with their speeds, and the celerity.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/failures.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/step_range.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

constexpr int NPTS = 101;
constexpr int MID = 51;       // the CG's sample
constexpr int TRACE_UNIT = 71;
constexpr int WAVE_ROOT_LEN = 80;  // characters the root of the three files is held in
constexpr const char* TRACE_FILE = "fort.71";
constexpr std::array<const char*, 3> EXTS{".wvt", ".wvp", ".wvc"};

// A refinement that failed: the analysis goes on with what it has, and a script learns of it.
void refinement_failed(std::string_view why) {
    core::error_line(6, " ERROR - Iteration for zero slope point failed - " + std::string(why));
}

// The elevation and its three derivatives along dir at (x0 + s dx, y0 + s dy).
void profile_at(double t, float x0, float y0, double s, std::span<const double, 2> dir, std::array<double, 4>& p) {
    const std::array<double, 3> xyz{x0 + s * dir[0], y0 + s * dir[1], 0.0};
    std::array<double, 1> e{}, d1{}, d2{}, d3{};
    seaway::IncidentWaveElev(t, seaway::held_wave_field(), 1, xyz, dir, e, d1, d2, d3);
    p = {e[0], d1[0], d2[0], d3[0]};
}

// Newton steps driving prof[order] to zero with its derivative prof[order + 1].
void zero_slope_iter(int order, double t, float x0, float y0, double& s, std::span<const double, 2> dir,
                     std::array<double, 4>& prof, bool given, double smin, double smax, int& ierr) {
    ierr = 0;
    if (!given) profile_at(t, x0, y0, s, dir, prof);
    for (int n = 1;; ++n) {
        if (n > 10) {
            refinement_failed("iteration limit reached");
            ierr = 1;
            return;
        }
        const double g = prof[static_cast<std::size_t>(order)], gp = prof[static_cast<std::size_t>(order + 1)];
        if (std::fabs(gp) < 1.0e-6) {
            refinement_failed("2nd derivative zero");
            ierr = 1;
            return;
        }
        if (smax > smin && (s < smin || s > smax)) {
            refinement_failed("value out of range");
            ierr = 1;
            return;
        }
        s -= g / gp;
        profile_at(t, x0, y0, s, dir, prof);
        if (std::fabs(prof[static_cast<std::size_t>(order)]) < 1.0e-6) return;
    }
}

using Iter = void (*)(double, float, float, double&, std::span<const double, 2>, std::array<double, 4>&, bool, double,
                      double, int&);

// The candidate nearest to the CG among the local maxima of v (or minima with `minima`)
// at indices 3..99; 0 when there is none. A tie keeps the lower index.
int nearest_extremum(const std::vector<double>& v, bool minima, const char* each) {
    auto V = [&](int i) { return minima ? -v[static_cast<std::size_t>(i - 1)] : v[static_cast<std::size_t>(i - 1)]; };
    int kept = 0;
    for (int i = 3; i <= 99; ++i) {
        const bool left = V(i) > V(i - 1) || (V(i) == V(i - 1) && V(i) > V(i - 2));
        const bool right = V(i) > V(i + 1) || (V(i) == V(i + 1) && V(i) > V(i + 2));
        if (!left || !right) continue;
        core::write(6, "(1x,a,i5)", each, i);
        if (kept == 0 || std::abs(MID - i) < std::abs(MID - kept)) kept = i;
    }
    return kept;
}

// Position, elevation and speed of one feature refined from sample `kept`.
void feature(Iter iter, const char* name, int kept, double t, double delta, float x0, float y0,
             std::span<const double, 2> dir, const std::vector<double>& s, const std::array<std::vector<double>, 4>& pr,
             float L, double vel, double& xf, double& ef, double& vf) {
    const int i = kept == 0 ? MID : kept;
    const auto iu = static_cast<std::size_t>(i - 1);
    std::array<double, 4> p{pr[0][iu], pr[1][iu], pr[2][iu], pr[3][iu]};
    double x = s[iu];
    int ierr = 0;
    iter(t, x0, y0, x, dir, p, true, 0.0, 0.0, ierr);
    core::write(6, "(1x,a,e14.6,a,i2)", name, x * L, " ierr=", ierr);
    xf = x;
    ef = p[0];
    vf = 0.0;
    if (ierr != 0) return;
    double xm = x, xp = x;
    int em = 0, ep = 0;
    std::array<double, 4> q{};
    iter(t - delta, x0, y0, xm, dir, q, false, 0.0, 0.0, em);
    iter(t + delta, x0, y0, xp, dir, q, false, 0.0, 0.0, ep);
    const double vm = (x - xm) / delta, vp = (xp - x) / delta;
    core::write(6, "(1x,a,2(2e14.6,i2))", "xd1  =", xm * L, vm * vel, em, xp * L, vp * vel, ep);
    if (em == 0 && ep == 0) {
        vf = std::fabs(vp) <= std::fabs(vm) ? vp : vm;
    } else if (ep == 0) {
        vf = vp;
    } else if (em == 0) {
        vf = vm;
    }
}

// A value of a table, or NaN written in its field where it has none.
void celerity_row(int unit, const std::array<double, 5>& v, bool cg_valid, int nvalid) {
    if (cg_valid) {
        core::write(unit, "(10e14.6)", v[0], v[1], v[2], v[3], v[4], static_cast<double>(nvalid));
        return;
    }
    core::write(unit, "(3e14.6,a14,2e14.6)", v[0], v[1], v[2], "NaN", v[4], static_cast<double>(nvalid));
}

// What a run analyses: its steps, the option and the root of the three files.
struct Request {
    core::StepRange steps;
    int option = 0;
    std::string root;
};

// A script's first, last and incremental step and option; a range or an option out of
// bounds is refused.
bool from_script(std::array<float, 4> args, std::string_view root_arg, int first, int nstep, Request& q) {
    int ibeg = core::INT_HALF_UP(args[0]);
    if (ibeg <= first) ibeg = first;
    int iend = core::INT_HALF_UP(args[1]);
    if (iend == 0 || iend > nstep) iend = nstep;
    const int inc = std::max(core::INT_HALF_UP(args[2]), 1);
    core::write(6, "(1x,a,3i7)", "istep1,istep2,distep=", ibeg, iend, inc);
    if (!core::CheckStepRange(ibeg, iend, inc, 1, nstep, q.steps)) {
        line("Illegal time step range");
        return false;
    }
    q.option = core::INT_HALF_UP(args[3]);
    if (q.option < 0 || q.option > 3) {
        line("Illegal wave analysis option");
        return false;
    }
    // The root is held in its length: a longer one is refused, never cut into another.
    if (!core::name_fits(root_arg, WAVE_ROOT_LEN, "Output root")) return false;
    q.root = std::string(root_arg);
    return true;
}

// The option, asked until it is one of the four; false when the user leaves.
bool ask_option(int& option) {
    int quit = 0;
    while (true) {
        core::write_line(6, " ");
        line("Select wave analysis option :");
        for (const char* o : {" 0 - option 0", " 1 - option 1", " 2 - option 2", " 3 - option 3"}) line(o);
        option = 0;
        core::IINPUT(5, 6, "Select =>", option, "0", quit);
        if (quit != 0) return false;
        if (option >= 0 && option <= 3) return true;
        line("Illegal option - re-enter");
    }
}

// The dialogue: the range, the option and the root (the output file's root by default).
// Nothing to go on with, or the status to end with (0 when the user leaves).
std::optional<int> from_dialogue(const outfile::OutputHeader& h, int first, int nstep, Request& q) {
    core::write_line(6, " ");
    core::write(6, "(1x,a,i6,a)", "Simulation has", nstep, " time steps");
    line("Enter first, last and incremental time step (0 for all steps)");
    int ibeg = 0, iend = 0, inc = 1, quit = 0;
    core::RANGEIN(ibeg, inc, iend, first, nstep, 0, quit);
    if (quit != 0) return 0;
    if (!core::CheckStepRange(ibeg, iend, std::max(inc, 1), 1, nstep, q.steps)) {
        line("Illegal time step range");
        return 1;
    }
    if (!ask_option(q.option)) return 0;
    const int root_length = std::clamp(h.root_length, 0, static_cast<int>(h.file_name.size()));
    const std::string deflt = h.file_name.substr(0, static_cast<std::size_t>(root_length));
    while (core::significant(q.root) == " ") {
        core::write_line(6, " ");
        line("Enter root name for output files");
        core::name_input(5, 6, " ", q.root, deflt.empty() ? std::string(" ") : deflt, quit, WAVE_ROOT_LEN, 0,
                         "Output root");
        if (quit != 0) return 0;
    }
    return std::nullopt;
}

// The three files with their headings; a failure removes only what these opens created,
// and reports it.
bool open_wave_files(const std::string& base, std::array<int, 3>& units) {
    core::GETUNITS(3, units);
    for (std::size_t f = 0; f < 3; ++f) {
        int ios = 0;
        core::OPNAUX(units[f], base + EXTS[f], 1, ios);
        if (ios != 0) {
            core::write(6, "(1x,a,a)", "ERROR - cannot open wave analysis file ", base + EXTS[f]);
            for (std::size_t g = 0; g < f; ++g) core::close(units[g], true);
            core::FREEUNITS(units);
            return false;
        }
    }
    core::write(units[0], "(a)", "Wave along ship longitudinal axis");
    core::write(units[1], "(a)", "Wave feature points");
    core::write(units[2], "(a)", "Wave celerity via instantaneous frequency");
    core::write(units[2], "(a)", "Time   Xcg    Elev_cg   Celerity_cg   Celerity_avg");
    return true;
}

// The times of the trace file's step lines in their fixed field: a time too wide for it is
// refused before any file is opened.
bool trace_times_fit(const outfile::TimeHistoryStore& st, const core::StepRange& steps) {
    const float tau = plots::output_scale_factors().time_scale;
    for (int visit = 0; visit < steps.count; ++visit) {
        const int n = steps.step(visit);
        const double t = static_cast<double>(st.step_time[static_cast<std::size_t>(n - 1)]) * tau;
        if (!stats::FitsTable(t, "(f10.3)", "The time of the wave analysis", stats::AtStep(n))) return false;
    }
    return true;
}

// The trace file, opened once a run and kept open; true when this call opened it. One that
// cannot be opened is reported and left out.
bool open_trace() {
    if (core::is_open(TRACE_UNIT)) return false;
    int ios = 0;
    core::OPNAUX(TRACE_UNIT, TRACE_FILE, 1, ios);
    if (ios == 0) return true;
    core::error_line(6, std::string(" ERROR - cannot open wave analysis file ") + TRACE_FILE);
    return false;
}

// The line through the CG along x, sampled from -1.5 to 1.5 ship lengths, with the work
// arrays of a step and one row of each file a step.
class AlongShip {
public:
    AlongShip(const outfile::TimeHistoryStore& st, const std::array<int, 3>& units);
    void step(int istep);

private:
    void features(double t, float x0, float y0);
    void celerity(int istep, double t, float x0);

    const outfile::TimeHistoryStore& st_;
    std::array<int, 3> units_;
    std::vector<double> s_ = std::vector<double>(NPTS);
    float L_, tau_;
    double vel_, delta_;
    std::array<double, 2> dir_{1.0, 0.0};
    std::array<std::vector<double>, 4> pr_;
    std::vector<double> xyz_ = std::vector<double>(3 * NPTS), ce_ = std::vector<double>(NPTS),
                        cs_ = std::vector<double>(NPTS), crate_ = std::vector<double>(NPTS),
                        cel_ = std::vector<double>(NPTS);
    std::vector<int> flag_ = std::vector<int>(NPTS);
};

// The samples, written as the first row of the profile file, and the trace file opened
// once.
AlongShip::AlongShip(const outfile::TimeHistoryStore& st, const std::array<int, 3>& units) : st_(st), units_(units) {
    const outfile::OutputHeader& h = outfile::output_header();
    for (int i = 0; i < NPTS - 1; ++i) s_[static_cast<std::size_t>(i)] = -1.5 + 3.0 * i / 100.0;
    s_[NPTS - 1] = 1.5;
    L_ = h.LENOUT;
    vel_ = std::sqrt(static_cast<double>(h.GRAVOUT) * static_cast<double>(h.LENOUT));
    tau_ = plots::output_scale_factors().time_scale;
    std::vector<float> pos(NPTS);
    for (std::size_t i = 0; i < NPTS; ++i) pos[i] = static_cast<float>(s_[i] * L_);
    core::write(units_[0], "(i8,$)", NPTS);
    core::write(units_[0], "(10e14.6)", pos);
    delta_ = config::control_data().DTH / 10.0F;
    for (auto& v : pr_) v.assign(NPTS, 0.0);
}

// One step: the amplitudes scaled for it, the profile, the features and the celerity.
void AlongShip::step(int istep) {
    const auto ku = static_cast<std::size_t>(istep - 1);
    const double t = st_.step_time[ku];
    core::write(6, "(1x,a,i6,2a)", "istep=", istep, " time=", core::held_text("(f10.5)", t * tau_));
    const config::CONTROL_DATA& ctl = config::control_data();
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    seaway::WaveScaleState& ws = seaway::wave_scale_state();
    const int nwsc = seaway::seaway_definition().NWSC;
    seaway::WaveScaleFactor(nwsc, wc.WSCSTP, wc.WSCFAC, ctl.DTH, istep, ws.WSCALE, ws.WSCRATE);
    std::vector<float>& amp = seaway::wave_component_arrays().AMPW;
    amp.resize(wc.AMPW0.size());
    seaway::ScaleWaveAmplitudes(static_cast<int>(wc.AMPW0.size()), wc.AMPW0, ws.WSCALE, amp);
    const float x0 = st_.cg_position[ku][0], y0 = st_.cg_position[ku][1];
    for (int i = 0; i < NPTS; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        xyz_[3 * iu] = x0 + s_[iu];
        xyz_[3 * iu + 1] = y0;
        xyz_[3 * iu + 2] = 0.0;
    }
    seaway::IncidentWaveElev(t, seaway::held_wave_field(), NPTS, xyz_, dir_, pr_[0], pr_[1], pr_[2], pr_[3]);
    std::vector<float> rowv{static_cast<float>(t * tau_)};
    for (double e : pr_[0]) rowv.push_back(static_cast<float>(e * L_));
    core::write(units_[0], "(10e14.6)", rowv);
    features(t, x0, y0);
    celerity(istep, t, x0);
}

// The peak and the face nearest to the CG with their speeds, when the wave is there.
void AlongShip::features(double t, float x0, float y0) {
    double xp = 0.0, ep = pr_[0][MID - 1], vp = 0.0, xf = 0.0, ef = pr_[0][MID - 1], vf = 0.0;
    if (seaway::wave_scale_state().WSCALE > 0.1F) {
        const int peak = nearest_extremum(pr_[0], false, "Peak at iwpt=");
        core::write(6, "(1x,a,i5)", "Closest peak at iwpt1=", peak);
        feature(WavePeakIter, "xpeak=", peak, t, delta_, x0, y0, dir_, s_, pr_, L_, vel_, xp, ep, vp);
        const int face = nearest_extremum(pr_[1], true, "Slope peak at iwpt=");
        core::write(6, "(1x,a,i5)", "Closest slope peak at iwpt2=", face);
        feature(WaveSlopePeakIter, "xface=", face, t, delta_, x0, y0, dir_, s_, pr_, L_, vel_, xf, ef, vf);
    }
    core::write(units_[1], "(10e14.6)", t * tau_, xp * L_, ep * L_, xf * L_, ef * L_, vp * vel_, vf * vel_);
}

// The celerity at the CG and its mean over the points that have one, on a line a third as
// long.
void AlongShip::celerity(int istep, double t, float x0) {
    core::write(TRACE_UNIT, "(a,i7,a,f10.3)", "istep=", istep, " time=", t * tau_);
    for (int i = 0; i < NPTS; ++i) xyz_[3 * static_cast<std::size_t>(i)] = x0 + s_[static_cast<std::size_t>(i)] / 3.0;
    seaway::IncidentWaveCelerity(TRACE_UNIT, t, seaway::held_wave_field(), NPTS, xyz_, dir_, ce_, cs_, crate_, cel_,
                                 flag_);
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < NPTS; ++i) {
        if (flag_[static_cast<std::size_t>(i)] != 0) continue;
        sum += cel_[static_cast<std::size_t>(i)];
        ++n;
    }
    const double mean = n > 0 ? sum / n : 0.0;
    // A flagged point has no celerity: written as missing, not as its sentinel.
    celerity_row(units_[2], {t * tau_, xyz_[3 * (MID - 1)] * L_, ce_[MID - 1] * L_, cel_[MID - 1] * vel_, mean * vel_},
                 flag_[MID - 1] == 0, n);
}

}  // namespace

void WavePeakIter(double t, float x0, float y0, double& s, std::span<const double, 2> dir, std::array<double, 4>& prof,
                  bool given, double smin, double smax, int& ierr) {
    zero_slope_iter(1, t, x0, y0, s, dir, prof, given, smin, smax, ierr);
}

void WaveSlopePeakIter(double t, float x0, float y0, double& s, std::span<const double, 2> dir,
                       std::array<double, 4>& prof, bool given, double smin, double smax, int& ierr) {
    zero_slope_iter(2, t, x0, y0, s, dir, prof, given, smin, smax, ierr);
}

void AnalyzeWave(int mode, std::array<float, 4> args, std::string_view root_arg, int& status) {
    status = 0;
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const int nstep = st.NSTEP, first = st.first_step;
    Request q;
    if ((mode & 1) == 0) {
        if (!from_script(args, root_arg, first, nstep, q)) {
            status = 1;
            return;
        }
    } else if (const std::optional<int> end = from_dialogue(outfile::output_header(), first, nstep, q)) {
        status = *end;
        return;
    }
    // Refused as a failed refinement is: nothing written, the script goes on.
    if (!trace_times_fit(st, q.steps)) return;
    const std::string base(core::significant(q.root));
    std::array<int, 3> UNITS{};
    if (!open_wave_files(base, UNITS)) {
        status = 2;
        return;
    }
    const bool trace_opened = open_trace();
    AlongShip line_of_cg(st, UNITS);
    const long failures = core::failures_noted();
    for (int visit = 0; visit < q.steps.count; ++visit) line_of_cg.step(q.steps.step(visit));
    // A step that failed (a refinement) fails the analysis: what it wrote goes, and the
    // files found stay as they were.
    const bool failed = core::failures_noted() > failures;
    for (int u : UNITS) core::close(u, failed);
    core::FREEUNITS(UNITS);
    if (failed) {
        if (trace_opened) core::close(TRACE_UNIT, true);
        std::string names;
        for (const char* e : EXTS) names += " " + base + e;
        core::write(6, "(1x,2a)", "Wave analysis failed - files not written:", names);
        return;
    }
    core::say_written(base + ".wvt", "(1x,a,a)", "Elevations along CL written to: ", base + ".wvt");
    core::say_written(base + ".wvp", "(1x,a,a)", "Wave feature points written to: ", base + ".wvp");
    core::say_written(base + ".wvc", "(1x,a,a)", "Wave celerity written to: ", base + ".wvc");
}

}  // namespace zeview::analyses
