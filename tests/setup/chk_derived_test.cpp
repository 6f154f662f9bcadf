// DERINP, CONINP and CPOUTQNT: the switches derived after the validation, the options
// reconciled with each other, and the name of the pressure-output trigger. Expected values
// worked out by hand from the rules (signal numbers: 49 plus the cut signals before).
#include <gtest/gtest.h>

#include <string>

#include "config/config.hpp"
#include "setup/validate.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "modules/system.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// Each output starts at -7, so one that DERINP leaves unwritten shows as -7 instead of passing as
// 0.
struct Derived {
    int LINLEV1 = -7, LINLEV2 = -7, IZEROU = -7, IXLOADS = -7, IYLOADS = -7, IMATCH = -7;
};

struct DerCase {
    const char* what;
    int CALTYP;
    float USHIP;
    int IVM, IHM, ITM, IVMY, IHMY, ITMY, MOTYPE, MIXED, IMSMIX;
    Derived want;
};

TEST(DERINP, SolutionSwitches) {
    // IZEROU is 1 at rest (USHIP 0 or 1e-7) and 0 at 0.5. IXLOADS is the largest of IVM, IHM and
    // ITM (1, 3, 2 give 3). MOTYPE 1 clears every load. CALTYP 4 sets IMATCH 1 unless IMSMIX is
    // 10. MIXED 3 gives levels 2, 2 whatever CALTYP is.
    const DerCase cases[] = {
        {"CALTYP 2 at rest", 2, 0.0f, 0, 0, 0, 0, 0, 0, 0, 1, 0, {0, 2, 1, 0, 0, 0}},
        {"CALTYP 2 under way", 2, 0.5f, 0, 0, 0, 0, 0, 0, 0, 1, 0, {0, 2, 0, 0, 0, 0}},
        {"CALTYP 0 at 1e-7", 0, 1.0e-7f, 0, 0, 0, 0, 0, 0, 0, 0, 0, {0, 1, 1, 0, 0, 0}},
        {"CALTYP 1", 1, -0.5f, 0, 0, 0, 0, 0, 0, 0, 1, 0, {0, 0, 0, 0, 0, 0}},
        {"CALTYP 3", 3, 0.0f, 0, 0, 0, 0, 0, 0, 0, -1, 0, {1, 2, 0, 0, 0, 0}},
        {"CALTYP 4 matches on its surface", 4, 0.0f, 0, 0, 0, 0, 0, 0, 2, 1, 0, {2, 2, 0, 0, 0, 1}},
        {"CALTYP 4 with IMSMIX 10", 4, 0.0f, 0, 0, 0, 0, 0, 0, 2, 1, 10, {2, 2, 0, 0, 0, 0}},
        {"MIXED 3 whatever CALTYP", 1, 0.0f, 0, 0, 0, 0, 0, 0, 0, 3, 0, {2, 2, 0, 0, 0, 0}},
        {"loads 1 and 2 give 2", 1, 1.0f, 1, 2, 0, 2, 0, 0, 0, 1, 0, {0, 0, 0, 2, 0, 0}},
        {"loads 3 win; a Y-cut 1", 1, 1.0f, 1, 3, 2, 0, 0, 1, 0, 1, 0, {0, 0, 0, 3, 1, 0}},
        {"impulsive motion has no loads", 1, 1.0f, 1, 3, 2, 1, 1, 1, 1, 1, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const DerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Derived d;
        DERINP(c.CALTYP, c.USHIP, c.IVM, c.IHM, c.ITM, c.IVMY, c.IHMY, c.ITMY, c.MOTYPE, d.LINLEV1,
               d.LINLEV2, d.IZEROU, d.IXLOADS, d.IYLOADS, c.MIXED, c.IMSMIX, d.IMATCH);
        EXPECT_EQ(d.LINLEV1, c.want.LINLEV1);
        EXPECT_EQ(d.LINLEV2, c.want.LINLEV2);
        EXPECT_EQ(d.IZEROU, c.want.IZEROU);
        EXPECT_EQ(d.IXLOADS, c.want.IXLOADS);
        EXPECT_EQ(d.IYLOADS, c.want.IYLOADS);
        EXPECT_EQ(d.IMATCH, c.want.IMATCH);
    }
}

TEST(DERINP, UnknownCalculationKindKeepsTheLevels) {
    int l1 = 0, l2 = 1, iz = -7, ix = 0, iy = 0, im = 0;
    // For an unknown CALTYP the levels keep their values. IZEROU still follows them: 1 while
    // LINLEV1 is 0, 0 once it is 2.
    DERINP(9, 0.0f, 0, 0, 0, 0, 0, 0, 0, l1, l2, iz, ix, iy, 1, 0, im);
    EXPECT_EQ(l1, 0);
    EXPECT_EQ(l2, 1);
    EXPECT_EQ(iz, 1);  // zero-speed test, as LINLEV1 is 0
    l1 = 2;
    DERINP(9, 0.0f, 0, 0, 0, 0, 0, 0, 0, l1, l2, iz, ix, iy, 1, 0, im);
    EXPECT_EQ(iz, 0);
    EXPECT_EQ(im, 1);
}

TEST(DERINP, ThrustModelAndTargetSpeed) {
    APLT_DATA& a = aplt_data();
    int l1 = 0, l2 = 0, iz = 0, ix = 0, iy = 0, im = 0;
    // A negative ITHRUST puts its magnitude in ITHRMOD (-3 gives 3) and sets SPEED0 to USHIP, 4.5.
    // ITHRUST 4 gives ITHRMOD 0 and leaves SPEED0 at 9.
    a.ITHRUST[0] = -3;
    a.SPEED0 = 9.0f;
    DERINP(1, 4.5f, 0, 0, 0, 0, 0, 0, 0, l1, l2, iz, ix, iy, 1, 0, im);
    EXPECT_EQ(a.ITHRMOD, 3);
    EXPECT_EQ(a.SPEED0, 4.5f);
    a.ITHRUST[0] = 4;
    a.SPEED0 = 9.0f;
    DERINP(1, 4.5f, 0, 0, 0, 0, 0, 0, 0, l1, l2, iz, ix, iy, 1, 0, im);
    EXPECT_EQ(a.ITHRMOD, 0);
    EXPECT_EQ(a.SPEED0, 9.0f);
}

// --- CONINP ---------------------------------------------------------------------------------

struct Reconcile {
    // Bundles CONINP's arguments. DEFINP supplies the control defaults, then 100 steps and MOTYPE
    // 2 allow step-driven triggers, and the seaway starts default-constructed.
    CONTROL_DATA c;
    int FOUT_OPT = 0, IXLOADS = 1, IVMY = 0, IHMY = 0, ITMY = 0, IYLOADS = 0, NBCY = 0, IDYNA = 0;
    seaway::SeawayDefinition sea;
    Reconcile() {
        DEFINP(c);
        c.NSTEP = 100;
        c.MOTYPE = 2;
        sea = seaway::SeawayDefinition{};
    }
    void run() { CONINP(c, FOUT_OPT, IXLOADS, IVMY, IHMY, ITMY, IYLOADS, NBCY, IDYNA, sea); }
};

TEST(CONINP, PressureOutputTriggers) {
    struct Case {
        const char* what;
        std::array<int, 3> pout;
        std::function<void(Reconcile&)> set;
        std::array<int, 3> want;
    };
    // Load signals are 49 plus the cut signals of earlier computed quantities plus the cut. A
    // horizontal bending moment at cut 3 of 5 follows three quantities: 49 + 15 + 3 = 67. Every
    // cut becomes POUT(3) = -5.
    const Case cases[] = {
        {"heave velocity", {-1, 2, 3}, [](Reconcile& r) { r.c.SWTCH[2] = 1; }, {-1, 10, 3}},
        {"heave not simulated", {-1, 2, 3}, [](Reconcile&) {}, {0, 2, 3}},
        {"yaw motion and roll acceleration", {-1, 1, 6}, [](Reconcile& r) { r.c.SWTCH[5] = 1; }, {-1, 7, 6}},
        {"vertical bending moment at every cut", {-2, 2, 0},
         [](Reconcile& r) { r.c.IVM = 1; r.c.NBCA = 5; }, {-2, 55, -5}},
        {"horizontal bending moment at cut 3", {-2, 4, 3},
         [](Reconcile& r) { r.c.IVM = 1; r.c.IHM = 1; r.c.NBCA = 5; }, {-2, 67, 3}},
        {"torsion at Y-cut 2", {-2, 6, 2},
         [](Reconcile& r) {
             r.IXLOADS = 0;
             r.IYLOADS = 1;
             r.IVMY = 1;
             r.ITMY = 1;
             r.NBCY = 4;
         },
         {-2, 63, 2}},
        {"a load that is not computed", {-2, 1, 1}, [](Reconcile&) {}, {0, 1, 1}},
        {"a frequency beyond the steps", {5, 1, 1}, [](Reconcile& r) { r.c.NSTEP = 3; }, {0, 1, 1}},
        {"a frequency with a zero", {2, 0, 1}, [](Reconcile&) {}, {0, 0, 1}},
        {"a good frequency", {2, 50, 1}, [](Reconcile&) {}, {2, 50, 1}},
        {"no steps: no trigger", {-3, 1, 1}, [](Reconcile& r) { r.c.NSTEP = 0; }, {0, 1, 1}},
        {"point motion stays as read", {-3, 1, 1}, [](Reconcile&) {}, {-3, 1, 1}},
        {"impulse response cases have no pressure output", {2, 50, 1},
         [](Reconcile& r) { r.c.MOTYPE = 1; r.c.MIXED = 2; }, {0, 50, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Reconcile r;
        r.c.POUT = k.pout;
        k.set(r);
        r.run();
        EXPECT_EQ(r.c.POUT, k.want);
    }
}

TEST(CONINP, OutputSelectionsAndCounts) {
    Reconcile r;
    r.c.GOUT = {5, 10, 1};
    r.c.SOUT = {5, 0, 1};
    r.c.BOUT = {5, 10, 1};
    r.IXLOADS = 1;  // below 2: no elastic beam output
    r.c.NBCA = 4;
    r.NBCY = 3;
    r.c.IRST = 2;
    // With CALTYP 1, GOUT becomes all ones. SOUT and BOUT are switched off, and with no Y-cut
    // loads NBCY drops to 0. IRST 2 is kept because there are 100 steps.
    r.run();
    EXPECT_EQ(r.c.GOUT, (std::array<int, 3>{1, 1, 1}));  // CALTYP 1
    EXPECT_EQ(r.c.SOUT[0], 0);
    EXPECT_EQ(r.c.BOUT[0], 0);
    EXPECT_EQ(r.c.NBCA, 4);
    EXPECT_EQ(r.NBCY, 0);  // no Y-cut load
    EXPECT_EQ(r.c.IRST, 2);

    Reconcile m;
    m.c.MIXED = 0;
    m.c.GOUT = {5, 10, 1};
    m.c.BOUT = {5, 10, 1};
    m.IXLOADS = 0;
    m.c.NBCA = 4;
    m.c.NSTEP = 0;
    m.c.IRST = 2;
    // With MIXED 0 and no steps, GOUT is cleared, NBCA goes to 0 since IXLOADS is 0, and the
    // restart flag goes to 0.
    m.run();
    EXPECT_EQ(m.c.GOUT, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(m.c.BOUT[0], 0);
    EXPECT_EQ(m.c.NBCA, 0);
    EXPECT_EQ(m.c.IRST, 0);

    Reconcile z;
    z.c.GOUT = {5, 0, 1};
    z.c.CALTYP = 4;
    // With CALTYP 4, a zero GOUT(2) clears GOUT(1). With IXLOADS 2, GOUT and BOUT are kept as
    // given.
    z.run();
    EXPECT_EQ(z.c.GOUT, (std::array<int, 3>{0, 0, 1}));
    Reconcile k;
    k.c.GOUT = {5, 10, 2};
    k.c.CALTYP = 4;
    k.IXLOADS = 2;
    k.c.BOUT = {5, 10, 1};
    k.run();
    EXPECT_EQ(k.c.GOUT, (std::array<int, 3>{5, 10, 2}));
    EXPECT_EQ(k.c.BOUT[0], 5);
}

TEST(CONINP, ImpulsiveMotion) {
    Reconcile r;
    r.c.MOTYPE = 1;
    r.c.SOUT = {5, 10, 1};
    r.FOUT_OPT = -2;
    r.c.POUT = {2, 50, 1};
    // With impulsive motion, SOUT is switched off, FOUT_OPT -2 becomes -1 and IDYNA 0. POUT(1)
    // stays 2 here, unlike the MIXED 2 impulse case, which clears it.
    r.run();
    EXPECT_EQ(r.c.SOUT[0], 0);
    EXPECT_EQ(r.FOUT_OPT, -1);
    EXPECT_EQ(r.c.POUT[0], 2);
    EXPECT_EQ(r.IDYNA, 0);
}

TEST(CONINP, DynamicSolverIndex) {
    struct Case {
        int motype, caltyp, mixed, idyna, want;
    };
    // MOTYPE 0 or 1 gives 0. CALTYP 3 takes the magnitude (-3 gives 3), with 0 becoming 2. CALTYP
    // 4 gives 0. With CALTYP 1 and MIXED 1, 3 becomes -3 and 2 becomes 0.
    const Case cases[] = {
        {0, 1, 1, 3, 0},  {1, 1, 1, -4, 0}, {2, 1, 0, 7, 2},  {2, 1, 3, -1, 2}, {2, 1, 0, -3, -3},
        {2, 3, 1, -3, 3}, {2, 3, 1, -4, 4}, {2, 3, 1, 4, 4},  {2, 3, 1, 0, 2},  {2, 1, 2, 1, 1},
        {2, 4, 1, 3, 0},  {2, 1, -2, -4, 0}, {2, 1, 1, 3, -3}, {2, 2, -1, 4, -4}, {2, 1, 1, -3, -3},
        {2, 1, 1, 1, 1},  {2, 1, 1, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.motype << " " << k.caltyp << " " << k.mixed << " " << k.idyna);
        Reconcile r;
        r.c.MOTYPE = k.motype;
        r.c.CALTYP = k.caltyp;
        r.c.MIXED = k.mixed;
        r.IDYNA = k.idyna;
        r.run();
        EXPECT_EQ(r.IDYNA, k.want);
    }
}

TEST(CONINP, AutopilotLiftFinsAndSurface) {
    int finklbd[MXFIN];
    std::fill(std::begin(finklbd), std::end(finklbd), 1);
    Reconcile r;  // its defaults point the link at the fin options module
    // The link points at a local array only for this run and is restored right after. Later tests
    // therefore never reach this stack frame.
    input_module_links().FINKLBD = finklbd;
    APLT_DATA& a = aplt_data();
    a.ITHRUST[0] = 3;
    a.ICOURSE = 2;
    r.c.SYMGEO = 1;
    r.c.ship[0].NFIN = 2;
    r.c.ship[0].FINSPAN[0] = 1.5f;
    r.c.ship[0].FINSPAN[1] = -2.5f;
    r.c.IMSMIX = 12;
    r.run();
    input_module_links() = InputModuleLinks{};
    // With surge constrained, thrust control is off, and with neither sway nor yaw free, course
    // control is off. The negative span is made positive, clearing keelboarding for that fin only,
    // and IMSMIX 12 becomes 2.
    EXPECT_EQ(a.ITHRUST[0], 0);  // surge constrained
    EXPECT_EQ(a.ICOURSE, 0);     // neither sway nor yaw free
    EXPECT_EQ(r.c.ship[0].IHLIFT, 0);
    EXPECT_EQ(r.c.ship[0].FINSPAN[1], 2.5f);
    EXPECT_EQ(finklbd[0], 1);
    EXPECT_EQ(finklbd[1], 0);
    EXPECT_EQ(r.c.IMSMIX, 2);

    Reconcile s;
    a.ITHRUST[0] = 3;
    a.ICOURSE = 2;
    s.c.SWTCH = {1, 0, 0, 0, 0, 1};
    s.c.MIXED = 0;
    s.c.IMSMIX = 12;
    s.run();
    // With surge and yaw free and MIXED 0, both controls stay, IHLIFT becomes 1 and IMSMIX keeps
    // 12.
    EXPECT_EQ(a.ITHRUST[0], 3);
    EXPECT_EQ(a.ICOURSE, 2);
    EXPECT_EQ(s.c.ship[0].IHLIFT, 1);
    EXPECT_EQ(s.c.IMSMIX, 12);
}

// The fin options module publishes its keelboarding table: a negative span turns the
// keelboarding of that fin off there, and only there.
TEST(CONINP, NegativeSpanTurnsKeelboardingOffInTheFinOptions) {
    Reconcile r;
    modules::FINOPTS_DATA& f = modules::finopts_data();
    // Row 0 is ship 1. Only the entry of the fin with a negative span is cleared.
    f.FINKLBD[0][0] = 2;
    f.FINKLBD[0][1] = 2;
    f.FINKLBD[1][1] = 2;
    r.c.ship[0].NFIN = 2;
    r.c.ship[0].FINSPAN[0] = 1.5f;
    r.c.ship[0].FINSPAN[1] = -2.5f;
    r.run();
    EXPECT_EQ(r.c.ship[0].FINSPAN[1], 2.5f);
    EXPECT_EQ(f.FINKLBD[0][0], 2);
    EXPECT_EQ(f.FINKLBD[0][1], 0);
    EXPECT_EQ(f.FINKLBD[1][1], 2);  // ship 2's fins are not reconciled
}

TEST(CONINP, SeawayCounts) {
    struct Case {
        int isea, nwaves, nwave, nwsc;
        int want_nwaves, want_nwave, want_nwsc;
    };
    // NWAVES holds the Stokes order of kind 3; NWAVE is the number of components held.
    const Case cases[] = {
        {1, 4, 0, 2, 4, 4, 2}, {2, 7, 240, 2, 0, 240, 2}, {3, 5, 0, 2, 5, 1, 2},
        {4, 3, 3, 2, 0, 0, 0}, {5, 3, 3, 2, 0, 0, 0},     {0, 3, 3, 2, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.isea);
        Reconcile r;
        r.sea.ISEA = k.isea;
        r.sea.NWAVES = k.nwaves;
        r.sea.NWAVE = k.nwave;
        r.sea.NWSC = k.nwsc;
        core::UnitCapture cap(6);
        r.run();
        EXPECT_EQ(cap.text(), "");
        EXPECT_EQ(r.sea.NWAVES, k.want_nwaves);
        EXPECT_EQ(r.sea.NWAVE, k.want_nwave);
        EXPECT_EQ(r.sea.NWSC, k.want_nwsc);
    }
    Reconcile r;
    r.sea.ISEA = 9;
    r.sea.NWAVES = 3;
    r.sea.NWSC = 2;
    core::UnitCapture cap(6);
    // An unknown ISEA prints the logic error but does not stop the run, and leaves the counts as
    // given.
    r.run();
    EXPECT_EQ(cap.text(), "LOGIC ERROR in CONINP\n");
    EXPECT_EQ(r.sea.NWAVES, 3);
    EXPECT_EQ(r.sea.NWSC, 2);
}

TEST(CONINP, ImpossibleTriggersEndTheRun) {
    struct Case {
        std::array<int, 3> pout;
        int ivm;
        const char* want;
    };
    const Case cases[] = {
        {{-1, 4, 3}, 0, "LOGIC error #1 in CONINP"},
        {{-1, 1, 9}, 0, "LOGIC error #1 in CONINP"},
        {{-2, 1, 0}, -1, "LOGIC error #2 in CONINP"},
        {{-2, 8, 0}, 1, "LOGIC error #2 in CONINP"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.want);
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] {
            Reconcile rec;
            rec.c.POUT = k.pout;
            // Every mode is free, so the impossible trigger itself, not a constrained mode,
            // reaches the logic error. run_to_stop catches the stop and its code 1.
            rec.c.SWTCH = {1, 1, 1, 1, 1, 1};
            rec.c.IVM = k.ivm;
            rec.run();
        });
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find(k.want), std::string::npos) << r.out;
    }
}

// --- CPOUTQNT -------------------------------------------------------------------------------

struct NameCase {
    const char* what;
    std::array<int, 3> pout;
    int IVM, IHM, IVMY;
    std::string want;
};

TEST(CPOUTQNT, NamesOfTheTriggerQuantity) {
    // Cuts are numbered from 1: cut 2 reads xmc[1] (x 12.5) and Y-cut 3 reads xmcy[2] (y -4). Cut
    // 30 lies beyond the 25 points held and is named by its number.
    std::vector<Point3> xmc(25), xmcy(4);
    xmc[1] = {12.5f, 3.0f, 0.0f};
    xmcy[2] = {7.0f, -4.0f, 0.0f};
    const Point3 xpout{1.0f, -2.0f, 0.5f};
    const NameCase cases[] = {
        {"heave acceleration", {-1, 3, 3}, 0, 0, 0, "heave acceleration"},
        {"yaw motion", {-1, 1, 6}, 0, 0, 0, "yaw motion"},
        {"all Y planes", {-2, 1, 0}, 0, 0, 1, "vertical shear force at all Y planes"},
        {"all X planes", {-2, 1, 0}, 1, 0, 1, "vertical shear force at all X planes"},
        {"x of cut 2", {-2, 3, 2}, 0, 1, 0, "horiztonal shear force at X=12.50000"},
        {"y of Y-cut 3", {-2, 2, 3}, 0, 0, 1, "vertical bending moment at Y=-4.00000"},
        {"a cut beyond the points held", {-2, 1, 30}, 1, 0, 0, "vertical shear force at cut 30"},
        {"magnitude of the point's motion", {-3, 1, 0}, 0, 0, 0,
         "Magnitude of motion at (1.000000,-2.00000,0.500000)"},
        {"vertical acceleration of the point", {-3, 3, 3}, 0, 0, 0,
         "vertical acceleration at (1.000000,-2.00000,0.500000)"},
        {"impact force over all cuts", {-4, 0, 0}, 0, 0, 0, "Sectional Impact Force Magnitude over all cuts"},
        {"impact pressure at cut 12", {-4, 4, 12}, 0, 0, 0, "Sectional Impact Pressure at cut 12"},
        {"impact at cut 7", {-4, 3, 7}, 0, 0, 0, "Sectional Impact Torsional Moment at cut  7"},
        {"a frequency", {0, 1, 1}, 0, 0, 0, ""},
        {"positive POUT(1)", {5, 1, 1}, 0, 0, 0, ""},
    };
    for (const NameCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::string name = "previous";
        // The name starts as "previous", so the empty results show that a frequency or zero
        // trigger overwrites it.
        CPOUTQNT(name, 80, k.pout, xpout, k.IVM, k.IHM, 0, xmc, k.IVMY, 0, 0, xmcy);
        EXPECT_EQ(name, k.want);
    }
    std::string name;
    // The length argument truncates the name: 10 characters give "heave acce".
    CPOUTQNT(name, 10, {-1, 3, 3}, xpout, 0, 0, 0, xmc, 0, 0, 0, xmcy);
    EXPECT_EQ(name, "heave acce");
}

TEST(CPOUTQNT, ImpossibleSelectionsEndTheRun) {
    struct Case {
        std::array<int, 3> pout;
        const char* want;
    };
    // Error #1 also prints the POUT values. #4 is shared by motion mode 8 and impact kind 5, and
    // #5 refuses kind 0 for point motion.
    const Case cases[] = {
        {{-1, 1, 7}, "LOGIC error #1 in CPOUTQNT - pout=   -1    1    7"},
        {{-1, 4, 1}, "LOGIC error #2 in CPOUTQNT"},
        {{-2, 7, 1}, "LOGIC error #3 in CPOUTQNT"},
        {{-3, 1, 8}, "LOGIC error #4 in CPOUTQNT"},
        {{-3, 0, 1}, "LOGIC error #5 in CPOUTQNT"},
        {{-4, 5, 1}, "LOGIC error #4 in CPOUTQNT"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.want);
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] {
            std::string name;
            const std::vector<Point3> none(1);
            CPOUTQNT(name, 80, k.pout, {}, 0, 0, 0, none, 0, 0, 0, none);
        });
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find(k.want), std::string::npos) << r.out;
    }
}

}  // namespace
