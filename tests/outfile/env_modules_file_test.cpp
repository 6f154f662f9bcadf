// The road "output file -> rebuilt module data" for the environment, force, deck and
// stability modules: a generated file holds a block of each, the read warns of none of them
// as not supported, and the module data after the read equal what was written, after the
// documented scaling and transform.
//
// The generator uses g = 9.80665 m/s^2, L = 100 m, rho = 1025 kg/m^3, angles in degrees
// (A = 57.29578 per radian) and a shift GSHIFT = (-50, 0, 0) m without rotation. By hand:
//   sqrt(gL) = 31.31557 m/s, sqrt(g/L) = 0.03131557 1/s, sqrt(L/g) = 3.193315 s;
//   a point p of ship 1 becomes p / L + GSHIFT / L.
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "config/config.hpp"
#include "modules/env_modules.hpp"
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {
namespace {

using namespace zeview::modules;

// The blocks written, in input units.
void fill_modules() {
    // The added sea goes in as metres and seconds. The read should turn SPECPAR(1) into 3/L = 0.03
    // and SPECPAR(2) into 10·sqrt(g/L) ≈ 0.3132, and divide SPEC_FREQ by sqrt(g/L).
    ADDSEA_DATA& a = addsea_data();
    a.NADDSEA = 1;
    a.ISEA = 2;
    a.SPECPAR = {3.0f, 10.0f, 0, 0, 0, 0};
    // SEAHD and SPREAD are expected back unchanged in degrees (180 and 30), unlike the wind
    // heading, which the read turns into radians.
    a.SEAHD = 180.0f;
    a.SPREAD = 30.0f;
    a.NFREQ = 21;
    a.NHEAD = 5;
    a.IWVRLZ = 3;
    a.SPEC_FREQ = {0.2f, 2.0f};

    // Only ship 1 (index 0) gets wind. The expected values are 12/31.31557 ≈ 0.3832 for WNSPEED,
    // 30/57.29578 ≈ 0.5236 rad for WNHEAD, and 1000/L² = 0.1 for AREA_LTER; counts such as N_MAST
    // stay as integers.
    WIND_DATA& w = wind_data();
    w.count[0] = 1;
    w.IWINDOPT[0] = 1;
    w.WNSPEED = 12.0f;
    w.WNHEAD = 30.0f;
    w.RHO_AIR = 1.225f;
    w.AREA_LTER[0] = 1000.0f;
    w.AREA_TRNS[0] = 250.0f;
    w.AREA_SUPR[0] = 400.0f;
    w.LNTH_PRMT[0] = 300.0f;
    w.DIST_LTER[0] = 75.0f;
    w.DIST_VERT[0] = 12.0f;
    w.N_MAST[0] = 3;
    w.WINDOUT[0] = {1, 2};

    // Two damping instances are set. The first checks a force coefficient, divided by
    // rho·L²·sqrt(gL), and a moment coefficient, divided by rho·L⁴·sqrt(gL)/A; the second checks
    // only one point of its calibration table.
    DAMPING_DATA& d = damping_data();
    d.NVSDMP = 2;
    d.inst[0].IVSDMPOPT = 1;
    d.inst[0].VSDMP_COEF = {1.0e5f, 2.0e5f, 3.0e5f, 4.0e7f, 5.0e7f, 6.0e7f};
    d.inst[1].IVSDMPOPT = 7;
    d.inst[1].NDRAG_CALIB = 2;
    // Index 1 is the second calibration point: speed 5 → 5/31.31557, drag divided by rho·g·L³.
    d.inst[1].SPEED_CALIB[1] = 5.0f;
    d.inst[1].DRAG_CALIB[1] = 1.0e5f;

    DRAG_ELEMENT_DATA& e = drag_element_data();
    e.count = 1;
    // The centre is a point of ship 1, so x = 60/100 − 50/100 = 0.1 and z = −2/100 = −0.02. The
    // normal keeps 1, the area 4 m² becomes 4e−4, and the last value 8 becomes 8e−6 after division
    // by L³.
    e.elem[0] = DragElement{1, 2, {60.0f, 5.0f, -2.0f}, {0.0f, 0.0f, 2.0f}, 4.0f, 1.2f, 8.0f};

    EXTFOR_DATA& x = extfor_data();
    x.count[0] = 1;
    // Option 2 with five values; the values are expected back unscaled, so EXTFORVAL(5) = 5.
    x.entry[0][0] = ExtForce{2, 5, {1, 2, 3, 4, 5}};

    // Heights are divided by L (GWHMAX 3 → 0.03, GWBLWKHGT 1.2 → 0.012, GWMXWLEL 0.5 → 0.005), but
    // GWBLWKDRN is expected unchanged at 0.3.
    GREENWATER_DATA& g = greenwater_data();
    g.count = 1;
    g.IGRNWTR = 1;
    g.NLDECK = 10;
    g.NBDECK = 5;
    g.GWINIT = 4;
    g.GWZFILL = 1.5f;
    g.GWHMIN = 0.5f;
    g.GWHMAX = 3.0f;
    g.GWBLWKOPT = 1;
    g.GWBLWKHGT = 1.2f;
    g.GWBLWKDRN = 0.3f;
    g.GWOUT[2] = 1;
    g.GWNDOUT = 2;
    // Output points get the ship transform: the second point (80, −4) must read back as (0.3,
    // −0.04).
    g.GWRDOUT[0] = {70.0f, 4.0f, 8.0f};
    g.GWRDOUT[1] = {80.0f, -4.0f, 8.0f};
    // The read must keep this path exactly, with the variable not expanded, as the final checks
    // compare it as text.
    g.GWFDOUT = "$HOME/deck.out";
    g.GWMXWLEL = 0.5f;

    GZSTAB_DATA& z = gzstab_data();
    z.count = 1;
    z.GZSTABSTEPS = {10, 100, 5};
    // The curve file name fills the first 10 characters of a wider text field. The read returns it
    // padded with 70 blanks, as the last check of the test expects.
    z.GZSTABFILE_CURVES.replace(0, 10, "roll.curve");
    z.GZSTABNHEEL = 45;
    // GZSTABMHEEL is expected back in degrees (60).
    z.GZSTABMHEEL = 60.0f;
    z.GZLSTABNTRIM = 30;

    WETDECK_DATA& wd = wetdeck_data();
    wd.count = 1;
    wd.IWETDECK = 13;
    wd.WETDECKOUT = {1, 0, 0, 1, 0};
    wd.ICUSHOPT = 6;
    wd.NCUSHSEC = 1;
    wd.NSUBT = 4;
    wd.seal[0] = Seal{10.0f, 0.0f, -1.0f, 0.5f, 0.1f, 8.0f, 0.6f};
    // Seal points are ship points: XSEAL 90 → 0.4 and ZSEAL −1 → −0.01. The value 8 is checked as
    // WSEAL → 0.08, while KSEAL 0.6 stays unscaled.
    wd.seal[1] = Seal{90.0f, 0.0f, -1.5f, 0.25f, 0.1f, 6.0f, 0.6f};
    // The pressures PCUSH0 and PATM are divided by rho·g·L, so 5000 becomes about 0.004974. QFAN0
    // is divided by L²·sqrt(gL).
    wd.PCUSH0[0] = 5000.0f;
    wd.QFAN0[0] = 12.0f;
    wd.KFAN[0] = 0.5f;
    wd.KAVENT[0] = 0.02f;
    wd.CMDVENT[0] = 1.0f;
    wd.NLOBE = 1;
    wd.PRATIO = 1.1f;
    wd.LBLEN[0] = 3.0f;
    // LBLOC x 80 becomes 0.8 with no shift, whereas the seal x values above take the −0.5 shift.
    wd.LBLOC[0] = {80.0f, 0.0f, -1.0f};
    wd.LBANG = 30.0f;
    wd.NCUSHRAMP = 10;
    wd.GAMMA = 1.4f;
    wd.PATM = 101325.0f;
    wd.RHOATM = 1.225f;
    wd.IWDFEMOPT = 2;

    LBODY_LOADS_DATA& lb = lbody_loads_data();
    lb.count = 1;
    LiftingBody& b = lb.body[0];
    // The body position takes the ship transform (60 → 0.1). The mass is divided by rho·L³, the
    // inertia by rho·L⁵, and the negative NMLBDY must survive as −1.
    b.R0LBDY = {60.0f, 0.0f, -2.0f};
    b.NCLBDY = 1;
    b.KCLBDY[0] = 1;
    b.NMLBDY = -1;
    b.MASSLBDY = 2.5e5f;
    b.RMASSLBDY_CENTRE = {62.0f, 0.0f, -1.0f};
    b.RMASSLBDY_INERTIA = {1.0e6f, 2.0e7f, 2.0e7f};
    b.LBDY_OPTS = {1, 1, 2, 0, 1};

    IWINTERP_DATA& iw = iwinterp_data();
    iw.NIWINTERP = 1;
    iw.LIWINTERP = true;
    iw.NBASEX = 8;
    iw.NBASEY = 4;
    iw.NBASEZ = 2;
    // These lengths are only divided by L, with no shift: 300 → 3 and 25 → 0.25.
    iw.XINTRP = 300.0f;
    iw.YINTRP = 40.0f;
    iw.ZINTRP = 25.0f;

    IFSINTERP_DATA& fs = ifsinterp_data();
    fs.LIFSINTERP = true;
    fs.NFSPT = 2;
    fs.MPT = 6;
    fs.RFSPT[0] = {10.0f, 0.0f, 0.0f};
    // Free-surface points do take the shift: (20, −5) → (−0.3, −0.05).
    fs.RFSPT[1] = {20.0f, -5.0f, 0.0f};

    INFS_DATA& in = infs_data();
    in.NINFS = 2;
    // The file name goes into an 80-character field. For the second entry the read must return 9
    // characters and 71 blanks.
    in.entry[0].FREE_SURFACE_INPUT_FILE.replace(0, 8, "waves.fs");
    // The shift is divided by L with no offset (10 → 0.1). The speed is divided by sqrt(gL); the
    // time is multiplied by sqrt(g/L), so 30 becomes about 0.9395. INFSSTATE is not set here, yet
    // the read is expected to leave it at 1.
    in.entry[0].INFS_SHIFT_X = 10.0f;
    in.entry[0].INFS_SPEED = 2.5f;
    in.entry[0].INFS_SHIFT_TIME = 30.0f;
    in.entry[1].FREE_SURFACE_INPUT_FILE.replace(0, 9, "second.fs");
    in.entry[1].INFS_INVERT = 1;
    in.LKIVOGRID = true;
    in.INFS_KIVO_SX = 100.0f;
    in.INFS_KIVO_SY = 50.0f;
    in.INFS_KIVO_NX = 21;
    in.INFS_KIVO_NY = 11;

    DIFFRACTION_DATA& df = diffraction_data();
    df.NDIFFRACTION = 1;
    df.DiffOpt = 2;
    df.NDiffIn = 2;
    // The frequencies are divided by sqrt(g/L).
    df.OmegaDiff = {0.5f, 1.0f};
    df.TFDiffIn.assign(2, DiffTransfer{});
    // Only the second frequency has values, at components 2 and 4, which are checked as heave and
    // pitch. Amplitudes are divided by rho·g·L² and rho·g·L³ respectively, and the phases become
    // radians.
    df.TFDiffIn[1][2] = {1.0e6f, 90.0f};
    df.TFDiffIn[1][4] = {3.0e8f, -45.0f};

    ADDGEOM_DATA& ag = addgeom_data();
    ag.NADDGEOM = 1;
    ag.rec.assign(1, AddedGeometry{});
    AddedGeometry& r = ag.rec[0];
    r.CADDGEOMFILE = "appendage.geo";
    // The read appends these two components to the ship's, so NCOMP0 is expected as 3. The second
    // component here then appears at index 2 of KCTYPE0, NEWST0 and SPST0.
    r.NCOMP = 2;
    r.KCTYPE = {0, 1};
    r.NEWWL = {5, 3};
    r.KSPWL = {1, 2};
    r.SPWL = {1.0f, 0.5f};
    r.NEWST = {11, 7};
    r.KSPST = {1, 2};
    r.SPST = {1.0f, 0.25f};
    r.SYMINP = 1;
    // GSHIFT is divided by L without the ship offset (10 → 0.1); GROT 90° becomes radians.
    r.GSHIFT = {10.0f, 0.0f, -2.0f};
    r.GROT = {0.0f, 0.0f, 90.0f};

    NNDATA_DATA& nd = nndata_data();
    nd.count = 1;
    nd.active = true;
    nd.NNDATA_FRQ = 2;
    nd.NNDATA_FILENAME = "nn.dat";
    nd.NNDATA_NPT = 1;
    // The point is divided by L without the shift (50 → 0.5). The radii are also divided by L (500
    // → 5), and the azimuths are turned into radians.
    nd.NNDATA_RPT[0] = {50.0f, -5.0f};
    nd.NNDATA_NAZIM = 2;
    nd.NNDATA_AZIM = {0.0f, 90.0f};
    nd.NNDATA_NRAD = 10;
    nd.NNDATA_RAD = {20.0f, 500.0f};

    TEVRA_DATA& tv = tevra_data();
    tv.count = 2;
    tv.TEVRA_GROUPNAME[0] = "foil fwd";
    tv.TEVRA_GROUPNAME[1] = "foil aft";

    // The test expects ISTPTB to read back as 12, the value set here, even though a GZSTAB block
    // precedes it in the file. The scaling is PTBTM 1.2 → 0.012 and PTBRV 2 →
    // 2/(57.29578·0.03131557) ≈ 1.1147.
    MOTSTAB_DATA& m = motstab_data();
    m.count = 1;
    m.ISTPTB = 12;
    m.PTBTM = {1.2f, 0, 0};
    m.PTBRV = {2.0f, 0, 0};
}

TEST(EnvironmentModules, FileWithEveryBlockReadsBackWithoutWarning) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    // write_output_file calls fill_modules through this hook, so the file carries the blocks in
    // input units while the module data are rebuilt only by the read below.
    s.input_modules = fill_modules;
    write_output_file(dir.file("run.out"), s);
    {  // the file holds a block of every module
        std::ifstream in(dir.file("run.out"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each name is searched with a leading newline and dollar sign and a trailing colon. This
        // means a name that is only part of another word, such as WIND in WINDOUT, does not count
        // as a block header.
        for (const char* name : {"ADDGEOM", "ADDSEA", "DAMPING", "DIFFRACTION", "DRAG_ELEMENT", "EXTFOR", "GREENWATER",
                                 "GZSTAB", "IFSINTERP", "INFS", "IWINTERP", "LBODY_LOADS", "MOTSTAB", "NNDATA", "TEVRA",
                                 "WETDECK", "WIND"})
            EXPECT_NE(text.find(std::string("\n$") + name + ":\n"), std::string::npos) << name;
    }
    const ReadResult r = read_file(dir.file("run.out"));
    // A non-zero status fails the test, and r.out is printed to show why.
    ASSERT_EQ(r.status, 0) << r.out;
    // Any text containing these phrases fails the test, whichever block causes it.
    EXPECT_EQ(r.out.find("not supported"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("input module"), std::string::npos) << r.out;

    // tfac = sqrt(g/L) ≈ 0.03131557. Multiplying by it scales a time, dividing by it scales a
    // frequency; sqrtgl ≈ 31.31557 scales speeds.
    const double sqrtgl = std::sqrt(9.80665 * 100.0), tfac = std::sqrt(9.80665 / 100.0);
    const double A = 57.29578, L = 100.0, rho = 1025.0, g = 9.80665;
    const ADDSEA_DATA& a = addsea_data();
    const WIND_DATA& w = wind_data();
    const DAMPING_DATA& d = damping_data();
    const DragElement& e = drag_element_data().elem[0];
    const ExtForce& x = extfor_data().entry[0][0];
    const GREENWATER_DATA& gw = greenwater_data();
    const GZSTAB_DATA& z = gzstab_data();
    const MOTSTAB_DATA& m = motstab_data();
    const WETDECK_DATA& wd = wetdeck_data();
    const LiftingBody& lb = lbody_loads_data().body[0];
    // Each Value pairs a label with a read value and its expected value. Integers are cast to
    // double so that one relative tolerance covers every row.
    struct Value {
        const char* name;
        double got, want;
    };
    const Value values[] = {
        {"NADDSEA", static_cast<double>(a.NADDSEA), 1},
        {"ADDSEA ISEA", static_cast<double>(a.ISEA), 2},
        {"NFREQ", static_cast<double>(a.NFREQ), 21},
        {"NHEAD", static_cast<double>(a.NHEAD), 5},
        {"IWVRLZ", static_cast<double>(a.IWVRLZ), 3},
        {"SIGWHT", a.SPECPAR[0], 3.0 / L},
        {"TMODAL", a.SPECPAR[1], 10.0 * tfac},
        {"SEAHD", a.SEAHD, 180.0},
        {"SPREAD", a.SPREAD, 30.0},
        {"SPEC_FREQ(2)", a.SPEC_FREQ[1], 2.0 / tfac},
        {"IWINDOPT", static_cast<double>(w.IWINDOPT[0]), 1},
        {"WNSPEED", w.WNSPEED, 12.0 / sqrtgl},
        {"WNHEAD", w.WNHEAD, 30.0 / A},
        {"RHO_AIR", w.RHO_AIR, 1.225 / rho},
        {"AREA_LTER", w.AREA_LTER[0], 1000.0 / (L * L)},
        {"AREA_SUPR", w.AREA_SUPR[0], 400.0 / (L * L)},
        {"DIST_VERT", w.DIST_VERT[0], 12.0 / L},
        {"N_MAST", static_cast<double>(w.N_MAST[0]), 3},
        {"WINDOUT(2)", static_cast<double>(w.WINDOUT[0][1]), 2},
        {"NVSDMP", static_cast<double>(d.NVSDMP), 2},
        {"VSDMP_COEF(1)", d.inst[0].VSDMP_COEF[0], 1.0e5 / (rho * L * L * sqrtgl)},
        {"VSDMP_COEF(4)", d.inst[0].VSDMP_COEF[3], 4.0e7 / (rho * L * L * L * L * sqrtgl / A)},
        {"IVSDMPOPT(2)", static_cast<double>(d.inst[1].IVSDMPOPT), 7},
        {"NDRAG_CALIB(2)", static_cast<double>(d.inst[1].NDRAG_CALIB), 2},
        {"SPEED_CALIB(2,2)", d.inst[1].SPEED_CALIB[1], 5.0 / sqrtgl},
        {"DRAG_CALIB(2,2)", d.inst[1].DRAG_CALIB[1], 1.0e5 / (rho * g * L * L * L)},
        {"drag elements", static_cast<double>(drag_element_data().count), 1},
        {"DRAG_ELEM_TYPE", static_cast<double>(e.DRAG_ELEM_TYPE), 2},
        {"DRAG_ELEM_CENT(1)", e.DRAG_ELEM_CENT[0], 0.6 - 0.5},
        {"DRAG_ELEM_CENT(3)", e.DRAG_ELEM_CENT[2], -0.02},
        {"DRAG_ELEM_NORM(3)", e.DRAG_ELEM_NORM[2], 1.0},
        {"DRAG_ELEM_AREA", e.DRAG_ELEM_AREA, 4.0e-4},
        {"DRAG_ELEM_VADM", e.DRAG_ELEM_VADM, 8.0e-6},
        {"EXTFOROPT", static_cast<double>(x.EXTFOROPT), 2},
        {"EXTFOR values", static_cast<double>(x.nval), 5},
        {"EXTFORVAL(5)", x.EXTFORVAL[4], 5.0},
        {"IGRNWTR", static_cast<double>(gw.IGRNWTR), 1},
        {"GWINIT", static_cast<double>(gw.GWINIT), 4},
        {"GWHMAX", gw.GWHMAX, 0.03},
        {"GWBLWKHGT", gw.GWBLWKHGT, 0.012},
        {"GWBLWKDRN", gw.GWBLWKDRN, 0.3},
        {"GWOUT(3)", static_cast<double>(gw.GWOUT[2]), 1},
        {"GWNDOUT", static_cast<double>(gw.GWNDOUT), 2},
        {"GWRDOUT(1,2)", gw.GWRDOUT[1][0], 0.8 - 0.5},
        {"GWRDOUT(2,2)", gw.GWRDOUT[1][1], -0.04},
        {"GWMXWLEL", gw.GWMXWLEL, 0.005},
        {"GZSTABSTEPS(3)", static_cast<double>(z.GZSTABSTEPS[2]), 5},
        {"GZSTABNHEEL", static_cast<double>(z.GZSTABNHEEL), 45},
        {"GZSTABMHEEL", z.GZSTABMHEEL, 60.0},
        {"GZLSTABNTRIM", static_cast<double>(z.GZLSTABNTRIM), 30},
        {"IWETDECK", static_cast<double>(wd.IWETDECK), 13},
        {"ICUSHOPT", static_cast<double>(wd.ICUSHOPT), 6},
        {"NSUBT", static_cast<double>(wd.NSUBT), 4},
        {"XSEAL(2)", wd.seal[1].XSEAL, 0.9 - 0.5},
        {"ZSEAL(1)", wd.seal[0].ZSEAL, -0.01},
        {"WSEAL(1)", wd.seal[0].WSEAL, 0.08},
        {"KSEAL(1)", wd.seal[0].KSEAL, 0.6},
        {"PCUSH0(1)", wd.PCUSH0[0], 5000.0 / (rho * g * L)},
        {"QFAN0(1)", wd.QFAN0[0], 12.0 / (L * L * sqrtgl)},
        {"KFAN(1)", wd.KFAN[0], 0.5 / (L * sqrtgl / (rho * g))},
        {"LBLOC(1,1)", wd.LBLOC[0][0], 0.8},
        {"LBANG", wd.LBANG, 30.0 / A},
        {"PATM", wd.PATM, 101325.0 / (rho * g * L)},
        {"RHOATM", wd.RHOATM, 1.225 / rho},
        {"IWDFEMOPT", static_cast<double>(wd.IWDFEMOPT), 2},
        {"lifting bodies", static_cast<double>(lbody_loads_data().count), 1},
        {"R0LBDY(1)", lb.R0LBDY[0], 0.6 - 0.5},
        {"RMASSLBDY centre (3)", lb.RMASSLBDY_CENTRE[2], -0.01},
        {"MASSLBDY", lb.MASSLBDY, 2.5e5 / (rho * L * L * L)},
        {"RMASSLBDY inertia (2)", lb.RMASSLBDY_INERTIA[1], 2.0e7 / (rho * L * L * L * L * L)},
        {"NMLBDY", static_cast<double>(lb.NMLBDY), -1},
        {"LBDY_OPTS(3)", static_cast<double>(lb.LBDY_OPTS[2]), 2},
        {"NBASEX", static_cast<double>(iwinterp_data().NBASEX), 8},
        {"NBASEY", static_cast<double>(iwinterp_data().NBASEY), 4},
        {"XINTRP", iwinterp_data().XINTRP, 3.0},
        {"ZINTRP", iwinterp_data().ZINTRP, 0.25},
        {"NFSPT", static_cast<double>(ifsinterp_data().NFSPT), 2},
        {"MPT", static_cast<double>(ifsinterp_data().MPT), 6},
        {"RFSPT(1,2)", ifsinterp_data().RFSPT[1][0], 0.2 - 0.5},
        {"RFSPT(2,2)", ifsinterp_data().RFSPT[1][1], -0.05},
        {"NINFS", static_cast<double>(infs_data().NINFS), 2},
        {"INFSSTATE", static_cast<double>(infs_data().INFSSTATE), 1},
        {"INFS_SHIFT_X", infs_data().entry[0].INFS_SHIFT_X, 0.1},
        {"INFS_SPEED", infs_data().entry[0].INFS_SPEED, 2.5 / sqrtgl},
        {"INFS_SHIFT_TIME", infs_data().entry[0].INFS_SHIFT_TIME, 30.0 * tfac},
        {"INFS_INVERT(2)", static_cast<double>(infs_data().entry[1].INFS_INVERT), 1},
        {"INFS_KIVO_SX", infs_data().INFS_KIVO_SX, 1.0},
        {"INFS_KIVO_NY", static_cast<double>(infs_data().INFS_KIVO_NY), 11},
        {"DiffOpt", static_cast<double>(diffraction_data().DiffOpt), 2},
        {"NDiffIn", static_cast<double>(diffraction_data().NDiffIn), 2},
        {"OmegaDiff(2)", diffraction_data().OmegaDiff[1], 1.0 / tfac},
        {"heave amplitude (2)", diffraction_data().TFDiffIn[1][2][0], 1.0e6 / (rho * g * L * L)},
        {"heave phase (2)", diffraction_data().TFDiffIn[1][2][1], 90.0 / A},
        {"pitch amplitude (2)", diffraction_data().TFDiffIn[1][4][0], 3.0e8 / (rho * g * L * L * L)},
        {"NADDGEOM", static_cast<double>(addgeom_data().NADDGEOM), 1},
        {"ADDGEOM GSHIFT(1)", addgeom_data().rec[0].GSHIFT[0], 0.1},
        {"ADDGEOM GROT(3)", addgeom_data().rec[0].GROT[2], 90.0 / A},
        // the reader appends the block's components to those of the ship
        {"NCOMP0", static_cast<double>(config::control_data().NCOMP0), 3},
        {"KCTYPE0(3)", static_cast<double>(config::control_data().KCTYPE0[2]), 1},
        {"NEWST0(3)", static_cast<double>(config::control_data().NEWST0[2]), 7},
        {"SPST0(3)", config::control_data().SPST0[2], 0.25},
        {"NNDATA_FRQ", static_cast<double>(nndata_data().NNDATA_FRQ), 2},
        {"NNDATA_RPT(1,1)", nndata_data().NNDATA_RPT[0][0], 0.5},
        {"NNDATA_AZIM(2)", nndata_data().NNDATA_AZIM[1], 90.0 / A},
        {"NNDATA_RAD(2)", nndata_data().NNDATA_RAD[1], 5.0},
        {"ISTPTB (MOTSTAB after GZSTAB)", static_cast<double>(m.ISTPTB), 12},
        {"PTBTM(1)", m.PTBTM[0], 0.012},
        {"PTBRV(1)", m.PTBRV[0], 2.0 / (A * tfac)},
    };
    // Six significant digits in the echo: a relative tolerance.
    for (const Value& v : values) EXPECT_NEAR(v.got, v.want, 5e-6 * std::max(std::fabs(v.want), 1e-9)) << v.name;
    // The remaining fields are text or counts and are compared exactly.
    EXPECT_EQ(gw.GWFDOUT, "$HOME/deck.out");
    // The full 80-character field comes back padded with blanks, whereas GWFDOUT, NNDATA_FILENAME
    // and CADDGEOMFILE are expected without padding.
    EXPECT_EQ(infs_data().entry[1].FREE_SURFACE_INPUT_FILE, std::string("second.fs").append(71, ' '));
    EXPECT_TRUE(infs_data().LKIVOGRID);
    // Both TEVRA group names must come back, the count as 2 and the second name intact with its
    // space.
    EXPECT_EQ(tevra_data().count, 2);
    EXPECT_EQ(tevra_data().TEVRA_GROUPNAME[1], "foil aft");
    EXPECT_EQ(nndata_data().NNDATA_FILENAME, "nn.dat");
    EXPECT_EQ(addgeom_data().rec[0].CADDGEOMFILE, "appendage.geo");
    EXPECT_EQ(z.GZSTABFILE_CURVES, std::string("roll.curve").append(70, ' '));
}

}  // namespace
}  // namespace zeview::testing
