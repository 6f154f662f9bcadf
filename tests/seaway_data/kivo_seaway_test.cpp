// The KIVO seaway file: KIVOSE against files gfortran wrote from the record layouts
// (tests/data/kivo/kivo_sea_layouts.f90), its hints and refusals, the reader's statuses,
// and files written and read back; the spectral title.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "seaway_data/kivo.hpp"
#include "seaway_data/seaway.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

using seaway::KivoSeaway;

// One unit number serves both writing and reading. write_sea and read_sea each open and close it
// within the call, so it is never held open between helpers; console text goes to unit 6 and is
// captured separately.
constexpr int FILE_UNIT = 21;
// These are the length and gravity scales given to KIVOSE and SpectrumTitle. The tests derive the
// time scale T = sqrt(L/G) = sqrt(100/9.81) ≈ 3.19275 from them and expect frequencies divided by
// T, amplitudes multiplied by L, and angles in degrees once read back.
constexpr float L = 100.0F, G = 9.81F;

// ZEVIEW_TEST_DATA is a string macro joined to the kivo subdirectory, so "stokes.sea" becomes
// <data>/kivo/stokes.sea.
std::string data_file(const char* name) { return std::string(ZEVIEW_TEST_DATA) + "/kivo/" + name; }

// KIVOSE on a file: the file's text and the console's.
struct Written {
    std::string file, console;
};
// The file is always opened as out.sea with Replace status, so each call starts from an empty
// file. fname only reaches KIVOSE as the name it prints. Tests pass msgunit 0 where they expect no
// console text. first_step sets the frame origin, and the hints test passes 101.
Written write_sea(const TempDir& dir, const KivoSeaway& sea, int msgunit = 6, const char* fname = "out.sea",
                  int first_step = 1) {
    Written w;
    core::open(FILE_UNIT, core::OpenRequest{.file = dir.file("out.sea"), .status = core::FileStatus::Replace});
    {
        // The braces end the capture before the unit is closed and the file is read, so the
        // console text holds only what KIVOSE printed.
        core::UnitCapture cap(6);
        seaway::KIVOSE(msgunit, FILE_UNIT, fname, first_step, 1, sea, "case.out", G, L);
        w.console = cap.text();
    }
    core::close(FILE_UNIT);
    // The file is read only after the unit is closed, so the comparison sees the whole written
    // text.
    w.file = slurp(dir.file("out.sea"));
    return w;
}

// The components of the gfortran files (non-dimensional, radians).
const std::vector<float> kFreq{0.5F, 0.75F, 1.25F}, kPhase{0.1F, 2.0F, -1.5F}, kAmp{0.01F, 0.002F, 0.0005F},
    kHead{0.0F, 0.5F, 3.0F};

// Each seaway is written with msgunit 0, and the file must match the stored file byte for byte.
TEST(KIVOSE, FilesFollowTheRecordLayoutsAsGfortranWritesThem) {
    TempDir dir;
    KivoSeaway bret;
    bret.ISEA = 2;
    // For kind 2 the first two SEAPRM entries are used. band_kind 8 adds a band whose own three
    // parameters follow.
    bret.SEAPRM = {0.03F, 1.2F, 0, 0, 0, 0};
    bret.band_kind = 8;
    bret.band = {0.04F, 2.5F, 3.3F, 0, 0, 0};
    bret.FREQW = kFreq;
    bret.PHASEW = kPhase;
    bret.AMPW0 = kAmp;
    bret.HEADW = kHead;
    KivoSeaway stokes;
    stokes.ISEA = 3;
    // NWAVES 5 goes with a single component. The reading test later expects NWAVES 5 and NWAVE 1
    // from this file.
    stokes.NWAVES = 5;
    const std::vector<float> f1{0.75F}, p1{2.0F}, a1{0.002F}, h1{0.5F};
    stokes.FREQW = f1;
    stokes.PHASEW = p1;
    stokes.AMPW0 = a1;
    stokes.HEADW = h1;
    const std::vector<float> modes{2.0F, 0.5F, 0.01F, 0.3F, 0.8F, 0.004F, -1.2F, 1.1F};
    KivoSeaway stokes2;
    stokes2.ISEA = 5;
    // Kinds 5 and 4 carry their data in WAVEPRM rather than in the component vectors.
    stokes2.WAVEPRM = modes;
    const std::vector<float> mit{1.0F, 2.0F, 0.25F, 0.0F, 0.01F, 0.4F, 0.5F, 0.0F, 0.3F, 0.1F, 0.002F, -0.7F, 0.55F, 0.3F};
    KivoSeaway kind4;
    kind4.ISEA = 4;
    kind4.WAVEPRM = mit;
    // The cases hold references to the local seaways above, which live until the end of the test.
    const struct {
        const char* file;
        const KivoSeaway& sea;
    } cases[] = {{"bretschneider_band8.sea", bret}, {"stokes.sea", stokes}, {"stokes2.sea", stokes2}, {"mit.sea", kind4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(write_sea(dir, c.sea, 0).file, slurp(data_file(c.file)));
    }
}

// A default KivoSeaway writes calm water. The leading 2 counts the two comment lines that follow,
// and the console starts with a blank line, then the file name and the -sea hint.
TEST(KIVOSE, CalmWaterHasFourLinesAndOneHint) {
    TempDir dir;
    const Written w = write_sea(dir, KivoSeaway{});
    EXPECT_EQ(w.file, "  2\nSeaway file from case.out\nCalm Water (no incident wave)\n    0\n");
    EXPECT_EQ(w.console, " \n Writing KIVO seaway file out.sea\n Read this file with the -sea option\n");
}

// Passing the name " " makes the console say "Writing KIVO seaway data..." instead of a file name,
// unlike the calm case. With depth 0.5 the hint shows 0.5 × L = 50, and the 25 scaling pairs print
// 20 on the first line and the rest on the second.
TEST(KIVOSE, HintsNameGravityDepthAndTwentyScalingPairsALine) {
    TempDir dir;
    KivoSeaway sea;
    sea.ISEA = 1;
    sea.FREQW = kFreq;
    sea.PHASEW = kPhase;
    sea.AMPW0 = kAmp;
    sea.HEADW = kHead;
    sea.depth = 0.5F;
    std::vector<int> steps(25);
    std::vector<float> factors(25, 1.0F);
    // The steps run 101, 103, ..., 147, and the last is then overwritten with 150. With first step
    // 101 they become frames 1, 3, ..., 47 and 50.
    for (int i = 0; i < 25; ++i) steps[static_cast<std::size_t>(i)] = 101 + 2 * i;
    steps[24] = 150;
    factors[0] = 0.5F;
    sea.WSCSTP = steps;
    sea.WSCFAC = factors;
    const Written w = write_sea(dir, sea, 6, " ", 101);
    // Frames (step - 101) / 1 + 1: 1, 3, ..., 47 and the 25th at step 150: frame 50.
    std::string first = " -wave_scale 25     1  0.50000    ";
    // The pair for frame 1 with factor 0.5 is already in first. i = 1..19 adds frames 3..39,
    // filling the first line to 20 pairs.
    for (int i = 1; i < 20; ++i) first += core::fmt("(i6)", 1 + 2 * i) + "   1.0000    ";
    std::string second;
    // i = 20..23 gives frames 41 to 47, and the 25th pair (frame 50) closes the second line.
    for (int i = 20; i < 24; ++i) second += core::fmt("(i6)", 1 + 2 * i) + "   1.0000    ";
    second += "    50   1.0000    ";
    EXPECT_EQ(w.console, " Writing KIVO seaway data...\n"
                         " Read this file with the -sea option and gravity set via:\n"
                         " -grav   9.8100    \n"
                         "  and water depth set via:\n"
                         " -depth   50.000    \n"
                         " To duplicate wave scaling, use the KIVO option:\n" +
                             first + "\n" + second + "\n");
    // The leading 3 counts the comment lines, here including the column heading. The 3 after the
    // heading is the number of components.
    EXPECT_TRUE(w.file.starts_with("  3\nSeaway file from case.out\nSpecified linear wave components\n"
                                   "  Frequency    Phase (deg)  Amplitude     Heading (deg)\n    3\n"))
        << w.file;
}

// Each case sets SEAPRM, a band kind and band parameters, then checks the head up to the data
// block, the heading-and-zero tail, and a silent console (msgunit 0). Across the cases the leading
// count matches the comment lines, e.g. 7 for two Ochi modes. In the wind case the expected text
// shows 0.1 × sqrt(G L) ≈ 31.32 as 3.1321 and 10 × L as 1000.
TEST(KIVOSE, CountsTitlesOfEveryKindAndRefusesUnknownKinds) {
    TempDir dir;
    struct Case {
        const char* what;
        int isea;
        std::array<float, 6> p;
        int band;
        std::array<float, 6> q;
        std::string head;  // the file up to the data block
    };
    // L = 100, T = sqrt(100/9.81) = 3.19275; values chosen to print plainly in G13.5.
    const Case cases[] = {
        {"PM: a period of exactly 0", 2, {0.05F, 0, 0, 0, 0, 0}, 0, {},
         "  4\nSeaway file from case.out\nWave components computed from a Pierson-Moskowitz one-parameter spectrum\n"
         "with significant wave height=   5.0000    \n"},
        {"Bretschneider: a NaN period is not 0", 2, {0.05F, NAN, 0, 0, 0, 0}, 0, {},
         "  4\nSeaway file from case.out\nWave components computed from a Bretschneider two-parameter spectrum\n"
         "with significant wave height=   5.0000     and modal period="},
        {"Ochi six parameters", 7, {0.02F, 1.0F, 2.0F, 0.01F, 1.0F, 3.0F}, 0, {},
         "  7\nSeaway file from case.out\nWave components computed from a OCHI six-parameter spectrum\n"
         "with significant wave height=   2.0000    , modal period=   3.1928    \n"
         "and shape parameter=   2.0000    (1st mode)\n"
         "with significant wave height=   1.0000    , modal period=   3.1928    \n"
         "and shape parameter=   3.0000    (2nd mode)\n"},
        {"components with a band of kind 8", 1, {}, 8, {0.04F, 1.0F, 3.3F, 0, 0, 0},
         "  6\nSeaway file from case.out\nSpecified linear wave components\n"
         "plus wave components computed from a JONSWAP three-parameter spectrum\n"
         "with significant wave height=   4.0000     and modal period=   3.1928    \n"
         "and peakedness parameter=   3.3000    \n"},
        {"JONSWAP from wind with an Ochi band of one mode", 6, {0.1F, 10.0F, 3.3F, 0, 0, 0}, 7, {0.02F, 1.0F, 2.0F, 0, 0, 0},
         "  8\nSeaway file from case.out\nWave components computed from a JONSWAP three-parameter spectrum\n"
         "with Wind speed=   3.1321    , fetch=   1000.0    \nand peakedness parameter=   3.3000    \n"
         "Plus wave components computed from a OCHI three-parameter spectrum\n"
         "with significant wave height=   2.0000     and modal period=   3.1928    \n"
         "and shape parameter=   2.0000    \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KivoSeaway sea;
        sea.ISEA = c.isea;
        sea.SEAPRM = c.p;
        sea.band_kind = c.band;
        sea.band = c.q;
        const Written w = write_sea(dir, sea, 0);
        EXPECT_TRUE(w.file.starts_with(c.head)) << w.file;
        // The column heading is the last comment line, then the count of no components.
        EXPECT_TRUE(w.file.ends_with("  Frequency    Phase (deg)  Amplitude     Heading (deg)\n    0\n")) << w.file;
        EXPECT_EQ(w.console, "");
    }
    // Kind 9 is refused. The file gets only the logic-error line, and with msgunit 6 the console
    // repeats it after the writing message.
    KivoSeaway bad;
    bad.ISEA = 9;
    const Written w = write_sea(dir, bad);
    EXPECT_EQ(w.file, "LOGIC ERROR in KIVOSE : isea=  9\n");
    EXPECT_EQ(w.console, " \n Writing KIVO seaway file out.sea\nLOGIC ERROR in KIVOSE : isea=  9\n");
}

// The reader on a file: status, console, module.
struct ReadBack {
    // Status starts at -1, so a reader that never sets it shows up in the expectations.
    int status = -1;
    std::string console;
};
// The file is opened with Old status and must exist. The reader prints to unit 6, which the
// capture collects until the unit is closed.
ReadBack read_sea(const std::string& path, int quiet = 0) {
    ReadBack r;
    core::open(FILE_UNIT, core::OpenRequest{.file = path, .status = core::FileStatus::Old});
    core::UnitCapture cap(6);
    seaway::ReadKivoSeawayFile(6, FILE_UNIT, path, quiet, r.status);
    r.console = cap.text();
    core::close(FILE_UNIT);
    return r;
}

// The four stored files are read in turn into the module state. sd and w are taken once, and the
// test relies on them showing each later read's values.
TEST(ReadKivoSeawayFile, GfortranFilesReadBackInOutputUnitsAndDegrees) {
    seaway::reset_state();
    const float T = std::sqrt(L / G);
    ReadBack r = read_sea(data_file("bretschneider_band8.sea"));
    EXPECT_EQ(r.status, 0) << r.console;
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    // A kind-2 seaway with a band was written, yet it reads back as kind 1: only the three
    // components come back.
    EXPECT_EQ(sd.ISEA, 1);
    EXPECT_EQ(sd.NWAVE, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Five significant digits in the file.
        EXPECT_NEAR(w.FREQW[i], kFreq[i] / T, 5e-5 * kFreq[i] / T);
        // 57.29578 degrees per radian converts the phase. The tolerance of 1e-4 × 180 = 0.018
        // degrees allows for five printed digits.
        EXPECT_NEAR(w.PHASEW[i], kPhase[i] * 57.29578F, 1e-4 * 180);
        EXPECT_NEAR(w.AMPW0[i], kAmp[i] * L, 5e-5 * kAmp[i] * L);
        EXPECT_NEAR(w.HEADW[i], kHead[i] * 57.29578F, 1e-4 * 180);
    }
    EXPECT_NE(r.console.find(" Comment line:   Frequency    Phase (deg)  Amplitude     Heading (deg)\n"
                               " Superposition of    3 regular linear waves\n"),
              std::string::npos)
        << r.console;

    r = read_sea(data_file("stokes.sea"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sd.ISEA, 3);
    EXPECT_EQ(sd.NWAVES, 5);
    EXPECT_EQ(sd.NWAVE, 1);
    // The Stokes heading of 0.5 radian reads as 28.648 degrees.
    EXPECT_NEAR(w.HEADW[0], 28.648F, 1e-3);

    r = read_sea(data_file("stokes2.sea"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(sd.ISEA, 5);
    // The kind-5 file yields 4 × 4 + 7 × 2 + 2 = 32 values.
    EXPECT_EQ(w.WAVEPRM.size(), 4U * 4 + 7 * 2 + 2);
    const std::array<float, 8> want{2.0F, 28.648F, 1.0F, 0.3F, 0.25057F, 0.4F, -1.2F, 0.34453F};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(w.WAVEPRM[i], want[i], 1e-5F * 30) << i;

    r = read_sea(data_file("mit.sea"));
    EXPECT_EQ(r.status, 0);
    // The kind-4 file reads as two specified components. The second has amplitude 0.002 × 100 =
    // 0.2, frequency 0.55 / 3.19275 ≈ 0.17227, and phase and heading in degrees.
    EXPECT_EQ(sd.ISEA, 1);
    EXPECT_EQ(sd.NWAVE, 2);
    EXPECT_NEAR(w.AMPW0[1], 0.2F, 1e-6);
    EXPECT_NEAR(w.PHASEW[1], -0.7F * 57.295776F, 1e-4);
    EXPECT_NEAR(w.FREQW[1], 0.17227F, 1e-6);
    EXPECT_NEAR(w.HEADW[1], 0.3F * 57.295776F, 1e-4);
    EXPECT_NE(r.console.find(" Linear wave (old MIT recon style)\n"), std::string::npos);
}

// Before each case the module holds one allocated component of kind 3. Status 1 must leave that
// unchanged; status 2 (two of three rows) leaves kind 1 with three components; calm gives kind 0.
TEST(ReadKivoSeawayFile, StatusesOfBrokenFiles) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        int quiet;
        int status;
        std::string tail;  // the end of the console text
        int isea;          // the module afterwards (it held kind 3 before)
        int nwave;
    };
    // With quiet = 1 the "Wave definition unchanged" line is dropped, but the error line stays.
    const Case cases[] = {
        {"ends inside the comments", "  3\none\ntwo\n", 0, 1,
         " ERROR reading KIVO seaway file\n       Wave definition unchanged\n", 3, 1},
        {"kind-4 dimension of 0", "  0\n -2\n 0 5\n", 0, 1,
         " ERROR - Could not parse number of wave components from KIVO file\n", 3, 1},
        {"block code -4", "  0\n -4\n", 0, 1, " ERROR reading KIVO seaway file\n       Wave definition unchanged\n", 3, 1},
        {"block code -4, quiet", "  0\n -4\n", 1, 1, " ERROR reading KIVO seaway file\n", 3, 1},
        {"two of three components", "  0\n 3\n 1 2 3 4\n 5 6 7 8\n", 0, 2,
         " ERROR reading KIVO seaway file\n       Wave definition may be corrupted\n", 1, 3},
        {"kind-5 count not a number", "  1\nx\n -3\n n\n", 0, 1,
         " ERROR - Could not parse number of wave components from KIVO file\n", 3, 1},
        {"calm", "  1\ncomment\n    0\n", 0, 0, " Comment line: comment\n Calm Water\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seaway::reset_state();
        int st = 0;
        // One component is allocated, so FREQW has size 1 before any read.
        seaway::AllocWaveArrays(1, st);
        seaway::seaway_definition().ISEA = 3;
        seaway::seaway_definition().NWAVE = 1;
        spit(dir.file("b.sea"), c.text);
        const ReadBack r = read_sea(dir.file("b.sea"), c.quiet);
        EXPECT_EQ(r.status, c.status);
        ASSERT_GE(r.console.size(), c.tail.size()) << r.console;
        EXPECT_EQ(r.console.substr(r.console.size() - c.tail.size()), c.tail) << r.console;
        // Even when quiet, the console begins with a blank line and the name of the file being
        // read.
        EXPECT_TRUE(r.console.starts_with(" \n Reading KIVO seaway file " + dir.file("b.sea") + "...\n"));
        EXPECT_EQ(seaway::seaway_definition().ISEA, c.isea);
        EXPECT_EQ(seaway::seaway_definition().NWAVE, c.nwave);
    }
    // The component not read is zero as allocated.
    EXPECT_EQ(seaway::wave_component_arrays().FREQW.size(), 1U);
}

// The file declares no comment lines and three components but gives two rows. Status is 2, and the
// row never read stays zero.
TEST(ReadKivoSeawayFile, ThirdComponentOfAShortFileIsZero) {
    TempDir dir;
    seaway::reset_state();
    spit(dir.file("b.sea"), "  0\n 3\n 1 2 3 4\n 5 6 7 8\n");
    EXPECT_EQ(read_sea(dir.file("b.sea")).status, 2);
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    ASSERT_EQ(w.FREQW.size(), 3U);
    // The file's values are taken as they stand: 5 is the first value of the second row.
    EXPECT_EQ(w.FREQW[1], 5.0F);
    EXPECT_EQ(w.FREQW[2], 0.0F);
    EXPECT_EQ(w.HEADW[2], 0.0F);
}

// A kind -3 block asking for 2000000000 modes ends in status 1. The kind stays 0 after the reset.
TEST(ReadKivoSeawayFile, AHugeModeCountIsAFailedAllocationNotAnOverflow) {
    TempDir dir;
    seaway::reset_state();
    spit(dir.file("b.sea"), "  0\n -3\n 2000000000\n");
    const ReadBack r = read_sea(dir.file("b.sea"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(seaway::seaway_definition().ISEA, 0);
}

// KIVOSE writes the non-dimensional components in output units. Reading back and undoing T, L and
// degrees recovers them to five digits, and the kind reads as 1.
TEST(KivoSeawayFile, WrittenComponentsReadBackAsWritten) {
    TempDir dir;
    seaway::reset_state();
    KivoSeaway sea;
    sea.ISEA = 8;
    sea.SEAPRM = {0.04F, 1.0F, 3.3F, 0, 0, 0};
    sea.FREQW = kFreq;
    sea.PHASEW = kPhase;
    sea.AMPW0 = kAmp;
    sea.HEADW = kHead;
    write_sea(dir, sea, 0);
    const ReadBack r = read_sea(dir.file("out.sea"));
    ASSERT_EQ(r.status, 0) << r.console;
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const float T = std::sqrt(L / G);
    EXPECT_EQ(seaway::seaway_definition().ISEA, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(w.FREQW[i] * T, kFreq[i], 5e-5 * kFreq[i]);
        EXPECT_NEAR(w.AMPW0[i] / L, kAmp[i], 5e-5 * kAmp[i]);
        EXPECT_NEAR(w.PHASEW[i] / 57.295776F, kPhase[i], 1e-4);
        EXPECT_NEAR(w.HEADW[i] / 57.295776F, kHead[i], 1e-4);
    }
}

// The title is filled with '#' first, so the checks catch any character left unwritten.
// SpectrumTitle pads its result with blanks to 70.
TEST(SpectrumTitle, TemplatesWithEightCharacterFields) {
    std::string title(70, '#');
    // PM: 0.05 x 100 = 5 in columns 34-41.
    seaway::SpectrumTitle(2, {0.05F, 0, 0, 0, 0, 0}, G, L, title);
    EXPECT_EQ(title.size(), 70U);
    EXPECT_EQ(title.substr(0, 33), "Pierson-Moskowitz spectrum: H1/3=");
    // Nothing but blanks follows column 41.
    EXPECT_EQ(title.find_first_not_of(' ', 41), std::string::npos);
    EXPECT_NE(title.substr(33, 8).find('5'), std::string::npos) << title;
    // Ochi of two modes: both heights and periods, no shape.
    seaway::SpectrumTitle(7, {0.02F, 1.0F, 2.0F, 0.01F, 1.0F, 3.0F}, G, L, title);
    EXPECT_EQ(title.substr(0, 20), "Ochi spectrum: H1/3=");
    EXPECT_EQ(title[28], ',');
    EXPECT_EQ(title.substr(37, 4), " T0=");
    EXPECT_EQ(title.find("Shape"), std::string::npos);
    seaway::SpectrumTitle(7, {0.02F, 1.0F, 2.0F, 0.0F, 0, 0}, G, L, title);
    EXPECT_EQ(title.substr(40, 7), " Shape=");
    // A value below 1e-10 prints as the zero label; other kinds leave the title blank.
    std::string zero(8, ' ');
    // The expected height field is the label RTOLAB gives for 0 with the 1e-10 threshold.
    core::RTOLAB(0.0F, zero, 1e-10F);
    seaway::SpectrumTitle(8, {1e-12F, 1.0F, 3.3F, 0, 0, 0}, G, L, title);
    EXPECT_EQ(title.substr(23, 8), zero.substr(0, 8));
    // Kinds 0, 1, 3, 4 and 5 blank the whole 70-character title.
    for (int isea : {0, 1, 3, 4, 5}) {
        seaway::SpectrumTitle(isea, {1, 1, 1, 1, 1, 1}, G, L, title);
        EXPECT_EQ(title, std::string(70, ' '));
    }
    // An empty string comes back 63 characters long for JONSWAP from wind, so the length follows
    // that kind's template rather than the input.
    std::string shorter;
    seaway::SpectrumTitle(6, {0.1F, 10.0F, 3.3F, 0, 0, 0}, G, L, shorter);
    EXPECT_EQ(shorter.size(), 63U);
    EXPECT_EQ(shorter.substr(0, 24), "JONSWAP spectrum: Vwind=");
}

}  // namespace
}  // namespace zeview::testing
