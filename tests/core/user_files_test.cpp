// The user's files under the unit layer: a close with deletion removes only a regular file
// that an open of this run created; a file found (replaced, appended to or opened from its
// start) is left byte for byte; a device copy made here with mknod stays a device, a FIFO
// is refused; a file the run reads is never written over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/device_copy.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 41;
const std::string kOwn = "the user's own text\nsecond line\n";

void put(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

bool is_char_device(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

struct OpenKind {
    const char* what;
    core::FileStatus status;
    core::FilePosition position;
};
const OpenKind kKinds[] = {
    {"replaced", core::FileStatus::Replace, core::FilePosition::Rewind},
    {"from the start", core::FileStatus::Unknown, core::FilePosition::Rewind},
    {"appended to", core::FileStatus::Unknown, core::FilePosition::Append},
};

int open_as(const OpenKind& k, const std::string& name) {
    return core::open(kUnit, {name, k.status, core::FileForm::Formatted, k.position, core::FileAction::ReadWrite});
}

TEST(UserFiles, AFailedWriteDeletesOnlyWhatItsOpenCreated) {
    const InTempDir dir;
    for (const OpenKind& k : kKinds) {
        SCOPED_TRACE(k.what);
        // Found there: left as it was, whether or not the command wrote before it failed
        // (a write has not happened yet in a command that fails at a later open).
        put("found.txt", kOwn);
        ASSERT_EQ(open_as(k, "found.txt"), core::IO_OK);
        core::close(kUnit, true);
        EXPECT_EQ(slurp("found.txt"), kOwn);
        // Made by this open: it goes.
        ASSERT_EQ(open_as(k, "made.txt"), core::IO_OK);
        core::write_line(kUnit, "partial");
        core::close(kUnit, true);
        EXPECT_FALSE(fs::exists("made.txt"));
        // Made by an earlier command, then opened again: found by this one, so it stays.
        ASSERT_EQ(open_as(k, "earlier.txt"), core::IO_OK);
        core::write_line(kUnit, "first");
        core::close(kUnit);
        ASSERT_EQ(open_as(k, "earlier.txt"), core::IO_OK);
        core::close(kUnit, true);
        EXPECT_EQ(slurp("earlier.txt"), "first\n");
        fs::remove("earlier.txt");
    }
}

TEST(UserFiles, AReplacedFileIsEmptiedOnlyWhenTheWriteGoesThrough) {
    const InTempDir dir;
    put("r.txt", kOwn);
    ASSERT_EQ(core::open(kUnit, {"r.txt", core::FileStatus::Replace}), core::IO_OK);
    core::close(kUnit);
    EXPECT_EQ(slurp("r.txt"), "");  // closed kept: replaced by nothing
    put("r.txt", kOwn);
    ASSERT_EQ(core::open(kUnit, {"r.txt", core::FileStatus::Replace}), core::IO_OK);
    core::write_line(kUnit, "new");
    core::close(kUnit);
    EXPECT_EQ(slurp("r.txt"), "new\n");
}

TEST(UserFiles, ANameTakenByAnotherFileIsNotDeleted) {
    const InTempDir dir;
    ASSERT_EQ(core::open(kUnit, {"n.txt", core::FileStatus::Unknown}), core::IO_OK);
    // Someone puts another file under the name while the unit is open.
    fs::remove("n.txt");
    put("n.txt", kOwn);
    core::close(kUnit, true);
    EXPECT_EQ(slurp("n.txt"), kOwn);
    EXPECT_FALSE(core::discard_created("n.txt"));
}

TEST(UserFiles, ADeviceCopyIsWrittenButNeverDeletedAndAFifoIsRefused) {
    const InTempDir dir;
    if (device_copy(fs::current_path(), "null").empty()) GTEST_SKIP() << "mknod not allowed here";
    fs::rename("dev_null", "null");
    for (const OpenKind& k : kKinds) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(open_as(k, "null"), core::IO_OK);
        core::write_line(kUnit, "gone into the device");
        core::close(kUnit, true);
        EXPECT_TRUE(is_char_device("null"));
    }
    EXPECT_TRUE(core::remove_file("null"));  // refused
    EXPECT_FALSE(core::discard_created("null"));
    EXPECT_TRUE(core::move_path("x", "null"));
    EXPECT_TRUE(is_char_device("null"));
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    core::UnitCapture cap(6);
    EXPECT_EQ(core::open(kUnit, {"pipe", core::FileStatus::Replace}), core::IO_OPEN_FAIL);
    EXPECT_EQ(cap.text(),
              " ERR??? - pipe is not a regular file (a directory, FIFO, socket or block device): nothing is written to "
              "it\n");
    EXPECT_TRUE(fs::is_fifo("pipe"));
}

TEST(UserFiles, AFileTheRunReadsIsNotWrittenOver) {
    const InTempDir dir;
    put("read.out", kOwn);
    put("other.txt", kOwn);
    core::hold_read_file("the loaded file", "read.out");
    core::UnitCapture cap(6);
    for (const OpenKind& k : kKinds) EXPECT_EQ(open_as(k, "read.out"), core::IO_OPEN_FAIL) << k.what;
    EXPECT_EQ(core::open(kUnit, {"read.out", core::FileStatus::Old, core::FileForm::Formatted,
                                 core::FilePosition::Rewind, core::FileAction::Read}),
              core::IO_OK);  // reading it goes on
    core::close(kUnit, true);
    EXPECT_TRUE(core::move_path("other.txt", "read.out"));
    EXPECT_EQ(slurp("read.out"), kOwn);
    EXPECT_EQ(cap.text().substr(0, 63), " ERR??? - read.out is read by this run: it is not written over\n");
    // Let go, it is an ordinary file again.
    core::hold_read_file("the loaded file", "");
    EXPECT_TRUE(core::writable_output("read.out"));
}

// What is held is the file still at the name it was held by: under another link it is held
// too, but once another file stands at the name, the old one's number holds nothing (a new
// file may take the number of a deleted one).
TEST(UserFiles, AHeldFileIsTheFileAtItsName) {
    const InTempDir dir;
    put("in.dat", kOwn);
    core::hold_read_file("input", "in.dat");
    std::filesystem::create_hard_link("in.dat", "link.dat");
    core::UnitCapture cap(6);
    EXPECT_FALSE(core::writable_output("link.dat"));
    std::filesystem::rename("in.dat", "moved.dat");
    put("in.dat", "a new file\n");
    EXPECT_TRUE(core::writable_output("moved.dat"));
    EXPECT_TRUE(core::writable_output("link.dat"));
    EXPECT_TRUE(core::writable_output("in.dat"));
}

// The file dialogue: a file the run reads is not offered for writing, and its overwrite
// question defaults to no; BLANK with no default is no file.
TEST(UserFiles, TheFileDialogueKeepsTheFilesTheRunReads) {
    const InTempDir dir;
    put("in.dat", kOwn);
    core::hold_read_file("input", "in.dat");
    core::UnitCapture cap(6);
    {
        // RETURN takes no default (blank: no file); the name typed gets "n" by default.
        core::UnitFeed feed("\n");
        std::string fname;
        int lname = 0, inout = 1, status = 0;
        core::OPNFIL(5, 6, kUnit, "Output file", fname, "in.dat", lname, inout, "", {}, status);
        EXPECT_EQ(status, -1);
    }
    {
        core::UnitFeed feed("in.dat\n\nBLANK\n");
        std::string fname;
        int lname = 0, inout = 1, status = 0;
        core::OPNFIL(5, 6, kUnit, "Output file", fname, "", lname, inout, "", {}, status);
        EXPECT_EQ(status, -1);
        EXPECT_FALSE(fs::exists("BLANK"));
    }
    EXPECT_EQ(slurp("in.dat"), kOwn);
    const std::string text = cap.text();
    EXPECT_NE(text.find("Overwrite? (y/n/append) <n>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<in.dat>"), std::string::npos) << text;
}

}  // namespace
}  // namespace zeview::testing
