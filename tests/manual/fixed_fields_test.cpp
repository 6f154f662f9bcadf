// fixed_fields_test.cpp: the table of docs/commands.md that names the largest number each
// fixed field of a command's file holds. Every row's numbers are those of its field, as C's
// own printf lays them out; and the program, run on the regular-wave sample, writes a number
// just under a row's largest and refuses one just over it, keeping the file found. Numbers a
// user gives are given as they are; heights and times are brought to the field through the
// output length scale, which they follow linearly (heights) or as its square root (times).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

struct Row {
    std::string command, file, number, field, largest, smallest;
};

std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string c; std::getline(in, c, '|');) {
        const auto a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
        cells.push_back(a == std::string::npos ? std::string() : c.substr(a, b - a + 1));
    }
    return cells;
}

// The rows of the table under "## Fixed fields" in the command reference.
std::vector<Row> doc_rows() {
    std::ifstream in(std::string(ZEVIEW_SOURCE_DIR) + "/docs/commands.md");
    std::vector<Row> rows;
    bool section = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) section = line.starts_with("## Fixed fields");
        if (!section || !line.starts_with("| ") || line.starts_with("| command") || line.starts_with("|---")) continue;
        const std::vector<std::string> c = cells_of(line);
        if (c.size() == 6) rows.push_back({c[0], c[1], c[2], c[3], c[4], c[5]});
    }
    return rows;
}

// The row whose command begins with COMMAND and whose field is FIELD.
Row row(const std::string& command, const std::string& field) {
    for (const Row& r : doc_rows()) {
        if (r.command.starts_with("`" + command) && r.field == field) return r;
    }
    ADD_FAILURE() << "no row for " << command << " " << field;
    return {};
}

// Field width and decimals of "F8.3" or "I5" (decimals -1 for an integer field).
std::pair<int, int> field_of(const std::string& f) {
    const auto dot = f.find('.');
    if (f[0] == 'I') return {std::stoi(f.substr(1)), -1};
    return {std::stoi(f.substr(1, dot - 1)), std::stoi(f.substr(dot + 1))};
}

// Whether V laid out with D decimals (printf's rounding) fits W characters.
bool fits(double v, int w, int d) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::max(d, 0), v);
    return static_cast<int>(std::string(text).size()) <= w;
}

TEST(FixedFields, EveryLargestAndSmallestIsItsFieldsOwn) {
    const std::vector<Row> rows = doc_rows();
    ASSERT_GE(rows.size(), 10U);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command + " " + r.field + " " + r.number);
        const auto [w, d] = field_of(r.field);
        const double unit = d < 0 ? 1.0 : std::pow(10.0, -d);
        for (const std::string& quoted : {r.largest, r.smallest}) {
            if (quoted.empty()) continue;
            // Quoted with the field's own decimals.
            const auto dot = quoted.find('.');
            EXPECT_EQ(d < 0 ? -1 : static_cast<int>(quoted.size() - dot - 1), d < 0 ? -1 : d) << quoted;
            if (d < 0) { EXPECT_EQ(dot, std::string::npos) << quoted; }
            const double v = std::stod(quoted);
            const double out = v < 0 ? -1.0 : 1.0;  // away from zero
            EXPECT_TRUE(fits(v, w, d)) << quoted;
            EXPECT_FALSE(fits(v + out * unit, w, d)) << quoted;
            if (d > 0) {
                // A number that rounds to it is written; one that rounds past it is not.
                EXPECT_TRUE(fits(v + out * 0.4 * unit, w, d)) << quoted;
                EXPECT_FALSE(fits(v + out * 0.6 * unit, w, d)) << quoted;
            }
        }
    }
}

// The program on a scratch copy of the regular-wave sample, 100 m long.
class FixedFieldsRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(ZEVIEW_EXAMPLES) / "regular_wave.out", dir_.path / "regular_wave.out");
    }
    RunResult run(const std::string& script) const {
        spit(dir_.file("s.scr"), script);
        return run_program(ZEVIEW_BIN, {"regular_wave.out", "-script", "s.scr"}, "", dir_.path.string(),
                           {{}, {"GLDUMPONLY", "GLWINDOWSIZE"}});
    }
    // The number after LABEL in FILE (NaN when there is none).
    double after(const std::string& file, const std::string& label) const {
        const std::string text = slurp(dir_.file(file));
        const auto at = text.find(label);
        return at == std::string::npos ? std::nan("") : std::stod(text.substr(at + label.size()));
    }
    // SCRIPT with VALUE for "{}" writes FILE when VALUE is UNDER, and when it is OVER fails
    // and leaves the file found there as it was; the run's number after LABEL in the file.
    double under_and_over(const std::string& script, const std::string& under, const std::string& over,
                          const std::string& file, const std::string& label) const {
        auto with = [&](const std::string& v) { return std::regex_replace(script, std::regex("\\{\\}"), v); };
        const RunResult w = run(with(under));
        EXPECT_EQ(w.code, 0) << w.out << w.err;
        const double written = after(file, label);
        spit(dir_.file(file), "kept\n");
        const RunResult r = run(with(over));
        EXPECT_NE(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("ERR"), std::string::npos) << r.out;
        EXPECT_EQ(slurp(dir_.file(file)), "kept\n");
        return written;
    }
    static std::string number(double v) {
        char text[40];
        std::snprintf(text, sizeof text, "%.10g", v);
        return text;
    }
    TempDir dir_;
};

// Numbers given in the command: the dependence steps (I5) and, after COMMA, the threshold
// (F13.6, a single-precision number: 0.2 from the largest is the nearest it comes).
TEST_F(FixedFieldsRun, NumbersGivenInTheCommand) {
    const Row steps = row("EXCEEDANCE", "I5");
    const long long d = std::stoll(steps.largest);
    EXPECT_EQ(under_and_over("EXCEEDANCE MOT 3 0.5 {} e.txt\n", std::to_string(d), std::to_string(d + 1), "e.txt",
                             "Dependence steps      ="),
              static_cast<double>(d));
    const Row threshold = row("EXCEEDANCE", "F13.6");
    for (const double limit : {std::stod(threshold.largest), std::stod(threshold.smallest)}) {
        const double in = limit - std::copysign(0.2, limit), out = limit + std::copysign(0.2, limit);
        EXPECT_NEAR(under_and_over("COMMA\nEXCEEDANCE MOT 3 {} 10 e.txt\n", number(in), number(out), "e.txt",
                                   "Threshold,"),
                    in, 0.07);
    }
}

// A height grows with the length scale, a time with its square root: from a first run at
// BASE_SCALE giving VALUE, the scales that bring it to 1e-6 (heights) or 1e-5 (times, whose
// scale is computed in single precision) under and over the row's largest.
TEST_F(FixedFieldsRun, HeightsAndTimesBroughtToTheirFieldByTheLengthScale) {
    struct Case {
        const char* command;
        const char* field;
        const char* scales;  // SET_OUTPUT_SCALES without LENOUT: gravity, density; then angle
        const char* text;    // the command, its output FILE
        const char* file;
        const char* label;
        double power;  // of the length scale the number follows
    };
    const Case cases[] = {
        {"SENSOR_VIEW_HORIZON", "F8.3", "9806.65 1.025e-6 {} 57.2958", "SENSOR_VIEW_HORIZON 1 1 1 50 0 8 0 0 90 45 hz",
         "hz.horiz", "  0.000000E+00", 1.0},
        {"UPCROSSING", "F12.4", "9.80665 1025 {} 57.29578", "UPCROSSING MOT 3 -1 1 0.5 up.txt", "up.txt",
         "Simulation time=", 0.5},
        {"BLOCK_EXCEEDANCE", "F12.3", "9.80665 1025 {} 57.29578", "BLOCK_EXCEEDANCE MOT 3 0.5 10 b.txt", "b.txt",
         "Total Time           =", 0.5},
        {"WAVE_CELERITY", "F10.3", "9.80665 1025 {} 57.29578", "WAVE_CELERITY 2065 2065 1 0 wave", "fort.71", "time=",
         0.5},
        {"ENSEMBLE_AUTOCORRELATION", "F10.4", "9.80665 1025 {} 57.29578", "DEPENDENCE_TIME MOT 3 dep.txt", "dep.txt",
         "Dependence time=", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const double base_scale = c.power == 1.0 ? 100000.0 : 100.0;
        const std::string scales = std::regex_replace(c.scales, std::regex("\\{\\}"), number(base_scale));
        const RunResult first = run("SET_OUTPUT_SCALES " + scales + "\n" + c.text + "\n");
        ASSERT_EQ(first.code, 0) << first.out;
        const double value = after(c.file, c.label);
        ASSERT_GT(value, 0.0) << slurp(dir_.file(c.file));
        const double largest = std::stod(row(c.command, c.field).largest);
        const double margin = c.power == 1.0 ? 1e-6 : 1e-5;
        auto scale_for = [&](double target) { return number(base_scale * std::pow(target / value, 1.0 / c.power)); };
        const std::string script = "SET_OUTPUT_SCALES " + std::string(c.scales) + "\n" + c.text + "\n";
        const double written = under_and_over(script, scale_for(largest * (1.0 - margin)),
                                              scale_for(largest * (1.0 + margin)), c.file, c.label);
        EXPECT_NEAR(written, largest * (1.0 - margin), 0.5 * margin * largest);
    }
}

}  // namespace
}  // namespace zeview::testing
