// Writers given a value too wide for one of their fixed fields, or one that is no finite
// number, headings included: the file found under the name is left as it was, byte for byte,
// and the command fails (a batch run goes on and ends with exit code 2), naming the value, the
// field, the line and the file, and no line says a file kept was written. At the edge of the
// field the same writers write and say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

const std::string kWaveRun = std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out";
const std::string kUsersFile = "the user's own file\n";
// Scales that make a point 1e14 out Infinity in the heading, and cut positions past f14.6.
const std::string kFarScales = "SET_OUTPUT_SCALES 2.3073 8.30175e+18 2.04325e+27 6.58496e+10\n";
const std::string kLongScales = "SET_OUTPUT_SCALES 9.80665 1025 1e7 57.29578\n";

struct LostCase {
    const char* what;
    std::string script;  // run with -script; empty: INPUT is the menu dialogue
    std::string input;
    std::vector<const char*> files;  // found before the run, kept as they were
    std::vector<std::string> said;   // the messages, each value, field, line and file
};

std::string lost_wide(const std::string& value, const std::string& field, int line, const std::string& file) {
    return "\n ERR??? - The value " + value + " is too wide for its field " + field + " in line " +
           std::to_string(line) + " of " + file + "\n          " + file + " is left as it was\n";
}

std::string lost_infinite(const std::string& field, int line, const std::string& file) {
    return "\n ERR??? - The value Infinity is not a finite number, in its field " + field + " in line " +
           std::to_string(line) + " of " + file + "\n          " + file + " is left as it was\n";
}

// OUT has a line saying FILE was written (a writer's success line).
bool said_written(const std::string& out, const std::string& file) {
    std::size_t at = 0;
    for (std::size_t end = out.find('\n'); end != std::string::npos; at = end + 1, end = out.find('\n', at)) {
        const std::string_view line(out.data() + at, end - at);
        if (line.find("written") != std::string_view::npos && line.find(file) != std::string_view::npos) return true;
    }
    return false;
}

// Runs the case: the files found are kept, the messages said, and no file said written.
void expect_lost(const LostCase& c) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    for (const char* f : c.files) spit(dir.file(f), kUsersFile);
    std::vector<std::string> args{kWaveRun};
    if (!c.script.empty()) {
        spit(dir.file("s.scr"), c.script);
        args.insert(args.end(), {"-script", "s.scr"});
    }
    const RunResult r = run_zeview(args, c.input, dir.path.string());
    // A batch run goes on past the failure and says so at its end; the menu is as it was.
    EXPECT_EQ(r.code, c.script.empty() ? 0 : 2) << r.out << r.err;
    for (const std::string& s : c.said) EXPECT_TRUE(has(r.out, s)) << s << "\n" << r.out;
    for (const char* f : c.files) {
        EXPECT_EQ(slurp(dir.file(f)), kUsersFile) << f;
        EXPECT_FALSE(said_written(r.out, f)) << f << "\n" << r.out;
    }
}

TEST(LostFields, AWriterThatWouldLoseAValueLeavesTheFileFoundAndFails) {
    const LostCase cases[] = {
        {"azimuth 1e5 in the heading", "SENSOR_VIEW_POINT 1 12 10 50 0 10 10 100000 2 10 20 k\n", "", {"k.horiz0"},
         {lost_wide("1.0000E+05", "(f9.3)", 3, "k.horiz0")}},
        {"azimuth -1e4 in the heading", "SENSOR_VIEW_HORIZON 1 12 10 50 0 10 0 -10000 0 5000 k\n", "", {"k.horiz"},
         {lost_wide("-1.0000E+04", "(f9.3)", 3, "k.horiz")}},
        {"azimuth 1e5 from the menu", "", "\n25\n10 0 10\n10\n3\n1 12 10\n0 100000 50000\nm\n0\n0\n", {"m.horiz"},
         {lost_wide("1.0000E+05", "(f9.3)", 3, "m.horiz")}},
        {"point velocity at Infinity", kFarScales + "WRITE_HISTORY POINT_VEL 10 1e14 2 p.txt\n", "", {"p.txt"},
         {lost_infinite("(f8.4)", 1, "p.txt")}},
        {"point acceleration at Infinity", kFarScales + "WRITE_HISTORY POINT_ACC 10 1e14 2 p.txt\n", "", {"p.txt"},
         {lost_infinite("(f8.4)", 1, "p.txt")}},
        {"cut positions in f14.6", kLongScales + "WRITE_HISTORY VBM v.txt\n", "", {"v.txt"},
         {lost_wide("-4.0000E+06", "(f14.6)", 4, "v.txt")}},
    };
    for (const LostCase& c : cases) expect_lost(c);
}

// The wave field's counts in I5: 2 x 2 x 100000 nodes, within its limit (a few seconds of
// evaluation: the ordinary build only).
TEST(LostFields, GridCountsPastTheirI5FieldsLeaveTheFlowFilesFound) {
    const std::string flow = "\n19\n2\n11\n25.0\n2 2 100000\n-20 20 -10 10 -6 2\nwf.dat\ny\nwf.xyz\ny\nF\n\n0\n0\n";
    expect_lost({"grid counts in i5", "", flow, {"wf.dat", "wf.xyz"},
                 {lost_wide("100000", "(i5)", 1, "wf.dat"), lost_wide("100000", "(i5)", 2, "wf.xyz")}});
}

// The same writers at the edge of their fields: the tables are written.
TEST(LostFields, AtTheEdgeOfTheFieldTheTableIsWritten) {
    const struct {
        const char* what;
        std::string script;
        const char* file;
        const char* holds;
        const char* done;  // the writer's success line; none for the sensor view
    } cases[] = {
        {"azimuths of nine characters", "SENSOR_VIEW_HORIZON 1 12 10 50 0 10 0 -9999 99999 54999 k\n", "k.horiz",
         "-9999.00045000.00099999.000", nullptr},
        {"cut positions of fourteen characters", "SET_OUTPUT_SCALES 9.80665 1025 2e6 57.29578\nWRITE_HISTORY VBM v.txt\n",
         "v.txt", "-800000.000000", "\n Time history of VBM written to file v.txt\n"},
        {"a point in the heading's fields", kFarScales + "WRITE_HISTORY POINT_VEL 10 1e9 2 p.txt\n", "p.txt",
         "Velocity of point", "\n Time history of POINT_VEL written to file p.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        spit(dir.file(c.file), kUsersFile);
        spit(dir.file("s.scr"), c.script);
        const RunResult r = run_zeview({kWaveRun, "-script", "s.scr"}, "", dir.path.string());
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_FALSE(has(r.out, "ERR")) << r.out;
        const std::string text = slurp(dir.file(c.file));
        EXPECT_TRUE(has(text, c.holds)) << text;
        EXPECT_FALSE(has(text, "**")) << text;
        if (c.done != nullptr) EXPECT_TRUE(has(r.out, c.done)) << r.out;
    }
}

}  // namespace
}  // namespace zeview::testing
