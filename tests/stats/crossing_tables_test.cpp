// The upcrossing and exceedance tables over an ensemble of two generated files whose heave
// is set to hand-worked series: the tables of the console dialogue (answers on unit 5) and
// of the script commands, the lists with the records' own steps, rates per unit of time
// while the plot shows steps, and a list that a quitted dialogue leaves as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "outfile/reader_fixture.hpp"
#include "plots/top.hpp"
#include "stats/crossings.hpp"
#include "records/stats.hpp"
#include "stats/table_files.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// Builds the plan of one generated file: NSTEP steps with DTH 0.5 and two wave entries whose
// second field shifts with K (0.7 and 1.4 for k = 1), so the two files differ. SetUp later
// overwrites the stored heave and times, so the expected tables depend on the series in SetUp, not
// on these waves.
OutPlan crossing_realisation(int k, int nstep) {
    OutPlan s;
    s.nstep = nstep;
    s.dth = 0.5F;
    const float p = 0.7F * static_cast<float>(k);
    s.waves = {{0.6F, 0.3F + p, 1.5F, 180.0F}, {0.8F, 1.1F + 2.0F * p, 0.7F, 180.0F}};
    return s;
}

// Compares whole lines for exact equality, so a line with extra blanks or a longer line that
// contains the text does not match. Checks on part of a line use find instead.
bool has_line(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (l == line) return true;
    }
    return false;
}

// Each test runs with a temporary directory as the working directory, so every file named below
// (up.txt, ex.txt, exceedance.list, s.scpt) is created there and dropped with it. The two loaded
// records hold the hand-worked heave series.
class CrossingTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The old path is kept so TearDown can return to it before the temporary directory goes
        // away.
        old_ = fs::current_path();
        fs::current_path(dir_.path);
        fresh_state();
        // Up-crossings of 1 end at steps 2, 4, 6, 8 and 12 of record 1 (5) and at steps 2 and 6 of
        // record 2 (2), giving the 7 in the tables. Record 1 has 12 samples and record 2 has 9,
        // which sets NSTEP for each file.
        const std::vector<std::vector<float>> heave{{0, 2, 0, 2, 0, 2, 0, 2, 0, 0, 0, 2}, {0, 2, 0, 0, 0, 2, 0, 0, 0}};
        for (int k = 0; k < 2; ++k) {
            const std::string f = "r" + std::to_string(k) + ".out";
            // The step count equals the series length, so the NSTEP check below holds and every
            // sample gets a value.
            write_output_file(f, crossing_realisation(k, static_cast<int>(heave[static_cast<std::size_t>(k)].size())));
            int status = 0;
            // Swallows what loading writes to unit 6, so no test sees it in its own capture.
            core::UnitCapture quiet(6);
            shell::LoadOutputFile(f, 0, 0.0F, -1, 1, status);
            // An ASSERT in SetUp stops the test before its body runs, so no test works on a
            // missing record.
            ASSERT_EQ(status, 0);
        }
        stats::RecordList& rl = stats::record_list();
        ASSERT_EQ(rl.nrec, 2);
        // Heave in the stored units, times 0.5 apart from 0: output units equal stored ones.
        for (int k = 0; k < 2; ++k) {
            // Taken by reference so the new values go into the loaded records themselves.
            outfile::TimeHistoryStore& st = rl.records[static_cast<std::size_t>(k)].store;
            const std::vector<float>& h = heave[static_cast<std::size_t>(k)];
            ASSERT_EQ(st.first_step, 1);
            ASSERT_EQ(st.NSTEP, static_cast<int>(h.size()));
            for (int s = 1; s <= st.NSTEP; ++s) {
                // Steps count from 1, so sample s sits at index s - 1. Index 2 is the component
                // that the calls below name as 3.
                st.cg_position[static_cast<std::size_t>(s - 1)][2] = h[static_cast<std::size_t>(s - 1)];
                // Times 0, 0.5, … end at 5.5 for record 1 and 4.0 for record 2, so the spans sum
                // to the 9.5 printed as the simulation time.
                st.step_time[static_cast<std::size_t>(s - 1)] = 0.5F * static_cast<float>(s - 1);
            }
        }
        plots::OutputScaleFactors& sf = plots::output_scale_factors();
        sf.time_scale = 1.0F;
        // Matches the 0.5 spacing of step_time, so step counts and times agree: 3 dependence steps
        // are 1.5 time units.
        config::control_data().DTH = 0.5F;
        for (auto& row : sf.qnt_scale) row.fill(1.0F);
        plots::PlotState& ps = plots::plot_state();
        ps.conv_factor.fill(1.0F);
        ps.smooth_option = 0;
        // Tests that set skip_begin = 2 drop the first two steps of each record. The spans become
        // 4.5 + 3.0 = 7.5, and the crossings ending at step 2 drop out.
        ps.skip_begin = ps.skip_end = 0;
        // The plot shows steps: rates and times stay per unit of time.
        ps.plot_time_axis = false;
        stats::FreeEnsembleStats();
    }
    void TearDown() override {
        core::close(15);
        core::close(72);
        fs::current_path(old_);
        fresh_state();
    }
    // The script is written to s.scpt but opened by the bare name s. Unit 6 is captured for the
    // whole run, and STATUS is whatever the script run leaves in it.
    std::string run_script(const std::string& text, int& status) {
        // The temporary stream is destroyed at the end of the statement, so the file is closed and
        // flushed before the script is opened.
        std::ofstream("s.scpt") << text;
        core::UnitCapture cap(6);
        shell::OpenScriptFile("s", status);
        return cap.text();
    }
    TempDir dir_;
    fs::path old_;
};

TEST_F(CrossingTables, UpcrossingTableCountsPerUnitTime) {
    core::UnitCapture cap(6);
    int quit = -1;
    // Levels from 1 to 1 with increment 0 give the single threshold 1. The table goes to unit 6,
    // the captured screen.
    stats::UpcrossingStats({1.0F, 1.0F, 0.0F}, 1, 3, 6, quit);
    const std::string out = cap.text();
    EXPECT_EQ(quit, 0);
    EXPECT_TRUE(has_line(out, "Simulation time=      9.5000")) << out;
    EXPECT_TRUE(has_line(out, "Threshold    Total    Upcross     Min     Max     Avg  Indep."));
    // 7 up-crossings of 1 over 9.5 time units; 2 and 5 per record; 7 over 2 records shows 3.
    EXPECT_NE(out.find("\n   1.000           7  0.7368           2       5       3"), std::string::npos) << out;
}

TEST_F(CrossingTables, UpcrossingDialogueWritesTheFile) {
    // The fed lines answer the prompts in order: the thresholds 1 1 0, the file name up.txt, and
    // an empty line. The zero levels and unit 0 in the call make the routine ask for them.
    core::UnitFeed feed("1 1 0\nup.txt\n\n");
    core::UnitCapture cap(6);
    int quit = -1;
    stats::UpcrossingStats({0.0F, 0.0F, 0.0F}, 1, 3, 0, quit);
    const std::string out = cap.text();
    EXPECT_EQ(quit, 0);
    EXPECT_NE(out.find("ZEVIEW - Upcrossing Statistics"), std::string::npos);
    EXPECT_TRUE(has_line(out, "  Data Range:")) << out;
    EXPECT_TRUE(has_line(out, " Enter thresold values as min,max,increment:"));
    EXPECT_TRUE(has_line(out, " Enter file for upcrossing statistics"));
    EXPECT_TRUE(has_line(out, " Upcrossing statistics written to up.txt")) << out;
    const std::vector<std::string> f = file_lines("up.txt");
    // Five heading lines and one row for the single threshold; the row matches the screen table.
    ASSERT_EQ(f.size(), 6U);
    EXPECT_EQ(f[0].rfind("Upcrossing Statistics for ", 0), 0U) << f[0];
    EXPECT_EQ(f[5].rfind("   1.000           7  0.7368           2       5       3", 0), 0U) << f[5];
}

TEST_F(CrossingTables, ExceedanceListNamesTheRecordsOwnSteps) {
    // Skipping two steps removes the crossings ending at step 2, so record 2 keeps only step 6.
    plots::plot_state().skip_begin = 2;
    int status = -1;
    const std::string out = run_script("EXCEEDANCE_LIST+ MOT 3 1.0 3 ex.txt\n", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" Exceedance list written to ex.txt"), std::string::npos) << out;
    // Step 4 lies between the samples at t = 1.0 (value 0) and t = 1.5 (value 2). Interpolating
    // the crossing of 1 gives time 1.25, and likewise 3.25, 5.25 and 2.25 for the later steps.
    const std::vector<std::string> want{"Record    Step     Time", "   1          4        1.2500",
                                        "   1          8        3.2500", "   1         12        5.2500",
                                        "   2          6        2.2500"};
    EXPECT_EQ(file_lines("ex.txt"), want);
}

TEST_F(CrossingTables, ExceedanceReportAndList) {
    plots::plot_state().skip_begin = 2;
    int status = -1;
    const std::string out = run_script("EXCEEDANCE+ MOT 3 1.0 3 rep.txt\n", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" Independent Exceedances written to exceedance.list"), std::string::npos) << out;
    EXPECT_NE(out.find(" Exceedance statistics written to rep.txt"), std::string::npos) << out;
    const std::vector<std::string> r = file_lines("rep.txt");
    // With skip_begin = 2: total time 7.5; 3 steps of 0.5 give 1.5; crossings at record 1 steps 4,
    // 6, 8, 12 plus record 2 step 6 make 5 in all, 4 of them independent. The rate is 4 / 7.5 =
    // 0.533333.
    ASSERT_EQ(r.size(), 12U);
    EXPECT_EQ(r[0], "Threshold             =  1.00000    ");
    EXPECT_EQ(r[1], "Total Time            =       7.500");
    EXPECT_EQ(r[2], "Dependence time       =       1.500");
    EXPECT_EQ(r[3], "Dependence steps      =    3");
    EXPECT_EQ(r[4], "Number of Exceedances =    4 (independent)");
    EXPECT_EQ(r[5], "Number of Exceedances =    5 (total)");
    EXPECT_EQ(r[6], "Exceedance rate       =  0.533333    ");
    EXPECT_EQ(r[9], "Confidence probility  = 0.950");
    // A heading plus the 4 independent exceedances.
    EXPECT_EQ(file_lines("exceedance.list").size(), 5U);
}

TEST_F(CrossingTables, ExceedanceOptionsFromTheCommandWord) {
    int status = -1;
    // Option 3: down-crossings of 1 begin at steps 3, 5, 7, 9 of record 1 (3 and 7
    // independent with D = 3) and 3, 7 of record 2; NUMBER writes the independent count.
    std::string out = run_script("EXCEEDANCE_NUMBER- MOT 3 1.0 3\n", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(has_line(out, "         4")) << out;
    // Record 1's 12 samples make 4 blocks of 3 and record 2's 9 samples make 3, so 7 blocks. Every
    // block but record 2's last (steps 7 to 9, all 0) reaches 2, hence 6.
    out = run_script("BLOCK_EXCEEDANCE_RATE MOT 3 1.0 3\n", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find(" WARNING - specified output quantities not yet implemented for BLOCK_EXCEEDANCES"),
              std::string::npos);
    EXPECT_TRUE(has_line(out, "Number of blocks     =    7")) << out;
    EXPECT_TRUE(has_line(out, "Blocks w/exceedances =    6")) << out;
    EXPECT_NE(out.find(" Block min/max written to block_exceedance.list"), std::string::npos);
    const std::vector<std::string> list = file_lines("block_exceedance.list");
    ASSERT_EQ(list.size(), 8U);
    EXPECT_EQ(list[0], "Block Record Step1   Step2   Min         Max");
    EXPECT_EQ(list[3].substr(0, 26), "    3    1       7       9");
    EXPECT_EQ(list[4].substr(0, 26), "    4    1      10      12");
    EXPECT_EQ(list[7].substr(0, 26), "    7    2       7       9");
    // The time words run the exceedance rate, not the block scheme.
    out = run_script("BLOCK_EXCEEDANCE_TIME+ MOT 3 1.0 3\n", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find("WARNING"), std::string::npos);
    EXPECT_EQ(out.find("Number of blocks"), std::string::npos);
}

TEST_F(CrossingTables, ExceedanceDialogue) {
    // The answers are threshold 1.0, option 4 (refused with the illegal-value message), option 2,
    // dependence 3 and file rep2.txt. With no skipped steps the total time is the full 9.5.
    core::UnitFeed feed("1.0\n4\n2\n3\nrep2.txt\n\n");
    core::UnitCapture cap(6);
    int quit = -1;
    stats::ExceedanceRate(0.0F, 1, 3, 0, 0, 0, 0, quit);
    const std::string out = cap.text();
    EXPECT_EQ(quit, 0);
    EXPECT_TRUE(has_line(out, " Data Range:")) << out;
    EXPECT_NE(out.find("Illegal value - try again or QUIT to abort\n"), std::string::npos) << out;
    EXPECT_TRUE(has_line(out, "  2 - Up-crossing of value")) << out;
    EXPECT_TRUE(has_line(out, " Exceedance statistics written to rep2.txt")) << out;
    const std::vector<std::string> r = file_lines("rep2.txt");
    ASSERT_GE(r.size(), 6U);
    EXPECT_EQ(r[1], "Total Time            =       9.500");
    // Independent up-crossings are steps 2, 6, 12 of record 1 and 2, 6 of record 2, which makes 5.
    EXPECT_EQ(r[4], "Number of Exceedances =    5 (independent)");
}

TEST_F(CrossingTables, QuitLeavesTheListsOfTheCallBefore) {
    // The earlier contents are written first so that an untouched file can be told apart from one
    // rewritten by the call.
    std::ofstream("exceedance.list") << "earlier list\n";
    std::ofstream("block_exceedance.list") << "earlier blocks\n";
    {
        core::UnitFeed feed("quit\n");
        core::UnitCapture cap(6);
        int quit = 0;
        stats::ExceedanceRate(0.0F, 1, 3, 0, 0, 0, 0, quit);
        // Quitting at the first prompt sets QUIT to 1 and leaves both list files unwritten.
        EXPECT_EQ(quit, 1);
    }
    {
        core::UnitFeed feed("1.0\nquit\n");
        core::UnitCapture cap(6);
        int quit = 0;
        stats::BlockExceedanceRate(0.0F, 1, 3, 0, 0, 0, quit);
        EXPECT_EQ(quit, 1);
    }
    EXPECT_EQ(file_lines("exceedance.list"), std::vector<std::string>{"earlier list"});
    EXPECT_EQ(file_lines("block_exceedance.list"), std::vector<std::string>{"earlier blocks"});
}

TEST_F(CrossingTables, FailedWriteIsAFailure) {
    // Needs a device copy that fails on write; without one the test is skipped, not failed.
    if (!have_full_disc()) GTEST_SKIP() << "no full device copy";
    // Unit 20 is reopened on the full device for each selection, so each pass meets a fresh
    // failing write.
    for (const int selection : {0, 2, 6}) {
        open_full_disc(20);
        core::UnitCapture cap(6);
        int quit = 0;
        stats::ExceedanceRate(1.0F, 1, 3, 3, 2, 20, selection, quit);
        EXPECT_EQ(quit, 1) << selection;
        EXPECT_NE(cap.text().find("ERR??? - Error writing"), std::string::npos) << selection;
    }
    open_full_disc(20);
    core::UnitCapture cap(6);
    int quit = 0;
    // The upcrossing table sent to the same failing unit must end with QUIT 1 as well.
    stats::UpcrossingStats({0.0F, 1.0F, 0.5F}, 1, 3, 20, quit);
    EXPECT_EQ(quit, 1);
}

TEST_F(CrossingTables, EnsembleAutocorrelationIsComputedOnce) {
    core::UnitCapture cap(6);
    int ierr = -1;
    // Mode 1 computes the ensemble autocorrelation and writes the whole table to unit 6.
    stats::EnsembleAutocorrelation(1, 1, 3, 6, ierr);
    EXPECT_EQ(ierr, 0);
    std::string out = cap.text();
    EXPECT_NE(out.find(" Computing autocorrelation...Done\n"), std::string::npos) << out;
    std::istringstream in(out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_GE(lines.size(), 5U);
    EXPECT_EQ(lines[1], "Ensemble Averaged Autocorrelation");
    EXPECT_EQ(lines[2], "dTime     Rax");
    // Lag 0: time 0 and the normalised value 1.
    std::istringstream first(lines[3]);
    double t = -1, r = 0;
    first >> t >> r;
    // Exact comparison works here because 0 and 1 are printed and read back without rounding.
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(lines.back().rfind("Dependence time=", 0), 0U);
    // The same request again computes nothing; mode 2 writes the dependence line alone.
    cap.clear();
    stats::EnsembleAutocorrelation(2, 1, 3, 6, ierr);
    out = cap.text();
    EXPECT_EQ(out.find("Computing"), std::string::npos);
    EXPECT_EQ(out.rfind("Dependence time=", 0), 0U);
    // A single newline means the output is exactly the one dependence line.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST_F(CrossingTables, EnsembleAutocorrelationDialogue) {
    int ierr = -1;
    {
        // The level kept: no new computation after the first; a blank name lists the table,
        // waits, and asks again; QUIT ends with IERR 1.
        core::UnitFeed feed("0.05\n\n\nquit\n");
        core::UnitCapture cap(6);
        stats::EnsembleAutocorrelation(0, 1, 3, 0, ierr);
        const std::string out = cap.text();
        EXPECT_EQ(ierr, 1);
        EXPECT_NE(out.find(" Enter autocorrelation value at which to assume independence:"), std::string::npos);
        EXPECT_NE(out.find("Ensemble Averaged Autocorrelation"), std::string::npos) << out;
        EXPECT_NE(out.find(" (<RETURN> for screen, PLOT to graph, QUIT to exit)"), std::string::npos);
        std::size_t n = 0;
        // Each search starts one character past the previous hit, so every printed dependence line
        // is counted once.
        for (std::size_t p = out.find("Dependence time="); p != std::string::npos; p = out.find("Dependence time=", p + 1)) ++n;
        EXPECT_EQ(n, 3U);
    }
    {
        // Another level recomputes; PLOT asks for the plot of the quantity.
        core::UnitFeed feed("0.2\nplot\n");
        core::UnitCapture cap(6);
        stats::EnsembleAutocorrelation(0, 1, 3, 0, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NE(cap.text().find("Computing autocorrelation..."), std::string::npos);
        // The level entered in this call is kept in the plot state, together with the quantity and
        // component to plot.
        EXPECT_FLOAT_EQ(plots::plot_state().independence_level, 0.2F);
        EXPECT_TRUE(plots::plot_state().plot_ensm_autocorr);
        EXPECT_EQ(plots::plot_state().iqnt, 1);
        EXPECT_EQ(plots::plot_state().icomp, 3);
    }
}

TEST_F(CrossingTables, MenuOfUpcrossingsAndExceedances) {
    // The fed lines walk the menu to the upcrossing table at threshold 1 and then leave it with 0.
    core::UnitFeed feed("1\n3\n1\n1 1 0\n\n\n0\n");
    core::UnitCapture cap(6);
    EXPECT_EQ(plots::qntmenu(11), 0);  // the task of main-menu item 24
    const std::string out = cap.text();
    EXPECT_NE(out.find("Quantity for Upcrossings and Exceedances:"), std::string::npos) << out;
    EXPECT_NE(out.find("Select direction (1-6) for upcrossings and exceedances =>"), std::string::npos);
    EXPECT_NE(out.find("Upcrossings and exceedances:"), std::string::npos);
    EXPECT_NE(out.find(" 3 - Exceedance rate (by block)"), std::string::npos);
    // The same row as the direct call, so the menu reaches the same counts over the same two
    // records.
    EXPECT_NE(out.find("\n   1.000           7  0.7368           2       5       3"), std::string::npos) << out;
}

// Main-menu item 20 (task 7): the ensemble's table of all statistics on the screen, no
// line of its own for the menu's blank label, each column headed by its component.
TEST_F(CrossingTables, MenuEnsembleTableHeadsEachColumnAndWritesNoBlankLabel) {
    // The fed answers choose quantity 1 and step through the table's pauses before the final 0
    // leaves the menu.
    core::UnitFeed feed("1\n\n\n\n0\n");
    core::UnitCapture cap(6);
    EXPECT_EQ(plots::qntmenu(7), 0);
    const std::string out = cap.text();
    const std::size_t at = out.find("Ensemble stats;    2 records\n");
    ASSERT_NE(at, std::string::npos) << out;
    // The menu's blank label would appear as a line made of a single blank.
    EXPECT_FALSE(has_line(out, " ")) << out;
    // For Xcg the field is "   Xcg" padded to 13 characters. The heading is 14 blanks followed by
    // a blank and one such field per component.
    std::string head(14, ' ');
    for (const char* label : {"Xcg", "Ycg", "Zcg", "Rot_X", "Rot_Y", "Rot_Z"}) {
        // A component label is three blanks and the name, 14 characters; 13 are shown.
        std::string field = std::string("   ") + label;
        field.resize(13, ' ');
        head += " " + field;
    }
    EXPECT_TRUE(has_line(out, head)) << out.substr(at);
}

TEST_F(CrossingTables, UpcrossingScriptCommand) {
    int status = -1;
    // 2.6 names component 3; the table goes to the file between two empty lines.
    std::string out = run_script("UPCROSSINGS MOT 2.6 1 1 0 up2.txt\n", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\n\n Upcrossing statistics written to up2.txt"), std::string::npos) << out;
    const std::vector<std::string> f = file_lines("up2.txt");
    ASSERT_EQ(f.size(), 6U);
    EXPECT_EQ(f[5].rfind("   1.000           7  0.7368           2       5       3", 0), 0U) << f[5];
    out = run_script("UPCROSSING MOT 3 1\n", status);
    // Too few arguments make the script end with status 4 and the error line, for both command
    // words.
    EXPECT_EQ(status, 4);
    EXPECT_NE(out.find("\n ERROR - Insufficient arguments for UPCROSSING command ...\n"), std::string::npos) << out;
    out = run_script("EXCEEDANCE MOT 3\n", status);
    EXPECT_EQ(status, 4);
    EXPECT_NE(out.find(" ERROR - Insufficient arguments for EXCEEDANCE command ..."), std::string::npos) << out;
}

TEST_F(CrossingTables, ExceedanceListOfATrimmedRecord) {
    // Record 1 is in use from step 3: its list names steps 4, 8 and 12, not sample numbers.
    stats::record_list().records[0].store.first_step = 3;
    int status = -1;
    const std::string out = run_script("EXCEEDANCE_LIST+ MOT 3 1.0 3 ex.txt\n", status);
    EXPECT_EQ(status, 0) << out;
    const std::vector<std::string> want{"Record    Step     Time", "   1          4        1.2500",
                                        "   1          8        3.2500", "   1         12        5.2500",
                                        "   2          2        0.2500", "   2          6        2.2500"};
    EXPECT_EQ(file_lines("ex.txt"), want);
}

TEST_F(CrossingTables, FailedAutocorrelationWriteIsAFailure) {
    if (!have_full_disc()) GTEST_SKIP() << "no full device copy";
    // The same failing device as before, now for the autocorrelation table written in mode 1.
    open_full_disc(20);
    core::UnitCapture cap(6);
    int ierr = 0;
    stats::EnsembleAutocorrelation(1, 1, 3, 20, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_NE(cap.text().find("ERR??? - Error writing the autocorrelation table"), std::string::npos);
}

}  // namespace
}  // namespace zeview::testing
