// What a campaign of random scripts, menu answers and crane inputs found to crash the
// program, hang it or write over the user's files, or to end it with a code that hid a
// failure. Each case runs the program on an example in an empty folder with its standard
// input at its end (or holding the menu answers of the case): it must end by itself, with the
// exit code and message of the case, the files it writes begin and hold what the case says,
// every other file that was there before (FIFOs, the files the run reads, an earlier run's
// results) is afterwards as it was, and no other file is left: a table a refused command was going to write is
// neither cut nor made. A refused command ends its script there (exit code 1); an error message of a command the script went on after ends
// the run with 2. A FIFO a wild card matches is passed over; one the user names is read as
// a file, here with the text the case feeds into it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/device_copy.hpp"
#include "crane/crane_files.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;
using crane::testing_support::crane_file;
using crane::testing_support::elastic_stretch_damped;
using crane::testing_support::elastic_too_stiff;
using crane::testing_support::four_cables_swing_damped;
using crane::testing_support::slurp;

const std::string kFifo = "<fifo>";  // a file of the case made as a FIFO; a text after it is fed in
const std::string kDevice = "<device>";  // a private copy of /dev/zero, where the system lets one be made

// Writes `text` into the FIFO once a reader has opened it; gives up when `done` is set.
void feed_fifo(const fs::path& fifo, const std::string& text, const std::atomic<bool>& done) {
    int fd = -1;
    while (!done && (fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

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
// The four files of a crane run on `root`: each begins with its first header line, and the
// motion, cargo and force files hold the record of time 0.
std::map<std::string, Pieces> crane_files(const std::string& root) {
    return {{root + ".crane_out", {"ZEMA crane and cargo model output\n", "\n  0.00000E+00 "}},
            {root + ".crane_gt", {"ZEMA crane and cable geometry\n"}},
            {root + ".crane_mot", {"ZEMA cargo motions\n", "\n  0.00000000E+00 "}},
            {root + ".crane_frc", {"ZEMA crane and cargo boom tip force output\n", "\n  0.00000E+00 "}}};
}

// The four files of an earlier run on `root`, as the user had them.
std::map<std::string, std::string> earlier_crane_files(const std::string& root) {
    std::map<std::string, std::string> m;
    for (const char* e : {".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"}) m[root + e] = "an earlier run\n";
    return m;
}

// The three files of the sensor view on `root`.
std::map<std::string, Pieces> sensor_files(const std::string& root) {
    return {{root + ".horiz0", {""}}, {root + ".vis_ipt", {""}}, {root + ".vis_pt", {""}}};
}

template <class M>
M joined(M a, const M& b) {
    a.insert(b.begin(), b.end());
    return a;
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
    // The files the run writes, with texts they hold in this order, the first at the start.
    std::map<std::string, Pieces> written = {};
    std::vector<std::string> made{};     // other files the run leaves
    std::vector<std::string> not_made{}; // files it must not leave
    std::vector<std::string> not_says{}; // pieces the console must not show
    std::string example = "regular_wave.out";
};

TEST(RandomInput, EndsWithItsCodeAndMessageAndKeepsTheFilesThere) {
    const std::vector<std::string> script{"-script", "s.scr"};
    const std::string crane_input = slurp(std::string(ZEVIEW_EXAMPLES) + "/crane_pendulum.crn");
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
         {{"s.scr", "AUTOC_SAMPLE 2147483647\nWRITE_AUTOC MOT 3 ac.txt\n"}}, 0, {" written to ac.txt\n"}, "", "", false,
         {{"ac.txt", {""}}}},
        {"autocorrelation sampled every 2147482816 steps", script,
         {{"s.scr", "AUTOC_SAMPLE 2147482816\nWRITE_AUTOC MOT 3 ac.txt\n"}}, 0, {" written to ac.txt\n"}, "", "", false,
         {{"ac.txt", {""}}}},
        {"autocorrelation plotted at a rate of 2^31 - 1", script,
         {{"s.scr", "AUTOC_SAMPLE 2147483647\nPLOT_AUTOC MOT 3 ac.png\n"}}, 0, {"Writing PNG file ac.png\n"}, "", "",
         true, {{"ac.png", {"\x89PNG"}}}},
        {"sensor distance 1e11", {"-command", "SENSOR_VIEW_POINT 1 1 1 50 0 10 5 0 1 1e11 sv"}, {}, 0,
         {" Writing visibility heights above incident wave to sv.vis_ipt\n"}, "", "", false, sensor_files("sv")},
        {"sensor distance 1e15", {"-command", "SENSOR_VIEW_POINT 1 1 1 50 0 10 5 0 1 1e15 sv"}, {}, 1,
         {" ERR??? - Scanning distances must lie within  0.2000E+13 of the ship\n"}},
        {"sensor distance 1e11 from the menu", {}, {}, 0,
         {" Writing visibility heights above incident wave to svm.vis_ipt\n"}, sensor_menu + "1e11\nsvm\n0\n0\n", "",
         false, sensor_files("svm")},
        {"sensor distance 1e15 from the menu", {}, {}, 0,
         {" ERR??? - Scanning distances must lie within  0.2000E+13 of the ship\n"}, sensor_menu + "1e15\nsvm\n0\n0\n"},
        // Nobody writes into this one: a wild card passes over it instead of waiting.
        {"a FIFO matched for an ensemble", {"-command", "READ_ENSEMBLE pipe*"}, {{"pipe.out", kFifo}}, 2,
         {"ERROR - no file(s) found which match pipe*\n", " ZEVIEW : command failed at line 1: READ_ENSEMBLE pipe*\n"}},
        {"a FIFO as the crane input", {"-command", "CRANE_AND_CARGO pipe.crn out"},
         {{"pipe.crn", kFifo + crane_input}}, 0, {" Crane & cargo results written to: out.crane_mot\n"}, "", "", false,
         crane_files("out")},
        {"a FIFO as the NNDATA module file", {"-command", "NNDATA pipe.nn"},
         {{"pipe.nn", kFifo + nndata_block("nn.txt", "0")}}, 0, {"Writing NNDATA output file"}, "", "", false, {},
         {"nn.txt"}},
        {"a FIFO included", script, {{"s.scr", "$INCLUDE: pipe.scr\n"}, {"pipe.scr", kFifo + "WRITE_HISTORY MOT i.txt\n"}},
         0, {" Time history of MOT written to file i.txt\n"}, "", "", false, {}, {"i.txt"}},
        {"a script through /dev/stdin", {"-script", "/dev/stdin"}, {}, 0,
         {" Time history of MOT written to file a.txt\n", " ZEVIEW is done...\n"}, "WRITE_HISTORY MOT a.txt\n", "",
         false, {}, {"a.txt"}},
        {"a script that is a device", {"-script", "zero.scr"}, {{"zero.scr", kDevice}}, 1,
         {" ERR??? - zero.scr is a device or socket, not a file or pipe: it is not read\n",
          " ERROR opening Script File : zero.scr\n", " ZEVIEW aborting...\n"}},
        // Without a window the plot is refused before anything is computed; the menu never
        // takes the lines of the input for answers (17 would write KIVO files).
        {"the ensemble autocorrelation plotted without a display", {"-command", "PLOT_ENSEMBLE_AUTOC MOT 3 x.png"}, {},
         1,
         {" ERROR - PLOT_ENSEMBLE_AUTOC : cannot be run as graphics are not available\n", " ZEVIEW aborting...\n"},
         "17\nk\n0\n", "", false, {}, {}, {"x.png"}, {"Output Options", "Computing autocorrelation"}, "irregular_1.out"},
        {"the long spelling", {"-command", "PLOT_ENSEMBLE_AUTOCORRELATION MOT 3 x.png"}, {}, 1,
         {" ERROR - PLOT_ENSEMBLE_AUTOCORRELATION : cannot be run as graphics are not available\n"}, "17\nk\n0\n", "",
         false, {}, {}, {"x.png"}, {"Output Options"}, "irregular_1.out"},
        {"the misspelling", {"-command", "PLOT_ENSEMBLE_AUTOCORELATION MOT 3 x.png"}, {}, 1,
         {" ERROR - PLOT_ENSEMBLE_AUTOCORELATION : cannot be run as graphics are not available\n"}, "17\nk\n0\n",
         "", false, {}, {}, {"x.png"}, {"Output Options"}, "irregular_1.out"},
        // An error message of a command the script goes on after: exit code 2, the command named.
        {"an autocorrelation the trim leaves no steps for", {"-command", "PLOT_AUTOC KIVO_MOT 3 x.png"}, {}, 2,
         {"ERR495 - Too many steps skipped or trimmed in autocorrelation setup\n",
          " ZEVIEW : command failed at line 1: PLOT_AUTOC KIVO_MOT 3 x.png\n"},
         "", "", true, {}, {}, {"x.png"}},
        {"a histogram the trim leaves no steps for", {"-command", "PLOT_HISTOGRAM KIVO_MOT 3 x.png"}, {}, 2,
         {"ERR495 - Too many steps skipped or trimmed in histogram setup\n"}, "", "", true, {}, {}, {"x.png"}},
        {"an autocorrelation trimmed away", script, {{"s.scr", "SET_TRIM_STEPS 2060\nPLOT_AUTOC MOT 3 x.png\n"}}, 2,
         {" ZEVIEW : command failed at line 2: PLOT_AUTOC MOT 3 x.png\n"}, "", "", true, {}, {}, {"x.png"}},
        {"an overlay trimmed away", script,
         {{"s.scr", "SET_TRIM_STEPS 2060\nPLOT_STATS SIG\nPLOT_HISTORY MOT 3 h.png\n"}}, 2,
         {"ERROR - Too many steps skipped or trimmed - overlay statistics punted\n",
          " ZEVIEW : command failed at line 3: PLOT_HISTORY MOT 3 h.png\n"},
         "", "", true, {}, {"h.png"}},
        // The same refusal of a table ends the script.
        {"an autocorrelation table the trim leaves no steps for", {"-command", "WRITE_AUTOC KIVO_MOT 3 x.txt"}, {}, 1,
         {"ERR495 - Too many steps skipped or trimmed in autocorrelation setup\n", " ZEVIEW aborting...\n"}, "", "",
         true, {}, {}, {"x.txt"}},
        {"a histogram table the trim leaves no steps for", {"-command", "WRITE_HISTOGRAM KIVO_MOT 3 x.txt"}, {}, 1,
         {" ZEVIEW aborting...\n"}, "", "", true, {}, {}, {"x.txt"}},
        {"GZ curves into a missing folder", {"-command", "GZ_CURVES 1 10 5 1 0 30 3 nodir/g.txt g2.txt"}, {}, 2,
         {" ERRGZSTAB02 - ERROR re-opening GZ curve output file:",
          " ZEVIEW : command failed at line 1: GZ_CURVES 1 10 5 1 0 30 3 nodir/g.txt g2.txt\n",
          "GZ curve stats written to: g2.txt\n"},
         "", "", false, {}, {"g2.txt"}, {}, {"GZ curves written to"}},
        {"GZ statistics into a missing folder", {"-command", "GZ_CURVES 1 10 5 1 0 30 3 g.txt nodir/g2.txt"}, {}, 2,
         {" ERRGZSTAB02 - ERROR re-opening GZ stats output file:", "GZ curves written to: g.txt\n"}, "", "", false, {},
         {"g.txt"}, {}, {"GZ curve stats written to"}},
        {"GZ curves into a folder", {"-command", "GZ_CURVES 1 10 5 1 0 30 3 . g2.txt"}, {}, 2,
         {" ZEVIEW : command failed at line 1: GZ_CURVES 1 10 5 1 0 30 3 . g2.txt\n"}, "", "", false, {}, {"g2.txt"}, {},
         {"GZ curves written to"}},
        {"GZL curves into a missing folder", {"-command", "GZL_CURVES 1 10 5 1 0 30 3 nodir/g.txt g2.txt"}, {}, 2,
         {" ERRGZSTAB02 - ERROR re-opening GZL stability output  file:", "GZL curve stats written to: g2.txt\n"}, "",
         "", false, {}, {"g2.txt"}, {}, {"GZL curves written to"}},
        {"roll decay of ten steps", script, {{"s.scr", "SET_STEPS 1 10\nRDC r.txt\n"}}, 2,
         {" ERR476 - Not enough amplitude peaks to compute the roll decay coefficients\n",
          " ZEVIEW : command failed at line 2: RDC r.txt\n"},
         "", "", false, {}, {}, {}, {}, "roll_decay.out"},
        {"roll decay with bias of ten steps", script, {{"s.scr", "SET_STEPS 1 10\nRDC_BIAS r.txt\n"}}, 2,
         {" ZEVIEW : command failed at line 2: RDC_BIAS r.txt\n"}, "", "", false, {}, {}, {}, {}, "roll_decay.out"},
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
        // NNDATA opens its two files new: what was there is written over.
        {"nndata.fsgt of an earlier run", {"-command", "NNDATA nn.inp"},
         {{"nn.inp", nndata_block("nn.txt", "1")}, {"nndata.fsgt", "an earlier run's points\n"}}, 0,
         {"Writing NNDATA output file for all steps...\n"}, "", "", false,
         {{"nndata.fsgt", {"!NNDATA free surface elevations\n    1\n"}},
          {"nn.txt", {"!NNDATA motion and free surface data\nStep      3 Time="}}}},
        {"NNDATA twice in a row: the same files", {"-command", "NNDATA nn.inp"}, {{"nn.inp", nndata_block("nn.txt", "1")}},
         0, {"Writing NNDATA output file for all steps...\n"}, "", "NNDATA nn.inp"},
        // Its text file named nndata.fsgt with the point lists on: two writers on one file
        // are refused, and the run stops at the first output step with no file left.
        {"NNDATA's text file named nndata.fsgt", {"-command", "NNDATA nn.inp"},
         {{"nn.inp", nndata_block("nndata.fsgt", "1")}}, 1,
         {" ERR??? - nndata.fsgt is open for writing on unit", "ERROR opening FS geometry output file nndata.fsgt\n"}},
        // A crane run that stops part way leaves its records so far in its four files,
        // whether or not files of those names were there; CRANE's failure is an argument
        // error that ends the script. Over the example's record the elastic cable damped in
        // stretch by 4e-4 goes unstable after a few steps, the four cables damped in swing
        // by 5e-5 stop at their first sub-step, whose count does not follow the damping.
        {"a crane run going unstable over an earlier run's files", {"-command", "CRANE u.crn u"},
         joined({{"u.crn", elastic_stretch_damped("4e-4")}}, earlier_crane_files("u")), 1,
         {" CRANE+BOAT : ERROR - Unstable crane & cargo solution\n",
          " Argument ERROR in ZEVIEW script file : -command \"CRANE u.crn u\"\n"},
         "", "", false, crane_files("u")},
        {"a crane run going unstable on new names, in a script", script,
         {{"u.crn", elastic_stretch_damped("4e-4")}, {"s.scr", "CRANE u.crn u\nWRITE_HISTORY MOT h.txt\n"}}, 1,
         {" CRANE+BOAT : ERROR - Unstable crane & cargo solution\n", " Argument ERROR in ZEVIEW script file : s.scr\n"},
         "", "", false, crane_files("u")},
        {"a crane run ended by its cables' swing damping over an earlier run's files", {"-command", "CRANE f.crn f"},
         joined({{"f.crn", four_cables_swing_damped("5e-5")}}, earlier_crane_files("f")), 1,
         {" per second on its cables is too fast for", " CRANE+BOAT : ERROR - Unstable crane & cargo solution\n"},
         "", "", false, crane_files("f")},
        {"a refused crane input opens no file", {"-command", "CRANE r.crn r"},
         joined({{"r.crn", elastic_too_stiff()}}, earlier_crane_files("r")), 1,
         {" Time step too large for crane & cargo model - Option Aborted\n",
          " Argument ERROR in ZEVIEW script file : -command \"CRANE r.crn r\"\n"}},
        // The crane input and the boat geometry it names stay held after the run.
        {"the crane input named as an output after the run", script,
         {{"c.crn", slurp(std::string(ZEVIEW_EXAMPLES) + "/crane_pendulum.crn")},
          {"s.scr", "CRANE c.crn r1\nWRITE_LABEL x c.crn\n"}},
         1, {" ERR??? - c.crn is read by this run: it is not written over\n"}, "", "", false, crane_files("r1")},
        {"the crane's boat geometry named as an output after the run", script,
         {{"b.crn", crane_file("boat_launch.crn") + "boat.geo\n"}, {"boat.geo", crane_file("box_boat.geo")},
          {"s.scr", "CRANE b.crn rb\nWRITE_LABEL x boat.geo\n"}},
         1, {" ERR??? - boat.geo is read by this run: it is not written over\n"}, "", "", false, crane_files("rb")},
        // Menu item 26 twice: the second run's output prompt, given the first run's input
        // or its own, defaults to keeping it; RETURN keeps it and the file is skipped.
        {"the menu's crane runs offered their inputs as outputs", {},
         {{"c.crn", slurp(std::string(ZEVIEW_EXAMPLES) + "/crane_pendulum.crn")},
          {"c2.crn", slurp(std::string(ZEVIEW_EXAMPLES) + "/crane_pendulum.crn")}},
         0,
         {" File c.crn already exists\n Overwrite? (y/n/append) <n>   file not overwritten ... re-specify\n",
          " File c2.crn already exists\n Overwrite? (y/n/append) <n>   file not overwritten ... re-specify\n"},
         "\n26\nc.crn\nm.out\n\n\n\n26\nc2.crn\nc.crn\n\nc2.crn\n\n\n\n\n\n0\n", "", false,
         {{"m.out", {"ZEMA crane and cargo model output\n", "\n  0.00000E+00 "}}}},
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
        fs::copy_file(std::string(ZEVIEW_EXAMPLES) + "/" + c.example, dir.path / c.example);
        std::vector<std::pair<fs::path, std::string>> feeds;
        bool no_device = false;
        for (const auto& [name, text] : c.files) {
            if (text.starts_with(kFifo)) {
                ASSERT_EQ(::mkfifo(dir.file(name.c_str()).c_str(), 0600), 0);
                if (text.size() > kFifo.size()) feeds.emplace_back(dir.path / name, text.substr(kFifo.size()));
            } else if (text == kDevice) {
                const std::string dev = device_copy(dir.path, "zero");
                no_device = dev.empty() || ::rename(dev.c_str(), dir.file(name.c_str()).c_str()) != 0;
            } else {
                std::ofstream(dir.path / name, std::ios::binary) << text;
            }
        }
        if (no_device) continue;  // no mknod here
        const EnvChange env = c.display ? EnvChange{} : EnvChange{{}, {"DISPLAY"}};
        if (!c.before.empty()) {
            const RunResult b =
                run_program(ZEVIEW_BIN, {"regular_wave.out", "-command", c.before}, "", dir.path.string(), env);
            ASSERT_EQ(b.code, 0) << b.out;
        }
        const auto there = folder(dir.path);
        std::vector<std::string> args{c.example};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::atomic<bool> done{false};
        std::vector<std::thread> feeders;
        for (const auto& [fifo, text] : feeds) feeders.emplace_back(feed_fifo, fifo, text, std::cref(done));
        const RunResult r = run_program(ZEVIEW_BIN, args, c.input, dir.path.string(), env);
        done = true;
        for (std::thread& t : feeders) t.join();
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        for (const std::string& s : c.says) EXPECT_TRUE(has(r.out, s)) << s << "\n" << r.out;
        for (const std::string& s : c.not_says) EXPECT_FALSE(has(r.out, s)) << s << "\n" << r.out;
        for (const std::string& f : c.made) EXPECT_TRUE(fs::exists(dir.path / f)) << f;
        for (const std::string& f : c.not_made) EXPECT_FALSE(fs::exists(dir.path / f)) << f;
        const auto after = folder(dir.path);
        for (const auto& [name, pieces] : c.written) {
            ASSERT_TRUE(after.contains(name)) << name;
            const std::string& text = after.at(name);
            EXPECT_TRUE(holds_in_order(text, pieces)) << name << " holds:\n" << text.substr(0, 600);
        }
        for (const auto& [name, text] : there) {
            ASSERT_TRUE(after.contains(name)) << name;
            if (!c.written.contains(name)) {
                EXPECT_TRUE(after.at(name) == text) << name << " changed";
            }
        }
        for (const auto& [name, text] : after) {
            const bool made = std::find(c.made.begin(), c.made.end(), name) != c.made.end();
            EXPECT_TRUE(there.contains(name) || c.written.contains(name) || made) << name << " left behind";
        }
    }
}

// A script handed over through the shell's process substitution is a pipe the user named:
// it is read as a file.
TEST(RandomInput, AScriptThroughProcessSubstitutionRuns) {
    TempDir dir;
    fs::copy_file(std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out", dir.path / "regular_wave.out");
    const RunResult r = run_program(
        "/bin/bash", {"-c", "exec \"$0\" regular_wave.out -script <(printf 'WRITE_HISTORY MOT a.txt\\n')", ZEVIEW_BIN},
        "", dir.path.string(), {{}, {"DISPLAY"}});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, " Time history of MOT written to file a.txt\n")) << r.out;
    EXPECT_TRUE(has(r.out, " ZEVIEW is done...\n")) << r.out;
    EXPECT_TRUE(fs::exists(dir.path / "a.txt"));
}

}  // namespace
}  // namespace zeview::testing
