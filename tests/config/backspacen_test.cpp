// BACKSPACEN: stepping back over the lines that hold the last values read.
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "config/echo_unit.hpp"

using namespace zeview;
using namespace zeview::config;

TEST(BACKSPACEN, StepsBackOverWholeLinesOfNumbers) {
    struct Case {
        const char* what;
        int n;
        const char* lands_on;
    };
    // A read of five values takes three from "1 2 3" and two from "4 5".
    const Case cases[] = {
        {"nothing to step over", 0, "after"},
        {"negative count", -3, "after"},
        {"two numbers: the last line alone holds them", 2, "4 5"},
        {"five numbers: both lines", 5, "1 2 3"},
        {"four numbers: a line counts whole", 4, "1 2 3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::EchoUnit echo(23, "title\n1 2 3\n4 5\nafter\n");
        int a[5];
        std::string title;
        core::read_line(echo.unit(), title);
        ASSERT_EQ(core::read(echo.unit(), a[0], a[1], a[2], a[3], a[4]), 0);
        BACKSPACEN(k.n, echo.unit());
        EXPECT_EQ(echo.next_line(), k.lands_on);
    }
}

TEST(BACKSPACEN, LinesWithoutNumbersCountNone) {
    // Blank lines inside a read, and a line of text before the values stepped over.
    test::EchoUnit echo(23, "5 6\nNONE\n7 8\n\n9\nafter\n");
    std::string line;
    core::read_line(echo.unit(), line);
    core::read_line(echo.unit(), line);
    int a[3];
    ASSERT_EQ(core::read(echo.unit(), a[0], a[1], a[2]), 0);
    BACKSPACEN(3, echo.unit());
    EXPECT_EQ(echo.next_line(), "7 8");
    BACKSPACEN(4, echo.unit());  // "NONE" counts none: on to the line before it
    EXPECT_EQ(echo.next_line(), "5 6");
}

// The list read takes numbers past column 256, so stepping back counts them too: the read
// took 5 and 6 from the wide line, and the last two values (6 and 2) begin on it.
TEST(BACKSPACEN, CountsNumbersPastColumn256) {
    const std::string wide = std::string(256, ' ') + "5 6";
    test::EchoUnit echo(23, "1\n" + wide + "\n2\nafter\n");
    int a[4];
    ASSERT_EQ(core::read(echo.unit(), a[0], a[1], a[2], a[3]), 0);
    ASSERT_EQ(a[2], 6);
    BACKSPACEN(2, echo.unit());
    EXPECT_EQ(echo.next_line(), wide);
}
