// range_test.cpp: a crane whose geometry single precision cannot hold (a square or a distance
// past the reals' range) is refused as it is read, naming its group; a large one that it can
// hold is read; and no run writes a value that is no number: it ends well with finite files,
// or with exit 1 and a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "crane/crane.hpp"
#include "crane/crane_input.hpp"
#include "crane/messages.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct RangeRow {
    const char* what;
    int group;
    std::string text;
    const char* fields;  // as the refusal names the group; empty: read
};

// Around the limit: in the run's units (a 100 m ship) a square of 1e46 is past the reals' range.
const std::vector<RangeRow> kRangeRows{
    {"a base 1e30 m to port", 4, "0.0 -1e30 5.0", "CRANE_RBASE0"},
    {"a base 1e15 m to port", 4, "0.0 -1e15 5.0", ""},
    {"a tip 1e25 m up", 5, "0  0 0 1e25", "CRANE_INBOOM and the boom positions"},
    {"a tip 1e23 m from a base 1e23 m away", 5, "0  -1e23 0 5", "CRANE_INBOOM and the boom positions"},
    {"a boom of 1e25 m", 5, "1  1e25 30.0 45.0", "CRANE_INBOOM and the boom positions"},
    {"a boom of 1e15 m", 5, "1  1e15 30.0 45.0", ""},
    {"a cable of 1e25 m", 3, "1\n1e25\n0.0005\n2.0e11", "CRANE_INCABLE and the cable properties"},
    {"a cable whose stiffness is past the range", 3, "1\n20.0\n1e10\n1e38", "CRANE_INCABLE and the cable properties"},
    {"a cargo placed 1e25 m out", 6, "1  0 1e25 0", "CRANE_INCARGO and the cargo position"},
    {"a cargo swung on a cable stretched 1e25 m", 6, "2  0 20 1e25", "CRANE_INCARGO and the cargo position"},
    {"a cargo's centre of gravity 1e25 m below its point", 6, "3  0 0 -1e25", "CRANE_INCARGO and the cargo position"},
    {"a cargo's centre of gravity 1e15 m below its point", 6, "3  0 0 -1e15", ""},
    {"a commanded cable of 1e25 m", 8, "1\n5.0 3.0 0.5\n2.0 1.0 0.2\n1\n0.0 30.0 45.0 1e25",
     "CRANE_ICNTRL and the control data"},
    {"a cable length limit of 1e25 m", 8, "2 5 3 0.5 2 1 0.2 -90 90 0 80 5 1e25", "CRANE_ICNTRL and the control data"},
};

TEST(CraneInputRange, GeometryPastSinglePrecisionIsRefusedNamingItsGroup) {
    for (const RangeRow& r : kRangeRows) {
        SCOPED_TRACE(r.what);
        crane::reset_state();
        Groups g;
        g.g[static_cast<std::size_t>(r.group - 1)] = r.text;
        int status = 0;
        const std::string out = read_text(g.text(), status);
        if (std::string(r.fields).empty()) {
            EXPECT_EQ(status, 0) << out;
            continue;
        }
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(zeview::testing::has(out, std::string(" ") + std::string(msg::OUT_OF_RANGE) + "\n")) << out;
        EXPECT_TRUE(std::regex_search(out, std::regex(", lines? [0-9]+( to [0-9]+)?: a value of " + std::string(r.fields) +
                                                      " is refused\n")))
            << out;
    }
}

// The pendulum of crane_pendulum.crn (elastic, 3 degrees of freedom) with one group changed,
// drawn in the geometry file (option 2), on a ship at rest for 20 steps.
std::string range_pendulum(int group, const std::string& text, int dof = 3) {
    std::array<std::string, 10> g{std::to_string(dof) + " 1 0 4", "2000.0  1000 0 0  0 1000 0  0 0 1000", "2 20.0 0.5",
                                  "0.0 0.0 0.0", "0 0.0 0.0 25.0", "2 0.0 20.0 0.0", "0 0 0 0 0 0", "0", "2", ""};
    g[static_cast<std::size_t>(group - 1)] = text;
    std::string t;
    for (std::size_t k = 0; k < g.size(); ++k) t += "!" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "\n" + g[k] + "\n";
    return t;
}

TEST(CraneInputRange, NoRunWritesAValueThatIsNoNumber) {
    const zeview::testing::TempDir dir;
    zeview::testing::OutPlan plan;
    plan.nstep = 20;
    plan.dth = 0.1F;
    plan.motion_scale = 0.0;
    zeview::testing::write_output_file(dir.file("ship.out"), plan);
    struct Case {
        int group;
        std::string text;
        int dof = 3;
    };
    std::vector<Case> cases;
    for (const std::string v : {"1e18", "1e20", "1e21", "1e30"}) {
        cases.push_back({4, "0.0 -" + v + " 0.0"});
        cases.push_back({5, "0 0.0 0.0 " + v});
        cases.push_back({5, "1 " + v + " 0 90"});
        cases.push_back({3, "2 " + v + " 0.5"});
        cases.push_back({6, "2 0.0 20.0 " + v});
        cases.push_back({6, "1 0.0 " + v + " 0.0"});
        cases.push_back({6, "4 0.0 20.0 0.0  0 0 -" + v + "  0 0 0", 6});
        cases.push_back({8, "2 1 1 1  1 1 1  -10 10  0 80  1 " + v});
    }
    cases.push_back({2, "1e37  1000 0 0  0 1000 0  0 0 1000"});
    const std::regex no_number("nan|inf|\\*", std::regex::icase);
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + ": " + c.text);
        for (const char* ext : {".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"}) fs::remove(dir.file(std::string("c") + ext));
        zeview::testing::spit(dir.file("c.crn"), range_pendulum(c.group, c.text, c.dof));
        const zeview::testing::RunResult r = zeview::testing::run_program(
            ZEVIEW_BIN, {"ship.out", "-command", "CRANE c.crn c"}, "", dir.path.string(), {{}, {"DISPLAY"}});
        EXPECT_TRUE(r.code == 0 || (r.code == 1 && zeview::testing::has(r.out, "ERR"))) << r.code << "\n" << r.out;
        for (const char* ext : {".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"}) {
            const std::string file = dir.file(std::string("c") + ext);
            if (!fs::exists(file)) continue;
            const std::string text = zeview::testing::slurp(file);
            EXPECT_FALSE(std::regex_search(text, no_number)) << ext;
        }
    }
}

}  // namespace
}  // namespace zeview::crane
