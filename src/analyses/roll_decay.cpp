// roll_decay.cpp: RollDecayCoef, the decay coefficient of every roll cycle of a free-roll
// run, its roll periods and the roll added mass from the period and the hull's GMT.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "analyses/messages.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "hull/hull.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "records/stats.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

constexpr int RDC_UNIT = 15;
constexpr int RDC_NAME_LEN = 80;  // characters the output file name is held in
constexpr std::string_view LINE_FORMAT = "(1X,A,:,A)";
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

// The roll of the current record over its stored steps k1..k2.
struct RollHistory {
    const outfile::TimeHistoryStore& st;
    int k1 = 0, k2 = 0;
    float phi(int k) const { return st.cg_position[static_cast<std::size_t>(k - 1)][3]; }
    float T(int k) const { return st.step_time[static_cast<std::size_t>(k - 1)]; }
    // The time of a peak from its neighbours' distances in roll.
    float peak_time(int m) const {
        if (m <= k1 || m >= k2) return T(m);
        const float dp = std::fabs(phi(m) - phi(m + 1)), dm = std::fabs(phi(m) - phi(m - 1));
        if (dp + dm > 0.0F) return 0.5F * (T(m) + (T(m - 1) * dp + T(m + 1) * dm) / (dp + dm));
        return T(m);
    }
};

// Each roll cycle: its decay coefficient, mean amplitude and period.
struct Cycles {
    std::vector<float> zeta, amp, period;
};

// The unit of the results (6 when none): asked for in the dialogue (MODE 0), else the file
// named. False when the run ends here (a quit, or a file that does not open: STATUS 1).
bool output_unit(int mode, std::string_view fname, bool& zero_mean, int& out, int& status) {
    RollDecayData& d = roll_decay_data();
    if (mode != 0) {
        const std::string name(core::significant(fname));
        if (name.find_first_not_of(' ') == std::string::npos) return true;
        if (!core::name_fits(name, RDC_NAME_LEN)) {
            status = 1;
            return false;
        }
        d.file_name = name;
        int st_open = 0;
        core::OPNFIXED(RDC_UNIT, d.file_name, 1, st_open);
        if (st_open != 0) {
            core::write(6, LINE_FORMAT, "ERROR opening roll decay output file ", d.file_name);
            status = 1;
            return false;
        }
        out = RDC_UNIT;
        return true;
    }
    core::write_line(6, "");
    core::write(6, LINE_FORMAT, "Is the roll response likely to have a non-zero mean roll angle due to ");
    core::write(6, LINE_FORMAT, "unsymmetric loading, green water, or external forces?");
    std::string answer;
    int quit = 0;
    core::TINPUT(5, 6, "(yes/no) ", answer, "no", quit, 3);
    if (quit != 0) return false;
    zero_mean = !(answer.starts_with('y') || answer.starts_with('Y'));
    core::write_line(6, "");
    core::write(6, LINE_FORMAT, "Enter file name for Roll Decay Coefficients");
    core::write(6, LINE_FORMAT, "(BLANK to print to screen)");
    if (!core::FIXEDUNIT(RDC_UNIT, "Roll Decay Coefficients file")) {
        status = 1;
        return false;
    }
    int lname = 0, inout = 1, st_open = 0;
    const std::string deflt = d.file_name.empty() ? std::string(" ") : d.file_name;
    std::string name;
    core::OPNFIL(5, 6, RDC_UNIT, " ", name, deflt, lname, inout, " ", {}, st_open);
    if (st_open == 1) {
        core::FREEUNIT(RDC_UNIT);
        return false;
    }
    if (st_open == 0) {
        d.file_name = name;  // the file opened, whole: it is the next default
        out = RDC_UNIT;
    } else {
        core::FREEUNIT(RDC_UNIT);
    }
    return true;
}

// A roll about a mean: the peaks are the extremes of seven steps, each cycle spans three
// peaks. False when there are too few.
bool cycles_about_mean(const RollHistory& r, Cycles& c) {
    std::vector<Peak> peaks;
    if (r.k2 - 1 <= r.k1) return false;
    for (int m = r.k1 + 1; m <= r.k2 - 1; ++m) {
        bool is_max = true, is_min = true;
        for (int s = std::max(m - 3, r.k1); s <= m - 1; ++s) {
            is_max = is_max && r.phi(s) <= r.phi(m);
            is_min = is_min && r.phi(s) >= r.phi(m);
        }
        for (int s = m + 1; s <= std::min(m + 3, r.k2); ++s) {
            is_max = is_max && r.phi(s) < r.phi(m);
            is_min = is_min && r.phi(s) > r.phi(m);
        }
        if (is_max || is_min) peaks.push_back({m, r.phi(m), r.peak_time(m)});
    }
    if (peaks.size() < 3) return false;
    for (std::size_t i = 0; i + 2 < peaks.size(); ++i) {
        const float A = std::fabs(peaks[i].value - peaks[i + 1].value);
        const float B = std::fabs(peaks[i + 1].value - peaks[i + 2].value);
        c.zeta.push_back(std::log(A / B) / 3.1415927F);
        c.amp.push_back((A + B) / 4.0F);
        c.period.push_back(peaks[i + 2].time - peaks[i].time);
    }
    return true;
}

// A roll about zero: one peak between each two zero crossings, each half cycle spans two.
// False when there are too few.
bool cycles_about_zero(const RollHistory& r, Cycles& c) {
    std::vector<Peak> peaks;
    std::vector<int> z{r.k1};
    for (int s = r.k1; s <= r.k2 - 1; ++s) {
        if ((r.phi(s + 1) >= 0.0F) != (r.phi(s) >= 0.0F)) z.push_back(s + 1);
    }
    for (std::size_t j = 0; j + 1 < z.size(); ++j) {
        int m = z[j];
        for (int s = z[j]; s <= z[j + 1]; ++s) {
            if (std::fabs(r.phi(s)) >= std::fabs(r.phi(m))) m = s;  // the later one on ties
        }
        peaks.push_back({m, std::fabs(r.phi(m)), r.peak_time(m)});
    }
    if (peaks.size() < 2) return false;
    for (std::size_t i = 0; i + 1 < peaks.size(); ++i) {
        c.zeta.push_back(std::log(std::fabs(peaks[i].value / peaks[i + 1].value)) / 3.1415927F);
        c.amp.push_back((peaks[i].value + peaks[i + 1].value) / 2.0F);
        c.period.push_back(2.0F * (peaks[i + 1].time - peaks[i].time));
    }
    return true;
}

// The cycles, the periods of all and of the smallest cycles, and the roll added mass from
// the small-cycle period and the hull's GMT, on unit OUT.
void write_results(const Cycles& c, int out) {
    RollDecayData& d = roll_decay_data();
    const int n = static_cast<int>(c.zeta.size());
    float t_all = 0.0F;
    for (float p : c.period) t_all += p;
    t_all /= static_cast<float>(n);
    const int small = std::min(std::max(5, n / 5), n);
    float t_small = 0.0F;
    for (int i = n - small; i < n; ++i) t_small += c.period[static_cast<std::size_t>(i)];
    t_small /= static_cast<float>(small);

    hull_hydrostatics(d);
    const config::CONTROL_DATA& ctl = config::control_data();
    const int ship = std::clamp(outfile::output_header().ISHIP, 1, config::MAXDYN);
    const config::ShipControl& sd = ctl.ship[static_cast<std::size_t>(ship - 1)];
    const float mass = sd.SMA, ixx = sd.SMI[0][0];
    const float omega = TWO_PI / t_small;
    const float itot = mass * d.gmt / (omega * omega);
    const float a44 = itot - ixx;

    const outfile::OutputHeader& h = outfile::output_header();
    const float tau = plots::output_scale_factors().time_scale;
    const float rl5 = h.RHOOUT * std::pow(h.LENOUT, 5.0F);
    const std::string file(core::significant(h.file_name));
    core::write(out, LINE_FORMAT, "Roll Decay Coefficients for ZEMA file ", file);
    core::write(out, LINE_FORMAT, "    Avg.       Roll Decay     Roll");
    core::write(out, LINE_FORMAT, " Roll Angle    Coefficient    Period");
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        core::write(out, "(3E14.6)", c.amp[k] * h.ANGOUT, c.zeta[k], c.period[k] * tau);
    }
    core::write(out, LINE_FORMAT, " ");
    core::write(out, VALUE, "Roll Period =", t_all * tau, " average of all roll cycles");
    core::write(out, VALUE, "Roll Freq   =", TWO_PI / (t_all * tau), " average of all roll cycles");
    core::write(out, VALUE, "Roll Period =", t_small * tau, " average of smallest roll cycles (most linear)");
    core::write(out, VALUE, "Roll Freq   =", TWO_PI / (t_small * tau), " average of smallest roll cycles (most linear)");
    core::write(out, LINE_FORMAT, " ");
    core::write(out, "(A)", "Estimating roll added mass from small cycle response period and GMT");
    core::write(out, VALUE, "Ixx+A44        =", itot * rl5, " Roll mass+added mass estimate");
    core::write(out, VALUE, "Ixx            =", ixx * rl5, " Roll mass moment of inertia");
    core::write(out, VALUE, "A44            =", a44 * rl5, " Roll added mass (dimensional)");
    core::write(out, VALUE, "A44/Ixx        =", a44 / ixx, " Roll added mass (fraction of Ixx)");
    core::write(out, VALUE, "A44/(rho*L**5) =", a44, " Roll added mass (nondimensional)");
    core::write(out, VALUE, "A44/(mass*L**2)=", a44 / mass, " Roll added mass (alt. nondimensional)");
    if (out != 6) {
        core::say_written(d.file_name, LINE_FORMAT, "Roll Decay Coefficients for ZEMA file ", file);
        core::say_written(d.file_name, LINE_FORMAT, "written to ", d.file_name);
    }
}

}  // namespace

void RollDecayCoef(int mode, bool nonzero_mean, std::string_view fname, int& status) {
    status = 0;
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const RollHistory r{st, std::max(st.first_step, 1),
                        std::min({st.NSTEP, static_cast<int>(st.step_time.size()), static_cast<int>(st.cg_position.size())})};
    bool zero_mean = !nonzero_mean;
    int out = 6;
    if (!output_unit(mode, fname, zero_mean, out, status)) return;
    Cycles c;
    if (!(zero_mean ? cycles_about_zero(r, c) : cycles_about_mean(r, c))) {
        core::write(6, LINE_FORMAT, "ERR476 - Not enough amplitude peaks to compute the roll decay coefficients");
        if (out != 6) core::close(RDC_UNIT, true);
        if (out != 6) core::FREEUNIT(RDC_UNIT);
        return;
    }
    write_results(c, out);
    if (out != 6) core::FREEUNIT(RDC_UNIT);
    if (mode == 0) {
        std::string answer;
        int quit = 0;
        core::TINPUT(5, 6, msg::HIT_RETURN, answer, " ", quit);
    }
}

}  // namespace zeview::analyses
