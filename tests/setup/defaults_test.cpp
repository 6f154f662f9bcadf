// DEFAPLT and DEFINP: the defaults every file read starts from.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/config.hpp"
#include "setup/validate.hpp"
#include "config/config_testing.hpp"
#include "core/fio.hpp"
#include "modules/options.hpp"
#include "config/echo_unit.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::config;

// Expected values from tools/gen_defaplt_refs.py (numpy, double precision), relative 1e-6.
TEST(DEFAPLT, ScaledDefaultsMatchTheIndependentReference) {
    // ZEVIEW_TEST_DATA is the test data folder. If the reference file cannot be opened, the
    // assertion ends the test before any row is read.
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/config/defaplt_refs.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        // Blank lines and lines that start with '#' are comments in the reference file and are
        // skipped.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        float g, r, l, a;
        std::string bar;
        double want[11];
        // A row holds the four arguments of DEFAPLT, one separator token that is read and ignored,
        // then eleven expected values in the same order as `got` below.
        s >> g >> r >> l >> a >> bar;
        for (double& w : want) s >> w;
        // A short or non-numeric row leaves the stream failed, so the test stops and reports that
        // row instead of comparing uninitialised expectations.
        ASSERT_TRUE(s) << line;
        SCOPED_TRACE(line);
        // DEFAPLT writes into the shared aplt_data(), so each row overwrites the last one and must
        // be read back straight after its own call.
        DEFAPLT(g, r, l, a);
        const APLT_DATA& d = aplt_data();
        const float got[11] = {d.THRUSTP, d.THRUSTI, d.THRUSTD, d.DTARGET, d.RIGAIN, d.RDGAIN,
                               d.RUDDRT, d.SPRNGKS2, d.K2THRUST, d.KQMOOR, d.SPRNGKY2};
        // The tolerance is relative to the expected magnitude, so an expected value of exactly
        // zero needs an exact zero.
        for (int k = 0; k < 11; ++k) EXPECT_NEAR(got[k], want[k], 1.0e-6 * std::abs(want[k])) << k;
        ++rows;
    }
    // Only data rows are counted, so a reference file that lost or gained rows fails here.
    EXPECT_EQ(rows, 8);
}

TEST(DEFAPLT, ConstantDefaults) {
    APLT_DATA& d = aplt_data();
    // The block starts value-initialised, so each check below sees only what DEFAPLT wrote. Cb and
    // KRUD[5] are planted to show which fields it leaves alone.
    d = APLT_DATA{};
    d.Cb = 0.6f;
    d.KRUD[5] = 9;
    // The arguments are realistic physical inputs. The fields checked here come out the same
    // whatever the scales are.
    DEFAPLT(9.81f, 1025.0f, 100.0f, 57.3f);
    EXPECT_EQ(d.ITHRUST[0], 1);
    EXPECT_EQ(d.ICOURSE, 2);
    EXPECT_FLOAT_EQ(d.RPGAIN, 2.0f);
    EXPECT_EQ(d.NRDC, 1);
    for (int k = 0; k < MXSPEC; ++k) {
        EXPECT_EQ(d.RDCSTP[k], 1);
        EXPECT_EQ(d.RDCDEF[k], 0.0f);
    }
    EXPECT_EQ(d.NTARGET, 1);
    EXPECT_EQ(d.ISZIG, 300);
    EXPECT_FLOAT_EQ(d.RUDZIG, 20.0f);
    EXPECT_FLOAT_EQ(d.YAWZIP, 10.0f);
    EXPECT_EQ(d.NFILTTHRUST, 100);
    EXPECT_EQ(d.n_prop[0], 1);
    EXPECT_EQ(d.nbld_prop, 4);
    EXPECT_FLOAT_EQ(d.PROP_DYN_TM, -1.0f);
    // Only the first ship's propellers get the forward direction (1, 0, 0).
    for (int k = 0; k < MXPROP; ++k) EXPECT_EQ(d.drct_prop[0][k], (std::array<float, 3>{1, 0, 0}));
    for (int k = 0; k < MXWJET; ++k) {
        // Waterjet directions and factors are set for every slot even though n_wjet stays 0.
        EXPECT_EQ(d.drct_wjet[k], (std::array<float, 3>{-1, 0, 0}));
        EXPECT_FLOAT_EQ(d.fact_wjet[k], 1.0f);
    }
    EXPECT_EQ(d.n_wjet, 0);
    EXPECT_EQ(d.NMOOR, 0);
    EXPECT_EQ(d.NRUD, 2);
    EXPECT_EQ(d.KRUD[0], 1);
    EXPECT_EQ(d.KRUD[1], 2);
    EXPECT_EQ(d.KRUD[5], 9);  // entries past the second are not reset
    EXPECT_FLOAT_EQ(d.Cb, 0.6f);  // no default: the last value read stays
    EXPECT_FLOAT_EQ(d.RUDLIM, 35.0f);
    EXPECT_FLOAT_EQ(d.RUDPBD, 5.0f);
    EXPECT_EQ(d.IROLLS, 0);
    EXPECT_EQ(d.IEXTFOR, 0);
    EXPECT_EQ(d.ITHRUST[1], 0);  // other ships' slots are not used
}

namespace {
}  // namespace

TEST(DEFINP, EveryFieldHasItsDefault) {
    // This is planted before DEFINP so that the check after the call proves the options module is
    // reset by it.
    modules::options_data().NLFRC = 3;  // the input modules are reset too

    CONTROL_DATA c;
    c.DESCR = "old";
    c.NCOMP0 = 7;
    c.ship[2].NFIN = 4;
    c.ship[2].IHROLL = 6;
    c.ship[1].SMA = 3.0f;  // the mass of a further ship comes from its own data set
    seaway::seaway_definition().ISEA = 5;
    aplt_data().ICOURSE = -3;
    DEFINP(c);
    EXPECT_EQ(modules::options_data().NLFRC, -1);

    EXPECT_EQ(c.DESCR, "Sample Run");
    EXPECT_EQ(c.FGEOM, "");
    EXPECT_EQ(c.FIRF0, "foo");
    EXPECT_EQ(c.FRST, "foo.rst");
    EXPECT_EQ(c.CALTYP, 1);
    EXPECT_EQ(c.MIXED, 1);
    EXPECT_EQ(c.NXFS, 21);
    EXPECT_EQ(c.NYFS, 6);
    EXPECT_EQ(c.NXMS, 21);
    EXPECT_EQ(c.NZMS, 11);
    EXPECT_FLOAT_EQ(c.XMIX, 1.6f);
    EXPECT_FLOAT_EQ(c.YMIX, 0.4f);
    EXPECT_FLOAT_EQ(c.ZMIX, 0.6f);
    EXPECT_FLOAT_EQ(c.DTH, 0.01f);
    EXPECT_FLOAT_EQ(c.GRAVIN, 1.0f);
    EXPECT_FLOAT_EQ(c.ANGOUT, 1.0f);
    EXPECT_FLOAT_EQ(c.ship[0].SMA, 1.0f);
    // Only the diagonal of the first ship's inertia matrix gets values; the off-diagonal entry
    // checked next stays 0.
    EXPECT_FLOAT_EQ(c.ship[0].SMI[0][0], 0.0625f);
    EXPECT_FLOAT_EQ(c.ship[0].SMI[1][1], 0.0025f);
    EXPECT_FLOAT_EQ(c.ship[0].SMI[2][2], 0.00125f);
    EXPECT_FLOAT_EQ(c.ship[0].SMI[1][0], 0.0f);
    EXPECT_FLOAT_EQ(c.ship[1].SMA, 3.0f);
    EXPECT_EQ(c.NCOMP0, 0);
    for (int i = 0; i < MAXCMP; ++i) {
        EXPECT_EQ(c.KSPWL0[i], 1);
        EXPECT_EQ(c.KSPST0[i], 1);
        EXPECT_EQ(c.NEWWL0[i], 0);
    }
    for (const auto& col : c.STRDMP) EXPECT_EQ(col, (std::array<float, 2>{0.1f, 0.2f}));
    // Every ship slot up to MAXDYN gets the roll, lift, fin and bilge keel defaults, including
    // ship[2], whose planted NFIN and IHROLL are overwritten.
    for (int s = 0; s < MAXDYN; ++s) {
        SCOPED_TRACE(s);
        const ShipControl& sh = c.ship[s];
        EXPECT_EQ(sh.IHROLL, 1);
        EXPECT_FLOAT_EQ(sh.CFROLL, 1.0e-5f);
        EXPECT_FLOAT_EQ(sh.CFROLL2, 2.6e-6f);
        EXPECT_FLOAT_EQ(sh.CFROLL6, 0.0f);
        EXPECT_FLOAT_EQ(sh.CRITDAMP, 0.05f);
        EXPECT_EQ(sh.IHLIFT, 1);
        EXPECT_EQ(sh.fact_hlift, (std::array<float, 2>{1.0f, 0.0f}));
        EXPECT_EQ(sh.NFIN, 0);
        EXPECT_EQ(sh.NBK, 0);
    }
    EXPECT_EQ(seaway::seaway_definition().ISEA, 0);
    EXPECT_EQ(seaway::seaway_definition().NFREQ, 80);
    // The autopilot block is reset by DEFINP as well: the planted ICOURSE of -3 is back to 2.
    EXPECT_EQ(aplt_data().ICOURSE, 2);
    EXPECT_FLOAT_EQ(aplt_data().THRUSTP, 30.0f);

    // A second call gives the same state.
    CONTROL_DATA again = c;
    // `again` is already in the default state, so any difference after a second DEFINP would mean
    // a default depends on what was there before.
    DEFINP(again);
    test::expect_same_control(again, c);
}

// After the defaults the commented file has no conditional lines.
TEST(DEFINP, WrittenDefaultsHaveNoContinuationLines) {
    CONTROL_DATA c;
    DEFINP(c);
    // test::written captures the text that WRTCTL writes to unit 21.
    const std::string text = test::written(21, [&](int u) { WRTCTL(0, 6, u, c); });
    // Each search pins a marker line together with the value line that follows it, so both the
    // wording and the default are checked.
    EXPECT_NE(text.find("!01 DESCR - Descriptive Title (max 80 char)\nSample Run\n"), std::string::npos);
    EXPECT_NE(text.find("!02 FPROG - Source file for programmer's input (blank for defaults)\n \n"),
              std::string::npos);
    // The 0.100000E-01 in this line is the DTH default of 0.01, and it is the last data line
    // before marker !15.
    EXPECT_NE(text.find("   0.00000         0  0.100000E-01     0\n!15"), std::string::npos);
    EXPECT_NE(text.find("!21 ISEA (no waves)\n     0\n!22"), std::string::npos);
    EXPECT_NE(text.find("!28 NCOMP0 ...\n     0\n!29"), std::string::npos);
    EXPECT_NE(text.find("   0.00000         1\n!31 IHLIFT (hull lift option)\n     1\n!32"), std::string::npos);
    // With the defaults, neither FRST nor FIRF0 needs a "(cont)" line in the written file.
    EXPECT_EQ(text.find("(cont) FRST"), std::string::npos);
    EXPECT_EQ(text.find("(cont) FIRF0"), std::string::npos);
}
