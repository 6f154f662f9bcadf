// roll_decay.cpp: RollDecayCoef, the decay coefficient of every roll cycle of a free-roll
// run, its roll periods and the roll added mass from the period and the hull's GMT.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/messages.hpp"
#include "config/config.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "hull/hull.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "records/stats.hpp"

namespace zeview::analyses {

namespace {

constexpr int RDC_UNIT = 15;
constexpr float TWO_PI = 6.2831853F;
constexpr std::string_view LINE = "(1X,A,:,A)";
constexpr std::string_view VALUE = "(A,E14.6,A)";

struct Peak {
    int step = 0;
    float value = 0.0F;
    float time = 0.0F;
};

// The hull's hydrostatics of the current ship, once per file read; the hull limits
// found stay here (the file's own limits in the header are not touched).
void hull_hydrostatics(RollDecayData& d) {
    if (d.hydrostatics_ready) return;
    const config::CONTROL_DATA& ctl = config::control_data();
    const int ship = std::clamp(outfile::output_header().ISHIP, 1, config::MAXDYN);
    hull::PanelHydrostatics h;
    hull::HullBox box{};
    hull::CalcPanelHydrostatics(ship, hull::ship_hull_geometry(), ctl.SYMGEO, h, box, true);
    d.kb = h.centre_of_buoyancy[2];
    d.bmt = h.bmt;
    d.gmt = d.bmt + d.kb - ctl.ship[static_cast<std::size_t>(ship - 1)].RGRAV[2];
    d.hull_limits = {box.xmax, box.xmin, box.ymax, box.ymin};
    d.hydrostatics_ready = true;
}

// One roll decay analysis, step by step: the output chosen (asked for, or named), the roll
// peaks found, the decay and period of each cycle, the periods averaged, the added mass
// from the small cycles' period and the GMT, the table written and the file reported. A
// step that returns false has ended the analysis.
class RollDecay {
public:
    RollDecay(int mode, bool nonzero_mean, int& status)
        : mode_(mode), zero_mean_(!nonzero_mean), status_(status) {
        status_ = 0;
    }

    bool ask_output();
    bool open_named_output(std::string_view fname);
    bool interactive() const { return mode_ == 0; }
    // Each cycle from three peaks about a mean that is not zero, or from two peaks of the
    // roll's magnitude between zero crossings.
    bool find_cycles();
    void average_periods();
    void estimate_added_mass();
    void write_table();
    void finish();

private:
    bool not_enough() {
        core::write(6, LINE, "ERR476 - Not enough amplitude peaks to compute the roll decay coefficients");
        close_file();
        return false;
    }
    void close_file() {
        if (out_ != 6) core::FREEUNIT(RDC_UNIT);
    }
    float phi(int k) const { return st_.cg_position[static_cast<std::size_t>(k - 1)][3]; }
    float T(int k) const { return st_.step_time[static_cast<std::size_t>(k - 1)]; }
    float peak_time(int m) const;
    bool cycles_about_a_mean();
    bool cycles_between_crossings();

    int mode_;
    bool zero_mean_;
    int& status_;
    RollDecayData& d_ = roll_decay_data();
    const outfile::TimeHistoryStore& st_ = stats::current_record().store;
    int k1_ = std::max(st_.first_step, 1);
    int k2_ = std::min({st_.NSTEP, static_cast<int>(st_.step_time.size()), static_cast<int>(st_.cg_position.size())});
    int out_ = 6;
    std::vector<Peak> peaks_;
    std::vector<float> zeta_, amp_, period_;
    float t_all_ = 0.0F, t_small_ = 0.0F;
    float mass_ = 0.0F, ixx_ = 0.0F, itot_ = 0.0F, a44_ = 0.0F;
};

// False after a QUIT.
bool RollDecay::ask_output() {
    core::write_line(6, "");
    core::write(6, LINE, "Is the roll response likely to have a non-zero mean roll angle due to ");
    core::write(6, LINE, "unsymmetric loading, green water, or external forces?");
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, "(yes/no) ", answer, "no", quit, 3);
    if (quit != 0) return false;
    zero_mean_ = !(answer.starts_with('y') || answer.starts_with('Y'));
    core::write_line(6, "");
    core::write(6, LINE, "Enter file name for Roll Decay Coefficients");
    core::write(6, LINE, "(BLANK to print to screen)");
    if (!core::FIXEDUNIT(RDC_UNIT, "Roll Decay Coefficients file")) {
        status_ = 1;
        return false;
    }
    int lname = 0, inout = 1, st_open = 0;
    const std::string deflt = d_.file_name.empty() ? std::string(" ") : d_.file_name;
    std::string name;
    core::OPNFIL(5, 6, RDC_UNIT, " ", name, deflt, lname, inout, " ", {}, st_open);
    if (st_open == 1) {
        core::FREEUNIT(RDC_UNIT);
        return false;
    }
    if (st_open == 0) {
        d_.file_name = name.substr(0, std::min<std::size_t>(name.size(), 80));
        out_ = RDC_UNIT;
    } else {
        core::FREEUNIT(RDC_UNIT);
    }
    return true;
}

bool RollDecay::open_named_output(std::string_view fname) {
    const std::string name(core::significant(fname));
    if (name.find_first_not_of(' ') == std::string::npos) return true;
    d_.file_name = name.substr(0, std::min<std::size_t>(name.size(), 80));
    int st_open = 0;
    core::OPNFIXED(RDC_UNIT, d_.file_name, 1, st_open);
    if (st_open != 0) {
        core::write(6, LINE, "ERROR opening roll decay output file ", d_.file_name);
        status_ = 1;
        return false;
    }
    out_ = RDC_UNIT;
    return true;
}

// The time of a peak from its neighbours' distances in roll.
float RollDecay::peak_time(int m) const {
    if (m <= k1_ || m >= k2_) return T(m);
    const float dp = std::fabs(phi(m) - phi(m + 1)), dm = std::fabs(phi(m) - phi(m - 1));
    if (dp + dm > 0.0F) return 0.5F * (T(m) + (T(m - 1) * dp + T(m + 1) * dm) / (dp + dm));
    return T(m);
}

bool RollDecay::find_cycles() { return zero_mean_ ? cycles_between_crossings() : cycles_about_a_mean(); }

bool RollDecay::cycles_about_a_mean() {
    const int k1 = k1_, k2 = k2_;
    std::vector<Peak>& peaks = peaks_;
    if (k2 - 1 <= k1) return not_enough();
    for (int m = k1 + 1; m <= k2 - 1; ++m) {
        bool is_max = true, is_min = true;
        for (int s = std::max(m - 3, k1); s <= m - 1; ++s) {
            is_max = is_max && phi(s) <= phi(m);
            is_min = is_min && phi(s) >= phi(m);
        }
        for (int s = m + 1; s <= std::min(m + 3, k2); ++s) {
            is_max = is_max && phi(s) < phi(m);
            is_min = is_min && phi(s) > phi(m);
        }
        if (is_max || is_min) peaks.push_back({m, phi(m), peak_time(m)});
    }
    if (peaks.size() < 3) return not_enough();
    for (std::size_t i = 0; i + 2 < peaks.size(); ++i) {
        const float A = std::fabs(peaks[i].value - peaks[i + 1].value);
        const float B = std::fabs(peaks[i + 1].value - peaks[i + 2].value);
        zeta_.push_back(std::log(A / B) / 3.1415927F);
        amp_.push_back((A + B) / 4.0F);
        period_.push_back(peaks[i + 2].time - peaks[i].time);
    }
    return true;
}

bool RollDecay::cycles_between_crossings() {
    std::vector<Peak>& peaks = peaks_;
    std::vector<int> z{k1_};
    for (int s = k1_; s <= k2_ - 1; ++s) {
        if ((phi(s + 1) >= 0.0F) != (phi(s) >= 0.0F)) z.push_back(s + 1);
    }
    for (std::size_t j = 0; j + 1 < z.size(); ++j) {
        int m = z[j];
        for (int s = z[j]; s <= z[j + 1]; ++s) {
            if (std::fabs(phi(s)) >= std::fabs(phi(m))) m = s;  // the later one on ties
        }
        peaks.push_back({m, std::fabs(phi(m)), peak_time(m)});
    }
    if (peaks.size() < 2) return not_enough();
    for (std::size_t i = 0; i + 1 < peaks.size(); ++i) {
        zeta_.push_back(std::log(std::fabs(peaks[i].value / peaks[i + 1].value)) / 3.1415927F);
        amp_.push_back((peaks[i].value + peaks[i + 1].value) / 2.0F);
        period_.push_back(2.0F * (peaks[i + 1].time - peaks[i].time));
    }
    return true;
}

void RollDecay::average_periods() {
    const int n = static_cast<int>(zeta_.size());
    for (float p : period_) t_all_ += p;
    t_all_ /= static_cast<float>(n);
    const int small = std::min(std::max(5, n / 5), n);
    for (int i = n - small; i < n; ++i) t_small_ += period_[static_cast<std::size_t>(i)];
    t_small_ /= static_cast<float>(small);
}

void RollDecay::estimate_added_mass() {
    hull_hydrostatics(d_);
    const config::CONTROL_DATA& ctl = config::control_data();
    const int ship = std::clamp(outfile::output_header().ISHIP, 1, config::MAXDYN);
    const config::ShipControl& sd = ctl.ship[static_cast<std::size_t>(ship - 1)];
    mass_ = sd.SMA;
    ixx_ = sd.SMI[0][0];
    const float omega = TWO_PI / t_small_;
    itot_ = mass_ * d_.gmt / (omega * omega);
    a44_ = itot_ - ixx_;
}

void RollDecay::write_table() {
    const int out = out_;
    const outfile::OutputHeader& h = outfile::output_header();
    const float tau = plots::output_scale_factors().time_scale;
    const float rl5 = h.RHOOUT * std::pow(h.LENOUT, 5.0F);
    const std::string file(core::significant(h.file_name));
    const float t_all = t_all_, t_small = t_small_, itot = itot_, ixx = ixx_, a44 = a44_, mass = mass_;
    core::write(out, LINE, "Roll Decay Coefficients for ZEMA file ", file);
    core::write(out, LINE, "    Avg.       Roll Decay     Roll");
    core::write(out, LINE, " Roll Angle    Coefficient    Period");
    for (std::size_t k = 0; k < zeta_.size(); ++k) core::write(out, "(3E14.6)", amp_[k] * h.ANGOUT, zeta_[k], period_[k] * tau);
    core::write(out, LINE, " ");
    core::write(out, VALUE, "Roll Period =", t_all * tau, " average of all roll cycles");
    core::write(out, VALUE, "Roll Freq   =", TWO_PI / (t_all * tau), " average of all roll cycles");
    core::write(out, VALUE, "Roll Period =", t_small * tau, " average of smallest roll cycles (most linear)");
    core::write(out, VALUE, "Roll Freq   =", TWO_PI / (t_small * tau), " average of smallest roll cycles (most linear)");
    core::write(out, LINE, " ");
    core::write(out, "(A)", "Estimating roll added mass from small cycle response period and GMT");
    core::write(out, VALUE, "Ixx+A44        =", itot * rl5, " Roll mass+added mass estimate");
    core::write(out, VALUE, "Ixx            =", ixx * rl5, " Roll mass moment of inertia");
    core::write(out, VALUE, "A44            =", a44 * rl5, " Roll added mass (dimensional)");
    core::write(out, VALUE, "A44/Ixx        =", a44 / ixx, " Roll added mass (fraction of Ixx)");
    core::write(out, VALUE, "A44/(rho*L**5) =", a44, " Roll added mass (nondimensional)");
    core::write(out, VALUE, "A44/(mass*L**2)=", a44 / mass, " Roll added mass (alt. nondimensional)");
    if (out != 6) {
        core::write(6, LINE, "Roll Decay Coefficients for ZEMA file ", file);
        core::write(6, LINE, "written to ", d_.file_name);
        close_file();
    }
}

void RollDecay::finish() {
    if (mode_ != 0) return;
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, msg::HIT_RETURN, answer, " ", quit);
}

}  // namespace

void RollDecayCoef(int mode, bool nonzero_mean, std::string_view fname, int& status) {
    RollDecay r(mode, nonzero_mean, status);
    if (r.interactive() ? !r.ask_output() : !r.open_named_output(fname)) return;
    if (!r.find_cycles()) return;
    r.average_periods();
    r.estimate_added_mass();
    r.write_table();
    r.finish();
}

}  // namespace zeview::analyses
