// forced_motion.cpp: heave and pitch added mass and damping of a forced-motion run, fitted
// by least squares to the linear hydrodynamic force in ship axes.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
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
    float t = 0.0F;
    std::array<float, 2> a{}, v{}, f{};
};

bool open_text(int unit, const std::string& name) {
    core::OpenRequest how;
    how.file = name;
    return core::open(unit, how) == 0;
}

// The fit of one forced-motion run, step by step: the motions checked, the coefficient
// file opened, the samples of the range taken, the normal equations solved, the
// coefficients written, then the forces they give and the debug data. A step that returns
// false has set the status where the analysis ends.
class ForcedMotionFit {
public:
    ForcedMotionFit(int unit, int& status) : unit_(unit), status_(status) { status_ = 0; }

    bool check_motions();
    bool open_coefficient_file(std::string_view coef_name);
    // The steps of the range, from the stored histories.
    void take_samples();
    // Normal equations: one 3 x 3 block per mode fitted, no coupling between blocks.
    bool solve();
    // Coefficients; the mass and Iyy are the current ship's.
    void write_coefficients();
    bool write_fitted_forces(std::string_view force_name);
    void write_debug_data();

private:
    float fit(const Sample& x, std::size_t m) const { return -(damping_[m] * x.v[m] + added_[m] * x.a[m]); }

    int unit_;
    int& status_;
    const config::CONTROL_DATA& ctl_ = config::control_data();
    bool heave_only_ = false, pitch_only_ = false, both_ = false;
    bool heave_ = false, pitch_ = false;
    std::string cname_;
    bool coef_file_ = false;
    std::vector<Sample> samples_;
    std::vector<std::size_t> modes_;
    std::vector<float> b_;
    std::array<float, 2> added_{}, damping_{}, mean_{};
    float fs3_ = 0.0F, fs5_ = 0.0F;
};

bool ForcedMotionFit::check_motions() {
    if (seaway::seaway_definition().ISEA > 0) {
        core::write_line(6, "WARNING - forced motion analysis for a case with as seaway (ISEA>0)");
        core::write_line(6, "          probably doesn't make any sense");
        return false;
    }
    const auto& sw = ctl_.SWTCH;
    heave_only_ = sw[0] <= 0 && sw[1] <= 0 && sw[3] <= 0 && sw[4] <= 0 && sw[5] <= 0 && sw[2] > 0;
    pitch_only_ = sw[0] <= 0 && sw[1] <= 0 && sw[2] <= 0 && sw[3] <= 0 && sw[5] <= 0 && sw[4] > 0;
    both_ = sw[2] > 0 && sw[3] <= 0 && sw[4] > 0;
    heave_ = heave_only_ || both_;
    pitch_ = pitch_only_ || both_;
    if (heave_only_ || pitch_only_ || both_) return true;
    status_ = 1;
    core::write_line(6, "ERROR - Force Motion Analysis not implemented for this combination of forced motions:");
    core::write(6, "(6i4)", sw[0], sw[1], sw[2], sw[3], sw[4], sw[5]);
    return false;
}

bool ForcedMotionFit::open_coefficient_file(std::string_view coef_name) {
    cname_ = std::string(core::significant(coef_name));
    coef_file_ = cname_ != " ";
    if (coef_file_ && !open_text(unit_, cname_)) {
        core::write(6, "(2a)", "ERROR opening output file ", cname_);
        status_ = 1;
        return false;
    }
    core::write_line(6, heave_only_ ? "Setting least squares for A33 and B33..."
                        : pitch_only_ ? "Setting least squares for A55 and B55..."
                                      : "Setting least squares for A33, A55, B33, B55...");
    return true;
}

void ForcedMotionFit::take_samples() {
    const stats::DataRecord& rec = stats::current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    const outfile::DerivedHistories& dh = stats::Derived(rec, outfile::kVelocityShip | outfile::kForceGroupsShip);
    const plots::PlotState& ps = plots::plot_state();
    const int first = st.first_step + ps.skip_begin;
    const int last = std::min({st.NSTEP - ps.skip_end, static_cast<int>(st.step_time.size()),
                               static_cast<int>(st.cg_acceleration.size()), static_cast<int>(dh.velocity_ship.size()),
                               static_cast<int>(dh.force_groups_ship.size())});
    for (int s = std::max(first, 1); s <= last; ++s) {
        const auto k = static_cast<std::size_t>(s - 1);
        Sample x;
        x.t = st.step_time[k];
        for (std::size_t m = 0; m < 2; ++m) {
            const std::size_t c = m == 0 ? 2 : 4;
            x.a[m] = st.cg_acceleration[k][c];
            x.v[m] = dh.velocity_ship[k][c];
            x.f[m] = dh.force_groups_ship[k][0][c];
        }
        samples_.push_back(x);
    }
}

bool ForcedMotionFit::solve() {
    modes_ = heave_only_ ? std::vector<std::size_t>{0}
             : pitch_only_ ? std::vector<std::size_t>{1}
                           : std::vector<std::size_t>{0, 1};
    const int n = static_cast<int>(3 * modes_.size());
    std::vector<float> a(static_cast<std::size_t>(n * n), 0.0F);
    std::vector<float>& b = b_;
    b.assign(static_cast<std::size_t>(n), 0.0F);
    auto A = [&](int i, int j) -> float& { return a[static_cast<std::size_t>(i + n * j)]; };
    for (std::size_t blk = 0; blk < modes_.size(); ++blk) {
        const std::size_t m = modes_[blk];
        const int o = static_cast<int>(3 * blk);
        for (const Sample& x : samples_) {
            const std::array<float, 3> r{x.a[m], x.v[m], 1.0F};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) A(o + i, o + j) += r[static_cast<std::size_t>(i)] * r[static_cast<std::size_t>(j)];
                b[static_cast<std::size_t>(o + i)] += r[static_cast<std::size_t>(i)] * x.f[m];
            }
        }
    }
    core::write_line(6, "");
    for (int i = 0; i < n; ++i) {
        std::vector<float> row;
        for (int j = 0; j < n; ++j) row.push_back(A(i, j));
        core::write(6, "(a,6e14.6)", i == 0 ? " a=" : "   ", row);
    }
    core::write(6, "(a,6e14.6)", " b=", b);
    int ierr = 0;
    core::GAUSS_ELIM(a, b, n, ierr);
    core::write(6, "(1x,a,i5)", "Gauss returned", ierr);
    if (ierr != 0) {
        core::write_line(6, "ERROR in Least Squares fit for force coefficients");
        if (coef_file_) core::close(unit_, true);
        status_ = 1;
        return false;
    }
    core::write(6, "(a,6e14.6)", both_ ? "bb=" : " b=", b);
    for (std::size_t blk = 0; blk < modes_.size(); ++blk) {
        const std::size_t m = modes_[blk];
        added_[m] = -b[3 * blk];
        damping_[m] = -b[3 * blk + 1];
        mean_[m] = b[3 * blk + 2];
    }
    return true;
}

void ForcedMotionFit::write_coefficients() {
    const outfile::OutputHeader& h = outfile::output_header();
    const config::ShipControl& ship = ctl_.ship[static_cast<std::size_t>(std::clamp(h.ISHIP, 1, config::MAXDYN) - 1)];
    const float rho = h.RHOOUT, len = h.LENOUT, g = h.GRAVOUT;
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    fs3_ = sf.qnt_scale[4][2];
    fs5_ = sf.qnt_scale[4][4];
    const int cout = coef_file_ ? unit_ : 6;
    auto line = [&](const char* name, float v, const char* suffix) { core::write(cout, "(a,e14.6,a)", name, v, suffix); };
    const std::array<float, 2>& added = added_;
    const std::array<float, 2>& damping = damping_;
    if (heave_) {
        line("A33=", added[0], " (non-dimensional)");
        line("A33=", added[0] / ship.SMA, " (fraction of ship mass)");
        line("A33=", added[0] * rho * len * len * len, " (dimensional)");
        line("B33=", damping[0], " (non-dimensional)");
        line("B33=", damping[0] * rho * len * len * std::sqrt(g * len), " (dimensional)");
    }
    if (pitch_) {
        line("A55=", added[1], " (non-dimensional)");
        line("A55=", added[1] / ship.SMI[1][1], " (fraction of Iyy)");
        line("A55=", added[1] * rho * std::pow(len, 5.0F), " (dimensional)");
        line("B55=", damping[1], " (non-dimensional)");
        // In the output units, per radian, as A55.
        line("B55=", damping[1] * rho * std::pow(len, 4.0F) * std::sqrt(g * len), " (dimensional)");
    }
    if (heave_) line("FZ0=", mean_[0] * fs3_, " (dimensional)");
    if (pitch_) line("MY0=", mean_[1] * fs5_, " (dimensional)");
    if (coef_file_) {
        core::close(unit_);
        core::write(6, "(1x,2a)", "Coefficients written to ", cname_);
    }
}

// False when no file was asked for or it could not be opened.
bool ForcedMotionFit::write_fitted_forces(std::string_view force_name) {
    const std::string fname(core::significant(force_name));
    if (fname == " ") return false;
    core::write(6, "(1x,2a)", "Writing coef-based forces to ", fname);
    if (!open_text(unit_, fname)) {
        core::write(6, "(2a)", "ERROR opening output file ", fname);
        status_ = 1;
        return false;
    }
    const float ts = plots::output_scale_factors().time_scale;
    const float fs3 = fs3_, fs5 = fs5_;
    const std::array<float, 2>& mean = mean_;
    if (both_) {
        core::write(unit_, "(a)",
                    "timec hdpfors3 F0-B33*v3-A33*a3 -B33*v3-A33*a3 hdpfors5 M0-B55*v5-A55*a5 -B55*v5-A55*a5");
    }
    for (const Sample& x : samples_) {
        if (both_) {
            core::write(unit_, "(f10.5,6e14.6)", x.t * ts, x.f[0] * fs3, (mean[0] + fit(x, 0)) * fs3, fit(x, 0) * fs3,
                        x.f[1] * fs5, (mean[1] + fit(x, 1)) * fs5, fit(x, 1) * fs5);
        } else {
            const std::size_t m = heave_ ? 0 : 1;
            const float fs = heave_ ? fs3 : fs5;
            core::write(unit_, "(f10.5,2e14.6)", x.t * ts, x.f[m] * fs, (mean[m] + fit(x, m)) * fs);
        }
    }
    core::close(unit_);
    return true;
}

void ForcedMotionFit::write_debug_data() {
    if (!both_) return;
    core::write(6, "(1x,2a)", "Writing coef debug data to ", "adm.dbg and dmp.dbg");
    for (const bool adm : {true, false}) {
        if (!open_text(unit_, adm ? "adm.dbg" : "dmp.dbg")) {
            core::write(6, "(2a)", "ERROR opening output file ", adm ? "adm.dbg" : "dmp.dbg");
            status_ = 1;
            return;
        }
        for (const Sample& x : samples_) {
            const std::array<float, 2>& q = adm ? x.a : x.v;
            const std::array<float, 2>& c = adm ? added_ : damping_;
            core::write(unit_, "(f10.5,4e14.6)", x.t, q[0], q[1], q[0] * c[0], q[1] * c[1]);
        }
        core::close(unit_);
    }
}

}  // namespace

void ForcedMotionAnalysis(std::string_view coef_name, std::string_view force_name, int unit, int& status) {
    ForcedMotionFit f(unit, status);
    if (!f.check_motions() || !f.open_coefficient_file(coef_name)) return;
    f.take_samples();
    if (!f.solve()) return;
    f.write_coefficients();
    if (f.write_fitted_forces(force_name)) f.write_debug_data();
}

}  // namespace zeview::analyses
