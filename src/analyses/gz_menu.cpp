// gz_menu.cpp: GZCurveMenu, the righting-arm analysis of the loaded run: the settings from
// the console dialogue (main-menu item 14) or from a script command, then the righting-arm
// curves of every step of the range, each with the step's attitude and scaled wave.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/console.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/rotations.hpp"
#include "core/step_range.hpp"
#include "core/text.hpp"
#include "hull/gz.hpp"
#include "hull/hull.hpp"
#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/point_motion.hpp"
#include "stats/tables.hpp"
#include "analyses/analyses_internal.hpp"

namespace zeview::analyses {

namespace {

constexpr int NAMELEN = 80;  // characters a file name is held in
// Past half a turn the angles of a curve repeat the other side's: a larger maximum is a typing error.
constexpr float MAXANGLE = 180.0F;

// A name as the settings hold it (checked to fit before): blank when none was given.
std::string held(std::string_view name) { return name.empty() ? std::string(" ") : std::string(name); }

bool blank_name(const std::string& s) { return s.empty() || s[0] == ' '; }

// The settings of one direction (1 heel, 2 trim); the other direction's stay 0 and blank.
void settle(hull::GZSettings& s, int direction, int bal, int intw, float amax, int nang, std::string_view curves,
            std::string_view stats) {
    s.GZSTABINTW = intw;
    if (direction == 1) {
        s.GZSTABBAL = bal;
        s.GZSTABMHEEL = amax;
        s.GZSTABNHEEL = nang;
    } else {
        s.GZLSTABBAL = bal;
        s.GZLSTABMTRIM = amax;
        s.GZLSTABNTRIM = nang;
    }
    s.files[static_cast<std::size_t>(2 * (direction - 1))] = held(curves);
    s.files[static_cast<std::size_t>(2 * (direction - 1) + 1)] = held(stats);
}

// A numbered option menu answered until a number in [lo, hi] or QUIT.
int option_menu(std::string_view title, std::initializer_list<std::string_view> texts, std::string_view deflt, int lo,
                int hi, int& quit) {
    while (true) {
        core::write_line(6, "");
        line(title);
        for (const std::string_view t : texts) line(t);
        int option = 0;
        core::IINPUT(5, 6, "Select =>", option, deflt, quit);
        if (quit != 0) return 0;
        if (option >= lo && option <= hi) return option;
        line("Illegal option - re-enter");
    }
}

// What a GZ run is asked for: the steps (first, last, increment) and the settings.
struct GZRequest {
    int ibeg = 0, iend = 0, inc = 1;
    core::StepRange steps;  // the range checked
    hull::GZSettings s;
};

// The request of a script: seven values checked in turn, the first fault named. False when refused.
bool request_from_values(int direction, std::span<const float> values, std::string_view curves_name,
                         std::string_view stats_name, int nstep, GZRequest& r) {
    std::array<float, 7> v{};
    std::copy_n(values.begin(), std::min<std::size_t>(7, values.size()), v.begin());
    r.ibeg = core::INT_HALF_UP(v[0]);
    r.iend = core::INT_HALF_UP(v[1]);
    r.inc = core::INT_HALF_UP(v[2]);
    // A falling range would visit steps the calculation never takes: refused with the rest.
    if (!core::CheckStepRange(r.ibeg, r.iend, r.inc, 1, nstep, r.steps)) {
        core::write(6, "(a)", "Illegal time step range");
        return false;
    }
    if (direction != 1 && direction != 2) {
        core::write(6, "(a)", "Illegal direction option");
        return false;
    }
    const int bal = core::INT_HALF_UP(v[3]);
    if (bal < 0 || bal > 4) {
        core::write(6, "(a)", "Illegal balancing option");
        return false;
    }
    const int intw = core::INT_HALF_UP(v[4]);
    if (intw < 0 || intw > 3) {
        core::write(6, "(a)", "Illegal incident wave interpolation option");
        return false;
    }
    const int nang = core::INT_HALF_UP(v[6]);
    if (!(v[5] > 0.0F) || v[5] > MAXANGLE || nang < 1 || nang > hull::MAXGZANG) {
        core::write(6, "(a)", direction == 1 ? "Illegal heel angle max/number" : "Illegal trim angle max/number");
        return false;
    }
    if (!core::name_fits(curves_name, NAMELEN) || !core::name_fits(stats_name, NAMELEN)) return false;
    settle(r.s, direction, bal, intw, v[5], nang, curves_name, stats_name);
    return true;
}

// The request asked for on the console. False when the user quits.
bool request_from_dialogue(int nstep, GZRequest& r) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    int quit = 0;
    core::write_line(6, "");
    core::write(6, "(1x,a,i6,a)", "Simulation has", nstep, " time steps");
    line("Enter the starting, ending and incremental time step(s) for");
    line("GZ curve analysis (enter 0 for all steps)");
    core::RANGEIN(r.ibeg, r.inc, r.iend, st.first_step, nstep, 0, quit);
    if (quit != 0) return false;
    // The range rises; a falling increment would reach no step.
    if (!core::CheckStepRange(r.ibeg, r.iend, std::abs(static_cast<std::int64_t>(r.inc)), 1, nstep, r.steps)) {
        core::write(6, "(a)", "Illegal time step range");
        return false;
    }
    r.inc = r.steps.inc;
    const int direction = option_menu("Select GZ analysis option:",
                            {" 1 - Transverse   stability (GZ  curve)", " 2 - Longitudinal stability (GZL curve)"},
                            "1", 1, 2, quit);
    if (quit != 0) return false;
    const bool heel = direction == 1;
    int bal = 0;
    if (heel) {
        bal = option_menu("Select hull balancing option:",
                          {" 0 - Do not balance ship after heeling",
                           " 1 - Balance ship to match unheeled buoyancy force",
                           " 2 - Balance ship to match unheeled buoyancy force and trim moment",
                           " 3 - Balance ship to match static buoyancy force",
                           " 4 - Balance ship to match static buoyancy force and trim moment"},
                          "2", 0, 4, quit);
    } else {
        bal = option_menu("Select hull balancing option:",
                          {" 0 - Do not balance ship after trimming",
                           " 1 - Balance ship to match untrimmed buoyancy force",
                           " 2 - Balance ship to match untrimmed buoyancy force and heel moment",
                           " 3 - Balance ship to match static buoyancy force",
                           " 4 - Balance ship to match static buoyancy force and heel moment"},
                          "1", 0, 4, quit);
    }
    if (quit != 0) return false;
    const int intw = option_menu("Select wave interpolation option:",
                                 {" 0 - Direct wave calculation", " 1 - Interpolate, no decay term",
                                  " 2 - Interpolate, decay w/local wave number estimate",
                                  " 3 - Interpolate, decay w/global wave number estimate"},
                                 "2", 0, 3, quit);
    if (quit != 0) return false;
    const std::string word = heel ? "heel" : "trim";
    std::array<float, 2> ang{};
    int nang = 0;
    while (true) {
        core::write_line(6, "");
        line("Enter the maximum " + word + " angle (in degrees) and");
        line("the number of " + word + " angles to compute (max=90)");
        core::VINPUT(5, 6, "=>", 2, ang, heel ? "90.0 90" : "30.0 30", quit);
        if (quit != 0) return false;
        nang = core::INT_HALF_UP(ang[1]);
        const bool ok_max = ang[0] > 0.0F && ang[0] <= MAXANGLE;
        if (ok_max && nang >= 1 && nang <= hull::MAXGZANG) break;
        if (!(ang[0] > 0.0F)) core::error_line(6, " ERROR - illegal maximum " + word + " angle - positive value required");
        if (ang[0] > MAXANGLE) core::error_line(6, " ERROR - illegal maximum " + word + " angle - at most 180 degrees");
        if (nang < 1) core::error_line(6, " ERROR - illegal number of " + word + " angles - positive value required");
        if (nang > hull::MAXGZANG) core::error_line(6, " ERROR - too many " + word + " angles");
    }
    std::array<std::string, 2> names;
    const std::string curve_word = heel ? "GZ" : "GZL";
    for (int f = 0; f < 2; ++f) {
        core::write_line(6, "");
        line("Enter file for " + curve_word + (f == 0 ? " curves" : " statistics") + " (blank to skip)");
        core::name_input(5, 6, " ", names[static_cast<std::size_t>(f)], " ", quit, NAMELEN);
        if (quit != 0) return false;
    }
    settle(r.s, direction, bal, intw, ang[0], nang, names[0], names[1]);
    return true;
}

// The GZ files write forces, moments, volumes, areas and times in output units, step by step
// where they stand: a scale among these that overflows single precision would write Infinity,
// so the run is refused before its first step.
bool gz_scales_finite(const hull::GZScales& sc) {
    const float len = sc.LENOUT, force = sc.RHOOUT * sc.GRAVOUT * len * len * len;
    const std::array<float, 4> all{std::sqrt(len / sc.GRAVOUT), len * len * len, force, force * len};
    return stats::FiniteForTable(all, "A time, volume, force or moment scale of the GZ files",
                                 "for these output scale factors");
}

// The number of each step evaluated heads its records in the curves file (I5): one too wide
// is refused before the first step, not written as asterisks part way.
bool gz_steps_fit(const GZRequest& req) {
    const hull::GZSettings& s = req.s;
    const bool curves = !blank_name(s.files[0]) || !blank_name(s.files[2]);
    int last = 0;
    for (int v = 0; v < req.steps.count; ++v) last = std::max(last, req.steps.step(v));
    return !curves || stats::FitsTable(last, "(i5)", "The number of the last step", "in the Time Step lines of the curves file");
}

}  // namespace

void GZCurveMenu(bool interactive, int direction, std::span<const float> values, std::string_view curves_name,
                 std::string_view stats_name, int& status) {
    status = 0;
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const outfile::OutputHeader& h = outfile::output_header();
    const int nstep = st.NSTEP;
    GZRequest req;
    if (!interactive) {
        if (!request_from_values(direction, values, curves_name, stats_name, nstep, req)) {
            status = 1;
            return;
        }
    } else if (!request_from_dialogue(nstep, req)) {
        return;
    }
    hull::GZSettings& s = req.s;
    const int ibeg = req.ibeg, iend = req.iend, inc = req.inc;
    const hull::GZScales scales{h.RHOOUT, h.GRAVOUT, h.LENOUT};
    if (!gz_scales_finite(scales) || !gz_steps_fit(req)) {
        status = 2;
        return;
    }

    // The steps of the range.
    s.GZSTABSTEPS = {ibeg, iend, inc};
    s.msgunit = 6;
    core::write(6, "(1x,a)", "Calculating GZ curves for time step...");
    const config::CONTROL_DATA& ctl = config::control_data();
    const int ship = std::clamp(h.ISHIP, 1, config::MAXDYN);
    hull::GZHull hull;
    hull.g = hull::ship_hull_geometry();
    const auto& rg = ctl.ship[static_cast<std::size_t>(ship - 1)].RGRAV;
    hull.G = {rg[0], rg[1], rg[2]};
    hull.half = ctl.SYMGEO;
    const int n = req.steps.count;
    const std::size_t have = std::min(st.step_time.size(), st.cg_position.size());
    int failed = 0;
    hull::gz_work().not_written = {};
    // Each step closes the files it appended to: a run that stops at a later step keeps the
    // steps before it, so the files are written where they stand.
    const core::FilesInPlace in_place;
    for (int visit = 1; visit <= n; ++visit) {
        const int k = req.steps.step(visit - 1);
        const bool last = visit % 10 == 0 || visit == n;
        core::write(6, last ? "(i6)" : "(i6,$)", k);
        if (k < 1 || static_cast<std::size_t>(k) > have) continue;
        const auto ku = static_cast<std::size_t>(k - 1);
        hull::GZStep step;
        step.k = k;
        step.time = st.step_time[ku];
        std::copy_n(st.cg_position[ku].begin(), 6, step.position.begin());
        step.xmax = h.XMAX;
        step.xmin = h.XMIN;
        std::array<float, 9> r{}, rt{}, rp{}, ryt{};
        core::ROTM6(step.position, r, rt, rp, step.M, step.Y, ryt);
        seaway::ScaleSeawayForStep(ctl.DTH, k);
        hull::WaveInput wave;
        wave.field = stats::record_wave_field(stats::current_record());
        wave.rate = seaway::wave_scale_state().WSCRATE;
        wave.depth = ctl.WDEPTH;
        hull::CalcGZCurves(s, step, hull, wave, scales, failed);
        if (failed != 0) {
            if (!last) core::write_line(6, "");
            status = 2;
            return;
        }
    }
    constexpr std::array<std::string_view, 4> WRITTEN{"GZ curves written to: ", "GZ curve stats written to: ",
                                                       "GZL curves written to: ", "GZL curve stats written to: "};
    for (std::size_t f = 0; f < 4; ++f) {
        // A file an open failed for was named with its error, not as written.
        if (!blank_name(s.files[f]) && !hull::gz_work().not_written[f]) {
            const std::string_view file = core::significant(s.files[f]);
            core::say_written(file, "(2a)", WRITTEN[f], file);
        }
    }
}

}  // namespace zeview::analyses
