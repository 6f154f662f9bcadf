// The step range in use after a read: trimming of incomplete runs (WRN500), trims that
// would leave nothing (WRN501) and the transient skip. Expected ranges worked by hand from
// the trim counts; message texts as the system writes them.
#include <gtest/gtest.h>

#include <string>

#include "core/fio.hpp"
#include "outfile/after_read_state.hpp"

namespace zeview::outfile {
namespace {

const std::string kWrn500_200 =
    " WRN500 - Last   200 time steps trimmed from incomplete ZEMA run\n"
    "          Use menu option 11 or script command SET_TRIM_ABORT 0 to restore\n"
    "          these steps or re-trim the record\n";
const std::string kWrn501 = " WRN501 - Specified trimming would elminate time history\n";

struct TrimCase {
    const char* what;
    int first_read, last_read, planned;  // steps read and the steps the run was set up for
    int trim_begin, trim_end, trim_abort;
    int want_first, want_nstep;
    std::string out;
};

const TrimCase kTrims[] = {
    // what                              read         plan  begin end  abort  first nstep message
    {"aborted run loses 200 steps",      1, 1000,     2000, 0,    0,   200,   1,    800,  kWrn500_200},
    {"terminal trim not below abort",    1, 1000,     2000, 0,    300, 200,   1,    700,  ""},
    {"abort count 0 keeps the steps",    1, 1000,     2000, 0,    0,   0,     1,    1000, ""},
    {"complete run untouched",           1, 1000,     1000, 0,    0,   200,   1,    1000, ""},
    {"both ends trimmed",                1, 1000,     1000, 100,  50,  200,   101,  950,  ""},
    {"trims overlap",                    1, 1000,     1000, 600,  500, 200,   601,  1000, kWrn501},
    {"initial trim past the end",        1, 1000,     1000, 2000, 0,   200,   1000, 1000, kWrn501},
    {"later part, trims too long",       1001, 2000,  2000, 600,  400, 200,   1601, 2000, kWrn501},
    {"later part, one step left",        1001, 2000,  2000, 500,  499, 200,   1501, 1501, ""},
    {"short aborted run: both messages", 1, 150,      2000, 0,    0,   200,   1,    150,  kWrn500_200 + kWrn501},
};

TEST(WorkAfterRead, TrimsTheStepRangeInUse) {
    for (const TrimCase& c : kTrims) {
        SCOPED_TRACE(c.what);
        test::reset_state();
        test::time_history_record(c.first_read, c.last_read, c.planned);
        plots::PlotState& ps = plots::plot_state();
        ps.trim_begin = c.trim_begin;
        ps.trim_end = c.trim_end;
        ps.trim_abort = c.trim_abort;
        core::UnitCapture cap(6);
        test::after_read(0, 0, 3);
        const TimeHistoryStore& h = stats::current_record().store;
        EXPECT_EQ(cap.text(), c.out);
        EXPECT_EQ(h.first_step_read, c.first_read);
        EXPECT_EQ(h.last_step_read, c.last_read);
        EXPECT_EQ(h.first_step, c.want_first);
        EXPECT_EQ(h.NSTEP, c.want_nstep);
        EXPECT_EQ(plots::run_mode_state().run_step, c.want_first);
        // The record of the list holds the range in use.
        ASSERT_EQ(stats::record_list().nrec, 1);
        EXPECT_EQ(stats::record_list().records[0].store.first_step, c.want_first);
        EXPECT_EQ(stats::record_list().records[0].store.NSTEP, c.want_nstep);
    }
}

struct SkipCase {
    const char* what;
    int request, skip_default, want;
};

const SkipCase kSkips[] = {
    {"no request: the reader's default", -1, 300, 300},
    {"request within the record", 100, 300, 100},
    {"request equal to NSTEP kept", 800, 300, 800},
    {"request past NSTEP", 5000, 300, 799},
};

TEST(WorkAfterRead, TransientSkipFromRequestOrDefault) {
    for (const SkipCase& c : kSkips) {
        SCOPED_TRACE(c.what);
        test::reset_state();
        test::time_history_record(1, 1000, 2000);  // 800 steps in use after WRN500
        plots::plot_state().skip_begin_request = c.request;
        core::UnitCapture cap(6);
        test::after_read(c.skip_default, 0, 3);
        EXPECT_EQ(stats::current_record().store.NSTEP, 800);
        EXPECT_EQ(plots::plot_state().skip_begin, c.want);
    }
}

}  // namespace
}  // namespace zeview::outfile
