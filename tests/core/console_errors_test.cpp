// Error messages on the console: which lines mark the command that wrote them failed, and
// that every way a line reaches unit 6 is watched.
#include <gtest/gtest.h>

#include <string>

#include "core/failures.hpp"
#include "core/fio.hpp"

namespace zeview::core {
namespace {

TEST(ConsoleErrors, ErrorMessagesAreToldFromTheOtherLines) {
    struct Row {
        const char* line;
        bool error;
    };
    const Row rows[] = {
        {" ERR495 - Too many steps skipped or trimmed in autocorrelation setup", true},
        {"ERR495 - Too many steps skipped or trimmed in histogram setup", true},
        {" ERROR - Invalid argument for SMOOTH_NPT command :3", true},
        {" ERRGZSTAB02 - ERROR re-opening GZ curve output file:", true},
        {" ERR??? - pipe.nn is read by this run: it is not written over", true},
        {" LOGIC ERROR in EnsembleStat : iqnt=   99", true},
        {"LOGIC error in TimeDataFilter", true},
        {" ERROR opening graphics - plots not available", false},  // the start of a run without a display
        {" ERROR opening graphics - plots not available   ", false},
        {" WRN345 - Logic error #2 in WLCRV", false},
        {" WRN123 - LOGIC ERROR suspected, value kept", false},
        {" WARNING - LOGIC error ignored", false},
        {" Time history of MOT written to file err.txt", false},
        {" Errors: none", false},
        {"", false},
        {"   ", false},
    };
    for (const Row& r : rows) EXPECT_EQ(is_error_message(r.line), r.error) << r.line;
}

TEST(ConsoleErrors, EveryWriteOnTheConsoleIsWatched) {
    UnitCapture cap(6);
    const long before = failures_noted();
    write_line(6, " Writing a table");
    write(6, "(1x,a,i5)", "Steps", 3);
    write_text(6, " Select option=>");
    EXPECT_EQ(failures_noted(), before);
    write(6, "(/' ERROR - ',a,' cannot be run')", "PLOT_X");  // the error on the second record
    EXPECT_EQ(failures_noted(), before + 1);
    write_line(6, "ERR476 - Not enough amplitude peaks");
    write_text(6, " LOGIC ERROR in X");
    EXPECT_EQ(failures_noted(), before + 3);
    // Other units are files, not the console.
    OpenRequest how;
    how.status = FileStatus::Scratch;
    ASSERT_EQ(open(40, how), IO_OK);
    write_line(40, " ERROR - a line of a table");
    close(40);
    EXPECT_EQ(failures_noted(), before + 3);
}

}  // namespace
}  // namespace zeview::core
