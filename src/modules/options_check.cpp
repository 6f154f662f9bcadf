// options_check.cpp: CHKOPTIONS, the legal values of the options, and OPTIONS_DEFAULTS,
// the values of the options that were not given.
#include <algorithm>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/messages.hpp"
#include "modules/options.hpp"

namespace zeview::modules {
namespace {

// Inclusive range test. For example, in(v, -1, 2) accepts -1, 0, 1 and 2, so the not-given value
// -1 passes every check whose range starts at -1.
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The three line forms of the findings.
enum class Form { Ordinary, Short };

// Writes each illegal value as one finding on unit and raises nerr, which it holds by reference so
// the caller's count grows with each finding.
struct Checker {
    int unit;
    int& nerr;
    // Short findings use "(a,i5)"; ordinary ones use "(1x,a,i6)", which adds a leading blank and a
    // wider integer field.
    void fail(Form form, core::ErrorText text, int v) {
        core::write(unit, form == Form::Short ? "(a,i5)" : "(1x,a,i6)", text, v);
        ++nerr;
    }
    void check(bool ok, core::ErrorText text, int v, Form form = Form::Ordinary) {
        if (!ok) fail(form, text, v);
    }
    // Reals are written in e14.6. As with check, nothing is written and nerr is unchanged when ok
    // is true.
    void check_real(bool ok, core::ErrorText text, float v) {
        if (ok) return;
        core::write(unit, "(1x,a,e14.6)", text, v);
        ++nerr;
    }
};

}  // namespace

// Every range below admits the not-given value, so an option that was not given is never reported.
void CHKOPTIONS(int msgunit, int& nerr) {
    const OPTIONS_DATA& d = options_data();
    // Starts at ship 2: an $OPTIONS: block read for any ship but ship 1 gets two warning lines,
    // and nerr is left unchanged.
    for (int ship = 2; ship <= config::MAXDYN; ++ship) {
        if (d.NOPTIONS[ship - 1] <= 0) continue;
        core::write(msgunit, "(1x,a,i6,a)", msg::WRN_OPTIONS_SHIP, ship, msg::WRN_OPTIONS_SHIP_END);
        core::write(msgunit, "(1x,a)", msg::WRN_OPTIONS_SHIP_2);
    }

    Checker c{msgunit, nerr};
    c.check(in(d.BDVRTOPT, -1, 2), msg::ERR_BDVRTOPT, d.BDVRTOPT);
    c.check(in(d.IACCOPT, -1, 2), msg::ERR_IACCOPT, d.IACCOPT, Form::Short);
    // ICDMS 1 lies inside -1..2 but still counts as an error, with its own message. Every other
    // value is range-checked in the short form.
    if (d.ICDMS == 1) {
        core::write(msgunit, "(a)", msg::ERR_ICDMS_REMOVED);
        ++nerr;
    } else {
        c.check(in(d.ICDMS, -1, 2), msg::ERR_ICDMS, d.ICDMS, Form::Short);
    }
    c.check(in(d.ICULPN, -1, 1), msg::ERR_ICULPN, d.ICULPN, Form::Short);
    c.check(in(d.ICUTWL, -1, 3), msg::ERR_ICUTWL, d.ICUTWL);
    c.check(in(d.IDWL, -1, 2), msg::ERR_IDWL, d.IDWL);
    c.check(in(d.IEKZOPT, -1, 2), msg::ERR_IEKZOPT, d.IEKZOPT);
    c.check(in(d.IFSCNTOPT, -1, 2), msg::ERR_IFSCNTOPT, d.IFSCNTOPT);
    // FSDIFFAC is checked only when IFSDIF is 5 or above 6 and FSDIFFAC was given, that is, not
    // below -0.9. It must then lie in [0, 1]: IFSDIF 5 with FSDIFFAC 1.2 is reported.
    if ((d.IFSDIF == 5 || d.IFSDIF > 6) && d.FSDIFFAC >= -0.9f)
        c.check_real(d.FSDIFFAC >= 0.0f && d.FSDIFFAC <= 1.0f, msg::ERR_FSDIFFAC, d.FSDIFFAC);
    c.check(in(d.IFSELLOPT, -1, 3), msg::ERR_IFSELLOPT, d.IFSELLOPT);
    c.check(in(d.IGF, -1, 20), msg::ERR_IGF, d.IGF);
    c.check(in(d.IGMMATCH, -1, 2), msg::ERR_IGMMATCH, d.IGMMATCH);
    c.check(in(d.IPDIF, -1, 3), msg::ERR_IPDIF, d.IPDIF);
    c.check(in(d.LAYER, -1, 20), msg::ERR_LAYER, d.LAYER);
    c.check(in(d.NLFRC, -1, 3), msg::ERR_NLFRC, d.NLFRC);
    c.check(in(d.BEACHOPT, -1, 2), msg::ERR_BEACHOPT, d.BEACHOPT);
    c.check(in(d.POUTVELOPT, -1, 1), msg::ERR_POUTVELOPT, d.POUTVELOPT);
    c.check(in(d.SMOOTHOPT, -1, 2), msg::ERR_SMOOTHOPT, d.SMOOTHOPT);
    c.check(in(d.SPEC_DISTOPT, -1, 3), msg::ERR_SPEC_DISTOPT, d.SPEC_DISTOPT);
    c.check(in(d.SPEC_SPREADOPT, -1, 2), msg::ERR_SPEC_SPREADOPT, d.SPEC_SPREADOPT);
    c.check(in(d.SPEC_PHASEOPTION, -1, 4), msg::ERR_SPEC_PHASEOPTION, d.SPEC_PHASEOPTION);
    // A phase file together with SPEC_PHASEOPTION 4 gives three warning lines but no error.
    if (d.SPEC_PHASEOPTION == 4 && !d.SPEC_PHASEFILE.empty() && d.SPEC_PHASEFILE[0] != ' ') {
        for (std::string_view line : {msg::WRN_PHASEFILE_1, msg::WRN_PHASEFILE_2, msg::WRN_PHASEFILE_3})
            core::write(msgunit, "(1x,a)", line);
    }
    // -1 means not given; 0 and any other negative fail.
    c.check(d.FOUT_STEP == -1 || d.FOUT_STEP >= 1, msg::ERR_FOUT_STEP, d.FOUT_STEP);
    // FOUT_OPT is not given at -69, so that value passes alongside -2..2.
    c.check(d.FOUT_OPT == FOUT_OPT_NOT_GIVEN || in(d.FOUT_OPT, -2, 2), msg::ERR_FOUT_OPT, d.FOUT_OPT);
    c.check(in(d.MASSDISTOPT, -1, 3), msg::ERR_MASSDISTOPT, d.MASSDISTOPT);
    c.check(in(d.LOADCALCOPT, -1, 1), msg::ERR_LOADCALCOPT, d.LOADCALCOPT);
    // Two ranges are legal: 2 and 11 pass, 5 fails.
    c.check(in(d.LOADEXTFOPT, -1, 3) || in(d.LOADEXTFOPT, 10, 13), msg::ERR_LOADEXTFOPT,
            d.LOADEXTFOPT);
    c.check(in(d.HYPBOPT, -1, 3), msg::ERR_HYPBOPT, d.HYPBOPT);
    c.check(in(d.FINVFSOPT, -1, 1), msg::ERR_FINVFSOPT, d.FINVFSOPT);
    c.check(in(d.MTRXSOLVER, -1, 1), msg::ERR_MTRXSOLVER, d.MTRXSOLVER);
    // 3 is refused and 4 accepted.
    c.check(in(d.ODESOLVER, -1, 2) || d.ODESOLVER == 4, msg::ERR_ODESOLVER, d.ODESOLVER);
    c.check(in(d.IWLDRIFT, -1, 5), msg::ERR_IWLDRIFT, d.IWLDRIFT);
    c.check_real(d.EPS_QBEM >= -1.0f && d.EPS_QBEM <= 1.0f, msg::ERR_EPS_QBEM, d.EPS_QBEM);
    c.check(in(d.UGEOMNORM, -1, 3), msg::ERR_UGEOMNORM, d.UGEOMNORM);
    c.check(in(d.STEADYIRF, -1, 1), msg::ERR_STEADYIRF, d.STEADYIRF);
}

// Each option still holding its not-given value takes its default, and given values stay. Integers
// test -1, reals test the sentinel, and texts test empty or a leading blank. Some reals instead
// count any negative or non-positive value as not given.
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
        // Any negative coefficient, not only the sentinel, becomes 1.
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
    // Below -0.9 is not given, matching the test in CHKOPTIONS.
    if (d.FSDIFFAC < -0.9f) d.FSDIFFAC = 0.5f;
    deflt(d.IFSELLOPT, 3);
    deflt(d.IGF, 1);
    // MIXED of 4 or -4 makes 1 the default; any other value makes 0.
    deflt(d.IGMMATCH, (mixed == 4 || mixed == -4) ? 1 : 0);
    // Runs after IDWL's own default, so IGMMATCH 2 sets IDWL to 0 even when IDWL was given.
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
    // A zero or negative angle becomes 10 degrees.
    if (d.HYPBCHINE <= 0.0f) d.HYPBCHINE = 10.0f;
    deflt(d.HYPBCUT, 50);
    deflt(d.FINVFSOPT, 1);
    deflt(d.MTRXSOLVER, 0);
    deflt(d.SMOOTHOPT, 0);
    if (d.SPEC_CUTOFF < 0.0f) d.SPEC_CUTOFF = 0.001f;
    // Negative frequencies, the not-given value among them, are clamped to 0.
    d.SPEC_FREQ1 = std::max(0.0f, d.SPEC_FREQ1);
    d.SPEC_FREQ2 = std::max(0.0f, d.SPEC_FREQ2);
    deflt(d.SPEC_DISTOPT, 0);
    deflt(d.SPEC_SPREADOPT, 1);
    const bool phase_file = !d.SPEC_PHASEFILE.empty() && d.SPEC_PHASEFILE[0] != ' ';
    // With a phase file the default is 2, without one it is 4.
    deflt(d.SPEC_PHASEOPTION, phase_file ? 2 : 4);
    deflt(d.FORCE_HISTORY_OPT, 0);
    deflt_text(d.FAUXOUT, "zema");
    // Taken after FAUXOUT's default, so it measures the name actually used.
    d.LFAUXOUT = core::LASTNB(d.FAUXOUT);
    deflt(d.FOUT_STEP, 1);
    if (d.FOUT_OPT == FOUT_OPT_NOT_GIVEN) d.FOUT_OPT = 0;
    deflt_text(d.MOTION_FILE, "mot.dat");
    // Only the first component is tested, and all three are zeroed together.
    if (not_given(d.MOTION_SHIFT[0])) d.MOTION_SHIFT = {0.0f, 0.0f, 0.0f};
    deflt(d.MPIOPT, 0);
    deflt_real(d.ROLL_MAX, 90.0f);
    // Must follow ROLL_MAX's default. A given ROLL_MAX of 30 gives ROLL_MIN -30, and one not given
    // gives -90.
    deflt_real(d.ROLL_MIN, -d.ROLL_MAX);
    deflt_real(d.PITCH_MAX, 90.0f);
    deflt_real(d.PITCH_MIN, -d.PITCH_MAX);
    for (auto& column : d.ADDMASS)
        for (float& a : column) deflt_real(a, 0.0f);
    deflt_real(d.GM, 0.0f);
    deflt(d.ODESOLVER, 1);
    deflt(d.IWLDRIFT, 0);
    // Zero or negative becomes 1.0e-4.
    if (d.EPS_QBEM <= 0.0f) d.EPS_QBEM = 1.0e-4f;
    deflt(d.UGEOMNORM, 1);
    deflt(d.POUTVELOPT, 0);
    deflt(d.MAXIRFSTI, 0);
    deflt(d.STEADYIRF, 1);
    for (int* v : {&d.DEBUG1, &d.DEBUG2, &d.DEBUG3, &d.DEBUG4, &d.DEBUG5, &d.DEBUG_BEAM}) deflt(*v, 0);
}

}  // namespace zeview::modules
