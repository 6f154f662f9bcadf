// crane_step.hpp: one ship step of the crane and cargo model as its sources share it: the
// step's state (`CraneStep`), the laws of a hanging boat's load a stage met, and the step's
// records of the crane files.
#pragma once
#ifndef ZEVIEW_SEES_CRANE
#error "crane_step.hpp belongs to zeview_crane, which this library does not link"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/ship_motion.hpp"

namespace zeview::crane {

// The laws of a hanging boat's load that a stage met, a bit each: the water's three
// (HangingBoatWaterLaw), the hull wholly under the water or not, an elastic cable taut or
// slack.
inline constexpr unsigned WATER_LAWS = 7U;
inline constexpr unsigned HULL_UNDER = 8U, HULL_NOT_UNDER = 16U;
inline constexpr unsigned CABLE_TAUT = 32U, CABLE_SLACK = 64U;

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
    // Cable 1's attachment point from its boom tip (scaled), dd its place on the cargo.
    Vec3 attachment_from_tip(const Vec3& dd) const;
    bool followed_by_position();
    bool swing_holds(std::span<const float> y) const;
    void elastic_by_position(std::span<float> y, std::span<float> kcol);
    // tau: the tension of the cable's strain; `along`, where given: its pull along the
    // cable, the damping's with it.
    Vec3 position_pull(std::span<const float> y, const M3& B, const Vec3& rho, float& tau,
                       float* along = nullptr) const;
    void runge_kutta();
    // The sub-step, or the part of one, at hand: ending `back` before t and `len` long.
    void set_part(float back, float len);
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
    // Several rigid cables: a stage with those that pull (each that would push goes slack),
    // the sub-step done again in halves where a slack one comes to its length within it,
    // and at its end the slack ones inside their spans, the others caught.
    unsigned went_loose = 0;  // cables gone slack in this sub-step's stages
    void rig_stage(const RigidCables& cables, std::span<float> y, std::span<float> kcol);
    void rig_substep();
    void rig_part(float back, float len, int depth);
    bool rig_overshoots();
    void rig_slack_and_catch();
    void rig_on_lengths();
    void rig_catch(unsigned slack, std::array<float, 12>& y);
    RigidCables rigid_cables();
    // The fastest mode of one cable's cargo must be one the sub-step can follow.
    float fast_mode_rate() const;  // scaled
    void check_fast_modes() const;
    bool damping_followed() const;
    [[noreturn]] void lost_length(const CableOffLength& off);
    // The count that follows the rocking of a body on one rigid cable at the most tension
    // its energy can bring (0 where that does not apply).
    int substeps_within_energy(int istp) const;
    double energy_rate() const;  // its rate x the sub-step (0 where that does not apply)
    // The ship step (s) whose most sub-steps bring a rate x this sub-step to the aim.
    float ship_step_for(double rate) const;
    // The state the step's first sub-step starts from.
    std::array<double, 12> step_start{};
    bool started = false;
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

// The step's records of the crane files (dimensional, output units of `sc`); false, with
// nothing written, when a value is past what the files can hold (the geometry has left
// single precision's range).
bool write_records(CRANE_DATA& d, float t, std::span<const float> P, const M3& R, const M3& RT, int nrec,
                   std::span<const CraneForceRecord> records, int first_record,
                   const std::array<Vec3, MAXCBL>& tension, const Vec3& cargo_from_tip, std::span<const int> units,
                   const CraneScales& sc);

}  // namespace zeview::crane
