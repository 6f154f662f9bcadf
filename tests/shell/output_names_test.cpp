// The names of the files a command writes or reads, as a user gives them: a quoted name
// with blanks is the file written and the name its confirmation gives; a name longer than
// the length that holds it is refused whole, in a script and in a dialogue, and nothing is
// written under a cut name. Every name is relative to the test's own folder, so that the
// folder's length does not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

const std::string kRegular = std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out";
const std::string kRollDecay = std::string(ZEVIEW_EXAMPLES) + "/roll_decay.out";

// Every file and folder below `dir`, relative to it.
std::set<std::string> tree(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(fs::relative(e.path(), dir).string());
    return names;
}

class OutputNames : public ::testing::Test {
protected:
    // The script n.scpt run on `file`, without a display unless `window`.
    RunResult script(const std::string& file, const std::string& text, bool window = false) const {
        spit(dir_.file("n.scpt"), text);
        const EnvChange env = window ? EnvChange{} : EnvChange{{}, {"DISPLAY"}};
        return run_program(ZEVIEW_BIN, {file, "-script", "n.scpt"}, "", dir_.path.string(), env);
    }
    // The same line as the command of -command; n.scpt is written all the same, so that both
    // runs leave one tree.
    RunResult command(const std::string& file, const std::string& line) const {
        spit(dir_.file("n.scpt"), "");
        return run_program(ZEVIEW_BIN, {file, "-command", line}, "", dir_.path.string(), {{}, {"DISPLAY"}});
    }
    RunResult menu(const std::string& file, const std::string& answers) const {
        return run_program(ZEVIEW_BIN, {file}, answers, dir_.path.string(), {{}, {"DISPLAY"}});
    }
    TempDir dir_;
};

// The six writers and the interval form of WRITE_STAT, each to a quoted name with blanks in
// a folder with a blank: the file is there under that name, and the console names it whole.
// A name past 80 characters keeps its whole length in the confirmation too, and so does a
// name that ends a line past 256 characters, in a script and in -command.
TEST_F(OutputNames, ConfirmationNamesTheWholeFileWritten) {
    const std::string long_name = "my runs/" + std::string(92, 'c') + ".txt";  // 104 characters
    const std::string name255 = "my runs/" + std::string(243, 'd') + ".txt";   // on a line of 275
    struct Case {
        const char* what;
        std::string line, file, confirmation;
        bool as_command = false;
    };
    const Case cases[] = {
        {"statistics", "WRITE_STAT ALL MOT 3 heave \"my runs/heave stats.txt\"", "my runs/heave stats.txt",
         " Statistical data written to file my runs/heave stats.txt\n"},
        {"statistics with intervals", "WRITE_STAT MEAN_CI MOT 3 heave \"my runs/heave ci.txt\"", "my runs/heave ci.txt",
         " Statistical data written to file my runs/heave ci.txt\n"},
        {"time history", "WRITE_HISTORY MOT \"my runs/mot hist.txt\"", "my runs/mot hist.txt",
         " Time history of MOT written to file my runs/mot hist.txt\n"},
        {"load distribution", "WRITE_LOAD_DIST VBM 10 \"my runs/load dist.txt\"", "my runs/load dist.txt",
         " Load distribution data written to file my runs/load dist.txt\n"},
        {"confidence intervals", "WRITE_CI MOT 3 \"my runs/ci file.txt\"", "my runs/ci file.txt",
         " written to my runs/ci file.txt\n"},
        {"autocorrelation", "WRITE_AUTOC MOT 3 \"my runs/auto c.txt\"", "my runs/auto c.txt",
         " written to my runs/auto c.txt\n"},
        {"ensemble statistics", "ENSEMBLE_STAT ALL MOT 3 heave \"my runs/ens stat.txt\"", "my runs/ens stat.txt",
         " Statistical data written to file my runs/ens stat.txt\n"},
        {"a name past 80 characters", "WRITE_CI MOT 3 \"" + long_name + "\"", long_name, " written to " + long_name + "\n"},
        {"a line of 275 characters", "WRITE_HISTORY MOT \"" + name255 + "\"", name255,
         " Time history of MOT written to file " + name255 + "\n"},
        {"a -command of 275 characters", "WRITE_HISTORY MOT \"" + name255 + "\"", name255,
         " Time history of MOT written to file " + name255 + "\n", true},
        {"a line of 1100 characters", "WRITE_STAT MEAN MOT 3 " + std::string(1000, 'l') + " \"" + long_name + "\"",
         long_name, " Statistical data written to file " + long_name + "\n"},
    };
    fs::create_directory(dir_.path / "my runs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = c.as_command ? command(kRegular, c.line) : script(kRegular, c.line + "\n");
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_TRUE(has(r.out, c.confirmation)) << r.out;
        EXPECT_GT(fs::file_size(dir_.path / c.file), 0U);
        // The file named is the only one the command wrote.
        EXPECT_EQ(tree(dir_.path), (std::set<std::string>{"my runs", "n.scpt", c.file}));
        fs::remove(dir_.path / c.file);
    }
}

// A switch glued to the closing quote of a quoted name with blanks belongs to that file: the
// statistics are appended to what it held, or replace it with :NEW, and the console names it.
TEST_F(OutputNames, SwitchAfterAQuotedNameHolds) {
    fs::create_directory(dir_.path / "my runs");
    const struct {
        const char* line;
        bool kept;
    } cases[] = {
        {"WRITE_STAT ALL MOT 3 heave \"my runs/t a.txt\":APPEND", true},
        {"WRITE_HISTORY MOT 'my runs/t a.txt':append", true},
        {"WRITE_STAT ALL MOT 3 heave \"my runs/t a.txt\":NEW", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        spit(dir_.file("my runs/t a.txt"), "KEEP\n");
        const RunResult r = script(kRegular, std::string(c.line) + "\nWRITE_LABEL marker\n");
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_TRUE(has(r.out, "written to file my runs/t a.txt\n")) << r.out;
        const std::string text = slurp(dir_.file("my runs/t a.txt"));
        EXPECT_EQ(text.rfind("KEEP\n", 0) == 0, c.kept) << text.substr(0, 80);
        EXPECT_GT(text.size(), 100U);
        EXPECT_EQ(tree(dir_.path), (std::set<std::string>{"my runs", "n.scpt", "my runs/t a.txt"}));
    }
}

// A script argument too long for the length that holds it: refused with the name whole, the
// command failing as a file that cannot be opened fails (the script ends there: the marker
// after it does not run), and no file written anywhere. The rows at the limit are taken. So
// is a name that would name a file nobody gave: text glued to the closing quote of a name that
// takes no switch (read as the next name), or a name a blank of a variable's value split
// ({ROOT} of "my run.out"); quoted, or a value of whole words ending with the name, it is taken.
TEST_F(OutputNames, ScriptNameTooLongIsRefusedAndNothingWritten) {
    spit(dir_.file("crane.crn"), slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn"));
    fs::copy_file(kRegular, dir_.path / "my run.out");
    // The samples by names in the folder: a clone's deep path would make ROOT warn.
    const std::string regular = "regular_wave.out", decay = "roll_decay.out";
    fs::copy_file(kRegular, dir_.path / regular);
    fs::copy_file(kRollDecay, dir_.path / decay);
    const std::string deep = "l/" + std::string(150, 'o') + "/" + std::string(150, 'n');  // + ".out": 308
    fs::create_directories(dir_.path / fs::path(deep).parent_path());
    fs::copy_file(kRegular, dir_.path / (deep + ".out"));
    fs::create_directory(dir_.path / "d");
    const auto name = [](std::size_t n) { return "d/" + std::string(n - 2, 'w'); };  // n characters in d/
    struct Case {
        const char* what;
        std::string file, line, refusal;
        std::vector<std::string> written;  // what an accepted row writes
        std::string said;                  // what an accepted row says besides
    };
    const std::string root80 = name(80), root81 = name(81), name129 = name(129);
    const std::string kivo76 = name(76), crane71 = name(71), crane70 = name(70);
    const std::string long_name = " ERR??? - File name longer than ";
    const std::string long_root = " ERR??? - Output root longer than 80 characters: ";
    const std::string glued = "\n ERR??? - Text glued to the quoted file name of ";
    const std::string split = "\n ERR??? - A blank of a variable's value split the file name of ";
    const Case cases[] = {
        {"wave root of 110 characters", regular, "WAVE_CELERITY 1 2000 500 0 " + name(110),
         long_root + name(110) + "\n ERROR - Illegal argument for WAVE_CELERITY command...\n", {}},
        {"wave root of 81 characters", regular, "WAVE_CELERITY 1 2000 500 0 " + root81, long_root + root81 + "\n", {}},
        {"wave root of 80 characters", regular, "WAVE_CELERITY 1 2000 500 0 " + root80, "",
         {root80 + ".wvt", root80 + ".wvp", root80 + ".wvc", "fort.71"}},
        {"GZ curves file", regular, "GZ_CURVES 1 10 5 1 0 30 3 " + root81 + " g.txt",
         long_name + "80 characters: " + root81 + "\n ERROR - Illegal argument for GZ_CURVES command...\n", {}},
        {"GZ statistics file", regular, "GZ_CURVES 1 10 5 1 0 30 3 g.txt " + root81,
         long_name + "80 characters: " + root81 + "\n", {}},
        {"KIVO root whose .jvq0 name passes 80", regular, "WRITE_KIVO " + kivo76,
         " ERR??? - Output root too long: the file names would not fit in 80 characters: " + kivo76 + "\n", {}},
        {"crane root whose names pass 80", regular, "CRANE crane.crn " + crane71,
         " ERR??? - Crane output root too long: the file names would not fit in 80 characters: " + crane71 + "\n", {}},
        {"crane root at the limit", regular, "CRANE crane.crn " + crane70, "",
         {crane70 + ".crane_out", crane70 + ".crane_mot", crane70 + ".crane_frc", crane70 + ".crane_gt"}},
        {"crane input name", regular, "CRANE " + name129 + " r", long_name + "128 characters: " + name129 + "\n", {}},
        {"extrapolated motion file", regular, "EXTRAPOLATE_MOTION 1 10 " + name129,
         long_name + "128 characters: " + name129 + "\n", {}},
        {"forced-motion file", regular, "FORCED_MOTION_ANALYSIS c.txt " + name129,
         long_name + "128 characters: " + name129 + "\n", {}},
        {"roll decay file", decay, "WRITE_ROLL_DECAY_COEF " + root81, long_name + "80 characters: " + root81 + "\n",
         {}},
        {"sensor view root", regular, "SENSOR_VIEW_HORIZON 1 0 1 50 0 20 5 0 10 30 " + name129,
         " ERR??? - Output root longer than 128 characters: " + name129 + "\n", {}},
        {"KIVO motions file read", regular, "READ_KIVO " + root81 + " CALM NONE 9.81 1025 0 0 0 0 0 0",
         long_name + "80 characters: " + root81 + "\n", {}},
        {"GZ curves file with a switch glued", regular, "GZ_CURVES 1 3 1 1 0 40 40 \"g a.txt\":APPEND",
         glued + "GZ_CURVES: \"g a.txt\":APPEND\n         the file names of GZ_CURVES take no switch\n", {}},
        {"GZ statistics file with a switch glued", regular, "GZ_CURVES 1 3 1 1 0 40 40 g.txt 's a.txt':NEW",
         glued + "GZ_CURVES: 's a.txt':NEW\n         the file names of GZ_CURVES take no switch\n", {}},
        {"GZL curves file with a word glued", regular, "GZL_CURVES 1 3 1 1 0 10 5 \"g a.txt\"x s.txt",
         glued + "GZL_CURVES: \"g a.txt\"x\n", {}},
        {"KIVO root with a switch glued", regular, "WRITE_KIVO \"k v\":APPEND",
         glued + "WRITE_KIVO: \"k v\":APPEND\n         the file names of WRITE_KIVO take no switch\n", {}},
        {"wave root with a switch glued", regular, "WAVE_CELERITY 1 2000 500 0 \"w v\":APPEND", glued + "WAVE_CELERITY: ", {}},
        {"crane root with a switch glued", regular, "CRANE crane.crn \"c r\":APPEND", glued + "CRANE: ", {}},
        {"file read with a switch glued", regular, "READ \"my run.out\":APPEND", glued + "READ: ", {}},
        {"extrapolated motion file with a switch glued", regular, "EXTRAPOLATE_MOTION 1 10 \"e m.txt\":NEW",
         glued + "EXTRAPOLATE_MOTION: ", {}},
        {"roll decay file with a switch glued", decay, "WRITE_RDC \"r d.txt\":APPEND", glued + "WRITE_RDC: ", {}},
        {"sensor view root with a switch glued", regular, "SENSOR_VIEW_HORIZON 1 0 1 50 0 20 5 0 10 30 \"s v\":NEW",
         glued + "SENSOR_VIEW_HORIZON: ", {}},
        {"table file with a word glued", regular, "WRITE_STAT MEAN MOT 3 heave \"s a.txt\"x",
         glued + "WRITE_STAT: \"s a.txt\"x\n", {}},
        {"label file with a word glued", regular, "WRITE_LABEL done \"l a.txt\".bak", glued + "WRITE_LABEL: ", {}},
        {"a table's name built from a root with a blank", "my run.out", "WRITE_STAT MEAN MOT 3 heave {ROOT}_s.txt",
         split + "WRITE_STAT: my run_s.txt\n         put a name built from a variable in quotes\n", {}},
        {"a table's name that is a root with a blank", "my run.out", "WRITE_HISTORY MOT {ROOT}",
         split + "WRITE_HISTORY: my run\n", {}},
        {"a GZ file named after a root with a blank", "my run.out", "GZ_CURVES 1 3 1 1 0 40 40 g_{ROOT}.txt s.txt",
         split + "GZ_CURVES: g_my run.txt\n", {}},
        {"a KIVO root with a blank", "my run.out", "WRITE_KIVO {ROOT}", split + "WRITE_KIVO: my run\n", {}},
        {"a root with a blank in quotes", "my run.out", "WRITE_STAT MEAN MOT 3 heave \"{ROOT}_s.txt\"", "",
         {"my run_s.txt"}},
        {"a value of whole words that ends with the name", "my run.out", "v = MOT 3 heave v.txt\nWRITE_STAT MEAN {v}", "",
         {"v.txt"}},
        {"a file named on the command line past 256 characters", deep + ".out", "WRITE_STAT MEAN MOT 3 heave f.txt",
         "", {"f.txt"}},
        {"words left over", regular, "WRITE_STAT MEAN MOT 3 heave w.txt old.txt  x", "", {"w.txt"},
         " WRN??? - Words left over after the arguments of WRITE_STAT: old.txt  x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<std::string> before = tree(dir_.path);
        const RunResult r = script(c.file, c.line + "\nWRITE_LABEL ran marker.txt\n");
        std::set<std::string> want = before;
        want.insert("n.scpt");
        if (c.refusal.empty()) {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_TRUE(has(r.out, c.said)) << r.out;
            EXPECT_EQ(has(r.out, "WRN???"), !c.said.empty()) << r.out;
            want.insert("marker.txt");
            want.insert(c.written.begin(), c.written.end());
        } else {
            EXPECT_EQ(r.code, 1) << r.out;
            EXPECT_TRUE(has(r.out, c.refusal)) << r.out;
        }
        EXPECT_EQ(tree(dir_.path), want);
        for (const std::string& f : tree(dir_.path)) {
            if (!before.contains(f) && f != "n.scpt") fs::remove(dir_.path / f);
        }
    }
}

// An image name is held in 60 characters: one longer is refused when the plot is dumped, as
// an image that cannot be written is (the script goes on, exit code 2); 60 are an image. An
// image name takes no switch: text glued to its closing quote is refused before the plot, as
// every such name is (exit code 1).
TEST_F(OutputNames, ImageNameTooLongIsRefusedAndTheScriptGoesOn) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    fs::create_directory(dir_.path / "d");
    const std::string n61 = "d/" + std::string(55, 'p') + ".png", n60 = "d/" + std::string(54, 'p') + ".png";
    RunResult r = script(kRegular, "PLOT_HISTORY MOT 3 " + n61 + "\nWRITE_LABEL ran marker.txt\n", true);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_TRUE(has(r.out, " ERR??? - Image file name longer than 60 characters: " + n61 + "\n")) << r.out;
    EXPECT_TRUE(has(r.out, " ZEVIEW : command failed at line 1: PLOT_HISTORY MOT 3 " + n61 + "\n")) << r.out;
    EXPECT_EQ(tree(dir_.path), (std::set<std::string>{"d", "marker.txt", "n.scpt"}));
    fs::remove(dir_.path / "marker.txt");
    r = script(kRegular, "PLOT_HISTORY MOT 3 " + n60 + "\n", true);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(tree(dir_.path), (std::set<std::string>{"d", n60, "n.scpt"}));
    r = script(kRegular, "PLOT_HISTOGRAM MOT 3 \"d/h a.png\":APPEND\nWRITE_LABEL ran marker.txt\n", true);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(has(r.out, " ERR??? - Text glued to the quoted file name of PLOT_HISTOGRAM: \"d/h a.png\":APPEND\n")) << r.out;
    EXPECT_EQ(tree(dir_.path), (std::set<std::string>{"d", n60, "n.scpt"}));
}

// A dialogue answer too long for its length: refused with the name whole and asked again;
// the next answer is the file written, and nothing is written under the long one.
TEST_F(OutputNames, DialogueNameTooLongIsAskedAgain) {
    const std::string w300(300, 'w'), k76(76, 'k'), r81(81, 'r');
    struct Case {
        const char* what;
        std::string answers, refusal;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"time history file (the file dialogue)", "\n2\n1\n" + w300 + "\nh.txt\n\n0\n0\n",
         " ERR??? - File name longer than 256 characters: " + w300 + "\n", {"h.txt"}},
        {"KIVO root", "\n17\n" + k76 + "\nkv\n0\n",
         " ERR??? - Output root too long: the file names would not fit in 80 characters: " + k76 + "\n",
         {"kv.m", "kv.sea", "kv.jvq0"}},
        {"wave root", "\n16\n1 2000 500\n0\n" + r81 + "\nwv\n0\n",
         " ERR??? - Output root longer than 80 characters: " + r81 + "\n", {"wv.wvt", "wv.wvp", "wv.wvc", "fort.71"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = menu(kRegular, c.answers);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_TRUE(has(r.out, c.refusal)) << r.out;
        EXPECT_EQ(tree(dir_.path), std::set<std::string>(c.written.begin(), c.written.end()));
        for (const std::string& f : c.written) fs::remove(dir_.path / f);
    }
}

}  // namespace
}  // namespace zeview::testing
