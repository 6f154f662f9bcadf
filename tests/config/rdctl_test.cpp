// RDCTL: older file versions, statuses, the seaway record and the dimension checks.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "config/config.hpp"
#include "setup/validate.hpp"
#include "config/config_testing.hpp"
#include "core/fio.hpp"
#include "config/echo_unit.hpp"
#include "seaway_data/seaway.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// Reads the whole fixture file from the config folder of the test data directory into one string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/config/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The commented control file of the defaults, split by record: record k holds its
// comment and value lines.
std::map<int, std::string> default_records() {
    // Starts from the DEFINP defaults and writes them through WRTCTL to unit 21, so the records
    // follow the writer's layout.
    CONTROL_DATA c;
    DEFINP(c);
    const std::string text = test::written(21, [&](int u) { WRTCTL(0, 6, u, c); });
    std::map<int, std::string> rec;
    int k = 0;
    std::istringstream in(text);
    std::string line;
    // A line opening with '!' and two digits starts record k; continuation comments such as '!21
    // (cont)' match too, so they stay in their record. Lines before the first marker fall in
    // record 0.
    while (std::getline(in, line)) {
        if (line.size() >= 3 && line[0] == '!' && std::isdigit(line[1]) && std::isdigit(line[2]))
            k = std::stoi(line.substr(1, 2));
        // Every line, comment or value, goes to the current record, so replacing a record also
        // replaces its comments.
        rec[k] += line + "\n";
    }
    return rec;
}

// A control data set of defaults whose records are replaced as given (comment-free form),
// cut after record `last` when it is below 33.
std::string control_text(const std::map<int, std::string>& replaced, int last = 33) {
    std::string out;
    // The map runs in ascending record order, so the file order is kept. With last = 12 only
    // records 0 to 12 are written, and the reader meets the end of the text where !13 should
    // start.
    for (const auto& [k, text] : default_records()) {
        if (k > last) break;
        const auto r = replaced.find(k);
        out += r != replaced.end() ? r->second : text;
    }
    // Comments are stripped after assembly, so the default records and the comment-free
    // replacements reach the reader in the same form.
    return test::strip_comments(out);
}

struct ControlRead {
    // -99 marks a status that RDCTL has not written.
    int status = -99;
    std::string messages;
    std::string next;  // the line the echo unit stands at afterwards
    CONTROL_DATA c;
};

// Each read starts from fresh DEFINP defaults, serves the text on echo unit 22 and captures unit
// 6. PROGRAM_VERSION is passed as the program's version and fversion as the file's. icheck 1 turns
// the dimension checks on; 0 skips their messages and status, as the load cut test shows.
ControlRead read_control(const std::string& text, int fversion = PROGRAM_VERSION, int icheck = 1) {
    ControlRead r;
    DEFINP(r.c);
    test::EchoUnit echo(22, text);
    core::UnitCapture cap(6);
    RDCTL(PROGRAM_VERSION, fversion, echo.unit(), 6, r.c, icheck, r.status);
    r.messages = cap.text();
    // Where the echo unit stands after the read shows how much text RDCTL consumed; '<end>' means
    // all of it.
    r.next = echo.next_line();
    return r;
}

// The seaway definition and wave arrays are module-wide state that RDCTL fills outside
// CONTROL_DATA, so they are checked after each read and carry over from one read to the next.
const seaway::SeawayDefinition& sea() { return seaway::seaway_definition(); }
const seaway::WaveComponentArrays& waves() { return seaway::wave_component_arrays(); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The version window, with hand-written data sets of the older layouts. Expected values
// are those written in the fixtures; AMI of old files is AWS * AIS / AMS worked by hand:
// station 1 10 * (1e8, 4e8, 4e8) / 2.5e6 = (400, 1600, 1600); station 2 has DWS 0 and so 0.

namespace {
// Values that every old-version fixture shares, checked after each case of the version table.
void expect_common_old_run(const ControlRead& r) {
    const CONTROL_DATA& c = r.c;
    EXPECT_EQ(c.FGEOM, "hull.gf");
    EXPECT_EQ(c.FOUT, "old.out");
    EXPECT_EQ(c.FPROG, "");
    EXPECT_EQ(c.GOUT[0], 1);
    EXPECT_EQ(c.CALTYP, 2);
    EXPECT_EQ(c.MOTYPE, 1);
    EXPECT_EQ(c.MIXED, 0);
    EXPECT_EQ(c.NSTEP, 500);
    EXPECT_FLOAT_EQ(c.DTH, 0.05f);
    EXPECT_FLOAT_EQ(c.USHIP, 5.0f);
    EXPECT_FLOAT_EQ(c.VMGSHP[0], 5.0f);
    EXPECT_EQ(c.SWTCH, (std::array<int, 6>{0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(sea().ISEA, 2);
    EXPECT_FLOAT_EQ(sea().SEAPRM[0], 3.5f);
    EXPECT_FLOAT_EQ(sea().SEAPRM[1], 9.0f);
    EXPECT_FLOAT_EQ(sea().SEAHD, 180.0f);
    EXPECT_EQ(sea().NFREQ, 60);
    EXPECT_EQ(sea().NHEAD, 1);
    EXPECT_EQ(sea().NWSC, 0);
    EXPECT_FLOAT_EQ(c.GRAVIN, 9.81f);
    EXPECT_FLOAT_EQ(c.RHOIN, 1025.0f);
    EXPECT_FLOAT_EQ(c.LENIN, 100.0f);
    EXPECT_FLOAT_EQ(c.ANGOUT, 57.2958f);
    EXPECT_FLOAT_EQ(c.ship[0].SMA, 5.0e6f);
    EXPECT_FLOAT_EQ(c.ship[0].SMI[1][1], 3.0e9f);
    EXPECT_FLOAT_EQ(c.ship[0].SMI[2][2], 3.2e9f);
    EXPECT_FLOAT_EQ(c.ship[0].RGRAV[2], 1.5f);
    EXPECT_EQ(c.SYMGEO, 1);
    EXPECT_EQ(c.SYMINP, 1);
    EXPECT_EQ(c.NCOMP0, 1);
    EXPECT_EQ(c.NEWWL0[0], 11);
    EXPECT_EQ(c.NEWST0[0], 21);
    EXPECT_EQ(c.KSPWL0[1], 1);  // slots after the last component keep their values
    EXPECT_EQ(c.IVM, 1);
    EXPECT_EQ(c.NBCA, 1);
    EXPECT_EQ(c.NBMX, 2);
    EXPECT_FLOAT_EQ(c.XMC[0][0], 50.0f);
    EXPECT_FLOAT_EQ(c.XMS[1][0], 75.0f);
    EXPECT_FLOAT_EQ(c.AMS[0], 2.5e6f);
    EXPECT_FLOAT_EQ(c.AIS[1][1], 6.0e8f);
    EXPECT_FLOAT_EQ(c.DWS[0], 50.0f);
    EXPECT_FLOAT_EQ(c.EWS[1], 2.0e11f);
    EXPECT_FLOAT_EQ(c.KINVIS, 1.19e-6f);
    EXPECT_EQ(c.ship[0].IHROLL, 2);
    EXPECT_FLOAT_EQ(c.ship[0].CFROLL, 2.0e-5f);
    EXPECT_FLOAT_EQ(c.ship[0].CFROLL2, 3.0e-6f);
    EXPECT_EQ(c.ship[0].IHLIFT, 1);
    // '<end>' shows that each old layout consumed the whole file, with no record read short or
    // long.
    EXPECT_EQ(r.next, "<end>");
}

const std::array<std::array<float, 3>, 2> kDerivedAmi = {{{400.0f, 1600.0f, 1600.0f}, {0, 0, 0}}};
// AMI as the 3.0.5 fixture writes it, read directly rather than derived.
const std::array<std::array<float, 3>, 2> kReadAmi = {{{1, 2, 3}, {4, 5, 6}}};
// STRDMP at its defaults of 0.1 and 0.2 in every row, for files older than 2.9.5 that carry none.
const std::array<std::array<float, 2>, 4> kDefaultStrdmp = {{{0.1f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.2f}}};
const std::array<std::array<float, 2>, 4> kReadStrdmp = {{{0.05f, 0.15f}, {0.06f, 0.16f}, {0.07f, 0.17f}, {0.08f, 0.18f}}};
}  // namespace

TEST(RDCTL, OlderVersionsReadWithTheirLayouts) {
    struct Case {
        const char* file;
        int version;
        const char* descr;
        float wdepth;
        int iwvrlz;
        std::array<std::array<float, 3>, 2> ami;
        std::array<std::array<float, 2>, 4> strdmp;
        std::string messages;
    };
    // Versions 0 and -4 read the 3.0.5 file with no message. 418 is one above the program's 417;
    // it still reads, but warns with WRN231.
    const Case cases[] = {
        {"ctl_v290.txt", 290, "Old run of version 2.9.0", 0.0f, 1, kDerivedAmi, kDefaultStrdmp, ""},
        {"ctl_v291.txt", 291, "Old run of version 2.9.1", 40.0f, 1, kDerivedAmi, kDefaultStrdmp, ""},
        {"ctl_v295.txt", 295, "Run of version 2.9.5", 0.0f, 1, kDerivedAmi, kReadStrdmp, ""},
        {"ctl_v305.txt", 305, "Run of version 3.0.5", 40.0f, 4, kReadAmi, kReadStrdmp, ""},
        {"ctl_v305.txt", 0, "Run of version 3.0.5", 40.0f, 4, kReadAmi, kReadStrdmp, ""},
        {"ctl_v305.txt", -4, "Run of version 3.0.5", 40.0f, 4, kReadAmi, kReadStrdmp, ""},
        {"ctl_v305.txt", 418, "Run of version 3.0.5", 40.0f, 4, kReadAmi, kReadStrdmp,
         "\nWRN231 - File is from a newer version (418) than this program (417)\n"
         "         File read or processing may fail\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " as version " + std::to_string(k.version));
        // Comments are stripped, so the reader gets the same plain form that control_text gives.
        const ControlRead r = read_control(test::strip_comments(fixture(k.file)), k.version);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.messages, k.messages);
        EXPECT_EQ(r.c.DESCR, k.descr);
        EXPECT_FLOAT_EQ(r.c.WDEPTH, k.wdepth);
        EXPECT_EQ(sea().IWVRLZ, k.iwvrlz);
        for (int j = 0; j < 2; ++j)
            for (int m = 0; m < 3; ++m) EXPECT_FLOAT_EQ(r.c.AMI[j][m], k.ami[j][m]);
        for (int j = 0; j < 4; ++j)
            for (int m = 0; m < 2; ++m) EXPECT_FLOAT_EQ(r.c.STRDMP[j][m], k.strdmp[j][m]);
        expect_common_old_run(r);
    }
}

TEST(RDCTL, Version310MovesTheRotationOriginOnlyForAShiftedAndRotatedInput) {
    // The 3.1.0 fixture sets both GSHIFT and GROT. Read as 3.1.0, GORIG (2, 0, 0.5) comes out as
    // (3, 0, 0.5), its x raised by the GSHIFT x of 1, with WRN260.
    ControlRead r = read_control(test::strip_comments(fixture("ctl_v310.txt")), 310);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.messages,
              " WRN260 - Initial transformation rotation origin (GORIG) modified to\n"
              "          accomodate different definition in ZEMA version 3.1.0\n");
    EXPECT_EQ(r.c.GSHIFT, (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(r.c.GORIG, (std::array<float, 3>{3.0f, 0.0f, 0.5f}));
    EXPECT_EQ(r.c.GROT, (std::array<float, 3>{0.0f, 0.0f, 5.0f}));
    // The same file in another version, and a 3.1.0 file without rotation, stay as read.
    r = read_control(test::strip_comments(fixture("ctl_v310.txt")), 311);
    EXPECT_EQ(r.messages, "");
    EXPECT_EQ(r.c.GORIG, (std::array<float, 3>{2.0f, 0.0f, 0.5f}));
    r = read_control(test::strip_comments(fixture("ctl_v305.txt")), 310);
    EXPECT_EQ(r.messages, "");
    EXPECT_EQ(r.c.GORIG, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
}

TEST(RDCTL, VersionBelow290IsRefusedAndNothingChanges) {
    for (int v : {289, 1, 100}) {
        SCOPED_TRACE(v);
        // The file is a valid 2.9.0 set, so only the version passed decides the refusal.
        const ControlRead r = read_control(test::strip_comments(fixture("ctl_v290.txt")), v);
        EXPECT_EQ(r.status, RDCTL_VERSION);
        // core::fmt with "(i4)" writes v right-aligned in four columns, such as " 289" or "   1".
        EXPECT_EQ(r.messages, "\nERR230 - ZEMA version" + core::fmt("(i4)", v) +
                                  " is no longer supported\n"
                                  "         Files from version 290 to 417 are supported\n");
        CONTROL_DATA d;
        DEFINP(d);
        // The data set still equals a fresh DEFINP one, so nothing was stored before the refusal.
        test::expect_same_control(r.c, d);
        // The echo unit still stands on the title line: the refusal comes before record !01 is
        // read.
        EXPECT_EQ(r.next, "Old run of version 2.9.0");
    }
}

TEST(RDCTL, WaterDepthByVersion) {
    // 290 and 292 to 297 have three values in !15; 291 and 298 on have four.
    const std::string four = control_text({{15, "  1.0  2.0  3.0  4.0\n"}});
    for (int v : {291, 298, 304, 417}) {
        SCOPED_TRACE(v);
        const ControlRead r = read_control(four, v);
        EXPECT_FLOAT_EQ(r.c.WDEPTH, 4.0f);
    }
    // (290 to 293 have no structural damping in !29 either.)
    const std::string three = control_text({{15, "  1.0  2.0  3.0\n"}, {29, "  0 0 0 0 0\n"}});
    // 297 keeps the default !29 with its damping values; only 290 and 292 get the shortened !29.
    const std::string three_297 = control_text({{15, "  1.0  2.0  3.0\n"}});
    for (int v : {290, 292, 297}) {
        SCOPED_TRACE(v);
        const ControlRead r = read_control(v == 297 ? three_297 : three, v);
        EXPECT_EQ(r.status, 0);
        // With three values the third, 3.0, lands in DCURNT and WDEPTH stays 0.
        EXPECT_FLOAT_EQ(r.c.DCURNT, 3.0f);
        EXPECT_FLOAT_EQ(r.c.WDEPTH, 0.0f);
    }
}

// ---------------------------------------------------------------------------------------
// Statuses of failed reads.

TEST(RDCTL, StatusNamesTheRecordOfAFailedRead) {
    struct Case {
        const char* what;
        std::string text;
        int status;
    };
    // A status of -N means the text ended where record N was due or being read; a positive N means
    // a value in record N could not be read. Ending after !12 gives -13, and empty text gives -1.
    // A -3 in !06 asks for a continuation line, IRST 1 in !14 asks for restart name lines, and the
    // fin line in !32 ends in 'abc' where a number is due.
    const Case cases[] = {
        {"text ends after record !12", control_text({}, 12), -13},
        {"letter in place of NSTEP", control_text({{14, " 0.0  x  0.01  0\n"}}), 14},
        {"empty text", "", -1},
        {"text ends in the continuation of !06", control_text({{6, " -3 0 0 0 0 0 0 0 0 0 0 0\n"}}, 6), -6},
        {"restart lines missing", control_text({{14, " 0.0 10 0.01 1\n"}}, 14), -14},
        {"text ends inside the component list", control_text({{28, "  2\n 1 5 1 0.0 7 1 0.0\n"}}, 28), -28},
        {"bad value in a fin", control_text({{32, "  1\n 0 0 0 0 0 1 1 0 0 0.5 0.2 abc\n"}}), 32},
        {"text ends in the last record", control_text({{33, "  1\n 0 0 0\n"}}), -33},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(read_control(k.text).status, k.status);
    }
}

TEST(RDCTL, TextEndingInRecord27MakesOnlyTheSeawayChecks) {
    // !21 gives ISEA 1 with NWAVES -2, and !27 is emptied with the text cut there, so the read
    // fails in record 27.
    const std::string text = control_text({{21, "  1  -2  0\n"}, {27, ""}}, 27);
    const ControlRead r = read_control(text);
    // The end of the text sets -27 rather than RDCTL_DIMENSION, yet the seaway check still runs:
    // ERR105 is written, NWAVES goes to 0, and no other dimension message appears.
    EXPECT_EQ(r.status, -27);
    EXPECT_EQ(r.messages, " ERR105 - Seaway specified but NWAVES =    -2\n");
    EXPECT_EQ(sea().NWAVES, 0);
}

// ---------------------------------------------------------------------------------------
// The dimension checks.

TEST(RDCTL, CountsAboveTheirTablesAreCutWithTheirMessages) {
    // In !29 the fourth count is NBCA, here 30 load cuts, and the fifth is NBMX, here 0. Then come
    // one line of three values per cut, with x = i, and the eight STRDMP values.
    std::string cuts = "  0 0 0 30 0\n";
    for (int i = 1; i <= 30; ++i) cuts += " " + std::to_string(i) + ".0 0.0 0.0\n";
    cuts += " 0.1 0.2 0.1 0.2 0.1 0.2 0.1 0.2\n";
    const std::string text = control_text({{29, cuts}});
    ControlRead r = read_control(text);
    EXPECT_EQ(r.status, RDCTL_DIMENSION);
    EXPECT_EQ(r.messages,
              " ERR132 - Number of load cuts NBCA=    30 is limited\n"
              "          by dimensioning parameter MAXBCA=    25\n");
    // MAXBCA is 25: cuts 1 to 24 fill their own slots, and cuts 25 to 30 each overwrite slot 25
    // (index 24).
    EXPECT_EQ(r.c.NBCA, 25);
    EXPECT_FLOAT_EQ(r.c.XMC[23][0], 24.0f);
    EXPECT_FLOAT_EQ(r.c.XMC[24][0], 30.0f);  // the last slot holds the last cut read
    // All 30 cut lines are still consumed, so the read ends at the end of the text.
    EXPECT_EQ(r.next, "<end>");

    // The same with a record !30 that cannot be read: the read failure wins the status.
    r = read_control(control_text({{29, cuts}, {30, " 0.0  x\n"}}));
    // The failure in !30 gives status 30, though the cut and ERR132 from !29 still take place.
    EXPECT_EQ(r.status, 30);
    EXPECT_EQ(r.c.NBCA, 25);
    EXPECT_NE(r.messages.find("ERR132"), std::string::npos);

    // Without the checks the count is only cut to the table.
    r = read_control(text, PROGRAM_VERSION, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.messages, "");
    EXPECT_EQ(r.c.NBCA, 25);
}

TEST(RDCTL, NegativeCountsAreSetToZero) {
    // Counts of -2 (NBCA) and -1 (NBMX) in !29, -3 fins in !32 and -1 plate appendages in !33.
    // Each is set to 0 with its own message, in record order, under one RDCTL_DIMENSION status.
    const ControlRead r = read_control(control_text({{29, "  0 0 0 -2 -1\n 0.1 0.2 0.1 0.2 0.1 0.2 0.1 0.2\n"},
                                              {32, "  -3\n"},
                                              {33, "  -1\n"}}));
    EXPECT_EQ(r.status, RDCTL_DIMENSION);
    EXPECT_EQ(r.messages,
              " ERR132 - Number of load cuts NBCA=    -2 cannot be negative\n"
              " ERR133 - Number of body point masses NBMX=    -1 cannot be negative\n"
              " ERR175 - Number of wing-like appendages NFIN=    -3 cannot be negative\n"
              " ERR176 - Number of plate-like appendages NBK=    -1 connot be negative\n");
    EXPECT_EQ(r.c.NBCA, 0);
    EXPECT_EQ(r.c.NBMX, 0);
    EXPECT_EQ(r.c.ship[0].NFIN, 0);
    EXPECT_EQ(r.c.ship[0].NBK, 0);
}

TEST(RDCTL, WeightStationsAboveTheTable) {
    // 352 stations, each a line of 13 values whose first is the station number, read into XMS x.
    std::string masses = "  0 0 0 0 352\n";
    for (int i = 1; i <= 352; ++i)
        masses += " " + std::to_string(i) + " 0 0 1.0  1 1 1  2 2 2  3 3 3\n";
    masses += " 0.1 0.2 0.1 0.2 0.1 0.2 0.1 0.2\n";
    const ControlRead r = read_control(control_text({{29, masses}}));
    EXPECT_EQ(r.status, RDCTL_DIMENSION);
    EXPECT_EQ(r.messages,
              " ERR133 - Number of body point masses NBMX=   352 is limited by\n"
              "          dimensioning parameter MAXBMP=    350\n");
    // MAXBMP is 350, so stations 351 and 352 overwrite the last slot: index 348 holds 349 and
    // index 349 holds 352.
    EXPECT_EQ(r.c.NBMX, MAXBMP);
    EXPECT_FLOAT_EQ(r.c.XMS[348][0], 349.0f);
    EXPECT_FLOAT_EQ(r.c.XMS[349][0], 352.0f);
}

// ---------------------------------------------------------------------------------------
// Conditional lines and options.

TEST(RDCTL, ConditionalLinesFollowTheirSwitches) {
    // A POUT(1) of -3 adds a line of three XPOUT coordinates before !07.
    ControlRead r = read_control(control_text({{6, " -3 0 0 0 0 0 0 0 0 0 0 0\n 1.5 2.5 3.5\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.c.XPOUT, (std::array<float, 3>{1.5f, 2.5f, 3.5f}));
    // Any other POUT(1): the next line is record !07.
    r = read_control(control_text({{6, " -2 0 0 0 0 0 0 0 0 0 0 0\n"}, {7, "pressure.out\n"}}));
    EXPECT_EQ(r.c.FPOUT, "pressure.out");
    EXPECT_EQ(r.c.XPOUT, (std::array<float, 3>{0, 0, 0}));

    r = read_control(control_text({{13, " 1 0 -2\n 0 21 6 0 21 11\n 1.6 0.4 0.6\nirf root\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.c.FIRF0, "irf root");

    // IRST 3 in !14 is followed by three name lines: FRST, a blank line that leaves FBDMEM empty,
    // and FWLMEM.
    r = read_control(control_text({{14, " 0.0 10 0.01 3\nrestart.rst\n\nwl.mem\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.c.FRST, "restart.rst");
    EXPECT_EQ(r.c.FBDMEM, "");
    EXPECT_EQ(r.c.FWLMEM, "wl.mem");
    // Without a restart the defaults stay.
    r = read_control(control_text({}));
    EXPECT_EQ(r.c.FRST, "foo.rst");
    EXPECT_EQ(r.c.FIRF0, "foo");
}

// A title or a name longer than its declared field is kept whole and the records after it
// are read as they stand: the reader opens none of these names.
TEST(RDCTL, TextRecordsLongerThanTheirFieldsAreKeptWhole) {
    // 89 characters, longer than the 80 of the title field.
    const std::string title = "Wigley hull, L=100 m, head seas 1 m 8 s, run 17 of the autumn series, fine mesh, 2nd try";
    const struct {
        const char* what;
        int record;
        std::string text;
        // Member pointer to the CONTROL_DATA string that the record is read into.
        std::string CONTROL_DATA::*field;
    } cases[] = {
        {"title of 80", 1, std::string(80, 'T'), &CONTROL_DATA::DESCR},
        {"title of 89", 1, title, &CONTROL_DATA::DESCR},
        {"geometry name of 300", 4, std::string(300, 'g'), &CONTROL_DATA::FGEOM},
        {"pressure output name of 300", 7, std::string(299, 'p') + "x", &CONTROL_DATA::FPOUT},
        {"beam output name of 2000", 10, std::string(2000, 'b'), &CONTROL_DATA::FBOUT},
    };
    const ControlRead plain = read_control(control_text({}));
    ASSERT_EQ(plain.status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three trailing blanks are added, and the stored text must equal the name without them.
        // The pressure name ends in 'x', so a lost last character would show.
        const ControlRead r = read_control(control_text({{c.record, c.text + "   \n"}}));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.messages, "");
        EXPECT_EQ(r.c.*c.field, c.text);
        EXPECT_EQ(r.next, plain.next);  // the records after it read as before
    }
}

TEST(RDCTL, ComponentListOnOneLineOrOnSeveral) {
    // The same two components of seven values each: on separate lines, on the count's line, or
    // split across lines. The list is read as a run of values, whatever the line breaks.
    const char* layouts[] = {
        "  2\n 1 5 1 0.5 7 1 0.25\n 2 6 0 0.0 8 2 0.0\n",
        "  2  1 5 1 0.5 7 1 0.25  2 6 0 0.0 8 2 0.0\n",
        "  2\n 1 5 1 0.5\n 7 1 0.25 2 6 0 0.0 8 2 0.0\n",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        const ControlRead r = read_control(control_text({{28, layout}}));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.c.NCOMP0, 2);
        EXPECT_EQ(r.c.KCTYPE0[1], 2);
        EXPECT_FLOAT_EQ(r.c.SPST0[0], 0.25f);
        EXPECT_EQ(r.c.NEWST0[1], 8);
        EXPECT_EQ(r.c.KSPWL0[2], 1);  // entries 3 to 100 keep their values
    }
    // A count of 0 leaves KSPWL0 and KSPST0 at 0 in all MAXCMP slots, unlike the two-component
    // case, where slot 3 keeps 1.
    const ControlRead none = read_control(control_text({{28, "  0\n"}}));
    for (int i = 0; i < MAXCMP; ++i) {
        EXPECT_EQ(none.c.KSPWL0[i], 0);
        EXPECT_EQ(none.c.KSPST0[i], 0);
    }
}

TEST(RDCTL, RollDampingOptions) {
    struct Case {
        const char* record;
        int ihroll;
        std::array<float, 6> cf;  // CFROLL to CFROLL6
        float critdamp;
    };
    // After KINVIS and IHROLL: option 9 reads nothing more and CRITDAMP keeps 0.05. Option 8 reads
    // CRITDAMP and then CFROLL6, on the same line or the next. Option 6 reads CFROLL to CFROLL4
    // over two lines. Option 7 reads CRITDAMP, then CFROLL2 and CFROLL5. Option 4 reads CRITDAMP
    // alone.
    const Case cases[] = {
        {" 1.0e-6  9\n", 9, {0, 0, 0, 0, 0, 0}, 0.05f},
        {" 1.0e-6  8  0.05  0.2\n", 8, {0, 0, 0, 0, 0, 0.2f}, 0.05f},
        {" 1.0e-6  8\n 0.07  0.2\n", 8, {0, 0, 0, 0, 0, 0.2f}, 0.07f},
        {" 1.0e-6  6\n 0.1 0.2\n 0.3 0.4\n", 6, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}, 0.05f},
        {" 1.0e-6  7  0.08\n 0.002 1.5\n", 7, {0, 0.002f, 0, 0, 1.5f, 0}, 0.08f},
        {" 1.0e-6  4\n 0.09\n", 4, {0, 0, 0, 0, 0, 0}, 0.09f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.record);
        const ControlRead r = read_control(control_text({{30, k.record}}));
        EXPECT_EQ(r.status, 0);
        const ShipControl& s = r.c.ship[0];
        EXPECT_FLOAT_EQ(r.c.KINVIS, 1.0e-6f);
        EXPECT_EQ(s.IHROLL, k.ihroll);
        const std::array<float, 6> cf = {s.CFROLL, s.CFROLL2, s.CFROLL3, s.CFROLL4, s.CFROLL5, s.CFROLL6};
        EXPECT_EQ(cf, k.cf);
        EXPECT_FLOAT_EQ(s.CRITDAMP, k.critdamp);
        // Each option ends exactly where !30 ends, and the rest of the file still reads to its
        // end.
        EXPECT_EQ(r.next, "<end>");
    }
}

// KINVIS alone on its line: stepping back over two numbers ends on the line of IHROLL and
// the second read takes IHROLL as KINVIS (the writer never splits the two).
TEST(RDCTL, RollDampingStepsBackOverTheLinesOfItsFirstTwoValues) {
    const ControlRead r = read_control(control_text({{30, " 1.0e-6\n 4  0.09\n"}, {31, " 1\n"}}));
    EXPECT_FLOAT_EQ(r.c.KINVIS, 4.0f);
    EXPECT_EQ(r.c.ship[0].IHROLL, 4);  // 0.09 cannot be read as an integer
    EXPECT_EQ(r.status, 30);
}

TEST(RDCTL, HullLiftOptions) {
    // Option 4 takes no further values.
    ControlRead r = read_control(control_text({{31, " 4\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.c.ship[0].IHLIFT, 4);
    // Option 8 reads the transom point, then blratio and deadriseang on a line each.
    r = read_control(control_text({{31, " 8\n -10.5 0 -0.25\n 0.2\n 18.0\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.c.ship[0].ptransom, (std::array<float, 3>{-10.5f, 0.0f, -0.25f}));
    EXPECT_FLOAT_EQ(r.c.ship[0].blratio, 0.2f);
    EXPECT_FLOAT_EQ(r.c.ship[0].deadriseang, 18.0f);
    // Option 2 reads a centre of three values and two factors, here all on the option's own line.
    r = read_control(control_text({{31, " 2  0.5 0 -0.1  1.5 0.5\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.c.ship[0].cent_hlift[0], (std::array<float, 3>{0.5f, 0.0f, -0.1f}));
    EXPECT_EQ(r.c.ship[0].fact_hlift, (std::array<float, 2>{1.5f, 0.5f}));
}

// ---------------------------------------------------------------------------------------
// The seaway record.

TEST(RDCTL, SeawayKindsReadTheirValues) {
    // Resets the wave arrays, so that MXWAVE 0 after an ISEA 0 read shows that nothing was
    // allocated.
    seaway::wave_component_arrays() = seaway::WaveComponentArrays{};  // never allocated
    ControlRead r = read_control(control_text({{21, "  0\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sea().ISEA, 0);
    EXPECT_EQ(waves().MXWAVE, 0);  // nothing allocated

    // ISEA 3 with NWAVES 2 and NWSC 0, then one wave of four values, whose third is the amplitude
    // and fourth the heading.
    r = read_control(control_text({{21, "  3  2  0\n 0.5 30.0 0.02 180.0\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sea().NWAVES, 2);  // the Stokes order
    EXPECT_EQ(waves().MXWAVE, 1);
    EXPECT_FLOAT_EQ(waves().AMPW0[0], 0.02f);
    EXPECT_FLOAT_EQ(waves().HEADW[0], 180.0f);

    // ISEA 1 with three waves and two scaling pairs. Each wave line gives FREQW, the phase, the
    // amplitude and HEADW, and each pair gives a step and a factor.
    r = read_control(control_text({{21, "  1  3  2\n 0.5 0 0.1 0\n 0.6 10 0.2 30\n 0.7 20 0.3 60\n 10 0.5\n 20 1.0\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sea().NWAVES, 3);
    EXPECT_FLOAT_EQ(waves().FREQW[2], 0.7f);
    EXPECT_FLOAT_EQ(waves().HEADW[1], 30.0f);
    EXPECT_EQ(waves().WSCSTP[1], 20);
    EXPECT_FLOAT_EQ(waves().WSCFAC[0], 0.5f);

    // ISEA 5 with a mode count of 2.0, then 45.0 and NWSC 0. 45.0 lands in WAVEPRM[1], and the
    // sixth following value, 0.6, in WAVEPRM[7]. The size is 4*4 + 7*2 + 2 = 32.
    r = read_control(control_text({{21, "  5  2.0  45.0  0\n 0.1 0.2 0.3\n 0.4 0.5 0.6\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(waves().MXWAVEPRM, 32);  // 4 N^2 + 7 N + 2 with N = 2
    EXPECT_FLOAT_EQ(waves().WAVEPRM[1], 45.0f);
    EXPECT_FLOAT_EQ(waves().WAVEPRM[7], 0.6f);

    // ISEA 4 with WAVEDIM1 2 and WAVEDIM2 3: six lines of six values, 36 in all, after two header
    // values. That makes 38 slots, with the last value read, 6, in WAVEPRM[37].
    std::string alt = "  4  2  3  0\n";
    for (int m = 1; m <= 6; ++m) alt += " 1 2 3 4 5 " + std::to_string(m) + "\n";
    r = read_control(control_text({{21, alt}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(waves().MXWAVEPRM, 38);  // 6 D1 D2 + 2
    EXPECT_FLOAT_EQ(waves().WAVEPRM[37], 6.0f);

    // A kind above 8 is stored and ends the record; the next line is record !22.
    r = read_control(control_text({{21, "  9\n"}}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sea().ISEA, 9);
}

TEST(RDCTL, BretschneiderRecordByVersion) {
    // Eight values in !21: ISEA, two parameters, SEAHD, SPREAD, NFREQ, NHEAD and NWSC. Read as
    // 304, IWVRLZ keeps 1. The nine-value form of 305 adds IWVRLZ before NWSC, and then a scaling
    // pair.
    const std::string eight = control_text({{21, "  2  3.5  9.0\n 180.0  0.0  60  1  0\n"}});
    ControlRead r = read_control(eight, 304);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sea().IWVRLZ, 1);
    EXPECT_EQ(sea().NWSC, 0);
    const std::string nine = control_text({{21, "  2  3.5  9.0\n 180.0  0.0  60  1  7  1\n 5 0.5\n"}});
    r = read_control(nine, 305);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sea().IWVRLZ, 7);
    EXPECT_EQ(sea().NWSC, 1);
    EXPECT_EQ(waves().WSCSTP[0], 5);
}

TEST(RDCTL, SeawayChecks) {
    struct Case {
        const char* record;
        int status;
        std::string messages;
    };
    // Negative counts are refused, and so is a mode count or wave dimension of 0. ISEA 0 and -1
    // pass with status 0. In every case the read still goes on to the end of the text.
    const Case cases[] = {
        {"  1  -2  0\n", RDCTL_DIMENSION, " ERR105 - Seaway specified but NWAVES =    -2\n"},
        {"  3  1  -1\n 0.5 0 0.1 0\n", RDCTL_DIMENSION,
         " ERR154 - Number of incident wave scale factor times NWSC =    -1 cannot be negative\n"},
        {"  5  0.0  0.0  0\n\n", RDCTL_DIMENSION,
         " ERR326 - Number of modes in 2nd order Stokes wave WAVE_NMODE=     0 cannot be negative\n"},
        {"  4  0  3  0\n\n", RDCTL_DIMENSION,
         " ERR326 - Dimension of alternative linear wave WAVEDIM1=     0 cannot be negative\n"},
        {"  4  -1  -2  0\n 1 2 3 4 5 6\n 1 2 3 4 5 6\n", RDCTL_DIMENSION,
         " ERR326 - Dimension of alternative linear wave WAVEDIM1=    -1 cannot be negative\n"
         " ERR326 - Dimension of alternative linear wave WAVEDIM2=    -2 cannot be negative\n"},
        {"  0\n", 0, ""},
        {"  -1\n", 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.record);
        const ControlRead r = read_control(control_text({{21, k.record}}));
        EXPECT_EQ(r.status, k.status);
        EXPECT_EQ(r.messages, k.messages);
        EXPECT_EQ(r.next, "<end>");
    }
    // NWSC reads 0 after the last case, an ISEA of -1.
    EXPECT_EQ(sea().NWSC, 0);
}

TEST(RDCTL, SeawayRecordWhoseSecondReadSeesOtherCountsFails) {
    // The scaling pair on the line of the last fixed value: stepping back stops on that
    // line, and the second read starts past ISEA.
    ControlRead r = read_control(control_text({{21, "  3\n 2 1 0.5 0.0 0.1 0.0\n 10 0.5\n"}}));
    EXPECT_EQ(r.status, 21);
    r = read_control(control_text({{21, "  1 1 1\n 0.5 0 0.1 0 10 0.5\n"}}));
    EXPECT_EQ(r.status, 0);  // the lists may share lines
    EXPECT_EQ(waves().WSCSTP[0], 10);
}

TEST(RDCTL, SeawayAllocationFailureReportsOnTheConsole) {
    // 1000 modes need 4 000 000 + 7 000 + 2 coefficients, more than one array may hold.
    const ControlRead r = read_control(control_text({{21, "  5  1000.0  0.0  2\n"}}));
    // The failure gives status 21 and ERR325 on unit 6, after the 'allocating wave arrays' line.
    EXPECT_EQ(r.status, 21);
    EXPECT_NE(r.messages.find(" allocating wave arrays\n"), std::string::npos);
    EXPECT_NE(r.messages.find("ERR325 - Memory allocation failed for irregular 2nd order Stokes wave\n"
                              "         with  1000 modes (*****"),
              std::string::npos);
    EXPECT_NE(r.messages.find("         and      2 wave scaling specifications\n"), std::string::npos);
}

TEST(RDCTL, CountsNeedingMoreValuesThanOneReadTakesAreRefused) {
    // 2 000 000 000 components need more values than one read takes, so the read is refused with
    // status 28. The dimension check still cuts NCOMP0 to MAXCMP with ERR141.
    const ControlRead r = read_control(control_text({{28, "  2000000000\n"}}));
    EXPECT_EQ(r.status, 28);
    EXPECT_NE(r.messages.find("ERR??? - Control record !28 would need"), std::string::npos);
    EXPECT_EQ(r.c.NCOMP0, MAXCMP);  // cut by the check, with ERR141
    EXPECT_NE(r.messages.find("ERR141"), std::string::npos);
}

TEST(RDCTL, HugeSeawayDimensionsAreRefusedNotWrappedAround) {
    // 6 x 1724379776 x 1782935168 is 2^64 + 622592: a product carried in 64 bits would come
    // back as a small count of mode values and the read would run on into later records.
    const ControlRead r = read_control(control_text({{21, "  4  1724379776  1782935168  0\n"}}));
    EXPECT_EQ(r.status, 21);
    EXPECT_NE(r.messages.find("ERR??? - Control record !21 would need"), std::string::npos);
    // ISEA 5 with 2.0e9 modes: 4N^2 alone is about 1.6e19 values, refused in the same way.
    const ControlRead n = read_control(control_text({{21, "  5  2.0e9  0.0  0\n"}}));
    EXPECT_EQ(n.status, 21);
    EXPECT_NE(n.messages.find("ERR??? - Control record !21 would need"), std::string::npos);
}

TEST(RDCTL, WeightStationRefusalCountsThirteenValuesPerStation) {
    // 5 + 13 x 70000 + 8 values: within one read, so the read goes on and meets the end of
    // the text; the refusal names the right count when the stations are more.
    const ControlRead r = read_control(control_text({{29, "  0 0 0 0 70000\n"}}, 29));
    // 70 000 stations are read until the text ends inside !29, hence -29.
    EXPECT_EQ(r.status, -29);
    EXPECT_EQ(r.messages.find("would need"), std::string::npos);
    const ControlRead big = read_control(control_text({{29, "  0 0 0 0 80000\n"}}, 29));
    // 80 000 stations need 5 + 13 x 80 000 + 8 = 1 040 013 values, the count the message names,
    // and the read is refused with status 29.
    EXPECT_EQ(big.status, 29);
    EXPECT_NE(big.messages.find("ERR??? - Control record !29 would need     1040013 values"),
              std::string::npos);
}
