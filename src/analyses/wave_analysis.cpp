// wave_analysis.cpp: the incident wave along the ship, step by step: profile, the peak and
// the face nearest to the CG with their speeds, and the celerity.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/console.hpp"
#include "core/failures.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/step_range.hpp"
#include "core/text.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "records/stats.hpp"

namespace zeview::analyses {

namespace {

constexpr int NPTS = 101;
constexpr int MID = 51;       // the CG's sample
constexpr int TRACE_UNIT = 71;
constexpr std::array<const char*, 3> EXTS{".wvt", ".wvp", ".wvc"};

void line(std::string_view text) { core::write(6, "(1x,a)", text); }

// A refinement that failed: the analysis goes on with what it has, and a script learns of it.
void refinement_failed(std::string_view why) {
    line(std::string("ERROR - Iteration for zero slope point failed - ") + std::string(why));
    core::note_failure();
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
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const int nstep = st.NSTEP, first = st.first_step;
    int ibeg = 0, iend = 0, inc = 1, option = 0;
    core::StepRange steps;
    std::string root;
    auto whole = [](float v) { return static_cast<int>(std::trunc(std::clamp(v + 0.5F, -2.0e9F, 2.0e9F))); };
    if ((mode & 1) == 0) {
        ibeg = whole(args[0]);
        if (ibeg <= first) ibeg = first;
        iend = whole(args[1]);
        if (iend == 0 || iend > nstep) iend = nstep;
        inc = std::max(whole(args[2]), 1);
        core::write(6, "(1x,a,3i7)", "istep1,istep2,distep=", ibeg, iend, inc);
        if (!core::CheckStepRange(ibeg, iend, inc, 1, nstep, steps)) {
            line("Illegal time step range");
            status = 1;
            return;
        }
        option = whole(args[3]);
        if (option < 0 || option > 3) {
            line("Illegal wave analysis option");
            status = 1;
            return;
        }
        root = std::string(root_arg.substr(0, std::min<std::size_t>(root_arg.size(), 80)));
    } else {
        core::write_line(6, " ");
        core::write(6, "(1x,a,i6,a)", "Simulation has", nstep, " time steps");
        line("Enter first, last and incremental time step (0 for all steps)");
        int quit = 0;
        core::RANGEIN(ibeg, inc, iend, first, nstep, 0, quit);
        if (quit != 0) return;
        if (!core::CheckStepRange(ibeg, iend, std::max(inc, 1), 1, nstep, steps)) {
            line("Illegal time step range");
            status = 1;
            return;
        }
        while (true) {
            core::write_line(6, " ");
            line("Select wave analysis option :");
            for (const char* o : {" 0 - option 0", " 1 - option 1", " 2 - option 2", " 3 - option 3"}) line(o);
            option = 0;
            core::IINPUT(5, 6, "Select =>", option, "0", quit);
            if (quit != 0) return;
            if (option >= 0 && option <= 3) break;
            line("Illegal option - re-enter");
        }
        const std::string deflt = h.file_name.substr(0, static_cast<std::size_t>(std::clamp(h.root_length, 0, static_cast<int>(h.file_name.size()))));
        while (core::significant(root) == " ") {
            core::write_line(6, " ");
            line("Enter root name for output files");
            core::TINPUT(5, 6, " ", root, deflt.empty() ? std::string(" ") : deflt, quit, 80);
            if (quit != 0) return;
        }
    }
    const std::string base(core::significant(root));

    // The three files; a failure removes only what these opens created, and reports it.
    std::array<int, 3> UNITS{};
    core::GETUNITS(3, UNITS);
    for (std::size_t f = 0; f < 3; ++f) {
        int ios = 0;
        core::OPNAUX(UNITS[f], base + EXTS[f], 1, ios);
        if (ios != 0) {
            core::write(6, "(1x,a,a)", "ERROR - cannot open wave analysis file ", base + EXTS[f]);
            for (std::size_t g = 0; g < f; ++g) core::close(UNITS[g], true);
            core::FREEUNITS(UNITS);
            status = 2;
            return;
        }
    }
    core::write(UNITS[0], "(a)", "Wave along ship longitudinal axis");
    core::write(UNITS[1], "(a)", "Wave feature points");
    core::write(UNITS[2], "(a)", "Wave celerity via instantaneous frequency");
    core::write(UNITS[2], "(a)", "Time   Xcg    Elev_cg   Celerity_cg   Celerity_avg");

    std::vector<double> s(NPTS);
    for (int i = 0; i < NPTS - 1; ++i) s[static_cast<std::size_t>(i)] = -1.5 + 3.0 * i / 100.0;
    s[NPTS - 1] = 1.5;
    const float L = h.LENOUT;
    const double vel = std::sqrt(static_cast<double>(h.GRAVOUT) * static_cast<double>(h.LENOUT));
    const float tau = plots::output_scale_factors().time_scale;
    std::vector<float> pos(NPTS);
    for (int i = 0; i < NPTS; ++i) pos[static_cast<std::size_t>(i)] = static_cast<float>(s[static_cast<std::size_t>(i)] * L);
    core::write(UNITS[0], "(i8,$)", NPTS);
    core::write(UNITS[0], "(10e14.6)", pos);

    const config::CONTROL_DATA& ctl = config::control_data();
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const double delta = ctl.DTH / 10.0F;
    const std::array<double, 2> dir{1.0, 0.0};
    if (!core::is_open(TRACE_UNIT)) {
        int ios = 0;
        core::OPNAUX(TRACE_UNIT, "fort.71", 1, ios);
    }
    std::array<std::vector<double>, 4> pr;
    for (auto& v : pr) v.assign(NPTS, 0.0);
    std::vector<double> xyz(3 * NPTS), ce(NPTS), cs(NPTS), crate(NPTS), cel(NPTS);
    std::vector<int> flag(NPTS);
    for (int visit = 0; visit < steps.count; ++visit) {
        const int istep = steps.step(visit);
        const auto ku = static_cast<std::size_t>(istep - 1);
        const double t = st.step_time[ku];
        core::write(6, "(1x,a,i6,a,f10.5)", "istep=", istep, " time=", t * tau);
        seaway::WaveScaleState& ws = seaway::wave_scale_state();
        seaway::WaveScaleFactor(sd.NWSC, wc.WSCSTP, wc.WSCFAC, ctl.DTH, istep, ws.WSCALE, ws.WSCRATE);
        seaway::wave_component_arrays().AMPW.resize(wc.AMPW0.size());
        seaway::ScaleWaveAmplitudes(static_cast<int>(wc.AMPW0.size()), wc.AMPW0, ws.WSCALE, seaway::wave_component_arrays().AMPW);
        const float x0 = st.cg_position[ku][0], y0 = st.cg_position[ku][1];
        for (int i = 0; i < NPTS; ++i) {
            const auto iu = static_cast<std::size_t>(i);
            xyz[3 * iu] = x0 + s[iu];
            xyz[3 * iu + 1] = y0;
            xyz[3 * iu + 2] = 0.0;
        }
        seaway::IncidentWaveElev(t, seaway::held_wave_field(), NPTS, xyz, dir, pr[0], pr[1], pr[2], pr[3]);
        std::vector<float> rowv{static_cast<float>(t * tau)};
        for (double e : pr[0]) rowv.push_back(static_cast<float>(e * L));
        core::write(UNITS[0], "(10e14.6)", rowv);

        double xp = 0.0, ep = pr[0][MID - 1], vp = 0.0, xf = 0.0, ef = pr[0][MID - 1], vf = 0.0;
        if (ws.WSCALE > 0.1F) {
            const int peak = nearest_extremum(pr[0], false, "Peak at iwpt=");
            core::write(6, "(1x,a,i5)", "Closest peak at iwpt1=", peak);
            feature(WavePeakIter, "xpeak=", peak, t, delta, x0, y0, dir, s, pr, L, vel, xp, ep, vp);
            const int face = nearest_extremum(pr[1], true, "Slope peak at iwpt=");
            core::write(6, "(1x,a,i5)", "Closest slope peak at iwpt2=", face);
            feature(WaveSlopePeakIter, "xface=", face, t, delta, x0, y0, dir, s, pr, L, vel, xf, ef, vf);
        }
        core::write(UNITS[1], "(10e14.6)", t * tau, xp * L, ep * L, xf * L, ef * L, vp * vel, vf * vel);

        core::write(TRACE_UNIT, "(a,i7,a,f10.3)", "istep=", istep, " time=", t * tau);
        for (int i = 0; i < NPTS; ++i) xyz[3 * static_cast<std::size_t>(i)] = x0 + s[static_cast<std::size_t>(i)] / 3.0;
        seaway::IncidentWaveCelerity(TRACE_UNIT, t, seaway::held_wave_field(), NPTS, xyz, dir, ce, cs, crate, cel, flag);
        double sum = 0.0;
        int n = 0;
        for (int i = 0; i < NPTS; ++i) {
            if (flag[static_cast<std::size_t>(i)] != 0) continue;
            sum += cel[static_cast<std::size_t>(i)];
            ++n;
        }
        const double mean = n > 0 ? sum / n : 0.0;
        // A flagged point has no celerity: written as missing, not as its sentinel.
        celerity_row(UNITS[2], {t * tau, xyz[3 * (MID - 1)] * L, ce[MID - 1] * L, cel[MID - 1] * vel, mean * vel},
                     flag[MID - 1] == 0, n);
    }
    for (int u : UNITS) core::close(u);
    core::FREEUNITS(UNITS);
    core::write(6, "(1x,a,a)", "Elevations along CL written to: ", base + ".wvt");
    core::write(6, "(1x,a,a)", "Wave feature points written to: ", base + ".wvp");
    core::write(6, "(1x,a,a)", "Wave celerity written to: ", base + ".wvc");
}

}  // namespace zeview::analyses
