// Whole output files read as the shell reads them: names and roots, header lines and versions,
// the echo with its ships, the refusals, the step range and trims.
#include <algorithm>
#include <cmath>

#include "config/config.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "modules/options.hpp"
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

namespace {

std::string script_variable(std::string_view name) {
    const auto& v = shell::script_variables();
    for (int i = 0; i < v.count; ++i)
        if (v.entry[static_cast<std::size_t>(i)].name == name) return v.entry[static_cast<std::size_t>(i)].value;
    return "<none>";
}

}  // namespace

TEST(OutputRoot, ExtensionsAndXml) {
    struct Case {
        const char* name;
        int root;
    };
    // A dot in a folder is no part of the root: "a.b/run" is no file "a" beside the folder.
    const Case cases[] = {{"run.out", 3},     {"run.out.XML", 3}, {"run.XML", 3},   {"a.b.out", 3},
                          {"run", 3},         {"case_b.out", 6},  {".out", 4},      {"dir/x.y.out.XML", 7},
                          {"a.b/run", 7},     {"a.b/run.out", 7}, {"a.b/run.XML", 7}, {"tmp.x1/a.b/run", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outfile::OutputRootLength(c.name), c.root);
    }
}

TEST(HeaderLines, VersionProducerAndKind) {
    struct Case {
        const char* line;
        int version;
        bool qtb, praxi, kvir;
    };
    // Numbers from column 12: a number has at most one point, so 4.1.7 is 4.1 and 0.7.
    const Case cases[] = {
        {"VERSION   : 4.1.7 / April 28, 2022", 417, false, false, false},
        {"RELEASE   : 3.1.0  QTB", 310, true, false, false},
        {"VERSION   : 3 QTB", 0, true, false, false},  // one number: unchanged
        {"VERSION   : 1.0 KVIR", 0, false, false, true},
        {"VERSION   : 1.2.0 KVIR", 120, false, false, true},
        // Three numbers with PRAXI3D: the second and third count (3.1.4.7: 0.4 and 0.7).
        {"VERSION   : 3.1.4.7 PRAXI3D", 47, false, true, false},
        // "3D" of the label is a third number: 2.1, 0.0 and 3 give 0.5 + 30.
        {"VERSION   : 2.1.0 PRAXI3D", 30, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(outfile::IsVersionLine(c.line));
        int v = 0;
        outfile::ProducerFlags f;
        outfile::ReadVersionLine(c.line, v, f);
        EXPECT_EQ(v, c.version);
        EXPECT_EQ(f.qtb, c.qtb);
        EXPECT_EQ(f.praxi3d, c.praxi);
        EXPECT_EQ(f.kvir, c.kvir);
    }
    EXPECT_FALSE(outfile::IsVersionLine("ZEMA Primary Output File"));
    EXPECT_EQ(outfile::FileKindOfLine("ZEMA Primary Output File", 0), 1);
    EXPECT_EQ(outfile::FileKindOfLine("ZEMA Elastic Beam Output File", 0), 5);
    EXPECT_EQ(outfile::FileKindOfLine("ZEMA Pressure Output File", 0), 2);
    EXPECT_EQ(outfile::FileKindOfLine("ZEMA Standard Output", 1), -1);
    EXPECT_EQ(outfile::FileKindOfLine("Some Output File", 3), 3);
    EXPECT_EQ(outfile::FileKindOfLine("A title line", 1), 1);
}

TEST(ReadFile, GivenRootFindsTheXmlFormAndDefinesRoot) {
    fresh_state();
    const InTempDir dir;  // names relative to it: ROOT has a length limit
    OutPlan s;
    s.nstep = 20;
    write_output_file("run.out.XML", s);
    const ReadResult r = read_file("run");
    EXPECT_EQ(r.status, 0) << r.out;
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.file_name, "run.out.XML");
    EXPECT_EQ(h.file_name.substr(0, static_cast<std::size_t>(h.root_length)), "run");
    EXPECT_EQ(script_variable("ROOT"), "run");
    EXPECT_EQ(h.default_file_name, h.file_name);
    EXPECT_EQ(r.out, " \n Output file is labeled version   417\n Reading ZEMA input data from output file...\n"
                     " Reading time history data from run.out.XML...\n Time steps      1 through     20 read from ZEMA output file \n"
                     " \n"
                     " Setting # of initial time steps skipped to avoid transient startup effects\n"
                     " in statistical analysis such as peak statistics, RMS, etc.\n"
                     " Relevant period ...................... =   0.0000     which =    0 time steps\n"
                     " Simulation has      20 time steps\n"
                     " Skipping             0 time steps by default\n");
    EXPECT_EQ(current_store().NSTEP, 20);
    EXPECT_EQ(current_store().first_step, 1);
    EXPECT_EQ(current_store().last_step_read, 20);
    EXPECT_TRUE(h.time_history_file);
    EXPECT_FALSE(h.impulsive_file || h.irf_file);
    EXPECT_EQ(stats::record_list().nrec, 1);
    EXPECT_EQ(stats::current_record().label.size(), 60U);
    const std::string label(core::significant(stats::current_record().label));
    EXPECT_EQ(label, "ZEMA file run.out.XML");
    // Histories seeded from the header's derived data and the first record.
    const outfile::TimeHistoryStore& st = current_store();
    EXPECT_NEAR(st.cg_position[0][0], analytic(Qty::P, 1, 0, 1, 0.0) / 100.0, 1e-7);
    EXPECT_NEAR(h.PSTART[0][2], -0.01F, 1e-8);
}

TEST(ReadFile, MissingFileAndKivoNames) {
    fresh_state();
    TempDir dir;
    ReadResult r = read_file(dir.file("none"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, " \n ERROR - Error opening ZEMA Output File : " + dir.file("none") + "\n");
    EXPECT_EQ(outfile::output_header().file_name, dir.file("none") + ".XML");
    // A name beginning with KIVO asks for the KIVO files; no answer ends the input.
    r = read_file("KIVOsea");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.starts_with(" \n \n Beginning alternative data input (QUIT to abort)\n")) << r.out;
}

TEST(ReadFile, PromptAsksUntilAFileIsReadAndKivoInputCanBeQuit) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    write_output_file(dir.file("run.out"), s);
    // KIVO, then QUIT at its motions file: the prompt is shown again.
    const std::string answers = "KIVO\nQUIT\n" + dir.file("nothere") + "\n" + dir.file("run") + "\n";
    const ReadResult r = read_file(" ", 0, answers);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" Beginning alternative data input (QUIT to abort)\n"), std::string::npos);
    EXPECT_NE(r.out.find("ERROR - File " + dir.file("nothere")), std::string::npos);
    EXPECT_NE(r.out.find(" Time steps      1 through     20 read from ZEMA output file \n"), std::string::npos);
    // A blank answer with steps loaded changes nothing; QUIT then does not ask to exit.
    ReadResult b = read_file(" ", 0, "BLANK\n");
    EXPECT_EQ(b.status, 0);
    b = read_file(" ", 0, "QUIT\n");
    EXPECT_EQ(b.status, 1);
    EXPECT_FALSE(shell::shell_flags().exit_requested);
}

TEST(ReadFile, QuitWithNothingLoadedRequestsTheExit) {
    fresh_state();
    const ReadResult r = read_file(" ", 0, "QUIT\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(shell::shell_flags().exit_requested);
}

namespace {

struct Refusal {
    const char* what;
    OutPlan desc;
    const char* expect;  // a line the console must show
    int status;
};

OutPlan with(void (*f)(OutPlan&)) {
    OutPlan s;
    f(s);
    return s;
}

}  // namespace

TEST(ReadFile, RefusalsAndSpecialRuns) {
    const Refusal cases[] = {
        {"no delimiter line", with([](OutPlan& s) { s.delimiters = false; }),
         " ERR407 - Input echo section delimiters not found while reading\n", 1},
        {"not a primary file", with([](OutPlan& s) { s.kind_line = "ZEMA Pressure Output File"; }),
         " ERR485 - File is not a ZEMA Primary Output File:\n", 1},
        {"no version label", with([](OutPlan& s) { s.version_line = ""; s.version = 0; }),
         " Version label not found in output file: assuming current version\n", 0},
        {"QTB label", with([](OutPlan& s) { s.version_line = "VERSION   : 4.1.7 QTB"; }),
         " Output file is labeled QTB version   417\n", 1},
        {"companion file missing", with([](OutPlan& s) { s.fout_opt = 1; }),
         "\nERROR opening unformatted output file ", 1},
        {"impulse-response run without blocks", with([](OutPlan& s) { s.motype = 1; s.mixed = 2; }),
         " ERR490 - No IRF calculations found - The ZEMA output file may ...\n", 1},
        {"geometry only", with([](OutPlan& s) { s.nstep = 0; }),
         " Specified ZEMA file is for a geometry only (NSTEP=0) run\n", 1},
        {"no records", with([](OutPlan& s) { s.last_step = 0; }),
         " ERR487 - The ZEMA file contains no steps.\n          Reading as geometry only (NSTEP=0) run\n", 1},
        {"file ends in step 8", with([](OutPlan& s) { s.cut_inside = 8; }),
         " WRN417 - Unexpected file end after time step      7\n", 0},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        TempDir dir;
        write_output_file(dir.file("run.out"), c.desc);
        const ReadResult r = read_file(dir.file("run.out"));
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
        EXPECT_FALSE(core::is_open(11));
        if (c.status != 0) {
            EXPECT_EQ(current_store().NSTEP, 0);
        }
    }
}

namespace {

// `text` with the first value of the line that follows `marker` replaced by `value`.
std::string with_first_value_after(std::string text, std::string_view marker, std::string_view value) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return "marker not found: " + std::string(marker);
    const std::size_t line = text.find('\n', at + marker.size()) + 1;
    const std::size_t b = text.find_first_not_of(' ', line);
    const std::size_t e = text.find_first_of(" \n", b);
    return text.replace(b, e - b, value);
}

struct NonFinite {
    const char* what;
    int garbage_at;            // step of the history whose second value is `value`, else 0
    const char* marker;        // else the first value of the line after this text
    const char* value;
    const char* expect;        // a part of the console text
    int status, last_step_read;
};

}  // namespace

// NaN, Infinity and numbers past the range of a real are read errors, in the echo and in
// the histories: the numbered message of the place is given, no value is stored.
TEST(ReadFile, NonFiniteValuesAreReadErrors) {
    const NonFinite cases[] = {
        {"NaN GRAVOUT", 0, "!23 GRAVOUT", "NaN", " ERR201 - Error reading control data set  23\n", 1, 0},
        {"GRAVOUT past the range", 0, "!23 GRAVOUT", "1e99999", " ERR201 - Error reading control data set  23\n", 1, 0},
        {"NaN FREQW of the control data", 0, "!21 (cont) FREQW", "NaN",
         " ERR201 - Error reading control data set  21\n", 1, 0},
        {"NaN FREQW of the derived data", 0, "!Incident Wave\n     1\n     1", "NaN",
         " ERR407 - Error reading derived data echo\n", 1, 0},
        {"Infinity in the derived mass", 0, "!Ship mass, mass moment of inertia", "Infinity",
         " ERR407 - Error reading derived data echo\n", 1, 0},
        {"NaN in step 5", 5, "", "            NaN", " WRN416 - Error reading file after time step      4\n", 0, 4},
        {"a number past the range in step 5", 5, "", "        1e99999",
         " WRN416 - Error reading file after time step      4\n", 0, 4},
        {"Infinity in step 1", 1, "", "       Infinity",
         " ERR416 - Error reading file before any time steps were read\n", 1, 0},
    };
    for (const NonFinite& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        TempDir dir;
        OutPlan s;
        s.waves = {{0.5F, 0.1F, 1.5F, 180.0F}};
        if (c.garbage_at > 0) {
            s.garbage_at = c.garbage_at;
            s.garbage = c.value;
        }
        write_output_file(dir.file("run.out"), s);
        if (c.garbage_at == 0) spit(dir.file("run.out"), with_first_value_after(slurp(dir.file("run.out")), c.marker, c.value));
        const ReadResult r = read_file(dir.file("run.out"));
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("NaN"), std::string::npos) << r.out;
        if (c.status == 0) {
            EXPECT_EQ(stats::current_record().store.last_step_read, c.last_step_read);
        }
    }
}

// A version label that reads as a negative number (-1.0.1 gives -98) is no label: the file
// is read as one of the current version, as the message says.
TEST(ReadFile, NegativeVersionLabelIsTheMissingLabel) {
    fresh_state();
    const InTempDir dir;  // the file's root stays short however deep the folder lies
    OutPlan s;
    s.version_line = "VERSION   : -1.0.1 / April 28, 2022";
    s.version = 0;
    write_output_file("run.out", s);
    const ReadResult r = read_file("run.out");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" \n Version label not found in output file: assuming current version\n"
                         " Reading ZEMA input data from output file...\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(outfile::output_header().file_version, 0);
    EXPECT_EQ(stats::current_record().store.last_step_read, 20);
    EXPECT_NEAR(stats::current_record().store.cg_position[3][0], analytic(Qty::P, 1, 0, 1, 1.5) / 100.0, 1e-7);
    EXPECT_NEAR(stats::current_record().store.rudder_angle(1, 4), analytic(Qty::RA, 1, 0, 1, 1.5), 1e-5);
}

// An output interval longer than the run leaves no step in the file: the reader says so and
// reads the file as a geometry-only run.
TEST(ReadFile, OutputIntervalLongerThanTheRun) {
    fresh_state();
    TempDir dir;
    OutPlan s;  // 20 steps
    s.fout_step = 2;
    write_output_file(dir.file("run.out"), s);
    // The echo writes the interval in five digits: a larger one is put in by hand.
    std::string text = slurp(dir.file("run.out"));
    const std::string two = "\nFOUT_STEP    2\n";
    ASSERT_NE(text.find(two), std::string::npos);
    text.replace(text.find(two), two.size(), "\nFOUT_STEP 999999999\n");
    spit(dir.file("run.out"), text);
    const ReadResult r = read_file(dir.file("run.out"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(" ERR??? - Output interval FOUT_STEP= 999999999 is longer than the run of         20 steps:\n"
                         "          the file holds no time step. Reading as geometry only (NSTEP=0) run\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Specified ZEMA file is for a geometry only (NSTEP=0) run\n"), std::string::npos);
    EXPECT_EQ(stats::current_record().store.NSTEP, 0);
    EXPECT_FALSE(core::is_open(11));
}

// An incomplete run (20 of 30 steps) loses the aborted-run trim; trims beyond the record
// keep it whole with WRN501.
TEST(ReadFile, IncompleteRunsAreTrimmed) {
    fresh_state();
    plots::plot_state().trim_abort = 5;
    TempDir dir;
    OutPlan s;
    s.nstep = 30;
    s.last_step = 20;
    write_output_file(dir.file("run.out"), s);
    ReadResult r = read_file(dir.file("run.out"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(" WRN500 - Last     5 time steps trimmed from incomplete ZEMA run\n"
                         "          Use menu option 11 or script command SET_TRIM_ABORT 0 to restore\n"
                         "          these steps or re-trim the record\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(current_store().NSTEP, 15);
    EXPECT_EQ(current_store().last_step_read, 20);
    plots::plot_state().trim_abort = 0;
    plots::plot_state().trim_begin = 15;
    plots::plot_state().trim_end = 10;
    r = read_file(dir.file("run.out"));
    EXPECT_NE(r.out.find(" WRN501 - Specified trimming would elminate time history\n"), std::string::npos);
    EXPECT_EQ(current_store().NSTEP, 20);
    EXPECT_EQ(current_store().first_step, 16);
}

// FOUT_STEP 2 on 20 planned steps: the file holds 10 steps, each 2 DTH apart, the first
// at TINIT + DTH.
TEST(ReadFile, OutputIntervalThinsTheSteps) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nstep = 20;
    s.fout_step = 2;
    write_output_file(dir.file("run.out"), s);
    const ReadResult r = read_file(dir.file("run.out"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(current_store().NSTEP, 10);
    EXPECT_EQ(current_store().first_step, 1);
    const double ts = std::sqrt(9.80665 / 100.0);
    EXPECT_NEAR(config::control_data().DTH, 1.0 * ts, 1e-6);
    EXPECT_NEAR(config::control_data().TINIT, 0.5 * ts, 1e-6);
    EXPECT_NEAR(current_store().step_time[9], (0.5 + 9 * 1.0) * ts, 1e-5);
}

// Two ships: the ship is asked for, or taken from the request; a request beyond the ships
// is refused.
TEST(ReadFile, MultiShipFilesChooseTheShip) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.nship = 2;
    s.nbca = 1;
    s.ivm = 1;
    write_output_file(dir.file("two.out"), s);
    ReadResult r = read_file(dir.file("two.out"), 0, "3\n2\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" Calculation includes  2 ships\n"), std::string::npos);
    EXPECT_NE(r.out.find(" Specified index out of range - please re-enter\n"), std::string::npos);
    EXPECT_EQ(outfile::output_header().ISHIP, 2);
    EXPECT_EQ(outfile::output_header().NSHIP, 2);
    const outfile::TimeHistoryStore& st = current_store();
    EXPECT_NEAR(st.cg_position[3][1], analytic(Qty::P, 2, 0, 2, 1.5) / 100.0, 2e-7);
    EXPECT_NEAR(st.rudder_angle(1, 4), analytic(Qty::RA, 1, 0, 1, 1.5), 1e-5);
    EXPECT_EQ(config::control_data().NBCA, 0);  // only ship 1's records carry the loads
    EXPECT_NEAR(outfile::output_header().PSTART[1][1], 0.3F, 1e-7);

    r = read_file(dir.file("two.out"), 0, "QUIT\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(" File input aborted...\n"), std::string::npos);

    r = read_file(dir.file("two.out"), 3);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(" ERR421 - Invalid ship index selected :\n          Must be between 1 and  2\n"),
              std::string::npos);
}

// A file labelled by KVIR has no echo this program reads: defaults, 10000 steps allocated,
// records of its own layout, ending with the file without a warning.
TEST(ReadFile, KvirFile) {
    fresh_state();
    TempDir dir;
    OutPlan s;
    s.version_line = "VERSION   : 1.2.0 KVIR";
    s.version = -1;
    s.dth = 0.01F;
    s.nstep = 25;
    write_output_file(dir.file("kvir.out"), s);
    const ReadResult r = read_file(dir.file("kvir.out"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" Output file is labeled KVIR version   120\n"), std::string::npos);
    EXPECT_EQ(r.out.find("WRN417"), std::string::npos);
    EXPECT_EQ(current_store().last_step_read, 25);
    EXPECT_EQ(outfile::output_header().steps_planned, 10000);
    EXPECT_EQ(current_store().step_time.size(), 10000U);
}

// The sectional loads take memory for the load kinds the file carries alone: a file without
// cut planes holds no arrays for them, and a kind not carried reads as zero (the bytes of
// the store are the values of the file).
TEST(ReadFile, SectionalLoadArraysOnlyForLoadsTheFileCarries) {
    struct Case {
        const char* what;
        int nbca, ivm, itm, nbcy, ivmy;
        int nsec;                // sections of the arrays, 0 none
        std::vector<int> kinds;  // the kinds held
    };
    const Case cases[] = {
        {"no cut planes", 0, 0, 0, 0, 0, 0, {}},
        {"X cuts with vertical loads", 2, 1, 0, 0, 0, 2, {1}},
        {"X cuts with vertical loads and torsion", 2, 1, 1, 0, 0, 2, {1, 3}},
        {"a Y cut with vertical loads", 0, 0, 0, 1, 1, 1, {4}},
        {"both", 2, 1, 0, 3, 1, 3, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        TempDir dir;
        OutPlan s;
        s.nstep = 30;
        s.nbca = c.nbca;
        s.ivm = c.ivm;
        s.itm = c.itm;
        s.nbcy = c.nbcy;
        s.ivmy = c.ivmy;
        write_output_file(dir.file("run.out"), s);
        const ReadResult r = read_file(dir.file("run.out"));
        ASSERT_EQ(r.status, 0) << r.out;
        const outfile::TimeHistoryStore& st = current_store();
        EXPECT_EQ(st.section_force.nsec(), c.nsec);
        EXPECT_EQ(st.section_moment.empty(), c.nsec == 0);
        for (int k = 1; k <= 6; ++k) {
            const bool held = std::find(c.kinds.begin(), c.kinds.end(), k) != c.kinds.end();
            EXPECT_EQ(st.section_force.holds(k), held) << k;
            if (c.nsec == 0) continue;
            if (held) {
                EXPECT_NE(st.section_moment(1, k, 17), 0.0F) << k;
            } else {
                EXPECT_EQ(st.section_moment(1, k, 17), 0.0F) << k;
            }
        }
        // Time, three 6-vectors, five force groups, the loads and three ship values a step.
        EXPECT_EQ(st.bytes(), 4U * (1 + 18 + 30 + 2 * c.nsec * c.kinds.size() + 3) * 30U);
    }
}

}  // namespace zeview::testing
