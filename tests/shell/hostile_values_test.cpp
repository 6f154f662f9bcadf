// Hostile values given to the program's commands: step ranges and increments past the
// integer range, an emptied ensemble, crane input files that are cut, broken or ask for
// millions of sub-steps. Each case runs the program itself: it must end by itself within a
// few seconds of processor time, with no signal, and either refuse with a message that says
// what and where or give a sound result.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// The rows of a table file that hold numbers only.
std::size_t hostile_number_rows(const fs::path& file) {
    std::ifstream in(file);
    std::size_t n = 0;
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        std::string w;
        bool numbers = false, other = false;
        while (words >> w) {
            std::size_t used = 0;
            try {
                (void)std::stod(w, &used);
            } catch (...) {
                used = 0;
            }
            (used == w.size() ? numbers : other) = true;
        }
        if (numbers && !other) ++n;
    }
    return n;
}

// The rigid pendulum's crane input with line `line` (from 1) replaced by `text`, or
// removed when `text` is "-".
std::string hostile_crane_input(int line, const std::string& text) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn");
    std::string out;
    int n = 0;
    for (std::string l; std::getline(in, l);) {
        ++n;
        if (n != line) {
            out += l + "\n";
        } else if (text != "-") {
            out += text + "\n";
        }
    }
    return out;
}

// Each case is a small run: the processor time it takes is the bound of "within seconds",
// which a busy machine does not stretch as it does the time on the clock. The clock's own
// bound, shorter than the common one, only ends a run that waits without working.
constexpr double kHostileCpuSeconds = 2.0;
constexpr double kHostileDeadlineSeconds = 120.0;

// Processor seconds (user and system) of the test's children that have ended.
double hostile_children_cpu_seconds() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

struct HostileCase {
    const char* what;
    std::string script;
    std::string crane;      // the crane input file's text; empty: none
    bool refused;           // a refused command: a non-zero exit code
    std::vector<std::string> lines;  // texts on the console
    std::string table;      // a table file written, and its rows of numbers
    std::size_t rows = 0;
};

TEST(HostileValues, EachEndsWithinSecondsRefusedOrSound) {
    const std::string rigid = hostile_crane_input(0, "");
    const HostileCase cases[] = {
        {"wave analysis increment 2147483647", "WAVE_CELERITY 1 1 2147483647 0 wc\n", "", false,
         {" Wave celerity written to: wc.wvc\n"}, "wc.wvp", 1},
        {"wave analysis increment 1e10 over the record", "WAVE_CELERITY 1 60 1e10 0 wc\n", "", false,
         {" Wave celerity written to: wc.wvc\n"}, "wc.wvp", 1},
        {"output step increment 1e10", "SET_STEP_INCREMENT 1e10\nWRITE_HISTORY MOT h.txt\n", "", false,
         {"Setting output step increment to "}, "h.txt", 1},
        {"output step increment 7", "SET_STEP_INCREMENT 7\nWRITE_HISTORY MOT h.txt\n", "", false,
         {"Setting output step increment to     7\n"}, "h.txt", 9},
        {"confidence intervals of an emptied ensemble", "CLEAR_ENSEMBLE_DATA\nWRITE_STAT SIG_CI MOT 3 lab o.txt\n", "",
         true, {" ERROR - WRITE_STAT : cannot be run until one or more\n    output files have been read\n"}, "", 0},
        {"crane sub-steps 1000000", "CRANE_AND_CARGO crane.inp out\n", hostile_crane_input(4, "3 1 0 1000000"), true,
         {" Illegal value (1000000) for CRANE_ISTP, at most 1000\n",
          " ERR??? - Crane input file crane.inp, line 4: a value of CRANE_DOF, CRANE_NCBL, CRANE_IFRC, CRANE_ISTP is refused\n"},
         "", 0},
        {"crane sub-steps 2e9", "CRANE_AND_CARGO crane.inp out\n", hostile_crane_input(4, "3 1 0 2000000000"), true,
         {" Illegal value (2000000000) for CRANE_ISTP, at most 1000\n"}, "", 0},
        {"crane input with the cable line removed", "CRANE_AND_CARGO crane.inp out\n", hostile_crane_input(8, "-"), true,
         {" ERR??? - Crane input file crane.inp, line 8: CRANE_INCABLE and the cable properties run into this heading "
          "of a later group - a value or a line is missing\n"},
         "", 0},
        {"crane input with a word for the cargo mass", "CRANE_AND_CARGO crane.inp out\n",
         hostile_crane_input(6, "abc  0 0 0  0 0 0  0 0 0"), true,
         {" ERR??? - Crane input file crane.inp, line 6: CRANE_MCARGO, CRANE_ICARGO cannot be read"}, "", 0},
        {"crane input with a short first line", "CRANE_AND_CARGO crane.inp out\n", hostile_crane_input(4, "3 1 0"), true,
         {" ERR??? - Crane input file crane.inp, line 5: CRANE_DOF, CRANE_NCBL, CRANE_IFRC, CRANE_ISTP run into this "
          "heading of a later group"},
         "", 0},
        {"crane input cut short", "CRANE_AND_CARGO crane.inp out\n", rigid.substr(0, rigid.find("!05")), true,
         {" ERR??? - Crane input file crane.inp ends before CRANE_INBOOM and the boom positions, after line 10\n"}, "", 0},
        {"crane input sound", "CRANE_AND_CARGO crane.inp out\n", rigid, false,
         {" Crane & cargo results written to: out.crane_out\n", " Crane & cargo results written to: out.crane_frc\n"},
         "", 0},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OutPlan plan;
        plan.nstep = 60;
        plan.dth = 0.25F;
        plan.waves = {{0.6F, 0.0F, 1.0F, 180.0F}};
        write_output_file(dir.file("run.out"), plan);
        if (!c.crane.empty()) std::ofstream(dir.file("crane.inp")) << c.crane;
        std::ofstream(dir.file("h.scpt")) << c.script;
        const double cpu_before = hostile_children_cpu_seconds();
        const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "h.scpt"}, "", dir.path.string(),
                                        {{}, {"DISPLAY"}}, kHostileDeadlineSeconds);
        EXPECT_FALSE(r.timed_out);
        EXPECT_LT(hostile_children_cpu_seconds() - cpu_before, kHostileCpuSeconds) << "processor seconds of the run";
        EXPECT_EQ(r.signal, 0);
        EXPECT_TRUE(r.code == 0 ? !c.refused : r.code > 0 && c.refused) << r.code << "\n" << r.out << r.err;
        // A fault in a file the command names is no fault of the command's arguments; a crane
        // run that fails ends the script as an argument error whatever failed.
        if (c.crane.empty()) {
            EXPECT_FALSE(has(r.out, "Argument ERROR")) << r.out;
        } else if (c.refused) {
            EXPECT_TRUE(has(r.out, " Argument ERROR in ZEVIEW script file : h.scpt\n")) << r.out;
        }
        for (const std::string& l : c.lines) EXPECT_TRUE(has(r.out, l)) << l << "\n" << r.out;
        if (!c.table.empty()) {
            EXPECT_EQ(hostile_number_rows(dir.path / c.table), c.rows) << r.out;
        }
        if (c.refused) {
            EXPECT_FALSE(fs::exists(dir.path / "o.txt"));
        }
    }
}

}  // namespace
}  // namespace zeview::testing
