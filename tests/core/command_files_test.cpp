// The files a command writes: a file found keeps what it held and a new name stays free until
// the command ends well; then the name holds what was written. Nothing else is left in the
// folder (no sibling), whatever the end.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "support/deadline.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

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

// A unit a command leaves open goes on writing after the command, into the placed file: a
// new one, or one with another link written over where it stands.
TEST(CommandFiles, AUnitLeftOpenWritesOnInThePlacedFile) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a second link" : "a new name");
        const InTempDir dir;
        if (linked) {
            spit(kName, kFound);
            fs::create_hard_link(kName, "t2.txt");
        }
        {
            core::CommandFiles command;
            ASSERT_EQ(open_table(Open::FromStart, kName), 0);
            core::write_line(kCmdUnit, "first");
        }
        core::write_line(kCmdUnit, "second");
        core::close(kCmdUnit);
        EXPECT_EQ(held(kName), "first\nsecond\n");
        if (linked) {
            EXPECT_EQ(held("t2.txt"), "first\nsecond\n");
        }
        const std::vector<std::string> names =
            linked ? std::vector<std::string>{kName, "t2.txt"} : std::vector<std::string>{kName};
        EXPECT_EQ(dir.files(), names);
    }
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

// --- what makes the file found the user's -------------------------------------------------

enum class Found { Plain, HardLink, Link, LinkToNothing, OtherOwner };

struct KeptCase {
    const char* what;
    Found found;
    Open open;
    bool ok;
    std::optional<std::string> after;  // what the file the name leads to holds
};

constexpr uid_t kNobody = 65534;

// Its links, the link that names it, its owner, group and mode stay; a plain file of the
// user's own is swapped (a new file: the cheap way), any other written over where it stands.
TEST(CommandFiles, TheFileFoundKeepsWhatMakesItTheUsers) {
    const std::string found = kFound;
    const std::string fresh = "new row\n";
    const KeptCase cases[] = {
        {"plain, written", Found::Plain, Open::FromStart, true, fresh},
        {"plain, appended to", Found::Plain, Open::Append, true, found + fresh},
        {"second hard link, written", Found::HardLink, Open::FromStart, true, fresh},
        {"second hard link, appended to", Found::HardLink, Open::Append, true, found + fresh},
        {"second hard link, failed", Found::HardLink, Open::FromStart, false, found},
        {"through a link, replaced", Found::Link, Open::Replace, true, fresh},
        {"through a link, appended to", Found::Link, Open::Append, true, found + fresh},
        {"through a link, failed", Found::Link, Open::FromStart, false, found},
        {"link to a missing file", Found::LinkToNothing, Open::FromStart, true, fresh},
        {"link to a missing file, failed", Found::LinkToNothing, Open::FromStart, false, std::nullopt},
        {"another owner, written", Found::OtherOwner, Open::FromStart, true, fresh},
        {"another owner, appended to", Found::OtherOwner, Open::Append, true, found + fresh},
    };
    const bool root = ::geteuid() == 0;
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.found == Found::OtherOwner && !root) continue;  // only root gives a file away
        const InTempDir dir;
        const bool linked = c.found == Found::Link || c.found == Found::LinkToNothing;
        const std::string file = linked ? "real.txt" : kName;  // what the name leads to
        std::vector<std::string> names{kName};
        if (c.found != Found::LinkToNothing) {
            spit(file, found);
            ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        }
        if (c.found == Found::OtherOwner) {
            ASSERT_EQ(::chown(kName, kNobody, kNobody), 0);
        }
        if (c.found == Found::HardLink) fs::create_hard_link(kName, "t2.txt");
        if (linked) fs::create_symlink(file, kName);
        if (c.found == Found::HardLink) names.push_back("t2.txt");
        if (linked && (c.found == Found::Link || c.after)) names.insert(names.begin(), file);
        struct stat before {};
        ::stat(kName, &before);
        core::CommandFiles command;
        ASSERT_EQ(open_table(c.open, kName), 0);
        core::write_line(kCmdUnit, "new row");
        core::close(kCmdUnit);
        command.end(c.ok);
        EXPECT_EQ(held(file), c.after);
        EXPECT_EQ(dir.files(), names);
        if (linked) {
            EXPECT_TRUE(fs::is_symlink(kName));
        }
        struct stat after {};
        if (!c.after || ::stat(kName, &after) != 0) continue;
        EXPECT_TRUE(S_ISREG(after.st_mode));
        if (c.found == Found::LinkToNothing) continue;
        EXPECT_EQ(after.st_mode & 07777, 0640U);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        if (c.found == Found::HardLink) {
            EXPECT_EQ(held("t2.txt"), c.after);
        }
        // the plain file is a new one only when the command wrote it
        EXPECT_EQ(after.st_ino != before.st_ino, c.found == Found::Plain && c.ok);
    }
}

// A file that cannot be written over where it stands (its link now leads to a folder) is
// reported, the command fails, and nothing is left beside it.
TEST(CommandFiles, AWriteOverTheFileThatFailsIsReported) {
    const InTempDir dir;
    spit("real.txt", kFound);
    fs::create_symlink("real.txt", kName);
    core::CommandFiles command;
    ASSERT_EQ(open_table(Open::Append, kName), 0);
    core::write_line(kCmdUnit, "row");
    core::close(kCmdUnit);
    fs::remove("real.txt");
    fs::create_directory("real.txt");
    const long failures = core::failures_noted();
    core::UnitCapture unit6(6);
    command.end(true);
    const std::string said = unit6.text();
    EXPECT_TRUE(has(said, "/t.txt is not written: its new text could not be put in its place\n")) << said;
    EXPECT_GT(core::failures_noted(), failures);
    EXPECT_TRUE(fs::is_directory("real.txt"));
    EXPECT_TRUE(fs::is_empty("real.txt"));
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"real.txt", kName}));
}

// A new name is one file under every spelling and through a link that leads to it: while a
// unit writes it, a second open for writing is refused and the unit is the name's unit.
TEST(CommandFiles, ANewNameIsOneFileUnderEverySpelling) {
    const InTempDir dir;
    fs::create_directory("sub");
    fs::create_symlink("p.txt", "dl.txt");
    const std::string abs = (dir.path() / "p.txt").string();
    core::CommandFiles command;
    ASSERT_EQ(open_table(Open::FromStart, "p.txt"), 0);
    core::write_line(kCmdUnit, "curves");
    for (const std::string& other : {std::string("./p.txt"), std::string("sub/../p.txt"), abs, std::string("dl.txt")}) {
        SCOPED_TRACE(other);
        core::UnitCapture unit6(6);
        EXPECT_EQ(core::open(kCmdUnit + 1, {other, core::FileStatus::Replace}), core::IO_OPEN_FAIL);
        EXPECT_EQ(unit6.text(),
                  " ERR??? - " + other + " is open for writing on unit  43: it is not opened on a second unit\n");
        EXPECT_EQ(core::unit_of_file(other), kCmdUnit);
    }
    core::close(kCmdUnit);
    command.end(true);
    EXPECT_EQ(held("p.txt"), "curves\n");
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"dl.txt", "p.txt", "sub"}));
}

// The checks of the child below, as the user it runs as: 0 when all hold, else the first that failed.
int refused_as_user() {
    struct Try {
        Open how;
        const char* name;
        bool command;
    };
    const Try tries[] = {{Open::FromStart, kName, true},   {Open::Append, kName, true},
                         {Open::Replace, kName, true},     {Open::FromStart, kName, false},
                         {Open::Append, kName, false},     {Open::FromStart, "ro/new.txt", true},
                         {Open::Replace, "ro/new.txt", false}};
    int k = 0;
    for (const Try& t : tries) {
        ++k;
        std::optional<core::CommandFiles> command;
        if (t.command) command.emplace();
        if (open_table(t.how, t.name) == 0) return k;
        core::write_line(kCmdUnit, "new row");
        core::close(kCmdUnit);
        if (command) command->end(true);
    }
    return 0;
}

// A file the user may not write is not opened for writing (inside a command or not) and not
// replaced through its folder; a new name in a folder the user may not write is not made.
// Run as an unprivileged user: a child of the test drops to one when the test runs as root.
TEST(CommandFiles, AFileTheUserMayNotWriteIsNotOpenedForWriting) {
    const InTempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    spit(kName, kFound);
    ASSERT_EQ(::chmod(kName, 0444), 0);
    fs::create_directory("ro");
    ASSERT_EQ(::chmod("ro", 0555), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setpgid(0, 0);  // a timeout ends its group
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(77);
        ::_exit(refused_as_user());
    }
    int status = 0;
    ASSERT_TRUE(reap_within(pid, status)) << timed_out_after(kDeadlineSeconds, "the unprivileged child's end");
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the try that opened";
    EXPECT_EQ(held(kName), kFound);
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"ro", kName}));
    EXPECT_TRUE(fs::is_empty("ro"));
}

}  // namespace
}  // namespace zeview::testing
