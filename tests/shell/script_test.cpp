// Script files and the command loop: finding and preparing a script, the report of each
// result, and the setting commands.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <string>

#include "analyses/analyses.hpp"
#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

namespace zeview::shell {
namespace {

namespace fs = std::filesystem;

// Runs `text` as the script file s.scpt of a fresh directory; returns the console text.
class Script : public ::testing::Test {
protected:
    // Each test starts from fresh global state: the output header, the held records and the script
    // variables are replaced here. This runs once per test, not per loop case, so the cases inside
    // one test share whatever the earlier cases changed.
    void SetUp() override {
        StoreStartValues();
        outfile::output_header() = outfile::OutputHeader{};
        stats::ReleaseRecords();
        script_variables() = ScriptVariables{};
    }
    // The script is written under the name s.scpt but opened as "s", so the run also covers adding
    // the extension. The temporary stream closes at the end of its statement, so the file is
    // complete before OpenScriptFile reads it. By default no answers are fed, and everything
    // written to unit 6 during the run is returned.
    std::string run(const std::string& text, const std::string& answers = "") {
        std::ofstream("s.scpt") << text;
        core::UnitFeed feed(answers);
        core::UnitCapture cap(6);
        OpenScriptFile("s", status_);
        return cap.text();
    }
    // Holds the result of the last OpenScriptFile call. The cases below show these codes: 0 for a
    // parsed script, 1 for a file that cannot be opened or a refused name, -1 for a cancelled
    // prompt, 3 for an unknown command, 4 for a bad argument and 5 for an execution error.
    int status_ = 0;
    // Every file the tests write uses a relative name, such as s.scpt, t.script or the
    // 80-character names, so each one is created in this directory.
    zeview::testing::InTempDir dir_;  // the working directory of the test
};

// Only the end of each console text is compared, because what comes before it (the reading line
// and the command echoes) changes from case to case.
TEST_F(Script, ResultCodesAndTheirReports) {
    struct Case {
        const char* what;
        const char* text;
        int status;
        const char* tail;  // the end of the console text
    };
    // In the stop case, the unknown word after STOP is never parsed; otherwise the status would be
    // 3. In the READX case, the TAB line after it never runs. The blank-lines case shows that
    // empty and whitespace-only lines print nothing between the reading line and the SPACE echo.
    const Case cases[] = {
        {"end of text", "tab\n", 0, " ZEVIEW Scripting: TAB\n\n Successfully parsed ZEVIEW script file : s.scpt\n"},
        {"stop", "  stop\nnosuch\n", 0, " ZEVIEW Scripting: STOP\n\n Successfully parsed ZEVIEW script file : s.scpt\n"},
        {"unknown word", "READX a\ntab\n", 3,
         " ZEVIEW Scripting: READX\n\n ERROR parsing script file - unrecognized command:READX\n"
         " ERROR parsing ZEVIEW script file : s.scpt\n"},
        {"argument error", "smooth_data 4\n", 4,
         "\n ERROR - Invalid argument for SMOOTH_DATA command :4\n Argument ERROR in ZEVIEW script file : s.scpt\n"},
        {"execution error", "coords up\n", 5,
         "\n ERROR - Unrecognized option for COORDS command...\n ERROR executing ZEVIEW script file : s.scpt\n"},
        {"analysis without a file", "gz_curves 1\ntab\n", 5,
         " ZEVIEW Scripting: GZ_CURVES\n\n ERROR - GZ_CURVES : cannot be run until an output\n    file has been read\n"
         " ERROR executing ZEVIEW script file : s.scpt\n"},
        {"prefix command", "EXCEEDANCES x\n", 5,
         "\n ERROR - EXCEEDANCES : cannot be run until an output\n    file has been read\n"
         " ERROR executing ZEVIEW script file : s.scpt\n"},
        {"sensor view prefix", "sensor_views\n", 5, "\n ERROR - Unrecognized sensor view command: SENSOR_VIEWS\n"
                                                    " ERROR executing ZEVIEW script file : s.scpt\n"},
        {"blank lines pass silently", "\n   \n\t\nspace\n", 0,
         " Reading ZEVIEW script file : s.scpt\n ZEVIEW Scripting: SPACE\n\n"
         " Successfully parsed ZEVIEW script file : s.scpt\n"},
    };
    // status_ is overwritten on every case, so each expectation reads only the result of its own
    // run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = run(c.text);
        EXPECT_EQ(status_, c.status);
        const std::string tail = c.tail;
        // This guard stops the test before substr is called with a start past the end. For an
        // output shorter than the tail, out.size() - tail.size() would wrap around and substr
        // would throw.
        ASSERT_GE(out.size(), tail.size()) << out;
        EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
    }
}

// A name with no matching file is reported as it was given, with no extension added, and gives
// status 1. Nothing is prompted, because no feed is set up.
TEST_F(Script, NameWithoutExtensionAndMissingFile) {
    core::UnitCapture cap(6);
    OpenScriptFile("none", status_);
    EXPECT_EQ(cap.text(), " ERROR opening Script File : none\n");
    EXPECT_EQ(status_, 1);
}

// A blank name makes OpenScriptFile ask for one. The fed answer has five blanks before the name,
// and the expected text shows it is taken as a cancel, with status -1.
TEST_F(Script, AskedForNameCanBeCancelled) {
    core::UnitFeed feed("     x.scpt\n");
    core::UnitCapture cap(6);
    OpenScriptFile(" ", status_);
    EXPECT_EQ(cap.text(), "\n Enter the name of an ZEVIEW Script File (Return to cancel): \n"
                          " Script file open aborted ...\n");
    EXPECT_EQ(status_, -1);
}

// The answer "t" finds t.script, so that extension is tried as well as .scpt. The second fed line
// answers the RETURN prompt that follows a script started from the question.
TEST_F(Script, AskedForNameRunsAndWaitsForReturn) {
    std::ofstream("t.script") << "comma\n";
    core::UnitFeed feed("t\n\n");
    core::UnitCapture cap(6);
    OpenScriptFile(" ", status_);
    EXPECT_EQ(status_, 0);
    // The COMMA command in t.script sets the delimiter, which shows the script really ran.
    EXPECT_EQ(plots::plot_state().column_delimiter, ',');
    const std::string out = cap.text();
    EXPECT_NE(out.find(" Reading ZEVIEW script file : t.script\n"), std::string::npos);
    // The 26 characters are exactly " Hit RETURN to continue...": the output ends on that prompt
    // with no newline after it.
    EXPECT_EQ(out.substr(out.size() - 26), " Hit RETURN to continue...");
}

// A script name keeps 80 characters. A longer one is refused, never cut into the name of
// another file (here a script that exists under the first 80 characters).
TEST_F(Script, NameLongerThanItsLimitIsRefused) {
    // The 80-character name is an existing script with no extension that sets a comma delimiter.
    // If the long name were cut to 80 characters, this file would run and the delimiter would
    // become ','.
    const std::string cut(80, 'n');
    const std::string name = cut + "_longer.scpt";
    std::ofstream(cut) << "comma\n";
    std::ofstream(name) << "tab\n";
    const std::string refused = " ERR??? - Script file name longer than 80 characters: " + name + "\n";
    {
        core::UnitCapture cap(6);
        OpenScriptFile(name, status_);
        EXPECT_EQ(cap.text(), refused);
        EXPECT_EQ(status_, 1);
    }
    // The delimiter is still a blank, so neither script ran after the refusal.
    EXPECT_EQ(plots::plot_state().column_delimiter, ' ');
    {
        // The fed lines go in order: the long name, which is refused, then RETURN for the continue
        // prompt, then an empty answer that cancels the second question.
        core::UnitFeed feed(name + "\n\n\n");  // asked again after the refusal: cancelled
        core::UnitCapture cap(6);
        OpenScriptFile(" ", status_);
        const std::string ask = "\n Enter the name of an ZEVIEW Script File (Return to cancel): \n";
        EXPECT_EQ(cap.text(), ask + refused + " Hit RETURN to continue..." + ask + " Script file open aborted ...\n");
        EXPECT_EQ(status_, -1);
    }
    EXPECT_EQ(plots::plot_state().column_delimiter, ' ');
    // 80 characters are a name.
    {
        core::UnitCapture cap(6);
        // Exactly 80 characters is accepted. The file is found under that name without an
        // extension and runs with status 0.
        OpenScriptFile(cut, status_);
        EXPECT_EQ(status_, 0) << cap.text();
    }
    EXPECT_EQ(plots::plot_state().column_delimiter, ',');
}

// Only the first SetScriptRoot call defines ROOT. The second leaves the one entry holding "case7".
TEST_F(Script, VariablesOfTheRunReachTheScript) {
    SetScriptRoot("case7");
    SetScriptRoot("other");  // ROOT exists: unchanged
    ASSERT_EQ(script_variables().count, 1);
    EXPECT_EQ(script_variables().entry[0].value, "case7");
    // {ROOT} is replaced by case7, which is not a delimiter name. SET_DELIMITER then fails with 5,
    // as it does for SEMICOLON in RefusedSettings.
    run("set_delimiter {ROOT}\n");
    EXPECT_EQ(status_, 5);
}

TEST_F(Script, SettingCommands) {
    // All the setting commands run in one script, so a status of 0 means none of them was refused.
    // Each expectation below reads the global value that its command changed.
    const std::string out = run(
        "comma\n"
        "SET_OUTPUT_SCALE gravout 9.81\n"
        "coords cfd\n"
        "SET_STEP_INC 3\n"
        "smooth on\n"
        "smooth_npt 15\n"
        "hist_data abs\n"
        "hist_style fill\n"
        "hist_overlay gauss\n"
        "hist_y count\n"
        "hist_sample 2.4\n"
        "hist_plot_size 6 5\n"
        "len_rao 120\n"
        "beam_ndtf 20\n"
        "nmany 2.5\n"
        "conf_prob 1\n"
        "autoc_sample 2.5\n"
        "ac_cutoff 0.1\n"
        "stats 3\n"
        "plot_size 8 6\n"
        "grid yes\n"
        "match_scales on\n"
        "show_ship N\n"
        "black_bg\n"
        "earth_radius 6371000\n"
        "max_sv_height 25\n"
        "trim_steps 10 -1\n"
        "skip_steps 7\n");
    EXPECT_EQ(status_, 0) << out;
    const plots::PlotState& ps = plots::plot_state();
    const plots::HistogramSettings& hs = plots::histogram_settings();
    EXPECT_EQ(ps.column_delimiter, ',');
    EXPECT_EQ(outfile::output_header().GRAVOUT, 9.81F);
    // COORDS CFD reverses the signs of the first, second, fourth and fifth conversion factors.
    EXPECT_EQ(ps.conv_factor, (std::array<float, 6>{-1, -1, 1, -1, -1, 1}));
    EXPECT_EQ(outfile::output_header().step_increment, 3);
    // SMOOTH ON is stored as option 3.
    EXPECT_EQ(ps.smooth_option, 3);
    EXPECT_EQ(ps.smooth_window, 15);
    EXPECT_EQ(hs.hist_data, 1);
    EXPECT_EQ(hs.hist_style, 1);
    EXPECT_EQ(hs.hist_distribution, 2);
    EXPECT_EQ(hs.hist_vscale, 1);
    // HIST_SAMPLE 2.4 is stored as 2.
    EXPECT_EQ(hs.hist_sampling, 2);
    EXPECT_EQ(hs.hist_width, 6.0F);
    EXPECT_EQ(hs.hist_height, 5.0F);
    EXPECT_EQ(plots::output_scale_factors().ndtf_length, 120.0F);
    EXPECT_EQ(plots::output_scale_factors().ndtf_beam, 20.0F);
    // NMANY 2.5 is stored as the count 3, and AUTOC_SAMPLE 2.5 below is also stored as 3.
    EXPECT_EQ(ps.ci_nrec_many, 3);
    EXPECT_EQ(ps.confidence_level, 1.0F);
    EXPECT_EQ(plots::autocorrelation_data().autocov_sampling, 3);
    EXPECT_EQ(ps.independence_level, 0.1F);
    EXPECT_EQ(ps.stats_overlay, 1);
    EXPECT_EQ(ps.axis_xlen, 8.0F);
    EXPECT_EQ(ps.axis_ylen, 6.0F);
    // PLOT_SIZE also raises the size-refresh flag, besides storing the two axis lengths.
    EXPECT_TRUE(ps.plot_size_refresh);
    EXPECT_TRUE(ps.plot_grid);
    EXPECT_TRUE(ps.preserve_scale);
    // SHOW_SHIP N clears the hull outline.
    EXPECT_FALSE(ps.hull_outline);
    // BLACK_BG is stored as background mode 2.
    EXPECT_EQ(ps.background_mode, 2);
    EXPECT_EQ(analyses::sensor_view_settings().earth_radius, 6371000.0);
    EXPECT_EQ(analyses::sensor_view_settings().max_visible_height, 25.0F);
    EXPECT_EQ(ps.trim_begin, 10);  // no file yet: kept for the next file read
    EXPECT_EQ(ps.trim_end, 0);     // -1 + 0.5 truncated
    EXPECT_EQ(ps.skip_begin_request, 7);
    // The old GRAVOUT column shows 0.0000, the value the header gets in SetUp, before the new
    // value 9.81 is set.
    EXPECT_NE(out.find(" Changing output dimensionalization:\n Factor        Old         New\n"
                       " GRAVOUT      0.0000      9.8100  Gravity\n"),
              std::string::npos);
    // The skip count 7 is echoed in its five-character field, right-aligned.
    EXPECT_NE(out.find(" Setting # of initial time steps to skip in statistical calculations to    7\n"), std::string::npos);
}

// Factors whose scales, or their squares that a variance holds, overflow single precision
// are taken: each table refuses what it cannot hold. A 300 m ship in millimetres, kilograms
// and seconds (its moments 1e31, variances 1e31 of moments 3e15), sea water with a
// 10 km reference length, and sets whose force or velocity scale is Infinity. So are
// factors whose squares fall below single precision's normal range (RHOOUT 1e-19, ANGOUT
// 1e-20): no table holds a factor squared; one writing a variance judges its own.
TEST_F(Script, FactorsWhoseScalesOverflowAreTaken) {
    // Each set lists GRAVOUT, RHOOUT, LENOUT and ANGOUT in that order, as compared below. The
    // first four sets are the realistic cases from the comment above. The rest push one factor
    // toward the edges of single precision.
    const std::array<std::array<float, 4>, 9> sets{{{9806.65F, 1.025e-6F, 300000.0F, 57.2958F},
                                                    {9.80665F, 1.0e-19F, 100.0F, 57.29578F},
                                                    {9.81F, 1025.0F, 100.0F, 1.0e-20F},
                                                    {9.80665F, 1025.0F, 10000.0F, 57.29578F},
                                                    {9.81F, 1025.0F, 2.0e6F, 57.29578F},
                                                    {9.81F, 1025.0F, 1.0e12F, 57.29578F},
                                                    {3.0e38F, 1025.0F, 100.0F, 57.29578F},
                                                    {9.81F, 1.0e30F, 100.0F, 57.29578F},
                                                    {9.81F, 1025.0F, 100.0F, 1.0e30F}}};
    for (const auto& f : sets) {
        // With 1pe15.8, each factor is written with nine significant digits. Nine digits are
        // enough for any float to read back as the same value, which is why the exact comparisons
        // below hold.
        const std::string line = core::fmt("(a,4(1x,1pe15.8))", "SET_OUTPUT_SCALES", f[0], f[1], f[2], f[3]);
        SCOPED_TRACE(line);
        const std::string out = run(line + "\n");
        EXPECT_EQ(status_, 0) << out;
        // An accepted set prints no refusal. Each case stores its own four factors over those of
        // the case before it.
        EXPECT_EQ(out.find("refused"), std::string::npos) << out;
        const outfile::OutputHeader& h = outfile::output_header();
        EXPECT_EQ(h.GRAVOUT, f[0]);
        EXPECT_EQ(h.RHOOUT, f[1]);
        EXPECT_EQ(h.LENOUT, f[2]);
        EXPECT_EQ(h.ANGOUT, f[3]);
    }
}

// Each command is a separate run. A bad or missing argument gives 4, and a failure while executing
// gives 5.
TEST_F(Script, RefusedSettings) {
    struct Case {
        const char* text;
        int status;
        const char* message;
    };
    // LEN_NDTF gives both codes: a negative value is an execution error (5), and a missing value
    // is an argument error (4).
    const Case cases[] = {
        {"SET_OUTPUT_SCALE GRAV 2\n", 4, "\n ERROR - Invalid argument for SET_OUTPUT_SCALE command :GRAV\n"},
        {"OUTPUT_SCALES 1 2 3\n", 5, "\n ERROR - Insufficient arguments for OUTPUT_SCALES command...\n"},
        // Factors that cannot scale: the times and forces would be NaN, Infinity or zeros.
        {"SET_OUTPUT_SCALES 9.81 1025 -100 57.29578\n", 4, "\n ERROR - LENOUT must be positive\n"},
        {"SET_OUTPUT_SCALES 0 1025 100 57.29578\n", 4, "\n ERROR - GRAVOUT must be positive\n"},
        {"SET_OUTPUT_SCALES 9.81 -1 100 57.29578\n", 4, "\n ERROR - RHOOUT must be positive\n"},
        {"SET_OUTPUT_SCALES 9.81 1025 100 0\n", 4, "\n ERROR - ANGOUT must be positive\n"},
        {"SET_OUTPUT_SCALE GRAVOUT -9.81\n", 4, "\n ERROR - GRAVOUT must be positive\n"},
        {"SET_OUTPUT_SCALE lenout 0\n", 4, "\n ERROR - LENOUT must be positive\n"},
        // Factors that would write zeros for numbers that are not: a scale made of them
        // vanishes in single precision (below 1.2e-38).
        {"SET_OUTPUT_SCALES 9.81 1025 1e-12 57.29578\n", 4,
         "\n ERROR - Output scale factors refused: the moment scale RHOOUT*GRAVOUT*LENOUT**4 is below the smallest "
         "single-precision number\n"},
        // Numbers single precision cannot hold are no scale factors, not missing ones.
        {"SET_OUTPUT_SCALE GRAVOUT nan\n", 4,
         "\n ERROR - nan is no scale factor: it must be a finite positive number of single precision\n"},
        {"SET_OUTPUT_SCALE GRAVOUT inf\n", 4,
         "\n ERROR - inf is no scale factor: it must be a finite positive number of single precision\n"},
        {"SET_OUTPUT_SCALE GRAVOUT 1e39\n", 4,
         "\n ERROR - 1e39 is no scale factor: it must be a finite positive number of single precision\n"},
        {"SET_OUTPUT_SCALES 9.81 1025 100 1e-40\n", 4,
         "\n ERROR - 1e-40 is no scale factor: it must be a finite positive number of single precision\n"},
        {"set_delimiter semicolon\n", 5, "\n ERROR - Invalid argument (SEMICOLON) for SET_DELIMITER command...\n"},
        {"trim_steps -2\n", 5, "\n ERROR - Illegal number of steps specified in TRIM_STEPS command...\n"},
        {"trim_abort -3\n", 5, "\n ERROR - Illegal number of steps specified in TRIM_ABORT command...\n"},
        {"step_inc 0\n", 5, "\n ERROR - Invalid value for STEP_INC command...\n"},
        {"stat_steps 1 10\n", 5, "\n ERROR - STAT_STEPS : cannot be run until an output\n    file has been read\n"},
        {"hist_overlay lognormal\n", 4, "\n ERROR - Invalid argument for HIST_OVERLAY command :LOGNORMAL\n"},
        {"hist_sample 0\n", 4, " ERROR - illegal arguments for HIST_SAMPLE command ...\n"},
        {"hist_sample 0.3\n", 4, " ERROR - illegal arguments for HIST_SAMPLE command ...\n"},
        {"hist_plot_size 8\n", 4, " ERROR - missing or insufficient arguments for HIST_PLOT_SIZE command ...\n"},
        {"len_ndtf -1\n", 5, " ERROR - Invalid argument for LEN_NDTF value cannot be negative\n"},
        {"len_ndtf\n", 4, " ERROR - Missing argument for LEN_NDTF\n"},
        {"conf_prob 0\n", 4, " ERROR - illegal arguments for CONF_PROB command ...\n"},
        {"ac_cutoff 1\n", 4, " ERROR - illegal arguments for AC_CUTOFF command ...\n"},
        {"autoc_sample 0.4\n", 4, " ERROR - illegal arguments for AUTOC_SAMPLE command ...\n"},
        {"stats 5\n", 4, "\n ERROR - Invalid argument for STATS command :5\n"},
        {"axes_size 8 0\n", 4, " ERROR - illegal arguments for PLOT_SIZE command\n"},
        {"grid O\n", 4, " ERROR - illegal value for PLOT_GRID command: O\n"},
        {"r_earth\n", 5, "\n ERROR - Insufficient arguments for R_EARTH command...\n"},
        {"window_size 800 0\n", 4, " ERROR - illegal arguments for WINDOW_SIZE command\n"},
        {"window 800\n", 4, " ERROR - missing or insufficient arguments for WINDOW_SIZE command\n"},
        {"anim_opt grids 2\n", 5, " ERROR - Invalid quantity for ANIM_OPT: GRIDS\n"},
        {"anim_graph 5 mot 3\n", 5, "\n ERROR - ANIM_GRAPH : cannot be run until an output\n    file has been read\n"},
        {"anim_graph_opt 5 col red\n", 5, "\n ERROR - Invalid graph index for ANIM_GRAPH_OPT value must be 0-4\n"},
        {"anim_graph_opt 1 size 2\n", 5, " ERROR - Invalid quantity for ANIM_GRAPH_OPT\n"},
        {"animate_motions\n", 5, "\n ERROR - ANIMATE_MOTIONS : cannot be run until an output\n    file has been read\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The header is copied before each run, so a factor changed by any earlier case would not
        // hide a change made by this one.
        const outfile::OutputHeader before = outfile::output_header();
        const std::string out = run(c.text);
        EXPECT_EQ(status_, c.status);
        // The message is searched for rather than matched at the end, because the script's own
        // error line follows it.
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        // A refused factor changes none of them.
        const outfile::OutputHeader& h = outfile::output_header();
        EXPECT_EQ(h.GRAVOUT, before.GRAVOUT);
        EXPECT_EQ(h.RHOOUT, before.RHOOUT);
        EXPECT_EQ(h.LENOUT, before.LENOUT);
        EXPECT_EQ(h.ANGOUT, before.ANGOUT);
    }
}

// A window of 4 is reported as an error, but the status stays 0 and the next command, TAB, still
// runs.
TEST_F(Script, SmoothWindowBelowFiveIsReportedAndTheScriptGoesOn) {
    const std::string out = run("smooth_npt 4\ntab\n");
    EXPECT_EQ(status_, 0);
    EXPECT_NE(out.find("\n ERROR - Invalid argument for SMOOTH_NPT command :4\n ZEVIEW Scripting: TAB\n"),
              std::string::npos);
    // The refused value leaves the window at 11.
    EXPECT_EQ(plots::plot_state().smooth_window, 11);
}

TEST_F(Script, TrimStepsOnALoadedRecord) {
    struct Case {
        const char* text;
        int planned;
        int first, last;
        const char* lines;
    };
    const Case cases[] = {
        {"trim_steps 100 50\n", 1000, 101, 950,
         "   100 steps trimmed from beginning of time history\n    50 steps trimmed from end of time history\n"},
        {"trim_steps 100 50\n", 2000, 101, 800,
         "   100 steps trimmed from beginning of time history\n   200 steps trimmed from end of aborted time history\n"},
        {"trim_steps 100 50\ntrim_abort 0\n", 2000, 101, 950, " Trimming"},
        {"set_steps 0 0\n", 1000, 1, 1000, " Output set to time steps    1 to 1000\n"},
        {"stat_steps 100 900\n", 1000, 1, 1000,
         " Setting time step range for statistical calculations to:   100 through  900\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One record of steps 1 to 1000, held alone as the current record.
        stats::DataRecord r;
        // The chained assignments set the read range and the current range to the same bounds.
        r.store.first_step_read = r.store.first_step = 1;
        r.store.last_step_read = r.store.NSTEP = 1000;
        stats::HoldRecordAlone(std::move(r));
        // The reference is read after the run, so it sees the record's steps as the trim commands
        // left them.
        const outfile::TimeHistoryStore& h = stats::current_record().store;
        outfile::output_header().steps_planned = c.planned;
        // The trim settings are reset on every case, because the loop shares the state left by the
        // case before.
        plots::plot_state().trim_begin = plots::plot_state().trim_end = 0;
        plots::plot_state().trim_abort = 200;
        const std::string out = run(c.text);
        EXPECT_EQ(status_, 0);
        EXPECT_EQ(h.first_step, c.first);
        EXPECT_EQ(h.NSTEP, c.last);
        // " Trimming" marks the case whose lines are not checked; only its steps are compared.
        if (std::string(c.lines) != " Trimming") {
            EXPECT_NE(out.find(c.lines), std::string::npos) << out;
        }
    }
}

// Counts of steps a script gave, echoed in their (i5) fields where those hold them, else whole
// after a blank (and the line's own); never as asterisks. A record of steps 1 to 300000, none planned past it.
TEST_F(Script, StepCountsEchoedWholeWhereTheirFieldsCannotHoldThem) {
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"trim_steps 123456 100000\n",
         "  123456 steps trimmed from beginning of time history\n  100000 steps trimmed from end of time history\n"},
        {"trim_steps 7 0\n", "     7 steps trimmed from beginning of time history\n"},
        {"set_steps 5 250000\n", " Output set to time steps    5 to 250000\n"},
        {"stat_steps 100000 200000\n",
         " Setting time step range for statistical calculations to:  100000 through 200000\n"},
        {"set_skip_steps 1000000\n",
         " Setting # of initial time steps to skip in statistical calculations to 1000000\n"},
        {"set_skip_steps 100000 99999\n", " statistical calculations to 100000 and99999, respectively\n"},
        {"set_step_increment 250000\n", " Setting output step increment to  250000\n"},
        {"set_step_increment 99999\n", " Setting output step increment to 99999\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        stats::DataRecord r;
        r.store.first_step_read = r.store.first_step = 1;
        // 300000 steps is more than an i5 field can show, so counts this large can reach every
        // echo.
        r.store.last_step_read = r.store.NSTEP = 300000;
        stats::HoldRecordAlone(std::move(r));
        // Planning exactly the steps read keeps the record complete, so no trim_abort is applied
        // to the end.
        outfile::output_header().steps_planned = 300000;
        plots::plot_state().trim_begin = plots::plot_state().trim_end = plots::plot_state().trim_abort = 0;
        const std::string out = run(c.text);
        EXPECT_EQ(status_, 0);
        EXPECT_NE(out.find(c.lines), std::string::npos) << out;
        // No asterisks anywhere means no count overflowed its field.
        EXPECT_EQ(out.find('*'), std::string::npos) << out;
    }
    // The step increment and the skip counts changed by the cases are put back here.
    outfile::output_header().step_increment = 1;
    plots::plot_state().skip_begin = plots::plot_state().skip_end = 0;
}

}  // namespace
}  // namespace zeview::shell
