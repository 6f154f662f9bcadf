// ndiminp.cpp: NDIMINP, the non-dimensional form of the input. Every dimensional value is
// divided by its reference scale, built from the input scale factors of record !22:
//
//   length L = LENIN          velocity V = sqrt(g L)        time T = sqrt(L / g)
//   mass rho L^3              mass moment of inertia rho L^5
//   force rho g L^3           pressure, modulus rho g L     moment rho g L^4
//   angles of geometry and motions: ANGIN (input units per radian)
//   angles always given in degrees (current, fins, rudders): degrees per radian
//
// A frequency or rate is multiplied by T, a wave number by L. Counts, switches, ratios,
// phases, headings and wave-scaling data are left as they are.
#include <algorithm>
#include <cmath>

#include "config/echo_read.hpp"
#include "setup/validate.hpp"
#include "modules/modules.hpp"

namespace zeview::config {
namespace {

// Holds the reference divisors, filled once by NDIMINP. ang divides angles given in input units,
// and deg divides angles always given in degrees. grav and rho are kept raw to build the compound
// divisors used further on.
struct Scales {
    float L, V, T, mass, inertia, force, pressure, moment, ang, deg, grav, rho;
};

void divide(Point3& p, float s) {
    // Divides each component in place. It is also used with compound divisors, for example AMI by
    // L^4.
    for (float& x : p) x /= s;
}

// Unit vector unless it has no length (|v| <= 1e-12 keeps it).
void normalise(Point3& v) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A vector of length 1e-12 or less is left as it is rather than divided by a near-zero length.
    if (len > 1.0e-12f) divide(v, len);
}

// Number of items a loop over `count` may touch in a table of `size` entries.
int items(int count, std::size_t size) {
    // The cap of 2^30 keeps the size_t-to-int conversion from overflowing. For example, count 8 on
    // a table of 5 gives 5, and a negative count gives 0.
    return std::clamp(count, 0, static_cast<int>(std::min<std::size_t>(size, 1u << 30)));
}

// Scales ship index 0 and the shared control fields. Fin and BK direction vectors are normalised
// only when `directions` is set; they carry no unit, so they are never divided.
void scale_control(CONTROL_DATA& c, const Scales& s, bool directions) {
    c.USHIP /= s.V;
    c.UCURNT /= s.V;
    c.DCURNT /= s.deg;
    c.WDEPTH /= s.L;
    c.XMIX /= s.L;
    c.YMIX /= s.L;
    c.ZMIX /= s.L;
    for (int k = 0; k < 3; ++k) {
        // Of the six motion entries, the first three are lengths and the last three are angles.
        c.PMGIN[k] /= s.L;
        c.AMPM[k] /= s.L;
        c.PMGIN[k + 3] /= s.ang;
        c.AMPM[k + 3] /= s.ang;
        c.VMGSHP[k] /= s.V;
        // Angular rates are divided by ang, giving radians, then multiplied by T. With L = 100, g
        // = 9.81 (T ≈ 3.19) and ANGIN ≈ 57.3, a rate of 2 becomes 2 / 57.3 × 3.19 ≈ 0.111.
        c.VMGSHP[k + 3] = c.VMGSHP[k + 3] / s.ang * s.T;
    }
    for (float& w : c.OMEGM) w *= s.T;
    c.TINIT /= s.T;
    c.DTH /= s.T;

    ShipControl& sh = c.ship[0];
    divide(sh.RGRAV, s.L);
    sh.SMA /= s.mass;
    // Each column of SMI is divided by the inertia scale rho L^5.
    for (Point3& col : sh.SMI) divide(col, s.inertia);

    for (int i = 0; i < items(c.NBCA, c.XMC.size()); ++i) divide(c.XMC[i], s.L);
    // AMI is divided by L^4 rather than by the inertia scale. AWS is divided by L^2 and EWS by the
    // pressure scale.
    const float l4 = s.L * s.L * s.L * s.L;
    for (int i = 0; i < items(c.NBMX, c.XMS.size()); ++i) {
        divide(c.XMS[i], s.L);
        c.DWS[i] /= s.L;
        c.AMS[i] /= s.mass;
        divide(c.AIS[i], s.inertia);
        divide(c.AMI[i], l4);
        c.AWS[i] /= s.L * s.L;
        c.EWS[i] /= s.pressure;
    }

    divide(c.GSHIFT, s.L);
    divide(c.GORIG, s.L);
    divide(c.GROT, s.ang);
    divide(c.XPOUT, s.L);

    // Hull lift, roll damping, appendages
    divide(sh.cent_hlift[0], s.L);
    divide(sh.cent_hlift[1], s.L);
    divide(sh.ptransom, s.L);
    sh.deadriseang /= s.ang;
    // sqrt(g L^3) equals V L. With L = 100 and g = 9.81 it is about 3132.
    c.KINVIS /= std::sqrt(s.grav * s.L * s.L * s.L);
    // Each roll coefficient has its own compound divisor. CFROLL6 is divided by T like a time.
    sh.CFROLL /= s.rho * s.V * l4;
    sh.CFROLL2 /= s.rho * s.L * l4;
    sh.CFROLL3 /= s.rho * s.L * l4;
    sh.CFROLL4 /= s.rho * s.grav * l4;
    sh.CFROLL6 /= s.T;
    for (int i = 0; i < items(sh.NFIN, sh.FINCTR.size()); ++i) {
        divide(sh.FINCTR[i], s.L);
        sh.FINSPAN[i] /= s.L;
        sh.FINCHRD[i] /= s.L;
        sh.FINDEFL[i] /= s.deg;
        if (directions) {
            normalise(sh.FINSPV[i]);
            normalise(sh.FINCHV[i]);
        }
    }
    for (int i = 0; i < items(sh.NBK, sh.BKCTR.size()); ++i) {
        divide(sh.BKCTR[i], s.L);
        sh.BKSPAN[i] /= s.L;
        sh.BKCHRD[i] /= s.L;
        if (directions) {
            normalise(sh.BKSPV[i]);
            normalise(sh.BKCHV[i]);
        }
    }
}

// Which SEAPRM and WAVEPRM entries are scaled depends on ISEA. `count` reads a WAVEPRM entry
// through trunc_count and gives 0 past the end.
void scale_seaway(seaway::SeawayDefinition& sea, seaway::WaveComponentArrays& w, const Scales& s) {
    std::array<float, 6>& p = sea.SEAPRM;
    std::vector<float>& par = w.WAVEPRM;
    const auto count = [&](std::size_t i) { return i < par.size() ? detail::trunc_count(par[i]) : 0; };
    switch (sea.ISEA) {
        case 1:
        case 3: {
            // Kind 3 holds one component (its NWAVES field is the Stokes order).
            const int n = sea.ISEA == 3 ? 1 : sea.NWAVES;
            // m is bounded by both AMPW0 and FREQW, so kind 3 scales only component 0 when both
            // arrays hold it.
            const int m = items(n, std::min(w.AMPW0.size(), w.FREQW.size()));
            for (int k = 0; k < m; ++k) {
                w.AMPW0[k] /= s.L;
                w.FREQW[k] *= s.T;
            }
            break;
        }
        case 2:
        case 8:
            // For kinds 2 and 8, SEAPRM(1) is divided by L and SEAPRM(2) by T.
            p[0] /= s.L;
            p[1] /= s.T;
            break;
        case 4: {
            // KX KY AMP PHASE FREQ HEAD per mode, from WAVEPAR(3)
            const long long n = static_cast<long long>(count(0)) * count(1);
            const long long held = par.size() >= 2 ? static_cast<long long>(par.size() - 2) / 6 : 0;
            for (long long g = 0; g < std::min(n, held); ++g) {
                float* m = &par[static_cast<std::size_t>(2 + 6 * g)];
                m[0] *= s.L;
                m[1] *= s.L;
                m[2] /= s.L;
                m[4] *= s.T;
            }
            break;
        }
        case 5: {
            // MODE_AMP MODE_PHASE MODE_FREQ per mode, from WAVEPAR(3)
            const long long n = count(0);
            // Groups of three start at index 2. For example, 11 entries hold 3 groups.
            const long long held = par.size() >= 2 ? static_cast<long long>(par.size() - 2) / 3 : 0;
            for (long long g = 0; g < std::min(n, held); ++g) {
                float* m = &par[static_cast<std::size_t>(2 + 3 * g)];
                m[0] /= s.L;
                m[2] *= s.T;
            }
            break;
        }
        case 6:
            // For kind 6, SEAPRM(1) is divided by V and SEAPRM(2) by L. For kind 7, entries 1 and
            // 4 are divided by L and entries 2 and 5 by T.
            p[0] /= s.V;
            p[1] /= s.L;
            break;
        case 7:
            p[0] /= s.L;
            p[3] /= s.L;
            p[1] /= s.T;
            p[4] /= s.T;
            break;
        default:
            break;
    }
}

void scale_autopilot(APLT_DATA& a, const Scales& s, bool directions) {
    // rho g L^2 is the force scale divided by L.
    const float rgl2 = s.rho * s.grav * s.L * s.L;
    a.SPEED0 /= s.V;
    // The three THRUST gains are multiplied, by V, L and g, rather than divided.
    a.THRUSTP *= s.V;
    a.THRUSTI *= s.L;
    a.THRUSTD *= s.grav;
    a.K1THRUST /= rgl2;
    a.K2THRUST /= s.pressure;
    a.B1THRUST /= s.rho * s.V * s.L * s.L;
    a.diam_prop /= s.L;
    a.ptch_prop /= s.L;
    a.rps_prop *= s.T;
    a.RPS_REF *= s.T;
    a.RPS_PROP_MIN *= s.T;
    a.RPS_PROP_MAX *= s.T;
    a.PROP_DYN_TM /= s.T;
    // Only the propellers of ship index 0 are scaled here.
    for (int i = 0; i < items(a.n_prop[0], a.cent_prop[0].size()); ++i) {
        divide(a.cent_prop[0][i], s.L);
        if (directions) normalise(a.drct_prop[0][i]);
    }
    for (int i = 0; i < items(a.n_wjet, a.cent_wjet.size()); ++i) {
        divide(a.cent_wjet[i], s.L);
        divide(a.intk_wjet[i], s.L);
        a.thrst_wjet[i] /= s.force;
        if (directions) normalise(a.drct_wjet[i]);
    }
    a.DWJHPPCTMIN *= s.T;
    a.DWJHPPCTMAX *= s.T;
    for (int m = 0; m < items(a.NMOOR, a.KMOOR.size()); ++m) {
        // The four coefficients are divided by force, force / L, force / L^2 (the pressure scale)
        // and force / L^3 (rho g), one power of L per column.
        a.KMOOR[m][0] /= s.force;
        a.KMOOR[m][1] /= rgl2;
        a.KMOOR[m][2] /= s.pressure;
        a.KMOOR[m][3] /= s.rho * s.grav;
        a.XMOOR[m] /= s.L;
        // Only the ship index 0 row of RMOOR0 is scaled here.
        divide(a.RMOOR0[0][m], s.L);
        // A unit vector in every mode; one without length is kept.
        Point3& v = a.MVMOOR[m];
        const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // MVMOOR is normalised whatever MODE is, with its own 1e-10 threshold; below it the vector
        // is divided by 1.
        divide(v, len < 1.0e-10f ? 1.0f : len);
    }
    for (Point3& col : a.MASSMOOR) divide(col, s.mass);

    // ICOURSE picks which course data is scaled. Values other than -3, -2, -1 and 4 scale DTARGET
    // and the two gains.
    switch (a.ICOURSE) {
        case -3:
            a.DTARGET0 /= s.L;
            a.VTARGET0[0] /= s.V;
            a.VTARGET0[1] /= s.V;
            for (int t = 0; t < items(a.NTARGET, a.RTARGET0.size()); ++t) {
                a.RTARGET0[t][0] /= s.L;
                a.RTARGET0[t][1] /= s.L;
            }
            break;
        case -2:
            a.RUDZIG /= s.deg;
            a.YAWZIP /= s.deg;
            break;
        case -1:
            for (int i = 0; i < items(a.NRDC, a.RDCDEF.size()); ++i) a.RDCDEF[i] /= s.deg;
            break;
        case 4:
            a.SPRNGKS /= rgl2;
            a.SPRNGKS2 /= s.pressure;
            a.SPRNGBS /= s.rho * s.V * s.L * s.L;
            // The spring terms use the moment scale per angle unit and per angle unit squared.
            a.SPRNGKY /= s.moment / s.ang;
            a.SPRNGKY2 /= s.moment / (s.ang * s.ang);
            a.SPRNGBY /= s.rho * s.V * s.L * s.L * s.L * s.L / s.ang;
            break;
        default:
            a.DTARGET /= s.L;
            a.RDGAIN /= s.T;
            a.RIGAIN *= s.T;
            break;
    }
    a.RUDLIM /= s.deg;
    a.RUDPBD /= s.deg;
    // The rudder rate is in degrees per time, so it is divided by deg and multiplied by T.
    a.RUDDRT = a.RUDDRT / s.deg * s.T;
    if (a.RDVINC >= -10.0f) a.RDVINC /= s.V;  // below -10 it is a flag, not a speed
}

}  // namespace

void NDIMINP(int MODE, float GRAVIN, float RHOIN, float LENIN, float ANGIN, float degrad,
             CONTROL_DATA& ctl, seaway::SeawayDefinition& sea, seaway::WaveComponentArrays& waves,
             int NBCY, std::span<Point3> XMCY, int NBMXY, std::span<Point3> XMSY,
             std::span<float> AMSY, std::span<Point3> AISY, int NFGEOM, std::span<Point3> GSHIFTF,
             std::span<Point3> GORIGF, std::span<Point3> GROTF, int NCOMP0,
             std::span<const int> KSTA, std::span<const int> KWL, std::span<ComponentPoints> XYZ,
             int NFENODE, std::span<Point3> XYZFE) {
    const float L = LENIN;
    Scales s{};
    s.L = L;
    // With g = 9.81, L = 100 and rho = 1025, the scales are V ≈ 31.3, T ≈ 3.19, mass ≈ 1.025e9 and
    // force ≈ 1.006e10.
    s.V = std::sqrt(GRAVIN * L);
    s.T = std::sqrt(L / GRAVIN);
    s.mass = RHOIN * L * L * L;
    s.inertia = s.mass * L * L;
    s.force = RHOIN * GRAVIN * L * L * L;
    s.pressure = RHOIN * GRAVIN * L;
    s.moment = s.force * L;
    s.ang = ANGIN;
    s.deg = degrad;
    s.grav = GRAVIN;
    s.rho = RHOIN;
    // Direction vectors are normalised only when MODE is 0. The geometry is scaled when MODE is 0
    // or 1.
    const bool directions = MODE == 0;
    const bool geometry = MODE == 0 || MODE == 1;

    scale_control(ctl, s, directions);
    scale_seaway(sea, waves, s);

    // The Y-cut points and the transverse point masses are held outside `ctl`, so they are scaled
    // here.
    for (int i = 0; i < items(NBCY, XMCY.size()); ++i) divide(XMCY[i], s.L);
    const int nmy = items(NBMXY, std::min({XMSY.size(), AMSY.size(), AISY.size()}));
    for (int i = 0; i < nmy; ++i) {
        divide(XMSY[i], s.L);
        AMSY[i] /= s.mass;
        divide(AISY[i], s.inertia);
    }
    const int nf = items(NFGEOM, std::min({GSHIFTF.size(), GORIGF.size(), GROTF.size()}));
    for (int f = 0; f < nf; ++f) {
        divide(GSHIFTF[f], s.L);
        divide(GORIGF[f], s.L);
        divide(GROTF[f], s.ang);
    }
    if (geometry) {
        // The component count is capped at MAXCMP and at all three spans. Each component's
        // waterlines and stations are capped at MAXWL and MAXSTA. XYZ is indexed from 1.
        const int nc = items(std::min(NCOMP0, MAXCMP), std::min({KSTA.size(), KWL.size(), XYZ.size()}));
        for (int c = 0; c < nc; ++c) {
            const int nwl = std::min(KWL[c], MAXWL), nsta = std::min(KSTA[c], MAXSTA);
            for (int k = 1; k <= nwl; ++k)
                for (int j = 1; j <= nsta; ++j)
                    for (int i = 1; i <= 3; ++i) XYZ[c](i, j, k) /= s.L;
        }
        for (int n = 0; n < items(NFENODE, XYZFE.size()); ++n) divide(XYZFE[n], s.L);
    }
    scale_autopilot(aplt_data(), s, directions);

    // The modules receive the raw scale inputs, not the Scales built above, after everything else
    // is scaled.
    modules::NDIMMODULES(MODE, RHOIN, GRAVIN, LENIN, ANGIN, degrad);
}

}  // namespace zeview::config
