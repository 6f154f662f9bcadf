// ReadShipControlEcho: the control data set of a further ship, as WRTCTL writes it, reads
// back into that ship's record: its transformation, components, roll damping, hull lift,
// fins and bilge keels. The expected values are those written (binary fractions, which
// the writer's g14.6 holds exactly).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "config/config.hpp"
#include "config/config_testing.hpp"
#include "config/echo_unit.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "setup/validate.hpp"

namespace zeview::testing {
namespace {

struct Case {
    const char* what;
    int ihroll;
    int ihlift;
    int nfin;
    int nbk;
};

// Each case pairs a roll option (3, 6, 7, 8) with a lift option, and fin and keel counts from 0 to
// 2, so the fin and keel loops run zero, one and two times across the table.
const Case kCases[] = {
    {"linear and quadratic damping, one lift centre", 3, 2, 1, 0},
    {"cubic damping, lift centres of drift and yaw", 6, 6, 2, 1},
    {"critical damping with its large-angle scale, transom lift", 7, 8, 0, 2},
    {"critical damping and cubic factor, no lift data", 8, 0, 2, 2},
};

// Every coefficient gets a distinct nonzero value, so a coefficient the reader clears or stores in
// the wrong field shows as a mismatch. Fin or keel j is scaled by j + 1: fin 2 has span 3.0, chord
// 1.5 and deflection 1.0.
config::ShipControl ship_of(const Case& c) {
    config::ShipControl s;
    s.SMA = 2.5F;
    s.IHROLL = c.ihroll;
    s.CFROLL = c.ihroll == 7 ? 0.0F : 0.125F;  // the reader clears it for option 7
    s.CFROLL2 = 0.25F;
    s.CFROLL3 = 0.375F;
    s.CFROLL4 = 0.5F;
    s.CFROLL5 = 0.625F;
    s.CFROLL6 = 0.75F;
    s.CRITDAMP = 0.0625F;
    s.IHLIFT = c.ihlift;
    s.cent_hlift = {{{1.5F, -0.5F, 0.25F}, {2.5F, 0.5F, -0.25F}}};
    s.fact_hlift = {0.75F, 1.25F};
    s.ptransom = {-40.5F, 0.0F, -2.25F};
    s.blratio = 0.125F;
    s.deadriseang = 20.5F;
    s.NFIN = c.nfin;
    // Only the first NFIN fins and NBK keels are filled. Entries past them keep their default
    // values and are never compared.
    for (int j = 0; j < c.nfin; ++j) {
        const float f = static_cast<float>(j + 1);
        s.FINCTR[j] = {-30.0F * f, 2.0F * f, -3.0F};
        s.FINSPV[j] = {0.0F, 1.0F, 0.0F};
        s.FINCHV[j] = {1.0F, 0.0F, 0.0F};
        s.FINSPAN[j] = 1.5F * f;
        s.FINCHRD[j] = 0.75F * f;
        s.FINDEFL[j] = 0.5F * f;
    }
    s.NBK = c.nbk;
    for (int j = 0; j < c.nbk; ++j) {
        const float f = static_cast<float>(j + 1);
        s.BKCTR[j] = {-10.0F * f, 4.5F, -2.0F};
        s.BKSPV[j] = {0.0F, 0.5F, -0.5F};
        s.BKCHV[j] = {1.0F, 0.0F, 0.0F};
        s.BKSPAN[j] = 0.25F * f;
        s.BKCHRD[j] = 12.5F * f;
    }
    return s;
}

TEST(ReadShipControlEcho, FurtherShipReadsBackWhatWasWritten) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        config::CONTROL_DATA src;
        // DEFINP runs on src before the ship and transform are set, so the assignments below
        // override whatever it puts in those fields.
        config::DEFINP(src);
        // The ship is written from slot 0 of the source, but the test expects it back in slot 1 of
        // the reader's global control data.
        src.ship[0] = ship_of(c);
        src.GSHIFT = {-50.0F, 30.0F, 0.0F};
        src.GORIG = {1.0F, 2.0F, 3.0F};
        src.GROT = {0.0F, 0.0F, 90.0F};
        src.NCOMP0 = 1;
        src.KCTYPE0[0] = 2;
        src.NEWWL0[0] = 5;
        src.KSPWL0[0] = 1;
        src.SPWL0[0] = 0.5F;
        src.NEWST0[0] = 7;
        src.KSPST0[0] = 2;
        src.SPST0[0] = 0.25F;
        std::string text;
        {
            // This capture of unit 6 lives in its own scope. Whatever WRTCTL prints there is
            // dropped before the reader's capture opens, so the empty-output check sees only the
            // reader.
            core::UnitCapture writer(6);
            text = test::written(21, [&](int u) { config::WRTCTL(0, 6, u, src); });
        }
        // Comments are stripped from the written text before it is fed back on unit 22, so the
        // reader gets only the data lines.
        test::EchoUnit echo(22, test::strip_comments(text));

        std::array<std::array<float, 3>, config::MAXDYN> gshift{}, gorig{}, grot{};
        std::array<int, 4> kctype{}, newwl{}, kspwl{}, newst{}, kspst{};
        std::array<float, 4> spwl{}, spst{};
        int ncomp0 = 0;
        // Status starts at -99, so a reader that never sets it fails the check for 0.
        int status = -99;
        core::UnitCapture cap(6);
        outfile::ReadShipControlEcho(config::PROGRAM_VERSION, echo.unit(), 6, 2, gshift, gorig, grot, ncomp0, kctype,
                                     newwl, kspwl, spwl, newst, kspst, spst, 1, status);
        // A clean read means status 0, nothing printed on unit 6, and every written line consumed,
        // so the echo unit's next line is "<end>".
        EXPECT_EQ(status, 0);
        EXPECT_EQ(cap.text(), "");
        EXPECT_EQ(echo.next_line(), "<end>");

        // The reader fills only index 1 of the per-ship transform arrays. Index 0 is checked to
        // stay zero.
        EXPECT_EQ(gshift[1], src.GSHIFT);
        EXPECT_EQ(gorig[1], src.GORIG);
        EXPECT_EQ(grot[1], src.GROT);
        EXPECT_EQ(gshift[0], (std::array<float, 3>{}));  // ship 1's column stays
        EXPECT_EQ(ncomp0, 1);
        EXPECT_EQ(kctype[0], 2);
        EXPECT_EQ(newwl[0], 5);
        EXPECT_EQ(kspwl[0], 1);
        EXPECT_EQ(spwl[0], 0.5F);
        EXPECT_EQ(newst[0], 7);
        EXPECT_EQ(kspst[0], 2);
        EXPECT_EQ(spst[0], 0.25F);

        const config::ShipControl& want = src.ship[0];
        // The ship's record comes back through the global control data, not through the call's
        // arguments.
        const config::ShipControl& got = config::control_data().ship[1];
        EXPECT_EQ(got.IHROLL, want.IHROLL);
        // Only the coefficients of the option are on the file; the others are cleared.
        const bool cf = c.ihroll == 3 || c.ihroll == 6;
        EXPECT_EQ(got.CFROLL, cf ? want.CFROLL : 0.0F);
        // Each roll option keeps its own set of coefficients and has the rest cleared. For
        // example, option 7 keeps CFROLL2 and CFROLL5, while CFROLL, CFROLL3, CFROLL4 and CFROLL6
        // come back 0.
        EXPECT_EQ(got.CFROLL2, c.ihroll != 8 ? want.CFROLL2 : 0.0F);
        EXPECT_EQ(got.CFROLL3, c.ihroll == 6 ? want.CFROLL3 : 0.0F);
        EXPECT_EQ(got.CFROLL4, c.ihroll == 6 ? want.CFROLL4 : 0.0F);
        EXPECT_EQ(got.CFROLL5, c.ihroll == 7 ? want.CFROLL5 : 0.0F);
        EXPECT_EQ(got.CFROLL6, c.ihroll == 8 ? want.CFROLL6 : 0.0F);
        // CRITDAMP is compared only for options 7 and 8. For options 3 and 6 its read-back value
        // is left unchecked.
        if (c.ihroll >= 7) {
            EXPECT_EQ(got.CRITDAMP, want.CRITDAMP);
        }

        EXPECT_EQ(got.IHLIFT, want.IHLIFT);
        // Options 2 and 6 check lift centre 1 and the factors, option 6 also checks centre 2, and
        // option 8 checks the transom data. Option 0 checks nothing beyond IHLIFT.
        if (c.ihlift == 2 || c.ihlift == 6) {
            EXPECT_EQ(got.cent_hlift[0], want.cent_hlift[0]);
            EXPECT_EQ(got.fact_hlift, want.fact_hlift);
        }
        if (c.ihlift == 6) {
            EXPECT_EQ(got.cent_hlift[1], want.cent_hlift[1]);
        }
        if (c.ihlift == 8) {
            EXPECT_EQ(got.ptransom, want.ptransom);
            EXPECT_EQ(got.blratio, want.blratio);
            EXPECT_EQ(got.deadriseang, want.deadriseang);
        }

        // ASSERT stops the case on a wrong count before the loop indexes fin entries by the
        // expected count.
        ASSERT_EQ(got.NFIN, c.nfin);
        for (int j = 0; j < c.nfin; ++j) {
            EXPECT_EQ(got.FINCTR[j], want.FINCTR[j]);
            EXPECT_EQ(got.FINSPV[j], want.FINSPV[j]);
            EXPECT_EQ(got.FINCHV[j], want.FINCHV[j]);
            EXPECT_EQ(got.FINSPAN[j], want.FINSPAN[j]);
            EXPECT_EQ(got.FINCHRD[j], want.FINCHRD[j]);
            EXPECT_EQ(got.FINDEFL[j], want.FINDEFL[j]);
        }
        ASSERT_EQ(got.NBK, c.nbk);
        for (int j = 0; j < c.nbk; ++j) {
            EXPECT_EQ(got.BKCTR[j], want.BKCTR[j]);
            EXPECT_EQ(got.BKSPV[j], want.BKSPV[j]);
            EXPECT_EQ(got.BKCHV[j], want.BKCHV[j]);
            EXPECT_EQ(got.BKSPAN[j], want.BKSPAN[j]);
            EXPECT_EQ(got.BKCHRD[j], want.BKCHRD[j]);
        }
    }
}

}  // namespace
}  // namespace zeview::testing
