// WRTCTL then RDCTL: the commented control file reads back into the same configuration.
//
// Each row starts from the defaults, sets the fields its options write, writes the file,
// removes the comments as the echo copy does, reads it into a record that starts from the
// defaults again and compares every field (reals to six significant digits) and the
// seaway. Values are chosen with at most six significant digits (five decimals where the
// writer uses F10.5), so the comparison holds them exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/config.hpp"
#include "setup/validate.hpp"
#include "config/config_testing.hpp"
#include "core/fio.hpp"
#include "config/echo_unit.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::config;
using zeview::test::SeawaySnapshot;

namespace {

// Runs one of the seaway allocators for n entries and returns the status it sets, which starts at
// 0.
int alloc_ok(void (*alloc)(int, int&), int n) {
    int st = 0;
    alloc(n, st);
    return st;
}

// Seaway set-ups, written into the seaway module as the simulator would hold them.
void scaling(int nwsc) {
    // Sets NWSC scaling steps. Step i gets 100(i+1) and factor 0.25(i+1), so nwsc = 2 gives steps
    // 100 and 200 with factors 0.25 and 0.5, all exact in a float and within six digits.
    auto& d = seaway::seaway_definition();
    auto& w = seaway::wave_component_arrays();
    d.NWSC = nwsc;
    alloc_ok(seaway::AllocWaveScaling, nwsc);
    for (int i = 0; i < nwsc; ++i) {
        w.WSCSTP[i] = 100 * (i + 1);
        w.WSCFAC[i] = 0.25f * (i + 1);
    }
}

void components(int isea, int n, int nwsc) {
    auto& d = seaway::seaway_definition();
    auto& w = seaway::wave_component_arrays();
    d.ISEA = isea;
    // Kind 3 stores the Stokes order 2 in NWAVES but allocates and fills a single component; other
    // kinds get n. The steps 0.03125, 12.5, 0.0125 and 1.5 keep every value within six significant
    // digits, even in the 240-component row. There, component 239 has frequency 7.96875, phase
    // 2897.5 and heading -178.5.
    d.NWAVES = isea == 3 ? 2 : n;  // kind 3: the Stokes order
    alloc_ok(seaway::AllocWaveArrays, isea == 3 ? 1 : n);
    for (int i = 0; i < (isea == 3 ? 1 : n); ++i) {
        w.FREQW[i] = 0.5f + 0.03125f * i;
        w.PHASEW[i] = 12.5f * i - 90.0f;
        w.AMPW0[i] = 0.0125f * (i + 1);
        w.HEADW[i] = 180.0f - 1.5f * i;
    }
    scaling(nwsc);
}

void spectrum(int isea, int nwsc) {
    auto& d = seaway::seaway_definition();
    d.ISEA = isea;
    // All six parameter slots are set first and then narrowed: kind 2 keeps two, kinds 6 and 8
    // keep three, and the rest keep all six. The comparison reads only as many slots as the kind
    // uses.
    d.SEAPRM = {4.5f, 11.25f, 3.3f, 1.5f, 6.75f, 2.0f};
    if (isea == 2) d.SEAPRM = {4.5f, 11.25f, 0, 0, 0, 0};
    if (isea == 6 || isea == 8) d.SEAPRM = {22.5f, 120000.0f, 3.3f, 0, 0, 0};
    d.SEAHD = 157.5f;
    d.SPREAD = 12.25f;
    d.NFREQ = 120;
    d.NHEAD = 7;
    d.IWVRLZ = 13;
    scaling(nwsc);
}

void modes(int isea, int d1, int d2, int nwsc) {
    auto& d = seaway::seaway_definition();
    auto& w = seaway::wave_component_arrays();
    d.ISEA = isea;
    // Kind 4 holds 6*d1*d2 values after the two dimension slots, which exactly fills its
    // allocation. Kind 5 holds 3*d1 values in a larger allocation of 4*d1*d1+7*d1+2 slots.
    // Example: kind 4 with 2 and 3 gives 36 values in 38 slots; kind 5 with 4 gives 12 values in
    // 94 slots.
    const int nval = isea == 4 ? 6 * d1 * d2 : 3 * d1;
    const int size = isea == 4 ? nval + 2 : 4 * d1 * d1 + 7 * d1 + 2;
    alloc_ok(seaway::AllocWaveKindParams, size);
    w.WAVEPRM[0] = static_cast<float>(d1);
    // For kind 5 the second slot holds a real, not a second dimension.
    w.WAVEPRM[1] = isea == 4 ? static_cast<float>(d2) : 37.5f;
    // The values rise in steps of 1/64 from -0.234375, so every one is exact in binary.
    for (int k = 0; k < nval; ++k) w.WAVEPRM[2 + k] = 0.015625f * (k + 1) - 0.25f;
    scaling(nwsc);
}

void fill_components(CONTROL_DATA& c, int n) {
    // The count may exceed MAXCMP while only the table's rows are filled. The overflow row relies
    // on this to make the reader report ERR141 with NCOMP0 = 102.
    c.NCOMP0 = n;
    for (int i = 0; i < std::min(n, MAXCMP); ++i) {
        c.KCTYPE0[i] = i % 4 + 1;
        c.NEWWL0[i] = 5 + i % 17;
        c.KSPWL0[i] = i % 3;
        c.SPWL0[i] = 0.125f * i;
        c.NEWST0[i] = 11 + i % 23;
        c.KSPST0[i] = (i + 1) % 3;
        c.SPST0[i] = -0.0625f * i;
    }
}

// Follows the same pattern for load cuts, filling at most MAXBCA rows, and for weight stations,
// filling at most MAXBMP. The four STRDMP pairs are filled whatever the counts are.
void fill_loads(CONTROL_DATA& c, int ncut, int nsta) {
    c.IVM = 1;
    c.IHM = 2;
    c.ITM = 3;
    c.NBCA = ncut;
    c.NBMX = nsta;
    for (int i = 0; i < std::min(ncut, MAXBCA); ++i) c.XMC[i] = {0.5f * i - 3.0f, 0.0f, 0.25f};
    for (int j = 0; j < std::min(nsta, MAXBMP); ++j) {
        c.XMS[j] = {0.25f * j, 0.125f, -0.5f};
        c.AMS[j] = 10.5f + j;
        c.AIS[j] = {1.5f, 2.5f + j, 3.5f};
        c.AMI[j] = {0.0625f, 0.125f * j, 0.25f};
        c.DWS[j] = 0.75f;
        c.AWS[j] = 2.25f + 0.5f * j;
        c.EWS[j] = 2.1e11f;
    }
    for (int k = 0; k < 4; ++k) c.STRDMP[k] = {0.0125f * (k + 1), 0.025f * (k + 1)};
}

void fill_fins(ShipControl& s, int nfin, int nbk) {
    // NFIN and NBK are stored as given, while rows are filled only up to MXFIN and MXBK. A count
    // above its table therefore reaches the file unchanged and is cut back by the reader, which
    // reports ERR175 or ERR176.
    s.NFIN = nfin;
    for (int i = 0; i < std::min(nfin, MXFIN); ++i) {
        s.FINCTR[i] = {-0.5f + 0.0625f * i, 0.125f, -0.0625f};
        s.FINSPV[i] = {0.0f, 0.0f, -1.0f};
        s.FINCHV[i] = {1.0f, 0.0f, 0.0f};
        s.FINSPAN[i] = 0.5f + 0.25f * i;
        s.FINCHRD[i] = 0.03125f;
        s.FINDEFL[i] = -2.5f * (i % 5);
    }
    s.NBK = nbk;
    for (int i = 0; i < std::min(nbk, MXBK); ++i) {
        s.BKCTR[i] = {0.125f * i, 0.0875f, -0.04f};
        s.BKSPV[i] = {0.0f, 0.6f, -0.8f};
        s.BKCHV[i] = {1.0f, 0.0f, 0.0f};
        s.BKSPAN[i] = 0.015f;
        s.BKCHRD[i] = 0.25f + 0.0625f * i;
    }
}

// One row holds a set-up applied on top of the defaults, the status RDCTL must return, and the
// exact text the reader must leave on the message unit.
struct ControlRoundTrip {
    const char* what;
    std::function<void(CONTROL_DATA&)> setup;
    int status;
    std::string messages;  // on the message unit, exactly
};

const ControlRoundTrip kControlRoundTrips[] = {
    {"defaults, no waves", [](CONTROL_DATA&) {}, 0, ""},
    {"linear components with wave scaling",
     [](CONTROL_DATA& c) {
         components(1, 3, 2);
         c.DESCR = "Three linear waves, scaled";
     },
     0, ""},
    {"many linear components, files and output switches",
     [](CONTROL_DATA& c) {
         components(1, 240, 0);
         c.FPROG = "prog.dat";
         c.FAPLT = "autopilot.inp";
         // A file name with a colon and one with a space must come back whole.
         c.FGEOM = "NASTRAN:hull.bdf";
         c.FOUT = "run 1.out";
         // The output switches mix negative, zero and five-digit values.
         c.POUT = {-3, 2, 5};
         c.XPOUT = {1.25f, -0.5f, 0.125f};
         c.GOUT = {1, 0, 10};
         c.SOUT = {2, 4, 6};
         c.BOUT = {-1, 7, 99999};
         c.FPOUT = "press.dat";
         c.FGOUT = "geom.dat";
         c.FSOUT = "bal.dat";
         c.FBOUT = "beam.dat";
         // (k % 3)*(k - 7) mixes zero, negative and positive values: k = 1 gives -6, k = 3 gives 0
         // and k = 8 gives 2.
         for (int k = 0; k < 20; ++k) c.AUXOUT[k] = (k % 3) * (k - 7);
         c.IVEC = 1;
     },
     0, ""},
    {"Bretschneider spectrum", [](CONTROL_DATA&) { spectrum(2, 1); }, 0, ""},
    {"regular Stokes wave of order 2", [](CONTROL_DATA&) { components(3, 1, 1); }, 0, ""},
    {"alternative linear waves 2 x 3", [](CONTROL_DATA&) { modes(4, 2, 3, 2); }, 0, ""},
    {"second-order Stokes modes", [](CONTROL_DATA&) { modes(5, 4, 0, 0); }, 0, ""},
    {"JONSWAP from wind", [](CONTROL_DATA&) { spectrum(6, 3); }, 0, ""},
    {"Ochi two-component spectrum", [](CONTROL_DATA&) { spectrum(7, 0); }, 0, ""},
    {"JONSWAP from height with scaling", [](CONTROL_DATA&) { spectrum(8, 4); }, 0, ""},
    {"unsupported seaway kind 9", [](CONTROL_DATA&) { seaway::seaway_definition().ISEA = 9; }, 0, ""},
    {"mixed source, impulse-response files and restart",
     [](CONTROL_DATA& c) {
         c.CALTYP = 3;
         c.MOTYPE = 2;
         c.MIXED = -2;
         c.IFSMIX = 1;
         c.NXFS = 41;
         c.NYFS = 12;
         c.IMSMIX = 2;
         c.NXMS = 31;
         c.NZMS = 9;
         c.XMIX = 2.5f;
         c.YMIX = 0.75f;
         c.ZMIX = 1.125f;
         c.FIRF0 = "irf/ship";
         c.TINIT = 12.5f;
         c.NSTEP = 4000;
         c.DTH = 0.025f;
         c.IRST = 1;
         c.FRST = "run.rst";
         // An empty file name must read back as empty.
         c.FBDMEM = "";
         c.FWLMEM = "wl.mem";
         // This value has six significant digits, the most the comparison holds exactly.
         c.USHIP = 7.71667f;
         c.UCURNT = 0.5f;
         c.DCURNT = 45.0f;
         c.WDEPTH = 30.0f;
         c.PMGIN = {0.0f, 0.0f, -0.125f, 2.0f, -1.5f, 90.0f};
         c.VMGSHP = {7.71667f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f};
         c.AMPM = {0.0f, 0.0f, 0.5f, 5.0f, 1.0f, 0.0f};
         c.OMEGM = {0.0f, 0.0f, 0.6f, 0.45f, 0.6f, 0.0f};
         c.SWTCH = {1, 1, 1, 1, 1, 0};
     },
     0, ""},
    {"scale factors, transformation, mass and symmetry",
     [](CONTROL_DATA& c) {
         c.GRAVIN = 9.80665f;
         c.RHOIN = 1025.0f;
         c.LENIN = 154.0f;
         c.ANGIN = 57.2958f;
         c.GRAVOUT = 32.174f;
         c.RHOOUT = 1.9905f;
         c.LENOUT = 505.249f;
         c.ANGOUT = 1.0f;
         c.GSHIFT = {-77.0f, 0.0f, -5.5f};
         c.GORIG = {77.0f, 0.0f, 0.0f};
         c.GROT = {0.0f, 1.5f, 180.0f};
         c.ship[0].SMA = 8.6432e6f;
         // A 3x3 matrix with off-diagonal terms, which expect_same_array compares row by row.
         c.ship[0].SMI = {{{3.25e9f, 0.0f, -1.5e7f}, {0.0f, 1.125e10f, 0.0f}, {-1.5e7f, 0.0f, 1.2e10f}}};
         c.ship[0].RGRAV = {75.125f, 0.0f, -2.5f};
         c.SYMGEO = 1;
         c.SYMINP = 1;
     },
     0, ""},
    {"roll damping 6 and hull lift 6",
     [](CONTROL_DATA& c) {
         c.KINVIS = 1.1883e-6f;
         c.ship[0].IHROLL = 6;
         c.ship[0].CFROLL = 0.0125f;
         c.ship[0].CFROLL2 = 0.00375f;
         c.ship[0].CFROLL3 = 0.25f;
         c.ship[0].CFROLL4 = -0.0025f;
         c.ship[0].IHLIFT = 6;
         c.ship[0].cent_hlift = {{{0.25f, 0.0f, -0.0625f}, {-0.125f, 0.0f, 0.0f}}};
         c.ship[0].fact_hlift = {1.25f, 0.5f};
     },
     0, ""},
    {"roll damping 7 and planing-hull lift 8",
     [](CONTROL_DATA& c) {
         c.KINVIS = 1.0e-6f;
         c.ship[0].IHROLL = 7;
         c.ship[0].CRITDAMP = 0.075f;
         c.ship[0].CFROLL2 = 0.002f;
         c.ship[0].CFROLL5 = 1.5f;
         c.ship[0].IHLIFT = 8;
         c.ship[0].ptransom = {-10.5f, 0.0f, -0.25f};
         c.ship[0].blratio = 0.21875f;
         c.ship[0].deadriseang = 18.5f;
     },
     0, ""},
    {"roll damping 8 and hull lift 2",
     [](CONTROL_DATA& c) {
         c.ship[0].IHROLL = 8;
         c.ship[0].CRITDAMP = 0.0625f;
         c.ship[0].CFROLL6 = 0.2f;
         c.ship[0].IHLIFT = 2;
         c.ship[0].cent_hlift[0] = {0.5f, 0.0f, -0.03125f};
         c.ship[0].fact_hlift = {0.875f, 0.125f};
     },
     0, ""},
    {"roll damping 5", [](CONTROL_DATA& c) {
         c.ship[0].IHROLL = 5;
         c.ship[0].CRITDAMP = 0.04f;
         c.ship[0].CFROLL2 = 0.0075f;
     }, 0, ""},
    {"roll damping 2", [](CONTROL_DATA& c) {
         c.ship[0].IHROLL = 2;
         c.ship[0].CFROLL = 0.0035f;
         c.ship[0].CFROLL2 = 0.00125f;
     }, 0, ""},
    {"roll damping 3", [](CONTROL_DATA& c) {
         c.ship[0].IHROLL = 3;
         c.ship[0].CFROLL = 0.0025f;
         c.ship[0].CFROLL2 = 0.0075f;
     }, 0, ""},
    {"roll damping 4", [](CONTROL_DATA& c) {
         c.ship[0].IHROLL = 4;
         c.ship[0].CRITDAMP = 0.15f;
     }, 0, ""},
    {"full tables: components, load cuts, weight stations, fins, keels",
     [](CONTROL_DATA& c) {
         // Every table is filled to its size.
         fill_components(c, MAXCMP);
         fill_loads(c, MAXBCA, MAXBMP);
         fill_fins(c.ship[0], MXFIN, MXBK);
         components(1, 5, 0);
     },
     0, ""},
    {"a few components, cuts, stations, fins and keels",
     [](CONTROL_DATA& c) {
         fill_components(c, 3);
         fill_loads(c, 2, 4);
         fill_fins(c.ship[0], 2, 1);
         spectrum(8, 1);
     },
     0, ""},
    {"more components than MAXCMP",
     [](CONTROL_DATA& c) { fill_components(c, MAXCMP + 2); }, RDCTL_DIMENSION,
     " ERR141 - Too many components specified in the input control file:\n"
     "          MAXCMP=   100  while NCOMP0=   102\n"},
    {"more fins and keels than their tables",
     [](CONTROL_DATA& c) { fill_fins(c.ship[0], MXFIN + 1, MXBK + 3); }, RDCTL_DIMENSION,
     " ERR175 - Number of wing-like appendages NFIN=   101 is limited\n"
     "          by dimensioning parameter MXFIN=   100\n"
     " ERR176 - Number of plate-like appendages NBK=     8 is limited\n"
     "          by dimensioning parameter MXBK=     5\n"},
};

// What reading changes besides the values written: the component table is cleared when
// there are no components, the roll coefficients that the option does not give are 0,
// and counts above their tables end at the table's size.
CONTROL_DATA expected_after_read(CONTROL_DATA c) {
    // A count of zero or less clears all seven component columns, whatever the set-up left in
    // them.
    if (c.NCOMP0 <= 0) {
        c.KCTYPE0.fill(0);
        c.NEWWL0.fill(0);
        c.KSPWL0.fill(0);
        c.SPWL0.fill(0.0f);
        c.NEWST0.fill(0);
        c.KSPST0.fill(0);
        c.SPST0.fill(0.0f);
    }
    ShipControl& s = c.ship[0];
    const int o = s.IHROLL;
    // The roll coefficients kept depend on the option. Options 2 and 3 keep CFROLL and CFROLL2; 5
    // keeps CFROLL2; 6 keeps CFROLL to CFROLL4; 7 keeps CFROLL2 and CFROLL5; 8 keeps CFROLL6; any
    // other option keeps none. CRITDAMP is never cleared here, and only ship 0 is adjusted.
    if (!(o == 2 || o == 3 || o == 6)) s.CFROLL = 0.0f;
    if (!(o >= 2 && o <= 3) && !(o >= 5 && o <= 7)) s.CFROLL2 = 0.0f;
    if (o != 6) s.CFROLL3 = s.CFROLL4 = 0.0f;
    if (o != 7) s.CFROLL5 = 0.0f;
    if (o != 8) s.CFROLL6 = 0.0f;
    // Counts above their tables end at the table's size. 102 components become 100, NFIN 101
    // becomes 100 and NBK 8 becomes 5.
    c.NCOMP0 = std::min(c.NCOMP0, MAXCMP);
    s.NFIN = std::min(s.NFIN, MXFIN);
    s.NBK = std::min(s.NBK, MXBK);
    return c;
}

}  // namespace

TEST(ControlRoundTrip, WrittenFileReadsBackIntoTheSameConfiguration) {
    for (const ControlRoundTrip& rt : kControlRoundTrips) {
        SCOPED_TRACE(rt.what);
        CONTROL_DATA src;
        DEFINP(src);
        rt.setup(src);
        // The snapshot is taken after the set-up, so it holds the seaway the writer will write.
        // After the read, the module must hold the same.
        const SeawaySnapshot sea = SeawaySnapshot::take();
        std::string text;
        {
            // The writer's messages on unit 6 are captured in their own scope, apart from the
            // reader's. The writer must be silent exactly when the row expects status 0.
            core::UnitCapture writer_messages(6);
            text = test::written(21, [&](int u) { WRTCTL(0, 6, u, src); });
            EXPECT_EQ(writer_messages.text().empty(), rt.status == 0);  // WRN359 for overflows
        }

        CONTROL_DATA got;
        DEFINP(got);
        // The reader gets the comment-free text on unit 22.
        test::EchoUnit echo(22, test::strip_comments(text));
        core::UnitCapture cap(6);
        // Starting at -99 means a read that never sets the status fails the check.
        int status = -99;
        RDCTL(PROGRAM_VERSION, PROGRAM_VERSION, echo.unit(), 6, got, 1, status);
        EXPECT_EQ(status, rt.status);
        EXPECT_EQ(cap.text(), rt.messages);
        // The reader must take the whole file, leaving nothing after the read.
        EXPECT_EQ(echo.next_line(), "<end>");
        // The source is first adjusted for what reading clears and clamps, then compared field by
        // field.
        test::expect_same_control(got, expected_after_read(src));
        // The reader fills the seaway module, so the module after the read is compared with the
        // snapshot taken after the set-up.
        test::expect_same_seaway(SeawaySnapshot::take(), sea);
    }
}

// The writer's own line rule holds for lines the reader takes back: a second write of
// what was read gives the same file.
TEST(ControlRoundTrip, RereadFileWritesTheSameText) {
    for (const ControlRoundTrip& rt : kControlRoundTrips) {
        // Rows with a read error are skipped, because their counts are cut back on reading and a
        // second write could not match the first.
        if (rt.status != 0) continue;
        SCOPED_TRACE(rt.what);
        CONTROL_DATA src;
        DEFINP(src);
        rt.setup(src);
        // The whole written text, comments included, is kept for the comparison.
        const std::string first = test::written(21, [&](int u) { WRTCTL(0, 6, u, src); });
        CONTROL_DATA got;
        DEFINP(got);
        test::EchoUnit echo(22, test::strip_comments(first));
        int status = -99;
        RDCTL(PROGRAM_VERSION, PROGRAM_VERSION, echo.unit(), 6, got, 1, status);
        ASSERT_EQ(status, 0);
        // The second write takes its seaway from the module as the reader left it.
        const std::string second = test::written(21, [&](int u) { WRTCTL(0, 6, u, got); });
        // Roll coefficients that the option does not write are cleared by the reader, and
        // an empty component table is written the same either way.
        EXPECT_EQ(second, first);
    }
}
