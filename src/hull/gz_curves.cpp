// gz_curves.cpp: CalcGZCurves, the righting-arm curves of one time step: the hull placed at
// the step's attitude in the step's wave, turned to each imposed heel or trim angle,
// rebalanced, and its arm, statistics and files.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/command_files.hpp"
#include "core/files.hpp"
#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/interrupts.hpp"
#include "core/text.hpp"
#include "core/vecmat.hpp"
#include "hull/gz.hpp"
#include "hull/messages.hpp"
#include "seaway/wave_grids.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

constexpr float DEG = 57.29578F;  // degrees per radian
constexpr std::array<int, 6> UNITS{60, 61, 60, 61, 62, 63};

// The open messages of the six files: at the first step, at a later step.
constexpr std::array<std::array<core::ErrorText, 2>, 6> OPEN_FAILED{{
    {"ERRGZSTAB02 - ERROR opening GZ curve output file:", "ERRGZSTAB02 - ERROR re-opening GZ curve output file:"},
    {"ERRGZSTAB02 - ERROR opening GZ stats output file:", "ERRGZSTAB02 - ERROR re-opening GZ stats output file:"},
    {"ERRGZSTAB02 - ERROR opening GZL stability output file:",
     "ERRGZSTAB02 - ERROR re-opening GZL stability output  file:"},
    {"ERRGZSTAB02 - ERROR opening GZL stability output file:",
     "ERRGZSTAB02 - ERROR re-opening GZL stability output file:"},
    {"ERRGZSTAB02 - ERROR opening GM/volume output file:", "ERRGZSTAB02 - ERROR re-opening GM/Volume output file:"},
    {"ERRGZSTAB02 - ERROR opening GZ waterline output file:",
     "ERRGZSTAB02 - ERROR re-opening GZ waterline output file:"},
}};

// The interpolation grid is switched off however the step ends.
struct InterpGridOff {
    bool on = false;
    ~InterpGridOff() {
        if (on) seaway::ResetIncidentWaveInterp();
    }
};

// The files of one part of the step (heel or trim), open on their fixed units. A record of
// these files is a step: what the step writes on them is gathered, and at the part's end
// each file's records go out as one statement and the file is closed, all with interrupts
// held, so that a run stopped by a signal leaves every file at the same whole step. A step
// that lost a value to its field reaches none of them: they end at the part's last whole
// step, and the analysis ends there.
struct PartFiles {
    int part = 0;  // 0 heel, 1 trim
    int k = 0;     // the step
    std::array<bool, 6> open{};
    std::unique_ptr<core::WholeStep> records;
    int unit(int f) const { return open[static_cast<std::size_t>(f - 1)] ? UNITS[static_cast<std::size_t>(f - 1)] : 0; }
    void gather() {
        std::vector<int> units;
        for (std::size_t f = 0; f < 6; ++f)
            if (open[f]) units.push_back(UNITS[f]);
        records = std::make_unique<core::WholeStep>(units);
    }
    ~PartFiles() {
        const core::InterruptsHeld held;
        GZWork& w = gz_work();
        if (records) {
            int& last = w.last_whole[static_cast<std::size_t>(part)];
            if (records->put(last)) {
                last = k;
            } else {
                w.lost_step = true;
            }
            records.reset();
        }
        for (std::size_t f = 0; f < 6; ++f)
            if (open[f]) core::FREEUNIT(UNITS[f]);
    }
};

// Opens the files `which` of the settings, with their headers at the first step, from there
// on gathering what the step writes on them; false after an open failed (the others that
// opened stay open until the part ends).
bool open_files(const GZSettings& s, int k, std::initializer_list<int> which, PartFiles& files) {
    const bool first = k == s.GZSTABSTEPS[0];
    bool ok = true;
    for (const int f : which) {
        const std::string& raw = s.files[static_cast<std::size_t>(f - 1)];
        if (raw.find_first_not_of(" \t") == std::string::npos) continue;
        const int i0 = core::FIRSTNB(raw), i1 = core::LASTNB(raw);
        const std::string name = raw.substr(static_cast<std::size_t>(i0 - 1), static_cast<std::size_t>(i1 - i0 + 1));
        int status = 0;
        core::OPNFIXED(UNITS[static_cast<std::size_t>(f - 1)], name, first ? 1 : 0, status);
        if (status != 0) {
            gz_work().not_written[static_cast<std::size_t>(f - 1)] = true;
            core::write(s.msgunit, msg::GZ_OPEN_FAILED, OPEN_FAILED[static_cast<std::size_t>(f - 1)][first ? 0 : 1],
                        name);
            ok = false;
            continue;
        }
        files.open[static_cast<std::size_t>(f - 1)] = true;
    }
    files.k = k;
    if (first) gz_work().last_whole[static_cast<std::size_t>(files.part)] = 0;
    // The headers stand in the files whatever the first step brings.
    for (const int f : which) {
        if (first && files.unit(f) > 0) WriteGZHeader(files.unit(f), f);
    }
    files.gather();
    return ok;
}

// Copies the configuration's geometry into `to` (within the work copy's room).
void copy_geometry(const HullGeometry& g, HullWorkCopy& to) {
    to.ncomp = std::clamp(g.ncomp, 0, config::MAXCMP);
    for (int c = 0; c < to.ncomp; ++c) {
        const auto ic = static_cast<std::size_t>(c);
        to.KWL[ic] = ic < g.KWL.size() ? g.KWL[ic] : 0;
        to.KSTA[ic] = ic < g.KSTA.size() ? g.KSTA[ic] : 0;
        to.KCTYPE[ic] = ic < g.KCTYPE.size() ? g.KCTYPE[ic] : 0;
        if (ic < g.XYZ.size()) to.XYZ[ic] = g.XYZ[ic];
    }
    to.nnode = std::clamp(g.nnode, 0, std::min(config::MAXFEG, static_cast<int>(g.nodes.size())));
    std::copy_n(g.nodes.begin(), to.nnode, to.nodes.begin());
    to.nelem = std::clamp(g.nelem, 0, std::min(config::MAXFEG, static_cast<int>(g.elements.size())));
    std::copy_n(g.elements.begin(), to.nelem, to.elements.begin());
}

// to = t + A (from - c) for every node and grid point of every component (`from` is a work
// copy of this analysis, never the configuration's geometry).
void transform_geometry(HullWorkCopy& from, HullWorkCopy& to, const Vec3& c, const std::array<float, 9>& A,
                        const Vec3& t) {
    to.ncomp = from.ncomp;
    to.nnode = from.nnode;
    to.nelem = from.nelem;
    auto xf = [&](const float* p, float* q) {
        const float d0 = p[0] - c[0], d1 = p[1] - c[1], d2 = p[2] - c[2];
        q[0] = t[0] + A[0] * d0 + A[3] * d1 + A[6] * d2;
        q[1] = t[1] + A[1] * d0 + A[4] * d1 + A[7] * d2;
        q[2] = t[2] + A[2] * d0 + A[5] * d1 + A[8] * d2;
    };
    for (int ic = 0; ic < from.ncomp; ++ic) {
        const auto k = static_cast<std::size_t>(ic);
        to.KWL[k] = from.KWL[k];
        to.KSTA[k] = from.KSTA[k];
        to.KCTYPE[k] = from.KCTYPE[k];
        const int ns = std::clamp(from.KSTA[k], 0, config::MAXSTA), nw = std::clamp(from.KWL[k], 0, config::MAXWL);
        config::ComponentPoints& P = from.XYZ[k];  // our own copy: its points are there
        config::ComponentPoints& Q = to.XYZ[k];
        for (int w = 1; w <= nw; ++w) {
            const float* p = &P(1, 1, w);
            float* q = &Q(1, 1, w);
            for (int j = 0; j < ns; ++j) xf(p + 3 * j, q + 3 * j);
        }
    }
    for (int n = 0; n < from.nnode; ++n) {
        const auto k = static_cast<std::size_t>(n);
        xf(from.nodes[k].data(), to.nodes[k].data());
    }
    std::copy_n(from.elements.begin(), from.nelem, to.elements.begin());
}

// The evaluations of the step: dynamic (the step's wave, ship-fixed panels placed by
// T1 = R, the yaw and the position) and static (calm water, the geometry as given).
struct StepContext {
    const GZSettings* s = nullptr;
    const GZStep* step = nullptr;
    const WaveInput* wave = nullptr;
    Placing place;
};

bool evaluate_dynamic(const HullGeometry& g, const Vec3& ref, bool derivatives, Load6& load, HeaveRollPitch& deriv,
                      void* context) {
    const auto& c = *static_cast<const StepContext*>(context);
    int status = 0;
    HSBodyPanelization(c.s->msgunit, 0, ref, 1, derivatives ? 1 : 0, Vec3{}, c.place, g, true, SectionSet{},
                       SectionSet{}, c.step->time, 1.0F, *c.wave, load, deriv, false, status);
    return status == 0;
}

bool evaluate_static(const HullGeometry& g, const Vec3& ref, Load6& load, int msgunit) {
    WaveInput calm;
    calm.field.ISEA = 0;
    calm.field.NWAVE = 0;
    HeaveRollPitch deriv{};
    int status = 0;
    HSBodyPanelization(msgunit, 0, ref, 1, 0, Vec3{}, Placing{}, g, true, SectionSet{}, SectionSet{}, 0.0F, 1.0F,
                       calm, load, deriv, false, status);
    return status == 0;
}

// Volume quantities of the unturned hull, from FHSV (which writes the waterline records to
// `uwl` when it is open): waterplane area, volume, centre of buoyancy and GM from them.
struct VolumeQuantities {
    float A = 0.0F, V = 0.0F, xB = 0.0F, zB = 0.0F, gm = 0.0F;
};
VolumeQuantities volume_quantities(const StepContext& ctx, const Vec3& R, int uwl, float L) {
    FHSVResult r;
    int st = 0;
    FHSV(ctx.s->msgunit, 2, 0, R, 1, ctx.place, gz_work().placed.view(), true, ctx.step->time, 1.0F, *ctx.wave, r, 0,
         uwl, L, st);
    VolumeQuantities q;
    q.A = r.w[0];
    q.V = r.volume;
    q.xB = r.centre_of_buoyancy[0];
    q.zB = r.centre_of_buoyancy[2];
    const float yc = q.A > 0.0F ? r.w[4] / q.A : 0.0F;
    const float BM = q.V > 0.0F ? (r.w[3] - q.A * yc * yc) / q.V : 0.0F;
    q.gm = q.zB + BM - ctx.step->position[2];
    return q;
}

// What an imposed angle gives: its arm, no value (the angle is dropped), or the end of
// the analysis (an evaluation failed).
enum class AngleResult { Arm, Dropped, Failed };

// The placed hull turned to `angle` (degrees) about R = b.ref, balanced when the mode asks,
// and its arm from one more evaluation with moments about R itself: the balancing took them
// about R carried down by its sinkage, which in a wave with a side force would shift the
// arm by s Fy / Fz. An angle without a value is named on the console and in the curves file.
AngleResult arm_at_angle(bool heel, float angle, int mode, GZBalance& b, StepContext& ctx, int ucurve, float& arm) {
    GZWork& w = gz_work();
    const Vec3& R = b.ref;
    const int msgunit = ctx.s->msgunit, k = ctx.step->k;
    // The turned geometry, from the placed one.
    const float ca = std::cos(angle * PI / 180.0F), sa = std::sin(angle * PI / 180.0F);
    const std::array<float, 9> H = heel ? std::array<float, 9>{1, 0, 0, 0, ca, sa, 0, -sa, ca}
                                        : std::array<float, 9>{ca, 0, -sa, 0, 1, 0, sa, 0, ca};
    transform_geometry(w.placed, w.turned, R, H, R);
    Load6 load{};
    int result = GZ_BALANCED;
    if (mode > 0) {
        if (!heel) b.a = 0.0F;  // the heel of the trim curve restarts at every angle
        result = BalanceHull(b, w.turned, evaluate_dynamic, &ctx, load);
        if (result == GZ_EVALUATION_FAILED) return AngleResult::Failed;
        // Messages are for the user at the console; the file keeps only its table and
        // names the angles that have no value.
        if (result == GZ_ZERO_DERIVATIVE) core::write(msgunit, msg::GZ_MESSAGE, "ERROR - dbuoyfdz=0.0");
        if (result == GZ_SINGULAR) core::write(msgunit, msg::GZ_MESSAGE, "ERROR - singular matrix in balancing iteration");
        if (result == GZ_NOT_CONVERGED) {
            core::write(msgunit, msg::GZ_NOT_CONVERGED,
                        heel ? "WARNING - sinkage/trim did not converge for heel="
                             : "WARNING - sinkage/heel did not converge for pitch=",
                        angle, " at time step=", k);
        }
    }
    bool dropped = result != GZ_BALANCED;
    HeaveRollPitch deriv{};
    if (!dropped && !evaluate_dynamic(w.turned.view(), R, false, load, deriv, &ctx)) return AngleResult::Failed;
    if (!dropped && !(load[2] > 0.0F)) {
        // No vertical force, no arm: the angle is dropped as an unbalanced one. The message is
        // composed, so its failure is noted here.
        core::note_failure();
        core::write(msgunit, msg::GZ_NOT_CONVERGED, std::string(msg::GZ_NO_FORCE.text()) + (heel ? "heel=" : "pitch="), angle,
                    " at time step=", k);
        dropped = true;
    }
    if (dropped) {
        if (ucurve > 0) {
            core::write(ucurve, msg::GZ_NO_VALUE, heel ? "No value at heel=" : "No value at pitch=", angle,
                        " at time step=", k);
        }
        return AngleResult::Dropped;
    }
    arm = (heel ? load[3] : load[4]) / (-load[2]);
    return AngleResult::Arm;
}

// One curve (1 heel, 2 trim) of the step; false when the analysis cannot go on.
bool one_curve(int curve, const GZSettings& s, const GZStep& step, const GZHull& hull, StepContext& ctx,
               const GZScales& sc) {
    GZWork& w = gz_work();
    const bool heel = curve == 1;
    const int k = step.k;
    const float L = sc.LENOUT;
    const float tf = std::sqrt(sc.LENOUT / sc.GRAVOUT);
    const float ff = sc.RHOOUT * sc.GRAVOUT * L * L * L;
    const float mf = ff * L;
    const float time = step.time * tf;
    const float lhull = step.xmax - step.xmin;
    const Vec3 R{hull.G[0], hull.G[1], step.position[2]};

    PartFiles files;
    files.part = heel ? 0 : 1;
    const bool opened = heel ? open_files(s, k, {1, 2, 5, 6}, files) : open_files(s, k, {3, 4}, files);
    if (!opened) return true;  // the part is skipped for this step
    const int ucurve = files.unit(heel ? 1 : 3), ustats = files.unit(heel ? 2 : 4);
    const int ugm = heel ? files.unit(5) : 0, uwl = heel ? files.unit(6) : 0;

    std::array<float, 6> pos_out{};
    for (int i = 0; i < 3; ++i) pos_out[static_cast<std::size_t>(i)] = step.position[static_cast<std::size_t>(i)] * L;
    for (int i = 3; i < 6; ++i) pos_out[static_cast<std::size_t>(i)] = step.position[static_cast<std::size_t>(i)] * DEG;
    if (ucurve > 0) WriteGZTimeStep(ucurve, curve, k, time, pos_out);

    // The target: the unturned hull in the step's wave, or in calm water as given.
    const int option = heel ? s.GZSTABBAL : s.GZLSTABBAL;
    int mode = (option == 3 || option == 4) ? option - 2 : option;
    if (!heel && hull.half == 1 && mode == 2) mode = 1;
    Load6 target{};
    HeaveRollPitch deriv{};
    const bool ok = option <= 2 ? evaluate_dynamic(w.placed.view(), R, false, target, deriv, &ctx)
                                : evaluate_static(w.source.view(), hull.G, target, s.msgunit);
    if (!ok) {
        core::write(s.msgunit, "(a)", msg::GZ_BUOYANCY_ERROR);
        core::write(s.msgunit, "(a)", heel ? "LOGIC ERROR #2 in GZ calculation" : "LOGIC ERROR #2 in GZL calculation");
        return false;
    }
    if (ucurve > 0) {
        WriteGZForces(ucurve, std::array<float, 6>{target[0] * ff, target[1] * ff, target[2] * ff, target[3] * mf,
                                                   target[4] * mf, target[5] * mf});
    }
    if (target[2] <= 0.0F) {
        core::write(s.msgunit, "(a)", msg::GZ_BUOYANCY_ZERO);
        core::write(s.msgunit, "(a)", heel ? "LOGIC ERROR #3 in GZ calculation" : "LOGIC ERROR #3 in GZL calculation");
        return false;
    }

    const VolumeQuantities vq = ugm > 0 || uwl > 0 ? volume_quantities(ctx, R, uwl, L) : VolumeQuantities{};

    const int n = heel ? s.GZSTABNHEEL : s.GZLSTABNTRIM;
    const float amax = heel ? s.GZSTABMHEEL : s.GZLSTABMTRIM;
    bool fatal = false;
    for (int side = 0; side < 2 && !fatal; ++side) {
        int& count = w.count[static_cast<std::size_t>(side)];
        auto& table = w.curve[static_cast<std::size_t>(side)];
        count = 0;
        GZBalance b{curve, mode, R, target, lhull};  // no sinkage or second rotation carried yet
        for (int i = 0; i <= n && i <= MAXGZANG; ++i) {
            const float frac = static_cast<float>(i) / static_cast<float>(n);
            const float angle = side == 0 ? amax * frac : -amax * frac;
            ++count;
            table[static_cast<std::size_t>(count - 1)][0] = angle;
            float arm = 0.0F;
            const AngleResult r = arm_at_angle(heel, angle, mode, b, ctx, ucurve, arm);
            if (r == AngleResult::Failed) return false;
            if (r == AngleResult::Dropped) {
                --count;  // its entry is taken by the next angle
                if (i == 0) {
                    fatal = true;
                    break;
                }
                continue;
            }
            table[static_cast<std::size_t>(count - 1)][1] = arm;
        }
    }
    if (fatal) {
        if (ucurve > 0) core::write(ucurve, "(a)", heel ? "Fatal error calculating GZ curve" : "Fatal error calculating GZL curve");
        if (ustats > 0) WriteGZStatsLine(ustats, time, GZStatistics{}, 0.0F);
        if (ugm > 0) WriteGZVolumeLine(ugm, time, 0, 0, 0, 0, 0, 0, 0);
        return true;
    }
    std::array<std::vector<std::array<float, 2>>, 2> out;
    for (std::size_t side = 0; side < 2; ++side) {
        for (int e = 0; e < w.count[side]; ++e) {
            const auto& entry = w.curve[side][static_cast<std::size_t>(e)];
            out[side].push_back({entry[0], entry[1] * L});
        }
    }
    const GZStatistics st = GZCurveStatistics(out[0], out[1]);
    if (ucurve > 0) WriteGZCurveBlock(ucurve, curve, st, out[0], out[1]);
    if (ustats > 0) WriteGZStatsLine(ustats, time, st, step.position[heel ? 3 : 4] * DEG);
    if (ugm > 0) WriteGZVolumeLine(ugm, time, vq.gm * L, st.gm, vq.V * L * L * L, target[2] * L * L * L, vq.xB * L,
                                   vq.zB * L, vq.A * L * L);
    return true;
}

}  // namespace

void CalcGZCurves(const GZSettings& s, const GZStep& step, const GZHull& hull, const WaveInput& wave,
                  const GZScales& scales, int& status) {
    status = 0;
    const auto& r = s.GZSTABSTEPS;
    if (r[0] < 1 || step.k < r[0] || step.k > r[1] || r[2] == 0 || (step.k - r[0]) % r[2] != 0) return;
    GZWork& w = gz_work();

    InterpGridOff grid;
    if (s.GZSTABINTW > 0) {
        seaway::SetIncidentWaveInterpOptions(0, 0, 0.0F, 0.0F);
        grid.on = true;
        seaway::SetupIncidentWaveInterpHS(s.GZSTABINTW, step.time, wave.field, wave.rate, wave.depth,
                                          {step.position[0], step.position[1]}, step.xmin, step.xmax);
    }

    // The hull as given, a half hull completed by its mirror image in the work copy.
    copy_geometry(hull.g, w.source);
    if (hull.half == 1) {
        if (2 * w.source.ncomp > config::MAXCMP || 2 * w.source.nelem > config::MAXFEG ||
            2 * w.source.nnode > config::MAXFEG) {
            core::write(s.msgunit, "(a)",
                        2 * w.source.ncomp > config::MAXCMP ? msg::GZ_HALF_MAXCMP : msg::GZ_HALF_MAXFEG);
            core::write(s.msgunit, "(a)", msg::GZ_HALF_STOP);
            status = 1;
            return;
        }
        std::vector<std::string> names(config::MAXCMP);
        std::vector<int> i0(config::MAXCMP), group(config::MAXCMP, 1), origin(config::MAXCMP);
        std::vector<float> r0(config::MAXCMP);
        const std::array<int, 1> reflect{1};
        int st = 0;
        HullWorkCopy& h = w.source;
        config::CHKCMP(s.msgunit, 0, h.ncomp, h.KWL, h.KSTA, h.XYZ, names, h.nnode, h.nelem, h.elements, h.nodes,
                       h.KCTYPE, i0, i0, r0, i0, i0, r0, group, reflect, origin, st);
        if (st != 0) {
            core::write(s.msgunit, "(a)", msg::GZ_REFLECT_STOP);
            status = 1;
            return;
        }
    }

    // Placed at the step's heave, roll and pitch with the centre of gravity on R.
    const Vec3 R{hull.G[0], hull.G[1], step.position[2]};
    transform_geometry(w.source, w.placed, hull.G, step.M, R);

    StepContext ctx;
    ctx.s = &s;
    ctx.step = &step;
    ctx.wave = &wave;
    ctx.place.local = true;
    ctx.place.t1 = R;
    ctx.place.m = step.Y;
    ctx.place.t2 = {step.position[0], step.position[1], step.position[2]};

    w.lost_step = false;
    if (s.GZSTABNHEEL != 0 && (!one_curve(1, s, step, hull, ctx, scales) || w.lost_step)) {
        status = 1;
        return;
    }
    if (s.GZLSTABNTRIM != 0 && (!one_curve(2, s, step, hull, ctx, scales) || w.lost_step)) status = 1;
}

}  // namespace zeview::hull
