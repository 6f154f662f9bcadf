// The statistics and time-history tables written by a script, byte for byte against an
// independent numpy computation (stat_tables_ref.py, run on the exact samples that the
// same run wrote unformatted), with each delimiter; the sinusoids of the generated file
// against their analytic statistics; and what the script commands refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <map>
#include <sstream>
#include <vector>

#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {


void spit(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
std::string slurp_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Where OUT, from FROM, holds the refusal " ERR??? - WHAT (value" then REST (from its ")"), of a
// value computed in double that single precision cannot hold; npos where it does not.
std::size_t refusal(const std::string& out, const std::string& what, const std::string& rest, std::size_t from = 0) {
    const std::string head = "\n ERR??? - " + what + " (";
    for (std::size_t p = out.find(head, from); p != std::string::npos; p = out.find(head, p + 1)) {
        const std::size_t q = out.find(')', p + head.size());
        if (q != std::string::npos && out.compare(q, rest.size(), rest) == 0) return p;
    }
    return std::string::npos;
}

// The generated file: 400 steps of 0.5 s, calm water, its motions sinusoids.
OutPlan sine_file() {
    OutPlan s;
    s.nstep = 400;
    s.dth = 0.5F;
    return s;
}

constexpr int kSkip = 20, kTrim = 10;

TEST(StatTablesProgram, ScriptTablesEqualNumpyWithEachDelimiter) {
    TempDir dir;
    write_output_file(dir.file("sine.out"), sine_file());
    spit(dir.file("t.scpt"),
         "read sine.out\n"
         "skip_steps 20 10\n"
         "write_history mot hist.bin:UNFORM\n"
         "space\n"
         "write_history mot hist_space.txt\n"
         "write_stat all mot 0 Sine stat_space.txt\n"
         "write_stat 1/3rd mot 3 Z3 one_space.txt\n"
         "comma\n"
         "write_history mot hist_comma.txt\n"
         "write_stat all mot 0 Sine stat_comma.txt\n"
         "write_stat 1/3rd mot 3 Z3 one_comma.txt\n"
         "tab\n"
         "write_history mot hist_tab.txt\n"
         "write_stat all mot 0 Sine stat_tab.txt\n"
         "write_stat 1/3rd mot 3 Z3 one_tab.txt\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" Time history of mot written to file hist_space.txt\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Statistical data written to file stat_tab.txt\n"), std::string::npos) << r.out;

    const std::string ref = dir.file("ref");
    std::filesystem::create_directory(ref);
    const RunResult py = run_program(ZEVIEW_PYTHON,
                                     {std::string(ZEVIEW_TEST_DATA) + "/../stats/stat_tables_ref.py", dir.file("hist.bin"),
                                      std::to_string(kSkip), std::to_string(kTrim), "Sine", "sine.out", ref},
                                     "", "", {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    for (const char* d : {"space", "comma", "tab"}) {
        const std::string sd(d);
        EXPECT_EQ(slurp_file(dir.file(("hist_" + sd + ".txt").c_str())), slurp_file(ref + "/hist.txt")) << d;
        EXPECT_EQ(slurp_file(dir.file(("stat_" + sd + ".txt").c_str())), slurp_file(ref + "/stat_" + sd + ".txt")) << d;
        EXPECT_EQ(slurp_file(dir.file(("one_" + sd + ".txt").c_str())), slurp_file(ref + "/one_" + sd + ".txt")) << d;
    }
}

// Component 3 of the motion (heave) over whole cycles: the analytic values of a sinusoid
// of amplitude a: mean 0, standard deviation a / sqrt(2), extremes +-a, 1/3 amplitude a.
// The table's departures from the textbook: the variance divides by n - 1 and the
// extremes and crest averages are those of the samples (0.5 s steps), not of the curve.
TEST(StatTablesProgram, SinusoidTableEqualsAnalyticValues) {
    TempDir dir;
    const OutPlan s = sine_file();
    write_output_file(dir.file("sine.out"), s);
    spit(dir.file("t.scpt"), "read sine.out\ncomma\nwrite_stat all mot 3 \" \" z.txt\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::ifstream in(dir.file("z.txt"));
    std::string line;
    std::map<std::string, double> v;
    while (std::getline(in, line)) {
        if (line.size() > 15 && line[14] == ',' && line[0] != ' ') v[line.substr(0, 14)] = std::stod(line.substr(15));
    }
    // The heave amplitude and frequency of the fixture (analytic(), ship 1, component 3).
    const double a = std::fabs(analytic(Qty::P, 1, 0, 3, std::numbers::pi / 2.0 / (0.2 + 0.013 * (3 + 17))
                                                            - 0.37 * (3 + 5) / (0.2 + 0.013 * (3 + 17))));
    ASSERT_GT(a, 0.0);
    EXPECT_NEAR(v.at("Mean (Average)"), 0.0, 0.03 * a);
    EXPECT_NEAR(v.at("Stdev         "), a / std::sqrt(2.0), 0.015 * a);
    EXPECT_NEAR(v.at("Minimum       "), -a, 0.01 * a);
    EXPECT_NEAR(v.at("Maximum       "), a, 0.01 * a);
    EXPECT_NEAR(v.at("1/3rd Amp Avg "), a, 0.01 * a);
    EXPECT_NEAR(v.at("1/10th Dbl Amp"), 2.0 * a, 0.02 * a);
    EXPECT_NEAR(v.at("SSA           "), std::sqrt(2.0) * a, 0.02 * a);
    EXPECT_EQ(v.count("NDTF/RAO      "), 0U);  // calm water: no transfer-function rows
}

// One run in a regular wave written with and without cut planes: the tables of its motions,
// the phase rows against the wave at the CG among them, are the same byte for byte, though
// only one of the files holds sectional loads.
TEST(StatTablesProgram, TablesOfARunWithoutCutPlanesAreTheSame) {
    OutPlan with = sine_file();
    with.waves = {{0.6F, 0.0F, 1.0F, 180.0F}};
    with.nbca = 2;
    with.ivm = with.itm = 1;
    with.nbcy = 1;
    with.ivmy = 1;
    OutPlan without = with;
    without.nbca = without.ivm = without.itm = without.nbcy = without.ivmy = 0;
    const std::string script =
        "read run.out\n"
        "write_stat all mot 0 All all.txt\n"
        "write_stat all wav 0 Wave all.txt:APPEND\n"
        "write_stat phase mot 3 Z3 all.txt:APPEND\n"
        "write_stat phase_lead vel 0 V all.txt:APPEND\n"
        "write_history mot hist.txt\n";
    std::vector<std::string> tables;
    for (const OutPlan& plan : {with, without}) {
        TempDir dir;
        write_output_file(dir.file("run.out"), plan);
        spit(dir.file("t.scpt"), script);
        const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        tables.push_back(slurp_file(dir.file("all.txt")) + slurp_file(dir.file("hist.txt")));
    }
    EXPECT_NE(tables[0].find("Phase_lead    "), std::string::npos) << tables[0];
    EXPECT_EQ(tables[0], tables[1]);
}

// Several tables to one file by APPEND all stay, and a refused quantity deletes no file
// the command did not create.
TEST(StatTablesProgram, AppendedTablesStay) {
    TempDir dir;
    write_output_file(dir.file("sine.out"), sine_file());
    spit(dir.file("t.scpt"),
         "read sine.out\n"
         "write_stat mean mot 1 A all.txt\n"
         "write_stat max mot 1 B all.txt:APPEND\n"
         "write_history point_mot 0 0 0 all.txt:APPEND\n"
         "write_history vsf all.txt:APPEND\n"
         "write_stat min mot 1 C all.txt:APPEND\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    // The refused quantity below fails the run, though the script goes on to its end.
    EXPECT_EQ(r.code, 2) << r.out << r.err;
    const std::string all = slurp_file(dir.file("all.txt"));
    EXPECT_EQ(all.substr(0, 2), "A ") << all;
    EXPECT_NE(all.find("\nB "), std::string::npos) << all;
    EXPECT_NE(all.find("\nC "), std::string::npos) << all;
    // The point's motion is computed and written; a quantity the file does not hold (no X
    // cuts) is refused.
    EXPECT_NE(all.find("Time History of Motion of point "), std::string::npos) << all;
    EXPECT_NE(r.out.find("\n WARNING - Time history file quantity vsf not valid for this output file\n"),
              std::string::npos)
        << r.out;
}

// Values a table cannot hold as finite single-precision numbers fail its command, naming
// the quantity and the steps, and nothing is written: the file found keeps what it held.
// The run goes on and ends as failed. Heave of amplitude a 1e21 m has the variance
// a^2 1e42 / 2, beyond FLT_MAX (3.4e38); the point 1e19 m up, on a ship turning at
// 1e21 times its rates, moves faster than that; its position stays within range.
TEST(StatTablesProgram, ValuesATableCannotHoldFailTheirCommand) {
    TempDir dir;
    OutPlan huge = sine_file();
    huge.motion_scale = 1e21;
    write_output_file(dir.file("huge.out"), huge);
    spit(dir.file("s.txt"), "kept\n");
    spit(dir.file("t.scpt"),
         "read huge.out\n"
         "write_stat all mot 3 x s.txt\n"
         "write_stat variance mot 3 x s.txt\n"
         "write_history point_vel 0 0 1e19 pv.txt\n"
         "write_history point_mot 0 0 1e19 pm.txt\n"
         "write_autoc mot 3 a.txt\n"
         "write_stat mean mot 3 x m.txt\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 2) << r.out << r.err;
    // The full table stops at its first such row, the variance (its standard deviation,
    // 7e20, is held), as the variance alone does. The variance is finite (in double): it is
    // named with its value as beyond single precision; the point's velocity, computed in
    // single precision, is no number.
    const std::string what = "Variance of Position of CG (Zcg)";
    const std::string variance_refused = ") is beyond single precision (3.403E+38) over steps 201 to 400\n"
                                         "          in the output units (see the output scale factors); no "
                                         "table written\n";
    const std::size_t first = refusal(r.out, what, variance_refused);
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(refusal(r.out, what, variance_refused, first + 1), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Zcg) is not a finite number"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ERR??? - Stdev"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n ERR??? - Velocity of point (  0.0000,  0.0000,1.000e19) is not a finite number at step 1\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(slurp_file(dir.file("s.txt")), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pv.txt")));
    // The autocovariance holds the squares of the heave.
    EXPECT_NE(refusal(r.out, "The autocorrelation of Position of CG (Zcg)",
                      ") is beyond single precision (3.403E+38) over the steps in use\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.txt")));
    const std::string pm = slurp_file(dir.file("pm.txt"));
    EXPECT_NE(pm.find("Time History of Motion of point "), std::string::npos) << r.out;
    EXPECT_EQ(pm.find("Inf"), std::string::npos);
    EXPECT_EQ(pm.find("NaN"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.file("m.txt"))) << r.out;

    // The ensemble's table and the table with intervals fail the same way; a failed
    // statistic of the ensemble ends the script.
    spit(dir.file("e.scpt"), "read huge.out\nensemble_stat all mot 3 x s.txt\n");
    const RunResult e = run_zeview({"-script", "e.scpt"}, "", dir.path.string());
    EXPECT_EQ(e.code, 1) << e.out << e.err;
    EXPECT_NE(refusal(e.out, what, ") is beyond single precision (3.403E+38) in the ensemble\n"), std::string::npos)
        << e.out;
    EXPECT_EQ(slurp_file(dir.file("s.txt")), "kept\n");
    spit(dir.file("c.scpt"), "read huge.out\nwrite_ci mot 3 s.txt\n");
    const RunResult c = run_zeview({"-script", "c.scpt"}, "", dir.path.string());
    EXPECT_EQ(c.code, 1) << c.out << c.err;
    EXPECT_NE(refusal(c.out, "Variance with its interval of Position of CG (Zcg)",
                      ") is beyond single precision (3.403E+38) over steps 201 to 400\n"),
              std::string::npos)
        << c.out;
    EXPECT_EQ(slurp_file(dir.file("s.txt")), "kept\n");
}

// Heave of 1e38 m, its rate 2e38 m/s and X-cut loads of 1e37 N are held; LENOUT ten times
// the run's own makes lengths 10, velocities sqrt(10) and forces 1000 times larger, beyond
// FLT_MAX (3.4e38). Each further table of those values
// refuses by name with nothing written (the file found keeps what it held) and fails: a
// crossing table and the KIVO files end the script, the others let it run on. Heave is
// 0 at step 1 (time 0), so the KIVO motion fails at step 2.
TEST(StatTablesProgram, CrossingLoadAndKivoTablesRefuseValuesTheyCannotHold) {
    TempDir dir;
    OutPlan huge = sine_file();
    huge.nbca = 2;
    huge.ivm = huge.ihm = huge.itm = 1;
    huge.values = [](std::span<const WaveComponent>, Qty q, int ship, int b, int c, double t) {
        if (q == Qty::P && c == 3) return 1e38 * std::sin(0.7 * t);
        if (q == Qty::V && c == 3) return 2e38 * std::cos(0.7 * t);
        if (q == Qty::SF || q == Qty::SM) return 1e37 * std::sin(0.7 * t + c);
        return analytic(q, ship, b, c, t);
    };
    write_output_file(dir.file("huge.out"), huge);
    struct Case {
        const char* command;
        const char* file;  // found before the command, kept as it was
        const char* message;
        int code;
    };
    const std::vector<Case> cases{
        {"upcrossing mot 3 0 1 1 s.txt", "s.txt", "Position of CG (Zcg) is not a finite number in the ensemble", 1},
        {"exceedance mot 3 1 0 s.txt", "s.txt", "Position of CG (Zcg) is not a finite number in the ensemble", 1},
        {"block_exceedance mot 3 1 5 s.txt", "block_exceedance.list", "Position of CG (Zcg) is not a finite number in the ensemble", 1},
        // Computed in double, finite there: named with its value.
        {"write_load_dist vbm 10 s.txt", "s.txt", "The distribution of Vertical Bending Moment (", 2},
        {"write_history kivo_mot s.txt", "s.txt", "The KIVO motion data is not a finite number at step 2", 2},
        {"write_kivo k", "k.m", "The KIVO motion data is not a finite number at step 2", 1},
        {"extrapolate_motion 1 10 s.txt", "s.txt", "The extrapolated motion is not a finite number at step ", 1},
        {"write_point_slams 90 0 -5 s.txt", "s.txt", "The impacts at hull point (90.00000,  0.0000,-5.00000) is not a finite number at step ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        spit(dir.file(c.file), "kept\n");
        spit(dir.file("t.scpt"), std::string("read huge.out\nset_output_scale lenout 1000\n") + c.command + "\n");
        const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string(" ERR??? - ") + c.message), std::string::npos) << r.out;
        if (std::string(c.message).ends_with("(")) {
            EXPECT_NE(refusal(r.out, "The distribution of Vertical Bending Moment",
                              ") is beyond single precision (3.403E+38) at the plotted point\n"),
                      std::string::npos)
                << r.out;
        }
        EXPECT_EQ(slurp_file(dir.file(c.file)), "kept\n");
        EXPECT_EQ(r.out.find("written to"), std::string::npos) << r.out;
    }
    // The ensemble autocorrelation and the dependence length hold no unit of the values: they
    // are those of the run's own output units, only the lag times in the new time unit.
    spit(dir.file("t.scpt"), "read huge.out\nensemble_autocorrelation mot 3 own.txt\nset_output_scale lenout 1000\n"
                             "ensemble_autocorrelation mot 3 wide.txt\ndependence_time mot 3 d.txt\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // Per line of the table: its value (the autocorrelation, the envelope), or the steps of
    // the dependence line.
    const auto column = [&](const char* name) {
        std::vector<double> v;
        std::istringstream in(slurp_file(dir.file(name)));
        for (std::string line; std::getline(in, line);) {
            const std::size_t open = line.find('(');
            std::istringstream is(open != std::string::npos ? line.substr(open + 1) : line);
            double x = 0.0, y = 0.0;
            if (open != std::string::npos && is >> x) v.push_back(x);
            else if (open == std::string::npos && is >> x >> y) v.push_back(y);
        }
        return v;
    };
    const std::vector<double> own = column("own.txt"), wide = column("wide.txt");
    ASSERT_GT(own.size(), 50U);
    ASSERT_EQ(wide.size(), own.size());
    // The samples in the two units round apart by 6e-8 of their size.
    for (std::size_t k = 0; k + 1 < own.size(); ++k) EXPECT_NEAR(wide[k], own[k], 1e-5) << "line " << k + 1;
    EXPECT_EQ(wide.back(), own.back());  // the dependence length in steps
    EXPECT_EQ(column("d.txt"), std::vector<double>{own.back()});
}

TEST(StatTablesProgram, RefusalsOfTheCommands) {
    TempDir dir;
    spit(dir.file("none.scpt"), "write_stat all mot 0\n");
    RunResult r = run_zeview({"-script", "none.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("\n ERROR - WRITE_STAT cannot be run until an output\n    file has been read\n"),
              std::string::npos)
        << r.out;
    write_output_file(dir.file("sine.out"), sine_file());
    spit(dir.file("bad.scpt"), "read sine.out\nwrite_stat fastest mot 1\n");
    r = run_zeview({"-script", "bad.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("\n ERROR - Invalid statistical option (FASTEST) for WRITE_STAT\n"), std::string::npos) << r.out;
    spit(dir.file("all.scpt"), "read sine.out\nwrite_stat mean all 1\n");
    r = run_zeview({"-script", "all.scpt"}, "", dir.path.string());
    EXPECT_NE(r.out.find("\n ERROR - Option ALL not valid for WRITE_STAT command ...\n"), std::string::npos) << r.out;
    spit(dir.file("comp.scpt"), "read sine.out\nwrite_stat mean mot 7\n");
    r = run_zeview({"-script", "comp.scpt"}, "", dir.path.string());
    EXPECT_NE(r.out.find("\n ERROR - Invalid curve index for WRITE_STAT option MOT\n"), std::string::npos) << r.out;
    // No regular wave: the transfer-function statistics are refused, the script goes on and
    // the run ends as failed.
    spit(dir.file("ndtf.scpt"), "read sine.out\nwrite_stat ndtf mot 1\nwrite_stat mean mot 1\n");
    r = run_zeview({"-script", "ndtf.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find(" ERR494 - NDTF/RAO and phase statistics only available for regular wave cases\n"),
              std::string::npos)
        << r.out;
    // A point whose squared distance overflows single precision (1e60 > 3.4e38) is refused
    // before anything is computed or written; the script ends there.
    spit(dir.file("far.scpt"), "read sine.out\nwrite_history point_vel 0 0 1e30 pv.txt\nwrite_stat mean mot 1 M f.txt\n");
    r = run_zeview({"-script", "far.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("\n ERR??? - The point (0.000, 0.000, 0.1000E+31) is too far out:\n"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("pv.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("f.txt")));
    // A missing file name is blank (the console); the next line still runs.
    spit(dir.file("blank.scpt"), "read sine.out\nwrite_stat mean mot 1 M\nwrite_stat max mot 1 X x.txt\n");
    r = run_zeview({"-script", "blank.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("x.txt")));
}

// The ensemble's table of all statistics heads each column with its own component's label
// ("Xcg" ... "Rot_Z" for the position of CG), and a blank label writes no line of its own.
TEST(StatTablesProgram, EnsembleTableHeadsEachColumnWithItsComponent) {
    TempDir dir;
    write_output_file(dir.file("sine.out"), sine_file());
    spit(dir.file("t.scpt"), "read sine.out\ncomma\nensemble_stat all mot 0 \" \" ens.txt\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::ifstream in(dir.file("ens.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[0], "Ensemble stats;    1 record");
    EXPECT_EQ(lines[1], std::string(14, ' ') + "Position of CG");
    std::string head(14, ' ');
    for (const char* label : {"Xcg", "Ycg", "Zcg", "Rot_X", "Rot_Y", "Rot_Z"}) {
        // A component label is three blanks and the name, 14 characters; 13 are shown.
        std::string field = std::string("   ") + label;
        field.resize(13, ' ');
        head += "," + field;
    }
    EXPECT_EQ(lines[2], head);
    EXPECT_EQ(lines[3].substr(0, 15), "Mean (Average),");
}

}  // namespace
}  // namespace zeview::testing

namespace zeview::testing {
namespace {

// The regular-wave run of the tables above: the motions in a wave of 0.6 rad/s from ahead.
OutPlan wave_run_file() {
    OutPlan s = sine_file();
    s.waves = {{0.6F, 0.0F, 1.0F, 180.0F}};
    s.nbca = 2;
    s.ivm = s.itm = 1;
    return s;
}

// The column COL (from 0, the time) of a time-history table below its three heading lines.
std::vector<double> history_column(const std::string& path, std::size_t col) {
    std::ifstream in(path);
    std::vector<double> v;
    std::string line;
    for (int k = 0; k < 3; ++k) std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::vector<double> x;
        for (double d = 0; row >> d;) x.push_back(d);
        if (x.size() > col) v.push_back(x[col]);
    }
    return v;
}

// A 300 m ship in millimetres, kilograms and seconds: the factors are taken, and the Mz
// variance they give (about 1e31, of moments about 3e15) is the variance of the history the
// run's own units write, computed here and scaled by hand by the square of the moment
// scale's ratio rho g L^4 (mm-kg-s over the file's own 1025 kg/m3, 9.80665 m/s2, 100 m).
TEST(StatTablesProgram, MillimetreKilogramSecondVarianceIsTheHistoryScaledByHand) {
    TempDir dir;
    write_output_file(dir.file("run.out"), wave_run_file());
    spit(dir.file("t.scpt"),
         "read run.out\n"
         "skip_steps -1 0\n"
         "write_history ftot h.txt\n"
         "set_output_scales 9806.65 1.025e-6 300000 57.2958\n"
         "write_stat variance ftot 6 x v.txt\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::vector<double> mz = history_column(dir.file("h.txt"), 6);
    ASSERT_GT(mz.size(), 100U) << slurp_file(dir.file("h.txt"));
    double mean = 0.0, ss = 0.0;
    for (double x : mz) mean += x / static_cast<double>(mz.size());
    for (double x : mz) ss += (x - mean) * (x - mean);
    const double ratio = (1.025e-6 * 9806.65 * std::pow(300000.0, 4)) / (1025.0 * 9.80665 * std::pow(100.0, 4));
    const double expected = ss / static_cast<double>(mz.size() - 1) * ratio * ratio;
    std::istringstream v(slurp_file(dir.file("v.txt")));
    std::string label;
    double variance = 0.0;
    v >> label >> variance;
    EXPECT_GT(expected, 1.0e29);
    EXPECT_NEAR(variance, expected, 1e-4 * expected) << slurp_file(dir.file("v.txt"));
}

// Every table writer a script reaches, with a length scale of 1e12 (forces past single
// precision): each writes its table or refuses it, and no file holds Infinity, NaN or a
// field of asterisks.
TEST(StatTablesProgram, AbsurdLengthScaleWritesNoInfinityAnywhere) {
    TempDir dir;
    write_output_file(dir.file("run.out"), wave_run_file());
    const std::vector<std::string> commands{
        "write_stat all mot 0 x s_mot.txt", "write_stat all vel 0 x s_vel.txt", "write_stat all acc 0 x s_acc.txt",
        "write_stat all ftot 0 x s_ftot.txt", "write_stat all wav 0 x s_wav.txt", "write_history mot h_mot.txt",
        "write_history ftot h_ftot.txt", "write_history acc h_acc.txt", "write_history kivo_mot h_kivo.txt",
        "write_history point_vel 10 0 5 h_pv.txt", "write_ci mot 3 ci.txt", "write_ci ftot 6 ci_f.txt",
        "ensemble_ci mot 3 eci.txt", "ensemble_stat all ftot 0 x ens.txt", "write_autoc ftot 6 ac.txt",
        "upcrossing mot 3 -1 1 0.5 up.txt", "exceedance mot 3 0.5 5 ex.txt", "block_exceedance mot 3 0.5 5 bex.txt",
        "dependence_time mot 3 dep.txt", "ensemble_autocorrelation ftot 6 eac.txt", "write_kivo kv",
        "extrapolate_motion 1 10 extra.txt", "write_point_slams 90 0 -5 slams.txt",
        "sensor_view_horizon 1 400 100 50 0 10 0 0 90 45 svh", "wave_celerity 1 20 1 0 wc",
        "gz_curves 1 400 200 1 0 5 5 gz.txt gzs.txt", "write_load_dist vbm 10 vbm.txt"};
    for (const std::string& c : commands) {
        SCOPED_TRACE(c);
        spit(dir.file("t.scpt"), "read run.out\nset_output_scale lenout 1e12\n" + c + "\n");
        const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
        EXPECT_NE(r.code, 3) << r.out << r.err;  // ran to its end or refused, never crashed
    }
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        const std::string name = e.path().filename().string();
        if (name == "run.out" || name == "t.scpt") continue;
        ++files;
        const std::string text = slurp_file(e.path().string());
        for (const char* lost : {"Inf", "inf", "NaN", "nan", "***"}) EXPECT_EQ(text.find(lost), std::string::npos) << name;
    }
    EXPECT_GT(files, 15);  // most tables are written: their values are finite
}

// Fields of fixed width that an accepted factor set overflows (GRAVOUT 1e-12 makes the time
// scale sqrt(L/g) 1e7 s; LENOUT 1e6 makes the sensor 1e7 high): the value is refused before
// anything is written, as a value that is not finite is, and the file found keeps what it held.
TEST(StatTablesProgram, ValuesTooWideForTheirFieldsAreRefusedBeforeAnyFileIsWritten) {
    TempDir dir;
    write_output_file(dir.file("run.out"), wave_run_file());
    struct Case {
        const char* scale;
        const char* command;
        const char* file;  // found before the command, kept as it was
        const char* message;
        int code;  // the crossing tables and the sensor view end the script, the wave analysis goes on
    };
    const Case cases[] = {
        {"gravout 1e-12", "exceedance mot 3 0.5 5 o.txt", "o.txt", "The total time of Position of CG (Zcg) (", 1},
        {"gravout 1e-12", "exceedance mot 3 0.5 5 o.txt", "exceedance.list", "The total time of Position of CG (Zcg) (", 1},
        {"gravout 1e-12", "exceedance_list mot 3 0.5 5 o.txt", "o.txt", "The time of an exceedance of Position of CG (Zcg) (", 1},
        {"gravout 1e-12", "block_exceedance mot 3 0.5 5 o.txt", "block_exceedance.list", "The total time of Position of CG (Zcg) (", 1},
        {"gravout 1e-12", "upcrossing mot 3 -1 1 0.5 o.txt", "o.txt", "The simulation time of Position of CG (Zcg) (", 1},
        {"gravout 1e-12", "dependence_time mot 3 o.txt", "o.txt", "The dependence time of Position of CG (Zcg) (", 1},
        {"lenout 1e6", "sensor_view_horizon 1 400 100 50 0 10 0 0 90 45 root", "root.horiz", "The sensor height (", 1},
        {"gravout 1e-12", "wave_celerity 1 20 1 0 wc", "fort.71", "The time of the wave analysis (", 2},
        {"gravout 1e-12", "wave_celerity 1 20 1 0 wc", "wc.wvc", "The time of the wave analysis (", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        spit(dir.file(c.file), "kept\n");
        spit(dir.file("t.scpt"), std::string("read run.out\nset_output_scale ") + c.scale + "\n" + c.command + "\n");
        const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string("\n ERR??? - ") + c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(") is too wide for its field ("), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\n          it would be written as asterisks (see the output scale factors); no table "
                             "written\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(slurp_file(dir.file(c.file)), "kept\n");
        EXPECT_EQ(r.out.find("written to"), std::string::npos) << r.out;
        std::filesystem::remove(dir.file(c.file));
    }
    // At the run's own scales the same commands write their tables.
    spit(dir.file("t.scpt"), "read run.out\nexceedance mot 3 0.5 5 o.txt\nsensor_view_horizon 1 400 100 50 0 10 0 0 90 45 root\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(slurp_file(dir.file("o.txt")).find("Total Time            ="), std::string::npos);
    EXPECT_NE(slurp_file(dir.file("root.horiz")).find("Sensor view data"), std::string::npos);
}

// A count too wide for its field is no matter of the output scale factors: the refusal names
// the largest count the field holds, and that count, as it advises, is written.
TEST(StatTablesProgram, CountsTooWideForTheirFieldsNameTheLargestTheyHold) {
    TempDir dir;
    write_output_file(dir.file("run.out"), wave_run_file());
    for (const char* command : {"exceedance mot 3 0.5 100000 o.txt", "block_exceedance mot 3 0.5 100000 o.txt"}) {
        SCOPED_TRACE(command);
        spit(dir.file("t.scpt"), std::string("read run.out\n") + command + "\n");
        const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("\n ERR??? - The dependence length (100000) is too wide for its field (i5) in steps\n"
                             "          the largest count its field holds is 99999; no table written\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("scale factors"), std::string::npos) << r.out;
        EXPECT_FALSE(std::filesystem::exists(dir.file("o.txt")));
    }
    spit(dir.file("t.scpt"), "read run.out\nexceedance mot 3 0.5 99999 o.txt\n");
    const RunResult r = run_zeview({"-script", "t.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(slurp_file(dir.file("o.txt")).find("Dependence steps      =99999\n"), std::string::npos);
}

}  // namespace
}  // namespace zeview::testing
