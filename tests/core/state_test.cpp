// The reset of the core records: the files the run opened are closed with their text on
// disk, the console stays connected, and the unit pool, the command line and the rate
// memory of EULRAT are as a run starts with them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/rotations.hpp"
#include "core/state.hpp"
#include "support/temp_dir.hpp"

namespace zeview::core {
namespace {

using zeview::testing::slurp;
using zeview::testing::TempDir;

// Open file descriptors of the process.
long open_descriptors() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return std::distance(begin(fds), end(fds));
}

TEST(CoreState, ResetClosesTheRunsFilesAndKeepsTheConsole) {
    TempDir dir;
    const long before = open_descriptors();
    OpenRequest named;
    named.file = dir.file("kept.txt");
    named.status = FileStatus::New;
    OpenRequest scratch;
    scratch.status = FileStatus::Scratch;
    // A unit inside the table's fixed part and one beyond it.
    ASSERT_EQ(open(31, named), IO_OK);
    ASSERT_EQ(open(1000, scratch), IO_OK);
    ASSERT_EQ(write_line(31, "written before the reset"), IO_OK);

    reset_state();

    EXPECT_FALSE(is_open(31));
    EXPECT_FALSE(is_open(1000));
    for (const int unit : {0, 5, 6}) EXPECT_TRUE(is_open(unit)) << unit;
    EXPECT_EQ(open_descriptors(), before);
    EXPECT_EQ(slurp(named.file), "written before the reset\n");
    // The unit can be opened afresh on the same file.
    OpenRequest old = named;
    old.status = FileStatus::Old;
    EXPECT_EQ(open(31, old), IO_OK);
    close(31);
}

TEST(CoreState, ResetRestoresThePoolTheCommandLineAndTheRateMemory) {
    INITUNITS();
    RSVUNIT(10);
    RSVUNIT(57);
    std::array<char*, 3> argv{const_cast<char*>("zeview"), const_cast<char*>("-s"), const_cast<char*>("run.scr")};
    set_command_line(static_cast<int>(argv.size()), argv.data());
    eulrat_data().w.fill(2.0F);

    reset_state();

    const UNITLIST& pool = unitlist();
    for (int i = 0; i < NPOOLU; ++i) {
        EXPECT_EQ(pool.units[static_cast<std::size_t>(i)], i + 10);
        EXPECT_FALSE(pool.inuse[static_cast<std::size_t>(i)]) << i + 10;
    }
    int n = -1;
    NARGS(n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(eulrat_data().w, (std::array<float, 9>{}));
}

// A record of the kind the folders keep: an array sized at construction, a list that
// grows, defaults that are not zero.
struct Record {
    std::vector<float> fixed = std::vector<float>(5000, 1.5F);
    std::vector<int> grown;
    std::string name = "start";
    int count = 3;
    bool operator==(const Record&) const = default;
};

TEST(CoreState, AResetInPlaceGivesTheStartValueInTheStorageHeld) {
    Record r;
    const float* storage = r.fixed.data();
    r.fixed.assign(5000, -2.0F);
    r.grown.assign(700, 9);
    r.name = "changed to a name longer than the short-string buffer";
    r.count = 0;

    reset_in_place(r);

    EXPECT_EQ(r, Record{});
    EXPECT_EQ(r.fixed.data(), storage);  // written over, not made anew
    // Twice in a row, and on a record that was never changed.
    reset_in_place(r);
    EXPECT_EQ(r, Record{});
    Record untouched;
    reset_in_place(untouched);
    EXPECT_EQ(untouched, Record{});
}

}  // namespace
}  // namespace zeview::core
