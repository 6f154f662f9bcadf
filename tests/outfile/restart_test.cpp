// Parts of a restarted run read one after the other: joined into one record when the
// second continues the first, with the overlap taken from the earlier part and a gap
// filled with zeros and interpolated times; the cases never offered for joining.
//
// Each part is a generated file whose values are the analytic sinusoids of the generator
// (output units) plus the part's bias, so a step shows which part it came from. Expected
// values: analytic() plus the bias, divided by L = 100 m (positions); times
// (TINIT + (i-1) DTH_PART) sqrt(g/L) with g = 9.80665 m/s^2.
#include <cmath>

#include "config/config.hpp"
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

namespace {

constexpr double DTH_PART = 0.5;  // seconds
const double TS_PART = std::sqrt(9.80665 / 100.0);

ReadResult read_part(const std::string& path, int restart, std::string answers = "") {
    ReadResult r;
    core::UnitFeed feed(std::move(answers));
    core::UnitCapture cap(6);
    shell::LoadOutputFile(path, 0, 0.0F, restart, 3, r.status);
    r.out = cap.text();
    return r;
}

// Part of a free-motion run writing steps first..last of `planned`.
OutPlan part(int planned, int first, int irst, double bias) {
    OutPlan s;
    s.nstep = planned;
    s.first_step = first;
    s.irst = irst;
    s.bias = bias;
    s.dth = static_cast<float>(DTH_PART);
    return s;
}

// Steps 1-300 (bias 0) and 401-1000 (bias 1000), the two files of a restarted run in
// `dir`; the first read with the restart switch 1.
void read_first_of_parts_with_a_gap(const TempDir& dir) {
    fresh_state();
    write_output_file(dir.file("part1.out"), part(300, 1, 0, 0.0));
    write_output_file(dir.file("part2.out"), part(1000, 401, 2, 1000.0));
    ASSERT_EQ(read_part(dir.file("part1.out"), 1).status, 0);
}

// Surge of step i as the part with `bias` wrote it, non-dimensional.
double surge(int i, double bias) { return (analytic(Qty::P, 1, 0, 1, (i - 1) * DTH_PART) + bias) / 100.0; }

const outfile::TimeHistoryStore& store() { return current_store(); }

}  // namespace

// Steps 1-500, then a restarted part 401-1000: joined on the answer C, step 401 from
// the first part and 402 on from the second.
TEST(RestartedRuns, OverlappingPartsJoinIntoOneRecord) {
    fresh_state();
    TempDir dir;
    write_output_file(dir.file("part1.out"), part(500, 1, 0, 0.0));
    write_output_file(dir.file("part2.out"), part(1000, 401, 2, 1000.0));
    ReadResult r = read_part(dir.file("part1.out"), -1);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(current_store().NSTEP, 500);

    r = read_part(dir.file("part2.out"), -1, "C\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" Time steps    401 through   1000 read from ZEMA output file \n"
                         " \n"
                         " The previously read data was for steps      1 through    500,\n"
                         " so these could be for multiple parts of a restarted ZEMA run\n"
                         " Do you wish to try and combine the output histories or just use the last one?\n"
                         " NOTE that the code cannot guarantee that the files are indeed part\n"
                         "      of the same run or even for the same configuration\n"
                         " \n"
                         " Enter C to COMBINE or L to use LAST => <L> "  // the prompt keeps the line
                         " \n"
                         " The combined history runs from step      1 through   1000\n"
                         " \n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("gap"), std::string::npos);
    EXPECT_EQ(current_store().first_step, 1);
    EXPECT_EQ(current_store().NSTEP, 1000);
    EXPECT_EQ(current_store().first_step_read, 1);
    EXPECT_EQ(stats::record_list().nrec, 1);  // the joined record replaces the first part
    for (const int i : {1, 250, 400, 401}) {
        EXPECT_NEAR(store().cg_position[static_cast<std::size_t>(i - 1)][0], surge(i, 0.0), 1e-6) << i;
    }
    for (const int i : {402, 500, 501, 1000}) {
        EXPECT_NEAR(store().cg_position[static_cast<std::size_t>(i - 1)][0], surge(i, 1000.0), 1e-5) << i;
    }
    for (const int i : {1, 401, 402, 1000}) {
        EXPECT_NEAR(store().step_time[static_cast<std::size_t>(i - 1)], (i - 1) * DTH_PART * TS_PART, 2e-5) << i;
    }
}

// Steps 1-300, then 401-1000: the gap 301-400 holds zeros, its times lie on the line
// between steps 300 and 401, which is the line of every step's time.
TEST(RestartedRuns, GapBetweenPartsIsReportedAndItsTimesInterpolated) {
    TempDir dir;
    read_first_of_parts_with_a_gap(dir);
    const ReadResult r = read_part(dir.file("part2.out"), 1);  // -restart: joins without asking
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Enter C to COMBINE"), std::string::npos);
    EXPECT_NE(r.out.find(" \n The combined history runs from step      1 through   1000\n"
                         " but includes a gap from step    301 to    400\n"
                         " Data for these time steps will be set to zero\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(current_store().first_step, 1);
    EXPECT_NEAR(store().cg_position[299][0], surge(300, 0.0), 1e-6);
    EXPECT_NEAR(store().cg_position[400][0], surge(401, 1000.0), 1e-5);
    for (int g = 301; g <= 400; ++g) {
        const auto ix = static_cast<std::size_t>(g - 1);
        ASSERT_EQ(store().cg_position[ix], outfile::Vec6{}) << g;
        ASSERT_EQ(store().force_groups[ix][0], outfile::Vec6{}) << g;
        ASSERT_NEAR(store().step_time[ix], (g - 1) * DTH_PART * TS_PART, 2e-5) << g;
    }
}

// The first part held outside the ensemble (the ensemble was emptied after it) is joined
// all the same: it is handed to the reader, which keeps it for the joining.
TEST(RestartedRuns, PartHeldOutsideTheEnsembleJoins) {
    TempDir dir;
    read_first_of_parts_with_a_gap(dir);
    stats::FreeRecords();
    ASSERT_EQ(stats::record_list().nrec, 0);
    ASSERT_EQ(current_store().NSTEP, 300);
    const ReadResult r = read_part(dir.file("part2.out"), 1);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" The combined history runs from step      1 through   1000\n"), std::string::npos) << r.out;
    EXPECT_EQ(stats::record_list().nrec, 1);
    EXPECT_EQ(stats::record_list().records.size(), 1U);
    EXPECT_EQ(current_store().first_step, 1);
    EXPECT_NEAR(store().cg_position[299][0], surge(300, 0.0), 1e-6);
    EXPECT_NEAR(store().cg_position[400][0], surge(401, 1000.0), 1e-5);
}

// The histories of the record in use are released by the reader, before it allocates the
// file's, when they are handed over and the file cannot continue them; a record of a list
// keeps its histories.
TEST(RestartedRuns, HandedOverHistoriesGoWhenTheFileCannotContinueThem) {
    struct Case {
        const char* what;
        int irst;      // restart flag of the file read
        bool release;  // the record in use is handed over
        bool kept;
    };
    const Case cases[] = {
        {"handed over, not a restart", 0, true, false},
        {"handed over, a later part", 2, true, true},
        {"of a list, not a restart", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        TempDir dir;
        write_output_file(dir.file("part.out"), part(1000, 401, c.irst, 0.0));
        outfile::TimeHistoryStore old;
        old.step_time.assign(500, 1.0F);
        old.cg_position.assign(500, outfile::Vec6{});
        const outfile::PreviousRecord prev{1, 500, 2, 0, 0, &old, c.release};
        outfile::TimeHistoryStore st;
        const ReaderResult r = read_with_reader(dir.file("part.out"), prev, st, 0);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(r.histories);
        EXPECT_EQ(r.combined, 0);  // restart switch 0: never joined
        EXPECT_EQ(old.step_time.size(), c.kept ? 500U : 0U);
        EXPECT_EQ(old.cg_position.size(), c.kept ? 500U : 0U);
        EXPECT_EQ(st.first_step, 401);
        EXPECT_EQ(st.NSTEP, 1000);
    }
}

namespace {

struct NoJoin {
    const char* what;
    OutPlan first, second;
    int restart;
    const char* answers;
    bool asked;
    int first_step;  // of the record afterwards
};

OutPlan forced(OutPlan s) {
    s.motype = 0;
    return s;
}

OutPlan with_cuts(OutPlan s) {
    s.nbca = 2;
    s.ivm = 1;
    return s;
}

}  // namespace

// The second part stands alone: steps before its first stay zero.
TEST(RestartedRuns, CasesNotJoined) {
    const NoJoin cases[] = {
        {"answer L", part(500, 1, 0, 0.0), part(1000, 401, 2, 9.0), -1, "L\n", true, 401},
        {"empty answer takes L", part(500, 1, 0, 0.0), part(1000, 401, 2, 9.0), -1, "\n", true, 401},
        {"quit at the prompt", part(500, 1, 0, 0.0), part(1000, 401, 2, 9.0), -1, "QUIT\n", true, 401},
        {"switch 0 (-ensemble) never asks", part(500, 1, 0, 0.0), part(1000, 401, 2, 9.0), 0, "", false, 401},
        {"restart flag 1", part(500, 1, 0, 0.0), part(1000, 401, 1, 9.0), 1, "", false, 401},
        {"not a restart", part(500, 1, 0, 0.0), part(1000, 401, 0, 9.0), 1, "", false, 401},
        {"ends before the record", part(500, 1, 0, 0.0), part(450, 401, 2, 9.0), 1, "", false, 401},
        {"ends with the record", part(500, 1, 0, 0.0), part(500, 401, 2, 9.0), 1, "", false, 401},
        {"forced motion", forced(part(500, 1, 0, 0.0)), forced(part(1000, 401, 2, 9.0)), 1, "", false, 401},
        {"other cut planes", part(500, 1, 0, 0.0), with_cuts(part(1000, 401, 2, 9.0)), 1, "", false, 401},
    };
    for (const NoJoin& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        TempDir dir;
        write_output_file(dir.file("part1.out"), c.first);
        write_output_file(dir.file("part2.out"), c.second);
        ASSERT_EQ(read_part(dir.file("part1.out"), c.restart).status, 0);
        const ReadResult r = read_part(dir.file("part2.out"), c.restart, c.answers);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("Enter C to COMBINE") != std::string::npos, c.asked) << r.out;
        EXPECT_EQ(r.out.find("combined history"), std::string::npos);
        EXPECT_EQ(current_store().first_step, c.first_step);
        EXPECT_EQ(store().cg_position[399], outfile::Vec6{});
        EXPECT_EQ(store().step_time[0], 0.0F);
        EXPECT_NEAR(store().cg_position[400][0], surge(401, 9.0), 1e-6);
    }
}

}  // namespace zeview::testing
