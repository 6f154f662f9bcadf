// Values that their fixed fields did not hold, met on their way to a file: a file of a
// command that would hold one (asterisks, NaN, Infinity; written by the statement itself or
// in a text an internal write composed) is left as it was, and the command fails with a
// message naming the value, its field, the line and the file. A file written where it stands
// keeps what it was written and says so; the console and files outside any command are
// written as they were. A writer's line saying a file was written comes only for a file that
// lost nothing; a file written where it stands and opened step after step is named once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/command_files.hpp"
#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kTable = 44;
constexpr int kOther = 45;
const std::string kUsersLines = "the user's table\nline 2\n";

std::optional<std::string> text_at(const std::string& name) {
    if (!fs::exists(name)) return std::nullopt;
    return slurp(name);
}

void open_unit(int unit, const std::string& name, core::FilePosition at = core::FilePosition::AsIs) {
    ASSERT_EQ(core::open(unit, {name, core::FileStatus::Unknown, core::FileForm::Formatted, at}), 0) << name;
}

std::string lost_message(const std::string& value, const std::string& field, int line, const std::string& file,
                         bool finite = true) {
    return "\n ERR??? - The value " + value + (finite ? " is too wide" : " is not a finite number, in its") +
           (finite ? " for its field " : " field ") + field + " in line " + std::to_string(line) + " of " + file +
           "\n          " + file + " is left as it was\n";
}

struct LostCase {
    const char* what;
    std::function<void()> write;  // after a first line that fits
    std::string said;
};

TEST(FieldWatch, AFileThatLostAValueIsLeftAsItWasAndTheCommandFails) {
    const LostCase cases[] = {
        {"counts in I5", [] { core::write(kTable, "(a,3i5)", "n=", 2, 2, 100000); },
         lost_message("100000", "(i5)", 2, "t.txt")},
        {"a heading composed field by field",
         [] { core::write(kTable, "(a,a,a)", "Time   ", core::fmt("(f14.6)", -4.0e6), core::fmt("(f14.6)", 1666670.0)); },
         lost_message("-4.0000E+06", "(f14.6)", 2, "t.txt")},
        {"a composed line",
         [] { core::write_line(kTable, "   Time    " + core::fmt("(f9.3)", 45.5F) + core::fmt("(f9.3)", 1.0e5F)); },
         lost_message("1.0000E+05", "(f9.3)", 2, "t.txt")},
        {"a label of RTOLAB's", [] {
             std::string label(8, ' ');
             core::RTOLAB(INFINITY, label, 1e-8F);
             core::write_line(kTable, "Velocity of point (2.043e26," + label + ",4.087e25)");
         },
         lost_message("Infinity", "(f8.4)", 2, "t.txt", false)},
        {"Infinity in G", [] { core::write(kTable, "(g14.6)", static_cast<float>(INFINITY)); },
         lost_message("Infinity", "(g14.6)", 2, "t.txt", false)},
        {"NaN, list-directed", [] { core::write_list(kTable, 1.0, std::nan("")); },
         lost_message("NaN", "(*)", 2, "t.txt", false)},
        {"the third record of a statement", [] { core::write(kTable, "(i3)", 1, 2, 1000); },
         lost_message("1000", "(i3)", 4, "t.txt")},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.what);
        const InTempDir dir;
        spit("t.txt", kUsersLines);
        const long failures = core::failures_noted();
        core::UnitCapture unit6(6);
        {
            core::CommandFiles command;
            open_unit(kTable, "t.txt");
            open_unit(kOther, "other.txt");
            core::write_line(kTable, "first");
            c.write();
            core::write_line(kOther, "a table that fits");
            core::close(kOther);
            core::close(kTable);
        }
        EXPECT_EQ(unit6.text(), c.said);
        EXPECT_GT(core::failures_noted(), failures);
        EXPECT_EQ(text_at("t.txt"), kUsersLines);
        EXPECT_EQ(text_at("other.txt"), "a table that fits\n");  // the command's other files are its own
        EXPECT_EQ(dir.files(), (std::vector<std::string>{"other.txt", "t.txt"}));
    }
}

// An append names the line of the whole file; a unit left open is named when the command ends;
// a file lost in two units of one command is named once.
TEST(FieldWatch, TheLineIsTheFilesAndTheMessageComesOnce) {
    const InTempDir dir;
    spit("t.txt", kUsersLines);
    core::UnitCapture unit6(6);
    {
        core::CommandFiles command;
        open_unit(kTable, "t.txt", core::FilePosition::Append);
        core::write(kTable, "(i2)", 100);
        core::write(kTable, "(i1)", 10);
        EXPECT_EQ(unit6.text(), "");  // the file is not whole yet
    }
    EXPECT_EQ(unit6.text(), lost_message("100", "(i2)", 3, "t.txt"));
    EXPECT_EQ(text_at("t.txt"), kUsersLines);
    unit6.clear();
    {
        core::CommandFiles command;
        open_unit(kTable, "t.txt");
        core::write(kTable, "(i2)", 100);
        core::close(kTable);
        open_unit(kTable, "t.txt", core::FilePosition::Append);
        core::write(kTable, "(i1)", 10);
        core::close(kTable);
    }
    EXPECT_EQ(unit6.text(), lost_message("100", "(i2)", 1, "t.txt"));
    EXPECT_EQ(text_at("t.txt"), kUsersLines);
}

// What is not lost: asterisks and letters of a text, the console, a text lost in an earlier
// command, files outside any command; a file written where it stands keeps them and says so.
TEST(FieldWatch, WhatIsWrittenAsItWas) {
    const InTempDir dir;
    core::UnitCapture unit6(6);
    {
        core::CommandFiles command;
        const std::string stars = core::fmt("(i2)", 100);  // composed for the console
        core::write(6, "(a,i2)", "on the console: ", 100);
        open_unit(kTable, "t.txt");
        core::write(kTable, "(a)", " !************* Echo *************");
        core::write(kTable, "(a,f5.1)", "Infinity is a word here", 1.5);
        core::close(kTable);
    }
    {
        core::CommandFiles command;
        open_unit(kTable, "u.txt");
        core::write_line(kTable, "**");  // the stars the earlier command composed are its own
        core::close(kTable);
    }
    EXPECT_EQ(unit6.text(), "on the console: **\n");
    EXPECT_EQ(text_at("t.txt"), " !************* Echo *************\nInfinity is a word here  1.5\n");
    EXPECT_EQ(text_at("u.txt"), "**\n");
    // Outside any command a writer's file is its own affair.
    open_unit(kTable, "v.txt");
    core::write(kTable, "(i2)", 100);
    core::close(kTable);
    EXPECT_EQ(text_at("v.txt"), "**\n");
    EXPECT_EQ(unit6.text(), "on the console: **\n");
    // Written where it stands: kept as written, and said at once.
    const long failures = core::failures_noted();
    {
        core::CommandFiles command;
        const core::FilesInPlace in_place;
        open_unit(kTable, "w.txt");
        core::write(kTable, "(i2)", 100);
        core::write(kTable, "(i2)", 200);
        EXPECT_EQ(unit6.text(), "on the console: **\n\n ERR??? - The value 100 is too wide for its field (i2) in line 1 "
                                "of w.txt\n          w.txt is written where it stands and holds it as written\n");
        core::close(kTable);
    }
    EXPECT_GT(core::failures_noted(), failures);
    EXPECT_EQ(text_at("w.txt"), "**\n**\n");
}

// A table for the screen is judged as a file is: held back while it is written, then shown
// whole, or refused with the file's message (its line counted from the table's first) and
// nothing of it shown; what came before and after it stays in order. Outside a command the
// console is written as it was.
TEST(FieldWatch, ATableForTheScreenIsShownWholeOrRefusedAsAFileIs) {
    core::UnitCapture unit6(6);
    const long failures = core::failures_noted();
    {
        core::CommandFiles command;
        core::write_line(6, "before");
        core::ScreenTable table;
        core::write(6, "(a)", "Time History of a table");
        core::write(6, "(2f8.2)", 1.5, -2.25);
        EXPECT_TRUE(table.shown());
        core::write_line(6, "after");
    }
    EXPECT_EQ(unit6.text(), "before\nTime History of a table\n    1.50   -2.25\nafter\n");
    EXPECT_EQ(core::failures_noted(), failures);
    unit6.clear();
    {
        core::CommandFiles command;
        const std::string heading = core::fmt("(a,f14.6)", "Time   ", -4.0e6);  // composed before the table
        core::ScreenTable table;
        core::write(6, "(a)", "Time History of a table");
        core::write_line(6, heading);
        core::write(6, "(i5)", 100000);
        EXPECT_FALSE(table.shown());
        core::write_line(6, "after");
    }
    EXPECT_EQ(unit6.text(), "\n ERR??? - The value -4.0000E+06 is too wide for its field (f14.6) in line 2 of the table for "
                            "the screen\n          nothing of it is shown\nafter\n");
    EXPECT_GT(core::failures_noted(), failures);
    unit6.clear();
    {
        core::ScreenTable outside;  // no command: the console as it was
        core::write(6, "(i2)", 100);
        EXPECT_TRUE(outside.shown());
    }
    EXPECT_EQ(unit6.text(), "**\n");
}

// The writer's success line: said for the file written whole, not for the one left as it
// was, nor for one written where it stands that lost a value; said again in the next command.
TEST(FieldWatch, TheSuccessLineComesOnlyForAFileWritten) {
    const InTempDir dir;
    spit("t.txt", kUsersLines);
    core::UnitCapture unit6(6);
    const auto done = [](const std::string& file) { core::say_written(file, "(1x,2a)", "Table written to ", file); };
    {
        core::CommandFiles command;
        open_unit(kTable, "t.txt");
        open_unit(kOther, "other.txt");
        core::write(kTable, "(i2)", 100);
        core::write(kOther, "(i3)", 100);
        done("t.txt");  // before the close as after it
        core::close(kTable);
        core::close(kOther);
        done("t.txt");
        done("./other.txt");
    }
    EXPECT_EQ(unit6.text(), lost_message("100", "(i2)", 1, "t.txt") + " Table written to ./other.txt\n");
    unit6.clear();
    {
        core::CommandFiles command;
        {
            const core::FilesInPlace in_place;
            open_unit(kTable, "w.txt");
            core::write(kTable, "(i2)", 100);
            core::close(kTable);
        }
        done("w.txt");
    }
    EXPECT_EQ(unit6.text(), "\n ERR??? - The value 100 is too wide for its field (i2) in line 1 of w.txt\n"
                            "          w.txt is written where it stands and holds it as written\n");
    unit6.clear();
    {
        core::CommandFiles command;
        open_unit(kTable, "t.txt");
        core::write(kTable, "(i3)", 100);
        core::close(kTable);
        done("t.txt");
    }
    EXPECT_EQ(unit6.text(), " Table written to t.txt\n");
    EXPECT_EQ(text_at("t.txt"), "100\n");
}

// A file written where it stands and opened again at every step, losing a value at each:
// named once in a command, at its first line that lost one; once more in the next command.
TEST(FieldWatch, AFileOpenedStepByStepIsNamedOncePerCommand) {
    const InTempDir dir;
    core::UnitCapture unit6(6);
    const std::string once = "\n ERR??? - The value 100 is too wide for its field (i2) in line 2 of s.txt\n"
                             "          s.txt is written where it stands and holds it as written\n";
    for (int command_no = 0; command_no < 2; ++command_no) {
        std::filesystem::remove("s.txt");
        unit6.clear();
        const long failures = core::failures_noted();
        {
            core::CommandFiles command;
            const core::FilesInPlace in_place;
            for (int step = 0; step < 5; ++step) {
                open_unit(kTable, "s.txt", core::FilePosition::Append);
                core::write(kTable, "(i2)", step == 0 ? 10 : 100);
                core::close(kTable);
            }
        }
        EXPECT_EQ(unit6.text(), once);
        EXPECT_GT(core::failures_noted(), failures);
        EXPECT_EQ(text_at("s.txt"), "10\n**\n**\n**\n**\n");
    }
}

}  // namespace
}  // namespace zeview::testing
