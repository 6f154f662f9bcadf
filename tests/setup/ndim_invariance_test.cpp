// NDIMINP, checked by unit invariance: one physical ship given once in SI units (angles in
// degrees) and once in feet and slugs (angles in radians) must have equal non-dimensional
// values. Each field carries its physical dimension (length, mass, time, input angle unit)
// here, independently of the code's scales; the second set is made from the first with
// 1 ft = 0.3048 m, 1 slug = 14.593903 kg, 1 rad = 180/pi degrees. Relative tolerance 1e-5.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "setup/validate.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// PI is used only to build the radians-per-degree factor in double precision.
constexpr double PI = 3.14159265358979323846;

// World bundles every argument of NDIMINP, plus its own copy of the autopilot data, because
// NDIMINP scales the shared aplt_data(). scale() swaps that copy in and out, so two worlds never
// share state.
struct World {
    CONTROL_DATA c;
    seaway::SeawayDefinition sea;
    seaway::WaveComponentArrays w;
    APLT_DATA a;
    // The array sizes match the counts passed in scale(): 2 for XMCY, 3 each for XMSY, AMSY and
    // AISY, 2 for the grid placements, and 2 finite element points.
    std::vector<Point3> xmcy = std::vector<Point3>(2), xmsy = std::vector<Point3>(3);
    std::vector<float> amsy = std::vector<float>(3);
    std::vector<Point3> aisy = std::vector<Point3>(3);
    std::vector<Point3> gshiftf = std::vector<Point3>(2), gorigf = std::vector<Point3>(2),
                        grotf = std::vector<Point3>(2);
    std::vector<int> ksta{2}, kwl{3};
    std::vector<ComponentPoints> xyz = std::vector<ComponentPoints>(1);
    std::vector<Point3> xyzfe = std::vector<Point3>(2);
    // These four are the physical scales handed to NDIMINP (gravity, density, length and input
    // angle unit), set separately for each unit system.
    float gravin = 0, rhoin = 0, lenin = 0, angin = 0;
};

// Physical dimension: exponents of length, mass, time and the input angle unit; `deg` for
// angles that are always given in degrees.
struct Dim {
    // A is the exponent of the input angle unit ANGIN. to_imperial ignores `deg`, so a field given
    // in fixed degrees gets the same number in both sets.
    int L = 0, M = 0, T = 0, A = 0;
    bool deg = false;
};
// NONE is for pure numbers and direction vectors: they get identical values in both sets.
constexpr Dim NONE{};
constexpr Dim LEN{1, 0, 0, 0};
constexpr Dim VEL{1, 0, -1, 0};
constexpr Dim TIME{0, 0, 1, 0};
// Time has no conversion factor because seconds are the same in both systems. Only L, M and A
// change the numbers.
constexpr Dim RATE{0, 0, -1, 0};
constexpr Dim MASS{0, 1, 0, 0};
constexpr Dim INERTIA{2, 1, 0, 0};
constexpr Dim FORCE{1, 1, -2, 0};
constexpr Dim PRESSURE{-1, 1, -2, 0};
constexpr Dim ANGLE{0, 0, 0, 1};
// DEGREES has all exponents zero, so its value is the same in both sets and only the fixed degree
// factor is applied to it.
constexpr Dim DEGREES{0, 0, 0, 0, true};

// `at` returns a reference, so one accessor both writes the input and reads back the scaled
// result. `applies` restricts a field to the seaway kinds or course modes that use it.
struct Field {
    std::string name;
    Dim dim;
    std::function<float&(World&)> at;
    std::function<bool(const World&)> applies = [](const World&) { return true; };
};

using Vec3Of = std::function<Point3&(World&)>;
// add3 turns one vector into three scalar fields named with 1-based indices. v and k are captured
// by value, so the accessors stay valid after add3 returns.
void add3(std::vector<Field>& f, const std::string& name, Dim d, Vec3Of v,
          std::function<bool(const World&)> when = [](const World&) { return true; }) {
    for (int k = 0; k < 3; ++k)
        f.push_back({name + "(" + std::to_string(k + 1) + ")", d, [v, k](World& w) -> float& { return v(w)[k]; }, when});
}

// kind returns true when the world's ISEA is one of the listed kinds.
bool kind(const World& w, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (w.sea.ISEA == k) return true;
    return false;
}

// The list order matters: the test numbers the applicable fields in this order to give each one a
// different value.
std::vector<Field> fields() {
    std::vector<Field> f;
    const auto add = [&](std::string name, Dim d, std::function<float&(World&)> at,
                         std::function<bool(const World&)> when = [](const World&) { return true; }) {
        f.push_back({std::move(name), d, std::move(at), std::move(when)});
    };
    // control data of ship 1
    add("USHIP", VEL, [](World& w) -> float& { return w.c.USHIP; });
    add("UCURNT", VEL, [](World& w) -> float& { return w.c.UCURNT; });
    add("DCURNT", DEGREES, [](World& w) -> float& { return w.c.DCURNT; });
    add("WDEPTH", LEN, [](World& w) -> float& { return w.c.WDEPTH; });
    add("XMIX", LEN, [](World& w) -> float& { return w.c.XMIX; });
    add("YMIX", LEN, [](World& w) -> float& { return w.c.YMIX; });
    add("ZMIX", LEN, [](World& w) -> float& { return w.c.ZMIX; });
    for (int k = 0; k < 6; ++k) {
        const std::string n = "(" + std::to_string(k + 1) + ")";
        add("PMGIN" + n, k < 3 ? LEN : ANGLE, [k](World& w) -> float& { return w.c.PMGIN[k]; });
        add("AMPM" + n, k < 3 ? LEN : ANGLE, [k](World& w) -> float& { return w.c.AMPM[k]; });
        // Angular velocities are in input angle units per time, hence A = 1 and T = -1.
        add("VMGSHP" + n, k < 3 ? VEL : Dim{0, 0, -1, 1}, [k](World& w) -> float& { return w.c.VMGSHP[k]; });
        add("OMEGM" + n, RATE, [k](World& w) -> float& { return w.c.OMEGM[k]; });
    }
    add("TINIT", TIME, [](World& w) -> float& { return w.c.TINIT; });
    add("DTH", TIME, [](World& w) -> float& { return w.c.DTH; });
    add3(f, "RGRAV", LEN, [](World& w) -> Point3& { return w.c.ship[0].RGRAV; });
    add("SMA", MASS, [](World& w) -> float& { return w.c.ship[0].SMA; });
    for (int j = 0; j < 3; ++j)
        add3(f, "SMI col " + std::to_string(j + 1), INERTIA, [j](World& w) -> Point3& { return w.c.ship[0].SMI[j]; });
    for (int i = 0; i < 2; ++i) add3(f, "XMC", LEN, [i](World& w) -> Point3& { return w.c.XMC[i]; });
    for (int i = 0; i < 3; ++i) {
        add3(f, "XMS", LEN, [i](World& w) -> Point3& { return w.c.XMS[i]; });
        add3(f, "AIS", INERTIA, [i](World& w) -> Point3& { return w.c.AIS[i]; });
        // AMI has dimension length^4 with no mass.
        add3(f, "AMI", Dim{4, 0, 0, 0}, [i](World& w) -> Point3& { return w.c.AMI[i]; });
        add("DWS", LEN, [i](World& w) -> float& { return w.c.DWS[i]; });
        add("AMS", MASS, [i](World& w) -> float& { return w.c.AMS[i]; });
        add("AWS", Dim{2, 0, 0, 0}, [i](World& w) -> float& { return w.c.AWS[i]; });
        add("EWS", PRESSURE, [i](World& w) -> float& { return w.c.EWS[i]; });
    }
    add3(f, "GSHIFT", LEN, [](World& w) -> Point3& { return w.c.GSHIFT; });
    add3(f, "GORIG", LEN, [](World& w) -> Point3& { return w.c.GORIG; });
    add3(f, "GROT", ANGLE, [](World& w) -> Point3& { return w.c.GROT; });
    add3(f, "XPOUT", LEN, [](World& w) -> Point3& { return w.c.XPOUT; });
    add3(f, "cent_hlift 1", LEN, [](World& w) -> Point3& { return w.c.ship[0].cent_hlift[0]; });
    add3(f, "cent_hlift 2", LEN, [](World& w) -> Point3& { return w.c.ship[0].cent_hlift[1]; });
    add3(f, "ptransom", LEN, [](World& w) -> Point3& { return w.c.ship[0].ptransom; });
    add("deadriseang", ANGLE, [](World& w) -> float& { return w.c.ship[0].deadriseang; });
    add("KINVIS", Dim{2, 0, -1, 0}, [](World& w) -> float& { return w.c.KINVIS; });
    // CFROLL is in mass times area per time, so its feet-and-slugs factor is 3.2808^2 / 14.593903.
    add("CFROLL", Dim{2, 1, -1, 0}, [](World& w) -> float& { return w.c.ship[0].CFROLL; });
    add("CFROLL2", INERTIA, [](World& w) -> float& { return w.c.ship[0].CFROLL2; });
    add("CFROLL3", INERTIA, [](World& w) -> float& { return w.c.ship[0].CFROLL3; });
    add("CFROLL4", Dim{2, 1, -2, 0}, [](World& w) -> float& { return w.c.ship[0].CFROLL4; });
    add("CFROLL6", TIME, [](World& w) -> float& { return w.c.ship[0].CFROLL6; });
    for (int i = 0; i < 2; ++i) {
        add3(f, "FINCTR", LEN, [i](World& w) -> Point3& { return w.c.ship[0].FINCTR[i]; });
        add3(f, "FINSPV", NONE, [i](World& w) -> Point3& { return w.c.ship[0].FINSPV[i]; });
        add3(f, "FINCHV", NONE, [i](World& w) -> Point3& { return w.c.ship[0].FINCHV[i]; });
        add("FINSPAN", LEN, [i](World& w) -> float& { return w.c.ship[0].FINSPAN[i]; });
        add("FINCHRD", LEN, [i](World& w) -> float& { return w.c.ship[0].FINCHRD[i]; });
        add("FINDEFL", DEGREES, [i](World& w) -> float& { return w.c.ship[0].FINDEFL[i]; });
    }
    add3(f, "BKCTR", LEN, [](World& w) -> Point3& { return w.c.ship[0].BKCTR[0]; });
    add3(f, "BKSPV", NONE, [](World& w) -> Point3& { return w.c.ship[0].BKSPV[0]; });
    add3(f, "BKCHV", NONE, [](World& w) -> Point3& { return w.c.ship[0].BKCHV[0]; });
    add("BKSPAN", LEN, [](World& w) -> float& { return w.c.ship[0].BKSPAN[0]; });
    add("BKCHRD", LEN, [](World& w) -> float& { return w.c.ship[0].BKCHRD[0]; });

    // seaway, by kind
    for (int i = 0; i < 3; ++i) {
        // Every component's amplitude and frequency is used for kind 1. For kind 3, only the first
        // component is used.
        const auto comps = [i](const World& w) { return kind(w, {1}) || (kind(w, {3}) && i == 0); };
        add("AMPW0", LEN, [i](World& w) -> float& { return w.w.AMPW0[i]; }, comps);
        add("FREQW", RATE, [i](World& w) -> float& { return w.w.FREQW[i]; }, comps);
    }
    // Each kind reads SEAPRM with its own dimensions: kinds 2 and 8 use a length then a time, kind
    // 6 a velocity then a length, and kind 7 two sets of length and time.
    const std::array<Dim, 6> spectral2{LEN, TIME, NONE, NONE, NONE, NONE};
    const std::array<Dim, 6> wind{VEL, LEN, NONE, NONE, NONE, NONE};
    const std::array<Dim, 6> ochi{LEN, TIME, NONE, LEN, TIME, NONE};
    for (int k = 0; k < 6; ++k) {
        const std::string n = "SEAPAR(" + std::to_string(k + 1) + ")";
        add(n + " of 2, 8", spectral2[k], [k](World& w) -> float& { return w.sea.SEAPRM[k]; },
            [](const World& w) { return kind(w, {2, 8}); });
        add(n + " of 6", wind[k], [k](World& w) -> float& { return w.sea.SEAPRM[k]; },
            [](const World& w) { return kind(w, {6}); });
        add(n + " of 7", ochi[k], [k](World& w) -> float& { return w.sea.SEAPRM[k]; },
            [](const World& w) { return kind(w, {7}); });
    }
    // For kind 4 the data start at WAVEPRM[2] with six values per mode; shape() sets two modes, so
    // twelve values.
    const std::array<Dim, 6> altlin{Dim{-1, 0, 0, 0}, Dim{-1, 0, 0, 0}, LEN, NONE, RATE, NONE};
    for (int k = 0; k < 12; ++k)  // two modes of KX KY AMP PHASE FREQ HEAD
        add("WAVEPAR(" + std::to_string(k + 3) + ") of 4", altlin[k % 6],
            [k](World& w) -> float& { return w.w.WAVEPRM[2 + k]; }, [](const World& w) { return kind(w, {4}); });
    // For kind 5 there are three values per mode; shape() sets two modes, so six values.
    const std::array<Dim, 3> stokes2{LEN, NONE, RATE};
    for (int k = 0; k < 6; ++k)  // two modes of MODE_AMP MODE_PHASE MODE_FREQ
        add("WAVEPAR(" + std::to_string(k + 3) + ") of 5", stokes2[k % 3],
            [k](World& w) -> float& { return w.w.WAVEPRM[2 + k]; }, [](const World& w) { return kind(w, {5}); });

    // further data
    for (int i = 0; i < 2; ++i) {
        add3(f, "XMCY", LEN, [i](World& w) -> Point3& { return w.xmcy[i]; });
        add3(f, "GSHIFTF", LEN, [i](World& w) -> Point3& { return w.gshiftf[i]; });
        add3(f, "GORIGF", LEN, [i](World& w) -> Point3& { return w.gorigf[i]; });
        add3(f, "GROTF", ANGLE, [i](World& w) -> Point3& { return w.grotf[i]; });
        add3(f, "XYZFE", LEN, [i](World& w) -> Point3& { return w.xyzfe[i]; });
    }
    for (int i = 0; i < 3; ++i) {
        add3(f, "XMSY", LEN, [i](World& w) -> Point3& { return w.xmsy[i]; });
        add3(f, "AISY", INERTIA, [i](World& w) -> Point3& { return w.aisy[i]; });
        add("AMSY", MASS, [i](World& w) -> float& { return w.amsy[i]; });
    }
    // The indices are 1-based: 3 x 2 x 3 gives 18 points of the one component.
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 2; ++j)
            for (int i = 1; i <= 3; ++i)
                add("XYZ", LEN, [i, j, k](World& w) -> float& { return w.xyz[0](i, j, k); });

    // autopilot data of ship 1
    add("SPEED0", VEL, [](World& w) -> float& { return w.a.SPEED0; });
    // The thrust gains have inverse-length dimensions, with time powers of 1, 0 and 2 for the
    // three gain terms.
    add("THRUSTP", Dim{-1, 0, 1, 0}, [](World& w) -> float& { return w.a.THRUSTP; });
    add("THRUSTI", Dim{-1, 0, 0, 0}, [](World& w) -> float& { return w.a.THRUSTI; });
    add("THRUSTD", Dim{-1, 0, 2, 0}, [](World& w) -> float& { return w.a.THRUSTD; });
    add("K1THRUST", Dim{0, 1, -2, 0}, [](World& w) -> float& { return w.a.K1THRUST; });
    add("K2THRUST", PRESSURE, [](World& w) -> float& { return w.a.K2THRUST; });
    add("B1THRUST", Dim{0, 1, -1, 0}, [](World& w) -> float& { return w.a.B1THRUST; });
    add("diam_prop", LEN, [](World& w) -> float& { return w.a.diam_prop; });
    add("ptch_prop", LEN, [](World& w) -> float& { return w.a.ptch_prop; });
    add("rps_prop", RATE, [](World& w) -> float& { return w.a.rps_prop; });
    add("RPS_REF", RATE, [](World& w) -> float& { return w.a.RPS_REF; });
    add("RPS_PROP_MIN", RATE, [](World& w) -> float& { return w.a.RPS_PROP_MIN; });
    add("RPS_PROP_MAX", RATE, [](World& w) -> float& { return w.a.RPS_PROP_MAX; });
    add("PROP_DYN_TM", TIME, [](World& w) -> float& { return w.a.PROP_DYN_TM; });
    add3(f, "cent_prop", LEN, [](World& w) -> Point3& { return w.a.cent_prop[0][0]; });
    add3(f, "drct_prop", NONE, [](World& w) -> Point3& { return w.a.drct_prop[0][0]; });
    add3(f, "cent_wjet", LEN, [](World& w) -> Point3& { return w.a.cent_wjet[0]; });
    add3(f, "intk_wjet", LEN, [](World& w) -> Point3& { return w.a.intk_wjet[0]; });
    add3(f, "drct_wjet", NONE, [](World& w) -> Point3& { return w.a.drct_wjet[0]; });
    add("thrst_wjet", FORCE, [](World& w) -> float& { return w.a.thrst_wjet[0]; });
    add("DWJHPPCTMIN", RATE, [](World& w) -> float& { return w.a.DWJHPPCTMIN; });
    add("DWJHPPCTMAX", RATE, [](World& w) -> float& { return w.a.DWJHPPCTMAX; });
    // The four mooring coefficients have force dimension divided by length to the powers 0, 1, 2
    // and 3.
    const std::array<Dim, 4> kmoor{FORCE, Dim{0, 1, -2, 0}, PRESSURE, Dim{-2, 1, -2, 0}};
    for (int k = 0; k < 4; ++k)
        add("KMOOR(" + std::to_string(k + 1) + ")", kmoor[k], [k](World& w) -> float& { return w.a.KMOOR[0][k]; });
    add("XMOOR", LEN, [](World& w) -> float& { return w.a.XMOOR[0]; });
    add3(f, "RMOOR0", LEN, [](World& w) -> Point3& { return w.a.RMOOR0[0][0]; });
    add3(f, "MVMOOR", NONE, [](World& w) -> Point3& { return w.a.MVMOOR[0]; });
    for (int j = 0; j < 3; ++j)
        add3(f, "MASSMOOR col " + std::to_string(j + 1), MASS, [j](World& w) -> Point3& { return w.a.MASSMOOR[j]; });
    // course(c) builds a predicate that is true only when the world's ICOURSE equals c.
    const auto course = [](int c) { return [c](const World& w) { return w.a.ICOURSE == c; }; };
    add("DTARGET0", LEN, [](World& w) -> float& { return w.a.DTARGET0; }, course(-3));
    add("VTARGET0(1)", VEL, [](World& w) -> float& { return w.a.VTARGET0[0]; }, course(-3));
    add("VTARGET0(2)", VEL, [](World& w) -> float& { return w.a.VTARGET0[1]; }, course(-3));
    add("RTARGET0(1,2)", LEN, [](World& w) -> float& { return w.a.RTARGET0[1][0]; }, course(-3));
    add("RUDZIG", DEGREES, [](World& w) -> float& { return w.a.RUDZIG; }, course(-2));
    add("YAWZIP", DEGREES, [](World& w) -> float& { return w.a.YAWZIP; }, course(-2));
    add("RDCDEF(2)", DEGREES, [](World& w) -> float& { return w.a.RDCDEF[1]; }, course(-1));
    add("SPRNGKS", Dim{0, 1, -2, 0}, [](World& w) -> float& { return w.a.SPRNGKS; }, course(4));
    add("SPRNGKS2", PRESSURE, [](World& w) -> float& { return w.a.SPRNGKS2; }, course(4));
    add("SPRNGBS", Dim{0, 1, -1, 0}, [](World& w) -> float& { return w.a.SPRNGBS; }, course(4));
    // SPRNGKY is per input angle unit and SPRNGKY2 per input angle unit squared, so their A
    // exponents are -1 and -2.
    add("SPRNGKY", Dim{2, 1, -2, -1}, [](World& w) -> float& { return w.a.SPRNGKY; }, course(4));
    add("SPRNGKY2", Dim{2, 1, -2, -2}, [](World& w) -> float& { return w.a.SPRNGKY2; }, course(4));
    add("SPRNGBY", Dim{2, 1, -1, -1}, [](World& w) -> float& { return w.a.SPRNGBY; }, course(4));
    // This predicate holds for ICOURSE of 0 or more, except 4.
    const auto other = [](const World& w) { return w.a.ICOURSE > -4 && w.a.ICOURSE != 4 && w.a.ICOURSE > -1; };
    add("DTARGET", LEN, [](World& w) -> float& { return w.a.DTARGET; }, other);
    add("RDGAIN", TIME, [](World& w) -> float& { return w.a.RDGAIN; }, other);
    add("RIGAIN", RATE, [](World& w) -> float& { return w.a.RIGAIN; }, other);
    add("RUDLIM", DEGREES, [](World& w) -> float& { return w.a.RUDLIM; });
    add("RUDPBD", DEGREES, [](World& w) -> float& { return w.a.RUDPBD; });
    // RUDDRT is in degrees per second. Its time exponent gives no conversion factor and the `deg`
    // flag is ignored, so its value is the same in both sets.
    add("RUDDRT", Dim{0, 0, -1, 0, true}, [](World& w) -> float& { return w.a.RUDDRT; });
    add("RDVINC", VEL, [](World& w) -> float& { return w.a.RDVINC; });
    return f;
}

// A world of the given kind of seaway and course keeping, its counts set, values zero.
World shape(int isea, int icourse) {
    // The counts select how many entries of each array NDIMINP scales. They match the sizes the
    // field list uses, for example NBCA 2 for the two XMC entries.
    World w;
    w.c.NBCA = 2;
    w.c.NBMX = 3;
    w.c.ship[0].NFIN = 2;
    w.c.ship[0].NBK = 1;
    w.sea.ISEA = isea;
    w.sea.NWAVES = isea == 3 ? 2 : 3;  // kind 3: the Stokes order
    w.w.FREQW.assign(3, 0.0f);
    w.w.AMPW0.assign(3, 0.0f);
    // 32 entries cover the largest layout used: kind 4 reads 2 + 12 entries and kind 5 reads 2 +
    // 6.
    w.w.WAVEPRM.assign(32, 0.0f);
    if (isea == 4) w.w.WAVEPRM[0] = 2.0f, w.w.WAVEPRM[1] = 1.0f;
    if (isea == 5) w.w.WAVEPRM[0] = 2.0f;
    w.a.n_prop[0] = 1;
    w.a.n_wjet = 1;
    w.a.NMOOR = 1;
    w.a.ICOURSE = icourse;
    // NTARGET 2 and NRDC 2 make NDIMINP reach the second target and rudder entries that the field
    // list checks.
    w.a.NTARGET = 2;
    w.a.NRDC = 2;
    return w;
}

// 1 ft = 0.3048 m, 1 slug = 14.593903 kg, 1 rad = 180/pi deg: the factor that turns an SI
// value (angles in degrees) into feet, slugs and radians.
double to_imperial(const Dim& d) {
    // For example, VEL gives 1 / 0.3048 ≈ 3.2808 and FORCE gives 3.2808 / 14.593903 ≈ 0.2248, the
    // number of pounds-force in a newton.
    const double ft_per_m = 1.0 / 0.3048, slug_per_kg = 1.0 / 14.593903, rad_per_deg = PI / 180.0;
    return std::pow(ft_per_m, d.L) * std::pow(slug_per_kg, d.M) * std::pow(rad_per_deg, d.A);
}

void scale(World& w) {
    // The world's autopilot copy is loaded into the shared block, scaled by NDIMINP, then copied
    // back, so the next world starts from its own data.
    aplt_data() = w.a;
    // Mode 0 scales geometry and also normalises directions. The counts match the array sizes set
    // in World.
    NDIMINP(0, w.gravin, w.rhoin, w.lenin, w.angin, 57.29578f, w.c, w.sea, w.w, 2, w.xmcy, 3, w.xmsy, w.amsy,
            w.aisy, 2, w.gshiftf, w.gorigf, w.grotf, 1, w.ksta, w.kwl, w.xyz, 2, w.xyzfe);
    w.a = aplt_data();
}

TEST(NDIMINP, SameShipInSIAndInFeetAndSlugsGivesEqualValues) {
    const std::vector<Field> all = fields();
    // Each pair selects one seaway kind and one course mode. Between them they cover every
    // `applies` predicate: -3 target, -2 zigzag, -1 rudder steps, 4 springs, and 0, 2 and 5 for
    // the other course fields.
    const std::pair<int, int> kinds[] = {{1, -3}, {2, -2}, {3, -1}, {4, 4}, {5, 0}, {6, 2}, {7, 5}, {8, -3}};
    for (const auto& [isea, icourse] : kinds) {
        SCOPED_TRACE(::testing::Message() << "ISEA " << isea << ", ICOURSE " << icourse);
        World si = shape(isea, icourse), ft = shape(isea, icourse);
        si.gravin = 9.80665f;
        si.rhoin = 1025.0f;
        si.lenin = 120.0f;
        si.angin = 57.29578f;  // input angles in degrees
        // Gravity becomes about 32.174 ft/s^2, density 1025 * 0.3048^3 / 14.593903 ≈ 1.989
        // slug/ft^3, and the length 120 m about 393.7 ft.
        ft.gravin = static_cast<float>(9.80665 * to_imperial(Dim{1, 0, -2, 0}));
        ft.rhoin = static_cast<float>(1025.0 * to_imperial(Dim{-3, 1, 0, 0}));
        ft.lenin = static_cast<float>(120.0 * to_imperial(LEN));
        // The imperial set gives angles in radians, which the A exponent produces from the degree
        // values through PI / 180.
        ft.angin = 1.0f;  // input angles in radians
        int n = 0;
        for (const Field& f : all) {
            if (!f.applies(si)) continue;
            // distinct values of both signs; directions the same in both sets
            double v = (n % 5 == 3 ? -1.0 : 1.0) * (0.5 + 0.173 * (n % 37) + 0.011 * n);
            if (f.name == "RDVINC") v = std::fabs(v);  // below -10 it is a flag in any units
            f.at(si) = static_cast<float>(v);
            // For example, a velocity of 0.5 m/s becomes 0.5 * 3.2808 ≈ 1.640 ft/s.
            f.at(ft) = static_cast<float>(v * to_imperial(f.dim));
            ++n;
        }
        // The non-dimensional result should not depend on units, so both worlds must end with the
        // same numbers.
        scale(si);
        scale(ft);
        int compared = 0;
        for (const Field& f : all) {
            if (!f.applies(si)) continue;
            const float a = f.at(si), b = f.at(ft);
            // The tolerance uses the larger magnitude. If both values are zero it is zero, and
            // equality is still required.
            EXPECT_NEAR(a, b, 1.0e-5 * std::max(std::fabs(a), std::fabs(b))) << f.name;
            ++compared;
        }
        // This guards against the predicates or the field list silently dropping most of the
        // fields for a given kind.
        EXPECT_GT(compared, 250);
    }
}

}  // namespace
