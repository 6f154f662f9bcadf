// range_test.cpp: a crane whose geometry single precision cannot hold (a square or a distance
// past the reals' range) is refused as it is read, naming its group; a large one that it can
// hold is read; and no run writes a value that is no number: it ends well with finite files,
// or with exit 1 and a message. A mass or an inertia whose products and quotients pass the
// reals' range is refused naming the value and the limit, and just inside the limit the cargo
// hangs still. (A crane far out, refused here before, now runs: far_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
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
    {"a cable whose stretch under the cargo is no normal number", 3, "1\n0.001\n1000.0\n1e38",
     "CRANE_INCABLE and the cable properties"},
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

// The pendulum of crane_pendulum.crn (elastic, 3 degrees of freedom) with groups changed,
// drawn in the geometry file (option 2).
std::string range_pendulum(const std::vector<std::pair<int, std::string>>& changes, int dof = 3) {
    std::array<std::string, 10> g{std::to_string(dof) + " 1 0 4", "2000.0  1000 0 0  0 1000 0  0 0 1000", "2 20.0 0.5",
                                  "0.0 0.0 0.0", "0 0.0 0.0 25.0", "2 0.0 20.0 0.0", "0 0 0 0 0 0", "0", "2", ""};
    for (const auto& [group, text] : changes) g[static_cast<std::size_t>(group - 1)] = text;
    std::string t;
    for (std::size_t k = 0; k < g.size(); ++k) t += "!" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "\n" + g[k] + "\n";
    return t;
}

TEST(CraneInputRange, NoRunWritesAValueThatIsNoNumber) {
    const zeview::testing::TempDir dir;
    ship_at_rest(dir.file("ship.out"), 20);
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
        zeview::testing::spit(dir.file("c.crn"), range_pendulum({{c.group, c.text}}, c.dof));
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

// The model divides by the mass and the inertia: a cargo of 1e-30 kg had a fastest mode of
// NaN rad/s. Each is refused at set-up, naming what it refuses, and the limit it names is
// one inside which the cargo hangs still. The limits worked out: a mass 2^-63 to 2^63 times
// 1025 kg/m^3 x (100 m)^3 = 1.111e-10 to 9.454e27 kg, an inertia that times (100 m)^2.
// (The rows of a crane far out, whose refusal these tests asserted, are gone with it.)
using GroupTexts = std::vector<std::pair<int, std::string>>;  // (group, its values)

struct LimitRow {
    const char* what;
    GroupTexts far;  // the groups of the refused model
    int dof;
    std::string says;   // the refusal, from after "ERR??? - " on
    std::string limit;  // the text the limit follows
    // The model at `at`, inside the limit (empty: no model hangs there).
    std::function<GroupTexts(double at)> inside;
};

// The number written after `label` in `text` (0 when it is missing).
double number_after(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + label.size(), nullptr);
}

// A value as the model's text takes it, to 7 digits.
std::string sci(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6e", v);
    return b;
}

// Hanging still below its tip (a start at rest on the cable's length or stretch).
const std::pair<int, std::string> kHanging{6, "0"};
const std::string kMassLimit = "Crane model input error - CRANE_MCARGO of ";
const std::string kMoment = "Crane model input error - CRANE_ICARGO's ";
const std::string kNoInertia = "  0 0 0  0 0 0  0 0 0";

const std::vector<LimitRow>& limit_rows() {
    static const std::vector<LimitRow> rows{
        {"a cargo of 1e-30 kg", {{2, "1e-30" + kNoInertia}, kHanging}, 3,
         kMassLimit + "1.00000E-30 is outside 1.111E-10 to 9.454E+27,", "outside",
         [](double at) { return GroupTexts{{2, sci(at) + kNoInertia}, kHanging}; }},
        {"a cargo of 1e29 kg", {{2, "1e29" + kNoInertia}, kHanging}, 3, kMassLimit + "1.00000E+29 is outside", " to",
         [](double at) { return GroupTexts{{2, sci(at) + kNoInertia}, kHanging}; }},
        {"a rod of 1e-7 kg m^2 about its axis", {{2, "2000.0  1e-7 0 0  0 1000 0  0 0 1000"}, kHanging}, 6,
         kMoment + "least principal moment of 1.00000E-07 is outside 1.111E-06 to 9.454E+31,", "outside",
         [](double at) { return GroupTexts{{2, "2000.0  " + sci(at) + " 0 0  0 1000 0  0 0 1000"}, kHanging}; }},
        {"a body of 1e33 kg m^2", {{2, "2000.0  1e33 0 0  0 1e33 0  0 0 1e33"}, kHanging}, 6,
         kMoment + "largest principal moment of 1.00000E+33 is outside", " to",
         [](double at) {
             const std::string j = sci(at);
             return GroupTexts{{2, "2000.0  " + j + " 0 0  0 " + j + " 0  0 0 " + j}, kHanging};
         }},
    };
    return rows;
}

const float kDth = static_cast<float>(0.1 / std::sqrt(100.0 / 9.81));  // 0.1 s

// The set-up's refusal of a row's model (unit 6's text).
std::string refusal(const LimitRow& r) {
    crane::reset_state();
    int status = 0;
    const std::string out = setcrane_text(range_pendulum(r.far, r.dof), kDth, kZero3, kShipAtRest, kShipAtRest, status);
    EXPECT_EQ(status, 1);
    return out;
}

TEST(CraneInputRange, AMassOrInertiaNoDivisionHoldsIsRefusedNamingTheValue) {
    for (const LimitRow& r : limit_rows()) {
        SCOPED_TRACE(r.what);
        const std::string out = refusal(r);
        EXPECT_TRUE(zeview::testing::has(out, " ERR??? - " + r.says)) << out;
        EXPECT_TRUE(zeview::testing::has(out, " Input error for crane & cargo model - Option Aborted\n")) << out;
        // No number that is none, nor one too wide for its field (the echo's heading aside).
        const std::string text = replaced(out, std::string(msg::ECHO_HEADER), "");
        EXPECT_FALSE(std::regex_search(text, std::regex("nan|\\binf|\\*\\*", std::regex::icase))) << out;
    }
}

// Just inside the limit a refusal names, the cargo hangs still for 20 s on a ship at rest:
// its cable within 1/32 of the stretch and the tension within 1/32 of the weight.
TEST(CraneInputRange, JustInsideTheNamedLimitsTheCargoHangsStill) {
    const zeview::testing::TempDir dir;
    ship_at_rest(dir.file("ship.out"), 200);
    for (const LimitRow& r : limit_rows()) {
        if (!r.inside) continue;
        SCOPED_TRACE(r.what);
        const std::string out = refusal(r);
        const std::size_t from = out.find(" ERR??? - " + r.says);
        const double limit = from == std::string::npos ? 0.0 : number_after(out.substr(from), r.limit);
        ASSERT_GT(limit, 0.0) << out;
        // Inside by 3 percent: below the limit for a length or an upper bound, above a lower.
        const double at = r.limit == "outside" ? 1.03 * limit : 0.97 * limit;
        const GroupTexts model = r.inside(at);
        zeview::testing::spit(dir.file("c.crn"), range_pendulum(model, r.dof));
        const zeview::testing::RunResult run = zeview::testing::run_program(
            ZEVIEW_BIN, {"ship.out", "-command", "CRANE c.crn c"}, "", dir.path.string(), {{}, {"DISPLAY"}});
        ASSERT_EQ(run.code, 0) << run.out;
        double mass = 2000.0;
        for (const auto& [group, text] : model)
            if (group == 2) mass = std::strtod(text.c_str(), nullptr);
        const double weight = mass * zeview::testing::OutPlan{}.g, length = 20.5, stretch = 0.5;
        const auto motion = records(dir.file("c.crane_out"), 3), force = records(dir.file("c.crane_frc"), 2);
        ASSERT_EQ(motion.size(), 200U);
        ASSERT_EQ(force.size(), 200U);
        for (std::size_t k = 0; k < motion.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            ASSERT_GE(motion[k].size(), 7U);
            ASSERT_GE(force[k].size(), 4U);
            const double f = std::hypot(force[k][1], force[k][2], force[k][3]);
            EXPECT_NEAR(f, weight, weight / 32.0);
            EXPECT_NEAR(std::hypot(motion[k][4], motion[k][5], motion[k][6]), length, stretch / 32.0);
        }
    }
}

}  // namespace
}  // namespace zeview::crane
