// Tests of the OPTIONS module: the keyword reader, the checks, the defaults, the echo
// (and reading it back), the scaling and the transform. Expected lines are worked out by
// hand from the edit descriptors (i5 of 2 is "    2", g14.6 of 1.5 is "   1.50000    ",
// e14.6 of 1.5 is "  0.150000E+01"); scaled values come from tools/gen_options_ndim.py.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/fio.hpp"
#include "core/script.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/module_test_util.hpp"
#include "modules/options_fields.hpp"

namespace zeview::modules {
namespace {

using test::BLOCK_UNIT;
using test::ECHO_UNIT;

// The reader writes E1 before a keyword it does not recognise, and the expected console text
// appends that keyword and a newline.
const std::string E1 = " ERROPTION01 - Unrecognized variable name in OPTIONS module: ";
// The reader writes E2 when a keyword's value cannot be read. The first such line of a block is
// preceded by an empty line only when no E1 line came before it, as the cases "two missing values"
// and "unrecognised name first" show.
const std::string E2 = " ERROPTION02 - Missing value for OPTIONS variable: ";
// ECHOOPTIONS writes this header before the first echoed option of a ship. When nothing is echoed,
// it writes the header only if a nonzero instance is passed.
const std::string OPTIONS_HEAD = "\n$OPTIONS:\n!Calculation options input module\n";

// Reads one block for `ship`; returns the status.
int read_options(int ship, std::string_view text) {
    // Each call reopens BLOCK_UNIT with fresh text and closes it afterwards, so consecutive calls
    // in one test do not read each other's lines.
    test::open_text(BLOCK_UNIT, text);
    // Starting from -99 means a READOPTIONS call that never writes the status cannot pass a test
    // expecting 0.
    int status = -99;
    // Unit 6 is the message unit, which is why the tests capture unit 6 to compare console text.
    READOPTIONS(BLOCK_UNIT, 6, ship, 1, status);
    core::close(BLOCK_UNIT);
    return status;
}

std::string echo_options(int ship, int instance) {
    // The capture collects everything written to ECHO_UNIT until `text()` is read, so the return
    // value is exactly what the echo produced.
    core::UnitCapture cap(ECHO_UNIT);
    ECHOOPTIONS(0, ECHO_UNIT, ship, instance);
    return cap.text();
}

// --- reader ------------------------------------------------------------------------------

struct ReadCase {
    // Printed by SCOPED_TRACE, so a failing case in the loop is named in the gtest output.
    const char* what;
    // One-based ship index passed to READOPTIONS; per-ship arrays are indexed with ship - 1.
    int ship;
    const char* block;
    // Expected status: 0 when every line was accepted, otherwise the value the reader returns for
    // a refused or incomplete line.
    int status;
    // Exact console text, compared character for character, including leading blanks and empty
    // lines.
    std::string out;
    // Optional check run on options_data() after the read. A null check limits the case to the
    // status and the console text.
    std::function<void(const OPTIONS_DATA&)> check;
};

// Each case starts from INITOPTIONS, not from OPTIONS_DEFAULTS, so an untouched integer such as
// NVHULL[0] or MBEG reads 0, while NLFRC and DWL read -1. A keyword must be separated from its
// value by a blank or tab; a trailing colon or equals sign on the keyword is dropped. So "NLF:"
// works, but "NLFRC=2" is one unknown word and leaves NLFRC at -1. Of the two minimum spellings,
// only ROLL_MININUM is accepted.
const ReadCase kReads[] = {
    {"blank lines only", 1, "\n   \n\t\n", 0, "",
     [](const OPTIONS_DATA& d) {
         // A block holding only blank lines still counts as one block for ship 1.
         EXPECT_EQ(d.NOPTIONS[0], 1);
         EXPECT_EQ(d.NLFRC, -1);
     }},
    {"keyword and value", 1, "nlfrc 2\n", 0, "", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NLFRC, 2); }},
    {"alias with colon", 1, "NLF: 2\n", 0, "", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NLFRC, 2); }},
    {"equals sign apart", 1, "NLFRC = 2\n", 0, "", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NLFRC, 2); }},
    {"tab after the keyword", 1, "  NLFRC\t3\n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NLFRC, 3); }},
    {"equals sign joined", 1, "NLFRC=2\n", 663, E1 + "NLFRC=2\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NLFRC, -1); }},
    {"later line wins", 1, "NLFRC 1\nNLFRC 3\n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NLFRC, 3); }},
    {"misspelt alias is the only minimum", 1, "ROLL_MINIMUM 5\nROLL_MININUM -5\n", 663,
     E1 + "ROLL_MINIMUM\n", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.ROLL_MIN, -5.0f); }},
    {"aliases of the pFFT options", 1,
     "NNL0 64\nNNW 32\nNND0 16\nPFFTTOL 1e-5\nPFFT_DEBUG 1\nPFFTDEBUG 2\nDEBUGPFFT 3\n", 0, "",
     [](const OPTIONS_DATA& d) {
         // NNL0, NNW and NND0 are accepted as aliases, so the three grid sizes come back under
         // their field names.
         EXPECT_EQ(d.NNL, 64);
         EXPECT_EQ(d.NNW, 32);
         EXPECT_EQ(d.NND, 16);
         EXPECT_FLOAT_EQ(d.PFFT_TOL, 1e-5f);
         // Three aliases of the same field were given in order 1, 2, 3, and the last line wins.
         EXPECT_EQ(d.DEBUG_PFFT, 3);
     }},
    {"aliases of the limits and outputs", 1,
     "ROLL_LIMIT 50\nPITCH_MAXIMUM 20\nPITCH_MININUM -10\nFORCE_HISTORY_OPTION 2\nSPEC_PHASEOPT 3\n",
     0, "",
     [](const OPTIONS_DATA& d) {
         // ROLL_LIMIT sets the maximum, as ROLL_MAXIMUM would.
         EXPECT_EQ(d.ROLL_MAX, 50.0f);
         EXPECT_EQ(d.PITCH_MAX, 20.0f);
         EXPECT_EQ(d.PITCH_MIN, -10.0f);
         EXPECT_EQ(d.FORCE_HISTORY_OPT, 2);
         EXPECT_EQ(d.SPEC_PHASEOPTION, 3);
     }},
    {"integer from a real", 1, "NVHULL 2.7\n", 0, "", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NVHULL[0], 2); }},
    {"integer after other characters", 1, "NVHULL x3\n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NVHULL[0], 3); }},
    {"integer missing", 1, "NVHULL\n", 663, "\n" + E2 + "NVHULL\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NVHULL[0], 0); }},
    {"integer too long for 32 bits", 1, "MBEG 99999999999\n", 663, "\n" + E2 + "MBEG\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.MBEG, 0); }},
    {"real missing", 1, "GM none\n", 663, "\n" + E2 + "GM\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.GM, 0.0f); }},
    {"real with D exponent", 1, "GM 1.5D1\n", 0, "", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.GM, 15.0f); }},
    {"added mass element", 1, "ADDMASS35 1.5\n", 0, "",
     [](const OPTIONS_DATA& d) {
         // The digit after ADDMASS picks the second index and the next digit the first, each less
         // one: "35" gives 5-1 = 4 and 3-1 = 2. The swapped element keeps its not-given marker.
         EXPECT_EQ(d.ADDMASS[4][2], 1.5f);  // row 3, column 5
         EXPECT_TRUE(not_given(d.ADDMASS[2][4]));
     }},
    {"added mass row out of range", 1, "ADDMASS71 1.0\n", 663, E1 + "ADDMASS71\n", nullptr},
    {"added mass digit and letter", 1, "ADDMASS3X 1.0\n", 663, E1 + "ADDMASS3X\n", nullptr},
    {"added mass digits apart", 1, "ADDMASS 35\n", 663, E1 + "ADDMASS\n", nullptr},
    {"added mass three digits", 1, "ADDMASS351 2\n", 663, E1 + "ADDMASS351\n", nullptr},
    {"added mass letters and no number", 1, "ADDMASSXY\n", 663, E1 + "ADDMASSXY\n" + E2 + "ADDMASSXY\n",
     nullptr},
    {"thrust point short of a value", 1, "RTHRUST 1 2\n", 663, "\n" + E2 + "RTHRUST\n",
     [](const OPTIONS_DATA& d) {
         // The point counts as read even though only two of its three coordinates were found. The
         // missing one stays 0, and the line still reports E2.
         EXPECT_EQ(d.IRTHRUST[0], 1);
         // A worked example of a partial vector: "1 2" fills x and y, and z keeps its initial 0.
         EXPECT_EQ(d.RTHRUST[0], (std::array<float, 3>{1.0f, 2.0f, 0.0f}));
     }},
    {"motion shift", 1, "MOTION_SHIFT 0, 1 ,2 rest\n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.MOTION_SHIFT, (std::array<float, 3>{0.0f, 1.0f, 2.0f})); }},
    {"file name keeps its case", 1, "gzfile: My Dir/GZ.dat  \n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.GZFILE, "My Dir/GZ.dat"); }},
    {"file name after an equals sign", 1, "hypbgeom= Cuts.GEO\n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.HYPBGEOM, "Cuts.GEO"); }},
    {"a separate equals sign starts the text", 1, "HYPBGEOM = Cuts.GEO\n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.HYPBGEOM, "= Cuts.GEO"); }},
    {"file name missing is blank", 1, "CRANE_FILE\n", 0, "",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.CRANE_FILE, ""); }},
    {"two missing values, one empty line", 1, "NVHULL\nDWL\n", 663, "\n" + E2 + "NVHULL\n" + E2 + "DWL\n",
     nullptr},
    {"unrecognised name first, no empty line", 1, "FOO 1\nNVHULL\n", 663, E1 + "FOO\n" + E2 + "NVHULL\n",
     nullptr},
    {"an error does not end the block", 1, "FOO 1\nNLFRC 2\n", 663, E1 + "FOO\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.NLFRC, 2); }},
    {"accepted and ignored", 1, "IASYM 1\n", 0, "", nullptr},
    {"lone colon is skipped", 1, ": 5\n= 6\n", 0, "", nullptr},
    {"ship 2", 2, "DWL 5\nNLFRC 3\n", 0, "",
     [](const OPTIONS_DATA& d) {
         // DWL is per ship, so ship 2 writes element 1 and ship 1's element keeps the -1 from
         // INITOPTIONS.
         EXPECT_EQ(d.DWL[1], 5.0f);
         EXPECT_EQ(d.DWL[0], -1.0f);
         EXPECT_EQ(d.NLFRC, 3);  // options of the whole run are stored for any ship
         // The block counter is per ship as well: ship 2's element becomes 1 and ship 1's stays 0.
         EXPECT_EQ(d.NOPTIONS[1], 1);
         EXPECT_EQ(d.NOPTIONS[0], 0);
     }},
};

TEST(READOPTIONS, KeywordLines) {
    // INITOPTIONS at the top of each pass keeps values and counters from one case out of the next.
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.what);
        INITOPTIONS();
        // The capture is created per case, so `console.text()` holds only the messages of this
        // read.
        core::UnitCapture console(6);
        EXPECT_EQ(read_options(c.ship, c.block), c.status);
        EXPECT_EQ(console.text(), c.out);
        // options_data() returns the module's shared state, which READOPTIONS has just filled.
        if (c.check) c.check(options_data());
    }
}

TEST(READOPTIONS, ShipIndexOutsideTheShipsIsRefused) {
    INITOPTIONS();
    core::UnitCapture console(6);
    // One past the last ship is refused with FATAL_DATA. The expected message prints the index 4
    // with i5, which is the value MAXDYN + 1 has here.
    EXPECT_EQ(read_options(config::MAXDYN + 1, "DWL 5\n"), FATAL_DATA);
    EXPECT_EQ(console.text(), " LOGIC ERROR in READOPTIONS - ship index     4\n");
    // Index 0 is refused too, so the valid range is 1 to MAXDYN.
    EXPECT_EQ(read_options(0, "DWL 5\n"), FATAL_DATA);
}

TEST(READOPTIONS, BlocksAccumulateAndCountPerShip) {
    INITOPTIONS();
    // Blocks add to the state instead of replacing it. NLFRC from this first block survives a
    // second block that does not mention it.
    EXPECT_EQ(read_options(1, "NLFRC 2\nGM 1\n"), 0);
    // The later block's GM overrides the first block's 1.
    EXPECT_EQ(read_options(1, "GM 3\n"), 0);
    // Even a blank block is counted, giving ship 3 a count of 1.
    EXPECT_EQ(read_options(3, "\n"), 0);
    const OPTIONS_DATA& d = options_data();
    EXPECT_EQ(d.NLFRC, 2);
    EXPECT_EQ(d.GM, 3.0f);
    // Ship 1 was read twice, ship 2 never, and ship 3 once.
    EXPECT_EQ(d.NOPTIONS, (PerShip<int>{2, 0, 1}));
}

// --- checks ------------------------------------------------------------------------------

TEST(CHKOPTIONS, EveryCheckInOrder) {
    INITOPTIONS();
    // Blocks for ships 2 and 3 produce the two warnings that open the expected text. A warning
    // does not add to nerr.
    ASSERT_EQ(read_options(2, "DWB 1\n"), 0);
    ASSERT_EQ(read_options(3, "DWB 1\n"), 0);
    // The block holds 35 keywords, each set to a refused value. IFSDIF 7 is the exception: it is
    // not reported itself, but it puts FSDIFFAC under test.
    ASSERT_EQ(read_options(1,
                         "BDVRTOPT 3\nIACCOPT 3\nICDMS 1\nICULPN 2\nICUTWL 4\nIDWL 3\nIEKZOPT -2\n"
                         "IFSCNTOPT 3\nIFSDIF 7\nFSDIFFAC 1.5\nIFSELLOPT 4\nIGF 21\nIGMMATCH 3\n"
                         "IPDIF 4\nLAYER 21\nNLFRC 4\nBEACHOPT 3\nPOUTVELOPT 2\nSMOOTHOPT 3\n"
                         "SPEC_DISTOPT 4\nSPEC_SPREADOPT 3\nSPEC_PHASEOPTION 5\nFOUT_STEP 0\n"
                         "FOUT_OPT -3\nMASSDISTOPT 4\nLOADCALCOPT 2\nLOADEXTFOPT 5\nHYPBOPT 4\n"
                         "FINVFSOPT 2\nMTRXSOLVER 2\nODESOLVER 3\nIWLDRIFT 6\nEPS_QBEM 2\n"
                         "UGEOMNORM 4\nSTEADYIRF 2\n"),
              0);
    core::UnitCapture console(6);
    // Starting from 10 shows that CHKOPTIONS adds to the count instead of resetting it.
    int nerr = 10;
    CHKOPTIONS(6, nerr);
    // That gives 34 error lines in the expected text, one per keyword except IFSDIF, and no count
    // for the two warnings.
    EXPECT_EQ(nerr, 10 + 34);
    // The expected lines follow the order in which CHKOPTIONS tests the options. Leading blanks
    // and spellings vary from line to line, so each line must be copied exactly.
    EXPECT_EQ(console.text(),
              " WRN??? - OPTIONS module inputs specified in ship     2 input control file\n"
              "          will be ignored except for ship-specific quantities such as DWB\n"
              " WRN??? - OPTIONS module inputs specified in ship     3 input control file\n"
              "          will be ignored except for ship-specific quantities such as DWB\n"
              " ERR??? - Illegal option for combining QBEM body vertices: BDVRTOPT =     3\n"
              "ERR??? - Illegal acceleration calculation option IACCOPT=    3\n"
              "ERR??? - C/STDIO TGF influence function disk storage option (ICDMS=1) has been removed\n"
              "ERR??? - Illegal panel culling option ICULPN=    2\n"
              " ERR155 - Illegal option for cutting body geomery for panelization: ICUTWL=     4\n"
              " ERR??? - Illegal option for indentifying body waterline in FS grid generation: IDWL=     3\n"
              " ERR??? - Illegal option for incient wave exponential term: IEKZOPT=    -2\n"
              " ERR??? - Illegal free/matching surface center point option: IFSCNTOPT=     3\n"
              " ERR??? - Illegal blending factor for FS differencing:FSDIFFAC=  0.150000E+01\n"
              " ERR??? - Illegal FS elliptical smoothing option: IFSELLOPT=     4\n"
              " ERR115 - Illegal TGF integration order: IGF=    21\n"
              " ERR??? - Illegal QBEM geometry generation option: IGMMATCH=     3\n"
              " ERR149 - Illegal potential differencing option: IPDIF=     4\n"
              " ERR116 - Illegal number of layers for multi-pole TGF integration: LAYER=    21\n"
              " ERR112 - Illegal nonlinear pressure/force option: NLFRC=     4\n"
              " ERR??? - Illegal damping beach option: BEACHOPT=     3\n"
              " ERR??? - Illegal POUT free surface velocity option: POUTVELOPT=     2\n"
              " ERR??? - Illegal option for smoothing force and acceleration data: SMOOTHOPT=     3\n"
              " ERR??? - Illegal spectral frequency distribution option: SPEC_DISTOPT=     4\n"
              " ERR??? - Illegal spectral spreading option: SPEC_SPREADOPT=     3\n"
              " ERR??? - Illegal spectral phase angle option: SPEC_PHASEOPTION=     5\n"
              " ERR??? - Illegal principal file output frequency: FOUT_STEP=     0\n"
              " ERR??? - Illegal principal file output format option: FOUT_OPT=    -3\n"
              " ERR??? - Illegal mass distribution matching option: MASSDISTOPT=     4\n"
              " ERR??? - Illegal sectional load calculation option: LOADCALCOPT=     2\n"
              " ERR??? - Illegal option for non-pressure forces in load calculation: LOADEXTFOPT=     5\n"
              " ERR??? - Illegal option for planing hydrodynamics: HYPBOPT=     4\n"
              " ERR??? - Illegal appendage orbital velocity option: finvfsopt=     2\n"
              " ERR??? - Illegal influence matrix solver option: MTRXSOLVER=     2\n"
              " ERR??? - Illegal FS ode solver option: ODESOLVER=     3\n"
              " ERR??? - Illegal waterline drift debugging option: IWLDRIFT=     6\n"
              " ERR??? - Illegal tolerance for QBEM option: EPS_QBEM=  0.200000E+01\n"
              " ERR??? - Illegal unstructured geometry normal option: UGEOMNORM=     4\n"
              " ERR??? - Illegal steady IRF option: STEADYIRF=     2\n");
}

struct CheckCase {
    const char* what;
    // Read into ship 1 only, so no warnings about other ships appear.
    const char* block;
    // Errors expected from a count that starts at 0. Warnings such as the phase-file one print
    // text but add nothing.
    int nerr;
    std::string out;
};

// The case "every option at a limit" sets each option to the last accepted value at one end of its
// range. ICDMS 3 and ICDMS 1 fail with different messages. FOUT_STEP accepts -1 but refuses -2 and
// 0. FOUT_OPT accepts -69 and -1 but refuses -3. FSDIFFAC is checked only together with certain
// IFSDIF values: with IFSDIF 5, -0.5 is refused but -0.95 passes.
const CheckCase kChecks[] = {
    {"nothing given", "", 0, ""},
    {"every option at a limit", "BDVRTOPT -1\nICDMS 2\nICUTWL 3\nIGF 20\nLAYER 0\nSPEC_PHASEOPTION 4\n"
     "FOUT_STEP 1\nFOUT_OPT 2\nLOADEXTFOPT 13\nODESOLVER 4\nIWLDRIFT 5\nEPS_QBEM -1\n", 0, ""},
    {"disk storage option 3", "ICDMS 3\n", 1,
     "ERR??? - Illegal TGF influence function disk storage option: ICDMS=    3\n"},
    {"output step -1 passes", "FOUT_STEP -1\n", 0, ""},
    {"output step -2", "FOUT_STEP -2\n", 1,
     " ERR??? - Illegal principal file output frequency: FOUT_STEP=    -2\n"},
    {"format option -69 passes", "FOUT_OPT -69\n", 0, ""},
    {"format option -1 passes", "FOUT_OPT -1\n", 0, ""},
    {"load option 12 passes", "LOADEXTFOPT 12\n", 0, ""},
    {"load option 14", "LOADEXTFOPT 14\n", 1,
     " ERR??? - Illegal option for non-pressure forces in load calculation: LOADEXTFOPT=    14\n"},
    {"blending factor without IFSDIF passes", "FSDIFFAC 1.5\n", 0, ""},
    {"blending factor with IFSDIF 6 passes", "IFSDIF 6\nFSDIFFAC 1.5\n", 0, ""},
    {"blending factor with IFSDIF 5", "IFSDIF 5\nFSDIFFAC -0.5\n", 1,
     " ERR??? - Illegal blending factor for FS differencing:FSDIFFAC= -0.500000E+00\n"},
    {"blending factor below -0.9 not tested", "IFSDIF 5\nFSDIFFAC -0.95\n", 0, ""},
    {"QBEM tolerance 0 passes", "EPS_QBEM 0\n", 0, ""},
    {"phase file ignored", "SPEC_PHASEOPTION 4\nSPEC_PHASEFILE phases.dat\n", 0,
     " WRN??? - An input phase angle file has been specified via SPEC_PHASEFILE\n"
     "          but SPEC_PHASEOPTION has been set to use the pseudo-random\n"
     "          number generator - the phase file will be ignored\n"},
};

TEST(CHKOPTIONS, Cases) {
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.what);
        INITOPTIONS();
        // ASSERT rather than EXPECT: a block the reader refused would make the check results
        // meaningless.
        ASSERT_EQ(read_options(1, c.block), 0);
        core::UnitCapture console(6);
        int nerr = 0;
        CHKOPTIONS(6, nerr);
        EXPECT_EQ(nerr, c.nerr);
        EXPECT_EQ(console.text(), c.out);
    }
}

// --- defaults ----------------------------------------------------------------------------

using Value = std::variant<int, float, std::string>;

// Every field after the defaults of an input without options (MIXED 0); per-ship fields
// and arrays hold the value in every element.
const std::map<std::string, Value> kDefaults = {
    {"NVHULL", -1}, {"WSAREA", -1.0f}, {"DWL", -1.0f}, {"DWB", -1.0f}, {"DWT", -1.0f},
    {"PHASEM", 0.0f}, {"RUDXFLWRECV", 1.0f}, {"RUDXFLWRECR", 1.0f}, {"HYDR_XG", 0.0f},
    {"THEAD", 0.0f}, {"RTHRUST", 0.0f}, {"IRTHRUST", 0}, {"NOPTIONS", 0},
    {"BDVRTOPT", 2}, {"DZSPRNG", 0.0f}, {"CRANE_FILE", ""}, {"IACCOPT", 1}, {"ICDMS", 2},
    {"ICULPN", 0}, {"ICUTWL", 0}, {"IDWL", 1}, {"IDYNA", -1}, {"IEKZOPT", 1}, {"IFSCNTOPT", 0},
    {"IFSDIF", 5}, {"FSDIFFAC", 0.5f}, {"IFSELLOPT", 3}, {"IGF", 1}, {"IGMMATCH", 0},
    {"IPDIF", 1}, {"LAYER", 1}, {"MBEG", 600}, {"NLFRC", 1}, {"NLFS", 0}, {"BEACHOPT", 1},
    {"BEACHRAD", -1.0f}, {"BEACHAMP", -1.0f}, {"MASSDISTOPT", -1}, {"LOADCALCOPT", 1},
    {"LOADEXTFOPT", 1}, {"HYPBOPT", 1}, {"HYPBGEOM", ""}, {"HYPBCHINE", 10.0f},
    {"HYPBCUT", 50}, {"FBEAMCUTS", ""}, {"FINVFSOPT", 1}, {"MTRXSOLVER", 0},
    {"DEBUG_PFFT", -1}, {"NNL", -1}, {"NNW", -1}, {"NND", -1}, {"XBGRID", -1.0f},
    {"YBGRID", -1.0f}, {"ZBGRID", -1.0f}, {"XBGRIDC", -69.69f}, {"YBGRIDC", -69.69f},
    {"ZBGRIDC", -69.69f}, {"DNEAR", -1.0f}, {"PFFT_TOL", -1.0f}, {"SMOOTHOPT", 0},
    {"SPEC_CUTOFF", 0.001f}, {"SPEC_FREQ1", 0.0f}, {"SPEC_FREQ2", 0.0f}, {"SPEC_DISTOPT", 0},
    {"SPEC_SPREADOPT", 1}, {"SPEC_PHASEOPTION", 4}, {"SPEC_PHASEFILE", ""},
    {"FORCE_HISTORY_FILE", ""}, {"FORCE_HISTORY_OPT", 0}, {"FAUXOUT", "zema"}, {"LFAUXOUT", 4},
    {"FOUT_STEP", 1}, {"FOUT_OPT", 0}, {"MOTION_FILE", "mot.dat"}, {"MOTION_SHIFT", 0.0f},
    {"MPIOPT", 0}, {"ROLL_MAX", 90.0f}, {"ROLL_MIN", -90.0f}, {"PITCH_MAX", 90.0f},
    {"PITCH_MIN", -90.0f}, {"ODESOLVER", 1}, {"IWLDRIFT", 0}, {"UGEOMNORM", 1},
    {"MAXIRFSTI", 0}, {"STEADYIRF", 1}, {"DEBUG1", 0}, {"DEBUG2", 0}, {"DEBUG3", 0},
    {"DEBUG4", 0}, {"DEBUG5", 0}, {"DEBUG_BEAM", 0}, {"EPS_QBEM", 1.0e-4f}, {"ADDMASS", 0.0f},
    {"GM", 0.0f}, {"POUTVELOPT", 0}, {"GZFILE", ""},
};

// Walks every field that test::fields exposes. A field with no entry in kDefaults fails the
// ASSERT, so a field added to OPTIONS_DATA needs an entry here. Each entry must hold the
// alternative that matches the field's pointer. Writing -1.0f for an int field such as NVHULL
// makes std::get throw std::bad_variant_access.
void expect_defaults(OPTIONS_DATA& d) {
    for (const test::Field& f : test::fields(d)) {
        // Names the field and its element in a failure, because arrays and per-ship fields share
        // one name in kDefaults.
        SCOPED_TRACE(test::field_id(f));
        const auto e = kDefaults.find(f.name);
        ASSERT_NE(e, kDefaults.end());
        if (f.i) {
            // Per-ship and array fields appear once per element, and every element is compared
            // with the same value.
            EXPECT_EQ(*f.i, std::get<int>(e->second));
        }
        if (f.r) {
            EXPECT_EQ(*f.r, std::get<float>(e->second));
        }
        if (f.t) {
            EXPECT_EQ(*f.t, std::get<std::string>(e->second));
        }
    }
}

TEST(OPTIONS_DEFAULTS, InputWithoutOptions) {
    INITOPTIONS();
    // Mixed 0 and a 0 second argument stand for an input without OPTIONS blocks; this is the state
    // kDefaults was written for.
    OPTIONS_DEFAULTS(0, 0);
    expect_defaults(options_data());
    // Running the defaults twice must leave the same values, so no default may be derived from a
    // value the first run already changed.
    OPTIONS_DEFAULTS(0, 0);  // a second run changes nothing
    expect_defaults(options_data());
}

TEST(OPTIONS_DEFAULTS, EmptyBlock) {
    INITOPTIONS();
    // A block with one blank line leaves every field unset, yet the block is still counted.
    ASSERT_EQ(read_options(1, " \n"), 0);
    OPTIONS_DATA& d = options_data();
    // kDefaults expects 0 in every NOPTIONS element, so the count made by the read is cleared
    // before comparing.
    d.NOPTIONS[0] = 0;  // the block was counted
    // Different arguments, yet the same table still applies, since only mixed ±4 changes a
    // default, as the next test shows.
    OPTIONS_DEFAULTS(2, 1);
    expect_defaults(d);
}

TEST(OPTIONS_DEFAULTS, FreeSurfaceMatchingFollowsTheFormulation) {
    // Both signs of 4 are tried, plus two other values, to show that only an absolute value of 4
    // selects matching option 1.
    for (int mixed : {-4, 4, 3, 0}) {
        INITOPTIONS();
        OPTIONS_DEFAULTS(mixed, 0);
        EXPECT_EQ(options_data().IGMMATCH, (mixed == 4 || mixed == -4) ? 1 : 0) << mixed;
    }
}

struct DefaultCase {
    const char* what;
    // Read into ship 1 before OPTIONS_DEFAULTS(0, 0), so the check sees a given value after the
    // defaults have run over it.
    const char* block;
    std::function<void(const OPTIONS_DATA&)> check;
};

const DefaultCase kDefaultCases[] = {
    {"blending factor kept", "FSDIFFAC 1.5\n",
     [](const OPTIONS_DATA& d) {
         // FSDIFFAC is kept together with the default IFSDIF 5, even though CHKOPTIONS would test
         // it against that option.
         EXPECT_EQ(d.IFSDIF, 5);
         EXPECT_EQ(d.FSDIFFAC, 1.5f);
     }},
    {"QBEM tolerance 0", "EPS_QBEM 0\n", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.EPS_QBEM, 1.0e-4f); }},
    {"phase file chooses option 2", "SPEC_PHASEFILE ph.dat\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.SPEC_PHASEOPTION, 2); }},
    {"matching option 2 moves IDWL", "IGMMATCH 2\nIDWL 1\n", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.IDWL, 0); }},
    {"roll minimum from maximum", "ROLL_MAX 60\n", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.ROLL_MIN, -60.0f); }},
    {"pitch minimum from maximum", "PITCH_LIMIT 15\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.PITCH_MIN, -15.0f); }},
    {"negative rectification", "RUDXFLWRECV -0.5\nRUDXFLWRECR 0\n",
     [](const OPTIONS_DATA& d) {
         EXPECT_EQ(d.RUDXFLWRECV[0], 1.0f);
         EXPECT_EQ(d.RUDXFLWRECR[0], 0.0f);
     }},
    {"motion shift kept", "MOTION_SHIFT 1 -69.69 2\n",
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.MOTION_SHIFT, (std::array<float, 3>{1.0f, -69.69f, 2.0f})); }},
    {"format option -69 given", "FOUT_OPT -69\n", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.FOUT_OPT, 0); }},
    {"spectrum frequencies", "SPEC_FREQ1 -2\nSPEC_FREQ2 3\nSPEC_CUTOFF -0.5\n",
     [](const OPTIONS_DATA& d) {
         EXPECT_EQ(d.SPEC_FREQ1, 0.0f);
         EXPECT_EQ(d.SPEC_FREQ2, 3.0f);
         EXPECT_EQ(d.SPEC_CUTOFF, 0.001f);
     }},
    {"root name length", "FAUXOUT run 7\n",
     [](const OPTIONS_DATA& d) {
         // The root name keeps its inner blank, and LFAUXOUT counts it: "run 7" has 5 characters.
         EXPECT_EQ(d.FAUXOUT, "run 7");
         EXPECT_EQ(d.LFAUXOUT, 5);
     }},
    {"thrust point read", "RTHRUST 1 2 3\n", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.IRTHRUST[0], 1); }},
    {"chine angle 0", "HYPBCHINE 0\n", [](const OPTIONS_DATA& d) { EXPECT_EQ(d.HYPBCHINE, 10.0f); }},
    {"given values stay", "MBEG 5\nNLFRC 0\nGM 2\nDZSPRNG -1\n",
     [](const OPTIONS_DATA& d) {
         EXPECT_EQ(d.MBEG, 5);
         EXPECT_EQ(d.NLFRC, 0);
         EXPECT_EQ(d.GM, 2.0f);
         // DZSPRNG -1 is a valid given value, not a marker, so it passes through unchanged.
         EXPECT_EQ(d.DZSPRNG, -1.0f);
     }},
};

TEST(OPTIONS_DEFAULTS, Cases) {
    for (const DefaultCase& c : kDefaultCases) {
        SCOPED_TRACE(c.what);
        INITOPTIONS();
        ASSERT_EQ(read_options(1, c.block), 0);
        OPTIONS_DEFAULTS(0, 0);
        c.check(options_data());
    }
}

// --- echo --------------------------------------------------------------------------------

struct EchoCase {
    const char* what;
    // Blocks are read in the listed order before the echo; an empty list means the echo sees only
    // INITOPTIONS state.
    std::vector<std::pair<int, const char*>> blocks;  // ship, block
    int ship;
    // Passed on to ECHOOPTIONS. In the cases shown, a nonzero value prints the header even when no
    // option follows.
    int instance;
    std::string out;
};

// Run-wide options such as GM and IDYNA are echoed only for ship 1; other ships echo only their
// own fields. Each field decides by its own test whether it was given. RUDXFLWRECV 0 is echoed,
// but WSAREA 0 and THEAD -10 are not. FSDIFFAC -0.9 and EPS_QBEM -0.5 are echoed, while -0.95,
// -1.0 and FOUT_STEP -1 are not. Values near -69.69 are not echoed, though -69.67 is. Added-mass
// entries come out column by column, so ADDMASS21 precedes ADDMASS12.
const EchoCase kEchoes[] = {
    {"nothing given", {}, 1, 0, ""},
    {"nothing given, head asked for", {}, 1, 1, OPTIONS_HEAD},
    {"one option", {{1, "GM 1.5\n"}}, 1, 0,
     OPTIONS_HEAD + "!GM - GM value for ODE-style calculation\nGM   1.50000    \n"},
    {"one option of the run, ship 2", {{1, "GM 1.5\n"}}, 2, 0, ""},
    {"ship 2 only its own options", {{2, "THEAD 45\n"}, {1, "IDYNA 2\n"}}, 2, 0,
     OPTIONS_HEAD + "!THEAD - Target heading angle for course keeping autopilot control\n"
            "THEAD   45.0000    \n"},
    {"sign tests", {{1, "WSAREA 0\nRUDXFLWRECV 0\nTHEAD -10\n"}}, 1, 0,
     OPTIONS_HEAD + "!RUDXFLWRECV - Rudder crossflow rectification coefficient for sway velocity\n"
            "RUDXFLWRECV   0.00000    \n"},
    {"range tests", {{1, "FSDIFFAC -0.9\nEPS_QBEM -0.5\n"}}, 1, 0,
     OPTIONS_HEAD + "!FSDIFFAC - Blending factor for hybrid FS Derivative calculation\n"
            "FSDIFFAC -0.900000    \n"
            "!EPS_QBEM  - Tolerance for QBEM\n"
            "EPS_QBEM -0.500000    \n"},
    {"outside the range tests", {{1, "FSDIFFAC -0.95\nEPS_QBEM -1.0\nFOUT_STEP -1\n"}}, 1, 0, ""},
    {"format option -1", {{1, "FOUT_OPT -1\n"}}, 1, 0,
     OPTIONS_HEAD + "!FOUT_OPT - Format option for principal output file FOUT\nFOUT_OPT   -1\n"},
    {"near the sentinel", {{1, "DZSPRNG -69.685\nGM -69.67\n"}}, 1, 0,
     OPTIONS_HEAD + "!GM - GM value for ODE-style calculation\nGM  -69.6700    \n"},
    {"motion shift, all three", {{1, "MOTION_SHIFT 1.5 -69.69 -69.69\n"}}, 1, 0,
     OPTIONS_HEAD + "!MOTION_SHIFT - Reference/constraint point for prescribed motion wrt CG\n"
            "MOTION_SHIFT   1.50000      -69.6900      -69.6900    \n"},
    {"added mass column by column", {{1, "ADDMASS12 1\nADDMASS21 2\n"}}, 1, 0,
     OPTIONS_HEAD + "!ADDMASS21 - added mass for HS+FK calculation\nADDMASS21   2.00000    \n"
            "!ADDMASS12 - added mass for HS+FK calculation\nADDMASS12   1.00000    \n"},
    {"two comment lines", {{1, "LOADEXTFOPT 2\nHYDR_XG 0.5\n"}}, 1, 0,
     OPTIONS_HEAD + "!HYDR_XG - Non-dimensional distance from origin for hydrodynamic\n"
            "!          derivatives to center of gravity, positive forward\n"
            "HYDR_XG  0.500000    \n"
            "!LOADEXTFOPT  - Option for including external (non-pressure) forces in\n"
            "!               sectional load calculation\n"
            "LOADEXTFOPT    2\n"},
    {"integer filling its field", {{1, "MAXIRFSTI 12345\n"}}, 1, 0,
     OPTIONS_HEAD + "!MAXIRFSTI  - Max base convolution length for IRF response\nMAXIRFSTI12345\n"},
    {"integer too wide", {{1, "MAXIRFSTI 123456\n"}}, 1, 0,
     OPTIONS_HEAD + "!MAXIRFSTI  - Max base convolution length for IRF response\nMAXIRFSTI*****\n"},
    {"file name of one character", {{1, "GZFILE x\n"}}, 1, 0,
     OPTIONS_HEAD + "!GZFILE - GZ curve file name for ODE-sytle calculation\nGZFILE x\n"},
    {"exponent form", {{1, "GM 1234567\nDZSPRNG 0.05\n"}}, 1, 0,
     OPTIONS_HEAD + "!DZSPRNG  - vertical shift of spring application point from CG\n"
            "DZSPRNG  0.500000E-01\n"
            "!GM - GM value for ODE-style calculation\nGM  0.123457E+07\n"},
    {"thrust point as read", {{1, "RTHRUST 1 2\n"}}, 1, 0,
     OPTIONS_HEAD + "!RTHRUST - Thrust application point (THRUST=1-4)\n"
            "RTHRUST   1.00000       2.00000       0.00000    \n"},
};

TEST(ECHOOPTIONS, Cases) {
    for (const EchoCase& c : kEchoes) {
        SCOPED_TRACE(c.what);
        INITOPTIONS();
        {
            // The braces end this capture before the echo, so read messages never mix with the
            // echoed text.
            core::UnitCapture console(6);  // missing values of a case are not its point
            for (const auto& [ship, block] : c.blocks) read_options(ship, block);
        }
        // Compared exactly. Real values use g14.6: 0.05 (below 0.1) and 1234567 (at or above 1e6)
        // switch to the E form. An integer needing six digits overflows i5 and prints asterisks.
        EXPECT_EQ(echo_options(c.ship, c.instance), c.out);
    }
}

// Every keyword with a value that passes its given test; aliases where the reader has
// them. Values need all six significant digits of the echo.
const char* const kShip1Block =
    "NVHULL 2\nWSAREA 2345.678\nDWL 120.5\nDWB 20.25\nDWT 6.125\nPHASEM1 10.5\n"
    "PHASEM2 -20.25\nPHASEM3 30\nPHASEM4 -45.5\nPHASEM5 0.0001234567\nPHASEM6 1234567.8\n"
    "RUDXFLWRECV 0.0\nRUDXFLWRECR 0.75\nHYDR_XG -0.05\nTHEAD 270.125\nRTHRUST -50.0 1.5 -4.0\n"
    "BDVRTOPT 1\nDZSPRNG -2.5\nCRANE_FILE Crane Input.dat\nIACCOPT 2\nIASYM 1\nICDMS 0\n"
    "ICULPN 1\nICUTWL 3\nIDWL 2\nIDYNA 4\nIEKZOPT 0\nIFSCNTOPT 2\nIFSDIF 6\nFSDIFFAC 0.35\n"
    "IFSELLOPT 1\nIGF 12\nIGMMATCH 2\nIPDIF 3\nLAYER 4\nMBEG 1200\nNLF 3\nNLFS 2\nBEACHOPT 2\n"
    "BEACHRAD 15.5\nBEACHAMP 0.25\nMASSDISTOPT 3\nLOADCALCOPT 0\nLOADEXTFOPT 12\nHYPBOPT 2\n"
    "HYPBGEOM cuts.geo\nHYPBCHINE 12.5\nHYPBCUT 75\nFBEAMCUTS beam.cut\nFINVFSOPT 0\n"
    "MTRXSOLVER 1\nDEBUGPFFT 7\nNNL0 64\nNNW0 32\nNND 16\nXBGRID 300.5\nYBGRID 80.25\n"
    "ZBGRID 40.125\nXBGRIDC 12.5\nYBGRIDC -0.5\nZBGRIDC -3.0\nDNEAR 2.0\nPFFTTOL 1e-5\n"
    "SMOOTHOPT 2\nSPEC_CUTOFF 0.0125\nSPEC_FREQ1 0.25\nSPEC_FREQ2 3.75\nSPEC_DISTOPT 3\n"
    "SPEC_SPREADOPT 2\nSPEC_PHASEOPT 1\nSPEC_PHASEFILE phases.txt\n"
    "FORCE_HISTORY_FILE forces.out\nFORCE_HISTORY_OPTION 2\nFAUXOUT run42\nFOUT_STEP 5\n"
    "FOUT_OPT -2\nMOTION_FILE motion.dat\nMOTION_SHIFT 0 1.25 -2.5\nMPIOPT 1\nROLL_LIMIT 60\n"
    "ROLL_MININUM -55.5\nPITCH_MAXIMUM 25\nPITCH_MIN -20\nODESOLVER 4\nIWLDRIFT 5\n"
    "UGEOMNORM 3\nMAXIRFSTI 9999\nSTEADYIRF 0\nDEBUG1 11\nDEBUG2 12\nDEBUG3 13\nDEBUG4 14\n"
    "DEBUG5 -15\nDEBUG_BEAM 16\nEPS_QBEM 1e-3\nADDMASS11 1000\nADDMASS21 -3.5\n"
    "ADDMASS12 -3.5e-8\nADDMASS66 98765.4321\nGM 1.75\nPOUTVELOPT 1\nGZFILE gz curve.dat\n";
// Ship 2 carries only per-ship keywords, since its run-wide options would be ignored and would not
// be echoed.
const char* const kShip2Block =
    "NVHULL 1\nWSAREA 900\nDWL 80\nDWB 12\nDWT 3.5\nPHASEM1 1\nPHASEM2 2\nPHASEM3 3\n"
    "PHASEM4 4\nPHASEM5 5\nPHASEM6 6\nRUDXFLWRECV 1.5\nRUDXFLWRECR 2.5\nHYDR_XG 0.1\n"
    "THEAD 45\nRTHRUST 1 2 3\n";
// A partial block: ship 3's other per-ship fields keep their INITOPTIONS values, and the round
// trip must leave them that way.
const char* const kShip3Block = "NVHULL 3\nDWT 4.5\nPHASEM6 -30\n";

TEST(ECHOOPTIONS, ReadsBackAsTheSameOptions) {
    // A single INITOPTIONS before the three reads; a second call later gives the round trip a
    // clean start.
    INITOPTIONS();
    ASSERT_EQ(read_options(1, kShip1Block), 0);
    ASSERT_EQ(read_options(2, kShip2Block), 0);
    ASSERT_EQ(read_options(3, kShip3Block), 0);
    // A value copy of the whole state, taken before INITOPTIONS wipes the shared data.
    OPTIONS_DATA original = options_data();
    // Each echo is taken per ship, because each ship echoes a different set of fields.
    const std::string echoes[] = {echo_options(1, 0), echo_options(2, 0), echo_options(3, 0)};

    INITOPTIONS();
    for (int ship = 1; ship <= 3; ++ship) {
        // The echo as the output-file reader hands it over: a copy without comments.
        test::open_text(BLOCK_UNIT, echoes[ship - 1]);
        // The reader under test takes its input from the scratch copy on IN_UNIT.
        core::CopyToScratch(BLOCK_UNIT, 0, test::IN_UNIT);
        core::close(BLOCK_UNIT);
        core::UnitCapture console(6);
        // Preset to a nonzero value, so a READMODULES call that never sets ierr cannot pass.
        int ierr = 9;
        // The reader receives the same ship index as the echo, so per-ship values go back to the
        // same elements.
        READMODULES(test::IN_UNIT, test::SCRATCH_UNIT, 6, 0, ship, 1, 2, ierr);
        // No console text: each echoed keyword must be recognised and complete when read again.
        EXPECT_EQ(console.text(), "");
        EXPECT_EQ(ierr, 0);
        core::close(test::IN_UNIT);
    }

    // Both lists come from test::fields, so element k of each names the same field and element.
    // The size check guards that pairing.
    std::vector<test::Field> want = test::fields(original);
    std::vector<test::Field> got = test::fields(options_data());
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(test::field_id(want[k]));
        // Block counts are left out of the comparison.
        if (want[k].name == "NOPTIONS") continue;
        if (want[k].i) {
            EXPECT_EQ(*got[k].i, *want[k].i);
        }
        if (want[k].t) {
            EXPECT_EQ(*got[k].t, *want[k].t);
        }
        if (want[k].r) {
            // Six significant digits round by at most half a unit in the sixth digit, which is
            // 5e-6 of the value. For example, 1234567.8 becomes 1234570, off by 2.2 against an
            // allowance of about 6.2. A field that is 0 must come back exactly 0.
            EXPECT_NEAR(*got[k].r, *want[k].r, 5e-6 * std::fabs(*want[k].r));
        }
    }
    // The round trip is not a copy: these were rounded to six digits.
    EXPECT_EQ(options_data().PHASEM[0][5], 1234570.0f);
    // 98765.4321 was echoed as 98765.4 and read back as that number.
    EXPECT_EQ(options_data().ADDMASS[5][5], 98765.4f);
}

// --- scaling and transform ---------------------------------------------------------------

TEST(NDIMOPTIONS, AgainstIndependentReference) {
    // Each fixture line starts with a tag. SCALES holds the six NDIMOPTIONS arguments. S1, S2 and
    // R give one ship's shift vectors or rotation. BLOCK lines are joined into one block per ship.
    // EXPECT gives a field name, ship or row, component and expected value.
    std::istringstream in(test::fixture("options_ndim.txt"));
    int first = 0;
    float rho = 0, g = 0, len = 0, angscale = 0, angfac = 0;
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    std::map<int, std::string> blocks;
    std::map<std::string, double> expect;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        int ship = 0;
        if (tag == "SCALES") l >> first >> rho >> g >> len >> angscale >> angfac;
        // Ship numbers in the fixture are one-based, matching the reader's ship index.
        if (tag == "S1") l >> ship >> s1[ship - 1][0] >> s1[ship - 1][1] >> s1[ship - 1][2];
        if (tag == "S2") l >> ship >> s2[ship - 1][0] >> s2[ship - 1][1] >> s2[ship - 1][2];
        if (tag == "R") {
            l >> ship;
            // The nine values fill the rotation one column at a time, the same layout
            // RotationColumnByColumn relies on.
            for (auto& column : r[ship - 1])
                for (float& x : column) l >> x;
        }
        if (tag == "BLOCK") {
            l >> ship;
            std::string rest;
            std::getline(l, rest);
            // The rest of the line keeps its leading blank after the ship number; the reader skips
            // leading blanks.
            blocks[ship] += rest + "\n";
        }
        if (tag == "EXPECT") {
            std::string name;
            int s = 0, c = 0;
            double v = 0;
            l >> name >> s >> c >> v;
            // The key is built to match test::field_id, which the comparison loop looks up, so
            // both must format name, ship and component the same way.
            expect[name + " " + std::to_string(s) + " " + std::to_string(c)] = v;
        }
    }
    // This guards against a truncated or altered fixture before anything is computed.
    ASSERT_EQ(expect.size(), 112u);

    INITOPTIONS();
    for (const auto& [ship, block] : blocks) ASSERT_EQ(read_options(ship, block), 0);
    // Scaling runs before the transform, and the expected values assume that order.
    NDIMOPTIONS(first, rho, g, len, angscale, angfac);
    TRNOPTIONS(s1, r, s2);

    int compared = 0;
    for (const test::Field& f : test::fields(options_data())) {
        // Fields without an expectation are skipped. The count check afterwards catches any
        // expectation that matched no field.
        const auto e = expect.find(test::field_id(f));
        if (e == expect.end()) continue;
        SCOPED_TRACE(e->first);
        ASSERT_NE(f.r, nullptr);
        // The 1e-12 term keeps a zero expectation from demanding an exact float zero.
        EXPECT_NEAR(*f.r, e->second, 1e-6 * std::fabs(e->second) + 1e-12);
        ++compared;
    }
    // Equal to the number of parsed expectations, so every fixture entry was checked exactly once.
    EXPECT_EQ(compared, 112);
}

struct ScaleCase {
    const char* what;
    const char* block;
    // Only length, gravity and the angle factor vary; the density and the other scale are fixed in
    // the test loop.
    float len, grav, angfac;
    std::function<void(const OPTIONS_DATA&)> check;
};

// Frequencies are multiplied by sqrt(L/g): 1.0 * sqrt(100 / 9.81) = 3.1928. With L = g the factor
// is exactly 1. Given lengths are divided by L (2 / 4 = 0.5), while fields still at -69.69 are
// left alone. Angles are divided by the angle factor: 90 / (180 / pi) = pi / 2.
const ScaleCase kScales[] = {
    {"spectrum frequency", "SPEC_FREQ1 1.0\n", 100.0f, 9.81f, 57.29578f,
     [](const OPTIONS_DATA& d) { EXPECT_NEAR(d.SPEC_FREQ1, 3.19275f, 2e-5f); }},
    {"spectrum frequency with L = g", "SPEC_FREQ1 1.0\n", 9.81f, 9.81f, 57.29578f,
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.SPEC_FREQ1, 1.0f); }},
    {"lengths when given", "DZSPRNG 2.0\nGM 3.0\nXBGRIDC 1\nZBGRIDC -2\n", 4.0f, 9.81f, 57.29578f,
     [](const OPTIONS_DATA& d) {
         EXPECT_EQ(d.DZSPRNG, 0.5f);
         EXPECT_EQ(d.GM, 0.75f);
         EXPECT_EQ(d.XBGRIDC, 0.25f);
         EXPECT_EQ(d.YBGRIDC, -69.69f);
         EXPECT_EQ(d.ZBGRIDC, -0.5f);
     }},
    {"lengths not given stay", "", 4.0f, 9.81f, 57.29578f,
     [](const OPTIONS_DATA& d) {
         EXPECT_EQ(d.DZSPRNG, -69.69f);
         EXPECT_EQ(d.GM, -69.69f);
         EXPECT_EQ(d.MOTION_SHIFT[1], -69.69f);
         // XBGRID still holds the INITOPTIONS -1, which is divided like a given value: -1 / 4 =
         // -0.25.
         EXPECT_EQ(d.XBGRID, -0.25f);  // divided whatever it holds
     }},
    {"motion shift with a first component 0", "MOTION_SHIFT 0 1 2\n", 2.0f, 9.81f, 57.29578f,
     [](const OPTIONS_DATA& d) { EXPECT_EQ(d.MOTION_SHIFT, (std::array<float, 3>{0.0f, 0.5f, 1.0f})); }},
    {"phase in degrees to radians", "PHASEM1 90\n", 1.0f, 9.81f, static_cast<float>(180.0 / M_PI),
     [](const OPTIONS_DATA& d) { EXPECT_NEAR(d.PHASEM[0][0], M_PI / 2, 1e-6); }},
    {"thrust points of every ship", "", 2.0f, 9.81f, 57.29578f,
     [](const OPTIONS_DATA& d) {
         // Ship 2's point read as 8 -2 1 is halved, so scaling covers every ship's thrust point,
         // not only ship 1's.
         EXPECT_EQ(d.RTHRUST[1], (std::array<float, 3>{4.0f, -1.0f, 0.5f}));
         EXPECT_EQ(d.RTHRUST[0], (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
     }},
};

TEST(NDIMOPTIONS, Cases) {
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.what);
        INITOPTIONS();
        ASSERT_EQ(read_options(1, c.block), 0);
        // Every case also reads a thrust point for ship 2; only the thrust-point case checks it.
        ASSERT_EQ(read_options(2, "RTHRUST 8 -2 1\n"), 0);
        NDIMOPTIONS(0, 1025.0f, c.grav, c.len, 1.0f, c.angfac);
        c.check(options_data());
    }
}

ShipRotations identity() {
    // Every ship gets its own rotation, each set to the 3x3 identity.
    ShipRotations r{};
    for (auto& m : r)
        for (int i = 0; i < 3; ++i) m[i][i] = 1.0f;
    return r;
}

TEST(TRNOPTIONS, OnlyThrustPointsThatWereRead) {
    INITOPTIONS();
    ASSERT_EQ(read_options(2, "RTHRUST 3 1 0\n"), 0);
    // This value is set directly, so IRTHRUST[0] stays 0 and the transform must leave it alone.
    options_data().RTHRUST[0] = {5.0f, 5.0f, 5.0f};  // not read for ship 1
    ShipVectors s1{}, s2{};
    for (auto& v : s1) v = {-1.0f, 0.0f, 0.0f};
    // With the identity rotation and s2 zero, a read point is shifted by s1: 3 + (-1) = 2 in x.
    TRNOPTIONS(s1, identity(), s2);
    EXPECT_EQ(options_data().RTHRUST[1], (std::array<float, 3>{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(options_data().RTHRUST[0], (std::array<float, 3>{5.0f, 5.0f, 5.0f}));
}

TEST(TRNOPTIONS, ShiftsThatCancelKeepThePoint) {
    INITOPTIONS();
    // Every ship reads the same point, so one expected value covers each element.
    for (int ship = 1; ship <= 3; ++ship) ASSERT_EQ(read_options(ship, "RTHRUST -7.5 2.25 0.5\n"), 0);
    ShipVectors s1{}, s2{};
    for (int k = 0; k < config::MAXDYN; ++k) {
        // s2 is the negative of s1 for every ship, so under the identity rotation the two shifts
        // cancel whatever order the transform applies them in.
        s1[k] = {1.5f, -2.0f, 0.25f * k};
        s2[k] = {-1.5f, 2.0f, -0.25f * k};
    }
    options_data().MOTION_SHIFT = {1.0f, 2.0f, 3.0f};
    TRNOPTIONS(s1, identity(), s2);
    for (int k = 0; k < config::MAXDYN; ++k)
        EXPECT_EQ(options_data().RTHRUST[k], (std::array<float, 3>{-7.5f, 2.25f, 0.5f}));
    // Unchanged under these cancelling shifts.
    EXPECT_EQ(options_data().MOTION_SHIFT, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
}

TEST(TRNOPTIONS, RotationColumnByColumn) {
    INITOPTIONS();
    ASSERT_EQ(read_options(1, "RTHRUST 1 0 0\n"), 0);
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    // The outer index is the column and the inner index the row: column 1 is (0, 1, 0), so R maps
    // x onto y.
    r[0] = {{{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};  // R(2,1) = 1
    TRNOPTIONS(s1, r, s2);
    // R times (1, 0, 0) picks out column 1, so the point becomes (0, 1, 0).
    EXPECT_EQ(options_data().RTHRUST[0], (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
}

}  // namespace
}  // namespace zeview::modules
