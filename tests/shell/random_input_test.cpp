// What a campaign of random scripts, menu answers and crane inputs found to crash the
// program, hang it or write over the user's files. Each case runs the program on the example
// barge in an empty folder with its standard input at its end (or holding the menu answers
// of the case): it must end by itself, with the exit code and message of the case, and every
// file that was there before (FIFOs, the files the run reads, a user's nndata.fsgt) is
// afterwards as it was. A refused command ends its script there (exit code 1). Where a case
// lists the files it leaves, the folder holds those and nothing else new: a table a refused
// command was going to write is neither cut nor made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/temp_dir.hpp"
#include "shell/process.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFifo = "<fifo>";  // a file of the case made as a FIFO

// An NNDATA block writing `output` every third step, with the point lists of nndata.fsgt
// when `fsgt` is "1".
std::string nndata_block(const std::string& output, const std::string& fsgt) {
    return "$NNDATA:\n!NNDATA01 NNDATA_FRQ - output frequency (in time steps)\n3 0 " + fsgt +
           "\n!NNDATA02 NNDATA_FILENAME - output file name\n" + output + "\n0\n1  10.0 0.0\n0 0 0\n0\n0 0 0\n";
}

// What the folder holds: each file's text, kFifo for a FIFO.
std::map<std::string, std::string> folder(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_fifo()) {
            m[name] = kFifo;
        } else if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            m[name].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    return m;
}

// Texts that a file holds in this order, the first at its start.
using Pieces = std::vector<std::string>;

bool holds_in_order(const std::string& text, const Pieces& pieces) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::size_t f = text.find(pieces[k], at);
        if (f == std::string::npos || (k == 0 && f != 0)) return false;
        at = f + pieces[k].size();
    }
    return true;
}

struct Case {
    const char* what;
    std::vector<std::string> args;  // after the example's name
    std::map<std::string, std::string> files;  // there before the run: name and text (or kFifo)
    int code;
    std::vector<std::string> says;  // pieces of the console text
    std::string input;              // the menu answers; empty: the input is at its end
    std::string before;             // a -command run first, whose files count as there before
    bool display = false;           // draws: left out without a display
    // When set: the files the run leaves besides those there before, with what they hold.
    std::optional<std::map<std::string, Pieces>> leaves = std::nullopt;
};

TEST(RandomInput, EndsWithItsCodeAndMessageAndKeepsTheFilesThere) {
    const std::vector<std::string> script{"-script", "s.scr"};
    const std::string sensor_menu = "\n25\n1 1 1\n5\n6\n1 1 1\n0\n1\n";
    const std::string own = "the user's table\n";
    const Pieces heave_a{" a\n Position of CG\n"};
    const std::string err495 = "ERR495 - Too many steps skipped or trimmed in confidence interval calculation\n";
    // The option number as the message writes it (i5).
    const auto logic3 = [](const char* opt) { return std::string("LOGIC error 3 in EnsembleStats: istatopt=") + opt + "\n"; };
    const std::string flow_menu = "\n19\n2\n10\n0\n2 2 2\n-1 1 -1 1 -1 0\n";
    using Leaves = std::map<std::string, Pieces>;
    const Case cases[] = {
        {"autocorrelation sampled every 2^31 - 1 steps", script,
         {{"s.scr", "AUTOC_SAMPLE 2147483647\nWRITE_AUTOC MOT 3 ac.txt\n"}}, 0, {" written to ac.txt\n"}},
        {"autocorrelation sampled every 2147482816 steps", script,
         {{"s.scr", "AUTOC_SAMPLE 2147482816\nWRITE_AUTOC MOT 3 ac.txt\n"}}, 0, {" written to ac.txt\n"}},
        {"autocorrelation plotted at a rate of 2^31 - 1", script,
         {{"s.scr", "AUTOC_SAMPLE 2147483647\nPLOT_AUTOC MOT 3 ac.png\n"}}, 0, {"Writing PNG file ac.png\n"}, "", "",
         true},
        {"sensor distance 1e11", {"-command", "SENSOR_VIEW_POINT 1 1 1 50 0 10 5 0 1 1e11 sv"}, {}, 0,
         {" Writing visibility heights above incident wave to sv.vis_ipt\n"}},
        {"sensor distance 1e15", {"-command", "SENSOR_VIEW_POINT 1 1 1 50 0 10 5 0 1 1e15 sv"}, {}, 1,
         {" ERR??? - Scanning distances must lie within  0.2000E+13 of the ship\n"}},
        {"sensor distance 1e11 from the menu", {}, {}, 0,
         {" Writing visibility heights above incident wave to svm.vis_ipt\n"}, sensor_menu + "1e11\nsvm\n0\n0\n"},
        {"sensor distance 1e15 from the menu", {}, {}, 0,
         {" ERR??? - Scanning distances must lie within  0.2000E+13 of the ship\n"}, sensor_menu + "1e15\nsvm\n0\n0\n"},
        {"a FIFO matched for an ensemble", {"-command", "READ_ENSEMBLE pipe*"}, {{"pipe.out", kFifo}}, 1,
         {" ERR??? - pipe.out is not a regular file (a FIFO, socket or device): it is not read\n"}},
        {"a FIFO as the crane input", {"-command", "CRANE_AND_CARGO pipe.crn out"}, {{"pipe.crn", kFifo}}, 1,
         {" ERR??? - pipe.crn is not a regular file (a FIFO, socket or device): it is not read\n"}},
        {"a FIFO as the NNDATA module file", {"-command", "NNDATA pipe.nn"}, {{"pipe.nn", kFifo}}, 1,
         {" ERR??? - pipe.nn is not a regular file (a FIFO, socket or device): it is not read\n"}},
        {"a FIFO included", script, {{"s.scr", "$INCLUDE: pipe.scr\n"}, {"pipe.scr", kFifo}}, 1,
         {" ERR??? - pipe.scr is not a regular file (a FIFO, socket or device): it is not read\n",
          " ERR212 - Error opening $INCLUDE file: pipe.scr\n"}},
        // A history file that cannot be opened ends the script.
        {"the KIVO motion file read, named as an output", script,
         {{"s.scr", "READ_KIVO k.m k.sea NONE 9.81 1025 0 0 0 0 0 0\nWRITE_HISTORY MOT k.m\n"}}, 1,
         {" ERR??? - k.m is read by this run: it is not written over\n"}, "", "WRITE_KIVO k"},
        {"the KIVO seaway file read, named as an output", script,
         {{"s.scr", "READ_KIVO k.m k.sea NONE 9.81 1025 0 0 0 0 0 0\nWRITE_HISTORY MOT k.sea\n"}}, 1,
         {" ERR??? - k.sea is read by this run: it is not written over\n"}, "", "WRITE_KIVO k"},
        {"an NNDATA module file naming itself", {"-command", "NNDATA nn.inp"},
         {{"nn.inp", nndata_block("nn.inp", "0")}}, 1,
         {" ERR??? - nn.inp is read by this run: it is not written over\n"}},
        {"an included script named as an output", script,
         {{"s.scr", "$INCLUDE: inc.scr\n"}, {"inc.scr", "WRITE_HISTORY MOT inc.scr\n"}}, 1,
         {" ERR??? - inc.scr is read by this run: it is not written over\n"}},
        {"a user's nndata.fsgt", {"-command", "NNDATA nn.inp"},
         {{"nn.inp", nndata_block("nn.txt", "1")}, {"nndata.fsgt", "the user's own points\n"}}, 1,
         {" ERR??? - nndata.fsgt was there already: it is not written over\n",
          "ERROR opening FS geometry output file nndata.fsgt\n", " ERROR opening NNDATA FS geometry output file\n"}},
        // A command refused after its file was named leaves the name as it was.
        {"a confidence table refused over a table of the run", script,
         {{"s.scr", "WRITE_STAT ALL MOT 3 a t.txt\nWRITE_CI KIVO_SEA 1 t.txt\n"}}, 1, {err495}, "", "", false,
         Leaves{{"t.txt", heave_a}}},
        {"a confidence table refused over a file found", script,
         {{"s.scr", "WRITE_CI KIVO_SEA 1 t.txt\n"}, {"t.txt", own}}, 1, {err495}, "", "", false, Leaves{}},
        {"a confidence table refused, appending", script,
         {{"s.scr", "WRITE_CI KIVO_SEA 1 t.txt:APPEND\n"}, {"t.txt", own}}, 1, {err495}, "", "", false, Leaves{}},
        {"a confidence table refused on a new name", script, {{"s.scr", "WRITE_CI KIVO_SEA 1 t.txt\n"}}, 1, {err495},
         "", "", false, Leaves{}},
        {"a confidence table with too few steps", script,
         {{"s.scr", "SET_STEPS 5 4\nWRITE_CI MOT 3 t.txt\n"}, {"t.txt", own}}, 1, {err495}, "", "", false, Leaves{}},
        {"a confidence table with too few steps, appending", script,
         {{"s.scr", "SET_STEPS 5 4\nWRITE_CI MOT 3 t.txt:APPEND\n"}, {"t.txt", own}}, 1, {err495}, "", "", false,
         Leaves{}},
        {"maximum with its interval over a table of the run", script,
         {{"s.scr", "WRITE_STAT ALL MOT 3 a k.txt\nWRITE_STAT MAX_CI MOT 3 lbl k.txt\n"}}, 1, {logic3("   13")}, "", "",
         false, Leaves{{"k.txt", heave_a}}},
        {"minimum with its interval over a file found", script,
         {{"s.scr", "WRITE_STAT MIN_CI MOT 3 lbl k.txt\n"}, {"k.txt", own}}, 1, {logic3("   12")}, "", "", false, Leaves{}},
        {"largest magnitude with its interval, appending", script,
         {{"s.scr", "WRITE_STAT ABS_CI MOT 3 lbl k.txt:APPEND\n"}, {"k.txt", own}}, 1, {logic3("   14")}, "", "", false,
         Leaves{}},
        {"1/10th average with its interval on a new name", script, {{"s.scr", "WRITE_STAT 1/10TH_CI MOT 3 lbl k.txt\n"}},
         1, {logic3("    8")}, "", "", false, Leaves{}},
        {"a statistics table with too few steps goes on", script,
         {{"s.scr", "SET_STEPS 5 4\nWRITE_STAT ALL MOT 3 lbl k.txt\n"}, {"k.txt", own}}, 2,
         {"ERR495 - Too many steps skipped or trimmed in statistics output\n"}, "", "", false, Leaves{}},
        {"tables written, the second appended", script,
         {{"s.scr", "WRITE_STAT ALL MOT 3 a t.txt\nWRITE_STAT ALL MOT 5 b t.txt:APPEND\n"}}, 0,
         {" Statistical data written to file t.txt\n"}, "", "", false,
         Leaves{{"t.txt", {" a\n Position of CG\n", "\n b\n Position of CG\n"}}}},
        {"a table appended to a file found", script,
         {{"s.scr", "WRITE_STAT ALL MOT 3 a t.txt:APPEND\n"}, {"t.txt", own}}, 0,
         {" Statistical data written to file t.txt\n"}, "", "", false, Leaves{{"t.txt", {own, " a\n"}}}},
        // The flow-field dialogue: ended by the end of input after its file name, it leaves no
        // file and a file found as it was; answered to its end, it writes the file.
        {"the flow field's input ended after its file name", {}, {}, 0, {" Flow field data (blank to skip)\n"},
         flow_menu + "flow.dat\n", "", false, Leaves{}},
        {"the flow field's input ended over a file found", {}, {{"flow.dat", own}}, 0,
         {" File flow.dat already exists\n"}, flow_menu + "flow.dat\ny\n", "", false, Leaves{}},
        {"the flow field written", {}, {}, 0, {" Wave field data written to file flow.dat\n"},
         flow_menu + "flow.dat\n\n", "", false,
         Leaves{{"flow.dat", {"Wave field data file with nx,ny,nz=    2    2    2\n"}}}},
    };
    const bool display = std::getenv("DISPLAY") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.display && !display) continue;  // a plot needs a display
        TempDir dir;
        fs::copy_file(std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out", dir.path / "regular_wave.out");
        for (const auto& [name, text] : c.files) {
            if (text == kFifo) {
                ASSERT_EQ(::mkfifo(dir.file(name.c_str()).c_str(), 0600), 0);
            } else {
                std::ofstream(dir.path / name, std::ios::binary) << text;
            }
        }
        const EnvChange env = c.display ? EnvChange{} : EnvChange{{}, {"DISPLAY"}};
        if (!c.before.empty()) {
            const RunResult b =
                run_program(ZEVIEW_BIN, {"regular_wave.out", "-command", c.before}, "", dir.path.string(), env, 60.0);
            ASSERT_EQ(b.code, 0) << b.out;
        }
        const auto there = folder(dir.path);
        std::vector<std::string> args{"regular_wave.out"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = run_program(ZEVIEW_BIN, args, c.input, dir.path.string(), env, 60.0);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        for (const std::string& s : c.says) EXPECT_TRUE(has(r.out, s)) << s << "\n" << r.out;
        const auto after = folder(dir.path);
        const auto written = [&](const std::string& name) { return c.leaves && c.leaves->contains(name); };
        for (const auto& [name, text] : there) {
            ASSERT_TRUE(after.contains(name)) << name;
            EXPECT_TRUE(written(name) || after.at(name) == text) << name << " changed";
        }
        if (!c.leaves) continue;
        for (const auto& [name, text] : after) {
            if (there.contains(name) && !written(name)) continue;
            ASSERT_TRUE(written(name)) << name << " left behind";
            EXPECT_TRUE(holds_in_order(text, c.leaves->at(name))) << name << " holds:\n" << text;
        }
        for (const auto& [name, pieces] : *c.leaves) EXPECT_TRUE(after.contains(name)) << name << " not written";
    }
}

}  // namespace
}  // namespace zeview::testing
