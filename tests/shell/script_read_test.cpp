// The script commands that read output files, on generated files: one file, the files a
// wild card matches in listing order, realisations joined into an ensemble, one ship of a
// multi-ship file, and the refusals (blank or missing file, too few numbers, wild cards
// where they are not taken).
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "config/config.hpp"
#include "core/device_copy.hpp"
#include "core/fio.hpp"
#include "outfile/reader_fixture.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/process.hpp"
#include "shell/python_rows.hpp"
#include "shell/rigid_motion.hpp"
#include "shell/script_in_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

const std::string kAssumed = " Case assumed to be new realization of previous case(s) - adding to ensemble data\n";
const std::string kNew = " Case seems to be new realization of previous case(s) - adding to ensemble data\n";

// One case with two linear wave components; realisation k shifts the phases and the start
// time, and realisation 1 runs 16 steps, the others 12.
OutPlan realisation(int k) {
    OutPlan s;
    s.nstep = k == 1 ? 16 : 12;
    s.tinit = 0.25F * static_cast<float>(k);
    const float p = 0.7F * static_cast<float>(k);
    s.waves = {{0.6F, 0.3F + p, 1.5F, 180.0F}, {0.8F, 1.1F + 2.0F * p, 0.7F, 170.0F}};
    return s;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Runs scripts in a scratch directory that holds:
//   r0.out r1.out r2.out  realisations of one case (12, 16 and 12 steps)
//   a0.out a1.out a2.out  r0, a file without its echo (not readable), r2
//   two.out               a run of two ships, 10 steps
//   x[1].out              the same, named with a bracket set
class ScriptRead : public ScriptInDir {
protected:
    void SetUp() override {
        ScriptInDir::SetUp();
        for (int k = 0; k < 3; ++k) write_output_file("r" + std::to_string(k) + ".out", realisation(k));
        OutPlan bad = realisation(1);
        bad.delimiters = false;
        write_output_file("a0.out", realisation(0));
        write_output_file("a1.out", bad);
        write_output_file("a2.out", realisation(2));
        OutPlan two;
        two.nship = 2;
        two.nstep = 10;
        write_output_file("two.out", two);
        write_output_file("x[1].out", two);
        fresh_state();
    }
};

TEST_F(ScriptRead, OneFileBecomesTheRecordTheSettingsWorkOn) {
    const std::string out = run("READ r0\nset_steps 2 5\n");
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(outfile::output_header().file_name, "r0.out");  // the reader adds the extension
    const outfile::TimeHistoryStore& h = stats::current_record().store;
    EXPECT_EQ(h.first_step_read, 1);
    EXPECT_EQ(h.last_step_read, 12);
    EXPECT_EQ(stats::record_list().nrec, 1);
    EXPECT_TRUE(has(out, " Reading ZEVIEW script file : s.scpt\n ZEVIEW Scripting: READ\n")) << out;
    EXPECT_TRUE(has(out, " Time steps      1 through     12 read from ZEMA output file \n")) << out;
    EXPECT_TRUE(has(out, " ZEVIEW Scripting: SET_STEPS\n Output set to time steps    2 to    5\n\n"
                         " Successfully parsed ZEVIEW script file : s.scpt\n"))
        << out;
    EXPECT_EQ(h.first_step, 2);
    EXPECT_EQ(h.NSTEP, 5);
    const shell::ScriptVariables& v = shell::script_variables();
    ASSERT_EQ(v.count, 1);
    EXPECT_EQ(v.entry[0].name, "ROOT");
    EXPECT_EQ(v.entry[0].value, "r0");
}

// Every alias of a command reads as the command; the ensemble commands vouch for each file
// as a further realisation, the others let the case matching decide.
TEST_F(ScriptRead, AliasesAndTheirEnsembleMode) {
    struct Case {
        const char* word;
        const std::string& verdict;
    };
    const Case cases[] = {
        {"READ_OUTPUT_FILE", kNew},          {"READ_OUTPUT", kNew},
        {"READ_FILE", kNew},                 {"read", kNew},
        {"READ_OUTPUT_FILE_ENSEMBLE", kAssumed}, {"READ_FILE_ENSEMBLE", kAssumed},
        {"Read_Ensemble", kAssumed},         {"READ_OUTPUT_FILE_COMB", kNew},
        {"READ_FILE_COMB", kNew},            {"READ_COMB", kNew},
        {"READ_OUTPUT_FILE_COMBINE", kNew},  {"READ_FILE_COMBINE", kNew},
        {"READ_COMBINE", kNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        fresh_state();
        const std::string w = c.word;
        const std::string out = run(w + " r0.out\n" + w + " r1.out\n" + w + " r2.out\n");
        EXPECT_EQ(status_, 0) << out;
        EXPECT_EQ(count(out, " Case "), 2U) << out;
        EXPECT_EQ(count(out, c.verdict), 2U) << out;
        EXPECT_EQ(stats::record_list().nrec, 3);
        EXPECT_EQ(stats::record_list().currec, 3);
        EXPECT_EQ(stats::current_record().store.last_step_read, 12);
    }
}

TEST_F(ScriptRead, WildCardReadsEveryMatchInListingOrder) {
    const std::string out = run("READ_ENSEMBLE r?.out\ntab\n");
    EXPECT_EQ(status_, 0);
    const std::size_t p0 = out.find("Reading time history data from r0.out");
    const std::size_t p1 = out.find("Reading time history data from r1.out");
    const std::size_t p2 = out.find("Reading time history data from r2.out");
    ASSERT_NE(p2, std::string::npos) << out;
    EXPECT_LT(p0, p1);
    EXPECT_LT(p1, p2);
    EXPECT_EQ(count(out, kAssumed), 2U);
    // The records are joined: each keeps its own steps, the last read is current.
    const stats::RecordList& rl = stats::record_list();
    ASSERT_EQ(rl.nrec, 3);
    EXPECT_EQ(rl.currec, 3);
    EXPECT_EQ(rl.records[0].store.NSTEP, 12);
    EXPECT_EQ(rl.records[1].store.NSTEP, 16);
    EXPECT_EQ(rl.records[2].store.NSTEP, 12);
    EXPECT_EQ(outfile::output_header().file_name, "r2.out");
    EXPECT_TRUE(has(out, " ZEVIEW Scripting: TAB\n")) << out;
}

TEST_F(ScriptRead, AFailedFileOfAListDoesNotStopTheOthers) {
    const std::string out = run("READ a*.out\ntab\n");
    EXPECT_EQ(status_, 5);
    EXPECT_TRUE(has(out, "Reading time history data from a0.out")) << out;
    EXPECT_TRUE(has(out, " ERR407 - Input echo section delimiters not found while reading\n")) << out;
    EXPECT_TRUE(has(out, "Reading time history data from a2.out")) << out;
    EXPECT_EQ(outfile::output_header().file_name, "a2.out");
    EXPECT_GT(stats::current_record().store.NSTEP, 0);
    EXPECT_FALSE(has(out, "ZEVIEW Scripting: TAB")) << out;  // the script ended after the list
    EXPECT_TRUE(has(out, " ERROR executing ZEVIEW script file : s.scpt\n")) << out;
}

// CLEAR_ENSEMBLE empties the list; the file read last stays loaded for the settings, and
// the next file read is compared with nothing.
TEST_F(ScriptRead, ClearedEnsembleKeepsTheFileReadLast) {
    const std::string out =
        run("READ_ENSEMBLE r0.out\nREAD_ENSEMBLE r1.out\nCLEAR_ENSEMBLE\nset_steps 2 14\nREAD_ENSEMBLE r2.out\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, " ZEVIEW Scripting: SET_STEPS\n Output set to time steps    2 to   14\n")) << out;
    EXPECT_EQ(count(out, " Case "), 1U) << out;  // r1 against r0 only
    const stats::RecordList& rl = stats::record_list();
    EXPECT_EQ(rl.nrec, 1);
    EXPECT_EQ(rl.currec, 1);
    ASSERT_EQ(rl.records.size(), 1U);  // r1, held outside the ensemble, gave way to r2
    EXPECT_EQ(stats::current_record().store.last_step_read, 12);
    EXPECT_EQ(outfile::output_header().file_name, "r2.out");
}

// A file that cannot be read leaves nothing loaded; the ensemble read before stays and its
// records can be made current again.
TEST_F(ScriptRead, AFailedReadKeepsTheEnsemble) {
    const std::string out = run("READ_ENSEMBLE r0.out\nREAD_ENSEMBLE r1.out\nREAD a1.out\n");
    EXPECT_EQ(status_, 5);
    EXPECT_TRUE(has(out, " ERR407 - Input echo section delimiters not found while reading\n")) << out;
    EXPECT_EQ(stats::current_record().store.NSTEP, 0);
    EXPECT_EQ(stats::record_list().nrec, 2);
    EXPECT_EQ(stats::record_list().currec, 0);
    EXPECT_EQ(stats::record_list().records.size(), 2U);
    core::UnitCapture cap(6);
    stats::SelectRecord(2);
    EXPECT_EQ(cap.text(), "");
    EXPECT_EQ(stats::current_record().store.NSTEP, 16);
}

// Reported without the leading blank; nothing is read and the next line runs.
TEST_F(ScriptRead, WildCardsThatMatchNothingOrAreNotTaken) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"READ none*.out\ntab\n", " ZEVIEW Scripting: READ\nERROR - no file(s) found which match none*.out\n"},
        {"read_multi q[0-9].out 1\ntab\n",
         " ZEVIEW Scripting: READ_MULTI\nERROR - no file(s) found which match q[0-9].out\n"},
        {"READ_COMB r*.out\ntab\n",
         " ZEVIEW Scripting: READ_COMB\n\n ERROR - Wild cards cannot be used with READ_COMB command\n"},
        {"read_file_combine r?.out\ntab\n",
         " ZEVIEW Scripting: READ_FILE_COMBINE\n\n ERROR - Wild cards cannot be used with READ_FILE_COMBINE command\n"},
        {"READ x[1].out\ntab\n", " ZEVIEW Scripting: READ\nERROR - no file(s) found which match x[1].out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fresh_state();
        const std::string out = run(c.text);
        EXPECT_EQ(status_, 0);
        EXPECT_TRUE(has(out, std::string(c.message) + " ZEVIEW Scripting: TAB\n")) << out;
        EXPECT_EQ(stats::current_record().store.NSTEP, 0);
        EXPECT_EQ(stats::record_list().nrec, 0);
    }
}

TEST_F(ScriptRead, ShipOfAMultiShipFile) {
    struct Case {
        const char* what;
        const char* text;
        int status;
        int ship;            // ship read, 0 none
        const char* expect;  // text the console must show
    };
    const Case cases[] = {
        {"index rounded up", "READ_MULTI two.out 1.6\ntab\n", 0, 2, " ZEVIEW Scripting: TAB\n"},
        {"index rounded down", "READ_MULTI_SHIP_FILE two 1.4\n", 0, 1, " Successfully parsed"},
        {"index past the ships", "READ_MULTI two.out 2.6\ntab\n", 5, 0,
         " ERR421 - Invalid ship index selected :\n          Must be between 1 and  2\n"},
        {"index on the next line", "READ_OUTPUT_FILE_MULTI two.out\n2\ntab\n", 0, 2, " ZEVIEW Scripting: TAB\n"},
        {"listed files", "read_file_multi tw*.out 2\n", 0, 2, "Reading time history data from two.out"},
        {"no index: the next line is taken", "READ_MULTI_FILE two.out\ntab\n", 5, 0,
         " ZEVIEW Scripting: READ_MULTI_FILE\n\n ERROR - Insufficient arguments for READ_MULTI_FILE command...\n"
         " ERROR - READ_MULTI_FILE at line 1 read on into line 2 for its arguments: tab\n"
         " ERROR executing ZEVIEW script file : s.scpt\n"},
        {"old file with its VCG", "READ_OLD_MULTI two.out 2 0.5\n", 0, 2, " Successfully parsed"},
        {"old file: a wild card is a name", "READ_OLD_MULTI_SHIP_FILE x[1].out 2 0.5\n", 0, 2,
         "Reading time history data from x[1].out"},
        {"old file without its VCG", "READ_OLD_MULTI_SHIP two.out 2\ntab\n", 5, 0,
         "\n ERROR - Insufficient arguments for READ_OLD_MULTI_SHIP command...\n"
         " ERROR - READ_OLD_MULTI_SHIP at line 1 read on into line 2 for its arguments: tab\n"
         " ERROR executing ZEVIEW script file : s.scpt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        const std::string out = run(c.text);
        EXPECT_EQ(status_, c.status) << out;
        EXPECT_TRUE(has(out, c.expect)) << out;
        if (c.status != 0) {
            EXPECT_FALSE(has(out, "ZEVIEW Scripting: TAB")) << out;
        }
        if (c.ship > 0) {
            EXPECT_EQ(outfile::output_header().ISHIP, c.ship);
            EXPECT_EQ(stats::current_record().store.last_step_read, 10);
        } else {
            EXPECT_EQ(stats::current_record().store.NSTEP, 0);
        }
    }
}

TEST_F(ScriptRead, RefusedReads) {
    const std::string missing = "\n ERROR - Error opening ZEMA Output File : missing.out\n"
                                " ERROR executing ZEVIEW script file : s.scpt\n";
    const std::string long_name(129, 'n');
    struct Case {
        const char* what;
        std::string text;
        int status;
        std::string tail;  // the end of the console text
    };
    const Case cases[] = {
        {"missing file", "READ missing.out\ntab\n", 5, missing},
        {"missing file of an ensemble", "READ_ENSEMBLE missing.out\n", 5, missing},
        {"missing file to combine", "READ_COMB missing.out\n", 5, missing},
        {"missing file of a ship", "READ_MULTI missing.out 1\n", 5, missing},
        // A device is no file: its one record would never end.
        {"a device", "READ_MULTI_FILE dev_zero 1\n", 5,
         "\n ERROR - Error opening ZEMA Output File : dev_zero\n ERROR executing ZEVIEW script file : s.scpt\n"},
        {"no name", "READ\n", 4,
         " ZEVIEW Scripting: READ\n\n ERROR - Blank file name for READ command\n"
         " Argument ERROR in ZEVIEW script file : s.scpt\n"},
        // The next line is not taken for the missing name.
        {"no name, a file on the next line", "read_output_file\nr0.out\n", 4,
         "\n ERROR - Blank file name for READ_OUTPUT_FILE command\n"
         " Argument ERROR in ZEVIEW script file : s.scpt\n"},
        {"quoted blank name", "READ_ENSEMBLE ''\n", 4,
         "\n ERROR - Blank file name for READ_ENSEMBLE command\n Argument ERROR in ZEVIEW script file : s.scpt\n"},
        {"no name of a ship", "READ_MULTI\n2\n", 4,
         "\n ERROR - Blank file name for READ_MULTI command\n Argument ERROR in ZEVIEW script file : s.scpt\n"},
        {"name too long", "READ " + long_name + "\n", 4,
         "\n ERR??? - File name longer than 128 characters: " + long_name +
             "\n Argument ERROR in ZEVIEW script file : s.scpt\n"},
        {"no KIVO motions file", "READ_KIVO m s g 9.81 1025 0 0 0 0 0 0\n", 5,
         " ERROR opening KIVO motions file m\n ERROR executing ZEVIEW script file : s.scpt\n"},
        {"KIVO numbers missing", "READ_KIVO m s g 9.81 1025 0 0 0\n", 5,
         "\n ERROR - Insufficient arguments for READ_KIVO command...\n ERROR executing ZEVIEW script file : s.scpt\n"},
    };
    const bool device = !device_copy(dir_.path, "zero").empty();  // dev_zero, a private copy
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!device && std::string_view(c.what) == "a device") continue;
        fresh_state();
        const std::string out = run(c.text);
        EXPECT_EQ(status_, c.status);
        ASSERT_GE(out.size(), c.tail.size()) << out;
        EXPECT_EQ(out.substr(out.size() - c.tail.size()), c.tail) << out;
        EXPECT_EQ(stats::current_record().store.NSTEP, 0);
    }
}

// A file that opens but cannot be read leaves no data loaded: the step range of the file
// read before does not come back through SET_STEPS (the range of nothing read is empty) or
// the trim dialogue of the menu.
TEST_F(ScriptRead, AfterAFailedReadNoDataIsLoaded) {
    run("READ r0\nset_steps 3 10\n");
    ASSERT_EQ(status_, 0);
    run("READ a1\n");
    ASSERT_EQ(status_, 5);
    const auto nstep = [] { return stats::current_record().store.NSTEP; };
    ASSERT_EQ(nstep(), 0);
    const std::string out = run("set_steps 2 5\n");
    EXPECT_EQ(status_, 0);
    EXPECT_TRUE(has(out, " ZEVIEW Scripting: SET_STEPS\n Output set to time steps    0 to    0\n")) << out;
    EXPECT_EQ(nstep(), 0);

    core::UnitFeed feed("11\ny\n5\n0\n0\n0\n0\n0\n");
    core::UnitCapture cap(6);
    shell::OutputOptionsMenu();
    EXPECT_TRUE(has(cap.text(), " Select option=>\n"
                                " ERROR - Trim time record for statistics or output files : cannot be run until an output\n"
                                "    file has been read\n"))
        << cap.text();
    EXPECT_FALSE(has(cap.text(), "The current data record has steps")) << cap.text();
    EXPECT_EQ(nstep(), 0);
}

// A negative initial skip is the reader's to choose for every file read later; the record in
// use skips no steps at either end rather than a negative number.
TEST_F(ScriptRead, ANegativeSkipLeavesTheSkipToTheReader) {
    OutPlan long_run = realisation(1);
    long_run.nstep = 200;  // long enough for the reader to skip steps of its own (100)
    write_output_file("long.out", long_run);
    const plots::PlotState& ps = plots::plot_state();
    std::string out = run("READ long\n");
    ASSERT_EQ(status_, 0) << out;
    const int by_reader = ps.skip_begin;
    ASSERT_GT(by_reader, 5);
    out = run("SKIP_STEPS 5 2\nREAD long\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_EQ(ps.skip_begin, 5);
    out = run("SKIP_STEPS -3 -1\n");
    EXPECT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, "statistical calculations to    0 and    0, respectively\n")) << out;
    EXPECT_EQ(ps.skip_begin, 0);
    EXPECT_EQ(ps.skip_end, 0);
    run("READ long\n");
    EXPECT_EQ(ps.skip_begin, by_reader);
}

// The program run with a start-up script: reads and settings, and the exit code.
TEST(ScriptReadProgram, StartUpScriptReadsFiles) {
    TempDir dir;
    for (int k = 0; k < 2; ++k) write_output_file(dir.file(("r" + std::to_string(k) + ".out").c_str()), realisation(k));
    spit(dir.file("ok.scpt"), "read_ensemble r*.out\nset_steps 3 0\n");
    RunResult r = run_zeview({"-script", "ok.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, kAssumed)) << r.out;
    EXPECT_TRUE(has(r.out, " Output set to time steps    3 to   16\n")) << r.out;
    EXPECT_TRUE(has(r.out, " Successfully parsed ZEVIEW script file : ok.scpt\n")) << r.out;

    spit(dir.file("bad.scpt"), "read r0.out\nread r9.out\n");
    r = run_zeview({"-script", "bad.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_TRUE(has(r.out, " ERROR - Error opening ZEMA Output File : r9.out\n"
                           " ERROR executing ZEVIEW script file : bad.scpt\n"))
        << r.out;
    EXPECT_TRUE(has(r.out, " ZEVIEW aborting...")) << r.out;
}

// The line under an echo's record comment replaced by `text`.
std::string with_record(std::string file, const std::string& comment, const std::string& text) {
    const std::size_t at = file.find(comment);
    EXPECT_NE(at, std::string::npos) << comment;
    const std::size_t from = file.find('\n', at) + 1;
    return file.replace(from, file.find('\n', from) - from, text);
}

// A run title longer than its 80-character field and a pressure-output name of 300
// characters (a file this program never opens) in the echo: the file is read and gives the
// tables of the same file with a title of 80 characters.
TEST(ScriptReadProgram, EchoWithLongTitleAndNameGivesTheSameTables) {
    TempDir dir;
    write_output_file(dir.file("w.out"), realisation(1));
    const std::string written = slurp(dir.file("w.out"));
    const std::string title = "Wigley hull, L=100 m, head seas 1 m 8 s, run 17 of the autumn series, fine mesh, 2nd try";
    const std::string pressure(300, 'p');
    const std::string titles = "!01 DESCR", pressures = "!07 FPOUT";
    const std::map<std::string, std::string> files = {
        {"short", with_record(written, titles, title.substr(0, 80))},
        {"long", with_record(with_record(written, titles, title), pressures, pressure)},
    };
    ASSERT_TRUE(has(files.at("long"), "\n" + title + "\n"));
    std::map<std::string, std::string> tables;
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        fs::create_directory(dir.path / what);
        spit((dir.path / what / "run.out").string(), text);
        const RunResult r = run_zeview({"run.out", "-command", "WRITE_STAT ALL MOT 3 heave s.txt"}, "",
                                       (dir.path / what).string());
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_FALSE(has(r.out, "ERR")) << r.out;
        tables[what] = slurp((dir.path / what / "s.txt").string());
    }
    EXPECT_FALSE(tables.at("short").empty());
    EXPECT_EQ(tables.at("long"), tables.at("short"));
}

// The program run with a start-up script: WRITE_HISTORY writes the KIVO files of a run, a
// second run reads them with READ_KIVO_FILES, writes its time history and ends well;
// a missing motions file fails the command and ends the run with code 1.
TEST(ScriptReadProgram, KivoFilesFromAScript) {
    TempDir dir;
    write_output_file(dir.file("r0.out"), realisation(0));
    spit(dir.file("w.scpt"), "read r0.out\nwrite_history kivo_mot r0.mot\nwrite_history kivo_sea r0.sea\n");
    RunResult r = run_zeview({"-script", "w.scpt"}, "", dir.path.string());
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    spit(dir.file("k.scpt"), "READ_KIVO_FILES r0.mot r0.sea NONE 9.80665 1025 0 0 0 0 0 0\nwrite_history mot hz.txt\nwrite_history wav hw.txt\n");
    r = run_zeview({"-script", "k.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "    12 Time steps read\n")) << r.out;
    EXPECT_TRUE(has(r.out, " Successfully parsed ZEVIEW script file : k.scpt\n")) << r.out;
    const std::string hz = slurp(dir.file("hz.txt"));
    EXPECT_TRUE(hz.starts_with("Time History of ")) << hz;
    EXPECT_TRUE(has(hz, " for ZEMA file r0.mot\n")) << hz;
    EXPECT_TRUE(slurp(dir.file("hw.txt")).starts_with("Time History of ")) << r.out;

    spit(dir.file("bad.scpt"), "READ_KIVO_FILES none.mot CALM NONE 9.80665 1025 0 0 0 0 0 0\n");
    r = run_zeview({"-script", "bad.scpt"}, "", dir.path.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.out, " ERROR opening KIVO motions file none.mot\n ERROR executing ZEVIEW script file : bad.scpt\n"))
        << r.out;
}

// A record written as KIVO motion and seaway files by one script and read back by the
// KIVO read command of another: the same motions in metres, seconds and radians, the same
// wave component, and ROOT from the motions file.
TEST_F(ScriptRead, KivoFilesWrittenAndReadBack) {
    std::string out = run("READ r1\nWRITE_HISTORY KIVO_MOT k1.mot\nWRITE_HISTORY KIVO_SEA k1.sea\n");
    ASSERT_EQ(status_, 0) << out;
    const float L = 100.0F, g = 9.80665F;
    const outfile::TimeHistoryStore& st = current_store();
    std::vector<outfile::Vec6> pos;
    for (int i = st.first_step; i <= st.NSTEP; ++i) {
        outfile::Vec6 p = st.cg_position[static_cast<std::size_t>(i - 1)];
        for (std::size_t k = 0; k < 3; ++k) p[k] *= L;
        pos.push_back(p);
    }
    const float t0 = st.step_time[static_cast<std::size_t>(st.first_step - 1)] * std::sqrt(L / g);
    const std::array<float, 3> cg = config::control_data().ship[0].RGRAV;
    const std::string read = core::fmt("(a,6(1x,g16.9))", "READ_KIVO k1.mot k1.sea NONE 9.80665 1025", 0.0F, 0.0F, 0.0F,
                                       cg[0] * L, cg[1] * L, cg[2] * L);
    fresh_state();
    out = run(read + "\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, "Reading motions data from KIVO file k1.mot")) << out;
    EXPECT_TRUE(has(out, "Reading KIVO seaway file k1.sea...")) << out;
    const outfile::TimeHistoryStore& k = current_store();
    ASSERT_EQ(k.NSTEP - k.first_step + 1, static_cast<int>(pos.size()));
    EXPECT_NEAR(k.step_time[0] / std::sqrt(g), t0, 1e-5);
    for (std::size_t i = 0; i < pos.size(); ++i) {
        for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(k.cg_position[i][c], pos[i][c], 6e-6 * (1 + std::fabs(pos[i][c])));
    }
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    ASSERT_EQ(seaway::seaway_definition().NWAVE, 2);
    // Realisation 1: 0.6 rad/s, 1.0 rad, 1.5 m from 180 degrees; lengths in metres (no geometry).
    EXPECT_NEAR(w.FREQW[0], 0.6F / std::sqrt(g), 5e-5);
    EXPECT_NEAR(w.PHASEW[0], 1.0F, 1e-4);
    EXPECT_NEAR(w.AMPW0[0], 1.5F, 1e-4);
    EXPECT_NEAR(w.HEADW[0], 3.1415927F, 1e-4);
    const shell::ScriptVariables& v = shell::script_variables();
    ASSERT_EQ(v.count, 1);
    EXPECT_EQ(v.entry[0].name, "ROOT");
    EXPECT_EQ(v.entry[0].value, "k1");
}

// A ship that rolls, pitches and yaws at once, written as KIVO files and read back: the
// rotation rates are the body rates p, q, r of the record written (not its angles' rates),
// and the rotational acceleration their derivative, within the differences' error over the
// steps inside the record; and they are what numpy makes of the file's angles.
TEST_F(ScriptRead, KivoRatesReadBackAreTheBodyRates) {
    write_output_file("rigid.out", rigid_plan(400));
    fresh_state();
    std::string out = run("READ rigid\nWRITE_KIVO kv\n");
    ASSERT_EQ(status_, 0) << out;
    const float L = 100.0F, g = 9.80665F;
    const outfile::TimeHistoryStore st = current_store();
    fresh_state();
    out = run("READ_KIVO kv.m CALM NONE 9.80665 1025 50 0 0 50 0 1\nWRITE_HISTORY VEL v.txt\nWRITE_HISTORY ACC a.txt\n");
    ASSERT_EQ(status_, 0) << out;
    const outfile::TimeHistoryStore& k = current_store();
    ASSERT_EQ(k.NSTEP, 400);
    // Both in radians and seconds: the output file non-dimensional with L, the KIVO record
    // with length 1 (no geometry).
    const float rate = std::sqrt(g / L), acc = g / L, krate = std::sqrt(g), kacc = g;
    double worst_rate = 0.0, worst_acc = 0.0, worst_pos = 0.0;
    for (std::size_t i = 1; i + 1 < 400; ++i) {
        SCOPED_TRACE(i);
        for (std::size_t c = 0; c < 3; ++c)
            worst_pos = std::max<double>(worst_pos, std::fabs(k.cg_position[i][c] - st.cg_position[i][c] * L) /
                                                        (1.0 + std::fabs(k.cg_position[i][c])));
        for (std::size_t c = 3; c < 6; ++c) {
            worst_rate = std::max<double>(worst_rate, std::fabs(k.cg_velocity[i][c] * krate - st.cg_velocity[i][c] * rate));
            if (i > 1 && i + 2 < 400)
                worst_acc = std::max<double>(worst_acc, std::fabs(k.cg_acceleration[i][c] * kacc - st.cg_acceleration[i][c] * acc));
        }
    }
    // Rates of about 0.11 rad/s, accelerations of about 0.08 rad/s^2; the angles' rates
    // turned by the rotation were off by a tenth of that.
    EXPECT_LT(worst_pos, 6e-6);  // six digits in the file
    EXPECT_LT(worst_rate, 1e-4) << worst_rate;
    EXPECT_LT(worst_acc, 5e-4) << worst_acc;

    const std::vector<std::vector<double>> rows =
        python_rows(std::string(SHELL_TEST_DIR) + "/check_kivo_rates.py", {"kv.m", "v.txt", "a.txt"});
    ASSERT_EQ(rows.size(), 6U);
    for (std::size_t c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(rows[c].size(), 2U);
        EXPECT_GT(rows[c][1], c < 3 ? 2.0 : 1.0);  // degrees a second, and a second squared
        // The rates differ from numpy's by the tables' six digits; the accelerations by
        // numpy's wider difference of the rates.
        EXPECT_LT(rows[c][0], (c < 3 ? 2e-5 : 5e-3) * rows[c][1]) << rows[c][0] << " " << rows[c][1];
    }
}

// WRITE_KIVO without a root writes the files under the output file's root; before a read
// and for an impulsive run it is refused.
TEST_F(ScriptRead, WriteKivoFilesUnderTheOutputRoot) {
    std::string out = run("WRITE_KIVO_FILES\n");
    EXPECT_EQ(status_, 5);
    EXPECT_TRUE(has(out, " ERROR - WRITE_KIVO_FILES : cannot be run until an output\n    file has been read\n")) << out;
    fresh_state();
    out = run("READ r0\nWRITE_KIVO\n");
    EXPECT_EQ(status_, 0) << out;
    for (const char* f : {"r0.m", "r0.sea", "r0.jvq0"}) EXPECT_TRUE(fs::exists(f)) << f;
    fresh_state();
    out = run("READ r0\nWRITE_KIVO_INPUT 'a b'\n");
    EXPECT_EQ(status_, 4) << out;
    EXPECT_FALSE(fs::exists("a b.m"));
}

}  // namespace
}  // namespace zeview::testing
