// malformed_test.cpp: damaged grid files give the reader's message and code, never a crash,
// an allocation sized by a damaged count or a read past the caller's arrays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;
using test::fixture;

// The capacities are small (4 blocks, 6 values, 64 for each point count), so a damaged count that
// exceeds them is refused rather than used to size an allocation.
MultiBlockGrid small() {
    GridCapacity c;
    c.dB = 4;
    c.dV = 6;
    c.dU = 1;
    c.dIJKMi = c.dIJKMs = c.dIJKMd = 64;
    c.dR4 = c.dR8 = c.dI4 = 2;
    c.dCH = 8;
    return MultiBlockGrid(c);
}

struct MalformedCase {
    const char* what;
    const char* file;
    const char* type;
    int code;
    const char* text;  // a line the units must show
};

// Each case gives a fixture, the type it is read as, the ErrCode the reader must set and a line
// the console must show. The unknown type reuses an existing file, so the type alone is at fault.
const MalformedCase kMalformedCases[] = {
    {"block count past the capacity", "p3d_many_blocks.xyz", "fp3d", 1, " *** Block Dimension exceeded ***"},
    {"block larger than the file", "p3d_huge_block.xyz", "fp3d", 8003, " *** Error Reading \""},
    {"size not a whole number", "p3d_size_not_integer.xyz", "fp3d", 8003, " *** Error Reading \""},
    {"values cut short", "p3d_cut_short.xyz", "fp3d", 8003, " *** Error Reading \""},
    {"negative size", "gsimple_negative_nj.s", "fgsimple_3", 8015, " *** nJ  < 1 ***"},
    {"unknown heading keyword", "pelto_unknown_keyword.pelto", "fpelto", 8003,
     " >>> Heading flag \"speed\" not supported"},
    {"names file without its tag", "tevra_no_tag", "ftevra", 8021, " *** Missing \".names\" OR \"_names\" tag in"},
    {"missing file", "no_such_file.xyz", "fp3d", 8002, " *** Error Opening \""},
    {"unknown type", "p3d_cut_short.xyz", "fp4d", 8011, " *** File type \"fp4d\" not supported ***"},
};

TEST(GridMalformed, DamagedFilesGiveTheirMessage) {
    for (const MalformedCase& c : kMalformedCases) {
        SCOPED_TRACE(c.what);
        MultiBlockGrid g = small();
        ReadStatus st;
        core::UnitCapture unit6(6);
        // Every case must fail and leave unit 40 closed, so that a failed read does not keep its
        // file open.
        EXPECT_TRUE(ReadGridStructV(kUnits, 40, fixture(c.file), c.type, 0, true, g, st));
        EXPECT_EQ(st.ErrCode, c.code);
        EXPECT_NE(unit6.text().find(c.text), std::string::npos) << unit6.text();
        EXPECT_FALSE(core::is_open(40));
    }
}

TEST(GridMalformed, WrongUnitLeavesTheConsoleOpen) {
    MultiBlockGrid g = small();
    ReadStatus st;
    core::UnitCapture unit6(6);
    // Reading on unit 6, the console itself, is refused with code 8001 and this exact text, and
    // the console must stay open.
    EXPECT_TRUE(ReadGridStructV(kUnits, 6, fixture("p3d_cut_short.xyz"), "fp3d", 0, false, g, st));
    EXPECT_EQ(st.ErrCode, 8001);
    EXPECT_EQ(unit6.text(),
              "\nERROR(100421.1601):     1, in Fun.\"ReadGridStructV\"\n\n\n *** Wrong Unit Nr.\"    6\" ***\n\n\n");
    EXPECT_TRUE(core::is_open(6));
}

TEST(GridMalformed, PeltoStepCutShortIsDropped) {
    MultiBlockGrid g = small();
    ReadStatus st;
    core::UnitCapture unit6(6);
    // The pelto file's last step is cut short; the read still succeeds, giving one block of 2 x 2
    // points with m of 1, 3 values and nIJKMd of 4.
    ASSERT_FALSE(ReadGridStructV(kUnits, 40, fixture("pelto_cut_step.pelto"), "pelto", 0, true, g, st)) << unit6.text();
    EXPECT_EQ(g.nB, 1);
    EXPECT_EQ(g.nI[0], 2);
    EXPECT_EQ(g.nJ[0], 2);
    EXPECT_EQ(g.nM[0], 1);
    EXPECT_EQ(g.nV, 3);
    EXPECT_EQ(g.nIJKMd, 4);
}

// Sizes whose product passes any count (found by the fuzz target): a read error.
TEST(GridMalformed, SizesBeyondEveryCount) {
    testing::TempDir dir;
    const std::string name = dir.file("huge.xyz");
    // The file is written as a record holding 2, a record of six sizes (three of them the int
    // maximum, whose product overflows any count) and three reals. It must give read error 8003.
    core::OpenRequest how{name, core::FileStatus::Unknown, core::FileForm::Unformatted};
    ASSERT_EQ(core::open(43, how), 0);
    core::write_unformatted(43, 2);
    core::write_unformatted(43, 2147483647, 2147483647, 2147483647, 1, 1, 1);
    core::write_unformatted(43, 0.0, 1.0, 2.0);
    core::close(43);
    MultiBlockGrid g = small();
    ReadStatus st;
    core::UnitCapture unit6(6);
    EXPECT_TRUE(ReadGridStructV(kUnits, 43, name, "up3d", 0, true, g, st));
    EXPECT_EQ(st.ErrCode, 8003);
}

// Every prefix of a good file, and the file with one of every third byte changed, reads without a
// crash;
// a prefix never reads as the whole grid.
TEST(GridMalformed, EveryCutAndDamagedByteIsSafe) {
    // Each type writes the same two-block grid with 5 values a point, then reads back every prefix
    // of the written bytes.
    const char* types[] = {"up3d", "fp3d", "ugrd1", "usp3d_4;1;4;2_rR_2", "ugsimple_3", "fzema"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        testing::TempDir dir;
        MultiBlockGrid g = test::make_grid({{2, 2, 1, 1}, {3, 1, 1, 1}}, 5);
        // For the sp3d type, both writing and reading use the name with ":good.q" appended.
        const bool s = std::string_view(type).find("sp3d") != std::string_view::npos;
        const std::string good = dir.file("good");
        const std::string name = s ? good + ":good.q" : good;
        int code = 0;
        core::UnitCapture unit6(6);
        ASSERT_FALSE(WriteGridStructV(kUnits, 41, name, type, 0, g, code)) << unit6.text();
        const std::string bytes = testing::slurp(good);
        const std::string bad = dir.file("bad");
        const std::string bad_name = s ? bad + ":good.q" : bad;
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            testing::spit(bad, bytes.substr(0, n));
            MultiBlockGrid r = small();
            ReadStatus st;
            const bool failed = ReadGridStructV(kUnits, 41, bad_name, type, 0, false, r, st);
            // A gsimple or zema file ends with its last complete block; a formatted file cut
            // inside its last number still reads. Otherwise only the whole grid reads.
            const bool open_end = std::string_view(type) == "ugsimple_3" || std::string_view(type) == "fzema";
            if (!failed && open_end) {
                EXPECT_GE(r.nB, 1);
            }
            if (!failed && !open_end) {
                EXPECT_EQ(r.nB, 2) << n;
                // For the other types, a successful read must hold both blocks and come from a
                // prefix within 32 bytes of the full file, which is the room for a formatted file
                // cut inside its last number.
                EXPECT_GE(n + 32, bytes.size()) << n;
            }
        }
        // Every third byte is XORed with 0x5a, one at a time. The read may fail or succeed, but it
        // must not crash and must leave unit 41 closed.
        for (std::size_t n = 0; n < bytes.size(); n += 3) {
            std::string d = bytes;
            d[n] = static_cast<char>(d[n] ^ 0x5a);
            testing::spit(bad, d);
            MultiBlockGrid r = small();
            ReadStatus st;
            (void)ReadGridStructV(kUnits, 41, bad_name, type, 0, false, r, st);
            EXPECT_FALSE(core::is_open(41));
        }
    }
}

}  // namespace
}  // namespace zeview::grid
