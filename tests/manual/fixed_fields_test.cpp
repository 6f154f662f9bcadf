// fixed_fields_test.cpp: the table of docs/commands.md that names the largest number each
// fixed field of a command's file holds. Every row's numbers are what its field writes for the
// single-precision numbers the program writes there (a count as an integer), whole, the next
// one out refused; and the program, run on the regular-wave sample, writes a number
// just under a row's largest and refuses one just over it, keeping the file found. Numbers a
// user gives are given as they are; heights, times and cut positions are brought to the field
// through the output length scale, which they follow linearly (lengths) or as its square root
// (times). The wave field's counts take a grid of 100000 nodes a side to pass, too slow here:
// the shell's tests of lost fields refuse them.
#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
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

// The point's coordinates go into the heading as a label of eight characters, which holds
// any finite single-precision number in exponent form.
constexpr const char* kLabelField = "8-character label";

std::string doc_text() { return slurp(std::string(ZEVIEW_SOURCE_DIR) + "/docs/commands.md"); }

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

// The single-precision number nearest LIMIT, toward zero, whose text in a W-wide field with D
// decimals fits it: a step or two from LIMIT when that is the field's own.
float held_single(double limit, int w, int d) {
    auto f = static_cast<float>(limit);
    for (int step = 0; step < 4 && !fits(f, w, d); ++step) f = std::nextafter(f, 0.0F);
    return f;
}

// The text of V in the field "F8.3" or "I5", as the program writes it.
std::string written(float v, const std::string& field) {
    const std::string f = "(" + std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])))) +
                          field.substr(1) + ")";
    return core::fmt(f, v);
}
std::string written(long long v, const std::string& field) {
    return core::fmt("(i" + field.substr(1) + ")", v);
}

// The numbers are written in single precision: each quoted limit is what its field writes
// for the single-precision numbers farthest out that write it, whole (every character of
// the quoted text, no asterisks), and the next single-precision number out is refused (the
// field cannot hold it). Counts are written as integers: the quoted count is written whole
// and the next one refused.
TEST(FixedFields, EveryLargestAndSmallestIsWrittenWholeAndTheNextRefused) {
    const std::vector<Row> rows = doc_rows();
    ASSERT_GE(rows.size(), 22U);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command + " " + r.field + " " + r.number);
        if (r.field == kLabelField) {
            // Past single precision's largest a coordinate is Infinity.
            const double top = std::numeric_limits<float>::max();
            EXPECT_NEAR(std::stod(r.largest), top, 1e-8 * top);
            EXPECT_EQ(std::stod(r.smallest), -std::stod(r.largest));
            continue;
        }
        const auto [w, d] = field_of(r.field);
        for (const std::string& quoted : {r.largest, r.smallest}) {
            if (quoted.empty()) continue;
            const std::string whole = std::string(static_cast<std::size_t>(std::max<int>(w - static_cast<int>(quoted.size()), 0)), ' ') + quoted;
            if (d < 0) {
                EXPECT_EQ(quoted.find('.'), std::string::npos) << quoted;
                const long long v = std::stoll(quoted);
                EXPECT_EQ(written(v, r.field), whole);
                EXPECT_FALSE(core::fits_field("(i" + r.field.substr(1) + ")", v + (v < 0 ? -1 : 1))) << quoted;
                continue;
            }
            // The single-precision numbers that write the quoted text, and the next one out.
            float v = static_cast<float>(std::stod(quoted));
            const float away = v < 0 ? -INFINITY : INFINITY;
            ASSERT_EQ(written(v, r.field), whole) << "the quoted limit is not what the field writes";
            while (written(std::nextafter(v, away), r.field) == whole) v = std::nextafter(v, away);
            const float next = std::nextafter(v, away);
            std::string f = "(" + r.field + ")";
            f[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(f[1])));
            EXPECT_TRUE(core::fits_field(f, v)) << quoted;
            EXPECT_FALSE(core::fits_field(f, next)) << quoted << " next " << next << ": " << written(next, r.field);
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
        refusal_ = r;
        return written;
    }
    // A refusal met as the file was written: exit code 2 and the message naming FIELD and LINE.
    void refused_in_file(const std::string& field, const std::string& line, const std::string& file) const {
        EXPECT_EQ(refusal_.code, 2) << refusal_.out;
        const std::string says = "is too wide for its field (" + field + ") in line " + line + " of " + file;
        EXPECT_NE(refusal_.out.find(says), std::string::npos) << says << "\n" << refusal_.out;
        EXPECT_NE(refusal_.out.find(file + " is left as it was"), std::string::npos) << refusal_.out;
    }
    static std::string number(double v) {
        char text[40];
        std::snprintf(text, sizeof text, "%.10g", v);
        return text;
    }
    TempDir dir_;
    mutable RunResult refusal_;  // the last run refused by under_and_over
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

// An azimuth of the sensor view's heading (F9.3): the single-precision number nearest the
// row's limit that the field holds is written, the next one out refused as the file is
// written. The largest is the one the reference quotes.
TEST_F(FixedFieldsRun, AzimuthsOfTheSensorViewHeading) {
    const Row azimuth = row("SENSOR_VIEW_HORIZON", "F9.3");
    const auto [w, d] = field_of(azimuth.field);
    for (const std::string& quoted : {azimuth.largest, azimuth.smallest}) {
        SCOPED_TRACE(quoted);
        const float in = held_single(std::stod(quoted), w, d);
        const float out = std::nextafter(in, 2.0F * in);
        const double written = under_and_over("SENSOR_VIEW_HORIZON 1 1 1 50 0 8 0 {} {} 1 hz\n", number(in),
                                              number(out), "hz.horiz", "Angle ");
        EXPECT_NEAR(written, in, 0.5e-3);
        refused_in_file("f9.3", "3", "hz.horiz");
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", written);
        if (in > 0) { EXPECT_NE(doc_text().find(std::string("the largest azimuth written is ") + text), std::string::npos) << text; }
    }
}

// The radar azimuths of NNDATA (F10.2), given in its module file in degrees: written just
// under the row's limits; just over, the command is refused before anything is written (the
// file found stays as it was), saying so once, with exit code 1.
TEST_F(FixedFieldsRun, RadarAzimuthsOfNndata) {
    const Row azimuth = row("NNDATA", "F10.2");
    const std::string module = slurp(std::string(ZEVIEW_EXAMPLES) + "/nndata.inp");
    const std::string sweep = "3  -30.0 0.0 30.0";
    ASSERT_NE(module.find(sweep), std::string::npos);
    auto run_at = [&](double degrees) {
        std::string m = module;
        m.replace(m.find(sweep), sweep.size(), "1 " + number(degrees));
        spit(dir_.file("nn.inp"), m);
        return run("NNDATA nn.inp\n");
    };
    for (const std::string& quoted : {azimuth.largest, azimuth.smallest}) {
        SCOPED_TRACE(quoted);
        const double limit = std::stod(quoted), margin = 1e-6;
        const RunResult w = run_at(limit * (1.0 - margin));
        ASSERT_EQ(w.code, 0) << w.out;
        EXPECT_NEAR(after("nndata_train.dat", "Wave-Radar"), limit * (1.0 - margin), 0.5 * margin * std::fabs(limit));
        spit(dir_.file("nndata_train.dat"), "kept\n");
        const RunResult r = run_at(limit * (1.0 + margin));
        EXPECT_EQ(r.code, 1) << r.out;
        const std::string says = "is too wide for its field (f10.2) in the Wave-Radar lines of nndata_train.dat";
        const auto first = r.out.find(says);
        EXPECT_NE(first, std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(says, first + 1), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Writing NNDATA output file"), std::string::npos) << r.out;
        EXPECT_EQ(slurp(dir_.file("nndata_train.dat")), "kept\n");
    }
}

// The point's coordinates in the heading of WRITE_HISTORY POINT_VEL and POINT_ACC, under the
// reference's scales: the largest single-precision number is written, the reference's point
// past it (Infinity) refused as the file is written. The label follows the point linearly.
TEST_F(FixedFieldsRun, PointCoordinatesInTheHeading) {
    const double top = std::stod(row("WRITE_HISTORY POINT_MOT", kLabelField).largest);
    const std::string beyond = "1.67e13";  // the reference's point
    ASSERT_NE(doc_text().find("(a point " + beyond + " out, in input units"), std::string::npos);
    const std::string scales = "SET_OUTPUT_SCALES 2.3073 8.30175e+18 2.04325e+27 6.58496e+10\n";
    for (const char* word : {"POINT_VEL", "POINT_ACC"}) {
        SCOPED_TRACE(word);
        const std::string script = scales + "WRITE_HISTORY " + word + " 0 {} 0 p.txt\n";
        const double base = 1e9;
        ASSERT_EQ(run(std::regex_replace(script, std::regex("\\{\\}"), number(base))).code, 0);
        const double per_unit = after("p.txt", "0.0000,") / base;
        ASSERT_GT(per_unit, 0.0) << slurp(dir_.file("p.txt"));
        EXPECT_GT(std::stod(beyond) * per_unit, top);
        const double written = under_and_over(script, number(0.995 * top / per_unit), beyond, "p.txt", "0.0000,");
        EXPECT_NEAR(written, 0.995 * top, 0.002 * top);
        EXPECT_NE(refusal_.out.find("The value Infinity is not a finite number, in its field (f8.4) in line 1 of p.txt"),
                  std::string::npos)
            << refusal_.out;
    }
}

// A height or a cut's position grows with the length scale, a time with its square root: from
// a first run at BASE_SCALE giving VALUE, the scales that bring it to 1e-6 (lengths) or 1e-5
// (times, whose scale is computed in single precision) under and over the row's limit.
TEST_F(FixedFieldsRun, HeightsAndTimesBroughtToTheirFieldByTheLengthScale) {
    struct Case {
        const char* command;
        const char* field;
        const char* scales;  // SET_OUTPUT_SCALES without LENOUT: gravity, density; then angle
        const char* text;    // the command, its output FILE
        const char* file;
        const char* label;
        double power;  // of the length scale the number follows
        bool smallest = false;          // brought to the row's smallest, not its largest
        const char* line = nullptr;     // of the refusal, when it is met as the file is written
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
        // The first X cut lies aft (X < 0), the Y cut at Y > 0.
        {"WRITE_HISTORY VSF`", "F14.6", "9.80665 1025 {} 57.29578", "WRITE_HISTORY VBM v.txt", "v.txt", "       Time",
         1.0, true, "4"},
        {"WRITE_HISTORY VSFY`", "F14.6", "9.80665 1025 {} 57.29578", "WRITE_HISTORY VBMY v.txt", "v.txt", "       Time",
         1.0, false, "4"},
        // The statistics table's heading shows the cuts' positions of the same rows (13 of
        // their 14 characters); a density of 1e-25 keeps its moments' variances in single
        // precision.
        {"WRITE_HISTORY VSF`", "F14.6", "9.80665 1e-25 {} 57.29578", "WRITE_STAT ALL VBM 0 lab st.txt", "st.txt",
         "X=...", 1.0, true, "4"},
        {"WRITE_HISTORY VSFY`", "F14.6", "9.80665 1e-25 {} 57.29578", "WRITE_STAT ALL VBMY 0 lab st.txt", "st.txt",
         "Y=...", 1.0, false, "4"},
    };
    // Both rows of the cuts' positions name the statistics table too.
    for (const char* cut : {"WRITE_HISTORY VSF`", "WRITE_HISTORY VSFY`"})
        EXPECT_NE(row(cut, "F14.6").command.find("`WRITE_STAT ALL` of these"), std::string::npos) << cut;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const double base_scale = c.power == 1.0 ? 100000.0 : 100.0;
        const std::string scales = std::regex_replace(c.scales, std::regex("\\{\\}"), number(base_scale));
        const RunResult first = run("SET_OUTPUT_SCALES " + scales + "\n" + c.text + "\n");
        ASSERT_EQ(first.code, 0) << first.out;
        const double value = after(c.file, c.label);
        const Row limits = row(c.command, c.field);
        const double limit = std::stod(c.smallest ? limits.smallest : limits.largest);
        ASSERT_GT(value / limit, 0.0) << slurp(dir_.file(c.file));
        const double margin = c.power == 1.0 ? 1e-6 : 1e-5;
        auto scale_for = [&](double target) { return number(base_scale * std::pow(target / value, 1.0 / c.power)); };
        const std::string script = "SET_OUTPUT_SCALES " + std::string(c.scales) + "\n" + c.text + "\n";
        const double written = under_and_over(script, scale_for(limit * (1.0 - margin)),
                                              scale_for(limit * (1.0 + margin)), c.file, c.label);
        EXPECT_NEAR(written, limit * (1.0 - margin), 0.5 * margin * std::fabs(limit));
        std::string field = c.field;
        field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
        if (c.line != nullptr) refused_in_file(field, c.line, c.file);
    }
}

}  // namespace
}  // namespace zeview::testing
