// The files a command writes: a file found keeps what it held and a new name stays free until
// the command ends well; then the name holds what was written. Nothing else is left in the
// folder (no sibling), whatever the end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/command_files.hpp"
#include "core/failures.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kCmdUnit = 43;
const std::string kFound = "the user's table\n";
const char* const kName = "t.txt";

// What the name holds; nullopt when nothing is there.
std::optional<std::string> held(const std::string& name) {
    if (!fs::exists(name)) return std::nullopt;
    return slurp(name);
}

enum class Open { FromStart, Append, Replace };
enum class Close { Keep, Drop, LeaveOpen };

int open_table(Open how, const std::string& name) {
    int st = 0;
    if (how == Open::Replace) return core::open(kCmdUnit, {name, core::FileStatus::Replace});
    core::OPNAUX(kCmdUnit, name, how == Open::Append ? 0 : 1, st);
    return st;
}

struct CommandCase {
    const char* what;
    std::optional<std::string> before;  // nullopt: a new name
    Open open;
    const char* text;                   // written, nullptr: nothing
    Close close;
    bool ok;
    std::optional<std::string> after;
};

TEST(CommandFiles, TheNameChangesOnlyWhenTheCommandEndsWell) {
    const std::string found = kFound;
    const std::string fresh = "new row\n";
    const CommandCase cases[] = {
        {"found, written from the start", found, Open::FromStart, "new row", Close::Keep, true, fresh},
        {"found, written from the start, failed", found, Open::FromStart, "new row", Close::Keep, false, found},
        {"found, appended to", found, Open::Append, "new row", Close::Keep, true, found + fresh},
        {"found, appended to, failed", found, Open::Append, "new row", Close::Keep, false, found},
        {"found, replaced", found, Open::Replace, "new row", Close::Keep, true, fresh},
        {"found, replaced, failed", found, Open::Replace, "new row", Close::Keep, false, found},
        {"found, replaced with nothing", found, Open::Replace, nullptr, Close::Keep, true, ""},
        {"found, opened and not written", found, Open::FromStart, nullptr, Close::Keep, true, found},
        {"found, written and dropped", found, Open::FromStart, "new row", Close::Drop, true, found},
        {"found, appended to and dropped", found, Open::Append, "new row", Close::Drop, true, found},
        {"new name", std::nullopt, Open::FromStart, "new row", Close::Keep, true, fresh},
        {"new name, failed", std::nullopt, Open::FromStart, "new row", Close::Keep, false, std::nullopt},
        {"new name, dropped", std::nullopt, Open::FromStart, "new row", Close::Drop, true, std::nullopt},
        {"new name, not written", std::nullopt, Open::FromStart, nullptr, Close::Keep, true, ""},
        {"new name, not written, failed", std::nullopt, Open::Append, nullptr, Close::Keep, false, std::nullopt},
        {"found, left open", found, Open::FromStart, "new row", Close::LeaveOpen, true, fresh},
        {"found, left open, failed", found, Open::FromStart, "new row", Close::LeaveOpen, false, found},
        {"new name, left open, failed", std::nullopt, Open::FromStart, "new row", Close::LeaveOpen, false, std::nullopt},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        const InTempDir dir;
        if (c.before) spit(kName, *c.before);
        core::CommandFiles command;
        ASSERT_EQ(open_table(c.open, kName), 0);
        if (c.text != nullptr) core::write_line(kCmdUnit, c.text);
        if (c.close != Close::LeaveOpen) core::close(kCmdUnit, c.close == Close::Drop);
        core::flush_all();
        EXPECT_EQ(held(kName), c.before) << "before the command's end";
        command.end(c.ok);
        EXPECT_EQ(held(kName), c.after);
        // A unit left open by a command that failed is closed with it.
        EXPECT_EQ(core::is_open(kCmdUnit), c.close == Close::LeaveOpen && c.ok);
        core::close(kCmdUnit);
        const std::vector<std::string> names = c.after ? std::vector<std::string>{kName} : std::vector<std::string>{};
        EXPECT_EQ(dir.files(), names);
    }
}

// A unit a command leaves open goes on writing after the command, into the placed file.
TEST(CommandFiles, AUnitLeftOpenWritesOnInThePlacedFile) {
    const InTempDir dir;
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::FromStart, kName), 0);
        core::write_line(kCmdUnit, "first");
    }
    core::write_line(kCmdUnit, "second");
    core::close(kCmdUnit);
    EXPECT_EQ(held(kName), "first\nsecond\n");
    EXPECT_EQ(dir.files(), std::vector<std::string>{kName});
}

// A name written, closed and opened again in one command is one file; a second command
// appends to what the first placed.
TEST(CommandFiles, ANameOpenedAgainIsTheFileWrittenSoFar) {
    const InTempDir dir;
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::FromStart, kName), 0);
        core::write_line(kCmdUnit, "header");
        core::close(kCmdUnit);
        // Every test of existence finds it, under any spelling, though the name is free yet.
        EXPECT_EQ(held(kName), std::nullopt);
        EXPECT_TRUE(core::file_exists(kName));
        EXPECT_TRUE(core::FEXIST("./t.txt   "));
        EXPECT_FALSE(core::file_exists("u.txt"));
        ASSERT_EQ(open_table(Open::Append, "./t.txt"), 0);
        core::write_line(kCmdUnit, "rows");
        core::close(kCmdUnit);
        EXPECT_EQ(held(kName), std::nullopt);
        // Read back in the command: what it wrote.
        ASSERT_EQ(core::open(kCmdUnit, {kName, core::FileStatus::Old, core::FileForm::Formatted,
                                        core::FilePosition::Rewind, core::FileAction::Read}),
                  0);
        std::string line;
        EXPECT_EQ(core::read_line(kCmdUnit, line), 0);
        EXPECT_EQ(line, "header");
        core::close(kCmdUnit);
        command.end(true);
    }
    EXPECT_EQ(held(kName), "header\nrows\n");
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::Append, kName), 0);
        core::write_line(kCmdUnit, "more");
        core::close(kCmdUnit);
        command.end(true);
    }
    EXPECT_EQ(held(kName), "header\nrows\nmore\n");
    // Dropping the name by its own name drops what the command wrote.
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::FromStart, kName), 0);
        core::write_line(kCmdUnit, "other");
        core::close(kCmdUnit);
        EXPECT_TRUE(core::discard_created(kName));
        command.end(true);
    }
    // A new name a failed command wrote is not there, before its end or after.
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::FromStart, "u.txt"), 0);
        core::write_line(kCmdUnit, "other");
        core::close(kCmdUnit);
        EXPECT_TRUE(core::file_exists("u.txt"));
        command.end(false);
        EXPECT_FALSE(core::file_exists("u.txt"));
    }
    EXPECT_EQ(held(kName), "header\nrows\nmore\n");
    EXPECT_EQ(dir.files(), std::vector<std::string>{kName});
}

// The end of input leaving a question unanswered while the unit was open (a dialogue cut
// short after its file name) keeps the name as it was, though the command goes on; after
// the close it does not, nor does another failure the writer goes on from.
TEST(CommandFiles, AQuestionTheInputEndedWhileTheUnitIsOpenKeepsTheName) {
    const InTempDir dir;
    spit(kName, kFound);
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::FromStart, kName), 0);
        core::write_line(kCmdUnit, "header");
        core::note_unanswered();
        core::close(kCmdUnit);
    }
    EXPECT_EQ(held(kName), kFound);
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::FromStart, kName), 0);
        core::write_line(kCmdUnit, "table");
        core::note_failure();
        core::close(kCmdUnit);
        core::note_unanswered();
    }
    EXPECT_EQ(held(kName), "table\n");
    EXPECT_EQ(dir.files(), std::vector<std::string>{kName});
}

// A command inside another (a script run from a menu item) places its files at its own end.
TEST(CommandFiles, AnInnerCommandPlacesItsFilesAtItsOwnEnd) {
    const InTempDir dir;
    core::CommandFiles item;
    {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::FromStart, kName), 0);
        core::write_line(kCmdUnit, "table");
        core::close(kCmdUnit);
        command.end(true);
    }
    EXPECT_EQ(held(kName), "table\n");
    ASSERT_EQ(open_table(Open::FromStart, "u.txt"), 0);
    core::write_line(kCmdUnit, "cut");
    core::close(kCmdUnit);
    item.end(false);
    EXPECT_EQ(held(kName), "table\n");
    EXPECT_EQ(dir.files(), std::vector<std::string>{kName});
}

// A fatal stop inside a command (an exception leaving it) fails the command.
TEST(CommandFiles, AStopInsideACommandKeepsTheName) {
    const InTempDir dir;
    spit(kName, kFound);
    try {
        core::CommandFiles command;
        ASSERT_EQ(open_table(Open::Append, kName), 0);
        core::write_line(kCmdUnit, "half a table");
        core::STOPRUN(1, "");
    } catch (const core::RunStop&) {
    }
    EXPECT_EQ(held(kName), kFound);
    EXPECT_EQ(dir.files(), std::vector<std::string>{kName});
}

// Files written record by record by a run that keeps them when it stops part way, and
// files opened as files that must be there, are written where they stand.
TEST(CommandFiles, FilesInPlaceAndOldFilesAreWrittenWhereTheyStand) {
    const InTempDir dir;
    spit(kName, kFound);
    spit("old.txt", kFound);
    core::CommandFiles command;
    {
        const core::FilesInPlace in_place;
        ASSERT_EQ(open_table(Open::FromStart, kName), 0);
        core::write_line(kCmdUnit, "step 1");
        core::close(kCmdUnit);
    }
    ASSERT_EQ(core::open(kCmdUnit, {"old.txt", core::FileStatus::Old, core::FileForm::Formatted,
                                    core::FilePosition::Append}),
              0);
    core::write_line(kCmdUnit, "added");
    core::close(kCmdUnit);
    EXPECT_EQ(held(kName), "step 1\n");
    EXPECT_EQ(held("old.txt"), kFound + "added\n");
    command.end(false);
    EXPECT_EQ(held(kName), "step 1\n");
    EXPECT_EQ(held("old.txt"), kFound + "added\n");
}

// The placed file keeps the mode of the file it replaced, through a link the file it names.
TEST(CommandFiles, ThePlacedFileKeepsTheModeAndTheLink) {
    const InTempDir dir;
    spit("real.txt", kFound);
    ASSERT_EQ(::chmod("real.txt", 0640), 0);
    fs::create_symlink("real.txt", kName);
    core::CommandFiles command;
    ASSERT_EQ(open_table(Open::Append, kName), 0);
    core::write_line(kCmdUnit, "row");
    core::close(kCmdUnit);
    command.end(true);
    EXPECT_TRUE(fs::is_symlink(kName));
    EXPECT_EQ(held("real.txt"), kFound + "row\n");
    struct stat st {};
    ASSERT_EQ(::stat("real.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"real.txt", kName}));
}

}  // namespace
}  // namespace zeview::testing
