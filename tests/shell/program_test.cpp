// The program as a user starts it: options that print and end, refused command lines,
// the start-up file prompt, and start-up scripts and commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/device_copy.hpp"
#include "graphics/graphics.hpp"
#include "shell/messages.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// Banner and version line, written on every start.
const std::vector<std::string> kStart{
    "",
    " ======================================================================",
    " ======>           ZEVIEW - Plots of ZEMA output data           <======",
    " ======================================================================",
    "                    VERSION 4.1.7 / April 28, 2022",
};

// The usage text as the program writes it: an empty line, then each line of its text
// after one blank.
std::vector<std::string> usage() {
    std::vector<std::string> lines{""};
    for (std::string_view line : shell::msg::kUsage) lines.push_back(" " + std::string(line));
    return lines;
}
const std::vector<std::string> kUsage = usage();

// The dimension table: name to column 9, "= " in 10-11, value in 12-21, " : ", text from 25.
const std::vector<std::string> kDims{
    "",
    " Program dimensions ...",
    "  MAXDYN =          3 : Max number of dynamic systems (ships)",
    "",
    " Geometry definition:",
    "  MAXCMP =        100 : Max number of components in geometry",
    "                        (either input or generated)",
    "  MAXSTA =        121 : Max number of stations for any component",
    "  MAXWL  =        121 : Max number of waterlines for any component",
    "  MAXFEG =       5000 : Max number of nodes or elements for unstructured",
    "                        (e.g. NASTRAN) input geometry",
    "",
    " Hydrodynamics/hydrostatics panel models:",
    "  MAXBP  =       5000 : Max number of body panels for hydrodynamics",
    "                        (after respline and cutoff)",
    "  MAXBP0 =       9000 : Max number of body panels for hydrostatics",
    "                        (without respline and cutoff)",
    "  MAXFP  =       9500 : Max number of free surface panels",
    "  MAXMP  =        320 : Max number of matching surface panels",
    "                        (MIXED source singularities only)",
    "  MAXTP  =      10000 : Max number of total panels for hydrodynamics",
    "                        (body + free surface + matching surface)",
    "",
    " Appendage, viscous and other external force models:",
    "  MXFIN  =        100 : Max number of fin-like appendages (e.g. rudders)",
    "  MXBK   =          5 : Max number of plate-like appendages (e.g. bilge keels)",
    "  MXVSTA =         20 : Station cut for empirical roll damping",
    "  MXEFOR =        100 : Number of external (non-pressure) forces",
    "  MXPOTH =          3 : Number of non-hydro pressure surfaces (greenwater, etc.)",
    "",
    " Sectional load calculations:",
    "  MAXBCA =         25 : Max number load calculation points",
    "  MAXBMP =        350 : Max number mass distribution input points",
    "",
    " Green-water-on-deck calculations:",
    "  MAXGWL =         23 : Number of longitudinal points in GW deck geometry",
    "  MAXGWB =         11 : Number of beamwise     points in GW deck geometry",
};

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A directory of its own for each test that writes files.
class ScratchDir {
public:
    // Writes the file and returns its name relative to the directory.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_.path / name) << text;
        return name;
    }
    std::string str() const { return dir_.path.string(); }

private:
    TempDir dir_;
};

TEST(Program, PrintingOptionsWriteTheirTextAndEndWithZero) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"help", {"-help"}, join(kStart, kUsage)},
        {"help in any case", {"-HeLp"}, join(kStart, kUsage)},
        {"version", {"-version"}, join(kStart, {""})},
        {"version as the convention writes it", {"--version"}, join(kStart, {""})},
        {"version ends before an unknown option", {"-vers", "-bogus"}, join(kStart, {""})},
        {"dims", {"-dims"}, join(kStart, kDims)},
        {"dims by its short word", {"-d"}, join(kStart, kDims)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_zeview(c.args);
        EXPECT_EQ(lines_of(r.out), c.lines);
        EXPECT_EQ(r.code, 0);
    }
}

// Key lines of the usage as the program's documentation writes them, typed here and not
// taken from the program: the first, the alternatives, and the last of the options.
TEST(Program, ADeviceNamedAsTheOutputFileEndsAsAMissingFileDoes) {
    // A copy of the zero device would give one record without end: refused at the open, at once.
    const TempDir dir;
    const std::string zero = device_copy(dir.path, "zero");
    if (zero.empty()) GTEST_SKIP() << "mknod not allowed here";
    const RunResult r = run_zeview({zero});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" ERROR - Error opening ZEMA Output File : " + zero + "\n"), std::string::npos) << r.out;
}

TEST(Program, HelpWritesTheDocumentedUsageLines) {
    const std::vector<std::string> documented{
        " usage : zeview [ -file ] ZEMA_output_file [ ZEMA_output_file ... ]",
        "         [ -v var value ] [ -root ROOT ] [ -script | -init_script script_file |",
        "  -or-   zeview -version",
        "  -or-   zeview -dims",
        "  Other options:",
        "  -ship index VCG : index of ship for which data is to be read from a",
        "             (ZEMA v2.9.1) - a nominal value can be specified for newer output",
        "  -white_bg   : White plot background",
    };
    const std::vector<std::string> lines = lines_of(run_zeview({"-help"}).out);
    ASSERT_EQ(lines.size(), kStart.size() + 28);  // an empty line and 27 lines of text
    EXPECT_EQ(lines[kStart.size() + 1], documented.front());
    EXPECT_EQ(lines.back(), documented.back());
    for (const std::string& line : documented) {
        SCOPED_TRACE(line);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end());
    }
}

TEST(Program, RefusedCommandLinesShowTheUsageAndEndWithOne) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> messages;  // between the version line and the usage text
    };
    const Case cases[] = {
        {"unknown option", {"-bogus"}, {"", " ZEVIEW : ERROR - Unrecognized argument :-bogus"}},
        {"second script", {"-script", "a.scpt", "-script", "b.scpt"},
         {" ERROR - only one of -script, -init_script, -command or -init_command can be"}},
        {"lone -v", {"-v"}, {" ERROR - insufficient qualifiers for -V argument"}},
        {"name missing before =", {"-v", "=x"}, {" ERROR parsing -V argument"}},
        {"-root= without value", {"-root="}, {" ERROR - incorrect syntax for -ROOT= argument"}},
        {"ensemble and restart", {"-ensemble", "-restart"},
         {" ERROR - arguments -ensemble and -restart cannot both be specified"}},
        {"restart and ensemble", {"-restart", "-ensemble"},
         {" ERROR - arguments -ensemble and -restart cannot both be specified"}},
        {"missing script", {"-init_script"}, {" ERROR - missing qualifier for -init_script argument"}},
        {"missing command", {"-Command"}, {" ERROR - missing command for -Command"}},
        {"ship without VCG", {"-ship", "2"}, {" ERROR - missing argument(s) to -ship"}},
        {"ship index not a number", {"-ship", "x", "0.5"}, {" ERROR - illegal argument to -ship"}},
        {"file name missing", {"-file"}, {" ERROR - missing file name for -file argument"}},
        // A variable is held in 80 characters: one cut to fit would name other files.
        {"-v value past 80 characters", {"-v", "out", std::string(81, 'v')},
         {" ERR??? - Script variable value longer than 80 characters: " + std::string(81, 'v')}},
        {"-v name past 80 characters", {"-v", std::string(81, 'n') + "=x"},
         {" ERR??? - Script variable name longer than 80 characters: " + std::string(81, 'n')}},
        {"-root past 80 characters", {"-root", std::string(81, 'r')},
         {" ERR??? - Script variable value longer than 80 characters: " + std::string(81, 'r')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run_zeview(c.args);
        EXPECT_EQ(lines_of(r.out), join(join(kStart, c.messages), kUsage));
        EXPECT_EQ(r.code, 1);
    }
}

// ROOT of a file whose root is longer than a variable holds is left undefined: a script that
// names files after it stops at the undefined variable with a warning that says why, and no
// file is written under a cut root; a script that does not use ROOT runs without the
// warning. A root that fits is ROOT.
TEST(Program, RootTooLongForItsVariableIsLeftUndefined) {
    const TempDir dir;
    const std::string folder(90, 'd');
    fs::create_directory(dir.path / folder);
    fs::copy_file(std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out", dir.path / folder / "r.out");
    fs::copy_file(std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out", dir.path / "r.out");
    const std::string cmd = "WRITE_STAT ALL MOT 3 heave {ROOT}.txt";
    const RunResult r = run_zeview({folder + "/r.out", "-command", cmd}, "", dir.path.string());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(" WRN??? - ROOT not set: the root of the file is longer than 80 characters: " + folder +
                         "/r\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Undefined script variable: ROOT\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.path), fs::recursive_directory_iterator{}), 3);
    const RunResult unused = run_zeview({folder + "/r.out", "-command", "WRITE_STAT ALL MOT 3 heave u.txt"}, "",
                                        dir.path.string());
    EXPECT_EQ(unused.code, 0) << unused.out;
    EXPECT_EQ(unused.out.find("ROOT"), std::string::npos) << unused.out;
    EXPECT_TRUE(fs::exists(dir.path / "u.txt"));
    const RunResult fits = run_zeview({"r.out", "-command", cmd}, "", dir.path.string());
    EXPECT_EQ(fits.code, 0) << fits.out;
    EXPECT_TRUE(fs::exists(dir.path / "r.txt"));
}

TEST(Program, UnknownOptionBeforeVersionStillFails) {
    const RunResult r = run_zeview({"-bogus", "-version"});
    EXPECT_EQ(lines_of(r.out), join(kStart, {"", " ZEVIEW : ERROR - Unrecognized argument :-bogus", ""}));
    EXPECT_EQ(r.code, 1);
}

// The end of the input at the question is a start that failed: nothing was read.
TEST(Program, WithoutAFileTheStartAsksForOneAndEndsAtTheEndOfInput) {
    const RunResult r = run_zeview({}, "0\n");
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), kStart);
    EXPECT_EQ(lines[5], " ");
    EXPECT_EQ(lines[6], " Enter ZEMA output file name (KIVO for alternate input, QUIT to abort)");
    EXPECT_EQ(lines.back(), " ZEVIEW aborting...");
    EXPECT_EQ(r.code, 1);
}

TEST(Program, QuitAtTheFilePromptEndsWithZero) {
    const RunResult r = run_zeview({}, "QUIT\n");
    EXPECT_EQ(r.code, 0);
}

TEST(Program, AFileThatCannotBeOpenedEndsWithOne) {
    ScratchDir dir;
    const RunResult r = run_zeview({"run.out"}, "", dir.str());
    EXPECT_NE(r.out.find(" ERROR - Error opening ZEMA Output File : run.out\n"), std::string::npos);
    EXPECT_EQ(r.code, 1);
}

// A file that is no output file is refused at the prompt, which asks again until the
// input ends (a failed start: nothing loaded).
TEST(Program, AFileChosenAtThePromptThatIsNoOutputFileIsAskedAgain) {
    ScratchDir dir;
    dir.write("run.out", "not read\n");
    const RunResult r = run_zeview({}, "run\nrun\n", dir.str());
    const std::string err = " ERR407 - Input echo section delimiters not found while reading\n run.out\n";
    const std::size_t first = r.out.find(err);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(r.out.find(err, first + 1), std::string::npos);
    EXPECT_EQ(r.code, 1);
}

TEST(Program, InitialPlotWithoutDataIsIgnoredWithItsMessage) {
    const RunResult r = run_zeview({"-plot_history"}, "QUIT\n");
    EXPECT_NE(r.out.find("\n\n Initial plot argument -plot* or -anim* ignored as data file not specified\n"),
              std::string::npos);
    EXPECT_EQ(r.code, 0);
}

TEST(Program, ScriptWithVariablesAndLoopRunsItsCommandsInOrder) {
    ScratchDir dir;
    const std::string script = dir.write("steps.script",
                                         "! a script of settings\n"
                                         "first = 2\n"
                                         "FOR inc IN {first} 3 DO\n"
                                         "  set_step_increment {inc}\n"
                                         "DONE\n"
                                         "\n"
                                         "SET_SKIP_STEPS {first} 4\n"
                                         "coords model\n");
    // Named without its extension: ".script" is tried after the name itself.
    const RunResult r = run_zeview({"-v", "first=5", "-script", "steps"}, "", dir.str());
    const std::vector<std::string> expected = join(kStart, {
        " Reading ZEVIEW script file : " + script,
        " ZEVIEW Scripting: SET_STEP_INCREMENT",
        " Setting output step increment to     2",
        " ZEVIEW Scripting: SET_STEP_INCREMENT",
        " Setting output step increment to     3",
        " ZEVIEW Scripting: SET_SKIP_STEPS",
        " Setting # of initial and terminal time steps to skip in",
        " statistical calculations to    2 and    4, respectively",
        " ZEVIEW Scripting: COORDS",
        "",
        " Successfully parsed ZEVIEW script file : " + script,
        " ZEVIEW is done...",
    });
    EXPECT_EQ(lines_of(r.out), expected);
    EXPECT_EQ(r.code, 0);
}

// A script ends at STOP with 0, and at an unknown command with 1: the lines after it do not run.
TEST(Program, ScriptEndsAtStopWithZeroAndAtAnUnknownCommandWithOne) {
    ScratchDir dir;
    const std::string stop = dir.write("stop.scpt", "STOP\nNOSUCH_COMMAND\n");
    const std::string bad = dir.write("bad.scpt", "tab\nNOSUCH_COMMAND 1 2\nSTOP\n");
    RunResult r = run_zeview({"-script", stop}, "", dir.str());
    EXPECT_EQ(lines_of(r.out), join(kStart, {" Reading ZEVIEW script file : " + stop, " ZEVIEW Scripting: STOP", "",
                                              " Successfully parsed ZEVIEW script file : " + stop,
                                              " ZEVIEW is done..."}));
    EXPECT_EQ(r.code, 0);
    r = run_zeview({"-S", bad}, "", dir.str());
    EXPECT_EQ(lines_of(r.out),
              join(kStart, {" Reading ZEVIEW script file : " + bad, " ZEVIEW Scripting: TAB",
                            " ZEVIEW Scripting: NOSUCH_COMMAND", "",
                            " ERROR parsing script file - unrecognized command:NOSUCH_COMMAND",
                            " ERROR parsing ZEVIEW script file : " + bad, " ZEVIEW aborting..."}));
    EXPECT_EQ(r.code, 1);
}

TEST(Program, MissingScriptFileAborts) {
    const RunResult r = run_zeview({"-script", "/nonexistent/dir/x"});
    EXPECT_EQ(lines_of(r.out),
              join(kStart, {" ERROR opening Script File : /nonexistent/dir/x", " ZEVIEW aborting..."}));
    EXPECT_EQ(r.code, 1);
}

// A -script name longer than a script name can be (80 characters), even past the 256
// characters of an argument, is refused whole: the run ends with code 1.
TEST(Program, ScriptNameLongerThanItsLimitIsRefused) {
    const ScratchDir dir;
    for (const std::size_t length : {81U, 300U}) {
        SCOPED_TRACE(length);
        const std::string name(length, 's');
        dir.write(name.substr(0, 80), "stop\n");
        const RunResult r = run_zeview({"-script", name}, "", dir.str());
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find(" ERR??? - Script file name longer than 80 characters: " + name + "\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("Reading ZEVIEW script file"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" ZEVIEW aborting..."), std::string::npos) << r.out;
    }
}

TEST(Program, CommandVariableKeepsEverythingAfterTheFirstEqualsSign) {
    // The delimiter command names the word it refuses, which shows the value substituted.
    const RunResult r = run_zeview({"-v", "a=b=c", "-command", "SET_DELIMITER {a}"});
    EXPECT_NE(r.out.find("\n\n ERROR - Invalid argument (B=C) for SET_DELIMITER command...\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n ZEVIEW aborting...\n"), std::string::npos);
    EXPECT_EQ(r.code, 1);
}

// The command is held in a private file that is gone at the end; the messages name the
// command, not that file.
TEST(Program, CommandScriptIsAPrivateFileRemovedAtTheEnd) {
    ScratchDir dir, tmp;
    const RunResult r = run_program(ZEVIEW_BIN, {"-set", "name=", "tab", "-command", "delimiter {name}"}, "", dir.str(),
                                    {{"TMPDIR=" + tmp.str()}, {"DISPLAY"}});
    EXPECT_NE(r.out.find(" Reading ZEVIEW script file : -command \"delimiter {name}\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n\n Successfully parsed ZEVIEW script file : -command \"delimiter {name}\"\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("zeview_cmd_"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(fs::path(dir.str()) / ".zeview.tmp"));
    EXPECT_TRUE(fs::is_empty(tmp.str()));
    EXPECT_EQ(r.code, 0);
}

// An impulse-response file whose input echo has no end, "no_echo_end.out" in `dir`:
// reading it is a fatal stop.
void write_file_without_echo_end(const ScratchDir& dir) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/outfile/irf.out", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string end = " END OF INPUT FILE ECHO";
    const std::size_t at = text.find(end);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, end.size(), " END OF THE INPUT");
    dir.write("no_echo_end.out", text);
}

// The names in a directory, to show what a run left behind.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// The private file of -command goes on every way out of the run: a refused command line
// after it was made, a fatal stop while its script runs, and a script that ended well.
TEST(Program, CommandScriptIsRemovedOnEveryWayOut) {
    ScratchDir work;
    ASSERT_NO_FATAL_FAILURE(write_file_without_echo_end(work));

    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool read;  // the script was read (a refused command line never reads it)
        int code;
        std::string last_line;
    };
    const Case cases[] = {
        {"refused argument after it", {"-command", "STOP", "-bogus"}, false, 1, kUsage.back()},
        {"fatal stop in its script", {"-command", "READ_OUTPUT_FILE no_echo_end.out"}, true, 1,
         " LOGIC ERROR parsing output file header"},
        {"script that ended well", {"-command", "STOP"}, true, 0, " ZEVIEW is done..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir tmp;
        const RunResult r = run_program(ZEVIEW_BIN, c.args, "", work.str(), {{"TMPDIR=" + tmp.str()}, {"DISPLAY"}});
        if (c.read) {
            EXPECT_NE(r.out.find(" Reading ZEVIEW script file : -command \"" + c.args[1] + "\"\n"), std::string::npos)
                << r.out;
        }
        const std::vector<std::string> lines = lines_of(r.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.last_line);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(names_in(tmp.str()), std::vector<std::string>{});
    }
}

// A fatal stop while the named files are read: its text is the last line, its code the
// exit code.
TEST(Program, FatalStopEndsWithItsTextAndCode) {
    ScratchDir work;
    ASSERT_NO_FATAL_FAILURE(write_file_without_echo_end(work));
    const RunResult r = run_zeview({"no_echo_end.out"}, "", work.str());
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), " LOGIC ERROR parsing output file header");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "");
}

TEST(Program, InitCommandGoesOnToTheFilePrompt) {
    const RunResult r = run_zeview({"-init_command", "STOP"}, "QUIT\n");
    EXPECT_EQ(r.out.find("ZEVIEW is done"), std::string::npos);
    EXPECT_NE(r.out.find(" Enter ZEMA output file name (KIVO for alternate input, QUIT to abort)"), std::string::npos);
    EXPECT_EQ(r.code, 0);
}

TEST(Program, WildCardWithoutMatchIsReportedAndTheRunGoesOn) {
    ScratchDir dir;
    const RunResult r = run_zeview({"nothing*.out"}, "\nQUIT\n", dir.str());  // RETURN, then QUIT at the prompt
    EXPECT_NE(r.out.find("\nERROR - no file(s) found which match nothing*.out\n"), std::string::npos);
    EXPECT_EQ(r.code, 0);
}

// A program that ends without reading its input: the test goes on and sees its exit code.
TEST(Program, InputLeftUnreadDoesNotEndTheTest) {
    const RunResult r = run_zeview({"-version"}, std::string(1 << 20, 'x'));
    EXPECT_EQ(r.code, 0);
}

}  // namespace
}  // namespace zeview::testing

namespace zeview::testing {
namespace {

const std::string kOutputFile = std::string(ZEVIEW_TEST_DATA) + "/outfile/comp_fo1.out";

// Without a display the console menu comes with the message, and plot items are hidden.
TEST(Program, WithoutADisplayTheConsoleMenuRunsAlone) {
    const RunResult r = run_zeview({kOutputFile}, "\n0\n");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::size_t message = r.out.find(" ERROR opening graphics - plots not available\n");
    const std::size_t menu = r.out.find(" ZEMA Output Options:\n");
    ASSERT_NE(message, std::string::npos) << r.out;
    ASSERT_NE(menu, std::string::npos) << r.out;
    EXPECT_LT(message, menu);
    EXPECT_EQ(r.out.find("5 - 3-D motion animation"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

// With a display, a plot opens the window; the console menu comes back inside its displays
// while it is hidden, and the menu's exit ends the run with 0.
// (The animation draws one frame; the dump-only mode writes it and presses q.)
TEST(Program, WithADisplayTheMenuRunsInsideTheHiddenWindow) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    TempDir dir;
    const RunResult r = run_program(ZEVIEW_BIN, {kOutputFile}, "\n5\n0\n", dir.path.string(), {{"GLDUMPONLY=T"}, {}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("plots not available"), std::string::npos) << r.out;
    const std::size_t answer = r.out.find(" Select option=> Hit 'Alt-o' to invoke the plot options menu,\n");
    ASSERT_NE(answer, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" ZEMA Output Options:\n", answer), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zeview::testing
