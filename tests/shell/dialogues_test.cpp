// The dialogues of the console main menu: output scale factors and coordinate convention,
// trimming and skipping time steps, data smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"
#include "support/text_has.hpp"

namespace zeview::shell {
namespace {

using zeview::testing::has;

// Each test drives one console dialogue with scripted answers, then checks the printed text and
// what changed in the global header, plot state and record list.
class Dialogues : public ::testing::Test {
protected:
    void SetUp() override {
        StoreStartValues();
        // The header is replaced by a default one and then given the factors 9.81, 1025, 100 and
        // 1, which the dialogues offer as defaults; for example, the time scale becomes
        // sqrt(100/9.81) = 3.19275.
        outfile::OutputHeader& h = outfile::output_header();
        h = outfile::OutputHeader{};
        h.time_history_file = true;
        h.GRAVOUT = 9.81F;
        h.RHOOUT = 1025.0F;
        h.LENOUT = 100.0F;
        h.ANGOUT = 1.0F;
        // Every test starts with no data record; record() builds one when a test needs it.
        stats::ReleaseRecords();
    }
    // A record read as steps 1 to `last` of a run planned for `planned` steps, in use whole:
    // the one record of the list, current.
    static void record(int last, int planned) {
        // A run is complete when the last step read equals the planned count, as in 1000 of 1000,
        // and aborted when it is fewer, as in 1000 of 2000; the trim dialogue treats the two
        // differently.
        outfile::output_header().steps_planned = planned;
        stats::DataRecord r;
        // The first and last steps read equal the first step and NSTEP, so the whole record is in
        // use and untrimmed.
        r.store.first_step_read = r.store.first_step = 1;
        r.store.last_step_read = r.store.NSTEP = last;
        stats::RecordList& rl = stats::record_list();
        rl.records.clear();
        rl.records.push_back(std::move(r));
        // All three counters are 1, so the single record is the one current_record() returns.
        rl.nrec = rl.currec = rl.maxrec = 1;
    }
    // Each answer is fed as one input line, unit 6 is captured while the dialogue runs, and the
    // printed text is returned.
    static std::string run(void (*dialogue)(), const char* answers) {
        core::UnitFeed feed(answers);
        core::UnitCapture cap(6);
        dialogue();
        return cap.text();
    }
};

TEST_F(Dialogues, QuitAtTheFirstFactorKeepsAllAndStillAsksTheConvention) {
    // QUIT at the first factor ends the factor questions; the two empty lines answer the
    // convention question, which keeps ZEMA, and the RETURN pause.
    const std::string out = run(OutputScaleDialogue, "QUIT\n\n\n");
    // G13.5 of 9.81, 1025, 100 and 1: four blanks of the exponent field follow each value.
    EXPECT_EQ(out,
              " The following variables define the units and scale of all ZEVIEW output:\n"
              "    name      description                    current value\n"
              "    GRAVOUT = acceleration due to gravity =   9.8100    \n"
              "    RHOOUT  = mass density of water       =   1025.0    \n"
              "    LENOUT  = reference length            =   100.00    \n"
              "    ANGOUT  = output angle scale factor   =   1.0000    \n"
              " Enter GRAVOUT : <9.8100> \n"
              " Select coordinate convention for motion and force/moment data\n"
              "  ZEMA : +X forward, +Y to port, +Z up;\n"
              "       : +roll to stbd, +pitch bow down, +yaw bow to port\n"
              "  MODEL: +X forward, +Y to stbd, +Z down;\n"
              "       : +roll to stbd, +pitch bow up, +yaw bow to starboard\n"
              "  CFD  : +X aft, +Y to stbd, +Z up;\n"
              "       : +roll to port, +pitch bow up, +yaw bow to port\n"
              " <ZEMA>  Selecting ZEMA coordinate convention\n"
              " Hit RETURN to continue...");
    // After QUIT both factors keep the fixture's values.
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.GRAVOUT, 9.81F);
    EXPECT_EQ(h.RHOOUT, 1025.0F);
    // The factors were recomputed all the same: sqrt(100/9.81) = 3.19275...
    EXPECT_NEAR(plots::output_scale_factors().time_scale, 3.192754, 1e-5);
}

TEST_F(Dialogues, NonPositiveFactorIsAskedAgainAndEarlierOnesStay) {
    // GRAVOUT gets 9.80665; RHOOUT refuses 0 and -1, then takes 1000; LENOUT is blank and keeps
    // 100; ANGOUT gets 57.29578; the last two lines answer the convention and the pause.
    const std::string out = run(OutputScaleDialogue, "9.80665\n0\n-1\n1000\n\n57.29578\n\n\n");
    // Each refusal is printed after its prompt, and the prompt repeats with the unchanged default,
    // so two errors give three RHOOUT prompts.
    EXPECT_TRUE(has(out, " Enter  RHOOUT : <1025.0>  ERROR - RHOOUT must be positive\n"
                         " Enter  RHOOUT : <1025.0>  ERROR - RHOOUT must be positive\n"
                         " Enter  RHOOUT : <1025.0> "));
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.GRAVOUT, 9.80665F);
    EXPECT_EQ(h.RHOOUT, 1000.0F);
    EXPECT_EQ(h.LENOUT, 100.0F);  // empty answer: the default
    EXPECT_EQ(h.ANGOUT, 57.29578F);
    // Rotation slots of the position factors now give degrees.
    EXPECT_EQ(plots::output_scale_factors().qnt_scale[0][3], 57.29578F);
}

// A factor that makes a scale of the tables vanish in single precision (LENOUT 1e-12: the
// moment scale 1025 9.81 1e-48) is refused with the reason and asked again; the factors
// before it stay. One that makes them overflow (LENOUT 1e12: the force scale 1e40) is
// taken, as SET_OUTPUT_SCALES takes it: each table refuses what it cannot hold.
TEST_F(Dialogues, FactorWhoseTablesWouldBeZerosIsAskedAgain) {
    // LENOUT refuses 1e-12 and then takes 50; the blanks keep RHOOUT and ANGOUT and answer the
    // convention and the pause.
    const std::string out = run(OutputScaleDialogue, "9.80665\n\n1e-12\n50\n\n\n\n");
    EXPECT_TRUE(has(out, " Enter  LENOUT : <100.00>  ERROR - Output scale factors refused: the moment scale "
                         "RHOOUT*GRAVOUT*LENOUT**4 is below the smallest single-precision number\n"
                         " Enter  LENOUT : <100.00> "))
        << out;
    const outfile::OutputHeader& h = outfile::output_header();
    EXPECT_EQ(h.GRAVOUT, 9.80665F);
    EXPECT_EQ(h.LENOUT, 50.0F);
    EXPECT_EQ(h.ANGOUT, 1.0F);
    // The two sets of the script command's test, typed in the menu.
    for (const char* answers : {"9806.65\n1.025e-6\n300000\n57.2958\n\n\n", "\n1025\n1e12\n\n\n\n"}) {
        const std::string taken = run(OutputScaleDialogue, answers);
        EXPECT_EQ(taken.find("refused"), std::string::npos) << taken;
    }
    // Because the second set left ANGOUT blank, the first set's 57.2958 remains.
    EXPECT_EQ(h.RHOOUT, 1025.0F);
    EXPECT_EQ(h.LENOUT, 1.0e12F);
    EXPECT_EQ(h.ANGOUT, 57.2958F);
}

// The defaults are shown in G13.5 and read as five digits; a RETURN keeps each factor as
// held, not as shown (9.80665 shows as 9.8066 or 9.8067, 57.29578 as 57.296).
TEST_F(Dialogues, ReturnKeepsEachFactorAsHeld) {
    // These values have more digits than the five that G13.5 shows, so any RETURN that reread the
    // shown text would change them.
    outfile::OutputHeader& h = outfile::output_header();
    h.GRAVOUT = 9.80665F;
    h.RHOOUT = 1025.9876F;
    h.LENOUT = 123.45678F;
    h.ANGOUT = 57.29578F;
    // The six blank lines answer the four factors, the convention and the pause.
    const std::string out = run(OutputScaleDialogue, "\n\n\n\n\n\n");
    EXPECT_TRUE(has(out, " Enter  ANGOUT : <57.296> ")) << out;
    EXPECT_EQ(h.GRAVOUT, 9.80665F);
    EXPECT_EQ(h.RHOOUT, 1025.9876F);
    EXPECT_EQ(h.LENOUT, 123.45678F);
    EXPECT_EQ(h.ANGOUT, 57.29578F);
    // A number typed is taken as typed.
    run(OutputScaleDialogue, "9.81\n\n\n57.3\n\n\n");
    EXPECT_EQ(h.GRAVOUT, 9.81F);
    EXPECT_EQ(h.RHOOUT, 1025.9876F);
    EXPECT_EQ(h.ANGOUT, 57.3F);
}

// conv_factor holds one sign per axis in the order X, Y, Z, roll, pitch, yaw; MODEL flips Y, Z,
// pitch and yaw against ZEMA, and CFD flips X, Y, roll and pitch.
TEST_F(Dialogues, ConventionAnswers) {
    struct Case {
        const char* answer;
        std::array<float, 6> before;
        std::array<float, 6> after;
        const char* line;
    };
    const std::array<float, 6> zema{1, 1, 1, 1, 1, 1};
    const std::array<float, 6> model{1, -1, -1, 1, -1, -1};
    const std::array<float, 6> cfd{-1, -1, 1, -1, -1, 1};
    // Each convention accepts more than its own name and any case; a blank answer keeps the
    // current convention, and an unknown word leaves the signs as they were.
    const Case cases[] = {
        {"model", zema, model, " Selecting MODEL coordinate convention\n"},
        {"ZDOWN", zema, model, " Selecting MODEL coordinate convention\n"},
        {"xaft", zema, cfd, " Selecting CFD coordinate convention\n"},
        {"ZUP", cfd, zema, " Selecting ZEMA coordinate convention\n"},
        {"", model, model, " Selecting MODEL coordinate convention\n"},  // the current one again
        {"", cfd, cfd, " Selecting CFD coordinate convention\n"},
        {"foo", cfd, cfd, " Unrecognized option : convention not changed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        plots::plot_state().conv_factor = c.before;
        // The extra empty line answers the RETURN pause.
        const std::string out = run(CNVFAC, (std::string(c.answer) + "\n\n").c_str());
        EXPECT_TRUE(has(out, c.line)) << out;
        EXPECT_EQ(plots::plot_state().conv_factor, c.after);
    }
    // This sign set matches none of the three conventions, so a blank answer reports the logic
    // error and offers ZEMA as the default.
    plots::plot_state().conv_factor = {-1, 1, -1, 1, 1, 1};
    EXPECT_TRUE(has(run(CNVFAC, "\n\n"), " LOGIC ERROR #3 in CNVFAC\n <ZEMA> "));
}

TEST_F(Dialogues, TrimOfACompleteRun) {
    record(1000, 1000);
    // The answers are y, 100 initial, 50 terminal, and blanks for the later questions.
    const std::string out = run(TrimStepsDialogue, "y\n100\n50\n\n\n\n");
    // h refers to the current record's store, so it also reflects the second run below.
    const outfile::TimeHistoryStore& h = stats::current_record().store;
    // The first step is 101 = 1 + 100; NSTEP, the last step in use, is 950 = 1000 - 50.
    EXPECT_EQ(h.first_step, 101);
    EXPECT_EQ(h.NSTEP, 950);
    EXPECT_TRUE(has(out, " The current data record has steps     1 to  1000\n\n"
                         " Do you want to trim the data record? (y/n) <no> "));
    EXPECT_TRUE(has(out, "   100 steps trimmed from beginning of time history\n"
                         "    50 steps trimmed from end of time history\n"));
    EXPECT_TRUE(has(out, "\n Set the number of time steps to skip at the begining and/or end of the\n"
                         " trimmed time record when computing statistics or creating histograms\n"));
    // The record of the list holds the new range.
    EXPECT_EQ(stats::record_list().records[0].store.first_step, 101);
    EXPECT_EQ(stats::record_list().records[0].store.NSTEP, 950);

    // Answering no the next time forgets the counts but keeps the range.
    const std::string again = run(TrimStepsDialogue, "n\n\n\n");
    EXPECT_TRUE(has(again, " but has been trimmed to steps      101 to   950\n\n"
                           " Do you want to re-trim the data record? (y/n) <no> "));
    EXPECT_EQ(plots::plot_state().trim_begin, 0);
    EXPECT_EQ(plots::plot_state().trim_end, 0);
    EXPECT_EQ(h.first_step, 101);
    EXPECT_EQ(h.NSTEP, 950);
}

TEST_F(Dialogues, AbortedRunLosesTheAbortTrimAtItsEnd) {
    // 1000 steps are read out of 2000 planned, which makes the run aborted.
    record(1000, 2000);
    const std::string out = run(TrimStepsDialogue, "y\n100\n50\n\n\n\n");
    // The end trim reported is 200 rather than the 50 typed, giving NSTEP = 1000 - 200 = 800.
    EXPECT_EQ(stats::current_record().store.NSTEP, 800);
    EXPECT_TRUE(has(out, "   200 steps trimmed from end of time history\n"));
}

TEST_F(Dialogues, AbortTrimNeverCutsIntoTheStepsKeptAtTheStart) {
    record(1000, 2000);
    // After 900 initial steps are trimmed, the end trim of the aborted run must leave NSTEP at or
    // above first step 901.
    run(TrimStepsDialogue, "y\n900\n0\n\n\n\n");
    const outfile::TimeHistoryStore& h = stats::current_record().store;
    EXPECT_EQ(h.first_step, 901);
    EXPECT_GE(h.NSTEP, h.first_step);
}

TEST_F(Dialogues, TooLongATrimIsRefusedOnceAndTheNextQuestionFollows) {
    record(1000, 1000);
    // The earlier count 10 becomes the offered default.
    plots::plot_state().trim_begin = 10;
    // 2000 is longer than the record and is refused once; the initial question is not asked again,
    // so 10 stays; -5 is refused and 20 is taken for the end.
    const std::string out = run(TrimStepsDialogue, "y\n2000\n-5\n20\n\n\n\n");
    EXPECT_TRUE(has(out, " Enter # of INITIAL  time steps to TRIM: <10>  ERROR - number of trimmed steps greater current"
                         " data record's   1000 steps\n Enter # of TERMINAL time steps to TRIM: <0> "
                         " ERROR - value cannot be negative\n Enter # of TERMINAL time steps to TRIM: <0> "));
    EXPECT_EQ(plots::plot_state().trim_begin, 10);
    EXPECT_EQ(plots::plot_state().trim_end, 20);
    // The first step is 11 = 1 + 10 and NSTEP is 980 = 1000 - 20.
    EXPECT_EQ(stats::current_record().store.first_step, 11);
    EXPECT_EQ(stats::current_record().store.NSTEP, 980);
}

TEST_F(Dialogues, TheLargestTerminalTrimIsRefusedWithTheInitialOne) {
    record(1000, 1000);
    // The largest int as the end trim fails the longer-than-record check, so no trim is applied.
    const std::string out = run(TrimStepsDialogue, "y\n5\n2147483647\n\n\n\n");
    EXPECT_TRUE(has(out, " Enter # of TERMINAL time steps to TRIM: <0>  ERROR - number of trimmed steps greater"));
    EXPECT_EQ(plots::plot_state().trim_end, 0);
    EXPECT_EQ(stats::current_record().store.NSTEP, 1000);
}

TEST_F(Dialogues, QuitDuringTheTrimKeepsTheRange) {
    record(1000, 1000);
    // QUIT at the terminal question keeps the initial count typed but trims nothing from the
    // range.
    run(TrimStepsDialogue, "y\n100\nQUIT\n");
    EXPECT_EQ(plots::plot_state().trim_begin, 100);
    EXPECT_EQ(stats::current_record().store.first_step, 1);
    EXPECT_EQ(stats::current_record().store.NSTEP, 1000);
}

TEST_F(Dialogues, SkipCounts) {
    record(1000, 1000);
    // The answer n skips trimming; at the initial skip -1 is refused and 30 is taken, then 40 is
    // taken for the end.
    const std::string out = run(TrimStepsDialogue, "n\n-1\n30\n40\n");
    EXPECT_TRUE(has(out, " time record when computing statistics or creating histograms\n"
                         " Enter # of INITIAL  time steps to SKIP: <0>  ERROR - value cannot be negative\n"));
    EXPECT_EQ(plots::plot_state().skip_begin, 30);
    EXPECT_EQ(plots::plot_state().skip_end, 40);
}

TEST_F(Dialogues, SkipCountsPastTheLimitAreAskedAgain) {
    // The statistics add one to the skip and sum both: the largest int would wrap.
    record(1000, 1000);
    // 2147483647 and 2000000000 both exceed the limit of 1000000000, so each is asked again,
    // followed by 30 and 40.
    const std::string out = run(TrimStepsDialogue, "n\n2147483647\n30\n2000000000\n40\n");
    EXPECT_TRUE(has(out, " Enter # of INITIAL  time steps to SKIP: <0>  ERR??? - Steps to skip must be at most "
                         "1000000000\n")) << out;
    EXPECT_TRUE(has(out, " Enter # of TERMINAL time steps to SKIP: <0>  ERR??? - Steps to skip must be at most "
                         "1000000000\n")) << out;
    EXPECT_EQ(plots::plot_state().skip_begin, 30);
    EXPECT_EQ(plots::plot_state().skip_end, 40);
}

// A count a script set past the five places of its question's default is shown whole, and a
// blank answer keeps it.
TEST_F(Dialogues, WideCountsAreOfferedWholeAndKept) {
    record(1000, 1000);
    // A count of seven digits is wider than the five-place default field.
    plots::plot_state().skip_begin = 1000000;
    plots::plot_state().skip_end = 99999;
    const std::string out = run(TrimStepsDialogue, "n\n\n\n");
    EXPECT_TRUE(has(out, " Enter # of INITIAL  time steps to SKIP: <1000000> ")) << out;
    EXPECT_TRUE(has(out, " Enter # of TERMINAL time steps to SKIP: <99999> ")) << out;
    EXPECT_EQ(plots::plot_state().skip_begin, 1000000);
    EXPECT_EQ(plots::plot_state().skip_end, 99999);
    // Option 0 is current, so answering 3 selects cubic fits, which asks for the window; the blank
    // answer keeps 250001.
    plots::plot_state().smooth_option = 0;
    plots::plot_state().smooth_window = 250001;
    const std::string smooth = run(SmoothingDialogue, "3\n\n");
    EXPECT_TRUE(has(smooth, " Enter smoothing window width (in time steps)=> <250001> ")) << smooth;
    EXPECT_EQ(plots::plot_state().smooth_window, 250001);
    // These are globals, so the usual values are restored for later tests.
    plots::plot_state().skip_begin = plots::plot_state().skip_end = 0;
    plots::plot_state().smooth_window = 11;
}

TEST_F(Dialogues, SmoothingAnswers) {
    struct Case {
        const char* answers;
        int option;
        int window;
        bool refused;
    };
    const Case cases[] = {
        {"2\n", 2, 11, false},        // accepted though not listed
        {"1\n", 1, 11, false},
        {"3\n\n", 3, 11, false},      // the window keeps its default
        {"3\n4\n5\n", 3, 5, true},    // 4 is refused, 5 accepted
        {"4\n-1\n0\n", 0, 11, true},  // 4 and -1 refused
        {"QUIT\n", 0, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        // Every row starts from option 0 and window 11, which its expected values assume.
        plots::plot_state().smooth_option = 0;
        plots::plot_state().smooth_window = 11;
        const std::string out = run(SmoothingDialogue, c.answers);
        EXPECT_EQ(plots::plot_state().smooth_option, c.option);
        EXPECT_EQ(plots::plot_state().smooth_window, c.window);
        EXPECT_EQ(has(out, " ERROR - illegal value"), c.refused) << out;
    }
    // One more run checks the whole menu text and the error for window 4, which is below the
    // minimum of 5.
    const std::string out = run(SmoothingDialogue, "3\n4\n5\n");
    EXPECT_TRUE(has(out, "\n Data Smoothing Options:\n  1 - Small window least-squares fits\n"
                         "  3 - Cubic polynomial fits over specified window\n  0 - No smoothing\n Select => <0> \n"
                         " Enter smoothing window width (in time steps)=> <11>  ERROR - illegal value, must be >=5\n"));
}

}  // namespace
}  // namespace zeview::shell
