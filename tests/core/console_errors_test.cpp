// Error messages: which texts are error messages, and that only the program's own texts make
// one (a format's literals, a literal or catalogued error among the items, an error line),
// never what a user typed or a file held.
#include <gtest/gtest.h>

#include <functional>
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

constexpr ErrorText kCatalogued{" ERR??? - A catalogued error"};

// Each write on the console notes a failure or not by the program's own text alone: the same
// words from the user's data (a label, a file name, an echo) never do.
TEST(ConsoleErrors, OnlyTheProgramsOwnTextMakesAnError) {
    const std::string user_err = "ERR_heave";
    const std::string user_logic = "LOGIC ERROR";
    const std::string composed = " ERROR - composed for " + user_err;
    struct Row {
        const char* what;
        std::function<void()> write;
        bool noted;
    };
    const Row rows[] = {
        {"a format's literal", [] { write(6, "(/' ERROR - ',a,' cannot be run')", "PLOT_X"); }, true},
        {"a literal after an item of blanks", [] { write(6, "(a,'ERR476 - peaks')", std::string("  ")); }, true},
        {"a literal among the items", [] { write(6, "(1x,a,i5)", "ERROR - Illegal range", 3); }, true},
        {"a catalogued error among the items", [] { write(6, "(a,i5)", kCatalogued, 3); }, true},
        {"an error line", [&] { error_line(6, composed); }, true},
        {"an error line to a file unit", [&] { error_line(40, composed); }, true},
        {"a list-directed literal", [] { write_list(6, "LOGIC ERROR in X: n=", 3); }, true},
        {"a table row of the user's label", [&] { write(6, "(a,1x,f8.3)", user_err, 1.0F); }, false},
        {"an echo of the user's text", [&] { write(6, "(1x,2a)", "Reading ZEVIEW script file : ", user_logic); }, false},
        {"the user's text after a literal word", [&] { write(6, "('LOGIC ',a)", std::string("ERROR")); }, false},
        {"a list-directed user's text", [&] { write_list(6, user_logic, 3); }, false},
        {"a line as it stands", [&] { write_line(6, composed); }, false},
        {"a text as it stands", [&] { write_text(6, composed); }, false},
        {"a warning", [] { write(6, "(' WRN123 - LOGIC ERROR suspected')"); }, false},
        {"no display", [] { write(6, "(a)", " ERROR opening graphics - plots not available"); }, false},
        {"a format's literal on a file unit", [] { write(40, "(' ERROR - a heading of a table')"); }, false},
    };
    UnitCapture cap(6);
    OpenRequest how;
    how.status = FileStatus::Scratch;
    ASSERT_EQ(open(40, how), IO_OK);
    for (const Row& r : rows) {
        const long before = failures_noted();
        r.write();
        EXPECT_EQ(failures_noted() > before, r.noted) << r.what;
    }
    close(40);
}

}  // namespace
}  // namespace zeview::core
