// boat_test.cpp: the launch and recovery of a boat: the water on a hanging box boat against
// its analytic displaced volume, the weighted water force carrying part of the boat's weight
// in a run (never more than 0.9 of it), a boat afloat on a rigid or an elastic cable that
// never rises above what the water's work allows, at any ship step, the built-in boat
// lowered into the water (impact, the hook made the cargo, moving with the tip from the next
// step on its cable's length and hauled in by the winch of options 4 and 5, never under
// water), a rigid cable that goes slack rather than push, the free fall after a release, the
// boat afloat (drag, full throttle ahead and astern against the 20 and 5 knots the drag law
// is fitted to, the wave it follows), the contacts with the ship's side and hull, the
// release refused over the deck, the hook-up with its marker line, and the recovery's phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;
using zeview::testing::InTempDir;
using zeview::testing::TempDir;

using testing_support::kPi;
const double kV = std::sqrt(9.81 * 100.0);  // m/s per velocity unit of the SI runs (L = 100 m)
const double kT = std::sqrt(100.0 / 9.81);  // seconds per time unit

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// One regular wave component along x: amplitude a and wavelength lambda (metres), deep water.
struct OneWave {
    std::array<float, 1> freq{}, phase{}, amp{}, sn{}, cs{1.0f}, wavenumber{}, kind{};
    CraneSeaway sea;
    OneWave(double a, double lambda) {
        const double k = 2.0 * kPi / (lambda / 100.0);
        wavenumber[0] = static_cast<float>(k);
        freq[0] = static_cast<float>(std::sqrt(k));
        amp[0] = static_cast<float>(a / 100.0);
        sea.ISEA = 1;
        sea.NWAVE = 1;
        sea.FREQW = freq;
        sea.PHASEW = phase;
        sea.AMPW0 = amp;
        sea.heading_sin = sn;
        sea.heading_cos = cs;
        sea.wave_number = wavenumber;
        sea.kind_parameters = kind;
    }
    CraneStepSeaway step() const { return {&sea, amp, 0.0f}; }
    // Elevation and slope along x at x, time t (non-dimensional).
    double eta(double x, double t) const { return amp[0] * std::cos(wavenumber[0] * x - freq[0] * t); }
    double slope(double x, double t) const {
        return -amp[0] * wavenumber[0] * std::sin(wavenumber[0] * x - freq[0] * t);
    }
};

// A ship at rest, or moving ahead at speed u (non-dimensional), stepped through DYNA_CRN1.
struct Stepper {
    float dth = 0.01f;
    float u = 0.0f;
    std::array<float, 3> rgrav{};
    std::array<int, 4> units{0, -1, 0, 0};  // the point list is built, nothing written
    std::vector<CraneForceRecord> rec = std::vector<CraneForceRecord>(MAXCBL);
    CraneStepSeaway sea{};
    int k = 0;
    int step() {
        ++k;
        const float t = static_cast<float>(k - 1) * dth;
        const std::array<float, 6> P{u * t, 0, 0, 0, 0, 0}, V{u, 0, 0, 0, 0, 0}, A{};
        int nrec = 0, status = -1;
        DYNA_CRN1(t, P, V, A, 0.0f, dth, u, k, rgrav, false, nrec, rec, sea, units, kSI, status);
        return status;
    }
};

// The model of boat_launch.crn set up for a ship at rest (or at speed u) with the step dth.
std::string set_up(const std::string& text, float dth, float u = 0.0f) {
    int status = -1;
    const std::array<float, 3> rgrav{};
    const std::array<float, 6> P{}, V{u, 0, 0, 0, 0, 0};
    const std::string out = testing_support::setcrane_text(text, dth, rgrav, P, V, status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// The boat channels and the ship state of the direct calls of the boat logic (option 4).
struct Direct {
    std::array<float, 6> P{}, V{};
    std::array<float, 9> R{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 3> rgrav{};
    CraneScales sc = kSI;
    CraneStepSeaway sea{};
    float dth = 0.01f;
    Direct() {
        CRANE_DATA& d = crane_data();
        d.CRANE_ICNTRL = 4;
        d.CRANE_NCTRL = 4;
        d.CRANE_NCBL = 1;
        d.CRANE_RTLIM = {0.1f, 0.02f, 1.3962634f, 10.0f, 0.0f};
        d.CRANE_MCARGO = 1.0e-5f;
        d.CRANE_DOF = 6;
    }
    void step(int k = 1) { BoatLaunchRecovery(static_cast<float>(k) * dth, P, V, R, rgrav, dth, k, sea, sc); }
};

// ---------------------------------------------------------------------------------------

TEST(ShipKind, KnownShipsByUnitSystemAndLength) {
    struct Case {
        int system;
        float L;
        int kind;
    };
    for (const Case& c : std::vector<Case>{{1, 289.0f, 1}, {1, 289.9f, 1}, {1, 290.1f, 0}, {1, 360.9f, 2},
                                           {1, 298.0f, 4}, {1, 366.0f, 5}, {2, 206.02f, 3}, {1, 206.02f, 0},
                                           {2, 289.0f, 0}, {0, 289.0f, 0}, {2, 100.0f, 0}})
        EXPECT_EQ(ShipKind(c.system, c.L), c.kind) << c.system << " " << c.L;
}

TEST(BoatWaveAmplitudes, KeepWavesLongerThanFiftyFeetAndDropThoseShorterThanTwenty) {
    const float f = 0.3048f / 100.0f;  // one foot with a 100 m ship
    // Deep water, unit gravity: omega^2 = 2 pi / wavelength.
    const float w50 = std::sqrt(0.1256637f / f), w20 = std::sqrt(0.3141592f / f);
    EXPECT_NEAR(w50, std::sqrt(2.0 * kPi / (50.0 * f)), 1e-4 * w50);
    EXPECT_NEAR(w20, std::sqrt(2.0 * kPi / (20.0 * f)), 1e-4 * w20);
    const std::array<float, 5> freq{0.5f * w50, w50, 0.5f * (w50 + w20), w20, 2.0f * w20};
    std::array<float, 5> amp{1, 1, 1, 1, 1};
    BoatWaveAmplitudes(f, 0, freq, amp);
    EXPECT_EQ(amp[0], 1.0f);
    EXPECT_EQ(amp[1], 1.0f);   // exactly at omega_1: kept
    EXPECT_NEAR(amp[2], 0.5f, 1e-5f);
    EXPECT_EQ(amp[3], 0.0f);   // exactly at omega_2: dropped
    EXPECT_EQ(amp[4], 0.0f);
    // The boat of the geometry file follows waves of 80 feet and drops those of 40.
    std::array<float, 2> a{1, 1};
    const std::array<float, 2> fq{static_cast<float>(std::sqrt(2.0 * kPi / (80.0 * f))) * 0.999f,
                                  static_cast<float>(std::sqrt(2.0 * kPi / (40.0 * f))) * 1.001f};
    BoatWaveAmplitudes(f, 5, fq, a);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[1], 0.0f);
}

// The box boat read from its file (half hull, completed by its mirror image) at the cargo's
// pose: the water's force is its displaced volume, the moment about its centre zero.
TEST(BoatWaterLoad, HangingBoxBoatCarriesTheBuoyancyOfItsImmersedVolume) {
    InTempDir dir;  // names relative to it: a boat geometry file's name has at most 60 characters
    const std::string geo = "box.geo";
    zeview::testing::spit(geo, crane_file("box_boat.geo"));
    std::string text = replaced(crane_file("boat_launch.crn"), "!09 CRANE_GTOPT\n0\n", "!09 CRANE_GTOPT\n5\n");
    text += geo + "\n";
    set_up(text, 0.01f);
    const CRANE_DATA& d = crane_data();
    ASSERT_EQ(d.CRANE_BOATNCMP, 2);
    struct Case {
        float z;       // reference point height, m
        float yaw;     // radians
        double draft;  // m
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f, 0.5}, {0.2f, 0.0f, 0.3}, {-0.7f, 1.5707964f, 1.2},
                                           {0.6f, 0.0f, 0.0}}) {
        SCOPED_TRACE(c.z);
        const std::array<float, 6> f =
            BoatWaterLoad(0.0f, 1, CraneStepSeaway{}, {0.3f, -0.2f, c.z / 100.0f}, {0.0f, 0.0f, c.yaw});
        const double volume = 5.0 * 2.0 * c.draft / 1.0e6;  // in L^3
        EXPECT_NEAR(f[2], volume, 1e-4 * 5.0e-6);
        EXPECT_NEAR(f[0], 0.0, 1e-10);
        EXPECT_NEAR(f[1], 0.0, 1e-10);
        for (int i = 3; i < 6; ++i) EXPECT_NEAR(f[i], 0.0, 1e-11) << i;
    }
}

// The closed 1333 kg box (5 m x 2 m x 1 m) lowered through calm water: the weighted lift
// k_w F_z changes its law where the hull meets the water, where k_w reaches 0.9 (0.117 m
// deep) and where the hull goes wholly under; its steepest slope is within the stiffness
// bound the sub-steps are planned on (and the bound is no looser than twice it).
TEST(BoatWaterLoad, LawsOfTheWeightedLiftAndTheBoundOfItsSlope) {
    InTempDir dir;
    zeview::testing::spit("closed.geo", crane_file("box_boat_closed.geo"));
    std::string text = replaced(crane_file("boat_launch.crn"), "!09 CRANE_GTOPT\n0\n", "!09 CRANE_GTOPT\n5\n");
    text = replaced(text, "10000.0  0 0 0", "1333.0  0 0 0");
    set_up(text + "closed.geo\n", 0.01f);
    const CRANE_DATA& d = crane_data();
    const float M = d.CRANE_MCARGO;
    auto lift = [&](double keel) {  // k_w F_z with the keel `keel` m deep
        const Vec3 X{0.0f, -0.2f, static_cast<float>((0.5 - keel) / 100.0)};
        return HangingBoatWaterForce(BoatWaterLoad(0.0f, 1, CraneStepSeaway{}, X, {}), M, 0.0f);
    };
    struct Case {
        double keel;  // m deep
        int law;
        bool under;
    };
    for (const Case& c : {Case{-0.1, 0, false}, Case{0.05, 1, false}, Case{0.5, 2, false}, Case{1.2, 2, true}}) {
        SCOPED_TRACE(c.keel);
        EXPECT_EQ(HangingBoatWaterLaw(lift(c.keel), M), c.law);
        EXPECT_EQ(BoatHullUnder(d, {0.0f, 0.0f, static_cast<float>((0.5 - c.keel) / 100.0)}, {}), c.under);
    }
    double steepest = 0.0;
    for (double keel = 0.0; keel < 1.3; keel += 0.01)
        steepest = std::max(steepest, (lift(keel + 0.01)[2] - lift(keel)[2]) / (0.01 / 100.0) / M);
    const double bound = HangingBoatWaterStiffness(d, 0.0f);
    EXPECT_LE(steepest, bound * (1.0 + 1e-3));
    EXPECT_GT(steepest, 0.5 * bound);
}

// The ship's heave at a time: height, its rate and its acceleration (non-dimensional).
struct Heave {
    double z, w, a;
};

class BoatRun : public ::testing::Test {
protected:
    std::string run(const std::string& text, int nstep, float heave_rate, int& status) {
        return run(text, nstep, [heave_rate](double t) { return Heave{heave_rate * t, heave_rate, 0.0}; }, status);
    }
    template <class Motion>
    std::string run(const std::string& text, int nstep, Motion heave, int& status) {
        const std::string in = "boat.crn";
        zeview::testing::spit(in, text);
        time_.resize(static_cast<std::size_t>(nstep));
        p_.assign(6 * time_.size(), 0.0f);
        v_.assign(6 * time_.size(), 0.0f);
        a_.assign(6 * time_.size(), 0.0f);
        for (std::size_t k = 0; k < time_.size(); ++k) {
            time_[k] = dth_ * static_cast<float>(k);
            const Heave h = heave(static_cast<double>(dth_) * static_cast<double>(k));
            p_[6 * k + 2] = static_cast<float>(h.z);
            v_[6 * k + 2] = static_cast<float>(h.w);
            a_[6 * k + 2] = static_cast<float>(h.a);
        }
        CraneShipMotion m;
        m.DTH = dth_;
        m.NSTEP = nstep;
        m.RGRAV = rgrav_;
        m.TIME = time_;
        m.P = p_;
        m.V = v_;
        m.A = a_;
        core::UnitCapture unit6(6);
        stopped_ = 0;
        try {
            RUNCRANE(in, "out", m, sea_ != nullptr ? *sea_ : CraneSeaway{}, kSI, status);
        } catch (const core::RunStop& stop) {
            stopped_ = stop.code();
        }
        return unit6.text();
    }
    int stopped_ = 0;  // the exit code of a run the program stopped
    std::string path(const std::string& ext) const { return "out" + ext; }
    InTempDir dir_;  // names relative to it: the crane's names have a length limit
    std::vector<float> time_, p_, v_, a_;
    std::array<float, 3> rgrav_{};
    const CraneSeaway* sea_ = nullptr;  // calm water
    float dth_ = 0.01f;                 // the ship's step (time units)
};

// The boat of the geometry file (10 t, 5 m x 2 m) hanging in the water: its phase stays 1
// and the water carries the part of its weight that the buoyancy ratio gives, so the cable
// carries the rest and pulls on the tip. Half a metre deep it displaces 5 m^3 (its
// buoyancy 0.51 of its weight, of which the water takes that share).
TEST_F(BoatRun, HangingGeometryBoatIsWeightedByTheWaterAndStaysOnTheHook) {
    const std::string geo = "box.geo";
    zeview::testing::spit(geo, crane_file("box_boat.geo"));
    struct Case {
        const char* tip;   // the boom tip: the boat's reference point 20 m below it
        double z;          // the boat's reference point, m (its keel 0.5 m below)
        double water_kg;   // the weight the water carries
    };
    const double kw = 5.0 * 1025.0 / 10000.0;
    for (const Case& c : std::vector<Case>{{"0 0.0 -20.0 20.0", 0.0, kw * 5.0 * 1025.0}}) {
        SCOPED_TRACE(c.tip);
        std::string text = replaced(crane_file("boat_launch.crn"), "!09 CRANE_GTOPT\n0\n", "!09 CRANE_GTOPT\n5\n");
        text = replaced(text, "0 0.0 -20.0 21.0", c.tip);
        text += geo + "\n";
        int status = -1;
        const std::string out = run(text, 40, 0.0f, status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("CRANE+BOAT : "), std::string::npos) << out;
        const CRANE_DATA& d = crane_data();
        EXPECT_EQ(d.CRANE_PHASE, 1);
        EXPECT_NEAR(d.CRANE_FEXT[2] * 1025.0e6, c.water_kg, 1e-4 * c.water_kg);
        EXPECT_NEAR(d.CRANE_FEXT[0], 0.0, 1e-10);
        // The cable carries the rest from the first step on (the water acts at every
        // instant): the tension on the tip is the weight less what the water carries, downward.
        const auto frc = records(path(".crane_frc"), 2);
        ASSERT_EQ(frc.size(), 40U);
        for (std::size_t k = 0; k < frc.size(); ++k) EXPECT_NEAR(frc[k][3], -(10000.0 - c.water_kg) * 9.81, 2.0) << k;
        // The boat has not moved on its rigid cable.
        for (const auto& row : records(path(".crane_mot"), 3)) EXPECT_NEAR(row[3], c.z, 1e-3);
    }
}

// The 1333 kg boat of the geometry file (a 5 m x 2 m box, keel 0.5 m below its reference
// point) on a 15.3 m rigid cable from a tip at (x, -20, z) m, display option 5.
std::string floating_boat(const std::string& geo, double tip_x, double tip_z);

// The same boat on an elastic cable of 15.3 m stretched 0.05 m by its weight.
std::string on_elastic_cable(const std::string& text) {
    return replaced(replaced(text, "\n0 15.3\n", "\n2 15.3 0.05\n"), "0.0 0.0 -1.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0 0.0 0.0");
}

// The boat started with its reference point at (x, -20, z) m, the ship at rest at the origin.
std::string placed_at(const std::string& text, double x, double z) {
    std::ostringstream at;
    at.precision(9);
    at << "!06 CRANE_INCARGO: 0 hanging below the tip\n1 " << x << " -20.0 " << z << "\n";
    return replaced(text, "!06 CRANE_INCARGO: 0 hanging below the tip\n0\n", at.str());
}

std::string floating_boat(const std::string& geo, double tip_x, double tip_z) {
    std::string text = replaced(crane_file("boat_launch.crn"), "!09 CRANE_GTOPT\n0\n", "!09 CRANE_GTOPT\n5\n");
    text = replaced(text, "10000.0  0 0 0", "1333.0  0 0 0");
    text = replaced(text, "0 20.0\n", "0 15.3\n");
    std::ostringstream tip;
    tip.precision(9);
    tip << "0 " << tip_x << " -20.0 " << tip_z;
    return replaced(text, "0 0.0 -20.0 21.0", tip.str()) + geo + "\n";
}

// The boat of the geometry file floats: k_w F_z carries its weight (k_w at most 0.9 of the
// water's load), at the draft d of Archimedes, 0.9 rho A d = M. Its water has no damping of
// its own, so a boat let go deeper bobs about that draft with its energy.
class FloatingBoat : public BoatRun {
protected:
    void SetUp() override {
        zeview::testing::spit(geo_, crane_file("box_boat.geo"));
        zeview::testing::spit(fine_, crane_file("box_boat_fine.geo"));
        zeview::testing::spit(closed_, crane_file("box_boat_closed.geo"));
    }
    // The draft where the water carries the 1333 kg boat.
    static double draft() { return 1333.0 / (0.9 * 1025.0 * 5.0 * 2.0); }
    // The work of the lift k_w F_z (kg m) on the 1333 kg box of the given height, its keel
    // from d0 m deep up to the surface: k_w F_z is (rho A d)^2 g / M up to the depth d* where
    // k_w reaches 0.9, then 0.9 rho g A d, and 0.9 rho g A h once the hull of height h is under.
    static double lift_work_kg(double d0, double height) {
        const double m = 1333.0, rhoA = 1025.0 * 5.0 * 2.0, ds = 0.9 * m / rhoA, d = std::min(d0, height);
        return rhoA * rhoA * ds * ds * ds / (3.0 * m) + 0.45 * rhoA * (d * d - ds * ds) +
               0.9 * rhoA * height * std::max(d0 - height, 0.0);
    }
    // The highest a boat's reference point rises, or -1e9 for a run that stopped (exit 1)
    // naming the sub-steps that would follow it.
    double highest_or_named_stop(const std::string& out, int status) {
        if (stopped_ != 0) {
            EXPECT_EQ(stopped_, 1) << out;
            EXPECT_NE(out.find("CRANE_ISTP"), std::string::npos) << out;
            return -1e9;
        }
        EXPECT_EQ(status, 0) << out;
        double highest = -1e9;
        for (const auto& row : records(path(".crane_mot"), 3)) highest = std::max(highest, row[3]);
        return highest;
    }
    const std::string geo_ = "box.geo";
    // The box closed by a deck, 1 m high: let go under water its lift is 7.7 times its weight.
    const std::string closed_ = "closed.geo";
    // The same box in panels a metre long: its bottom gives the box its pitch stiffness (one
    // panel the box's length would give it none, and the buoyancy above it would tip it).
    const std::string fine_ = "fine.geo";
};

TEST_F(FloatingBoat, StartedAtItsDraftItFloatsThereWithItsCableSlack) {
    // The keel at the draft: the reference point 0.5 m above it, the tip 15.3 m higher (the
    // elastic cable's unloaded length: it carries nothing there).
    const std::string rigid = floating_boat(geo_, 0.0, 15.3 + 0.5 - draft());
    const std::string elastic = placed_at(on_elastic_cable(rigid), 0.0, 0.5 - draft());
    for (const std::string& text : {rigid, elastic}) {
        SCOPED_TRACE(text);
        int status = -1;
        const std::string out = run(text, 1000, 0.0f, status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(crane_data().CRANE_PHASE, 1);
        EXPECT_NEAR(crane_data().CRANE_FEXT[2] * 1025.0e6, 1333.0, 0.5);  // kg the water carries
        const auto mot = records(path(".crane_mot"), 3);
        const auto frc = records(path(".crane_frc"), 2);
        ASSERT_EQ(mot.size(), 1000U);
        for (std::size_t k = 1; k < mot.size(); ++k) {
            EXPECT_NEAR(mot[k][3], 0.5 - draft(), 1e-3) << k;
            EXPECT_NEAR(frc[k][3], 0.0, 0.01 * 1333.0 * 9.81) << k;  // the cable carries nothing
        }
    }
}

TEST_F(FloatingBoat, LoweredDeepItRisesOffItsCableAndIsNeverDrawnDeeper) {
    // Its keel 0.8 m deep on the cable at its length: the water lifts it (k_w F_z = 5.5 M g)
    // and the cable goes slack; with no damping it comes back to where it started, no deeper.
    int status = -1;
    const std::string out = run(floating_boat(geo_, 0.0, 15.3 + 0.5 - 0.8), 2000, 0.0f, status);
    ASSERT_EQ(status, 0) << out;
    const auto mot = records(path(".crane_mot"), 3);
    const auto frc = records(path(".crane_frc"), 2);
    ASSERT_EQ(mot.size(), 2000U);
    double highest = -1.0;
    for (std::size_t k = 1; k < mot.size(); ++k) {
        EXPECT_GE(mot[k][3], -0.3 - 1e-3) << k;
        EXPECT_LE(frc[k][3], 1.0) << k;  // pulls or hangs slack, never pushes
        highest = std::max(highest, mot[k][3]);
    }
    EXPECT_NEAR(frc[1][3], 0.0, 1.0);  // slack as soon as the water lifts it
    // Risen well above its floating draft: the work of the lift from 0.8 m to the draft,
    // 0.9 rho g A (0.8^2 - d^2) / 2 less the weight's M g (0.8 - d), lifts it further.
    const double k = 0.9 * 1025.0 * 9.81 * 10.0, m = 1333.0, d = draft();
    const double work = 0.5 * k * (0.8 * 0.8 - d * d) - m * 9.81 * (0.8 - d);
    EXPECT_GT(highest, 0.5 - d + 0.5 * work / (m * 9.81));
}

TEST_F(FloatingBoat, InWavesItFollowsTheWaterAndIsNotDrawnUnder) {
    // Waves 1 m high and 100 m long; the boat starts at its draft where the water is level
    // and rising, its cable at its length (an elastic one unloaded). Held there (as a cable
    // that carries the rest of its weight would hold it), the crests would draw it 0.64 m
    // deep, its attachment point (its reference point, 0.5 m above the keel) under water.
    // Afloat it rises with them, its cable slack, bobbing about its draft (its water has no
    // damping), and hangs on its cable over the troughs: its attachment point stays above
    // the water.
    const OneWave wave(0.5, 100.0);
    sea_ = &wave.sea;
    const std::string rigid = floating_boat(geo_, 25.0, 15.3 + 0.5 - draft());
    const std::string elastic = placed_at(on_elastic_cable(rigid), 25.0, 0.5 - draft());
    for (const std::string& text : {rigid, elastic}) {
        SCOPED_TRACE(text);
        int status = -1;
        const std::string out = run(text, 2000, 0.0f, status);
        ASSERT_EQ(status, 0) << out;
        const auto mot = records(path(".crane_mot"), 3);
        ASSERT_EQ(mot.size(), 2000U);
        double deepest = 0.0;
        for (const auto& row : mot) {
            const double eta = 100.0 * wave.eta(row[1] / 100.0, row[0] / kT);
            deepest = std::max(deepest, eta - (row[3] - 0.5));
        }
        EXPECT_LT(deepest, 0.5);
        EXPECT_GT(deepest, draft() - 0.01);
    }
}

// Let go deep on the elastic cable, at its end stretched by the weight, the boat rises off
// it no higher than the work of the lift and the cable's strain energy at the start (M g
// 0.05 m / 2) allow: the box 0.85 m deep, and the box closed by its deck fully under water
// (its deck 0.5 m deep), with a lift of 7.7 times its weight.
class BoatOnAnElasticCable : public FloatingBoat {
protected:
    struct Case {
        const std::string* geo;
        double keel;    // m deep
        double height;  // of the hull, m
    };
    void let_go(const Case& c, double step, int istp) {
        SCOPED_TRACE(*c.geo + " " + std::to_string(step) + " s, " + std::to_string(istp));
        const double start = 0.5 - c.keel;
        const double allowed = start + (lift_work_kg(c.keel, c.height) + 0.5 * 1333.0 * 0.05) / 1333.0;
        const std::string text = replaced(on_elastic_cable(floating_boat(*c.geo, 0.0, start + 15.35)),
                                          "CRANE_ISTP\n3 1 0 1\n", "CRANE_ISTP\n3 1 0 " + std::to_string(istp) + "\n");
        dth_ = static_cast<float>(step / kT);
        int status = -1;
        const std::string out = run(text, static_cast<int>(std::lround(20.0 / step)), 0.0f, status);
        if (status != 0 && stopped_ == 0) {  // refused at its set-up: the stretch asks shorter sub-steps
            EXPECT_NE(out.find("for DTH/CRANE_ISTP <"), std::string::npos) << out;
            return;
        }
        const double highest = highest_or_named_stop(out, status);
        if (highest == -1e9) return;
        EXPECT_NEAR(records(path(".crane_mot"), 3)[0][3], start, 1e-3);
        EXPECT_LE(highest, allowed + 1e-3);
        EXPECT_GT(highest, allowed - 0.1);  // and it does rise, far above its draft
    }
    const std::vector<Case> cases_{{&geo_, 0.85, 1.5}, {&closed_, 1.5, 1.0}};
};

TEST_F(BoatOnAnElasticCable, LetGoDeepItRisesNoHigherThanTheLiftAndTheStrainAllow) {
    for (const Case& c : cases_)
        for (const double step : {0.1, 0.05}) let_go(c, step, 1);
}

TEST_F(BoatOnAnElasticCable, LetGoDeepAtEveryShipStepAndSubStepCount) {
    for (const Case& c : cases_)
        for (const double step : {0.2, 0.4, 1.0})
            for (const int istp : {1, 3, 10}) let_go(c, step, istp);
}

// --- the water's load at every instant ------------------------------------------------------

// The boat as a 6-DOF body (inertia 555, 2888, 3221 kg m^2 about its reference point, the
// box's middle) on a 10 m rigid cable from its attachment point 1.5 m above the reference
// point, the tip at (x, -20, z) m, 20 sub-steps.
std::string boat_body(const std::string& geo, double tip_x, double tip_z) {
    std::ostringstream t;
    t.precision(9);
    t << "!01\n6 1 0 20\n!02\n1333.0  555 0 0  0 2888 0  0 0 3221\n!03\n0 10.0\n!04\n0.0 -15.0 0.0\n!05\n0 " << tip_x
      << " -20.0 " << tip_z << "\n!06\n5\n0 0 0\n0 0 1.5\n0 0 0\n0 0 0\n!07\n0.0 0.0 -1.0 0.0 0.0 0.0\n"
      << "!08\n4 10.0 0.5  1.0 0.2  0.0 90.0  10.0 30.0\n!09\n5\n!10\n"
      << geo << "\n";
    return t.str();
}

// At its draft in calm water, its cable at its length (an elastic one unloaded), the boat's
// weight is the water's k_w F_z: it stays there, level and still, whatever the ship's step
// (a load taken half a step late would feed its pitch and heave).
TEST_F(FloatingBoat, AsABodyAtItsDraftItStaysThereLevelAtEveryShipStep) {
    const double z0 = 0.5 - draft();  // the reference point's height: its keel 0.5 m below
    const std::string rigid = boat_body(fine_, 6.0, z0 + 1.5 + 10.0);
    // An elastic cable of 10 m stretched 0.05 m by the weight, started at its unloaded length.
    std::string elastic = replaced(rigid, "!03\n0 10.0\n", "!03\n2 10.0 0.05\n");
    elastic = replaced(elastic, "!06\n5\n0 0 0\n", "!06\n5\n0 0 -0.05\n");
    elastic = replaced(elastic, "0.0 0.0 -1.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0 0.0 0.0");
    for (const auto& [step, text] : {std::pair{0.2, rigid}, std::pair{0.05, rigid}, std::pair{0.2, elastic}}) {
        SCOPED_TRACE(std::to_string(step) + "\n" + text);
        dth_ = static_cast<float>(step / kT);
        const int n = static_cast<int>(std::lround((step > 0.1 ? 20.0 : 25.0) / step));
        int status = -1;
        const std::string out = run(text, n, 0.0f, status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("CRANE+BOAT : "), std::string::npos) << out;
        const auto mot = records(path(".crane_mot"), 3);
        const auto frc = records(path(".crane_frc"), 2);
        ASSERT_EQ(mot.size(), static_cast<std::size_t>(n));
        double moved = 0.0, turned = 0.0, pulled = 0.0;
        for (std::size_t k = 0; k < mot.size(); ++k) {
            moved = std::max({moved, std::fabs(mot[k][1] - 6.0), std::fabs(mot[k][2] + 20.0), std::fabs(mot[k][3] - z0)});
            turned = std::max({turned, std::fabs(mot[k][4]), std::fabs(mot[k][5]), std::fabs(mot[k][6])});
            pulled = std::max(pulled, std::fabs(frc[k][3]));
        }
        EXPECT_LT(moved, 1e-3);
        EXPECT_LT(turned, 0.01);                    // degrees
        EXPECT_LT(pulled, 0.01 * 1333.0 * 9.81);    // the water carries it, the cable nothing
    }
}

// Let go 0.8 m deep (3-DOF, on a 15.3 m cable, 10 sub-steps) the water lifts the boat. With
// no damping in its water it can rise no higher than the work of the lift allows: k_w F_z is
// (rho A d)^2 g / M up to the depth d* where k_w reaches 0.9, then 0.9 rho g A d, so the
// reference point rises at most W / (M g) from where it started, W the integral of k_w F_z
// from 0.8 m up to 0 m deep (the cable's catch only takes energy away).
TEST_F(FloatingBoat, LetGoDeepItNeverRisesAboveWhatTheWorkOfTheLiftAllows) {
    const double m = 1333.0, rhoA = 1025.0 * 5.0 * 2.0, d0 = 0.8;
    const double ds = 0.9 * m / rhoA;
    const double work_kg = rhoA * rhoA * ds * ds * ds / (3.0 * m) + 0.45 * rhoA * (d0 * d0 - ds * ds);
    const double start = 0.5 - d0, highest_allowed = start + work_kg / m;
    std::string text = replaced(floating_boat(geo_, 0.0, 15.0), "!01 CRANE_DOF CRANE_NCBL CRANE_IFRC CRANE_ISTP\n3 1 0 1\n",
                                "!01 CRANE_DOF CRANE_NCBL CRANE_IFRC CRANE_ISTP\n3 1 0 10\n");
    text = replaced(text, "0.0 -15.0 0.0\n", "0.0 -5.0 10.0\n");
    for (const double step : {0.1, 0.05}) {
        SCOPED_TRACE(step);
        dth_ = static_cast<float>(step / kT);
        const int n = static_cast<int>(std::lround(20.0 / step));
        int status = -1;
        const std::string out = run(text, n, 0.0f, status);
        ASSERT_EQ(status, 0) << out;
        const auto mot = records(path(".crane_mot"), 3);
        ASSERT_EQ(mot.size(), static_cast<std::size_t>(n));
        EXPECT_NEAR(mot[0][3], start, 1e-3);
        double highest = -1.0;
        for (const auto& row : mot) highest = std::max(highest, row[3]);
        EXPECT_LE(highest, highest_allowed + 0.01);
        EXPECT_GT(highest, highest_allowed - 0.1);  // and it does rise, far above its draft
    }
}

// The body in waves of 1 m amplitude and 100 m length (8 s), started at its draft in a
// trough, its cable at its length: it follows the water up over the crest and down, some 2 m,
// floating at its draft. Its water has no damping: it surges with the water some metres, and
// where that brings its cable to its length the cable holds it (a few centimetres out of the
// water); it neither leaves the water nor tumbles, its pitch within a few times the wave's
// slope (3.6 degrees).
TEST_F(FloatingBoat, AsABodyInWavesItFollowsTheWaterAndDoesNotTumble) {
    const OneWave wave(1.0, 100.0);
    sea_ = &wave.sea;
    dth_ = static_cast<float>(0.1 / kT);
    const int n = 160;
    int status = -1;
    const std::string out = run(boat_body(fine_, 50.0, -1.0 + 0.5 - draft() + 1.5 + 10.0), n, 0.0f, status);
    ASSERT_EQ(status, 0) << out;
    const auto mot = records(path(".crane_mot"), 3);
    ASSERT_EQ(mot.size(), static_cast<std::size_t>(n));
    double out_of_water = -1.0, turned = 0.0, low = 1e9, high = -1e9;
    for (const auto& row : mot) {
        const double eta = 100.0 * wave.eta(row[1] / 100.0, row[0] / kT);
        out_of_water = std::max(out_of_water, (row[3] - 0.5) - eta);
        turned = std::max({turned, std::fabs(row[4]), std::fabs(row[5])});
        low = std::min(low, row[3]);
        high = std::max(high, row[3]);
    }
    EXPECT_LT(out_of_water, 0.15);
    EXPECT_LT(turned, 20.0);  // degrees
    EXPECT_GT(high - low, 1.8);
}

// Heeled 20 degrees at its draft, hung by its reference point (the cable has no moment
// about it), the boat is righted by the water alone about its own long axis. Calm water
// has no direction: yawed across the ship it rolls as it does yawed along it (where its
// own axes and the earth's share that axis), and it does not pitch.
TEST_F(FloatingBoat, HeeledAcrossTheShipTheWaterRightsItAboutItsOwnLongAxis) {
    dth_ = static_cast<float>(0.05 / kT);
    const int n = 20;
    const double z0 = 0.5 - draft();
    auto roll_history = [&](double yaw, double& pitched) {
        const std::string text = replaced(boat_body(fine_, 6.0, z0 + 10.0), "!06\n5\n0 0 0\n0 0 1.5\n0 0 0\n0 0 0\n",
                                          "!06\n5\n0 0 0\n0 0 0\n0 0 0\n20 0 " + std::to_string(yaw) + "\n");
        int status = -1;
        const std::string out = run(text, n, 0.0f, status);
        EXPECT_EQ(status, 0) << out;
        const auto mot = records(path(".crane_mot"), 3);
        EXPECT_EQ(mot.size(), static_cast<std::size_t>(n));
        std::vector<double> roll;
        pitched = 0.0;
        for (const auto& row : mot) {
            roll.push_back(row[4]);
            pitched = std::max(pitched, std::fabs(row[5]));
            EXPECT_NEAR(std::remainder(row[6] - yaw, 360.0), 0.0, 0.1);
        }
        return roll;
    };
    double pitched_along = 0.0, pitched_across = 0.0;
    const std::vector<double> along = roll_history(0.0, pitched_along);
    const std::vector<double> across = roll_history(90.0, pitched_across);
    ASSERT_EQ(along.size(), across.size());
    ASSERT_FALSE(along.empty());
    EXPECT_NEAR(along.front(), 20.0, 0.01);
    // Righted: the roll passes upright within its first half period (some 0.9 s).
    EXPECT_LT(*std::min_element(along.begin(), along.end()), 0.0);
    for (std::size_t k = 0; k < along.size(); ++k) EXPECT_NEAR(across[k], along[k], 0.05) << k;
    EXPECT_LT(pitched_along, 0.01);
    EXPECT_LT(pitched_across, 0.05);
}

// The built-in boat lowered by the ship's heave (0.5 m/s down) from 1 m above the water: one
// impact line at the speed it met the water, the boat afloat, the 100-pound hook made the
// cargo with 3 degrees of freedom and hauled in at half the winch's rate limit.
TEST_F(BoatRun, BuiltInBoatLoweredIntoTheWaterIsLaunchedAndTheHookHauledIn) {
    const std::string text = crane_file("boat_launch.crn");
    int status = -1;
    const float down = static_cast<float>(-0.5 / kV);
    const std::string out = run(text, 300, down, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(count(out, "CRANE+BOAT : "), 1) << out;
    EXPECT_NE(out.find("\n CRANE+BOAT : Water Impact - dV     0.500\n"), std::string::npos) << out;
    const CRANE_DATA& d = crane_data();
    EXPECT_EQ(d.CRANE_PHASE, 4);
    EXPECT_EQ(d.CRANE_DOF, 3);
    EXPECT_NEAR(d.CRANE_MCARGO, 45.3 / (1025.0 * 1.0e6), 1e-6 * 45.3 / (1025.0 * 1.0e6));
    EXPECT_NEAR(d.CRANE_FREEBOAT.mass, 10000.0 / (1025.0 * 1.0e6), 1e-12);
    EXPECT_NEAR(d.CRANE_FREEBOAT.position[2], 0.0, 1e-7);  // afloat on calm water
    EXPECT_NEAR(d.CRANE_FREEBOAT.position[1], -0.2, 1e-6);
    EXPECT_NEAR(d.CRANE_FREEBOAT.speed, 0.0f, 1e-6f);
    // The impact: 1 m at 0.5 m/s, after 2 s, in steps of 31.9 ms.
    const auto rows = records(path(".crane_out"), 3);
    ASSERT_EQ(rows.size(), 300U);
    std::size_t impact = 0;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (impact == 0 && rows[k][3] + rows[k][6] <= 1e-6) impact = k;
    EXPECT_NEAR(static_cast<double>(impact), 1.0 / 0.5 / (0.01 * kT), 1.5);
    // Before the impact the cargo hangs 20 m below the tip; after it the winch hauls the hook
    // in, accelerating at 0.2 m/s^2 up to 0.25 m/s.
    EXPECT_NEAR(rows[impact - 1][6], -20.0, 1e-3);
    const double haul = 0.25 * (rows.back()[0] - rows[impact][0]) - 0.25 * 0.25 / (2.0 * 0.2);
    EXPECT_NEAR(rows.back()[6] - rows[impact][6], haul, 0.05);
    EXPECT_NEAR(d.CRANE_CTRL[1], -0.5f / 2.0f / static_cast<float>(kV), 1e-6f);
    // The geometry file keeps its marker entries (no hook-up is commanded).
    const auto gt = records(path(".crane_gt"), 1);
    ASSERT_EQ(gt[0].size(), 1U);
    const auto per_step = static_cast<std::size_t>(gt[0][0]);
    ASSERT_EQ(gt.size(), 1 + 300 * per_step);
    const auto& colour = gt[per_step - 3];
    EXPECT_EQ(colour[3], -2.0);
    EXPECT_EQ(gt[per_step][3], -1.0);
}

// Options 4 (luff, cable) and 5 (slew, luff, cable) on a ship heaving 1.5 m every 8 s: the
// boat, 1 m above the water, meets it on the way down at 0.9 m/s. From the next step the bare
// hook hangs on the 20 m cable and moves with the tip (some 3 cm a step), the winch alone
// hauls it in, down to the cable's 10 m limit; the boom stands where it was.
TEST_F(BoatRun, HookAfterTheLaunchMovesWithTheTipOnItsCableHauledInToTheLimit) {
    const double w = 2.0 * kPi / 8.0 * kT, a = 0.015;  // per time unit; 1.5 m
    const auto heave = [&](double t) { return Heave{-a * std::sin(w * t), -a * w * std::cos(w * t), a * w * w * std::sin(w * t)}; };
    const std::string option4 = crane_file("boat_launch.crn");
    const std::string option5 = replaced(option4, "4 10.0 0.5  1.0 0.2  0.0 90.0  10.0 30.0",
                                         "5 2.0 10.0 0.5  0.5 1.0 0.2  -120.0 0.0  0.0 90.0  10.0 30.0");
    for (const std::string& text : {option4, option5}) {
        SCOPED_TRACE(text.substr(text.find("!08")));
        int status = -1;
        const std::string out = run(text, 1500, heave, status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(count(out, "CRANE+BOAT : Water Impact - dV"), 1) << out;
        const auto rows = records(path(".crane_out"), 3);
        const auto mot = records(path(".crane_mot"), 3);
        const auto frc = records(path(".crane_frc"), 2);
        ASSERT_EQ(rows.size(), 1500U);
        // The impact's step: the first whose load on the tip is the hook's (45.3 kg).
        std::size_t impact = 0;
        while (impact < frc.size() && frc[impact][3] < -1000.0) ++impact;
        ASSERT_GT(impact, 10U);
        ASSERT_LT(impact, 100U);
        // Its load: its weight, the ship's heave acceleration and the winch's 0.2 m/s^2.
        const double t1 = 0.01 * static_cast<double>(impact + 1);
        EXPECT_NEAR(frc[impact + 1][3], -45.3 * (9.81 * (1.0 + heave(t1).a) + 0.2), 10.0);
        const double tip_drop = rows[impact + 1][3] - rows[impact][3];
        EXPECT_LT(tip_drop, -0.02);
        EXPECT_NEAR(mot[impact + 1][3] - mot[impact][3], tip_drop, 2e-3);
        auto length = [&](std::size_t k) { return std::hypot(rows[k][4], rows[k][5], rows[k][6]); };
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_LE(length(k), 20.01) << k;
            EXPECT_GE(length(k), 9.99) << k;
            if (k <= impact + 1) {
                EXPECT_NEAR(length(k), 20.0, 0.01) << k;
            } else {
                EXPECT_LE(length(k), length(k - 1) + 0.01) << k;
            }
        }
        // Hauled in at 0.25 m/s after 1.25 s of speeding up: 10 m in 40.6 s, well before the
        // run's 47.8 s end; then held at the limit while the ship heaves on.
        for (std::size_t k = rows.size() - 150; k < rows.size(); ++k) EXPECT_NEAR(length(k), 10.0, 0.01) << k;
        const CRANE_DATA& d = crane_data();
        EXPECT_NEAR(d.CRANE_LBOOM[0][2], std::atan2(21.0, 5.0), 1e-5);
        EXPECT_NEAR(d.CRANE_LBOOM[0][1], -kPi / 2.0, 1e-5);
    }
}

// Released at the water's surface from a ship at rest: under option 5 as under option 4 the
// winch hauls the hook up, never under water, the boom left as it stands.
TEST(BoatRelease, WinchHaulsTheHookUpAndTheBoomStays) {
    const std::string option4 = replaced(crane_file("boat_launch.crn"), "0 0.0 -20.0 21.0", "0 0.0 -20.0 20.0");
    const std::string option5 = replaced(option4, "4 10.0 0.5  1.0 0.2  0.0 90.0  10.0 30.0",
                                         "5 2.0 10.0 0.5  0.5 1.0 0.2  -120.0 0.0  0.0 90.0  10.0 30.0");
    for (const std::string& text : {option4, option5}) {
        SCOPED_TRACE(text.substr(text.find("!08")));
        reset_state();
        Stepper s;
        set_up(text, s.dth);
        CRANE_DATA& d = crane_data();
        const std::array<float, 6> boom = d.CRANE_LBOOM[0];
        core::UnitCapture unit6(6);
        ASSERT_EQ(s.step(), 0);
        ASSERT_EQ(d.CRANE_PHASE, 4) << unit6.text();
        float lowest = d.CRANE_XATPT[0][2];
        for (int k = 0; k < 300; ++k) {
            ASSERT_EQ(s.step(), 0);
            lowest = std::min(lowest, d.CRANE_XATPT[0][2]);
        }
        EXPECT_GE(lowest * 100.0, -1e-3);
        // 300 steps of 31.9 ms: 0.156 m while speeding up for 1.25 s, then 0.25 m/s.
        const double haul = 0.156 + 0.25 * (300 * s.dth * kT - 1.25);
        EXPECT_NEAR(d.CRANE_XATPT[0][2] * 100.0, haul, 0.02);
        EXPECT_NEAR(d.CRANE_LBOOM[0][1], boom[1], 1e-6);
        EXPECT_NEAR(d.CRANE_LBOOM[0][2], boom[2], 1e-6);
    }
}

// A cable pulls and never pushes. A ship dropping at twice gravity for 0.32 s, then slowed
// at gravity to rest: the 2 t cargo on its 20 m rigid cable cannot follow the tip down, its
// cable goes slack and it falls freely at g, until the cable is taut again (after 0.75 s,
// 0.5 m of slack taken up) and holds it at its length.
TEST_F(BoatRun, RigidCableGoesSlackWhereItWouldPushAndHoldsItsLengthWhenTaut) {
    const std::string text = replaced(crane_file("pendulum_rigid.crn"), "2 0.0 40.0 0.0", "0");
    const auto heave = [](double t) {
        if (t < 0.1) return Heave{-t * t, -2.0 * t, -2.0};
        if (t < 0.3) {
            const double s = t - 0.1;
            return Heave{-0.01 - 0.2 * s + 0.5 * s * s, -0.2 + s, 1.0};
        }
        return Heave{-0.03, 0.0, 0.0};
    };
    int status = -1;
    const std::string out = run(text, 100, heave, status);
    ASSERT_EQ(status, 0) << out;
    const auto rows = records(path(".crane_out"), 3);
    const auto mot = records(path(".crane_mot"), 3);
    const auto frc = records(path(".crane_frc"), 2);
    ASSERT_EQ(rows.size(), 100U);
    const double dt = 0.01 * kT;
    for (std::size_t k = 0; k < frc.size(); ++k) EXPECT_LE(frc[k][3], 0.5) << k;
    // Falling freely: the second differences of its height give -g.
    for (std::size_t k = 3; k <= 8; ++k)
        EXPECT_NEAR((mot[k + 1][3] - 2.0 * mot[k][3] + mot[k - 1][3]) / (dt * dt), -9.81, 0.1) << k;
    for (std::size_t k = 3; k <= 20; ++k) EXPECT_LT(std::hypot(rows[k][4], rows[k][5], rows[k][6]), 19.99) << k;
    // Taut again from 0.237 time units on: at its length, pulling.
    for (std::size_t k = 26; k < rows.size(); ++k) {
        EXPECT_NEAR(std::hypot(rows[k][4], rows[k][5], rows[k][6]), 20.0, 0.01) << k;
        EXPECT_LT(frc[k][3], -1000.0) << k;
    }
}

TEST_F(BoatRun, BoatOnTheHookWithoutAShipTableRunsToTheEndWithoutEvents) {
    int status = -1;
    const std::string out = run(crane_file("boat_launch.crn"), 100, 0.0f, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("CRANE+BOAT"), std::string::npos) << out;
    EXPECT_EQ(crane_data().CRANE_PHASE, 1);
    EXPECT_EQ(records(path(".crane_mot"), 3).size(), 100U);
}

// A release commanded 2 m above the water from a ship making 5 m/s: the free fall keeps the
// release velocity and meets the water at sqrt(2 g h), 5 m/s times the fall's time ahead.
TEST(BoatFreeFall, ReleasedBoatFallsFreelyAndMeetsTheWaterAtTheSpeedOfItsDrop) {
    const float u = static_cast<float>(5.0 / kV);
    Stepper s;
    s.dth = 0.001f;
    s.u = u;
    set_up(replaced(crane_file("boat_launch.crn"), "0 0.0 -20.0 21.0", "0 0.0 -20.0 22.0"), s.dth, u);
    CRANE_DATA& d = crane_data();
    d.CRANE_PHASE = 2;  // the operator's release
    core::UnitCapture unit6(6);
    ASSERT_EQ(s.step(), 0);
    EXPECT_EQ(d.CRANE_PHASE, 3);
    EXPECT_NE(unit6.text().find(" CRANE+BOAT : Hook release - Entering free fall phase\n"), std::string::npos)
        << unit6.text();
    EXPECT_EQ(d.CRANE_DOF, 3);
    EXPECT_FLOAT_EQ(d.CRANE_CTRL[0], 0.0f);
    EXPECT_FLOAT_EQ(d.CRANE_CTRL[1], -d.CRANE_RTLIM[1] / 2.0f);
    const float x0 = d.CRANE_FREEBOAT.position[0];
    int steps = 0;
    while (d.CRANE_PHASE == 3 && steps < 1000) {
        ASSERT_EQ(s.step(), 0);
        ++steps;
    }
    ASSERT_EQ(d.CRANE_PHASE, 4);
    const double fall = std::sqrt(2.0 * 2.0 / 9.81);  // s
    EXPECT_NEAR(steps * s.dth * kT, fall, 2.0 * s.dth * kT);
    const std::string text = unit6.text();
    const std::size_t at = text.find(" CRANE+BOAT : Water Impact - dV=");
    ASSERT_NE(at, std::string::npos) << text;
    const double dv = std::stod(text.substr(at + 32, 10));
    EXPECT_NEAR(dv, std::sqrt(2.0 * 9.81 * 2.0), 0.06);
    EXPECT_NEAR((d.CRANE_FREEBOAT.position[0] - x0) * 100.0, 5.0 * fall, 0.1);
    // Afloat with no throttle and no rudder: the speed decays, the heading stays.
    float speed = d.CRANE_FREEBOAT.speed;
    EXPECT_NEAR(speed, u, 1e-6f);
    for (int k = 0; k < 50; ++k) {
        ASSERT_EQ(s.step(), 0);
        EXPECT_LT(d.CRANE_FREEBOAT.speed, speed);
        EXPECT_GT(d.CRANE_FREEBOAT.speed, 0.0f);
        speed = d.CRANE_FREEBOAT.speed;
        EXPECT_EQ(d.CRANE_FREEBOAT.heading, 0.0f);
        EXPECT_EQ(d.CRANE_FREEBOAT.position[2], 0.0f);
    }
}

// The built-in boat's drag law is fitted to 20 knots at full throttle ahead and 5 knots at
// full throttle astern.
TEST(BoatAfloat, FullThrottleSettlesAtTwentyKnotsAheadAndFiveAstern) {
    for (const float throttle : {10.0f, -10.0f}) {
        SCOPED_TRACE(throttle);
        reset_state();
        Direct x;
        CRANE_DATA& d = crane_data();
        d.CRANE_PHASE = 4;
        d.CRANE_CTRL[3] = throttle;
        for (int k = 1; k <= 6000; ++k) x.step(k);
        const double knots = (throttle > 0 ? 20.0 : -5.0) * 1852.0 / 3600.0;
        EXPECT_NEAR(d.CRANE_FREEBOAT.speed * kV, knots, 2e-3 * std::fabs(knots));
        EXPECT_EQ(d.CRANE_FREEBOAT.heading, 0.0f);
        EXPECT_FLOAT_EQ(d.CRANE_CTRLRT[3], throttle);  // what the logic read
        EXPECT_NEAR(d.CRANE_FREEBOAT.position[0] * 100.0 / (knots * 6000 * 0.01 * kT), 1.0, 0.1);
    }
}

TEST(BoatAfloat, FollowsTheWaveSurfaceAndItsSlopes) {
    Direct x;
    const OneWave wave(0.8, 60.0);  // a 60 m wave of 0.8 m: longer than 50 feet, kept whole
    x.sea = wave.step();
    CRANE_DATA& d = crane_data();
    d.CRANE_PHASE = 4;
    for (int k = 1; k <= 20; ++k) {
        d.CRANE_FREEBOAT.position[0] = 0.013f * static_cast<float>(k);
        d.CRANE_FREEBOAT.speed = 0.0f;
        x.step(k);
        const double t = k * x.dth, xb = d.CRANE_FREEBOAT.position[0];
        EXPECT_NEAR(d.CRANE_FREEBOAT.position[2], wave.eta(xb, t), 1e-5);
        EXPECT_NEAR(d.CRANE_FREEBOAT.angles[1], -std::atan(wave.slope(xb, t)), 5e-5);
        EXPECT_NEAR(d.CRANE_FREEBOAT.angles[0], 0.0, 1e-7);
        EXPECT_EQ(d.CRANE_FREEBOAT.angles[2], 0.0f);
    }
    // Turned to a heading of 90 degrees the same slope is a roll.
    d.CRANE_FREEBOAT.heading = 1.5707964f;
    d.CRANE_FREEBOAT.position = {0.05f, 0.0f, 0.0f};
    x.step(30);
    EXPECT_NEAR(d.CRANE_FREEBOAT.angles[0], -std::atan(wave.slope(0.05f, 30 * x.dth)), 5e-5);
    EXPECT_NEAR(d.CRANE_FREEBOAT.angles[1], 0.0, 2e-6);
}

// Ship 3 (206.02 m, metres), its deck-edge profile station placed at x = 0: at the height
// 0 its side stands between (-11.451, -1.317) and (-11.45, 0.537). The run's results are
// shown non-dimensional: the ship and its units are still those of the run.
struct Ship3 : Direct {
    Ship3() {
        sc.LENIN = 206.02f;
        sc.RHOOUT = sc.GRAVOUT = sc.LENOUT = 1.0f;
        rgrav = {-150.0f / 206.02f, 0.0f, 0.0f};
    }
    static float m(double metres) { return static_cast<float>(metres / 206.02); }
};

TEST(BoatContacts, HookAgainstTheShipsSideIsPutBackWithOneMessagePerContact) {
    Ship3 x;
    CRANE_DATA& d = crane_data();
    d.CRANE_PHASE = 4;
    const double half_foot = 0.1524;
    const double yside = -11.451 + (0.0 + 1.317) / (0.537 + 1.317) * (-11.45 + 11.451);
    auto inside = [&] {
        d.CRANE_XATPT[0] = {0.0f, Ship3::m(-11.0), Ship3::m(-half_foot)};
        d.CRANE_VCARGO = {0.0f, static_cast<float>(0.5 / std::sqrt(9.81 * 206.02)), 0.0f};
    };
    core::UnitCapture unit6(6);
    inside();
    x.step(1);
    EXPECT_NEAR(d.CRANE_XATPT[0][1] * 206.02, yside - half_foot, 1e-4);
    EXPECT_NEAR(d.CRANE_XCARGO[1] * 206.02, yside - half_foot, 1e-4);
    EXPECT_EQ(d.CRANE_VCARGO[1], 0.0f);
    EXPECT_TRUE(d.CRANE_RESETREQ);
    inside();  // still against the side at the next step: no second message
    x.step(2);
    d.CRANE_XATPT[0][1] = Ship3::m(-13.0);  // clear of it
    x.step(3);
    inside();
    x.step(4);
    const std::string out = unit6.text();
    EXPECT_EQ(count(out, "CRANE+BOAT : Hook-ship impact : dv="), 2) << out;
    EXPECT_NE(out.find(" CRANE+BOAT : Hook-ship impact : dv= -0.50000E+00\n"), std::string::npos) << out;
}

TEST(BoatContacts, HangingBoatAgainstTheShipsSideMovesOutByItsDeepestPoint) {
    Ship3 x;
    CRANE_DATA& d = crane_data();
    d.CRANE_PHASE = 1;
    d.CRANE_XCARGO = {0.0f, Ship3::m(-12.0), Ship3::m(1.0)};
    d.CRANE_XATPT[0] = {0.0f, Ship3::m(-12.0), Ship3::m(1.0)};
    core::UnitCapture unit6(6);
    x.step(1);
    // The boat's points 5 feet to port: the lowest, at the reference height, is the deepest
    // in the side, which rises from -11.45 at 0.537 m to -11.208 at 3.133 m.
    const double yside = -11.45 + (1.0 - 0.537) / (3.133 - 0.537) * (-11.208 + 11.45);
    const double g = yside - (-12.0 + 5.0 * 0.3048);
    ASSERT_LT(g, 0.0);
    EXPECT_NEAR(d.CRANE_XCARGO[1] * 206.02, -12.0 + g, 1e-4);
    EXPECT_NEAR(d.CRANE_XATPT[0][1] * 206.02, -12.0 + g, 1e-4);
    EXPECT_EQ(count(unit6.text(), " CRANE+BOAT : Boat-ship impact : dv="), 1) << unit6.text();
    EXPECT_EQ(d.CRANE_PHASE, 1);
}

TEST(BoatContacts, ReleaseOverTheDeckIsRefused) {
    struct Case {
        double y;  // the boat's reference point, m
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{-5.0, " CRANE+BOAT : Boat over deck - Release not allowed\n"},
                                           {0.5, " CRANE+BOAT : Boat over deck edge - Release not allowed\n"},
                                           {-15.0, " CRANE+BOAT : Hook release - Entering free fall phase\n"}}) {
        SCOPED_TRACE(c.y);
        reset_state();
        Ship3 x;
        CRANE_DATA& d = crane_data();
        d.CRANE_PHASE = 2;
        d.CRANE_XCARGO = {0.0f, Ship3::m(c.y), Ship3::m(10.0)};
        d.CRANE_XATPT[0] = {0.0f, Ship3::m(-15.0), Ship3::m(10.0)};
        core::UnitCapture unit6(6);
        x.step(1);
        EXPECT_EQ(unit6.text(), c.message);
        EXPECT_EQ(d.CRANE_PHASE, c.y < -14.0 ? 3 : 1);
    }
}

// Ships 1 and 4 (feet): a boat pushed 2 feet into the hull's waterline is put back out
// onto it, on either side of the ship.
TEST(BoatContacts, BoatAfloatAgainstTheHullIsPutBackOutside) {
    struct Case {
        float L;
        double hull_y;  // y of the outline between the two points below, feet
        std::array<double, 4> seg;
        double side;    // +1 port, -1 starboard
    };
    for (const Case& c : std::vector<Case>{{298.0f, 0.0, {-148.01, 20.11, -198.02, 20.25}, 1.0},
                                           {289.0f, 0.0, {-118.06, -18.32, -191.14, -19.13}, -1.0}}) {
        SCOPED_TRACE(c.L);
        reset_state();
        Direct x;
        x.sc = {1.9905f, 32.2f, c.L, 57.29578f, 1.9905f, 32.2f, c.L, 57.29578f};
        CRANE_DATA& d = crane_data();
        d.CRANE_PHASE = 4;
        d.CRANE_XATPT[0] = {0.0f, 0.0f, 100.0f / c.L};  // the hook high above the deck
        auto line = [&](double xf) {
            const double t = (xf - c.seg[0]) / (c.seg[2] - c.seg[0]);
            return c.seg[1] + t * (c.seg[3] - c.seg[1]);
        };
        // Heading 0, centre 3 feet outside the hull line: the boat's near side (5 feet from
        // its centre) lies 2 feet inside.
        const double xc = -175.0;
        d.CRANE_FREEBOAT.position = {static_cast<float>(xc / c.L), static_cast<float>((line(xc) + 3.0 * c.side) / c.L),
                                     0.0f};
        core::UnitCapture unit6(6);
        x.step(1);
        EXPECT_EQ(unit6.text(), "");
        const double yb = d.CRANE_FREEBOAT.position[1] * c.L;
        // The near side's corners (x - 8.5 and x + 7 feet) are back on the hull line.
        const double y_near = yb - 5.0 * c.side;
        const double deepest = c.side > 0 ? std::min(y_near - line(xc - 8.5), y_near - line(xc + 7.0))
                                          : std::min(line(xc - 8.5) - y_near, line(xc + 7.0) - y_near);
        EXPECT_NEAR(deepest, 0.0, 0.02);
        EXPECT_GT((yb - (line(xc) + 3.0 * c.side)) * c.side, 1.9);
    }
}

// A hook-up commanded while the boat was never launched: the boat hangs on, nothing saved
// replaces it.
TEST(BoatRecovery, HookUpWithoutALaunchKeepsTheCargo) {
    Direct x;
    CRANE_DATA& d = crane_data();
    d.CRANE_PHASE = 5;
    d.CRANE_XATPT[0] = {0.0f, 0.0f, 0.001f};
    core::UnitCapture unit6(6);
    x.step(1);
    EXPECT_EQ(unit6.text(), " CRANE+BOAT : Boat hook-up successful\n");
    EXPECT_EQ(d.CRANE_PHASE, 6);
    EXPECT_EQ(d.CRANE_MCARGO, 1.0e-5f);
    EXPECT_EQ(d.CRANE_DOF, 6);
}

// The recovery: the boat launched and afloat, a hook-up commanded with the boat away (the
// marker line drawn from the hook to it), then with the boat under the hook: hooked up, the
// boat made the cargo again, the cable slack while it floats, and lifted clear.
TEST(BoatRecovery, HookUpMakesTheBoatTheCargoAndTheWinchLiftsItClear) {
    Stepper s;
    set_up(replaced(crane_file("boat_launch.crn"), "0 0.0 -20.0 21.0", "0 0.0 -20.0 19.9"), s.dth);
    CRANE_DATA& d = crane_data();
    const float boat_mass = d.CRANE_MCARGO;
    const std::array<float, 6> damping = d.CRANE_DMPCBL[0];
    core::UnitCapture unit6(6);
    ASSERT_EQ(s.step(), 0);  // the boat's reference point 0.1 m under water: launched
    EXPECT_EQ(d.CRANE_PHASE, 4);
    EXPECT_FLOAT_EQ(d.CRANE_DMPCBL[0][2], damping[2] * d.CRANE_MCARGO / boat_mass);
    d.CRANE_CTRL[1] = 0.0f;  // the operator holds the winch
    ASSERT_EQ(s.step(), 0);
    d.CRANE_FREEBOAT.position[0] = 0.1f;  // 10 m away
    d.CRANE_PHASE = 5;                    // hook-up commanded
    ASSERT_EQ(s.step(), 0);
    EXPECT_EQ(d.CRANE_PHASE, 5);
    // The marker: red, then the hook, the point above the boat at the hook's height, the boat.
    const Vec3 H = BoatHookPoint(d);
    const Vec3 A = BoatAttachmentPoint(d);
    EXPECT_NEAR(A[0], d.CRANE_FREEBOAT.position[0], 1e-7);
    const int n = d.npoints;
    const std::array<std::array<float, 4>, 4> want{
        {{1, 0, 0, -2}, {H[0], H[1], H[2], 0}, {A[0], A[1], H[2], 1}, {A[0], A[1], A[2], 1}}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(d.points[static_cast<std::size_t>(n - 4 + i)][static_cast<std::size_t>(j)], want[i][j]);
    EXPECT_NEAR(d.CRANE_FREEBOAT.hook_distance, std::sqrt(0.05 * 0.05 + 0.001 * 0.001), 1e-5);

    d.CRANE_FREEBOAT.position[0] = 0.0f;  // back under the hook, 0.1 m below it
    ASSERT_EQ(s.step(), 0);
    EXPECT_EQ(d.CRANE_PHASE, 6);
    EXPECT_EQ(d.CRANE_MCARGO, boat_mass);
    EXPECT_EQ(d.CRANE_DOF, 3);  // the model's own degrees of freedom
    EXPECT_FLOAT_EQ(d.CRANE_DMPCBL[0][2], damping[2]);
    EXPECT_FLOAT_EQ(d.CRANE_CTRL[1], -d.CRANE_RTLIM[1]);
    const float tip_to_boat = std::sqrt(std::pow(d.CRANE_XTIP[0][0] - d.CRANE_XATPT[0][0], 2.0f) +
                                        std::pow(d.CRANE_XTIP[0][1] - d.CRANE_XATPT[0][1], 2.0f) +
                                        std::pow(d.CRANE_XTIP[0][2] - d.CRANE_XATPT[0][2], 2.0f));
    EXPECT_NEAR(d.CRANE_DLCBL[0][0], tip_to_boat - d.CRANE_LCABL0[0], 1e-6);
    // The next step carries the boat on that cable, its length kept while the winch hauls.
    const float z_hooked = d.CRANE_XCARGO[2];
    ASSERT_EQ(s.step(), 0);
    const float span = std::sqrt(std::pow(d.CRANE_XTIP[0][0] - d.CRANE_XATPT[0][0], 2.0f) +
                                 std::pow(d.CRANE_XTIP[0][1] - d.CRANE_XATPT[0][1], 2.0f) +
                                 std::pow(d.CRANE_XTIP[0][2] - d.CRANE_XATPT[0][2], 2.0f));
    EXPECT_NEAR(span * 100.0f, (d.CRANE_LCABL0[0] + d.CRANE_DLCBL[0][0]) * 100.0f, 0.01f);
    EXPECT_GT(d.CRANE_XCARGO[2], z_hooked);
    // The operator pays the boat back out into the water: the cable goes slack and the
    // winch stops; hauled in again, the boat is lifted clear.
    d.CRANE_CTRL[1] = d.CRANE_RTLIM[1];
    std::vector<int> phases{d.CRANE_PHASE};
    for (int k = 0; k < 2000 && d.CRANE_PHASE != 1; ++k) {
        ASSERT_EQ(s.step(), 0);
        if (d.CRANE_PHASE == phases.back()) continue;
        phases.push_back(d.CRANE_PHASE);
        if (d.CRANE_PHASE == 7) {
            EXPECT_EQ(d.CRANE_CTRL[1], 0.0f);
            d.CRANE_CTRL[1] = -d.CRANE_RTLIM[1];
        }
    }
    EXPECT_EQ(phases, (std::vector<int>{6, 7, 6, 1}));
    EXPECT_GT(d.CRANE_XCARGO[2], 0.02f);
    const std::string out = unit6.text();
    EXPECT_EQ(count(out, " CRANE+BOAT : Water Impact - dV"), 1) << out;
    EXPECT_EQ(count(out, " CRANE+BOAT : Boat hook-up successful\n"), 1) << out;
    EXPECT_EQ(count(out, " CRANE+BOAT : Slack cable mode -use ^r to release\n"), 1) << out;
}

// --- the hull across the water's surface ----------------------------------------------------

// The 1333 kg box of panels a metre long (3-DOF, on a 10 m rigid cable) let go with its keel
// 0.7201 m deep: the lift's work allows its reference point to rise to 1.5583 m, out of the
// water, whatever the ship's step and the sub-steps (or the run stops naming a CRANE_ISTP
// that would follow it). Where the hull crosses the surface, or the water's share of its
// load reaches its cap, the load's slope breaks: a sub-step across that gains energy.
class BoatAcrossTheSurface : public FloatingBoat {
protected:
    double highest(double step, int istp) {
        const double start = 0.5 - 0.7201;
        std::string text = replaced(floating_boat(fine_, 0.0, start + 10.0), "0 15.3\n", "0 10.0\n");
        text = replaced(text, "CRANE_ISTP\n3 1 0 1\n", "CRANE_ISTP\n3 1 0 " + std::to_string(istp) + "\n");
        dth_ = static_cast<float>(step / kT);
        int status = -1;
        const std::string out = run(text, static_cast<int>(std::lround(20.0 / step)), 0.0f, status);
        return highest_or_named_stop(out, status);
    }
    const double allowed_ = 0.5 - 0.7201 + lift_work_kg(0.7201, 1.5) / 1333.0;
};

TEST_F(BoatAcrossTheSurface, ItRisesNoHigherThanTheLiftsWork) {
    EXPECT_NEAR(allowed_, 1.5583, 1e-4);
    const double h = highest(0.1, 1);
    EXPECT_LE(h, allowed_ + 1e-3);
    EXPECT_GT(h, allowed_ - 0.03);
}

TEST_F(BoatAcrossTheSurface, AtEveryShipStepAndSubStepCount) {
    for (const double step : {0.05, 0.1, 0.2, 0.4, 1.0})
        for (const int istp : {1, 2, 3, 5, 10}) {
            SCOPED_TRACE(std::to_string(step) + " s, " + std::to_string(istp));
            const double h = highest(step, istp);
            if (h == -1e9) continue;
            EXPECT_LE(h, allowed_ + 1e-3);
            EXPECT_GT(h, allowed_ - 0.1);
        }
}


// --- a boat on a heaving ship ---------------------------------------------------------------

// The 6-DOF box half carried by the water (keel 0.092 m deep) and half by its 10 m elastic
// cable (static stretch 0.05 m), on a ship heaving 2 cm every 2 s. A sub-step of it is done
// in parts; each part's stages must see the ship of their own instants, so its heave and its
// cable's pull converge as the sub-steps shrink, and few sub-steps agree with many.
class BoatOnAHeavingShip : public FloatingBoat {
protected:
    struct Track {
        std::vector<double> z, pull;
    };
    Track track(double step, int istp) {
        const double z0 = 0.5 - 0.092;
        std::string text = boat_body(fine_, 6.0, z0 + 1.5 + 10.0 + 0.025);
        text = replaced(text, "!01\n6 1 0 20\n", "!01\n6 1 0 " + std::to_string(istp) + "\n");
        text = replaced(text, "!03\n0 10.0\n", "!03\n2 10.0 0.05\n");
        text = replaced(text, "!06\n5\n0 0 0\n", "!06\n5\n0 0 -0.025\n");
        text = replaced(text, "0.0 0.0 -1.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0 0.0 0.0");
        const double w = 2.0 * kPi / 2.0 * kT, a = 2.0e-4;  // per time unit; 2 cm
        const auto heave = [&](double t) {
            return Heave{a * std::sin(w * t), a * w * std::cos(w * t), -a * w * w * std::sin(w * t)};
        };
        dth_ = static_cast<float>(step / kT);
        int status = -1;
        const std::string out = run(text, static_cast<int>(std::lround(10.0 / step)), heave, status);
        EXPECT_EQ(status, 0) << out;
        Track tr;
        for (const auto& row : records(path(".crane_mot"), 3)) tr.z.push_back(row[3]);
        for (const auto& row : records(path(".crane_frc"), 2)) tr.pull.push_back(row[3]);
        return tr;
    }
};

// At 0.2 s ship steps 4 and 8 sub-steps are done in parts; 64 are not. The boat heaves a
// millimetre or so and its pull swings by up to 2 kN about half its weight: few sub-steps agree
// with 64 within 0.1 mm and 20 N, the closer the more sub-steps (a part that took the ship of
// the whole sub-step's instants was 5 mm and 1.4 kN off).
TEST_F(BoatOnAHeavingShip, FewSubStepsDoneInPartsAgreeWithMany) {
    const Track fine = track(0.2, 64);
    ASSERT_EQ(fine.z.size(), 50U);
    double swing = 0.0;
    for (const double p : fine.pull) {
        EXPECT_GT(-p, 0.2 * 1333.0 * 9.81);  // taut throughout, about half its weight
        EXPECT_LT(-p, 0.8 * 1333.0 * 9.81);
        swing = std::max(swing, std::fabs(p - fine.pull.front()));
    }
    EXPECT_GT(swing, 200.0);  // it does feel the heave
    double last_dz = 1e9, last_dp = 1e9;
    for (const int istp : {4, 8}) {
        SCOPED_TRACE(istp);
        const Track tr = track(0.2, istp);
        ASSERT_EQ(tr.z.size(), fine.z.size());
        double dz = 0.0, dp = 0.0;
        for (std::size_t k = 0; k < tr.z.size(); ++k) {
            dz = std::max(dz, std::fabs(tr.z[k] - fine.z[k]));
            dp = std::max(dp, std::fabs(tr.pull[k] - fine.pull[k]));
        }
        EXPECT_LT(dz, 1e-4);
        EXPECT_LT(dp, 20.0);
        EXPECT_LE(dz, last_dz);
        EXPECT_LE(dp, last_dp);
        last_dz = dz, last_dp = dp;
    }
}

// --- a boat that rolls ----------------------------------------------------------------------

// The example boat (examples/crane_boat.geo: the closed 1333 kg box in panels 0.5 m long and
// 0.25 m across and up, fine enough for the moment of its heeled hull) as a 6-DOF body on a
// 10 m elastic cable of 0.05 m static stretch, hung 1.5 m above its middle, its reference
// point started at z0 (the tip 11.5 m above it less `slack`) heeled by `heel` degrees, on a
// ship at rest, 0.05 s steps.
class RollingBoat : public FloatingBoat {
protected:
    void SetUp() override {
        FloatingBoat::SetUp();
        zeview::testing::spit(example_, zeview::testing::slurp(std::string(ZEVIEW_TEST_DATA) + "/../../examples/crane_boat.geo"));
        dth_ = static_cast<float>(0.05 / kT);
    }
    std::vector<std::vector<double>> let_go(double z0, double slack, double heel, double seconds) {
        std::string text = boat_body(example_, 0.0, z0 + 11.5 - slack);
        text = replaced(text, "!01\n6 1 0 20\n", "!01\n6 1 0 2\n");
        text = replaced(text, "!03\n0 10.0\n", "!03\n2 10.0 0.05\n");
        text = replaced(text, "0.0 0.0 -1.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0 0.0 0.0");
        text = replaced(text, "!06\n5\n0 0 0\n0 0 1.5\n0 0 0\n0 0 0\n",
                        "!06\n5\n0 0 " + std::to_string(-0.05 - slack) + "\n0 0 1.5\n0 0 0\n" + std::to_string(heel) + " 0 0\n");
        int status = -1;
        const std::string out = run(text, static_cast<int>(std::lround(seconds / 0.05)), 0.0f, status);
        EXPECT_EQ(status, 0) << out;
        return records(path(".crane_mot"), 3);
    }
    const std::string example_ = "crane_boat.geo";
};

// The box is stable in roll as it floats (GM = d/2 + B^2/(12 d) - KG, 1.88 m at its draft;
// at least 0.32 m at any draft; where it is wholly under water the lift acts at its centre of
// gravity, neither righting nor heeling it). Heeled 2 degrees afloat, its cable slack, it rolls
// with the period of that GM, 2 pi sqrt(I / (M g GM)): its hull's panels give the moment of the
// heeled waterplane.
TEST_F(RollingBoat, AfloatItRollsWithThePeriodOfItsMetacentricHeight) {
    const auto r = refs();
    EXPECT_NEAR(r.at("box_least_gm"), 0.3165, 1e-4);
    const auto mot = let_go(0.5 - r.at("box_draft"), 0.1, 2.0, 6.0);
    ASSERT_EQ(mot.size(), 120U);
    std::vector<double> crossings;  // the roll's zeros, linearly interpolated
    for (std::size_t k = 1; k < mot.size(); ++k)
        if ((mot[k - 1][4] > 0.0) != (mot[k][4] > 0.0))
            crossings.push_back(mot[k - 1][0] + (mot[k][0] - mot[k - 1][0]) * mot[k - 1][4] / (mot[k - 1][4] - mot[k][4]));
    ASSERT_GE(crossings.size(), 10U);
    const double period = 2.0 * (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
    EXPECT_NEAR(period, r.at("box_roll_period"), 0.02 * r.at("box_roll_period"));
    double heel = 0.0;
    for (const auto& row : mot) heel = std::max(heel, std::fabs(row[4]));
    EXPECT_LT(heel, 2.1);  // degrees: no more than it was given
}

// Let go at rest with its keel 1.5 m deep, the water's share of its lift (0.9 of 7.7 times
// its weight) throws the box out of the water to 5.90 m every 2.57 s. Statically stable as it
// is, its roll is not stable under that bounce: each pass through the surface rights it for a
// moment, and it then flies free for two seconds. A heel of 0.01 degrees comes back at the next
// apex multiplied by the bounce's roll multiplier, -5.9 (the linearised roll over one bounce,
// worked out independently): after five bounces it is 45 degrees, and it rolls over.
TEST_F(RollingBoat, LetGoDeepItBouncesAndItsHeelGrowsByTheBouncesMultiplier) {
    const auto r = refs();
    const auto mot = let_go(-1.0, 0.0, 0.01, 12.0);
    ASSERT_EQ(mot.size(), 240U);
    // Each flight's apex from its top three records (a parabola in free flight, exactly), and
    // the roll there (turning about its long axis at a steady rate, exactly linear).
    struct Apex {
        double t, z, roll;
    };
    std::vector<Apex> apexes;
    for (std::size_t k = 1; k + 1 < mot.size(); ++k) {
        const double z0 = mot[k - 1][3], z1 = mot[k][3], z2 = mot[k + 1][3];
        if (!(z1 > 2.0 && z1 >= z0 && z1 > z2)) continue;
        const double h = mot[k][0] - mot[k - 1][0], curve = z0 - 2.0 * z1 + z2;
        const double s = 0.5 * (z0 - z2) / curve;  // the vertex in steps from record k
        const std::size_t j = s < 0.0 ? k - 1 : k;
        const double f = s < 0.0 ? 1.0 + s : s;
        apexes.push_back({mot[k][0] + s * h, z1 - 0.125 * (z2 - z0) * (z2 - z0) / curve,
                          mot[j][4] + f * (mot[j + 1][4] - mot[j][4])});
    }
    ASSERT_GE(apexes.size(), 4U);
    for (std::size_t i = 0; i < apexes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(apexes[i].z, r.at("box_apex"), 0.01);
        // Upright, no higher than the work of the lift allows (the reference's own rise).
        if (std::fabs(apexes[i].roll) < 2.0) {
            EXPECT_LE(apexes[i].z, r.at("box_apex") + 1e-3);
        }
        if (i > 0) {
            EXPECT_NEAR(apexes[i].t - apexes[i - 1].t, r.at("box_period"), 0.02);
        }
        // From the second apex on, once the start's other mode (-0.17 a bounce) has died out.
        if (i > 1 && i < 4) {
            EXPECT_NEAR(apexes[i].roll / apexes[i - 1].roll, r.at("box_roll_multiplier"), 0.02 * 5.9);
        }
    }
    double heel = 0.0;
    for (const auto& row : mot) heel = std::max(heel, std::fabs(row[4]));
    EXPECT_GT(heel, 30.0);
}

// Heeled 20 degrees and let go with its keel 1.5 m deep (its hull wholly under water, where
// the lift is 0.9 rho g V at its centre of gravity), the box leaves the water turning. Below
// its cap the water's share k_w = F_z / (M g) of the load depends on the way the hull goes
// out: k_w F is no potential's gradient once the hull turns, and no energy bound holds but
// the cap's, whose potential the boat can gain nothing beyond on its way out (the water's
// potential falling all the way): M g z + 1/2 M v^2 + 1/2 I w^2 in its flight is at most
// (M - 0.9 rho V) g z0 at its start (z0 its middle's depth, V its volume). The sub-steps
// follow the load: that energy is the same at 2, 8 and 32 sub-steps.
TEST_F(RollingBoat, LeavingTheWaterHeeledItsEnergyIsTheSameAtEverySubStepCount) {
    const double m = 1333.0, g = 9.81, roll_inertia = 555.0;
    std::vector<double> energies;
    for (const int istp : {2, 8, 32}) {
        SCOPED_TRACE(istp);
        std::string text = boat_body(example_, 0.0, -1.0 + 11.5);
        text = replaced(text, "!01\n6 1 0 20\n", "!01\n6 1 0 " + std::to_string(istp) + "\n");
        text = replaced(text, "!03\n0 10.0\n", "!03\n2 10.0 0.05\n");
        text = replaced(text, "0.0 0.0 -1.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0 0.0 0.0");
        text = replaced(text, "!06\n5\n0 0 0\n0 0 1.5\n0 0 0\n0 0 0\n", "!06\n5\n0 0 -0.05\n0 0 1.5\n0 0 0\n20 0 0\n");
        int status = -1;
        const std::string out = run(text, 40, 0.0f, status);
        ASSERT_EQ(status, 0) << out;
        const auto mot = records(path(".crane_mot"), 3);
        ASSERT_EQ(mot.size(), 40U);
        const double z0 = mot[0][3];
        EXPECT_NEAR(z0, 0.5 - 1.5 * std::cos(20.0 * kPi / 180.0), 1e-3);  // turned about its attachment point
        // In its flight (its lowest corner a metre clear of the water, at 1.5 s) from central
        // differences, exact for a parabola and a steady turn.
        const std::size_t k = 30;
        ASSERT_GT(mot[k][3], 0.5 + 1.0 + 1.0);
        const double h = mot[k + 1][0] - mot[k - 1][0];
        double v2 = 0.0;
        for (std::size_t i = 1; i <= 3; ++i) v2 += std::pow((mot[k + 1][i] - mot[k - 1][i]) / h, 2);
        const double w = (mot[k + 1][4] - mot[k - 1][4]) / h * kPi / 180.0;
        EXPECT_LT(std::fabs(mot[k][5]) + std::fabs(mot[k][6]), 0.01);  // it turns about its long axis alone
        const double energy = m * g * mot[k][3] + 0.5 * m * v2 + 0.5 * roll_inertia * w * w;
        EXPECT_LT(energy, (m - 0.9 * 1025.0 * 10.0) * g * z0);
        energies.push_back(energy);
    }
    EXPECT_NEAR(energies[0], energies[2], 5.0);  // joules, of some 70 kJ
    EXPECT_NEAR(energies[1], energies[2], 2.0);
    EXPECT_NEAR(energies[2], 70e3, 0.5e3);  // as docs/crane.md gives it
}

}  // namespace
}  // namespace zeview::crane
