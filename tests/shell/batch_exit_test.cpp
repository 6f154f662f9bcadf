// The exit code of a batch run (-script, -command): 0 when every command succeeded; 1 when
// a command failed in a way that ends the script there (the lines after it do not run) or no
// script could be run; 2 when a command reported a failure and the script went on, the line
// before the end text naming the first such command. A run waiting on its window has
// written all it said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "graphics/graphics.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "shell/shell.hpp"
#include "support/deadline.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// The barge of examples/: a run with its hull, so that the analyses can run on it.
const std::string kRun = std::string(ZEVIEW_EXAMPLES) + "/irregular_1.out";
// What the command after the failing one writes when it runs.
const std::string kLater = " ZEVIEW Scripting: SET_STEP_INCREMENT\n Setting output step increment to     3\n";

class BatchExit : public ::testing::Test {
protected:
    RunResult script(const std::string& text, const EnvChange& env = {{}, {"DISPLAY"}}) const {
        spit(dir_.file("b.scpt"), text);
        return run_program(ZEVIEW_BIN, {kRun, "-script", "b.scpt"}, "", dir_.path.string(), env);
    }
    TempDir dir_;
};

// Each script writes a table on the lines that must run and on those that must not; the
// files found tell which ran. Rows marked `window` need a display.
TEST_F(BatchExit, ScriptsStopOrGoOnAsTheirFailuresSay) {
    OutPlan plan;
    plan.waves = {{0.6F, 0.3F, 1.0F, 180.0F}};
    write_output_file(dir_.file("run.out"), plan);
    OutPlan two = plan;  // two steps in calm water: the wave analysis finds no feature
    two.nstep = 2;
    two.waves.clear();
    write_output_file(dir_.file("two.out"), two);
    spit(dir_.file("notout.txt"), "not an output file\n");
    spit(dir_.file("inc.scr"), "! included\nWRITE_HISTORY MOT a.txt\nSMOOTH_NPT 3\n");
    const std::string crane_input = slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn");
    spit(dir_.file("crane.crn"), crane_input);
    struct Case {
        const char* what;
        std::string file, script;
        bool window;
        int code;
        std::vector<std::string> ran, not_ran;  // tables written by lines that run, and by lines that must not
        std::string lines;                      // what the run writes, in one piece
        std::vector<std::string> kept = {};     // files found before the run, as they were after it
    };
    const std::string goes_on = "\n Successfully parsed ZEVIEW script file : b.scpt\n ZEVIEW is done...\n";
    const Case cases[] = {
        {"all good", "run.out", "WRITE_HISTORY MOT a.txt\nWRITE_STAT MEAN MOT 3 \"\" b.txt\nWRITE_HISTORY MOT c.txt\n",
         false, 0, {"a.txt", "b.txt", "c.txt"}, {}, "\n\n Successfully parsed ZEVIEW script file : b.scpt\n"},
        {"unknown command on line 2 of 3", "run.out", "WRITE_HISTORY MOT a.txt\nNOSUCH 1\nWRITE_HISTORY MOT c.txt\n",
         false, 1, {"a.txt"}, {"c.txt"},
         "\n ERROR parsing script file - unrecognized command:NOSUCH\n ERROR parsing ZEVIEW script file : b.scpt\n"
         " ZEVIEW aborting...\n"},
        // The component is looked for on line 3, which holds none: the script ends at line 2,
        // naming line 3, which does not run.
        {"short argument line followed by a command", "run.out",
         "WRITE_HISTORY MOT a.txt\nWRITE_STAT MEAN MOT\nWRITE_HISTORY MOT c.txt\nWRITE_HISTORY MOT d.txt\n", false, 1,
         {"a.txt"}, {"c.txt", "d.txt"},
         " ERROR - Insufficient arguments for WRITE_STAT command ...\n ERROR - WRITE_STAT at line 2 read on into line 3 "
         "for its arguments: WRITE_HISTORY MOT c.txt\n Argument ERROR in ZEVIEW script file : b.scpt\n"
         " ZEVIEW aborting...\n"},
        {"an image to a missing folder, then a table", "run.out",
         "WRITE_HISTORY MOT a.txt\nPLOT_HISTORY MOT 3 nodir/h.png\nWRITE_HISTORY MOT c.txt\n", true, 2,
         {"a.txt", "c.txt"}, {},
         "\n ZEVIEW : command failed at line 2: PLOT_HISTORY MOT 3 nodir/h.png\n Successfully parsed ZEVIEW script file : "
         "b.scpt\n ZEVIEW is done...\n"},
        // No question is asked for another file: the failed read ends the script.
        {"a read of a file that is no output file, then a geometry plot", "run.out",
         "READ notout.txt\nPLOT_GEOMETRY g.png\nWRITE_HISTORY MOT c.txt\n", true, 1, {}, {"g.png", "c.txt"},
         " ERROR executing ZEVIEW script file : b.scpt\n ZEVIEW aborting...\n"},
        {"an opacity out of range", "run.out", "ANIMATE_OPT SEA TRANSPARENT 2\nWRITE_HISTORY MOT c.txt\n", false, 2,
         {"c.txt"}, {},
         "Illegal opacity value for ANIM_OPT SEA TRANSPARENT; should be between 0.0 and 1.0\n ZEVIEW Scripting: "
         "WRITE_HISTORY\n Time history of MOT written to file c.txt\n\n ZEVIEW : command failed at line 1: ANIMATE_OPT SEA "
         "TRANSPARENT 2" + goes_on},
        {"an ambient light out of range", "run.out", "ANIMATE_OPT AMBIENT 5\nWRITE_HISTORY MOT c.txt\n", false, 2,
         {"c.txt"}, {}, "\n ZEVIEW : command failed at line 1: ANIMATE_OPT AMBIENT 5" + goes_on},
        {"a statistics table the file has no quantity for", "run.out",
         "WRITE_STAT MEAN KIVO_MOT 1 k s.txt\nWRITE_HISTORY MOT c.txt\n", false, 2, {"c.txt"}, {"s.txt"},
         "\n ERROR - Time history statistics quantity KIVO_MOT not valid for this output file\n"},
        // A failed analysis writes none of its files.
        {"a wave analysis whose refinement fails", "two.out", "WAVE_CELERITY 1 2 1 0 wc\nWRITE_HISTORY MOT c.txt\n",
         false, 2, {"c.txt"}, {"wc.wvt", "wc.wvp", "wc.wvc", "fort.71"},
         " ERROR - Iteration for zero slope point failed - 2nd derivative zero\n xface=  0.000000E+00 ierr= 1\n"
         " Wave analysis failed - files not written: wc.wvt wc.wvp wc.wvc\n"
         " ZEVIEW Scripting: WRITE_HISTORY\n Time history of MOT written to file c.txt\n"
         "\n ZEVIEW : command failed at line 1: WAVE_CELERITY 1 2 1 0 wc" + goes_on},
        // A word that ends a command is taken from its own line: left off, it is blank and
        // the next line runs as its own command.
        {"a wave root left off, a label on the next line", "run.out",
         "WAVE_CELERITY 1 5 1 0\nWRITE_LABEL line2 line2.txt\n", false, 2, {"line2.txt"}, {"WRITE_LABEL.wvt", "WRITE_LABEL.wvp", "WRITE_LABEL.wvc", "fort.71"},
         "\n ERROR - Blank file name for WAVE_CELERITY command\n ZEVIEW Scripting: WRITE_LABEL\n"
         "\n ZEVIEW : command failed at line 1: WAVE_CELERITY 1 5 1 0" + goes_on},
        {"a label left off, a crane run on the next line", "run.out", "WRITE_LABEL\nCRANE crane.crn r1\n", false, 0,
         {"r1.crane_out", "r1.crane_frc"}, {}, " ZEVIEW Scripting: WRITE_LABEL\n \n ZEVIEW Scripting: CRANE\n"},
        {"a setting's word left off", "run.out", "PLOT_GRID\nWRITE_HISTORY MOT c.txt\n", false, 0, {"c.txt"}, {},
         " ZEVIEW Scripting: PLOT_GRID\n ZEVIEW Scripting: WRITE_HISTORY\n"},
        {"an option's value left off", "run.out", "ANIM_OPT TIME\nWRITE_HISTORY MOT c.txt\n", false, 0, {"c.txt"}, {},
         " ZEVIEW Scripting: ANIM_OPT\n ZEVIEW Scripting: WRITE_HISTORY\n"},
        // The numbers are looked for on the next line too, which holds none: the script ends,
        // naming that line, which does not run.
        {"too few numbers for the curves", "run.out", "GZ_CURVES 0 10 5 1 1 30\nCOMMA\nWRITE_HISTORY MOT c.txt\n", false,
         1, {}, {"c.txt"},
         " ERROR - Insufficient arguments for GZ_CURVES command...\n ERROR - GZ_CURVES at line 1 read on into line 2 for "
         "its arguments: COMMA\n Argument ERROR in ZEVIEW script file : b.scpt\n ZEVIEW aborting...\n"},
        {"an animation option refused", "run.out", "ANIM_OPT BODY X\nWRITE_HISTORY MOT c.txt\n", false, 2, {"c.txt"},
         {}, " ERROR - illegal value for ANIM_OPT BODY; should be WIREFRAME or SOLID\n"},
        {"a smoothing window refused", "run.out", "SMOOTH_NPT 3\nWRITE_HISTORY MOT c.txt\n", false, 2, {"c.txt"}, {},
         " ERROR - Invalid argument for SMOOTH_NPT command :3\n"},
        {"a wild card that matches nothing", "run.out", "READ_ENSEMBLE nothing*.out\nWRITE_HISTORY MOT c.txt\n", false, 2,
         {"c.txt"}, {}, "ERROR - no file(s) found which match nothing*.out\n"},
        {"a quantity the file lacks", "run.out", "WRITE_STAT MEAN VBM 1 ws.txt\nWRITE_HISTORY MOT c.txt\n", false, 1, {},
         {"ws.txt", "c.txt"}, " ERROR - WRITE_STAT option VBM not valid for this output file\n"},
        {"an ensemble statistic of a quantity the file lacks", "run.out",
         "ENSEMBLE_STAT MEAN VSFY 1 x e.txt\nWRITE_HISTORY MOT c.txt\n", false, 1, {}, {"e.txt", "c.txt"},
         " ERR??? - Quantity not held by the records of the ensemble\n ERROR executing ZEVIEW script file : b.scpt\n"},
        // A component is the number plus 0.5 truncated: -1 is 0, every curve; from -1.5 down
        // it is below 0 and refused as a component past the last is, ending the script.
        {"a component of -1, every curve", "run.out",
         "WRITE_STAT MEAN MOT -1 lbl b.txt\nWRITE_AUTOC MOT -1 a.txt\nWRITE_HISTORY MOT c.txt\n", false, 0,
         {"b.txt", "a.txt", "c.txt"}, {}, " Statistical data written to file b.txt\n"},
        {"a component of -2 for an autocorrelation", "run.out", "WRITE_AUTOC MOT -2 a.txt\nWRITE_HISTORY MOT c.txt\n",
         false, 1, {}, {"a.txt", "c.txt"},
         "\n ERROR - Invalid curve index for WRITE_AUTOC option MOT\n Argument ERROR in ZEVIEW script file : b.scpt\n"
         " ZEVIEW aborting...\n"},
        {"a component of -2 for a statistic, its file found", "run.out",
         "WRITE_STAT MEAN MOT -2 lbl b.txt\nWRITE_HISTORY MOT c.txt\n", false, 1, {}, {"c.txt"},
         "\n ERROR - Invalid curve index for WRITE_STAT option MOT\n Argument ERROR in ZEVIEW script file : b.scpt\n",
         {"b.txt"}},
        {"a component far below 0 for confidence intervals, its file found", "run.out",
         "WRITE_CI MOT -624386369708 c.txt\nWRITE_HISTORY MOT d.txt\n", false, 1, {}, {"d.txt"},
         "\n ERROR - Invalid curve index for WRITE_CI option MOT\n Argument ERROR in ZEVIEW script file : b.scpt\n",
         {"c.txt"}},
        {"a component past the last for confidence intervals", "run.out", "WRITE_CI MOT 7 c.txt\nWRITE_HISTORY MOT d.txt\n",
         false, 1, {}, {"c.txt", "d.txt"}, "\n ERROR - Invalid curve index for WRITE_CI option MOT\n"},
        {"a component of -1.5 for upcrossings, its file found", "run.out",
         "UPCROSSING MOT -1.5 0 1 0.5 u.txt\nWRITE_HISTORY MOT c.txt\n", false, 1, {}, {"c.txt"},
         "\n ERROR - Invalid curve index for UPCROSSING option MOT\n", {"u.txt"}},
        {"a component of -2 for exceedances", "run.out", "EXCEEDANCE MOT -2 0.5 5 x.txt\nWRITE_HISTORY MOT c.txt\n",
         false, 1, {}, {"x.txt", "c.txt"}, "\n ERROR - Invalid curve index for EXCEEDANCE option MOT\n"},
        {"a component of -3 for an ensemble statistic, its file found", "run.out",
         "ENSEMBLE_STAT MEAN MOT -3 x e.txt\nWRITE_HISTORY MOT c.txt\n", false, 1, {}, {"c.txt"},
         " ERROR - Invalid curve index for specified quantity\n ERROR executing ZEVIEW script file : b.scpt\n",
         {"e.txt"}},
        {"a point's component of -2", "run.out", "WRITE_STAT MEAN POINT_MOT 50 0 0 -2 lbl p.txt\nWRITE_HISTORY MOT c.txt\n",
         false, 1, {}, {"p.txt", "c.txt"}, "\n ERROR - Invalid curve index for WRITE_STAT option POINT_MOT\n"},
        // The line named is the line of the user's file, before comments, variables, loops and
        // included files are worked out.
        {"a comment header before the failing line", "run.out",
         "! header\n! second line\n\nSMOOTH_NPT 3\nWRITE_HISTORY MOT c.txt\n", false, 2, {"c.txt"}, {},
         "\n ZEVIEW : command failed at line 4: SMOOTH_NPT 3" + goes_on},
        {"a variable set and substituted", "run.out", "n = 3\nWRITE_HISTORY MOT a.txt\nSMOOTH_NPT {n}\nWRITE_HISTORY MOT c.txt\n",
         false, 2, {"a.txt", "c.txt"}, {}, "\n ZEVIEW : command failed at line 3: SMOOTH_NPT 3" + goes_on},
        {"a loop whose second pass fails", "run.out",
         "! loop\nFOR n IN\n 5 3\nDO\nSMOOTH_NPT {n}\nDONE\nWRITE_HISTORY MOT c.txt\n", false, 2, {"c.txt"}, {},
         "\n ZEVIEW : command failed at line 5: SMOOTH_NPT 3" + goes_on},
        {"a failure inside an included file", "run.out", "! top\n$INCLUDE: inc.scr\nWRITE_HISTORY MOT c.txt\n", false, 2,
         {"a.txt", "c.txt"}, {}, "\n ZEVIEW : command failed at line 3 of inc.scr: SMOOTH_NPT 3" + goes_on},
        // Step settings: a range set before any file is read is the empty range of nothing
        // read, a negative skip skips none; a skip past the bound ends the script. (No file:
        // the script runs before anything is read.)
        {"output steps set before any file is read", "", "SET_STEPS 10 20\nREAD run.out\nWRITE_HISTORY MOT c.txt\n",
         false, 0, {"c.txt"}, {}, " ZEVIEW Scripting: SET_STEPS\n Output set to time steps    0 to    0\n"},
        {"a negative skip", "run.out", "SET_SKIP_STEPS -10\nWRITE_HISTORY MOT c.txt\n", false, 0, {"c.txt"}, {},
         " Setting # of initial time steps to skip in statistical calculations to    0\n"},
        {"negative skips far past the bound's other side", "run.out", "SET_SKIP_STEPS -1e12 -5\nWRITE_HISTORY MOT c.txt\n",
         false, 0, {"c.txt"}, {},
         " Setting # of initial and terminal time steps to skip in\n statistical calculations to    0 and    0, "
         "respectively\n"},
        {"a skip past the bound", "run.out", "SET_SKIP_STEPS 2e9\nWRITE_HISTORY MOT c.txt\n", false, 1, {}, {"c.txt"},
         " ERR??? - Steps to skip must be at most 1000000000\n"},
        {"a failure it goes on after, then one that ends it", "run.out",
         "ANIMATE_OPT AMBIENT 5\nWRITE_HISTORY MOT a.txt\nNOSUCH\nWRITE_HISTORY MOT c.txt\n", false, 1, {"a.txt"},
         {"c.txt"},
         " ZEVIEW : command failed at line 1: ANIMATE_OPT AMBIENT 5\n ERROR parsing ZEVIEW script file : b.scpt\n"
         " ZEVIEW aborting...\n"},
    };
    const bool display = graphics::glgksDisplayAvailable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.window && !display) continue;
        for (const auto* files : {&c.ran, &c.not_ran}) {
            for (const std::string& f : *files) fs::remove(dir_.path / f);
        }
        const std::string found = "the user's own file\n";
        for (const std::string& f : c.kept) spit((dir_.path / f).string(), found);
        spit(dir_.file("b.scpt"), c.script);
        const EnvChange env = display ? EnvChange{{}, {"GLDUMPONLY"}} : EnvChange{{}, {"DISPLAY"}};
        std::vector<std::string> args{"-script", "b.scpt"};
        if (!c.file.empty()) args.insert(args.begin(), c.file);
        const RunResult r = run_program(ZEVIEW_BIN, args, "", dir_.path.string(), env);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_TRUE(has(r.out, c.lines)) << r.out;
        EXPECT_TRUE(r.out.ends_with(c.code == 1 ? "ZEVIEW aborting...\n" : "ZEVIEW is done...\n")) << r.out;
        EXPECT_EQ(has(r.out, "command failed at line"), c.code == 2 || has(c.lines, "command failed")) << r.out;
        EXPECT_FALSE(has(r.out, "Enter ZEMA output file name")) << r.out;
        for (const std::string& f : c.ran) EXPECT_TRUE(fs::exists(dir_.path / f)) << f;
        for (const std::string& f : c.not_ran) EXPECT_FALSE(fs::exists(dir_.path / f)) << f;
        for (const std::string& f : c.kept) EXPECT_EQ(slurp((dir_.path / f).string()), found) << f;
    }
    EXPECT_EQ(slurp(dir_.file("crane.crn")), crane_input);
}

// Every command that ends with words (names, labels, keywords, values) left without them
// in one script: each is followed by a line of its own that writes its number, and every
// number is written, in order. Each command may fail; none ends the script.
TEST_F(BatchExit, AWordLeftOffNeverTakesTheNextLine) {
    const std::vector<std::string> commands{
        "WAVE_CELERITY 1 5 1 0", "WRITE_LABEL", "WRITE_LABEL text", "WRITE_HISTORY MOT", "WRITE_STAT MEAN MOT 3",
        "WRITE_STAT MEAN MOT 3 label", "ENSEMBLE_STAT MEAN MOT 3", "WRITE_CI MOT 3", "WRITE_AUTOC MOT 3",
        "ENSEMBLE_CI MOT 3", "DEPENDENCE_TIME MOT 3", "ENSEMBLE_AUTOC MOT 3",
        "UPCROSSING MOT 3 0 1 0.5", "EXCEEDANCE MOT 3 0.5 5", "BLOCK_EXCEEDANCE MOT 3 0.5 5",
        "WRITE_POINT_SLAMS 50 0 -5", "EXTRAPOLATE_MOTION 1 10", "GZ_CURVES 1 10 5 1 0 30 3",
        "GZ_CURVES 1 10 5 1 0 30 3 g.txt", "FORCED_MOTION", "FORCED_MOTION f.txt", "ANIM_OPT TIME",
        "ANIM_GRAPH_OPT 1 MARK", "PLOT_GRID", "MATCH_SCALES", "SHOW_SHIP"};
    std::string text, marks;
    for (std::size_t k = 0; k < commands.size(); ++k) {
        text += commands[k] + "\nWRITE_LABEL " + std::to_string(k) + " marks.txt:APPEND\n";
        marks += std::to_string(k) + "\n";
    }
    const RunResult r = script(text);
    EXPECT_TRUE(r.out.ends_with("ZEVIEW is done...\n")) << r.out;
    EXPECT_EQ(slurp(dir_.file("marks.txt")), marks) << r.out;
    for (const auto& e : fs::directory_iterator(dir_.path))
        EXPECT_FALSE(e.path().filename().string().starts_with("WRITE_LABEL")) << e.path();
    // The commands that end the script on a word left off end it there, with their own
    // line named, not the next.
    const std::string refused[] = {"READ",   "CRANE crane.crn", "NNDATA",    "WRITE_MOVING_MESH", "SET_DELIMITER",
                                   "COORDS", "STATS",           "SMOOTH",    "HIST_DATA",         "ANIM_OPT",
                                   "ANIM_GRAPH_OPT 1"};
    spit(dir_.file("crane.crn"), slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn"));
    for (const std::string& c : refused) {
        SCOPED_TRACE(c);
        const RunResult e = script(c + "\nWRITE_LABEL next n.txt\n");
        EXPECT_EQ(e.code, 1) << e.out;
        EXPECT_FALSE(has(e.out, "WRITE_LABEL")) << e.out;
        EXPECT_FALSE(fs::exists(dir_.path / "n.txt"));
    }
    // Numbers left off run on into the next line; finding none there, the command fails, the
    // script ends at it and names that line, which does not run.
    const std::string short_numbers[] = {"ANIM_OPT SEA TRANSPARENT", "GZ_CURVES 1 200 100", "GZL_CURVES 1 200",
                                         "WAVE_CELERITY 1 5", "ANALYZE_WAVE", "WRITE_STAT MEAN MOT"};
    for (const std::string& c : short_numbers) {
        SCOPED_TRACE(c);
        const RunResult e = script(c + "\nWRITE_LABEL next n.txt\n");
        EXPECT_EQ(e.code, 1) << e.out;
        EXPECT_TRUE(has(e.out, " at line 1 read on into line 2 for its arguments: WRITE_LABEL next n.txt\n"
                               " Argument ERROR in ZEVIEW script file : b.scpt\n"))
            << e.out;
        EXPECT_FALSE(fs::exists(dir_.path / "n.txt"));
    }
    // A command of an included file is named by its line there, the line read into by its own.
    spit(dir_.file("inc.scr"), "COMMA\nGZ_CURVES 1 200 100\n");
    const RunResult inc = script("$INCLUDE: inc.scr\nWRITE_LABEL next n.txt\n");
    EXPECT_EQ(inc.code, 1) << inc.out;
    EXPECT_TRUE(has(inc.out, "\n ERROR - GZ_CURVES at line 2 of inc.scr read on into line 2 for its arguments: "
                             "WRITE_LABEL next n.txt\n"))
        << inc.out;
    // The opacity on the next line is read from there, and that line is used.
    const RunResult sea = script("ANIM_OPT SEA TRANSPARENT\n0.5\nWRITE_LABEL next n.txt\n");
    EXPECT_EQ(sea.code, 0) << sea.out;
    EXPECT_TRUE(fs::exists(dir_.path / "n.txt"));
}

// Every command of the executor's list, its arguments dropped from the end one at a time and
// each form followed by a numbered line: that line runs, or the script ends at the command
// (exit code 1) and, where the command read on into the numbered line, names both lines. The
// table holds a full line of every command that takes arguments, so that the list and the
// table must change together. Run without a display, a plot command ends at its own line before
// it reads an argument: with one, a plot without its image word would wait for the user.
TEST_F(BatchExit, EveryCommandShortOfItsArgumentsRunsTheNextLineOrEndsThere) {
    const std::map<std::string, std::vector<std::string>> full_lines{
        {"READ_OUTPUT_FILE", {"READ run.out"}},
        {"READ_OUTPUT_FILE_ENSEMBLE", {"READ_ENSEMBLE run.out"}},
        {"READ_OUTPUT_FILE_COMB", {"READ_COMB run.out"}},
        {"READ_MULTI_SHIP_FILE", {"READ_MULTI run.out 1"}},
        {"READ_OLD_MULTI_SHIP_FILE", {"READ_OLD_MULTI run.out 1 0"}},
        {"READ_KIVO_FILES", {"READ_KIVO kv.m kv.sea '' 9.81 1025 0 0 0 0 0 0"}},
        {"COMMA", {}},
        {"TAB", {}},
        {"SPACE", {}},
        {"SET_DELIMITER", {"SET_DELIMITER SPACE"}},
        {"SET_OUTPUT_SCALE", {"SET_OUTPUT_SCALE ANGOUT 57.29578"}},
        {"SET_OUTPUT_SCALES", {"SET_OUTPUT_SCALES 9.81 1025 100 57.29578"}},
        {"COORDINATES_CONVENTION", {"COORDS ZEMA"}},
        {"SET_TRIM_STEPS", {"SET_TRIM_STEPS 0 0"}},
        {"SET_TRIM_STEPS_ABORT", {"SET_TRIM_ABORT 200"}},
        {"SET_STEPS", {"SET_STEPS 0 0"}},
        {"SET_SKIP_STEPS", {"SET_SKIP_STEPS 300 0"}},
        {"SET_STAT_STEPS", {"SET_STAT_STEPS 301 1400"}},
        {"SET_STEP_INCREMENT", {"SET_STEP_INC 1"}},
        {"PLOT_STATS", {"PLOT_STATS OFF"}},
        {"SMOOTH_DATA", {"SMOOTH_DATA OFF"}},
        {"SMOOTH_NPT", {"SMOOTH_NPT 11"}},
        {"SMOOTH_INPUT", {"SMOOTH_INPUT 1 11"}},
        {"WRITE_HISTORY", {"WRITE_HISTORY MOT h.txt", "WRITE_HISTORY POINT_MOT 10 0 2 hp.txt",
                           "WRITE_HISTORY POINT_MISS 10 0 2 1 1 1 1 1 hm.txt"}},
        {"PLOT_HISTORY", {"PLOT_HISTORY MOT 3 h.png"}},
        {"WRITE_KIVO_FILES", {"WRITE_KIVO kv2"}},
        {"PLOT_TRAJECTORY", {"PLOT_TRAJECTORY t.png"}},
        {"PLOT_HISTOGRAM", {"PLOT_HISTOGRAM MOT 3 hg.png"}},
        {"WRITE_HISTOGRAM", {"WRITE_HISTOGRAM MOT 3 hg.txt"}},
        {"HISTOGRAM_DATA", {"HIST_DATA ABS"}},
        {"HISTOGRAM_STYLE", {"HIST_STYLE FILL"}},
        {"HISTOGRAM_DIST_OVERLAY", {"HIST_DIST NORMAL"}},
        {"HISTOGRAM_YAXIS", {"HIST_Y COUNT"}},
        {"PLOT_LOAD_DISTRIBUTION", {"PLOT_LOAD_DIST VBM 100 ld.png"}},
        {"WRITE_LOAD_DISTRIBUTION", {"WRITE_LOAD_DIST VBM 100 ld.txt"}},
        {"ANIMATE_MOTIONS", {"ANIM a.png"}},
        {"ANIMATE_OPTION", {"ANIM_OPT SEA TRANSPARENT 0.5", "ANIM_OPT ELEVATION 30", "ANIM_OPT BODY SOLID"}},
        {"ANIMATE_GRAPH", {"ANIM_GRAPH 1 MOT 3", "ANIM_GRAPH 2 POINT_MOT 10 0 2 3", "ANIM_GRAPH 2 OFF"}},
        {"ANIMATE_GRAPH_OPTION", {"ANIM_GRAPH_OPT 1 COLOR RED"}},
        {"SET_LENGTH_NDTF", {"LEN_NDTF 100"}},
        {"SET_BEAM_NDTF", {"BEAM_NDTF 20"}},
        {"CLEAR_ENSEMBLE_DATA", {}},
        {"ENSEMBLE_STAT", {"ENSEMBLE_STAT MEAN MOT 3 heave es.txt"}},
        {"WRITE_STAT", {"WRITE_STAT MEAN MOT 3 heave ws.txt", "WRITE_STAT MAX POINT_REL 10 0 2 3 rel wr.txt"}},
        {"WRITE_LABEL", {"WRITE_LABEL text lab.txt"}},
        {"PLOT_SIZE", {"PLOT_SIZE 9 5"}},
        {"PLOT_GRID", {"PLOT_GRID ON"}},
        {"MATCH_SCALES", {"MATCH_SCALES OFF"}},
        {"SHOW_SHIP", {"SHOW_SHIP ON"}},
        {"HISTOGRAM_SAMPLE_RATE", {"HIST_SAMPLE 1"}},
        {"HISTOGRAM_PLOT_SIZE", {"HIST_PLOT_SIZE 8 7"}},
        {"NNDATA", {"NNDATA nn.inp"}},
        {"PLOT_AUTOCORRELATION", {"PLOT_AUTOC MOT 3 ac.png"}},
        {"WRITE_AUTOCORRELATION", {"WRITE_AUTOC MOT 3 ac.txt"}},
        {"AUTOCORRELATION_SAMPLE_RATE", {"AUTOC_SAMPLE 1"}},
        {"AUTOCORRELATION_CUTOFF", {"AC_CUTOFF 0.1"}},
        {"CONFIDENCE_PROBABILITY", {"CONF_PROB 0.9"}},
        {"ENSEMBLE_NMANY", {"NMANY 0"}},
        {"WRITE_CONFIDENCE_INTERVAL", {"WRITE_CI MOT 3 ci.txt"}},
        {"ENSEMBLE_CONFIDENCE_INTERVAL", {"ENSEMBLE_CI MOT 3 eci.txt"}},
        {"PLOT_CONFIDENCE_INTERVAL", {"PLOT_CI MEAN MOT 3 ci.png"}},
        {"ENSEMBLE_AUTOCORRELATION", {"ENSEMBLE_AUTOC MOT 3 eac.txt", "DEPENDENCE_TIME MOT 3 dep.txt"}},
        {"UPCROSSING", {"UPCROSSING MOT 3 0 1 0.5 up.txt", "UPCROSSING POINT_MOT 10 0 2 upp.txt"}},
        {"EXCEEDANCE", {"EXCEEDANCE MOT 3 0.5 5 ex.txt", "EXCEEDANCE_RATE_CI- MOT 3 0.5 5 exr.txt"}},
        {"BLOCK_EXCEEDANCE", {"BLOCK_EXCEEDANCE MOT 3 0.5 5 bx.txt"}},
        {"GZ_CURVES", {"GZ_CURVES 1 10 5 1 0 30 3 g.txt gs.txt"}},
        {"GZL_CURVES", {"GZL_CURVES 1 10 5 1 0 30 3 gl.txt gls.txt"}},
        {"WAVE_CELERITY", {"WAVE_CELERITY 1 5 1 0 wv", "ANALYZE_WAVE 1 5 1 0 wa"}},
        {"WINDOW_SIZE", {"WINDOW_SIZE 800 600"}},
        {"PLOT_GEOMETRY", {"PLOT_GEOMETRY g.png"}},
        {"WRITE_MOVING_MESH", {"WRITE_MOVING_MESH mesh.txt mm.txt"}},
        {"WRITE_ROLL_DECAY_COEF", {"WRITE_RDC rdc.txt"}},
        {"WRITE_ROLL_DECAY_COEF_BIAS", {"WRITE_RDC_BIAS rdcb.txt"}},
        {"WRITE_POINT_SLAMS", {"WRITE_POINT_SLAMS 50 0 -5 ps.txt"}},
        {"EARTH_RADIUS", {"R_EARTH 6371000"}},
        {"SENSOR_VIEW", {"SENSOR_VIEW_HORIZON 1 10 5 50 0 10 0 0 360 10 hz",
                         "SENSOR_VIEW_GRID 1 10 5 50 0 20 5 0 90 45 200 1800 400 grd",
                         "SENSOR_VIEW_LINE 1 10 5 50 0 10 5 90 100 200 50 ln",
                         "SENSOR_VIEW_POINTS 1 10 5 50 0 20 5 30 3 300 800 1500 pts"}},
        {"MAXIXUM_SENSOR_VIEW_HEIGHT", {"MAX_SV_HEIGHT 30"}},
        {"EXTRAPOLATE_MOTION", {"EXTRAPOLATE_MOTION 1 10 xm.txt"}},
        {"CRANE_AND_CARGO", {"CRANE crane.crn cr"}},
        {"FORCED_MOTION_ANALYSIS", {"FORCED_MOTION coefs.txt forces.txt"}},
        {"REVERSE", {}},
        {"WHITE", {}},
        {"STOP", {}},  // ends the script by its nature
    };
    std::set<std::string> listed;
    for (const auto& group : shell::ScriptCommandGroups()) {
        listed.emplace(group.front());
        EXPECT_TRUE(full_lines.contains(std::string(group.front()))) << "no line for " << group.front();
    }
    for (const auto& [word, lines] : full_lines) EXPECT_TRUE(listed.contains(word)) << word << " is not a command";

    // The forms: each full line, then without its last word, and so on down to the command word.
    std::vector<std::string> forms;
    for (const auto& [word, lines] : full_lines) {
        for (const std::string& full : lines) {
            std::vector<std::string> words;
            std::istringstream in(full);
            for (std::string w; in >> w;) words.push_back(w);
            for (std::size_t k = words.size(); k >= 1; --k) {
                std::string form = words[0];
                for (std::size_t i = 1; i < k; ++i) form += " " + words[i];
                if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
            }
        }
    }
    fs::copy_file(kRun, dir_.path / "run.out");
    spit(dir_.file("crane.crn"), slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn"));
    spit(dir_.file("nn.inp"),
         "$NNDATA:\n!NNDATA01 NNDATA_FRQ - output frequency (in time steps)\n100 0 0\n"
         "!NNDATA02 NNDATA_FILENAME - output file name\nnn_train.dat\n0\n1  10.0 0.0\n0 0 0\n0\n0 0 0\n");
    const EnvChange no_display{{}, {"DISPLAY"}};
    ASSERT_EQ(run_program(ZEVIEW_BIN, {"run.out", "-command", "WRITE_KIVO kv"}, "", dir_.path.string(), no_display,
                          120.0).code, 0);

    // One run for the forms from `next` on; a form that ends the script starts the next run
    // behind it. The numbered lines that ran are in marks.txt.
    const auto marked = [&] {
        std::set<std::size_t> ran;
        std::istringstream in(slurp(dir_.file("marks.txt")));
        for (std::size_t k = 0; in >> k;) ran.insert(k);
        return ran;
    };
    std::size_t next = 0, ended = 0;
    while (next < forms.size()) {
        std::string text;
        for (std::size_t k = next; k < forms.size(); ++k)
            text += forms[k] + "\nWRITE_LABEL " + std::to_string(k) + " marks.txt:APPEND\n";
        spit(dir_.file("b.scpt"), text);
        const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "b.scpt"}, "", dir_.path.string(),
                                        no_display, 300.0);
        const std::set<std::size_t> ran = marked();
        std::size_t stop = next;
        while (stop < forms.size() && ran.contains(stop)) ++stop;
        if (stop == forms.size()) {
            EXPECT_TRUE(r.code == 0 || r.code == 2) << r.out;
            break;
        }
        SCOPED_TRACE(forms[stop]);
        ++ended;
        // It ended at this form's command: exit code 1, no later line ran, its command the last echoed.
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_TRUE(ran.upper_bound(stop) == ran.end()) << r.out;
        const std::size_t echo = r.out.rfind(" ZEVIEW Scripting: ");
        ASSERT_NE(echo, std::string::npos) << r.out;
        std::string word = forms[stop].substr(0, forms[stop].find(' '));
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
        EXPECT_EQ(r.out.substr(echo + 19, r.out.find('\n', echo) - echo - 19), word) << r.out;
        // A numbered line it read is named, with the command's own line.
        const std::string line = std::to_string(2 * (stop - next) + 1);
        if (has(r.out, " read on into ")) {
            EXPECT_TRUE(has(r.out, " ERROR - " + word + " at line " + line + " read on into line " +
                                       std::to_string(2 * (stop - next) + 2) + " for its arguments: WRITE_LABEL " +
                                       std::to_string(stop) + " marks.txt:APPEND\n"))
                << r.out;
        }
        next = stop + 1;
    }
    // Some forms go on and some end: the table reaches both kinds.
    EXPECT_GT(ended, 0U);
    EXPECT_LT(ended, forms.size());
}

// Output scale factors that cannot scale are refused and end the script: the table after them
// is never written, where it would hold NaN or Infinity. Factors that can scale it do so by
// Froude's law: with the length a quarter, times are half and lengths a quarter.
TEST_F(BatchExit, OutputScalesThatCannotScaleAreRefused) {
    const char* refused[] = {"9.81 1025 -100 57.29578", "0 1025 100 57.29578", "-9.81 1025 100 57.29578",
                             "9.81 0 100 57.29578", "9.81 1025 0 57.29578", "9.81 1025 100 0"};
    for (const char* f : refused) {
        SCOPED_TRACE(f);
        const RunResult r = script(std::string("SET_OUTPUT_SCALES ") + f + "\nWRITE_HISTORY MOT h.txt\n");
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_TRUE(has(r.out, " must be positive\n")) << r.out;
        EXPECT_FALSE(fs::exists(dir_.path / "h.txt"));
    }
    // Factors whose tables would write zeros for numbers that are not (a scale below the
    // smallest normal 1.2e-38), and numbers single precision cannot hold: refused, with why.
    const std::pair<const char*, const char*> unheld[] = {
        {"SET_OUTPUT_SCALE LENOUT 1e-12", "the moment scale RHOOUT*GRAVOUT*LENOUT**4 is below"},
        {"SET_OUTPUT_SCALE GRAVOUT 1e-40", "1e-40 is no scale factor"},
        {"SET_OUTPUT_SCALE GRAVOUT nan", "nan is no scale factor"},
        {"SET_OUTPUT_SCALE GRAVOUT inf", "inf is no scale factor"},
        {"SET_OUTPUT_SCALE GRAVOUT 1e39", "1e39 is no scale factor"},
    };
    // Factors whose scales overflow single precision (FLT_MAX 3.4e38), or whose squares fall
    // below it, are taken: a table writes its values or refuses them, never Infinity, NaN or
    // asterisks.
    for (const char* line : {"SET_OUTPUT_SCALE GRAVOUT 3e38", "SET_OUTPUT_SCALE RHOOUT 1e30",
                             "SET_OUTPUT_SCALE LENOUT 1e12", "SET_OUTPUT_SCALE ANGOUT 1e30",
                             "SET_OUTPUT_SCALE ANGOUT 1e-20"}) {
        SCOPED_TRACE(line);
        const RunResult t = script(std::string(line) + "\nWRITE_HISTORY MOT t.txt\nWRITE_STAT ALL MOT 0 x ts.txt\n");
        EXPECT_NE(t.code, 1) << t.out;
        EXPECT_FALSE(has(t.out, "refused")) << t.out;
        for (const char* name : {"t.txt", "ts.txt"}) {
            const std::string text = fs::exists(dir_.path / name) ? slurp(dir_.file(name)) : std::string();
            for (const char* lost : {"Inf", "NaN", "***"}) EXPECT_EQ(text.find(lost), std::string::npos) << name;
            fs::remove(dir_.path / name);
        }
    }
    for (const auto& [line, why] : unheld) {
        SCOPED_TRACE(line);
        const RunResult u = script(std::string(line) + "\nWRITE_HISTORY MOT h.txt\nWRITE_STAT ALL MOT 0 x s.txt\n");
        EXPECT_EQ(u.code, 1) << u.out;
        EXPECT_TRUE(has(u.out, why)) << u.out;
        EXPECT_FALSE(has(u.out, "Insufficient arguments")) << u.out;
        EXPECT_FALSE(has(u.out, "**********")) << u.out;
        EXPECT_FALSE(fs::exists(dir_.path / "h.txt"));
        EXPECT_FALSE(fs::exists(dir_.path / "s.txt"));
    }
    const RunResult r = script("SET_OUTPUT_SCALES 9.81 1025 100 57.29578\nWRITE_HISTORY MOT a.txt\n"
                               "SET_OUTPUT_SCALE LENOUT 25\nWRITE_HISTORY MOT b.txt\n");
    ASSERT_EQ(r.code, 0) << r.out;
    // Time and heave of the second step of each table.
    const auto second_step = [&](const char* name) {
        const std::vector<std::string> lines = text_lines(slurp(dir_.file(name)));
        EXPECT_GT(lines.size(), 5U);
        for (const std::string& l : lines) {
            EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
            EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
        }
        std::istringstream in(lines.size() > 4 ? lines[4] : "");
        double time = 0, x = 0, y = 0, z = 0;
        in >> time >> x >> y >> z;
        return std::pair{time, z};
    };
    const auto [t100, z100] = second_step("a.txt");
    const auto [t25, z25] = second_step("b.txt");
    EXPECT_GT(t100, 0.0);
    EXPECT_NEAR(t25, 0.5 * t100, 1e-5 * t100);
    EXPECT_NEAR(z25, 0.25 * z100, 1e-5 * std::abs(z100));
}

// A -command is a batch run as a -script is, its messages naming the command; a script that
// is not there runs no command and stays a failed start.
TEST_F(BatchExit, CommandsAndMissingScripts) {
    RunResult r = run_program(ZEVIEW_BIN, {kRun, "-command", "GZ_CURVES 1 2 3 4 5 6"}, "", dir_.path.string(),
                              {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_TRUE(r.out.ends_with("\n ZEVIEW : command failed at line 1: GZ_CURVES 1 2 3 4 5 6\n"
                                " Successfully parsed ZEVIEW script file : -command \"GZ_CURVES 1 2 3 4 5 6\"\n"
                                " ZEVIEW is done...\n"))
        << r.out;
    r = run_program(ZEVIEW_BIN, {kRun, "-command", "NOSUCH"}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(r.out.ends_with(" ERROR parsing ZEVIEW script file : -command \"NOSUCH\"\n ZEVIEW aborting...\n"))
        << r.out;
    r = run_program(ZEVIEW_BIN, {kRun, "-command", "COMMA"}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 0) << r.out;
    r = run_program(ZEVIEW_BIN, {kRun, "-script", "none.scpt"}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 1) << r.out;
    // An error message is a failure whatever result the command gave: the output file that
    // could not be opened is named on the console only.
    const std::string gz = "GZ_CURVES 1 10 5 1 0 30 3 nodir/g.txt g2.txt";
    r = run_program(ZEVIEW_BIN, {kRun, "-command", gz}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_TRUE(has(r.out, "\n ZEVIEW : command failed at line 1: " + gz + "\n")) << r.out;
}

// Only the program's own messages fail a run: a label, a script's name, a file name echoed,
// words the user typed, never do. An error of the start-up read (the file named on the
// command line) fails a batch run as a command's does, the file named at the end; the menu
// without a batch run ends as it did.
TEST_F(BatchExit, TheUsersTextIsNoErrorAndAnErrorOfTheStartIs) {
    const std::string examples = ZEVIEW_EXAMPLES;
    // Named relative to the run's folder: READ refuses a name past 128 characters, which a
    // clone's own path may make.
    const std::string backwards = "backwards.out";
    fs::copy_file(std::string(ZEVIEW_TEST_DATA) + "/outfile/backwards.out", dir_.path / backwards);
    spit(dir_.file("LOGIC ERROR.scr"), "WRITE_HISTORY MOT a.txt\n");
    spit(dir_.file("two.scr"), "SMOOTH_NPT 3\nWRITE_LABEL x z.txt\n");
    spit(dir_.file("nn.inp"),
         "$NNDATA:\n!NNDATA01 NNDATA_FRQ - output frequency (in time steps)\n3 0 0\n"
         "!NNDATA02 NNDATA_FILENAME - output file name\nERRORS_train.dat\n0\n1  10.0 0.0\n0 0 0\n0\n0 0 0\n");
    // The input echo of a file read: a module block given twice (ERR213), and a block whose
    // first data set cannot be read (ERR201).
    const std::string wave = slurp(examples + "/regular_wave.out");
    const std::size_t block = wave.find("$YCUTLOADS:"), echo_end = wave.find("END_OF_FILE", block);
    spit(dir_.file("dup.out"), wave.substr(0, echo_end) + wave.substr(block, echo_end - block) + wave.substr(echo_end));
    spit(dir_.file("wind.out"), wave.substr(0, echo_end) + "$WIND:\n  x\n" + wave.substr(echo_end));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        int code;
        std::vector<std::string> made;  // files the run writes
        std::string lines;              // what the run writes, in one piece
    };
    const Case cases[] = {
        {"a statistic's label", {examples + "/regular_wave.out", "-command", "WRITE_STAT MEAN MOT 3 ERR_heave"}, "", 0,
         {}, "ERR_heave"},
        {"a label of the user's words", {kRun, "-command", "WRITE_LABEL \"LOGIC ERROR\" label2.txt"}, "", 0,
         {"label2.txt"}, "LOGIC ERROR"},
        {"a script's name", {kRun, "-script", "LOGIC ERROR.scr"}, "", 0, {"a.txt"},
         " Reading ZEVIEW script file : LOGIC ERROR.scr\n"},
        {"an output file named by NNDATA", {kRun, "-command", "NNDATA nn.inp"}, "", 0, {"ERRORS_train.dat"},
         "ERRORS_train.dat"},
        {"a file read at the start whose steps go back", {backwards, "-command", "WRITE_HISTORY MOT h.txt"}, "", 2,
         {"h.txt"},
         "\n ZEVIEW : reading failed: " + backwards + "\n Successfully parsed ZEVIEW script file : -command "
         "\"WRITE_HISTORY MOT h.txt\"\n ZEVIEW is done...\n"},
        {"a wild card at the start that matches nothing", {"nothing*.out", "-command", "COMMA"}, "", 2, {},
         "ERROR - no file(s) found which match nothing*.out\n"},
        {"a read in the script whose steps go back", {kRun, "-command", "READ " + backwards}, "", 2, {},
         "\n ZEVIEW : command failed at line 1: READ " + backwards + "\n"},
        // One line names the first failure: the start's, not the command's after it.
        {"a failed start, then a command that fails", {backwards, "-script", "two.scr"}, "", 2, {"z.txt"},
         " ERROR - Invalid argument for SMOOTH_NPT command :3\n ZEVIEW Scripting: WRITE_LABEL\n\n ZEVIEW : reading "
         "failed: " + backwards + "\n Successfully parsed ZEVIEW script file : two.scr\n ZEVIEW is done...\n"},
        {"a module given twice at the start", {"dup.out", "-command", "COMMA"}, "", 2, {},
         "\n ERR213 - Input module YCUTLOADS specified more than once\n"},
        {"a module given twice in a file the script reads", {kRun, "-command", "READ dup.out"}, "", 2, {},
         "\n ZEVIEW : command failed at line 1: READ dup.out\n"},
        {"a module's data set unreadable at the start", {"wind.out", "-command", "COMMA"}, "", 2, {},
         " ERR201 - Error reading data set  1 of input module WIND\n"},
        {"a module's data set unreadable in a file the script reads", {kRun, "-command", "READ wind.out"}, "", 2, {},
         "\n ZEVIEW : command failed at line 1: READ wind.out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : c.made) fs::remove(dir_.path / f);
        const RunResult r = run_program(ZEVIEW_BIN, c.args, c.input, dir_.path.string(), {{}, {"DISPLAY"}});
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_TRUE(has(r.out, c.lines)) << r.out;
        EXPECT_TRUE(r.out.ends_with("ZEVIEW is done...\n")) << r.out;
        EXPECT_EQ(has(r.out, "command failed at line"), has(c.lines, "command failed")) << r.out;
        EXPECT_EQ(has(r.out, "reading failed"), c.code == 2 && !has(c.lines, "command failed")) << r.out;
        for (const std::string& f : c.made) EXPECT_TRUE(fs::exists(dir_.path / f)) << f;
    }
    // The menu of a run without a script reads the same file and ends as the user asks.
    const RunResult menu = run_program(ZEVIEW_BIN, {backwards}, "\n0\n", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(menu.code, 0) << menu.out;
    EXPECT_FALSE(has(menu.out, "reading failed")) << menu.out;
}

// Without a file named, the start asks for one: the end of the input there is a failed start,
// QUIT the user's own end.
TEST_F(BatchExit, AStartWhoseFileQuestionMeetsTheEndOfInputFails) {
    RunResult r = run_program(ZEVIEW_BIN, {}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(r.out.ends_with(" ZEVIEW aborting...\n")) << r.out;
    r = run_program(ZEVIEW_BIN, {}, "QUIT\n", dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(has(r.out, "aborting")) << r.out;
}

// A plot that cannot be shown ends a batch run there: the console menu never opens to take
// the lines of the input for its answers.
TEST_F(BatchExit, APlotWithoutADisplayEndsTheScript) {
    const RunResult r = run_program(ZEVIEW_BIN, {kRun, "-command", "PLOT_ENSEMBLE_AUTOC MOT 3 x.png"}, "0\n",
                                    dir_.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_FALSE(has(r.out, "Output Options")) << r.out;
    EXPECT_TRUE(r.out.ends_with(" ZEVIEW aborting...\n")) << r.out;
}

// A component the ensemble statistics refuse leaves no file behind, as the other statistics
// commands leave none.
TEST_F(BatchExit, EnsembleStatWithABadComponentLeavesNoFile) {
    const RunResult r = script("ENSEMBLE_STAT MEAN MOT 9 es.txt\n");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, " ERROR - Invalid curve index for specified quantity\n")) << r.out;
    EXPECT_FALSE(fs::exists(dir_.path / "es.txt"));
}

// An image that is not written is a failed command, though the script goes on to its end:
// a folder that is not there, and a converter that cannot be found.
TEST_F(BatchExit, AnImageNotWrittenFailsTheRun) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const fs::path empty_path = dir_.path / "no_programs";
    fs::create_directories(empty_path);
    const EnvChange env{{"PATH=" + empty_path.string()}, {"GLDUMPONLY"}};
    struct Case {
        const char* what;
        std::string image, message;
    };
    const Case cases[] = {
        {"missing folder", "missing_folder/h.png", " GLGKS ERROR : PNG file missing_folder/h.png not written: "},
        {"no converter", "h.gif", " GLGKS ERROR : ppm2gif could not be run (not found?) - h.gif not written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = script("PLOT_HISTORY MOT 3 " + c.image + "\nSET_STEP_INCREMENT 3\n", env);
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
        EXPECT_TRUE(has(r.out, kLater)) << r.out;
        EXPECT_TRUE(r.out.ends_with("ZEVIEW is done...\n")) << r.out;
    }
    const RunResult ok = script("PLOT_HISTORY MOT 3 h.png\n", env);
    EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
    EXPECT_TRUE(fs::exists(dir_.path / "h.png"));
}

// A GIF or BMP takes its name only when the converter (a stand-in first on PATH) ended 0
// and made an image; one that fails part way or makes nothing fails the command, the
// script goes on, and the file found is as it was (a new name stays free). The converter
// writes a name with the image's own extension.
TEST_F(BatchExit, AConvertersImageTakesItsNameOnlyWhenWhole) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const fs::path bin = dir_.path / "bin";
    const fs::path tmp = dir_.path / "tmp";
    fs::create_directories(bin);
    fs::create_directories(tmp);
    const EnvChange env{{"PATH=" + bin.string() + ":/usr/bin:/bin", "TMPDIR=" + tmp.string()}, {"GLDUMPONLY"}};
    const std::string half = "#!/bin/sh\nprintf 'GIF89a half' > \"$2\"\necho \"$2 not written\" >&2\nexit 2\n";
    const std::string nothing = "#!/bin/sh\nexit 0\n";
    const std::string empty = "#!/bin/sh\n: > \"$2\"\n";
    const std::string works = "#!/bin/sh\ntest -s \"$1\" && printf \"made ${2##*.}\" > \"$2\"\n";
    const std::string old = "GIF89a the user's image";
    struct Case {
        const char* what;
        std::string converter, image;
        bool found;
        std::string message;  // empty: the run ends well
        std::optional<std::string> after;
    };
    const std::string status2 = " GLGKS ERROR : ppm2gif ended with status 2 - ";
    const std::string no_file = " GLGKS ERROR : ppm2gif wrote no file - ";
    const Case cases[] = {
        {"fails part way over a file found", half, "exist.gif", true, status2 + "exist.gif not written\n", old},
        {"fails part way on a new name", half, "new.gif", false, status2 + "new.gif not written\n", std::nullopt},
        {"ends 0 writing nothing over a file found", nothing, "exist.gif", true, no_file + "exist.gif not written\n", old},
        {"ends 0 with an empty file on a new name", empty, "new.bmp", false, no_file + "new.bmp not written\n", std::nullopt},
        {"works over a file found", works, "exist.gif", true, "", "made gif"},
        {"works on a new name", works, "new.bmp", false, "", "made bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit((bin / "ppm2gif").string(), c.converter);
        fs::permissions(bin / "ppm2gif", fs::perms::owner_all);
        const fs::path image = dir_.path / c.image;
        fs::remove(image);
        if (c.found) spit(image.string(), old);
        const RunResult r = script("PLOT_HISTORY MOT 3 " + c.image + "\nSET_STEP_INCREMENT 3\n", env);
        EXPECT_EQ(r.code, c.message.empty() ? 0 : 2) << r.out << r.err;
        if (!c.message.empty()) {
            EXPECT_TRUE(has(r.out, c.message)) << r.out;
        }
        EXPECT_TRUE(has(r.out, kLater)) << r.out;
        EXPECT_EQ(fs::exists(image) ? std::optional<std::string>(slurp(image.string())) : std::nullopt, c.after);
        for (const auto& e : fs::directory_iterator(dir_.path))
            EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
        EXPECT_TRUE(fs::is_empty(tmp));
    }
}

// A plot without an image waits on its window. Its console output goes to a file; once the
// read's lines are in the file, the run is killed: they were written before it waited.
TEST_F(BatchExit, ARunKilledWhileItWaitsOnItsWindowKeepsItsLog) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const std::string log = dir_.file("log.txt");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{ZEVIEW_BIN, kRun, "-command", "PLOT_HISTORY MOT 3"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const OwnGroup attr;
    ASSERT_EQ(posix_spawn(&pid, ZEVIEW_BIN, &fa, &attr.attr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // Waits for the text, not for a time: without the flush it never comes.
    const std::string waiting = " ZEVIEW Scripting: PLOT_HISTORY\n";
    bool seen = false;
    int status = 0;
    bool ended = false;
    poll_until(
        [&] {
            seen = has(slurp(log), waiting);
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            return seen || ended;
        },
        kDeadlineSeconds, std::chrono::milliseconds(100));
    if (!ended) {
        end_group(pid);
        reap_within(pid, status);
    }
    const std::string text = slurp(log);
    EXPECT_TRUE(seen) << (ended ? "" : timed_out_after(kDeadlineSeconds, "the run's line \"" + waiting + "\"")) << "\n"
                      << text;
    EXPECT_FALSE(ended) << "the run ended by itself:\n" << text;
    EXPECT_TRUE(has(text, " Time steps      1 through   1400 read from ZEMA output file \n")) << text;
}

}  // namespace
}  // namespace zeview::testing
