// WRTCTL: the written form of records with variants, limits and the record limit.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "config/config.hpp"
#include "setup/validate.hpp"
#include "config/config_testing.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "config/echo_unit.hpp"
#include "seaway_data/seaway.hpp"
#include "support/temp_dir.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// names are written after the component lines, one per component; components past the end of the
// list get a blank name.
std::string write_ctl(const CONTROL_DATA& c, std::span<const std::string> names = {}) {
    return test::written(21, [&](int u) { WRTCTL(0, 6, u, c, names); });
}

// The lines from the one starting with `from` up to (not including) the one starting with `to`.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    // b is searched from a, so the end marker must come after the start. The leading newline makes
    // it match only a line that starts with `to`. The result keeps that newline, and '<missing>'
    // stands for an absent marker.
    const auto a = text.find(from);
    const auto b = text.find("\n" + to, a);
    if (a == std::string::npos || b == std::string::npos) return "<missing>";
    return text.substr(a, b + 1 - a);
}

}  // namespace

TEST(WRTCTL, SeawayVariants) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::string lines;  // from the !21 comment up to !22
    };
    // Each setup writes straight into the module-wide seaway state that WRTCTL reads for !21. The
    // linear case expects NWSC 0 after the negative case set it to 2, so it relies on the DEFINP
    // call before setup to reset that state.
    const Case cases[] = {
        {"alternative linear waves without modes",
         [] {
             int st = 0;
             seaway::seaway_definition().ISEA = 4;
             // Sizes WAVEPRM for two values. WAVEPRM[0] and [1] then give the two dimensions, 0
             // and 3, and a zero dimension writes the mode list as an empty line.
             seaway::AllocWaveKindParams(2, st);
             seaway::wave_component_arrays().WAVEPRM = {0.0f, 3.0f};
         },
         "!21 ISEA  WAVEDIM1 WAVEDIM2  NWSC  (Alternative linear wave representation)\n"
         "     4     0     3     0\n"
         "!21 (cont) KX KY AMP PHASE FREQ HEAD\n"
         "\n"},
        {"unsupported kind with scaling",
         [] {
             int st = 0;
             auto& d = seaway::seaway_definition();
             // An unsupported kind writes the error marker and ISEA alone, yet still lists the
             // NWSC scaling pairs.
             d.ISEA = 9;
             d.NWSC = 2;
             seaway::AllocWaveScaling(2, st);
             seaway::wave_component_arrays().WSCSTP = {10, 20};
             seaway::wave_component_arrays().WSCFAC = {0.5f, 1.0f};
         },
         "!21 ISEA (ERROR - Unsupported value)\n"
         "     9\n"
         "!21 (cont) WSCSTP(i) WSCFAC(i) - wave scaling step/factor\n"
         "    10  0.500000    \n"
         "    20   1.00000    \n"},
        {"negative kind",
         [] {
             // A negative kind writes no scaling lines, even though NWSC is 2.
             seaway::seaway_definition().ISEA = -1;
             seaway::seaway_definition().NWSC = 2;
         },
         "!21 ISEA (ERROR - Unsupported value)\n    -1\n"},
        {"linear kind without components",
         [] { seaway::seaway_definition().ISEA = 1; },
         "!21 ISEA  NWAVES  NWSC\n     1     0     0\n!21 (cont) FREQW  PHASEW  AMPW0  HEADW\n"},
        {"Bretschneider",
         [] {
             // NFREQ 80, NHEAD 1, IWVRLZ 1 and NWSC 0 in the expected line come from the defaults.
             auto& d = seaway::seaway_definition();
             d.ISEA = 2;
             d.SEAPRM[0] = 3.5f;
             d.SEAPRM[1] = 9.0f;
             d.SEAHD = 180.0f;
             d.SPREAD = 15.0f;
         },
         "!21 ISEA  SIGWHT  TMODAL (Bretschneider/Pierson-Moskowitz spectrum)\n"
         "     2   3.50000       9.00000    \n"
         "!21 (cont) SEAHD  SPREAD  NFREQ  NHEAD  IWVRLZ  NWSC\n"
         " 180.00000  15.00000    80     1       1  0\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CONTROL_DATA c;
        DEFINP(c);
        k.setup();
        EXPECT_EQ(between(write_ctl(c), "!21 ", "!22 "), k.lines);
    }
}

TEST(WRTCTL, ComponentsBeyondTheTableRepeatTheLastSlot) {
    CONTROL_DATA c;
    DEFINP(c);
    // 102 components against a table of MAXCMP (100): the writer warns once on unit 6 and puts a
    // warning comment after the list.
    c.NCOMP0 = 102;
    // Slot 100 gets NEWWL0 9 so its repeats can be seen: component 102 is written with that value.
    c.NEWWL0[99] = 9;
    // Three names for 102 components: the empty second name, and every component past the third,
    // are written blank.
    const std::string names[] = {"keel", "", "skeg"};
    core::UnitCapture cap(6);
    const std::string text = write_ctl(c, names);
    EXPECT_EQ(cap.text(),
              "WRN359 - Data echo will be inaccurate as one or more dimensioning parameters\n"
              "          are exceeded by the current data\n");
    EXPECT_NE(text.find("     0     0     1   0.00000         0     1   0.00000      !  1 keel\n"
                        "     0     0     1   0.00000         0     1   0.00000      !  2  \n"
                        "     0     0     1   0.00000         0     1   0.00000      !  3 skeg\n"
                        "     0     0     1   0.00000         0     1   0.00000      !  4  \n"),
              std::string::npos);
    EXPECT_NE(text.find("     0     9     1   0.00000         0     1   0.00000      !102  \n"
                        "!WRN359 - Dimensioning parameter MAXCMP exceeded - data echo not accurate\n"
                        "!29 "),
              std::string::npos);
}

TEST(WRTCTL, RollAndLiftContinuations) {
    CONTROL_DATA c;
    DEFINP(c);
    // IHROLL 6 writes two continuation pairs: CFROLL with CFROLL2, then CFROLL3 with CFROLL4.
    c.ship[0].IHROLL = 6;
    c.ship[0].CFROLL = 0.5f;
    c.ship[0].CFROLL2 = 0.25f;
    c.ship[0].CFROLL3 = 2.0f;
    c.ship[0].CFROLL4 = 0.125f;
    EXPECT_EQ(between(write_ctl(c), "!30 ", "!31 "),
              "!30 KINVIS (kinematic viscosity)  IHROLL (roll damping option)\n"
              "   0.00000         6\n"
              "!30 (cont) CFROLL CFROLL2 - linear, quadratic roll damping coefficients\n"
              "  0.500000      0.250000    \n"
              "!30 (cont) CFROLL3 CFROLL4 - added mass, cubic roll damping coefficients\n"
              "   2.00000      0.125000    \n");
    const std::string warning =
        "!WRN??? - Deadrise angle amidships will be limited between 10 and 30 degrees for "
        "maneuvering forces calculations from empirical formulas\n";
    c.ship[0].IHLIFT = 8;
    // The warning appears only outside 10 to 30 degrees: 0 and 35 warn, while both bounds and 20
    // do not.
    for (float angle : {20.0f, 10.0f, 30.0f, 0.0f, 35.0f}) {
        SCOPED_TRACE(angle);
        c.ship[0].deadriseang = angle;
        const std::string lift = between(write_ctl(c), "!31 ", "!32 ");
        const bool warned = lift.find(warning) != std::string::npos;
        EXPECT_EQ(warned, angle < 10.0f || angle > 30.0f);
    }
}

TEST(WRTCTL, BlankTitleAndAuxiliaryFlags) {
    CONTROL_DATA c;
    DEFINP(c);
    // An all-blank title is written as a line of one blank, so the text reaches 46 characters at
    // the end of that line.
    c.DESCR = std::string(80, ' ');
    // AUXOUT is written in groups of five with an extra blank between groups, each value as wide
    // as it needs, such as 123456 and -99999.
    c.AUXOUT = {1, -2, 30, 0, 0, 123456, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, -99999};
    const std::string text = write_ctl(c);
    EXPECT_EQ(text.substr(0, 46), "!01 DESCR - Descriptive Title (max 80 char)\n \n");
    EXPECT_NE(text.find("!11 AUXOUT(20) - Flags for auxiliary output files\n"
                        "  1 -2 30 0 0  123456 0 0 0 7  0 0 0 0 0  0 0 0 0 -99999\n"),
              std::string::npos);
}

TEST(WRTCTL, RecordLimitWritesTheFirstRecordsAndEndsTheRun) {
    const zeview::testing::TempDir dir;
    const std::string path = dir.file("ctl_limit.txt");
    // WRTCTL with limit 14 writes the records up to !14 into unit 30 and then stops the run;
    // run_to_stop catches the stop code and the console text.
    zeview::testing::StopResult r = zeview::testing::run_to_stop([&] {
        CONTROL_DATA c;
        DEFINP(c);
        // MIXED 2 and IRST 1 make the written !13 and !14 end in their file name lines, the last
        // lines before the limit.
        c.MIXED = 2;
        c.IRST = 1;
        core::open(30, core::OpenRequest{path, core::FileStatus::Replace});
        WRTCTL(14, 6, 30, c);
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" Read Error - Execution Aborting\n"), std::string::npos) << r.out;
    // Unit 30 is closed after the stop, and the file holds !13 and !14 but no !15.
    EXPECT_FALSE(core::is_open(30));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("!13 (cont) FIRF0 - Root name for impulse response function files\nfoo\n"),
              std::string::npos);
    // A blank FWLMEM is written as a line of one blank.
    EXPECT_NE(text.find("!14 (cont) FWLMEM - Name for waterline TGF influence file\n \n"), std::string::npos);
    EXPECT_EQ(text.find("!15"), std::string::npos);
    r = zeview::testing::run_to_stop([] {
        CONTROL_DATA c;
        // A limit of -1 ends the run with the same message, here on a default-constructed
        // CONTROL_DATA written to unit 6.
        WRTCTL(-1, 6, 6, c);
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" Read Error - Execution Aborting\n"), std::string::npos) << r.out;
}
