// Tests of the module block parser: NEXTMODULE's block syntax and READMODULES' messages,
// flags and calls in each mode. Expected texts are written by hand from the message
// tables of the parser (tests/data/modules/blocks_*.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "modules/modules.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "modules/module_test_util.hpp"

namespace zeview::modules {
namespace {

using test::ECHO_UNIT;
using test::IN_UNIT;
using test::SCRATCH_UNIT;

// The lines the scratch unit holds, from its start.
std::vector<std::string> scratch_lines() {
    // Rewinding before the loop reads from the first line, wherever the last write left the unit;
    // rewinding after it leaves the unit at its start again for the next call or check.
    core::rewind(SCRATCH_UNIT);
    std::vector<std::string> out;
    // Reading stops at any status other than IO_OK, whether end of file or a failed read, so an
    // empty scratch file gives an empty vector.
    std::string line;
    while (core::read_line(SCRATCH_UNIT, line) == core::IO_OK) out.push_back(line);
    core::rewind(SCRATCH_UNIT);
    return out;
}

// Each test gets a freshly opened scratch unit. TearDown closes that unit and the input unit, so
// tests that open IN_UNIT through open_text need not close it themselves.
class NextModule : public ::testing::Test {
protected:
    void SetUp() override {
        core::OpenRequest how;
        how.status = core::FileStatus::Scratch;
        // ASSERT ends the test here if the scratch file cannot be opened, so NEXTMODULE never runs
        // without it.
        ASSERT_EQ(core::open(SCRATCH_UNIT, how), core::IO_OK);
    }
    void TearDown() override {
        core::close(SCRATCH_UNIT);
        core::close(IN_UNIT);
    }
};

struct BlockCase {
    const char* what;
    const char* input;
    std::string name;                 // the name handed back
    // Every expected block ends in one line holding a single blank, written after the block's own
    // lines.
    std::vector<std::string> block;   // the scratch file after the call
};

// Names come back upper-cased, end at the first colon or at trailing blanks, and keep at most 20
// characters: "$abcdefghijklmnopqrstuvwxyz:" gives ABCDEFGHIJKLMNOPQRST. Data lines are copied as
// they stand until the next line whose first non-blank is a dollar, or until the end of input. A
// line holding only blanks, tabs or a carriage return is written as one blank.
const BlockCase kBlocks[] = {
    {"plain block", "$WIND:\n1 2\n3\n", "WIND", {"1 2", "3", " "}},
    {"lower case name", "$wind:\n1\n", "WIND", {"1", " "}},
    {"no colon", "$WIND\n1\n", "WIND", {"1", " "}},
    {"no colon, trailing blanks", "$WIND   \n1\n", "WIND", {"1", " "}},
    {"text after the colon is dropped", "$WIND: speed 20 knots\n1\n", "WIND", {"1", " "}},
    {"first colon ends the name", "$A:B:\n", "A", {" "}},
    {"blank after the dollar belongs to the name", "$ WIND:\n", " WIND", {" "}},
    {"blanks and tabs before the dollar", " \t $WIND:\n", "WIND", {" "}},
    {"lines before the first block skipped", "text\n  x $WIND:\n$GM:\n7\n", "GM", {"7", " "}},
    {"lone dollar is the blank name", "$\n1\n", "", {"1", " "}},
    {"dollar and colon is the blank name", "$:\n", "", {" "}},
    {"name cut to 20 characters", "$abcdefghijklmnopqrstuvwxyz:\n", "ABCDEFGHIJKLMNOPQRST", {" "}},
    {"last line of the input", "$WIND:", "WIND", {" "}},
    {"carriage returns dropped", "$WIND:\r\n1 2\r\n\r\n", "WIND", {"1 2", " ", " "}},
    {"blank and tab lines become one blank", "$WIND:\n   \n\t \n", "WIND", {" ", " ", " "}},
    {"dollar inside a line is data", "$WIND:\n a $ b\n", "WIND", {" a $ b", " "}},
    {"block ends before the next block", "$WIND:\n1\n  $GM:\n2\n", "WIND", {"1", " "}},
};

TEST_F(NextModule, BlockSyntax) {
    for (const BlockCase& c : kBlocks) {
        SCOPED_TRACE(c.what);
        // The same scratch unit serves every case, so each call must replace what the previous
        // case wrote.
        test::open_text(IN_UNIT, c.input);
        // These starting values must be overwritten by the call, so a result left untouched shows
        // up as a mismatch.
        std::string name = "old";
        int status = 99;
        // Unit 6 is the console unit that the other tests capture for messages.
        NEXTMODULE(IN_UNIT, SCRATCH_UNIT, 6, name, status);
        EXPECT_EQ(status, 0);
        // Trailing blanks are cut before comparing. For an all-blank or empty name,
        // find_last_not_of gives npos, npos + 1 wraps to 0, and substr(0, 0) yields "", which
        // matches the blank-name cases.
        EXPECT_EQ(name.substr(0, name.find_last_not_of(' ') + 1), c.name);
        EXPECT_EQ(scratch_lines(), c.block);
    }
}

TEST_F(NextModule, NoBlockIsTheEndOfInputWithoutMessage) {
    // The last line has a dollar, but not as its first non-blank character, so no line starts a
    // block.
    test::open_text(IN_UNIT, "control data\n 1 2 3\nno dollar here $\n");
    core::UnitCapture console(6);
    std::string name;
    int status = 0;
    NEXTMODULE(IN_UNIT, SCRATCH_UNIT, 6, name, status);
    EXPECT_EQ(status, -1);
    // Reaching the end without finding a block gives status -1 and writes nothing to the console.
    EXPECT_EQ(console.text(), "");
}

TEST_F(NextModule, NextCallFindsTheFollowingBlockThenTheEnd) {
    test::open_text(IN_UNIT, "$WIND:\n1\n2\n3\n$GM:\n4\n");
    std::string name;
    int status = 0;
    // Each call goes on from where the previous one left the input. The first call stops at the
    // $GM: line, the second starts its block there, and the third, at the end of input, gives -1.
    NEXTMODULE(IN_UNIT, SCRATCH_UNIT, 6, name, status);
    EXPECT_EQ(name, "WIND");
    NEXTMODULE(IN_UNIT, SCRATCH_UNIT, 6, name, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name, "GM");
    // The shorter block replaced the longer one.
    EXPECT_EQ(scratch_lines(), (std::vector<std::string>{"4", " "}));
    NEXTMODULE(IN_UNIT, SCRATCH_UNIT, 6, name, status);
    EXPECT_EQ(status, -1);
}

// A line past the 256 characters of the buffer is kept whole: a file name at its end would
// otherwise name another file.
TEST_F(NextModule, LongLineKeptWhole) {
    const std::string longline(300, 'x');
    // The 300-character name is cut to 20 characters, while the 300-character data line is copied
    // unchanged.
    test::open_text(IN_UNIT, "$" + std::string(300, 'N') + ":\n" + longline + "\n");
    std::string name;
    int status = 0;
    NEXTMODULE(IN_UNIT, SCRATCH_UNIT, 6, name, status);
    EXPECT_EQ(name, std::string(20, 'N'));
    EXPECT_EQ(scratch_lines(), (std::vector<std::string>{longline, " "}));
}

// --- READMODULES over the synthetic input, with recording modules ------------------------

class ReadModules : public ::testing::Test {
protected:
    // READMODULES opens and closes the scratch unit itself, which run checks after each call, so
    // only the input unit is closed here.
    void TearDown() override { core::close(IN_UNIT); }

    // Runs the parser over blocks.inp with every module recording its calls.
    std::string run(int mode, int echounit, int& ierr) {
        // record_calls makes every module append one line per call to log, followed by the lines
        // of its block between bars.
        test::TableGuard guard;
        test::record_calls(log);
        // MANEUVERING's stage-two call is replaced so that the log records only how many units it
        // got, and only when they are distinct and all within 10 to 99; otherwise it records 0.
        // For example, units {12, 40} log units=2 and {12, 12} log units=0, so the expected text
        // holds whichever free unit numbers are picked.
        find_module("MANEUVERING")->ops.stage2 = [this](std::span<const int> units, int msg,
                                                         int ship, int& status) {
            std::vector<int> u(units.begin(), units.end());
            // After sorting, equal units sit side by side for adjacent_find, and front and back
            // are the smallest and largest.
            std::sort(u.begin(), u.end());
            const bool distinct = std::adjacent_find(u.begin(), u.end()) == u.end();
            const bool pooled = u.front() >= 10 && u.back() <= 99;
            log.push_back("STAGE2 MANEUVERING units=" +
                          std::to_string(distinct && pooled ? u.size() : 0) + " msg=" +
                          std::to_string(msg) + " ship=" + std::to_string(ship) +
                          " status=" + std::to_string(status));
        };
        test::open_text(IN_UNIT, test::fixture("blocks.inp"));
        core::UnitCapture console(6);
        // Starting at 99 makes a call that never sets ierr visible.
        ierr = 99;
        // The two 1s are the ship index and the limit flag, as the log in
        // ShipIndexAndLimitFlagPassedOn shows.
        READMODULES(IN_UNIT, SCRATCH_UNIT, 6, echounit, 1, 1, mode, ierr);
        // READMODULES must have closed the scratch unit before returning.
        EXPECT_FALSE(core::is_open(SCRATCH_UNIT));
        return console.text();
    }

    std::vector<std::string> log;
};

TEST_F(ReadModules, ConsoleOutputOfEachMode) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        log.clear();
        int ierr = 0;
        const std::string out = run(mode, ECHO_UNIT, ierr);
        EXPECT_EQ(out, test::fixture("blocks_mode" + std::to_string(mode) + ".txt"));
        // For blocks.inp, only mode 0 returns ierr 1; modes 1 and 2 report only through the
        // console text.
        EXPECT_EQ(ierr, mode == 0 ? 1 : 0);
        // The same modules are called with the same blocks in every mode.
        EXPECT_EQ(log, test::lines_of(test::fixture("blocks_calls.txt")));
    }
}

TEST_F(ReadModules, NoEchoWithoutEchoUnit) {
    int ierr = 0;
    // Echo unit 0 turns the echo calls off, while every block is still read, giving 48 READ lines
    // for blocks.inp.
    run(2, 0, ierr);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const std::string& l) { return l.rfind("ECHO", 0) == 0; }));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("READ", 0) == 0; }),
              48);
}

TEST_F(ReadModules, ShipIndexAndLimitFlagPassedOn) {
    test::TableGuard guard;
    test::record_calls(log);
    test::open_text(IN_UNIT, "$YCUTLOADS:\n1\n");
    int ierr = 0;
    // Echo unit 31, ship 3, limit flag 0 and mode 2 reach the module as unit=31, ship=3 and lim=0.
    // OPTIONS is echoed with instance 0 even though the input held no OPTIONS block.
    READMODULES(IN_UNIT, SCRATCH_UNIT, 6, 31, 3, 0, 2, ierr);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "READ YCUTLOADS scratch=21 msg=6 ship=3 lim=0 status=0 instance=1", "  |1|",
                       "  | |", "ECHO YCUTLOADS status=0 unit=31 ship=3 instance=1",
                       "ECHO OPTIONS status=0 unit=31 ship=3 instance=0"}));
}

// A "$" line whose name could not be a module name (a file name) is data of its block.
TEST_F(ReadModules, DollarLinesThatAreNoModuleNameAreData) {
    test::TableGuard guard;
    test::record_calls(log);
    // The two dollar lines stay data of YCUTLOADS, while the lower-case $wind: is taken as a name
    // and opens the WIND block.
    test::open_text(IN_UNIT, "$YCUTLOADS:\n$HOME/run/x.out\n  $RUN.DIR\n$wind:\n1\n");
    core::UnitCapture console(6);
    int ierr = 0;
    READMODULES(IN_UNIT, SCRATCH_UNIT, 6, 0, 1, 1, 2, ierr);
    // Keeping those lines as data prints no message.
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "READ YCUTLOADS scratch=21 msg=6 ship=1 lim=1 status=0 instance=1", "  |$HOME/run/x.out|",
                       "  |  $RUN.DIR|", "  | |", "READ WIND scratch=21 msg=6 ship=1 lim=1 status=0 instance=1",
                       "  |1|", "  | |"}));
}

TEST_F(ReadModules, InputWithoutBlocks) {
    test::TableGuard guard;
    test::record_calls(log);
    test::open_text(IN_UNIT, "no blocks\nat all\n");
    for (int mode : {0, 1, 2}) {
        // Rewinding lets every mode read the same two lines.
        core::rewind(IN_UNIT);
        core::UnitCapture console(6);
        int ierr = 99;
        READMODULES(IN_UNIT, SCRATCH_UNIT, 6, 0, 1, 1, mode, ierr);
        // Unlike blocks.inp, input without blocks gives ierr 0 in mode 0 as well, prints nothing
        // and calls no module.
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(console.text(), "");
    }
    EXPECT_TRUE(log.empty());
}

// A scratch file that cannot be opened (unit 0 is the console's) ends the call at once.
TEST_F(ReadModules, ScratchFileNotOpened) {
    struct Case {
        int mode;
        int ierr;
        const char* out;
    };
    const Case cases[] = {
        {0, 1, " ERR200 - Error opening text scratch file for parsing input modules\n"},
        {1, 0,
         " ERR200 - Error opening text scratch file for parsing input modules\n"
         "          Input modules will not be included in\n"
         "          subsequent control file output\n"},
        {2, 0,
         " ERR200 - Error opening text scratch file for parsing input modules\n"
         "          Post-processing tasks related to data from input modules\n"
         "          may not work correctly\n"},
    };
    test::open_text(IN_UNIT, "first line\n$WIND:\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        core::UnitCapture console(6);
        int ierr = 99;
        // Unit 0 as the scratch unit fails to open. Mode 0 answers with ierr 1 and the bare
        // message; modes 1 and 2 answer with ierr 0 and a follow-up that depends on the mode.
        READMODULES(IN_UNIT, 0, 6, 0, 1, 1, c.mode, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(console.text(), c.out);
    }
    std::string line;
    core::read_line(IN_UNIT, line);
    EXPECT_EQ(line, "first line");  // nothing was read
}

// --- with the program's own table --------------------------------------------------------

TEST_F(ReadModules, ModulesNotBuiltAreSkippedWithAWarning) {
    // The input heads a block DRAG_ELEM, yet the warning uses the table's name DRAG_ELEMENT.
    const std::string input =
        "$WIND:\n 1 2 3\n$OPTIONS:\nNLFRC 2\n$DRAG_ELEM:\n 1\n 2\n$YCUTLOADS:\n1 0 1 0\n";
    // Two rows made modules still to come, whatever the program builds by now.
    test::TableGuard guard;
    // Clearing ops leaves a row without its operations, which READMODULES reports as not supported
    // before skipping its block.
    for (InputModule& m : input_modules())
        if (m.name == "WIND" || m.name == "DRAG_ELEMENT") m.ops = ModuleOps{};
    const std::string warnings =
        " WRN??? - Input module WIND is not supported by ZEVIEW; its block is skipped\n"
        " WRN??? - Input module DRAG_ELEMENT is not supported by ZEVIEW; its block is skipped\n";
    struct Case {
        int mode;
        std::string out;
    };
    const Case cases[] = {
        {0, warnings},
        {2, warnings +
                " WARNING: One or more input modules could not be properly read;\n"
                "          Post-processing tasks related to data from unrecognized or misread\n"
                "          modules may not work correctly\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case starts from INITMODULES so the values checked below come from this case's
        // blocks alone; INITMODULES runs again after the loop for the tests that follow.
        INITMODULES();
        test::open_text(IN_UNIT, input);
        core::UnitCapture console(6);
        int ierr = 99;
        READMODULES(IN_UNIT, SCRATCH_UNIT, 6, 0, 1, 1, c.mode, ierr);
        EXPECT_EQ(console.text(), c.out);
        // Skipped blocks do not set ierr in either mode; mode 2 reports them with the extra
        // warning instead.
        EXPECT_EQ(ierr, 0);
        // The supported modules still read their blocks between the skipped ones.
        EXPECT_EQ(options_data().NLFRC, 2);
        EXPECT_EQ(ycutloads_data().IVMY, 1);
        EXPECT_EQ(ycutloads_data().count, 1);
        // The input unit is closed here before the next case opens it again.
        core::close(IN_UNIT);
    }
    INITMODULES();
}

// The echo of the program's modules: YCUTLOADS after its block, OPTIONS once at the end
// with the values of all its blocks.
TEST_F(ReadModules, EchoOfBuiltModules) {
    INITMODULES();
    test::open_text(IN_UNIT,
                    "$OPTIONS:\nNLFRC 2\n$YCUTLOADS:\n1 0 1 1\n 0.5 2 -3\n$OPTIONS:\nGM 1.5\n");
    core::UnitCapture console(6);
    core::UnitCapture echo(ECHO_UNIT);
    int ierr = 99;
    READMODULES(IN_UNIT, SCRATCH_UNIT, 6, ECHO_UNIT, 1, 1, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(console.text(), "");
    // The last value of the first YCUTLOADS line, 1, is NBCY, so one row of XMCY follows: 0.5, 2
    // and -3, each echoed in a 14-character field.
    EXPECT_EQ(echo.text(),
              "\n"
              "$YCUTLOADS:\n"
              "!Sectional loads at Y=constant cut planes\n"
              "!YCUTLOADS01 IVMY, IHMY, ITMY, NBCY - load calculation options\n"
              "     1     0     1     1\n"
              "!YCUTLOADS02 (cont) XMCY(123,1->NBCY)\n"
              "  0.500000       2.00000      -3.00000    \n"
              "\n"
              "$OPTIONS:\n"
              "!Calculation options input module\n"
              "!NLFRC   - Nonlinear pressure force calculation options\n"
              "NLFRC    2\n"
              "!GM - GM value for ODE-style calculation\n"
              "GM   1.50000    \n");
    INITMODULES();
}

}  // namespace
}  // namespace zeview::modules
