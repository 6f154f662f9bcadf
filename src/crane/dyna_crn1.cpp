// dyna_crn1.cpp: DYNA_CRN1, one ship step of the crane and cargo model: the sub-steps with
// the control law, the boom tips and the Runge-Kutta step of the cable and cargo, then the
// tension on the ship and the step's records of the crane files.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/series.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"
#include "crane/ship_motion.hpp"

namespace zeview::crane {
namespace {

constexpr float DEG_PER_RAD = 57.295776f;
constexpr float UNSTABLE_ACCEL = 1.0e10f;
// A tension of one of several cables below this share of the weight (the rounding of their
// shared load lies far within) would push.
constexpr float PUSH_TOL = 1.0e-4f;
// The classical Runge-Kutta step follows an oscillation only while its rate x step stays
// below 2 sqrt(2); a sub-step to ask for aims at 2.
constexpr float RK4_OSCILLATION_LIMIT = 2.8284271f;
constexpr float RK4_OSCILLATION_AIM = 2.0f;
// The most one step writes to one crane file: the geometry file's count line and its point
// list of lines of 46 characters.
constexpr std::size_t STEP_RECORD_BYTES = 4 + 46 * static_cast<std::size_t>(MAXCRNPT);
// A hanging boat's sub-step: the water's fastest mode at most this many radians a part, and
// a part across a break of the water's load halved at most this many times.
constexpr float WATER_RADIANS_A_PART = 1.0f;
constexpr int WATER_HALVINGS = 6;
// The laws of a hanging boat's load that a stage met, a bit each: the water's three
// (HangingBoatWaterLaw), the hull wholly under the water or not, an elastic cable taut or
// slack.
constexpr unsigned WATER_LAWS = 7U;
constexpr unsigned HULL_UNDER = 8U, HULL_NOT_UNDER = 16U;
constexpr unsigned CABLE_TAUT = 32U, CABLE_SLACK = 64U;
// One elastic cable's sub-step that gains energy is halved where it gains, at most this
// many times; the gain a part may keep, per unit of the energy's scale (the cargo's motion
// and strain, and a cable's length of height).
constexpr int SNAP_DEPTH = 16;
constexpr double SNAP_GAIN = 1.0e-6;


// The control law of one sub-step (dt in the run's units).
void control_law(CRANE_DATA& d, float tn, float dt) {
    const auto n = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 0, MAXCBL));
    const LimitPairs limit(d.CRANE_LIMIT);
    switch (d.CRANE_ICNTRL) {
    case 1: {
        std::array<float, MAXCTRL> target{};
        bool found = false;
        const int nctrl = std::clamp(d.CRANE_NCTRL, 0, 5);
        for (int r = 0; r < std::clamp(d.CRANE_NBANG, 0, MXBANG); ++r) {
            const auto& row = d.CRANE_BANG[static_cast<std::size_t>(r)];
            if (row[0] > tn) continue;
            found = true;
            for (int c = 0; c < nctrl; ++c) target[static_cast<std::size_t>(c)] = row[static_cast<std::size_t>(c) + 1];
        }
        if (!found) return;
        for (std::size_t c = 0; c < n; ++c)
            CRNCTL_TARGET(dt, d.CRANE_LBOOM[c], target, d.CRANE_RTLIM, d.CRANE_ACLIM, d.CRANE_RBASE0[c],
                          d.CRANE_RTIP[c], d.CRANE_RTIP0[c], d.CRANE_DLCBL[c], d.CRANE_CTRL, d.CRANE_CTRLRT);
        return;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
        auto law = d.CRANE_ICNTRL == 2   ? CRNCTL_SLEWLUFF2
                   : d.CRANE_ICNTRL == 3 ? CRNCTL_TROLLEY
                   : d.CRANE_ICNTRL == 4 ? CRNCTL_LUFF
                                         : CRNCTL_SLEWLUFF;
        std::array<float, MAXCTRL> command = d.CRANE_CTRL;
        for (std::size_t c = 0; c < n; ++c) {
            if (d.CRANE_ICNTRL == 3) command = d.CRANE_CTRL;
            law(dt, d.CRANE_LBOOM[c], command, d.CRANE_ACLIM, limit, d.CRANE_RBASE0[c], d.CRANE_RTIP[c],
                d.CRANE_RTIP0[c], d.CRANE_DLCBL[c], d.CRANE_CTRLRT);
        }
        d.CRANE_CTRL = command;
        return;
    }
    default:
        return;
    }
}

// The crane point list of the step, for the geometry file.
void build_points(CRANE_DATA& d, std::span<const float> P, const M3& R, const M3& RT, const CraneScales& sc) {
    // The figures' unit system and ship length come from the run's own dimensional data.
    const int system = crane_unit_system(sc.GRAVIN);
    d.npoints = 0;
    const auto n = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 0, MAXCBL));
    for (std::size_t c = 0; c < n; ++c)
        CRNGEOM(P.first(3), R, RT, d.CRANE_XBASE[c], d.CRANE_XTIP[c], d.CRANE_LBOOM[c], d.CRANE_XATPT[c],
                d.CRANE_GTOPT, d.npoints, MAXCRNPT, d.points, system, sc.LENIN);
    CRNGEOM_CARGO(d.CRANE_XCARGO, d.CRANE_ACARGO, d.CRANE_GTOPT, d.npoints, 0, d.points, system, sc.LENIN);
    if (d.CRANE_ICNTRL >= 3 && d.CRANE_ICNTRL <= 5 && d.npoints < MAXCRNPT - 3) {
        auto add = [&d](const std::array<float, 4>& e) { d.points[static_cast<std::size_t>(d.npoints++)] = e; };
        add({1.0f, 0.0f, 0.0f, -2.0f});
        if (d.CRANE_PHASE == 5) {
            // A line from the hook across and down to the boat's attachment point.
            const Vec3 H = BoatHookPoint(d), A = BoatAttachmentPoint(d);
            add({H[0], H[1], H[2], 0.0f});
            add({A[0], A[1], H[2], 1.0f});
            add({A[0], A[1], A[2], 1.0f});
        } else {
            for (int i = 0; i < 3; ++i) add({0.0f, 0.0f, 0.0f, -1.0f});
        }
    }
}

// One step's records of the four files, in output units, before they are written.
struct StepRecords {
    std::array<float, 10> motion{};
    std::array<float, 7> cargo{}, force{};
    int force_values = 0;  // 7, 2 (CRANE_IFRC 0) or none
    std::span<const std::array<float, 4>> points;  // as stored: coordinates times `length`
    float length = 1.0f;

    bool finite() const {
        const auto all = [](std::span<const float> v) {
            return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
        };
        bool ok = all(motion) && all(cargo) && all(std::span<const float>(force).first(static_cast<std::size_t>(force_values)));
        for (const auto& e : points)
            ok = ok && std::isfinite(e[0] * length) && std::isfinite(e[1] * length) && std::isfinite(e[2] * length);
        return ok;
    }
};

// The step's records of the crane files (dimensional, output units of `sc`); false, with
// nothing written, when a value is past what the files can hold (the geometry has left
// single precision's range).
bool write_records(CRANE_DATA& d, float t, std::span<const float> P, const M3& R, const M3& RT, int nrec,
                   std::span<const CraneForceRecord> records, int first_record,
                   const std::array<Vec3, MAXCBL>& tension, const Vec3& cargo_from_tip, std::span<const int> units,
                   const CraneScales& sc) {
    const float L = sc.LENOUT;
    const float time = t * std::sqrt(sc.LENOUT / sc.GRAVOUT);
    const float fscale = sc.RHOOUT * sc.GRAVOUT * L * L * L;
    StepRecords out;
    out.motion[0] = out.cargo[0] = out.force[0] = time;
    for (std::size_t i = 0; i < 3; ++i) {
        out.motion[1 + i] = (d.CRANE_XTIP[0][i] + P[i]) * L;
        out.motion[4 + i] = cargo_from_tip[i] * L;
        out.motion[7 + i] = d.CRANE_ACARGO[i] * sc.ANGOUT;
        out.cargo[1 + i] = d.CRANE_XCARGO[i] * L;
        out.cargo[4 + i] = d.CRANE_ACARGO[i] * DEG_PER_RAD;
    }
    if (d.CRANE_IFRC == 1) {
        // The whole load of the crane on the ship: the sum of this step's records, one per
        // cable (with one cable, that cable's).
        std::array<double, 6> sum{};
        for (int r = first_record; r < std::min(nrec, MAXCRANEFRC); ++r)
            for (std::size_t i = 0; i < 6; ++i) sum[i] += records[static_cast<std::size_t>(r)].force[i];
        for (std::size_t i = 0; i < 3; ++i) {
            out.force[1 + i] = static_cast<float>(sum[i]) * fscale;
            out.force[4 + i] = static_cast<float>(sum[3 + i]) * fscale * L;
        }
        out.force_values = 7;
    } else if (d.CRANE_IFRC == 0) {
        out.force[1] = norm(tension[0]) * fscale;
        out.force_values = 2;
    }
    if (units[1] != 0) {
        build_points(d, P, R, RT, sc);
        out.points = std::span<const std::array<float, 4>>(d.points).first(
            static_cast<std::size_t>(std::clamp(d.npoints, 0, MAXCRNPT)));
        out.length = L;
    }
    if (!out.finite()) {
        core::write(6, msg::LINE, msg::RECORD_NOT_FINITE);
        return false;
    }
    if (units[0] > 0) core::write(units[0], msg::REC_MOTION, std::span<const float>(out.motion));
    if (units[1] > 0) {
        if (d.geometry_header == 1) {
            core::write(units[1], msg::REC_COUNT, d.npoints);
            d.geometry_header = 0;
        }
        for (const auto& e : out.points) {
            const float s = e[3] < -1.0f ? 1.0f : L;  // a colour's components are no lengths
            core::write(units[1], msg::REC_POINT, e[0] * s, e[1] * s, e[2] * s, e[3]);
        }
    }
    if (units[2] > 0) core::write(units[2], msg::REC_CARGO, std::span<const float>(out.cargo));
    if (units[3] > 0 && out.force_values > 0)
        core::write(units[3], msg::REC_FORCE,
                    std::span<const float>(out.force).first(static_cast<std::size_t>(out.force_values)));
    // A stopped run leaves the four files ending at this same step.
    core::flush_together(units, STEP_RECORD_BYTES);
    return true;
}

// One ship step of the crane model, step by step over its own record: the history of the
// ship motion, the sub-step range, the scaled copies, then each sub-step (ship motion, booms
// and load, boom tips, start state, Runge-Kutta step, stability, new state), and at the end
// the stored units, the tension on the ship, the crane bases and the step's records.
struct CraneStep {
    CRANE_DATA& d;
    CraneStepState& st;
    float t, TINIT, DTH, U;  // TINIT unused: x is measured from the ship, not from U (t - TINIT)
    int k;
    std::span<const float> P, V, A;
    const CraneStepSeaway& sea;

    // The sub-step range: `first` builds the integrator state from the stored one at the
    // call's first sub-step; `hold` (the model's first step) advances nothing.
    bool first = false, hold = false;
    std::int64_t n0 = 0, nlast = 0;  // sub-step numbers since the start: past 2^31 on a long run
    float dt = 0.0f;

    // The ship's motion between the record before and this step's, and that of the current
    // stage's instant, `now_back` before t.
    ShipMotion ship;
    ShipInstant now;
    float now_back = 0.0f;
    bool has_now = false;
    // The booms and winches the boom tips of `now` were taken with.
    bool tips_now = false;
    std::array<std::array<float, 9>, MAXCBL> tips_rtip{};
    std::array<std::array<float, 3>, MAXCBL> tips_payout{};
    std::array<float, MAXCBL> tips_l0{};

    // The scaled copies.
    float M = 0.0f, Lb = 0.0f, sL = 0.0f;
    double ship_x = 0.0;  // the ship's x at t: the origin of the cargo's x
    std::size_t ncbl = 1;
    std::array<float, 6 * MAXCBL> damp{};
    std::array<float, MAXCBL> kappa{}, kc{}, r0{}, l0{}, tensions{};
    std::array<float, 3 * MAXCBL> attach{};
    std::array<float, 9 * MAXCBL> tips{};
    std::array<float, 3 * MAXCBL> payout{};
    Vec3 rcg{};
    std::array<float, 9> inertia{};
    // The elastic cable's cargo about cable 1's attachment point: its centre of gravity from
    // there and its inertia about there.
    Vec3 rcg_at{};
    std::array<float, 9> inertia_at{};
    // A body on one cable: its least moment of inertia about its centre of gravity and that
    // point's distance from the attachment point (0 with three degrees of freedom).
    float jmin = 0.0f, arm = 0.0f;
    M3 jcg{};  // its inertia about the centre of gravity
    Vec3 X{}, Vc{}, Ac{}, ang{}, wc{}, dwc{};
    std::array<Vec3, MAXCBL> xatpt{};
    std::array<Vec3, MAXCBL> tension{};
    bool elastic = false, six = false;
    float dts = 0.0f;
    M3 R{}, RT{};
    // The cargo's rotation matrix of its angles, kept while they stay (always with three
    // degrees of freedom).
    Vec3 rotated{};
    M3 cargo_rotation{};
    bool has_rotation = false;
    const M3& cargo_to_earth() {
        if (!has_rotation || !same_bits(rotated, ang)) {
            cargo_rotation = body_to_earth(ang);
            rotated = ang;
            has_rotation = true;
        }
        return cargo_rotation;
    }

    // One sub-step: its end tn, how long before t that end and the current stage are, and
    // the ship's x at the stage (the origin of the cargo's x).
    float tn = 0.0f;
    float sub_back = 0.0f, stage_back = 0.0f;
    float subs_back = 0.0f;  // sub-steps from the sub-step's end to t
    double stage_ship_x = 0.0;
    bool boat_water = false;  // the water's load on the hanging boat, taken at every stage
    // A hanging boat's sub-step is done in `water_parts` parts; `load_laws` marks which laws
    // of its load the stages of a part met.
    int water_parts = 1;
    unsigned load_laws = 0;
    float drift = 0.0f;  // the ship's x velocity in the moving frame, scaled
    std::array<float, 6> spos{}, svel{}, sacc{}, fext{};
    Vec3 P1{}, Vt1{}, At1{};
    float e = 0.0f, ed = 0.0f, edd = 0.0f;
    std::array<float, 12> kbar{};
    bool went_slack = false;  // the cable went slack in this sub-step
    bool swing_lost = false;  // a stage of the sub-step left what the swing coordinates hold
    float time_unit = 1.0f;   // seconds (output units) per time unit of the run
    // An elastic cable's cargo: the work of its tip and winch on it over the sub-step.
    bool watch_energy = false;
    double work = 0.0;
    // Its energy at the sub-step's start and end, each in the form of the state the
    // sub-step ran in (a hand-over at its end comes after).
    CargoEnergy start_energy{}, end_energy{};
    std::array<double, 3> frame{};  // the tip's level velocity at the sub-step's start
    void energy_at_start();
    // A part of a sub-step: it ends `back` before t and lasts `len`, `depth` halvings down.
    struct SubPart {
        float back = 0.0f, len = 0.0f;
        int depth = 0;
    };
    // The state a part is done again from.
    struct Snapshot {
        std::array<double, 12> y{};
        bool by_position = false;
        Vec3 X{}, Vc{}, Ac{}, ang{}, wc{}, dwc{};
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& s);
    bool run_part(const SubPart& p, bool last, double& gain);

    void record_history();
    void plan_substeps();
    void plan_motion();
    void scale();
    void ship_motion(std::int64_t n);
    bool motion_at(float back);
    void ship_frame();
    void stage_motion(int stage);
    void stage_water(std::span<const float> y);
    void plan_water();
    void water_substep(bool last);
    void water_part(float back, float len, int depth, bool last);
    void booms_and_load();
    void boom_tips();
    void start_state();
    bool followed_by_position();
    bool swing_holds(std::span<const float> y) const;
    void elastic_by_position(std::span<float> y, std::span<float> kcol);
    Vec3 position_pull(std::span<const float> y, const M3& B, const Vec3& rho, float& tau) const;
    void runge_kutta();
    void at_substep_start();
    // One sub-step and its checks; false when the solution is unstable.
    bool advance(bool last);
    bool substep(bool last);
    ElasticCargo elastic_cargo() const;
    double work_rate(std::span<const float> y);
    // The energy a sub-step gained beyond the work done on it.
    double gained() const;
    // One rigid cable pulls and never pushes: slack, the cargo moves free of it until it
    // is taut again.
    void slack_cable(bool last);
    void catch_cargo();
    void rigid_or_slack(const RigidCables& cables, std::span<float> y, std::span<float> kcol);
    RigidCables rigid_cables();
    // The fastest mode of one cable's cargo must be one the sub-step can follow.
    void check_fast_modes() const;
    bool damping_followed() const;
    // Several cables that have drifted off their lengths: the sub-steps do not follow them.
    void check_cable_lengths();
    // The linear accelerations must stay finite and below 1e10.
    bool stable() const;
    void take_state();
    void to_stored_units();
    // The tension on the ship, in ship axes, per cable; returns the first record written.
    int ship_forces(int& nrec, std::span<CraneForceRecord> records) const;
    void crane_bases();
};

void CraneStep::record_history() {
    if (k == 1) {
        st.m = 1;
    } else if (st.m < CRANE_NHIST) {
        ++st.m;
    } else {
        std::copy(st.time.begin() + 1, st.time.end(), st.time.begin());
        std::copy(st.motion.begin() + CRANE_NMOTION, st.motion.end(), st.motion.begin());
    }
    const auto ms = static_cast<std::size_t>(st.m - 1);
    st.time[ms] = t;
    float* sample = st.motion.data() + CRANE_NMOTION * ms;
    std::copy_n(P.begin(), 6, sample);
    std::copy_n(V.begin(), 6, sample + 6);
    std::copy_n(A.begin(), 6, sample + 12);
}

// The first call after SETCRANE starts the model at this step; a restart (the cargo
// exchanged at the end of the step before) goes on from that step.
void CraneStep::plan_substeps() {
    first = d.CRANE_FIRSTCALL;
    // The model's first step holds the state SETCRANE placed for it (the state at t): the
    // integrator state is built and its tensions evaluated, and nothing is advanced, so
    // that the cargo does not move against a boom tip held still for a whole step. A
    // restart's stored state is that of the step before: the new cargo is advanced from it
    // over the step's sub-steps, like every later call.
    hold = first && d.CRANE_KSTART == 0;
    if (first) {
        d.CRANE_KSTART = hold ? k : k - 1;
        d.CRANE_FIRSTCALL = false;
    }
    const int istp = std::max(d.CRANE_ISTP, 1);
    n0 = hold ? 1 : static_cast<std::int64_t>(k - d.CRANE_KSTART - 1) * istp + 2;
    nlast = hold ? 1 : n0 + istp - 1;
    dt = DTH / static_cast<float>(istp);
}

// Positions on x are measured from the ship's x, velocities in the frame moving with U.
// The ship's recorded x (single precision, some 10^5 m after a long run at speed) is then
// never differenced with the cargo's: a cable keeps its length whatever the ship's x. The
// stored cargo state enters the integration only when the model starts, at t, or restarts,
// at the step before (its x then from the ship's x of that step).
void CraneStep::scale() {
    M = d.CRANE_MCARGO;
    Lb = d.CRANE_LCAVG;
    sL = std::sqrt(Lb);
    ship_x = P[0];
    ncbl = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 1, MAXCBL));
    for (std::size_t c = 0; c < ncbl; ++c) {
        for (std::size_t i = 0; i < 3; ++i) damp[6 * c + i] = d.CRANE_DMPCBL[c][i] / (M * sL);
        for (std::size_t i = 3; i < 6; ++i) damp[6 * c + i] = d.CRANE_DMPCBL[c][i] / (M * Lb * sL);
        kappa[c] = d.CRANE_WNCBL[c] * sL;
        kc[c] = d.CRANE_KCABL[c] * Lb / M;
        r0[c] = d.CRANE_R0[c] / Lb;
        for (std::size_t i = 0; i < 3; ++i) attach[3 * c + i] = d.CRANE_RATPT[c][i] / Lb;
    }
    for (std::size_t i = 0; i < 3; ++i) rcg[i] = d.CRANE_RCARGO[i] / Lb;
    for (std::size_t i = 0; i < 9; ++i) inertia[i] = d.CRANE_ICARGO[i] / (M * Lb * Lb);
    // With 3 degrees of freedom the cargo hangs at its attachment point and does not turn:
    // the rotation rows of the rigid body's system only need to be regular, which the
    // file's inertia (often zero for a point cargo) need not be.
    if (d.CRANE_DOF != 6) inertia = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Per unit mass, moved by the parallel-axis rule from the reference point to the centre
    // of gravity and on to the attachment point.
    for (std::size_t i = 0; i < 3; ++i) rcg_at[i] = rcg[i] - attach[i];
    inertia_at = inertia;
    add_point_inertia(inertia_at, rcg, -1.0f);
    add_point_inertia(inertia_at, rcg_at, 1.0f);
    jmin = arm = 0.0f;
    jcg = {};
    if (d.CRANE_DOF == 6) {
        // The inertia as read where there is one (a near-rod's least moment does not survive
        // the reference point's added m r^2 in single precision).
        const bool read = std::any_of(d.cargo_inertia_cg.begin(), d.cargo_inertia_cg.end(),
                                      [](float v) { return v != 0.0f; });
        jcg = inertia;
        if (read)
            for (std::size_t i = 0; i < 9; ++i) jcg[i] = d.cargo_inertia_cg[i] / (M * Lb * Lb);
        else
            add_point_inertia(jcg, rcg, -1.0f);
        jmin = static_cast<float>(principal_moments(jcg)[0]);
        arm = ncbl == 1 ? norm(rcg_at) : 0.0f;
    }
    // The cargo's x from where it was last placed while the global x is that place rounded
    // (a boat operation since may have moved it), measured from the ship's x of the step
    // before, where the first sub-step starts: a sub-step done again starts from it.
    const double origin = hold ? ship_x : static_cast<double>(d.cargo_ship_x);
    const bool placed = static_cast<float>(d.cargo_x_from_ship + d.cargo_ship_x) == d.CRANE_XCARGO[0];
    const double x_rel = placed ? d.cargo_x_from_ship + (d.cargo_ship_x - origin) : d.CRANE_XCARGO[0] - origin;
    X = {static_cast<float>(x_rel / Lb), d.CRANE_XCARGO[1] / Lb, d.CRANE_XCARGO[2] / Lb};
    Vc = {(d.CRANE_VCARGO[0] - U) / sL, d.CRANE_VCARGO[1] / sL, d.CRANE_VCARGO[2] / sL};
    Ac = d.CRANE_DVCARGO;
    ang = d.CRANE_ACARGO;
    for (std::size_t i = 0; i < 3; ++i) {
        wc[i] = d.CRANE_WCARGO[i] * sL;
        dwc[i] = d.CRANE_DWCARGO[i] * Lb;
    }
    elastic = damp[2] >= 0.0f;
    six = d.CRANE_DOF == 6;
    dts = dt / sL;
}

// The records on either side of the step: the one before (the history's last but one) and
// this step's. Each stage takes the ship's motion of its own instant from these two.
void CraneStep::plan_motion() {
    if (hold || st.m < 2) {
        ship.hold(P, V, A);
        return;
    }
    const auto m = static_cast<std::size_t>(st.m);
    const std::span<const float> before(st.motion.data() + CRANE_NMOTION * (m - 2), CRANE_NMOTION);
    ship.between(st.time[m - 1] - st.time[m - 2], before, P, V, A);
}

// The ship's motion `back` before t; true when it is another than the stage's before (a ship
// holding its record moves only its x; a sub-step's end is the next one's start).
bool CraneStep::motion_at(float back) {
    const bool fresh = !has_now || (ship.moving() && !same_bits(back, now_back));
    if (fresh) {
        now = ship.at(back);
        now_back = back;
        has_now = true;
    }
    stage_ship_x = ship.moving() ? now.x : ship.x_at(back);
    return fresh;
}

// The scaled ship motion and its rotation; the ship's x is the origin (0).
void CraneStep::ship_frame() {
    const auto &pos = now.pos, &vel = now.vel, &acc = now.acc;
    drift = (vel[0] - U) / sL;
    spos = {pos[0] / Lb, pos[1] / Lb, pos[2] / Lb, pos[3], pos[4], pos[5]};
    svel = {vel[0] / sL, vel[1] / sL, vel[2] / sL, vel[3] * sL, vel[4] * sL, vel[5] * sL};
    if (ncbl > 1) sacc = {acc[0], acc[1], acc[2], acc[3] * Lb, acc[4] * Lb, acc[5] * Lb};  // the held freedoms'
    R = now.R;
    RT = now.RT;
    tips_now = false;
}

// Sub-step n runs from tn - dt to tn (the model's first step holds at t). The control law
// and the start state see the ship at the sub-step's start; the stages take it on.
void CraneStep::ship_motion(std::int64_t n) {
    subs_back = hold ? 0.0f : static_cast<float>(nlast - n);
    sub_back = subs_back * dt;
    tn = static_cast<float>(static_cast<double>(t) - static_cast<double>(sub_back));
    stage_back = hold ? 0.0f : (subs_back + 1.0f) * dt;
    if (motion_at(stage_back)) ship_frame();
}

// The ship's motion at the instant of Runge-Kutta stage `stage`: the sub-step's start, its
// middle twice, its end. The boom tips follow it.
void CraneStep::stage_motion(int stage) {
    if (hold) return;
    const float part = stage == 1 ? 0.0f : stage == 4 ? 1.0f : 0.5f;
    // From the start of the sub-step or of the part of one at hand; a whole sub-step's end
    // falls on the bits of the next one's start.
    stage_back = sub_back + (1.0f - part) * dt;
    if (stage == 1 || stage == 3) return;
    if (!motion_at(stage_back)) return;
    ship_frame();
    boom_tips();
}

// The water's load on the hanging boat at the stage's pose and instant.
void CraneStep::stage_water(std::span<const float> y) {
    const Vec3 X{static_cast<float>(static_cast<double>(y[3]) * Lb + stage_ship_x), y[4] * Lb, y[5] * Lb};
    const Vec3 a = six ? vec3(y, 9) : ang;
    const float tau = static_cast<float>(static_cast<double>(t) - static_cast<double>(stage_back));
    const std::array<float, 6> F = HangingBoatLoad(d, X, a, y[0] * sL + U, tau, k, sea);
    load_laws |= 1U << HangingBoatWaterLaw(F, M);
    load_laws |= BoatHullUnder(d, X, a) ? HULL_UNDER : HULL_NOT_UNDER;
    for (std::size_t i = 0; i < 3; ++i) {
        fext[i] = F[i] / M;
        fext[3 + i] = F[3 + i] / (M * Lb);
    }
}

// Whether the stages met two laws of one kind: the load's slope breaks between them.
bool mixed_laws(unsigned laws) {
    return std::popcount(laws & WATER_LAWS) > 1 || std::popcount(laws & (HULL_UNDER | HULL_NOT_UNDER)) > 1 ||
           std::popcount(laws & (CABLE_TAUT | CABLE_SLACK)) > 1;
}

// The parts of a hanging boat's sub-step: each short enough for the stiffest the water can
// be (Runge-Kutta's error grows fast beyond a radian a part).
void CraneStep::plan_water() {
    water_parts = 1;
    if (!boat_water || hold) return;
    const float w2 = HangingBoatWaterStiffness(d, jmin * M * Lb * Lb) * Lb;  // scaled
    const float parts = std::ceil(std::sqrt(w2) * dts / WATER_RADIANS_A_PART);
    if (parts > 1.0f) water_parts = static_cast<int>(std::min(parts, static_cast<float>(MAXISTP)));
}

// A hanging boat's sub-step in its parts, each done again in halves where its stages met
// two laws of one kind: the load's slope breaks where the hull crosses the surface or goes
// wholly under, where the water's share reaches its cap and where an elastic cable goes
// slack, and a Runge-Kutta step across such a break gains energy that no physics gives.
void CraneStep::water_substep(bool last) {
    const float whole = dt, end_back = sub_back;
    const float len = whole / static_cast<float>(water_parts);
    for (int p = 0; p < water_parts; ++p)
        water_part(end_back + static_cast<float>(water_parts - 1 - p) * len, len, 0, last && p + 1 == water_parts);
    dt = whole;
    dts = dt / sL;
    sub_back = end_back;
}

// One part, ending `back` before t and `len` long; its stages take the ship on from its start.
void CraneStep::water_part(float back, float len, int depth, bool last) {
    const std::array<double, 12> start = st.y;
    const bool slack = st.slack;
    dt = len;
    dts = len / sL;
    sub_back = back;
    stage_back = back + len;
    motion_at(stage_back);
    ship_frame();
    boom_tips();
    load_laws = 0;
    runge_kutta();
    if (mixed_laws(load_laws) && depth < WATER_HALVINGS) {
        st.y = start;
        st.slack = slack;
        went_slack = false;
        water_part(back + 0.5f * len, 0.5f * len, depth + 1, false);
        water_part(back, 0.5f * len, depth + 1, last);
        return;
    }
    if (!elastic) slack_cable(last);
}

// Booms and winches, then the external load on the cargo.
void CraneStep::booms_and_load() {
    control_law(d, tn, dt);
    for (std::size_t i = 0; i < 3; ++i) {
        fext[i] = d.CRANE_FEXT[i] / M;
        fext[3 + i] = d.CRANE_FEXT[3 + i] / (M * Lb);
    }
}

// Boom tips (x from the ship's, velocities in the frame moving with U), and the pay-out.
void CraneStep::boom_tips() {
    // A sub-step's start is the one before's end: its tips stand unless the booms moved.
    if (tips_now && same_bits(tips_rtip, d.CRANE_RTIP) && same_bits(tips_payout, d.CRANE_DLCBL) &&
        same_bits(tips_l0, d.CRANE_LCABL0))
        return;
    tips_now = true;
    tips_rtip = d.CRANE_RTIP;
    tips_payout = d.CRANE_DLCBL;
    tips_l0 = d.CRANE_LCABL0;
    for (std::size_t c = 0; c < ncbl; ++c) {
        const ShipPoint tip = now.carry(d.CRANE_RTIP[c]);
        for (std::size_t i = 0; i < 3; ++i) {
            d.CRANE_XTIP[c][i] = tip.r[i];
            d.CRANE_XTIP[c][3 + i] = tip.vr[i];
            d.CRANE_XTIP[c][6 + i] = tip.ar[i];
        }
        float* tp = &tips[9 * c];
        for (std::size_t i = 0; i < 3; ++i) {
            tp[i] = tip.pos[i] / Lb;
            tp[3 + i] = (i == 0 ? tip.vel[i] - U : tip.vel[i]) / sL;
            tp[6 + i] = tip.acc[i];
        }
        payout[3 * c] = d.CRANE_DLCBL[c][0] / Lb;
        payout[3 * c + 1] = d.CRANE_DLCBL[c][1] / sL;
        payout[3 * c + 2] = d.CRANE_DLCBL[c][2];
        l0[c] = d.CRANE_LCABL0[c] / Lb;
    }
    const std::span<const float> tip1(tips.data(), 9);
    P1 = vec3(tip1, 0);
    Vt1 = vec3(tip1, 3);
    At1 = vec3(tip1, 6);
    e = payout[0];
    ed = payout[1];
    edd = payout[2];
}

// The integrator state at the model's first sub-step, and where an elastic cable's cargo
// changes between its swing coordinates and its position: from the cargo's cartesian state.
void CraneStep::start_state() {
    std::array<double, 12>& y = st.y;
    y.fill(0.0);
    st.slack = false;
    const M3 B = cargo_to_earth();
    if (elastic && !st.by_position) {
        const Vec3 dd = mul(B, vec3(attach, 0));
        const Vec3 wd = cross(wc, dd);
        const float xs = X[0] + dd[0] - P1[0], ys = X[1] + dd[1] - P1[1];
        const Vec3 span{xs, ys, X[2] + dd[2] - P1[2]};
        const float s = norm(span) - 1.0f - e;
        const float xd = Vc[0] + wd[0] - Vt1[0], yd = Vc[1] + wd[1] - Vt1[1];
        const float Lc = 1.0f + e + s;
        const float h = std::sqrt(std::max(Lc * Lc - xs * xs - ys * ys, 0.0f));
        const float vz = Vc[2] + wd[2] - Vt1[2];
        y[0] = xd;
        y[1] = yd;
        y[2] = (xs * xd + ys * yd - h * vz) / Lc - ed;
        y[3] = xs;
        y[4] = ys;
        y[5] = s;
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            y[i] = Vc[i];
            y[3 + i] = X[i];
        }
    }
    if (six) {
        const Vec3 wb = mul(transpose(B), wc);
        for (std::size_t i = 0; i < 3; ++i) {
            y[6 + i] = wb[i];
            y[9 + i] = ang[i];
        }
    }
}

// Whether an elastic cable's cargo is to be followed by its position: its swing
// coordinates (the cable's end at depth h = sqrt(L^2 - x^2 - y^2) below the tip) are
// singular at the tip's level and cannot hold a cable end above the tip; they serve while
// the end hangs well below the tip, with a margin between leaving them and taking them up
// again.
bool CraneStep::followed_by_position() {
    if (boat_water) return true;  // the water's load acts on the free body only
    const Vec3 dd = mul(cargo_to_earth(), vec3(attach, 0));
    Vec3 p{};
    for (std::size_t i = 0; i < 3; ++i) p[i] = X[i] + dd[i] - P1[i];
    const float D = norm(p), depth = -p[2];
    if (st.by_position) return !(depth >= 0.7f * D && D >= 0.5f);
    return !(depth >= 0.5f * D && D >= 0.25f);
}

// The elastic cable's cargo followed by its position: the free body with the cable's pull
// (none while the cable is shorter than unloaded) and its damping at the attachment point,
// and a hanging boat's water, as its outside load.
void CraneStep::elastic_by_position(std::span<float> y, std::span<float> kcol) {
    const M3 B = six ? body_to_earth(vec3(y, 9)) : cargo_to_earth();
    const Vec3 rho = mul(B, vec3(attach, 0));
    float tau = 0.0f;
    const Vec3 F = position_pull(y, B, rho, tau);
    const float* c = damp.data();
    const Vec3 m = mul(transpose(B), cross(rho, F));
    std::array<float, 6> load{F[0], F[1], F[2], m[0] - c[3] * y[6], m[1] - c[4] * y[7], m[2] - c[5] * y[8]};
    if (boat_water)
        for (std::size_t i = 0; i < 6; ++i) load[i] += fext[i];
    RigidCables free = rigid_cables();
    free.n = 0;
    free.fext = load;
    multi_rigid_unchecked(free, y, kcol);
    tensions[0] = tau;
    if (boat_water) load_laws |= tau > 0.0f ? CABLE_TAUT : CABLE_SLACK;
}

// The pull of the elastic cable on its cargo followed by its position (per unit mass, with
// its damping), and its tension in weights; B and rho the cargo's attitude and attachment
// point at the stage.
Vec3 CraneStep::position_pull(std::span<const float> y, const M3& B, const Vec3& rho, float& tau) const {
    const Vec3 w = six ? mul(B, vec3(y, 6)) : Vec3{};
    const Vec3 wr = cross(w, rho);
    Vec3 d{}, dd{};  // from the attachment point up to the tip, and its rate
    for (std::size_t i = 0; i < 3; ++i) {
        d[i] = tips[i] - y[3 + i] - rho[i];
        dd[i] = tips[3 + i] - y[i] - wr[i];
    }
    const float D = norm(d);
    tau = std::max(kappa[0] * kappa[0] * (D - l0[0] - payout[0]), 0.0f);  // per unit weight
    const float* c = damp.data();
    Vec3 F{c[0] * dd[0], c[1] * dd[1], 0.0f};  // the swing damping on the end's motion across
    if (D > 0.0f) {
        const Vec3 n{d[0] / D, d[1] / D, d[2] / D};
        const float stretching = -(n[0] * dd[0] + n[1] * dd[1] + n[2] * dd[2]) - payout[1];
        const float pull = tau + (tau > 0.0f ? c[2] * stretching : 0.0f);
        for (std::size_t i = 0; i < 3; ++i) F[i] += pull * n[i];
    }
    return F;
}

// The derivative of the rigid cables. A cable pulls and never pushes. One cable whose
// tension would fall below zero goes slack: the cargo then moves under its weight and
// outside loads alone (what the equations give with no cable), and the cable's tension is
// 0. Of several cables, one that would push stops the run, naming the cable and the time.
void CraneStep::rigid_or_slack(const RigidCables& cables, std::span<float> y, std::span<float> kcol) {
    if (!st.slack) {
        multi_rigid_unchecked(cables, y, kcol);
        if (ncbl == 1) {
            if (!(tensions[0] < 0.0f)) return;
            for (std::size_t i = 0; i < 12; ++i) y[i] = static_cast<float>(st.y[i]);  // nothing of the taut cable's mend
            went_slack = true;
        } else {
            for (std::size_t c = 0; c < ncbl; ++c)
                if (tensions[c] < -PUSH_TOL) {
                    core::write(6, msg::PUSH_FMT, msg::PUSH_1, static_cast<int>(c + 1), msg::PUSH_2, tn * time_unit,
                                msg::PUSH_3, tensions[c], msg::PUSH_4);
                    core::STOPRUN(1, msg::CABLE_PUSH);
                }
            return;
        }
    }
    RigidCables loose = cables;
    loose.n = 0;
    multi_rigid_unchecked(loose, y, kcol);
    tensions[0] = 0.0f;
}

// One rigid cable after a sub-step: the integration holds its length through its rate
// only, so at the step's last sub-step the attachment point is put back onto the length (a
// heaving ship would otherwise walk it off by centimetres). A slack cable stays slack while
// the point is nearer the tip than the cable is long; reaching the length it is taut again
// and catches the cargo.
void CraneStep::slack_cable(bool last) {
    if (ncbl != 1 || !(last || st.slack || went_slack)) return;
    std::array<double, 12>& y = st.y;
    const M3 B = six ? body_to_earth(Vec3{static_cast<float>(y[9]), static_cast<float>(y[10]),
                                          static_cast<float>(y[11])})
                     : cargo_to_earth();
    const Vec3 dd = mul(B, vec3(attach, 0));
    std::array<double, 3> span{};
    double D = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        span[i] = y[3 + i] + dd[i] - tips[i];
        D += span[i] * span[i];
    }
    D = std::sqrt(D);
    const double Lc = static_cast<double>(l0[0]) + r0[0] + payout[0];
    const bool was_slack = st.slack || went_slack;
    went_slack = false;
    st.slack = was_slack && D < Lc;
    if (st.slack || D <= 0.0) return;
    std::array<double, 3> n{};
    for (std::size_t i = 0; i < 3; ++i) {
        n[i] = span[i] / D;
        y[3 + i] -= (D - Lc) * n[i];
    }
    if (!was_slack) return;
    Vec3 w{};
    if (six) w = mul(B, Vec3{static_cast<float>(y[6]), static_cast<float>(y[7]), static_cast<float>(y[8])});
    const Vec3 wd = cross(w, dd);
    double away = -static_cast<double>(payout[1]);
    for (std::size_t i = 0; i < 3; ++i) away += (y[i] + wd[i] - tips[3 + i]) * n[i];
    if (away > 0.0) catch_cargo();
}

// The catch of a cargo whose attachment point moves away from the tip as the cable comes
// taut: a plastic impulse along the cable, whose size the cargo's mass and inertia decide,
// stops that motion beyond the winch's pay-out. The taut cable's equations mend the
// velocities onto its rate by just that impulse, the change of least kinetic energy.
void CraneStep::catch_cargo() {
    std::array<float, 12> y{}, k{};
    for (std::size_t i = 0; i < 12; ++i) y[i] = static_cast<float>(st.y[i]);
    multi_rigid_unchecked(rigid_cables(), y, k);
    for (std::size_t i : {0, 1, 2, 6, 7, 8}) st.y[i] = y[i];
    tensions[0] = std::max(tensions[0], 0.0f);
}

// What the rigid cables' equations take besides the state.
RigidCables CraneStep::rigid_cables() {
    RigidCables cables{static_cast<int>(ncbl),
                             std::span<const float>(tips).first(9 * ncbl),
                             spos,
                             svel,
                             std::span<const float>(attach).first(3 * ncbl),
                             std::span<const float>(r0).first(ncbl),
                             fext,
                             std::span<const float>(l0).first(ncbl),
                             std::span<const float>(payout).first(3 * ncbl),
                             std::span<const float>(damp).first(6 * ncbl),
                             rcg,
                             inertia,
                             std::span<float>(tensions).first(ncbl)};
    cables.shipacc = sacc;
    return cables;
}

void CraneStep::runge_kutta() {
    if (d.CRANE_RESETREQ) core::write_line(6, msg::NO_RESET);
    swing_lost = false;
    std::array<float, 6> attitude{ang[0], ang[1], ang[2], wc[0], wc[1], wc[2]};
    const RigidCables cables = rigid_cables();
    for (int stage = 1; stage <= 5; ++stage) {
        // The start's copy is taken after the first derivative: the velocities the cables
        // mend there are the step's own (a miss kept in the state would turn into the swing
        // as the cable turns).
        if (!hold && stage > 1) core::RK4STEP(stage, static_cast<double>(dts), 12, st.y, st.K, st.y0);
        if (stage == 5) break;
        if (hold && stage > 1) {
            std::copy_n(st.K.begin(), 12, st.K.begin() + 12 * (stage - 1));
            continue;
        }
        stage_motion(stage);
        derive_stage(st, stage, [&](std::span<float> y, std::span<float> kcol) {
            if (elastic && !st.by_position) swing_lost = swing_lost || !swing_holds(y);
            if (watch_energy) work += (stage == 1 || stage == 4 ? 1.0 : 2.0) / 6.0 * dts * work_rate(y);
            if (elastic && st.by_position) {
                if (boat_water) stage_water(y);
                elastic_by_position(y, kcol);
                kcol[3] -= drift;  // x is measured from the ship
                return;
            }
            if (elastic) {
                CRNEQ_STRETCH(d.CRANE_DOF, y, kcol, std::span<const float>(tips.data(), 9),
                              std::span<const float>(payout).first(3), kappa[0],
                              std::span<const float>(damp).first(6), attitude, rcg_at, inertia_at);
                return;
            }
            if (boat_water) stage_water(y);
            rigid_or_slack(cables, y, kcol);
            kcol[3] -= drift;  // x is measured from the ship
        });
        if (!hold && stage == 1) core::RK4STEP(1, static_cast<double>(dts), 12, st.y, st.K, st.y0);
    }
    kbar = mean_derivative(st);
    if (elastic && !st.by_position) {
        std::array<float, 12> end{};
        for (std::size_t i = 0; i < 12; ++i) end[i] = static_cast<float>(st.y[i]);
        swing_lost = swing_lost || !swing_holds(end);
    }
}

// The ship's motion and the boom tips at the start of the sub-step that ends `sub_back`
// before t and lasts dt (the booms stay where the control law put them).
void CraneStep::at_substep_start() {
    stage_back = hold ? 0.0f : sub_back + dt;
    motion_at(stage_back);
    ship_frame();
    boom_tips();
}

// One sub-step: the Runge-Kutta step, done again by position from the sub-step's start
// where the swing coordinates lose the cargo; the checks; the new state taken over, and an
// elastic cable's cargo handed between its two forms where it has moved.
bool CraneStep::advance(bool last) {
    const bool parted = boat_water && !hold;  // the slack cable taken after each part
    if (parted)
        water_substep(last);
    else
        runge_kutta();
    if (swing_lost) {
        st.by_position = true;
        at_substep_start();
        start_state();
        if (watch_energy) energy_at_start();
        runge_kutta();
    }
    check_fast_modes();
    if (!damping_followed()) return false;
    if (!elastic && !parted) slack_cable(last);
    if (ncbl > 1) check_cable_lengths();
    if (!stable()) return false;
    d.CRANE_RESETREQ = false;
    take_state();
    if (watch_energy) end_energy = cargo_energy(elastic_cargo(), st.y);
    if (elastic && followed_by_position() != st.by_position) {
        st.by_position = !st.by_position;
        start_state();
    }
    return true;
}

// An elastic cable's cargo never gains energy that its tip and winch do not put in: a
// sub-step that gains (a snap taut or slack within it, the Runge-Kutta step bridging the
// kink of the pull) is done again in halves from its start, and a half that gains in halves
// again, down to where the snap lies. Halves that do not shrink the gain show it is no
// sub-step's (a record whose tip velocities do not quite follow its positions): their
// result is kept. A part that still gains at the last halving stops the run.
bool CraneStep::substep(bool last) {
    watch_energy = elastic && !hold && !boat_water;
    if (!watch_energy) return advance(last);
    const float whole_back = sub_back, whole_dt = dt, whole_tn = tn;
    const Snapshot start = snapshot();
    energy_at_start();
    const double tolerance = SNAP_GAIN * (1.0 + start_energy.motion + start_energy.strain);
    if (!advance(last)) return false;
    const double whole = gained();
    if (!(whole > tolerance)) return true;
    // The parts left, the next on top: at most one second half waits per halving.
    std::array<SubPart, 2 * SNAP_DEPTH + 2> todo{};
    int n = 0;
    // Part p, begun from `from`, gained g: its halves once, then those that still gain.
    auto halve = [&](const SubPart& p, const Snapshot& from, double g) {
        if (p.depth >= SNAP_DEPTH) {
            const int istp = std::max(d.CRANE_ISTP, 1);
            stop_for_substeps(msg::SNAP_2, tn * time_unit, kappa[0] / (sL * time_unit), istp, MAXISTP + 1,
                              msg::STIFF_3, msg::CARGO_STIFF);
        }
        const SubPart first{p.back + 0.5f * p.len, 0.5f * p.len, p.depth + 1};
        const SubPart second{p.back, 0.5f * p.len, p.depth + 1};
        restore(from);
        double g1 = 0.0, g2 = 0.0;
        if (!run_part(first, last, g1)) return false;
        const Snapshot middle = snapshot();
        if (!run_part(second, last, g2)) return false;
        if (g1 + g2 > 0.75 * g) return true;
        if (g1 > tolerance) {
            restore(from);
            todo[static_cast<std::size_t>(n++)] = second;
            todo[static_cast<std::size_t>(n++)] = first;
        } else if (g2 > tolerance) {
            restore(middle);
            todo[static_cast<std::size_t>(n++)] = second;
        }
        return true;
    };
    bool stable_run = halve({whole_back, whole_dt, 0}, start, whole);
    while (stable_run && n > 0) {
        const SubPart p = todo[static_cast<std::size_t>(--n)];
        const Snapshot from = snapshot();
        double g = 0.0;
        stable_run = run_part(p, last, g);
        if (stable_run && g > tolerance) stable_run = halve(p, from, g);
    }
    sub_back = whole_back;
    dt = whole_dt;
    dts = whole_dt / sL;
    tn = whole_tn;
    return stable_run;
}

// One part of a sub-step from the state at hand: its gain.
bool CraneStep::run_part(const SubPart& p, bool last, double& gain) {
    sub_back = p.back;
    dt = p.len;
    dts = p.len / sL;
    tn = static_cast<float>(static_cast<double>(t) - static_cast<double>(sub_back));
    at_substep_start();
    energy_at_start();
    if (!advance(last)) return false;
    gain = gained();
    return true;
}

CraneStep::Snapshot CraneStep::snapshot() const { return {st.y, st.by_position, X, Vc, Ac, ang, wc, dwc}; }

void CraneStep::restore(const Snapshot& s) {
    st.y = s.y;
    st.by_position = s.by_position;
    X = s.X, Vc = s.Vc, Ac = s.Ac, ang = s.ang, wc = s.wc, dwc = s.dwc;
}

void CraneStep::energy_at_start() {
    frame = {tips[3], tips[4], 0.0};
    start_energy = cargo_energy(elastic_cargo(), st.y);
    work = 0.0;
}

double CraneStep::gained() const { return end_energy.total() - start_energy.total() - work; }

// The cargo of one elastic cable as its energy sees it, at the boom tip of this instant.
ElasticCargo CraneStep::elastic_cargo() const {
    ElasticCargo c;
    c.six = six;
    c.by_position = st.by_position;
    for (std::size_t i = 0; i < 3 && st.by_position; ++i) {
        c.tip[i] = tips[i];
        c.tipvel[i] = tips[3 + i];
        c.frame[i] = frame[i];
    }
    c.tipacc = At1;
    c.e = e;
    c.ed = ed;
    c.kappa2 = kappa[0] * kappa[0];
    c.r0 = r0[0];
    c.l0 = l0[0];
    c.attach = vec3(attach, 0);
    c.rcg_at = rcg_at;
    c.jcg = jcg;
    return c;
}

// The work rate of the tip and winch on the cargo at a stage.
double CraneStep::work_rate(std::span<const float> y) {
    const ElasticCargo c = elastic_cargo();
    float tau = 0.0f;
    if (!st.by_position) {
        tau = std::max(1.0f + c.kappa2 * y[5], 0.0f);
        return stage_power(c, y, Vec3{}, tau);
    }
    const M3 B = six ? body_to_earth(vec3(y, 9)) : cargo_to_earth();
    const Vec3 F = position_pull(y, B, mul(B, vec3(attach, 0)), tau);
    return stage_power(c, y, F, tau);
}

// The fastest modes of a cargo on one cable, at its tension (a taut cable taken to carry at
// least the weight, as it does hanging: the tension of a swing's start may be near nothing
// where the body's rocking soon loads it).
void CraneStep::check_fast_modes() const {
    if (ncbl != 1) return;
    CableModes m;
    m.a = l0[0] + r0[0] + payout[0];
    const float tau =
        elastic && !st.by_position ? 1.0f + kappa[0] * kappa[0] * static_cast<float>(st.y[5]) : tensions[0];
    const bool taut = tau > 0.0f || (!elastic && !st.slack);
    m.tau = taut ? std::max(tau, 1.0f) : 0.0f;
    m.jmin = jmin;
    m.arm = arm;
    m.kappa2 = kappa[0] * kappa[0];
    m.elastic = elastic;
    const float w = std::sqrt(fastest_mode_squared(m));
    const int istp = std::max(d.CRANE_ISTP, 1);
    if (w * dts > RK4_OSCILLATION_LIMIT)
        stop_for_substeps(msg::STIFF_2, tn * time_unit, w / (sL * time_unit), istp,
                          substeps_to_follow(w * dt / sL, istp), msg::STIFF_3, msg::CARGO_STIFF);
}

// An elastic cable's damping of its swing and stretch (per unit mass) decays at its rate;
// past the limit a sub-step would blow the motion up: the solution is unstable at the
// first sub-step that advances, before its record, and the lines name the count.
bool CraneStep::damping_followed() const {
    const float decay = elastic && !hold ? std::max({damp[0], damp[1], damp[2]}) : 0.0f;
    if (!(decay * dts > RK4_DECAY_LIMIT)) return true;
    const int istp = std::max(d.CRANE_ISTP, 1);
    say_substeps(msg::DAMP_2, tn * time_unit, decay / (sL * time_unit), istp, substeps_to_follow(decay * dt / sL, istp),
                 msg::DAMP_3);
    return false;
}

// Where several cables' ends near the drift their equations stop at, or their fastest
// mode is past what the sub-step follows, the stop names a count: the one their fastest
// modes or their swing damping ask for, or twice this one (the modes bound from above: a
// count they do not ask for may still be too few).
void CraneStep::check_cable_lengths() {
    std::array<float, 12> y{};
    for (std::size_t i = 0; i < 12; ++i) y[i] = static_cast<float>(st.y[i]);
    const M3 B = six ? body_to_earth(vec3(y, 9)) : cargo_to_earth();
    std::array<float, MAXCBL> length{};
    std::array<float, 3 * MAXCBL> rho{};
    float worst = 0.0f, decay = 0.0f;
    for (std::size_t c = 0; c < ncbl; ++c) {
        const Vec3 a = mul(B, vec3(attach, 3 * c));
        length[c] = l0[c] + r0[c] + payout[3 * c];
        const Vec3 span{y[3] + a[0] - tips[9 * c], y[4] + a[1] - tips[9 * c + 1], y[5] + a[2] - tips[9 * c + 2]};
        worst = std::max(worst, std::fabs(norm(span) - length[c]) / length[c]);
        for (std::size_t i = 0; i < 3; ++i) rho[3 * c + i] = six ? attach[3 * c + i] - rcg[i] : 0.0f;
        decay += std::max(damp[6 * c], damp[6 * c + 1]);
    }
    const std::span<const float> tau(tensions.data(), ncbl);
    const float w2 = several_cables_modes_squared(tau, std::span<const float>(length).first(ncbl),
                                                  std::span<const float>(rho).first(3 * ncbl), six ? jmin : 0.0f);
    const float w = std::sqrt(w2);
    // A mode too fast for the sub-step throws the ends off within the next one's stages,
    // whose stop could no longer name the count.
    if (!(worst > 0.8f * CABLE_DRIFT) && !(w * dts > RK4_OSCILLATION_LIMIT)) return;
    const int istp = std::max(d.CRANE_ISTP, 1);
    const int want = std::max({substeps_to_follow(w * dt / sL, istp), substeps_to_follow(decay * dt / sL, istp),
                               std::min(2 * istp, MAXISTP + 1)});
    stop_for_substeps(msg::STIFF_2, tn * time_unit, w / (sL * time_unit), istp, want, msg::CABLES_3,
                      msg::CABLE_LENGTH);
}

// Whether the swing coordinates hold a stage's state: the cable end well below the tip
// (its depth at least 0.35 of its distance, that distance at least an eighth of the
// cable), and the sub-step's motion small beside that distance, so that no stage can carry
// the end across the tip's level unseen (the depth's root would mirror it back below).
bool CraneStep::swing_holds(std::span<const float> y) const {
    const float L = 1.0f + e + y[5];
    const float across = y[3] * y[3] + y[4] * y[4];
    const float moves = dts * (std::fabs(y[2] + ed) + std::sqrt(y[0] * y[0] + y[1] * y[1]));
    // A value that is not a number is left to the stability test: it is no cargo to follow.
    return !(L < 0.125f || across > 0.8775f * L * L || moves > 0.25f * L);
}

bool CraneStep::stable() const {
    for (std::size_t i = 0; i < 3; ++i)
        if (!(std::fabs(kbar[i]) < UNSTABLE_ACCEL)) return false;
    return true;
}

// Taking over the new state: its cartesian form and the tensions.
void CraneStep::take_state() {
    std::array<float, 12> y{};
    for (std::size_t i = 0; i < 12; ++i) y[i] = static_cast<float>(st.y[i]);
    if (six) {
        ang = {y[9], y[10], y[11]};
    }
    const M3 B = cargo_to_earth();
    if (six) {
        wc = mul(B, vec3(y, 6));
        dwc = mul(B, vec3(kbar, 6));
    }
    if (elastic && !st.by_position) {
        const float xs = y[3], ys = y[4], s = y[5];
        const float xd = y[0], yd = y[1], sd = y[2];
        const float xdd = kbar[0], ydd = kbar[1], sdd = kbar[2];
        const Vec3 dd = mul(B, vec3(attach, 0));
        const float Lc = 1.0f + e + s;
        const float h = std::sqrt(std::max(Lc * Lc - xs * xs - ys * ys, 0.0f));
        const float Ld = ed + sd;
        const float hd = h > 0.0f ? (Lc * Ld - xs * xd - ys * yd) / h : 0.0f;
        const float hdd =
            h > 0.0f ? (Lc * (edd + sdd) + Ld * Ld - xd * xd - yd * yd - xs * xdd - ys * ydd - hd * hd) / h : 0.0f;
        const Vec3 wd = cross(wc, dd), ald = cross(dwc, dd), wwd = cross(wc, wd);
        const Vec3 off{xs, ys, -h}, offd{xd, yd, -hd}, offdd{xdd, ydd, -hdd};
        for (std::size_t i = 0; i < 3; ++i) {
            X[i] = P1[i] - dd[i] + off[i];
            Vc[i] = Vt1[i] - wd[i] + offd[i];
            Ac[i] = At1[i] - ald[i] - wwd[i] + offdd[i];
            xatpt[0][i] = X[i] + dd[i];
        }
        const float T = std::max(kc[0] * (r0[0] + s), 0.0f);  // a slack cable carries nothing
        for (std::size_t i = 0; i < 3; ++i) tension[0][i] = T * (xatpt[0][i] - P1[i]) / Lc;
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            X[i] = y[3 + i];
            Vc[i] = y[i];
            Ac[i] = kbar[i];
        }
        for (std::size_t c = 0; c < ncbl; ++c) {
            const Vec3 dc = mul(B, vec3(attach, 3 * c));
            float Lc = l0[c] + r0[c] + payout[3 * c];
            for (std::size_t i = 0; i < 3; ++i) xatpt[c][i] = X[i] + dc[i];
            if (elastic) Lc = std::max(norm(Vec3{xatpt[c][0] - tips[0], xatpt[c][1] - tips[1], xatpt[c][2] - tips[2]}), 1e-6f);
            const float pull = std::max(tensions[c], 0.0f) / Lc;  // a cable never pushes
            for (std::size_t i = 0; i < 3; ++i) tension[c][i] = pull * (xatpt[c][i] - tips[9 * c + i]);
        }
    }
}

void CraneStep::to_stored_units() {
    d.cargo_x_from_ship = X[0] * Lb;
    d.cargo_ship_x = static_cast<float>(ship_x);
    d.CRANE_XCARGO = {static_cast<float>(d.cargo_x_from_ship + ship_x), X[1] * Lb, X[2] * Lb};
    d.CRANE_VCARGO = {Vc[0] * sL + U, Vc[1] * sL, Vc[2] * sL};
    d.CRANE_DVCARGO = Ac;
    d.CRANE_ACARGO = ang;
    for (std::size_t i = 0; i < 3; ++i) {
        d.CRANE_WCARGO[i] = wc[i] / sL;
        d.CRANE_DWCARGO[i] = dwc[i] / Lb;
    }
    const std::size_t nattach = elastic ? 1 : ncbl;
    for (std::size_t c = 0; c < nattach; ++c) {
        d.CRANE_XATPT[c] = {static_cast<float>(xatpt[c][0] * Lb + ship_x), xatpt[c][1] * Lb, xatpt[c][2] * Lb};
    }
    for (std::size_t c = 0; c < ncbl; ++c)
        for (std::size_t i = 0; i < 3; ++i) tension[c][i] *= M;
}

int CraneStep::ship_forces(int& nrec, std::span<CraneForceRecord> records) const {
    const int first_record = nrec;
    if (d.CRANE_IFRC != 1) return first_record;
    for (std::size_t c = 0; c < ncbl; ++c) {
        const Vec3 F = mul(RT, tension[c]);
        const Vec3 mom = cross(vec3(d.CRANE_RTIP[c], 0), F);
        if (nrec < MAXCRANEFRC) {
            if (static_cast<std::size_t>(nrec) >= records.size()) break;  // the caller's room
            CraneForceRecord& rec = records[static_cast<std::size_t>(nrec++)];
            for (std::size_t i = 0; i < 3; ++i) {
                rec.force[i] = F[i];
                rec.force[3 + i] = mom[i];
                rec.point[i] = rec.point[3 + i] = d.CRANE_RBASE0[c][i];
            }
            rec.flag = 1;
            rec.label = msg::TENSION_LABEL;
        } else if (records.size() >= static_cast<std::size_t>(MAXCRANEFRC)) {
            CraneForceRecord& rec = records[MAXCRANEFRC - 1];
            for (std::size_t i = 0; i < 3; ++i) {
                rec.force[i] += F[i];
                rec.force[3 + i] += mom[i];
            }
        }
    }
    return first_record;
}

// Crane bases in earth axes.
void CraneStep::crane_bases() {
    for (std::size_t c = 0; c < ncbl; ++c) d.CRANE_XBASE[c] = mul(R, d.CRANE_RBASE0[c]);
}

}  // namespace

int crane_unit_system(float gravity) {
    if (std::fabs(gravity - 32.2f) <= 1.0f) return 1;
    if (std::fabs(gravity - 9.8f) <= 1.0f) return 2;
    return 0;
}

void DYNA_CRN1(float t, std::span<const float> P, std::span<const float> V, std::span<const float> A,
               float TINIT, float DTH, float USHIP, int k, std::span<const float> RGRAV, bool save,
               int& nrec, std::span<CraneForceRecord> records, const CraneStepSeaway& sea,
               std::span<const int> units, const CraneScales& sc, int& status) {
    const char* who = "DYNA_CRN1";
    need(P, 6, who); need(V, 6, who); need(A, 6, who); need(units, 4, who);
    CraneStep s{crane_data(), crane_step_state(), t, TINIT, DTH, USHIP, k, P, V, A, sea};
    s.time_unit = std::sqrt(sc.LENOUT / sc.GRAVOUT);
    status = 0;
    if (save) {
        core::write_line(6, msg::NOT_SAVED_1);
        core::write_line(6, msg::NOT_SAVED_2);
    }
    s.record_history();
    s.plan_substeps();
    s.plan_motion();
    s.scale();
    s.boat_water = HangingBoatInWater(s.d);
    s.plan_water();
    for (std::int64_t n = s.n0; n <= s.nlast; ++n) {
        s.ship_motion(n);
        s.booms_and_load();
        s.boom_tips();
        if (s.first && n == s.n0) {
            s.st.by_position = false;
            s.st.by_position = s.elastic && s.followed_by_position();
            s.start_state();
        }
        if (!s.substep(n == s.nlast)) {
            status = 1;
            return;
        }
    }
    s.to_stored_units();
    const int first_record = s.ship_forces(nrec, records);
    s.crane_bases();
    // The cargo from the first boom tip, both measured from the ship: the difference of the
    // stored global positions loses what their single precision cannot hold.
    Vec3 cargo_from_tip{};
    for (std::size_t i = 0; i < 3; ++i) cargo_from_tip[i] = (s.X[i] - s.P1[i]) * s.Lb;
    const Vec3 stored = s.d.CRANE_XCARGO;
    if (s.d.CRANE_ICNTRL >= 3 && s.d.CRANE_ICNTRL <= 5) BoatLaunchRecovery(t, P, V, s.R, RGRAV, DTH, k, sea, sc);
    if (s.d.CRANE_XCARGO != stored)  // the boat operation moved the cargo
        for (std::size_t i = 0; i < 3; ++i) cargo_from_tip[i] = s.d.CRANE_XCARGO[i] - (s.d.CRANE_XTIP[0][i] + P[i]);
    status = write_records(s.d, t, P, s.R, s.RT, nrec, records, first_record, s.tension, cargo_from_tip, units, sc)
                 ? 0
                 : 1;
}

}  // namespace zeview::crane
