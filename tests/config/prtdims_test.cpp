// The version line, the table of program dimensions and the two parameter defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/version.hpp"
#include "core/fio.hpp"

namespace zeview::config {
namespace {

// Counts newline characters only, so each line that PRTDIMS writes counts once.
int count_lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(PRTDIMS, ShortAndFullFormHaveTheirLines) {
    std::string brief, full;
    {
        // The capture collects what unit 6 receives while it lives; each block ends its capture
        // before the next one starts, so the short and full forms stay apart.
        core::UnitCapture cap(6);
        PRTDIMS(6, 0);
        brief = cap.text();
    }
    {
        core::UnitCapture cap(6);
        PRTDIMS(6, 1);
        full = cap.text();
    }
    EXPECT_EQ(count_lines(brief), 22);  // title, 19 entries, the second lines of MAXFEG and MAXMP
    EXPECT_EQ(count_lines(full), 37);
    // Cuts the short form after its second newline, leaving the title line and the first entry,
    // MAXDYN.
    EXPECT_EQ(brief.substr(0, brief.find('\n', brief.find('\n') + 1) + 1),
              " Program dimensions ...\n  MAXDYN =          3 : Max number of dynamic systems (ships)\n");
    EXPECT_NE(brief.find("  MAXMP  =        320 : Max number of matching surface panels\n"
                         "                        (MIXED source singularities only)\n"
                         "  MAXTP  =      10000 : Max number of total panels for hydrodynamics\n"
                         "  MXFIN  =        100 :"),
              std::string::npos);
    // The full form starts with an empty line, which the short form does not.
    EXPECT_EQ(full.substr(0, 1), "\n");
}

TEST(PRTVERSION, TitleThenVersionFromColumn21) {
    core::UnitCapture cap(6);
    // A title of blanks writes nothing before the version line; a title with text is written from
    // column 2 with its trailing blanks dropped, and the version line follows it.
    PRTVERSION(6, "   ");
    PRTVERSION(6, "ZEVIEW  ");
    EXPECT_EQ(cap.text(), std::string(20, ' ') + "VERSION 4.1.7 / April 28, 2022\n ZEVIEW\n" + std::string(20, ' ') +
                              "VERSION 4.1.7 / April 28, 2022\n");
}

TEST(DEFPRM2, DefaultsOnlyWhereNotPositive) {
    struct Case {
        int kind;
        float a, b, want_a, want_b;
    };
    // Each case holds kind, A, B and the expected pair. A positive value stays (1.5, and B = 4).
    // Zero or a negative value is replaced by the default: 0.75 for A, and 0.2 for B, or 10 for
    // kind 1.
    const Case cases[] = {{2, 0.0F, 0.0F, 0.75F, 0.2F}, {1, 0.0F, 0.0F, 0.75F, 10.0F}, {2, 1.5F, -1.0F, 1.5F, 0.2F},
                          {3, -2.0F, 4.0F, 0.75F, 4.0F}};
    for (const Case& c : cases) {
        float a = c.a, b = c.b;
        DEFPRM2(c.kind, a, b);
        EXPECT_EQ(a, c.want_a);
        EXPECT_EQ(b, c.want_b);
    }
}

}  // namespace
}  // namespace zeview::config
