// options_check.cpp: CHKOPTIONS, the legal values of the options, and OPTIONS_DEFAULTS,
// the values of the options that were not given.
#include <algorithm>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/options.hpp"

namespace zeview::modules {
namespace {

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The three line forms of the findings.
enum class Form { Ordinary, Short };

struct Checker {
    int unit;
    int& nerr;
    void fail(Form form, std::string_view text, int v) {
        core::write(unit, form == Form::Short ? "(a,i5)" : "(1x,a,i6)", text, v);
        ++nerr;
    }
    void check(bool ok, std::string_view text, int v, Form form = Form::Ordinary) {
        if (!ok) fail(form, text, v);
    }
    void check_real(bool ok, std::string_view text, float v) {
        if (ok) return;
        core::write(unit, "(1x,a,e14.6)", text, v);
        ++nerr;
    }
};

}  // namespace

void CHKOPTIONS(int msgunit, int& nerr) {
    const OPTIONS_DATA& d = options_data();
    for (int ship = 2; ship <= config::MAXDYN; ++ship) {
        if (d.NOPTIONS[ship - 1] <= 0) continue;
        core::write(msgunit, "(1x,a,i6,a)", "WRN??? - OPTIONS module inputs specified in ship", ship,
                    " input control file");
        core::write(msgunit, "(1x,a)",
                    "         will be ignored except for ship-specific quantities such as DWB");
    }

    Checker c{msgunit, nerr};
    c.check(in(d.BDVRTOPT, -1, 2),
            "ERR??? - Illegal option for combining QBEM body vertices: BDVRTOPT =", d.BDVRTOPT);
    c.check(in(d.IACCOPT, -1, 2), "ERR??? - Illegal acceleration calculation option IACCOPT=",
            d.IACCOPT, Form::Short);
    if (d.ICDMS == 1) {
        core::write(msgunit, "(a)",
                    "ERR??? - C/STDIO TGF influence function disk storage option (ICDMS=1) has been removed");
        ++nerr;
    } else {
        c.check(in(d.ICDMS, -1, 2),
                "ERR??? - Illegal TGF influence function disk storage option: ICDMS=", d.ICDMS,
                Form::Short);
    }
    c.check(in(d.ICULPN, -1, 1), "ERR??? - Illegal panel culling option ICULPN=", d.ICULPN,
            Form::Short);
    c.check(in(d.ICUTWL, -1, 3),
            "ERR155 - Illegal option for cutting body geomery for panelization: ICUTWL=", d.ICUTWL);
    c.check(in(d.IDWL, -1, 2),
            "ERR??? - Illegal option for indentifying body waterline in FS grid generation: IDWL=",
            d.IDWL);
    c.check(in(d.IEKZOPT, -1, 2), "ERR??? - Illegal option for incient wave exponential term: IEKZOPT=",
            d.IEKZOPT);
    c.check(in(d.IFSCNTOPT, -1, 2),
            "ERR??? - Illegal free/matching surface center point option: IFSCNTOPT=", d.IFSCNTOPT);
    if ((d.IFSDIF == 5 || d.IFSDIF > 6) && d.FSDIFFAC >= -0.9f)
        c.check_real(d.FSDIFFAC >= 0.0f && d.FSDIFFAC <= 1.0f,
                     "ERR??? - Illegal blending factor for FS differencing:FSDIFFAC=", d.FSDIFFAC);
    c.check(in(d.IFSELLOPT, -1, 3), "ERR??? - Illegal FS elliptical smoothing option: IFSELLOPT=",
            d.IFSELLOPT);
    c.check(in(d.IGF, -1, 20), "ERR115 - Illegal TGF integration order: IGF=", d.IGF);
    c.check(in(d.IGMMATCH, -1, 2), "ERR??? - Illegal QBEM geometry generation option: IGMMATCH=",
            d.IGMMATCH);
    c.check(in(d.IPDIF, -1, 3), "ERR149 - Illegal potential differencing option: IPDIF=", d.IPDIF);
    c.check(in(d.LAYER, -1, 20),
            "ERR116 - Illegal number of layers for multi-pole TGF integration: LAYER=", d.LAYER);
    c.check(in(d.NLFRC, -1, 3), "ERR112 - Illegal nonlinear pressure/force option: NLFRC=", d.NLFRC);
    c.check(in(d.BEACHOPT, -1, 2), "ERR??? - Illegal damping beach option: BEACHOPT=", d.BEACHOPT);
    c.check(in(d.POUTVELOPT, -1, 1),
            "ERR??? - Illegal POUT free surface velocity option: POUTVELOPT=", d.POUTVELOPT);
    c.check(in(d.SMOOTHOPT, -1, 2),
            "ERR??? - Illegal option for smoothing force and acceleration data: SMOOTHOPT=",
            d.SMOOTHOPT);
    c.check(in(d.SPEC_DISTOPT, -1, 3),
            "ERR??? - Illegal spectral frequency distribution option: SPEC_DISTOPT=", d.SPEC_DISTOPT);
    c.check(in(d.SPEC_SPREADOPT, -1, 2),
            "ERR??? - Illegal spectral spreading option: SPEC_SPREADOPT=", d.SPEC_SPREADOPT);
    c.check(in(d.SPEC_PHASEOPTION, -1, 4),
            "ERR??? - Illegal spectral phase angle option: SPEC_PHASEOPTION=", d.SPEC_PHASEOPTION);
    if (d.SPEC_PHASEOPTION == 4 && !d.SPEC_PHASEFILE.empty() && d.SPEC_PHASEFILE[0] != ' ') {
        core::write(msgunit, "(1x,a)",
                    "WRN??? - An input phase angle file has been specified via SPEC_PHASEFILE");
        core::write(msgunit, "(1x,a)",
                    "         but SPEC_PHASEOPTION has been set to use the pseudo-random");
        core::write(msgunit, "(1x,a)", "         number generator - the phase file will be ignored");
    }
    c.check(d.FOUT_STEP == -1 || d.FOUT_STEP >= 1,
            "ERR??? - Illegal principal file output frequency: FOUT_STEP=", d.FOUT_STEP);
    c.check(d.FOUT_OPT == FOUT_OPT_NOT_GIVEN || in(d.FOUT_OPT, -2, 2),
            "ERR??? - Illegal principal file output format option: FOUT_OPT=", d.FOUT_OPT);
    c.check(in(d.MASSDISTOPT, -1, 3),
            "ERR??? - Illegal mass distribution matching option: MASSDISTOPT=", d.MASSDISTOPT);
    c.check(in(d.LOADCALCOPT, -1, 1),
            "ERR??? - Illegal sectional load calculation option: LOADCALCOPT=", d.LOADCALCOPT);
    c.check(in(d.LOADEXTFOPT, -1, 3) || in(d.LOADEXTFOPT, 10, 13),
            "ERR??? - Illegal option for non-pressure forces in load calculation: LOADEXTFOPT=",
            d.LOADEXTFOPT);
    c.check(in(d.HYPBOPT, -1, 3), "ERR??? - Illegal option for planing hydrodynamics: HYPBOPT=",
            d.HYPBOPT);
    c.check(in(d.FINVFSOPT, -1, 1),
            "ERR??? - Illegal appendage orbital velocity option: finvfsopt=", d.FINVFSOPT);
    c.check(in(d.MTRXSOLVER, -1, 1),
            "ERR??? - Illegal influence matrix solver option: MTRXSOLVER=", d.MTRXSOLVER);
    c.check(in(d.ODESOLVER, -1, 2) || d.ODESOLVER == 4,
            "ERR??? - Illegal FS ode solver option: ODESOLVER=", d.ODESOLVER);
    c.check(in(d.IWLDRIFT, -1, 5), "ERR??? - Illegal waterline drift debugging option: IWLDRIFT=",
            d.IWLDRIFT);
    c.check_real(d.EPS_QBEM >= -1.0f && d.EPS_QBEM <= 1.0f,
                 "ERR??? - Illegal tolerance for QBEM option: EPS_QBEM=", d.EPS_QBEM);
    c.check(in(d.UGEOMNORM, -1, 3),
            "ERR??? - Illegal unstructured geometry normal option: UGEOMNORM=", d.UGEOMNORM);
    c.check(in(d.STEADYIRF, -1, 1), "ERR??? - Illegal steady IRF option: STEADYIRF=", d.STEADYIRF);
}

void OPTIONS_DEFAULTS(int mixed, int zqatyp) {
    (void)zqatyp;
    OPTIONS_DATA& d = options_data();
    auto deflt = [](int& v, int value) {
        if (v == -1) v = value;
    };
    auto deflt_real = [](float& v, float value) {
        if (not_given(v)) v = value;
    };
    auto deflt_text = [](std::string& v, std::string_view value) {
        if (v.empty() || v[0] == ' ') v = value;
    };

    for (int s = 0; s < config::MAXDYN; ++s) {
        for (float& p : d.PHASEM[s]) deflt_real(p, 0.0f);
        if (d.RUDXFLWRECV[s] < 0.0f) d.RUDXFLWRECV[s] = 1.0f;
        if (d.RUDXFLWRECR[s] < 0.0f) d.RUDXFLWRECR[s] = 1.0f;
        deflt_real(d.THEAD[s], 0.0f);
        deflt_real(d.HYDR_XG[s], 0.0f);
        deflt(d.IRTHRUST[s], 0);
    }
    deflt_real(d.DZSPRNG, 0.0f);
    deflt(d.BDVRTOPT, 2);
    deflt(d.IACCOPT, 1);
    deflt(d.ICDMS, 2);
    deflt(d.ICULPN, 0);
    deflt(d.ICUTWL, 0);
    deflt(d.IDWL, 1);
    deflt(d.IEKZOPT, 1);
    deflt(d.IFSCNTOPT, 0);
    deflt(d.IFSDIF, 5);
    if (d.FSDIFFAC < -0.9f) d.FSDIFFAC = 0.5f;
    deflt(d.IFSELLOPT, 3);
    deflt(d.IGF, 1);
    deflt(d.IGMMATCH, (mixed == 4 || mixed == -4) ? 1 : 0);
    if (d.IGMMATCH == 2) d.IDWL = 0;
    deflt(d.IPDIF, 1);
    deflt(d.LAYER, 1);
    deflt(d.MBEG, 600);
    deflt(d.NLFRC, 1);
    deflt(d.NLFS, 0);
    deflt(d.BEACHOPT, 1);
    deflt(d.LOADCALCOPT, 1);
    deflt(d.LOADEXTFOPT, 1);
    deflt(d.HYPBOPT, 1);
    if (d.HYPBCHINE <= 0.0f) d.HYPBCHINE = 10.0f;
    deflt(d.HYPBCUT, 50);
    deflt(d.FINVFSOPT, 1);
    deflt(d.MTRXSOLVER, 0);
    deflt(d.SMOOTHOPT, 0);
    if (d.SPEC_CUTOFF < 0.0f) d.SPEC_CUTOFF = 0.001f;
    d.SPEC_FREQ1 = std::max(0.0f, d.SPEC_FREQ1);
    d.SPEC_FREQ2 = std::max(0.0f, d.SPEC_FREQ2);
    deflt(d.SPEC_DISTOPT, 0);
    deflt(d.SPEC_SPREADOPT, 1);
    const bool phase_file = !d.SPEC_PHASEFILE.empty() && d.SPEC_PHASEFILE[0] != ' ';
    deflt(d.SPEC_PHASEOPTION, phase_file ? 2 : 4);
    deflt(d.FORCE_HISTORY_OPT, 0);
    deflt_text(d.FAUXOUT, "zema");
    d.LFAUXOUT = core::LASTNB(d.FAUXOUT);
    deflt(d.FOUT_STEP, 1);
    if (d.FOUT_OPT == FOUT_OPT_NOT_GIVEN) d.FOUT_OPT = 0;
    deflt_text(d.MOTION_FILE, "mot.dat");
    if (not_given(d.MOTION_SHIFT[0])) d.MOTION_SHIFT = {0.0f, 0.0f, 0.0f};
    deflt(d.MPIOPT, 0);
    deflt_real(d.ROLL_MAX, 90.0f);
    deflt_real(d.ROLL_MIN, -d.ROLL_MAX);
    deflt_real(d.PITCH_MAX, 90.0f);
    deflt_real(d.PITCH_MIN, -d.PITCH_MAX);
    for (auto& column : d.ADDMASS)
        for (float& a : column) deflt_real(a, 0.0f);
    deflt_real(d.GM, 0.0f);
    deflt(d.ODESOLVER, 1);
    deflt(d.IWLDRIFT, 0);
    if (d.EPS_QBEM <= 0.0f) d.EPS_QBEM = 1.0e-4f;
    deflt(d.UGEOMNORM, 1);
    deflt(d.POUTVELOPT, 0);
    deflt(d.MAXIRFSTI, 0);
    deflt(d.STEADYIRF, 1);
    for (int* v : {&d.DEBUG1, &d.DEBUG2, &d.DEBUG3, &d.DEBUG4, &d.DEBUG5, &d.DEBUG_BEAM}) deflt(*v, 0);
}

}  // namespace zeview::modules
