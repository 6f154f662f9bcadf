// defaplt.cpp: DEFAPLT, the defaults of the autopilot data from the input scale factors.
#include <cmath>

#include "config/config.hpp"

namespace zeview::config {

void DEFAPLT(float gravin, float rhoin, float lenin, float angin) {
    if (gravin <= 0.0f || rhoin <= 0.0f || lenin <= 0.0f || angin <= 0.0f) {
        gravin = rhoin = lenin = angin = 1.0f;
    }
    // Gains and springs carry the units of the input: T is the time unit sqrt(L/g), the
    // soft springs are forces per length squared (moments per angle squared in yaw).
    const float t = std::sqrt(lenin / gravin);
    const float spring = 1.0e-5f * gravin * rhoin * lenin;
    APLT_DATA& a = aplt_data();

    // group 1, thrust control
    a.ITHRUST[0] = 1;
    a.SPEED0 = 0.0f;
    a.THRUSTP = 30.0f / std::sqrt(gravin * lenin);
    a.THRUSTI = 100.0f / lenin;
    a.THRUSTD = 1.0f / gravin;
    a.K1THRUST = 0.0f;
    a.K2THRUST = spring;
    a.B1THRUST = 0.0f;
    a.NFILTTHRUST = 100;
    a.n_prop[0] = 1;
    a.nbld_prop = 4;
    a.rps_prop = a.diam_prop = a.ptch_prop = a.aexp_prop = 0.0f;
    a.a0_kt_prop = a.a1_kt_prop = a.a2_kt_prop = 0.0f;
    a.tp0 = a.wp0 = a.wp_c1 = a.wp_min = 0.0f;
    for (int k = 0; k < MXPROP; ++k) {
        a.cent_prop[0][k] = {0.0f, 0.0f, 0.0f};
        a.drct_prop[0][k] = {1.0f, 0.0f, 0.0f};
    }
    a.RPS_REF = a.RPS_PROP_MIN = a.RPS_PROP_MAX = 0.0f;
    a.PROP_DYN_TM = -1.0f;
    a.THRUST_LOC = 0;
    a.n_wjet = 0;
    for (int k = 0; k < MXWJET; ++k) {
        a.cent_wjet[k] = {0.0f, 0.0f, 0.0f};
        a.drct_wjet[k] = {-1.0f, 0.0f, 0.0f};
        a.intk_wjet[k] = {0.0f, 0.0f, 0.0f};
        a.hppct[k] = 0.0f;
        a.thrst_wjet[k] = 0.0f;
        a.fact_wjet[k] = 1.0f;
    }
    a.WJHPPCTMIN = a.WJHPPCTMAX = a.DWJHPPCTMIN = a.DWJHPPCTMAX = 0.0f;
    a.MASSMOOR = {};
    a.KLMOOR = 0.0f;
    a.KQMOOR = spring;
    a.NMOOR = 0;
    for (int k = 0; k < MXMOOR; ++k) {
        a.KMOOR[k] = {0.0f, 0.0f, 0.0f, 0.0f};
        a.XMOOR[k] = 0.0f;
        a.MVMOOR[k] = {0.0f, 0.0f, 0.0f};
        a.RMOOR0[0][k] = {0.0f, 0.0f, 0.0f};
    }

    // group 2, course keeping
    a.ICOURSE = 2;
    a.NRDC = 1;
    a.RDCSTP.fill(1);
    a.RDCDEF.fill(0.0f);
    a.ISZIG = 300;
    a.RUDZIG = 20.0f;
    a.YAWZIP = 10.0f;
    a.NTARGET = 1;
    for (auto& p : a.RTARGET0) p = {0.0f, 0.0f};
    a.VTARGET0 = {0.0f, 0.0f};
    a.DTARGET0 = 0.0f;
    a.DTARGET = 10.0f * lenin;
    a.RPGAIN = 2.0f;
    a.RIGAIN = 0.0f / t;
    a.RDGAIN = 0.5075431f * t;
    a.SPRNGKS = 0.0f;
    a.SPRNGKS2 = spring;
    a.SPRNGBS = 0.0f;
    a.SPRNGKY = 0.0f;
    a.SPRNGKY2 = 1.0e-5f * gravin * rhoin * lenin * lenin * lenin * lenin / (angin * angin);
    a.SPRNGBY = 0.0f;

    // groups 3 to 6
    a.NRUD = 2;
    a.KRUD[0] = 1;
    a.KRUD[1] = 2;
    a.RUDLIM = 35.0f;
    a.RUDDRT = 19.70276f / t;
    a.RUDPBD = 5.0f;
    a.RDVINC = 0.0f;
    a.IROLLS = 0;
    a.IEXTFOR = 0;
}

}  // namespace zeview::config
