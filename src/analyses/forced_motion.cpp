// forced_motion.cpp: heave and pitch added mass and damping of a forced-motion run, fitted
// by least squares to the linear hydrodynamic force in ship axes.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "core/vecmat.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "records/stats.hpp"

namespace zeview::analyses {

namespace {

// One step of the fit: acceleration, velocity and force of heave (0) and pitch (1).
struct Sample {
    // Time of the step in the stored units; only write_fitted_forces scales it by the output time
    // scale, and the debug files write it as stored.
    float t = 0.0F;
    std::array<float, 2> a{}, v{}, f{};
};

// True only when core::open reports 0. The same unit number is reused for every file this analysis
// writes, so each caller closes it before the next open.
bool open_text(int unit, const std::string& name) {
    core::OpenRequest how;
    how.file = name;
    return core::open(unit, how) == 0;
}

// The forced modes: heave alone, pitch alone or both (roll never).
struct Modes {
    // Filled once by ForcedMotionAnalysis from SWTCH; at most one flag is ever true, and heave()
    // and pitch() let write_coefficients treat both as each single mode.
    bool heave_only = false, pitch_only = false, both = false;
    bool heave() const { return heave_only || both; }
    bool pitch() const { return pitch_only || both; }
};

// The fitted coefficients of heave (0) and pitch (1): added mass, damping and mean force.
struct Coefficients {
    std::array<float, 2> added{}, damping{}, mean{};
};

// The steps of the range, from the stored histories.
std::vector<Sample> collect_samples() {
    const stats::DataRecord& rec = stats::current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    const outfile::DerivedHistories& dh = stats::Derived(rec, outfile::kVelocityShip | outfile::kForceGroupsShip);
    const plots::PlotState& ps = plots::plot_state();
    // Steps from first_step plus the leading skip up to NSTEP less the trailing skip. The last
    // step is also capped by every history's length, so a short array shortens the range rather
    // than being read past its end. An empty range yields no samples.
    const int first = st.first_step + ps.skip_begin;
    const int last = std::min({st.NSTEP - ps.skip_end, static_cast<int>(st.step_time.size()),
                               static_cast<int>(st.cg_acceleration.size()), static_cast<int>(dh.velocity_ship.size()),
                               static_cast<int>(dh.force_groups_ship.size())});
    std::vector<Sample> samples;
    for (int s = std::max(first, 1); s <= last; ++s) {
        const auto k = static_cast<std::size_t>(s - 1);
        Sample x;
        x.t = st.step_time[k];
        for (std::size_t m = 0; m < 2; ++m) {
            // Heave is the third component (index 2) and pitch the fifth (index 4) of each
            // six-component history.
            const std::size_t c = m == 0 ? 2 : 4;
            x.a[m] = st.cg_acceleration[k][c];
            x.v[m] = dh.velocity_ship[k][c];
            // Only force group 0 of the ship-axis groups is fitted.
            x.f[m] = dh.force_groups_ship[k][0][c];
        }
        samples.push_back(x);
    }
    return samples;
}

// Normal equations: one 3 x 3 block per mode fitted, no coupling between blocks. False when
// the solve fails.
bool fit_coefficients(const Modes& md, const std::vector<Sample>& samples, Coefficients& cf) {
    // Heave only gives one block (n = 3), pitch only one block, and both give two blocks (n = 6)
    // that share no terms.
    const std::vector<std::size_t> modes = md.heave_only ? std::vector<std::size_t>{0}
                                           : md.pitch_only ? std::vector<std::size_t>{1}
                                                           : std::vector<std::size_t>{0, 1};
    const int n = static_cast<int>(3 * modes.size());
    std::vector<float> a(static_cast<std::size_t>(n * n), 0.0F), b(static_cast<std::size_t>(n), 0.0F);
    // Column-major access, element (i, j) at a[i + n*j]; for n = 3, A(0, 2) is a[6].
    auto A = [&](int i, int j) -> float& { return a[static_cast<std::size_t>(i + n * j)]; };
    for (std::size_t blk = 0; blk < modes.size(); ++blk) {
        const std::size_t m = modes[blk];
        const int o = static_cast<int>(3 * blk);
        for (const Sample& x : samples) {
            // Model per mode: f = c0*a + c1*v + c2. The block collects the sums of r*r and r*f.
            // Its (2, 2) entry is therefore the number of samples.
            const std::array<float, 3> r{x.a[m], x.v[m], 1.0F};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) A(o + i, o + j) += r[static_cast<std::size_t>(i)] * r[static_cast<std::size_t>(j)];
                b[static_cast<std::size_t>(o + i)] += r[static_cast<std::size_t>(i)] * x.f[m];
            }
        }
    }
    // The normal matrix and right side are echoed to the console before solving; a row of at most
    // six values fits the 6e14.6 format.
    core::write_line(6, "");
    for (int i = 0; i < n; ++i) {
        std::vector<float> row;
        for (int j = 0; j < n; ++j) row.push_back(A(i, j));
        core::write(6, "(a,6e14.6)", i == 0 ? " a=" : "   ", row);
    }
    core::write(6, "(a,6e14.6)", " b=", b);
    int ierr = 0;
    // On return b holds the solution (c0, c1, c2) of each block in turn, as read below.
    core::GAUSS_ELIM(a, b, n, ierr);
    core::write(6, "(1x,a,i5)", "Gauss returned", ierr);
    if (ierr != 0) {
        core::error_line(6, "ERROR in Least Squares fit for force coefficients");
        return false;
    }
    core::write(6, "(a,6e14.6)", md.both ? "bb=" : " b=", b);
    for (std::size_t blk = 0; blk < modes.size(); ++blk) {
        const std::size_t m = modes[blk];
        // The force is modelled as mean - added*a - damping*v, hence the sign flips. Example:
        // exact data f = 5 - 2a - 3v solves to b = (-2, -3, 5), so added = 2, damping = 3 and mean
        // = 5.
        cf.added[m] = -b[3 * blk];
        cf.damping[m] = -b[3 * blk + 1];
        cf.mean[m] = b[3 * blk + 2];
    }
    return true;
}

// The coefficients on unit COUT; the mass and Iyy are the current ship's.
void write_coefficients(const Modes& md, const Coefficients& cf, int cout) {
    const config::CONTROL_DATA& ctl = config::control_data();
    const outfile::OutputHeader& h = outfile::output_header();
    // ISHIP is clamped to [1, MAXDYN] before it indexes the ship table.
    const config::ShipControl& ship = ctl.ship[static_cast<std::size_t>(std::clamp(h.ISHIP, 1, config::MAXDYN) - 1)];
    const float rho = h.RHOOUT, len = h.LENOUT, g = h.GRAVOUT;
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    // Row 4 of the output scale table, at the heave and pitch columns, scales the mean force FZ0
    // and moment MY0.
    const float fs3 = sf.qnt_scale[4][2], fs5 = sf.qnt_scale[4][4];
    auto line = [&](const char* name, float v, const char* suffix) { core::write(cout, "(a,e14.6,a)", name, v, suffix); };
    if (md.heave()) {
        line("A33=", cf.added[0], " (non-dimensional)");
        line("A33=", cf.added[0] / ship.SMA, " (fraction of ship mass)");
        // Added mass scales with rho*L^3; for rho = 1025 and L = 100 the factor is 1.025e9.
        line("A33=", cf.added[0] * rho * len * len * len, " (dimensional)");
        line("B33=", cf.damping[0], " (non-dimensional)");
        line("B33=", cf.damping[0] * rho * len * len * std::sqrt(g * len), " (dimensional)");
    }
    if (md.pitch()) {
        line("A55=", cf.added[1], " (non-dimensional)");
        line("A55=", cf.added[1] / ship.SMI[1][1], " (fraction of Iyy)");
        line("A55=", cf.added[1] * rho * std::pow(len, 5.0F), " (dimensional)");
        line("B55=", cf.damping[1], " (non-dimensional)");
        // In the output units, per radian, as A55.
        line("B55=", cf.damping[1] * rho * std::pow(len, 4.0F) * std::sqrt(g * len), " (dimensional)");
    }
    // The means are written after both modes' added mass and damping lines.
    if (md.heave()) line("FZ0=", cf.mean[0] * fs3, " (dimensional)");
    if (md.pitch()) line("MY0=", cf.mean[1] * fs5, " (dimensional)");
}

// The measured force beside the force of the coefficients, step by step; unit is open.
void write_fitted_forces(const Modes& md, const Coefficients& cf, const std::vector<Sample>& samples, int unit) {
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const float fs3 = sf.qnt_scale[4][2], fs5 = sf.qnt_scale[4][4];
    const float ts = sf.time_scale;
    // The fitted force without its mean term, matching the header's -B*v-A*a columns.
    auto fit = [&](const Sample& x, std::size_t m) { return -(cf.damping[m] * x.v[m] + cf.added[m] * x.a[m]); };
    // A header line and seven columns only when both modes are fitted. A single mode writes three
    // unlabelled columns: time, measured force and fitted force with mean.
    if (md.both) {
        core::write(unit, "(a)",
                    "timec hdpfors3 F0-B33*v3-A33*a3 -B33*v3-A33*a3 hdpfors5 M0-B55*v5-A55*a5 -B55*v5-A55*a5");
    }
    for (const Sample& x : samples) {
        if (md.both) {
            core::write(unit, "(f10.5,6e14.6)", x.t * ts, x.f[0] * fs3, (cf.mean[0] + fit(x, 0)) * fs3, fit(x, 0) * fs3,
                        x.f[1] * fs5, (cf.mean[1] + fit(x, 1)) * fs5, fit(x, 1) * fs5);
        } else {
            const std::size_t m = md.heave() ? 0 : 1;
            const float fs = md.heave() ? fs3 : fs5;
            core::write(unit, "(f10.5,2e14.6)", x.t * ts, x.f[m] * fs, (cf.mean[m] + fit(x, m)) * fs);
        }
    }
}

// adm.dbg and dmp.dbg: the accelerations and velocities with their force terms. False when
// a file does not open.
bool write_debug_files(const Coefficients& cf, const std::vector<Sample>& samples, int unit) {
    core::write(6, "(1x,2a)", "Writing coef debug data to ", "adm.dbg and dmp.dbg");
    // adm.dbg first, then dmp.dbg. A failed open returns at once, so dmp.dbg is not tried when
    // adm.dbg fails.
    for (const bool adm : {true, false}) {
        if (!open_text(unit, adm ? "adm.dbg" : "dmp.dbg")) {
            core::write(6, "(2a)", "ERROR opening output file ", adm ? "adm.dbg" : "dmp.dbg");
            return false;
        }
        for (const Sample& x : samples) {
            const std::array<float, 2>& q = adm ? x.a : x.v;
            const std::array<float, 2>& c = adm ? cf.added : cf.damping;
            // Values are non-dimensional and the time is unscaled. Each line pairs heave and pitch
            // with their term, e.g. a3*A33 and a5*A55.
            core::write(unit, "(f10.5,4e14.6)", x.t, q[0], q[1], q[0] * c[0], q[1] * c[1]);
        }
        core::close(unit);
    }
    return true;
}

}  // namespace

void ForcedMotionAnalysis(std::string_view coef_name, std::string_view force_name, int unit, int& status) {
    status = 0;
    // Returns with status still 0: only a warning.
    if (seaway::seaway_definition().ISEA > 0) {
        core::write_line(6, "WARNING - forced motion analysis for a case with as seaway (ISEA>0)");
        core::write_line(6, "          probably doesn't make any sense");
        return;
    }
    const auto& sw = config::control_data().SWTCH;
    Modes md;
    // SWTCH holds one switch per mode (indexes 0 to 5). Heave only needs index 2 on and all others
    // off; pitch only needs index 4 on and all others off. Example: (0,0,1,0,0,0) gives heave
    // only.
    md.heave_only = sw[0] <= 0 && sw[1] <= 0 && sw[3] <= 0 && sw[4] <= 0 && sw[5] <= 0 && sw[2] > 0;
    md.pitch_only = sw[0] <= 0 && sw[1] <= 0 && sw[2] <= 0 && sw[3] <= 0 && sw[5] <= 0 && sw[4] > 0;
    // Both needs indexes 2 and 4 on and index 3 off; indexes 0, 1 and 5 are not tested here.
    // Example: (0,0,1,0,1,0) gives both.
    md.both = sw[2] > 0 && sw[3] <= 0 && sw[4] > 0;
    if (!md.heave_only && !md.pitch_only && !md.both) {
        status = 1;
        core::error_line(6, "ERROR - Force Motion Analysis not implemented for this combination of forced motions:");
        core::write(6, "(6i4)", sw[0], sw[1], sw[2], sw[3], sw[4], sw[5]);
        return;
    }
    const std::string cname(core::significant(coef_name));
    const bool coef_file = cname != " ";
    // A blank name reads as a single blank after core::significant. The file is opened before any
    // fitting, so a bad name stops the run before the solve.
    if (coef_file && !open_text(unit, cname)) {
        core::write(6, "(2a)", "ERROR opening output file ", cname);
        status = 1;
        return;
    }
    core::write_line(6, md.heave_only ? "Setting least squares for A33 and B33..."
                        : md.pitch_only ? "Setting least squares for A55 and B55..."
                                        : "Setting least squares for A33, A55, B33, B55...");
    const std::vector<Sample> samples = collect_samples();
    Coefficients cf;
    if (!fit_coefficients(md, samples, cf)) {
        // On a failed fit the opened coefficient file is closed with the extra true argument,
        // unlike the normal close below.
        if (coef_file) core::close(unit, true);
        status = 1;
        return;
    }
    // Without a coefficient file the coefficients go to the console, unit 6.
    write_coefficients(md, cf, coef_file ? unit : 6);
    if (coef_file) {
        core::close(unit);
        core::say_written(cname, "(1x,2a)", "Coefficients written to ", cname);
    }

    const std::string fname(core::significant(force_name));
    // No force file: the run ends here with status 0 and no debug files.
    if (fname == " ") return;
    core::write(6, "(1x,2a)", "Writing coef-based forces to ", fname);
    // Reuses the same unit, closed above after the coefficients.
    if (!open_text(unit, fname)) {
        core::write(6, "(2a)", "ERROR opening output file ", fname);
        status = 1;
        return;
    }
    write_fitted_forces(md, cf, samples, unit);
    core::close(unit);
    // Debug files are written only when both modes were fitted; a failed open there sets status 1
    // after the force file is already written.
    if (md.both && !write_debug_files(cf, samples, unit)) status = 1;
}

}  // namespace zeview::analyses
