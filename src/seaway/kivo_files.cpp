// kivo_files.cpp: the seaway of the loaded case for the KIVO seaway file, and the KIVO
// files of an interceptor and target animation over an input free surface.
#include <algorithm>
#include <cmath>
#include <string>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/text.hpp"
#include "modules/env_modules.hpp"
#include "seaway/kivo_files.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::seaway {

KivoSeaway CurrentKivoSeaway() {
    const SeawayDefinition& sd = seaway_definition();
    const WaveComponentArrays& w = wave_component_arrays();
    const modules::ADDSEA_DATA& band = modules::addsea_data();
    KivoSeaway k;
    k.ISEA = sd.ISEA;
    k.NWAVES = sd.NWAVES;
    k.SEAPRM = sd.SEAPRM;
    k.band_kind = band.ISEA;
    k.band = band.SPECPAR;
    // NWAVE is clamped to 0..MXWAVE, and first() also stops at the vector's size: NWAVE = 50 with
    // MXWAVE = 40 and 40 stored values gives spans of 40.
    const auto n = static_cast<std::size_t>(std::clamp(sd.NWAVE, 0, w.MXWAVE));
    auto first = [](const std::vector<float>& v, std::size_t m) { return std::span<const float>(v).first(std::min(m, v.size())); };
    k.FREQW = first(w.FREQW, n);
    k.PHASEW = first(w.PHASEW, n);
    k.AMPW0 = first(w.AMPW0, n);
    k.HEADW = first(w.HEADW, n);
    k.WAVEPRM = w.WAVEPRM;
    // A negative NWSC gives empty WSCSTP and WSCFAC spans.
    const auto m = static_cast<std::size_t>(std::max(sd.NWSC, 0));
    k.WSCSTP = std::span<const int>(w.WSCSTP).first(std::min(m, w.WSCSTP.size()));
    k.WSCFAC = first(w.WSCFAC, m);
    k.depth = config::control_data().WDEPTH;
    return k;
}

namespace {

// One unit serves the .jvq, .gt and .mot files in turn, and TIME_UNIT lets .targtime be open at
// the same time as .gt.
constexpr int KIVO_UNIT = 69;
constexpr int TIME_UNIT = 70;
constexpr long long MAXKIVOGRID = 1000000;  // points of the regular display grid of one record

// The grid-mode flags of the INFS module (its check sets at most one of the first three).
struct GridModes {
    // wavez does not count toward any(); it only makes the points mode take z from the incident
    // wave.
    bool points = false, outline = false, regular = false, wavez = false;
    bool any() const { return points || outline || regular; }
};
GridModes grid_modes() {
    const auto& g = modules::infs_data().LINFSGRID;
    return {g[0], g[1], g[2], g[3]};
}

bool open_aux(std::string_view root, std::string_view suffix, int unit, int init) {
    int st = 0;
    core::OPNAUX2(unit, root, suffix, init, st);
    return st == 0;
}

// Used with L for positions and A for angles, matching the scaling of the motion records.
void triple(std::string_view label, const std::array<float, 3>& v, float scale) {
    core::write(KIVO_UNIT, "(a,3e13.5)", label, v[0] * scale, v[1] * scale, v[2] * scale);
}

}  // namespace

bool KivoWordSafe(std::string_view name) {
    // Each name goes into the control file as one argument, so it must be non-empty and not start
    // with '-': "hull_a" passes, while "-x" and "my hull" are refused.
    if (name.empty() || name.front() == '-') return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Blanks, control characters, DEL and either quote character all refuse the name.
        if (u <= ' ' || u == 127 || c == '"' || c == '\'') return false;
    }
    return true;
}

void WriteKivoTargetControl(std::string_view root, float speed, const std::array<float, 3>& motion_origin,
                            const std::array<float, 3>& gshift, const std::array<float, 3>& gorig,
                            const std::array<float, 3>& grot, float L, float g, float A, const InfsFileView& file1,
                            int& status) {
    const modules::INFS_DATA& d = modules::infs_data();
    // With LKIVOGRID off, no file is written and status keeps its incoming value.
    if (!d.LKIVOGRID) return;
    const GridModes modes = grid_modes();
    const std::string_view interceptor = core::significant(d.INFS_INTERCEPTOR_GEOM);
    const std::string_view target = core::significant(d.INFS_TARGET_GEOM);
    // All three names are checked before any file is opened, so a refused name (status -5) leaves
    // no files behind.
    for (const std::string_view word : {root, interceptor, target}) {
        if (!KivoWordSafe(word)) {
            core::write(6, "(2a)", " ERR??? - Name refused for the KIVO control file (one word, no leading -): ",
                        word);
            status = -5;
            return;
        }
    }
    // Velocities are scaled by sqrt(g L): g = 9.81 and L = 100 give about 31.3, so a speed of 0.2
    // is written as about 6.26.
    const float vscale = std::sqrt(g * L);
    const float target_speed = d.entry[0].INFS_SPEED;
    const std::string r(root);
    // Statuses -1 to -4 tell which file failed to open; files written before the failure are kept.
    if (!open_aux(root, ".jvq", KIVO_UNIT, 1)) {
        status = -1;
        return;
    }
    core::write(KIVO_UNIT, "(a)", "! KIVO control file for QDX Simulation");
    core::write(KIVO_UNIT, "(2a)", "!", r);
    if (modes.any()) core::write(KIVO_UNIT, "(3a)", "-gt_new ", r, ".gt");
    core::write(KIVO_UNIT, "(3a)", "-mot ", r, "_int.mot");
    core::write(KIVO_UNIT, "(3a)", "-zema ", interceptor, " -gmirror");
    triple("-gshift ", gshift, L);
    triple("-gorig ", gorig, L);
    triple("-grot ", grot, A);
    triple("-motion_orig ", motion_origin, L);
    core::write(KIVO_UNIT, "(3a)", "-zema ", target, " -gmirror");
    core::write(KIVO_UNIT, "(3a)", "-mot ", r, "_targ.mot");
    // The target's four transforms come from rows 0 to 3 of file 1's header, scaled like the
    // interceptor's.
    triple("-gshift ", file1.header[0], L);
    triple("-gorig ", file1.header[1], L);
    triple("-grot ", file1.header[2], A);
    triple("-motion_orig ", file1.header[3], L);
    core::write_line(KIVO_UNIT, "");
    std::string args = d.INFS_KIVO_ARGS;
    // The user arguments always take a 256-column line, blank-padded or cut.
    args.resize(256, ' ');
    core::write_line(KIVO_UNIT, args);
    core::write(KIVO_UNIT, "(a,e13.6)", " -speed ", vscale * target_speed);
    // The time graph reads the .targtime file, which WriteTargetMotion writes only in the points
    // and outline modes.
    if (modes.points || modes.outline) {
        core::write(KIVO_UNIT, "(3a)", "-graph ", r, ".targtime 2 1 2  0");
        core::write(KIVO_UNIT, "(a)", "-graph_location   -.65 -.85");
        core::write(KIVO_UNIT, "(a)", "-graph_labels -1");
        core::write(KIVO_UNIT, "(a)", "-graph_size 0.001 0.001");
        core::write(KIVO_UNIT, "(a)", "-graph_text_height  .06");
        core::write(KIVO_UNIT, "(a)", "-graph_title  \"Target Grid Time\"");
        core::write(KIVO_UNIT, "(a)", "-graph_value");
    }
    core::close(KIVO_UNIT);
    // The .gt file gets only a comment line here; WriteTargetMotion adds the point records.
    if (modes.any()) {
        if (!open_aux(root, ".gt", KIVO_UNIT, 1)) {
            status = -2;
            return;
        }
        core::write(KIVO_UNIT, "(2a)", "! GT_NEW file for ", r);
        core::close(KIVO_UNIT);
    }
    if (!open_aux(root, "_int.mot", KIVO_UNIT, 1)) {
        status = -3;
        return;
    }
    core::write(KIVO_UNIT, "(2a)", "!Interceptor  Motion for ", r);
    core::write(KIVO_UNIT, "(a,e13.6)", "!Speed ", vscale * speed);
    core::write(KIVO_UNIT, "(a)", "!");
    core::close(KIVO_UNIT);
    if (!open_aux(root, "_targ.mot", KIVO_UNIT, 1)) {
        status = -4;
        return;
    }
    core::write(KIVO_UNIT, "(2a)", "!Target Ship Motion for ", r);
    core::write(KIVO_UNIT, "(a,e13.6)", "!Speed ", vscale * target_speed);
    core::write(KIVO_UNIT, "(a)", "!");
    core::close(KIVO_UNIT);
    // Success is reported only after all four files are written.
    status = 0;
}

namespace {

// The INFS step of a file bracketing t (from 1), 0 when none does; a file of one step
// stands for every time.
int bracketing_step(const InfsFileView& f, float t) {
    // For example, step times 0, 1, 2 and t = 1.5 give 2; t = 2 gives 0, because the last time
    // closes no interval; no steps at all also gives 0.
    const int n = static_cast<int>(f.steps.size());
    if (n == 1) return 1;
    for (int i = 1; i < n; ++i) {
        if (f.steps[static_cast<std::size_t>(i - 1)].time <= t && t < f.steps[static_cast<std::size_t>(i)].time)
            return i;
    }
    return 0;
}

const InfsStepView& step_of(const InfsFileView& f, int it) { return f.steps[static_cast<std::size_t>(it - 1)]; }

// Points a grid holds: ni x |nj| as far as its point storage goes.
long long grid_points(const InfsGridView& gr) {
    // For example, ni = 3 and nj = -4 give 12, or fewer if points holds fewer entries.
    if (gr.ni <= 0 || gr.nj == 0) return 0;
    return std::min(static_cast<long long>(gr.ni) * std::abs(static_cast<long long>(gr.nj)),
                    static_cast<long long>(gr.points.size()));
}

float elevation(float t, float x, float y, const WaveField& wave, float rate, float depth) {
    const std::array<float, 3> p{x, y, 0.0F};
    WaveResults r;
    // The wave is evaluated at a single point at z = 0; an empty eta result gives 0.
    EvalIncidentWave(t, wave, rate, depth, 1, p, 0, 0, r);
    return r.eta.empty() ? 0.0F : r.eta[0];
}

void gt_point(float x, float y, float z, int marker) {
    core::write(KIVO_UNIT, "(3g14.6,f3.0)", x, y, z, static_cast<float>(marker));
}

// The record holds one point with marker -1 in place of the grid points.
void nothing_to_show(bool outline) {
    core::write(KIVO_UNIT, "(i5)", 1);
    core::write(KIVO_UNIT, "(a)", outline ? " 0 0 0 -1" : "0 0 0 -1");
}

}  // namespace

void WriteTargetMotion(std::string_view root, int interval, float dt, float t, float out_time,
                       const std::array<float, 6>& interceptor, float L, float g, float A, const WaveField& wave,
                       float rate, float depth, std::span<const InfsFileView> files, std::array<float, 6>& target,
                       int& status) {
    const modules::INFS_DATA& d = modules::infs_data();
    const GridModes modes = grid_modes();
    // The file count is bounded by NINFS, by the views passed in and by MXINFS.
    const int ninfs = std::clamp(d.NINFS, 0, static_cast<int>(std::min<std::size_t>(files.size(), modules::MXINFS)));
    // The INFS step of each file.
    std::array<int, modules::MXINFS> it{};
    // Other files are stepped only when file 1 has more than one step; if file 1 has one step,
    // their entries stay 0 and they are skipped.
    if (ninfs >= 1 && !files[0].steps.empty()) {
        it[0] = bracketing_step(files[0], t);
        if (files[0].steps.size() != 1) {
            for (int k = 1; k < ninfs; ++k) it[static_cast<std::size_t>(k)] = bracketing_step(files[static_cast<std::size_t>(k)], t);
        }
    }
    // The target ship's motion from file 1.
    const modules::InputFreeSurface& e1 = d.entry[0];
    if (it[0] != 0) {
        const InfsFileView& f = files[0];
        // A one-step file holds one target pose, moved along x by its speed times (t +
        // INFS_SHIFT_TIME).
        if (f.steps.size() == 1) {
            target = f.steps[0].target;
            target[0] += e1.INFS_SPEED * (t + e1.INFS_SHIFT_TIME);
        } else {
            const InfsStepView& a = step_of(f, it[0]);
            const InfsStepView& b = step_of(f, it[0] + 1);
            // Linear interpolation between the bracketing steps: times 1 and 2 with t = 1.25 give
            // frac = 0.25.
            const float frac = (t - a.time) / (b.time - a.time);
            for (std::size_t k = 0; k < 6; ++k) target[k] = a.target[k] + frac * (b.target[k] - a.target[k]);
        }
    }
    auto open_append = [&](std::string_view suffix, int unit) {
        int st = 0;
        core::OPNAUX2(unit, root, suffix, 0, st);
        // Each open overwrites status, so after this function it holds the result of the last open
        // attempted.
        status = st;
        return st == 0;
    };
    if (open_append("_targ.mot", KIVO_UNIT)) {
        if (it[0] != 0) {
            core::write(KIVO_UNIT, "(7e14.6)", out_time, target[0] * L, target[1] * L, target[2] * L, target[3] * A,
                        target[4] * A, target[5] * A);
        } else {
            // Without a bracketing step, -42 is written in each of the six motion fields.
            core::write(KIVO_UNIT, "(e14.6,6i4)", out_time, -42, -42, -42, -42, -42, -42);
        }
        core::close(KIVO_UNIT);
    }
    if (open_append("_int.mot", KIVO_UNIT)) {
        core::write(KIVO_UNIT, "(7e14.6)", out_time, interceptor[0] * L, interceptor[1] * L, interceptor[2] * L,
                    interceptor[3] * A, interceptor[4] * A, interceptor[5] * A);
        core::close(KIVO_UNIT);
    }
    // Without a grid mode, only the two motion files are written.
    if (!modes.any()) return;
    // .gt is opened before .targtime, so both units are open together until .targtime is closed
    // below; .targtime is written even when .gt failed to open.
    const bool gt = open_append(".gt", KIVO_UNIT);
    // The INFS time of the step in use; left out when no step brackets t.
    if ((modes.points || modes.outline) && it[0] != 0 && open_append(".targtime", TIME_UNIT)) {
        // The INFS step time is converted with sqrt(L/g), the inverse of the velocity scale.
        core::write_list(TIME_UNIT, t, std::sqrt(L / g) * step_of(files[0], it[0]).time);
        core::close(TIME_UNIT);
    }
    if (!gt) return;
    // A file of one step drifts at its speed.
    auto drift = [&](int k) {
        const InfsFileView& f = files[static_cast<std::size_t>(k)];
        return f.steps.size() == 1 ? d.entry[static_cast<std::size_t>(k)].INFS_SPEED * t : 0.0F;
    };
    if (modes.outline) {
        // Boundary vertices are summed over every file's step first, because the record starts
        // with its point count.
        long long count = 0;
        for (int k = 0; k < ninfs; ++k) {
            if (it[static_cast<std::size_t>(k)] == 0) continue;
            for (const InfsGridView& gr : step_of(files[static_cast<std::size_t>(k)], it[static_cast<std::size_t>(k)]).grids)
                count += static_cast<long long>(gr.boundary.size());
        }
        if (count == 0) {
            nothing_to_show(true);
        } else {
            core::write(KIVO_UNIT, "(i5)", static_cast<int>(std::min<long long>(count, 2000000000)));
            for (int k = 0; k < ninfs; ++k) {
                if (it[static_cast<std::size_t>(k)] == 0) continue;
                const float dx = drift(k);
                for (const InfsGridView& gr : step_of(files[static_cast<std::size_t>(k)], it[static_cast<std::size_t>(k)]).grids) {
                    for (std::size_t v = 0; v < gr.boundary.size(); ++v)
                        gt_point((gr.boundary[v][0] + dx) * L, gr.boundary[v][1] * L, 0.0F, v == 0 ? 0 : 1);
                }
            }
        }
    } else if (modes.points) {
        if (it[0] == 0) {
            nothing_to_show(false);
        } else {
            // The points mode shows file 1's grids only.
            const InfsStepView& stp = step_of(files[0], it[0]);
            long long count = 0;
            for (const InfsGridView& gr : stp.grids) count += grid_points(gr);
            core::write(KIVO_UNIT, "(i5)", static_cast<int>(std::min<long long>(count, 2000000000)));
            const float dx = drift(0);
            for (const InfsGridView& gr : stp.grids) {
                const long long n = grid_points(gr);
                const int nj = std::abs(gr.nj);
                for (long long p = 0; p < n; ++p) {
                    // i runs fastest: with ni = 3, p = 2 is i = 3, j = 1, which ends a row and
                    // gets marker 5; the last point gets 6, and every other point 4.
                    const int i = static_cast<int>(p % gr.ni) + 1, j = static_cast<int>(p / gr.ni) + 1;
                    const std::array<float, 6>& q = gr.points[static_cast<std::size_t>(p)];
                    const float x = q[0] + dx, y = q[1];
                    const float z = modes.wavez ? elevation(t, x, y, wave, rate, depth) : q[2];
                    const int marker = p == n - 1 || (i == gr.ni && j == nj) ? 6 : i == gr.ni ? 5 : 4;
                    gt_point(x * L, y * L, z * L, marker);
                }
            }
        }
    } else if (it[0] == 0) {
        nothing_to_show(false);
    } else {
        const int nx = d.INFS_KIVO_NX, ny = d.INFS_KIVO_NY;
        const long long count = static_cast<long long>(nx) * ny;
        // At least 2 x 2 points are needed for the spacings below to divide by nx - 1 and ny - 1.
        if (nx < 2 || ny < 2 || count > MAXKIVOGRID) {
            // A grid the check let through that would not fit a record.
            core::write(6, "(a,i6,a,i6)", " ERR??? - KIVO display grid refused: NX=", nx, " NY=", ny);
            nothing_to_show(false);
        } else {
            // The grid is centred on the interceptor, offset by the configured centre.
            const float xc = d.INFS_KIVO_CX + interceptor[0], yc = d.INFS_KIVO_CY + interceptor[1];
            const float dy = d.INFS_KIVO_SY / static_cast<float>(ny - 1);
            const float s = d.INFS_KIVO_SX / static_cast<float>(nx - 1);
            const float adv = static_cast<float>(interval) * e1.INFS_SPEED * dt;
            // Whole cells of the advance (or whole fractions of it); no advance keeps the nominal spacing.
            float dx = s;
            if (adv != 0.0F && std::isfinite(adv)) {
                // For example, s = 2 with adv = 0.7 rounds 2.857 to 3 and gives dx = 2.1; s = 0.3
                // with adv = 1 rounds 3.33 to 3 and gives dx = 0.333; s = 2 with adv = 0.5 keeps
                // dx = 2.
                dx = s > adv ? adv * static_cast<float>(core::NINTR(s / adv))
                             : adv / static_cast<float>(std::max(core::NINTR(adv / s), 1));
            }
            core::write_list(KIVO_UNIT, static_cast<int>(count));
            for (int i = 1; i <= nx; ++i) {
                const float x = xc - static_cast<float>(nx - 1) * dx / 2.0F + static_cast<float>(i - 1) * dx;
                for (int j = 1; j <= ny; ++j) {
                    const float y = yc - d.INFS_KIVO_SY / 2.0F + static_cast<float>(j - 1) * dy;
                    // Here j runs fastest, so marker 5 ends each column of y values and 6 marks
                    // the final point.
                    const int marker = j == ny ? (i == nx ? 6 : 5) : 4;
                    gt_point(x * L, y * L, elevation(t, x, y, wave, rate, depth) * L, marker);
                }
            }
        }
    }
    // Closes .gt on every path that opened it.
    core::close(KIVO_UNIT);
}

}  // namespace zeview::seaway
